// Janelas de gráfico das discrepâncias (plataforma sem tela): textos, séries, barras,
// caixas de marcar, exportação, impressão e a vida da janela presa à janela de análise.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QLegend>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QValueAxis>
#include <memory>

#include "analysis/Ugrafico1.h"
#include "analysis/Ugraficos_comum.h"
#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "comum/falha_gravacao.h"
#include "gui_graficos/apoio_graficos.h"

using namespace graficos;
using apoio_graficos::Gravar;
using apoio_graficos::Ponto;

namespace {

// Drives the chart windows without a screen and mostly reads back the Qt Charts objects behind
// them, turned into plain lists by small helpers. A test writes records through Gravar, creates a
// window by class name and shows it. Showing is what loads the table, so data must go in before
// show(), and a later change needs hide() and show() to be seen. File and print dialogs are
// replaced by functions, and message boxes land in mostradas, whose size and text are checked. A
// window belongs to an owner widget or to its analysis window and is destroyed with it.
QStringList NomesDasSeries(const GraficoDiscrepancias* g)
{
    QStringList r;
    for (const QBarSet* c : g->Barras()->barSets())
        r << c->label();
    return r;
}

// Copies the bar heights in category order, so that a whole series compares with one expected list
// and a failure prints both.
QList<qreal> Valores(const QBarSet* c)
{
    QList<qreal> v;
    for (int i = 0; i < c->count(); ++i)
        v << c->at(i);
    return v;
}

// Looks only at the first axis of the given orientation. A chart without one gives an empty title,
// so the comparison fails instead of the test crashing.
QString TituloEixo(QChart* c, Qt::Orientation o)
{
    const auto eixos = c->axes(o);
    return eixos.isEmpty() ? QString() : eixos.first()->titleText();
}

// Qt carries out deleteLater() from the event loop, which these tests do not run. The call
// delivers the pending deletions at once, for every object, because the receiver is null.
void LiberarAdiados() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class Graficos : public apoio_graficos::ProjetoGrafico {
protected:
    // Três pontos gravados fora de ordem; P2 nunca analisado (campos nulos).
    void PreencherTres()
    {
        // The lengths agree with their components: for P1, sqrt(1.2² + 0.5²) = 1.3, and for P3,
        // sqrt(0.3² + 0.25²) = 0.3905. With P3 written first, a chart in writing order would start
        // with 0.3 instead of -1.2.
        Gravar(dm->tbDados, {{QStringLiteral("P3"),
                              {{QStringLiteral("Residuo_E"), 0.3},
                               {QStringLiteral("Residuo_N"), -0.25},
                               {QStringLiteral("Residuo_H"), 1.5},
                               {QStringLiteral("Residuo_Abs"), 0.3905}}},
                             {QStringLiteral("P1"),
                              {{QStringLiteral("Residuo_E"), -1.2},
                               {QStringLiteral("Residuo_N"), 0.5},
                               {QStringLiteral("Residuo_H"), -0.75},
                               {QStringLiteral("Residuo_Abs"), 1.3}}},
                             {QStringLiteral("P2"), {}}});
        // D1 comes second in writing order but first in the chart, and D3 has no values. Distances
        // are therefore expected as -0.1, 0.04, 0 and heights as 0.07, -0.02, 0.
        Gravar(dm->tbNbr, {{QStringLiteral("D2"), {{QStringLiteral("Di"), 0.04}, {QStringLiteral("Hi"), -0.02}}},
                           {QStringLiteral("D1"), {{QStringLiteral("Di"), -0.1}, {QStringLiteral("Hi"), 0.07}}},
                           {QStringLiteral("D3"), {}}});
    }

    // Returns null when the name gives no chart window. EXPECT_TRUE records the failure but does
    // not stop the test, so callers must check the pointer with ASSERT_TRUE. The owner becomes the
    // Qt parent and destroys the window, so callers need not delete it.
    JanelaGrafico* Criar(const char* classe, QWidget* dono)
    {
        auto* j = qobject_cast<JanelaGrafico*>(CriarJanela(QString::fromLatin1(classe), dono));
        EXPECT_TRUE(j) << classe;
        return j;
    }
};

// series, cores and valores run in parallel: index k describes the same bar set in all three. Each
// inner list of valores has one height per entry of rotulos.
struct CasoDefinicao {
    const char* classe;
    TipoGrafico tipo;
    const char* legenda;
    const char* titulo;
    const char* tituloX;
    QStringList series;
    QVector<QColor> cores;
    bool legendaVisivel;
    QStringList rotulos;
    QVector<QList<qreal>> valores;
};

// Each window is compared with a full row of expectations, from caption to bar heights. The rows
// share the data of PreencherTres, so the values also show which field feeds which series, such as
// Hi for TFgrafico4.
TEST_F(Graficos, CadaJanelaComSeusTextosSeriesCoresLegendaEBarras)
{
    PreencherTres();
    const QColor vermelho(0xD5, 0x5E, 0x00);
    const QStringList pontos{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    const QStringList ids{QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")};
    const CasoDefinicao casos[] = {
        {"TFgrafico1",
         TipoGrafico::Planimetrico,
         "Gráfico das Discrepâncias",
         "Gráfico das discrepâncias posicionais planimétricas",
         "elementos de análise (pontos)",
         {QStringLiteral("Este (m)"), QStringLiteral("Norte (m)"), QStringLiteral("Posicional (m)")},
         {QColor(0x00, 0x72, 0xB2), QColor(0x00, 0x9E, 0x73), vermelho},
         true,
         pontos,
         {{-1.2, 0, 0.3}, {0.5, 0, -0.25}, {1.3, 0, 0.3905}}},
        {"TFgrafico2",
         TipoGrafico::DistanciasNbr,
         "Gráfico das Discrepâncias",
         "Gráfico das discrepâncias planimétricas",
         "elementos de análise (distâncias)",
         {QStringLiteral("Discrepâncias - Distâncias")},
         {vermelho},
         false,
         ids,
         {{-0.1, 0.04, 0}}},
        {"TFgrafico3",
         TipoGrafico::Altimetrico,
         "Gráfico das Discrepâncias",
         "Gráfico das discrepâncias posicionais altimétricas",
         "elementos de análise (pontos)",
         {QStringLiteral("Discrepâncias")},
         {vermelho},
         false,
         pontos,
         {{-0.75, 0, 1.5}}},
        {"TFgrafico4",
         TipoGrafico::AltimetricoNbr,
         "Gráfico das Discrepâncias",
         "Gráfico das discrepâncias altimétricas",
         "elementos de análise (pontos cotados)",
         {QStringLiteral("Discrepâncias altimétricas - NBR")},
         {vermelho},
         false,
         ids,
         {{0.07, -0.02, 0}}},
    };
    for (const CasoDefinicao& c : casos) {
        SCOPED_TRACE(c.classe);
        // One owner per case: leaving the loop body destroys it together with its window, so no
        // window lives on into the next case.
        QWidget dono;
        JanelaGrafico* j = Criar(c.classe, &dono);
        ASSERT_TRUE(j);
        EXPECT_EQ(j->Tipo(), c.tipo);
        j->show();
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.legenda));
        // The window has a parent, which controls its lifetime, and is still a separate top-level,
        // non-modal window. Losing the window flag would embed it in the owner.
        EXPECT_TRUE(j->isWindow());
        EXPECT_EQ(j->parentWidget(), &dono);
        EXPECT_FALSE(j->isModal());
        ASSERT_TRUE(j->screen());
        // The two pixels of slack absorb rounding when an odd size is centred.
        EXPECT_LE((j->frameGeometry().center() - j->screen()->availableGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(j->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("Imprimir Gráfico"));
        EXPECT_EQ(j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("Exportar Imagem"));
        // Only the three-series chart offers check boxes; with a single series there is nothing to
        // choose between.
        EXPECT_EQ(j->findChildren<QCheckBox*>().size(), c.tipo == TipoGrafico::Planimetrico ? 3 : 0);

        GraficoDiscrepancias* g = j->Grafico();
        ASSERT_TRUE(g);
        EXPECT_EQ(j->Vista()->chart(), g);
        EXPECT_EQ(g->title(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(TituloEixo(g, Qt::Horizontal), QString::fromUtf8(c.tituloX));
        EXPECT_EQ(TituloEixo(g, Qt::Vertical), QStringLiteral("Discrepâncias (m)"));
        EXPECT_EQ(g->legend()->isVisible(), c.legendaVisivel);
        EXPECT_FALSE(g->Barras()->isLabelsVisible());
        EXPECT_EQ(g->backgroundBrush().color(), QColor(Qt::white));
        EXPECT_EQ(g->plotAreaBackgroundBrush().color(), QColor(Qt::white));
        EXPECT_EQ(NomesDasSeries(g), c.series);
        // The size is asserted before the loop, because cores and valores are indexed with the
        // same k as the bar sets.
        ASSERT_EQ(g->Barras()->barSets().size(), c.cores.size());
        for (int k = 0; k < c.cores.size(); ++k) {
            QBarSet* s = g->Barras()->barSets()[k];
            // name() reduces both colours to "#rrggbb", so differences in alpha or in the internal
            // colour representation do not matter.
            EXPECT_EQ(s->color().name(), c.cores[k].name()) << k;
            EXPECT_EQ(Valores(s), c.valores[k]) << k;
        }
        EXPECT_EQ(g->QuantidadeBarras(), 3);
        // With three bars the labels sit on a bar category axis. With 30 or more, the later tests
        // expect a QCategoryAxis, so code that looks up the axis must not assume one type.
        auto* x = qobject_cast<QBarCategoryAxis*>(g->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(x);
        EXPECT_EQ(x->categories(), c.rotulos);
    }
}

// The record without a value still takes its place as a bar of height zero. Dropping it would move
// B's 2.0 to index 0 and put later bars under the wrong labels.
TEST_F(Graficos, PontoNuncaAnalisadoEhBarraZero)
{
    Gravar(dm->tbDados, {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {{QStringLiteral("Residuo_H"), 2.0}}}});
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    j->show();
    // value(0) gives null for an empty list, which the next line reports, where operator[] would
    // be out of bounds.
    const QBarSet* s = j->Grafico()->Barras()->barSets().value(0);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->count(), 2);
    EXPECT_EQ(s->at(0), 0.0);
    EXPECT_EQ(s->at(1), 2.0);
}

// The clicks go through several states in a row, so each step depends on the one before. Hidden
// series are absent from barSets(), which is why the names alone show what is drawn.
TEST_F(Graficos, CaixasDeMarcarMostramEEscondemSoASuaSerie)
{
    PreencherTres();
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    j->show();
    auto* c1 = j->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    auto* c2 = j->findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    auto* c3 = j->findChild<QCheckBox*>(QStringLiteral("CheckBox3"));
    ASSERT_TRUE(c1 && c2 && c3);
    EXPECT_EQ(c1->text(), QStringLiteral("Este (X)"));
    EXPECT_EQ(c2->text(), QStringLiteral("Norte (Y)"));
    // The trailing space is part of the expected text.
    EXPECT_EQ(c3->text(), QStringLiteral("Posicional "));
    EXPECT_TRUE(c1->isChecked() && c2->isChecked() && c3->isChecked());

    const QString e = QStringLiteral("Este (m)"), n = QStringLiteral("Norte (m)"), p = QStringLiteral("Posicional (m)");
    c2->click();
    EXPECT_EQ(NomesDasSeries(j->Grafico()), (QStringList{e, p}));
    // The index is the fixed position of the series, not its place among those drawn: here bar set
    // 1 is already the Posicional series, while series 1 is Norte.
    EXPECT_FALSE(j->Grafico()->SerieVisivel(1));
    c2->click();
    EXPECT_EQ(NomesDasSeries(j->Grafico()), (QStringList{e, n, p}));
    // Returning to the middle must also bring back its own colour, not the one of the series that
    // stood there meanwhile.
    EXPECT_EQ(j->Grafico()->Barras()->barSets()[1]->color().name(), QStringLiteral("#009e73"));
    c1->click();
    c3->click();
    // From all three visible, hiding the first and the last leaves only the middle one. Showing
    // them again in the order last, first must still end as E, N, P.
    EXPECT_EQ(NomesDasSeries(j->Grafico()), QStringList{n});
    c3->click();
    EXPECT_EQ(NomesDasSeries(j->Grafico()), (QStringList{n, p}));
    // A série escondida continua com os seus valores e volta na sua posição.
    c1->click();
    EXPECT_EQ(NomesDasSeries(j->Grafico()), (QStringList{e, n, p}));
    EXPECT_EQ(Valores(j->Grafico()->Barras()->barSets()[0]), (QList<qreal>{-1.2, 0, 0.3}));

    // Mostrada de novo, a janela refaz o gráfico com as escolhas das caixas.
    c2->click();
    j->hide();
    j->show();
    // Rebuilding the chart on show() must not reset the choice: Norte was unticked before hide(),
    // so it stays out and its box stays clear.
    EXPECT_EQ(NomesDasSeries(j->Grafico()), (QStringList{e, p}));
    EXPECT_FALSE(c2->isChecked());
}

TEST_F(Graficos, CadaVezQueAparecePegaOConteudoAtualDaTabela)
{
    Gravar(dm->tbDados, {{QStringLiteral("P1"), {{QStringLiteral("Residuo_H"), 1.0}}}});
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    j->show();
    EXPECT_EQ(j->Grafico()->QuantidadeBarras(), 1);
    Gravar(dm->tbDados, {{QStringLiteral("P0"), {{QStringLiteral("Residuo_H"), -3.0}}}});
    // The second record is already in the table, but the chart was filled at show() and keeps its
    // single bar.
    EXPECT_EQ(j->Grafico()->QuantidadeBarras(), 1); // não acompanha enquanto fica aberta
    j->hide();
    j->show();
    EXPECT_EQ(j->Grafico()->QuantidadeBarras(), 2);
    // P0 was written after P1 but sorts before it, so its -3.0 comes first.
    EXPECT_EQ(Valores(j->Grafico()->Barras()->barSets()[0]), (QList<qreal>{-3.0, 1.0}));
}

// Loading the chart must leave no trace on the table. The first half starts with it closed, the
// second with it open and in the middle of an edit, which moving the cursor or closing would
// disturb.
TEST_F(Graficos, TabelaFechadaFicaFechadaEAbertaFicaComoEstava)
{
    PreencherTres();
    QWidget dono;
    {
        JanelaGrafico* j = Criar("TFgrafico2", &dono);
        ASSERT_TRUE(j);
        j->show();
        EXPECT_FALSE(dm->tbNbr.Active());
        EXPECT_EQ(j->Grafico()->QuantidadeBarras(), 3);
        // The first window is deleted by hand, so that it is gone before the second half sets up
        // its own table state.
        delete j;
    }
    // A janela de análise tem a tabela aberta, no segundo registro, com uma edição pendente.
    Tabela& t = dm->tbDados;
    t.Open();
    // Positions count from zero, so 1 is P2, the record whose Residuo_H is null.
    t.MoverPara(1);
    t.Edit();
    t.SetFloat(QStringLiteral("Residuo_H"), 9.0);
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    j->show();
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.State(), Tabela::Estado::Edicao);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.AsFloat(QStringLiteral("Residuo_H")), 9.0);
    // O gráfico mostra o que está gravado.
    EXPECT_EQ(Valores(j->Grafico()->Barras()->barSets()[0]), (QList<qreal>{-0.75, 0, 1.5}));
    t.Post();
}

TEST_F(Graficos, TabelaQueNaoAbreVaiParaACaixaDeErroEAJanelaFicaVazia)
{
    // Deleting the file makes opening the table fail at show(), after the window itself was
    // created normally.
    QFile::remove(projeto + QStringLiteral("/dadosnbr.DB"));
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico4", &dono);
    ASSERT_TRUE(j);
    j->show();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_TRUE(mostradas[0].texto.contains(QStringLiteral("dadosnbr.DB"))) << mostradas[0].texto.toStdString();
    // The failure leaves a usable chart object with its title and no bars, so code that calls
    // Grafico() gets a valid pointer here too.
    EXPECT_EQ(j->Grafico()->QuantidadeBarras(), 0);
    EXPECT_EQ(j->Grafico()->title(), QStringLiteral("Gráfico das discrepâncias altimétricas"));
}

// O botão do gráfico de uma janela de análise de verdade (o caminho do usuário).
QWidget* AbrirPeloBotao(QWidget* analise)
{
    auto* botao = analise->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    // ASSERT_TRUE needs a function returning void, so the helper records the failure, returns null
    // and leaves the stopping to its caller. In an analysis window BitBtn2 opens the chart; in the
    // chart window the same name is the export button.
    EXPECT_TRUE(botao && botao->isEnabled());
    if (!botao)
        return nullptr;
    botao->click();
    // The chart is found because it is a child of the analysis window. A null result means that
    // the click opened nothing or gave the window another parent.
    return analise->findChild<JanelaGrafico*>();
}

// Follows one reference through its life: set on opening, unchanged by a second click, cleared
// when the analysis window is deleted or the chart is closed, and set again by the next window. A
// reference left behind would point to a destroyed widget.
TEST_F(Graficos, JanelaFechaComASuaJanelaDeAnaliseEAReferenciaSeApaga)
{
    PreencherTres();
    auto* analise = CriarJanela(QStringLiteral("TFcalcula"), nullptr);
    ASSERT_TRUE(analise);
    QWidget* g = AbrirPeloBotao(analise);
    ASSERT_TRUE(g);
    // QPointer turns null when the object is destroyed, so it can be asked about the window after
    // the deletion; the raw pointer g could not.
    QPointer<QWidget> ref(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(g->isWindow());
    EXPECT_EQ(g->parentWidget(), analise);
    EXPECT_EQ(g->objectName(), QStringLiteral("TFgrafico1"));
    EXPECT_TRUE(qobject_cast<TFgrafico1*>(g));
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Planimetrico), g);
    // O segundo pedido mostra a mesma janela.
    EXPECT_EQ(AbrirPeloBotao(analise), g);
    EXPECT_EQ(analise->findChildren<JanelaGrafico*>().size(), 1);

    delete analise;
    // No LiberarAdiados() is needed here: a QObject destroys its children directly in its own
    // destructor.
    EXPECT_TRUE(ref.isNull());
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Planimetrico), nullptr);

    // A nova janela de análise (a do INCRA, por exemplo) abre uma nova janela de gráfico.
    std::unique_ptr<QWidget> incra(CriarJanela(QStringLiteral("TFincra"), nullptr));
    ASSERT_TRUE(incra);
    QWidget* g2 = AbrirPeloBotao(incra.get());
    ASSERT_TRUE(g2);
    QPointer<QWidget> ref2(g2);
    EXPECT_EQ(g2->parentWidget(), incra.get());
    EXPECT_EQ(NomesDasSeries(static_cast<JanelaGrafico*>(g2)->Grafico()),
              (QStringList{QStringLiteral("Este (m)"), QStringLiteral("Norte (m)"), QStringLiteral("Posicional (m)")}));

    // Fechada pelo usuário: liberada, referência nula já no fechamento.
    EXPECT_TRUE(g2->close());
    // The reference is already null while the object still waits for its deferred deletion.
    // Otherwise a click between the two moments would bring back a window about to disappear.
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Planimetrico), nullptr);
    // Only now is the closed window really destroyed, which the next line verifies.
    LiberarAdiados();
    EXPECT_TRUE(ref2.isNull());
    QWidget* g3 = AbrirPeloBotao(incra.get());
    ASSERT_TRUE(g3);
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Planimetrico), g3);

    // Cada classe tem a sua referência.
    std::unique_ptr<QWidget> altimetria(CriarJanela(QStringLiteral("TFcalcaltimetrico"), nullptr));
    ASSERT_TRUE(altimetria);
    QWidget* outro = AbrirPeloBotao(altimetria.get());
    ASSERT_TRUE(outro);
    // Charts of different types stay open side by side, and opening the second must not overwrite
    // the reference of the first.
    EXPECT_NE(outro, g3);
    EXPECT_EQ(outro->objectName(), QStringLiteral("TFgrafico3"));
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Altimetrico), outro);
    EXPECT_EQ(ReferenciaGrafico(TipoGrafico::Planimetrico), g3);
}

