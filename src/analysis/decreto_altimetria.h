#pragma once
// Análise altimétrica do Decreto 89.817 / ET-CQDG: discrepância de altura de cada ponto,
// estatísticas, normalidade, outliers, classificação PEC/EP pela equidistância das curvas
// de nível, testes t e qui-quadrado e o veredicto da metodologia escolhida.
#include <QString>
#include <QStringList>
#include <array>

#include "analysis/numero_digitado.h"
#include "analysis/tela.h"
#include "options/opcoes.h"
#include "report/resultados.h"

class Tabela;
class ExecutorR;

// Itens da caixa de equidistâncias (ComboBox1).
QStringList EquidistanciasDecretoAltimetria();

// PEC e EP das quatro classes (A..D) para a equidistância E, arredondados a Fixo4.
struct ToleranciasAltimetria {
    std::array<Fixo4, 4> Pec{};
    std::array<Fixo4, 4> Ep{};
};
ToleranciasAltimetria ToleranciasDecretoAltimetria(Fixo4 equidistancia);

// Textos fixos escritos ao mostrar a janela.
Tela TelaFixaDecretoAltimetria();

inline const QString RotuloMetodologiaAltimetria = QStringLiteral("Label12");

// A execução de " Calcular" sobre a tabela de coordenadas; 'equidistancia' é o texto de
// ComboBox1 (vírgula decimal). Grava Residuo_H e Grosseiro em todos os registros.
Desfecho ExecutarDecretoAltimetria(Tabela& tabela, const QString& equidistancia, const TOpcoes& opcoes,
                                   TResultadoDecretoAltimetria& resultado, const Retorno& retorno,
                                   ExecutorR& executorR);
// O mesmo com a equidistância já lida.
Desfecho ExecutarDecretoAltimetria(Tabela& tabela, const NumeroDigitado& equidistancia, const TOpcoes& opcoes,
                                   TResultadoDecretoAltimetria& resultado, const Retorno& retorno,
                                   ExecutorR& executorR);
