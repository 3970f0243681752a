// Estatísticas descritivas: duas passagens, arredondamentos e casos de borda.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "stats/estatisticas.h"

namespace {

// The tests feed short lists with hand-computed answers to CalcularEstatisticas, in both moment
// precisions and with both RMS divisors, then check the texts, messages and codes built on its
// result. Literal recomputes the same figures in two plain passes, the mean first and the
// deviations from the rounded mean second. The last test compares the two field by field on random
// lists. Rounding to four decimals at each step is part of the expected result, so the order of
// operations matters as much as the formulas.
std::vector<Fixo4> Lista(std::initializer_list<long double> v)
{
    std::vector<Fixo4> r;
    for (long double x : v)
        r.push_back(F(x));
    return r;
}

// Lets a test repeat the same checks in both precisions, for results that must not depend on how
// the moments are kept.
const PrecisaoMomentos Precisoes[] = {PrecisaoMomentos::Dupla, PrecisaoMomentos::Fixa4};

} // namespace

TEST(Estatisticas, TodosIguaisDaoDesvioMinimoEMomentosNulos)
{
    // The ten squares add up to 0.025. Divided by 10 the root is 0.05, and divided by 9 it is
    // 0.0527.
    const std::vector<Fixo4> dez(10, F(0.05L));
    for (const PrecisaoMomentos p : Precisoes) {
        const EstatisticasDiscrepancias e1 = CalcularEstatisticas(dez, RmsPopulacional, p);
        EXPECT_EQ(e1.NumeroPontos, 10);
        EXPECT_EQ(e1.Media, F(0.05L));
        EXPECT_EQ(e1.SQ, F(0));
        // With SQ at zero the deviation is raised to 0.0001, the smallest Fixo4 step. Kurtosis and
        // skewness divide by its powers, so a zero here would turn them into 0/0.
        EXPECT_EQ(e1.DesvPad, F(0.0001L));
        EXPECT_EQ(e1.Curtose, 0.0L);
        EXPECT_EQ(e1.Assimetria, 0.0L);
        EXPECT_EQ(e1.Rms, F(0.05L));
        const EstatisticasDiscrepancias e2 = CalcularEstatisticas(dez, RmsAmostral, p);
        EXPECT_EQ(e2.Rms, F(0.0527L)); // √(0,025 / 9)
    }
}

TEST(Estatisticas, UmADoisCincoNosDoisDivisores)
{
    const std::vector<Fixo4> v = Lista({1, 2, 3, 4, 5});
    const EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional);
    EXPECT_EQ(e.Soma, F(15));
    EXPECT_EQ(e.SomaQuadrados, F(55));
    EXPECT_EQ(e.Media, F(3));
    EXPECT_EQ(e.SQ, F(10));
    EXPECT_EQ(e.DesvPad, F(1.5811L));
    // The variance is the square of the stored, already rounded deviation. SQ / (n - 1) would give
    // 10 / 4 = 2.5 instead.
    EXPECT_EQ(e.Variancia, F(2.4999L)); // 1,5811² = 2,49987721
    EXPECT_EQ(e.Rms, F(3.3166L));
    EXPECT_EQ(e.Max, F(5));
    EXPECT_EQ(e.Min, F(1));
    EXPECT_EQ(e.Assimetria, 0.0L);
    // Curtose com o desvio armazenado: 34 / (1,5811⁴ · 5), guardada em double.
    const double esperada = static_cast<double>(34.0L / (std::pow(1.5811L, 4) * 5.0L));
    EXPECT_EQ(static_cast<double>(e.Curtose), esperada);
    EXPECT_NEAR(static_cast<double>(e.Curtose), 1.088, 0.0005);
    EXPECT_EQ(CalcularEstatisticas(v, RmsAmostral).Rms, F(3.7081L)); // √13,75
}

