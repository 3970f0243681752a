// Execução altimétrica do Decreto 89.817: tolerâncias pela equidistância, recusas,
// estatísticas, outliers, classificação, testes e os veredictos das três metodologias.
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_altimetria.h"
#include "core/texto.h"

using namespace apoio_analise;

namespace {

// Runs the altimetric analysis on small synthetic samples and compares both of its outputs, the
// result struct and the recorded screen (labels, grid cells, visibility and positions), with
// values worked out by hand. Alturas and Alternadas build the points, a Projeto stores them, and
// Rodar executes the analysis and closes the table before anything is checked. Expected numbers go
// through F because the analysis rounds to four decimals at intermediate steps, and several cases
// depend on that rounding. Runs with OpcoesJB use the Jarque-Bera test and no R result, while the
// Shapiro-Wilk runs get W and p from a fake executor.
TOpcoes OpcoesJB()
{
    TOpcoes o;
    o.TesteNormalidade = 1;
    return o;
}

// Pontos com as discrepâncias de altura dadas (teste menos referência).
QVector<Ponto> Alturas(const QVector<double>& dh)
{
    // Field and image share the same E and N, so the height is the only source of discrepancy: for
    // dh = 0.3 at index 0, hc is 500 and hi is 500.3.
    QVector<Ponto> v;
    for (int i = 0; i < dh.size(); ++i) {
        Ponto p;
        // Keys count from 1, so the point at index 5 is the one the tests read back as P06.
        p.chave = Chave(i + 1);
        p.ec = p.ei = 1000.0 + i;
        p.nc = p.ni = 2000.0;
        p.hc = 500.0 + i;
        p.hi = p.hc + dh[i];
        v.append(p);
    }
    return v;
}

// Even indices get +a and odd ones -a. With an even n the mean is exactly zero, which gives spread
// without bias; with an odd n one +a is left over, so the mean is a/n.
QVector<double> Alternadas(int n, double a)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v.append(i % 2 ? -a : a);
    return v;
}

// Keeps the outcome and the result struct together, since a refused run still leaves fields in the
// struct that the tests inspect.
struct Rodada {
    Desfecho d;
    TResultadoDecretoAltimetria r;
};

// The result struct starts as a copy of inicial, so a test can put a known value in a field and
// see whether the run overwrote it or left it alone. The table is closed on refused runs as well.
Rodada Rodar(Projeto& p, const QString& e, const TOpcoes& o, ExecutorR& er, TResultadoDecretoAltimetria inicial = {},
             QVector<int>* progresso = nullptr)
{
    Rodada x;
    x.r = inicial;
    x.d = ExecutarDecretoAltimetria(
        p.tabela, e, o, x.r,
        [progresso](int v) {
            // The progress list is optional; without one the callback does nothing, but the
            // analysis still receives a callable.
            if (progresso)
                progresso->append(v);
        },
        er);
    p.tabela.Close();
    return x;
}

} // namespace

// The expected values follow fixed fractions of the equidistance, by class from A to D: PEC is
// 0.27, 1/2, 3/5 and 3/4 of E, and EP is 1/6, 1/3, 2/5 and 1/2. For E = 5, EP of A is 5/6, kept as
// 0.8333. The comparison is exact because both sides are rounded to four decimals.
TEST(DecretoAltimetria, ToleranciasPelaEquidistancia)
{
    struct Caso {
        long double e;
        long double pec[4], ep[4];
    };
    const Caso casos[] = {{1, {0.27L, 0.5L, 0.6L, 0.75L}, {0.1667L, 0.3333L, 0.4L, 0.5L}},
                          {5, {1.35L, 2.5L, 3.0L, 3.75L}, {0.8333L, 1.6667L, 2.0L, 2.5L}},
                          {2.5L, {0.675L, 1.25L, 1.5L, 1.875L}, {0.4167L, 0.8333L, 1.0L, 1.25L}}};
    for (const Caso& c : casos) {
        const ToleranciasAltimetria t = ToleranciasDecretoAltimetria(F(c.e));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.Pec[k], F(c.pec[k])) << c.e << " classe " << k;
            EXPECT_EQ(t.Ep[k], F(c.ep[k])) << c.e << " classe " << k;
        }
    }
}

