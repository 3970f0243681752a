// projeto.ini: ausente lê vazio; ida e volta com acentos; valores estranhos não viram SRC.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "comum/falha_gravacao.h"
#include "core/erro.h"
#include "data/metadados_projeto.h"

TEST(MetadadosProjeto, AusenteEhVazioEIdaEVolta)
{
    QTemporaryDir d;
    // A project with no file is a normal state: reading gives the default values instead of an
    // error.
    EXPECT_EQ(LerMetadadosProjeto(d.path()), MetadadosProjeto{});
    MetadadosProjeto m;
    // Comma, quotes, semicolon and equals sign have a meaning of their own in INI files, so they
    // must be escaped to come back intact.
    m.produto = QStringLiteral("Ortoimagem de São José, \"lote 2\"; fase=1");
    m.local = QStringLiteral("Goiânia - GO");
    m.responsavel = QStringLiteral("Maria Conceição");
    m.registro = QStringLiteral("CREA 12345/D - ART 987");
    m.epsg = 31983;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    GravarMetadadosProjeto(d.path(), m);
    EXPECT_EQ(LerMetadadosProjeto(d.path()), m);
    // Regravar troca o conteúdo inteiro.
    m.epsg = 0;
    m.nomeSrc.clear();
    GravarMetadadosProjeto(d.path(), m);
    EXPECT_EQ(LerMetadadosProjeto(d.path()), m);
}

TEST(MetadadosProjeto, EpsgInvalidoEhSemSistema)
{
    QTemporaryDir d;
    // Written by hand because the epsg member is a number and could not carry "abc".
    QFile f(CaminhoMetadadosProjeto(d.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[src]\nepsg=abc\nnome=x\n");
    f.close();
    const MetadadosProjeto m = LerMetadadosProjeto(d.path());
    EXPECT_EQ(m.epsg, 0);
    // The name "x" in the file is not enough to count as a reference system.
    EXPECT_FALSE(m.TemSrc());
}

// Disco cheio ao regravar: erro com o motivo, o projeto.ini anterior fica como estava.
TEST(MetadadosProjeto, FalhaDeGravacaoDeixaOAnterior)
{
    QTemporaryDir d;
    MetadadosProjeto m;
    m.produto = QStringLiteral("Carta");
    GravarMetadadosProjeto(d.path(), m);
    const QByteArray antes = apoio::LerArquivo(CaminhoMetadadosProjeto(d.path()));
    m.produto = QStringLiteral("Outra");
    // Makes the synchronising step fail with ENOSPC, when the new content has already been
    // produced.
    apoio::FalhaGravacao falha(apoio::FalhaGravacao::Etapa::Sincronizar, ENOSPC);
    try {
        GravarMetadadosProjeto(d.path(), m);
        // ADD_FAILURE does not leave the test, so the comparison of the old bytes below still
        // runs.
        ADD_FAILURE();
    } catch (const ErroTarvik& e) {
        // Just the end is compared, which is where the reason stands.
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral(": não há espaço no disco."))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(apoio::LerArquivo(CaminhoMetadadosProjeto(d.path())), antes);
}
