#pragma once
// Nome e gravação do arquivo de relatório.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Formato do documento gravado.
enum class FormatoRelatorio { Rtf = 0, Pdf = 1 };
// Pelo nome do arquivo: ".pdf" (qualquer caixa) dá PDF; qualquer outro, RTF.
FormatoRelatorio FormatoPeloNome(const QString& caminho);

// Filtros do diálogo de gravação: 0 = RTF, 1 = DOC (o conteúdo é RTF nos dois).
QStringList FiltrosRelatorio();
// Os nomes dos filtros como o usuário os vê, sem os padrões.
QStringList NomesFiltrosRelatorio();
// Posição (0 ou 1) do filtro que o diálogo devolve, com ou sem os padrões; -1 se não for nenhum.
int IndiceFiltroRelatorio(const QString& filtro);
// Filtro escolhido de início no diálogo.
constexpr int kFiltroRelatorioPadrao = 1;

// Nome final: o escolhido com ".rtf" (filtro 0) ou ".doc" (filtro 1) sempre acrescentado,
// mesmo que já termine com uma extensão.
QString NomeArquivoRelatorio(const QString& escolhido, int filtro);

// Grava o documento de uma vez (arquivo temporário e troca); um arquivo existente é
// substituído. Lança ErroTarvik com o nome do arquivo e o motivo se não conseguir; nada fica
// pela metade. Um arquivo de dados do projeto aberto nunca é substituído.
void GravarRelatorio(const QString& caminho, const QByteArray& conteudo);
