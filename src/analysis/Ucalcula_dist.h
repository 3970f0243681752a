#pragma once
// Janelas das inspeções da NBR 13.133: a de distâncias (TFcalcula_dist) e, pela mesma base,
// a de alturas (TFaltimetrico_nbr, em Ualtimetrico_nbr). As duas têm os mesmos controles;
// mudam os textos, a grade de classificação, o campo de exclusão e a execução.
#include <QStringList>
#include <functional>

#include "analysis/Ujanela_analise.h"

// O que distingue as duas janelas.
struct TextosJanelaNbr {
    QString classe, legenda, titulo;
    QString rotuloValor;   // "Escala de teste:" ou "Equidist. Curva de Nível (m):"
    QString prefixoValor;  // "1/" antes da caixa (vazio nas alturas)
    QStringList itens;     // itens de ComboBox1
    QString textoCalcular; // " Calcular"
    QString label10, label11;
    QString paginaNbr; // título da página das tolerâncias
    QString tituloTolerancias, tituloClassificacao, tituloQui, tituloT;
    QString textoGrafico;
    QString legendaNbr;           // "NBR 13.133: "
    QString bcalc, wcalc, pvalor; // textos de projeto dos blocos de normalidade
    bool shapiroOcultoNoInicio = false;
    int colunasClassificacao = 6;
    QString campoExclusao;
    QVector<ColunaGrade> colunas;
    std::function<Tela()> telaFixa;
};

class JanelaNbr : public janela_analise::JanelaAnalise {
    Q_OBJECT
public slots:
    void FormShow() override;
    void BitBtn1Click() override; // Calcular

protected:
    JanelaNbr(QWidget* dono, TextosJanelaNbr textos);

private:
    QWidget* PaginaTendencia();
    QWidget* PaginaNbr();
    QWidget* PaginaAcuracia();

    TextosJanelaNbr m_textos;
};

class TFcalcula_dist : public JanelaNbr {
    Q_OBJECT
public:
    explicit TFcalcula_dist(QWidget* dono = nullptr);
};
