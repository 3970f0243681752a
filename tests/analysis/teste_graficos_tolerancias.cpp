// Gráficos das discrepâncias como dados, além da leitura: as linhas de tolerância de cada
// análise rodada sobre os exemplos, a paleta (contraste sobre o branco), a forma pela
// quantidade de pontos, a redução por coluna de pixels e o formato pelo nome do arquivo.
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "comum/apoio.h"
#include "comum/r_falso.h"
#include "data/Tdm.h"
#include "report/resultados.h"

using namespace graficos;

namespace {

// Checks what surrounds the values of a chart: tolerance lines, colours, bars or line, thinning to
// pixel columns and file format. For the tolerances, sample files are imported through the CLI
// into a new project, an analysis is run on them, and the lines are then taken from the result it
// left in shared records. Those records outlive both the project and the test, so they are cleared
// around each test that fills them. The other tests call functions directly on literal or seeded
// data.
QString Exemplo(const char* nome)
{
    return QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/") + QLatin1String(nome);
}

// Um projeto por tabela, com os exemplos importados pelo próprio CLI.
class ToleranciasDosExemplos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZerarResultados();
    }
    void TearDown() override
    {
        // SetUp leaves dm unset and Projeto assigns it, so a test that stopped earlier has no
        // tables to close.
        if (dm) {
            dm->tbDados.Close();
            dm->tbNbr.Close();
        }
        dm = nullptr;
        ZerarResultados();
    }

    // Importa o exemplo num projeto novo e aponta o módulo de dados para ele.
    void Projeto(const char* tabela, const char* exemplo)
    {
        // The same module is reused for the next project, so the tables of the previous one are
        // closed before its location changes.
        if (dm) {
            dm->tbDados.Close();
            dm->tbNbr.Close();
        }
        // The counter gives a new folder at each call, p1, p2 and so on, so no import lands on the
        // points of another sample.
        const QString pasta = dir.path() + QStringLiteral("/p") + QString::number(++projetos);
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        const auto s = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QString::fromLatin1(tabela),
                                           QStringLiteral("--separador"), QStringLiteral(";"), Exemplo(exemplo)});
        // Shows what the CLI wrote to its error output, since a bare exit code would not tell why
        // the import failed.
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        dm = &modulo;
        dm->DefinirLocal(pasta + QLatin1Char('/'));
    }

    // The executor is passed in because the analyses differ: INCRA gets a fake with prepared
    // answers, the others one that stands for R being absent.
    void Rodar(const char* id, const QMap<QString, QString>& textos, ExecutorR& r)
    {
        const DescricaoAnalise* d = AnalisePorId(QString::fromLatin1(id));
        ASSERT_TRUE(d);
        TOpcoes opcoes;
        opcoes.TesteNormalidade = 1; // Jarque-Bera: o R só entra no INCRA
        const ResultadoAnalise x = d->executar(d->LerEntrada(textos), opcoes, {}, r);
        // Closed after each run, so the next analysis or project starts from a closed table.
        d->tabela().Close();
        ASSERT_TRUE(x.desfecho.Concluida()) << id;
    }

    QTemporaryDir dir;
    Tdm modulo;
    int projetos = 0;
};

struct Esperada {
    const char* rotulo;
    double valor;
    bool tracejada;
};

// Compares the lines in order. An empty expected list is also a check: the size comparison then
// requires that the analysis has no line at all.
void Conferir(const QString& id, const std::vector<Esperada>& esperadas)
{
    SCOPED_TRACE(id.toStdString());
    const QVector<LinhaTolerancia> t = ToleranciasDaAnalise(id);
    ASSERT_EQ(t.size(), static_cast<qsizetype>(esperadas.size()));
    for (qsizetype i = 0; i < t.size(); ++i) {
        // The expected labels hold accented UTF-8 text, such as "Tolerância", so they must not be
        // read as Latin-1.
        EXPECT_EQ(t[i].rotulo, QString::fromUtf8(esperadas[i].rotulo));
        // Tolerâncias guardadas com quatro decimais: iguais até o arredondamento do double.
        EXPECT_NEAR(t[i].valor, esperadas[i].valor, 1e-9);
        EXPECT_EQ(t[i].tracejada, esperadas[i].tracejada);
        // No exact colour is required, only enough contrast to be seen on white.
        EXPECT_GE(RazaoContraste(t[i].cor), ContrasteMinimo);
    }
}

