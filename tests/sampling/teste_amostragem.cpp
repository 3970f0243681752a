// Cálculos de tamanho de amostra: casos conhecidos, limites das tabelas e entradas sem sentido.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

#include "core/erro.h"
#include "core/texto.h"
#include "sampling/amostragem.h"

using namespace amostragem;

// Textos legíveis nas falhas.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs f and returns the message of the ErroTarvik it throws. When nothing is thrown it returns a
// fixed text that matches no expected message, so a missing refusal shows as a readable mismatch.
// Exceptions of other types pass through.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroTarvik& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// Finds the text of a box by its name and returns the first match. An absent box gives
// "(ausente)", so the comparison fails with a clear text instead of reading a missing entry.
QString Valor(const Caixas& c, const char* nome)
{
    for (const auto& [n, t] : c)
        if (n == QLatin1String(nome))
            return t;
    return QStringLiteral("(ausente)");
}

} // namespace

// ---------------------------------------------------------------------------------------
// Amostragem espacial

struct CasoCelulas {
    // Study area in square kilometres.
    long double area;
    // Denominator of the map scale: 25000 stands for 1/25000.
    long double escala;
    // Expected cell side in metres, as TextoGeral writes it.
    const char* lado;
    // Expected number of cells after rounding.
    const char* celulas;
};

TEST(AmostragemCelulas, CasosConhecidosEArredondamentoAoPar)
{
    // In these cases the side is 0,04 times the scale denominator, so 1/50000 gives 2000 m and
    // cells of 4 km². Then 10 km² makes 2,5 cells and rounds to 2, while 14 km² makes 3,5 and
    // rounds to 4: ties go to the even number. At 1/10000 the cells have 0,16 km², and 250,5 /
    // 0,16 = 1565,625 becomes 1566.
    const CasoCelulas casos[] = {
        {100, 25000, "1000", "100"},                              // 100 km² a 1/25000: células de 1 km
        {1, 1000, "40", "625"},         {10, 50000, "2000", "2"}, // 2,5 células: empate vai ao par
        {14, 50000, "2000", "4"},                                 // 3,5 -> 4
        {6, 50000, "2000", "2"},                                  // 1,5 -> 2
        {11, 50000, "2000", "3"},                                 // 2,75 -> 3
        {0.001L, 25000, "1000", "0"},                             // menos de meia célula
        {250.5L, 10000, "400", "1566"},
    };
    for (const auto& c : casos) {
        const Celulas r = CalcularCelulas(c.area, c.escala);
        // The count is read from the box text, which also covers the conversion done by
        // CaixasCelulas; the side is taken straight from the result.
        EXPECT_EQ(Valor(CaixasCelulas(r), "Edit2"), QString::fromLatin1(c.celulas))
            << static_cast<double>(c.area) << " km² a 1/" << static_cast<double>(c.escala);
        EXPECT_EQ(TextoGeral(r.ladoMetros), QString::fromLatin1(c.lado));
    }
}

TEST(AmostragemCelulas, RecusaEscalaOuAreaSemSentido)
{
    const QString escala = QStringLiteral("A escala deve ser maior que zero.");
    const QString area = QStringLiteral("A área de estudo deve ser maior que zero.");
    EXPECT_EQ(Mensagem([] { CalcularCelulas(100, 0); }), escala);
    EXPECT_EQ(Mensagem([] { CalcularCelulas(100, -25000); }), escala);
    EXPECT_EQ(Mensagem([] { CalcularCelulas(0, 25000); }), area);
    EXPECT_EQ(Mensagem([] { CalcularCelulas(-100, 25000); }), area);
    // At 1/500 the side is 20 m, so 1e30 km² would need about 2,5e33 cells, far beyond a 64-bit
    // integer. It must be refused before any conversion.
    EXPECT_EQ(Mensagem([] { CalcularCelulas(1e30L, 500); }),
              QStringLiteral("O número de células calculado é grande demais; confira a área e a escala."));
    // The scale is positive and so passes the zero check, but the square of such a small side
    // underflows even an 80-bit long double. The quotient must end in the same refusal instead of
    // a meaningless count.
    EXPECT_EQ(Mensagem([] { CalcularCelulas(100, 1e-3000L); }),
              QStringLiteral("O número de células calculado é grande demais; confira a área e a escala."));
}

// ---------------------------------------------------------------------------------------
// ISO 2859-1

struct CasoIso1 {
    // Lot size in 64 bits, since the cases go up to INT64_MAX.
    std::int64_t lote;
    Nivel nivel;
    // LQA text with a decimal comma, spelled exactly as in kLqa2859_1.
    const char* lqa;
    char letra;
    int n;
    // Expected acceptance number, the largest count of nonconforming items with which the lot
    // still passes.
    int ac;
};

// Turns the LQA text into the column index that CalcularIso2859_1 takes. The comparison is
// literal, so "0,4" is found and "0.4" gives -1; the cases must use the table's own spelling.
int IndiceLqa1(const char* texto)
{
    for (std::size_t i = 0; i < std::size(kLqa2859_1); ++i)
        if (QString::fromLatin1(texto) == QString::fromLatin1(kLqa2859_1[i]))
            return static_cast<int>(i);
    return -1;
}

