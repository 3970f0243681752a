#include "core/texto.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/erro.h"

namespace {

// Expansão decimal do valor: sinal, algarismos significativos e expoente do primeiro.
// Os algarismos são os 18 de "%.17Le" (arredondados ao par a partir do valor exato), e o
// arredondamento para o formato vem depois, metade para longe do zero. Esse duplo
// arredondamento é o que os documentos sempre mostraram: um valor cujo resto depois do
// 15º algarismo fica entre 0,4995 e 0,5 sobe, embora esteja abaixo da metade. Mantido de
// propósito, para que relatórios e JSON saiam iguais byte a byte.
struct Decimal {
    bool negativo = false;
    int n = 0;        // algarismos em alg; 0 = zero
    int expoente = 0; // valor = d1,d2d3... × 10^expoente
    char alg[24];
};

__extension__ typedef unsigned __int128 U128;

// Pares de algarismos "00".."99": dois por divisão, em cadeias independentes.
constexpr auto kPares = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

void Algarismos4(std::uint32_t v, char* destino)
{
    std::memcpy(destino, &kPares[2 * (v / 100)], 2);
    std::memcpy(destino + 2, &kPares[2 * (v % 100)], 2);
}

void Algarismos8(std::uint32_t v, char* destino)
{
    Algarismos4(v / 10000, destino);
    Algarismos4(v % 10000, destino + 4);
}

// Os 19 algarismos de v < 10^19, com os zeros à esquerda.
void Algarismos19(std::uint64_t v, char* destino)
{
    const std::uint64_t alto = v / 100'000'000;
    const auto topo = static_cast<std::uint32_t>(alto / 100'000'000); // < 1000
    destino[0] = static_cast<char>('0' + topo / 100);
    std::memcpy(destino + 1, &kPares[2 * (topo % 100)], 2);
    Algarismos8(static_cast<std::uint32_t>(alto % 100'000'000), destino + 3);
    Algarismos8(static_cast<std::uint32_t>(v % 100'000'000), destino + 11);
}

// Algarismos de um inteiro de 64 bits, do mais significativo; devolve quantos.
int AlgarismosInteiro(std::uint64_t v, char* destino)
{
    constexpr std::uint64_t dez19 = 10'000'000'000'000'000'000ULL;
    if (v >= dez19) { // 20 algarismos, o primeiro é 1
        destino[0] = '1';
        Algarismos19(v - dez19, destino + 1);
        return 20;
    }
    char tmp[19];
    Algarismos19(v, tmp);
    int zeros = 0;
    while (zeros < 18 && tmp[zeros] == '0')
        ++zeros;
    std::memcpy(destino, tmp + zeros, 19 - zeros);
    return 19 - zeros;
}

constexpr std::uint64_t kDez19 = 10'000'000'000'000'000'000ULL;

// Mantissa inteira m e expoente q com a = m × 2^q (a > 0 finito). false se não couber.
bool Decompor(long double a, std::uint64_t& m, int& q)
{
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384) {
        // Precisão estendida de x86: 64 bits de mantissa explícita e 15 de expoente.
        unsigned char b[sizeof(long double)];
        std::memcpy(b, &a, sizeof b);
        std::uint16_t topo = 0;
        std::memcpy(&m, b, 8);
        std::memcpy(&topo, b + 8, 2);
        const int campo = topo & 0x7FFF;
        if (campo == 0) // subnormal: muito longe do que se mostra
            return false;
        q = campo - 16383 - 63;
        return true;
    } else if constexpr (std::numeric_limits<long double>::digits <= 64) {
        int e2 = 0;
        const long double fr = std::frexp(a, &e2); // a = fr × 2^e2, fr em [0,5; 1)
        m = static_cast<std::uint64_t>(std::ldexp(fr, 64));
        q = e2 - 64;
        return true;
    } else {
        return false; // mantissa maior que 64 bits: fica com o snprintf
    }
}

