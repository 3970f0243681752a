#pragma once
// Montagem de documentos RTF em página 1252, linha a linha, com CR LF.
// Marcação fixa entra como está; textos vindos de fora (digitados, chaves de pontos,
// textos dos resultados) passam por Escapar e nunca mudam a estrutura do documento.
#include <QByteArray>
#include <QString>
#include <initializer_list>

#include "core/Fixo4.h"

namespace rtf {

// Linhas de régua: 75 sublinhados, 115 hífens, 134 pontos.
QByteArray Sublinhado();
QByteArray Tracos();
QByteArray Pontos();

// Texto em página 1252 com "\", "{" e "}" escapados; caracteres fora da página viram
// \uN? (N com sinal, 16 bits; acima do plano básico, um \uN? por metade do par),
// tabulação vira \tab e quebra de linha vira \line, para que o texto leia como digitado.
QByteArray Escapar(const QString& texto);

// Um pedaço de linha: marcação fixa (literal UTF-8 do código), número no formato geral
// ou texto escapado.
class Peca {
public:
    Peca(const char* marcacaoUtf8);
    Peca(const QByteArray& bytes) : m_bytes(bytes) {}
    Peca(Fixo4 numero);
    Peca(int contagem);
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Texto de fora como pedaço (escapado).
Peca T(const QString& texto);
// Valor numérico de um campo da tabela (double); nulo é escrito 0.
Peca NumeroTabela(double valor);

class Documento {
public:
    // Junta os pedaços sem nada entre eles e termina a linha com CR LF.
    void Linha(std::initializer_list<Peca> pecas);
    // A mesma linha n vezes.
    void Repetir(int vezes, std::initializer_list<Peca> pecas);
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace rtf
