#pragma once
// Janela dos padrões internacionais (ASPRS / NSSDA / ISO 19157) sobre a tabela de coordenadas:
// os parâmetros no alto, uma página por padrão e o resumo. Não grava nada na tabela.
#include <QPointer>
#include <QWidget>

#include "analysis/internacional.h"

class QLineEdit;
class QTabWidget;

class TFinternacional : public QWidget {
    Q_OBJECT
public:
    explicit TFinternacional(QWidget* dono = nullptr);

public slots:
    void BitBtn1Click(); // Calcular
    void GraficoClick(); // "Barras das discrepâncias" do botão Gráficos

private:
    // Lê uma caixa (vazia: ausente); false com a mensagem se o texto não é número.
    bool LerCaixa(QLineEdit* caixa, std::optional<long double>& valor);
    void Aplicar(const Tela& t);

    QLineEdit* m_caixas[6] = {};
    QTabWidget* m_paginas = nullptr;
    QPointer<QWidget> m_grafico; // janela do gráfico de barras, enquanto aberta
};