struct CasoExportacao {
    const char* digitado;
    const char* gravado;
};

// Any extension the user types is kept as part of the name and .jpg is added after it, so
// "figura.png" becomes "figura.png.jpg" and holds JPEG data.
TEST_F(Graficos, ExportarImagemAcrescentaJpgSempre)
{
    PreencherTres();
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    j->resize(700, 450);
    j->show();
    const CasoExportacao casos[] = {
        {"x.jpg", "x.jpg.jpg"},
        {"Tarvik_grafico", "Tarvik_grafico.jpg"},
        {"figura.png", "figura.png.jpg"},
    };
    for (const CasoExportacao& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString titulo, filtro, proposto;
        // The function stands in for running the dialog: it receives the dialog already configured
        // and returns the chosen path. It captures this turn's variables by reference, so it must
        // be replaced before the button is clicked outside the loop, as the steps below do.
        j->TrocarEscolha([&](QFileDialog& d) {
            titulo = d.windowTitle();
            filtro = d.nameFilters().join(QLatin1Char('|'));
            // "fileNameEdit" is the name field inside Qt's own dialog and does not exist in a
            // native one. If it is not found, proposto stays empty and the comparison below fails.
            if (auto* e = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                proposto = e->text();
            EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
            return dir.filePath(QString::fromUtf8(c.digitado));
        });
        j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        EXPECT_EQ(titulo, QStringLiteral("Exportando Gráfico como Figura"));
        EXPECT_EQ(filtro, QStringLiteral("Imagem JPEG (*.jpg)|Imagem PNG (*.png)|Desenho vetorial SVG (*.svg)|"
                                         "Documento PDF (*.pdf)"));
        EXPECT_EQ(proposto, QStringLiteral("Tarvik_grafico"));
        const QString gravado = dir.filePath(QString::fromUtf8(c.gravado));
        ASSERT_TRUE(QFile::exists(gravado));
        QImageReader leitor(gravado);
        EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
        const QImage img = leitor.read();
        ASSERT_FALSE(img.isNull());
        // The image takes the size of the chart view, which is not the 700 x 450 of the whole
        // window, since that also holds the buttons.
        EXPECT_EQ(img.size(), j->Vista()->size());
        EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
        // Fundo branco (canto superior esquerdo, fora da área de plotagem).
        EXPECT_GT(qGray(img.pixel(2, 2)), 245);
    }
    EXPECT_TRUE(mostradas.isEmpty());
    // The first case typed "x.jpg" and must have written only "x.jpg.jpg".
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.jpg"))));

    // Gravar de novo sobre o mesmo nome sobrescreve.
    const QString alvo = dir.filePath(QStringLiteral("x.jpg.jpg"));
    // The old content is not an image, so the file can only load afterwards if the export replaced
    // it.
    apoio::GravarArquivo(alvo, "lixo");
    j->TrocarEscolha([&](QFileDialog&) { return dir.filePath(QStringLiteral("x.jpg")); });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    EXPECT_FALSE(QImage(alvo).isNull());

    // Cancelado: nada gravado, nada mostrado.
    const int antes = QDir(dir.path()).entryList(QDir::Files).size();
    // An empty path is how a cancelled dialog is reported.
    j->TrocarEscolha([](QFileDialog&) { return QString(); });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), antes);
    EXPECT_TRUE(mostradas.isEmpty());
}

