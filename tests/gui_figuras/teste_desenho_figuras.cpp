// O desenho das figuras em arquivo (PNG, JPEG, SVG, PDF) sobre os exemplos e sobre 100 000
// pontos, a proteção dos arquivos do projeto e o subcomando "grafico --tipo" de verdade.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analysis/Udesenho_figura.h"
#include "analysis/figuras.h"
#include "core/erro.h"
#include "figuras/apoio_figuras.h"

using namespace figuras;

namespace {

// Confere o arquivo gravado pelo formato: a imagem abre no tamanho pedido e não é de uma cor só,
// o SVG é lido pelo leitor de SVG e o PDF tem cabeçalho e fim de documento.
void ConferirArquivo(const QString& caminho, FormatoFigura formato, QSize tamanho)
{
    // The path goes into each failure message, since callers check many files in a loop. A failed
    // ASSERT here leaves just this helper, and the caller carries on with its next file.
    SCOPED_TRACE(caminho.toStdString());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    switch (formato) {
    case FormatoFigura::Png:
    case FormatoFigura::Jpeg: {
        QImageReader leitor(caminho);
        EXPECT_EQ(leitor.format(), formato == FormatoFigura::Png ? QByteArray("png") : QByteArray("jpeg"));
        const QImage img = leitor.read();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), tamanho);
        // Há cor da paleta no desenho (não só o preto e os cinzas dos eixos e do texto).
        int coloridos = 0;
        // Samples one pixel in four and counts those whose strongest and weakest channels differ
        // by more than 80. A grey such as (100, 100, 100) differs by 0 and is ignored; (200, 60,
        // 60) differs by 140 and counts.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QRgb p = img.pixel(x, y);
                coloridos += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 80;
            }
        EXPECT_GT(coloridos, 20);
        break;
    }
    case FormatoFigura::Svg: {
        QSvgRenderer leitor(bytes);
        EXPECT_TRUE(leitor.isValid());
        // The view box must equal the requested size, so one drawing unit is one requested pixel.
        EXPECT_EQ(leitor.viewBox().size(), tamanho);
        break;
    }
    case FormatoFigura::Pdf:
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        // Trimmed first because a line break may follow the end marker.
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        break;
    }
}

// Ties a file extension to the format it must select.
struct CasoFormato {
    const char* extensao;
    FormatoFigura formato;
};
// The upper-case "PDF" goes into the file name as it is, so the choice of format must ignore case.
const CasoFormato Formatos[] = {{"png", FormatoFigura::Png},
                                {"jpeg", FormatoFigura::Jpeg},
                                {"svg", FormatoFigura::Svg},
                                {"PDF", FormatoFigura::Pdf}};

TEST(DesenhoFiguras, CadaFiguraDosExemplosEmCadaFormato)
{
    const QSize tamanho(900, 560);
    for (const apoio_figuras::Exemplo& e : apoio_figuras::Exemplos()) {
        SCOPED_TRACE(e.analise);
        apoio_figuras::ProjetoExemplo p(e);
        // The figure data is gathered from the analysis, so it must have concluded before
        // DadosDaAnalise is called.
        ASSERT_TRUE(p.Executar().desfecho.Concluida());
        const DadosFigura d = DadosDaAnalise(*p.descricao);
        for (const TipoFigura t : p.descricao->figuras) {
            // Bars are left out here; the command line test below covers them.
            if (t == TipoFigura::Barras)
                continue;
            const Figura f = MontarFigura(t, d);
            ASSERT_FALSE(f.paineis.isEmpty()) << NomeTipo(t).toStdString();
            for (const CasoFormato& c : Formatos) {
                const QString arquivo = p.dir.filePath(QStringLiteral("%1.%2").arg(NomeTipo(t), c.extensao));
                // GravarFigura receives no format, just the path, so the extension has to resolve
                // to the expected one before the file is written and checked.
                ASSERT_EQ(FormatoPorExtensao(arquivo), c.formato);
                GravarFigura(f, arquivo, tamanho);
                ConferirArquivo(arquivo, c.formato, tamanho);
            }
        }
    }
}

