#pragma once
// O Decreto 89.817 e a NBR 13.133 no relatório de acurácia: o bloco da classificação final,
// as informações gerais do completo e as colunas de cada análise na tabela de discrepâncias.
// As descrições das quatro análises as ligam (DescricaoAnalise::secao).
#include "report/relatorio_acuracia.h"

SecaoRelatorioAnalise SecaoRelatorioDecretoPlanimetria();
SecaoRelatorioAnalise SecaoRelatorioDecretoAltimetria();
SecaoRelatorioAnalise SecaoRelatorioNbrPlanimetria();
SecaoRelatorioAnalise SecaoRelatorioNbrAltimetria();
