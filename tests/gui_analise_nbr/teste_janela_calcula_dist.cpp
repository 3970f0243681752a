// Janelas TFcalcula_dist e TFaltimetrico_nbr: textos fixos, grade de dados (colunas, cores,
// lista de escolha), execução, arranjo por metodologia, recusas e os botões de outlier.
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "analysis/Ualtimetrico_nbr.h"
#include "analysis/Ucalcula_dist.h"
#include "app/Uregistro_janelas.h"
#include "gui_analise_nbr/apoio_janelas_nbr.h"

using apoio_janelas_nbr::Chave;

namespace {

// RMS igual ao ma de 1/1000 e 90 % dentro do PEP: aprovado.
const QVector<double> NoLimite = {0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0};

// Drives either window, chosen by class name in Abrir, through the names of its controls. The
// short readers below take the window as it stands at the moment of the call, so the same
// expression can be checked before and after a run.
class JanelaDistancias : public apoio_janelas_nbr::Janela {
protected:
    void Abrir(const char* classe)
    {
        // The window is created without a parent, so the unique_ptr is its sole owner and TearDown
        // decides when it dies.
        janela.reset(CriarJanela(QLatin1String(classe), nullptr));
        ASSERT_NE(janela, nullptr) << classe;
        janela->show();
    }
    void TearDown() override
    {
        // The window goes first: the base class then closes the tables and clears dm, which a live
        // window and its grid model would still be using.
        janela.reset();
        Janela::TearDown();
    }
    // Writes the text straight into the editable box, so values outside its list, even an empty
    // one, reach the window's own validation. click() runs the handler before returning, so
    // results and messages can be checked on the next line.
    void Calcular(const QString& valor)
    {
        Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"))->setEditText(valor);
        Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click();
    }
    QString T(const char* r) { return Texto(janela.get(), QLatin1String(r)); }
    // The order is column, then row, the reverse of Fundo: C("StringGrid4", 1, 11) reads column 1
    // of row 11.
    QString C(const char* g, int c, int l) { return Celula(janela.get(), QLatin1String(g), c, l); }
    bool Esc(const char* n) { return Escondido(janela.get(), QLatin1String(n)); }
    janela_analise::JanelaAnalise* Analise() { return qobject_cast<janela_analise::JanelaAnalise*>(janela.get()); }
    // Asks the model, not the screen, for the cell colour. An invalid QVariant means the model
    // sets no colour of its own for that cell.
    QVariant Fundo(int linha, int coluna)
    {
        ModeloTabela* m = Analise()->Modelo();
        return m->data(m->index(linha, coluna), Qt::BackgroundRole);
    }

    std::unique_ptr<QWidget> janela;
};

} // namespace

