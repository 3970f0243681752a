// Cor das linhas de resultado: a execução decide (verde quando passa, vermelho quando
// falha, a do tema quando não há decisão) e a janela só aplica.
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_planimetria.h"
#include "comum/r_falso.h"

using namespace apoio_analise;

// Checks that the outcome of an analysis already carries the colour of its verdicts: first by
// handing Tela::CorResultado one text at a time, then by running the planimetric analysis on
// made-up discrepancies and reading the colours left on the precision and tendency labels. Each
// case starts from a fresh Tela or Projeto, so no colour leaks from one to the next.
TEST(CoresResultado, CadaTextoDeResultadoComASuaCor)
{
    const struct {
        const char* texto;
        QString cor;
    } casos[] = {
        {"Classe B", CorPassa},
        {"Sem Classificação", CorFalha},
        {"Não há Tendência", CorPassa},
        {"Existe Tendência", CorFalha},
        {"Não Tendencioso", CorPassa},
        {"Tendencioso", CorFalha},
        {"Aprovado", CorPassa},
        {"Reprovado", CorFalha},
        {"  Reprovado", CorFalha},
        {"Inconclusivo", QString()},
        {"", QString()},
    };
    for (const auto& c : casos) {
        Tela t;
        t.CorResultado(QStringLiteral("Label73"), QString::fromUtf8(c.texto));
        // value() on a missing key also returns an empty QString, so without this check the
        // neutral cases would pass even if no entry had been recorded.
        ASSERT_TRUE(t.cores.contains(QStringLiteral("Label73"))) << c.texto;
        EXPECT_EQ(t.cores.value(QStringLiteral("Label73")), c.cor) << c.texto;
    }
    EXPECT_NE(CorPassa, CorFalha);
}

TEST(CoresResultado, PlanimetriaDoDecretoPintaPrecisaoETendencia)
{
    // The two colours vary independently: the sample without a class keeps a passing tendency and
    // the biased one keeps a passing precision, so a label painted with the other's colour is
    // caught.
    const struct {
        const char* nome;
        QVector<QPair<double, double>> discrepancias;
        QString precisao, tendencia;
    } casos[] = {
        {"classe B sem tendência", QuatroDirecoes(12, 2.0), CorPassa, CorPassa},
        {"sem classe", QuatroDirecoes(12, 11.0), CorFalha, CorPassa},
        {"tendencioso", TendenciaEmE(), CorPassa, CorFalha},
    };
    for (const auto& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(c.discrepancias));
        TOpcoes o;
        o.TesteNormalidade = 1;
        o.Metodologia = 2;
        ExecutorRProibido er;
        TResultadoDecretoPlanimetria r;
        const Desfecho d =
            ExecutarDecretoPlanimetria(p.tabela, {QStringLiteral("10000"), QStringLiteral("1"), 0}, o, r, {}, er);
        p.tabela.Close();
        ASSERT_TRUE(d.Concluida()) << c.nome;
        EXPECT_EQ(d.tela.cores.value(QStringLiteral("Label73")), c.precisao) << c.nome;
        EXPECT_EQ(d.tela.cores.value(QStringLiteral("Label70")), c.tendencia) << c.nome;
    }
}
