#pragma once
// Janela da avaliação INCRA / georreferenciamento sobre a tabela de coordenadas.
#include "analysis/Ujanela_analise.h"

class QPushButton;
class QTabWidget;

class TFincra : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFincra(QWidget* dono = nullptr);

public slots:
    void FormShow();
    void BitBtn1Click(); // "  Calcular"

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaIncra();
    QWidget* PaginaResumo();

    QPushButton* BitBtn1 = nullptr;
    QTabWidget* TabbedNotebook1 = nullptr;
};
