#pragma once
// Número de ponto fixo com quatro decimais: inteiro de 64 bits igual a valor × 10 000.
// Todo armazenamento arredonda ao décimo de milésimo mais próximo, empate para o par,
// a partir da precisão estendida (long double, 80 bits em x86-64).
#include <cmath>
#include <cstdint>
#include <compare>

class Fixo4 {
public:
    constexpr Fixo4() = default;

    // Armazena um valor calculado (arredondamento ao par).
    static Fixo4 De(long double valor);
    // O mesmo que De(valor), pela conta em double quando ela decide com certeza (longe de um
    // meio): bem mais barata que a estendida nas passadas pela tabela inteira.
    static Fixo4 DeDouble(double valor)
    {
        const double y = valor * 10000.0; // erro de no máximo meia unidade na última casa
        if (std::fabs(y) < 0x1p51) {
            const double piso = std::floor(y);
            const double fracao = y - piso; // exata
            if (std::fabs(fracao - 0.5) > std::fabs(y) * 0x1p-52 + 0x1p-900)
                return DeBruto(static_cast<std::int64_t>(piso) + (fracao > 0.5 ? 1 : 0));
        }
        return De(static_cast<long double>(valor));
    }
    // O mesmo que De(a - b) com a diferença em precisão estendida: quando a diferença em double
    // é exata (quase sempre: coordenadas próximas), pela conta em double.
    static Fixo4 DeDiferenca(double a, double b)
    {
        const double s = a - b;
        const double a1 = s + b;
        const double b1 = a1 - s;
        if (a - a1 == 0.0 && b1 - b == 0.0 && std::isfinite(s))
            return DeDouble(s);
        return De(static_cast<long double>(a) - static_cast<long double>(b));
    }
    static constexpr Fixo4 DeBruto(std::int64_t bruto)
    {
        Fixo4 f;
        f.m_bruto = bruto;
        return f;
    }

    constexpr std::int64_t Bruto() const { return m_bruto; }
    long double Valor() const { return static_cast<long double>(m_bruto) / 10000.0L; }
    operator long double() const { return Valor(); }
    // O mesmo que static_cast<double>(Valor()). Até 2^31 décimos de milésimo (214 748,3647) a
    // divisão direta em double dá o mesmo valor (conferido um a um), sem a precisão estendida;
    // e Fixo4::DeDouble dele volta a este Fixo4.
    static constexpr std::int64_t LimiteDoubleExato = std::int64_t{1} << 31;
    double ComoDouble() const
    {
        if (m_bruto >= -LimiteDoubleExato && m_bruto <= LimiteDoubleExato)
            return static_cast<double>(m_bruto) / 10000.0;
        return static_cast<double>(Valor());
    }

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
