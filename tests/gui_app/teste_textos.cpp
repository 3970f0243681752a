// Guarda contra grafias erradas que já estiveram nos textos visíveis: o menu, a barra de
// ferramentas e os textos de cada janela (rótulos, botões, abas, grupos, cabeçalhos, células
// fixas, listas, dicas e títulos) e os relatórios esperados. Não é um corretor ortográfico.
#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <memory>

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "core/texto.h"
#include "gui_app/apoio_app.h"

using apoio_app::Principal;

namespace {

// Grafias que não podem voltar (palavras inteiras).
const char* const kProibidas[] = {
    "\\b[Ee]statistic[ao]s?\\b",
    "\\bNivel\\b",
    "\\bnivel\\b",
    "\\bArea\\b",
    "\\bcalculo\\b",
    "\\bIndice\\b",
    "\\bGrafico\\b",
    "\\bgrafico\\b",
    "\\bUnica\\b",
    "\\b[Ee]quidistancia",
    "\\bEquist",
    "INFORMAÇOES",
    "Inpeção",
    "Resutado",
    "DESCRITIVA\\b",
    "ªordem",
    "NBR13133",
    "NBR13\\.133",
    "NBR-13\\.?133",
    "Shapiro Wilk",
    "Jarque Bera",
    "Deletar",
    "deletar",
    "N°",
    "\\b[Tt]-Student",
    "\\bT de Student",
    "\\bAcuracia\\b",
    "\\b[Ee]xcluidos\\b",
    "Desmacar",
    "Amostragem Aleatório",
    "distâncias excluídos",
    "\\b1 metros\\b",
    "(Cotas|Distâncias) de checagem (utilizados|inseridos)",
    "tolerãncia",
    "Realizae",
    "esecifica",
    "Vuzevidu",
};

// Returns one entry per forbidden pattern found in the text, in the form `place: "text"
// (pattern)`, and an empty list when none matches. A text that breaks two patterns gives two
// entries: "Area" and "Nivel" in one label are reported separately.
QStringList Problemas(const QString& onde, const QString& texto)
{
    // The patterns are compiled once, on the first call, because this runs for every text of every
    // window and report line. The Unicode option makes `\b` treat accented letters as part of a
    // word; without it a boundary would appear in the middle of words beside á or ç.
    static const QVector<QRegularExpression> padroes = [] {
        QVector<QRegularExpression> v;
        for (const char* p : kProibidas)
            v.append(QRegularExpression(QString::fromUtf8(p), QRegularExpression::UseUnicodePropertiesOption));
        return v;
    }();
    QStringList r;
    for (const QRegularExpression& p : padroes)
        if (p.match(texto).hasMatch())
            r << QStringLiteral("%1: \"%2\" (%3)").arg(onde, texto, p.pattern());
    return r;
}

// Todos os textos que uma pessoa vê numa janela, já com a tela fixa aplicada.
QStringList TextosVisiveis(QWidget* janela)
{
    QStringList t;
    QList<QWidget*> todos = janela->findChildren<QWidget*>();
    // `findChildren` returns descendants at every depth but not the window itself, whose title and
    // hints also count.
    todos.prepend(janela);
    for (QWidget* w : todos) {
        t << w->windowTitle() << w->toolTip() << w->statusTip() << w->whatsThis();
        if (auto* l = qobject_cast<QLabel*>(w))
            t << l->text();
        // Covers push buttons, check boxes and radio buttons alike, since they share this base
        // class.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            t << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            t << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            t << e->placeholderText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                t << c->itemText(i);
        if (auto* a = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < a->count(); ++i)
                t << a->tabText(i) << a->tabToolTip(i);
        if (auto* lw = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < lw->count(); ++i)
                t << lw->item(i)->text();
        // Cells that never received an item return null, hence the test before reading the text.
        if (auto* g = qobject_cast<QTableWidget*>(w))
            for (int l = 0; l < g->rowCount(); ++l)
                for (int c = 0; c < g->columnCount(); ++c)
                    if (g->item(l, c))
                        t << g->item(l, c)->text();
        // QTableWidget derives from QTableView, so its column headers are collected here and its
        // cells above. A view may have no model yet.
        if (auto* v = qobject_cast<QTableView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(); ++c)
                t << m->headerData(c, Qt::Horizontal).toString();
        }
        if (auto* cv = qobject_cast<QChartView*>(w); cv && cv->chart()) {
            t << cv->chart()->title();
            // Axis titles and series names are not widgets, so they have to be fetched from the
            // chart.
            for (QAbstractAxis* e : cv->chart()->axes())
                t << e->titleText();
            for (QAbstractSeries* s : cv->chart()->series())
                t << s->name();
        }
        for (QAction* a : w->actions())
            t << a->text() << a->toolTip() << a->statusTip();
    }
    // Drops null and empty strings alike, as QString compares them equal. The caller relies on
    // this: a non-empty list then means at least one real text was read.
    t.removeAll(QString());
    return t;
}

