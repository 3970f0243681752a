// O subcomando "grafico" do tarvik-cli (o programa de verdade).
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "analysis/Ugraficos_comum.h"
#include "comum/apoio.h"
#include "gui_graficos/apoio_graficos.h"

using namespace graficos;
using apoio_graficos::Gravar;

namespace {

// Fills a temporary project with synthetic residuals, runs the "grafico" subcommand on it and
// judges the result by exit code, JSON output, error text and the image on disk. SetUp writes 30
// points and 12 distances through Gravar, and each test hands the project folder to the program on
// its command line, so the data travels through the table files. The tests walk tables of cases,
// with SCOPED_TRACE naming the one that failed. The expected bar counts follow from the 30 and 12
// records, so changing the loop in SetUp means changing those tables too.
class CliGrafico : public apoio_graficos::ProjetoGrafico {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because dm, used below to reach the tables, is inherited
        // from it.
        ProjetoGrafico::SetUp();
        QVector<apoio_graficos::Ponto> pontos, distancias;
        for (int i = 0; i < 30; ++i) {
            // v cycles through -1.5, -1, -0.5, 0, 0.5, 1 and 1.5, so both signs and zero occur. N
            // is the opposite of E, and Residuo_Abs is the length of (v, -v), with 1.4142 for the
            // square root of 2. For i = 0: E = -1.5, N = 1.5, H = -0.5, Abs = 2.1213.
            const double v = (i % 7 - 3) / 2.0;
            // Zero padding (P01 to P30) makes the text order of the keys equal to their numeric
            // order.
            pontos.append({QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           {{QStringLiteral("Residuo_E"), v},
                            {QStringLiteral("Residuo_N"), -v},
                            {QStringLiteral("Residuo_H"), v / 3},
                            {QStringLiteral("Residuo_Abs"), std::abs(v) * 1.4142}}});
            // The two tables get different sizes on purpose of the checks: a chart fed from the
            // wrong one would report 30 bars instead of 12, or the reverse.
            if (i < 12)
                distancias.append({QStringLiteral("D%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                   {{QStringLiteral("Di"), v / 10}, {QStringLiteral("Hi"), -v / 10}}});
        }
        // Gravar closes a table that it had to open itself, so the fixture leaves the tables as it
        // found them before the program reads the project.
        Gravar(dm->tbDados, pontos);
        Gravar(dm->tbNbr, distancias);
    }
};

struct CasoCli {
    const char* analise;
    const char* janela;
    int barras;
};

// The loop passes no size and a .jpg name, so it also pins the default of 1000 x 600. The run
// after it changes name and size together.
TEST_F(CliGrafico, GravaJpegPorPadraoEPngPeloNome)
{
    const CasoCli casos[] = {
        {"decreto-planimetria", "TFgrafico1", 30}, {"incra", "TFgrafico1", 30},
        {"decreto-altimetria", "TFgrafico3", 30},  {"nbr-planimetria", "TFgrafico2", 12},
        {"nbr-altimetria", "TFgrafico4", 12},
    };
    for (const CasoCli& c : casos) {
        SCOPED_TRACE(c.analise);
        const QString jpg = dir.filePath(QStringLiteral("%1.jpg").arg(QString::fromLatin1(c.analise)));
        const auto s = apoio::ExecutarCli(
            {QStringLiteral("grafico"), projeto, QString::fromLatin1(c.analise), QStringLiteral("--saida"), jpg});
        // A failed run stops the test here, since the JSON and the image checked below would not
        // exist; the program's error text goes into the report.
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("janela")).toString(), QString::fromLatin1(c.janela));
        EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), c.barras);
        EXPECT_EQ(o.value(QStringLiteral("formato")).toString(), QStringLiteral("JPEG"));
        // The JSON only tells what the program says it wrote. The reader opens the file and
        // identifies its format independently.
        QImageReader leitor(jpg);
        EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
        const QImage img = leitor.read();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(1000, 600));
        EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
    }

    // The upper-case extension checks that the format is chosen without regard to case. Width and
    // height use the two accepted spellings, "--largura 640" and "--altura=400".
    const QString png = dir.filePath(QStringLiteral("plan.PNG"));
    const auto s = apoio::ExecutarCli({QStringLiteral("grafico"), projeto, QStringLiteral("decreto-planimetria"),
                                       QStringLiteral("--saida"), png, QStringLiteral("--largura"),
                                       QStringLiteral("640"), QStringLiteral("--altura=400")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    QImageReader leitor(png);
    EXPECT_EQ(leitor.format(), QByteArray("png"));
    const QImage img = leitor.read();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(640, 400));
    EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
    // As cores das três séries aparecem no desenho.
    bool azul = false, verde = false, vermelhao = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Exact colours can be compared because PNG is lossless; JPEG would shift them. One
            // pixel of each colour is enough, so blended edge pixels do no harm.
            const QRgb p = img.pixel(x, y);
            azul |= p == qRgb(0x00, 0x72, 0xB2);
            verde |= p == qRgb(0x00, 0x9E, 0x73);
            vermelhao |= p == qRgb(0xD5, 0x5E, 0x00);
        }
    EXPECT_TRUE(azul && verde && vermelhao);
}

