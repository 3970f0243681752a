// Inspeção planimétrica da NBR 13.133: tolerâncias pela escala e pelo K, recusas, estatísticas
// das distâncias, outliers, classificação, as comparações estritas e não estritas dos testes
// e as linhas de veredicto das três metodologias.
#include <gtest/gtest.h>

#include "analysis_nbr/apoio_nbr.h"
#include "analysis/nbr_planimetria.h"
#include "core/texto.h"
#include "stats/outliers.h"

using namespace apoio_nbr;

namespace {

const QString G1 = QStringLiteral("StringGrid1");
const QString G2 = QStringLiteral("StringGrid2");
const QString G3 = QStringLiteral("StringGrid3");
const QString G4 = QStringLiteral("StringGrid4");
const QString G5 = QStringLiteral("StringGrid5");

// Option 1 selects Jarque-Bera, which takes its result from the discrepancies without calling R,
// so tests that use these options can pass an ExecutorRProibido. A plain TOpcoes selects
// Shapiro-Wilk, and the tests that use one pass an ExecutorRFalso with prepared W and p values.
TOpcoes OpcoesJB()
{
    TOpcoes o;
    o.TesteNormalidade = 1;
    return o;
}

// Keeps the two outputs of a run side by side: the outcome with the screen texts, and the result
// fields that the analysis fills by reference. They are checked separately because a cell and its
// stored field can disagree, as in the equality tests. A label that was not set reads as an empty
// string.
struct Rodada {
    Desfecho d;
    TResultadoNbrPlanimetria r;
    QVector<int> progresso;
    QString Rotulo(const QString& nome) const { return d.tela.rotulos.value(nome); }
    QString Celula(const QString& g, int c, int l) const { return d.tela.Celula(g, c, l); }
};

// Runs the analysis once over the records already in p. The initial result is copied in before the
// call, so a test can plant values and see which fields the run left alone. The dataset is closed
// at the end, and a test that edits records afterwards must open it again.
Rodada Rodar(Projeto& p, const QString& escala, const TOpcoes& o, ExecutorR& er, TResultadoNbrPlanimetria inicial = {})
{
    Rodada x;
    x.r = inicial;
    // The progress lambda refers to the local x, so it is valid for the duration of this call and
    // must not be kept beyond it.
    x.d = ExecutarNbrPlanimetria(
        p.nbr, escala, o, x.r, [&x](int v) { x.progresso.append(v); }, er);
    p.nbr.Close();
    return x;
}

// Shortcut for runs expected to complete. The project is local and disappears on return, so a test
// that reads flags or discrepancies back from the records has to build its own Projeto and call
// Rodar.
Rodada RodarJB(const QVector<double>& d, const QString& escala = QStringLiteral("1000"), TOpcoes o = OpcoesJB())
{
    Projeto p;
    p.Preencher(Distancias(d));
    ExecutorRProibido er;
    Rodada x = Rodar(p, escala, o, er);
    // EXPECT and not ASSERT, because the fatal form needs a function that returns void. After a
    // refusal the caller's checks still run and fail as well.
    EXPECT_TRUE(x.d.Concluida()) << (x.d.recusa ? x.d.recusa->mensagem.toStdString() : std::string());
    return x;
}

// Dez distâncias com RMS (divisor n - 1) igual a 0,3 e nove de dez dentro do PEP de 1/1000.
const QVector<double> NoLimite = {0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.0};

} // namespace

// The accuracy ma is 0.3 mm × K at map scale, taken to metres on the ground: for 1/500 and K 1.5,
// 0.3 × 1.5 × 500 / 1000 = 0.225 m. The PEP is 1.645 × ma = 0.370125, kept as 0.3701. The last row
// is also a decimal tie, 0.04935, but goes up to 0.0494, so changing the order or the precision of
// the product can break one row and not the other.
TEST(NbrPlanimetria, ToleranciasPelaEscalaEPeloK)
{
    struct Caso {
        long double escala, k, ma, pep;
    };
    // 1,645 × 0,75 = 1,23375 no decimal, mas o produto estendido fica abaixo do empate: 1,2337.
    const Caso casos[] = {{1000, 1.0L, 0.3L, 0.4935L},
                          {1000, 2.5L, 0.75L, 1.2337L},
                          {10000, 1.0L, 3.0L, 4.935L},
                          {500, 1.5L, 0.225L, 0.3701L},
                          {100, 1.0L, 0.03L, 0.0494L}};
    for (const Caso& c : casos) {
        const nbr::ToleranciaNbr t = ToleranciasNbrPlanimetria(F(c.escala), F(c.k));
        EXPECT_EQ(t.Ma, F(c.ma)) << c.escala << " K " << static_cast<double>(c.k);
        EXPECT_EQ(t.Tolerancia, F(c.pep)) << c.escala << " K " << static_cast<double>(c.k);
    }
}

