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
};

// O que uma linha já dividida põe no registro novo, ou por que ela é recusada.
struct LinhaInterpretada {
    enum class Falha {
        Nenhuma,
        Separador,  // coordenadas com menos de 7 campos: recusada antes do Append
        Estrutura,  // coordenadas com número de campos diferente do da estrutura
        Conversao,  // campo numérico que não é número
        FaltaCampo  // distâncias com menos campos do que a estrutura nomeia
    };
    Falha falha = Falha::Nenhuma;
    QString mensagem;
    QVector<QPair<int, ValorCampo>> valores; // índice do campo no esquema -> valor

    bool AntesDoAppend() const { return falha == Falha::Separador; }
};

// Campos que a divisão precisa guardar (a estrutura mais longa).
constexpr int kCamposGuardados = 8;

LinhaInterpretada InterpretarLinha(const CamposLinha& campos, TipoArquivo tipo, int estrutura, int numeroLinha);

// Texto como cabe no campo: página 1252 (o que ela não tem vira '?'), sem NUL, cortado.
QString TextoParaCampo(const QString& texto, int tamanho);

// Importa do dispositivo (aberto para leitura e posicionável: é lido duas vezes, a
// primeira para escolher a codificação). Abre a tabela se estiver fechada e a fecha no
// fim; uma tabela já aberta (por uma janela de entrada) fica aberta. Os registros das
// linhas antes de uma falha ficam gravados; o da linha em andamento, não. A gravação em
// disco é uma só, no fim ou na parada.
Resultado Importar(Tabela& tabela, QIODevice& arquivo, const ParametrosImportacao& p);
// Como acima, a partir do caminho; arquivo que não abre: "Arquivo não existe!".
Resultado ImportarArquivo(Tabela& tabela, const QString& caminho, const ParametrosImportacao& p);

} // namespace troca
