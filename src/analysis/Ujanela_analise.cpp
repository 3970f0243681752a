/*
 * Builds the widgets shared by the analysis windows, runs an analysis and puts its outcome on
 * screen. The creation and arrangement functions assemble the panels and name the pieces.
 * ExecutarAnalise collects parameter texts from controls by name and hands the work to Executar,
 * which filters input, shows progress and calls AplicarTela for a completed outcome. AplicarTela
 * also finds its targets by name, so a renamed widget silently stops being updated. While a run
 * lasts, m_retorno links the cancel button and closeEvent to it. The data grid and progress bar
 * must exist before the first run.
 */
#include "analysis/Ujanela_analise.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/comum_analise.h"
#include "analysis/Ufigura.h"
#include "analysis/graficos.h"
#include "options/opcoes.h"
#include "stats/r_executor.h"
#include "app/Uavisos.h"
#include "app/Ucopia_grade.h"
#include "app/Umensagens.h"
#include "analysis/Ugraficos_comum.h"
#include "app/Uregistro_janelas.h"
#include "entry/Ugrade_tabela.h"
#include "stats/outliers.h"

namespace janela_analise {

namespace {
// Altura mínima das páginas e da parte de baixo: o resto rola.
constexpr int kAlturaMinimaPartes = 120;

// Unpacks a 0xRRGGBB value: 0xFF8000 becomes red 255, green 128, blue 0. Bits above the lowest 24
// are ignored.
QColor DeRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Enter numa caixa de parâmetro (escala, área, equidistância) roda o Calcular.
class EnterCalcula : public QObject {
public:
    // The button is the parent, so the filter is destroyed along with the button it points to.
    explicit EnterCalcula(QPushButton* calcular) : QObject(calcular), m_calcular(calcular) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // With the button disabled the key is not consumed and goes on to the box as usual.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_calcular->isEnabled()) {
                m_calcular->click();
                return true; // a lista editável não guarda o texto como item novo
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPushButton* m_calcular;
};

// Returns the cell's item, creating it on first use; the table then owns it. The arguments are
// column then row, the reverse of Qt's order.
QTableWidgetItem* Item(QTableWidget* g, int coluna, int linha)
{
    QTableWidgetItem* it = g->item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(linha, coluna, it);
    }
    return it;
}
} // namespace

// Creates a read-only grid with an item in each cell. The fixed columns and rows are ordinary
// cells painted in the button colour, since the real headers are hidden.
QTableWidget* CriarGrade(QWidget* pai, const QString& nome, int colunas, int linhas, int fixasColunas, int fixasLinhas)
{
    auto* g = new QTableWidget(linhas, colunas, pai);
    g->setObjectName(nome);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setWordWrap(false);
    // The default row height is set here because AjustarGrade later multiplies it by the number of
    // rows to size the whole grid.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    const QBrush fundoFixo = g->palette().button();
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c) {
            QTableWidgetItem* it = Item(g, c, l);
            if (c < fixasColunas || l < fixasLinhas) {
                it->setBackground(fundoFixo);
                // Leaving out ItemIsSelectable keeps the fixed cells out of a selection, and so
                // out of what the user marks for copying.
                it->setFlags(Qt::ItemIsEnabled);
            }
        }
    copia_grade::Instalar(g);
    return g;
}

// Coordinates outside the grid are ignored, so a screen description larger than the widget loses
// the extra cells instead of growing it.
void TextoCelula(QTableWidget* g, int coluna, int linha, const QString& texto)
{
    if (linha < 0 || coluna < 0 || linha >= g->rowCount() || coluna >= g->columnCount())
        return;
    Item(g, coluna, linha)->setText(texto);
}

// A cell without an item reads as a null string.
QString TextoCelula(const QTableWidget* g, int coluna, int linha)
{
    const QTableWidgetItem* it = g->item(linha, coluna);
    return it ? it->text() : QString();
}

// Sizes the grid to show all its cells. Columns beyond the end of larguras take larguraColuna:
// with 3 columns, a default of 80 and larguras {120}, the cells take 120 + 80 + 80 = 280 pixels,
// plus twice the frame width and 2. The minimum size set here is what ArranjarPadroes,
// ArranjarTendencia and CriarParteInferior read later.
void AjustarGrade(QTableWidget* g, int larguraColuna, const QVector<int>& larguras)
{
    int largura = 2 * g->frameWidth() + 2;
    for (int c = 0; c < g->columnCount(); ++c) {
        const int l = c < larguras.size() ? larguras[c] : larguraColuna;
        g->setColumnWidth(c, l);
        largura += l;
    }
    const int altura = g->rowCount() * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth() + 2;
    g->resize(largura, altura);
    g->setMinimumSize(largura, altura);
    // The grid is as large as its content, so its own scroll bars would only take room from the
    // cells; the surrounding scroll area does the scrolling.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->adjustSize();
    return l;
}

// Carriage returns in the text become line feeds, which a QLabel shows as line breaks.
QString TextoParaRotulo(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {
// Looks for w in the layout and its nested layouts. It does not enter the layouts that belong to
// child widgets, because a widget item returns null from layout().
bool Contem(QLayout* l, QWidget* w)
{
    if (l->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* sub = l->itemAt(i)->layout(); sub && Contem(sub, w))
            return true;
    return false;
}

// A caixa de bloco mais de dentro, sob 'l', que contém 'w' (direto ou numa linha dela).
QBoxLayout* CaixaDoBloco(QLayout* l, QWidget* w)
{
    if (!Contem(l, w))
        return nullptr;
    // Nested layouts are tried before l itself, which is what makes the innermost marked box win
    // over an outer one.
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* sub = l->itemAt(i)->layout())
            if (QBoxLayout* c = CaixaDoBloco(sub, w))
                return c;
    auto* caixa = qobject_cast<QBoxLayout*>(l);
    return caixa && caixa->property(PropriedadeBloco).toBool() ? caixa : nullptr;
}
} // namespace

