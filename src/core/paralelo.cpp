#include "core/paralelo.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Mais que isto raramente ajuda: as contas repartidas são curtas e dividem a memória.
constexpr int MaximoThreads = 8;

thread_local bool dentroDeParte = false;

// Grupo de threads criado na primeira conta repartida e mantido até o fim do programa (criar
// threads a cada conta custaria mais que as contas pequenas).
class Grupo {
public:
    explicit Grupo(int threads)
    {
        for (int i = 1; i < threads; ++i)
            m_threads.emplace_back([this] { Trabalhar(); });
        for (std::thread& t : m_threads)
            t.detach(); // esperam para sempre; o fim do programa as encerra
    }

    // false quando outra thread já usa o grupo (quem chama roda em série).
    bool Rodar(std::size_t partes, const std::function<void(std::size_t)>& parte)
    {
        std::unique_lock<std::mutex> uso(m_uso, std::try_to_lock);
        if (!uso.owns_lock())
            return false;
        {
            std::lock_guard<std::mutex> l(m_m);
            m_parte = &parte;
            m_partes = partes;
            m_proxima.store(0);
            m_pendentes = partes;
            m_erro = nullptr;
            m_cancelado.store(false);
            ++m_geracao;
        }
        // Só as threads que terão parte: acordar as outras custaria sem ajudar.
        const std::size_t acordar = std::min(partes - 1, m_threads.size());
        for (std::size_t i = 0; i < acordar; ++i)
            m_cv.notify_one();
        Participar();
        std::unique_lock<std::mutex> l(m_m);
        m_fim.wait(l, [this] { return m_pendentes == 0 && m_ativos == 0; });
        m_parte = nullptr;
        if (m_erro)
            std::rethrow_exception(m_erro);
        return true;
    }

private:
    void Trabalhar()
    {
        std::uint64_t vista = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m_m);
                m_cv.wait(l, [&] { return m_geracao != vista; });
                vista = m_geracao;
                if (!m_parte)
                    continue;
                ++m_ativos;
            }
            Participar();
            std::lock_guard<std::mutex> l(m_m);
            if (--m_ativos == 0 && m_pendentes == 0)
                m_fim.notify_all();
        }
    }

    // Pega partes até acabarem.
    void Participar()
    {
        dentroDeParte = true;
        for (;;) {
            const std::size_t k = m_proxima.fetch_add(1);
            if (k >= m_partes)
                break;
            // Depois de um erro, as partes que faltam contam como feitas sem rodar.
            if (!m_cancelado.load()) {
                try {
                    (*m_parte)(k);
                } catch (...) {
                    std::lock_guard<std::mutex> l(m_m);
                    if (!m_erro)
                        m_erro = std::current_exception();
                    m_cancelado.store(true);
                }
            }
            std::lock_guard<std::mutex> l(m_m);
            if (--m_pendentes == 0 && m_ativos == 0)
                m_fim.notify_all();
        }
        dentroDeParte = false;
    }

    std::vector<std::thread> m_threads;
    std::mutex m_uso; // uma conta repartida por vez
    std::mutex m_m;
    std::condition_variable m_cv, m_fim;
    const std::function<void(std::size_t)>* m_parte = nullptr;
    std::size_t m_partes = 0;
    std::atomic<std::size_t> m_proxima{0};
    std::atomic<bool> m_cancelado{false};
    std::size_t m_pendentes = 0;
    int m_ativos = 0;
    std::uint64_t m_geracao = 0;
    std::exception_ptr m_erro;
};

int LerThreads()
{
    if (const char* v = std::getenv("TARVIK_THREADS")) {
        const int n = std::atoi(v);
        if (n >= 1)
            return std::min(n, 64);
    }
    const unsigned h = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(h), 1, MaximoThreads);
}

Grupo& GrupoDoPrograma()
{
    static Grupo* g = new Grupo(ThreadsDeCalculo()); // nunca destruído: as threads vivem até o fim
    return *g;
}

} // namespace

int ThreadsDeCalculo()
{
    static const int n = LerThreads();
    return n;
}

std::size_t PartesDe(std::size_t n, std::size_t minimoPorParte)
{
    const std::size_t threads = static_cast<std::size_t>(ThreadsDeCalculo());
    const std::size_t minimo = std::max<std::size_t>(minimoPorParte, 1);
    if (threads <= 1 || n < 2 * minimo)
        return n == 0 ? 0 : 1;
    // Algumas partes a mais que threads, para as mais lentas não segurarem o fim.
    return std::min(n / minimo, threads * 4);
}

void TrechoDaParte(std::size_t n, std::size_t partes, std::size_t k, std::size_t& inicio, std::size_t& fim)
{
    inicio = n / partes * k + std::min(k, n % partes);
    fim = inicio + n / partes + (k < n % partes ? 1 : 0);
}

void ParaleloPorPartes(std::size_t n, std::size_t minimoPorParte,
                       const std::function<void(std::size_t, std::size_t, std::size_t)>& g)
{
    const std::size_t partes = PartesDe(n, minimoPorParte);
    const auto parte = [&](std::size_t k) {
        std::size_t i, f;
        TrechoDaParte(n, partes, k, i, f);
        g(k, i, f);
    };
    if (partes > 1 && !dentroDeParte && GrupoDoPrograma().Rodar(partes, parte))
        return;
    for (std::size_t k = 0; k < partes; ++k)
        parte(k);
}

void ParaleloPara(std::size_t n, std::size_t minimoPorParte, const std::function<void(std::size_t, std::size_t)>& f)
{
    ParaleloPorPartes(n, minimoPorParte, [&](std::size_t, std::size_t i, std::size_t fim) { f(i, fim); });
}
