/*
 * Turns point layers into test and reference coordinate pairs, then writes them to the project
 * table. PrepararImportacaoSig reads the layers with LerCamada, settles one target system,
 * transforms the coordinates and only then pairs points, by key or by distance; with coordinates
 * in fields, one layer supplies both halves. Its result is a preview that also lists unpaired and
 * ambiguous points and writes nothing. GravarImportacaoSig takes that preview and relies on its
 * checks: key length and duplicates inside the batch are not tested again. Refusals are thrown as
 * ErroTarvik.
 */
#include "sig/importacao_sig.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ogrsf_frmts.h>
#include <unordered_map>

#include "core/erro.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "exchange/linhas.h"
#include "sig/gdal_comum.h"

namespace sig {

namespace {

// Duas referências a menos de 1 mm da mesma distância não se distinguem.
constexpr double kEmpateDistancia = 0.001;
// Both limits count Windows-1252 bytes, one per character, as measured in ConferirCampos.
constexpr int kTamanhoChave = 10;
constexpr int kTamanhoDescricao = 50;

// Geometry mode fills x, y and z; field mode fills campos, with the test point in 0 to 2 and the
// reference in 3 to 5. The later steps take a flag telling them which half to read.
struct PontoLido {
    QString chave;
    QString descricao;
    double x = 0, y = 0;
    std::optional<double> z;
    // Modo de uma camada: x, y, z de teste e de referência vindos dos campos.
    std::array<std::optional<double>, 6> campos;
};

struct CamadaLida {
    QString arquivo;
    QString camada;
    // A clone, because the layer's own reference goes away when LerCamada closes the dataset,
    // while the transformation still needs it afterwards.
    std::unique_ptr<OGRSpatialReference> ref;
    std::optional<SistemaCoordenadas> sistema;
    QVector<PontoLido> pontos;
    int ignoradas = 0;
};

QString Local(const QString& arquivo, const QString& camada)
{
    return QStringLiteral("a camada \"%1\" do arquivo \"%2\"").arg(camada, QFileInfo(arquivo).fileName());
}

// Being noreturn, it lets callers use a value right after the check that refuses its absence. The
// reason must bring its own full stop, since none is added here.
[[noreturn]] void Recusar(const CamadaLida& c, const QString& motivo)
{
    throw ErroTarvik(QStringLiteral("Não é possível importar %1: %2").arg(Local(c.arquivo, c.camada), motivo));
}

QStringList OpcoesAbertura(const QString& arquivo)
{
    // With type detection off, CSV columns stay text, so a key such as "007" keeps its zeros;
    // NumeroDoCampo parses the numbers later. KEEP_GEOM_COLUMNS keeps the coordinate columns
    // available as fields, which the mode with coordinates in fields needs.
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == QLatin1String("csv") || ext == QLatin1String("tsv") || ext == QLatin1String("txt"))
        // Geometria de pontos pelos nomes de coluna comuns; as colunas ficam como campos de texto.
        return {QStringLiteral("X_POSSIBLE_NAMES=X,E,Este,Leste,Easting,Lon,Long,Longitude"),
                QStringLiteral("Y_POSSIBLE_NAMES=Y,N,Norte,Northing,Lat,Latitude"),
                QStringLiteral("Z_POSSIBLE_NAMES=Z,H,Altitude,Cota,Elevation"), QStringLiteral("KEEP_GEOM_COLUMNS=YES"),
                QStringLiteral("AUTODETECT_TYPE=NO")};
    if (ext == QLatin1String("gml"))
        return {QStringLiteral("DOWNLOAD_SCHEMA=NO")};
    return {};
}

// An empty name selects the first layer. The pointer returned belongs to the dataset and is valid
// only while that stays open.
OGRLayer* EscolherCamada(GDALDataset& d, const QString& arquivo, const QString& nome)
{
    if (d.GetLayerCount() <= 0)
        throw ErroTarvik(
            MensagemSig(QStringLiteral("abrir"), arquivo, {}, QStringLiteral("o arquivo não tem camadas")));
    if (nome.isEmpty())
        return d.GetLayer(0);
    OGRLayer* l = d.GetLayerByName(nome.toUtf8().constData());
    if (!l) {
        QStringList nomes;
        for (int i = 0; i < d.GetLayerCount(); ++i)
            nomes << QString::fromUtf8(d.GetLayer(i)->GetName());
        throw ErroTarvik(MensagemSig(
            QStringLiteral("abrir"), arquivo, nome,
            QStringLiteral("a camada não existe (camadas do arquivo: %1)").arg(nomes.join(QStringLiteral(", ")))));
    }
    return l;
}

// Never returns a negative index: a name the layer lacks ends in a refusal that lists the fields
// it has. Callers use -1 themselves for "not requested".
int IndiceCampo(const CamadaLida& c, OGRFeatureDefn& defn, const QString& nome)
{
    const int i = defn.GetFieldIndex(nome.toUtf8().constData());
    if (i < 0) {
        QStringList nomes;
        for (int k = 0; k < defn.GetFieldCount(); ++k)
            nomes << QString::fromUtf8(defn.GetFieldDefn(k)->GetNameRef());
        Recusar(c, QStringLiteral("o campo \"%1\" não existe (campos da camada: %2).")
                       .arg(nome, nomes.isEmpty() ? QStringLiteral("nenhum") : nomes.join(QStringLiteral(", "))));
    }
    return i;
}

QString NomePonto(const PontoLido& p) { return p.chave.isEmpty() ? QStringLiteral("?") : p.chave; }

// Keeps absence apart from bad content: a null, unset or blank field gives no value, while text
// that isn't a number refuses the whole layer. The caller decides whether absence is acceptable,
// as it is for heights.
std::optional<double> NumeroDoCampo(const CamadaLida& c, OGRFeature& f, int i, const QString& chave)
{
    if (!f.IsFieldSetAndNotNull(i))
        return std::nullopt;
    const OGRFieldType tipo = f.GetFieldDefnRef(i)->GetType();
    double v = 0;
    if (tipo == OFTReal || tipo == OFTInteger || tipo == OFTInteger64) {
        v = f.GetFieldAsDouble(i);
    } else {
        const QString texto = QString::fromUtf8(f.GetFieldAsString(i)).trimmed();
        if (texto.isEmpty())
            return std::nullopt;
        const auto lido = TentarLerNumeroLivre(texto);
        if (!lido)
            Recusar(c, QStringLiteral("o ponto \"%1\" tem no campo \"%2\" um valor que não é número (%3).")
                           .arg(chave, QString::fromUtf8(f.GetFieldDefnRef(i)->GetNameRef()),
                                troca::TextoParaMensagem(texto)));
        v = static_cast<double>(*lido);
    }
    // NaN makes comparisons false, so it would slip through the degree range and distance tests
    // further on; it is stopped here together with infinity.
    if (!std::isfinite(v))
        Recusar(c, QStringLiteral("o ponto \"%1\" tem no campo \"%2\" um valor que não é número.")
                       .arg(chave, QString::fromUtf8(f.GetFieldDefnRef(i)->GetNameRef())));
    return v;
}

// Nome do tipo de geometria para as mensagens.
QString NomeGeometria(OGRwkbGeometryType t)
{
    // Drops the Z and M variants first, so that a 3D line string compares equal to the plain one.
    t = wkbFlatten(t);
    if (OGR_GT_IsCurve(t) || OGR_GT_IsSubClassOf(t, wkbMultiCurve) || t == wkbMultiLineString)
        return QStringLiteral("linhas");
    if (OGR_GT_IsSurface(t) || OGR_GT_IsSubClassOf(t, wkbMultiSurface) || t == wkbMultiPolygon ||
        t == wkbPolyhedralSurface || t == wkbTIN)
        return QStringLiteral("polígonos");
    return QString::fromUtf8(OGRGeometryTypeToName(t));
}

bool TipoDePontos(OGRwkbGeometryType t)
{
    // Unknown and collection layers pass because their declared type doesn't settle what the
    // features hold; LerCamada still checks the geometry of each feature it reads.
    t = wkbFlatten(t);
    return t == wkbPoint || t == wkbMultiPoint || t == wkbUnknown || t == wkbGeometryCollection;
}

// Lê uma camada inteira: a chave, a descrição, e as coordenadas da geometria ou dos campos.
// 'chaveOpcional': campo de chave que falta na camada dá o número da feição (FID).
CamadaLida LerCamada(const OrigemCamada& o, const QString& campoDescricao, const CamposCoordenadas* campos,
                     bool permitirVirtual, bool chaveOpcional = false)
{
    // The layer, its definition and its features live inside this dataset, so it has to stay open
    // for the whole function. What is returned holds copies.
    DatasetGdal d = AbrirVetorLeitura(o.arquivo, OpcoesAbertura(o.arquivo), permitirVirtual);
    CamadaLida c;
    c.arquivo = o.arquivo;
    OGRLayer* l = EscolherCamada(*d, o.arquivo, o.camada);
    c.camada = QString::fromUtf8(l->GetName());
    // Decided by the driver that opened the file, not by its extension.
    const bool dxf = QByteArray(d->GetDriverName()).compare("DXF", Qt::CaseInsensitive) == 0;
    if (const OGRSpatialReference* r = l->GetSpatialRef()) {
        c.ref.reset(r->Clone());
        // Fixes the order as x = longitude or easting, y = latitude or northing. Under the
        // authority's order EPSG:4326 would put latitude first and the transformation would swap
        // the axes.
        c.ref->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        c.sistema = SistemaDaReferencia(c.ref.get());
    }
    // Camada vazia é recusada como tal, antes de procurar os campos que ela não tem.
    const GIntBig contagem = l->GetFeatureCount(FALSE); // -1 quando contar custaria uma leitura
    if (contagem == 0)
        Recusar(c, QStringLiteral("a camada está vazia."));
    // The capacity is capped because the count comes from the file; a huge figure there must not
    // reserve memory beyond the accepted limit.
    if (contagem > 0)
        c.pontos.reserve(static_cast<qsizetype>(std::min<GIntBig>(contagem, kMaximoPontosSig)));
    OGRFeatureDefn& defn = *l->GetLayerDefn();
    const OGRwkbGeometryType tipoCamada = l->GetGeomType();
    // Field mode doesn't look at geometry, and a DXF layer mixes entity types, so the layer type
    // is tested in neither case.
    if (!campos && !dxf) {
        if (tipoCamada == wkbNone)
            Recusar(c, QStringLiteral("a camada não tem geometria; indique os campos das coordenadas."));
        if (!TipoDePontos(tipoCamada))
            Recusar(c, QStringLiteral("a camada é de %1, não de pontos.").arg(NomeGeometria(tipoCamada)));
    }
    // With chaveOpcional, a reference that inherited the key "Ponto" but has no such field falls
    // back to the feature number. Otherwise a key that was asked for and is missing refuses the
    // layer in IndiceCampo.
    const bool semChave = o.chave.isEmpty() || (chaveOpcional && defn.GetFieldIndex(o.chave.toUtf8().constData()) < 0);
    const int iChave = semChave ? -1 : IndiceCampo(c, defn, o.chave);
    const int iDescricao = campoDescricao.isEmpty() ? -1 : IndiceCampo(c, defn, campoDescricao);
    const int iZ = o.campoZ.isEmpty() ? -1 : IndiceCampo(c, defn, o.campoZ);
    std::array<int, 6> iCampos{-1, -1, -1, -1, -1, -1};
    if (campos) {
        const std::array<QString, 6> nomes{campos->xTeste,      campos->yTeste,      campos->zTeste,
                                           campos->xReferencia, campos->yReferencia, campos->zReferencia};
        // Positions 2 and 5 are the heights, the ones where k % 3 is 2. An empty height name
        // leaves -1, while an empty x or y name goes on to IndiceCampo, which refuses names the
        // layer lacks.
        for (int k = 0; k < 6; ++k)
            if (!nomes[k].isEmpty() || k % 3 != 2) // só as alturas podem faltar
                iCampos[k] = IndiceCampo(c, defn, nomes[k]);
    }

    // Created after the opening, so errors recorded from here on come from reading the features.
    CapturaErrosGdal erros;
    l->ResetReading();
    for (;;) {
        OGRFeatureUniquePtr f(l->GetNextFeature());
        // GetNextFeature returns null both at the end and on failure. Testing the error first
        // keeps a read that broke halfway from passing as a complete, shorter layer.
        if (erros.HouveErro())
            Recusar(c, QStringLiteral("erro de leitura (GDAL: %1).").arg(erros.UltimoErro()));
        if (!f)
            break;
        PontoLido p;
        p.chave = iChave < 0 ? QString::number(f->GetFID()) : QString::fromUtf8(f->GetFieldAsString(iChave)).trimmed();
        if (iDescricao >= 0)
            p.descricao = QString::fromUtf8(f->GetFieldAsString(iDescricao)).trimmed();
        if (campos) {
            for (int k = 0; k < 6; ++k) {
                if (iCampos[k] < 0)
                    continue;
                p.campos[k] = NumeroDoCampo(c, *f, iCampos[k], NomePonto(p));
                // x and y are required in both halves, so the later code can dereference positions
                // 0, 1, 3 and 4 without testing them. A missing height stays empty.
                if (!p.campos[k] && k % 3 != 2)
                    Recusar(c, QStringLiteral("o ponto \"%1\" não tem valor no campo \"%2\".")
                                   .arg(NomePonto(p), QString::fromUtf8(defn.GetFieldDefn(iCampos[k])->GetNameRef())));
            }
        } else {
            const OGRGeometry* g = f->GetGeometryRef();
            if (!g || g->IsEmpty())
                Recusar(c, QStringLiteral("o ponto \"%1\" não tem coordenadas.").arg(NomePonto(p)));
            const OGRwkbGeometryType t = wkbFlatten(g->getGeometryType());
            const OGRPoint* pt = nullptr;
            // A multipoint with exactly one member counts as a point; with two or more there is no
            // single position to take, so it follows the path of other geometries.
            if (t == wkbPoint)
                pt = g->toPoint();
            else if (t == wkbMultiPoint && g->toMultiPoint()->getNumGeometries() == 1)
                pt = g->toMultiPoint()->getGeometryRef(0);
            if (!pt) {
                // Um desenho DXF mistura entidades: só os pontos interessam, as outras são contadas.
                if (dxf) {
                    ++c.ignoradas;
                    continue;
                }
                Recusar(c, QStringLiteral("a feição \"%1\" não é um ponto (geometria de %2).")
                               .arg(NomePonto(p), NomeGeometria(g->getGeometryType())));
            }
            if (pt->IsEmpty())
                Recusar(c, QStringLiteral("o ponto \"%1\" não tem coordenadas.").arg(NomePonto(p)));
            p.x = pt->getX();
            p.y = pt->getY();
            // A 2D point is left without height, which is not the same as a height of 0.
            if (pt->Is3D())
                p.z = pt->getZ();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || (p.z && !std::isfinite(*p.z)))
                Recusar(c, QStringLiteral("o ponto \"%1\" tem coordenada que não é número.").arg(NomePonto(p)));
        }
        // The chosen field replaces the geometry's height even when it is null: the point then has
        // no height at all.
        if (iZ >= 0)
            p.z = NumeroDoCampo(c, *f, iZ, NomePonto(p));
        // Tested before appending, so a layer with exactly the limit is accepted and the next
        // point is refused. Skipped DXF entities don't count.
        if (c.pontos.size() >= kMaximoPontosSig)
            Recusar(c, QStringLiteral("a camada tem mais de %1 pontos.").arg(kMaximoPontosSig));
        c.pontos.append(std::move(p));
    }
    // Covers what the early count couldn't: layers whose count was unknown and drawings in which
    // no entity was a point.
    if (c.pontos.isEmpty())
        Recusar(c, c.ignoradas > 0
                       ? QStringLiteral("a camada não tem pontos (%1 entidades que não são pontos).").arg(c.ignoradas)
                       : QStringLiteral("a camada está vazia."));
    return c;
}

