#pragma once
// Figuras do programa (recursos embutidos em share/tarvik.qrc, pasta "icones").
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace icones {
// Ícone pelo nome do arquivo sem extensão ("novo", "abrir"…); ícone vazio se não existe.
QIcon Icone(const QString& nome);
// Figura grande (abertura, sobre).
QPixmap Figura(const QString& nome);
} // namespace icones
