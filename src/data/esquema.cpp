#include "data/esquema.h"

#include <algorithm>
#include <cstring>

int Esquema::IndiceCampo(const QString& nome) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome == nome)
            return i;
    return -1;
}

const Esquema& EsquemaDados()
{
    static const Esquema e = [] {
        Esquema s;
        s.nomeTabela = QStringLiteral("tbDados");
        s.arquivo = QStringLiteral("dadospec.DB");
        s.arquivoIndice = QStringLiteral("dadospec.PX");
        s.nomeIndice = QStringLiteral("tbDadosIndex1");
        const auto T = TipoCampo::Texto;
        const auto N = TipoCampo::Numero;
        const auto L = TipoCampo::Logico;
        s.campos = {
            {QStringLiteral("Ponto"), T, 10},     {QStringLiteral("Descrição"), T, 50},
            {QStringLiteral("E_Imagem"), N, 0},   {QStringLiteral("N_Imagem"), N, 0},
            {QStringLiteral("H_Imagem"), N, 0},   {QStringLiteral("E_Campo"), N, 0},
            {QStringLiteral("N_Campo"), N, 0},    {QStringLiteral("H_Campo"), N, 0},
            {QStringLiteral("Residuo_E"), N, 0},  {QStringLiteral("Residuo_N"), N, 0},
            {QStringLiteral("Residuo_H"), N, 0},  {QStringLiteral("Residuo_Abs"), N, 0},
            {QStringLiteral("Exclusão"), L, 0},   {QStringLiteral("Azimute"), N, 0},
            {QStringLiteral("Exc_alt"), L, 0},    {QStringLiteral("Grosseiro"), L, 0},
            {QStringLiteral("A1"), N, 0},         {QStringLiteral("A2"), N, 0},
            {QStringLiteral("A3"), L, 0},         {QStringLiteral("A4"), T, 5},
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
        s.campos = {
            {QStringLiteral("ID"), T, 10},        {QStringLiteral("Descrição"), T, 50},
            {QStringLiteral("D_planta"), N, 0},   {QStringLiteral("D_terreno"), N, 0},
            {QStringLiteral("Di"), N, 0},         {QStringLiteral("H_planta"), N, 0},
            {QStringLiteral("H_terreno"), N, 0},  {QStringLiteral("Hi"), N, 0},
            {QStringLiteral("Azimute"), N, 0},    {QStringLiteral("Exclusao"), L, 0},
            {QStringLiteral("Exc_alt"), L, 0},    {QStringLiteral("Grosseiro"), L, 0},
            {QStringLiteral("N1"), N, 0},         {QStringLiteral("N2"), N, 0},
            {QStringLiteral("N3"), N, 0},         {QStringLiteral("N4"), N, 0},
            {QStringLiteral("N5"), N, 0},         {QStringLiteral("N6"), N, 0},
            {QStringLiteral("N7"), L, 0},         {QStringLiteral("N8"), T, 5},
        };
        return s;
    }();
    return e;
}

namespace {
// Marcas dos valores no bloco de um registro.
enum Marca : unsigned char { kNulo = 0, kNumero = 1, kFalso = 2, kVerdadeiro = 3, kLatin1 = 4, kUtf16 = 5 };

// Tamanho de texto em base 128 (1 byte até 127 caracteres).
void PorTamanho(QByteArray& b, qsizetype n)
{
    auto u = static_cast<quint64>(n);
    do {
        const auto c = static_cast<unsigned char>(u & 0x7F);
        u >>= 7;
        b.append(static_cast<char>(u ? (c | 0x80) : c));
    } while (u);
}

qsizetype LerTamanho(const char*& p)
{
    quint64 u = 0;
    int desloc = 0;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p++);
        u |= quint64(c & 0x7F) << desloc;
        if (!(c & 0x80))
            return static_cast<qsizetype>(u);
        desloc += 7;
    }
}