// K has to reach everything derived from ma, not just the tolerance function tested above: 0.3 ×
// 2.5 = 0.75 m must appear in the stored fields, in the grid and in the outlier limit. With K left
// at its default the same scale gives 0.3 and 0.4935.
TEST(NbrPlanimetria, KDasOpcoesEntraNaExecucao)
{
    TOpcoes o = OpcoesJB();
    o.CoeficienteK = F(2.5L);
    const Rodada x = RodarJB(NoLimite, QStringLiteral("1000"), o);
    EXPECT_EQ(x.r.Ma, F(0.75L));
    EXPECT_EQ(x.r.Tolerancia, F(1.2337L));
    EXPECT_EQ(x.Celula(G1, 3, 1), QStringLiteral("0,75"));
    EXPECT_EQ(x.Celula(G1, 4, 1), QStringLiteral("1,2337"));
    // O limite de outlier usa o ma: 3 × 0,75.
    EXPECT_EQ(x.r.LimiteOutlier, F(2.25L));
}

// Pins the refusals and how far the run got before each one. A bad record count or scale stops it
// before anything is stored. Too few distances left after the exclusions stops it later, when the
// scale, ma and the discrepancies have already been written.
TEST(NbrPlanimetria, Recusas)
{
    const QString poucos =
        QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > NBR 13.133.");
    const QString naoPositiva = QStringLiteral("Escala inadequada! A escala deve ser maior que zero.");
    struct Caso {
        const char* nome;
        int registros, excluidos;
        QString escala;
        Recusa::Tipo tipo;
        QString mensagem;
        bool executada;
    };
    // The row with five records and an empty scale fixes the order of the checks: the count comes
    // before the scale. The comma is the decimal separator, so 1000.5 is a conversion error while
    // 0,1 is read as a number. That scale gives ma = 0.3 × 0.1 / 1000 = 0.00003 m, which becomes
    // zero in four decimals and would leave no usable tolerance.
    const Caso casos[] = {
        {"5 registros", 5, 0, QStringLiteral("1000"), Recusa::Tipo::Aviso, poucos, false},
        {"5 registros e escala vazia", 5, 0, {}, Recusa::Tipo::Aviso, poucos, false},
        {"vazia",
         6,
         0,
         {},
         Recusa::Tipo::Aviso,
         QStringLiteral("Escala inadequada! Por favor insira uma escala válida."),
         false},
        {"ponto decimal", 6, 0, QStringLiteral("1000.5"), Recusa::Tipo::ErroPadrao,
         QStringLiteral("'1000.5' não é um valor numérico válido."), false},
        {"texto", 6, 0, QStringLiteral("mil"), Recusa::Tipo::ErroPadrao,
         QStringLiteral("'mil' não é um valor numérico válido."), false},
        {"zero", 6, 0, QStringLiteral("0"), Recusa::Tipo::Aviso, naoPositiva, false},
        {"negativa", 6, 0, QStringLiteral("-1000"), Recusa::Tipo::Aviso, naoPositiva, false},
        {"ma nulo", 6, 0, QStringLiteral("0,1"), Recusa::Tipo::Aviso,
         QStringLiteral("Escala inadequada! Com esta escala a tolerância ma fica abaixo de 0,0001 m."), false},
        {"5 de 6 excluídas", 6, 5, QStringLiteral("1000"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes após as exclusões (n<2)."), true},
        {"todas excluídas", 6, 6, QStringLiteral("1000"), Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes após as exclusões (n<2)."), true},
    };
    for (const Caso& c : casos) {
        Projeto p;
        QVector<Medida> m = Distancias({0.1, -0.1, 0.2, -0.2, 0.05, 0.3});
        // Cuts the six base distances to the number the case asks for, so a case can have at most
        // six records.
        m.resize(c.registros);
        for (int i = 0; i < c.excluidos; ++i)
            m[i].exclusao = true;
        p.Preencher(m);
        ExecutorRProibido er;
        const Rodada x = Rodar(p, c.escala, OpcoesJB(), er);
        ASSERT_FALSE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.d.recusa->tipo, c.tipo) << c.nome;
        EXPECT_EQ(x.d.recusa->mensagem, c.mensagem) << c.nome;
        // Executada does not mean that the run completed: it is true as well when the exclusions
        // leave fewer than two distances.
        EXPECT_EQ(x.r.Executada, c.executada) << c.nome;
        // A barra fica à vista e a grade escondida até a próxima execução completa.
        EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1"))) << c.nome;
        // The default of true makes a missing entry fail, so the grid must have been hidden
        // explicitly. The same form is used below wherever something has to be hidden by the run
        // itself.
        EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true)) << c.nome;
        // Nenhuma estatística foi guardada nem mostrada.
        EXPECT_EQ(x.r.DesvPad, Fixo4()) << c.nome;
        EXPECT_EQ(x.Celula(G4, 1, 1), QString()) << c.nome;
        if (c.executada) {
            EXPECT_EQ(x.r.Valor, F(1000)) << c.nome;
            EXPECT_EQ(x.r.Ma, F(0.3L)) << c.nome;
            // As discrepâncias já estavam gravadas (excluídas inclusive).
            EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(1), QStringLiteral("Di")), 0.1) << c.nome;
        } else {
            // A scale refused by the checks must not leave its value in the result, not even when
            // it was a readable number such as -1000.
            EXPECT_EQ(x.r.Valor, Fixo4()) << c.nome;
        }
    }
}

