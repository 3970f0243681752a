// O que vale igualmente para as duas inspeções da NBR 13.133 (distâncias e alturas): o mínimo
// de seis registros conta a tabela inteira, excluídos inclusive, e cada execução só grava os
// campos do teste de normalidade escolhido.
#include <gtest/gtest.h>
#include <type_traits>

#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "analysis_nbr/apoio_nbr.h"

using namespace apoio_nbr;

namespace {

const QString G4 = QStringLiteral("StringGrid4");

enum class Analise { Distancias, Alturas };

// Seis medidas com as discrepâncias dadas na distância ou na altura; as 'excluidas' primeiras
// marcadas no campo de exclusão da análise.
QVector<Medida> Seis(Analise a, const QVector<double>& d, int excluidas)
{
    QVector<Medida> m = a == Analise::Distancias ? Distancias(d) : Alturas(d);
    for (int i = 0; i < excluidas; ++i)
        (a == Analise::Distancias ? m[i].exclusao : m[i].excAlt) = true;
    return m;
}

template <class R>
Desfecho Executar(Projeto& p, const TOpcoes& o, R& r, ExecutorR& er)
{
    Desfecho d;
    if constexpr (std::is_same_v<R, TResultadoNbrPlanimetria>)
        d = ExecutarNbrPlanimetria(p.nbr, QStringLiteral("1000"), o, r, {}, er);
    else
        d = ExecutarNbrAltimetria(p.nbr, QStringLiteral("1"), o, r, {}, er);
    p.nbr.Close();
    return d;
}

// Os dois testes de normalidade sobre uma análise: a execução com um teste não toca nos
// campos do outro (ficam os valores da execução anterior).
template <class R>
void CamposDoOutroTeste(Analise a)
{
    const char* nome = a == Analise::Distancias ? "distâncias" : "alturas";
    const QVector<double> d = {0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0};
    {
        // Jarque-Bera: W e p da execução anterior ficam; Btab de n = 10 a 95 % é 3,10.
        Projeto p;
        p.Preencher(a == Analise::Distancias ? Distancias(d) : Alturas(d));
        R r;
        r.ShapiroW = F(0.1234L);
        r.ShapiroP = F(0.5678L);
        TOpcoes o;
        o.TesteNormalidade = 1;
        ExecutorRProibido er;
        ASSERT_TRUE(Executar(p, o, r, er).Concluida()) << nome;
        EXPECT_EQ(r.JarqueBeraTab, F(3.1L)) << nome;
        EXPECT_EQ(r.ShapiroW, F(0.1234L)) << nome;
        EXPECT_EQ(r.ShapiroP, F(0.5678L)) << nome;
    }
    {
        // Shapiro-Wilk: Bcalc e Btab da execução anterior ficam.
        Projeto p;
        p.Preencher(a == Analise::Distancias ? Distancias(d) : Alturas(d));
        R r;
        r.JarqueBera = F(7.7L);
        r.JarqueBeraTab = F(8.8L);
        TOpcoes o;
        o.TesteNormalidade = 2;
        ExecutorRFalso er(BaseSwDlz);
        er.resultados = {{0.95, 0.3}};
        ASSERT_TRUE(Executar(p, o, r, er).Concluida()) << nome;
        EXPECT_EQ(r.ShapiroW, F(0.95L)) << nome;
        EXPECT_EQ(r.ShapiroP, F(0.3L)) << nome;
        EXPECT_EQ(r.JarqueBera, F(7.7L)) << nome;
        EXPECT_EQ(r.JarqueBeraTab, F(8.8L)) << nome;
    }
}

} // namespace

TEST(NbrComum, SeisRegistrosRodamComExcluidos)
{
    // Seis registros, dois excluídos: roda com n = 4 (o mínimo conta a tabela, não as usadas).
    // Usadas 0,2 -0,2 0,05 0,3: soma 0,35, média 0,0875; ν = 3 dá t tab 2,3534 (90 %) e
    // X² tab 6,25 (90 %), direto da tabela.
    struct Caso {
        Analise analise;
        QString rotulo11;
    };
    const Caso casos[] = {
        {Analise::Distancias, QStringLiteral("Nº de distâncias excluídas do cálculo: 2")},
        {Analise::Alturas, QStringLiteral("Nº de pontos excluídos do cálculo: 2")},
    };
    for (const Caso& c : casos) {
        const char* nome = c.analise == Analise::Distancias ? "distâncias" : "alturas";
        Projeto p;
        p.Preencher(Seis(c.analise, {0.1, -0.1, 0.2, -0.2, 0.05, 0.3}, 2));
        TOpcoes o;
        o.TesteNormalidade = 1;
        ExecutorRProibido er;
        Desfecho d;
        Fixo4 media, tTab, quiTab;
        int inseridos = 0, excluidos = 0;
        if (c.analise == Analise::Distancias) {
            TResultadoNbrPlanimetria r;
            d = Executar(p, o, r, er);
            media = r.Media, tTab = r.TTab, quiTab = r.QuiTab, inseridos = r.PontosInseridos,
            excluidos = r.PontosExcluidos;
        } else {
            TResultadoNbrAltimetria r;
            d = Executar(p, o, r, er);
            media = r.Media, tTab = r.TTab, quiTab = r.QuiTab, inseridos = r.PontosInseridos,
            excluidos = r.PontosExcluidos;
        }
        ASSERT_TRUE(d.Concluida()) << nome << ": " << d.recusa->mensagem.toStdString();
        EXPECT_EQ(d.tela.Celula(G4, 1, 1), QStringLiteral("4")) << nome;
        EXPECT_EQ(d.tela.rotulos.value(QStringLiteral("Label11")), c.rotulo11) << nome;
        EXPECT_EQ(media, F(0.0875L)) << nome;
        EXPECT_EQ(tTab, F(2.3534L)) << nome;
        EXPECT_EQ(quiTab, F(6.25L)) << nome;
        EXPECT_EQ(inseridos, 6) << nome;
        EXPECT_EQ(excluidos, 2) << nome;
    }
}

TEST(NbrComum, SoOsCamposDoTesteEscolhidoSaoGravados)
{
    CamposDoOutroTeste<TResultadoNbrPlanimetria>(Analise::Distancias);
    CamposDoOutroTeste<TResultadoNbrAltimetria>(Analise::Alturas);
}
