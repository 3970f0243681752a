/*
 * Keeps user preferences in one INI file, opening a new QSettings for each read or write, so
 * nothing is cached here between calls and changes are flushed when that short-lived object is
 * destroyed. Keys fall under three prefixes: projetos/, pastas/ and escolhas/. Remembering a
 * project updates both the recent list and the project dialog's folder.
 */
#include "app/Upreferencias.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace preferencias {

namespace {
const QString kChaveRecentes = QStringLiteral("projetos/recentes");

QString ChavePasta(const char* dialogo) { return QStringLiteral("pastas/") + QLatin1String(dialogo); }

// Makes the path absolute and drops "..", doubled and trailing separators, so that one folder
// spelled two ways compares equal in the recent list.
QString Limpa(const QString& pasta) { return QDir::cleanPath(QDir(pasta).absolutePath()); }
} // namespace

QString CaminhoDoArquivo()
{
    const QString home = qEnvironmentVariable("TARVIK_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath()) + QStringLiteral("/tarvik.ini");
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"), QStringLiteral("tarvik"))
        .fileName();
}

std::unique_ptr<QSettings> Abrir() { return std::make_unique<QSettings>(CaminhoDoArquivo(), QSettings::IniFormat); }

QStringList ProjetosRecentes()
{
    QStringList r;
    // Filtering on reading means that a file edited by hand still gives a list without blanks or
    // repeats and within the limit.
    for (const QString& p : Abrir()->value(kChaveRecentes).toStringList())
        if (!p.isEmpty() && !r.contains(p) && r.size() < kMaximoRecentes)
            r << p;
    return r;
}

void LembrarProjeto(const QString& pasta)
{
    if (pasta.isEmpty())
        return;
    const QString p = Limpa(pasta);
    QStringList r = ProjetosRecentes();
    // Removing before prepending moves a known project to the front: A, B, C with C chosen becomes
    // C, A, B.
    r.removeAll(p);
    r.prepend(p);
    while (r.size() > kMaximoRecentes)
        r.removeLast();
    auto s = Abrir();
    s->setValue(kChaveRecentes, r);
    // Um mesmo projeto é a última pasta do diálogo de projeto também.
    s->setValue(ChavePasta(kDialogoProjeto), p);
}

QString PastaDoDialogo(const char* dialogo)
{
    const QString p = Abrir()->value(ChavePasta(dialogo)).toString();
    return !p.isEmpty() && QFileInfo(p).isDir() ? p : QString();
}

void LembrarPastaDoDialogo(const char* dialogo, const QString& escolhido)
{
    if (escolhido.isEmpty())
        return;
    const QFileInfo fi(escolhido);
    // A path that is not an existing folder, even a file not yet created, is taken as a file and
    // yields its parent.
    const QString pasta = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    Abrir()->setValue(ChavePasta(dialogo), Limpa(pasta));
}

bool AplicarPasta(QFileDialog& d, const char* dialogo)
{
    const QString p = PastaDoDialogo(dialogo);
    if (p.isEmpty())
        return false;
    d.setDirectory(p);
    return true;
}

QString Escolha(const char* nome)
{
    return Abrir()->value(QStringLiteral("escolhas/") + QLatin1String(nome)).toString();
}

void LembrarEscolha(const char* nome, const QString& valor)
{
    Abrir()->setValue(QStringLiteral("escolhas/") + QLatin1String(nome), valor);
}

} // namespace preferencias
