/*
 * Defines the field layouts of the two point tables and the packed byte block that holds one
 * record's values. Encoding takes two steps: TamanhoCodificado measures a value and picks its text
 * encoding, then Escrever fills exactly that many bytes, so the two must agree on every type.
 * Values vary in width, so reaching one means walking the block from the start with Pular;
 * Decodificar then turns it back into a variant. Definir, append and shrinking share Trocar, while
 * Montador builds a whole block value by value.
 */
#include "data/esquema.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

// Exact comparison, so case and accents count: "Exclusão" and "Exclusao" are different fields.
int Esquema::IndiceCampo(const QString& nome) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome == nome)
            return i;
    return -1;
}

const Esquema& EsquemaDados()
{
    // Built once, on the first call, and kept until the program ends, so a Tabela can hold a
    // reference to it.
    static const Esquema e = [] {
        Esquema s;
        s.nomeTabela = QStringLiteral("tbDados");
        s.arquivo = QStringLiteral("dadospec.DB");
        s.arquivoIndice = QStringLiteral("dadospec.PX");
        s.nomeIndice = QStringLiteral("tbDadosIndex1");
        const auto T = TipoCampo::Texto;
        const auto N = TipoCampo::Numero;
        const auto L = TipoCampo::Logico;
        // The order here is both the file order and the index of each value in a Registro. Since
        // chave keeps its default of 0, the key field must stay first.
        s.campos = {
            {campos::Ponto, T, 10},       {campos::Descricao, T, 50},   {campos::EImagem, N, 0},
            {campos::NImagem, N, 0},      {campos::HImagem, N, 0},      {campos::ECampo, N, 0},
            {campos::NCampo, N, 0},       {campos::HCampo, N, 0},       {campos::ResiduoE, N, 0},
            {campos::ResiduoN, N, 0},     {campos::ResiduoH, N, 0},     {campos::ResiduoAbs, N, 0},
            {campos::Exclusao, L, 0},     {campos::Azimute, N, 0},      {campos::ExcAlt, L, 0},
            {campos::Grosseiro, L, 0},    {QStringLiteral("A1"), N, 0}, {QStringLiteral("A2"), N, 0},
            {QStringLiteral("A3"), L, 0}, {QStringLiteral("A4"), T, 5},
        };
        return s;
    }();
    return e;
}

const Esquema& EsquemaNbr()
{
    static const Esquema e = [] {
        Esquema s;
        s.nomeTabela = QStringLiteral("tbNbr");
        s.arquivo = QStringLiteral("dadosnbr.DB");
        s.arquivoIndice = QStringLiteral("dadosnbr.PX");
        s.nomeIndice = QStringLiteral("tbNbrIndex1");
        const auto T = TipoCampo::Texto;
        const auto N = TipoCampo::Numero;
        const auto L = TipoCampo::Logico;
        // Indices are not interchangeable with tbDados: Azimute is 8 here and 13 there.
        s.campos = {
            {campos::Id, T, 10},          {campos::Descricao, T, 50},   {campos::DPlanta, N, 0},
            {campos::DTerreno, N, 0},     {campos::Di, N, 0},           {campos::HPlanta, N, 0},
            {campos::HTerreno, N, 0},     {campos::Hi, N, 0},           {campos::Azimute, N, 0},
            {campos::ExclusaoNbr, L, 0},  {campos::ExcAlt, L, 0},       {campos::Grosseiro, L, 0},
            {QStringLiteral("N1"), N, 0}, {QStringLiteral("N2"), N, 0}, {QStringLiteral("N3"), N, 0},
            {QStringLiteral("N4"), N, 0}, {QStringLiteral("N5"), N, 0}, {QStringLiteral("N6"), N, 0},
            {QStringLiteral("N7"), L, 0}, {QStringLiteral("N8"), T, 5},
        };
        return s;
    }();
    return e;
}

