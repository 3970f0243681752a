/*
 * Registers TFgrafico5 under its class name and ties the shared window to Internacional.
 */
#include "analysis/Ugrafico5.h"

#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFgrafico5", [](QWidget* dono) { return new TFgrafico5(dono); });
} // namespace

TFgrafico5::TFgrafico5(QWidget* dono) : JanelaGrafico(graficos::TipoGrafico::Internacional, dono) {}
