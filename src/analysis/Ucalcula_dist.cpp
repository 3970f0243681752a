/*
 * Builds and runs an inspection window over dm->tbNbr, using one base class whose wording, grid
 * columns and exclusion field come from a TextosJanelaNbr value. TextosDistancias fills that value
 * for distances, the JanelaNbr constructor stores it in m_textos, and the page builders read it
 * while creating their widgets. The names given to labels and grids, many of them nbr constants,
 * are the handles by which they can be found later. Showing the window applies the fixed screen
 * again, while calculating passes a callback that closes the tables to ExecutarAnalise.
 */
#include "analysis/Ucalcula_dist.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/comum_nbr.h"
#include "analysis/nbr_planimetria.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "entry/Ugrade_tabela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

using janela_analise::AjustarGrade;
using janela_analise::CriarGrade;
using janela_analise::Negrito;
using janela_analise::Rotulo;
using janela_analise::Vermelho;

namespace {

// Being at namespace scope, this object is constructed during static initialization, so the class
// name and its factory are handed over without an explicit call elsewhere in this code.
const RegistroJanela registro("TFcalcula_dist", [](QWidget* dono) { return new TFcalcula_dist(dono); });

TextosJanelaNbr TextosDistancias()
{
    TextosJanelaNbr t;
    t.classe = QStringLiteral("TFcalcula_dist");
    t.legenda = QStringLiteral("Acurácia Posicional - Distâncias - NBR 13.133");
    t.titulo = QStringLiteral("Inspeção Topográfica (NBR 13.133) - Planimetria");
    t.rotuloValor = QStringLiteral("Escala de teste:");
    t.prefixoValor = QStringLiteral("1/");
    t.itens = EscalasNbrPlanimetria();
    t.textoCalcular = QStringLiteral(" Calcular");
    t.label10 = QStringLiteral("Nº Total de distâncias:");
    t.label11 = QStringLiteral("Nº de distâncias excluídas:");
    t.paginaNbr = QStringLiteral("NBR 13.133");
    t.tituloTolerancias = QStringLiteral("Padrões do PEP (NBR 13.133)");
    t.tituloClassificacao = QStringLiteral("Resultado NBR 13.133");
    t.tituloQui = QStringLiteral("Teste Qui-Quadrado");
    t.tituloT = QStringLiteral("Teste de Tendência:");
    t.textoGrafico = QStringLiteral("  Gráfico das discrepâncias");
    t.legendaNbr = QStringLiteral("NBR 13.133: ");
    t.bcalc = QStringLiteral("Bcalc Di = ");
    t.wcalc = QStringLiteral("Wcalc = ");
    t.pvalor = QStringLiteral("p-value = ");
    t.shapiroOcultoNoInicio = false;
    t.colunasClassificacao = 6;
    // Must name the same field as the "Excluir?" column below: this one goes to the JanelaAnalise
    // constructor, the other to the data grid.
    t.campoExclusao = campos::ExclusaoNbr;
    t.colunas = {
        {campos::Id, QStringLiteral("ID"), 70, true, true, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 150, true, true, {}},
        {campos::Di, QStringLiteral("Discrepâncias Dist(m)"), 130, true, true, {}},
        {campos::ExclusaoNbr, QStringLiteral("Excluir?"), 60, true, false, ListaExclusao()},
        {campos::Grosseiro, QStringLiteral("Outlier"), 60, true, false, {}},
    };
    // Stores the function itself, not its result, so the screen is produced afresh at each
    // telaFixa() call.
    t.telaFixa = TelaFixaNbrPlanimetria;
    return t;
}

} // namespace

// The base class is initialized first, so textos.campoExclusao is read before the move into
// m_textos empties the parameter. From there on only m_textos may be used. The dm pointer must
// already be valid, because its table is passed to the base here.
JanelaNbr::JanelaNbr(QWidget* dono, TextosJanelaNbr textos)
    : JanelaAnalise(dono, dm->tbNbr, textos.campoExclusao), m_textos(std::move(textos))
{
    setObjectName(m_textos.classe);
    setWindowTitle(m_textos.legenda);
    auto* raiz = new QVBoxLayout(this);

    janela_analise::Topo topo;
    topo.titulo = m_textos.titulo;
    topo.rotuloValor = m_textos.rotuloValor;
    topo.prefixoValor = m_textos.prefixoValor;
    topo.itens = m_textos.itens;
    topo.textoCalcular = m_textos.textoCalcular;
    topo.totalPontos = m_textos.label10;
    topo.pontosExcluidos = m_textos.label11;
    raiz->addWidget(CriarTopo(topo));

    janela_analise::NormalidadeUmaLista normalidade;
    normalidade.larguraJarqueBera = 340;
    normalidade.bcalc = m_textos.bcalc;
    normalidade.wcalc = m_textos.wcalc;
    normalidade.pvalor = m_textos.pvalor;
    normalidade.larguraRotulosShapiro = 300;
    normalidade.shapiroOculto = m_textos.shapiroOcultoNoInicio;
    // The page builders run while this argument list is evaluated, left to right as written, so
    // m_textos has to be complete by now. That order is also the order of the pages in the list.
    raiz->addWidget(CriarPaginas(QStringLiteral("TabbedNotebook1"),
                                 {{PaginaNormalidadeUmaLista(normalidade), QStringLiteral("Teste de Normalidade")},
                                  {PaginaTendencia(), QStringLiteral("Tendência")},
                                  {PaginaNbr(), m_textos.paginaNbr},
                                  {PaginaAcuracia(), QStringLiteral("Acurácia")}},
                                 3, 230));

    janela_analise::ParteInferior inferior;
    inferior.colunasEstatisticas = 2;
    inferior.larguraEstatisticas = 100;
    inferior.dicaExcluirOutliers = QStringLiteral("Marcar a exclusão de todas as discrepâncias consideradas outliers.");
    inferior.colunasDados = m_textos.colunas;
    raiz->addWidget(CriarParteInferior(inferior), 1);

    // Comes last because the pages and lower part must exist before a screen is applied to them.
    // The telaFixa function must be set: calling an empty std::function throws
    // std::bad_function_call.
    janela_analise::AplicarTela(this, m_textos.telaFixa());
}

