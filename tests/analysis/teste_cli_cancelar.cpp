// Ctrl+C no "tarvik-cli analisar": sobre uma tabela grande, a execução para no próximo passo,
// sai com 130 e "Análise cancelada." na saída de erro, sem JSON, e a tabela fica com cada passo
// inteiro (as discrepâncias de todos os pontos ou de nenhum).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "data/Tabela.h"
#include "data/esquema.h"

namespace {

// Pontos bastantes para que a execução dure bem mais que a espera antes do Ctrl+C.
constexpr int PontosGrandes = 500000;

class CliCancelar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.path() + QStringLiteral("/proj");
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        // Pontos numa grade de 10 m com discrepâncias de até 2 m, sem descrição.
        QByteArray texto;
        texto.reserve(PontosGrandes * 64);
        for (int i = 0; i < PontosGrandes; ++i) {
            const double e = 500000.0 + (i % 500) * 10.0, n = 7000000.0 + (i / 500) * 10.0;
            const double de = ((i * 37) % 400 - 200) / 100.0, dn = ((i * 53) % 400 - 200) / 100.0;
            texto += QStringLiteral("P%1;%2;%3;800,00;%4;%5;800,50\r\n")
                         .arg(i, 6, 10, QLatin1Char('0'))
                         .arg(QString::number(e + de, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))
                         .arg(QString::number(n + dn, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))
                         .arg(QString::number(e, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))
                         .arg(QString::number(n, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))
                         .toLatin1();
        }
        const QString arquivo = dir.path() + QStringLiteral("/grande.txt");
        apoio::GravarArquivo(arquivo, texto);
        const apoio::Saida imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                                     QStringLiteral("--estrutura"), QStringLiteral("1"), arquivo});
        ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
    }

    QStringList Argumentos() const
    {
        return {QStringLiteral("analisar"),
                pasta,
                QStringLiteral("decreto-planimetria"),
                QStringLiteral("--escala"),
                QStringLiteral("25000"),
                QStringLiteral("--area"),
                QStringLiteral("100"),
                QStringLiteral("--opcao"),
                QStringLiteral("TesteNormalidade=1")};
    }

    // Quantos registros têm Residuo_E = E_Imagem − E_Campo (a discrepância desta execução).
    int DiscrepanciasGravadas()
    {
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta + QLatin1Char('/'));
        t.Open();
        int n = 0;
        for (int i = 0; i < t.RecordCount(); ++i) {
            t.MoverPara(i);
            if (!t.IsNull(QStringLiteral("Residuo_E")) &&
                std::abs(t.AsFloat(QStringLiteral("Residuo_E")) -
                         (t.AsFloat(QStringLiteral("E_Imagem")) - t.AsFloat(QStringLiteral("E_Campo")))) < 1e-3)
                ++n;
        }
        t.Close();
        return n;
    }

    QTemporaryDir dir;
    QString pasta;
};

} // namespace

// O sinal de verdade, mandado pelo próprio programa quando a barra chega à posição dada
// (gancho de teste TARVIK_TESTE_SINAL_EM): antes das discrepâncias e depois delas.
TEST_F(CliCancelar, SinalNumPassoDeixaATabelaComPassosInteiros)
{
    const struct {
        const char* posicao;
        int gravadas;
    } casos[] = {{"0", 0}, {"20", PontosGrandes}, {"60", PontosGrandes}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.posicao);
        qputenv("TARVIK_TESTE_SINAL_EM", c.posicao);
        const apoio::Saida s = apoio::ExecutarCli(Argumentos());
        qunsetenv("TARVIK_TESTE_SINAL_EM");
        EXPECT_EQ(s.codigo, 130);
        EXPECT_EQ(s.erro.trimmed(), QStringLiteral("Análise cancelada.").toUtf8());
        EXPECT_TRUE(s.saida.isEmpty());
        EXPECT_EQ(DiscrepanciasGravadas(), c.gravadas);
    }
    // Sem o sinal, a mesma execução vai até o fim.
    const apoio::Saida s = apoio::ExecutarCli(Argumentos());
    EXPECT_EQ(s.codigo, 0) << s.erro.constData();
    EXPECT_TRUE(s.saida.contains("\"veredito\""));
}

// Ctrl+C vindo de fora, no meio da execução. O momento certo depende da máquina: cedo demais
// (antes do tratador) o sinal derruba o programa, tarde demais a execução já terminou; a
// espera é ajustada até o sinal cair no meio da execução.
TEST_F(CliCancelar, SigintDeFora)
{
    int espera = 500;
    bool noMeio = false;
    for (int tentativa = 0; tentativa < 8 && !noMeio; ++tentativa) {
        QProcess p;
        p.start(QStringLiteral(TARVIK_CLI), Argumentos());
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(espera));
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitStatus() != QProcess::NormalExit) { // antes do tratador
            espera = espera * 3 / 2;
            continue;
        }
        if (p.exitCode() == 0) { // já tinha terminado
            espera = espera * 2 / 3;
            continue;
        }
        noMeio = true;
        EXPECT_EQ(p.exitCode(), 130);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_EQ(p.readAllStandardError().trimmed(), QStringLiteral("Análise cancelada.").toUtf8());
        const int n = DiscrepanciasGravadas();
        EXPECT_TRUE(n == 0 || n == PontosGrandes) << n;
    }
    EXPECT_TRUE(noMeio) << "o sinal nunca caiu no meio da execução";
}
