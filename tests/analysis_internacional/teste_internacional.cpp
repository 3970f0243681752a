// Padrões internacionais: casos calculados à mão ou no R (comandos nos comentários), direto
// sobre CalcularInternacional, sem tabela.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QJsonDocument>

#include "analysis/internacional.h"
#include "core/json_fluxo.h"

namespace {

// Tolerância dos valores: 1e-7 m, abaixo do último algarismo das constantes de quatro casas
// multiplicadas por valores de centímetros.
constexpr double Tol = 1e-7;

PontoInternacional P(long double dx, long double dy, long double dz, bool vegetado = false)
{
    PontoInternacional p;
    p.dx = dx;
    p.dy = dy;
    p.dz = dz;
    p.vegetado = vegetado;
    return p;
}

// dx e dy de sinais alternados, em quatro pontos por volta: média zero, RMSE = |valor|.
QVector<PontoInternacional> Cruz(long double ex, long double ey, long double ez = 0.01L, int voltas = 1)
{
    QVector<PontoInternacional> v;
    for (int k = 0; k < voltas; ++k)
        v << P(ex, ey, ez) << P(-ex, ey, -ez) << P(ex, -ey, ez) << P(-ex, -ey, -ez);
    return v;
}

EntradaInternacional Classes(std::optional<long double> h, std::optional<long double> v)
{
    EntradaInternacional e;
    e.classeHcm = h;
    e.classeVcm = v;
    return e;
}

TEST(Internacional, NssdaPelaRazaoDosRmse)
{
    // R: x<-c(.03,-.03,.03,-.03); rr<-sqrt(2*mean(x^2)); 1.7308*rr  -> 0.07343162501
    //    2.4477*0.5*(0.04+0.05) -> 0.1101465 ;  sqrt(.02^2+.04^2) -> 0.04472135955
    const struct {
        long double ex, ey;
        double razao, acuracia;
        bool aplicavel, razaoUm;
    } casos[] = {
        {0.03L, 0.03L, 1.0, 0.07343162501, true, true},
        {0.04L, 0.05L, 0.8, 0.1101465, true, false},
        {0.02L, 0.04L, 0.5, 0.04472135955, false, false},
        {0.0L, 0.0L, 1.0, 0.0, true, true}, // sem discrepância planimétrica: razão tomada como 1
    };
    for (const auto& c : casos) {
        const ResultadoInternacional r = CalcularInternacional(Cruz(c.ex, c.ey), {});
        EXPECT_NEAR(static_cast<double>(r.razaoXY), c.razao, 1e-12) << static_cast<double>(c.ex);
        EXPECT_EQ(r.nssdaAplicavel, c.aplicavel);
        EXPECT_EQ(r.nssdaRazaoUm, c.razaoUm);
        EXPECT_NEAR(static_cast<double>(r.nssdaAcuraciaR), c.acuracia, Tol);
        EXPECT_EQ(r.cePrametrico, c.aplicavel);
    }
    // A constante é 1,7308 (e não 1,7808): 1,7808 × 0,0424264 = 0,07555 ficaria 2 mm acima.
    const ResultadoInternacional r = CalcularInternacional(Cruz(0.03L, 0.03L), {});
    EXPECT_NEAR(static_cast<double>(r.asprs2014Acuracia95H), 0.07343162501, Tol);
    // Vertical: 1,96 × RMSE_z (dz = ±0,01 -> 0,0196).
    EXPECT_NEAR(static_cast<double>(r.nssdaAcuraciaZ), 0.0196, Tol);
}

TEST(Internacional, EstatisticasCentradasNmadEPercentis)
{
    // R: z<-1:5; sd(z) -> 1.58113883 (centrado, n-1); sqrt(mean(z^2)) -> 3.31662479.
    // Um desvio não centrado daria sqrt(55/4) = 3,708.
    QVector<PontoInternacional> v;
    for (int k = 1; k <= 5; ++k)
        v << P(0, 0, k);
    ResultadoInternacional r = CalcularInternacional(v, {});
    EXPECT_NEAR(static_cast<double>(r.z.media), 3.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(r.z.desvio), 1.58113883, 1e-8);
    EXPECT_NEAR(static_cast<double>(r.z.rmse), 3.31662479, 1e-8);

    // R: 1.4826*median(abs(c(1,2,3,4,100)-3)) -> 1.4826
    v.back().dz = 100;
    r = CalcularInternacional(v, {});
    EXPECT_NEAR(static_cast<double>(r.nmadZ), 1.4826, 1e-12);

    // Posto mais próximo de 1..20: p95 -> posto ceil(19) = 19 (0,95 × 20 em binário daria o 20.º),
    // p90 -> 18, p68 -> ceil(13,6) = 14.
    QVector<long double> u;
    for (int k = 20; k >= 1; --k)
        u << k;
    const struct {
        int nivel;
        long double esperado;
    } postos[] = {{950, 19}, {900, 18}, {680, 14}, {1000, 20}, {1, 1}};
    for (const auto& p : postos) {
        QVector<long double> c = u;
        EXPECT_EQ(PercentilPosto(c, p.nivel), p.esperado) << p.nivel;
    }
}

TEST(Internacional, Asprs2023AcuraciaDoProdutoETendencia)
{
    // √(1² + 2²) = 2,236 cm: RMSE_V medido de 1 cm e levantamento de 2 cm. R: sqrt(.01^2+.02^2) -> 0.02236067977
    EntradaInternacional e = Classes(std::nullopt, 2.0L);
    e.rmseApoioVcm = 2.0L;
    ResultadoInternacional r = CalcularInternacional(Cruz(0.01L, 0.01L, 0.01L), e);
    EXPECT_NEAR(static_cast<double>(r.rmseVProduto), 0.02236067977, Tol);
    EXPECT_EQ(r.asprs2023V, std::optional<bool>(false)); // 2,24 cm > 2 cm
    EXPECT_FALSE(r.asprs2023ApoioV);                     // 2 cm não é duas vezes melhor que 2 cm
    e.classeVcm = 2.5L;
    r = CalcularInternacional(Cruz(0.01L, 0.01L, 0.01L), e);
    EXPECT_EQ(r.asprs2023V, std::optional<bool>(true));
    // Horizontal: o termo do levantamento é radial, √2 × o valor por eixo.
    // RMSE_H = √2 × 1 cm; com 1 cm por eixo no levantamento: √(2 + 2) = 2 cm.
    e = Classes(2.0L, std::nullopt);
    e.rmseApoioHcm = 1.0L;
    r = CalcularInternacional(Cruz(0.01L, 0.01L), e);
    EXPECT_NEAR(static_cast<double>(r.rmseHProduto), 0.02, Tol);
    EXPECT_EQ(r.asprs2023H, std::optional<bool>(true));

    // Tendência: média acima de 25 % do alvo, pelo valor absoluto (negativa também).
    const struct {
        long double dz;
        bool tendencia;
    } casos[] = {{0.03L, true}, {-0.03L, true}, {0.02L, false}, {-0.02L, false}};
    for (const auto& c : casos) {
        QVector<PontoInternacional> v;
        for (int k = 0; k < 4; ++k)
            v << P(0, 0, c.dz);
        r = CalcularInternacional(v, Classes(std::nullopt, 10.0L));
        EXPECT_EQ(r.tendenciaZ, c.tendencia) << static_cast<double>(c.dz);
    }
}

TEST(Internacional, GrosseirosAcimaDeTresVezesOAlvo)
{
    // Vertical 10 cm: limite 0,30 m; 0,30 exato não é grosseiro, -0,31 é.
    // Horizontal 5 cm: alvo por eixo 0,05/√2; limite 3 × 0,0353553 = 0,1060660 (R: 3*.05/sqrt(2)).
    QVector<PontoInternacional> v = {P(0.01L, 0, 0.05L), P(0, 0.01L, 0.30L), P(0.11L, 0, -0.31L), P(0, -0.106L, 0),
                                     P(0, 0, 0)};
    const ResultadoInternacional r = CalcularInternacional(v, Classes(5.0L, 10.0L));
    const bool h[] = {false, false, true, false, false};
    const bool z[] = {false, false, true, false, false};
    for (int i = 0; i < v.size(); ++i) {
        EXPECT_EQ(r.pontos[i].grosseiroH, h[i]) << i;
        EXPECT_EQ(r.pontos[i].grosseiroV, z[i]) << i;
    }
    EXPECT_EQ(r.grosseirosH, 1);
    EXPECT_EQ(r.grosseirosV, 1);
}

TEST(Internacional, ErroNegativoNaoPassaPeloSinal)
{
    // Discrepâncias todas negativas e grandes: nenhuma tolerância pode aceitá-las.
    QVector<PontoInternacional> v;
    for (int k = 0; k < 10; ++k)
        v << P(-1.5L, -1.5L, -1.5L);
    EntradaInternacional e = Classes(5.0L, 10.0L);
    e.escala = 5000.0L;     // limite NMAS 4,2333 m; radial 2,12 m fica dentro
    e.equidistancia = 2.0L; // limite 1 m; |dz| = 1,5 fica fora
    const ResultadoInternacional r = CalcularInternacional(v, e);
    EXPECT_EQ(r.asprs2014H, std::optional<bool>(false));
    EXPECT_EQ(r.asprs2023H, std::optional<bool>(false));
    EXPECT_EQ(r.asprs2014V, std::optional<bool>(false));
    EXPECT_EQ(r.asprs2023V, std::optional<bool>(false));
    EXPECT_EQ(r.nmasV, std::optional<bool>(false));
    EXPECT_EQ(r.nmasForaV, 10);
    EXPECT_EQ(r.nmasH, std::optional<bool>(true));
    EXPECT_EQ(r.grosseirosV, 10);
    for (const auto& l : r.classes)
        EXPECT_FALSE(l.h2023 || l.v2023) << l.classe.toStdString();
}

TEST(Internacional, NmasNoLimiteDeDezPorCento)
{
    // 1:10.000: 1/30 pol × 10.000 = 8,4667 m (R: 0.0254/30*10000); 1:20.000 usa 1/50 pol = 10,16 m.
    const struct {
        long double escala;
        int fora; // pontos com erro radial de 9 m entre 10
        bool atende;
    } casos[] = {{10000, 1, true}, {10000, 2, false}, {20000, 2, true}, {25000, 0, true}};
    for (const auto& c : casos) {
        QVector<PontoInternacional> v;
        for (int k = 0; k < 10; ++k)
            v << P(k < c.fora ? 9.0L : 1.0L, 0, k == 0 ? 0.6L : 0.1L);
        EntradaInternacional e;
        e.escala = c.escala;
        e.equidistancia = 1.0L;
        const ResultadoInternacional r = CalcularInternacional(v, e);
        EXPECT_EQ(r.nmasH, std::optional<bool>(c.atende)) << static_cast<double>(c.escala) << " " << c.fora;
        // Vertical: 1 de 10 além de 0,5 m: exatamente 10 %, atende.
        EXPECT_EQ(r.nmasForaV, 1);
        EXPECT_EQ(r.nmasV, std::optional<bool>(true));
    }
    QVector<PontoInternacional> v;
    for (int k = 0; k < 10; ++k)
        v << P(0, 0, 0.5L); // no limite: não está além
    EntradaInternacional e;
    e.equidistancia = 1.0L;
    EXPECT_EQ(CalcularInternacional(v, e).nmasForaV, 0);
}

TEST(Internacional, MinimosDeVinteETrintaPontos)
{
    const struct {
        int pontos;
        bool testado, trinta;
    } casos[] = {{19, false, false}, {20, true, false}, {29, true, false}, {30, true, true}};
    for (const auto& c : casos) {
        QVector<PontoInternacional> v;
        for (int k = 0; k < c.pontos; ++k)
            v << P(k % 2 ? 0.01L : -0.01L, k % 2 ? -0.01L : 0.01L, 0.01L);
        const ResultadoInternacional r = CalcularInternacional(v, Classes(5.0L, 5.0L));
        EXPECT_EQ(r.nssdaTestado, c.testado) << c.pontos;
        const Tela t = TelaInternacional(r);
        EXPECT_EQ(t.rotulos.value(RotuloInternacionalNssda).contains(QStringLiteral("Testado")), c.testado) << c.pontos;
        EXPECT_EQ(t.rotulos.value(RotuloInternacionalNssda).contains(QStringLiteral("ao menos 20")), !c.testado);
        EXPECT_EQ(t.rotulos.value(QStringLiteral("NotaAsprs2023")).contains(QStringLiteral("ao menos 30")), !c.trinta);
        EXPECT_EQ(t.rotulos.value(QStringLiteral("NotaAsprs2014")).contains(QStringLiteral("ao menos 20")), !c.testado);
    }
}

TEST(Internacional, VegetadosSoNaVva)
{
    // Não vegetados dz = ±0,05 (NVA RMSE 0,05); vegetados 0,1, -0,2, 0,3:
    // VVA p95 = 0,3 (posto 3 de 3), RMSE_V vegetado = 0,2160247 (R: sqrt(mean(c(.1,-.2,.3)^2))).
    QVector<PontoInternacional> v = {P(0.01L, 0.01L, 0.05L),    P(-0.01L, 0.01L, -0.05L), P(0.01L, -0.01L, 0.05L),
                                     P(-0.01L, -0.01L, -0.05L), P(0, 0, 0.1L, true),      P(0, 0, -0.2L, true),
                                     P(0, 0, 0.3L, true)};
    const ResultadoInternacional r = CalcularInternacional(v, Classes(std::nullopt, 10.0L));
    EXPECT_EQ(r.pontosVNaoVegetados, 4);
    EXPECT_EQ(r.pontosVVegetados, 3);
    EXPECT_NEAR(static_cast<double>(r.zNaoVegetado.rmse), 0.05, Tol);
    EXPECT_NEAR(static_cast<double>(r.asprs2014Nva95), 0.098, Tol);
    ASSERT_TRUE(r.asprs2014Vva95);
    EXPECT_NEAR(static_cast<double>(*r.asprs2014Vva95), 0.3, Tol);
    EXPECT_EQ(r.asprs2014Vva, std::optional<bool>(true)); // no limite de 3 × 10 cm
    ASSERT_TRUE(r.rmseVVegetado);
    EXPECT_NEAR(static_cast<double>(*r.rmseVVegetado), 0.2160246899, Tol);
    EXPECT_EQ(r.asprs2023V, std::optional<bool>(true)); // só os não vegetados decidem
    // NSSDA e LE usam todos os pontos verticais.
    EXPECT_EQ(r.z.n, 7);
    // Sem vegetados não há VVA.
    v.resize(4);
    EXPECT_FALSE(CalcularInternacional(v, Classes(std::nullopt, 10.0L)).asprs2014Vva95);
}

TEST(Internacional, CeLeEClassesPorTabela)
{
    // σ_c = RMSE_r/√2 = 0,03; CE90 = 2,1460 × 0,03; LE95 = 1,96 × RMSE_z (0,01).
    ResultadoInternacional r = CalcularInternacional(Cruz(0.03L, 0.03L, 0.01L), {});
    EXPECT_NEAR(static_cast<double>(r.sigmaC), 0.03, Tol);
    EXPECT_NEAR(static_cast<double>(r.ce[2]), 0.06438, Tol);
    EXPECT_NEAR(static_cast<double>(r.ce[3]), 0.073431, Tol);
    EXPECT_NEAR(static_cast<double>(r.le[3]), 0.0196, Tol);
    EXPECT_EQ(MedidasCe[2].iso, 44);
    EXPECT_EQ(MedidasLe[3].iso, 36);
    // Classes comuns: RMSE_x = RMSE_y = 3 cm, RMSE_H = 4,24 cm; RMSE_V = 1 cm.
    const struct {
        int indice; // 1, 2, 5, 10, 25, 50, 100 cm
        bool h2014, h2023, v;
    } esperado[] = {{0, false, false, true}, {1, false, false, true}, {2, true, true, true}, {3, true, true, true}};
    for (const auto& c : esperado) {
        EXPECT_EQ(r.classes[c.indice].h2014, c.h2014) << c.indice;
        EXPECT_EQ(r.classes[c.indice].h2023, c.h2023) << c.indice;
        EXPECT_EQ(r.classes[c.indice].v2023, c.v) << c.indice;
    }
    // PEC-PCD a 1:1.000: A = PEC 0,28 m e EP 0,17 m.
    EntradaInternacional e;
    e.escala = 1000.0L;
    r = CalcularInternacional(Cruz(0.03L, 0.03L), e);
    ASSERT_EQ(r.pec.size(), 4);
    EXPECT_NEAR(static_cast<double>(r.pec[0].pec), 0.28, 1e-12);
    EXPECT_NEAR(static_cast<double>(r.pec[0].ep), 0.17, 1e-12);
    EXPECT_TRUE(r.pec[0].atende);
    r = CalcularInternacional(Cruz(0.3L, 0.3L), e);
    EXPECT_FALSE(r.pec[0].atende);
    EXPECT_TRUE(r.pec[3].atende); // D: PEC 1 m, EP 0,6 m; RMSE_r 0,424
}

TEST(Internacional, LinhaDoResumo)
{
    const struct {
        std::optional<long double> h, v;
        long double erro;
        const char* linha;
    } casos[] = {
        {5.0L, 10.0L, 0.01L, "ASPRS 2023: classe horizontal de 5 cm e vertical de 10 cm atendidas"},
        {1.0L, 10.0L, 0.01L, "ASPRS 2023: classe horizontal de 1 cm não atendida; classe vertical de 10 cm atendida"},
        {2.5L, std::nullopt, 0.01L, "ASPRS 2023: classe horizontal de 2,5 cm atendida"},
    };
    for (const auto& c : casos) {
        const ResultadoInternacional r = CalcularInternacional(Cruz(c.erro, c.erro, c.erro), Classes(c.h, c.v));
        EXPECT_EQ(TelaInternacional(r).rotulos.value(RotuloInternacionalAcuracia), QString::fromUtf8(c.linha));
    }
}

} // namespace