// Checks the window as it opens, with no data recorded and no run made; the texts that a run later
// replaces still hold their initial values here.
TEST_F(JanelaDistancias, TextosFixosDaPlanimetria)
{
    Abrir("TFcalcula_dist");
    EXPECT_NE(qobject_cast<TFcalcula_dist*>(janela.get()), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Acurácia Posicional - Distâncias - NBR 13.133"));
    EXPECT_EQ(T("Label4"), QStringLiteral("Inspeção Topográfica (NBR 13.133) - Planimetria"));
    auto* e = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    EXPECT_TRUE(e->isEditable());
    EXPECT_TRUE(e->currentText().isEmpty());
    ASSERT_EQ(e->count(), 10);
    EXPECT_EQ(e->itemText(0), QStringLiteral("100"));
    EXPECT_EQ(e->itemText(9), QStringLiteral("10000"));
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->text(), QStringLiteral(" Calcular"));
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de distâncias:"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de distâncias excluídas:"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    auto* abas = Controle<QTabWidget>(janela.get(), QStringLiteral("TabbedNotebook1"));
    ASSERT_EQ(abas->count(), 4);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Teste de Normalidade"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Tendência"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("NBR 13.133"));
    EXPECT_EQ(abas->tabText(3), QStringLiteral("Acurácia"));
    // The window opens on the last tab, so tests that depend on the layout or drawing of the
    // standards page must first select index 2.
    EXPECT_EQ(abas->currentIndex(), 3);
    EXPECT_EQ(C("StringGrid1", 1, 0), QStringLiteral("  ma (mm)"));
    EXPECT_EQ(C("StringGrid1", 2, 1), QStringLiteral("1,645 * ma"));
    EXPECT_EQ(C("StringGrid5", 4, 0), QStringLiteral("  m < ma"));
    EXPECT_EQ(C("StringGrid5", 0, 1), QStringLiteral("Única"));
    EXPECT_EQ(C("StringGrid2", 1, 0), QStringLiteral("  X² tab"));
    EXPECT_EQ(C("StringGrid3", 0, 1), QStringLiteral("di (dist)"));
    EXPECT_EQ(C("StringGrid4", 1, 0), QStringLiteral("Distância"));
    EXPECT_EQ(C("StringGrid4", 0, 10), QStringLiteral("soma"));
    EXPECT_EQ(T("Label18"), QStringLiteral("Bcalc Di = "));
    EXPECT_EQ(T("Label6"), QStringLiteral("Wcalc = "));
    EXPECT_FALSE(Esc("PainelJarqueBera"));
    EXPECT_FALSE(Esc("PainelShapiroWilk"));
    EXPECT_TRUE(Esc("Label17"));
    EXPECT_TRUE(Esc("StringGrid2"));
    for (const char* valor : {"Label66", "Label67", "Label13", "Label68"})
        EXPECT_EQ(T(valor), QStringLiteral("Resultado")) << valor;
    EXPECT_EQ(T("Label60"), QStringLiteral("NBR 13.133: "));
    EXPECT_EQ(T("Label12"), QStringLiteral("[Metodologia]"));
    EXPECT_EQ(Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->toolTip(),
              QStringLiteral("Marcar a exclusão de todas as discrepâncias consideradas outliers."));
    EXPECT_EQ(Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton2"))->toolTip(),
              QStringLiteral("Desmarcar todos os pontos excluídos do cálculo."));
    // Compared with the registry instead of a fixed true or false: the button must be enabled
    // exactly when the chart window's class is registered in this executable.
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn2"))->isEnabled(),
              JanelaRegistrada(QStringLiteral("TFgrafico2")));
    // A grade de qui-quadrado tem o desenho esmaecido.
    auto* g2 = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid2"));
    EXPECT_NE(dynamic_cast<janela_analise::DelegadoEsmaecido*>(g2->itemDelegate()), nullptr);

    // Grade de dados: colunas, títulos, só de leitura e a lista de escolha da exclusão.
    const QVector<ColunaGrade>& cols = Analise()->Modelo()->Colunas();
    ASSERT_EQ(cols.size(), 5);
    const char* campos[5] = {"ID", "Descrição", "Di", "Exclusao", "Grosseiro"};
    const char* titulos[5] = {"ID", "Descrição", "Discrepâncias Dist(m)", "Excluir?", "Outlier"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cols[c].campo, QString::fromUtf8(campos[c]));
        EXPECT_EQ(cols[c].titulo, QString::fromUtf8(titulos[c]));
        // Columns 0 to 2 are read-only; Exclusao and Grosseiro stay editable.
        EXPECT_EQ(cols[c].somenteLeitura, c < 3) << c;
    }
    EXPECT_EQ(cols[3].lista, (QStringList{QString(), QStringLiteral("Sim")}));
}

