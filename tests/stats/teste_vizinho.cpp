// Vizinho mais próximo: exemplos, textos, recusas e a árvore k-d contra a regra direta n².
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "stats/vizinho.h"

namespace {

// Coordinates in metres go through F, so they are held to four decimals before any distance is
// taken.
PontoVizinho P(long double e, long double n) { return {F(e), F(n)}; }
// Takes the raw count of ten-thousandths of a metre, with no rounding on the way in: 10000000 is 1
// km.
PontoVizinho Bruto(std::int64_t e, std::int64_t n) { return {Fixo4::DeBruto(e), Fixo4::DeBruto(n)}; }

// Gives all n points the same three distances, so each mean equals the value passed in and the
// statistics can be checked without any geometry.
std::vector<DistanciasVizinhos> Iguais(std::size_t n, long double d1, long double d2, long double d3)
{
    return std::vector<DistanciasVizinhos>(n, DistanciasVizinhos{F(d1), F(d2), F(d3)});
}

// Demands exact equality of all three distances, with no tolerance, because both sides are
// fixed-point values. The loop stops after five differing points, so one broken cloud does not
// flood the log.
void ConferirComDireto(const std::vector<PontoVizinho>& pontos, const char* nome)
{
    SCOPED_TRACE(nome);
    const std::vector<DistanciasVizinhos> arvore = CalcularDistanciasVizinhos(pontos);
    const std::vector<DistanciasVizinhos> direto = VizinhosDiretos(pontos);
    // Guards the indexing below. A failure here leaves only this helper, and the calling test goes
    // on to its next cloud.
    ASSERT_EQ(arvore.size(), direto.size());
    int erros = 0;
    for (std::size_t i = 0; i < pontos.size() && erros < 5; ++i) {
        if (arvore[i].d1 != direto[i].d1 || arvore[i].d2 != direto[i].d2 || arvore[i].d3 != direto[i].d3) {
            ++erros;
            ADD_FAILURE() << "ponto " << i << ": árvore " << static_cast<double>(arvore[i].d1.Valor()) << " "
                          << static_cast<double>(arvore[i].d2.Valor()) << " "
                          << static_cast<double>(arvore[i].d3.Valor()) << ", direto "
                          << static_cast<double>(direto[i].d1.Valor()) << " "
                          << static_cast<double>(direto[i].d2.Valor()) << " "
                          << static_cast<double>(direto[i].d3.Valor());
        }
    }
}

} // namespace

