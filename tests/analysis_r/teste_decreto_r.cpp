// Análises do Decreto com o Shapiro-Wilk do R de verdade: o que a execução guarda confere
// com o shapiro.test chamado à parte, lista por lista (E, N e resultante; alturas).
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "core/texto.h"
#include "stats/r_executor.h"

using namespace apoio_analise;

namespace {

// Neither W nor a p-value can be negative, so -1 marks a call that gave no answer; callers check w
// >= 0 before comparing.
struct Wp {
    double w = -1, p = -1;
};

// shapiro.test rodado à parte (lista de argumentos, sem shell), com a mesma regra do script
// para listas de valores todos iguais.
Wp ShapiroDireto(const QVector<double>& v)
{
    QStringList numeros;
    // QString::number writes a decimal point in any locale, which keeps the comma free to separate
    // the values inside c(...).
    for (double x : v)
        numeros << QString::number(x, 'g', 10);
    // cat puts a single space between the two formatted numbers, so the output is "W p", the form
    // that the split below expects.
    const QString codigo = QStringLiteral("x <- c(%1); if (length(unique(x)) == 1) x[1] <- x[1] + 0.001; "
                                          "r <- shapiro.test(x); cat(format(r$statistic, digits = 15), "
                                          "format(r$p.value, digits = 15))")
                               .arg(numeros.join(QLatin1Char(',')));
    QProcess p;
    // Starts from the system environment so that Rscript is still found through PATH; only the
    // locale is replaced.
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(amb);
    // With --vanilla, R ignores user profiles and saved workspaces, which could otherwise print
    // extra text or change the result.
    p.start(QStringLiteral("Rscript"), {QStringLiteral("--vanilla"), QStringLiteral("-e"), codigo});
    if (!p.waitForFinished(60000))
        return {};
    const QStringList partes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // When R stops with an error, the message goes to standard error and the two numbers are not
    // printed, so the default -1 pair is returned.
    if (partes.size() != 2)
        return {};
    return {partes[0].toDouble(), partes[1].toDouble()};
}

// A transcrição traz W com 5 e p com 4 algarismos, depois o programa arredonda a 4 decimais.
constexpr double kTol = 0.0001;

} // namespace

// E, N and resultant are each compared with their own separate R call, so values stored under the
// wrong list would show up as a difference.
TEST(DecretoComR, PlanimetriaGuardaWEPDasTresListasNaOrdem)
{
    const QVector<QPair<double, double>> d = {{0.12, -0.31},  {-0.45, 0.22}, {0.33, 0.05},  {0.07, -0.18},
                                              {-0.21, 0.41},  {0.52, -0.09}, {-0.15, 0.27}, {0.28, 0.36},
                                              {-0.38, -0.14}, {0.09, 0.11},  {0.61, -0.47}, {-0.04, 0.19}};
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(d);
    pts[11].exclusao = true; // fica fora do script
    p.Preencher(pts);
    TOpcoes o; // Shapiro-Wilk é o padrão
    TResultadoDecretoPlanimetria r;
    const Desfecho x = ExecutarDecretoPlanimetria(p.tabela, {QStringLiteral("10000"), QStringLiteral("1"), 0}, o, r, {},
                                                  ExecutorRPadrao());
    p.tabela.Close();
    ASSERT_TRUE(x.Concluida()) << x.recusa->mensagem.toStdString();

    QVector<double> e, n, a;
    // Stops at 11 of the 12 pairs, because index 11 is the point excluded above.
    for (int i = 0; i < 11; ++i) {
        e << d[i].first;
        n << d[i].second;
        // The resultant is rounded to four decimals before going to R. The first pair gives
        // sqrt(0.0144 + 0.0961) = 0.33242, which becomes 0.3324.
        a << std::round(std::sqrt(d[i].first * d[i].first + d[i].second * d[i].second) * 10000.0) / 10000.0;
    }
    const Wp we = ShapiroDireto(e), wn = ShapiroDireto(n), wa = ShapiroDireto(a);
    // Separates a missing or failing R from a real difference in values.
    ASSERT_GE(we.w, 0) << "Rscript não respondeu";
    EXPECT_NEAR(static_cast<double>(r.ShapiroW_E.Valor()), we.w, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroP_E.Valor()), we.p, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroW_N.Valor()), wn.w, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroP_N.Valor()), wn.p, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroW_2D.Valor()), wa.w, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroP_2D.Valor()), wa.p, kTol);
    // Only E and N decide normality; the resultant's p-value is compared above but does not enter
    // here. A p of exactly 0.05 counts as normal.
    const bool normal = we.p >= 0.05 && wn.p >= 0.05;
    EXPECT_EQ(r.ResultadoNormalidade, normal ? QStringLiteral("Amostra Normal") : QStringLiteral("Amostra NÃO Normal"));
    EXPECT_EQ(x.tela.rotulos.value(QStringLiteral("LabelWcalcN")),
              QStringLiteral("Wcalc N = ") + TextoGeral(r.ShapiroW_N));
    // The default is true, so a label map without this key fails too: the panel has to be
    // explicitly hidden.
    EXPECT_FALSE(x.tela.visiveis.value(QStringLiteral("PainelJarqueBera"), true));
}

TEST(DecretoComR, AltimetriaComDiscrepanciasIguaisCompleta)
{
    QVector<Ponto> pts;
    for (int i = 0; i < 8; ++i) {
        Ponto q;
        q.chave = Chave(i + 1);
        q.ec = q.ei = 100.0 * i;
        q.nc = q.ni = 0;
        q.hc = 700.0 + i;
        // Every height differs by the same 0.05 while E and N match exactly, so the height list is
        // the all-equal case.
        q.hi = q.hc + 0.05;
        pts << q;
    }
    Projeto p;
    p.Preencher(pts);
    TResultadoDecretoAltimetria r;
    const Desfecho x = ExecutarDecretoAltimetria(p.tabela, QStringLiteral("1"), TOpcoes{}, r, {}, ExecutorRPadrao());
    p.tabela.Close();
    ASSERT_TRUE(x.Concluida()) << x.recusa->mensagem.toStdString();
    // ShapiroDireto applies the same 0.001 shift, so both sides test one value moved away from
    // seven equal ones.
    const Wp esperado = ShapiroDireto(QVector<double>(8, 0.05));
    ASSERT_GE(esperado.w, 0) << "Rscript não respondeu";
    EXPECT_NEAR(static_cast<double>(r.ShapiroW_H.Valor()), esperado.w, kTol);
    EXPECT_NEAR(static_cast<double>(r.ShapiroP_H.Valor()), esperado.p, kTol);
    // Equal discrepancies have no spread, yet the stored deviation is expected to be 0.0001 and
    // not zero.
    EXPECT_EQ(r.DesvPad_H, F(0.0001L));
    EXPECT_EQ(r.PontosInseridos, 8);
    EXPECT_EQ(x.tela.rotulos.value(QStringLiteral("Label6")), QStringLiteral("Wcalc = ") + TextoGeral(r.ShapiroW_H));
}
