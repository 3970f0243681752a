/*
 * Builds the altimetric accuracy window for the decree: a strip with the contour interval on top,
 * four tabbed result pages in the middle, and statistics with the data grid below. The constructor
 * calls the page builders in tab order and applies the screen arrangement last. The builders only
 * create, name and arrange widgets with placeholder texts; the calculation starts in
 * ExecutarAnalise, reached from the button slot. Object names identify the labels and grids, so
 * they have to stay as they are when the layout changes.
 */
#include "analysis/Ucalcaltimetrico.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/decreto_altimetria.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "entry/Ugrade_tabela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

using janela_analise::CriarGrade;
using janela_analise::Negrito;
using janela_analise::Rotulo;
using janela_analise::Vermelho;

namespace {
// Constructed during static initialisation; the window itself is only created when the factory
// lambda is called.
const RegistroJanela registro("TFcalcaltimetrico", [](QWidget* dono) { return new TFcalcaltimetrico(dono); });

// One constant feeds both the base constructor and the "Excluir?" column, so the field the window
// works with and the one the user edits cannot drift apart.
const QString CampoExclusao = campos::ExcAlt;

// The measured data columns carry a different fifth value (true) from the exclusion and outlier
// columns (false); keep that flag in mind when adding a field.
QVector<ColunaGrade> ColunasDados()
{
    return {
        {campos::Ponto, QStringLiteral("Ponto"), 70, true, true, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 140, true, true, {}},
        {campos::ResiduoH, QStringLiteral("Discrepância H(m)"), 110, true, true, {}},
        {CampoExclusao, QStringLiteral("Excluir?"), 60, true, false, ListaExclusao()},
        {campos::Grosseiro, QStringLiteral("Outlier"), 60, true, false, {}},
    };
}
} // namespace

// dm is dereferenced while the base is being constructed, so the data module must exist before
// this window is created.
TFcalcaltimetrico::TFcalcaltimetrico(QWidget* dono) : JanelaAnalise(dono, dm->tbDados, CampoExclusao)
{
    setObjectName(QStringLiteral("TFcalcaltimetrico"));
    setWindowTitle(QStringLiteral("Acurácia Posicional - Decreto 89.817 / ET-CQDG - Altimetria"));
    auto* raiz = new QVBoxLayout(this);

    janela_analise::Topo topo;
    topo.titulo = QStringLiteral("Acurácia Posicional (Decreto 89.817 / ET-CQDG) - Altimetria");
    topo.rotuloValor = QStringLiteral("Equidist. Curva de Nível (m):");
    topo.itens = EquidistanciasDecretoAltimetria();
    topo.textoCalcular = QStringLiteral(" Calcular");
    topo.totalPontos = QStringLiteral("Nº Total de pontos:");
    topo.pontosExcluidos = QStringLiteral("Nº de pontos excluídos:");
    raiz->addWidget(CriarTopo(topo));

    janela_analise::NormalidadeUmaLista normalidade;
    normalidade.larguraJarqueBera = 700;
    normalidade.bcalc = QStringLiteral("Bcalc H = ");
    normalidade.wcalc = QStringLiteral("Wcalc H = ");
    normalidade.pvalor = QStringLiteral("p-value = ");
    // The braced list is evaluated from left to right, so the pages are created in the order of
    // their tabs. Each builder returns a page without a parent, which is handed over here.
    raiz->addWidget(CriarPaginas(QStringLiteral("PageControl1"),
                                 {{PaginaNormalidadeUmaLista(normalidade), QStringLiteral("Teste de Normalidade")},
                                  {PaginaTendencia(), QStringLiteral("Tendência")},
                                  {PaginaDecreto(), QStringLiteral("Decreto 89.817 (PEC)")},
                                  {PaginaResumo(), QStringLiteral("Acurácia (Resumo dos Resultados)")}},
                                 3, 240));

    janela_analise::ParteInferior inferior;
    inferior.colunasEstatisticas = 2;
    inferior.larguraEstatisticas = 100;
    inferior.dicaExcluirOutliers = QStringLiteral("Marcar a exclusão das discrepâncias consideradas outliers.");
    inferior.colunasDados = ColunasDados();
    // Stretch 1 gives this part the spare height of the window; the two parts above were added
    // without a stretch factor.
    raiz->addWidget(CriarParteInferior(inferior), 1);

    janela_analise::AplicarTela(this, TelaFixaDecretoAltimetria());
}

