#pragma once
// Apoio dos testes e do benchmark de estatística: literais Fixo4, impressão no gtest e a regra
// direta (n²) do vizinho mais próximo, referência que a árvore k-d tem de reproduzir.
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <vector>

#include "core/Fixo4.h"
#include "stats/vizinho.h"

inline Fixo4 F(long double v) { return Fixo4::De(v); }

inline void PrintTo(const Fixo4& f, std::ostream* os) { *os << static_cast<double>(f.Valor()); }

// Regra literal: para cada ponto, três varreduras por todos os outros. d1 é a menor distância
// maior que zero, d2 a menor maior que d1, d3 a menor maior que d2; sem candidato fica 99999,9.
inline std::vector<DistanciasVizinhos> VizinhosDiretos(std::span<const PontoVizinho> pontos)
{
    const std::size_t n = pontos.size();
    std::vector<DistanciasVizinhos> r(n);
    constexpr std::int64_t nenhum = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t anterior = 0;
        Fixo4* ordens[3] = {&r[i].d1, &r[i].d2, &r[i].d3};
        for (Fixo4* ordem : ordens) {
            std::int64_t melhor = nenhum;
            for (std::size_t j = 0; j < n; ++j) {
                const std::int64_t d = DistanciaVizinho(pontos[i], pontos[j]).Bruto();
                if (d > anterior && d < melhor)
                    melhor = d;
            }
            if (melhor == nenhum)
                break; // as ordens seguintes também ficam sem vizinho
            *ordem = Fixo4::DeBruto(melhor);
            anterior = melhor;
        }
    }
    return r;
}
