/*
 * Runs the planimetric check of a coordinate table against four accuracy classes, and supplies the
 * fixed texts and small rules its window needs. Typed scale and area become tolerances, each
 * record becomes a pair of discrepancies with a resultant and an azimuth, and the records not
 * excluded feed statistics, normality, outlier, t, chi-square, directional and neighbour steps.
 * Those steps are methods of one struct that share results through its members, so they must run
 * in the order set by CorpoPlanimetria. The chosen methodology decides only at the end which
 * results form the verdict and which controls are shown.
 */
#include "analysis/decreto_planimetria.h"

#include <cmath>
#include <cstdint>

#include "analysis/comum_analise.h"
#include "core/erro.h"
#include "core/paralelo.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "stats/direcional.h"
#include "stats/estatisticas.h"
#include "stats/outliers.h"
#include "stats/r_shapiro.h"
#include "stats/tabelas.h"
#include "stats/testes.h"
#include "stats/vizinho.h"

using analise::Execucao;

namespace {

// Fatores das tolerâncias (metros por unidade do denominador da escala).
constexpr long double FatorPec[4] = {0.00028L, 0.0005L, 0.0008L, 0.001L};
// Same order as FatorPec: index 0 is the tightest class and index 3 the loosest. ClassificacaoPec
// relies on that growth when it keeps the first class approved.
constexpr long double FatorEp[4] = {0.00017L, 0.0003L, 0.0005L, 0.0006L};
// Each factor is the EP factor of the same class divided by √2, so that two equal components
// combine into the full EP: 0.0003 / √2 = 0.000212132. A change in FatorEp has to be carried over
// here.
constexpr long double FatorEpResultante[4] = {0.0001202082L, 0.000212132034356L, 0.000353553390594L,
                                              0.000424264068713L};
constexpr long double GrausPorRadiano = 57.295779513082320877L;

// The grid names are keys into the Tela; the fixed texts, the step that fills the values and
// Visibilidade must all use the same one for a table to come out whole.
const QString G1 = QStringLiteral("StringGrid1"); // tolerâncias
const QString G2 = QStringLiteral("StringGrid2"); // qui-quadrado
const QString G3 = QStringLiteral("StringGrid3"); // t de Student
const QString G4 = QStringLiteral("StringGrid4"); // estatísticas
const QString G5 = QStringLiteral("StringGrid5"); // classificação

const QString Passou = QStringLiteral("Passou");
const QString Falhou = QStringLiteral("Falhou");
const QString Aprovado = QStringLiteral("Aprovado");
const QString Reprovado = QStringLiteral("Reprovado");
// Besides being shown, this text is compared in Veredito to decide whether the product is
// accurate, so producer and comparison must keep sharing the constant.
const QString ExisteTendencia = QStringLiteral("Existe Tendência");
const QString NaoHaTendencia = QStringLiteral("Não há Tendência");

// Duas colunas fixas de classe, comuns às grades de classificação e de qui-quadrado.
void ColunasClasse(Tela& t, const QString& grade, const QStringList& decreto, const QStringList& etCqdg)
{
    analise::ColunaDeTextos(t, grade, 0, decreto);
    analise::ColunaDeTextos(t, grade, 1, etCqdg);
}

} // namespace

// Only the denominators, without separators; Veredito puts the "1/" in front when it writes the
// scale.
QStringList EscalasDecretoPlanimetria()
{
    return {QStringLiteral("1000"),   QStringLiteral("2000"),   QStringLiteral("5000"),   QStringLiteral("10000"),
            QStringLiteral("25000"),  QStringLiteral("50000"),  QStringLiteral("100000"), QStringLiteral("250000"),
            QStringLiteral("500000"), QStringLiteral("1000000")};
}

// LerEntradaDecretoPlanimetria accepts unit indices 0 to 2 only, so a fourth unit here would also
// need that range widened.
QStringList UnidadesAreaDecreto() { return {QStringLiteral("km²"), QStringLiteral("ha"), QStringLiteral("m²")}; }

// Tolerances in metres on the ground, from the scale denominator times the class factor. For 10000
// the PEC values are 2.8, 5, 8 and 10 and the EP values 1.7, 3, 5 and 6.
ToleranciasPlanimetria ToleranciasDecretoPlanimetria(Fixo4 escala, int estiloProcessamento)
{
    ToleranciasPlanimetria t;
    const long double m = escala.Valor();
    for (int c = 0; c < 4; ++c) {
        t.Pec[c] = Fixo4::De(m * FatorPec[c]);
        t.Ep[c] = Fixo4::De(m * FatorEp[c]);
        // EpCoordenada is what the chi-square test applies to E and N separately. In style 2 the
        // EP limits the resultant, so each component gets its share: at 1/10000 the first class
        // has 1.2021 instead of 1.7. In style 1 the component keeps the whole EP.
        t.EpCoordenada[c] = estiloProcessamento == 2 ? Fixo4::De(m * FatorEpResultante[c]) : t.Ep[c];
    }
    return t;
}

// Azimuth in degrees, clockwise from north, which is why E goes first in atan2 and N second. (1,
// 1) gives 45, (-1, 0) gives -90 + 360 = 270 and (0, -1) gives 180. Rounding to four decimals can
// reach 360.0000 when E is barely negative and N is large.
Fixo4 AzimuteDiscrepancia(Fixo4 residuoE, Fixo4 residuoN)
{
    // Em double o ângulo erra menos de 1e-12 grau (1e-8 no último decimal): longe de um empate
    // do arredondamento dá o mesmo que a conta em precisão estendida, que fica para os empates.
    // Com ΔN = 0 o double dá o mesmo ±90° ou 0 que o 1e-19 da conta estendida.
    {
        double g = std::atan2(static_cast<double>(residuoE.Bruto()) / 10000.0,
                              static_cast<double>(residuoN.Bruto()) / 10000.0) *
                   (180.0 / 3.14159265358979323846);
        // atan2 answers from -180 to 180, and only a negative E yields a negative angle; testing E
        // instead of the angle keeps both computations on the same branch.
        if (residuoE < Fixo4())
            g += 360.0;
        const double escalado = g * 10000.0;
        // Floor plus fraction rounds to the nearest raw unit by hand. A 45° angle that comes out
        // as 449999.9999999 has floor 449999 and fraction near 1, so it still becomes 450000.
        const double piso = std::floor(escalado);
        const double fracao = escalado - piso;
        // Only fractions within 1e-6 of one half leave this block and pay for the extended
        // computation; the margin must stay wider than the double error in the last decimal, or a
        // tie could be decided wrongly.
        if (std::fabs(fracao - 0.5) > 1e-6)
            return Fixo4::DeBruto(static_cast<std::int64_t>(piso) + (fracao > 0.5 ? 1 : 0));
    }
    // O 1e-19 evita atan2(0, 0) indefinido: um ponto sem discrepância fica com azimute 0.
    long double graus = std::atan2(residuoE.Valor(), residuoN.Valor() + 1e-19L) * GrausPorRadiano;
    if (residuoE < Fixo4())
        graus += 360.0L;
    return Fixo4::De(graus);
}

