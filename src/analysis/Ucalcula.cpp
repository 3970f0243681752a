/*
 * Builds the planimetric accuracy window: a strip with scale, study area and unit, five tabbed
 * result pages, and statistics with the data grid below. The constructor stacks these parts in one
 * vertical layout over the tbDados table and then applies the screen arrangement. The page
 * builders only create, name and arrange widgets with placeholder texts; figures come from the run
 * started by ExecutarAnalise in the button slot. Object names identify labels, grids and blocks,
 * so they must stay unique within the window. The marker of the circular variance scale follows a
 * dynamic property, so moving it takes no call into this class.
 */
#include "analysis/Ucalcula.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/Ujanela_analise.h"
#include "analysis/decreto_planimetria.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "entry/Ugrade_tabela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

using janela_analise::CriarGrade;
using janela_analise::Negrito;
using janela_analise::Rotulo;
using janela_analise::Vermelho;

namespace {
// The factory only runs when a window is asked for; at start-up nothing but the name and the
// lambda is registered.
const RegistroJanela registro("TFcalcula", [](QWidget* dono) { return new TFcalcula(dono); });

// Shared by the base constructor and the "Excluir?" column, so both refer to the same exclusion
// field.
const QString CampoExclusao = campos::Exclusao;

QVector<ColunaGrade> ColunasDados()
{
    return {
        {campos::Ponto, QStringLiteral("Ponto"), 70, true, true, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 120, true, true, {}},
        {campos::ResiduoE, QStringLiteral("Discrep. E(m)"), 90, true, true, {}},
        {campos::ResiduoN, QStringLiteral("Discrep. N(m)"), 90, true, true, {}},
        {campos::ResiduoAbs, QStringLiteral("Discrep. Resultante"), 110, true, true, {}},
        {campos::Azimute, QStringLiteral("Azimute"), 80, true, false, {}},
        {CampoExclusao, QStringLiteral("Excluir?"), 60, true, false, ListaExclusao()},
        {campos::Grosseiro, QStringLiteral("Outlier"), 60, true, false, {}},
    };
}

// Escala de 0 a 1 da variância circular, do verde (mesma direção) ao cinza.
QPixmap FiguraEscala()
{
    // The size is in pixels and fixes the length of the ruler on the trend page, because the label
    // that shows this picture is pinned to its size.
    QPixmap p(110, 12);
    p.fill(Qt::white);
    QPainter pt(&p);
    QLinearGradient gr(0, 0, 110, 0);
    // Red stands at 0 and green at 1, in line with the legends under the ruler: same direction
    // (biased) on the left, opposite directions (no trend) on the right.
    gr.setColorAt(0, QColor(200, 40, 40));
    gr.setColorAt(1, QColor(40, 160, 40));
    pt.fillRect(0, 0, 110, 12, gr);
    pt.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the given width and height, so 109 by 11 frames
    // the full 110 by 12 picture without being cut off.
    pt.drawRect(0, 0, 109, 11);
    return p;
}

// Leva o marcador, acima da escala, à faixa (1 a 5) que a execução lhe dá, de ponta a ponta da
// escala: o trilho do marcador tem a largura da escala e reparte a sobra pelos dois lados.
class MarcadorNaEscala : public QObject {
public:
    // Passing the marker as QObject parent makes it the owner: the filter is destroyed with the
    // marker and nobody has to keep a pointer to it. The track must already hold its three items,
    // since the constructor positions the marker at once.
    MarcadorNaEscala(QWidget* marcador, QHBoxLayout* trilho) : QObject(marcador), m_marcador(marcador), m_trilho(trilho)
    {
        marcador->installEventFilter(this);
        Posicionar();
    }