// Covers the input refusals, which stop before the run counts as executed, and the one refusal
// that comes later, once exclusions are discounted.
TEST(DecretoAltimetria, Recusas)
{
    struct Caso {
        const char* nome;
        int registros, excluidos;
        QString e;
        Recusa::Tipo tipo;
        QString mensagem;
        // Expected value of Executada. It is true just for the last case: six records pass the
        // minimum and the equidistance is valid, but excluding five leaves one point, below the
        // two required.
        bool executada;
    };
    // The number is read with a decimal comma, so "2.5" is a conversion error (ErroPadrao),
    // whereas zero and negative values convert well and are refused by the range check with an
    // Aviso.
    const Caso casos[] = {
        {"5 registros", 5, 0, QStringLiteral("5"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > Decreto 89.817 / "
                        "ET-CQDG / INCRA."),
         false},
        {"vazia", 6, 0, {}, Recusa::Tipo::Aviso, QStringLiteral("Equidistância da curva de nível inadequada!"), false},
        {"ponto decimal", 6, 0, QStringLiteral("2.5"), Recusa::Tipo::ErroPadrao,
         QStringLiteral("'2.5' não é um valor numérico válido."), false},
        {"zero", 6, 0, QStringLiteral("0"), Recusa::Tipo::Aviso,
         QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero."), false},
        {"negativa", 6, 0, QStringLiteral("-1"), Recusa::Tipo::Aviso,
         QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero."), false},
        {"5 de 6 excluídos", 6, 5, QStringLiteral("5"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes após as exclusões (n<2)."), true},
    };
    for (const Caso& c : casos) {
        Projeto p;
        QVector<Ponto> pts = Alturas(Alternadas(c.registros, 0.5));
        for (int i = 0; i < c.excluidos; ++i)
            pts[i].excAlt = true;
        p.Preencher(pts);
        ExecutorRProibido er;
        const Rodada x = Rodar(p, c.e, OpcoesJB(), er);
        ASSERT_FALSE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.d.recusa->tipo, c.tipo) << c.nome;
        EXPECT_EQ(x.d.recusa->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(x.r.Executada, c.executada) << c.nome;
        // A refusal leaves the screen as it was during the run, with the progress bar shown and
        // the grid hidden. The default of true in the next check makes a missing DBGrid1 entry
        // fail instead of passing as hidden.
        EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1"))) << c.nome;
        EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true)) << c.nome;
        // The standard deviation still has its initial value, even in the case marked as executed,
        // because that refusal comes before the statistics.
        EXPECT_EQ(x.r.DesvPad_H, Fixo4()) << c.nome;
    }
}

// The minimum of six applies to the records in the table and not to the points used, so six
// records with one excluded are accepted and the statistics use five.
TEST(DecretoAltimetria, SeisRegistrosUmExcluido)
{
    Projeto p;
    QVector<Ponto> pts = Alturas({0.1, -0.2, 0.3, -0.1, 0.2, 5.0});
    pts[5].excAlt = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("5"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label10")), QStringLiteral("Nº Total de pontos: 6"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label11")),
              QStringLiteral("Nº de pontos excluídos do cálculo: 1"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid4"), 1, 1), QStringLiteral("5"));
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(p.Numero(Chave(i + 1), QStringLiteral("Residuo_H")), -123456.0) << i;
    // The excluded point still gets its discrepancy written to the table; exclusion only keeps it
    // out of the statistics.
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P06"), QStringLiteral("Residuo_H")), 5.0);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P02"), QStringLiteral("Residuo_H")), -0.2);
    EXPECT_EQ(x.r.PontosExcluidos, 1);
    EXPECT_EQ(x.r.PontosInseridos, 6);
    // (0.1 - 0.2 + 0.3 - 0.1 + 0.2) / 5 = 0.06. Had the excluded 5.0 been counted, the mean would
    // be 5.3 / 6 = 0.8833.
    EXPECT_EQ(x.r.Media_H, F(0.06L));
    EXPECT_EQ(x.r.Equidistancia, F(5));
    // "soma" mostra a soma (0,3) com três decimais; curtose e assimetria no formato geral.
    const QString g = QStringLiteral("StringGrid4");
    EXPECT_EQ(x.d.tela.Celula(g, 1, 10), QStringLiteral("0,300"));
    // Assimetria com somas em Fixo4: S3 = -0,0051, s = 0,2074, -0,0051 / (0,2074³ × 5) = -0,1143.
    EXPECT_EQ(x.d.tela.Celula(g, 1, 9), QStringLiteral("-0,1143"));
}

