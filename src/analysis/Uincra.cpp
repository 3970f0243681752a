/*
 * Lays out the INCRA planimetric analysis window: a top bar with the commands and counts, four
 * result pages, and the statistics and data grids below. Controls are created with fixed object
 * names, and AplicarTela fills in the texts described by TelaFixaIncra once they all exist.
 * Calculation is left to ExecutarAnalise, started by BitBtn1Click. FormShow restores the fixed
 * grid texts without touching the labels.
 */
#include "analysis/Uincra.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/Ufigura.h"
#include "analysis/incra.h"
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

namespace {

// Constructed during static initialisation, so the window can be created from its class name
// without callers including this header.
const RegistroJanela registro("TFincra", [](QWidget* dono) { return new TFincra(dono); });

// As colunas de exclusão e de outlier existem, mas o INCRA não as mostra.
QVector<ColunaGrade> ColunasDados()
{
    // The first flag of each entry is visibility, false only for Exclusao and Grosseiro. They stay
    // in the list, so the model still has those columns.
    return {
        {campos::Ponto, QStringLiteral("Ponto"), 70, true, true, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 140, true, true, {}},
        {campos::ResiduoE, QStringLiteral("Discrep. E(m)"), 90, true, false, {}},
        {campos::ResiduoN, QStringLiteral("Discrep. N(m)"), 90, true, false, {}},
        {campos::ResiduoAbs, QStringLiteral("Discrep. Resultante"), 115, true, false, {}},
        {campos::Azimute, QStringLiteral("Azimute"), 80, true, false, {}},
        {campos::Exclusao, QStringLiteral("Excluir?"), 60, false, false, ListaExclusao()},
        {campos::Grosseiro, QStringLiteral("Outlier"), 60, false, false, {}},
    };
}

} // namespace

// dm is dereferenced before the body runs, so the data module and its tbDados must exist before
// this window is created.
TFincra::TFincra(QWidget* dono) : JanelaAnalise(dono, dm->tbDados, campos::Exclusao)
{
    setObjectName(QStringLiteral("TFincra"));
    setWindowTitle(QStringLiteral("Acurácia Posicional - INCRA / Georreferenciamento"));
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* lt = new QHBoxLayout(topo);
    auto* titulo =
        Negrito(new QLabel(QStringLiteral("Acurácia Posicional Planimétrica - INCRA / Georreferenciamento "), topo));
    titulo->setObjectName(QStringLiteral("Label4"));
    lt->addWidget(titulo);
    lt->addSpacing(24);
    lt->addWidget(CriarBotaoCalcular(topo, QStringLiteral("  Calcular")));
    // The callback serves the discrepancy bars entry of the menu, which therefore opens through
    // BitBtn2Click.
    lt->addWidget(janela_figura::CriarBotaoGraficos(topo, this, [this] { BitBtn2Click(); }));
    lt->addSpacing(24);
    lt->addLayout(
        CriarContagem(topo, QStringLiteral("Nº Total de pontos:"), QStringLiteral("Nº de pontos excluídos:")));
    // CriarContagem must have run already, since this lookup relies on Label11 being a descendant
    // of topo. Hiding it removes the label from view while the object remains available by name.
    topo->findChild<QLabel*>(QStringLiteral("Label11"))->hide();
    lt->addWidget(CriarBarraProgresso(topo), 1);
    lt->addStretch();
    raiz->addWidget(topo);

    // The page functions return widgets without a parent, and each is handed over here together
    // with its tab title. The order of the list is the order of the tabs.
    raiz->addWidget(CriarPaginas(QStringLiteral("TabbedNotebook1"),
                                 {{PaginaNormalidade(), QStringLiteral("Normalidade")},
                                  {PaginaTendencia(), QStringLiteral("Tendência")},
                                  {PaginaIncra(), QStringLiteral("Padrão INCRA")},
                                  {PaginaResumo(), QStringLiteral("Acurácia (Resumo dos Resultados)")}},
                                 3, 230));

    // Sem a linha de outliers (4 colunas × 11 linhas) e sem os botões de exclusão.
    janela_analise::ParteInferior inferior;
    inferior.colunasEstatisticas = 4;
    inferior.larguraEstatisticas = 85;
    inferior.linhasEstatisticas = 11;
    inferior.colunasDados = ColunasDados();
    raiz->addWidget(CriarParteInferior(inferior), 1);
    // Exclusão e outlier não valem aqui: a grade não pinta as linhas.
    Modelo()->DefinirCorLinha({});

    // Comes last because the fixed texts go into labels and grids that have to exist by then.
    janela_analise::AplicarTela(this, TelaFixaIncra());
}

