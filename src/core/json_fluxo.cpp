/*
 * Turns values and JSON events into UTF-8 bytes that reach a destination through a fixed buffer.
 * The JSON writer keeps a stack of open levels and a flag saying that a key awaits its value; from
 * these each call works out the comma, line break and indentation due before its own text. That
 * text goes through the buffer, which hands its contents on when room runs out and at the final
 * flush. Callers must balance opens and closes, give a key before each value inside an object, and
 * call Terminar last, or the buffered tail is lost. Destination failures surface as ErroTarvik.
 */
#include "core/json_fluxo.h"

#include <QCborValue>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <numeric>

#include "core/erro.h"

QString MensagemFalhaEscrita(int codigoErro)
{
    switch (codigoErro) {
    case EPIPE:
        return QStringLiteral("Não foi possível escrever a saída: ela foi fechada antes do fim.");
    case ENOSPC:
        return QStringLiteral("Não foi possível escrever a saída: não há espaço no disco.");
    default:
        return QStringLiteral("Não foi possível escrever a saída (erro %1 do sistema).").arg(codigoErro);
    }
}

void DestinoArquivo::Escrever(const char* dados, qsizetype n)
{
    // fwrite reports failure only by a short count, so errno is cleared first; otherwise the
    // message could quote a leftover code from an unrelated call.
    errno = 0;
    if (std::fwrite(dados, 1, static_cast<size_t>(n), m_arquivo) != static_cast<size_t>(n))
        throw ErroTarvik(MensagemFalhaEscrita(errno));
}

void DestinoArquivo::Esvaziar()
{
    errno = 0;
    // The stream's error flag is sticky, so ferror also catches a failure from an earlier write
    // even when this fflush succeeds. In that case errno may still be 0 and the message takes the
    // generic form.
    if (std::fflush(m_arquivo) != 0 || std::ferror(m_arquivo))
        throw ErroTarvik(MensagemFalhaEscrita(errno));
}

// The pointers are computed from m_buffer, which works because the class declares m_buffer before
// m_pos and m_fim and members are initialised in that order.
FluxoSaida::FluxoSaida(DestinoFluxo& destino, qsizetype tamanho)
    : m_destino(destino), m_buffer(new char[static_cast<size_t>(tamanho)]), m_pos(m_buffer.get()),
      m_fim(m_buffer.get() + tamanho)
{
}

void FluxoSaida::Descarregar()
{
    const qsizetype n = m_pos - m_buffer.get();
    // Volta ao começo antes de escrever: se o destino falhar, nada é escrito duas vezes.
    m_pos = m_buffer.get();
    if (n > 0)
        m_destino.Escrever(m_buffer.get(), n);
}

void FluxoSaida::Transbordar(const char* dados, qsizetype n)
{
    // What is already buffered must leave first, or the new bytes would overtake it. With 60,000
    // bytes held in the default 65,536, a piece of 10,000 does not fit: the 60,000 are sent and
    // the piece is then copied to the empty buffer.
    Descarregar();
    // After the flush this difference is the whole capacity, so a piece that would fill the buffer
    // or exceed it goes straight to the destination without a copy.
    if (n >= m_fim - m_pos) {
        m_destino.Escrever(dados, n);
        return;
    }
    std::memcpy(m_pos, dados, static_cast<size_t>(n));
    m_pos += n;
}

// Scans the whole text before writing any of it: a single non-ASCII unit sends everything through
// toUtf8, so the two paths never mix within one call.
void FluxoSaida::TextoUtf8(QStringView s)
{
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    // Só ASCII: um byte por caractere; o resto pela conversão do Qt, que decide o que fazer
    // com um substituto solto.
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80) {
            Bytes(s.toUtf8());
            return;
        }
    qsizetype i = 0;
    while (i < n) {
        if (m_pos == m_fim)
            Descarregar();
        // Copies as much as fits in the free space, so a text longer than the buffer goes out in
        // several rounds with a flush between them.
        const qsizetype k = std::min<qsizetype>(m_fim - m_pos, n - i);
        for (qsizetype j = 0; j < k; ++j)
            m_pos[j] = static_cast<char>(p[i + j]);
        m_pos += k;
        i += k;
    }
}

