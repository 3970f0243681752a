// Cancelamento durante a espera pelo R de verdade: o processo é encerrado, a execução para
// com a mensagem de cancelamento e o registro como antes, e a trava do R fica livre (a
// próxima execução completa).
#include <atomic>
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_planimetria.h"
#include "stats/r_executor.h"

using namespace apoio_analise;

TEST(CancelarComR, PedidoDuranteAEsperaPeloREncerraOProcesso)
{
    QVector<QPair<double, double>> d;
    for (int i = 0; i < 12; ++i)
        d.append({0.1 * ((i * 7) % 5 - 2), 0.1 * ((i * 3) % 7 - 3)});
    Projeto p;
    p.Preencher(PontosComDiscrepancias(d));
    TOpcoes o; // Shapiro-Wilk pelo R
    TResultadoDecretoPlanimetria r;
    // A espera repete a posição da barra: na primeira repetição o R já foi chamado.
    std::atomic<bool> pedido{false};
    int ultima = -1;
    bool durante = false;
    Retorno retorno([&](int v) {
        if (v == ultima && !pedido) {
            pedido = true;
            durante = true;
        }
        ultima = v;
    });
    retorno.UsarPedidoExterno(&pedido);
    const Desfecho x = ExecutarDecretoPlanimetria(p.tabela, {QStringLiteral("10000"), QStringLiteral("1"), 0}, o, r,
                                                  retorno, ExecutorRPadrao());
    p.tabela.Close();
    ASSERT_TRUE(durante);
    ASSERT_TRUE(x.cancelada);
    EXPECT_EQ(x.recusa->mensagem, QStringLiteral("Análise cancelada pelo usuário."));
    EXPECT_FALSE(r.Executada);

    const Desfecho y = ExecutarDecretoPlanimetria(p.tabela, {QStringLiteral("10000"), QStringLiteral("1"), 0}, o, r, {},
                                                  ExecutorRPadrao());
    p.tabela.Close();
    EXPECT_TRUE(y.Concluida()) << y.recusa->mensagem.toStdString();
    EXPECT_TRUE(r.Executada);
    EXPECT_GT(r.ShapiroW_E, Fixo4());
}
