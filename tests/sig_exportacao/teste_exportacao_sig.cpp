// Exportação para SIG pelo GDAL de verdade, lida de volta pela API do OGR.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

#include "data/protecao_saida.h"
#include <sys/resource.h>

#include "analysis/decreto_planimetria.h"
#include "comum/apoio.h"
#include "comum/r_falso.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "data/metadados_projeto.h"
#include "exchange/importacao.h"
#include "sig/exportacao_sig.h"
#include "sig_exportacao/leitura_ogr.h"

namespace {

using sig::FormatoSig;

// Exports an analysed project to GeoPackage, Shapefile and GeoJSON and reads the result back
// through OGR, comparing it with the records of the table. The fixture prepares 41 records once
// per test, and Exportar and Recusa are the two ways into the export: one for its summary, the
// other for its refusal message. ConferirPontos and ConferirResiduos then match features to the
// snapshot in registros. The remaining tests cover projects without a coordinate system, the
// choice of format, protected project files and writes that fail halfway, where what was on disk
// must stay as it was.
const QString kExemplo = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/ortoimagem_1-25000_40pontos.txt");

// Campo da camada e o campo da tabela que ele carrega.
const char* const kPares[][2] = {
    {"ponto", "Ponto"},      {"descricao", "Descrição"}, {"e_teste", "E_Imagem"}, {"n_teste", "N_Imagem"},
    {"h_teste", "H_Imagem"}, {"e_ref", "E_Campo"},       {"n_ref", "N_Campo"},    {"h_ref", "H_Campo"},
    {"res_e", "Residuo_E"},  {"res_n", "Residuo_N"},     {"res_h", "Residuo_H"},  {"res_abs", "Residuo_Abs"},
    {"azimute", "Azimute"},  {"excluido", "Exclusão"},   {"exc_alt", "Exc_alt"},  {"outlier", "Grosseiro"},
};

// Comparing digests taken before and after an export shows whether a file's bytes changed, which a
// check of names or existence would miss.
QByteArray Resumo(const QString& arquivo)
{
    return QCryptographicHash::hash(apoio::LerArquivo(arquivo), QCryptographicHash::Sha256);
}

// Os 40 pontos do exemplo analisados (Jarque-Bera, sem R), um ponto excluído e um sem coordenadas.
class ExportacaoSig : public ::testing::Test {
protected:
    // The order matters: the tables exist before the import, the analysis runs on the 40 imported
    // points, and only then is one point marked as excluded and another added. Both edits come
    // after the analysis so they cannot affect its class.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        projeto = dir.filePath(QStringLiteral("proj"));
        saida = dir.filePath(QStringLiteral("saida"));
        QDir().mkpath(projeto);
        QDir().mkpath(saida);
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
        tabela.SetDatabaseName(projeto + QLatin1Char('/'));
        ASSERT_TRUE(troca::ImportarArquivo(tabela, kExemplo, {troca::TipoArquivo::Coordenadas, 0, 0}).Concluida());

        TOpcoes o;
        // Option 1 is the Jarque-Bera test, which is computed without R.
        o.TesteNormalidade = 1;
        apoio::ExecutorRProibido r;
        TResultadoDecretoPlanimetria resultado;
        const Desfecho d = ExecutarDecretoPlanimetria(tabela, {QStringLiteral("25000"), QStringLiteral("100"), 0}, o,
                                                      resultado, {}, r);
        ASSERT_TRUE(d.Concluida());
        ASSERT_EQ(resultado.ClassePec, QStringLiteral("Classe A"));
        tabela.Open();
        tabela.MoverPara(2);
        tabela.Edit();
        tabela.SetBoolean(QStringLiteral("Exclusão"), true);
        tabela.Post();
        // This record has a name and a description but no coordinates. It is why the tests expect
        // 41 points but 40 residual lines, and it exercises the null branches of ConferirPontos.
        tabela.Append();
        tabela.SetString(QStringLiteral("Ponto"), QStringLiteral("Z99"));
        tabela.SetString(QStringLiteral("Descrição"), QStringLiteral("Sem coordenadas"));
        tabela.Post();
        // Taken after the last Post and before Close, so the snapshot includes both edits. It is
        // the expected side of the comparisons.
        registros = tabela.Registros();
        tabela.Close();

