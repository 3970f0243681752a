// Janela TFinternacional: páginas, parâmetros digitados, execução sobre a tabela de verdade,
// recusa com poucos pontos, número mal digitado, a caixa do diálogo de relatório e o gráfico
// de barras das discrepâncias pelo botão Gráficos.
#include <QBarSet>
#include <QCheckBox>
#include <QMenu>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "analysis/Ugraficos_comum.h"
#include "analysis/Uinternacional.h"
#include "app/Uregistro_janelas.h"
#include "comum/leitura_janela.h"
#include "comum/projeto_janelas.h"
#include "data/Tabela.h"

namespace {

class JanelaInternacional : public apoio::ProjetoComJanelas, protected apoio::LeituraJanela {
protected:
    void SetUp() override
    {
        ProjetoComJanelas::SetUp();
        ResultadoInternacionalAtual = {};
    }
    void TearDown() override
    {
        janela.reset();
        ResultadoInternacionalAtual = {};
        ProjetoComJanelas::TearDown();
    }
    // n pontos com dx = ±0,03, dy = ±0,03, dz = ±0,01 (RMSE_x = RMSE_y = 0,03).
    void Gravar(int n, bool vegetadoPrimeiro = false)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        {
            Tabela::Lote lote(t);
            for (int i = 0; i < n; ++i) {
                const double s = i % 2 ? -1.0 : 1.0, u = (i / 2) % 2 ? -1.0 : 1.0;
                t.Append();
                t.SetString(QStringLiteral("Ponto"), QStringLiteral("P%1").arg(i + 1, 2, 10, QChar('0')));
                t.SetFloat(QStringLiteral("E_Campo"), 1000.0 + i);
                t.SetFloat(QStringLiteral("N_Campo"), 2000.0 + i);
                t.SetFloat(QStringLiteral("H_Campo"), 500.0);
                t.SetFloat(QStringLiteral("E_Imagem"), 1000.0 + i + 0.03 * s);
                t.SetFloat(QStringLiteral("N_Imagem"), 2000.0 + i + 0.03 * u);
                t.SetFloat(QStringLiteral("H_Imagem"), 500.0 + 0.01 * s);
                t.SetBoolean(QStringLiteral("A3"), vegetadoPrimeiro && i == 0);
                t.Post();
            }
        }
        t.Close();
    }
    void Abrir()
    {
        janela.reset(CriarJanela(QStringLiteral("TFinternacional"), nullptr));
        ASSERT_NE(janela, nullptr);
        janela->show();
    }
    void Digitar(const char* caixa, const QString& texto)
    {
        Controle<QLineEdit>(janela.get(), QLatin1String(caixa))->setText(texto);
    }
    void Calcular() { Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click(); }
    QString T(const QString& r) { return Texto(janela.get(), r); }

    std::unique_ptr<QWidget> janela;
};

TEST_F(JanelaInternacional, PaginasECalculo)
{
    Gravar(20, true);
    Abrir();
    auto* abas = Controle<QTabWidget>(janela.get(), QStringLiteral("Paginas"));
    ASSERT_EQ(abas->count(), PaginasInternacional().size());
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Resumo"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("NSSDA"));
    EXPECT_EQ(abas->tabText(4), QStringLiteral("ASPRS 2023"));
    Digitar("EditClasseH", QStringLiteral("5"));
    Digitar("EditClasseV", QStringLiteral("2,5"));
    Digitar("EditEscala", QStringLiteral("1000"));
    Calcular();
    EXPECT_TRUE(mostradas.isEmpty());
    // RMSE_H = 0,0424 m ≤ 5 cm; RMSE_V (19 não vegetados) = 0,01 ≤ 2,5 cm.
    EXPECT_EQ(T(RotuloInternacionalAcuracia),
              QStringLiteral("ASPRS 2023: classe horizontal de 5 cm e vertical de 2,5 cm atendidas"));
    EXPECT_TRUE(
        T(RotuloInternacionalNssda).startsWith(QStringLiteral("NSSDA: Testado 0,0734 m de acurácia horizontal")));
    EXPECT_EQ(Celula(janela.get(), QStringLiteral("GradePontos"), 5, 1), QStringLiteral("Sim")); // P01 vegetado
    EXPECT_EQ(Celula(janela.get(), QStringLiteral("GradePontos"), 1, 1), QStringLiteral("0,03"));
    auto* classes = Controle<QTableWidget>(janela.get(), QStringLiteral("GradeClasses"));
    EXPECT_EQ(classes->rowCount(), 1 + 7 + 4); // cabeçalho, classes comuns, PEC-PCD A..D
    EXPECT_TRUE(T(QStringLiteral("NotaEstatisticas")).contains(QStringLiteral("Percentis por posto")));
    EXPECT_TRUE(ResultadoInternacionalAtual.executado);
    EXPECT_EQ(ResultadoInternacionalAtual.pontosVVegetados, 1);

    // O diálogo de relatório habilita a caixa depois da execução.
    std::unique_ptr<QWidget> rel(CriarJanela(QStringLiteral("TFrelatorio"), nullptr));
    rel->show();
    auto* caixa = Controle<QCheckBox>(rel.get(), QStringLiteral("CheckBox5"));
    EXPECT_EQ(caixa->text(), QStringLiteral("Padrões Internacionais"));
    EXPECT_TRUE(caixa->isEnabled());
}

