#include "stats/estatisticas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/erro.h"
#include "core/texto.h"

void ExigirDadosSuficientes(int n)
{
    if (n < 2)
        throw ErroTarvik(MensagemDadosInsuficientes);
}

std::optional<QString> RecusaDadosInsuficientes(int n)
{
    if (n < 2)
        return MensagemDadosInsuficientes;
    return std::nullopt;
}

namespace {

__extension__ typedef unsigned __int128 UInt128;

// As parcelas b²/10⁴, δ²/10⁴, |δ|³/10⁸ e δ⁴/10¹² (b, δ inteiros) nunca caem exatamente no meio:
// um empate exigiria, por exemplo, b² ≡ 5000 (mod 10⁴), impossível para um quadrado. Por isso
// somar a metade e dividir com piso é o mesmo que arredondar ao par.
inline std::int64_t Quadrado4(std::int64_t b) { return (b * b + 5000) / 10000; }

inline std::int64_t Cubo4(std::int64_t delta)
{
    const bool negativo = delta < 0;
    const std::uint64_t a = static_cast<std::uint64_t>(negativo ? -delta : delta);
    std::uint64_t q;
    if (a < (1u << 20)) {
        q = (a * a * a + 50000000u) / 100000000u;
    } else {
        const UInt128 p = static_cast<UInt128>(a * a) * a + 50000000u;
        q = static_cast<std::uint64_t>(p / 100000000u);
    }
    return negativo ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

inline std::int64_t Quarta4(std::int64_t delta)
{
    const std::uint64_t a = static_cast<std::uint64_t>(delta < 0 ? -delta : delta);
    const std::uint64_t q = a * a;
    if (q < (std::uint64_t{1} << 31)) // q² + metade cabe em 64 bits
        return static_cast<std::int64_t>((q * q + 500000000000ull) / 1000000000000ull);
    // 10¹² = 2¹² · 5¹²: o deslocamento deixa quase sempre um dividendo de 64 bits.
    const UInt128 p = (static_cast<UInt128>(q) * q + 500000000000ull) >> 12;
    if (p >> 64 == 0)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(p) / 244140625u);
    return static_cast<std::int64_t>(p / 244140625u);
}

// Os valores têm quatro decimais, então cada parcela d², (d - m)², (d - m)³ e (d - m)⁴ é uma
// fração exata; arredondá-la em inteiros dá o mesmo Fixo4 que a conta em precisão estendida,
// sem o custo de um arredondamento de ponto flutuante por parcela. Só vale enquanto as somas
// cabem em 64 bits; fora disso a conta segue em long double, parcela a parcela.
bool CabeEmInteiros(std::span<const Fixo4> valores, PrecisaoMomentos precisao)
{
    std::int64_t maior = 0;
    for (const Fixo4 d : valores) {
        const std::int64_t b = d.Bruto();
        if (b > 1000000000 || b < -1000000000) // 100 km
            return false;
        maior = std::max(maior, b < 0 ? -b : b);
    }
    const long double n = static_cast<long double>(valores.size());
    const long double dobro = 2.0L * static_cast<long double>(maior);
    constexpr long double teto = 9.0e18L;
    if (n * (dobro * dobro / 1.0e4L + 1.0L) > teto)
        return false;
    if (precisao == PrecisaoMomentos::Fixa4 && n * (dobro * dobro * dobro * dobro / 1.0e12L + 1.0L) > teto)
        return false;
    return true;
}

} // namespace

