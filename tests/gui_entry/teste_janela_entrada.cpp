// Janelas de entrada de pontos: a grade, os botões e as suas mensagens (plataforma sem tela).
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "entry/Uentrada.h"
#include "entry/Uentrada_dist.h"
#include "entry/Ugrade_tabela.h"
#include "gui_entry/apoio_entrada.h"

using apoio_entrada::ProjetoTemporario;
using mensagens::Botoes;
using mensagens::Resposta;
using mensagens::Tipo;

namespace {

// Drives the data entry windows through their real widgets on a temporary project and checks the
// grid, the table behind it and the message boxes together. A test usually seeds points, opens the
// window, clicks or types, then compares the model's rows with the table's records. Message boxes
// are recorded in `caixas` and answered from `caixas.respostas`; the tests rely on an unscripted
// question being accepted. A row still being inserted shows in the model's row count but not in
// `RecordCount()`. Several tests close and reopen the table to prove what was really stored.
class JanelaEntradaTeste : public ProjetoTemporario {
protected:
    // The window works on tables of the project that the base class manages, so it goes first.
    // `close()` can be refused while a row cannot be saved, as the repeated key test shows, so
    // `reset()` destroys the window whatever the answer was.
    void TearDown() override
    {
        if (janela) {
            janela->close();
            janela.reset();
        }
        ProjetoTemporario::TearDown();
    }
    // Events are processed after `show()` so that work queued during opening is done before the
    // first check. The new window is built before the assignment destroys an old one, so a test
    // that reopens must close and reset `janela` first, or two windows would share the table for a
    // moment.
    void Abrir()
    {
        janela = std::make_unique<TFentrada>();
        janela->show();
        QApplication::processEvents();
    }
    QPushButton* Botao(const char* nome) { return janela->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    ModeloTabela* Modelo() { return janela->Modelo(); }
    GradeTabela* Grade() { return janela->Grade(); }
    // This is the coordinates table even when the distances window is open; that window works on
    // `dm->tbNbr`.
    Tabela& T() { return dm->tbDados; }
    // Digita numa célula pelo editor da grade, como o usuário.
    void Digitar(int linha, int coluna, const QString& texto)
    {
        Grade()->setCurrentIndex(Modelo()->index(linha, coluna));
        // Mudar de linha pode recarregar a grade: o índice é pedido de novo.
        const QModelIndex i = Modelo()->index(linha, coluna);
        // Selecting a cell may already have opened its editor, so `edit()` is called just when
        // none is open.
        if (!Grade()->Delegado()->EditorAberto())
            Grade()->edit(i);
        // The cast gives null for the choice list columns, whose editor is a `QComboBox`, so this
        // helper serves text and number columns.
        auto* e = qobject_cast<QLineEdit*>(Grade()->Delegado()->EditorAberto());
        // A failed ASSERT returns from this helper and not from the calling test, which goes on
        // and may report further failures that follow from this one.
        ASSERT_TRUE(e);
        // With the old content selected, the new text replaces it. A second call on the same cell,
        // such as "P1" and later "P3", therefore leaves "P3" and not "P1P3".
        e->selectAll();
        // `QTest::keyClicks` simulates key presses from plain ASCII characters, so a text such as
        // "nova descrição" has to take the other path.
        bool ascii = true;
        for (QChar ch : texto)
            ascii = ascii && ch.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(e, texto);
        } else {
            // No key events reach the editor on this path. The modified flag and the `textEdited`
            // signal are therefore raised explicitly, so that code listening for typing reacts as
            // it does to real keys.
            e->insert(texto);
            e->setModified(true);
            emit e->textEdited(e->text());
        }
    }
    // Só o texto das mensagens de um tipo.
    int Contar(Tipo tipo) const
    {
        int n = 0;
        for (const auto& p : caixas.mostradas)
            n += p.tipo == tipo;
        return n;
    }

