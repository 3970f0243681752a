#include "analysis/Ucalcula.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/Ujanela_analise.h"
#include "analysis/decreto_planimetria.h"
#include "app/registro_janelas.h"
#include "data/Tdm.h"
#include "entry/grade_tabela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

using janela_analise::CriarGrade;
using janela_analise::Negrito;
using janela_analise::Rotulo;
using janela_analise::Vermelho;

namespace {
const RegistroJanela registro("TFcalcula", [](QWidget* dono) { return new TFcalcula(dono); });

const QString CampoExclusao = QStringLiteral("Exclusão");

QVector<ColunaGrade> ColunasDados()
{
    return {
        {QStringLiteral("Ponto"), QStringLiteral("Ponto"), 70, true, true, {}},
        {QStringLiteral("Descrição"), QStringLiteral("Descrição"), 120, true, true, {}},
        {QStringLiteral("Residuo_E"), QStringLiteral("Discrep. E(m)"), 90, true, true, {}},
        {QStringLiteral("Residuo_N"), QStringLiteral("Discrep. N(m)"), 90, true, true, {}},
        {QStringLiteral("Residuo_Abs"), QStringLiteral("Discrep. Resultante"), 110, true, true, {}},
        {QStringLiteral("Azimute"), QStringLiteral("Azimute"), 80, true, false, {}},
        {CampoExclusao, QStringLiteral("Excluir?"), 60, true, false, ListaExclusao()},
        {QStringLiteral("Grosseiro"), QStringLiteral("Outlier"), 60, true, false, {}},
    };
}

// Escala de 0 a 1 da variância circular, do verde (mesma direção) ao cinza.
QPixmap FiguraEscala()
{
    QPixmap p(110, 12);
    p.fill(Qt::white);
    QPainter pt(&p);
    QLinearGradient gr(0, 0, 110, 0);
    gr.setColorAt(0, QColor(200, 40, 40));
    gr.setColorAt(1, QColor(40, 160, 40));
    pt.fillRect(0, 0, 110, 12, gr);
    pt.setPen(Qt::black);
    pt.drawRect(0, 0, 109, 11);
    return p;
}

} // namespace

TFcalcula::TFcalcula(QWidget* dono) : JanelaAnalise(dono, dm->tbDados, CampoExclusao)
{
    setObjectName(QStringLiteral("TFcalcula"));
    setWindowTitle(QStringLiteral("Acurácia Posicional - Decreto 89.817 / ET-CQDG"));
    auto* raiz = new QVBoxLayout(this);

    janela_analise::Topo topo;
    topo.titulo = QStringLiteral("Acurácia Posicional (Decreto 89.817 / ET-CQDG) - Planimetria ");
    topo.rotuloValor = QStringLiteral("Escala de teste:");
    topo.prefixoValor = QStringLiteral("1/");
    topo.itens = EscalasDecretoPlanimetria();
    topo.textoCalcular = QStringLiteral("  Calcular");
    topo.totalPontos = QStringLiteral("Nº Total de pontos:");
    topo.pontosExcluidos = QStringLiteral("Nº de pontos excluídos:");
    raiz->addWidget(CriarTopo(topo, [this](QWidget* painel, QHBoxLayout* l) { MontarAreaUnidade(painel, l); }));

    raiz->addWidget(CriarPaginas(QStringLiteral("PageControl1"),
                                 {{PaginaVizinho(), QStringLiteral("Distribuição Espacial")},
                                  {PaginaNormalidade(), QStringLiteral("Teste de Normalidade")},
                                  {PaginaTendencia(), QStringLiteral("Tendência")},
                                  {PaginaDecreto(), QStringLiteral("Decreto 89.817 / ET-CQDG")},
                                  {PaginaResumo(), QStringLiteral("Acurácia (Resumo dos Resultados)")}},
                                 4, 340));

    janela_analise::ParteInferior inferior;
    inferior.colunasEstatisticas = 4;
    inferior.larguraEstatisticas = 90;
    inferior.dicaExcluirOutliers =
        QStringLiteral("Marcar a exclusão de todas as discrepâncias consideradas outliers.");
    inferior.colunasDados = ColunasDados();
    raiz->addWidget(CriarParteInferior(inferior), 1);

    janela_analise::AplicarTela(this, TelaFixaDecretoPlanimetria());
}