TEST_F(JanelaInternacional, RecusasMostradasSemMudarATela)
{
    Gravar(2);
    Abrir();
    Calcular();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].texto.startsWith(QStringLiteral("São necessários ao menos 3")));
    EXPECT_TRUE(T(RotuloInternacionalAcuracia).isEmpty());
    EXPECT_FALSE(ResultadoInternacionalAtual.executado);

    mostradas.clear();
    Digitar("EditClasseH", QStringLiteral("5.0")); // só a vírgula é decimal na janela
    Calcular();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("'5.0' não é um valor numérico válido."));

    std::unique_ptr<QWidget> rel(CriarJanela(QStringLiteral("TFrelatorio"), nullptr));
    rel->show();
    EXPECT_FALSE(Controle<QCheckBox>(rel.get(), QStringLiteral("CheckBox5"))->isEnabled());
}

// "Barras das discrepâncias" abre o gráfico com uma barra por ponto e série, lidas do último
// resultado; pedido de novo depois de outra execução, a mesma janela mostra os pontos de agora.
TEST_F(JanelaInternacional, BarrasDasDiscrepanciasPeloBotaoGraficos)
{
    Gravar(20);
    Abrir();
    Digitar("EditEscala", QStringLiteral("1000"));
    Calcular();
    ASSERT_TRUE(ResultadoInternacionalAtual.executado);
    auto* botao = Controle<QPushButton>(janela.get(), QStringLiteral("BtnGraficos"));
    ASSERT_TRUE(botao->isEnabled());
    const auto pedirBarras = [&] {
        QMetaObject::invokeMethod(botao->menu(), "aboutToShow");
        auto* acao = botao->menu()->findChild<QAction*>(QStringLiteral("AcaoFigura_barras"));
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->text(), QStringLiteral("Barras das discrepâncias"));
        EXPECT_EQ(botao->menu()->actions().value(0), acao); // o primeiro, como nas outras análises
        ASSERT_TRUE(acao->isEnabled());
        acao->trigger();
    };
    pedirBarras();
    auto* g = janela->findChild<graficos::JanelaGrafico*>(QStringLiteral("TFgrafico5"));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Analise(), QStringLiteral("padroes-internacionais"));
    graficos::GraficoDiscrepancias* c = g->Grafico();
    ASSERT_EQ(c->Forma(), graficos::FormaGrafico::Barras);
    ASSERT_EQ(c->QuantidadeSeries(), 3);
    EXPECT_EQ(c->QuantidadeBarras(), 20);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(c->Conjunto(k)->count(), 20) << k;
    EXPECT_NEAR(c->Conjunto(0)->at(0), 0.03, 1e-9);  // dx de P01
    EXPECT_NEAR(c->Conjunto(2)->at(1), -0.01, 1e-9); // dz de P02
    ASSERT_EQ(c->Tolerancias().size(), 3);
    EXPECT_EQ(c->Tolerancias()[2].rotulo, QStringLiteral("PEC Classe A (0,28 m)"));

    // Outra tabela e outra execução: o mesmo pedido redesenha a janela aberta, agora na linha.
    Tabela& t = dm->tbDados;
    t.Open();
    t.ApagarTodos();
    t.Close();
    Gravar(250);
    Digitar("EditEscala", QString());
    Calcular();
    pedirBarras();
    EXPECT_EQ(janela->findChildren<graficos::JanelaGrafico*>().size(), 1);
    c = g->Grafico();
    EXPECT_EQ(c->Forma(), graficos::FormaGrafico::Linha);
    EXPECT_EQ(c->QuantidadePontos(), 250);
    EXPECT_EQ(c->QuantidadeBarras(), 0);
    EXPECT_EQ(c->Tolerancias().size(), 2); // sem a escala, só a NSSDA
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace

// Enter numa caixa de parâmetro roda o Calcular, como nas outras janelas de análise.
TEST_F(JanelaInternacional, EnterNaCaixaCalcula)
{
    Gravar(20, true);
    Abrir();
    Digitar("EditClasseH", QStringLiteral("5"));
    auto* caixa = Controle<QLineEdit>(janela.get(), QStringLiteral("EditClasseV"));
    caixa->setText(QStringLiteral("2,5"));
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(ResultadoInternacionalAtual.executado);
    EXPECT_EQ(T(RotuloInternacionalAcuracia),
              QStringLiteral("ASPRS 2023: classe horizontal de 5 cm e vertical de 2,5 cm atendidas"));
}
