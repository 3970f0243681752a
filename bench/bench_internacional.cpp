// Padrões internacionais sobre 700 000 pontos: o cálculo (estatísticas, percentis por seleção,
// classes) e, à parte, a tela inteira com a grade dos pontos. Meta: o cálculo abaixo de 1 s.
#include <benchmark/benchmark.h>
#include <cmath>

#include "analysis/internacional.h"

namespace {

// Times the calculation of the international standards over synthetic points, first alone and then
// together with the screen built from its result. Both benchmarks prepare points and entry values
// before the loop from the same formulas, so the difference between their times is roughly the
// cost of TelaInternacional.
QVector<PontoInternacional> Pontos(int n)
{
    QVector<PontoInternacional> v(n);
    for (int i = 0; i < n; ++i) {
        PontoInternacional& p = v[i];
        p.id = QStringLiteral("P%1").arg(i);
        p.dx = 0.05L * std::sin(i * 1.3);
        p.dy = 0.04L * std::cos(i * 0.7);
        // The constant shifts the vertical errors off zero: they run from -0.07 to 0.09 instead of
        // being symmetric.
        p.dz = 0.08L * std::sin(i * 0.11) + 0.01L;
        // The two flags are independent: point 679 (7 × 97) is vegetated and also left out of the
        // horizontal set.
        p.vegetado = i % 7 == 0;
        p.horizontal = i % 97 != 0;
    }
    return v;
}

EntradaInternacional Entrada()
{
    EntradaInternacional e;
    e.classeHcm = 5.0L;
    e.classeVcm = 10.0L;
    e.rmseApoioHcm = 1.0L;
    e.rmseApoioVcm = 1.0L;
    e.escala = 2000.0L;
    e.equidistancia = 1.0L;
    return e;
}

void Calculo(benchmark::State& s)
{
    const QVector<PontoInternacional> v = Pontos(static_cast<int>(s.range(0)));
    const EntradaInternacional e = Entrada();
    for (auto _ : s) {
        ResultadoInternacional r = CalcularInternacional(v, e);
        benchmark::DoNotOptimize(r.rmse3D);
    }
}
BENCHMARK(Calculo)->Arg(700000)->Unit(benchmark::kMillisecond);

void CalculoETela(benchmark::State& s)
{
    const QVector<PontoInternacional> v = Pontos(static_cast<int>(s.range(0)));
    const EntradaInternacional e = Entrada();
    for (auto _ : s) {
        const Tela t = TelaInternacional(CalcularInternacional(v, e));
        benchmark::DoNotOptimize(t.grades.size());
    }
}
BENCHMARK(CalculoETela)->Arg(700000)->Unit(benchmark::kMillisecond);

} // namespace