// Builds headings and constant columns only; row 0 is the heading and rows 1 to 4 are the classes.
// The steps later write their values at literal column and row numbers, so moving a heading here
// means moving the matching Celula calls.
Tela TelaFixaDecretoPlanimetria()
{
    Tela t;
    // The two class scales are offset by one row: the first ET-CQDG class has no counterpart in
    // the decree, and ET-CQDG B stands beside decree A. Row c + 1 corresponds to index c of the
    // tolerance arrays.
    const QStringList decreto = {QStringLiteral(" Classe"), QStringLiteral("  "), QStringLiteral("  A"),
                                 QStringLiteral("  B"), QStringLiteral("  C")};
    const QStringList etCqdg = {QStringLiteral(" ET-CQDG"), QStringLiteral("  A"), QStringLiteral("  B"),
                                QStringLiteral("  C"), QStringLiteral("  D")};
    ColunasClasse(t, G1, decreto, etCqdg);
    // These are FatorPec and, in the next column, FatorEp written in millimetres: 0.00028 m is
    // 0,280 mm. They are typed by hand, so they do not follow a change in the factors.
    analise::ColunaDeTextos(t, G1, 2,
                            {QStringLiteral(" PEC (mm)"), QStringLiteral("0,280"), QStringLiteral("0,500"),
                             QStringLiteral("0,800"), QStringLiteral("1,000")});
    analise::ColunaDeTextos(t, G1, 3,
                            {QStringLiteral(" EP (mm)"), QStringLiteral("0,170"), QStringLiteral("0,300"),
                             QStringLiteral("0,500"), QStringLiteral("0,600")});
    analise::LinhaDeTextos(t, G1, 0, {QStringLiteral(" PEC (m)"), QStringLiteral(" EP (m)")}, 4);

    ColunasClasse(t, G5,
                  {QStringLiteral("Classe"), QStringLiteral(" "), QStringLiteral(" A"), QStringLiteral(" B"),
                   QStringLiteral(" C")},
                  {QStringLiteral("ET-CQDG"), QStringLiteral(" A"), QStringLiteral(" B"), QStringLiteral(" C"),
                   QStringLiteral(" D")});
    // Starts at column 2 and reaches column 6, the same columns ClassificacaoPec fills: three
    // percentages, the dispersion test and the final result.
    analise::LinhaDeTextos(t, G5, 0,
                           {QStringLiteral("  %di(E) < PEC"), QStringLiteral("  %di(N) < PEC"),
                            QStringLiteral(" %di(abs) < PEC"), QStringLiteral("  RMS < EP"),
                            QStringLiteral("Resultado")},
                           2);

    ColunasClasse(t, G2, decreto, etCqdg);
    analise::LinhaDeTextos(t, G2, 0,
                           {QStringLiteral("  X² tab"), QStringLiteral("  X² di(E)"), QStringLiteral("  X² di(N)"),
                            QStringLiteral("Resultado")},
                           2);

    // Rows 1 to 3 follow the order E, N, resultant of the array tcalc in TendenciaT.
    analise::ColunaDeTextos(
        t, G3, 0,
        {QStringLiteral("Coord."), QStringLiteral("di(E)"), QStringLiteral("di(N)"), QStringLiteral("di(abs)")});
    analise::LinhaDeTextos(t, G3, 0,
                           {QStringLiteral("  t tab"), QStringLiteral("  t calc"), QStringLiteral("Resultado")}, 1);

    analise::CabecalhoEstatisticas(t, {QStringLiteral("Estatísticas"), QStringLiteral("Este"), QStringLiteral("Norte"),
                                       QStringLiteral("Posicional")});
    return t;
}

// Tells which cells to dim because they do not weigh in the decision. In style 1 that is the
// resultant's percentage, in style 2 the percentages of E and N, matching the two branches of
// ClassificacaoPec. The whole chi-square grid is dimmed unless methodology 3 is chosen.
bool CelulaEsmaecidaPlanimetria(const QString& grade, int coluna, const TOpcoes& opcoes)
{
    if (grade == G5) {
        if (opcoes.EstiloProcessamento == 1)
            return coluna == 4;
        if (opcoes.EstiloProcessamento == 2)
            return coluna == 2 || coluna == 3;
        return false;
    }
    if (grade == G2)
        return opcoes.Metodologia != 3;
    return false;
}

// One biased test is enough for the answer. Resumo uses this for methodologies 1 and 2; in
// methodology 3 the t result stands alone. Only the two constants can come out, which lets
// Veredito compare the line by text.
QString LinhaTendenciaPlanimetria(const QString& resultadoTStudent, const QString& resultadoDirecional)
{
    // "Inconclusivo" no t não decide sozinho: vale o que a direcional disser.
    if (resultadoTStudent == TextoTendencioso || resultadoDirecional == TextoTendencioso)
        return ExisteTendencia;
    return NaoHaTendencia;
}

namespace {

// √(ΔE² + ΔN²) dos dois valores arredondados. Com as componentes abaixo de 2^26 décimos de
// milésimo (6,7 km) a raiz inteira arredondada é a da conta estendida: √D² fica a mais de
// 1/(8√D²) de um meio, muito acima do erro da conta estendida.
Fixo4 ResultanteDiscrepancia(Fixo4 de, Fixo4 dn)
{
    constexpr std::int64_t limite = std::int64_t{1} << 26;
    // Both ends are strict, so each square stays below 2^52 and their sum below 2^53, with no
    // overflow in 64 bits. The distance is taken from the origin to the point (ΔE, ΔN).
    if (de.Bruto() > -limite && de.Bruto() < limite && dn.Bruto() > -limite && dn.Bruto() < limite)
        return DistanciaVizinho(PontoVizinho{}, PontoVizinho{de, dn});
    return Fixo4::De(std::sqrt(de.Valor() * de.Valor() + dn.Valor() * dn.Valor()));
}

} // namespace