EstatisticasDiscrepancias CalcularEstatisticas(std::span<const Fixo4> valores, int tipoRms, PrecisaoMomentos precisao)
{
    const int n = static_cast<int>(valores.size());
    ExigirDadosSuficientes(n);
    if (tipoRms != RmsPopulacional && tipoRms != RmsAmostral)
        throw ErroTarvik(
            QStringLiteral("Tipo de RMS inválido (%1). Confira o menu Acurácia Posicional > Opções.").arg(tipoRms));

    EstatisticasDiscrepancias e;
    e.NumeroPontos = n;
    e.Precisao = precisao;
    const long double nl = n;
    const bool inteiros = CabeEmInteiros(valores, precisao);

    // Primeira passagem: soma e soma dos quadrados, cada adição arredondada.
    if (inteiros) {
        std::int64_t soma = 0;
        std::int64_t quadrados = 0;
        for (const Fixo4 d : valores) {
            const std::int64_t b = d.Bruto();
            soma += b;
            quadrados += Quadrado4(b);
        }
        e.Soma = Fixo4::DeBruto(soma);
        e.SomaQuadrados = Fixo4::DeBruto(quadrados);
    } else {
        for (const Fixo4 d : valores) {
            const long double v = d.Valor();
            e.Soma += v;
            e.SomaQuadrados += v * v;
        }
    }
    e.Media = Fixo4::De(e.Soma.Valor() / nl);
    const long double m = (tipoRms == RmsPopulacional) ? nl : nl - 1.0L;
    e.Rms = Fixo4::De(std::sqrt(e.SomaQuadrados.Valor() / m));

    // Segunda passagem, com a média já armazenada.
    double s3Duplo = 0.0;
    double s4Duplo = 0.0;
    Fixo4 s3Fixo;
    Fixo4 s4Fixo;
    std::int64_t maximo = Fixo4::De(-9999.9L).Bruto();
    std::int64_t minimo = Fixo4::De(9999.9L).Bruto();
    const std::int64_t media = e.Media.Bruto();
    if (inteiros) {
        std::int64_t sq = 0;
        std::int64_t s3 = 0;
        std::int64_t s4 = 0;
        for (const Fixo4 d : valores) {
            const std::int64_t b = d.Bruto();
            const std::int64_t delta = b - media;
            sq += Quadrado4(delta);
            if (precisao == PrecisaoMomentos::Dupla) {
                // d - Media em precisão estendida (a diferença exata, arredondada uma vez).
                const long double desvio = static_cast<long double>(delta) / 10000.0L;
                const long double q2 = desvio * desvio;
                s4Duplo = static_cast<double>(s4Duplo + q2 * q2);
                s3Duplo = static_cast<double>(s3Duplo + q2 * desvio);
            } else {
                s4 += Quarta4(delta);
                s3 += Cubo4(delta);
            }
            maximo = std::max(maximo, b); // só um valor maior substitui
            minimo = std::min(minimo, b);
        }
        e.SQ = Fixo4::DeBruto(sq);
        s3Fixo = Fixo4::DeBruto(s3);
        s4Fixo = Fixo4::DeBruto(s4);
    } else {
        const long double mediaValor = e.Media.Valor();
        for (const Fixo4 d : valores) {
            const long double desvio = d.Valor() - mediaValor;
            const long double q = desvio * desvio;
            e.SQ += q;
            if (precisao == PrecisaoMomentos::Dupla) {
                s4Duplo = static_cast<double>(s4Duplo + q * q);
                s3Duplo = static_cast<double>(s3Duplo + q * desvio);
            } else {
                s4Fixo += q * q;
                s3Fixo += q * desvio;
            }
            maximo = std::max(maximo, d.Bruto());
            minimo = std::min(minimo, d.Bruto());
        }
    }
    e.Max = Fixo4::DeBruto(maximo);
    e.Min = Fixo4::DeBruto(minimo);

    e.DesvPad = Fixo4::De(std::sqrt(e.SQ.Valor() / (nl - 1.0L)));
    if (e.DesvPad.Bruto() == 0) // todos os valores iguais
        e.DesvPad = Fixo4::DeBruto(1);
    const long double s = e.DesvPad.Valor();
    const long double s2 = s * s;
    e.Variancia = Fixo4::De(s2);

    if (precisao == PrecisaoMomentos::Dupla) {
        e.S3 = s3Duplo;
        e.S4 = s4Duplo;
        e.Curtose = static_cast<double>(e.S4 / (s2 * s2 * nl));
        e.Assimetria = static_cast<double>(e.S3 / (s2 * s * nl));
    } else {
        e.S3 = s3Fixo.Valor();
        e.S4 = s4Fixo.Valor();
        e.Curtose = Fixo4::De(e.S4 / (s2 * s2 * nl)).Valor();
        e.Assimetria = Fixo4::De(e.S3 / (s2 * s * nl)).Valor();
    }
    return e;
}

Fixo4 MedidaDispersaoEscolhida(const EstatisticasDiscrepancias& e, int codigo)
{
    switch (codigo) {
    case DispersaoDesvioPadrao:
        return e.DesvPad;
    case DispersaoErroPadrao:
        ExigirDadosSuficientes(e.NumeroPontos);
        return Fixo4::De(e.DesvPad.Valor() / std::sqrt(static_cast<long double>(e.NumeroPontos)));
    case DispersaoRms:
        return e.Rms;
    default:
        throw ErroTarvik(
            QStringLiteral("Medida de dispersão inválida (%1). Confira o menu Acurácia Posicional > Opções.")
                .arg(codigo));
    }
}

QStringList RotulosLinhasEstatisticas()
{
    return {QStringLiteral("nº pontos"), QStringLiteral("média"),      QStringLiteral("desvio"),
            QStringLiteral("variância"), QStringLiteral("RMS"),        QStringLiteral("máximo"),
            QStringLiteral("mínimo"),    QStringLiteral("curtose"),    QStringLiteral("assimetria"),
            QStringLiteral("soma"),      QStringLiteral("nº outliers")};
}

QStringList TextosColunaEstatisticas(const EstatisticasDiscrepancias& e, bool linhaSomaComSQ, bool momentosFormatoGeral)
{
    const auto momento = [&](long double v) { return momentosFormatoGeral ? TextoGeral(v) : TextoFixo3(v); };
    return {TextoGeral(e.NumeroPontos),
            TextoGeral(e.Media),
            TextoGeral(e.DesvPad),
            TextoFixo3(e.DesvPad.Valor() * e.DesvPad.Valor()), // calculada ao mostrar
            TextoGeral(e.Rms),
            TextoGeral(e.Max),
            TextoGeral(e.Min),
            momento(e.Curtose),
            momento(e.Assimetria),
            TextoFixo3(linhaSomaComSQ ? e.SQ : e.Soma)};
}
