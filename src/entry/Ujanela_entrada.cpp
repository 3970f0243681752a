/*
 * Builds the point entry window: a coloured strip, a panel of buttons and a grid bound through
 * ModeloTabela to a table the caller supplies. Cursor commands run as lambdas handed to the grid's
 * Executar, so a cell still being typed is confirmed before the table moves, and the grid then
 * follows the current record. Showing the window opens the table if needed and starts a row when
 * it is empty; closing it writes the pending row first and then closes the table. Exporting writes
 * the pending row, remembers the current key and, once the export dialog hides, brings the cursor
 * back to that key. Whatever deletes data passes through PodeExcluir and a yes/no question
 * beforehand.
 */
#include "entry/Ujanela_entrada.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "entry/Ugrade_tabela.h"

namespace {
// Botões do painel: o clique não tira o foco da grade (a linha nova intocada não some por isso).
QPushButton* Botao(const QString& nome, const QString& texto, const QString& icone, QWidget* pai)
{
    auto* b = new QPushButton(icones::Icone(icone), texto, pai);
    b->setObjectName(nome);
    // Tab can still reach these buttons, so they stay usable from the keyboard.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    return b;
}

void Aviso(QWidget* pai, const QString& texto)
{
    mensagens::Mostrar(pai, {mensagens::Tipo::Aviso, QStringLiteral("Mensagem"), texto, mensagens::Botoes::Ok});
}
} // namespace

// Each entry is a positional ColunaGrade: field, title, width in pixels, visible, read-only,
// choice list. The four residual columns are hidden, read-only and have width -1, yet they still
// count as model columns, so column numbers include them: "Vegetado?" is column 14, not 10. Every
// field named here must exist in the schema of the table given to the window, because ModeloTabela
// looks them up when it is built.
QVector<ColunaGrade> ColunasEntradaDados()
{
    return {
        {campos::Ponto, QStringLiteral("Ponto"), 78, true, false, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 157, true, false, {}},
        {campos::EImagem, QStringLiteral("E(m) teste"), 92, true, false, {}},
        {campos::NImagem, QStringLiteral("N(m) teste"), 93, true, false, {}},
        {campos::HImagem, QStringLiteral("h(m) teste"), 80, true, false, {}},
        {campos::ECampo, QStringLiteral("E(m) referência"), 100, true, false, {}},
        {campos::NCampo, QStringLiteral("N(m) referência"), 106, true, false, {}},
        {campos::HCampo, QStringLiteral("h(m) referência"), 92, true, false, {}},
        {campos::Exclusao, QStringLiteral("2D - Não considerar?"), 115, true, false, ListaExclusao()},
        {campos::ExcAlt, QStringLiteral("Z - Não considerar?"), 108, true, false, ListaExclusao()},
        {campos::ResiduoE, QStringLiteral("dE"), -1, false, true, {}},
        {campos::ResiduoN, QStringLiteral("dN"), -1, false, true, {}},
        {campos::ResiduoAbs, QStringLiteral("d2D"), -1, false, true, {}},
        {campos::ResiduoH, QStringLiteral("dH"), -1, false, true, {}},
        // Cobertura do terreno para a acurácia vertical dos padrões internacionais (NVA/VVA).
        {QStringLiteral("A3"), QStringLiteral("Vegetado?"), 70, true, false, ListaExclusao()},
    };
}

// Same positional layout as ColunasEntradaDados, but with no hidden columns. The first two entries
// reuse the field name as the title, so renaming those constants also changes what the user reads.
QVector<ColunaGrade> ColunasEntradaNbr()
{
    return {
        {campos::Id, campos::Id, 77, true, false, {}},
        {campos::Descricao, campos::Descricao, 172, true, false, {}},
        {campos::DPlanta, QStringLiteral("Dist(m) teste"), 92, true, false, {}},
        {campos::HPlanta, QStringLiteral("h(m) teste"), 93, true, false, {}},
        {campos::DTerreno, QStringLiteral("Dist(m) referência"), 110, true, false, {}},
        {campos::HTerreno, QStringLiteral("h(m) referência"), 97, true, false, {}},
        {campos::ExclusaoNbr, QStringLiteral("2D - Não considerar?"), 118, true, false, ListaExclusao()},
        {campos::ExcAlt, QStringLiteral("Z - Não considerar?"), 112, true, false, ListaExclusao()},
    };
}