// Produces two sets of results with different indexing. The vectors for the fields and the
// PorRegistro ones have one entry per record, excluded ones included; the lists e, n, abs, azimute
// and referencia keep only the participants. An index from one set must not be used in the other
// after an exclusion.
DiscrepanciasPlanimetricas CalcularDiscrepanciasPlanimetricas(Tabela& t, const QString& campoExclusao)
{
    const int iEi = analise::IndiceCampo(t, campos::EImagem);
    const int iNi = analise::IndiceCampo(t, campos::NImagem);
    const int iEc = analise::IndiceCampo(t, campos::ECampo);
    const int iNc = analise::IndiceCampo(t, campos::NCampo);
    // An empty field name means no exclusion and becomes -1. The loop further down still reads one
    // flag per record, so the logical column has to come back with an entry for each of them.
    const int iEx = campoExclusao.isEmpty() ? -1 : analise::IndiceCampo(t, campoExclusao);

    // Uma passada lê os campos de todos os registros; as contas, sobre as colunas lidas, ficam
    // repartidas entre as threads mesmo numa tabela pequena (os registros, não).
    Tabela::ColunasLidas lidas = t.LerColunas({iEi, iNi, iEc, iNc}, {iEx});
    const std::vector<double>&ei = lidas.numeros[0], &ni = lidas.numeros[1];
    const std::vector<double>&ec = lidas.numeros[2], &nc = lidas.numeros[3];
    DiscrepanciasPlanimetricas l;
    const std::size_t total = ei.size();
    // The lists start at full size so that each record can be written at its own index from the
    // threads; the excluded ones are squeezed out afterwards, in a single thread.
    l.e.resize(qsizetype(total));
    l.n.resize(qsizetype(total));
    l.abs.resize(qsizetype(total));
    l.azimute.resize(qsizetype(total));
    l.referencia.resize(qsizetype(total));
    l.absPorRegistro.resize(total);
    // Moves only the logical column; ei, ni, ec and nc are references into the numeric ones, so
    // lidas must stay alive and those columns unmoved until the loop ends.
    l.excluidoPorRegistro = std::move(lidas.logicos[0]);
    for (std::vector<double>* c : {&l.campoE, &l.campoN, &l.campoAbs, &l.campoAzimute})
        c->resize(total);
    // Taken once, after the resizes and before the threads start. Non-const access to a QVector
    // can detach its data, which must not happen inside the parallel loop, and a resize during it
    // would leave these pointers dangling.
    Fixo4 *pe = l.e.data(), *pn = l.n.data(), *pa = l.abs.data(), *paz = l.azimute.data();
    PontoVizinho* pref = l.referencia.data();
    // Iteration k writes only at position k of each output and reads no other position, so blocks
    // with separate ranges need no lock.
    ParaleloPara(total, 1024, [&](std::size_t ini, std::size_t fim) {
        for (std::size_t k = ini; k < fim; ++k) {
            // The image coordinate goes first and the field one second, here and for N. Swapping
            // only one of the pairs would change the azimuths without changing the resultant, so
            // the mistake would not show in the PEC percentages.
            const Fixo4 de = Fixo4::DeDiferenca(ei[k], ec[k]);
            const Fixo4 dn = Fixo4::DeDiferenca(ni[k], nc[k]);
            // A resultante sai dos dois valores já arredondados.
            const Fixo4 da = ResultanteDiscrepancia(de, dn);
            const Fixo4 az = AzimuteDiscrepancia(de, dn);
            l.campoE[k] = de.ComoDouble();
            l.campoN[k] = dn.ComoDouble();
            l.campoAbs[k] = da.ComoDouble();
            l.campoAzimute[k] = az.ComoDouble();
            // A resultante como fica no campo, lida de volta (a dos outliers).
            l.absPorRegistro[k] =
                std::abs(da.Bruto()) <= Fixo4::LimiteDoubleExato ? da : Fixo4::DeDouble(l.campoAbs[k]);
            pe[k] = de;
            pn[k] = dn;
            pa[k] = da;
            paz[k] = az;
            // The neighbour test works on where the control points lie in the field, so it takes
            // the field coordinates and not the discrepancies.
            pref[k] = PontoVizinho{Fixo4::DeDouble(ec[k]), Fixo4::DeDouble(nc[k])};
        }
    });
    // Só os que participam ficam nas listas, na ordem dos registros.
    qsizetype m = 0;
    // Compacts in place: m is the next free position and never passes j, so no value is
    // overwritten before it is read. With the middle one of three records excluded, record 2 is
    // copied to position 1 and m ends at 2.
    for (std::size_t i = 0; i < total; ++i) {
        if (l.excluidoPorRegistro[i])
            continue;
        const auto j = qsizetype(i);
        // Until the first exclusion m and j are equal and the copy would be onto itself.
        if (m != j) {
            pe[m] = pe[j];
            pn[m] = pn[j];
            pa[m] = pa[j];
            paz[m] = paz[j];
            pref[m] = pref[j];
        }
        ++m;
    }
    // The length after this cut is the number of participants; Discrepancias reads it as n. With
    // every record excluded the lists end up empty.
    l.e.resize(m);
    l.n.resize(m);
    l.abs.resize(m);
    l.azimute.resize(m);
    l.referencia.resize(m);
    return l;
}

// Moves the four field vectors out of l, so the same l must not be written twice. The participant
// lists remain intact and later steps go on using them. The marks, when given, need one entry per
// record.
void GravarDiscrepanciasPlanimetricas(Tabela& t, DiscrepanciasPlanimetricas& l, std::vector<char> grosseiro)
{
    QVector<Tabela::Coluna> colunas = {{analise::IndiceCampo(t, campos::ResiduoE), std::move(l.campoE), {}},
                                       {analise::IndiceCampo(t, campos::ResiduoN), std::move(l.campoN), {}},
                                       {analise::IndiceCampo(t, campos::ResiduoAbs), std::move(l.campoAbs), {}},
                                       {analise::IndiceCampo(t, campos::Azimute), std::move(l.campoAzimute), {}}};
    // An empty vector means that no marks were computed, and the Grosseiro column is then left out
    // of the write instead of being cleared.
    if (!grosseiro.empty())
        colunas.append({analise::IndiceCampo(t, campos::Grosseiro), {}, std::move(grosseiro)});
    // Todos os campos de todos os registros numa passada, gravados com a tabela no fim da execução.
    t.DefinirColunas(colunas);
    // Leaves the cursor on the first record.
    t.First();
}

