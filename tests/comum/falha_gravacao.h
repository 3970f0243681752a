#pragma once
// Operações de gravação que falham numa etapa escolhida, com o errno escolhido; as outras
// chamadas vão ao sistema. Enquanto o objeto vive, toda GravarArquivoAtomico as usa.
#include <cerrno>
#include <unistd.h>

#include "core/gravacao_atomica.h"

namespace apoio {

class FalhaGravacao : public gravacao::Operacoes {
public:
    enum class Etapa { Nenhuma, Abrir, Escrever, Sincronizar, Fechar, Renomear };

    // 'chamada': qual escrita falha (1 = a primeira), só para Etapa::Escrever.
    FalhaGravacao(Etapa etapa, int codigo, int chamada = 1) : m_etapa(etapa), m_codigo(codigo), m_chamada(chamada)
    {
        m_anteriores = gravacao::TrocarOperacoes(this);
    }
    ~FalhaGravacao() override { gravacao::TrocarOperacoes(m_anteriores); }
    FalhaGravacao(const FalhaGravacao&) = delete;
    FalhaGravacao& operator=(const FalhaGravacao&) = delete;

    int escritas = 0;
    bool escritaCurta = false; // cada escrita grava só a metade do pedaço (e conta como sucesso)

    int Abrir(const char* caminho, int flags, unsigned modo) override
    {
        return m_etapa == Etapa::Abrir ? Falhar() : Operacoes::Abrir(caminho, flags, modo);
    }
    long Escrever(int fd, const char* dados, std::size_t tamanho) override
    {
        ++escritas;
        if (m_etapa == Etapa::Escrever && escritas == m_chamada)
            return Falhar();
        return Operacoes::Escrever(fd, dados, escritaCurta && tamanho > 1 ? tamanho / 2 : tamanho);
    }
    int Sincronizar(int fd) override { return m_etapa == Etapa::Sincronizar ? Falhar() : Operacoes::Sincronizar(fd); }
    int Fechar(int fd) override
    {
        // O descritor é fechado de verdade mesmo quando o fechamento "falha" (como no Linux).
        const int r = Operacoes::Fechar(fd);
        return m_etapa == Etapa::Fechar ? Falhar() : r;
    }
    int Renomear(const char* de, const char* para) override
    {
        return m_etapa == Etapa::Renomear ? Falhar() : Operacoes::Renomear(de, para);
    }

private:
    int Falhar()
    {
        errno = m_codigo;
        return -1;
    }
    Etapa m_etapa;
    int m_codigo;
    int m_chamada;
    gravacao::Operacoes* m_anteriores = nullptr;
};

} // namespace apoio
