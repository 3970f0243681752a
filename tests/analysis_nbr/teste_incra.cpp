// Avaliação INCRA: mínimo de 20 pontos, todos usados, discrepâncias e azimutes, estatísticas,
// Shapiro-Wilk a 95 % (2D mostrado, sem contar), tipo de limite pela regra dos 100 %, teste t
// a 90 % com o nível deixado nas opções e os textos do resumo.
#include <gtest/gtest.h>

#include "analysis/incra.h"
#include "analysis/nbr_planimetria.h"
#include "analysis_nbr/apoio_nbr.h"
#include "core/texto.h"

using namespace apoio_nbr;

namespace {

// Exercises the INCRA evaluation by filling a project with chosen discrepancies, running it and
// comparing numbers, labels and grid cells. Rodar drives a run and gathers what it leaves behind:
// outcome, result, options, progress values and the script handed to the fake R, which answers
// with fixed Shapiro-Wilk pairs. The options travel in and out, since a completed run changes the
// t level in them. Fields written to the points are read back from the project afterwards.
const QString G1 = QStringLiteral("StringGrid1");
const QString G3 = QStringLiteral("StringGrid3");
const QString G4 = QStringLiteral("StringGrid4");
const QString G5 = QStringLiteral("StringGrid5");

// Holds everything by value, so it outlives the executor used for the run. Celula takes the column
// before the row, and Rotulo gives an empty string for a label the screen does not carry.
struct Rodada {
    Desfecho d;
    TResultadoIncra r;
    TOpcoes o;
    QVector<int> progresso;
    QByteArray script;
    QString Rotulo(const QString& nome) const { return d.tela.rotulos.value(nome); }
    QString Celula(const QString& g, int c, int l) const { return d.tela.Celula(g, c, l); }
};

// p-values de E, N e 2D devolvidos pelo R falso.
Rodada Rodar(Projeto& p, QVector<QPair<double, double>> sw = {{0.97, 0.5}, {0.96, 0.4}, {0.9, 0.3}}, TOpcoes o = {},
             bool escreverTranscricao = true)
{
    Rodada x;
    // The run works on this copy and may change it, so tests compare x.o with the value they
    // passed in.
    x.o = o;
    ExecutorRFalso er(BaseSwIncra);
    er.resultados = std::move(sw);
    // False imitates an R that ends without leaving its transcript, the one R failure tried here.
    er.escreverTranscricao = escreverTranscricao;
    x.d = ExecutarIncra(
        p.dados, x.o, x.r, [&x](int v) { x.progresso.append(v); }, er);
    // The executor is local to this function, so the script it received must be copied out before
    // returning.
    x.script = er.scriptLido;
    // Closed after completed and refused runs alike, before callers read fields back or refill the
    // project.
    p.dados.Close();
    return x;
}

// n discrepâncias alternadas em E e N pequenas (todas dentro de 0,5 m).
QVector<QPair<double, double>> Pequenas(int n)
{
    QVector<QPair<double, double>> d;
    // The remainders vary the values: i = 0 gives (0.1, -0.2), i = 1 gives (-0.09, 0.19) and i = 2
    // gives (0.12, 0.18). E stays within 0.14 and N within 0.23 in size, so no resultant can
    // exceed 0.27.
    for (int i = 0; i < n; ++i)
        d.append({(i % 2 ? -0.1 : 0.1) + 0.01 * (i % 5), (i % 3 ? 0.2 : -0.2) - 0.01 * (i % 4)});
    return d;
}

} // namespace

TEST(Incra, DezenovePontosRecusam)
{
    Projeto p;
    p.Preencher(Pontos(Pequenas(19)));
    TOpcoes o;
    // A completed run stores level 2, so starting from 5 shows whether a refused run touched the
    // options.
    o.NivelTStudent = 5;
    const Rodada x = Rodar(p, {}, o);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Aviso);
    EXPECT_EQ(x.d.recusa->mensagem, QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada "
                                                   "de dados > Decreto 89.817 / ET-CQDG / INCRA."));
    EXPECT_FALSE(x.r.Executada);
    // The count is still zero although nineteen points are in the table: the refusal comes before
    // the result is filled.
    EXPECT_EQ(x.r.PontosInseridos, 0);
    EXPECT_EQ(x.o.NivelTStudent, 5);
    // Nada foi escrito na tabela.
    EXPECT_EQ(p.NumeroDados(Chave(1), QStringLiteral("Residuo_E")), -123456.0);
    // A refused run leaves the progress bar shown and the grid hidden; a completed one reverses
    // both. In the next check the default true makes a missing entry fail, so the grid must be
    // hidden explicitly.
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true));
}

