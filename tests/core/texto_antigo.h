/*
 * Turns numbers into text with a decimal comma, working on decimal digits instead of on the binary
 * value. A long double goes through Expandir, which splits it into sign, digits and exponent, then
 * Arredondar, which rounds those digits in place, then Escrever, which lays them out. TextoGeral
 * and TextoFixo3 run that chain with different precision. The Fixo4 overload works on the raw
 * integer and falls back to the chain when the number is too long.
 */
#pragma once
// Conversão de número para texto anterior à expansão inteira (via snprintf de "%.17Le"),
// copiada sem mudanças: referência dos testes e do benchmark, que exigem os mesmos textos.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Fixo4.h"

namespace antigo {

// 12.5 is held as digits "125" with expoente 1. With no digits the sign is dropped on writing, so
// there is no "-0".
struct Decimal {
    bool negativo = false;
    QByteArray algarismos; // vazio = zero
    int expoente = 0;      // valor = 0,d1d2d3... × 10^(expoente+1)
};

inline Decimal Expandir(long double valor)
{
    Decimal d;
    // NaN and infinities also leave the digits empty, so they are written as "0".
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

inline void Arredondar(Decimal& d, int manter)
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
        // The carry ran past the first digit: "999" kept to 2 becomes "00", then "10", with the
        // exponent one higher. The qMax keeps the new 1 when manter is 0, so 0.0007 at three
        // decimals gives 0,001.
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

inline QString Escrever(const Decimal& d, int decimaisFixos, bool agrupar)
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
        // A negative nInteira is the number of zeros after the comma: expoente -3 gives -2, hence
        // 0,001.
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

inline QString TextoGeral(long double valor)
{
    Decimal d = Expandir(valor);
    Arredondar(d, 15);
    return Escrever(d, -1, false);
}

inline QString TextoGeral(Fixo4 valor)
{
    const std::int64_t b = valor.Bruto();
    const bool neg = b < 0;
    // Negating as unsigned keeps the lowest int64 from overflowing.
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

inline QString TextoFixo3(long double valor)
{
    Decimal d = Expandir(valor);
    Arredondar(d, 10);
    // The exponent is read after the first rounding, which may raise it: 9999999.9996 becomes 1
    // with expoente 7, written 10.000.000,000.
    Arredondar(d, d.expoente + 1 + 3);
    return Escrever(d, 3, true);
}

} // namespace antigo
