// Operações de cursor das tabelas de pontos sobre arquivos de verdade.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"

namespace {
// Every test starts from an empty table that exists as real files in its own temporary folder and
// is already open. The tests drive the cursor through t and call Reabrir when they need to know
// what reached the disk and not just what is in memory.
class TabelaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be created.
        ASSERT_TRUE(dir.isValid());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        // The location has to be set before Open: an open table refuses to change it.
        t.SetDatabaseName(dir.path() + QLatin1Char('/'));
        t.Open();
    }
    // Adds one complete record and posts it. Inside a Lote the same call only accumulates, and the
    // files are written when the batch ends.
    void Acrescentar(const QString& chave, double e = 0)
    {
        t.Append();
        t.SetString(QStringLiteral("Ponto"), chave);
        t.SetFloat(QStringLiteral("E_Imagem"), e);
        t.Post();
    }
    // Walks the whole table, so it moves the cursor. Call it with no edit pending, because First
    // posts whatever is pending.
    QStringList Chaves()
    {
        QStringList r;
        t.First();
        // Next reaching the last record does not raise Eof yet; only the Next after it does.
        // Otherwise P3 would be missing from P1, P2, P3.
        while (!t.Eof()) {
            r << t.AsString(QStringLiteral("Ponto"));
            t.Next();
        }
        return r;
    }
    // Reabre a partir do disco (confere o que foi gravado).
    void Reabrir()
    {
        t.Close();
        t.Open();
    }
    // Declared before t, so it is destroyed after it: the table goes away while its folder still
    // exists.
    QTemporaryDir dir;
    Tabela t{EsquemaDados()};
};
} // namespace

TEST_F(TabelaTeste, VaziaTemOsDoisIndicadores)
{
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecordCount(), 0);
    // With no records the moves do nothing and raise no error. Both indicators stay on, and
    // reading gives null, zero or false.
    t.Next();
    t.Prior();
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_TRUE(t.IsNull(QStringLiteral("Ponto")));
    EXPECT_EQ(t.AsFloat(QStringLiteral("E_Imagem")), 0.0);
    EXPECT_FALSE(t.AsBoolean(QStringLiteral("Exclusão")));
}

TEST_F(TabelaTeste, NavegacaoEmOrdemDeChaveEIndicadores)
{
    Acrescentar(QStringLiteral("P3"));
    Acrescentar(QStringLiteral("P1"));
    Acrescentar(QStringLiteral("P2"));
    EXPECT_EQ(Chaves(), (QStringList{"P1", "P2", "P3"}));
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_FALSE(t.Bof() || t.Eof());
    // Unlike arriving with Next, Last raises Eof at once while P3 stays current and readable.
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("P3"));
    t.Next(); // no fim: fica no último
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("P3"));
    t.First();
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("P1"));
}

TEST_F(TabelaTeste, NovoRegistroIntocadoNaoDeixaNada)
{
    t.Append();
    // Leaving a new record that received no value drops it. If it were posted, a record with an
    // empty key would appear in the count.
    t.Append();
    t.First();
    EXPECT_EQ(t.RecordCount(), 0);
    Reabrir();
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(TabelaTeste, MovimentoGravaOPendenteEEleChegaAoDisco)
{
    t.Append();
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("A"));
    // The text is converted to the type of the field, with a comma as decimal separator: "12,5"
    // comes back as the number 12.5.
    t.SetString(QStringLiteral("E_Imagem"), QStringLiteral("12,5"));
    t.SetString(QStringLiteral("Exclusão"), QStringLiteral("Sim"));
    t.First(); // grava implicitamente
    Reabrir();
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsFloat(QStringLiteral("E_Imagem")), 12.5);
    EXPECT_TRUE(t.AsBoolean(QStringLiteral("Exclusão")));
    EXPECT_EQ(t.AsString(QStringLiteral("Exclusão")), QStringLiteral("Sim"));
    // A logical field that was never set comes back from disk as null, not as false, and its text
    // is empty.
    EXPECT_TRUE(t.IsNull(QStringLiteral("Exc_alt")));
    EXPECT_EQ(t.AsString(QStringLiteral("Exc_alt")), QString());
}

TEST_F(TabelaTeste, ViolacaoDeChaveDeixaORegistroPendente)
{
    Acrescentar(QStringLiteral("P1"));
    t.Append();
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("P1"));
    EXPECT_THROW(t.Post(), ErroTarvik);
    EXPECT_EQ(t.State(), Tabela::Estado::Insercao);
    EXPECT_THROW(t.Next(), ErroTarvik); // o movimento também não passa
    EXPECT_EQ(t.State(), Tabela::Estado::Insercao);
    // The refused record is still in insertion, so correcting its key is enough: the same record
    // is posted as P2 and the count becomes 2, not 3.
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("P2"));
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    // Editar a chave de um registro existente para uma que já existe também é recusado.
    t.First();
    t.Edit();
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("P2"));
    try {
        t.Post();
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Violação de chave"))) << e.Mensagem().toStdString();
    }
    // Gives up the change of P1 to P2, so the file must still hold both original keys.
    t.Cancel();
    Reabrir();
    EXPECT_EQ(Chaves(), (QStringList{"P1", "P2"}));
}

