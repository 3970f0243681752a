#pragma once
// Retorno de uma execução de análise: a posição da barra (0..100), o pedido de cancelamento
// (atendido entre os passos e na espera pelo R) e as mensagens de andamento. A janela liga a
// barra e o botão "Cancelar"; o CLI liga o Ctrl+C ao pedido.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

class Retorno {
public:
    using FuncaoProgresso = std::function<void(int)>;
    using FuncaoMensagem = std::function<void(const QString&)>;

    Retorno();
    // Só a barra (o uso antigo de uma função de progresso).
    Retorno(FuncaoProgresso progresso);
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&, int> && !std::is_same_v<std::decay_t<F>, Retorno> &&
                                       !std::is_same_v<std::decay_t<F>, FuncaoProgresso>>>
    Retorno(F f) : Retorno(FuncaoProgresso(std::move(f)))
    {
    }

    // Posição da barra; chama a função de progresso.
    void Progredir(int posicao) const;
    void Mensagem(const QString& texto) const;
    void AoMudarMensagem(FuncaoMensagem f) { m_estado->mensagem = std::move(f); }

    // Pedido de cancelamento. Seguro num tratador de sinal (só grava um atômico).
    void PedirCancelamento() const { m_estado->pedido.store(true, std::memory_order_relaxed); }
    bool Cancelado() const;
    // Pedido vindo de fora (o Ctrl+C do CLI): um atômico que vive mais que a execução.
    void UsarPedidoExterno(const std::atomic<bool>* pedido) { m_estado->externo = pedido; }

private:
    struct Estado {
        FuncaoProgresso progresso;
        FuncaoMensagem mensagem;
        std::atomic<bool> pedido{false};
        const std::atomic<bool>* externo = nullptr;
    };
    std::shared_ptr<Estado> m_estado;
};

// A única mensagem de um cancelamento.
inline const QString MensagemAnaliseCancelada = QStringLiteral("Análise cancelada pelo usuário.");
