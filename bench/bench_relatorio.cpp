// Relatório completo das quatro análises com 10 000 pontos em cada tabela.
// Meta: gerar o documento em menos de 0,2 s (a gravação é uma só escrita); o formato
// geral dos números é a maior parte do tempo. Em PDF (tabelas, quatro gráficos, páginas):
// menos de 2 s.
#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "core/Fixo4.h"
#include "report/Urelatorio_pdf.h"
#include "report/relatorio_acuracia.h"

namespace {
constexpr int kPontos = 10000;

QVector<Registro> Linhas(const Esquema& e, const QStringList& campos)
{
    QRandomGenerator g(7);
    QVector<Registro> r;
    r.reserve(kPontos);
    for (int i = 0; i < kPontos; ++i) {
        Registro reg;
        reg.valores.resize(e.campos.size());
        reg.valores[e.chave] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        for (const QString& c : campos)
            reg.valores[e.IndiceCampo(c)] = g.bounded(4.0) - 2.0;
        r << reg;
    }
    return r;
}

EntradaRelatorioAcuracia Entrada(const QVector<Registro>& dados, const QVector<Registro>& nbr)
{
    EntradaRelatorioAcuracia e;
    e.tipo = TipoRelatorio::Completo;
    e.selecao = {{QStringLiteral("decreto-planimetria"), QStringLiteral("decreto-altimetria"),
                  QStringLiteral("nbr-planimetria"), QStringLiteral("nbr-altimetria")}};
    e.dados.produto = QStringLiteral("Ortofoto {teste}");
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    const QVector<Registro> dados = Dados();
    const QVector<Registro> nbr = Nbr();
    const EntradaRelatorioAcuracia e = Entrada(dados, nbr);
    for (auto _ : st) {
        const QByteArray pdf = GerarRelatorioAcuraciaPdf(e);
        benchmark::DoNotOptimize(pdf.data());
        st.counters["bytes"] = static_cast<double>(pdf.size());
    }
}
BENCHMARK(BM_RelatorioCompletoPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
