// Shapiro-Wilk com o R de verdade e o executor de processo real.
// Os valores esperados foram calculados uma vez pelo próprio R 4.2 (shapiro.test, com
// print(..., digits = 15)); a transcrição traz W com 5 e p com 4 algarismos significativos
// e o programa ainda arredonda para 4 decimais, daí a tolerância de 0,0001.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <csignal>
#include <sys/types.h>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "stats/r_shapiro.h"

namespace {

constexpr long double kTol = 0.0001L;

QVector<Fixo4> Lista(std::initializer_list<long double> v)
{
    QVector<Fixo4> l;
    for (long double x : v)
        l.append(Fixo4::De(x));
    return l;
}

// Lista "a" das contas no R.
const QVector<Fixo4> kA =
    Lista({0.1234L, -0.2311L, 0.0456L, 0.3120L,  -0.0987L, 0.1543L, -0.4012L, 0.2210L, 0.0034L,  -0.1765L,
           0.2891L, -0.0543L, 0.1102L, -0.3321L, 0.0765L,  0.1987L, -0.2456L, 0.0321L, -0.0112L, 0.1678L});
// Duas observações grosseiras: p-value em e-notação (2.453e-08).
const QVector<Fixo4> kO = Lista({0.01L,  0.02L,  0.015L, 0.012L, 0.018L, 0.011L, 0.013L, 0.016L, 0.014L, 0.017L,
                                 0.019L, 0.012L, 0.015L, 0.013L, 0.016L, 0.014L, 0.011L, 0.018L, 0.9L,   1.5L});

// Processo ainda vivo? Um zumbi já terminou.
bool Vivo(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const qsizetype fecha = s.lastIndexOf(')');
    return fecha < 0 || s.mid(fecha + 2, 1) != "Z";
}

class RReal : public testing::Test {
protected:
    // Cada teste começa sem a pasta R: os lançadores voltam da pasta share.
    void SetUp() override { QDir(PastaR()).removeRecursively(); }
    void TearDown() override { QDir(PastaR()).removeRecursively(); }

    void Lancador(const QString& base, const QByteArray& corpo)
    {
        QDir().mkpath(PastaR());
        apoio::GravarArquivo(CaminhoLancadorR(base), "#!/bin/sh\n" + corpo);
    }

    ExecutorRProcesso executor;
};

} // namespace

TEST_F(RReal, ListaConhecidaUmaLista)
{
    const ResultadoShapiro r = ShapiroWilkViaR(executor, BaseSwDlz, {kA}, {"H"});
    ASSERT_EQ(r.size(), 1);
    EXPECT_NEAR(r[0].W.Valor(), 0.960263489621799L, kTol);
    EXPECT_NEAR(r[0].P.Valor(), 0.549126617787509L, kTol);
    // O lançador apagado voltou da pasta share.
    EXPECT_TRUE(QFileInfo::exists(CaminhoLancadorR(BaseSwDlz)));
    EXPECT_TRUE(apoio::LerArquivo(CaminhoTranscricaoR(BaseSwDlz)).contains("W = 0.96026, p-value = 0.5491"));
}

TEST_F(RReal, TresListasNaOrdemComValoresIguaisPerturbados)
{
    // dy com todos os valores iguais: o R testa c(1.501, 1.5, 1.5, 1.5, 1.5, 1.5).
    const ResultadoShapiro r =
        ShapiroWilkViaR(executor, BaseSwDl, {kA, Lista({1.5L, 1.5L, 1.5L, 1.5L, 1.5L, 1.5L}), kO});
    ASSERT_EQ(r.size(), 3);
    EXPECT_NEAR(r[0].W.Valor(), 0.960263489621799L, kTol);
    EXPECT_NEAR(r[0].P.Valor(), 0.549126617787509L, kTol);
    EXPECT_NEAR(r[1].W.Valor(), 0.496094403311629L, kTol);
    EXPECT_EQ(r[1].P, Fixo4()); // 2.073e-05 < 0,00005
    EXPECT_NEAR(r[2].W.Valor(), 0.36722L, kTol);
    EXPECT_EQ(r[2].P, Fixo4()); // 2.453e-08
    const QByteArray t = apoio::LerArquivo(CaminhoTranscricaoR(BaseSwDl));
    EXPECT_TRUE(t.contains("p-value = 2.073e-05")) << t.constData();
}

TEST_F(RReal, TresValoresIguaisUmaLista)
{
    // shapiro.test(c(0.201, 0.2, 0.2)) no R: "W = 0.75, p-value < 2.2e-16".
    const ResultadoShapiro r = ShapiroWilkViaR(executor, BaseSwDlz, {Lista({0.2L, 0.2L, 0.2L})});
    ASSERT_EQ(r.size(), 1);
    EXPECT_NEAR(r[0].W.Valor(), 0.75L, kTol);
    EXPECT_NEAR(r[0].P.Valor(), 0.0L, kTol);
}

TEST_F(RReal, CincoMilValoresMuitoAssimetricosDaoPValueNaFormaDeDesigualdade)
{
    // round(1.002^(0:4999), 4) no R: W = 0.566049770481297, "p-value < 2.2e-16".
    QVector<Fixo4> z;
    for (int i = 0; i < 5000; ++i)
        z.append(Fixo4::De(std::pow(1.002L, static_cast<long double>(i))));
    const ResultadoShapiro r = ShapiroWilkViaR(executor, BaseSwIncra, {z, kA, z}, {"E", "N", "2D"});
    ASSERT_EQ(r.size(), 3);
    EXPECT_NEAR(r[0].W.Valor(), 0.566049770481297L, kTol);
    EXPECT_EQ(r[0].P, Fixo4());
    EXPECT_NEAR(r[1].P.Valor(), 0.549126617787509L, kTol);
    EXPECT_EQ(r[2].W, r[0].W);
    EXPECT_TRUE(apoio::LerArquivo(CaminhoTranscricaoR(BaseSwIncra)).contains("p-value < 2.2e-16"));
}