    // Held through the base type so that the helpers above work for both `TFentrada` and
    // `TFentrada_dist`. It is null until a test opens a window.
    std::unique_ptr<JanelaEntrada> janela;
};

// Pins what the user sees on opening: titles, button texts and order, hidden search controls, and
// the grid's columns. Other tests address columns by number, so a change of order here also
// affects them: 8 is "Exclusão", 9 is "Exc_alt" and 14 is "A3".
TEST_F(JanelaEntradaTeste, LegendaCabecalhoBotoesEColunas)
{
    Abrir();
    EXPECT_EQ(janela->objectName(), QStringLiteral("TFentrada"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Entrada de Dados - Decreto 89.817 / INCRA"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Entrada de Dados (Decreto 89.817 / INCRA)"));
    const char* nomes[] = {"BitBtn5", "BitBtn6", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"};
    const char* textos[] = {"Adicionar", "Excluir", "Primeiro", "Anterior", "Próximo", "Último"};
    // Starts below zero so that a first button at position 0 still passes. After the loop it holds
    // the position of the sixth button, which the first tool button must exceed.
    int x = -1;
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = Botao(nomes[i]);
        ASSERT_TRUE(b) << nomes[i];
        EXPECT_EQ(b->text(), QString::fromUtf8(textos[i]));
        EXPECT_GT(b->x(), x) << "ordem da esquerda para a direita: " << nomes[i];
        x = b->x();
    }
    auto* s1 = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    auto* s2 = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    ASSERT_TRUE(s1 && s2);
    EXPECT_GT(s1->x(), x);
    EXPECT_GT(s2->x(), s1->x());
    EXPECT_EQ(s1->toolTip(), QStringLiteral("Salvar dados de entrada para um arquivo texto"));
    EXPECT_TRUE(s2->toolTip().isEmpty());
    EXPECT_FALSE(s1->icon().isNull());
    EXPECT_FALSE(s2->icon().isNull());
    // A pesquisa existe e nunca aparece.
    EXPECT_FALSE(janela->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Pesquisar Ponto:"));
    EXPECT_FALSE(janela->findChild<QPushButton*>(QStringLiteral("BitBtn7"))->isVisible());

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool mostrada;
    };
    // The rows follow the model's column order. A width of -1 belongs to the hidden discrepancy
    // columns: the model must report that same -1, but the grid's real width is not checked for
    // them.
    const Coluna esperadas[] = {
        {"Ponto", "Ponto", 78, true},
        {"Descrição", "Descrição", 157, true},
        {"E_Imagem", "E(m) teste", 92, true},
        {"N_Imagem", "N(m) teste", 93, true},
        {"H_Imagem", "h(m) teste", 80, true},
        {"E_Campo", "E(m) referência", 100, true},
        {"N_Campo", "N(m) referência", 106, true},
        {"H_Campo", "h(m) referência", 92, true},
        {"Exclusão", "2D - Não considerar?", 115, true},
        {"Exc_alt", "Z - Não considerar?", 108, true},
        {"Residuo_E", "dE", -1, false},
        {"Residuo_N", "dN", -1, false},
        {"Residuo_Abs", "d2D", -1, false},
        {"Residuo_H", "dH", -1, false},
        {"A3", "Vegetado?", 70, true},
    };
    // Fatal on a mismatch, because the loop below indexes `Colunas()` up to 14 and would read past
    // the end of a shorter list.
    ASSERT_EQ(Modelo()->columnCount(), 15);
    for (int c = 0; c < 15; ++c) {
        const Coluna& e = esperadas[c];
        EXPECT_EQ(Modelo()->Colunas()[c].campo, QString::fromUtf8(e.campo));
        EXPECT_EQ(Modelo()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(Modelo()->Colunas()[c].largura, e.largura);
        // As discrepâncias nunca aparecem nesta janela.
        EXPECT_EQ(!Grade()->isColumnHidden(c), e.mostrada) << e.campo;
        if (e.mostrada) {
            // The declared width is a lower bound, since the grid may make a column wider.
            // "Ponto", declared as 78, passes at 78 or more.
            EXPECT_GE(Grade()->columnWidth(c), e.largura) << e.campo;
        }
    }
}

// Builds its window directly because `Abrir()` creates the coordinates one. Note that the
// exclusion field is spelled "Exclusao" in this table and "Exclusão" in the other, so field names
// cannot be shared between the two.
TEST_F(JanelaEntradaTeste, JanelaDeDistanciasTemSuasColunas)
{
    janela = std::make_unique<TFentrada_dist>();
    janela->show();
    QApplication::processEvents();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Entrada de Dados - NBR 13.133"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Entrada de Dados (NBR 13.133)"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Pesquisar ID:"));
    const char* titulos[] = {"ID",
                             "Descrição",
                             "Dist(m) teste",
                             "h(m) teste",
                             "Dist(m) referência",
                             "h(m) referência",
                             "2D - Não considerar?",
                             "Z - Não considerar?"};
    const char* campos[] = {"ID", "Descrição", "D_planta", "H_planta", "D_terreno", "H_terreno", "Exclusao", "Exc_alt"};
    const int larguras[] = {77, 172, 92, 93, 110, 97, 118, 112};
    ASSERT_EQ(Modelo()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Modelo()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titulos[c]));
        EXPECT_EQ(Modelo()->Colunas()[c].campo, QString::fromUtf8(campos[c]));
        EXPECT_EQ(Modelo()->Colunas()[c].largura, larguras[c]);
        EXPECT_FALSE(Grade()->isColumnHidden(c));
    }
    // Addresses are compared, so the window must use the very table object held by `dm` and not
    // another one with equal content. The coordinates table must stay closed meanwhile.
    EXPECT_EQ(&janela->TabelaDados(), &dm->tbNbr);
    EXPECT_TRUE(dm->tbNbr.Active());
    EXPECT_FALSE(dm->tbDados.Active());
}

// An empty table opens with one row ready for typing that exists in the grid but is not a record.
// Closing without typing must drop it silently, so the reopened table has 0 records and no message
// was shown.
TEST_F(JanelaEntradaTeste, TabelaVaziaGanhaUmaLinhaNovaQueSomeAoFecharSemDigitar)
{
    Abrir();
    EXPECT_TRUE(T().Active());
    EXPECT_EQ(Modelo()->rowCount(), 1);
    EXPECT_TRUE(Modelo()->LinhaNovaIntocada());
    EXPECT_EQ(Grade()->currentIndex().row(), 0);
    janela->close();
    EXPECT_FALSE(T().Active());
    T().Open();
    EXPECT_EQ(T().RecordCount(), 0);
    T().Close();
    EXPECT_TRUE(caixas.mostradas.isEmpty());
}