// The folder in the chosen path does not exist, so the write has to fail. The message must name
// the final file, with .jpg added and native separators, and not the text as typed.
TEST_F(Graficos, ArquivoQueNaoPodeSerGravadoVaiParaACaixaDeErroComONome)
{
    PreencherTres();
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    j->show();
    const QString escolhido = dir.filePath(QStringLiteral("nao_existe/figura"));
    j->TrocarEscolha([&](QFileDialog&) { return escolhido; });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_TRUE(mostradas[0].texto.contains(QDir::toNativeSeparators(escolhido + QStringLiteral(".jpg"))))
        << mostradas[0].texto.toStdString();
    EXPECT_TRUE(mostradas[0].texto.startsWith(QStringLiteral("Não foi possível gravar")));
}

// A imagem nunca cai sobre uma tabela do projeto (aqui por um link com o nome escolhido), e
// uma gravação que falha diz o motivo e deixa a imagem antiga como estava.
TEST_F(Graficos, ImagemRecusadaSobreOProjetoEFalhaComOMotivo)
{
    PreencherTres();
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    j->show();
    const QString tabela = projeto + QStringLiteral("/dadospec.DB");
    const QByteArray antes = apoio::LerArquivo(tabela);
    // The link is called atalho.jpg because the export adds the extension: choosing "atalho" leads
    // to the link and through it to dadospec.DB. A check on the file name alone would not notice
    // the table.
    ASSERT_TRUE(QFile::link(tabela, dir.filePath(QStringLiteral("atalho.jpg"))));
    j->TrocarEscolha([&](QFileDialog&) { return dir.filePath(QStringLiteral("atalho")); });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("O arquivo \"%1\" é um arquivo de dados do projeto e não pode ser usado "
                             "como saída.")
                  .arg(dir.filePath(QStringLiteral("atalho.jpg"))));
    // The bytes are compared as well, since an error box would be no help if the table had been
    // truncated before the refusal.
    EXPECT_EQ(apoio::LerArquivo(tabela), antes);

    // Cleared so that the size check below counts only the message of the second failure.
    mostradas.clear();
    const QString imagem = dir.filePath(QStringLiteral("figura.jpg"));
    apoio::GravarArquivo(imagem, "imagem antiga");
    {
        // The simulated full disk lasts as long as this object, so the click has to happen inside
        // the block and the checks come after it.
        apoio::FalhaGravacao falha(apoio::FalhaGravacao::Etapa::Escrever, ENOSPC);
        j->TrocarEscolha([&](QFileDialog&) { return dir.filePath(QStringLiteral("figura")); });
        j->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    }
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("Não foi possível gravar o arquivo '%1': não há espaço no disco.").arg(imagem));
    EXPECT_EQ(apoio::LerArquivo(imagem), QByteArray("imagem antiga"));
}