TEST_F(ToleranciasDosExemplos, CadaAnaliseDaASuaToleranciaDepoisDeRodar)
{
    for (const char* id : {"decreto-planimetria", "decreto-altimetria", "nbr-planimetria", "nbr-altimetria", "incra"})
        EXPECT_TRUE(ToleranciasDaAnalise(QString::fromLatin1(id)).isEmpty()) << id; // nada rodou ainda

    apoio::ExecutorRProibido semR;
    Projeto("coordenadas", "ortoimagem_1-25000_40pontos.txt");
    Rodar("decreto-planimetria",
          {{QStringLiteral("escala"), QStringLiteral("25000")}, {QStringLiteral("area"), QStringLiteral("100")}}, semR);
    // Classe A a 1/25000: PEC 0,28 mm e EP 0,17 mm no terreno.
    EXPECT_EQ(ResultadoDecretoPlanimetria.ClassePec, QStringLiteral("Classe A"));
    // 0.28 mm × 25000 = 7 m and 0.17 mm × 25000 = 4.25 m.
    Conferir(QStringLiteral("decreto-planimetria"),
             {{"PEC Classe A (7 m)", 7, false}, {"EP Classe A (4,25 m)", 4.25, true}});

    Projeto("coordenadas", "altimetria_equidistancia-5m_30pontos.txt");
    Rodar("decreto-altimetria", {{QStringLiteral("equidistancia"), QStringLiteral("5")}}, semR);
    // Fatal, because the expected lines below hold only for class B: 5/2 = 2.5 m and 5/3 = 1.6667
    // m once kept to four decimals.
    ASSERT_EQ(ResultadoDecretoAltimetria.ClassePec, QStringLiteral("Classe B"));
    // Classe B com equidistância de 5 m: PEC 1/2 e EP 1/3 da equidistância.
    Conferir(QStringLiteral("decreto-altimetria"),
             {{"PEC Classe B (2,5 m)", 2.5, false}, {"EP Classe B (1,6667 m)", 1.6667, true}});

    Projeto("distancias", "nbr13133_1-1000_25distancias.txt");
    // Both NBR analyses read the same distances table, so one import serves the two runs.
    Rodar("nbr-planimetria", {{QStringLiteral("escala"), QStringLiteral("1000")}}, semR);
    Rodar("nbr-altimetria", {{QStringLiteral("equidistancia"), QStringLiteral("1")}}, semR);
    Conferir(QStringLiteral("nbr-planimetria"), {{"PEP (0,4935 m)", 0.4935, false}});
    Conferir(QStringLiteral("nbr-altimetria"), {{"PEA (0,5483 m)", 0.5483, false}});

    Projeto("coordenadas", "incra_30vertices.txt");
    apoio::ExecutorRFalso r(BaseSwIncra);
    // Loaded before the run, so the test needs no R installed.
    r.resultados = {{0.98, 0.6}, {0.97, 0.5}, {0.96, 0.4}};
    Rodar("incra", {}, r);
    EXPECT_EQ(ResultadoIncra.TipoLimite, QStringLiteral("Limite Artificial"));
    Conferir(QStringLiteral("incra"), {{"Tolerância Limite Artificial (0,5 m)", 0.5, false}});

    // As outras continuam com as suas, do registro de resultados de cada uma.
    Conferir(QStringLiteral("decreto-planimetria"),
             {{"PEC Classe A (7 m)", 7, false}, {"EP Classe A (4,25 m)", 4.25, true}});
}

