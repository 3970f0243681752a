// Limite de outliers, marcação do campo Grosseiro numa tabela de verdade e os dois botões.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apoio_estatisticas.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "stats/estatisticas.h"
#include "stats/outliers.h"

namespace {

// The tests fill a real table in a temporary folder, let MarcarOutliers compute a limit and write
// the Grosseiro field, and then read the rows back. Marking comes first; ExcluirOutliersMarcados
// later turns marks into exclusions, and DesmarcarTodasExclusoes clears exclusions without
// touching the marks. Excluded rows can still be marked, but they do not enter the count. Several
// tests park the cursor on the last row to show that the operations return to the first.
const QString Abs = QStringLiteral("Residuo_Abs");
// The accent is part of the field name in this table. The other table used below spells it
// "Exclusao", so the two are not interchangeable.
const QString Exc = QStringLiteral("Exclusão");

// Each test gets its own folder and an empty table, so rows and marks never pass from one test to
// another.
class Outliers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so nothing runs on an invalid
        // folder.
        ASSERT_TRUE(dir.isValid());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        t.SetDatabaseName(dir.path() + QLatin1Char('/'));
        t.Open();
    }
    // Appends and posts one row. Tests list their expected flags in the order of these calls.
    void Ponto(const QString& chave, double residuo, bool excluido = false, bool grosseiro = false)
    {
        t.Append();
        t.SetString(QStringLiteral("Ponto"), chave);
        t.SetFloat(Abs, residuo);
        t.SetBoolean(Exc, excluido);
        t.SetBoolean(campos::Grosseiro, grosseiro);
        t.Post();
    }
    // Valores do campo, em ordem de tabela.
    QVector<bool> Logicos(const QString& campo)
    {
        QVector<bool> r;
        // The walk leaves the cursor at the end of the table, so a check on RecNo has to come
        // before this call.
        for (t.First(); !t.Eof(); t.Next())
            r << t.AsBoolean(campo);
        return r;
    }
    // Builds the input for the statistics: excluded rows are skipped and the residual is rounded
    // to Fixo4.
    std::vector<Fixo4> Participantes()
    {
        std::vector<Fixo4> r;
        for (t.First(); !t.Eof(); t.Next())
            if (!t.AsBoolean(Exc))
                r.push_back(F(t.AsFloat(Abs)));
        return r;
    }
    // The defaults give a factor of 3 and leave the mean out of the limit: EP 3 yields 9 even with
    // a mean of 1.25.
    TOpcoes PadraoOpcoes() const { return TOpcoes{}; }

    QTemporaryDir dir;
    // Declared after dir so that it is destroyed first, before the temporary folder is removed.
    Tabela t{EsquemaDados()};
};

} // namespace

TEST(LimiteOutlier, ExemplosComESemMedia)
{
    // Escala 1:10 000, classe B: EP = 0,0003 × 10 000 = 3 m.
    EXPECT_EQ(LimiteOutlier(F(1.25L), F(3), F(3), false), F(9));
    // With the mean switched on, its absolute value is added: 1.25 + 3 · 3 = 10.25.
    EXPECT_EQ(LimiteOutlier(F(1.25L), F(3), F(3), true), F(10.25L));
    EXPECT_EQ(LimiteOutlier(F(-1.25L), F(3), F(3), true), F(10.25L)); // |média|
    EXPECT_EQ(LimiteOutlier(F(0), F(1.7L), F(2.5L), false), F(4.25L));
    TOpcoes o;
    o.UsarMediaDiscrepancias = true;
    EXPECT_EQ(LimiteOutlier(F(0.5L), F(3), o), F(9.5L));
}

