// Diálogo de importação dirigido pelos controles (plataforma sem tela).
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "exchange/Uimporta.h"
#include "exchange/importacao.h"
#include "gui_troca/apoio_janelas_troca.h"

namespace {

// Drives the import dialog through its controls, from choosing the file to the rows that end up in
// the tables. Most tests go through Importar, which fills in the form and presses the button, then
// look at the messages in mostradas and at tbDados or tbNbr. Others read the preview grid, which
// follows each change of the form without importing anything. A successful import hides the
// window, so a test that imports again has to show it first, while an error leaves it open.
class JanelaImporta : public apoio_janelas_troca::JanelaTroca {
protected:
    void SetUp() override
    {
        JanelaTroca::SetUp();
        janela.reset(CriarJanela(QStringLiteral("TFimporta"), nullptr));
        ASSERT_TRUE(janela);
        // Child controls report isVisible() only while their window is shown, and several tests
        // rely on that.
        janela->show();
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
    // Type 0 is coordinates, 1 is distances. The encoding, the skipped lines and the append or
    // replace mode are not touched, so they keep whatever the test set before.
    void Importar(const QString& arquivo, int tipo, int separador, int estrutura)
    {
        Controle<QLineEdit>("Edit1")->setText(arquivo);
        Controle<QRadioButton>(tipo == 0 ? "RadioGroup1_0" : "RadioGroup1_1")->click();
        Controle<QComboBox>("ComboBox1")->setCurrentIndex(separador);
        // Each type has its own structure list, so the index goes to the one that belongs to the
        // type just clicked.
        Controle<QComboBox>(tipo == 0 ? "ComboBox2" : "ComboBox3")->setCurrentIndex(estrutura);
        Controle<QPushButton>("BitBtn1")->click();
    }
    // Cabeçalhos das colunas e das linhas da prévia, e o texto de uma célula.
    QStringList Colunas()
    {
        auto* g = Controle<QTableWidget>("StringGrid1");
        QStringList l;
        // horizontalHeaderItem() returns null for a column without a header, so this counts on the
        // preview naming all its columns.
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->horizontalHeaderItem(c)->text();
        return l;
    }
    QStringList Linhas()
    {
        auto* g = Controle<QTableWidget>("StringGrid1");
        QStringList l;
        // Row headers carry the line number in the file, which differs from the grid row once
        // lines are skipped.
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->verticalHeaderItem(r)->text();
        return l;
    }
    QString Celula(int linha, int coluna)
    {
        const QTableWidgetItem* i = Controle<QTableWidget>("StringGrid1")->item(linha, coluna);
        // A cell that was never filled has no item, so an empty result can mean either a blank
        // cell or a missing one.
        return i ? i->text() : QString();
    }
    std::unique_ptr<QWidget> janela;
};

TEST_F(JanelaImporta, ControlesComosTextosEPadroes)
{
    auto* d = qobject_cast<QDialog*>(janela.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Importar Dados a partir de um arquivo..."));
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(Controle<QRadioButton>("RadioGroup1_0")->text(), QStringLiteral("Coordenadas (Decreto / INCRA)"));
    EXPECT_EQ(Controle<QRadioButton>("RadioGroup1_1")->text(), QStringLiteral("Distâncias (NBR 13.133)"));
    EXPECT_TRUE(Controle<QRadioButton>("RadioGroup1_0")->isChecked());
    auto* c1 = Controle<QComboBox>("ComboBox1");
    ASSERT_EQ(c1->count(), 8);
    EXPECT_EQ(c1->itemText(0), QStringLiteral("; (ponto e vírgula)"));
    EXPECT_EQ(c1->itemText(7), QStringLiteral("\\ (barra invertida)"));
    EXPECT_EQ(c1->currentIndex(), 0);
    auto* c2 = Controle<QComboBox>("ComboBox2");
    auto* c3 = Controle<QComboBox>("ComboBox3");
    EXPECT_EQ(c2->count(), 4);
    EXPECT_EQ(c3->count(), 4);
    EXPECT_EQ(c2->itemText(2), QStringLiteral("ID, Descrição, Xref, Yref, Zref, Xtest, Ytest, Ztest"));
    EXPECT_EQ(c3->itemText(1), QStringLiteral("ID, Dtest, Htest, Dref, Href"));
    EXPECT_TRUE(c2->isVisible() && c2->isEnabled());
    // False for the "or" means both are false: the list of the other type must be hidden and
    // disabled as well.
    EXPECT_FALSE(c3->isVisible() || c3->isEnabled());
    EXPECT_EQ(c2->currentIndex(), 0);
    EXPECT_EQ(c3->currentIndex(), 0);
    EXPECT_EQ(Controle<QPushButton>("BitBtn1")->text(), QStringLiteral("Importar"));
    EXPECT_TRUE(Controle<QPushButton>("BitBtn1")->isDefault());
    EXPECT_EQ(Controle<QPushButton>("BitBtn2")->text(), QStringLiteral("Cancelar"));
}

// Centrado na área de trabalho, não sobre a janela dona (posta num canto).
TEST_F(JanelaImporta, CentradoNaAreaDeTrabalho)
{
    QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_TRUE(tela);
    // The available area leaves out space reserved by the desktop, such as a task bar.
    const QRect area = tela->availableGeometry();
    QWidget dono;
    // In the corner, the owner's centre is only about 100 by 75 pixels from the area's edge, so
    // centring over the owner would clearly miss the expected point.
    dono.setGeometry(area.left(), area.top(), 200, 150);
    dono.show();
    // The fixture's window has no owner, so this test builds its own. It is declared after dono
    // and so destroyed first; otherwise dono would try to delete a child that lives on the stack.
    TFimporta d(&dono);
    d.show();
    const QPoint centro = area.center();
    const QPoint meio = d.frameGeometry().center();
    // QRect::center() works in whole pixels, so a small difference is allowed for rounding.
    EXPECT_LE(std::abs(meio.x() - centro.x()), 2) << meio.x() << " " << centro.x();
    EXPECT_LE(std::abs(meio.y() - centro.y()), 2) << meio.y() << " " << centro.y();
}

TEST_F(JanelaImporta, TipoTrocaAListaDeEstruturas)
{
    auto* c2 = Controle<QComboBox>("ComboBox2");
    auto* c3 = Controle<QComboBox>("ComboBox3");
    Controle<QRadioButton>("RadioGroup1_1")->click();
    EXPECT_TRUE(c3->isVisible() && c3->isEnabled());
    EXPECT_FALSE(c2->isVisible() || c2->isEnabled());
    Controle<QRadioButton>("RadioGroup1_0")->click();
    EXPECT_TRUE(c2->isVisible() && c2->isEnabled());
    EXPECT_FALSE(c3->isVisible() || c3->isEnabled());
}

TEST_F(JanelaImporta, ProcurarArquivoPeloDialogo)
{
    auto* j = static_cast<TFimporta*>(janela.get());
    QString devolver = dir.filePath(QStringLiteral("escolhido.txt"));
    bool chamado = false;
    // Captures devolver by reference, so clearing it later turns the same lambda into a cancelled
    // picker.
    j->TrocarEscolha([&](QFileDialog& d) {
        chamado = true;
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_TRUE(d.nameFilters().join(QString()).contains(QStringLiteral("*"))) << "sem filtro próprio";
        return devolver;
    });
    Controle<QToolButton>("SpeedButton1")->click();
    EXPECT_TRUE(chamado);
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), devolver);
    devolver.clear(); // cancelado: nada muda
    Controle<QToolButton>("SpeedButton1")->click();
    // The path is built again because devolver is empty by now; the edit must still hold the first
    // choice.
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), dir.filePath(QStringLiteral("escolhido.txt")));
}