TEST(ToleranciasSemClassificacao, MostramALinhaMaisLargaDizendoQueNaoHaClasse)
{
    // There is no fixture here, so the test clears the shared records itself, before and after.
    ZerarResultados();
    // The records are filled by hand, without running an analysis, which makes the case without a
    // class easy to reach.
    ResultadoDecretoPlanimetria.Executada = true;
    ResultadoDecretoPlanimetria.ClassePec = QStringLiteral("Sem Classificação");
    for (int k = 0; k < 4; ++k) {
        // Gives each class its own value: 2.8, 3.8, 4.8 and 5.8. The expected 5.8 can therefore
        // only come from the last index, class D; likewise 4.7 for the EP.
        ResultadoDecretoPlanimetria.Pec[k] = Fixo4::De(2.8L + k);
        ResultadoDecretoPlanimetria.Ep[k] = Fixo4::De(1.7L + k);
    }
    ResultadoIncra.Executada = true;
    ResultadoIncra.TipoLimite = QStringLiteral("Sem Classificação");
    ResultadoNbrPlanimetria.Executada = true; // rodou, mas a tolerância ficou zero: nenhuma linha
    Conferir(QStringLiteral("decreto-planimetria"), {{"Sem classificação: PEC Classe D (5,8 m)", 5.8, false},
                                                     {"Sem classificação: EP Classe D (4,7 m)", 4.7, true}});
    // No limit value was stored above: with no type of limit met, the widest INCRA tolerance, 7.5
    // m, is expected.
    Conferir(QStringLiteral("incra"), {{"Sem classificação: Tolerância Limite Inacessível (7,5 m)", 7.5, false}});
    Conferir(QStringLiteral("nbr-planimetria"), {});
    Conferir(QStringLiteral("internacional"), {});
    ZerarResultados();
}