// Expansão exata sem snprintf, em aritmética inteira: a = m × 2^q com m de 64 bits. Cobre
// de 2^-65 a 2^127 (todo valor que o programa mostra na prática); fora disso devolve false.
bool ExpandirExato(long double a, Decimal& d)
{
    std::uint64_t m = 0;
    int q = 0;
    if (!Decompor(a, m, q) || q > 63 || q < -128)
        return false;
    // 19 algarismos significativos (o 19º decide o arredondamento a 18).
    char dig[48];
    int nd = 0;
    int expoente = -1;
    // Fração em ponto fixo de 128 bits (valor = fracao / 2^128), exata.
    U128 fracao = 0;
    if (q >= 0) {
        const U128 v = static_cast<U128>(m) << q;
        if ((v >> 64) == 0) {
            nd = AlgarismosInteiro(static_cast<std::uint64_t>(v), dig);
        } else {
            // v < 2^127: o quociente por 10^19 cabe em 64 bits.
            nd = AlgarismosInteiro(static_cast<std::uint64_t>(v / kDez19), dig);
            Algarismos19(static_cast<std::uint64_t>(v % kDez19), dig + nd);
            nd += 19;
        }
        expoente = nd - 1;
        nd = std::min(nd, 19);
    } else {
        const int s = -q;
        if (s < 64) {
            const std::uint64_t inteira = m >> s;
            if (inteira != 0)
                nd = AlgarismosInteiro(inteira, dig);
            fracao = static_cast<U128>(m & ((std::uint64_t{1} << s) - 1)) << (128 - s);
        } else {
            fracao = static_cast<U128>(m) << (128 - s);
        }
        expoente = nd - 1;
        // Dezenove algarismos de cada vez: fracao × 10^19 = bloco inteiro + nova fração.
        while (nd < 19 && fracao != 0) {
            const U128 baixo = static_cast<U128>(static_cast<std::uint64_t>(fracao)) * kDez19;
            const U128 alto = static_cast<U128>(static_cast<std::uint64_t>(fracao >> 64)) * kDez19 + (baixo >> 64);
            fracao = (alto << 64) | static_cast<std::uint64_t>(baixo);
            char bloco[19];
            Algarismos19(static_cast<std::uint64_t>(alto >> 64), bloco);
            int i = 0;
            if (nd == 0) {
                // Zeros depois da vírgula, antes do primeiro significativo.
                while (i < 19 && bloco[i] == '0')
                    ++i;
                expoente -= i;
            }
            for (; i < 19; ++i)
                dig[nd++] = bloco[i];
        }
        nd = std::min(nd, 19);
    }
    while (nd < 19)
        dig[nd++] = '0';
    // Arredonda a 18 algarismos. O printf leva o empate exato para o par, mas aqui metade
    // para cima dá os mesmos textos: o desempate só pesa quando os algarismos que sobem
    // são ...499|5 (e 9 é ímpar) ou ...999|5, e aí os dois sobem.
    if (dig[18] >= '5') {
        int i = 17;
        while (i >= 0 && dig[i] == '9')
            dig[i--] = '0';
        if (i < 0) {
            dig[0] = '1';
            ++expoente;
        } else {
            ++dig[i];
        }
    }
    std::memcpy(d.alg, dig, 18);
    d.n = 18;
    d.expoente = expoente;
    return true;
}

Decimal Expandir(long double valor)
{
    Decimal d;
    if (valor == 0.0L || !std::isfinite(valor))
        return d;
    d.negativo = std::signbit(valor);
    if (ExpandirExato(std::fabs(valor), d))
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", valor);
    const char* p = buf;
    if (*p == '-')
        ++p;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9' && d.n < 18)
            d.alg[d.n++] = *p;
        ++p;
    }
    d.expoente = (*p == 'e') ? std::atoi(p + 1) : 0;
    return d;
}