TEST(Vizinho, QuatroCantosDeUmQuadrado)
{
    // Each corner has two sides of 10 and one diagonal of √200 = 14.1421. That makes only two
    // different distances, so the third order stays empty.
    const std::vector<PontoVizinho> q = {P(0, 0), P(10, 0), P(0, 10), P(10, 10)};
    for (const DistanciasVizinhos& d : CalcularDistanciasVizinhos(q)) {
        EXPECT_EQ(d.d1, F(10));       // os dois lados empatam numa só ordem
        EXPECT_EQ(d.d2, F(14.1421L)); // a diagonal
        EXPECT_EQ(d.d3, DistanciaSemVizinho);
    }
    const ResultadoVizinho r = TesteVizinhoMaisProximo(q, F(100));
    const ResultadoOrdemVizinho& o1 = r.Ordens[0];
    EXPECT_EQ(o1.RObservado, F(10));
    // The expected mean is 0.5·√(A/n) = 0.5·√(100/4) = 2.5, hence the index 10/2.5 = 4 and Z = (10
    // − 2.5)/0.6534 = 11.4784.
    EXPECT_EQ(o1.REsperado, F(2.5L));
    EXPECT_EQ(o1.IndiceR, F(4));
    EXPECT_EQ(o1.SE, F(0.6534L));
    EXPECT_EQ(o1.Z, F(11.4784L));
    EXPECT_EQ(o1.Padrao, QStringLiteral("Resultado = Padrão DISPERSO"));
    EXPECT_EQ(o1.Significancia, QStringLiteral("(significativo estatisticamente)"));
    EXPECT_EQ(o1.PalavraPadrao, QStringLiteral("Disperso"));
    const ResultadoOrdemVizinho& o2 = r.Ordens[1];
    EXPECT_EQ(o2.RObservado, F(14.1421L));
    // Same √(A/n) = 5, now times 0.75. Z comes from the values already rounded to four decimals:
    // (14.1421 − 3.75)/0.6805 = 15.2713.
    EXPECT_EQ(o2.REsperado, F(3.75L));
    EXPECT_EQ(o2.SE, F(0.6805L));
    EXPECT_EQ(o2.IndiceR, F(3.7712L));
    EXPECT_EQ(o2.Z, F(15.2713L));
    // With no third neighbour anywhere, the marker 99999.9 is averaged like an ordinary distance,
    // so the index becomes 99999.9/4.6875 = 21333.312.
    const ResultadoOrdemVizinho& o3 = r.Ordens[2];
    EXPECT_EQ(o3.RObservado, F(99999.9L)); // a média inclui o valor inicial
    EXPECT_EQ(o3.REsperado, F(4.6875L));
    EXPECT_EQ(o3.SE, F(0.6892L));
    EXPECT_EQ(o3.IndiceR, F(21333.312L));
    EXPECT_EQ(o3.Z, F(145088.8167L));
    EXPECT_EQ(r.ZTabelado, F(1.96L));
}

TEST(Vizinho, PontosCoincidentesNaoSaoVizinhos)
{
    // The coincident pair skip each other and see only the third point, at 5. The third point sees
    // both of them at 5, a tie that fills a single order.
    const std::vector<PontoVizinho> p = {P(100, 200), P(100, 200), P(105, 200)};
    const std::vector<DistanciasVizinhos> d = CalcularDistanciasVizinhos(p);
    for (const DistanciasVizinhos& x : d) {
        EXPECT_EQ(x.d1, F(5));
        EXPECT_EQ(x.d2, DistanciaSemVizinho);
        EXPECT_EQ(x.d3, DistanciaSemVizinho);
    }
    // When all points share one place there is no distance above zero, so even the first order
    // keeps the marker.
    const std::vector<PontoVizinho> todos(20, P(1, 1));
    for (const DistanciasVizinhos& x : CalcularDistanciasVizinhos(todos))
        EXPECT_EQ(x.d1, DistanciaSemVizinho);
}

TEST(Vizinho, DistanciaAlemDoValorInicialValeComoE)
{
    // O valor inicial só marca a falta de vizinho: 150 km é a distância de verdade.
    const std::vector<PontoVizinho> p = {P(0, 0), P(150000, 0)};
    // 150000 is greater than the marker 99999.9, so a search that used the marker as its starting
    // upper bound would lose this neighbour.
    const std::vector<DistanciasVizinhos> d = CalcularDistanciasVizinhos(p);
    EXPECT_EQ(d[0].d1, F(150000));
    EXPECT_EQ(d[1].d1, F(150000));
    EXPECT_EQ(d[0].d2, DistanciaSemVizinho);
}

