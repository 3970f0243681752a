#pragma once
// Gravação de um arquivo inteiro ou nada: o conteúdo vai para um arquivo temporário na mesma
// pasta, cada escrita é conferida, o temporário é descarregado no disco (fsync), fechado e só
// então renomeado por cima do destino. Em qualquer falha o temporário é apagado e o arquivo
// antigo fica como estava, byte a byte.
#include <QByteArray>
#include <QString>
#include <cstddef>

#include "core/erro.h"

namespace gravacao {

// Falha de gravação: a mensagem completa e o motivo em português (para quem monta a própria frase).
class ErroGravacao : public ErroTarvik {
public:
    ErroGravacao(const QString& mensagem, const QString& motivo, int codigo)
        : ErroTarvik(mensagem), m_motivo(motivo), m_codigo(codigo)
    {
    }
    const QString& Motivo() const { return m_motivo; }
    int Codigo() const { return m_codigo; } // errno
private:
    QString m_motivo;
    int m_codigo;
};

// Motivo de um errno em português, sem ponto final ("não há espaço no disco").
QString MotivoDoErro(int codigo);

// Caminho que a gravação substitui: um link simbólico é seguido até o arquivo de verdade.
QString DestinoReal(const QString& caminho);

// Grava 'conteudo' em 'caminho'. Um arquivo existente é substituído e guarda as suas
// permissões. Lança ErroGravacao ("Não foi possível gravar o arquivo "<caminho>": <motivo>.").
void GravarArquivoAtomico(const QString& caminho, const QByteArray& conteudo);

// Operações do sistema usadas pela gravação, trocáveis nos testes para falhar em cada etapa.
// Devolvem como as chamadas POSIX: -1 com errno posto.
class Operacoes {
public:
    virtual ~Operacoes() = default;
    virtual int Abrir(const char* caminho, int flags, unsigned modo);
    virtual long Escrever(int fd, const char* dados, std::size_t tamanho);
    virtual int Sincronizar(int fd);
    virtual int Fechar(int fd);
    virtual int Renomear(const char* de, const char* para);
};
// Troca as operações em uso (nullptr volta às do sistema); devolve as anteriores.
Operacoes* TrocarOperacoes(Operacoes* novas);

// Maior pedaço entregue de uma vez a Escrever.
inline constexpr std::size_t kPedacoGravacao = 1 << 20;

} // namespace gravacao
