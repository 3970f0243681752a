#include "core/Fixo4.h"

#include <cfloat>
#include <cmath>
#include <cstring>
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
    // Simétrico: o mínimo de 64 bits não tem valor absoluto representável.
    if (escalado <= -limite)
        return DeBruto(-std::numeric_limits<std::int64_t>::max());
#if LDBL_MANT_DIG == 64
    // Caminho rápido, o de quase todo valor: o piso sem trocar o modo de arredondamento do
    // coprocessador (cada troca custa caro). Somado a 1,5 × 2^63, o valor fica com passo 1 e
    // arredondado ao inteiro mais próximo, que é lido dos bits da mantissa.
    if (std::fabs(escalado) < 0x1p62L) {
        const long double deslocado = escalado + 0x1.8p63L;
        std::uint64_t mantissa;
        std::memcpy(&mantissa, &deslocado, sizeof mantissa);
        long double inteiro = deslocado - 0x1.8p63L;
        auto bruto = static_cast<std::int64_t>(mantissa - 0xC000000000000000ull);
        if (inteiro > escalado) {
            inteiro -= 1.0L;
            --bruto;
        }
        const long double fracao = escalado - inteiro; // exata, como a do piso
        const long double folga = std::fabs(escalado) * 0x1p-61L + 0x1p-100L;
        if (std::fabs(fracao - 0.5L) > folga)
            return DeBruto(fracao > 0.5L ? bruto + 1 : bruto);
    }
#endif
    long double piso = std::floor(escalado);
    const long double fracao = escalado - piso;
    // O produto por 10 000 já foi arredondado; perto de um empate o arredondamento dele
    // pode criar ou desfazer o empate. Ali a decisão usa o valor exato de valor × 10 000.
    const long double folga = std::fabs(escalado) * 0x1p-61L + 0x1p-100L;
    if (std::fabs(fracao - 0.5L) > folga)
        return DeBruto(static_cast<std::int64_t>(fracao > 0.5L ? piso + 1.0L : piso));
    long double resto = std::fma(valor, 10000.0L, -piso);
    if (resto < 0.0L) {
        piso -= 1.0L;
        resto = std::fma(valor, 10000.0L, -piso);
    } else if (resto >= 1.0L) {
        piso += 1.0L;
        resto = std::fma(valor, 10000.0L, -piso);
    }
    std::int64_t r = static_cast<std::int64_t>(piso);
    if (resto > 0.5L || (resto == 0.5L && (r % 2 != 0)))
        ++r;
    return DeBruto(r);
}
