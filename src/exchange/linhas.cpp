/*
 * Takes delimited text from raw bytes to numbers in stages: choosing the encoding, cutting lines,
 * decoding a line, splitting it into fields and parsing a field. The detector and the line reader
 * carry state from one chunk to the next, so a character or a line end may straddle two chunks;
 * the other functions depend on their arguments alone. The detector works on bytes, not lines, so
 * it can go over the whole input before the first line is decoded. Failures come back as values: a
 * state from the reader, an empty optional from the number readers.
 */
#include "exchange/linhas.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/texto.h"

namespace troca {

// Feed the chunks in file order: m_faltam, m_min and m_max hold a half-read sequence between
// calls. In Windows-1252 "çã" is E7 E3: E7 asks for two continuation bytes, E3 lies above 0xBF,
// and the input stops being valid UTF-8. In UTF-8 "ã" is C3 A3 and both bytes pass.
void DetectorCodificacao::Alimentar(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n && m_valido; ++i) {
        const unsigned char b = p[i];
        if (m_faltam > 0) {
            if (b < m_min || b > m_max) {
                m_valido = false;
                break;
            }
            // Only the first continuation byte can have a narrower range, so the full one returns
            // after it. The branches below rely on this and set just the limit that differs.
            m_min = 0x80;
            m_max = 0xBF;
            --m_faltam;
            continue;
        }
        if (b < 0x80)
            continue;
        m_naoAscii = true;
        // Faixas da tabela de sequências bem formadas: sem formas longas, sem
        // substitutos, nada acima de U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            m_faltam = 1;
        } else if (b == 0xE0) {
            m_faltam = 2;
            m_min = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            m_faltam = 2;
        } else if (b == 0xED) {
            m_faltam = 2;
            m_max = 0x9F;
        } else if (b == 0xF0) {
            m_faltam = 3;
            m_min = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            m_faltam = 3;
        } else if (b == 0xF4) {
            m_faltam = 3;
            m_max = 0x8F;
        } else {
            m_valido = false;
        }
    }
}

Codificacao DetectorCodificacao::Resultado() const
{
    // Ask after the last chunk: a sequence still waiting for bytes counts as invalid, so a file
    // cut right after C3 gives Cp1252.
    return (m_valido && m_faltam == 0 && m_naoAscii) ? Codificacao::Utf8 : Codificacao::Cp1252;
}

Codificacao DetectarCodificacao(QByteArrayView bytes)
{
    DetectorCodificacao d;
    d.Alimentar(bytes);
    return d.Resultado();
}

