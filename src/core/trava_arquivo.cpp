/*
 * Takes an exclusive flock by polling without blocking, so a time limit or the callback can end
 * the wait. Obter opens the descriptor on demand; Soltar, which the destructor also runs, closes
 * it.
 */
#include "core/trava_arquivo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "core/erro.h"

TravaArquivo::TravaArquivo(const QString& caminho) : m_caminho(caminho) {}

TravaArquivo::~TravaArquivo() { Soltar(); }

bool TravaArquivo::Obter(std::chrono::milliseconds limite,
                         const std::function<bool(std::chrono::milliseconds)>& aguardando)
{
    using namespace std::chrono;
    if (m_obtida)
        return true;
    if (m_fd < 0) {
        // O_CLOEXEC stops programs started through exec from inheriting the descriptor, which
        // could keep the lock held after this process dies.
        m_fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            throw ErroTarvik(
                QStringLiteral("Não foi possível criar o arquivo de trava \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(m_caminho), QString::fromLocal8Bit(std::strerror(errno))));
    }
    const auto inicio = steady_clock::now();
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_obtida = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            throw ErroTarvik(
                QStringLiteral("Não foi possível travar o arquivo \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(m_caminho), QString::fromLocal8Bit(std::strerror(errno))));
        const auto esperado = duration_cast<milliseconds>(steady_clock::now() - inicio);
        // Checked after the attempt, so a zero limit still tries once; the descriptor stays open
        // for the next call.
        if (esperado >= limite)
            return false;
        if (aguardando && !aguardando(esperado))
            return false;
        // The last pause shrinks to the time left: a 120 ms limit sleeps about 50, 50 and 20, then
        // tries once more.
        std::this_thread::sleep_for(std::min<milliseconds>(milliseconds(50), limite - esperado));
    }
}

void TravaArquivo::Soltar()
{
    if (m_fd >= 0) {
        if (m_obtida)
            ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    // With -1 here, a repeated Soltar closes nothing and Obter can open the file again.
    m_fd = -1;
    m_obtida = false;
}
