#pragma once
// Peças comuns das duas inspeções da NBR 13.133 (distâncias e alturas): a execução é a
// mesma, passo a passo, mudando o campo lido, a tolerância, os textos e a grade de
// classificação. Os controles das duas janelas têm os mesmos nomes.
#include <QString>

#include "analysis/comum_analise.h"
#include "analysis/numero_digitado.h"
#include "analysis/tela.h"
#include "core/Fixo4.h"
#include "options/opcoes.h"

class Tabela;
class ExecutorR;

namespace nbr {

enum class TipoNbr { Distancias, Alturas };

// Grades das janelas.
inline const QString G1 = QStringLiteral("StringGrid1"); // padrões (ma e PEP/PEA)
inline const QString G2 = QStringLiteral("StringGrid2"); // qui-quadrado
inline const QString G3 = QStringLiteral("StringGrid3"); // t de Student
inline const QString G4 = QStringLiteral("StringGrid4"); // estatísticas
inline const QString G5 = QStringLiteral("StringGrid5"); // classificação NBR 13.133

// Rótulos e blocos que a execução escreve ou mostra/esconde.
// (os dos blocos de normalidade são os de uma coordenada, em comum_analise.h)
using analise::PainelJarqueBera;
using analise::PainelShapiroWilk;
using analise::RotuloBcalc;
using analise::RotuloBtab;
using analise::RotuloPvalor;
using analise::RotuloResultadoJb;
using analise::RotuloResultadoSw;
using analise::RotuloTituloShapiro;
using analise::RotuloWcalc;
// Página "NBR 13.133": títulos das grades de classificação e de qui-quadrado.
inline const QString TituloClassificacao = QStringLiteral("Label16");
inline const QString TituloQuiQuadrado = QStringLiteral("Label17");
// Página "Acurácia".
inline const QString LegendaNbr = QStringLiteral("Label60"); // "NBR 13.133: "
inline const QString ValorNbr = QStringLiteral("Label66");
inline const QString LegendaQui = QStringLiteral("Label61"); // "Qui-Quadrado:"
inline const QString ValorQui = QStringLiteral("Label67");
inline const QString TituloTendencias = QStringLiteral("Label62");  // "Análise das tendências"
inline const QString LegendaNormalidade = QStringLiteral("Label7"); // "Teste de Normalidade:"
inline const QString ValorNormalidade = QStringLiteral("Label13");
inline const QString LegendaTStudent = QStringLiteral("Label63"); // "T de Student: "
inline const QString ValorTStudent = QStringLiteral("Label68");
inline const QString LegendaLinhaTendencia = QStringLiteral("Label69"); // "Resultado tendência:"
inline const QString RotuloLinhaTendencia = QStringLiteral("Label70");
inline const QString RotuloLinhaPrecisao = QStringLiteral("Label73");
inline const QString RotuloAcuracia = QStringLiteral("Label74");
inline const QString RotuloMetodologia = QStringLiteral("Label12");

// Textos das grades e das linhas.
inline const QString TextoPassou = QStringLiteral("Passou");
inline const QString TextoFalhou = QStringLiteral("Falhou");
inline const QString TextoAprovado = QStringLiteral("Aprovado");
inline const QString TextoReprovado = QStringLiteral("Reprovado");
inline const QString TextoExisteTendencia = QStringLiteral("Existe Tendência");
inline const QString TextoNaoHaTendencia = QStringLiteral("Não há Tendência");
inline const QString TextoSemTendenciaNbr = QStringLiteral(" Sem Tendência");

// ma e a tolerância (PEP ou PEA), cada uma arredondada; a tolerância sai do ma guardado.
struct ToleranciaNbr {
    Fixo4 Ma;
    Fixo4 Tolerancia;
};
// PEP = 1,645 × ma.
Fixo4 ToleranciaDoMa(Fixo4 ma);

// Linha de metodologia da NBR 13.133; vazia fora de 1..3.
QString TextoMetodologiaNbr(int metodologia);

// A grade de qui-quadrado é desenhada esmaecida fora da metodologia 3.
bool CelulaEsmaecidaNbr(const QString& grade, const TOpcoes& opcoes);

// A execução, comum às duas inspeções. R é TResultadoNbrPlanimetria ou TResultadoNbrAltimetria
// (o mesmo registro; só os nomes no JSON mudam). A tela começa com 'telaFixa'.
template <class R>
Desfecho ExecutarNbr(TipoNbr tipo, Tabela& tabela, const NumeroDigitado& digitado, const TOpcoes& opcoes, R& resultado,
                     const Tela& telaFixa, const Retorno& retorno, ExecutorR& executorR);

} // namespace nbr