QByteArray Codificar(const ValorCampo& v)
{
    QByteArray b;
    if (const double* d = std::get_if<double>(&v)) {
        b.resize(1 + sizeof(double));
        b[0] = static_cast<char>(kNumero);
        std::memcpy(b.data() + 1, d, sizeof(double));
    } else if (const bool* l = std::get_if<bool>(&v)) {
        b.append(static_cast<char>(*l ? kVerdadeiro : kFalso));
    } else if (const QString* s = std::get_if<QString>(&v)) {
        const bool latin1 = std::all_of(s->cbegin(), s->cend(), [](QChar c) { return c.unicode() < 0x100; });
        b.append(static_cast<char>(latin1 ? kLatin1 : kUtf16));
        PorTamanho(b, s->size());
        if (latin1) {
            for (QChar c : *s)
                b.append(static_cast<char>(c.unicode()));
        } else {
            b.append(reinterpret_cast<const char*>(s->utf16()), s->size() * qsizetype(sizeof(char16_t)));
        }
    } else {
        b.append(static_cast<char>(kNulo));
    }
    return b;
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
        const qsizetype n = LerTamanho(p);
        return QString::fromLatin1(p, n);
    }
    case kUtf16: {
        const qsizetype n = LerTamanho(p);
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), p, static_cast<size_t>(n) * sizeof(char16_t));
        return s;
    }
    default:
        return std::monostate{};
    }
}

// Início do valor seguinte ao que começa em 'p'.
const char* Pular(const char* p)
{
    switch (static_cast<unsigned char>(*p++)) {
    case kNumero:
        return p + sizeof(double);
    case kLatin1: {
        const qsizetype n = LerTamanho(p);
        return p + n;
    }
    case kUtf16: {
        const qsizetype n = LerTamanho(p);
        return p + n * qsizetype(sizeof(char16_t));
    }
    default:
        return p;
    }
}

// Bloco novo do tamanho exato: o registro não guarda folga de capacidade.
QByteArray Juntar(QByteArrayView a, QByteArrayView meio, QByteArrayView c)
{
    QByteArray b(a.size() + meio.size() + c.size(), Qt::Uninitialized);
    char* d = b.data();
    if (!a.isEmpty())
        std::memcpy(d, a.data(), static_cast<size_t>(a.size()));
    if (!meio.isEmpty())
        std::memcpy(d + a.size(), meio.data(), static_cast<size_t>(meio.size()));
    if (!c.isEmpty())
        std::memcpy(d + a.size() + meio.size(), c.data(), static_cast<size_t>(c.size()));
    return b;
}
} // namespace

ValoresRegistro::ValoresRegistro(std::initializer_list<ValorCampo> valores)
    : ValoresRegistro(valores.begin(), static_cast<qsizetype>(valores.size()))
{
}

ValoresRegistro::ValoresRegistro(const ValorCampo* valores, qsizetype n)
{
    QByteArray b;
    for (qsizetype i = 0; i < n; ++i)
        b += Codificar(valores[i]);
    m_b = Juntar(b, {}, {});
    m_n = n;
}

qsizetype ValoresRegistro::Deslocamento(qsizetype i) const
{
    const char* p = m_b.constData();
    for (qsizetype k = 0; k < i; ++k)
        p = Pular(p);
    return p - m_b.constData();
}

void ValoresRegistro::resize(qsizetype n)
{
    if (n < 0 || n == m_n)
        return;
    if (n < m_n) {
        m_b = Juntar(QByteArrayView(m_b).first(Deslocamento(n)), {}, {});
    } else {
        const QByteArray nulos(n - m_n, static_cast<char>(kNulo));
        m_b = Juntar(m_b, nulos, {});
    }
    m_n = n;
}

void ValoresRegistro::append(const ValorCampo& v)
{
    m_b = Juntar(m_b, Codificar(v), {});
    ++m_n;
}

void ValoresRegistro::Definir(qsizetype i, const ValorCampo& v)
{
    Q_ASSERT(i >= 0 && i < m_n);
    if (i < 0 || i >= m_n)
        return;
    const qsizetype ini = Deslocamento(i);
    const qsizetype fim = Pular(m_b.constData() + ini) - m_b.constData();
    const QByteArrayView b(m_b);
    m_b = Juntar(b.first(ini), Codificar(v), b.sliced(fim));
}

ValorCampo ValoresRegistro::at(qsizetype i) const
{
    if (i < 0 || i >= m_n)
        return std::monostate{};
    return Decodificar(m_b.constData() + Deslocamento(i));
}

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
