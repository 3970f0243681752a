#include "analysis/Uincra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/incra.h"
#include "app/registro_janelas.h"
#include "data/Tdm.h"
#include "entry/grade_tabela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

using janela_analise::AjustarGrade;
using janela_analise::CriarGrade;
using janela_analise::Negrito;
using janela_analise::Rotulo;

namespace {

const RegistroJanela registro("TFincra", [](QWidget* dono) { return new TFincra(dono); });

// As colunas de exclusão e de outlier existem, mas o INCRA não as mostra.
QVector<ColunaGrade> ColunasDados()
{
    return {
        {QStringLiteral("Ponto"), QStringLiteral("Ponto"), 70, true, true, {}},
        {QStringLiteral("Descrição"), QStringLiteral("Descrição"), 140, true, true, {}},
        {QStringLiteral("Residuo_E"), QStringLiteral("Discrep. E(m)"), 90, true, false, {}},
        {QStringLiteral("Residuo_N"), QStringLiteral("Discrep. N(m)"), 90, true, false, {}},
        {QStringLiteral("Residuo_Abs"), QStringLiteral("Discrep. Resultante"), 115, true, false, {}},
        {QStringLiteral("Azimute"), QStringLiteral("Azimute"), 80, true, false, {}},
        {QStringLiteral("Exclusão"), QStringLiteral("Excluir?"), 60, false, false, ListaExclusao()},
        {QStringLiteral("Grosseiro"), QStringLiteral("Outlier"), 60, false, false, {}},
    };
}

} // namespace

TFincra::TFincra(QWidget* dono) : JanelaAnalise(dono, dm->tbDados, QStringLiteral("Exclusão"))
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
    lt->addSpacing(24);
    lt->addLayout(CriarContagem(topo, QStringLiteral("Nº Total de pontos:"), QStringLiteral("Nº de pontos excluídos:")));
    topo->findChild<QLabel*>(QStringLiteral("Label11"))->hide();
    lt->addWidget(CriarBarraProgresso(topo), 1);
    lt->addStretch();
    raiz->addWidget(topo);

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

    janela_analise::AplicarTela(this, TelaFixaIncra());
}

QWidget* TFincra::PaginaNormalidade()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    Negrito(Rotulo(p, QStringLiteral("Label1"), QStringLiteral("Teste Shapiro-Wilk"), 24, 8));
    const char* componentes[3] = {"E", "N", "2D"};
    for (int c = 0; c < 3; ++c) {
        const QString s = QLatin1String(componentes[c]);
        const int y = 36 + 24 * c;
        Rotulo(p, QStringLiteral("LabelWcalc") + s, QString(), 27, y, 150);
        Rotulo(p, QStringLiteral("LabelPvalor") + s, QString(), 190, y, 160);
        Rotulo(p, QStringLiteral("LabelResultado") + s, QString(), 370, y, 180);
    }
    Rotulo(p, QStringLiteral("Label5"), QStringLiteral("Nível de confiança: 95%"), 27, 116);
    return p;
}

QWidget* TFincra::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    Negrito(Rotulo(p, QStringLiteral("Label21"), QStringLiteral("Teste t de Student:"), 16, 8));
    auto* g3 = CriarGrade(p, QStringLiteral("StringGrid3"), 4, 3);
    AjustarGrade(g3, 90, {70, 90, 100, 130});
    g3->move(16, 28);
    CriarBotaoGrafico(p, QStringLiteral("   Gráfico das discrepâncias"), 120);
    return p;
}

QWidget* TFincra::PaginaIncra()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    Negrito(Rotulo(p, QStringLiteral("Label15"), QStringLiteral("Tolerâncias Posicionais de Vértices:"), 16, 16));
    auto* g1 = CriarGrade(p, QStringLiteral("StringGrid1"), 2, 4);
    AjustarGrade(g1, 110);
    g1->move(16, 40);
    Negrito(Rotulo(p, QStringLiteral("Label16"), QStringLiteral("Análise das discrepâncias posicionais:"), 300, 16));
    auto* g5 = CriarGrade(p, QStringLiteral("StringGrid5"), 3, 4);
    AjustarGrade(g5, 110, {110, 150});
    g5->move(300, 40);
    return p;
}

QWidget* TFincra::PaginaResumo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    Negrito(Rotulo(p, QStringLiteral("Label59"), QStringLiteral("Análise das discrepâncias"), 16, 16));
    Rotulo(p, QStringLiteral("Label60"), QStringLiteral("Tipo de Limite: "), 16, 40);
    Rotulo(p, QStringLiteral("Label66"), QStringLiteral("Resultado"), 130, 40, 170);
    Negrito(Rotulo(p, QStringLiteral("Label62"), QStringLiteral("Análise das tendências"), 16, 72));
    Rotulo(p, QStringLiteral("Label63"), QStringLiteral("t de Student: "), 16, 96);
    Rotulo(p, QStringLiteral("Label68"), QStringLiteral("Resultado"), 130, 96, 170);
    Negrito(Rotulo(p, QStringLiteral("Label61"), QStringLiteral("Análise da Normalidade"), 330, 16));
    Rotulo(p, QStringLiteral("Label7"), QStringLiteral("Shapiro-Wilk:"), 330, 40);
    Rotulo(p, QStringLiteral("Label14"), QStringLiteral("Resultado"), 440, 40, 170);
    Negrito(Rotulo(p, QStringLiteral("Label65"), QStringLiteral("ACURÁCIA"), 650, 16));
    janela_analise::RotuloVeredicto(p, QStringLiteral("Label74"), QString(), 650, 40, 420, 90);
    return p;
}

void TFincra::FormShow()
{
    // Só os textos fixos das grades: os rótulos de uma execução anterior ficam.
    Tela t = TelaFixaIncra();
    t.rotulos.clear();
    janela_analise::AplicarTela(this, t);
}

void TFincra::BitBtn1Click()
{
    // A execução impõe o nível de 90 % do t às opções do programa, e ele fica.
    ExecutarAnalise();
}

