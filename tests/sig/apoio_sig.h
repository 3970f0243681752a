#pragma once
// Projeto temporário e camadas SIG de teste: GeoJSON escrito à mão e convertido pelo
// ogr2ogr de verdade para os outros formatos.
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "comum/apoio.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "data/metadados_projeto.h"

namespace apoio_sig {

struct PontoTeste {
    QString id;
    double x, y;
    std::optional<double> z;
    QString extra; // propriedades a mais, já em JSON ("\"desc\": \"a\"")
};

// FeatureCollection de pontos; 'crs' vai no membro "crs" que o GDAL lê (sem ele, um GeoJSON
// está em WGS 84 geográfico).
inline QByteArray GeoJson(const QVector<PontoTeste>& pontos, const QString& crs = QStringLiteral("EPSG:31983"))
{
    QByteArray b = "{\"type\":\"FeatureCollection\",";
    if (!crs.isEmpty())
        b += "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"" + crs.toUtf8() + "\"}},";
    b += "\"features\":[";
    for (int i = 0; i < pontos.size(); ++i) {
        const PontoTeste& p = pontos[i];
        if (i)
            b += ',';
        QByteArray coords = QByteArray::number(p.x, 'g', 17) + ',' + QByteArray::number(p.y, 'g', 17);
        if (p.z)
            coords += ',' + QByteArray::number(*p.z, 'g', 17);
        b += "{\"type\":\"Feature\",\"properties\":{\"id\":\"" + p.id.toUtf8() + "\"";
        if (!p.extra.isEmpty())
            b += ',' + p.extra.toUtf8();
        b += "},\"geometry\":{\"type\":\"Point\",\"coordinates\":[" + coords + "]}}";
    }
    b += "]}";
    return b;
}

// ogr2ogr de verdade; devolve a saída de erro se falhar.
inline QString Ogr2ogr(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ogr2ogr"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" (ogr2ogr falhou)");
    return {};
}

class Projeto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.path() + QLatin1Char('/');
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaNbr());
        dados.SetDatabaseName(pasta);
    }
    QString Arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString c = dir.filePath(nome);
        apoio::GravarArquivo(c, conteudo);
        return c;
    }
    // Converte um GeoJSON para o formato dado (nome de driver do ogr2ogr) com 'extras'.
    QString Converter(const QString& geojson, const QString& destino, const QString& formato,
                      const QStringList& extras = {})
    {
        const QString c = dir.filePath(destino);
        const QString erro = Ogr2ogr(QStringList{QStringLiteral("-f"), formato} + extras + QStringList{c, geojson});
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return c;
    }
    QVector<Registro> NoDisco()
    {
        dados.Open();
        const QVector<Registro> r = dados.Registros();
        dados.Close();
        return r;
    }
    static ValorCampo Valor(const Registro& r, const char* campo)
    {
        return r.valores[EsquemaDados().IndiceCampo(QString::fromUtf8(campo))];
    }
    static double Num(const Registro& r, const char* campo)
    {
        const ValorCampo v = Valor(r, campo);
        return std::holds_alternative<double>(v) ? std::get<double>(v) : -999999.0;
    }
    static QString Txt(const Registro& r, const char* campo)
    {
        const ValorCampo v = Valor(r, campo);
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    }
    QStringList Chaves()
    {
        QStringList l;
        for (const Registro& r : NoDisco())
            l << Txt(r, "Ponto");
        return l;
    }
    // Um ponto já gravado, para ver que uma recusa não o toca.
    void GravarUmPonto(const QString& chave)
    {
        dados.Open();
        dados.Append();
        dados.SetString(QStringLiteral("Ponto"), chave);
        dados.SetFloat(QStringLiteral("E_Imagem"), 1);
        dados.Post();
        dados.Close();
    }

    QTemporaryDir dir;
    QString pasta;
    Tabela dados{EsquemaDados()};
};

} // namespace apoio_sig
