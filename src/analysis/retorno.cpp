/*
 * Carries progress, messages and cancellation between an analysis and its caller, through one
 * state shared by all copies of a Retorno.
 */
#include "analysis/retorno.h"

Retorno::Retorno() : m_estado(std::make_shared<Estado>()) {}

Retorno::Retorno(FuncaoProgresso progresso) : Retorno() { m_estado->progresso = std::move(progresso); }

void Retorno::Progredir(int posicao) const
{
    if (m_estado->progresso)
        m_estado->progresso(posicao);
}

void Retorno::Mensagem(const QString& texto) const
{
    if (m_estado->mensagem)
        m_estado->mensagem(texto);
}

// Either request is enough; the external one counts once it is set.
bool Retorno::Cancelado() const
{
    return m_estado->pedido.load(std::memory_order_relaxed) ||
           (m_estado->externo && m_estado->externo->load(std::memory_order_relaxed));
}
