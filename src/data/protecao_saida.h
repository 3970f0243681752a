#pragma once
// Nenhuma saída do programa (relatório, imagem de gráfico, exportação) pode cair sobre um
// arquivo de dados de um projeto: as tabelas de pontos e os metadados. O caminho escolhido
// é conferido depois de seguir links e caminhos relativos.
#include <QString>
#include <QStringList>

// Nomes dos arquivos de uma pasta de projeto que nenhuma saída pode substituir.
const QStringList& ArquivosProtegidosDoProjeto();

// O caminho (links seguidos; o arquivo pode ainda não existir) é um arquivo protegido da pasta?
bool EhArquivoDoProjeto(const QString& pastaProjeto, const QString& caminho);

// "O arquivo "<caminho>" é um arquivo de dados do projeto e não pode ser usado como saída."
QString MensagemSaidaProtegida(const QString& caminho);

// Lança ErroTarvik (MensagemSaidaProtegida) se o caminho é um arquivo protegido do projeto
// aberto (a pasta das tabelas do módulo de dados) ou de uma das pastas dadas.
void ConferirSaida(const QString& caminho, const QStringList& outrasPastas = {});