TEST_F(JanelaImporta, ImportaMostraAInformacaoEEsconde)
{
    Importar(apoio::Dado(QStringLiteral("troca/coordenadas_utf8.txt")), 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Informacao);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo carregado com sucesso!\n3 pontos de controle verificados."));
    EXPECT_FALSE(janela->isVisible());
    // The import leaves the table closed, so the test has to open it before looking at the
    // records.
    EXPECT_FALSE(dm->tbDados.Active());
    dm->tbDados.Open();
    EXPECT_EQ(dm->tbDados.RecordCount(), 3);
    // The encoding was left on automatic, so the cedilla also shows that the file was recognised
    // as UTF-8.
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Ponto")), QStringLiteral("Açude1"));
}

TEST_F(JanelaImporta, DistanciasNaTabelaNbr)
{
    Importar(apoio::Dado(QStringLiteral("troca/distancias.txt")), 1, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Informacao);
    dm->tbNbr.Open();
    EXPECT_EQ(dm->tbNbr.RecordCount(), 2);
    EXPECT_EQ(dm->tbNbr.AsFloat(QStringLiteral("D_planta")), 125.32);
    dm->tbDados.Open();
    // The distances must not leak into the coordinate table.
    EXPECT_EQ(dm->tbDados.RecordCount(), 0);
}