TEST(AnaliseDoGrafico, PelaJanelaDonaOuPelaPrimeiraDoRegistro)
{
    struct Caso {
        TipoGrafico tipo;
        // Window class that opened the chart. One chart can serve several analyses, and the owner
        // decides which; when it is empty or does not use the chart, the first registered analysis
        // that does is taken.
        const char* dona;
        const char* analise;
    } casos[] = {
        {TipoGrafico::Planimetrico, "TFcalcula", "decreto-planimetria"},
        {TipoGrafico::Planimetrico, "TFincra", "incra"},
        {TipoGrafico::Planimetrico, "", "decreto-planimetria"},
        {TipoGrafico::Altimetrico, "TFincra", "decreto-altimetria"}, // o INCRA não usa esse gráfico
        {TipoGrafico::DistanciasNbr, "TFcalcula_dist", "nbr-planimetria"},
        {TipoGrafico::AltimetricoNbr, "", "nbr-altimetria"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AnaliseDoGrafico(c.tipo, QString::fromLatin1(c.dona)), QString::fromLatin1(c.analise)) << c.dona;
}

TEST(PaletaGrafico, CoresEscurasOBastanteSobreOBrancoEDistintas)
{
    // A conta de contraste: preto sobre branco 21, a mesma cor 1, o amarelo-claro antigo reprovado.
    EXPECT_NEAR(RazaoContraste(QStringLiteral("#000000")), 21.0, 1e-9);
    // The ratio is (L1 + 0.05) / (L2 + 0.05), the lighter luminance on top. White on white gives
    // 1, and black gives 1.05 / 0.05 = 21.
    EXPECT_NEAR(RazaoContraste(QStringLiteral("#ffffff")), 1.0, 1e-9);
    EXPECT_LT(RazaoContraste(QStringLiteral("#ffff80")), ContrasteMinimo);
    EXPECT_NEAR(RazaoContraste(QStringLiteral("#0072b2")), 5.19, 0.01);

    const QStringList cores = CoresUsadas();
    EXPECT_GE(cores.size(), 5);
    for (const QString& c : cores)
        EXPECT_GE(RazaoContraste(c), ContrasteMinimo) << c.toStdString();
    QStringList planimetrico;
    for (const SerieGrafico& s : Definicao(TipoGrafico::Planimetrico).series)
        planimetrico << s.cor;
    // Checked first, because an empty list would also have no duplicates to remove.
    EXPECT_EQ(planimetrico.size(), 3);
    EXPECT_EQ(planimetrico.removeDuplicates(), 0);
}

TEST(FormaGrafico, BarrasAteDuzentosPontosDepoisLinha)
{
    EXPECT_EQ(FormaPara(0), FormaGrafico::Barras);
    // The limit itself still gives bars; one point more changes to a line.
    EXPECT_EQ(FormaPara(MaximoPontosBarras), FormaGrafico::Barras);
    EXPECT_EQ(FormaPara(MaximoPontosBarras + 1), FormaGrafico::Linha);
    EXPECT_EQ(NomeForma(FormaGrafico::Barras), QStringLiteral("barras"));
    EXPECT_EQ(NomeForma(FormaGrafico::Linha), QStringLiteral("linha"));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Signs are dropped before sorting and a NaN counts as 0, so the list keeps its five entries:
    // -3 becomes 3 and comes last.
    EXPECT_EQ(OrdenadosPeloErro({-3, 1.5, nan, -0.5, 2}), (QVector<double>{0, 0.5, 1.5, 2, 3}));
    // The index counts from zero and the point itself is included: (0 + 1) / 4 is 25 % and (3 + 1)
    // / 4 is 100 %.
    EXPECT_EQ(PorcentagemDoIndice(0, 4), 25.0);
    EXPECT_EQ(PorcentagemDoIndice(3, 4), 100.0);
}

// The same seed gives the same numbers, from -5 up to but not including 5, so a failure can be
// repeated.
QVector<double> Aleatorios(int n, quint32 semente)
{
    QRandomGenerator g(semente);
    QVector<double> v(n);
    for (double& x : v)
        x = g.generateDouble() * 10 - 5;
    return v;
}

TEST(ReducaoPorColuna, GuardaOMenorEOMaiorDeCadaColunaEOsExtremos)
{
    struct Caso {
        QVector<double> valores;
        int largura;
    };
    // Sorted input is the opposite of the random one: the smallest value of a column comes first
    // and the largest last.
    QVector<double> ordenados = OrdenadosPeloErro(Aleatorios(100000, 11));
    // Flat apart from the two spikes, so in most columns the smallest and the largest value are
    // equal. With a width of 1 both spikes share the only column.
    QVector<double> picos(5001, 1.0);
    picos[1234] = 90; // um pico isolado e um vale isolado, no meio de colunas
    picos[4321] = -90;
    const Caso casos[] = {
        {Aleatorios(100000, 7), 1000}, {ordenados, 783}, {Aleatorios(2001, 3), 1000}, {picos, 7}, {picos, 1},
        {Aleatorios(12345, 5), 4096},
    };
    for (const Caso& c : casos) {
        const qsizetype n = c.valores.size();
        SCOPED_TRACE(testing::Message() << n << " valores, " << c.largura << " colunas");
        const QVector<QPointF> r = ReduzirPorColuna(c.valores, c.largura);
        // Fatal, because the extremes found further down are dereferenced and an empty result
        // would have none.
        ASSERT_FALSE(r.isEmpty());
        QVector<int> porColuna(c.largura, 0);
        // The infinities mark a column that received no value; the finite check below skips it.
        QVector<double> menor(c.largura, std::numeric_limits<double>::infinity());
        QVector<double> maior(c.largura, -std::numeric_limits<double>::infinity());
        for (qsizetype i = 0; i < n; ++i) {
            // Integer division spreads the indices over the columns: with 5001 values and 7
            // columns, index 1234 gives 8638 / 5001, column 1. The kept points are placed by the
            // same formula, so the two sides can be compared.
            const int col = static_cast<int>(i * c.largura / n);
            menor[col] = std::min(menor[col], c.valores[i]);
            maior[col] = std::max(maior[col], c.valores[i]);
        }
        QVector<QVector<double>> guardados(c.largura);
        for (qsizetype k = 0; k < r.size(); ++k) {
            const auto i = static_cast<qsizetype>(r[k].x());
            // The x must be a whole index, since it is used to look up the original value.
            ASSERT_EQ(r[k].x(), static_cast<double>(i));
            ASSERT_LT(i, n);
            EXPECT_EQ(r[k].y(), c.valores[i]); // o ponto é um valor de verdade, no seu índice
            if (k > 0) {
                // Strictly greater, so a point that is both smallest and largest in its column
                // cannot appear twice.
                EXPECT_GT(r[k].x(), r[k - 1].x()); // na ordem dos índices
            }
            const int col = static_cast<int>(i * c.largura / n);
            ++porColuna[col];
            guardados[col] << r[k].y();
        }
        for (int col = 0; col < c.largura; ++col) {
            // Two at most, the smallest and the largest; a column where they are equal may keep
            // just one.
            EXPECT_LE(porColuna[col], 2) << col;
            if (std::isfinite(menor[col])) {
                EXPECT_TRUE(guardados[col].contains(menor[col])) << col;
                EXPECT_TRUE(guardados[col].contains(maior[col])) << col;
            }
        }
        const auto [mn, mx] = std::minmax_element(c.valores.cbegin(), c.valores.cend());
        const auto [rmn, rmx] =
            std::minmax_element(r.cbegin(), r.cend(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        // Follows from the column checks, but tested over the whole series, because the ends of
        // the vertical range must survive the thinning.
        EXPECT_EQ(rmn->y(), *mn);
        EXPECT_EQ(rmx->y(), *mx);
        EXPECT_LE(r.size(), 2 * c.largura);
    }
    // Poucos valores para a largura: ficam todos.
    const QVector<double> poucos{3, -1, 2};
    // Three values are within two per column for a width of 2, so none is dropped.
    EXPECT_EQ(ReduzirPorColuna(poucos, 2).size(), 3);
    EXPECT_TRUE(ReduzirPorColuna({}, 100).isEmpty());
}

TEST(FormatoGrafico, PelaExtensaoDoNome)
{
    // Letter case does not matter and only the last suffix counts: "g.png.bmp" ends in an unlisted
    // one and, like a name with none, gives JPEG.
    struct Caso {
        const char* nome;
        FormatoGrafico formato;
        const char* texto;
    } casos[] = {
        {"g.png", FormatoGrafico::Png, "PNG"},   {"G.PNG", FormatoGrafico::Png, "PNG"},
        {"g.svg", FormatoGrafico::Svg, "SVG"},   {"g.pdf", FormatoGrafico::Pdf, "PDF"},
        {"g.jpg", FormatoGrafico::Jpeg, "JPEG"}, {"g.jpeg", FormatoGrafico::Jpeg, "JPEG"},
        {"g", FormatoGrafico::Jpeg, "JPEG"},     {"g.png.bmp", FormatoGrafico::Jpeg, "JPEG"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FormatoPeloNome(QString::fromLatin1(c.nome)), c.formato) << c.nome;
        EXPECT_EQ(NomeFormato(c.formato), QString::fromLatin1(c.texto)) << c.nome;
    }
    // Two suffixes lead to JPEG, but the way back gives only ".jpg".
    EXPECT_EQ(ExtensaoFormato(FormatoGrafico::Jpeg), QStringLiteral(".jpg"));
    EXPECT_EQ(ExtensaoFormato(FormatoGrafico::Pdf), QStringLiteral(".pdf"));
}

} // namespace