// The replaced function plays the print dialog: it sets up the printer and returns whether the
// user accepted. Sending the output to a PDF file makes the result checkable without a printer.
TEST_F(Graficos, ImprimirPeloDialogoDeImpressao)
{
    PreencherTres();
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    j->show();
    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    int copias = 0;
    j->TrocarImpressao([&](QPrinter& p, QWidget* pai) {
        EXPECT_EQ(pai, j);
        // copias starts at 0, so finding 1 shows both that the function was called and that the
        // printer arrives with one copy set.
        copias = p.copyCount();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(copias, 1);
    const QByteArray conteudo = apoio::LerArquivo(pdf);
    EXPECT_TRUE(conteudo.startsWith("%PDF")) << conteudo.left(20).toStdString();
    // The signature alone would accept a nearly empty file; the minimum size asks for some real
    // content.
    EXPECT_GT(conteudo.size(), 1000);
    EXPECT_TRUE(mostradas.isEmpty());

    // Cancelado no diálogo: nada impresso.
    QFile::remove(pdf);
    j->TrocarImpressao([&](QPrinter& p, QWidget*) {
        // The output file is configured even though the dialog is refused, so its absence shows
        // that the return value was obeyed. The earlier PDF had to be removed for the same reason.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return false;
    });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_FALSE(QFile::exists(pdf));

    // Impressora que não aceita o trabalho: caixa de erro.
    j->TrocarImpressao([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The missing folder makes the print job fail after the dialog was accepted, which must
        // end in exactly one error box.
        p.setOutputFileName(dir.filePath(QStringLiteral("nao_existe/impresso.pdf")));
        return true;
    });
    j->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].texto.contains(QStringLiteral("impresso.pdf")));
}

