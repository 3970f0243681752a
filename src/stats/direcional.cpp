#include "stats/direcional.h"

#include <cmath>

#include "stats/estatisticas.h"

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;
}

ResultadoDirecional EstatisticaDirecional(std::span<const Fixo4> azimutes)
{
    const int n = static_cast<int>(azimutes.size());
    ExigirDadosSuficientes(n);
    ResultadoDirecional r;
    for (const Fixo4 az : azimutes) {
        const long double rad = az.Valor() * Pi / 180.0L;
        r.SomaSenos += std::sin(rad);
        r.SomaCossenos += std::cos(rad);
    }
    const long double s = r.SomaSenos.Valor();
    const long double c = r.SomaCossenos.Valor();
    r.MediaDirecional = Fixo4::De(std::atan2(s, c) * 180.0L / Pi);
    if (r.SomaSenos.Bruto() < 0) // azimute em [0, 360)
        r.MediaDirecional = Fixo4::DeBruto(r.MediaDirecional.Bruto() + 3600000);
    r.VarianciaCircular = Fixo4::De(1.0L - std::sqrt(c * c + s * s) / static_cast<long double>(n));
    r.Tendencioso = r.VarianciaCircular < Fixo4::DeBruto(5000);
    r.Resultado = r.Tendencioso ? QStringLiteral("Tendencioso") : QStringLiteral("Não Tendencioso");
    return r;
}

int FaixaMarcadorVariancia(Fixo4 v)
{
    for (int faixa = 1; faixa < 5; ++faixa)
        if (v < Fixo4::DeBruto(2000 * faixa))
            return faixa;
    return 5;
}
