// Tabelas de valores críticos: linhas de referência, células tradicionais e interpolação.
#include <gtest/gtest.h>

#include <array>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "stats/tabelas.h"

namespace {

// Compares the critical-value tables and lookup functions for Student's t, chi-square and
// Jarque-Bera with literal expected values. Reference rows are read in two ways, straight from the
// array through IndiceLinha and through the lookup function, so a wrong cell and a wrong lookup
// can be told apart. Levels count from 1 and columns from 0, hence the nivel - 1 in the array
// accesses. Results are compared exactly as Fixo4, with four decimals, so even a different
// rounding of the last digit fails. The closing test passes sizes and levels outside the tables
// and expects ErroTarvik.
struct Linha {
    int nu;
    std::array<long double, 5> valores;
};

// Turns degrees of freedom into a row index by linear search. A value that is not found yields the
// last row instead of an error, which is how nu = 0 reaches the infinity row of t and how 5000
// reaches the last chi-square row. A mistyped nu in a test list would therefore be compared with
// that row as well.
int IndiceLinha(int nu)
{
    for (int i = 0; i < LinhasTabelaGraus - 1; ++i)
        if (GrausTabela[i] == nu)
            return i;
    return LinhasTabelaGraus - 1;
}

} // namespace

TEST(Tabelas, LinhasDeReferenciaDoTStudent)
{
    const Linha linhas[] = {
        {1, {2.4142L, 6.314L, 12.706L, 25.452L, 63.657L}},   {2, {1.6036L, 2.9200L, 4.3027L, 6.2053L, 9.9248L}},
        {12, {1.2089L, 1.7823L, 2.1788L, 2.5600L, 3.0545L}}, {30, {1.1731L, 1.6973L, 2.0423L, 2.3596L, 2.7500L}},
        {40, {1.1673L, 1.684L, 2.021L, 2.329L, 2.704L}},     {60, {1.1616L, 1.671L, 2.000L, 2.299L, 2.660L}},
        {120, {1.156L, 1.658L, 1.980L, 2.270L, 2.617L}},     {200, {1.154L, 1.653L, 1.972L, 2.258L, 2.601L}},
        {1000, {1.151L, 1.646L, 1.962L, 2.245L, 2.581L}},    {0, {1.150L, 1.645L, 1.960L, 2.242L, 2.577L}}, // ∞
    };
    for (const Linha& l : linhas)
        for (int nivel = 1; nivel <= 5; ++nivel) {
            SCOPED_TRACE(testing::Message() << "nu " << l.nu << " nivel " << nivel);
            EXPECT_EQ(TabelaTStudent[IndiceLinha(l.nu)][nivel - 1], F(l.valores[nivel - 1]));
            // TTabelado refuses nu = 0, so the infinity row is requested with 1001, the first
            // value past the 1000 row.
            if (l.nu > 0)
                EXPECT_EQ(TTabelado(l.nu, nivel), F(l.valores[nivel - 1]));
            else
                EXPECT_EQ(TTabelado(1001, nivel), F(l.valores[nivel - 1]));
        }
}

TEST(Tabelas, LinhasDeReferenciaDoQuiQuadrado)
{
    const Linha linhas[] = {
        {1, {1.32L, 2.71L, 3.84L, 5.02L, 6.63L}},
        {2, {2.77L, 4.61L, 5.99L, 7.38L, 9.21L}},
        {3, {4.11L, 6.25L, 7.81L, 9.35L, 11.3L}},
        {16, {19.4L, 23.5L, 26.3L, 28.8L, 32.0L}},
        {22, {26.0L, 30.8L, 33.9L, 36.8L, 40.3L}},
        {30, {34.8L, 40.3L, 43.8L, 47.0L, 50.9L}},
        {40, {45.6L, 51.8L, 55.8L, 59.3L, 63.7L}},
        {60, {66.98L, 74.4L, 79.1L, 83.3L, 88.4L}},
        {120, {130.1L, 140.2L, 146.6L, 152.2L, 158.95L}},
        {200, {213.1L, 226.0L, 233.99L, 241.1L, 249.4L}},
        {1000, {1029.8L, 1057.7L, 1074.7L, 1089.5L, 1106.96L}},
        {5000, {5067.1L, 5128.6L, 5165.6L, 5197.9L, 5235.6L}},
    };
    for (const Linha& l : linhas)
        for (int nivel = 1; nivel <= 5; ++nivel) {
            SCOPED_TRACE(testing::Message() << "nu " << l.nu << " nivel " << nivel);
            EXPECT_EQ(TabelaQuiQuadrado[IndiceLinha(l.nu)][nivel - 1], F(l.valores[nivel - 1]));
            // Here nu = 5000 needs no substitute as it does for t: it is a valid argument, and
            // above 1000 the function answers with the last row.
            EXPECT_EQ(QuiQuadradoTabelado(l.nu, nivel), F(l.valores[nivel - 1]));
        }
}

