// Janela TFcalcaltimetrico: textos fixos, execução, layout das metodologias, recusa e colunas.
#include <QApplication>
#include <QClipboard>
#include <QProgressBar>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include "analysis/Ucalcaltimetrico.h"
#include "app/Uregistro_janelas.h"
#include "comum/retrato_janela.h"
#include "comum/apoio.h"
#include "core/texto.h"
#include "gui_analise/apoio_janelas_analise.h"
#include "stats/r_shapiro.h"

using namespace apoio_analise;

namespace {

// Builds one point per value, 10 m apart in E, with image and field equal in E and N, so that
// height is the sole difference. The discrepancy is image minus field: dh[1] = -1.0 gives hi = 499
// and hc = 500, and the grid shows -1.
QVector<Ponto> Alturas(const QVector<double>& dh)
{
    QVector<Ponto> v;
    for (int i = 0; i < dh.size(); ++i) {
        Ponto p;
        p.chave = Chave(i + 1);
        p.ec = p.ei = 1000.0 + 10 * i;
        p.nc = p.ni = 2000.0;
        p.hc = 500.0;
        p.hi = 500.0 + dh[i];
        v.append(p);
    }
    return v;
}

// The window lives strictly inside the base fixture's set-up: it is created once dm and the empty
// tables exist, and dropped before the base closes the tables and clears dm.
class JanelaAltimetrica : public apoio_janelas_analise::JanelaAnalise {
protected:
    void SetUp() override
    {
        JanelaAnalise::SetUp();
        janela = std::make_unique<TFcalcaltimetrico>();
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        JanelaAnalise::TearDown();
    }
    // click() runs the connected slot before returning, so results, messages and widgets can be
    // read on the next line.
    void Calcular(const QString& e)
    {
        Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"))->setEditText(e);
        Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click();
    }
    QString T(const char* r) { return Texto(janela.get(), QLatin1String(r)); }
    // Takes column before row, the reverse of Qt's index(row, column); in StringGrid4 row 0 holds
    // the titles.
    QString C(const char* g, int c, int l) { return Celula(janela.get(), QLatin1String(g), c, l); }
    bool Esc(const char* n) { return Escondido(janela.get(), QLatin1String(n)); }

    std::unique_ptr<TFcalcaltimetrico> janela;
};

} // namespace

TEST_F(JanelaAltimetrica, TextosFixos)
{
    EXPECT_TRUE(JanelaRegistrada(QStringLiteral("TFcalcaltimetrico")));
    EXPECT_EQ(T("Label4"), QStringLiteral("Acurácia Posicional (Decreto 89.817 / ET-CQDG) - Altimetria"));
    auto* e = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    EXPECT_TRUE(e->isEditable());
    EXPECT_TRUE(e->currentText().isEmpty());
    EXPECT_EQ(e->count(), 7);
    EXPECT_EQ(e->itemText(6), QStringLiteral("100"));
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->text(), QStringLiteral(" Calcular"));
    auto* abas = Controle<QTabWidget>(janela.get(), QStringLiteral("PageControl1"));
    ASSERT_EQ(abas->count(), 4);
    EXPECT_EQ(abas->tabText(2), QStringLiteral("Decreto 89.817 (PEC)"));
    // The window opens on the last of its four pages, so a test that measures page 2 must select
    // it first.
    EXPECT_EQ(abas->currentIndex(), 3);
    EXPECT_EQ(C("StringGrid4", 1, 0), QStringLiteral(" Altitude (m)"));
    EXPECT_EQ(C("StringGrid4", 0, 11), QStringLiteral("nº outliers"));
    // The initial text has a dot, while the same grid shows a comma after a run, as in 0,8333.
    EXPECT_EQ(C("StringGrid1", 2, 1), QStringLiteral("0.27"));
    EXPECT_EQ(C("StringGrid2", 0, 1), QStringLiteral("  A+"));
    EXPECT_EQ(C("StringGrid3", 0, 1), QStringLiteral("di(H)"));
    EXPECT_EQ(T("Label18"), QStringLiteral("Bcalc H = "));
    EXPECT_EQ(T("Label6"), QStringLiteral("Wcalc H = "));
    EXPECT_TRUE(Esc("PainelShapiroWilk"));
    EXPECT_TRUE(Esc("Label17"));
    EXPECT_TRUE(Esc("StringGrid2"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_EQ(Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->toolTip(),
              QStringLiteral("Marcar a exclusão das discrepâncias consideradas outliers."));
    auto* m = janela->Modelo();
    ASSERT_EQ(m->columnCount(), 5);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Discrepância H(m)"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Excluir?"));
    // The column is bound to the field that Gravar fills from excAlt, so marks made in the window
    // and marks stored by a test meet in one place.
    EXPECT_EQ(m->Colunas()[3].campo, QStringLiteral("Exc_alt"));
    EXPECT_EQ(m->Colunas()[3].lista, (QStringList{QString(), QStringLiteral("Sim")}));
}

