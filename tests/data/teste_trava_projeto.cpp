// Um gravador de cada vez por projeto: trava, releitura antes de gravar, marcas de presença.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comum/apoio.h"
#include "core/erro.h"
#include "core/trava_arquivo.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "data/metadados_projeto.h"
#include "data/presenca.h"
#include "data/projeto.h"
#include "data/trava_projeto.h"

using namespace std::chrono_literals;

namespace {

// Only the start of the message: who holds the project may follow, so the tests compare with
// startsWith.
const QString kRecusa = QStringLiteral("O projeto está sendo gravado por outro programa; tente de novo.");

// Each test gets a project with P1 to P4, described as "ponto P1" and so on. Two Tabela objects on
// the same folder play two programs, each with its own copy in memory, and Disco reads the files
// apart from both to show what was really written.
class TravaProjetoTeste : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.path();
        CriarProjetoVazio(pasta);
        Tabela t(EsquemaDados());
        Abrir(t);
        for (const char* c : {"P1", "P2", "P3", "P4"})
            Incluir(t, QString::fromLatin1(c), QStringLiteral("ponto %1").arg(QString::fromLatin1(c)));
        t.Close();
    }
    // The wait is set by a free function and outlives the test, so it is restored here even after
    // a failure. Otherwise a shortened wait would carry over to the next tests.
    void TearDown() override { DefinirEsperaTravaProjeto(EsperaTravaProjetoPadrao()); }

    void Abrir(Tabela& t)
    {
        t.SetDatabaseName(pasta + QLatin1Char('/'));
        t.Open();
    }
    // Without a description the field is not touched at all, so it stays as Append left it.
    static void Incluir(Tabela& t, const QString& chave, const QString& descricao = {})
    {
        t.Append();
        t.SetString(QStringLiteral("Ponto"), chave);
        if (!descricao.isEmpty())
            t.SetString(QStringLiteral("Descrição"), descricao);
        t.Post();
    }
    // Põe em edição o registro de chave dada (a posição é procurada na memória da tabela).
    static void IrPara(Tabela& t, const QString& chave)
    {
        for (int i = 0; i < t.RecordCount(); ++i) {
            // Positions refer to this table's own memory. What another table writes does not shift
            // them until this one rereads the file.
            t.MoverPara(i);
            if (t.AsString(QStringLiteral("Ponto")) == chave) {
                // The record is left in editing, so the caller has to finish with Post or Cancel.
                t.Edit();
                return;
            }
        }
        // FAIL returns only from this function. The test goes on, and the caller then works
        // without the record in editing.
        FAIL() << "chave ausente: " << chave.toStdString();
    }
    static void Editar(Tabela& t, const QString& chave, const QString& campo, const QString& valor)
    {
        IrPara(t, chave);
        t.SetString(campo, valor);
        t.Post();
    }
    static void Apagar(Tabela& t, const QString& chave)
    {
        IrPara(t, chave);
        // Undoes only the editing state that IrPara opened. The position stays, so Delete takes
        // the record that was found.
        t.Cancel();
        t.Delete();
    }
    // O que está no disco: chave -> (campo -> texto).
    QMap<QString, QMap<QString, QString>> Disco() const
    {
        // Reads through ArmazemParadox and not through a Tabela, so nothing held in memory can
        // hide what is on disk. Values become text: 4.5 is "4,5", a logical is "Sim" or "Não",
        // null is empty. The map sorts by key, which is why the tests can compare keys() with an
        // ordered list.
        QMap<QString, QMap<QString, QString>> r;
        const Esquema& e = EsquemaDados();
        for (const Registro& reg : ArmazemParadox::Ler(pasta, e)) {
            QMap<QString, QString> campos;
            for (int i = 0; i < e.campos.size(); ++i)
                campos.insert(e.campos[i].nome, TextoDoValor(reg.valores[i]));
            r.insert(TextoDoValor(reg.valores[e.chave]), campos);
        }
        return r;
    }
    // Marca de presença como outro Tarvik a deixaria.
    void Marca(qint64 pid, const QString& usuario, const QString& maquina) const
    {
        // Machine and process appear both in the name and in the content, so marks of different
        // processes do not overwrite each other. The date 2026-12-30 is what the messages show as
        // 30/12/2026.
        apoio::GravarArquivo(QDir(pasta).filePath(QStringLiteral(".tarvik-presenca-%1-%2").arg(maquina).arg(pid)),
                             QStringLiteral("processo=%1\nusuario=%2\nmaquina=%3\ndesde=2026-12-30T12:00:00Z\n")
                                 .arg(pid)
                                 .arg(usuario, maquina)
                                 .toUtf8());
    }

    QTemporaryDir dir;
    QString pasta;
};