// Área de estudo e a sua unidade, entre a escala e Calcular.
void TFcalcula::MontarAreaUnidade(QWidget* painel, QHBoxLayout* l)
{
    auto* colunaArea = new QVBoxLayout;
    colunaArea->addWidget(new QLabel(QStringLiteral("Área de Estudo: "), painel));
    Edit1 = new QLineEdit(painel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(160);
    colunaArea->addWidget(Edit1);
    l->addLayout(colunaArea);

    auto* colunaUnidade = new QVBoxLayout;
    colunaUnidade->addWidget(new QLabel(QStringLiteral("Unidades:"), painel));
    ComboBox2 = new QComboBox(painel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(UnidadesAreaDecreto());
    ComboBox2->setCurrentIndex(0);
    colunaUnidade->addWidget(ComboBox2);
    l->addLayout(colunaUnidade);
}

QWidget* TFcalcula::PaginaVizinho()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    Negrito(Rotulo(p, QStringLiteral("LabelTituloVizinho"), QStringLiteral("Estatística do Vizinho mais Próximo"), 16, 8));
    const char* titulos[3] = {"1ª ordem", "2ª ordem", "3ª ordem"};
    for (int k = 0; k < 3; ++k) {
        const int x = 16 + 300 * k;
        const QString s = QString::number(k + 1);
        Negrito(Rotulo(p, QStringLiteral("LabelOrdem") + s, QString::fromUtf8(titulos[k]), x, 34));
        Rotulo(p, QStringLiteral("LabelRObservado") + s, QStringLiteral("R observado = "), x, 58);
        Rotulo(p, QStringLiteral("LabelREsperado") + s, QStringLiteral("R esperado = "), x, 78);
        Rotulo(p, QStringLiteral("LabelIndiceR") + s, QStringLiteral("Índice R = "), x, 98);
        Rotulo(p, QStringLiteral("LabelZCalculado") + s, QStringLiteral("Z calculado = "), x, 118);
        Rotulo(p, QStringLiteral("LabelPadrao") + s, QStringLiteral("Resultado = "), x, 162);
        Rotulo(p, QStringLiteral("LabelSignificancia") + s, QString(), x, 182, 280);
    }
    Rotulo(p, QStringLiteral("LabelZTabelado"), QStringLiteral("Z tabelado = "), 16, 138);
    return p;
}

QWidget* TFcalcula::PaginaNormalidade()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    auto* jb = new QWidget(p);
    jb->setObjectName(QStringLiteral("PainelJarqueBera"));
    jb->setGeometry(0, 0, 540, 160);
    Negrito(Rotulo(jb, QStringLiteral("LabelTituloJarqueBera"), QStringLiteral("Teste Jarque-Bera (Bowman-Shelton)"), 24, 8));
    const char* sufixos[3] = {"E", "N", "2D"};
    for (int k = 0; k < 3; ++k) {
        const QString s = QLatin1String(sufixos[k]);
        Rotulo(jb, QStringLiteral("LabelBcalc") + s, QStringLiteral("Bcalc %1 = ").arg(s), 27, 36 + 24 * k);
        Rotulo(jb, QStringLiteral("LabelDecisaoJb") + s, QString(), 300, 36 + 24 * k, 200);
    }
    Rotulo(jb, QStringLiteral("LabelBtab"), QStringLiteral("Btab = "), 27, 112);

    // Antes do primeiro uso o bloco do Shapiro-Wilk fica à direita do Jarque-Bera; a
    // execução que o usa o leva para o lugar do outro.
    auto* sw = new QWidget(p);
    sw->setObjectName(QStringLiteral("PainelShapiroWilk"));
    sw->setGeometry(0, 0, 1200, 160);
    Negrito(Rotulo(sw, QStringLiteral("LabelTituloShapiro"), QStringLiteral("Teste Shapiro-Wilk"), 560, 8));
    const char* ordem[3] = {"N", "E", "2D"};
    for (int k = 0; k < 3; ++k) {
        const QString s = QLatin1String(ordem[k]);
        Rotulo(sw, QStringLiteral("LabelWcalc") + s, QStringLiteral("Wcalc %1 = ").arg(s), 563, 36 + 24 * k);
        Rotulo(sw, QStringLiteral("LabelPvalor") + s, QStringLiteral("p-value %1 = ").arg(s), 696, 36 + 24 * k);
        Rotulo(sw, QStringLiteral("LabelDecisaoSw") + s, QString(), 836, 36 + 24 * k, 200);
    }
    sw->lower();
    return p;
}

