// Gravação interrompida: processo morto com SIGKILL no meio de gravações seguidas, disco
// que "enche" no meio do arquivo e nome ocupado por uma pasta. Os arquivos ficam sempre
// com um estado inteiro, nunca pela metade.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comum/apoio.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/paradox_formato.h"

namespace {

// Estado da tabela: 'n' registros marcados por 'marca' na descrição e nos números.
QVector<Registro> Estado(const Esquema& e, int n, int marca)
{
    QVector<Registro> regs;
    for (int i = 0; i < n; ++i) {
        Registro r;
        for (int j = 0; j < e.campos.size(); ++j) {
            const DefinicaoCampo& d = e.campos[j];
            if (j == 0)
                r.valores.append(QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
            else if (d.tipo == TipoCampo::Texto)
                r.valores.append(QStringLiteral("Estado %1 — nº %2").arg(marca).arg(i).left(d.tamanho));
            else if (d.tipo == TipoCampo::Numero)
                r.valores.append(marca * 1000000.0 + i + j / 100.0);
            else
                r.valores.append((i + j + marca) % 2 == 0);
        }
        regs.append(r);
    }
    return regs;
}

bool Iguais(const QVector<Registro>& a, const QVector<Registro>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!(a[i].valores == b[i].valores))
            return false;
    return true;
}

QStringList Arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }

// Filho: grava os estados em rodízio e avisa pelo cano depois de cada gravação completa.
[[noreturn]] void GravarSemParar(const QString& pasta, const QVector<QVector<Registro>>& estados, int cano)
{
    for (unsigned j = 0;; ++j) {
        try {
            ArmazemParadox::Gravar(pasta, EsquemaDados(), estados[j % 3]);
        } catch (...) {
            _exit(2);
        }
        const char c = 'x';
        if (::write(cano, &c, 1) != 1)
            _exit(3);
    }
}

TEST(ParadoxInterrupcao, ProcessoMortoNoMeioDaGravacaoDeixaOEstadoAnteriorOuONovoInteiro)
{
    QTemporaryDir dir;
    const Esquema& e = EsquemaDados();
    const QVector<QVector<Registro>> estados = {Estado(e, 6000, 1), Estado(e, 9000, 2), Estado(e, 2000, 3)};
    QVector<QByteArray> indices; // o .PX não leva a hora: é sempre igual para o mesmo estado
    for (const auto& s : estados)
        indices.append(paradox::MontarTabela(e, s, {}, 0).px);

    QElapsedTimer t;
    t.start();
    ArmazemParadox::Gravar(dir.path(), e, estados[1]);
    const auto umaGravacaoUs = static_cast<unsigned>(qMax<qint64>(1000, t.nsecsElapsed() / 1000));

    const unsigned semente = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "semente " << semente);
    std::mt19937 g(semente);
    int novos = 0, anteriores = 0;
    for (int rodada = 0; rodada < 12; ++rodada) {
        SCOPED_TRACE(rodada);
        // O estado antes do filho é o "anterior" da gravação 0 (0 - 1 ≡ 2 mod 3).
        ArmazemParadox::Gravar(dir.path(), e, estados[2]);
        int cano[2];
        ASSERT_EQ(::pipe(cano), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(cano[0]);
            GravarSemParar(dir.path(), estados, cano[1]);
        }
        ::close(cano[1]);
        // Espera algumas gravações completas e mata num momento qualquer da seguinte.
        const int espera = 1 + static_cast<int>(g() % 3);
        int feitas = 0;
        char buf[256];
        while (feitas < espera) {
            pollfd p{cano[0], POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0)
                break;
            const ssize_t r = ::read(cano[0], buf, sizeof buf);
            if (r <= 0)
                break;
            feitas += static_cast<int>(r);
        }
        ::usleep(g() % (2 * umaGravacaoUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ssize_t r;
        while ((r = ::read(cano[0], buf, sizeof buf)) > 0)
            feitas += static_cast<int>(r);
        ::close(cano[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "o filho saiu sozinho: " << status;
        ASSERT_GE(feitas, espera);

        // 'feitas' gravações terminaram; a de número 'feitas' foi interrompida.
        const int anterior = (feitas + 2) % 3;
        const int seguinte = feitas % 3;
        const QVector<Registro> lidos = ArmazemParadox::Ler(dir.path(), e);
        const QByteArray px = apoio::LerArquivo(dir.filePath(QStringLiteral("dadospec.PX")));
        if (Iguais(lidos, estados[anterior])) {
            ++anteriores;
            // O .DB é trocado antes do .PX: .DB antigo implica .PX antigo.
            EXPECT_EQ(px, indices[anterior]);
        } else {
            ++novos;
            EXPECT_TRUE(Iguais(lidos, estados[seguinte])) << lidos.size() << " registros lidos";
            EXPECT_TRUE(px == indices[seguinte] || px == indices[anterior]);
        }
    }
    EXPECT_EQ(anteriores + novos, 12);

    // Os temporários dos filhos mortos somem na gravação seguinte.
    ArmazemParadox::Gravar(dir.path(), e, estados[0]);
    EXPECT_EQ(Arquivos(dir.path()), (QStringList{QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX")}));
    EXPECT_TRUE(Iguais(ArmazemParadox::Ler(dir.path(), e), estados[0]));
}

TEST(ParadoxInterrupcao, DiscoQueEncheNoMeioDaGravacaoDeixaOsArquivosAntigos)
{
    QTemporaryDir dir;
    const Esquema& e = EsquemaNbr();
    ArmazemParadox::Gravar(dir.path(), e, Estado(e, 50, 1));
    const QByteArray db = apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.DB")));
    const QByteArray px = apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.PX")));
    const QString esperada =
        QStringLiteral("Não foi possível gravar '%1': o arquivo passou do tamanho máximo permitido.")
            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("dadosnbr.DB"))));

    // Num filho, com limite de tamanho de arquivo: a escrita falha no meio do .DB novo.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{200000, 200000};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        try {
            ArmazemParadox::Gravar(dir.path(), e, Estado(e, 10000, 2));
        } catch (const ErroTarvik& erro) {
            _exit(erro.Mensagem() == esperada ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
        _exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: mensagem diferente; 2: outra exceção; 3: gravou";
    EXPECT_EQ(apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.DB"))), db);
    EXPECT_EQ(apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.PX"))), px);
    EXPECT_EQ(Arquivos(dir.path()), (QStringList{QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX")}));
}

TEST(ParadoxInterrupcao, PastaNoLugarDoIndiceRecusaAntesDeTrocarOdb)
{
    QTemporaryDir dir;
    const Esquema& e = EsquemaNbr();
    ArmazemParadox::Gravar(dir.path(), e, Estado(e, 5, 1));
    const QByteArray db = apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.DB")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("dadosnbr.PX"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dadosnbr.PX")));
    try {
        ArmazemParadox::Gravar(dir.path(), e, Estado(e, 8, 2));
        FAIL() << "gravou";
    } catch (const ErroTarvik& erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Não foi possível gravar '%1': há uma pasta com esse nome.")
                                       .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("dadosnbr.PX")))));
    }
    EXPECT_EQ(apoio::LerArquivo(dir.filePath(QStringLiteral("dadosnbr.DB"))), db);
    EXPECT_EQ(Arquivos(dir.path()), QStringList{QStringLiteral("dadosnbr.DB")});
}

} // namespace
