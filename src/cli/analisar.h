#pragma once
// O subcomando "analisar" (e o "relatorio", que roda as análises em sequência) sobre o
// registro das análises (analysis/descricao_analise.h): parâmetros, uso e saída vêm dele.
#include <QStringList>
#include <atomic>

#include "analysis/descricao_analise.h"
#include "cli/comandos.h"
#include "options/opcoes.h"

// Análise pedida na linha de comando; ErroUso com os nomes registrados se não existe.
const DescricaoAnalise& AnalisePedida(const QString& nome);

// Os parâmetros da análise lidos das opções "--nome valor": cada número é conferido (a
// mensagem traz "--nome") e volta ao texto que a caixa da janela teria (vírgula); uma
// escolha desconhecida é ErroUso. Opção ausente: texto vazio, como a caixa vazia.
EntradaAnalise EntradaDaLinha(const DescricaoAnalise& d, const cli::Argumentos& a);

// Liga o Ctrl+C (SIGINT) ao pedido de cancelamento das análises seguintes; chamado no começo
// do subcomando, para que um Ctrl+C durante a abertura do projeto também cancele.
void LigarCtrlC();
// Roda a análise com o pedido de cancelamento do Ctrl+C.
ResultadoAnalise ExecutarDaLinha(const DescricaoAnalise& d, const EntradaAnalise& e, const TOpcoes& o);
// Código de saída e mensagem de uma análise cancelada.
constexpr int SaidaCancelada = 130;
inline const QString MensagemCanceladaCli = QStringLiteral("Análise cancelada.");

// Opções padrão com as atribuições "Campo=valor" aplicadas na ordem dada (ErroUso se inválidas).
TOpcoes OpcoesDaLinha(const QStringList& atribuicoes);
// Aplica as atribuições sobre 'o'.
void AplicarOpcoesDaLinha(TOpcoes& o, const QStringList& atribuicoes);
