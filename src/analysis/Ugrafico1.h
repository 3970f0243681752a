#pragma once
// Gráfico das discrepâncias planimétricas (E, N e posicional), aberto pela análise
// planimétrica do Decreto e pela do INCRA.
#include "analysis/Ugraficos_comum.h"

class QCheckBox;

class TFgrafico1 : public graficos::JanelaGrafico {
    Q_OBJECT
public:
    explicit TFgrafico1(QWidget* dono = nullptr);

public slots:
    void CheckBox1Click(); // "Este (X)"
    void CheckBox2Click(); // "Norte (Y)"
    void CheckBox3Click(); // "Posicional "

private:
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
};