// Média de x e y (longitude e latitude numa camada em graus).
std::pair<double, double> Media(const CamadaLida& c, bool campos)
{
    // In field mode only the test coordinates enter the mean. The division relies on LerCamada
    // having refused layers without points, so n is at least 1.
    double sx = 0, sy = 0;
    for (const PontoLido& p : c.pontos) {
        sx += campos ? p.campos[0].value_or(0) : p.x;
        sy += campos ? p.campos[1].value_or(0) : p.y;
    }
    const double n = static_cast<double>(c.pontos.size());
    return {sx / n, sy / n};
}

// Camada que se diz em graus com coordenadas que não podem ser graus: o sistema declarado
// está errado (um GeoJSON sem o membro "crs" é lido como WGS 84, por exemplo).
void ConferirFaixaGraus(const CamadaLida& c, bool campos)
{
    // Without a declared system, or with one not in degrees, there is no range to check.
    if (!c.sistema || !c.sistema->geografico)
        return;
    for (const PontoLido& p : c.pontos) {
        // The second pair is the reference in field mode. In geometry mode it is 0, 0, which
        // passes, because the reference layer gets its own call.
        const double pares[2][2] = {{campos ? p.campos[0].value_or(0) : p.x, campos ? p.campos[1].value_or(0) : p.y},
                                    {campos ? p.campos[3].value_or(0) : 0, campos ? p.campos[4].value_or(0) : 0}};
        // Longitudes up to 360 are allowed, for data counted from 0 to 360. A metric pair such as
        // x = 500000, y = 7400000 fails on both axes.
        for (const auto& xy : pares)
            if (std::fabs(xy[0]) > 360 || std::fabs(xy[1]) > 90)
                Recusar(c,
                        QStringLiteral("a camada declara um sistema em graus (%1), mas o ponto \"%2\" tem coordenadas "
                                       "fora da faixa de graus. Um GeoJSON sem o membro \"crs\" é lido como WGS 84 "
                                       "(EPSG:4326).")
                            .arg(c.sistema->epsg > 0 ? QStringLiteral("EPSG:%1").arg(c.sistema->epsg) : c.sistema->nome,
                                 NomePonto(p)));
    }
}