QWidget* JanelaNbr::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    QLabel* tituloT = Negrito(Rotulo(p, QStringLiteral("Label21"), m_textos.tituloT));
    auto* g3 = CriarGrade(p, nbr::G3, 4, 2);
    AjustarGrade(g3, 90, {80, 90, 100, 190});
    QPushButton* botao = CriarBotaoGrafico(p, m_textos.textoGrafico, 100);
    janela_analise::ArranjarTendencia(p, tituloT, g3, botao);
    return p;
}

// Puts the tolerance grid in one group and, in the other, the classification grid followed by the
// chi-square title and grid. The classification grid takes its column count from m_textos, since
// the windows sharing this base may differ there.
QWidget* JanelaNbr::PaginaNbr()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    Negrito(Rotulo(p, QStringLiteral("Label15"), m_textos.tituloTolerancias));
    auto* g1 = CriarGrade(p, nbr::G1, 5, 2);
    AjustarGrade(g1, 80);
    Negrito(Rotulo(p, nbr::TituloClassificacao, m_textos.tituloClassificacao));
    auto* g5 = CriarGrade(p, nbr::G5, m_textos.colunasClassificacao, 2);
    AjustarGrade(g5, 90, {60});
    // Qui-quadrado: escondido até a metodologia 3 o mostrar; esmaecido fora dela.
    auto* l17 = Negrito(Rotulo(p, nbr::TituloQuiQuadrado, m_textos.tituloQui));
    auto* g2 = CriarGrade(p, nbr::G2, 4, 2);
    AjustarGrade(g2, 90, {60});
    // The lambda captures nothing and reads the global Opcoes at each call, so a changed option is
    // seen without rebuilding the page. The cell index is ignored: the whole grid is dimmed or not
    // as one.
    g2->setItemDelegate(
        new janela_analise::DelegadoEsmaecido([](int) { return nbr::CelulaEsmaecidaNbr(nbr::G2, Opcoes); }, g2));
    l17->hide();
    g2->hide();
    // findChild depends on the names matching those passed to Rotulo above; it returns null when
    // no child has the name, so rename both places together.
    janela_analise::ArranjarPadroes(p, {p->findChild<QWidget*>(QStringLiteral("Label15")), g1},
                                    {p->findChild<QWidget*>(nbr::TituloClassificacao), g5, l17, g2});
    return p;
}

QWidget* JanelaNbr::PaginaAcuracia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    const auto R = [p](const QString& nome, const QString& texto) { return Rotulo(p, nome, texto); };
    const QString resultado = QStringLiteral("Resultado");
    // The nested braces list columns, then rows, then the widgets of a row. Value labels start
    // with "Resultado" or blank text and carry nbr names, so code that fills in the outcome can
    // reach them by name rather than through members.
    janela_analise::ArranjarColunas(
        p,
        {{{{Negrito(R(QStringLiteral("Label59"), QStringLiteral("Análise da Precisão:")))},
           {R(nbr::LegendaNbr, m_textos.legendaNbr), R(nbr::ValorNbr, resultado)},
           {R(nbr::LegendaQui, QStringLiteral("Qui-Quadrado:")), R(nbr::ValorQui, resultado)},
           {R(QStringLiteral("Label71"), QStringLiteral("Resultado Precisão:")), R(nbr::RotuloLinhaPrecisao, QString()),
            16}},
          134},
         {{{Negrito(R(nbr::TituloTendencias, QStringLiteral("Análise das tendências")))},
           {R(nbr::LegendaNormalidade, QStringLiteral("Teste de Normalidade:")), R(nbr::ValorNormalidade, resultado)},
           {R(nbr::LegendaTStudent, QStringLiteral("t de Student: ")), R(nbr::ValorTStudent, resultado)},
           {R(nbr::LegendaLinhaTendencia, QStringLiteral("Resultado tendência:")),
            R(nbr::RotuloLinhaTendencia, QString()), 16}},
          140},
         {{{Negrito(R(QStringLiteral("Label65"), QStringLiteral("ACURÁCIA")))},
           {Negrito(R(QStringLiteral("Label72"), QStringLiteral("Resultado Acurácia:")))},
           {janela_analise::RotuloVeredicto(p, nbr::RotuloAcuracia, QString(), 60), nullptr, 4},
           {R(nbr::RotuloMetodologia, QStringLiteral("[Metodologia]")), nullptr, 10}}}});
    return p;
}

void JanelaNbr::FormShow() { janela_analise::AplicarTela(this, m_textos.telaFixa()); }

// Only supplies the step that is specific to these windows; the analysis itself is driven by
// ExecutarAnalise, which receives the closing step as a callback.
void JanelaNbr::BitBtn1Click()
{
    ExecutarAnalise([] {
        // A execução começa com as duas tabelas fechadas e relê a de distâncias do disco.
        dm->tbDados.Close();
        dm->tbNbr.Close();
    });
}

// Adds no behaviour of its own: the distance window differs from its base only through the texts
// and settings passed here.
TFcalcula_dist::TFcalcula_dist(QWidget* dono) : JanelaNbr(dono, TextosDistancias()) {}
