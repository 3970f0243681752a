// Duas análises com o Shapiro-Wilk do R ao mesmo tempo na mesma pasta de instalação: cada
// uma recebe o W e o p-value dos seus próprios dados. E a espera por uma análise que não solta
// o R termina numa recusa clara, sem tocar nos arquivos dela.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_planimetria.h"
#include "comum/apoio.h"
#include "core/trava_arquivo.h"
#include "stats/r_executor.h"

using namespace apoio_analise;

namespace {

const QString kExemplos = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/");

// Um projeto com os pontos de um exemplo e a análise pedida sobre ele.
struct Caso {
    QString pasta;
    QStringList argumentos;
};

std::unique_ptr<QProcess> Iniciar(const QStringList& argumentos, const QProcessEnvironment& ambiente = {})
{
    auto p = std::make_unique<QProcess>();
    if (!ambiente.isEmpty())
        p->setProcessEnvironment(ambiente);
    p->start(QStringLiteral(TARVIK_CLI), argumentos);
    return p;
}

struct Fim {
    int codigo = -1;
    QByteArray saida, erro;
};

Fim Esperar(QProcess& p)
{
    Fim f;
    if (!p.waitForFinished(120000))
        return f;
    f.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.saida = p.readAllStandardOutput();
    f.erro = p.readAllStandardError();
    return f;
}

QJsonObject Resultado(const QByteArray& saida)
{
    return QJsonDocument::fromJson(saida).object().value(QStringLiteral("resultado")).toObject();
}

class ConcorrenciaR : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const struct {
            const char* nome;
            const char* exemplo;
            QStringList parametros;
        } projetos[] = {
            {"orto", "ortoimagem_1-25000_40pontos.txt", {"--escala", "25000", "--area", "100"}},
            {"incra", "incra_30vertices.txt", {"--escala", "5000", "--area", "10"}},
        };
        for (const auto& p : projetos) {
            Caso c;
            c.pasta = dir.filePath(QLatin1String(p.nome));
            ASSERT_EQ(apoio::ExecutarCli({"novo-projeto", c.pasta}).codigo, 0);
            ASSERT_EQ(
                apoio::ExecutarCli({"importar", c.pasta, "coordenadas", kExemplos + QLatin1String(p.exemplo)}).codigo,
                0);
            // As duas usam o mesmo script (sw_dl): o pior caso de troca de arquivos.
            c.argumentos = QStringList{"analisar", c.pasta, "decreto-planimetria"} + p.parametros;
            casos.append(c);
        }
    }

    QTemporaryDir dir;
    QVector<Caso> casos;
};

} // namespace

TEST_F(ConcorrenciaR, DuasAnalisesAoMesmoTempoRecebemCadaUmaOsSeusResultados)
{
    // Cada uma sozinha: a referência.
    QVector<QByteArray> sozinha;
    for (const Caso& c : casos) {
        const Fim f = Esperar(*Iniciar(c.argumentos));
        ASSERT_EQ(f.codigo, 0) << f.erro.toStdString();
        sozinha.append(f.saida);
    }
    const QJsonObject a = Resultado(sozinha[0]), b = Resultado(sozinha[1]);
    ASSERT_FALSE(a.isEmpty());
    // Os dados diferem no W e no p de cada lista: uma troca apareceria.
    for (const char* campo : {"ShapiroW_E", "ShapiroP_E", "ShapiroW_N", "ShapiroP_N", "ShapiroW_2D", "ShapiroP_2D"})
        ASSERT_NE(a.value(QLatin1String(campo)), b.value(QLatin1String(campo))) << campo;

    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        auto p0 = Iniciar(casos[0].argumentos);
        auto p1 = Iniciar(casos[1].argumentos);
        const Fim f0 = Esperar(*p0), f1 = Esperar(*p1);
        EXPECT_EQ(f0.codigo, 0) << f0.erro.toStdString();
        EXPECT_EQ(f1.codigo, 0) << f1.erro.toStdString();
        // A saída inteira (resultados, veredicto, pontos, tela) é a da análise sozinha.
        EXPECT_EQ(f0.saida, sozinha[0]);
        EXPECT_EQ(f1.saida, sozinha[1]);
    }
}

TEST_F(ConcorrenciaR, TravaQueNaoESoltaNoLimiteRecusaSemTocarNosArquivosDaOutra)
{
    // Outra análise está no meio da troca com o R e não solta a trava.
    QDir().mkpath(PastaR());
    const QByteArray scriptDaOutra = "dx <- c(1,2,3)\r\n";
    apoio::GravarArquivo(CaminhoScriptR(BaseSwDl), scriptDaOutra);
    apoio::GravarArquivo(CaminhoTranscricaoR(BaseSwDl), "W = 0.9, p-value = 0.5\n");
    TravaArquivo outra(CaminhoTravaR());
    ASSERT_TRUE(outra.Obter(std::chrono::milliseconds(0)));

    Projeto p;
    p.Preencher(PontosComDiscrepancias({{0.12, -0.31},
                                        {-0.45, 0.22},
                                        {0.33, 0.05},
                                        {0.07, -0.18},
                                        {-0.21, 0.41},
                                        {0.52, -0.09},
                                        {-0.15, 0.27},
                                        {0.28, 0.36}}));
    ExecutorRProcesso curto(std::chrono::milliseconds(500));
    QVector<int> progresso;
    TResultadoDecretoPlanimetria r;
    const Desfecho x = ExecutarDecretoPlanimetria(
        p.tabela, {QStringLiteral("10000"), QStringLiteral("1"), 0}, TOpcoes{}, r, [&](int v) { progresso.append(v); },
        curto);
    p.tabela.Close();
    ASSERT_FALSE(x.Concluida());
    EXPECT_EQ(x.recusa->tipo, Recusa::Tipo::Erro);
    EXPECT_EQ(x.recusa->mensagem, QStringLiteral("Outra análise está usando o R; tente de novo."));
    // Enquanto esperava, a barra foi redesenhada na posição em que estava.
    ASSERT_FALSE(progresso.isEmpty());
    int repetidas = 0;
    for (qsizetype i = progresso.size() - 1; i >= 0 && progresso[i] == progresso.last(); --i)
        ++repetidas;
    EXPECT_GE(repetidas, 3);
    EXPECT_EQ(apoio::LerArquivo(CaminhoScriptR(BaseSwDl)), scriptDaOutra);
    EXPECT_EQ(apoio::LerArquivo(CaminhoTranscricaoR(BaseSwDl)), "W = 0.9, p-value = 0.5\n");
    QDir(PastaR()).removeRecursively();
}

TEST_F(ConcorrenciaR, CliMostraACausaNaSegundaLinhaDoErro)
{
    // Sem o Rscript no PATH: a mensagem numerada e, abaixo dela, o que aconteceu.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PATH"), QStringLiteral("/caminho/inexistente"));
    const Fim f = Esperar(*Iniciar(casos[0].argumentos, ambiente));
    EXPECT_EQ(f.codigo, 1);
    EXPECT_EQ(QString::fromUtf8(f.erro),
              QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o processamento do teste "
                             "de normalidade.\nO R não foi encontrado (Rscript não está no PATH).\n"));
}