TEST_F(JanelaImporta, ErrosDeixamODialogoAberto)
{
    // One bad file with its record type, and the buttons and text expected in the error box.
    struct Caso {
        QByteArray conteudo;
        int tipo;
        mensagens::Botoes botoes;
        QString texto;
    };
    const Caso casos[] = {
        {"P1;1;2;3;4;5;6", 0, mensagens::Botoes::OkCancelar,
         QStringLiteral(
             "Importação interrompida na linha 1: estrutura do arquivo inadequada. Nenhuma linha foi gravada.")},
        {"P1;1;2", 0, mensagens::Botoes::OkCancelar,
         QStringLiteral("Importação interrompida na linha 1: escolha equivocada do caractere separador de campo. "
                        "Nenhuma linha foi gravada.")},
        {"P1;d;1;2;3;4;5;6\nP1;d;1;2;3;4;5;6", 0, mensagens::Botoes::Ok,
         QStringLiteral("Importação interrompida na linha 2: o ponto 'P1' já está no projeto. "
                        "A linha anterior foi gravada.")},
        {"D1;L;12.5;1;2;3", 1, mensagens::Botoes::Ok,
         QStringLiteral("Importação interrompida na linha 1: '12.5' não é um valor numérico válido. "
                        "Nenhuma linha foi gravada.")},
    };
    for (const Caso& c : casos) {
        // Messages pile up across the cases, and the checks below look at the first one.
        mostradas.clear();
        // The same file name is rewritten for each case; opening with WriteOnly discards the
        // previous content.
        Importar(Arquivo(QStringLiteral("ruim.txt"), c.conteudo), c.tipo, 0, 0);
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
        EXPECT_EQ(mostradas[0].botoes, c.botoes);
        EXPECT_EQ(mostradas[0].texto, c.texto);
        EXPECT_TRUE(janela->isVisible());
    }
    mostradas.clear();
    Importar(dir.filePath(QStringLiteral("nao_existe.txt")), 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo não existe!"));
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::OkCancelar);
}