// Computes and writes in one go, without outlier marks. The returned value still has the
// participant lists, but its four field vectors have already been handed to the table.
DiscrepanciasPlanimetricas GravarDiscrepanciasPlanimetricas(Tabela& t, const QString& campoExclusao)
{
    DiscrepanciasPlanimetricas l = CalcularDiscrepanciasPlanimetricas(t, campoExclusao);
    GravarDiscrepanciasPlanimetricas(t, l, {});
    return l;
}

namespace {

// Os passos da execução planimétrica, na ordem em que rodam; o que um passo deixa para os
// seguintes fica nos membros.
struct PassosPlanimetria {
    // Keeps references to all its arguments, so they must outlive the object; in CorpoPlanimetria
    // it lives only as long as the call.
    PassosPlanimetria(Execucao& execucao, Tabela& tabela, const ValoresDecretoPlanimetria& e, const TOpcoes& opcoes,
                      TResultadoDecretoPlanimetria& resultado, ExecutorR& executor)
        : x(execucao), t(tabela), entrada(e), o(opcoes), r(resultado), executorR(executor), tela(execucao.tela())
    {
    }

    Execucao& x;
    Tabela& t;
    const ValoresDecretoPlanimetria& entrada;
    const TOpcoes& o;
    TResultadoDecretoPlanimetria& r;
    ExecutorR& executorR;
    // The same object as x.tela(), already holding the fixed texts when the steps start to write
    // on it.
    Tela& tela;

    // Every record, excluded ones included, while n below counts only the participants.
    // Percentages and degrees of freedom use n.
    int total = 0;
    Fixo4 escala, area;
    ToleranciasPlanimetria tol;
    // EP of the reference class for the outlier step, taken from tol.Ep because that step works on
    // the resultant and not on a single coordinate.
    Fixo4 epReferencia;
    DiscrepanciasPlanimetricas l;
    bool pendentes = false; // discrepâncias calculadas e ainda não gravadas
    int n = 0;
    EstatisticasDiscrepancias eE, eN, eA;
    // resumo joins the decisions of E and N alone, and the t and chi-square steps receive it;
    // decisao2D is only shown.
    QString decisaoE, decisaoN, decisao2D, resumo;
    QString classePec;
    Fixo4 tE, tN, tA;
    QuiPorClasse quiE{}, quiN{};
    Fixo4 quiTab, tTab;
    ResultadoPrecisaoClasses prec;
    QString tStudent;
    ResultadoDirecional dir;
    ResultadoVizinho viz;
    QString linhaTendencia;

    // Pontos bastantes, escala e área presentes, numéricas e maiores que zero; guarda a escala e a área.
    void ConferirParametros();

    // Total de pontos, opções válidas e as tolerâncias PEC/EP das classes na escala.
    void Tolerancias();

    // Discrepâncias gravadas na tabela e as estatísticas de E, N e da resultante.
    void Discrepancias();

    // Normalidade das três listas pelo teste escolhido nas opções.
    void Normalidade();

    // Outliers marcados pelo EP da classe de referência, gravados com as discrepâncias.
    void Outliers();

    // As discrepâncias calculadas e ainda não gravadas vão para a tabela sem o Grosseiro (uma
    // execução que para antes dos outliers deixa a tabela como deixava).
    void GravarPendentes();

    // Classificação PEC/EP: percentuais dentro do PEC e a dispersão contra o EP, classe a classe.
    void ClassificacaoPec();

    // Valores calculados e tabelados dos testes t e qui-quadrado.
    void TestesTQui();

    // Classificação da precisão pelo qui-quadrado.
    void PrecisaoQuiQuadrado();

    // Tendência pelo t de Student em cada componente.
    void TendenciaT();

    // Média direcional e variância circular dos azimutes.
    void Direcional();

    // Vizinho mais próximo das três ordens sobre a área de estudo.
    void Vizinho();

    // Página de resumo e a linha de tendência da metodologia.
    void Resumo();

    // Precisão e acurácia pela metodologia escolhida.
    void Veredito();

    // Controles à vista conforme a metodologia.
    void Visibilidade();