// Identical discrepancies have no spread, the case where dividing by the standard deviation would
// break down.
TEST(DecretoAltimetria, TodasAsDiscrepanciasIguais)
{
    Projeto p;
    p.Preencher(Alturas(QVector<double>(10, 0.05)));
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("1"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    // A null deviation comes out as 0.0001, the smallest step of the four-decimal type. That keeps
    // t finite: √10 × 0.05 / 0.0001 is about 1581, far above any tabulated value, hence the biased
    // verdict below.
    EXPECT_EQ(x.r.DesvPad_H, F(0.0001L));
    EXPECT_EQ(x.r.Media_H, F(0.05L));
    EXPECT_EQ(x.r.Rms_H, F(0.05L));
    // Momentos zero: Bcalc = 10 × 9/24 = 3,75 > 3,10.
    EXPECT_EQ(x.r.JarqueBera_H, F(3.75L));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label18")), QStringLiteral("Bcalc H = 3,75"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label19")), QStringLiteral("Btab = 3,1"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label20")), QStringLiteral("Resultado: Amostra NÃO Normal"));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Tendencioso"));
    // The t-Student verdict and the tendency differ on purpose: the first reports the bare
    // comparison of t, the second becomes inconclusive because the sample was judged not normal.
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Inconclusivo"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Existe Efeito Sistemático"));
}

// Exactly 90 % of the points inside the PEC is enough, so the percentage limit is inclusive. The
// tenth point, 3.0, lies outside the 2.7 of class A.
TEST(DecretoAltimetria, NoventaPorCentoDentroDoPecAprova)
{
    // E = 10: PEC de A 2,7, EP de A 1,6667. Nove de dez dentro do PEC, RMS 1,0607.
    QVector<double> dh = Alternadas(9, 0.5);
    dh.append(3.0);
    Projeto p;
    p.Preencher(Alturas(dh));
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("10"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida());
    const QString g = QStringLiteral("StringGrid5");
    EXPECT_EQ(x.d.tela.Celula(g, 2, 1), QStringLiteral("90,000"));
    EXPECT_EQ(x.d.tela.Celula(g, 3, 1), QStringLiteral("Passou"));
    EXPECT_EQ(x.d.tela.Celula(g, 4, 1), QStringLiteral("Aprovado"));
    EXPECT_EQ(x.r.ClassePec, QStringLiteral("Classe A"));
    // √((9 × 0.5² + 3.0²) / 10) = √1.125 = 1.0607, below the EP of 1.6667, so both conditions of
    // class A hold.
    EXPECT_EQ(x.r.Rms_H, F(1.0607L));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid1"), 4, 1), QStringLiteral("2,7"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid1"), 5, 1), QStringLiteral("1,6667"));
}

// The limit is three times the already rounded EP, 0.9999 and not 1. That is why 1.0 counts as an
// outlier while 0.9999, equal to the limit, does not: the comparison is strict.
TEST(DecretoAltimetria, OutlierNoLimiteNaoEMarcado)
{
    // E = 1: EP de B 0,3333, limite 3 × 0,3333 = 0,9999.
    QVector<double> dh = Alternadas(6, 0.1);
    dh.append(0.9999); // no limite
    dh.append(1.0);    // acima, contado
    dh.append(-2.0);   // acima e excluído: marcado, não contado
    Projeto p;
    QVector<Ponto> pts = Alturas(dh);
    pts[8].excAlt = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("1"), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida());
    EXPECT_EQ(x.r.LimiteOutlier, F(0.9999L));
    // P08 and P09 both get the Grosseiro mark in the table, but the count leaves out P09 because
    // it is excluded from the calculation.
    EXPECT_EQ(x.r.OutliersDetectados, 1);
    EXPECT_FALSE(p.Logico(QStringLiteral("P07"), QStringLiteral("Grosseiro")));
    EXPECT_TRUE(p.Logico(QStringLiteral("P08"), QStringLiteral("Grosseiro")));
    EXPECT_TRUE(p.Logico(QStringLiteral("P09"), QStringLiteral("Grosseiro")));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid4"), 1, 11), QStringLiteral("1"));
}

