// Gráficos grandes e tolerâncias (plataforma sem tela): acima de duzentos pontos, a linha dos
// erros ordenados guarda só a redução por coluna de pixels e a refaz ao redimensionar; as
// linhas de tolerância da análise dona com a sua legenda; cada formato gravado é um arquivo
// válido, pelo CLI, pela função pública e pela janela.
#include <QApplication>
#include <QBarSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cmath>

#include "analysis/Ugraficos_comum.h"
#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "gui_graficos/apoio_graficos.h"
#include "report/resultados.h"

using namespace graficos;
using apoio_graficos::Gravar;
using apoio_graficos::Ponto;

namespace {

// Drives the discrepancy chart with a table of 100000 rows and with small tables, and checks what
// is drawn and what is saved. Rows go into the project tables, the chart window is created from
// its class name, laid out, and then queried through its chart object for points, axes, legend and
// tolerance lines. Saved files are read back from disk by one shared checker, whichever of the
// three export routes wrote them. The analysis results are global state, so they are cleared
// around the tests and filled before a window is created.
constexpr int kMuitos = 100000;

// Discrepâncias de mentira, com sinal, e os maiores erros absolutos conhecidos.
DadosGrafico Muitos(int n)
{
    // The fixed seed gives the same table on every run, so a failure can be reproduced.
    QRandomGenerator g(17);
    DadosGrafico d;
    d.valores.resize(3);
    for (int i = 0; i < n; ++i) {
        // E falls in [-2, 2) and N in [-1.5, 1.5), so the absolute error never exceeds 2.5 and the
        // value planted below stands out.
        const double e = g.generateDouble() * 4 - 2, no = g.generateDouble() * 3 - 1.5;
        // Padding to six digits keeps labels equally long, P000000 to P099999 for 100000 rows, so
        // text order matches row order.
        d.rotulos << QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        d.valores[0] << e;
        d.valores[1] << no;
        d.valores[2] << std::hypot(e, no);
    }
    // With n = 100000 this is row 33333. The third series keeps the hypotenuse computed before the
    // change, so its maximum stays at or below 2.5 while the first reaches 9.5 in absolute value.
    d.valores[0][n / 3] = -9.5; // o maior erro de E, negativo, no meio da tabela
    return d;
}

class LinhaEFormatos : public apoio_graficos::ProjetoGrafico {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the results are cleared while
        // the project exists.
        ProjetoGrafico::SetUp();
        ZerarResultados();
    }
    void TearDown() override
    {
        ZerarResultados();
        ProjetoGrafico::TearDown();
    }

    JanelaGrafico* Criar(const char* classe, QWidget* dono)
    {
        // The cast gives null when the registry returns another kind of window. EXPECT does not
        // stop the test, so callers must assert the pointer before using it.
        auto* j = qobject_cast<JanelaGrafico*>(CriarJanela(QString::fromLatin1(classe), dono));
        EXPECT_TRUE(j) << classe;
        return j;
    }

