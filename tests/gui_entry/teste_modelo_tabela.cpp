// Modelo de grade sobre a tabela de pontos: semântica de cursor, edição, cores e o
// verificador de modelos do Qt.
#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "entry/Ujanela_entrada.h"
#include "entry/Umodelo_tabela.h"
#include "gui_entry/apoio_entrada.h"

using apoio_entrada::ProjetoTemporario;

namespace {

// Drives the grid model over a real points table holding P2, P4 and P6, and compares what the grid
// shows with what the table stores. Changes go in through the model (setData, IrParaLinha,
// Executar) or straight to dm->tbDados, and both sides share one cursor, so the current row and
// the edit state must agree. An edit stays pending until the cursor leaves its row, and that move
// stores it or is refused. Error texts land in erros, while Qt's model tester watches the model's
// signals throughout.
class ModeloTabelaTeste : public ProjetoTemporario {
protected:
    void SetUp() override
    {
        // Order matters: the base fixture prepares the project, the points go in, and then the
        // table is opened and handed to the model.
        ProjetoTemporario::SetUp();
        Pontos({QStringLiteral("P2"), QStringLiteral("P4"), QStringLiteral("P6")});
        dm->tbDados.Open();
        modelo = std::make_unique<ModeloTabela>(dm->tbDados, ColunasEntradaDados());
        erros.clear();
        modelo->DefinirAvisoErro([this](const QString& t) { erros << t; });
        // Fatal mode ends the process on a broken model contract, so a wrong row insertion or
        // removal signal fails even a test that does not look for it.
        verificador = std::make_unique<QAbstractItemModelTester>(modelo.get(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The tester points at the model and the model was built on the table, so they are
        // destroyed in that order, before the base fixture ends the project.
        verificador.reset();
        modelo.reset();
        ProjetoTemporario::TearDown();
    }
    QString Celula(int linha, int coluna) const { return modelo->index(linha, coluna).data().toString(); }
    bool Definir(int linha, int coluna, const QString& texto)
    {
        return modelo->setData(modelo->index(linha, coluna), texto, Qt::EditRole);
    }

    std::unique_ptr<ModeloTabela> modelo;
    std::unique_ptr<QAbstractItemModelTester> verificador;
    QStringList erros;
};

TEST_F(ModeloTabelaTeste, LinhasEmOrdemDeChaveETitulos)
{
    ASSERT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(Celula(0, 0), QStringLiteral("P2"));
    EXPECT_EQ(Celula(2, 0), QStringLiteral("P6"));
    EXPECT_EQ(Celula(1, 1), QStringLiteral("ponto P4"));
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("E(m) teste"));
    EXPECT_EQ(modelo->LinhaCorrente(), 0);
    // The vertical header is the record indicator: an arrow on the current row, "I" while it is
    // being edited, "*" on a new row, and blank elsewhere.
    EXPECT_EQ(modelo->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    EXPECT_TRUE(modelo->headerData(1, Qt::Vertical).toString().isEmpty());
}

TEST_F(ModeloTabelaTeste, LinhaNovaNoFimEGravadaNaPosicaoDaChave)
{
    // Executar wraps a direct table operation so that the model follows it: the pending row
    // appears as a fourth one although nothing is stored yet.
    ASSERT_TRUE(modelo->Executar([] { dm->tbDados.Append(); }));
    ASSERT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->LinhaCorrente(), 3);
    EXPECT_TRUE(modelo->LinhaNovaIntocada());
    EXPECT_EQ(modelo->headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    ASSERT_TRUE(Definir(3, 0, QStringLiteral("P3")));
    ASSERT_TRUE(Definir(3, 2, QStringLiteral("2,5")));
    EXPECT_FALSE(modelo->LinhaNovaIntocada());
    // Sair da linha para a primeira grava; a nova linha cai entre P2 e P4.
    ASSERT_TRUE(modelo->IrParaLinha(0));
    EXPECT_EQ(dm->tbDados.RecordCount(), 4);
    EXPECT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(Celula(1, 0), QStringLiteral("P3"));
    EXPECT_EQ(Celula(1, 2), QStringLiteral("2,5"));
    EXPECT_EQ(modelo->LinhaCorrente(), 0);
    EXPECT_EQ(Celula(0, 0), QStringLiteral("P2"));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(ModeloTabelaTeste, LinhaNovaIntocadaSomeAoSair)
{
    ASSERT_TRUE(modelo->Executar([] { dm->tbDados.Append(); }));
    // An untouched new row is discarded instead of stored, so its empty key raises no error. It
    // was row 3, so destination 1 keeps its number.
    ASSERT_TRUE(modelo->IrParaLinha(1));
    EXPECT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(dm->tbDados.RecordCount(), 3);
    EXPECT_EQ(modelo->LinhaCorrente(), 1);
}

TEST_F(ModeloTabelaTeste, EdicaoNoLugarMudaChaveEReordena)
{
    ASSERT_TRUE(modelo->IrParaLinha(0));
    ASSERT_TRUE(Definir(0, 0, QStringLiteral("P9")));
    EXPECT_EQ(dm->tbDados.State(), Tabela::Estado::Edicao);
    EXPECT_EQ(modelo->headerData(0, Qt::Vertical).toString(), QStringLiteral("I"));
    // Destino P4 (linha 1 antes de gravar) é reencontrado pela chave depois da reordenação.
    ASSERT_TRUE(modelo->IrParaLinha(1));
    // With P2 renamed to P9 the order is P4, P6, P9. P4 moved from row 1 to row 0, hence the check
    // through LinhaCorrente instead of a fixed number.
    EXPECT_EQ(Celula(2, 0), QStringLiteral("P9"));
    EXPECT_EQ(Celula(modelo->LinhaCorrente(), 0), QStringLiteral("P4"));
}

TEST_F(ModeloTabelaTeste, ChaveRepetidaRecusadaLinhaContinuaEmEdicao)
{
    ASSERT_TRUE(modelo->Executar([] { dm->tbDados.Append(); }));
    ASSERT_TRUE(Definir(3, 0, QStringLiteral("P4")));
    // Storing fails, so the move is cancelled: the cursor stays on row 3, the typed key is kept
    // for correction and the table still counts 3 records.
    EXPECT_FALSE(modelo->IrParaLinha(0));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("Violação de chave"))) << erros[0].toStdString();
    EXPECT_EQ(dm->tbDados.State(), Tabela::Estado::Insercao);
    EXPECT_EQ(modelo->LinhaCorrente(), 3);
    EXPECT_EQ(Celula(3, 0), QStringLiteral("P4"));
    EXPECT_EQ(dm->tbDados.RecordCount(), 3);
}

TEST_F(ModeloTabelaTeste, NumeroComPontoRecusadoComVirgulaAceito)
{
    EXPECT_FALSE(Definir(0, 2, QStringLiteral("2.5")));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], QStringLiteral("'2.5' não é um valor numérico válido."));
    EXPECT_TRUE(Definir(0, 2, QStringLiteral("2,5")));
    // The value is read from the record still being edited; no move has stored it yet.
    EXPECT_DOUBLE_EQ(dm->tbDados.AsFloat(QStringLiteral("E_Imagem")), 2.5);
    EXPECT_EQ(Celula(0, 2), QStringLiteral("2,5"));
}

