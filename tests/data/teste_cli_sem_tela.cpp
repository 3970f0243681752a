// O tarvik-cli sem plataforma gráfica: os subcomandos que não desenham rodam só com o Qt Core
// (uma plataforma inexistente em QT_QPA_PLATFORM e nenhuma tela não os atrapalham); o
// "grafico" desenha sempre fora da tela, com a mesma imagem de antes. E o próprio processo
// dos testes de lógica não carrega o Qt Gui.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

namespace {

// Executa o tarvik-cli com o ambiente dado (o do teste, com TARVIK_HOME, mais as trocas).
apoio::Saida Executar(const QStringList& args, const QProcessEnvironment& ambiente, const QString& pasta)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    // TARVIK_CLI is a string macro set by the build, the path of the program under test.
    p.start(QStringLiteral(TARVIK_CLI), args);
    apoio::Saida s;
    // A program that does not start gives back the Saida as constructed, with no output read.
    if (!p.waitForStarted(10000))
        return s;
    // Closing standard input gives the child an end of file, so a subcommand that reads from it
    // cannot wait for ever.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // A crash is reported as -1, because exitCode() means nothing after an abnormal end.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.saida = p.readAllStandardOutput();
    s.erro = p.readAllStandardError();
    return s;
}

// Starts from the test's own environment, so TARVIK_HOME and the library paths stay, and changes
// just what concerns the screen. Both DISPLAY and WAYLAND_DISPLAY go, since either one could lead
// Qt to a real screen.
QProcessEnvironment SemTela()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("naoexiste"));
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return e;
}

// One command line of the sequence. The steps run in order in one folder, so each may depend on
// files left by the earlier ones.
struct Passo {
    QStringList args;
    const char* naSaida; // trecho esperado na saída padrão
};

TEST(CliSemTela, SubcomandosQueNaoDesenhamRodamSemPlataformaGrafica)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString p = QStringLiteral("P"), q = QStringLiteral("Q");
    const QString pontos = apoio::Dado(QStringLiteral("analise/pontos_decreto.txt"));
    const QString distancias = apoio::Dado(QStringLiteral("analise_nbr/distancias.txt"));
    // The order matters. P08 is marked Exclusão=Sim before the exports, which still count 8
    // points: the mark does not remove the record, and apagar does that later. Project Q then
    // imports the pontos.geojson that P exported before the deletion, so it also gets 8 points.
    // Project names and output files are relative to the working folder given to Executar.
    const Passo passos[] = {
        {{"novo-projeto", p}, ""},
        {{"importar", p, "coordenadas", "--estrutura", "1", pontos}, "8 pontos de controle verificados."},
        {{"importar", p, "distancias", "--estrutura", "1", distancias}, "verificad"},
        {{"listar", p, "coordenadas", "--json"}, "\"Ponto\": \"P08\""},
        {{"definir", p, "coordenadas", "P08", "Exclusão=Sim"}, ""},
        {{"analisar", p, "decreto-planimetria", "--escala", "10000", "--area", "0,5", "--unidade", "km2", "--opcao",
          "TesteNormalidade=1"},
         "\"analise\": \"decreto-planimetria\""},
        {{"exportar", p, "coordenadas", "--colunas", "0,2", "saida.txt"}, "8 pontos de controle gravados."},
        {{"projeto", p, "--produto", "Carta X", "--src", "EPSG:31983"}, "\"produto\": \"Carta X\""},
        {{"exportar-sig", p, "pontos.geojson"}, "\"pontos\": 8"},
        {{"relatorio", p, "--saida", "r.rtf", "--produto", "Carta", "--opcao", "TesteNormalidade=1",
          "decreto-planimetria:escala=10000,area=0.5,unidade=km2"},
         "\"tipo\": \"simplificado\""},
        {{"amostragem", "nbr", "--pontos", "10"}, "\"calculo\": \"nbr\""},
        {{"apagar", p, "coordenadas", "P08"}, ""},
        {{"listar", p, "coordenadas"}, "P07"},
        {{"novo-projeto", q}, ""},
        {{"importar-sig", q, "pontos.geojson", "--chave", "ponto", "--campos",
          "e_teste,n_teste,h_teste,e_ref,n_ref,h_ref"},
         "\"pontos_importados\": 8"},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.args.join(QLatin1Char(' ')).toStdString());
        const apoio::Saida s = Executar(passo.args, SemTela(), dir.path());
        // ASSERT stops at the first failed step, since the following ones would fail just for lack
        // of its files.
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        EXPECT_TRUE(QString::fromUtf8(s.saida).contains(QString::fromUtf8(passo.naSaida))) << s.saida.toStdString();
        // Qt's complaint about a platform plugin it cannot load contains this word, so its absence
        // shows that none was asked for.
        EXPECT_FALSE(s.erro.contains("platform")) << s.erro.toStdString();
    }
    // O que os subcomandos gravaram está lá: o apagado saiu, o relatório é RTF.
    EXPECT_FALSE(apoio::LerArquivo(dir.filePath(QStringLiteral("saida.txt"))).isEmpty());
    // An RTF document opens with this group, so the check tells a real report from an empty or
    // plain text file.
    EXPECT_TRUE(apoio::LerArquivo(dir.filePath(QStringLiteral("r.rtf"))).startsWith("{\\rtf1"));
    const apoio::Saida lista = Executar({"listar", p, "coordenadas", "--json"}, SemTela(), dir.path());
    ASSERT_EQ(lista.codigo, 0);
    // Eight points were imported and P08 was deleted, which leaves seven.
    EXPECT_EQ(QJsonDocument::fromJson(lista.saida).array().size(), 7);
}