TEST(Vizinho, PadraoESignificancia)
{
    // Índice R exatamente 1: aleatório.
    const ResultadoVizinho um = ResultadoVizinhoDeDistancias(Iguais(4, 2.5L, 3.75L, 4.6875L), F(100));
    // For n = 4 and A = 100 the distances supplied are exactly the expected means of the three
    // orders, so every index is 1 and the difference behind Z is zero.
    for (const ResultadoOrdemVizinho& o : um.Ordens) {
        EXPECT_EQ(o.IndiceR, F(1));
        EXPECT_EQ(o.Padrao, QStringLiteral("Resultado = Padrão ALEATÓRIO"));
        EXPECT_EQ(o.Significancia, QStringLiteral("(NÃO é significativo estatisticamente)"));
        EXPECT_EQ(o.PalavraPadrao, QStringLiteral("Aleatório"));
    }
    // n = 15, A = 1500: R esperado 5; d1 = 4 dá índice 0,8 e |Z| ≈ 1,48.
    const ResultadoOrdemVizinho o = ResultadoVizinhoDeDistancias(Iguais(15, 4, 9, 9), F(1500)).Ordens[0];
    EXPECT_EQ(o.IndiceR, F(0.8L));
    EXPECT_EQ(o.SE, F(0.6748L));
    EXPECT_EQ(o.Z, F(-1.4819L));
    // Padrao follows the index alone, and 0.8 is below 1. PalavraPadrao also weighs significance:
    // |−1.4819| is under 1.96, so it falls back to "Aleatório".
    EXPECT_EQ(o.Padrao, QStringLiteral("Resultado = Padrão AGRUPADO"));
    EXPECT_EQ(o.Significancia, QStringLiteral("(NÃO é significativo estatisticamente)"));
    EXPECT_EQ(o.PalavraPadrao, QStringLiteral("Aleatório"));
    // Bem agrupado: significativo.
    const ResultadoOrdemVizinho g = ResultadoVizinhoDeDistancias(Iguais(100, 0.1L, 0.2L, 0.3L), F(1e6L)).Ordens[0];
    // The expected mean is 0.5·√(1000000/100) = 50 against an observed 0.1, so the index is 0.002
    // and Z is far below −1.96.
    EXPECT_LT(g.IndiceR, F(1));
    EXPECT_EQ(g.PalavraPadrao, QStringLiteral("Agrupado"));
    EXPECT_EQ(g.Significancia, QStringLiteral("(significativo estatisticamente)"));
}

TEST(Vizinho, RecusaAreaInvalidaEPoucosPontos)
{
    const std::vector<PontoVizinho> q = {P(0, 0), P(10, 0), P(0, 10)};
    for (const long double a : {0.0L, -5.0L}) {
        try {
            // The call must throw. FAIL is reached only if it returns, and it ends the whole test,
            // so −5 is not tried once 0 has been accepted.
            TesteVizinhoMaisProximo(q, F(a));
            FAIL() << "área " << static_cast<double>(a);
        } catch (const ErroTarvik& e) {
            EXPECT_EQ(e.Mensagem(), MensagemAreaInvalida);
        }
    }
    // Área tão pequena que o erro-padrão arredonda a zero: recusa em vez de dividir por zero.
    EXPECT_THROW(ResultadoVizinhoDeDistancias(Iguais(100000, 1, 2, 3), F(0.0001L)), ErroTarvik);
    // The area is valid in these two calls, so the refusal comes from the number of points: one
    // point or none has no neighbour to measure.
    EXPECT_THROW(TesteVizinhoMaisProximo(std::vector<PontoVizinho>{P(0, 0)}, F(100)), ErroTarvik);
    EXPECT_THROW(TesteVizinhoMaisProximo(std::vector<PontoVizinho>{}, F(100)), ErroTarvik);
}

TEST(VizinhoArvore, ConcordaComARegraDiretaEmPontosAleatorios)
{
    std::mt19937_64 g(20240611);
    // The smallest sizes also cover missing orders: 2 points leave d2 and d3 at the marker, and 3
    // points can fill at most d1 and d2.
    for (const int n : {2, 3, 5, 17, 200, 2500}) {
        std::uniform_int_distribution<std::int64_t> e(5000000000LL, 5000000000LL + 10000000LL); // 1 km
        std::uniform_int_distribution<std::int64_t> nn(70000000000LL, 70000000000LL + 10000000LL);
        std::vector<PontoVizinho> p;
        for (int i = 0; i < n; ++i)
            p.push_back(Bruto(e(g), nn(g)));
        ConferirComDireto(p, "aleatórios");
    }
}

