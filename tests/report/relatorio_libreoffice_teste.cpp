// O relatório gravado abre num processador de texto de verdade e lê como as frases do
// relatório, acentos incluídos. Sem o LibreOffice instalado o teste é pulado.
#include <QProcess>
#include <algorithm>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "report/arquivo_relatorio.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"

using namespace exemplos;

namespace {

// Converte para PDF e extrai o texto como está na página (as colunas das tabelas lado a lado),
// com os espaços reduzidos a um.
QString TextoDaPagina(const QTemporaryDir& pasta, const QString& rtf)
{
    // Two external programs run in sequence: the first turns the report into a PDF in the
    // temporary folder, the second prints the text of that PDF to standard output.
    QProcess lo;
    lo.setWorkingDirectory(pasta.path());
    // A profile inside the temporary folder keeps the conversion apart from the user's own
    // settings and from an instance already running. The option takes a URL, hence fromLocalFile.
    lo.start(QStringLiteral("libreoffice"),
             {QStringLiteral("-env:UserInstallation=") +
                  QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
              QStringLiteral("--outdir"), pasta.path(), rtf});
    // Waits up to three minutes; false also covers a program that failed to start. ASSERT macros
    // need a void function, so the failure is recorded and an empty string returned, which stops
    // the callers at their isEmpty check.
    if (!lo.waitForFinished(180000)) {
        lo.kill();
        ADD_FAILURE() << "LibreOffice não terminou";
        return {};
    }
    // The converter keeps the base name and changes the extension, so relatorio.rtf gives
    // relatorio.pdf. The path is right only because the report was written in the same folder
    // passed as --outdir.
    const QString pdf = rtf.left(rtf.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".pdf");
    QProcess pt;
    // The -layout option keeps the columns side by side, which the alignment test measures, and
    // the final dash sends the text to standard output.
    pt.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!pt.waitForFinished(60000)) {
        pt.kill();
        ADD_FAILURE() << "pdftotext não terminou";
        return {};
    }
    return QString::fromUtf8(pt.readAllStandardOutput());
}

// Line breaks count as white space too, so a sentence that wraps on the page becomes one
// continuous string and can be found whole.
QString TextoLido(const QTemporaryDir& pasta, const QString& rtf)
{
    QString t = TextoDaPagina(pasta, rtf);
    t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return t;
}

// Applies to the expected sentences the same reduction that TextoLido applies to the page; the two
// patterns must stay equal or the searches would miss.
QString Normalizar(QString s)
{
    s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return s;
}

class LibreOffice : public testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can rely on
    // both programs and on a valid folder.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "libreoffice ou pdftotext não está no PATH";
        ASSERT_TRUE(pasta.isValid());
    }
    QTemporaryDir pasta;
};

