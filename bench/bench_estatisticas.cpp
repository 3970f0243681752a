// Desempenho do toolkit estatístico: vizinho mais próximo pela árvore k-d (10 000 e 1 000 000
// pontos) contra a regra direta n² (10 000), e as estatísticas descritivas de 1 000 000 valores.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/stats/apoio_estatisticas.h"
#include "stats/estatisticas.h"
#include "stats/vizinho.h"

namespace {

// Times the nearest-neighbour test in two ways and the descriptive statistics on normal values.
// Both neighbour benchmarks draw their points before the timed loop from one fixed seed, so at 10
// 000 points the k-d tree and the direct rule work on identical input. The tree path is a single
// call, while the direct path first computes the distances and then derives the result from them,
// both inside the loop.
std::vector<PontoVizinho> PontosAleatorios(std::size_t n)
{
    std::mt19937_64 g(12345);
    // Coordenadas UTM numa área de 10 km × 10 km.
    std::uniform_int_distribution<std::int64_t> e(5000000000LL, 5000000000LL + 100000000LL);
    // The raw integers carry four decimals: 70000000000 stands for 7 000 000.0000 m and the span
    // of 100000000 for 10 000 m.
    std::uniform_int_distribution<std::int64_t> nn(70000000000LL, 70000000000LL + 100000000LL);
    std::vector<PontoVizinho> p(n);
    for (PontoVizinho& x : p)
        x = {Fixo4::DeBruto(e(g)), Fixo4::DeBruto(nn(g))};
    return p;
}

void BM_VizinhoArvore(benchmark::State& estado)
{
    const std::vector<PontoVizinho> p = PontosAleatorios(static_cast<std::size_t>(estado.range(0)));
    for (auto _ : estado) {
        // The 1e8 passed here equals 10 000 m × 10 000 m, the square the points are drawn from;
        // change both together.
        ResultadoVizinho r = TesteVizinhoMaisProximo(p, Fixo4::De(1e8L));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_VizinhoArvore)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VizinhoDireto(benchmark::State& estado)
{
    const std::vector<PontoVizinho> p = PontosAleatorios(static_cast<std::size_t>(estado.range(0)));
    for (auto _ : estado) {
        std::vector<DistanciasVizinhos> d = VizinhosDiretos(p);
        ResultadoVizinho r = ResultadoVizinhoDeDistancias(d, Fixo4::De(1e8L));
        benchmark::DoNotOptimize(r);
    }
}
// One pass is enough for the n² rule: 10 000 points already mean about 100 million ordered pairs.
BENCHMARK(BM_VizinhoDireto)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CalcularEstatisticas(benchmark::State& estado)
{
    std::mt19937_64 g(99);
    std::normal_distribution<double> d(0.0, 2.0);
    std::vector<Fixo4> v(static_cast<std::size_t>(estado.range(0)));
    for (Fixo4& x : v)
        x = Fixo4::De(d(g));
    // The second argument selects only the precision of the moments, 0 for Dupla and 1 for Fixa4;
    // the values are the same in both runs.
    const PrecisaoMomentos p = estado.range(1) == 0 ? PrecisaoMomentos::Dupla : PrecisaoMomentos::Fixa4;
    for (auto _ : estado) {
        EstatisticasDiscrepancias e = CalcularEstatisticas(v, RmsPopulacional, p);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_CalcularEstatisticas)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

} // namespace
