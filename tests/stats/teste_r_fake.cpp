// Lógica do Shapiro-Wilk pelo R com um executor falso: script escrito, leitura da
// transcrição em todas as formas que o R imprime e o mapa das falhas para as mensagens.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/trava_arquivo.h"
#include "data/instalacao.h"
#include "stats/r_shapiro.h"

namespace {

// A fake executor takes the place of R, so the whole exchange runs without it: ShapiroWilkViaR
// takes the lock, writes the script, removes the old transcript, calls the launcher and reads what
// the launcher left behind. Each test supplies an action that plays the launcher, usually by
// writing a transcript. The script writer and the transcript reader are also tested alone. Script,
// transcript, launcher and lock live in one folder that all fixture tests share, which is why it
// is wiped around each one. Failures are told apart by number and by a second message line with
// the cause.
const QString kMsg1 =
    QStringLiteral("Manipulação com R inconsistente (1). Não foi possível criar o arquivo de script.");
const QString kMsg2 = QStringLiteral(
    "Manipulação com R inconsistente (2). Não foi possível realizar o processamento do teste de normalidade.");
// Differs from kMsg2 only in the number, so a test has to check the number to know which stage
// failed.
const QString kMsg3 = QStringLiteral(
    "Manipulação com R inconsistente (3). Não foi possível realizar o processamento do teste de normalidade.");
const QString kMsg4 = QStringLiteral("Manipulação com R inconsistente (4). Não foi possível obter o resultado.");

QVector<Fixo4> Lista(std::initializer_list<long double> v)
{
    QVector<Fixo4> l;
    for (long double x : v)
        l.append(Fixo4::De(x));
    return l;
}

// Values rise from -0.5 in steps of 0.001, so no two are equal and only the length matters. Zero
// gives an empty list.
QVector<Fixo4> ListaDeTamanho(int n)
{
    QVector<Fixo4> l;
    for (int i = 0; i < n; ++i)
        l.append(Fixo4::De(0.001L * i - 0.5L));
    return l;
}

// Stands in for the real process: it records the launcher path and hands the call to acao. Set
// acao before use, because calling an empty std::function throws.
class ExecutorRFalso : public ExecutorR {
public:
    std::function<ExecucaoR(const QString&)> acao;
    // An empty list here is how the tests prove that R was not started.
    QStringList chamados;
    // Tests shorten this to keep a wait brief; the time-out case expects the default to appear as
    // 30 s.
    std::chrono::milliseconds limite = LimitePadrao;
    ExecucaoR Executar(const QString& lancador) override
    {
        chamados << lancador;
        return acao(lancador);
    }
    std::chrono::milliseconds Limite() const override { return limite; }
};

// The process ended by itself, which says nothing about success: a non-zero code still has to be
// treated as a failure.
ExecucaoR Concluiu(int codigo = 0)
{
    ExecucaoR e;
    e.fim = ExecucaoR::Fim::Concluiu;
    e.codigoSaida = codigo;
    return e;
}

// Imita o lançador: escreve a transcrição e termina com o código dado.
std::function<ExecucaoR(const QString&)> Escreve(const QString& base, const QByteArray& texto, int codigo = 0)
{
    // The captures are copies, so the action can be stored in a case table and run later. The
    // transcript is written at the call, not when the action is built; written earlier, it would
    // be deleted as an old one.
    return [base, texto, codigo](const QString&) {
        apoio::GravarArquivo(CaminhoTranscricaoR(base), texto);
        return Concluiu(codigo);
    };
}

// Covers three ways of printing the p-value: plain decimal, e-notation and the "<" form. The blank
// lines, titles and data lines have to be skipped by the reader.
const QByteArray kTranscricaoTres =
    "\n\tShapiro-Wilk normality test\n\ndata:  dx\nW = 0.96026, p-value = 0.5491\n\n"
    "\n\tShapiro-Wilk normality test\n\ndata:  dy1\nW = 0.49609, p-value = 2.073e-05\n\n"
    "\n\tShapiro-Wilk normality test\n\ndata:  d2D\nW = 0.56605, p-value < 2.2e-16\n\n";

class RFalso : public testing::Test {
protected:
    // Wiping before the test removes what an interrupted run may have left, such as a folder
    // placed where a file should be.
    void SetUp() override { QDir(PastaR()).removeRecursively(); }
    void TearDown() override { QDir(PastaR()).removeRecursively(); }
    // The middle list is constant, so one of the three follows the perturbation branch of the
    // script.
    QVector<QVector<Fixo4>> tres{ListaDeTamanho(6), Lista({1.5, 1.5, 1.5}), ListaDeTamanho(10)};
};

} // namespace

