// Menu e barra de ferramentas da janela principal, conferidos item a item.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "analysis/descricao_analise.h"
#include "app/Uregistro_janelas.h"
#include "gui_app/apoio_app.h"

using apoio_app::Principal;

namespace {

// Compares the main window's real menus and toolbar with two ordered tables, kMenu and kBarra,
// position by position. Percorrer flattens the menu bar into rows of the same shape as kMenu, so a
// moved, missing or extra entry shows up as a mismatch. The toolbar test finds each button's
// tooltip by item name in kMenu, which means a command added to kBarra needs a row there too. The
// enabled state is not stored in the tables but derived from whether the command's window class is
// registered. The last test compares the rendered icons with one another.
struct Esperado {
    const char* menu;
    const char* submenu; // "" = direto no menu
    const char* legenda; // "-" = separador
    const char* atalho;
    const char* dica;   // dica do botão da barra ("" = sem botão)
    const char* item;   // nome do item (o manipulador é item + "Click")
    const char* janela; // classe que o comando abre ("" = nenhuma)
};

// Captions are matched exactly, including leading spaces and & mnemonics. Submenu headers have no
// row of their own: the Decreto submenu appears just as its two entries, Planimetria and
// Altimetria, each carrying the submenu's title.
const Esperado kMenu[] = {
    {"&Arquivo", "", "  &Novo Projeto", "Ctrl+N", "Novo Projeto", "Novo1", ""},
    {"&Arquivo", "", "  A&brir Projeto", "Ctrl+A", "Abrir Projeto", "Abrir1", ""},
    {"&Arquivo", "", "  &Salvar Projeto", "Ctrl+S", "Salvar Projeto", "Salvar1", ""},
    {"&Arquivo", "", "-", "", "", "", ""},
    {"&Arquivo", "", "  &Exportar Dados", "Ctrl+E", "", "Exportar1", "TFexporta"},
    {"&Arquivo", "", "-", "", "", "", ""},
    {"&Arquivo", "", "  &Fechar", "Ctrl+X", "", "Fechar1", ""},
    {"&Entrada de dados", "", "Decreto 89.817 / ET-CQDG / INCRA", "F3",
     "Tabela de dados - Decreto 89.817 / ET-CQDG / INCRA", "Coordenadas1", "TFentrada"},
    {"&Entrada de dados", "", "NBR 13.133", "F4", "Tabela de dados - NBR 13.133", "Distncias1", "TFentrada_dist"},
    {"&Entrada de dados", "", "-", "", "", "", ""},
    {"&Entrada de dados", "", "Importar dados de um arquivo", "Ctrl+I", "Importar dados a partir de um arquivo",
     "Importa1", "TFimporta"},
    {"&Entrada de dados", "", "Importar de camada SIG", "", "Importar pontos de controle de uma camada SIG",
     "ImportarSIG1", "TFimporta_sig"},
    {"&Entrada de dados", "", "Exportar para SIG", "", "Exportar os pontos de controle para uma camada SIG",
     "ExportarSig1", "TFexporta_sig"},
    {"Acurácia &Posicional", "&Decreto 89.817/ET-CQDG", "Planimetria [2D]", "F5",
     "Acurácia Posicional 2D - Decreto 89.817 / ET-CQDG", "DecretoLeiPosies1", "TFcalcula"},
    {"Acurácia &Posicional", "&Decreto 89.817/ET-CQDG", "Altimetria [Z]", "F6",
     "Acurácia Posicional Z - Decreto 89.817 / ET-CQDG", "DecretoLei1", "TFcalcaltimetrico"},
    {"Acurácia &Posicional", "&NBR 13.133", "Planimetria [dist.]", "F7", "NBR 13.133 - Inspeção Topográfica - 2D",
     "NBRdistncias1", "TFcalcula_dist"},
    {"Acurácia &Posicional", "&NBR 13.133", "Altimetria [Z]", "F8", "NBR 13.133 - Inspeção Topográfica - Z",
     "NBR131331", "TFaltimetrico_nbr"},
    {"Acurácia &Posicional", "", "&INCRA / Georreferenciamento", "F9",
     "Acurácia Posicional 2D - INCRA / Georreferenciamento", "INCRA1", "TFincra"},
    {"Acurácia &Posicional", "", "Padrões Internacionais (ASPRS / NSSDA / ISO 19157)", "",
     "Acurácia Posicional - Padrões Internacionais", "Internacional1", "TFinternacional"},
    {"Acurácia &Posicional", "", "-", "", "", "", ""},
    {"Acurácia &Posicional", "", "&Opções", "Ctrl+O", "Opções de cálculos", "Opes1", "TFopcoes"},
    {"Amostragem", "", "Número da Amostra", "", "", "NmerodaAmostra1", "TFamostra"},
    {"&Relatório", "", "&Decreto 89.817 e NBR 13.133", "Ctrl+R", "Exibir Relatório Decreto 89.817 / NBR 13.133",
     "Exibir1", "TFrelatorio"},
    {"&Relatório", "", "&INCRA / Georreferenciamento", "Ctrl+T", "Exibir Relatório INCRA / Georreferenciamento",
     "INCRAGeorreferenciamento1", "TFrelatorio_incra"},
    {"&Relatório", "", "-", "", "", "", ""},
    {"A&juda", "", "Ajuda", "F1", "", "Ajuda2", ""},
    {"A&juda", "", "Referência Teórica", "F2", "", "RefernciaTerica1", ""},
    {"A&juda", "", "-", "", "", "", ""},
    {"A&juda", "", "Sobre", "F12", "", "Sobre1", "TFsobre"},
    {"A&juda", "", "-", "", "", "", ""},
    {"A&juda", "", "Contato ou Reportar Erro do Tarvik", "", "", "ReportarErrodoTarvik1", ""},
};

// Barra de ferramentas, da esquerda para a direita ("|" = separador).
const char* const kBarra[] = {"|",
                              "Novo1",
                              "Abrir1",
                              "Salvar1",
                              "|",
                              "Importa1",
                              "|",
                              "Coordenadas1",
                              "Distncias1",
                              "|",
                              "DecretoLeiPosies1",
                              "DecretoLei1",
                              "NBRdistncias1",
                              "NBR131331",
                              "INCRA1",
                              "Internacional1",
                              "|",
                              "Opes1",
                              "Exibir1",
                              "INCRAGeorreferenciamento1"};

// One flattened menu entry. The action pointer is borrowed from the menu, so rows are usable only
// while the window exists.
struct Linha {
    QString menu, submenu, legenda;
    QAction* acao;
};

// Percorre a barra de menus na ordem em que aparece, abrindo os submenus no lugar.
QVector<Linha> Percorrer(QMenuBar* barra)
{
    QVector<Linha> r;
    // Top-level actions without a menu add no rows here, which is why the menu test also checks
    // the bar's titles separately.
    for (QAction* m : barra->actions()) {
        QMenu* menu = m->menu();
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            // Handles a single level of nesting: an entry inside a submenu that opened a further
            // menu would be recorded as an ordinary row, without its children.
            if (QMenu* sub = a->menu()) {
                for (QAction* b : sub->actions())
                    r.append({menu->title(), sub->title(), b->isSeparator() ? QStringLiteral("-") : b->text(), b});
            } else {
                // The null QString used for "no submenu" compares equal to the empty string that
                // the table gives.
                r.append({menu->title(), QString(), a->isSeparator() ? QStringLiteral("-") : a->text(), a});
            }
        }
    }
    return r;
}

