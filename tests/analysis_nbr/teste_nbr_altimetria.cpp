// Inspeção altimétrica da NBR 13.133: ma e PEA pela equidistância, recusas, textos próprios,
// grade de classificação sem coluna de RMS, posições da barra e o Grosseiro partilhado com a
// inspeção de distâncias.
#include <gtest/gtest.h>

#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "analysis_nbr/apoio_nbr.h"
#include "core/texto.h"

using namespace apoio_nbr;

namespace {

// Tests the altimetric inspection, which takes a contour interval typed as text, derives its
// tolerances from it and judges height discrepancies by percentage, RMS, chi-square and t. Rodar
// runs it on the project's NBR table and gathers outcome, result and progress. Most runs use
// Jarque-Bera with an executor that supplies no R results; one uses the fake R for Shapiro-Wilk.
// The last test runs planimetry first on the same records, to see which fields the two analyses
// share.
const QString G1 = QStringLiteral("StringGrid1");
const QString G2 = QStringLiteral("StringGrid2");
const QString G3 = QStringLiteral("StringGrid3");
const QString G4 = QStringLiteral("StringGrid4");
const QString G5 = QStringLiteral("StringGrid5");

// Value 1 selects Jarque-Bera, which is calculated without R. Default options lead to
// Shapiro-Wilk, which goes through the executor.
TOpcoes OpcoesJB()
{
    TOpcoes o;
    o.TesteNormalidade = 1;
    return o;
}

struct Rodada {
    Desfecho d;
    TResultadoNbrAltimetria r;
    QVector<int> progresso;
    QString Rotulo(const QString& nome) const { return d.tela.rotulos.value(nome); }
    QString Celula(const QString& g, int c, int l) const { return d.tela.Celula(g, c, l); }
};

// eq is text with a decimal comma, as typed, because its conversion and refusals are tested too.
// Unlike in INCRA, the options are constant here. The table is closed before returning, whatever
// the outcome.
Rodada Rodar(Projeto& p, const QString& eq, const TOpcoes& o, ExecutorR& er)
{
    Rodada x;
    x.d = ExecutarNbrAltimetria(
        p.nbr, eq, o, x.r, [&x](int v) { x.progresso.append(v); }, er);
    p.nbr.Close();
    return x;
}

// 0,5483 = PEA de eq 1 (dentro), 0,6 fora: 9 de 10, RMS 0,283 <= 0,3333.
const QVector<double> NoPea = {0.5483, 0.6, 0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.0, 0.0};

} // namespace

TEST(NbrAltimetria, ToleranciasPelaEquidistancia)
{
    struct Caso {
        long double eq, ma, pea;
    };
    // ma is eq / 3 and pea is 1.645 × ma, both to four decimals: an interval of 5 gives 1.6667 and
    // 1.645 × 1.6667 = 2.7417.
    const Caso casos[] = {
        {1, 0.3333L, 0.5483L}, {5, 1.6667L, 2.7417L}, {0.1L, 0.0333L, 0.0548L}, {2.5L, 0.8333L, 1.3708L}};
    for (const Caso& c : casos) {
        const nbr::ToleranciaNbr t = ToleranciasNbrAltimetria(F(c.eq));
        EXPECT_EQ(t.Ma, F(c.ma)) << static_cast<double>(c.eq);
        EXPECT_EQ(t.Tolerancia, F(c.pea)) << static_cast<double>(c.eq);
    }
    // O K das opções não entra.
    for (const long double k : {1.0L, 1.5L, 2.5L}) {
        Projeto p;
        p.Preencher(Alturas(NoPea));
        TOpcoes o = OpcoesJB();
        o.CoeficienteK = F(k);
        ExecutorRProibido er;
        const Rodada x = Rodar(p, QStringLiteral("1"), o, er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.r.Ma, F(0.3333L));
        EXPECT_EQ(x.r.Tolerancia, F(0.5483L));
        EXPECT_EQ(x.Celula(G1, 3, 1), QStringLiteral("0,3333"));
        EXPECT_EQ(x.Celula(G1, 4, 1), QStringLiteral("0,5483"));
    }
}

