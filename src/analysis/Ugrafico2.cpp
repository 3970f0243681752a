/*
 * Registers TFgrafico2 under its class name and ties the shared window to DistanciasNbr.
 */
#include "analysis/Ugrafico2.h"

#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFgrafico2", [](QWidget* dono) { return new TFgrafico2(dono); });
} // namespace

TFgrafico2::TFgrafico2(QWidget* dono) : JanelaGrafico(graficos::TipoGrafico::DistanciasNbr, dono) {}