TEST(RScript, UmaListaComCrLfPontoDecimalEPerturbacao)
{
    // R refuses shapiro.test when all values are identical, so the script adds 0.001 to the first
    // element of a copy in that case. Numbers have a decimal point and no trailing zeros: 2 is
    // written as "2", not "2.0000".
    const QByteArray esperado = "d <- c(0.5,-0.1234,2,1234.5678,-0.0001)\r\n"
                                "if (length(unique(d))!=1) { \r\n"
                                "   shapiro.test(d)\r\n"
                                "} else {\r\n"
                                "   d1=d\r\n"
                                "   d1[1]=d1[1]+0.001\r\n"
                                "   shapiro.test(d1)\r\n"
                                "}\r\n"
                                "\r\n";
    EXPECT_EQ(TextoScriptShapiro({Lista({0.5L, -0.1234L, 2, 1234.5678L, -0.0001L})}), esperado);
}

TEST(RScript, TresListasNaOrdemDxDyD2D)
{
    // The names dx, dy and d2D follow the position of the lists, and the results are later matched
    // to the lists by that same order.
    const QByteArray s = TextoScriptShapiro({Lista({1, 2, 3}), Lista({-1.25L, 0, 7}), Lista({0.3L, 0.3L, 0.3L})});
    const QByteArray esperado =
        "dx <- c(1,2,3)\r\nif (length(unique(dx))!=1) { \r\n   shapiro.test(dx)\r\n} else {\r\n"
        "   dx1=dx\r\n   dx1[1]=dx1[1]+0.001\r\n   shapiro.test(dx1)\r\n}\r\n\r\n"
        "dy <- c(-1.25,0,7)\r\nif (length(unique(dy))!=1) { \r\n   shapiro.test(dy)\r\n} else {\r\n"
        "   dy1=dy\r\n   dy1[1]=dy1[1]+0.001\r\n   shapiro.test(dy1)\r\n}\r\n\r\n"
        "d2D <- c(0.3,0.3,0.3)\r\nif (length(unique(d2D))!=1) { \r\n   shapiro.test(d2D)\r\n} else {\r\n"
        "   d2D1=d2D\r\n   d2D1[1]=d2D1[1]+0.001\r\n   shapiro.test(d2D1)\r\n}\r\n\r\n";
    EXPECT_EQ(s, esperado);
}

