// tarvik-cli relatorio: roda as análises e grava os mesmos bytes que o diálogo gravaria.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "comum/apoio.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "stats/r_executor.h"

using namespace exemplos;

namespace {

// Oito pontos de checagem com discrepâncias pequenas e variadas.
QVector<Registro> PontosMedidos(int quantos = 8)
{
    // The three discrepancy lists have eight entries, so quantos must not exceed 8.
    const Esquema& e = EsquemaDados();
    const double dE[] = {0.8, -1.2, 2.1, 0.3, -0.7, 1.6, -2.4, 0.9};
    const double dN[] = {-0.5, 1.1, 0.4, -1.9, 0.6, -0.2, 1.3, -1.0};
    const double dH[] = {0.12, -0.31, 0.25, 0.05, -0.18, 0.4, -0.07, 0.2};
    QVector<Registro> r;
    for (int i = 0; i < quantos; ++i) {
        // The field coordinate is the base and the image coordinate adds the discrepancy, so image
        // minus field gives back dE, dN and dH up to rounding.
        const double e0 = 650000.0 + 731.0 * i;
        // As 5 and 8 share no factor, (i * 5) % 8 visits 0, 5, 2, 7, 4, 1, 6, 3, each once. The
        // northings jump about while the eastings grow, which keeps the points from falling on one
        // line.
        const double n0 = 7200000.0 + 419.0 * ((i * 5) % 8);
        const double h0 = 900.0 + 3.5 * i;
        // Two-digit numbering keeps text order equal to numeric order. Index 5 is C06, so the
        // default eight points leave seven in use, and a call with three points excludes none.
        r << Linha(e, {{"Ponto", QStringLiteral("C%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                       {"E_Imagem", e0 + dE[i]},
                       {"N_Imagem", n0 + dN[i]},
                       {"H_Imagem", h0 + dH[i]},
                       {"E_Campo", e0},
                       {"N_Campo", n0},
                       {"H_Campo", h0},
                       {"Exclusão", i == 5}});
    }
    return r;
}

// Sete distâncias e alturas medidas na planta e no terreno; a terceira fica excluída.
QVector<Registro> DistanciasMedidas()
{
    const Esquema& e = EsquemaNbr();
    const double dD[] = {0.11, -0.23, 0.05, 0.31, -0.08, 0.17, -0.12};
    const double dH[] = {0.02, -0.05, 0.04, 0.01, -0.03, 0.06, -0.02};
    QVector<Registro> r;
    for (int i = 0; i < 7; ++i) {
        const double d0 = 120.0 + 37.5 * i;
        const double h0 = 850.0 + 2.25 * i;
        // Plan minus terrain gives back dD and dH. With D3 excluded six distances remain, the
        // number AnalisesNbr looks for in the report.
        r << Linha(e, {{"ID", QStringLiteral("D%1").arg(i + 1)},
                       {"D_planta", d0 + dD[i]},
                       {"D_terreno", d0},
                       {"H_planta", h0 + dH[i]},
                       {"H_terreno", h0},
                       {"Exclusao", i == 2}});
    }
    return r;
}

void CriarProjeto(const QString& pasta, const QVector<Registro>& pontos)
{
    CriarProjetoVazio(pasta);
    Tdm modulo;
    // DefinirLocal is given the folder with its final slash, here and in the tests below.
    modulo.DefinirLocal(pasta + QLatin1Char('/'));
    modulo.tbDados.Open();
    // PreencherTabela needs the table open. It is closed again right after, so the files are not
    // held open when the command-line program or another Tdm uses the project.
    PreencherTabela(modulo.tbDados, pontos);
    modulo.tbDados.Close();
    modulo.tbNbr.Open();
    PreencherTabela(modulo.tbNbr, DistanciasMedidas());
    modulo.tbNbr.Close();
}

// Keeps two projects with the same content: the program run as a separate process works on one,
// and the test repeats the analyses in its own process on the other. Neither run can then see what
// the other left in the tables.
class RelatorioCli : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written without
        // a valid temporary folder.
        ASSERT_TRUE(pasta.isValid());
        projeto = pasta.filePath(QStringLiteral("projeto"));
        copia = pasta.filePath(QStringLiteral("copia"));
        CriarProjeto(projeto, PontosMedidos());
        CriarProjeto(copia, PontosMedidos());
    }
    void TearDown() override
    {
        // dm, the results and the options are global. The tests point dm at a Tdm local to the
        // test body, which is already destroyed by now, so the pointer must not survive into the
        // next test.
        dm = nullptr;
        ZerarResultados();
        Opcoes = TOpcoes();
    }
    // Removes the folder when the fixture is destroyed, along with the projects and the reports
    // written in it.
    QTemporaryDir pasta;
    QString projeto;
    QString copia;
};

TEST_F(RelatorioCli, MesmosBytesQueODialogoGravaria)
{
    const QString saida = pasta.filePath(QStringLiteral("rel.rtf"));
    // The arguments contain two traps. Metodologia is given twice, and in "area=1,5,unidade=km2"
    // the comma both separates parameters and marks the decimal, so 1,5 has to be kept as one
    // value.
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("relatorio"),
                                               projeto,
                                               QStringLiteral("--saida"),
                                               saida,
                                               QStringLiteral("--tipo"),
                                               QStringLiteral("completo"),
                                               QStringLiteral("--produto"),
                                               QStringLiteral("Carta {X} \\ 1"),
                                               QStringLiteral("--local"),
                                               QStringLiteral("Goiânia"),
                                               QStringLiteral("--responsavel"),
                                               QStringLiteral("Eng. Rui"),
                                               QStringLiteral("--data"),
                                               QStringLiteral("01/02/2025"),
                                               QStringLiteral("--opcao"),
                                               QStringLiteral("TesteNormalidade=1"),
                                               QStringLiteral("--opcao"),
                                               QStringLiteral("Metodologia=1"),
                                               QStringLiteral("--opcao"),
                                               QStringLiteral("Metodologia=3"),
                                               QStringLiteral("decreto-planimetria:escala=25000,area=1,5,unidade=km2"),
                                               QStringLiteral("decreto-altimetria:equidistancia=1")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_TRUE(s.saida.contains("\"relatorio\"")) << s.saida.toStdString();
    const QByteArray gravado = apoio::LerArquivo(saida);
    ASSERT_FALSE(gravado.isEmpty());

    // O mesmo caminho no processo do teste, sobre a cópia do projeto.
    Tdm modulo;
    // The analyses and the report input below work on global state, so the test sets it up itself:
    // the current module, cleared results and the options.
    dm = &modulo;
    dm->DefinirLocal(copia + QLatin1Char('/'));
    ZerarResultados();
    TOpcoes o;
    o.TesteNormalidade = 1;
    o.Metodologia = 3; // a última --opcao vale
    Opcoes = o;
    EntradaDecretoPlanimetria ep;
    ep.escala = QStringLiteral("25000");
    ep.area = QStringLiteral("1,5");
    // Stands for the km2 given on the command line.
    ep.unidade = 0;
    // The result goes into a global variable, from which the report input is assembled later. The
    // table is passed closed, since nothing has opened it in this module.
    ASSERT_TRUE(ExecutarDecretoPlanimetria(dm->tbDados, ep, Opcoes, ResultadoDecretoPlanimetria, {}, ExecutorRPadrao())
                    .Concluida());
    // Closing gives the next analysis the same starting point as the first one had.
    dm->tbDados.Close();
    ASSERT_TRUE(ExecutarDecretoAltimetria(dm->tbDados, QStringLiteral("1"), Opcoes, ResultadoDecretoAltimetria, {},
                                          ExecutorRPadrao())
                    .Concluida());
    dm->tbDados.Close();
    DadosProduto dados{QStringLiteral("Carta {X} \\ 1"), QStringLiteral("Goiânia"), QStringLiteral("Eng. Rui"),
                       QStringLiteral("01/02/2025"), {}, {}};
    // EntradaRelatorioAtual receives only product data, type and selection; the results come from
    // the globals filled above, so both analyses must have finished before this call.
    const QByteArray esperado = GerarRelatorioAcuracia(
        EntradaRelatorioAtual(dados, TipoRelatorio::Completo,
                              SelecaoAnalises{{exemplos::kDecretoPlanimetria, exemplos::kDecretoAltimetria}}));
    EXPECT_TRUE(gravado == esperado);
    EXPECT_TRUE(gravado.contains("Produto:  Carta \\{X\\} \\\\ 1\\par\r\n"));
    EXPECT_TRUE(gravado.contains("\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\tab di(H) \\par\r\n"));
    // This is the text for Metodologia=3, the last value given on the command line.
    EXPECT_TRUE(gravado.contains("Metodologia: Merchant (1982)"));
}

TEST_F(RelatorioCli, AnalisesNbr)
{
    // The extension differs from the other tests, yet the content must still be what the same
    // generator returns.
    const QString saida = pasta.filePath(QStringLiteral("nbr.doc"));
    const apoio::Saida s = apoio::ExecutarCli(
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("--tipo"),
         QStringLiteral("completo"), QStringLiteral("--produto"), QStringLiteral("Levantamento"),
         QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"), QStringLiteral("nbr-planimetria:escala=2000"),
         QStringLiteral("nbr-altimetria:equidistancia=1")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QByteArray gravado = apoio::LerArquivo(saida);

    Tdm modulo;
    dm = &modulo;
    dm->DefinirLocal(copia + QLatin1Char('/'));
    ZerarResultados();
    Opcoes = TOpcoes();
    Opcoes.TesteNormalidade = 1;
    ASSERT_TRUE(ExecutarNbrPlanimetria(dm->tbNbr, QStringLiteral("2000"), Opcoes, ResultadoNbrPlanimetria, {},
                                       ExecutorRPadrao())
                    .Concluida());
    dm->tbNbr.Close();
    ASSERT_TRUE(
        ExecutarNbrAltimetria(dm->tbNbr, QStringLiteral("1"), Opcoes, ResultadoNbrAltimetria, {}, ExecutorRPadrao())
            .Concluida());
    dm->tbNbr.Close();
    // Only the product is set, because the command line gave no place, person or date; those
    // fields must come out empty on both sides.
    DadosProduto dados;
    dados.produto = QStringLiteral("Levantamento");
    const QByteArray esperado = GerarRelatorioAcuracia(EntradaRelatorioAtual(
        dados, TipoRelatorio::Completo, SelecaoAnalises{{exemplos::kNbrPlanimetria, exemplos::kNbrAltimetria}}));
    EXPECT_TRUE(gravado == esperado);
    EXPECT_TRUE(gravado.contains("\\tab ID \\tab di(dist) \\tab di(H) \\par\r\n"));
    EXPECT_TRUE(gravado.contains("Dist\xe2ncias de checagem utilizadas: 6\\par"));
}

TEST_F(RelatorioCli, UsoErrado)
{
    const QString saida = pasta.filePath(QStringLiteral("x.rtf"));
    // In order: no output file, no analysis, an unknown analysis, an unknown type, a parameter
    // that belongs to another analysis, and an unknown option.
    const QStringList casos[] = {
        {QStringLiteral("relatorio"), projeto, QStringLiteral("decreto-altimetria:equidistancia=1")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("nbr-planeta")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("--tipo"),
         QStringLiteral("resumido"), QStringLiteral("decreto-altimetria:equidistancia=1")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida,
         QStringLiteral("decreto-altimetria:escala=1")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("--opcao"),
         QStringLiteral("Inexistente=1"), QStringLiteral("decreto-altimetria:equidistancia=1")},
    };
    for (const QStringList& c : casos) {
        const apoio::Saida s = apoio::ExecutarCli(c);
        // Code 2 means that the command itself is wrong; a valid command that is refused or fails
        // while running ends with 1, as the tests further down expect.
        EXPECT_EQ(s.codigo, 2) << c.join(QLatin1Char(' ')).toStdString() << "\n" << s.erro.toStdString();
        EXPECT_FALSE(s.erro.isEmpty());
    }
    // One check after the loop is enough, because the cases share the same output path and a file
    // from any of them would still be there.
    EXPECT_FALSE(QFile::exists(saida));
}

TEST_F(RelatorioCli, IncraSozinhaESemTipo)
{
    const QString saida = pasta.filePath(QStringLiteral("i.rtf"));
    // The INCRA report has to be requested alone, takes no --tipo and accepts no escala parameter.
    const QStringList casos[] = {
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("incra"),
         QStringLiteral("decreto-altimetria:equidistancia=1")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("--tipo"),
         QStringLiteral("completo"), QStringLiteral("incra")},
        {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida, QStringLiteral("incra:escala=1")},
    };
    for (const QStringList& c : casos) {
        const apoio::Saida s = apoio::ExecutarCli(c);
        EXPECT_EQ(s.codigo, 2) << c.join(QLatin1Char(' ')).toStdString() << "\n" << s.erro.toStdString();
    }
    // Com menos de 20 pontos a análise INCRA recusa antes de chamar o R.
    const apoio::Saida s =
        apoio::ExecutarCli({QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida,
                            QStringLiteral("--produto"), QStringLiteral("P"), QStringLiteral("incra")});
    // The command is now well formed, so the code is 1: the refusal comes from the data, as the
    // project has just eight points.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QStringLiteral("n<20"))) << s.erro.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
}

TEST_F(RelatorioCli, RecusaDaAnaliseNaoGravaRelatorio)
{
    const QString pequeno = pasta.filePath(QStringLiteral("pequeno"));
    // Three points stay below the minimum of six, and none is excluded because the exclusion falls
    // on index 5.
    CriarProjeto(pequeno, PontosMedidos(3));
    const QString saida = pasta.filePath(QStringLiteral("x.rtf"));
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("relatorio"), pequeno, QStringLiteral("--saida"), saida,
                                               QStringLiteral("--produto"), QStringLiteral("P"),
                                               QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"),
                                               QStringLiteral("decreto-altimetria:equidistancia=1")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QStringLiteral("n<6"))) << s.erro.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
}