// Draws the same chart with an unusable platform and with offscreen, in PNG and in JPEG, and
// compares the files of the two environments byte by byte.
TEST(CliSemTela, GraficoDesenhaForaDaTelaSejaQualForAPlataformaPedida)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment sem = SemTela();
    ASSERT_EQ(Executar({"novo-projeto", "P"}, sem, dir.path()).codigo, 0);
    ASSERT_EQ(Executar({"importar", "P", "coordenadas", "--estrutura", "1",
                        apoio::Dado(QStringLiteral("analise/pontos_decreto.txt"))},
                       sem, dir.path())
                  .codigo,
              0);
    // The grafico calls below give just the name of the analysis, with no scale, area or option,
    // so it is run in the project beforehand.
    ASSERT_EQ(Executar({"analisar", "P", "decreto-planimetria", "--escala", "10000", "--area", "500000", "--opcao",
                        "TesteNormalidade=1"},
                       sem, dir.path())
                  .codigo,
              0);

    QProcessEnvironment foraDaTela = QProcessEnvironment::systemEnvironment();
    foraDaTela.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Two formats times two environments. Each case has its own file name, so no run overwrites
    // the image it will be compared with.
    const struct {
        const char* arquivo;
        QProcessEnvironment ambiente;
    } casos[] = {{"sem.png", sem}, {"fora.png", foraDaTela}, {"sem.jpg", sem}, {"fora.jpg", foraDaTela}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const apoio::Saida s =
            Executar({"grafico", "P", "decreto-planimetria", "--saida", c.arquivo}, c.ambiente, dir.path());
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(s.saida).object();
        EXPECT_EQ(o.value(QStringLiteral("barras")).toInt(), 8);
        // Stricter than the search for "platform" above: even a warning from Qt on stderr fails
        // the case.
        EXPECT_TRUE(s.erro.isEmpty()) << s.erro.toStdString();
    }
    const QByteArray png = apoio::LerArquivo(dir.filePath(QStringLiteral("sem.png")));
    // The eight-byte signature that opens a PNG file.
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    // A plataforma pedida não muda o desenho: os mesmos bytes.
    EXPECT_EQ(png, apoio::LerArquivo(dir.filePath(QStringLiteral("fora.png"))));
    const QByteArray jpg = apoio::LerArquivo(dir.filePath(QStringLiteral("sem.jpg")));
    // The JPEG start-of-image marker followed by the first byte of the next marker.
    EXPECT_TRUE(jpg.startsWith("\xff\xd8\xff"));
    // Equal bytes also require the encoder to write nothing that varies between runs, such as a
    // time.
    EXPECT_EQ(jpg, apoio::LerArquivo(dir.filePath(QStringLiteral("fora.jpg"))));
}

