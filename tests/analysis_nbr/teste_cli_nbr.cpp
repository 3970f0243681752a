// tarvik-cli analisar nbr-planimetria, nbr-altimetria e incra: projeto novo, registros importados,
// uma exclusão pelo "definir", a saída JSON e as recusas.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

namespace {

// Runs the command-line analyses end to end on a project folder and checks exit codes, JSON output
// and error text. SetUp builds a new project, imports the distances and excludes D11 from both NBR
// analyses, so each test starts from eleven records of which ten count. Analisar then runs one
// analysis on that folder and returns the parsed JSON, from which Registro picks a record by key
// and Celula a grid cell. The fixture is rebuilt for each test, so no result carries over.
class CliNbr : public ::testing::Test {
protected:
    // The commands build on each other: the import needs the project, and the exclusion needs the
    // imported record. A fatal ASSERT here makes googletest skip the test body, so a broken setup
    // shows as such and not as wrong statistics.
    void SetUp() override
    {
        pasta = dir.path() + QStringLiteral("/proj");
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        const apoio::Saida imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("distancias"),
                                                     QStringLiteral("--estrutura"), QStringLiteral("1"),
                                                     apoio::Dado(QStringLiteral("analise_nbr/distancias.txt"))});
        ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
        // O último registro (D11, fora do limite nas duas análises) fica de fora.
        const apoio::Saida def =
            apoio::ExecutarCli({QStringLiteral("definir"), pasta, QStringLiteral("distancias"), QStringLiteral("D11"),
                                QStringLiteral("Exclusao=Sim"), QStringLiteral("Exc_alt=Sim")});
        ASSERT_EQ(def.codigo, 0) << def.erro.constData();
    }

    // Puts the verb and the project folder before the caller's arguments, so args starts with the
    // analysis name. The exit code is checked with EXPECT, so the caller still gets the JSON after
    // a mismatch. Output that is not a JSON object comes back as an empty object.
    QJsonObject Analisar(const QStringList& args, int codigoEsperado, apoio::Saida* saida = nullptr)
    {
        const apoio::Saida s = apoio::ExecutarCli(QStringList{QStringLiteral("analisar"), pasta} + args);
        EXPECT_EQ(s.codigo, codigoEsperado) << s.erro.constData();
        if (saida)
            *saida = s;
        return QJsonDocument::fromJson(s.saida).object();
    }

    QTemporaryDir dir;
    QString pasta;
};

// Linear search by the ID field. An unknown key gives an empty object, whose values read as 0,
// false or an empty string, so a check for false does not by itself prove that the record was
// present.
QJsonObject Registro(const QJsonObject& saida, const QString& chave)
{
    for (const QJsonValue& v : saida.value(QStringLiteral("pontos")).toArray())
        if (v.toObject().value(QStringLiteral("ID")).toString() == chave)
            return v.toObject();
    return {};
}

// Takes the column before the row, while the JSON stores rows of columns; hence linha is indexed
// first. A missing grid or an index past the end ends up as an empty string, so the comparison
// fails without a crash.
QString Celula(const QJsonObject& saida, const char* grade, int coluna, int linha)
{
    return saida.value(QStringLiteral("tela"))
        .toObject()
        .value(QLatin1String(grade))
        .toArray()
        .at(linha)
        .toArray()
        .at(coluna)
        .toString();
}

} // namespace