    // Mostra, redimensiona e deixa o gráfico se dispor.
    static void Dispor(JanelaGrafico* j, QSize tamanho)
    {
        // The size is set before showing, so the first layout already uses it. Layout requests may
        // be posted during the first round of events; they are delivered explicitly and a last
        // round handles what they trigger.
        j->resize(tamanho);
        j->show();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    // Cada linha de série guarda no máximo dois pontos por coluna da área de plotagem, em ordem
    // crescente de erro, do começo ao fim do eixo, com o maior erro.
    static void ConferirLinhas(GraficoDiscrepancias* g, const QVector<double>& maiores)
    {
        // A fractional width counts as a whole extra column: 850.2 pixels give 851 columns, hence
        // between 851 and 1702 points per line. An ASSERT failing in here leaves this helper, not
        // the calling test.
        const int colunas = static_cast<int>(std::ceil(g->plotArea().width()));
        EXPECT_EQ(g->LarguraReducao(), colunas);
        for (int k = 0; k < g->QuantidadeSeries(); ++k) {
            SCOPED_TRACE(k);
            const QLineSeries* l = g->Linha(k);
            ASSERT_TRUE(l);
            EXPECT_LE(l->count(), 2 * colunas);
            EXPECT_GE(l->count(), colunas);
            const QList<QPointF> p = l->points();
            for (int i = 1; i < p.size(); ++i) {
                // x must grow strictly, so no two points share a position, while y may repeat
                // because different rows can have equal errors.
                ASSERT_GT(p[i].x(), p[i - 1].x());
                ASSERT_GE(p[i].y(), p[i - 1].y());
            }
            EXPECT_GE(p.first().y(), 0.0);
            EXPECT_DOUBLE_EQ(p.last().x(), 100.0);
            // Dropping the largest error during reduction would hide the worst point, so the last
            // point must carry it. The caller supplies one maximum per series, in series order.
            EXPECT_DOUBLE_EQ(p.last().y(), maiores[k]);
        }
    }
};

TEST_F(LinhaEFormatos, CemMilPontosViramLinhasReduzidasRefeitasAoRedimensionar)
{
    const DadosGrafico dados = Muitos(kMuitos);
    QVector<Ponto> pontos;
    pontos.reserve(kMuitos);
    for (int i = 0; i < kMuitos; ++i)
        pontos.append({dados.rotulos[i],
                       {{QStringLiteral("Residuo_E"), dados.valores[0][i]},
                        {QStringLiteral("Residuo_N"), dados.valores[1][i]},
                        {QStringLiteral("Residuo_Abs"), dados.valores[2][i]}}});
    Gravar(dm->tbDados, pontos);
    QVector<double> maiores;
    // The comparison ignores the sign but max_element returns the signed value, hence the outer
    // abs: -9.5 beats 1.9 and becomes 9.5.
    for (const QVector<double>& v : dados.valores)
        maiores << std::abs(
            *std::max_element(v.cbegin(), v.cend(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
    EXPECT_EQ(maiores[0], 9.5);

    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    Dispor(j, {1000, 600});
    GraficoDiscrepancias* g = j->Grafico();
    EXPECT_EQ(g->Forma(), FormaGrafico::Linha);
    EXPECT_EQ(g->QuantidadePontos(), kMuitos);
    EXPECT_EQ(g->QuantidadeBarras(), 0);
    EXPECT_EQ(g->Barras(), nullptr);
    EXPECT_EQ(g->axes(Qt::Horizontal).value(0)->titleText(), TituloEixoXLinha());
    ConferirLinhas(g, maiores);
    const int antes = g->PontosDesenhados();
    // Three series, two points per column, and a plot area no wider than the 1000 pixel window:
    // 6000 points at most.
    EXPECT_LE(antes, 3 * 2 * 1000);

    // Menor: a redução se refaz com a nova largura, sem ler a tabela de novo.
    Dispor(j, {600, 400});
    // The same chart object must survive the resize, otherwise g would be stale in the checks that
    // follow.
    ASSERT_EQ(j->Grafico(), g);
    ConferirLinhas(g, maiores);
    EXPECT_LT(g->PontosDesenhados(), antes);

    // A caixa de marcar esconde só a sua linha; a escala segue as visíveis.
    auto* norte = j->findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    ASSERT_TRUE(norte);
    // The second box controls series index 1. The planted 9.5 belongs to series 0, which stays
    // visible, so the scale must still reach it.
    norte->setChecked(false);
    EXPECT_FALSE(g->Linha(1)->isVisible());
    EXPECT_TRUE(g->Linha(0)->isVisible());
    EXPECT_GE(g->EixoY()->max(), 9.5);
    EXPECT_EQ(g->EixoY()->min(), 0.0);
    const QImage img = DesenharVista(j->Vista());
    EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
    EXPECT_LT(apoio_graficos::FracaoEscura(img), 0.05);
}

// One row of the tolerance test: which chart to open, under which owner, with which results, and
// what must then appear.
struct CasoTolerancia {
    const char* classe;
    const char* dona;
    std::function<void()> rodar; // preenche o registro de resultados
    QStringList legendas;
    int linhas; // séries de tolerância (+ e -)
    // Height of the first tolerance line; not checked when linhas is 0.
    double valor;
};

TEST_F(LinhaEFormatos, ToleranciasDaAnaliseDonaComUmaEntradaNaLegenda)
{
    // E and N contain negative values while H has none, which decides whether a tolerance gets a
    // matching line below zero.
    Gravar(dm->tbDados, {{QStringLiteral("P1"),
                          {{QStringLiteral("Residuo_E"), -1.2},
                           {QStringLiteral("Residuo_N"), 0.5},
                           {QStringLiteral("Residuo_Abs"), 1.3},
                           {QStringLiteral("Residuo_H"), 0.4}}},
                         {QStringLiteral("P2"),
                          {{QStringLiteral("Residuo_E"), 0.3},
                           {QStringLiteral("Residuo_N"), -0.25},
                           {QStringLiteral("Residuo_Abs"), 0.39},
                           {QStringLiteral("Residuo_H"), 0.2}}}});
    const CasoTolerancia casos[] = {
        {"TFgrafico1",
         "TFincra",
         [] {
             ResultadoIncra.Executada = true;
             ResultadoIncra.TipoLimite = QStringLiteral("Limite Natural");
         },
         {QStringLiteral("Este (m)"), QStringLiteral("Norte (m)"), QStringLiteral("Posicional (m)"),
          QStringLiteral("Tolerância Limite Natural (3 m)")},
         2,
         3.0},
        // O mesmo gráfico aberto pelo Decreto: o INCRA rodou, o Decreto não; nenhuma linha.
        {"TFgrafico1",
         "TFcalcula",
         [] {
             ResultadoIncra.Executada = true;
             ResultadoIncra.TipoLimite = QStringLiteral("Limite Natural");
         },
         {QStringLiteral("Este (m)"), QStringLiteral("Norte (m)"), QStringLiteral("Posicional (m)")},
         0,
         0},
        // Sem legenda de séries: ela aparece só com as tolerâncias; sem negativos, só a de +.
        {"TFgrafico3",
         "TFcalcaltimetrico",
         [] {
             ResultadoDecretoAltimetria.Executada = true;
             ResultadoDecretoAltimetria.ClassePec = QStringLiteral("Classe A");
             // Two different limits on a chart without negatives give two lines, both above zero.
             // 1/6 reaches the legend with four decimals, as 0,1667.
             ResultadoDecretoAltimetria.Pec[0] = Fixo4::De(0.27L);
             ResultadoDecretoAltimetria.Ep[0] = Fixo4::De(1.0L / 6);
         },
         {QStringLiteral("PEC Classe A (0,27 m)"), QStringLiteral("EP Classe A (0,1667 m)")},
         2,
         0.27},
    };
    for (const CasoTolerancia& c : casos) {
        SCOPED_TRACE(c.dona);
        // Cleared on each pass so that flags set by one case cannot add lines to the next.
        ZerarResultados();
        c.rodar();
        QWidget dono;
        // The owner is recognised by its object name, so it must be set before the window is
        // created. It is what separates the first two cases, whose results are identical.
        dono.setObjectName(QString::fromLatin1(c.dona));
        JanelaGrafico* j = Criar(c.classe, &dono);
        ASSERT_TRUE(j);
        Dispor(j, {800, 500});
        GraficoDiscrepancias* g = j->Grafico();
        EXPECT_EQ(g->LinhasTolerancia().size(), c.linhas);
        QStringList legendas;
        // Hidden markers are skipped: in the first case three bar sets and the + and - lines must
        // leave four visible labels, not five.
        for (QLegendMarker* m : g->legend()->markers())
            if (m->isVisible())
                legendas << m->label();
        EXPECT_EQ(legendas, c.legendas);
        EXPECT_EQ(g->legend()->isVisible(), !c.legendas.isEmpty());
        if (c.linhas) {
            // The first line must be the positive one of the first tolerance; in the altimetric
            // case that is 0.27, ahead of 0.1667.
            const QLineSeries* mais = g->LinhasTolerancia().first();
            EXPECT_EQ(mais->at(0).y(), c.valor);
            EXPECT_EQ(mais->at(1).y(), c.valor);
            // Bars sit at positions 0 and 1, so an axis with two points runs from -0.5 to 1.5.
            EXPECT_LE(mais->at(0).x(), -0.5); // de ponta a ponta do eixo das barras
            EXPECT_GE(mais->at(1).x(), 1.5);
            EXPECT_GE(g->EixoY()->max(), c.valor); // a escala mostra a linha
            EXPECT_GE(mais->pen().widthF(), 2.0);
        }
    }
}

void ConferirArquivo(const QString& caminho, FormatoGrafico f, QSize tamanho)
{
    SCOPED_TRACE(caminho.toStdString());
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray bytes = arq.readAll();
    switch (f) {
    case FormatoGrafico::Png:
    case FormatoGrafico::Jpeg: {
        QImageReader leitor(caminho);
        // The format reported by the reader is compared, so a file extension of .jpg must also
        // yield jpeg.
        EXPECT_EQ(leitor.format(), f == FormatoGrafico::Png ? QByteArray("png") : QByteArray("jpeg"));
        const QImage img = leitor.read();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), tamanho);
        EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
        // A pixel near the corner lies outside the drawing. The threshold leaves room for JPEG
        // loss, and an unpainted transparent pixel would read as 0 and fail.
        EXPECT_GT(qGray(img.pixel(2, 2)), 245); // fundo branco
        break;
    }
    case FormatoGrafico::Svg: {
        QSvgRenderer svg(caminho);
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(tamanho)));
        QImage img(tamanho, QImage::Format_RGB32);
        // A new QImage has undefined contents; without the fill, leftover memory could pass the
        // colour check even if nothing were drawn.
        img.fill(Qt::white);
        QPainter p(&img);
        svg.render(&p);
        p.end();
        EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
        // The search stops before the accented letter, so it does not depend on how the file
        // encodes it.
        EXPECT_TRUE(bytes.contains("Discrep")); // o texto continua texto no desenho vetorial
        break;
    }
    case FormatoGrafico::Pdf: {
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        // Uma página do tamanho do gráfico, em pontos inteiros (96 pixels por polegada).
        const QByteArray caixa = QString::asprintf("/MediaBox [0 0 %d.000000 %d.000000]",
                                                   qRound(tamanho.width() * 0.75), qRound(tamanho.height() * 0.75))
                                     .toLatin1();
        // For 1000 by 600 pixels the factor 72/96 gives 750 by 450 points.
        EXPECT_TRUE(bytes.contains(caixa)) << caixa.constData();
        // The character after the name is part of the search so that the page tree node, /Type
        // /Pages, is not counted as a page.
        EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        break;
    }
    }
}