TEST(RTranscricao, TodasAsFormasQueORImprime)
{
    struct Caso {
        const char* linha;
        // Raw integers keep the expectation free of any rounding of its own.
        std::int64_t w, p; // brutos de Fixo4 (valor × 10 000)
    };
    // Ties go to the even neighbour: 0.86225 is 8622.5 raw and becomes 8622, while 0.94895 is
    // 9489.5 and becomes 9490. This has to be decided on the printed digits, since the nearest
    // binary value may lie on either side of the tie.
    const Caso casos[] = {
        {"W = 0.98824, p-value = 0.9895", 9882, 9895},
        {"W = 1, p-value = 1", 10000, 10000},
        {"W = 0.8, p-value = 0.01", 8000, 100},
        {"W = 0.93456, p-value = 0.0004831", 9346, 5},
        {"W = 0.49609, p-value = 2.073e-05", 4961, 0}, // e-notação abaixo de 0,00005
        {"W = 0.91234, p-value = 6.7e-04", 9123, 7},   // e-notação acima
        {"W = 0.9, p-value = 1.2E-3", 9000, 12},
        {"W = 0.56605, p-value < 2.2e-16", 5660, 0},     // desigualdade: 0; W no empate vai ao par
        {"W = 0.96026, p-value = 0.5491\r", 9603, 5491}, // transcrição com CR LF
        // Empates nos algarismos que o R escreveu: ao par, seja qual for a aproximação binária.
        {"W = 0.86225, p-value = 6.5e-04", 8622, 6},
        {"W = 0.94895, p-value = 0.00015", 9490, 2},
        {"W = 0.99995, p-value = 3.69e-05", 10000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        const ResultadoShapiro r = LerTranscricaoShapiro(QString::fromLatin1(c.linha));
        // Stops the test before an empty result is indexed.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].W.Bruto(), c.w);
        EXPECT_EQ(r[0].P.Bruto(), c.p);
    }
}

TEST(RTranscricao, LinhasDeResultadoNaOrdemIgnorandoORestante)
{
    const ResultadoShapiro r = LerTranscricaoShapiro(QString::fromLatin1(kTranscricaoTres));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].W, Fixo4::De(0.9603L));
    EXPECT_EQ(r[0].P, Fixo4::De(0.5491L));
    EXPECT_EQ(r[1].W, Fixo4::De(0.4961L));
    EXPECT_EQ(r[1].P, Fixo4());
    EXPECT_EQ(r[2].W, Fixo4::De(0.566L));
    EXPECT_EQ(r[2].P, Fixo4());
    // Text without a result line is not an error for the reader; it returns an empty list. The
    // caller is the one that compares the number of results with the number of lists.
    EXPECT_TRUE(
        LerTranscricaoShapiro(QStringLiteral("Error in shapiro.test(d) : sample size must be between 3 and 5000\n"))
            .isEmpty());
}

TEST(RTranscricao, LinhaDeResultadoIlegivelParaComMensagem4)
{
    const QString ilegivel = QStringLiteral("A transcrição do R traz uma linha de resultado ilegível.");
    const QString fora = QStringLiteral("A transcrição do R traz W ou p-value fora de 0 a 1.");
    // Two causes share number 4: a line that cannot be parsed, including one that only lacks the
    // comma, and a value that parses but lies outside 0 to 1. The limits themselves are valid, as
    // "W = 1, p-value = 1" shows above.
    const std::pair<const char*, QString> ruins[] = {
        {"W = , p-value = 0.5", ilegivel},        {"W = 0.9, p-value = NA", ilegivel},
        {"W = 0.9x, p-value = 0.5", ilegivel},    {"W = 0.9.1, p-value = 0.3", ilegivel},
        {"W = 1.5, p-value = 0.3", fora},         {"W = 0.9, p-value = 2", fora},
        {"W = 0.97213 p-value 0.4321", ilegivel},
    };
    for (const auto& [l, causa] : ruins) {
        SCOPED_TRACE(l);
        try {
            LerTranscricaoShapiro(QString::fromLatin1(l));
            ADD_FAILURE() << "aceitou";
        } catch (const ErroR& e) {
            EXPECT_EQ(e.Numero(), 4);
            EXPECT_EQ(e.Mensagem(), kMsg4 + QLatin1Char('\n') + causa);
        }
    }
}

TEST_F(RFalso, TresListasEscreveScriptReinstalaLancadorELeResultados)
{
    ExecutorRFalso ex;
    QByteArray scriptVisto;
    // The checks sit inside the action because they concern the moment of launch: the script must
    // already be complete and the launcher installed and executable.
    ex.acao = [&](const QString& lancador) {
        scriptVisto = apoio::LerArquivo(CaminhoScriptR(BaseSwDl));
        EXPECT_TRUE(QFileInfo(lancador).isExecutable());
        return Escreve(BaseSwDl, kTranscricaoTres)(lancador);
    };
    const ResultadoShapiro r = ShapiroWilkViaR(ex, BaseSwDl, tres);
    // One call for the three lists: they share a single script and a single transcript.
    ASSERT_EQ(ex.chamados, QStringList{CaminhoLancadorR(BaseSwDl)});
    EXPECT_EQ(scriptVisto, TextoScriptShapiro(tres));
    // O lançador que faltava veio da pasta share, igual ao original.
    EXPECT_EQ(apoio::LerArquivo(CaminhoLancadorR(BaseSwDl)), apoio::LerArquivo(PastaShare() + "/R/sw_dl.sh"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].P, Fixo4::De(0.5491L));
    EXPECT_EQ(r[1].W, Fixo4::De(0.4961L));
    EXPECT_EQ(r[2].P, Fixo4());
}

