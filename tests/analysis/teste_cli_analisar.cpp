// tarvik-cli analisar: projeto novo, pontos importados e uma exclusão pelo "definir",
// as duas análises do Decreto, as recusas e os erros de uso.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

namespace {

// Runs the analisar command end to end against a real project folder and checks its exit code, its
// JSON on standard output and its text on standard error. SetUp builds a project, imports eight
// points and marks P08 as excluded; Analisar then runs one analysis on it, and PontoDe picks a
// single point out of the reply. GoogleTest creates a new fixture object for each test, so what
// one test writes to the table never reaches another. Inside one test the runs share the same
// table.
class CliAnalisar : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = dir.path() + QStringLiteral("/proj");
        // Order matters from here: the project must exist before the import, and P08 must be
        // imported before definir can change it. A fatal assertion in SetUp also keeps the test
        // body from running on a half-built project.
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        const apoio::Saida imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                                     QStringLiteral("--estrutura"), QStringLiteral("1"),
                                                     apoio::Dado(QStringLiteral("analise/pontos_decreto.txt"))});
        ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
        // O último ponto fica fora das duas análises.
        const apoio::Saida def =
            apoio::ExecutarCli({QStringLiteral("definir"), pasta, QStringLiteral("coordenadas"), QStringLiteral("P08"),
                                QStringLiteral("Exclusão=Sim"), QStringLiteral("Exc_alt=Sim")});
        // Both exclusion fields are set on the same point, so planimetry and altimetry each work
        // with seven of the eight points.
        ASSERT_EQ(def.codigo, 0) << def.erro.constData();
    }

    QJsonObject Analisar(const QStringList& args, int codigoEsperado)
    {
        const apoio::Saida s = apoio::ExecutarCli(QStringList{QStringLiteral("analisar"), pasta} + args);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void. Output that isn't a JSON object yields an empty object, and the value
        // checks of the caller then fail one by one.
        EXPECT_EQ(s.codigo, codigoEsperado) << s.erro.constData();
        return QJsonDocument::fromJson(s.saida).object();
    }

    // Owns the folder on disk: its destructor removes the directory with the project in it, so
    // pasta is valid only while the fixture lives.
    QTemporaryDir dir;
    QString pasta;
};

QJsonObject PontoDe(const QJsonObject& saida, const QString& chave)
{
    for (const QJsonValue& v : saida.value(QStringLiteral("pontos")).toArray())
        if (v.toObject().value(QStringLiteral("Ponto")).toString() == chave)
            return v.toObject();
    return {};
}

} // namespace

