// tarvik-cli amostragem: saída JSON com as caixas da janela, recusas (1) e erros de uso (2).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "comum/apoio.h"
#include "sampling/amostragem.h"

namespace {

// Output that is not JSON gives a null document and then an empty object, so a broken run shows up
// as a failed comparison, not a crash. The caller has to check the exit code itself.
QJsonObject Json(const apoio::Saida& s) { return QJsonDocument::fromJson(s.saida).object(); }

// Cuts at each single space and knows no quotes: an argument with a space inside can't be written
// this way, and two spaces in a row yield an empty argument.
QStringList Args(const char* texto) { return QString::fromUtf8(texto).split(QLatin1Char(' ')); }

} // namespace

TEST(CliAmostragem, CalculosImprimemAsCaixasDaJanela)
{
    struct Caso {
        const char* args;
        QJsonObject esperado;
    };
    // Whole objects are compared, so an extra, missing or non-string entry fails the row. In the
    // celulas rows the side is 0.04 times the scale: 10000 gives 400 m, a cell of 0.16 km², and
    // 250.5 / 0.16 = 1565.6 is expected as 1566. The rows also mix 0,3 with 250.5 and 90 with 99%,
    // since the command line takes both spellings, while results keep the decimal comma (12,5).
    const Caso casos[] = {
        {"amostragem celulas --area 100 --escala 25000",
         {{"calculo", "celulas"}, {"Edit2", "100"}, {"lado_celula_m", "1000"}}},
        {"amostragem celulas --area 250.5 --escala 10000",
         {{"calculo", "celulas"}, {"Edit2", "1566"}, {"lado_celula_m", "400"}}},
        {"amostragem iso2859-1 --celulas 400 --nivel II --lqa 4",
         {{"calculo", "iso2859-1"}, {"Edit10", "H"}, {"Edit4", "50"}, {"Edit5", "5"}}},
        {"amostragem iso2859-1 --celulas 8 --nivel III --lqa 0.65",
         {{"calculo", "iso2859-1"}, {"Edit10", "B"}, {"Edit4", "3"}, {"Edit5", "0"}}},
        {"amostragem iso2859-2 --celulas 2000 --lqa 4",
         {{"calculo", "iso2859-2"}, {"Edit7", "12,5"}, {"Edit8", "50"}, {"Edit9", "3"}}},
        {"amostragem iso2859-2 --celulas 5000 --lqa 1",
         {{"calculo", "iso2859-2"}, {"Edit7", "3,15"}, {"Edit8", "200"}, {"Edit9", "3"}}},
        {"amostragem infinita --desvio 0,3 --erro 50 --confianca 90", {{"calculo", "infinita"}, {"Edit13", "11"}}},
        {"amostragem infinita --desvio 2 --erro 10 --confianca 99%", {{"calculo", "infinita"}, {"Edit13", "664"}}},
        {"amostragem finita --populacao 1 --desvio 2 --erro 10 --confianca 95",
         {{"calculo", "finita"}, {"Edit17", "1"}}},
        {"amostragem finita --populacao 1000 --desvio 20 --erro 5 --confianca 95",
         {{"calculo", "finita"}, {"Edit17", "607"}}},
        {"amostragem nbr --pontos 501", {{"calculo", "nbr"}, {"Edit19", "15"}}},
    };
    for (const auto& c : casos) {
        const auto s = apoio::ExecutarCli(Args(c.args));
        EXPECT_EQ(s.codigo, 0) << c.args << "\n" << s.erro.constData();
        EXPECT_EQ(Json(s), c.esperado) << c.args << "\n" << s.saida.constData();
    }
}

TEST(CliAmostragem, RecusasSaemComCodigo1)
{
    // The numbers here parse but fall outside the allowed range, which is code 1, not 2. The empty
    // area also counts as a refusal, whereas abc in the next test is a usage error. Its list is
    // spelled out so that the empty argument stays visible.
    const std::pair<QStringList, const char*> casos[] = {
        {Args("amostragem celulas --area 100 --escala 0"), "A escala deve ser maior que zero."},
        {Args("amostragem infinita --desvio 1 --erro 0 --confianca 90"), "O erro permissível deve ser maior que zero."},
        {Args("amostragem finita --populacao -4 --desvio 1 --erro 5 --confianca 90"),
         "O tamanho populacional deve ser maior que zero."},
        {Args("amostragem nbr --pontos 0"), "O número de pontos levantados deve ser maior que zero."},
        {QStringList{"amostragem", "celulas", "--area", "", "--escala", "25000"}, "Dados incoerentes."},
    };
    for (const auto& [args, mensagem] : casos) {
        const auto s = apoio::ExecutarCli(args);
        EXPECT_EQ(s.codigo, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(QString::fromUtf8(mensagem))) << s.erro.constData();
        EXPECT_TRUE(s.saida.isEmpty());
    }
}

