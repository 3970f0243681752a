// Escritor de JSON em fluxo: os mesmos bytes que QJsonDocument::toJson(Indented) dá.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/erro.h"
#include "core/json_fluxo.h"

namespace {

// The expected bytes come from Qt itself rather than from literals, so the tests follow the format
// of the Qt they are built with.
QByteArray DoQt(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Indented); }
QByteArray DoQt(const QJsonArray& a) { return QJsonDocument(a).toJson(QJsonDocument::Indented); }

// Copying the bytes reinterprets them without breaking the aliasing rules, as a pointer cast
// would. For example, 0x3FF0000000000000 gives 1.0 and 0x7FF0000000000000 gives infinity.
double DosBits(quint64 b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Números que separam as formas do Qt: empates de tamanho entre decimal e expoente, o limite
// dos inteiros exatos, expoentes de três algarismos, subnormais, zero negativo.
QList<double> NumerosDificeis()
{
    const double inf = std::numeric_limits<double>::infinity();
    QList<double> v = {0.0,
                       -0.0,
                       1.0,
                       -1.0,
                       0.1,
                       0.5,
                       2.5,
                       0.30000000000000004,
                       1e-3,
                       1e-4,
                       1.2e-4,
                       1.23e-4,
                       9.999e-4,
                       1.5e-5,
                       1e-7,
                       -1e-7,
                       1e-99,
                       1e-100,
                       1.25e-300,
                       5e-324,
                       2.2250738585072014e-308,
                       1e15,
                       1e16,
                       1e17,
                       1e20,
                       1e21,
                       1e22,
                       1e100,
                       1.7976931348623157e308,
                       -1.7976931348623157e308,
                       9007199254740992.0,
                       9007199254740994.0,
                       9007199254740996.0,
                       -9007199254740992.0,
                       -9007199254740994.0,
                       9.007e15,
                       9.008e15,
                       -9.1e15,
                       1.23456789012e16,
                       1.2345678901e16,
                       1.234567890123e16,
                       123456789012345678.0,
                       9.2233720368547758e18,
                       -9.2233720368547758e18,
                       1.8446744073709552e19,
                       1234567.5,
                       123456789.125,
                       4e9,
                       -123.456,
                       std::nan(""),
                       inf,
                       -inf};
    // The loop adds 61 exponents times four mantissas, 244 values. Mantissas of different lengths
    // move the point where the exponent form becomes shorter than the decimal one.
    for (int e = -30; e <= 30; ++e) {
        v << std::pow(10.0, e) << 1.5 * std::pow(10.0, e) << 1.23456789 * std::pow(10.0, e) << -7.0 * std::pow(10.0, e);
    }
    return v;
}

QString TextoComTudo()
{
    QString s;
    // Starts at U+0000, so the text holds a NUL, all control characters, the quote, the backslash
    // and DEL. QString keeps its own length, so the NUL does not cut it.
    for (char16_t c = 0; c < 0x80; ++c)
        s += QChar(c);
    // U+07FF is the last character that takes two bytes in UTF-8 and U+0800 the first that takes
    // three; the emoji takes four.
    s += QString::fromUtf8("çãé€😀\u00a0\u07ff\u0800\uffff\ufffe");
    s += QChar(0xd800);                          // alto solto no meio
    s += QChar(0xdc00);                          // baixo solto
    s += QChar(0xdbff) + QString(QChar(0xdfff)); // par válido no fim do plano
    // The pair before it is complete, so this low half has no partner, and the high half after it
    // is followed by another high half. Neither may be joined with a neighbour.
    s += QChar(0xdc00) + QString(QChar(0xd800)); // par invertido
    // It must stay last: here the writer has no next unit to look at when it decides whether the
    // half is paired.
    s += QChar(0xd83d);                          // alto solto no fim
    return s;
}

} // namespace

TEST(JsonFluxo, NumerosComoOQt)
{
    for (double d : NumerosDificeis()) {
        // Each value is tried with both signs and also as an object member, where it follows a key
        // and deeper indentation.
        const QJsonArray a{d, -d, QJsonObject{{QStringLiteral("v"), d}}};
        EXPECT_EQ(EscritorJson::Documento(a), DoQt(a)) << d;
    }
    // Inteiros guardados como inteiros, além de 2^53.
    const qint64 inteiros[] = {0,
                               1,
                               -1,
                               (qint64(1) << 53) + 1,
                               -(qint64(1) << 53) - 1,
                               std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min(),
                               1000000000000000000};
    for (qint64 i : inteiros) {
        // The qint64 constructor keeps all 64 bits. 2^53 + 1 is 9007199254740993, which a detour
        // through double would turn into 9007199254740992.
        const QJsonArray a{QJsonValue(i)};
        EXPECT_EQ(EscritorJson::Documento(a), DoQt(a)) << i;
    }
}