TEST(Incra, VintePontosComExclusoesUsamTodos)
{
    Projeto p;
    QVector<Ponto> pts = Pontos(Pequenas(20));
    pts[0].exclusao = true; // marcado em outra análise: aqui conta
    pts[5].exclusao = true;
    p.Preencher(pts);
    TOpcoes o;
    o.NivelTStudent = 5;
    o.NivelShapiroWilk = 1; // não é lido: o INCRA testa a 95 %
    o.TipoRMS = 2;          // não é lido: RMS sobre n
    const Rodada x = Rodar(p, {{0.97, 0.07}, {0.96, 0.4}, {0.9, 0.3}}, o);
    // The text after << is evaluated only when the assertion fails, which is when recusa has a
    // message to read.
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    EXPECT_TRUE(x.r.Executada);
    EXPECT_EQ(x.r.PontosInseridos, 20);
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label10")), QStringLiteral("Nº Total de pontos: 20"));
    EXPECT_EQ(x.Celula(G4, 1, 1), QStringLiteral("20"));
    // ν = 19 lido direto da tabela a 90 %; o nível fica nas opções.
    EXPECT_EQ(x.o.NivelTStudent, 2);
    // Level 2, which replaced the 5 passed in, stands for 90 %. All twenty points count despite
    // the two exclusion marks, hence 19 degrees of freedom.
    EXPECT_EQ(x.r.TTab, F(1.7291L));
    EXPECT_EQ(x.Celula(G3, 1, 1), QStringLiteral("1,7291"));
    EXPECT_EQ(x.Celula(G3, 1, 2), QStringLiteral("1,7291"));
    // Todos os pontos no script, em ordem de tabela (o primeiro, marcado para exclusão, inclusive).
    EXPECT_TRUE(x.script.startsWith("dx <- c(0.1,-0.09,0.12,"));
    EXPECT_TRUE(x.script.contains("dy <- c(-0.2,0.19,0.18,"));
    // p = 0,07 >= 0,05: normal mesmo com o nível 1 nas opções.
    EXPECT_EQ(x.Rotulo(QStringLiteral("LabelResultadoE")), QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("LabelWcalcE")), QStringLiteral("Wcalc E = 0,97"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("LabelPvalorN")), QStringLiteral("p-value N = 0,4"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("LabelWcalc2D")), QStringLiteral("Wcalc 2D = 0,9"));
    EXPECT_EQ(x.r.ShapiroP_E, F(0.07L));
    EXPECT_EQ(x.r.ShapiroW_2D, F(0.9L));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));

    // Estatísticas com RMS sobre n e a linha "soma" com SQ em três decimais.
    const Rodada& y = x;
    // Columns 1 to 3 are E, N and 2D. The cells are compared with the result's own fields, so this
    // checks placement and formatting, not the values themselves.
    EXPECT_EQ(y.Celula(G4, 1, 2), TextoGeral(y.r.Media_E));
    EXPECT_EQ(y.Celula(G4, 2, 5), TextoGeral(y.r.Rms_N));
    EXPECT_EQ(y.Celula(G4, 3, 6), TextoGeral(y.r.Max_2D));
    EXPECT_EQ(y.Celula(G4, 3, 7), TextoGeral(y.r.Min_2D));
    // Eleven rows are the header plus rows 1 to 10, with the soma row last.
    EXPECT_EQ(y.d.tela.grades.value(G4).size(), 11); // sem a linha de outliers
    // Resultantes todas abaixo de 0,5: artificial, aprovado nas três linhas.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(x.Celula(G5, 1, k), QStringLiteral("100,000")) << k;
        EXPECT_EQ(x.Celula(G5, 2, k), QStringLiteral("Aprovado")) << k;
    }
    EXPECT_EQ(x.r.TipoLimite, QStringLiteral("Limite Artificial"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label66")), QStringLiteral("Limite Artificial"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label14")), QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label68")), x.r.ResultadoTendencia);
    // The whole sequence is compared, so adding, dropping or moving a progress step fails the
    // test.
    EXPECT_EQ(x.progresso, (QVector<int>{0, 10, 20, 30, 40, 50, 60, 65, 75, 80, 90, 100}));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1"), true));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1")));
}