// With Shapiro-Wilk chosen, the Jarque-Bera figures are neither calculated nor shown, and the
// field keeps whatever it held before the run.
TEST(DecretoAltimetria, ShapiroWilkEscondeJarqueBeraEGuardaOValorAntigo)
{
    Projeto p;
    p.Preencher(Alturas(Alternadas(8, 0.4)));
    ExecutorRFalso er;
    er.base = QLatin1String(BaseSwDlz);
    // One W and p pair, which the fake executor hands back in place of a real R run.
    er.resultados = {{0.88, 0.04}};
    TResultadoDecretoAltimetria antes;
    // A marker value: finding 1.5 again after the run proves that the field was not touched.
    antes.JarqueBera_H = F(1.5L);
    TOpcoes o;
    o.NivelShapiroWilk = 2;
    const Rodada x = Rodar(p, QStringLiteral("5"), o, er, antes);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    // The discrepancies reach R with decimal points, although the screen uses commas; a comma
    // inside c(...) would split each number in two. The order is that of the points.
    EXPECT_TRUE(er.scriptLido.startsWith("d <- c(0.4,-0.4,0.4,-0.4,0.4,-0.4,0.4,-0.4)\r\n"));
    EXPECT_EQ(x.r.JarqueBera_H, F(1.5L));
    EXPECT_EQ(x.r.ShapiroW_H, F(0.88L));
    EXPECT_EQ(x.r.ShapiroP_H, F(0.04L));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    const auto& l = x.d.tela.rotulos;
    EXPECT_EQ(l.value(QStringLiteral("Label6")), QStringLiteral("Wcalc = 0,88"));
    EXPECT_EQ(l.value(QStringLiteral("Label8")), QStringLiteral("p-value = 0,04"));
    EXPECT_EQ(l.value(QStringLiteral("Label9")), QStringLiteral("Resultado: Amostra NÃO Normal"));
    // The label map holds just what the run wrote, so the absence of Label18 shows that the
    // Jarque-Bera text was never produced.
    EXPECT_FALSE(l.contains(QStringLiteral("Label18")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("PainelJarqueBera"), true));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("PainelShapiroWilk")));
    EXPECT_EQ(x.d.tela.lugares.value(QStringLiteral("PainelShapiroWilk")), 1);
}

