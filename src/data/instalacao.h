#pragma once
// Pasta de instalação (onde ficam ajuda, documentos, scripts do R e o projeto padrão)
// e o apelido "PEC" que aponta para ela.
#include <QString>

// No Windows "C:\Tarvik"; nos outros sistemas ~/Tarvik; TARVIK_HOME, se definida, substitui.
// Sempre termina sem separador.
QString PastaInstalacao();

// Arquivo de configuração do armazém, onde o apelido "PEC" é guardado.
QString ArquivoConfiguracaoApelidos();

// Diz se o apelido existe na configuração.
bool ApelidoExiste(const QString& nome);
// Acrescenta o apelido com pasta e driver e grava a configuração.
void AdicionarApelido(const QString& nome, const QString& pasta, const QString& driver);
// Pasta de um apelido; vazio se não existe.
QString PastaDoApelido(const QString& nome);

// Resolve o local de uma tabela: o apelido "PEC" (ou outro) ou uma pasta.
QString ResolverLocal(const QString& local);

// Pasta com os arquivos que acompanham o programa (ajuda, documentos, lançadores do R).
// Procura ao lado do executável (../share/tarvik), na árvore de compilação e na de fontes.
QString PastaShare();

// Primeira execução: cria a pasta de instalação, as tabelas vazias, o apelido "PEC"
// (só se não existir) e copia a ajuda, os documentos e os lançadores do R que faltarem.
// Lança ErroTarvik se a pasta não puder ser criada.
void PrepararInstalacao();
