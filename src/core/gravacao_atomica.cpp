#include "core/gravacao_atomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gravacao {

namespace {

Operacoes& Sistema()
{
    static Operacoes o;
    return o;
}

Operacoes*& Atuais()
{
    static Operacoes* o = nullptr;
    return o;
}

Operacoes& Ops() { return Atuais() ? *Atuais() : Sistema(); }

[[noreturn]] void Falhar(const QString& caminho, int codigo)
{
    const QString motivo = MotivoDoErro(codigo);
    throw ErroGravacao(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(QDir::toNativeSeparators(caminho), motivo),
        motivo, codigo);
}

// Apaga o temporário sem mexer no errno da falha que está sendo relatada.
void Descartar(const QByteArray& temporario)
{
    const int salvo = errno;
    ::unlink(temporario.constData());
    errno = salvo;
}

// Descarrega a entrada da pasta (a troca de nome); sem isso uma queda de energia pode
// trazer de volta o arquivo antigo. Falha aqui não desfaz nada: o arquivo novo já está no lugar.
void SincronizarPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int Operacoes::Abrir(const char* caminho, int flags, unsigned modo)
{
    return ::open(caminho, flags, static_cast<mode_t>(modo));
}
long Operacoes::Escrever(int fd, const char* dados, std::size_t tamanho) { return ::write(fd, dados, tamanho); }
int Operacoes::Sincronizar(int fd) { return ::fsync(fd); }
int Operacoes::Fechar(int fd) { return ::close(fd); }
int Operacoes::Renomear(const char* de, const char* para) { return ::rename(de, para); }

Operacoes* TrocarOperacoes(Operacoes* novas)
{
    Operacoes* anteriores = Atuais();
    Atuais() = novas;
    return anteriores;
}

QString MotivoDoErro(int codigo)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço no disco");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar");
    case EROFS:
        return QStringLiteral("o disco é somente leitura");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EIO:
        return QStringLiteral("erro de leitura ou escrita no disco");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo permitido");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é comprido demais");
    default:
        return QStringLiteral("erro do sistema %1 (%2)").arg(codigo).arg(QString::fromLocal8Bit(std::strerror(codigo)));
    }
}

QString DestinoReal(const QString& caminho)
{
    QString atual = QFileInfo(caminho).absoluteFilePath();
    // Segue a cadeia de links (também um link para um arquivo que ainda não existe).
    for (int i = 0; i < 40; ++i) {
        const QFileInfo fi(atual);
        if (!fi.isSymLink())
            break;
        const QString alvo = fi.symLinkTarget();
        if (alvo.isEmpty())
            break;
        atual = QDir::cleanPath(QDir(fi.absolutePath()).absoluteFilePath(alvo));
    }
    const QFileInfo fi(atual);
    const QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? QDir::cleanPath(atual) : pasta + QLatin1Char('/') + fi.fileName();
}

void GravarArquivoAtomico(const QString& caminho, const QByteArray& conteudo)
{
    if (caminho.isEmpty())
        Falhar(caminho, ENOENT);
    const QString destino = DestinoReal(caminho);
    const QFileInfo info(destino);
    if (info.isDir())
        Falhar(caminho, EISDIR);
    const QString pasta = info.absolutePath();
    if (!QFileInfo(pasta).isDir())
        Falhar(caminho, QFileInfo::exists(pasta) ? ENOTDIR : ENOENT);

    // Temporário oculto na mesma pasta (a troca de nome não pode atravessar discos).
    const QByteArray final = QFile::encodeName(destino);
    QByteArray temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 20 && fd < 0; ++tentativa) {
        temporario = QFile::encodeName(
            pasta + QStringLiteral("/.") + info.fileName() +
            QStringLiteral(".tarvik-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = Ops().Abrir(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        Falhar(caminho, errno);

    // O arquivo substituído guarda as suas permissões; um novo fica com as da máscara do usuário.
    struct stat antigo {};
    if (::stat(final.constData(), &antigo) == 0)
        ::fchmod(fd, antigo.st_mode & 07777);

    const char* p = conteudo.constData();
    std::size_t falta = static_cast<std::size_t>(conteudo.size());
    while (falta > 0) {
        const long n = Ops().Escrever(fd, p, std::min(falta, kPedacoGravacao));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            Descartar(temporario);
            Falhar(caminho, e);
        }
        p += n;
        falta -= static_cast<std::size_t>(n);
    }
    if (Ops().Sincronizar(fd) != 0) {
        const int e = errno;
        ::close(fd);
        Descartar(temporario);
        Falhar(caminho, e);
    }
    // Um erro no fechamento (NFS, cota) também é falha: o conteúdo pode não estar no disco.
    if (Ops().Fechar(fd) != 0) {
        const int e = errno;
        Descartar(temporario);
        Falhar(caminho, e);
    }
    if (Ops().Renomear(temporario.constData(), final.constData()) != 0) {
        const int e = errno;
        Descartar(temporario);
        Falhar(caminho, e);
    }
    SincronizarPasta(pasta);
}

} // namespace gravacao
