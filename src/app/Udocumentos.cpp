/*
 * Locates the installed documents, opens them in the system viewer and builds the contact text.
 * Abrir refuses a missing file and hands the rest to AbrirOuMostrarLocal, which reports the path
 * when nothing could open it. The function that opens is shared by the whole program and can be
 * replaced.
 */
#include "app/Udocumentos.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSettings>

#include "app/Umensagens.h"
#include "data/instalacao.h"

namespace documentos {
namespace {
// Starts empty, and while it is empty QDesktopServices does the opening.
Abridor& Atual()
{
    static Abridor a;
    return a;
}
} // namespace

QString ArquivoAjuda() { return PastaInstalacao() + QStringLiteral("/ajuda/index.html"); }
QString ArquivoReferencia() { return PastaInstalacao() + QStringLiteral("/doc/metodologia_dalvek_2016.pdf"); }
QString ArquivoTermoUso() { return PastaInstalacao() + QStringLiteral("/doc/Tarvik_termo_uso.pdf"); }

bool Abrir(QWidget* pai, const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile()) {
        mensagens::Simples(pai, QStringLiteral("Arquivo inexistente."));
        return false;
    }
    return AbrirOuMostrarLocal(pai, arquivo);
}

// Does not check that the file exists; Abrir does that first.
bool AbrirOuMostrarLocal(QWidget* pai, const QString& arquivo)
{
    // Endereço de arquivo local: nada do nome passa por um interpretador de comandos.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    const QUrl url = QUrl::fromLocalFile(caminho);
    const bool aberto = Atual() ? Atual()(url) : QDesktopServices::openUrl(url);
    if (!aberto)
        mensagens::ArquivoSemVisualizador(pai, caminho);
    return aberto;
}

// Returns the previous function so the caller can put it back. An empty one restores the system
// viewer.
Abridor TrocarAbridor(Abridor novo)
{
    Abridor antigo = std::move(Atual());
    Atual() = std::move(novo);
    return antigo;
}

QString ArquivoConfiguracao() { return PastaInstalacao() + QStringLiteral("/tarvik.ini"); }

// The default is used when the file or the key is missing, and also when the value is blank after
// trimming.
QString EmailContato()
{
    const QString padrao = QStringLiteral("contato@tarvik.org");
    if (!QFileInfo::exists(ArquivoConfiguracao()))
        return padrao;
    QSettings s(ArquivoConfiguracao(), QSettings::IniFormat);
    const QString e = s.value(QStringLiteral("EmailContato"), padrao).toString().trimmed();
    return e.isEmpty() ? padrao : e;
}

QString TextoContato()
{
    return QStringLiteral("Obrigado por ajudar o Tarvik a tornar-se melhor!\n\n"
                          "Envie uma mensagem contendo uma dúvida ou a descrição do erro presente no Tarvik "
                          "para o e-mail abaixo:\n") +
           EmailContato();
}

} // namespace documentos