// The same ten heights go through each methodology, and only the methodology and the p-value
// change. Differences in the verdicts therefore come from the rules for combining the tests and
// not from the data.
TEST(DecretoAltimetria, VeredictosDasTresMetodologias)
{
    // E = 5, discrepâncias ±1,0: PEC classe B (RMS 1 > EP de A 0,8333); qui-quadrado classe A
    // (9 × 1,0541² / 0,8333² = 14,40 < 14,7); média zero, sem tendência.
    struct Caso {
        const char* nome;
        int metodologia;
        // p-value returned by the fake R: 0.5 accepts normality and 0.01 rejects it, which is what
        // turns a verdict inconclusive.
        double p;
        bool considerar;
        QString acuracia, precisao, tendencia, tStudent;
    };
    // Non-normality weighs differently by methodology. In 2 the precision stays Classe B, as the
    // PEC does not depend on it, but the inconclusive tendency is enough to deny accuracy. In 3
    // the precision comes from the chi-square, so it becomes inconclusive too.
    const Caso casos[] = {
        {"m1", 1, 0.5, true,
         QStringLiteral("Classificação pelo Decreto 89.817: \rClasse B para a equidistância de 5m."),
         QStringLiteral("Classe B"), QStringLiteral("Não Tendencioso"), QStringLiteral("Não Tendencioso")},
        {"m2", 2, 0.5, true, QStringLiteral("Produto Acurado para a Classe B\rna equidistância de 5m."),
         QStringLiteral("Classe B"), QStringLiteral("Não Tendencioso"), QStringLiteral("Não Tendencioso")},
        {"m2 inconclusivo", 2, 0.01, true, QStringLiteral("Produto Não Acurado"), QStringLiteral("Classe B"),
         QStringLiteral("Inconclusivo"), QStringLiteral("Não Tendencioso")},
        {"m3", 3, 0.5, true,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na equidistancia de 5 m.\r"
                        "Teste t-Student obteve resultado Não Tendencioso"),
         QStringLiteral("Classe A"), QStringLiteral("Não Tendencioso"), QStringLiteral("Não Tendencioso")},
        {"m3 inconclusivo", 3, 0.01, true,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Inconclusivo na equidistancia de 5 m.\r"
                        "Teste t-Student obteve resultado Inconclusivo"),
         QStringLiteral("Inconclusivo"), QStringLiteral("Inconclusivo"), QStringLiteral("Não Tendencioso")},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Alturas(Alternadas(10, 1.0)));
        TOpcoes o;
        o.Metodologia = c.metodologia;
        o.ConsiderarNormalidade = c.considerar;
        ExecutorRFalso er;
        er.base = QLatin1String(BaseSwDlz);
        er.resultados = {{0.9, c.p}};
        const Rodada x = Rodar(p, QStringLiteral("5"), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.nome << ": " << x.d.recusa->mensagem.toStdString();
        const auto& l = x.d.tela.rotulos;
        EXPECT_EQ(l.value(QStringLiteral("Label74")), c.acuracia) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label73")), c.precisao) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label70")), c.tendencia) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label68")), c.tStudent) << c.nome;
        EXPECT_EQ(x.r.ResultadoTendencia, c.tendencia) << c.nome;
        EXPECT_EQ(x.r.ResultadoTStudent, c.tStudent) << c.nome;
        // The PEC class is computed under each methodology, even in 3, where the precision label
        // shows the chi-square result instead.
        EXPECT_EQ(x.r.ClassePec, QStringLiteral("Classe B")) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label12")), c.metodologia == 1 ? QStringLiteral("[Metodologia ET-CQDG]")
                                                      : c.metodologia == 2
                                                          ? QStringLiteral("[Metodologia Dalvek et al. (2016)]")
                                                          : QStringLiteral("[Metodologia Merchant (1982)]"))
            << c.nome;
        // The chi-square and t grids are filled in every case, including non-normal samples and
        // methodologies that do not use them; only the final verdict takes normality into account.
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 4, 1), QStringLiteral("  Aprovado")) << c.nome;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 2, 1), QStringLiteral("14,7")) << c.nome;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Sem Tendência")) << c.nome;
    }
}

// Methodologies 1 and 2 show the PEC title and grid, and 3 puts the chi-square pair in their
// place. Methodology 1 also hides the t-Student and tendency labels, since its verdict relies on
// the PEC alone.
TEST(DecretoAltimetria, LayoutDeCadaMetodologia)
{
    struct Caso {
        int metodologia;
        QStringList mostrados, escondidos;
        QString titulo, grade;
    };
    const Caso casos[] = {
        {1,
         {"Label60", "Label66", "Label16", "StringGrid5"},
         {"Label61", "Label67", "Label17", "StringGrid2", "Label7", "Label13", "Label62", "Label63", "Label68",
          "Label70"},
         "Label16",
         "StringGrid5"},
        {2,
         {"Label60", "Label66", "Label62", "Label7", "Label13", "Label63", "Label68", "Label70", "Label16",
          "StringGrid5"},
         {"Label61", "Label67", "Label17", "StringGrid2"},
         "Label16",
         "StringGrid5"},
        {3,
         {"Label61", "Label67", "Label62", "Label7", "Label13", "Label63", "Label68", "Label70", "Label17",
          "StringGrid2"},
         {"Label60", "Label66", "Label16", "StringGrid5"},
         "Label17",
         "StringGrid2"},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Alturas(Alternadas(8, 0.3)));
        TOpcoes o = OpcoesJB();
        o.Metodologia = c.metodologia;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, QStringLiteral("2"), o, er);
        ASSERT_TRUE(x.d.Concluida());
        // The defaults are chosen to fail: a control the run never mentioned reads as hidden here
        // and as visible in the next loop, so each one must have been set explicitly.
        for (const QString& n : c.mostrados)
            EXPECT_TRUE(x.d.tela.visiveis.value(n, false)) << c.metodologia << " " << n.toStdString();
        for (const QString& n : c.escondidos)
            EXPECT_FALSE(x.d.tela.visiveis.value(n, true)) << c.metodologia << " " << n.toStdString();
        // Whichever pair is shown takes the same positions, title in 1 and grid in 2.
        EXPECT_EQ(x.d.tela.lugares.value(c.titulo), 1);
        EXPECT_EQ(x.d.tela.lugares.value(c.grade), 2);
    }
}