TEST(Incra, EstatisticasComRmsSobreN)
{
    // E: dez de 0,1 e dez de -0,1; N: 0,3 em todos. Resultante √(0,01 + 0,09) = 0,3162.
    QVector<QPair<double, double>> d;
    for (int i = 0; i < 20; ++i)
        d.append({i % 2 ? -0.1 : 0.1, 0.3});
    Projeto p;
    p.Preencher(Pontos(d));
    const Rodada x = Rodar(p);
    ASSERT_TRUE(x.d.Concluida());
    // Fixo4() is zero: the ten positive and ten negative values cancel out.
    EXPECT_EQ(x.r.Media_E, Fixo4());
    EXPECT_EQ(x.r.Rms_E, F(0.1L));        // √(0,2 / 20)
    EXPECT_EQ(x.r.DesvPad_E, F(0.1026L)); // √(0,2 / 19)
    EXPECT_EQ(x.r.Max_E, F(0.1L));
    EXPECT_EQ(x.r.Min_E, F(-0.1L));
    // Todos os N iguais: desvio 0,0001 e t enorme, tendencioso.
    EXPECT_EQ(x.r.DesvPad_N, Fixo4::DeBruto(1));
    // A zero deviation could not divide, so it is held at the smallest step. Then t = 0.3 × √20 /
    // 0.0001 = 13416.4079, finite and far above the table value.
    EXPECT_EQ(x.r.TCalc_N, F(13416.4079L));
    EXPECT_EQ(x.r.Media_2D, F(0.3162L));
    // The soma row holds squares about the mean, not a plain sum. E gives 20 × 0.01 = 0.2 although
    // its values add up to 0, and N gives 0 although its raw squares add up to 1.8.
    EXPECT_EQ(x.Celula(G4, 1, 10), QStringLiteral("0,200"));
    EXPECT_EQ(x.Celula(G4, 2, 10), QStringLiteral("0,000"));
    EXPECT_EQ(x.Celula(G3, 3, 1), QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(x.Celula(G3, 3, 2), QStringLiteral("Tendencioso"));
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Tendencioso"));
    // One biased component is enough to fail the product, even with normal samples and all points
    // within 0.5 m.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), TextoNaoAtendeIncra());
    EXPECT_DOUBLE_EQ(p.NumeroDados(Chave(1), QStringLiteral("Residuo_Abs")), 0.3162);
}

TEST(Incra, TipoDeLimite)
{
    // ultimo is joined to nineteen zero points, so 95,000 means that this one point misses the
    // limit. percentuais follows the order 0.5, 3.0 and 7.5 m.
    struct Caso {
        const char* nome;
        QPair<double, double> ultimo; // discrepância do último ponto
        QString tipo;
        QString percentuais[3];
        bool atende;
    };
    // The resultants are 0.5, 0.5001, 3.0, 5.0 and 7.5604. A value equal to the tolerance passes,
    // and the type is the first limit that all twenty points meet. If even the widest one is
    // missed, there is no type and the product fails.
    const Caso casos[] = {
        {"resultante na tolerância",
         {0.3, 0.4},
         QStringLiteral("Limite Artificial"),
         {QStringLiteral("100,000"), QStringLiteral("100,000"), QStringLiteral("100,000")},
         true},
        {"além de 0,5",
         {0.3, 0.4001},
         QStringLiteral("Limite Natural"),
         {QStringLiteral("95,000"), QStringLiteral("100,000"), QStringLiteral("100,000")},
         true},
        {"no limite natural",
         {0.0, -3.0},
         QStringLiteral("Limite Natural"),
         {QStringLiteral("95,000"), QStringLiteral("100,000"), QStringLiteral("100,000")},
         true},
        {"além de 3,0",
         {-4.0, 3.0},
         QStringLiteral("Limite Inacessível"),
         {QStringLiteral("95,000"), QStringLiteral("95,000"), QStringLiteral("100,000")},
         true},
        {"além de 7,5",
         {6.0, 4.6},
         QStringLiteral("Sem Classificação"),
         {QStringLiteral("95,000"), QStringLiteral("95,000"), QStringLiteral("95,000")},
         false},
    };
    for (const Caso& c : casos) {
        // Dezenove pontos sem discrepância (média e t nulos) e o último.
        QVector<QPair<double, double>> d(19, {0.0, 0.0});
        d.append(c.ultimo);
        Projeto p;
        p.Preencher(Pontos(d));
        const Rodada x = Rodar(p);
        ASSERT_TRUE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.r.TipoLimite, c.tipo) << c.nome;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(x.Celula(G5, 1, k + 1), c.percentuais[k]) << c.nome << " " << k;
            EXPECT_EQ(x.Celula(G5, 2, k + 1), c.percentuais[k] == QStringLiteral("100,000")
                                                  ? QStringLiteral("Aprovado")
                                                  : QStringLiteral("Reprovado"))
                << c.nome << " " << k;
        }
        // One value v among nineteen zeros has mean v/20 and deviation v/√20, so t is about 1 in
        // size for any v other than zero, below the table's 1.7291. The last point can therefore
        // change the limit type without causing bias.
        EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não Tendencioso")) << c.nome;
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), c.atende ? TextoAtendeIncra(c.tipo) : TextoNaoAtendeIncra())
            << c.nome;
    }
    // The \r breaks are part of the displayed text, so they are compared as well.
    EXPECT_EQ(TextoAtendeIncra(QStringLiteral("Limite Natural")),
              QStringLiteral("O produto ATENDE aos critérios de avaliação da\racurácia posicional absoluta para "
                             "vértices situados\rem Limite Natural, de acordo com os critérios \rexpostos no manual "
                             "de posicionamento do INCRA"));
    EXPECT_EQ(TextoNaoAtendeIncra(),
              QStringLiteral("O produto NÃO ATENDE aos critérios de avaliação da\racurácia posicional absoluta, de "
                             "acordo com os critérios \rexpostos no manual de posicionamento do INCRA"));
}

