// Janela TFcalcula: textos fixos, execução com a tela aplicada aos controles, layout de cada
// metodologia, recusas, cores da grade de dados, botões de exclusão e Ctrl+C nas estatísticas.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "analysis/Ucalcula.h"
#include "analysis/Ujanela_analise.h"
#include "app/Ucopia_grade.h"
#include "app/Uregistro_janelas.h"
#include "comum/retrato_janela.h"
#include "entry/Ugrade_tabela.h"
#include "gui_analise/apoio_janelas_analise.h"

using namespace apoio_analise;

namespace {

// Runs Calcular against a window whose screen can be recorded: a test takes Retrato before an
// action and hands it to ExpectMesmaTela afterwards, which is how the refusal tests show that
// nothing changed.
class JanelaCalcula : public apoio_janelas_analise::JanelaAnalise {
protected:
    void SetUp() override
    {
        JanelaAnalise::SetUp();
        janela = std::make_unique<TFcalcula>();
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        JanelaAnalise::TearDown();
    }
    // The scale and area go in as typed text, so malformed input reaches the window's own parsing.
    // unidade is the position in the ComboBox2 list, not a factor.
    void Calcular(const QString& escala, const QString& area, int unidade = 0)
    {
        Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"))->setEditText(escala);
        Controle<QLineEdit>(janela.get(), QStringLiteral("Edit1"))->setText(area);
        Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox2"))->setCurrentIndex(unidade);
        Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click();
    }
    QString T(const char* rotulo) { return Texto(janela.get(), QLatin1String(rotulo)); }
    QString C(const char* grade, int c, int l) { return Celula(janela.get(), QLatin1String(grade), c, l); }
    bool Esc(const char* nome) { return Escondido(janela.get(), QLatin1String(nome)); }
    apoio::RetratoJanela Retrato() { return apoio::RetratoJanela::De(janela.get()); }
    // Reports differences with EXPECT, so the test goes on and the other cases still run; caso
    // tells which one changed the screen.
    void ExpectMesmaTela(const apoio::RetratoJanela& antes, const char* caso)
    {
        const QStringList d = apoio::RetratoJanela::Diferencas(antes, Retrato());
        EXPECT_TRUE(d.isEmpty()) << caso << ":\n" << d.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<TFcalcula> janela;
};

} // namespace

TEST_F(JanelaCalcula, TextosFixosEControles)
{
    EXPECT_TRUE(JanelaRegistrada(QStringLiteral("TFcalcula")));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Acurácia Posicional - Decreto 89.817 / ET-CQDG"));
    EXPECT_EQ(T("Label4"), QStringLiteral("Acurácia Posicional (Decreto 89.817 / ET-CQDG) - Planimetria "));
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos:"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de pontos excluídos:"));
    auto* escala = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    EXPECT_TRUE(escala->isEditable());
    EXPECT_TRUE(escala->currentText().isEmpty());
    EXPECT_EQ(escala->count(), 10);
    EXPECT_EQ(escala->itemText(4), QStringLiteral("25000"));
    EXPECT_TRUE(Controle<QLineEdit>(janela.get(), QStringLiteral("Edit1"))->text().isEmpty());
    auto* unidade = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox2"));
    EXPECT_EQ(unidade->currentText(), QStringLiteral("km²"));
    EXPECT_EQ(unidade->count(), 3);
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->text(), QStringLiteral("  Calcular"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    auto* abas = Controle<QTabWidget>(janela.get(), QStringLiteral("PageControl1"));
    EXPECT_EQ(abas->count(), 5);
    EXPECT_EQ(abas->tabText(abas->currentIndex()), QStringLiteral("Acurácia (Resumo dos Resultados)"));
    EXPECT_EQ(abas->tabText(3), QStringLiteral("Decreto 89.817 / ET-CQDG"));
    EXPECT_EQ(C("StringGrid1", 2, 1), QStringLiteral("0,280"));
    EXPECT_EQ(C("StringGrid1", 0, 2), QStringLiteral("  A"));
    EXPECT_EQ(C("StringGrid5", 5, 0), QStringLiteral("  RMS < EP"));
    EXPECT_EQ(C("StringGrid2", 2, 0), QStringLiteral("  X² tab"));
    EXPECT_EQ(C("StringGrid3", 3, 0), QStringLiteral("Resultado"));
    EXPECT_EQ(C("StringGrid4", 0, 5), QStringLiteral("RMS"));
    EXPECT_EQ(Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->toolTip(),
              QStringLiteral("Marcar a exclusão de todas as discrepâncias consideradas outliers."));
    EXPECT_EQ(Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton2"))->toolTip(),
              QStringLiteral("Desmarcar todos os pontos excluídos do cálculo."));
    auto* grafico = Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn2"));
    EXPECT_EQ(grafico->text(), QStringLiteral("   Gráfico das discrepâncias"));
    // The button is enabled when the chart window is registered, so the check asks the registry
    // instead of fixing true or false.
    EXPECT_EQ(grafico->isEnabled(), JanelaRegistrada(QStringLiteral("TFgrafico1")));
    EXPECT_TRUE(Esc("ImagemMarcador"));
    // Antes da primeira execução os dois blocos de normalidade estão à vista.
    EXPECT_FALSE(Esc("PainelShapiroWilk"));
    EXPECT_FALSE(Esc("PainelJarqueBera"));
    EXPECT_EQ(T("Label74"), QStringLiteral("Resultado Acurácia:"));

    // Grade de dados: colunas, títulos, só leitura e a lista de exclusão.
    auto* m = janela->Modelo();
    ASSERT_EQ(m->columnCount(), 8);
    // Order matters: tests below address these columns by number, with 2 and 3 for the E and N
    // discrepancies, 5 for the azimuth and 6 for the exclusion.
    const QStringList titulos = {"Ponto",   "Descrição", "Discrep. E(m)", "Discrep. N(m)", "Discrep. Resultante",
                                 "Azimute", "Excluir?",  "Outlier"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(m->Colunas()[c].somenteLeitura) << c;
    EXPECT_FALSE(m->Colunas()[6].somenteLeitura);
    EXPECT_EQ(m->Colunas()[6].lista, (QStringList{QString(), QStringLiteral("Sim")}));
}

TEST_F(JanelaCalcula, ExecucaoDeCadaMetodologia)
{
    // A página de padrões à vista, larga o bastante para as duas colunas lado a lado.
    janela->resize(1400, 900);
    Controle<QTabWidget>(janela.get(), QStringLiteral("PageControl1"))->setCurrentIndex(3);
    struct Caso {
        int metodologia;
        QString acuracia, metodo;
        QStringList mostrados, escondidos;
    };
    // Label64 and Label69 show under 2 alone. PainelDirecional shows under 1 and 2, and 3 replaces
    // the StringGrid5 block with the StringGrid2 block. The three cases run on the same points, so
    // the differing texts come from the methodology alone.
    const Caso casos[] = {
        {1,
         QStringLiteral("Classificação pelo Decreto 89.817: \nClasse B na escala 1/10000"),
         QStringLiteral("[Metodologia ET-CQDG]"),
         {"Label60", "Label66", "Label16", "StringGrid5", "PainelDirecional"},
         {"Label61", "Label67", "Label62", "Label63", "Label68", "Label70", "Label64", "Label69", "Label81", "Label89",
          "Label17", "StringGrid2"}},
        {2,
         QStringLiteral("Produto Acurado para a Classe B na escala 1/10000"),
         QStringLiteral("[Metodologia Dalvek et al. (2016)]"),
         {"Label60", "Label66", "Label62", "Label63", "Label68", "Label70", "Label64", "Label65", "Label69", "Label81",
          "Label89", "Label16", "StringGrid5", "PainelDirecional"},
         {"Label61", "Label67", "Label17", "StringGrid2"}},
        {3,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na escala de 1/10000\n"
                        "Teste t-Student obteve resultado Não Tendencioso"),
         QStringLiteral("[Metodologia Merchant (1982)]"),
         {"Label61", "Label67", "Label62", "Label63", "Label68", "Label70", "Label81", "Label89", "Label17",
          "StringGrid2"},
         {"Label60", "Label66", "Label64", "Label69", "Label16", "StringGrid5", "PainelDirecional"}},
    };
    // Twelve discrepancies of 2 m whose directions cancel out, which gives no tendency and the
    // circular variance of 1 checked below.
    Gravar(PontosComDiscrepancias(QuatroDirecoes(12, 2.0)));
    // y() is measured inside the parent widget, so the comparisons make sense between widgets that
    // share one.
    const auto Y = [this](const char* nome) { return Controle<QWidget>(janela.get(), QLatin1String(nome))->y(); };
    // Cases 1 and 2 fill these and case 3 reads them, so methodology 3 must stay last in casos.
    // With 3 first, the -1 would be compared with a real position.
    int yDecreto = -1, yClassificacao = -1, yGradeClassificacao = -1;
    for (const Caso& c : casos) {
        // The options are global and the run reads them, so the choice comes before Calcular.
        Opcoes.Metodologia = c.metodologia;
        Calcular(QStringLiteral("10000"), QStringLiteral("1"));
        ASSERT_TRUE(mostradas.isEmpty()) << mostradas.value(0).texto.toStdString();
        EXPECT_EQ(T("Label74"), c.acuracia) << c.metodologia;
        EXPECT_EQ(T("Label43"), c.metodo) << c.metodologia;
        for (const QString& n : c.mostrados)
            EXPECT_FALSE(Escondido(janela.get(), n)) << c.metodologia << " " << n.toStdString();
        for (const QString& n : c.escondidos)
            EXPECT_TRUE(Escondido(janela.get(), n)) << c.metodologia << " " << n.toStdString();
        // O qui-quadrado toma o lugar da classificação: no resumo e na página do decreto.
        if (c.metodologia == 3) {
            EXPECT_EQ(Y("Label61"), yDecreto);
            EXPECT_EQ(Y("Label17"), yClassificacao);
            EXPECT_EQ(Y("StringGrid2"), yGradeClassificacao);
        } else {
            // Case 2 overwrites the values of case 1, so case 3 is measured against the layout of
            // methodology 2.
            yDecreto = Y("Label60");
            yClassificacao = Y("Label16");
            yGradeClassificacao = Y("StringGrid5");
            EXPECT_LT(Y("Label60"), Y("Label73"));
        }
        // The visible block must start level with the tolerance title and grid beside it; a larger
        // y would mean that the hidden block still takes up room above it.
        EXPECT_EQ(Y(c.metodologia == 3 ? "Label17" : "Label16"), Y("LabelTolerancias"));
        EXPECT_EQ(Y(c.metodologia == 3 ? "StringGrid2" : "StringGrid5"), Y("StringGrid1"));
        EXPECT_TRUE(Esc("ProgressBar1"));
        EXPECT_FALSE(Esc("DBGrid1"));
    }
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos: 12"));
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de pontos excluídos do cálculo: 0"));
    EXPECT_EQ(C("StringGrid4", 1, 1), QStringLiteral("12"));
    EXPECT_EQ(C("StringGrid4", 3, 11), QStringLiteral("0"));
    EXPECT_EQ(C("StringGrid5", 6, 2), QStringLiteral("Aprovado"));
    // Column 2 of this row holds 0,280, in millimetres at map scale: 0,280 × 10000 / 1000 = 2,8 m
    // on the ground.
    EXPECT_EQ(C("StringGrid1", 4, 1), QStringLiteral("2,8"));
    // 1,7959 is the one-tailed Student value at 5% with 11 degrees of freedom, one less than the
    // 12 points.
    EXPECT_EQ(C("StringGrid3", 1, 1), QStringLiteral("1,7959"));
    EXPECT_FALSE(Esc("ImagemMarcador"));
    // Variância circular 1: o marcador na ponta direita da escala, logo acima dela.
    const QRect marcador = Controle<QWidget>(janela.get(), QStringLiteral("ImagemMarcador"))->geometry();
    const QRect escala = Controle<QWidget>(janela.get(), QStringLiteral("ImagemEscala"))->geometry();
    EXPECT_EQ(marcador.right(), escala.right());
    EXPECT_LT(marcador.bottom(), escala.top());
    EXPECT_EQ(T("LabelBcalc2D"), QStringLiteral("Bcalc 2D = 4,5"));
    EXPECT_TRUE(Esc("PainelShapiroWilk"));
    EXPECT_FALSE(Esc("PainelJarqueBera"));
    EXPECT_TRUE(ResultadoDecretoPlanimetria.Executada);
    EXPECT_EQ(ResultadoDecretoPlanimetria.PontosInseridos, 12);
    // A grade de dados mostra o que a execução gravou.
    auto* m = janela->Modelo();
    ASSERT_EQ(m->rowCount(), 12);
    // The model takes row before column, the reverse of C: row 0, column 2 is the E discrepancy of
    // the first point.
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("2"));
    EXPECT_EQ(m->data(m->index(1, 5)).toString(), QStringLiteral("0"));
    EXPECT_EQ(m->data(m->index(2, 5)).toString(), QStringLiteral("270"));
}