// The first block fixes the exact sequence of progress values of a full run; the second stops the
// run at the normality test and checks which results had already been stored.
TEST(DecretoAltimetria, ProgressoEFalhaDoR)
{
    {
        Projeto p;
        p.Preencher(Alturas(Alternadas(8, 0.3)));
        QVector<int> prog;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, QStringLiteral("2"), OpcoesJB(), er, {}, &prog);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(prog, (QVector<int>{0, 10, 20, 30, 35, 60, 80, 95, 100}));
        EXPECT_EQ(x.r.PontosInseridos, 8);
    }
    {
        class ExecutorQueEsgota : public ExecutorR {
        public:
            // Answers at once that time ran out, without waiting or running anything, so the
            // failure path is exercised immediately.
            ExecucaoR Executar(const QString&) override
            {
                ExecucaoR e;
                e.fim = ExecucaoR::Fim::TempoEsgotado;
                return e;
            }
        } er;
        Projeto p;
        p.Preencher(Alturas(Alternadas(8, 0.3)));
        TResultadoDecretoAltimetria antes;
        antes.ClassePec = QStringLiteral("velha");
        // Default options lead to the test that needs R, which is why the executor gets called
        // here, unlike in the runs with OpcoesJB.
        const Rodada x = Rodar(p, QStringLiteral("2"), TOpcoes{}, er, antes);
        ASSERT_FALSE(x.d.Concluida());
        EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Erro);
        EXPECT_TRUE(x.d.recusa->mensagem.startsWith(QStringLiteral("Manipulação com R inconsistente (3).")));
        EXPECT_TRUE(x.r.Executada);
        // A failure does not roll anything back: the statistics and tolerances computed before the
        // call to R stay in the struct, while ClassePec, decided afterwards, keeps its old value.
        EXPECT_EQ(x.r.Rms_H, F(0.3L));
        EXPECT_EQ(x.r.Pec[1], F(1)); // gravadas no passo 5
        EXPECT_EQ(x.r.ClassePec, QStringLiteral("velha"));
        // Still zero, although the completed run above gives 8: this counter is filled in only
        // after the normality test.
        EXPECT_EQ(x.r.PontosInseridos, 0);
        EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1")));
        EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true));
    }
}

// Celula takes the column first and then the row, so (4, 0) is a column heading and (0, 1) a row
// heading. The fixed texts keep a decimal point, as in "0.27", unlike calculated cells, which use
// a comma.
TEST(DecretoAltimetria, CabecalhosFixos)
{
    const Tela t = TelaFixaDecretoAltimetria();
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 2, 1), QStringLiteral("0.27"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 3, 3), QStringLiteral("2/5"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 4, 0), QStringLiteral("  PEC (m)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid5"), 3, 0), QStringLiteral("   RMS < EP"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid5"), 0, 2), QStringLiteral("A"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid2"), 0, 1), QStringLiteral("  A+"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid2"), 3, 0), QStringLiteral("X² calc di(H)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid3"), 3, 0), QStringLiteral("  Resultado"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid3"), 0, 1), QStringLiteral("di(H)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid4"), 1, 0), QStringLiteral(" Altitude (m)"));
    // A célula vazia escrita de propósito não é nula (a janela só aplica as células escritas).
    EXPECT_FALSE(t.Celula(QStringLiteral("StringGrid5"), 0, 1).isNull());
    EXPECT_TRUE(t.Celula(QStringLiteral("StringGrid5"), 4, 1).isNull());
    EXPECT_EQ(EquidistanciasDecretoAltimetria().size(), 7);
}

