/*
 * Registers TFgrafico4 under its class name and ties the shared window to AltimetricoNbr.
 */
#include "analysis/Ugrafico4.h"

#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFgrafico4", [](QWidget* dono) { return new TFgrafico4(dono); });
} // namespace

TFgrafico4::TFgrafico4(QWidget* dono) : JanelaGrafico(graficos::TipoGrafico::AltimetricoNbr, dono) {}
