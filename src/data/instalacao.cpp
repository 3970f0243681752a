#include "data/instalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "core/erro.h"
#include "data/ArmazemParadox.h"

QString PastaInstalacao()
{
    const QString env = qEnvironmentVariable("TARVIK_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Tarvik");
#else
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/Tarvik"));
#endif
}

QString ArquivoConfiguracaoApelidos() { return PastaInstalacao() + QStringLiteral("/apelidos.ini"); }

bool ApelidoExiste(const QString& nome)
{
    if (!QFileInfo::exists(ArquivoConfiguracaoApelidos()))
        return false;
    QSettings s(ArquivoConfiguracaoApelidos(), QSettings::IniFormat);
    return s.childGroups().contains(nome);
}

void AdicionarApelido(const QString& nome, const QString& pasta, const QString& driver)
{
    QSettings s(ArquivoConfiguracaoApelidos(), QSettings::IniFormat);
    s.beginGroup(nome);
    s.setValue(QStringLiteral("PATH"), pasta);
    s.setValue(QStringLiteral("DRIVER"), driver);
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        throw ErroTarvik(
            QStringLiteral("Não foi possível gravar a configuração '%1'.").arg(ArquivoConfiguracaoApelidos()));
}

QString PastaDoApelido(const QString& nome)
{
    if (!QFileInfo::exists(ArquivoConfiguracaoApelidos()))
        return {};
    QSettings s(ArquivoConfiguracaoApelidos(), QSettings::IniFormat);
    return s.value(nome + QStringLiteral("/PATH")).toString();
}

QString ResolverLocal(const QString& local)
{
    if (local.contains(QLatin1Char('/')) || local.contains(QLatin1Char('\\')))
        return QDir::cleanPath(local);
    QString p = PastaDoApelido(local);
    if (p.isEmpty()) {
        if (local == QLatin1String("PEC"))
            return PastaInstalacao();
        throw ErroTarvik(QStringLiteral("Apelido desconhecido: '%1'.").arg(local));
    }
    return QDir::cleanPath(p);
}

QString PastaShare()
{
    QStringList candidatas;
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exe.isEmpty()) {
        candidatas << exe + QStringLiteral("/../share/tarvik");
        candidatas << exe + QStringLiteral("/share");
        candidatas << exe + QStringLiteral("/../share");
    }
    candidatas << QStringLiteral(TARVIK_PASTA_SHARE_BUILD) << QStringLiteral(TARVIK_PASTA_SHARE_INSTALADA)
               << QStringLiteral(TARVIK_PASTA_SHARE_FONTE);
    for (const QString& c : candidatas) {
        if (QFileInfo::exists(c + QStringLiteral("/R")))
            return QDir::cleanPath(c);
    }
    return QDir::cleanPath(QStringLiteral(TARVIK_PASTA_SHARE_FONTE));
}

namespace {
// Copia de 'origem' o que falta em 'destino'; nunca sobrescreve o que o usuário tem.
void CopiarQueFalta(const QString& origem, const QString& destino)
{
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(origem).relativeFilePath(f);
        // Ícones e fontes dos documentos ficam só com o programa; a pasta de instalação
        // recebe a ajuda, os documentos e os lançadores do R.
        if (rel.startsWith(QStringLiteral("fontes/")) || rel.startsWith(QStringLiteral("icones/")) ||
            rel.endsWith(QStringLiteral(".qrc")))
            continue;
        const QString alvo = destino + QLatin1Char('/') + rel;
        if (QFileInfo::exists(alvo))
            continue;
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        if (QFile::copy(f, alvo)) {
            QFile::setPermissions(alvo, QFile::permissions(f) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        }
    }
}
} // namespace

void PrepararInstalacao()
{
    const QString pasta = PastaInstalacao();
    if (!QDir().mkpath(pasta))
        throw ErroTarvik(QStringLiteral("Não foi possível criar a pasta de instalação '%1'.").arg(pasta));
    if (!ApelidoExiste(QStringLiteral("PEC")))
        AdicionarApelido(QStringLiteral("PEC"), pasta, QStringLiteral("PARADOX"));
    const QString projeto = ResolverLocal(QStringLiteral("PEC"));
    QDir().mkpath(projeto);
    ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
    ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
    const QString share = PastaShare();
    if (QFileInfo::exists(share))
        CopiarQueFalta(share, pasta);
    QDir().mkpath(pasta + QStringLiteral("/R"));
}
