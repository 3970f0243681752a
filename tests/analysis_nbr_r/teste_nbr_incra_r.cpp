// Com o R de verdade: Shapiro-Wilk da inspeção de distâncias (inclusive com todas as
// discrepâncias iguais) e a avaliação INCRA completa pela linha de comando.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analysis/nbr_planimetria.h"
#include "analysis_nbr/apoio_nbr.h"
#include "comum/apoio.h"
#include "stats/r_executor.h"

using namespace apoio_nbr;

// Runs the analysis in process, on a table filled here, and compares it with figures obtained from
// R beforehand. The result struct and the screen labels are both checked, since the same W appears
// in each in a different form.
TEST(NbrComR, ShapiroWilkDasDistancias)
{
    Projeto p;
    p.Preencher(Distancias({0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0}));
    TResultadoNbrPlanimetria r;
    const Desfecho d = ExecutarNbrPlanimetria(p.nbr, QStringLiteral("1000"), TOpcoes{}, r, {}, ExecutorRPadrao());
    // Closed before the assertion, because a failed ASSERT returns from the test at once and would
    // skip a Close placed after it.
    p.nbr.Close();
    ASSERT_TRUE(d.Concluida()) << d.recusa->mensagem.toStdString();
    // shapiro.test(c(0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0)) no R: W = 0.93473, p-value = 0.496.
    EXPECT_EQ(r.ShapiroW, F(0.9347L));
    // Exact comparison, not a tolerance: stored values carry four decimals, so R's 0.93473 is held
    // as 0.9347 and 0.496 stays as it is.
    EXPECT_EQ(r.ShapiroP, F(0.496L));
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    // Labels use a decimal comma, whatever the numeric form of the stored value.
    EXPECT_EQ(d.tela.rotulos.value(QStringLiteral("Label6")), QStringLiteral("Wcalc = 0,9347"));
    // One label holds two lines separated by a carriage return, and the scale typed as 1000 comes
    // back as 1/1000.
    EXPECT_EQ(d.tela.rotulos.value(QStringLiteral("Label74")),
              QStringLiteral("Produto Acurado\rAprovado para a escala 1/1000"));
}

TEST(NbrComR, DiscrepanciasIguaisPassamPeloR)
{
    // O script soma 0.001 ao primeiro valor; o R responde e a execução segue.
    Projeto p;
    // Eight copies of 0.05. R's shapiro.test stops with an error when all values are identical, so
    // the shift of the first one to 0.051 is what lets it return a W at all.
    p.Preencher(Distancias(QVector<double>(8, 0.05)));
    TResultadoNbrPlanimetria r;
    const Desfecho d = ExecutarNbrPlanimetria(p.nbr, QStringLiteral("1000"), TOpcoes{}, r, {}, ExecutorRPadrao());
    p.nbr.Close();
    ASSERT_TRUE(d.Concluida()) << d.recusa->mensagem.toStdString();
    EXPECT_GT(r.ShapiroW, Fixo4());
    // One value apart from seven equal ones is far from a normal sample, so the run completes with
    // a negative verdict instead of a refusal.
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    EXPECT_EQ(d.tela.rotulos.value(QStringLiteral("Label70")), QStringLiteral("Inconclusivo"));
    EXPECT_EQ(d.tela.rotulos.value(QStringLiteral("Label74")), QStringLiteral("Produto Não Acurado"));
}

