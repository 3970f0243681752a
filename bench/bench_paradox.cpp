// Abrir e gravar uma tabela de 10 000 pontos: a meta é ficar abaixo de 50 ms cada,
// com a gravação completa (arquivos temporários, fsync e rename).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "data/ArmazemParadox.h"
#include "data/Tabela.h"

namespace {

// Times reading a whole table, writing a whole table and posting one edit through an open table,
// on 10 000 generated records in a temporary folder. The records follow the schema, each field
// getting a value that suits its type. The read and edit benchmarks write the table before timing
// starts because they need it on disk; the edit benchmark also opens it only once, leaving move,
// edit, set and post in the loop.
QVector<Registro> Pontos(int n)
{
    const Esquema& e = EsquemaDados();
    QVector<Registro> regs;
    regs.reserve(n);
    for (int i = 0; i < n; ++i) {
        Registro r;
        for (int j = 0; j < e.campos.size(); ++j) {
            const DefinicaoCampo& d = e.campos[j];
            // Field 0 gets a unique, zero-padded value, P000000 to P009999, so text order and
            // numeric order agree.
            if (j == 0)
                r.valores.append(QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
            else if (d.tipo == TipoCampo::Texto)
                r.valores.append(QStringLiteral("Marco São João %1").arg(i).left(d.tamanho));
            else if (d.tipo == TipoCampo::Numero)
                r.valores.append(7400000.0 + i * 0.25 + j);
            else
                r.valores.append((i + j) % 2 == 0);
        }
        regs.append(r);
    }
    return regs;
}

void BM_AbrirTabela10000(benchmark::State& estado)
{
    QTemporaryDir dir;
    ArmazemParadox::Gravar(dir.path(), EsquemaDados(), Pontos(10000));
    for (auto _ : estado) {
        QVector<Registro> regs = ArmazemParadox::Ler(dir.path(), EsquemaDados());
        benchmark::DoNotOptimize(regs.data());
        // A short or failed read would look like a fast one, so the size is checked on each pass.
        if (regs.size() != 10000)
            estado.SkipWithError("tabela lida com outro tamanho");
    }
}
BENCHMARK(BM_AbrirTabela10000)->Unit(benchmark::kMillisecond);

void BM_GravarTabela10000(benchmark::State& estado)
{
    QTemporaryDir dir;
    const QVector<Registro> regs = Pontos(10000);
    for (auto _ : estado)
        ArmazemParadox::Gravar(dir.path(), EsquemaDados(), regs);
}
BENCHMARK(BM_GravarTabela10000)->Unit(benchmark::kMillisecond);

// Uma edição gravada pela tabela (como a grade faz a cada linha): inclui a trava do projeto.
void BM_EditarPelaTabela10000(benchmark::State& estado)
{
    QTemporaryDir dir;
    ArmazemParadox::Gravar(dir.path(), EsquemaDados(), Pontos(10000));
    Tabela t(EsquemaDados());
    // The table gets its folder with a trailing slash, unlike the ArmazemParadox calls, which take
    // the bare path.
    t.SetDatabaseName(dir.path() + QLatin1Char('/'));
    t.Open();
    double x = 0;
    for (auto _ : estado) {
        t.MoverPara(5000);
        t.Edit();
        // The value grows by one on each pass, so every Post has a real change to store.
        t.SetFloat(QStringLiteral("E_Imagem"), x += 1);
        t.Post();
    }
    t.Close();
}
BENCHMARK(BM_EditarPelaTabela10000)->Unit(benchmark::kMillisecond);

} // namespace
