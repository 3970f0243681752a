// Contas repartidas entre threads: cada elemento uma vez, partes contíguas, erros que voltam a
// quem chamou e chamadas de dentro de uma parte em série.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "core/paralelo.h"

namespace {

TEST(Paralelo, CadaElementoUmaVezEmPartesContiguas)
{
    for (const std::size_t n : {0u, 1u, 7u, 1000u, 1023u, 4096u, 100001u}) {
        for (const std::size_t minimo : {1u, 64u, 1024u}) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " minimo=" << minimo);
            std::vector<std::atomic<int>> vistos(n);
            ParaleloPara(n, minimo, [&](std::size_t ini, std::size_t fim) {
                ASSERT_LE(ini, fim);
                for (std::size_t i = ini; i < fim; ++i)
                    vistos[i].fetch_add(1);
            });
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(vistos[i].load(), 1) << i;

            // As partes cobrem [0, n) em ordem, sem buraco nem sobreposição.
            const std::size_t partes = PartesDe(n, minimo);
            std::size_t esperado = 0;
            for (std::size_t k = 0; k < partes; ++k) {
                std::size_t ini, fim;
                TrechoDaParte(n, partes, k, ini, fim);
                EXPECT_EQ(ini, esperado);
                EXPECT_GT(fim, ini);
                esperado = fim;
            }
            EXPECT_EQ(esperado, n);
        }
    }
}

TEST(Paralelo, SomaPorPartesNaoDependeDaRepartição)
{
    // Cada parte guarda a sua soma; juntas na ordem das partes dão a soma em série.
    const std::size_t n = 300000;
    std::vector<long long> somas(PartesDe(n, 1000), 0);
    ParaleloPorPartes(n, 1000, [&](std::size_t k, std::size_t ini, std::size_t fim) {
        for (std::size_t i = ini; i < fim; ++i)
            somas[k] += static_cast<long long>(i * i % 977);
    });
    long long total = 0, serie = 0;
    for (long long s : somas)
        total += s;
    for (std::size_t i = 0; i < n; ++i)
        serie += static_cast<long long>(i * i % 977);
    EXPECT_EQ(total, serie);
}

TEST(Paralelo, ErroDeUmaParteVoltaAQuemChamou)
{
    std::atomic<int> feitas{0};
    EXPECT_THROW(ParaleloPara(100000, 100,
                              [&](std::size_t ini, std::size_t fim) {
                                  if (ini <= 5000 && 5000 < fim)
                                      throw std::runtime_error("falhou");
                                  feitas.fetch_add(1);
                              }),
                 std::runtime_error);
    // O grupo continua servindo depois do erro.
    std::atomic<std::size_t> soma{0};
    ParaleloPara(100000, 100, [&](std::size_t ini, std::size_t fim) { soma.fetch_add(fim - ini); });
    EXPECT_EQ(soma.load(), 100000u);
}

TEST(Paralelo, ChamadaDeDentroDeUmaParteRodaEmSerie)
{
    std::vector<std::atomic<int>> vistos(64 * 500);
    ParaleloPara(64, 1, [&](std::size_t ini, std::size_t fim) {
        for (std::size_t i = ini; i < fim; ++i)
            ParaleloPara(500, 10, [&](std::size_t a, std::size_t b) {
                for (std::size_t j = a; j < b; ++j)
                    vistos[i * 500 + j].fetch_add(1);
            });
    });
    for (const auto& v : vistos)
        ASSERT_EQ(v.load(), 1);
    EXPECT_GE(ThreadsDeCalculo(), 1);
}

} // namespace
