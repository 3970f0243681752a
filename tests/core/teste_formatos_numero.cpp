// Formatos de número: casos marcados e comparação com a conversão anterior (via snprintf,
// em texto_antigo.h): os textos novos têm de ser os mesmos, byte a byte.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "core/Fixo4.h"
#include "core/texto.h"
#include "texto_antigo.h"

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct Caso {
    long double valor;
    const char* texto;
};

} // namespace

TEST(FormatoGeral, CasosMarcados)
{
    const Caso casos[] = {
        // Empate no 15º algarismo: decide o lado em que a aproximação binária caiu.
        {0.1234567890123455, "0,123456789012345"}, // o double fica abaixo do empate
        {0.1234567890123455L, "0,123456789012346"},
        {0.1234567890123445, "0,123456789012344"},
        {0.1234567890123445L, "0,123456789012345"},
        // Duplo arredondamento (18 algarismos, depois 15): resto de 0,4995 a 0,5 sobe.
        {1.000000000000004997L, "1,00000000000001"},
        {1.0000000000000049994L, "1,00000000000001"},
        {1.000000000000004994L, "1"},
        {999999999999999.4995L, "1000000000000000"},
        {999999999999999.4994L, "999999999999999"},
        // Inteiros exatos: empate no 16º algarismo vai para longe do zero, não para o par.
        {1000000000000005.0L, "1000000000000010"},
        {1000000000000015.0L, "1000000000000020"},
        {1000000000000025.0L, "1000000000000030"},
        {-1000000000000005.0L, "-1000000000000010"},
        // Empate exato no 19º algarismo: os 18 vão para o par, e isso decide os 15.
        {1000000000000004995.0L, "1000000000000010000"},
        {1000000000000004985.0L, "1000000000000000000"},
        {1000000000000004994.0L, "1000000000000000000"},
        // Decimais comuns, que o binário não representa.
        {0.1, "0,1"},
        {0.3, "0,3"},
        {0.1 + 0.2, "0,3"},
        {0.1L + 0.2L, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.675, "2,675"},
        {-0.005, "-0,005"},
        {350123.45, "350123,45"},
        {7450321.1, "7450321,1"},
        // Grandes: sem expoente, zeros no lugar dos algarismos além do 15º.
        {1e15, "1000000000000000"},
        {9.99999999999999e14, "999999999999999"},
        {9.999999999999995e14, "1000000000000000"},
        {123456789012345678.0L, "123456789012346000"},
        {123456789012345678.0, "123456789012346000"},
        {9007199254740993.0L, "9007199254740990"},
        {18446744073709551615.0L, "18446744073709600000"},
        // Pequenos.
        {1e-5, "0,00001"},
        {1e-15, "0,000000000000001"},
        {1e-16, "0,0000000000000001"},
        {1e-16L, "0,0000000000000001"},
        {1.5e-20L, "0,000000000000000000015"},
        {-2.5e-7, "-0,00000025"},
        // Inteiros, zeros (o negativo sai sem sinal) e valores não finitos (saem como zero).
        {7.0, "7"},
        {-42.0, "-42"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "0"},
        {kInf, "0"},
        {-kInf, "0"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoGeral(c.valor), QLatin1String(c.texto)) << c.texto;
        // O double passa pelo mesmo caminho quando o valor cabe nele.
        const double d = static_cast<double>(c.valor);
        if (static_cast<long double>(d) == c.valor) {
            EXPECT_EQ(TextoGeral(d), QLatin1String(c.texto)) << c.texto;
        }
    }
}

TEST(FormatoGeral, ExtremosIguaisAosDaConversaoAnterior)
{
    // Nas bordas da expansão inteira (2^-65 e 2^127) e fora delas, onde os textos
    // são longos demais para uma tabela.
    const long double valores[] = {
        std::ldexp(1.0L, -65),
        std::nextafter(std::ldexp(1.0L, -65), 0.0L),
        std::ldexp(1.0L, -66),
        std::ldexp(1.0L, 127),
        std::nextafter(std::ldexp(1.0L, 127), 0.0L),
        std::ldexp(1.0L, 128),
        std::ldexp(1.0L, 64),
        std::nextafter(std::ldexp(1.0L, 64), 0.0L),
        1e300L,
        -1e-300L,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), // 5e-324
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
    };
    for (const long double v : valores) {
        EXPECT_EQ(TextoGeral(v), antigo::TextoGeral(v)) << static_cast<double>(v);
        EXPECT_EQ(TextoFixo3(v), antigo::TextoFixo3(v)) << static_cast<double>(v);
    }
    EXPECT_EQ(TextoGeral(5e-324).size(), 2 + 323 + 15); // "0," + zeros + 15 algarismos
    EXPECT_TRUE(TextoGeral(5e-324).endsWith(QLatin1String("494065645841247")));
}