TEST_F(CliAnalisar, PlanimetriaDaResultadosVereditoEPontos)
{
    // Vírgula e ponto nos números; a área de 0,5 km² vira 500 000 m².
    const QJsonObject o =
        Analisar({QStringLiteral("decreto-planimetria"), QStringLiteral("--escala"), QStringLiteral("10000.0"),
                  QStringLiteral("--area"), QStringLiteral("0,5"), QStringLiteral("--unidade"), QStringLiteral("km2"),
                  QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1")},
                 0);
    EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), QStringLiteral("decreto-planimetria"));
    const QJsonObject r = o.value(QStringLiteral("resultado")).toObject();
    EXPECT_TRUE(r.value(QStringLiteral("Executada")).toBool());
    EXPECT_EQ(r.value(QStringLiteral("Escala")).toDouble(), 10000.0);
    EXPECT_EQ(r.value(QStringLiteral("Area")).toDouble(), 500000.0);
    // The excluded point still counts as inserted: 8 inserted, 1 excluded, 7 in the statistics.
    EXPECT_EQ(r.value(QStringLiteral("PontosInseridos")).toInt(), 8);
    EXPECT_EQ(r.value(QStringLiteral("PontosExcluidos")).toInt(), 1);
    // Sete resultantes de 2 m: RMS 2 > EP de A (1,7), dentro do EP de B (3).
    EXPECT_EQ(r.value(QStringLiteral("Rms_Abs")).toDouble(), 2.0);
    // Residuals in N over the seven points are 0, 2, 0, -2, 0, 2, 0: the sum is 2 and 2/7 =
    // 0.285714..., given with four decimals. The exact comparison works because of that rounding.
    EXPECT_EQ(r.value(QStringLiteral("Media_N")).toDouble(), 0.2857);
    EXPECT_EQ(r.value(QStringLiteral("ClassePec")).toString(), QStringLiteral("Classe B"));
    EXPECT_EQ(r.value(QStringLiteral("TTab")).toDouble(), 1.9432);
    // Three times the EP of class B (3). The next test lowers the factor to 0.5 through
    // FatorOutlier.
    EXPECT_EQ(r.value(QStringLiteral("LimiteOutlier")).toDouble(), 9.0);
    EXPECT_EQ(r.value(QStringLiteral("Pec")).toArray().at(0).toDouble(), 2.8);
    EXPECT_EQ(r.value(QStringLiteral("VizinhoZtab")).toDouble(), 1.96);
    // Azimutes 90, 0, 270, 180, 90, 0, 270: soma dos cossenos 1, variância 1 - 1/7.
    EXPECT_EQ(r.value(QStringLiteral("VarianciaCircular")).toDouble(), 0.8571);
    EXPECT_EQ(r.value(QStringLiteral("ResultadoDirecional")).toString(), QStringLiteral("Não Tendencioso"));

    const QJsonObject v = o.value(QStringLiteral("veredito")).toObject();
    EXPECT_EQ(v.value(QStringLiteral("ResultadoAcuracia")).toString(),
              QStringLiteral("Produto Acurado para a Classe B na escala 1/10000"));
    EXPECT_EQ(v.value(QStringLiteral("Metodologia")).toString(), QStringLiteral("[Metodologia Dalvek et al. (2016)]"));
    EXPECT_EQ(v.value(QStringLiteral("ResultadoPrecisao")).toString(), QStringLiteral("Classe B"));
    EXPECT_EQ(v.value(QStringLiteral("ResultadoTendenciaLinha")).toString(), QStringLiteral("Não há Tendência"));

    ASSERT_EQ(o.value(QStringLiteral("pontos")).toArray().size(), 8);
    const QJsonObject p1 = PontoDe(o, QStringLiteral("P01"));
    EXPECT_EQ(p1.value(QStringLiteral("Residuo_E")).toDouble(), 2.0);
    EXPECT_EQ(p1.value(QStringLiteral("Residuo_N")).toDouble(), 0.0);
    // Azimuths run clockwise from north: a residual of (+2, 0) in E and N points east, 90, and the
    // (-2, 0) of P03 points west, 270.
    EXPECT_EQ(p1.value(QStringLiteral("Azimute")).toDouble(), 90.0);
    EXPECT_TRUE(p1.value(QStringLiteral("Grosseiro")).isBool());
    EXPECT_EQ(PontoDe(o, QStringLiteral("P03")).value(QStringLiteral("Azimute")).toDouble(), 270.0);
    // Being excluded keeps P08 out of the statistics, not out of the per-point results: its
    // residual and azimuth are still computed.
    const QJsonObject p8 = PontoDe(o, QStringLiteral("P08"));
    EXPECT_EQ(p8.value(QStringLiteral("Residuo_N")).toDouble(), -2.0);
    EXPECT_EQ(p8.value(QStringLiteral("Azimute")).toDouble(), 180.0);
    // The default of true makes a missing or non-boolean Grosseiro fail here instead of passing as
    // false.
    EXPECT_FALSE(p8.value(QStringLiteral("Grosseiro")).toBool(true));

    const QJsonObject tela = o.value(QStringLiteral("tela")).toObject();
    EXPECT_EQ(tela.value(QStringLiteral("Label11")).toString(), QStringLiteral("Nº de pontos excluídos do cálculo: 1"));
    const QJsonArray g5 = tela.value(QStringLiteral("StringGrid5")).toArray();
    EXPECT_EQ(g5.at(2).toArray().at(6).toString(), QStringLiteral("Aprovado"));
    EXPECT_EQ(g5.at(1).toArray().at(5).toString(), QStringLiteral("Falhou"));

    // A execução gravou na tabela do projeto, como a janela grava.
    const apoio::Saida l =
        apoio::ExecutarCli({QStringLiteral("listar"), pasta, QStringLiteral("coordenadas"), QStringLiteral("--json")});
    const QJsonArray linhas = QJsonDocument::fromJson(l.saida).array();
    // Fatal, since the checks below index the third row, which is P03 with residual (-2, 0) and so
    // an absolute value of 2.
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas.at(2).toObject().value(QStringLiteral("Residuo_E")).toDouble(), -2.0);
    EXPECT_EQ(linhas.at(2).toObject().value(QStringLiteral("Residuo_Abs")).toDouble(), 2.0);
}