TEST_F(LibreOffice, RelatorioCompletoLeComoAsFrases)
{
    EntradaRelatorioAcuracia e;
    // The values carry backslashes and braces, which are RTF syntax, and an omega outside code
    // page 1252. They must come back literally: 1\2\2024 is expected on the page as typed.
    e.dados = {QStringLiteral("Mapa C:\\dados\\{2024}"), QStringLiteral("São José — Ω"),
               QStringLiteral("Eng. {chefe} Ávila"), QStringLiteral("1\\2\\2024"), {}, {}};
    e.tipo = TipoRelatorio::Completo;
    e.opcoes.Metodologia = 2;
    e.selecao.Marcar(kDecretoPlanimetria);
    DecretoPlanimetriaDe(e) = DecretoPlanimetria();
    e.registrosDados = [] { return PontosCoordenadas(); };
    const QString arquivo = NomeArquivoRelatorio(pasta.filePath(QStringLiteral("relatorio")), FormatoRelatorio::Rtf);
    GravarRelatorio(arquivo, GerarRelatorioAcuracia(e));
    const QString texto = TextoLido(pasta, arquivo);
    ASSERT_FALSE(texto.isEmpty());
    const char* frases[] = {
        "Tarvik",
        "Avaliação do Padrão de Acurácia Posicional em Dados Espaciais",
        "RELATÓRIO DE PROCESSAMENTO (completo)",
        "DADOS DO PRODUTO",
        "Produto: Mapa C:\\dados\\{2024}",
        "Local: São José — Ω",
        "Data: 1\\2\\2024",
        "Responsável Técnico: Eng. {chefe} Ávila",
        "CLASSIFICAÇÃO FINAL DO PRODUTO",
        "Padrão de acurácia utilizado: Decreto n. 89.817/1984 - Análise Planimétrica",
        "O produto \"Mapa C:\\dados\\{2024}\", É ACURADO para a escala de 1/25000. O resultado do PEC-PCD foi "
        "\"Classe B\", de acordo com o Decreto n. 89.817 de 20 de junho de 1984",
        "aliada às tolerâncias da ET-CQDG.",
        "onde os resultados foram: É Preciso e Não há Tendência.",
        "Pontos de checagem utilizados: 18",
        "RMS das discrepâncias (m): 1,3468",
        "INFORMAÇÕES GERAIS",
        "Área (m²) = 1500000",
        "1ª ordem - R= 1,0523 Zcalc= 0,4412 Ztab= 1,96",
        "Resultado = Padrão ALEATÓRIO - (NÃO é significativo estatisticamente) - 95%",
        "Nível de Confiança = 95%",
        "Média Direcional (Azimute)= 123,4567",
        "DISCREPÂNCIAS - PONTOS DE CHECAGEM",
        "P10 0,333333333333333 -0,0001 12345,6789",
    };
    // Non-fatal checks, so one run reports every missing sentence along with the text that was
    // read.
    for (const char* f : frases)
        EXPECT_TRUE(texto.contains(Normalizar(QString::fromUtf8(f)))) << f << "\n--- lido:\n" << texto.toStdString();
    // Nenhuma marcação vazou para o texto.
    EXPECT_FALSE(texto.contains(QStringLiteral("\\par")));
    // These searches work because the product data, though full of backslashes, contains neither
    // \par nor \b0.
    EXPECT_FALSE(texto.contains(QStringLiteral("\\b0")));
}

TEST_F(LibreOffice, RelatorioIncraMostraOTipoDeLimiteInteiro)
{
    EntradaRelatorioIncra e;
    e.dados = DadosIncra();
    e.incra = Incra();
    e.registrosDados = [] { return PontosCoordenadas(); };
    // The same returned name is used for writing and for reading, so the test does not depend on
    // what becomes of the .doc ending.
    const QString arquivo = NomeArquivoRelatorio(pasta.filePath(QStringLiteral("incra.doc")), FormatoRelatorio::Rtf);
    GravarRelatorio(arquivo, GerarRelatorioIncra(e));
    const QString texto = TextoLido(pasta, arquivo);
    ASSERT_FALSE(texto.isEmpty());
    const char* frases[] = {
        "Tarvik - Avaliação da Acurácia Posicional - v.3.5",
        "O produto \"Fazenda Boa Vista\" é ACURADO para o tipo de limite \"Limite Natural\" . Todos os pontos de "
        "checagem apresentaram discrepâncias posicionais planimétricas inferiores ou iguais à tolerância posicional "
        "para o tipo de limite.",
        "Tipo de Limite: Limite Natural",
        "Máx.(2D)= 0,6801",
    };
    // The long verdict sentence may wrap over several page lines; it is found because TextoLido
    // has already joined them.
    for (const char* f : frases)
        EXPECT_TRUE(texto.contains(Normalizar(QString::fromUtf8(f)))) << f << "\n--- lido:\n" << texto.toStdString();
}

