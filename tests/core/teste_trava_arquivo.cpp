// Trava de arquivo: exclusiva entre processos e solta pelo sistema quando o dono morre.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/erro.h"
#include "core/trava_arquivo.h"

using namespace std::chrono_literals;

TEST(TravaArquivo, SegundaTravaEsperaESoltaLibera)
{
    QTemporaryDir d;
    const QString c = d.filePath(QStringLiteral("trava"));
    // Two objects on one path inside the same process: the second must be refused just as another
    // process would be.
    TravaArquivo a(c), b(c);
    ASSERT_TRUE(a.Obter(0ms));
    int chamadas = 0;
    EXPECT_FALSE(b.Obter(200ms, [&](std::chrono::milliseconds) {
        ++chamadas;
        return true;
    }));
    // The callback has to run during the 200 ms wait; it returns true to keep waiting.
    EXPECT_GT(chamadas, 0);
    // Quem espera pode desistir antes do limite.
    EXPECT_FALSE(b.Obter(10s, [](std::chrono::milliseconds) { return false; }));
    a.Soltar();
    EXPECT_TRUE(b.Obter(0ms));
}

TEST(TravaArquivo, ProcessoMortoNaoDeixaTravaPresa)
{
    QTemporaryDir d;
    const QString c = d.filePath(QStringLiteral("trava"));
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The lock lives on the child's stack. SIGKILL runs no destructor, so nothing in the
        // program can release it.
        TravaArquivo t(c);
        const char ok = t.Obter(0ms) ? '1' : '0';
        (void)!::write(canal[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // This read blocks until the child has tried the lock, so the parent cannot get in first.
    ASSERT_EQ(::read(canal[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    TravaArquivo t(c);
    EXPECT_FALSE(t.Obter(100ms));
    ::kill(filho, SIGKILL);
    ::waitpid(filho, nullptr, 0);
    // waitpid has already reaped the child, so its descriptors are closed when this attempt
    // starts.
    EXPECT_TRUE(t.Obter(2s));
    ::close(canal[0]);
    ::close(canal[1]);
}

TEST(TravaArquivo, PastaInexistenteEhErroClaro)
{
    TravaArquivo t(QStringLiteral("/nao/existe/trava"));
    EXPECT_THROW(t.Obter(0ms), ErroTarvik);
}