TEST_F(Principal, MenuConformeATabelaEmOrdem)
{
    const QVector<Linha> linhas = Percorrer(form->menuBar());
    const int n = static_cast<int>(std::size(kMenu));
    // Must stop the test on a mismatch, since the loop indexes both sequences with the same i and
    // would run past the shorter one.
    ASSERT_EQ(linhas.size(), n);
    for (int i = 0; i < n; ++i) {
        const Esperado& e = kMenu[i];
        const Linha& l = linhas[i];
        SCOPED_TRACE(std::string("linha ") + std::to_string(i) + ": " + e.legenda);
        EXPECT_EQ(l.menu, QString::fromUtf8(e.menu));
        EXPECT_EQ(l.submenu, QString::fromUtf8(e.submenu));
        EXPECT_EQ(l.legenda, QString::fromUtf8(e.legenda));
        // Separators are compared by place alone; they have no shortcut, item name or handler to
        // check.
        if (QString::fromUtf8(e.legenda) == QLatin1String("-"))
            continue;
        // An empty shortcut in the table yields an empty QKeySequence, so those rows verify that
        // the action has no shortcut, rather than skipping the check.
        EXPECT_EQ(l.acao->shortcut(), QKeySequence(QString::fromUtf8(e.atalho)));
        EXPECT_EQ(l.acao->objectName(), QString::fromUtf8(e.item));
        // O manipulador é um slot com o nome do item; uma análise do registro pode não ter slot
        // e abre a sua janela (tests/gui_app/teste_registro_janelas.cpp).
        const QByteArray slot = QByteArray(e.item) + "Click()";
        // A slot is required when the item opens no window or its window is not a registered
        // analysis. For Novo1 the lookup uses the signature "Novo1Click()", and indexOfSlot
        // returns -1 if it is absent.
        if (!*e.janela || !AnalisePorJanela(QString::fromUtf8(e.janela))) {
            EXPECT_GE(form->metaObject()->indexOfSlot(slot.constData()), 0) << slot.constData();
        }
        // Rows without a tip are skipped because Qt derives a tooltip from the action's text when
        // none is set, so it would not be empty.
        if (*e.dica) {
            EXPECT_EQ(l.acao->toolTip(), QString::fromUtf8(e.dica));
        }
        // Comando cuja janela não é do programa: presente e desabilitado.
        const bool habilitado = !*e.janela || JanelaRegistrada(QString::fromUtf8(e.janela));
        // Fechar1 names no window and must be enabled; ImportarSIG1 must be enabled exactly when
        // TFimporta_sig is registered.
        EXPECT_EQ(l.acao->isEnabled(), habilitado);
    }
    // Os menus, na ordem da barra.
    QStringList menus;
    // Catches what the row comparison cannot see, such as an empty menu or a top-level action with
    // no menu.
    for (QAction* m : form->menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Arquivo"), QStringLiteral("&Entrada de dados"),
                                  QStringLiteral("Acurácia &Posicional"), QStringLiteral("Amostragem"),
                                  QStringLiteral("&Relatório"), QStringLiteral("A&juda")}));
}