TEST(Tabelas, CelulasTradicionaisDiferentesDoQuantil)
{
    struct Celula {
        int nu, nivel;
        long double valor;
    };
    // As in the reference rows, nu = 0 marks the last row of t.
    const Celula t[] = {{1, 2, 6.314L},   {3, 1, 1.4223L},  {3, 3, 3.1825L}, {15, 2, 1.753L},
                        {15, 3, 2.1315L}, {22, 1, 1.1816L}, {24, 4, 2.391L}, {27, 1, 1.1757L},
                        {28, 1, 1.1748L}, {0, 4, 2.242L},   {0, 5, 2.577L}};
    for (const Celula& c : t) {
        SCOPED_TRACE(testing::Message() << "t nu " << c.nu << " nivel " << c.nivel);
        EXPECT_EQ(TabelaTStudent[IndiceLinha(c.nu)][c.nivel - 1], F(c.valor));
        // Any nu above 1000 selects the last row; 5000 stands in for the 0 that the function would
        // refuse.
        EXPECT_EQ(TTabelado(c.nu == 0 ? 5000 : c.nu, c.nivel), F(c.valor));
    }
    const Celula q[] = {{24, 2, 33.1L}, {60, 1, 66.98L}, {120, 5, 158.95L}, {200, 3, 233.99L}, {1000, 5, 1106.96L}};
    for (const Celula& c : q) {
        SCOPED_TRACE(testing::Message() << "qui nu " << c.nu << " nivel " << c.nivel);
        EXPECT_EQ(QuiQuadradoTabelado(c.nu, c.nivel), F(c.valor));
    }
    // Vizinhas das células tradicionais seguem a regra do quantil.
    EXPECT_EQ(TTabelado(9, 2), F(1.8331L));
    EXPECT_EQ(TTabelado(9, 1), F(1.2297L));
    EXPECT_EQ(QuiQuadradoTabelado(9, 2), F(14.7L));
}

TEST(Tabelas, InterpolacaoEntreLinhas)
{
    struct Caso {
        char tabela; // 't' ou 'q'
        int nu, nivel;
        long double esperado;
    };
    // Between two rows the value is linear in nu and is then rounded to four decimals, ties to
    // even: t at 35, level 3, is 2.0423 - 0.0213 × 5/10 = 2.03165, stored as 2.0316. Interpolation
    // ends at 1000. From 1001 on the last row applies with no transition, so chi-square at level 3
    // jumps from 1074.7 to 5165.6.
    const Caso casos[] = {
        {'t', 30, 3, 2.0423L},   {'t', 35, 3, 2.0316L}, // 2,03165 com empate ao par
        {'t', 50, 1, 1.1644L},                          // 1,16445, empate ao par
        {'t', 31, 2, 1.6960L},                          // 1,6973 - 0,0133/10 = 1,69597
        {'t', 90, 3, 1.99L},                            // 2,000 - 0,02 × 30/60
        {'t', 160, 5, 2.609L},                          // 2,617 - 0,016 × 40/80
        {'t', 600, 2, 1.6495L},                         // 1,653 - 0,007 × 400/800
        {'t', 1000, 3, 1.962L},  {'t', 1001, 2, 1.645L},
        {'t', 50000, 2, 1.645L}, {'q', 1000, 3, 1074.7L}, // o intervalo 200 < nu <= 1000 chega à linha exata
        {'q', 1001, 3, 5165.6L},                          // acima de 1000 vale a última linha
        {'q', 35, 1, 40.2L},                              // 34,8 + 10,8 × 5/10
        {'q', 50, 5, 76.05L},                             // 63,7 + 24,7 × 10/20
        {'q', 61, 3, 80.225L},                            // 79,1 + 67,5 × 1/60
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tabela << " nu " << c.nu << " nivel " << c.nivel);
        const Fixo4 v = c.tabela == 't' ? TTabelado(c.nu, c.nivel) : QuiQuadradoTabelado(c.nu, c.nivel);
        EXPECT_EQ(v, F(c.esperado));
    }
}

