/*
 * Prepares the height variant of the NBR 13.133 inspection and hands the work to the shared
 * ExecutarNbr. A typed equidistance is parsed by LerNumeroDigitado, then passed on with
 * TipoNbr::Alturas and a newly built screen of fixed texts. Tolerances are computed separately
 * from an equidistance already in Fixo4, and no state is kept here between calls.
 */
#include "analysis/nbr_altimetria.h"

#include "analysis/comum_analise.h"

using analise::LinhaDeTextos;
using namespace nbr;

QStringList EquidistanciasNbrAltimetria()
{
    // The decimal comma matters, since the chosen text is parsed just like a typed one.
    return {QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,25"),
            QStringLiteral("0,5"), QStringLiteral("1"),   QStringLiteral("2"),
            QStringLiteral("2,5"), QStringLiteral("5"),   QStringLiteral("10")};
}

ToleranciaNbr ToleranciasNbrAltimetria(Fixo4 equidistancia)
{
    ToleranciaNbr t;
    // The division runs in long double and is rounded once, on entry to Fixo4.
    t.Ma = Fixo4::De(equidistancia.Valor() / 3.0L);
    // Starts from the rounded ma, so both stored values agree: ma = 1 m gives 1.645 m.
    t.Tolerancia = ToleranciaDoMa(t.Ma);
    return t;
}

Tela TelaFixaNbrAltimetria()
{
    Tela t;
    LinhaDeTextos(t, G1, 0,
                  {QStringLiteral(" Classe"), QStringLiteral(" ma (mm)"), QStringLiteral("PEA (mm)"),
                   QStringLiteral("  ma (m)"), QStringLiteral(" PEA (m)")});
    // Fills three of the five columns; the two in metres stay blank until there is an
    // equidistance.
    LinhaDeTextos(t, G1, 1, {QStringLiteral("  Única"), QStringLiteral("(1/3) * eq"), QStringLiteral("1,645 * ma")});
    LinhaDeTextos(t, G5, 0,
                  {QStringLiteral("Classe"), QStringLiteral("90%di < PEA"), QStringLiteral("   m < ma"),
                   QStringLiteral(" Resultado")});
    // Celula takes the column before the row, so 0, 1 is the cell below "Classe".
    t.Celula(G5, 0, 1, QStringLiteral(" Única"));
    LinhaDeTextos(t, G2, 0,
                  {QStringLiteral(" Classe"), QStringLiteral("  X² tab"), QStringLiteral("  X² di(H)"),
                   QStringLiteral(" Resultado")});
    t.Celula(G2, 0, 1, QStringLiteral("  Única"));
    LinhaDeTextos(t, G3, 0,
                  {QStringLiteral("Coord."), QStringLiteral("  t tab"), QStringLiteral("  t calc"),
                   QStringLiteral(" Resultado")});
    t.Celula(G3, 0, 1, QStringLiteral("di(H)"));
    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral(" Altitude (m)")});
    return t;
}

Desfecho ExecutarNbrAltimetria(Tabela& tabela, const NumeroDigitado& equidistancia, const TOpcoes& opcoes,
                               TResultadoNbrAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    return ExecutarNbr(TipoNbr::Alturas, tabela, equidistancia, opcoes, resultado, TelaFixaNbrAltimetria(), retorno,
                       executorR);
}

Desfecho ExecutarNbrAltimetria(Tabela& tabela, const QString& equidistancia, const TOpcoes& opcoes,
                               TResultadoNbrAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    return ExecutarNbrAltimetria(tabela, LerNumeroDigitado(equidistancia), opcoes, resultado, retorno, executorR);
}
