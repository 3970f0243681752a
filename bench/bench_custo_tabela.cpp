// Análises contra o custo de ler e gravar a tabela: cada análise lê a tabela e grava os
// resultados de todos os pontos, então o piso é a leitura e a gravação da tabela inteira
// (o "definir" de um campo) e, abaixo dele, a cópia simples dos arquivos com sincronização.
// Tudo no mesmo projeto temporário, a 10 000, 100 000 e 700 000 pontos; cada iteração abre a
// tabela do disco e a fecha, como o tarvik-cli faz a cada comando. Sem saída em JSON.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "projeto_gerado.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/projeto.h"
#include "stats/r_executor.h"

namespace {

class SemR : public ExecutorR {
public:
    ExecucaoR Executar(const QString&) override { return {}; }
};

void PreencherResultados(const QString& pasta);

// Um projeto por tamanho, gerado uma vez e mantido até o fim do programa, com os campos de
// resultado já preenchidos por uma primeira análise: a régua e as análises medem a mesma
// tabela, a que o usuário tem depois de analisar uma vez (a cada iteração as análises gravam
// de novo os mesmos valores).
struct Projeto {
    QTemporaryDir dir;
    QString pasta;
};

const QString& PastaCom(int n)
{
    static std::map<int, std::unique_ptr<Projeto>> projetos;
    auto& p = projetos[n];
    if (!p) {
        p = std::make_unique<Projeto>();
        p->pasta = p->dir.path() + QStringLiteral("/proj/");
        CriarProjetoVazio(p->pasta);
        PreencherCoordenadas(p->pasta, n);
        PreencherDistancias(p->pasta, n);
        PreencherResultados(p->pasta);
    }
    return p->pasta;
}

// (a) O "definir" de um campo: lê a tabela, muda um campo de um registro e grava a tabela.
void BM_Definir(benchmark::State& estado)
{
    const QString& pasta = PastaCom(static_cast<int>(estado.range(0)));
    double v = 0;
    for (auto _ : estado) {
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta);
        t.Open();
        t.MoverPara(t.RecordCount() / 2);
        t.Edit();
        t.SetFloat(QStringLiteral("A1"), v += 1);
        t.Post();
        t.Close();
    }
}