// Uses exactly MaximoPontosBarras points, the boundary at which the chart must still draw bars,
// with heights running from -2.75 to 2.75. Labels and outlines have to thin out at this density,
// or text and black edges would cover the drawing.
TEST_F(Graficos, DuzentasBarrasContinuamLegiveis)
{
    QVector<Ponto> pontos;
    for (int i = 0; i < MaximoPontosBarras; ++i) {
        const double v = (i % 23 - 11) / 4.0;
        pontos.append({QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')),
                       {{QStringLiteral("Residuo_E"), v},
                        {QStringLiteral("Residuo_N"), -v / 2},
                        {QStringLiteral("Residuo_Abs"), std::abs(v)}}});
    }
    Gravar(dm->tbDados, pontos);
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico1", &dono);
    ASSERT_TRUE(j);
    j->resize(1000, 600);
    j->show();
    GraficoDiscrepancias* g = j->Grafico();
    EXPECT_EQ(g->Forma(), FormaGrafico::Barras);
    EXPECT_EQ(g->QuantidadeBarras(), MaximoPontosBarras);
    for (const QBarSet* s : g->Barras()->barSets()) {
        EXPECT_EQ(s->count(), MaximoPontosBarras);
        // At this count the outline must not be black, unlike in the 30-bar chart below, where
        // black is expected.
        EXPECT_NE(s->pen().color().name(), QStringLiteral("#000000")) << s->label().toStdString();
    }
    const QStringList rotulos = g->RotulosVisiveis();
    // Not each bar gets a label, but at least 20 must remain and the first one is always kept.
    EXPECT_LE(rotulos.size(), MaximoRotulosEixoX);
    EXPECT_GE(rotulos.size(), 20);
    EXPECT_EQ(rotulos.value(0), QStringLiteral("P0000"));
    auto* x = qobject_cast<QCategoryAxis*>(g->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->categoriesLabels(), rotulos);
    // Bar i is centred on x = i, so half a unit on each side shows the first and the last bar in
    // full.
    EXPECT_EQ(x->min(), -0.5);
    EXPECT_EQ(x->max(), MaximoPontosBarras - 0.5);

    const QImage img = DesenharVista(j->Vista());
    EXPECT_EQ(img.size(), j->Vista()->size());
    // Dark means a qGray below 60, and the series colours lie at 84, 96 and 120. Only text, lines
    // and outlines can therefore use up the 5 percent.
    EXPECT_LT(apoio_graficos::FracaoEscura(img), 0.05);
    EXPECT_TRUE(apoio_graficos::TemMaisDeUmaCor(img));
}

