// O exemplo INCRA pelo tarvik-cli com o R de verdade: o PDF tem todos os números do RTF, as
// linhas da tabela na ordem, a capa com os dados do projeto e as páginas numeradas.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "report/texto_pdf.h"

using namespace textopdf;

namespace {

// Builds a project through the command line alone, asks for the same report as RTF and as PDF, and
// uses the RTF as the reference for the numbers and table rows the PDF must show.
TEST(RelatorioIncraPdf, ExemploTemOQueORtfTem)
{
    // Without pdftotext the PDF text cannot be extracted, so the test is skipped instead of
    // failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está no PATH";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString p = pasta.filePath(QStringLiteral("incra"));
    ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), p}).codigo, 0);
    const apoio::Saida im = apoio::ExecutarCli(
        {QStringLiteral("importar"), p, QStringLiteral("coordenadas"), QStringLiteral("--separador"),
         QStringLiteral(";"), QStringLiteral("--estrutura"), QStringLiteral("0"), Exemplo("incra_30vertices.txt")});
    ASSERT_EQ(im.codigo, 0) << im.erro.toStdString();
    ASSERT_EQ(
        apoio::ExecutarCli({QStringLiteral("projeto"), p, QStringLiteral("--produto"),
                            QStringLiteral("Fazenda Boa Vista"), QStringLiteral("--responsavel"),
                            QStringLiteral("Eng. Carlos Lima"), QStringLiteral("--src"), QStringLiteral("EPSG:31982")})
            .codigo,
        0);
    QByteArray bytes[2];
    const char* formatos[] = {"rtf", "pdf"};
    // Position 0 holds the RTF and position 1 the PDF; the checks below rely on this order.
    for (int i = 0; i < 2; ++i) {
        // Sem extensão: o formato é o pedido.
        const QString saida = pasta.filePath(QStringLiteral("r%1").arg(i));
        const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("relatorio"), p, QStringLiteral("--saida"), saida,
                                                   QStringLiteral("--formato"), QString::fromLatin1(formatos[i]),
                                                   QStringLiteral("incra")});
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        bytes[i] = apoio::LerArquivo(saida);
    }
    ASSERT_TRUE(bytes[0].startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes[0].contains("Produto:  Fazenda Boa Vista\\par"));
    // These texts must appear on the first page. The project received only the code EPSG:31982, so
    // the cover has to show the full name of the reference system next to it.
    ConferirContraORtf(bytes[0], bytes[1],
                       {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Eng. Carlos Lima"),
                        QStringLiteral("SIRGAS 2000 / UTM zona 22S (EPSG:31982)")});
    // Images are counted in the raw PDF bytes, apart from pdfimages, which ConferirFiguras uses to
    // find the page of each one and match it with its caption.
    EXPECT_EQ(bytes[1].count("/Subtype /Image"), 5) << "barras, mapa, dispersão, histogramas e Q–Q";
    ConferirFiguras(bytes[1], 5);
}

} // namespace
