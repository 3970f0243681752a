/*
 * Holds one table in memory as records in key order, with a cursor, a pending record for edits and
 * a journal of changes not yet on disk. Values go from the Set methods into the pending record,
 * and Post moves it into the records and the journal. Outside a batch a posted change is written
 * at once; inside one, the write waits until the outermost Lote ends. Before writing, the project
 * lock is taken and, if another file has replaced the one last read, that file is reread and the
 * journal replayed over it.
 */
#include "data/Tabela.h"

#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <bit>

#include "core/erro.h"
#include "core/paralelo.h"
#include "core/texto.h"
#include "data/ArmazemParadox.h"
#include "data/instalacao.h"
#include "data/trava_projeto.h"

namespace {
// A key that is null or not text comes back as empty text, so comparisons need no special case for
// it. The record must already have a value at the key index, because no bounds check is made here.
QString TextoChave(const Registro& r, int chave)
{
    const ValorCampo& v = r.valores[chave];
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return {};
}

// Sized to the schema up front, because SetValor assigns by field index and does not grow the
// record.
Registro RegistroVazio(const Esquema& e)
{
    Registro r;
    r.valores.resize(e.campos.size());
    return r;
}

// Posição exata da chave em registros ordenados; -1 se não há.
int AcharChave(const QVector<Registro>& regs, const QString& chave, int k)
{
    // lower_bound only gives the first key not below the wanted one, so equality still has to be
    // tested: with keys A and C, looking for B stops at C and the answer is -1.
    auto it = std::lower_bound(regs.begin(), regs.end(), chave, [k](const Registro& r, const QString& c) {
        return CompararChaves(TextoChave(r, k), c) < 0;
    });
    if (it != regs.end() && CompararChaves(TextoChave(*it, k), chave) == 0)
        return static_cast<int>(it - regs.begin());
    return -1;
}

// Onde a chave entra, depois das iguais.
int LugarDaChave(const QVector<Registro>& regs, const QString& chave, int k)
{
    // With keys A, B, B, C, the key B gets position 3, so inserting there keeps both the order and
    // the earlier arrivals first.
    auto it = std::upper_bound(regs.begin(), regs.end(), chave, [k](const QString& c, const Registro& r) {
        return CompararChaves(c, TextoChave(r, k)) < 0;
    });
    return static_cast<int>(it - regs.begin());
}

// Os registros já estão em ordem de bytes da chave (a ordem em que o arquivo é gravado)? Só
// responde sim quando todas as chaves estão em Latin-1 com bytes iguais aos da página 1252;
// nos demais casos responde não, e quem chama ordena pelo caminho completo.
bool EmOrdemDeChave(const QVector<Registro>& regs, int k)
{
    QByteArrayView anterior;
    for (qsizetype i = 0; i < regs.size(); ++i) {
        const ValoresRegistro& v = regs[i].valores;
        if (k >= v.size())
            return false;
        const qsizetype pos = v.PosicaoDe(k);
        const char* bytes = nullptr;
        qsizetype n = 0;
        // A null key counts as zero bytes, so it is in order only at the start or after other
        // empty keys.
        if (v.NuloNa(pos))
            n = 0;
        else if (!v.TextoLatin1Na(pos, &bytes, &n))
            return false;
        for (qsizetype j = 0; j < n; ++j) {
            const auto b = static_cast<unsigned char>(bytes[j]);
            // Latin-1 and page 1252 differ in 0x80 to 0x9F: the euro sign is byte 0x80 in 1252 but
            // is not a Latin-1 character. Outside that range the stored bytes can be compared
            // directly.
            if (b >= 0x80 && b < 0xA0)
                return false;
        }
        const QByteArrayView atual(bytes, n);
        // Only a key smaller than the one before breaks the order; equal neighbours pass, and the
        // stable sort would leave them as they are anyway.
        if (i > 0 && atual < anterior)
            return false;
        anterior = atual;
    }
    return true;
}

ErroTarvik ViolacaoChave(const QString& chave, const QString& tabela)
{
    return ErroTarvik(QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.").arg(chave, tabela));
}
} // namespace

// Trava do projeto durante uma operação que grava logo (fora de lote).
class Tabela::Gravacao {
public:
    explicit Gravacao(Tabela& t) : m_t(t)
    {
        // Guards nest: Post holds one while Persistir creates another. The inner one finds m_trava
        // already set, so it neither locks again nor releases the lock too early. Inside a batch
        // no lock is taken here.
        if (m_t.m_lotes == 0 && !m_t.m_trava) {
            m_t.TravarParaGravar();
            m_minha = true;
        }
    }
    ~Gravacao()
    {
        // Only the guard that took the lock gives it back, including when the operation leaves by
        // an exception.
        if (m_minha)
            m_t.m_trava.reset();
    }
    Gravacao(const Gravacao&) = delete;
    Gravacao& operator=(const Gravacao&) = delete;

private:
    Tabela& m_t;
    bool m_minha = false;
};

QString TextoDoValor(const ValorCampo& v)
{
    if (const double* d = std::get_if<double>(&v))
        return TextoGeral(*d);
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return {};
}

Tabela::Tabela(const Esquema& esquema) : m_esquema(esquema), m_local(QStringLiteral("PEC")) {}

Tabela::~Tabela()
{
    // Nada postado se perde: grava o que ainda estiver pendente de disco.
    try {
        // Only posted changes are in m_registros, so an edit still pending is not written here.
        // The catch is needed because an exception leaving this destructor would end the program.
        if (Active() && m_modificado)
            Persistir();
    } catch (...) {
    }
}

void Tabela::SetDatabaseName(const QString& local)
{
    // The records in memory and m_lido belong to the folder they were read from; changing it while
    // open would send them to a different one on the next write.
    if (Active())
        throw ErroTarvik(QStringLiteral("Não é possível mudar o local da tabela %1 enquanto ela está aberta.")
                             .arg(m_esquema.nomeTabela));
    m_local = local;
}

QString Tabela::PastaReal() const { return ResolverLocal(m_local); }

QVector<Registro> Tabela::LerOrdenados(ArmazemParadox::IdentidadeArquivo* identidade) const
{
    QVector<Registro> regs = ArmazemParadox::Ler(PastaReal(), m_esquema, identidade);
    if (EmOrdemDeChave(regs, m_esquema.chave))
        return regs; // o caso de sempre: o Tarvik grava em ordem de chave
    // Ordena pelas chaves já convertidas para bytes (uma conversão por registro).
    const int k = m_esquema.chave;
    QVector<QPair<QByteArray, int>> chaves;
    chaves.reserve(regs.size());
    for (int i = 0; i < regs.size(); ++i)
        chaves.append({ParaCp1252(TextoChave(regs[i], k)), i});
    // Pairs compare by key bytes alone and the sort is stable, so records with equal keys keep the
    // order they had in the file.
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<Registro> ordenados;
    ordenados.reserve(regs.size());
    // Each index occurs once in the list, so every record can be moved out instead of copied.
    for (const auto& c : chaves)
        ordenados.append(std::move(regs[c.second]));
    return ordenados;
}

void Tabela::Open()
{
    if (Active())
        return;
    // Reading comes before any change of state: if it throws, the table stays closed. The identity
    // kept in m_lido is what TravarParaGravar later compares with the disk.
    m_registros = LerOrdenados(&m_lido);
    m_diario.clear();
    m_conflitos.clear();
    // Must come before First, which throws on a table that is not open.
    m_estado = Estado::Navegacao;
    m_modificado = false;
    m_pendenteMudou = false;
    First();
}

void Tabela::Close()
{
    if (!Active())
        return;
    m_estado = Estado::Navegacao; // descarta o pendente
    m_pendenteMudou = false;
    // Writes while the table is still open, so a failure leaves it open with its changes in
    // memory. After a key conflict the rest is already on disk and m_modificado is false, so a
    // second Close goes through.
    if (m_modificado)
        Persistir();
    m_estado = Estado::Fechada;
    m_registros.clear();
    m_diario.clear();
    m_conflitos.clear();
    m_adiados.clear();
    m_chavesAdiadas.clear();
    m_atual = -1;
    m_eof = m_bof = true;
}

void Tabela::ExigirAberta() const
{
    if (!Active())
        throw ErroTarvik(QStringLiteral("A tabela %1 não está aberta.").arg(m_esquema.nomeTabela));
}

void Tabela::ExigirEdicao() const
{
    if (m_estado != Estado::Edicao && m_estado != Estado::Insercao)
        throw ErroTarvik(
            QStringLiteral("A tabela %1 não está em modo de edição ou inserção.").arg(m_esquema.nomeTabela));
}

void Tabela::TerminarPendente()
{
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao) {
        // Leaving a record posts it only if some field was set. An Append that was never filled in
        // is cancelled and leaves no blank record behind.
        if (m_pendenteMudou)
            Post();
        else
            Cancel();
    }
}