TEST_F(CliAnalisar, OpcoesSobreOsPadroesEAltimetria)
{
    // 50 ha is 500 000 m², the same area as the 0.5 km² of the previous test, so the differences
    // checked below come from the options.
    const QJsonObject p =
        Analisar({QStringLiteral("decreto-planimetria"), QStringLiteral("--escala"), QStringLiteral("10000"),
                  QStringLiteral("--area"), QStringLiteral("50"), QStringLiteral("--unidade"), QStringLiteral("ha"),
                  QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1"), QStringLiteral("--opcao"),
                  QStringLiteral("Metodologia=1"), QStringLiteral("--opcao"), QStringLiteral("FatorOutlier=0,5")},
                 0);
    EXPECT_EQ(p.value(QStringLiteral("veredito")).toObject().value(QStringLiteral("ResultadoAcuracia")).toString(),
              QStringLiteral("Classificação pelo Decreto 89.817: \rClasse B na escala 1/10000"));
    // Fator 0,5 × EP de B (3) = 1,5: as resultantes de 2 m são outliers (os 7 que participam).
    EXPECT_EQ(p.value(QStringLiteral("resultado")).toObject().value(QStringLiteral("OutliersDetectados")).toInt(), 7);
    // The flag and the count differ on purpose in this expectation: P08, also 2 m off, exceeds the
    // 1.5 limit and is flagged, yet OutliersDetectados stays at 7 because it counts participants
    // only.
    EXPECT_TRUE(PontoDe(p, QStringLiteral("P08")).value(QStringLiteral("Grosseiro")).toBool());
    EXPECT_EQ(p.value(QStringLiteral("resultado")).toObject().value(QStringLiteral("Area")).toDouble(), 500000.0);

    // Alturas ±1 m com P08 excluído: média 1/7, RMS 1; E = 5: classe B.
    const QJsonObject a =
        Analisar({QStringLiteral("decreto-altimetria"), QStringLiteral("--equidistancia"), QStringLiteral("5"),
                  QStringLiteral("--opcao"), QStringLiteral("TesteNormalidade=1")},
                 0);
    const QJsonObject r = a.value(QStringLiteral("resultado")).toObject();
    EXPECT_EQ(r.value(QStringLiteral("Equidistancia")).toDouble(), 5.0);
    // Four heights of +1 and three of -1 leave 1, and 1/7 rounds to 0.1429. The signs cancel in
    // the mean but not in the RMS, √(7/7) = 1.
    EXPECT_EQ(r.value(QStringLiteral("Media_H")).toDouble(), 0.1429);
    EXPECT_EQ(r.value(QStringLiteral("Rms_H")).toDouble(), 1.0);
    EXPECT_EQ(r.value(QStringLiteral("ClassePec")).toString(), QStringLiteral("Classe B"));
    EXPECT_EQ(r.value(QStringLiteral("PontosExcluidos")).toInt(), 1);
    const QJsonObject v = a.value(QStringLiteral("veredito")).toObject();
    EXPECT_EQ(v.value(QStringLiteral("ResultadoAcuracia")).toString(),
              QStringLiteral("Produto Acurado para a Classe B\rna equidistância de 5m."));
    EXPECT_EQ(v.value(QStringLiteral("Metodologia")).toString(), QStringLiteral("[Metodologia Dalvek et al. (2016)]"));
    EXPECT_EQ(v.value(QStringLiteral("ResultadoTendenciaLinha")).toString(), QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(PontoDe(a, QStringLiteral("P02")).value(QStringLiteral("Residuo_H")).toDouble(), -1.0);
    EXPECT_EQ(PontoDe(a, QStringLiteral("P08")).value(QStringLiteral("Residuo_H")).toDouble(), -1.0);
    // keys() returns names in sorted order, so the list must be alphabetical. It also pins that no
    // planimetric field appears, although planimetry has just run on this same table.
    EXPECT_EQ(PontoDe(a, QStringLiteral("P01")).keys(),
              (QStringList{QStringLiteral("Grosseiro"), QStringLiteral("Ponto"), QStringLiteral("Residuo_H")}));
}

TEST_F(CliAnalisar, RecusaImprimeAMensagemESai1)
{
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    // A missing scale and a scale of zero have different messages, hence two cases for the same
    // option.
    const Caso casos[] = {
        {{QStringLiteral("decreto-planimetria"), QStringLiteral("--area"), QStringLiteral("1")},
         QStringLiteral("Escala inadequada! Por favor insira uma escala válida.")},
        {{QStringLiteral("decreto-planimetria"), QStringLiteral("--escala"), QStringLiteral("0"),
          QStringLiteral("--area"), QStringLiteral("1")},
         QStringLiteral("Escala inadequada! A escala deve ser maior que zero.")},
        {{QStringLiteral("decreto-altimetria")}, QStringLiteral("Equidistância da curva de nível inadequada!")},
    };
    for (const Caso& c : casos) {
        const apoio::Saida s = apoio::ExecutarCli(QStringList{QStringLiteral("analisar"), pasta} + c.args);
        EXPECT_EQ(s.codigo, 1);
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("mensagem")).toString(), c.mensagem);
        EXPECT_EQ(o.value(QStringLiteral("analise")).toString(), c.args[0]);
        // A refusal still prints JSON with the analysis name and the message; the absence of
        // resultado is what tells it apart from a completed run.
        EXPECT_FALSE(o.contains(QStringLiteral("resultado")));
        EXPECT_TRUE(QString::fromUtf8(s.erro).contains(c.mensagem));
    }
}