TEST(AmostragemIso2859_1, LetraTamanhoEAceitacao)
{
    // Several pairs sit on both sides of a range limit: 8 and 9, 15 and 16, 1200 and 1201, 500000
    // and 500001. A lot of 400 at level II gives letter H and n = 50, and LQA 4 then gives Ac = 5.
    // INT64_MAX checks that the last range has no upper limit.
    const CasoIso1 casos[] = {
        {400, Nivel::II, "4", 'H', 50, 5},
        {8, Nivel::I, "4", 'A', 2, 0},
        {8, Nivel::II, "4", 'A', 2, 0},
        {8, Nivel::III, "4", 'B', 3, 0},
        {9, Nivel::I, "4", 'A', 2, 0},
        {9, Nivel::II, "4", 'B', 3, 0},
        {9, Nivel::III, "4", 'C', 5, 0},
        {1, Nivel::II, "25", 'A', 2, 1},
        {15, Nivel::II, "10", 'B', 3, 1},
        {16, Nivel::II, "10", 'C', 5, 1},
        {400, Nivel::II, "0,4", 'H', 50, 0},
        {400, Nivel::II, "0,65", 'H', 50, 1},
        {400, Nivel::II, "25", 'H', 50, 21},
        {1200, Nivel::I, "1,5", 'G', 32, 1},
        {1201, Nivel::I, "1,5", 'H', 50, 2},
        {3200, Nivel::III, "2,5", 'L', 200, 10},
        {35000, Nivel::II, "6,5", 'M', 315, 21},
        {150000, Nivel::III, "0,4", 'P', 800, 7},
        {500000, Nivel::III, "0,65", 'Q', 1250, 14},
        {500001, Nivel::III, "0,4", 'R', 2000, 14},
        {500001, Nivel::I, "15", 'N', 500, 21},
        {INT64_MAX, Nivel::II, "1", 'Q', 1250, 21},
    };
    for (const auto& c : casos) {
        const Iso2859_1 r = CalcularIso2859_1(c.lote, c.nivel, IndiceLqa1(c.lqa));
        const Caixas cx = CaixasIso2859_1(r);
        // Edit10 carries the letter, Edit4 the sample size and Edit5 the acceptance number.
        EXPECT_EQ(Valor(cx, "Edit10"), QString(QLatin1Char(c.letra))) << "N=" << c.lote << " LQA " << c.lqa;
        EXPECT_EQ(Valor(cx, "Edit4"), QString::number(c.n)) << "N=" << c.lote;
        EXPECT_EQ(Valor(cx, "Edit5"), QString::number(c.ac)) << "N=" << c.lote << " LQA " << c.lqa;
    }
}

// Checks the shape of the tables themselves rather than results, so a slip made while editing a
// row is caught even where no sample case reaches it.
TEST(AmostragemIso2859_1, TabelasCoerentes)
{
    // Cada letra da tabela de letras tem plano; os limites das faixas crescem; o Ac não
    // diminui quando o LQA cresce, nem quando a letra avança.
    std::int64_t anterior = 0;
    for (const auto& f : kLetrasCodigo) {
        // Starting from 0, strict growth rules out a repeated or empty lot range.
        EXPECT_GT(f.ate, anterior);
        anterior = f.ate;
        for (char letra : f.letra) {
            // A letter without a plan would leave its lots with no sample size and no acceptance
            // number.
            bool achou = false;
            for (const auto& p : kPlanos2859_1)
                achou = achou || p.letra == letra;
            EXPECT_TRUE(achou) << letra;
        }
    }
    for (std::size_t i = 0; i < std::size(kPlanos2859_1); ++i) {
        // Starts at 1 because each cell is compared with its left neighbour. Equal values are
        // allowed, since the same Ac repeats along a row.
        for (int j = 1; j < 10; ++j)
            EXPECT_LE(kPlanos2859_1[i].ac[j - 1], kPlanos2859_1[i].ac[j]) << kPlanos2859_1[i].letra;
        if (i > 0) {
            // Sample sizes must rise strictly from row to row, whereas the Ac of a column may stay
            // the same.
            EXPECT_GT(kPlanos2859_1[i].n, kPlanos2859_1[i - 1].n);
            for (int j = 0; j < 10; ++j)
                EXPECT_LE(kPlanos2859_1[i - 1].ac[j], kPlanos2859_1[i].ac[j]) << kPlanos2859_1[i].letra;
        }
    }
}

TEST(AmostragemIso2859_1, RecusaLoteVazioOuNegativo)
{
    const QString m = QStringLiteral("O número de células válidas deve ser maior que zero.");
    // Index 5 lies within the ten LQA columns, so the refusal can only come from the lot size.
    EXPECT_EQ(Mensagem([] { CalcularIso2859_1(0, Nivel::II, 5); }), m);
    EXPECT_EQ(Mensagem([] { CalcularIso2859_1(-5, Nivel::II, 5); }), m);
}

