#include "analysis/nbr_altimetria.h"

#include "analysis/comum_analise.h"

using namespace nbr;

QStringList EquidistanciasNbrAltimetria()
{
    return {QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,25"), QStringLiteral("0,5"),
            QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("2,5"),  QStringLiteral("5"),
            QStringLiteral("10")};
}

ToleranciaNbr ToleranciasNbrAltimetria(Fixo4 equidistancia)
{
    ToleranciaNbr t;
    t.Ma = Fixo4::De(equidistancia.Valor() / 3.0L);
    t.Tolerancia = ToleranciaDoMa(t.Ma);
    return t;
}

Tela TelaFixaNbrAltimetria()
{
    Tela t;
    const QStringList g1 = {QStringLiteral(" Classe"), QStringLiteral(" ma (mm)"), QStringLiteral("PEA (mm)"),
                            QStringLiteral("  ma (m)"), QStringLiteral(" PEA (m)")};
    for (int c = 0; c < g1.size(); ++c)
        t.Celula(G1, c, 0, g1[c]);
    t.Celula(G1, 0, 1, QStringLiteral("  Unica"));
    t.Celula(G1, 1, 1, QStringLiteral("(1/3) * eq"));
    t.Celula(G1, 2, 1, QStringLiteral("1,645 * ma"));
    const QStringList g5 = {QStringLiteral("Classe"), QStringLiteral("90%di < PEA"), QStringLiteral("   m < ma"),
                            QStringLiteral(" Resultado")};
    for (int c = 0; c < g5.size(); ++c)
        t.Celula(G5, c, 0, g5[c]);
    t.Celula(G5, 0, 1, QStringLiteral(" Unica"));
    const QStringList g2 = {QStringLiteral(" Classe"), QStringLiteral("  X² tab"), QStringLiteral("  X² di(H)"),
                            QStringLiteral(" Resultado")};
    for (int c = 0; c < g2.size(); ++c)
        t.Celula(G2, c, 0, g2[c]);
    t.Celula(G2, 0, 1, QStringLiteral("  Unica"));
    const QStringList g3 = {QStringLiteral("Coord."), QStringLiteral("  t tab"), QStringLiteral("  t calc"),
                            QStringLiteral(" Resultado")};
    for (int c = 0; c < g3.size(); ++c)
        t.Celula(G3, c, 0, g3[c]);
    t.Celula(G3, 0, 1, QStringLiteral("di(H)"));
    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral(" Altitude (m)")});
    return t;
}

Desfecho ExecutarNbrAltimetria(Tabela& tabela, const QString& equidistancia, const TOpcoes& opcoes,
                               TResultadoNbrAltimetria& resultado, const Progresso& progresso, ExecutorR& executorR)
{
    return ExecutarNbr(TipoNbr::Alturas, tabela, equidistancia, opcoes, resultado,
                       &TResultadoNbrAltimetria::Equidistancia, &TResultadoNbrAltimetria::Mh,
                       &TResultadoNbrAltimetria::Pea, TelaFixaNbrAltimetria(), progresso, executorR);
}
