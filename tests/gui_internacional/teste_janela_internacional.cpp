// Janela TFinternacional: páginas, parâmetros digitados, execução sobre a tabela de verdade,
// recusa com poucos pontos, número mal digitado e a caixa do diálogo de relatório.
#include <QCheckBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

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
