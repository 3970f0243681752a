// "Cancelar" durante uma execução na janela: a barra e o botão à vista só durante a execução,
// o clique no botão para a execução no próximo passo com a recusa de cancelamento (a janela
// fica como antes, o registro de resultados não executado), a outra entrada do usuário é
// descartada e o fechamento espera o fim da execução.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "analysis/Ucalcula.h"
#include "comum/retrato_janela.h"
#include "gui_analise/apoio_janelas_analise.h"

using namespace apoio_analise;

namespace {

class JanelaCancelar : public apoio_janelas_analise::JanelaAnalise {
protected:
    void SetUp() override
    {
        JanelaAnalise::SetUp();
        QVector<QPair<double, double>> d;
        for (int i = 0; i < 12; ++i)
            d.append({0.5 * (i % 3), -0.25 * (i % 2)});
        Gravar(PontosComDiscrepancias(d));
        janela = std::make_unique<TFcalcula>();
        janela->resize(1400, 900);
        janela->show();
        QApplication::processEvents();
        Controle<QComboBox>(janela.get(), QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("10000"));
        Controle<QLineEdit>(janela.get(), QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
    }
    void TearDown() override
    {
        janela.reset();
        JanelaAnalise::TearDown();
    }
    // Na primeira vez que a barra chega a 'posicao', durante a execução, roda 'acao'.
    void DuranteAExecucao(int posicao, std::function<void()> acao)
    {
        auto* barra = Controle<QProgressBar>(janela.get(), QStringLiteral("ProgressBar1"));
        auto feito = std::make_shared<bool>(false);
        QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [=](int v) {
            if (*feito || v < posicao)
                return;
            *feito = true;
            acao();
        });
    }
    QPushButton* Botao(const char* nome) { return Controle<QPushButton>(janela.get(), QLatin1String(nome)); }

    std::unique_ptr<TFcalcula> janela;
};

} // namespace

TEST_F(JanelaCancelar, CliqueEmCancelarParaAExecucaoEDeixaAJanelaComoEstava)
{
    EXPECT_TRUE(Botao("BtnCancelar")->isHidden());
    const apoio::RetratoJanela inicial = apoio::RetratoJanela::De(janela.get());
    bool visivelDurante = false;
    DuranteAExecucao(20, [&] {
        visivelDurante = Botao("BtnCancelar")->isVisible();
        // Um segundo Calcular no meio da execução é descartado; o clique em Cancelar passa.
        QTest::mouseClick(Botao("BitBtn1"), Qt::LeftButton);
        QTest::mouseClick(Botao("BtnCancelar"), Qt::LeftButton);
    });
    Botao("BitBtn1")->click();
    EXPECT_TRUE(visivelDurante);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Análise cancelada pelo usuário."));
    EXPECT_FALSE(ResultadoDecretoPlanimetria.Executada);
    EXPECT_TRUE(Botao("BtnCancelar")->isHidden());
    const QStringList d = apoio::RetratoJanela::Diferencas(inicial, apoio::RetratoJanela::De(janela.get()));
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();

    // Sem cancelar, a execução vai até o fim.
    mostradas.clear();
    Botao("BitBtn1")->click();
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(ResultadoDecretoPlanimetria.Executada);
}

TEST_F(JanelaCancelar, FecharDuranteAExecucaoCancelaEFechaDepois)
{
    bool fechouDurante = true;
    DuranteAExecucao(10, [&] { fechouDurante = janela->close(); });
    Botao("BitBtn1")->click();
    EXPECT_FALSE(fechouDurante);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Análise cancelada pelo usuário."));
    EXPECT_FALSE(ResultadoDecretoPlanimetria.Executada);
    EXPECT_TRUE(janela->isVisible());
    QApplication::processEvents(); // o fechamento adiado
    EXPECT_FALSE(janela->isVisible());
}