        metadados.epsg = 31983;
        metadados.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
        GravarMetadadosProjeto(projeto, metadados);
    }

    // With no format given, the extension of the path has to settle it. Errors are left to
    // propagate, so a test that expects success fails on them; use Recusa when a refusal is
    // expected.
    sig::ResumoExportacaoSig Exportar(const QString& arquivo, const QString& residuos = {},
                                      std::optional<FormatoSig> formato = std::nullopt)
    {
        sig::ParametrosExportacaoSig p;
        p.arquivo = arquivo;
        p.arquivoResiduos = residuos;
        p.formato = formato;
        // Fixed to the class SetUp obtained; ConferirPontos looks for this text in each feature.
        p.classe = QStringLiteral("Classe A");
        return sig::ExportarSig(tabela, metadados, p);
    }

    // Mensagem da recusa; vazio se exportou.
    QString Recusa(const QString& arquivo, const QString& residuos = {}, std::optional<FormatoSig> formato = {})
    {
        // Only ErroTarvik counts as a refusal. Another exception type passes through and fails the
        // test instead of being taken for a message.
        try {
            Exportar(arquivo, residuos, formato);
        } catch (const ErroTarvik& e) {
            return e.Mensagem();
        }
        return {};
    }

    // Looks the point up by the first field, which must hold text or std::get throws. The pointer
    // goes into registros, so it is valid only while that vector is unchanged; an unknown name
    // gives nullptr, which callers assert on.
    const Registro* RegistroDe(const QString& ponto) const
    {
        for (const Registro& r : registros)
            if (std::get<QString>(r.valores[0]) == ponto)
                return &r;
        return nullptr;
    }
    // Gives nullopt when the field does not hold a double, as with the coordinates of Z99. Callers
    // that dereference the result directly rely on the point having coordinates.
    static std::optional<double> Num(const Registro& r, const char* campo)
    {
        const ValorCampo v = r.valores[EsquemaDados().IndiceCampo(QString::fromUtf8(campo))];
        if (const double* d = std::get_if<double>(&v))
            return *d;
        return std::nullopt;
    }

    // Cada feição de pontos traz os valores do registro e fica na posição de referência.
    void ConferirPontos(const leitura_ogr::Camada& c)
    {
        // A fatal assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(c.aberta);
        EXPECT_EQ(c.nomesCampos, sig::CamposPontosSig());
        EXPECT_EQ(wkbFlatten(c.geometria), wkbPoint);
        EXPECT_TRUE(wkbHasZ(c.geometria));
        EXPECT_EQ(c.epsg, 31983);
        ASSERT_EQ(c.feicoes.size(), registros.size());
        const Esquema& e = EsquemaDados();
        // Features are matched to records by point name, so this check does not depend on the
        // order in which a format returns them.
        for (const leitura_ogr::Feicao& f : c.feicoes) {
            const QString ponto = f.campos.value(QStringLiteral("ponto")).toString();
            const Registro* r = RegistroDe(ponto);
            ASSERT_TRUE(r) << ponto.toStdString();
            SCOPED_TRACE(ponto.toStdString());
            for (const auto& [campo, origem] : kPares) {
                // Layer field names are plain ASCII, while table names such as "Descrição" have
                // accents and need the UTF-8 conversion used for the source field.
                const QVariant lido = f.campos.value(QString::fromLatin1(campo));
                // The type held by the value picks the comparison. A null matches none of the
                // first three, so the schema has to tell a null logical field, exported as 0, from
                // other nulls, which must come back as a missing value.
                const ValorCampo& v = r->valores[e.IndiceCampo(QString::fromUtf8(origem))];
                if (const QString* s = std::get_if<QString>(&v))
                    EXPECT_EQ(lido.toString(), *s) << campo;
                else if (const double* d = std::get_if<double>(&v))
                    EXPECT_DOUBLE_EQ(lido.toDouble(), *d) << campo; // texto do .dbf/.geojson: até 4 ulps
                else if (const bool* b = std::get_if<bool>(&v))
                    EXPECT_EQ(lido.toLongLong(), *b ? 1 : 0) << campo;
                else if (e.campos[e.IndiceCampo(QString::fromUtf8(origem))].tipo == TipoCampo::Logico)
                    EXPECT_EQ(lido.toLongLong(), 0) << campo; // lógico nulo = falso
                else
                    EXPECT_FALSE(lido.isValid()) << campo;
            }
            EXPECT_EQ(f.campos.value(QStringLiteral("classe")).toString(), QStringLiteral("Classe A"));
            // E_Campo stands for the whole position: without it the feature must exist with its
            // attributes but no geometry. With it, the other two reference coordinates are taken
            // as present.
            const std::optional<double> er = Num(*r, "E_Campo");
            if (!er) {
                EXPECT_FALSE(f.temGeometria);
                continue;
            }
            ASSERT_EQ(f.vertices.size(), 1);
            EXPECT_DOUBLE_EQ(f.vertices[0].x, *er);
            EXPECT_DOUBLE_EQ(f.vertices[0].y, *Num(*r, "N_Campo"));
            EXPECT_DOUBLE_EQ(f.vertices[0].z, *Num(*r, "H_Campo"));
        }
    }

