/*
 * Keeps two process-wide tables keyed by class name: factories, filled by RegistroJanela
 * constructors and run by CriarJanela, and live instances, which callers store themselves because
 * creating a window doesn't record it.
 */
#include "app/Uregistro_janelas.h"

#include <QHash>
#include <QPointer>

namespace {
QHash<QString, FabricaJanela>& Fabricas()
{
    // Built on first use, so static RegistroJanela objects in other units can insert here whatever
    // their initialisation order.
    static QHash<QString, FabricaJanela> f;
    return f;
}

QHash<QString, QPointer<QWidget>>& Instancias()
{
    static QHash<QString, QPointer<QWidget>> i;
    return i;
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
    // A name the window's own constructor set is kept.
    if (w && w->objectName().isEmpty())
        w->setObjectName(classe);
    return w;
}

void GuardarInstancia(const QString& classe, QWidget* janela)
{
    if (janela)
        Instancias().insert(classe, janela);
    else
        Instancias().remove(classe);
}

QWidget* Instancia(const QString& classe) { return Instancias().value(classe).data(); }