// ---------------------------------------------------------------------------------------
// ISO 2859-2

struct CasoIso2 {
    std::int64_t lote;
    const char* lqa;
    // Expected limiting quality, which the function derives from lot and LQA and which in turn
    // selects the plan column.
    const char* ql;
    int n;
    int ac;
};

TEST(AmostragemIso2859_2, QualidadeLimiteEPlano)
{
    // The result takes two lookups: lot and LQA give the limiting quality, then lot and that
    // quality give the plan. With LQA 1, a lot of 1200 takes quality 5 and plan 80/1, while 1201
    // moves to 3,15 and plan 125/1.
    const CasoIso2 casos[] = {
        {2000, "4", "12,5", 50, 3},     {25, "1", "12,5", 13, 0}, // primeira linha das duas tabelas
        {1, "4", "32", 6, 0},           {26, "1", "12,5", 15, 0},       {26, "4", "20", 10, 0},
        {51, "1", "8", 24, 0},          {100, "10", "32", 13, 1},       {151, "1", "5", 42, 0},
        {1200, "1", "5", 80, 1},        {1201, "1", "3,15", 125, 1}, // LQA 1 entre 1201 e 150000: coluna 3,15
        {3201, "1", "3,15", 200, 3},    {10000, "1", "3,15", 200, 3},   {10001, "1", "3,15", 315, 5},
        {35001, "1", "3,15", 500, 10},  {150000, "1", "3,15", 500, 10}, {150001, "1", "2", 800, 10},
        {500001, "1", "2", 1250, 18},   {10001, "4", "8", 200, 10}, // LQA 4 entre 10001 e 35000
        {35000, "4", "8", 200, 10},     {35001, "4", "8", 315, 18},     {9999, "10", "20", 80, 10},
        {1000000, "10", "20", 125, 18},
    };
    for (const auto& c : casos) {
        // Stays -1 if the text is not in kLqa2859_2, so the cases must use its exact spelling.
        int l = -1;
        for (std::size_t i = 0; i < std::size(kLqa2859_2); ++i)
            if (QString::fromLatin1(c.lqa) == QString::fromLatin1(kLqa2859_2[i]))
                l = static_cast<int>(i);
        const Caixas cx = CaixasIso2859_2(CalcularIso2859_2(c.lote, l));
        EXPECT_EQ(Valor(cx, "Edit7"), QString::fromLatin1(c.ql)) << "N=" << c.lote << " LQA " << c.lqa;
        EXPECT_EQ(Valor(cx, "Edit8"), QString::number(c.n)) << "N=" << c.lote << " LQA " << c.lqa;
        EXPECT_EQ(Valor(cx, "Edit9"), QString::number(c.ac)) << "N=" << c.lote << " LQA " << c.lqa;
    }
}

TEST(AmostragemIso2859_2, TodaQualidadeLimiteTemColuna)
{
    // The first table hands its qualities to the second, so a value absent from kColunasQl would
    // leave the lot without a plan column.
    for (const auto& f : kQualidadesLimite)
        for (int ql : f.ql)
            EXPECT_NE(std::find(std::begin(kColunasQl), std::end(kColunasQl), ql), std::end(kColunasQl)) << ql;
    EXPECT_EQ(Mensagem([] { CalcularIso2859_2(0, 1); }),
              QStringLiteral("O número de células válidas deve ser maior que zero."));
}

// ---------------------------------------------------------------------------------------
// Populações infinita e finita

struct CasoInfinita {
    // Population standard deviation; it must be positive, yet it does not change the expected
    // size.
    long double desvio;
    // Permissible error as a percentage of the standard deviation, which is why the deviation
    // cancels out.
    long double erro;
    int confianca; // posição em kConfiancas
    std::int64_t n;
};

TEST(AmostragemPopulacao, Infinita)
{
    // The expected values follow (100 z / e)², rounded up. At 90 % z is 1,645, so e = 50 gives
    // 3,29² = 10,8241 and then 11. Exact results must not go up: 19,6 has no exact binary form,
    // and a tiny excess over 100 would turn into 101 with a bare ceiling.
    const CasoInfinita casos[] = {
        {1, 50, 2, 11},                          // 90 %, e = 50: ⌈10,8241⌉
        {0.3L, 50, 2, 11},                       // σ não muda o resultado
        {1000, 50, 2, 11},     {0.3L, 50, 1, 4}, // 68,2 %: (100/50)² = 4 exatos, sem subir
        {0.7L, 19.6L, 3, 100},                   // 95 %: (196/19,6)² = 100 exatos
        {2, 50, 0, 2},                           // 50 %: 1,8225
        {2, 10, 4, 664},                         // 99 %: 663,0625
        {5, 200, 2, 1},                          // erro acima do desvio: ainda um elemento
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularPopulacaoInfinita(c.desvio, c.erro, kConfiancas[c.confianca].z), c.n)
            << static_cast<double>(c.desvio) << " " << static_cast<double>(c.erro) << " "
            << kConfiancas[c.confianca].texto;
}

