/*
 * Turns the visible part of a table view into tab-separated text and puts it on the clipboard.
 * Instalar connects the copy key and the context menu, and both end in TextoSelecao or
 * TextoTabela, which read the model, and in Copiar, which writes the clipboard. Titles may come
 * from the Qt header or from fixed cells of the model, recognised because they cannot be selected.
 */
#include "app/Ucopia_grade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QTableView>
#include <algorithm>

namespace copia_grade {

namespace {

// Texto de uma célula sem o que quebraria a planilha (tabulação, quebra de linha).
QString Celula(const QAbstractItemModel* m, int linha, int coluna)
{
    QString t = m->index(linha, coluna).data(Qt::DisplayRole).toString();
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString Cabecalho(const QAbstractItemModel* m, int coluna)
{
    QString t = m->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The model's flags decide, not the current selection; this is how title cells are told from data
// cells.
bool Selecionavel(const QAbstractItemModel* m, int linha, int coluna)
{
    return m->flags(m->index(linha, coluna)) & Qt::ItemIsSelectable;
}

// Linhas e colunas fixas (de títulos) das grades sem cabeçalho do Qt: as primeiras em que
// nenhuma célula pode ser selecionada.
int LinhasFixas(const QAbstractItemModel* m)
{
    int n = 0;
    for (; n < m->rowCount(); ++n)
        for (int c = 0; c < m->columnCount(); ++c)
            if (Selecionavel(m, n, c))
                return n;
    return n;
}

// Same search as LinhasFixas, column by column.
int ColunasFixas(const QAbstractItemModel* m)
{
    int n = 0;
    for (; n < m->columnCount(); ++n)
        for (int l = 0; l < m->rowCount(); ++l)
            if (Selecionavel(m, l, n))
                return n;
    return n;
}

// Gives the model indices of what is shown, in increasing order; colunas chooses between columns
// and lines.
QVector<int> Visiveis(const QTableView* g, int total, bool colunas)
{
    QVector<int> r;
    for (int i = 0; i < total; ++i)
        if (!(colunas ? g->isColumnHidden(i) : g->isRowHidden(i)))
            r << i;
    return r;
}

// Each line ends with a line break, the last one too. No lines at all gives an empty text, which
// Copiar takes as nothing to copy.
QString Montar(const QVector<QStringList>& linhas)
{
    QStringList r;
    for (const QStringList& l : linhas)
        r << l.join(QLatin1Char('\t'));
    return r.isEmpty() ? QString() : r.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// An empty text leaves the clipboard as it was.
bool Copiar(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    QApplication::clipboard()->setText(texto);
    return true;
}

// Event filter that answers the copy key in place of the view. It is a child of the grid and is
// destroyed with it.
class Copiador : public QObject {
public:
    explicit Copiador(QTableView* g) : QObject(g), m_grade(g) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
            CopiarSelecao(m_grade);
            // Stops the event here, so the view does not handle the same key as well.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QTableView* m_grade;
};

} // namespace

QString TextoSelecao(const QTableView* g)
{
    const QAbstractItemModel* m = g->model();
    if (!m || !g->selectionModel())
        return {};
    // With nothing selected, the current cell is copied.
    QModelIndexList indices = g->selectionModel()->selectedIndexes();
    if (indices.isEmpty() && g->currentIndex().isValid())
        indices << g->currentIndex();
    QSet<QPair<int, int>> marcadas;
    QVector<int> linhas, colunas;
    for (const QModelIndex& i : indices) {
        // Selecting a whole line also selects its hidden cells; these must not reach the text.
        if (g->isRowHidden(i.row()) || g->isColumnHidden(i.column()))
            continue;
        marcadas.insert({i.row(), i.column()});
        if (!linhas.contains(i.row()))
            linhas << i.row();
        if (!colunas.contains(i.column()))
            colunas << i.column();
    }
    if (marcadas.isEmpty())
        return {};
    // The selection model gives no fixed order, so lines and columns are put in grid order. The
    // calls to first() below also depend on this.
    std::sort(linhas.begin(), linhas.end());
    std::sort(colunas.begin(), colunas.end());

    // With a visible Qt header the titles come from it, and no line of the model is taken as
    // fixed. The same holds for columns and the vertical header.
    const bool cabecalhoQt = g->horizontalHeader() && !g->horizontalHeader()->isHidden();
    const int fixasL = cabecalhoQt ? 0 : LinhasFixas(m);
    const int fixasC = g->verticalHeader() && !g->verticalHeader()->isHidden() ? 0 : ColunasFixas(m);
    const QVector<int> todasLinhas = Visiveis(g, m->rowCount(), false);
    const QVector<int> todasColunas = Visiveis(g, m->columnCount(), true);
    // A column is whole when each visible line below the fixed ones is marked. With 10 visible
    // lines and 1 fixed, the other 9 are enough; hidden lines do not count.
    auto colunaInteira = [&](int c) {
        return std::all_of(todasLinhas.begin(), todasLinhas.end(), [&](int l) {
            return l < fixasL || marcadas.contains({l, c});
        });
    };
    auto linhaInteira = [&](int l) {
        return std::all_of(todasColunas.begin(), todasColunas.end(), [&](int c) {
            return c < fixasC || marcadas.contains({l, c});
        });
    };
    // O título só entra quando a seleção ainda não o traz.
    const bool comCabecalho = (cabecalhoQt || (fixasL > 0 && linhas.first() >= fixasL)) &&
                              std::all_of(colunas.begin(), colunas.end(), colunaInteira);
    // The title columns are added when each selected line is whole and the selection starts after
    // them; otherwise they would appear twice.
    const bool comTitulos =
        fixasC > 0 && colunas.first() >= fixasC && std::all_of(linhas.begin(), linhas.end(), linhaInteira);

    // Title columns come first, so the header and the data lines below share the same column
    // order.
    QVector<int> cols;
    if (comTitulos)
        for (int c : todasColunas)
            if (c < fixasC)
                cols << c;
    cols += colunas;

    QVector<QStringList> texto;
    if (comCabecalho) {
        if (cabecalhoQt) {
            QStringList l;
            for (int c : cols)
                l << Cabecalho(m, c);
            texto << l;
        } else {
            // Without a Qt header, the visible fixed lines of the model serve as the header,
            // however many there are.
            for (int fl : todasLinhas) {
                if (fl >= fixasL)
                    break;
                QStringList l;
                for (int c : cols)
                    l << Celula(m, fl, c);
                texto << l;
            }
        }
    }
    for (int r : linhas) {
        QStringList l;
        for (int c : cols)
            l << ((c < fixasC && comTitulos) || marcadas.contains({r, c}) ? Celula(m, r, c) : QString());
        texto << l;
    }
    return Montar(texto);
}

// Ignores the selection. Fixed title lines need no special care here, since they are ordinary
// lines of the model.
QString TextoTabela(const QTableView* g)
{
    const QAbstractItemModel* m = g->model();
    if (!m)
        return {};
    const QVector<int> linhas = Visiveis(g, m->rowCount(), false);
    const QVector<int> colunas = Visiveis(g, m->columnCount(), true);
    QVector<QStringList> texto;
    if (g->horizontalHeader() && !g->horizontalHeader()->isHidden()) {
        QStringList l;
        for (int c : colunas)
            l << Cabecalho(m, c);
        texto << l;
    }
    for (int r : linhas) {
        QStringList l;
        for (int c : colunas)
            l << Celula(m, r, c);
        texto << l;
    }
    return Montar(texto);
}

bool CopiarSelecao(const QTableView* g) { return Copiar(TextoSelecao(g)); }
bool CopiarTabela(const QTableView* g) { return Copiar(TextoTabela(g)); }

// The menu belongs to pai, while the actions act on g.
QMenu* CriarMenu(QTableView* g, QWidget* pai)
{
    auto* menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("MenuCopia"));
    QAction* selecao = menu->addAction(QStringLiteral("Copiar"), g, [g] { CopiarSelecao(g); });
    selecao->setObjectName(QStringLiteral("CopiarSelecao"));
    selecao->setShortcut(QKeySequence::Copy);
    // Set once, when the menu is created; Instalar creates a new menu for each request, so the
    // state is current.
    selecao->setEnabled(g->selectionModel() && g->selectionModel()->hasSelection());
    QAction* tabela = menu->addAction(QStringLiteral("Copiar tabela"), g, [g] { CopiarTabela(g); });
    tabela->setObjectName(QStringLiteral("CopiarTabela"));
    return menu;
}

void Instalar(QTableView* g)
{
    g->installEventFilter(new Copiador(g));
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, g, [g](const QPoint& p) {
        QMenu* menu = CriarMenu(g, g);
        // popup() returns at once, so the menu has to delete itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(g->viewport()->mapToGlobal(p));
    });
}

} // namespace copia_grade
