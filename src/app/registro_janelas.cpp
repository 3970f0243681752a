/*
 * Maps class names to window factories, filled by RegistroJanela constructors and read by
 * CriarJanela.
 */
#include "app/registro_janelas.h"

#include <QHash>

namespace {
QHash<QString, FabricaJanela>& Fabricas()
{
    // A function-local static exists before the first insert, even when registrations run during
    // static initialisation.
    static QHash<QString, FabricaJanela> f;
    return f;
}
} // namespace

RegistroJanela::RegistroJanela(const char* classe, FabricaJanela fabrica)
{
    Fabricas().insert(QString::fromLatin1(classe), std::move(fabrica));
}

bool JanelaRegistrada(const QString& classe) { return Fabricas().contains(classe); }

QWidget* CriarJanela(const QString& classe, QWidget* dono)
{
    const auto it = Fabricas().constFind(classe);
    if (it == Fabricas().constEnd())
        return nullptr;
    QWidget* w = (*it)(dono);
    if (w && w->objectName().isEmpty())
        w->setObjectName(classe);
    return w;
}
