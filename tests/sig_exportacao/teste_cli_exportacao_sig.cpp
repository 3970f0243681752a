// tarvik-cli exportar-sig, pelo programa de verdade.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/protecao_saida.h"

#include "comum/apoio.h"
#include "data/ArmazemParadox.h"
#include "data/metadados_projeto.h"
#include "sig_exportacao/leitura_ogr.h"

namespace {

const QString kExemplo = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/ortoimagem_1-25000_40pontos.txt");

class CliExportacaoSig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a broken folder or import is
        // reported here and not as an export error.
        ASSERT_TRUE(dir.isValid());
        projeto = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(projeto);
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
        const auto s = apoio::ExecutarCli({"importar", projeto, "coordenadas", kExemplo});
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    }
    // Writes the metadata straight into the project folder, without going through the program. It
    // is a separate step so that the other tests can see the export of a project with no system.
    void DefinirSrc()
    {
        MetadadosProjeto m;
        m.epsg = 31983;
        m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
        GravarMetadadosProjeto(projeto, m);
    }
    static QJsonObject Json(const apoio::Saida& s) { return QJsonDocument::fromJson(s.saida).object(); }

    QTemporaryDir dir;
    QString projeto;
};

TEST_F(CliExportacaoSig, AnalisaExportaEResume)
{
    DefinirSrc();
    const QString arquivo = dir.filePath(QStringLiteral("pontos.gpkg"));
    // Points and residuals get the same path, which only works because a GeoPackage can hold both
    // layers. TesteNormalidade=1 picks Jarque-Bera, so the run does not depend on R.
    const auto s =
        apoio::ExecutarCli({"exportar-sig", projeto, arquivo, "--residuos", arquivo, "--analise", "decreto-planimetria",
                            "--escala", "25000", "--area", "100", "--unidade", "km2", "--opcao", "TesteNormalidade=1"});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.isEmpty()) << s.erro.toStdString();
    // The whole object is compared, so an extra or missing key fails the test just as a wrong
    // value does.
    const QJsonObject esperado{
        {"arquivo", arquivo},
        {"formato", "gpkg"},
        {"camada", "pontos"},
        {"pontos", 40},
        {"src", QJsonObject{{"epsg", 31983}, {"nome", "SIRGAS 2000 / UTM zone 23S"}}},
        {"classe", "Classe A"},
        {"residuos", QJsonObject{{"arquivo", arquivo}, {"formato", "gpkg"}, {"camada", "residuos"}, {"linhas", 40}}},
    };
    EXPECT_EQ(Json(s), esperado) << s.saida.toStdString();

    // A análise gravou as discrepâncias na tabela, e elas estão na camada.
    const leitura_ogr::Camada c = leitura_ogr::Ler(arquivo, QStringLiteral("pontos"));
    // Fatal on purpose: the next lines index the first feature.
    ASSERT_EQ(c.feicoes.size(), 40);
    EXPECT_EQ(c.epsg, 31983);
    const leitura_ogr::Feicao& p01 = c.feicoes[0];
    EXPECT_EQ(p01.campos.value(QStringLiteral("ponto")).toString(), QStringLiteral("P01"));
    EXPECT_EQ(p01.campos.value(QStringLiteral("descricao")).toString(), QStringLiteral("Canto de edificação"));
    // P01: teste 354199,368 / 7454240,149; referência 354197,867 / 7454239,846.
    EXPECT_DOUBLE_EQ(p01.campos.value(QStringLiteral("res_e")).toDouble(), 1.501);
    // Residuals are test minus reference: 354199.368 - 354197.867 = 1.501 in E and 7454240.149 -
    // 7454239.846 = 0.303 in N. Swapping the operands would flip both signs.
    EXPECT_DOUBLE_EQ(p01.campos.value(QStringLiteral("res_n")).toDouble(), 0.303);
    EXPECT_EQ(p01.campos.value(QStringLiteral("classe")).toString(), QStringLiteral("Classe A"));
    EXPECT_EQ(leitura_ogr::Ler(arquivo, QStringLiteral("residuos")).feicoes.size(), 40);
}

TEST_F(CliExportacaoSig, SemSistemaAvisaNaSaidaDeErro)
{
    // The name has no extension, so --formato decides the format and .shp is appended to the path
    // reported and written.
    const QString arquivo = dir.filePath(QStringLiteral("pontos"));
    const auto s = apoio::ExecutarCli({"exportar-sig", projeto, arquivo, "--formato", "shp"});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // The warning goes to the error output while the code stays 0, which keeps the standard output
    // parseable as JSON.
    EXPECT_EQ(s.erro, QByteArray("O projeto não tem sistema de coordenadas; defina com tarvik-cli projeto PASTA "
                                 "--src EPSG:N.\n"));
    const QJsonObject o = Json(s);
    EXPECT_EQ(o.value("arquivo").toString(), arquivo + QStringLiteral(".shp"));
    EXPECT_EQ(o.value("formato").toString(), QStringLiteral("shp"));
    EXPECT_EQ(o.value("camada").toString(), QStringLiteral("pontos"));
    // A missing key yields an undefined value, for which isNull is false; these checks therefore
    // require the keys to be present with an explicit null.
    EXPECT_TRUE(o.value("src").isNull());
    EXPECT_TRUE(o.value("classe").isNull());
    EXPECT_TRUE(o.value("residuos").isNull());
    EXPECT_EQ(leitura_ogr::Ler(arquivo + QStringLiteral(".shp")).feicoes.size(), 40);
}

TEST_F(CliExportacaoSig, RecusasEErrosDeUso)
{
    struct Caso {
        QStringList args;
        int codigo;
        QString comeco; // começo da saída de erro
    };
    const QString ok = dir.filePath(QStringLiteral("ok.gpkg"));
    const QString db = QDir(projeto).filePath(QStringLiteral("dadospec.DB"));
    // The first four rows are usage errors (2). The last two are well-formed commands refused
    // while running (1): a project table as destination, and an analysis given an area but no
    // scale. The empty prefix in the last row matches whatever text comes, so there only the
    // non-empty check below counts.
    const Caso casos[] = {
        {{"exportar-sig", projeto}, 2, "Informe a pasta do projeto e o arquivo."},
        {{"exportar-sig", projeto, ok, "--formato", "kml"},
         2,
         "Formato desconhecido: 'kml' (use gpkg, shp ou geojson)."},
        {{"exportar-sig", projeto, ok, "--escala", "25000"},
         2,
         "A opção --escala só vale com --analise decreto-planimetria."},
        {{"exportar-sig", projeto, ok, "--analise", "incra"},
         2,
         "Análise não aceita aqui: 'incra' (use decreto-planimetria)."},
        {{"exportar-sig", projeto, db}, 1, MensagemSaidaProtegida(db) + QLatin1Char('\n')},
        {{"exportar-sig", projeto, ok, "--analise", "decreto-planimetria", "--area", "100"}, 1, ""},
    };
    for (const Caso& c : casos) {
        const auto s = apoio::ExecutarCli(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(s.erro).startsWith(c.comeco)) << s.erro.toStdString();
        EXPECT_FALSE(s.erro.isEmpty());
        EXPECT_TRUE(s.saida.isEmpty()) << s.saida.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(ok));
    // The project sits in a subfolder, so the root of the temporary folder must hold no file at
    // all, hidden leftovers included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
