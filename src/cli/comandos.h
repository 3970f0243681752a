#pragma once
// Registro dos subcomandos do tarvik-cli. Cada arquivo de src/cli registra os seus.
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "core/json_fluxo.h"
#include "data/esquema.h"

// Erro de uso (argumentos errados): código de saída 2.
class ErroUso : public std::runtime_error {
public:
    explicit ErroUso(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

using FuncaoComando = int (*)(const QStringList& argumentos);

// Só quem desenha (Qt Charts, imagens) precisa do Qt Gui; os outros rodam sem plataforma
// gráfica nenhuma.
enum class PrecisaDeTela { Nao, Sim };

struct RegistroComando {
    RegistroComando(const char* nome, FuncaoComando funcao, const char* uso, PrecisaDeTela tela = PrecisaDeTela::Nao);
    // Uso montado só quando é mostrado (o das análises, que lê o registro delas).
    RegistroComando(const char* nome, FuncaoComando funcao, QByteArray (*uso)(),
                    PrecisaDeTela tela = PrecisaDeTela::Nao);
    // Tela só para alguns argumentos (o relatório em PDF): decidido pelos argumentos do subcomando.
    RegistroComando(const char* nome, FuncaoComando funcao, QByteArray (*uso)(),
                    bool (*precisaDeTela)(const QStringList& argumentos));
};

namespace cli {
// Escreve na saída padrão (UTF-8) e na saída de erro. Uma falha ao escrever na saída padrão
// (leitor que fechou, disco cheio) é ErroTarvik.
void Saida(const QString& texto);
void SaidaJson(const QJsonObject& o);
void SaidaJson(const QJsonDocument& d);
void Erro(const QString& texto);

// A saída padrão em fluxo, para o que seria grande demais montar antes: só comece depois que
// tudo o que pode falhar já passou (a gravação da tabela), para que nunca fique meio documento
// na saída. Enquanto existe, um leitor que fecha a saída dá erro de escrita com mensagem, e
// não a morte calada do programa pelo SIGPIPE.
class FluxoPadrao {
public:
    FluxoPadrao();
    ~FluxoPadrao();
    FluxoPadrao(const FluxoPadrao&) = delete;
    FluxoPadrao& operator=(const FluxoPadrao&) = delete;
    FluxoSaida& Fluxo() { return m_fluxo; }
    EscritorJson& Json() { return m_json; }

private:
    void (*m_sinalAnterior)(int);
    DestinoArquivo m_destino;
    FluxoSaida m_fluxo;
    EscritorJson m_json;
};

// Aponta as duas tabelas do módulo de dados para a pasta do projeto.
void UsarProjeto(const QString& pasta);

// Separa opções "--nome valor" (repetíveis) dos argumentos posicionais.
struct Argumentos {
    QStringList posicionais;
    QMultiMap<QString, QString> opcoes;
    QStringList bandeiras; // opções sem valor (ex.: --json)
    QString Opcao(const QString& nome, const QString& padrao = {}) const;
    bool Tem(const QString& nome) const;
};
// 'comValor' lista as opções que levam valor; 'semValor' as bandeiras aceitas.
Argumentos Separar(const QStringList& args, const QStringList& comValor, const QStringList& semValor = {});

// Número da linha de comando: vírgula ou ponto. ErroUso se não for número.
long double Numero(const QString& texto, const QString& nomeOpcao);
} // namespace cli