TEST_F(Principal, BarraDeFerramentasConformeATabela)
{
    auto* barra = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_TRUE(barra);
    const QList<QAction*> acoes = barra->actions();
    const int n = static_cast<int>(std::size(kBarra));
    // The count includes separators, and the loop below relies on it to index the actions.
    ASSERT_EQ(acoes.size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(kBarra[i]);
        if (qstrcmp(kBarra[i], "|") == 0) {
            EXPECT_TRUE(acoes[i]->isSeparator());
            continue;
        }
        // O botão roda o mesmo comando do item do menu e mostra só a figura, com a dica.
        EXPECT_EQ(acoes[i], form->Acao(QString::fromLatin1(kBarra[i])));
        // The toolbar creates a QToolButton for an ordinary action; a custom widget in its place
        // would give null and end the test before the style and icon are read.
        auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(acoes[i]));
        ASSERT_TRUE(botao);
        EXPECT_EQ(botao->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(botao->icon().isNull());
        const auto it = std::find_if(std::begin(kMenu), std::end(kMenu),
                                     [&](const Esperado& e) { return qstrcmp(e.item, kBarra[i]) == 0; });
        // The iterator is dereferenced next, so a toolbar command with no row in kMenu has to stop
        // the test here.
        ASSERT_NE(it, std::end(kMenu));
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(it->dica));
    }
}

TEST_F(Principal, FigurasDaBarraEDoArquivoSaoDistintas)
{
    QStringList itens;
    for (const char* b : kBarra)
        if (qstrcmp(b, "|") != 0)
            itens << QString::fromLatin1(b);
    itens << QStringLiteral("Exportar1") << QStringLiteral("Fechar1");
    // The 20 entries of kBarra include 5 separators, leaving 15 commands; the two menu-only items
    // added above make 17. Changing the toolbar means updating this number.
    ASSERT_EQ(itens.size(), 17);
    QVector<QImage> figuras;
    for (const QString& item : itens) {
        QAction* a = form->Acao(item);
        ASSERT_TRUE(a) << item.toStdString();
        // All icons are drawn at the same size and in the same pixel format, because QImage treats
        // images of different formats as unequal and identical figures could then pass as
        // distinct.
        const QImage img = a->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << item.toStdString();
        // Comparing with earlier images only covers each pair once. Every item either appends its
        // image or ends the test, so figuras[j] always belongs to itens[j] in the failure message.
        for (int j = 0; j < figuras.size(); ++j)
            EXPECT_NE(img, figuras[j]) << item.toStdString() << " igual a " << itens[j].toStdString();
        figuras.append(img);
    }
}

} // namespace
