#pragma once
// Teste do vizinho mais próximo (índice de Clark e Evans) de 1ª, 2ª e 3ª ordens.
// As distâncias vêm de uma árvore k-d (nanoflann): custo n log n, sem limite de pontos.
#include <QString>
#include <QVector>
#include <array>
#include <span>
#include <vector>

#include "core/Fixo4.h"

struct PontoVizinho {
    Fixo4 E; // E_Campo
    Fixo4 N; // N_Campo
};

// Valor inicial de dk quando não há vizinho que sirva.
inline constexpr Fixo4 DistanciaSemVizinho = Fixo4::DeBruto(999999000); // 99999,9

// Distância entre dois pontos, √(ΔE² + ΔN²) arredondada a Fixo4 (a regra de todas as ordens).
Fixo4 DistanciaVizinho(const PontoVizinho& a, const PontoVizinho& b);

struct DistanciasVizinhos {
    Fixo4 d1 = DistanciaSemVizinho; // menor distância > 0
    Fixo4 d2 = DistanciaSemVizinho; // menor distância > d1
    Fixo4 d3 = DistanciaSemVizinho; // menor distância > d2
};

// d1, d2 e d3 de cada ponto, na ordem dos pontos. Pontos coincidentes (distância 0 depois do
// arredondamento) não são vizinhos; empates colapsam numa só ordem.
std::vector<DistanciasVizinhos> CalcularDistanciasVizinhos(std::span<const PontoVizinho> pontos);

struct ResultadoOrdemVizinho {
    Fixo4 RObservado;      // média das dk, soma em Fixo4
    Fixo4 REsperado;       // ck × √(A / n)
    Fixo4 IndiceR;         // RObservado / REsperado
    Fixo4 SE;              // sk × √(A / n²)
    Fixo4 Z;               // (RObservado - REsperado) / SE
    QString Padrao;        // "Resultado = Padrão AGRUPADO" / "... DISPERSO" / "... ALEATÓRIO"
    QString Significancia; // "(NÃO é significativo estatisticamente)" / "(significativo estatisticamente)"
    QString PalavraPadrao; // "Agrupado", "Disperso" ou "Aleatório"
};

struct ResultadoVizinho {
    std::array<ResultadoOrdemVizinho, 3> Ordens; // 1ª, 2ª e 3ª ordem
    Fixo4 ZTabelado = Fixo4::DeBruto(19600);     // 1,96
};

// Mensagem quando a área de estudo não permite o teste (zero ou negativa).
inline const QString MensagemAreaInvalida =
    QStringLiteral("A área de estudo deve ser maior que zero para o teste do vizinho mais próximo.");

// Pontos de referência dos registros que participam e a área em m².
// Lança ErroTarvik: menos de dois pontos (MensagemDadosInsuficientes); área <= 0 ou tão
// pequena que R esperado ou SE arredondam a zero (MensagemAreaInvalida).
ResultadoVizinho TesteVizinhoMaisProximo(std::span<const PontoVizinho> pontos, Fixo4 area);
inline ResultadoVizinho TesteVizinhoMaisProximo(const QVector<PontoVizinho>& pontos, Fixo4 area)
{
    return TesteVizinhoMaisProximo(std::span<const PontoVizinho>(pontos.constData(), pontos.size()), area);
}
inline ResultadoVizinho TesteVizinhoMaisProximo(const std::vector<PontoVizinho>& pontos, Fixo4 area)
{
    return TesteVizinhoMaisProximo(std::span<const PontoVizinho>(pontos.data(), pontos.size()), area);
}

// Resultados a partir das distâncias já calculadas (mesma regra; usado também nos testes).
ResultadoVizinho ResultadoVizinhoDeDistancias(std::span<const DistanciasVizinhos> distancias, Fixo4 area);