// Uma recusa só mostra a mensagem: a barra some, Calcular volta ao lugar e grades e rótulos
// continuam com a última execução completa (ou com os textos iniciais, antes da primeira).
TEST_F(JanelaCalcula, RecusaDeixaAJanelaComoEstava)
{
    Gravar(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    janela->resize(1400, 900); // cabe a barra: a janela não cresce durante a execução
    // Reference with the initial texts; both refusals in antesDaPrimeira compare with it, since
    // neither completes a run.
    const apoio::RetratoJanela inicial = Retrato();
    struct Recusa {
        const char* escala;
        const char* area;
        QString texto;
        mensagens::Botoes botoes;
    };
    // The buttons tell the two apart: the empty scale offers Ok and Cancel, the bad number just
    // Ok. 2.5 is refused as not numeric because of the dot; the decimal mark is the comma, as in
    // the area of 12,5 accepted below.
    const Recusa antesDaPrimeira[] = {
        {"", "1", QStringLiteral("Escala inadequada! Por favor insira uma escala válida."),
         mensagens::Botoes::OkCancelar},
        {"2.5", "1", QStringLiteral("'2.5' não é um valor numérico válido."), mensagens::Botoes::Ok},
    };
    for (const Recusa& r : antesDaPrimeira) {
        mostradas.clear();
        Calcular(QLatin1String(r.escala), QLatin1String(r.area));
        ASSERT_EQ(mostradas.size(), 1) << r.escala;
        EXPECT_EQ(mostradas[0].texto, r.texto);
        EXPECT_EQ(mostradas[0].botoes, r.botoes);
        EXPECT_TRUE(Esc("ProgressBar1"));
        EXPECT_FALSE(Esc("DBGrid1"));
        ExpectMesmaTela(inicial, r.escala);
    }

    // Uma execução completa devolve a grade e esconde a barra.
    mostradas.clear();
    Calcular(QStringLiteral("10000"), QStringLiteral("12,5"), 1);
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    // Unit 1 multiplies the typed area by 10000: 12,5 × 10000 = 125000.
    EXPECT_EQ(ResultadoDecretoPlanimetria.Area, Fixo4::De(125000));
    // Second reference: the refusals that follow must leave this complete run on screen, not the
    // initial texts.
    const apoio::RetratoJanela completa = Retrato();
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos: 8"));

    // Área vazia (parada logo no começo) e o estilo de processamento inválido (parada depois
    // do passo 7, com um ponto a mais na tabela): a tela da execução completa fica.
    mostradas.clear();
    Calcular(QStringLiteral("10000"), QString());
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Aviso);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Insira o valor da área de estudo..."));
    ExpectMesmaTela(completa, "área vazia");

    mostradas.clear();
    // 0 is not a valid style here; TearDown restores the defaults, so the change does not reach
    // other tests.
    Opcoes.EstiloProcessamento = 0;
    // Gravar appends, which makes nine records against the eight of the complete run. The extra
    // point lets the test tell the two apart: the labels must still speak of 8 while the data grid
    // has 9 rows.
    Gravar({Ponto{QStringLiteral("P99"), 1, 1, 0, 1, 1, 0}});
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Decreto 89.817 / ET-CQDG."));
    ExpectMesmaTela(completa, "estilo");
    // A tabela, esta sim, fica com o que a execução gravou.
    EXPECT_EQ(janela->Modelo()->rowCount(), 9);
}