// One run followed from the records to the verdict labels. The sample mixes the awkward records:
// one with no distance, one excluded that lies far beyond the outlier limit, and one used
// distance, 0.6, outside the PEP but inside that limit.
TEST(NbrPlanimetria, ExecucaoCompletaComJarqueBera)
{
    Projeto p;
    QVector<Medida> m = Distancias({0.1, -0.2, 0.3, -0.1, 0.2, 0.05, 0.6, 2.0});
    // The excluded 2.0 would dominate the maximum, the sum and the RMS if it leaked into the
    // statistics, so those cells show whether the exclusion was respected.
    m[7].exclusao = true;
    // The record without a distance is not dropped: it enters as a discrepancy of 0 and still
    // counts, which is why n is 7 and not 6.
    m[3].semDistancia = true; // medida vazia lê-se como 0
    m[3].dPlanta = m[3].dTerreno = 0;
    p.Preencher(m);
    // Opções que esta análise não lê não mudam nada.
    TOpcoes o = OpcoesJB();
    o.TipoRMS = 1;
    o.MedidaDispersao = 1;
    o.ClasseReferenciaEP = 4;
    ExecutorRProibido er;
    const Rodada x = Rodar(p, QStringLiteral("1000"), o, er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();

    EXPECT_EQ(x.Rotulo(QStringLiteral("Label10")), QStringLiteral("Nº Total de distâncias: 8"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label11")), QStringLiteral("Nº de distâncias excluídas do cálculo: 1"));
    // Discrepâncias gravadas em todos os registros.
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(1), QStringLiteral("Di")), 0.1);
    // The fourth record reads 0 because of its empty distance, and the eighth has its discrepancy
    // written although it is excluded. Exclusion affects the statistics, not this column.
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(2), QStringLiteral("Di")), -0.2);
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(4), QStringLiteral("Di")), 0.0);
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(8), QStringLiteral("Di")), 2.0);

    // Valores usados: 0,1 -0,2 0,3 0 0,2 0,05 0,6 (n = 7, soma 1,05).
    const QStringList coluna = {
        QStringLiteral("7"),   QStringLiteral("0,15"), QString(), QString(), QString(),
        QStringLiteral("0,6"), QStringLiteral("-0,2"), QString(), QString(), QStringLiteral("1,050"),
        QStringLiteral("0")};
    for (int l = 0; l < coluna.size(); ++l)
        if (!coluna[l].isNull()) {
            EXPECT_EQ(x.Celula(G4, 1, l + 1), coluna[l]) << "linha " << l + 1;
        }
    // RMS sempre com n - 1: √(0,5425 / 6) = 0,3007.
    EXPECT_EQ(x.r.Rms, F(0.3007L));
    EXPECT_EQ(x.Celula(G4, 1, 5), QStringLiteral("0,3007"));
    EXPECT_EQ(x.r.Media, F(0.15L));
    EXPECT_EQ(x.r.PontosExcluidos, 1);
    EXPECT_EQ(x.r.PontosInseridos, 8);
    EXPECT_EQ(x.r.Valor, F(1000));
    EXPECT_EQ(x.r.Ma, F(0.3L));
    EXPECT_EQ(x.r.Tolerancia, F(0.4935L));
    EXPECT_EQ(x.Celula(G1, 3, 1), QStringLiteral("0,3"));
    EXPECT_EQ(x.Celula(G1, 4, 1), QStringLiteral("0,4935"));

    // Jarque-Bera com curtose e assimetria em Fixo4.
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("PainelJarqueBera")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("PainelShapiroWilk"), true));
    // The label is compared with the stored field rather than with a fixed number, so this checks
    // that both show the same statistic, not its value. The known value 3.75 is checked in the
    // test with equal discrepancies.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label18")), QStringLiteral("Bcalc di(dist) = ") + TextoGeral(x.r.JarqueBera));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label19")), QStringLiteral("Btab = 3,1"));
    EXPECT_EQ(x.r.JarqueBeraTab, F(3.1L));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label20")), QStringLiteral("Resultado: Amostra Normal"));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    // Jarque-Bera was chosen, so the Shapiro-Wilk field keeps the value it had before the run,
    // here the default.
    EXPECT_EQ(x.r.ShapiroW, Fixo4());

    // O excluído além do limite é outlier, mas não conta.
    EXPECT_EQ(x.r.LimiteOutlier, F(0.9L));
    EXPECT_EQ(x.r.OutliersDetectados, 0);
    EXPECT_TRUE(p.LogicoNbr(Chave(8), QStringLiteral("Grosseiro")));
    EXPECT_FALSE(p.LogicoNbr(Chave(7), QStringLiteral("Grosseiro")));

    // 6 de 7 dentro do PEP: 85,714 %; RMS 0,3007 > 0,3.
    EXPECT_EQ(x.Celula(G5, 0, 1), QStringLiteral("Única"));
    EXPECT_EQ(x.Celula(G5, 1, 1), QStringLiteral("85,714"));
    // The cell rounds to three decimals but the decision does not depend on that text: 0.3007
    // against 0.3 already fails.
    EXPECT_EQ(x.Celula(G5, 2, 1), QStringLiteral("0,301"));
    EXPECT_EQ(x.Celula(G5, 3, 1), QStringLiteral("Falhou"));
    EXPECT_EQ(x.Celula(G5, 4, 1), QStringLiteral("Falhou"));
    EXPECT_EQ(x.Celula(G5, 5, 1), QStringLiteral("Reprovado"));
    EXPECT_EQ(x.r.ResultadoNbr, QStringLiteral("Reprovado"));

    // t e qui-quadrado com ν = 6 e os níveis padrão (90 %).
    EXPECT_EQ(x.r.TTab, F(1.9432L));
    EXPECT_EQ(x.r.QuiTab, F(10.6L));
    EXPECT_EQ(x.Celula(G3, 1, 1), QStringLiteral("1,9432"));
    // By hand, √7 × 0.15 / 0.2533 is about 1.567, below 1.9432, so the mean is not taken as
    // biased.
    EXPECT_EQ(x.Celula(G3, 2, 1), TextoGeral(x.r.TCalc));
    EXPECT_EQ(x.Celula(G2, 1, 1), QStringLiteral("10,6"));
    EXPECT_EQ(x.Celula(G2, 2, 1), TextoGeral(x.r.QuiCalc));
    // The squared deviations add up to 0.385, and 0.385 / 0.3² is about 4.28, well under 10.6. The
    // cell carries two leading spaces that the stored result does not have, so the two texts are
    // not interchangeable.
    EXPECT_EQ(x.r.ResultadoQuiQuadrado, QStringLiteral("Aprovado"));
    EXPECT_EQ(x.Celula(G2, 3, 1), QStringLiteral("  Aprovado"));

    // Metodologia 2 (padrão): reprovado pela NBR, produto não acurado.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label66")), QStringLiteral("Reprovado"));
    // Chi-square approves here while the NBR criteria reject. Label73 must follow the NBR result
    // under methodology 2, so this sample would expose a mix-up between the two sources.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label67")), QStringLiteral("Aprovado"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label13")), QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label73")), QStringLiteral("Reprovado"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), QStringLiteral("Produto Não Acurado"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label12")),
              QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]"));
    EXPECT_TRUE(x.r.Executada);

    // Posições da barra na ordem dos passos; no fim, barra escondida e grade à vista.
    EXPECT_EQ(x.progresso, (QVector<int>{0, 10, 20, 30, 40, 50, 70, 60, 75, 100}));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1"), true));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1")));
}