// Arredonda para manter 'manter' algarismos (metade para longe do zero) e tira os zeros à
// direita; com algarismos de sobra não mexe em nada.
void Arredondar(Decimal& d, int manter)
{
    if (manter < 0) {
        d.n = 0;
        return;
    }
    if (d.n <= manter)
        return;
    const bool sobe = d.alg[manter] >= '5';
    d.n = manter;
    if (sobe) {
        int i = manter - 1;
        while (i >= 0 && d.alg[i] == '9')
            d.alg[i--] = '0';
        if (i < 0) {
            d.alg[0] = '1';
            d.n = 1;
            d.expoente += 1;
        } else {
            ++d.alg[i];
        }
    }
    while (d.n > 0 && d.alg[d.n - 1] == '0')
        --d.n;
}

// Escreve com vírgula; 'decimaisFixos' < 0 = sem zeros à direita; agrupar = ponto de milhar.
// O tamanho é calculado antes: uma só alocação, a do texto devolvido.
QString Escrever(const Decimal& d, int decimaisFixos, bool agrupar)
{
    const int nInteira = d.n == 0 ? 1 : std::max(d.expoente + 1, 1);
    int nFracao = 0;
    if (d.n > 0 && d.n > d.expoente + 1)
        nFracao = d.n - (d.expoente + 1); // inclui os zeros depois da vírgula
    nFracao = std::max(nFracao, decimaisFixos);
    const int pontos = agrupar ? (nInteira - 1) / 3 : 0;
    const bool sinal = d.negativo && d.n > 0;
    const qsizetype tamanho = (sinal ? 1 : 0) + nInteira + pontos + (nFracao > 0 ? 1 + nFracao : 0);
    QString r(tamanho, Qt::Uninitialized);
    QChar* p = r.data();
    if (sinal)
        *p++ = QLatin1Char('-');
    // A casa de peso 10^w mostra o algarismo de índice expoente − w (ou zero).
    auto algarismo = [&d](int w) {
        return QLatin1Char(w <= d.expoente && d.expoente - w < d.n ? d.alg[d.expoente - w] : '0');
    };
    for (int k = 0; k < nInteira; ++k) {
        if (agrupar && k > 0 && (nInteira - k) % 3 == 0)
            *p++ = QLatin1Char('.');
        *p++ = algarismo(nInteira - 1 - k);
    }
    if (nFracao > 0) {
        *p++ = QLatin1Char(',');
        for (int k = 0; k < nFracao; ++k)
            *p++ = algarismo(-1 - k);
    }
    return r;
}

} // namespace

QString TextoGeral(long double valor)
{
    Decimal d = Expandir(valor);
    Arredondar(d, 15);
    return Escrever(d, -1, false);
}

QString TextoGeral(double valor) { return TextoGeral(static_cast<long double>(valor)); }

QString TextoGeral(Fixo4 valor)
{
    // Exato a partir do inteiro: nenhum erro binário no caminho.
    const std::int64_t b = valor.Bruto();
    const bool neg = b < 0;
    const unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(b) : static_cast<unsigned long long>(b);
    char inteira[20];
    const int ni = AlgarismosInteiro(a / 10000ULL, inteira);
    unsigned f = static_cast<unsigned>(a % 10000ULL);
    int nf = 4;
    while (nf > 0 && f % 10 == 0) {
        f /= 10;
        --nf;
    }
    if (ni + nf > 15)
        return TextoGeral(valor.Valor());
    QString r((neg ? 1 : 0) + ni + (nf > 0 ? 1 + nf : 0), Qt::Uninitialized);
    QChar* p = r.data();
    if (neg)
        *p++ = QLatin1Char('-');
    for (int i = 0; i < ni; ++i)
        *p++ = QLatin1Char(inteira[i]);
    if (nf > 0) {
        *p++ = QLatin1Char(',');
        for (int i = nf - 1; i >= 0; --i, f /= 10)
            p[i] = QLatin1Char(static_cast<char>('0' + f % 10));
    }
    return r;
}

QString TextoFixo3(long double valor)
{
    Decimal d = Expandir(valor);
    // Dez algarismos significativos, depois três decimais.
    Arredondar(d, 10);
    Arredondar(d, d.expoente + 1 + 3);
    return Escrever(d, 3, true);
}

QString MensagemConversao(const QString& texto)
{
    return QStringLiteral("'%1' não é um valor numérico válido.").arg(texto);
}

