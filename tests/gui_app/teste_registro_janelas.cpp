// O registro das análises visto pela janela principal: cada análise tem a sua janela, o seu
// item de menu e botão na barra (com a legenda, o atalho e a dica da descrição), a janela do
// seu gráfico e a do seu relatório.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include "analysis/descricao_analise.h"
#include "app/Uregistro_janelas.h"
#include "gui_app/apoio_app.h"

using apoio_app::Principal;

TEST(RegistroJanelas, CadaAnaliseTemJanelaGraficoERelatorio)
{
    for (const DescricaoAnalise& d : Analises()) {
        SCOPED_TRACE(d.id.toStdString());
        EXPECT_TRUE(JanelaRegistrada(d.classeJanela));
        if (d.grafico != 0) { // só quem grava as discrepâncias tem o gráfico delas
            EXPECT_TRUE(JanelaRegistrada(QStringLiteral("TFgrafico%1").arg(d.grafico)));
        }
        EXPECT_TRUE(JanelaRegistrada(d.NoRelatorioAcuracia() ? QStringLiteral("TFrelatorio") : d.secaoRelatorioIncra));
    }
}

TEST_F(Principal, CadaAnaliseTemItemEBotaoQueAbremASuaJanela)
{
    QToolBar* barra = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(barra, nullptr);
    for (const DescricaoAnalise& d : Analises()) {
        SCOPED_TRACE(d.id.toStdString());
        QString nome = QString::fromLatin1(d.menu.manipulador);
        nome.chop(5);
        QAction* a = form->Acao(nome);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(d.menu.legenda));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(d.menu.atalho)));
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(d.menu.dica));
        EXPECT_TRUE(a->isEnabled());
        EXPECT_TRUE(barra->actions().contains(a));
        a->trigger();
        QApplication::processEvents();
        QWidget* w = form->Janela(d.classeJanela);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), d.classeJanela);
    }
}