TEST(DesenhoFiguras, CemMilPontosEmPngESvg)
{
    QTemporaryDir dir;
    const DadosFigura d = apoio_figuras::PontosGerados(100000, true, true);
    for (const TipoFigura t : apoio_figuras::TiposDesenhados()) {
        SCOPED_TRACE(NomeTipo(t).toStdString());
        const Figura f = MontarFigura(t, d);
        const QString png = dir.filePath(NomeTipo(t) + QStringLiteral(".png"));
        GravarFigura(f, png, QSize(1000, 600));
        ConferirArquivo(png, FormatoFigura::Png, QSize(1000, 600));
        // O SVG leva as marcas já juntadas por pixel: fica de tamanho razoável.
        const QByteArray svg = BytesFigura(f, FormatoFigura::Svg, QSize(1000, 600));
        // The renderer has to parse the whole SVG, so a truncated or malformed document fails here
        // whatever its size.
        EXPECT_TRUE(QSvgRenderer(svg).isValid());
        // The limit is 40 MiB, 41,943,040 bytes, or about 419 bytes for each of the 100,000
        // points.
        EXPECT_LT(svg.size(), 40 << 20);
    }
}

TEST(DesenhoFiguras, GravacaoRecusaFormatoDesconhecidoEArquivosDoProjeto)
{
    apoio_figuras::ProjetoExemplo p(apoio_figuras::Exemplos()[0]);
    ASSERT_TRUE(p.Executar().desfecho.Concluida());
    const Figura f = MontarFigura(TipoFigura::QQ, DadosDaAnalise(*p.descricao));
    const QString db = p.pasta + QStringLiteral("/dadospec.DB");
    // Taken before any attempt to write, for the byte comparison at the end.
    const QByteArray antes = apoio::LerArquivo(db);
    // A null trecho means that the write must succeed; otherwise it is a piece of the expected
    // error message.
    struct Caso {
        QString caminho;
        const char* trecho;
    };
    // The last two names resemble the data file, one by its base name and one by containing the
    // full name. Protection applies to the file itself, so both must be written.
    const Caso casos[] = {
        {p.dir.filePath(QStringLiteral("figura.bmp")), "Formato de imagem desconhecido"},
        {p.pasta + QStringLiteral("/DADOSPEC.svg"), nullptr}, // outro nome: gravado
        {p.pasta + QStringLiteral("/dadospec.DB.pdf"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        if (c.trecho) {
            try {
                GravarFigura(f, c.caminho, QSize(400, 300));
                // Reached when nothing was thrown. Recording the failure does not throw by
                // default, so the catch below sees just the refusal of GravarFigura.
                ADD_FAILURE() << "gravou";
            } catch (const ErroTarvik& e) {
                EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << e.Mensagem().toStdString();
            }
            // A refusal must come before the output is created, leaving no empty file behind.
            EXPECT_FALSE(QFile::exists(c.caminho));
        } else {
            GravarFigura(f, c.caminho, QSize(400, 300));
            EXPECT_TRUE(QFile::exists(c.caminho));
        }
    }
    // O arquivo de dados do projeto nunca é saída, nem com a extensão trocada pelo link.
    const QString link = p.dir.filePath(QStringLiteral("atalho.png"));
    // The link ends in .png, so it gets past the format check and the refusal has to come from
    // finding out which file it leads to.
    ASSERT_TRUE(QFile::link(db, link));
    EXPECT_THROW(GravarFigura(f, link, QSize(400, 300)), ErroTarvik);
    // The exception alone would not prove this: the file could have been truncated before the
    // error was raised.
    EXPECT_EQ(apoio::LerArquivo(db), antes);
}

// ---------------------------------------------------------------- CLI

class CliFiguras : public ::testing::Test {
protected:
    // The project is built with the program's own commands, in a temporary folder that each test
    // gets anew. A failed ASSERT here skips the test body, so no case runs on a half-built
    // project.
    void SetUp() override
    {
        pasta = dir.filePath(QStringLiteral("orto"));
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        ASSERT_EQ(
            apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                apoio_figuras::PastaExemplos() + QStringLiteral("ortoimagem_1-25000_40pontos.txt")})
                .codigo,
            0);
    }
    // Builds a complete, valid command, to which a test can append options or in which it can vary
    // the type or output. The scale is needed: without it this analysis refuses to run, as
    // ErrosDeUsoEDaAnalise shows.
    QStringList Base(const QString& tipo, const QString& saida) const
    {
        return {QStringLiteral("grafico"),
                pasta,
                QStringLiteral("decreto-planimetria"),
                QStringLiteral("--tipo"),
                tipo,
                QStringLiteral("--saida"),
                saida,
                QStringLiteral("--escala"),
                QStringLiteral("25000"),
                QStringLiteral("--area"),
                QStringLiteral("100"),
                QStringLiteral("--opcao"),
                QStringLiteral("TesteNormalidade=1")};
    }
    QTemporaryDir dir;
    QString pasta;
};