// The fixed headings are built without a project or a run. Leading spaces are part of the expected
// texts, so trimming them breaks the comparison.
TEST(NbrPlanimetria, GradesFixas)
{
    const Tela t = TelaFixaNbrPlanimetria();
    const QStringList g1 = {QStringLiteral(" Classe"), QStringLiteral("  ma (mm)"), QStringLiteral(" PEP (mm)"),
                            QStringLiteral("  ma (m)"), QStringLiteral(" PEP (m)")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(t.Celula(G1, c, 0), g1[c]);
    EXPECT_EQ(t.Celula(G1, 0, 1), QStringLiteral(" Única"));
    EXPECT_EQ(t.Celula(G1, 1, 1), QStringLiteral("0,3 * K"));
    EXPECT_EQ(t.Celula(G1, 2, 1), QStringLiteral("1,645 * ma"));
    EXPECT_EQ(t.Celula(G5, 1, 0), QStringLiteral("%D < PEP"));
    EXPECT_EQ(t.Celula(G5, 3, 0), QStringLiteral("90% di < PEP"));
    EXPECT_EQ(t.Celula(G5, 5, 0), QStringLiteral(" Resultado"));
    EXPECT_EQ(t.Celula(G2, 2, 0), QStringLiteral("X² di(dist)"));
    EXPECT_EQ(t.Celula(G2, 0, 1), QStringLiteral(" Única"));
    EXPECT_EQ(t.Celula(G3, 0, 0), QStringLiteral("item"));
    EXPECT_EQ(t.Celula(G3, 0, 1), QStringLiteral("di (dist)"));
    EXPECT_EQ(t.Celula(G4, 1, 0), QStringLiteral("Distância"));
    EXPECT_EQ(t.Celula(G4, 0, 11), QStringLiteral("nº outliers"));
    EXPECT_EQ(t.grades.value(G4).size(), 12);
}

// Both criteria accept equality: at least 90 % of the distances within the PEP, and an RMS no
// greater than ma. The cases sit on each limit and just past it.
TEST(NbrPlanimetria, IgualdadesNaClassificacao)
{
    struct Caso {
        const char* nome;
        QVector<double> d;
        QString percentual, rms, criterio90, criterioRms, resultado;
    };
    // Approval needs both criteria. The second and third cases pass the percentage and fail the
    // RMS, the last one does the opposite, and all three end as Reprovado. In the last, two values
    // of 0.5 lie outside 0.4935, while √(0.56 / 9) = 0.249 stays under 0.3.
    const Caso casos[] = {
        // RMS igual ao ma e exatamente 90 % dentro: aprovado.
        {"RMS = ma e 90 %", NoLimite, QStringLiteral("90,000"), QStringLiteral("0,300"), QStringLiteral("Passou"),
         QStringLiteral("Passou"), QStringLiteral("Aprovado")},
        // 0,4935 = PEP conta como dentro, 0,4936 não: 9 de 10.
        {"no PEP",
         {0.4935, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.4936},
         QStringLiteral("90,000"),
         QStringLiteral("0,341"),
         QStringLiteral("Passou"),
         QStringLiteral("Falhou"),
         QStringLiteral("Reprovado")},
        // Um pouco acima do ma: √(0,8125 / 9) = 0,3005.
        {"RMS > ma",
         {0.5, 0.4, -0.4, 0.2, -0.2, 0.2, -0.2, 0.2, -0.2, 0.05},
         QStringLiteral("90,000"),
         QStringLiteral("0,301"),
         QStringLiteral("Passou"),
         QStringLiteral("Falhou"),
         QStringLiteral("Reprovado")},
        // 8 de 10 dentro.
        {"80 %",
         {0.5, 0.5, 0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.0, 0.0},
         QStringLiteral("80,000"),
         QStringLiteral("0,249"),
         QStringLiteral("Falhou"),
         QStringLiteral("Passou"),
         QStringLiteral("Reprovado")},
    };
    for (const Caso& c : casos) {
        const Rodada x = RodarJB(c.d);
        EXPECT_EQ(x.Celula(G5, 1, 1), c.percentual) << c.nome;
        EXPECT_EQ(x.Celula(G5, 2, 1), c.rms) << c.nome;
        EXPECT_EQ(x.Celula(G5, 3, 1), c.criterio90) << c.nome;
        EXPECT_EQ(x.Celula(G5, 4, 1), c.criterioRms) << c.nome;
        EXPECT_EQ(x.Celula(G5, 5, 1), c.resultado) << c.nome;
        EXPECT_EQ(x.r.ResultadoNbr, c.resultado) << c.nome;
    }
    // Aprovado, sem tendência e normal: produto acurado pela metodologia 2.
    const Rodada x = RodarJB(NoLimite);
    // The squares add up to 0.81, so √(0.81 / 9) = 0.3, the same as ma. With mean 0.05 and
    // deviation 0.2953, t is about 0.535 against 1.8331, hence no tendency.
    EXPECT_EQ(x.r.Rms, F(0.3L));
    // The two lines of the verdict are joined by a bare carriage return, which is part of the text
    // compared.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), QStringLiteral("Produto Acurado\rAprovado para a escala 1/1000"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label70")), QStringLiteral("Não há Tendência"));
    EXPECT_EQ(x.r.ResultadoTendencia, QStringLiteral("Não há Tendência"));
}

// An outlier must exceed the limit strictly, and the comparison uses the absolute value: 0.9 is
// kept, while 0.9001 and -0.9001 are both flagged. The flag is written to the records, so each
// case needs a project that outlives the run.
TEST(NbrPlanimetria, LimiteDeOutlier)
{
    struct Caso {
        const char* nome;
        bool usarMedia;
        QVector<double> d;
        Fixo4 limite;
        int contados;
        QVector<bool> grosseiro;
    };
    // ma = 0,3: limite 0,9; com a média, |média| + 0,9.
    const Caso casos[] = {
        {"no limite", false, {0.9, 0.1, -0.1, 0.1, -0.1, 0.0}, F(0.9L), 0, {false, false, false, false, false, false}},
        {"acima", false, {0.9001, 0.1, -0.1, 0.1, -0.1, -0.9001}, F(0.9L), 2, {true, false, false, false, false, true}},
        // Média 0,2: limite 1,1; 1,0 fica dentro.
        {"com a média", true, {1.0, 0.1, 0.1, 0.0, 0.0, 0.0}, F(1.1L), 0, {false, false, false, false, false, false}},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Distancias(c.d));
        TOpcoes o = OpcoesJB();
        // With the mean switched on, the six values add up to 1.2, the mean is 0.2 and the limit
        // rises to 1.1. Under the plain limit of 0.9, the 1.0 in that case would be flagged.
        o.UsarMediaDiscrepancias = c.usarMedia;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, QStringLiteral("1000"), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.r.LimiteOutlier, c.limite) << c.nome;
        EXPECT_EQ(x.r.OutliersDetectados, c.contados) << c.nome;
        EXPECT_EQ(x.Celula(G4, 1, 11), QString::number(c.contados)) << c.nome;
        // Keys start at 1 and the vector at 0, hence the shift. Checking each record also catches
        // a flag set on the wrong one, which the count alone would miss.
        for (int i = 0; i < c.grosseiro.size(); ++i)
            EXPECT_EQ(p.LogicoNbr(Chave(i + 1), QStringLiteral("Grosseiro")), c.grosseiro[i]) << c.nome << " " << i;
    }
}

