/*
 * Turns the records of a coordinate table into GDAL vector files: one point per record at the
 * reference position and, on request, one line per record from the reference to the tested
 * position. ExportarSig drives the work in a fixed order: settle formats and paths, look up the
 * coordinate system, copy the records, write, reopen and count, publish. Each output is a Destino
 * whose file is built in a temporary folder beside the target and renamed into place only after
 * the checks pass. The CampoSig tables drive both the layer schema and the filling of each
 * feature, so their order is shared state. Failures leave as ErroTarvik, and the destructors then
 * close the datasets and remove the temporary folders.
 */
#include "sig/exportacao_sig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVector>
#include <filesystem>
#include <memory>
#include <optional>
#include <mutex>
#include <system_error>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"
#include "sig/gdal_comum.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/metadados_projeto.h"
#include "report/resultados.h"

namespace {

// Sistema de coordenadas na ordem E, N do SIG (o GDAL 3 poria latitude primeiro).
std::unique_ptr<OGRSpatialReference> SistemaEpsg(int epsg)
{
    // The axis strategy belongs to this object and must be in place before a layer uses it;
    // without it, EPSG systems that define latitude or northing first would have E and N read as
    // swapped.
    auto s = std::make_unique<OGRSpatialReference>();
    s->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // A null return means GDAL does not know the code; ExportarSig turns it into an error that
    // quotes the EPSG number.
    if (s->importFromEPSG(epsg) != OGRERR_NONE)
        return nullptr;
    return s;
}

// ---- campos --------------------------------------------------------------------------------

enum class TipoSig { Texto, Real, Logico, Classe };

// One output field and its source. The source is a pointer to the name, so these static tables
// store only an address and the text is read later, when IndicesOrigem runs.
struct CampoSig {
    const char* nome;      // na camada
    const QString* origem; // campo de tbDados (nulo para "classe")
    TipoSig tipo;
    int larguraShp; // bytes no .dbf (texto em UTF-8)
};

// The position in this array is the field index in the layer: CriarCamada creates the fields in
// this order and PreencherCampos writes by the same index, so "ponto" is 0, "e_teste" is 2 and
// "classe" is 16. Keep names within 10 characters for the .dbf. A width of 0 marks types whose
// width CriarCamada sets itself.
const CampoSig kCamposPontos[] = {
    {"ponto", &campos::Ponto, TipoSig::Texto, 40},    {"descricao", &campos::Descricao, TipoSig::Texto, 200},
    {"e_teste", &campos::EImagem, TipoSig::Real, 0},  {"n_teste", &campos::NImagem, TipoSig::Real, 0},
    {"h_teste", &campos::HImagem, TipoSig::Real, 0},  {"e_ref", &campos::ECampo, TipoSig::Real, 0},
    {"n_ref", &campos::NCampo, TipoSig::Real, 0},     {"h_ref", &campos::HCampo, TipoSig::Real, 0},
    {"res_e", &campos::ResiduoE, TipoSig::Real, 0},   {"res_n", &campos::ResiduoN, TipoSig::Real, 0},
    {"res_h", &campos::ResiduoH, TipoSig::Real, 0},   {"res_abs", &campos::ResiduoAbs, TipoSig::Real, 0},
    {"azimute", &campos::Azimute, TipoSig::Real, 0},  {"excluido", &campos::Exclusao, TipoSig::Logico, 0},
    {"exc_alt", &campos::ExcAlt, TipoSig::Logico, 0}, {"outlier", &campos::Grosseiro, TipoSig::Logico, 0},
    {"classe", nullptr, TipoSig::Classe, 40},
};

// Same rules as the table above, with its own indices: "res_e" is 1 here and 8 there. It has no
// Classe entry, which is why ExportarSig can pass an empty class when filling these features.
const CampoSig kCamposResiduos[] = {
    {"ponto", &campos::Ponto, TipoSig::Texto, 40},       {"res_e", &campos::ResiduoE, TipoSig::Real, 0},
    {"res_n", &campos::ResiduoN, TipoSig::Real, 0},      {"res_h", &campos::ResiduoH, TipoSig::Real, 0},
    {"res_abs", &campos::ResiduoAbs, TipoSig::Real, 0},  {"azimute", &campos::Azimute, TipoSig::Real, 0},
    {"excluido", &campos::Exclusao, TipoSig::Logico, 0}, {"exc_alt", &campos::ExcAlt, TipoSig::Logico, 0},
    {"outlier", &campos::Grosseiro, TipoSig::Logico, 0},
};

// Takes the array by reference so that N is deduced; a new table entry needs no count changed
// anywhere.
template <std::size_t N>
QStringList Nomes(const CampoSig (&campos)[N])
{
    QStringList l;
    for (const CampoSig& c : campos)
        l << QString::fromLatin1(c.nome);
    return l;
}

// Resolves the names to positions in the schema once per export instead of once per record. The
// result runs parallel to the table; -1 marks a field with no source, and PreencherCampos must
// branch away before using it as an index.
template <std::size_t N>
QVector<int> IndicesOrigem(const CampoSig (&campos)[N])
{
    const Esquema& e = EsquemaDados();
    QVector<int> r;
    for (const CampoSig& c : campos)
        r << (c.origem ? e.IndiceCampo(*c.origem) : -1);
    return r;
}

// ---- arquivos ------------------------------------------------------------------------------

std::filesystem::path Caminho(const QString& q)
{
#ifdef _WIN32
    // Wide characters keep accented names intact on Windows, where a narrow path would be read in
    // the local code page.
    return std::filesystem::path(q.toStdWString());
#else
    // Other systems take the path as bytes, in the encoding Qt uses for file names.
    return std::filesystem::path(QFile::encodeName(q).toStdString());
#endif
}

QString Nativo(const QString& c) { return QDir::toNativeSeparators(c); }

// Arquivos que um Shapefile grava ou que dependem dele (índices espaciais, codificação).
const char* const kIrmaosShp[] = {".shp", ".shx", ".dbf", ".prj", ".cpg", ".qix", ".sbn", ".sbx"};

QString TrocarSufixo(const QString& caminhoShp, const char* sufixo)
{
    // Cuts exactly four characters, so the path must end in an extension of that length:
    // "dados/p.shp" with ".dbf" gives "dados/p.dbf".
    return caminhoShp.left(caminhoShp.size() - 4) + QLatin1String(sufixo);
}

// Nenhuma saída cai sobre os arquivos do projeto (a mesma regra do relatório e do texto).
void RecusarArquivoDoProjeto(const QString& caminho, const QString& pastaProjeto)
{
    // With an unknown project folder the list goes in empty, and the check has no folder to
    // compare against.
    ConferirSaida(caminho, pastaProjeto.isEmpty() ? QStringList() : QStringList{pastaProjeto});
}

QString PastaDoProjeto(const Tabela& t)
{
    try {
        return QFileInfo(t.PastaReal()).canonicalFilePath();
    } catch (const ErroTarvik&) {
        return {}; // local desconhecido: a abertura da tabela dará o erro
    }
}

// Um arquivo de saída: onde fica, em que formato e onde é montado até dar certo.
struct Destino {
    QString final; // caminho resolvido
    sig::FormatoSig formato = sig::FormatoSig::GeoPackage;
    // Owns the temporary folder. QTemporaryDir deletes it with its contents when destroyed, so an
    // exception at any stage leaves no half-built files; it must stay alive until Publicar has
    // moved them out.
    std::unique_ptr<QTemporaryDir> rascunho;
    QString temporario; // mesmo nome, dentro do rascunho