TEST_F(RelatorioCli, ArquivoQueNaoPodeSerGravado)
{
    // The folder "nao" is never created, so the analysis can run but the file cannot be opened for
    // writing.
    const QString saida = pasta.filePath(QStringLiteral("nao/existe.rtf"));
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida,
                                               QStringLiteral("--produto"), QStringLiteral("P"),
                                               QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"),
                                               QStringLiteral("decreto-altimetria:equidistancia=1")});
    EXPECT_EQ(s.codigo, 1);
    // The message shows the path with the separators of the platform, so the expected text is
    // converted the same way.
    EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QDir::toNativeSeparators(saida))) << s.erro.toStdString();
}

// Sem o nome do produto a conclusão do relatório ficaria 'O produto "",': nada é gravado.
TEST_F(RelatorioCli, ProdutoVazioOuEmBrancoRecusa)
{
    const QString saida = pasta.filePath(QStringLiteral("p.rtf"));
    const QStringList semProduto = {QStringLiteral("relatorio"), projeto, QStringLiteral("--saida"), saida};
    const QStringList analise = {QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"),
                                 QStringLiteral("decreto-altimetria:equidistancia=1")};
    // The product is missing, empty, made only of blanks and a tab, and missing again for the
    // INCRA report, which must obey the same rule.
    const QStringList casos[] = {
        semProduto + analise,
        semProduto + QStringList{QStringLiteral("--produto"), QString()} + analise,
        semProduto + QStringList{QStringLiteral("--produto"), QStringLiteral("  \t ")} + analise,
        semProduto + QStringList{QStringLiteral("incra")},
    };
    for (const QStringList& c : casos) {
        const apoio::Saida s = apoio::ExecutarCli(c);
        EXPECT_EQ(s.codigo, 1) << c.join(QLatin1Char(' ')).toStdString();
        // The whole error output is compared, so the message has to come alone, with no usage text
        // or second error beside it.
        EXPECT_EQ(QString::fromUtf8(s.erro).trimmed(), MensagemProdutoVazio) << s.erro.toStdString();
        EXPECT_TRUE(s.saida.isEmpty());
        EXPECT_FALSE(QFile::exists(saida));
    }
}

} // namespace
