// Shapiro-Wilk calculado pelo programa: o teste sozinho sobre 5000 valores e a altimetria do
// Decreto de 5000 pontos com ele, contra a mesma altimetria com o R (partida do R incluída).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "analysis/decreto_altimetria.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "stats/r_executor.h"
#include "stats/shapiro_wilk.h"

namespace {

// Pasta de instalação temporária: o benchmark nunca toca na pasta pessoal.
void Preparar()
{
    static int argc = 1;
    static char nome[] = "bench_shapiro";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir raiz;
    qputenv("TARVIK_HOME", (raiz.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
    PrepararInstalacao();
}

// Quase normal e determinística, com quatro decimais como as discrepâncias.
double Valor(int i)
{
    const double v = 0.3 * std::sin(1.7 * i) + 0.2 * std::sin(0.37 * i + 1) + 0.1 * std::cos(5.1 * i);
    return std::nearbyint(v * 10000.0) / 10000.0;
}

void BM_ShapiroWilkPrograma(benchmark::State& estado)
{
    QVector<double> x;
    for (int i = 0; i < estado.range(0); ++i)
        x.append(Valor(i));
    for (auto _ : estado) {
        const ResultadoSW r = ShapiroWilkPrograma(x);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ShapiroWilkPrograma)->Arg(5000)->Unit(benchmark::kMillisecond);

// Execução completa (discrepâncias gravadas, estatísticas, Shapiro-Wilk, outliers, testes).
// range(1): MotorShapiroWilk (1 = R, 2 = programa).
void BM_DecretoAltimetriaShapiro(benchmark::State& estado)
{
    Preparar();
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/proj/");
    CriarProjetoVazio(pasta);
    Tabela t(EsquemaDados());
    t.SetDatabaseName(pasta);
    t.Open();
    {
        Tabela::Lote lote(t);
        for (int i = 0; i < estado.range(0); ++i) {
            t.Append();
            t.SetString(QStringLiteral("Ponto"), QStringLiteral("H%1").arg(i, 5, 10, QChar('0')));
            t.SetFloat(QStringLiteral("E_Campo"), 300000.0 + 37.0 * (i % 100));
            t.SetFloat(QStringLiteral("N_Campo"), 7400000.0 + 41.0 * (i / 100));
            t.SetFloat(QStringLiteral("H_Campo"), 800.0 + 0.01 * i);
            t.SetFloat(QStringLiteral("H_Imagem"), 800.0 + 0.01 * i + Valor(i));
            t.Post();
        }
    }
    TOpcoes o;
    o.MotorShapiroWilk = static_cast<int>(estado.range(1));
    ExecutorRProcesso r;
    for (auto _ : estado) {
        TResultadoDecretoAltimetria res;
        const Desfecho d = ExecutarDecretoAltimetria(t, QStringLiteral("5"), o, res, {}, r);
        if (!d.Concluida()) {
            estado.SkipWithError(d.recusa->mensagem.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(res.ShapiroP_H);
    }
    t.Close();
}
BENCHMARK(BM_DecretoAltimetriaShapiro)
    ->Args({5000, MotorShapiroPrograma})
    ->Args({5000, MotorShapiroR})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
