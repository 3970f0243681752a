#pragma once
// Janela da inspeção altimétrica da NBR 13.133 (alturas da tabela de distâncias).
#include "analysis/Ucalcula_dist.h"

class TFaltimetrico_nbr : public JanelaNbr {
    Q_OBJECT
public:
    explicit TFaltimetrico_nbr(QWidget* dono = nullptr);
};