void FluxoSaida::Esvaziar()
{
    // Order matters: our buffer must reach the destination before the destination is told to push
    // out what it holds itself.
    Descarregar();
    m_destino.Esvaziar();
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Texto entre aspas com os escapes do Qt: \" \\ \b \f \n \r \t, \u00XX nos outros controles,
// não ASCII em UTF-8 cru, substituto solto como \uXXXX. C é char16_t ou unsigned char (Latin-1).
template <class C>
void EscreverEscapado(FluxoSaida& f, const C* s, qsizetype n)
{
    const C* fim = s + n;
    f.Byte('"');
    while (s < fim) {
        // Cada unidade dá no máximo 6 bytes; o par de substitutos que cruza o bloco, 4 a mais.
        const qsizetype bloco = std::min<qsizetype>(fim - s, 4096);
        // The largest request is 4096 * 6 + 8 = 24,584 bytes, and Reservar does not grow the
        // buffer, so the stream must have been built with at least that capacity. The default 64
        // KiB is enough.
        char* const inicio = f.Reservar(bloco * 6 + 8);
        char* w = inicio;
        const C* const limite = s + bloco;
        while (s < limite) {
            // For Latin-1 input this value stops at 0xff, so only the ASCII and two-byte branches
            // can run; the surrogate handling matters for char16_t alone.
            const char16_t u = static_cast<char16_t>(*s++);
            if (u < 0x80) {
                if (u >= 0x20 && u != u'"' && u != u'\\') {
                    *w++ = static_cast<char>(u);
                    continue;
                }
                *w++ = '\\';
                switch (u) {
                case u'"':
                    *w++ = '"';
                    break;
                case u'\\':
                    *w++ = '\\';
                    break;
                case 0x8:
                    *w++ = 'b';
                    break;
                case 0xc:
                    *w++ = 'f';
                    break;
                case 0xa:
                    *w++ = 'n';
                    break;
                case 0xd:
                    *w++ = 'r';
                    break;
                case 0x9:
                    *w++ = 't';
                    break;
                default:
                    *w++ = 'u';
                    *w++ = '0';
                    *w++ = '0';
                    *w++ = kHex[u >> 4];
                    *w++ = kHex[u & 0xf];
                }
            } else if (u < 0x800) {
                *w++ = static_cast<char>(0xc0 | (u >> 6));
                *w++ = static_cast<char>(0x80 | (u & 0x3f));
            } else if (u < 0xd800 || u > 0xdfff) {
                *w++ = static_cast<char>(0xe0 | (u >> 12));
                *w++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
                *w++ = static_cast<char>(0x80 | (u & 0x3f));
            } else if (u < 0xdc00 && s < fim && *s >= 0xdc00 && *s <= 0xdfff) {
                // The low half is looked up against the end of the text, not of the block, so
                // consuming it may carry s one past limite; the next block then starts after the
                // pair. Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0
                // 9F 98 80.
                const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*s++) - 0xdc00);
                *w++ = static_cast<char>(0xf0 | (c >> 18));
                *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
                *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
                *w++ = static_cast<char>(0x80 | (c & 0x3f));
            } else {
                *w++ = '\\';
                *w++ = 'u';
                *w++ = kHex[(u >> 12) & 0xf];
                *w++ = kHex[(u >> 8) & 0xf];
                *w++ = kHex[(u >> 4) & 0xf];
                *w++ = kHex[u & 0xf];
            }
        }
        // Nothing else may write to the stream between Reservar and this call, since the bytes
        // count as buffered only from here on.
        f.Avancar(w - inicio);
    }
    f.Byte('"');
}

