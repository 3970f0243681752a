/*
 * Runs the altimetric analysis of Decreto 89.817 on a table of points. It derives the PEC and EP
 * limits of four classes from the typed contour interval, compares the height discrepancies with
 * them, and produces trend, precision and accuracy verdicts. One PassosAltimetria object carries
 * the run: each step leaves values in its members for later steps, while writing the screen, the
 * progress bar and the result record as it goes. A refusal in any step is thrown and ends the run
 * there. The options select the normality test and the methodology, which decides whether the PEC
 * or the chi-square classification counts as the precision.
 */
#include "analysis/decreto_altimetria.h"

#include "analysis/comum_analise.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "stats/estatisticas.h"
#include "stats/outliers.h"
#include "stats/r_shapiro.h"
#include "stats/tabelas.h"
#include "stats/testes.h"

using analise::ColunaDeTextos;
using analise::Execucao;
using analise::LinhaDeTextos;

namespace {

// Row 0 of these grids holds titles, so class index 0..3 goes to rows 1..4. G3 and G4 name the
// same controls as analise::GradeTStudent and analise::GradeEstatisticas.
const QString G1 = QStringLiteral("StringGrid1");
const QString G2 = QStringLiteral("StringGrid2");
const QString G3 = QStringLiteral("StringGrid3");
const QString G4 = QStringLiteral("StringGrid4");
const QString G5 = QStringLiteral("StringGrid5");

// Os passos da execução altimétrica, na ordem em que rodam; o que um passo deixa para os
// seguintes fica nos membros.
struct PassosAltimetria {
    // Binds references and computes nothing, so it can be built before the table is opened. The
    // objects passed in must outlive the whole run.
    PassosAltimetria(Execucao& execucao, Tabela& tabela, const NumeroDigitado& eq, const TOpcoes& opcoes,
                     TResultadoDecretoAltimetria& resultado, ExecutorR& executor)
        : x(execucao), t(tabela), equidistancia(eq), o(opcoes), r(resultado), executorR(executor), tela(execucao.tela())
    {
    }

    Execucao& x;
    Tabela& t;
    const NumeroDigitado& equidistancia;
    const TOpcoes& o;
    TResultadoDecretoAltimetria& r;
    ExecutorR& executorR;
    Tela& tela;

    int total = 0;
    // Contour interval in metres, set by ConferirParametros; the tolerances and the final
    // sentences are built from it.
    Fixo4 e;
    ToleranciasAltimetria tol;
    Fixo4 epReferencia;
    // Discrepancies of the non-excluded points only. Its size n is the divisor of the percentages,
    // and n - 1 gives the degrees of freedom of both tabulated values.
    QVector<Fixo4> lista;
    int n = 0;
    EstatisticasDiscrepancias est;
    // resumo is the normality summary, which PrecisaoQuiQuadrado and TendenciaT also take into
    // account.
    QString resumo, classePec;
    Fixo4 tcalc;
    QuiPorClasse qui{};
    Fixo4 quiTab, tTab;
    ResultadoPrecisaoClasses prec;
    QString tStudent, tendencia, precisao;

