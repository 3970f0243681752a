// Saída do tarvik-cli para 10 000, 100 000 e 700 000 registros: "listar --json" e os pontos de
// uma análise escritos em fluxo, contra a montagem antiga (um QJsonObject por registro e
// toJson) e contra "exportar" da mesma tabela. Cada caso abre a tabela do disco, como o CLI.
// Meta: "listar --json" em no máximo 1,3 × o tempo de "exportar".
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <benchmark/benchmark.h>

#include "analysis/descricao_analise.h"
#include "data/ArmazemParadox.h"
#include "data/listagem.h"
#include "../tests/data/valor_json.h"
#include "exchange/exportacao.h"

namespace {

// Times two ways of getting a table from disk into a JSON file, streaming the records or building
// a whole QJsonArray first, with a text listing and the export beside them. The generated tables
// live in one temporary directory, one folder per size, and each is built at the first request for
// its size, before the timed loop starts. The listing and analysis benchmarks pass a lambda to
// Rodar, which opens the table and the output file before calling it and closes both afterwards.
// The export benchmark runs its own loop, since Exportar takes a path instead of an open file.
struct Ambiente {
    QTemporaryDir dir;
    std::map<int, QString> pastas;

    // Projeto com 'n' pontos, já com as discrepâncias de uma análise gravadas.
    QString Pasta(int n)
    {
        auto it = pastas.find(n);
        if (it != pastas.end())
            return it->second;
        const QString p = dir.filePath(QString::number(n));
        QDir().mkpath(p);
        const Esquema& e = EsquemaDados();
        QVector<Registro> regs;
        regs.reserve(n);
        for (int i = 0; i < n; ++i) {
            // 99991 and 99989 have no common factor, so the pair (x, y) does not repeat within 700
            // 000 records, although x alone starts over at record 99991.
            const double x = 350000 + (i % 99991) * 0.731, y = 7450000 + (i % 99989) * 0.919, h = 700 + (i % 997) * 0.3;
            const double de = (i % 41) * 0.013 - 0.26, dn = (i % 37) * 0.017 - 0.3;
            // Fields 2 and 3 are fields 5 and 6 plus the discrepancy stored in 8 and 9, whose
            // length goes in 11: record 0 has de = -0.26, dn = -0.3 and a length of about 0.397.
            // Keep them consistent when changing the formulas. Indices 10 and 14 stay
            // default-constructed, and index 15 requires a schema of at least 16 fields.
            QVector<ValorCampo> v(e.campos.size());
            v[0] = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            v[1] = QStringLiteral("Marco de divisa nº %1").arg(i);
            v[2] = x + de;
            v[3] = y + dn;
            v[4] = h;
            v[5] = x;
            v[6] = y;
            v[7] = h + 0.05;
            v[8] = de;
            v[9] = dn;
            v[11] = std::sqrt(de * de + dn * dn);
            v[12] = i % 50 == 0;
            v[13] = 123.456789 + i % 360;
            v[15] = false;
            regs.append(Registro{ValoresRegistro(v.constData(), v.size())});
        }
        ArmazemParadox::Gravar(p, e, regs);
        pastas[n] = p;
        return p;
    }
};

Ambiente& Amb()
{
    static Ambiente a;
    return a;
}

// Abre a tabela, escreve num arquivo de verdade e fecha: o caminho inteiro do subcomando.
template <class F>
void Rodar(benchmark::State& state, F escrever)
{
    const int n = static_cast<int>(state.range(0));
    const QString pasta = Amb().Pasta(n);
    const QString saida = Amb().dir.filePath(QStringLiteral("saida.json"));
    for (auto _ : state) {
        // The table object is new in each iteration, so records loaded by the previous one cannot
        // shorten this one.
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta + QLatin1Char('/'));
        t.Open();
        std::FILE* f = std::fopen(QFile::encodeName(saida).constData(), "wb");
        escrever(t, f);
        std::fclose(f);
        t.Close();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A montagem de antes: um QJsonObject por registro, toJson, e a volta por QString.
void Antiga(const QJsonArray& a, std::FILE* f)
{
    // The tree, the indented bytes, the QString and the final UTF-8 all cover the whole table, so
    // nothing reaches the file until the last record has been converted.
    const QByteArray b = QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented)).toUtf8();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
}