// Runs three methodologies in one window, without reopening it, so each run must also undo what
// the previous one hid or moved.
TEST_F(JanelaDistancias, ExecucaoEArranjoPorMetodologia)
{
    GravarNbr(NoLimite, {});
    Abrir("TFcalcula_dist");
    // A página de padrões à vista, larga o bastante para as duas colunas lado a lado.
    janela->resize(1400, 900);
    Controle<QTabWidget>(janela.get(), QStringLiteral("TabbedNotebook1"))->setCurrentIndex(2);
    Calcular(QStringLiteral("1000"));
    // The message reads mostradas[0] only if the assertion fails, which is when the list has at
    // least one item.
    ASSERT_TRUE(mostradas.isEmpty()) << mostradas[0].texto.toStdString();
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de distâncias: 10"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de distâncias excluídas do cálculo: 0"));
    EXPECT_EQ(C("StringGrid1", 3, 1), QStringLiteral("0,3"));
    // 1,645 * 0,3 = 0,4935. Of the ten discrepancies only 0,5 goes beyond it, which gives the
    // 90,000 % below.
    EXPECT_EQ(C("StringGrid1", 4, 1), QStringLiteral("0,4935"));
    EXPECT_EQ(C("StringGrid5", 1, 1), QStringLiteral("90,000"));
    // The sum of squares is 0,25 + 2 * 0,16 + 6 * 0,04 = 0,81; divided by n - 1 = 9 it gives 0,09,
    // whose root is 0,300. Dividing by 10 would give 0,285. The value sits exactly on the limit
    // and must still be approved.
    EXPECT_EQ(C("StringGrid5", 2, 1), QStringLiteral("0,300"));
    EXPECT_EQ(C("StringGrid5", 5, 1), QStringLiteral("Aprovado"));
    EXPECT_EQ(C("StringGrid4", 1, 1), QStringLiteral("10"));
    EXPECT_EQ(T("Label74"), QStringLiteral("Produto Acurado\nAprovado para a escala 1/1000"));
    EXPECT_EQ(T("Label12"), QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]"));
    EXPECT_EQ(T("Label70"), QStringLiteral("Não há Tendência"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    EXPECT_TRUE(ResultadoNbrPlanimetria.Executada);
    EXPECT_EQ(ResultadoNbrPlanimetria.ResultadoNbr, QStringLiteral("Aprovado"));
    // A grade de dados mostra as discrepâncias gravadas.
    ModeloTabela* m = Analise()->Modelo();
    EXPECT_EQ(m->rowCount(), 10);
    // GravarNbr writes only the two distances, so this value is derived: row 1 has 101,4 on the
    // plan and 101 on the ground.
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("0,4"));
    EXPECT_FALSE(Esc("Label60"));
    EXPECT_TRUE(Esc("Label61"));
    EXPECT_FALSE(Esc("Label62"));

    // Metodologia 3: o qui-quadrado toma o lugar da classificação.
    Opcoes.Metodologia = 3;
    // The option is changed with the window open; the next click must pick it up and rearrange the
    // page.
    Calcular(QStringLiteral("1000"));
    EXPECT_FALSE(Esc("Label17"));
    EXPECT_FALSE(Esc("StringGrid2"));
    EXPECT_TRUE(Esc("Label16"));
    EXPECT_TRUE(Esc("StringGrid5"));
    // Label16 and StringGrid5, now hidden, give up their place, so the chi-square title and grid
    // must line up with Label15 and StringGrid1 instead of staying further down.
    EXPECT_EQ(Controle<QWidget>(janela.get(), QStringLiteral("Label17"))->y(),
              Controle<QWidget>(janela.get(), QStringLiteral("Label15"))->y());
    EXPECT_EQ(Controle<QWidget>(janela.get(), QStringLiteral("StringGrid2"))->y(),
              Controle<QWidget>(janela.get(), QStringLiteral("StringGrid1"))->y());
    EXPECT_TRUE(Esc("Label60"));
    EXPECT_FALSE(Esc("Label61"));
    EXPECT_EQ(C("StringGrid2", 3, 1), QStringLiteral("  Aprovado"));
    // Only the first line is fixed here; the text after the line break is left free.
    EXPECT_TRUE(T("Label74").startsWith(
        QStringLiteral("Teste Qui-quadrado obteve o resultado Aprovado na escala de 1/1000\n")));

    // Metodologia 1: sem a seção de tendências.
    Opcoes.Metodologia = 1;
    // Coming from methodology 3, this run must bring the classification grid back and hide the
    // chi-square one, besides dropping the trend labels.
    Calcular(QStringLiteral("1000"));
    EXPECT_TRUE(Esc("Label62"));
    EXPECT_TRUE(Esc("Label70"));
    EXPECT_FALSE(Esc("StringGrid5"));
    EXPECT_TRUE(Esc("StringGrid2"));
    EXPECT_EQ(T("Label74"), QStringLiteral("Classificação pela NBR 13.133: \nAprovado para a escala 1/1000"));
}

// Two refusals and then a valid run in the same window. mostradas is not cleared between them, so
// the expected sizes accumulate: 1, 2, and still 2 after the run that succeeds.
TEST_F(JanelaDistancias, Recusas)
{
    GravarNbr(NoLimite, {});
    Abrir("TFcalcula_dist");
    Calcular(QString());
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Aviso);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Escala inadequada! Por favor insira uma escala válida."));
    // A recusa não deixa a barra à vista nem a grade escondida.
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    // SetUp zeroed the results, so false here shows that the refused run did not record itself as
    // executed.
    EXPECT_FALSE(ResultadoNbrPlanimetria.Executada);

    // The dot is not taken as a thousands separator: the text is rejected as a number, with a
    // message of another type than the invalid scale warning.
    Calcular(QStringLiteral("1.000"));
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_EQ(mostradas[1].texto, QStringLiteral("'1.000' não é um valor numérico válido."));
    EXPECT_NE(mostradas[1].tipo, mensagens::Tipo::Aviso);

    Calcular(QStringLiteral("1000"));
    EXPECT_EQ(mostradas.size(), 2);
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
}

