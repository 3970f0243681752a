#include "entry/Ugrade_tabela.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

#include "app/Umensagens.h"
#include "entry/Umodelo_tabela.h"

// ---- DelegadoTabela --------------------------------------------------------------------

namespace {
// Lista de escolha da célula: setas, páginas, Home/End e a roda do mouse andam pela grade
// em vez de trocar o valor (senão quem só navega marcaria pontos como excluídos).
// Alt+seta e F4 abrem a lista; digitar a letra escolhe o item.
class ListaDaCelula : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!(e->modifiers() & Qt::AltModifier)) {
                e->ignore(); // segue para a grade
                return;
            }
            break;
        default:
            break;
        }
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// Editor de texto da célula: Ctrl+Del é da grade (apagar o registro com confirmação), não
// apagar a palavra; o editor está sempre aberto e a grade nunca receberia a tecla.
class TextoDaCelula : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
            e->ignore(); // segue para a grade
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

QWidget* DelegadoTabela::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    const auto* modelo = qobject_cast<const ModeloTabela*>(indice.model());
    QWidget* editor = nullptr;
    if (modelo && indice.column() < modelo->Colunas().size() && !modelo->Colunas()[indice.column()].lista.isEmpty()) {
        auto* c = new ListaDaCelula(pai);
        c->addItems(modelo->Colunas()[indice.column()].lista);
        c->setProperty("alterado", false);
        // Escolher um item grava na hora, como a lista de escolha da grade.
        const QPersistentModelIndex pi(indice);
        connect(c, &QComboBox::activated, this, [this, c, pi] {
            if (auto* m = qobject_cast<ModeloTabela*>(const_cast<QAbstractItemModel*>(pi.model())))
                m->ComecarEdicao(pi.row());
            c->setProperty("alterado", true);
            emit const_cast<DelegadoTabela*>(this)->commitData(c);
        });
        editor = c;
    } else {
        auto* e = new TextoDaCelula(pai);
        e->setFrame(false);
        if (modelo && indice.column() < modelo->Colunas().size()) {
            const Esquema& esq = modelo->TabelaDados().EsquemaTabela();
            const int campo = esq.IndiceCampo(modelo->Colunas()[indice.column()].campo);
            if (campo >= 0 && esq.campos[campo].tipo == TipoCampo::Texto && esq.campos[campo].tamanho > 0)
                e->setMaxLength(esq.campos[campo].tamanho);
            if (campo >= 0 && esq.campos[campo].tipo == TipoCampo::Numero)
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // A primeira tecla já põe a linha em edição, como na grade ligada à tabela.
        const QPersistentModelIndex pi(indice);
        connect(e, &QLineEdit::textEdited, this, [pi] {
            if (auto* m = qobject_cast<ModeloTabela*>(const_cast<QAbstractItemModel*>(pi.model())))
                m->ComecarEdicao(pi.row());
        });
        editor = e;
    }
    m_editor = editor;
    return editor;
}

void DelegadoTabela::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const QString texto = indice.data(Qt::EditRole).toString();
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const int i = c->findText(texto);
        // Valor fora da lista ("Não" de uma importação) continua à vista até outra escolha.
        c->setPlaceholderText(i >= 0 ? QString() : texto);
        c->setCurrentIndex(i);
        c->setProperty("alterado", false);
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        e->setText(texto);
        e->setModified(false);
    }
}

void DelegadoTabela::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    // Só o que o usuário mudou vai para a tabela: abrir e fechar um editor não toca na linha.
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        if (!c->property("alterado").toBool())
            return;
        c->setProperty("alterado", false);
        m_aceita = modelo->setData(indice, c->currentText(), Qt::EditRole);
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        if (!e->isModified())
            return;
        e->setModified(false);
        m_aceita = modelo->setData(indice, e->text(), Qt::EditRole);
    }
}

void DelegadoTabela::destroyEditor(QWidget* editor, const QModelIndex& indice) const
{
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, indice);
}

// ---- GradeTabela -----------------------------------------------------------------------

GradeTabela::GradeTabela(QWidget* pai) : QTableView(pai)
{
    m_delegado = new DelegadoTabela(this);
    setItemDelegate(m_delegado);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    connect(qApp, &QApplication::focusChanged, this, &GradeTabela::FocoMudou);
}

