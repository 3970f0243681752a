// Diálogo de exportação dirigido pelos controles (plataforma sem tela).
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "exchange/Uexporta.h"
#include "gui_troca/apoio_janelas_troca.h"

namespace {

// Drives the data export dialog through its controls and compares the text files it writes byte by
// byte. SetUp shows the dialog and stores two points; the tests then pick the record type, tick
// columns in the matching list and press the export button. Message boxes are collected in
// mostradas. One test takes the other route, in which an entry window hands over a table that is
// already open and must get it back open.
class JanelaExporta : public apoio_janelas_troca::JanelaTroca {
protected:
    void SetUp() override
    {
        JanelaTroca::SetUp();
        janela.reset(CriarJanela(QStringLiteral("TFexporta"), nullptr));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use janela
        // without checking it again. TearDown still runs, and resetting an empty pointer is
        // harmless.
        ASSERT_TRUE(janela);
        // Shown before the points exist, so the export has to read the table when the button is
        // pressed, not when the window appears.
        janela->show();
        // Dois pontos: um analisado e excluído da altimetria, outro nunca analisado.
        Tabela& t = dm->tbDados;
        t.Open();
        t.Append();
        // P2 goes in before P1, yet the exported file lists P1 first: the rows follow the point
        // name, not the order of insertion.
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("P2"));
        t.Post();
        t.Append();
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("P1"));
        t.SetFloat(QStringLiteral("Residuo_H"), -0.125);
        t.SetBoolean(QStringLiteral("Exc_alt"), true);
        t.Post();
        t.Close();
    }
    void TearDown() override
    {
        janela.reset();
        JanelaTroca::TearDown();
    }
    template <class W>
    W* Controle(const char* nome)
    {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // Only adds ticks; items not named keep their state. Indices must lie inside the list, since
    // item() returns null beyond its end.
    void Marcar(const char* lista, std::initializer_list<int> itens)
    {
        auto* l = Controle<QListWidget>(lista);
        for (int i : itens)
            l->item(i)->setCheckState(Qt::Checked);
    }
    int Marcados(const char* lista)
    {
        auto* l = Controle<QListWidget>(lista);
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of ticked items.
        for (int i = 0; i < l->count(); ++i)
            n += l->item(i)->checkState() == Qt::Checked;
        return n;
    }
    std::unique_ptr<QWidget> janela;
};

TEST_F(JanelaExporta, ControlesComosTextosEPadroes)
{
    auto* d = qobject_cast<QDialog*>(janela.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Exportar dados..."));
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(Controle<QRadioButton>("RadioGroup1_0")->isChecked());
    EXPECT_EQ(Controle<QComboBox>("ComboBox1")->count(), 8);
    EXPECT_EQ(Controle<QComboBox>("ComboBox1")->currentIndex(), 0);
    auto* l1 = Controle<QListWidget>("CheckListBox1");
    auto* l2 = Controle<QListWidget>("CheckListBox2");
    ASSERT_EQ(l1->count(), 16);
    ASSERT_EQ(l2->count(), 11);
    EXPECT_EQ(l1->item(14)->text(), QStringLiteral("Excluídos Planimetria"));
    EXPECT_EQ(l2->item(3)->text(), QStringLiteral("H planta"));
    // Counts cannot be negative, so a zero sum proves that both lists start without ticks.
    EXPECT_EQ(Marcados("CheckListBox1") + Marcados("CheckListBox2"), 0);
    EXPECT_TRUE(l1->isEnabled());
    EXPECT_FALSE(l2->isEnabled());
    EXPECT_EQ(Controle<QToolButton>("SpeedButton2")->toolTip(), QStringLiteral("Selecionar todos..."));
    EXPECT_EQ(Controle<QToolButton>("SpeedButton3")->toolTip(), QStringLiteral("Desmarcar todos..."));
    EXPECT_EQ(Controle<QToolButton>("SpeedButton4")->toolTip(), QStringLiteral("Selecionar todos..."));
    EXPECT_EQ(Controle<QToolButton>("SpeedButton5")->toolTip(), QStringLiteral("Desmarcar todos..."));
    EXPECT_EQ(Controle<QPushButton>("BitBtn1")->text(), QStringLiteral("Exportar"));
    EXPECT_EQ(Controle<QPushButton>("BitBtn2")->text(), QStringLiteral("Cancelar"));
}

TEST_F(JanelaExporta, TipoHabilitaALista)
{
    Controle<QRadioButton>("RadioGroup1_1")->click();
    EXPECT_FALSE(Controle<QListWidget>("CheckListBox1")->isEnabled());
    EXPECT_TRUE(Controle<QListWidget>("CheckListBox2")->isEnabled());
    Controle<QRadioButton>("RadioGroup1_0")->click();
    EXPECT_TRUE(Controle<QListWidget>("CheckListBox1")->isEnabled());
    EXPECT_FALSE(Controle<QListWidget>("CheckListBox2")->isEnabled());
}

TEST_F(JanelaExporta, MarcarEDesmarcarTodos)
{
    Controle<QToolButton>("SpeedButton2")->click();
    EXPECT_EQ(Marcados("CheckListBox1"), 16);
    EXPECT_EQ(Marcados("CheckListBox2"), 0);
    // The coordinate type is still selected, so this list is disabled, yet its buttons work on it
    // all the same.
    Controle<QToolButton>("SpeedButton4")->click();
    EXPECT_EQ(Marcados("CheckListBox2"), 11);
    Controle<QToolButton>("SpeedButton3")->click();
    EXPECT_EQ(Marcados("CheckListBox1"), 0);
    // Clearing the first list must leave the second alone: each pair of buttons serves one list.
    EXPECT_EQ(Marcados("CheckListBox2"), 11);
    Controle<QToolButton>("SpeedButton5")->click();
    EXPECT_EQ(Marcados("CheckListBox2"), 0);
}

TEST_F(JanelaExporta, ExportaPontoEDeltaZSoDaListaDoTipo)
{
    const QString saida = dir.filePath(QStringLiteral("s.txt"));
    Controle<QLineEdit>("Edit1")->setText(saida);
    // Items 0, 10 and 15 become the three columns of the expected header, in that order.
    Marcar("CheckListBox1", {0, 10, 15});
    Marcar("CheckListBox2", {1, 2}); // lista do outro tipo: ignorada
    Controle<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Informacao);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo gerado com sucesso!\n2 pontos de controle gravados."));
    EXPECT_FALSE(janela->isVisible());
    // Each field ends in ';', the last one included, decimals use a comma and lines end in CRLF.
    // True is written as -1, and the fields never set for P2 come out as 0. The literal is split
    // after \xED because a hex escape would otherwise swallow the following 'd' as another digit.
    EXPECT_EQ(apoio::LerArquivo(saida), QByteArray("Ponto;Delta Z;Exclu\xED"
                                                   "do Altimetria;\r\nP1;-0,125;-1;\r\nP2;0;0;\r\n"));
    EXPECT_FALSE(dm->tbDados.Active());
    // As marcas ficam para a próxima vez.
    janela->show();
    EXPECT_EQ(Marcados("CheckListBox1"), 3);
}

