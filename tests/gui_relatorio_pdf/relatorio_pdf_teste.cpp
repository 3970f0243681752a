// O relatório em PDF tem o que o RTF tem: todos os números, as linhas das tabelas na mesma
// ordem, e mais a capa (sistema de coordenadas e registro), os números de página e o rodapé.
// Os exemplos rodam pelo tarvik-cli de verdade; o texto do PDF sai do pdftotext.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/texto.h"
#include "report/Urelatorio_pdf.h"
#include "report/exemplos_relatorio.h"
#include "report/texto_pdf.h"

using namespace exemplos;
using namespace textopdf;

namespace {

class RelatorioPdf : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext não está no PATH";
        ASSERT_TRUE(pasta.isValid());
    }
    apoio::Saida Cli(const QStringList& args) { return apoio::ExecutarCli(args, {}, pasta.path()); }
    QTemporaryDir pasta;
};

struct CasoExemplo {
    const char* nome;
    const char* arquivo;
    const char* tabela; // coordenadas ou distancias
    QStringList analises;
    int figuras; // todas as das análises escolhidas (barras, mapa, dispersão, histogramas, Q–Q)
};

TEST_F(RelatorioPdf, ExemplosTemOQueORtfTemMaisCapaEPaginas)
{
    const CasoExemplo casos[] = {
        {"ortoimagem",
         "ortoimagem_1-25000_40pontos.txt",
         "coordenadas",
         {QStringLiteral("decreto-planimetria:escala=25000,area=2,unidade=km2")},
         5},
        {"altimetria",
         "altimetria_equidistancia-5m_30pontos.txt",
         "coordenadas",
         {QStringLiteral("decreto-planimetria:escala=25000,area=2,unidade=km2"),
          QStringLiteral("decreto-altimetria:equidistancia=5")},
         10},
        {"nbr",
         "nbr13133_1-1000_25distancias.txt",
         "distancias",
         {QStringLiteral("nbr-planimetria:escala=1000"), QStringLiteral("nbr-altimetria:equidistancia=1")},
         8},
    };
    for (const CasoExemplo& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString p = pasta.filePath(QString::fromLatin1(c.nome));
        ASSERT_EQ(Cli({QStringLiteral("novo-projeto"), p}).codigo, 0);
        QStringList importar{QStringLiteral("importar"), p, QString::fromLatin1(c.tabela),
                             QStringLiteral("--separador"), QStringLiteral(";")};
        if (QLatin1String(c.tabela) == QLatin1String("coordenadas"))
            importar << QStringLiteral("--estrutura") << QStringLiteral("0");
        importar << Exemplo(c.arquivo);
        const apoio::Saida im = Cli(importar);
        ASSERT_EQ(im.codigo, 0) << im.erro.toStdString();
        // Produto e registro vêm do projeto; o sistema, do código dado.
        ASSERT_EQ(Cli({QStringLiteral("projeto"), p, QStringLiteral("--produto"), QStringLiteral("Carta {B} 1"),
                       QStringLiteral("--registro"), QStringLiteral("CREA-PR 12345/D")})
                      .codigo,
                  0);
        QStringList comum{QStringLiteral("relatorio"),     p,
                          QStringLiteral("--tipo"),        QStringLiteral("completo"),
                          QStringLiteral("--responsavel"), QStringLiteral("Eng. Ana Souza"),
                          QStringLiteral("--data"),        QStringLiteral("12/03/2024"),
                          QStringLiteral("--src"),         QStringLiteral("EPSG:31983"),
                          QStringLiteral("--opcao"),       QStringLiteral("TesteNormalidade=1")};
        comum += c.analises;
        const QString rtf = p + QStringLiteral("/r.rtf");
        const QString pdf = p + QStringLiteral("/r.pdf");
        const apoio::Saida sr = Cli(QStringList(comum) << QStringLiteral("--saida") << rtf);
        ASSERT_EQ(sr.codigo, 0) << sr.erro.toStdString();
        const apoio::Saida sp = Cli(QStringList(comum) << QStringLiteral("--saida") << pdf);
        ASSERT_EQ(sp.codigo, 0) << sp.erro.toStdString();
        // O JSON do PDF é o do RTF com o formato.
        QJsonObject jr = QJsonDocument::fromJson(sr.saida).object();
        QJsonObject jp = QJsonDocument::fromJson(sp.saida).object();
        EXPECT_FALSE(jr.contains(QStringLiteral("formato")));
        EXPECT_EQ(jp.take(QStringLiteral("formato")).toString(), QStringLiteral("PDF"));
        jr.remove(QStringLiteral("relatorio"));
        jp.remove(QStringLiteral("relatorio"));
        EXPECT_EQ(jr, jp);

        const QByteArray bytesRtf = apoio::LerArquivo(rtf);
        const QByteArray bytesPdf = apoio::LerArquivo(pdf);
        EXPECT_TRUE(bytesRtf.contains("Produto:  Carta \\{B\\} 1\\par"));
        ConferirContraORtf(bytesRtf, bytesPdf,
                           {QStringLiteral("Carta {B} 1"), QStringLiteral("Eng. Ana Souza"),
                            QStringLiteral("SIRGAS 2000 / UTM zona 23S (EPSG:31983)"),
                            QStringLiteral("CREA-PR 12345/D"), QStringLiteral("12/03/2024")});
        EXPECT_EQ(bytesPdf.count("/Subtype /Image"), c.figuras) << "todas as figuras das análises";
        ConferirFiguras(bytesPdf, c.figuras);
        // Cada título tantas vezes quantas no RTF: a linha no alto de uma página não sai também
        // no pé da anterior.
        const QStringList linhasRtf = LinhasDoRtf(bytesRtf);
        const QStringList linhasPdf = Ler(bytesPdf).linhas;
        for (const QString& t : {QStringLiteral("TESTE DE NORMALIDADE"), QStringLiteral("TESTE DE PRECISÃO"),
                                 QStringLiteral("TESTE DE TENDÊNCIA"), QStringLiteral("ESTATÍSTICAS DESCRITIVAS")})
            EXPECT_EQ(linhasPdf.count(t), linhasRtf.count(t)) << t.toStdString();
    }
}

