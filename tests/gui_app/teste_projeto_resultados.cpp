// Resultados em memória pertencem ao projeto: abrir ou criar outro projeto os esquece, e o
// diálogo de relatório (aberto ou só escondido) deixa de oferecer as análises antigas.
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/projeto.h"
#include "gui_app/apoio_app.h"
#include "report/exemplos_relatorio.h"
#include "report/resultados.h"

using apoio_app::Principal;

namespace {

void PreencherOsCinco()
{
    ResultadoDecretoPlanimetria = exemplos::DecretoPlanimetria();
    ResultadoDecretoAltimetria = exemplos::DecretoAltimetria();
    ResultadoNbrPlanimetria = exemplos::NbrPlanimetria();
    ResultadoNbrAltimetria = exemplos::NbrAltimetria();
    ResultadoIncra = exemplos::Incra();
}

bool OsCincoZerados()
{
    return ParaJson(ResultadoDecretoPlanimetria) == ParaJson(TResultadoDecretoPlanimetria{}) &&
           ParaJson(ResultadoDecretoAltimetria) == ParaJson(TResultadoDecretoAltimetria{}) &&
           ParaJson(ResultadoNbrPlanimetria) == ParaJson(TResultadoNbrPlanimetria{}) &&
           ParaJson(ResultadoNbrAltimetria) == ParaJson(TResultadoNbrAltimetria{}) &&
           ParaJson(ResultadoIncra) == ParaJson(TResultadoIncra{});
}

QCheckBox* Caixa(QWidget* dialogo, int i)
{
    auto* c = dialogo->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i));
    EXPECT_NE(c, nullptr) << i;
    return c;
}

TEST_F(Principal, AbrirOuCriarProjetoEsqueceOsResultadosEAsMarcasDoRelatorio)
{
    struct Caso {
        const char* comando;
        bool esquece; // salvar leva os mesmos pontos para outra pasta: os resultados continuam valendo
    };
    const Caso casos[] = {{"Abrir1", true}, {"Novo1", true}, {"Salvar1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        QTemporaryDir origem, destino;
        CriarProjetoVazio(origem.path());
        dm->DefinirLocal(origem.path() + QLatin1Char('/'));
        PreencherOsCinco();

        // O diálogo fica aberto, com as quatro análises marcadas, enquanto o projeto muda.
        Comando(QStringLiteral("Exibir1"));
        QWidget* relatorio = form->Janela(QStringLiteral("TFrelatorio"));
        ASSERT_NE(relatorio, nullptr);
        ASSERT_TRUE(relatorio->isVisible());
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(Caixa(relatorio, i)->isEnabled()) << i;
            Caixa(relatorio, i)->setChecked(true);
        }

        escolha = destino.path() + QStringLiteral("/Dados.db");
        Comando(QString::fromLatin1(c.comando));
        ASSERT_EQ(dm->tbDados.DatabaseName(), QDir::toNativeSeparators(destino.path()) + QDir::separator());
        EXPECT_EQ(OsCincoZerados(), c.esquece);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(Caixa(relatorio, i)->isEnabled(), !c.esquece) << i;
            EXPECT_EQ(Caixa(relatorio, i)->isChecked(), !c.esquece) << i;
        }

        // Uma análise rodada no projeto novo volta habilitada, mas sem a marca antiga.
        relatorio->hide();
        ResultadoDecretoAltimetria = exemplos::DecretoAltimetria();
        Comando(QStringLiteral("Exibir1"));
        EXPECT_TRUE(Caixa(relatorio, 2)->isEnabled());
        EXPECT_EQ(Caixa(relatorio, 2)->isChecked(), !c.esquece);
        EXPECT_EQ(Caixa(relatorio, 1)->isEnabled(), !c.esquece);
        relatorio->hide();
        ZerarResultados();
    }
}

} // namespace
