#include "data/trava_projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/erro.h"
#include "data/presenca.h"

namespace {
std::chrono::milliseconds g_espera = EsperaTravaProjetoPadrao();
std::function<void(const QString&)> g_aviso;

// Quem pode gravar na pasta precisa poder abrir a trava: o arquivo nasce com as permissões de
// leitura e escrita da própria pasta (uma pasta de grupo dá uma trava de grupo).
void CriarTravaSeFaltar(const QString& pasta, const QString& caminho)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, st.st_mode & 0666);
    ::close(fd);
}
} // namespace

QString CaminhoTravaProjeto(const QString& pasta)
{
    return QDir(pasta).filePath(QString::fromLatin1(ArquivoTravaProjeto));
}

std::chrono::milliseconds EsperaTravaProjetoPadrao() { return std::chrono::seconds(10); }

std::chrono::milliseconds EsperaTravaProjeto() { return g_espera; }

void DefinirEsperaTravaProjeto(std::chrono::milliseconds espera) { g_espera = espera; }

void DefinirAvisoPresenca(std::function<void(const QString&)> aviso) { g_aviso = std::move(aviso); }

TravaProjeto::TravaProjeto(const QString& pasta) : m_trava(CaminhoTravaProjeto(pasta))
{
    CriarTravaSeFaltar(pasta, m_trava.Caminho());
    bool obtida = false;
    try {
        obtida = m_trava.Obter(g_espera);
    } catch (const ErroTarvik&) {
        // Pasta que sumiu ou só de leitura: ninguém grava nela, nem este; a gravação falha
        // adiante com a mensagem que nomeia o arquivo da tabela.
        const QFileInfo fi(pasta);
        if (!fi.isDir() || !fi.isWritable())
            return;
        throw ErroTarvik(QStringLiteral("Não foi possível travar o projeto para gravar: o arquivo \"%1\" não pôde ser "
                                        "criado ou aberto.")
                             .arg(QDir::toNativeSeparators(m_trava.Caminho())));
    }
    if (!obtida) {
        QString texto = QStringLiteral("O projeto está sendo gravado por outro programa; tente de novo.");
        const QString quem = TextoOutrasPresencas(OutrasPresencas(pasta));
        if (!quem.isEmpty())
            texto += QLatin1Char(' ') + quem;
        throw ErroTarvik(texto);
    }
    if (g_aviso) {
        const QString quem = TextoOutrasPresencas(OutrasPresencas(pasta));
        if (!quem.isEmpty())
            g_aviso(quem);
    }
}

TravaProjeto::~TravaProjeto() = default;