    // Cada linha vai da referência ao teste; o ponto sem coordenadas não tem linha.
    void ConferirResiduos(const leitura_ogr::Camada& c)
    {
        ASSERT_TRUE(c.aberta);
        EXPECT_EQ(c.nomesCampos, sig::CamposResiduosSig());
        EXPECT_EQ(wkbFlatten(c.geometria), wkbLineString);
        EXPECT_EQ(c.epsg, 31983);
        ASSERT_EQ(c.feicoes.size(), 40);
        for (const leitura_ogr::Feicao& f : c.feicoes) {
            const QString ponto = f.campos.value(QStringLiteral("ponto")).toString();
            const Registro* r = RegistroDe(ponto);
            ASSERT_TRUE(r) << ponto.toStdString();
            // Vertex 0 is the reference and vertex 1 the test position, which makes the line point
            // in the direction of the residual.
            ASSERT_EQ(f.vertices.size(), 2);
            EXPECT_DOUBLE_EQ(f.vertices[0].x, *Num(*r, "E_Campo"));
            EXPECT_DOUBLE_EQ(f.vertices[0].y, *Num(*r, "N_Campo"));
            EXPECT_DOUBLE_EQ(f.vertices[0].z, *Num(*r, "H_Campo"));
            EXPECT_DOUBLE_EQ(f.vertices[1].x, *Num(*r, "E_Imagem"));
            EXPECT_DOUBLE_EQ(f.vertices[1].y, *Num(*r, "N_Imagem"));
            EXPECT_DOUBLE_EQ(f.vertices[1].z, *Num(*r, "H_Imagem"));
            // O vetor é o próprio resíduo gravado pela análise (Fixo4: meio décimo de milésimo).
            EXPECT_NEAR(f.vertices[1].x - f.vertices[0].x, f.campos.value(QStringLiteral("res_e")).toDouble(), 5e-5);
            // An exact comparison would be too strict: near 7454240 neighbouring doubles are about
            // 1e-9 apart, so the subtraction carries an error that the rounded, stored residual
            // does not.
            EXPECT_NEAR(f.vertices[1].y - f.vertices[0].y, f.campos.value(QStringLiteral("res_n")).toDouble(), 5e-5);
            EXPECT_DOUBLE_EQ(f.campos.value(QStringLiteral("res_abs")).toDouble(), *Num(*r, "Residuo_Abs"));
        }
    }