TEST(VizinhoArvore, ConcordaEmCasosAdversos)
{
    // All the blocks draw from this one generator in sequence, so adding or removing a draw in one
    // block changes the random points of the later ones.
    std::mt19937_64 g(7);
    {
        // An inner point has four neighbours at 1, four at 1.4142 and four at 2, so each order is
        // reached through ties.
        std::vector<PontoVizinho> p; // grade de 1 m: muitos empates
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j)
                p.push_back(P(300000 + i, 7000000 + j));
        ConferirComDireto(p, "grade 1 m");
    }
    {
        // One raw step is 0.0001 and the diagonal of 1.414 steps also rounds to 0.0001, so both
        // methods must agree on which distances count as different.
        std::vector<PontoVizinho> p; // grade de 0,0001: a diagonal arredonda igual ao lado
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 30; ++j)
                p.push_back(Bruto(i, j));
        ConferirComDireto(p, "grade mínima");
    }
    {
        std::vector<PontoVizinho> p; // caixa de 0,01 m: coincidentes e empates de arredondamento
        std::uniform_int_distribution<std::int64_t> u(0, 100);
        for (int i = 0; i < 1500; ++i)
            p.push_back(Bruto(u(g), u(g)));
        ConferirComDireto(p, "caixa minúscula");
    }
    {
        // Each point has at least 19 others at distance zero, which must be passed over before the
        // first real neighbour is found.
        std::vector<PontoVizinho> p; // 30 lugares com 20 pontos cada, embaralhados
        std::uniform_int_distribution<std::int64_t> u(0, 1000000);
        std::vector<PontoVizinho> lugares;
        for (int i = 0; i < 30; ++i)
            lugares.push_back(Bruto(u(g), u(g)));
        for (int k = 0; k < 20; ++k)
            for (const PontoVizinho& l : lugares)
                p.push_back(l);
        std::shuffle(p.begin(), p.end(), g);
        ConferirComDireto(p, "coincidentes");
        // Muitos lugares com três pontos cada: a grade com repetidos, em várias partes.
        std::vector<PontoVizinho> r;
        for (int i = 0; i < 1500; ++i) {
            const PontoVizinho lugar = Bruto(u(g) * 7, u(g) * 7);
            for (int k = 0; k < 3; ++k)
                r.push_back(lugar);
        }
        std::shuffle(r.begin(), r.end(), g);
        ConferirComDireto(r, "coincidentes em muitos lugares");
    }
    {
        // Steps of 0.3 and 0.4 give a spacing of 0.5, so inner points have equal neighbours on
        // both sides at 0.5, 1 and 1.5.
        std::vector<PontoVizinho> p; // colineares, espaçamento igual, em coordenadas UTM
        for (int i = 0; i < 800; ++i)
            p.push_back(P(500000 + 0.3L * i, 7000000 + 0.4L * i));
        ConferirComDireto(p, "diagonal");
        // N is constant, so the cloud has no height and a split along N could not separate any
        // points.
        std::vector<PontoVizinho> h; // colineares ao acaso numa linha horizontal
        std::uniform_int_distribution<std::int64_t> u(0, 50000);
        for (int i = 0; i < 800; ++i)
            h.push_back(Bruto(u(g), 123456));
        ConferirComDireto(h, "horizontal");
    }
    {
        // Rounding the coordinates moves the ring points slightly off radius 10, so from the
        // centre the three orders can differ by mere ten-thousandths and distance bounds discard
        // very little.
        std::vector<PontoVizinho> p = {P(0, 0)}; // centro e anel: distâncias quase todas iguais
        for (int i = 0; i < 300; ++i) {
            const long double a = 2.0L * 3.14159265358979323846L * i / 300.0L;
            p.push_back(P(10.0L * std::cos(a), 10.0L * std::sin(a)));
        }
        ConferirComDireto(p, "anel");
    }
    {
        std::vector<PontoVizinho> p; // aglomerados distantes, um a mais de 100 km
        std::normal_distribution<double> d(0.0, 3.0);
        const long double centros[][2] = {{0, 0}, {5000, 0}, {0, 160000}};
        for (const auto& c : centros)
            for (int i = 0; i < 100; ++i)
                p.push_back(P(c[0] + d(g), c[1] + d(g)));
        // The nearest cluster is about 466 km away, so all the distances of this point lie above
        // the marker 99999.9.
        p.push_back(P(400000, 400000)); // isolado
        ConferirComDireto(p, "aglomerados");
    }
    {
        std::vector<PontoVizinho> p; // um aglomerado denso num campo ralo: muitos numa célula da grade
        // The 640 points average one per square of about 395 m, while 600 of them lie within a
        // single square metre.
        std::uniform_real_distribution<double> perto(0.0, 1.0), longe(0.0, 10000.0);
        for (int i = 0; i < 600; ++i)
            p.push_back(P(5000 + perto(g), 5000 + perto(g)));
        for (int i = 0; i < 40; ++i)
            p.push_back(P(longe(g), longe(g)));
        ConferirComDireto(p, "aglomerado denso");
    }
    {
        std::vector<PontoVizinho> p; // malha regular com ruído, como a de um levantamento
        // The remainder gives the column and the integer division the row: 60 columns by 50 rows.
        // The small sine and cosine shifts break the exact ties of a regular mesh.
        for (int i = 0; i < 3000; ++i)
            p.push_back(
                P(37.0L * (i % 60) + 0.7L * std::sin(i * 0.37L), 41.0L * (i / 60) + 0.9L * std::cos(i * 0.11L)));
        ConferirComDireto(p, "malha com ruído");
    }
    ConferirComDireto({P(1, 1), P(1, 1)}, "dois coincidentes");
    ConferirComDireto({P(1, 1), P(2, 2)}, "dois");
}

