#pragma once
// Gráfico das discrepâncias altimétricas, aberto pela análise altimétrica da NBR 13.133.
#include "analysis/Ugraficos_comum.h"

class TFgrafico4 : public graficos::JanelaGrafico {
    Q_OBJECT
public:
    explicit TFgrafico4(QWidget* dono = nullptr);
};
