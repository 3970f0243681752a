/*
 * Registers a factory for this entry window by name and hands the base class its table, texts and
 * columns.
 */
#include "entry/Uentrada.h"

#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"

namespace {
const RegistroJanela registro("TFentrada", [](QWidget* dono) { return new TFentrada(dono); });

JanelaEntrada::Textos TextosDados()
{
    return {QStringLiteral("TFentrada"), QStringLiteral("Entrada de Dados - Decreto 89.817 / INCRA"),
            QStringLiteral("Entrada de Dados (Decreto 89.817 / INCRA)"), QStringLiteral("Pesquisar Ponto:"),
            QStringLiteral("tabela_coordenadas")};
}
} // namespace

// dm is dereferenced here, so it must be set before the window is created.
TFentrada::TFentrada(QWidget* dono) : JanelaEntrada(dono, dm->tbDados, TextosDados(), ColunasEntradaDados()) {}
