// Figuras dos pontos de checagem com 100 000 pontos: montar a figura, juntar as marcas por pixel,
// desenhar e gravar o arquivo. Meta: menos de 0,5 s por figura.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

#include "analysis/Udesenho_figura.h"
#include "analysis/figuras.h"

namespace {

using namespace figuras;

// O desenho de texto precisa da aplicação de janelas (sem tela).
void GarantirAplicacao()
{
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char nome[] = "bench_figuras";
    static char* argv[] = {nome, nullptr};
    // Each figure benchmark calls this function, but a process may hold only one application
    // object, so later calls find the instance and do nothing.
    if (!QCoreApplication::instance()) {
        // Qt reads the platform when the application is constructed, so the variable must be set
        // before that. A value already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

DadosFigura Pontos(int n)
{
    // The fixed seed gives every benchmark the same points, so times differ by figure type and
    // format and not by data.
    std::mt19937 gerador(7);
    std::normal_distribution<double> normal(0, 1);
    std::uniform_real_distribution<double> uniforme(0, 20000);
    DadosFigura d;
    d.titulo = QStringLiteral("100 000 pontos");
    d.planimetrica = true;
    d.altimetrica = true;
    d.pontos.reserve(n);
    for (int i = 0; i < n; ++i) {
        PontoFigura p;
        p.chave = QStringLiteral("P%1").arg(i);
        p.e = 300000 + uniforme(gerador);
        p.n = 7400000 + uniforme(gerador);
        p.de = 0.8 * normal(gerador);
        p.dn = 0.6 * normal(gerador);
        p.dz = 0.4 * normal(gerador);
        // The test for 97 comes first and wins when both divide i: 0 and 8633 (97 × 89) are
        // Excluido, not Outlier. With 100 000 points this gives 1031 excluded, 1112 outliers and
        // the rest normal.
        p.situacao = i % 97 == 0 ? Situacao::Excluido : i % 89 == 0 ? Situacao::Outlier : Situacao::Normal;
        p.situacaoZ = p.situacao;
        d.pontos << p;
    }
    d.circulos = {{QStringLiteral("PEC A"), 2.0, cores::Verde, false},
                  {QStringLiteral("EP A"), 1.2, cores::Verde, true}};
    d.limitesZ = {{QStringLiteral("PEA"), 1.0, cores::Vermelhao, false}};
    return d;
}

// Shared body of the figure benchmarks. The points are made once, outside the timing; each pass
// builds the figure again and writes it over the same file. The extension in the file name is the
// only hint of the format that GravarFigura receives.
void Figura100000(benchmark::State& estado, TipoFigura tipo, const char* extensao)
{
    GarantirAplicacao();
    const DadosFigura d = Pontos(static_cast<int>(estado.range(0)));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("figura.") + QLatin1String(extensao));
    for (auto _ : estado) {
        const Figura f = MontarFigura(tipo, d);
        GravarFigura(f, arquivo, QSize(1000, 600));
    }
}

// BENCHMARK registers a function that takes only the state, so these wrappers bind the figure type
// and the extension.
void BM_MapaPng(benchmark::State& e) { Figura100000(e, TipoFigura::Mapa, "png"); }
void BM_DispersaoPng(benchmark::State& e) { Figura100000(e, TipoFigura::Dispersao, "png"); }
void BM_HistogramaPng(benchmark::State& e) { Figura100000(e, TipoFigura::Histograma, "png"); }
void BM_QqPng(benchmark::State& e) { Figura100000(e, TipoFigura::QQ, "png"); }
void BM_MapaSvg(benchmark::State& e) { Figura100000(e, TipoFigura::Mapa, "svg"); }
void BM_DispersaoPdf(benchmark::State& e) { Figura100000(e, TipoFigura::Dispersao, "pdf"); }

BENCHMARK(BM_MapaPng)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispersaoPng)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistogramaPng)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QqPng)->Arg(100000)->Unit(benchmark::kMillisecond);
// The map is also timed as PNG, and the scatter plot below likewise, so each pair compares two
// formats on one figure.
BENCHMARK(BM_MapaSvg)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispersaoPdf)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
