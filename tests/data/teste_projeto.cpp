// Comandos de projeto (novo, abrir, salvar), pasta de instalação e apelido "PEC".
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/metadados_projeto.h"
#include "data/projeto.h"

namespace {
// The files a project folder must hold after being created or saved, a table and its index for
// each of the two schemas.
const QStringList kArquivos = {"dadospec.DB", "dadospec.PX", "dadosnbr.DB", "dadosnbr.PX"};

// Adds a record with just the key filled in. It opens and closes the table itself, so the caller
// passes it closed and can then read the files straight from disk.
void Acrescentar(Tabela& t, const QString& chave)
{
    t.Open();
    t.Append();
    t.SetValor(0, chave);
    t.Post();
    t.Close();
}

// Reopens the table to count, so the answer comes from the folder the table points to at that
// moment. It is left closed again.
int Contar(Tabela& t)
{
    t.Open();
    const int n = t.RecordCount();
    t.Close();
    return n;
}

// Gives each test a fresh installation and a data module pointing to it. The order in SetUp
// matters: the environment variable first, then the installation that depends on it, and last the
// module that uses its alias.
class ProjetoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cada teste tem a sua pasta de instalação.
        ASSERT_TRUE(casa.isValid());
        // Holds for the whole process, so it is set again for each test, before anything looks up
        // the installation folder.
        qputenv("TARVIK_HOME", (casa.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
        PrepararInstalacao();
        modulo = std::make_unique<Tdm>();
    }
    // Creates the folder if needed and returns its path with no trailing slash. An existing folder
    // is accepted.
    QString Pasta(const QString& nome)
    {
        const QString p = casa.path() + QLatin1Char('/') + nome;
        QDir().mkpath(p);
        return p;
    }
    // Declared before modulo so that it is destroyed after it; the folder is removed from disk
    // once the module is gone.
    QTemporaryDir casa;
    std::unique_ptr<Tdm> modulo;
};
} // namespace

// SetUp has already done the first start, so just its results are checked here.
TEST_F(ProjetoTeste, PrimeiraPartidaCriaPastaTabelasEApelido)
{
    const QString inst = PastaInstalacao();
    for (const QString& f : kArquivos)
        EXPECT_TRUE(QFileInfo::exists(inst + QLatin1Char('/') + f)) << f.toStdString();
    EXPECT_TRUE(ApelidoExiste(QStringLiteral("PEC")));
    // cleanPath drops a trailing separator, which would make two spellings of the same folder
    // differ.
    EXPECT_EQ(QDir::cleanPath(PastaDoApelido(QStringLiteral("PEC"))), inst);
    EXPECT_EQ(modulo->tbDados.DatabaseName(), QStringLiteral("PEC"));
    EXPECT_EQ(modulo->tbNbr.DatabaseName(), QStringLiteral("PEC"));
}

// SetUp was the first start; this one repeats the preparation and creates a second module.
TEST_F(ProjetoTeste, PartidasSeguintesNaoMexemNaConfiguracao)
{
    const QString cfg = ArquivoConfiguracaoApelidos();
    const QByteArray antes = apoio::LerArquivo(cfg);
    // The time reveals a rewrite with identical content, which comparing bytes would miss.
    const QDateTime hora = QFileInfo(cfg).lastModified();
    PrepararInstalacao();
    Tdm outro;
    EXPECT_EQ(apoio::LerArquivo(cfg), antes);
    EXPECT_EQ(QFileInfo(cfg).lastModified(), hora);
}

// A second preparation finds the tables in place and must keep the record added after the first.
TEST_F(ProjetoTeste, PrepararNaoSobrescreveTabelasComDados)
{
    Acrescentar(modulo->tbDados, QStringLiteral("P1"));
    PrepararInstalacao();
    EXPECT_EQ(Contar(modulo->tbDados), 1);
}

// The chosen file just tells which folder to use; its name and content play no part. Both tables
// receive the returned path, with its final separator, in place of the alias.
TEST_F(ProjetoTeste, AbrirUsaAPastaDeQualquerArquivo)
{
    const QString p = Pasta(QStringLiteral("proj"));
    apoio::GravarArquivo(p + QStringLiteral("/qualquer.txt"), "x");
    const QString pasta = AbrirProjeto(*modulo, p + QStringLiteral("/qualquer.txt"));
    EXPECT_TRUE(pasta.endsWith(QDir::separator()));
    EXPECT_EQ(QDir::cleanPath(pasta), QDir::cleanPath(p));
    EXPECT_EQ(modulo->tbDados.DatabaseName(), pasta);
    EXPECT_EQ(modulo->tbNbr.DatabaseName(), pasta);
    EXPECT_EQ(LegendaProjeto(pasta), QStringLiteral("Tarvik - Projeto: ") + pasta);
    // A pasta não tem tabelas: o erro aparece só ao abrir, com o nome do arquivo.
    try {
        // AbrirProjeto succeeded without looking for the tables, so this is where their absence
        // shows.
        modulo->tbDados.Open();
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("dadospec.DB")));
    }
}

