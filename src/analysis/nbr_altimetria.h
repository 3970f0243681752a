#pragma once
// Inspeção topográfica altimétrica pela NBR 13.133: a mesma execução das distâncias sobre as
// alturas (planta menos terreno), com ma = equidistância / 3 e a tolerância PEA.
#include <QString>
#include <QStringList>

#include "analysis/comum_nbr.h"
#include "analysis/tela.h"
#include "options/opcoes.h"
#include "report/resultados.h"

class Tabela;
class ExecutorR;

// Itens da caixa de equidistâncias (ComboBox1); qualquer outro número pode ser digitado.
QStringList EquidistanciasNbrAltimetria();

// ma = eq / 3 e PEA = 1,645 × ma, arredondados (o coeficiente K não entra).
nbr::ToleranciaNbr ToleranciasNbrAltimetria(Fixo4 equidistancia);

// Textos fixos escritos ao mostrar a janela.
Tela TelaFixaNbrAltimetria();

// A execução de "  Calcular" sobre a tabela de distâncias e alturas; 'equidistancia' é o
// texto de ComboBox1. Grava Hi e Grosseiro em todos os registros (Di fica como está).
Desfecho ExecutarNbrAltimetria(Tabela& tabela, const QString& equidistancia, const TOpcoes& opcoes,
                               TResultadoNbrAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR);
// O mesmo com o valor já lido.
Desfecho ExecutarNbrAltimetria(Tabela& tabela, const NumeroDigitado& equidistancia, const TOpcoes& opcoes,
                               TResultadoNbrAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR);
