/*
 * Presents a Tabela as a Qt table model in which the table's cursor decides the current row. Reads
 * go through RegistroDaLinha, which picks between the stored records and the record being edited
 * or inserted; writes go through setData, which first brings the cursor to the row. Operations
 * that may add, remove or reorder rows run inside Executar, which wraps them in a model reset,
 * refreshes the cached row count and shows errors afterwards. Because such a write can shift rows,
 * IrParaLinha and GravarPendente find their record again by key, not by row number. Plain moves
 * and the start of an edit emit narrow signals instead of a reset.
 */
#include "entry/Umodelo_tabela.h"

#include <algorithm>
#include <new>

#include "app/Umensagens.h"
#include "core/erro.h"
#include "core/texto.h"

QColor CorOutlier() { return QColor(224, 255, 255); }
QColor CorExcluido() { return QColor(211, 211, 211); }

QStringList ListaExclusao() { return {QString(), QStringLiteral("Sim")}; }

// The field positions are resolved once and captured by value, so the returned function does not
// depend on the schema object staying alive. A missing field gives -1, which counts as "not set".
// Exclusion is tested first: a record with both flags true comes out as (211, 211, 211), not (224,
// 255, 255).
FuncaoCorLinha CorExclusaoOutlier(const Esquema& esquema, const QString& campoExclusao, const QString& campoOutlier)
{
    const int ie = esquema.IndiceCampo(campoExclusao);
    const int io = esquema.IndiceCampo(campoOutlier);
    return [ie, io](const Registro& r) -> std::optional<QColor> {
        auto verdadeiro = [&r](int i) {
            if (i < 0 || i >= r.valores.size())
                return false;
            const ValorCampo v = r.valores[i];
            // get_if yields null when the value is not a bool, so an empty field reads as false.
            const bool* b = std::get_if<bool>(&v);
            return b && *b;
        };
        if (verdadeiro(ie))
            return CorExcluido();
        if (verdadeiro(io))
            return CorOutlier();
        return std::nullopt;
    };
}

namespace {
// Yields empty text when the schema index is out of range or the value is not a string. Two
// records without a textual key therefore look the same to PosicaoDaChave.
QString TextoChave(const Registro& r, int chave)
{
    if (chave < 0 || chave >= r.valores.size())
        return {};
    const ValorCampo v = r.valores[chave];
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return {};
}

bool Pendente(const Tabela& t) { return t.State() == Tabela::Estado::Edicao || t.State() == Tabela::Estado::Insercao; }
} // namespace

// m_indices is filled in the same order as m_colunas, so one column number serves both. The
// assertion vanishes in release builds; there an unknown field keeps index -1 and its cells show
// empty text. The table may still be closed at this point.
ModeloTabela::ModeloTabela(Tabela& tabela, QVector<ColunaGrade> colunas, QObject* pai)
    : QAbstractTableModel(pai), m_tabela(tabela), m_colunas(std::move(colunas))
{
    for (const ColunaGrade& c : m_colunas) {
        const int i = m_tabela.EsquemaTabela().IndiceCampo(c.campo);
        Q_ASSERT_X(i >= 0, "ModeloTabela", "campo inexistente");
        m_indices.append(i);
    }
    m_linhas = ContarLinhas();
}