// Record numbers start at 0, so with three points the first is 0 and the last is 2. Asking for the
// previous record at 0 or the next at 2 must warn and leave both the table and the grid where they
// were.
TEST_F(JanelaEntradaTeste, InicioEFimDosRegistros)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    Botao("BitBtn1")->click();
    Botao("BitBtn2")->click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].texto, QStringLiteral("Início dos registros!"));
    EXPECT_EQ(caixas.mostradas[0].titulo, QStringLiteral("Mensagem"));
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Aviso);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::Ok);
    EXPECT_EQ(T().RecNo(), 0);
    EXPECT_EQ(Grade()->currentIndex().row(), 0);

    Botao("BitBtn4")->click();
    Botao("BitBtn3")->click();
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[1].texto, QStringLiteral("Fim dos registros!"));
    EXPECT_EQ(caixas.mostradas[1].titulo, QStringLiteral("Mensagem"));
    EXPECT_EQ(T().RecNo(), 2);
    EXPECT_EQ(Grade()->currentIndex().row(), 2);

    // Do meio para o lado não há mensagem.
    Botao("BitBtn2")->click();
    EXPECT_EQ(T().RecNo(), 1);
    EXPECT_EQ(caixas.mostradas.size(), 2);
}

TEST_F(JanelaEntradaTeste, DeletarRespondidoNaoNaoApaga)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    // Scripts one answer, which goes to the next question asked.
    caixas.respostas = {Resposta::Nao};
    Botao("BitBtn6")->click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].texto, QStringLiteral("Deseja excluir este registro?"));
    EXPECT_EQ(caixas.mostradas[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Confirmacao);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::SimNao);
    EXPECT_EQ(T().RecordCount(), 2);
}

// No answer is scripted, so the question is accepted. Deleting row 1 of A, B, C moves C up into
// row 1, and the cursor stays on that row number.
TEST_F(JanelaEntradaTeste, DeletarRespondidoSimApagaORegistroCorrente)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    Grade()->setCurrentIndex(Modelo()->index(1, 1));
    Botao("BitBtn6")->click();
    ASSERT_EQ(T().RecordCount(), 2);
    EXPECT_EQ(Modelo()->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(Modelo()->index(1, 0).data().toString(), QStringLiteral("C"));
    // O registro seguinte fica corrente.
    EXPECT_EQ(Grade()->currentIndex().row(), 1);
    // Reopening reads the table again, which shows that the deletion was stored and not just made
    // in memory.
    T().Close();
    T().Open();
    EXPECT_EQ(T().RecordCount(), 2);
}

// An untouched new row does not count as data. Both the single delete and the delete all button
// must answer with the same warning and ask nothing.
TEST_F(JanelaEntradaTeste, NadaParaDeletar)
{
    Abrir(); // só a linha nova
    Botao("BitBtn6")->click();
    janela->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    ASSERT_EQ(caixas.mostradas.size(), 2);
    for (const auto& p : caixas.mostradas) {
        EXPECT_EQ(p.texto, QStringLiteral("Não há dados para excluir!"));
        EXPECT_EQ(p.titulo, QStringLiteral("Mensagem"));
        EXPECT_EQ(p.tipo, Tipo::Aviso);
    }
}

TEST_F(JanelaEntradaTeste, ApagarTodosRespondidoSimEsvaziaRespondidoNaoNao)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    auto* todos = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    // The refusal is used up by the first click, which keeps the 3 records. The second click finds
    // no scripted answer and is accepted.
    caixas.respostas = {Resposta::Nao};
    todos->click();
    EXPECT_EQ(T().RecordCount(), 3);
    todos->click();
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[1].texto, QStringLiteral("Deseja excluir TODOS os registros?"));
    EXPECT_EQ(caixas.mostradas[1].titulo, QStringLiteral("Exclusão"));
    // Deleting everything asks with the warning type, while deleting one record asks with the
    // confirmation type.
    EXPECT_EQ(caixas.mostradas[1].tipo, Tipo::Aviso);
    EXPECT_EQ(caixas.mostradas[1].botoes, Botoes::SimNao);
    EXPECT_EQ(T().RecordCount(), 0);
    // Emptying the table leaves no row at all, unlike opening an empty table, which offers one new
    // row.
    EXPECT_EQ(Modelo()->rowCount(), 0);
    janela->close();
    T().Open();
    EXPECT_EQ(T().RecordCount(), 0);
}

// The key is checked when the row is posted, not while it is typed. A refused row must keep its
// text, its insertion state and the cursor, so that the user can correct it in place.
TEST_F(JanelaEntradaTeste, ChaveRepetidaDigitadaNaGrade)
{
    Pontos({QStringLiteral("P1"), QStringLiteral("P2")});
    Abrir();
    Botao("BitBtn5")->click(); // Adicionar
    ASSERT_EQ(Modelo()->rowCount(), 3);
    Digitar(2, 0, QStringLiteral("P1"));
    // Sair da linha tenta gravar: a tabela recusa e a linha continua em inserção.
    Grade()->setCurrentIndex(Modelo()->index(0, 0));
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::Ok);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("Violação de chave")));
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("P1")));
    EXPECT_EQ(T().State(), Tabela::Estado::Insercao);
    // The move to row 0 has to be undone by the grid, because the refused row at 2 is still
    // pending.
    EXPECT_EQ(Grade()->currentIndex().row(), 2);
    EXPECT_EQ(T().RecordCount(), 2);
    // Corrigida, a linha grava ao sair.
    Digitar(2, 0, QStringLiteral("P3"));
    Botao("BitBtn1")->click();
    EXPECT_EQ(T().RecordCount(), 3);
    // The count is still 1, so the corrected row was stored without a second message.
    EXPECT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(Modelo()->index(2, 0).data().toString(), QStringLiteral("P3"));
}