TEST_F(TabelaTeste, EscreverForaDeEdicaoERecusado)
{
    Acrescentar(QStringLiteral("P1"));
    // Post left the table out of editing, so a write needs Edit or Append first. An unknown field
    // name is refused even for reading.
    EXPECT_THROW(t.SetFloat(QStringLiteral("E_Imagem"), 1), ErroTarvik);
    EXPECT_THROW(t.AsFloat(QStringLiteral("Inexistente")), ErroTarvik);
}

TEST_F(TabelaTeste, ApagarSegueParaOProximoEOUltimoEsvazia)
{
    for (const char* c : {"A", "B", "C"})
        Acrescentar(QString::fromLatin1(c));
    t.First();
    t.Next(); // B
    t.Delete();
    // Deleting B makes the next record, C, current without any move.
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("C"));
    t.Last();
    t.Delete(); // apaga o último: o anterior fica corrente, fim de tabela
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("A"));
    t.Delete(); // o único
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.Eof());
    Reabrir();
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(TabelaTeste, ApagarDoInicioAteOFimEsvaziaTudo)
{
    for (int i = 0; i < 5; ++i)
        Acrescentar(QStringLiteral("P%1").arg(i));
    t.First();
    // The loop ends only if Eof stays off while records remain. After P3 is deleted, P4 is current
    // with Eof off; deleting P4 empties the table and turns it on.
    while (!t.Eof())
        t.Delete();
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(TabelaTeste, FecharDescartaOPendenteMasNaoOPostado)
{
    Acrescentar(QStringLiteral("P1"));
    t.Append();
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("P2"));
    // Close does not post, unlike a cursor move: P2 is lost and P1, already posted, stays.
    t.Close();
    t.Open();
    EXPECT_EQ(Chaves(), (QStringList{"P1"}));
}

TEST_F(TabelaTeste, LoteGravaUmaVezNoFim)
{
    {
        // The batch lasts as long as this object. The files are written when it is destroyed at
        // the end of the inner block.
        Tabela::Lote lote(t);
        for (int i = 0; i < 100; ++i)
            Acrescentar(QStringLiteral("K%1").arg(i, 3, 10, QChar('0')));
        // Ainda não gravado: outra tabela sobre os mesmos arquivos vê o estado antigo.
        Tabela outra(EsquemaDados());
        outra.SetDatabaseName(dir.path() + QLatin1Char('/'));
        outra.Open();
        EXPECT_EQ(outra.RecordCount(), 0);
    }
    // A table opened after the block reads what the batch left on disk, all 100 records at once.
    Tabela outra(EsquemaDados());
    outra.SetDatabaseName(dir.path() + QLatin1Char('/'));
    outra.Open();
    EXPECT_EQ(outra.RecordCount(), 100);
}

TEST_F(TabelaTeste, LocalSoMudaComATabelaFechada)
{
    EXPECT_THROW(t.SetDatabaseName(QStringLiteral("/tmp/")), ErroTarvik);
    t.Close();
    EXPECT_NO_THROW(t.SetDatabaseName(QStringLiteral("PEC")));
}

TEST_F(TabelaTeste, TextoCortadoNoTamanhoDoCampo)
{
    t.Append();
    // Sixteen letters go in and the first ten, A to J, stay. The excess is cut without an error.
    t.SetString(QStringLiteral("Ponto"), QStringLiteral("ABCDEFGHIJKLMNOP"));
    t.Post();
    EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(TabelaTeste, LogicoRecusaTextoQueNaoESimNemNao)
{
    // Append comes first so that the refusals are due to the texts and not to writing outside
    // editing. SetString itself refuses them, before any Post; "2.5" fails because the separator
    // is a comma.
    t.Append();
    EXPECT_THROW(t.SetString(QStringLiteral("Grosseiro"), QStringLiteral("talvez")), ErroTarvik);
    EXPECT_THROW(t.SetString(QStringLiteral("E_Imagem"), QStringLiteral("2.5")), ErroTarvik);
}

TEST(TabelaArquivos, ArquivoAusenteDaErroComONome)
{
    QTemporaryDir dir;
    Tabela t(EsquemaNbr());
    t.SetDatabaseName(dir.path() + QLatin1Char('/'));
    try {
        t.Open();
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("dadosnbr.DB"))) << e.Mensagem().toStdString();
    }
    // An Open that fails must leave the table closed, not half open.
    EXPECT_FALSE(t.Active());
}

TEST_F(TabelaTeste, LoteForaDeOrdemFicaEmOrdemEConfereChaves)
{
    // M is on disk before the batch starts, so the keys added below have to be checked against it
    // too.
    Acrescentar(QStringLiteral("M"));
    {
        Tabela::Lote lote(t);
        for (const char* c : {"Z", "B", "Y", "A", "N"})
            Acrescentar(QString::fromLatin1(c));
        // Chave repetida entre as ainda não juntadas e entre as já gravadas.
        t.Append();
        // The same pending record serves both checks: B collides with a key added in this batch, M
        // with the one written before it.
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("B"));
        EXPECT_THROW(t.Post(), ErroTarvik);
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("M"));
        EXPECT_THROW(t.Post(), ErroTarvik);
        t.Cancel();
        // O corrente é o último gravado.
        EXPECT_EQ(t.AsString(QStringLiteral("Ponto")), QStringLiteral("N"));
        // M plus the five of the batch. The count already includes records that are not on disk
        // yet.
        EXPECT_EQ(t.RecordCount(), 6);
    }
    Reabrir();
    EXPECT_EQ(Chaves(), (QStringList{"A", "B", "M", "N", "Y", "Z"}));
}
