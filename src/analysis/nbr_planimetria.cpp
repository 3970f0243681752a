#include "analysis/nbr_planimetria.h"

#include "analysis/comum_analise.h"

using namespace nbr;

QStringList EscalasNbrPlanimetria()
{
    return {QStringLiteral("100"),  QStringLiteral("250"),  QStringLiteral("500"),  QStringLiteral("1000"),
            QStringLiteral("1500"), QStringLiteral("2000"), QStringLiteral("2500"), QStringLiteral("5000"),
            QStringLiteral("7500"), QStringLiteral("10000")};
}

ToleranciaNbr ToleranciasNbrPlanimetria(Fixo4 escala, Fixo4 coeficienteK)
{
    ToleranciaNbr t;
    t.Ma = Fixo4::De(0.0003L * escala.Valor() * coeficienteK.Valor());
    t.Tolerancia = ToleranciaDoMa(t.Ma);
    return t;
}

Tela TelaFixaNbrPlanimetria()
{
    Tela t;
    const QString g1[2][5] = {{QStringLiteral(" Classe"), QStringLiteral("  ma (mm)"), QStringLiteral(" PEP (mm)"),
                               QStringLiteral("  ma (m)"), QStringLiteral(" PEP (m)")},
                              {QStringLiteral(" Unica"), QStringLiteral("0,3 * K"), QStringLiteral("1,645 * ma")}};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 5; ++c)
            if (!g1[l][c].isNull())
                t.Celula(G1, c, l, g1[l][c]);
    const QStringList g5 = {QStringLiteral("Classe"),       QStringLiteral("%D < PEP"),  QStringLiteral("   m"),
                            QStringLiteral("90% di < PEP"), QStringLiteral("  m < ma"), QStringLiteral(" Resultado")};
    for (int c = 0; c < g5.size(); ++c)
        t.Celula(G5, c, 0, g5[c]);
    t.Celula(G5, 0, 1, QStringLiteral("Unica"));
    const QStringList g2 = {QStringLiteral(" Classe"), QStringLiteral("  X² tab"), QStringLiteral("X² di(dist)"),
                            QStringLiteral(" Resultado")};
    for (int c = 0; c < g2.size(); ++c)
        t.Celula(G2, c, 0, g2[c]);
    t.Celula(G2, 0, 1, QStringLiteral(" Unica"));
    const QStringList g3 = {QStringLiteral("item"), QStringLiteral("t tab"), QStringLiteral("t calc"),
                            QStringLiteral("Resultado")};
    for (int c = 0; c < g3.size(); ++c)
        t.Celula(G3, c, 0, g3[c]);
    t.Celula(G3, 0, 1, QStringLiteral("di (dist)"));
    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral("Distância")});
    return t;
}

Desfecho ExecutarNbrPlanimetria(Tabela& tabela, const QString& escala, const TOpcoes& opcoes,
                                TResultadoNbrPlanimetria& resultado, const Progresso& progresso, ExecutorR& executorR)
{
    return ExecutarNbr(TipoNbr::Distancias, tabela, escala, opcoes, resultado, &TResultadoNbrPlanimetria::Escala,
                       &TResultadoNbrPlanimetria::Ma, &TResultadoNbrPlanimetria::Pep, TelaFixaNbrPlanimetria(),
                       progresso, executorR);
}