void Tabela::PrepararMovimento()
{
    // The shared first step of the movement methods. Finishing the pending record may call Post,
    // and if that throws, for example on a duplicate key, the caller does not go on to move the
    // cursor.
    Consolidar();
    ExigirAberta();
    TerminarPendente();
}

void Tabela::First()
{
    PrepararMovimento();
    m_atual = m_registros.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_registros.isEmpty();
}

void Tabela::Last()
{
    PrepararMovimento();
    m_atual = static_cast<int>(m_registros.size()) - 1;
    m_eof = true;
    m_bof = m_registros.isEmpty();
}

void Tabela::Next()
{
    PrepararMovimento();
    if (m_atual + 1 < m_registros.size()) {
        ++m_atual;
        m_eof = m_bof = false;
    } else {
        // The cursor stays on the last record and only the flag changes. With three records, Next
        // goes from 0 to 1 to 2, and the third call sets m_eof with m_atual still 2, so a loop
        // until the end visits the last record once.
        m_eof = true;
    }
}

void Tabela::Prior()
{
    PrepararMovimento();
    if (m_atual > 0) {
        --m_atual;
        m_eof = m_bof = false;
    } else {
        // Mirrors Next: the cursor stays on the first record and only m_bof reports the attempt to
        // go further back.
        m_bof = true;
    }
}

void Tabela::MoverPara(int indice)
{
    PrepararMovimento();
    if (m_registros.isEmpty())
        return;
    // Out-of-range indexes go to the nearest end: with five records, 9 becomes 4 and -2 becomes 0.
    m_atual = std::clamp(indice, 0, static_cast<int>(m_registros.size()) - 1);
    m_eof = m_bof = false;
}