TEST(NbrAltimetria, Recusas)
{
    const QString naoPositiva =
        QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero.");
    // executada is true for the last case alone. Its refusal comes after the interval was accepted
    // and stored, so Valor is already 1 there, while the earlier refusals leave it at zero.
    struct Caso {
        const char* nome;
        int registros, excluidos;
        QString eq;
        Recusa::Tipo tipo;
        QString mensagem;
        bool executada;
    };
    // The interval must be positive and also survive the division by three: 0.0001 / 3 rounds to 0
    // in four decimals, and ma is a divisor in the chi-square. A decimal point gives a conversion
    // error of type ErroPadrao and not a warning, because the text must use a comma.
    const Caso casos[] = {
        {"5 registros", 5, 0, QStringLiteral("1"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > NBR 13.133."),
         false},
        {"vazia", 6, 0, {}, Recusa::Tipo::Aviso, QStringLiteral("Equidistância da curva de nível inadequada!"), false},
        {"ponto decimal", 6, 0, QStringLiteral("0.5"), Recusa::Tipo::ErroPadrao,
         QStringLiteral("'0.5' não é um valor numérico válido."), false},
        {"zero", 6, 0, QStringLiteral("0"), Recusa::Tipo::Aviso, naoPositiva, false},
        {"negativa", 6, 0, QStringLiteral("-0,5"), Recusa::Tipo::Aviso, naoPositiva, false},
        {"ma nulo", 6, 0, QStringLiteral("0,0001"), Recusa::Tipo::Aviso,
         QStringLiteral("Equidistância da curva de nível inadequada! Com este valor a tolerância ma fica abaixo de "
                        "0,0001 m."),
         false},
        {"uma usada", 6, 5, QStringLiteral("1"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes após as exclusões (n<2)."), true},
    };
    for (const Caso& c : casos) {
        Projeto p;
        QVector<Medida> m = Alturas({0.1, -0.1, 0.2, -0.2, 0.05, 0.3});
        // Two separate counts are tried: five records miss the minimum of six in the table, and
        // five exclusions out of six leave one, short of the two needed for a deviation.
        m.resize(c.registros);
        for (int i = 0; i < c.excluidos; ++i)
            m[i].excAlt = true;
        p.Preencher(m);
        ExecutorRProibido er;
        const Rodada x = Rodar(p, c.eq, OpcoesJB(), er);
        ASSERT_FALSE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.d.recusa->tipo, c.tipo) << c.nome;
        EXPECT_EQ(x.d.recusa->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(x.r.Executada, c.executada) << c.nome;
        EXPECT_EQ(x.r.DesvPad, Fixo4()) << c.nome;
        EXPECT_EQ(x.r.Valor, c.executada ? F(1) : Fixo4()) << c.nome;
    }
}

TEST(NbrAltimetria, ExecucaoCompletaComJarqueBera)
{
    Projeto p;
    // The last height is excluded from altimetry and the third, 1.2, only from planimetry, so
    // seven heights enter the statistics with 1.2 among them.
    QVector<Medida> m = Alturas({0.4, -0.3, 1.2, -0.8, 0.5, 0.9, -1.1, 9.0});
    m[7].excAlt = true;
    m[2].exclusao = true; // a exclusão das distâncias não vale para as alturas
    p.Preencher(m);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("5"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();

    EXPECT_EQ(x.Rotulo(QStringLiteral("Label10")), QStringLiteral("Nº Total de pontos: 8"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label11")), QStringLiteral("Nº de pontos excluídos do cálculo: 1"));
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(3), QStringLiteral("Hi")), 1.2);
    // An excluded record still gets its discrepancy written; exclusion keeps it out of the
    // statistics, not out of the table.
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(8), QStringLiteral("Hi")), 9.0);
    // A distância não é tocada por esta análise.
    EXPECT_EQ(p.NumeroNbr(Chave(1), QStringLiteral("Di")), -123456.0);

    // Alturas usadas: 0,4 -0,3 1,2 -0,8 0,5 0,9 -1,1 (n 7, soma 0,8).
    EXPECT_EQ(x.Celula(G4, 1, 0), QStringLiteral(" Altitude (m)"));
    EXPECT_EQ(x.Celula(G4, 1, 1), QStringLiteral("7"));
    // The mean is 0.8 / 7 = 0.1143.
    EXPECT_EQ(x.Celula(G4, 1, 2), QStringLiteral("0,1143"));
    EXPECT_EQ(x.Celula(G4, 1, 3), QStringLiteral("0,8668"));
    EXPECT_EQ(x.Celula(G4, 1, 4), QStringLiteral("0,751"));
    // With these options the RMS divides by n - 1: the squares add up to 4.6 and √(4.6 / 6) =
    // 0.8756. INCRA divides by n instead.
    EXPECT_EQ(x.Celula(G4, 1, 5), QStringLiteral("0,8756"));
    EXPECT_EQ(x.Celula(G4, 1, 6), QStringLiteral("1,2"));
    EXPECT_EQ(x.Celula(G4, 1, 7), QStringLiteral("-1,1"));
    EXPECT_EQ(x.Celula(G4, 1, 8), QStringLiteral("1,1898"));
    EXPECT_EQ(x.Celula(G4, 1, 9), QStringLiteral("-0,1712"));
    // This soma row is the plain sum of the heights, whereas the INCRA grid shows squares there.
    EXPECT_EQ(x.Celula(G4, 1, 10), QStringLiteral("0,800"));
    EXPECT_EQ(x.r.Media, F(0.1143L));
    EXPECT_EQ(x.r.DesvPad, F(0.8668L));
    EXPECT_EQ(x.r.Rms, F(0.8756L));
    EXPECT_EQ(x.r.Valor, F(5));
    EXPECT_EQ(x.r.Ma, F(1.6667L));
    EXPECT_EQ(x.r.Tolerancia, F(2.7417L));

    // Rows 8 and 9 of the grid hold kurtosis 1.1898 and skewness -0.1712. With seven heights, 7/6
    // × (0.1712² + (1.1898 - 3)² / 4) = 0.9899, which is below the table value 3.1 and so normal.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label18")), QStringLiteral("Bcalc H = 0,9899"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label19")), QStringLiteral("Btab = 3,1"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label20")), QStringLiteral("Resultado: Amostra Normal"));
    EXPECT_EQ(x.r.JarqueBera, F(0.9899L));

    // Limite 3 × 1,6667 = 5,0001: o 9,0 excluído é outlier sem contar.
    EXPECT_EQ(x.r.LimiteOutlier, F(5.0001L));
    EXPECT_EQ(x.r.OutliersDetectados, 0);
    EXPECT_TRUE(p.LogicoNbr(Chave(8), QStringLiteral("Grosseiro")));

    // Grade sem a coluna do RMS.
    EXPECT_EQ(x.Celula(G5, 1, 1), QStringLiteral("100,000"));
    EXPECT_EQ(x.Celula(G5, 2, 1), QStringLiteral("Passou"));
    EXPECT_EQ(x.Celula(G5, 3, 1), QStringLiteral("Aprovado"));
    EXPECT_EQ(x.d.tela.grades.value(G5).value(1).size(), 4);
    EXPECT_EQ(x.r.ResultadoNbr, QStringLiteral("Aprovado"));

    // X² = 6 × 0,8668² / 1,6667² = 1,6228.
    EXPECT_EQ(x.r.QuiCalc, F(1.6228L));
    // 0.1143 × √7 / 0.8668 = 0.3489, small enough for no bias.
    EXPECT_EQ(x.r.TCalc, F(0.3489L));
    EXPECT_EQ(x.Celula(G2, 3, 1), QStringLiteral("  Aprovado"));
    EXPECT_EQ(x.Celula(G3, 3, 1), QStringLiteral(" Sem Tendência"));
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não há Tendência"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")),
              QStringLiteral("Produto Acurado\rAprovado para a equidistância vertical de 5 m."));
    EXPECT_EQ(x.r.PontosInseridos, 8);
    EXPECT_EQ(x.r.PontosExcluidos, 1);
    // The calls are compared in the order made, with 30 twice and 40 after 50; a sorted or
    // deduplicated list would not match.
    EXPECT_EQ(x.progresso, (QVector<int>{0, 10, 20, 30, 30, 50, 40, 60, 80, 100}));
}

