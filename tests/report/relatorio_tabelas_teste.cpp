// Relatório completo lendo as tabelas de pontos de verdade (arquivos Paradox do projeto).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"
#include "report/rtf_legivel.h"

using namespace exemplos;

namespace {

// Prepares a temporary project with both point tables filled, and sets the global results and
// options from which the report input is built.
class TabelasReais : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        CriarProjetoVazio(pasta.path());
        modulo = std::make_unique<Tdm>();
        dm = modulo.get();
        // QTemporaryDir::path() has no trailing slash, so one is added here.
        dm->DefinirLocal(pasta.path() + QLatin1Char('/'));
        dm->tbDados.Open();
        PreencherTabela(dm->tbDados, PontosCoordenadas());
        // Both tables are left closed, the starting state on which the Active() check in the first
        // test depends.
        dm->tbDados.Close();
        dm->tbNbr.Open();
        PreencherTabela(dm->tbNbr, PontosDistancias());
        dm->tbNbr.Close();
        ResultadoDecretoAltimetria = DecretoAltimetria();
        ResultadoNbrPlanimetria = NbrPlanimetria();
        ResultadoIncra = Incra();
        Opcoes = TOpcoes();
    }
    void TearDown() override
    {
        // The global pointer is cleared before modulo destroys the object it points to, and the
        // reset results and options keep values from leaking into other tests.
        dm = nullptr;
        ZerarResultados();
        Opcoes = TOpcoes();
    }
    // Declared before modulo so that it is destroyed after it: the module goes away before its
    // folder is removed.
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
};

TEST_F(TabelasReais, DiscrepanciasDeCotasEmOrdemDeChaveComExcluidos)
{
    Opcoes.Metodologia = 3;
    Opcoes.TesteNormalidade = 1;
    Opcoes.NivelJarqueBera = 1;
    SelecaoAnalises s;
    s.Marcar(kDecretoAltimetria);
    const QByteArray doc = GerarRelatorioAcuracia(EntradaRelatorioAtual(Dados(), TipoRelatorio::Completo, s));
    EXPECT_TRUE(SemControlesDeLeitura(doc) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/completo_decreto_alt_m3.rtf"))));
    // The report had to open the table to read it, and must give it back as it found it.
    EXPECT_FALSE(dm->tbDados.Active()) << "a tabela fechada antes deve ser fechada depois";
}

TEST_F(TabelasReais, TabelaDeDistancias)
{
    Opcoes.Metodologia = 2;
    SelecaoAnalises s;
    s.Marcar(kNbrPlanimetria);
    const QByteArray doc = GerarRelatorioAcuracia(EntradaRelatorioAtual(Dados(), TipoRelatorio::Completo, s));
    EXPECT_TRUE(SemControlesDeLeitura(doc) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/completo_nbr_plan_m2.rtf"))));
}

// Expects the same stored document as the INCRA test that supplies its points through a lambda, so
// reading from the table must change nothing.
TEST_F(TabelasReais, IncraLeTbDados)
{
    const QByteArray doc = GerarRelatorioIncra(EntradaRelatorioIncraAtual(DadosIncra()));
    EXPECT_TRUE(SemControlesDeLeitura(doc) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/incra_natural_acurado.rtf"))));
}

TEST_F(TabelasReais, TabelaAbertaContinuaAberta)
{
    dm->tbDados.Open();
    // Puts the cursor at the end on purpose: the reading must still return all 4 records, not just
    // those from the current position.
    dm->tbDados.Last();
    const QVector<Registro> r = LerRegistrosTabela(dm->tbDados);
    EXPECT_EQ(r.size(), 4);
    EXPECT_TRUE(dm->tbDados.Active());
    dm->tbDados.Close();
}

TEST_F(TabelasReais, TabelaQueFaltaDaErroComONomeDoArquivo)
{
    QFile::remove(pasta.filePath(QStringLiteral("dadospec.DB")));
    SelecaoAnalises s;
    s.Marcar(kDecretoPlanimetria);
    // Building the input and generating the report are both inside the try, so the error may come
    // from either step. FAIL leaves the function when nothing is thrown.
    try {
        GerarRelatorioAcuracia(EntradaRelatorioAtual(Dados(), TipoRelatorio::Completo, s));
        FAIL() << "devia recusar";
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("dadospec.DB"))) << e.Mensagem().toStdString();
    }
}

} // namespace
