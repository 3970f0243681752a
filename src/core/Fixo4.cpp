#include "core/Fixo4.h"

#include <cfenv>
#include <cmath>
#include <limits>

Fixo4 Fixo4::De(long double valor)
{
    if (std::isnan(valor))
        return Fixo4();
    const long double escalado = valor * 10000.0L;
    // Fora do alcance de 64 bits satura em vez de produzir comportamento indefinido.
    constexpr long double limite = 9.2e18L;
    if (escalado >= limite)
        return DeBruto(std::numeric_limits<std::int64_t>::max());
    if (escalado <= -limite)
        return DeBruto(std::numeric_limits<std::int64_t>::min());
    // nearbyintl segue o modo corrente, que é o do arredondamento ao par.
    return DeBruto(static_cast<std::int64_t>(std::nearbyintl(escalado)));
}