    // Lets the run move the marker just by setting a property on it. Qt sends this event when a
    // dynamic property changes, so the property must not be one declared by the widget class.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The property name is not checked: another dynamic property would only repeat the same
        // positioning, which does no harm as the result depends on the current value alone.
        if (objeto == m_marcador && evento->type() == QEvent::DynamicPropertyChange)
            Posicionar();
        // Returning false lets the event go on to the marker.
        return false;
    }

private:
    void Posicionar()
    {
        // A property not set yet reads as 0 and is raised to 1, so before the first run the marker
        // rests at the left end; values above 5 stay at the right end.
        const int faixa = qBound(1, m_marcador->property(janela_analise::PropriedadeLugar).toInt(), 5);
        // Items 0 and 2 of the track are the spacers around the marker, and their factors always
        // add up to 4. Band 1 gives 0 and 4 (left end), band 3 gives 2 and 2 (centre), band 5
        // gives 4 and 0 (right end).
        m_trilho->setStretch(0, faixa - 1);
        m_trilho->setStretch(2, 5 - faixa);
    }

    QWidget* m_marcador;
    QHBoxLayout* m_trilho;
};

} // namespace

// The base receives the table from dm, so the data module has to exist before the window is
// created.
TFcalcula::TFcalcula(QWidget* dono) : JanelaAnalise(dono, dm->tbDados, CampoExclusao)
{
    setObjectName(QStringLiteral("TFcalcula"));
    setWindowTitle(QStringLiteral("Acurácia Posicional - Decreto 89.817 / ET-CQDG"));
    auto* raiz = new QVBoxLayout(this);

    janela_analise::Topo topo;
    topo.titulo = QStringLiteral("Acurácia Posicional (Decreto 89.817 / ET-CQDG) - Planimetria ");
    topo.rotuloValor = QStringLiteral("Escala de teste:");
    topo.prefixoValor = QStringLiteral("1/");
    topo.itens = EscalasDecretoPlanimetria();
    topo.textoCalcular = QStringLiteral("  Calcular");
    topo.totalPontos = QStringLiteral("Nº Total de pontos:");
    topo.pontosExcluidos = QStringLiteral("Nº de pontos excluídos:");
    // The area and unit fields sit inside the strip that CriarTopo builds, so they are supplied as
    // a callback that receives the panel and its row layout. Edit1 and ComboBox2 are assigned only
    // when that callback runs.
    raiz->addWidget(CriarTopo(topo, [this](QWidget* painel, QHBoxLayout* l) { MontarAreaUnidade(painel, l); }));

    // The list is evaluated from left to right, which makes the creation order of the pages equal
    // to the tab order.
    raiz->addWidget(CriarPaginas(QStringLiteral("PageControl1"),
                                 {{PaginaVizinho(), QStringLiteral("Distribuição Espacial")},
                                  {PaginaNormalidade(), QStringLiteral("Teste de Normalidade")},
                                  {PaginaTendencia(), QStringLiteral("Tendência")},
                                  {PaginaDecreto(), QStringLiteral("Decreto 89.817 / ET-CQDG")},
                                  {PaginaResumo(), QStringLiteral("Acurácia (Resumo dos Resultados)")}},
                                 4, 340));

    janela_analise::ParteInferior inferior;
    inferior.colunasEstatisticas = 4;
    inferior.larguraEstatisticas = 90;
    inferior.dicaExcluirOutliers = QStringLiteral("Marcar a exclusão de todas as discrepâncias consideradas outliers.");
    inferior.colunasDados = ColunasDados();
    // The stretch factor hands the spare height to the lower part, so enlarging the window gives
    // the data grid more room rather than the tabs.
    raiz->addWidget(CriarParteInferior(inferior), 1);

    janela_analise::AplicarTela(this, TelaFixaDecretoPlanimetria());
}

