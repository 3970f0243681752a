// O Shapiro-Wilk do programa contra o shapiro.test do R de verdade: 10 000 listas aleatórias
// de 3 a 5000 valores (normais, uniformes, assimétricas, de cauda pesada, com empates e todas
// iguais) gravadas num arquivo binário e testadas numa única sessão do R, que devolve W e p
// com 17 algarismos e a linha que imprime. Tolerância de 1e-6 em W e em p: as duas contas
// seguem o mesmo algoritmo publicado em dupla precisão; o que sobra é arredondamento. O W e o
// p guardados são os que a leitura da linha do R daria, lista por lista.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

#include "stats/shapiro_wilk.h"

namespace {

constexpr double kTolerancia = 1e-6;
#ifdef __SANITIZE_ADDRESS__
// Sob os sanitizadores a conta é dezenas de vezes mais lenta: um décimo das listas basta.
constexpr int kListas = 1000;
#else
constexpr int kListas = 10000;
#endif

// Valor com quatro decimais, como as discrepâncias chegam ao teste.
double Quatro(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

std::vector<std::vector<double>> Listas()
{
    std::mt19937_64 g(20261231);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    std::exponential_distribution<double> exponencial(1.0);
    std::student_t_distribution<double> t3(3.0);
    std::vector<std::vector<double>> listas;
    listas.reserve(kListas);
    for (int k = 0; k < kListas; ++k) {
        // Todos os tamanhos de 3 a 60 (em volta da troca de transformação em 11/12), alguns
        // no máximo, o resto espalhado em escala logarítmica até 5000.
        int n;
        if (k % 9 == 0)
            n = 3 + (k / 9) % 58;
        else if (k % 250 == 1)
            n = ShapiroMaximo - (k / 250) % 3;
        else
            n = std::clamp(static_cast<int>(std::exp(std::log(3.0) + uniforme(g) * std::log(5000.0 / 3.0))), 3,
                           ShapiroMaximo);
        const double escala = std::pow(10.0, -2.0 + 3.0 * uniforme(g));
        const double centro = (uniforme(g) - 0.5) * 20.0;
        std::vector<double> x(n);
        const int tipo = k % 8;
        for (double& v : x) {
            double z = 0;
            switch (tipo) {
            case 0:
                z = normal(g);
                break;
            case 1:
                z = uniforme(g);
                break;
            case 2:
                z = exponencial(g);
                break; // assimétrica
            case 3:
                z = std::exp(normal(g));
                break; // lognormal
            case 4:
                z = t3(g);
                break; // cauda pesada
            case 5:
                z = uniforme(g) < 0.3 ? normal(g) + 4 : normal(g);
                break; // bimodal
            case 6:
                z = std::round(normal(g) * 2.0);
                break; // poucos valores, muitos empates
            case 7:
                z = normal(g) * 0.0003;
                break; // empates pelo arredondamento a 4 decimais
            }
            v = Quatro(centro + escala * z);
        }
        if (tipo == 7 && k % 16 == 15)
            x.assign(x.size(), x.front()); // todos iguais, em metade dessas
        listas.push_back(std::move(x));
    }
    return listas;
}

TEST(ShapiroProgramaR, DezMilListasConcordamComOShapiroTestDoR)
{
    if (kListas < 10000)
        std::printf("Compilação com sanitizadores: %d listas em vez de 10 000.\n", kListas);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const std::vector<std::vector<double>> listas = Listas();

    // Binário nativo: n (int32) e n doubles por lista; o R lê com readBin.
    const QString dados = pasta.filePath(QStringLiteral("listas.bin"));
    {
        QFile f(dados);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const auto& l : listas) {
            const qint32 n = static_cast<qint32>(l.size());
            f.write(reinterpret_cast<const char*>(&n), sizeof n);
            f.write(reinterpret_cast<const char*>(l.data()), static_cast<qint64>(l.size() * sizeof(double)));
        }
    }
    // Valores todos iguais: o mesmo desvio do script do programa (primeiro valor + 0.001).
    const QString script = pasta.filePath(QStringLiteral("sw.r"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("con <- file(commandArgs(TRUE)[1], 'rb')\n"
                "repeat {\n"
                "  n <- readBin(con, 'integer', 1, size = 4)\n"
                "  if (length(n) == 0) break\n"
                "  x <- readBin(con, 'double', n, size = 8)\n"
                "  if (length(unique(x)) == 1) x[1] <- x[1] + 0.001\n"
                "  r <- shapiro.test(x)\n"
                "  linha <- grep('W = ', capture.output(print(r)), value = TRUE)\n"
                "  cat(sprintf('%.17g %.17g;%s\\n', r$statistic, r$p.value, linha))\n"
                "}\n"
                "close(con)\n");
    }
    QProcess r;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    amb.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    r.setProcessEnvironment(amb);
    r.start(QStringLiteral("Rscript"), {QStringLiteral("--vanilla"), script, dados});
    ASSERT_TRUE(r.waitForFinished(240000)) << "Rscript não terminou";
    ASSERT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    const QList<QByteArray> linhas = r.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(linhas.size(), kListas);

    double piorW = 0, piorP = 0;
    int listaPiorW = -1, listaPiorP = -1;
    double pPior = 0, pPiorR = 0, wPior = 0;
    int iguaisGuardados = 0;
    for (int k = 0; k < kListas; ++k) {
        // "W p;linha impressa pelo R"
        const qsizetype ponto = linhas[k].indexOf(';');
        ASSERT_GT(ponto, 0) << linhas[k].toStdString();
        const QList<QByteArray> c = linhas[k].left(ponto).split(' ');
        ASSERT_EQ(c.size(), 2) << linhas[k].toStdString();
        const double wR = c[0].toDouble();
        const double pR = c[1].toDouble();
        const ResultadoSW p = ShapiroWilkPrograma(QVector<double>(listas[k].cbegin(), listas[k].cend()));
        const double dW = std::abs(p.W - wR);
        const double dP = std::abs(p.P - pR);
        if (dW > piorW)
            piorW = dW, listaPiorW = k;
        if (dP > piorP)
            piorP = dP, listaPiorP = k, pPior = p.P, pPiorR = pR, wPior = p.W;
        // O que se guarda: igual ao que sairia da transcrição do R (mesmos algarismos impressos).
        const ResultadoShapiroLista g = GuardarComoR(p);
        // O que o caminho pelo R guardaria, lido da linha que o R imprimiu.
        const ResultadoShapiro lido = LerTranscricaoShapiro(QString::fromLatin1(linhas[k].mid(ponto + 1)));
        ASSERT_EQ(lido.size(), 1) << linhas[k].toStdString();
        iguaisGuardados += g.W == lido[0].W && g.P == lido[0].P;
        EXPECT_EQ(g.W, lido[0].W) << linhas[k].toStdString();
        EXPECT_EQ(g.P, lido[0].P) << linhas[k].toStdString();
    }
    std::printf("max |dW| = %.3g (lista %d, n = %zu); max |dp| = %.3g (lista %d, n = %zu, W = %.17g, "
                "p = %.17g, p do R = %.17g); guardados iguais: %d de %d\n",
                piorW, listaPiorW, listaPiorW < 0 ? size_t{0} : listas[listaPiorW].size(), piorP, listaPiorP,
                listaPiorP < 0 ? size_t{0} : listas[listaPiorP].size(), wPior, pPior, pPiorR, iguaisGuardados, kListas);
    EXPECT_LE(piorW, kTolerancia);
    EXPECT_LE(piorP, kTolerancia);
    EXPECT_EQ(iguaisGuardados, kListas);
}

// A inversa da normal contra o qnorm do R, do centro às caudas extremas.
TEST(ShapiroProgramaR, InversaNormalConcordaComOQnormDoR)
{
    std::vector<double> p;
    for (int e = -300; e <= -1; e += 7)
        p.push_back(std::pow(10.0, e));
    for (int i = 1; i < 1000; ++i)
        p.push_back(i / 1000.0);
    for (int e = 1; e <= 15; ++e)
        p.push_back(1.0 - std::pow(10.0, -e));
    QString numeros;
    for (const double v : p)
        numeros += QString::number(v, 'g', 17) + QLatin1Char(',');
    numeros.chop(1);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString script = pasta.filePath(QStringLiteral("qnorm.r"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("cat(sprintf('%.17g', qnorm(c(%1))), sep = '\\n')\n").arg(numeros).toLatin1());
    }
    QProcess r;
    r.start(QStringLiteral("Rscript"), {QStringLiteral("--vanilla"), script});
    ASSERT_TRUE(r.waitForFinished(60000));
    ASSERT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    const QList<QByteArray> linhas = r.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(linhas.size(), static_cast<qsizetype>(p.size()));
    for (size_t i = 0; i < p.size(); ++i) {
        const double esperado = linhas[static_cast<qsizetype>(i)].toDouble();
        // 4 ulps relativos: a mesma aproximação racional, avaliada noutra ordem.
        EXPECT_NEAR(InversaNormal(p[i]), esperado, 4e-16 * std::max(1.0, std::abs(esperado))) << "p = " << p[i];
    }
}

} // namespace