// The mark is what lets ColocarNoLugar reorder a box. Pieces in a layout with no marked box around
// them stay where they are.
void MarcarBloco(QBoxLayout* caixa) { caixa->setProperty(PropriedadeBloco, true); }

// Moves w to a place counted from 1 inside its marked block. With pieces A, B, C, sending C to
// place 1 finds atual = 2 and destino = 0 and gives C, A, B. The place is recorded as a property
// even when no block is found and nothing moves.
void ColocarNoLugar(QWidget* w, int lugar)
{
    w->setProperty(PropriedadeLugar, lugar);
    QWidget* pai = w->parentWidget();
    QBoxLayout* caixa = pai && pai->layout() ? CaixaDoBloco(pai->layout(), w) : nullptr;
    if (!caixa)
        return;
    int atual = 0;
    // An item matches if it is w or a nested layout holding w, so a whole row moves together with
    // the piece inside it.
    while (atual < caixa->count() && !(caixa->itemAt(atual)->widget() == w ||
                                       (caixa->itemAt(atual)->layout() && Contem(caixa->itemAt(atual)->layout(), w))))
        ++atual;
    // Places outside the box are clamped: 0 goes to the first position, and a number above the
    // item count goes to the last.
    const int destino = qBound(0, lugar - 1, caixa->count() - 1);
    // The item is taken out before the insertion, so destino is its index in the final order and
    // needs no correction when moving forwards.
    if (atual != destino)
        caixa->insertItem(destino, caixa->takeAt(atual));
}

// Writes a screen description onto the window: grids, texts, colours, progress positions, places,
// visibility and enabled state. Names that the window lacks are skipped, so one description can
// serve windows with different pieces.
void AplicarTela(QWidget* janela, const Tela& t)
{
    for (auto it = t.grades.begin(); it != t.grades.end(); ++it) {
        auto* g = janela->findChild<QTableWidget*>(it.key());
        if (!g)
            continue;
        const QVector<QStringList>& linhas = it.value();
        // Cells are written one by one without clearing the grid. An empty but non-null string
        // blanks a cell, while a null one keeps the old text.
        for (int l = 0; l < linhas.size(); ++l)
            for (int c = 0; c < linhas[l].size(); ++c)
                if (!linhas[l][c].isNull()) // célula que a execução não escreveu fica como está
                    TextoCelula(g, c, l, linhas[l][c]);
    }
    for (auto it = t.rotulos.begin(); it != t.rotulos.end(); ++it)
        if (auto* l = janela->findChild<QLabel*>(it.key())) {
            l->setText(TextoParaRotulo(it.value()));
            // A label that wraps takes its size from the layout; adjusting it here would work
            // against that width.
            if (!l->wordWrap())
                l->adjustSize();
        }
    for (auto it = t.cores.begin(); it != t.cores.end(); ++it)
        if (auto* l = janela->findChild<QLabel*>(it.key())) {
            // Cor vazia devolve o rótulo à cor do tema.
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText,
                       it.value().isEmpty() ? janela->palette().color(QPalette::WindowText) : QColor(it.value()));
            l->setPalette(p);
        }
    for (auto it = t.posicoes.begin(); it != t.posicoes.end(); ++it)
        if (auto* b = janela->findChild<QProgressBar*>(it.key()))
            b->setValue(it.value());
    // Lugares em ordem crescente: cada peça vai para o seu lugar depois das que vêm antes dela.
    QVector<QPair<int, QString>> lugares;
    for (auto it = t.lugares.begin(); it != t.lugares.end(); ++it)
        lugares.append({it.value(), it.key()});
    // Ascending order matters because each move shifts the others. From A, B, C with C wanted at 1
    // and A at 2, placing C first gives C, A, B, which is right. Placing A first gives B, A, C and
    // then C, B, A, which leaves A third. Equal places keep their map order.
    std::stable_sort(lugares.begin(), lugares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lugar, nome] : lugares)
        if (auto* w = janela->findChild<QWidget*>(nome))
            ColocarNoLugar(w, lugar);
    for (auto it = t.visiveis.begin(); it != t.visiveis.end(); ++it)
        if (auto* w = janela->findChild<QWidget*>(it.key()))
            w->setVisible(it.value());
    for (auto it = t.habilitados.begin(); it != t.habilitados.end(); ++it)
        if (auto* w = janela->findChild<QWidget*>(it.key()))
            w->setEnabled(it.value());
    // Os arranjos refeitos já agora, para que a tela aplicada tenha as suas geometrias.
    if (!t.lugares.isEmpty() || !t.visiveis.isEmpty())
        for (QWidget* w : QList<QWidget*>{janela} + janela->findChildren<QWidget*>())
            if (w->layout())
                w->layout()->activate();
}

// Picks the message box that matches the kind of refusal. Warnings and errors offer OK and Cancel,
// but the answer is not used: the run has already ended.
void MostrarRecusa(QWidget* pai, const Recusa& r)
{
    switch (r.tipo) {
    case Recusa::Tipo::Aviso:
        mensagens::Aviso(pai, r.mensagem, mensagens::Botoes::OkCancelar);
        break;
    case Recusa::Tipo::Erro:
        mensagens::Erro(pai, r.mensagem, mensagens::Botoes::OkCancelar);
        break;
    case Recusa::Tipo::Informacao:
        mensagens::Informacao(pai, r.mensagem);
        break;
    case Recusa::Tipo::ErroPadrao:
        mensagens::ErroPadrao(pai, r.mensagem);
        break;
    }
}

