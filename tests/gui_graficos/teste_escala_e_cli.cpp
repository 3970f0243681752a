// Escala do eixo vertical e o subcomando "grafico" do tarvik-cli (o programa de verdade).
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

#include "analysis/Ugraficos_comum.h"
#include "comum/apoio.h"
#include "gui_graficos/apoio_graficos.h"

using namespace graficos;
using apoio_graficos::Gravar;

namespace {

struct CasoEscala {
    double minimo, maximo;
    int intervalos;
    double esperadoMin, esperadoMax;
    int marcas;
    QStringList rotulos;
};

TEST(EscalaGrafico, PassosRedondosQueCobremOsValores)
{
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
        EXPECT_NEAR(e.minimo, c.esperadoMin, 1e-12);
        EXPECT_NEAR(e.maximo, c.esperadoMax, 1e-12);
        EXPECT_EQ(e.marcas, c.marcas);
        EXPECT_LE(e.minimo, c.minimo);
        EXPECT_GE(e.maximo, c.maximo);
        const QStringList r = RotulosEscala(e);
        EXPECT_EQ(r.size(), e.marcas);
        if (!c.rotulos.isEmpty()) {
            EXPECT_EQ(r, c.rotulos);
        }
        for (const QString& t : r)
            EXPECT_FALSE(t.startsWith(QStringLiteral("-0")) && t.count(QLatin1Char('0')) == t.size() - 2) << t.toStdString();
    }
}

TEST(EscalaGrafico, ValorInfinitoDaUmaEscalaValida)
{
    const EscalaEixo e = EscalaAgradavel(0, std::numeric_limits<double>::infinity(), 6);
    EXPECT_LT(e.minimo, e.maximo);
    EXPECT_EQ(RotulosEscala(e), (QStringList{"0,0", "0,5", "1,0"}));
}

class CliGrafico : public apoio_graficos::ProjetoGrafico {
protected:
    void SetUp() override
    {
        ProjetoGrafico::SetUp();
        QVector<apoio_graficos::Ponto> pontos, distancias;
        for (int i = 0; i < 30; ++i) {
            const double v = (i % 7 - 3) / 2.0;
            pontos.append({QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           {{QStringLiteral("Residuo_E"), v},
                            {QStringLiteral("Residuo_N"), -v},
                            {QStringLiteral("Residuo_H"), v / 3},
                            {QStringLiteral("Residuo_Abs"), std::abs(v) * 1.4142}}});
            if (i < 12)
                distancias.append({QStringLiteral("D%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                   {{QStringLiteral("Di"), v / 10}, {QStringLiteral("Hi"), -v / 10}}});
        }
        Gravar(dm->tbDados, pontos);
        Gravar(dm->tbNbr, distancias);
    }
};

struct CasoCli {
    const char* analise;
    const char* janela;
    int barras;
};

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
        const auto s = apoio::ExecutarCli({QStringLiteral("grafico"), projeto, QString::fromLatin1(c.analise),
                                           QStringLiteral("--saida"), jpg});
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("janela")).toString(), QString::fromLatin1(c.janela));
        EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), c.barras);
        EXPECT_EQ(o.value(QStringLiteral("formato")).toString(), QStringLiteral("JPEG"));
        QImageReader leitor(jpg);
        EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
        const QImage img = leitor.read();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(1000, 600));
        EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
    }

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
    bool amarelo = false, verde = false, vermelho = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            amarelo |= p == qRgb(0xFF, 0xFF, 0x80);
            verde |= p == qRgb(0x00, 0xB7, 0x00);
            vermelho |= p == qRgb(0xFF, 0x00, 0x00);
        }
    EXPECT_TRUE(amarelo && verde && vermelho);
}

struct CasoErro {
    QStringList argumentos; // depois de "grafico"
    int codigo;
    const char* trecho;     // no erro
};

TEST_F(CliGrafico, ErrosDeUsoSaem2EOsDoProjetoSaem1)
{
    const QString saida = dir.filePath(QStringLiteral("g.jpg"));
    const QString vazia = dir.filePath(QStringLiteral("vazia"));
    QDir().mkpath(vazia);
    const CasoErro casos[] = {
        {{projeto, QStringLiteral("planimetria"), QStringLiteral("--saida"), saida}, 2, "Análise desconhecida"},
        {{projeto, QStringLiteral("incra")}, 2, "--saida"},
        {{projeto}, 2, "Informe a pasta do projeto e a análise"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), saida, QStringLiteral("--largura"), QStringLiteral("dez")},
         2, "--largura"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), saida, QStringLiteral("--cor"), QStringLiteral("x")},
         2, "Opção desconhecida"},
        {{dir.filePath(QStringLiteral("nao_ha")), QStringLiteral("incra"), QStringLiteral("--saida"), saida}, 1,
         "não existe"},
        {{vazia, QStringLiteral("nbr-altimetria"), QStringLiteral("--saida"), saida}, 1, "dadosnbr.DB"},
        {{projeto, QStringLiteral("incra"), QStringLiteral("--saida"), dir.filePath(QStringLiteral("nao_ha/g.jpg"))}, 1,
         "g.jpg"},
    };
    for (const CasoErro& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const auto s = apoio::ExecutarCli(QStringList{QStringLiteral("grafico")} + c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << s.erro.toStdString();
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QString::fromUtf8(c.trecho))) << s.erro.toStdString();
    }
    EXPECT_FALSE(QFile::exists(saida));
}

} // namespace