// The table is kept by reference and must outlive the window. Nothing is opened here: the model
// accepts a closed table and simply reports zero rows until FormShow opens it.
JanelaEntrada::JanelaEntrada(QWidget* dono, Tabela& tabela, const Textos& textos, QVector<ColunaGrade> colunas)
    : QWidget(dono), m_tabela(tabela)
{
    setObjectName(textos.classe);
    setWindowTitle(textos.legenda);
    setWindowIcon(icones::Icone(textos.icone));

    // Faixa azul-celeste no alto da janela.
    auto* faixa = new QFrame(this);
    faixa->setObjectName(QStringLiteral("Shape1"));
    faixa->setFixedHeight(6);
    // A child widget does not paint its palette's Window colour unless this is on; without it the
    // strip would take the look of the parent.
    faixa->setAutoFillBackground(true);
    QPalette pf = faixa->palette();
    pf.setColor(QPalette::Window, QColor(166, 202, 240));
    faixa->setPalette(pf);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(textos.cabecalho, painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    Label1->setFont(f);

    BitBtn5 = Botao(QStringLiteral("BitBtn5"), QStringLiteral("Adicionar"), QStringLiteral("adicionar"), painel);
    BitBtn6 = Botao(QStringLiteral("BitBtn6"), QStringLiteral("Excluir"), QStringLiteral("deletar"), painel);
    BitBtn1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Primeiro"), QStringLiteral("primeiro"), painel);
    BitBtn2 = Botao(QStringLiteral("BitBtn2"), QStringLiteral("Anterior"), QStringLiteral("anterior"), painel);
    BitBtn3 = Botao(QStringLiteral("BitBtn3"), QStringLiteral("Próximo"), QStringLiteral("proximo"), painel);
    BitBtn4 = Botao(QStringLiteral("BitBtn4"), QStringLiteral("Último"), QStringLiteral("ultimo"), painel);
    SpeedButton1 = new QToolButton(painel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(icones::Icone(QStringLiteral("salvar_texto")));
    SpeedButton1->setToolTip(QStringLiteral("Salvar dados de entrada para um arquivo texto"));
    SpeedButton1->setAutoRaise(true);
    // No focus at all, not even by Tab, so a click here leaves the keyboard in the cell being
    // edited.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // Decided once, at construction: the export window must already be registered by then, or the
    // button stays disabled for the life of this window.
    SpeedButton1->setEnabled(JanelaRegistrada(QStringLiteral("TFexporta")));
    SpeedButton2 = new QToolButton(painel);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setIcon(icones::Icone(QStringLiteral("apagar_todos")));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);

    // A pesquisa existe no formulário mas nunca aparece.
    auto* rotuloPesquisa = new QLabel(textos.rotuloPesquisa, painel);
    rotuloPesquisa->setObjectName(QStringLiteral("Label2"));
    // An explicit hide() survives the later show() of the parent, and the layout gives no space to
    // hidden widgets, so adding them to the button row below leaves no gap.
    rotuloPesquisa->hide();
    auto* editPesquisa = new QLineEdit(painel);
    editPesquisa->setObjectName(QStringLiteral("Edit1"));
    editPesquisa->hide();
    auto* botaoPesquisa = new QPushButton(QStringLiteral("Pesquisar"), painel);
    botaoPesquisa->setObjectName(QStringLiteral("BitBtn7"));
    botaoPesquisa->hide();

    auto* linhaBotoes = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn5, BitBtn6, BitBtn1, BitBtn2, BitBtn3, BitBtn4, SpeedButton1,
                                         SpeedButton2, rotuloPesquisa, editPesquisa, botaoPesquisa})
        linhaBotoes->addWidget(w);
    linhaBotoes->addStretch(1);
    auto* vp = new QVBoxLayout(painel);
    vp->addWidget(Label1);
    vp->addLayout(linhaBotoes);

    m_modelo = new ModeloTabela(m_tabela, std::move(colunas), this);
    // Without this handler the model would show its errors in a box with no parent window. The
    // lambda can hold this window because the model is its child and does not outlive it.
    m_modelo->DefinirAvisoErro([this](const QString& texto) { mensagens::ErroPadrao(this, texto); });
    DBGrid1 = new GradeTabela(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->DefinirModelo(m_modelo);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(faixa);
    v->addWidget(painel);
    // Stretch 1 gives the grid all the extra height; the strip and the panel keep their own.
    v->addWidget(DBGrid1, 1);

    connect(BitBtn5, &QPushButton::clicked, this, &JanelaEntrada::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &JanelaEntrada::BitBtn6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &JanelaEntrada::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &JanelaEntrada::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &JanelaEntrada::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &JanelaEntrada::BitBtn4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &JanelaEntrada::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &JanelaEntrada::SpeedButton2Click);
}