// Builds a 3 by 3 block of empty result labels, one row per component and one column per quantity,
// with names that the results can be addressed by.
QWidget* TFincra::PaginaNormalidade()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    auto* g = new QGridLayout(p);
    g->setContentsMargins(24, 8, 8, 8);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(8);
    g->addWidget(Negrito(Rotulo(p, QStringLiteral("Label1"), QStringLiteral("Teste Shapiro-Wilk"))), 0, 0, 1, 3);
    const char* componentes[3] = {"E", "N", "2D"};
    const int larguras[3] = {150, 160, 180};
    const char* nomes[3] = {"LabelWcalc", "LabelPvalor", "LabelResultado"};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) {
            // The name joins quantity and component: c = 2 and k = 1 give LabelPvalor2D, placed in
            // grid row 3, column 1. Changing either array changes the names of three labels at
            // once.
            QLabel* l = Rotulo(p, QLatin1String(nomes[k]) + QLatin1String(componentes[c]), QString());
            l->setMinimumWidth(larguras[k]);
            g->addWidget(l, 1 + c, k);
        }
    // Row 4 follows the heading in row 0 and the components in rows 1 to 3. This 95% belongs to
    // the normality test; the t test has its own level.
    g->addWidget(Rotulo(p, QStringLiteral("Label5"), QStringLiteral("Nível de confiança: 95%")), 4, 0, 1, 3);
    // The empty row 5 and column 3 absorb the spare space, keeping the labels together at the top
    // left.
    g->setRowStretch(5, 1);
    g->setColumnStretch(3, 1);
    return p;
}

QWidget* TFincra::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    QLabel* tituloT = Negrito(Rotulo(p, QStringLiteral("Label21"), QStringLiteral("Teste t de Student:")));
    auto* g3 = CriarGrade(p, QStringLiteral("StringGrid3"), 4, 3);
    // Four widths, one for each column of the grid created above.
    AjustarGrade(g3, 90, {70, 90, 100, 130});
    QPushButton* botao = CriarBotaoGrafico(p, QStringLiteral("   Gráfico das discrepâncias"), 120);
    janela_analise::ArranjarTendencia(p, tituloT, g3, botao);
    return p;
}

QWidget* TFincra::PaginaIncra()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    Negrito(Rotulo(p, QStringLiteral("Label15"), QStringLiteral("Tolerâncias Posicionais de Vértices:")));
    auto* g1 = CriarGrade(p, QStringLiteral("StringGrid1"), 2, 4);
    AjustarGrade(g1, 110);
    Negrito(Rotulo(p, QStringLiteral("Label16"), QStringLiteral("Análise das discrepâncias posicionais:")));
    auto* g5 = CriarGrade(p, QStringLiteral("StringGrid5"), 3, 4);
    AjustarGrade(g5, 110, {110, 150});
    // The headings are fetched by object name because their pointers were not kept. Each one is
    // paired with the grid it introduces, tolerances first and discrepancies second.
    janela_analise::ArranjarPadroes(p, {p->findChild<QWidget*>(QStringLiteral("Label15")), g1},
                                    {p->findChild<QWidget*>(QStringLiteral("Label16")), g5});
    return p;
}

QWidget* TFincra::PaginaResumo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    // Binds the page as parent, so each label made through R belongs to it and can be found by
    // name.
    const auto R = [p](const char* nome, const QString& texto) { return Rotulo(p, QLatin1String(nome), texto); };
    const QString resultado = QStringLiteral("Resultado");
    // Arranges three blocks: discrepancies with tendencies, normality, and the verdict. Rows pair
    // a caption with its result label, and headings stand alone. Label66, Label68 and Label14
    // start with the word Resultado, while the verdict in Label74 starts empty.
    janela_analise::ArranjarColunas(
        p, {{{{Negrito(R("Label59", QStringLiteral("Análise das discrepâncias")))},
              {R("Label60", QStringLiteral("Tipo de Limite: ")), R("Label66", resultado)},
              {Negrito(R("Label62", QStringLiteral("Análise das tendências"))), nullptr, 16},
              {R("Label63", QStringLiteral("t de Student: ")), R("Label68", resultado)}},
             114,
             284},
            {{{Negrito(R("Label61", QStringLiteral("Análise da Normalidade")))},
              {R("Label7", QStringLiteral("Shapiro-Wilk:")), R("Label14", resultado)}},
             110,
             280},
            {{{Negrito(R("Label65", QStringLiteral("ACURÁCIA")))},
              {janela_analise::RotuloVeredicto(p, QStringLiteral("Label74"), QString(), 90)}}}});
    return p;
}

void TFincra::FormShow()
{
    // Só os textos fixos das grades: os rótulos de uma execução anterior ficam.
    Tela t = TelaFixaIncra();
    // Clears only this local copy. The constructor applied the full set, labels included, and
    // repeating that here would overwrite displayed results.
    t.rotulos.clear();
    janela_analise::AplicarTela(this, t);
}

void TFincra::BitBtn1Click()
{
    // A execução impõe o nível de 90 % do t às opções do programa, e ele fica.
    ExecutarAnalise();
}