TEST(JsonFluxo, TextosEChavesComOsEscapesDoQt)
{
    const QString s = TextoComTudo();
    QJsonObject o;
    // The same text serves as key and as value, so both paths have to escape every character in
    // it.
    o.insert(s, s);
    // The first 40 units are U+0000 to U+0027: the control characters plus the quote, with nothing
    // outside ASCII.
    o.insert(QStringLiteral("a"), s.left(40));
    o.insert(QString::fromUtf8("ação"), QString());
    const QJsonArray a{s, QString(), QStringLiteral("\"\\/"), o};
    EXPECT_EQ(EscritorJson::Documento(a), DoQt(a));

    // Texto mais longo que um bloco do escritor, com pares de substitutos cruzando os blocos.
    QString longo;
    // Each step adds two UTF-16 units, 40000 in all. In the output an emoji takes four bytes and
    // "a\n" takes three, since the line break becomes a two-character escape, giving 66667 bytes
    // between the quotes.
    for (int i = 0; i < 20000; ++i)
        longo += i % 3 == 0 ? QString::fromUtf8("😀") : QStringLiteral("a\n");
    EXPECT_EQ(EscritorJson::Documento(QJsonArray{longo}), DoQt(QJsonArray{longo}));

    // Latin-1: chaves e textos dados como bytes de um só caractere.
    QByteArray b;
    // The writer formats into the FluxoSaida, which hands its buffer to the destination, which
    // fills b. So b is compared only after Terminar().
    DestinoBytes destino(b);
    FluxoSaida f(destino);
    EscritorJson e(f);
    e.ComecarObjeto();
    // The byte 0xE7 is one Latin-1 character but needs two bytes in UTF-8, so copying the input
    // straight through would produce invalid output.
    e.Chave(QLatin1StringView("\xe7\x01\"x"));
    e.Texto(QLatin1StringView("S\xe3o\tJ"));
    e.TerminarObjeto();
    e.Terminar();
    const QJsonObject esperado{{QString::fromLatin1("\xe7\x01\"x"), QString::fromLatin1("S\xe3o\tJ")}};
    EXPECT_EQ(b, DoQt(esperado));
}

TEST(JsonFluxo, VaziosEAninhados)
{
    const QJsonArray casos[] = {
        {},
        {QJsonObject()},
        {QJsonArray()},
        {QJsonArray{QJsonArray{QJsonArray{}}}},
        {QJsonObject{{QStringLiteral("a"), QJsonObject{{QStringLiteral("b"), QJsonArray{QJsonObject()}}}}}},
        {QJsonValue(), true, false, QJsonValue(QJsonValue::Undefined)},
    };
    for (const QJsonArray& a : casos)
        EXPECT_EQ(EscritorJson::Documento(a), DoQt(a)) << DoQt(a).constData();
    EXPECT_EQ(EscritorJson::Documento(QJsonObject()), DoQt(QJsonObject()));
    // This literal does not depend on Qt: it pins the line break inside an empty object and the
    // one after the document.
    EXPECT_EQ(EscritorJson::Documento(QJsonObject()), QByteArray("{\n}\n"));
}

namespace {

// Source of random documents. The same seed repeats the same sequence only while the draws keep
// their number and order; adding one draw shifts everything after it.
class Sorteio {
public:
    explicit Sorteio(quint32 semente) : m_g(semente) {}