bool CopiarCelulaSelecionada(QTableWidget* g) { return copia_grade::CopiarSelecao(g); }

QColor CorEsmaecida() { return QColor(200, 200, 200); }

// Dims the text of chosen columns at paint time, leaving the model's data alone. Without a
// predicate in m_esmaecida the cells are drawn as usual.
void DelegadoEsmaecido::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (m_esmaecida && m_esmaecida(indice.column())) {
        opcao->palette.setColor(QPalette::Text, CorEsmaecida());
        // The highlighted colour is changed too, otherwise the text would return to full strength
        // when its row is selected.
        opcao->palette.setColor(QPalette::HighlightedText, CorEsmaecida());
    }
}

QColor CorCreme() { return QColor(255, 251, 240); }

// Finds the exclusion column and the two flag fields once, then installs a row colour function
// that reads the flags from each record. The function captures the field indexes by value, so it
// relies on the table's field order staying the same during the model's life.
ModeloAnalise::ModeloAnalise(Tabela& tabela, QVector<ColunaGrade> colunas, const QString& campoExclusao, QObject* pai)
    : ModeloTabela(tabela, std::move(colunas), pai)
{
    for (int i = 0; i < Colunas().size(); ++i)
        if (Colunas()[i].campo == campoExclusao)
            m_colunaExclusao = i;
    const Esquema& e = tabela.EsquemaTabela();
    const int ie = e.IndiceCampo(campoExclusao);
    const int io = e.IndiceCampo(campos::Grosseiro);
    DefinirCorLinha([ie, io](const Registro& r) -> std::optional<QColor> {
        auto verdadeiro = [&r](int i) {
            // A negative index, or a record with fewer values than expected, counts as a flag that
            // is off.
            if (i < 0 || i >= r.valores.size())
                return false;
            const ValorCampo v = r.valores[i];
            // get_if returns null when the value is not a bool, so a field holding something else
            // also counts as off.
            const bool* b = std::get_if<bool>(&v);
            return b && *b;
        };
        switch (DestaqueDaLinha(verdadeiro(io), verdadeiro(ie))) {
        case DestaqueLinha::Excluido:
            return DeRgb(CorLinhaExcluida);
        case DestaqueLinha::Outlier:
            return DeRgb(CorLinhaOutlier);
        case DestaqueLinha::Padrao:
            break;
        }
        // No colour is returned for an ordinary row, which leaves data() free to paint the
        // exclusion column cream.
        return std::nullopt;
    });
}

// Adds the cream background of the exclusion column only where the base model gives none, so the
// excluded and outlier row colours take precedence.
QVariant ModeloAnalise::data(const QModelIndex& indice, int papel) const
{
    QVariant v = ModeloTabela::data(indice, papel);
    if (papel == Qt::BackgroundRole && !v.isValid() && indice.column() == m_colunaExclusao && indice.row() < rowCount())
        return CorCreme();
    return v;
}

