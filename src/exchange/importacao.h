#pragma once
// Importação de texto delimitado para as tabelas de pontos: cada linha do arquivo vira
// um registro novo, acrescentado ao que a tabela já tem.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/esquema.h"
#include "exchange/linhas.h"
#include "exchange/troca.h"

class QIODevice;
class Tabela;

namespace troca {

// Ordem das colunas do arquivo: o nome do campo da tabela de cada posição.
struct Estrutura {
    QString item;         // texto da lista do diálogo
    QStringList destinos; // campo de cada posição (a primeira é a chave)
};
constexpr int kNumEstruturas = 4;
const QVector<Estrutura>& Estruturas(TipoArquivo tipo);
QStringList ItensEstruturas(TipoArquivo tipo);

struct ParametrosImportacao {
    TipoArquivo tipo = TipoArquivo::Coordenadas;
    int separador = 0; // posição na lista de separadores
    int estrutura = 0; // posição na lista de estruturas do tipo
    // Registros que a tabela comporta; negativo: o que o formato do arquivo permite.
    qsizetype limiteRegistros = -1;
};

// O que uma linha já dividida põe no registro novo, ou por que ela é recusada.
struct LinhaInterpretada {
    enum class Falha {
        Nenhuma,
        Separador,  // coordenadas com menos de 7 campos: recusada antes do Append
        Estrutura,  // coordenadas com número de campos diferente do da estrutura
        Conversao,  // campo numérico que não é número
        FaltaCampo, // distâncias com menos campos do que a estrutura nomeia
        ChaveLonga  // chave maior do que o campo: cortada, colidiria com outra
    };
    Falha falha = Falha::Nenhuma;
    QString mensagem; // motivo da recusa, para vir depois de "na linha N: "
    QVector<QPair<int, ValorCampo>> valores; // índice do campo no esquema -> valor
    bool descricaoCortada = false;           // a descrição passou do tamanho do campo

    bool AntesDoAppend() const { return falha == Falha::Separador; }
};

// Campos que a divisão precisa guardar (a estrutura mais longa).
constexpr int kCamposGuardados = 8;

LinhaInterpretada InterpretarLinha(const CamposLinha& campos, TipoArquivo tipo, int estrutura);

// Texto como cabe no campo: página 1252 (o que ela não tem vira '?'), sem NUL, cortado.
// 'cortado' (se dado) diz se o texto passou do tamanho.
QString TextoParaCampo(const QString& texto, int tamanho, bool* cortado = nullptr);

// Importa do dispositivo (aberto para leitura e posicionável: é lido duas vezes, em
// pedaços, a primeira para escolher a codificação, que depende do arquivo inteiro). Abre
// a tabela se estiver fechada e a fecha no fim; uma tabela já aberta (por uma janela de
// entrada) fica aberta. Os registros das linhas antes de uma falha ficam gravados; o da
// linha em andamento, não; a mensagem da parada diz a linha, o motivo e quantas linhas
// ficaram. A gravação em disco é uma só, no fim ou na parada. A memória não cresce com o
// arquivo: as linhas são lidas uma a uma, e uma linha além do que a tabela comporta para
// a importação.
Resultado Importar(Tabela& tabela, QIODevice& arquivo, const ParametrosImportacao& p);
// Como acima, a partir do caminho; arquivo que não abre: "Arquivo não existe!".
Resultado ImportarArquivo(Tabela& tabela, const QString& caminho, const ParametrosImportacao& p);

} // namespace troca