TEST_F(JanelaExporta, ArquivoQueNaoPodeSerCriado)
{
    // The folder "nao" does not exist, and opening a file for writing does not create its parent
    // folders.
    Controle<QLineEdit>("Edit1")->setText(dir.filePath(QStringLiteral("nao/existe.txt")));
    Marcar("CheckListBox1", {0});
    Controle<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo não existe!"));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaExporta, AbertoPorJanelaDeEntradaDeixaATabelaAberta)
{
    auto* j = static_cast<TFexporta*>(janela.get());
    // Hidden first, so that the visibility check below proves MostrarParaTabela shows the window
    // by itself.
    janela->hide();
    Tabela& t = dm->tbNbr;
    t.Open();
    t.Append();
    t.SetString(QStringLiteral("ID"), QStringLiteral("D1"));
    t.SetFloat(QStringLiteral("D_planta"), 10.25);
    t.Post();
    // Receiving tbNbr is enough to select the distance type and enable its list; no radio button
    // is clicked.
    j->MostrarParaTabela(t);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(Controle<QRadioButton>("RadioGroup1_1")->isChecked());
    EXPECT_TRUE(Controle<QListWidget>("CheckListBox2")->isEnabled());
    const QString saida = dir.filePath(QStringLiteral("d.txt"));
    Controle<QLineEdit>("Edit1")->setText(saida);
    Marcar("CheckListBox2", {0, 2});
    Controle<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(apoio::LerArquivo(saida), QByteArray("ID;Distancia Planta;\r\nD1;10,25;\r\n"));
    // The opposite of the plain export, where the table was found closed and is closed again
    // afterwards. Here the caller opened it and still needs it.
    EXPECT_TRUE(t.Active()) << "a janela de entrada continua com a tabela";
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(JanelaExporta, ProcurarArquivoPeloDialogoDeGravar)
{
    auto* j = static_cast<TFexporta*>(janela.get());
    const QString devolver = dir.filePath(QStringLiteral("novo.txt"));
    // Checks how the picker was set up before answering in its place. No flag is needed to prove
    // it ran: Edit1 could not hold this path otherwise.
    j->TrocarEscolha([&](QFileDialog& d) {
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.nameFilters().join(QString()).contains(QStringLiteral("*"))) << "sem filtro próprio";
        return devolver;
    });
    Controle<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), devolver);
}

TEST_F(JanelaExporta, CancelarSoEsconde)
{
    Controle<QPushButton>("BitBtn2")->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace
