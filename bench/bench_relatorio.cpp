// Relatório completo das quatro análises com 10 000 pontos em cada tabela.
// Meta: gerar o documento em menos de 0,2 s (a gravação é uma só escrita); o formato
// geral dos números é a maior parte do tempo. Em PDF (tabelas, figuras, páginas):
// menos de 2 s.
#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "analysis/descricao_analise.h"
#include "core/Fixo4.h"
#include "projeto_gerado.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "data/esquema.h"
#include "options/opcoes.h"
#include "report/Urelatorio_pdf.h"
#include "report/relatorio_acuracia.h"
#include "stats/r_executor.h"

namespace {
// Times the full accuracy report: as a document and as a PDF from synthetic residuals, then as a
// PDF from a temporary project on which the four analyses have run. The synthetic pair shares the
// record lists made by Linhas, which Entrada hands over through callbacks. The project benchmark
// fills the tables, runs each analysis once and marks it in the selection from which the report
// input is built. Making the data and running the analyses stay outside the timed loops.
constexpr int kPontos = 10000;

QVector<Registro> Linhas(const Esquema& e, const QStringList& campos)
{
    // The fixed seed makes the residuals the same in every run.
    QRandomGenerator g(7);
    QVector<Registro> r;
    r.reserve(kPontos);
    for (int i = 0; i < kPontos; ++i) {
        Registro reg;
        // Fields not named in campos keep their default value; only the key and the listed
        // residuals are filled.
        reg.valores.resize(e.campos.size());
        reg.valores[e.chave] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        // Each name must exist in the schema, because the result of IndiceCampo is used directly
        // as an index. The values fall in [-2, 2).
        for (const QString& c : campos)
            reg.valores[e.IndiceCampo(c)] = g.bounded(4.0) - 2.0;
        r << reg;
    }
    return r;
}

// The callbacks stored in the result hold references to both lists, so the lists must outlive it.
// The callers keep them in locals declared before the entry; passing temporaries would leave the
// callbacks dangling.
EntradaRelatorioAcuracia Entrada(const QVector<Registro>& dados, const QVector<Registro>& nbr)
{
    EntradaRelatorioAcuracia e;
    e.tipo = TipoRelatorio::Completo;
    e.selecao = {{QStringLiteral("decreto-planimetria"), QStringLiteral("decreto-altimetria"),
                  QStringLiteral("nbr-planimetria"), QStringLiteral("nbr-altimetria")}};
    e.dados.produto = QStringLiteral("Ortofoto {teste}");
    // Each call returns a copy, but Qt containers share their data until one side changes it, so
    // 10 000 records are not duplicated here.
    e.registrosDados = [&] { return dados; };
    e.registrosNbr = [&] { return nbr; };
    return e;
}

QVector<Registro> Dados()
{
    return Linhas(EsquemaDados(), {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"),
                                   QStringLiteral("Residuo_Abs"), QStringLiteral("Residuo_H")});
}
QVector<Registro> Nbr() { return Linhas(EsquemaNbr(), {QStringLiteral("Di"), QStringLiteral("Hi")}); }

void BM_RelatorioCompleto(benchmark::State& st)
{
    const QVector<Registro> dados = Dados();
    const QVector<Registro> nbr = Nbr();
    const EntradaRelatorioAcuracia e = Entrada(dados, nbr);
    for (auto _ : st) {
        const QByteArray doc = GerarRelatorioAcuracia(e);
        benchmark::DoNotOptimize(doc.data());
    }
}
BENCHMARK(BM_RelatorioCompleto)->Unit(benchmark::kMillisecond);

void BM_RelatorioCompletoPdf(benchmark::State& st)
{
    // O PDF desenha: aplicação de janelas fora da tela.
    static int argc = 1;
    static char nome[] = "bench_relatorio";
    static char* argv[] = {nome, nullptr};
    // Must come before the application is constructed, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since the library may call this function more than once and only one application may
    // exist.
    static QApplication app(argc, argv);
    const QVector<Registro> dados = Dados();
    const QVector<Registro> nbr = Nbr();
    const EntradaRelatorioAcuracia e = Entrada(dados, nbr);
    for (auto _ : st) {
        const QByteArray pdf = GerarRelatorioAcuraciaPdf(e);
        benchmark::DoNotOptimize(pdf.data());
        // Overwritten on each pass, so the size reported is that of the last PDF.
        st.counters["bytes"] = static_cast<double>(pdf.size());
    }
}
BENCHMARK(BM_RelatorioCompletoPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// O mesmo relatório de um projeto de verdade, depois das quatro análises: além das tabelas e
// das barras, o mapa dos resíduos, a dispersão, os histogramas e o Q–Q de cada análise (18
// figuras), lidos da tabela aberta e dos registros de resultados como na janela.
class SemR : public ExecutorR {
public:
    // Returns an empty execution without starting R; the analyses below choose Jarque-Bera, so R's
    // own cost stays out.
    ExecucaoR Executar(const QString&) override { return {}; }
};

void BM_RelatorioCompletoPdfDoProjeto(benchmark::State& st)
{
    static int argc = 1;
    static char nome[] = "bench_relatorio";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // When the previous benchmark ran, its application is still alive and is reused; when a filter
    // selects only this one, it has to be created here.
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    // Static because the pointer set on the next line is not local to this function and still
    // holds the address after it returns.
    static Tdm modulo;
    dm = &modulo;
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/proj/");
    CriarProjetoVazio(pasta);
    // The tables are created empty first, then filled on disk, and only then is the module pointed
    // at the folder.
    PreencherCoordenadas(pasta, kPontos);
    PreencherDistancias(pasta, kPontos);
    dm->DefinirLocal(pasta);
    TOpcoes o;
    o.TesteNormalidade = 1; // Jarque-Bera: 10 000 valores
    SemR r;
    // Inputs for each analysis, keyed by its id and then by field name. QMap iterates in key
    // order, so decreto-altimetria runs first and nbr-planimetria last, whatever the order written
    // here.
    const QMap<QString, QMap<QString, QString>> pedidos{
        {QStringLiteral("decreto-planimetria"),
         {{QStringLiteral("escala"), QStringLiteral("25000")}, {QStringLiteral("area"), QStringLiteral("100")}}},
        {QStringLiteral("decreto-altimetria"), {{QStringLiteral("equidistancia"), QStringLiteral("5")}}},
        {QStringLiteral("nbr-planimetria"), {{QStringLiteral("escala"), QStringLiteral("2000")}}},
        {QStringLiteral("nbr-altimetria"), {{QStringLiteral("equidistancia"), QStringLiteral("1")}}},
    };
    SelecaoAnalises selecao;
    for (auto it = pedidos.begin(); it != pedidos.end(); ++it) {
        const DescricaoAnalise* a = AnalisePorId(it.key());
        const ResultadoAnalise res = a->executar(a->LerEntrada(it.value()), o, Retorno(), r);
        // Closed before the outcome is checked, so the table is not left open by the early return
        // either.
        a->tabela().Close();
        if (!res.desfecho.Concluida()) {
            // A refused analysis ends the benchmark before its loop, with the refusal message as
            // the error, rather than timing a report that lacks its results.
            st.SkipWithError(res.desfecho.recusa->mensagem.toStdString().c_str());
            return;
        }
        // Reached only by an analysis that concluded, so the selection never names one without
        // results.
        a->Marcar(selecao);
    }
    DadosProduto dados;
    dados.produto = QStringLiteral("Ortofoto {teste}");
    for (auto _ : st) {
        // The input is assembled again on each pass, so unlike in the synthetic benchmark its cost
        // is part of the time.
        const QByteArray pdf =
            GerarRelatorioAcuraciaPdf(EntradaRelatorioAtual(dados, TipoRelatorio::Completo, selecao));
        benchmark::DoNotOptimize(pdf.data());
        st.counters["bytes"] = static_cast<double>(pdf.size());
    }
    dm->tbDados.Close();
    dm->tbNbr.Close();
}
BENCHMARK(BM_RelatorioCompletoPdfDoProjeto)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