// Mais de 5000 pontos com o Shapiro-Wilk: recusa antes de chamar o R, com a saída na mensagem;
// os blocos de normalidade continuam como a execução com o Jarque-Bera os deixou.
TEST_F(JanelaCalcula, ShapiroWilkComMaisDe5000PontosRecusaEIndicaOJarqueBera)
{
    // 5001 is the first size past the limit of 5000. The same points pass with Jarque-Bera, so the
    // refusal comes from the test chosen and not from the data.
    Gravar(PontosComDiscrepancias(QuatroDirecoes(5001, 0.5)));
    janela->resize(1400, 900);
    // The base SetUp left TesteNormalidade at 1, so this first run is the Jarque-Bera one.
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    ASSERT_TRUE(mostradas.isEmpty()) << mostradas.value(0).texto.toStdString();
    const apoio::RetratoJanela completa = Retrato();
    EXPECT_FALSE(Esc("PainelJarqueBera"));
    EXPECT_TRUE(Esc("PainelShapiroWilk"));

    Opcoes.TesteNormalidade = 2;
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    // A single message: the run stops at the E list and does not go on to report N as well.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias E: ela tem 5001 "
                             "valores, e o R só testa listas de 3 a 5000 valores. Para listas maiores, use o teste de "
                             "Jarque-Bera nas Opções."));
    ExpectMesmaTela(completa, "Shapiro-Wilk");
}

