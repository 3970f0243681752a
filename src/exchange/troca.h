#pragma once
// Peças comuns à importação e à exportação de texto delimitado: os dois tipos de
// arquivo, os oito separadores, as mensagens e o desfecho de uma operação.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/desfecho.h"

struct Esquema;
class Tabela;
class Tdm;

namespace troca {

enum class TipoArquivo { Coordenadas = 0, Distancias = 1 };

// Tabela de cada tipo: tbDados para coordenadas, tbNbr para distâncias.
Tabela& TabelaDoTipo(Tdm& d, TipoArquivo tipo);
// Esquema de cada tipo: o de tbDados ou o de tbNbr.
const Esquema& EsquemaDoTipo(TipoArquivo tipo);

// Os oito separadores, na ordem da lista do diálogo.
constexpr int kNumSeparadores = 8;
QStringList ItensSeparadores();
// Caractere do separador de posição 'indice' (0..7); ErroTarvik fora da faixa.
QChar CaractereSeparador(int indice);
// Nome aceito na linha de comando (";", "tab", "espaco", "|", ":", "-", "/", "\\").
std::optional<int> SeparadorPorNome(const QString& nome);
QStringList NomesSeparadoresCli();

// Textos das caixas de mensagem. A quebra de linha é '\n'.
QString MensagemArquivoNaoExiste();
QString MensagemImportacaoConcluida(int contador);
// Importação parada na 'linha' (do arquivo) pelo 'motivo' (sem ponto final), com as
// 'gravadas' primeiras linhas de pontos já gravadas; 'primeira' é a linha do arquivo do
// primeiro ponto (depois das linhas ignoradas).
QString MensagemImportacaoInterrompida(int linha, const QString& motivo, int gravadas, int primeira = 1);
// "N descrições foram cortadas em T caracteres." (vazio com 0).
QString MensagemDescricoesCortadas(int cortadas, int tamanho);
QString MensagemExportacaoConcluida(int contador);

// Desfecho de uma importação ou exportação: a recusa com o texto e o tipo de caixa
// (Erro ou ErroPadrao) ou a mensagem de sucesso, mostrada numa caixa de informação.
struct CargaTroca {
    QString mensagem; // texto da caixa de sucesso (vazio numa recusa)
    int contador = 0; // linhas lidas (importação) ou registros gravados (exportação)
};
using Resultado = DesfechoDe<CargaTroca>;

Resultado Sucesso(const QString& mensagem, int contador);
Resultado Recusado(Recusa::Tipo tipo, const QString& mensagem, int contador);

// Fecha a tabela ao fim da operação; um erro ao fechar só toma o lugar de um sucesso.
void FecharTabela(Tabela& t, Resultado& r);

} // namespace troca
