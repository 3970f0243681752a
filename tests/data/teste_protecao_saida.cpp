// Saídas (relatório, imagem de gráfico, exportação) sobre os arquivos de dados do projeto:
// recusadas pelo caminho direto, relativo e por link, com as tabelas intactas; e o projeto
// novo por cima de um projeto com registros só com --substituir.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "data/protecao_saida.h"

using apoio::ExecutarCli;

namespace {

// Builds a real project through the command line: three coordinate points, one distance and a
// projeto.ini. The tests below expect exactly the counts 3 and 1, including inside message texts,
// so changing this data means changing them.
class ProtecaoSaida : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        projeto = casa.filePath(QStringLiteral("proj"));
        ASSERT_EQ(ExecutarCli({"novo-projeto", projeto}).codigo, 0);
        for (const char* p : {"P1", "P2", "P3"}) {
            const auto r = ExecutarCli(
                {"definir", projeto, "coordenadas", p, "E_Imagem=100,5", "E_Campo=100", "N_Imagem=7", "N_Campo=7,25"});
            ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        }
        ASSERT_EQ(ExecutarCli({"definir", projeto, "distancias", "D1", "D_planta=10", "D_terreno=10,1"}).codigo, 0);
        // Written by hand so that the metadata file exists with known content and any change to it
        // shows in Estado.
        apoio::GravarArquivo(projeto + QStringLiteral("/projeto.ini"), "[relatorio]\nproduto=Carta\n");
    }
    // Tudo o que o projeto guarda: os bytes dos cinco arquivos e os registros relidos.
    QByteArray Estado() const
    {
        QByteArray b;
        // The name goes before the bytes, so a difference can be traced to its file.
        for (const QString& n : ArquivosProtegidosDoProjeto())
            b += n.toUtf8() + ':' + apoio::LerArquivo(projeto + QLatin1Char('/') + n) + '\n';
        // Listing the records again also proves that the tables can still be opened, besides
        // having the same bytes.
        for (const char* t : {"coordenadas", "distancias"})
            b += ExecutarCli({"listar", projeto, t, "--json"}).saida;
        return b;
    }
    QTemporaryDir casa;
    QString projeto;
};

// Compares the order as well as the names.
TEST_F(ProtecaoSaida, ListaUnicaDosArquivosProtegidos)
{
    EXPECT_EQ(ArquivosProtegidosDoProjeto(), (QStringList{"dadospec.DB", "dadospec.PX", "dadosnbr.DB", "dadosnbr.PX",
                                                          "projeto.ini", ".tarvik-trava"}));
}

