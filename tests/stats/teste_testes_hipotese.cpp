// Normalidade (Jarque-Bera, decisão do Shapiro-Wilk), t de tendência, qui-quadrado e a regra
// do "Inconclusivo".
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "stats/tabelas.h"
#include "stats/testes.h"

namespace {

// Checks the hypothesis tests from the computed statistic to the text of the verdict: normality,
// trend in the mean, and precision by class. Most cases build EstatisticasDiscrepancias by hand
// with just the fields a test needs, while the constant-list cases go through
// CalcularEstatisticas. The statistic is then set against a tabled value, and the outcome feeds
// the verdict functions. Much of the data sits exactly on a limit or 0.0001 beyond it, because
// whether equality passes differs from one decision to another. A normality summary can replace a
// verdict with "Inconclusivo", but only when the caller asks for normality to be considered.
EstatisticasDiscrepancias Momentos(int n, long double assimetria, long double curtose)
{
    EstatisticasDiscrepancias e;
    e.NumeroPontos = n;
    e.Assimetria = assimetria;
    e.Curtose = curtose;
    e.DesvPad = F(1);
    return e;
}

// Mean and deviation pass through F and so carry four decimals, whereas Momentos assigns skewness
// and kurtosis unrounded.
EstatisticasDiscrepancias MediaDesvio(int n, long double media, long double desvio)
{
    EstatisticasDiscrepancias e;
    e.NumeroPontos = n;
    e.Media = F(media);
    e.DesvPad = F(desvio);
    return e;
}

} // namespace

TEST(Normalidade, JarqueBeraDoExemplo)
{
    // Bcalc = n × (skewness²/6 + (kurtosis - 3)²/24) = 20 × (0.25/6 + 0.64/24) = 1.3667, below the
    // 2.13 tabled for n = 20 at level 1.
    const ResultadoJarqueBera r = TesteJarqueBera(Momentos(20, 0.5L, 3.8L), 1);
    EXPECT_EQ(r.Bcalc, F(1.3667L));
    EXPECT_EQ(r.Btab, F(2.13L));
    EXPECT_TRUE(r.Normal);
    EXPECT_EQ(r.Decisao, QStringLiteral("Amostra Normal"));
}

TEST(Normalidade, ListaConstanteNaoENormal)
{
    const std::vector<Fixo4> v(10, F(0.0500L));
    // With no spread, both precisions must give skewness 0 and kurtosis 0. The resulting 3.75
    // exceeds the n = 10 limits of 2.00 and 3.10, so the list fails at both levels.
    for (const PrecisaoMomentos p : {PrecisaoMomentos::Dupla, PrecisaoMomentos::Fixa4}) {
        const EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional, p);
        for (int nivel = 1; nivel <= 2; ++nivel) {
            const ResultadoJarqueBera r = TesteJarqueBera(e, nivel);
            EXPECT_EQ(r.Bcalc, F(3.75L)); // 10 × 9/24
            EXPECT_FALSE(r.Normal);
            EXPECT_EQ(r.Decisao, QStringLiteral("Amostra NÃO Normal"));
        }
    }
}

TEST(Normalidade, BcalcIgualABtabENormal)
{
    // 10 × (1,86/6) = 3,1 = Btab de n = 10 no nível 2.
    const ResultadoJarqueBera r = TesteJarqueBera(Momentos(10, std::sqrt(1.86L), 3.0L), 2);
    EXPECT_EQ(r.Bcalc, r.Btab);
    EXPECT_TRUE(r.Normal);
    // Um décimo de milésimo acima já não é.
    const ResultadoJarqueBera acima = TesteJarqueBera(Momentos(10, std::sqrt(1.86006L), 3.0L), 2);
    EXPECT_EQ(acima.Bcalc, F(3.1001L));
    EXPECT_FALSE(acima.Normal);
}