// Both statistics land exactly on their tabulated values after rounding to four decimals, the only
// place where strict and non-strict comparisons give different answers.
TEST(DecretoAltimetria, IgualdadesNoTENoQuiQuadrado)
{
    // Dez alturas 61,103 ± 100 (alternadas): média 61,103, SQ = 10 × 100², s = √(100000 / 9) = 105,4093;
    // t = √10 × 61,103 / 105,4093 = 1,83309 -> 1,8331 = t tab (ν = 9, 90 %). Com E = 494,8716 o EP de A
    // é E / 6 = 82,4786 e χ² em A = 9 × 105,4093² / 82,4786² = 14,70002 -> 14,7 = χ² tab (ν = 9, 90 %).
    QVector<double> dh;
    for (int i = 0; i < 10; ++i)
        dh.append(i % 2 ? 61.103 - 100.0 : 61.103 + 100.0);
    Projeto p;
    p.Preencher(Alturas(dh));
    TOpcoes o = OpcoesJB();
    o.Metodologia = 3;
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("494,8716"), o, er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    // Stops here if the sample is not normal, because the verdicts below would then be
    // inconclusive and the equalities would no longer be tested.
    ASSERT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.r.DesvPad_H, F(105.4093L));
    EXPECT_EQ(x.r.Ep[0], F(82.4786L));
    // |tcalc| = ttab: a grade usa a comparação estrita, o veredicto a não estrita.
    EXPECT_EQ(x.r.TCalc_H, F(1.8331L));
    EXPECT_EQ(x.r.TTab, F(1.8331L));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Existe Efeito Sistemático"));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não Tendencioso"));
    // χ²calc = χ²tab: a linha da classe é reprovada, mas a classe conta para a precisão.
    EXPECT_EQ(x.r.QuiCalc_H[0], F(14.7L));
    EXPECT_EQ(x.r.QuiTab, F(14.7L));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 4, 1), QStringLiteral("  Reprovado"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 4, 2), QStringLiteral("  Aprovado"));
    EXPECT_EQ(x.r.ClasseQuiQuadrado, QStringLiteral("Classe A"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label74")),
              QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na equidistancia de 494,8716 m.\r"
                             "Teste t-Student obteve resultado Não Tendencioso"));
}

// Methodology 2 requires a class and the absence of bias together; each case breaks just one of
// the two, and both end in the same verdict.
TEST(DecretoAltimetria, Metodologia2NaoAcuradaPorTendenciaOuSemClasse)
{
    // E = 5: PEC A 1,35, EP A 0,8333; PEC D 3,75. Amostra normal pelo R falso.
    struct Caso {
        const char* nome;
        QVector<double> dh;
        QString classePec, tStudent;
    };
    // These heights would all fit the 1.35 of class A, but their RMS of about 1.005 exceeds its EP
    // of 0.8333, so the class is B. The refusal then comes from the bias alone.
    QVector<double> vies; // 1,0 ± 0,1: média 1, desvio 0,1054, t = √10 × 1 / 0,1054 = 30 > 1,8331
    for (int i = 0; i < 10; ++i)
        vies.append(i % 2 ? 0.9 : 1.1);
    const Caso casos[] = {
        {"tendencioso", vies, QStringLiteral("Classe B"), QStringLiteral("Tendencioso")},
        {"sem classe", Alternadas(10, 10.0), QStringLiteral("Sem Classificação"), QStringLiteral("Não Tendencioso")},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Alturas(c.dh));
        TOpcoes o;
        o.Metodologia = 2;
        ExecutorRFalso er;
        er.base = QLatin1String(BaseSwDlz);
        er.resultados = {{0.95, 0.5}};
        const Rodada x = Rodar(p, QStringLiteral("5"), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.r.ClassePec, c.classePec) << c.nome;
        EXPECT_EQ(x.r.ResultadoTStudent, c.tStudent) << c.nome;
        // The sample is normal, so the tendency simply repeats the t-Student verdict.
        EXPECT_EQ(x.r.ResultadoTendencia, c.tStudent) << c.nome;
        EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label74")), QStringLiteral("Produto Não Acurado")) << c.nome;
        EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label73")), c.classePec) << c.nome;
    }
}