// Sistema em que os pontos ficam: o do projeto, ou o da primeira camada que tiver um.
SistemaCoordenadas SistemaDestino(const MetadadosProjeto& projeto, const QVector<const CamadaLida*>& camadas,
                                  bool campos, bool& gravar)
{
    gravar = false;
    // A system set in the project wins over whatever the layers declare, and gravar stays false
    // because there is nothing new to store.
    if (projeto.TemSrc()) {
        SistemaCoordenadas s = SistemaDoEpsg(projeto.epsg);
        if (s.geografico)
            throw ErroTarvik(MensagemSistemaEmGrausSemDados(projeto.epsg));
        return s;
    }
    // The first layer with a system decides alone: from there each path returns or throws, so
    // later layers are converted to it and not compared. The caller puts the test layer first.
    for (const CamadaLida* c : camadas) {
        if (!c->sistema)
            continue;
        const SistemaCoordenadas& s = *c->sistema;
        // The mean position goes into the message, so it must be computed while the coordinates
        // are still in degrees, before TransformarCamada changes them.
        if (s.geografico) {
            const auto [lon, lat] = Media(*c, campos);
            throw ErroTarvik(MensagemSistemaEmGraus(s.epsg, lon, lat));
        }
        if (s.epsg <= 0)
            Recusar(*c,
                    QStringLiteral("o sistema de coordenadas da camada (%1) não tem código EPSG conhecido. Defina o "
                                   "sistema do projeto e importe de novo.")
                        .arg(s.nome));
        // Tells GravarImportacaoSig to store this system in the project, which had none.
        gravar = true;
        return SistemaDoEpsg(s.epsg);
    }
    // Neither the project nor a layer gave a system: a default one goes back and gravar remains
    // false.
    return {};
}

