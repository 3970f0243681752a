#include "data/ArmazemParadox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/erro.h"
#include "data/paradox_formato.h"

namespace ArmazemParadox {
namespace {

// Maior .DB possível: cabeçalho de até 64 KB e 65535 blocos de 32 KB.
constexpr qint64 kMaiorTabela = 0xFFFF + qint64(0xFFFF) * 32 * 1024;

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

QString TextoErro(int e)
{
    switch (e) {
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOSPC:
        return QStringLiteral("não há espaço no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco acabou");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo permitido");
    case EIO:
        return QStringLiteral("erro de leitura ou escrita no disco");
    case EISDIR:
        return QStringLiteral("há uma pasta com esse nome");
    case ENOTDIR:
        return QStringLiteral("parte do caminho não é uma pasta");
    default:
        return QStringLiteral("erro do sistema %1 (%2)").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)));
    }
}

[[noreturn]] void FalhaGravar(const QString& caminho, int e)
{
    throw ErroTarvik(QStringLiteral("Não foi possível gravar '%1': %2.").arg(Nativo(caminho), TextoErro(e)));
}

// Pastas copiadas do Windows podem trazer "DADOSPEC.DB": vale o arquivo que existir.
QString Localizar(const QString& pasta, const QString& nome)
{
    const QDir d(pasta);
    const QString exato = d.filePath(nome);
    if (QFileInfo::exists(exato))
        return exato;
    const QStringList achados = d.entryList(QStringList{nome}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& s : achados)
        if (s.compare(nome, Qt::CaseInsensitive) == 0)
            return d.filePath(s);
    return exato;
}