TEST_F(JanelaCalcula, CoresDaGradeEBotoesDeExclusao)
{
    // Six small discrepancies fill rows 0 to 5, the 20 m one is row 6 and the 30 m one row 7.
    QVector<QPair<double, double>> d = QuatroDirecoes(6, 0.5);
    d.append({20.0, 0}); // outlier
    d.append({0, 30.0}); // outlier e excluído
    QVector<Ponto> pts = PontosComDiscrepancias(d);
    // Gravar turns this into the Exclusão field, so the window finds the point already excluded on
    // the first run.
    pts[7].exclusao = true;
    Gravar(pts);
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    ASSERT_TRUE(mostradas.isEmpty());
    auto* m = janela->Modelo();
    ASSERT_EQ(m->rowCount(), 8);
    const QColor ciano(153, 255, 255), cinza(237, 237, 237);
    EXPECT_EQ(m->data(m->index(6, 0), Qt::BackgroundRole).value<QColor>(), ciano);
    EXPECT_EQ(m->data(m->index(7, 0), Qt::BackgroundRole).value<QColor>(), cinza); // a exclusão vence
    // An ordinary point returns no colour, which leaves the view's own background.
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
    // The exclusion column has its own cream colour, but the outlier colour wins over it, as row 6
    // shows.
    EXPECT_EQ(m->data(m->index(0, 6), Qt::BackgroundRole).value<QColor>(), janela_analise::CorCreme());
    EXPECT_EQ(m->data(m->index(6, 6), Qt::BackgroundRole).value<QColor>(), ciano);
    // Row 7 is not counted, being excluded: 1 and not 2.
    EXPECT_EQ(C("StringGrid4", 3, 11), QStringLiteral("1"));

    // The button marks the outlier without a new run, and the colour follows at once.
    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton1"))->click();
    EXPECT_FALSE(Esc("DBGrid1"));
    EXPECT_EQ(m->data(m->index(6, 6)).toString(), QStringLiteral("Sim"));
    EXPECT_EQ(m->data(m->index(6, 0), Qt::BackgroundRole).value<QColor>(), cinza);
    EXPECT_NE(m->data(m->index(0, 6)).toString(), QStringLiteral("Sim"));
    // Uma nova execução já não conta o outlier excluído.
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    EXPECT_EQ(C("StringGrid4", 3, 11), QStringLiteral("0"));
    // 2 is row 7, excluded from the start, plus row 6, marked by the button.
    EXPECT_EQ(T("Label11"), QStringLiteral("Nº de pontos excluídos do cálculo: 2"));

    // This also clears the exclusion that Gravar stored in row 7, hence the loop over the eight
    // rows.
    Controle<QToolButton>(janela.get(), QStringLiteral("SpeedButton2"))->click();
    for (int r = 0; r < 8; ++r)
        EXPECT_NE(m->data(m->index(r, 6)).toString(), QStringLiteral("Sim")) << r;
}

