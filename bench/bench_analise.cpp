// Execução planimétrica do Decreto sobre 10 000 pontos com Jarque-Bera: da tabela aberta
// aos resultados (discrepâncias gravadas, estatísticas, outliers, testes, vizinho mais próximo).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "analysis/decreto_planimetria.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/projeto.h"
#include "data/instalacao.h"
#include "stats/r_executor.h"

#include <QProcess>

namespace {

class SemR : public ExecutorR {
public:
    ExecucaoR Executar(const QString&) override { return {}; }
};

void PreencherPontos(Tabela& t, int n)
{
    t.Open();
    Tabela::Lote lote(t);
    for (int i = 0; i < n; ++i) {
        // Pontos espalhados numa malha com um pouco de ruído determinístico.
        const double ec = 300000.0 + 37.0 * (i % 100) + 0.7 * std::sin(i * 0.37);
        const double nc = 7400000.0 + 41.0 * (i / 100) + 0.9 * std::cos(i * 0.11);
        t.Append();
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("P%1").arg(i, 5, 10, QChar('0')));
        t.SetFloat(QStringLiteral("E_Campo"), ec);
        t.SetFloat(QStringLiteral("N_Campo"), nc);
        t.SetFloat(QStringLiteral("E_Imagem"), ec + 0.8 * std::sin(i * 1.3));
        t.SetFloat(QStringLiteral("N_Imagem"), nc + 0.6 * std::cos(i * 0.7));
        if (i % 97 == 0)
            t.SetBoolean(QStringLiteral("Exclusão"), true);
        t.Post();
    }
}

void BM_DecretoPlanimetria10000(benchmark::State& estado)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/proj/");
    CriarProjetoVazio(pasta);
    Tabela t(EsquemaDados());
    t.SetDatabaseName(pasta);
    PreencherPontos(t, static_cast<int>(estado.range(0)));
    TOpcoes o;
    o.TesteNormalidade = 1;
    const EntradaDecretoPlanimetria e{QStringLiteral("25000"), QStringLiteral("150"), 0};
    SemR r;
    for (auto _ : estado) {
        TResultadoDecretoPlanimetria res;
        const Desfecho d = ExecutarDecretoPlanimetria(t, e, o, res, {}, r);
        if (!d.Concluida())
            estado.SkipWithError(d.recusa->mensagem.toStdString().c_str());
        benchmark::DoNotOptimize(res.VizinhoR);
    }
    t.Close();
}

// Com o Shapiro-Wilk pelo R de verdade (o R testa até 5000 valores): o tempo a mais sobre a
// execução com Jarque-Bera deve ser o do próprio R (compare com BM_RPuroTresListas).
void BM_DecretoPlanimetriaShapiro(benchmark::State& estado)
{
    QTemporaryDir dir;
    qputenv("TARVIK_HOME", (dir.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
    PrepararInstalacao();
    const QString pasta = dir.path() + QStringLiteral("/proj/");
    CriarProjetoVazio(pasta);
    Tabela t(EsquemaDados());
    t.SetDatabaseName(pasta);
    PreencherPontos(t, static_cast<int>(estado.range(0)));
    TOpcoes o;
    o.TesteNormalidade = static_cast<int>(estado.range(1));
    const EntradaDecretoPlanimetria e{QStringLiteral("25000"), QStringLiteral("150"), 0};
    ExecutorRProcesso r;
    for (auto _ : estado) {
        TResultadoDecretoPlanimetria res;
        const Desfecho d = ExecutarDecretoPlanimetria(t, e, o, res, {}, r);
        if (!d.Concluida())
            estado.SkipWithError(d.recusa->mensagem.toStdString().c_str());
        benchmark::DoNotOptimize(res.ShapiroP_2D);
    }
    t.Close();
}

// O R sozinho: partida e três testes de 5000 valores, como a troca faz.
void BM_RPuroTresListas(benchmark::State& estado)
{
    for (auto _ : estado) {
        QProcess p;
        p.start(QStringLiteral("Rscript"), {QStringLiteral("--vanilla"), QStringLiteral("-e"),
                                            QStringLiteral("for (i in 1:3) print(shapiro.test(rnorm(5000)))")});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            estado.SkipWithError("Rscript falhou");
            break;
        }
        benchmark::DoNotOptimize(p.readAll());
    }
}

} // namespace

BENCHMARK(BM_DecretoPlanimetria10000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecretoPlanimetriaShapiro)->Args({5000, 1})->Args({5000, 2})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RPuroTresListas)->Unit(benchmark::kMillisecond)->Iterations(5);