// The module still uses the alias "PEC", so the source of the copy has to be resolved through it.
// "Dados.db" supplies just the target folder; the copies keep their own names.
TEST_F(ProjetoTeste, SalvarNoApelidoCopiaDaPastaDeInstalacao)
{
    Acrescentar(modulo->tbDados, QStringLiteral("P1"));
    Acrescentar(modulo->tbNbr, QStringLiteral("D1"));
    const QString alvo = Pasta(QStringLiteral("salvo"));
    const QString pasta = SalvarProjeto(*modulo, alvo + QStringLiteral("/Dados.db"));
    for (const QString& f : kArquivos)
        EXPECT_TRUE(QFileInfo::exists(alvo + QLatin1Char('/') + f));
    EXPECT_EQ(modulo->tbDados.DatabaseName(), pasta);
    // The tables now point to the target, so these counts come from the copies.
    EXPECT_EQ(Contar(modulo->tbDados), 1);
    EXPECT_EQ(Contar(modulo->tbNbr), 1);
}

// The first save moves the module into proj, which makes the second one a copy of the folder onto
// itself. The record added in between would be lost if the files were truncated before being read.
TEST_F(ProjetoTeste, SalvarSobreOProprioProjetoNaoFazNada)
{
    const QString p = Pasta(QStringLiteral("proj"));
    SalvarProjeto(*modulo, p + QStringLiteral("/Dados.db"));
    Acrescentar(modulo->tbDados, QStringLiteral("P9"));
    const QByteArray antes = apoio::LerArquivo(p + QStringLiteral("/dadospec.DB"));
    EXPECT_NO_THROW(SalvarProjeto(*modulo, p + QStringLiteral("/Dados.db")));
    EXPECT_EQ(apoio::LerArquivo(p + QStringLiteral("/dadospec.DB")), antes);
    EXPECT_EQ(Contar(modulo->tbDados), 1);
}

// The tables are copied to the new folder and emptied there, so a mistake in the order or the
// folder would erase the source.
TEST_F(ProjetoTeste, NovoProjetoEsvaziaAsTabelasCopiadas)
{
    Acrescentar(modulo->tbDados, QStringLiteral("P1"));
    Acrescentar(modulo->tbNbr, QStringLiteral("D1"));
    const QString alvo = Pasta(QStringLiteral("novo"));
    const QString pasta = NovoProjeto(*modulo, alvo + QStringLiteral("/Dados.db"));
    EXPECT_EQ(Contar(modulo->tbDados), 0);
    EXPECT_EQ(Contar(modulo->tbNbr), 0);
    // A origem fica intacta.
    Tdm outro;
    // A new module starts at the alias, so it counts the records in the source folder.
    EXPECT_EQ(Contar(outro.tbDados), 1);
    // Os arquivos têm todos os campos.
    const auto regs = ArmazemParadox::Ler(QDir::cleanPath(pasta), EsquemaDados());
    EXPECT_TRUE(regs.isEmpty());
    EXPECT_EQ(LegendaProjeto(pasta), QStringLiteral("Tarvik - Projeto: ") + pasta);
}

// With source and target in the same folder there is nothing to copy, yet the tables are still
// emptied. Saving in the same situation leaves them as they are.
TEST_F(ProjetoTeste, NovoProjetoNaPastaAtualEsvaziaOAtual)
{
    const QString p = Pasta(QStringLiteral("proj"));
    SalvarProjeto(*modulo, p + QStringLiteral("/Dados.db"));
    Acrescentar(modulo->tbDados, QStringLiteral("P1"));
    NovoProjeto(*modulo, p + QStringLiteral("/Dados.db"));
    EXPECT_EQ(Contar(modulo->tbDados), 0);
}

