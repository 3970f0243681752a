#pragma once
// Janela da análise altimétrica do Decreto 89.817 / ET-CQDG.
#include "analysis/Ujanela_analise.h"

class QComboBox;
class QPushButton;
class QTabWidget;

class TFcalcaltimetrico : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFcalcaltimetrico(QWidget* dono = nullptr);

public slots:
    void FormShow();
    void BitBtn1Click();      // " Calcular"

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaDecreto();
    QWidget* PaginaResumo();

    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
};