TEST_F(JanelaDistancias, OutliersCoresEBotoes)
{
    // Six small values and 1,5 at the end, so the one outlier is in row 6, counting from zero.
    GravarNbr({0.1, -0.2, 0.3, -0.1, 0.2, 0.05, 1.5}, {});
    Abrir("TFcalcula_dist");
    Calcular(QStringLiteral("1000"));
    ASSERT_TRUE(mostradas.isEmpty());
    EXPECT_EQ(C("StringGrid4", 1, 11), QStringLiteral("1"));
    // Linha do outlier em ciano; a coluna de exclusão das outras em creme.
    EXPECT_EQ(Fundo(6, 0).value<QColor>(), QColor(153, 255, 255));
    // A row that is neither outlier nor excluded keeps the default background, except in column 3,
    // the exclusion one.
    EXPECT_FALSE(Fundo(0, 0).isValid());
    EXPECT_EQ(Fundo(0, 3).value<QColor>(), janela_analise::CorCreme());

    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->click();
    ModeloTabela* m = Analise()->Modelo();
    EXPECT_EQ(m->data(m->index(6, 3)).toString(), QStringLiteral("Sim"));
    // Only the outlier is marked; the other rows keep the field empty, not "Não".
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QString());
    // Excluído vence o outlier: cinza.
    EXPECT_EQ(Fundo(6, 0).value<QColor>(), QColor(237, 237, 237));
    EXPECT_FALSE(Esc("DBGrid1"));

    // A próxima execução usa seis distâncias.
    Calcular(QStringLiteral("1000"));
    EXPECT_EQ(C("StringGrid4", 1, 1), QStringLiteral("6"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de distâncias excluídas do cálculo: 1"));

    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton2"))->click();
    // Unmarking writes "Não" instead of emptying the field. m was obtained before the second run,
    // so the window must keep the same model object between runs.
    EXPECT_EQ(m->data(m->index(6, 3)).toString(), QStringLiteral("Não"));
    // Cyan comes back because the outlier mark is still there once the exclusion that covered it
    // is removed.
    EXPECT_EQ(Fundo(6, 0).value<QColor>(), QColor(153, 255, 255));
}

TEST_F(JanelaDistancias, JanelaDasAlturas)
{
    // Distances are all zero so that only the heights matter. With an interval of 1 m the limit is
    // 1,645 / 3 = 0,54833: the 0,5483 falls just inside and 0,6 outside, hence 90 %. The squares
    // add up to about 0,7206, and the root of that over 9 is about 0,283, below 0,3333.
    GravarNbr({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0.5483, 0.6, 0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.0, 0.0});
    Abrir("TFaltimetrico_nbr");
    EXPECT_NE(qobject_cast<TFaltimetrico_nbr*>(janela.get()), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("NBR 13.133 - Altimetria"));
    EXPECT_EQ(T("Label4"), QStringLiteral("Inspeção Topográfica (NBR 13.133) - Altimetria"));
    auto* e = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    ASSERT_EQ(e->count(), 9);
    EXPECT_EQ(e->itemText(0), QStringLiteral("0,1"));
    EXPECT_EQ(e->itemText(8), QStringLiteral("10"));
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->text(), QStringLiteral("  Calcular"));
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos:"));
    EXPECT_EQ(T("Label18"), QStringLiteral("Bcalc H = "));
    EXPECT_EQ(T("Label6"), QStringLiteral("Wcalc H = "));
    EXPECT_EQ(T("Label8"), QStringLiteral("p-value H = "));
    EXPECT_TRUE(Esc("PainelShapiroWilk"));
    EXPECT_EQ(T("Label60"), QStringLiteral("NBR 13.133: "));
    EXPECT_EQ(Controle<QTabWidget>(janela.get(), QStringLiteral("TabbedNotebook1"))->tabText(2),
              QStringLiteral("NBR 13.133 (PEA)"));
    // The verdict is in column 3 of this grid, while the distance window has it in column 5.
    EXPECT_EQ(Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid5"))->columnCount(), 4);
    EXPECT_EQ(C("StringGrid1", 1, 1), QStringLiteral("(1/3) * eq"));
    EXPECT_EQ(C("StringGrid3", 0, 1), QStringLiteral("di(H)"));
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn2"))->isEnabled(),
              JanelaRegistrada(QStringLiteral("TFgrafico4")));
    const QVector<ColunaGrade>& cols = Analise()->Modelo()->Colunas();
    ASSERT_EQ(cols.size(), 5);
    EXPECT_EQ(cols[2].campo, QStringLiteral("Hi"));
    EXPECT_EQ(cols[2].titulo, QStringLiteral("Discrepância H(m)"));
    EXPECT_EQ(cols[3].campo, QStringLiteral("Exc_alt"));
    for (const ColunaGrade& c : cols)
        EXPECT_FALSE(c.somenteLeitura) << c.campo.toStdString();

    Calcular(QStringLiteral("1"));
    ASSERT_TRUE(mostradas.isEmpty()) << mostradas[0].texto.toStdString();
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos: 10"));
    EXPECT_EQ(C("StringGrid1", 3, 1), QStringLiteral("0,3333"));
    EXPECT_EQ(C("StringGrid1", 4, 1), QStringLiteral("0,5483"));
    EXPECT_EQ(C("StringGrid5", 1, 1), QStringLiteral("90,000"));
    EXPECT_EQ(C("StringGrid5", 2, 1), QStringLiteral("Passou"));
    EXPECT_EQ(C("StringGrid5", 3, 1), QStringLiteral("Aprovado"));
    EXPECT_EQ(T("Label74"), QStringLiteral("Produto Acurado\nAprovado para a equidistância vertical de 1 m."));
    EXPECT_TRUE(ResultadoNbrAltimetria.Executada);
    // Each window fills its own record: a height run must leave the planimetric one as SetUp
    // zeroed it.
    EXPECT_FALSE(ResultadoNbrPlanimetria.Executada);

    Calcular(QString());
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Equidistância da curva de nível inadequada!"));
}

