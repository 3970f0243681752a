#pragma once
// Importação de pontos de controle de camadas SIG (GeoPackage, Shapefile, GeoJSON, KML/KMZ,
// GML, DXF e CSV com cabeçalho) para a tabela de coordenadas. Em duas etapas: a prévia lê
// tudo, pareia e transforma sem gravar nada; a gravação põe todos os pontos na tabela numa
// só escrita, ou nenhum.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/esquema.h"
#include "data/metadados_projeto.h"
#include "sig/src_coordenadas.h"

class Tabela;

namespace sig {

// Uma camada de um arquivo e os campos que dão a chave e a altura.
struct OrigemCamada {
    QString arquivo;
    QString camada; // vazio: a primeira camada do arquivo
    QString chave;  // vazio: o número da feição (FID) como texto
    QString campoZ; // vazio: o Z da geometria (sem Z: altura nula)
};

// Os seis campos de uma camada que guarda as coordenadas de teste e de referência.
struct CamposCoordenadas {
    QString xTeste, yTeste, zTeste, xReferencia, yReferencia, zReferencia;
};

enum class Pareamento { Chave, Distancia };

struct ParametrosImportacaoSig {
    OrigemCamada teste;
    QString descricao;                       // campo da descrição (vazio: sem descrição)
    std::optional<CamposCoordenadas> campos; // uma camada com os seis campos
    std::optional<OrigemCamada> referencia;  // ou duas camadas de pontos
    Pareamento pareamento = Pareamento::Chave;
    double distanciaMaxima = 0;   // metros (unidade do sistema do projeto)
    bool permitirVirtual = false; // caminhos /vsimem (testes e fuzzing)
};

struct PontoImportado {
    QString ponto;
    QString descricao;
    double eTeste = 0, nTeste = 0;
    std::optional<double> hTeste;
    double eReferencia = 0, nReferencia = 0;
    std::optional<double> hReferencia;
};

struct PreviaImportacaoSig {
    QString arquivo;
    QString camada;
    QString arquivoReferencia; // vazio: uma só camada
    QString camadaReferencia;
    SistemaCoordenadas sistema;     // sistema dos pontos (o do projeto; epsg 0: nenhum)
    bool gravarSistema = false;     // o projeto não tinha sistema e passa a ter este
    QVector<PontoImportado> pontos; // os que serão gravados, na ordem da camada
    QStringList naoPareados;        // pontos de teste sem referência
    QStringList referenciaSemPar;   // pontos de referência que nenhum ponto de teste tomou
    QStringList ambiguos;           // pontos de teste com pareamento ambíguo
    int ignoradas = 0;              // entidades que não são pontos (só em DXF)
};

enum class ModoGravacao { Recusar, Substituir, Acrescentar };

// Mais pontos do que isso numa camada são recusados (a tabela inteira fica em memória).
inline constexpr int kMaximoPontosSig = 2'000'000;

// Camadas de um arquivo e campos de uma camada (para as listas da janela).
QStringList CamadasDoArquivo(const QString& arquivo, bool permitirVirtual = false);
QStringList CamposDaCamada(const QString& arquivo, const QString& camada, bool permitirVirtual = false);

// Lê, pareia e transforma para o sistema do projeto; nada é gravado. Lança ErroTarvik com o
// motivo (arquivo e camada no texto) em qualquer recusa.
PreviaImportacaoSig PrepararImportacaoSig(const ParametrosImportacaoSig& p, const MetadadosProjeto& projeto);

// Texto para a recusa de tabela não vazia (a janela pergunta; o CLI exige a opção).
QString MensagemTabelaNaoVazia(int registros);

// Grava os pontos da prévia na tabela (tbDados) numa só escrita: todos ou nenhum. Confere
// as chaves contra a tabela ao acrescentar. Com 'gravarSistema', grava depois o sistema no
// projeto.ini de 'pastaProjeto'. Devolve o número de pontos gravados.
int GravarImportacaoSig(Tabela& tabela, const PreviaImportacaoSig& previa, ModoGravacao modo,
                        const QString& pastaProjeto);

// Registro da tabela com os valores de um ponto (para a prévia mostrada e para a gravação).
Registro RegistroDoPonto(const PontoImportado& p);

} // namespace sig