TEST_F(RFalso, TranscricaoAntigaEApagadaAntesDaExecucao)
{
    QDir().mkpath(PastaR());
    // The old transcript is well formed on purpose. If it were still there after the run, it would
    // be read as a valid result for the single list.
    apoio::GravarArquivo(CaminhoTranscricaoR(BaseSwDlz), "W = 0.99, p-value = 0.9\n");
    ExecutorRFalso ex;
    // Starts as true so that the final check also fails if the action never runs.
    bool antigaPresente = true;
    ex.acao = [&](const QString&) {
        antigaPresente = QFileInfo::exists(CaminhoTranscricaoR(BaseSwDlz));
        return Concluiu(0);
    };
    try {
        ShapiroWilkViaR(ex, BaseSwDlz, {ListaDeTamanho(8)});
        FAIL() << "leu a transcrição antiga";
    } catch (const ErroR& e) {
        // The action reports success but writes nothing, so the missing transcript gives error 3.
        EXPECT_EQ(e.Numero(), 3);
    }
    EXPECT_FALSE(antigaPresente);
}

TEST_F(RFalso, FalhasDoProcessoETranscricaoViramAsMensagensNumeradas)
{
    // Builds an action that only reports how the process ended and leaves no transcript.
    auto fim = [](ExecucaoR::Fim f) {
        return [f](const QString&) {
            ExecucaoR e;
            e.fim = f;
            return e;
        };
    };
    const QByteArray duas = "W = 0.96026, p-value = 0.5491\nW = 0.9, p-value = 0.2\n";
    // Same idea for a crash with a known signal. The signal number changes the cause, while the
    // plain crash case keeps the general wording.
    auto sinal = [](int n) {
        return [n](const QString&) {
            ExecucaoR e;
            e.fim = ExecucaoR::Fim::Caiu;
            e.sinal = n;
            return e;
        };
    };
    struct Caso {
        const char* nome;
        std::function<ExecucaoR(const QString&)> acao;
        int numero;
        const char* causa; // segunda linha da mensagem
        // A fragment to be found in Detalhe, which holds more text than the message, for example
        // the "Execution halted" that R wrote.
        const char* noDetalhe;
    };
    // Number 3 covers a process that did not finish properly or left no transcript; number 4
    // covers a transcript that exists but cannot be used. Exit code 127 is what a shell returns
    // when a command is not found, so it gets its own cause instead of the general one for exit
    // codes.
    const Caso casos[] = {
        {"não iniciou", fim(ExecucaoR::Fim::NaoIniciou), 3, "O lançador do R não pôde ser iniciado.", "iniciado"},
        {"tempo esgotado", fim(ExecucaoR::Fim::TempoEsgotado), 3, "O R não terminou em 30 s.", "tempo limite"},
        {"caiu", fim(ExecucaoR::Fim::Caiu), 3, "O R terminou de forma anormal.", "anormal"},
        {"caiu por sinal", sinal(11), 3, "O R foi encerrado pelo sinal 11.", "anormal"},
        {"R ausente", Escreve(BaseSwDl, "sw_dl.sh: 5: exec: Rscript: not found\n", 127), 3,
         "O R não foi encontrado (Rscript não está no PATH).", "R não encontrado"},
        {"erro do R", Escreve(BaseSwDl, "Error: object 'x' not found\nExecution halted\n", 1), 3,
         "O R terminou com o código de saída 1.", "Execution halted"},
        {"sem transcrição", [](const QString&) { return Concluiu(0); }, 3, "O R terminou sem escrever a transcrição.",
         "sem escrever"},
        {"resultado faltando", Escreve(BaseSwDl, duas), 4, "A transcrição do R traz 2 resultados para 3 listas.",
         "2 resultados para 3"},
        {"linha ilegível", Escreve(BaseSwDl, "W = 0.9, p-value = NaN\n"), 4,
         "A transcrição do R traz uma linha de resultado ilegível.", "ilegível"},
        {"transcrição não abre",
         [](const QString&) {
             // Created during the run, after the old transcript has been removed, so the failure
             // happens on reading and not on deletion.
             QDir().mkpath(CaminhoTranscricaoR(BaseSwDl)); // uma pasta no lugar do arquivo
             return Concluiu(0);
         },
         4, "A transcrição do R não pôde ser lida.", "não pôde ser aberta"},
    };
    // Indexed by the error number; position 0 only fills the gap.
    const QString mensagens[5] = {{}, kMsg1, kMsg2, kMsg3, kMsg4};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one folder, and one of them leaves a directory in place of the
        // transcript.
        QDir(PastaR()).removeRecursively();
        ExecutorRFalso ex;
        ex.acao = c.acao;
        try {
            ShapiroWilkViaR(ex, BaseSwDl, tres);
            ADD_FAILURE() << "não falhou";
        } catch (const ErroR& e) {
            EXPECT_EQ(e.Numero(), c.numero);
            EXPECT_EQ(e.Mensagem(), mensagens[c.numero] + QLatin1Char('\n') + QString::fromUtf8(c.causa));
            EXPECT_EQ(e.Causa(), QString::fromUtf8(c.causa));
            EXPECT_TRUE(e.Detalhe().contains(QString::fromUtf8(c.noDetalhe))) << e.Detalhe().toStdString();
        }
    }
}

