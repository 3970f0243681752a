#pragma once
// Número de ponto fixo com quatro decimais: inteiro de 64 bits igual a valor × 10 000.
// Todo armazenamento arredonda ao décimo de milésimo mais próximo, empate para o par,
// a partir da precisão estendida (long double, 80 bits em x86-64).
#include <cstdint>
#include <compare>

class Fixo4 {
public:
    constexpr Fixo4() = default;

    // Armazena um valor calculado (arredondamento ao par).
    static Fixo4 De(long double valor);
    static constexpr Fixo4 DeBruto(std::int64_t bruto)
    {
        Fixo4 f;
        f.m_bruto = bruto;
        return f;
    }

    constexpr std::int64_t Bruto() const { return m_bruto; }
    long double Valor() const { return static_cast<long double>(m_bruto) / 10000.0L; }
    operator long double() const { return Valor(); }

    // Soma acumulada: arredonda depois de cada adição.
    Fixo4& operator+=(long double parcela)
    {
        *this = De(Valor() + parcela);
        return *this;
    }
    Fixo4& operator-=(long double parcela)
    {
        *this = De(Valor() - parcela);
        return *this;
    }

    friend constexpr bool operator==(Fixo4 a, Fixo4 b) { return a.m_bruto == b.m_bruto; }
    friend constexpr auto operator<=>(Fixo4 a, Fixo4 b) { return a.m_bruto <=> b.m_bruto; }

private:
    std::int64_t m_bruto = 0;
};