// Área de estudo e a sua unidade, entre a escala e Calcular.
void TFcalcula::MontarAreaUnidade(QWidget* painel, QHBoxLayout* l)
{
    auto* colunaArea = new QVBoxLayout;
    colunaArea->addWidget(new QLabel(QStringLiteral("Área de Estudo: "), painel));
    Edit1 = new QLineEdit(painel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(160);
    colunaArea->addWidget(Edit1);
    l->addLayout(colunaArea);

    auto* colunaUnidade = new QVBoxLayout;
    colunaUnidade->addWidget(new QLabel(QStringLiteral("Unidades:"), painel));
    ComboBox2 = new QComboBox(painel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The items must be in before index 0 is chosen, because an empty combo box has no valid index
    // and would ignore the choice.
    ComboBox2->addItems(UnidadesAreaDecreto());
    ComboBox2->setCurrentIndex(0);
    colunaUnidade->addWidget(ComboBox2);
    l->addLayout(colunaUnidade);
}

QWidget* TFcalcula::PaginaVizinho()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    // Uma coluna por ordem; o Z tabelado, comum às três, na linha entre os valores e o resultado.
    auto* g = new QGridLayout(p);
    g->setContentsMargins(16, 8, 8, 8);
    g->setHorizontalSpacing(20);
    g->setVerticalSpacing(4);
    QLabel* titulo =
        Rotulo(p, QStringLiteral("LabelTituloVizinho"), QStringLiteral("Estatística do Vizinho mais Próximo"));
    // The title spans the three order columns, so its length does not widen the first one.
    g->addWidget(Negrito(titulo), 0, 0, 1, 3);
    g->setRowMinimumHeight(1, 8);
    // These literals hold the sign ª in UTF-8, so they are converted with fromUtf8 further down; a
    // Latin-1 conversion would show two wrong characters.
    const char* titulos[3] = {"1ª ordem", "2ª ordem", "3ª ordem"};
    for (int k = 0; k < 3; ++k) {
        const QString s = QString::number(k + 1);
        // Appends the order number to the name and places the label in column k. For k = 1 and
        // "LabelIndiceR" the label becomes LabelIndiceR2, in the second column. The label is
        // returned so that the caller can make it bold or set its width.
        const auto rotulo = [&](const QString& nome, const QString& texto, int linha) {
            QLabel* l = Rotulo(p, nome + s, texto);
            g->addWidget(l, linha, k);
            return l;
        };
        Negrito(rotulo(QStringLiteral("LabelOrdem"), QString::fromUtf8(titulos[k]), 2));
        rotulo(QStringLiteral("LabelRObservado"), QStringLiteral("R observado = "), 3);
        rotulo(QStringLiteral("LabelREsperado"), QStringLiteral("R esperado = "), 4);
        rotulo(QStringLiteral("LabelIndiceR"), QStringLiteral("Índice R = "), 5);
        rotulo(QStringLiteral("LabelZCalculado"), QStringLiteral("Z calculado = "), 6);
        // Jumps from row 6 to row 9: row 7 takes the tabulated Z shared by the three orders and
        // row 8 is a gap.
        rotulo(QStringLiteral("LabelPadrao"), QStringLiteral("Resultado = "), 9);
        // Starts empty, so the minimum width reserves its place and the columns do not shift when
        // text arrives. Three columns of 280 and two gaps of 20 need at least 880 pixels.
        rotulo(QStringLiteral("LabelSignificancia"), QString(), 10)->setMinimumWidth(280);
    }
    g->addWidget(Rotulo(p, QStringLiteral("LabelZTabelado"), QStringLiteral("Z tabelado = ")), 7, 0, 1, 3);
    g->setRowMinimumHeight(8, 8);
    // Row 11 and column 3 hold no widget; they absorb the spare space and keep the block at the
    // top left.
    g->setRowStretch(11, 1);
    g->setColumnStretch(3, 1);
    return p;
}

QWidget* TFcalcula::PaginaNormalidade()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    // Os dois blocos lado a lado; a execução põe o que usa no primeiro lugar e esconde o outro.
    auto* blocos = new QHBoxLayout(p);
    blocos->setContentsMargins(0, 0, 0, 8);
    blocos->setSpacing(0);
    // Marks this layout as one whose parts the run may reorder or hide, which is why both panels
    // are direct items of it.
    janela_analise::MarcarBloco(blocos);
    // Creates one test panel with its own grid and returns the grid for the rows to be added. Row
    // 0 is taken by the title, so callers start at row 1.
    const auto bloco = [&](const QString& nome, const QString& titulo) {
        auto* w = new QWidget(p);
        w->setObjectName(nome);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(24, 8, 16, 8);
        g->setHorizontalSpacing(24);
        g->setVerticalSpacing(8);
        // The title name depends on the panel name, and anything other than PainelJarqueBera gets
        // LabelTituloShapiro; a third block would need a case of its own to avoid a repeated name.
        // The column span of -1 stretches the title to the right edge of the grid.
        g->addWidget(Negrito(Rotulo(w,
                                    nome == QLatin1String("PainelJarqueBera") ? QStringLiteral("LabelTituloJarqueBera")
                                                                              : QStringLiteral("LabelTituloShapiro"),
                                    titulo)),
                     0, 0, 1, -1);
        blocos->addWidget(w, 0, Qt::AlignTop);
        return g;
    };
    // The label's parent is the panel that owns the grid, so hiding a panel hides its labels too.
    // With the default width of -1 no minimum is set.
    const auto rotulo = [](QGridLayout* g, const QString& nome, const QString& texto, int linha, int coluna,
                           int largura = -1) {
        QLabel* r = Rotulo(g->parentWidget(), nome, texto);
        if (largura > 0)
            r->setMinimumWidth(largura);
        g->addWidget(r, linha, coluna);
    };
    QGridLayout* jb = bloco(QStringLiteral("PainelJarqueBera"), QStringLiteral("Teste Jarque-Bera (Bowman-Shelton)"));
    const char* sufixos[3] = {"E", "N", "2D"};
    for (int k = 0; k < 3; ++k) {
        const QString s = QLatin1String(sufixos[k]);
        rotulo(jb, QStringLiteral("LabelBcalc") + s, QStringLiteral("Bcalc %1 = ").arg(s), 1 + k, 0, 240);
        // The decision labels start empty; their minimum width keeps the column from growing when
        // the run fills them in.
        rotulo(jb, QStringLiteral("LabelDecisaoJb") + s, QString(), 1 + k, 1, 200);
    }
    // One critical value serves the three statistics, so it stands alone in row 4, below rows 1 to
    // 3.
    rotulo(jb, QStringLiteral("LabelBtab"), QStringLiteral("Btab = "), 4, 0);

    QGridLayout* sw = bloco(QStringLiteral("PainelShapiroWilk"), QStringLiteral("Teste Shapiro-Wilk"));
    // This block lists N before E, the reverse of the one above. Names are built from the suffix
    // and not from the row, so row 1 holds LabelWcalcN here and LabelBcalcE there.
    const char* ordem[3] = {"N", "E", "2D"};
    for (int k = 0; k < 3; ++k) {
        const QString s = QLatin1String(ordem[k]);
        rotulo(sw, QStringLiteral("LabelWcalc") + s, QStringLiteral("Wcalc %1 = ").arg(s), 1 + k, 0, 110);
        rotulo(sw, QStringLiteral("LabelPvalor") + s, QStringLiteral("p-value %1 = ").arg(s), 1 + k, 1, 116);
        rotulo(sw, QStringLiteral("LabelDecisaoSw") + s, QString(), 1 + k, 2, 200);
    }
    // The trailing stretch takes the spare width and keeps the panels at the left.
    blocos->addStretch(1);
    return p;
}

