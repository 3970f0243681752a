/*
 * Binds both point tables to one location, registering the PEC alias first if it is absent, and
 * closes both before either is moved elsewhere.
 */
#include "data/Tdm.h"

#include "data/instalacao.h"

Tdm* dm = nullptr;

Tdm::Tdm() : tbDados(EsquemaDados()), tbNbr(EsquemaNbr())
{
    if (!ApelidoExiste(QStringLiteral("PEC")))
        AdicionarApelido(QStringLiteral("PEC"), PastaInstalacao(), QStringLiteral("PARADOX"));
    tbDados.SetDatabaseName(QStringLiteral("PEC"));
    tbNbr.SetDatabaseName(QStringLiteral("PEC"));
}

void Tdm::DefinirLocal(const QString& local)
{
    tbNbr.Close();
    tbDados.Close();
    tbDados.SetDatabaseName(local);
    tbNbr.SetDatabaseName(local);
}
