#pragma once
// Registro das análises do subcomando "analisar" (e do "relatorio", que as roda em sequência).
// Cada arquivo de src/cli registra as suas com um RegistroAnalise.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>
#include <optional>

#include "analysis/tela.h"
#include "cli/comandos.h"
#include "data/Tabela.h"
#include "options/opcoes.h"

// O que a execução devolve ao subcomando.
struct SaidaAnalise {
    Desfecho desfecho;
    QJsonObject resultado; // o registro de resultados, campo a campo
    // Pontos calculados sem gravar na tabela; ausentes, os pontos saem dos campos gravados.
    std::optional<QJsonArray> pontos;
};

struct AnaliseCli {
    const char* nome;
    QStringList opcoes; // opções "--x valor" próprias (além de --opcao)
    Tabela& (*tabela)();
    QStringList camposGravados;
    // Rótulos da tela para "ResultadoAcuracia", "Metodologia", "ResultadoPrecisao", "ResultadoTendenciaLinha";
    // um nome vazio dá texto vazio.
    QStringList rotulosVeredito;
    SaidaAnalise (*executar)(const cli::Argumentos& a, const TOpcoes& o);
};

struct RegistroAnalise {
    explicit RegistroAnalise(AnaliseCli a);
};

// Análises registradas, na ordem de registro.
const QVector<AnaliseCli>& AnalisesRegistradas();
// Análise pelo nome; nullptr se não existe.
const AnaliseCli* AnalisePorNome(const QString& nome);
// Análise pedida na linha de comando; ErroUso com os nomes registrados se não existe.
const AnaliseCli& AnalisePedida(const QString& nome);

// O número da linha de comando (vírgula ou ponto) volta ao texto que a janela teria
// (vírgula), para passar pela mesma validação. Opção ausente: texto vazio, como a caixa vazia.
QString TextoDigitado(const cli::Argumentos& a, const QString& opcao);

// Opções padrão com as atribuições "Campo=valor" aplicadas na ordem dada (ErroUso se inválidas).
TOpcoes OpcoesDaLinha(const QStringList& atribuicoes);
// Aplica as atribuições sobre 'o'.
void AplicarOpcoesDaLinha(TOpcoes& o, const QStringList& atribuicoes);
