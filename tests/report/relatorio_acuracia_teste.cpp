// Documentos inteiros comparados byte a byte com os esperados de tests/dados/relatorio,
// escritos à mão linha a linha (página 1252, CR LF).
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/texto.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/rtf_legivel.h"

using namespace exemplos;

namespace {

QByteArray Esperado(const QString& nome)
{
    const QString caminho = apoio::Dado(QStringLiteral("relatorio/") + nome);
    // Um esperado que falta é erro do teste, nunca um documento a gravar.
    if (!QFile::exists(caminho))
        ADD_FAILURE() << "falta o documento esperado " << caminho.toStdString();
    // ADD_FAILURE does not leave the function, so this read is reached even when the file is
    // missing. The ASSERT in the caller ends the test when nothing was read.
    return apoio::LerArquivo(caminho);
}

// Mostra a primeira linha diferente, para o erro ser legível.
std::string PrimeiraDiferenca(const QByteArray& obtido, const QByteArray& esperado)
{
    // Splitting at LF leaves the CR at the end of each line, so a difference in line ends counts
    // as a difference too.
    const QList<QByteArray> a = obtido.split('\n');
    const QList<QByteArray> b = esperado.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        if (x != y)
            return "linha " + std::to_string(i + 1) + "\n  obtido:   " + DeCp1252(x).toStdString() +
                   "\n  esperado: " + DeCp1252(y).toStdString();
    }
    return "iguais";
}

// The four results are filled in but nothing is selected: the caller marks what is to be printed.
// A result that exists without being marked must therefore stay out of the document.
EntradaRelatorioAcuracia Base(TipoRelatorio tipo, int metodologia)
{
    EntradaRelatorioAcuracia e;
    e.dados = Dados();
    e.tipo = tipo;
    e.opcoes.Metodologia = metodologia;
    DecretoPlanimetriaDe(e) = DecretoPlanimetria();
    DecretoAltimetriaDe(e) = DecretoAltimetria();
    NbrPlanimetriaDe(e) = NbrPlanimetria();
    NbrAltimetriaDe(e) = NbrAltimetria();
    // The rows are handed over as functions, so the generator can leave a table unread;
    // TabelasSoSaoLidasQuandoOCompletoPrecisa counts these calls.
    e.registrosDados = [] { return PontosCoordenadas(); };
    e.registrosNbr = [] { return PontosDistancias(); };
    return e;
}

SelecaoAnalises Todas() { return AsQuatro(); }

struct Caso {
    // Becomes the last part of the test name, so it has to be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* nome;
    const char* arquivo;
    // A function instead of a ready input: the input is built when the test runs, and the case can
    // change its own copy freely.
    std::function<EntradaRelatorioAcuracia()> entrada;
};

