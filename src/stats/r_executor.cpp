#include "stats/r_executor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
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

// Ainda há no grupo algum processo que não terminou? Um zumbi já terminou: só espera
// ser recolhido por quem o adotou, e pode nunca ser, se esse não recolhe os órfãos.
bool GrupoVivo(pid_t grupo)
{
    if (::kill(-grupo, 0) != 0)
        return errno == EPERM;
#ifdef Q_OS_LINUX
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& nome : pids) {
        bool numero = false;
        nome.toLongLong(&numero);
        if (!numero)
            continue;
        QFile f(QStringLiteral("/proc/") + nome + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // pid (comando) estado ppid pgrp ...; o comando pode ter espaços e parênteses.
        const QByteArray s = f.readAll();
        const qsizetype fecha = s.lastIndexOf(')');
        if (fecha < 0)
            continue;
        const QList<QByteArray> campos = s.mid(fecha + 2).split(' ');
        if (campos.size() > 2 && campos[2].toLongLong() == grupo && campos[0] != "Z")
            return true;
    }
    return false;
#else
    return true;
#endif
}

// Terminado o lançador, o grupo dele ainda pode ter processos (um filho em segundo plano
// do lançador ou do R): recebem SIGTERM e, passada a carência, SIGKILL.
void EncerrarGrupo(pid_t grupo, std::chrono::milliseconds carencia)
{
    if (grupo <= 0 || !GrupoVivo(grupo))
        return;
    ::kill(-grupo, SIGTERM);
    const auto limite = std::chrono::steady_clock::now() + carencia;
    while (std::chrono::steady_clock::now() < limite) {
        QThread::msleep(10);
        if (!GrupoVivo(grupo))
            return;
    }
    ::kill(-grupo, SIGKILL);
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
#ifdef Q_OS_UNIX
    // Com setsid o número do grupo é o do lançador; depois do fim ele já não é o processo.
    const auto grupo = static_cast<pid_t>(p.processId());
#endif
    // Espera em fatias: entre elas a análise redesenha a barra e pode ser cancelada.
    QElapsedTimer relogio;
    relogio.start();
    bool terminou = false;
    while (!terminou && relogio.elapsed() < m_limite.count()) {
        const auto resta = m_limite.count() - relogio.elapsed();
        terminou = p.waitForFinished(static_cast<int>(std::min<qint64>(m_espera ? 50 : resta, resta))) ||
                   p.state() == QProcess::NotRunning;
        if (!terminou && m_espera) {
            try {
                m_espera();
            } catch (...) {
                Encerrar(p, m_carencia);
#ifdef Q_OS_UNIX
                EncerrarGrupo(grupo, m_carencia);
#endif
                throw;
            }
        }
    }
    if (!terminou) {
        Encerrar(p, m_carencia);
#ifdef Q_OS_UNIX
        EncerrarGrupo(grupo, m_carencia);
#endif
        r.fim = ExecucaoR::Fim::TempoEsgotado;
        r.mensagens = QString::fromLocal8Bit(p.readAll());
        return r;
    }
#ifdef Q_OS_UNIX
    EncerrarGrupo(grupo, m_carencia);
#endif
    r.mensagens = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() == QProcess::CrashExit) {
        r.fim = ExecucaoR::Fim::Caiu;
        // No Unix o QProcess dá como código de saída o sinal que encerrou o processo.
        r.sinal = p.exitCode();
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