// Texto de planilha montado das células lidas uma a uma: [linha][coluna].
QString Planilha(const QVector<QStringList>& linhas)
{
    // Tab between cells and a line break after each row, the last one included: rows (a, b) and
    // (c, d) give a, tab, b, break, c, tab, d, break.
    QString t;
    for (const QStringList& l : linhas)
        t += l.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return t;
}

TEST_F(JanelaCalcula, CopiaDaGradeComoTextoDePlanilha)
{
    Gravar(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    auto* g = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid4"));
    auto linha = [&](int l, int de, int ate) {
        QStringList r;
        for (int c = de; c <= ate; ++c)
            r << C("StringGrid4", c, l);
        return r;
    };
    // Selects the ranges, empties the clipboard and sends Ctrl+C, so text left by an earlier copy
    // cannot pass. QTableWidgetSelectionRange takes top, left, bottom, right, while C takes
    // column, then row.
    auto copiar = [&](const QVector<QTableWidgetSelectionRange>& faixas) {
        g->clearSelection();
        for (const auto& f : faixas)
            g->setRangeSelected(f, true);
        QApplication::clipboard()->clear();
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    };

    // Um retângulo: linhas 2..4, colunas 1..2, sem títulos.
    EXPECT_EQ(copiar({QTableWidgetSelectionRange(2, 1, 4, 2)}),
              Planilha({linha(2, 1, 2), linha(3, 1, 2), linha(4, 1, 2)}));
    // A known value in the copied area shows that the comparison above was not between blanks.
    EXPECT_EQ(C("StringGrid4", 1, 2), QStringLiteral("0"));
    // Uma célula só: o texto dela.
    EXPECT_EQ(copiar({QTableWidgetSelectionRange(2, 1, 2, 1)}), C("StringGrid4", 1, 2) + QLatin1Char('\n'));
    // Células soltas: as linhas e colunas em que há seleção, o resto vazio.
    EXPECT_EQ(copiar({QTableWidgetSelectionRange(1, 1, 1, 1), QTableWidgetSelectionRange(3, 3, 3, 3)}),
              Planilha({{C("StringGrid4", 1, 1), QString()}, {QString(), C("StringGrid4", 3, 3)}}));
    // A coluna inteira leva o título dela.
    const int ultima = g->rowCount() - 1;
    // The selection starts at row 1 but the expected text at row 0, since a complete column brings
    // its title. In the same way, a complete row brings column 0.
    QVector<QStringList> coluna;
    for (int l = 0; l <= ultima; ++l)
        coluna << QStringList{C("StringGrid4", 2, l)};
    EXPECT_EQ(copiar({QTableWidgetSelectionRange(1, 2, ultima, 2)}), Planilha(coluna));
    EXPECT_FALSE(C("StringGrid4", 2, 0).isEmpty());
    // A linha inteira leva o título dela.
    EXPECT_EQ(copiar({QTableWidgetSelectionRange(5, 1, 5, 3)}), Planilha({linha(5, 0, 3)}));

    // "Copiar tabela", no menu do botão direito: a grade toda, títulos inclusive.
    QVector<QStringList> tudo;
    for (int l = 0; l < g->rowCount(); ++l)
        tudo << linha(l, 0, g->columnCount() - 1);
    EXPECT_EQ(g->contextMenuPolicy(), Qt::CustomContextMenu);
    // The menu is built but not opened, as exec() would wait for a user. With no parent given, the
    // unique_ptr is what deletes it.
    std::unique_ptr<QMenu> menu(copia_grade::CriarMenu(g, nullptr));
    auto* copiarTabela = menu->findChild<QAction*>(QStringLiteral("CopiarTabela"));
    ASSERT_TRUE(copiarTabela);
    EXPECT_EQ(copiarTabela->text(), QStringLiteral("Copiar tabela"));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("CopiarSelecao"))->text(), QStringLiteral("Copiar"));
    QApplication::clipboard()->clear();
    copiarTabela->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Planilha(tudo));

    // As outras grades de resultados copiam do mesmo jeito.
    for (const char* nome : {"StringGrid1", "StringGrid2", "StringGrid3", "StringGrid5"}) {
        auto* outra = Controle<QTableWidget>(janela.get(), QLatin1String(nome));
        QApplication::clipboard()->clear();
        EXPECT_TRUE(copia_grade::CopiarTabela(outra)) << nome;
        // Checks just the first title and the tab after it, enough to show that the copy starts at
        // the title row and column 0.
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(C(nome, 0, 0) + QLatin1Char('\t'))) << nome;
    }
}