    double Numero()
    {
        switch (m_g.bounded(6)) {
        case 0:
            return DosBits(m_g.generate64()); // qualquer padrão de bits, NaN e infinitos incluídos
        case 1:
            // The shift of 0 to 63 bits spreads the values over all integer lengths and keeps the
            // sign; at 63 only 0 or -1 is left. The cast to double rounds those that need more
            // than 53 bits.
            return static_cast<double>(static_cast<qint64>(m_g.generate64()) >> m_g.bounded(64));
        case 2:
            // Gives a value in [-0.5, 0.5) scaled by 10^-40 up to 10^39, as bounded() excludes its
            // upper limit.
            return (m_g.generateDouble() - 0.5) * std::pow(10.0, m_g.bounded(-40, 40));
        case 3:
            // Yields short decimals: 123456 divided by 10^3 gives 123.456.
            return std::round(m_g.generateDouble() * 1e6) / std::pow(10.0, m_g.bounded(0, 8));
        case 4:
            // A small integer times a power of two is exact in binary but may need many decimal
            // digits.
            return static_cast<double>(m_g.bounded(-1000, 1000)) * std::pow(2.0, m_g.bounded(-80, 80));
        default:
            return NumerosDificeis()[m_g.bounded(NumerosDificeis().size())];
        }
    }
    QString Texto()
    {
        QString s;
        // n may be zero, so empty texts, and through Objeto() empty keys, are drawn too.
        const int n = m_g.bounded(12);
        for (int i = 0; i < n; ++i) {
            switch (m_g.bounded(5)) {
            case 0:
                s += QChar(char16_t(m_g.bounded(0x80)));
                break;
            case 1:
                s += QChar(char16_t(m_g.bounded(0x10000))); // substitutos soltos também
                break;
            case 2:
                // Code points from 0x10000 up become a valid surrogate pair. The temporary string
                // lives until the end of the statement, so data() is still valid while fromUcs4
                // reads it.
                s += QString::fromUcs4(std::u32string(1, char32_t(m_g.bounded(0x10000, 0x110000))).data(), 1);
                break;
            default:
                s += QChar(char16_t(m_g.bounded(0x20, 0x7f)));
            }
        }
        return s;
    }
    // Past depth 4 only the six scalar choices remain, which guarantees that the recursion ends.
    // Valor(4) may still open a list, but its elements are drawn with Valor(5) and cannot nest
    // further.
    QJsonValue Valor(int profundidade)
    {
        const int tipo = m_g.bounded(profundidade > 4 ? 6 : 8);
        switch (tipo) {
        case 0:
            return QJsonValue();
        case 1:
            // The comparison makes the result a bool; returning the drawn int would produce a JSON
            // number instead.
            return m_g.bounded(2) == 1;
        case 2:
        case 3:
            return Numero();
        case 4:
            return QJsonValue(static_cast<qint64>(m_g.generate64()) >> m_g.bounded(64));
        case 5:
            return Texto();
        case 6:
            return Lista(profundidade + 1);
        default:
            return Objeto(profundidade + 1);
        }
    }
    QJsonArray Lista(int profundidade)
    {
        QJsonArray a;
        const int n = m_g.bounded(6);
        for (int i = 0; i < n; ++i)
            a.append(Valor(profundidade));
        return a;
    }
    // Inserting a repeated key replaces its value, so the object may end up with fewer than n
    // members.
    QJsonObject Objeto(int profundidade)
    {
        QJsonObject o;
        const int n = m_g.bounded(6);
        for (int i = 0; i < n; ++i)
            o.insert(Texto(), Valor(profundidade));
        return o;
    }

private:
    QRandomGenerator m_g;
};

} // namespace

TEST(JsonFluxo, DocumentosSorteadosIguaisAosDoQt)
{
    Sorteio s(20240517);
    int diferentes = 0;
    // Stopping after a few differences keeps one systematic error from printing thousands of
    // documents.
    for (int i = 0; i < 4000 && diferentes < 5; ++i) {
        const QJsonObject o = s.Objeto(0);
        const QJsonArray a = s.Lista(0);
        if (EscritorJson::Documento(o) != DoQt(o)) {
            ++diferentes;
            ADD_FAILURE() << DoQt(o).constData() << "\n--- escrito ---\n" << EscritorJson::Documento(o).constData();
        }
        if (EscritorJson::Documento(a) != DoQt(a)) {
            ++diferentes;
            ADD_FAILURE() << DoQt(a).constData() << "\n--- escrito ---\n" << EscritorJson::Documento(a).constData();
        }
    }
    // Muitos números soltos: a escolha entre decimal e expoente para cada padrão de bits.
    for (int lote = 0; lote < 50 && diferentes < 5; ++lote) {
        // Each batch compares 2000 numbers in one document, 100000 over the 50 batches.
        QJsonArray a;
        for (int i = 0; i < 2000; ++i)
            a.append(s.Numero());
        if (EscritorJson::Documento(a) != DoQt(a)) {
            ++diferentes;
            // Known to fail at this point; it is repeated so that gtest records the failure and
            // shows both texts.
            EXPECT_EQ(EscritorJson::Documento(a), DoQt(a));
        }
    }
}