TEST_F(JanelaAltimetrica, ExecucaoDeCadaMetodologia)
{
    // A página de padrões à vista, larga o bastante para as duas colunas lado a lado.
    janela->resize(1400, 900);
    Controle<QTabWidget>(janela.get(), QStringLiteral("PageControl1"))->setCurrentIndex(2);
    // Five values of +1 and five of -1 average zero, which is why the tendency tests below find no
    // tendency while the precision checks still have deviations of 1 m to judge.
    QVector<double> dh;
    for (int i = 0; i < 10; ++i)
        dh.append(i % 2 ? -1.0 : 1.0);
    Gravar(Alturas(dh));
    struct Caso {
        int metodologia;
        QString acuracia;
        QStringList mostrados, escondidos;
        const char* titulo;
        const char* grade;
    };
    // StringGrid5 and Label16 serve methodologies 1 and 2, and 3 swaps them for StringGrid2 and
    // Label17. The group Label62, Label7, Label13, Label63, Label68 and Label70 is hidden under 1
    // and shown under 2 and 3.
    const Caso casos[] = {
        {1,
         QStringLiteral("Classificação pelo Decreto 89.817: \nClasse B para a equidistância de 5m."),
         {"Label60", "Label66", "Label16", "StringGrid5"},
         {"Label61", "Label67", "Label17", "StringGrid2", "Label7", "Label13", "Label62", "Label63", "Label68",
          "Label70"},
         "Label16",
         "StringGrid5"},
        {2,
         QStringLiteral("Produto Acurado para a Classe B\nna equidistância de 5m."),
         {"Label60", "Label66", "Label62", "Label7", "Label13", "Label63", "Label68", "Label70", "Label16",
          "StringGrid5"},
         {"Label61", "Label67", "Label17", "StringGrid2"},
         "Label16",
         "StringGrid5"},
        {3,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na equidistancia de 5 m.\n"
                        "Teste t-Student obteve resultado Não Tendencioso"),
         {"Label61", "Label67", "Label62", "Label7", "Label13", "Label63", "Label68", "Label70", "Label17",
          "StringGrid2"},
         {"Label60", "Label66", "Label16", "StringGrid5"},
         "Label17",
         "StringGrid2"},
    };
    // One window goes through the three cases, so each run also has to undo what the previous one
    // hid or showed.
    for (const Caso& c : casos) {
        Opcoes.Metodologia = c.metodologia;
        Calcular(QStringLiteral("5"));
        ASSERT_TRUE(mostradas.isEmpty()) << mostradas.value(0).texto.toStdString();
        EXPECT_EQ(T("Label74"), c.acuracia) << c.metodologia;
        for (const QString& n : c.mostrados)
            EXPECT_FALSE(Escondido(janela.get(), n)) << c.metodologia << " " << n.toStdString();
        for (const QString& n : c.escondidos)
            EXPECT_TRUE(Escondido(janela.get(), n)) << c.metodologia << " " << n.toStdString();
        // O bloco mostrado fica no alto da coluna, à altura do título e da grade de tolerâncias.
        EXPECT_EQ(Controle<QWidget>(janela.get(), QLatin1String(c.titulo))->y(),
                  Controle<QWidget>(janela.get(), QStringLiteral("LabelTolerancias"))->y());
        EXPECT_EQ(Controle<QWidget>(janela.get(), QLatin1String(c.grade))->y(),
                  Controle<QWidget>(janela.get(), QStringLiteral("StringGrid1"))->y());
    }
    // From here on the window holds the run of the last case, methodology 3.
    EXPECT_EQ(T("Label12"), QStringLiteral("[Metodologia Merchant (1982)]"));
    // Compared with the stored result instead of a fixed number, so this checks where the label
    // takes its value from and how it is formatted.
    EXPECT_EQ(T("Label18"), QStringLiteral("Bcalc H = ") + TextoGeral(ResultadoDecretoAltimetria.JarqueBera_H));
    EXPECT_EQ(C("StringGrid4", 1, 1), QStringLiteral("10"));
    // Methodology 3 hides StringGrid5, but the cells of a hidden grid can still be read.
    EXPECT_EQ(C("StringGrid5", 4, 2), QStringLiteral("Aprovado"));
    // 5 / 6 = 0,8333 to four places, 5 being the equidistance.
    EXPECT_EQ(C("StringGrid1", 5, 1), QStringLiteral("0,8333"));
    EXPECT_EQ(C("StringGrid3", 3, 1), QStringLiteral(" Sem Tendência"));
    EXPECT_EQ(janela->Modelo()->data(janela->Modelo()->index(1, 2)).toString(), QStringLiteral("-1"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
}

TEST_F(JanelaAltimetrica, RecusaEBotoesDeExclusao)
{
    // The sixth value is the outlier, so it sits in row 5 of the model.
    QVector<double> dh = {0.1, -0.1, 0.2, -0.2, 0.1, 9.0};
    Gravar(Alturas(dh));
    janela->resize(1400, 900); // cabe a barra: a janela não cresce durante a execução
    // A recusa só mostra a mensagem: a janela fica como antes do clique.
    const apoio::RetratoJanela inicial = apoio::RetratoJanela::De(janela.get());
    Calcular(QString());
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Equidistância da curva de nível inadequada!"));
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Aviso);
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    EXPECT_FALSE(ResultadoDecretoAltimetria.Executada);
    QStringList d = apoio::RetratoJanela::Diferencas(inicial, apoio::RetratoJanela::De(janela.get()));
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();

    // mostradas keeps growing until a test clears it, and the size checks below count from zero.
    mostradas.clear();
    Calcular(QStringLiteral("1"));
    ASSERT_TRUE(mostradas.isEmpty());
    // Second reference: from now on a refusal has to leave the output of this complete run, not
    // the initial screen.
    const apoio::RetratoJanela completa = apoio::RetratoJanela::De(janela.get());
    Calcular(QStringLiteral("0"));
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero."));
    d = apoio::RetratoJanela::Diferencas(completa, apoio::RetratoJanela::De(janela.get()));
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
    mostradas.clear();
    // Limite 3 × 0,3333: só o 9,0 é outlier.
    EXPECT_EQ(C("StringGrid4", 1, 11), QStringLiteral("1"));
    auto* m = janela->Modelo();
    EXPECT_EQ(m->data(m->index(5, 0), Qt::BackgroundRole).value<QColor>(), QColor(153, 255, 255));
    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->click();
    EXPECT_EQ(m->data(m->index(5, 3)).toString(), QStringLiteral("Sim"));
    // Exclusion takes priority: the point was coloured as an outlier, and once marked its row goes
    // from cyan to grey.
    EXPECT_EQ(m->data(m->index(5, 0), Qt::BackgroundRole).value<QColor>(), QColor(237, 237, 237));
    // The exclusion made by the button enters the count on the next run.
    Calcular(QStringLiteral("1"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de pontos excluídos do cálculo: 1"));
    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton2"))->click();
    EXPECT_NE(m->data(m->index(5, 3)).toString(), QStringLiteral("Sim"));
    EXPECT_TRUE(janela->close());
    EXPECT_FALSE(dm->tbDados.Active());
}

TEST_F(JanelaAltimetrica, FalhaDoRMostraACausaNaSegundaLinha)
{
    // Um lançador que termina com erro no lugar do R: a caixa traz a falha numerada e a causa.
    QDir().mkpath(PastaR());
    // The script stands where the program looks for its R launcher, so the test needs no R
    // installed and gets exit code 3 on demand.
    apoio::GravarArquivo(CaminhoLancadorR(BaseSwDlz), "#!/bin/sh\nexit 3\n");
    // The base SetUp chose 1 to keep R out; this test needs the route that calls it.
    Opcoes.TesteNormalidade = 2;
    Gravar(Alturas({0.1, -0.1, 0.2, -0.2, 0.1, 0.3}));
    Calcular(QStringLiteral("1"));
    // Removed before the checks because a failing ASSERT leaves the test at once, and the false
    // launcher would stay behind for later tests.
    QDir(PastaR()).removeRecursively();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                                 "processamento do teste de normalidade.\n"
                                                 "O R terminou com o código de saída 3."));
}

