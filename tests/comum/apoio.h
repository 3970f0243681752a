#pragma once
// Utilidades comuns dos testes.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace apoio {

// Caminho de um arquivo de tests/dados.
QString Dado(const QString& relativo);

struct Saida {
    int codigo = -1;
    QByteArray saida;
    QByteArray erro;
};

// Executa o tarvik-cli de verdade, com TARVIK_HOME do teste (na pasta de trabalho dada, se houver).
Saida ExecutarCli(const QStringList& argumentos, const QByteArray& entrada = {}, const QString& pastaTrabalho = {});

QByteArray LerArquivo(const QString& caminho);
void GravarArquivo(const QString& caminho, const QByteArray& conteudo);

} // namespace apoio
