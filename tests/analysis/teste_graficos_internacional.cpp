// Gráfico das discrepâncias dos padrões internacionais: os valores vêm do último resultado (a
// análise nada grava na tabela), todos os pontos na ordem da tabela, e as tolerâncias são a
// acurácia NSSDA a 95 % e, com a escala, o PEC da classe obtida.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "analysis/internacional.h"
#include "comum/apoio.h"
#include "comum/r_falso.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "report/resultados.h"

using namespace graficos;

namespace {

// Follows the international standards chart from stored points to chart data: a project is made
// through the CLI, points are written to its table, the analysis runs from its registered
// description, and values and tolerance lines are read back. Points must be written before the
// run, and the run must come before reading, because the chart takes its values from the last
// result and not from the table. Results and dm live outside the fixture, so results are cleared
// on both sides of a test and dm is released at the end.
class GraficoInternacional : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZerarResultados();
        const QString pasta = dir.path() + QStringLiteral("/p");
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        dm = &modulo;
        dm->DefinirLocal(pasta + QLatin1Char('/'));
    }
    void TearDown() override
    {
        dm->tbDados.Close();
        dm = nullptr;
        ZerarResultados();
    }

    // Seis pontos com dx = ±0,03 e dz = ±0,01; dy = ±fatorY × 0,03. Um sétimo, P00, excluído
    // das duas partes, com discrepâncias grandes que não entram em nenhuma conta.
    void Gravar(double fatorY)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        // The field coordinates are the same for all points, so the discrepancy, image minus
        // field, is exactly the dx, dy or dz passed in, up to rounding.
        const auto ponto = [&t](const QString& id, double dx, double dy, double dz, bool excluido) {
            t.Append();
            t.SetString(QStringLiteral("Ponto"), id);
            t.SetFloat(QStringLiteral("E_Campo"), 1000.0);
            t.SetFloat(QStringLiteral("N_Campo"), 2000.0);
            t.SetFloat(QStringLiteral("H_Campo"), 500.0);
            t.SetFloat(QStringLiteral("E_Imagem"), 1000.0 + dx);
            t.SetFloat(QStringLiteral("N_Imagem"), 2000.0 + dy);
            t.SetFloat(QStringLiteral("H_Imagem"), 500.0 + dz);
            t.SetBoolean(QStringLiteral("Exclusão"), excluido);
            t.SetBoolean(QStringLiteral("Exc_alt"), excluido);
            t.Post();
        };
        for (int i = 0; i < 6; ++i) {
            // s changes sign at each point and u at each pair, giving + - + - + - and + + - - + +.
            // The size of each component stays constant, so the RMSE is that size whatever the
            // signs.
            const double s = i % 2 ? -1.0 : 1.0, u = (i / 2) % 2 ? -1.0 : 1.0;
            ponto(QStringLiteral("P%1").arg(i + 1), 0.03 * s, fatorY * 0.03 * u, 0.01 * s, false);
        }
        // Written last, yet expected first when read, because the order is by key. Its large
        // values would upset the tolerances at once if the exclusion were ignored.
        ponto(QStringLiteral("P00"), 5.0, -4.0, 3.0, true);
        t.Close();
    }

    // Texts left out of the map reach the analysis as parameters not filled in; an empty map runs
    // it without a scale.
    void Rodar(const QMap<QString, QString>& textos)
    {
        const DescricaoAnalise* d = AnalisePorId(QStringLiteral("padroes-internacionais"));
        ASSERT_TRUE(d);
        apoio::ExecutorRProibido semR;
        const ResultadoAnalise x = d->executar(d->LerEntrada(textos), TOpcoes{}, {}, semR);
        // Closed here so that a later check can tell whether reading the chart values opened the
        // table.
        d->tabela().Close();
        // A fatal failure only leaves this helper; the calling test carries on.
        ASSERT_TRUE(x.desfecho.Concluida());
    }

    QTemporaryDir dir;
    Tdm modulo;
};