// Wraps a page in a frameless scroll area that stretches it to the available width. The scroll
// area takes ownership of the page and derives its name from it, so the page must be named
// beforehand.
QScrollArea* PaginaRolavel(QWidget* pagina)
{
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(pagina->objectName() + QStringLiteral("_rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    return rolagem;
}

namespace {
// Largura mínima do veredicto de várias linhas: abaixo dela o texto fica alto demais.
constexpr int kLarguraMinimaVeredicto = 260;

// As duas colunas da página de padrões ficam lado a lado quando cabem na largura da rolagem e
// uma abaixo da outra quando não cabem: a página rola na vertical, não na horizontal.
class DobraColunas : public QObject {
public:
    DobraColunas(QWidget* pagina, QBoxLayout* caixa, QLayout* esquerda, QLayout* direita)
        : QObject(pagina), m_pagina(pagina), m_caixa(caixa), m_esquerda(esquerda), m_direita(direita)
    {
        // Watching the page itself is needed because it may not have a parent yet; the filter
        // learns of its viewport later through ParentChange.
        pagina->installEventFilter(this);
        Vigiar();
    }

    // Reacts to a new parent, a resized viewport and a layout request from the page, which follows
    // changes such as a longer label text. It returns false throughout, so the events still reach
    // their targets.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == m_pagina && evento->type() == QEvent::ParentChange)
            Vigiar();
        else if ((objeto == m_vista && evento->type() == QEvent::Resize) ||
                 (objeto == m_pagina && evento->type() == QEvent::LayoutRequest))
            Ajustar();
        return false;
    }

private:
    // A largura que conta é a da vista da rolagem (o pai da página), não a da página.
    void Vigiar()
    {
        QWidget* vista = m_pagina->parentWidget();
        if (vista == m_vista)
            return;
        // The filter leaves the old parent before moving to the new one, so resizes of a former
        // viewport no longer affect this page.
        if (m_vista)
            m_vista->removeEventFilter(this);
        m_vista = vista;
        if (m_vista) {
            m_vista->installEventFilter(this);
            Ajustar();
        }
    }

    void Ajustar()
    {
        if (!m_vista)
            return;
        const QMargins m = m_caixa->contentsMargins();
        // Compares the width needed side by side with the viewport. With margins of 16 and 8,
        // spacing 22 and columns of 400 and 500, the need is 946: a view of 1000 keeps them side
        // by side and one of 900 stacks them. The sum uses the columns' own minimum widths, so the
        // result does not depend on the current direction.
        const int ladoALado = m.left() + m_esquerda->minimumSize().width() + m_caixa->spacing() +
                              m_direita->minimumSize().width() + m.right();
        const auto direcao = m_vista->width() >= ladoALado ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // A change of direction causes another layout request, which comes back here; the
        // comparison ends that cycle on the second pass.
        if (m_caixa->direction() != direcao)
            m_caixa->setDirection(direcao);
    }

    QWidget* m_pagina;
    QBoxLayout* m_caixa;
    QLayout* m_esquerda;
    QLayout* m_direita;
    // A QPointer, because the viewport can be destroyed before this object and must then read as
    // null.
    QPointer<QWidget> m_vista;
};
} // namespace

// Lays the page out as two columns that fold into one when the view is narrow. Grids must already
// have passed through AjustarGrade, since their minimum size becomes their fixed size.
void ArranjarPadroes(QWidget* pagina, const QVector<QWidget*>& esquerda, const QVector<QWidget*>& alternativas)
{
    auto* l = new QBoxLayout(QBoxLayout::LeftToRight, pagina);
    l->setContentsMargins(16, 16, 8, 8);
    l->setSpacing(22);
    const auto coluna = [l](const QVector<QWidget*>& pecas) {
        auto* c = new QVBoxLayout;
        c->setSpacing(4);
        for (QWidget* w : pecas) {
            // A grade fica do tamanho das suas células (o que AjustarGrade lhe deu).
            if (qobject_cast<QTableWidget*>(w))
                w->setFixedSize(w->minimumSize());
            c->addWidget(w, 0, Qt::AlignLeft | Qt::AlignTop);
        }
        l->addLayout(c);
        return c;
    };
    QVBoxLayout* primeira = coluna(esquerda);
    primeira->addStretch(1);
    QVBoxLayout* direita = coluna(alternativas);
    // Only the right column is marked as a block, so a run can reorder the alternatives but not
    // the pieces on the left.
    MarcarBloco(direita);
    direita->addStretch(1);
    l->addStretch(1);
    // Not leaked: the page is its parent and destroys it.
    new DobraColunas(pagina, l, primeira, direita);
}

// Arranges summary columns in two styles. A column with larguraLegenda above 0 pairs captions with
// values at fixed minimum widths; one with 0 holds a single piece per row, wraps its labels and
// shares the spare width.
void ArranjarColunas(QWidget* pagina, const QVector<ColunaResumo>& colunas)
{
    auto* l = new QHBoxLayout(pagina);
    l->setContentsMargins(16, 16, 8, 8);
    l->setSpacing(16);
    bool flexivel = false;
    for (const ColunaResumo& c : colunas) {
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(0);
        g->setVerticalSpacing(8);
        int linha = 0;
        for (const LinhaResumo& r : c.linhas) {
            // The grid adds its vertical spacing of 8 by itself, so it is taken off: a respiro of
            // 20 becomes a blank row at least 12 high.
            if (r.respiro > 0)
                g->setRowMinimumHeight(linha++, r.respiro - g->verticalSpacing());
            if (r.valor) {
                g->addWidget(r.legenda, linha, 0);
                g->addWidget(r.valor, linha, 1);
            } else {
                // Na coluna de uma peça por linha o texto quebra: a coluna estreita na tela pequena.
                if (auto* rotulo = qobject_cast<QLabel*>(r.legenda); rotulo && c.larguraLegenda == 0) {
                    rotulo->setWordWrap(true);
                    // A label that already asks for more than the common minimum keeps its larger
                    // width.
                    rotulo->setMinimumWidth(qMax(rotulo->minimumWidth(), kLarguraMinimaVeredicto));
                }
                g->addWidget(r.legenda, linha, 0, 1, 2);
            }
            ++linha;
        }
        // A coluna de legenda e valor guarda a largura dada; a de uma peça por linha tem a do texto.
        if (c.larguraLegenda > 0) {
            g->setColumnMinimumWidth(0, c.larguraLegenda);
            // The value column gets the rest of the total: largura 400 with larguraLegenda 150
            // leaves it 250.
            g->setColumnMinimumWidth(1, c.largura - c.larguraLegenda);
        }
        // The row after the last piece absorbs spare height, so the pieces stay packed at the top.
        g->setRowStretch(linha, 1);
        // A coluna de uma peça por linha fica com a sobra da largura (o texto quebra menos).
        l->addLayout(g, c.larguraLegenda > 0 ? 0 : 1);
        flexivel = flexivel || c.larguraLegenda == 0;
    }
    // If no column can grow, a stretch at the end takes the spare width and keeps the columns to
    // the left.
    if (!flexivel)
        l->addStretch(1);
}

// Puts title, grid and button in a left column, with an optional piece beside it; direita may be
// null. The grid is fixed at its minimum size, so AjustarGrade must have run on it.
void ArranjarTendencia(QWidget* pagina, QWidget* titulo, QTableWidget* grade, QWidget* botao, QWidget* direita)
{
    auto* l = new QHBoxLayout(pagina);
    l->setContentsMargins(16, 8, 8, 8);
    l->setSpacing(40);
    auto* c = new QVBoxLayout;
    c->setSpacing(4);
    c->addWidget(titulo, 0, Qt::AlignLeft);
    grade->setFixedSize(grade->minimumSize());
    c->addWidget(grade, 0, Qt::AlignLeft | Qt::AlignTop);
    c->addSpacing(16);
    c->addWidget(botao, 0, Qt::AlignLeft);
    c->addStretch(1);
    l->addLayout(c);
    if (direita)
        l->addWidget(direita, 0, Qt::AlignTop);
    l->addStretch(1);
}

// Returns the same label so calls can be nested. The size is recomputed because bold text is wider
// than the text measured before.
QLabel* Negrito(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->adjustSize();
    return l;
}

// Sets an initial colour only: an entry for this label in Tela::cores replaces it when AplicarTela
// runs.
QLabel* Vermelho(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

// Creates a wrapping bold label for a verdict. Its minimum size reserves room before a run fills
// it in, so a longer text does not start out squeezed into a thin strip.
QLabel* RotuloVeredicto(QWidget* pai, const QString& nome, const QString& texto, int altura)
{
    QLabel* l = Negrito(Rotulo(pai, nome, texto));
    l->setWordWrap(true);
    l->setMinimumSize(kLarguraMinimaVeredicto, altura);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Creates no widgets. The derived window has to call the creation methods, because Executar,
// MarcarExclusoes and closeEvent use the data grid and its model without testing for null.
JanelaAnalise::JanelaAnalise(QWidget* dono, Tabela& tabela, const QString& campoExclusao)
    : QWidget(dono), m_tabela(tabela), m_campoExclusao(campoExclusao)
{
}

// Builds the editable view of the table. Rows can be changed but not inserted or deleted. The
// model belongs to the window, while the grid belongs to the given parent.
GradeTabela* JanelaAnalise::CriarGradeDados(QWidget* pai, QVector<ColunaGrade> colunas)
{
    m_modelo = new ModeloAnalise(m_tabela, std::move(colunas), m_campoExclusao, this);
    DBGrid1 = new GradeTabela(pai);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->PermitirInsercao(false);
    DBGrid1->PermitirExclusao(false);
    DBGrid1->DefinirModelo(m_modelo);
    copia_grade::Instalar(DBGrid1);
    return DBGrid1;
}

QTableWidget* JanelaAnalise::CriarGradeEstatisticas(QWidget* pai, int colunas, int largura, int linhas)
{
    StringGrid4 = CriarGrade(pai, QStringLiteral("StringGrid4"), colunas, linhas);
    AjustarGrade(StringGrid4, largura);
    // Sends the grid's key presses through this window's eventFilter, which handles Ctrl+C.
    StringGrid4->installEventFilter(this);
    return StringGrid4;
}

QWidget* JanelaAnalise::CriarBarraProgresso(QWidget* pai)
{
    auto* caixa = new QWidget(pai);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(caixa);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    // Bar and cancel button start hidden; Executar shows them when a run begins.
    ProgressBar1->hide();
    l->addWidget(ProgressBar1, 1);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), caixa);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->hide();
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        // Outside a run m_retorno is null and a click does nothing. During one, the click only
        // requests the stop; the analysis has to notice the request and return.
        if (m_retorno)
            m_retorno->PedirCancelamento();
    });
    l->addWidget(BtnCancelar);
    return caixa;
}

