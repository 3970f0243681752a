// Os gráficos das discrepâncias como dados, sem desenho: definições, leitura da tabela,
// escala do eixo vertical e disposição dos rótulos do eixo horizontal.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "analysis/graficos.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"

using namespace graficos;

namespace {

// Checks the numbers and texts a discrepancy chart is built from, against expected values kept in
// local case tables. The scale, label and definition tests call functions directly, with no
// project behind them. The reading tests use a fixture that creates empty Paradox tables in a
// temporary folder, writes points through the data module and reads them back as chart data. That
// fixture shares the pointer dm with the code under test: it must point at the module before a
// chart table is looked up, and it is cleared before the module is destroyed.
struct CasoEscala {
    double minimo, maximo;
    int intervalos;
    double esperadoMin, esperadoMax;
    // Counts the tick marks with both ends included, so it is one more than the intervals drawn: 0
    // to 1 in steps of 0.2 gives five intervals and six marks.
    int marcas;
    // When left empty the label texts are not compared, only their number.
    QStringList rotulos;
};

TEST(EscalaGrafico, PassosRedondosQueCobremOsValores)
{
    // The raw step is the range over the allowed intervals, and the expected step is the next
    // round value up. For 0 to 9 in 4 intervals, 9/4 = 2.25 becomes 2.5, so the axis ends at 10
    // with 5 marks. For -7.5 to 0 in 6, 1.25 becomes 2, so it starts at -8 and needs only 4
    // intervals.
    const CasoEscala casos[] = {
        {0, 1, 6, 0, 1, 6, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
        {-0.48, 0.25, 6, -0.6, 0.4, 6, {"-0,6", "-0,4", "-0,2", "0,0", "0,2", "0,4"}},
        {-2.57, 1.24, 6, -3, 2, 6, {"-3", "-2", "-1", "0", "1", "2"}},
        {-7.5, 0, 6, -8, 0, 5, {"-8", "-6", "-4", "-2", "0"}},
        {0, 0.0037, 6, 0, 0.004, 5, {"0,000", "0,001", "0,002", "0,003", "0,004"}},
        {-1.08, 0.95, 12, -1.2, 1.0, 12, {}},
        {0, 9, 4, 0, 10, 5, {"0,0", "2,5", "5,0", "7,5", "10,0"}},
        {-1e6, 3e6, 6, -1e6, 3e6, 5, {"-1000000", "0", "1000000", "2000000", "3000000"}},
    };
    for (const CasoEscala& c : casos) {
        SCOPED_TRACE(testing::Message() << c.minimo << " .. " << c.maximo);
        const EscalaEixo e = EscalaAgradavel(c.minimo, c.maximo, c.intervalos);
        // The ends are multiples of a decimal step such as 0.2, which binary doubles cannot hold
        // exactly, hence the small margin.
        EXPECT_NEAR(e.minimo, c.esperadoMin, 1e-12);
        EXPECT_NEAR(e.maximo, c.esperadoMax, 1e-12);
        EXPECT_EQ(e.marcas, c.marcas);
        // No margin here: an end that fell inside the data by a single rounding error would fail.
        // The cases 0 to 1 and -1e6 to 3e6 put the data exactly on the ends.
        EXPECT_LE(e.minimo, c.minimo);
        EXPECT_GE(e.maximo, c.maximo);
        const QStringList r = RotulosEscala(e);
        EXPECT_EQ(r.size(), e.marcas);
        if (!c.rotulos.isEmpty()) {
            EXPECT_EQ(r, c.rotulos);
        }
        // Refuses a signed zero. "-0,0" has 4 characters and 2 zeros, which matches size minus 2,
        // while "-0,2" has only one zero and passes.
        for (const QString& t : r)
            EXPECT_FALSE(t.startsWith(QStringLiteral("-0")) && t.count(QLatin1Char('0')) == t.size() - 2)
                << t.toStdString();
    }
}

TEST(EscalaGrafico, ValorInfinitoDaUmaEscalaValida)
{
    // An infinite range has no usable step, so the expected result is a finite fallback from 0 to
    // 1 in steps of 0.5.
    const EscalaEixo e = EscalaAgradavel(0, std::numeric_limits<double>::infinity(), 6);
    EXPECT_LT(e.minimo, e.maximo);
    EXPECT_EQ(RotulosEscala(e), (QStringList{"0,0", "0,5", "1,0"}));
}

TEST(EscalaGrafico, EscalaVerticalDasSeriesVisiveisSempreComOZero)
{
    const QVector<double> positivos{0.5, 1.7, 0.2};
    const QVector<double> negativos{-2.4, -0.1, 0};
    // Only 0.3 is finite here, so the expected axis is 0 to 0.3, six steps of 0.05.
    const QVector<double> comInfinito{std::numeric_limits<double>::infinity(), std::nan(""), 0.3};
    const QVector<double> zeros{0, 0, 0};
    struct Caso {
        // Holds pointers and not copies, so the vectors above must outlive the cases.
        QVector<const QVector<double>*> series;
        // Both series together span -2.4 to 1.7, that is 4.1. Over 6 intervals this is 0.68,
        // rounded up to 1; over 12 it is 0.34, rounded up to 0.5.
        bool denso;
        double minimo, maximo, passo;
    } casos[] = {
        {{&positivos}, false, 0, 2, 0.5},    // o zero entra mesmo sem valor negativo
        {{&negativos}, false, -2.5, 0, 0.5}, // e mesmo sem valor positivo
        {{&positivos, &negativos}, false, -3, 2, 1},
        {{&positivos, &negativos}, true, -2.5, 2, 0.5}, // denso: o dobro de intervalos
        {{&comInfinito}, false, 0, 0.3, 0.05},          // não finitos não contam
        {{&zeros}, false, 0, 1, 0.2},                   // tudo zero: de 0 a 1
        {{}, false, 0, 1, 0.2},                         // nenhuma série visível
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.series.size() << " série(s), denso " << c.denso);
        const EscalaEixo e = EscalaVertical(c.series, c.denso);
        EXPECT_NEAR(e.minimo, c.minimo, 1e-12);
        EXPECT_NEAR(e.maximo, c.maximo, 1e-12);
        EXPECT_NEAR(e.passo, c.passo, 1e-12);
    }
}

// Pads the number with zeros to three digits, so keys up to P999 all have four characters and
// whether they fit depends only on how many there are.
QStringList Chaves(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    return r;
}

TEST(EixoHorizontalGrafico, TodasAsChavesAteOLimiteDepoisSalteadasEDePeQuandoNaoCabem)
{
    struct Caso {
        QStringList rotulos;
        bool porCategoria, emPe;
        // Distance between the indices of two shown keys. With 41 keys and step 2 the indices 0, 2
        // ... 40 give 21 labels; with 150, step 3 would still leave 50, so step 4 leaves 38.
        int visiveis, passo;
    } casos[] = {
        {{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}, true, false, 3, 1},
        {{}, true, false, 0, 1},
        {Chaves(22), true, false, 22, 1}, // 22 rótulos de 4 caracteres cabem lado a lado
        {Chaves(23), false, true, 23, 1}, // 23 já não cabem: de pé, cada um no centro da barra
        {Chaves(40), false, true, 40, 1},
        {Chaves(41), false, false, 21, 2}, // acima do limite, uma a cada duas, que cabem deitadas
        {Chaves(150), false, true, 38, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulos.size());
        const EixoHorizontal e = DisporEixoX(c.rotulos);
        EXPECT_EQ(e.porCategoria, c.porCategoria);
        EXPECT_EQ(e.emPe, c.emPe);
        // Fatal on purpose of the loop below, which indexes both lists by the same position.
        ASSERT_EQ(e.rotulos.size(), c.visiveis);
        ASSERT_EQ(e.posicoes.size(), c.visiveis);
        EXPECT_LE(e.rotulos.size(), MaximoRotulosEixoX);
        for (int i = 0; i < e.posicoes.size(); ++i) {
            EXPECT_EQ(e.posicoes[i], i * c.passo);
            EXPECT_EQ(e.rotulos[i], c.rotulos[e.posicoes[i]]);
        }
    }
    // Rótulos longos ficam de pé mesmo quando são poucos.
    EXPECT_TRUE(DisporEixoX({QString(60, QLatin1Char('A')), QString(60, QLatin1Char('B'))}).emPe);
}

TEST(EixoHorizontalGrafico, ContornoPretoSoEnquantoAsBarrasSaoPoucas)
{
    // The accepted pairs both multiply to 120 bars and the refused ones to 123 and 121, so the
    // limit is on the product and not on either argument alone.
    EXPECT_TRUE(BarrasComBorda(40, 3));
    EXPECT_TRUE(BarrasComBorda(120, 1));
    EXPECT_FALSE(BarrasComBorda(41, 3));
    EXPECT_FALSE(BarrasComBorda(121, 1));
}

TEST(DefinicaoGrafico, QuatroGraficosComSuasTabelasCamposECores)
{
    struct Caso {
        TipoGrafico tipo;
        const char* classe;
        bool tabelaNbr;
        QStringList campos, cores;
    } casos[] = {
        {TipoGrafico::Planimetrico,
         "TFgrafico1",
         false,
         {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs")},
         {QStringLiteral("#0072b2"), QStringLiteral("#009e73"), QStringLiteral("#d55e00")}},
        {TipoGrafico::DistanciasNbr, "TFgrafico2", true, {QStringLiteral("Di")}, {QStringLiteral("#d55e00")}},
        {TipoGrafico::Altimetrico, "TFgrafico3", false, {QStringLiteral("Residuo_H")}, {QStringLiteral("#d55e00")}},
        {TipoGrafico::AltimetricoNbr, "TFgrafico4", true, {QStringLiteral("Hi")}, {QStringLiteral("#d55e00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        const DefinicaoGrafico& d = Definicao(c.tipo);
        EXPECT_EQ(d.classe, QString::fromLatin1(c.classe));
        EXPECT_EQ(d.tabelaNbr, c.tabelaNbr);
        QStringList campos, cores;
        // Collected in the order of the definition, so a swapped, missing or extra series fails
        // the comparison as well as a wrong name.
        for (const SerieGrafico& s : d.series) {
            campos << s.campo;
            cores << s.cor;
        }
        EXPECT_EQ(campos, c.campos);
        EXPECT_EQ(cores, c.cores);
    }
    // Só o planimétrico tem legenda; só o das distâncias tem o eixo vertical denso.
    EXPECT_TRUE(Definicao(TipoGrafico::Planimetrico).legendaVisivel);
    EXPECT_TRUE(Definicao(TipoGrafico::DistanciasNbr).eixoYDenso);
    EXPECT_FALSE(Definicao(TipoGrafico::Altimetrico).eixoYDenso);
}

class DadosDoGrafico : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The files must exist before a test opens the tables through the module.
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaNbr());
        modulo = std::make_unique<Tdm>();
        modulo->DefinirLocal(dir.path() + QLatin1Char('/'));
        // Only an alias: modulo keeps the ownership.
        dm = modulo.get();
    }
    void TearDown() override
    {
        // Goes through modulo, so it works even if a test stopped while dm was null.
        modulo->tbDados.Close();
        modulo->tbNbr.Close();
        dm = nullptr;
    }
    // Pontos gravados fora de ordem; valor vazio = campo nulo.
    void Gravar(const QVector<QPair<QString, std::optional<double>>>& pontos)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        {
            // The inner block ends the batch before the table is closed below.
            Tabela::Lote lote(t);
            for (const auto& [chave, h] : pontos) {
                t.Append();
                t.SetString(QStringLiteral("Ponto"), chave);
                if (h)
                    t.SetFloat(QStringLiteral("Residuo_H"), *h);
                t.Post();
            }
        }
        t.Close();
    }

    // Declared before modulo, so it is destroyed after it: the folder is removed only once the
    // module that uses its files is gone.
    QTemporaryDir dir;
    std::unique_ptr<Tdm> modulo;
};

TEST_F(DadosDoGrafico, ChavesEmOrdemVazioEhZeroETabelaComoEstava)
{
    Gravar({{QStringLiteral("P3"), 1.5}, {QStringLiteral("P1"), -0.75}, {QStringLiteral("P2"), std::nullopt}});
    const DefinicaoGrafico& d = Definicao(TipoGrafico::Altimetrico);
    Tabela& t = TabelaDoGrafico(TipoGrafico::Altimetrico);
    // Compares addresses: the chart must read the module's own table, whose open state and
    // position are checked below.
    EXPECT_EQ(&t, &dm->tbDados);

    // Fechada: lida e fechada de novo.
    const DadosGrafico fechada = LerDados(t, d);
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(fechada.rotulos, (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    // The outer index is the series and the inner one the point, so one field read over three
    // points gives one list of three.
    ASSERT_EQ(fechada.valores.size(), 1);
    EXPECT_EQ(fechada.valores[0], (QVector<double>{-0.75, 0, 1.5}));

    // Aberta, parada no segundo registro: continua aberta e no mesmo lugar.
    t.Open();
    // Positions count from zero, so 1 is the second record.
    t.MoverPara(1);
    const DadosGrafico aberta = LerDados(t, d);
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(aberta.rotulos, fechada.rotulos);
    EXPECT_EQ(aberta.valores, fechada.valores);
}

TEST_F(DadosDoGrafico, CampoQueFaltaOuNenhumProjetoSaoErros)
{
    // A copy, so that changing the field name does not touch the definition returned by reference.
    DefinicaoGrafico d = Definicao(TipoGrafico::Altimetrico);
    d.series[0].campo = QStringLiteral("Nao_Ha");
    // Caught by hand because the message has to name the missing field, which a plain check for
    // the exception type would not show.
    try {
        LerDados(dm->tbDados, d);
        ADD_FAILURE() << "devia recusar o campo que falta";
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Nao_Ha"))) << e.Mensagem().toStdString();
    }
    // The table was closed before the call, so it must be closed again on the error path too.
    EXPECT_FALSE(dm->tbDados.Active());
    // Stands for having no project open.
    dm = nullptr;
    EXPECT_THROW(TabelaDoGrafico(TipoGrafico::Planimetrico), ErroTarvik);
    dm = modulo.get();
}

} // namespace