// Decides by the file a path really leads to, whatever its spelling, and checks that
// EhArquivoDoProjeto and ConferirSaida agree on each case.
TEST_F(ProtecaoSaida, LogicaResolveRelativosELinks)
{
    ASSERT_TRUE(QFile::link(projeto + QStringLiteral("/dadosnbr.DB"), casa.filePath(QStringLiteral("atalho.rtf"))));
    ASSERT_TRUE(QFile::link(projeto, casa.filePath(QStringLiteral("pasta-link"))));
    const QString anterior = QDir::currentPath();
    // The relative cases depend on the current folder, which belongs to the whole process and is
    // restored after the loop. The checks in between are EXPECT because an ASSERT would return
    // early and leave the process inside a folder about to be deleted.
    ASSERT_TRUE(QDir::setCurrent(projeto));
    // Besides the listed names, presence files and names differing just in case are protected. The
    // name must match as a whole, so "dadospec.DB.rtf" is free, and so is a "dadospec.DB" outside
    // the project folder.
    const struct {
        QString caminho;
        bool protegido;
    } casos[] = {
        {projeto + QStringLiteral("/dadospec.DB"), true},
        {QStringLiteral("dadospec.PX"), true},
        {QStringLiteral("./projeto.ini"), true},
        {QStringLiteral(".tarvik-trava"), true},
        {QStringLiteral(".tarvik-presenca-maquina-123"), true},
        {QStringLiteral("../proj/dadosnbr.PX"), true},
        {casa.filePath(QStringLiteral("atalho.rtf")), true},
        {casa.filePath(QStringLiteral("pasta-link/dadospec.DB")), true},
        {QStringLiteral("Dadospec.db"), true},
        {QStringLiteral("relatorio.rtf"), false},
        {QStringLiteral("dadospec.DB.rtf"), false},
        {casa.filePath(QStringLiteral("dadospec.DB")), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        EXPECT_EQ(EhArquivoDoProjeto(projeto, c.caminho), c.protegido);
        if (c.protegido) {
            try {
                ConferirSaida(c.caminho, {projeto});
                ADD_FAILURE();
            } catch (const ErroTarvik& e) {
                // The message shows the path as the user gave it, not the resolved one.
                EXPECT_EQ(e.Mensagem(), MensagemSaidaProtegida(c.caminho));
            }
        } else {
            EXPECT_NO_THROW(ConferirSaida(c.caminho, {projeto}));
        }
    }
    QDir::setCurrent(anterior);

    // Sem pasta dada, vale o projeto aberto no módulo de dados.
    Tdm modulo;
    // dm is global and will point to a local object, so the old value is kept and put back before
    // modulo is destroyed.
    Tdm* antes = dm;
    dm = &modulo;
    modulo.DefinirLocal(projeto + QLatin1Char('/'));
    EXPECT_THROW(ConferirSaida(projeto + QStringLiteral("/dadospec.DB")), ErroTarvik);
    EXPECT_NO_THROW(ConferirSaida(casa.filePath(QStringLiteral("r.rtf"))));
    dm = antes;
}

// Tries three commands that write files against four ways of naming a project file, 12 runs in
// total.
TEST_F(ProtecaoSaida, CliRecusaSaidaSobreOProjeto)
{
    ASSERT_TRUE(QFile::link(projeto + QStringLiteral("/dadospec.DB"), casa.filePath(QStringLiteral("atalho"))));
    // Taken before the runs and compared once after them; a single changed byte in any of the 12
    // is enough to fail.
    const QByteArray antes = Estado();
    struct Forma {
        const char* nome;
        QString saida;
        // Folder the command runs in. The relative forms lead to the project just from there; the
        // other two have absolute paths and leave it empty.
        QString pastaTrabalho;
        QString alvo; // como aparece na mensagem
    };
    const Forma formas[] = {
        {"direto", projeto + QStringLiteral("/dadospec.DB"), {}, projeto + QStringLiteral("/dadospec.DB")},
        {"relativo", QStringLiteral("dadosnbr.PX"), projeto, QStringLiteral("dadosnbr.PX")},
        {"relativo de fora", QStringLiteral("proj/../proj/projeto.ini"), casa.path(),
         QStringLiteral("proj/../proj/projeto.ini")},
        {"link", casa.filePath(QStringLiteral("atalho")), {}, casa.filePath(QStringLiteral("atalho"))},
    };
    for (const Forma& f : formas) {
        const QStringList comandos[] = {
            {"relatorio", projeto, "--saida", f.saida, "--produto", "Carta",
             "decreto-planimetria:escala=25000,area=100"},
            {"grafico", projeto, "decreto-planimetria", "--saida", f.saida},
            {"exportar", projeto, "coordenadas", f.saida, "--colunas", "todas"},
        };
        for (const QStringList& c : comandos) {
            SCOPED_TRACE(std::string(f.nome) + " " + c[0].toStdString());
            const auto r = ExecutarCli(c, {}, f.pastaTrabalho);
            EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
            // Nothing else may appear on the error output, so the refusal has to be the sole
            // message.
            EXPECT_EQ(QString::fromUtf8(r.erro).trimmed(), MensagemSaidaProtegida(f.alvo));
            EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
        }
    }
    EXPECT_EQ(Estado(), antes);
    // Writing a new file and renaming it over the target would leave the table intact but replace
    // the link, which comparing Estado would not notice.
    EXPECT_TRUE(QFileInfo(casa.filePath(QStringLiteral("atalho"))).isSymLink());
}

// Goes through three stages on the same folder: refused while there are records, accepted with
// --substituir, and accepted without it once the tables are empty.
TEST_F(ProtecaoSaida, NovoProjetoSobreProjetoComRegistros)
{
    const QByteArray antes = Estado();
    auto r = ExecutarCli({"novo-projeto", projeto});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(
        QString::fromUtf8(r.erro).trimmed(),
        QStringLiteral("A pasta %1 já tem um projeto com 3 pontos de coordenadas e 1 distâncias. Use --substituir "
                       "para trocá-lo por um projeto vazio.")
            .arg(projeto));
    // The refusal must come before any file is touched.
    EXPECT_EQ(Estado(), antes);

    r = ExecutarCli({"novo-projeto", projeto, "--substituir"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    for (const char* t : {"coordenadas", "distancias"}) {
        r = ExecutarCli({"listar", projeto, t, "--json"});
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        EXPECT_TRUE(QJsonDocument::fromJson(r.saida).array().isEmpty()) << t;
    }
    // Tabelas vazias: trocadas em silêncio, como sempre.
    r = ExecutarCli({"novo-projeto", projeto});
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.isEmpty());
    // Counts straight from the folder, confirming what the listing showed through the command
    // line.
    const ConteudoProjeto c = ContarRegistros(projeto);
    EXPECT_TRUE(c.Vazio());
}

// Counting does not fail where there is no project: a missing folder and one without tables both
// give an empty result.
TEST_F(ProtecaoSaida, ContagemDasTabelasDaPasta)
{
    const ConteudoProjeto c = ContarRegistros(projeto);
    EXPECT_EQ(c.pontos, 3);
    EXPECT_EQ(c.distancias, 1);
    EXPECT_TRUE(ContarRegistros(casa.filePath(QStringLiteral("nao-existe"))).Vazio());
    // casa holds the project in a subfolder, so this also shows that the count does not go down
    // into subfolders.
    EXPECT_TRUE(ContarRegistros(casa.path()).Vazio());
    // The question carries the same counts as the command line refusal, but ends by asking instead
    // of pointing to --substituir.
    EXPECT_EQ(
        PerguntaSubstituirProjeto(projeto, c),
        QStringLiteral("A pasta %1 já tem um projeto com 3 pontos de coordenadas e 1 distâncias. Substituir por um "
                       "projeto vazio?")
            .arg(projeto));
}

} // namespace