TEST(Normalidade, DecisaoDoShapiroWilk)
{
    struct Caso {
        long double p;
        int nivel;
        bool normal;
    };
    // The sample counts as normal when p is at least alpha, so 0.05 passes at level 2 and 0.0499
    // does not. The same p = 0.0999 fails at level 1, where alpha is 0.10, and passes at level 2.
    const Caso casos[] = {{0.05L, 2, true}, {0.0499L, 2, false}, {0.0L, 2, false},   {0.0L, 1, false},
                          {0.10L, 1, true}, {0.0999L, 1, false}, {0.0999L, 2, true}, {0.9895L, 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "p " << static_cast<double>(c.p) << " nivel " << c.nivel);
        EXPECT_EQ(ShapiroWilkNormal(F(c.p), c.nivel), c.normal);
        EXPECT_EQ(DecisaoShapiroWilk(F(c.p), c.nivel), c.normal ? TextoAmostraNormal : TextoAmostraNaoNormal);
    }
    EXPECT_EQ(AlfaShapiroWilk(1), F(0.10L));
    EXPECT_EQ(AlfaShapiroWilk(2), F(0.05L));
    EXPECT_THROW(DecisaoShapiroWilk(F(0.5L), 3), ErroTarvik);
}

TEST(Normalidade, ResumoSoDasListasQueContam)
{
    // One non-normal list is enough to make the summary non-normal.
    EXPECT_EQ(ResumoNormalidade({TextoAmostraNormal, TextoAmostraNaoNormal}), TextoAmostraNaoNormal);
    // E e N normais; a resultante não normal não entra na lista.
    EXPECT_EQ(ResumoNormalidade({TextoAmostraNormal, TextoAmostraNormal}), TextoAmostraNormal);
    EXPECT_EQ(ResumoNormalidade({TextoAmostraNaoNormal}), TextoAmostraNaoNormal);
}

TEST(Tendencia, EstatisticaTEDecisao)
{
    struct Caso {
        long double media;
        int nivel;
        long double tcalc;
        bool passa;
    };
    // t = mean × √n / deviation = 0.05 × √10 / 0.1 = 1.5811. With 9 degrees of freedom the limit
    // is 1.8331 at level 2 and 1.2297 at level 1, which is why the same t passes one and fails the
    // other. The sign is kept in t and ignored in the decision.
    const Caso casos[] = {
        {0.05L, 2, 1.5811L, true},    {0.05L, 1, 1.5811L, false}, {-0.05L, 2, -1.5811L, true},
        {-0.05L, 1, -1.5811L, false}, {0.0L, 1, 0.0L, true},      {0.0L, 5, 0.0L, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "media " << static_cast<double>(c.media) << " nivel " << c.nivel);
        const Fixo4 t = TesteTendenciaT(MediaDesvio(10, c.media, 0.1L));
        EXPECT_EQ(t, F(c.tcalc));
        EXPECT_EQ(PassaTendencia(t, TTabelado(9, c.nivel)), c.passa);
        EXPECT_EQ(TextoTendenciaLista(c.passa),
                  c.passa ? QStringLiteral(" Sem Tendência") : QStringLiteral(" Existe Efeito Sistemático"));
    }
    // |tcalc| igual a ttab passa (comparação não estrita).
    EXPECT_TRUE(PassaTendencia(F(-1.8331L), F(1.8331L)));
    EXPECT_FALSE(PassaTendencia(F(1.8332L), F(1.8331L)));
}

TEST(Tendencia, ListaConstanteETendenciosa)
{
    const std::vector<Fixo4> v(10, F(0.05L));
    const EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional);
    const Fixo4 t = TesteTendenciaT(e);
    // The deviation of a constant list is zero, and the expected t is the one a deviation of
    // 0.0001 would give, about 1581.1, instead of a division by zero.
    EXPECT_EQ(t, F(std::sqrt(10.0L) * 10000.0L * 0.05L));
    EXPECT_FALSE(PassaTendencia(t, TTabelado(9, 5)));
    EXPECT_EQ(VeredictoTendencia({false}, false, TextoAmostraNormal), QStringLiteral("Tendencioso"));
}

