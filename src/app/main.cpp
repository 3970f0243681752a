// Partida do programa com janelas.
#include "app/partida.h"

int main(int argc, char** argv) { return ExecutarTarvik(argc, argv); }
