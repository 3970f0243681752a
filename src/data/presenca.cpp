/*
 * Keeps small text files in a project folder that tell which processes have it open. Registrar
 * writes the mark of this process as key=value lines, and Retirar or the destructor deletes it.
 * OutrasPresencas reads the marks back through LerMarca, leaves out its own, deletes those of
 * processes that have ended on this machine and returns the rest, which TextoOutrasPresencas turns
 * into a warning. Machines are compared by the name written inside the mark, not by the one in the
 * file name, which NomeSeguro may have changed.
 */
#include "data/presenca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString kPrefixo = QString::fromLatin1(PrefixoMarcaPresenca);

// The result is never empty, because LerMarca refuses a mark without a machine.
QString MaquinaAtual()
{
    const QString m = QSysInfo::machineHostName();
    return m.isEmpty() ? QStringLiteral("localhost") : m;
}

QString UsuarioAtual()
{
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name)
        return QString::fromLocal8Bit(p->pw_name);
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? QString::number(::getuid()) : u;
}

// Só letras, dígitos, ponto e hífen no nome do arquivo, seja qual for o nome da máquina.
QString NomeSeguro(const QString& s)
{
    QString r;
    for (const QChar c : s)
        r += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('.') || c == QLatin1Char('-')
                 ? c
                 : QLatin1Char('_');
    return r;
}

QString NomeMarca(const QString& maquina, qint64 pid)
{
    return kPrefixo + NomeSeguro(maquina) + QLatin1Char('-') + QString::number(pid);
}

bool LerMarca(const QString& caminho, Presenca& p)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(4096); // uma marca é pequena; o resto não interessa
    for (const QByteArray& linha : bytes.split('\n')) {
        // Lines without a key are skipped. Only the first equals sign separates, so the value may
        // contain others.
        const int eq = linha.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray chave = linha.left(eq).trimmed();
        const QString valor = QString::fromUtf8(linha.mid(eq + 1)).trimmed();
        if (chave == "processo")
            p.processo = valor.toLongLong();
        else if (chave == "usuario")
            p.usuario = valor;
        else if (chave == "maquina")
            p.maquina = valor;
        else if (chave == "desde")
            p.desde = QDateTime::fromString(valor, Qt::ISODate);
    }
    p.arquivo = caminho;
    // Only the process and the machine are required; a mark without a user or a valid date still
    // counts.
    return p.processo > 0 && !p.maquina.isEmpty();
}

// Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of
// permission means that it is alive under another user, so only ESRCH counts as ended.
bool ProcessoTerminou(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

} // namespace

QString DescreverPresenca(const Presenca& p)
{
    QString s = QStringLiteral("%1@%2 (processo %3)").arg(p.usuario, p.maquina).arg(p.processo);
    if (p.desde.isValid())
        s += QStringLiteral(" desde ") + p.desde.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return s;
}

QVector<Presenca> OutrasPresencas(const QString& pasta)
{
    QVector<Presenca> r;
    const QDir d(pasta);
    const QString maquina = MaquinaAtual();
    const qint64 eu = ::getpid();
    // The names begin with a dot, so without QDir::Hidden none would be listed.
    const QStringList nomes = d.entryList(QStringList{kPrefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes) {
        Presenca p;
        if (!LerMarca(d.filePath(nome), p))
            continue;
        if (p.maquina == maquina) {
            if (p.processo == eu)
                continue;
            if (ProcessoTerminou(p.processo)) {
                QFile::remove(p.arquivo); // marca de quem caiu sem retirá-la
                continue;
            }
        }
        r.append(p);
    }
    return r;
}

QString TextoOutrasPresencas(const QVector<Presenca>& presencas)
{
    QStringList frases;
    for (const Presenca& p : presencas)
        frases << QStringLiteral("O projeto está aberto no Tarvik por %1.").arg(DescreverPresenca(p));
    return frases.join(QLatin1Char(' '));
}

MarcaPresenca::~MarcaPresenca() { Retirar(); }

bool MarcaPresenca::Registrar(const QString& pasta)
{
    const QString limpa = QDir::cleanPath(QDir(pasta).absolutePath());
    // Also checks the disk, so a mark deleted by someone else is written again.
    if (!m_arquivo.isEmpty() && limpa == m_pasta && QFileInfo::exists(m_arquivo))
        return true;
    Retirar();
    const QString maquina = MaquinaAtual();
    const QString caminho = QDir(limpa).filePath(NomeMarca(maquina, ::getpid()));
    // The mark only appears under its final name at commit, so another process does not read half
    // of it.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray texto = QStringLiteral("processo=%1\nusuario=%2\nmaquina=%3\ndesde=%4\n")
                                 .arg(::getpid())
                                 .arg(UsuarioAtual(), maquina, QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                                 .toUtf8();
    if (f.write(texto) != texto.size() || !f.commit())
        return false;
    // Stored only after the commit: when writing fails, both stay empty and Retirar has nothing to
    // delete.
    m_pasta = limpa;
    m_arquivo = caminho;
    return true;
}

void MarcaPresenca::Retirar()
{
    if (!m_arquivo.isEmpty())
        QFile::remove(m_arquivo);
    m_arquivo.clear();
    m_pasta.clear();
}
