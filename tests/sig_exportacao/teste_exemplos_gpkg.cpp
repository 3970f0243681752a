// examples/exemplos.gpkg traz os mesmos pontos dos exemplos em texto, camada por camada.
#include <QDir>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "sig_exportacao/leitura_ogr.h"

namespace {

// Checks that each layer of the sample GeoPackage carries the same points, in the same order, as
// the matching semicolon-separated text file. The layer is read through leitura_ogr, the text is
// decoded and split, and the two are compared row by row and field by field. Changing one of the
// samples means regenerating the other.
const QString kExemplos = QDir::cleanPath(QStringLiteral(TARVIK_DADOS_TESTE "/../../examples")) + QLatin1Char('/');

TEST(ExemplosGpkg, CadaCamadaTemOsPontosDoTextoNaReferencia)
{
    struct Caso {
        const char* camada;
        const char* texto;
        int pontos;
    };
    const Caso casos[] = {
        {"ortoimagem", "ortoimagem_1-25000_40pontos.txt", 40},
        {"altimetria", "altimetria_equidistancia-5m_30pontos.txt", 30},
        {"incra", "incra_30vertices.txt", 30},
    };
    const QString gpkg = kExemplos + QStringLiteral("exemplos.gpkg");
    // The list is compared in order, so the layers must also be stored in this sequence.
    EXPECT_EQ(leitura_ogr::NomesCamadas(gpkg), QStringList({"ortoimagem", "altimetria", "incra"}));
    // The order matters twice: it is the expected field order of the layer and the column order of
    // the text, so campos[k] pairs with v[k] below.
    const QStringList campos{"ponto", "descricao", "e_teste", "n_teste", "h_teste", "e_ref", "n_ref", "h_ref"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.camada);
        const leitura_ogr::Camada camada = leitura_ogr::Ler(gpkg, QLatin1String(c.camada));
        ASSERT_TRUE(camada.aberta);
        EXPECT_EQ(camada.epsg, 31983);
        EXPECT_EQ(wkbFlatten(camada.geometria), wkbPoint);
        EXPECT_EQ(camada.nomesCampos, campos);

        // The texts are in Windows-1252; read as UTF-8, accented descriptions would not match.
        auto cp1252 = QStringDecoder("windows-1252");
        const QString texto = cp1252(apoio::LerArquivo(kExemplos + QLatin1String(c.texto)));
        // Skipping empty parts drops the piece after a final CRLF, which would otherwise count as
        // one more point.
        const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.size(), c.pontos);
        ASSERT_EQ(camada.feicoes.size(), c.pontos);
        for (int i = 0; i < c.pontos; ++i) {
            const QStringList v = linhas[i].split(QLatin1Char(';'));
            ASSERT_EQ(v.size(), 8);
            const leitura_ogr::Feicao& f = camada.feicoes[i];
            EXPECT_EQ(f.campos.value(QStringLiteral("ponto")).toString(), v[0]);
            EXPECT_EQ(f.campos.value(QStringLiteral("descricao")).toString(), v[1]);
            for (int k = 2; k < 8; ++k)
                EXPECT_EQ(f.campos.value(campos[k]).toDouble(),
                          QString(v[k]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                    << v[0].toStdString() << " " << campos[k].toStdString();
            ASSERT_EQ(f.vertices.size(), 1);
            // The geometry sits at the reference coordinates, not at the test ones.
            EXPECT_EQ(f.vertices[0].x, f.campos.value(QStringLiteral("e_ref")).toDouble());
            EXPECT_EQ(f.vertices[0].y, f.campos.value(QStringLiteral("n_ref")).toDouble());
            EXPECT_EQ(f.vertices[0].z, f.campos.value(QStringLiteral("h_ref")).toDouble());
        }
    }
}

} // namespace