TEST_F(ModeloTabelaTeste, ListaDeExclusaoSimEVazio)
{
    const int col = 8; // "2D - Não considerar?"
    // The empty entry stands for no value and "Sim" for true; the list offers no way to enter
    // false.
    ASSERT_EQ(modelo->Colunas()[col].lista, QStringList({QString(), QStringLiteral("Sim")}));
    ASSERT_TRUE(Definir(0, col, QStringLiteral("Sim")));
    ASSERT_TRUE(modelo->IrParaLinha(1));
    EXPECT_EQ(Celula(0, col), QStringLiteral("Sim"));
    // Grid column 8 is field 12 of the stored record, as the grid's column order is not the
    // table's. Leaving the row first is what puts the value there.
    EXPECT_TRUE(dm->tbDados.Registros()[0].valores[12] == ValorCampo(true));
    ASSERT_TRUE(modelo->IrParaLinha(0));
    ASSERT_TRUE(Definir(0, col, QString()));
    ASSERT_TRUE(modelo->IrParaLinha(1));
    EXPECT_TRUE(Celula(0, col).isEmpty());
    // Clearing the cell stores null, not false.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(dm->tbDados.Registros()[0].valores[12]));
}

TEST_F(ModeloTabelaTeste, ValorIgualNaoComecaEdicao)
{
    // setData still answers true, but the table stays in navigation, so confirming an unchanged
    // cell leaves nothing pending.
    ASSERT_TRUE(Definir(1, 1, QStringLiteral("ponto P4")));
    EXPECT_EQ(dm->tbDados.State(), Tabela::Estado::Navegacao);
}

