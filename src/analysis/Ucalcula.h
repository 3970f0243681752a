/*
 * Declares an analysis window that overrides the shared JanelaAnalise slots for showing and
 * calculating, assembles its tab pages through private builder methods and keeps pointers to a
 * combo box and a line edit.
 */
#pragma once
// Janela da análise planimétrica do Decreto 89.817 / ET-CQDG.
#include "analysis/Ujanela_analise.h"

class QComboBox;
class QLineEdit;

class TFcalcula : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFcalcula(QWidget* dono = nullptr);

public slots:
    void FormShow() override;
    void BitBtn1Click() override; // "  Calcular"

private:
    void MontarAreaUnidade(QWidget* painel, QHBoxLayout* l);
    QWidget* PaginaVizinho();
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaDecreto();
    QWidget* PaginaResumo();

    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
};