TEST(IncraComR, LinhaDeComando)
{
    QTemporaryDir dir;
    // A path inside the temporary folder that does not exist yet; novo-projeto receives it, and
    // the later commands all work on that same project, so their order matters.
    const QString pasta = dir.path() + QStringLiteral("/proj");
    ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
    const apoio::Saida imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                                 QStringLiteral("--estrutura"), QStringLiteral("1"),
                                                 apoio::Dado(QStringLiteral("analise_nbr/pontos_incra.txt"))});
    ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
    // Uma exclusão de outra análise não tira o ponto do INCRA.
    ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("definir"), pasta, QStringLiteral("coordenadas"),
                                  QStringLiteral("V01"), QStringLiteral("Exclusão=Sim")})
                  .codigo,
              0);
    // Asks for a level other than the one expected in TTab below, which shows that the option does
    // not reach this value.
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("analisar"), pasta, QStringLiteral("incra"),
                                               QStringLiteral("--opcao"), QStringLiteral("NivelTStudent=5")});
    ASSERT_EQ(s.codigo, 0) << s.erro.constData();
    const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
    EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), QStringLiteral("incra"));
    const QJsonObject r = o.value(QStringLiteral("resultado")).toObject();
    EXPECT_TRUE(r.value(QStringLiteral("Executada")).toBool());
    // All 20 points count, V01 included, although it was marked as excluded above. This also gives
    // the 19 degrees of freedom (20 - 1) behind TTab.
    EXPECT_EQ(r.value(QStringLiteral("PontosInseridos")).toInt(), 20);
    // t tabelado a 90 % (ν 19), seja qual for o nível pedido.
    EXPECT_EQ(r.value(QStringLiteral("TTab")).toDouble(), 1.7291);
    // O último ponto tem resultante de exatamente 0,5 m: ainda artificial.
    EXPECT_EQ(r.value(QStringLiteral("TipoLimite")).toString(), QStringLiteral("Limite Artificial"));
    EXPECT_GT(r.value(QStringLiteral("ShapiroW_E")).toDouble(), 0.0);
    EXPECT_GT(r.value(QStringLiteral("ShapiroW_2D")).toDouble(), 0.0);
    const QString normalidade = r.value(QStringLiteral("ResultadoNormalidade")).toString();
    const QString tendencia = r.value(QStringLiteral("ResultadoTendencia")).toString();
    // The verdict is not fixed in the test: it is derived from the two partial results, and the
    // text must open with ATENDE exactly when both are favourable. If only one of them is, the
    // expected value is false.
    const bool atende =
        normalidade == QStringLiteral("Amostra Normal") && tendencia == QStringLiteral("Não Tendencioso");
    const QString acuracia =
        o.value(QStringLiteral("veredito")).toObject().value(QStringLiteral("ResultadoAcuracia")).toString();
    EXPECT_EQ(acuracia.startsWith(QStringLiteral("O produto ATENDE")), atende) << acuracia.toStdString();
    // Three carriage returns, so the verdict text has four lines.
    EXPECT_EQ(acuracia.count(QLatin1Char('\r')), 3);
    const QJsonArray pontos = o.value(QStringLiteral("pontos")).toArray();
    // Stops here on any other size, so that index 19 below is certain to be the last point.
    ASSERT_EQ(pontos.size(), 20);
    const QJsonObject ultimo = pontos.at(19).toObject();
    EXPECT_EQ(ultimo.value(QStringLiteral("Ponto")).toString(), QStringLiteral("V20"));
    EXPECT_EQ(ultimo.value(QStringLiteral("Residuo_Abs")).toDouble(), 0.5);
    // Together with the 0.5 resultant this is a 3-4-5 triangle: 0.3 in E and 0.4 in N give
    // sqrt(0.09 + 0.16) = 0.5 and atan(0.3 / 0.4) = 36.8699 degrees.
    EXPECT_EQ(ultimo.value(QStringLiteral("Azimute")).toDouble(), 36.8699);
    const QJsonObject tela = o.value(QStringLiteral("tela")).toObject();
    EXPECT_EQ(tela.value(QStringLiteral("StringGrid5")).toArray().at(1).toArray().at(1).toString(),
              QStringLiteral("100,000"));
    // Only the start is compared, as the digits depend on the W returned by R; "0," still requires
    // a value below 1 with a decimal comma.
    EXPECT_TRUE(tela.value(QStringLiteral("LabelWcalcE")).toString().startsWith(QStringLiteral("Wcalc E = 0,")));
}