void GradeTabela::DefinirModelo(ModeloTabela* modelo)
{
    m_modelo = modelo;
    setModel(modelo);
    const auto& colunas = modelo->Colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        setColumnHidden(i, !colunas[i].visivel);
        // A largura pedida, ou mais, se o título não couber com a fonte desta tela.
        const int titulo = horizontalHeader()->fontMetrics().horizontalAdvance(colunas[i].titulo) + 12;
        if (colunas[i].largura > 0)
            setColumnWidth(i, std::max(colunas[i].largura, titulo));
    }
    // Depois de uma recarga a célula corrente volta ao registro corrente.
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_ajustando)
            QTimer::singleShot(0, this, [this] { Sincronizar(); });
    });
}

int GradeTabela::ColunaDestino(int coluna) const
{
    if (!m_modelo || m_modelo->columnCount() == 0)
        return -1;
    coluna = std::clamp(coluna, 0, m_modelo->columnCount() - 1);
    // Coluna escondida não recebe o cursor: a primeira visível.
    if (isColumnHidden(coluna)) {
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            if (!isColumnHidden(c))
                return c;
        return -1;
    }
    return coluna;
}

bool GradeTabela::ConfirmarEditor()
{
    QWidget* editor = m_delegado->EditorAberto();
    if (!editor)
        return true;
    m_delegado->ZerarResultado();
    commitData(editor);
    const bool aceita = m_delegado->UltimaGravacaoAceita();
    if (m_delegado->EditorAberto() == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return aceita;
}

bool GradeTabela::Executar(const std::function<void()>& operacao)
{
    if (!m_modelo)
        return false;
    bool ok = ConfirmarEditor();
    if (ok) {
        m_ajustando = true;
        ok = m_modelo->Executar(operacao);
        m_ajustando = false;
    }
    Sincronizar();
    return ok;
}

bool GradeTabela::TemFoco() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

bool GradeTabela::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento)
{
    // O editor sempre aberto acompanha a célula corrente só enquanto a grade tem o foco.
    if (gatilho == QAbstractItemView::CurrentChanged && !TemFoco())
        return false;
    return QTableView::edit(indice, gatilho, evento);
}

void GradeTabela::AbrirEditor()
{
    const QModelIndex i = currentIndex();
    if (i.isValid() && TemFoco() && !m_delegado->EditorAberto() && (m_modelo->flags(i) & Qt::ItemIsEditable))
        edit(i);
}

void GradeTabela::Sincronizar()
{
    if (!m_modelo)
        return;
    const int linha = m_modelo->LinhaCorrente();
    const int coluna = ColunaDestino(currentIndex().isValid() ? currentIndex().column() : m_coluna);
    const QModelIndex destino = linha >= 0 && coluna >= 0 ? m_modelo->index(linha, coluna) : QModelIndex();
    if (destino != currentIndex())
        MarcarCorrente(destino);
    MostrarCorrente(destino);
}

void GradeTabela::MarcarCorrente(const QModelIndex& destino)
{
    m_ajustando = true;
    selectionModel()->setCurrentIndex(destino, QItemSelectionModel::ClearAndSelect);
    m_ajustando = false;
}

