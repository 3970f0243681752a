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

// Identidade de um .DB em disco (dispositivo, inode, tamanho, hora de modificação): toda
// gravação do Tarvik cria um arquivo novo, então qualquer gravação muda a identidade.
struct IdentidadeArquivo {
    qint64 dispositivo = -1;
    qint64 inode = -1;
    qint64 tamanho = -1;
    qint64 modificacaoNs = -1;
    bool Existe() const { return inode >= 0; }
    bool operator==(const IdentidadeArquivo&) const = default;
};

// Identidade atual do .DB do esquema na pasta (não existe: todos os campos -1).
IdentidadeArquivo Identidade(const QString& pasta, const Esquema& esquema);

// Lê os registros de 'pasta'/esquema.arquivo. Os registros voltam na ordem do arquivo.
// Lança ErroTarvik (mensagem em português com o caminho do arquivo) se faltar, estiver
// danificado ou não tiver os campos do esquema.
// Em 'identidade', se dado, a identidade do arquivo que foi lido.
QVector<Registro> Ler(const QString& pasta, const Esquema& esquema, IdentidadeArquivo* identidade = nullptr);

// Grava todos os registros (já em ordem de chave) em .DB e .PX, de forma atômica.
// Lança ErroTarvik se não conseguir gravar; o arquivo antigo fica intacto.
// Devolve a identidade do .DB gravado.
IdentidadeArquivo Gravar(const QString& pasta, const Esquema& esquema, const QVector<Registro>& registros);

// Cria tabelas vazias (os dois arquivos) se não existirem.
void CriarVaziaSeFaltar(const QString& pasta, const Esquema& esquema);

} // namespace ArmazemParadox