namespace {
using namespace bloco_registro;

// Tamanho de texto em base 128 (1 byte até 127 caracteres).
int BytesDoTamanho(qsizetype n)
{
    // Must count the same bytes that PorTamanho writes: 200 >> 7 leaves 1, so 200 takes 2 bytes.
    int k = 1;
    for (auto u = static_cast<quint64>(n) >> 7; u; u >>= 7)
        ++k;
    return k;
}

char* PorTamanho(char* d, qsizetype n)
{
    // Low 7 bits go first, and the high bit marks that more follow: 200 becomes 0xC8, 0x01. The
    // loop runs at least once, so an empty text still gets its length byte 0.
    auto u = static_cast<quint64>(n);
    do {
        const auto c = static_cast<unsigned char>(u & 0x7F);
        u >>= 7;
        *d++ = static_cast<char>(u ? (c | 0x80) : c);
    } while (u);
    return d;
}

bool CabeEmLatin1(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

// Bytes que o valor ocupa no bloco; 'latin1' diz como o texto vai.
qsizetype TamanhoCodificado(const ValorCampo& v, bool* latin1)
{
    if (std::holds_alternative<double>(v))
        return 1 + qsizetype(sizeof(double));
    if (const QString* s = std::get_if<QString>(&v)) {
        *latin1 = CabeEmLatin1(*s);
        // Marker, length, then characters: "Ação" fits Latin-1 and takes 1 + 1 + 4 = 6 bytes. A
        // single character above U+00FF puts the whole text at two bytes per character.
        return 1 + BytesDoTamanho(s->size()) + s->size() * (*latin1 ? 1 : qsizetype(sizeof(char16_t)));
    }
    // Null and logical values are carried by the marker alone.
    return 1;
}

// The caller must have reserved TamanhoCodificado bytes at d and must pass the latin1 flag that
// call produced.
void Escrever(char* d, const ValorCampo& v, bool latin1)
{
    if (const double* x = std::get_if<double>(&v)) {
        *d++ = static_cast<char>(kNumero);
        // A number can start at any offset in the block, so it is copied bytewise rather than
        // through a possibly misaligned double pointer.
        std::memcpy(d, x, sizeof(double));
    } else if (const bool* l = std::get_if<bool>(&v)) {
        *d = static_cast<char>(*l ? kVerdadeiro : kFalso);
    } else if (const QString* s = std::get_if<QString>(&v)) {
        *d++ = static_cast<char>(latin1 ? kLatin1 : kUtf16);
        d = PorTamanho(d, s->size());
        if (latin1) {
            for (QChar c : *s)
                *d++ = static_cast<char>(c.unicode());
        } else {
            std::memcpy(d, s->utf16(), static_cast<size_t>(s->size()) * sizeof(char16_t));
        }
    } else {
        *d = static_cast<char>(kNulo);
    }
}

ValorCampo Decodificar(const char* p)
{
    switch (static_cast<unsigned char>(*p++)) {
    case kNumero: {
        double d;
        std::memcpy(&d, p, sizeof(double));
        return d;
    }
    case kFalso:
        return false;
    case kVerdadeiro:
        return true;
    case kLatin1: {
        // LerTamanho also advances p, leaving it on the first character.
        const qsizetype n = LerTamanho(p);
        return QString::fromLatin1(p, n);
    }
    case kUtf16: {
        const qsizetype n = LerTamanho(p);
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), p, static_cast<size_t>(n) * sizeof(char16_t));
        return s;
    }
    // An unknown marker reads as null, and Pular likewise steps over it as a single byte.
    default:
        return std::monostate{};
    }
}

} // namespace

ValoresRegistro::ValoresRegistro(std::initializer_list<ValorCampo> valores)
    : ValoresRegistro(valores.begin(), static_cast<qsizetype>(valores.size()))
{
}

ValoresRegistro::ValoresRegistro(const ValorCampo* valores, qsizetype n)
{
    // The first pass keeps each size and encoding, so the second can write without scanning the
    // texts again.
    QVarLengthArray<bool, 32> latin1(n);
    QVarLengthArray<qsizetype, 32> tamanho(n);
    qsizetype total = 0;
    for (qsizetype i = 0; i < n; ++i) {
        latin1[i] = false;
        tamanho[i] = TamanhoCodificado(valores[i], &latin1[i]);
        total += tamanho[i];
    }
    // Bloco do tamanho exato: o registro não guarda folga de capacidade.
    m_b = QByteArray(total, Qt::Uninitialized);
    char* d = m_b.data();
    for (qsizetype i = 0; i < n; ++i) {
        Escrever(d, valores[i], latin1[i]);
        d += tamanho[i];
    }
    m_n = n;
}

// The cost grows with i. Passing i equal to m_n gives the end of the block, and anything larger
// would walk past it.
qsizetype ValoresRegistro::Deslocamento(qsizetype i) const
{
    const char* p = m_b.constData();
    for (qsizetype k = 0; k < i; ++k)
        p = Pular(p);
    return p - m_b.constData();
}

// An empty range inserts and a null v removes. The value count is left alone, so callers adjust
// m_n themselves.
void ValoresRegistro::Trocar(qsizetype ini, qsizetype fim, const ValorCampo* v)
{
    bool latin1 = false;
    const qsizetype novo = v ? TamanhoCodificado(*v, &latin1) : 0;
    // Overwriting in place needs equal size, as with a number over a number (9 bytes each), and an
    // unshared block; otherwise data() would copy all of it just to change one value.
    if (novo == fim - ini && v && m_b.isDetached()) {
        Escrever(m_b.data() + ini, *v, latin1);
        return;
    }
    QByteArray b(m_b.size() - (fim - ini) + novo, Qt::Uninitialized);
    char* d = b.data();
    std::memcpy(d, m_b.constData(), static_cast<size_t>(ini));
    if (v)
        Escrever(d + ini, *v, latin1);
    std::memcpy(d + ini + novo, m_b.constData() + fim, static_cast<size_t>(m_b.size() - fim));
    m_b = std::move(b);
}

