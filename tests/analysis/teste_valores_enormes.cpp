// Escala, área ou equidistância que não cabem no número de quatro decimais são recusadas,
// em vez de trocadas em silêncio pelo maior valor representável.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

TEST(ValoresEnormes, RecusadosEmTodasAsAnalises)
{
    QTemporaryDir d;
    const QString p = d.path() + QStringLiteral("/proj");
    ASSERT_EQ(apoio::ExecutarCli({"novo-projeto", p}).codigo, 0);
    const QString exemplos = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/");
    ASSERT_EQ(apoio::ExecutarCli({"importar", p, "coordenadas", exemplos + "ortoimagem_1-25000_40pontos.txt"}).codigo,
              0);
    ASSERT_EQ(apoio::ExecutarCli({"importar", p, "distancias", exemplos + "nbr13133_1-1000_25distancias.txt"}).codigo,
              0);
    const QStringList casos[] = {
        {"decreto-planimetria", "--escala", "1e20", "--area", "100"},
        {"decreto-planimetria", "--escala", "25000", "--area", "1e12", "--unidade", "km2"},
        {"decreto-altimetria", "--equidistancia", "1e16"},
        {"nbr-planimetria", "--escala", "1e20"},
        {"nbr-altimetria", "--equidistancia", "1e16"},
    };
    for (const QStringList& c : casos) {
        const auto r =
            apoio::ExecutarCli(QStringList{"analisar", p} + c + QStringList{"--opcao", "TesteNormalidade=1"});
        EXPECT_EQ(r.codigo, 1) << c.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.erro).contains(QStringLiteral("Valor grande demais")))
            << c.join(' ').toStdString() << ": " << r.erro.toStdString();
    }
    // No limite de uso real continua aceito: 8,5 milhões de km² (o Brasil) em m².
    const auto ok = apoio::ExecutarCli({"analisar", p, "decreto-planimetria", "--escala", "25000", "--area", "8500000",
                                        "--unidade", "km2", "--opcao", "TesteNormalidade=1"});
    EXPECT_EQ(ok.codigo, 0) << ok.erro.toStdString();
}
