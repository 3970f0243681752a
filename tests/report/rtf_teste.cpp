// Escape dos textos de fora: nunca mudam a estrutura do documento e leem como digitados.
#include <gtest/gtest.h>

#include "report/arquivo_relatorio.h"
#include "report/rtf.h"

namespace {

// Checks how report text is escaped and assembled into RTF bytes, and how a report file gets its
// name and reaches the disk. The in-memory tests compare exact bytes or names. The disk tests work
// in temporary folders and provoke failures with a missing folder, a write-protected one, or a
// FalhaGravacao set to one stage and one error code. A refused write must raise ErroTarvik, and
// where an old report existed its bytes must survive.
struct CasoEscape {
    const char* nome;
    QString texto;
    QByteArray rtf;
};

TEST(Rtf, Escapar)
{
    const CasoEscape casos[] = {
        {"vazio", QString(), QByteArray()},
        {"comum", QStringLiteral("Ortofoto 2024"), "Ortofoto 2024"},
        {"acentos em 1252", QStringLiteral("São José — € Ávila"), "S\xe3o Jos\xe9 \x97 \x80 \xc1vila"},
        {"barra e chaves", QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {"marcação digitada", QStringLiteral("\\par}{\\rtf1"), "\\\\par\\}\\{\\\\rtf1"},
        {"fora da 1252", QStringLiteral("Ω ≥"), "\\u937? \\u8805?"},
        {"acima do plano básico", QString::fromUcs4(U"\U0001F600"), "\\u-10179?\\u-8704?"},
        {"tabulação", QStringLiteral("a\tb"), "a\\tab b"},
        {"quebras de linha", QStringLiteral("a\r\nb\nc\rd"), "a\\line b\\line c\\line d"},
        {"controle C1", QString(QChar(0x81)), "\\u129?"},
        {"controle C0", QString(QChar(0x01)), "\\u1?"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rtf::Escapar(c.texto), c.rtf) << c.nome;
}

TEST(Rtf, PecasELinhas)
{
    rtf::Documento d;
    // Plain literals enter as markup, so "\\par" stays intact, while rtf::T escapes the braces of
    // {x}. The raw value -15000 prints as -1,5 because Fixo4 counts ten-thousandths.
    d.Linha({"Média= ", Fixo4::DeBruto(-15000), " n=", 18, " ", rtf::T(QStringLiteral("{x}")), "\\par"});
    d.Repetir(2, {"\\par"});
    // A line without pieces still writes its \r\n, which accounts for the empty line at the end of
    // the expected bytes.
    d.Linha({});
    // The literal is split after \xe9 because a hex escape takes as many hex digits as follow, and
    // the d of "dia" would join it.
    EXPECT_EQ(d.Bytes(), QByteArray("M\xe9"
                                    "dia= -1,5 n=18 \\{x\\}\\par\r\n\\par\r\n\\par\r\n\r\n"));
    EXPECT_EQ(rtf::Sublinhado(), QByteArray(75, '_'));
    EXPECT_EQ(rtf::Tracos(), QByteArray(115, '-'));
    EXPECT_EQ(rtf::Pontos(), QByteArray(134, '.'));
    EXPECT_EQ(rtf::NumeroTabela(1.0 / 3.0).Bytes(), QByteArray("0,333333333333333"));
}

// Nome digitado x formato: fica como está quando já termina numa extensão do formato.
TEST(ArquivoRelatorio, ExtensaoAcrescentadaSoQuandoFaltaADoFormato)
{
    using F = FormatoRelatorio;
    // The match ignores case and needs the dot, so "relrtf" still gains ".rtf". An ending that
    // belongs to the other format is kept and the right one added after it, and "v1.2" shows that
    // a dot alone is no extension.
    const struct {
        const char* digitado;
        F formato;
        const char* final;
    } casos[] = {
        {"/x/rel", F::Rtf, "/x/rel.rtf"},         {"/x/rel.rtf", F::Rtf, "/x/rel.rtf"},
        {"/x/rel.doc", F::Rtf, "/x/rel.doc"},     {"/x/REL.RTF", F::Rtf, "/x/REL.RTF"},
        {"/x/rel.Doc", F::Rtf, "/x/rel.Doc"},     {"/x/rel.pdf", F::Rtf, "/x/rel.pdf.rtf"},
        {"/x/rel.txt", F::Rtf, "/x/rel.txt.rtf"}, {"/x/relrtf", F::Rtf, "/x/relrtf.rtf"},
        {"/x/rel", F::Pdf, "/x/rel.pdf"},         {"/x/rel.pdf", F::Pdf, "/x/rel.pdf"},
        {"/x/rel.PDF", F::Pdf, "/x/rel.PDF"},     {"/x/rel.rtf", F::Pdf, "/x/rel.rtf.pdf"},
        {"/x/rel.doc", F::Pdf, "/x/rel.doc.pdf"}, {"/x/v1.2", F::Pdf, "/x/v1.2.pdf"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoRelatorio(QString::fromUtf8(c.digitado), c.formato).toStdString(), c.final)
            << c.digitado << " " << static_cast<int>(c.formato);
}

TEST(ArquivoRelatorio, FiltrosDizemOQueOsArquivosSao)
{
    // The RTF filter also lists *.doc, in step with NomeArquivoRelatorio, which leaves a name
    // ending in .doc alone for this format.
    EXPECT_EQ(FiltroRelatorio(FormatoRelatorio::Rtf), QStringLiteral("Documento RTF (*.rtf *.doc)"));
    EXPECT_EQ(FiltroRelatorio(FormatoRelatorio::Pdf), QStringLiteral("Documento PDF (*.pdf)"));
    EXPECT_EQ(FiltrosRelatorio(),
              QStringList({FiltroRelatorio(FormatoRelatorio::Rtf), FiltroRelatorio(FormatoRelatorio::Pdf)}));
    EXPECT_EQ(ExtensaoRelatorio(FormatoRelatorio::Rtf), QStringLiteral(".rtf"));
    EXPECT_EQ(ExtensaoRelatorio(FormatoRelatorio::Pdf), QStringLiteral(".pdf"));
}

} // namespace

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comum/apoio.h"
#include "comum/falha_gravacao.h"
#include "core/erro.h"

namespace {

TEST(ArquivoRelatorio, GravaSubstituiEFalhaComONome)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString f = pasta.filePath(QStringLiteral("r.rtf"));
    // The old content is longer than the new one, so writing over it without truncating would
    // leave a tail and fail the comparison.
    apoio::GravarArquivo(f, "antigo e mais comprido");
    GravarRelatorio(f, "novo");
    EXPECT_EQ(apoio::LerArquivo(f), QByteArray("novo"));

    // The folder "nao" is never created, so the target cannot be opened; the message must quote
    // the path with native separators.
    const QString semPasta = pasta.filePath(QStringLiteral("nao/r.rtf"));
    try {
        GravarRelatorio(semPasta, "x");
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QDir::toNativeSeparators(semPasta))) << e.Mensagem().toStdString();
    }
    try {
        GravarRelatorio(pasta.path(), "x"); // é uma pasta
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("pasta"))) << e.Mensagem().toStdString();
    }
}