// With no spread at all the deviation would be zero and t a division by zero. The smallest Fixo4
// step takes its place, and the checks below follow what that does to each later statistic.
TEST(NbrPlanimetria, TodasAsDiscrepanciasIguais)
{
    // Desvio 0 vira 0,0001: curtose e assimetria 0, t finito e enorme.
    const Rodada x = RodarJB({0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05});
    // DeBruto takes the raw integer, so 1 is one ten-thousandth, the smallest positive value the
    // type can hold.
    EXPECT_EQ(x.r.DesvPad, Fixo4::DeBruto(1));
    EXPECT_EQ(x.Celula(G4, 1, 3), QStringLiteral("0,0001"));
    EXPECT_EQ(x.Celula(G4, 1, 8), QStringLiteral("0"));
    EXPECT_EQ(x.Celula(G4, 1, 9), QStringLiteral("0"));
    // t = √10 × 0,05 / 0,0001 = 1581,1388.
    EXPECT_EQ(x.r.TCalc, F(1581.1388L));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Tendencioso"));
    // Bcalc = 10 × 9 / 24 = 3,75 > 3,10: não normal, e a linha de tendência fica inconclusiva.
    EXPECT_EQ(x.r.JarqueBera, F(3.75L));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    // The stored t result stays Tendencioso; it is the verdict line that turns inconclusive when
    // the sample is not normal.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label70")), QStringLiteral("Inconclusivo"));
    // RMS com n - 1: √(0,025 / 9) = 0,0527.
    EXPECT_EQ(x.r.Rms, F(0.0527L));
}