TEST_F(LinhaEFormatos, CadaFormatoGravaUmArquivoValido)
{
    DadosGrafico dados = Muitos(kMuitos);
    dados.tolerancias = {{QStringLiteral("PEC Classe A (7 m)"), 7, QStringLiteral("#000000"), false}};
    const QSize tamanho(1000, 600);
    const struct {
        const char* nome;
        FormatoGrafico formato;
    } casos[] = {{"g.png", FormatoGrafico::Png},
                 {"g.jpeg", FormatoGrafico::Jpeg},
                 {"g.svg", FormatoGrafico::Svg},
                 {"g.pdf", FormatoGrafico::Pdf}};
    for (const auto& c : casos) {
        GraficoDiscrepancias g(Definicao(TipoGrafico::Planimetrico), dados);
        const QString caminho = dir.filePath(QString::fromLatin1(c.nome));
        // No format is passed in: it follows from the extension of the path and comes back as the
        // return value.
        EXPECT_EQ(GravarGraficoBarras(&g, tamanho, caminho), c.formato);
        ConferirArquivo(caminho, c.formato, tamanho);
        // A redução foi refeita na largura da área de plotagem do desenho.
        EXPECT_EQ(g.LarguraReducao(), static_cast<int>(std::ceil(g.plotArea().width())));
        EXPECT_LE(g.PontosDesenhados(), 3 * 2 * g.LarguraReducao());
        EXPECT_EQ(g.scene(), nullptr); // solto de novo, pronto para outro desenho
    }

    // Pelo CLI, com o JSON da forma.
    Gravar(dm->tbNbr, [] {
        QVector<Ponto> p;
        // 500 rows are enough to select the line form. The values cycle through nine steps from
        // -0.4 to 0.4.
        for (int i = 0; i < 500; ++i)
            p.append(
                {QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0')), {{QStringLiteral("Di"), (i % 9 - 4) / 10.0}}});
        return p;
    }());
    // The command opens the project by its path, so the table is closed here first.
    dm->tbNbr.Close();
    const QString svg = dir.filePath(QStringLiteral("nbr.svg"));
    const auto s = apoio::ExecutarCli(
        {QStringLiteral("grafico"), projeto, QStringLiteral("nbr-planimetria"), QStringLiteral("--saida"), svg});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
    EXPECT_EQ(o.value(QStringLiteral("formato")).toString(), QStringLiteral("SVG"));
    EXPECT_EQ(o.value(QStringLiteral("forma")).toString(), QStringLiteral("linha"));
    EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("pontos")).toInt(), 500);
    // Reduction may drop points but not add any, so 500 is the ceiling whatever the plot width.
    EXPECT_LE(o.value(QStringLiteral("pontosDesenhados")).toInt(), 500);
    EXPECT_TRUE(o.value(QStringLiteral("tolerancias")).toArray().isEmpty());
    // No size was given on the command line, so this is the command's default.
    ConferirArquivo(svg, FormatoGrafico::Svg, {1000, 600});
}

