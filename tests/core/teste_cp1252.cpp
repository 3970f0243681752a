// Conversão entre Windows-1252 e UTF-8 nos 256 códigos.
#include <gtest/gtest.h>

#include "core/texto.h"

// Checks that bytes survive decoding and re-encoding, that characters with no code become '?' and
// set a loss flag, and that keys compare by byte order.
TEST(Cp1252, IdaEVoltaDosDuzentosECinquentaESeisCodigos)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(static_cast<char>(i));
    const QString u = DeCp1252(todos);
    ASSERT_EQ(u.size(), 256);
    // Starts true so the check below proves that a lossless conversion clears the flag.
    bool perdeu = true;
    EXPECT_EQ(ParaCp1252(u, &perdeu), todos);
    EXPECT_FALSE(perdeu);
}

TEST(Cp1252, FaixaAltaNaoELatin1)
{
    struct Caso {
        unsigned char byte;
        char16_t unicode;
    };
    // 0x81 has no assigned character and maps to the same number, U+0081, which keeps the round
    // trip lossless.
    const Caso casos[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x93, 0x201C}, {0x96, 0x2013}, {0x9F, 0x0178},
                          {0xE7, 0x00E7}, {0xE3, 0x00E3}, {0x81, 0x0081}, {0xA0, 0x00A0}};
    for (const Caso& c : casos) {
        const QString s = DeCp1252(QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.unicode) << int(c.byte);
    }
}

TEST(Cp1252, ForaDaPaginaViraInterrogacao)
{
    bool perdeu = false;
    // The last symbol is a surrogate pair, two UTF-16 units, yet must yield a single '?'.
    EXPECT_EQ(ParaCp1252(QStringLiteral("São João ✓ 𝄞"), &perdeu), QByteArray("S\xe3o Jo\xe3o ? ?"));
    EXPECT_TRUE(perdeu);
}

TEST(Cp1252, ChavesEmOrdemDosBytes)
{
    EXPECT_LT(CompararChaves(QStringLiteral("A"), QStringLiteral("B")), 0);
    EXPECT_LT(CompararChaves(QStringLiteral("Z"), QStringLiteral("a")), 0); // maiúsculas antes
    EXPECT_LT(CompararChaves(QStringLiteral("z"), QStringLiteral("É")), 0); // acentuadas depois
    EXPECT_LT(CompararChaves(QStringLiteral("P1"), QStringLiteral("P10")), 0);
    // No numeric ordering: '1' (0x31) sorts before '2' (0x32) at the second character.
    EXPECT_LT(CompararChaves(QStringLiteral("P10"), QStringLiteral("P2")), 0);
    EXPECT_EQ(CompararChaves(QStringLiteral("P1"), QStringLiteral("P1")), 0);
}