int Tabela::RecordCount() const
{
    Consolidar();
    return Active() ? static_cast<int>(m_registros.size()) : 0;
}

int Tabela::RecNo() const
{
    Consolidar();
    // A record being inserted has no position until Post finds one; otherwise the result is the
    // zero-based index, or -1 with no current record.
    if (m_estado == Estado::Insercao)
        return -1;
    return m_atual;
}

void Tabela::Append()
{
    ExigirAberta();
    TerminarPendente();
    // m_atual is left alone, so Cancel can return to the record that was current. Consolidar is
    // not called here either, which lets a batch of insertions pile up instead of being merged one
    // by one.
    m_pendente = RegistroVazio(m_esquema);
    m_pendenteMudou = false;
    m_estado = Estado::Insercao;
    m_eof = true;
    m_bof = false;
}

void Tabela::Edit()
{
    Consolidar();
    ExigirAberta();
    // A second Edit must not copy the record again, or the values already set would be lost.
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        return;
    if (m_atual < 0) {
        // Tabela vazia: como no motor de banco, editar vira inserir.
        Append();
        return;
    }
    // Edits go to a copy. The original stays in m_registros, so Post can compare the two field by
    // field and Cancel only has to change the state.
    m_pendente = m_registros[m_atual];
    m_pendenteMudou = false;
    m_estado = Estado::Edicao;
}

int Tabela::PosicaoChave(const QString& chave, int ignorar) const
{
    // Os registros estão em ordem de chave: busca binária.
    const int k = m_esquema.chave;
    auto it = std::lower_bound(m_registros.begin(), m_registros.end(), chave, [k](const Registro& r, const QString& c) {
        return CompararChaves(TextoChave(r, k), c) < 0;
    });
    // Walks over the equal keys to pass the record being edited, whose own key must not count as a
    // duplicate of itself.
    for (; it != m_registros.end() && CompararChaves(TextoChave(*it, k), chave) == 0; ++it) {
        const int i = static_cast<int>(it - m_registros.begin());
        if (i != ignorar)
            return i;
    }
    return -1;
}

