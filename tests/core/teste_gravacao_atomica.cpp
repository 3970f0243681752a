// Gravação inteira ou nada: cada etapa que falha deixa o arquivo antigo byte a byte e nenhum
// temporário na pasta, e a mensagem diz o motivo de verdade.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "comum/apoio.h"
#include "comum/falha_gravacao.h"
#include "core/gravacao_atomica.h"

using apoio::FalhaGravacao;
using Etapa = FalhaGravacao::Etapa;

namespace {

// The Hidden filter matters because a leftover temporary may have a dot name. QDir::Files leaves
// folders out, and sorting by name lets callers compare with a literal list.
QStringList Arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Conteúdo de três pedaços, para que a segunda e a terceira escrita existam.
QByteArray Grande()
{
    QByteArray b;
    // The letters cycle from a to w with period 23, so a lost, repeated or shifted piece changes
    // the bytes unless the shift is a multiple of 23.
    for (std::size_t i = 0; i < 2 * gravacao::kPedacoGravacao + 1234; ++i)
        b += static_cast<char>('a' + i % 23);
    return b;
}

TEST(GravacaoAtomica, CadaEtapaQueFalhaDeixaOAntigoESemTemporario)
{
    // chamada counts from 1 and picks which call of the stage fails, so {Escrever, 2, EDQUOT} lets
    // the first piece through and refuses the second. codigo is the errno to inject.
    struct Caso {
        Etapa etapa;
        int chamada;
        int codigo;
        const char* motivo;
    };
    const Caso casos[] = {
        {Etapa::Abrir, 1, EACCES, "sem permissão para gravar"},
        {Etapa::Abrir, 1, EROFS, "o disco é somente leitura"},
        {Etapa::Escrever, 1, ENOSPC, "não há espaço no disco"},
        {Etapa::Escrever, 2, EDQUOT, "não há espaço no disco"},
        {Etapa::Escrever, 3, EIO, "erro de leitura ou escrita no disco"},
        {Etapa::Sincronizar, 1, ENOSPC, "não há espaço no disco"},
        {Etapa::Sincronizar, 1, EIO, "erro de leitura ou escrita no disco"},
        {Etapa::Fechar, 1, EDQUOT, "não há espaço no disco"},
        {Etapa::Renomear, 1, EPERM, "sem permissão para gravar"},
        {Etapa::Renomear, 1, EXDEV, "erro do sistema"},
    };
    const QByteArray novo = Grande();
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.etapa) << "/" << c.chamada << " " << c.motivo);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("saida.rtf"));
        apoio::GravarArquivo(alvo, "conteúdo antigo\r\n");
        // Created after the old file is in place, so the fault is set up only for the write under
        // test. The constructor takes the code before the call number, the reverse of the order in
        // Caso.
        FalhaGravacao falha(c.etapa, c.codigo, c.chamada);
        try {
            gravacao::GravarArquivoAtomico(alvo, novo);
            ADD_FAILURE() << "a gravação devia falhar";
        } catch (const gravacao::ErroGravacao& e) {
            EXPECT_EQ(e.Codigo(), c.codigo);
            // Only the start of the reason is compared, so it may carry more detail after the
            // expected words. The full message is then rebuilt from the actual Motivo().
            EXPECT_TRUE(e.Motivo().startsWith(QString::fromUtf8(c.motivo))) << e.Motivo().toStdString();
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(alvo, e.Motivo()));
        }
        EXPECT_EQ(apoio::LerArquivo(alvo), QByteArray("conteúdo antigo\r\n"));
        EXPECT_EQ(Arquivos(pasta.path()), QStringList(QStringLiteral("saida.rtf")));
        // The count must stop at the failing call: with chamada 2 there are exactly two writes. A
        // retry, or further pieces sent after the error, would raise it.
        if (c.etapa == Etapa::Escrever) {
            EXPECT_EQ(falha.escritas, c.chamada);
        }
    }
}

// Sem arquivo antigo a falha não deixa nada: nem o arquivo vazio, nem o temporário.
TEST(GravacaoAtomica, FalhaSemArquivoAntigoNaoDeixaNada)
{
    // The folder starts empty in each round, so any entry found after the exception was left by
    // the failed write.
    for (Etapa etapa : {Etapa::Escrever, Etapa::Sincronizar, Etapa::Fechar, Etapa::Renomear}) {
        QTemporaryDir pasta;
        FalhaGravacao falha(etapa, ENOSPC);
        EXPECT_THROW(gravacao::GravarArquivoAtomico(pasta.filePath(QStringLiteral("novo.txt")), "x"),
                     gravacao::ErroGravacao);
        EXPECT_TRUE(Arquivos(pasta.path()).isEmpty()) << Arquivos(pasta.path()).join(' ').toStdString();
    }
}

