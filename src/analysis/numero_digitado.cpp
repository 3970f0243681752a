/*
 * Turns typed text into a Fixo4 value plus a state telling empty, invalid and read input apart,
 * and gives the power of ten for area units.
 */
#include "analysis/numero_digitado.h"

#include <limits>

NumeroDigitado LerNumeroDigitado(const QString& texto, SeparadorDecimal separador, int potencia10)
{
    NumeroDigitado n;
    n.texto = texto;
    // Empty text keeps the default state, distinct from NaoNumero.
    if (texto.isEmpty())
        return n;
    n.estado = NumeroDigitado::Estado::NaoNumero;
    const bool aceito = separador == SeparadorDecimal::Virgula ? TentarLerNumero(texto).has_value()
                                                               : TentarLerNumeroLivre(texto).has_value();
    if (!aceito)
        return n;
    const LeituraFixo4 l = LerFixo4Exato(texto, separador, potencia10);
    if (l.estado == LeituraFixo4::Estado::ForaDoAlcance) {
        const std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
        // Out-of-range numbers still count as read, pinned to the limit of their sign; -maximo
        // keeps both limits symmetric.
        n.valor = Fixo4::DeBruto(l.negativo ? -maximo : maximo);
    } else if (!l.Lido()) {
        return n;
    } else {
        n.valor = l.valor;
    }
    n.estado = NumeroDigitado::Estado::Lido;
    return n;
}

int PotenciaUnidadeArea(UnidadeArea u)
{
    // Exponent to square metres: 1 ha = 10^4 m², so 2.5 ha is 25000 m².
    switch (u) {
    case UnidadeArea::Km2:
        return 6;
    case UnidadeArea::Ha:
        return 4;
    default:
        return 0;
    }
}