TEST_F(CliFiguras, CadaTipoGravaOArquivoEDescreveOQueDesenhou)
{
    // Expected panels vary with the type: one for the map and the scatter, two for the histogram
    // and the Q-Q plot.
    struct Caso {
        const char* tipo;
        const char* arquivo;
        FormatoFigura formato;
        int paineis;
    };
    const Caso casos[] = {
        {"mapa", "m.png", FormatoFigura::Png, 1},
        {"dispersao", "d.svg", FormatoFigura::Svg, 1},
        {"histograma", "h.pdf", FormatoFigura::Pdf, 2},
        {"qq", "q.jpg", FormatoFigura::Jpeg, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString saida = dir.filePath(QString::fromLatin1(c.arquivo));
        QStringList args = Base(QString::fromLatin1(c.tipo), saida);
        args << QStringLiteral("--largura") << QStringLiteral("800") << QStringLiteral("--altura")
             << QStringLiteral("500");
        // Standard output must be pure JSON, as it is parsed whole; messages are read from the
        // separate error output.
        const auto s = apoio::ExecutarCli(args);
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("tipo")).toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), QStringLiteral("decreto-planimetria"));
        EXPECT_EQ(o.value(QStringLiteral("formato")).toString(), NomeFormato(c.formato));
        EXPECT_EQ(o.value(QStringLiteral("largura")).toInt(), 800);
        EXPECT_EQ(o.value(QStringLiteral("pontos")).toInt(), 40);
        const QJsonArray paineis = o.value(QStringLiteral("paineis")).toArray();
        // Stops the test on a wrong count, so that the first panel read next does exist.
        ASSERT_EQ(paineis.size(), c.paineis);
        const QJsonObject p0 = paineis[0].toObject();
        if (QLatin1String(c.tipo) == QLatin1String("mapa")) {
            // One arrow per imported point.
            EXPECT_EQ(p0.value(QStringLiteral("setas")).toInt(), 40);
            EXPECT_GT(o.value(QStringLiteral("fator")).toDouble(), 0);
        } else if (QLatin1String(c.tipo) == QLatin1String("dispersao")) {
            // PEC e EP das quatro classes na escala 1/25 000.
            const QJsonArray circ = p0.value(QStringLiteral("circulos")).toArray();
            // Two circles, PEC and EP, for each of four classes: 8.
            ASSERT_EQ(circ.size(), 8);
            EXPECT_EQ(circ[0].toObject().value(QStringLiteral("rotulo")).toString(), QStringLiteral("PEC A"));
            // The class A radius comes out in ground metres: 0.28 mm at 1:25,000 is 7,000 mm, or 7
            // m.
            EXPECT_DOUBLE_EQ(circ[0].toObject().value(QStringLiteral("raio")).toDouble(), 7.0);
        } else if (QLatin1String(c.tipo) == QLatin1String("histograma")) {
            // The bins must hold all 40 points; a value lost at the edge of the first or last bin
            // would lower the count.
            EXPECT_EQ(p0.value(QStringLiteral("contados")).toInt(), 40);
            EXPECT_GT(p0.value(QStringLiteral("classes")).toInt(), 1);
        } else {
            // What remains is the Q-Q plot, with one mark per point.
            EXPECT_EQ(p0.value(QStringLiteral("marcas")).toInt(), 40);
        }
        ConferirArquivo(saida, c.formato, QSize(800, 500));
    }
    // "--tipo barras" é o gráfico de barras de sempre, com a mesma saída.
    const QString jpg = dir.filePath(QStringLiteral("b.jpg"));
    // No scale is given, and the command still succeeds: the bar chart does not need the analysis
    // parameters that the other types do. Both runs write to the same path, so a path in the
    // output cannot make the two texts differ.
    const auto semTipo = apoio::ExecutarCli(
        {QStringLiteral("grafico"), pasta, QStringLiteral("decreto-planimetria"), QStringLiteral("--saida"), jpg});
    const auto barras =
        apoio::ExecutarCli({QStringLiteral("grafico"), pasta, QStringLiteral("decreto-planimetria"),
                            QStringLiteral("--tipo"), QStringLiteral("barras"), QStringLiteral("--saida"), jpg});
    ASSERT_EQ(semTipo.codigo, 0) << semTipo.erro.toStdString();
    EXPECT_EQ(barras.codigo, 0);
    // Compared byte for byte, so naming the type explicitly may not add or reorder anything.
    EXPECT_EQ(barras.saida, semTipo.saida);
    EXPECT_TRUE(semTipo.saida.contains("\"barras\": 40"));
}

