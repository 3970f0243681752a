// tarvik-cli importar / exportar, pelo programa de verdade.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "data/ArmazemParadox.h"
#include "data/esquema.h"

namespace {

// Each test gets its own project with empty tables in the "proj" subfolder, while the text files
// stay one level above, apart from the tables. The commands of one test act on the same project,
// so each starts from what the previous ones recorded.
class CliTroca : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        projeto = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(projeto);
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
    }
    QString Arquivo(const QString& nome, const QByteArray& c)
    {
        const QString p = dir.filePath(nome);
        apoio::GravarArquivo(p, c);
        return p;
    }
    QTemporaryDir dir;
    QString projeto;
};

TEST_F(CliTroca, ImportaEExportaCoordenadas)
{
    // With a space as separator the descriptions must be single words. The coordinates import
    // takes the point as decimal mark: 1.5 is accepted here and exported as 1,5, whereas the
    // distances refuse 12.5 in the test of refusals below.
    const QString entrada = Arquivo(QStringLiteral("e.txt"), "P2 Marco 1.5 2 3 4 5 6\nP1 Outro 7 8 9 10 11 12\n");
    auto s =
        apoio::ExecutarCli({"importar", projeto, "coordenadas", "--separador", "espaco", "--estrutura", "0", entrada});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.saida, QByteArray("Arquivo carregado com sucesso!\n2 pontos de controle verificados.\n"));

    const QString saida = dir.filePath(QStringLiteral("s.txt"));
    s = apoio::ExecutarCli({"exportar", projeto, "coordenadas", "--separador", "|", "--colunas", "0,2,10", saida});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.saida, QByteArray("Arquivo gerado com sucesso!\n2 pontos de controle gravados.\n"));
    // P1 comes first although the file had P2 first: the export follows the key. Columns 0, 2 and
    // 10 are Ponto, Xtest and Delta Z, the last being 0 because no analysis has run. The separator
    // also closes the last field, and lines end in CRLF.
    EXPECT_EQ(apoio::LerArquivo(saida), QByteArray("Ponto|Xtest|Delta Z|\r\nP1|7|0|\r\nP2|1,5|0|\r\n"));
}

TEST_F(CliTroca, ImportacaoDizAsDescricoesCortadasEOndeParou)
{
    // Ten characters over the limit of 50. A long description is cut and counted, but a long key
    // stops the import, as the second file shows.
    const QByteArray longa(60, 'd');
    const QString boa = Arquivo(QStringLiteral("b.txt"), "P1;" + longa + ";1;2;3;4;5;6\n");
    auto s = apoio::ExecutarCli({"importar", projeto, "coordenadas", boa});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.saida, QByteArray("Arquivo carregado com sucesso!\n1 pontos de controle verificados.\n"
                                  "1 descrição foi cortada em 50 caracteres.\n"));
    const QString ruim = Arquivo(QStringLiteral("r.txt"), "P2;" + longa + ";1;2;3;4;5;6\nP0123456789X;d;1;2;3;4;5;6\n");
    s = apoio::ExecutarCli({"importar", projeto, "coordenadas", ruim});
    EXPECT_EQ(s.codigo, 1);
    // Results go to standard output and refusals to standard error; a failed command leaves
    // standard output empty.
    EXPECT_TRUE(s.saida.isEmpty());
    EXPECT_EQ(s.erro, QByteArray("Importação interrompida na linha 2: a chave 'P0123456789X' tem 12 caracteres; o "
                                 "campo Ponto aceita até 10. A linha anterior foi gravada.\n"
                                 "1 descrição foi cortada em 50 caracteres.\n"));
}

TEST_F(CliTroca, EstruturaContadaAPartirDeZero)
{
    // The reference pair comes first in this structure, but the export lists the test pair first.
    // So 3,5 and 1 end in columns 4 and 5, and 3,25 and 1,5 in columns 2 and 3.
    const QString entrada = Arquivo(QStringLiteral("e.txt"), "D1\t3,5\t1\t3,25\t1,5\n");
    auto s = apoio::ExecutarCli({"importar", projeto, "distancias", "--separador", "tab", "--estrutura", "3", entrada});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QString saida = dir.filePath(QStringLiteral("s.txt"));
    s = apoio::ExecutarCli({"exportar", projeto, "distancias", "--colunas", "todas", saida});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // Estrutura 3: ID, Dref, Href, Dtest, Htest.
    EXPECT_EQ(apoio::LerArquivo(saida).split('\n').at(1), QByteArray("D1;;3,25;1,5;3,5;1;0;0;0;0;0;\r"));
}

TEST_F(CliTroca, RecusasComAMesmaMensagemECodigoUm)
{
    struct Caso {
        QStringList args;
        const char* mensagem;
    };
    // Seven fields, one short of key, description and six coordinates. The same file read with tab
    // as separator has a single field per line, and the message then blames the separator instead
    // of the structure.
    const QString sete = Arquivo(QStringLiteral("sete.txt"), "P1;1;2;3;4;5;6\n");
    // The six fields fit the distances layout, so what gets refused is the decimal point in 12.5.
    const QString ponto = Arquivo(QStringLiteral("ponto.txt"), "D1;L;12.5;1;2;3\n");
    const Caso casos[] = {
        {{"importar", projeto, "coordenadas", dir.filePath(QStringLiteral("nada.txt"))}, "Arquivo não existe!\n"},
        {{"importar", projeto, "coordenadas", sete},
         "Importação interrompida na linha 1: estrutura do arquivo inadequada. Nenhuma linha foi gravada.\n"},
        {{"importar", projeto, "coordenadas", "--separador", "tab", sete},
         "Importação interrompida na linha 1: escolha equivocada do caractere separador de campo. "
         "Nenhuma linha foi gravada.\n"},
        {{"importar", projeto, "distancias", ponto},
         "Importação interrompida na linha 1: '12.5' não é um valor numérico válido. Nenhuma linha foi gravada.\n"},
        {{"exportar", projeto, "coordenadas", "--colunas", "0", dir.filePath(QStringLiteral("x/y/z.txt"))},
         "Arquivo não existe!\n"},
    };
    // The cases share one project. None of them records a line, so their order does not matter.
    for (const Caso& c : casos) {
        const auto s = apoio::ExecutarCli(c.args);
        EXPECT_EQ(s.codigo, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.erro, QByteArray(c.mensagem));
        EXPECT_TRUE(s.saida.isEmpty());
    }
}