    // Every path the output may replace or delete: one for GeoPackage and GeoJSON, eight for a
    // Shapefile, in the order of kIrmaosShp. Publicar pairs these with the temporary files by
    // position, so the order matters.
    QStringList Finais() const
    {
        if (formato != sig::FormatoSig::Shapefile)
            return {final};
        QStringList l;
        for (const char* s : kIrmaosShp)
            l << TrocarSufixo(final, s);
        return l;
    }
};

// Settles the format and returns in "ajustado" the path to use. With Shapefile requested, "area"
// becomes "area.shp" and "area.v2" becomes "area.v2.shp", because an unrecognised extension is
// kept and added to. A recognised extension of another format is refused, so "area.gpkg" with
// Shapefile throws. With no request, the extension alone decides and an unknown one throws.
sig::FormatoSig FormatoDoArquivo(const QString& caminho, std::optional<sig::FormatoSig> pedido, QString& ajustado)
{
    ajustado = caminho;
    const auto pelaExtensao = sig::FormatoPorExtensao(caminho);
    if (pedido) {
        if (pelaExtensao && *pelaExtensao != *pedido)
            throw ErroTarvik(
                QStringLiteral("O arquivo \"%1\" tem a extensão de outro formato; use %2 para o formato %3.")
                    .arg(Nativo(caminho), sig::ExtensaoFormato(*pedido), sig::NomeFormato(*pedido)));
        if (!pelaExtensao)
            ajustado += sig::ExtensaoFormato(*pedido);
        return *pedido;
    }
    if (!pelaExtensao)
        throw ErroTarvik(QStringLiteral("Não foi possível saber o formato de \"%1\": use a extensão .gpkg, .shp ou "
                                        ".geojson, ou escolha o formato.")
                             .arg(Nativo(caminho)));
    return *pelaExtensao;
}

// Checks the resolved path and creates the temporary folder. The target's folder must already
// exist, since QTemporaryDir does not create missing parents.
void PrepararDestino(Destino& d, const QString& pastaProjeto)
{
    if (QFileInfo(d.final).isDir())
        throw ErroTarvik(QStringLiteral("\"%1\" é uma pasta, não um arquivo.").arg(Nativo(d.final)));
    // Each Shapefile companion is checked too, since Publicar may overwrite or remove any of them.
    for (const QString& f : d.Finais())
        RecusarArquivoDoProjeto(f, pastaProjeto);
    const QFileInfo fi(d.final);
    // The folder sits beside the target so that the final rename stays within one file system;
    // across file systems a rename fails instead of moving the data.
    d.rascunho = std::make_unique<QTemporaryDir>(fi.absolutePath() + QStringLiteral("/.tarvik-sig-XXXXXX"));
    if (!d.rascunho->isValid())
        throw ErroTarvik(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                             .arg(Nativo(d.final), d.rascunho->errorString()));
    // The same file name is kept because GDAL names a Shapefile layer after its file, and Conferir
    // later looks the layer up by that name.
    d.temporario = d.rascunho->filePath(fi.fileName());
}

// Troca os arquivos montados pelos finais; no Shapefile some o que sobrou do antigo
// (um .prj de outro sistema, um índice espacial de outros pontos).
void Publicar(Destino& d)
{
    // Both lists come from kIrmaosShp, so position i is the same suffix in each: i = 2 pairs the
    // temporary .dbf with the final .dbf.
    const QStringList finais = d.Finais();
    QStringList temporarios{d.temporario};
    if (d.formato == sig::FormatoSig::Shapefile) {
        temporarios.clear();
        for (const char* s : kIrmaosShp)
            temporarios << TrocarSufixo(d.temporario, s);
    }
    for (int i = 0; i < finais.size(); ++i) {
        std::error_code erro;
        if (QFileInfo::exists(temporarios[i])) {
            // Rename replaces an existing target, so the old file does not have to be deleted
            // first.
            std::filesystem::rename(Caminho(temporarios[i]), Caminho(finais[i]), erro);
            if (erro)
                throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(Nativo(finais[i]), QString::fromLocal8Bit(erro.message().c_str())));
        } else if (QFileInfo(finais[i]).isFile()) {
            std::filesystem::remove(Caminho(finais[i]), erro);
        }
    }
}

