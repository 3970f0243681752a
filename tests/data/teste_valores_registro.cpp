// Valores de um registro guardados em bloco: cada valor volta como foi posto.
#include <QString>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

#include "data/esquema.h"

namespace {

// Igual de verdade: mesmo tipo e, nos números, os mesmos bits (NaN, -0).
bool Identico(const ValorCampo& a, const ValorCampo& b)
{
    // The type is compared first because std::get throws when the variant holds another one.
    if (a.index() != b.index())
        return false;
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        // Equality would not do here: NaN is different from itself, and 0 is equal to -0.
        return std::memcmp(x, &y, sizeof(double)) == 0;
    }
    if (const QString* s = std::get_if<QString>(&a))
        return *s == std::get<QString>(b) && s->size() == std::get<QString>(b).size();
    // Only null and the logicals get this far, and for them plain equality is enough.
    return a == b;
}

// Built once and returned by reference, so the tests can use the position in this list as the
// expected position in the record.
const QVector<ValorCampo>& Amostras()
{
    static const QVector<ValorCampo> v = {
        std::monostate{},
        0.0,
        -0.0,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        7400123.4567,
        true,
        false,
        QString(),
        QStringLiteral("P0001"),
        QStringLiteral("Açude São João ÿ"),
        QStringLiteral("Ωmega – 10 €"),
        QString(300, QChar(u'x')),          // tamanho em dois bytes
        QString(200, QChar(u'\u20AC')),     // fora de Latin-1, longo
        QString::fromUtf16(u"\U0001F600z"), // par de substitutos
    };
    return v;
}

TEST(ValoresRegistro, CadaValorVoltaIdentico)
{
    ValoresRegistro r;
    for (const ValorCampo& v : Amostras())
        r.append(v);
    ASSERT_EQ(r.size(), Amostras().size());
    for (int i = 0; i < Amostras().size(); ++i)
        EXPECT_TRUE(Identico(r[i], Amostras()[i])) << i;
    // O percurso em ordem dá os mesmos valores.
    int i = 0;
    // Counts along with the loop, so the check after it shows that the iteration neither skips a
    // value nor runs past the end.
    for (const ValorCampo& v : r)
        EXPECT_TRUE(Identico(v, Amostras()[i++])) << i;
    EXPECT_EQ(i, Amostras().size());
    // Reading with at outside the range, before the start or just past the end, gives null.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.at(-1)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.at(r.size())));
}

TEST(ValoresRegistro, TrocarUmValorNaoMexeNosOutros)
{
    const QVector<ValorCampo>& a = Amostras();
    // Tries every sample in the place of every other. Replacing null by a text of 300 characters,
    // or the reverse, changes the size most, and the values after it must still come back intact.
    for (int i = 0; i < a.size(); ++i) {
        for (const ValorCampo& novo : a) {
            ValoresRegistro r(a.constData(), a.size());
            // Taken before the change: writing to r has to leave the copy with the old value.
            const ValoresRegistro copia = r; // cópia compartilhada não muda junto
            r[i] = novo;
            ASSERT_EQ(r.size(), a.size());
            for (int j = 0; j < a.size(); ++j) {
                EXPECT_TRUE(Identico(r[j], j == i ? novo : a[j])) << i << ' ' << j;
                EXPECT_TRUE(Identico(copia[j], a[j])) << i << ' ' << j;
            }
        }
    }
}

TEST(ValoresRegistro, TamanhoIgualdadeEListaInicial)
{
    ValoresRegistro r{QStringLiteral("Ana"), 30.0, true};
    EXPECT_EQ(r.size(), 3);
    // The new positions are filled with null.
    r.resize(5);
    EXPECT_EQ(r.size(), 5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ValorCampo(r[4])));
    EXPECT_TRUE(r[1] == ValorCampo(30.0));
    // Shrinking drops the values from the end, so the result equals a record created with just
    // those two.
    r.resize(2);
    EXPECT_EQ(r, (ValoresRegistro{QStringLiteral("Ana"), 30.0}));
    // Igualdade de valores, como a das variantes: 0 e -0 são iguais, NaN não.
    EXPECT_EQ((ValoresRegistro{0.0}), (ValoresRegistro{-0.0}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE((ValoresRegistro{nan}) == (ValoresRegistro{nan}));
    // A record that is only the beginning of another is not equal to it.
    EXPECT_FALSE((ValoresRegistro{1.0}) == (ValoresRegistro{1.0, 1.0}));
    EXPECT_FALSE((ValoresRegistro{QStringLiteral("a")}) == (ValoresRegistro{QStringLiteral("b")}));
    EXPECT_TRUE(ValoresRegistro().isEmpty());
}

} // namespace