TEST_F(Outliers, MarcaAcimaDoLimiteEContaSoOsQueParticipam)
{
    // The comparison is strict: 9.0 equals the limit and stays unmarked, while 9.0001 is marked.
    Ponto("P1", 9.0);
    Ponto("P2", 9.0001);
    Ponto("P3", 12.0, true);       // excluído: marcado, não contado
    Ponto("P4", 1.0, false, true); // marca antiga é apagada
    Ponto("P5", 0.5, true, true);
    // Moves away from the first row; otherwise the RecNo check below would pass even if the cursor
    // had not been moved back.
    t.Last();
    const ResultadoOutliers r = MarcarOutliers(t, Abs, Exc, F(1.25L), F(3), PadraoOpcoes());
    EXPECT_EQ(r.LimiteOutlier, F(9));
    EXPECT_EQ(t.RecNo(), 0);
    // P2 and P3 are both marked, but only P2 takes part.
    EXPECT_EQ(r.OutliersDetectados, 1);
    EXPECT_EQ(Logicos(campos::Grosseiro), (QVector<bool>{false, true, true, false, false}));
    // As marcas estão no disco.
    t.Close();
    t.Open();
    EXPECT_EQ(Logicos(campos::Grosseiro), (QVector<bool>{false, true, true, false, false}));
}

// Com as discrepâncias e exclusões já em mãos, sem tabela: o mesmo limite, as mesmas marcas e a
// mesma contagem que lendo a tabela.
TEST_F(Outliers, ListasJaCalculadasClassificamComoATabela)
{
    Ponto("P1", 9.0);
    Ponto("P2", -9.0001);
    Ponto("P3", 12.0, true);
    Ponto("P4", 1.0, false, true);
    Ponto("P5", 0.5, true, true);
    // Position i here must describe the same point as row i of the table and entry i of exc.
    const std::vector<Fixo4> disc = {F(9.0L), F(-9.0001L), F(12.0L), F(1.0L), F(0.5L)};
    const std::vector<char> exc = {0, 0, 1, 0, 1};
    std::vector<char> marcas;
    // marcas is an output: it goes in empty and comes back with one entry per discrepancy.
    const ResultadoOutliers r = ClassificarOutliers(disc, exc, F(1.25L), F(3), PadraoOpcoes(), marcas);
    EXPECT_EQ(r.LimiteOutlier, F(9));
    EXPECT_EQ(r.OutliersDetectados, 1);
    EXPECT_EQ(marcas, (std::vector<char>{0, 1, 1, 0, 0}));
    const ResultadoOutliers pelaTabela = MarcarOutliers(t, Abs, Exc, F(1.25L), F(3), PadraoOpcoes());
    EXPECT_EQ(pelaTabela.LimiteOutlier, r.LimiteOutlier);
    EXPECT_EQ(pelaTabela.OutliersDetectados, r.OutliersDetectados);
    EXPECT_EQ(Logicos(campos::Grosseiro), (QVector<bool>{false, true, true, false, false}));
}

TEST_F(Outliers, ComparaOModuloDaDiscrepancia)
{
    Tabela nbr{EsquemaNbr()};
    ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaNbr());
    nbr.SetDatabaseName(dir.path() + QLatin1Char('/'));
    nbr.Open();
    const double di[] = {-9.5, 2.0, 9.5, -1.0};
    int k = 0;
    for (const double d : di) {
        nbr.Append();
        nbr.SetString(QStringLiteral("ID"), QStringLiteral("D%1").arg(++k));
        nbr.SetFloat(QStringLiteral("Di"), d);
        nbr.Post();
    }
    // The limit is 3 · 3 = 9, so -9.5 and 9.5 are both marked. The exclusion field was not set in
    // these rows and they count as participating.
    const ResultadoOutliers r =
        MarcarOutliers(nbr, QStringLiteral("Di"), QStringLiteral("Exclusao"), F(0), F(3), PadraoOpcoes());
    EXPECT_EQ(r.OutliersDetectados, 2);
    QVector<bool> g;
    for (nbr.First(); !nbr.Eof(); nbr.Next())
        g << nbr.AsBoolean(campos::Grosseiro);
    EXPECT_EQ(g, (QVector<bool>{true, false, true, false}));
}

TEST_F(Outliers, CampoInexistenteRecusa)
{
    Ponto("P1", 1.0);
    EXPECT_THROW(MarcarOutliers(t, QStringLiteral("Residuo_X"), Exc, F(0), F(1), PadraoOpcoes()), ErroTarvik);
    EXPECT_THROW(ExcluirOutliersMarcados(t, QStringLiteral("Exclusao")), ErroTarvik); // tbDados tem acento
}