namespace {
std::optional<long double> LerComSeparador(const QString& texto, bool aceitaPonto)
{
    static const QRegularExpression soVirgula(QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    static const QRegularExpression virgulaOuPonto(
        QStringLiteral("^\\s*[+-]?(\\d+([,.]\\d*)?|[,.]\\d+)([eE][+-]?\\d+)?\\s*$"));
    const QString t = texto.trimmed();
    if (t.size() > 400)
        return std::nullopt;
    if (!(aceitaPonto ? virgulaOuPonto : soVirgula).match(texto).hasMatch())
        return std::nullopt;
    QByteArray c = t.toLatin1();
    c.replace(',', '.');
    if (c.startsWith('+'))
        c.remove(0, 1);
    // from_chars não depende da localidade do processo (que pode usar vírgula).
    long double v = 0;
    const char* ini = c.constData();
    const char* fim = ini + c.size();
    const auto r = std::from_chars(ini, fim, v);
    if (r.ec != std::errc() || r.ptr != fim || !std::isfinite(v))
        return std::nullopt;
    return v;
}
} // namespace

std::optional<long double> TentarLerNumero(const QString& texto) { return LerComSeparador(texto, false); }
std::optional<long double> TentarLerNumeroLivre(const QString& texto) { return LerComSeparador(texto, true); }

long double LerNumero(const QString& texto)
{
    const auto v = TentarLerNumero(texto);
    if (!v)
        throw ErroTarvik(MensagemConversao(texto));
    return *v;
}

QString MensagemForaDoAlcance(const QString& texto)
{
    return QStringLiteral("'%1' é grande demais: o valor não cabe em um número de quatro decimais.").arg(texto);
}

LeituraFixo4 LerFixo4Exato(const QString& texto, SeparadorDecimal separador, int potencia10)
{
    LeituraFixo4 r;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 400)
        return r;
    qsizetype i = 0;
    auto ch = [&](qsizetype k) { return k < t.size() ? t[k].unicode() : char16_t(0); };
    auto digito = [&](qsizetype k) { return ch(k) >= u'0' && ch(k) <= u'9'; };
    bool negativo = false;
    if (ch(i) == u'+' || ch(i) == u'-')
        negativo = ch(i++) == u'-';
    // Algarismos significativos (sem zeros à esquerda) e a posição da vírgula entre eles:
    // valor = 0,a1a2a3... × 10^pontoDecimal.
    QByteArray algarismos;
    long long pontoDecimal = 0;
    bool algum = false;
    for (; digito(i); ++i) {
        algum = true;
        if (algarismos.isEmpty() && ch(i) == u'0')
            continue;
        algarismos.append(static_cast<char>(ch(i)));
        ++pontoDecimal;
    }
    const char16_t c = ch(i);
    const bool separadorAceito =
        (c == u',' && separador != SeparadorDecimal::Ponto) || (c == u'.' && separador != SeparadorDecimal::Virgula);
    if (separadorAceito) {
        ++i;
        for (; digito(i); ++i) {
            algum = true;
            if (algarismos.isEmpty() && ch(i) == u'0') {
                --pontoDecimal;
                continue;
            }
            algarismos.append(static_cast<char>(ch(i)));
        }
    }
    if (!algum)
        return r;
    if (ch(i) == u'e' || ch(i) == u'E') {
        ++i;
        bool expNegativo = false;
        if (ch(i) == u'+' || ch(i) == u'-')
            expNegativo = ch(i++) == u'-';
        if (!digito(i))
            return r;
        // O texto tem no máximo 400 caracteres: além de um milhão o expoente só decide
        // entre zero e fora do alcance.
        long long e = 0;
        for (; digito(i); ++i)
            e = std::min(e * 10 + (ch(i) - u'0'), 1'000'000LL);
        pontoDecimal += expNegativo ? -e : e;
    }
    if (i != t.size())
        return r;
    r.negativo = negativo;
    r.estado = LeituraFixo4::Estado::Lido;
    while (!algarismos.isEmpty() && algarismos.endsWith('0'))
        algarismos.chop(1);
    if (algarismos.isEmpty())
        return r; // zero
    // Quantos algarismos ficam na parte inteira de valor × 10^(4 + potencia10).
    const long long inteiros = pontoDecimal + 4 + potencia10;
    constexpr std::uint64_t maximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (inteiros > 19) {
        r.estado = LeituraFixo4::Estado::ForaDoAlcance;
        return r;
    }
    std::uint64_t bruto = 0;
    for (long long k = 0; k < inteiros; ++k) {
        const int d = k < algarismos.size() ? algarismos[k] - '0' : 0;
        // 19 algarismos ainda cabem em 64 bits sem sinal; o limite é o do Fixo4.
        bruto = bruto * 10 + static_cast<std::uint64_t>(d);
    }
    // Empate para o par, decidido pelos algarismos que sobram.
    if (inteiros >= 0 && inteiros < algarismos.size()) {
        const char primeiro = algarismos[inteiros];
        const bool resto = algarismos.size() > inteiros + 1; // sem zeros à direita: resto > 0
        if (primeiro > '5' || (primeiro == '5' && (resto || bruto % 2 != 0)))
            ++bruto;
    }
    if (bruto > maximo) {
        r.estado = LeituraFixo4::Estado::ForaDoAlcance;
        return r;
    }
    const auto b = static_cast<std::int64_t>(bruto);
    r.valor = Fixo4::DeBruto(negativo ? -b : b);
    return r;
}