TEST(Incra, AzimutePorQuadrante)
{
    struct Caso {
        double de, dn, azimute;
    };
    // Degrees run clockwise from north: a pure east discrepancy gives 90, south 180 and west 270.
    // The axis cases matter because a plain arctangent of E over N has no quotient when N is zero
    // and cannot tell opposite quadrants apart. No discrepancy at all gives 0.
    const Caso casos[] = {{0.0, -0.2, 180.0},  {-0.2, 0.0, 270.0}, {0.0, 0.0, 0.0},
                          {0.2, 0.2, 45.0},    {-0.2, 0.2, 315.0}, {0.2, -0.2, 135.0},
                          {-0.2, -0.2, 225.0}, {0.0, 0.3, 0.0},    {0.3, 0.0, 90.0}};
    QVector<QPair<double, double>> d;
    for (const Caso& c : casos)
        d.append({c.de, c.dn});
    // Padding up to the minimum of twenty points, without which the run would be refused. The
    // cases come first, so case i has key i + 1.
    while (d.size() < 20)
        d.append({0.01, 0.01});
    Projeto p;
    p.Preencher(Pontos(d));
    const Rodada x = Rodar(p);
    ASSERT_TRUE(x.d.Concluida());
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i)
        EXPECT_DOUBLE_EQ(p.NumeroDados(Chave(i + 1), QStringLiteral("Azimute")), casos[i].azimute) << i;
    EXPECT_DOUBLE_EQ(p.NumeroDados(Chave(2), QStringLiteral("Residuo_E")), -0.2);
    // √(0.04 + 0.04) = 0.2828, kept to four decimals.
    EXPECT_DOUBLE_EQ(p.NumeroDados(Chave(4), QStringLiteral("Residuo_Abs")), 0.2828);
}

