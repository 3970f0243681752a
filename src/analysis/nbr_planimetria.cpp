/*
 * Prepares the distance variant of the NBR 13.133 inspection, which runs in the shared
 * ExecutarNbr. The scale arrives as text or already parsed, and both routes end in one call
 * carrying TipoNbr::Distancias and a newly built screen of fixed texts. The tolerance formula
 * stands apart and also needs the coefficient K, which the height variant does not use.
 */
#include "analysis/nbr_planimetria.h"

#include "analysis/comum_analise.h"

using analise::LinhaDeTextos;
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
    // 0.0003 is 0.3 mm in metres, brought to ground size by the scale denominator. Scale 1000 with
    // K = 1 gives ma = 0.3 m, hence PEP = 0.4935 m. The product is rounded once, at the end.
    t.Ma = Fixo4::De(0.0003L * escala.Valor() * coeficienteK.Valor());
    t.Tolerancia = ToleranciaDoMa(t.Ma);
    return t;
}

Tela TelaFixaNbrPlanimetria()
{
    Tela t;
    LinhaDeTextos(t, G1, 0,
                  {QStringLiteral(" Classe"), QStringLiteral("  ma (mm)"), QStringLiteral(" PEP (mm)"),
                   QStringLiteral("  ma (m)"), QStringLiteral(" PEP (m)")});
    LinhaDeTextos(t, G1, 1, {QStringLiteral(" Única"), QStringLiteral("0,3 * K"), QStringLiteral("1,645 * ma")});
    // Six columns here against four for heights: "90% di < PEP" sits in column 3, not 1, so column
    // numbers cannot be shared between the two screens.
    LinhaDeTextos(t, G5, 0,
                  {QStringLiteral("Classe"), QStringLiteral("%D < PEP"), QStringLiteral("   m"),
                   QStringLiteral("90% di < PEP"), QStringLiteral("  m < ma"), QStringLiteral(" Resultado")});
    t.Celula(G5, 0, 1, QStringLiteral("Única"));
    LinhaDeTextos(t, G2, 0,
                  {QStringLiteral(" Classe"), QStringLiteral("  X² tab"), QStringLiteral("X² di(dist)"),
                   QStringLiteral(" Resultado")});
    t.Celula(G2, 0, 1, QStringLiteral(" Única"));
    LinhaDeTextos(
        t, G3, 0,
        {QStringLiteral("item"), QStringLiteral("t tab"), QStringLiteral("t calc"), QStringLiteral("Resultado")});
    t.Celula(G3, 0, 1, QStringLiteral("di (dist)"));
    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral("Distância")});
    return t;
}

Desfecho ExecutarNbrPlanimetria(Tabela& tabela, const NumeroDigitado& escala, const TOpcoes& opcoes,
                                TResultadoNbrPlanimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    return ExecutarNbr(TipoNbr::Distancias, tabela, escala, opcoes, resultado, TelaFixaNbrPlanimetria(), retorno,
                       executorR);
}

Desfecho ExecutarNbrPlanimetria(Tabela& tabela, const QString& escala, const TOpcoes& opcoes,
                                TResultadoNbrPlanimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    // The parsed type selects the other overload, so this call does not recurse.
    return ExecutarNbrPlanimetria(tabela, LerNumeroDigitado(escala), opcoes, resultado, retorno, executorR);
}
