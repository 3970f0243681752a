/*
 * Ties the shared entry window to tbNbr with its own texts and columns, and registers its factory
 * by name.
 */
#include "entry/Uentrada_dist.h"

#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"

namespace {
const RegistroJanela registro("TFentrada_dist", [](QWidget* dono) { return new TFentrada_dist(dono); });

JanelaEntrada::Textos TextosNbr()
{
    return {QStringLiteral("TFentrada_dist"), QStringLiteral("Entrada de Dados - NBR 13.133"),
            QStringLiteral("Entrada de Dados (NBR 13.133)"), QStringLiteral("Pesquisar ID:"),
            QStringLiteral("tabela_distancias")};
}
} // namespace

// Needs dm already set, since tbNbr is reached through it for the base constructor.
TFentrada_dist::TFentrada_dist(QWidget* dono) : JanelaEntrada(dono, dm->tbNbr, TextosNbr(), ColunasEntradaNbr()) {}
