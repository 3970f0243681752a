// Partida do programa com janelas.
#include "app/Upartida.h"

int main(int argc, char** argv) { return ExecutarTarvik(argc, argv); }