// Same inputs as the infinite case plus the population size, which caps the sample.
struct CasoFinita {
    std::int64_t populacao;
    long double desvio;
    long double erro;
    int confianca;
    std::int64_t n;
};

TEST(AmostragemPopulacao, Finita)
{
    // With n0 = (100 z / e)², the expected values follow N n0 / (N + n0 - 1), rounded up. For N =
    // 500, e = 10 and z = 1,96, n0 is 384,16 and the quotient 217,4917, so 218. With N = 1 the
    // fraction is n0 / n0, always 1; a very large N brings back the 11 of the infinite population.
    const CasoFinita casos[] = {
        {1, 1, 50, 2, 1},                                                      // N = 1: sempre 1
        {1, 3.7L, 0.01L, 4, 1},     {1, 1000, 900, 0, 1}, {100, 1, 50, 2, 10}, // 9,8559
        {500, 2, 10, 3, 218},                                                  // 217,4917
        {1000, 20, 5, 3, 607},                                                 // 606,0166
        {1000000000, 1, 50, 2, 11},                                            // tende à população infinita
        {50, 1, 0.001L, 2, 50},                                                // erro ínfimo: a população toda
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularPopulacaoFinita(c.populacao, c.desvio, c.erro, kConfiancas[c.confianca].z), c.n)
            << "N=" << c.populacao;
}

TEST(AmostragemPopulacao, RecusaDivisaoPorZeroENegativos)
{
    const QString desvio = QStringLiteral("O desvio padrão populacional deve ser maior que zero.");
    const QString erro = QStringLiteral("O erro permissível deve ser maior que zero.");
    const QString populacao = QStringLiteral("O tamanho populacional deve ser maior que zero.");
    // A valid z shared by all the calls, so each refusal comes from the one argument that is out
    // of range.
    const long double z = kConfiancas[2].z;
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoInfinita(1, 0, z); }), erro);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoInfinita(1, -5, z); }), erro);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoInfinita(0, 50, z); }), desvio);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoInfinita(-1, 50, z); }), desvio);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoFinita(10, 1, 0, z); }), erro);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoFinita(10, 0, 50, z); }), desvio);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoFinita(0, 1, 50, z); }), populacao);
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoFinita(-3, 1, 50, z); }), populacao);
    // The error is positive, but 164,5 / 1e-12 squared is about 2,7e28, more than a 64-bit integer
    // holds, so the size must be refused rather than converted.
    EXPECT_EQ(Mensagem([&] { CalcularPopulacaoInfinita(1, 1e-12L, z); }),
              QStringLiteral("O tamanho da amostra calculado é grande demais; confira o erro permissível."));
}

// ---------------------------------------------------------------------------------------
// NBR 13.133

TEST(AmostragemNbr13133, FaixasEMinimos)
{
    // The cases fit 3 % with at least 10 up to 500 points, 2 % with at least 15 up to 1000, and 1
    // % with at least 20 above that, all rounded up. So 334 gives 10,02 and then 11, 751 gives
    // 15,02 and then 16, and 1001 stays at the minimum of 20. INT64_MAX is not a multiple of 100,
    // hence the + 1, and adding or multiplying before dividing would overflow.
    const std::pair<std::int64_t, std::int64_t> casos[] = {
        {1, 10},    {100, 10},  {334, 11},  {400, 12}, // 3 % exatos não sobem
        {500, 15},  {501, 15},  {750, 15},  {751, 16},  {1000, 20},
        {1001, 20}, {2000, 20}, {2001, 21}, {2500, 25}, {INT64_MAX, INT64_MAX / 100 + 1},
    };
    for (const auto& [pontos, n] : casos) {
        EXPECT_EQ(CalcularNbr13133(pontos), n) << pontos;
        EXPECT_EQ(Valor(CaixasNbr13133(CalcularNbr13133(pontos)), "Edit19"), QString::number(n));
    }
    EXPECT_EQ(Mensagem([] { CalcularNbr13133(0); }),
              QStringLiteral("O número de pontos levantados deve ser maior que zero."));
    EXPECT_EQ(Mensagem([] { CalcularNbr13133(-400); }),
              QStringLiteral("O número de pontos levantados deve ser maior que zero."));
}

// ---------------------------------------------------------------------------------------
// Leitura dos textos da janela

