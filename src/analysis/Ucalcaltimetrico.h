#pragma once
// Janela da análise altimétrica do Decreto 89.817 / ET-CQDG.
#include "analysis/Ujanela_analise.h"

class TFcalcaltimetrico : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFcalcaltimetrico(QWidget* dono = nullptr);

public slots:
    void FormShow() override;
    void BitBtn1Click() override; // " Calcular"

private:
    QWidget* PaginaTendencia();
    QWidget* PaginaDecreto();
    QWidget* PaginaResumo();
};