// The two values meet only after rounding to four decimals, so the test depends on the deviation
// being stored as 0.2431 before it is squared. An unrounded deviation would give about 11.397 and
// miss the equality.
TEST(NbrPlanimetria, QuiQuadradoNaIgualdade)
{
    // Escala 720: ma = 0,216; ±0,2306 dá desvio 0,2431 e X² = 9 × 0,2431² / 0,216² = 11,4 = X²tab a 75 %.
    TOpcoes o = OpcoesJB();
    o.NivelQuiQuadrado = 1;
    // Methodology 3 takes its precision verdict from chi-square, which lets Label73 show which of
    // the two comparisons feeds it.
    o.Metodologia = 3;
    const Rodada x = RodarJB({0.2306, -0.2306, 0.2306, -0.2306, 0.2306, -0.2306, 0.2306, -0.2306, 0.2306, -0.2306},
                             QStringLiteral("720"), o);
    EXPECT_EQ(x.r.Ma, F(0.216L));
    EXPECT_EQ(x.r.DesvPad, F(0.2431L));
    EXPECT_EQ(x.r.QuiCalc, F(11.4L));
    EXPECT_EQ(x.r.QuiTab, F(11.4L));
    // A grade compara estrito, o resultado guardado não.
    EXPECT_EQ(x.Celula(G2, 3, 1), QStringLiteral("  Reprovado"));
    EXPECT_EQ(x.r.ResultadoQuiQuadrado, QStringLiteral("Aprovado"));
    // The verdict follows the stored result, not the grid cell, so at equality the screen shows
    // Reprovado in the grid and Aprovado here.
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label73")), QStringLiteral("Aprovado"));
}