TEST(AmostragemTextos, CaixaVaziaEhDadosIncoerentes)
{
    // Each call leaves one box empty and fills the others with valid text. A null string and one
    // made only of spaces must be treated alike.
    const std::function<void()> vazios[] = {
        [] { ExecutarCelulas({}, QStringLiteral("25000")); },
        [] { ExecutarCelulas(QStringLiteral("100"), {}); },
        [] { ExecutarIso2859_1({}, QStringLiteral("II"), QStringLiteral("4")); },
        [] { ExecutarIso2859_1(QStringLiteral("400"), {}, QStringLiteral("4")); },
        [] { ExecutarIso2859_1(QStringLiteral("400"), QStringLiteral("II"), {}); },
        [] { ExecutarIso2859_2(QStringLiteral("  "), QStringLiteral("4")); },
        [] { ExecutarIso2859_2(QStringLiteral("400"), {}); },
        [] { ExecutarPopulacaoInfinita({}, QStringLiteral("50"), QStringLiteral("90%")); },
        [] { ExecutarPopulacaoInfinita(QStringLiteral("1"), {}, QStringLiteral("90%")); },
        [] { ExecutarPopulacaoFinita({}, QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("90%")); },
        [] { ExecutarPopulacaoFinita(QStringLiteral("10"), QStringLiteral("1"), {}, QStringLiteral("90%")); },
        [] { ExecutarNbr13133({}); },
    };
    for (const auto& f : vazios) {
        // Remains false if f throws nothing or another kind of ErroTarvik, so passing takes both
        // the right type and the exact message.
        bool incoerente = false;
        try {
            f();
        } catch (const DadosIncoerentes& e) {
            incoerente = e.Mensagem() == QStringLiteral("Dados incoerentes.");
        } catch (const ErroTarvik&) {
        }
        EXPECT_TRUE(incoerente);
    }
}

// O desfecho do botão: as caixas, ou a recusa com o tipo da caixa que a janela mostra.
TEST(AmostragemTextos, DesfechoDoCalculo)
{
    struct Caso {
        // The calculation is kept as a function so that its exceptions arise inside Calcular,
        // which turns them into a refusal.
        std::function<Caixas()> calculo;
        std::optional<Recusa::Tipo> tipo; // vazio: concluído
        const char* mensagem;
    } casos[] = {
        {[] { return ExecutarCelulas(QStringLiteral("100"), QStringLiteral("25000")); }, std::nullopt, ""},
        {[] { return ExecutarCelulas({}, QStringLiteral("25000")); }, Recusa::Tipo::Informacao, "Dados incoerentes."},
        {[] { return ExecutarNbr13133(QStringLiteral("abc")); }, Recusa::Tipo::ErroPadrao,
         "'abc' não é um valor inteiro válido."},
    };
    for (const Caso& c : casos) {
        const DesfechoAmostragem d = Calcular(c.calculo);
        // ASSERT stops the test here because the code below dereferences c.tipo whenever d.recusa
        // is set.
        ASSERT_EQ(d.recusa.has_value(), c.tipo.has_value()) << c.mensagem;
        if (d.recusa) {
            EXPECT_EQ(d.recusa->tipo, *c.tipo);
            EXPECT_EQ(d.recusa->mensagem, QString::fromUtf8(c.mensagem));
            // A refusal must bring no boxes, so no partial result reaches the window.
            EXPECT_TRUE(d.caixas.isEmpty());
        } else {
            // The fixed 100 belongs to the single successful case in the list; another successful
            // case would need its own expected value.
            EXPECT_EQ(Valor(d.caixas, "Edit2"), QStringLiteral("100"));
        }
    }
}

TEST(AmostragemTextos, ConversaoComVirgulaEContagensInteiras)
{
    EXPECT_EQ(Valor(ExecutarCelulas(QStringLiteral("100"), QStringLiteral("25000")), "Edit2"), QStringLiteral("100"));
    // The comma is the decimal separator of the boxes. The same number with a point is refused, as
    // the next check shows with 2.5.
    EXPECT_EQ(Valor(ExecutarCelulas(QStringLiteral("250,5"), QStringLiteral("10000")), "Edit2"),
              QStringLiteral("1566"));
    EXPECT_EQ(Mensagem([] { ExecutarCelulas(QStringLiteral("2.5"), QStringLiteral("25000")); }),
              QStringLiteral("'2.5' não é um valor numérico válido."));
    EXPECT_EQ(Mensagem([] { ExecutarCelulas(QStringLiteral("100"), QStringLiteral("1/25000")); }),
              QStringLiteral("'1/25000' não é um valor numérico válido."));
    // Zero converts without trouble, so this message comes from the calculation and not from
    // reading the text.
    EXPECT_EQ(Mensagem([] { ExecutarCelulas(QStringLiteral("100"), QStringLiteral("0")); }),
              QStringLiteral("A escala deve ser maior que zero."));
    // Lot sizes are counts, so a decimal that the area box would accept is not a valid integer
    // here.
    EXPECT_EQ(Mensagem([] { ExecutarIso2859_1(QStringLiteral("2,5"), QStringLiteral("II"), QStringLiteral("4")); }),
              QStringLiteral("'2,5' não é um valor inteiro válido."));
    // The digits are all valid but the value exceeds 64 bits; it must be reported as invalid
    // instead of wrapping around or being clipped.
    EXPECT_EQ(Mensagem([] { ExecutarIso2859_2(QStringLiteral("99999999999999999999"), QStringLiteral("4")); }),
              QStringLiteral("'99999999999999999999' não é um valor inteiro válido."));
    EXPECT_EQ(Mensagem([] { ExecutarNbr13133(QStringLiteral("abc")); }),
              QStringLiteral("'abc' não é um valor inteiro válido."));
    EXPECT_EQ(
        Mensagem([] { ExecutarPopulacaoInfinita(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("90%")); }),
        QStringLiteral("O erro permissível deve ser maior que zero."));
    EXPECT_EQ(Mensagem([] {
                  ExecutarPopulacaoFinita(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("5"),
                                          QStringLiteral("90%"));
              }),
              QStringLiteral("'x' não é um valor numérico válido."));

    // Surrounding spaces are ignored. A lot of 2000 with LQA 4 takes quality 12,5, and its plan is
    // n = 50 with Ac = 3.
    const Caixas c = ExecutarIso2859_2(QStringLiteral(" 2000 "), QStringLiteral("4"));
    // Compares the complete result, so an extra or missing box fails, which a lookup through Valor
    // would not notice.
    EXPECT_EQ(c, (Caixas{{QStringLiteral("Edit7"), QStringLiteral("12,5")},
                         {QStringLiteral("Edit8"), QStringLiteral("50")},
                         {QStringLiteral("Edit9"), QStringLiteral("3")}}));
    EXPECT_EQ(
        Valor(ExecutarPopulacaoInfinita(QStringLiteral("0,3"), QStringLiteral("50"), QStringLiteral("90%")), "Edit13"),
        QStringLiteral("11"));
    // A population of one gives a sample of one whatever the deviation, error or confidence.
    EXPECT_EQ(Valor(ExecutarPopulacaoFinita(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"),
                                            QStringLiteral("99%")),
                    "Edit17"),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(ExecutarNbr13133(QStringLiteral("1001")), "Edit19"), QStringLiteral("20"));
}

