#include "stats/r_executor.h"

#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

ExecutorRProcesso::ExecutorRProcesso(std::chrono::milliseconds limite, std::chrono::milliseconds carencia)
    : m_limite(limite), m_carencia(carencia), m_ambiente(QProcessEnvironment::systemEnvironment())
{
    // Mensagens do R em português mudariam o texto que a transcrição traz.
    m_ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_ambiente.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
}

namespace {

#ifdef Q_OS_UNIX
// Sinal para o grupo inteiro: o shell do lançador, o R e o que o R tiver iniciado.
void SinalizarGrupo(const QProcess& p, int sinal)
{
    const qint64 pid = p.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), sinal);
}
#endif

void Encerrar(QProcess& p, std::chrono::milliseconds carencia)
{
#ifdef Q_OS_UNIX
    SinalizarGrupo(p, SIGTERM);
#else
    p.terminate();
#endif
    if (p.waitForFinished(static_cast<int>(carencia.count())))
        return;
#ifdef Q_OS_UNIX
    SinalizarGrupo(p, SIGKILL);
#endif
    p.kill();
    p.waitForFinished(static_cast<int>(carencia.count()));
}

} // namespace

ExecucaoR ExecutorRProcesso::Executar(const QString& lancador)
{
    ExecucaoR r;
    QProcess p;
    p.setProcessEnvironment(m_ambiente);
    p.setWorkingDirectory(QFileInfo(lancador).absolutePath());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Grupo próprio: no tempo esgotado o R não fica órfão rodando.
    p.setChildProcessModifier([] { ::setsid(); });
    // O shell lê o lançador: não depende do bit de execução que uma cópia pode perder.
    p.start(QStringLiteral("/bin/sh"), {lancador});
#else
    p.start(lancador, {});
#endif
    if (!p.waitForStarted(static_cast<int>(m_carencia.count()))) {
        r.fim = ExecucaoR::Fim::NaoIniciou;
        r.mensagens = p.errorString();
        return r;
    }
    if (!p.waitForFinished(static_cast<int>(m_limite.count()))) {
        Encerrar(p, m_carencia);
        r.fim = ExecucaoR::Fim::TempoEsgotado;
        r.mensagens = QString::fromLocal8Bit(p.readAll());
        return r;
    }
    r.mensagens = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() == QProcess::CrashExit) {
        r.fim = ExecucaoR::Fim::Caiu;
        return r;
    }
    r.fim = ExecucaoR::Fim::Concluiu;
    r.codigoSaida = p.exitCode();
    return r;
}

ExecutorR& ExecutorRPadrao()
{
    static ExecutorRProcesso executor;
    return executor;
}