// A free function with no window of its own, so it borrows the active one as parent. Any result
// other than Sim, including a box dismissed without a choice, means "do not reload".
bool PerguntarRecargaProjeto()
{
    return mensagens::Mostrar(QApplication::activeWindow(),
                              {mensagens::Tipo::Confirmacao, QString(),
                               QStringLiteral("Os dados deste projeto foram alterados por outro programa; recarregar?"),
                               mensagens::Botoes::SimNao}) == mensagens::Resposta::Sim;
}

void JanelaEntrada::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow on those would start the opening sequence again in the middle of
    // the user's work.
    if (!e->spontaneous())
        FormShow();
}

// Runs after each show() made by the program, not just the first, because closeEvent leaves the
// table closed and a reopened window has to open it again.
void JanelaEntrada::FormShow()
{
    // Outro programa pode gravar o projeto enquanto a janela está aberta: pergunta antes.
    m_tabela.DefinirAoMudarArquivo(&PerguntarRecargaProjeto);
    // On failure the model has already shown the error. The close is queued with a zero timer so
    // that it happens after the current show event has finished instead of inside it.
    if (!m_modelo->GarantirAberta()) {
        // Sem a tabela a janela não tem o que mostrar.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // RecordCount leaves out a row still being inserted, so zero alone does not prove that there
    // is nothing to type in. The Inserindo test keeps a second Append from being issued over a new
    // row that is already open; in that case the grid is just aligned with it.
    if (m_tabela.RecordCount() == 0 && !m_modelo->Inserindo())
        DBGrid1->Executar([this] { m_tabela.Append(); });
    else
        DBGrid1->Sincronizar();
    DBGrid1->setFocus();
}

// The order matters: ConfirmarEditor hands the open editor's text to the model, then
// GravarPendente writes the row to the table, then the table is closed. Closing earlier would
// leave the typed text with no open row to go to. A failure at any step ignores the event and the
// window remains open.
void JanelaEntrada::closeEvent(QCloseEvent* e)
{
    // O que foi digitado e ainda não gravado é gravado; se a tabela recusar, a janela fica.
    if (!DBGrid1->ConfirmarEditor() || !m_modelo->GravarPendente()) {
        e->ignore();
        return;
    }
    if (!mensagens::Proteger(this, [this] { m_tabela.Close(); })) {
        e->ignore();
        return;
    }
    // The table is closed by now, so the recount gives zero rows and the grid stops asking for
    // records.
    m_modelo->Atualizar();
    e->accept();
}

void JanelaEntrada::BitBtn5Click()
{
    DBGrid1->Executar([this] { m_tabela.Append(); });
}

// The editor is confirmed before counting, and a refused value stops the deletion. A row under
// insertion is not in RecordCount, so an empty table showing just its new row gets the "nothing to
// delete" message.
bool JanelaEntrada::PodeExcluir()
{
    if (!DBGrid1->ConfirmarEditor())
        return false;
    if (m_tabela.RecordCount() == 0) {
        Aviso(this, QStringLiteral("Não há dados para excluir!"));
        return false;
    }
    return true;
}

void JanelaEntrada::BitBtn6Click()
{
    if (!PodeExcluir())
        return;
    if (!mensagens::PerguntarSimNao(this, QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir este registro?")))
        return;
    DBGrid1->Executar([this] { m_tabela.Delete(); });
}

void JanelaEntrada::BitBtn1Click()
{
    DBGrid1->Executar([this] { m_tabela.First(); });
}

// When the grid's Executar reports failure the move did not complete, so Bof is not consulted. At
// the beginning of the table, First() runs after the message, which puts the cursor back on a real
// record and the grid in step with it.
void JanelaEntrada::BitBtn2Click()
{
    if (!DBGrid1->Executar([this] { m_tabela.Prior(); }))
        return;
    if (m_tabela.Bof()) {
        Aviso(this, QStringLiteral("Início dos registros!"));
        DBGrid1->Executar([this] { m_tabela.First(); });
    }
}

// Mirror of BitBtn2Click: Eof is tested after a successful Next(), and Last() restores a valid
// current record once the message is dismissed.
void JanelaEntrada::BitBtn3Click()
{
    if (!DBGrid1->Executar([this] { m_tabela.Next(); }))
        return;
    if (m_tabela.Eof()) {
        Aviso(this, QStringLiteral("Fim dos registros!"));
        DBGrid1->Executar([this] { m_tabela.Last(); });
    }
}

void JanelaEntrada::BitBtn4Click()
{
    DBGrid1->Executar([this] { m_tabela.Last(); });
}

void JanelaEntrada::SpeedButton1Click()
{
    QWidget* exporta = Instancia(QStringLiteral("TFexporta"));
    if (!exporta)
        return;
    // O diálogo lê a tabela: a linha digitada vai antes para ela.
    if (!DBGrid1->ConfirmarEditor() || !m_modelo->GravarPendente())
        return;
    // Taken after GravarPendente, so it is the key as written, even if the user had just changed
    // it. RetomarDepoisDeExportar searches for this text.
    m_chaveExportada = m_modelo->ChaveCorrente();
    // The filter is installed once per dialog instance, however often the button is pressed.
    // m_exporta is a QPointer and turns null if the dialog is destroyed, so a newly created one
    // fails this comparison and gets its own filter.
    if (m_exporta != exporta) {
        m_exporta = exporta;
        exporta->installEventFilter(this);
    }
    exporta->show();
    exporta->raise();
    exporta->activateWindow();
}

// Return to the table is queued, so it runs after the dialog has finished hiding. The event is
// only observed: the base class result is returned and the dialog still handles its own Hide.
bool JanelaEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_exporta && evento->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &JanelaEntrada::RetomarDepoisDeExportar);
    return QWidget::eventFilter(objeto, evento);
}

void JanelaEntrada::RetomarDepoisDeExportar()
{
    // A exportação pode ter fechado a tabela ou movido o cursor: esta janela continua com a
    // tabela aberta e no registro em que estava. Janela já fechada não reabre nada.
    if (!isVisible() || !m_modelo->GarantirAberta())
        return;
    // Gives -1 when the exported record no longer exists. The move is also skipped unless the
    // table is in Navegacao, since MoverPara would end a pending edit; both cases just reload the
    // grid around whatever record is current.
    const int p = m_modelo->PosicaoDaChave(m_chaveExportada);
    if (p >= 0 && m_tabela.State() == Tabela::Estado::Navegacao) {
        DBGrid1->Executar([this, p] { m_tabela.MoverPara(p); });
    } else {
        m_modelo->Atualizar();
        DBGrid1->Sincronizar();
    }
}

void JanelaEntrada::SpeedButton2Click()
{
    if (!PodeExcluir())
        return;
    const auto r =
        mensagens::Mostrar(this, {mensagens::Tipo::Aviso, QStringLiteral("Exclusão"),
                                  QStringLiteral("Deseja excluir TODOS os registros?"), mensagens::Botoes::SimNao});
    // Anything but an explicit Sim leaves the table untouched.
    if (r != mensagens::Resposta::Sim)
        return;
    // Both calls form one operation: if First() throws, ApagarTodos() is not reached.
    DBGrid1->Executar([this] {
        m_tabela.First();
        m_tabela.ApagarTodos();
    });
}
