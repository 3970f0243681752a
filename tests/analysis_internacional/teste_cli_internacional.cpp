// tarvik-cli analisar ... padroes-internacionais sobre os exemplos, comparado com o JSON guardado
// (gerado uma vez e conferido com o R: RMSE_x = 1,9211762 e RMSE_y = 1,8825994 da ortoimagem,
// Accuracy_r = 2,4477 × 0,5 × (RMSE_x + RMSE_y) = 4,6552508, Accuracy_z = 1,96 × 1,0488458 = 2,0557378,
// NMAD de dz = mad(dz) = 0,8332212, percentil 95 de |dz| = sort(abs(dz))[38] = 1,876).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "comum/apoio.h"

namespace {

// Runs the command line program on projects created in a temporary folder and checks exit codes,
// JSON, messages and generated files. The fixture creates and imports a project, then runs the
// analysis and hands back its JSON, which is compared field by field with a stored result or read
// for single values. The chart tests repeat the analysis inside the chart command, because its
// points exist only in the process that computed them. The macro must be a string literal for this
// concatenation to compile.
const QString Exemplos = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/");

// Igualdade de JSON com folga relativa de 1e-12 nos números (a ordem das operações em long
// double pode mudar o último bit entre compiladores).
void CompararJson(const QJsonValue& a, const QJsonValue& b, const QString& caminho)
{
    // The type comes first, so that the branches below can read b as the same kind as a. ASSERT
    // leaves only this level of the recursion: the caller goes on to the next key or item, and one
    // run can report several differences.
    ASSERT_EQ(a.type(), b.type()) << caminho.toStdString();
    if (a.isDouble()) {
        // The tolerance is relative above 1 and absolute below: about 4,7e-12 for 4,6552508, but
        // 1e-12 for 0,5 or for zero, where a purely relative one would demand exact equality.
        EXPECT_NEAR(a.toDouble(), b.toDouble(), 1e-12 * std::max(1.0, std::fabs(b.toDouble())))
            << caminho.toStdString();
    } else if (a.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        // keys() comes sorted, so the order in the stored file does not matter, but a missing or
        // extra key fails here before values are compared.
        ASSERT_EQ(oa.keys(), ob.keys()) << caminho.toStdString();
        for (const QString& k : oa.keys())
            CompararJson(oa.value(k), ob.value(k), caminho + QLatin1Char('.') + k);
    } else if (a.isArray()) {
        const QJsonArray xa = a.toArray(), xb = b.toArray();
        // Equal sizes are required before indexing both arrays with the same i.
        ASSERT_EQ(xa.size(), xb.size()) << caminho.toStdString();
        for (int i = 0; i < xa.size(); ++i)
            CompararJson(xa[i], xb[i], caminho + QStringLiteral("[%1]").arg(i));
    } else {
        // Texts, booleans and nulls must match exactly.
        EXPECT_EQ(a, b) << caminho.toStdString();
    }
}

// GoogleTest builds a new object for each TEST_F, so every test has its own folder, which
// QTemporaryDir removes at the end.
class CliInternacional : public ::testing::Test {
protected:
    // Returns the folder of a new project with one example imported. The file name chooses the
    // table: a name starting with "nbr" goes to the distances, any other to the coordinates.
    // Within one test each call needs a different nome, since all projects share dir.
    QString Projeto(const QString& nome, const QString& exemplo)
    {
        const QString p = dir.path() + QLatin1Char('/') + nome;
        EXPECT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), p}).codigo, 0);
        const apoio::Saida s = apoio::ExecutarCli(
            {QStringLiteral("importar"), p,
             exemplo.startsWith(QLatin1String("nbr")) ? QStringLiteral("distancias") : QStringLiteral("coordenadas"),
             Exemplos + exemplo});
        EXPECT_EQ(s.codigo, 0) << s.erro.constData();
        return p;
    }
    // Returns whatever JSON came on standard output, also for a refusal, whose text is under
    // "mensagem"; pass codigo = 1 to expect one. Output that is not a JSON object becomes an empty
    // object, so the reads of the caller fail instead of crashing.
    QJsonObject Analisar(const QString& p, const QStringList& args, int codigo = 0)
    {
        const apoio::Saida s = apoio::ExecutarCli(
            QStringList{QStringLiteral("analisar"), p, QStringLiteral("padroes-internacionais")} + args);
        EXPECT_EQ(s.codigo, codigo) << s.erro.constData();
        return QJsonDocument::fromJson(s.saida).object();
    }
    QTemporaryDir dir;
};

