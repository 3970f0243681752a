// Shapiro-Wilk calculado pelo programa: valores do R para listas conhecidas, a fórmula exata
// de n = 3, os limites e os valores todos iguais como no script do R, o que se guarda (os
// algarismos que o R imprimiria) e a escolha do cálculo, que pelo programa não toca na pasta R.
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

#include "comum/r_falso.h"
#include "core/erro.h"
#include "core/trava_arquivo.h"
#include "options/opcoes.h"
#include "stats/shapiro_wilk.h"

namespace {

QVector<Fixo4> Lista(std::initializer_list<long double> v)
{
    QVector<Fixo4> l;
    for (long double x : v)
        l.append(Fixo4::De(x));
    return l;
}

QVector<double> Numeros(const QVector<Fixo4>& l)
{
    QVector<double> x;
    for (const Fixo4 v : l)
        x.append(static_cast<double>(v.Bruto()) / 10000.0);
    return x;
}

TEST(ShapiroWilkPrograma, ListasConhecidasDaoOQueORDa)
{
    // No R 4.2: r <- shapiro.test(c(...)); sprintf('%.17g %.17g', r$statistic, r$p.value).
    // O mesmo algoritmo em dupla precisão: só arredondamento separa os dois (1e-9 sobra).
    const struct {
        const char* nome;
        QVector<Fixo4> x;
        double w, p;
    } casos[] = {
        {"n = 3", Lista({1, 2, 4}), 0.96428571428571419, 0.6368868450289632},
        {"n = 5, uma grosseira", Lista({0.012, 0.015, 0.013, 0.016, 0.9}), 0.55603039704585022, 0.00014965721814017528},
        {"n = 7", Lista({0.12, 0.35, -0.08, 0.41, 0.02, -0.15, 0.27}), 0.9422000219071206, 0.65860925698463624},
        {"n = 11, última com a transformação de amostra pequena",
         Lista({1.2, 0.8, 1.1, 0.95, 1.3, 0.7, 1.05, 2.9, 1.0, 0.9, 1.15}), 0.63746550602252339,
         7.4847813223436261e-05},
        {"n = 12, primeira com a lognormal", Lista({1.2, 0.8, 1.1, 0.95, 1.3, 0.7, 1.05, 2.9, 1.0, 0.9, 1.15, 1.25}),
         0.64239529726279165, 0.00024794262822868432},
        {"n = 20", Lista({0.1234, -0.2311, 0.0456, 0.3120,  -0.0987, 0.1543, -0.4012, 0.2210, 0.0034,  -0.1765,
                          0.2891, -0.0543, 0.1102, -0.3321, 0.0765,  0.1987, -0.2456, 0.0321, -0.0112, 0.1678}),
         0.96026348962179919, 0.54912661778750915},
        {"n = 20, duas grosseiras", Lista({0.01,  0.02,  0.015, 0.012, 0.018, 0.011, 0.013, 0.016, 0.014, 0.017,
                                           0.019, 0.012, 0.015, 0.013, 0.016, 0.014, 0.011, 0.018, 0.9,   1.5}),
         0.36721530920569478, 2.4529953530972509e-08},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoSW r = ShapiroWilkPrograma(Numeros(c.x));
        EXPECT_NEAR(r.W, c.w, 1e-9);
        EXPECT_NEAR(r.P, c.p, 1e-9);
        // A ordem dos valores não importa.
        QVector<double> invertida = Numeros(c.x);
        std::reverse(invertida.begin(), invertida.end());
        const ResultadoSW ri = ShapiroWilkPrograma(invertida);
        EXPECT_DOUBLE_EQ(ri.W, r.W);
        EXPECT_DOUBLE_EQ(ri.P, r.P);
    }
}

TEST(ShapiroWilkPrograma, TresValoresPelaDistribuicaoExata)
{
    // n = 3: W = (x3 − x1)² / (2·SQ) e p = (6/π)(asen √W − asen √(3/4)), de 0 (W = 3/4) a 1 (W = 1).
    const QVector<double> casos[] = {{1, 2, 4}, {0, 1, 2}, {0, 0, 1}, {-0.3, 0.1, 0.15}, {5.0001, 5, 7}};
    for (const QVector<double>& dados : casos) {
        QVector<double> x = dados;
        std::sort(x.begin(), x.end());
        const double media = (x[0] + x[1] + x[2]) / 3;
        double sq = 0;
        for (const double v : x)
            sq += (v - media) * (v - media);
        const double w = (x[2] - x[0]) * (x[2] - x[0]) / (2 * sq);
        const double p = 6 / std::numbers::pi * (std::asin(std::sqrt(w)) - std::numbers::pi / 3);
        const ResultadoSW r = ShapiroWilkPrograma(dados);
        EXPECT_NEAR(r.W, w, 1e-14) << x[0];
        // A inclinação de p cresce sem limite perto de W = 1.
        EXPECT_NEAR(r.P, std::clamp(p, 0.0, 1.0), 1e-7) << x[0];
    }
    EXPECT_NEAR(ShapiroWilkPrograma({1, 2, 4}).W, 27.0 / 28.0, 1e-15);
    EXPECT_NEAR(ShapiroWilkPrograma({0, 1, 2}).P, 1.0, 1e-7);
    EXPECT_NEAR(ShapiroWilkPrograma({0, 0, 1}).W, 0.75, 1e-15);
    EXPECT_NEAR(ShapiroWilkPrograma({0, 0, 1}).P, 0.0, 1e-7);
}

TEST(ShapiroWilkPrograma, ValoresIguaisComoNoScriptDoR)
{
    // O R recusa valores todos iguais; o script testa então o primeiro acrescido de 0.001.
    // shapiro.test(c(1.501, 1.5, 1.5)): W = 0.75, p = 0; shapiro.test(c(0.001, 0, 0, 0, 0, 0)):
    // 0.49609440331162946, 2.0729244384981626e-05.
    const ResultadoSW tres = ShapiroWilkPrograma({1.5, 1.5, 1.5});
    EXPECT_NEAR(tres.W, 0.75, 1e-12);
    EXPECT_NEAR(tres.P, 0.0, 1e-6);
    const ResultadoSW seis = ShapiroWilkPrograma(QVector<double>(6, 0.0));
    EXPECT_NEAR(seis.W, 0.49609440331162946, 1e-9);
    EXPECT_NEAR(seis.P, 2.0729244384981626e-05, 1e-9);
    // Guardado como a transcrição "W = 0.49609, p-value = 2.073e-05".
    const ResultadoShapiroLista g = GuardarComoR(seis);
    EXPECT_EQ(g.W, Fixo4::DeBruto(4961));
    EXPECT_EQ(g.P, Fixo4());
}

TEST(ShapiroWilkPrograma, ForaDosLimitesRecusa)
{
    for (const int n : {0, 2, ShapiroMaximo + 1})
        EXPECT_THROW(ShapiroWilkPrograma(QVector<double>(n, 0.25)), ErroTarvik) << n;
    QVector<double> maximo(ShapiroMaximo);
    for (int i = 0; i < ShapiroMaximo; ++i)
        maximo[i] = std::sin(i * 0.7);
    const ResultadoSW r = ShapiroWilkPrograma(maximo);
    EXPECT_GT(r.W, 0.0);
    EXPECT_LE(r.W, 1.0);
}

TEST(ShapiroWilkPrograma, InversaNormalEACaudaSeDesfazem)
{
    for (const double p : {1e-300, 1e-20, 1e-5, 0.02, 0.3, 0.5, 0.7, 0.975, 0.99999})
        // Na cauda o erro relativo de z cresce com z² (z ≈ 37 em 1e-300).
        EXPECT_NEAR(CaudaSuperiorNormal(-InversaNormal(p)), p, 1e-12 * p) << p;
    EXPECT_NEAR(InversaNormal(0.975), 1.959963984540054, 1e-15);
    EXPECT_EQ(InversaNormal(0.5), 0.0);
    EXPECT_TRUE(std::isinf(InversaNormal(0.0)));
    EXPECT_TRUE(std::isnan(InversaNormal(1.5)));
}

// O que se guarda é exatamente o que a leitura da transcrição do R guardaria: W impresso com
// 5 e p com 4 algarismos significativos, depois a mesma conversão exata para 4 decimais.
TEST(ShapiroWilkPrograma, GuardaOsAlgarismosQueORImprimiria)
{
    const struct {
        double w, p;
        const char* linha; // como o R imprime
        std::int64_t wGuardado, pGuardado;
    } casos[] = {
        {0.98823917, 0.98950123, "W = 0.98824, p-value = 0.9895", 9882, 9895},
        {0.9999963, 0.99999, "W = 1, p-value = 1", 10000, 10000},
        {0.93473, 0.49600001, "W = 0.93473, p-value = 0.496", 9347, 4960},
        {0.912345, 0.000036912, "W = 0.91234, p-value = 3.691e-05", 9123, 0},
        {0.8, 0.00015, "W = 0.8, p-value = 0.00015", 8000, 2}, // 0,00015: empate, ao par
        {0.80005, 0.000149996, "W = 0.80005, p-value = 0.00015", 8000, 2},
        {0.56605, 1e-17, "W = 0.56605, p-value < 2.2e-16", 5660, 0},
        {0.5, 2.3e-16, "W = 0.5, p-value = 2.3e-16", 5000, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        const QString linha =
            QStringLiteral("W = %1, p-value %2")
                .arg(TextoWComoR(c.w), TextoPComoR(c.p).isEmpty() ? QStringLiteral("< 2.2e-16")
                                                                  : QStringLiteral("= ") + TextoPComoR(c.p));
        EXPECT_EQ(linha, QString::fromLatin1(c.linha));
        const ResultadoShapiroLista g = GuardarComoR({c.w, c.p});
        const ResultadoShapiro lido = LerTranscricaoShapiro(QString::fromLatin1(c.linha));
        ASSERT_EQ(lido.size(), 1);
        EXPECT_EQ(g.W, lido[0].W);
        EXPECT_EQ(g.P, lido[0].P);
        EXPECT_EQ(g.W.Bruto(), c.wGuardado);
        EXPECT_EQ(g.P.Bruto(), c.pGuardado);
    }
}

class MotorShapiro : public testing::Test {
protected:
    void SetUp() override { QDir(PastaR()).removeRecursively(); }
    void TearDown() override { QDir(PastaR()).removeRecursively(); }
};

TEST_F(MotorShapiro, PeloProgramaNaoEscreveNaPastaRNemEsperaATrava)
{
    // Outra análise segura o R: pelo programa, a conta segue sem esperar.
    QDir().mkpath(PastaR());
    TravaArquivo outra(CaminhoTravaR());
    ASSERT_TRUE(outra.Obter(std::chrono::milliseconds(0), {}));
    apoio::ExecutorRProibido r;
    const QVector<QVector<Fixo4>> listas = {Lista({0.12, 0.35, -0.08, 0.41, 0.02, -0.15, 0.27}), Lista({1.5, 1.5, 1.5}),
                                            Lista({1, 2, 4})};
    const ResultadoShapiro sw = ShapiroWilk(MotorShapiroPrograma, r, QLatin1String(BaseSwIncra), listas);
    ASSERT_EQ(sw.size(), 3);
    // "W = 0.9422, p-value = 0.6586"; "W = 0.75, p-value = 0"; "W = 0.96429, p-value = 0.6369".
    EXPECT_EQ(sw[0].W, Fixo4::DeBruto(9422));
    EXPECT_EQ(sw[0].P, Fixo4::DeBruto(6586));
    EXPECT_EQ(sw[1].W, Fixo4::DeBruto(7500));
    EXPECT_EQ(sw[1].P, Fixo4());
    EXPECT_EQ(sw[2].W, Fixo4::DeBruto(9643));
    EXPECT_EQ(sw[2].P, Fixo4::DeBruto(6369));
    for (const char* base : {BaseSwDl, BaseSwDlz, BaseSwIncra}) {
        EXPECT_FALSE(QFileInfo::exists(CaminhoScriptR(QLatin1String(base)))) << base;
        EXPECT_FALSE(QFileInfo::exists(CaminhoTranscricaoR(QLatin1String(base)))) << base;
    }
}

TEST_F(MotorShapiro, RecusasDeLimiteIguaisAsDoR)
{
    const struct {
        const char* base;
        QVector<int> tamanhos;
        QStringList nomes;
        QString mensagem;
    } casos[] = {
        {BaseSwDlz,
         {2},
         {},
         QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias d: "
                        "ela tem 2 valores, e o R só testa listas de 3 a 5000 valores.")},
        {BaseSwDl,
         {10, 5001, 10},
         {QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("2D")},
         QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias N: "
                        "ela tem 5001 valores, e o R só testa listas de 3 a 5000 valores.")},
    };
    for (const auto& c : casos) {
        QVector<QVector<Fixo4>> listas;
        for (const int n : c.tamanhos)
            listas.append(QVector<Fixo4>(n, Fixo4::De(0.5L)));
        for (const int motor : {MotorShapiroR, MotorShapiroPrograma}) {
            SCOPED_TRACE(motor);
            apoio::ExecutorRProibido r;
            try {
                ShapiroWilk(motor, r, QLatin1String(c.base), listas, c.nomes);
                ADD_FAILURE() << "devia recusar";
            } catch (const ErroR& e) {
                EXPECT_EQ(e.Numero(), 0);
                EXPECT_EQ(e.Mensagem(), c.mensagem);
            }
        }
    }
    // Uso interno inválido (base com outro número de listas), também pelo programa.
    apoio::ExecutorRProibido r;
    EXPECT_THROW(ShapiroWilk(MotorShapiroPrograma, r, QLatin1String(BaseSwDlz), {Lista({1, 2, 3}), Lista({1, 2, 3})}),
                 ErroTarvik);
}

TEST(OpcaoMotorShapiro, PadraoPeloRELinhaDeOpcao)
{
    TOpcoes o;
    EXPECT_EQ(o.MotorShapiroWilk, MotorShapiroR);
    EXPECT_TRUE(NomesCamposOpcoes().contains(QStringLiteral("MotorShapiroWilk")));
    DefinirOpcao(o, QStringLiteral("MotorShapiroWilk=2"));
    EXPECT_EQ(o.MotorShapiroWilk, MotorShapiroPrograma);
    EXPECT_EQ(TextoOpcao(o, QStringLiteral("MotorShapiroWilk")), QStringLiteral("2"));
    for (const char* v : {"0", "3", "R"}) {
        try {
            DefinirOpcao(o, QStringLiteral("MotorShapiroWilk=") + QLatin1String(v));
            ADD_FAILURE() << v;
        } catch (const ErroTarvik& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Valor inválido para a opção MotorShapiroWilk: '%1' (esperado de 1 a 2).")
                          .arg(QLatin1String(v)));
        }
    }
    EXPECT_EQ(o.MotorShapiroWilk, MotorShapiroPrograma);
}

} // namespace