Fixo4 LerFixo4(const QString& texto)
{
    // A mesma aceitação de LerNumero; só o valor guardado deixa de passar pelo binário.
    if (!TentarLerNumero(texto))
        throw ErroTarvik(MensagemConversao(texto));
    const LeituraFixo4 l = LerFixo4Exato(texto, SeparadorDecimal::Virgula);
    if (!l.Lido())
        throw ErroTarvik(l.estado == LeituraFixo4::Estado::ForaDoAlcance ? MensagemForaDoAlcance(texto)
                                                                         : MensagemConversao(texto));
    return l.valor;
}

namespace {
// Bytes 0x80..0x9F de Windows-1252; os indefinidos ficam com o próprio código.
constexpr char16_t kAltos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QHash<char16_t, unsigned char>& TabelaInversa()
{
    static const QHash<char16_t, unsigned char> t = [] {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 32; ++i)
            h.insert(kAltos[i], static_cast<unsigned char>(0x80 + i));
        return h;
    }();
    return t;
}

int CodigoCp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    const auto& t = TabelaInversa();
    const auto it = t.find(u);
    return it == t.end() ? -1 : *it;
}
} // namespace

QString DeCp1252(const QByteArray& bytes)
{
    QString s;
    s.resize(bytes.size());
    QChar* d = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAltos[b - 0x80]) : QChar(b);
    }
    return s;
}

QByteArray ParaCp1252(const QString& texto, bool* perdeu)
{
    QByteArray r;
    r.reserve(texto.size());
    bool p = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        int cod = CodigoCp1252(c.unicode());
        if (cod < 0) {
            p = true;
            cod = '?';
            // Um par substituto é um só caractere: um só '?'.
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
                ++i;
        }
        r.append(static_cast<char>(cod));
    }
    if (perdeu)
        *perdeu = p;
    return r;
}

bool ExisteEmCp1252(QChar c) { return CodigoCp1252(c.unicode()) >= 0; }

int CompararChaves(const QString& a, const QString& b)
{
    // Caractere a caractere, sem montar os bytes: a maioria das chaves é ASCII.
    const qsizetype n = qMin(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t p = x[i].unicode();
        const char16_t q = y[i].unicode();
        if (p == q)
            continue;
        int cp = (p < 0x80) ? p : CodigoCp1252(p);
        int cq = (q < 0x80) ? q : CodigoCp1252(q);
        // Fora da página de código o caractere é gravado como '?'.
        if (cp < 0)
            cp = '?';
        if (cq < 0)
            cq = '?';
        if (cp != cq)
            return cp < cq ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
