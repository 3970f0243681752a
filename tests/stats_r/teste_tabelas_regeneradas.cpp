// As constantes das tabelas críticas são exatamente o que o script do R produz.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// Runs the R script and compares its standard output with the header in src/stats byte for byte,
// so a change in a constant, a space or a line ending on either side fails the test.
TEST(TabelasR, ScriptRegeneraAsConstantes)
{
    QDir raiz(QStringLiteral(TARVIK_DADOS_TESTE));
    // Both relative paths below start from the folder two levels above the test data.
    ASSERT_TRUE(raiz.cdUp() && raiz.cdUp());
    QProcess r;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the child's text does not follow the
    // machine's settings.
    amb.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    amb.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    r.setProcessEnvironment(amb);
    r.start(QStringLiteral("Rscript"),
            {QStringLiteral("--vanilla"), raiz.filePath(QStringLiteral("tools/tabelas_estatisticas.R"))});
    ASSERT_TRUE(r.waitForFinished(60000)) << "Rscript não terminou";
    ASSERT_EQ(r.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    QFile f(raiz.filePath(QStringLiteral("src/stats/tabelas_valores.h")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAllStandardOutput(), f.readAll());
}