TEST(NbrAltimetria, NoPeaENoventaPorCento)
{
    struct Caso {
        QVector<double> h;
        QString percentual, criterioRms, resultado;
    };
    // The first two cases differ only in the first height: 0.5483 equals the PEA and counts,
    // 0.5484 does not, so nine of ten become eight. In the third all heights are inside, but the
    // squares add up to 1.1 and √(1.1 / 9) = 0.3496 exceeds 0.3333. Dividing by 10 would give
    // 0.3317 and pass, so that case also depends on n - 1.
    const Caso casos[] = {
        {NoPea, QStringLiteral("90,000"), QStringLiteral("Passou"), QStringLiteral("Aprovado")},
        // 0,5484 passa do PEA: 80 %.
        {{0.5484, 0.6, 0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.0, 0.0},
         QStringLiteral("80,000"),
         QStringLiteral("Passou"),
         QStringLiteral("Reprovado")},
        // RMS acima do ma.
        {{0.5, -0.5, 0.4, -0.4, 0.3, -0.3, 0.2, -0.2, 0.1, -0.1},
         QStringLiteral("100,000"),
         QStringLiteral("Falhou"),
         QStringLiteral("Reprovado")},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Alturas(c.h));
        TOpcoes o = OpcoesJB();
        // Methodology 1 takes its verdict from the percentage and RMS criteria, so Label74 must
        // repeat the word in column 3 of the grid.
        o.Metodologia = 1;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, QStringLiteral("1"), o, er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.Celula(G5, 1, 1), c.percentual);
        EXPECT_EQ(x.Celula(G5, 2, 1), c.criterioRms);
        EXPECT_EQ(x.Celula(G5, 3, 1), c.resultado);
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), QStringLiteral("Classificação pela NBR 13.133: \r") +
                                                           c.resultado +
                                                           QStringLiteral(" para a equidistância vertical de 1 m."));
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label12")), QStringLiteral("[Metodologia NBR 13.133]"));
    }
}