// --analisar roda a análise antes, como o "analisar", e o gráfico traz as tolerâncias dela;
// sem ele, o JSON diz que não há nenhuma. As chaves antigas continuam.
TEST_F(CliGrafico, AnalisarAntesTrazAsToleranciasNoJsonENoDesenho)
{
    // An empty rotulos means that no tolerance may appear. That case comes first, before another
    // case has run an analysis on the shared project.
    struct Caso {
        QStringList argumentos; // depois de "grafico PASTA"
        const char* forma;
        QStringList rotulos;
    } casos[] = {
        {{QStringLiteral("nbr-planimetria")}, "barras", {}},
        {{QStringLiteral("nbr-planimetria"), QStringLiteral("--analisar"), QStringLiteral("--escala"),
          QStringLiteral("1000"), QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1")},
         "barras",
         {QStringLiteral("PEP (0,4935 m)")}},
        {{QStringLiteral("decreto-altimetria"), QStringLiteral("--analisar"), QStringLiteral("--equidistancia"),
          QStringLiteral("5"), QStringLiteral("--opcao=TesteNormalidade=1")},
         "barras",
         {QStringLiteral("PEC Classe A (1,35 m)"), QStringLiteral("EP Classe A (0,8333 m)")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const QString png = dir.filePath(QStringLiteral("tol.png"));
        const auto s = apoio::ExecutarCli(QStringList{QStringLiteral("grafico"), projeto} + c.argumentos +
                                          QStringList{QStringLiteral("--saida"), png});
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        for (const char* chave : {"arquivo", "formato", "largura", "altura", "janela", "barras", "forma", "pontos",
                                  "pontosDesenhados", "tolerancias"})
            EXPECT_TRUE(o.contains(QLatin1String(chave))) << chave;
        EXPECT_EQ(o.value(QStringLiteral("forma")).toString(), QString::fromLatin1(c.forma));
        QStringList rotulos;
        for (const QJsonValue& t : o.value(QStringLiteral("tolerancias")).toArray()) {
            rotulos << t.toObject().value(QStringLiteral("rotulo")).toString();
            EXPECT_GT(t.toObject().value(QStringLiteral("valor")).toDouble(), 0);
        }
        // List equality checks the number and order of the tolerances as well as their text, so
        // PEC has to come before EP.
        EXPECT_EQ(rotulos, c.rotulos);
        // A linha de tolerância é a única linha escura sem interrupção por mais da metade da
        // largura (as bordas das barras têm o vão entre elas).
        const QImage img(png);
        ASSERT_FALSE(img.isNull());
        int linhas = 0;
        for (int y = 0; y < img.height(); ++y) {
            int seguidos = 0, maior = 0;
            for (int x = 0; x < img.width(); ++x) {
                // The run restarts at zero on each lighter pixel. Both analyses used here draw
                // their bars in 0xD55E00, whose qGray is 120, so the limit of 100 leaves the bars
                // out. The blue and green of the three-series chart have 84 and 96 and would count
                // as dark.
                seguidos = qGray(img.pixel(x, y)) < 100 ? seguidos + 1 : 0;
                maior = std::max(maior, seguidos);
            }
            // A row counts only with a dark run longer than half the width: 501 pixels or more in
            // an image 1000 wide.
            linhas += maior > img.width() / 2;
        }
        // Rows are counted, not lines, and a line may be more than one pixel thick, hence a
        // minimum instead of an exact number.
        if (c.rotulos.isEmpty())
            EXPECT_EQ(linhas, 0);
        else
            EXPECT_GE(linhas, 2); // + e - (há discrepâncias negativas)
    }
}

// The code separates a wrong command line (2) from a well-formed one that the project, the
// analysis or the disk turns down (1).
struct CasoErro {
    QStringList argumentos; // depois de "grafico"
    int codigo;
    const char* trecho; // no erro
};

TEST_F(CliGrafico, ErrosDeUsoSaem2EOsDoProjetoSaem1)
{
    const QString saida = dir.filePath(QStringLiteral("g.jpg"));
    const QString vazia = dir.filePath(QStringLiteral("vazia"));
    // The folder has to exist, so that this case fails on the absent table and not on the absent
    // project, which the "nao_ha" case covers.
    QDir().mkpath(vazia);
    const CasoErro casos[] = {
        {{projeto, QStringLiteral("planimetria"), QStringLiteral("--saida"), saida}, 2, "Análise desconhecida"},
        {{projeto, QStringLiteral("incra")}, 2, "--saida"},
        {{projeto}, 2, "Informe a pasta do projeto e a análise"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), saida, QStringLiteral("--largura"),
          QStringLiteral("dez")},
         2,
         "--largura"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), saida, QStringLiteral("--cor"),
          QStringLiteral("x")},
         2,
         "Opção desconhecida"},
        {{dir.filePath(QStringLiteral("nao_ha")), QStringLiteral("incra"), QStringLiteral("--saida"), saida},
         1,
         "não existe"},
        {{vazia, QStringLiteral("nbr-altimetria"), QStringLiteral("--saida"), saida}, 1, "dadosnbr.DB"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), dir.filePath(QStringLiteral("nao_ha/g.jpg"))},
         1,
         "g.jpg"},
        {{projeto, QStringLiteral("nbr-planimetria"), QStringLiteral("--saida"), saida, QStringLiteral("--escala"),
          QStringLiteral("1000")},
         2,
         "--escala só vale com --analisar"},
        {{projeto, QStringLiteral("nbr-planimetria"), QStringLiteral("--saida"), saida, QStringLiteral("--analisar"),
          QStringLiteral("--area"), QStringLiteral("1")},
         2,
         "--area não se aplica à análise nbr-planimetria"},
        // A recusa da análise sai como a do "analisar", e nada é gravado.
        {{projeto, QStringLiteral("nbr-planimetria"), QStringLiteral("--saida"), saida, QStringLiteral("--analisar")},
         1,
         "Escala inadequada"},
    };
    for (const CasoErro& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const auto s = apoio::ExecutarCli(QStringList{QStringLiteral("grafico")} + c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << s.erro.toStdString();
        // Only a fragment is compared, which leaves the rest of the wording free. Both sides are
        // decoded as UTF-8 because of the accents.
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QString::fromUtf8(c.trecho))) << s.erro.toStdString();
    }
    // The cases that name an output, except the one pointing into "nao_ha", share this path, so
    // one check at the end shows that none of them left an image behind.
    EXPECT_FALSE(QFile::exists(saida));
}

} // namespace