// The decimal separator is the comma. "2.5" is refused as soon as the cell is left, before the row
// is posted, while "2,5" is stored as the number 2.5.
TEST_F(JanelaEntradaTeste, NumeroDigitadoComVirgulaEComPonto)
{
    Abrir();
    Digitar(0, 0, QStringLiteral("X1"));
    Digitar(0, 2, QStringLiteral("2.5"));
    Grade()->setCurrentIndex(Modelo()->index(0, 3)); // sai da célula
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].texto, QStringLiteral("'2.5' não é um valor numérico válido."));
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(T().State(), Tabela::Estado::Insercao);
    Digitar(0, 2, QStringLiteral("2,5"));
    Botao("BitBtn5")->click(); // Adicionar grava a linha
    EXPECT_EQ(caixas.mostradas.size(), 1);
    ASSERT_EQ(T().RecordCount(), 1);
    // Compares the stored value itself, so text that merely looks like a number would not pass.
    // Position 2 is "E_Imagem", the column typed into above.
    EXPECT_TRUE(T().Registros()[0].valores[2] == ValorCampo(2.5));
}

// Follows an edit from the editor to the disk: typing puts the table in edit state, moving to the
// next record posts it, and a table reopened without the window must show the new text.
TEST_F(JanelaEntradaTeste, EdicaoGravadaAoSairDaLinhaVaiParaODisco)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    Digitar(0, 1, QStringLiteral("nova descrição"));
    EXPECT_EQ(T().State(), Tabela::Estado::Edicao);
    Botao("BitBtn3")->click(); // Próximo
    EXPECT_EQ(T().State(), Tabela::Estado::Navegacao);
    janela->close();
    janela.reset();
    T().Open();
    // Reads the current record, which after `Open()` is the first one, point A.
    EXPECT_EQ(T().AsString(QStringLiteral("Descrição")), QStringLiteral("nova descrição"));
}

TEST_F(JanelaEntradaTeste, ListaDeEscolhaDaExclusao)
{
    Pontos({QStringLiteral("A")});
    Abrir();
    const QModelIndex i = Modelo()->index(0, 9);
    Grade()->setCurrentIndex(i);
    if (!Grade()->Delegado()->EditorAberto())
        Grade()->edit(i);
    auto* c = qobject_cast<QComboBox*>(Grade()->Delegado()->EditorAberto());
    ASSERT_TRUE(c);
    // The list offers a blank item and "Sim". A stored false has no item of its own.
    ASSERT_EQ(c->count(), 2);
    EXPECT_TRUE(c->itemText(0).isEmpty());
    EXPECT_EQ(c->itemText(1), QStringLiteral("Sim"));
    c->setCurrentIndex(1);
    // Changing the index from code does not emit `activated`, which Qt reserves for a choice made
    // by the user, so the test emits it to make the choice count.
    emit c->activated(1);
    EXPECT_EQ(Modelo()->index(0, 9).data().toString(), QStringLiteral("Sim"));
    Botao("BitBtn1")->click();
    EXPECT_TRUE(T().AsBoolean(QStringLiteral("Exc_alt")));
}

// The field has three states: null shows as blank, true as "Sim" and false as "Não". The editor
// must show a stored false without offering it, and choosing the blank item must turn it into
// null.
TEST_F(JanelaEntradaTeste, ListaDeEscolhaMostraOValorDaCelula)
{
    // "Não" (falso gravado, por exemplo, por uma importação) não está na lista, mas aparece.
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    // The values are written straight to the table because the choice list cannot produce a false.
    // It is closed again so that the window opens it in the usual way.
    T().Open();
    T().Edit();
    T().SetBoolean(QStringLiteral("Exclusão"), false);
    T().SetBoolean(QStringLiteral("Exc_alt"), true);
    T().Post();
    T().Close();
    Abrir();
    struct Caso {
        int coluna;
        const char* celula;
        int item; // item escolhido no editor (-1 = nenhum)
        const char* mostrado;
    };
    for (const Caso& c : {Caso{8, "Não", -1, "Não"}, Caso{9, "Sim", 1, "Sim"}}) {
        SCOPED_TRACE(c.coluna);
        const QModelIndex i = Modelo()->index(0, c.coluna);
        Grade()->setCurrentIndex(i);
        if (!Grade()->Delegado()->EditorAberto())
            Grade()->edit(i);
        auto* lista = qobject_cast<QComboBox*>(Grade()->Delegado()->EditorAberto());
        ASSERT_TRUE(lista);
        EXPECT_EQ(i.data().toString(), QString::fromUtf8(c.celula));
        EXPECT_EQ(lista->currentIndex(), c.item);
        // With no item selected a combo box displays its placeholder. Column 8 holds false, so its
        // index is -1 and "Não" must be the placeholder; column 9 holds true, so item 1 gives
        // "Sim" as the current text.
        EXPECT_EQ(c.item >= 0 ? lista->currentText() : lista->placeholderText(), QString::fromUtf8(c.mostrado));
    }
    // Escolher o item vazio sobre o "Não" limpa o campo.
    Grade()->setCurrentIndex(Modelo()->index(0, 8));
    if (!Grade()->Delegado()->EditorAberto())
        Grade()->edit(Modelo()->index(0, 8));
    auto* lista = qobject_cast<QComboBox*>(Grade()->Delegado()->EditorAberto());
    ASSERT_TRUE(lista);
    lista->setCurrentIndex(0);
    emit lista->activated(0);
    // Going to the last record leaves row 0, which posts the cleared field.
    Botao("BitBtn4")->click();
    EXPECT_TRUE(Modelo()->index(0, 8).data().toString().isEmpty());
    // An empty variant means null. Checking the variant tells null apart from false, which a check
    // of the boolean alone could miss.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        T().Registros()[0].valores[T().EsquemaTabela().IndiceCampo(QStringLiteral("Exclusão"))]));
    EXPECT_TRUE(caixas.mostradas.isEmpty());
}