void GradeTabela::MostrarCorrente(const QModelIndex& destino)
{
    if (destino.isValid()) {
        scrollTo(destino);
        AbrirEditor();
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void GradeTabela::currentChanged(const QModelIndex& atual, const QModelIndex& anterior)
{
    if (atual.isValid())
        m_coluna = atual.column();
    const bool mudouLinha = atual.isValid() && (!anterior.isValid() || atual.row() != anterior.row());
    if (m_ajustando || !m_modelo || !mudouLinha || atual.row() == m_modelo->LinhaCorrente()) {
        QTableView::currentChanged(atual, anterior);
        return;
    }
    // Sair da linha: o texto do editor vai para a linha e a linha é gravada.
    m_ajustando = true;
    bool ok = true;
    if (QWidget* editor = m_delegado->EditorAberto()) {
        m_delegado->ZerarResultado();
        commitData(editor);
        ok = m_delegado->UltimaGravacaoAceita();
        if (m_delegado->EditorAberto() == editor)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (ok)
        ok = m_modelo->IrParaLinha(atual.row());
    m_ajustando = false;
    (void)ok; // recusada ou não, a célula corrente fica no registro corrente da tabela
    const int coluna = ColunaDestino(atual.column());
    const QModelIndex destino = m_modelo->index(m_modelo->LinhaCorrente(), coluna);
    if (destino == atual && currentIndex() == atual) {
        QTableView::currentChanged(atual, anterior);
        return;
    }
    MarcarCorrente(destino);
    m_corrigirSelecao = true;
    MostrarCorrente(destino);
}

void GradeTabela::CorrigirSelecao()
{
    if (!m_corrigirSelecao)
        return;
    m_corrigirSelecao = false;
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void GradeTabela::mousePressEvent(QMouseEvent* e)
{
    m_corrigirSelecao = false;
    QTableView::mousePressEvent(e);
    CorrigirSelecao();
}

void GradeTabela::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    CorrigirSelecao();
}

void GradeTabela::keyPressEvent(QKeyEvent* e)
{
    if (!m_modelo) {
        QTableView::keyPressEvent(e);
        return;
    }
    const bool somenteLeitura = m_modelo->SomenteLeitura();
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Segundo Esc (o primeiro fecha o editor): desfaz a linha em edição ou a linha nova.
        Executar([this] { m_modelo->TabelaDados().Cancel(); });
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier) && m_excluir && !somenteLeitura) {
        e->accept();
        if (m_modelo->TabelaDados().RecordCount() == 0 && !m_modelo->Inserindo())
            return;
        const auto r = mensagens::Mostrar(this, {mensagens::Tipo::Confirmacao, QStringLiteral("Confirmação"),
                                                 QStringLiteral("Excluir o registro?"), mensagens::Botoes::OkCancelar});
        if (r == mensagens::Resposta::Ok)
            Executar([this] { m_modelo->TabelaDados().Delete(); });
        return;
    }
    const bool naUltima = currentIndex().isValid() && currentIndex().row() == m_modelo->rowCount() - 1;
    if (PodeAcrescentar() && e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Insert || (e->key() == Qt::Key_Down && naUltima))) {
        e->accept();
        // Seta para baixo na linha nova: grava-a e abre outra; numa linha nova intocada, nada.
        AcrescentarNoFim();
        return;
    }
    QTableView::keyPressEvent(e);
}

int GradeTabela::UltimaColunaVisivel() const
{
    for (int c = m_modelo ? m_modelo->columnCount() - 1 : -1; c >= 0; --c)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

bool GradeTabela::PodeAcrescentar() const { return m_modelo && m_inserir && !m_modelo->SomenteLeitura(); }

bool GradeTabela::AcrescentarNoFim()
{
    return Executar([this] {
        if (!m_modelo->LinhaNovaIntocada())
            m_modelo->TabelaDados().Append();
    });
}

QModelIndex GradeTabela::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex atual = currentIndex();
    if (!m_modelo || !atual.isValid() || (acao != MoveNext && acao != MovePrevious))
        return QTableView::moveCursor(acao, modificadores);
    const int primeira = ColunaDestino(0);
    const int ultima = UltimaColunaVisivel();
    // Tab não dá a volta para o topo da grade: depois da última célula vem uma linha nova,
    // como a seta para baixo; Shift+Tab na primeira célula vai à última coluna da linha.
    if (acao == MoveNext && atual.column() == ultima && atual.row() == m_modelo->rowCount() - 1) {
        if (!PodeAcrescentar())
            return m_modelo->index(atual.row(), primeira);
        if (!AcrescentarNoFim())
            return currentIndex(); // linha recusada: fica onde está
        return m_modelo->index(m_modelo->LinhaCorrente(), primeira);
    }
    if (acao == MovePrevious && atual.column() == primeira && atual.row() == 0)
        return m_modelo->index(0, ultima);
    return QTableView::moveCursor(acao, modificadores);
}

void GradeTabela::FocoMudou(QWidget*, QWidget* novo)
{
    // Só conta o foco que vai para outro controle da mesma janela (não uma caixa de mensagem).
    if (!m_modelo || !novo || novo == this || isAncestorOf(novo) || novo->window() != window())
        return;
    if (m_modelo->LinhaNovaIntocada())
        QTimer::singleShot(0, this, &GradeTabela::DescartarLinhaNovaIntocada);
}

void GradeTabela::DescartarLinhaNovaIntocada()
{
    QWidget* foco = QApplication::focusWidget();
    if (!m_modelo || (foco && (foco == this || isAncestorOf(foco))))
        return;
    if (!m_modelo->LinhaNovaIntocada())
        return;
    if (m_delegado->EditorAberto()) {
        // O texto do editor pode ter tocado a linha: aí ela fica.
        ConfirmarEditor();
        if (!m_modelo->LinhaNovaIntocada())
            return;
    }
    m_ajustando = true;
    m_modelo->Executar([this] { m_modelo->TabelaDados().Cancel(); });
    m_ajustando = false;
    Sincronizar();
}
