#include "data/Tabela.h"

#include <algorithm>

#include "core/erro.h"
#include "core/texto.h"
#include "data/ArmazemParadox.h"
#include "data/instalacao.h"

namespace {
QString TextoChave(const Registro& r, int chave)
{
    const ValorCampo& v = r.valores[chave];
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return {};
}

Registro RegistroVazio(const Esquema& e)
{
    Registro r;
    r.valores.resize(e.campos.size());
    return r;
}
} // namespace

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
        if (Active() && m_modificado)
            Persistir();
    } catch (...) {
    }
}

void Tabela::SetDatabaseName(const QString& local)
{
    if (Active())
        throw ErroTarvik(QStringLiteral("Não é possível mudar o local da tabela %1 enquanto ela está aberta.")
                             .arg(m_esquema.nomeTabela));
    m_local = local;
}

QString Tabela::PastaReal() const { return ResolverLocal(m_local); }

void Tabela::Open()
{
    if (Active())
        return;
    QVector<Registro> regs = ArmazemParadox::Ler(PastaReal(), m_esquema);
    // Ordena pelas chaves já convertidas para bytes (uma conversão por registro).
    const int k = m_esquema.chave;
    QVector<QPair<QByteArray, int>> chaves;
    chaves.reserve(regs.size());
    for (int i = 0; i < regs.size(); ++i)
        chaves.append({ParaCp1252(TextoChave(regs[i], k)), i});
    std::stable_sort(chaves.begin(), chaves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<Registro> ordenados;
    ordenados.reserve(regs.size());
    for (const auto& c : chaves)
        ordenados.append(std::move(regs[c.second]));
    regs = std::move(ordenados);
    m_registros = std::move(regs);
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
    if (m_modificado)
        Persistir();
    m_estado = Estado::Fechada;
    m_registros.clear();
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
        throw ErroTarvik(QStringLiteral("A tabela %1 não está em modo de edição ou inserção.")
                             .arg(m_esquema.nomeTabela));
}

void Tabela::TerminarPendente()
{
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao) {
        if (m_pendenteMudou)
            Post();
        else
            Cancel();
    }
}

void Tabela::PrepararMovimento()
{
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
        m_bof = true;
    }
}

void Tabela::MoverPara(int indice)
{
    PrepararMovimento();
    if (m_registros.isEmpty())
        return;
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
    if (m_estado == Estado::Insercao)
        return -1;
    return m_atual;
}

void Tabela::Append()
{
    ExigirAberta();
    TerminarPendente();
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
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        return;
    if (m_atual < 0) {
        // Tabela vazia: como no motor de banco, editar vira inserir.
        Append();
        return;
    }
    m_pendente = m_registros[m_atual];
    m_pendenteMudou = false;
    m_estado = Estado::Edicao;
}

