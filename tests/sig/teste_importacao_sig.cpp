// Importação de camadas SIG para a tabela de coordenadas: formatos, pareamento, sistemas de
// coordenadas e recusas (nada gravado em nenhuma recusa).
#include <QFile>
#include <QProcess>
#include <cmath>

#include "apoio_sig.h"
#include "core/erro.h"
#include "sig/importacao_sig.h"
#include "sig/src_coordenadas.h"

using namespace apoio_sig;

namespace {

// Camada única com as seis coordenadas em campos (e um ponto em 31983 na geometria).
QByteArray SeisCampos()
{
    // The geometry repeats xt and yt, but zt, xr, yr and zr exist as fields alone, and every value
    // differs enough that two swapped columns would show. P2 gives zt as the integer 11 where P1
    // gives 10.5, so a height written without decimals is read too.
    return GeoJson({{QStringLiteral("P1"),
                     346837.7,
                     7400329.0,
                     {},
                     QStringLiteral("\"desc\":\"marco á\",\"xt\":346837.7,\"yt\":7400329.0,\"zt\":10.5,"
                                    "\"xr\":346837.9,\"yr\":7400329.25,\"zr\":10.75")},
                    {QStringLiteral("P2"),
                     346900.0,
                     7400400.0,
                     {},
                     QStringLiteral("\"desc\":\"dois\",\"xt\":346900.0,\"yt\":7400400.0,\"zt\":11,"
                                    "\"xr\":346900.5,\"yr\":7400400.125,\"zr\":11.25")}},
                   QStringLiteral("EPSG:31983"));
}

sig::ParametrosImportacaoSig SeisParametros(const QString& arquivo)
{
    // Filling campos and leaving referencia unset selects the single-layer mode, where both sets
    // of coordinates come from the same feature and no pairing is needed.
    sig::ParametrosImportacaoSig p;
    p.teste.arquivo = arquivo;
    p.teste.chave = QStringLiteral("id");
    p.descricao = QStringLiteral("desc");
    // The order is test E, N, H and then reference E, N, H. The tests expect the first three in
    // the E_Imagem, N_Imagem and H_Imagem columns and the last three in the _Campo ones.
    p.campos = sig::CamposCoordenadas{QStringLiteral("xt"), QStringLiteral("yt"), QStringLiteral("zt"),
                                      QStringLiteral("xr"), QStringLiteral("yr"), QStringLiteral("zr")};
    return p;
}

// Fixture that joins the two import stages: preparing reads and checks the layers, recording
// writes the table. Tests about pairing call the first stage alone, and those about the table go
// through Importar.
class ImportacaoSig : public Projeto {
protected:
    // Returns the number of points written, and lets an ErroTarvik from either stage reach the
    // test. The default mode refuses a table that already has rows, so a test that imports twice
    // must choose another mode.
    int Importar(const sig::ParametrosImportacaoSig& p, sig::ModoGravacao modo = sig::ModoGravacao::Recusar)
    {
        // The metadata is read again at each call, so a coordinate system saved by one import is
        // the project's system in the next.
        const auto pr = sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta));
        return sig::GravarImportacaoSig(dados, pr, modo, pasta);
    }
    // Gives the key field for the test layer only. The reference key stays empty, and the tests
    // that leave it so expect the test layer's field name, here id, to be used on both sides.
    sig::ParametrosImportacaoSig DuasCamadas(const QString& teste, const QString& ref)
    {
        sig::ParametrosImportacaoSig p;
        p.teste.arquivo = teste;
        p.teste.chave = QStringLiteral("id");
        p.referencia = sig::OrigemCamada{ref, {}, {}, {}};
        return p;
    }
};