TEST_F(RFalso, ScriptQueNaoPodeSerCriadoDaMensagem1)
{
    // The inner folder keeps the path from being an empty directory, so it can be neither opened
    // as a file nor simply replaced by one.
    QDir().mkpath(CaminhoScriptR(BaseSwDlz) + "/ocupado");
    ExecutorRFalso ex;
    ex.acao = [](const QString&) { return Concluiu(0); };
    try {
        ShapiroWilkViaR(ex, BaseSwDlz, {ListaDeTamanho(8)});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 1);
        // A causa traz o arquivo e o erro do sistema.
        const QString inicio = kMsg1 + QStringLiteral("\nO arquivo \"") + CaminhoScriptR(BaseSwDlz) +
                               QStringLiteral("\" não pôde ser gravado: ");
        // Only the beginning is compared because the end is the system's own error text.
        EXPECT_TRUE(e.Mensagem().startsWith(inicio)) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(ex.chamados.isEmpty());
}

TEST_F(RFalso, TranscricaoQueNaoPodeSerApagadaDaMensagem2)
{
    // A non-empty folder again, this time where the old transcript would be, so that the deletion
    // fails. The run must stop there, since a leftover could otherwise be taken for a new result.
    QDir().mkpath(CaminhoTranscricaoR(BaseSwDlz) + "/ocupado");
    ExecutorRFalso ex;
    ex.acao = [](const QString&) { return Concluiu(0); };
    try {
        ShapiroWilkViaR(ex, BaseSwDlz, {ListaDeTamanho(8)});
        FAIL();
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), 2);
        EXPECT_EQ(e.Mensagem(), kMsg2 + QStringLiteral("\nA transcrição anterior \"") + CaminhoTranscricaoR(BaseSwDlz) +
                                    QStringLiteral("\" não pôde ser apagada."));
    }
    EXPECT_TRUE(ex.chamados.isEmpty());
}

