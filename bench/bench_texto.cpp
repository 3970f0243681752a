// Texto dos números: a conversão atual (expansão decimal inteira) contra a anterior
// (snprintf de "%.17Le"), um milhão de valores por rodada, nos três formatos.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/core/texto_antigo.h"
#include "core/texto.h"

namespace {

// Compares the number-to-text functions with their earlier versions over one shared list of
// values. The list is built on first use and kept for the rest of the process, so each pair of
// benchmarks converts exactly the same numbers. Rodar fetches it before the timed loop and applies
// the conversion it was given to each value.
constexpr std::size_t kValores = 1000000;

// Valores como os das tabelas e dos resultados: coordenadas UTM, discrepâncias e
// estatísticas pequenas, calculados em precisão estendida.
const std::vector<long double>& Valores()
{
    static const std::vector<long double> v = [] {
        std::mt19937_64 g(2024);
        std::uniform_real_distribution<double> coordenada(300000.0, 8000000.0);
        std::normal_distribution<double> residuo(0.0, 2.5);
        std::vector<long double> r(kValores);
        // Even positions hold coordinates and odd ones small residuals with a standard deviation
        // of about 0.83 (2.5 / 3). The long double factor and divisor fill the bits beyond double
        // precision where the type is wider; plain double values would leave them zero.
        for (std::size_t i = 0; i < kValores; ++i)
            r[i] = i % 2 == 0 ? coordenada(g) * 1.0000001L : residuo(g) / 3.0L;
        return r;
    }();
    return v;
}

template <typename F>
void Rodar(benchmark::State& estado, F converter)
{
    const std::vector<long double>& v = Valores();
    for (auto _ : estado) {
        qsizetype total = 0;
        // Adding up the lengths uses each result, so the compiler cannot drop the conversions.
        for (const long double x : v)
            total += converter(x).size();
        benchmark::DoNotOptimize(total);
    }
    // Items are single conversions, one million per iteration, so the reported rate is numbers per
    // second.
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * v.size()));
}

void BM_TextoGeral(benchmark::State& e)
{
    Rodar(e, [](long double x) { return TextoGeral(x); });
}
void BM_TextoGeralAntigo(benchmark::State& e)
{
    Rodar(e, [](long double x) { return antigo::TextoGeral(x); });
}
void BM_TextoGeralDouble(benchmark::State& e)
{
    Rodar(e, [](long double x) { return TextoGeral(static_cast<double>(x)); });
}
void BM_TextoGeralDoubleAntigo(benchmark::State& e)
{
    // The inner cast rounds to double first, so the old function gets the same value as the new
    // one; without it, it would also have to write the extra bits.
    Rodar(e, [](long double x) { return antigo::TextoGeral(static_cast<long double>(static_cast<double>(x))); });
}
void BM_TextoFixo3(benchmark::State& e)
{
    Rodar(e, [](long double x) { return TextoFixo3(x); });
}
void BM_TextoFixo3Antigo(benchmark::State& e)
{
    Rodar(e, [](long double x) { return antigo::TextoFixo3(x); });
}
void BM_TextoGeralFixo4(benchmark::State& e)
{
    // The conversion to Fixo4 is timed here and in the old version alike, so it does not favour
    // either.
    Rodar(e, [](long double x) { return TextoGeral(Fixo4::De(x)); });
}
void BM_TextoGeralFixo4Antigo(benchmark::State& e)
{
    Rodar(e, [](long double x) { return antigo::TextoGeral(Fixo4::De(x)); });
}

BENCHMARK(BM_TextoGeral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoGeralAntigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoGeralDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoGeralDoubleAntigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoFixo3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoFixo3Antigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoGeralFixo4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoGeralFixo4Antigo)->Unit(benchmark::kMillisecond);

} // namespace
