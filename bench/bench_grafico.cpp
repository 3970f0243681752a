// Gráfico das discrepâncias planimétricas com 100 000 pontos: montar (ordenar e reduzir por
// coluna), desenhar e gravar, em cada formato, e refazer a redução num redimensionamento.
// Meta: menos de 0,5 s do começo ao arquivo gravado.
#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "analysis/Udesenho_grafico.h"
#include "analysis/graficos.h"

namespace {

// Times the planimetric discrepancy chart from data in memory to a written file in four formats,
// and separately the redraw after a change of size. Both benchmarks read one shared data set,
// built on first use, and both ensure that an application object exists before anything is drawn.
// The file benchmark constructs a new chart on each pass, so that work counts in its time; the
// resize benchmark keeps one chart and asks for a new drawing.
constexpr int kPontos = 100000;

void GarantirAplicacao()
{
    static int argc = 1;
    static char nome[] = "bench_grafico";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // A local static is constructed when control first reaches it, so the platform chosen just
        // above is already in force.
        static QApplication app(argc, argv);
    }
}

const graficos::DadosGrafico& Dados()
{
    // Built once by the first caller, before its timed loop starts; later callers get the same
    // object by reference.
    static const graficos::DadosGrafico d = [] {
        QRandomGenerator g(5);
        graficos::DadosGrafico r;
        // The three series are E, N and their resultant, and position i in each belongs to label
        // i.
        r.valores.resize(3);
        for (int i = 0; i < kPontos; ++i) {
            // Both components lie in [-2, 2), so the resultant reaches at most about 2.83: only
            // points near the corners pass the 2.8 tolerance, while many pass 1.7.
            const double e = g.generateDouble() * 4 - 2, n = g.generateDouble() * 4 - 2;
            r.rotulos << QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
            r.valores[0] << e;
            r.valores[1] << n;
            r.valores[2] << std::hypot(e, n);
        }
        r.tolerancias = {{QStringLiteral("PEC Classe A (2,8 m)"), 2.8, graficos::paleta::Preto, false},
                         {QStringLiteral("EP Classe A (1,7 m)"), 1.7, graficos::paleta::CinzaEscuro, true}};
        return r;
    }();
    return d;
}

void BM_GraficoCemMil(benchmark::State& st, const char* extensao)
{
    GarantirAplicacao();
    const graficos::DadosGrafico& dados = Dados();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("grafico") + QLatin1String(extensao));
    for (auto _ : st) {
        graficos::GraficoDiscrepancias g(graficos::Definicao(graficos::TipoGrafico::Planimetrico), dados);
        graficos::GravarGraficoBarras(&g, QSize(1000, 600), caminho);
        benchmark::DoNotOptimize(g.PontosDesenhados());
    }
}
// The second argument becomes the suffix of the benchmark's name and the third is the extension
// passed to the function.
BENCHMARK_CAPTURE(BM_GraficoCemMil, png, ".png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraficoCemMil, jpg, ".jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraficoCemMil, svg, ".svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraficoCemMil, pdf, ".pdf")->Unit(benchmark::kMillisecond);

// O que a janela faz a cada redimensionamento: a nova disposição refaz a redução e desenha.
void BM_RedimensionarCemMil(benchmark::State& st)
{
    GarantirAplicacao();
    graficos::GraficoDiscrepancias g(graficos::Definicao(graficos::TipoGrafico::Planimetrico), Dados());
    int largura = 800;
    for (auto _ : st) {
        // The width alternates, starting with 1200, so no two consecutive passes ask for the same
        // size and a layout left from the previous pass never fits.
        largura = largura == 800 ? 1200 : 800;
        const QImage img = graficos::DesenharGrafico(&g, QSize(largura, 600));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_RedimensionarCemMil)->Unit(benchmark::kMillisecond);

} // namespace