TEST_F(ModeloTabelaTeste, ColunaSoDeLeituraEGradeSoDeLeitura)
{
    // The fifth value marks a column read-only: true for Ponto, false for Residuo_E.
    QVector<ColunaGrade> colunas = {{QStringLiteral("Ponto"), QStringLiteral("Ponto"), 78, true, true, {}},
                                    {QStringLiteral("Residuo_E"), QStringLiteral("dE"), -1, true, false, {}}};
    ModeloTabela m(dm->tbDados, colunas);
    QAbstractItemModelTester v(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("X")));
    // The grid-wide setting overrides the column's own permission.
    m.DefinirSomenteLeitura(true);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(dm->tbDados.State(), Tabela::Estado::Navegacao);
}

TEST_F(ModeloTabelaTeste, CoresDeOutlierEExcluidoComExcluidoPrevalecendo)
{
    Tabela& t = dm->tbDados;
    t.MoverPara(0);
    t.Edit();
    t.SetBoolean(QStringLiteral("Grosseiro"), true);
    t.Post();
    t.MoverPara(1);
    t.Edit();
    t.SetBoolean(QStringLiteral("Grosseiro"), true);
    t.SetBoolean(QStringLiteral("Exclusão"), true);
    t.Post();
    // The edits above went straight to the table, so the model is told to reread it before the
    // colours are checked.
    modelo->Atualizar();
    modelo->DefinirCorLinha(CorExclusaoOutlier(EsquemaDados(), QStringLiteral("Exclusão")));
    EXPECT_EQ(modelo->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 255, 255));
    EXPECT_EQ(modelo->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(211, 211, 211));
    // A row with neither mark gives an invalid value, which leaves the view's default background
    // in place.
    EXPECT_FALSE(modelo->index(2, 0).data(Qt::BackgroundRole).isValid());
    // Pela coluna de exclusão da altimetria, o ponto 2 é só outlier.
    modelo->DefinirCorLinha(CorExclusaoOutlier(EsquemaDados(), QStringLiteral("Exc_alt")));
    EXPECT_EQ(modelo->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), CorOutlier());
}

TEST_F(ModeloTabelaTeste, TabelaFechadaPorOutroEReaberta)
{
    dm->tbDados.Close();
    // Enquanto fechada a grade não lê nada, sem travar.
    EXPECT_TRUE(Celula(0, 0).isEmpty());
    EXPECT_EQ(modelo->LinhaCorrente(), -1);
    ASSERT_TRUE(modelo->GarantirAberta());
    EXPECT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(Celula(0, 0), QStringLiteral("P2"));
}

TEST_F(ModeloTabelaTeste, ApagarTodasAsLinhas)
{
    ASSERT_TRUE(modelo->Executar([] {
        dm->tbDados.First();
        dm->tbDados.ApagarTodos();
    }));
    EXPECT_EQ(modelo->rowCount(), 0);
    // With no rows there is no current one: -1, the same answer as for a closed table.
    EXPECT_EQ(modelo->LinhaCorrente(), -1);
}

} // namespace