TEST_F(CliInternacional, ExemplosComoGuardados)
{
    const struct {
        const char* exemplo;
        QStringList args;
        // Points that receive A3=Sim before the analysis; an empty list leaves the example as
        // imported.
        QStringList vegetados;
        const char* esperado;
    } casos[] = {
        {"ortoimagem_1-25000_40pontos.txt",
         {"--classe-h", "250", "--classe-v", "100", "--rmse-apoio-h", "5", "--rmse-apoio-v", "5", "--escala", "25000",
          "--equidistancia", "5"},
         {},
         "internacional/ortoimagem.json"},
        {"altimetria_equidistancia-5m_30pontos.txt",
         {"--classe-v", "100", "--equidistancia", "5"},
         {"H01", "H02", "H03"},
         "internacional/altimetria.json"},
        {"incra_30vertices.txt", {"--classe-h", "50", "--rmse-apoio-h", "1"}, {}, "internacional/incra.json"},
    };
    // Numbers the projects p0, p1, p2, so that no case reuses the folder of another.
    int n = 0;
    for (const auto& c : casos) {
        const QString p = Projeto(QStringLiteral("p%1").arg(n++), QString::fromLatin1(c.exemplo));
        for (const QString& v : c.vegetados)
            ASSERT_EQ(apoio::ExecutarCli(
                          {QStringLiteral("definir"), p, QStringLiteral("coordenadas"), v, QStringLiteral("A3=Sim")})
                          .codigo,
                      0);
        auto listar = [&p] {
            return apoio::ExecutarCli(
                       {QStringLiteral("listar"), p, QStringLiteral("coordenadas"), QStringLiteral("--json")})
                .saida;
        };
        // Taken after the A3 changes; taken earlier, it would differ from the final listing
        // because of them and not because of the analysis.
        const QByteArray antes = listar();
        const QJsonObject obtido = Analisar(p, c.args);
        const QByteArray guardado = apoio::LerArquivo(apoio::Dado(QString::fromLatin1(c.esperado)));
        // An empty text would be parsed as an empty object and show up as a confusing difference
        // of keys; stopping here names the file.
        ASSERT_FALSE(guardado.isEmpty()) << c.esperado;
        // The name of the stored file starts the path shown in failures, which grows with ".key"
        // and "[i]" down to the differing value.
        CompararJson(obtido, QJsonDocument::fromJson(guardado).object(), QString::fromLatin1(c.esperado));
        // A análise não grava nada na tabela.
        EXPECT_EQ(listar(), antes) << c.exemplo;
    }
}