constexpr char kEspacos[] = "                                                                "; // 64

} // namespace

void EscritorJson::Recuo(qsizetype nivel)
{
    qsizetype n = 4 * nivel;
    while (n > 0) {
        // The array's terminator is excluded, so runs are at most 64 spaces; level 20 needs 80 and
        // is written as 64 + 16.
        const qsizetype k = std::min<qsizetype>(n, sizeof(kEspacos) - 1);
        m_fluxo.Bytes(kEspacos, k);
        n -= k;
    }
}

void EscritorJson::AntesDoValor()
{
    // A value following a key stays on the key's line, after the ": " already written, so it takes
    // neither comma nor indentation. The flag is consumed here, which lets the next key pass its
    // check.
    if (m_depoisDaChave) {
        m_depoisDaChave = false;
        return;
    }
    // The root value has no parent level, hence no separator.
    if (m_niveis.empty())
        return;
    Nivel& n = m_niveis.back();
    Q_ASSERT_X(!n.objeto, "EscritorJson", "valor sem chave num objeto");
    // The first element needs no line break because the opening bracket was written with one;
    // later elements end the previous line with the comma.
    if (n.vazio)
        n.vazio = false;
    else
        m_fluxo.Literal(",\n");
    Recuo(static_cast<qsizetype>(m_niveis.size()));
}

void EscritorJson::AntesDaChave()
{
    Q_ASSERT_X(!m_niveis.empty() && m_niveis.back().objeto && !m_depoisDaChave, "EscritorJson", "chave fora de objeto");
    Nivel& n = m_niveis.back();
    if (n.vazio)
        n.vazio = false;
    else
        m_fluxo.Literal(",\n");
    Recuo(static_cast<qsizetype>(m_niveis.size()));
}

void EscritorJson::ConferirOrdem([[maybe_unused]] QStringView chave)
{
#ifndef NDEBUG
    Nivel& n = m_niveis.back();
    // The comparison is strict, so a repeated key trips the assertion just as an out-of-order one
    // does. The last key is kept per level, so nested objects do not disturb their parent's check.
    Q_ASSERT_X(n.ultimaChave.isNull() || QStringView(n.ultimaChave).compare(chave) < 0, "EscritorJson",
               "chaves fora da ordem do QJsonObject");
    n.ultimaChave = chave.toString();
#endif
}

void EscritorJson::Chave(QStringView chave)
{
    AntesDaChave();
    ConferirOrdem(chave);
    EscreverEscapado(m_fluxo, chave.utf16(), chave.size());
    m_fluxo.Literal(": ");
    m_depoisDaChave = true;
}

void EscritorJson::Chave(QLatin1StringView chave)
{
    AntesDaChave();
#ifndef NDEBUG
    // This overload would need a QString just for the check, so the conversion is confined to
    // builds that keep ultimaChave.
    ConferirOrdem(QString(chave));
#endif
    EscreverEscapado(m_fluxo, reinterpret_cast<const unsigned char*>(chave.data()), chave.size());
    m_fluxo.Literal(": ");
    m_depoisDaChave = true;
}

void EscritorJson::Comecar(bool objeto)
{
    // Must run before the push: the comma and indentation belong to the parent level, and its
    // vazio flag is the one to clear.
    AntesDoValor();
    m_fluxo.Literal(objeto ? "{\n" : "[\n");
    m_niveis.push_back(Nivel{objeto});
}

void EscritorJson::Fechar(bool objeto)
{
    Q_ASSERT_X(!m_niveis.empty() && m_niveis.back().objeto == objeto && !m_depoisDaChave, "EscritorJson",
               "fechamento sem abertura");
    // Read before the pop, which destroys the level. Popping before Recuo aligns the closing
    // bracket with the line that opened it.
    const bool vazio = m_niveis.back().vazio;
    m_niveis.pop_back();
    // An empty container already has the line break from its opening, so another would leave a
    // blank line; an empty root object comes out as "{", a line break and "}".
    if (!vazio)
        m_fluxo.Byte('\n');
    Recuo(static_cast<qsizetype>(m_niveis.size()));
    m_fluxo.Byte(objeto ? '}' : ']');
}