// Assembles the top panel: title and value box, extra controls, buttons, point counts and progress
// bar. The extras callback receives the panel and its layout.
QWidget* JanelaAnalise::CriarTopo(const Topo& t, const std::function<void(QWidget*, QHBoxLayout*)>& extras)
{
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* lt = new QHBoxLayout(topo);
    auto* colunaTitulo = new QVBoxLayout;
    auto* titulo = Negrito(new QLabel(t.titulo, topo));
    titulo->setObjectName(QStringLiteral("Label4"));
    colunaTitulo->addWidget(titulo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(t.rotuloValor, topo));
    if (!t.prefixoValor.isEmpty())
        linha->addWidget(new QLabel(t.prefixoValor, topo));
    ComboBox1 = new QComboBox(topo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems(t.itens);
    // No item is preselected and the edit text is blank, so the user must choose or type a value.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    linha->addWidget(ComboBox1);
    linha->addStretch();
    colunaTitulo->addLayout(linha);
    lt->addLayout(colunaTitulo);
    // Must run before CriarBotaoCalcular, which attaches the Enter handling to the boxes already
    // in the panel. A box added later would not start the calculation.
    if (extras)
        extras(topo, lt);
    // Calcular e Gráficos um sobre o outro: lado a lado não cabem a 1024 px.
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(CriarBotaoCalcular(topo, t.textoCalcular));
    botoes->addWidget(janela_figura::CriarBotaoGraficos(topo, this, [this] { BitBtn2Click(); }));
    lt->addLayout(botoes);
    lt->addLayout(CriarContagem(topo, t.totalPontos, t.pontosExcluidos));
    lt->addWidget(CriarBarraProgresso(topo), 1);
    return topo;
}

QPushButton* JanelaAnalise::CriarBotaoCalcular(QWidget* pai, const QString& texto)
{
    BitBtn1 = new QPushButton(texto, pai);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &JanelaAnalise::BitBtn1Click);
    // As caixas de parâmetro do painel já existem quando o botão é criado.
    auto* enter = new EnterCalcula(BitBtn1);
    // The search is recursive, so it also reaches the line edit inside an editable combo box such
    // as ComboBox1.
    for (QLineEdit* e : pai->findChildren<QLineEdit*>())
        e->installEventFilter(enter);
    for (QComboBox* c : pai->findChildren<QComboBox*>())
        c->installEventFilter(enter);
    return BitBtn1;
}