void TransformarCamada(CamadaLida& c, const SistemaCoordenadas& destino, bool campos)
{
    if (!c.ref || destino.epsg <= 0)
        return; // camada sem sistema: as coordenadas já estão no do projeto
    // Converts in place, so it must run once per layer and before the pairing.
    Transformacao t(*c.ref, destino.epsg);
    if (t.Identidade())
        return;
    auto falhou = [&](const PontoLido& p) {
        Recusar(c, QStringLiteral("o ponto \"%1\" não pôde ser transformado para EPSG:%2.")
                       .arg(NomePonto(p))
                       .arg(destino.epsg));
    };
    for (PontoLido& p : c.pontos) {
        if (campos) {
            // Two passes, k = 0 for the test point and k = 3 for the reference. A missing height
            // enters the transformation as 0 but isn't stored, so the point still has none
            // afterwards.
            for (int k = 0; k < 6; k += 3) {
                double x = *p.campos[k], y = *p.campos[k + 1], z = p.campos[k + 2].value_or(0);
                if (!t.Transformar(x, y, z))
                    falhou(p);
                p.campos[k] = x;
                p.campos[k + 1] = y;
                if (p.campos[k + 2])
                    p.campos[k + 2] = z;
            }
        } else {
            // The same rule for heights: 0 serves the computation only, and z is written back just
            // when the point had one.
            double z = p.z.value_or(0);
            if (!t.Transformar(p.x, p.y, z))
                falhou(p);
            if (p.z)
                p.z = z;
        }
    }
}