TEST(ArquivoRelatorio, PastaSemPermissaoDeixaOAntigoIntacto)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString protegida = pasta.filePath(QStringLiteral("protegida"));
    QDir().mkpath(protegida);
    apoio::GravarArquivo(protegida + QStringLiteral("/r.rtf"), "antigo");
    // The folder loses its write permission but r.rtf keeps its own. Writing straight into the
    // existing file would still work, so the expected error depends on GravarRelatorio needing to
    // change entries in the folder.
    QFile::setPermissions(protegida, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A superuser ignores permission bits, so a probe file that opens means the failure cannot be
    // provoked. Permissions are restored before skipping so that QTemporaryDir can delete the
    // tree.
    if (QFile(protegida + QStringLiteral("/teste")).open(QIODevice::WriteOnly)) {
        QFile::setPermissions(protegida, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "executando com permissão de superusuário";
    }
    EXPECT_THROW(GravarRelatorio(protegida + QStringLiteral("/r.rtf"), "novo"), ErroTarvik);
    EXPECT_EQ(apoio::LerArquivo(protegida + QStringLiteral("/r.rtf")), QByteArray("antigo"));
    // The EXPECT checks above do not leave the function, so this runs even when they fail and the
    // temporary folder can be removed.
    QFile::setPermissions(protegida, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

namespace {

// Cada etapa da gravação que falha vira a mensagem do relatório com o motivo de verdade.
TEST(ArquivoRelatorio, FalhaDeGravacaoDizOMotivoEDeixaOAntigo)
{
    using Etapa = apoio::FalhaGravacao::Etapa;
    // Each row pairs a stage with an errno and the reason shown to the user; ENOSPC and EDQUOT
    // share the same text.
    const struct {
        Etapa etapa;
        int codigo;
        const char* motivo;
    } casos[] = {
        {Etapa::Abrir, EACCES, "sem permissão para gravar"},
        {Etapa::Escrever, ENOSPC, "não há espaço no disco"},
        {Etapa::Sincronizar, EIO, "erro de leitura ou escrita no disco"},
        {Etapa::Fechar, EDQUOT, "não há espaço no disco"},
        {Etapa::Renomear, EROFS, "o disco é somente leitura"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        QTemporaryDir pasta;
        const QString f = pasta.filePath(QStringLiteral("r.rtf"));
        // The old report is written before the fault object exists, so the fault is met by
        // GravarRelatorio and not by this preparation.
        apoio::GravarArquivo(f, "{\\rtf1 antigo}");
        apoio::FalhaGravacao falha(c.etapa, c.codigo);
        try {
            GravarRelatorio(f, "{\\rtf1 novo}");
            // ADD_FAILURE records the problem and goes on, where FAIL would return and leave the
            // remaining stages untried.
            ADD_FAILURE();
        } catch (const ErroTarvik& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Não foi possível gravar o relatório \"%1\": %2.")
                                        .arg(QDir::toNativeSeparators(f), QString::fromUtf8(c.motivo)));
        }
        EXPECT_EQ(apoio::LerArquivo(f), QByteArray("{\\rtf1 antigo}"));
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up here.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("r.rtf")));
    }
}

} // namespace