QWidget* TFcalcula::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    // The directional statistics live in a panel of their own, so that the page can be arranged
    // with this panel as a single piece.
    auto* dir = new QWidget(p);
    dir->setObjectName(QStringLiteral("PainelDirecional"));
    auto* ld = new QVBoxLayout(dir);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(4);
    ld->addWidget(Negrito(
        Rotulo(dir, QStringLiteral("LabelTituloDirecional"), QStringLiteral("Média Direcional e Variância Circular"))));
    ld->addSpacing(4);
    ld->addWidget(Rotulo(dir, QStringLiteral("LabelSomaSenos"), QStringLiteral("Somatório sen(Az) = ")));
    ld->addWidget(Rotulo(dir, QStringLiteral("LabelSomaCossenos"), QStringLiteral("Somatório cos(Az) = ")));
    ld->addWidget(Rotulo(dir, QStringLiteral("LabelMediaDirecional"), QStringLiteral("Média Direcional = ")));
    ld->addWidget(Rotulo(dir, QStringLiteral("LabelVarianciaCircular"), QStringLiteral("Variância Circular = ")));
    ld->addSpacing(8);
    // A régua: o marcador acima da escala de 0 a 1 e os algarismos centrados nas pontas dela.
    auto* regua = new QWidget(dir);
    regua->setObjectName(QStringLiteral("ReguaVariancia"));
    auto* lr = new QGridLayout(regua);
    // Ties the ruler to the size hint of its layout, so the page cannot stretch it and separate
    // the marker from the scale.
    lr->setSizeConstraint(QLayout::SetFixedSize);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setHorizontalSpacing(0);
    lr->setVerticalSpacing(2);
    auto* escala = new QLabel(regua);
    escala->setObjectName(QStringLiteral("ImagemEscala"));
    escala->setPixmap(FiguraEscala());
    // The label is exactly as large as its picture, so the middle column, and with it the marker's
    // track, keeps the length of the scale.
    escala->setFixedSize(escala->sizeHint());
    auto* marcador = new QLabel(QStringLiteral("▼"), regua);
    marcador->setObjectName(QStringLiteral("ImagemMarcador"));
    // Fixed at its own size, the marker leaves the rest of the track to the two spacers, whose
    // factors then decide its position.
    marcador->setFixedSize(marcador->sizeHint());
    // Escondido até a execução, mas com o lugar guardado: a escala não pula quando ele aparece.
    QSizePolicy politica = marcador->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    marcador->setSizePolicy(politica);
    auto* trilho = new QHBoxLayout;
    trilho->setSpacing(0);
    // Stretches 0 and 4 are the starting place, band 1. The order spacer, marker, spacer matters,
    // because MarcadorNaEscala addresses the spacers as items 0 and 2.
    trilho->addStretch(0);
    trilho->addWidget(marcador);
    trilho->addStretch(4);
    // Created after the track is filled, since positioning starts in its constructor. The marker
    // owns it, so the pointer is not kept.
    new MarcadorNaEscala(marcador, trilho);
    marcador->hide();
    QLabel* zero = Rotulo(regua, QStringLiteral("LabelEscala0"), QStringLiteral("0"));
    QLabel* um = Rotulo(regua, QStringLiteral("LabelEscala1"), QStringLiteral("1"));
    // Half a digit, rounded up, is the margin on either side of the scale. If "0" is 7 pixels
    // wide, the margin is 4, so a digit flush with the ruler's left edge has its centre at the
    // start of the scale.
    const int meioAlgarismo = (zero->sizeHint().width() + 1) / 2;
    lr->setColumnMinimumWidth(0, meioAlgarismo);
    lr->setColumnMinimumWidth(2, meioAlgarismo);
    lr->addLayout(trilho, 0, 1);
    lr->addWidget(escala, 1, 1);
    // Each digit spans its margin column and the scale column, aligned to the outer edge. Placed
    // in the margin column alone it would widen that column and move away from the end it marks.
    lr->addWidget(zero, 2, 0, 1, 2, Qt::AlignLeft);
    lr->addWidget(um, 2, 1, 1, 2, Qt::AlignRight);
    // A régua tem tamanho fixo: arranjada já, as peças têm o seu lugar antes da página aparecer.
    lr->activate();
    ld->addWidget(regua, 0, Qt::AlignHCenter);
    ld->addSpacing(4);
    auto* legendas = new QGridLayout;
    legendas->setHorizontalSpacing(24);
    legendas->setVerticalSpacing(2);
    const auto legenda = [&](const char* nome, const QString& texto, int linha, int coluna) {
        legendas->addWidget(Rotulo(dir, QLatin1String(nome), texto), linha, coluna);
    };
    legenda("LabelMesmaDirecao", QStringLiteral("mesma direção"), 0, 0);
    legenda("LabelTendencioso", QStringLiteral("(tendencioso)"), 1, 0);
    legenda("LabelDirecoesOpostas", QStringLiteral("direções opostas"), 0, 1);
    legenda("LabelSemTendencia", QStringLiteral("(sem tendência)"), 1, 1);
    // Holds the second legend column away from the first even when the left texts are short.
    legendas->setColumnMinimumWidth(0, 136);
    ld->addLayout(legendas);
    ld->addStretch(1);

    QLabel* tituloT = Negrito(Rotulo(p, QStringLiteral("LabelTituloT"), QStringLiteral("Teste t de Student")));
    auto* g3 = CriarGrade(p, QStringLiteral("StringGrid3"), 4, 4);
    janela_analise::AjustarGrade(g3, 80, {70, 80, 100, 190});
    QPushButton* botao = CriarBotaoGrafico(p, QStringLiteral("   Gráfico das discrepâncias"), 160);
    // The extra argument adds the directional panel to the page; the altimetric window makes the
    // same call without it, having no azimuths to show.
    janela_analise::ArranjarTendencia(p, tituloT, g3, botao, dir);
    return p;
}

