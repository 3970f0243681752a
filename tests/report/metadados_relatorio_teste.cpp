// Sistema de coordenadas e demais campos do projeto.ini vistos pelos diálogos de relatório.
#include <gtest/gtest.h>

#include "core/erro.h"
#include "report/metadados_relatorio.h"

namespace {

MetadadosProjeto Projeto()
{
    MetadadosProjeto m;
    m.produto = QStringLiteral("Carta");
    m.registro = QStringLiteral("CREA 1");
    m.epsg = 31983;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    return m;
}

TEST(MetadadosRelatorio, TextoDoSistema)
{
    // The stored name says zone and the text shown says zona. The code in parentheses lets the
    // text be read back, as the third case of SistemaDigitado does.
    EXPECT_EQ(TextoSistemaCoordenadas(Projeto()), QStringLiteral("SIRGAS 2000 / UTM zona 23S (EPSG:31983)"));
    // Without a name the code stands alone; without a code there is no system, so the name is not
    // shown either.
    EXPECT_EQ(TextoSistemaCoordenadas(31983, QString()), QStringLiteral("EPSG:31983"));
    EXPECT_EQ(TextoSistemaCoordenadas(0, QStringLiteral("nome sem código")), QString());
}

TEST(MetadadosRelatorio, SistemaDigitado)
{
    const struct {
        const char* digitado;
        int epsg;
        const char* nome;
    } casos[] = {
        {"", 0, ""},
        {"   ", 0, ""},
        {"SIRGAS 2000 / UTM zona 23S (EPSG:31983)", 31983, "SIRGAS 2000 / UTM zone 23S"}, // o mostrado
        {"EPSG:31982", 31982, "SIRGAS 2000 / UTM zone 22S"},
        {" epsg:31982 ", 31982, "SIRGAS 2000 / UTM zone 22S"},
        {"31984", 31984, "SIRGAS 2000 / UTM zone 24S"},
        {"Meu nome (EPSG:31982)", 31982, "SIRGAS 2000 / UTM zone 22S"}, // o código decide o nome
    };
    for (const auto& c : casos) {
        // Blank input gives code 0 and no name, not the system of the project passed in. Any typed
        // name is dropped in favour of the one that belongs to the code.
        const SistemaDoRelatorio s = LerSistemaDigitado(QString::fromUtf8(c.digitado), Projeto());
        EXPECT_EQ(s.epsg, c.epsg) << c.digitado;
        EXPECT_EQ(s.nome.toStdString(), c.nome) << c.digitado;
    }
    // Rejected are a code that does not exist, a geographic system (4674 is SIRGAS 2000 in
    // degrees), text without a code, and a code followed by something else.
    const char* recusados[] = {"EPSG:999999", "EPSG:4674", "UTM 23 sul", "EPSG:31983 x"};
    for (const char* r : recusados)
        EXPECT_THROW(LerSistemaDigitado(QString::fromUtf8(r), Projeto()), ErroTarvik) << r;
}

TEST(MetadadosRelatorio, CaixaDoSistemaVaziaMantemODoProjeto)
{
    DadosProduto d;
    d.produto = QStringLiteral("Outra carta");
    d.registro = QStringLiteral("CREA 2");
    d.data = QStringLiteral("01/01/2025"); // a data não vai para o projeto
    MetadadosProjeto esperado = Projeto();
    esperado.produto = d.produto;
    esperado.registro = d.registro;
    // The empty system keeps both code and name, while produto and registro are still replaced.
    EXPECT_EQ(MetadadosDoRelatorio(Projeto(), d, {}), esperado);
    // A system that is given replaces code and name together.
    esperado.epsg = 31982;
    esperado.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 22S");
    EXPECT_EQ(MetadadosDoRelatorio(Projeto(), d, {31982, QStringLiteral("SIRGAS 2000 / UTM zone 22S")}), esperado);
}

} // namespace
