// Recusa nas janelas da NBR 13.133 e do INCRA: só a mensagem aparece; a barra some, Calcular
// volta ao lugar e grades e rótulos ficam como antes do clique.
#include <QProgressBar>

#include "app/Uregistro_janelas.h"
#include "comum/retrato_janela.h"
#include "gui_analise_nbr/apoio_janelas_nbr.h"

namespace {

class RecusaNaJanela : public apoio_janelas_nbr::Janela {
protected:
    void TearDown() override
    {
        janela.reset();
        Janela::TearDown();
    }
    void Calcular(const QString& valor)
    {
        if (auto* c = janela->findChild<QComboBox*>(QStringLiteral("ComboBox1")))
            c->setEditText(valor);
        Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click();
    }

    std::unique_ptr<QWidget> janela;
};

TEST_F(RecusaNaJanela, JanelaFicaComoAntesDoClique)
{
    struct Caso {
        const char* classe;
        const char* valorCompleto; // execução completa antes da recusa; nullptr: recusa na janela recém-aberta
        const char* valorRecusado;
        QString mensagem;
    };
    const Caso casos[] = {
        {"TFcalcula_dist", "1000", "", QStringLiteral("Escala inadequada! Por favor insira uma escala válida.")},
        {"TFcalcula_dist", nullptr, "0", QStringLiteral("Escala inadequada! A escala deve ser maior que zero.")},
        {"TFaltimetrico_nbr", "1", "", QStringLiteral("Equidistância da curva de nível inadequada!")},
        // O INCRA roda o Shapiro-Wilk pelo R: aqui só a recusa com menos de 20 pontos.
        {"TFincra", nullptr, "",
         QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada de dados > Decreto 89.817 / "
                        "ET-CQDG / INCRA.")},
    };
    GravarNbr({0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0},
              {0.5, 0.6, 0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.0, 0.0});
    GravarPontos(QVector<QPair<double, double>>(19, {0.1, 0.1}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        janela.reset(CriarJanela(QLatin1String(c.classe), nullptr));
        ASSERT_NE(janela, nullptr);
        janela->show();
        janela->resize(1400, 900); // cabe a barra: a janela não cresce durante a execução
        if (c.valorCompleto) {
            Calcular(QLatin1String(c.valorCompleto));
            ASSERT_TRUE(mostradas.isEmpty()) << mostradas.value(0).texto.toStdString();
        }
        const apoio::RetratoJanela antes = apoio::RetratoJanela::De(janela.get());
        EXPECT_TRUE(Escondido(janela.get(), QStringLiteral("ProgressBar1")));

        Calcular(QLatin1String(c.valorRecusado));
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].texto, c.mensagem);
        const QStringList d = apoio::RetratoJanela::Diferencas(antes, apoio::RetratoJanela::De(janela.get()));
        EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
        mostradas.clear();
        dm->tbDados.Close();
        dm->tbNbr.Close();
    }
}

} // namespace
