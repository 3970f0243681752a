#include "stats/estatisticas.h"

#include <cmath>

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

EstatisticasDiscrepancias CalcularEstatisticas(std::span<const Fixo4> valores, int tipoRms, PrecisaoMomentos precisao)
{
    const int n = static_cast<int>(valores.size());
    ExigirDadosSuficientes(n);
    if (tipoRms != RmsPopulacional && tipoRms != RmsAmostral)
        throw ErroTarvik(QStringLiteral("Tipo de RMS inválido (%1). Confira o menu Opções.").arg(tipoRms));

    EstatisticasDiscrepancias e;
    e.NumeroPontos = n;
    e.Precisao = precisao;
    const long double nl = n;

    // Primeira passagem: soma e soma dos quadrados, cada adição arredondada.
    for (const Fixo4 d : valores) {
        const long double v = d.Valor();
        e.Soma += v;
        e.SomaQuadrados += v * v;
    }
    e.Media = Fixo4::De(e.Soma.Valor() / nl);
    const long double m = (tipoRms == RmsPopulacional) ? nl : nl - 1.0L;
    e.Rms = Fixo4::De(std::sqrt(e.SomaQuadrados.Valor() / m));

    // Segunda passagem, com a média já armazenada.
    const long double media = e.Media.Valor();
    double s3Duplo = 0.0;
    double s4Duplo = 0.0;
    Fixo4 s3Fixo;
    Fixo4 s4Fixo;
    e.Max = Fixo4::De(-9999.9L);
    e.Min = Fixo4::De(9999.9L);
    for (const Fixo4 d : valores) {
        const long double desvio = d.Valor() - media;
        const long double q = desvio * desvio;
        e.SQ += q;
        if (precisao == PrecisaoMomentos::Dupla) {
            s4Duplo = static_cast<double>(s4Duplo + q * q);
            s3Duplo = static_cast<double>(s3Duplo + q * desvio);
        } else {
            s4Fixo += q * q;
            s3Fixo += q * desvio;
        }
        if (d > e.Max)
            e.Max = d;
        if (d < e.Min)
            e.Min = d;
    }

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
        throw ErroTarvik(QStringLiteral("Medida de dispersão inválida (%1). Confira o menu Opções.").arg(codigo));
    }
}

QStringList RotulosLinhasEstatisticas()
{
    return {QStringLiteral("nº pontos"), QStringLiteral("média"),  QStringLiteral("desvio"),
            QStringLiteral("variância"), QStringLiteral("RMS"),    QStringLiteral("máximo"),
            QStringLiteral("mínimo"),    QStringLiteral("curtose"), QStringLiteral("assimetria"),
            QStringLiteral("soma"),      QStringLiteral("nº outliers")};
}

QStringList TextosColunaEstatisticas(const EstatisticasDiscrepancias& e, bool linhaSomaComSQ, bool momentosFormatoGeral)
{
    const auto momento = [&](long double v) { return momentosFormatoGeral ? TextoGeral(v) : TextoFixo3(v); };
    return {TextoGeral(e.NumeroPontos),
            TextoGeral(e.Media),
            TextoGeral(e.DesvPad),
            TextoFixo3(e.Variancia),
            TextoGeral(e.Rms),
            TextoGeral(e.Max),
            TextoGeral(e.Min),
            momento(e.Curtose),
            momento(e.Assimetria),
            TextoFixo3(linhaSomaComSQ ? e.SQ : e.Soma)};
}