TEST_F(CliAnalisar, ErrosDeUso)
{
    // Exit code 2 is for a command line that can't be accepted: unknown analysis, unreadable
    // number, unknown unit, an option of the other analysis, an option value that isn't accepted,
    // an unknown option name. Compare the scale "abc" here with the scale 0 above, which is
    // readable and ends in code 1.
    const QStringList casos[] = {
        {QStringLiteral("nbr-inexistente")},
        {QStringLiteral("decreto-planimetria"), QStringLiteral("--escala"), QStringLiteral("abc")},
        {QStringLiteral("decreto-planimetria"), QStringLiteral("--unidade"), QStringLiteral("acre")},
        {QStringLiteral("decreto-altimetria"), QStringLiteral("--escala"), QStringLiteral("1000")},
        {QStringLiteral("decreto-altimetria"), QStringLiteral("--opcao"), QStringLiteral("Metodologia=7")},
        {QStringLiteral("decreto-altimetria"), QStringLiteral("--opcao"), QStringLiteral("Inexistente=1")},
    };
    for (const QStringList& c : casos) {
        const apoio::Saida s = apoio::ExecutarCli(QStringList{QStringLiteral("analisar"), pasta} + c);
        // The joined arguments name the failing case, and EXPECT lets the remaining cases run.
        EXPECT_EQ(s.codigo, 2) << c.join(' ').toStdString();
        EXPECT_FALSE(s.erro.isEmpty());
    }
}