TEST(Estatisticas, VarianteFixa4ArredondaSomasEMomentos)
{
    const std::vector<Fixo4> v = Lista({1, 2, 3, 4, 5});
    const EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional, PrecisaoMomentos::Fixa4);
    EXPECT_EQ(e.Precisao, PrecisaoMomentos::Fixa4);
    // The fourth powers of -2, -1, 0, 1 and 2 add up to 34, and 34 / (1.5811⁴ · 5) is about
    // 1.08811, kept as 1.0881.
    EXPECT_EQ(e.CurtoseFixo4(), F(1.0881L));
    EXPECT_EQ(e.Curtose, F(1.0881L).Valor()); // exatamente o valor Fixo4
    // Desvios de 0,01 e 0,02: as quartas potências (1e-8, 1,6e-7) arredondam a zero em Fixo4,
    // enquanto em double a curtose é a de uma lista uniforme.
    const std::vector<Fixo4> pequenos = Lista({0.01L, 0.02L, 0.03L, 0.04L, 0.05L});
    const EstatisticasDiscrepancias fixa = CalcularEstatisticas(pequenos, RmsAmostral, PrecisaoMomentos::Fixa4);
    const EstatisticasDiscrepancias dupla = CalcularEstatisticas(pequenos, RmsAmostral, PrecisaoMomentos::Dupla);
    EXPECT_EQ(fixa.S4, 0.0L);
    EXPECT_EQ(fixa.Curtose, 0.0L);
    // The squares 0.0004 and 0.0001 fit in four decimals, so the deviation is the same in both
    // variants; only the higher powers are lost.
    EXPECT_EQ(fixa.DesvPad, dupla.DesvPad);
    // Two deviations of 0.02 and two of 0.01 give 2 · 1.6e-7 + 2 · 1e-8 = 3.4e-7.
    EXPECT_NEAR(static_cast<double>(dupla.S4), 3.4e-7, 1e-18);
    EXPECT_NEAR(static_cast<double>(dupla.Curtose), 3.4e-7 / (std::pow(0.0158, 4) * 5), 1e-9);
    // Soma de cubos com sinal: assimétrica à direita.
    const std::vector<Fixo4> assim = Lista({0, 0, 0, 0, 1});
    // The mean is 0.2, so the cubes are four times -0.008 and once 0.512, a sum of 0.48. The sign
    // survives because the cubes are not taken in absolute value.
    const EstatisticasDiscrepancias a = CalcularEstatisticas(assim, RmsPopulacional, PrecisaoMomentos::Fixa4);
    EXPECT_GT(a.Assimetria, 0.0L);
    EXPECT_EQ(a.Assimetria, a.AssimetriaFixo4().Valor());
}

TEST(Estatisticas, ExtremosComSinalESomaNegativa)
{
    // Max and Min compare signed values: -0.3 is the minimum although its magnitude is the larger
    // one.
    const EstatisticasDiscrepancias e = CalcularEstatisticas(Lista({-0.3L, 0.2L}), RmsPopulacional);
    EXPECT_EQ(e.Max, F(0.2L));
    EXPECT_EQ(e.Min, F(-0.3L));
    EXPECT_EQ(e.Soma, F(-0.1L));
}

TEST(Estatisticas, ValoresDeInicioDosExtremosPrevalecem)
{
    // Max starts at -9999.9 and Min at 9999.9, and a value replaces them only when it passes them.
    // Both values here lie below the start of Max, so Max keeps -9999.9; the second list does the
    // same to Min from above.
    const EstatisticasDiscrepancias baixo = CalcularEstatisticas(Lista({-10000, -12000.5L}), RmsPopulacional);
    EXPECT_EQ(baixo.Max, F(-9999.9L));
    EXPECT_EQ(baixo.Min, F(-12000.5L));
    const EstatisticasDiscrepancias alto = CalcularEstatisticas(Lista({10000, 12000}), RmsPopulacional);
    EXPECT_EQ(alto.Min, F(9999.9L));
    EXPECT_EQ(alto.Max, F(12000));
}

TEST(Estatisticas, QuadradosArredondadosParcelaAParcela)
{
    // Each square is 1e-8 and rounds to zero before it is added, so the Rms is 0, where exact
    // squares would give 0.0001. The plain sum loses nothing: 50 · 0.0001 = 0.005.
    const std::vector<Fixo4> v(50, F(0.0001L));
    const EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional);
    EXPECT_EQ(e.SomaQuadrados, F(0));
    EXPECT_EQ(e.Rms, F(0));
    EXPECT_EQ(e.Soma, F(0.005L));
}