// Three independent blocks, each varying one group of options over fixed data: the significance
// levels, the dispersion measure compared with EP, and the way the outlier limit is built.
TEST(DecretoAltimetria, NiveisMedidaDeDispersaoEClasseDeReferencia)
{
    // 31 alturas: ν = 30. t tab 1,1731 1,6973 2,0423 2,3596 2,75; χ² tab 34,8 40,3 43,8 47 50,9.
    const QStringList t = {"1,1731", "1,6973", "2,0423", "2,3596", "2,75"};
    const QStringList qui = {"34,8", "40,3", "43,8", "47", "50,9"};
    {
        Projeto p;
        p.Preencher(Alturas(Alternadas(31, 0.2)));
        for (int nivel = 1; nivel <= 5; ++nivel) {
            TOpcoes o = OpcoesJB();
            o.NivelTStudent = nivel;
            // The two levels run in opposite directions, so mixing up the options would show: at
            // nivel 1 the t table is read at level 1 (1,1731) and the chi-square at level 5
            // (50,9).
            o.NivelQuiQuadrado = 6 - nivel;
            ExecutorRProibido er;
            const Rodada x = Rodar(p, QStringLiteral("5"), o, er);
            ASSERT_TRUE(x.d.Concluida()) << nivel;
            EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 1, 1), t[nivel - 1]) << nivel;
            EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 2, 1), qui[5 - nivel]) << nivel;
        }
    }
    // Alturas alternando 0 e 4 (16): desvio √(64/15) = 2,0656, erro-padrão 0,5164, RMS 2,8284;
    // E = 10: EP de A 1,6667.
    {
        QVector<double> dh;
        for (int i = 0; i < 16; ++i)
            dh.append(i % 2 ? 4.0 : 0.0);
        // By measure: 1 is the standard deviation (2.0656 > 1.6667, fails), 2 the standard error
        // (2.0656 / √16 = 0.5164, passes) and 3 the RMS (2.8284, fails).
        const QString esperado[3] = {QStringLiteral("Falhou"), QStringLiteral("Passou"), QStringLiteral("Falhou")};
        for (int medida = 1; medida <= 3; ++medida) {
            Projeto p;
            p.Preencher(Alturas(dh));
            TOpcoes o = OpcoesJB();
            o.MedidaDispersao = medida;
            ExecutorRProibido er;
            const Rodada x = Rodar(p, QStringLiteral("10"), o, er);
            ASSERT_TRUE(x.d.Concluida()) << medida;
            EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid5"), 3, 1), esperado[medida - 1]) << medida;
        }
    }
    // E = 1: EP A 0,1667, B 0,3333, C 0,4, D 0,5; sete alturas ±0,1 e uma de 1,1 (média 0,15).
    {
        QVector<double> dh = Alternadas(7, 0.1);
        dh.append(1.1);
        struct Caso {
            int classe;
            bool media;
            // Expected limit: three times the rounded EP of the reference class, plus the mean
            // when media is set. For class 1 it is 3 × 0.1667 = 0.5001, and with the mean 0.5001 +
            // 0.15 = 0.6501.
            long double limite;
            int contagem;
        };
        // Only the 1.1 height can exceed a limit. It is counted up to 0.9999 and no longer from
        // 1.2 on, so the count confirms that the limit is really applied and not just reported.
        const Caso casos[] = {{1, false, 0.5001L, 1}, {2, false, 0.9999L, 1}, {3, false, 1.2L, 0},
                              {4, false, 1.5L, 0},    {1, true, 0.6501L, 1},  {3, true, 1.35L, 0}};
        for (const Caso& c : casos) {
            Projeto p;
            p.Preencher(Alturas(dh));
            TOpcoes o = OpcoesJB();
            o.ClasseReferenciaEP = c.classe;
            o.UsarMediaDiscrepancias = c.media;
            ExecutorRProibido er;
            const Rodada x = Rodar(p, QStringLiteral("1"), o, er);
            ASSERT_TRUE(x.d.Concluida()) << c.classe;
            EXPECT_EQ(x.r.Media_H, F(0.15L));
            EXPECT_EQ(x.r.LimiteOutlier, F(c.limite)) << c.classe << " " << c.media;
            EXPECT_EQ(x.r.OutliersDetectados, c.contagem) << c.classe << " " << c.media;
        }
    }
}