TEST_F(RReal, ListaCurtaParaAntesDoR)
{
    try {
        ShapiroWilkViaR(executor, BaseSwDlz, {Lista({0.1L, 0.2L})}, {"Di"});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 0);
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias "
                                 "Di: ela tem 2 valores, e o R só testa listas de 3 a 5000 valores."));
    }
    EXPECT_FALSE(QFileInfo::exists(CaminhoTranscricaoR(BaseSwDlz)));
}

TEST_F(RReal, TempoEsgotadoEncerraOLancadorEOsFilhos)
{
    // Um filho em segundo plano: sem o grupo de processos ele ficaria órfão.
    Lancador(BaseSwDlz, "sleep 60 &\necho $! > \"${0%/*}/filho.pid\"\nwait\n");
    ExecutorRProcesso curto(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
    QElapsedTimer relogio;
    relogio.start();
    try {
        ShapiroWilkViaR(curto, BaseSwDlz, {kA});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 3);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                               "processamento do teste de normalidade.\nO R não terminou em 1 s."));
    }
    EXPECT_LT(relogio.elapsed(), 5000);
    const qint64 filho = apoio::LerArquivo(PastaR() + "/filho.pid").trimmed().toLongLong();
    ASSERT_GT(filho, 0);
    // O sinal já foi entregue; só falta o sistema recolher o processo.
    for (int i = 0; i < 100 && Vivo(filho); ++i)
        QThread::msleep(20);
    EXPECT_FALSE(Vivo(filho));
}

TEST_F(RReal, RAusenteDaMensagem3)
{
    ExecutorRProcesso semR;
    semR.Ambiente().insert(QStringLiteral("PATH"), QStringLiteral("/caminho/inexistente"));
    try {
        ShapiroWilkViaR(semR, BaseSwDl, {kA, kA, kA});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 3);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                               "processamento do teste de normalidade.\n"
                                               "O R não foi encontrado (Rscript não está no PATH)."));
        EXPECT_TRUE(e.Detalhe().contains(QStringLiteral("R não encontrado"))) << e.Detalhe().toStdString();
    }
}

TEST_F(RReal, LancadorQueFalhaDaMensagem3)
{
    Lancador(BaseSwIncra, "echo 'falhou aqui' >&2\nexit 2\n");
    try {
        ShapiroWilkViaR(executor, BaseSwIncra, {kA, kA, kA});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 3);
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("normalidade.\nO R terminou com o código de saída 2.")))
            << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Detalhe().contains(QStringLiteral("código de saída 2")));
        EXPECT_TRUE(e.Detalhe().contains(QStringLiteral("falhou aqui")));
    }
}

TEST_F(RReal, LancadorSemResultadoDaMensagem4)
{
    // Termina bem mas a transcrição não traz as linhas de resultado.
    Lancador(BaseSwDlz, "cd \"${0%/*}\" && echo 'nada' > sw_dlz.Rout\n");
    try {
        ShapiroWilkViaR(executor, BaseSwDlz, {kA});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 4);
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Manipulação com R inconsistente (4). Não foi possível obter o resultado.\n"
                                 "A transcrição do R traz 0 resultados para 1 lista."));
    }
}

TEST_F(RReal, ExecutorRelataCodigoEMensagens)
{
    Lancador(BaseSwDlz, "echo \"idioma=$LANGUAGE local=$LC_ALL pasta=$(pwd)\"\nexit 5\n");
    const ExecucaoR e = executor.Executar(CaminhoLancadorR(BaseSwDlz));
    EXPECT_EQ(e.fim, ExecucaoR::Fim::Concluiu);
    EXPECT_EQ(e.codigoSaida, 5);
    EXPECT_TRUE(e.mensagens.contains(QStringLiteral("idioma=en local=C.UTF-8 pasta=") + PastaR()))
        << e.mensagens.toStdString();
}

TEST_F(RReal, FilhoEmSegundoPlanoNaoSobreviveAUmaExecucaoBemSucedida)
{
    // O lançador roda o R de verdade e deixa para trás um processo em segundo plano, que
    // ainda segura a saída do lançador.
    Lancador(BaseSwDlz, "cd \"${0%/*}\" || exit 1\nsleep 100 &\necho $! > filho.pid\n"
                        "Rscript --vanilla sw_dlz.r > sw_dlz.Rout 2>&1\n");
    const ResultadoShapiro r = ShapiroWilkViaR(executor, BaseSwDlz, {kA});
    ASSERT_EQ(r.size(), 1);
    EXPECT_NEAR(r[0].W.Valor(), 0.960263489621799L, kTol);
    const qint64 filho = apoio::LerArquivo(PastaR() + "/filho.pid").trimmed().toLongLong();
    ASSERT_GT(filho, 0);
    for (int i = 0; i < 100 && Vivo(filho); ++i)
        QThread::msleep(20);
    // kill(pid, 0) ainda aceita um zumbi que o processo que o adotou não recolheu.
    EXPECT_TRUE(::kill(static_cast<pid_t>(filho), 0) != 0 || !Vivo(filho));
}

TEST_F(RReal, RMortoPorSinalDizOSinal)
{
    Lancador(BaseSwDlz, "kill -SEGV $$\n");
    try {
        ShapiroWilkViaR(executor, BaseSwDlz, {kA});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 3);
        EXPECT_EQ(e.Causa(), QStringLiteral("O R foi encerrado pelo sinal %1.").arg(SIGSEGV));
    }
}