// Outro processo que segura a trava do projeto até ser solto.
class TravaNoFilho {
public:
    // Returns only after the child has reported whether it got the lock, so the test never races
    // with it. If a pipe or the fork fails, m_obtida stays false, and the test must check Obtida
    // before relying on the lock.
    explicit TravaNoFilho(const QString& caminho)
    {
        // One pipe for each direction: the child reports on pronto, and the parent lets it go by
        // closing soltar.
        int pronto[2], soltar[2];
        if (::pipe(pronto) != 0 || ::pipe(soltar) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pronto[0]);
            ::close(soltar[1]);
            // The lock belongs to the child and lasts until it ends. The child leaves through
            // _exit, so it does not run the destructors it inherited, among them the one that
            // would delete the test's temporary folder.
            TravaArquivo t(caminho);
            const char ok = t.Obter(5s) ? '1' : '0';
            (void)!::write(pronto[1], &ok, 1);
            // Nothing is ever written to this pipe: read returns when its last writing end closes.
            // That is why the child closed its own copy of soltar[1] above; with it open, the wait
            // would never end.
            char x;
            (void)!::read(soltar[0], &x, 1); // até o pai fechar o cano
            ::_exit(0);
        }
        ::close(pronto[1]);
        ::close(soltar[0]);
        m_soltar = soltar[1];
        char ok = '0';
        // If the child dies before reporting, read returns 0 and the lock counts as not obtained.
        // This works because the parent has already closed its copy of the writing end.
        m_obtida = ::read(pronto[0], &ok, 1) == 1 && ok == '1';
        ::close(pronto[0]);
    }
    ~TravaNoFilho() { Soltar(); }
    // May be called more than once: both fields go back to -1, so the destructor does nothing
    // after an explicit call.
    void Soltar()
    {
        // The pipe is closed before waiting for the child. In the opposite order both would wait
        // for each other forever.
        if (m_soltar >= 0)
            ::close(m_soltar);
        m_soltar = -1;
        // When waitpid returns the child has ended, so its lock is gone. The test on m_pid also
        // matters after a failed fork, because waitpid with -1 would wait for any child.
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Tells whether the child got the lock at the start; it does not change after Soltar.
    bool Obtida() const { return m_obtida; }
    // Becomes -1 after Soltar, so texts that name the process have to be built before that.
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_soltar = -1;
    bool m_obtida = false;
};

} // namespace