TEST(JsonFluxo, EscritaEmFluxoIgualAArvoreEOrdemDasChaves)
{
    // Escrito campo a campo, com as chaves ordenadas por OrdemDasChaves (repetida: vale a última).
    const QStringList chaves{QStringLiteral("Ytest"),   QStringLiteral("Descrição"), QStringLiteral("Ponto"),
                             QStringLiteral("Azimute"), QStringLiteral("Ponto"),     QStringLiteral("Exc_alt"),
                             QStringLiteral("a")};
    // The result holds indexes into chaves, not names. "Ponto" is at 2 and 4 and only 4 stays, so
    // seven names give six indexes: 3, 1, 5, 4, 0, 6, with the lower-case "a" after all the
    // capitals, as in QJsonObject.
    const QList<int> ordem = OrdemDasChaves(chaves);
    ASSERT_EQ(ordem.size(), 6);
    QJsonArray arvore;
    QByteArray b;
    DestinoBytes destino(b);
    FluxoSaida f(destino, 64); // buffer pequeno: cada escrita passa pelas bordas
    EscritorJson e(f);
    e.ComecarLista();
    for (int r = 0; r < 300; ++r) {
        QJsonObject o;
        // All seven are inserted, so the second "Ponto" overwrites the first, matching the index
        // kept in ordem. For r = 5 and i = 4 the value is 5004.25; quarters are exact in binary.
        for (int i = 0; i < chaves.size(); ++i)
            o.insert(chaves[i], r * 1000.0 + i + 0.25 * (r % 4));
        arvore.append(o);
        e.ComecarObjeto();
        for (int i : ordem) {
            e.Chave(chaves[i]);
            e.Numero(r * 1000.0 + i + 0.25 * (r % 4));
        }
        e.TerminarObjeto();
    }
    e.TerminarLista();
    e.Terminar();
    EXPECT_EQ(b, DoQt(arvore));
}

namespace {
// Accepts up to 100 bytes in total. The count grows before the test, so once the limit is passed
// every later call fails too.
class DestinoQueFalha : public DestinoFluxo {
public:
    void Escrever(const char*, qsizetype n) override
    {
        if ((m_total += n) > 100)
            throw ErroTarvik(MensagemFalhaEscrita(EPIPE));
    }
    qsizetype m_total = 0;
};
} // namespace

TEST(JsonFluxo, FalhaDoDestinoInterrompeComErro)
{
    DestinoQueFalha d;
    // With a buffer of only 32 bytes the destination is reached during the loop, so the error has
    // to come out of Texto() without waiting for Terminar().
    FluxoSaida f(d, 32);
    EscritorJson e(f);
    e.ComecarLista();
    try {
        for (int i = 0; i < 1000; ++i)
            e.Texto(QStringLiteral("abcdef"));
        // FAIL() also leaves the test, so the /dev/full part below does not run in that case.
        FAIL() << "a falha do destino não interrompeu a escrita";
    } catch (const ErroTarvik& x) {
        EXPECT_EQ(x.Mensagem(), QStringLiteral("Não foi possível escrever a saída: ela foi fechada antes do fim."));
    }
    // O FILE* que não aceita bytes (disco cheio) também vira erro, no esvaziar se não antes.
    std::FILE* cheio = std::fopen("/dev/full", "w");
    // Linux refuses every write to /dev/full with ENOSPC, though opening it works. The assertion
    // stops the test before a null FILE* is used.
    ASSERT_NE(cheio, nullptr);
    DestinoArquivo a(cheio);
    FluxoSaida g(a);
    EscritorJson j(g);
    j.Valor(QJsonArray{1, 2});
    // Valor() stands outside the expectation and must not throw, as these few bytes can still be
    // waiting in a buffer. Terminar() therefore has to push them through to the device for the
    // error to appear.
    EXPECT_THROW(j.Terminar(), ErroTarvik);
    // The test opened the FILE* and closes it itself, while the stream and destination objects are
    // still in scope.
    std::fclose(cheio);
}
