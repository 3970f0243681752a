// Estatística direcional dos azimutes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "stats/direcional.h"

// Each test hands azimuths in degrees to EstatisticaDirecional and compares the rounded sums, mean
// direction, circular variance and verdict it returns, while FaixaMarcadorVariancia turns the
// variance into a marker position. Expected values are Fixo4, so equality is exact to four
// decimals. The last test rebuilds the two sums on its own and runs long lists through both paths.
TEST(Direcional, ConjuntosDeAzimutes)
{
    struct Caso {
        std::vector<long double> az;
        long double senos, cossenos, media, variancia;
        const char* resultado;
        int marcador;
    };
    // The mean comes from the rounded sums: for {0, 120} they are 0.8660 and 0.5, whose angle is
    // 59.9993 and not 60. The variance is 1 minus the resultant over n, here 1 - 1/2 = 0.5, and
    // 0.5 itself already counts as "Não Tendencioso". {350, 10} must give 0, where a plain average
    // would give 180.
    const Caso casos[] = {
        {{10, 20, 30}, 1.0156L, 2.7905L, 19.9989L, 0.0101L, "Tendencioso", 1},
        {{200, 220, 240}, -1.8508L, -2.2057L, 220, 0.0402L, "Tendencioso", 1},
        {{0, 180, 0, 180}, 0, 0, 0, 1, "Não Tendencioso", 5},
        {{0, 120}, 0.866L, 0.5L, 59.9993L, 0.5L, "Não Tendencioso", 3}, // variância exatamente 0,5
        {{45, 45, 45, 45, 45, 45, 45}, 4.9497L, 4.9497L, 45, 0, "Tendencioso", 1},
        {{350, 10}, 0, 1.9696L, 0, 0.0152L, "Tendencioso", 1},
        {{270, 260}, -1.9848L, -0.1736L, 265.0014L, 0.0038L, "Tendencioso", 1},
    };
    for (const Caso& c : casos) {
        std::vector<Fixo4> az;
        for (long double a : c.az)
            az.push_back(F(a));
        SCOPED_TRACE(testing::Message() << "primeiro azimute " << static_cast<double>(c.az[0]));
        const ResultadoDirecional r = EstatisticaDirecional(az);
        EXPECT_EQ(r.SomaSenos, F(c.senos));
        EXPECT_EQ(r.SomaCossenos, F(c.cossenos));
        EXPECT_EQ(r.MediaDirecional, F(c.media));
        EXPECT_EQ(r.VarianciaCircular, F(c.variancia));
        EXPECT_EQ(r.Resultado, QString::fromUtf8(c.resultado));
        EXPECT_EQ(r.Tendencioso, r.Resultado == QStringLiteral("Tendencioso"));
        EXPECT_EQ(FaixaMarcadorVariancia(r.VarianciaCircular), c.marcador);
    }
}

TEST(Direcional, MarcadorNasFronteiras)
{
    // Bands are 0.2 wide and the lower edge belongs to the upper band: 0.1999 gives 1, 0.2 gives
    // 2. The maximum, 1, stays in band 5.
    const std::pair<long double, int> casos[] = {{0, 1},       {0.1999L, 1}, {0.2L, 2},    {0.3999L, 2}, {0.4L, 3},
                                                 {0.5999L, 3}, {0.6L, 4},    {0.7999L, 4}, {0.8L, 5},    {1, 5}};
    for (const auto& [v, pos] : casos)
        EXPECT_EQ(FaixaMarcadorVariancia(F(v)), pos) << static_cast<double>(v);
}

TEST(Direcional, ListaCurtaRecusa)
{
    EXPECT_THROW(EstatisticaDirecional(std::vector<Fixo4>{}), ErroTarvik);
    // One azimuth is refused as well; two is the smallest list accepted above.
    EXPECT_THROW(EstatisticaDirecional(std::vector<Fixo4>{F(10)}), ErroTarvik);
}

// As somas de senos e cossenos, arredondadas a cada parcela, iguais às da conta toda em
// precisão estendida, em listas longas de azimutes quaisquer de quatro decimais.
TEST(Direcional, SomasIguaisAsDaPrecisaoEstendida)
{
    constexpr long double pi = 3.141592653589793238462643383279502884L;
    // The fixed seed makes a failing list reproducible.
    std::mt19937_64 gerador(7);
    for (int lista = 0; lista < 40; ++lista) {
        std::vector<Fixo4> az;
        Fixo4 senos, cossenos;
        for (int i = 0; i < 5000; ++i) {
            // Raw values 0 to 3599999 stand for 0.0000 to 359.9999 degrees.
            az.push_back(Fixo4::DeBruto(static_cast<std::int64_t>(gerador() % 3600000)));
            const long double rad = az.back().Valor() * pi / 180.0L;
            senos += std::sin(rad);
            cossenos += std::cos(rad);
        }
        const ResultadoDirecional r = EstatisticaDirecional(az);
        ASSERT_EQ(r.SomaSenos, senos) << lista;
        ASSERT_EQ(r.SomaCossenos, cossenos) << lista;
    }
}