// Both tables stay open and write in turns, so each write finds a file changed by the other. It
// must reread the file and apply its own change on top, or the last writer would erase the other's
// work.
TEST_F(TravaProjetoTeste, DuasTabelasGravandoOMesmoProjetoNaoPerdemNada)
{
    Tabela a(EsquemaDados()), b(EsquemaDados());
    Abrir(a);
    Abrir(b);
    Editar(a, "P1", QStringLiteral("E_Imagem"), QStringLiteral("10"));
    Editar(b, "P2", QStringLiteral("N_Imagem"), QStringLiteral("20")); // b relê e vê a edição de a
    Incluir(b, "P9", QStringLiteral("de b"));
    Incluir(a, "P8", QStringLiteral("de a"));
    Apagar(b, "P3");
    Editar(a, "P9", QStringLiteral("Descrição"), QStringLiteral("de b, editado por a"));
    // Four at the start, plus P8 and P9, minus P3. Table a sees this without being reopened,
    // because its own last write reread the file.
    EXPECT_EQ(a.RecordCount(), 5);
    // Edição pendente de um registro que o outro apagou: o que foi digitado volta como novo.
    IrPara(a, "P4");
    a.SetString(QStringLiteral("H_Imagem"), QStringLiteral("4,5"));
    // Removes the record from the file while a still has it in editing, with H_Imagem typed but
    // not posted.
    Apagar(b, "P4");
    a.Post();
    a.Close();
    b.Close();

    const auto d = Disco();
    EXPECT_EQ(d.keys(), (QList<QString>{"P1", "P2", "P4", "P8", "P9"}));
    EXPECT_EQ(d["P1"]["E_Imagem"], "10");
    EXPECT_EQ(d["P2"]["N_Imagem"], "20");
    EXPECT_EQ(d["P4"]["H_Imagem"], "4,5");
    // Nobody typed this description again. It is there because the whole record came back, not
    // only the field that was edited.
    EXPECT_EQ(d["P4"]["Descrição"], "ponto P4");
    EXPECT_EQ(d["P8"]["Descrição"], "de a");
    EXPECT_EQ(d["P9"]["Descrição"], "de b, editado por a");
}

TEST_F(TravaProjetoTeste, LoteERefeitoSobreOArquivoRelido)
{
    Tabela a(EsquemaDados()), b(EsquemaDados());
    Abrir(a);
    Abrir(b);
    {
        // The changes of a stay in memory until this object is destroyed. Only then are they
        // redone, one by one, over the file as b left it.
        Tabela::Lote lote(a);
        Editar(a, "P1", QStringLiteral("E_Imagem"), QStringLiteral("1"));
        Editar(a, "P4", QStringLiteral("E_Imagem"), QStringLiteral("4"));
        Incluir(a, "P0", QStringLiteral("de a"));
        Editar(a, "P3", QStringLiteral("Ponto"), QStringLiteral("P5")); // troca de chave
        Apagar(a, "P2");
        // Enquanto o lote corre, outro grava: campo diferente, exclusão, inclusão.
        Editar(b, "P1", QStringLiteral("N_Imagem"), QStringLiteral("5"));
        Apagar(b, "P4");
        Incluir(b, "P6", QStringLiteral("de b"));
    }
    // From P1 to P4, a adds P0, turns P3 into P5 and deletes P2, while b deletes P4 and adds P6:
    // P0, P1, P5 and P6 remain, in memory as on disk.
    EXPECT_EQ(a.RecordCount(), 4);
    a.Close();
    b.Close();

    const auto d = Disco();
    // A edição de P4, que o outro apagou, não o ressuscita.
    EXPECT_EQ(d.keys(), (QList<QString>{"P0", "P1", "P5", "P6"}));
    // Both tables changed P1, in different fields, and both values survive: the edit is redone
    // field by field and does not replace the record.
    EXPECT_EQ(d["P1"]["E_Imagem"], "1");
    EXPECT_EQ(d["P1"]["N_Imagem"], "5");
    EXPECT_EQ(d["P5"]["Descrição"], "ponto P3");
    EXPECT_EQ(d["P6"]["Descrição"], "de b");
}