TEST_F(JanelaImporta, CancelarEscondeEGuardaAsEscolhas)
{
    // The path need not exist: nothing is imported, and the preview reports problems in its label,
    // not in a box.
    Controle<QLineEdit>("Edit1")->setText(QStringLiteral("/algum/lugar.txt"));
    Controle<QRadioButton>("RadioGroup1_1")->click();
    Controle<QComboBox>("ComboBox1")->setCurrentIndex(5);
    Controle<QComboBox>("ComboBox3")->setCurrentIndex(2);
    Controle<QPushButton>("BitBtn2")->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(mostradas.isEmpty());
    janela->show();
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), QStringLiteral("/algum/lugar.txt"));
    EXPECT_TRUE(Controle<QRadioButton>("RadioGroup1_1")->isChecked());
    EXPECT_EQ(Controle<QComboBox>("ComboBox1")->currentIndex(), 5);
    EXPECT_EQ(Controle<QComboBox>("ComboBox3")->currentIndex(), 2);
    // More than the stored index: the window comes back with the list of the distance type still
    // on display.
    EXPECT_TRUE(Controle<QComboBox>("ComboBox3")->isVisible());
    // Fechar pela moldura também só esconde.
    janela->close();
    // The fixture owns the window through unique_ptr. With this attribute set, closing would make
    // Qt delete it as well.
    EXPECT_FALSE(janela->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(JanelaImporta, CodificacaoLinhasIgnoradasEModoComOsPadroes)
{
    auto* c4 = Controle<QComboBox>("ComboBox4");
    ASSERT_EQ(c4->count(), 3);
    EXPECT_EQ(c4->itemText(0), QStringLiteral("Automático"));
    EXPECT_EQ(c4->itemText(1), QStringLiteral("UTF-8"));
    EXPECT_EQ(c4->itemText(2), QStringLiteral("Windows-1252"));
    EXPECT_EQ(c4->currentIndex(), 0);
    EXPECT_EQ(Controle<QSpinBox>("SpinEdit1")->value(), 0);
    EXPECT_EQ(Controle<QSpinBox>("SpinEdit1")->minimum(), 0);
    EXPECT_EQ(Controle<QRadioButton>("RadioGroup2_0")->text(), QStringLiteral("Acrescentar"));
    EXPECT_EQ(Controle<QRadioButton>("RadioGroup2_1")->text(), QStringLiteral("Substituir os pontos"));
    EXPECT_TRUE(Controle<QRadioButton>("RadioGroup2_0")->isChecked()) << "o padrão não apaga nada";
    // The preview has one column per field plus the reason for refusal, so with eight fields the
    // reason sits in column 8.
    EXPECT_EQ(Colunas(), (QStringList{"Ponto", "Descrição", "E_Imagem", "N_Imagem", "H_Imagem", "E_Campo", "N_Campo",
                                      "H_Campo", "Motivo da recusa"}));
    EXPECT_EQ(Controle<QTableWidget>("StringGrid1")->rowCount(), 0);
}

TEST_F(JanelaImporta, PreviaSegueArquivoSeparadorEstruturaLinhasECodificacao)
{
    const QString arq =
        Arquivo(QStringLiteral("c.txt"), "Ponto;Desc;E;N;H;E;N;H\nP1;Marco;10.5;2;3;4;5;6\nP2;d;x;2;3;4;5;6\n");
    Controle<QLineEdit>("Edit1")->setText(arq);
    EXPECT_EQ(Linhas(), (QStringList{"1", "2", "3"}));
    // The first field that should be a number is the third one, so 'E' is what gets reported.
    EXPECT_EQ(Celula(0, 8), QStringLiteral("'E' não é um valor numérico válido")) << "o cabeçalho seria recusado";
    EXPECT_EQ(Controle<QLabel>("LabelPrevia")->text(),
              QStringLiteral("A linha 1 seria recusada: 'E' não é um valor numérico válido."));

    Controle<QSpinBox>("SpinEdit1")->setValue(1);
    EXPECT_EQ(Linhas(), (QStringList{"2", "3"})) << "os números são os do arquivo";
    EXPECT_EQ(Celula(0, 0), QStringLiteral("P1"));
    // The file has "10.5"; the preview shows the value with a decimal comma.
    EXPECT_EQ(Celula(0, 2), QStringLiteral("10,5"));
    EXPECT_TRUE(Celula(0, 8).isEmpty());
    EXPECT_EQ(Celula(1, 8), QStringLiteral("'x' não é um valor numérico válido"));
    EXPECT_EQ(Controle<QLabel>("LabelPrevia")->text(),
              QStringLiteral("A linha 3 seria recusada: 'x' não é um valor numérico válido."));

    // The file has no tabs, so each line becomes a single field, which is blamed on the separator.
    Controle<QComboBox>("ComboBox1")->setCurrentIndex(1); // TAB
    EXPECT_EQ(Celula(0, 8), QStringLiteral("escolha equivocada do caractere separador de campo"));
    Controle<QComboBox>("ComboBox1")->setCurrentIndex(0);
    Controle<QComboBox>("ComboBox2")->setCurrentIndex(1);
    EXPECT_EQ(Colunas().size(), 8);
    // This structure has seven fields, so the reason moves to column 7, and the file's eight
    // fields no longer fit.
    EXPECT_EQ(Celula(0, 7), QStringLiteral("estrutura do arquivo inadequada"));
    Controle<QRadioButton>("RadioGroup1_1")->click();
    // Six fields for distances plus the reason.
    EXPECT_EQ(Colunas(),
              (QStringList{"ID", "Descrição", "D_planta", "H_planta", "D_terreno", "H_terreno", "Motivo da recusa"}));

    Controle<QRadioButton>("RadioGroup1_0")->click();
    // The next file has no heading: its first line is already a point.
    Controle<QSpinBox>("SpinEdit1")->setValue(0);
    Controle<QLineEdit>("Edit1")->setText(apoio::Dado(QStringLiteral("troca/coordenadas_cp1252.txt")));
    Controle<QComboBox>("ComboBox2")->setCurrentIndex(0);
    // Still on automatic, which has to recognise this file as Windows-1252.
    EXPECT_EQ(Celula(0, 0), QStringLiteral("Açude1"));
    Controle<QComboBox>("ComboBox4")->setCurrentIndex(1); // UTF-8
    // In Windows-1252 the cedilla is the single byte 0xE7, which is not valid UTF-8 before a 'u',
    // so the forced choice shows a question mark.
    EXPECT_EQ(Celula(0, 0), QStringLiteral("A?ude1"));
    Controle<QComboBox>("ComboBox4")->setCurrentIndex(2); // Windows-1252
    // The euro sign tells Windows-1252 from Latin-1, where its byte 0x80 is a control character.
    EXPECT_EQ(Celula(1, 1), QStringLiteral("Ponte São João (€ 20)"));
    EXPECT_TRUE(Controle<QLabel>("LabelPrevia")->text().isEmpty());

    Controle<QLineEdit>("Edit1")->setText(dir.filePath(QStringLiteral("nao.txt")));
    EXPECT_EQ(Controle<QTableWidget>("StringGrid1")->rowCount(), 0);
    EXPECT_EQ(Controle<QLabel>("LabelPrevia")->text(), QStringLiteral("Arquivo não existe!"));
    EXPECT_TRUE(mostradas.isEmpty()) << "a prévia não mostra caixas";
}

TEST_F(JanelaImporta, ReimportarAcrescentandoDizQueOPontoJaEstaNoProjeto)
{
    const QString arq = apoio::Dado(QStringLiteral("troca/coordenadas_utf8.txt"));
    Importar(arq, 0, 0, 0);
    mostradas.clear();
    // The first import succeeded and hid the window.
    janela->show();
    Importar(arq, 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    // The very first line repeats a point already stored, so the second run stops before writing
    // anything.
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Importação interrompida na linha 1: o ponto 'Açude1' já está no "
                                                 "projeto. Nenhuma linha foi gravada."));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(troca::PontosNaTabela(dm->tbDados), 3);
}