const Caso kCasos[] = {
    {"SimplificadoSoPlanimetriaDecretoMetodologia1", "simples_decreto_plan_m1.rtf",
     [] {
         auto e = Base(TipoRelatorio::Simplificado, 1);
         e.selecao.Marcar(kDecretoPlanimetria);
         return e;
     }},
    {"SimplificadoQuatroAnalisesMetodologia2", "simples_todos_m2.rtf",
     [] {
         auto e = Base(TipoRelatorio::Simplificado, 2);
         e.selecao = Todas();
         return e;
     }},
    {"SimplificadoQuatroAnalisesMetodologia3", "simples_todos_m3.rtf",
     [] {
         auto e = Base(TipoRelatorio::Simplificado, 3);
         e.selecao = Todas();
         DecretoPlanimetriaDe(e).ResultadoTendencia = QStringLiteral("Não Tendencioso");
         return e;
     }},
    {"TextosDigitadosComBarraChavesEForaDa1252", "simples_escape.rtf",
     [] {
         auto e = Base(TipoRelatorio::Simplificado, 1);
         e.selecao.Marcar(kDecretoPlanimetria);
         // Backslash and braces are control characters in RTF, so typed text must come out escaped
         // or it would break the structure of the document.
         e.dados.produto = QStringLiteral("Mapa C:\\dados\\{2024}");
         // The dash exists in page 1252 and the omega does not, so one text covers both outcomes.
         e.dados.local = QStringLiteral("São José — Ω");
         e.dados.responsavel = QStringLiteral("Eng. {chefe}");
         // This character lies outside the basic plane and takes two UTF-16 units in a QString, so
         // it checks that the pair is treated as one character.
         e.dados.data = QStringLiteral("1\\2\\2024 ") + QString::fromUcs4(U"\U0001F600");
         return e;
     }},
    {"CompletoSoAltimetriaDecretoQuiInconclusivoImprimeZero", "completo_decreto_alt_m3.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 3);
         e.selecao.Marcar(kDecretoAltimetria);
         // In these cases test 1 goes with the Jarque-Bera level and test 2 with the Shapiro-Wilk
         // level; only the level of the chosen test is set.
         e.opcoes.TesteNormalidade = 1;
         e.opcoes.NivelJarqueBera = 1;
         return e;
     }},
    {"CompletoNbrPlanimetriaSemAltimetriaMarcada", "completo_nbr_plan_m2.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 2);
         e.selecao.Marcar(kNbrPlanimetria); // a altimetria NBR rodou, mas não foi marcada
         e.opcoes.TesteNormalidade = 2;
         e.opcoes.NivelShapiroWilk = 2;
         return e;
     }},
    {"CompletoPlanimetriaDecretoMetodologia2ShapiroNuncaCalculado", "completo_decreto_plan_m2.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 2);
         e.selecao.Marcar(kDecretoPlanimetria);
         e.opcoes.TesteNormalidade = 2;
         e.opcoes.NivelShapiroWilk = 1;
         // The reference points into the result stored in e, so the changes below are part of the
         // input that is returned.
         auto& r = DecretoPlanimetriaDe(e);
         r.ClassePec = QStringLiteral("Sem Classificação");
         // A última execução foi com Jarque-Bera: os campos do Shapiro-Wilk ficaram zerados.
         r.ShapiroW_E = r.ShapiroW_N = r.ShapiroW_2D = Fixo4();
         r.ShapiroP_E = r.ShapiroP_N = r.ShapiroP_2D = Fixo4();
         return e;
     }},
    {"CompletoQuatroAnalisesMetodologia1TabelasVazias", "completo_todos_m1_tabelas_vazias.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 1);
         e.selecao = Todas();
         e.opcoes.TesteNormalidade = 1;
         e.opcoes.NivelJarqueBera = 2;
         // Replaces the row sources set by Base, so the tables are requested but have no rows to
         // print.
         e.registrosDados = [] { return QVector<Registro>(); };
         e.registrosNbr = [] { return QVector<Registro>(); };
         return e;
     }},
    {"CompletoPlanimetriasMetodologia3", "completo_planimetria_m3.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 3);
         e.selecao.Marcar(kDecretoPlanimetria);
         e.selecao.Marcar(kNbrPlanimetria);
         e.opcoes.TesteNormalidade = 2;
         e.opcoes.NivelShapiroWilk = 2;
         auto& r = DecretoPlanimetriaDe(e);
         r.ResultadoNormalidade = QStringLiteral("Amostra NÃO Normal");
         // With this text ValorDaClasse gives 0 instead of the 10,3 and 11,7 that belong to Classe
         // C in the example.
         r.ClasseQuiQuadrado = QStringLiteral("Inconclusivo");
         r.ResultadoTStudent = QStringLiteral("Inconclusivo");
         r.ResultadoTendencia = QStringLiteral("Inconclusivo");
         return e;
     }},
    {"CompletoSoAltimetriaNbrMetodologia3", "completo_nbr_alt_m3.rtf",
     [] {
         auto e = Base(TipoRelatorio::Completo, 3);
         e.selecao.Marcar(kNbrAltimetria);
         e.opcoes.TesteNormalidade = 2;
         e.opcoes.NivelShapiroWilk = 1;
         return e;
     }},
};

class DocumentoAcuracia : public testing::TestWithParam<Caso> {};

