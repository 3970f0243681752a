// Custo da troca com o R (script, lançador, transcrição) sobre 1 000 valores, comparado com
// a partida nua do R fazendo o mesmo teste: a diferença é o que o programa acrescenta.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "stats/r_shapiro.h"

namespace {

// Pasta de instalação temporária: o benchmark nunca toca na pasta pessoal.
void Preparar()
{
    static int argc = 1;
    static char nome[] = "bench_r";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir raiz;
    qputenv("TARVIK_HOME", (raiz.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
}

QVector<Fixo4> MilValores()
{
    // Quase normal e determinística: soma de senos com fases diferentes.
    QVector<Fixo4> v;
    for (int i = 0; i < 1000; ++i)
        v.append(Fixo4::De(0.3L * std::sin(1.7L * i) + 0.2L * std::sin(0.37L * i + 1) + 0.1L * std::cos(5.1L * i)));
    return v;
}

void BM_TrocaComR_1000(benchmark::State& estado)
{
    Preparar();
    const QVector<QVector<Fixo4>> listas{MilValores()};
    ExecutorRProcesso executor;
    for (auto _ : estado) {
        const ResultadoShapiro r = ShapiroWilkViaR(executor, BaseSwDlz, listas);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TrocaComR_1000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RscriptPuro_1000(benchmark::State& estado)
{
    Preparar();
    for (auto _ : estado) {
        QProcess p;
        p.start(QStringLiteral("Rscript"), {QStringLiteral("-e"), QStringLiteral("shapiro.test(rnorm(1000))")});
        p.waitForFinished(-1);
        const QByteArray saida = p.readAll();
        if (p.exitCode() != 0 || !saida.contains("W = ")) {
            estado.SkipWithError("Rscript falhou");
            break;
        }
        benchmark::DoNotOptimize(saida);
    }
}
BENCHMARK(BM_RscriptPuro_1000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
