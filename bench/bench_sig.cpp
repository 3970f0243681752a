// Importação de 700 000 pontos de um GeoPackage até o disco (meta: menos de 5 s), pela camada
// com os seis campos e por duas camadas pareadas por distância.
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "sig/importacao_sig.h"

namespace {
// Builds a GeoPackage with two layers of the same points and times reading it and writing the
// points to a table on disk. The data is prepared once, when Dados is first called, which both
// benchmarks do while filling their parameters and so outside the timed loop. Importar then
// empties the shared table before each iteration, with the clock paused, and checks the number of
// points written. One benchmark takes both coordinate sets from a single layer; the other pairs
// two layers by distance.
constexpr int kPontos = 700000;

struct Ambiente {
    QTemporaryDir dir;
    QString gpkg;

    Ambiente()
    {
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        // CSV escrito aqui e convertido pelo ogr2ogr (uma transação por camada).
        const QString csvTeste = dir.filePath(QStringLiteral("teste.csv"));
        const QString csvRef = dir.filePath(QStringLiteral("referencia.csv"));
        QFile t(csvTeste), r(csvRef);
        t.open(QIODevice::WriteOnly);
        r.open(QIODevice::WriteOnly);
        t.write("ponto,descricao,x,y,z,xr,yr,zr\n");
        r.write("ponto,x,y,z\n");
        // The fixed seed gives the same points on each run, so timings can be compared.
        QRandomGenerator g(42);
        for (int i = 0; i < kPontos; ++i) {
            // Uma grade de 10 m com ruído: o vizinho de referência está a menos de 0,5 m.
            const double e = 300000 + (i % 1000) * 10.0 + g.bounded(1.0);
            // Columns come from i % 1000 and rows from i / 1000: point 1234 lies at 302340 east
            // and 7400010 north, plus less than 1 m of noise on each axis.
            const double n = 7400000 + (i / 1000) * 10.0 + g.bounded(1.0);
            const double h = 700 + g.bounded(300.0);
            const QByteArray id = "P" + QByteArray::number(i);
            // The reference is shifted by 0.31 and -0.27, about 0.41 m in plan.
            const QByteArray xr = QByteArray::number(e + 0.31, 'f', 4), yr = QByteArray::number(n - 0.27, 'f', 4),
                             zr = QByteArray::number(h + 0.05, 'f', 3);
            t.write(id + ",Ponto de controle," + QByteArray::number(e, 'f', 4) + ',' + QByteArray::number(n, 'f', 4) +
                    ',' + QByteArray::number(h, 'f', 3) + ',' + xr + ',' + yr + ',' + zr + '\n');
            r.write(id + ',' + xr + ',' + yr + ',' + zr + '\n');
        }
        // Both files must be closed here so that buffered lines are on disk before ogr2ogr reads
        // them.
        t.close();
        r.close();
        gpkg = dir.filePath(QStringLiteral("pontos.gpkg"));
        Converter(csvTeste, QStringLiteral("teste"), false);
        Converter(csvRef, QStringLiteral("referencia"), true);
    }
    void Converter(const QString& csv, const QString& camada, bool acrescentar)
    {
        // The options turn x, y and z into the point geometry, and the CSV driver also keeps them
        // as attributes by default, which the six-field import names. Type detection makes them
        // numbers instead of text. The -a_srs option assigns the metric UTM system without moving
        // the points.
        QStringList a = {QStringLiteral("-f"),     QStringLiteral("GPKG"),
                         QStringLiteral("-nln"),   camada,
                         QStringLiteral("-a_srs"), QStringLiteral("EPSG:31983"),
                         QStringLiteral("-oo"),    QStringLiteral("X_POSSIBLE_NAMES=x"),
                         QStringLiteral("-oo"),    QStringLiteral("Y_POSSIBLE_NAMES=y"),
                         QStringLiteral("-oo"),    QStringLiteral("Z_POSSIBLE_NAMES=z"),
                         QStringLiteral("-oo"),    QStringLiteral("AUTODETECT_TYPE=YES"),
                         QStringLiteral("-gt"),    QStringLiteral("100000")};
        // The first call creates the GeoPackage; the second must open it for update to add its
        // layer beside the existing one.
        if (acrescentar)
            a << QStringLiteral("-update");
        a << gpkg << csv;
        QProcess p;
        p.start(QStringLiteral("ogr2ogr"), a);
        // The limit is ten minutes in milliseconds, since Qt's default wait of 30 seconds could
        // end before 700 000 rows are converted.
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            std::fprintf(stderr, "ogr2ogr falhou: %s\n", p.readAllStandardError().constData());
    }
};

Ambiente& Dados()
{
    static Ambiente a;
    return a;
}

void Importar(benchmark::State& estado, const sig::ParametrosImportacaoSig& p)
{
    Ambiente& a = Dados();
    Tabela t(EsquemaDados());
    t.SetDatabaseName(a.dir.path() + QLatin1Char('/'));
    for (auto _ : estado) {
        // A tabela começa vazia em cada volta (apagar os pontos da volta anterior não conta).
        estado.PauseTiming();
        // Clearing needs the table open, but it is closed again before the import receives it.
        t.Open();
        t.ApagarTodos();
        t.Close();
        estado.ResumeTiming();
        const auto pr = sig::PrepararImportacaoSig(p, {});
        const int n = sig::GravarImportacaoSig(t, pr, sig::ModoGravacao::Recusar, a.dir.path());
        // A count other than 700 000 marks the run as failed, so a partial import is not reported
        // as a fast one.
        if (n != kPontos)
            estado.SkipWithError("número de pontos errado");
    }
    estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * kPontos);
}

void BM_ImportarGeoPackageSeisCampos(benchmark::State& estado)
{
    sig::ParametrosImportacaoSig p;
    p.teste = {Dados().gpkg, QStringLiteral("teste"), QStringLiteral("ponto"), {}};
    p.descricao = QStringLiteral("descricao");
    // Test and reference coordinates come from the same record, so no second layer or pairing is
    // set.
    p.campos = sig::CamposCoordenadas{QStringLiteral("x"),  QStringLiteral("y"),  QStringLiteral("z"),
                                      QStringLiteral("xr"), QStringLiteral("yr"), QStringLiteral("zr")};
    Importar(estado, p);
}

void BM_ImportarGeoPackagePorDistancia(benchmark::State& estado)
{
    sig::ParametrosImportacaoSig p;
    p.teste = {Dados().gpkg, QStringLiteral("teste"), QStringLiteral("ponto"), {}};
    p.referencia = sig::OrigemCamada{Dados().gpkg, QStringLiteral("referencia"), QStringLiteral("ponto"), {}};
    p.pareamento = sig::Pareamento::Distancia;
    // Grid neighbours are at least 9 m apart along one axis even with the noise, so within 2 m a
    // point finds only its own reference, about 0.41 m away.
    p.distanciaMaxima = 2;
    Importar(estado, p);
}
} // namespace

BENCHMARK(BM_ImportarGeoPackageSeisCampos)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportarGeoPackagePorDistancia)->Unit(benchmark::kMillisecond)->Iterations(2);