TEST_F(RFalso, ListaForaDosLimitesDoRParaComMensagemClara)
{
    struct Caso {
        QVector<QVector<Fixo4>> listas;
        // Names used in the message. When none are given, the list is called by its script
        // variable, d2D for the third.
        QStringList nomes;
        const char* esperado; // vazio: aceita
    };
    // The limits are inclusive: 2 and 5001 are refused, 3 and 5000 pass. One bad list is enough to
    // refuse the whole call, even when the others are valid.
    const Caso casos[] = {
        {{ListaDeTamanho(2)},
         {"H"},
         "Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias H: ela tem 2 valores, "
         "e o R só testa listas de 3 a 5000 valores."},
        {{ListaDeTamanho(6), ListaDeTamanho(5001), ListaDeTamanho(6)},
         {"E", "N", "2D"},
         "Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias N: ela tem 5001 valores, "
         "e o R só testa listas de 3 a 5000 valores."},
        {{ListaDeTamanho(6), ListaDeTamanho(6), {}},
         {},
         "Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias d2D: ela tem 0 valores, "
         "e o R só testa listas de 3 a 5000 valores."},
        {{ListaDeTamanho(3), ListaDeTamanho(5000), ListaDeTamanho(3)}, {}, ""},
    };
    for (const Caso& c : casos) {
        QDir(PastaR()).removeRecursively();
        ExecutorRFalso ex;
        // One valid result line per list, so the accepted case has a matching count and the
        // refused ones cannot fail for lack of a transcript.
        const QByteArray t = QByteArray("W = 0.9, p-value = 0.5\n").repeated(int(c.listas.size()));
        // The base goes with the number of lists: one for BaseSwDlz, three for BaseSwDl.
        const QString base = c.listas.size() == 1 ? BaseSwDlz : BaseSwDl;
        ex.acao = Escreve(base, t);
        if (*c.esperado == 0) {
            EXPECT_EQ(ShapiroWilkViaR(ex, base, c.listas, c.nomes).size(), c.listas.size());
            continue;
        }
        SCOPED_TRACE(c.esperado);
        try {
            ShapiroWilkViaR(ex, base, c.listas, c.nomes);
            ADD_FAILURE() << "aceitou";
        } catch (const ErroR& e) {
            // Number 0 sets this apart from the four numbered messages: the input is refused
            // before any exchange with R.
            EXPECT_EQ(e.Numero(), 0);
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.esperado));
        }
        // Nada roda: nem script novo, nem R.
        EXPECT_TRUE(ex.chamados.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(CaminhoScriptR(base)));
    }
}

TEST_F(RFalso, BaseDesconhecidaOuNumeroErradoDeListasERecusado)
{
    ExecutorRFalso ex;
    ex.acao = [](const QString&) { return Concluiu(0); };
    // The base becomes part of file names, so only known ones are accepted. The next two calls use
    // known bases with the wrong number of lists.
    EXPECT_THROW(ShapiroWilkViaR(ex, "../../bin/x", {ListaDeTamanho(6)}), ErroTarvik);
    EXPECT_THROW(ShapiroWilkViaR(ex, BaseSwDlz, {ListaDeTamanho(6), ListaDeTamanho(6), ListaDeTamanho(6)}), ErroTarvik);
    EXPECT_THROW(ShapiroWilkViaR(ex, BaseSwIncra, {ListaDeTamanho(6)}), ErroTarvik);
    EXPECT_TRUE(ex.chamados.isEmpty());
}