// Colunas inteiras trocadas de uma vez (como as análises gravam): refeitas pela chave sobre o
// arquivo que outro gravou, antes e depois de uma inclusão que muda as posições.
TEST_F(TravaProjetoTeste, ColunasSaoRefeitasPelaChaveSobreOArquivoRelido)
{
    const Esquema& e = EsquemaDados();
    Tabela a(e), b(e);
    Abrir(a);
    Abrir(b);
    {
        Tabela::Lote lote(a);
        // Each item gives the field index, the numbers and the logicals, with only the list of the
        // right type filled. Values go by current position: P1 gets 1, P2 gets 2, P3 gets 3 and P4
        // gets 4.
        a.DefinirColunas({{e.IndiceCampo(QStringLiteral("E_Imagem")), {1, 2, 3, 4}, {}}});
        // P0 sorts before the others and pushes them one position down, so the next column needs
        // five values, the first of them for P0.
        Incluir(a, "P0");
        a.DefinirColunas({{e.IndiceCampo(QStringLiteral("Grosseiro")), {}, {1, 0, 1, 0, 1}}});
        EXPECT_TRUE(a.Modificado());
        // The value 2 goes away with P2. If the column were redone by position, P3 would get the
        // 2; by key it keeps its 3.
        Apagar(b, "P2");
        Editar(b, "P3", QStringLiteral("N_Imagem"), QStringLiteral("7"));
        Incluir(b, "P6");
    }
    a.Close();
    b.Close();
    const auto d = Disco();
    EXPECT_EQ(d.keys(), (QList<QString>{"P0", "P1", "P3", "P4", "P6"}));
    // P6 came from b and was unknown to a when the columns were set, so its Grosseiro stays null,
    // shown as empty text, and not "Não".
    const struct {
        const char* chave;
        const char *e, *n, *grosseiro;
    } esperados[] = {
        {"P0", "", "", "Sim"},  {"P1", "1", "", "Não"}, {"P3", "3", "7", "Não"},
        {"P4", "4", "", "Sim"}, {"P6", "", "", ""},
    };
    for (const auto& x : esperados) {
        SCOPED_TRACE(x.chave);
        EXPECT_EQ(d[x.chave]["E_Imagem"], QString::fromUtf8(x.e));
        EXPECT_EQ(d[x.chave]["N_Imagem"], QString::fromUtf8(x.n));
        EXPECT_EQ(d[x.chave]["Grosseiro"], QString::fromUtf8(x.grosseiro));
    }
}

// Colunas lidas numa passada: números e lógicos como estão (nulo como 0 e falso), a edição
// pendente incluída, campo inexistente recusado.
TEST_F(TravaProjetoTeste, LerColunasDevolveOsCamposDeCadaRegistro)
{
    const Esquema& e = EsquemaDados();
    const int ei = e.IndiceCampo(QStringLiteral("E_Imagem")), ex = e.IndiceCampo(QStringLiteral("Exclusão"));
    Tabela a(e);
    Abrir(a);
    a.DefinirColunas({{ei, {1.5, 2, -3, 4}, {}}, {ex, {}, {0, 1, 0, 1}}});
    // Empty text makes the number null; LerColunas gives it back as 0.
    Editar(a, "P3", QStringLiteral("E_Imagem"), QString()); // nulo
    a.MoverPara(0);
    a.Edit();
    // Not posted, so the 9.25 is only in the record being edited, and the reading has to take it
    // from there instead of the 1.5 stored before.
    a.SetFloat(QStringLiteral("E_Imagem"), 9.25); // pendente
    // The first list asks for numbers and the second for logicals. An index of -1 among the
    // logicals gives a column of falses; among the numbers it is refused.
    const Tabela::ColunasLidas c = a.LerColunas({ei}, {ex, -1});
    EXPECT_EQ(c.numeros[0], (std::vector<double>{9.25, 2, 0, 4}));
    EXPECT_EQ(c.logicos[0], (std::vector<char>{0, 1, 0, 1}));
    EXPECT_EQ(c.logicos[1], (std::vector<char>(4, 0)));
    EXPECT_THROW(a.LerColunas({-1}, {}), ErroTarvik);
    // The index just past the last field is refused too, so -1 is the one exception among the
    // logicals tried here.
    EXPECT_THROW(a.LerColunas({}, {static_cast<int>(e.campos.size())}), ErroTarvik);
    a.Close();
}