// O INCRA dos registros de exemplo, sem sistema nem registro: a capa deixa as linhas em branco.
TEST_F(RelatorioPdf, IncraComCamposEmBrancoNaCapaEAssinatura)
{
    EntradaRelatorioIncra e;
    e.dados = DadosIncra();
    e.incra = Incra();
    e.registrosDados = [] { return PontosCoordenadas(); };
    ConferirContraORtf(GerarRelatorioIncra(e), GerarRelatorioIncraPdf(e),
                       {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Lages - SC")});
    const Pdf pdf = Ler(GerarRelatorioIncraPdf(e));
    const QRegularExpression emBranco(QStringLiteral("(Registro profissional|Sistema de referência)[^\n]*_{20,}"));
    EXPECT_EQ(pdf.paginas.value(0).count(emBranco), 2) << pdf.paginas.value(0).toStdString();
    // Assinatura no fim: a linha, o nome e o registro por preencher.
    const QString ultima = pdf.paginas.last();
    const qsizetype nome = ultima.lastIndexOf(QStringLiteral("Eng. Carlos Lima"));
    ASSERT_GE(nome, 0) << ultima.toStdString();
    EXPECT_GT(ultima.lastIndexOf(QStringLiteral("Registro profissional: ___")), nome) << ultima.toStdString();
}

// Os textos de fora vão para o PDF como foram digitados (nenhum escape do RTF aparece).
TEST_F(RelatorioPdf, TextosDigitadosSemEscapes)
{
    EntradaRelatorioAcuracia e;
    e.dados = {QStringLiteral("Mapa C:\\dados\\{2024}"),
               QStringLiteral("São José — Ω"),
               QStringLiteral("Eng. Ávila"),
               QStringLiteral("1/2/2024"),
               QStringLiteral("SIRGAS 2000 / UTM zone 22S (EPSG:31982)"),
               QStringLiteral("CREA 1\\2")};
    e.tipo = TipoRelatorio::Completo;
    e.opcoes.Metodologia = 2;
    e.selecao.Marcar(kDecretoPlanimetria);
    DecretoPlanimetriaDe(e) = DecretoPlanimetria();
    e.registrosDados = [] { return PontosCoordenadas(); };
    const QByteArray rtf = GerarRelatorioAcuracia(e);
    const QByteArray pdf = GerarRelatorioAcuraciaPdf(e);
    ConferirContraORtf(rtf, pdf, {QStringLiteral("Mapa C:\\dados\\{2024}"), QStringLiteral("São José — Ω")});
    const QString t = Ler(pdf).texto;
    EXPECT_TRUE(t.contains(QStringLiteral("O produto \"Mapa C:\\dados\\{2024}\", É ACURADO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CREA 1\\2")));
    EXPECT_FALSE(t.contains(QStringLiteral("\\par")));
    EXPECT_FALSE(t.contains(QStringLiteral("\\u")));
    EXPECT_FALSE(t.contains(QStringLiteral("\\b")));
}

} // namespace