TEST_P(DocumentoAcuracia, IgualAoEsperadoByteAByte)
{
    const Caso& c = GetParam();
    const QByteArray esperado = Esperado(QString::fromLatin1(c.arquivo));
    // Stops before the comparison, which would say nothing useful against an empty document.
    ASSERT_FALSE(esperado.isEmpty());
    const QByteArray legivel = GerarRelatorioAcuracia(c.entrada());
    // The generated text carries layout controls that the expected files do not have. They are
    // stripped for the byte comparison, and the checks further down look for them in the
    // unstripped text.
    const QByteArray obtido = SemControlesDeLeitura(legivel);
    // Comparing inside EXPECT_TRUE keeps a failure short: the first differing line is printed, not
    // two whole documents.
    EXPECT_TRUE(obtido == esperado) << PrimeiraDiferenca(obtido, esperado);
    // Títulos presos ao que segue e réguas que cabem na linha em todo documento.
    EXPECT_TRUE(legivel.contains("\\pard\\keepn\\sl240\\slmult1\\b DADOS DO PRODUTO\\par\r\n"));
    EXPECT_TRUE(legivel.contains("{\\fs18 " + rtf::Tracos() + "}\\par"));
    // Inside its size group a rule is followed by a closing brace, so a rule directly followed by
    // \par is one that was written without the group.
    EXPECT_FALSE(legivel.contains(rtf::Tracos() + "\\par")) << "régua sem tamanho de letra";
    EXPECT_FALSE(legivel.contains(rtf::Pontos() + "\\par")) << "régua sem tamanho de letra";
    // Only documents with a table of points have this heading, and only they need right-aligned
    // tab stops, which are \tqr followed by \tx and a position.
    if (esperado.contains("\\tab ID ")) {
        EXPECT_TRUE(legivel.contains("\\tqr\\tx")) << "tabela sem paradas de tabulação";
    }
}

// The last argument names each instance after its case, so a failure shows the case name where
// GoogleTest would otherwise put an index.
INSTANTIATE_TEST_SUITE_P(Relatorio, DocumentoAcuracia, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(RelatorioAcuracia, DocumentoEmCp1252ComCrLfEmTodaLinha)
{
    auto e = Base(TipoRelatorio::Completo, 2);
    e.selecao = Todas();
    const QByteArray doc = GerarRelatorioAcuracia(e);
    // The brace closes the outermost RTF group, and two line ends must follow it.
    ASSERT_TRUE(doc.endsWith("}\r\n\r\n"));
    // Nenhum LF sem CR antes, e os acentos são bytes únicos de 1252 (nada de UTF-8).
    for (int i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\n') {
            // An LF at position 0 would make the next check read before the start, so the test
            // stops here first.
            ASSERT_GT(i, 0);
            ASSERT_EQ(doc[i - 1], '\r') << "posição " << i;
        }
    }
    EXPECT_TRUE(doc.contains("RELAT\xd3RIO DE PROCESSAMENTO"));
    EXPECT_FALSE(doc.contains("\xc3\xa7")); // "ç" em UTF-8
    EXPECT_FALSE(doc.contains("\xc3\xa3")); // "ã" em UTF-8
    // A byte that 1252 cannot carry both ways would come back different, so this covers the whole
    // document and not just the letters sampled above.
    EXPECT_EQ(ParaCp1252(DeCp1252(doc)), doc);
}

TEST(RelatorioAcuracia, TabelasSoSaoLidasQuandoOCompletoPrecisa)
{
    int lidasDados = 0;
    int lidasNbr = 0;
    auto e = Base(TipoRelatorio::Simplificado, 2);
    e.selecao = Todas();
    // The counters are captured by reference and declared before e, so they outlive the functions
    // stored in it.
    e.registrosDados = [&] {
        ++lidasDados;
        return PontosCoordenadas();
    };
    e.registrosNbr = [&] {
        ++lidasNbr;
        return PontosDistancias();
    };
    GerarRelatorioAcuracia(e);
    EXPECT_EQ(lidasDados, 0);
    EXPECT_EQ(lidasNbr, 0);

    // The same input goes on with counters still at 0, so the 1 below means exactly one read by
    // the complete report. Only the coordinate table serves the selected analysis, and the
    // distance table stays untouched.
    e.tipo = TipoRelatorio::Completo;
    e.selecao = {{kDecretoAltimetria}};
    GerarRelatorioAcuracia(e);
    EXPECT_EQ(lidasDados, 1);
    EXPECT_EQ(lidasNbr, 0);
}