// Walks the actions and descends into submenus, adding to `problemas` as it goes. The path grows
// with each level, as in `menu > A > B`, so a report shows where the text sits.
void Acoes(const QList<QAction*>& acoes, const QString& caminho, QStringList& problemas)
{
    for (QAction* a : acoes) {
        const QString onde = caminho + QStringLiteral(" > ") + a->text();
        for (const QString& s : {a->text(), a->toolTip(), a->statusTip()})
            problemas << Problemas(onde, s);
        if (a->menu())
            Acoes(a->menu()->actions(), onde, problemas);
    }
}

TEST(GuardaDeGrafias, ApanhaAsGrafiasDaLista)
{
    // A guarda reconhece cada grafia antiga e deixa passar a revista.
    const struct {
        const char* texto;
        // Whether the guard must report the text. Rows mostly come as a wrong spelling followed by
        // its corrected form, so both misses and false alarms are caught.
        bool ruim;
    } casos[] = {
        {"Testes Estatisticos", true},
        {"Testes Estatísticos", false},
        {"Area de Estudo: ", true},
        {"Área de Estudo: ", false},
        {"Nivel de Confiança", true},
        {"Nível de Confiança", false},
        {"Indice R = ", true},
        {"Índice R = ", false},
        {"3ªordem", true},
        {"3ª ordem", false},
        {"NBR-13.133", true},
        {"NBR 13.133", false},
        {"Shapiro Wilk:", true},
        {"Shapiro-Wilk:", false},
        {"N° de pontos", true},
        {"Nº de pontos", false},
        {"ESTATÍSTICAS DESCRITIVA", true},
        {"ESTATÍSTICAS DESCRITIVAS", false},
        {"Cotas de checagem utilizados: 7", true},
        {"Cotas de checagem utilizadas: 7", false},
        {"Pontos de checagem utilizados: 7", false},
    };
    // The place is left empty because only the presence of matches counts: "3ªordem" hits the
    // `ªordem` pattern and gives one entry, while "3ª ordem" gives none.
    for (const auto& c : casos)
        EXPECT_EQ(!Problemas(QString(), QString::fromUtf8(c.texto)).isEmpty(), c.ruim) << c.texto;
}

TEST_F(Principal, MenuBarraEJanelasSemGrafiasErradas)
{
    // Findings are gathered and checked once at the end, so a single run lists every wrong
    // spelling instead of stopping at the first.
    QStringList problemas;
    Acoes(form->menuBar()->actions(), QStringLiteral("menu"), problemas);
    for (QToolBar* b : form->findChildren<QToolBar*>())
        Acoes(b->actions(), QStringLiteral("barra"), problemas);
    problemas << Problemas(QStringLiteral("janela principal"), form->windowTitle());

    const char* const classes[] = {
        "TFentrada",     "TFentrada_dist", "TFimporta",         "TFimporta_sig",     "TFexporta",
        "TFexporta_sig", "TFcalcula",      "TFcalcaltimetrico", "TFcalcula_dist",    "TFaltimetrico_nbr",
        "TFincra",       "TFgrafico1",     "TFgrafico2",        "TFgrafico3",        "TFgrafico4",
        "TFopcoes",      "TFamostra",      "TFrelatorio",       "TFrelatorio_incra", "TFsobre",
    };
    for (const char* c : classes) {
        const QString classe = QString::fromLatin1(c);
        // Created without a parent, so the pointer owns the window and destroys it before the next
        // one is built.
        std::unique_ptr<QWidget> janela(CriarJanela(classe, nullptr));
        ASSERT_TRUE(janela) << c;
        const QStringList textos = TextosVisiveis(janela.get());
        // Without this a window that yielded no text would pass unexamined.
        EXPECT_FALSE(textos.isEmpty()) << c;
        for (const QString& s : textos)
            problemas << Problemas(classe, s);
    }
    // An action without its own tooltip returns one derived from its text, so the same finding can
    // turn up twice.
    problemas.removeDuplicates();
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

TEST(GuardaDeGrafias, RelatoriosEsperadosSemGrafiasErradas)
{
    QStringList problemas;
    int documentos = 0;
    QDirIterator it(apoio::Dado(QStringLiteral("relatorio")), {QStringLiteral("*.rtf")}, QDir::Files);
    while (it.hasNext()) {
        const QString caminho = it.next();
        ++documentos;
        // The bytes are decoded from code page 1252 before matching, so accented patterns compare
        // as characters. Splitting at CRLF keeps each finding down to one line instead of the
        // whole document.
        const QStringList linhas = DeCp1252(apoio::LerArquivo(caminho)).split(QStringLiteral("\r\n"));
        for (const QString& l : linhas)
            problemas << Problemas(QFileInfo(caminho).fileName(), l);
    }
    // Guards against a missing or nearly empty folder, where the loop would find nothing wrong
    // simply for lack of files.
    EXPECT_GE(documentos, 10);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