TEST(AmostragemTextos, IndicesDasListas)
{
    // The L suffix matters: where long double is wider than double, 0.4 and 0.4L are different
    // values and an exact comparison could miss the entry.
    EXPECT_EQ(IndiceLqa2859_1(0.4L), 0);
    EXPECT_EQ(IndiceLqa2859_1(0.65L), 1);
    EXPECT_EQ(IndiceLqa2859_1(25), 9);
    // A value outside the list returns -1 instead of the nearest entry.
    EXPECT_EQ(IndiceLqa2859_1(3), -1);
    EXPECT_EQ(IndiceLqa2859_2(10), 2);
    EXPECT_EQ(IndiceLqa2859_2(0.4L), -1);
    // Confidence is read more loosely than the other boxes: comma or point, with or without the
    // percent sign.
    EXPECT_EQ(IndiceConfianca(QStringLiteral("68,2%")), 1);
    EXPECT_EQ(IndiceConfianca(QStringLiteral("68.2")), 1);
    EXPECT_EQ(IndiceConfianca(QStringLiteral("90")), 2);
    EXPECT_EQ(IndiceConfianca(QStringLiteral("80%")), -1);
    // Text that is not a number also gives -1 here, with no exception.
    EXPECT_EQ(IndiceConfianca(QStringLiteral("x")), -1);
    EXPECT_EQ(IndiceNivel(QStringLiteral("III")), 2);
    EXPECT_EQ(IndiceNivel(QStringLiteral("IV")), -1);
}

// ---------------------------------------------------------------------------------------
// As quatro tabelas inteiras, célula a célula, pelo caminho da janela (textos das caixas e
// das listas), nos dois limites de cada faixa de lote. Os textos abaixo são as tabelas tal
// como estão escritas na norma, linha a linha, sem nenhuma conta.

namespace {

// A lot range with both ends included.
struct Faixa {
    std::int64_t de, ate;
};

// Limites das faixas de lote ("até 8", "9 a 15", ..., "acima de 500000").
QVector<Faixa> Faixas(const QVector<std::int64_t>& limites)
{
    QVector<Faixa> r;
    // The first range starts at 1 because lots of zero or less are refused.
    std::int64_t de = 1;
    // N limits produce N + 1 ranges that touch without overlapping: {8, 15} gives 1 to 8, 9 to 15
    // and 16 to 100000000.
    for (std::int64_t ate : limites) {
        r.append({de, ate});
        de = ate + 1;
    }
    r.append({de, 100000000}); // a última faixa não tem limite: um lote bem grande
    return r;
}

// Splits a table row at the bars and trims the spaces, so "A | 2 | 0" gives "A", "2" and "0".
// Cells remain text and are compared as the window shows them.
QStringList Colunas(const char* linha)
{
    QStringList r;
    for (const QString& c : QString::fromUtf8(linha).split(QLatin1Char('|')))
        r << c.trimmed();
    return r;
}

} // namespace