TEST_F(JanelaDistancias, QuiQuadradoEsmaecidoForaDaMetodologia3)
{
    GravarNbr(NoLimite, {});
    // Set before the run so that the chi-square grid is shown; under the other methodologies it
    // would be hidden and there would be no normal text to compare with.
    Opcoes.Metodologia = 3;
    Abrir("TFcalcula_dist");
    Calcular(QStringLiteral("1000"));
    ASSERT_TRUE(mostradas.isEmpty());
    Controle<QTabWidget>(janela.get(), QStringLiteral("TabbedNotebook1"))->setCurrentIndex(2);
    auto* g2 = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid2"));
    ASSERT_FALSE(g2->isHidden());
    // Makes sure the cell has text, since an empty one would have no dark pixels under any
    // methodology.
    ASSERT_EQ(C("StringGrid2", 1, 1), QStringLiteral("14,7"));
    // Pixels da célula [1, 1] (X² tab) desenhados agora: escuros (texto normal) e de texto
    // cinza (nem escuros nem fundo branco).
    auto contar = [g2](bool escuro) {
        // grab() paints the cell again on each call, so the delegate runs with the options of that
        // moment. The item rectangle is in viewport coordinates, hence the grab on the viewport
        // and not on the grid.
        const QImage img = g2->viewport()->grab(g2->visualItemRect(g2->item(1, 1))).toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(img.pixel(x, y));
                // Below 120 counts as dark and 150 to 239 as grey; 120 to 149 counts as neither.
                // Smoothed edges of black text can also fall in the grey range, so a grey count
                // only proves fading together with a dark count of zero.
                n += escuro ? g < 120 : (g >= 150 && g < 240);
            }
        return n;
    };
    EXPECT_GT(contar(true), 0);
    // A metodologia muda nas opções com o resultado à vista: o próximo desenho esmaece o texto.
    for (const int met : {1, 2}) {
        // No new run and no update request: changing the option must be enough, which requires the
        // delegate to read it while painting.
        Opcoes.Metodologia = met;
        EXPECT_EQ(contar(true), 0) << met;
        EXPECT_GT(contar(false), 0) << met;
    }
    Opcoes.Metodologia = 3;
    // The fading must be reversible: back in methodology 3, the same cell is drawn dark again.
    EXPECT_GT(contar(true), 0);
}