    // Contagem dos pontos inseridos e o fim comum.
    void Concluir();
};

// The checks stop at the first problem and their order decides which message is seen: number of
// records, empty fields, scale value, unit, area value. No return follows Avisar, so the code
// counts on it not coming back.
void PassosPlanimetria::ConferirParametros()
{
    total = t.RecordCount();
    // A first test on all records; Discrepancias checks again with the participants alone, since
    // exclusions may take the count too low.
    if (total < analise::MinimoRegistros)
        x.Avisar(analise::MensagemPoucosRegistros);
    if (entrada.escala.Vazio())
        x.Avisar(QStringLiteral("Escala inadequada! Por favor insira uma escala válida."));
    if (entrada.area.Vazio())
        x.Avisar(QStringLiteral("Insira o valor da área de estudo..."));
    escala = analise::LerValorDigitado(entrada.escala);
    analise::ExigirPositivo(x, escala, QStringLiteral("Escala inadequada! A escala deve ser maior que zero."));
    r.Escala = escala;
    // Set once the scale is accepted, so a refusal of the unit or the area still leaves the result
    // marked as executed, with Escala filled and Area not.
    r.Executada = true;
    // A área já veio em m² (a potência da unidade aplicada aos algarismos digitados).
    if (entrada.unidade == UnidadeArea::Invalida)
        x.Avisar(QStringLiteral("Unidade da área de estudo inválida."));
    area = analise::LerValorDigitado(entrada.area);
    analise::ExigirPositivo(x, area, QStringLiteral("Área de estudo inadequada! A área deve ser maior que zero."));
    r.Area = area;
}

void PassosPlanimetria::Tolerancias()
{
    tela.Rotulo(QStringLiteral("Label10"), QStringLiteral("Nº Total de pontos: ") + TextoGeral(total));
    // The later steps test only for style 1 or 2 and treat the rest as the other case, so an
    // unknown value has to be refused here.
    if (o.EstiloProcessamento != 1 && o.EstiloProcessamento != 2)
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Decreto 89.817 / ET-CQDG."));
    if (!analise::MetodologiaValida(o.Metodologia))
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Acurácia Posicional."));
    tol = ToleranciasDecretoPlanimetria(escala, o.EstiloProcessamento);
    // Needs tol already computed, and tol needs the scale kept by ConferirParametros.
    epReferencia = tol.Ep[analise::IndiceClasseReferencia(o.ClasseReferenciaEP)];
    analise::ColunasPecEp(tela, tol.Pec, tol.Ep);
}

// Reads and computes the discrepancies, then the statistics of the three lists. The table is not
// written here: the values wait in l until Outliers can send them together with the marks.
void PassosPlanimetria::Discrepancias()
{
    // A contagem só serve à recusa do Shapiro-Wilk longo.
    if (o.TesteNormalidade == 2)
        analise::RecusarShapiroLongo(o.TesteNormalidade, analise::ContarParticipantes(t, campos::Exclusao),
                                     QStringLiteral("E"), true);
    l = CalcularDiscrepanciasPlanimetricas(t, campos::Exclusao);
    // Raised before the next check on purpose: if too few points remain, the run stops but
    // CorpoPlanimetria still writes the discrepancies already computed.
    pendentes = true;
    x.Progredir(10);
    n = l.e.size();
    const int excluidos = total - n;
    analise::ExigirPontosSuficientes(x, n);
    // As três listas são independentes: cada uma na sua thread.
    const QVector<Fixo4>* listas[3] = {&l.e, &l.n, &l.abs};
    // Same order as listas; each index writes its own member, so the three threads share no
    // destination.
    EstatisticasDiscrepancias* destinos[3] = {&eE, &eN, &eA};
    ParaleloPara(3, 1, [&](std::size_t ini, std::size_t fim) {
        for (std::size_t k = ini; k < fim; ++k)
            *destinos[k] = CalcularEstatisticas(*listas[k], o.TipoRMS);
    });
    r.PontosExcluidos = excluidos;
    r.Media_E = eE.Media;
    r.Media_N = eN.Media;
    r.Media_Abs = eA.Media;
    r.Rms_E = eE.Rms;
    r.Rms_N = eN.Rms;
    r.Rms_Abs = eA.Rms;
    tela.Rotulo(QStringLiteral("Label11"),
                QStringLiteral("Nº de pontos excluídos do cálculo: ") + TextoGeral(excluidos));
    x.Progredir(20);
    r.DesvPad_E = eE.DesvPad;
    r.DesvPad_N = eN.DesvPad;
    r.DesvPad_Abs = eA.DesvPad;
    analise::ColunaEstatisticas(tela, 1, TextosColunaEstatisticas(eE, true));
    analise::ColunaEstatisticas(tela, 2, TextosColunaEstatisticas(eN, true));
    analise::ColunaEstatisticas(tela, 3, TextosColunaEstatisticas(eA, true));
}

// Runs Jarque-Bera on the statistics already computed or Shapiro-Wilk on the lists themselves, and
// shows only the panel of the chosen test. Both branches must fill the three decisions, because
// the summary after them does not know which test ran.
void PassosPlanimetria::Normalidade()
{
    if (o.TesteNormalidade == 1) {
        x.Mostrar({QStringLiteral("PainelShapiroWilk")}, false);
        x.Mostrar({QStringLiteral("PainelJarqueBera")}, true);
        const ResultadoJarqueBera jE = TesteJarqueBera(eE, o.NivelJarqueBera);
        const ResultadoJarqueBera jN = TesteJarqueBera(eN, o.NivelJarqueBera);
        const ResultadoJarqueBera jA = TesteJarqueBera(eA, o.NivelJarqueBera);
        r.JarqueBera_E = jE.Bcalc;
        r.JarqueBera_N = jN.Bcalc;
        r.JarqueBera_2D = jA.Bcalc;
        // The three lists have the same number of points and the same level, so the tabulated
        // value of E serves for all.
        r.JarqueBeraTab = jE.Btab;
        tela.Rotulo(QStringLiteral("LabelBcalcE"), QStringLiteral("Bcalc E = ") + TextoGeral(jE.Bcalc));
        tela.Rotulo(QStringLiteral("LabelBcalcN"), QStringLiteral("Bcalc N = ") + TextoGeral(jN.Bcalc));
        tela.Rotulo(QStringLiteral("LabelBcalc2D"), QStringLiteral("Bcalc 2D = ") + TextoGeral(jA.Bcalc));
        tela.Rotulo(QStringLiteral("LabelBtab"), QStringLiteral("Btab = ") + TextoGeral(jE.Btab));
        decisaoE = jE.Decisao;
        decisaoN = jN.Decisao;
        decisao2D = jA.Decisao;
        tela.Rotulo(QStringLiteral("LabelDecisaoJbE"), decisaoE);
        tela.Rotulo(QStringLiteral("LabelDecisaoJbN"), decisaoN);
        tela.Rotulo(QStringLiteral("LabelDecisaoJb2D"), decisao2D);
    } else if (o.TesteNormalidade == 2) {
        x.Mostrar({QStringLiteral("PainelJarqueBera")}, false);
        x.Mostrar({QStringLiteral("PainelShapiroWilk")}, true);
        x.Lugar(QStringLiteral("PainelShapiroWilk"), 1);
        // The results come back in the order of the lists passed: 0 is E, 1 is N and 2 is the
        // resultant. The callback keeps the window attended while the calculation is running.
        const ResultadoShapiro sw = analise::ShapiroComAlternativa(
            o.MotorShapiroWilk, executorR, QLatin1String(BaseSwDl), {l.e, l.n, l.abs},
            {QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("2D")}, [this] { x.Aguardar(); });
        r.ShapiroW_E = sw[0].W;
        r.ShapiroW_N = sw[1].W;
        r.ShapiroW_2D = sw[2].W;
        r.ShapiroP_E = sw[0].P;
        r.ShapiroP_N = sw[1].P;
        r.ShapiroP_2D = sw[2].P;
        decisaoE = DecisaoShapiroWilk(sw[0].P, o.NivelShapiroWilk);
        decisaoN = DecisaoShapiroWilk(sw[1].P, o.NivelShapiroWilk);
        decisao2D = DecisaoShapiroWilk(sw[2].P, o.NivelShapiroWilk);
        // The labels are written in the order N, E, 2D, while sw is in the order E, N, 2D, hence
        // the indices 1, 0, 2. The decisions are already reordered here and so are read with k:
        // for k = 0 the suffix is N, the values come from sw[1] and the decision is decisaoN.
        const QString decisoes[3] = {decisaoN, decisaoE, decisao2D};
        const char* sufixos[3] = {"N", "E", "2D"};
        const int indices[3] = {1, 0, 2};
        for (int k = 0; k < 3; ++k) {
            const QString s = QLatin1String(sufixos[k]);
            tela.Rotulo(QStringLiteral("LabelWcalc") + s,
                        QStringLiteral("Wcalc %1 = ").arg(s) + TextoGeral(sw[indices[k]].W));
            tela.Rotulo(QStringLiteral("LabelPvalor") + s,
                        QStringLiteral("p-value %1 = ").arg(s) + TextoGeral(sw[indices[k]].P));
            tela.Rotulo(QStringLiteral("LabelDecisaoSw") + s, decisoes[k]);
        }
    } else {
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Testes Estatísticos."));
    }
    resumo = ResumoNormalidade({decisaoE, decisaoN});
    r.ResultadoNormalidade = resumo;
    x.Progredir(30);
}

// Called when a step fails between the calculation and the outliers. It does nothing if the
// discrepancies were never completed or have already been written.
void PassosPlanimetria::GravarPendentes()
{
    if (!pendentes)
        return;
    // Lowered before the write, which empties the field vectors of l; a second attempt would have
    // nothing valid to send.
    pendentes = false;
    GravarDiscrepanciasPlanimetricas(t, l, {});
}

// Marks gross errors without removing them: the participant lists and the statistics stay as they
// were, so the later tests still count the marked points.
void PassosPlanimetria::Outliers()
{
    // A resultante de cada registro já calculada: sem reler a tabela; o Grosseiro vai para a
    // tabela na mesma passada que as discrepâncias.
    std::vector<char> marcas;
    const ResultadoOutliers out =
        ClassificarOutliers(l.absPorRegistro, l.excluidoPorRegistro, eA.Media, epReferencia, o, marcas);
    pendentes = false;
    GravarDiscrepanciasPlanimetricas(t, l, std::move(marcas));
    r.LimiteOutlier = out.LimiteOutlier;
    r.OutliersDetectados = out.OutliersDetectados;
    // The test looks at the resultant only, so E and N get a dash and the count goes in the third
    // column.
    tela.Celula(G4, 1, 11, QStringLiteral("-"));
    tela.Celula(G4, 2, 11, QStringLiteral("-"));
    tela.Celula(G4, 3, 11, TextoGeral(out.OutliersDetectados));
    x.Progredir(40);
}

// A class is approved when at least 90% of the points lie within its PEC and the dispersion does
// not exceed its EP. With 20 points, 18 inside give 90% and pass, 17 give 85% and fail. Style 1
// demands this of E and N separately, style 2 of the resultant.
void PassosPlanimetria::ClassificacaoPec()
{
    const Fixo4 dispE = MedidaDispersaoEscolhida(eE, o.MedidaDispersao);
    const Fixo4 dispN = MedidaDispersaoEscolhida(eN, o.MedidaDispersao);
    const Fixo4 dispA = MedidaDispersaoEscolhida(eA, o.MedidaDispersao);
    const Fixo4 noventa = Fixo4::De(90.0L);
    classePec = TextoSemClassificacao;
    for (int c = 0; c < 4; ++c) {
        // A resultante nunca é negativa: |d| é ela mesma.
        const Fixo4 pE = Fixo4::De(analise::Percentual(analise::ContarDentro(l.e, tol.Pec[c]), n));
        const Fixo4 pN = Fixo4::De(analise::Percentual(analise::ContarDentro(l.n, tol.Pec[c]), n));
        const Fixo4 pA = Fixo4::De(analise::Percentual(analise::ContarDentro(l.abs, tol.Pec[c]), n));
        tela.Celula(G5, 2, c + 1, TextoFixo3(pE));
        tela.Celula(G5, 3, c + 1, TextoFixo3(pN));
        tela.Celula(G5, 4, c + 1, TextoFixo3(pA));
        bool passou, aprovado;
        if (o.EstiloProcessamento == 1) {
            // A dispersion equal to the EP still passes, and the worse of the two components
            // decides.
            passou = tol.Ep[c] >= dispE && tol.Ep[c] >= dispN;
            aprovado = pE >= noventa && pN >= noventa && passou;
        } else {
            passou = tol.Ep[c] >= dispA;
            aprovado = pA >= noventa && passou;
        }
        // This column shows the dispersion test alone, so a row can read Passou and still end as
        // Reprovado for lack of points within the PEC.
        tela.Celula(G5, 5, c + 1, passou ? Passou : Falhou);
        tela.Celula(G5, 6, c + 1, aprovado ? Aprovado : Reprovado);
        // The loop goes from the tightest class to the loosest, and the initial text marks that
        // none has been found yet; the first approval stays and later ones do not replace it.
        if (aprovado && classePec == TextoSemClassificacao)
            classePec = TextoClasse(c);
    }
    for (int c = 0; c < 4; ++c) {
        r.Pec[c] = tol.Pec[c];
        r.Ep[c] = tol.Ep[c];
    }
    r.ClassePec = classePec;
    x.Progredir(55);
}

// Computes the calculated and tabulated values together; PrecisaoQuiQuadrado and TendenciaT only
// compare and show them, so this has to run before both.
void PassosPlanimetria::TestesTQui()
{
    tE = TesteTendenciaT(eE);
    tN = TesteTendenciaT(eN);
    tA = TesteTendenciaT(eA);
    quiE = {};
    quiN = {};
    for (int c = 0; c < 4; ++c) {
        // Uses the EP per coordinate, not tol.Ep, since E and N are tested one at a time.
        quiE[c] = TestePrecisaoQuiQuadrado(eE, tol.EpCoordenada[c]);
        quiN[c] = TestePrecisaoQuiQuadrado(eN, tol.EpCoordenada[c]);
    }
    // Degrees of freedom: 20 participants give 19. E and N have the same n, so one tabulated value
    // of each kind is enough.
    const int nu = n - 1;
    quiTab = QuiQuadradoTabelado(nu, o.NivelQuiQuadrado);
    tTab = TTabelado(nu, o.NivelTStudent);
    r.TCalc_E = tE;
    r.TCalc_N = tN;
    r.QuiCalc_E = quiE;
    r.QuiCalc_N = quiN;
    r.QuiTab = quiTab;
    r.TTab = tTab;
    x.Progredir(60);
}

void PassosPlanimetria::PrecisaoQuiQuadrado()
{
    prec = ClassificarPrecisao({quiE, quiN}, quiTab, o.ConsiderarNormalidade, resumo);
    // The tabulated value is the same for the four classes and is written only in the first row.
    tela.Celula(G2, 2, 1, TextoGeral(quiTab));
    for (int c = 0; c < 4; ++c) {
        tela.Celula(G2, 3, c + 1, TextoGeral(quiE[c]));
        tela.Celula(G2, 4, c + 1, TextoGeral(quiN[c]));
        tela.Celula(G2, 5, c + 1, prec.TextoClasse[c]);
    }
    r.ClasseQuiQuadrado = prec.ClasseQuiQuadrado;
}

// All three calculated values are shown against the same tabulated one, but only E and N enter the
// verdict; the resultant's row is informative.
void PassosPlanimetria::TendenciaT()
{
    const Fixo4 tcalc[3] = {tE, tN, tA};
    bool passa[3];
    for (int k = 0; k < 3; ++k) {
        passa[k] = PassaTendencia(tcalc[k], tTab);
        analise::LinhaTStudent(tela, k + 1, tTab, tcalc[k], TextoTendenciaLista(passa[k]));
    }
    tStudent = VeredictoTendencia({passa[0], passa[1]}, o.ConsiderarNormalidade, resumo);
    r.ResultadoTStudent = tStudent;
    x.Progredir(70);
}

// Uses the azimuths of the participants only. A point without discrepancy is in the list too, with
// azimuth 0, and so counts as pointing north.
void PassosPlanimetria::Direcional()
{
    dir = EstatisticaDirecional(l.azimute);
    tela.Rotulo(QStringLiteral("LabelSomaSenos"), QStringLiteral("Somatório sen(Az) = ") + TextoGeral(dir.SomaSenos));
    tela.Rotulo(QStringLiteral("LabelSomaCossenos"),
                QStringLiteral("Somatório cos(Az) = ") + TextoGeral(dir.SomaCossenos));
    tela.Rotulo(QStringLiteral("LabelMediaDirecional"),
                QStringLiteral("Média Direcional = ") + TextoGeral(dir.MediaDirecional) + QStringLiteral("º"));
    tela.Rotulo(QStringLiteral("LabelVarianciaCircular"),
                QStringLiteral("Variância Circular = ") + TextoGeral(dir.VarianciaCircular));
    x.Mostrar({QStringLiteral("ImagemMarcador")}, true);
    x.Lugar(QStringLiteral("ImagemMarcador"), FaixaMarcadorVariancia(dir.VarianciaCircular));
    r.MediaDirecional = dir.MediaDirecional;
    r.VarianciaCircular = dir.VarianciaCircular;
    r.ResultadoDirecional = dir.Resultado;
    x.Progredir(80);
}

// The area must be in square metres, like the coordinates in metres, and positive;
// ConferirParametros has already ensured the latter. Order k goes to index k of the results and to
// the labels ending in k + 1.
void PassosPlanimetria::Vizinho()
{
    viz = TesteVizinhoMaisProximo(l.referencia, area);
    for (int k = 0; k < 3; ++k) {
        const ResultadoOrdemVizinho& v = viz.Ordens[k];
        const QString s = QString::number(k + 1);
        tela.Rotulo(QStringLiteral("LabelRObservado") + s, QStringLiteral("R observado = ") + TextoGeral(v.RObservado));
        tela.Rotulo(QStringLiteral("LabelREsperado") + s, QStringLiteral("R esperado = ") + TextoGeral(v.REsperado));
        tela.Rotulo(QStringLiteral("LabelIndiceR") + s, QStringLiteral("Índice R = ") + TextoGeral(v.IndiceR));
        tela.Rotulo(QStringLiteral("LabelZCalculado") + s,
                    QStringLiteral("Z calculado = ") + TextoGeral(v.Z) + QStringLiteral("   SE= ") + TextoGeral(v.SE));
        tela.Rotulo(QStringLiteral("LabelPadrao") + s, v.Padrao);
        tela.Rotulo(QStringLiteral("LabelSignificancia") + s, v.Significancia);
        r.VizinhoR[k] = v.IndiceR;
        r.VizinhoZcalc[k] = v.Z;
        r.VizinhoPadrao[k] = v.Padrao;
        r.VizinhoSignificancia[k] = v.Significancia;
    }
    tela.Rotulo(QStringLiteral("LabelZTabelado"), QStringLiteral("Z tabelado = ") + TextoGeral(viz.ZTabelado));
    r.VizinhoZtab = viz.ZTabelado;
    x.Progredir(90);
}

// Gathers texts from the earlier steps, so it must come after all the tests. It also fixes
// linhaTendencia, which Veredito needs.
void PassosPlanimetria::Resumo()
{
    tela.Rotulo(QStringLiteral("Label68"), tStudent);
    tela.Rotulo(QStringLiteral("Label69"), dir.Resultado);
    tela.Rotulo(QStringLiteral("Label66"), classePec);
    tela.Rotulo(QStringLiteral("Label67"), prec.ClasseQuiQuadrado);
    tela.Rotulo(QStringLiteral("Label89"), resumo);
    tela.Rotulo(QStringLiteral("Label14"), viz.Ordens[0].PalavraPadrao);
    tela.Rotulo(QStringLiteral("Label22"), viz.Ordens[1].PalavraPadrao);
    tela.Rotulo(QStringLiteral("Label45"), viz.Ordens[2].PalavraPadrao);
    // In methodology 3 the t text is passed on as it came, and it may be something other than the
    // two constants, for instance an inconclusive result.
    linhaTendencia = o.Metodologia == 3 ? tStudent : LinhaTendenciaPlanimetria(tStudent, dir.Resultado);
    tela.Rotulo(RotuloResultadoTendencia, linhaTendencia);
    tela.CorResultado(RotuloResultadoTendencia, linhaTendencia);
    x.veredito().tendencia = linhaTendencia;
    r.ResultadoTendencia = linhaTendencia;
}

// Turns the results into the precision and accuracy texts of the chosen methodology. Methodology 1
// reports the PEC class, 2 also requires the absence of a trend, and 3 reports the chi-square and
// t results side by side.
void PassosPlanimetria::Veredito()
{
    const QString m = TextoGeral(escala);
    QString precisao, acuracia;
    switch (o.Metodologia) {
    case 1:
        precisao = classePec;
        acuracia = QStringLiteral("Classificação pelo Decreto 89.817: ") + QLatin1Char('\r') + classePec +
                   QStringLiteral(" na escala 1/") + m;
        break;
    case 2:
        precisao = classePec;
        // Both conditions are needed: a class without a trend-free result, or no trend without a
        // class, gives the not accurate text.
        if (linhaTendencia != ExisteTendencia && classePec != TextoSemClassificacao)
            acuracia = QStringLiteral("Produto Acurado para a ") + classePec + QStringLiteral(" na escala 1/") + m;
        else
            acuracia = QStringLiteral("Produto Não Acurado");
        break;
    // Only methodology 3 should arrive here, because Tolerancias refuses invalid values
    // beforehand.
    default:
        precisao = prec.ClasseQuiQuadrado;
        acuracia = QStringLiteral("Teste Qui-quadrado obteve o resultado ") + prec.ClasseQuiQuadrado +
                   QStringLiteral(" na escala de 1/") + m + QLatin1Char('\r') +
                   QStringLiteral("Teste t-Student obteve resultado ") + tStudent;
        break;
    }
    tela.Rotulo(RotuloResultadoPrecisao, precisao);
    tela.CorResultado(RotuloResultadoPrecisao, precisao);
    tela.Rotulo(RotuloResultadoAcuracia, acuracia);
    tela.Rotulo(RotuloMetodologiaPlanimetria, analise::TextoMetodologia(o.Metodologia));
    x.veredito().precisao = precisao;
    x.veredito().acuracia = acuracia;
    x.veredito().metodologia = analise::TextoMetodologia(o.Metodologia);
}

// Each control is set explicitly to shown or hidden, so the outcome depends only on the
// methodology. Methodologies 1 and 2 show the classification grid, 3 shows the chi-square grid in
// its place; trend labels appear in 2 and 3, and the directional result line only in 2.
void PassosPlanimetria::Visibilidade()
{
    const int met = o.Metodologia;
    x.Mostrar({QStringLiteral("Label60"), QStringLiteral("Label66")}, met != 3);
    x.Mostrar({QStringLiteral("Label61"), QStringLiteral("Label67")}, met == 3);
    if (met == 3) {
        x.Lugar(QStringLiteral("Label61"), 1);
        x.Lugar(QStringLiteral("Label67"), 1);
    }
    x.Mostrar(
        {QStringLiteral("Label62"), QStringLiteral("Label63"), QStringLiteral("Label68"), RotuloResultadoTendencia},
        met != 1);
    x.Mostrar({QStringLiteral("Label64"), QStringLiteral("Label65"), QStringLiteral("Label69")}, met == 2);
    x.Mostrar({QStringLiteral("Label81"), QStringLiteral("Label89")}, met != 1);
    x.Mostrar({QStringLiteral("Label16"), G5}, met != 3);
    x.Mostrar({QStringLiteral("Label17"), G2}, met == 3);
    // Title and grid take places 1 and 2 in either case, so whichever pair is visible occupies the
    // same spot.
    if (met != 3) {
        x.Lugar(QStringLiteral("Label16"), 1);
        x.Lugar(G5, 2);
    } else {
        x.Lugar(QStringLiteral("Label17"), 1);
        x.Lugar(G2, 2);
    }
    x.Mostrar({QStringLiteral("PainelDirecional")}, met != 3);
}

void PassosPlanimetria::Concluir()
{
    r.PontosInseridos = t.RecordCount();
    analise::ConcluirExecucao(x, t);
}

// Fixes the order of the steps. Parameters and tolerances come before any calculation, the
// outliers step writes the table, and the summary precedes the verdict that reads it.
void CorpoPlanimetria(Execucao& x, Tabela& t, const ValoresDecretoPlanimetria& entrada, const TOpcoes& o,
                      TResultadoDecretoPlanimetria& r, ExecutorR& executorR)
{
    PassosPlanimetria p(x, t, entrada, o, r, executorR);
    // Barra à vista e a tabela aberta num só lote de gravação até o fim.
    analise::IniciarExecucao(x);
    t.Open();
    // A local object, so the batch closes when the function is left, whether at the end or through
    // an exception.
    Tabela::Lote lote(t);
    p.ConferirParametros();
    p.Tolerancias();
    // Covers only the steps between calculating and writing the discrepancies. Before them there
    // is nothing to save, and after them Outliers does the writing itself. The exception goes on
    // to the caller once the values are stored.
    try {
        p.Discrepancias();
        p.Normalidade();
    } catch (...) {
        p.GravarPendentes();
        throw;
    }
    p.Outliers();
    p.ClassificacaoPec();
    p.TestesTQui();
    p.PrecisaoQuiQuadrado();
    p.TendenciaT();
    p.Direcional();
    p.Vizinho();
    p.Resumo();
    p.Veredito();
    p.Visibilidade();
    p.Concluir();
}

} // namespace