TEST_F(JanelaCalcula, CopiaDaGradeDeDadosComCabecalho)
{
    Gravar(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    auto* d = Controle<GradeTabela>(janela.get(), QStringLiteral("DBGrid1"));
    QAbstractItemModel* m = d->model();
    // Here the titles come from headerData, not from row 0 as in the result grids, so they need a
    // helper of their own.
    auto cabecalho = [&](int de, int ate) {
        QStringList r;
        for (int c = de; c <= ate; ++c)
            r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    };
    auto linha = [&](int l, int de, int ate) {
        QStringList r;
        for (int c = de; c <= ate; ++c)
            r << m->index(l, c).data().toString();
        return r;
    };
    // A grade de dados seleciona uma célula por vez: Ctrl+C copia a célula atual.
    d->setCurrentIndex(m->index(2, 3));
    QApplication::clipboard()->clear();
    QTest::keyClick(d, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), m->index(2, 3).data().toString() + QLatin1Char('\n'));
    // "Copiar tabela" leva as discrepâncias de todos os pontos, com o cabeçalho, para a planilha.
    QVector<QStringList> tudo{cabecalho(0, m->columnCount() - 1)};
    for (int l = 0; l < m->rowCount(); ++l)
        tudo << linha(l, 0, m->columnCount() - 1);
    EXPECT_EQ(d->contextMenuPolicy(), Qt::CustomContextMenu);
    QApplication::clipboard()->clear();
    // One cell is still current here, and the copy must take the whole table all the same.
    EXPECT_TRUE(copia_grade::CopiarTabela(d));
    EXPECT_EQ(QApplication::clipboard()->text(), Planilha(tudo));
    // Written out as literals because tudo comes from the model itself and would agree with a
    // wrong title.
    EXPECT_EQ(tudo[0].mid(2, 2), QStringList({QStringLiteral("Discrep. E(m)"), QStringLiteral("Discrep. N(m)")}));
    EXPECT_EQ(tudo.size(), 9);
}

