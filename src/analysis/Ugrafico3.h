#pragma once
// Gráfico das discrepâncias altimétricas, aberto pela análise altimétrica do Decreto.
#include "analysis/Ugraficos_comum.h"

class TFgrafico3 : public graficos::JanelaGrafico {
    Q_OBJECT
public:
    explicit TFgrafico3(QWidget* dono = nullptr);
};