TEST_F(CliInternacional, RecusasEUso)
{
    // O exemplo da NBR é de distâncias: a tabela de coordenadas fica vazia e a análise recusa.
    const QString nbr = Projeto(QStringLiteral("nbr"), QStringLiteral("nbr13133_1-1000_25distancias.txt"));
    // Exit code 1 is a refusal by the analysis, with the reason in the JSON.
    QJsonObject o = Analisar(nbr, {}, 1);
    EXPECT_TRUE(
        o.value(QStringLiteral("mensagem")).toString().startsWith(QStringLiteral("São necessários ao menos 3")));

    const QString p = Projeto(QStringLiteral("o"), QStringLiteral("ortoimagem_1-25000_40pontos.txt"));
    o = Analisar(p, {QStringLiteral("--classe-h"), QStringLiteral("0")}, 1);
    EXPECT_EQ(o.value(QStringLiteral("mensagem")).toString(),
              QStringLiteral("A classe de acurácia deve ser maior que zero."));
    // A value that is not a number must not pass as zero or be ignored; only a nonzero code is
    // required.
    EXPECT_NE(apoio::ExecutarCli({QStringLiteral("analisar"), p, QStringLiteral("padroes-internacionais"),
                                  QStringLiteral("--classe-h"), QStringLiteral("cinco")})
                  .codigo,
              0);
    // --area belongs to another analysis and is absent from the usage text checked below, so it
    // must be rejected here.
    EXPECT_NE(apoio::ExecutarCli({QStringLiteral("analisar"), p, QStringLiteral("padroes-internacionais"),
                                  QStringLiteral("--area"), QStringLiteral("5")})
                  .codigo,
              0);
    // O uso, montado do registro depois que a análise se registrou: parâmetros entre colchetes.
    EXPECT_TRUE(apoio::ExecutarCli({QStringLiteral("analisar")})
                    .erro.contains("analisar PASTA padroes-internacionais [--classe-h CM] [--classe-v CM] "
                                   "[--rmse-apoio-h CM] [--rmse-apoio-v CM] [--escala M] [--equidistancia E]"));
    // In the report command the parameters follow the name of the analysis: a colon before the
    // first, commas before the others. The text checked stops at the third parameter.
    EXPECT_TRUE(apoio::ExecutarCli({QStringLiteral("relatorio")})
                    .erro.contains("padroes-internacionais[:classe-h=CM][,classe-v=CM][,rmse-apoio-h=CM]"));
    // Ponto com a ponto: "2.5" e "2,5" dão a mesma classe.
    EXPECT_EQ(Analisar(p, {QStringLiteral("--classe-h"), QStringLiteral("2.5")})
                  .value(QStringLiteral("resultado"))
                  .toObject()
                  .value(QStringLiteral("classe_h_cm"))
                  .toDouble(),
              2.5);
}

TEST_F(CliInternacional, RelatorioComASecao)
{
    const QString p = Projeto(QStringLiteral("o"), QStringLiteral("ortoimagem_1-25000_40pontos.txt"));
    const QString saida = dir.path() + QStringLiteral("/r.rtf");
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("relatorio"), p, QStringLiteral("--saida"), saida,
                                               QStringLiteral("--produto"), QStringLiteral("Orto"),
                                               QStringLiteral("padroes-internacionais:classe-h=250,classe-v=100")});
    ASSERT_EQ(s.codigo, 0) << s.erro.constData();
    const QByteArray rtf = apoio::LerArquivo(saida);
    // The literal is split because E is a hexadecimal digit and would be read as part of the \xd5
    // escape; the same holds for the c after \xe1 below. The accented letters are expected as
    // single Latin-1 bytes.
    EXPECT_TRUE(rtf.contains("PADR\xd5"
                             "ES INTERNACIONAIS"));
    // 4,6552508 rounded to four decimals, with a decimal comma.
    EXPECT_TRUE(rtf.contains("Testado 4,6553 m de acur\xe1"
                             "cia horizontal"));
    // The vertical RMSE of 1,0488458 m is about 104,9 cm, above the 100 cm class.
    EXPECT_TRUE(rtf.contains("classe horizontal de 250 cm e vertical de 100 cm n\xe3"
                             "o atendidas"));
}