// O mesmo conteúdo em cada formato chega igual à tabela.
TEST_F(ImportacaoSig, SeisCamposEmCadaFormato)
{
    const QString geojson = Arquivo(QStringLiteral("pontos.geojson"), SeisCampos());
    struct Caso {
        const char* nome;
        QString arquivo;
    };
    // All four files derive from the same GeoJSON, so a difference in the results comes from the
    // format. UTF-8 is requested for the Shapefile so that the á in "marco á" survives the .dbf,
    // and the CSV driver writes no geometry unless asked, which leaves only the fields to read
    // there.
    const QVector<Caso> casos = {
        {"GeoJSON", geojson},
        {"GeoPackage", Converter(geojson, QStringLiteral("pontos.gpkg"), QStringLiteral("GPKG"))},
        {"Shapefile", Converter(geojson, QStringLiteral("pontos.shp"), QStringLiteral("ESRI Shapefile"),
                                {QStringLiteral("-lco"), QStringLiteral("ENCODING=UTF-8")})},
        {"CSV", Converter(geojson, QStringLiteral("pontos.csv"), QStringLiteral("CSV"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one table, so from the second on it already holds the two rows of the
        // previous case; Recusar would stop there.
        EXPECT_EQ(Importar(SeisParametros(c.arquivo), sig::ModoGravacao::Substituir), 2);
        const QVector<Registro> r = NoDisco();
        // ASSERT and not EXPECT, because the lines below index r[0] and r[1].
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(Txt(r[0], "Ponto"), QStringLiteral("P1"));
        EXPECT_EQ(Txt(r[0], "Descrição"), QStringLiteral("marco á"));
        // Valores exatos em binário: nenhuma conversão pode mudá-los.
        EXPECT_EQ(Num(r[0], "E_Imagem"), 346837.7);
        EXPECT_EQ(Num(r[0], "N_Imagem"), 7400329.0);
        EXPECT_EQ(Num(r[0], "H_Imagem"), 10.5);
        EXPECT_EQ(Num(r[0], "E_Campo"), 346837.9);
        EXPECT_EQ(Num(r[0], "N_Campo"), 7400329.25);
        EXPECT_EQ(Num(r[1], "H_Campo"), 11.25);
        EXPECT_EQ(Txt(r[1], "Ponto"), QStringLiteral("P2"));
    }
    // A camada em 31983 deu o sistema ao projeto, que não tinha nenhum.
    EXPECT_EQ(LerMetadadosProjeto(pasta).epsg, 31983);
    // The name comes in the English form of the EPSG registry ("zone"), unlike the suggestion
    // shown to the user in the message about degrees, which says "zona".
    EXPECT_EQ(LerMetadadosProjeto(pasta).nomeSrc, QStringLiteral("SIRGAS 2000 / UTM zone 23S"));
}

TEST_F(ImportacaoSig, DuasCamadasPorChave)
{
    // Three test points with the height in the geometry. P1 and P2 have a partner in the
    // reference; P3 has none.
    const QString t = Arquivo(QStringLiteral("teste.geojson"), GeoJson({{QStringLiteral("P1"), 1000, 2000, 5.0, {}},
                                                                        {QStringLiteral("P2"), 1100, 2100, 6.0, {}},
                                                                        {QStringLiteral("P3"), 1200, 2200, 7.0, {}}}));
    // A referência usa outro nome de campo para a chave e dá a altura num campo.
    const QString r =
        Arquivo(QStringLiteral("ref.geojson"),
                GeoJson({{QStringLiteral("x"), 1100.5, 2100.5, {}, QStringLiteral("\"cod\":\"P2\",\"alt\":6.5")},
                         {QStringLiteral("x"), 1000.5, 2000.5, {}, QStringLiteral("\"cod\":\"P1\",\"alt\":5.5")},
                         {QStringLiteral("x"), 1300, 2300, {}, QStringLiteral("\"cod\":\"P9\",\"alt\":1")}}));
    auto p = DuasCamadas(t, r);
    // Each layer may name its key differently. Here the reference's id is "x" in all three
    // features, so pairing by id instead of cod would find nothing.
    p.referencia->chave = QStringLiteral("cod");
    p.referencia->campoZ = QStringLiteral("alt");
    // Empty metadata stands for a project without a coordinate system; the coordinates are
    // expected to come out as the files give them.
    const auto pr = sig::PrepararImportacaoSig(p, {});
    // Leftovers are reported on each side separately: P3 exists only in the test layer and P9 only
    // in the reference.
    EXPECT_EQ(pr.naoPareados, QStringList{QStringLiteral("P3")});
    EXPECT_EQ(pr.referenciaSemPar, QStringList{QStringLiteral("P9")});
    EXPECT_TRUE(pr.ambiguos.isEmpty());
    // Leftover points do not block the recording: of three test points, the two with a pair are
    // written.
    EXPECT_EQ(sig::GravarImportacaoSig(dados, pr, sig::ModoGravacao::Recusar, pasta), 2);
    const QVector<Registro> regs = NoDisco();
    ASSERT_EQ(regs.size(), 2);
    // The rows follow the test layer, P1 before P2, although the reference lists P2 first. Pairing
    // by position would give P1 the E_Campo 1100.5 instead of 1000.5.
    EXPECT_EQ(Txt(regs[0], "Ponto"), QStringLiteral("P1"));
    EXPECT_EQ(Num(regs[0], "E_Imagem"), 1000);
    EXPECT_EQ(Num(regs[0], "H_Imagem"), 5.0); // Z da geometria
    EXPECT_EQ(Num(regs[0], "E_Campo"), 1000.5);
    EXPECT_EQ(Num(regs[0], "H_Campo"), 5.5); // campo alt
    EXPECT_EQ(Num(regs[1], "N_Campo"), 2100.5);

    // A mesma chave duas vezes na referência: o ponto é ambíguo, não importado.
    const QString r2 =
        Arquivo(QStringLiteral("ref2.geojson"), GeoJson({{QStringLiteral("P1"), 1000.5, 2000.5, {}, {}},
                                                         {QStringLiteral("P1"), 1000.7, 2000.7, {}, {}},
                                                         {QStringLiteral("P2"), 1100.5, 2100.5, {}, {}}}));
    // This pass leaves the reference key empty, so id serves both layers.
    const auto pr2 = sig::PrepararImportacaoSig(DuasCamadas(t, r2), {});
    // An ambiguous point goes to its own list and not also to naoPareados, which still holds P3
    // alone. Neither of the two candidates for P1 is picked, so only P2 remains to import.
    EXPECT_EQ(pr2.ambiguos, QStringList{QStringLiteral("P1")});
    EXPECT_EQ(pr2.naoPareados, QStringList{QStringLiteral("P3")});
    ASSERT_EQ(pr2.pontos.size(), 1);
    EXPECT_EQ(pr2.pontos[0].ponto, QStringLiteral("P2"));
}

TEST_F(ImportacaoSig, DuasCamadasPorDistancia)
{
    // Each test point sets up one outcome of pairing by distance, and they stand far enough apart
    // not to interfere, except T4 and T5, which compete on purpose.
    const QString t = Arquivo(QStringLiteral("teste.geojson"),
                              GeoJson({{QStringLiteral("T1"), 0, 0, {}, {}},     // par com R1
                                       {QStringLiteral("T2"), 100, 0, {}, {}},   // R2a e R2b a 0,3 m
                                       {QStringLiteral("T3"), 500, 500, {}, {}}, // nada a menos de 2 m
                                       {QStringLiteral("T4"), 200, 0, {}, {}},   // T4 e T5 querem R4
                                       {QStringLiteral("T5"), 201, 0, {}, {}},
                                       {QStringLiteral("T6"), 300, 0, {}, {}}})); // R6 perto, R6b longe
    // R2a and R2b are not exactly equidistant from T2: the tiny Y of R2b makes its distance larger
    // by far less than a nanometre. A tie must therefore be judged with a tolerance, since a
    // strict comparison could pick one of them by rounding alone.
    const QString r = Arquivo(QStringLiteral("ref.geojson"), GeoJson({{QStringLiteral("R1"), 0.5, 0, {}, {}},
                                                                      {QStringLiteral("R2a"), 100.3, 0, {}, {}},
                                                                      {QStringLiteral("R2b"), 99.7, 0.0000001, {}, {}},
                                                                      {QStringLiteral("R4"), 200.5, 0, {}, {}},
                                                                      {QStringLiteral("R6"), 300.2, 0, {}, {}},
                                                                      {QStringLiteral("R6b"), 301.5, 0, {}, {}},
                                                                      {QStringLiteral("R9"), 900, 900, {}, {}}}));
    auto p = DuasCamadas(t, r);
    p.pareamento = sig::Pareamento::Distancia;
    // The limit is in the units of the coordinates. T1 to R1 is 0.5 and passes; T3 has nothing
    // within 2.
    p.distanciaMaxima = 2;
    const auto pr = sig::PrepararImportacaoSig(p, {});
    EXPECT_EQ(pr.naoPareados, QStringList{QStringLiteral("T3")});
    // Ambiguity works in both directions: T2 has two equally near references, while T4 (200) and
    // T5 (201) are both 0.5 from R4 (200.5), so neither gets it.
    EXPECT_EQ(pr.ambiguos, (QStringList{QStringLiteral("T2"), QStringLiteral("T4"), QStringLiteral("T5")}));
    // R6b is listed although it lies 1.5 from T6, inside the limit, because T6 took the nearer R6.
    // R2a, R2b and R4 are absent: a reference caught in an ambiguity does not count as one without
    // a partner.
    EXPECT_EQ(pr.referenciaSemPar, (QStringList{QStringLiteral("R6b"), QStringLiteral("R9")}));
    ASSERT_EQ(pr.pontos.size(), 2);
    EXPECT_EQ(pr.pontos[0].ponto, QStringLiteral("T1"));
    EXPECT_EQ(pr.pontos[0].eReferencia, 0.5);
    // T6 has two candidates within the limit, at 0.2 and 1.5, yet it is not ambiguous: the clearly
    // nearer one wins.
    EXPECT_EQ(pr.pontos[1].ponto, QStringLiteral("T6"));
    EXPECT_EQ(pr.pontos[1].eReferencia, 300.2);
    EXPECT_FALSE(pr.pontos[1].hTeste.has_value()); // geometria 2D: altura nula
}

// CSV com cabeçalho em duas camadas: a geometria vem das colunas X e Y, a altura de uma coluna
// com vírgula decimal. Sem sistema nas camadas, as coordenadas entram como estão.
TEST_F(ImportacaoSig, CsvDuasCamadasPelasColunasXY)
{
    // The quotes keep the comma of "7,5" from being taken as a column separator. M2 has a plain 8,
    // so both ways of writing a height go through the same column.
    const QString t =
        Arquivo(QStringLiteral("teste.csv"), "ponto,X,Y,cota\nM1,1000.5,2000.25,\"7,5\"\nM2,1100,2100,8\n");
    // The reference differs from the other file in separator (semicolon), in column names (E and N
    // instead of X and Y) and in row order.
    const QString r =
        Arquivo(QStringLiteral("campo.csv"), "ponto;E;N;H\nM2;1100.1;2100.2;8.1\nM1;1000.6;2000.35;7.6\n");
    sig::ParametrosImportacaoSig p;
    // The members are given in order: file, layer, key field, height field. An empty layer name
    // suffices because the file has just one.
    p.teste = {t, {}, QStringLiteral("ponto"), QStringLiteral("cota")};
    // With no key given, the reference is matched by the ponto column, the key of the test layer.
    p.referencia = sig::OrigemCamada{r, {}, {}, QStringLiteral("H")};
    EXPECT_EQ(Importar(p), 2);
    const QVector<Registro> regs = NoDisco();
    ASSERT_EQ(regs.size(), 2);
    // M1 comes first as in the test file, although the reference starts with M2.
    EXPECT_EQ(Txt(regs[0], "Ponto"), QStringLiteral("M1"));
    EXPECT_EQ(Num(regs[0], "E_Imagem"), 1000.5);
    EXPECT_EQ(Num(regs[0], "N_Imagem"), 2000.25);
    EXPECT_EQ(Num(regs[0], "H_Imagem"), 7.5);
    EXPECT_EQ(Num(regs[0], "E_Campo"), 1000.6);
    EXPECT_EQ(Num(regs[0], "H_Campo"), 7.6);
    EXPECT_EQ(Num(regs[1], "N_Campo"), 2100.2);
    // Neither layer nor project has a system, so there is none to record and the metadata file
    // must not be created.
    EXPECT_FALSE(QFile::exists(CaminhoMetadadosProjeto(pasta)));
    // Uma pasta não é uma camada.
    p.teste.arquivo = dir.path();
    // The folder holds CSV files, and OGR's CSV driver can open a directory as a data source, so a
    // folder needs its own refusal. Substituir rules out a refusal caused merely by the rows
    // already in the table.
    EXPECT_THROW(Importar(p, sig::ModoGravacao::Substituir), ErroTarvik);
    EXPECT_EQ(NoDisco().size(), 2);
}

// Os outros formatos de leitura, pareados por distância com a camada original: KML e KMZ
// (gravados em graus e transformados de volta), GML e DXF (sem sistema: o do projeto).
TEST_F(ImportacaoSig, DuasCamadasEmOutrosFormatos)
{
    const QString original =
        Arquivo(QStringLiteral("o.geojson"), GeoJson({{QStringLiteral("A"), 346837.7167, 7400329.0528, 700.0, {}},
                                                      {QStringLiteral("B"), 346900.25, 7400400.5, 710.0, {}}}));
    // The project's system is recorded before the loop because it is the target of the
    // transformation, and the system assumed for a layer that declares none.
    MetadadosProjeto m;
    m.epsg = 31983;
    GravarMetadadosProjeto(pasta, m);
    struct Caso {
        const char* nome;
        QString arquivo;
    };
    const QVector<Caso> casos = {
        {"KML", Converter(original, QStringLiteral("p.kml"), QStringLiteral("KML"))},
        {"KMZ", Converter(original, QStringLiteral("p.kmz"), QStringLiteral("LIBKML"))},
        {"GML", Converter(original, QStringLiteral("p.gml"), QStringLiteral("GML"))},
        {"DXF", Converter(original, QStringLiteral("p.dxf"), QStringLiteral("DXF"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sig::ParametrosImportacaoSig p;
        p.teste.arquivo = c.arquivo;
        // The key is given on the reference because the test layer has none here. Pairing by
        // position spares the test from relying on which attributes each format keeps, and under
        // what name.
        p.referencia = sig::OrigemCamada{original, {}, QStringLiteral("id"), {}};
        p.pareamento = sig::Pareamento::Distancia;
        // One centimetre is wide enough for the round trip through degrees and far below the
        // roughly 95 m between A and B, so a pair can form only if the coordinates came back
        // right.
        p.distanciaMaxima = 0.01;
        // An ErroTarvik becomes a failure of this format alone and the loop moves on to the next.
        // A failed ASSERT inside it still ends the whole test.
        try {
            const auto pr = sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta));
            EXPECT_TRUE(pr.naoPareados.isEmpty() && pr.ambiguos.isEmpty());
            ASSERT_EQ(pr.pontos.size(), 2);
            EXPECT_NEAR(pr.pontos[1].eTeste, 346900.25, 0.001); // ida e volta por graus: 1 mm
            EXPECT_NEAR(pr.pontos[1].nTeste, 7400400.5, 0.001);
            // Compared exactly, unlike the test side: the reference is expected to come through
            // without any change to its coordinates.
            EXPECT_EQ(pr.pontos[1].eReferencia, 346900.25);
        } catch (const ErroTarvik& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
        }
    }
}

// Camada de tipos misturados (GeoJSON): a feição que não é ponto é recusada pelo nome.
TEST_F(ImportacaoSig, CamadaMisturadaRecusaAFeicaoQueNaoEPonto)
{
    // The point A comes first and is valid, so the check has to go through the features one by one
    // and not stop at the first.
    const QString c = Arquivo(
        QStringLiteral("mista.geojson"),
        "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"id\":\"A\"},"
        "\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}},{\"type\":\"Feature\",\"properties\":{\"id\":\"Q\"},"
        "\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[1,0],[1,1],[0,0]]]}}]}");
    sig::ParametrosImportacaoSig p;
    p.teste = {c, {}, QStringLiteral("id"), {}};
    // The same layer on both sides gives each key a partner, which leaves the polygon as the only
    // reason to refuse.
    p.referencia = p.teste;
    try {
        sig::PrepararImportacaoSig(p, {});
        // FAIL records the failure and returns from the test; it throws nothing, so the catch
        // below does not see it.
        FAIL() << "devia recusar";
    } catch (const ErroTarvik& e) {
        // The message must let the user find the feature: layer, file, key value and kind of
        // geometry. No layer name was given, so "mista" comes from the file itself.
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Não é possível importar a camada \"mista\" do arquivo \"mista.geojson\": a "
                                 "feição \"Q\" não é um ponto (geometria de polígonos)."));
    }
}

// Coordenada calculada à parte pelo cs2cs do PROJ (latitude primeiro, como o EPSG:4674 define).
std::pair<double, double> Cs2cs(double lon, double lat)
{
    // Running the separate program gives an expected value that does not pass through the import
    // code. Six decimals in metres are far finer than the 1 mm tolerance of the test.
    QProcess p;
    p.start(QStringLiteral("cs2cs"),
            {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:4674"), QStringLiteral("EPSG:31983")});
    p.waitForStarted();
    // Seventeen significant digits are enough to restore a double exactly, so the text adds no
    // error.
    p.write(QByteArray::number(lat, 'g', 17) + ' ' + QByteArray::number(lon, 'g', 17) + '\n');
    // cs2cs reads until the end of its input; without closing the channel it would keep waiting
    // and waitForFinished would run out its 30 seconds.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // The output separates E and N with a tab; simplified() turns it into a single space and drops
    // the line end, so that split finds the numbers.
    const QList<QByteArray> l = p.readAllStandardOutput().simplified().split(' ');
    EXPECT_GE(l.size(), 2);
    // EXPECT is used because a function that returns a value cannot contain ASSERT. If cs2cs gives
    // no result, the failure is already recorded and (0, 0) avoids indexing past the list.
    return l.size() >= 2 ? std::pair{l[0].toDouble(), l[1].toDouble()} : std::pair{0.0, 0.0};
}

TEST_F(ImportacaoSig, CamadaEmGrausTransformadaParaOSistemaDoProjeto)
{
    // Teste em graus (GeoPackage em 4674), referência já em 31983: ambas chegam em 31983.
    const QString geo = Arquivo(
        QStringLiteral("geo.geojson"),
        GeoJson({{QStringLiteral("A"), -46.5, -23.5, 760.0, {}}, {QStringLiteral("B"), -46.61, -23.55, 770.0, {}}},
                QStringLiteral("EPSG:4674")));
    // -a_srs only labels the layer with the system; the coordinates stay in degrees, so the
    // transformation is left to the import.
    const QString gpkg = Converter(geo, QStringLiteral("geo.gpkg"), QStringLiteral("GPKG"),
                                   {QStringLiteral("-a_srs"), QStringLiteral("EPSG:4674")});
    const auto [ea, na] = Cs2cs(-46.5, -23.5);
    const auto [eb, nb] = Cs2cs(-46.61, -23.55);
    // A is shifted 0.25 m to the east in the reference, so a result that copied one side onto the
    // other would be noticed. B coincides on both.
    const QString utm =
        Arquivo(QStringLiteral("utm.geojson"),
                GeoJson({{QStringLiteral("A"), ea + 0.25, na, {}, {}}, {QStringLiteral("B"), eb, nb, {}, {}}},
                        QStringLiteral("EPSG:31983")));
    MetadadosProjeto m;
    m.epsg = 31983;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    GravarMetadadosProjeto(pasta, m);

    auto p = DuasCamadas(gpkg, utm);
    const auto pr = sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta));
    // The project already has its system, so the import has none to record.
    EXPECT_FALSE(pr.gravarSistema);
    EXPECT_EQ(pr.sistema.epsg, 31983);
    ASSERT_EQ(pr.pontos.size(), 2);
    constexpr double mm = 0.001; // tolerância pedida: 1 mm
    EXPECT_NEAR(pr.pontos[0].eTeste, ea, mm);
    EXPECT_NEAR(pr.pontos[0].nTeste, na, mm);
    EXPECT_NEAR(pr.pontos[1].eTeste, eb, mm);
    EXPECT_NEAR(pr.pontos[1].nTeste, nb, mm);
    EXPECT_EQ(*pr.pontos[0].hTeste, 760.0); // a altura não muda
    // The reference is already in the project's system and must not be altered, hence a tolerance
    // a million times tighter than for the transformed side.
    EXPECT_NEAR(pr.pontos[0].eReferencia, ea + 0.25, 1e-9);

    // Pareamento por distância depois da transformação (em metros): A a 0,25 m.
    p.pareamento = sig::Pareamento::Distancia;
    // A lies 0.25 away and B practically 0, both under 0.5. If distances were taken before the
    // transformation, degrees would be compared with metres and nothing would pair.
    p.distanciaMaxima = 0.5;
    EXPECT_EQ(sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta)).pontos.size(), 2);
}

