/*
 * Shows a modal dialog of five pages and hands the state of its controls over to Opcoes. Textos
 * gathers the controls into one TextosOpcoes; FormCreate gives it to CriarOpcoes at the end of
 * construction, and the Aplicar button gives it to AplicarTextosOpcoes. The initial values set in
 * the constructor are therefore the first options passed on, before the user has touched anything.
 * Lists with fixed choices and radio groups travel as positions, while the editable lists and the
 * factor travel as text.
 */
#include "options/Uopcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Ugrupo_radio.h"
#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"

namespace {
// Registers the window during static initialisation; the function creates a dialog owned by dono
// each time it is called.
const RegistroJanela registro("TFopcoes", [](QWidget* dono) { return new TFopcoes(dono); });

QComboBox* ListaNivel(const QString& nome, const QStringList& itens, const QString& mostrado, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    // The user may type a level that is not in the list, which is why Textos reads the text of
    // these boxes and not the index. NoInsert keeps typed values from being added to the list.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(itens);
    // mostrado must match an item exactly: if it is not found, indexOf gives -1 and the box starts
    // with nothing selected.
    c->setCurrentIndex(static_cast<int>(itens.indexOf(mostrado)));
    return c;
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    return l;
}

// Um teste com o seu nível de confiança ao lado.
QGroupBox* CaixaTeste(const QString& titulo, QComboBox* lista, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* h = new QHBoxLayout(g);
    h->addWidget(Rotulo(QStringLiteral("Nível de Confiança"), g));
    // The list was created as a child of the page; adding it to this layout makes g its parent,
    // and g deletes it from then on.
    h->addWidget(lista);
    h->addStretch(1);
    return g;
}
} // namespace

TFopcoes::TFopcoes(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TFopcoes"));
    setWindowTitle(QStringLiteral("Opções"));
    setWindowIcon(icones::Icone(QStringLiteral("opcoes")));
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Outliers
    auto* pOutliers = new QWidget;
    pOutliers->setObjectName(QStringLiteral("TabSheet1"));
    {
        auto* v = new QVBoxLayout(pOutliers);
        auto* explica =
            new QLabel(QStringLiteral("Detecção se:  | discrepância |  >  ( | média_discrep | + fator x EP(Classe)  )"),
                       pOutliers);
        explica->setObjectName(QStringLiteral("Label1"));
        v->addWidget(explica);
        CheckBox1 = new QCheckBox(QStringLiteral("Utilizar média das discrepâncias"), pOutliers);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        // The starting values here and on the other pages are more than appearance: FormCreate
        // reads them through Textos and gives them to CriarOpcoes.
        CheckBox1->setChecked(false);
        v->addWidget(CheckBox1);
        auto* f = new QFormLayout;
        Edit1 = new QLineEdit(QStringLiteral("3"), pOutliers);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setMaximumWidth(80);
        f->addRow(Rotulo(QStringLiteral("Fator:"), pOutliers), Edit1);
        ComboBox1 = new QComboBox(pOutliers);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        // Only the position leaves the dialog, as classeEP, so the order of the items must not
        // change. The two scales are one step apart: position 1, the one selected at the start, is
        // Classe B here and Classe A in the Decreto-lei.
        ComboBox1->addItems({QStringLiteral("Classe A "), QStringLiteral("Classe B  (Classe A - Decreto-lei)"),
                             QStringLiteral("Classe C  (Classe B - Decreto-lei)"),
                             QStringLiteral("Classe D  (Classe C - Decreto-lei)")});
        ComboBox1->setCurrentIndex(1);
        f->addRow(Rotulo(QStringLiteral("Classe de referência para o EP (ET-CQDG):"), pOutliers), ComboBox1);
        v->addLayout(f);
        v->addStretch(1);
    }

    // Testes Estatisticos: duas colunas
    auto* pTestes = new QWidget;
    pTestes->setObjectName(QStringLiteral("TabSheet2"));
    {
        // The numbers in the names do not follow the layout: 3 and 4 are the t and Qui-Quadrado
        // tests in the left column, 2 and 5 the two normality tests in the right one. Textos
        // depends on the same pairing.
        ComboBox3 = ListaNivel(QStringLiteral("ComboBox3"), ItensNivelCinco(), QStringLiteral("90%"), pTestes);
        ComboBox4 = ListaNivel(QStringLiteral("ComboBox4"), ItensNivelCinco(), QStringLiteral("90%"), pTestes);
        ComboBox2 = ListaNivel(QStringLiteral("ComboBox2"), ItensNivelDois(), QStringLiteral("95%"), pTestes);
        ComboBox5 = ListaNivel(QStringLiteral("ComboBox5"), ItensNivelDois(), QStringLiteral("95%"), pTestes);
        auto* g = new QGridLayout(pTestes);
        g->addWidget(CaixaTeste(QStringLiteral("Teste t de Student (tendência)"), ComboBox3, pTestes), 0, 0);
        g->addWidget(CaixaTeste(QStringLiteral("Teste Qui-Quadrado (precisão)"), ComboBox4, pTestes), 1, 0);
        g->addWidget(CaixaTeste(QStringLiteral("Teste Jarque-Bera (Normalidade)"), ComboBox2, pTestes), 0, 1);
        g->addWidget(CaixaTeste(QStringLiteral("Teste Shapiro-Wilk (Normalidade)"), ComboBox5, pTestes), 1, 1);
        CheckBox2 = new QCheckBox(
            QStringLiteral("Levar em conta a Normalidade para análise do t de Student e Qui-Quadrado"), pTestes);
        CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
        CheckBox2->setChecked(true);
        g->addWidget(CheckBox2, 2, 0, 1, 2);
        // As with the other groups, Textos reads only ItemIndex(), so reordering the labels would
        // change the meaning of a choice without any compile error.
        RadioGroup6 = new GrupoRadio(QStringLiteral("RadioGroup6"), QStringLiteral("Teste de Normalidade a usar: "),
                                     {QStringLiteral("Jarque-Bera"), QStringLiteral("Shapiro-Wilk")}, 1, pTestes);
        g->addWidget(RadioGroup6, 3, 0, 1, 2);
        RadioGroup7 = new GrupoRadio(QStringLiteral("RadioGroup7"), QStringLiteral("Calcular o Shapiro-Wilk: "),
                                     {QStringLiteral("pelo R"), QStringLiteral("pelo próprio programa")}, 0, pTestes);
        g->addWidget(RadioGroup7, 4, 0, 1, 2);
        // Row 5 is empty and takes the spare height, which keeps rows 0 to 4 together at the top.
        g->setRowStretch(5, 1);
    }

    // Decreto 89.817 / ET-CQDG
    auto* pDecreto = new QWidget;
    pDecreto->setObjectName(QStringLiteral("TabSheet3"));
    {
        auto* v = new QVBoxLayout(pDecreto);
        RadioGroup2 = new GrupoRadio(QStringLiteral("RadioGroup2"), QStringLiteral("Estilo de Processamento:  "),
                                     {QStringLiteral("Considerar a tolerância para uma coordenada"),
                                      QStringLiteral("Considerar a tolerância para a resultante posicional (ET-CQDG)")},
                                     1, pDecreto);
        v->addWidget(RadioGroup2);
        auto* h = new QHBoxLayout;
        RadioGroup3 = new GrupoRadio(
            QStringLiteral("RadioGroup3"), QStringLiteral("Medida de Dispersão dos dados: "),
            {QStringLiteral("Desvio-Padrão"), QStringLiteral("Erro-Padrão"), QStringLiteral("RMS (ET-CQDG)")}, 2,
            pDecreto);
        RadioGroup5 =
            new GrupoRadio(QStringLiteral("RadioGroup5"), QStringLiteral("Tipo de RMS"),
                           {QStringLiteral("RMS populacional (ET-CQDG)"), QStringLiteral("RMS amostral")}, 0, pDecreto);
        // Set by hand because RadioGroup3Click runs only on a click. It has to agree with the
        // starting choice of RadioGroup3.
        RadioGroup5->setEnabled(true);
        h->addWidget(RadioGroup3);
        h->addWidget(RadioGroup5);
        v->addLayout(h);
        v->addStretch(1);
        connect(RadioGroup3, &GrupoRadio::clicado, this, &TFopcoes::RadioGroup3Click);
    }

    // NBR 13.133
    auto* pNbr = new QWidget;
    pNbr->setObjectName(QStringLiteral("TabSheet4"));
    {
        auto* v = new QVBoxLayout(pNbr);
        RadioGroup1 =
            new GrupoRadio(QStringLiteral("RadioGroup1"), QStringLiteral("Coeficiente do Instrumento (K): "),
                           {QStringLiteral("k = 1,0 ---  MED ou Trena de aço"),
                            QStringLiteral("k = 1,5 ---  Trena de aço"), QStringLiteral("k = 2,5 ---  Taqueometria")},
                           0, pNbr);
        v->addWidget(RadioGroup1);
        v->addStretch(1);
    }

    // Acurácia Posicional
    auto* pAcuracia = new QWidget;
    pAcuracia->setObjectName(QStringLiteral("TabSheet5"));
    {
        auto* v = new QVBoxLayout(pAcuracia);
        RadioGroup4 = new GrupoRadio(
            QStringLiteral("RadioGroup4"), QStringLiteral("Resultados (Análise da Acurácia):  "),
            {QStringLiteral("Considerar apenas as condições do Decreto 89.817/ET-CQDG ou NBR 13.133"),
             QStringLiteral("Considerar a junção das condições do Decreto/ET-CQDG ou NBR com testes de tendências "
                            "(Dalvek et al., 2016)"),
             QStringLiteral("Considerar a junção de precisão (teste Qui-Quadrado) com teste de tendência (Merchant, "
                            "1982)")},
            1, pAcuracia);
        v->addWidget(RadioGroup4);
        v->addStretch(1);
    }

    // The page order counts: the index set after these calls is count() - 1, here 5 - 1 = 4, the
    // Acurácia Posicional page. Before any addTab it would be -1, and a page added at the end
    // would become the one shown first.
    PageControl1->addTab(pOutliers, QStringLiteral("Outliers"));
    PageControl1->addTab(pTestes, QStringLiteral("Testes Estatísticos"));
    PageControl1->addTab(pDecreto, QStringLiteral("Decreto 89.817 / ET-CQDG"));
    PageControl1->addTab(pNbr, QStringLiteral("NBR 13.133"));
    PageControl1->addTab(pAcuracia, QStringLiteral("Acurácia Posicional"));
    // Na primeira vez abre na última página; depois, na última usada.
    PageControl1->setCurrentIndex(PageControl1->count() - 1);

    BitBtn2 = new QPushButton(icones::Icone(QStringLiteral("cancelar")), QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Buttons in a QDialog are autoDefault unless told otherwise. With this off, Enter goes to
    // Aplicar, the default button, even while Cancelar has the focus.
    BitBtn2->setAutoDefault(false);
    BitBtn1 = new QPushButton(icones::Icone(QStringLiteral("aplicar")), QStringLiteral("Aplicar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFopcoes::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFopcoes::BitBtn2Click);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addLayout(botoes);

    // Has to stay last: it calls Textos, which uses the controls of all five pages, so their
    // pointers must already be set.
    FormCreate();
}

TextosOpcoes TFopcoes::Textos() const
{
    TextosOpcoes t;
    t.usarMedia = CheckBox1->isChecked();
    t.fator = Edit1->text();
    t.classeEP = ComboBox1->currentIndex();
    t.coeficienteK = RadioGroup1->ItemIndex();
    t.considerarNormalidade = CheckBox2->isChecked();
    t.nivelJarqueBera = ComboBox2->currentText();
    t.nivelShapiroWilk = ComboBox5->currentText();
    t.testeNormalidade = RadioGroup6->ItemIndex();
    t.motorShapiro = RadioGroup7->ItemIndex();
    t.nivelTStudent = ComboBox3->currentText();
    t.nivelQuiQuadrado = ComboBox4->currentText();
    t.estilo = RadioGroup2->ItemIndex();
    t.medida = RadioGroup3->ItemIndex();
    t.metodologia = RadioGroup4->ItemIndex();
    // Read even while RadioGroup5 is disabled, so tipoRms keeps the last choice when medida is not
    // 2.
    t.tipoRms = RadioGroup5->ItemIndex();
    return t;
}

void TFopcoes::FormCreate()
{
    mensagens::Proteger(this, [this] { CriarOpcoes(Opcoes, Textos()); });
}

void TFopcoes::BitBtn1Click()
{
    // The dialog closes only when Proteger returns true; otherwise it stays open with what the
    // user typed.
    if (mensagens::Proteger(this, [this] { AplicarTextosOpcoes(Opcoes, Textos()); }))
        accept();
}

// Closes without calling AplicarTextosOpcoes, so edits made in the controls are not passed to
// Opcoes.
void TFopcoes::BitBtn2Click() { reject(); }

// Position 2 is the RMS item, the only one for which the type of RMS can be chosen. Disabling the
// group does not change its selection.
void TFopcoes::RadioGroup3Click() { RadioGroup5->setEnabled(RadioGroup3->ItemIndex() == 2); }

void TFopcoes::showEvent(QShowEvent* e)
{
    // Centralizado na área de trabalho.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        // rect() starts at 0,0, so its centre is half the window size. On a free area of 1920 x
        // 1040 at the origin, a 600 x 400 window goes to 959 - 299 = 660 and 519 - 199 = 320. This
        // happens on every show event, so a dialog that was moved returns to the centre when shown
        // again.
        const QRect r = tela->availableGeometry();
        move(r.center() - rect().center());
    }
    QDialog::showEvent(e);
}
