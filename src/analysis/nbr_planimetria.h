#pragma once
// Inspeção topográfica planimétrica pela NBR 13.133: discrepância de cada distância de
// controle (planta menos terreno), estatísticas, normalidade, outliers, classificação pelo
// PEP da escala, testes t e qui-quadrado e o veredicto da metodologia escolhida.
#include <QString>
#include <QStringList>

#include "analysis/comum_nbr.h"
#include "analysis/tela.h"
#include "options/opcoes.h"
#include "report/resultados.h"

class Tabela;
class ExecutorR;

// Itens da caixa de escalas (ComboBox1); qualquer outro número pode ser digitado.
QStringList EscalasNbrPlanimetria();

// ma = 0,0003 × escala × K e PEP = 1,645 × ma, arredondados.
nbr::ToleranciaNbr ToleranciasNbrPlanimetria(Fixo4 escala, Fixo4 coeficienteK);

// Textos fixos escritos ao mostrar a janela.
Tela TelaFixaNbrPlanimetria();

// A execução de " Calcular" sobre a tabela de distâncias (aberta aqui se preciso); 'escala'
// é o texto de ComboBox1 (vírgula decimal). Grava Di e Grosseiro em todos os registros e
// preenche 'resultado' à medida que avança.
Desfecho ExecutarNbrPlanimetria(Tabela& tabela, const QString& escala, const TOpcoes& opcoes,
                                TResultadoNbrPlanimetria& resultado, const Retorno& retorno, ExecutorR& executorR);
// O mesmo com o valor já lido.
Desfecho ExecutarNbrPlanimetria(Tabela& tabela, const NumeroDigitado& escala, const TOpcoes& opcoes,
                                TResultadoNbrPlanimetria& resultado, const Retorno& retorno, ExecutorR& executorR);