// As colunas da tabela de discrepâncias ficam separadas na página e as réguas não quebram
// em duas linhas.
TEST_F(LibreOffice, TabelaEmColunasEReguasNumaLinha)
{
    EntradaRelatorioAcuracia e;
    e.dados = Dados();
    e.tipo = TipoRelatorio::Completo;
    e.opcoes.Metodologia = 1;
    e.selecao.Marcar(kDecretoPlanimetria);
    e.selecao.Marcar(kDecretoAltimetria);
    DecretoPlanimetriaDe(e) = DecretoPlanimetria();
    DecretoAltimetriaDe(e) = DecretoAltimetria();
    e.registrosDados = [] { return PontosCoordenadas(); };
    const QString arquivo = NomeArquivoRelatorio(pasta.filePath(QStringLiteral("colunas")), FormatoRelatorio::Rtf);
    GravarRelatorio(arquivo, GerarRelatorioAcuracia(e));
    // Uses the page text without reducing spaces, since the character positions in each line are
    // what this test measures.
    const QString pagina = TextoDaPagina(pasta, arquivo);
    ASSERT_FALSE(pagina.isEmpty());
    const QStringList linhas = pagina.split(QLatin1Char('\n'));
    // Uma coluna de números alinhada à direita: o fim de cada valor na mesma posição da linha.
    const char* tabela[] = {
        "(ID)\\s+(di\\(E\\))\\s+(di\\(N\\))\\s+(di\\(ABS\\))\\s+(di\\(H\\))",
        "(P01)\\s+(0,12)\\s+(-0,34)\\s+(0,3606)\\s+(-0,25)",
        "(P02)\\s+(1,5)\\s+(2)\\s+(2,5)\\s+(0,5)",
        "(P10)\\s+(0,333333333333333)\\s+(-0,0001)\\s+(12345,6789)\\s+(1,125)",
    };
    QVector<QVector<qsizetype>> fins;
    for (const char* c : tabela) {
        // Anchored at both ends, so a row matches only when all five values sit alone on one line
        // in this order.
        const QRegularExpression re(QStringLiteral("^\\s*") + QString::fromLatin1(c) + QStringLiteral("\\s*$"));
        // Filled inside the lambda. The search stops at the first hit, so afterwards it holds the
        // match of that line.
        QRegularExpressionMatch m;
        const bool achou =
            std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return (m = re.match(l)).hasMatch(); });
        EXPECT_TRUE(achou) << c << "\n--- lido:\n" << pagina.toStdString();
        // A missing row has already been reported; it has no positions to compare and is left out
        // of fins.
        if (!achou)
            continue;
        QVector<qsizetype> f;
        // The first column is measured by its start and the numeric ones by their end: 0,12 and
        // 0,333333333333333 start at different places but should finish together.
        for (int g = 1; g <= 5; ++g)
            f << (g == 1 ? m.capturedStart(g) : m.capturedEnd(g));
        fins << f;
    }
    // Compares with the first row found, normally the header. One character of slack allows for
    // rounding when page positions become text columns. The index counts rows found, not rows of
    // the pattern list.
    for (int i = 1; i < fins.size(); ++i)
        for (int g = 0; g < 5; ++g)
            EXPECT_NEAR(fins[i][g], fins[0][g], 1) << "coluna " << g << " desalinhada na linha " << i << "\n"
                                                   << pagina.toStdString();
    // Réguas inteiras; um pedaço de régua sozinho numa linha é uma régua que quebrou.
    int inteiras = 0;
    for (const QString& l : linhas) {
        const QString t = l.trimmed();
        // A rule is a line made of one repeated character among dash, dot and underscore. The
        // empty test must come first, because front() needs at least one character.
        if (t.isEmpty() || t.count(t.front()) != t.size() || !QStringLiteral("-._").contains(t.front()))
            continue;
        // Only whole lengths are accepted. A rule of 115 split into 100 and 15 would fail twice,
        // once for each piece.
        EXPECT_TRUE(t.size() == 115 || t.size() == 134 || t.size() == 75) << "régua quebrada: " << t.toStdString();
        ++inteiras;
    }
    // Without this minimum, a page with no rules at all would pass the loop above unnoticed.
    EXPECT_GT(inteiras, 10);
}

} // namespace