QVBoxLayout* JanelaAnalise::CriarContagem(QWidget* pai, const QString& totalPontos, const QString& pontosExcluidos)
{
    auto* contagem = new QVBoxLayout;
    auto* l10 = new QLabel(totalPontos, pai);
    l10->setObjectName(QStringLiteral("Label10"));
    auto* l11 = new QLabel(pontosExcluidos, pai);
    l11->setObjectName(QStringLiteral("Label11"));
    contagem->addWidget(l10);
    contagem->addWidget(l11);
    return contagem;
}

// Builds the page with the Jarque-Bera and Shapiro-Wilk blocks side by side. The row is marked as
// a block, so a run can swap them through Tela::lugares, and the labels take their names from the
// analise constants so that results can be written into them.
QWidget* JanelaAnalise::PaginaNormalidadeUmaLista(const NormalidadeUmaLista& n)
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    // Os dois blocos lado a lado; o que a execução usa vai para o primeiro lugar.
    auto* blocos = new QHBoxLayout(p);
    blocos->setContentsMargins(0, 0, 0, 8);
    blocos->setSpacing(0);
    MarcarBloco(blocos);
    const auto bloco = [&](const QString& nome, int largura) {
        auto* w = new QWidget(p);
        w->setObjectName(nome);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(24, 8, 16, 8);
        l->setSpacing(8);
        w->setMinimumWidth(largura);
        blocos->addWidget(w, 0, Qt::AlignTop);
        return l;
    };
    // A width of 0 or less leaves the label at its natural size. The label's parent is the widget
    // that owns the block's layout.
    const auto rotulo = [](QVBoxLayout* l, const QString& nome, const QString& texto, int largura) {
        QLabel* r = Rotulo(l->parentWidget(), nome, texto);
        if (largura > 0)
            r->setMinimumWidth(largura);
        l->addWidget(r);
        return r;
    };
    // O Jarque-Bera ocupa a largura dada só quando o outro bloco está à vista ao seu lado.
    QVBoxLayout* jb = bloco(analise::PainelJarqueBera, qMin(n.larguraJarqueBera, 360));
    Negrito(
        rotulo(jb, QStringLiteral("LabelTituloJarqueBera"), QStringLiteral("Teste Jarque-Bera (Bowman-Shelton)"), -1));
    rotulo(jb, analise::RotuloBcalc, n.bcalc, -1);
    rotulo(jb, analise::RotuloBtab, QStringLiteral("Btab = "), -1);
    rotulo(jb, analise::RotuloResultadoJb, QStringLiteral("Resultado:"), -1);

    QVBoxLayout* sw = bloco(analise::PainelShapiroWilk, 0);
    Negrito(rotulo(sw, analise::RotuloTituloShapiro, QStringLiteral("Teste Shapiro-Wilk"), -1));
    rotulo(sw, analise::RotuloWcalc, n.wcalc, n.larguraRotulosShapiro);
    rotulo(sw, analise::RotuloPvalor, n.pvalor, n.larguraRotulosShapiro);
    rotulo(sw, analise::RotuloResultadoSw, QStringLiteral("Resultado:"), n.larguraRotulosShapiro);
    blocos->addStretch(1);
    // Hides the whole block, not just its labels. AplicarTela can show it again through
    // Tela::visiveis.
    if (n.shapiroOculto)
        sw->parentWidget()->hide();
    return p;
}

// Puts each page in a scroll area and adds it as a tab. It also stores the tabs and their
// preferred height, which CriarParteInferior uses, so it has to be called first if both are to
// share a splitter.
QTabWidget* JanelaAnalise::CriarPaginas(const QString& nome, const QVector<Pagina>& paginas, int atual,
                                        int alturaMinima)
{
    auto* abas = new QTabWidget(this);
    abas->setObjectName(nome);
    for (const Pagina& p : paginas)
        abas->addTab(PaginaRolavel(p.pagina), p.titulo);
    abas->setCurrentIndex(atual);
    // A altura das páginas é a preferida; numa janela baixa elas rolam.
    abas->setMinimumHeight(kAlturaMinimaPartes);
    m_alturaPaginas = alturaMinima;
    m_paginas = abas;
    return abas;
}