TEST(NbrPlanimetria, TNaIgualdade)
{
    // Cinco de 0,1849 e cinco de -0,0445: média 0,0702, desvio 0,1211, t = 1,8331 = ttab (ν 9, 90 %).
    const Rodada x = RodarJB({0.1849, -0.0445, 0.1849, -0.0445, 0.1849, -0.0445, 0.1849, -0.0445, 0.1849, -0.0445});
    EXPECT_EQ(x.r.Media, F(0.0702L));
    EXPECT_EQ(x.r.DesvPad, F(0.1211L));
    EXPECT_EQ(x.r.TCalc, F(1.8331L));
    EXPECT_EQ(x.r.TTab, F(1.8331L));
    // At equality the grid and the stored result part ways, as they do for chi-square, and Label68
    // repeats the stored one.
    EXPECT_EQ(x.Celula(G3, 3, 1), QStringLiteral(" Existe Efeito Sistemático"));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(x.Rotulo(QStringLiteral("Label68")), QStringLiteral("Não Tendencioso"));
    // Média negativa de mesmo tamanho: mesma decisão.
    const Rodada y = RodarJB({-0.1849, 0.0445, -0.1849, 0.0445, -0.1849, 0.0445, -0.1849, 0.0445, -0.1849, 0.0445});
    // t keeps the sign of the mean, and the grid shows it with that sign.
    EXPECT_EQ(y.r.TCalc, F(-1.8331L));
    EXPECT_EQ(y.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(y.Celula(G3, 2, 1), QStringLiteral("-1,8331"));
}

// The same approved sample goes through each methodology with a failed normality test. What
// changes is the verdict lines; the stored results of the individual tests must stay the same in
// every case.
TEST(NbrPlanimetria, MetodologiasComAmostraNaoNormal)
{
    // Shapiro-Wilk pelo executor falso: p = 0,01 < 0,05, amostra não normal.
    struct Caso {
        int metodologia;
        bool considerar;
        QString precisao, tendencia, acuracia, linhaMetodologia;
    };
    // Methodology 1 classifies by the NBR criteria, so a non-normal sample does not change its
    // final line. In 2 the inconclusive tendency is enough to deny accuracy. In 3 precision and
    // tendency both become inconclusive. With the normality option off, 2 and 3 give the verdicts
    // they would give for a normal sample.
    const Caso casos[] = {
        {1, true, QStringLiteral("Aprovado"), QStringLiteral("Inconclusivo"),
         QStringLiteral("Classificação pela NBR 13.133: \rAprovado para a escala 1/1000"),
         QStringLiteral("[Metodologia NBR 13.133]")},
        {2, true, QStringLiteral("Aprovado"), QStringLiteral("Inconclusivo"), QStringLiteral("Produto Não Acurado"),
         QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]")},
        {2, false, QStringLiteral("Aprovado"), QStringLiteral("Não há Tendência"),
         QStringLiteral("Produto Acurado\rAprovado para a escala 1/1000"),
         QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]")},
        {3, true, QStringLiteral("Inconclusivo"), QStringLiteral("Inconclusivo"),
         QStringLiteral("Teste Qui-quadrado obteve o resultado Inconclusivo na escala de 1/1000\r"
                        "Teste t-Student obteve resultado Inconclusivo"),
         QStringLiteral("[Metodologia Merchant (1982) aplicado à NBR 13.133]")},
        {3, false, QStringLiteral("Aprovado"), QStringLiteral("Não há Tendência"),
         QStringLiteral("Teste Qui-quadrado obteve o resultado Aprovado na escala de 1/1000\r"
                        "Teste t-Student obteve resultado Não há Tendência"),
         QStringLiteral("[Metodologia Merchant (1982) aplicado à NBR 13.133]")},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(Distancias(NoLimite));
        TOpcoes o;
        o.Metodologia = c.metodologia;
        o.ConsiderarNormalidade = c.considerar;
        ExecutorRFalso er(BaseSwDlz);
        // Each pair is W and p as R would return them. W has five decimals on purpose, to show
        // that it is stored and displayed as 0.8123.
        er.resultados = {{0.81234, 0.01}};
        const Rodada x = Rodar(p, QStringLiteral("1000"), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.metodologia;
        // One run must ask R for the test once.
        EXPECT_EQ(er.chamadas, 1);
        EXPECT_EQ(x.r.ShapiroW, F(0.8123L));
        EXPECT_EQ(x.r.ShapiroP, F(0.01L));
        EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label6")), QStringLiteral("Wcalc = 0,8123"));
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label8")), QStringLiteral("p-value = 0,01"));
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label9")), QStringLiteral("Resultado: Amostra NÃO Normal"));
        // As grades e os resultados guardados não mudam com a normalidade.
        EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
        EXPECT_EQ(x.r.ResultadoNbr, QStringLiteral("Aprovado"));
        EXPECT_EQ(x.r.ResultadoQuiQuadrado, QStringLiteral("Aprovado"));
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label73")), c.precisao) << c.metodologia;
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label70")), c.tendencia) << c.metodologia;
        EXPECT_EQ(x.r.ResultadoTendencia, c.tendencia) << c.metodologia;
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label74")), c.acuracia) << c.metodologia;
        EXPECT_EQ(x.Rotulo(QStringLiteral("Label12")), c.linhaMetodologia) << c.metodologia;
    }
}

// The script must carry the used discrepancies in record order, with a decimal point instead of
// the comma of the screen. The excluded 7.5 must not appear.
TEST(NbrPlanimetria, ShapiroWilkRecebeAsDiscrepanciasUsadas)
{
    Projeto p;
    QVector<Medida> m = Distancias({0.1, -0.2, 0.3, -0.1, 0.2, 0.05, 7.5});
    m[6].exclusao = true;
    p.Preencher(m);
    TOpcoes o;
    o.NivelShapiroWilk = 1; // α = 0,10
    ExecutorRFalso er(BaseSwDlz);
    // p equals the chosen level of 0.10, and the sample still counts as normal: normality is
    // rejected only when p is below the level.
    er.resultados = {{0.95, 0.1}};
    const Rodada x = Rodar(p, QStringLiteral("1000"), o, er);
    ASSERT_TRUE(x.d.Concluida());
    // Just the first line of the script is fixed here, including its CRLF ending; the rest can
    // change without breaking this test.
    EXPECT_TRUE(er.scriptLido.startsWith("d <- c(0.1,-0.2,0.3,-0.1,0.2,0.05)\r\n")) << er.scriptLido.constData();
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("PainelShapiroWilk")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("PainelJarqueBera"), true));
    EXPECT_EQ(x.d.tela.lugares.value(QStringLiteral("PainelShapiroWilk")), 1);
    // Jarque-Bera não roda: seus campos ficam como estavam.
    EXPECT_EQ(x.r.JarqueBera, Fixo4());
}

// R is called after the sample statistics and before the outliers and the classification. A
// failure there leaves a mixed result, with new statistics beside values from the previous run,
// and Executada already true.
TEST(NbrPlanimetria, FalhaDoRParaDepoisDasEstatisticas)
{
    Projeto p;
    p.Preencher(Distancias(NoLimite));
    TResultadoNbrPlanimetria antes;
    // Values this sample could not produce: finding 1.5 and 9.9 afterwards proves that the fields
    // were not written. The true limit would have been 0.9.
    antes.JarqueBera = F(1.5L);
    antes.LimiteOutlier = F(9.9L);
    ExecutorRFalso er(BaseSwDlz);
    // The fake R ends without leaving a transcript, which must be reported as an error and not
    // read as an empty result.
    er.escreverTranscricao = false;
    const Rodada x = Rodar(p, QStringLiteral("1000"), TOpcoes{}, er, antes);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Erro);
    EXPECT_EQ(x.d.recusa->mensagem, QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                                   "processamento do teste de normalidade.\n"
                                                   "O R terminou sem escrever a transcrição."));
    // O que veio antes do teste de normalidade ficou guardado; o resto não mudou.
    EXPECT_TRUE(x.r.Executada);
    EXPECT_EQ(x.r.Valor, F(1000));
    EXPECT_EQ(x.r.Tolerancia, F(0.4935L));
    EXPECT_EQ(x.r.Media, F(0.05L));
    EXPECT_EQ(x.r.Rms, F(0.3L));
    EXPECT_EQ(x.r.DesvPad, F(0.2953L));
    EXPECT_EQ(x.r.JarqueBera, F(1.5L));
    EXPECT_EQ(x.r.LimiteOutlier, F(9.9L));
    // The counts of inserted and excluded points are stored in the later part of the run, so they
    // stay at zero although the grid already shows n = 10.
    EXPECT_EQ(x.r.PontosInseridos, 0);
    EXPECT_DOUBLE_EQ(p.NumeroNbr(Chave(1), QStringLiteral("Di")), 0.5);
    EXPECT_EQ(x.Celula(G4, 1, 1), QStringLiteral("10"));
    // The positions stop at 30, where the normality test fails; a complete run goes on to 100.
    EXPECT_EQ(x.progresso, (QVector<int>{0, 10, 20, 30}));
}