    // Pontos bastantes, equidistância presente, numérica e maior que zero, e a metodologia válida.
    void ConferirParametros();
    // Total de pontos e as tolerâncias PEC/EP das classes na equidistância.
    void Tolerancias();
    // Discrepâncias de altura gravadas na tabela e as suas estatísticas.
    void Discrepancias();
    // Normalidade da lista pelo teste escolhido nas opções.
    void Normalidade();
    // Outliers marcados pelo EP da classe de referência.
    void Outliers();
    // Classificação PEC/EP: percentual dentro do PEC e a dispersão contra o EP, classe a classe.
    void ClassificacaoPec();
    // Valores calculados e tabelados dos testes t e qui-quadrado.
    void TestesTQui();
    // Classificação da precisão pelo qui-quadrado.
    void PrecisaoQuiQuadrado();
    // Tendência pelo t de Student.
    void TendenciaT();
    // Página de resumo: tendência e precisão.
    void Resumo();
    // Acurácia pela metodologia escolhida e os controles à vista conforme ela.
    void Veredito();
    // Contagem dos pontos inseridos e o fim comum.
    void Concluir();
};

void PassosAltimetria::ConferirParametros()
{
    // Counts excluded records too, so the minimum of six applies to the table. The points left
    // after the exclusions are checked separately in Discrepancias.
    total = t.RecordCount();
    if (total < analise::MinimoRegistros)
        x.Avisar(analise::MensagemPoucosRegistros);
    e = analise::LerValorPositivo(
        x, equidistancia, QStringLiteral("Equidistância da curva de nível inadequada!"),
        QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero."));
    // Veredito treats everything that is not 1 or 2 as methodology 3, so it relies on this range
    // check.
    if (!analise::MetodologiaValida(o.Metodologia))
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Acurácia Posicional."));
    r.Equidistancia = e;
    // Set only after all the checks of this step, because Avisar throws: a refusal up to here
    // leaves the record untouched.
    r.Executada = true;
}

void PassosAltimetria::Tolerancias()
{
    tela.Rotulo(QStringLiteral("Label10"), QStringLiteral("Nº Total de pontos: ") + TextoGeral(total));
    tol = ToleranciasDecretoAltimetria(e);
    // Turns the option 1..4 into index 0..3 and throws outside that range. Option 2, for example,
    // selects index 1, whose EP is a third of the contour interval.
    epReferencia = tol.Ep[analise::IndiceClasseReferencia(o.ClasseReferenciaEP)];
    r.Pec = tol.Pec;
    r.Ep = tol.Ep;
    analise::ColunasPecEp(tela, tol.Pec, tol.Ep);
}

void PassosAltimetria::Discrepancias()
{
    // Must come before GravarDiscrepancias, which writes to the table: a list too long for the
    // test is then refused with the stored discrepancies unchanged.
    analise::RecusarShapiroLongo(o.TesteNormalidade, analise::ContarParticipantes(t, campos::ExcAlt),
                                 QStringLiteral("H"), true);
    lista = analise::GravarDiscrepancias(t, campos::HImagem, campos::HCampo,
                                         campos::ResiduoH, campos::ExcAlt);
    x.Progredir(10);
    n = lista.size();
    // The returned list leaves out the excluded points, so the difference is their number: 20
    // records and a list of 17 give k = 3.
    const int k = total - n;
    // At least two points are needed from here on: the percentages divide by n and the table
    // lookups use n - 1.
    analise::ExigirPontosSuficientes(x, n);
    est = CalcularEstatisticas(lista, o.TipoRMS, PrecisaoMomentos::Fixa4);
    r.PontosExcluidos = k;
    r.Media_H = est.Media;
    r.DesvPad_H = est.DesvPad;
    r.Rms_H = est.Rms;
    tela.Rotulo(QStringLiteral("Label11"), QStringLiteral("Nº de pontos excluídos do cálculo: ") + TextoGeral(k));
    x.Progredir(20);
    analise::ColunaEstatisticas(tela, 1, TextosColunaEstatisticas(est, false, true));
    x.Progredir(30);
}

void PassosAltimetria::Normalidade()
{
    // 1 selects Jarque-Bera, which works from the statistics already computed, and 2 selects
    // Shapiro-Wilk, which needs the list itself. Any other value stops the run.
    if (o.TesteNormalidade == 1) {
        const ResultadoJarqueBera jb =
            analise::JarqueBeraUmaLista(x, est, o.NivelJarqueBera, QStringLiteral("Bcalc H = "));
        resumo = jb.Decisao;
        r.JarqueBera_H = jb.Bcalc;
        r.JarqueBeraTab = jb.Btab;
    } else if (o.TesteNormalidade == 2) {
        const ResultadoShapiroLista sw =
            analise::ShapiroUmaLista(x, lista, QStringLiteral("H"), executorR, o.MotorShapiroWilk);
        resumo = DecisaoShapiroWilk(sw.P, o.NivelShapiroWilk);
        tela.Rotulo(analise::RotuloResultadoSw, QStringLiteral("Resultado: ") + resumo);
        r.ShapiroW_H = sw.W;
        r.ShapiroP_H = sw.P;
    } else {
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Testes Estatísticos."));
    }
    // The summary function takes a list of decisions; here there is a single coordinate, so the
    // list has one element. Its result replaces the raw decision for all later steps.
    resumo = ResumoNormalidade({resumo});
    r.ResultadoNormalidade = resumo;
}

void PassosAltimetria::Outliers()
{
    // lista is not passed and est is already computed, so points marked here still count in the
    // percentages and tests of this run.
    const ResultadoOutliers out = MarcarOutliers(t, campos::ResiduoH, campos::ExcAlt, est.Media, epReferencia, o);
    r.LimiteOutlier = out.LimiteOutlier;
    r.OutliersDetectados = out.OutliersDetectados;
    tela.Celula(G4, 1, 11, TextoGeral(out.OutliersDetectados));
    x.Progredir(35);
}

void PassosAltimetria::ClassificacaoPec()
{
    const Fixo4 d = MedidaDispersaoEscolhida(est, o.MedidaDispersao);
    const Fixo4 noventa = Fixo4::De(90.0L);
    classePec = TextoSemClassificacao;
    for (int c = 0; c < 4; ++c) {
        // The percentage is rounded to the stored format before being compared with 90. With 18 of
        // 20 points inside the PEC it is exactly 90 and passes; with 17 of 19 it is 89.4737 and
        // fails.
        const Fixo4 p = Fixo4::De(analise::Percentual(analise::ContarDentro(lista, tol.Pec[c]), n));
        // Inclusive: a dispersion equal to the EP passes.
        const bool passou = tol.Ep[c] >= d;
        const bool aprovado = p >= noventa && passou;
        tela.Celula(G5, 2, c + 1, TextoFixo3(p));
        tela.Celula(G5, 3, c + 1, passou ? QStringLiteral("Passou") : QStringLiteral("Falhou"));
        tela.Celula(G5, 4, c + 1, aprovado ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
        // Classes run from the tightest limits to the loosest, so the first one approved is the
        // best and later approvals must not replace it. The loop still continues, because every
        // row of the grid has to be filled.
        if (aprovado && classePec == TextoSemClassificacao)
            classePec = TextoClasse(c);
    }
    r.ClassePec = classePec;
    x.Progredir(60);
}

void PassosAltimetria::TestesTQui()
{
    tcalc = TesteTendenciaT(est);
    qui = {};
    // The same statistics are tested against the EP of each class, giving four calculated values
    // to compare with one tabulated value.
    for (int c = 0; c < 4; ++c)
        qui[c] = TestePrecisaoQuiQuadrado(est, tol.Ep[c]);
    r.TCalc_H = tcalc;
    r.QuiCalc_H = qui;
    quiTab = QuiQuadradoTabelado(n - 1, o.NivelQuiQuadrado);
    tTab = TTabelado(n - 1, o.NivelTStudent);
    r.QuiTab = quiTab;
    r.TTab = tTab;
}

void PassosAltimetria::PrecisaoQuiQuadrado()
{
    prec = ClassificarPrecisao({qui}, quiTab, o.ConsiderarNormalidade, resumo);
    // Written once, in row 1, since the tabulated value depends on n and the chosen level, not on
    // the class.
    tela.Celula(G2, 2, 1, TextoGeral(quiTab));
    for (int c = 0; c < 4; ++c) {
        tela.Celula(G2, 3, c + 1, TextoGeral(qui[c]));
        tela.Celula(G2, 4, c + 1, prec.TextoClasse[c]);
    }
    r.ClasseQuiQuadrado = prec.ClasseQuiQuadrado;
}

void PassosAltimetria::TendenciaT()
{
    // A grade usa a comparação estrita, o veredicto a não estrita.
    const Fixo4 absT = analise::Absoluto(tcalc);
    // At equality the two texts differ: if |t| and the tabulated t are both 2.1, the grid reports
    // a systematic effect while tStudent is still not tendentious.
    analise::LinhaTStudent(tela, 1, tTab, tcalc,
                           tTab > absT ? QStringLiteral(" Sem Tendência")
                                       : QStringLiteral(" Existe Efeito Sistemático"));
    tStudent = PassaTendencia(tcalc, tTab) ? TextoNaoTendencioso : TextoTendencioso;
    // Kept apart from tStudent because normality may change this text, and methodology 2 in
    // Veredito examines both.
    tendencia = AplicarNormalidade(tStudent, o.ConsiderarNormalidade, resumo);
    r.ResultadoTStudent = tStudent;
    r.ResultadoTendencia = tendencia;
    x.Progredir(80);
}

void PassosAltimetria::Resumo()
{
    // The chi-square class has already been through the normality option in ClassificarPrecisao;
    // the PEC class is used as it was classified.
    precisao = o.Metodologia == 3 ? prec.ClasseQuiQuadrado : classePec;
    tela.Rotulo(QStringLiteral("Label68"), tStudent);
    tela.Rotulo(QStringLiteral("Label66"), classePec);
    tela.Rotulo(QStringLiteral("Label67"), prec.ClasseQuiQuadrado);
    tela.Rotulo(QStringLiteral("Label13"), resumo);
    tela.Rotulo(QStringLiteral("Label70"), tendencia);
    tela.Rotulo(QStringLiteral("Label73"), precisao);
    tela.CorResultado(QStringLiteral("Label70"), tendencia);
    tela.CorResultado(QStringLiteral("Label73"), precisao);
    x.veredito().tendencia = tendencia;
    x.veredito().precisao = precisao;
}

void PassosAltimetria::Veredito()
{
    const QString textoE = TextoGeral(e);
    QString acuracia;
    const int met = o.Metodologia;
    if (met == 1) {
        acuracia = QStringLiteral("Classificação pelo Decreto 89.817: ") + QLatin1Char('\r') + classePec +
                   QStringLiteral(" para a equidistância de ") + textoE + QStringLiteral("m.");
    } else if (met == 2) {
        // All three conditions must hold. A product with a valid PEC class and no bias is still
        // reported as not accurate when the trend is inconclusive.
        if (tStudent != TextoTendencioso && classePec != TextoSemClassificacao && tendencia != TextoInconclusivo)
            acuracia = QStringLiteral("Produto Acurado para a ") + classePec + QLatin1Char('\r') +
                       QStringLiteral("na equidistância de ") + textoE + QStringLiteral("m.");
        else
            acuracia = QStringLiteral("Produto Não Acurado");
    } else {
        acuracia = QStringLiteral("Teste Qui-quadrado obteve o resultado ") + precisao +
                   QStringLiteral(" na equidistancia de ") + textoE + QStringLiteral(" m.") + QLatin1Char('\r') +
                   QStringLiteral("Teste t-Student obteve resultado ") + tendencia;
    }
    tela.Rotulo(QStringLiteral("Label74"), acuracia);
    tela.Rotulo(RotuloMetodologiaAltimetria, analise::TextoMetodologia(met));
    x.veredito().acuracia = acuracia;
    x.veredito().metodologia = analise::TextoMetodologia(met);
    // Both classifications are already filled in, and only visibility changes here. Methodology 1
    // shows the PEC controls, 2 adds normality and trend, and 3 shows normality and trend with the
    // chi-square controls instead.
    x.Mostrar({QStringLiteral("Label60"), QStringLiteral("Label66"), QStringLiteral("Label16"), G5}, met != 3);
    x.Mostrar({QStringLiteral("Label61"), QStringLiteral("Label67"), QStringLiteral("Label17"), G2}, met == 3);
    x.Mostrar({QStringLiteral("Label62"), QStringLiteral("Label7"), QStringLiteral("Label13"),
               QStringLiteral("Label63"), QStringLiteral("Label68"), QStringLiteral("Label70")},
              met != 1);
    // Only the visible title and grid are given places 1 and 2 of the block.
    if (met == 3) {
        x.Lugar(QStringLiteral("Label17"), 1);
        x.Lugar(G2, 2);
    } else {
        x.Lugar(QStringLiteral("Label16"), 1);
        x.Lugar(G5, 2);
    }
}

void PassosAltimetria::Concluir()
{
    x.Progredir(95);
    // Includes the excluded points; subtracting PontosExcluidos gives the number used in the
    // calculations.
    r.PontosInseridos = t.RecordCount();
    analise::ConcluirExecucao(x, t);
}

void CorpoAltimetria(Execucao& x, Tabela& t, const NumeroDigitado& equidistancia, const TOpcoes& o,
                     TResultadoDecretoAltimetria& r, ExecutorR& executorR)
{
    PassosAltimetria p(x, t, equidistancia, o, r, executorR);
    // Barra à vista e a tabela aberta num só lote de gravação até o fim.
    analise::IniciarExecucao(x);
    // Has to precede the steps, since the first one already counts records.
    t.Open();
    // Lives until the function returns or a step throws, so the writes of Discrepancias and
    // Outliers fall in the same batch.
    Tabela::Lote lote(t);
    // The order is a dependency chain: tolerances need e, outliers need est and epReferencia, the
    // tests need n and tol, and the precision and trend steps need resumo. Resumo and Veredito
    // only combine what is ready.
    p.ConferirParametros();
    p.Tolerancias();
    p.Discrepancias();
    p.Normalidade();
    p.Outliers();
    p.ClassificacaoPec();
    p.TestesTQui();
    p.PrecisaoQuiQuadrado();
    p.TendenciaT();
    p.Resumo();
    p.Veredito();
    p.Concluir();
}

} // namespace

// Offered values only: the run does not check against this list and accepts other positive
// intervals.
QStringList EquidistanciasDecretoAltimetria()
{
    return {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("5"),  QStringLiteral("10"),
            QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")};
}

// Each limit is a fraction of the interval, computed in long double and rounded once when stored.
// An interval of 10 m gives PEC 2.7, 5, 6 and 7.5, and EP 1.6667, 3.3333, 4 and 5.
// ClassificacaoPec depends on this order, tightest class first.
ToleranciasAltimetria ToleranciasDecretoAltimetria(Fixo4 equidistancia)
{
    const long double e = equidistancia.Valor();
    ToleranciasAltimetria t;
    t.Pec = {Fixo4::De(0.27L * e), Fixo4::De(e / 2.0L), Fixo4::De(0.6L * e), Fixo4::De(0.75L * e)};
    t.Ep = {Fixo4::De(e / 6.0L), Fixo4::De(e / 3.0L), Fixo4::De(0.4L * e), Fixo4::De(e / 2.0L)};
    return t;
}

// Builds the texts that do not depend on the data. Column lists start at row 0 and rewrite the
// title already placed there, so their first item must match the title row.
Tela TelaFixaDecretoAltimetria()
{
    Tela t;
    const QStringList etCqdg = {QStringLiteral(" ET-CQDG"), QStringLiteral("  A"), QStringLiteral("  B"),
                                QStringLiteral("  C"), QStringLiteral("  D")};
    LinhaDeTextos(t, G1, 0,
                  {QStringLiteral(" Classe"), QStringLiteral(" ET-CQDG"), QStringLiteral(" PEC (mm)"),
                   QStringLiteral(" EP (mm)"), QStringLiteral("  PEC (m)"), QStringLiteral("  EP (m)")});
    ColunaDeTextos(t, G1, 0,
                   {QStringLiteral(" Classe"), QStringLiteral("  "), QStringLiteral("  A"), QStringLiteral("  B"),
                    QStringLiteral("  C")});
    ColunaDeTextos(t, G1, 1, etCqdg);
    // These labels and the EP ones below show the factors used in ToleranciasDecretoAltimetria;
    // changing a factor there means changing its text here.
    ColunaDeTextos(t, G1, 2,
                   {QStringLiteral(" PEC (mm)"), QStringLiteral("0.27"), QStringLiteral("1/2"), QStringLiteral("3/5"),
                    QStringLiteral("3/4")});
    ColunaDeTextos(t, G1, 3,
                   {QStringLiteral(" EP (mm)"), QStringLiteral("1/6"), QStringLiteral("1/3"), QStringLiteral("2/5"),
                    QStringLiteral("1/2")});

    LinhaDeTextos(t, G5, 0,
                  {QStringLiteral("Classe"), QStringLiteral(" ET-CQDG"), QStringLiteral("%di(H) < PEC"),
                   QStringLiteral("   RMS < EP"), QStringLiteral("  Resultado")});
    ColunaDeTextos(
        t, G5, 0,
        {QStringLiteral("Classe"), QStringLiteral(""), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ColunaDeTextos(t, G5, 1, etCqdg);

    LinhaDeTextos(t, G2, 0,
                  {QStringLiteral(" Classe"), QStringLiteral(" ET-CQDG"), QStringLiteral("X² tab"),
                   QStringLiteral("X² calc di(H)"), QStringLiteral("Resultado")});
    ColunaDeTextos(t, G2, 0,
                   {QStringLiteral(" Classe"), QStringLiteral("  A+"), QStringLiteral("  A"), QStringLiteral("  B"),
                    QStringLiteral("  C")});
    ColunaDeTextos(t, G2, 1, etCqdg);

    LinhaDeTextos(t, G3, 0,
                  {QStringLiteral("Coord."), QStringLiteral("  t tab"), QStringLiteral("  t calc"),
                   QStringLiteral("  Resultado")});
    t.Celula(G3, 0, 1, QStringLiteral("di(H)"));

    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral(" Altitude (m)")});
    return t;
}

Desfecho ExecutarDecretoAltimetria(Tabela& tabela, const NumeroDigitado& equidistancia, const TOpcoes& opcoes,
                                   TResultadoDecretoAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    return analise::ConduzirComRegistro(retorno, resultado, [&](Execucao& x) {
        // Replaces the whole screen before any step writes to it, so a run that stops early shows
        // the fixed texts plus whatever was filled until then.
        x.tela() = TelaFixaDecretoAltimetria();
        CorpoAltimetria(x, tabela, equidistancia, opcoes, resultado, executorR);
    });
}

Desfecho ExecutarDecretoAltimetria(Tabela& tabela, const QString& equidistancia, const TOpcoes& opcoes,
                                   TResultadoDecretoAltimetria& resultado, const Retorno& retorno, ExecutorR& executorR)
{
    // The parsed temporary lives until the call returns, which covers the run even though
    // PassosAltimetria keeps only a reference to it.
    return ExecutarDecretoAltimetria(tabela, LerNumeroDigitado(equidistancia), opcoes, resultado, retorno, executorR);
}