void Tabela::Post()
{
    ExigirAberta();
    if (m_estado != Estado::Edicao && m_estado != Estado::Insercao)
        return;
    Gravacao gravacao(*this); // pode recarregar: tudo abaixo vê o arquivo de agora
    // The reload can change m_registros and m_atual, and can even turn an edit into an insertion,
    // so the key comparisons and positions below are worked out only after it.
    const int k = m_esquema.chave;
    const QString chave = TextoChave(m_pendente, k);
    const int ignorar = m_estado == Estado::Edicao ? m_atual : -1;
    const bool mesmaChave =
        m_estado == Estado::Edicao && CompararChaves(chave, TextoChave(m_registros[m_atual], k)) == 0;
    // Novo registro depois da última chave (importação em ordem): nenhuma chave é igual
    // e o lugar é o fim, sem busca.
    const bool noFim = m_estado == Estado::Insercao &&
                       (m_registros.isEmpty() || CompararChaves(chave, TextoChave(m_registros.constLast(), k)) > 0);
    // In a batch, an insertion out of order waits in m_adiados rather than shifting the vector
    // each time. If the last key is M, P goes straight to the end but C is deferred. From then on
    // Z is deferred too: noFim looks only at m_registros, so a second Z would otherwise pass
    // unnoticed.
    if (m_estado == Estado::Insercao && m_lotes > 0 && (!noFim || !m_adiados.isEmpty())) {
        const QByteArray bytes = ParaCp1252(chave);
        // Deferred records are not in m_registros yet, so duplicates are looked for in both
        // places: the set of key bytes and the ordered records.
        if (m_chavesAdiadas.contains(bytes) || PosicaoChave(chave, -1) >= 0)
            throw ErroTarvik(QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.")
                                 .arg(chave, m_esquema.nomeTabela));
        FixarColunas();
        m_adiados.append(m_pendente);
        m_diario.append({Mudanca::Tipo::Inclusao, {}, m_pendente, {}});
        m_chavesAdiadas.insert(bytes);
        // Kept because the record has no index yet; Consolidar uses this key to put the cursor on
        // it after the merge.
        m_chaveUltimoAdiado = chave;
        m_estado = Estado::Navegacao;
        m_pendenteMudou = false;
        m_eof = m_bof = false;
        m_modificado = true;
        return;
    }
    // Throwing here leaves the state and m_pendente untouched, so the key can be corrected and
    // Post called again.
    if (!noFim && !mesmaChave && PosicaoChave(chave, ignorar) >= 0)
        throw ErroTarvik(
            QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.").arg(chave, m_esquema.nomeTabela));
    if (m_estado == Estado::Edicao) {
        const Registro& antes = m_registros[m_atual];
        // The entry keeps the old key, by which Reaplicar finds the row after a reload, and the
        // list of fields that differ, so a replay changes only those.
        Mudanca m{Mudanca::Tipo::Edicao, TextoChave(antes, k), m_pendente, {}};
        for (int i = 0; i < m_pendente.valores.size(); ++i)
            if (i >= antes.valores.size() || !(m_pendente.valores[i] == antes.valores[i]))
                m.campos.append(i);
        if (!m.campos.isEmpty())
            m_diario.append(std::move(m));
    } else {
        m_diario.append({Mudanca::Tipo::Inclusao, {}, m_pendente, {}});
    }
    // Keys do not change on this path, so FixarColunas is not needed: a replayed column entry may
    // pick up the newer value early, but the edit entry after it sets the same value.
    if (mesmaChave) {
        // Chave igual: o registro fica no mesmo lugar (análises gravam campo a campo).
        m_registros[m_atual] = m_pendente;
        m_estado = Estado::Navegacao;
        m_pendenteMudou = false;
        m_modificado = true;
        if (m_lotes == 0)
            Persistir();
        return;
    }
    // The set of keys is about to change. If a column change touched row A and A is then renamed
    // to B, a replay that took its values from the later records would find no A and lose that
    // change.
    FixarColunas();
    // Removal comes before the search so that the position is valid in the shortened vector: in A,
    // C, E, renaming A to D leaves C, E and D enters at 1.
    if (m_estado == Estado::Edicao)
        m_registros.removeAt(m_atual);
    // Insere na posição da chave (busca binária na ordem dos bytes).
    int pos = static_cast<int>(m_registros.size());
    if (!noFim) {
        auto it =
            std::upper_bound(m_registros.begin(), m_registros.end(), chave, [k](const QString& c, const Registro& r) {
                return CompararChaves(c, TextoChave(r, k)) < 0;
            });
        pos = static_cast<int>(it - m_registros.begin());
    }
    m_registros.insert(pos, m_pendente);
    m_atual = pos;
    m_estado = Estado::Navegacao;
    m_pendenteMudou = false;
    m_eof = m_bof = false;
    m_modificado = true;
    // If the write fails, the record stays in memory with m_modificado still true, so a later
    // write tries again.
    if (m_lotes == 0)
        Persistir();
}

void Tabela::Cancel()
{
    Consolidar();
    if (m_estado == Estado::Insercao) {
        m_estado = Estado::Navegacao;
        // Append had set m_eof by itself, so both flags are worked out again from the cursor: with
        // three records and m_atual at 1, both become false.
        m_eof = m_registros.isEmpty() || m_atual == m_registros.size() - 1;
        m_bof = m_registros.isEmpty() || m_atual == 0;
        if (m_atual < 0 && !m_registros.isEmpty())
            m_atual = 0;
    } else if (m_estado == Estado::Edicao) {
        m_estado = Estado::Navegacao;
    }
    m_pendenteMudou = false;
}

void Tabela::Delete()
{
    Consolidar();
    ExigirAberta();
    // A record being inserted is not in the table yet, so deleting it just discards it and leaves
    // the current record alone.
    if (m_estado == Estado::Insercao) {
        Cancel();
        return;
    }
    m_estado = Estado::Navegacao;
    m_pendenteMudou = false;
    if (m_atual < 0 || m_registros.isEmpty())
        throw ErroTarvik(
            QStringLiteral("A tabela %1 está vazia: não há registro para apagar.").arg(m_esquema.nomeTabela));
    // The key is copied before the lock is taken, because the reload may replace the records and
    // make the index point to another one.
    const QString alvo = TextoChave(m_registros[m_atual], m_esquema.chave);
    Gravacao gravacao(*this);
    // Relido o arquivo, o registro pode ter mudado de lugar ou já ter sido apagado por outro.
    if (m_atual < 0 || m_atual >= m_registros.size() ||
        CompararChaves(TextoChave(m_registros[m_atual], m_esquema.chave), alvo) != 0)
        m_atual = AcharChave(m_registros, alvo, m_esquema.chave);
    // Another program has already deleted the record, so there is nothing to remove or journal;
    // the cursor goes to the record that follows that key, or to the last one.
    if (m_atual < 0) {
        MoverPara(LugarDaChave(m_registros, alvo, m_esquema.chave));
        return;
    }
    FixarColunas();
    m_registros.removeAt(m_atual);
    m_diario.append({Mudanca::Tipo::Exclusao, alvo, {}, {}});
    m_modificado = true;
    // After the removal the same index already points to the next record. Deleting index 1 of
    // three leaves the cursor on the former third; deleting index 2 moves it back to 1 and sets
    // m_eof.
    if (m_registros.isEmpty()) {
        m_atual = -1;
        m_eof = m_bof = true;
    } else if (m_atual >= m_registros.size()) {
        m_atual = static_cast<int>(m_registros.size()) - 1;
        m_eof = true;
        m_bof = false;
    } else {
        m_eof = false;
        m_bof = m_atual == 0;
    }
    if (m_lotes == 0)
        Persistir();
}

void Tabela::ApagarTodos()
{
    ExigirAberta();
    // Deferred insertions are dropped without being merged, since they would be erased with the
    // rest.
    m_adiados.clear();
    m_chavesAdiadas.clear();
    m_estado = Estado::Navegacao;
    m_pendenteMudou = false;
    if (m_registros.isEmpty())
        return;
    Gravacao gravacao(*this);
    m_registros.clear();
    m_diario.clear(); // o que veio antes não conta mais
    // On a replay this entry empties the reread file, including records that other programs have
    // added to it.
    m_diario.append({Mudanca::Tipo::Todos, {}, {}, {}});
    m_atual = -1;
    m_eof = m_bof = true;
    m_modificado = true;
    if (m_lotes == 0)
        Persistir();
}

int Tabela::IndiceObrigatorio(const QString& campo) const
{
    const int i = m_esquema.IndiceCampo(campo);
    if (i < 0)
        throw ErroTarvik(QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(campo, m_esquema.nomeTabela));
    return i;
}

const Registro& Tabela::Corrente() const
{
    Consolidar();
    // Static because the function returns a reference, which must outlive the call when there is
    // no current record.
    static const Registro vazio = [] { return Registro(); }();
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        return m_pendente;
    if (m_atual < 0 || m_atual >= m_registros.size())
        return vazio;
    return m_registros[m_atual];
}

ValorCampo Tabela::Valor(int i) const
{
    const Registro& r = Corrente();
    // An index outside the record gives a default value instead of an error, which also covers the
    // empty record returned when nothing is current.
    if (i < 0 || i >= r.valores.size())
        return {};
    return r.valores[i];
}

ValorCampo Tabela::Valor(const QString& campo) const { return Valor(IndiceObrigatorio(campo)); }

double Tabela::AsFloat(const QString& campo) const { return NumeroDoValor(Valor(campo)); }

double NumeroDoValor(const ValorCampo& v)
{
    if (const double* d = std::get_if<double>(&v))
        return *d;
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? 1.0 : 0.0;
    // Blank text gives 0 without reaching LerNumero. A null also ends as 0, so a caller that must
    // tell the two apart has to ask IsNull.
    if (const QString* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return 0.0;
        return static_cast<double>(LerNumero(*s));
    }
    return 0.0;
}

bool Tabela::AsBoolean(const QString& campo) const
{
    const ValorCampo v = Valor(campo);
    // Only a stored logical value counts; a number such as 1 is not converted and gives false.
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    return false;
}

QString Tabela::AsString(const QString& campo) const { return TextoDoValor(Valor(campo)); }

bool Tabela::IsNull(const QString& campo) const { return std::holds_alternative<std::monostate>(Valor(campo)); }

void Tabela::SetValor(int i, const ValorCampo& valor)
{
    ExigirAberta();
    ExigirEdicao();
    const DefinicaoCampo& d = m_esquema.campos.at(i);
    ValorCampo v = valor;
    // Empty text is stored as null, so IsNull is true for a cleared field. Longer text is cut to
    // the field size without an error: with size 5, ABCDEFG is kept as ABCDE.
    if (const QString* s = std::get_if<QString>(&v)) {
        if (d.tipo == TipoCampo::Texto) {
            if (s->isEmpty())
                v = std::monostate{};
            else if (s->size() > d.tamanho)
                v = s->left(d.tamanho);
        }
    }
    m_pendente.valores[i] = v;
    // Set even when the value is equal to the old one; it is what makes TerminarPendente post
    // instead of cancel.
    m_pendenteMudou = true;
}

void Tabela::SetFloat(const QString& campo, double valor) { SetValor(IndiceObrigatorio(campo), valor); }

void Tabela::SetBoolean(const QString& campo, bool valor) { SetValor(IndiceObrigatorio(campo), valor); }

void Tabela::SetString(const QString& campo, const QString& texto)
{
    const int i = IndiceObrigatorio(campo);
    const DefinicaoCampo& d = m_esquema.campos[i];
    switch (d.tipo) {
    case TipoCampo::Texto:
        SetValor(i, texto);
        break;
    case TipoCampo::Numero:
        // Blank text clears the field to null instead of storing 0, so an unfilled number stays
        // distinct from a zero.
        if (texto.trimmed().isEmpty())
            SetValor(i, std::monostate{});
        else
            SetValor(i, static_cast<double>(LerNumero(texto)));
        break;
    case TipoCampo::Logico:
        if (texto.trimmed().isEmpty())
            SetValor(i, std::monostate{});
        else if (texto.compare(QStringLiteral("Sim"), Qt::CaseInsensitive) == 0)
            SetValor(i, true);
        else if (texto.compare(QStringLiteral("Não"), Qt::CaseInsensitive) == 0)
            SetValor(i, false);
        else
            throw ErroTarvik(QStringLiteral("'%1' não é um valor lógico válido (use Sim ou Não).").arg(texto));
        break;
    }
}

void Tabela::Persistir()
{
    Consolidar();
    Gravacao gravacao(*this); // num lote: trava e recarga só agora, no fim
    Consolidar();
    // Taking the identity of the file just written keeps the next lock from treating this write as
    // another program's. The journal is cleared only afterwards: if Gravar throws, it is still
    // there for a later attempt.
    m_lido = ArmazemParadox::Gravar(PastaReal(), m_esquema, m_registros);
    m_diario.clear();
    m_modificado = false;
    if (!m_conflitos.isEmpty()) {
        // O resto foi gravado; o registro cuja chave outro programa incluiu antes, não.
        const QString chave = m_conflitos.constFirst();
        m_conflitos.clear();
        throw ViolacaoChave(chave, m_esquema.nomeTabela);
    }
}

void Tabela::TravarParaGravar()
{
    const QString pasta = PastaReal();
    // The lock comes before the identity check; the other way round, another program could write
    // between the check and the lock.
    m_trava = std::make_unique<TravaProjeto>(pasta);
    try {
        const ArmazemParadox::IdentidadeArquivo atual = ArmazemParadox::Identidade(pasta, m_esquema);
        // Arquivo sumido: não há o que reler; a gravação o refaz com o que está em memória.
        if (!atual.Existe() || atual == m_lido)
            return;
        // Without a callback the reload happens silently. With one, a false answer gives up the
        // write by throwing, and the changes stay in memory.
        if (m_aoMudar) {
            // A pergunta espera o usuário: sem a trava, para não prender quem grava.
            m_trava.reset();
            if (!m_aoMudar())
                throw ErroTarvik(m_estado == Estado::Edicao || m_estado == Estado::Insercao
                                     ? QStringLiteral("Nada foi gravado; a edição continua pendente.")
                                     : QStringLiteral("Nada foi gravado."));
            // The file may have changed once more while the lock was released; Recarregar reads it
            // again under the new lock, so that does not matter.
            m_trava = std::make_unique<TravaProjeto>(pasta);
        }
        Recarregar();
    } catch (...) {
        // The lock has to be released here: when this runs from the Gravacao constructor, an
        // exception means its destructor will not run.
        m_trava.reset();
        throw;
    }
}

void Tabela::Recarregar()
{
    Consolidar();
    const int k = m_esquema.chave;
    const bool temAtual = m_atual >= 0 && m_atual < m_registros.size();
    const QString chaveAtual = temAtual ? TextoChave(m_registros[m_atual], k) : QString();
    ArmazemParadox::IdentidadeArquivo id;
    QVector<Registro> frescos = LerOrdenados(&id);
    // Must run while m_registros still holds the old records, because column entries without their
    // own copy take their values from there.
    Reaplicar(frescos);
    m_registros = std::move(frescos);
    m_lido = id;
    // Reaplicar may have dropped entries; if none are left, memory equals the file and there is
    // nothing to write.
    m_modificado = !m_diario.isEmpty();
    // O cursor volta ao mesmo registro (pela chave) ou ao lugar onde ele estaria.
    int p = temAtual ? AcharChave(m_registros, chaveAtual, k) : -1;
    if (m_estado == Estado::Edicao && p < 0) {
        // O registro em edição foi apagado por outro programa: o que o usuário digitou
        // não se perde, volta como registro novo.
        m_estado = Estado::Insercao;
    }
    // When the record is gone the cursor takes its place in the order: on C in A, C, E, if C was
    // deleted, the position is 1 and the cursor lands on E. The minimum keeps it on the last
    // record if C was at the end.
    if (p < 0)
        p = temAtual ? std::min<int>(LugarDaChave(m_registros, chaveAtual, k), m_registros.size() - 1) : 0;
    if (m_registros.isEmpty()) {
        m_atual = -1;
        m_eof = m_bof = true;
    } else {
        m_atual = std::clamp(p, 0, static_cast<int>(m_registros.size()) - 1);
        // During an edit or insertion the flags stay as they were. In navigation, m_eof survives
        // only if it was already set and the cursor is still on the last record.
        if (m_estado == Estado::Navegacao) {
            m_bof = m_atual == 0;
            m_eof = m_atual == m_registros.size() - 1 && m_eof;
        }
    }
}

void Tabela::Reaplicar(QVector<Registro>& regs)
{
    // Refaz, em ordem, as mudanças ainda não gravadas sobre o arquivo relido. Uma inclusão
    // cuja chave o outro programa já incluiu vira conflito; a edição de um registro que o
    // outro apagou é descartada (a exclusão dele vale).
    const int k = m_esquema.chave;
    // Entries that still apply are collected here. In the switch, break reaches the append at the
    // end of the loop, while continue drops the entry so that later reloads do not try it again.
    QVector<Mudanca> mantidas;
    mantidas.reserve(m_diario.size());
    for (Mudanca& m : m_diario) {
        switch (m.tipo) {
        case Mudanca::Tipo::Todos:
            regs.clear();
            break;
        case Mudanca::Tipo::Exclusao: {
            const int p = AcharChave(regs, m.chave, k);
            if (p >= 0)
                regs.removeAt(p);
            break;
        }
        case Mudanca::Tipo::Inclusao: {
            const QString c = TextoChave(m.registro, k);
            if (AcharChave(regs, c, k) >= 0) {
                m_conflitos.append(c);
                continue;
            }
            regs.insert(LugarDaChave(regs, c, k), m.registro);
            break;
        }
        case Mudanca::Tipo::Colunas: {
            // Os valores vêm dos registros de antes da releitura, achados pela chave.
            if (!m.fixada) {
                // The first replay takes the records as they are now, since m_registros is
                // replaced right afterwards; a second reload then uses this copy.
                m.fonte = m_registros;
                m.fixada = true;
            }
            for (const Registro& r : std::as_const(m.fonte)) {
                const int p = AcharChave(regs, TextoChave(r, k), k);
                if (p < 0)
                    continue; // o outro programa apagou o registro
                for (int c : m.campos)
                    if (c < r.valores.size() && c < regs[p].valores.size())
                        regs[p].valores[c] = r.valores[c];
            }
            break;
        }
        case Mudanca::Tipo::Edicao: {
            const int p = AcharChave(regs, m.chave, k);
            if (p < 0)
                continue;
            // Starts from the row just reread and overwrites only the listed fields. If this table
            // changed field 3 and another program changed field 5, the result has both changes.
            Registro r = regs[p];
            for (int c : m.campos)
                if (c < r.valores.size() && c < m.registro.valores.size())
                    r.valores[c] = m.registro.valores[c];
            const QString nova = TextoChave(r, k);
            if (CompararChaves(nova, m.chave) == 0) {
                regs[p] = std::move(r);
                break;
            }
            // The new key already belongs to another record, so the rename becomes a conflict and
            // the row stays as it is in the file.
            if (AcharChave(regs, nova, k) >= 0) {
                m_conflitos.append(nova);
                continue;
            }
            regs.removeAt(p);
            regs.insert(LugarDaChave(regs, nova, k), std::move(r));
            break;
        }
        }
        mantidas.append(std::move(m));
    }
    m_diario = std::move(mantidas);
    m_colunasSoltas = 0; // as que ficaram já têm a sua cópia
}

void Tabela::FixarColunas()
{
    // The counter saves a scan of the whole journal on every insertion when no column entry is
    // waiting for its copy.
    if (m_colunasSoltas == 0)
        return;
    m_colunasSoltas = 0;
    for (Mudanca& m : m_diario)
        if (m.tipo == Mudanca::Tipo::Colunas && !m.fixada) {
            m.fonte = m_registros; // compartilhada até a próxima mudança
            m.fixada = true;
        }
}

void Tabela::DefinirColunas(const QVector<Coluna>& colunas, bool gravarSemMudanca)
{
    PrepararMovimento();
    const qsizetype n = m_registros.size();
    QVector<int> campos;
    for (const Coluna& c : colunas) {
        if (c.campo < 0 || c.campo >= m_esquema.campos.size())
            throw ErroTarvik(
                QStringLiteral("Campo %1 não existe na tabela %2.").arg(c.campo).arg(m_esquema.nomeTabela));
        const TipoCampo tipo = m_esquema.campos[c.campo].tipo;
        // A column must fill exactly the vector that matches its field type, with one value per
        // record. All columns are checked before the first record is touched, so a bad one leaves
        // the table unchanged.
        const bool certo = (tipo == TipoCampo::Numero && qsizetype(c.numeros.size()) == n && c.logicos.empty()) ||
                           (tipo == TipoCampo::Logico && qsizetype(c.logicos.size()) == n && c.numeros.empty());
        if (!certo)
            throw ErroTarvik(QStringLiteral("Valores do campo '%1' não correspondem aos registros da tabela %2.")
                                 .arg(m_esquema.campos[c.campo].nome, m_esquema.nomeTabela));
        campos.append(c.campo);
    }
    if (n == 0 || colunas.isEmpty())
        return;
    // Cada registro é independente: a troca repartida entre as threads (o vetor já separado de
    // cópias antes, para nenhuma parte o copiar).
    Registro* registros = m_registros.data();
    std::atomic<bool> algumaMudanca{false};
    // Só as posições até o último campo trocado.
    const qsizetype quantos = *std::max_element(campos.cbegin(), campos.cend()) + 1;
    ParaleloPara(size_t(n), RegistrosPorParte, [&](std::size_t ini, std::size_t fim) {
        // Each part collects its result in a local variable and touches the shared atomic at most
        // once, instead of for every record.
        bool mudouAqui = false;
        QVarLengthArray<qsizetype, 32> pos;
        for (std::size_t i = ini; i < fim; ++i) {
            ValoresRegistro& v = registros[i].valores;
            pos.resize(v.size());
            v.Posicoes(pos.data(), quantos);
            for (const Coluna& c : colunas) {
                if (c.campo >= v.size())
                    continue;
                const qsizetype p = pos[c.campo];
                bool trocou;
                if (!c.numeros.empty()) {
                    const double x = c.numeros[i];
                    // Compares the bits, not the numbers: a NaN equals itself and does not count
                    // as a change every time, while 0.0 and -0.0 count as different.
                    if (v.TipoNa(p) == ValoresRegistro::Tipo::Numero &&
                        std::bit_cast<quint64>(v.NumeroNa(p)) == std::bit_cast<quint64>(x))
                        continue;
                    // Tries to overwrite the value in place first; when that is refused, Definir
                    // sets it, and the positions are found again before the next column of the
                    // same record is handled.
                    trocou = v.TrocarNumeroNa(p, x);
                    if (!trocou)
                        v.Definir(c.campo, x);
                } else {
                    const bool x = c.logicos[i] != 0;
                    if (v.TipoNa(p) == ValoresRegistro::Tipo::Logico && v.LogicoNa(p) == x)
                        continue;
                    trocou = v.TrocarLogicoNa(p, x);
                    if (!trocou)
                        v.Definir(c.campo, x);
                }
                mudouAqui = true;
                if (!trocou) // o bloco foi refeito: as posições mudaram
                    v.Posicoes(pos.data(), quantos);
            }
        }
        if (mudouAqui)
            algumaMudanca.store(true);
    });
    const bool mudou = algumaMudanca.load();
    if (mudou) {
        // Only the field numbers are stored, not the values. These stay in m_registros until
        // FixarColunas or a reload takes a copy, so a column change followed directly by a write
        // needs none.
        m_diario.append({Mudanca::Tipo::Colunas, {}, {}, campos, {}, false});
        ++m_colunasSoltas;
    }
    // With gravarSemMudanca the file is written even if every value was already equal; otherwise
    // such a call ends without touching the disk.
    if (!mudou && !gravarSemMudanca)
        return;
    m_modificado = true;
    if (m_lotes == 0)
        Persistir();
}

Tabela::ColunasLidas Tabela::LerColunas(const QVector<int>& numericos, const QVector<int>& logicos)
{
    PrepararMovimento();
    // Só as posições até o último campo lido são achadas.
    qsizetype quantos = 0;
    for (const QVector<int>* lista : {&numericos, &logicos})
        for (int c : *lista) {
            // The index -1 is accepted only in the logical list, where it stands for a column that
            // comes back all false.
            if (c < -1 || c >= m_esquema.campos.size() || (c == -1 && lista == &numericos))
                throw ErroTarvik(QStringLiteral("Campo %1 não existe na tabela %2.").arg(c).arg(m_esquema.nomeTabela));
            quantos = std::max<qsizetype>(quantos, c + 1);
        }
    const std::size_t n = size_t(m_registros.size());
    ColunasLidas r;
    r.numeros.assign(size_t(numericos.size()), std::vector<double>(n));
    // Everything is allocated before the threads start, so each writes only to its own elements.
    // The type is char because neighbouring elements of std::vector<bool> share bytes and could
    // not be written from several threads.
    r.logicos.assign(size_t(logicos.size()), std::vector<char>(n, 0));
    const Registro* registros = m_registros.constData();
    ParaleloPara(n, RegistrosPorParte, [&](std::size_t ini, std::size_t fim) {
        QVarLengthArray<qsizetype, 32> pos;
        for (std::size_t i = ini; i < fim; ++i) {
            const ValoresRegistro& v = registros[i].valores;
            pos.resize(v.size());
            v.Posicoes(pos.data(), quantos);
            // Results follow the order of the request, not of the schema: for numericos {4, 1},
            // r.numeros[0][i] is field 4 of record i.
            for (qsizetype k = 0; k < numericos.size(); ++k) {
                const int c = numericos[k];
                r.numeros[size_t(k)][i] = c < v.size() ? v.NumeroNa(pos[c]) : 0.0;
            }
            for (qsizetype k = 0; k < logicos.size(); ++k) {
                const int c = logicos[k];
                r.logicos[size_t(k)][i] = c >= 0 && c < v.size() && v.LogicoNa(pos[c]);
            }
        }
    });
    return r;
}

void Tabela::Gravar()
{
    // Covers posted changes only; a record still being edited is neither posted nor cancelled by
    // this call.
    if (Active() && m_modificado)
        Persistir();
}

// A counter instead of a flag, so batches can be nested and only the end of the outermost one
// writes.
Tabela::Lote::Lote(Tabela& t) : m_t(t) { ++m_t.m_lotes; }

// Destructors are noexcept by default, and a write error or key conflict would then end the
// program; noexcept(false) lets it reach the code that owns the batch.
Tabela::Lote::~Lote() noexcept(false)
{
    // The count goes down before Persistir runs, because the Gravacao guard takes the lock only
    // when m_lotes is 0.
    if (--m_t.m_lotes == 0 && m_t.m_modificado && m_t.Active()) {
        // Não lança durante o desempilhamento de outra exceção: a gravação fica para o Close.
        if (std::uncaught_exceptions() > 0) {
            try {
                m_t.Persistir();
            } catch (...) {
            }
        } else {
            m_t.Persistir();
        }
    }
}

void Tabela::Consolidar() const
{
    if (m_adiados.isEmpty())
        return;
    const int k = m_esquema.chave;
    auto menor = [k](const Registro& a, const Registro& b) {
        return CompararChaves(TextoChave(a, k), TextoChave(b, k)) < 0;
    };
    // The sort need not be stable, since Post refuses a key that is already deferred and no two
    // records here are equal.
    std::sort(m_adiados.begin(), m_adiados.end(), menor);
    QVector<Registro> juntos;
    juntos.reserve(m_registros.size() + m_adiados.size());
    // One pass over both ordered lists replaces an insertion in the middle for each record: A, M,
    // Z with C, P gives A, C, M, P, Z. The move iterators move a record only when it is written to
    // the result, so the comparisons still see whole records.
    std::merge(std::make_move_iterator(m_registros.begin()), std::make_move_iterator(m_registros.end()),
               std::make_move_iterator(m_adiados.begin()), std::make_move_iterator(m_adiados.end()),
               std::back_inserter(juntos), menor);
    m_registros = std::move(juntos);
    m_adiados.clear();
    m_chavesAdiadas.clear();
    // O corrente volta a ser o último registro gravado, como depois de um Post comum.
    const QString c = m_chaveUltimoAdiado;
    // The key is certain to be found, because the record that carries it has just been merged in.
    auto it = std::lower_bound(m_registros.begin(), m_registros.end(), c, [k](const Registro& r, const QString& x) {
        return CompararChaves(TextoChave(r, k), x) < 0;
    });
    m_atual = static_cast<int>(it - m_registros.begin());
}