TEST_F(CliFiguras, ErrosDeUsoEDaAnalise)
{
    const QString saida = dir.filePath(QStringLiteral("x.png"));
    // Exit code 2 stands for wrong usage, found in the arguments; 1 means that the arguments were
    // accepted but the analysis refused to run.
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char* trecho;
    };
    // Each case breaks one thing. The last one aims at the project's data file and is already
    // stopped by its extension, with the same message as an unknown image format.
    const Caso casos[] = {
        {Base(QStringLiteral("pizza"), saida), 2, "Tipo de gráfico desconhecido"},
        {Base(QStringLiteral("mapa"), dir.filePath(QStringLiteral("x.gif"))), 2, "Formato de imagem desconhecido"},
        {{QStringLiteral("grafico"), pasta, QStringLiteral("nbr-planimetria"), QStringLiteral("--tipo"),
          QStringLiteral("mapa"), QStringLiteral("--saida"), saida},
         2,
         "não se aplica à análise nbr-planimetria"},
        {{QStringLiteral("grafico"), pasta, QStringLiteral("incra"), QStringLiteral("--tipo"), QStringLiteral("qq"),
          QStringLiteral("--saida"), saida, QStringLiteral("--escala"), QStringLiteral("1000")},
         2,
         "--escala não se aplica"},
        // A análise recusa (sem a escala): a mensagem dela, saída 1.
        {{QStringLiteral("grafico"), pasta, QStringLiteral("decreto-planimetria"), QStringLiteral("--tipo"),
          QStringLiteral("qq"), QStringLiteral("--saida"), saida},
         1,
         "decreto-planimetria:"},
        {Base(QStringLiteral("qq"), pasta + QStringLiteral("/dadospec.DB")), 2, "Formato de imagem desconhecido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const auto s = apoio::ExecutarCli(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << s.erro.toStdString();
        // The error output is decoded as UTF-8 before the search, since the expected pieces
        // contain accented letters.
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QString::fromUtf8(c.trecho))) << s.erro.toStdString();
    }
    // Four of the cases name this output, and none may leave a file there, not even the one that
    // fails inside the analysis.
    EXPECT_FALSE(QFile::exists(saida));
}

} // namespace