// O relatório em PDF desenha (texto e gráficos): como o "grafico", sempre fora da tela, seja
// qual for a plataforma pedida; o RTF continua sem plataforma nenhuma.
TEST(CliSemTela, RelatorioEmPdfDesenhaForaDaTela)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment sem = SemTela();
    ASSERT_EQ(Executar({"novo-projeto", "P"}, sem, dir.path()).codigo, 0);
    ASSERT_EQ(Executar({"importar", "P", "coordenadas", "--estrutura", "1",
                        apoio::Dado(QStringLiteral("analise/pontos_decreto.txt"))},
                       sem, dir.path())
                  .codigo,
              0);
    // The format given by --formato wins over the file extension: r.doc comes out as PDF and
    // r2.pdf as RTF. Without the option the extension decides.
    const struct {
        QStringList formato;
        const char* arquivo;
        const char* inicio;
    } casos[] = {{{}, "r.pdf", "%PDF-"},
                 {{"--formato", "PDF"}, "r.doc", "%PDF-"},
                 {{"--formato", "rtf"}, "r2.pdf", "{\\rtf1"},
                 {{}, "r.rtf", "{\\rtf1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // c.formato adds either nothing or two arguments, and the analysis specification stays
        // last in both cases.
        const apoio::Saida s = Executar(
            QStringList{"relatorio", "P", "--saida", c.arquivo, "--produto", "Carta", "--opcao", "TesteNormalidade=1"}
                << c.formato << QStringLiteral("decreto-planimetria:escala=10000,area=0.5"),
            sem, dir.path());
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.isEmpty()) << s.erro.toStdString();
        EXPECT_TRUE(apoio::LerArquivo(dir.filePath(QString::fromLatin1(c.arquivo))).startsWith(c.inicio));
        // Wrapping the text in a QByteArray makes == compare contents and not pointers.
        const bool pdf = QByteArray(c.inicio) == "%PDF-";
        // A missing key reads as an empty QString, so the RTF runs are expected to report no
        // format.
        EXPECT_EQ(QJsonDocument::fromJson(s.saida).object().value(QStringLiteral("formato")).toString(),
                  pdf ? QStringLiteral("PDF") : QString());
    }
    const apoio::Saida errado = Executar({"relatorio", "P", "--saida", "r.odt", "--produto", "Carta", "--formato",
                                          "odt", "decreto-planimetria:escala=10000,area=0.5"},
                                         sem, dir.path());
    // Exit code 2 marks a badly formed command line, and the message has to list the accepted
    // formats.
    EXPECT_EQ(errado.codigo, 2);
    EXPECT_TRUE(errado.erro.contains("Formato de relatório desconhecido: 'odt' (use pdf ou rtf)."))
        << errado.erro.toStdString();
}

TEST(TesteDeLogica, ProcessoSoComQtCoreSemGuiNemWidgets)
{
    // O aplicativo do teste é um QCoreApplication puro, e nenhuma biblioteca gráfica do Qt
    // está carregada no processo.
    ASSERT_TRUE(QCoreApplication::instance());
    // metaObject() is virtual, so a QGuiApplication or QApplication would show its own class name
    // here, even through a QCoreApplication pointer.
    EXPECT_STREQ(QCoreApplication::instance()->metaObject()->className(), "QCoreApplication");
    // On Linux this file lists what is mapped in the process, including libraries pulled in
    // indirectly by others.
    QFile mapas(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(mapas.open(QIODevice::ReadOnly));
    const QByteArray m = mapas.readAll();
    // The control for the loop below: if Qt were linked statically or its libraries had other
    // names, the absences would prove nothing, and this line would fail.
    EXPECT_TRUE(m.contains("libQt6Core.so"));
    for (const char* proibida : {"libQt6Gui.so", "libQt6Widgets.so", "libQt6Charts.so", "libQt6PrintSupport.so"})
        EXPECT_FALSE(m.contains(proibida)) << proibida;
}

} // namespace