// The heights run from -15 to 14 in steps of 1, one per point, which fixes both the label
// positions and the range the vertical axis must cover.
TEST_F(Graficos, PoucasBarrasTemContornoETodosOsRotulos)
{
    QVector<Ponto> pontos;
    for (int i = 0; i < 30; ++i)
        pontos.append(
            {QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')), {{QStringLiteral("Residuo_H"), i - 15.0}}});
    Gravar(dm->tbDados, pontos);
    QWidget dono;
    JanelaGrafico* j = Criar("TFgrafico3", &dono);
    ASSERT_TRUE(j);
    j->show();
    GraficoDiscrepancias* g = j->Grafico();
    EXPECT_EQ(g->RotulosVisiveis().size(), 30);
    EXPECT_EQ(g->Barras()->barSets()[0]->pen().color().name(), QStringLiteral("#000000"));
    // 30 rótulos não cabem deitados: de pé, cada um no centro da sua barra (o eixo de
    // categorias do Qt os punha meia barra fora e perdia o primeiro e o último).
    auto* x = qobject_cast<QCategoryAxis*>(g->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->labelsAngle(), -90);
    ASSERT_EQ(x->categoriesLabels().size(), 30);
    EXPECT_EQ(x->categoriesLabels().first(), QStringLiteral("P01"));
    EXPECT_EQ(x->categoriesLabels().last(), QStringLiteral("P30"));
    // endValue is where the axis places the label. It must equal the bar's index, 0 for P01 and 29
    // for P30, so that text and bar line up.
    EXPECT_EQ(x->endValue(QStringLiteral("P01")), 0.0);
    EXPECT_EQ(x->endValue(QStringLiteral("P30")), 29.0);
    EXPECT_EQ(x->min(), -0.5);
    EXPECT_EQ(x->max(), 29.5);
    auto* y = g->EixoY();
    ASSERT_TRUE(y);
    // The limits may be rounded outwards, so they are checked only for containing the data.
    EXPECT_LE(y->min(), -15.0);
    EXPECT_GE(y->max(), 14.0);
}

} // namespace

namespace {

// The chart class does not tell the analysis apart, since TFcalcula and TFincra both open
// TFgrafico1, so the identifier is checked separately through Analise().
struct CasoBotao {
    const char* analise;
    const char* grafico;
    const char* id; // análise cujas tolerâncias o gráfico mostra
};

// Os botões de gráfico das cinco janelas de análise de verdade, achadas pelo registro.
TEST_F(Graficos, BotaoDeCadaJanelaDeAnaliseAbreOSeuGraficoQueMorreComEla)
{
    PreencherTres();
    const CasoBotao casos[] = {
        {"TFcalcula", "TFgrafico1", "decreto-planimetria"},        {"TFincra", "TFgrafico1", "incra"},
        {"TFcalcaltimetrico", "TFgrafico3", "decreto-altimetria"}, {"TFcalcula_dist", "TFgrafico2", "nbr-planimetria"},
        {"TFaltimetrico_nbr", "TFgrafico4", "nbr-altimetria"},
    };
    for (const CasoBotao& c : casos) {
        SCOPED_TRACE(c.analise);
        ASSERT_TRUE(JanelaRegistrada(QString::fromLatin1(c.analise)));
        std::unique_ptr<QWidget> analise(CriarJanela(QString::fromLatin1(c.analise), nullptr));
        ASSERT_TRUE(analise);
        analise->show();
        auto* botao = analise->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        ASSERT_TRUE(botao);
        ASSERT_TRUE(botao->isEnabled());
        botao->click();
        auto* g = analise->findChild<JanelaGrafico*>(QString::fromLatin1(c.grafico));
        ASSERT_TRUE(g);
        // Taken before the analysis window goes away, since g may not be used after
        // analise.reset().
        QPointer<JanelaGrafico> ref(g);
        EXPECT_TRUE(g->isVisible());
        EXPECT_TRUE(g->isWindow());
        // Both tables of PreencherTres hold three records, so the same count fits all five
        // windows, including the records without values.
        EXPECT_EQ(g->Grafico()->QuantidadeBarras(), 3);
        EXPECT_EQ(g->Analise(), QString::fromLatin1(c.id));
        // The second click must reuse the open chart, so the analysis window still has exactly
        // one.
        botao->click();
        EXPECT_EQ(analise->findChildren<JanelaGrafico*>().size(), 1);
        analise.reset();
        EXPECT_TRUE(ref.isNull());
        // Deletions still pending are carried out here, so that nothing from this case reaches the
        // next one.
        LiberarAdiados();
    }
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace

namespace {

// With data from -1.08 to 0.95, the normal axis steps by 0.5 from -1.5 to 1.0, which gives 6
// labels. The dense one steps by 0.2 from -1.2 to 1.0: 2.2 / 0.2 = 11 intervals and 12 labels.
// Both ends are multiples of the step that enclose the data.
TEST_F(Graficos, EixoDasDistanciasMostraMaisRotulos)
{
    // Mesmos valores nas distâncias e nas alturas: só o eixo do TFgrafico2 é denso.
    Gravar(dm->tbNbr, {{QStringLiteral("D1"), {{QStringLiteral("Di"), -1.08}, {QStringLiteral("Hi"), -1.08}}},
                       {QStringLiteral("D2"), {{QStringLiteral("Di"), 0.95}, {QStringLiteral("Hi"), 0.95}}}});
    QWidget dono;
    JanelaGrafico* distancias = Criar("TFgrafico2", &dono);
    JanelaGrafico* alturas = Criar("TFgrafico4", &dono);
    ASSERT_TRUE(distancias && alturas);
    distancias->show();
    alturas->show();
    const QStringList denso = distancias->Grafico()->EixoY()->categoriesLabels();
    const QStringList normal = alturas->Grafico()->EixoY()->categoriesLabels();
    // The labels use a decimal comma and keep one decimal place even for whole numbers.
    EXPECT_EQ(normal, (QStringList{"-1,5", "-1,0", "-0,5", "0,0", "0,5", "1,0"}));
    EXPECT_EQ(denso.size(), 12);
    EXPECT_EQ(denso.first(), QStringLiteral("-1,2"));
    EXPECT_EQ(denso.last(), QStringLiteral("1,0"));
}

} // namespace