// ---- gravação ------------------------------------------------------------------------------

const char* NomeDriver(sig::FormatoSig f)
{
    switch (f) {
    case sig::FormatoSig::GeoPackage:
        return "GPKG";
    case sig::FormatoSig::Shapefile:
        return "ESRI Shapefile";
    case sig::FormatoSig::GeoJson:
        return "GeoJSON";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// Returns null when the driver is not registered, so IniciarGdal has to run first; ExportarSig
// tests for null before creating the file.
GDALDriver* Driver(sig::FormatoSig f) { return GetGDALDriverManager()->GetDriverByName(NomeDriver(f)); }

// Closing is part of writing: GDALClose flushes pending data and headers. Resetting the pointer is
// therefore a step that can fail, and ExportarSig checks the errors after it.
struct FecharDataset {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, FecharDataset>;

// Never returns, so callers can go on using a layer pointer after a failed test without a branch
// of their own.
[[noreturn]] void FalhaCamada(const QString& camada, const QString& arquivo, const QString& motivo)
{
    throw ErroTarvik(
        QStringLiteral("Não foi possível gravar a camada \"%1\" em \"%2\": %3").arg(camada, Nativo(arquivo), motivo));
}

// Creates the layer and its fields before any feature exists. A null src gives a layer without a
// coordinate system. The returned layer belongs to the dataset and is valid only while that stays
// open; "feicoes" serves only to decide on the spatial index.
template <std::size_t N>
OGRLayer* CriarCamada(GDALDataset& ds, sig::FormatoSig formato, const QString& camada, const QString& arquivo,
                      OGRSpatialReference* src, OGRwkbGeometryType geometria, const CampoSig (&campos)[N],
                      qsizetype feicoes, const sig::CapturaErrosGdal& erros)
{
    CPLStringList opcoes;
    if (formato == sig::FormatoSig::Shapefile)
        opcoes.SetNameValue("ENCODING", "UTF-8"); // descrições com acentos, lidas certas pelo SIG
    if (formato == sig::FormatoSig::GeoPackage)
        opcoes.SetNameValue("IDENTIFIER", camada.toUtf8().constData());
    // O índice espacial do GeoPackage (R-tree do SQLite) custa uns 10 µs por feição: acima
    // do limite a camada sai sem ele, e o SIG pode criá-lo depois.
    if (formato == sig::FormatoSig::GeoPackage && feicoes > sig::LimiteIndiceEspacialSig)
        opcoes.SetNameValue("SPATIAL_INDEX", "NO");
    if (formato == sig::FormatoSig::GeoJson)
        opcoes.SetNameValue("SIGNIFICANT_FIGURES", "15"); // como o formato geral do programa
    OGRLayer* l = ds.CreateLayer(camada.toUtf8().constData(), src, geometria, opcoes.List());
    if (!l)
        FalhaCamada(camada, arquivo, erros.Motivo());
    for (const CampoSig& c : campos) {
        // Texto and Classe both become strings; OGR has no boolean type, so a logical is an
        // integer with a boolean subtype.
        OGRFieldDefn def(c.nome, c.tipo == TipoSig::Real     ? OFTReal
                                 : c.tipo == TipoSig::Logico ? OFTInteger
                                                             : OFTString);
        if (c.tipo == TipoSig::Logico)
            def.SetSubType(OFSTBoolean);
        if (formato == sig::FormatoSig::Shapefile) {
            if (c.tipo == TipoSig::Real) {
                def.SetWidth(24);
                def.SetPrecision(10); // 13 algarismos inteiros com sinal; décimo de nanômetro
            } else if (c.tipo == TipoSig::Logico) {
                def.SetWidth(1);
            } else {
                // The width counts bytes, not letters: in UTF-8 an accented letter takes two, so
                // 40 bytes hold 40 plain letters or 20 accented ones.
                def.SetWidth(c.larguraShp);
            }
        }
        if (l->CreateField(&def) != OGRERR_NONE)
            FalhaCamada(camada, arquivo, erros.Motivo());
    }
    if (!src && formato == sig::FormatoSig::GeoPackage) {
        // Sem sistema o GDAL marca "geográfico indefinido" (graus); as coordenadas do
        // projeto são planas, então vai o "cartesiano indefinido" (-1) do GeoPackage.
        const QByteArray nome = QByteArray(camada.toUtf8()).replace('\'', "''");
        // GeoPackage records the system in both tables, so both are updated to stay consistent.
        // The layer name goes in as an SQL literal with its quotes doubled, and the comparison
        // ignores case.
        for (const char* tabela : {"gpkg_geometry_columns", "gpkg_contents"}) {
            const QByteArray sql =
                QByteArray("UPDATE ") + tabela + " SET srs_id = -1 WHERE lower(table_name) = lower('" + nome + "')";
            ds.ExecuteSQL(sql.constData(), nullptr, nullptr);
            // ExecuteSQL gives back no result set for an UPDATE, whether it worked or not, so the
            // error capture is the only sign of failure.
            if (erros.HouveErro())
                FalhaCamada(camada, arquivo, erros.Motivo());
        }
    }
    return l;
}

// The pointer leads into v itself and is valid only while v lives; it is null when the value holds
// no number.
const double* Numero(const ValorCampo& v) { return std::get_if<double>(&v); }

// Writes every field on each call, nulls included. ExportarSig reuses one feature for all records,
// so a field left untouched would carry the previous record's value.
template <std::size_t N>
void PreencherCampos(OGRFeature& f, const Registro& r, const CampoSig (&campos)[N], const QVector<int>& origem,
                     const QByteArray& classe)
{
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const CampoSig& c = campos[i];
        if (c.tipo == TipoSig::Classe) {
            if (classe.isEmpty())
                f.SetFieldNull(i);
            else
                f.SetField(i, classe.constData());
            // Leaves before origem[i] is read, because for this field it is -1.
            continue;
        }
        const int k = origem[i];
        // A record with fewer values than the schema falls back to a default ValorCampo; the const
        // reference keeps that temporary alive until the end of the iteration.
        const ValorCampo& v = k < r.valores.size() ? r.valores[k] : ValorCampo{};
        switch (c.tipo) {
        case TipoSig::Texto:
            if (const QString* s = std::get_if<QString>(&v))
                f.SetField(i, s->toUtf8().constData());
            else
                f.SetFieldNull(i);
            break;
        case TipoSig::Real:
            if (const double* d = Numero(v))
                f.SetField(i, *d);
            else
                f.SetFieldNull(i);
            break;
        case TipoSig::Logico: {
            // Lógico nulo lê-se como falso em todo o programa.
            const bool* b = std::get_if<bool>(&v);
            f.SetField(i, b && *b ? 1 : 0);
            break;
        }
        // Handled before the switch; the case only completes the enumeration.
        case TipoSig::Classe:
            break;
        }
    }
}

// Reabre o arquivo montado e confere a contagem de feições da camada.
void Conferir(const Destino& d, const QString& camada, int esperadas)
{
    sig::CapturaErrosGdal erros;
    // Limits the opening to the driver that wrote the file, so another one cannot accept it. GDAL
    // expects the list to end in null.
    const char* drivers[] = {NomeDriver(d.formato), nullptr};
    Dataset ds(GDALDataset::Open(QFile::encodeName(d.temporario).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                 drivers, nullptr, nullptr));
    OGRLayer* l = ds ? ds->GetLayerByName(camada.toUtf8().constData()) : nullptr;
    if (!l)
        FalhaCamada(camada, d.final,
                    erros.HouveErro() ? erros.Motivo()
                                      : QStringLiteral("o arquivo gravado não pôde ser lido de volta."));
    // TRUE forces a real count even when the driver has to read the whole file for it.
    const GIntBig n = l->GetFeatureCount(TRUE);
    // A negative count means GDAL could not tell; it fails the comparison and is shown as 0. With
    // 12 expected and 11 found, the message reads "11 de 12".
    if (n != esperadas)
        FalhaCamada(camada, d.final,
                    QStringLiteral("o arquivo gravado tem %1 de %2 feições.").arg(qMax<GIntBig>(n, 0)).arg(esperadas));
}

// Positions of the three coordinates in a record's values, not the coordinates themselves.
struct Coordenadas {
    int e, n, h;
};

// Camada ainda aberta, com o que falta para escrever nela.
struct Escrita {
    Destino* destino;
    GDALDataset* ds;
    OGRLayer* camada;
    QString nomeCamada;
};

} // namespace

namespace sig {

// These texts are also the file extensions, since ExtensaoFormato only adds the dot; changing one
// changes both the accepted names and the files produced.
QString NomeFormato(FormatoSig f)
{
    switch (f) {
    case FormatoSig::GeoPackage:
        return QStringLiteral("gpkg");
    case FormatoSig::Shapefile:
        return QStringLiteral("shp");
    case FormatoSig::GeoJson:
        return QStringLiteral("geojson");
    }
    return {};
}

// Ignores case, so "GPKG" works, but "json" is not a format name even though it is accepted as an
// extension.
std::optional<FormatoSig> FormatoPorNome(const QString& nome)
{
    for (FormatoSig f : {FormatoSig::GeoPackage, FormatoSig::Shapefile, FormatoSig::GeoJson})
        if (nome.compare(NomeFormato(f), Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

// Only the text after the last dot counts: "a.gpkg.shp" is a Shapefile.
std::optional<FormatoSig> FormatoPorExtensao(const QString& caminho)
{
    const QString s = QFileInfo(caminho).suffix().toLower();
    if (s == QLatin1String("gpkg"))
        return FormatoSig::GeoPackage;
    if (s == QLatin1String("shp"))
        return FormatoSig::Shapefile;
    if (s == QLatin1String("geojson") || s == QLatin1String("json"))
        return FormatoSig::GeoJson;
    return std::nullopt;
}

QString ExtensaoFormato(FormatoSig f) { return QLatin1Char('.') + NomeFormato(f); }

QStringList CamposPontosSig() { return Nomes(kCamposPontos); }
QStringList CamposResiduosSig() { return Nomes(kCamposResiduos); }

QString ClasseUltimaAnalisePlanimetrica()
{
    return ResultadoDecretoPlanimetria.Executada ? ResultadoDecretoPlanimetria.ClassePec : QString();
}

// Only a recognised extension is removed: "area.v2.shp" gives "area.v2_residuos.shp", while
// "area.v2" keeps its whole name and, for a Shapefile, gives the same result. A ".json" input
// comes back as ".geojson", the main extension.
QString ArquivoResiduosPadrao(const QString& arquivo, FormatoSig formato)
{
    if (formato == FormatoSig::GeoPackage)
        return arquivo;
    const QFileInfo fi(arquivo);
    QString base = fi.fileName();
    if (FormatoPorExtensao(arquivo))
        base = fi.completeBaseName();
    const QString nome = base + QStringLiteral("_residuos") + ExtensaoFormato(formato);
    // QFileInfo reports "." as the folder of a bare name; testing for it keeps "pontos.shp" as a
    // bare "pontos_residuos.shp" instead of adding a folder the user did not type.
    return fi.path() == QLatin1String(".") && !arquivo.startsWith(QLatin1String("./")) ? nome
                                                                                       : QDir(fi.path()).filePath(nome);
}

QString MensagemExportacaoSigConcluida(const ResumoExportacaoSig& r)
{
    QString m = QStringLiteral("Arquivo gerado com sucesso!\n%1 pontos de controle gravados.").arg(r.pontos);
    // Depends on the layer having been requested, not on the count, so a request that produced no
    // vector still reports 0.
    if (r.residuos)
        m += QStringLiteral("\n%1 vetores de resíduos gravados.").arg(r.linhas);
    return m;
}

QString AvisoSemSistemaCoordenadas()
{
    return QStringLiteral(
        "O projeto não tem sistema de coordenadas; defina com tarvik-cli projeto PASTA --src EPSG:N.");
}

// Every check that needs no output runs first, so a bad path, format or EPSG code fails before any
// folder is created or record read. The summary is filled along the way and its counters serve as
// the expected totals in Conferir.
ResumoExportacaoSig ExportarSig(Tabela& tabela, const MetadadosProjeto& projeto, const ParametrosExportacaoSig& p)
{
    if (p.arquivo.trimmed().isEmpty())
        throw ErroTarvik(QStringLiteral("Informe o arquivo de destino."));
    sig::IniciarGdal();

    ResumoExportacaoSig resumo;
    const QString pastaProjeto = PastaDoProjeto(tabela);

    // O caminho como veio, antes de ganhar extensão: gravar sobre as tabelas apagaria os pontos.
    const bool comResiduos = !p.arquivoResiduos.trimmed().isEmpty();
    RecusarArquivoDoProjeto(p.arquivo, pastaProjeto);
    if (comResiduos)
        RecusarArquivoDoProjeto(p.arquivoResiduos, pastaProjeto);

    Destino pontos;
    QString ajustado;
    pontos.formato = FormatoDoArquivo(p.arquivo, p.formato, ajustado);
    pontos.final = gravacao::DestinoReal(ajustado);
    bool mesmoArquivo = false;
    Destino residuos;
    if (comResiduos) {
        QString ajustadoResiduos;
        // The residual file takes no requested format, so its path must carry a known extension.
        residuos.formato = FormatoDoArquivo(p.arquivoResiduos, std::nullopt, ajustadoResiduos);
        residuos.final = gravacao::DestinoReal(ajustadoResiduos);
        // Compared after both paths are completed and resolved: "area" with GeoPackage requested
        // becomes "area.gpkg" and matches a residual path given as "area.gpkg".
        mesmoArquivo = residuos.final == pontos.final;
        if (mesmoArquivo && pontos.formato != FormatoSig::GeoPackage)
            throw ErroTarvik(QStringLiteral("Os vetores dos resíduos só podem ficar no mesmo arquivo dos pontos num "
                                            "GeoPackage; escolha outro arquivo para eles."));
    }

    // Stays null when the project has no system, and the layers are then created without one.
    std::unique_ptr<OGRSpatialReference> src;
    if (projeto.TemSrc()) {
        sig::CapturaErrosGdal silencio;
        src = SistemaEpsg(projeto.epsg);
        if (!src)
            throw ErroTarvik(
                QStringLiteral("O sistema de coordenadas EPSG:%1 do projeto não é conhecido.").arg(projeto.epsg));
        resumo.epsg = projeto.epsg;
        // The project's own name for the system wins; GDAL's name is used only when it is empty.
        resumo.nomeSrc = projeto.nomeSrc.isEmpty() ? QString::fromUtf8(src->GetName()) : projeto.nomeSrc;
    }

    // With a shared file the residual layer goes into the points' temporary file, so only one
    // folder is made.
    PrepararDestino(pontos, pastaProjeto);
    if (comResiduos && !mesmoArquivo)
        PrepararDestino(residuos, pastaProjeto);

    // Os registros como estão, com a edição pendente gravada.
    const bool jaAberta = tabela.Active();
    // Open stays outside the try because there is nothing to close if it fails. After it, the
    // table is closed on both the normal and the failing path, but only if it was closed on entry.
    // The records are copied out, so the writing below does not need the table.
    tabela.Open();
    QVector<Registro> registros;
    try {
        tabela.First();
        registros = tabela.Registros();
    } catch (...) {
        if (!jaAberta)
            tabela.Close();
        throw;
    }
    if (!jaAberta)
        tabela.Close();

    const Esquema& e = EsquemaDados();
    // "Imagem" fields are the tested position and "Campo" fields the reference, matching e_teste
    // and e_ref in kCamposPontos.
    const Coordenadas teste{e.IndiceCampo(campos::EImagem), e.IndiceCampo(campos::NImagem),
                            e.IndiceCampo(campos::HImagem)};
    const Coordenadas ref{e.IndiceCampo(campos::ECampo), e.IndiceCampo(campos::NCampo), e.IndiceCampo(campos::HCampo)};
    const QVector<int> origemPontos = IndicesOrigem(kCamposPontos);
    const QVector<int> origemResiduos = IndicesOrigem(kCamposResiduos);
    const QByteArray classe = p.classe.toUtf8();

    // For a Shapefile the name must equal the file's base name, or Conferir would not find the
    // layer: "a.b.shp" has the layer "a.b".
    const QString nomePontos =
        pontos.formato == FormatoSig::Shapefile ? QFileInfo(pontos.final).completeBaseName() : CamadaPontosSig;
    // With no residuals requested this refers to an unprepared Destino, so everything that writes
    // through it is guarded by comResiduos.
    const Destino& destinoResiduos = mesmoArquivo ? pontos : residuos;
    const QString nomeResiduos = destinoResiduos.formato == FormatoSig::Shapefile
                                     ? QFileInfo(destinoResiduos.final).completeBaseName()
                                     : CamadaResiduosSig;

    {
        // One capture covers creation, writing and closing. It is declared before the datasets, so
        // when an exception unwinds the block they close while it still exists.
        sig::CapturaErrosGdal erros;
        auto abrir = [&](Destino& d) {
            GDALDriver* drv = Driver(d.formato);
            if (!drv)
                throw ErroTarvik(
                    QStringLiteral("O GDAL desta instalação não grava o formato %1.").arg(NomeFormato(d.formato)));
            // Zero size, zero bands and GDT_Unknown ask GDAL for a vector-only dataset.
            Dataset ds(drv->Create(QFile::encodeName(d.temporario).constData(), 0, 0, 0, GDT_Unknown, nullptr));
            if (!ds)
                throw ErroTarvik(
                    QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(Nativo(d.final), erros.Motivo()));
            return ds;
        };
        Dataset dsPontos = abrir(pontos);
        Dataset dsResiduos;
        if (comResiduos && !mesmoArquivo)
            dsResiduos = abrir(residuos);

        OGRLayer* lp = CriarCamada(*dsPontos, pontos.formato, nomePontos, pontos.final, src.get(), wkbPoint25D,
                                   kCamposPontos, registros.size(), erros);
        OGRLayer* lr = nullptr;
        // With a shared file both layers live in the points' dataset. Without residuals this is
        // null and the conditions below keep it unused.
        GDALDataset* dsr = mesmoArquivo ? dsPontos.get() : dsResiduos.get();
        if (comResiduos)
            lr = CriarCamada(*dsr, destinoResiduos.formato, nomeResiduos, destinoResiduos.final, src.get(),
                             wkbLineString25D, kCamposResiduos, registros.size(), erros);

        // Num GeoPackage, uma transação só: sem ela cada ponto seria uma gravação em disco.
        const bool transacaoPontos = pontos.formato == FormatoSig::GeoPackage;
        // False for a shared file: the points' transaction already covers both layers there, and a
        // second one must not be started on the same dataset.
        const bool transacaoResiduos = comResiduos && !mesmoArquivo && residuos.formato == FormatoSig::GeoPackage;
        if (transacaoPontos && dsPontos->StartTransaction() != OGRERR_NONE)
            FalhaCamada(nomePontos, pontos.final, erros.Motivo());
        if (transacaoResiduos && dsr->StartTransaction() != OGRERR_NONE)
            FalhaCamada(nomeResiduos, residuos.final, erros.Motivo());

        // One feature per layer is reused for all records to avoid an allocation each time; the
        // FID, fields and geometry must therefore all be reset in every turn.
        OGRFeature fp(lp->GetLayerDefn());
        std::unique_ptr<OGRFeature> fr(lr ? new OGRFeature(lr->GetLayerDefn()) : nullptr);
        for (const Registro& r : registros) {
            // O valor vem por cópia do registro compacto: guardado aqui, não por ponteiro.
            const auto valor = [&](int k) -> std::optional<double> {
                if (k >= r.valores.size())
                    return std::nullopt;
                const ValorCampo v = r.valores[k];
                if (const double* d = Numero(v))
                    return *d;
                return std::nullopt;
            };
            const std::optional<double> er = valor(ref.e);
            const std::optional<double> nr = valor(ref.n);
            const std::optional<double> hr = valor(ref.h);
            // CreateFeature stores the assigned FID in the feature. Without this reset the next
            // record would ask for the same FID instead of a new one.
            fp.SetFID(OGRNullFID);
            PreencherCampos(fp, r, kCamposPontos, origemPontos, classe);
            // Sem E ou N de referência o ponto vai sem geometria; sem H, com Z = 0.
            if (er && nr) {
                OGRPoint pt(*er, *nr, hr ? *hr : 0.0);
                fp.SetGeometry(&pt);
            } else {
                // Drops the geometry left by the previous record; otherwise this point would
                // appear at that one's position.
                fp.SetGeometryDirectly(nullptr);
            }
            // A driver may report a problem and still return success, so both signs are tested.
            if (lp->CreateFeature(&fp) != OGRERR_NONE || erros.HouveErro())
                FalhaCamada(nomePontos, pontos.final, erros.Motivo());
            ++resumo.pontos;

            if (!lr)
                continue;
            const std::optional<double> et = valor(teste.e);
            const std::optional<double> nt = valor(teste.n);
            if (!er || !nr || !et || !nt)
                continue; // sem as duas posições não há vetor
            const std::optional<double> ht = valor(teste.h);
            fr->SetFID(OGRNullFID);
            PreencherCampos(*fr, r, kCamposResiduos, origemResiduos, {});
            OGRLineString linha;
            // The vertex order gives the vector its direction: reference (100, 200) and test
            // (100.3, 199.9) give a line that runs 0.3 east and 0.1 south.
            linha.addPoint(*er, *nr, hr ? *hr : 0.0);
            linha.addPoint(*et, *nt, ht ? *ht : 0.0);
            fr->SetGeometry(&linha);
            if (lr->CreateFeature(fr.get()) != OGRERR_NONE || erros.HouveErro())
                FalhaCamada(nomeResiduos, destinoResiduos.final, erros.Motivo());
            // Counts only the vectors written: 10 records, 3 of them without a tested position,
            // give 10 points and 7 lines.
            ++resumo.linhas;
        }

        if (transacaoPontos && dsPontos->CommitTransaction() != OGRERR_NONE)
            FalhaCamada(nomePontos, pontos.final, erros.Motivo());
        if (transacaoResiduos && dsr->CommitTransaction() != OGRERR_NONE)
            FalhaCamada(nomeResiduos, residuos.final, erros.Motivo());
        fr.reset();
        // O fechamento termina a gravação (índice espacial, cabeçalhos): um erro nele
        // também é falha da camada.
        if (dsResiduos) {
            // The residual file closes first, and its errors are checked before the points' file
            // closes, so that a closing failure names the right layer.
            dsResiduos.reset();
            if (erros.HouveErro())
                FalhaCamada(nomeResiduos, residuos.final, erros.Motivo());
        }
        dsPontos.reset();
        if (erros.HouveErro())
            FalhaCamada(nomePontos, pontos.final, erros.Motivo());
        // No Shapefile um aviso é um valor cortado ou perdido: também não serve.
        if (erros.HouveAviso() && (pontos.formato == FormatoSig::Shapefile ||
                                   (comResiduos && destinoResiduos.formato == FormatoSig::Shapefile)))
            FalhaCamada(nomePontos, pontos.final, erros.Motivo());

        // Nem todo formato avisa quando o disco recusa uma escrita (o GeoJSON não avisa):
        // o arquivo montado só vale se abre de novo com todas as feições.
        Conferir(pontos, nomePontos, resumo.pontos);
        // Runs after the datasets are closed, so it reads what reached the disk. A shared file is
        // opened a second time to count its other layer.
        if (comResiduos)
            Conferir(mesmoArquivo ? pontos : residuos, nomeResiduos, resumo.linhas);
    }

    // Reached only when every requested layer has passed its check, so no existing file is touched
    // before both outputs are complete.
    Publicar(pontos);
    if (comResiduos && !mesmoArquivo)
        Publicar(residuos);

    resumo.arquivo = pontos.final;
    resumo.formato = pontos.formato;
    resumo.camada = nomePontos;
    // Without a request the residual fields of the summary keep their defaults, and "residuos"
    // tells the caller whether to read them.
    if (comResiduos) {
        resumo.residuos = true;
        resumo.arquivoResiduos = destinoResiduos.final;
        resumo.formatoResiduos = destinoResiduos.formato;
        resumo.camadaResiduos = nomeResiduos;
    }
    return resumo;
}

} // namespace sig