TEST(RelatorioAcuracia, NadaSelecionadoDaSoCabecalhoEFecho)
{
    auto e = Base(TipoRelatorio::Completo, 2);
    const QByteArray doc = GerarRelatorioAcuracia(e);
    // The closing text comes right after the title of the final classification, which shows that
    // no conclusion was written in between.
    EXPECT_TRUE(
        doc.endsWith("CLASSIFICA\xc7\xc3O FINAL DO PRODUTO\\par\r\n\\pard\\sl240\\slmult1\\qj\\b0 \r\n}\r\n\r\n"));
    // The literal is split after \xe1 because the c of "cia" is itself a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_FALSE(doc.contains("Padr\xe3o de acur\xe1"
                              "cia utilizado"));
}

TEST(RelatorioAcuracia, ChavesDosPontosEscapadas)
{
    auto e = Base(TipoRelatorio::Completo, 1);
    e.selecao.Marcar(kDecretoAltimetria);
    e.registrosDados = [] {
        return QVector<Registro>{Linha(EsquemaDados(), {{"Ponto", QStringLiteral("{P}\\1")}, {"Residuo_H", 2.5}})};
    };
    const QByteArray doc = GerarRelatorioAcuracia(e);
    // The key {P}\1 must appear as \{P\}\\1, with a backslash before each of the three special
    // characters; the C++ literal doubles them again. The number 2.5 comes out with a decimal
    // comma.
    EXPECT_TRUE(doc.contains("\r\n\\tab \\{P\\}\\\\1\\tab 2,5 \\par\r\n"));
}

struct CasoClasse {
    const char* classe;
    int elemento; // -1 = nenhum (0)
};

TEST(RelatorioAcuracia, ValorPorClasse)
{
    const PorClasse v = {F("1"), F("2"), F("3"), F("4")};
    // The match is exact, so "classe a" in lower case gives 0. "Sem Classificação" is not a
    // missing class here: it takes the last element, 4, just like Classe D.
    const CasoClasse casos[] = {{"Classe A", 0},          {"Classe B", 1},      {"Classe C", 2}, {"Classe D", 3},
                                {"Sem Classificação", 3}, {"Inconclusivo", -1}, {"", -1},        {"classe a", -1}};
    for (const auto& c : casos) {
        const Fixo4 esperado = c.elemento < 0 ? Fixo4() : v[c.elemento];
        EXPECT_EQ(ValorDaClasse(v, QString::fromUtf8(c.classe)), esperado) << c.classe;
    }
}

TEST(RelatorioAcuracia, CamposNuncaPreenchidosSaemZeroEVazio)
{
    EntradaRelatorioAcuracia e; // tudo como na partida
    e.tipo = TipoRelatorio::Completo;
    e.opcoes.Metodologia = 1;
    e.selecao.Marcar(kDecretoAltimetria);
    e.registrosDados = [] { return QVector<Registro>(); };
    // The analysis is selected but e.resultados has no entry for it. The generator has to print a
    // result as it is at the start: numbers as 0 and texts empty, which leaves the two blanks
    // after "Resultado:".
    const QByteArray doc = GerarRelatorioAcuracia(e);
    EXPECT_TRUE(doc.contains("\r\nRMS das discrep\xe2ncias (m): 0\\par\r\n"));
    EXPECT_TRUE(doc.contains("\r\n\\tab Wcalc(h)= 0\\tab p-value(h)= 0\\par\r\n"));
    EXPECT_TRUE(doc.contains("\r\n\\tab Resultado:  \\par\r\n"));
    EXPECT_TRUE(doc.contains("\"\\b \\b0 \", para a equidist\xe2ncia vertical de \\b 0 m\\b0,"));
}

} // namespace

