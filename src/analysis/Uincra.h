#pragma once
// Janela da avaliação INCRA / georreferenciamento sobre a tabela de coordenadas.
#include "analysis/Ujanela_analise.h"

class TFincra : public janela_analise::JanelaAnalise {
    Q_OBJECT
public:
    explicit TFincra(QWidget* dono = nullptr);

public slots:
    void FormShow() override;
    void BitBtn1Click() override; // "  Calcular"

private:
    QWidget* PaginaNormalidade();
    QWidget* PaginaTendencia();
    QWidget* PaginaIncra();
    QWidget* PaginaResumo();
};