TEST(Estatisticas, LinhaSomaMostraSomaOuSQ)
{
    const EstatisticasDiscrepancias e = CalcularEstatisticas(Lista({1, 2, 3, 4, 5}), RmsPopulacional);
    const QStringList altura = TextosColunaEstatisticas(e, false);
    // The flag changes what row 9 shows: Soma (15) when false, SQ (10) when true.
    const QStringList plani = TextosColunaEstatisticas(e, true);
    ASSERT_EQ(altura.size(), 10);
    EXPECT_EQ(altura[9], QStringLiteral("15,000"));
    EXPECT_EQ(plani[9], QStringLiteral("10,000"));
    EXPECT_EQ(altura[0], QStringLiteral("5"));
    EXPECT_EQ(altura[1], QStringLiteral("3"));
    EXPECT_EQ(altura[2], QStringLiteral("1,5811"));
    // The stored variance is 2.4999; this row shows three decimals, hence 2,500.
    EXPECT_EQ(altura[3], QStringLiteral("2,500"));
    EXPECT_EQ(altura[4], QStringLiteral("3,3166"));
    EXPECT_EQ(altura[7], QStringLiteral("1,088"));
    EXPECT_EQ(altura[8], QStringLiteral("0,000"));
    const EstatisticasDiscrepancias f =
        CalcularEstatisticas(Lista({1, 2, 3, 4, 5}), RmsPopulacional, PrecisaoMomentos::Fixa4);
    // The third argument asks for the kurtosis with four decimals, as the Fixa4 variant stores it,
    // instead of the three seen in row 7 above.
    EXPECT_EQ(TextosColunaEstatisticas(f, false, true)[7], QStringLiteral("1,0881"));
    // There is one label more than there are value texts: the last one, for the outlier count, has
    // no entry in the list checked above.
    EXPECT_EQ(RotulosLinhasEstatisticas().size(), 11);
    EXPECT_EQ(RotulosLinhasEstatisticas().last(), QStringLiteral("nº outliers"));
}

TEST(Estatisticas, MenosDeDoisValoresRecusaComMensagem)
{
    // An empty list and a single value must end in the same message, before any division by n or n
    // - 1.
    for (const std::vector<Fixo4>& v : {std::vector<Fixo4>{}, std::vector<Fixo4>{F(1)}}) {
        try {
            CalcularEstatisticas(v, RmsPopulacional);
            FAIL() << "devia recusar n = " << v.size();
        } catch (const ErroTarvik& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Não há dados suficientes após as exclusões (n<2)."));
        }
    }
    // The same limit is available without a list, either as an exception or as an optional message
    // that is empty from n = 2 on.
    EXPECT_THROW(ExigirDadosSuficientes(1), ErroTarvik);
    EXPECT_NO_THROW(ExigirDadosSuficientes(2));
    EXPECT_EQ(RecusaDadosInsuficientes(0).value_or(QString()), MensagemDadosInsuficientes);
    EXPECT_FALSE(RecusaDadosInsuficientes(2).has_value());
}

TEST(Estatisticas, CodigosInvalidosRecusam)
{
    const std::vector<Fixo4> v = Lista({1, 2});
    // The RMS type accepts 1 and 2, so 0 and 3 test both sides of the range. The dispersion code
    // is checked separately, when the measure is picked.
    EXPECT_THROW(CalcularEstatisticas(v, 0), ErroTarvik);
    EXPECT_THROW(CalcularEstatisticas(v, 3), ErroTarvik);
    EXPECT_THROW(MedidaDispersaoEscolhida(CalcularEstatisticas(v, 1), 4), ErroTarvik);
}

TEST(Estatisticas, MedidaDeDispersaoPorCodigo)
{
    const EstatisticasDiscrepancias e = CalcularEstatisticas(Lista({1, 2, 3, 4, 5}), RmsPopulacional);
    EXPECT_EQ(MedidaDispersaoEscolhida(e, DispersaoDesvioPadrao), F(1.5811L));
    EXPECT_EQ(MedidaDispersaoEscolhida(e, DispersaoErroPadrao), F(0.7071L)); // 1,5811 / √5
    EXPECT_EQ(MedidaDispersaoEscolhida(e, DispersaoRms), F(3.3166L));
}