TEST(GravacaoAtomica, EscritasCurtasContinuamAteOFim)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("a.bin"));
    const QByteArray novo = Grande();
    // Etapa::Nenhuma injects no error; the object is here to shorten the writes and count them.
    FalhaGravacao semFalha(Etapa::Nenhuma, 0);
    semFalha.escritaCurta = true;
    gravacao::GravarArquivoAtomico(alvo, novo);
    EXPECT_EQ(apoio::LerArquivo(alvo), novo);
    // Full writes would need three calls for the three pieces, so more than three shows that the
    // unwritten rest of a piece was sent again.
    EXPECT_GT(semFalha.escritas, 3);
}

TEST(GravacaoAtomica, SubstituiGuardandoAsPermissoesESegueLinks)
{
    // The link and its target live in different folders, so a write that did not resolve the link
    // would work in the wrong one.
    QTemporaryDir pasta, outra;
    const QString alvo = pasta.filePath(QStringLiteral("r.rtf"));
    apoio::GravarArquivo(alvo, "antigo");
    // 0640 differs from both the 0644 a new file gets under the common umask 022 and the 0600 of a
    // private temporary, so the final check shows the mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0640), 0);
    const QString link = outra.filePath(QStringLiteral("atalho.rtf"));
    ASSERT_TRUE(QFile::link(alvo, link));

    gravacao::GravarArquivoAtomico(link, "novo");
    EXPECT_EQ(apoio::LerArquivo(alvo), QByteArray("novo"));
    EXPECT_TRUE(QFileInfo(link).isSymLink()); // o link continua link
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    // st_mode also holds the file type; the mask keeps only the permission and special bits,
    // turning 0100640 into 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Arquivos(pasta.path()), QStringList(QStringLiteral("r.rtf")));

    // Link para um arquivo que ainda não existe: o arquivo é criado onde o link aponta.
    const QString futuro = pasta.filePath(QStringLiteral("futuro.txt"));
    ASSERT_TRUE(QFile::link(futuro, outra.filePath(QStringLiteral("f.txt"))));
    // canonicalFilePath() returns an empty string for a file that does not exist, so the expected
    // path resolves the folder and appends the name. Resolving is needed because the temporary
    // folder may itself sit behind a symbolic link.
    EXPECT_EQ(gravacao::DestinoReal(outra.filePath(QStringLiteral("f.txt"))),
              QFileInfo(pasta.path()).canonicalFilePath() + QStringLiteral("/futuro.txt"));
    gravacao::GravarArquivoAtomico(outra.filePath(QStringLiteral("f.txt")), "f");
    EXPECT_EQ(apoio::LerArquivo(futuro), QByteArray("f"));
}

TEST(GravacaoAtomica, DestinosImpossiveisDizemOMotivo)
{
    QTemporaryDir pasta;
    QDir().mkpath(pasta.filePath(QStringLiteral("uma pasta")));
    apoio::GravarArquivo(pasta.filePath(QStringLiteral("arquivo")), "a");
    // The third case uses a regular file as if it were a folder, and the fourth a null path; both
    // must give the same reason as a missing folder. Here the reason is compared whole, not just
    // its start.
    const struct {
        QString caminho;
        const char* motivo;
    } casos[] = {
        {pasta.filePath(QStringLiteral("nao/existe.txt")), "a pasta não existe"},
        {pasta.filePath(QStringLiteral("uma pasta")), "já existe uma pasta com esse nome"},
        {pasta.filePath(QStringLiteral("arquivo/x.txt")), "a pasta não existe"},
        {QString(), "a pasta não existe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        try {
            gravacao::GravarArquivoAtomico(c.caminho, "x");
            ADD_FAILURE();
        } catch (const gravacao::ErroGravacao& e) {
            EXPECT_EQ(e.Motivo(), QString::fromUtf8(c.motivo));
        }
    }
    // "uma pasta" is still there but is not listed, because Arquivos() asks only for files.
    EXPECT_EQ(Arquivos(pasta.path()), QStringList(QStringLiteral("arquivo")));
}

} // namespace