    // Hidden entries are included so that temporary leftovers show up, and the sort by name lets
    // the result be compared with literal lists.
    QStringList Entradas(const QString& pasta) const
    {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString projeto;
    QString saida;
    Tabela tabela{EsquemaDados()};
    QVector<Registro> registros;
    MetadadosProjeto metadados;
};

TEST_F(ExportacaoSig, IdaEVoltaNosTresFormatos)
{
    struct Caso {
        FormatoSig formato;
        const char* arquivo;
        const char* residuos; // igual ao arquivo: camada no mesmo GeoPackage
        const char* camada;
        const char* camadaResiduos;
        QStringList arquivos; // o que fica na pasta, e nada mais
    };
    // Only the GeoPackage row repeats the path, putting both layers in one file. The name of the
    // residual layer differs by format: a Shapefile layer takes the file's base name, "vetores",
    // while the GeoJSON one stays "residuos" even though its file is called vetores.
    const Caso casos[] = {
        {FormatoSig::GeoPackage, "pontos.gpkg", "pontos.gpkg", "pontos", "residuos", {"pontos.gpkg"}},
        {FormatoSig::Shapefile,
         "pontos.shp",
         "vetores.shp",
         "pontos",
         "vetores",
         {"pontos.cpg", "pontos.dbf", "pontos.prj", "pontos.shp", "pontos.shx", "vetores.cpg", "vetores.dbf",
          "vetores.prj", "vetores.shp", "vetores.shx"}},
        {FormatoSig::GeoJson,
         "pontos.geojson",
         "vetores.geojson",
         "pontos",
         "residuos",
         {"pontos.geojson", "vetores.geojson"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(sig::NomeFormato(c.formato).toStdString());
        // Each format gets its own folder, because the listing below must match exactly and would
        // otherwise include the files of the previous cases.
        const QString pasta = QDir(saida).filePath(sig::NomeFormato(c.formato));
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath(QLatin1String(c.arquivo));
        const QString residuos = QDir(pasta).filePath(QLatin1String(c.residuos));
        const sig::ResumoExportacaoSig r = Exportar(arquivo, residuos);
        EXPECT_EQ(r.arquivo, arquivo);
        EXPECT_EQ(r.formato, c.formato);
        EXPECT_EQ(r.camada, QLatin1String(c.camada));
        // The 40 imported points plus the one without coordinates, which is counted here but not
        // among the lines.
        EXPECT_EQ(r.pontos, 41);
        EXPECT_EQ(r.epsg, 31983);
        EXPECT_EQ(r.nomeSrc, QStringLiteral("SIRGAS 2000 / UTM zone 23S"));
        EXPECT_TRUE(r.residuos);
        EXPECT_EQ(r.arquivoResiduos, residuos);
        EXPECT_EQ(r.camadaResiduos, QLatin1String(c.camadaResiduos));
        EXPECT_EQ(r.linhas, 40);
        EXPECT_EQ(Entradas(pasta), c.arquivos);

        ConferirPontos(leitura_ogr::Ler(arquivo, r.camada));
        ConferirResiduos(leitura_ogr::Ler(residuos, r.camadaResiduos));
    }
    const QString gpkg = QDir(saida).filePath(QStringLiteral("gpkg/pontos.gpkg"));
    // Reads the file left by the first case of the loop, so the path must follow that case's
    // folder and file name.
    EXPECT_EQ(leitura_ogr::NomesCamadas(gpkg), QStringList({"pontos", "residuos"}));
    // Camadas pequenas levam o índice espacial que o SIG usa para desenhar.
    EXPECT_TRUE(leitura_ogr::Ler(gpkg, QStringLiteral("pontos")).indiceEspacial);
    EXPECT_TRUE(leitura_ogr::Ler(gpkg, QStringLiteral("residuos")).indiceEspacial);
}

TEST_F(ExportacaoSig, SemSistemaNoProjetoAsCamadasSaemSemSistema)
{
    // Um Shapefile gravado antes com sistema: o .prj velho não pode ficar dizendo outro sistema.
    const QString arquivo = QDir(saida).filePath(QStringLiteral("p.shp"));
    // This first export still has the system and must create the .prj; without it, the later check
    // that the file is gone would prove nothing.
    Exportar(arquivo);
    ASSERT_TRUE(QFileInfo::exists(QDir(saida).filePath(QStringLiteral("p.prj"))));
    // Clears only the copy in memory, which is what Exportar passes on. The projeto.ini written by
    // SetUp stays as it was.
    metadados = {};
    const sig::ResumoExportacaoSig r = Exportar(arquivo);
    EXPECT_EQ(r.epsg, 0);
    EXPECT_TRUE(r.nomeSrc.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(saida).filePath(QStringLiteral("p.prj"))));
    const leitura_ogr::Camada c = leitura_ogr::Ler(arquivo);
    ASSERT_TRUE(c.aberta);
    EXPECT_FALSE(c.temSrc);
    EXPECT_EQ(c.feicoes.size(), 41);
    // No GeoPackage: o sistema cartesiano indefinido, nunca um em graus.
    const QString g = QDir(saida).filePath(QStringLiteral("g.gpkg"));
    Exportar(g, g);
    for (const QString& camada : {QStringLiteral("pontos"), QStringLiteral("residuos")}) {
        const leitura_ogr::Camada x = leitura_ogr::Ler(g, camada);
        ASSERT_TRUE(x.aberta);
        EXPECT_EQ(x.epsg, 0);
        EXPECT_FALSE(x.geografico);
    }
    // O GeoJSON não tem como dizer "indefinido": vai sem o membro "crs".
    const QString j = QDir(saida).filePath(QStringLiteral("g.geojson"));
    Exportar(j);
    // Searching the raw text is needed because a reader may assume a default system when the
    // member is absent, which would hide the difference.
    EXPECT_FALSE(apoio::LerArquivo(j).contains("\"crs\""));
    EXPECT_EQ(leitura_ogr::Ler(j).feicoes.size(), 41);
    EXPECT_EQ(
        sig::AvisoSemSistemaCoordenadas(),
        QStringLiteral("O projeto não tem sistema de coordenadas; defina com tarvik-cli projeto PASTA --src EPSG:N."));
}

TEST_F(ExportacaoSig, FormatoPelaExtensaoOuPeloPedido)
{
    struct Caso {
        const char* arquivo;
        std::optional<FormatoSig> pedido;
        const char* gravado; // nullptr: recusado com a mensagem
        const char* mensagem;
    };
    // An extension is recognised whatever its case and kept as typed (a.GPKG). A name without one
    // gets the extension of the requested format (c becomes c.shp). An extension that contradicts
    // the request is refused, and so is an unknown one with no request.
    const Caso casos[] = {
        {"a.GPKG", {}, "a.GPKG", nullptr},
        {"b.json", {}, "b.json", nullptr},
        {"c", FormatoSig::Shapefile, "c.shp", nullptr},
        {"d", FormatoSig::GeoPackage, "d.gpkg", nullptr},
        {"e.gpkg", FormatoSig::GeoPackage, "e.gpkg", nullptr},
        {"f.shp", FormatoSig::GeoPackage, nullptr,
         "O arquivo \"%1\" tem a extensão de outro formato; use .gpkg para o formato gpkg."},
        {"g.txt",
         {},
         nullptr,
         "Não foi possível saber o formato de \"%1\": use a extensão .gpkg, .shp ou .geojson, ou escolha o formato."},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QDir(saida).filePath(QLatin1String(c.arquivo));
        const QString m = Recusa(arquivo, {}, c.pedido);
        if (c.gravado) {
            EXPECT_TRUE(m.isEmpty()) << c.arquivo << ": " << m.toStdString();
            // Reading the expected path back proves both the final name and that the 41 records
            // arrived.
            EXPECT_EQ(leitura_ogr::Ler(QDir(saida).filePath(QLatin1String(c.gravado))).feicoes.size(), 41) << c.arquivo;
        } else {
            EXPECT_EQ(m, QString::fromUtf8(c.mensagem).arg(arquivo)) << c.arquivo;
        }
    }
    // Resíduos no mesmo arquivo só num GeoPackage.
    const QString j = QDir(saida).filePath(QStringLiteral("h.geojson"));
    EXPECT_EQ(Recusa(j, j), QStringLiteral("Os vetores dos resíduos só podem ficar no mesmo arquivo dos pontos num "
                                           "GeoPackage; escolha outro arquivo para eles."));
    // The refusal has to come before anything is written, so not even the points file may exist.
    EXPECT_FALSE(QFileInfo::exists(j));
}

TEST_F(ExportacaoSig, RecusaOsArquivosDoProjeto)
{
    const QString db = QDir(projeto).filePath(QStringLiteral("dadospec.DB"));
    const QString atalho = QDir(saida).filePath(QStringLiteral("atalho.gpkg"));
    // The link has an acceptable .gpkg extension but leads to the project table, so a check that
    // looked only at the name given would let the export overwrite it.
    ASSERT_TRUE(QFile::link(db, atalho));
    const QStringList protegidos{QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX"),
                                 QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX"),
                                 QStringLiteral("projeto.ini")};
    // Digests from before the attempts, to be compared once all of them have been refused.
    QMap<QString, QByteArray> antes;
    for (const QString& n : protegidos)
        antes.insert(n, Resumo(QDir(projeto).filePath(n)));

    struct Caso {
        QString arquivo;
        QString residuos;
        std::optional<FormatoSig> formato;
    };
    const QString relativo = QDir(QDir::currentPath()).relativeFilePath(db);
    // The rows reach the protected files by different routes: directly, by a relative path,
    // through a link, with other letter case, through the residuals path and with dot segments.
    // The rows with a .DB name and no format expect the protection message, so that check must win
    // over the one for an unknown extension.
    const Caso casos[] = {
        {db, {}, {}},
        {db, {}, FormatoSig::GeoPackage},
        {relativo, {}, FormatoSig::Shapefile},
        {atalho, {}, {}},
        {QDir(projeto).filePath(QStringLiteral("DADOSPEC.PX")), {}, FormatoSig::GeoJson},
        {QDir(projeto).filePath(QStringLiteral("projeto.ini")), {}, FormatoSig::GeoPackage},
        {QDir(saida).filePath(QStringLiteral("ok.gpkg")), QDir(projeto).filePath(QStringLiteral("dadosnbr.DB")), {}},
        {projeto + QStringLiteral("/../proj/./dadosnbr.PX"), {}, {}},
    };
    for (const Caso& c : casos) {
        const QString m = Recusa(c.arquivo, c.residuos, c.formato);
        // The message names the path as the caller wrote it, and the residuals path when that is
        // the one refused.
        const QString alvo = c.residuos.isEmpty() ? c.arquivo : c.residuos;
        EXPECT_EQ(m, MensagemSaidaProtegida(alvo)) << c.arquivo.toStdString();
    }
    for (const QString& n : protegidos)
        EXPECT_EQ(Resumo(QDir(projeto).filePath(n)), antes.value(n)) << n.toStdString();
    EXPECT_EQ(Entradas(projeto), QStringList({".tarvik-trava", "dadosnbr.DB", "dadosnbr.PX", "dadospec.DB",
                                              "dadospec.PX", "projeto.ini"}));
    // Only the link may be here: ok.gpkg was a valid destination for the points, but the refused
    // residuals path must stop the export before it is created.
    EXPECT_EQ(Entradas(saida), QStringList({"atalho.gpkg"}));
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
}

// O disco recusa a escrita no meio (limite de tamanho de arquivo do processo, como um disco
// cheio): nada novo fica na pasta e o arquivo antigo continua o mesmo.
class LimiteTamanhoArquivo {
public:
    // SIGXFSZ is ignored before the limit drops, because its default action ends the process; when
    // ignored, a write past the limit fails with an error the export can report. Only the soft
    // limit is lowered, since a process without privileges could not raise the hard one again. The
    // limit applies to the whole process, so keep the object's scope narrow.
    explicit LimiteTamanhoArquivo(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_antigo);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = m_antigo;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    // Undoes the steps in reverse: the limit goes back up before the old signal handling returns,
    // so a write in between cannot end the process.
    ~LimiteTamanhoArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_antigo);
        std::signal(SIGXFSZ, m_sinal);
    }

private:
    rlimit m_antigo{};
    void (*m_sinal)(int) = nullptr;
};