TEST(CliAmostragem, ErrosDeUsoSaemComCodigo2)
{
    // Here the command line itself is wrong: a missing or unknown calculation, a missing, foreign
    // or repeated option, text or a fraction where it doesn't fit, or a value outside the accepted
    // list (IV, 3, 0,4, 80).
    const char* casos[] = {
        "amostragem",
        "amostragem desconhecido --pontos 4",
        "amostragem nbr",
        "amostragem nbr --pontos 2,5",
        "amostragem celulas --area abc --escala 25000",
        "amostragem iso2859-1 --celulas 400 --nivel IV --lqa 4",
        "amostragem iso2859-1 --celulas 400 --nivel II --lqa 3",
        "amostragem iso2859-2 --celulas 400 --lqa 0,4",
        "amostragem infinita --desvio 1 --erro 5 --confianca 80",
        "amostragem nbr --pontos 10 --escala 2",
        "amostragem nbr --pontos 10 --pontos 20",
    };
    for (const char* c : casos) {
        const auto s = apoio::ExecutarCli(Args(c));
        EXPECT_EQ(s.codigo, 2) << c << "\n" << s.erro.constData();
        EXPECT_TRUE(s.saida.isEmpty()) << c;
        EXPECT_TRUE(s.erro.contains("amostragem")) << c << "\n" << s.erro.constData();
    }
}

// O CLI calcula pelos botões da janela: a mesma saída que as caixas do botão com os textos
// que a janela teria (os itens das listas), e o ponto decimal só aceito na linha de comando.
TEST(CliAmostragem, MesmasCaixasQueOBotaoDaJanela)
{
    using namespace amostragem;
    const auto q = SeparadorDecimal::Qualquer;
    // The right side uses the window's list texts, so the rows also pin the translation: ii to II,
    // 0.65 to 0,65, 68.2 to 68,2%. Calls given q accept the decimal point too.
    const std::pair<const char*, std::function<Caixas()>> casos[] = {
        {"amostragem celulas --area 250.5 --escala 10000", [&] { return ExecutarCelulas("250.5", "10000", q); }},
        {"amostragem iso2859-1 --celulas 400 --nivel ii --lqa 0.65",
         [] { return ExecutarIso2859_1("400", "II", "0,65"); }},
        {"amostragem iso2859-2 --celulas 5000 --lqa 10", [] { return ExecutarIso2859_2("5000", "10"); }},
        {"amostragem infinita --desvio 0.3 --erro 50 --confianca 68.2",
         [&] { return ExecutarPopulacaoInfinita("0.3", "50", "68,2%", q); }},
        {"amostragem finita --populacao 1000 --desvio 20 --erro 5 --confianca 95",
         [&] { return ExecutarPopulacaoFinita("1000", "20", "5", "95%", q); }},
        {"amostragem nbr --pontos 501", [] { return ExecutarNbr13133("501"); }},
    };
    for (const auto& [args, botao] : casos) {
        const QJsonObject saida = Json(apoio::ExecutarCli(Args(args)));
        const DesfechoAmostragem d = Calcular(botao);
        // A refused calculation ends the test here, before its boxes serve as the expected result.
        ASSERT_TRUE(d.Concluida()) << args;
        for (const auto& [nome, texto] : d.caixas)
            EXPECT_EQ(saida.value(nome).toString(), texto) << args << " " << nome.toStdString();
        // The loop above can't see extra keys, so the size is checked too: one box plus calculo
        // makes 2 for nbr, and lado_celula_m makes it 3 for celulas.
        EXPECT_EQ(saida.size(), d.caixas.size() + (saida.contains(QStringLiteral("lado_celula_m")) ? 2 : 1)) << args;
    }
    // Na janela o ponto não é separador decimal.
    EXPECT_EQ(Calcular([] { return ExecutarCelulas("250.5", "10000"); }).recusa->mensagem,
              QStringLiteral("'250.5' não é um valor numérico válido."));
}