TEST_F(LinhaEFormatos, JanelaExportaNoFormatoDoFiltroEscolhido)
{
    Gravar(dm->tbDados, {{QStringLiteral("P1"), {{QStringLiteral("Residuo_H"), 0.4}}},
                         {QStringLiteral("P2"), {{QStringLiteral("Residuo_H"), -0.3}}}});
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    Dispor(j, {700, 450});
    // The extension of the chosen filter is appended even when the typed name already has it:
    // b.svg becomes b.svg.svg.
    const struct {
        const char* filtro;
        const char* digitado;
        const char* gravado;
        FormatoGrafico formato;
    } casos[] = {
        {"Imagem PNG (*.png)", "a", "a.png", FormatoGrafico::Png},
        {"Desenho vetorial SVG (*.svg)", "b.svg", "b.svg.svg", FormatoGrafico::Svg},
        {"Documento PDF (*.pdf)", "c", "c.pdf", FormatoGrafico::Pdf},
        {"Imagem JPEG (*.jpg)", "d", "d.jpg", FormatoGrafico::Jpeg},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        // Stands in for the user in the file dialog. It captures the current case by reference, so
        // it is replaced on each pass before the click that uses it.
        j->TrocarEscolha([&](QFileDialog& d) {
            d.selectNameFilter(QString::fromUtf8(c.filtro));
            return dir.filePath(QString::fromUtf8(c.digitado));
        });
        j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        // The window exports at the current size of its view, unlike the fixed size used by the
        // other routes.
        ConferirArquivo(dir.filePath(QString::fromUtf8(c.gravado)), c.formato, j->Vista()->size());
    }
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace
