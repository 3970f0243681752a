/*
 * Builds the sampling window, with three tabs of input boxes, calculation buttons and read-only
 * result boxes, and connects it to the calculations in amostragem. The page methods create the
 * controls and pass the typed fields to RegistrarCampo, which keeps them in m_campos and checks
 * them as the user leaves them. Each button handler goes through Aplicar, which checks the fields
 * again, runs the calculation and writes the results. Results and buttons are located by object
 * name, so the names given at creation are part of the logic and must be unique within the window.
 */
#include "sampling/Uamostra.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"

using amostragem::TipoCampo;

namespace {

// Constructed during static initialization, it hands over the window's name and a factory, so
// nothing else in this code has to create the window. The factory returns a new widget with the
// given owner as its parent.
const RegistroJanela r("TFamostra", [](QWidget* dono) { return new TFamostra(dono); });

// The final period and space matter: PaginaIso cuts exactly two characters from the end for the
// ISO 2859-2 block. A different ending would make that cut remove part of the text.
const QString kDicaAceitacao =
    QStringLiteral("Quantidade máxima permitida de elementos em não conformidade com uma tolerância adotada. ");
const QString kDicaDesvio =
    QStringLiteral("Utiliza-se o valor do EP (Classe A) para a escala em que se queira avaliar o produto.");
const QString kDicaErro = QStringLiteral(
    "É a diferença entre a média amostral e a populacional. Utiliza-se uma porcentagem do desvio padrão populacional.");
const QString kDicaLqa = QStringLiteral("ET-CQDG indica o uso do LQA de 4%");

// The name is what Aplicar searches for when it writes results, so renaming an output box here
// without changing the name used by the calculation leaves the box unfilled.
QLineEdit* Caixa(QWidget* pai, const char* nome, bool saida)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // As caixas de saída só mostram resultados.
    e->setReadOnly(saida);
    if (saida) {
        // Results are skipped by the Tab key but can still be clicked, so their text can be
        // selected and copied.
        e->setFocusPolicy(Qt::ClickFocus);
        QPalette p = e->palette();
        // Painting the base with the window colour makes an output box look different from one
        // that accepts typing.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    return e;
}

// Taking the array by reference lets the compiler deduce its size, so the lists need no separate
// count. The order of the items is the order of the indexes used later for the initial choice.
template <std::size_t N>
QComboBox* Lista(QWidget* pai, const char* nome, const char* const (&itens)[N], bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    for (const char* item : itens)
        c->addItem(QString::fromUtf8(item));
    return c;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Numa janela maximizada os blocos não se esticam até a borda: ficam à esquerda.
QGridLayout* GradeDaPagina(QWidget* pagina)
{
    auto* conteudo = new QWidget(pagina);
    conteudo->setMaximumWidth(1000);
    auto* h = new QHBoxLayout(pagina);
    // The content has all the stretch and grows first, up to its maximum width; beyond that, the
    // empty space to its right takes the rest.
    h->addWidget(conteudo, 1);
    h->addStretch(0);
    return new QGridLayout(conteudo);
}

QGroupBox* Bloco(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

} // namespace

TFamostra::TFamostra(QWidget* dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("TFamostra"));
    setWindowTitle(QStringLiteral("Amostragem"));
    // Janela filha: liberada ao fechar, nada fica para a próxima abertura.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* titulo = new QLabel(QStringLiteral("Amostragem para Controle de Qualidade Cartográfica"), this);
    // The title takes the first number from the counter that also names the labels of the blocks,
    // so creating a label earlier shifts the names of all later ones.
    titulo->setObjectName(QStringLiteral("Label%1").arg(++m_rotulos));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are built without a parent and addTab takes ownership of them. This has to come
    // before the connections below, which look the buttons up among the window's descendants.
    PageControl1->addTab(PaginaIso(), QStringLiteral("ISO 2859-1 e ISO 2859-2"));
    PageControl1->addTab(PaginaProbabilistica(), QStringLiteral("Amostragem Probabilística"));
    PageControl1->addTab(PaginaNbr(), QStringLiteral("NBR 13.133"));
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(PageControl1, 1);

    // findChild returns null when no button has the name, and the connection is then not made; a
    // renamed button must be renamed here too.
    connect(findChild<QPushButton*>(QStringLiteral("Button1")), &QPushButton::clicked, this, &TFamostra::Button1Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button2")), &QPushButton::clicked, this, &TFamostra::Button2Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button3")), &QPushButton::clicked, this, &TFamostra::Button3Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button4")), &QPushButton::clicked, this, &TFamostra::Button4Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button5")), &QPushButton::clicked, this, &TFamostra::Button5Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button6")), &QPushButton::clicked, this, &TFamostra::Button6Click);
}

namespace {
// Grade de um bloco: rótulo à esquerda, controle à direita.
struct Formulario {
    QGroupBox* bloco;
    QGridLayout* grade;
    // A reference to the window's own counter, so label numbers continue from block to block
    // instead of starting again.
    int& contador;
    int linha = 0;

    // Puts the pair on the current row and moves to the next one, so the order of the calls is the
    // order on screen. The label is returned because RegistrarCampo needs its text.
    QLabel* Linha(const QString& texto, QWidget* controle, const QString& dica = {})
    {
        auto* l = new QLabel(texto, bloco);
        l->setObjectName(QStringLiteral("Label%1").arg(++contador));
        l->setBuddy(controle);
        if (!dica.isEmpty())
            l->setToolTip(dica);
        grade->addWidget(l, linha, 0);
        grade->addWidget(controle, linha, 1);
        ++linha;
        return l;
    }
    // Linha do aviso de um campo recusado, abaixo dele, escondida até haver o que dizer.
    QLabel* Aviso(QWidget* controle)
    {
        auto* a = new QLabel(bloco);
        // The name is derived from the control, as in AvisoEdit1, so the control must already have
        // its own.
        a->setObjectName(QStringLiteral("Aviso") + controle->objectName());
        a->setWordWrap(true);
        QPalette p = a->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        a->setPalette(p);
        // A hidden widget takes no room in the grid, so the reserved row shows up only when there
        // is a message.
        a->hide();
        grade->addWidget(a, linha, 1);
        ++linha;
        return a;
    }
    void Botao(QPushButton* b)
    {
        grade->addWidget(b, linha, 0, 1, 2);
        ++linha;
    }
    // Call it after the last row: linha is then the first free row, and giving it the stretch
    // pushes the controls to the top of the block.
    void Fim()
    {
        grade->setColumnStretch(1, 1);
        grade->setRowStretch(linha, 1);
    }
};

Formulario NovoFormulario(QGroupBox* bloco, int& contador)
{
    auto* g = new QGridLayout(bloco);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // The row number is left out and starts at 0 by its default.
    return Formulario{bloco, g, contador};
}

// Nomes dos controles de um bloco de população (as duas páginas têm os mesmos textos).
struct NomesPopulacao {
    const char* desvio;
    const char* erro;
    const char* confianca;
    const char* botao;
    const char* tamanho;
};

struct CaixasPopulacao {
    QLineEdit* desvio;
    QLineEdit* erro;
    QComboBox* confianca;
    QLineEdit* tamanho;
    // The labels and warnings are handed back because this helper is not a member of the window
    // and cannot register the fields itself.
    QLabel* rotuloDesvio;
    QLabel* avisoDesvio;
    QLabel* rotuloErro;
    QLabel* avisoErro;
};

// Desvio padrão, erro permissível, nível de confiança, botão de cálculo e tamanho da amostra.
CaixasPopulacao LinhasPopulacao(Formulario& f, QGroupBox* bloco, const NomesPopulacao& nomes)
{
    // The form comes by reference because its row advances here. It adds seven rows: two for each
    // typed field with its warning, then one each for the confidence level, the button and the
    // result. Each warning is requested right after its field so that it lands just below it.
    CaixasPopulacao c;
    c.desvio = Caixa(bloco, nomes.desvio, false);
    c.rotuloDesvio = f.Linha(QStringLiteral("Desvio Padrão Populacional:"), c.desvio, kDicaDesvio);
    c.avisoDesvio = f.Aviso(c.desvio);
    c.erro = Caixa(bloco, nomes.erro, false);
    c.rotuloErro = f.Linha(QStringLiteral("Erro Permissível (%): "), c.erro, kDicaErro);
    c.avisoErro = f.Aviso(c.erro);
    c.confianca = new QComboBox(bloco);
    c.confianca->setObjectName(QString::fromLatin1(nomes.confianca));
    for (const auto& conf : amostragem::kConfiancas)
        c.confianca->addItem(QString::fromUtf8(conf.texto));
    // The index refers to the list just filled, so it can only be chosen after the items are in.
    c.confianca->setCurrentIndex(amostragem::kConfiancaInicial);
    f.Linha(QStringLiteral("Nível de Confiança: "), c.confianca);
    f.Botao(Botao(bloco, nomes.botao, QStringLiteral("Calcular Tamanho da Amostra")));
    c.tamanho = Caixa(bloco, nomes.tamanho, true);
    f.Linha(QStringLiteral("Tamanho da Amostra:  "), c.tamanho);
    return c;
}
} // namespace

QWidget* TFamostra::PaginaIso()
{
    auto* pagina = new QWidget;

    // Amostragem espacial.
    auto* espacial = Bloco(pagina, "GroupBox1", QStringLiteral("Amostragem Espacial (ET-CQDG)"));
    espacial->setToolTip(QStringLiteral("O produto é particionado em células de 4x4cm na escala do produto"));
    Formulario f1 = NovoFormulario(espacial, m_rotulos);
    Edit1 = Caixa(espacial, "Edit1", false);
    {
        // The label is created in its own statement because C++ does not fix the order in which
        // arguments are evaluated: with both calls inside RegistrarCampo, the warning could take
        // the row above its field.
        QLabel* rotulo = f1.Linha(QStringLiteral("Área de Estudo (km²):"), Edit1); // o aviso vem na linha de baixo
        RegistrarCampo(Edit1, TipoCampo::Numero, rotulo, f1.Aviso(Edit1));
    }
    ComboBox1 = Lista(espacial, "ComboBox1", amostragem::kEscalas, true);
    // Escala digitada só vale para o cálculo: a lista de escalas não cresce com o Enter.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Sem completar pelo primeiro item: "250" viraria "25000" e a conta sairia noutra escala.
    ComboBox1->setCompleter(nullptr);
    // The initial scale is searched by its text; if the list no longer had it, findText would
    // return -1 and nothing would be selected.
    ComboBox1->setCurrentIndex(ComboBox1->findText(QString::fromLatin1(amostragem::kEscalaInicial)));
    // The "1/" prefix and the list share one grid cell through this wrapper, without margins so
    // that it lines up with the other controls.
    auto* escala = new QWidget(espacial);
    auto* he = new QHBoxLayout(escala);
    he->setContentsMargins(0, 0, 0, 0);
    auto* um = new QLabel(QStringLiteral("1/"), escala);
    um->setObjectName(QStringLiteral("Label%1").arg(++m_rotulos));
    he->addWidget(um);
    he->addWidget(ComboBox1, 1);
    QLabel* rotuloEscala = f1.Linha(QStringLiteral("Escala:"), escala);
    // Linha made the wrapper the label's buddy; the list is the control that should receive the
    // focus.
    rotuloEscala->setBuddy(ComboBox1);
    RegistrarCampo(ComboBox1, TipoCampo::Numero, rotuloEscala, f1.Aviso(ComboBox1));
    f1.Botao(Botao(espacial, "Button1", QStringLiteral("Calcular quantidade de células")));
    Edit2 = Caixa(espacial, "Edit2", true);
    f1.Linha(QStringLiteral("Número de células:"), Edit2);
    f1.Fim();

    // ISO 2859-1, lote a lote.
    auto* iso1 = Bloco(pagina, "GroupBox2", QStringLiteral("ISO 2859-1 (lote a lote)"));
    Formulario f2 = NovoFormulario(iso1, m_rotulos);
    Edit3 = Caixa(iso1, "Edit3", false);
    {
        QLabel* rotulo = f2.Linha(QStringLiteral("Nº de células válidas:"), Edit3); // o aviso vem na linha de baixo
        RegistrarCampo(Edit3, TipoCampo::Inteiro, rotulo, f2.Aviso(Edit3));
    }
    // This list is not editable, so its text always comes from the items and it is not registered
    // for checking.
    ComboBox2 = Lista(iso1, "ComboBox2", amostragem::kNiveis, false);
    ComboBox2->setCurrentIndex(amostragem::kNivelInicial);
    f2.Linha(QStringLiteral("Nível de Inspeção: "), ComboBox2,
             QStringLiteral("ET-CQDG indica o uso do nível de Inspeção II"));
    ComboBox3 = Lista(iso1, "ComboBox3", amostragem::kLqa2859_1, false);
    ComboBox3->setCurrentIndex(amostragem::kLqa2859_1Inicial);
    f2.Linha(QStringLiteral("LQA (%):"), ComboBox3, kDicaLqa);
    f2.Botao(Botao(iso1, "Button2", QStringLiteral("Calcular ISO 2859-1")));
    Edit10 = Caixa(iso1, "Edit10", true);
    f2.Linha(QStringLiteral("Letra-código: "), Edit10);
    Edit4 = Caixa(iso1, "Edit4", true);
    f2.Linha(QStringLiteral("Tamanho da Amostra: "), Edit4);
    Edit5 = Caixa(iso1, "Edit5", true);
    f2.Linha(QStringLiteral("Número de Aceitação: "), Edit5, kDicaAceitacao);
    f2.Fim();

    // ISO 2859-2, lote isolado.
    auto* iso2 = Bloco(pagina, "GroupBox3", QStringLiteral("ISO 2859-2 (lote isolado)"));
    Formulario f3 = NovoFormulario(iso2, m_rotulos);
    Edit6 = Caixa(iso2, "Edit6", false);
    {
        QLabel* rotulo = f3.Linha(QStringLiteral("Nº de células válidas:"), Edit6); // o aviso vem na linha de baixo
        RegistrarCampo(Edit6, TipoCampo::Inteiro, rotulo, f3.Aviso(Edit6));
    }
    ComboBox4 = Lista(iso2, "ComboBox4", amostragem::kLqa2859_2, false);
    ComboBox4->setCurrentIndex(amostragem::kLqa2859_2Inicial);
    f3.Linha(QStringLiteral("LQA (%):"), ComboBox4, kDicaLqa);
    f3.Botao(Botao(iso2, "Button3", QStringLiteral("Calcular ISO 2859-2")));
    Edit7 = Caixa(iso2, "Edit7", true);
    f3.Linha(QStringLiteral("QL (%): "), Edit7);
    Edit8 = Caixa(iso2, "Edit8", true);
    f3.Linha(QStringLiteral("Tamanho da Amostra: "), Edit8);
    Edit9 = Caixa(iso2, "Edit9", true);
    f3.Linha(QStringLiteral("Número de Aceitação: "), Edit9, kDicaAceitacao.left(kDicaAceitacao.size() - 2));
    f3.Fim();

    auto* g = GradeDaPagina(pagina);
    g->addWidget(espacial, 0, 0, 1, 2);
    g->addWidget(iso1, 1, 0);
    g->addWidget(iso2, 1, 1);
    // An empty row takes the spare height, so the blocks keep their natural size at the top.
    g->setRowStretch(2, 1);
    return pagina;
}

QWidget* TFamostra::PaginaProbabilistica()
{
    auto* pagina = new QWidget;

    auto* infinita = Bloco(pagina, "GroupBox4", QStringLiteral("População Infinita:"));
    Formulario f1 = NovoFormulario(infinita, m_rotulos);
    // The names follow the field order of NomesPopulacao: deviation, error, confidence, button,
    // size. All but the button are strings for input or output boxes, so a swap would compile and
    // go unnoticed.
    const CaixasPopulacao ci = LinhasPopulacao(f1, infinita, {"Edit11", "Edit12", "ComboBox5", "Button4", "Edit13"});
    Edit11 = ci.desvio;
    Edit12 = ci.erro;
    RegistrarCampo(Edit11, TipoCampo::Numero, ci.rotuloDesvio, ci.avisoDesvio);
    RegistrarCampo(Edit12, TipoCampo::Numero, ci.rotuloErro, ci.avisoErro);
    ComboBox5 = ci.confianca;
    Edit13 = ci.tamanho;
    f1.Fim();

    auto* finita = Bloco(pagina, "GroupBox5", QStringLiteral("População Finita:"));
    Formulario f2 = NovoFormulario(finita, m_rotulos);
    Edit16 = Caixa(finita, "Edit16", false);
    {
        QLabel* rotulo = f2.Linha(QStringLiteral("Tamanho Populacional: "), Edit16); // o aviso vem na linha de baixo
        RegistrarCampo(Edit16, TipoCampo::Inteiro, rotulo, f2.Aviso(Edit16));
    }
    // The population size and its warning already took rows 0 and 1, so the shared lines continue
    // from row 2.
    const CaixasPopulacao cf = LinhasPopulacao(f2, finita, {"Edit14", "Edit15", "ComboBox6", "Button5", "Edit17"});
    Edit14 = cf.desvio;
    Edit15 = cf.erro;
    RegistrarCampo(Edit14, TipoCampo::Numero, cf.rotuloDesvio, cf.avisoDesvio);
    RegistrarCampo(Edit15, TipoCampo::Numero, cf.rotuloErro, cf.avisoErro);
    ComboBox6 = cf.confianca;
    Edit17 = cf.tamanho;
    f2.Fim();

    auto* g = GradeDaPagina(pagina);
    g->addWidget(infinita, 0, 0);
    g->addWidget(finita, 0, 1);
    g->setRowStretch(1, 1);
    return pagina;
}

QWidget* TFamostra::PaginaNbr()
{
    auto* pagina = new QWidget;
    auto* nbr = Bloco(pagina, "GroupBox6", QStringLiteral("NBR 13.133 / Inspeção Topográfica"));
    Formulario f = NovoFormulario(nbr, m_rotulos);
    Edit18 = Caixa(nbr, "Edit18", false);
    {
        QLabel* rotulo =
            f.Linha(QStringLiteral("Nº de pontos levantados em campo:"), Edit18); // o aviso vem na linha de baixo
        RegistrarCampo(Edit18, TipoCampo::Inteiro, rotulo, f.Aviso(Edit18));
    }
    f.Botao(Botao(nbr, "Button6", QStringLiteral("Calcular Amostragem Aleatória - NBR 13.133")));
    Edit19 = Caixa(nbr, "Edit19", true);
    f.Linha(QStringLiteral("Tamanho da amostra: "), Edit19);
    f.Fim();

    auto* g = GradeDaPagina(pagina);
    g->addWidget(nbr, 0, 0);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1); // o bloco sozinho fica com meia largura, como os das outras páginas
    g->setRowStretch(1, 1);
    return pagina;
}

// As caixas saem depois desta parte do objeto (na destruição do QWidget) e perdem o foco
// ao sair: o aviso de "saiu do campo" não pode mais chegar aqui.
TFamostra::~TFamostra()
{
    // m_campos is still alive in this body; members are destroyed after it, and the child widgets
    // later still, by the base class. Entries without a line edit never had a connection.
    for (const Campo& c : m_campos)
        if (c.caixa)
            disconnect(c.caixa, nullptr, this, nullptr);
}

void TFamostra::RegistrarCampo(QWidget* controle, TipoCampo tipo, const QLabel* rotulo, QLabel* aviso)
{
    auto* lista = qobject_cast<QComboBox*>(controle);
    // An editable list is watched through its inner line edit. A list that is not editable has
    // none, so it would be stored for Aplicar but without the checks made while typing.
    QLineEdit* caixa = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(controle);
    const Campo c{controle, caixa, tipo, rotulo->text(), aviso};
    // The list keeps a copy and the handlers below capture their own, so they do not depend on
    // m_campos staying in place as it grows. The label and the warning are used without a test and
    // must not be null.
    m_campos.append(c);
    if (!caixa)
        return;
    // Ao sair do campo: marca o que não é número, sem caixa de mensagem que roube o clique.
    connect(caixa, &QLineEdit::editingFinished, this,
            [this, c] { Marcar(c, amostragem::ConferirCampo(TextoDoCampo(c), c.tipo, c.rotulo, false).mensagem); });
    // Corrigido o texto, o aviso some na hora.
    connect(caixa, &QLineEdit::textChanged, this, [this, c] {
        // Typing can clear a warning but not raise one: a half-typed number is not marked until
        // the user leaves the field.
        if (c.aviso->isVisible() &&
            amostragem::ConferirCampo(TextoDoCampo(c), c.tipo, c.rotulo, false).mensagem.isEmpty())
            Marcar(c, {});
    });
}

QString TFamostra::TextoDoCampo(const Campo& c) const
{
    // For an editable list, currentText is what was typed, even when it matches none of the items.
    if (auto* lista = qobject_cast<QComboBox*>(c.controle))
        return lista->currentText();
    return c.caixa ? c.caixa->text() : QString();
}

void TFamostra::Marcar(const Campo& c, const QString& mensagem)
{
    // An empty message means accepted, and the same call then removes the border, the property and
    // the warning, so marking and clearing cannot drift apart.
    const bool recusado = !mensagem.isEmpty();
    c.controle->setProperty("dadoIncoerente", recusado);
    c.controle->setStyleSheet(recusado ? QStringLiteral("border: 1px solid #c00000;") : QString());
    c.aviso->setText(mensagem);
    c.aviso->setVisible(recusado);
}

bool TFamostra::Aplicar(std::initializer_list<QWidget*> campos, const std::function<amostragem::Caixas()>& calculo)
{
    // Fields are checked in the order given and the first refusal ends the run, so the user gets
    // one message at a time. Fields after it keep whatever mark they had.
    for (QWidget* w : campos) {
        for (const Campo& c : std::as_const(m_campos)) {
            // A control listed by a handler but not registered matches no entry and passes without
            // a check, as happens with the fixed lists.
            if (c.controle != w)
                continue;
            const auto conferencia = amostragem::ConferirCampo(TextoDoCampo(c), c.tipo, c.rotulo, true);
            Marcar(c, conferencia.mensagem);
            if (conferencia.mensagem.isEmpty())
                continue;
            // An empty field gets an information box, while content that was refused gets the
            // standard error box.
            if (conferencia.vazio)
                mensagens::Mostrar(
                    this, {mensagens::Tipo::Informacao, {}, conferencia.mensagem, mensagens::Botoes::OkCancelar});
            else
                mensagens::ErroPadrao(this, conferencia.mensagem);
            return false;
        }
    }
    const amostragem::DesfechoAmostragem d = amostragem::Calcular(calculo);
    // The fields may pass one by one and the calculation still refuse them. Returning here leaves
    // the previous results in the boxes, since nothing has been written yet.
    if (d.recusa) {
        if (d.recusa->tipo == Recusa::Tipo::Informacao)
            mensagens::Mostrar(this,
                               {mensagens::Tipo::Informacao, {}, d.recusa->mensagem, mensagens::Botoes::OkCancelar});
        else
            mensagens::ErroPadrao(this, d.recusa->mensagem);
        return false;
    }
    // Each result names its target box. A name that matches no line edit in the window is skipped
    // silently.
    for (const auto& [nome, texto] : d.caixas)
        if (auto* e = findChild<QLineEdit*>(nome))
            e->setText(texto);
    return true;
}

void TFamostra::Button1Click()
{
    // On refusal the lots below are left as they are, so a number typed there by hand is not lost.
    if (!Aplicar({Edit1, ComboBox1},
                 [this] { return amostragem::ExecutarCelulas(Edit1->text(), ComboBox1->currentText()); }))
        return;
    // As células calculadas são o lote das duas normas ISO logo abaixo.
    Edit3->setText(Edit2->text());
    // Must come after Aplicar, which writes the result boxes. Setting the text also fires
    // textChanged, so a warning showing on the field goes away if the new number is accepted.
    Edit6->setText(Edit2->text());
}

void TFamostra::Button2Click()
{
    // Only Edit3 is registered for checking; the two lists are fixed and pass straight to the
    // calculation as text.
    Aplicar({Edit3, ComboBox2, ComboBox3}, [this] {
        return amostragem::ExecutarIso2859_1(Edit3->text(), ComboBox2->currentText(), ComboBox3->currentText());
    });
}

void TFamostra::Button3Click()
{
    Aplicar({Edit6, ComboBox4},
            [this] { return amostragem::ExecutarIso2859_2(Edit6->text(), ComboBox4->currentText()); });
}

void TFamostra::Button4Click()
{
    Aplicar({Edit11, Edit12, ComboBox5}, [this] {
        return amostragem::ExecutarPopulacaoInfinita(Edit11->text(), Edit12->text(), ComboBox5->currentText());
    });
}

void TFamostra::Button5Click()
{
    // The population size comes first, as on the screen, so the topmost refused field is the one
    // reported.
    Aplicar({Edit16, Edit14, Edit15, ComboBox6}, [this] {
        return amostragem::ExecutarPopulacaoFinita(Edit16->text(), Edit14->text(), Edit15->text(),
                                                   ComboBox6->currentText());
    });
}

void TFamostra::Button6Click()
{
    Aplicar({Edit18}, [this] { return amostragem::ExecutarNbr13133(Edit18->text()); });
}