// Uma tabela grande, lida em partes por várias threads: cada valor no lugar do seu registro.
TEST_F(TravaProjetoTeste, LerColunasEmPartesPoeCadaValorNoSeuLugar)
{
    const Esquema& e = EsquemaDados();
    const int ec = e.IndiceCampo(QStringLiteral("E_Campo")), ex = e.IndiceCampo(QStringLiteral("Exclusão"));
    // Three full parts and a short one of 17 records, so the borders between parts and an
    // incomplete end are both exercised.
    const int n = int(3 * Tabela::RegistrosPorParte) + 17;
    QVector<Registro> regs;
    for (int i = 0; i < n; ++i) {
        QVector<ValorCampo> v(e.campos.size());
        // Zeros on the left make the order of the texts the same as the order of the numbers, so
        // record i of the table is the i of this loop. Without them P10 would sort before P2.
        v[0] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        // Each number identifies its own record, so a value placed in the wrong slot shows at
        // once. These values are exact in a double and can be compared with equality.
        v[ec] = 1000.0 + i;
        v[ex] = i % 3 == 0;
        regs.append(Registro{ValoresRegistro(v.constData(), v.size())});
    }
    ArmazemParadox::Gravar(pasta, e, regs);
    Tabela t(e);
    Abrir(t);
    const Tabela::ColunasLidas c = t.LerColunas({ec}, {ex});
    t.Close();
    // Fatal, because the loop below indexes up to n - 1.
    ASSERT_EQ(c.numeros[0].size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(c.numeros[0][size_t(i)], 1000.0 + i) << i;
        ASSERT_EQ(c.logicos[0][size_t(i)], i % 3 == 0) << i;
    }
}

TEST_F(TravaProjetoTeste, ColunasForaDeLoteGravamLogoESoSeMudaramQuandoPedido)
{
    const Esquema& e = EsquemaDados();
    const int g = e.IndiceCampo(QStringLiteral("Grosseiro"));
    Tabela a(e);
    Abrir(a);
    // With no batch open the column goes to disk at once, which is why nothing is left as
    // modified.
    a.DefinirColunas({{g, {}, {0, 1, 0, 0}}});
    EXPECT_FALSE(a.Modificado());
    EXPECT_EQ(Disco()["P2"]["Grosseiro"], "Sim");
    // The identity of the files tells whether they were written again even when the content is the
    // same.
    const auto antes = ArmazemParadox::Identidade(pasta, e);
    a.DefinirColunas({{g, {}, {0, 1, 0, 0}}}, false); // nada muda: nada se grava
    EXPECT_EQ(ArmazemParadox::Identidade(pasta, e), antes);
    a.DefinirColunas({{g, {}, {0, 1, 0, 0}}}); // como a edição registro a registro: grava
    EXPECT_NE(ArmazemParadox::Identidade(pasta, e), antes);
    // Uma coluna que não tem um valor por registro, ou do tipo errado, é recusada.
    EXPECT_THROW(a.DefinirColunas({{g, {}, {1, 1}}}), ErroTarvik);
    // Grosseiro is logical, so a list of numbers is refused even with the right count. The
    // previous call has the right type but two values for four records.
    EXPECT_THROW(a.DefinirColunas({{g, {1, 2, 3, 4}, {}}}), ErroTarvik);
    a.Close();
    EXPECT_EQ(Disco()["P2"]["Grosseiro"], "Sim");
}

TEST_F(TravaProjetoTeste, InclusaoDeChaveQueOutroJaIncluiuEViolacaoDeChave)
{
    const QString violacao = QStringLiteral("Violação de chave: o valor 'P7' já existe na tabela tbDados.");
    Tabela a(EsquemaDados()), b(EsquemaDados());
    Abrir(a);
    Abrir(b);
    // Gravação imediata: a linha fica pendente, como numa chave repetida comum.
    a.Append();
    a.SetString(QStringLiteral("Ponto"), QStringLiteral("P7"));
    a.SetString(QStringLiteral("Descrição"), QStringLiteral("de a"));
    // Table a opened before P7 existed, and its memory does not have it. The repeated key can be
    // found only by rereading the file in Post.
    Incluir(b, "P7", QStringLiteral("de b"));
    try {
        a.Post();
        ADD_FAILURE() << "gravou a chave repetida";
    } catch (const ErroTarvik& e) {
        EXPECT_EQ(e.Mensagem(), violacao);
    }
    EXPECT_EQ(a.State(), Tabela::Estado::Insercao);
    a.Cancel();

    // Num lote: o resto do lote é gravado, a inclusão repetida não, e o erro é dado.
    QString erro;
    // The error appears when lote is destroyed and not in the calls inside, so the try has to
    // surround the whole batch. Table b can still add P8 because the batch of a has not reached
    // the file.
    try {
        Tabela::Lote lote(a);
        Incluir(a, "P8", QStringLiteral("de a"));
        Incluir(a, "P9", QStringLiteral("de a"));
        Incluir(b, "P8", QStringLiteral("de b"));
    } catch (const ErroTarvik& e) {
        erro = e.Mensagem();
    }
    EXPECT_EQ(erro, QStringLiteral("Violação de chave: o valor 'P8' já existe na tabela tbDados."));
    a.Close();
    b.Close();
    const auto d = Disco();
    EXPECT_EQ(d["P7"]["Descrição"], "de b");
    EXPECT_EQ(d["P8"]["Descrição"], "de b");
    // P9 comes after the refused P8 in the same batch and is written all the same: one refusal
    // does not undo the rest.
    EXPECT_EQ(d["P9"]["Descrição"], "de a");
}