namespace {

// A regra escrita ao pé da letra, parcela a parcela em Fixo4 e long double: referência para
// a conta em inteiros de CalcularEstatisticas.
EstatisticasDiscrepancias Literal(const std::vector<Fixo4>& v, int tipoRms, PrecisaoMomentos p)
{
    EstatisticasDiscrepancias e;
    const long double n = static_cast<long double>(v.size());
    e.NumeroPontos = static_cast<int>(v.size());
    for (const Fixo4 d : v) {
        // Adding a long double to a Fixo4 rounds at each step, so the total depends on the rounded
        // terms and not on one final rounding.
        e.Soma += d.Valor();
        e.SomaQuadrados += d.Valor() * d.Valor();
    }
    e.Media = F(e.Soma.Valor() / n);
    e.Rms = F(std::sqrt(e.SomaQuadrados.Valor() / (tipoRms == 1 ? n : n - 1)));
    // These two are double on purpose: each partial sum is cut back to double, while the terms are
    // computed in long double. f3 and f4 hold the same sums rounded to four decimals per term.
    double s3 = 0, s4 = 0;
    Fixo4 f3, f4;
    e.Max = F(-9999.9L);
    e.Min = F(9999.9L);
    for (const Fixo4 d : v) {
        // The second pass needs the finished mean, and takes it rounded, not as Soma / n.
        const long double x = d.Valor() - e.Media.Valor();
        e.SQ += x * x;
        s3 = static_cast<double>(s3 + x * x * x);
        s4 = static_cast<double>(s4 + x * x * x * x);
        f3 += x * x * x;
        f4 += x * x * x * x;
        if (d > e.Max)
            e.Max = d;
        if (d < e.Min)
            e.Min = d;
    }
    // The deviation divides by n - 1 whatever tipoRms says; that code affects only the Rms.
    e.DesvPad = F(std::sqrt(e.SQ.Valor() / (n - 1)));
    if (e.DesvPad == F(0))
        e.DesvPad = F(0.0001L);
    const long double s = e.DesvPad.Valor();
    if (p == PrecisaoMomentos::Dupla) {
        e.S3 = s3;
        e.S4 = s4;
        e.Curtose = static_cast<double>(s4 / (s * s * s * s * n));
        e.Assimetria = static_cast<double>(s3 / (s * s * s * n));
    } else {
        e.S3 = f3.Valor();
        e.S4 = f4.Valor();
        // Passing through F leaves the long double field with exactly a four-decimal value.
        e.Curtose = F(f4.Valor() / (s * s * s * s * n)).Valor();
        e.Assimetria = F(f3.Valor() / (s * s * s * n)).Valor();
    }
    return e;
}

} // namespace

TEST(Estatisticas, ContaEmInteirosIgualARegraParcelaAParcela)
{
    std::mt19937_64 g(31);
    struct Caso {
        double desvio;
        int n;
    };
    // Centímetros, metros, centenas de metros (parcelas de 128 bits) e mais de 100 km.
    const Caso casos[] = {{0.03, 3000}, {2.0, 3000}, {400.0, 2000}, {5000.0, 500}, {300000.0, 50}};
    for (const Caso& c : casos) {
        // The mean is a third of the deviation, so the lists are not centred on zero and positive
        // and negative values both occur.
        std::normal_distribution<double> d(c.desvio / 3, c.desvio);
        std::vector<Fixo4> v;
        for (int i = 0; i < c.n; ++i)
            v.push_back(F(d(g)));
        for (const PrecisaoMomentos p : Precisoes)
            for (int tipo = 1; tipo <= 2; ++tipo) {
                SCOPED_TRACE(testing::Message() << "desvio " << c.desvio << " fixa " << (p == PrecisaoMomentos::Fixa4));
                const EstatisticasDiscrepancias a = CalcularEstatisticas(v, tipo, p);
                const EstatisticasDiscrepancias b = Literal(v, tipo, p);
                EXPECT_EQ(a.Soma, b.Soma);
                EXPECT_EQ(a.SomaQuadrados, b.SomaQuadrados);
                EXPECT_EQ(a.Media, b.Media);
                EXPECT_EQ(a.Rms, b.Rms);
                EXPECT_EQ(a.SQ, b.SQ);
                EXPECT_EQ(a.DesvPad, b.DesvPad);
                EXPECT_EQ(a.Max, b.Max);
                EXPECT_EQ(a.Min, b.Min);
                if (p == PrecisaoMomentos::Fixa4) {
                    EXPECT_EQ(a.S3, b.S3);
                    EXPECT_EQ(a.S4, b.S4);
                    EXPECT_EQ(a.Curtose, b.Curtose);
                    EXPECT_EQ(a.Assimetria, b.Assimetria);
                } else {
                    // A diferença d - Media é tomada exata antes de elevar: só o último bit pode mudar.
                    EXPECT_NEAR(static_cast<double>(a.Curtose), static_cast<double>(b.Curtose),
                                1e-12 * std::fabs(static_cast<double>(b.Curtose)));
                    // The tolerance is scaled by the kurtosis because a normal sample has a
                    // skewness close to zero, and a margin relative to that would be almost
                    // nothing.
                    EXPECT_NEAR(static_cast<double>(a.Assimetria), static_cast<double>(b.Assimetria),
                                1e-9 * std::fabs(static_cast<double>(b.Curtose)));
                }
            }
    }
}
