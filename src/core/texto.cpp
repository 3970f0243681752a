#include "core/texto.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/erro.h"

namespace {

// Expansão decimal do valor: sinal, algarismos (sem zeros à esquerda) e expoente decimal
// do primeiro algarismo. Usa 18 algarismos, como a conversão do programa original de
// precisão estendida, e arredonda depois, metade para longe do zero.
struct Decimal {
    bool negativo = false;
    QByteArray algarismos; // vazio = zero
    int expoente = 0;      // valor = 0,d1d2d3... × 10^(expoente+1)
};

Decimal Expandir(long double valor)
{
    Decimal d;
    if (valor == 0.0L || !std::isfinite(valor))
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", valor);
    const char* p = buf;
    if (*p == '-') {
        d.negativo = true;
        ++p;
    }
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            d.algarismos.append(*p);
        ++p;
    }
    d.expoente = (*p == 'e') ? std::atoi(p + 1) : 0;
    return d;
}

// Arredonda para manter 'manter' algarismos (metade para longe do zero).
void Arredondar(Decimal& d, int manter)
{
    if (manter < 0) {
        d.algarismos.clear();
        return;
    }
    if (d.algarismos.size() <= manter)
        return;
    const bool sobe = d.algarismos[manter] >= '5';
    d.algarismos.truncate(manter);
    if (sobe) {
        int i = manter - 1;
        while (i >= 0 && d.algarismos[i] == '9') {
            d.algarismos[i] = '0';
            --i;
        }
        if (i < 0) {
            d.algarismos.prepend('1');
            d.algarismos.truncate(qMax(manter, 1));
            d.expoente += 1;
        } else {
            d.algarismos[i] = static_cast<char>(d.algarismos[i] + 1);
        }
    }
    while (!d.algarismos.isEmpty() && d.algarismos.endsWith('0'))
        d.algarismos.chop(1);
}

// Escreve com vírgula; 'decimaisFixos' < 0 = sem zeros à direita; agrupar = ponto de milhar.
QString Escrever(const Decimal& d, int decimaisFixos, bool agrupar)
{
    QString inteira;
    QString fracao;
    if (d.algarismos.isEmpty()) {
        inteira = QStringLiteral("0");
    } else {
        const int nInteira = d.expoente + 1;
        for (int i = 0; i < nInteira; ++i)
            inteira.append(i < d.algarismos.size() ? QChar(d.algarismos[i]) : QChar('0'));
        if (inteira.isEmpty())
            inteira = QStringLiteral("0");
        for (int i = qMin(nInteira, 0); i < 0; ++i)
            fracao.append(QChar('0'));
        for (int i = qMax(nInteira, 0); i < d.algarismos.size(); ++i)
            fracao.append(QChar(d.algarismos[i]));
    }
    if (decimaisFixos >= 0) {
        while (fracao.size() < decimaisFixos)
            fracao.append(QChar('0'));
    }
    if (agrupar) {
        for (int i = inteira.size() - 3; i > 0; i -= 3)
            inteira.insert(i, QChar('.'));
    }
    QString r;
    if (d.negativo && !d.algarismos.isEmpty())
        r.append(QChar('-'));
    r.append(inteira);
    if (!fracao.isEmpty())
        r.append(QChar(',')).append(fracao);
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
    QString inteira = QString::number(a / 10000ULL);
    QString fracao = QStringLiteral("%1").arg(a % 10000ULL, 4, 10, QChar('0'));
    while (fracao.endsWith(QChar('0')))
        fracao.chop(1);
    if (inteira.size() + fracao.size() > 15)
        return TextoGeral(valor.Valor());
    QString r = neg ? QStringLiteral("-") : QString();
    r += inteira;
    if (!fracao.isEmpty())
        r += QChar(',') + fracao;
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
    static const QRegularExpression soVirgula(
        QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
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
    const bool separadorAceito = (c == u',' && separador != SeparadorDecimal::Ponto) ||
                                 (c == u'.' && separador != SeparadorDecimal::Virgula);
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
constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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
