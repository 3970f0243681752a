// As figuras das seis análises sobre os exemplos de examples/: a lista de figuras na descrição,
// os pontos e as situações lidos da tabela e as tolerâncias iguais às do registro de resultados.
#include <gtest/gtest.h>

#include "analysis/figuras.h"
#include "analysis/incra.h"
#include "analysis/internacional.h"
#include "figuras/apoio_figuras.h"

using namespace figuras;

namespace {

// Ties each analysis that has figures to its expected list, then compares the total with the
// number of examples, so an analysis that gains figures without gaining an example breaks the
// count.
TEST(FigurasExemplos, CadaAnaliseComPontosListaAsSuasFiguras)
{
    int comFiguras = 0;
    for (const DescricaoAnalise& d : Analises()) {
        if (d.figuras.isEmpty())
            continue;
        ++comFiguras;
        // Barras só onde há o gráfico de barras, e sempre em primeiro.
        EXPECT_EQ(d.figuras.contains(TipoFigura::Barras), d.grafico != 0) << d.id.toStdString();
        // The guard keeps the position check to analyses with a bar chart. In the others the first
        // figure is of another type.
        if (d.grafico) {
            EXPECT_EQ(d.figuras[0], TipoFigura::Barras);
        }
        for (const TipoFigura t : {TipoFigura::Dispersao, TipoFigura::Histograma, TipoFigura::QQ})
            EXPECT_TRUE(d.figuras.contains(t)) << d.id.toStdString();
        // Mapa só com a tabela de coordenadas.
        EXPECT_EQ(d.figuras.contains(TipoFigura::Mapa), !d.id.startsWith(QLatin1String("nbr-"))) << d.id.toStdString();
    }
    EXPECT_EQ(comFiguras, apoio_figuras::Exemplos().size());
}

// Runs each example, rebuilds the expected tolerances from the result records or tables, and
// compares them with what the scatter plot draws. The same data then check the map and the
// histograms.
TEST(FigurasExemplos, ToleranciasEContagensVemDaExecucao)
{
    for (const apoio_figuras::Exemplo& e : apoio_figuras::Exemplos()) {
        SCOPED_TRACE(e.analise);
        apoio_figuras::ProjetoExemplo p(e);
        ASSERT_NE(p.descricao, nullptr);
        // The run comes before DadosDaAnalise, which receives only the description and so has to
        // find the results already in place.
        const ResultadoAnalise r = p.Executar();
        ASSERT_TRUE(r.desfecho.Concluida()) << (r.desfecho.recusa ? r.desfecho.recusa->mensagem.toStdString() : "");
        const DadosFigura d = DadosDaAnalise(*p.descricao);
        const QString id = QString::fromLatin1(e.analise);
        int excluidos = 0;
        for (const PontoFigura& x : d.pontos)
            excluidos += x.situacao == Situacao::Excluido;

        // Tolerâncias: as do registro de resultados (ou das tabelas que a análise usa).
        QVector<double> esperadas;
        // The order of insertion matters, because the final comparison is element by element: PEC
        // then EP for each of the four classes, giving eight values.
        if (id == QLatin1String("decreto-planimetria")) {
            for (int c = 0; c < 4; ++c)
                esperadas << double(ResultadoDecretoPlanimetria.Pec[c].Valor())
                          << double(ResultadoDecretoPlanimetria.Ep[c].Valor());
            // Compares two independent counts of the points that entered: the figure's points
            // minus the excluded ones, and the record's inserted minus excluded.
            EXPECT_EQ(d.pontos.size() - excluidos,
                      ResultadoDecretoPlanimetria.PontosInseridos - ResultadoDecretoPlanimetria.PontosExcluidos);
        } else if (id == QLatin1String("decreto-altimetria")) {
            for (int c = 0; c < 4; ++c)
                esperadas << double(ResultadoDecretoAltimetria.Pec[c].Valor())
                          << double(ResultadoDecretoAltimetria.Ep[c].Valor());
        } else if (id == QLatin1String("nbr-planimetria")) {
            esperadas << double(ResultadoNbrPlanimetria.Tolerancia.Valor());
        } else if (id == QLatin1String("nbr-altimetria")) {
            esperadas << double(ResultadoNbrAltimetria.Tolerancia.Valor());
        } else if (id == QLatin1String("incra")) {
            // Here the reference is the limits table itself, one tolerance per type of limit, in
            // table order.
            for (const TipoLimiteIncra& l : TiposLimiteIncra())
                esperadas << double(l.tolerancia.Valor());
        } else {
            for (const auto& l : ResultadoInternacionalAtual.pec)
                esperadas << double(l.pec) << double(l.ep);
            // The NSSDA radius goes last, after all the PEC and EP pairs, matching the order in
            // which the circles are drawn.
            esperadas << double(ResultadoInternacionalAtual.nssdaAcuraciaR);
        }
        // Without this, two empty lists would compare equal and the test would pass with nothing
        // drawn.
        ASSERT_FALSE(esperadas.isEmpty());
        for (const double v : esperadas)
            EXPECT_GT(v, 0);

        const Figura disp = MontarFigura(TipoFigura::Dispersao, d);
        ASSERT_FALSE(disp.paineis.isEmpty());
        QVector<double> desenhadas;
        // Planimetric tolerances are circle radii. Altimetric ones are horizontal lines, so the y
        // of the first point is enough. Only labelled lines count, and since the expected values
        // are all positive, a labelled line at a negative limit would fail.
        if (d.planimetrica) {
            for (const Circulo& c : disp.paineis[0].circulos)
                desenhadas << c.raio;
        } else {
            for (const Polilinha& l : disp.paineis[0].linhas)
                if (!l.rotulo.isEmpty())
                    desenhadas << l.pontos[0].y();
        }
        // Exact equality of doubles, with no margin: the drawn value must be the recorded one, not
        // a recalculated or rounded copy.
        EXPECT_EQ(desenhadas, esperadas);

        // Mapa: uma seta por ponto, de comprimento discrepância × fator.
        if (p.descricao->figuras.contains(TipoFigura::Mapa)) {
            const Figura m = MontarFigura(TipoFigura::Mapa, d);
            ASSERT_EQ(m.paineis.size(), 1);
            if (d.planimetrica) {
                // Must stop on failure, since the arrows are then used to index the points through
                // s.ponto.
                ASSERT_EQ(m.paineis[0].setas.size(), d.pontos.size());
                for (const Seta& s : m.paineis[0].setas)
                    EXPECT_NEAR(s.Comprimento(), std::hypot(d.pontos[s.ponto].de, d.pontos[s.ponto].dn) * m.fator,
                                1e-6);
            } else {
                EXPECT_EQ(m.paineis[0].marcas.size(), d.pontos.size());
                EXPECT_TRUE(m.paineis[0].escalaCores);
            }
        }
        // Histogramas: cada componente conta os pontos do cálculo.
        for (const Painel& h : MontarFigura(TipoFigura::Histograma, d).paineis) {
            int soma = 0;
            for (const Barra& b : h.barras)
                soma += b.contagem;
            int esperado = 0;
            for (const PontoFigura& x : d.pontos) {
                // In a planimetric analysis the panel titled nomeZ follows situacaoZ, because a
                // point may be excluded in one component set and kept in the other. The remaining
                // panels use situacao.
                const Situacao s = d.planimetrica && h.titulo == d.nomeZ ? x.situacaoZ : x.situacao;
                esperado += s != Situacao::Excluido;
            }
            EXPECT_EQ(soma, esperado) << h.titulo.toStdString();
        }
    }
}

TEST(FigurasExemplos, SituacoesDaTabelaEDicaDoPonto)
{
    apoio_figuras::ProjetoExemplo p(apoio_figuras::Exemplos()[0]);
    // Dois pontos excluídos antes da execução.
    Tabela& t = dm->tbDados;
    t.Open();
    // Rows 0 and 5 must come out as points 0 and 5 of the figure, so this also checks that table
    // order is kept. Point 1 stays as the unmarked control.
    for (int i : {0, 5}) {
        t.MoverPara(i);
        t.Edit();
        t.SetBoolean(QStringLiteral("Exclusão"), true);
        t.Post();
    }
    t.Close();
    ASSERT_TRUE(p.Executar().desfecho.Concluida());
    const DadosFigura d = DadosDaAnalise(*p.descricao);
    EXPECT_EQ(d.pontos[0].situacao, Situacao::Excluido);
    EXPECT_EQ(d.pontos[5].situacao, Situacao::Excluido);
    EXPECT_EQ(d.pontos[1].situacao, Situacao::Normal);
    const QString dica = DescricaoPonto(d, 0);
    EXPECT_TRUE(dica.startsWith(QStringLiteral("P01\n"))) << dica.toStdString();
    EXPECT_TRUE(dica.contains(QStringLiteral("excluído do cálculo")));
    EXPECT_TRUE(dica.contains(QStringLiteral("dE = ")));
    // An index that names no point gives an empty text instead of reading outside the list.
    EXPECT_TRUE(DescricaoPonto(d, -1).isEmpty());
}

} // namespace
