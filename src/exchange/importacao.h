#pragma once
// Importação de texto delimitado para as tabelas de pontos: cada linha do arquivo vira
// um registro novo, acrescentado ao que a tabela já tem ou no lugar dele.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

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

// Codificação pedida: a automática escolhe UTF-8 quando o arquivo inteiro é UTF-8 válido
// com texto não ASCII, e Windows-1252 no resto.
enum class CodificacaoPedida { Automatica = 0, Utf8 = 1, Cp1252 = 2 };
QStringList ItensCodificacoes(); // textos da lista do diálogo, na ordem do enum
// Nome aceito na linha de comando ("auto", "utf-8", "windows-1252").
std::optional<CodificacaoPedida> CodificacaoPorNome(const QString& nome);

constexpr int kMaximoLinhasIgnoradas = 1000000;

struct ParametrosImportacao {
    TipoArquivo tipo = TipoArquivo::Coordenadas;
    int separador = 0; // posição na lista de separadores
    int estrutura = 0; // posição na lista de estruturas do tipo
    // Registros que a tabela comporta; negativo: o que o formato do arquivo permite.
    qsizetype limiteRegistros = -1;
    int ignorarLinhas = 0; // linhas do início do arquivo que não são pontos (cabeçalho)
    CodificacaoPedida codificacao = CodificacaoPedida::Automatica;
    // Os pontos do arquivo tomam o lugar dos da tabela: tudo ou nada.
    bool substituir = false;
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
    QString mensagem;                        // motivo da recusa, para vir depois de "na linha N: "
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

// Importa do dispositivo (aberto para leitura e posicionável: na codificação automática é
// lido duas vezes, em pedaços, a primeira para escolher a codificação, que depende do
// arquivo inteiro). Abre a tabela se estiver fechada e a fecha no fim; uma tabela já
// aberta (por uma janela de entrada) fica aberta. As linhas são contadas como no arquivo,
// com as ignoradas. Acrescentando, os registros das linhas antes de uma falha ficam
// gravados; o da linha em andamento, não; a mensagem da parada diz a linha, o motivo e
// quantas linhas ficaram. Substituindo, todas as linhas são conferidas antes de a tabela
// mudar: numa parada a tabela fica como estava. A gravação em disco é uma só, no fim ou na
// parada. Acrescentando, a memória não cresce com o arquivo: as linhas são lidas uma a uma,
// e uma linha além do que a tabela comporta para a importação.
Resultado Importar(Tabela& tabela, QIODevice& arquivo, const ParametrosImportacao& p);
// Como acima, a partir do caminho; arquivo que não abre: "Arquivo não existe!".
Resultado ImportarArquivo(Tabela& tabela, const QString& caminho, const ParametrosImportacao& p);

// Primeiras linhas de pontos como a importação as veria, para conferir antes de importar.
struct LinhaPrevia {
    int linha = 0;       // número da linha no arquivo
    QStringList valores; // um por campo de destino: o valor que vai para a tabela, ou o texto lido
    QString motivo;      // por que a linha seria recusada (vazio: aceita)
};
struct Previa {
    QStringList destinos; // campos da tabela, na ordem das colunas do arquivo
    QVector<LinhaPrevia> linhas;
    QString erro; // o arquivo não pôde ser lido
};
Previa LerPrevia(QIODevice& arquivo, const ParametrosImportacao& p, int maximo = 10);
Previa LerPreviaArquivo(const QString& caminho, const ParametrosImportacao& p, int maximo = 10);

// Pontos que a tabela tem (abre e fecha a tabela se estiver fechada).
qsizetype PontosNaTabela(Tabela& tabela);

} // namespace troca