// The key and description come from the test point; the reference contributes coordinates alone,
// so its own key is lost when pairing by distance.
PontoImportado Juntar(const PontoLido& t, const PontoLido& r)
{
    PontoImportado p;
    p.ponto = t.chave;
    p.descricao = t.descricao;
    p.eTeste = t.x;
    p.nTeste = t.y;
    p.hTeste = t.z;
    p.eReferencia = r.x;
    p.nReferencia = r.y;
    p.hReferencia = r.z;
    return p;
}

// Indexes the reference positions by key and looks up each test point in that index. Keys must
// match as exact text, letter case included. A key repeated in the test layer yields two pairs
// here and is refused later by ConferirCampos.
void ParearPorChave(const CamadaLida& teste, const CamadaLida& ref, PreviaImportacaoSig& pr)
{
    QHash<QString, QVector<int>> porChave;
    for (int i = 0; i < ref.pontos.size(); ++i)
        porChave[ref.pontos[i].chave].append(i);
    QSet<QString> tomadas;
    for (const PontoLido& t : teste.pontos) {
        const auto it = porChave.constFind(t.chave);
        if (it == porChave.cend()) {
            pr.naoPareados << t.chave;
            continue;
        }
        // Marked before the ambiguity test, so the repeated references of an ambiguous key aren't
        // also reported as lacking a pair. With "P1" twice in the reference and once in the test,
        // "P1" appears only among the ambiguous.
        tomadas.insert(t.chave);
        if (it->size() > 1) {
            pr.ambiguos << t.chave;
            continue;
        }
        pr.pontos.append(Juntar(t, ref.pontos[it->front()]));
    }
    for (const PontoLido& r : ref.pontos)
        if (!tomadas.contains(r.chave))
            pr.referenciaSemPar << r.chave;
}