// Builds the lower part, with statistics and buttons on the left and the data grid on the right.
// If CriarPaginas has already run, the tabs are moved into a vertical splitter above it and that
// splitter is returned instead, so the caller must lay out the returned widget.
QWidget* JanelaAnalise::CriarParteInferior(const ParteInferior& p)
{
    auto* baixo = new QSplitter(Qt::Horizontal, this);
    baixo->setChildrenCollapsible(false);
    auto* esquerda = new QWidget;
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(CriarGradeEstatisticas(esquerda, p.colunasEstatisticas, p.larguraEstatisticas, p.linhasEstatisticas));
    // StringGrid4 is set by CriarGradeEstatisticas on the line above, so this must stay after it.
    esquerda->setMinimumWidth(StringGrid4->minimumWidth());
    // An empty tooltip means the window has no exclusion buttons, and both button members are left
    // unset.
    if (!p.dicaExcluirOutliers.isEmpty()) {
        auto* botoes = new QHBoxLayout;
        SpeedButton1 = new QToolButton(esquerda);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton1->setText(QStringLiteral("Excluir outliers"));
        SpeedButton1->setToolTip(p.dicaExcluirOutliers);
        SpeedButton2 = new QToolButton(esquerda);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton2->setText(QStringLiteral("Desmarcar exclusões"));
        SpeedButton2->setToolTip(QStringLiteral("Desmarcar todos os pontos excluídos do cálculo."));
        botoes->addWidget(SpeedButton1);
        botoes->addWidget(SpeedButton2);
        botoes->addStretch();
        le->addLayout(botoes);
        connect(SpeedButton1, &QToolButton::clicked, this, &JanelaAnalise::SpeedButton1Click);
        connect(SpeedButton2, &QToolButton::clicked, this, &JanelaAnalise::SpeedButton2Click);
    }
    le->addStretch();
    // Estatísticas e botões rolam na vertical quando a janela é baixa.
    auto* rolagem = new QScrollArea(baixo);
    rolagem->setObjectName(QStringLiteral("PainelEstatisticas"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(esquerda);
    // Horizontal scrolling is off, so the width of the vertical bar is added; otherwise the bar
    // would cover part of the grid when it appears.
    rolagem->setMinimumWidth(esquerda->minimumSizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width());
    rolagem->setMinimumHeight(kAlturaMinimaPartes);
    baixo->addWidget(rolagem);
    baixo->addWidget(CriarGradeDados(baixo, p.colunasDados));
    baixo->setStretchFactor(1, 1);
    if (!m_paginas)
        return baixo;
    // Páginas e parte de baixo num divisor: o usuário reparte a altura entre as duas.
    auto* vertical = new QSplitter(Qt::Vertical, this);
    vertical->setObjectName(QStringLiteral("DivisorPaginas"));
    vertical->setChildrenCollapsible(false);
    vertical->addWidget(m_paginas);
    vertical->addWidget(baixo);
    vertical->setStretchFactor(0, 0);
    // Extra height goes to the lower part, while the tabs keep the height chosen by the user.
    vertical->setStretchFactor(1, 1);
    vertical->setSizes({m_alturaPaginas, esquerda->sizeHint().height()});
    return vertical;
}

// The chart is looked up by objectName(), so the window's name must be set before this call. A
// window without a description, or whose grafico is zero, gets an empty class name.
QPushButton* JanelaAnalise::CriarBotaoGrafico(QWidget* pai, const QString& texto, int y)
{
    // O gráfico é o que a descrição da análise desta janela nomeia.
    const DescricaoAnalise* d = AnalisePorJanela(objectName());
    const QString classe =
        d && d->grafico ? graficos::Definicao(static_cast<graficos::TipoGrafico>(d->grafico)).classe : QString();
    m_classeGrafico = classe;
    BitBtn2 = new QPushButton(texto, pai);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // A fixed position for pages without a layout; inside ArranjarTendencia the layout decides the
    // place instead.
    BitBtn2->move(16, y);
    BitBtn2->adjustSize();
    // O gráfico só existe quando a sua janela está registrada.
    BitBtn2->setEnabled(JanelaRegistrada(classe));
    connect(BitBtn2, &QPushButton::clicked, this, &JanelaAnalise::BitBtn2Click);
    return BitBtn2;
}

void JanelaAnalise::BitBtn2Click() { MostrarGrafico(m_classeGrafico); }
void JanelaAnalise::SpeedButton1Click() { MarcarExclusoes(true); }
void JanelaAnalise::SpeedButton2Click() { MarcarExclusoes(false); }

// The open editor is committed first so that its text becomes part of the pending record, which is
// then written. If the editor refuses, the second step is skipped and the caller must stop.
bool JanelaAnalise::ConfirmarGrade() { return DBGrid1->ConfirmarEditor() && m_modelo->GravarPendente(); }

namespace {
// Durante uma execução só o botão "Cancelar" recebe a entrada do usuário. Fechar a própria
// janela de análise cancela e fecha depois (closeEvent); fechar outra janela de primeiro nível
// (a principal) é recusado até o fim (a execução usa as tabelas e a janela).
class FiltroExecucao : public QObject {
public:
    FiltroExecucao(QWidget* janela, QWidget* cancelar) : m_janela(janela), m_cancelar(cancelar) {}

protected:
    // Only input and close events are examined. Painting and timers pass through, so the progress
    // bar can still be redrawn while events are processed.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            return alvo != m_cancelar;
        case QEvent::Close:
            // The analysis window and its parent, which may be the MDI frame around it, are let
            // through so that closeEvent can turn the close into a cancellation.
            if (alvo == m_janela || alvo == m_janela->parentWidget())
                return false;
            if (alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()) {
                // Returning true stops delivery, and ignore() tells the sender of the close that
                // it was turned down.
                e->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* m_janela;
    QWidget* m_cancelar;
};
} // namespace

// Runs an analysis on the calling thread, keeping the interface alive through the progress
// callback. The outcome reaches the screen only when Proteger succeeds and the outcome is
// completed; otherwise the earlier results stay.
void JanelaAnalise::Executar(const std::function<Desfecho(const Retorno&)>& execucao)
{
    // A non-null m_retorno means a run is in progress. Progress calls process events, so a second
    // request could arrive in the middle of the first and is dropped here. A pending edit that
    // cannot be saved also stops the start.
    if (m_retorno || !ConfirmarGrade())
        return;
    // isHidden() reads the widget's own flag; isVisible() would also be false when only a parent
    // is hidden, and the later restore would then be wrong.
    const bool barraVisivel = !ProgressBar1->isHidden();
    const bool gradeVisivel = !DBGrid1->isHidden();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    BtnCancelar->show();
    DBGrid1->hide();
    Desfecho d;
    const Retorno retorno([this](int v) {
        ProgressBar1->setValue(v);
        QCoreApplication::processEvents();
    });
    // Points to a local object, so it has to return to null before this method ends; the cancel
    // button and closeEvent test it.
    m_retorno = &retorno;
    FiltroExecucao filtro(this, BtnCancelar);
    qApp->installEventFilter(&filtro);
    // If Proteger returns false, ok keeps the outcome from being applied, whatever d holds by
    // then.
    const bool ok = mensagens::Proteger(this, [&] { d = execucao(retorno); });
    qApp->removeEventFilter(&filtro);
    m_retorno = nullptr;
    BtnCancelar->hide();
    if (m_fecharAoTerminar) {
        // O pedido de fechar chegou durante a execução: atendido agora, fora dela.
        m_fecharAoTerminar = false;
        // The close is queued so that it runs from the event loop. By then m_retorno is null, and
        // closeEvent takes its normal path. Inside an MDI area the frame is closed, not just its
        // content.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    sub->close();
                else
                    close();
            },
            Qt::QueuedConnection);
    }
    // Done for refused and stopped runs as well, because the table may already have been changed.
    m_modelo->Atualizar();
    // A principal mostra a última análise e as contagens na barra de estado.
    AvisosTarvik::Instancia().AnaliseExecutada(objectName(), ok && d.Concluida());
    if (ok && d.Concluida()) {
        // After a completed run the progress bar and data grid are not restored here; their
        // visibility is whatever the screen description sets.
        AplicarTela(this, d.tela);
        return;
    }
    // Recusada ou parada: a tela pela metade não é aplicada. Grades e rótulos continuam com a
    // última execução completa (ou os textos iniciais); a barra e a grade de dados voltam como
    // estavam, e com elas o lugar de Calcular. A tabela fica com o que a execução gravou.
    ProgressBar1->setVisible(barraVisivel);
    DBGrid1->setVisible(gradeVisivel);
    // A run that stops without a recusa ends with no message.
    if (d.recusa)
        MostrarRecusa(this, *d.recusa);
}

// Collects the text of each parameter from the control named in the description and lets the
// description parse it. A control that is absent or of another kind adds no entry.
EntradaAnalise JanelaAnalise::EntradaDosControles(const DescricaoAnalise& d) const
{
    QMap<QString, QString> textos;
    for (const ParametroAnalise& p : d.parametros) {
        QWidget* controle = findChild<QWidget*>(p.controle);
        if (auto* c = qobject_cast<QComboBox*>(controle)) {
            // For a choice, the stored value is the first element of the selected option, not the
            // text on display. With nothing selected the lookup yields an empty text.
            if (p.tipo == TipoParametro::Escolha)
                textos[p.nome] = p.escolhas.value(c->currentIndex()).value(0);
            else
                textos[p.nome] = c->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(controle)) {
            textos[p.nome] = e->text();
        }
    }
    return d.LerEntrada(textos);
}

void JanelaAnalise::ExecutarAnalise(const std::function<void()>& antes)
{
    const DescricaoAnalise* d = AnalisePorJanela(objectName());
    if (!d)
        return;
    // Read before the run starts, so the analysis works on a fixed copy of the parameters.
    const EntradaAnalise entrada = EntradaDosControles(*d);
    Executar([&](const Retorno& p) {
        // antes runs inside the protected part, after the grid has been confirmed, so a refused
        // edit also prevents its effects.
        if (antes)
            antes();
        const ResultadoAnalise r = d->executar(entrada, Opcoes, p, ExecutorRPadrao());
        // The level reported by the analysis is copied into the global Opcoes, so it carries over
        // to later analyses.
        if (r.nivelTStudent)
            Opcoes.NivelTStudent = *r.nivelTStudent;
        Desfecho x = r.desfecho;
        // The screen is prepared for refused outcomes too, but Executar applies it only when the
        // outcome is completed.
        x.tela = d->Apresentar(r);
        return x;
    });
}

// Sets or clears the exclusion field across the table. A pending edit is saved first, since it
// could otherwise overwrite the new flags. The grid is hidden during the change and shown again
// even if the operation fails.
void JanelaAnalise::MarcarExclusoes(bool excluirOutliers)
{
    if (!ConfirmarGrade())
        return;
    DBGrid1->hide();
    mensagens::Proteger(this, [&] {
        if (excluirOutliers)
            ExcluirOutliersMarcados(m_tabela, m_campoExclusao);
        else
            DesmarcarTodasExclusoes(m_tabela, m_campoExclusao);
    });
    m_modelo->Atualizar();
    DBGrid1->show();
}

// m_grafico remembers the chart window between calls.
void JanelaAnalise::MostrarGrafico(const QString& classe) { graficos::MostrarJanelaSolta(this, m_grafico, classe); }

void JanelaAnalise::StringGrid4KeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier))
        CopiarCelulaSelecionada(StringGrid4);
}

bool JanelaAnalise::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == StringGrid4 && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_C && (k->modifiers() & Qt::ControlModifier)) {
            // The key is consumed after copying, so the table does not handle the same Ctrl+C a
            // second time.
            StringGrid4KeyDown(k);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// FormShow runs on each show event, not just the first, so an override must cope with being called
// again.
void JanelaAnalise::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

// During a run the close is refused, remembered in m_fecharAoTerminar and turned into a
// cancellation request; Executar then repeats it once the run has ended.
void JanelaAnalise::closeEvent(QCloseEvent* e)
{
    if (m_retorno) {
        m_fecharAoTerminar = true;
        m_retorno->PedirCancelamento();
        e->ignore();
        return;
    }
    // The pending edit is saved before the table is closed. If either step fails the window stays
    // open, so the user does not lose the edit.
    if (!ConfirmarGrade() || !mensagens::Proteger(this, [this] { m_tabela.Close(); })) {
        e->ignore();
        return;
    }
    // Refreshes the model after the table is closed, so the grid does not keep showing rows from
    // the open state.
    m_modelo->Atualizar();
    e->accept();
}

} // namespace janela_analise