QString DecodificarLinha(QByteArrayView linha, Codificacao c, bool primeira)
{
    if (primeira && linha.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        linha = linha.sliced(3);
    if (c == Codificacao::Utf8)
        return QString::fromUtf8(linha);
    return DeCp1252(QByteArray::fromRawData(linha.data(), linha.size()));
}

LeitorLinhas::LeitorLinhas(QIODevice& dispositivo, qsizetype maximo) : m_dev(dispositivo), m_maximo(maximo) {}

// Replaces the whole buffer, so it may run only once m_pos has reached the end. False means end of
// data or an error, told apart by m_erro, which is never cleared: later calls to Proxima report
// the error again without reading.
bool LeitorLinhas::Encher()
{
    constexpr qint64 kPedaco = 64 * 1024;
    m_buf.resize(kPedaco);
    const qint64 lidos = m_dev.read(m_buf.data(), kPedaco);
    m_pos = 0;
    if (lidos < 0) {
        m_erro = true;
        m_buf.clear();
        return false;
    }
    m_buf.resize(lidos);
    return lidos > 0;
}

LeitorLinhas::Estado LeitorLinhas::Proxima(QByteArray& linha)
{
    linha.clear();
    bool tem = false;   // algum byte desta linha já foi lido
    bool longa = false; // passou do máximo: o resto é descartado
    for (;;) {
        if (m_pos >= m_buf.size()) {
            if (m_erro || !Encher()) {
                if (m_erro)
                    return Estado::ErroLeitura;
                if (longa)
                    return Estado::LongaDemais;
                return tem ? Estado::Linha : Estado::Fim;
            }
        }
        // The LF of a CR LF pair is dropped here, not when the CR is seen, because it may come in
        // the next chunk. tem is still false at this point, so a file holding "a", CR, LF gives
        // one line and then Fim.
        if (m_pularLf) {
            m_pularLf = false;
            if (m_buf[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* p = m_buf.constData() + m_pos;
        const qsizetype n = m_buf.size() - m_pos;
        qsizetype k = 0;
        while (k < n && p[k] != '\n' && p[k] != '\r')
            ++k;
        tem = true;
        if (!longa) {
            // From here the line is read on without being kept, so the next call starts at the
            // line after it.
            if (linha.size() + k > m_maximo) {
                longa = true;
                linha.clear();
                linha.squeeze();
            } else {
                linha.append(p, k);
            }
        }
        if (k == n) {
            m_pos = m_buf.size();
            continue;
        }
        m_pularLf = p[k] == '\r';
        m_pos += k + 1;
        return longa ? Estado::LongaDemais : Estado::Linha;
    }
}

CamposLinha DividirCampos(QStringView linha, QChar separador, int guardar)
{
    CamposLinha r;
    const char16_t* s = linha.utf16();
    const qsizetype n = linha.size();
    const char16_t sep = separador.unicode();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (s[i] == u' ' || s[i] == u'\r' || s[i] == u'\n'))
            ++i;
        if (i >= n)
            break;
        const qsizetype inicio = i;
        while (i < n && s[i] != sep) {
            const char16_t c = s[i];
            ++i;
            if (c == u'"' || c == u'\'') {
                while (i < n && s[i] != c)
                    ++i;
                if (i < n)
                    ++i; // a aspa que fecha fica no campo
            }
        }
        if (i > inicio) {
            if (guardar < 0 || r.total < guardar)
                r.campos << linha.sliced(inicio, i - inicio).toString();
            ++r.total;
        }
        if (i < n)
            ++i; // o separador
    }
    return r;
}

namespace {
std::optional<double> ParaDouble(std::optional<long double> v)
{
    if (!v)
        return std::nullopt;
    // Um valor que não cabe num número de 8 bytes não é aceito (viraria infinito).
    if (!std::isfinite(*v) || std::fabs(*v) > static_cast<long double>(std::numeric_limits<double>::max()))
        return std::nullopt;
    return static_cast<double>(*v);
}

bool BrancoAscii(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool Algarismo(char16_t c) { return c >= u'0' && c <= u'9'; }

// Leitura direta de um campo todo ASCII, com a mesma gramática da leitura de números
// digitados (sinal, algarismos, vírgula decimal, expoente, brancos nas pontas) e sem
// depender da localidade do sistema. Quando não sabe decidir (texto não ASCII, valor fora
// da faixa), a leitura geral decide.
enum class Rapida { Numero, NaoNumero, NaoSei };
Rapida LerAscii(QStringView t, bool pontoViraVirgula, long double* valor)
{
    const char16_t* s = t.utf16();
    qsizetype i = 0;
    qsizetype n = t.size();
    for (qsizetype k = 0; k < n; ++k)
        if (s[k] >= 0x80)
            return Rapida::NaoSei;
    while (i < n && BrancoAscii(s[i]))
        ++i;
    while (n > i && BrancoAscii(s[n - 1]))
        --n;
    // Each character read writes at most one to buf, so 400 of them fit in its 416 places.
    if (n - i > 400)
        return Rapida::NaoSei;
    char buf[416];
    int b = 0;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        buf[b++] = static_cast<char>(s[i++]);
    int algarismos = 0;
    while (i < n && Algarismo(s[i])) {
        buf[b++] = static_cast<char>(s[i++]);
        ++algarismos;
    }
    if (i < n && (s[i] == u',' || (pontoViraVirgula && s[i] == u'.'))) {
        buf[b++] = '.';
        ++i;
        while (i < n && Algarismo(s[i])) {
            buf[b++] = static_cast<char>(s[i++]);
            ++algarismos;
        }
    }
    // Empty fields and lone signs or commas end here. This also guarantees that buf[0] has been
    // written before it is read below.
    if (algarismos == 0)
        return Rapida::NaoNumero;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        buf[b++] = 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            buf[b++] = static_cast<char>(s[i++]);
        int exp = 0;
        while (i < n && Algarismo(s[i])) {
            buf[b++] = static_cast<char>(s[i++]);
            ++exp;
        }
        if (exp == 0)
            return Rapida::NaoNumero;
    }
    // Leftover text refuses the field: in the coordinate 1.234,5 the dot has already been taken as
    // the decimal mark, and the comma stops the reading.
    if (i != n)
        return Rapida::NaoNumero;
    // "+" antes do número: from_chars não aceita, e o valor é o mesmo sem ele.
    const char* ini = buf[0] == '+' ? buf + 1 : buf;
    const auto r = std::from_chars(ini, buf + b, *valor);
    return (r.ec == std::errc() && r.ptr == buf + b) ? Rapida::Numero : Rapida::NaoSei;
}

std::optional<double> Ler(QStringView campo, bool pontoViraVirgula)
{
    long double v = 0;
    switch (LerAscii(campo, pontoViraVirgula, &v)) {
    case Rapida::Numero:
        return ParaDouble(v);
    case Rapida::NaoNumero:
        return std::nullopt;
    case Rapida::NaoSei:
        break;
    }
    QString t = campo.toString();
    if (pontoViraVirgula)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return ParaDouble(TentarLerNumero(t));
}
} // namespace

std::optional<double> LerCoordenada(QStringView campo) { return Ler(campo, true); }

// "12,5" gives 12.5, while "12.5" stops at the dot and gives an empty result.
std::optional<double> LerDistancia(QStringView campo) { return Ler(campo, false); }

QString TextoParaMensagem(QStringView campo)
{
    constexpr qsizetype kMaximo = 40;
    QString t = campo.left(kMaximo).toString();
    for (QChar& c : t)
        if (!c.isPrint())
            c = QLatin1Char('?');
    if (campo.size() > kMaximo)
        t += QStringLiteral("...");
    return t;
}

} // namespace troca