// A plain combo box changes its choice on arrow keys and on the wheel, so walking down the column
// could mark points by accident. Here those inputs must leave the values alone, while a deliberate
// key still chooses.
TEST_F(JanelaEntradaTeste, SetasERodaNaListaDeEscolhaAndamSemTrocarOValor)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    janela->activateWindow();
    Grade()->setFocus();
    Grade()->setCurrentIndex(Modelo()->index(0, 8)); // "2D - Não considerar?"
    QApplication::processEvents();
    // Looks the editor up at each use, because moving to another row can replace it and a kept
    // pointer could go stale.
    auto Lista = [this] { return qobject_cast<QComboBox*>(Grade()->Delegado()->EditorAberto()); };
    ASSERT_TRUE(Lista());
    // Cada tecla muda de linha como numa coluna de texto; nenhum ponto fica marcado.
    struct Caso {
        Qt::Key tecla;
        int linha;
    };
    // Starting at row 0, the keys lead to rows 1, 2, 1 and 0. The column stays 8 throughout.
    for (const Caso& c : {Caso{Qt::Key_Down, 1}, Caso{Qt::Key_Down, 2}, Caso{Qt::Key_Up, 1}, Caso{Qt::Key_PageUp, 0}}) {
        SCOPED_TRACE(c.tecla);
        QComboBox* lista = Lista();
        ASSERT_TRUE(lista);
        QTest::keyClick(lista, c.tecla);
        QApplication::processEvents();
        EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(c.linha, 8));
        // Still in navigation state, so the key did not even begin an edit.
        EXPECT_EQ(T().State(), Tabela::Estado::Navegacao);
    }
    // A roda do mouse sobre a lista também não escolhe "Sim".
    QComboBox* lista = Lista();
    ASSERT_TRUE(lista);
    // A negative vertical delta is a turn towards the user. On an ordinary list at item 0 it would
    // select the next item, "Sim".
    QWheelEvent roda(QPointF(5, 5), lista->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista, &roda);
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_EQ(T().State(), Tabela::Estado::Navegacao);
    for (int linha = 0; linha < 3; ++linha)
        EXPECT_TRUE(Modelo()->index(linha, 8).data().toString().isEmpty()) << linha;
    // Reads the records again from storage, so a mark that had been saved without showing in the
    // grid would be found too.
    T().Close();
    T().Open();
    for (const Registro& r : T().Registros())
        EXPECT_TRUE(std::holds_alternative<std::monostate>(
            r.valores[T().EsquemaTabela().IndiceCampo(QStringLiteral("Exclusão"))]));
    // Escolher de propósito continua valendo: a letra "S" escolhe "Sim".
    janela->close();
    // The old window must be gone before `Abrir()` builds another on the same table.
    janela.reset();
    Abrir();
    janela->activateWindow();
    Grade()->setFocus();
    Grade()->setCurrentIndex(Modelo()->index(1, 8));
    QApplication::processEvents();
    ASSERT_TRUE(Lista());
    QTest::keyClick(Lista(), Qt::Key_S);
    EXPECT_EQ(Modelo()->index(1, 8).data().toString(), QStringLiteral("Sim"));
}

// Adding takes the grid from 2 rows to 3, and moving away untouched brings it back to 2 with no
// message and no empty record.
TEST_F(JanelaEntradaTeste, LinhaNovaIntocadaSomeAoNavegar)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    Botao("BitBtn5")->click();
    EXPECT_EQ(Modelo()->rowCount(), 3);
    Botao("BitBtn1")->click();
    EXPECT_EQ(Modelo()->rowCount(), 2);
    EXPECT_EQ(T().RecordCount(), 2);
    EXPECT_TRUE(caixas.mostradas.isEmpty());
}