TEST(AmostragemTabelasCompletas, Iso2859_1LetrasTamanhosEAceitacoes)
{
    // Fourteen limits make fifteen ranges, one for each row of letras.
    const QVector<Faixa> faixas = Faixas({8, 15, 25, 50, 90, 150, 280, 500, 1200, 3200, 10000, 35000, 150000, 500000});
    // One row per lot range, with the letters for levels I, II and III in that order.
    const char* letras[] = {"A | A | B", "A | B | C", "B | C | D", "C | D | E", "C | E | F",
                            "D | F | G", "E | G | H", "F | H | J", "G | J | K", "H | K | L",
                            "J | L | M", "K | M | N", "L | N | P", "M | P | Q", "N | Q | R"};
    // Each row has the letter, the sample size n and ten acceptance numbers in the order of lqas.
    const char* planos[] = {
        "A | 2 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 1",
        "B | 3 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 1 | 2",
        "C | 5 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 1 | 2 | 3",
        "D | 8 | 0 | 0 | 0 | 0 | 0 | 1 | 1 | 2 | 3 | 5",
        "E | 13 | 0 | 0 | 0 | 0 | 1 | 1 | 2 | 3 | 5 | 7",
        "F | 20 | 0 | 0 | 0 | 1 | 1 | 2 | 3 | 5 | 7 | 10",
        "G | 32 | 0 | 0 | 1 | 1 | 2 | 3 | 5 | 7 | 10 | 14",
        "H | 50 | 0 | 1 | 1 | 2 | 3 | 5 | 7 | 10 | 14 | 21",
        "J | 80 | 1 | 1 | 2 | 3 | 5 | 7 | 10 | 14 | 21 | 21",
        "K | 125 | 1 | 2 | 3 | 5 | 7 | 10 | 14 | 21 | 21 | 21",
        "L | 200 | 2 | 3 | 5 | 7 | 10 | 14 | 21 | 21 | 21 | 21",
        "M | 315 | 3 | 5 | 7 | 10 | 14 | 21 | 21 | 21 | 21 | 21",
        "N | 500 | 5 | 7 | 10 | 14 | 21 | 21 | 21 | 21 | 21 | 21",
        "P | 800 | 7 | 10 | 14 | 21 | 21 | 21 | 21 | 21 | 21 | 21",
        "Q | 1250 | 10 | 14 | 21 | 21 | 21 | 21 | 21 | 21 | 21 | 21",
        "R | 2000 | 14 | 21 | 21 | 21 | 21 | 21 | 21 | 21 | 21 | 21",
    };
    const QStringList niveis{"I", "II", "III"};
    const QStringList lqas{"0,4", "0,65", "1", "1,5", "2,5", "4", "6,5", "10", "15", "25"};
    // The loops index letras by range number, so a row missing from either list must stop the test
    // before any access.
    ASSERT_EQ(faixas.size(), static_cast<int>(std::size(letras)));

    // Letra -> plano (n e os dez Ac).
    QHash<QString, QStringList> plano;
    for (const char* p : planos) {
        const QStringList c = Colunas(p);
        // Dropping the letter leaves n at position 0 and the Ac of LQA l at position 1 + l.
        plano.insert(c[0], c.mid(1));
    }
    int combinacoes = 0;
    QSet<QString> letrasVistas;
    for (int f = 0; f < faixas.size(); ++f) {
        const QStringList letraDoNivel = Colunas(letras[f]);
        // Trying both ends of a range exposes a limit that is off by one, which a lot from the
        // middle would hide.
        for (const std::int64_t lote : {faixas[f].de, faixas[f].ate}) {
            for (int v = 0; v < niveis.size(); ++v) {
                const QString letra = letraDoNivel[v];
                letrasVistas.insert(letra);
                for (int l = 0; l < lqas.size(); ++l) {
                    const Caixas cx = ExecutarIso2859_1(QString::number(lote), niveis[v], lqas[l]);
                    const QString caso = QStringLiteral("N=%1 nível %2 LQA %3").arg(lote).arg(niveis[v], lqas[l]);
                    EXPECT_EQ(Valor(cx, "Edit10"), letra) << caso.toStdString();
                    EXPECT_EQ(Valor(cx, "Edit4"), plano.value(letra).value(0)) << caso.toStdString();
                    // For a lot of 281 at level II the letter is H, and LQA 4 has l = 5, so
                    // position 6 of the H row gives Ac = 5. If a letter had no row, value() would
                    // return an empty text and the comparison would fail without an invalid
                    // access.
                    EXPECT_EQ(Valor(cx, "Edit5"), plano.value(letra).value(1 + l)) << caso.toStdString();
                    ++combinacoes;
                }
            }
        }
    }
    // Fifteen ranges, two ends, three levels and ten LQAs make 900 combinations; the total shows
    // that no loop ended early.
    EXPECT_EQ(combinacoes, 15 * 2 * 3 * 10);
    EXPECT_EQ(letrasVistas.size(), 16); // todas as linhas de planos são alcançadas
}