void ValoresRegistro::resize(qsizetype n)
{
    if (n < 0 || n == m_n)
        return;
    if (n < m_n) {
        Trocar(Deslocamento(n), m_b.size(), nullptr);
    } else {
        // A null is one byte, so filling the tail with kNulo adds exactly n - m_n values.
        QByteArray b(m_b.size() + (n - m_n), static_cast<char>(kNulo));
        std::memcpy(b.data(), m_b.constData(), static_cast<size_t>(m_b.size()));
        m_b = std::move(b);
    }
    m_n = n;
}

void ValoresRegistro::append(const ValorCampo& v)
{
    Trocar(m_b.size(), m_b.size(), &v);
    ++m_n;
}

void ValoresRegistro::Definir(qsizetype i, const ValorCampo& v)
{
    Q_ASSERT(i >= 0 && i < m_n);
    // The assert disappears in release builds, where an index out of range is then ignored.
    if (i < 0 || i >= m_n)
        return;
    const qsizetype ini = Deslocamento(i);
    Trocar(ini, Pular(m_b.constData() + ini) - m_b.constData(), &v);
}

ValorCampo ValoresRegistro::at(qsizetype i) const
{
    if (i < 0 || i >= m_n)
        return std::monostate{};
    return Decodificar(m_b.constData() + Deslocamento(i));
}

// The iterator points into the block, so changing the record invalidates it. end() holds no
// pointer because iterators compare by index only.
ValoresRegistro::const_iterator ValoresRegistro::begin() const { return const_iterator(m_b.constData(), 0); }

ValorCampo ValoresRegistro::const_iterator::operator*() const { return Decodificar(m_p); }

ValoresRegistro::const_iterator& ValoresRegistro::const_iterator::operator++()
{
    m_p = Pular(m_p);
    ++m_i;
    return *this;
}

bool ValoresRegistro::operator==(const ValoresRegistro& o) const
{
    // Types must match too: null differs from 0 and from false. A record holding NaN is not equal
    // even to itself.
    if (m_n != o.m_n)
        return false;
    // Compara valores, não bytes: 0 e -0 são iguais, como na comparação de variantes.
    auto a = begin();
    auto b = o.begin();
    for (qsizetype i = 0; i < m_n; ++i, ++a, ++b)
        if (!(*a == *b))
            return false;
    return true;
}

// pos must be the start of a value, as given by Posicoes. The width does not change, so positions
// already collected for this record stay valid.
bool ValoresRegistro::TrocarNumeroNa(qsizetype pos, double v)
{
    if (static_cast<unsigned char>(m_b.constData()[pos]) != kNumero || !m_b.isDetached())
        return false;
    std::memcpy(m_b.data() + pos + 1, &v, sizeof(double));
    return true;
}

bool ValoresRegistro::TrocarLogicoNa(qsizetype pos, bool v)
{
    const auto m = static_cast<unsigned char>(m_b.constData()[pos]);
    if ((m != kFalso && m != kVerdadeiro) || !m_b.isDetached())
        return false;
    // The marker is the value, so changing it is the whole update.
    m_b.data()[pos] = static_cast<char>(v ? kVerdadeiro : kFalso);
    return true;
}

void ValoresRegistro::Montador::Nulo()
{
    m_b.append(static_cast<char>(kNulo));
    ++m_n;
}

void ValoresRegistro::Montador::Numero(double v)
{
    char d[1 + sizeof(double)];
    d[0] = static_cast<char>(kNumero);
    std::memcpy(d + 1, &v, sizeof(double));
    m_b.append(d, sizeof d);
    ++m_n;
}

void ValoresRegistro::Montador::Logico(bool v)
{
    m_b.append(static_cast<char>(v ? kVerdadeiro : kFalso));
    ++m_n;
}

void ValoresRegistro::Montador::TextoLatin1(const char* bytes, qsizetype n)
{
    // A 64-bit length in groups of 7 bits needs at most 10 bytes, plus the marker.
    char cab[1 + 10];
    cab[0] = static_cast<char>(kLatin1);
    const char* fim = PorTamanho(cab + 1, n);
    m_b.append(cab, fim - cab);
    m_b.append(bytes, n);
    ++m_n;
}

void ValoresRegistro::Montador::Texto(const QString& s)
{
    const ValorCampo v = s;
    bool latin1 = false;
    const qsizetype tam = TamanhoCodificado(v, &latin1);
    const qsizetype ini = m_b.size();
    // The write address is taken after growing, because resize may move the buffer; ini is an
    // offset and survives that.
    m_b.resize(ini + tam);
    Escrever(m_b.data() + ini, v, latin1);
    ++m_n;
}

ValoresRegistro ValoresRegistro::Montador::Pronto()
{
    ValoresRegistro r;
    // Cópia do tamanho exato: o registro não guarda folga de capacidade.
    r.m_b = QByteArray(m_b.constData(), m_b.size());
    r.m_n = m_n;
    // Bytes and count are reset together so the next record starts from zero.
    m_b.clear();
    m_n = 0;
    return r;
}
