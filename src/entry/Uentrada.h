#pragma once
// Entrada de pontos da tabela de coordenadas (Decreto 89.817 / INCRA).
#include "entry/Ujanela_entrada.h"

class TFentrada : public JanelaEntrada {
    Q_OBJECT
public:
    explicit TFentrada(QWidget* dono = nullptr);
};
