// tarvik-cli relatorio incra com o Shapiro-Wilk do R de verdade: o documento gravado é o
// mesmo que o diálogo gravaria depois da mesma execução.
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "analysis/incra.h"
#include "comum/apoio.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_incra.h"
#include "stats/r_executor.h"

using namespace exemplos;

namespace {

// 24 vértices com discrepâncias de alguns centímetros, sem padrão.
QVector<Registro> Vertices()
{
    const Esquema& e = EsquemaDados();
    QVector<Registro> r;
    for (int i = 0; i < 24; ++i) {
        // Sines of unrelated frequencies give deviations of at most 9 cm in E and 8 cm in N. They
        // are the same on each call, which the byte comparison between the two projects needs.
        const double dE = 0.09 * std::sin(1.7 * i + 0.3);
        const double dN = 0.08 * std::cos(2.3 * i + 1.1);
        const double e0 = 712000.0 + 157.0 * i;
        // 7 and 24 share no factor, so (i * 7) % 24 visits 0 to 23 once each: no northing repeats,
        // and northings do not simply rise with the eastings.
        const double n0 = 6900000.0 + 211.0 * ((i * 7) % 24);
        r << Linha(e, {{"Ponto", QStringLiteral("V%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                       {"E_Imagem", e0 + dE},
                       {"N_Imagem", n0 + dN},
                       {"E_Campo", e0},
                       {"N_Campo", n0},
                       {"Exclusão", i == 4}}); // o INCRA usa todos, mesmo os marcados
    }
    return r;
}

// Creates an empty project and fills its data table with Vertices(). The table is closed before
// returning, so the folder can then be opened by another process or module.
void CriarProjeto(const QString& pasta)
{
    CriarProjetoVazio(pasta);
    Tdm modulo;
    modulo.DefinirLocal(pasta + QLatin1Char('/'));
    modulo.tbDados.Open();
    PreencherTabela(modulo.tbDados, Vertices());
    modulo.tbDados.Close();
}

// Runs the command line on one project and the same analysis inside the test on an identical copy,
// then compares the two documents byte by byte.
TEST(RelatorioIncraCli, MesmosBytesQueODialogoGravaria)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    PrepararInstalacao();
    const QString projeto = pasta.filePath(QStringLiteral("projeto"));
    const QString copia = pasta.filePath(QStringLiteral("copia"));
    CriarProjeto(projeto);
    CriarProjeto(copia);
    const QString saida = pasta.filePath(QStringLiteral("incra.rtf"));
    const apoio::Saida s =
        apoio::ExecutarCli({QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida,
                            QStringLiteral("--produto"), QStringLiteral("Fazenda {Sul}"), QStringLiteral("--data"),
                            QStringLiteral("10/10/2025"), QStringLiteral("incra")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QByteArray gravado = apoio::LerArquivo(saida);

    Tdm modulo;
    dm = &modulo;
    dm->DefinirLocal(copia + QLatin1Char('/'));
    // Results and options are globals, so they are reset here to keep an earlier test from
    // changing the report, and again at the end for later ones.
    ZerarResultados();
    Opcoes = TOpcoes();
    const Desfecho d = ExecutarIncra(dm->tbDados, Opcoes, ResultadoIncra, {}, ExecutorRPadrao());
    dm->tbDados.Close();
    ASSERT_TRUE(d.Concluida()) << d.recusa->mensagem.toStdString();
    ASSERT_TRUE(ResultadoIncra.Executada);
    // A W different from the default Fixo4 shows that the normality test delivered a value.
    EXPECT_NE(ResultadoIncra.ShapiroW_E, Fixo4());
    DadosProduto dados;
    dados.produto = QStringLiteral("Fazenda {Sul}");
    dados.data = QStringLiteral("10/10/2025");
    const QByteArray esperado = GerarRelatorioIncra(EntradaRelatorioIncraAtual(dados));
    // dm is global while modulo dies with this function, so the pointer is cleared as soon as the
    // report has been generated.
    dm = nullptr;
    EXPECT_TRUE(gravado == esperado);
    EXPECT_TRUE(gravado.contains("O produto \"Fazenda \\{Sul\\}\" \xe9 \\b "));
    // The count includes V05, the vertex with i == 4 that is marked as excluded; the next check
    // looks for its table row.
    EXPECT_TRUE(gravado.contains("Pontos de checagem utilizados: 24\\par\r\n"));
    EXPECT_TRUE(gravado.contains("\r\n\\tab V05\\tab "));
    ZerarResultados();
    Opcoes = TOpcoes();
}

} // namespace