TEST_F(ExportacaoSig, FalhaNaGravacaoDeixaOArquivoAntigoIntacto)
{
    struct Caso {
        const char* arquivo;
        const char* residuos;
        QStringList antigos; // arquivos da exportação anterior
        const char* camada;  // camada da mensagem
    };
    // An empty residuos means points only. The layer in the message is "pontos" except for the
    // Shapefile, where it is the base name, "b".
    const Caso casos[] = {
        {"a.gpkg", "a.gpkg", {"a.gpkg"}, "pontos"},
        {"b.shp", "", {"b.cpg", "b.dbf", "b.prj", "b.shp", "b.shx"}, "b"},
        {"c.geojson", "", {"c.geojson"}, "pontos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // The folder is named after the first letter, so a.gpkg goes to saida/a and each listing
        // shows a single case.
        const QString pasta = QDir(saida).filePath(QLatin1String(c.arquivo).left(1));
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath(QLatin1String(c.arquivo));
        const QString residuos = *c.residuos ? QDir(pasta).filePath(QLatin1String(c.residuos)) : QString();
        // A exportação anterior, de um ponto só.
        {
            // A separate project with a single record makes the earlier export easy to tell from
            // the new one: its only point is VELHO, while the fixture's table has 41 others.
            Tabela t(EsquemaDados());
            QTemporaryDir outro;
            ArmazemParadox::CriarVaziaSeFaltar(outro.path(), EsquemaDados());
            t.SetDatabaseName(outro.path() + QLatin1Char('/'));
            t.Open();
            t.Append();
            t.SetString(QStringLiteral("Ponto"), QStringLiteral("VELHO"));
            t.SetFloat(QStringLiteral("E_Campo"), 1);
            t.SetFloat(QStringLiteral("N_Campo"), 2);
            t.Post();
            // Closed explicitly because outro, declared after t, is destroyed first and takes the
            // folder with it.
            t.Close();
            sig::ParametrosExportacaoSig p;
            p.arquivo = arquivo;
            p.arquivoResiduos = residuos;
            sig::ExportarSig(t, metadados, p);
        }
        // Confirms the starting state; the comparison after the failure is meaningful only if the
        // earlier export produced exactly these files.
        ASSERT_EQ(Entradas(pasta), c.antigos);
        QMap<QString, QByteArray> antes;
        for (const QString& n : c.antigos)
            antes.insert(n, Resumo(QDir(pasta).filePath(n)));

        QString m;
        {
            // The limit is 6144 bytes, and the test depends on the 41-point export needing a
            // larger file in each format. The inner block lifts it before the files are read
            // again.
            LimiteTamanhoArquivo limite(6 * 1024);
            m = Recusa(arquivo, residuos);
        }
        // Only the start is compared, because what follows the colon is the detail of the
        // underlying error.
        EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível gravar a camada \"%1\" em \"%2\": ")
                                     .arg(QLatin1String(c.camada), arquivo)))
            << m.toStdString();
        EXPECT_EQ(Entradas(pasta), c.antigos);
        for (const QString& n : c.antigos)
            EXPECT_EQ(Resumo(QDir(pasta).filePath(n)), antes.value(n)) << n.toStdString();
        const leitura_ogr::Camada velha = leitura_ogr::Ler(arquivo);
        // The digests show that the bytes are the same; opening the file also shows that it still
        // works as a layer with its one old point.
        ASSERT_EQ(velha.feicoes.size(), 1);
        EXPECT_EQ(velha.feicoes[0].campos.value(QStringLiteral("ponto")).toString(), QStringLiteral("VELHO"));
    }

    // Pasta de destino dentro de um arquivo: nada é criado.
    const QString arquivoComum = QDir(saida).filePath(QStringLiteral("comum.txt"));
    apoio::GravarArquivo(arquivoComum, "x");
    const QString dentro = arquivoComum + QStringLiteral("/p.gpkg");
    EXPECT_TRUE(Recusa(dentro).startsWith(QStringLiteral("Não foi possível criar o arquivo \"%1\": ").arg(dentro)));
    EXPECT_EQ(apoio::LerArquivo(arquivoComum), QByteArray("x"));
}

} // namespace