TEST(NbrAltimetria, MetodologiaTresComShapiroWilk)
{
    Projeto p;
    p.Preencher(Alturas(NoPea));
    TOpcoes o;
    o.Metodologia = 3;
    ExecutorRFalso er(BaseSwDlz);
    // A single pair of W and p, since altimetry has one sample where INCRA tests three.
    er.resultados = {{0.9, 0.2}};
    const Rodada x = Rodar(p, QStringLiteral("0,1"), o, er);
    ASSERT_TRUE(x.d.Concluida());
    // The script carries decimal points and a bare 0 for zero, while labels and the typed interval
    // use a comma. The values follow the order of the records.
    EXPECT_TRUE(er.scriptLido.startsWith("d <- c(0.5483,0.6,0.1,-0.1,0.1,-0.1,0.1,-0.1,0,0)\r\n"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label6")), QStringLiteral("Wcalc = 0,9"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label8")), QStringLiteral("p-value = 0,2"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label9")), QStringLiteral("Resultado: Amostra Normal"));
    // eq 0,1: ma 0,0333, o qui-quadrado reprova.
    EXPECT_EQ(x.r.ResultadoQuiQuadrado, QStringLiteral("Reprovado"));
    // The deviation is about 0.256 against an ma of 0.0333, so X² comes to roughly 530 with nine
    // degrees of freedom. This methodology reports chi-square and t side by side with no joint
    // verdict. The t part is taken from the result, so only its agreement with the label is
    // checked.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")),
              QStringLiteral("Teste Qui-quadrado obteve o resultado Reprovado para a equidistância vertical de 0,1 m.\r"
                             "Teste t-Student obteve resultado ") +
                  x.r.ResultadoTendencia);
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label12")),
              QStringLiteral("[Metodologia Merchant (1982) aplicado à NBR 13.133]"));
}