TEST_F(JanelaAltimetrica, EnterNaEquidistanciaCalculaECopiaAGrade)
{
    Gravar(Alturas({0.1, -0.2, 0.3, -0.1, 0.2, -0.3, 0.15, -0.05}));
    auto* e = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    e->setEditText(QStringLiteral("5"));
    // The key goes to the inner line edit, the widget that receives typing in an editable combo
    // box.
    QTest::keyClick(e->lineEdit(), Qt::Key_Enter);
    EXPECT_TRUE(ResultadoDecretoAltimetria.Executada);
    EXPECT_TRUE(mostradas.isEmpty());
    // A grade de classificação copia inteira, com os títulos.
    auto* g = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid5"));
    g->clearSelection();
    // Arguments are top, left, bottom, right: column 1 from row 1 down. The title in row 0 is not
    // selected, but a fully selected column is copied with it, so esperado starts at row 0.
    g->setRangeSelected(QTableWidgetSelectionRange(1, 1, g->rowCount() - 1, 1), true);
    // An emptied clipboard keeps an earlier copy from passing the check.
    QApplication::clipboard()->clear();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    QString esperado;
    for (int l = 0; l < g->rowCount(); ++l)
        esperado += C("StringGrid5", 1, l) + QLatin1Char('\n');
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
}
