#pragma once
// Gráfico das discrepâncias dx, dy e dz dos padrões internacionais, lidas do último resultado
// (a análise não as grava na tabela).
#include "analysis/Ugraficos_comum.h"

class TFgrafico5 : public graficos::JanelaGrafico {
    Q_OBJECT
public:
    explicit TFgrafico5(QWidget* dono = nullptr);
};