TEST_F(CliNbr, Planimetria)
{
    const QJsonObject o =
        Analisar({QStringLiteral("nbr-planimetria"), QStringLiteral("--escala"), QStringLiteral("1000"),
                  QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1")},
                 0);
    EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), QStringLiteral("nbr-planimetria"));
    const QJsonObject r = o.value(QStringLiteral("resultado")).toObject();
    EXPECT_TRUE(r.value(QStringLiteral("Executada")).toBool());
    EXPECT_EQ(r.value(QStringLiteral("Escala")).toDouble(), 1000.0);
    // At 1:1000 Ma is 0.3 and Pep is 1.645 × 0.3 = 0.4935. The comparison is exact, so the JSON
    // number must parse to the same double as the literal.
    EXPECT_EQ(r.value(QStringLiteral("Ma")).toDouble(), 0.3);
    EXPECT_EQ(r.value(QStringLiteral("Pep")).toDouble(), 0.4935);
    // The RMS equals Ma and the run is still approved, so the criterion includes its limit.
    EXPECT_EQ(r.value(QStringLiteral("Rms")).toDouble(), 0.3);
    EXPECT_EQ(r.value(QStringLiteral("Media")).toDouble(), 0.05);
    // Eleven inserted less one excluded leaves ten, so the t value below is the one for nine
    // degrees of freedom.
    EXPECT_EQ(r.value(QStringLiteral("PontosInseridos")).toInt(), 11);
    EXPECT_EQ(r.value(QStringLiteral("PontosExcluidos")).toInt(), 1);
    // Three times Ma: 3 × 0.3 = 0.9. D11 is flagged as beyond it further down, yet the count stays
    // at zero because excluded records are not counted.
    EXPECT_EQ(r.value(QStringLiteral("LimiteOutlier")).toDouble(), 0.9);
    EXPECT_EQ(r.value(QStringLiteral("OutliersDetectados")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("TTab")).toDouble(), 1.8331);
    EXPECT_EQ(r.value(QStringLiteral("QuiTab")).toDouble(), 14.7);
    EXPECT_EQ(r.value(QStringLiteral("ResultadoNbr")).toString(), QStringLiteral("Aprovado"));
    EXPECT_EQ(r.value(QStringLiteral("ResultadoTendencia")).toString(), QStringLiteral("Não há Tendência"));

    const QJsonObject v = o.value(QStringLiteral("veredito")).toObject();
    EXPECT_EQ(v.value(QStringLiteral("ResultadoAcuracia")).toString(),
              QStringLiteral("Produto Acurado\rAprovado para a escala 1/1000"));
    EXPECT_EQ(v.value(QStringLiteral("Metodologia")).toString(),
              QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]"));
    EXPECT_EQ(v.value(QStringLiteral("ResultadoPrecisao")).toString(), QStringLiteral("Aprovado"));
    EXPECT_EQ(v.value(QStringLiteral("ResultadoTendenciaLinha")).toString(), QStringLiteral("Não há Tendência"));

    // Pontos em ordem de chave com o que a execução escreveu.
    const QJsonArray pontos = o.value(QStringLiteral("pontos")).toArray();
    ASSERT_EQ(pontos.size(), 11);
    EXPECT_EQ(pontos.at(0).toObject().value(QStringLiteral("ID")).toString(), QStringLiteral("D01"));
    EXPECT_EQ(Registro(o, QStringLiteral("D02")).value(QStringLiteral("Di")).toDouble(), 0.4);
    EXPECT_TRUE(Registro(o, QStringLiteral("D11")).value(QStringLiteral("Grosseiro")).toBool());
    EXPECT_FALSE(Registro(o, QStringLiteral("D01")).value(QStringLiteral("Grosseiro")).toBool());
    // Hi belongs to altimetry, so after a planimetry run in a new project the key must be absent,
    // not zero.
    EXPECT_FALSE(Registro(o, QStringLiteral("D01")).contains(QStringLiteral("Hi")));

    // A tela: grades e rótulos pelo nome.
    EXPECT_EQ(Celula(o, "StringGrid5", 1, 1), QStringLiteral("90,000"));
    // Cells are display text with a decimal comma, unlike the numbers under resultado. The 90,000
    // in column 1 is nine of the ten used distances within Pep, and that share is enough for
    // approval.
    EXPECT_EQ(Celula(o, "StringGrid5", 5, 1), QStringLiteral("Aprovado"));
    EXPECT_EQ(Celula(o, "StringGrid1", 4, 1), QStringLiteral("0,4935"));
    EXPECT_EQ(o.value(QStringLiteral("tela")).toObject().value(QStringLiteral("Label10")).toString(),
              QStringLiteral("Nº Total de distâncias: 11"));
}