TEST_F(Outliers, BotoesDeExclusao)
{
    Ponto("P1", 1.0, false, true);
    Ponto("P2", 2.0, true); // excluído à mão
    Ponto("P3", 3.0, false, true);
    Ponto("P4", 4.0);
    t.Last();
    // The return value counts rows that change. P1 and P3 do; P2 is already excluded and carries
    // no mark. A second call therefore returns 0.
    EXPECT_EQ(ExcluirOutliersMarcados(t, Exc), 2);
    EXPECT_EQ(t.RecNo(), 0); // volta ao primeiro registro
    EXPECT_EQ(Logicos(Exc), (QVector<bool>{true, true, true, false}));
    // Segunda vez nada muda.
    EXPECT_EQ(ExcluirOutliersMarcados(t, Exc), 0);
    EXPECT_EQ(Logicos(Exc), (QVector<bool>{true, true, true, false}));
    // Desmarcar limpa também a exclusão feita à mão, e fica gravado.
    EXPECT_EQ(DesmarcarTodasExclusoes(t, Exc), 3);
    t.Close();
    EXPECT_EQ(DesmarcarTodasExclusoes(t, Exc), 0); // abre a tabela fechada
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(Logicos(Exc), (QVector<bool>{false, false, false, false}));
    // Clearing the exclusions leaves the marks as they were, so the same outliers could be
    // excluded again without a new marking.
    EXPECT_EQ(Logicos(campos::Grosseiro), (QVector<bool>{true, false, true, false}));
}

TEST_F(Outliers, NovaExecucaoDepoisDeExcluirMoveOLimite)
{
    // Com a média no limite, excluir o outlier negativo sobe a média e o limite.
    for (int i = 0; i < 5; ++i)
        Ponto(QStringLiteral("A%1").arg(i), 2.9);
    Ponto("B1", 3.5);
    Ponto("B2", -20.0);
    TOpcoes o;
    o.FatorOutlier = F(3);
    o.UsarMediaDiscrepancias = true;
    const Fixo4 ep = F(1);

    // First round: (5 · 2.9 + 3.5 - 20) / 7 = -0.2857, and the limit is 3 + 0.2857 = 3.2857. Both
    // 3.5 and -20 pass it.
    EstatisticasDiscrepancias e = CalcularEstatisticas(Participantes(), RmsPopulacional);
    ResultadoOutliers r = MarcarOutliers(t, Abs, Exc, e.Media, ep, o);
    EXPECT_EQ(e.Media, F(-0.2857L));
    EXPECT_EQ(r.LimiteOutlier, F(3.2857L));
    EXPECT_EQ(r.OutliersDetectados, 2);

    EXPECT_EQ(ExcluirOutliersMarcados(t, Exc), 2);
    // The statistics must be read again after the exclusion. Only the five 2.9 values remain, so
    // the limit becomes 3 + 2.9 = 5.9.
    e = CalcularEstatisticas(Participantes(), RmsPopulacional);
    r = MarcarOutliers(t, Abs, Exc, e.Media, ep, o);
    EXPECT_EQ(e.NumeroPontos, 5);
    EXPECT_EQ(r.LimiteOutlier, F(5.9L));
    EXPECT_EQ(r.OutliersDetectados, 0);
    // 3,5 deixou de ser outlier; -20 continua marcado, mas excluído.
    EXPECT_EQ(Logicos(campos::Grosseiro), (QVector<bool>{false, false, false, false, false, false, true}));
}

TEST(DestaqueOutliers, CoresDasLinhas)
{
    // Exclusion wins over the outlier mark: a row with both flags is shown as excluded.
    EXPECT_EQ(DestaqueDaLinha(false, false), DestaqueLinha::Padrao);
    EXPECT_EQ(DestaqueDaLinha(true, false), DestaqueLinha::Outlier);
    EXPECT_EQ(DestaqueDaLinha(true, true), DestaqueLinha::Excluido);
    EXPECT_EQ(DestaqueDaLinha(false, true), DestaqueLinha::Excluido);
    EXPECT_EQ(CorLinhaOutlier, 0x99FFFFu);
    EXPECT_EQ(CorLinhaExcluida, 0xEDEDEDu);
}