// Works in two passes: the first finds the nearest reference of each test point, the second
// discards references wanted by more than one. The distance d must be finite and above zero, which
// PrepararImportacaoSig checks; it is both the search radius and the cell size.
void ParearPorDistancia(const CamadaLida& teste, const CamadaLida& ref, double d, PreviaImportacaoSig& pr)
{
    // Grade de células de lado d: os candidatos de um ponto estão nas nove células vizinhas.
    auto celula = [d](double v) { return static_cast<qint64>(std::floor(v / d)); };
    auto chaveCelula = [](qint64 cx, qint64 cy) {
        // The product is taken on unsigned values, where wrapping round is defined. Different
        // cells may share a key, so the search has to confirm the cell.
        return (static_cast<quint64>(cx) * 0x9E3779B97F4A7C15ull) ^ static_cast<quint64>(cy);
    };
    std::unordered_multimap<quint64, int> grade;
    grade.reserve(static_cast<size_t>(ref.pontos.size()));
    for (int i = 0; i < ref.pontos.size(); ++i)
        grade.emplace(chaveCelula(celula(ref.pontos[i].x), celula(ref.pontos[i].y)), i);

    enum class Estado { SemPar, Ambiguo, Par };
    QVector<Estado> estado(teste.pontos.size(), Estado::SemPar);
    QVector<int> escolhido(teste.pontos.size(), -1);
    // Counts how many test points chose each reference; considerada also marks those involved in
    // ties, so they aren't listed as left over.
    QVector<int> pedidos(ref.pontos.size(), 0);
    QVector<bool> considerada(ref.pontos.size(), false);
    for (int i = 0; i < teste.pontos.size(); ++i) {
        const PontoLido& t = teste.pontos[i];
        const qint64 cx = celula(t.x), cy = celula(t.y);
        int melhor = -1;
        double d1 = INFINITY, d2 = INFINITY;
        int segundo = -1;
        for (qint64 a = cx - 1; a <= cx + 1; ++a)
            for (qint64 b = cy - 1; b <= cy + 1; ++b) {
                const auto [ini, fim] = grade.equal_range(chaveCelula(a, b));
                for (auto it = ini; it != fim; ++it) {
                    const PontoLido& r = ref.pontos[it->second];
                    // Without this test, two neighbouring cells with the same key would show one
                    // reference twice, and it would tie with itself.
                    if (celula(r.x) != a || celula(r.y) != b)
                        continue; // colisão do hash
                    const double dist = std::hypot(r.x - t.x, r.y - t.y);
                    if (dist > d)
                        continue;
                    // Keeps the two nearest in one scan. For distances 0.8, 0.3 and 0.5, the
                    // second moves 0.8 to runner-up and the third replaces it, leaving 0.3 and
                    // 0.5. A distance equal to the best goes to the other branch, so exact ties
                    // are seen.
                    if (dist < d1) {
                        d2 = d1;
                        segundo = melhor;
                        d1 = dist;
                        melhor = it->second;
                    } else if (dist < d2) {
                        d2 = dist;
                        segundo = it->second;
                    }
                }
            }
        if (melhor < 0)
            continue;
        considerada[melhor] = true;
        // Distances 0.4000 and 0.4006 differ by 0.0006 and are a tie; 0.400 and 0.402 differ by
        // 0.002 and the nearer one is taken. Ties don't add to pedidos, so they don't spoil
        // another point's clear choice.
        if (segundo >= 0 && d2 - d1 <= kEmpateDistancia) {
            considerada[segundo] = true;
            estado[i] = Estado::Ambiguo;
            continue;
        }
        estado[i] = Estado::Par;
        escolhido[i] = melhor;
        ++pedidos[melhor];
    }
    for (int i = 0; i < teste.pontos.size(); ++i) {
        const QString& k = teste.pontos[i].chave;
        // Needs the final counts, hence the separate pass. Both competitors become ambiguous, even
        // when one is much closer, so the outcome doesn't depend on the order of the points.
        if (estado[i] == Estado::Par && pedidos[escolhido[i]] > 1)
            estado[i] = Estado::Ambiguo; // a mesma referência é a mais próxima de dois pontos
        switch (estado[i]) {
        case Estado::SemPar:
            pr.naoPareados << k;
            break;
        case Estado::Ambiguo:
            pr.ambiguos << k;
            break;
        case Estado::Par:
            pr.pontos.append(Juntar(teste.pontos[i], ref.pontos[escolhido[i]]));
            break;
        }
    }
    // A reference within reach that was neither nearest to a test point nor its tied runner-up is
    // listed here too.
    for (int j = 0; j < ref.pontos.size(); ++j)
        if (!considerada[j])
            pr.referenciaSemPar << ref.pontos[j].chave;
}

// Chaves e descrições cabem nos campos da tabela e as chaves não se repetem; nada é cortado.
void ConferirCampos(const PreviaImportacaoSig& pr, const QString& local)
{
    auto recusar = [&](const QString& motivo) {
        throw ErroTarvik(QStringLiteral("Não é possível importar %1: %2").arg(local, motivo));
    };
    QStringList chaves;
    chaves.reserve(pr.pontos.size());
    for (const PontoImportado& p : pr.pontos) {
        if (p.ponto.isEmpty())
            recusar(QStringLiteral("há ponto sem chave (campo Ponto vazio)."));
        bool perdeu = false;
        // Characters with no Windows-1252 equivalent set perdeu. Refusing them keeps two different
        // keys from becoming the same stored text.
        const QByteArray b = ParaCp1252(p.ponto, &perdeu);
        if (perdeu || b.contains('\0'))
            recusar(QStringLiteral("a chave \"%1\" tem caracteres que o campo Ponto não aceita.").arg(p.ponto));
        // Measured after the conversion, since that is what the field holds: 10 bytes pass, 11 are
        // refused.
        if (b.size() > kTamanhoChave)
            recusar(QStringLiteral("a chave \"%1\" tem %2 caracteres; o campo Ponto aceita no máximo %3.")
                        .arg(p.ponto)
                        .arg(b.size())
                        .arg(kTamanhoChave));
        const QByteArray desc = ParaCp1252(p.descricao);
        if (desc.size() > kTamanhoDescricao)
            recusar(
                QStringLiteral("a descrição do ponto \"%1\" tem %2 caracteres; o campo Descrição aceita no máximo %3.")
                    .arg(p.ponto)
                    .arg(desc.size())
                    .arg(kTamanhoDescricao));
        chaves << p.ponto;
    }
    // Sorting puts equal keys side by side, so comparing neighbours is enough to find a
    // repetition. It uses CompararChaves, as the table search does, so keys that comparison treats
    // as equal count as repeated even if written differently.
    std::sort(chaves.begin(), chaves.end(),
              [](const QString& a, const QString& b) { return CompararChaves(a, b) < 0; });
    for (int i = 1; i < chaves.size(); ++i)
        if (CompararChaves(chaves[i - 1], chaves[i]) == 0)
            recusar(QStringLiteral("a chave \"%1\" aparece mais de uma vez.").arg(chaves[i]));
}

} // namespace