void EscritorJson::ComecarObjeto() { Comecar(true); }
void EscritorJson::TerminarObjeto() { Fechar(true); }
void EscritorJson::ComecarLista() { Comecar(false); }
void EscritorJson::TerminarLista() { Fechar(false); }

void EscritorJson::Texto(QStringView s)
{
    AntesDoValor();
    EscreverEscapado(m_fluxo, s.utf16(), s.size());
}

void EscritorJson::Texto(QLatin1StringView s)
{
    AntesDoValor();
    EscreverEscapado(m_fluxo, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

void EscritorJson::Numero(double d)
{
    // Como QJsonValue(double): inteiro exato que o double representa sem perda vira inteiro.
    constexpr double k2a53 = 9007199254740992.0;
    // The range test comes first so that the cast to qint64 stays in range. NaN fails it and ends
    // as null through NumeroDuplo, while -0.0 passes and is written as 0, without its sign.
    if (std::fabs(d) <= k2a53 && std::trunc(d) == d)
        Inteiro(static_cast<qint64>(d));
    else
        NumeroDuplo(d);
}

void EscritorJson::NumeroDuplo(double d)
{
    AntesDoValor();
    if (!std::isfinite(d)) {
        m_fluxo.Literal("null"); // o JSON não tem NaN nem infinito
        return;
    }
    // Menor sequência de algarismos que volta ao mesmo double, depois a forma mais curta entre
    // a decimal e a com expoente (empate: decimal), expoente com ao menos dois algarismos.
    char cientifica[40];
    const auto r = std::to_chars(cientifica, cientifica + sizeof cientifica, d, std::chars_format::scientific);
    const char* p = cientifica;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    char alg[24];
    int n = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            alg[n++] = *p;
    ++p;
    int expoente = 0;
    // from_chars does not accept a leading '+', so it is skipped. r.ptr bounds the parse because
    // to_chars writes no terminator.
    std::from_chars(*p == '+' ? p + 1 : p, r.ptr, expoente);
    const int ponto = expoente + 1; // algarismos antes da vírgula
    const int absExp = expoente < 0 ? -expoente : expoente;
    const int algExp = absExp < 100 ? 2 : 3;
    // Both lengths leave out the sign, which is common to the two forms. For 0.0001 the digits are
    // "1" and the exponent is -4: scientific takes 5 characters and decimal 6, so 1e-04 wins. For
    // 0.001 both take 5 and the decimal form is kept.
    const int tamCientifica = n + (n > 1 ? 1 : 0) + 2 + algExp;
    const int tamDecimal = ponto <= 0 ? 2 - ponto + n : (ponto >= n ? ponto : n + 1);

    char* w = m_fluxo.Reservar(400);
    char* const inicio = w;
    if (negativo)
        *w++ = '-';
    if (tamCientifica < tamDecimal) {
        *w++ = alg[0];
        if (n > 1) {
            *w++ = '.';
            for (int i = 1; i < n; ++i)
                *w++ = alg[i];
        }
        *w++ = 'e';
        *w++ = expoente < 0 ? '-' : '+';
        if (absExp < 10)
            *w++ = '0';
        w = std::to_chars(w, w + 4, absExp).ptr;
    } else if (ponto <= 0) {
        *w++ = '0';
        *w++ = '.';
        // Zeros between the point and the first digit: 0.05 has exponent -2, so ponto is -1 and
        // one zero is added.
        for (int i = 0; i < -ponto; ++i)
            *w++ = '0';
        for (int i = 0; i < n; ++i)
            *w++ = alg[i];
    } else if (ponto >= n) {
        for (int i = 0; i < n; ++i)
            *w++ = alg[i];
        // Pads with zeros up to the units place when the shortest digits end earlier: digits "12"
        // with ponto 4 give 1200.
        for (int i = n; i < ponto; ++i)
            *w++ = '0';
    } else {
        for (int i = 0; i < ponto; ++i)
            *w++ = alg[i];
        *w++ = '.';
        for (int i = ponto; i < n; ++i)
            *w++ = alg[i];
    }
    m_fluxo.Avancar(w - inicio);
}

void EscritorJson::Inteiro(qint64 i)
{
    AntesDoValor();
    // The separator must be written before reserving, as it moves the write position. The longest
    // qint64 text has 20 characters, so 24 always suffice.
    char* w = m_fluxo.Reservar(24);
    m_fluxo.Avancar(std::to_chars(w, w + 24, i).ptr - w);
}

void EscritorJson::Logico(bool b)
{
    AntesDoValor();
    if (b)
        m_fluxo.Literal("true");
    else
        m_fluxo.Literal("false");
}

void EscritorJson::Nulo()
{
    AntesDoValor();
    m_fluxo.Literal("null");
}

void EscritorJson::Valor(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        Logico(v.toBool());
        break;
    case QJsonValue::Double:
        // O QJsonValue guarda inteiro e double à parte; cada um tem o seu texto.
        if (v.toVariant().typeId() == QMetaType::LongLong)
            Inteiro(v.toInteger());
        else
            NumeroDuplo(v.toDouble());
        break;
    case QJsonValue::String:
        Texto(v.toString());
        break;
    case QJsonValue::Array:
        Valor(v.toArray());
        break;
    case QJsonValue::Object:
        Valor(v.toObject());
        break;
    // Covers null and also undefined, which has no JSON form of its own.
    default:
        Nulo();
    }
}

void EscritorJson::Valor(const QJsonObject& o)
{
    ComecarObjeto();
    // QJsonObject iterates in its own key order, which is the order ConferirOrdem demands, so no
    // sorting is needed here.
    for (auto it = o.begin(); it != o.end(); ++it) {
        Chave(it.key());
        Valor(it.value());
    }
    TerminarObjeto();
}

void EscritorJson::Valor(const QJsonArray& a)
{
    ComecarLista();
    for (const QJsonValue& v : a)
        Valor(v);
    TerminarLista();
}

void EscritorJson::Terminar()
{
    Q_ASSERT_X(m_niveis.empty(), "EscritorJson", "documento não fechado");
    m_fluxo.Byte('\n');
    m_fluxo.Esvaziar();
}

QByteArray EscritorJson::Documento(const QJsonObject& o)
{
    QByteArray b;
    DestinoBytes d(b);
    FluxoSaida f(d);
    EscritorJson e(f);
    e.Valor(o);
    // Required before returning: FluxoSaida does not flush on destruction, so without this the
    // buffered bytes would never reach b.
    e.Terminar();
    return b;
}

QByteArray EscritorJson::Documento(const QJsonArray& a)
{
    QByteArray b;
    DestinoBytes d(b);
    FluxoSaida f(d);
    EscritorJson e(f);
    e.Valor(a);
    e.Terminar();
    return b;
}

QList<int> OrdemDasChaves(const QStringList& chaves)
{
    QList<int> ordem(chaves.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Stability keeps equal keys in their original order, so the last of each run is the last one
    // inserted. For b, a, b the sorted indices are 1, 0, 2, and dropping the earlier b leaves 1,
    // 2.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return chaves[a].compare(chaves[b]) < 0; });
    // Repetidas: fica a última (a inserção seguinte substitui a anterior).
    QList<int> unicas;
    for (int i = 0; i < ordem.size(); ++i)
        if (i + 1 == ordem.size() || chaves[ordem[i]] != chaves[ordem[i + 1]])
            unicas << ordem[i];
    return unicas;
}
