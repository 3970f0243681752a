// Fixo4, formatos de número e leitura com vírgula.
#include <gtest/gtest.h>

#include "core/Fixo4.h"
#include "core/erro.h"
#include "core/texto.h"

TEST(Fixo4, ArredondaAoParNosEmpates)
{
    // bruto is the value in ten-thousandths, the integer that Fixo4 holds: -1.5 is -15000.
    struct Caso {
        long double valor;
        std::int64_t bruto;
    };
    // The two ties show the rule: 312.5 goes down to 312 and 937.5 goes up to 938, in both cases
    // the even neighbour. The negative rows mirror them.
    const Caso casos[] = {
        // Empates de verdade só existem em frações binárias: 1/32 × 10 000 = 312,5.
        {0.03125L, 312},
        {0.09375L, 938},
        {-0.03125L, -312},
        {-0.09375L, -938},
        // 0,00035 não é representável: em precisão estendida fica abaixo do empate.
        {0.00035L, 3},
        {1.23456L, 12346},
        {1.23454L, 12345},
        {0.0L, 0},
        {-1.5L, -15000},
        {25000.0L, 250000000},
        {0.00004999L, 0},
        {0.00005001L, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Fixo4::De(c.valor).Bruto(), c.bruto) << static_cast<double>(c.valor);
}

TEST(Fixo4, PrecisaoEstendidaDecideOEmpateAparente)
{
    // 1,645 × 0,75 = 1,23375 em aritmética exata; em precisão estendida fica abaixo do empate.
    EXPECT_EQ(Fixo4::De(1.645L * 0.75L).Bruto(), 12337);
}

// Rounding happens on each addition, not at the end. 0.00004 is 0.4 of a unit and becomes 0, so
// three of them stay 0, while 0.00006 becomes 1 and three give 3. Rounding the sums once would
// give 1 and 2.
TEST(Fixo4, SomaArredondaACadaParcela)
{
    Fixo4 s;
    for (int i = 0; i < 3; ++i)
        s += 0.00004L; // cada parcela some ao arredondar
    EXPECT_EQ(s.Bruto(), 0);
    Fixo4 t;
    for (int i = 0; i < 3; ++i)
        t += 0.00006L;
    EXPECT_EQ(t.Bruto(), 3);
}

TEST(Fixo4, ValoresForaDoAlcanceSaturam)
{
    EXPECT_EQ(Fixo4::De(1e30L).Bruto(), std::numeric_limits<std::int64_t>::max());
    // The lower limit is minus the maximum, not the int64 minimum. The range is thus symmetric,
    // and negating a saturated value cannot overflow.
    EXPECT_EQ(Fixo4::De(-1e30L).Bruto(), -std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Fixo4::De(std::numeric_limits<long double>::quiet_NaN()).Bruto(), 0);
}

TEST(Formatos, Geral)
{
    struct Caso {
        long double valor;
        const char* texto;
    };
    // The text carries at most 15 significant digits and no exponent. 123456789.123456789 uses
    // nine before the comma, so six remain after it, and 999999999999999.9 would need 16 and
    // rounds up to 1000000000000000. Negative zero loses its sign.
    const Caso casos[] = {
        {0.1235L, "0,1235"},
        {25000.0L, "25000"},
        {-1.5L, "-1,5"},
        {0.0123L, "0,0123"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {1e20L, "100000000000000000000"},
        {1e-7L, "0,0000001"},
        {1.0L / 3.0L, "0,333333333333333"},
        {2.0L / 3.0L, "0,666666666666667"},
        {123456789.123456789L, "123456789,123457"},
        {0.1, "0,1"},
        {999999999999999.9L, "1000000000000000"},
        {-7503.25, "-7503,25"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoGeral(c.valor), QString::fromUtf8(c.texto)) << c.texto;
    // The double 0.1 departs from the decimal value only around the 17th digit, so 15 digits hide
    // the difference.
    EXPECT_EQ(TextoGeral(0.1), QStringLiteral("0,1")); // double
}

TEST(Formatos, GeralDeFixo4EExato)
{
    struct Caso {
        std::int64_t bruto;
        const char* texto;
    };
    // Trailing zeros are dropped along with a comma that has nothing after it: 250000000 is
    // 25000,0000 and comes out as "25000". For -1 the integer part is 0, so the sign has to come
    // from the whole value.
    const Caso casos[] = {{1235, "0,1235"}, {250000000, "25000"}, {-15000, "-1,5"}, {123, "0,0123"},
                          {0, "0"},         {-1, "-0,0001"},      {10000, "1"},     {12345678, "1234,5678"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TextoGeral(Fixo4::DeBruto(c.bruto)), QString::fromUtf8(c.texto)) << c.texto;
}

TEST(Formatos, TresDecimaisComMilhar)
{
    struct Caso {
        long double valor;
        const char* texto;
    };
    // Rounding must come before grouping: 999.9996 becomes 1000.000 and only then needs its
    // thousands point.
    const Caso casos[] = {
        {1234.5L, "1.234,500"},
        {0.0L, "0,000"},
        {0.1235L, "0,124"},
        {0.0005L, "0,001"},
        {-1234567.8915L, "-1.234.567,892"},
        {999.9996L, "1.000,000"},
        {12.3456L, "12,346"},
        {1000000.0L, "1.000.000,000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoFixo3(c.valor), QString::fromUtf8(c.texto)) << c.texto;
}

TEST(Leitura, SoAVirgulaEDecimal)
{
    struct Caso {
        const char* texto;
        bool valido;
        long double valor;
    };
    // The point is refused even as a thousands separator, so "1.234,5" is invalid and text from
    // TextoFixo3 cannot always be read back.
    const Caso casos[] = {
        {"2,5", true, 2.5L}, {"2.5", false, 0}, {"-3", true, -3},  {" 4,25 ", true, 4.25L},
        {"1E3", true, 1000}, {"", false, 0},    {"abc", false, 0}, {"1.234,5", false, 0},
        {",5", true, 0.5L},  {"+7", true, 7},   {"3,", true, 3},   {"1,2,3", false, 0},
    };
    for (const Caso& c : casos) {
        const auto v = TentarLerNumero(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.has_value(), c.valido) << c.texto;
        // Both conditions are needed: an empty optional cannot be dereferenced, and the value in
        // rows marked invalid is only filler.
        if (v && c.valido) {
            EXPECT_EQ(*v, c.valor) << c.texto;
        }
    }
}

TEST(Leitura, ErroDeConversaoNomeiaOTexto)
{
    try {
        LerNumero(QStringLiteral("2.5"));
        FAIL() << "devia recusar";
    } catch (const ErroTarvik& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("'2.5' não é um valor numérico válido."));
    }
}

// Either separator is accepted, but just one per number: a second one makes the result empty.
TEST(Leitura, LinhaDeComandoAceitaPontoOuVirgula)
{
    EXPECT_EQ(*TentarLerNumeroLivre(QStringLiteral("2.5")), 2.5L);
    EXPECT_EQ(*TentarLerNumeroLivre(QStringLiteral("2,5")), 2.5L);
    EXPECT_FALSE(TentarLerNumeroLivre(QStringLiteral("2.5.1")).has_value());
}

TEST(LeituraExata, ArredondaOsAlgarismosDoTextoComEmpateParaOPar)
{
    struct Caso {
        const char* texto;
        SeparadorDecimal separador;
        std::int64_t bruto;
    };
    constexpr auto P = SeparadorDecimal::Ponto;
    constexpr auto V = SeparadorDecimal::Virgula;
    // Rounding works on the written digits: "0.86225" is 8622.5 units and gives 8622, "0.94895" is
    // 9489.5 and gives 9490. "0,00035" gives 4 here, while Fixo4::De(0.00035L) gives 3 because the
    // binary value lies below the tie. In "2.50001e-4" a digit beyond the tie is enough to go up
    // to 3. A zero mantissa stays zero whatever its exponent.
    const Caso casos[] = {
        // Empates exatos no texto que o binário decidiria ao acaso da aproximação.
        {"0.86225", P, 8622},
        {"0.94895", P, 9490},
        {"0.00005", P, 0},
        {"0.00015", P, 2},
        {"1.23445", P, 12344},
        {"1.23455", P, 12346},
        {"-0.86225", P, -8622},
        {"-0.00015", P, -2},
        // Expoentes como o R escreve o p-value.
        {"3.69e-05", P, 0},
        {"6.5e-04", P, 6},
        {"1e-4", P, 1},
        {"1.5E-4", P, 2},
        {"2.5e-4", P, 2},
        {"2.50001e-4", P, 3},
        {"1.2E+3", P, 12000000},
        {"0e999999999", P, 0},
        // Fora de empate, com e sem casas além da quarta.
        {"0.96026", P, 9603},
        {"0.5491", P, 5491},
        {"1", P, 10000},
        {"0.123449999999", P, 1234},
        {"000.0001000", P, 1},
        {".5", P, 5000},
        {"3.", P, 30000},
        {"+7", P, 70000},
        // Valores digitados, com vírgula.
        {"2,5", V, 25000},
        {" 25000 ", V, 250000000},
        {"0,00035", V, 4},
        {",00025", V, 2},
        {"1E3", V, 10000000},
        {"-0,00005", V, 0},
        // O maior valor que cabe.
        {"922337203685477.5807", P, std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5807", P, -std::numeric_limits<std::int64_t>::max()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const LeituraFixo4 l = LerFixo4Exato(QString::fromLatin1(c.texto), c.separador);
        // An assertion, because valor means something only when the text was read.
        ASSERT_TRUE(l.Lido());
        EXPECT_EQ(l.valor.Bruto(), c.bruto);
    }
}

TEST(LeituraExata, TextoQueNaoENumeroOuNaoCabe)
{
    using E = LeituraFixo4::Estado;
    struct Caso {
        const char* texto;
        SeparadorDecimal separador;
        E estado;
        bool negativo;
    };
    constexpr auto P = SeparadorDecimal::Ponto;
    constexpr auto V = SeparadorDecimal::Virgula;
    constexpr auto Q = SeparadorDecimal::Qualquer;
    // "922337203685477.5808" is one unit above the maximum. "-922337203685477.58075" is a tie that
    // rounds to the even 9223372036854775808 units; an int64 could hold that as a negative, but
    // the symmetric range refuses it. The huge exponents must end as out of range without
    // overflowing the exponent itself.
    const Caso casos[] = {
        {"2.5", V, E::NaoNumero, false},
        {"2,5", P, E::NaoNumero, false},
        {"", P, E::NaoNumero, false},
        {"-", P, E::NaoNumero, false},
        {".", P, E::NaoNumero, false},
        {"1e", P, E::NaoNumero, false},
        {"1e+", P, E::NaoNumero, false},
        {"0.9.1", P, E::NaoNumero, false},
        {"1,2,3", V, E::NaoNumero, false},
        {"NaN", P, E::NaoNumero, false},
        {"0.9x", P, E::NaoNumero, false},
        {"1 2", Q, E::NaoNumero, false},
        {"922337203685477.5808", P, E::ForaDoAlcance, false},
        {"-922337203685477.58075", P, E::ForaDoAlcance, true},
        {"1e20", Q, E::ForaDoAlcance, false},
        {"-1e999999999", Q, E::ForaDoAlcance, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const LeituraFixo4 l = LerFixo4Exato(QString::fromLatin1(c.texto), c.separador);
        EXPECT_EQ(l.estado, c.estado);
        // The sign is checked only for out-of-range values, where it tells on which side the
        // number fell.
        if (c.estado == E::ForaDoAlcance) {
            EXPECT_EQ(l.negativo, c.negativo);
        }
    }
    // Ponto ou vírgula na linha de comando.
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("2.5"), Q).valor.Bruto(), 25000);
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("2,5"), Q).valor.Bruto(), 25000);
}

// The last argument is a power of ten applied before the rounding, so there is a single rounding:
// "0,00000015" with 6 becomes 0.15, or 1500 units.
TEST(LeituraExata, PotenciaDeDezDeslocaAVirgulaSemErro)
{
    // 0,00000015 km² = 0,15 m²; 1,00005 ha = 10000,5 m².
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("0,00000015"), SeparadorDecimal::Virgula, 6).valor.Bruto(), 1500);
    // The shifted value is 100000000.5 units, which goes to the even 100000000; the next case is
    // 100000001.5 and goes up to 100000002.
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("1,000000005"), SeparadorDecimal::Virgula, 4).valor.Bruto(), 100000000);
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("1,000000015"), SeparadorDecimal::Virgula, 4).valor.Bruto(), 100000002);
    // 1e12 alone would fit; it is the shift to 1e18 that passes the limit of about 9.2e14, so the
    // range is checked on the shifted value.
    EXPECT_EQ(LerFixo4Exato(QStringLiteral("1e12"), SeparadorDecimal::Virgula, 6).estado,
              LeituraFixo4::Estado::ForaDoAlcance);
}

TEST(LeituraExata, ValorDigitadoTemAMesmaAceitacaoDeLerNumero)
{
    EXPECT_EQ(LerFixo4(QStringLiteral("0,86225")).Bruto(), 8622);
    struct Caso {
        const char* texto;
        const char* mensagem;
    };
    // Two limits give two messages. 1e5000 exceeds even an extended-precision long double, so it
    // is refused as not being a number; 1e20 is a valid number that only fails to fit in Fixo4.
    const Caso casos[] = {
        {"2.5", "'2.5' não é um valor numérico válido."},
        {"1e5000", "'1e5000' não é um valor numérico válido."}, // como LerNumero
        {"1e20", "'1e20' é grande demais: o valor não cabe em um número de quatro decimais."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            LerFixo4(QString::fromLatin1(c.texto));
            ADD_FAILURE() << "aceitou";
        } catch (const ErroTarvik& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}