QStringList CamadasDoArquivo(const QString& arquivo, bool permitirVirtual)
{
    // Opens with the same options as the import, so the names offered here are the ones LerCamada
    // will find.
    DatasetGdal d = AbrirVetorLeitura(arquivo, OpcoesAbertura(arquivo), permitirVirtual);
    QStringList l;
    for (int i = 0; i < d->GetLayerCount(); ++i)
        l << QString::fromUtf8(d->GetLayer(i)->GetName());
    return l;
}

QStringList CamposDaCamada(const QString& arquivo, const QString& camada, bool permitirVirtual)
{
    DatasetGdal d = AbrirVetorLeitura(arquivo, OpcoesAbertura(arquivo), permitirVirtual);
    OGRLayer* l = EscolherCamada(*d, arquivo, camada);
    QStringList campos;
    OGRFeatureDefn* defn = l->GetLayerDefn();
    for (int i = 0; i < defn->GetFieldCount(); ++i)
        campos << QString::fromUtf8(defn->GetFieldDefn(i)->GetNameRef());
    return campos;
}

PreviaImportacaoSig PrepararImportacaoSig(const ParametrosImportacaoSig& p, const MetadadosProjeto& projeto)
{
    IniciarGdal();
    // Equal flags mean that both forms were given or neither was; exactly one is required.
    if (p.campos.has_value() == p.referencia.has_value())
        throw ErroTarvik(
            QStringLiteral("Indique os seis campos das coordenadas ou a camada de referência (uma das duas formas)."));
    // Written as a negated condition so that NaN, which fails every comparison, is refused
    // together with zero, negatives and infinity.
    if (p.referencia && p.pareamento == Pareamento::Distancia &&
        !(p.distanciaMaxima > 0 && std::isfinite(p.distanciaMaxima)))
        throw ErroTarvik(QStringLiteral("A distância máxima do pareamento tem de ser maior que zero."));

    const bool campos = p.campos.has_value();
    CamadaLida teste = LerCamada(p.teste, p.descricao, campos ? &*p.campos : nullptr, p.permitirVirtual);
    std::optional<CamadaLida> ref;
    if (p.referencia) {
        // Sem chave própria, a referência usa o mesmo nome de campo do teste; no pareamento por
        // distância a chave só nomeia os pontos sem par, e pode faltar.
        OrigemCamada o = *p.referencia;
        const bool propria = !o.chave.isEmpty();
        if (!propria)
            o.chave = p.teste.chave;
        // The key may be missing only when it was inherited from the test layer and pairing is by
        // distance. A key named for the reference itself must exist.
        ref = LerCamada(o, {}, nullptr, p.permitirVirtual, !propria && p.pareamento == Pareamento::Distancia);
    }

    PreviaImportacaoSig pr;
    pr.arquivo = teste.arquivo;
    pr.camada = teste.camada;
    pr.ignoradas = teste.ignoradas + (ref ? ref->ignoradas : 0);
    // The order gives the test layer precedence in SistemaDestino. The pointers refer to the local
    // variables, which stay in place until the end.
    QVector<const CamadaLida*> todas{&teste};
    if (ref) {
        pr.arquivoReferencia = ref->arquivo;
        pr.camadaReferencia = ref->camada;
        todas.append(&*ref);
    }
    // Comes before SistemaDestino so that metric coordinates labelled as degrees get the message
    // about the wrong declaration, not the general refusal of systems in degrees.
    ConferirFaixaGraus(teste, campos);
    if (ref)
        ConferirFaixaGraus(*ref, false);
    pr.sistema = SistemaDestino(projeto, todas, campos, pr.gravarSistema);
    // Both layers must be in the target system before pairing: ParearPorDistancia subtracts their
    // coordinates directly.
    TransformarCamada(teste, pr.sistema, campos);
    if (ref)
        TransformarCamada(*ref, pr.sistema, false);

    if (campos) {
        pr.pontos.reserve(teste.pontos.size());
        for (const PontoLido& l : teste.pontos) {
            PontoImportado x;
            x.ponto = l.chave;
            x.descricao = l.descricao;
            x.eTeste = *l.campos[0];
            x.nTeste = *l.campos[1];
            x.hTeste = l.campos[2];
            x.eReferencia = *l.campos[3];
            x.nReferencia = *l.campos[4];
            x.hReferencia = l.campos[5];
            pr.pontos.append(std::move(x));
        }
    } else if (p.pareamento == Pareamento::Chave) {
        ParearPorChave(teste, *ref, pr);
    } else {
        ParearPorDistancia(teste, *ref, p.distanciaMaxima, pr);
    }
    if (pr.pontos.isEmpty())
        Recusar(teste, QStringLiteral("nenhum ponto foi pareado com a referência (%1 sem par, %2 ambíguos).")
                           .arg(pr.naoPareados.size())
                           .arg(pr.ambiguos.size()));
    // Runs on the paired points alone; an overlong key on a point that found no pair doesn't block
    // the import.
    ConferirCampos(pr, Local(teste.arquivo, teste.camada));
    return pr;
}

