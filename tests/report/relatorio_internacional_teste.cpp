// Seção dos padrões internacionais: os números e as linhas da janela no RTF, os caracteres
// fora da página 1252 escapados, e a seção só no relatório que a pede.
#include <gtest/gtest.h>

#include "analysis/internacional.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_internacional.h"
#include "report/resultados.h"

namespace {

// A seção sozinha (o fragmento RTF, sem o cabeçalho do documento).
QByteArray GerarSecaoInternacional(const ResultadoInternacional& r)
{
    rtf::Documento d;
    SecaoInternacional(d, r);
    return d.Bytes();
}

ResultadoInternacional Exemplo()
{
    // dx = dy = ±0,03 e dz = ±0,01 em 20 pontos: RMSE_r = 0,0424264, 1,7308 × RMSE_r = 0,0734316.
    QVector<PontoInternacional> v;
    for (int i = 0; i < 20; ++i) {
        PontoInternacional p;
        p.id = QStringLiteral("P{%1}").arg(i); // chaves com chaves de RTF
        p.dx = i % 2 ? 0.03L : -0.03L;
        p.dy = (i / 2) % 2 ? 0.03L : -0.03L;
        p.dz = i % 2 ? 0.01L : -0.01L;
        v << p;
    }
    EntradaInternacional e;
    e.classeHcm = 5.0L;
    e.classeVcm = 2.0L;
    return CalcularInternacional(v, e);
}

TEST(RelatorioInternacional, SecaoTrazOsNumerosDaJanela)
{
    const QByteArray s = GerarSecaoInternacional(Exemplo());
    EXPECT_TRUE(s.contains("PADR\xd5"
                           "ES INTERNACIONAIS (ASPRS / NSSDA / ISO 19157)"));
    EXPECT_TRUE(s.contains("\\b ASPRS 2023: classe horizontal de 5 cm e vertical de 2 cm atendidas\\b0\\par"));
    EXPECT_TRUE(s.contains("NSSDA: Testado 0,0734 m de acur\xe1"
                           "cia horizontal com 95 % de n\xedvel de confian\xe7"
                           "a"));
    EXPECT_TRUE(s.contains("\\tab RMSE_r = RMSE_H \\tab 0,0424 \\tab m \\tab 47 "));
    EXPECT_TRUE(s.contains("\\tab CE90 \\tab 0,0644 \\tab 0,0424 \\tab 44 "));
    // Chaves escapadas, σ (U+03C3) e √ (U+221A) como \uN?.
    EXPECT_TRUE(s.contains("P\\{1\\}"));
    EXPECT_FALSE(s.contains("P{1}"));
    EXPECT_TRUE(s.contains("\\u963?_c = RMSE_r/\\u8730?2"));
    EXPECT_TRUE(s.contains("Percentis por posto"));
    EXPECT_TRUE(s.endsWith("\r\n"));
}

TEST(RelatorioInternacional, SoNoRelatorioQueAPede)
{
    EntradaRelatorioAcuracia e;
    e.dados.produto = QStringLiteral("Produto");
    const QString id = QStringLiteral("padroes-internacionais");
    e.resultados.insert(id, Exemplo());
    const QByteArray sem = GerarRelatorioAcuracia(e);
    EXPECT_FALSE(sem.contains("PADR\xd5"
                              "ES INTERNACIONAIS"));
    e.selecao.Marcar(id);
    EXPECT_TRUE(e.selecao.Alguma());
    const QByteArray com = GerarRelatorioAcuracia(e);
    EXPECT_TRUE(com.contains(GerarSecaoInternacional(Exemplo())));
    // Marcada sem execução: nada a escrever.
    e.resultados.insert(id, ResultadoInternacional{});
    EXPECT_EQ(GerarRelatorioAcuracia(e), sem);
}

} // namespace

namespace {

TEST(RelatorioInternacional, OutroProjetoApagaOResultado)
{
    ResultadoInternacionalAtual = Exemplo();
    ZerarResultados();
    EXPECT_FALSE(ResultadoInternacionalAtual.executado);
    EXPECT_TRUE(ResultadoInternacionalAtual.pontos.isEmpty());
}

} // namespace