// Walks the keyboard through one continuous scenario, so each step depends on the rows left by the
// one before. The grid has 2 rows, then 3 with a new row, 4 after "C" is stored and another row
// opens, and 3 again after Esc.
TEST_F(JanelaEntradaTeste, TeclasDaGrade)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    Grade()->setFocus();
    // Seta para baixo na última linha abre uma linha nova; na linha nova intocada, nada.
    Grade()->setCurrentIndex(Modelo()->index(1, 0));
    QTest::keyClick(Grade(), Qt::Key_Down);
    EXPECT_TRUE(Modelo()->Inserindo());
    EXPECT_EQ(Modelo()->rowCount(), 3);
    QTest::keyClick(Grade(), Qt::Key_Down);
    EXPECT_EQ(Modelo()->rowCount(), 3);
    // Com algo digitado, a seta grava e abre outra.
    Digitar(2, 0, QStringLiteral("C"));
    // Sent to the open editor and not to the grid, since that is where the key arrives while the
    // user is typing.
    QTest::keyClick(Grade()->Delegado()->EditorAberto(), Qt::Key_Down);
    EXPECT_EQ(T().RecordCount(), 3);
    EXPECT_EQ(Modelo()->rowCount(), 4);
    EXPECT_TRUE(Modelo()->LinhaNovaIntocada());
    // O editor continua aberto na linha nova, na mesma coluna.
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(3, 0));
    EXPECT_TRUE(Grade()->Delegado()->EditorAberto());
    // Esc desfaz a linha nova; numa linha em edição, desfaz a edição.
    QTest::keyClick(Grade(), Qt::Key_Escape);
    EXPECT_FALSE(Modelo()->Inserindo());
    EXPECT_EQ(Modelo()->rowCount(), 3);
    Digitar(0, 1, QStringLiteral("outra"));
    // Hands the editor's text to the model first, so that Esc is tested against a pending row edit
    // and must bring back the stored "ponto A".
    Grade()->ConfirmarEditor();
    EXPECT_EQ(T().State(), Tabela::Estado::Edicao);
    QTest::keyClick(Grade(), Qt::Key_Escape);
    EXPECT_EQ(T().State(), Tabela::Estado::Navegacao);
    EXPECT_EQ(Modelo()->index(0, 1).data().toString(), QStringLiteral("ponto A"));
    // Ctrl+Del pede confirmação; Cancelar não apaga, OK apaga.
    caixas.respostas = {Resposta::Cancelar};
    QTest::keyClick(Grade(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(T().RecordCount(), 3);
    QTest::keyClick(Grade(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(T().RecordCount(), 2);
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Confirmacao);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::OkCancelar);
}

// A line edit has its own use for Ctrl+Del, which deletes text, so the grid must catch the key
// before the editor does. Three kinds of editor are tried, and each pass removes one record: 3, 2,
// 1, 0.
TEST_F(JanelaEntradaTeste, CtrlDelNoEditorAbertoPedeConfirmacaoEApaga)
{
    // O editor fica sempre aberto: é nele que o usuário aperta Ctrl+Del.
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    janela->activateWindow();
    Grade()->setFocus();
    for (const int coluna : {1, 2, 8}) { // texto, número, lista de escolha
        SCOPED_TRACE(coluna);
        // Cleared in each pass so that the count of one message below refers to this column alone.
        caixas.mostradas.clear();
        const int antes = T().RecordCount();
        Grade()->setCurrentIndex(Modelo()->index(0, coluna));
        QApplication::processEvents();
        QWidget* editor = Grade()->Delegado()->EditorAberto();
        ASSERT_TRUE(editor);
        caixas.respostas = {Resposta::Cancelar};
        QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(caixas.mostradas.size(), 1);
        EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Confirmacao);
        EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::OkCancelar);
        EXPECT_EQ(T().RecordCount(), antes);
        // The editor is fetched again because the cancelled question may have replaced it. One
        // must still be open.
        editor = Grade()->Delegado()->EditorAberto();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(T().RecordCount(), antes - 1);
    }
    EXPECT_EQ(T().RecordCount(), 0);
}

// Tab must follow the visible columns and cross rows without jumping from the last cell back to
// the first record. The hidden columns 10 to 13 are skipped.
TEST_F(JanelaEntradaTeste, TabNaoDaAVoltaParaOTopoDaGrade)
{
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    janela->activateWindow();
    Grade()->setFocus();
    const int ultima = 14; // "Vegetado?", depois das discrepâncias escondidas
    // Sends the key to the open editor, or to the grid if there is none. Qt reports Shift+Tab as
    // `Key_Backtab`, so the Shift modifier goes with it.
    auto Tab = [this](Qt::Key tecla) {
        QWidget* ed = Grade()->Delegado()->EditorAberto();
        QTest::keyClick(ed ? ed : static_cast<QWidget*>(Grade()), tecla,
                        tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    };
    // Shift+Tab na primeira célula: última coluna da mesma linha, sem mudar de registro.
    Grade()->setCurrentIndex(Modelo()->index(0, 0));
    Tab(Qt::Key_Backtab);
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(0, ultima));
    EXPECT_EQ(T().RecNo(), 0);
    // Tab no meio da grade passa à primeira coluna da linha seguinte.
    Tab(Qt::Key_Tab);
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(1, 0));
    // Tab depois da última célula abre uma linha nova (como a seta para baixo), não volta ao "A".
    Grade()->setCurrentIndex(Modelo()->index(1, ultima));
    Tab(Qt::Key_Tab);
    EXPECT_TRUE(Modelo()->Inserindo());
    EXPECT_EQ(Modelo()->rowCount(), 3);
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(2, 0));
    EXPECT_TRUE(Grade()->Delegado()->EditorAberto());
    // Na linha nova intocada, nada de outra linha; com algo digitado, grava e abre outra.
    Grade()->setCurrentIndex(Modelo()->index(2, ultima));
    Tab(Qt::Key_Tab);
    EXPECT_EQ(Modelo()->rowCount(), 3);
    // Leaving the last cell of an untouched new row returns to that row's first column, so
    // repeated Tabs cannot pile up empty rows.
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(2, 0));
    Digitar(2, 0, QStringLiteral("C"));
    Grade()->setCurrentIndex(Modelo()->index(2, ultima));
    Tab(Qt::Key_Tab);
    EXPECT_EQ(T().RecordCount(), 3);
    EXPECT_EQ(Modelo()->rowCount(), 4);
    EXPECT_TRUE(Modelo()->LinhaNovaIntocada());
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(3, 0));
    EXPECT_TRUE(caixas.mostradas.isEmpty());
    // Grade só de leitura: Tab na última célula fica na última linha.
    Botao("BitBtn1")->click();
    // Set after the first record button has dropped the untouched row, which takes the grid from 4
    // rows to 3. With no insertion allowed, Tab on the last cell goes to column 0 of the same row.
    Modelo()->DefinirSomenteLeitura(true);
    Grade()->setCurrentIndex(Modelo()->index(2, ultima));
    Tab(Qt::Key_Tab);
    EXPECT_EQ(Modelo()->rowCount(), 3);
    EXPECT_EQ(Grade()->currentIndex(), Modelo()->index(2, 0));
}