TEST_F(ImportacaoSig, SistemaEmGrausRecusadoComZonaSugerida)
{
    // One existing row makes it visible if the refusal touched the table.
    GravarUmPonto(QStringLiteral("VELHO"));
    const QString geo =
        Arquivo(QStringLiteral("geo.geojson"),
                GeoJson({{QStringLiteral("A"), -46.4, -23.4, {}, {}}, {QStringLiteral("B"), -46.6, -23.6, {}, {}}},
                        QStringLiteral("EPSG:4674")));
    // Neither layer nor project offers a projected system: the layer is in degrees and the project
    // has no metadata yet.
    sig::ParametrosImportacaoSig p;
    p.teste.arquivo = geo;
    p.referencia = sig::OrigemCamada{geo, {}, {}, {}};
    try {
        sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta));
        FAIL() << "devia recusar";
    } catch (const ErroTarvik& e) {
        // Both points lie between 48°W and 42°W, south of the equator, which is zone 23S. For
        // -46.4: (-46.4 + 180) / 6 = 22.3, whose integer part plus one is 23.
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("As coordenadas estão em graus (EPSG:4674). Escolha um sistema projetado, "
                                 "por exemplo SIRGAS 2000 / UTM zona 23S (EPSG:31983)."));
    }
    EXPECT_EQ(Chaves(), QStringList{QStringLiteral("VELHO")});
    // A geographic system must not become the project's system, not even after a refused attempt.
    EXPECT_FALSE(QFile::exists(CaminhoMetadadosProjeto(pasta)));
}