TEST(FormatoFixo3, CasosMarcados)
{
    const Caso casos[] = {
        // Dez algarismos significativos primeiro, três decimais depois: dois arredondamentos.
        {1.2344999999L, "1,235"},
        {1.23449999L, "1,234"},
        {12345678.9994L, "12.345.679,000"},
        {123456789012.345L, "123.456.789.000,000"},
        {1e15L, "1.000.000.000.000.000,000"},
        // Meio milésimo vai para longe do zero; o que arredonda a zero perde o sinal.
        {0.0005, "0,001"},
        {-0.0005L, "-0,001"},
        {-0.0004L, "0,000"},
        {2.0005, "2,001"},
        {2.0015, "2,002"},
        {999.9995L, "1.000,000"},
        {-999.9995L, "-1.000,000"},
        {9999999.9995L, "10.000.000,000"},
        {1234.5L, "1.234,500"},
        {7450321.1, "7.450.321,100"},
        {0.0L, "0,000"},
        {-0.0L, "0,000"},
        {kNaN, "0,000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoFixo3(c.valor), QLatin1String(c.texto)) << c.texto;
}

TEST(FormatoGeral, Fixo4CasosMarcados)
{
    struct CasoFixo {
        std::int64_t bruto;
        const char* texto;
    };
    const CasoFixo casos[] = {
        {1, "0,0001"},
        {-1, "-0,0001"},
        {0, "0"},
        {5000, "0,5"},
        {-123, "-0,0123"},
        // Até 15 algarismos o texto sai do inteiro; além disso, do valor em precisão estendida.
        {999999999999999LL, "99999999999,9999"},
        {9999999999999990LL, "999999999999,999"},
        {1234567890123456LL, "123456789012,346"},
        {9999999999999999LL, "1000000000000"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685478"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685478"},
    };
    for (const CasoFixo& c : casos)
        EXPECT_EQ(TextoGeral(Fixo4::DeBruto(c.bruto)), QLatin1String(c.texto)) << c.texto;
}

// ---- Comparação com a conversão anterior em valores sorteados ----
namespace {

// Menos sorteios com os sanitizadores, que deixam a conversão antiga muito lenta;
// TARVIK_VEZES_DIFERENCIAL multiplica os sorteios para uma rodada longa à mão.
long Sorteios(long normal)
{
#if defined(__SANITIZE_ADDRESS__)
    normal /= 50;
#endif
    const int vezes = qEnvironmentVariableIntValue("TARVIK_VEZES_DIFERENCIAL");
    return vezes > 1 ? normal * vezes : normal;
}

class Comparador {
public:
    void Geral(long double v)
    {
        ++m_casos;
        const QString novo = TextoGeral(v);
        const QString velho = antigo::TextoGeral(v);
        if (novo != velho)
            Falha("TextoGeral", v, novo, velho);
    }
    void GeralDouble(double v)
    {
        ++m_casos;
        const QString novo = TextoGeral(v);
        const QString velho = antigo::TextoGeral(static_cast<long double>(v));
        if (novo != velho)
            Falha("TextoGeral(double)", v, novo, velho);
    }
    void Fixo3(long double v)
    {
        ++m_casos;
        const QString novo = TextoFixo3(v);
        const QString velho = antigo::TextoFixo3(v);
        if (novo != velho)
            Falha("TextoFixo3", v, novo, velho);
    }
    void DeFixo4(std::int64_t bruto)
    {
        ++m_casos;
        const QString novo = TextoGeral(Fixo4::DeBruto(bruto));
        const QString velho = antigo::TextoGeral(Fixo4::DeBruto(bruto));
        if (novo != velho)
            ADD_FAILURE() << "Fixo4 bruto " << bruto << ": " << qPrintable(novo) << " != " << qPrintable(velho);
    }
    long Casos() const { return m_casos; }

private:
    void Falha(const char* qual, long double v, const QString& novo, const QString& velho)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.21Lg", v);
        ADD_FAILURE() << qual << "(" << buf << "): " << qPrintable(novo) << " != " << qPrintable(velho);
    }
    long m_casos = 0;
};

} // namespace

TEST(FormatoNumeroDiferencial, BitsSorteadosDeLongDouble)
{
    // Mantissa de 64 bits qualquer, expoente de 2^-80 a 2^140: cobre as duas bordas da
    // expansão inteira e o caminho do snprintf além delas.
    std::mt19937_64 g(20240312);
    Comparador c;
    const long n = Sorteios(600000);
    for (long i = 0; i < n; ++i) {
        const std::uint64_t m = g() | (std::uint64_t{1} << 63);
        const int e = static_cast<int>(g() % 220) - 80;
        long double v = std::ldexp(static_cast<long double>(m), e - 64);
        if (g() & 1)
            v = -v;
        c.Geral(v);
        c.Fixo3(v);
    }
    EXPECT_EQ(c.Casos(), 2 * n);
}

TEST(FormatoNumeroDiferencial, BitsSorteadosDeDouble)
{
    std::mt19937_64 g(7503);
    Comparador c;
    const long n = Sorteios(600000);
    for (long i = 0; i < n; ++i) {
        // Expoente de 2^-70 a 2^130, e um subnormal de vez em quando.
        std::uint64_t bits = g() & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t campo =
            i % 1000 == 0 ? 0 : static_cast<std::uint64_t>(1023 - 70 + static_cast<int>(g() % 200));
        bits |= campo << 52;
        if (g() & 1)
            bits |= std::uint64_t{1} << 63;
        const double v = std::bit_cast<double>(bits);
        c.GeralDouble(v);
        if (i % 4 == 0)
            c.Fixo3(v);
    }
}

TEST(FormatoNumeroDiferencial, TextosDecimaisPertoDosEmpates)
{
    // Textos decimais lidos como double e como long double, mais os vizinhos de um ulp:
    // com as caudas escolhidas, o valor cai junto dos empates dos três arredondamentos
    // (18 algarismos, 15 algarismos, 10 algarismos e 3 decimais).
    static const char* const caudas[] = {"",        "5",         "4995",       "49949999", "49950001",
                                         "4999999", "500000001", "4999999995", "9995",     "05"};
    std::mt19937_64 g(1645);
    Comparador c;
    const long n = Sorteios(60000);
    for (long i = 0; i < n; ++i) {
        char s[96];
        int k = 0;
        if (g() & 1)
            s[k++] = '-';
        const int nAlg = 1 + static_cast<int>(g() % 17);
        for (int j = 0; j < nAlg; ++j)
            s[k++] = static_cast<char>('0' + (j == 0 ? 1 + g() % 9 : g() % 10));
        for (const char* t = caudas[g() % std::size(caudas)]; *t; ++t)
            s[k++] = *t;
        k += std::snprintf(s + k, sizeof s - k, "e%d", static_cast<int>(g() % 44) - 22);
        double d = 0;
        long double ld = 0;
        ASSERT_EQ(std::from_chars(s, s + k, d).ec, std::errc()) << s;
        ASSERT_EQ(std::from_chars(s, s + k, ld).ec, std::errc()) << s;
        const double ds[] = {std::nextafter(d, -HUGE_VAL), d, std::nextafter(d, HUGE_VAL)};
        const long double lds[] = {std::nextafter(ld, -HUGE_VALL), ld, std::nextafter(ld, HUGE_VALL)};
        for (int j = 0; j < 3; ++j) {
            c.GeralDouble(ds[j]);
            c.Geral(lds[j]);
            c.Fixo3(lds[j]);
        }
    }
}

TEST(FormatoNumeroDiferencial, Fixo4Sorteados)
{
    // Brutos de todas as ordens de grandeza, inclusive os que passam de 15 algarismos.
    std::mt19937_64 g(12337);
    Comparador c;
    const long n = Sorteios(400000);
    for (long i = 0; i < n; ++i) {
        const int bits = 1 + static_cast<int>(g() % 63);
        auto b = static_cast<std::int64_t>(g() >> (64 - bits));
        if (g() & 1)
            b = -b;
        c.DeFixo4(b);
    }
    c.DeFixo4(std::numeric_limits<std::int64_t>::min());
}