Registro RegistroDoPonto(const PontoImportado& p)
{
    const Esquema& e = EsquemaDados();
    Registro r;
    r.valores.resize(e.campos.size());
    auto por = [&](const QString& campo, const ValorCampo& v) { r.valores[e.IndiceCampo(campo)] = v; };
    // A missing height becomes monostate, which GravarImportacaoSig leaves unset, so it isn't
    // stored as a measured 0.
    auto numero = [](const std::optional<double>& v) { return v ? ValorCampo(*v) : ValorCampo(std::monostate{}); };
    por(campos::Ponto, p.ponto);
    por(campos::Descricao, p.descricao.isEmpty() ? ValorCampo(std::monostate{}) : ValorCampo(p.descricao));
    por(campos::EImagem, p.eTeste);
    por(campos::NImagem, p.nTeste);
    por(campos::HImagem, numero(p.hTeste));
    por(campos::ECampo, p.eReferencia);
    por(campos::NCampo, p.nReferencia);
    por(campos::HCampo, numero(p.hReferencia));
    return r;
}

QString MensagemTabelaNaoVazia(int registros)
{
    return QStringLiteral("A tabela de coordenadas já tem %1 ponto(s). Escolha substituir os pontos ou acrescentar os "
                          "novos a eles.")
        .arg(registros);
}

int GravarImportacaoSig(Tabela& t, const PreviaImportacaoSig& previa, ModoGravacao modo, const QString& pastaProjeto)
{
    // Remembers how the table arrived: one that was already open is left open on success and on
    // failure.
    const bool jaAberta = t.Active();
    t.Open();
    try {
        const int existentes = t.RecordCount();
        if (existentes > 0 && modo == ModoGravacao::Recusar)
            throw ErroTarvik(MensagemTabelaNaoVazia(existentes));
        // Looks for conflicts with stored keys before the batch begins, so a clash on the last
        // point leaves the table as it was. Repetitions among the new points were already ruled
        // out by ConferirCampos.
        if (existentes > 0 && modo == ModoGravacao::Acrescentar) {
            // As chaves da tabela estão em ordem: busca binária de cada chave nova.
            const int k = t.EsquemaTabela().chave;
            const QVector<Registro>& regs = t.Registros();
            for (const PontoImportado& p : previa.pontos) {
                // Os valores saem por cópia do registro compacto.
                const auto chave = [k](const Registro& r) {
                    const ValorCampo v = r.valores[k];
                    const QString* s = std::get_if<QString>(&v);
                    return s ? *s : QString();
                };
                // Finds the first stored key not below the new one; only that record can be equal.
                // This holds as long as the records follow the order of CompararChaves.
                const auto it =
                    std::lower_bound(regs.begin(), regs.end(), p.ponto, [&](const Registro& r, const QString& c) {
                        return CompararChaves(chave(r), c) < 0;
                    });
                if (it != regs.end() && CompararChaves(chave(*it), p.ponto) == 0)
                    throw ErroTarvik(QStringLiteral("Violação de chave: o valor '%1' já existe na tabela %2.")
                                         .arg(p.ponto, t.EsquemaTabela().nomeTabela));
            }
        }
        {
            // Tudo conferido: a escrita em disco é uma só, no fim do lote.
            Tabela::Lote lote(t);
            // Only Substituir empties the table. Recusar reaches this point just when the table
            // had no records, and then adds like Acrescentar.
            if (modo == ModoGravacao::Substituir)
                t.ApagarTodos();
            // Em ordem de chave cada registro novo vai para o fim da tabela, sem busca.
            QVector<const PontoImportado*> ordem;
            ordem.reserve(previa.pontos.size());
            for (const PontoImportado& p : previa.pontos)
                ordem.append(&p);
            std::sort(ordem.begin(), ordem.end(), [](const PontoImportado* a, const PontoImportado* b) {
                return CompararChaves(a->ponto, b->ponto) < 0;
            });
            for (const PontoImportado* p : ordem) {
                const Registro r = RegistroDoPonto(*p);
                t.Append();
                // Values without content are skipped, so those fields keep what Append gave them.
                for (int i = 0; i < r.valores.size(); ++i)
                    if (!std::holds_alternative<std::monostate>(r.valores[i]))
                        t.SetValor(i, r.valores[i]);
                t.Post();
            }
        }
    } catch (...) {
        if (!jaAberta)
            t.Close();
        throw;
    }
    if (!jaAberta)
        t.Close();
    // The system is stored after the points, so a failure in the table leaves the project metadata
    // untouched. Reading the metadata first and changing two members preserves the rest.
    if (previa.gravarSistema) {
        MetadadosProjeto m = LerMetadadosProjeto(pastaProjeto);
        m.epsg = previa.sistema.epsg;
        m.nomeSrc = previa.sistema.nome;
        GravarMetadadosProjeto(pastaProjeto, m);
    }
    return static_cast<int>(previa.pontos.size());
}

} // namespace sig