TEST_F(CliNbr, Altimetria)
{
    const QJsonObject o =
        Analisar({QStringLiteral("nbr-altimetria"), QStringLiteral("--equidistancia"), QStringLiteral("1"),
                  QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"), QStringLiteral("--opcao"),
                  QStringLiteral("Metodologia=1")},
                 0);
    const QJsonObject r = o.value(QStringLiteral("resultado")).toObject();
    EXPECT_EQ(r.value(QStringLiteral("Equidistancia")).toDouble(), 1.0);
    // One third of the 1 m interval, kept to four decimals. The outlier limit below is 3 × 0.3333
    // = 0.9999 and not 1, so it is built from the rounded value.
    EXPECT_EQ(r.value(QStringLiteral("Mh")).toDouble(), 0.3333);
    EXPECT_EQ(r.value(QStringLiteral("Pea")).toDouble(), 0.5483);
    EXPECT_EQ(r.value(QStringLiteral("LimiteOutlier")).toDouble(), 0.9999);
    EXPECT_EQ(r.value(QStringLiteral("ResultadoNbr")).toString(), QStringLiteral("Aprovado"));
    EXPECT_EQ(r.value(QStringLiteral("PontosExcluidos")).toInt(), 1);
    const QJsonObject v = o.value(QStringLiteral("veredito")).toObject();
    EXPECT_EQ(v.value(QStringLiteral("ResultadoAcuracia")).toString(),
              QStringLiteral("Classificação pela NBR 13.133: \rAprovado para a equidistância vertical de 1 m."));
    EXPECT_EQ(v.value(QStringLiteral("Metodologia")).toString(), QStringLiteral("[Metodologia NBR 13.133]"));
    EXPECT_EQ(Registro(o, QStringLiteral("D01")).value(QStringLiteral("Hi")).toDouble(), 0.5483);
    EXPECT_TRUE(Registro(o, QStringLiteral("D11")).value(QStringLiteral("Grosseiro")).toBool());
    EXPECT_EQ(Celula(o, "StringGrid5", 3, 1), QStringLiteral("Aprovado"));
}

TEST_F(CliNbr, Recusas)
{
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("nbr-planimetria")}, QStringLiteral("Escala inadequada! Por favor insira uma escala válida.")},
        {{QStringLiteral("nbr-planimetria"), QStringLiteral("--escala"), QStringLiteral("0")},
         QStringLiteral("Escala inadequada! A escala deve ser maior que zero.")},
        {{QStringLiteral("nbr-altimetria")}, QStringLiteral("Equidistância da curva de nível inadequada!")},
        {{QStringLiteral("nbr-altimetria"), QStringLiteral("--equidistancia"), QStringLiteral("-1")},
         QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero.")},
        // A tabela de coordenadas do projeto novo está vazia.
        {{QStringLiteral("incra")},
         QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada de dados > Decreto 89.817 / "
                        "ET-CQDG / INCRA.")},
    };
    for (const Caso& c : casos) {
        apoio::Saida s;
        // A refusal exits with 1 and still prints JSON naming the analysis and the message. It has
        // no resultado, and the same message goes to standard error.
        const QJsonObject o = Analisar(c.args, 1, &s);
        EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), c.args[0]);
        EXPECT_EQ(o.value(QStringLiteral("mensagem")).toString(), c.mensagem);
        EXPECT_FALSE(o.contains(QStringLiteral("resultado")));
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(c.mensagem)) << s.erro.constData();
    }
    // Opção de outra análise: erro de uso.
    Analisar({QStringLiteral("incra"), QStringLiteral("--escala"), QStringLiteral("1000")}, 2);
    // Text that is not a number is a usage error with code 2, like an option the analysis does not
    // take. The scale 0 above is a number, so it gets as far as the refusal with code 1.
    Analisar({QStringLiteral("nbr-planimetria"), QStringLiteral("--escala"), QStringLiteral("mil")}, 2);
}

TEST_F(CliNbr, IncraComDezenovePontos)
{
    const apoio::Saida imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                                 QStringLiteral("--estrutura"), QStringLiteral("1"),
                                                 apoio::Dado(QStringLiteral("analise_nbr/pontos_incra_19.txt"))});
    ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
    // Nineteen points are one short of the minimum, so this pins the boundary from below; Recusas
    // covers the empty table.
    const QJsonObject o = Analisar({QStringLiteral("incra")}, 1);
    EXPECT_EQ(o.value(QStringLiteral("mensagem")).toString(),
              QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada de dados > Decreto "
                             "89.817 / ET-CQDG / INCRA."));
}