QWidget* TFcalcula::PaginaTendencia()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet3"));
    auto* dir = new QWidget(p);
    dir->setObjectName(QStringLiteral("PainelDirecional"));
    // À direita da grade t, sem cobri-la (as posições de dentro são as da lógica).
    dir->setGeometry(60, 0, 900, 240);
    Negrito(Rotulo(dir, QStringLiteral("LabelTituloDirecional"), QStringLiteral("Média Direcional e Variância Circular"), 420, 8));
    Rotulo(dir, QStringLiteral("LabelSomaSenos"), QStringLiteral("Somatório sen(Az) = "), 420, 32);
    Rotulo(dir, QStringLiteral("LabelSomaCossenos"), QStringLiteral("Somatório cos(Az) = "), 420, 52);
    Rotulo(dir, QStringLiteral("LabelMediaDirecional"), QStringLiteral("Média Direcional = "), 420, 72);
    Rotulo(dir, QStringLiteral("LabelVarianciaCircular"), QStringLiteral("Variância Circular = "), 420, 92);
    auto* escala = new QLabel(dir);
    escala->setObjectName(QStringLiteral("ImagemEscala"));
    escala->setPixmap(FiguraEscala());
    escala->setGeometry(502, 136, 110, 12);
    auto* marcador = new QLabel(QStringLiteral("▼"), dir);
    marcador->setObjectName(QStringLiteral("ImagemMarcador"));
    marcador->setGeometry(502, 118, 14, 16);
    marcador->hide();
    Rotulo(dir, QStringLiteral("LabelEscala0"), QStringLiteral("0"), 498, 152);
    Rotulo(dir, QStringLiteral("LabelEscala1"), QStringLiteral("1"), 608, 152);
    Rotulo(dir, QStringLiteral("LabelMesmaDirecao"), QStringLiteral("mesma direção"), 420, 172);
    Rotulo(dir, QStringLiteral("LabelTendencioso"), QStringLiteral("(tendencioso)"), 420, 190);
    Rotulo(dir, QStringLiteral("LabelDirecoesOpostas"), QStringLiteral("direções opostas"), 580, 172);
    Rotulo(dir, QStringLiteral("LabelSemTendencia"), QStringLiteral("(sem tendência)"), 580, 190);
    dir->lower(); // a grade t e o botão ficam por cima do bloco

    Negrito(Rotulo(p, QStringLiteral("LabelTituloT"), QStringLiteral("Teste t de Student"), 16, 8));
    auto* g3 = CriarGrade(p, QStringLiteral("StringGrid3"), 4, 4);
    janela_analise::AjustarGrade(g3, 80, {70, 80, 100, 190});
    g3->move(16, 28);
    CriarBotaoGrafico(p, QStringLiteral("   Gráfico das discrepâncias"), 160);
    return p;
}

