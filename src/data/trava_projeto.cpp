#include "data/trava_projeto.h"

#include <QDir>
#include <QFileInfo>

#include "core/erro.h"
#include "data/presenca.h"

namespace {
std::chrono::milliseconds g_espera = EsperaTravaProjetoPadrao();
std::function<void(const QString&)> g_aviso;
} // namespace

QString CaminhoTravaProjeto(const QString& pasta) { return QDir(pasta).filePath(QString::fromLatin1(ArquivoTravaProjeto)); }

std::chrono::milliseconds EsperaTravaProjetoPadrao() { return std::chrono::seconds(10); }

std::chrono::milliseconds EsperaTravaProjeto() { return g_espera; }

void DefinirEsperaTravaProjeto(std::chrono::milliseconds espera) { g_espera = espera; }

void DefinirAvisoPresenca(std::function<void(const QString&)> aviso) { g_aviso = std::move(aviso); }

TravaProjeto::TravaProjeto(const QString& pasta) : m_trava(CaminhoTravaProjeto(pasta))
{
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
