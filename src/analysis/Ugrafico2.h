#pragma once
// Gráfico das discrepâncias das distâncias, aberto pela análise planimétrica da NBR 13.133.
#include "analysis/Ugraficos_comum.h"

class TFgrafico2 : public graficos::JanelaGrafico {
    Q_OBJECT
public:
    explicit TFgrafico2(QWidget* dono = nullptr);
};
