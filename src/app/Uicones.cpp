/*
 * Maps a bare name to an embedded PNG path, ":/icones/novo.png" for "novo", and checks that the
 * resource exists before loading it.
 */
#include "app/Uicones.h"

#include <QFile>

namespace icones {
namespace {
QString Caminho(const QString& nome) { return QStringLiteral(":/icones/") + nome + QStringLiteral(".png"); }
} // namespace

QIcon Icone(const QString& nome)
{
    const QString c = Caminho(nome);
    return QFile::exists(c) ? QIcon(c) : QIcon();
}

QPixmap Figura(const QString& nome)
{
    const QString c = Caminho(nome);
    return QFile::exists(c) ? QPixmap(c) : QPixmap();
}
} // namespace icones