TEST_F(CliTroca, IgnorarLinhasCodificacaoESubstituir)
{
    // Cabeçalho e texto em Windows-1252 ("Açude").
    const QString entrada = Arquivo(QStringLiteral("e.txt"), "Ponto;X\nA\xE7ude;d;1;2;3;4;5;6\nP2;d;1;2;3;4;5;6\n");
    // The header has two fields and would be read as a record if it were not skipped.
    auto s = apoio::ExecutarCli(
        {"importar", projeto, "coordenadas", "--ignorar-linhas", "1", "--codificacao", "windows-1252", entrada});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.saida, QByteArray("Arquivo carregado com sucesso!\n2 pontos de controle verificados.\n"));
    // De novo, acrescentando: o primeiro ponto já está lá (linha 2 do arquivo).
    s = apoio::ExecutarCli({"importar", projeto, "coordenadas", "--ignorar-linhas=1", entrada});
    // This run gives no encoding and writes the option with '='. The message still shows 'Açude',
    // so byte E7 is read as 'ç' by default too. The line number counts the skipped header.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.erro, QByteArray("Importação interrompida na linha 2: o ponto 'Açude' já está no projeto. "
                                 "Nenhuma linha foi gravada.\n"));
    // Substituindo, com uma linha ruim no fim: nada muda.
    const QString ruim = Arquivo(QStringLiteral("r.txt"), "N1;d;1;2;3;4;5;6\nN2;d;x;2;3;4;5;6\n");
    s = apoio::ExecutarCli({"importar", projeto, "coordenadas", "--substituir", ruim});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.erro, QByteArray("Importação interrompida na linha 2: 'x' não é um valor numérico válido. "
                                 "Nenhuma linha foi gravada.\n"));
    const QString boa = Arquivo(QStringLiteral("b.txt"), "N1;d;1;2;3;4;5;6\n");
    s = apoio::ExecutarCli({"importar", projeto, "coordenadas", "--substituir", boa});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    s = apoio::ExecutarCli({"listar", projeto, "coordenadas"});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // Cabeçalho e só o ponto do arquivo.
    ASSERT_EQ(s.saida.count('\n'), 2) << s.saida.toStdString();
    EXPECT_TRUE(s.saida.split('\n').at(1).startsWith("N1\t")) << s.saida.toStdString();
    // Lido como UTF-8, o byte de 1252 vira '?'.
    s = apoio::ExecutarCli({"importar", projeto, "coordenadas", "--substituir", "--ignorar-linhas", "1",
                            "--codificacao", "utf-8", entrada});
    // A wrong encoding is not a refusal. The import ends with code 0 and the key is stored in its
    // altered form.
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    s = apoio::ExecutarCli({"listar", projeto, "coordenadas"});
    EXPECT_TRUE(s.saida.split('\n').at(1).startsWith("A?ude\t")) << s.saida.toStdString();
}

// Code 2 marks a command that is badly formed, as opposed to code 1 for an operation that was
// refused. The usage text must come with it.
TEST_F(CliTroca, ErrosDeUsoSaemComDois)
{
    const QString e = Arquivo(QStringLiteral("e.txt"), "x");
    // Some cases are less obvious. After --ignorar-linhas with no number, the file path is taken
    // as its value. --substituir is a switch and accepts no value. An export without --colunas is
    // an error, not an export of all columns. Coordinates have 16 columns counted from 0, so 15 is
    // the last and 16 is out of range. One bad item, as in "0,x", invalidates the whole list.
    const QStringList casos[] = {
        {"importar", projeto, "coordenadas", "--separador", ",", e},
        {"importar", projeto, "coordenadas", "--estrutura", "4", e},
        {"importar", projeto, "pontos", e},
        {"importar", projeto, "coordenadas"},
        {"importar", projeto, "coordenadas", "--ignorar-linhas", "-1", e},
        {"importar", projeto, "coordenadas", "--ignorar-linhas", "x", e},
        {"importar", projeto, "coordenadas", "--ignorar-linhas", e},
        {"importar", projeto, "coordenadas", "--codificacao", "latin1", e},
        {"importar", projeto, "coordenadas", "--substituir=sim", e},
        {"exportar", projeto, "coordenadas", e},
        {"exportar", projeto, "coordenadas", "--colunas", "16", e},
        {"exportar", projeto, "distancias", "--colunas", "0,x", e},
    };
    for (const QStringList& a : casos) {
        const auto s = apoio::ExecutarCli(a);
        EXPECT_EQ(s.codigo, 2) << a.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains("Uso: tarvik-cli")) << s.erro.toStdString();
    }
}

} // namespace
