#pragma once
// Estatísticas descritivas de uma lista de discrepâncias e a medida de dispersão escolhida.
// Aritmética: cada armazenamento em Fixo4 arredonda ao décimo de milésimo (empate ao par);
// as expressões entre armazenamentos correm em long double.
#include <QString>
#include <QVector>
#include <optional>
#include <span>
#include <vector>

#include "core/Fixo4.h"

// Mensagem de recusa quando as exclusões deixam menos de dois valores.
inline const QString MensagemDadosInsuficientes = QStringLiteral("Não há dados suficientes após as exclusões (n<2).");

// Chamada pelas análises antes de qualquer estatística: lança ErroTarvik com
// MensagemDadosInsuficientes quando n < 2 (evita divisão por zero e consulta com ν <= 0).
void ExigirDadosSuficientes(int n);
// Mesma regra sem exceção: devolve a mensagem de recusa, ou nada quando n >= 2.
std::optional<QString> RecusaDadosInsuficientes(int n);

// Precisão das somas de terceira e quarta potência e de curtose/assimetria.
enum class PrecisaoMomentos {
    Dupla, // somas em double, curtose e assimetria em double (planimetria do Decreto)
    Fixa4  // somas acumuladas em Fixo4, curtose e assimetria arredondadas a Fixo4
           // (altimetria do Decreto, NBR 13.133 e INCRA)
};

struct EstatisticasDiscrepancias {
    int NumeroPontos = 0; // n
    Fixo4 Media;
    Fixo4 DesvPad;   // divisor n - 1, nunca menor que 0,0001
    Fixo4 Variancia; // DesvPad × DesvPad arredondado (a grade mostra o produto sem arredondar)
    Fixo4 Rms;       // divisor conforme o código pedido
    Fixo4 Max;       // começa em -9999,9 (comparação com sinal)
    Fixo4 Min;       // começa em 9999,9
    // Curtose (quarto momento padronizado, ~3 na normal, não o excesso) e assimetria.
    // Em PrecisaoMomentos::Dupla guardam o valor em double; em Fixa4 guardam exatamente
    // o valor Fixo4 arredondado (ver CurtoseFixo4/AssimetriaFixo4).
    long double Curtose = 0;
    long double Assimetria = 0;
    Fixo4 Soma; // Σ d
    // Grandezas intermediárias que as janelas e relatórios também mostram.
    Fixo4 SomaQuadrados; // Σ d², cada parcela arredondada
    Fixo4 SQ;            // Σ (d - Media)², linha "soma" das janelas planimétricas
    long double S3 = 0;  // Σ (d - Media)³ (double ou Fixo4, conforme a precisão)
    long double S4 = 0;  // Σ (d - Media)⁴
    PrecisaoMomentos Precisao = PrecisaoMomentos::Dupla;

    Fixo4 CurtoseFixo4() const { return Fixo4::De(Curtose); }
    Fixo4 AssimetriaFixo4() const { return Fixo4::De(Assimetria); }
};

// Códigos do divisor do RMS (os de Opcoes.TipoRMS).
constexpr int RmsPopulacional = 1; // divide por n
constexpr int RmsAmostral = 2;     // divide por n - 1

// Duas passagens sobre a lista, em ordem de tabela. Lança ErroTarvik quando n < 2
// (MensagemDadosInsuficientes) ou quando o código do RMS não é 1 nem 2.
EstatisticasDiscrepancias CalcularEstatisticas(std::span<const Fixo4> valores, int tipoRms,
                                               PrecisaoMomentos precisao = PrecisaoMomentos::Dupla);
inline EstatisticasDiscrepancias CalcularEstatisticas(const QVector<Fixo4>& valores, int tipoRms,
                                                      PrecisaoMomentos precisao = PrecisaoMomentos::Dupla)
{
    return CalcularEstatisticas(std::span<const Fixo4>(valores.constData(), valores.size()), tipoRms, precisao);
}
inline EstatisticasDiscrepancias CalcularEstatisticas(const std::vector<Fixo4>& valores, int tipoRms,
                                                      PrecisaoMomentos precisao = PrecisaoMomentos::Dupla)
{
    return CalcularEstatisticas(std::span<const Fixo4>(valores.data(), valores.size()), tipoRms, precisao);
}

// Códigos de Opcoes.MedidaDispersao.
constexpr int DispersaoDesvioPadrao = 1; // DesvPad
constexpr int DispersaoErroPadrao = 2;   // DesvPad / √n, arredondado
constexpr int DispersaoRms = 3;          // Rms

// Valor de dispersão comparado ao EP das classes. Lança ErroTarvik para código fora de 1..3.
Fixo4 MedidaDispersaoEscolhida(const EstatisticasDiscrepancias& e, int codigo);

// Rótulos das linhas 1..11 da grade de estatísticas ("nº pontos" ... "nº outliers").
QStringList RotulosLinhasEstatisticas();

// Textos das linhas 1..10 de uma coluna da grade, na ordem dos rótulos.
// 'linhaSomaComSQ': as janelas planimétricas mostram SQ na linha "soma".
// 'momentosFormatoGeral': curtose e assimetria no formato geral em vez de três decimais
// (como fazem as janelas de altimetria do Decreto e da NBR).
QStringList TextosColunaEstatisticas(const EstatisticasDiscrepancias& e, bool linhaSomaComSQ,
                                     bool momentosFormatoGeral = false);
