/*
 * Opens a vector file read-only through GDAL and copies its content into plain Qt structures that
 * tests can compare. NomesCamadas lists the layers; Ler picks one and returns a Camada with its
 * properties and one Feicao per feature, each with its attribute values, declared types and
 * vertices. Everything is copied before the dataset is closed, so the results do not depend on
 * GDAL objects. A file that cannot be opened raises no error: it gives an empty list, or a Camada
 * with aberta still false.
 */
#pragma once
// Leitura de volta, pela API do OGR, do que a exportação para SIG gravou.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace leitura_ogr {

struct Vertice {
    double x = 0, y = 0, z = 0;
};

struct Feicao {
    QMap<QString, QVariant> campos; // nulo: QVariant inválido
    QVector<Vertice> vertices;      // ponto: um; linha: os dela; sem geometria: nenhum
    bool temGeometria = false;
    // A field that the layer does not have gives an empty string.
    QString tipoCampo(const QString& nome) const { return tipos.value(nome); }
    QMap<QString, QString> tipos; // "String", "Real", "Integer(Boolean)"...
};

struct Camada {
    // Tells a file or layer that could not be opened (false) from one that opened but has no
    // features.
    bool aberta = false;
    QString nome;
    OGRwkbGeometryType geometria = wkbUnknown;
    int epsg = 0; // 0: sem sistema ou não identificado
    bool temSrc = false;
    bool geografico = false; // sistema em graus
    bool indiceEspacial = false;
    QStringList nomesCampos;
    QVector<Feicao> feicoes;
};

inline QStringList NomesCamadas(const QString& arquivo)
{
    // The drivers must be registered before Open; repeating the call is harmless.
    GDALAllRegister();
    QStringList l;
    GDALDataset* ds = GDALDataset::Open(arquivo.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
    if (!ds)
        return l;
    for (int i = 0; i < ds->GetLayerCount(); ++i)
        l << QString::fromUtf8(ds->GetLayer(i)->GetName());
    GDALClose(ds);
    return l;
}

// Camada pelo nome (vazio: a primeira).
inline Camada Ler(const QString& arquivo, const QString& nome = {})
{
    GDALAllRegister();
    Camada c;
    GDALDataset* ds = GDALDataset::Open(arquivo.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
    if (!ds)
        return c;
    // The layer belongs to the dataset and is valid only until GDALClose. An unknown name gives
    // null and leaves c as it was initialised.
    OGRLayer* l = nome.isEmpty() ? ds->GetLayer(0) : ds->GetLayerByName(nome.toUtf8().constData());
    if (l) {
        c.aberta = true;
        c.nome = QString::fromUtf8(l->GetName());
        c.geometria = l->GetGeomType();
        c.indiceEspacial = l->TestCapability(OLCFastSpatialFilter);
        if (const OGRSpatialReference* s = l->GetSpatialRef()) {
            c.temSrc = true;
            c.geografico = s->IsGeographic();
            // AutoIdentifyEPSG changes the object it is called on, and the one from the layer is
            // const and owned by it, so the search for a code runs on a copy.
            OGRSpatialReference copia(*s);
            copia.AutoIdentifyEPSG();
            const char* autoridade = copia.GetAuthorityName(nullptr);
            const char* codigo = copia.GetAuthorityCode(nullptr);
            if (autoridade && codigo && QByteArray(autoridade) == "EPSG")
                c.epsg = QByteArray(codigo).toInt();
        }
        OGRFeatureDefn* def = l->GetLayerDefn();
        for (int i = 0; i < def->GetFieldCount(); ++i)
            c.nomesCampos << QString::fromUtf8(def->GetFieldDefn(i)->GetNameRef());
        l->ResetReading();
        while (OGRFeature* f = l->GetNextFeature()) {
            Feicao x;
            for (int i = 0; i < def->GetFieldCount(); ++i) {
                const OGRFieldDefn* fd = def->GetFieldDefn(i);
                const QString n = QString::fromUtf8(fd->GetNameRef());
                QString tipo = QString::fromUtf8(OGRFieldDefn::GetFieldTypeName(fd->GetType()));
                if (fd->GetSubType() == OFSTBoolean)
                    tipo += QStringLiteral("(Boolean)");
                x.tipos.insert(n, tipo);
                // An absent field and an explicit null both become an invalid QVariant, so they
                // differ from 0 and from an empty string.
                if (!f->IsFieldSetAndNotNull(i)) {
                    x.campos.insert(n, QVariant());
                } else if (fd->GetType() == OFTReal) {
                    x.campos.insert(n, f->GetFieldAsDouble(i));
                } else if (fd->GetType() == OFTInteger || fd->GetType() == OFTInteger64) {
                    // Booleans also land here as 0 or 1, since OGR stores them as an integer
                    // subtype; tipos keeps the distinction.
                    x.campos.insert(n, static_cast<qlonglong>(f->GetFieldAsInteger64(i)));
                } else {
                    x.campos.insert(n, QString::fromUtf8(f->GetFieldAsString(i)));
                }
            }
            if (const OGRGeometry* g = f->GetGeometryRef(); g && !g->IsEmpty()) {
                x.temGeometria = true;
                // Flattening drops the Z and M variants, so a 3D point is handled as a point.
                // Other kinds, such as polygons, set temGeometria but leave vertices empty.
                const auto tipo = wkbFlatten(g->getGeometryType());
                if (tipo == wkbPoint) {
                    const auto* p = g->toPoint();
                    x.vertices.append({p->getX(), p->getY(), p->getZ()});
                } else if (tipo == wkbLineString) {
                    const auto* ls = g->toLineString();
                    for (int k = 0; k < ls->getNumPoints(); ++k)
                        x.vertices.append({ls->getX(k), ls->getY(k), ls->getZ(k)});
                }
            }
            c.feicoes.append(x);
            // GetNextFeature hands ownership to the caller. The geometry g belongs to f, so its
            // vertices are copied before this.
            OGRFeature::DestroyFeature(f);
        }
    }
    GDALClose(ds);
    return c;
}

} // namespace leitura_ogr