TEST_F(GraficoInternacional, DefinicaoLeOResultadoComTresSeriesNaPaleta)
{
    const DescricaoAnalise* d = AnalisePorId(QStringLiteral("padroes-internacionais"));
    ASSERT_TRUE(d);
    // The description keeps the chart as an integer, hence the cast.
    ASSERT_EQ(d->grafico, static_cast<int>(TipoGrafico::Internacional));
    const DefinicaoGrafico& g = Definicao(TipoGrafico::Internacional);
    EXPECT_EQ(g.classe, QStringLiteral("TFgrafico5"));
    EXPECT_TRUE(g.doResultado);
    EXPECT_TRUE(g.legendaVisivel);
    ASSERT_EQ(g.series.size(), 3);
    const QStringList cores{paleta::Azul, paleta::VerdeAzulado, paleta::Vermelhao};
    const QStringList titulos{QStringLiteral("dx (m)"), QStringLiteral("dy (m)"), QStringLiteral("dz (m)")};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g.series[k].titulo, titulos[k]);
        EXPECT_EQ(g.series[k].cor, cores[k]);
        // There is no column to name, since the series are filled from the result.
        EXPECT_TRUE(g.series[k].campo.isEmpty());
    }
    // The owner window and the chart alone must both lead to this analysis.
    EXPECT_EQ(AnaliseDoGrafico(TipoGrafico::Internacional, QStringLiteral("TFinternacional")), d->id);
    EXPECT_EQ(AnaliseDoGrafico(TipoGrafico::Internacional), d->id);
}

