#pragma once
// Exportação dos pontos de checagem da tabela de coordenadas para um SIG (GeoPackage,
// Shapefile ou GeoJSON, pelo GDAL): uma camada de pontos na posição de referência com
// todos os campos da tabela e, se pedida, uma camada de linhas com o vetor de cada
// resíduo (da referência ao teste), no sistema de coordenadas do projeto.
#include <QString>
#include <QStringList>
#include <optional>

class Tabela;
struct MetadadosProjeto;

namespace sig {

enum class FormatoSig { GeoPackage, Shapefile, GeoJson };

// "gpkg", "shp", "geojson" (o nome da linha de comando).
QString NomeFormato(FormatoSig f);
std::optional<FormatoSig> FormatoPorNome(const QString& nome);
// Pela extensão do arquivo (.gpkg, .shp, .geojson ou .json); vazio se outra.
std::optional<FormatoSig> FormatoPorExtensao(const QString& caminho);
// Extensão principal do formato, com o ponto (".gpkg").
QString ExtensaoFormato(FormatoSig f);

// Camadas gravadas. No Shapefile a camada tem o nome do arquivo.
inline const QString CamadaPontosSig = QStringLiteral("pontos");
inline const QString CamadaResiduosSig = QStringLiteral("residuos");

// Campos da camada de pontos, na ordem de gravação: nomes ASCII de até 10 letras, que o
// Shapefile guarda sem cortar. O último ("classe") é a classe PEC-PCD que o produto
// alcançou na última análise planimétrica do Decreto desta execução do programa.
QStringList CamposPontosSig();
// Campos da camada de resíduos.
QStringList CamposResiduosSig();

// Camadas de GeoPackage com mais feições do que isto saem sem índice espacial (montá-lo
// levaria mais tempo do que gravar os pontos; o SIG cria um quando precisar).
inline constexpr int LimiteIndiceEspacialSig = 100000;

struct ParametrosExportacaoSig {
    QString arquivo;
    std::optional<FormatoSig> formato; // vazio: pela extensão de 'arquivo'
    // Vetores dos resíduos: vazio = não grava. Igual a 'arquivo' num GeoPackage: camada
    // "residuos" no mesmo arquivo; outro caminho: arquivo à parte, no formato da extensão dele.
    QString arquivoResiduos;
    QString classe; // texto do campo "classe" em todos os pontos; vazio = campo nulo
};

struct ResumoExportacaoSig {
    QString arquivo; // caminho absoluto gravado
    FormatoSig formato = FormatoSig::GeoPackage;
    QString camada;
    int pontos = 0;
    int epsg = 0; // 0: camadas sem sistema de coordenadas
    QString nomeSrc;
    bool residuos = false;
    QString arquivoResiduos;
    FormatoSig formatoResiduos = FormatoSig::GeoPackage;
    QString camadaResiduos;
    int linhas = 0;
};

// Classe do produto na última análise planimétrica do Decreto desta execução ("Classe A"
// ... "Sem Classificação"); vazio se ela não rodou.
QString ClasseUltimaAnalisePlanimetrica();

// Arquivo dos resíduos quando o usuário não escolhe um: num GeoPackage o próprio arquivo
// (camada "residuos"); nos outros formatos "<nome>_residuos" ao lado, com a mesma extensão.
QString ArquivoResiduosPadrao(const QString& arquivo, FormatoSig formato);

// "Arquivo gerado com sucesso!", os pontos gravados e, se houver, as linhas dos resíduos.
QString MensagemExportacaoSigConcluida(const ResumoExportacaoSig& r);

// Mensagem do projeto sem sistema de coordenadas.
QString AvisoSemSistemaCoordenadas();

// Grava os arquivos por inteiro ou nada: tudo vai para nomes temporários na pasta de cada
// destino e só troca de nome depois que o GDAL fechou tudo sem erro; numa falha o arquivo
// antigo fica como estava. Recusa gravar sobre os arquivos do projeto. Abre a tabela se
// estiver fechada e a fecha no fim. Lança ErroTarvik com a mensagem em português.
ResumoExportacaoSig ExportarSig(Tabela& tabela, const MetadadosProjeto& projeto, const ParametrosExportacaoSig& p);

} // namespace sig
