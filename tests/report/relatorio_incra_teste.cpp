// Relatório INCRA: as três formas da frase do veredito, documentos inteiros byte a byte.
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/texto.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_incra.h"
#include "report/rtf_legivel.h"

using namespace exemplos;

namespace {

// Each case starts from the same example input, and ajustar changes only the fields that set it
// apart, so an empty lambda means the plain example.
struct Caso {
    const char* nome;
    const char* arquivo;
    std::function<void(EntradaRelatorioIncra&)> ajustar;
};

const Caso kCasos[] = {
    {"LimiteNaturalAcurado", "incra_natural_acurado.rtf", [](EntradaRelatorioIncra&) {}},
    {"LimiteArtificialTendenciosoNaoAcurado", "incra_artificial_tendencioso.rtf",
     [](EntradaRelatorioIncra& e) {
         e.incra.TipoLimite = QStringLiteral("Limite Artificial");
         e.incra.ResultadoTendencia = QStringLiteral("Tendencioso");
     }},
    {"SemClassificacaoDuasLinhasTabelaVazia", "incra_sem_classificacao.rtf",
     [](EntradaRelatorioIncra& e) {
         e.incra.TipoLimite = QStringLiteral("Sem Classificação");
         e.incra.ResultadoNormalidade = QStringLiteral("Amostra NÃO Normal");
         e.registrosDados = [] { return QVector<Registro>(); };
     }},
};

class DocumentoIncra : public testing::TestWithParam<Caso> {};

// Builds the complete document for one case and compares it with a stored file, so a change of a
// single byte in the report text or markup fails here.
TEST_P(DocumentoIncra, IgualAoEsperadoByteAByte)
{
    const Caso& c = GetParam();
    const QString caminho = apoio::Dado(QStringLiteral("relatorio/") + QString::fromLatin1(c.arquivo));
    // A fatal check, because going on without the stored file would show up as a confusing
    // difference in content.
    ASSERT_TRUE(QFile::exists(caminho)) << "falta o documento esperado " << caminho.toStdString();
    const QByteArray esperado = apoio::LerArquivo(caminho);
    EntradaRelatorioIncra e;
    e.dados = DadosIncra();
    e.incra = Incra();
    e.registrosDados = [] { return PontosCoordenadas(); };
    // Must run after the three assignments above: run earlier, its limit type or empty point table
    // would be overwritten by the example values.
    c.ajustar(e);
    // Only the generated bytes go through this filter; the stored file is compared just as it is
    // on disk.
    const QByteArray obtido = SemControlesDeLeitura(GerarRelatorioIncra(e));
    // The decoded comparison is there for a readable message with accents; the raw byte comparison
    // after it is what decides equality.
    EXPECT_EQ(DeCp1252(obtido).toStdString(), DeCp1252(esperado).toStdString());
    EXPECT_TRUE(obtido == esperado);
}

// The name from each case becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Relatorio, DocumentoIncra, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(RelatorioIncra, Veredito)
{
    struct Linha {
        const char* limite;
        const char* tendencia;
        const char* normalidade;
        bool acurado;
    };
    // The first two rows pass with different accepted limits. The next two combine an artificial
    // limit with one bad result, first the tendency and then the normality, and the fifth is
    // refused with both results good.
    const Linha casos[] = {
        {"Limite Natural", "Não Tendencioso", "Amostra Normal", true},
        {"Limite Inacessível", "Não Tendencioso", "Amostra Normal", true},
        {"Limite Artificial", "Tendencioso", "Amostra Normal", false},
        {"Limite Artificial", "Não Tendencioso", "Amostra NÃO Normal", false},
        {"Sem Classificação", "Não Tendencioso", "Amostra Normal", false},
        {"", "", "", true}, // registro nunca preenchido: nenhuma das condições de recusa
    };
    for (const auto& c : casos) {
        TResultadoIncra r;
        r.TipoLimite = QString::fromUtf8(c.limite);
        r.ResultadoTendencia = QString::fromUtf8(c.tendencia);
        r.ResultadoNormalidade = QString::fromUtf8(c.normalidade);
        EXPECT_EQ(IncraAcurado(r), c.acurado) << c.limite << " / " << c.tendencia << " / " << c.normalidade;
    }
}

TEST(RelatorioIncra, PrimeiraLinhaDoSemClassificacaoNaoFechaParagrafo)
{
    EntradaRelatorioIncra e;
    e.dados = DadosIncra();
    e.incra = Incra();
    e.incra.TipoLimite = QStringLiteral("Sem Classificação");
    e.registrosDados = [] { return QVector<Registro>(); };
    const QByteArray doc = GerarRelatorioIncra(e);
    // The expected bytes have only a line break and a space between the two sentences; a \par
    // there would break the match.
    EXPECT_TRUE(doc.contains("manual de posicionamento do INCRA.\r\n Os pontos de checagem"));
}

} // namespace