class Descritor {
public:
    explicit Descritor(int fd) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return m_fd; }
    int Fechar()
    {
        const int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

IdentidadeArquivo IdentidadeDe(const struct stat& st)
{
    IdentidadeArquivo id;
    id.dispositivo = static_cast<qint64>(st.st_dev);
    id.inode = static_cast<qint64>(st.st_ino);
    id.tamanho = static_cast<qint64>(st.st_size);
    id.modificacaoNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

QByteArray LerArquivo(const QString& caminho, IdentidadeArquivo* identidade)
{
    const QString nome = Nativo(caminho);
    // O_NONBLOCK: um FIFO com o nome da tabela não pode prender a leitura.
    Descritor f(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (f.fd() < 0) {
        if (errno == ENOENT)
            throw ErroTarvik(QStringLiteral("Arquivo não encontrado: '%1'.").arg(nome));
        throw ErroTarvik(QStringLiteral("Não foi possível abrir o arquivo '%1': %2.").arg(nome, TextoErro(errno)));
    }
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0)
        throw ErroTarvik(QStringLiteral("Não foi possível ler o arquivo '%1': %2.").arg(nome, TextoErro(errno)));
    if (!S_ISREG(st.st_mode))
        throw ErroTarvik(QStringLiteral("'%1' não é um arquivo comum; não pode ser uma tabela.").arg(nome));
    if (st.st_size > kMaiorTabela)
        throw ErroTarvik(QStringLiteral("O arquivo '%1' é grande demais para ser uma tabela Paradox (%2 bytes).")
                             .arg(nome)
                             .arg(st.st_size));
    if (identidade)
        *identidade = IdentidadeDe(st);
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t r = ::read(f.fd(), bytes.data() + lidos, static_cast<size_t>(bytes.size() - lidos));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            throw ErroTarvik(QStringLiteral("Não foi possível ler o arquivo '%1': %2.").arg(nome, TextoErro(errno)));
        if (r == 0)
            break; // encolheu enquanto líamos: o leitor confere o que veio
        lidos += r;
    }
    bytes.truncate(lidos);
    return bytes;
}

// Arquivo temporário na pasta da tabela (o rename só é atômico dentro do mesmo disco).
// Sai apagado se não for renomeado.
class Temporario {
public:
    Temporario(const QString& destino) : m_destino(destino)
    {
        static std::atomic<unsigned> sequencia{0};
        const QFileInfo fi(destino);
        m_caminho = fi.dir().filePath(
            QStringLiteral(".%1.%2.%3.tmp").arg(fi.fileName()).arg(::getpid()).arg(sequencia.fetch_add(1)));
    }
    ~Temporario()
    {
        if (m_criado)
            ::unlink(QFile::encodeName(m_caminho).constData());
    }
    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;

    // 'depoisDe': hora de modificação do arquivo que este vai substituir; a do novo fica
    // depois dela, para que a identidade de um arquivo antigo nunca se repita (o sistema
    // reaproveita números de inode e o relógio dos arquivos anda em passos de milissegundos).
    IdentidadeArquivo Gravar(const QByteArray& bytes, const struct timespec* depoisDe = nullptr)
    {
        Descritor f(::open(QFile::encodeName(m_caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (f.fd() < 0)
            FalhaGravar(m_destino, errno);
        m_criado = true;
        // O arquivo novo mantém as permissões do antigo.
        struct stat st {};
        if (::stat(QFile::encodeName(m_destino).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(f.fd(), st.st_mode & 07777);
        qsizetype escritos = 0;
        while (escritos < bytes.size()) {
            const ssize_t r =
                ::write(f.fd(), bytes.constData() + escritos, static_cast<size_t>(bytes.size() - escritos));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                FalhaGravar(m_destino, errno);
            escritos += r;
        }
        struct stat feito {};
        bool temIdentidade = ::fstat(f.fd(), &feito) == 0;
        if (temIdentidade && depoisDe &&
            (feito.st_mtim.tv_sec < depoisDe->tv_sec ||
             (feito.st_mtim.tv_sec == depoisDe->tv_sec && feito.st_mtim.tv_nsec <= depoisDe->tv_nsec))) {
            struct timespec horas[2] = {{0, UTIME_OMIT}, *depoisDe};
            if (++horas[1].tv_nsec >= 1000000000) {
                horas[1].tv_nsec = 0;
                ++horas[1].tv_sec;
            }
            if (::futimens(f.fd(), horas) == 0)
                temIdentidade = ::fstat(f.fd(), &feito) == 0;
        }
        // Descarrega antes do rename: senão uma queda de energia pode deixar o nome novo
        // apontando para um arquivo vazio.
        if (::fsync(f.fd()) != 0)
            FalhaGravar(m_destino, errno);
        // O rename não muda inode nem hora de modificação: esta é a identidade do arquivo final.
        if (f.Fechar() != 0)
            FalhaGravar(m_destino, errno);
        return temIdentidade ? IdentidadeDe(feito) : IdentidadeArquivo{};
    }

    void Renomear()
    {
        if (::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_destino).constData()) != 0)
            FalhaGravar(m_destino, errno);
        m_criado = false;
    }

private:
    QString m_destino;
    QString m_caminho;
    bool m_criado = false;
};

// Temporários deixados por um processo que morreu no meio da gravação.
void ApagarOrfaos(const QString& destino)
{
    const QFileInfo fi(destino);
    const QString prefixo = QStringLiteral(".%1.").arg(fi.fileName());
    const QStringList achados =
        fi.dir().entryList(QStringList{prefixo + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& s : achados) {
        const QStringList partes = s.mid(prefixo.size()).split(QLatin1Char('.'));
        bool ok = false;
        const long pid = partes.value(0).toLong(&ok);
        if (!ok || partes.size() != 3 || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(QFile::encodeName(fi.dir().filePath(s)).constData());
    }
}

// Pasta (ou outra coisa) com o nome de um dos arquivos faria o segundo rename falhar
// depois do primeiro: confere os dois antes de trocar qualquer um.
void ExigirSubstituivel(const QString& destino)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(destino).constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        FalhaGravar(destino, EISDIR);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        throw ErroTarvik(QStringLiteral("Não foi possível gravar '%1': já existe ali algo que não é um arquivo comum.")
                             .arg(Nativo(destino)));
}

void SincronizarPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // nem todo sistema de arquivos aceita; o rename já está feito
        ::close(fd);
    }
}

} // namespace

IdentidadeArquivo Identidade(const QString& pasta, const Esquema& esquema)
{
    struct stat st {};
    if (::stat(QFile::encodeName(Localizar(pasta, esquema.arquivo)).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return IdentidadeDe(st);
}

QVector<Registro> Ler(const QString& pasta, const Esquema& esquema, IdentidadeArquivo* identidade)
{
    const QString caminho = Localizar(pasta, esquema.arquivo);
    return paradox::LerTabela(LerArquivo(caminho, identidade), esquema, Nativo(caminho));
}

IdentidadeArquivo Gravar(const QString& pasta, const Esquema& esquema, const QVector<Registro>& registros)
{
    const QString caminhoDb = Localizar(pasta, esquema.arquivo);
    const QString caminhoPx = Localizar(pasta, esquema.arquivoIndice);
    const paradox::ArquivosTabela arquivos =
        paradox::MontarTabela(esquema, registros, Nativo(caminhoDb), static_cast<std::uint32_t>(std::time(nullptr)));

    ExigirSubstituivel(caminhoDb);
    ExigirSubstituivel(caminhoPx);
    ApagarOrfaos(caminhoDb);
    ApagarOrfaos(caminhoPx);
    struct stat antigo {};
    const bool temAntigo = ::stat(QFile::encodeName(caminhoDb).constData(), &antigo) == 0;
    Temporario db(caminhoDb);
    const IdentidadeArquivo identidade = db.Gravar(arquivos.db, temAntigo ? &antigo.st_mtim : nullptr);
    Temporario px(caminhoPx);
    px.Gravar(arquivos.px);
    // Primeiro o .DB: é nele que estão os dados, e o Tarvik lê só ele. Se o processo
    // morrer entre os dois rename, fica o .DB novo com o .PX anterior; a próxima
    // gravação refaz o índice. Na ordem contrária, a gravação se perderia.
    db.Renomear();
    px.Renomear();
    SincronizarPasta(QFileInfo(caminhoDb).absolutePath());
    return identidade;
}

void CriarVaziaSeFaltar(const QString& pasta, const Esquema& esquema)
{
    if (!QDir().mkpath(pasta))
        throw ErroTarvik(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(Nativo(pasta)));
    // Um .DB que já existe nunca é trocado, nem danificado: quem abrir verá o erro.
    if (QFileInfo(Localizar(pasta, esquema.arquivo)).exists())
        return;
    Gravar(pasta, esquema, {});
}

} // namespace ArmazemParadox