namespace {

// Metodologia 2: textos de precisão (P) e acurácia (A) de cada análise.
struct CasoVeredito {
    int analise; // 0..3: Decreto plan., Decreto alt., NBR plan., NBR alt.
    // Goes into ClassePec for analyses 0 and 1, and into ResultadoNbr for 2 and 3.
    const char* classeOuNbr;
    const char* tendencia;
    const char* p;
    const char* a;
};

TEST(RelatorioAcuracia, PrecisaoEAcuraciaDaMetodologia2)
{
    // Precision depends only on the class or verdict; accuracy also needs the right trend text.
    // That text differs by analysis: the Decreto altimetry wants "Não Tendencioso", so "Não há
    // Tendência" fails there although it passes for the other three.
    const CasoVeredito casos[] = {
        {0, "Classe A", "Não há Tendência", "É Preciso", "É ACURADO"},
        {0, "Classe A", "Existe Tendência", "É Preciso", "NÃO É ACURADO"},
        {0, "Sem Classificação", "Não há Tendência", "Não é Preciso", "NÃO É ACURADO"},
        {1, "Classe B", "Não Tendencioso", "É Preciso", "É ACURADO"},
        {1, "Classe B", "Não há Tendência", "É Preciso", "NÃO É ACURADO"},
        {1, "Sem Classificação", "Não Tendencioso", "Não é Preciso", "NÃO É ACURADO"},
        {2, "Aprovado", "Não há Tendência", "É Preciso", "É ACURADO"},
        {2, "Reprovado", "Não há Tendência", "Não é Preciso", "NÃO É ACURADO"},
        {2, "Aprovado", "Inconclusivo", "É Preciso", "NÃO É ACURADO"},
        {3, "Aprovado", "Não há Tendência", "É Preciso", "É ACURADO"},
        {3, "Reprovado", "Não há Tendência", "Não é Preciso", "NÃO É ACURADO"},
    };
    for (const auto& c : casos) {
        auto e = Base(TipoRelatorio::Simplificado, 2);
        const QString classe = QString::fromUtf8(c.classeOuNbr);
        const QString tendencia = QString::fromUtf8(c.tendencia);
        switch (c.analise) {
        case 0:
            e.selecao.Marcar(kDecretoPlanimetria);
            DecretoPlanimetriaDe(e).ClassePec = classe;
            DecretoPlanimetriaDe(e).ResultadoTendencia = tendencia;
            break;
        case 1:
            e.selecao.Marcar(kDecretoAltimetria);
            DecretoAltimetriaDe(e).ClassePec = classe;
            DecretoAltimetriaDe(e).ResultadoTendencia = tendencia;
            break;
        case 2:
            e.selecao.Marcar(kNbrPlanimetria);
            NbrPlanimetriaDe(e).ResultadoNbr = classe;
            NbrPlanimetriaDe(e).ResultadoTendencia = tendencia;
            break;
        default:
            e.selecao.Marcar(kNbrAltimetria);
            NbrAltimetriaDe(e).ResultadoNbr = classe;
            NbrAltimetriaDe(e).ResultadoTendencia = tendencia;
        }
        // Decoded to Unicode so that the accented fragments below can be searched as ordinary
        // strings.
        const QString doc = DeCp1252(GerarRelatorioAcuracia(e));
        const QString a = QStringLiteral("\\b %1 \\b0 para a ").arg(QString::fromUtf8(c.a));
        // The trend text is echoed as it was stored, even when it is the one that denies accuracy.
        const QString p = QStringLiteral("os resultados foram: \\b %1 \\b0 e \\b %2\\b0 .\\par\r\n")
                              .arg(QString::fromUtf8(c.p), tendencia);
        EXPECT_TRUE(doc.contains(a)) << c.analise << " " << c.classeOuNbr << " " << c.tendencia;
        EXPECT_TRUE(doc.contains(p)) << c.analise << " " << c.classeOuNbr << " " << c.tendencia;
    }
}

} // namespace
