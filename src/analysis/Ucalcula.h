#pragma once
// Janela da análise planimétrica do Decreto 89.817 / ET-CQDG.
#include "analysis/Ujanela_analise.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFcalcula : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFcalcula(QWidget* dono = nullptr);

public slots:
    void FormShow();
    void BitBtn1Click();      // "  Calcular"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MontarTopo(QWidget* painel);
    QWidget* PaginaVizinho();
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaDecreto();
    QWidget* PaginaResumo();

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
};