TEST_F(TravaProjetoTeste, PoliticaDecideSeRecarregaAntesDeGravar)
{
    Tabela a(EsquemaDados()), b(EsquemaDados());
    Abrir(a);
    Abrir(b);
    // Answers are used in order: no to the first question, yes to the second. There is none for a
    // third, so a may be asked only once for each Post that finds the file changed.
    QVector<bool> respostas{false, true};
    int perguntas = 0;
    a.DefinirAoMudarArquivo([&] {
        ++perguntas;
        return respostas.takeFirst();
    });
    Editar(a, "P1", QStringLiteral("Descrição"), QStringLiteral("sem mudança fora: não pergunta"));
    EXPECT_EQ(perguntas, 0);

    // From here on the file is newer than the copy held by a, so its next Post has to ask.
    Editar(b, "P3", QStringLiteral("E_Imagem"), QStringLiteral("7"));
    IrPara(a, "P2");
    a.SetString(QStringLiteral("Descrição"), QStringLiteral("de a"));
    // Não: nada é gravado e a edição continua pendente.
    try {
        a.Post();
        ADD_FAILURE() << "gravou sem recarregar";
    } catch (const ErroTarvik& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nada foi gravado; a edição continua pendente."));
    }
    // Answering no leaves the record as it was typed, so the same Post can be tried again.
    EXPECT_EQ(a.State(), Tabela::Estado::Edicao);
    EXPECT_EQ(a.AsString(QStringLiteral("Descrição")), QStringLiteral("de a"));
    EXPECT_EQ(Disco()["P2"]["Descrição"], "ponto P2");
    EXPECT_EQ(Disco()["P3"]["E_Imagem"], "7");
    // Sim: recarrega, grava a edição por cima e a tabela passa a ver a mudança do outro.
    a.Post();
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(Disco()["P2"]["Descrição"], "de a");
    EXPECT_EQ(Disco()["P3"]["E_Imagem"], "7");
    IrPara(a, "P3");
    EXPECT_EQ(a.AsString(QStringLiteral("E_Imagem")), QStringLiteral("7"));
    // IrPara opened an edit only to reach the record; it is dropped here without writing anything.
    a.Cancel();
    a.Close();
    b.Close();
}

TEST_F(TravaProjetoTeste, ArquivoDanificadoPorOutroNaoESobrescrito)
{
    Tabela t(EsquemaDados());
    Abrir(t);
    const QString db = QDir(pasta).filePath(QStringLiteral("dadospec.DB"));
    const QByteArray lixo(3000, 'x');
    // The content is replaced behind the open table. Post notices the change, tries to reread the
    // file and fails, and it must stop there instead of writing its own copy over it.
    apoio::GravarArquivo(db, lixo);
    QString erro;
    try {
        Editar(t, "P1", QStringLiteral("E_Imagem"), QStringLiteral("1"));
    } catch (const ErroTarvik& e) {
        erro = e.Mensagem();
    }
    // The message must name the file, with the path in the form the platform uses.
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(db))) << erro.toStdString();
    EXPECT_EQ(apoio::LerArquivo(db), lixo);
    EXPECT_EQ(t.State(), Tabela::Estado::Edicao); // o que foi digitado não se perde
    t.Cancel();
    t.Close();
}

