// Shapiro-Wilk com mais valores do que o teste aceita: as cinco análises que gravam os pontos
// recusam assim que sabem quantos valores entram (depois das exclusões), com a mesma mensagem
// de sempre, sem calcular nem gravar discrepâncias e sem chamar o R: a tabela fica como estava.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "comum/r_falso.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/projeto.h"

namespace {

// Fills a temporary table with slightly more than 5000 records, keeps the bytes of its two files,
// then runs each analysis on it once per Shapiro-Wilk engine and compares the refusal and the
// files. Both runs share the table and the saved bytes, so the second also proves that the first
// wrote nothing. The expected text is assembled from pieces, and the hint about Jarque-Bera is
// added only in the cases that offer it.
const QString Inicio = QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias ");
const QString Dica = QStringLiteral(" Para listas maiores, use o teste de Jarque-Bera nas Opções.");

QString Mensagem(const QString& nome, int n)
{
    return Inicio +
           QStringLiteral("%1: ela tem %2 valores, e o R só testa listas de 3 a 5000 valores.").arg(nome).arg(n);
}

// 'total' registros, os 'excluidos' primeiros com o campo de exclusão verdadeiro.
void Preencher(Tabela& t, int total, int excluidos, const QString& campoExclusao)
{
    // Compares addresses, not contents: the table must have been built from the very object
    // EsquemaNbr() returns. This decides which field names exist for the loop below.
    const bool nbr = &t.EsquemaTabela() == &EsquemaNbr();
    t.Open();
    {
        // The inner braces end the batch before t.Close() runs.
        Tabela::Lote lote(t);
        for (int i = 0; i < total; ++i) {
            t.Append();
            t.SetValor(0, QStringLiteral("P%1").arg(i, 5, 10, QChar('0')));
            const QStringList campos =
                nbr ? QStringList{QStringLiteral("D_planta"), QStringLiteral("D_terreno"), QStringLiteral("H_planta"),
                                  QStringLiteral("H_terreno")}
                    : QStringList{QStringLiteral("E_Imagem"), QStringLiteral("E_Campo"),  QStringLiteral("N_Imagem"),
                                  QStringLiteral("N_Campo"),  QStringLiteral("H_Imagem"), QStringLiteral("H_Campo")};
            // The small term varies the discrepancies, so no list is constant: the first pair is
            // 100,00 and 100,01 for i = 0, but 111,12 and 111,00 for i = 11, where the remainder
            // wraps from 12 to 0.
            for (int c = 0; c < campos.size(); ++c)
                t.SetFloat(campos[c], 100.0 + i + 0.01 * ((i * 7 + c) % 13));
            if (i < excluidos)
                t.SetBoolean(campoExclusao, true);
            t.Post();
        }
    }
    t.Close();
}

QByteArray Bytes(const QString& caminho)
{
    QFile f(caminho);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value; if
    // the file does not open, the failure is recorded.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

using Executar = std::function<Desfecho(Tabela&, const TOpcoes&, ExecutorR&)>;

TEST(ShapiroLongoCedo, RecusaSemTocarNaTabelaNemChamarOR)
{
    // The number in each message is total minus excluidos: 5004 - 3 = 5001 and 5010 - 2 = 5008. In
    // the INCRA case the 4 marked records still count; discounting them would give 4997, which is
    // within the limit, and no refusal would come. The schema is held by reference so that the
    // address test in Preencher works.
    const struct {
        const char* analise;
        const Esquema& esquema;
        QString campoExclusao;
        int total, excluidos;
        QString mensagem;
        // Gives the five analyses, whose parameters differ, one common call; their result
        // structures are dropped and only the Desfecho comes back.
        Executar executar;
    } casos[] = {
        {"decreto-planimetria", EsquemaDados(), QStringLiteral("Exclusão"), 5004, 3, Mensagem("E", 5001) + Dica,
         [](Tabela& t, const TOpcoes& o, ExecutorR& r) {
             TResultadoDecretoPlanimetria res;
             const EntradaDecretoPlanimetria e{QStringLiteral("25000"), QStringLiteral("150"), 0};
             return ExecutarDecretoPlanimetria(t, e, o, res, {}, r);
         }},
        {"decreto-altimetria", EsquemaDados(), QStringLiteral("Exc_alt"), 5010, 2, Mensagem("H", 5008) + Dica,
         [](Tabela& t, const TOpcoes& o, ExecutorR& r) {
             TResultadoDecretoAltimetria res;
             return ExecutarDecretoAltimetria(t, QStringLiteral("5"), o, res, {}, r);
         }},
        {"nbr-planimetria", EsquemaNbr(), QStringLiteral("Exclusao"), 5002, 1, Mensagem("Di", 5001) + Dica,
         [](Tabela& t, const TOpcoes& o, ExecutorR& r) {
             TResultadoNbrPlanimetria res;
             return ExecutarNbrPlanimetria(t, QStringLiteral("2000"), o, res, {}, r);
         }},
        {"nbr-altimetria", EsquemaNbr(), QStringLiteral("Exc_alt"), 5003, 1, Mensagem("Hi", 5002) + Dica,
         [](Tabela& t, const TOpcoes& o, ExecutorR& r) {
             TResultadoNbrAltimetria res;
             return ExecutarNbrAltimetria(t, QStringLiteral("1"), o, res, {}, r);
         }},
        // O INCRA usa todos os registros e não oferece o Jarque-Bera: sem a dica.
        {"incra", EsquemaDados(), QStringLiteral("Exclusão"), 5001, 4, Mensagem("E", 5001),
         [](Tabela& t, const TOpcoes& o, ExecutorR& r) {
             TResultadoIncra res;
             // The options arrive const, so the analysis receives its own copy and cannot alter
             // those of the loop.
             TOpcoes copia = o;
             return ExecutarIncra(t, copia, res, {}, r);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.analise);
        QTemporaryDir dir;
        // The final slash is needed, since file names are simply appended to this text.
        const QString pasta = dir.path() + QStringLiteral("/proj/");
        CriarProjetoVazio(pasta);
        Tabela t(c.esquema);
        t.SetDatabaseName(pasta);
        Preencher(t, c.total, c.excluidos, c.campoExclusao);
        const QByteArray db = Bytes(pasta + c.esquema.arquivo);
        const QByteArray px = Bytes(pasta + c.esquema.arquivoIndice);
        for (const int motor : {MotorShapiroR, MotorShapiroPrograma}) {
            TOpcoes o;
            o.TesteNormalidade = 2;
            o.MotorShapiroWilk = motor;
            apoio::ExecutorRProibido r;
            const Desfecho d = c.executar(t, o, r);
            t.Close();
            // ASSERT, because the next lines dereference d.recusa.
            ASSERT_TRUE(d.recusa.has_value());
            EXPECT_EQ(d.recusa->tipo, Recusa::Tipo::Erro);
            EXPECT_EQ(d.recusa->mensagem, c.mensagem);
            EXPECT_EQ(Bytes(pasta + c.esquema.arquivo), db);
            EXPECT_EQ(Bytes(pasta + c.esquema.arquivoIndice), px);
        }
    }
}

} // namespace
