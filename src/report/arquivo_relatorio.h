#pragma once
// Nome e gravação do arquivo de relatório.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Formato do documento gravado.
enum class FormatoRelatorio { Rtf = 0, Pdf = 1 };
// Pelo nome do arquivo: ".pdf" (qualquer caixa) dá PDF; qualquer outro, RTF.
FormatoRelatorio FormatoPeloNome(const QString& caminho);

// Filtro do diálogo de gravação de cada formato: "Documento RTF (*.rtf *.doc)" (o conteúdo é
// RTF nas duas extensões) e "Documento PDF (*.pdf)".
QString FiltroRelatorio(FormatoRelatorio formato);
// Os dois filtros, na ordem de FormatoRelatorio.
QStringList FiltrosRelatorio();
// Extensão acrescentada ao nome sem uma extensão do formato: ".rtf" ou ".pdf".
QString ExtensaoRelatorio(FormatoRelatorio formato);

// Nome final: o escolhido como está quando já termina numa extensão do formato (".rtf" ou
// ".doc" para RTF, ".pdf" para PDF, qualquer caixa); senão com ExtensaoRelatorio acrescentada
// ("x.pdf" em RTF dá "x.pdf.rtf").
QString NomeArquivoRelatorio(const QString& escolhido, FormatoRelatorio formato);

// Grava o documento de uma vez (arquivo temporário e troca); um arquivo existente é
// substituído. Lança ErroTarvik com o nome do arquivo e o motivo se não conseguir; nada fica
// pela metade. Um arquivo de dados do projeto aberto nunca é substituído.
void GravarRelatorio(const QString& caminho, const QByteArray& conteudo);
