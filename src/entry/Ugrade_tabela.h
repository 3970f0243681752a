#pragma once
// Grade ligada a uma tabela de pontos (ModeloTabela): o editor fica sempre aberto na célula
// corrente, sair da linha grava a linha, Esc desfaz a linha em edição, Ctrl+Del apaga o
// registro com confirmação, seta para baixo na última linha acrescenta uma linha nova e
// uma linha nova intocada some quando a grade perde o foco.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class ModeloTabela;

// Editores das células: texto (com o tamanho do campo), número e lista de escolha.
class DelegadoTabela : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& indice) const override;

    QWidget* EditorAberto() const { return m_editor; }
    // Resultado da última gravação de célula (false = recusada).
    bool UltimaGravacaoAceita() const { return m_aceita; }
    void ZerarResultado() const { m_aceita = true; }

private:
    mutable QPointer<QWidget> m_editor;
    mutable bool m_aceita = true;
};

class GradeTabela : public QTableView {
    Q_OBJECT
public:
    explicit GradeTabela(QWidget* pai = nullptr);

    // Liga o modelo e aplica títulos, larguras e colunas escondidas.
    void DefinirModelo(ModeloTabela* modelo);
    ModeloTabela* Modelo() const { return m_modelo; }
    DelegadoTabela* Delegado() const { return m_delegado; }

    void PermitirInsercao(bool p) { m_inserir = p; }
    void PermitirExclusao(bool p) { m_excluir = p; }

    // Entrega ao modelo o texto do editor aberto; false se o valor foi recusado.
    bool ConfirmarEditor();
    // Confirma o editor e executa uma operação de cursor; a célula corrente segue o registro.
    bool Executar(const std::function<void()>& operacao);
    // Célula corrente = registro corrente da tabela (coluna mantida), com o editor aberto.
    void Sincronizar();
    using QTableView::edit;

protected:
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void FocoMudou(QWidget* antigo, QWidget* novo);
    void DescartarLinhaNovaIntocada();
    void AbrirEditor();
    // Põe a célula corrente sem tratar a própria mudança como um clique do usuário.
    void MarcarCorrente(const QModelIndex& destino);
    // Rola até a célula, abre o editor dela e redesenha a grade e os números de linha.
    void MostrarCorrente(const QModelIndex& destino);
    void CorrigirSelecao();
    bool TemFoco() const;
    int ColunaDestino(int coluna) const;
    int UltimaColunaVisivel() const;
    bool PodeAcrescentar() const;
    // Linha nova no fim (a pendente é gravada antes); numa linha nova intocada, nada.
    bool AcrescentarNoFim();

    ModeloTabela* m_modelo = nullptr;
    DelegadoTabela* m_delegado = nullptr;
    bool m_ajustando = false;
    bool m_corrigirSelecao = false; // a gravação mudou as linhas debaixo do clique
    bool m_inserir = true;
    bool m_excluir = true;
    int m_coluna = 0;
};