TEST_F(JanelaEntradaTeste, LinhaNovaIntocadaSomeQuandoAGradePerdeOFoco)
{
    Pontos({QStringLiteral("A")});
    Abrir();
    janela->activateWindow();
    Botao("BitBtn5")->click();
    Grade()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Modelo()->Inserindo());
    // Without real focus there is no focus loss to observe and the checks below would mean
    // nothing. The focus may also sit in the cell editor, a descendant of the grid, which is
    // accepted as well.
    if (QApplication::focusWidget() != Grade() && !Grade()->isAncestorOf(QApplication::focusWidget()))
        GTEST_SKIP() << "a plataforma não deu o foco à janela";
    // The button receives focus but is not clicked, so the row can disappear because of the focus
    // change and not because of navigation.
    Botao("BitBtn1")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Modelo()->Inserindo());
    EXPECT_EQ(Modelo()->rowCount(), 1);
    // Linha com algo digitado não some com o foco.
    Botao("BitBtn5")->click();
    Digitar(1, 0, QStringLiteral("B"));
    // Passes "B" to the model while the row stays in insertion, so the row is no longer untouched
    // when the focus leaves.
    Grade()->ConfirmarEditor();
    Botao("BitBtn1")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Modelo()->Inserindo());
    EXPECT_EQ(Modelo()->rowCount(), 2);
}

// Posting the pending row reorders the grid during the click. The rows B, D, A become A, B, D, so
// following the clicked row number 1 would land on B; the window must follow the record D to row
// 2.
TEST_F(JanelaEntradaTeste, CliqueEmOutraLinhaGravaEAcompanhaORegistro)
{
    Pontos({QStringLiteral("B"), QStringLiteral("D")});
    Abrir();
    Botao("BitBtn5")->click();
    Digitar(2, 0, QStringLiteral("A"));
    // Clique no "D" (linha 1 antes de gravar): "A" vai para o topo e o "D" para a linha 2.
    const QRect r = Grade()->visualRect(Modelo()->index(1, 1));
    QTest::mouseClick(Grade()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(T().RecordCount(), 3);
    EXPECT_EQ(Modelo()->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(T().AsString(QStringLiteral("Ponto")), QStringLiteral("D"));
    EXPECT_EQ(Grade()->currentIndex().row(), 2);
    EXPECT_EQ(Grade()->currentIndex().column(), 1);
    // Exactly one cell may be selected, so no selection is left behind at the old position.
    EXPECT_EQ(Grade()->selectionModel()->selectedIndexes(), QModelIndexList({Grade()->currentIndex()}));
    EXPECT_TRUE(caixas.mostradas.isEmpty());
}

// The window is closed with the editor still open. Closing must take the typed text, post the row
// and store it, because no other step here does so.
TEST_F(JanelaEntradaTeste, LinhaDigitadaNaoSePerdeAoFecharAJanela)
{
    Abrir();
    Digitar(0, 0, QStringLiteral("Z9"));
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    T().Open();
    ASSERT_EQ(T().RecordCount(), 1);
    EXPECT_EQ(T().AsString(QStringLiteral("Ponto")), QStringLiteral("Z9"));
}

TEST_F(JanelaEntradaTeste, FecharComChaveRepetidaPendenteNaoFechaNemPerde)
{
    Pontos({QStringLiteral("P1")});
    Abrir();
    Botao("BitBtn5")->click();
    Digitar(1, 0, QStringLiteral("P1"));
    // `close()` returns false when the window rejects the close event. The refused key leaves the
    // window open and the row in insertion, so the text can still be corrected.
    EXPECT_FALSE(janela->close());
    EXPECT_EQ(caixas.mostradas.size(), 1);
    EXPECT_TRUE(T().Active());
    EXPECT_EQ(T().State(), Tabela::Estado::Insercao);
}

TEST_F(JanelaEntradaTeste, SalvarEmTextoMostraAExportacaoEAJanelaContinuaComATabela)
{
    ASSERT_TRUE(JanelaRegistrada(QStringLiteral("TFexporta")));
    std::unique_ptr<QWidget> exporta(CriarJanela(QStringLiteral("TFexporta"), nullptr));
    // Registers the instance that the button is expected to show, so that the test can hide it
    // later. The registry is given a plain pointer; ownership stays with `exporta`.
    GuardarInstancia(QStringLiteral("TFexporta"), exporta.get());
    Pontos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Abrir();
    Grade()->setCurrentIndex(Modelo()->index(1, 0));
    auto* s1 = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_TRUE(s1->isEnabled());
    s1->click();
    EXPECT_TRUE(exporta->isVisible());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(T().Active());
    // A exportação fecha (ou move) a tabela ao terminar; a janela a retoma no mesmo registro.
    T().Close();
    exporta->hide();
    QApplication::processEvents();
    EXPECT_TRUE(T().Active());
    EXPECT_EQ(T().RecNo(), 1);
    EXPECT_EQ(Grade()->currentIndex().row(), 1);
    EXPECT_EQ(Modelo()->rowCount(), 3);
    // Unregisters the pointer before `exporta` is destroyed at the end of the test, or the
    // registry would keep a dangling one.
    GuardarInstancia(QStringLiteral("TFexporta"), nullptr);
}

// The project location points at an empty folder, so opening the table fails. The error must name
// the missing table file.
TEST_F(JanelaEntradaTeste, TabelaQueFaltaDaErroEmPortuguesEFechaAJanela)
{
    QTemporaryDir vazia;
    dm->DefinirLocal(QDir::toNativeSeparators(vazia.path()) + QDir::separator());
    Abrir();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::Ok);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("dadospec.DB")))
        << caixas.mostradas[0].texto.toStdString();
    // Gives the window another turn of the event loop in which to close itself after the failed
    // opening.
    QApplication::processEvents();
    EXPECT_FALSE(janela->isVisible());
}

