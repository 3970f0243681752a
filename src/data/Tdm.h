#pragma once
// Módulo de dados: as duas tabelas de pontos, vivas durante todo o programa.
#include "data/Tabela.h"

class Tdm {
public:
    Tdm(); // garante o apelido "PEC"; as duas tabelas começam no local "PEC"
    Tabela tbDados;
    Tabela tbNbr;

    // Muda o local das duas tabelas (fecha-as antes).
    void DefinirLocal(const QString& local);
};

// Instância única, criada na partida (pelo programa ou pelo CLI).
extern Tdm* dm;