TEST(SistemaCoordenadas, ZonaUtmSugerida)
{
    struct Caso {
        int geografico;
        double lon, lat;
        int esperado;
    };
    // The zone is the integer part of (lon + 180) / 6, plus one, and the sign of the latitude
    // chooses the hemisphere. Recife: 145 / 6 = 24.2, zone 25, code 31985. Longitude -60 sits on a
    // boundary and falls in the eastern zone, 21. Longitude 180 would give zone 61, so it is held
    // at 60.
    const Caso casos[] = {
        {4674, -46.5, -23.5, 31983}, // São Paulo: 23S
        {4674, -35.0, -8.0, 31985},  // Recife: 25S
        {4674, -73.0, -9.0, 31978},  // Acre: 18S
        {4674, -60.0, 3.0, 31975},   // Roraima: 21N
        {4326, -46.5, -23.5, 32723}, // WGS 84: WGS 84 / UTM
        {4674, 10.0, 50.0, 32632},   // fora das zonas do SIRGAS 2000: WGS 84 / UTM
        {4674, -180.0, 0.5, 32601},  {4674, 180.0, -0.5, 32760},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(sig::EpsgUtmSugerido(c.geografico, c.lon, c.lat), c.esperado);
        // O código sugerido existe e é projetado.
        EXPECT_FALSE(sig::SistemaDoEpsg(c.esperado).geografico);
    }
    // A code that does not exist throws, while text that is not a code, as in the last check
    // below, yields an empty value. Callers have to handle the two differently.
    EXPECT_THROW(sig::SistemaDoEpsg(999999), ErroTarvik);
    EXPECT_TRUE(sig::SistemaDoEpsg(4674).geografico);
    // The prefix is optional and its case does not matter.
    EXPECT_EQ(sig::LerCodigoEpsg(QStringLiteral("epsg:31983")), 31983);
    EXPECT_EQ(sig::LerCodigoEpsg(QStringLiteral("31983")), 31983);
    EXPECT_FALSE(sig::LerCodigoEpsg(QStringLiteral("UTM 23S")).has_value());
}

