/*
 * Registers TFgrafico3 under its class name and ties the shared window to Altimetrico.
 */
#include "analysis/Ugrafico3.h"

#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFgrafico3", [](QWidget* dono) { return new TFgrafico3(dono); });
} // namespace

TFgrafico3::TFgrafico3(QWidget* dono) : JanelaGrafico(graficos::TipoGrafico::Altimetrico, dono) {}