TEST_F(GraficoInternacional, ValoresDoUltimoResultadoComTodosOsPontos)
{
    Gravar(1);
    // Antes de rodar não há pontos, embora a tabela tenha sete.
    const DadosGrafico antes = LerValores(TipoGrafico::Internacional);
    EXPECT_TRUE(antes.rotulos.isEmpty());
    // The three series exist even without points; each is just empty.
    ASSERT_EQ(antes.valores.size(), 3);
    EXPECT_TRUE(antes.valores[0].isEmpty());
    EXPECT_TRUE(ToleranciasDaAnalise(QStringLiteral("padroes-internacionais")).isEmpty());

    Rodar({});
    const DadosGrafico d = LerValores(TipoGrafico::Internacional);
    // Na ordem da tabela (pela chave), o excluído também, com as suas discrepâncias.
    EXPECT_EQ(d.rotulos,
              (QStringList{QStringLiteral("P00"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                           QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6")}));
    ASSERT_EQ(d.valores.size(), 3);
    // Rows are dx, dy, dz and columns are P00, P1 to P6. P3 is written with i = 2, so s = 1 and u
    // = -1, which gives 0.03, -0.03 and 0.01 in the fourth column.
    const double esperados[3][7] = {{5.0, 0.03, -0.03, 0.03, -0.03, 0.03, -0.03},
                                    {-4.0, 0.03, 0.03, -0.03, -0.03, 0.03, 0.03},
                                    {3.0, 0.01, -0.01, 0.01, -0.01, 0.01, -0.01}};
    for (int k = 0; k < 3; ++k) {
        // Fatal, because the inner loop indexes seven values.
        ASSERT_EQ(d.valores[k].size(), 7) << k;
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(d.valores[k][i], esperados[k][i], 1e-9) << k << " " << i;
    }
    // A tabela continua sem as discrepâncias: quem lê é o resultado.
    EXPECT_FALSE(dm->tbDados.Active());
}

TEST_F(GraficoInternacional, ToleranciasNssdaEPecDaClasseObtida)
{
    // RMSE_x = 0,03; RMSE_r = 0,03·√(1 + f²); RMSE_z = 0,01. A NSSDA vale com razão ≥ 0,6.
    const double rmseR = 0.03 * std::sqrt(2.0);
    // With factor 1, RMSE_r = 0.03 × 1.4142 = 0.0424 and 1.7308 × 0.0424 = 0.0734 m; vertically
    // 1.96 × 0.01 = 0.0196 m. At 1/1000 the class A limit of 0.28 mm is 0.28 m on the ground. At
    // 1/10 even class D allows only 0.01 m, less than the 0.0424 m radial error of the points, so
    // no class is met and the widest limit is shown.
    struct Caso {
        const char* nome;
        // Also the ratio between the RMSE of y and of x. At 1/3 it falls below 0.6; all six radial
        // errors are then equal, so the 95th percentile is that same value, √0.001 = 0.0316.
        double fatorY;
        QMap<QString, QString> textos;
        std::vector<LinhaTolerancia> esperadas;
    } casos[] = {
        {"sem escala",
         1,
         {},
         {{QStringLiteral("NSSDA 95 % horizontal (0,0734 m)"), 1.7308 * rmseR, paleta::CinzaEscuro, false},
          {QStringLiteral("NSSDA 95 % vertical (0,0196 m)"), 1.96 * 0.01, paleta::CinzaEscuro, true}}},
        {"classe A a 1/1000",
         1,
         {{QStringLiteral("escala"), QStringLiteral("1000")}},
         {{QStringLiteral("NSSDA 95 % horizontal (0,0734 m)"), 1.7308 * rmseR, paleta::CinzaEscuro, false},
          {QStringLiteral("NSSDA 95 % vertical (0,0196 m)"), 1.96 * 0.01, paleta::CinzaEscuro, true},
          {QStringLiteral("PEC Classe A (0,28 m)"), 0.28, paleta::Preto, false}}},
        {"nenhuma classe a 1/10",
         1,
         {{QStringLiteral("escala"), QStringLiteral("10")}},
         {{QStringLiteral("NSSDA 95 % horizontal (0,0734 m)"), 1.7308 * rmseR, paleta::CinzaEscuro, false},
          {QStringLiteral("NSSDA 95 % vertical (0,0196 m)"), 1.96 * 0.01, paleta::CinzaEscuro, true},
          {QStringLiteral("Sem classificação: PEC Classe D (0,01 m)"), 0.01, paleta::Preto, false}}},
        // dy = ±0,01 (razão 1/3): o percentil 95 do erro radial, √(0,03² + 0,01²).
        {"razão fora da NSSDA",
         1.0 / 3,
         {},
         {{QStringLiteral("Percentil 95 do erro radial (0,0316 m)"), std::sqrt(0.001), paleta::CinzaEscuro, false},
          {QStringLiteral("NSSDA 95 % vertical (0,0196 m)"), 1.96 * 0.01, paleta::CinzaEscuro, true}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dm->tbDados.Open();
        // The cases share one project, so the points of the previous one must go before the same
        // keys are written again.
        dm->tbDados.ApagarTodos();
        dm->tbDados.Close();
        Gravar(c.fatorY);
        Rodar(c.textos);
        const QVector<LinhaTolerancia> t = ToleranciasDaAnalise(QStringLiteral("padroes-internacionais"));
        // The number of lines is part of the check: without a scale there must be no PEC line. It
        // is fatal because the loop indexes both lists.
        ASSERT_EQ(t.size(), static_cast<qsizetype>(c.esperadas.size()));
        for (qsizetype i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].rotulo, c.esperadas[i].rotulo);
            // The label shows four decimals, but the value is compared unrounded: 0.07343 and not
            // 0.0734.
            EXPECT_NEAR(t[i].valor, c.esperadas[i].valor, 1e-9);
            EXPECT_EQ(t[i].cor, c.esperadas[i].cor);
            EXPECT_EQ(t[i].tracejada, c.esperadas[i].tracejada);
        }
        // As outras análises não ganham as linhas desta.
        EXPECT_TRUE(ToleranciasDaAnalise(QStringLiteral("decreto-planimetria")).isEmpty());
    }
}

} // namespace
