// As cinco análises com o Shapiro-Wilk pelo R e pelo programa, pela linha de comando sobre os
// exemplos: a saída JSON é a mesma byte a byte, e pelo programa nenhum script nem transcrição
// vai para a pasta R.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "stats/r_shapiro.h"

namespace {

const QString kExemplos = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/");

// An ASSERT that fails leaves the whole test, so the cases after it do not run; a failed EXPECT
// only marks the current case and lets the loop go on.
TEST(MotorShapiroR, AsCincoAnalisesDaoAMesmaSaidaPeloRePeloPrograma)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* tabela;
        const char* exemplo;
        QStringList analise;
        const char* campoW;
    } casos[] = {
        {"coordenadas",
         "ortoimagem_1-25000_40pontos.txt",
         {"decreto-planimetria", "--escala", "25000", "--area", "100"},
         "ShapiroW_2D"},
        {"coordenadas",
         "altimetria_equidistancia-5m_30pontos.txt",
         {"decreto-altimetria", "--equidistancia", "5"},
         "ShapiroW_H"},
        {"coordenadas", "incra_30vertices.txt", {"incra"}, "ShapiroW_N"},
        {"distancias", "nbr13133_1-1000_25distancias.txt", {"nbr-planimetria", "--escala", "1000"}, "ShapiroW"},
        {"distancias", "nbr13133_1-1000_25distancias.txt", {"nbr-altimetria", "--equidistancia", "1"}, "ShapiroW"},
    };
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.analise.first().toStdString());
        // Numbered by position because two cases import the same example file; the counter gives
        // each case a project of its own.
        const QString pasta = dir.filePath(QString::number(k++));
        ASSERT_EQ(apoio::ExecutarCli({"novo-projeto", pasta}).codigo, 0);
        ASSERT_EQ(apoio::ExecutarCli({"importar", pasta, QLatin1String(c.tabela), kExemplos + QLatin1String(c.exemplo)})
                      .codigo,
                  0);
        const QStringList args = QStringList{"analisar", pasta} + c.analise;
        const apoio::Saida peloR = apoio::ExecutarCli(args);
        ASSERT_EQ(peloR.codigo, 0) << peloR.erro.toStdString();
        // A missing field or unreadable JSON also ends up as 0.0 here, so the check below fails
        // for a wrong field name as well as for a test that did not run.
        const double w = QJsonDocument::fromJson(peloR.saida)
                             .object()
                             .value(QStringLiteral("resultado"))
                             .toObject()
                             .value(QLatin1String(c.campoW))
                             .toDouble();
        EXPECT_GT(w, 0.0); // o Shapiro-Wilk rodou

        // Clears what the R run left behind. Without this, the existence checks below would find
        // the first run's script and transcript and fail even if the second run wrote nothing.
        QDir(PastaR()).removeRecursively();
        // Same arguments plus the engine option, so the engine is the only thing that differs
        // between the two outputs.
        const apoio::Saida peloPrograma = apoio::ExecutarCli(args + QStringList{"--opcao", "MotorShapiroWilk=2"});
        ASSERT_EQ(peloPrograma.codigo, 0) << peloPrograma.erro.toStdString();
        EXPECT_EQ(peloPrograma.saida, peloR.saida);
        // Looks for all three script names in every case, whichever of them the analysis would
        // have used with R.
        for (const char* base : {BaseSwDl, BaseSwDlz, BaseSwIncra}) {
            EXPECT_FALSE(QFileInfo::exists(CaminhoScriptR(QLatin1String(base)))) << base;
            EXPECT_FALSE(QFileInfo::exists(CaminhoTranscricaoR(QLatin1String(base)))) << base;
        }
    }
}

} // namespace