QWidget* TFcalcula::PaginaDecreto()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    Negrito(Rotulo(p, QStringLiteral("LabelTolerancias"), QStringLiteral("Padrões do Decreto 89.817 / ET-CQDG:")));
    auto* g1 = CriarGrade(p, QStringLiteral("StringGrid1"), 6, 5, 2);
    janela_analise::AjustarGrade(g1, 72);

    Negrito(Rotulo(p, QStringLiteral("Label16"), QStringLiteral("Classificação do Decreto 89.817 / ET-CQDG:")));
    auto* g5 = CriarGrade(p, QStringLiteral("StringGrid5"), 7, 5);
    janela_analise::AjustarGrade(g5, 95, {60, 70, 105, 105, 115});
    // setItemDelegate does not take ownership, so the grid is given as parent and the delegate
    // lives as long as the pointer it captures. Opcoes is read whenever the delegate asks about a
    // column, so a changed option counts from the next query on, without rebuilding the grid.
    g5->setItemDelegate(new janela_analise::DelegadoEsmaecido(
        [g5](int coluna) { return CelulaEsmaecidaPlanimetria(g5->objectName(), coluna, Opcoes); }, g5));

    Negrito(Rotulo(p, QStringLiteral("Label17"), QStringLiteral("Teste Qui-Quadrado:")));
    auto* g2 = CriarGrade(p, QStringLiteral("StringGrid2"), 6, 5, 2);
    janela_analise::AjustarGrade(g2, 95, {60, 70});
    // Same rule as the grid above, but queried under this grid's own name, so the two grids can
    // fade different columns.
    g2->setItemDelegate(new janela_analise::DelegadoEsmaecido(
        [g2](int coluna) { return CelulaEsmaecidaPlanimetria(g2->objectName(), coluna, Opcoes); }, g2));
    // Standards go in the first group, classification and chi-square in the second. The labels are
    // found by object name, so the strings must match those given above, or a null pointer enters
    // the list. Unlike in the altimetric window, the chi-square part is not hidden here.
    janela_analise::ArranjarPadroes(
        p, {p->findChild<QWidget*>(QStringLiteral("LabelTolerancias")), g1},
        {p->findChild<QWidget*>(QStringLiteral("Label16")), g5, p->findChild<QWidget*>(QStringLiteral("Label17")), g2});
    return p;
}