TEST(Tabelas, JarqueBera)
{
    struct Caso {
        int n, nivel;
        long double esperado;
    };
    // Up to n = 10 the first value holds unchanged, 2.00 at level 1. Beyond it the table is
    // interpolated between its sizes: n = 51 lies between 50 (2.90) and 75 (3.09), giving 2.90 +
    // 0.19 × 1/25 = 2.9076. After 800 the last row takes over at once, so level 1 goes from 4.32
    // to 4.61 at n = 801.
    const Caso casos[] = {
        {1, 1, 2.00L},      {6, 2, 3.10L},    {10, 1, 2.00L},  {11, 1, 2.013L}, {11, 2, 3.116L},  {20, 1, 2.13L},
        {20, 2, 3.26L},     {21, 1, 2.166L},  {21, 2, 3.305L}, {29, 1, 2.454L}, {29, 2, 3.665L},  {30, 2, 3.71L},
        {45, 1, 2.80L},     {45, 2, 4.125L},  {50, 1, 2.90L},  {50, 2, 4.26L},  {51, 1, 2.9076L}, {51, 2, 4.2604L},
        {60, 1, 2.976L},    {75, 1, 3.09L},   {75, 2, 4.27L},  {100, 1, 3.14L}, {125, 2, 4.34L},  {150, 1, 3.43L},
        {175, 1, 3.455L},   {200, 2, 4.43L},  {250, 1, 3.54L}, {300, 2, 4.68L}, {350, 1, 3.72L},  {400, 1, 3.76L},
        {500, 2, 4.82L},    {650, 1, 4.115L}, {800, 1, 4.32L}, {800, 2, 5.46L}, {801, 1, 4.61L},  {801, 2, 5.99L},
        {100000, 2, 5.99L},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " nivel " << c.nivel);
        EXPECT_EQ(JarqueBeraTabelado(c.n, c.nivel), F(c.esperado));
    }
    // A última linha é a do qui-quadrado com 2 graus de liberdade.
    EXPECT_EQ(TabelaJarqueBera[60][0], QuiQuadradoTabelado(2, 2));
    // The level numbers are shifted between the two tables: levels 1 and 2 of Jarque-Bera match
    // levels 2 and 3 of chi-square, here 4.61 and 5.99.
    EXPECT_EQ(TabelaJarqueBera[60][1], QuiQuadradoTabelado(2, 3));
}

TEST(Tabelas, ForaDasTabelasRecusa)
{
    EXPECT_THROW(TTabelado(0, 2), ErroTarvik);
    EXPECT_THROW(TTabelado(-3, 2), ErroTarvik);
    EXPECT_THROW(QuiQuadradoTabelado(0, 2), ErroTarvik);
    EXPECT_THROW(JarqueBeraTabelado(0, 1), ErroTarvik);
    EXPECT_THROW(TTabelado(5, 0), ErroTarvik);
    EXPECT_THROW(TTabelado(5, 6), ErroTarvik);
    EXPECT_THROW(QuiQuadradoTabelado(5, 6), ErroTarvik);
    // Jarque-Bera has two levels, so 3 is already out of range here, while t and chi-square accept
    // 1 to 5.
    EXPECT_THROW(JarqueBeraTabelado(5, 3), ErroTarvik);
}