TEST(AmostragemTabelasCompletas, Iso2859_2QualidadeLimiteEPlanosDoLote)
{
    // QL por LQA "1", "4", "10".
    const QVector<Faixa> faixasQl = Faixas({25, 50, 150, 1200, 10000, 150000});
    // One row per range of faixasQl, with the limiting quality for LQA 1, 4 and 10.
    const char* qls[] = {"12,5 | 32 | 32",   "12,5 | 20 | 32", "8 | 20 | 32", "5 | 20 | 32",
                         "3,15 | 12,5 | 20", "3,15 | 8 | 20",  "2 | 8 | 20"};
    // Planos: colunas QL 2, 3,15, 5, 8, 12,5, 20, 32.
    const QStringList colunas{"2", "3,15", "5", "8", "12,5", "20", "32"};
    const QVector<Faixa> faixasPlano = Faixas({25, 50, 90, 150, 280, 500, 1200, 3200, 10000, 35000, 150000, 500000});
    // One row per range of faixasPlano, with cells written as "n / Ac" under the qualities in
    // colunas.
    const char* planos[] = {
        "50 / 0 | 50 / 0 | 28 / 0 | 17 / 0 | 13 / 0 | 9 / 0 | 6 / 0",
        "50 / 0 | 50 / 0 | 28 / 0 | 22 / 0 | 15 / 0 | 10 / 0 | 6 / 0",
        "50 / 0 | 44 / 0 | 34 / 0 | 24 / 0 | 16 / 0 | 10 / 0 | 8 / 0",
        "80 / 0 | 55 / 0 | 38 / 0 | 26 / 0 | 18 / 0 | 13 / 0 | 13 / 1",
        "95 / 0 | 65 / 0 | 42 / 0 | 28 / 0 | 20 / 0 | 20 / 1 | 13 / 1",
        "105 / 0 | 80 / 0 | 50 / 0 | 32 / 0 | 32 / 1 | 20 / 1 | 20 / 3",
        "125 / 0 | 125 / 1 | 80 / 1 | 50 / 1 | 32 / 1 | 32 / 3 | 32 / 5",
        "200 / 1 | 125 / 1 | 125 / 3 | 80 / 3 | 50 / 3 | 50 / 5 | 50 / 10",
        "200 / 1 | 200 / 3 | 200 / 5 | 125 / 5 | 80 / 5 | 80 / 10 | 80 / 18",
        "315 / 3 | 315 / 5 | 315 / 10 | 200 / 10 | 125 / 10 | 125 / 18 | 80 / 18",
        "500 / 5 | 500 / 10 | 500 / 18 | 315 / 18 | 200 / 18 | 125 / 18 | 80 / 18",
        "800 / 10 | 800 / 18 | 500 / 18 | 315 / 18 | 200 / 18 | 125 / 18 | 80 / 18",
        "1250 / 18 | 800 / 18 | 500 / 18 | 315 / 18 | 200 / 18 | 125 / 18 | 80 / 18",
    };
    const QStringList lqas{"1", "4", "10"};
    ASSERT_EQ(faixasQl.size(), static_cast<int>(std::size(qls)));
    ASSERT_EQ(faixasPlano.size(), static_cast<int>(std::size(planos)));

    // Finds the table row whose range contains the lot. The lots tried come from the ends of these
    // same ranges, and both lists cover 1 to 100000000 without gaps, so -1 does not occur here and
    // can serve as no index.
    auto linha = [](const QVector<Faixa>& faixas, std::int64_t lote) {
        for (int i = 0; i < faixas.size(); ++i)
            if (lote >= faixas[i].de && lote <= faixas[i].ate)
                return i;
        return -1;
    };
    // Limites das duas tabelas juntos: cada lote cai numa linha de cada uma.
    QVector<std::int64_t> lotes;
    // The two tables change at different lots: 90 and 91 separate plans but not qualities. Joining
    // the limits of both tries each change, and limits they share are merely checked twice.
    for (const Faixa& f : faixasQl + faixasPlano)
        lotes << f.de << f.ate;
    // as_const keeps the range loop from detaching the Qt container.
    for (const std::int64_t lote : std::as_const(lotes)) {
        const QStringList ql = Colunas(qls[linha(faixasQl, lote)]);
        const QStringList plano = Colunas(planos[linha(faixasPlano, lote)]);
        for (int l = 0; l < lqas.size(); ++l) {
            const QString caso = QStringLiteral("N=%1 LQA %2").arg(lote).arg(lqas[l]);
            // For a lot of 1200 and LQA 1 the quality is "5", the third column, and the row for
            // 501 to 1200 has "80 / 1" there: n = 80 and Ac = 1. The quality must be spelled the
            // same way in qls and colunas to be found.
            const QStringList nAc = plano[colunas.indexOf(ql[l])].split(QStringLiteral(" / "));
            // Both halves are read below, so a badly written cell must stop the test here.
            ASSERT_EQ(nAc.size(), 2) << caso.toStdString();
            const Caixas cx = ExecutarIso2859_2(QString::number(lote), lqas[l]);
            EXPECT_EQ(Valor(cx, "Edit7"), ql[l]) << caso.toStdString();
            EXPECT_EQ(Valor(cx, "Edit8"), nAc[0]) << caso.toStdString();
            EXPECT_EQ(Valor(cx, "Edit9"), nAc[1]) << caso.toStdString();
        }
    }
}
