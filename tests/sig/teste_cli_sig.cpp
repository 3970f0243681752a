// tarvik-cli importar-sig e projeto, de verdade: saída JSON, códigos de saída e o que fica no disco.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "apoio_sig.h"

using namespace apoio_sig;

namespace {

// Each test gets a fresh temporary project from the base fixture, with empty tables. The CLI works
// on that folder, and Chaves() and LerMetadadosProjeto() then read the disk back, so the JSON
// reply is not the sole evidence of what was written.
class CliSig : public Projeto {
protected:
    apoio::Saida Cli(const QStringList& args) { return apoio::ExecutarCli(args); }
    // For runs that must succeed: a non-zero code is recorded as a failure, but the test goes on
    // with whatever object could be parsed. Runs expected to fail use Cli() directly.
    QJsonObject Json(const apoio::Saida& s)
    {
        EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
        return QJsonDocument::fromJson(s.saida).object();
    }
    // Returns the full path of the written layer. The file name matters, because the CLI reports
    // the layer as "a" for a.geojson.
    QString Camada(const QString& nome, const QVector<PontoTeste>& pontos,
                   const QString& crs = QStringLiteral("EPSG:31983"))
    {
        return Arquivo(nome, GeoJson(pontos, crs));
    }
};

// The steps share one project on disk and depend on their order: the preview needs an empty table,
// and the refusals need the two points saved by the import.
TEST_F(CliSig, SeisCamposComPreviaRecusaSubstituirEAcrescentar)
{
    // Both points have the same geometry (1, 2) and no height, so the values expected below can
    // come from the attributes alone, not from the geometry.
    const QString a =
        Camada(QStringLiteral("a.geojson"),
               {{QStringLiteral("P1"),
                 1,
                 2,
                 {},
                 QStringLiteral("\"d\":\"um\",\"xt\":10,\"yt\":20,\"zt\":1,\"xr\":11,\"yr\":21,\"zr\":2")},
                {QStringLiteral("P2"),
                 1,
                 2,
                 {},
                 QStringLiteral("\"d\":\"dois\",\"xt\":30,\"yt\":40,\"zt\":3,\"xr\":31,\"yr\":41,\"zr\":4")}});
    // The order in --campos decides the target columns: the first three go to the image side and
    // the last three to the field side. For P2, xt = 30 becomes E_Imagem and zr = 4 becomes
    // H_Campo.
    const QStringList base = {QStringLiteral("importar-sig"),
                              pasta,
                              a,
                              QStringLiteral("--chave"),
                              QStringLiteral("id"),
                              QStringLiteral("--descricao"),
                              QStringLiteral("d"),
                              QStringLiteral("--campos"),
                              QStringLiteral("xt,yt,zt,xr,yr,zr")};
    // Prévia: o JSON completo, nada gravado.
    const QJsonObject p = Json(Cli(base + QStringList{QStringLiteral("--previa")}));
    EXPECT_EQ(p.value(QStringLiteral("camada")).toString(), QStringLiteral("a"));
    EXPECT_FALSE(p.value(QStringLiteral("gravado")).toBool());
    // pontos counts what was read and pontos_importados what was saved, hence 2 and 0 in a
    // preview.
    EXPECT_EQ(p.value(QStringLiteral("pontos")).toInt(), 2);
    EXPECT_EQ(p.value(QStringLiteral("pontos_importados")).toInt(), 0);
    // A missing key would be undefined, for which isNull() is false, so referencia has to be
    // present and null.
    EXPECT_TRUE(p.value(QStringLiteral("referencia")).isNull());
    EXPECT_EQ(p.value(QStringLiteral("src")).toObject().value(QStringLiteral("epsg")).toInt(), 31983);
    EXPECT_FALSE(p.value(QStringLiteral("src_definido_no_projeto")).toBool());
    const QJsonObject linha = p.value(QStringLiteral("previa")).toArray().at(1).toObject();
    EXPECT_EQ(linha.value(QStringLiteral("Ponto")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(linha.value(QStringLiteral("Descrição")).toString(), QStringLiteral("dois"));
    EXPECT_EQ(linha.value(QStringLiteral("E_Imagem")).toDouble(), 30);
    EXPECT_EQ(linha.value(QStringLiteral("H_Campo")).toDouble(), 4);
    EXPECT_TRUE(Chaves().isEmpty());
    // The preview reports the layer's EPSG:31983 but must not store it; 0 is what a project
    // without a system reads back.
    EXPECT_EQ(LerMetadadosProjeto(pasta).epsg, 0);

    // Same arguments without --previa. The table is still empty, so no replace or append option is
    // needed, and the project without a system takes over the layer's.
    const QJsonObject g = Json(Cli(base));
    EXPECT_EQ(g.value(QStringLiteral("pontos_importados")).toInt(), 2);
    EXPECT_TRUE(g.value(QStringLiteral("src_definido_no_projeto")).toBool());
    EXPECT_EQ(LerMetadadosProjeto(pasta).epsg, 31983);
    EXPECT_EQ(Chaves(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));

    const apoio::Saida recusa = Cli(base);
    EXPECT_EQ(recusa.codigo, 1);
    EXPECT_EQ(QString::fromUtf8(recusa.erro).trimmed(),
              QStringLiteral("A tabela de coordenadas já tem 2 ponto(s). Use --substituir ou --acrescentar."));
    // Appending gets past the previous refusal but meets the existing key P1, so the run fails
    // with code 1.
    const apoio::Saida conflito = Cli(base + QStringList{QStringLiteral("--acrescentar")});
    EXPECT_EQ(conflito.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(conflito.erro).contains(QStringLiteral("Violação de chave: o valor 'P1'")));
    EXPECT_EQ(Json(Cli(base + QStringList{QStringLiteral("--substituir")}))
                  .value(QStringLiteral("pontos_importados"))
                  .toInt(),
              2);
    // Two keys, not four: the old points were replaced, and the failed append left no extras
    // behind.
    EXPECT_EQ(Chaves().size(), 2);
}

TEST_F(CliSig, ProjetoMudaSoOQueFoiDado)
{
    const QJsonObject a =
        Json(Cli({QStringLiteral("projeto"), pasta, QStringLiteral("--src"), QStringLiteral("EPSG:31983"),
                  QStringLiteral("--produto"), QStringLiteral("Ortoimagem 2024")}));
    EXPECT_EQ(a.value(QStringLiteral("produto")).toString(), QStringLiteral("Ortoimagem 2024"));
    EXPECT_EQ(a.value(QStringLiteral("src")).toObject().value(QStringLiteral("epsg")).toInt(), 31983);
    EXPECT_EQ(a.value(QStringLiteral("src")).toObject().value(QStringLiteral("nome")).toString(),
              QStringLiteral("SIRGAS 2000 / UTM zone 23S"));
    // Gives --local alone; the product and the system stored by the previous call must survive.
    const QJsonObject b =
        Json(Cli({QStringLiteral("projeto"), pasta, QStringLiteral("--local"), QStringLiteral("Campinas")}));
    EXPECT_EQ(b.value(QStringLiteral("produto")).toString(), QStringLiteral("Ortoimagem 2024"));
    EXPECT_EQ(b.value(QStringLiteral("local")).toString(), QStringLiteral("Campinas"));
    EXPECT_EQ(b.value(QStringLiteral("src")).toObject().value(QStringLiteral("epsg")).toInt(), 31983);

    struct Caso {
        const char* src;
        int codigo;
        QString mensagem;
    };
    // A well-formed code that is unknown or in degrees is refused with 1, while text that is not
    // EPSG:N is a usage error with 2.
    const Caso casos[] = {
        {"EPSG:999999", 1, QStringLiteral("Sistema de coordenadas desconhecido: EPSG:999999.")},
        {"EPSG:4674", 1,
         QStringLiteral("O sistema EPSG:4674 está em graus. Escolha um sistema projetado, por exemplo "
                        "SIRGAS 2000 / UTM (EPSG:31978 a 31985 para as zonas 18S a 25S).")},
        {"UTM23", 2, QStringLiteral("--src: use EPSG:N (ex.: EPSG:31983) ou nenhum.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.src);
        const apoio::Saida s =
            Cli({QStringLiteral("projeto"), pasta, QStringLiteral("--src"), QString::fromLatin1(c.src)});
        EXPECT_EQ(s.codigo, c.codigo);
        EXPECT_TRUE(QString::fromUtf8(s.erro).startsWith(c.mensagem)) << s.erro.toStdString();
        // Checked after each failed call: the system set at the start must stay in place.
        EXPECT_EQ(LerMetadadosProjeto(pasta).epsg, 31983);
    }
    // Removing the system is an explicit value, not the effect of leaving --src out. The epsg key
    // stays in the JSON as null.
    const QJsonObject n =
        Json(Cli({QStringLiteral("projeto"), pasta, QStringLiteral("--src"), QStringLiteral("nenhum")}));
    EXPECT_TRUE(n.value(QStringLiteral("src")).toObject().value(QStringLiteral("epsg")).isNull());
}

// Em graus sem sistema no projeto: recusa com a zona; com o sistema definido, a camada é transformada.
TEST_F(CliSig, GrausRecusadoDepoisTransformado)
{
    const QString t = Camada(QStringLiteral("t.geojson"),
                             {{QStringLiteral("A"), -46.5, -23.5, 700.0, {}},
                              {QStringLiteral("B"), -46.6, -23.6, 710.0, {}},
                              {QStringLiteral("C"), -46.7, -23.7, 720.0, {}}},
                             QStringLiteral("EPSG:4674"));
    // Referência em 31983 (valores do cs2cs para A e B; C sem par), deslocada 10 cm.
    const QString r = Camada(QStringLiteral("r.geojson"), {{QStringLiteral("ra"), 346837.8167, 7400329.0528, 700.5, {}},
                                                           {QStringLiteral("rb"), 336728.1, 7389155.3, 710.5, {}}});
    // The same list runs twice, before and after the project has a system, so the different
    // outcome comes from the project alone. The distance limit of 1 takes A with ra, which lie 0.1
    // apart in E once A is transformed.
    const QStringList args = {QStringLiteral("importar-sig"),
                              pasta,
                              t,
                              QStringLiteral("--chave"),
                              QStringLiteral("id"),
                              QStringLiteral("--referencia"),
                              r,
                              QStringLiteral("--parear"),
                              QStringLiteral("distancia:1")};
    const apoio::Saida s = Cli(args);
    // The suggested zone follows from the data: longitude -46.5 gives (180 - 46.5) / 6 = 22.25, so
    // zone 23, and the negative latitude makes it south.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(
        QString::fromUtf8(s.erro).trimmed(),
        QStringLiteral("As coordenadas estão em graus (EPSG:4674). Escolha um sistema projetado, por exemplo SIRGAS "
                       "2000 / UTM zona 23S (EPSG:31983)."));
    EXPECT_TRUE(Chaves().isEmpty());

    // The returned object is dropped; Json() is called for its check that the command succeeded.
    Json(Cli({QStringLiteral("projeto"), pasta, QStringLiteral("--src"), QStringLiteral("EPSG:31983")}));
    const QJsonObject o = Json(Cli(args));
    // Three points are read but one is saved, because points without a pair stay out of the table.
    // They are listed by key instead, on both sides.
    EXPECT_EQ(o.value(QStringLiteral("pontos_importados")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("nao_pareados")).toArray(),
              (QJsonArray{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(o.value(QStringLiteral("referencia_sem_par")).toArray(), QJsonArray{QStringLiteral("rb")});
    const QJsonObject a = o.value(QStringLiteral("previa")).toArray().at(0).toObject();
    EXPECT_EQ(a.value(QStringLiteral("Ponto")).toString(), QStringLiteral("A"));
    EXPECT_NEAR(a.value(QStringLiteral("E_Imagem")).toDouble(), 346837.7167, 0.001); // cs2cs, 1 mm
    EXPECT_NEAR(a.value(QStringLiteral("N_Imagem")).toDouble(), 7400329.0528, 0.001);
    // The height passes through the transformation unchanged. It also tells the layers apart, as
    // the reference has 700.5; in the same way, the 0.001 tolerance above excludes the reference's
    // E, which is 0.1 away.
    EXPECT_EQ(a.value(QStringLiteral("H_Imagem")).toDouble(), 700.0);
    EXPECT_EQ(Chaves(), QStringList{QStringLiteral("A")});
}

TEST_F(CliSig, ErrosDeUso)
{
    // The layer exists and can be read, so code 2 can't be put down to a missing file.
    const QString a = Camada(QStringLiteral("a.geojson"), {{QStringLiteral("P1"), 1, 2, {}, {}}});
    const QStringList base = {QStringLiteral("importar-sig"), pasta, a};
    // New cases belong at the end, since casos[1], which gives both --campos and --referencia, is
    // used again by index below. The others cover neither form, three fields instead of six, a
    // zero distance, an unknown pairing, both write modes at once, and --parear without a
    // reference.
    const QList<QStringList> casos = {
        {},
        {QStringLiteral("--campos"), QStringLiteral("a,b,c,d,e,f"), QStringLiteral("--referencia"), a},
        {QStringLiteral("--campos"), QStringLiteral("a,b,c")},
        {QStringLiteral("--referencia"), a, QStringLiteral("--parear"), QStringLiteral("distancia:0")},
        {QStringLiteral("--referencia"), a, QStringLiteral("--parear"), QStringLiteral("perto")},
        {QStringLiteral("--referencia"), a, QStringLiteral("--substituir"), QStringLiteral("--acrescentar")},
        {QStringLiteral("--campos"), QStringLiteral("a,b,c,d,e,f"), QStringLiteral("--parear"),
         QStringLiteral("chave")},
    };
    for (const QStringList& c : casos) {
        // The assertion prints just the exit codes, so the trace is what names the failing
        // options.
        SCOPED_TRACE(c.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(Cli(base + c).codigo, 2);
    }
    // Sem nenhuma das duas formas, a mensagem diz o que falta (e não "não os dois").
    EXPECT_TRUE(QString::fromUtf8(Cli(base).erro).startsWith(QStringLiteral("Informe --campos XT,YT,ZT,XR,YR,ZR")));
    EXPECT_TRUE(QString::fromUtf8(Cli(base + casos[1]).erro).contains(QStringLiteral("não os dois")));
    // One check after all the runs is enough to show that none of them left a point in the table.
    EXPECT_TRUE(Chaves().isEmpty());
}

} // namespace
