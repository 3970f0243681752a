// tarvik-cli: a saída padrão só recebe um documento depois que a análise gravou a tabela, e uma
// falha de escrita na saída (disco cheio, leitor que fechou) é erro, não sucesso calado.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

namespace {

class CliSaidaFluxo : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = dir.path() + QStringLiteral("/proj");
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        // Pontos bastantes para a saída passar de muitas vezes o buffer de um pipe.
        QByteArray texto;
        for (int i = 0; i < 3000; ++i)
            texto += QStringLiteral("P%1;Marco %1;%2,5;%3,25;700;%4,75;%5,5;700,5\n")
                         .arg(i, 5, 10, QLatin1Char('0'))
                         .arg(350000 + i)
                         .arg(7450000 + i)
                         .arg(350000 + i + (i % 7))
                         .arg(7450000 + i - (i % 5))
                         .toUtf8();
        const QString arquivo = dir.filePath(QStringLiteral("pontos.txt"));
        apoio::GravarArquivo(arquivo, texto);
        const apoio::Saida imp =
            apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"), arquivo});
        ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
    }

    // O programa com a saída padrão num arquivo dado (/dev/full: toda escrita falha).
    apoio::Saida ComSaidaEm(const QString& destino, const QStringList& args)
    {
        QProcess p;
        p.setStandardOutputFile(destino);
        p.start(QStringLiteral(TARVIK_CLI), args);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}, p.readAllStandardError()};
    }

    QStringList Planimetria() const
    {
        return {QStringLiteral("analisar"),
                pasta,
                QStringLiteral("decreto-planimetria"),
                QStringLiteral("--escala"),
                "25000",
                QStringLiteral("--area"),
                "100",
                "--opcao",
                "TesteNormalidade=1"};
    }

    QTemporaryDir dir;
    QString pasta;
};

} // namespace

TEST_F(CliSaidaFluxo, AnaliseQueNaoGravaATabelaNaoEscreveNada)
{
    // Uma pasta no lugar do índice: a gravação da tabela falha no fim da análise.
    ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("/dadospec.PX")));
    ASSERT_TRUE(QDir(pasta).mkdir(QStringLiteral("dadospec.PX")));
    const apoio::Saida s = apoio::ExecutarCli(Planimetria());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.saida.isEmpty()) << s.saida.left(200).constData();
    EXPECT_TRUE(s.erro.contains("há uma pasta com esse nome")) << s.erro.constData();
}

TEST_F(CliSaidaFluxo, SaidaQueNaoAceitaBytesEErroComMensagem)
{
    struct Caso {
        QStringList args;
    };
    const Caso casos[] = {
        {{QStringLiteral("listar"), pasta, QStringLiteral("coordenadas"), QStringLiteral("--json")}},
        {{QStringLiteral("listar"), pasta, QStringLiteral("coordenadas")}},
        {{QStringLiteral("projeto"), pasta}},
        {Planimetria()},
    };
    for (const Caso& c : casos) {
        const apoio::Saida s = ComSaidaEm(QStringLiteral("/dev/full"), c.args);
        EXPECT_EQ(s.codigo, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.erro, QByteArray("Não foi possível escrever a saída: não há espaço no disco.\n"))
            << c.args.join(' ').toStdString();
    }
    // A análise gravou a tabela antes de escrever: as discrepâncias estão lá.
    const apoio::Saida l = apoio::ExecutarCli({QStringLiteral("listar"), pasta, "coordenadas", "--json"});
    ASSERT_EQ(l.codigo, 0);
    const QJsonArray a = QJsonDocument::fromJson(l.saida).array();
    ASSERT_EQ(a.size(), 3000);
    EXPECT_DOUBLE_EQ(a[1].toObject().value(QStringLiteral("Residuo_E")).toDouble(), -1.25); // teste − referência
}

TEST_F(CliSaidaFluxo, LeitorQueFechaOPipeDaErroEnaoMorteCalada)
{
    // head lê um pedaço e sai; as escritas seguintes dão EPIPE.
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                     QStringLiteral("\"$0\" \"$@\" | head -c 10 >/dev/null; "
                                                    "exit ${PIPESTATUS[0]}"),
                                     QStringLiteral(TARVIK_CLI), QStringLiteral("listar"), pasta,
                                     QStringLiteral("coordenadas"), QStringLiteral("--json")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardError(),
              QByteArray("Não foi possível escrever a saída: ela foi fechada antes do fim.\n"));
}
