// Gráficos abertos pelas janelas de análise que a janela principal cria: a vida da janela de
// gráfico segue a da janela de análise dona, também quando um comando do menu a fecha.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "analysis/Ugraficos_comum.h"
#include "app/Uprincipal.h"
#include "app/Umensagens.h"
#include "app/Upartida.h"

namespace {

class PelaJanelaPrincipal : public testing::Test {
protected:
    void SetUp() override
    {
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            caixas.append(p);
            return mensagens::Resposta::Ok;
        });
        sessao = IniciarTarvik({0});
        ASSERT_TRUE(sessao);
        form = sessao->Principal();
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        sessao.reset();
        QApplication::processEvents();
        mensagens::TrocarServico(anterior);
    }

    void Comando(const char* acao)
    {
        QAction* a = form->Acao(QString::fromLatin1(acao));
        ASSERT_TRUE(a) << acao;
        a->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    graficos::JanelaGrafico* ClicarGrafico(const char* classeAnalise)
    {
        QWidget* analise = form->Janela(QString::fromLatin1(classeAnalise));
        EXPECT_TRUE(analise) << classeAnalise;
        if (!analise)
            return nullptr;
        auto* botao = analise->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        EXPECT_TRUE(botao && botao->isEnabled());
        if (!botao)
            return nullptr;
        botao->click();
        auto* g = analise->findChild<graficos::JanelaGrafico*>();
        EXPECT_TRUE(g && g->isVisible() && g->isWindow());
        return g;
    }

    mensagens::Servico anterior;
    QVector<mensagens::Pedido> caixas;
    std::unique_ptr<SessaoTarvik> sessao;
    TForm1* form = nullptr;
};

TEST_F(PelaJanelaPrincipal, ComandoQueFechaAAnaliseFechaOGraficoEONovoBotaoAbreOutro)
{
    Comando("DecretoLeiPosies1");
    QPointer<graficos::JanelaGrafico> primeiro(ClicarGrafico("TFcalcula"));
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->objectName(), QStringLiteral("TFgrafico1"));

    // Outro comando fecha as janelas filhas: a de gráfico vai junto com a sua dona.
    Comando("INCRA1");
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_EQ(graficos::ReferenciaGrafico(graficos::TipoGrafico::Planimetrico), nullptr);

    QPointer<graficos::JanelaGrafico> segundo(ClicarGrafico("TFincra"));
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->objectName(), QStringLiteral("TFgrafico1"));
    EXPECT_EQ(segundo->Grafico()->QuantidadeSeries(), 3);

    // Fechar a análise pelo usuário também fecha o gráfico.
    QWidget* incra = form->Janela(QStringLiteral("TFincra"));
    ASSERT_TRUE(incra);
    incra->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(segundo.isNull());
    EXPECT_TRUE(caixas.isEmpty());
}

} // namespace