TEST_F(JanelaCalcula, EnterNasCaixasDeParametroCalcula)
{
    Gravar(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    auto* escala = Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"));
    auto* area = Controle<QLineEdit>(janela.get(), QStringLiteral("Edit1"));
    area->setText(QStringLiteral("1"));
    escala->setEditText(QStringLiteral("10000"));
    // Enter na escala (a caixa de texto da lista editável): roda e não põe o texto na lista.
    const int itens = escala->count();
    // An editable QComboBox by default adds the typed text to its list on Return, hence the count
    // before and after. Key_Return is the main key and Key_Enter the keypad one; the test uses
    // both.
    QTest::keyClick(escala->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(ResultadoDecretoPlanimetria.Executada);
    EXPECT_EQ(escala->count(), itens);
    EXPECT_FALSE(C("StringGrid4", 1, 1).isEmpty());
    // Enter na área também, e com a escala faltando a recusa é a do Calcular.
    ZerarResultados();
    escala->setEditText(QString());
    // The results were cleared and the scale is empty, so Enter must end in one refusal and leave
    // Executada false.
    QTest::keyClick(area, Qt::Key_Enter);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_FALSE(ResultadoDecretoPlanimetria.Executada);
    mostradas.clear();
    escala->setEditText(QStringLiteral("10000"));
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_TRUE(ResultadoDecretoPlanimetria.Executada);
    EXPECT_TRUE(mostradas.isEmpty());
}

TEST_F(JanelaCalcula, CriteriosEsmaecidosEFechamento)
{
    auto* g5 = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid5"));
    auto* g2 = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid2"));
    // Checks the type of the delegate, not the painting. The cast gives null for an object of
    // another class.
    EXPECT_NE(dynamic_cast<janela_analise::DelegadoEsmaecido*>(g5->itemDelegate()), nullptr);
    EXPECT_NE(dynamic_cast<janela_analise::DelegadoEsmaecido*>(g2->itemDelegate()), nullptr);
    Gravar(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    Calcular(QStringLiteral("10000"), QStringLiteral("1"));
    // The run leaves the table open to feed the data grid; closing the window is what closes it.
    EXPECT_TRUE(dm->tbDados.Active());
    EXPECT_TRUE(janela->close());
    EXPECT_FALSE(dm->tbDados.Active());
}

// Precisão e tendência: antes de calcular na cor do tema; depois, verde quando passam e
// vermelho quando falham.
TEST_F(JanelaCalcula, ResultadoQuePassaEmVerdeEOQueFalhaEmVermelho)
{
    struct Caso {
        double discrepancia;
        const char* precisao;
        QString corPrecisao;
    };
    // At 1/10000, 2 m falls in Classe B, and 11 m is too large for any class.
    const Caso casos[] = {{2.0, "Classe B", CorPassa}, {11.0, "Sem Classificação", CorFalha}};
    for (const Caso& c : casos) {
        // The old window goes before its table is emptied. Each case needs a new window, as the
        // theme colours are checked before a run, and an empty table, as Gravar would otherwise
        // bring the second case to 24 points.
        janela.reset();
        dm->tbDados.Open();
        dm->tbDados.ApagarTodos();
        dm->tbDados.Close();
        janela = std::make_unique<TFcalcula>();
        janela->show();
        auto cor = [this](const char* rotulo) {
            return Controle<QLabel>(janela.get(), QLatin1String(rotulo))->palette().color(QPalette::WindowText);
        };
        // Taken from the window, so the check does not depend on the theme in use.
        const QColor tema = janela->palette().color(QPalette::WindowText);
        EXPECT_EQ(cor("Label73"), tema);
        EXPECT_EQ(cor("Label70"), tema);

        // Methodology 2 shows Label70, which 1 hides.
        Opcoes.Metodologia = 2;
        Gravar(PontosComDiscrepancias(QuatroDirecoes(12, c.discrepancia)));
        Calcular(QStringLiteral("10000"), QStringLiteral("1"));
        ASSERT_TRUE(mostradas.isEmpty());
        EXPECT_EQ(T("Label73"), QString::fromUtf8(c.precisao));
        EXPECT_EQ(cor("Label73"), QColor(c.corPrecisao)) << c.precisao;
        // Green in both cases: opposite discrepancies of 11 m still average zero, so precision
        // fails while the tendency passes.
        EXPECT_EQ(cor("Label70"), QColor(CorPassa)) << c.precisao;
    }
}

TEST_F(JanelaCalcula, MarcadorNaFaixaDaEscala)
{
    // Da faixa 1 (ponta esquerda) à 5 (ponta direita), sempre logo acima da escala.
    auto* marcador = Controle<QWidget>(janela.get(), QStringLiteral("ImagemMarcador"));
    const QRect escala = Controle<QWidget>(janela.get(), QStringLiteral("ImagemEscala"))->geometry();
    // Starts below zero so that a first position at 0 passes the strict comparison. This local
    // hides the fixture's anterior, which holds the message service.
    int anterior = -1;
    for (int faixa = 1; faixa <= 5; ++faixa) {
        Tela t;
        t.Lugar(QStringLiteral("ImagemMarcador"), faixa);
        // Applies a Tela with this one instruction straight to the window, with no points and no
        // run.
        janela_analise::AplicarTela(janela.get(), t);
        const QRect m = marcador->geometry();
        EXPECT_GT(m.left(), anterior) << faixa;
        EXPECT_LT(m.bottom(), escala.top()) << faixa;
        // The ends line up by different edges, left with left in range 1 and right with right in
        // range 5, so the marker stays within the scale.
        if (faixa == 1) {
            EXPECT_EQ(m.left(), escala.left());
        }
        if (faixa == 5) {
            EXPECT_EQ(m.right(), escala.right());
        }
        anterior = m.left();
    }
}

// Página de padrões: na janela larga as duas colunas ficam lado a lado; na estreita a da
// direita passa para baixo da outra e a página rola só na vertical.
TEST_F(JanelaCalcula, PadroesDobramNaJanelaEstreita)
{
    // Page 3 has to be current for its layout to follow the window size.
    Controle<QTabWidget>(janela.get(), QStringLiteral("PageControl1"))->setCurrentIndex(3);
    auto* rolagem = Controle<QScrollArea>(janela.get(), QStringLiteral("TabSheet4_rolagem"));
    const auto G = [this](const char* nome) {
        return Controle<QWidget>(janela.get(), QLatin1String(nome))->geometry();
    };
    struct Caso {
        int largura;
        bool ladoALado;
    };
    // The second 1500 checks that the columns go back side by side after folding.
    for (const Caso& c : {Caso{1500, true}, Caso{800, false}, Caso{1500, true}}) {
        janela->resize(c.largura, 700);
        // A layout change can post further events, so one round may not settle the page.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Content no wider than the viewport leaves nothing to scroll sideways.
        EXPECT_LE(rolagem->widget()->width(), rolagem->viewport()->width()) << c.largura;
        if (c.ladoALado) {
            EXPECT_EQ(G("Label16").top(), G("LabelTolerancias").top()) << c.largura;
            EXPECT_GT(G("StringGrid5").left(), G("StringGrid1").right()) << c.largura;
        } else {
            // Folded: the second block starts below the tolerance grid and shares its left edge.
            EXPECT_GT(G("Label16").top(), G("StringGrid1").bottom()) << c.largura;
            EXPECT_EQ(G("StringGrid5").left(), G("StringGrid1").left()) << c.largura;
        }
    }
}
