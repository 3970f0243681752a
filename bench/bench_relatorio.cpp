// Relatório completo das quatro análises com 10 000 pontos em cada tabela.
// Meta: gerar o documento em menos de 0,2 s (a gravação é uma só escrita); o formato
// geral dos números é a maior parte do tempo.
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "core/Fixo4.h"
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

void BM_RelatorioCompleto(benchmark::State& st)
{
    const QVector<Registro> dados =
        Linhas(EsquemaDados(), {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs"),
                                QStringLiteral("Residuo_H")});
    const QVector<Registro> nbr = Linhas(EsquemaNbr(), {QStringLiteral("Di"), QStringLiteral("Hi")});
    EntradaRelatorioAcuracia e;
    e.tipo = TipoRelatorio::Completo;
    e.selecao = {{QStringLiteral("decreto-planimetria"), QStringLiteral("decreto-altimetria"),
                  QStringLiteral("nbr-planimetria"), QStringLiteral("nbr-altimetria")}};
    e.dados.produto = QStringLiteral("Ortofoto {teste}");
    e.registrosDados = [&] { return dados; };
    e.registrosNbr = [&] { return nbr; };
    for (auto _ : st) {
        const QByteArray doc = GerarRelatorioAcuracia(e);
        benchmark::DoNotOptimize(doc.data());
    }
}
BENCHMARK(BM_RelatorioCompleto)->Unit(benchmark::kMillisecond);
} // namespace