TEST_F(ProjetoTeste, CopiaQueFalhaAvisaENaoMudaOLocal)
{
    // Origem sem as tabelas: a cópia falha e é informada.
    const QString vazia = Pasta(QStringLiteral("vazia"));
    // Opening a folder without tables is accepted, which gives the copy below a source that has to
    // fail.
    AbrirProjeto(*modulo, vazia + QStringLiteral("/x.db"));
    const QString antes = modulo->tbDados.DatabaseName();
    const QString alvo = Pasta(QStringLiteral("alvo"));
    try {
        SalvarProjeto(*modulo, alvo + QStringLiteral("/Dados.db"));
        FAIL();
    } catch (const ErroTarvik& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("dadosnbr.DB"))) << e.Mensagem().toStdString();
    }
    // The module changes folder after a successful copy, so a failure leaves it where it was.
    EXPECT_EQ(modulo->tbDados.DatabaseName(), antes);
    // Destino sem permissão de escrita.
    if (getuid() != 0) {
        const QString ro = Pasta(QStringLiteral("ro"));
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // A new module starts at the alias, where the tables exist. The shared one points to the
        // empty folder and would fail for that reason, not for the permission.
        Tdm m;
        EXPECT_THROW(SalvarProjeto(m, ro + QStringLiteral("/Dados.db")), ErroTarvik);
        EXPECT_EQ(m.tbDados.DatabaseName(), QStringLiteral("PEC"));
    }
}

// The target folder is not created on the way: the save is refused and the module keeps its alias.
TEST_F(ProjetoTeste, DestinoInexistenteERecusado)
{
    EXPECT_THROW(SalvarProjeto(*modulo, casa.path() + QStringLiteral("/nao/existe/Dados.db")), ErroTarvik);
    EXPECT_EQ(modulo->tbDados.DatabaseName(), QStringLiteral("PEC"));
}

TEST_F(ProjetoTeste, NovoProjetoAvisaAPastaAntesDeEsvaziar)
{
    Acrescentar(modulo->tbDados, QStringLiteral("P1"));
    const QString alvo = Pasta(QStringLiteral("novo"));
    // -1 tells a callback that did not run from one that found no records.
    int registrosNoAviso = -1;
    QString pastaAvisada;
    const QString pasta = NovoProjeto(*modulo, alvo + QStringLiteral("/Dados.db"), {}, [&](const QString& p) {
        pastaAvisada = p;
        // No aviso as cópias já estão lá e ainda cheias.
        registrosNoAviso = static_cast<int>(ArmazemParadox::Ler(alvo, EsquemaDados()).size());
    });
    // The callback receives the same path that is returned at the end. It runs between the copy
    // and the emptying, hence 1 record there and 0 afterwards.
    EXPECT_EQ(pastaAvisada, pasta);
    EXPECT_EQ(registrosNoAviso, 1);
    EXPECT_EQ(Contar(modulo->tbDados), 0);
}

// O projeto.ini acompanha as tabelas ao salvar; um projeto novo começa sem produto nem sistema.
TEST_F(ProjetoTeste, MetadadosAcompanhamSalvarEZeramNoNovo)
{
    const QString origem = Pasta(QStringLiteral("origem"));
    CriarProjetoVazio(origem);
    MetadadosProjeto m;
    m.produto = QStringLiteral("Ortoimagem");
    m.epsg = 31983;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    GravarMetadadosProjeto(origem, m);
    // Points the module at the folder directly, without AbrirProjeto, so the following save takes
    // this folder as its source.
    modulo->DefinirLocal(origem + QLatin1Char('/'));

    // Salvar leva os metadados; sobre uma pasta com metadados de outro projeto, troca-os.
    const QString copia = Pasta(QStringLiteral("copia"));
    MetadadosProjeto outro;
    outro.produto = QStringLiteral("Outro");
    // Puts other metadata in the target first, to show that saving replaces them.
    GravarMetadadosProjeto(copia, outro);
    SalvarProjeto(*modulo, copia + QStringLiteral("/Dados.db"));
    EXPECT_EQ(LerMetadadosProjeto(copia), m);

    // Salvar um projeto sem metadados por cima de um que os tem: não herda os do antigo.
    const QString semMeta = Pasta(QStringLiteral("sem"));
    CriarProjetoVazio(semMeta);
    modulo->DefinirLocal(semMeta + QLatin1Char('/'));
    // The source has no metadata, so a plain copy of existing files would leave the old ones
    // behind. The target's must be removed or reset for the comparison with the default value to
    // pass.
    SalvarProjeto(*modulo, copia + QStringLiteral("/Dados.db"));
    EXPECT_EQ(LerMetadadosProjeto(copia), MetadadosProjeto{});

    // Novo projeto sobre uma pasta com metadados, e o do CLI com --substituir: vazios.
    GravarMetadadosProjeto(copia, m);
    // The last save left the module in this folder, so this also covers a new project over the
    // current one.
    NovoProjeto(*modulo, copia + QStringLiteral("/Dados.db"));
    EXPECT_EQ(LerMetadadosProjeto(copia), MetadadosProjeto{});
    GravarMetadadosProjeto(origem, m);
    // The second argument allows replacing the existing project. The metadata written just above
    // must go along with the tables.
    CriarProjetoVazio(origem, true);
    EXPECT_EQ(LerMetadadosProjeto(origem), MetadadosProjeto{});
}