void CopiarComSync(const QString& de, const QString& para)
{
    QFile a(de);
    if (!a.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = a.readAll();
    const int fd = ::open(QFile::encodeName(para).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    qsizetype feitos = 0;
    while (fd >= 0 && feitos < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + feitos, static_cast<size_t>(bytes.size() - feitos));
        if (w <= 0)
            break;
        feitos += w;
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// (b) Cópia simples dos dois arquivos da tabela, com fsync.
void BM_CopiaComSync(benchmark::State& estado)
{
    const QString& pasta = PastaCom(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        CopiarComSync(pasta + QStringLiteral("dadospec.DB"), pasta + QStringLiteral("copia.DB"));
        CopiarComSync(pasta + QStringLiteral("dadospec.PX"), pasta + QStringLiteral("copia.PX"));
    }
    QFile::remove(pasta + QStringLiteral("copia.DB"));
    QFile::remove(pasta + QStringLiteral("copia.PX"));
}

// Memória dos registros abertos contra o tamanho deles no arquivo (173 bytes por registro).
void BM_MemoriaPorRegistro(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    const QString& pasta = PastaCom(n);
    double porRegistro = 0;
    for (auto _ : estado) {
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta);
        const std::size_t antes = mallinfo2().uordblks;
        t.Open();
        porRegistro = static_cast<double>(mallinfo2().uordblks - antes) / n;
        t.Close();
    }
    estado.counters["bytes_por_registro"] = porRegistro;
    estado.counters["bytes_no_disco"] = 173;
}

template <class F>
void RodarAnalise(benchmark::State& estado, const Esquema& esquema, F&& executar, bool recusa = false)
{
    const QString& pasta = PastaCom(static_cast<int>(estado.range(0)));
    SemR r;
    for (auto _ : estado) {
        Tabela t(esquema);
        t.SetDatabaseName(pasta);
        const Desfecho d = executar(t, r);
        t.Close();
        if (d.Concluida() == recusa) {
            estado.SkipWithError(recusa ? "devia recusar" : d.recusa->mensagem.toStdString().c_str());
            break;
        }
    }
}

TOpcoes OpcoesJarqueBera()
{
    TOpcoes o;
    o.TesteNormalidade = 1;
    return o;
}

void PreencherResultados(const QString& pasta)
{
    SemR r;
    const TOpcoes o = OpcoesJarqueBera();
    {
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta);
        TResultadoDecretoPlanimetria res;
        ExecutarDecretoPlanimetria(t, EntradaDecretoPlanimetria{QStringLiteral("25000"), QStringLiteral("1500"), 0}, o,
                                   res, {}, r);
        t.Close();
        TResultadoDecretoAltimetria alt;
        ExecutarDecretoAltimetria(t, QStringLiteral("5"), o, alt, {}, r);
        t.Close();
    }
    Tabela t(EsquemaNbr());
    t.SetDatabaseName(pasta);
    TResultadoNbrPlanimetria plan;
    ExecutarNbrPlanimetria(t, QStringLiteral("2000"), o, plan, {}, r);
    t.Close();
    TResultadoNbrAltimetria alt;
    ExecutarNbrAltimetria(t, QStringLiteral("1"), o, alt, {}, r);
    t.Close();
}

// (c) Decreto planimétrico com Jarque-Bera, com a gravação da tabela.
void BM_DecretoPlanimetria(benchmark::State& estado)
{
    const TOpcoes o = OpcoesJarqueBera();
    const EntradaDecretoPlanimetria e{QStringLiteral("25000"), QStringLiteral("1500"), 0};
    RodarAnalise(estado, EsquemaDados(), [&](Tabela& t, ExecutorR& r) {
        TResultadoDecretoPlanimetria res;
        return ExecutarDecretoPlanimetria(t, e, o, res, {}, r);
    });
}

// (d) As demais análises que gravam os pontos.
void BM_DecretoAltimetria(benchmark::State& estado)
{
    const TOpcoes o = OpcoesJarqueBera();
    RodarAnalise(estado, EsquemaDados(), [&](Tabela& t, ExecutorR& r) {
        TResultadoDecretoAltimetria res;
        return ExecutarDecretoAltimetria(t, QStringLiteral("5"), o, res, {}, r);
    });
}

void BM_NbrPlanimetria(benchmark::State& estado)
{
    const TOpcoes o = OpcoesJarqueBera();
    RodarAnalise(estado, EsquemaNbr(), [&](Tabela& t, ExecutorR& r) {
        TResultadoNbrPlanimetria res;
        return ExecutarNbrPlanimetria(t, QStringLiteral("2000"), o, res, {}, r);
    });
}

void BM_NbrAltimetria(benchmark::State& estado)
{
    const TOpcoes o = OpcoesJarqueBera();
    RodarAnalise(estado, EsquemaNbr(), [&](Tabela& t, ExecutorR& r) {
        TResultadoNbrAltimetria res;
        return ExecutarNbrAltimetria(t, QStringLiteral("1"), o, res, {}, r);
    });
}

// O INCRA testa sempre pelo Shapiro-Wilk, que não aceita mais de 5000 valores: nestes tamanhos
// ele recusa assim que conta os pontos, sem calcular nem gravar (só a leitura da tabela).
void BM_IncraRecusa(benchmark::State& estado)
{
    TOpcoes o = OpcoesJarqueBera();
    RodarAnalise(
        estado, EsquemaDados(),
        [&](Tabela& t, ExecutorR& r) {
            TResultadoIncra res;
            return ExecutarIncra(t, o, res, {}, r);
        },
        true);
}

void Tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(700000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

} // namespace

BENCHMARK(BM_Definir)->Apply(Tamanhos);
BENCHMARK(BM_CopiaComSync)->Apply(Tamanhos);
BENCHMARK(BM_MemoriaPorRegistro)->Arg(700000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DecretoPlanimetria)->Apply(Tamanhos);
BENCHMARK(BM_DecretoAltimetria)->Apply(Tamanhos);
BENCHMARK(BM_NbrPlanimetria)->Apply(Tamanhos);
BENCHMARK(BM_NbrAltimetria)->Apply(Tamanhos);
BENCHMARK(BM_IncraRecusa)->Apply(Tamanhos);