QWidget* TFcalcaltimetrico::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    QLabel* tituloT = Negrito(Rotulo(p, QStringLiteral("LabelTituloT"), QStringLiteral("Teste t de Student")));
    // Altimetry has a single discrepancy, H, so this grid is asked for with 4 and 2, where the
    // planimetric window uses 4 and 4.
    auto* g3 = CriarGrade(p, QStringLiteral("StringGrid3"), 4, 2);
    janela_analise::AjustarGrade(g3, 90, {70, 90, 100, 190});
    QPushButton* botao = CriarBotaoGrafico(p, QStringLiteral("   Gráfico das discrepâncias"), 100);
    janela_analise::ArranjarTendencia(p, tituloT, g3, botao);
    return p;
}

QWidget* TFcalcaltimetrico::PaginaDecreto()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    Negrito(Rotulo(p, QStringLiteral("LabelTolerancias"), QStringLiteral("Padrões do Decreto 89.817 / ET-CQDG:")));
    auto* g1 = CriarGrade(p, QStringLiteral("StringGrid1"), 6, 5, 2);
    janela_analise::AjustarGrade(g1, 72);
    Negrito(Rotulo(p, QStringLiteral("Label16"), QStringLiteral("Classificação do Decreto 89.817 / ET-CQDG:")));
    auto* g5 = CriarGrade(p, QStringLiteral("StringGrid5"), 5, 5);
    janela_analise::AjustarGrade(g5, 100, {60, 70});
    // Qui-quadrado: escondido até a metodologia 3 o mostrar.
    auto* l17 = Negrito(Rotulo(p, QStringLiteral("Label17"), QStringLiteral("Teste Qui-Quadrado")));
    auto* g2 = CriarGrade(p, QStringLiteral("StringGrid2"), 5, 5, 2);
    janela_analise::AjustarGrade(g2, 100, {60, 70});
    // An explicit hide() outlasts the showing of the parent page, so title and grid stay out of
    // sight until something shows them by name or pointer.
    l17->hide();
    g2->hide();
    // The two labels were not kept in variables and are looked up by object name. Renaming one
    // above without changing it here would put a null pointer in the list, as findChild returns
    // null when nothing matches.
    janela_analise::ArranjarPadroes(p, {p->findChild<QWidget*>(QStringLiteral("LabelTolerancias")), g1},
                                    {p->findChild<QWidget*>(QStringLiteral("Label16")), g5, l17, g2});
    return p;
}

QWidget* TFcalcaltimetrico::PaginaResumo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    // The name goes through QLatin1String and must stay plain ASCII; the visible text arrives as a
    // QString and may hold accents.
    const auto R = [p](const char* nome, const QString& texto) { return Rotulo(p, QLatin1String(nome), texto); };
    const QString resultado = QStringLiteral("Resultado");
    // Three columns: precision, trends and final accuracy. A row is a legend with its value label,
    // and the rows ending in nullptr have a single label, which leaves no separate place for a
    // value.
    janela_analise::ArranjarColunas(
        p,
        {{{{Negrito(R("LabelAnalisePrecisao", QStringLiteral("Análise da Precisão:")))},
           {R("Label60", QStringLiteral("Decreto 89.817: ")), R("Label66", resultado)},
           {R("Label61", QStringLiteral("Qui-Quadrado:")), R("Label67", resultado)},
           {R("Label73", QStringLiteral("Resultado Precisão:")), nullptr, 16}},
          134},
         {{{Negrito(R("Label62", QStringLiteral("Análise das tendências")))},
           {R("Label7", QStringLiteral("Teste de Normalidade:")), R("Label13", resultado)},
           {R("Label63", QStringLiteral("t de Student: ")), R("Label68", resultado)},
           {R("Label70", QStringLiteral("Resultado tendência:")), nullptr, 16}},
          140},
         {{{Negrito(R("LabelAcuracia", QStringLiteral("ACURÁCIA")))},
           {janela_analise::RotuloVeredicto(p, QStringLiteral("Label74"), QStringLiteral("Resultado Acurácia:"), 60)},
           {R("Label12", QStringLiteral("[Metodologia]")), nullptr, 10}}}});
    return p;
}

// Repeats the last step of the constructor; the fixed-screen description is obtained again on each
// call rather than kept.
void TFcalcaltimetrico::FormShow() { janela_analise::AplicarTela(this, TelaFixaDecretoAltimetria()); }

void TFcalcaltimetrico::BitBtn1Click() { ExecutarAnalise(); }
