#pragma once
// Janela da análise altimétrica do Decreto 89.817 / ET-CQDG.
#include "analysis/Ujanela_analise.h"

class QTabWidget;

class TFcalcaltimetrico : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFcalcaltimetrico(QWidget* dono = nullptr);

public slots:
    void FormShow();
    void BitBtn1Click() override; // " Calcular"

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaDecreto();
    QWidget* PaginaResumo();

    QTabWidget* PageControl1 = nullptr;
};