TEST(Vizinho, DistanciaInteiraIgualAContaEstendida)
{
    std::mt19937_64 g(5);
    // Alcances de ΔE e ΔN em décimos de milésimo: centímetros, quilômetros, perto de 200 km e além.
    for (const std::int64_t alcance : {100LL, 10000000LL, 2000000000LL, 2147483647LL, 40000000000LL}) {
        // Both points move by up to alcance, so a difference can reach twice that. From 2147483647
        // on, differences may exceed 32 bits and the sum of their squares may exceed 64.
        std::uniform_int_distribution<std::int64_t> u(-alcance, alcance);
        for (int i = 0; i < 20000; ++i) {
            const PontoVizinho a = Bruto(70000000000LL + u(g), 5000000000LL + u(g));
            const PontoVizinho b = Bruto(70000000000LL + u(g), 5000000000LL + u(g));
            const long double de = b.E.Valor() - a.E.Valor();
            const long double dn = b.N.Valor() - a.N.Valor();
            // Rounding happens only once, after the root, and the integer calculation must land on
            // the same ten-thousandth.
            const Fixo4 estendida = F(std::sqrt(de * de + dn * dn));
            ASSERT_EQ(DistanciaVizinho(a, b), estendida) << "alcance " << alcance;
            // Swapping the points changes the sign of both differences and must not change the
            // result.
            ASSERT_EQ(DistanciaVizinho(b, a), estendida);
        }
    }
    EXPECT_EQ(DistanciaVizinho(P(0, 0), P(3, 4)), F(5));
    EXPECT_EQ(DistanciaVizinho(P(0, 0), P(0.0001L, 0.0001L)), F(0.0001L)); // 0,000141 arredonda ao lado
    // In raw units the differences are 3·10⁹ and 4·10⁹, and their squares add up to 2.5·10¹⁹, more
    // than a 64-bit integer holds.
    EXPECT_EQ(DistanciaVizinho(P(0, 0), P(300000, 400000)), F(500000));
}
