#pragma once
// Leitura e gravação das tabelas de pontos em arquivos Paradox (.DB + .PX), página 1252.
// A leitura é feita por código próprio, com todos os limites conferidos: um arquivo
// danificado ou estranho gera ErroTarvik com o nome do arquivo, nunca trava nem derruba.
// A gravação escreve .DB e .PX novos com nomes temporários na mesma pasta, descarrega
// e renomeia por cima dos antigos: nunca fica arquivo pela metade.
#include <QString>
#include <QVector>

#include "data/esquema.h"

namespace ArmazemParadox {

// Lê os registros de 'pasta'/esquema.arquivo. Os registros voltam na ordem do arquivo.
// Lança ErroTarvik (mensagem em português com o caminho do arquivo) se faltar, estiver
// danificado ou não tiver os campos do esquema.
QVector<Registro> Ler(const QString& pasta, const Esquema& esquema);

// Grava todos os registros (já em ordem de chave) em .DB e .PX, de forma atômica.
// Lança ErroTarvik se não conseguir gravar; o arquivo antigo fica intacto.
void Gravar(const QString& pasta, const Esquema& esquema, const QVector<Registro>& registros);

// Cria tabelas vazias (os dois arquivos) se não existirem.
void CriarVaziaSeFaltar(const QString& pasta, const Esquema& esquema);

} // namespace ArmazemParadox