TEST(Incra, NormalidadeContaSoEeN)
{
    struct Caso {
        double pE, pN, p2D;
        QString resumo, resultado2D;
    };
    // A p-value of 0.05 still counts as normal and 0.0499 does not. The first case fails in 2D
    // alone, which leaves the summary normal; the other two fail in N and in E.
    const Caso casos[] = {
        {0.2, 0.05, 0.01, QStringLiteral("Amostra Normal"), QStringLiteral("Amostra NÃO Normal")},
        {0.2, 0.0499, 0.5, QStringLiteral("Amostra NÃO Normal"), QStringLiteral("Amostra Normal")},
        {0.0, 0.9, 0.5, QStringLiteral("Amostra NÃO Normal"), QStringLiteral("Amostra Normal")},
    };
    for (const Caso& c : casos) {
        Projeto p;
        // Zero discrepancies keep the limit type artificial and t at zero, so normality alone
        // decides Label74.
        p.Preencher(Pontos(QVector<QPair<double, double>>(20, {0.0, 0.0})));
        const Rodada x = Rodar(p, {{0.9, c.pE}, {0.9, c.pN}, {0.9, c.p2D}});
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.r.ResultadoNormalidade, c.resumo) << c.pN;
        EXPECT_EQ(x.Rotulo(QStringLiteral("LabelResultado2D")), c.resultado2D) << c.pN;
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label14")), c.resumo) << c.pN;
        const bool normal = c.resumo == QStringLiteral("Amostra Normal");
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")),
                  normal ? TextoAtendeIncra(QStringLiteral("Limite Artificial")) : TextoNaoAtendeIncra());
        // A normalidade não muda o veredicto de tendência.
        EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não Tendencioso"));
    }
}

TEST(Incra, TNaIgualdadeNaoETendencia)
{
    // E: dez de 0,1548 e dez de -0,0668: média 0,044, desvio 0,1138, t = 1,7291 = t tab (ν 19, 90 %).
    QVector<QPair<double, double>> d;
    // Each value lies 0.1108 from the mean. Its square to four decimals is 0.0123, and √(20 ×
    // 0.0123 / 19) gives 0.1138. Unrounded squares would give 0.1137 and t = 1.7306, above the
    // table value, so the equality depends on rounding at each step.
    for (int i = 0; i < 20; ++i)
        d.append({i % 2 ? -0.0668 : 0.1548, 0.0});
    Projeto p;
    p.Preencher(Pontos(d));
    const Rodada x = Rodar(p);
    ASSERT_TRUE(x.d.Concluida());
    EXPECT_EQ(x.r.TCalc_E, F(1.7291L));
    EXPECT_EQ(x.r.TTab, F(1.7291L));
    // Bias needs t strictly greater than the table value.
    EXPECT_EQ(x.Celula(G3, 3, 1), QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não Tendencioso"));
}

TEST(Incra, FalhaDoRDeixaExecutadaComoEstava)
{
    Projeto p;
    p.Preencher(Pontos(Pequenas(20)));
    TOpcoes o;
    // Differs from the 2 that a completed run stores, so the check below shows that the level is
    // set only after the R step.
    o.NivelTStudent = 4;
    const Rodada x = Rodar(p, {}, o, false);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Erro);
    EXPECT_EQ(x.d.recusa->mensagem, QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                                   "processamento do teste de normalidade.\n"
                                                   "O R terminou sem escrever a transcrição."));
    // The result starts out false, and a run stopped by R does not set it, even though other
    // fields are already filled.
    EXPECT_FALSE(x.r.Executada);
    // O que já fora calculado ficou guardado; o nível do t não mudou.
    EXPECT_EQ(x.r.PontosInseridos, 20);
    EXPECT_NE(x.r.Rms_2D, Fixo4());
    EXPECT_EQ(x.r.TipoLimite, QString());
    EXPECT_EQ(x.o.NivelTStudent, 4);
    // -123456 is what these tests read from a field no run has written. It differs from any
    // discrepancy used here, so it tells an untouched field from a computed zero.
    EXPECT_NE(p.NumeroDados(Chave(1), QStringLiteral("Residuo_E")), -123456.0);
    // Progress ends at 50: residuals and statistics come before R, while the steps from 60 on wait
    // for its answer.
    EXPECT_EQ(x.progresso, (QVector<int>{0, 10, 20, 30, 40, 50}));
}