int Tabela::PosicaoChave(const QString& chave, int ignorar) const
{
    // Os registros estão em ordem de chave: busca binária.
    const int k = m_esquema.chave;
    auto it = std::lower_bound(m_registros.begin(), m_registros.end(), chave,
                               [k](const Registro& r, const QString& c) {
                                   return CompararChaves(TextoChave(r, k), c) < 0;
                               });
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
    const int k = m_esquema.chave;
    const QString chave = TextoChave(m_pendente, k);
    const int ignorar = m_estado == Estado::Edicao ? m_atual : -1;
    const bool mesmaChave = m_estado == Estado::Edicao && CompararChaves(chave, TextoChave(m_registros[m_atual], k)) == 0;
    // Novo registro depois da última chave (importação em ordem): nenhuma chave é igual
    // e o lugar é o fim, sem busca.
    const bool noFim = m_estado == Estado::Insercao &&
                       (m_registros.isEmpty() || CompararChaves(chave, TextoChave(m_registros.constLast(), k)) > 0);
    if (m_estado == Estado::Insercao && m_lotes > 0 && (!noFim || !m_adiados.isEmpty())) {
        const QByteArray bytes = ParaCp1252(chave);
        if (m_chavesAdiadas.contains(bytes) || PosicaoChave(chave, -1) >= 0)
            throw ErroTarvik(QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.")
                                 .arg(chave, m_esquema.nomeTabela));
        m_adiados.append(m_pendente);
        m_chavesAdiadas.insert(bytes);
        m_chaveUltimoAdiado = chave;
        m_estado = Estado::Navegacao;
        m_pendenteMudou = false;
        m_eof = m_bof = false;
        m_modificado = true;
        return;
    }
    if (!noFim && !mesmaChave && PosicaoChave(chave, ignorar) >= 0)
        throw ErroTarvik(QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.")
                             .arg(chave, m_esquema.nomeTabela));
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
    if (m_estado == Estado::Edicao)
        m_registros.removeAt(m_atual);
    // Insere na posição da chave (busca binária na ordem dos bytes).
    int pos = static_cast<int>(m_registros.size());
    if (!noFim) {
        auto it = std::upper_bound(m_registros.begin(), m_registros.end(), chave,
                                   [k](const QString& c, const Registro& r) {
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
    if (m_lotes == 0)
        Persistir();
}

void Tabela::Cancel()
{
    Consolidar();
    if (m_estado == Estado::Insercao) {
        m_estado = Estado::Navegacao;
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
    if (m_estado == Estado::Insercao) {
        Cancel();
        return;
    }
    m_estado = Estado::Navegacao;
    m_pendenteMudou = false;
    if (m_atual < 0 || m_registros.isEmpty())
        throw ErroTarvik(QStringLiteral("A tabela %1 está vazia: não há registro para apagar.")
                             .arg(m_esquema.nomeTabela));
    m_registros.removeAt(m_atual);
    m_modificado = true;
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
    m_adiados.clear();
    m_chavesAdiadas.clear();
    m_estado = Estado::Navegacao;
    m_pendenteMudou = false;
    if (m_registros.isEmpty())
        return;
    m_registros.clear();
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
    if (i < 0 || i >= r.valores.size())
        return {};
    return r.valores[i];
}

ValorCampo Tabela::Valor(const QString& campo) const { return Valor(IndiceObrigatorio(campo)); }

double Tabela::AsFloat(const QString& campo) const
{
    const ValorCampo v = Valor(campo);
    if (const double* d = std::get_if<double>(&v))
        return *d;
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? 1.0 : 0.0;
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
    if (const QString* s = std::get_if<QString>(&v)) {
        if (d.tipo == TipoCampo::Texto) {
            if (s->isEmpty())
                v = std::monostate{};
            else if (s->size() > d.tamanho)
                v = s->left(d.tamanho);
        }
    }
    m_pendente.valores[i] = v;
    m_pendenteMudou = true;
}

void Tabela::SetFloat(const QString& campo, double valor) { SetValor(IndiceObrigatorio(campo), valor); }

void Tabela::SetBoolean(const QString& campo, bool valor) { SetValor(IndiceObrigatorio(campo), valor); }

void Tabela::SetNull(const QString& campo) { SetValor(IndiceObrigatorio(campo), std::monostate{}); }

void Tabela::SetString(const QString& campo, const QString& texto)
{
    const int i = IndiceObrigatorio(campo);
    const DefinicaoCampo& d = m_esquema.campos[i];
    switch (d.tipo) {
    case TipoCampo::Texto:
        SetValor(i, texto);
        break;
    case TipoCampo::Numero:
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
    ArmazemParadox::Gravar(PastaReal(), m_esquema, m_registros);
    m_modificado = false;
}

void Tabela::Gravar()
{
    if (Active() && m_modificado)
        Persistir();
}

Tabela::Lote::Lote(Tabela& t) : m_t(t) { ++m_t.m_lotes; }

Tabela::Lote::~Lote() noexcept(false)
{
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
    std::sort(m_adiados.begin(), m_adiados.end(), menor);
    QVector<Registro> juntos;
    juntos.reserve(m_registros.size() + m_adiados.size());
    std::merge(std::make_move_iterator(m_registros.begin()), std::make_move_iterator(m_registros.end()),
               std::make_move_iterator(m_adiados.begin()), std::make_move_iterator(m_adiados.end()),
               std::back_inserter(juntos), menor);
    m_registros = std::move(juntos);
    m_adiados.clear();
    m_chavesAdiadas.clear();
    // O corrente volta a ser o último registro gravado, como depois de um Post comum.
    const QString c = m_chaveUltimoAdiado;
    auto it = std::lower_bound(m_registros.begin(), m_registros.end(), c, [k](const Registro& r, const QString& x) {
        return CompararChaves(TextoChave(r, k), x) < 0;
    });
    m_atual = static_cast<int>(it - m_registros.begin());
}