// O gráfico de barras lê o último resultado: só com --analisar no mesmo processo há pontos.
TEST_F(CliInternacional, GraficoDeBarrasComAnalisar)
{
    const QString p = Projeto(QStringLiteral("o"), QStringLiteral("ortoimagem_1-25000_40pontos.txt"));
    const auto grafico = [&p](const QStringList& args) {
        return apoio::ExecutarCli(QStringList{QStringLiteral("grafico"), p, QStringLiteral("padroes-internacionais")} +
                                  args);
    };
    const QString semAnalisar = dir.filePath(QStringLiteral("sem.png"));
    apoio::Saida s = grafico({QStringLiteral("--saida"), semAnalisar});
    // Code 1 is for a valid command that has nothing to draw; the wrong combination of options
    // further down gives code 2.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(QString::fromUtf8(s.erro).trimmed(),
              QStringLiteral("Não há pontos para o gráfico: a análise padroes-internacionais não grava as "
                             "discrepâncias na tabela; use --analisar para rodá-la antes."));
    // The reason goes to standard error only, and no image file is left behind.
    EXPECT_TRUE(s.saida.isEmpty());
    EXPECT_FALSE(QFile::exists(semAnalisar));
    s = grafico({QStringLiteral("--escala"), QStringLiteral("25000"), QStringLiteral("--saida"), semAnalisar});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.erro.contains("A opção --escala só vale com --analisar."));

    // Os valores das linhas são os do analisar (a ortoimagem atende a classe A a 1/25000).
    const QJsonObject r = Analisar(p, {QStringLiteral("--escala"), QStringLiteral("25000")})
                              .value(QStringLiteral("resultado"))
                              .toObject();
    // These values serve as the reference for the chart: further down its lines must have exactly
    // the same numbers, which shows that both commands compute the same thing.
    const double nssdaH = r.value(QStringLiteral("nssda_acuracia_horizontal_95_m")).toDouble();
    const double nssdaV = r.value(QStringLiteral("nssda_acuracia_vertical_95_m")).toDouble();
    // The constants have seven decimals, so their own rounding reaches 5e-8; a tolerance of 1e-7
    // covers it.
    EXPECT_NEAR(nssdaH, 4.6552508, 1e-7);
    EXPECT_NEAR(nssdaV, 2.0557378, 1e-7);
    const struct {
        const char* arquivo;
        const char* formato;
        // First bytes that identify each format, so the content is checked and not just the file
        // extension.
        QByteArray inicio;
    } casos[] = {
        {"barras.png", "PNG", QByteArray("\x89PNG")},
        {"barras.svg", "SVG", QByteArray("<?xml")},
        {"barras.pdf", "PDF", QByteArray("%PDF")},
        {"barras.jpg", "JPEG", QByteArray("\xff\xd8\xff")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString saida = dir.filePath(QString::fromLatin1(c.arquivo));
        // Only the output name changes between the cases: the format must follow from its
        // extension, with .jpg giving "JPEG".
        s = grafico({QStringLiteral("--analisar"), QStringLiteral("--escala"), QStringLiteral("25000"),
                     QStringLiteral("--saida"), saida});
        ASSERT_EQ(s.codigo, 0) << s.erro.constData();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        // keys() is sorted, so the expected list is alphabetical. The extra parentheses keep the
        // commas inside the braces from being taken as separators of macro arguments.
        EXPECT_EQ(o.keys(), (QStringList{"altura", "arquivo", "barras", "forma", "formato", "janela", "largura",
                                         "pontos", "pontosDesenhados", "tolerancias"}));
        EXPECT_EQ(o.value(QStringLiteral("formato")).toString(), QLatin1String(c.formato));
        EXPECT_EQ(o.value(QStringLiteral("janela")).toString(), QStringLiteral("TFgrafico5"));
        EXPECT_EQ(o.value(QStringLiteral("forma")).toString(), QStringLiteral("barras"));
        EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), 40);
        EXPECT_EQ(o.value(QStringLiteral("pontos")).toInt(), 40);
        // Each of the 40 points has three bars: 40 × 3 = 120.
        EXPECT_EQ(o.value(QStringLiteral("pontosDesenhados")).toInt(), 120); // dx, dy e dz
        const QJsonArray t = o.value(QStringLiteral("tolerancias")).toArray();
        // ASSERT, because the three positions are read by index below.
        ASSERT_EQ(t.size(), 3);
        EXPECT_EQ(t[0].toObject().value(QStringLiteral("rotulo")).toString(),
                  QStringLiteral("NSSDA 95 % horizontal (4,6553 m)"));
        EXPECT_EQ(t[0].toObject().value(QStringLiteral("valor")).toDouble(), nssdaH);
        EXPECT_EQ(t[1].toObject().value(QStringLiteral("rotulo")).toString(),
                  QStringLiteral("NSSDA 95 % vertical (2,0557 m)"));
        EXPECT_EQ(t[1].toObject().value(QStringLiteral("valor")).toDouble(), nssdaV);
        // The scale adds this third line: 7 m at 1/25000 is 0,28 mm on the map.
        EXPECT_EQ(t[2].toObject(), (QJsonObject{{QStringLiteral("rotulo"), QStringLiteral("PEC Classe A (7 m)")},
                                                {QStringLiteral("valor"), 7}}));
        EXPECT_TRUE(apoio::LerArquivo(saida).startsWith(c.inicio));
    }
}

