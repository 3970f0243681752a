/*
 * Runs the command-line program as a separate process and reads and writes whole files for the
 * tests. ExecutarCli blocks until the program ends or a time limit passes, then returns its exit
 * code and both outputs.
 */
#include "comum/apoio.h"

#include <QFile>
#include <QProcess>

namespace apoio {

QString Dado(const QString& relativo) { return QStringLiteral(TARVIK_DADOS_TESTE "/") + relativo; }

Saida ExecutarCli(const QStringList& argumentos, const QByteArray& entrada, const QString& pastaTrabalho)
{
    QProcess p;
    if (!pastaTrabalho.isEmpty())
        p.setWorkingDirectory(pastaTrabalho);
    p.start(QStringLiteral(TARVIK_CLI), argumentos);
    Saida s;
    if (!p.waitForStarted(10000))
        return s;
    if (!entrada.isEmpty())
        p.write(entrada);
    // Signals end of input, so a program reading standard input does not wait forever.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.saida = p.readAllStandardOutput();
    s.erro = p.readAllStandardError();
    return s;
}

QByteArray LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be opened reads as empty.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void GravarArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

} // namespace apoio
