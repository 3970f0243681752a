#pragma once
// Montagem de documentos RTF em página 1252, linha a linha, com CR LF.
// Marcação fixa entra como está; textos vindos de fora (digitados, chaves de pontos,
// textos dos resultados) passam por Escapar e nunca mudam a estrutura do documento.
// O documento guarda, ao lado dos bytes, o registro das linhas (os pedaços com o seu tipo e
// as marcas de tabela), de onde saem também o PDF e as paradas de tabulação das tabelas.
#include <QByteArray>
#include <QString>
#include <QVector>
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

enum class TipoPeca {
    Marcacao, // literal do código (palavras de controle e texto fixo)
    Texto,    // texto de fora, escapado
    Numero,   // número no formato geral
    Regua,    // uma das três réguas
};

// Um pedaço de linha: marcação fixa (literal UTF-8 do código), número no formato geral
// ou texto escapado.
class Peca {
public:
    Peca(const char* marcacaoUtf8);
    // Bytes prontos; uma régua inteira (Sublinhado, Tracos, Pontos) é reconhecida como tal.
    Peca(const QByteArray& bytes);
    Peca(Fixo4 numero);
    Peca(int contagem);
    static Peca DeTexto(const QString& texto);
    static Peca DeNumero(const QString& texto);
    const QByteArray& Bytes() const { return m_bytes; }
    TipoPeca Tipo() const { return m_tipo; }
    // Texto e Numero: o texto como foi dado (antes de escapar).
    const QString& Original() const { return m_original; }

private:
    Peca(TipoPeca tipo, QByteArray bytes, QString original);
    QByteArray m_bytes;
    TipoPeca m_tipo = TipoPeca::Marcacao;
    QString m_original;
};

// Texto de fora como pedaço (escapado).
Peca T(const QString& texto);
// Valor numérico de um campo da tabela (double); nulo é escrito 0.
Peca NumeroTabela(double valor);

enum class Alinhamento { Esquerda, Direita };

// Uma entrada do registro do documento: uma linha (os seus pedaços) ou uma marca de tabela.
struct ItemDocumento {
    enum class Tipo { Linha, InicioTabela, FimTabela };
    Tipo tipo = Tipo::Linha;
    QVector<Peca> pecas;
    QVector<Alinhamento> colunas; // InicioTabela; vazio: número à direita, texto à esquerda
};

class Documento {
public:
    // Junta os pedaços sem nada entre eles e termina a linha com CR LF.
    void Linha(std::initializer_list<Peca> pecas);
    // A mesma linha n vezes.
    void Repetir(int vezes, std::initializer_list<Peca> pecas);
    // As linhas seguintes, até FimTabela, são linhas de uma tabela: a primeira é o cabeçalho e
    // cada \tab começa uma coluna. No RTF ganham paradas de tabulação do tamanho das colunas.
    void InicioTabela(const QVector<Alinhamento>& colunas = {});
    void FimTabela();
    const QByteArray& Bytes() const { return m_bytes; }
    const QVector<ItemDocumento>& Itens() const { return m_itens; }

private:
    QByteArray m_bytes;
    QVector<ItemDocumento> m_itens;
    qsizetype m_inicioTabela = -1; // posição nos bytes da primeira linha da tabela aberta
    int m_itemTabela = -1;
};

// ------------------------------------------------------------ leitura do registro

enum class AlinhamentoParagrafo { Esquerda, Centro, Justificado };
enum class TipoRegua { Nenhuma, Sublinhado, Tracos, Pontos };

// Um trecho de texto com a mesma formatação; "\t" é uma tabulação e "\n" uma quebra de linha.
struct Trecho {
    QString texto;
    bool negrito = false;
    bool italico = false;
    int meiosPontos = 24; // \fs
};

struct Paragrafo {
    QVector<Trecho> trechos;
    AlinhamentoParagrafo alinhamento = AlinhamentoParagrafo::Esquerda;
    TipoRegua regua = TipoRegua::Nenhuma; // o parágrafo é só uma régua
    bool titulo = false;                  // aberto com \pard e todo em maiúsculas
    int tabela = -1;                      // índice em DocumentoLido::tabelas
    QString Texto() const;
    bool Vazio() const;
};

struct TabelaLida {
    QVector<Alinhamento> colunas;
};

struct DocumentoLido {
    QVector<Paragrafo> paragrafos;
    QVector<TabelaLida> tabelas;
};

// O documento como parágrafos formatados, lido do registro (não dos bytes): os textos de fora
// vêm como foram dados, a marcação é interpretada.
DocumentoLido Ler(const Documento& d);

// Células de uma linha de tabela: o texto de cada \tab até o seguinte, sem espaços nas pontas
// (o que vem antes do primeiro \tab só conta se não for vazio).
QStringList Celulas(const QString& texto);

} // namespace rtf