// Acima de 200 pontos, a linha dos erros em ordem, reduzida por coluna de pixels.
TEST_F(CliInternacional, GraficoDeMilPontosEmLinhaReduzida)
{
    QFile f(dir.filePath(QStringLiteral("mil.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The multipliers scatter the values instead of letting them grow with i: for i = 0 the
    // discrepancies are -1,00, -1,00 and -0,50; for i = 1 they are -0,63, -0,47 and 0,21.
    for (int i = 0; i < 1000; ++i) {
        // Discrepâncias de até ±1 m, diferentes por eixo.
        const double dx = ((i * 37) % 201 - 100) / 100.0, dy = ((i * 53) % 201 - 100) / 100.0,
                     dz = ((i * 71) % 101 - 50) / 100.0;
        // The first line becomes P0001;Ponto;1000,000;2000,000;100;999,000;1999,000;99,500. Points
        // are swapped for commas over the whole finished line, which works because the only points
        // in it are decimal ones.
        f.write(QStringLiteral("P%1;Ponto;%2;%3;100;%4;%5;%6\n")
                    .arg(i + 1, 4, 10, QLatin1Char('0'))
                    .arg(1000.0 + i, 0, 'f', 3)
                    .arg(2000.0 + i, 0, 'f', 3)
                    .arg(1000.0 + i + dx, 0, 'f', 3)
                    .arg(2000.0 + i + dy, 0, 'f', 3)
                    .arg(100 + dz, 0, 'f', 3)
                    .replace(QLatin1Char('.'), QLatin1Char(','))
                    .toLatin1());
    }
    // Closing writes the buffered data to disk before the import reads the file.
    f.close();
    const QString p = dir.filePath(QStringLiteral("mil"));
    ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), p}).codigo, 0);
    const apoio::Saida imp =
        apoio::ExecutarCli({QStringLiteral("importar"), p, QStringLiteral("coordenadas"), f.fileName()});
    ASSERT_EQ(imp.codigo, 0) << imp.erro.constData();
    // With two points per column, a width of 1000 has room for almost 2000 per axis, so the 1000
    // points go in whole; a width of 300 has room for fewer than 600, and the reduction must act.
    const struct {
        int largura;
        bool reduzida;
    } casos[] = {{1000, false}, {300, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largura);
        const apoio::Saida s =
            apoio::ExecutarCli({QStringLiteral("grafico"), p, QStringLiteral("padroes-internacionais"),
                                QStringLiteral("--analisar"), QStringLiteral("--largura"), QString::number(c.largura),
                                QStringLiteral("--saida"), dir.filePath(QStringLiteral("mil.png"))});
        ASSERT_EQ(s.codigo, 0) << s.erro.constData();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("forma")).toString(), QStringLiteral("linha"));
        // In the line form no bars are counted, although all 1000 points are still reported.
        EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), 0);
        EXPECT_EQ(o.value(QStringLiteral("pontos")).toInt(), 1000);
        const int desenhados = o.value(QStringLiteral("pontosDesenhados")).toInt();
        if (c.reduzida) {
            // No máximo dois pontos por coluna da área de plotagem, mais estreita que a imagem.
            EXPECT_LT(desenhados, 3000);
            // For a width of 300 the ceiling is 3 axes × 2 points × 300 columns = 1800, well below
            // the 3000 of the full drawing.
            EXPECT_LE(desenhados, 3 * 2 * c.largura);
        } else {
            EXPECT_EQ(desenhados, 3000);
        }
        // Without --escala there is no PEC line, and two tolerances remain instead of the three in
        // the bar chart test.
        EXPECT_EQ(o.value(QStringLiteral("tolerancias")).toArray().size(), 2);
    }
}

} // namespace