TEST(NbrAltimetria, GradesFixas)
{
    // The fixed screen needs neither project nor run. Leading spaces belong to the cell texts and
    // differ between grids, as in the two spellings of Única, so they must be kept exactly.
    const Tela t = TelaFixaNbrAltimetria();
    EXPECT_EQ(t.Celula(G1, 1, 0), QStringLiteral(" ma (mm)"));
    EXPECT_EQ(t.Celula(G1, 2, 0), QStringLiteral("PEA (mm)"));
    EXPECT_EQ(t.Celula(G1, 0, 1), QStringLiteral("  Única"));
    EXPECT_EQ(t.Celula(G1, 1, 1), QStringLiteral("(1/3) * eq"));
    EXPECT_EQ(t.Celula(G5, 1, 0), QStringLiteral("90%di < PEA"));
    EXPECT_EQ(t.Celula(G5, 2, 0), QStringLiteral("   m < ma"));
    EXPECT_EQ(t.Celula(G5, 0, 1), QStringLiteral(" Única"));
    EXPECT_EQ(t.Celula(G2, 2, 0), QStringLiteral("  X² di(H)"));
    EXPECT_EQ(t.Celula(G2, 0, 1), QStringLiteral("  Única"));
    EXPECT_EQ(t.Celula(G3, 0, 0), QStringLiteral("Coord."));
    EXPECT_EQ(t.Celula(G3, 0, 1), QStringLiteral("di(H)"));
    EXPECT_EQ(t.Celula(G4, 0, 1), QStringLiteral("nº pontos"));
}

TEST(NbrAltimetria, GrosseiroFicaComAUltimaAnalise)
{
    Projeto p;
    // Registro 1: distância fora do limite (0,9); registro 2: altura fora do limite (1,0).
    QVector<Medida> m = Distancias({1.5, 0.1, -0.1, 0.1, -0.1, 0.0});
    const QVector<double> h = {0.0, 2.0, 0.1, -0.1, 0.1, -0.1};
    for (int i = 0; i < m.size(); ++i) {
        // The discrepancy is plan minus terrain. The base height changes from record to record, so
        // the difference and not the level decides: record 2 has 701 and 703, which gives 2.0.
        m[i].hTerreno = 700.0 + i;
        m[i].hPlanta = m[i].hTerreno + h[i];
    }
    p.Preencher(m);
    ExecutorRProibido er;
    TResultadoNbrPlanimetria rp;
    ASSERT_TRUE(ExecutarNbrPlanimetria(p.nbr, QStringLiteral("1000"), OpcoesJB(), rp, {}, er).Concluida());
    // Rodar covers altimetry only, so after this direct call the table is closed here before
    // fields are read.
    p.nbr.Close();
    EXPECT_TRUE(p.LogicoNbr(Chave(1), QStringLiteral("Grosseiro")));
    EXPECT_FALSE(p.LogicoNbr(Chave(2), QStringLiteral("Grosseiro")));
    // Still the value of an unwritten field: planimetry leaves Hi alone even though the heights
    // are filled in.
    EXPECT_EQ(p.NumeroNbr(Chave(2), QStringLiteral("Hi")), -123456.0);

    const Rodada x = Rodar(p, QStringLiteral("1"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida());
    EXPECT_EQ(x.r.OutliersDetectados, 1);
    // The second run also clears flags, so record 1 loses its mark although its distance is still
    // 1.5. Code that reads Grosseiro must know which analysis ran last.
    EXPECT_FALSE(p.LogicoNbr(Chave(1), QStringLiteral("Grosseiro")));
    EXPECT_TRUE(p.LogicoNbr(Chave(2), QStringLiteral("Grosseiro")));
    // Cada análise só escreve a sua discrepância.
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(1), QStringLiteral("Di")), 1.5);
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(2), QStringLiteral("Hi")), 2.0);
}
