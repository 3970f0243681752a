#pragma once
// Entrada das distâncias e alturas (NBR 13.133).
#include "entry/Ujanela_entrada.h"

class TFentrada_dist : public JanelaEntrada {
    Q_OBJECT
public:
    explicit TFentrada_dist(QWidget* dono = nullptr);
};