// Only reads the texts; nothing is refused here. An index outside 0 to 2 becomes Invalida, and
// ConferirParametros reports it later, after the scale checks.
ValoresDecretoPlanimetria LerEntradaDecretoPlanimetria(const EntradaDecretoPlanimetria& entrada)
{
    ValoresDecretoPlanimetria v;
    v.unidade = entrada.unidade >= 0 && entrada.unidade <= 2 ? static_cast<UnidadeArea>(entrada.unidade)
                                                             : UnidadeArea::Invalida;
    v.escala = LerNumeroDigitado(entrada.escala);
    // The unit's power of ten is applied to the typed digits while reading, before any rounding to
    // four decimals: "2,5" in hectares becomes 25000 m².
    v.area = LerNumeroDigitado(entrada.area, SeparadorDecimal::Virgula, PotenciaUnidadeArea(v.unidade));
    return v;
}

Desfecho ExecutarDecretoPlanimetria(Tabela& tabela, const ValoresDecretoPlanimetria& entrada, const TOpcoes& opcoes,
                                    TResultadoDecretoPlanimetria& resultado, const Retorno& retorno,
                                    ExecutorR& executorR)
{
    return analise::ConduzirComRegistro(retorno, resultado, [&](Execucao& x) {
        // Replaces the whole Tela, so it must come before the steps start writing; done afterwards
        // it would erase their values.
        x.tela() = TelaFixaDecretoPlanimetria();
        CorpoPlanimetria(x, tabela, entrada, opcoes, resultado, executorR);
    });
}

// Converts the typed texts and passes on to the version with values already read, so both follow
// the same path.
Desfecho ExecutarDecretoPlanimetria(Tabela& tabela, const EntradaDecretoPlanimetria& entrada, const TOpcoes& opcoes,
                                    TResultadoDecretoPlanimetria& resultado, const Retorno& retorno,
                                    ExecutorR& executorR)
{
    return ExecutarDecretoPlanimetria(tabela, LerEntradaDecretoPlanimetria(entrada), opcoes, resultado, retorno,
                                      executorR);
}