QWidget* TFcalcula::PaginaResumo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet5"));
    // Três colunas: precisão, tendências com o padrão espacial, acurácia. O que a execução
    // esconde não ocupa lugar; o veredicto quebra o texto e estreita na tela pequena.
    auto* colunas = new QHBoxLayout(p);
    colunas->setContentsMargins(16, 16, 8, 8);
    colunas->setSpacing(24);

    // Bloco da precisão: as linhas do decreto e do qui-quadrado na ordem que a execução pede.
    auto* precisao = new QWidget(p);
    precisao->setObjectName(QStringLiteral("BlocoPrecisao"));
    auto* linhas = new QVBoxLayout(precisao);
    // Keeps the block at the size its visible rows ask for, so it shrinks when the run hides one
    // of them.
    linhas->setSizeConstraint(QLayout::SetFixedSize);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(8);
    linhas->addWidget(
        Negrito(Rotulo(precisao, QStringLiteral("LabelAnalisePrecisao"), QStringLiteral("Análise da Precisão"))));
    // The two result rows have a layout of their own, so reordering them leaves the title above
    // and the verdict below in place.
    auto* alternativas = new QVBoxLayout;
    alternativas->setSpacing(8);
    janela_analise::MarcarBloco(alternativas);
    // Adds one row with legend and value. Both labels belong to the block widget, and the common
    // legend width of 134 lines the values up whatever the text.
    const auto linha = [&](const char* legenda, const QString& texto, const char* valor) {
        auto* l = new QHBoxLayout;
        l->setSpacing(0);
        QLabel* a = Rotulo(precisao, QLatin1String(legenda), texto);
        a->setMinimumWidth(134);
        l->addWidget(a);
        l->addWidget(Rotulo(precisao, QLatin1String(valor), QStringLiteral("Resultado")));
        l->addStretch(1);
        alternativas->addLayout(l);
    };
    linha("Label60", QStringLiteral("Decreto / ET-CQDG: "), "Label66");
    linha("Label61", QStringLiteral("Qui-Quadrado:"), "Label67");
    linhas->addLayout(alternativas);
    linhas->addSpacing(8);
    linhas->addWidget(Rotulo(precisao, QStringLiteral("Label73"), QStringLiteral("Resultado Precisão:")));
    colunas->addWidget(precisao, 0, Qt::AlignTop);

    // Legenda de largura fixa e o valor ao lado, no meio da altura da legenda.
    const auto par = [p](QBoxLayout* destino, QLayout* legenda, const char* valor) {
        auto* l = new QHBoxLayout;
        l->setSpacing(0);
        l->addLayout(legenda);
        l->addWidget(Rotulo(p, QLatin1String(valor), QStringLiteral("Resultado")), 0, Qt::AlignVCenter);
        l->addStretch(1);
        destino->addLayout(l);
    };
    // A legenda: uma ou mais linhas, uma abaixo da outra; 'recuo' a afasta da margem da coluna.
    const auto legenda = [p](QVector<QPair<QString, QString>> linhas, int largura, int recuo = 0) {
        auto* l = new QVBoxLayout;
        l->setSpacing(0);
        l->setContentsMargins(recuo, 0, 0, 0);
        for (const auto& [nome, texto] : linhas) {
            QLabel* r = Rotulo(p, nome, texto);
            // Only a minimum: a longer text or a larger font widens the legend instead of cutting
            // it off.
            r->setMinimumWidth(largura);
            l->addWidget(r);
        }
        return l;
    };
    // Shared by the trend legends so that their values start at the same horizontal position.
    constexpr int kLegendaTendencia = 140;
    auto* meio = new QVBoxLayout;
    meio->setSpacing(20);
    auto* tendencias = new QVBoxLayout;
    tendencias->setSpacing(8);
    tendencias->addWidget(Negrito(Rotulo(p, QStringLiteral("Label62"), QStringLiteral("Análise das tendências"))));
    par(tendencias, legenda({{QStringLiteral("Label63"), QStringLiteral("t de Student: ")}}, kLegendaTendencia),
        "Label68");
    // A legenda da média direcional ocupa duas linhas, com o valor no meio delas.
    par(tendencias,
        legenda({{QStringLiteral("Label64"), QStringLiteral("Média direcional: ")},
                 {QStringLiteral("Label65"), QStringLiteral("variância circular")}},
                kLegendaTendencia),
        "Label69");
    tendencias->addWidget(Rotulo(p, QStringLiteral("Label70"), QStringLiteral("Resultado tendência:")));
    par(tendencias, legenda({{QStringLiteral("Label81"), QStringLiteral("Teste de Normalidade:")}}, kLegendaTendencia),
        "Label89");
    meio->addLayout(tendencias);

    auto* espacial = new QVBoxLayout;
    espacial->setSpacing(4);
    espacial->addWidget(
        Negrito(Rotulo(p, QStringLiteral("LabelPadraoEspacial"), QStringLiteral("Padrão de Dist. Espacial"))));
    espacial->addWidget(Rotulo(p, QStringLiteral("LabelVizinho"), QStringLiteral("Vizinho mais próximo:")));
    const char* ordens[3] = {"1ª ordem:", "2ª ordem:", "3ª ordem:"};
    // The value names follow no sequence, so they are listed in step with the orders:
    // LabelOrdemResumo1 goes with Label14, 2 with Label22 and 3 with Label45. Entries of the two
    // arrays have to move together.
    const char* valores[3] = {"Label14", "Label22", "Label45"};
    for (int k = 0; k < 3; ++k)
        par(espacial,
            legenda({{QStringLiteral("LabelOrdemResumo%1").arg(k + 1), QString::fromUtf8(ordens[k])}}, 80, 10),
            valores[k]);
    meio->addLayout(espacial);
    // Pushes both groups of the middle column to the top when the page is taller than they need.
    meio->addStretch(1);
    colunas->addLayout(meio);

    auto* acuracia = new QVBoxLayout;
    acuracia->setSpacing(8);
    acuracia->addWidget(Negrito(Rotulo(p, QStringLiteral("LabelAcuracia"), QStringLiteral("ACURÁCIA"))));
    // RotuloVeredicto also builds the verdict label of the altimetric window, under the same
    // object name and with the same last argument, so the two windows stay alike.
    acuracia->addWidget(
        janela_analise::RotuloVeredicto(p, QStringLiteral("Label74"), QStringLiteral("Resultado Acurácia:"), 60));
    acuracia->addSpacing(2);
    QLabel* metodologia = Rotulo(p, QStringLiteral("Label43"), QStringLiteral("[Metodologia]"));
    // Without wrapping, a long methodology text would set the minimum width of the column and push
    // the page wider.
    metodologia->setWordWrap(true);
    acuracia->addWidget(metodologia);
    acuracia->addStretch(1);
    // Only this column has a stretch factor, so it takes the width left by the other two, and its
    // wrapped texts gain or lose lines as the window changes.
    colunas->addLayout(acuracia, 1);
    return p;
}

// Applies the same arrangement as the end of the constructor, with the fixed-screen description
// obtained anew.
void TFcalcula::FormShow() { janela_analise::AplicarTela(this, TelaFixaDecretoPlanimetria()); }

// Adds no step before or after the run, so checks on the input do not happen in this slot.
void TFcalcula::BitBtn1Click() { ExecutarAnalise(); }