// The methodology decides which labels and grids are shown. Methodology 3 replaces the NBR verdict
// and its grid with those of chi-square, and methodology 1 hides the normality and t-Student
// labels.
TEST(NbrPlanimetria, ArranjoPorMetodologia)
{
    for (int met = 1; met <= 3; ++met) {
        TOpcoes o = OpcoesJB();
        o.Metodologia = met;
        const Rodada x = RodarJB(NoLimite, QStringLiteral("1000"), o);
        const auto& v = x.d.tela.visiveis;
        // Without a default a missing entry reads as false, so for hidden items this accepts both
        // an explicit false and no entry.
        EXPECT_EQ(v.value(QStringLiteral("Label60")), met != 3) << met;
        EXPECT_EQ(v.value(QStringLiteral("Label66")), met != 3) << met;
        EXPECT_EQ(v.value(QStringLiteral("Label61")), met == 3) << met;
        EXPECT_EQ(v.value(QStringLiteral("Label67")), met == 3) << met;
        for (const char* nome : {"Label62", "Label7", "Label13", "Label63", "Label68", "Label69", "Label70"})
            EXPECT_EQ(v.value(QLatin1String(nome)), met != 1) << met << " " << nome;
        EXPECT_EQ(v.value(QStringLiteral("Label16")), met != 3) << met;
        EXPECT_EQ(v.value(G5), met != 3) << met;
        EXPECT_EQ(v.value(QStringLiteral("Label17")), met == 3) << met;
        EXPECT_EQ(v.value(G2), met == 3) << met;
        // Whichever title and grid are visible take the same two places, so the layout has no gap
        // when one pair replaces the other.
        const QString titulo = met == 3 ? QStringLiteral("Label17") : QStringLiteral("Label16");
        const QString grade = met == 3 ? G2 : G5;
        EXPECT_EQ(x.d.tela.lugares.value(titulo), 1) << met;
        EXPECT_EQ(x.d.tela.lugares.value(grade), 2) << met;
        // A grade de qui-quadrado é desenhada esmaecida fora da metodologia 3.
        EXPECT_EQ(nbr::CelulaEsmaecidaNbr(G2, o), met != 3) << met;
        // The classification grid is not dimmed in any methodology, not even in 3, where it is
        // hidden.
        EXPECT_FALSE(nbr::CelulaEsmaecidaNbr(G5, o)) << met;
    }
}

// Two runs over the same records, with the exclusion button between them. The first run must come
// before the button, since it writes the outlier flags that the button turns into exclusions.
TEST(NbrPlanimetria, ExclusaoDosOutliersMudaAProximaExecucao)
{
    Projeto p;
    p.Preencher(Distancias({0.1, -0.2, 0.3, -0.1, 0.2, 0.05, 1.5}));
    ExecutorRProibido er;
    const Rodada a = Rodar(p, QStringLiteral("1000"), OpcoesJB(), er);
    ASSERT_TRUE(a.d.Concluida());
    // 1.5 is beyond 3 × 0.3 = 0.9, so the seventh record is flagged and counted, but still used:
    // flagging alone excludes nothing.
    EXPECT_EQ(a.r.OutliersDetectados, 1);
    EXPECT_EQ(a.r.PontosExcluidos, 0);
    // O botão de exclusão dos outliers marca o registro; a próxima execução usa seis distâncias.
    p.nbr.Open();
    // Rodar left the dataset closed, so it has to be opened for the edit. The field name tells the
    // function which exclusion mark to set.
    ExcluirOutliersMarcados(p.nbr, QStringLiteral("Exclusao"));
    p.nbr.Close();
    const Rodada b = Rodar(p, QStringLiteral("1000"), OpcoesJB(), er);
    ASSERT_TRUE(b.d.Concluida());
    EXPECT_EQ(b.r.PontosExcluidos, 1);
    // The count falls to zero because the record is now excluded, not because it came within the
    // limit. Its own flag is still set, as checked below.
    EXPECT_EQ(b.r.OutliersDetectados, 0);
    EXPECT_EQ(b.Celula(G4, 1, 1), QStringLiteral("6"));
    EXPECT_TRUE(p.LogicoNbr(Chave(7), QStringLiteral("Grosseiro")));
    // O outro botão limpa todas as marcas.
    p.nbr.Open();
    DesmarcarTodasExclusoes(p.nbr, QStringLiteral("Exclusao"));
    p.nbr.Close();
    EXPECT_FALSE(p.LogicoNbr(Chave(7), QStringLiteral("Exclusao")));
}