void BM_Exportar(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString pasta = Amb().Pasta(n);
    const QString saida = Amb().dir.filePath(QStringLiteral("saida.txt"));
    troca::ParametrosExportacao p{troca::TipoArquivo::Coordenadas, 0, {}};
    // Selects every column the export offers for this file type, by index from 0.
    for (int i = 0; i < static_cast<int>(troca::ColunasExportacao(p.tipo).size()); ++i)
        p.colunas.append(i);
    for (auto _ : state) {
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta + QLatin1Char('/'));
        // The table is handed over with only its folder set, unlike in Rodar, which opens it
        // first.
        const troca::Resultado r = troca::Exportar(t, saida, p);
        if (!r.Concluida())
            state.SkipWithError(r.recusa->mensagem.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListarJson(benchmark::State& state)
{
    Rodar(state, [](const Tabela& t, std::FILE* f) {
        // The writers are stacked: e writes to s, s to d, and d to f. They are destroyed in
        // reverse order when the lambda returns, before Rodar closes f.
        DestinoArquivo d(f);
        FluxoSaida s(d);
        EscritorJson e(s);
        EscreverRegistrosJson(t, e);
        e.Terminar();
    });
}

void BM_ListarJsonMontado(benchmark::State& state)
{
    Rodar(state, [](const Tabela& t, std::FILE* f) {
        const Esquema& e = t.EsquemaTabela();
        QJsonArray lista;
        for (const Registro& r : t.Registros()) {
            QJsonObject o;
            for (int i = 0; i < e.campos.size(); ++i)
                o.insert(e.campos[i].nome, ValorJson(r.valores[i]));
            lista.append(o);
        }
        Antiga(lista, f);
    });
}

void BM_ListarTexto(benchmark::State& state)
{
    Rodar(state, [](const Tabela& t, std::FILE* f) {
        DestinoArquivo d(f);
        FluxoSaida s(d);
        EscreverRegistrosTexto(t, s);
        s.Esvaziar();
    });
}

// The id must belong to a registered analysis, because the result is dereferenced directly.
const QStringList& CamposAnalise() { return AnalisePorId(QStringLiteral("decreto-planimetria"))->camposGravados; }

void BM_PontosAnalise(benchmark::State& state)
{
    Rodar(state, [](const Tabela& t, std::FILE* f) {
        DestinoArquivo d(f);
        FluxoSaida s(d);
        EscritorJson e(s);
        EscreverPontosJson(t, CamposAnalise(), e);
        e.Terminar();
    });
}

void BM_PontosAnaliseMontado(benchmark::State& state)
{
    Rodar(state, [](const Tabela& t, std::FILE* f) {
        const Esquema& e = t.EsquemaTabela();
        QJsonArray lista;
        for (const Registro& r : t.Registros()) {
            QJsonObject o;
            o.insert(e.campos[e.chave].nome, ValorJson(r.valores[e.chave]));
            for (const QString& c : CamposAnalise()) {
                const int i = e.IndiceCampo(c);
                const ValorCampo v = r.valores[i];
                // An empty logical field is written as false; other empty values go through
                // ValorJson.
                o.insert(c, e.campos[i].tipo == TipoCampo::Logico && std::holds_alternative<std::monostate>(v)
                                ? QJsonValue(false)
                                : ValorJson(v));
            }
            lista.append(o);
        }
        Antiga(lista, f);
    });
}

void Tamanhos(benchmark::internal::Benchmark* b)
{
    // The fixed count of 3 replaces the library's own choice of iterations, which keeps the 700
    // 000 case short.
    b->Arg(10000)->Arg(100000)->Arg(700000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

BENCHMARK(BM_Exportar)->Apply(Tamanhos);
BENCHMARK(BM_ListarJson)->Apply(Tamanhos);
BENCHMARK(BM_ListarJsonMontado)->Apply(Tamanhos);
BENCHMARK(BM_ListarTexto)->Apply(Tamanhos);
BENCHMARK(BM_PontosAnalise)->Apply(Tamanhos);
BENCHMARK(BM_PontosAnaliseMontado)->Apply(Tamanhos);