TEST_F(ImportacaoSig, TabelaNaoVaziaRecusaSubstituiOuAcrescenta)
{
    const QString a = Arquivo(QStringLiteral("a.geojson"), SeisCampos());
    GravarUmPonto(QStringLiteral("P0"));
    try {
        // Called with the default mode, Recusar, against a table with one row.
        Importar(SeisParametros(a));
        FAIL() << "devia recusar";
    } catch (const ErroTarvik& e) {
        // The number in the message is that of the rows already in the table, 1, and not of the 2
        // about to be imported.
        EXPECT_EQ(e.Mensagem(), sig::MensagemTabelaNaoVazia(1));
    }
    EXPECT_EQ(Chaves(), QStringList{QStringLiteral("P0")});
    EXPECT_EQ(Importar(SeisParametros(a), sig::ModoGravacao::Acrescentar), 2);
    // The new rows go after the existing one, in the order of the layer.
    EXPECT_EQ(Chaves(), (QStringList{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2")}));
    // Acrescentar chaves que já existem: recusado inteiro, nada muda.
    EXPECT_THROW(Importar(SeisParametros(a), sig::ModoGravacao::Acrescentar), ErroTarvik);
    // Still three rows: a repeated key rejects the whole batch instead of skipping or overwriting
    // the rows that clash.
    EXPECT_EQ(NoDisco().size(), 3);
    // Replacing drops the whole table, P0 included, so the same keys that blocked the append are
    // accepted here.
    EXPECT_EQ(Importar(SeisParametros(a), sig::ModoGravacao::Substituir), 2);
    EXPECT_EQ(Chaves(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

// Arquivos danificados, hostis ou fora das regras: recusa clara, nada gravado.
TEST_F(ImportacaoSig, RecusasNaoGravamNada)
{
    GravarUmPonto(QStringLiteral("VELHO"));
    const QString bom = Arquivo(QStringLiteral("bom.geojson"), SeisCampos());
    const QString gpkg = Converter(bom, QStringLiteral("bom.gpkg"), QStringLiteral("GPKG"));
    // The first third keeps the beginning of the file, so it still starts like a GeoPackage while
    // most of its content is gone.
    QByteArray bytes = apoio::LerArquivo(gpkg);
    const QString truncado = Arquivo(QStringLiteral("truncado.gpkg"), bytes.left(bytes.size() / 3));
    const QString lixo =
        Arquivo(QStringLiteral("lixo.geojson"), QByteArray("{\"type\":\"FeatureCollection\",\"features\":[{"));
    // Well-formed but without features, unlike the previous file, which breaks off in the middle
    // of an object.
    const QString vazio =
        Arquivo(QStringLiteral("vazio.geojson"), QByteArray("{\"type\":\"FeatureCollection\",\"features\":[]}"));
    const QString linha =
        Arquivo(QStringLiteral("linha.geojson"),
                "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"id\":\"L\"},"
                "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[0,0],[1,1]]}}]}");
    // The first feature is valid and the second has a null geometry, so the message must name B.
    const QString semCoord = Arquivo(
        QStringLiteral("semcoord.geojson"),
        "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"id\":\"A\"},"
        "\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}},{\"type\":\"Feature\",\"properties\":{\"id\":\"B\"},"
        "\"geometry\":null}]}");
    // The key has 14 characters, over the limit of 10 that the message states.
    const QString longa =
        Arquivo(QStringLiteral("longa.geojson"), GeoJson({{QStringLiteral("CHAVE_LONGA_12"), 1, 2, {}, {}}}));
    const QString repetida =
        Arquivo(QStringLiteral("rep.geojson"),
                GeoJson({{QStringLiteral("P1"), 1, 2, {}, {}}, {QStringLiteral("P1"), 3, 4, {}, {}}}));
    const QString texto = Arquivo(QStringLiteral("texto.geojson"),
                                  GeoJson({{QStringLiteral("A"), 1, 2, {}, QStringLiteral("\"v\":\"abc\"")}}));

    // Uses the same file for both layers, so each key finds its partner and the case fails for its
    // own defect, not for lack of pairs.
    auto geometria = [](const QString& arquivo, const QString& chave = QStringLiteral("id")) {
        sig::ParametrosImportacaoSig p;
        p.teste.arquivo = arquivo;
        p.teste.chave = chave;
        p.referencia = sig::OrigemCamada{arquivo, {}, chave, {}};
        return p;
    };
    auto comZ = geometria(texto);
    // Only the test layer takes its height from the text field, whose value is "abc".
    comZ.teste.campoZ = QStringLiteral("v");
    struct Caso {
        const char* nome;
        sig::ParametrosImportacaoSig p;
        QString trecho; // parte da mensagem
    };
    const QVector<Caso> casos = {
        {"GeoPackage truncado", SeisParametros(truncado), QStringLiteral("truncado.gpkg")},
        {"GeoJSON quebrado", geometria(lixo), QStringLiteral("lixo.geojson")},
        {"arquivo que não existe", geometria(dir.filePath(QStringLiteral("nada.gpkg"))), QStringLiteral("não existe")},
        {"camada vazia", geometria(vazio), QStringLiteral("está vazia")},
        {"camada de linhas", geometria(linha), QStringLiteral("não de pontos")},
        {"ponto sem coordenadas", geometria(semCoord), QStringLiteral("\"B\" não tem coordenadas")},
        {"chave longa", geometria(longa), QStringLiteral("no máximo 10")},
        {"chave repetida",
         [&] {
             // With the repeated file on both sides, P1 would have two candidates in the reference
             // and be set aside as ambiguous. A reference with a single P1 lets both test points
             // pair with it, which reaches the check for repeated keys.
             auto p = geometria(repetida);
             p.referencia->arquivo = bom; // um só P1: os dois P1 de teste pareiam com ele
             return p;
         }(),
         QStringLiteral("\"P1\" aparece mais de uma vez")},
        {"campo que não existe", geometria(bom, QStringLiteral("nome")), QStringLiteral("o campo \"nome\" não existe")},
        {"altura que não é número", comZ, QStringLiteral("não é número")},
        {"camada que não existe",
         [&] {
             // The file is valid and only the layer name is wrong, which separates this refusal
             // from that of an unreadable file.
             auto p = SeisParametros(gpkg);
             p.teste.camada = QStringLiteral("outra");
             return p;
         }(),
         QStringLiteral("a camada não existe")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // Substituir is the most demanding mode here: it does not refuse for the existing row,
            // and it would lose VELHO if the table were emptied before the checks ended.
            Importar(c.p, sig::ModoGravacao::Substituir);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "devia recusar";
        } catch (const ErroTarvik& e) {
            EXPECT_TRUE(e.Mensagem().contains(c.trecho)) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Chaves(), QStringList{QStringLiteral("VELHO")});
        // Several of these files carry EPSG:31983 and the project has no system, so a system saved
        // too early would show up here.
        EXPECT_FALSE(QFile::exists(CaminhoMetadadosProjeto(pasta)));
    }
}

// Shapefile sem o .shx: o índice é refeito na leitura e os pontos chegam certos.
TEST_F(ImportacaoSig, ShapefileSemIndice)
{
    const QString geojson = Arquivo(QStringLiteral("pontos.geojson"), SeisCampos());
    const QString shp = Converter(geojson, QStringLiteral("pontos.shp"), QStringLiteral("ESRI Shapefile"));
    // The .shx only holds the position and length of each record, which can be worked out again
    // from the .shp. The asserted removal guarantees that the index is really missing.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("pontos.shx"))));
    EXPECT_EQ(Importar(SeisParametros(shp)), 2);
    const QVector<Registro> r = NoDisco();
    ASSERT_EQ(r.size(), 2);
    // A reference value of the second record shows that geometry and attributes still line up
    // after the index is rebuilt.
    EXPECT_EQ(Num(r[1], "E_Campo"), 346900.5);
    // Sem o .dbf não há campos: recusa com o nome do campo que falta.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("pontos.dbf"))));
    // The coordinates and the key come from fields, so the geometry alone is not enough for this
    // import. Substituir keeps the existing rows from being the cause of the refusal.
    EXPECT_THROW(Importar(SeisParametros(shp), sig::ModoGravacao::Substituir), ErroTarvik);
    EXPECT_EQ(NoDisco().size(), 2);
}

// GeoJSON de ~50 MB lido até o fim (o OGR lê em fluxo); sem gravação, só a prévia.
TEST_F(ImportacaoSig, GeoJsonGrande)
{
    const QString c = dir.filePath(QStringLiteral("grande.geojson"));
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"EPSG:31983\"}},"
            "\"features\":[");
    constexpr int n = 400000;
    // Steps of 0.5 and 0.25 are exact in binary and fit in three decimals, so the last coordinate
    // can be compared without a tolerance. The numbered id keeps the keys unique.
    for (int i = 0; i < n; ++i) {
        // The comma goes before each feature except the first, which keeps the list valid JSON.
        QByteArray l = i ? "," : "";
        l += "{\"type\":\"Feature\",\"properties\":{\"id\":\"G" + QByteArray::number(i) +
             "\",\"nota\":\"ponto de controle de teste\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[" +
             QByteArray::number(300000 + i * 0.5, 'f', 3) + "," + QByteArray::number(7400000 + i * 0.25, 'f', 3) +
             ",700.125]}}";
        f.write(l);
    }
    f.write("]}");
    // Closing flushes what is still buffered; otherwise the import could open an incomplete file.
    f.close();
    // Guards the test itself: shorter features would still pass the checks below without
    // exercising a large file. For 400000 features the limit amounts to about 118 bytes each.
    EXPECT_GT(QFileInfo(c).size(), 45LL * 1024 * 1024);
    sig::ParametrosImportacaoSig p;
    p.teste.arquivo = c;
    p.teste.chave = QStringLiteral("id");
    // The same file is the reference, so it is read on both sides and 400000 keys have to be
    // matched.
    p.referencia = sig::OrigemCamada{c, {}, {}, {}};
    const auto pr = sig::PrepararImportacaoSig(p, {});
    ASSERT_EQ(pr.pontos.size(), n);
    // The last feature has i = 399999, hence 300000 + 199999.5 = 499999.5. Together with the
    // count, this shows that the reading reached the end in file order.
    EXPECT_EQ(pr.pontos.back().eTeste, 300000 + (n - 1) * 0.5);
}

} // namespace
