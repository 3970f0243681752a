// Exportação para SIG de pontos de checagem num GeoPackage, com e sem a camada dos resíduos.
// Meta: 700 000 pontos em menos de 5 s. Até 100 000 a camada leva índice espacial.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/metadados_projeto.h"
#include "data/projeto.h"
#include "sig/exportacao_sig.h"

namespace {

// Fills a new project with generated check points and times their export to a GeoPackage. The
// points lie on a grid 1000 columns wide with sine and cosine noise, so each run sees the same
// data. Exportar creates the project, fills the table and sets the parameters before the timed
// loop, which repeats only the export to the same path. The batch object lasts for the whole
// filling function and is gone before the first export.
void PreencherPontos(Tabela& t, int n)
{
    t.Open();
    Tabela::Lote lote(t);
    for (int i = 0; i < n; ++i) {
        const double ec = 300000.0 + 11.0 * (i % 1000) + 0.7 * std::sin(i * 0.37);
        const double nc = 7400000.0 + 13.0 * (i / 1000) + 0.9 * std::cos(i * 0.11);
        // The residuals are added to the field coordinates and also stored as they are, so image
        // minus field matches Residuo_E and Residuo_N. Their length cannot exceed 1, from
        // hypot(0.8, 0.6).
        const double de = 0.8 * std::sin(i * 1.3);
        const double dn = 0.6 * std::cos(i * 0.7);
        t.Append();
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("P%1").arg(i, 7, 10, QChar('0')));
        t.SetString(QStringLiteral("Descrição"), QStringLiteral("Ponto de controle %1").arg(i));
        t.SetFloat(QStringLiteral("E_Campo"), ec);
        t.SetFloat(QStringLiteral("N_Campo"), nc);
        t.SetFloat(QStringLiteral("H_Campo"), 700.0 + (i % 300));
        t.SetFloat(QStringLiteral("E_Imagem"), ec + de);
        t.SetFloat(QStringLiteral("N_Imagem"), nc + dn);
        t.SetFloat(QStringLiteral("H_Imagem"), 700.5 + (i % 300));
        t.SetFloat(QStringLiteral("Residuo_E"), de);
        t.SetFloat(QStringLiteral("Residuo_N"), dn);
        t.SetFloat(QStringLiteral("Residuo_Abs"), std::hypot(de, dn));
        t.SetFloat(QStringLiteral("Azimute"), 45.0);
        t.SetBoolean(QStringLiteral("Exclusão"), i % 97 == 0);
        // The two flags are independent and coincide at point 0 and then every 8633 points (97 ×
        // 89).
        t.SetBoolean(QStringLiteral("Grosseiro"), i % 89 == 0);
        t.Post();
    }
}

void Exportar(benchmark::State& estado, bool residuos)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/proj/");
    // The project must exist before PreencherPontos opens the table in its folder.
    CriarProjetoVazio(pasta);
    Tabela t(EsquemaDados());
    t.SetDatabaseName(pasta);
    PreencherPontos(t, static_cast<int>(estado.range(0))); // fica aberta: mede só a exportação
    MetadadosProjeto m;
    m.epsg = 31983;
    const QString arquivo = dir.filePath(QStringLiteral("pontos.gpkg"));
    sig::ParametrosExportacaoSig p;
    p.arquivo = arquivo;
    // With residuals, both paths are the same, so the two layers go into one GeoPackage.
    p.arquivoResiduos = residuos ? arquivo : QString();
    p.classe = QStringLiteral("Classe A");
    for (auto _ : estado) {
        const sig::ResumoExportacaoSig r = sig::ExportarSig(t, m, p);
        benchmark::DoNotOptimize(r.pontos);
    }
    t.Close();
}

void BM_ExportarSigGpkg(benchmark::State& estado) { Exportar(estado, false); }
void BM_ExportarSigGpkgComResiduos(benchmark::State& estado) { Exportar(estado, true); }

} // namespace

// The two sizes fall on either side of the limit for the spatial index, so their times per point
// are not directly comparable.
BENCHMARK(BM_ExportarSigGpkg)->Arg(100000)->Arg(700000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportarSigGpkgComResiduos)->Arg(700000)->Unit(benchmark::kMillisecond)->Iterations(2);