// Separates posting a record from writing its file. The folder is removed while the table is open,
// so the record is accepted in memory but cannot reach the disk until the folder returns.
TEST_F(JanelaEntradaTeste, ArquivoQueNaoPodeSerGravadoDaErroEmPortugues)
{
    QTemporaryDir outra;
    CriarProjetoVazio(outra.path());
    dm->DefinirLocal(QDir::toNativeSeparators(outra.path()) + QDir::separator());
    Abrir();
    // A pasta some com a tabela aberta: gravar a linha tem de falhar com mensagem clara.
    ASSERT_TRUE(outra.remove());
    Digitar(0, 0, QStringLiteral("Q1"));
    Botao("BitBtn1")->click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    const QString texto = caixas.mostradas[0].texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("dadospec"))) << texto.toStdString();
    // The operating system's English wording must not leak into the message.
    EXPECT_FALSE(texto.contains(QStringLiteral("No such file"))) << texto.toStdString();
    EXPECT_TRUE(T().Active());
    // Fechar tenta gravar de novo e não consegue: a janela fica, nada some da memória.
    EXPECT_FALSE(janela->close());
    // The record counts although the write failed, unlike a row refused for its key, which stays
    // out of the count.
    EXPECT_EQ(T().RecordCount(), 1);
    // Sem a pasta de volta a janela não fecha; recriada, fecha e grava.
    ASSERT_TRUE(QDir().mkpath(outra.path()));
    EXPECT_TRUE(janela->close());
    EXPECT_TRUE(QFile::exists(outra.path() + QStringLiteral("/dadospec.DB")));
    // Points `dm` back at the fixture's own project before the temporary folder of this test is
    // destroyed.
    dm->DefinirLocal(Local());
}

} // namespace

namespace {

// Outro programa grava o projeto com a janela aberta: antes de gravar, a janela pergunta.
TEST_F(JanelaEntradaTeste, DadosAlteradosPorOutroProgramaPerguntaAntesDeGravar)
{
    const QString pergunta = QStringLiteral("Os dados deste projeto foram alterados por outro programa; recarregar?");
    Pontos({QStringLiteral("A"), QStringLiteral("B")});
    Abrir();
    const auto cli = apoio::ExecutarCli({"definir", pasta.path(), "coordenadas", "C", "Descrição=de outro programa"});
    ASSERT_EQ(cli.codigo, 0) << cli.erro.toStdString();
    // The outside write does not refresh the open grid, which still shows A and B although the
    // disk now has three points.
    EXPECT_EQ(Modelo()->rowCount(), 2);

    // Não: nada é gravado e a linha continua em edição com o que foi digitado.
    Digitar(0, 1, QStringLiteral("nova descrição"));
    caixas.respostas = {Resposta::Nao};
    Botao("BitBtn3")->click(); // Próximo
    // Two boxes: the scripted refusal answers the question, and the second one tells the user that
    // the edit is still pending.
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[0].texto, pergunta);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::SimNao);
    EXPECT_EQ(caixas.mostradas[1].texto, QStringLiteral("Nada foi gravado; a edição continua pendente."));
    EXPECT_EQ(T().State(), Tabela::Estado::Edicao);
    EXPECT_EQ(Modelo()->index(0, 1).data().toString(), QStringLiteral("nova descrição"));
    {
        // A separate table object reads the files itself, so it shows the disk and not the
        // window's memory: three points, with A's old description.
        Tabela outra(EsquemaDados());
        outra.SetDatabaseName(Local());
        outra.Open();
        EXPECT_EQ(outra.RecordCount(), 3);
        EXPECT_EQ(outra.AsString(QStringLiteral("Descrição")), QStringLiteral("ponto A"));
        outra.Close();
    }

    // Sim: recarrega, grava a edição por cima e a grade mostra também o ponto do outro.
    caixas.mostradas.clear();
    Botao("BitBtn3")->click();
    // No answer is scripted now, so reloading is accepted. The list must hold the question alone,
    // which means the write that follows raised no error.
    ASSERT_EQ(caixas.Textos(), QStringList{pergunta});
    EXPECT_EQ(T().State(), Tabela::Estado::Navegacao);
    ASSERT_EQ(Modelo()->rowCount(), 3);
    EXPECT_EQ(Modelo()->index(2, 1).data().toString(), QStringLiteral("de outro programa"));
    janela->close();
    janela.reset();
    T().Open();
    EXPECT_EQ(T().RecordCount(), 3);
    EXPECT_EQ(T().AsString(QStringLiteral("Descrição")), QStringLiteral("nova descrição"));
}

} // namespace