void ModeloTabela::DefinirCorLinha(FuncaoCorLinha f)
{
    m_cor = std::move(f);
    // With no rows there is no valid last index to report, hence the test.
    if (m_linhas > 0)
        emit dataChanged(index(0, 0), index(m_linhas - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void ModeloTabela::DefinirSomenteLeitura(bool s)
{
    // The editable flag of the whole grid changes at once, so attached views are made to query
    // everything again.
    beginResetModel();
    m_somenteLeitura = s;
    endResetModel();
}

void ModeloTabela::DefinirAvisoErro(std::function<void(const QString&)> f) { m_aviso = std::move(f); }

void ModeloTabela::Avisar(const QString& texto) const
{
    if (m_aviso)
        m_aviso(texto);
    else
        mensagens::ErroPadrao(nullptr, texto);
}

// A new row is not yet part of RecordCount, so it is added here: 5 records while inserting give 6
// rows, and row 5 is the new one.
int ModeloTabela::ContarLinhas() const
{
    if (!m_tabela.Active())
        return 0;
    return m_tabela.RecordCount() + (m_tabela.State() == Tabela::Estado::Insercao ? 1 : 0);
}

// Returns the cached count, not the live one. The table can change size in the middle of an
// operation, and views must not see a new count until the reset that announces it.
int ModeloTabela::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_linhas; }

int ModeloTabela::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

int ModeloTabela::IndiceCampo(int coluna) const { return m_indices.value(coluna, -1); }

// With 5 records, row 5 exists only while inserting and maps to Corrente(). While editing with
// RecNo() at 2, row 2 also maps to Corrente(), so the grid shows values not yet written; the
// remaining rows come from Registros(). The pointer refers to the table's own data: use it at once
// and do not keep it across a table operation.
const Registro* ModeloTabela::RegistroDaLinha(int linha) const
{
    if (!m_tabela.Active() || linha < 0)
        return nullptr;
    const int n = m_tabela.RecordCount();
    if (m_tabela.State() == Tabela::Estado::Insercao && linha == n)
        return &m_tabela.Corrente();
    if (linha >= n)
        return nullptr;
    if (m_tabela.State() == Tabela::Estado::Edicao && linha == m_tabela.RecNo())
        return &m_tabela.Corrente();
    return &m_tabela.Registros()[linha];
}

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.column() >= m_colunas.size())
        return {};
    const Registro* r = RegistroDaLinha(indice.row());
    if (!r)
        return {};
    const int campo = IndiceCampo(indice.column());
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return campo >= 0 && campo < r->valores.size() ? TextoDoValor(r->valores[campo]) : QString();
    case Qt::TextAlignmentRole:
        if (campo >= 0 && m_tabela.EsquemaTabela().campos[campo].tipo == TipoCampo::Numero)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (m_cor) {
            if (const auto c = m_cor(*r))
                return *c;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (orientacao == Qt::Horizontal)
        return secao >= 0 && secao < m_colunas.size() ? m_colunas[secao].titulo : QVariant();
    // Indicador de linha: registro corrente, em edição ou novo.
    if (secao != LinhaCorrente())
        return QString();
    switch (m_tabela.State()) {
    case Tabela::Estado::Insercao:
        return QStringLiteral("*");
    case Tabela::Estado::Edicao:
        return QStringLiteral("I");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_somenteLeitura && indice.column() < m_colunas.size() && !m_colunas[indice.column()].somenteLeitura)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloTabela::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::EditRole || !indice.isValid() || indice.column() >= m_colunas.size())
        return false;
    if (!(flags(indice) & Qt::ItemIsEditable))
        return false;
    const QString texto = valor.toString();
    // The comparison uses the displayed text, so leaving a cell without typing does not put the
    // record into edit mode or cause a write later on.
    if (texto == data(indice, Qt::EditRole).toString())
        return true; // nada mudou: não começa edição
    if (!GarantirAberta())
        return false;
    if (indice.row() != LinhaCorrente() && !IrParaLinha(indice.row()))
        return false;
    // Read again because IrParaLinha may have written a pending row and shifted the others;
    // indice.row() can be out of date here, while its column still holds.
    const int linha = LinhaCorrente();
    if (linha < 0)
        return false;
    QString erro;
    try {
        // An insertion or an edit already in progress is continued; Edit() is called just to leave
        // Navegacao.
        if (m_tabela.State() == Tabela::Estado::Navegacao)
            m_tabela.Edit();
        m_tabela.SetString(m_colunas[indice.column()].campo, texto);
    } catch (const ErroTarvik& e) {
        erro = e.Mensagem();
    }
    // Emitted on failure too, since Edit() may have succeeded before SetString refused the value
    // and the row mark must show that. The error box waits until the views have been told.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, linha, linha);
    if (!erro.isEmpty()) {
        Avisar(erro);
        return false;
    }
    return true;
}

// Rows are numbered from zero. During an insertion the answer is the record count, the same
// position ContarLinhas reserves for the new row.
int ModeloTabela::LinhaCorrente() const
{
    if (!m_tabela.Active())
        return -1;
    if (m_tabela.State() == Tabela::Estado::Insercao)
        return m_tabela.RecordCount();
    return m_tabela.RecNo();
}

bool ModeloTabela::Inserindo() const { return m_tabela.Active() && m_tabela.State() == Tabela::Estado::Insercao; }

bool ModeloTabela::LinhaNovaIntocada() const
{
    if (!Inserindo())
        return false;
    // Only std::monostate counts as empty. A field holding any other alternative, even false or
    // zero, makes the row touched, and it will then be written instead of cancelled.
    const Registro& r = m_tabela.Corrente();
    return std::all_of(r.valores.begin(), r.valores.end(),
                       [](const ValorCampo& v) { return std::holds_alternative<std::monostate>(v); });
}

QString ModeloTabela::ChaveCorrente() const
{
    if (!m_tabela.Active())
        return {};
    return TextoChave(m_tabela.Corrente(), m_tabela.EsquemaTabela().chave);
}

// Linear search that returns the first match. Equality is decided by CompararChaves, so callers
// should not compare key texts with == and expect the same answer.
int ModeloTabela::PosicaoDaChave(const QString& chave) const
{
    if (!m_tabela.Active())
        return -1;
    const QVector<Registro>& regs = m_tabela.Registros();
    const int k = m_tabela.EsquemaTabela().chave;
    for (int i = 0; i < regs.size(); ++i)
        if (CompararChaves(TextoChave(regs[i], k), chave) == 0)
            return i;
    return -1;
}