TEST_F(RFalso, OutraAnaliseComATravaFazEsperarERecusaNoLimite)
{
    // Outra análise (aqui, outra trava do mesmo arquivo) está no meio da troca com o R.
    QDir().mkpath(PastaR());
    apoio::GravarArquivo(CaminhoScriptR(BaseSwDl), "script da outra análise");
    TravaArquivo outra(CaminhoTravaR());
    // A zero wait means try once. The test relies on two lock objects for the same file excluding
    // each other even within one process.
    ASSERT_TRUE(outra.Obter(std::chrono::milliseconds(0)));

    ExecutorRFalso ex;
    // The executor's limit also bounds the wait for the lock, so the refusal comes after about 300
    // ms.
    ex.limite = std::chrono::milliseconds(300);
    ex.acao = Escreve(BaseSwDl, kTranscricaoTres);
    int esperas = 0;
    try {
        // The last argument is called again and again while waiting; more than one call shows that
        // the wait is a loop and not a single attempt.
        ShapiroWilkViaR(ex, BaseSwDl, tres, {}, [&] { ++esperas; });
        FAIL() << "não esperou a outra análise";
    } catch (const ErroR& e) {
        EXPECT_EQ(e.Numero(), ErroR::Ocupado);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Outra análise está usando o R; tente de novo."));
    }
    EXPECT_GT(esperas, 1);
    // Nada da outra análise foi tocado e o R não rodou.
    EXPECT_TRUE(ex.chamados.isEmpty());
    // The script was not overwritten, so the lock must be taken before the first file is written.
    EXPECT_EQ(apoio::LerArquivo(CaminhoScriptR(BaseSwDl)), "script da outra análise");
}

TEST_F(RFalso, TravaSoltaDuranteAEsperaDeixaAExecucaoSeguir)
{
    QDir().mkpath(PastaR());
    // Held by pointer so that the lock can be released in the middle of the wait by destroying the
    // object.
    auto outra = std::make_unique<TravaArquivo>(CaminhoTravaR());
    ASSERT_TRUE(outra->Obter(std::chrono::milliseconds(0)));
    ExecutorRFalso ex;
    ex.acao = Escreve(BaseSwDl, kTranscricaoTres);
    int esperas = 0;
    const ResultadoShapiro r = ShapiroWilkViaR(ex, BaseSwDl, tres, {}, [&] {
        if (++esperas == 3)
            outra.reset(); // a outra análise terminou
    });
    // Exactly three: once the lock is free, the next attempt succeeds and the callback is not
    // called again.
    EXPECT_EQ(esperas, 3);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(ex.chamados.size(), 1);
}

TEST_F(RFalso, TravaESoltaAoFimComSucessoOuFalha)
{
    const std::function<ExecucaoR(const QString&)> acoes[] = {
        Escreve(BaseSwDl, kTranscricaoTres),
        Escreve(BaseSwDl, "Error\n", 1),
    };
    for (const auto& acao : acoes) {
        ExecutorRFalso ex;
        bool travadaDurante = false;
        ex.acao = [&](const QString& l) {
            // A second lock tried from inside the action fails only if the caller holds the lock
            // while R runs. Without this check, the one after the call would also pass if no lock
            // had ever been taken.
            TravaArquivo t(CaminhoTravaR());
            travadaDurante = !t.Obter(std::chrono::milliseconds(0));
            return acao(l);
        };
        try {
            // The second action exits with code 1 and throws. The exception is dropped because
            // only the release of the lock matters here.
            ShapiroWilkViaR(ex, BaseSwDl, tres);
        } catch (const ErroR&) {
        }
        EXPECT_TRUE(travadaDurante);
        // Must be obtained at once in both cases, so the release cannot depend on reaching the
        // normal end of the call.
        TravaArquivo depois(CaminhoTravaR());
        EXPECT_TRUE(depois.Obter(std::chrono::milliseconds(0)));
    }
}

TEST_F(RFalso, TravaQueNaoPodeSerCriadaDaMensagem1)
{
    QDir().mkpath(CaminhoTravaR()); // uma pasta no lugar do arquivo de trava
    ExecutorRFalso ex;
    ex.acao = [](const QString&) { return Concluiu(0); };
    try {
        ShapiroWilkViaR(ex, BaseSwDlz, {ListaDeTamanho(8)});
        FAIL();
    } catch (const ErroR& e) {
        // A lock that cannot be created shares number 1 with the script that cannot be written;
        // the second line tells them apart.
        EXPECT_EQ(e.Numero(), 1);
        EXPECT_TRUE(e.Mensagem().startsWith(kMsg1 + QStringLiteral("\nNão foi possível criar o arquivo de trava \"") +
                                            CaminhoTravaR()))
            << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(ex.chamados.isEmpty());
}
