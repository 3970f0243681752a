// As inspeções da NBR 13.133 (distâncias e alturas) e a avaliação INCRA no subcomando "analisar".
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "cli/analisar.h"
#include "data/Tdm.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

namespace {

// The table is looked up through dm at each call, because the registrations below are built during
// static initialisation.
Tabela& TabelaNbr() { return dm->tbNbr; }
Tabela& TabelaDados() { return dm->tbDados; }

SaidaAnalise NbrPlanimetria(const cli::Argumentos& a, const TOpcoes& o)
{
    SaidaAnalise s;
    // The scale goes in as typed text and not as a number. resultado is filled whatever the
    // outcome, so a caller must look at desfecho first.
    s.desfecho = ExecutarNbrPlanimetria(dm->tbNbr, TextoDigitado(a, QStringLiteral("escala")), o,
                                        ResultadoNbrPlanimetria, {}, ExecutorRPadrao());
    s.resultado = ParaJson(ResultadoNbrPlanimetria);
    return s;
}

SaidaAnalise NbrAltimetria(const cli::Argumentos& a, const TOpcoes& o)
{
    SaidaAnalise s;
    // Works on the same table as NbrPlanimetria, and both registrations list Grosseiro, so that
    // column is shared by the two inspections.
    s.desfecho = ExecutarNbrAltimetria(dm->tbNbr, TextoDigitado(a, QStringLiteral("equidistancia")), o,
                                       ResultadoNbrAltimetria, {}, ExecutorRPadrao());
    s.resultado = ParaJson(ResultadoNbrAltimetria);
    return s;
}

// No option of its own is read, which matches the empty parameter list in rIncra.
SaidaAnalise Incra(const cli::Argumentos&, const TOpcoes& o)
{
    // A execução muda o nível do t nas opções; aqui as opções valem só para esta execução.
    TOpcoes opcoes = o;
    SaidaAnalise s;
    s.desfecho = ExecutarIncra(dm->tbDados, opcoes, ResultadoIncra, {}, ExecutorRPadrao());
    s.resultado = ParaJson(ResultadoIncra);
    return s;
}

// Must stay above rPlan and rAlt: statics in one file are initialised in order of definition, and
// both read this list while being built.
const QStringList VereditoNbr = {QStringLiteral("Label74"), QStringLiteral("Label12"), QStringLiteral("Label73"),
                                 QStringLiteral("Label70")};

const RegistroAnalise rPlan({"nbr-planimetria",
                             {QStringLiteral("escala")},
                             &TabelaNbr,
                             {QStringLiteral("Di"), QStringLiteral("Grosseiro")},
                             VereditoNbr,
                             &NbrPlanimetria});
const RegistroAnalise rAlt({"nbr-altimetria",
                            {QStringLiteral("equidistancia")},
                            &TabelaNbr,
                            {QStringLiteral("Hi"), QStringLiteral("Grosseiro")},
                            VereditoNbr,
                            &NbrAltimetria});
// Unlike the two inspections above, this one is tied to tbDados.
const RegistroAnalise rIncra({"incra",
                              {},
                              &TabelaDados,
                              {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs"),
                               QStringLiteral("Azimute")},
                              {QStringLiteral("Label74"), QString(), QString(), QString()},
                              &Incra});

} // namespace
