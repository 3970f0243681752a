// Importação de 100 000 linhas de coordenadas até o disco e a exportação de volta.
// Metas: importar em menos de 1 s, exportar em menos de 0,5 s.
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <benchmark/benchmark.h>

#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "exchange/exportacao.h"
#include "exchange/importacao.h"

namespace {
// Times the import of a delimited text file into a table on disk, and the export back to text. One
// set of generated lines is written twice, in order and shuffled, so the two import benchmarks
// differ only in line order. The table, the input files and the exported file share one temporary
// directory, created on first use. Since the benchmarks also share the table, each one empties it
// before filling it.
constexpr int kLinhas = 100000;

struct Ambiente {
    QTemporaryDir dir;
    QString ordenado;
    QString embaralhado;

    Ambiente()
    {
        // The table has to exist on disk before Esvaziar can open it.
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        QRandomGenerator g(42);
        QVector<QByteArray> linhas;
        linhas.reserve(kLinhas);
        for (int i = 0; i < kLinhas; ++i) {
            const double e = 500000 + g.bounded(100000.0);
            const double n = 7400000 + g.bounded(100000.0);
            const double h = 700 + g.bounded(300.0);
            linhas.append(QStringLiteral("P%1;Ponto de controle %1;%2;%3;%4;%5;%6;%7\r\n")
                              .arg(i, 6, 10, QLatin1Char('0'))
                              .arg(e, 0, 'f', 4)
                              .arg(n, 0, 'f', 4)
                              .arg(h, 0, 'f', 3)
                              .arg(e + 0.31, 0, 'f', 4)
                              .arg(n - 0.27, 0, 'f', 4)
                              .arg(h + 0.05, 0, 'f', 3)
                              .toLatin1());
        }
        ordenado = Gravar(QStringLiteral("ordenado.txt"), linhas);
        // The shuffle works in place, so the ordered file must be written first. The fixed seed
        // repeats the same order on each run with the same library.
        std::shuffle(linhas.begin(), linhas.end(), std::mt19937(7));
        embaralhado = Gravar(QStringLiteral("embaralhado.txt"), linhas);
    }
    QString Gravar(const QString& nome, const QVector<QByteArray>& linhas)
    {
        const QString c = dir.filePath(nome);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        for (const QByteArray& l : linhas)
            f.write(l);
        // f is closed when it goes out of scope here, which flushes the lines before an import
        // reads the path.
        return c;
    }
    // Leaves the table closed, the state in which the importer and the exporter receive it.
    void Esvaziar(Tabela& t)
    {
        t.Open();
        t.ApagarTodos();
        t.Close();
    }
};

Ambiente& Amb()
{
    static Ambiente a;
    return a;
}

void Importar(benchmark::State& state, bool embaralhado)
{
    Ambiente& a = Amb();
    Tabela t(EsquemaDados());
    t.SetDatabaseName(a.dir.path() + QLatin1Char('/'));
    for (auto _ : state) {
        state.PauseTiming();
        a.Esvaziar(t);
        state.ResumeTiming();
        const troca::Resultado r = troca::ImportarArquivo(t, embaralhado ? a.embaralhado : a.ordenado,
                                                          {troca::TipoArquivo::Coordenadas, 0, 0});
        // A run that finishes with another number of lines also counts as an error. It then has no
        // refusal, so the text comes from r.mensagem.
        if (!r.Concluida() || r.contador != kLinhas)
            state.SkipWithError((r.recusa ? r.recusa->mensagem : r.mensagem).toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_ImportarCoordenadas(benchmark::State& state) { Importar(state, false); }
void BM_ImportarCoordenadasForaDeOrdem(benchmark::State& state) { Importar(state, true); }

void BM_ExportarCoordenadas(benchmark::State& state)
{
    Ambiente& a = Amb();
    Tabela t(EsquemaDados());
    t.SetDatabaseName(a.dir.path() + QLatin1Char('/'));
    a.Esvaziar(t);
    // The export loads its own data, outside the timed loop, so it does not depend on which
    // benchmarks ran before it.
    troca::ImportarArquivo(t, a.ordenado, {troca::TipoArquivo::Coordenadas, 0, 0});
    const QString saida = a.dir.filePath(QStringLiteral("saida.txt"));
    // Columns 0 to 7 match the eight columns of the generated input.
    const troca::ParametrosExportacao p{troca::TipoArquivo::Coordenadas, 0, {0, 1, 2, 3, 4, 5, 6, 7}};
    for (auto _ : state) {
        const troca::Resultado r = troca::Exportar(t, saida, p);
        if (!r.Concluida() || r.contador != kLinhas)
            state.SkipWithError((r.recusa ? r.recusa->mensagem : r.mensagem).toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}
} // namespace

BENCHMARK(BM_ImportarCoordenadas)->Unit(benchmark::kMillisecond)->Iterations(3);
// Only one iteration is run, so this time is a single sample and not an average of three like the
// others.
BENCHMARK(BM_ImportarCoordenadasForaDeOrdem)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportarCoordenadas)->Unit(benchmark::kMillisecond)->Iterations(3);