namespace {

TEST(Internacional, MetrosComQuatroCasas)
{
    const struct {
        long double v;
        const char* texto;
    } casos[] = {{0.00004L, "0"},   {-0.00004L, "0"},         {1.5L, "1,5"},
                 {-0.61L, "-0,61"}, {4.655250777L, "4,6553"}, {1234567.12344L, "1234567,1234"},
                 {2.0L, "2"},       {0.0734316L, "0,0734"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoMetros(c.v), QString::fromUtf8(c.texto)) << static_cast<double>(c.v);
}

} // namespace

namespace {

// Os pontos escritos direto na saída têm os bytes da lista montada em JSON pelo Qt (a saída
// do CLI de antes), com grosseiros, vegetados, sem vertical e números quebrados.
TEST(Internacional, PontosNaSaidaComoNoJsonDoQt)
{
    QVector<PontoInternacional> pontos = Cruz(0.0312L, -0.0147L, 0.021L, 6);
    pontos << P(0.9L, 0.0L, 1.7L) << P(1.0L / 3, -2.0L / 7, 0.0L, true);
    pontos[3].vertical = false;
    pontos[5].horizontal = false;
    for (int i = 0; i < pontos.size(); ++i)
        pontos[i].id = QStringLiteral("P%1").arg(i + 1);
    const ResultadoInternacional r = CalcularInternacional(pontos, Classes(5, 10));
    ASSERT_EQ(r.pontos.size(), pontos.size());

    QByteArray bytes;
    DestinoBytes destino(bytes);
    FluxoSaida f(destino);
    EscritorJson j(f);
    EscreverPontosInternacional(r, j);
    j.Terminar();
    EXPECT_EQ(bytes, QJsonDocument(PontosInternacionalJson(r)).toJson(QJsonDocument::Indented));
    EXPECT_TRUE(bytes.contains("\"grosseiro_horizontal\": true")) << "o caso deveria ter um grosseiro";
}

} // namespace