TEST_F(TravaProjetoTeste, TravaPresaPorOutroProcessoRecusaAGravacao)
{
    // Checked before the wait is shortened below; it also shows that no earlier test left another
    // value behind.
    EXPECT_EQ(EsperaTravaProjeto(), 10000ms);
    EXPECT_EQ(EsperaTravaProjetoPadrao(), 10000ms);
    Tabela t(EsquemaDados());
    Abrir(t);
    TravaNoFilho filho(CaminhoTravaProjeto(pasta));
    ASSERT_TRUE(filho.Obtida());
    // Each refused write waits this long before giving up; with the default, the three cases would
    // take about 30 seconds.
    DefinirEsperaTravaProjeto(300ms);
    // Uses the process number of the child because a mark on this machine counts only while its
    // process is alive.
    const QString quem = QStringLiteral("O projeto está aberto no Tarvik por ana@%1 (processo %2) desde 30/12/2026")
                             .arg(QSysInfo::machineHostName())
                             .arg(filho.Pid());
    // The order of the cases matters. The first leaves P9 pending in t, and the third posts that
    // same record again, this time with a mark in the folder.
    struct Caso {
        const char* nome;
        bool comMarca;
        std::function<void()> gravar;
    };
    const Caso casos[] = {
        {"tabela", false, [&] { Incluir(t, "P9"); }},
        {"projeto.ini", false, [&] { GravarMetadadosProjeto(pasta, MetadadosProjeto{}); }},
        {"tabela, com quem tem o projeto aberto", true, [&] { t.Post(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comMarca)
            Marca(filho.Pid(), QStringLiteral("ana"), QSysInfo::machineHostName());
        QString erro;
        try {
            c.gravar();
        } catch (const ErroTarvik& e) {
            erro = e.Mensagem();
        }
        EXPECT_TRUE(erro.startsWith(kRecusa)) << erro.toStdString();
        // Without a mark the refusal must not name anyone; with it, it has to say who, where and
        // since when.
        EXPECT_EQ(erro.contains(quem), c.comMarca) << erro.toStdString();
    }
    // A linha recusada continua pendente; solta a trava, ela é gravada.
    EXPECT_EQ(t.State(), Tabela::Estado::Insercao);
    // Returns only when the child has ended, so the Post that follows finds the lock free.
    filho.Soltar();
    t.Post();
    t.Close();
    EXPECT_TRUE(Disco().contains("P9"));
    // The refused write of the metadata must not leave a file behind.
    EXPECT_FALSE(QFile::exists(CaminhoMetadadosProjeto(pasta)));
}

TEST_F(TravaProjetoTeste, MarcaDePresencaNoAvisoDoCli)
{
    QProcess vivo;
    // Gives a process number that stays alive while the CLI runs; the test ends it at the bottom
    // and does not wait the 30 seconds.
    vivo.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(vivo.waitForStarted());
    QProcess terminado;
    terminado.start(QStringLiteral("true"), QStringList{});
    ASSERT_TRUE(terminado.waitForStarted());
    // Has to be read before waitForFinished, because QProcess gives 0 once the process has ended.
    const qint64 pidTerminado = terminado.processId();
    ASSERT_TRUE(terminado.waitForFinished());
    const QString maquina = QSysInfo::machineHostName();
    MarcaPresenca minha; // a deste processo, como a janela a deixa
    ASSERT_TRUE(minha.Registrar(pasta));
    ASSERT_TRUE(QFile::exists(minha.Arquivo()));
    EXPECT_TRUE(OutrasPresencas(pasta).isEmpty()); // a própria não conta

    // avisa tells whether the mark must appear in the warning. A process on another machine cannot
    // be checked from here, so its mark counts as alive.
    struct Caso {
        const char* nome;
        qint64 pid;
        QString maquina;
        bool avisa;
    };
    const Caso casos[] = {
        {"processo vivo", vivo.processId(), maquina, true},
        {"processo que terminou", pidTerminado, maquina, false},
        {"outra máquina", 1234567, QStringLiteral("outra-maquina"), true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Marca(c.pid, QStringLiteral("bruno"), c.maquina);
        // A new key for each case, Q1 to Q3, so that finding it on disk proves that this very run
        // wrote it.
        const QString chave = QStringLiteral("Q%1").arg(++n);
        // The CLI runs as a separate process, so the mark of this test process is somebody else's
        // to it.
        const auto r = apoio::ExecutarCli({"definir", pasta, "coordenadas", chave, "E_Imagem=1"});
        // Presence only warns: the write goes through and the exit code is 0. It is the lock that
        // refuses.
        EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
        const QString erro = QString::fromUtf8(r.erro);
        // A janela deste processo é sempre nomeada; a marca do caso, só se estiver viva.
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Aviso: o projeto está aberto no Tarvik por ")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("(processo %1) desde ").arg(::getpid()))) << erro.toStdString();
        const QString outro = QStringLiteral("bruno@%1 (processo %2) desde 30/12/2026").arg(c.maquina).arg(c.pid);
        EXPECT_EQ(erro.contains(outro), c.avisa) << erro.toStdString();
        // However many marks there are, the warning is one single line.
        EXPECT_EQ(erro.count(QLatin1Char('\n')), 1);
        EXPECT_TRUE(Disco().contains(chave));
        QFile::remove(QDir(pasta).filePath(QStringLiteral(".tarvik-presenca-%1-%2").arg(c.maquina).arg(c.pid)));
    }
    // A marca vencida foi apagada por quem a encontrou.
    EXPECT_FALSE(
        QFile::exists(QDir(pasta).filePath(QStringLiteral(".tarvik-presenca-%1-%2").arg(maquina).arg(pidTerminado))));
    // Retirada a marca, o CLI grava sem aviso.
    minha.Retirar();
    EXPECT_FALSE(
        QFile::exists(QDir(pasta).filePath(QStringLiteral(".tarvik-presenca-%1-%2").arg(maquina).arg(::getpid()))));
    const auto r = apoio::ExecutarCli({"definir", pasta, "coordenadas", "Q9", "E_Imagem=1"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    vivo.kill();
    vivo.waitForFinished();
}

TEST_F(TravaProjetoTeste, DoisProcessosGravandoOMesmoProjetoNaoPerdemNada)
{
    // Dois laços de "tarvik-cli definir" ao mesmo tempo, 60 chaves cada.
    const QString laco = QStringLiteral("i=1; while [ $i -le 60 ]; do \"$1\" definir \"$2\" coordenadas \"$3$i\" "
                                        "E_Imagem=$i || exit 1; i=$((i+1)); done");
    QProcess p1, p2;
    // After -c and the script, sh takes the next argument as $0, which is why "sh" appears again.
    // Then $1 is the program, $2 the folder and $3 the prefix of the keys, A or B.
    p1.start(QStringLiteral("sh"), {QStringLiteral("-c"), laco, QStringLiteral("sh"), QStringLiteral(TARVIK_CLI), pasta,
                                    QStringLiteral("A")});
    p2.start(QStringLiteral("sh"), {QStringLiteral("-c"), laco, QStringLiteral("sh"), QStringLiteral(TARVIK_CLI), pasta,
                                    QStringLiteral("B")});
    // Both loops are already running, so waiting for the first does not hold back the second. The
    // loop stops at its first failed write, and the exit code shows it.
    ASSERT_TRUE(p1.waitForFinished(300000));
    ASSERT_TRUE(p2.waitForFinished(300000));
    EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
    EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
    const auto r = apoio::ExecutarCli({"listar", pasta, "coordenadas", "--json"});
    ASSERT_EQ(r.codigo, 0);
    QSet<QString> chaves;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.saida).array())
        chaves.insert(v.toObject()[QStringLiteral("Ponto")].toString());
    for (int i = 1; i <= 60; ++i) {
        EXPECT_TRUE(chaves.contains(QStringLiteral("A%1").arg(i))) << i;
        EXPECT_TRUE(chaves.contains(QStringLiteral("B%1").arg(i))) << i;
    }
    // 60 + 60 + 4. The exact count also catches keys that nobody should have written.
    EXPECT_EQ(chaves.size(), 124); // e os quatro do início
}
