// O arredondamento do Fixo4 contra a conta direta (piso pelo modo do coprocessador): o mesmo
// resultado, bit a bit, em empates, quase empates, negativos, valores enormes e aleatórios.
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "core/Fixo4.h"

namespace {

// A regra como se escreve: piso de valor × 10 000 e, perto do empate, o resto exato.
std::int64_t Direto(long double valor)
{
    if (std::isnan(valor))
        return 0;
    const long double escalado = valor * 10000.0L;
    constexpr long double limite = 9.2e18L;
    if (escalado >= limite)
        return std::numeric_limits<std::int64_t>::max();
    if (escalado <= -limite)
        return -std::numeric_limits<std::int64_t>::max();
    long double piso = std::floor(escalado);
    const long double fracao = escalado - piso;
    const long double folga = std::fabs(escalado) * 0x1p-61L + 0x1p-100L;
    if (std::fabs(fracao - 0.5L) > folga)
        return static_cast<std::int64_t>(fracao > 0.5L ? piso + 1.0L : piso);
    long double resto = std::fma(valor, 10000.0L, -piso);
    if (resto < 0.0L) {
        piso -= 1.0L;
        resto = std::fma(valor, 10000.0L, -piso);
    } else if (resto >= 1.0L) {
        piso += 1.0L;
        resto = std::fma(valor, 10000.0L, -piso);
    }
    auto r = static_cast<std::int64_t>(piso);
    if (resto > 0.5L || (resto == 0.5L && (r % 2 != 0)))
        ++r;
    return r;
}

TEST(Fixo4Arredondamento, IgualAContaDireta)
{
    std::vector<long double> valores = {0.0L,
                                        -0.0L,
                                        0.00005L,
                                        -0.00005L,
                                        0.00015L,
                                        -0.00015L,
                                        1.23445L,
                                        -1.23445L,
                                        0.49999L,
                                        2.5e-5L,
                                        7.5e-5L,
                                        461168601842738.0L,
                                        -461168601842738.0L,
                                        461168601842739.5L,
                                        9.2e14L,
                                        -9.2e14L,
                                        1e300L,
                                        -1e300L,
                                        std::numeric_limits<long double>::infinity(),
                                        std::numeric_limits<long double>::quiet_NaN()};
    // Empates exatos de quatro decimais e os vizinhos imediatos deles, em várias grandezas.
    for (long double base : {1.0L, 123.0L, 300000.0L, 7400000.0L, 4.6e14L}) {
        for (int k = 0; k < 50; ++k) {
            const long double empate = base + (k + 0.5L) / 10000.0L;
            for (long double v : {empate, -empate}) {
                valores.push_back(v);
                valores.push_back(std::nextafter(v, 0.0L));
                valores.push_back(std::nextafter(v, 2 * v));
                valores.push_back(static_cast<double>(v));
            }
        }
    }
    std::mt19937_64 gerador(20261231);
    for (int i = 0; i < 200000; ++i) {
        const int expoente = static_cast<int>(gerador() % 100) - 50;
        const long double m = static_cast<long double>(gerador()) / 0x1p64L;
        const long double v = std::ldexp(m, expoente);
        valores.push_back(i % 2 ? v : -v);
        // Diferença de dois doubles, como nas discrepâncias.
        const double a = 300000.0 + static_cast<double>(gerador() % 1000000) / 1000.0;
        valores.push_back(static_cast<long double>(a) - static_cast<long double>(a + std::ldexp(m, -3)));
    }
    for (long double v : valores)
        ASSERT_EQ(Fixo4::De(v).Bruto(), Direto(v)) << static_cast<double>(v);
}

// A conta em double das passadas pela tabela dá o mesmo que a estendida: valores em double
// (empates que o produto em double cria ou desfaz inclusive) e diferenças de dois doubles,
// exatas ou não.
TEST(Fixo4Arredondamento, ContaEmDoubleIgualAEstendida)
{
    std::vector<double> valores = {0.0,
                                   -0.0,
                                   0.00005,
                                   -0.00005,
                                   0.00015,
                                   1.23445,
                                   -1.23445,
                                   2.5e-5,
                                   7.5e-5,
                                   1e-300,
                                   4.6e14,
                                   -4.6e14,
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (double base : {1.0, 123.0, 300000.0, 7400000.0})
        for (int k = 0; k < 200; ++k) {
            const double empate = base + (k + 0.5) / 10000.0;
            for (double v : {empate, -empate, std::nextafter(empate, 0.0), std::nextafter(empate, 1e9)})
                valores.push_back(v);
        }
    std::mt19937_64 gerador(20261231);
    for (int i = 0; i < 200000; ++i) {
        const int expoente = static_cast<int>(gerador() % 80) - 40;
        const double v = std::ldexp(static_cast<double>(gerador() >> 11) / 0x1p53, expoente);
        valores.push_back(i % 2 ? v : -v);
    }
    for (double v : valores)
        ASSERT_EQ(Fixo4::DeDouble(v).Bruto(), Direto(v)) << v;

    std::vector<std::pair<double, double>> pares = {{0.0, -0.0}, {1e-300, 1e300}, {7454240.149, 7454239.846},
                                                    {0.1, 1e20}, {5e-5, 0.0},     {1e308, -1e308}};
    for (int i = 0; i < 200000; ++i) {
        // Coordenadas em milímetros com a discrepância de um ponto, e pares de grandezas distantes.
        const double c = 300000.0 + static_cast<double>(gerador() % 100000000) / 1000.0;
        const double d = static_cast<double>(static_cast<std::int64_t>(gerador() % 20000) - 10000) / 1000.0;
        pares.push_back({c + d, c});
        const double m = std::ldexp(static_cast<double>(gerador() >> 11), -static_cast<int>(gerador() % 60));
        pares.push_back({m, c});
    }
    for (const auto& [a, b] : pares)
        ASSERT_EQ(Fixo4::DeDiferenca(a, b).Bruto(), Direto(static_cast<long double>(a) - static_cast<long double>(b)))
            << a << " - " << b;
}

// A conversão para double pela divisão direta, contra a da precisão estendida, e a volta.
// (Conferida para todo bruto até 2^31; aqui, os primeiros 2^22, a vizinhança do limite e ao acaso.)
TEST(Fixo4Arredondamento, ComoDoubleIgualAoValorEstendido)
{
    std::vector<std::int64_t> brutos;
    for (std::int64_t b = 0; b < (std::int64_t{1} << 22); ++b)
        brutos.push_back(b);
    for (std::int64_t d = -4096; d <= 4096; ++d)
        brutos.push_back(Fixo4::LimiteDoubleExato + d);
    std::mt19937_64 gerador(31);
    for (int i = 0; i < 2000000; ++i)
        brutos.push_back(static_cast<std::int64_t>(gerador() % (std::uint64_t{1} << 40)));
    brutos.push_back(std::numeric_limits<std::int64_t>::max());
    for (const std::int64_t b : brutos)
        for (const std::int64_t x : {b, -b}) {
            const Fixo4 f = Fixo4::DeBruto(x);
            ASSERT_EQ(f.ComoDouble(), static_cast<double>(f.Valor())) << x;
            if (std::abs(x) <= Fixo4::LimiteDoubleExato)
                ASSERT_EQ(Fixo4::DeDouble(f.ComoDouble()), f) << x;
        }
}

} // namespace
