#include "stats/direcional.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/paralelo.h"
#include "stats/estatisticas.h"

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// soma += parcela com a parcela em double (seno e cosseno em double custam bem menos): o
// double difere da conta em precisão estendida em menos de 1e-15, então o arredondamento da
// soma só pode mudar a menos de 1e-10 de um empate; ali a parcela é refeita em precisão estendida.
template <class Exata>
void SomarParcela(Fixo4& soma, double aproximada, Exata exata)
{
    // soma + parcela × 10 000 é o bruto da soma mais o da parcela: longe do empate (com sobra
    // para o erro da conta estendida abaixo), o inteiro mais próximo sai da conta em double.
    {
        const double y = aproximada * 10000.0;
        const double piso = std::floor(y);
        const double fracao = y - piso;
        if (std::fabs(fracao - 0.5) > 2e-6 && std::abs(soma.Bruto()) < (std::int64_t{1} << 40)) {
            soma = Fixo4::DeBruto(soma.Bruto() + static_cast<std::int64_t>(piso) + (fracao > 0.5 ? 1 : 0));
            return;
        }
    }
    const long double v = soma.Valor() + aproximada;
    const long double escalado = v * 10000.0L;
    if (std::fabs(escalado) < 0x1p62L) {
        const long double inteiro = (escalado + 0x1.8p63L) - 0x1.8p63L; // o inteiro mais próximo
        if (0.5L - std::fabs(escalado - inteiro) > 1e-6L) {
            // Longe do empate, Fixo4::De(v) dá este mesmo inteiro.
            soma = Fixo4::DeBruto(static_cast<std::int64_t>(inteiro));
            return;
        }
    }
    soma += exata();
}
} // namespace

ResultadoDirecional EstatisticaDirecional(std::span<const Fixo4> azimutes)
{
    const int n = static_cast<int>(azimutes.size());
    ExigirDadosSuficientes(n);
    ResultadoDirecional r;
    // Senos e cossenos em double de cada azimute repartidos entre as threads; as somas, que
    // arredondam a cada parcela, seguem na ordem dos pontos.
    const auto radianos = [](Fixo4 az) { return az.Valor() * Pi / 180.0L; };
    std::vector<double> senos(azimutes.size()), cossenos(azimutes.size());
    ParaleloPara(azimutes.size(), 1024, [&](std::size_t ini, std::size_t fim) {
        for (std::size_t i = ini; i < fim; ++i) {
            const double aprox = static_cast<double>(radianos(azimutes[i]));
            senos[i] = std::sin(aprox);
            cossenos[i] = std::cos(aprox);
        }
    });
    for (std::size_t i = 0; i < azimutes.size(); ++i) {
        const Fixo4 az = azimutes[i];
        SomarParcela(r.SomaSenos, senos[i], [&] { return std::sin(radianos(az)); });
        SomarParcela(r.SomaCossenos, cossenos[i], [&] { return std::cos(radianos(az)); });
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
