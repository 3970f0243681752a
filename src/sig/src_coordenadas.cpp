/*
 * Turns EPSG codes and OGR references into system descriptions, suggests a UTM zone for data in
 * degrees, and converts points between systems through PROJ. A reference goes through a chain of
 * lookups that ends in a code or in 0. The suggestion runs from mean longitude to zone, then to
 * code, then to the catalogue name quoted in the refusal message. A transformation is checked and
 * built once in its constructor and then applied point by point, with a null handle standing for
 * identity. Unknown target codes and impossible transformations throw, while a point that fails to
 * convert just returns false.
 */
#include "sig/src_coordenadas.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <ogr_spatialref.h>

#include "core/erro.h"
#include "sig/gdal_comum.h"

namespace sig {

namespace {

constexpr int kSirgas2000 = 4674;

// Código EPSG de uma referência: o da autoridade, ou o que o GDAL reconhece.
int CodigoEpsg(const OGRSpatialReference& ref)
{
    // The key selects the node whose authority is read. With a null key, for systems neither
    // projected nor geographic, GDAL reads the root node.
    const char* chave = ref.IsProjected() ? "PROJCS" : (ref.IsGeographic() ? "GEOGCS" : nullptr);
    const char* autoridade = ref.GetAuthorityName(chave);
    const char* codigo = ref.GetAuthorityCode(chave);
    if (autoridade && codigo && QByteArray(autoridade).compare("EPSG", Qt::CaseInsensitive) == 0)
        return QByteArray(codigo).toInt();
    // Arquivos .prj e WKT sem autoridade: procura o sistema equivalente no catálogo do PROJ.
    OGRSpatialReference copia(ref);
    // Identification writes the authority it finds into the object, so it runs on a copy and the
    // caller's reference stays unchanged.
    if (copia.AutoIdentifyEPSG() == OGRERR_NONE) {
        autoridade = copia.GetAuthorityName(chave);
        codigo = copia.GetAuthorityCode(chave);
        if (autoridade && codigo && QByteArray(autoridade).compare("EPSG", Qt::CaseInsensitive) == 0)
            return QByteArray(codigo).toInt();
    }
    int* confianca = nullptr;
    int n = 0;
    OGRSpatialReferenceH* achados = ref.FindMatches(nullptr, &n, &confianca);
    int epsg = 0;
    // GDAL sorts matches by decreasing confidence, from 0 to 100, so testing the first is enough.
    // Below 90 the code stays 0, meaning unidentified.
    if (achados && n > 0 && confianca[0] >= 90) {
        const auto* melhor = OGRSpatialReference::FromHandle(achados[0]);
        const char* a = melhor->GetAuthorityName(nullptr);
        const char* c = melhor->GetAuthorityCode(nullptr);
        if (a && c && QByteArray(a).compare("EPSG", Qt::CaseInsensitive) == 0)
            epsg = QByteArray(c).toInt();
    }
    // The matches own the strings read above, so the code is converted to a number before they are
    // released.
    OSRFreeSRSArray(achados);
    CPLFree(confianca);
    return epsg;
}

// Throws like SistemaDoEpsg when the catalogue lacks the code.
QString NomeUtm(int epsg)
{
    // Nome em português a partir do nome do catálogo ("... / UTM zone 23S").
    QString nome = SistemaDoEpsg(epsg).nome;
    nome.replace(QStringLiteral("UTM zone"), QStringLiteral("UTM zona"));
    return nome;
}

} // namespace

SistemaCoordenadas SistemaDoEpsg(int epsg)
{
    IniciarGdal();
    CapturaErrosGdal erros;
    OGRSpatialReference ref;
    if (epsg <= 0 || ref.importFromEPSG(epsg) != OGRERR_NONE)
        throw ErroTarvik(QStringLiteral("Sistema de coordenadas desconhecido: EPSG:%1.").arg(epsg));
    SistemaCoordenadas s;
    s.epsg = epsg;
    s.nome = QString::fromUtf8(ref.GetName() ? ref.GetName() : "");
    s.geografico = ref.IsGeographic();
    return s;
}

std::optional<int> LerCodigoEpsg(const QString& texto)
{
    // Nine digits at most keep the value within int. Zero has a valid form here and is refused
    // later by SistemaDoEpsg.
    static const QRegularExpression re(QStringLiteral("^\\s*(?:EPSG:)?([0-9]{1,9})\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

std::optional<SistemaCoordenadas> SistemaDaReferencia(const OGRSpatialReference* ref)
{
    if (!ref)
        return std::nullopt;
    IniciarGdal();
    CapturaErrosGdal erros;
    SistemaCoordenadas s;
    // An unidentified system is still returned, with epsg 0 and its name; only a null reference
    // gives no value.
    s.epsg = CodigoEpsg(*ref);
    s.nome = QString::fromUtf8(ref->GetName() ? ref->GetName() : "");
    s.geografico = ref->IsGeographic();
    return s;
}

int ZonaUtm(double longitude)
{
    // Longitude -43.2 gives 136.8 / 6 = 22.8, floor 22, zone 23. Longitude 180 would give 61, so
    // the clamp brings it to 60.
    const int z = static_cast<int>(std::floor((longitude + 180.0) / 6.0)) + 1;
    return std::clamp(z, 1, 60);
}

int EpsgUtmSugerido(int epsgGeografico, double longitudeMedia, double latitudeMedia)
{
    const int zona = ZonaUtm(longitudeMedia);
    // Latitude 0 counts as north.
    const bool sul = latitudeMedia < 0;
    if (epsgGeografico == kSirgas2000) {
        // SIRGAS 2000 / UTM: 31965–31976 para 11N–22N, 31977–31985 para 17S–25S.
        if (!sul && zona >= 11 && zona <= 22)
            return 31954 + zona;
        // Zone 23S gives 31960 + 23 = 31983.
        if (sul && zona >= 17 && zona <= 25)
            return 31960 + zona;
    }
    // SIRGAS 2000 data outside those ranges also lands here: zone 26S gives 32726.
    return (sul ? 32700 : 32600) + zona;
}

QString MensagemSistemaEmGraus(int epsgGeografico, double longitudeMedia, double latitudeMedia)
{
    const int sugerido = EpsgUtmSugerido(epsgGeografico, longitudeMedia, latitudeMedia);
    // Each arg call fills the lowest marker left, so the order must remain source code, name,
    // suggested code.
    return QStringLiteral("As coordenadas estão em graus (EPSG:%1). Escolha um sistema projetado, por exemplo %2 "
                          "(EPSG:%3).")
        .arg(epsgGeografico)
        .arg(NomeUtm(sugerido))
        .arg(sugerido);
}

QString MensagemSistemaEmGrausSemDados(int epsgGeografico)
{
    return QStringLiteral("O sistema EPSG:%1 está em graus. Escolha um sistema projetado, por exemplo SIRGAS 2000 / "
                          "UTM (EPSG:31978 a 31985 para as zonas 18S a 25S).")
        .arg(epsgGeografico);
}

void Transformacao::Apagar::operator()(OGRCoordinateTransformation* c) const
{
    OGRCoordinateTransformation::DestroyCT(c);
}

Transformacao::Transformacao(const OGRSpatialReference& origem, int epsgDestino)
{
    IniciarGdal();
    CapturaErrosGdal erros;
    OGRSpatialReference destino;
    if (destino.importFromEPSG(epsgDestino) != OGRERR_NONE)
        throw ErroTarvik(QStringLiteral("Sistema de coordenadas desconhecido: EPSG:%1.").arg(epsgDestino));
    // EPSG:4674, for one, defines latitude first; this strategy makes x the longitude. Both
    // systems need it before IsSame, which also compares the axis mapping.
    destino.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference o(origem);
    o.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Leaving m_ct null marks the identity, and Transformar then returns the point untouched.
    if (o.IsSame(&destino))
        return;
    m_ct.reset(OGRCreateCoordinateTransformation(&o, &destino));
    if (!m_ct) {
        const QString nome = QString::fromUtf8(o.GetName() ? o.GetName() : "?");
        throw ErroTarvik(
            QStringLiteral("Não é possível transformar as coordenadas de \"%1\" para EPSG:%2%3.")
                .arg(nome)
                .arg(epsgDestino)
                .arg(erros.HouveErro() ? QStringLiteral(" (GDAL: %1)").arg(erros.UltimoErro()) : QString()));
    }
}

Transformacao::~Transformacao() = default;

bool Transformacao::Transformar(double& x, double& y, double& z) const
{
    if (!m_ct)
        return true;
    int ok = 0;
    // Coordinates are converted in place, so after a false return the caller must not rely on x, y
    // and z still holding the original values.
    if (!m_ct->Transform(1, &x, &y, &z, nullptr, &ok) || !ok)
        return false;
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

} // namespace sig