QWidget* TFcalcula::PaginaDecreto()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet4"));
    Negrito(Rotulo(p, QStringLiteral("LabelTolerancias"), QStringLiteral("Padrões do Decreto 89.817 / ET-CQDG:"), 16, 40));
    auto* g1 = CriarGrade(p, QStringLiteral("StringGrid1"), 6, 5, 2);
    janela_analise::AjustarGrade(g1, 72);
    g1->move(16, 56);

    Negrito(Rotulo(p, QStringLiteral("Label16"), QStringLiteral("Classificação do Decreto 89.817 / ET-CQDG:"), 470, 40));
    auto* g5 = CriarGrade(p, QStringLiteral("StringGrid5"), 7, 5);
    janela_analise::AjustarGrade(g5, 95, {60, 70, 105, 105, 115});
    g5->move(470, 56);
    g5->setItemDelegate(new janela_analise::DelegadoEsmaecido(
        [g5](int coluna) { return CelulaEsmaecidaPlanimetria(g5->objectName(), coluna, Opcoes); }, g5));

    Negrito(Rotulo(p, QStringLiteral("Label17"), QStringLiteral("Teste Qui-Quadrado:"), 470, 182));
    auto* g2 = CriarGrade(p, QStringLiteral("StringGrid2"), 6, 5, 2);
    janela_analise::AjustarGrade(g2, 95, {60, 70});
    g2->move(470, 198);
    g2->setItemDelegate(new janela_analise::DelegadoEsmaecido(
        [g2](int coluna) { return CelulaEsmaecidaPlanimetria(g2->objectName(), coluna, Opcoes); }, g2));
    return p;
}

QWidget* TFcalcula::PaginaResumo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet5"));
    Negrito(Rotulo(p, QStringLiteral("LabelAnalisePrecisao"), QStringLiteral("Análise da Precisão"), 16, 16));
    Rotulo(p, QStringLiteral("Label60"), QStringLiteral("Decreto / ET-CQDG: "), 16, 40);
    Rotulo(p, QStringLiteral("Label66"), QStringLiteral("Resultado"), 150, 40);
    Rotulo(p, QStringLiteral("Label61"), QStringLiteral("Qui-Quadrado:"), 16, 64);
    Rotulo(p, QStringLiteral("Label67"), QStringLiteral("Resultado"), 150, 64);
    Rotulo(p, QStringLiteral("Label73"), QStringLiteral("Resultado Precisão:"), 16, 96);

    Negrito(Rotulo(p, QStringLiteral("Label62"), QStringLiteral("Análise das tendências"), 330, 16));
    Rotulo(p, QStringLiteral("Label63"), QStringLiteral("t de Student: "), 330, 40);
    Rotulo(p, QStringLiteral("Label68"), QStringLiteral("Resultado"), 470, 40);
    Rotulo(p, QStringLiteral("Label64"), QStringLiteral("Média direcional: "), 330, 62);
    Rotulo(p, QStringLiteral("Label65"), QStringLiteral("variância circular"), 330, 78);
    Rotulo(p, QStringLiteral("Label69"), QStringLiteral("Resultado"), 470, 70);
    Rotulo(p, QStringLiteral("Label70"), QStringLiteral("Resultado tendência:"), 330, 100);
    Rotulo(p, QStringLiteral("Label81"), QStringLiteral("Teste de Normalidade:"), 330, 124);
    Rotulo(p, QStringLiteral("Label89"), QStringLiteral("Resultado"), 470, 124);

    Negrito(Rotulo(p, QStringLiteral("LabelPadraoEspacial"), QStringLiteral("Padrão de Dist. Espacial"), 330, 160));
    Rotulo(p, QStringLiteral("LabelVizinho"), QStringLiteral("Vizinho mais próximo:"), 330, 180);
    const char* ordens[3] = {"1ª ordem:", "2ª ordem:", "3ª ordem:"};
    const char* valores[3] = {"Label14", "Label22", "Label45"};
    for (int k = 0; k < 3; ++k) {
        Rotulo(p, QStringLiteral("LabelOrdemResumo%1").arg(k + 1), QString::fromUtf8(ordens[k]), 340, 200 + 20 * k);
        Rotulo(p, QLatin1String(valores[k]), QStringLiteral("Resultado"), 420, 200 + 20 * k);
    }

    Negrito(Rotulo(p, QStringLiteral("LabelAcuracia"), QStringLiteral("ACURÁCIA"), 650, 16));
    janela_analise::RotuloVeredicto(p, QStringLiteral("Label74"), QStringLiteral("Resultado Acurácia:"), 650, 40, 340, 60);
    Rotulo(p, QStringLiteral("Label43"), QStringLiteral("[Metodologia]"), 650, 110);
    return p;
}

void TFcalcula::FormShow() { janela_analise::AplicarTela(this, TelaFixaDecretoPlanimetria()); }

void TFcalcula::BitBtn1Click()
{
    ExecutarAnalise();
}