TEST_F(JanelaImporta, SubstituirPerguntaComAContagemETudoOuNada)
{
    mensagens::Resposta resposta = mensagens::Resposta::Nao;
    // Replaces the message service so that the question can be answered. It must keep appending to
    // mostradas, because the checks read from there. Only the yes/no question gets resposta,
    // captured by reference so the test can change it between steps; other boxes get OK.
    mensagens::TrocarServico([&](QWidget*, const mensagens::Pedido& p) {
        mostradas.append(p);
        return p.botoes == mensagens::Botoes::SimNaoPadraoNao ? resposta : mensagens::Resposta::Ok;
    });
    // Tabela vazia: substituir não pergunta.
    Controle<QRadioButton>("RadioGroup2_1")->click();
    // This loads the three points that the question counts later on. The replace mode stays
    // selected until the end of the test.
    Importar(apoio::Dado(QStringLiteral("troca/coordenadas_utf8.txt")), 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Informacao);
    janela->show();

    const QString pergunta = QStringLiteral("A tabela de coordenadas tem 3 pontos. Substituí-los pelos pontos do "
                                            "arquivo?\nSe a importação parar, a tabela fica como está.");
    const QString boa = Arquivo(QStringLiteral("boa.txt"), "N1;d;1;2;3;4;5;6\n");
    // "Não": nada acontece.
    mostradas.clear();
    Importar(boa, 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Confirmacao);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(mostradas[0].texto, pergunta);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(troca::PontosNaTabela(dm->tbDados), 3);

    // "Sim" e uma linha ruim: a tabela fica como estava.
    resposta = mensagens::Resposta::Sim;
    mostradas.clear();
    // Two good lines come before the bad one, yet neither is stored. When appending, the lines
    // before the error stay; when replacing, it is all or nothing.
    Importar(Arquivo(QStringLiteral("ruim.txt"), "N1;d;1;2;3;4;5;6\nN2;d;1;2;3;4;5;6\nN3;d;1;x;3;4;5;6\n"), 0, 0, 0);
    // First the question, then the error.
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_EQ(mostradas[1].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[1].texto, QStringLiteral("Importação interrompida na linha 3: 'x' não é um valor numérico "
                                                 "válido. Nenhuma linha foi gravada."));
    EXPECT_EQ(troca::PontosNaTabela(dm->tbDados), 3);

    // "Sim" e um arquivo bom: só os pontos dele.
    mostradas.clear();
    Importar(boa, 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_EQ(mostradas[1].tipo, mensagens::Tipo::Informacao);
    EXPECT_EQ(mostradas[1].botoes, mensagens::Botoes::Ok);
    EXPECT_EQ(mostradas[1].texto, QStringLiteral("Arquivo carregado com sucesso!\n1 pontos de controle verificados."));
    EXPECT_FALSE(janela->isVisible());
    dm->tbDados.Open();
    // The three old points are gone and only N1 remains, although the same file was declined once
    // before.
    EXPECT_EQ(dm->tbDados.RecordCount(), 1);
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Ponto")), QStringLiteral("N1"));
    // Opened here only to look at the result, and closed again before the next import.
    dm->tbDados.Close();

    // Com um ponto, a pergunta fala dele no singular.
    janela->show();
    mostradas.clear();
    resposta = mensagens::Resposta::Nao;
    Importar(boa, 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    // Only the opening is compared, since the singular form is what matters; the full wording was
    // checked with three points.
    EXPECT_TRUE(mostradas[0].texto.startsWith(
        QStringLiteral("A tabela de coordenadas tem 1 ponto. Substituí-lo pelos pontos do arquivo?")));
}

} // namespace