TEST(Tendencia, VeredictoEInconclusivo)
{
    struct Caso {
        bool e, n, considerar;
        QString resumo, esperado;
    };
    // "Inconclusivo" takes precedence over the lists: with considerar set and a non-normal summary
    // it comes out whether both pass or both fail. Otherwise a single failing list makes the
    // result "Tendencioso".
    const Caso casos[] = {
        {true, true, false, TextoAmostraNormal, QStringLiteral("Não Tendencioso")},
        {true, false, false, TextoAmostraNormal, QStringLiteral("Tendencioso")},
        {true, true, true, TextoAmostraNaoNormal, QStringLiteral("Inconclusivo")},
        {false, false, true, TextoAmostraNaoNormal, QStringLiteral("Inconclusivo")},
        {true, true, false, TextoAmostraNaoNormal, QStringLiteral("Não Tendencioso")},
        {false, true, true, TextoAmostraNormal, QStringLiteral("Tendencioso")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VeredictoTendencia({c.e, c.n}, c.considerar, c.resumo), c.esperado);
}

TEST(Precisao, QuiQuadradoCalculado)
{
    // DesvPad igual a σ: χ²calc = n - 1.
    EXPECT_EQ(TestePrecisaoQuiQuadrado(MediaDesvio(10, 0, 1.2021L), F(1.2021L)), F(9));
    EXPECT_GT(QuiQuadradoTabelado(9, 2), F(9));
    // (0,5² / 0,3²) × 9 = 25.
    EXPECT_EQ(TestePrecisaoQuiQuadrado(MediaDesvio(10, 0, 0.5L), F(0.3L)), F(25));
    // The statistic divides by σ², so a zero σ is refused.
    EXPECT_THROW(TestePrecisaoQuiQuadrado(MediaDesvio(10, 0, 0.5L), F(0)), ErroTarvik);
}

TEST(Precisao, ClassesEstritoENaoEstrito)
{
    // This is the chi-square limit for 9 degrees of freedom at level 2. In the QuiPorClasse values
    // below, position 0 belongs to class A, 1 to B and 2 to C.
    const Fixo4 tab = F(14.7L);
    // Classe A: E igual ao tabelado (reprovada na grade, aceita na classe).
    const QuiPorClasse e = {F(14.7L), F(5), F(2), F(1)};
    const QuiPorClasse n = {F(3), F(2), F(1), F(0.5L)};
    const ResultadoPrecisaoClasses r = ClassificarPrecisao({e, n}, tab, false, TextoAmostraNormal);
    // The text per class needs a value strictly below the limit, while ClasseAceita also takes
    // equality. With E at exactly 14.7, class A therefore reads "Reprovado" and is still the class
    // awarded.
    EXPECT_EQ(r.TextoClasse[0], QStringLiteral("  Reprovado"));
    EXPECT_EQ(r.TextoClasse[1], QStringLiteral("  Aprovado"));
    EXPECT_TRUE(r.ClasseAceita[0]);
    EXPECT_EQ(r.ClasseQuiQuadrado, QStringLiteral("Classe A"));

    // Classe exige todas as listas: N reprova em A e B, passa em C.
    const QuiPorClasse n2 = {F(20), F(15), F(10), F(5)};
    EXPECT_EQ(ClassificarPrecisao({e, n2}, tab, false, TextoAmostraNormal).ClasseQuiQuadrado,
              QStringLiteral("Classe C"));
    // The last value exceeds the limit by 0.0001, the smallest step of Fixo4, so no class is
    // reached.
    const QuiPorClasse grande = {F(30), F(25), F(20), F(14.7001L)};
    const ResultadoPrecisaoClasses nenhuma = ClassificarPrecisao({grande}, tab, false, TextoAmostraNormal);
    EXPECT_EQ(nenhuma.ClasseQuiQuadrado, QStringLiteral("Sem Classificação"));
    for (const QString& t : nenhuma.TextoClasse)
        EXPECT_EQ(t, QStringLiteral("  Reprovado"));

    // Normalidade considerada e amostra não normal: só a classe vira "Inconclusivo".
    const ResultadoPrecisaoClasses inc = ClassificarPrecisao({e, n}, tab, true, TextoAmostraNaoNormal);
    EXPECT_EQ(inc.ClasseQuiQuadrado, QStringLiteral("Inconclusivo"));
    EXPECT_EQ(inc.TextoClasse[1], QStringLiteral("  Aprovado"));
    // Asking for normality to be considered changes nothing when the summary is normal.
    EXPECT_EQ(ClassificarPrecisao({e, n}, tab, true, TextoAmostraNormal).ClasseQuiQuadrado, QStringLiteral("Classe A"));
}

TEST(Precisao, MenosDeDoisValoresRecusa)
{
    // One value leaves n - 1 = 0 degrees of freedom, so trend and precision refuse it; Jarque-Bera
    // is checked with n = 0.
    EXPECT_THROW(TesteTendenciaT(MediaDesvio(1, 1, 1)), ErroTarvik);
    EXPECT_THROW(TestePrecisaoQuiQuadrado(MediaDesvio(1, 1, 1), F(1)), ErroTarvik);
    EXPECT_THROW(TesteJarqueBera(Momentos(0, 0, 3), 1), ErroTarvik);
}
