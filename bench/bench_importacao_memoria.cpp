// Pico de memória (RSS) da importação de 1 e de 10 milhões de linhas de coordenadas.
// A tabela comporta 720885 pontos: as duas importações param na linha 720886 com as
// anteriores gravadas, e o pico tem de ser o mesmo (meta: abaixo de 300 MB), pois a
// memória não cresce com o arquivo. Cada caso zera o pico do processo antes de começar.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <benchmark/benchmark.h>

#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "data/paradox_formato.h"
#include "exchange/importacao.h"

namespace {

// Arquivos gerados uma vez por execução, em disco (10 milhões de linhas: ~700 MB).
struct Arquivos {
    QTemporaryDir dir;
    QString Gerado(int linhas)
    {
        const QString c = dir.filePath(QStringLiteral("coord_%1.txt").arg(linhas));
        if (QFile::exists(c))
            return c;
        std::FILE* f = std::fopen(QFile::encodeName(c).constData(), "wb");
        char buf[160];
        for (int i = 0; i < linhas; ++i) {
            const double e = 500000 + (i % 99991) * 0.731;
            const double n = 7400000 + (i % 99989) * 0.919;
            const double h = 700 + (i % 997) * 0.3;
            const int k = std::snprintf(buf, sizeof buf, "P%08d;Marco %d;%.4f;%.4f;%.3f;%.4f;%.4f;%.3f\r\n", i, i, e, n,
                                        h, e + 0.31, n - 0.27, h + 0.05);
            std::fwrite(buf, 1, static_cast<size_t>(k), f);
        }
        std::fclose(f);
        return c;
    }
};

Arquivos& Arq()
{
    static Arquivos a;
    return a;
}

// Zera o pico de memória do processo (Linux): o caso mede só o próprio pico. Antes, o
// que o caso anterior soltou volta ao sistema.
void ZerarPico()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PicoRusageMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double PicoStatusMb()
{
    std::ifstream s("/proc/self/status");
    std::string linha;
    while (std::getline(s, linha))
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::stod(linha.substr(6)) / 1024.0;
    return 0;
}

void BM_PicoDeMemoriaDaImportacao(benchmark::State& state)
{
    const int linhas = static_cast<int>(state.range(0));
    const QString arquivo = Arq().Gerado(linhas);
    const QString pasta = Arq().dir.filePath(QStringLiteral("projeto_%1/").arg(linhas));
    const qsizetype maximo = paradox::MaximoRegistros(EsquemaDados());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(pasta + EsquemaDados().arquivo);
        QFile::remove(pasta + EsquemaDados().arquivoIndice);
        QDir().mkpath(pasta);
        ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaDados());
        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta);
        ZerarPico();
        state.ResumeTiming();
        const troca::Resultado r = troca::ImportarArquivo(t, arquivo, {troca::TipoArquivo::Coordenadas, 0, 0});
        state.PauseTiming();
        state.counters["pico_rss_MB"] = PicoRusageMb();
        state.counters["VmHWM_MB"] = PicoStatusMb();
        state.counters["linhas_lidas"] = r.contador;
        const bool esperado = linhas <= maximo ? r.Concluida() : (!r.Concluida() && r.contador == maximo + 1);
        if (!esperado)
            state.SkipWithError((r.recusa ? r.recusa->mensagem : r.mensagem).toUtf8().constData());
        t.Open();
        state.counters["pontos"] = t.RecordCount();
        t.Close();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_PicoDeMemoriaDaImportacao)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