// Once beginResetModel has run, endResetModel must follow, so exceptions are turned into text here
// instead of leaving the function. The rows are recounted even after a failure, because the
// operation may have changed the table before throwing. The operation should call the table
// directly, as the lambdas below do: calling Executar or Atualizar from inside it would nest one
// reset in another.
bool ModeloTabela::Executar(const std::function<void()>& operacao)
{
    QString erro;
    beginResetModel();
    try {
        operacao();
    } catch (const ErroTarvik& e) {
        // This handler and the bad_alloc one must stay ahead of std::exception, or the general
        // message would replace theirs.
        erro = e.Mensagem();
    } catch (const std::bad_alloc&) {
        erro = QStringLiteral("Memória insuficiente para concluir a operação.");
    } catch (const std::exception&) {
        erro = QStringLiteral("Erro inesperado: a operação foi interrompida.");
    }
    m_linhas = ContarLinhas();
    endResetModel();
    // A caixa de erro só depois de a grade estar coerente com a tabela.
    if (!erro.isEmpty()) {
        Avisar(erro);
        return false;
    }
    return true;
}

bool ModeloTabela::GarantirAberta()
{
    if (m_tabela.Active())
        return true;
    return Executar([this] { m_tabela.Open(); });
}

void ModeloTabela::Atualizar()
{
    beginResetModel();
    m_linhas = ContarLinhas();
    endResetModel();
}

bool ModeloTabela::IrParaLinha(int linha)
{
    if (!GarantirAberta())
        return false;
    if (linha == LinhaCorrente())
        return true;
    // The new row's own number equals RecordCount, so it is accepted only by the equality test
    // above, while it is the current row.
    if (linha < 0 || linha >= m_tabela.RecordCount())
        return false;
    // With nothing pending no row can change place, so it is enough to move the cursor and repaint
    // the marks of the old and new rows; a reset would also discard the view's state.
    if (!Pendente(m_tabela)) {
        const int antes = LinhaCorrente();
        try {
            m_tabela.MoverPara(linha);
        } catch (const ErroTarvik& e) {
            Avisar(e.Mensagem());
            return false;
        }
        if (antes >= 0 && antes < m_linhas)
            emit headerDataChanged(Qt::Vertical, antes, antes);
        emit headerDataChanged(Qt::Vertical, linha, linha);
        return true;
    }
    // A gravação pode reordenar as linhas: o destino é reencontrado pela chave.
    const QString alvo = TextoChave(m_tabela.Registros()[linha], m_tabela.EsquemaTabela().chave);
    return Executar([this, linha, &alvo] {
        // An untouched new row is cancelled, since moving away would try to write an empty record.
        // If the table refuses the write, the exception skips the search and IrParaLinha returns
        // false.
        if (LinhaNovaIntocada())
            m_tabela.Cancel();
        else
            m_tabela.MoverPara(linha); // termina o pendente: grava o que mudou
        const int p = PosicaoDaChave(alvo);
        if (p >= 0)
            m_tabela.MoverPara(p);
    });
}

// Applies just to the current row of an open table in Navegacao that has records; otherwise
// nothing happens. It emits only the row mark, because a reset would close the editor in which the
// user has begun to type.
void ModeloTabela::ComecarEdicao(int linha)
{
    if (!m_tabela.Active() || m_somenteLeitura || linha != LinhaCorrente() ||
        m_tabela.State() != Tabela::Estado::Navegacao || m_tabela.RecordCount() == 0)
        return;
    try {
        m_tabela.Edit();
    } catch (const ErroTarvik& e) {
        Avisar(e.Mensagem());
        return;
    }
    emit headerDataChanged(Qt::Vertical, linha, linha);
}

bool ModeloTabela::GravarPendente()
{
    if (!m_tabela.Active() || !Pendente(m_tabela))
        return true;
    if (LinhaNovaIntocada())
        return Executar([this] { m_tabela.Cancel(); });
    // Read from the record being edited, so if the user changed the key from "A" to "B", the
    // search after the write looks for "B".
    const QString chave = ChaveCorrente();
    return Executar([this, &chave] {
        // The move serves to end the pending state, not to go anywhere. RecNo() may be negative
        // when there is no stored record yet, so it is raised to 0: -1 becomes 0 and 4 stays 4.
        // The search by key then returns to the row just written, wherever it landed.
        m_tabela.MoverPara(std::max(0, m_tabela.RecNo())); // termina o pendente
        const int p = PosicaoDaChave(chave);
        if (p >= 0)
            m_tabela.MoverPara(p);
    });
}
