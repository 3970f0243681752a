// Diálogo de importação dirigido pelos controles (plataforma sem tela).
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/registro_janelas.h"
#include "comum/apoio.h"
#include "exchange/Uimporta.h"
#include "gui_troca/apoio_janelas_troca.h"

namespace {

class JanelaImporta : public apoio_janelas_troca::JanelaTroca {
protected:
    void SetUp() override
    {
        JanelaTroca::SetUp();
        janela.reset(CriarJanela(QStringLiteral("TFimporta"), nullptr));
        ASSERT_TRUE(janela);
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
    void Importar(const QString& arquivo, int tipo, int separador, int estrutura)
    {
        Controle<QLineEdit>("Edit1")->setText(arquivo);
        Controle<QRadioButton>(tipo == 0 ? "RadioGroup1_0" : "RadioGroup1_1")->click();
        Controle<QComboBox>("ComboBox1")->setCurrentIndex(separador);
        Controle<QComboBox>(tipo == 0 ? "ComboBox2" : "ComboBox3")->setCurrentIndex(estrutura);
        Controle<QPushButton>("BitBtn1")->click();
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
    const QRect area = tela->availableGeometry();
    QWidget dono;
    dono.setGeometry(area.left(), area.top(), 200, 150);
    dono.show();
    TFimporta d(&dono);
    d.show();
    const QPoint centro = area.center();
    const QPoint meio = d.frameGeometry().center();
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
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), dir.filePath(QStringLiteral("escolhido.txt")));
}

TEST_F(JanelaImporta, ImportaMostraAConfirmacaoEEsconde)
{
    Importar(apoio::Dado(QStringLiteral("troca/coordenadas_utf8.txt")), 0, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Confirmacao);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo carregado com sucesso!\n3 pontos de controle verificados."));
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(dm->tbDados.Active());
    dm->tbDados.Open();
    EXPECT_EQ(dm->tbDados.RecordCount(), 3);
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Ponto")), QStringLiteral("Açude1"));
}

TEST_F(JanelaImporta, DistanciasNaTabelaNbr)
{
    Importar(apoio::Dado(QStringLiteral("troca/distancias.txt")), 1, 0, 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Confirmacao);
    dm->tbNbr.Open();
    EXPECT_EQ(dm->tbNbr.RecordCount(), 2);
    EXPECT_EQ(dm->tbNbr.AsFloat(QStringLiteral("D_planta")), 125.32);
    dm->tbDados.Open();
    EXPECT_EQ(dm->tbDados.RecordCount(), 0);
}

TEST_F(JanelaImporta, ErrosDeixamODialogoAberto)
{
    struct Caso {
        QByteArray conteudo;
        int tipo;
        mensagens::Botoes botoes;
        QString texto;
    };
    const Caso casos[] = {
        {"P1;1;2;3;4;5;6", 0, mensagens::Botoes::OkCancelar,
         QStringLiteral("Importação interrompida na linha 1: estrutura do arquivo inadequada. Nenhuma linha foi gravada.")},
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
        mostradas.clear();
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
    EXPECT_TRUE(Controle<QComboBox>("ComboBox3")->isVisible());
    // Fechar pela moldura também só esconde.
    janela->close();
    EXPECT_FALSE(janela->testAttribute(Qt::WA_DeleteOnClose));
}

} // namespace