TEST(Incra, GradesFixas)
{
    const Tela t = TelaFixaIncra();
    // One list serves both grids, because the first columns of G1 and G5 name the same limits in
    // the same order.
    const QStringList c0 = {QStringLiteral(" Tipo de Limite"), QStringLiteral(" Artificial"),
                            QStringLiteral(" Natural"), QStringLiteral(" Inacessível")};
    const QStringList c1 = {QStringLiteral(" Tolerância"), QStringLiteral("0,5 m"), QStringLiteral("3,0 m"),
                            QStringLiteral("7,5 m")};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(t.Celula(G1, 0, l), c0[l]);
        EXPECT_EQ(t.Celula(G1, 1, l), c1[l]);
        EXPECT_EQ(t.Celula(G5, 0, l), c0[l]);
    }
    EXPECT_EQ(t.Celula(G5, 1, 0), QStringLiteral(" %di(2D) < Tolerância"));
    EXPECT_EQ(t.Celula(G5, 2, 0), QStringLiteral("Resultado"));
    EXPECT_EQ(t.Celula(G3, 0, 2), QStringLiteral("di(N)"));
    EXPECT_EQ(t.Celula(G3, 1, 0), QStringLiteral("  t tab"));
    EXPECT_EQ(t.Celula(G4, 3, 0), QStringLiteral("Posicional"));
    EXPECT_EQ(t.Celula(G4, 0, 10), QStringLiteral("soma"));
    // The 2D labels are disabled, in line with a 2D test that is shown but does not count. The
    // default true makes a missing entry fail the check.
    EXPECT_FALSE(t.habilitados.value(QStringLiteral("LabelWcalc2D"), true));
    EXPECT_FALSE(t.habilitados.value(QStringLiteral("LabelPvalor2D"), true));
    EXPECT_FALSE(t.habilitados.value(QStringLiteral("LabelResultado2D"), true));
    EXPECT_FALSE(t.visiveis.value(QStringLiteral("Label11"), true));
    const auto& tipos = TiposLimiteIncra();
    EXPECT_EQ(tipos[0].tolerancia, F(0.5L));
    EXPECT_EQ(tipos[1].tolerancia, F(3.0L));
    EXPECT_EQ(tipos[2].tolerancia, F(7.5L));
}

TEST(Incra, ParadaNaoApagaOsRotulosDaExecucaoAnterior)
{
    // A janela aplica só o que a tela traz: uma execução recusada (19 pontos) ou parada pelo R
    // não pode trazer os textos de projeto dos rótulos do Shapiro-Wilk, que apagariam os
    // valores da execução anterior. As grades fixas podem vir (não mudam).
    struct Caso {
        const char* nome;
        int pontos;
        bool transcricao;
    };
    // The two stops happen at different depths: nineteen points end the run before any
    // calculation, while the missing transcript ends it after the statistics are done.
    const Caso casos[] = {{"19 pontos", 19, true}, {"R sem transcrição", 20, false}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Pontos(Pequenas(c.pontos)));
        const Rodada x = Rodar(p, {}, TOpcoes{}, c.transcricao);
        ASSERT_FALSE(x.d.Concluida()) << c.nome;
        // Builds nine names, from LabelWcalcE to LabelResultado2D. It tests for the key and not
        // for an empty text, since an empty label would also overwrite the earlier value.
        for (const char* s : {"E", "N", "2D"})
            for (const char* r : {"LabelWcalc", "LabelPvalor", "LabelResultado"})
                EXPECT_FALSE(x.d.tela.rotulos.contains(QLatin1String(r) + QLatin1String(s))) << c.nome << " " << r << s;
        EXPECT_EQ(x.Celula(G1, 1, 1), QStringLiteral("0,5 m")) << c.nome;
    }
}

TEST(Incra, NivelDoTFicaParaAsAnalisesSeguintes)
{
    // As opções pedem 99 %; depois do INCRA a inspeção de distâncias usa 90 %: ν = 9 dá
    // 1,8331 (a 99 % seria 3,2498).
    Projeto p;
    p.Preencher(Pontos(Pequenas(20)));
    TOpcoes o;
    o.NivelTStudent = 5;
    o.TesteNormalidade = 1;
    const Rodada x = Rodar(p, {{0.97, 0.5}, {0.96, 0.4}, {0.9, 0.3}}, o);
    ASSERT_TRUE(x.d.Concluida());
    EXPECT_EQ(x.o.NivelTStudent, 2);
    // The distances go into p.nbr, a different table from the points in p.dados, so both analyses
    // can share one project. Ten records give the nine degrees of freedom.
    p.Preencher(Distancias({0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0}));
    TResultadoNbrPlanimetria r;
    ExecutorRProibido er;
    // Passing x.o, not the local o, is the point of the test: the level left by INCRA must reach
    // this run. TesteNormalidade = 1 chooses the normality test that does not need R.
    ASSERT_TRUE(ExecutarNbrPlanimetria(p.nbr, QStringLiteral("1000"), x.o, r, {}, er).Concluida());
    p.nbr.Close();
    EXPECT_EQ(r.TTab, F(1.8331L));
}
