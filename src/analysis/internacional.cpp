/*
 * Compares image coordinates with field coordinates and judges the differences against several
 * positional accuracy standards at once. PontosDaTabela turns table records into points,
 * CalcularInternacional turns points plus the typed parameters into one result structure, and the
 * screen and JSON builders read that structure without touching the table again.
 * ExecutarInternacional validates the input and links the first steps. ExecutarDescricao adapts it
 * to the analysis registry and stores the outcome in ResultadoInternacionalAtual, which later
 * output reads, so it must stay in place until the next run. Lengths are held in metres, while
 * classes and checkpoint RMSE are typed in centimetres and divided by 100.
 */
#include "analysis/internacional.h"

#include <QJsonValue>
#include <algorithm>
#include <cmath>

#include "analysis/decreto_planimetria.h"
#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "core/Fixo4.h"
#include "core/json_fluxo.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "report/relatorio_internacional.h"

// The last successful result, shared by the registry callbacks at the end of the file.
// ExecutarDescricao fills it, the zerar callback resets it, and the points writer reads it when
// called rather than when it was created. A refused run leaves the previous content here.
ResultadoInternacional ResultadoInternacionalAtual;

// Fatores das medidas circulares e lineares: CE_p = σ_c·√(−2 ln(1 − p)) e LE_p = σ·z((1 + p)/2).
// Identificadores das medidas na ISO 19157:2013, anexo D.
const Medida MedidasCe[5] = {
    {"CE39,4", 39.4L, 1.0000L, 42}, {"CE50", 50.0L, 1.1774L, 43},   {"CE90", 90.0L, 2.1460L, 44},
    {"CE95", 95.0L, 2.4477L, 45},   {"CE99,8", 99.8L, 3.5255L, 46},
};
// Two-sided normal factors: for LE90, p = 0.90 gives z(0.95) = 1.6449. The position in the table
// matters, because LinhaCeLe picks entries 2 and 3 as the 90 and 95 levels, here and in the
// circular table. The loops over both tables also use fixed bounds of 5 and 6, so inserting an
// entry means changing those places and the result arrays.
const Medida MedidasLe[6] = {
    {"LE50", 50.0L, 0.6745L, 33}, {"LE68,3", 68.3L, 1.0006L, 34}, {"LE90", 90.0L, 1.6449L, 35},
    {"LE95", 95.0L, 1.9600L, 36}, {"LE99", 99.0L, 2.5758L, 37},   {"LE99,8", 99.8L, 3.0902L, 38},
};

namespace {

// NSSDA (FGDC-STD-007.3-1998, 3.2.2 e apêndice 3-A): 1,7308 = 2,4477/√2 para RMSE_x = RMSE_y;
// 2,4477 × 0,5 × (RMSE_x + RMSE_y) para 0,6 ≤ razão < 1; 1,9600 na vertical (3.2.3).
constexpr long double FatorNssdaRadial = 1.7308L;
// Multiplies half the sum of the two axis RMSE values, whereas the radial factor multiplies
// RMSE_r. With equal axes of 0.30 m, 2.4477 × 0.30 and 1.7308 × 0.4243 both give about 0.734 m, so
// the two formulas meet at ratio 1.
constexpr long double FatorNssdaAproximado = 2.4477L;
constexpr long double FatorNssdaVertical = 1.9600L;
// Below this min/max ratio the parametric horizontal estimate is dropped for the empirical 95th
// percentile. The same test decides whether the parametric CE values are shown.
constexpr long double RazaoMinimaNssda = 0.6L;
// Razão tomada como 1: a diferença entre as duas fórmulas nesse ponto é só o arredondamento
// das constantes (1,7308·√2 = 2,44773), então a igualdade é conferida com folga de cálculo.
constexpr long double RazaoUm = 1.0L - 1e-12L;
// Used for the NSSDA wording and for the ASPRS 2014 warning. Too few points changes texts and
// flags but does not refuse the run.
constexpr int PontosNssda = 20;     // NSSDA (3.2.1) e ASPRS 2014: mínimo de 20 pontos
constexpr int PontosAsprs2023 = 30; // ASPRS Edição 2 (2023): mínimo de 30 pontos
// ASPRS 2014 (Edição 1), tabela das classes verticais: VVA no percentil 95 até 3 × a classe
// (conferido só em textos de terceiros).
constexpr long double FatorVva2014 = 3.0L;
// ASPRS Edição 2 (2023): média acima de 25 % do alvo indica tendência; erro acima de
// 3 × o RMSE alvo é grosseiro (regras vistas só em textos de terceiros).
constexpr long double FracaoTendencia = 0.25L;
// Multiplies the per-axis target horizontally and the class itself vertically. Points beyond it
// are flagged and counted, yet they stay in the statistics.
constexpr long double FatorGrosseiro = 3.0L;
constexpr long double Raiz2 = 1.41421356237309504880L;
// NMAS (1947): 1/30 polegada para escalas maiores que 1:20.000, 1/50 nas demais.
constexpr long double Polegada = 0.0254L;
// Compared with a strict less-than, so 1:20,000 itself takes the 1/50 inch rule.
constexpr long double EscalaNmas = 20000.0L;

// Fixed classes in centimetres, tested on each run whether or not a class was typed. Each is
// divided by 100 before being compared with an RMSE in metres.
const long double ClassesComunsCm[] = {1, 2, 5, 10, 25, 50, 100};

long double Quadrado(long double v) { return v * v; }

// Comparação com um limite: as discrepâncias vêm de diferenças de coordenadas em double, com
// ruído de 1e-10 m; um nanômetro de folga deixa o valor digitado igual ao limite como igual.
constexpr long double Folga = 1e-9L;
// Ate and Alem are exact complements for ordinary numbers, so a value counted as within a limit is
// not also counted as beyond it. With a limit of 0.5 m, a value of 0.5000000001 still counts as
// equal to it. Use this pair for limit checks rather than bare operators, or equal values may fall
// on either side.
bool Ate(long double v, long double limite) { return v <= limite + Folga; }
bool Alem(long double v, long double limite) { return v > limite + Folga; }

QString Cm(long double v) { return TextoGeral(v); }

QString SimNao(bool v) { return v ? QStringLiteral("Atende") : QStringLiteral("Não atende"); }

// Shows the three states of an optional verdict: met, not met, or not evaluated, the last with the
// text the caller supplies to say why.
QString TextoOpcional(const std::optional<bool>& v, const QString& sem) { return v ? SimNao(*v) : sem; }

// Appends one row to the named grid, so rows appear in call order and the header has to be the
// first row written to each grid.
void Linha(Tela& t, const QString& grade, const QStringList& celulas) { t.grades[grade].append(celulas); }

// Writes a four-cell row of name, value, unit and ISO 19157 identifier. The unit text also chooses
// the format: exactly "m" gives at most four decimals through TextoMetros, anything else the
// general format. An identifier of 0 means none and leaves the cell empty.
void Medicao(Tela& t, const QString& grade, const QString& nome, long double valor, const QString& unidade, int iso = 0)
{
    Linha(t, grade,
          {nome, unidade == QLatin1String("m") ? TextoMetros(valor) : TextoGeral(valor), unidade,
           iso ? QString::number(iso) : QString()});
}

// Takes its own copy because nth_element reorders the data, and needs at least one value since it
// reads v[m]. For {4, 1, 3, 2}, m is 2, the selection puts 3 at that position, the largest value
// before it is 2, and the result is 2.5.
long double Mediana(QVector<long double> v)
{
    const int n = v.size();
    const int m = n / 2;
    std::nth_element(v.begin(), v.begin() + m, v.end());
    const long double alto = v[m];
    if (n % 2)
        return alto;
    // After nth_element the elements before m are not above v[m] but are otherwise unordered, so
    // the lower middle value has to be searched for.
    const long double baixo = *std::max_element(v.begin(), v.begin() + m);
    return (alto + baixo) / 2;
}

} // namespace

// Formats metres with a decimal comma: 12.5 becomes "12.5000", then "12,5", and 100 becomes
// "100.0000", then "100". Trimming starts after the decimals are written, so the point stops the
// loop and the zeros of the whole part survive.
QString TextoMetros(long double v)
{
    // Quatro casas fixas sem os zeros à direita: o formato geral do valor arredondado, sem o
    // custo dele (a grade dos pontos pode ter centenas de milhares de linhas).
    const long double r = std::round(v * 10000.0L) / 10000.0L;
    // Catches values that round to zero from below. Without it -0.00001 would become a negative
    // zero and could be shown as "-0".
    if (r == 0)
        return QStringLiteral("0");
    QString s = QString::number(static_cast<double>(r), 'f', 4);
    int fim = s.size();
    while (s[fim - 1] == QLatin1Char('0'))
        --fim;
    if (s[fim - 1] == QLatin1Char('.'))
        --fim;
    s.truncate(fim);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Nearest-rank percentile, with the level in tenths of a percent, so 950 means 95 %. It partly
// sorts the caller's vector: pass a copy when the order matters. An empty vector yields 0, which
// callers can tell from a real zero only by the point count.
long double PercentilPosto(QVector<long double>& v, int nivelDecimos)
{
    if (v.isEmpty())
        return 0;
    // Posto em inteiros: ceil(nivel × n / 1000) sem o arredondamento binário de 0,95 × 20.
    const long long n = v.size();
    // Adding 999 before the integer division rounds up. For 950 and 20 values, (19000 + 999) /
    // 1000 = 19, the 19th smallest; for 30 values, 29499 / 1000 = 29, which is 28.5 rounded up.
    long long posto = (static_cast<long long>(nivelDecimos) * n + 999) / 1000;
    // Keeps the rank inside 1..n, so a level of 0 selects the smallest value and the index below
    // stays in the vector.
    posto = std::clamp(posto, 1LL, n);
    std::nth_element(v.begin(), v.begin() + (posto - 1), v.end());
    return v[posto - 1];
}

// Mean, RMSE and standard deviation of one component. The RMSE divides by n and keeps any bias,
// while the deviation divides by n − 1 around the mean. For {1, 3} the mean is 2, the RMSE √5 ≈
// 2.236 and the deviation √2 ≈ 1.414.
EstatisticaComponente Estatisticas(const QVector<long double>& d)
{
    EstatisticaComponente e;
    e.n = d.size();
    // Returns before the divisions by n. A component without points keeps the structure's initial
    // values, so the point counts have to be checked before such figures are taken as
    // measurements.
    if (e.n == 0)
        return e;
    long double soma = 0, somaQ = 0;
    for (long double v : d) {
        soma += v;
        somaQ += v * v;
    }
    e.media = soma / e.n;
    e.rmse = std::sqrt(somaQ / e.n);
    // With a single point n − 1 would be 0, so the deviation is left at its initial value.
    if (e.n > 1) {
        // Desvio centrado na média (em duas passagens, sem a perda de Σd² − n·média²).
        long double s = 0;
        for (long double v : d)
            s += Quadrado(v - e.media);
        e.desvio = std::sqrt(s / (e.n - 1));
    }
    return e;
}

// Does the whole calculation without table, screen or global state. The points come by value
// because their radial error and gross-error flags are filled in here before they are moved into
// the result. Input ranges are not checked again: ExecutarInternacional refuses non-positive
// classes, scales and intervals first. Verdicts that need a missing parameter stay empty optionals
// instead of becoming false.
ResultadoInternacional CalcularInternacional(QVector<PontoInternacional> pontos, const EntradaInternacional& e)
{
    ResultadoInternacional r;
    r.executado = true;
    r.entrada = e;
    r.pontosTotal = pontos.size();

    // A point can count horizontally, vertically, in both or in neither. Each vertical point
    // enters dz and then exactly one of dzV and dzNv, so the last two always add up to the first.
    QVector<long double> dx, dy, dz, dzNv, dzV, radial;
    for (PontoInternacional& p : pontos) {
        // Computed for excluded points too, because they stay in the result list; only points
        // considered horizontally enter the radial vector used by the statistics.
        p.radial = std::sqrt(p.dx * p.dx + p.dy * p.dy);
        if (p.horizontal) {
            dx << p.dx;
            dy << p.dy;
            radial << p.radial;
        }
        if (p.vertical) {
            dz << p.dz;
            (p.vegetado ? dzV : dzNv) << p.dz;
        }
    }
    r.pontosH = dx.size();
    r.pontosV = dz.size();
    r.pontosVNaoVegetados = dzNv.size();
    r.pontosVVegetados = dzV.size();

    r.x = Estatisticas(dx);
    r.y = Estatisticas(dy);
    r.z = Estatisticas(dz);
    r.zNaoVegetado = Estatisticas(dzNv);
    r.zVegetado = Estatisticas(dzV);
    // Adds the squared axis RMSE values: 0.30 m and 0.40 m give 0.50 m. This measured value feeds
    // NSSDA, both ASPRS editions, σ_c and the EP check, so a change here moves all of those
    // verdicts.
    r.rmseR = std::sqrt(Quadrado(r.x.rmse) + Quadrado(r.y.rmse));
    r.rmse3D = std::sqrt(Quadrado(r.rmseR) + Quadrado(r.z.rmse));

    // Valores absolutos para os percentis (cópias: a seleção reordena).
    QVector<long double> absZ(dz.size());
    std::transform(dz.cbegin(), dz.cend(), absZ.begin(), [](long double v) { return std::fabs(v); });
    // Mediana cannot take an empty vector, hence the guard. It receives dz by value, so dz keeps
    // its order for the loops further down.
    if (!dz.isEmpty()) {
        const long double med = Mediana(dz);
        QVector<long double> desvios(dz.size());
        std::transform(dz.cbegin(), dz.cend(), desvios.begin(), [med](long double v) { return std::fabs(v - med); });
        // Median distance from the median, scaled so that it is comparable with a standard
        // deviation for normal errors. For dz = {1, 2, 3, 10} the median is 2.5, the distances are
        // 1.5, 0.5, 0.5 and 7.5, their median is 1.0, and the result is 1.4826: the value 10
        // barely influences it.
        r.nmadZ = 1.4826L * Mediana(desvios);
    }
    long double somaRadial = 0;
    for (long double v : radial)
        somaRadial += v;
    r.mediaRadial = radial.isEmpty() ? 0 : somaRadial / radial.size();
    // These calls reorder absZ, and the next ones reorder radial. That is harmless below, where
    // both are used only for counts and further percentiles; from here on neither can be matched
    // by index with the points.
    r.percentisZ = {PercentilPosto(absZ, 680), PercentilPosto(absZ, 900), PercentilPosto(absZ, 950)};
    r.percentisRadial = {PercentilPosto(radial, 680), PercentilPosto(radial, 900), PercentilPosto(radial, 950)};

    // NSSDA
    const long double maior = std::max(r.x.rmse, r.y.rmse);
    // When both RMSE values are zero the ratio is set to 1, which avoids 0/0 and treats identical
    // axes as equal. RMSE values of 0.20 and 0.40 give 0.5 and fall below the NSSDA minimum.
    r.razaoXY = maior > 0 ? std::min(r.x.rmse, r.y.rmse) / maior : 1.0L;
    r.nssdaAplicavel = r.razaoXY >= RazaoMinimaNssda;
    r.nssdaRazaoUm = r.razaoXY >= RazaoUm;
    // Three cases, from the ratio alone. With RMSE_x = 0.30 and RMSE_y = 0.40 the ratio is 0.75,
    // so the approximate formula applies: 2.4477 × 0.5 × 0.70 ≈ 0.857 m. The percentiles must
    // already be computed, since the first case reuses the radial p95.
    if (!r.nssdaAplicavel)
        r.nssdaAcuraciaR = r.percentisRadial.p95;
    else if (r.nssdaRazaoUm)
        r.nssdaAcuraciaR = FatorNssdaRadial * r.rmseR;
    else
        r.nssdaAcuraciaR = FatorNssdaAproximado * 0.5L * (r.x.rmse + r.y.rmse);
    r.nssdaAcuraciaZ = FatorNssdaVertical * r.z.rmse;
    // Looks at horizontal points only. LinhaNssda checks the horizontal and vertical counts
    // separately when it words the statement.
    r.nssdaTestado = r.pontosH >= PontosNssda;

    // Presence is kept apart from the value because a missing class becomes 0 below, and every
    // check against a target has to be skipped then.
    const bool temAlvoH = e.classeHcm.has_value(), temAlvoV = e.classeVcm.has_value();
    const long double alvoH = e.classeHcm.value_or(0) / 100, alvoV = e.classeVcm.value_or(0) / 100;
    // A missing checkpoint RMSE counts as 0, that is, the survey adds no error to the product
    // accuracy.
    const long double apoioH = e.rmseApoioHcm.value_or(0) / 100;
    const long double apoioV = e.rmseApoioVcm.value_or(0) / 100;

    // ASPRS 2014 (Edição 1), tabelas das classes: horizontal por RMSE_x e RMSE_y ≤ classe e
    // 95 % = 1,7308·RMSE_r; vertical NVA 95 % = 1,96·RMSE_z dos não vegetados e VVA = percentil 95
    // dos vegetados; pontos de checagem três vezes mais acurados que o produto.
    r.asprs2014Acuracia95H = FatorNssdaRadial * r.rmseR;
    r.asprs2014Nva95 = FatorNssdaVertical * r.zNaoVegetado.rmse;
    // Without vegetated points both optionals stay empty, so the grid can say there were none and
    // the JSON can write null.
    if (!dzV.isEmpty()) {
        QVector<long double> absV(dzV.size());
        std::transform(dzV.cbegin(), dzV.cend(), absV.begin(), [](long double v) { return std::fabs(v); });
        r.asprs2014Vva95 = PercentilPosto(absV, 950);
        r.rmseVVegetado = r.zVegetado.rmse;
    }
    // Each axis has to meet the class on its own. A class of 10 cm gives a target of 0.10 m and
    // limits the checkpoint RMSE to about 0.0333 m.
    if (temAlvoH) {
        r.asprs2014H = Ate(r.x.rmse, alvoH) && Ate(r.y.rmse, alvoH);
        r.asprs2014ApoioH = Ate(apoioH, alvoH / 3);
    }
    // The vertical verdict uses only non-vegetated points, and without any of them it stays empty
    // even though a class was given. For a 10 cm class the vegetated 95th percentile may reach
    // 0.30 m.
    if (temAlvoV) {
        if (r.pontosVNaoVegetados > 0)
            r.asprs2014V = Ate(r.zNaoVegetado.rmse, alvoV);
        if (r.asprs2014Vva95)
            r.asprs2014Vva = Ate(*r.asprs2014Vva95, FatorVva2014 * alvoV);
        r.asprs2014ApoioV = Ate(apoioV, alvoV / 3);
    }

    // ASPRS Edição 2 (2023): a acurácia do produto soma a do levantamento dos
    // pontos, √(RMSE_medido² + RMSE_levantamento²); na horizontal o termo é radial (√2 × eixo).
    r.rmseHProduto = std::sqrt(Quadrado(r.rmseR) + 2 * Quadrado(apoioH));
    r.rmseVProduto = std::sqrt(Quadrado(r.zNaoVegetado.rmse) + Quadrado(apoioV));
    if (temAlvoH) {
        r.asprs2023H = Ate(r.rmseHProduto, alvoH);
        // The per-axis survey value is made radial before being held to half the class: 0.02 m
        // becomes 0.0283 m, which fits the 0.05 m allowed for a 10 cm class.
        r.asprs2023ApoioH = Ate(Raiz2 * apoioH, alvoH / 2);
        // Alvo por eixo da classe radial: X/√2 (interpretação para a tendência e os grosseiros).
        const long double eixo = alvoH / Raiz2;
        // For a 10 cm class the per-axis target is 0.0707 m, so a mean beyond about 0.0177 m in
        // either direction is flagged as a trend, and a difference beyond about 0.2121 m marks a
        // gross error.
        r.tendenciaX = Alem(std::fabs(r.x.media), FracaoTendencia * eixo);
        r.tendenciaY = Alem(std::fabs(r.y.media), FracaoTendencia * eixo);
        for (PontoInternacional& p : pontos)
            if (p.horizontal &&
                (Alem(std::fabs(p.dx), FatorGrosseiro * eixo) || Alem(std::fabs(p.dy), FatorGrosseiro * eixo))) {
                // A point that exceeds the limit on both axes is still counted once, so the
                // counter equals the number of flagged points.
                p.grosseiroH = true;
                ++r.grosseirosH;
            }
    }
    if (temAlvoV) {
        if (r.pontosVNaoVegetados > 0)
            r.asprs2023V = Ate(r.rmseVProduto, alvoV);
        r.asprs2023ApoioV = Ate(apoioV, alvoV / 2);
        // The trend uses the mean of non-vegetated points only, whereas the gross-error loop below
        // goes through every vertical point, vegetated or not.
        r.tendenciaZ = Alem(std::fabs(r.zNaoVegetado.media), FracaoTendencia * alvoV);
        for (PontoInternacional& p : pontos)
            if (p.vertical && Alem(std::fabs(p.dz), FatorGrosseiro * alvoV)) {
                p.grosseiroV = true;
                ++r.grosseirosV;
            }
    }

    // NMAS: no máximo 10 % dos pontos além do limite (contagem inteira: 10 × fora ≤ n).
    if (e.escala) {
        // Ground limit for the typed scale denominator: at 1:10,000 it is 0.0254 / 30 × 10,000 ≈
        // 8.47 m, and at 1:20,000 the other branch gives 0.0254 / 50 × 20,000 = 10.16 m.
        const long double fracao = *e.escala < EscalaNmas ? Polegada / 30 : Polegada / 50;
        r.nmasLimiteH = fracao * *e.escala;
        for (long double v : radial)
            if (Alem(v, *r.nmasLimiteH))
                ++r.nmasForaH;
        // Integers keep the 10 % boundary exact: of 21 points, 2 outside pass (20 ≤ 21) and 3 fail
        // (30 > 21).
        r.nmasH = 10 * r.nmasForaH <= r.pontosH;
    }
    if (e.equidistancia) {
        // Half the contour interval, so an interval of 5 m allows 2.5 m. Here every vertical point
        // counts, whatever its vegetation flag.
        r.nmasLimiteV = *e.equidistancia / 2;
        for (long double v : dz)
            if (Alem(std::fabs(v), *r.nmasLimiteV))
                ++r.nmasForaV;
        r.nmasV = 10 * r.nmasForaV <= r.pontosV;
    }

    // CE e LE: σ_c = RMSE_r/√2 só quando RMSE_x e RMSE_y são parecidos (o mesmo critério da NSSDA).
    r.cePrametrico = r.nssdaAplicavel;
    r.sigmaC = r.rmseR / Raiz2;
    for (int i = 0; i < 5; ++i) {
        r.ce[i] = r.sigmaC * MedidasCe[i].fator;
        QVector<long double> c = radial;
        // Converts 39.4 % to 394 tenths of a percent. Rounding is needed because a product such as
        // 99.8 × 10 may land just under the integer, and plain truncation would then take the
        // wrong level.
        r.ceEmpirico[i] = PercentilPosto(c, static_cast<int>(std::lround(MedidasCe[i].nivel * 10)));
    }
    for (int i = 0; i < 6; ++i) {
        r.le[i] = r.z.rmse * MedidasLe[i].fator;
        QVector<long double> c = absZ;
        r.leEmpirico[i] = PercentilPosto(c, static_cast<int>(std::lround(MedidasLe[i].nivel * 10)));
    }

    // Classes comuns.
    for (long double cm : ClassesComunsCm) {
        ResultadoInternacional::LinhaClasse l;
        l.classe = Cm(cm) + QStringLiteral(" cm");
        l.alvoM = cm / 100;
        l.h2014 = Ate(r.x.rmse, l.alvoM) && Ate(r.y.rmse, l.alvoM);
        l.h2023 = Ate(r.rmseHProduto, l.alvoM);
        // Tells whether the two vertical verdicts below mean anything. They are computed
        // regardless, so each consumer checks temV first and shows a dash or null when there are
        // no non-vegetated points.
        l.temV = r.pontosVNaoVegetados > 0;
        l.v2014 = Ate(r.zNaoVegetado.rmse, l.alvoM);
        l.v2023 = Ate(r.rmseVProduto, l.alvoM);
        r.classes << l;
    }
    // PEC-PCD na escala: 90 % dos pontos com erro radial até o PEC e RMSE_r até o EP.
    if (e.escala) {
        // Supplies the PEC and EP limits for classes A to D at the typed scale. The scale passes
        // through Fixo4 only here; the rest of this calculation uses the long double value as
        // typed.
        const ToleranciasPlanimetria tol = ToleranciasDecretoPlanimetria(Fixo4::De(*e.escala), 1);
        const char* nomes[4] = {"A", "B", "C", "D"};
        for (int c = 0; c < 4; ++c) {
            ResultadoInternacional::LinhaPec l;
            l.classe = QStringLiteral("PEC-PCD ") + QLatin1String(nomes[c]);
            l.pec = tol.Pec[c].Valor();
            l.ep = tol.Ep[c].Valor();
            for (long double v : radial)
                if (Ate(v, l.pec))
                    ++l.dentro;
            // The 90 % rule in integers: 20 points need 18 inside (180 ≥ 180), and 21 points need
            // 19 (190 ≥ 189). The count alone is not enough, as RMSE_r must also stay within the
            // EP.
            l.atende = 10 * l.dentro >= 9 * r.pontosH && Ate(r.rmseR, l.ep);
            r.pec << l;
        }
    }
    // Must come after the gross-error loops, which set flags in this vector; afterwards pontos may
    // not be read here. Excluded points travel along, so the stored list has pontosTotal entries.
    r.pontos = std::move(pontos);
    return r;
}

namespace {
// A diferença de duas coordenadas em double traz ruído na 10.ª casa (1,5009999999893 por 1,501);
// o micrômetro fica muito abaixo de qualquer levantamento e tira o ruído.
long double Micrometro(long double v) { return std::round(v * 1e6L) / 1e6L; }
} // namespace

// Reads every record, excluded ones included, and turns the exclusion fields into flags, so that
// the counts and the points grid can still show them. The order of the table is kept. The table
// returns to the open or closed state it had on entry.
QVector<PontoInternacional> PontosDaTabela(Tabela& t)
{
    const bool aberta = t.Active();
    t.Open();
    const Esquema& es = t.EsquemaTabela();
    const int iChave = es.chave;
    const int iEi = es.IndiceCampo(campos::EImagem), iNi = es.IndiceCampo(campos::NImagem);
    const int iHi = es.IndiceCampo(campos::HImagem), iEc = es.IndiceCampo(campos::ECampo);
    const int iNc = es.IndiceCampo(campos::NCampo), iHc = es.IndiceCampo(campos::HCampo);
    const int iExc = es.IndiceCampo(campos::Exclusao), iExcZ = es.IndiceCampo(campos::ExcAlt);
    const int iVeg = es.IndiceCampo(QStringLiteral("A3"));
    // Any field that does not hold a double reads as 0, so the differences below can always be
    // formed without a type check.
    auto num = [](const ValorCampo& v) -> long double {
        if (const double* d = std::get_if<double>(&v))
            return *d;
        return 0;
    };
    // A field that holds no boolean counts as false: the point is then not excluded and not
    // vegetated.
    auto logico = [](const ValorCampo& v) {
        const bool* b = std::get_if<bool>(&v);
        return b && *b;
    };
    auto texto = [](const ValorCampo& v) {
        if (const QString* s = std::get_if<QString>(&v))
            return *s;
        return QString();
    };
    QVector<PontoInternacional> p;
    for (const Registro& r : t.Registros()) {
        PontoInternacional x;
        x.id = texto(r.valores[iChave]);
        // The table stores exclusions while the point stores participation, hence the negation.
        // The planimetric and altimetric exclusions are independent of each other.
        x.horizontal = !logico(r.valores[iExc]);
        x.vertical = !logico(r.valores[iExcZ]);
        x.vegetado = logico(r.valores[iVeg]);
        // Image minus field, so a positive value means the image coordinate is the larger one. An
        // image E of 1501.501 against a field E of 1500.000 gives 1.501 after the rounding to a
        // micrometre.
        x.dx = Micrometro(num(r.valores[iEi]) - num(r.valores[iEc]));
        x.dy = Micrometro(num(r.valores[iNi]) - num(r.valores[iNc]));
        x.dz = Micrometro(num(r.valores[iHi]) - num(r.valores[iHc]));
        p << x;
    }
    // Closes only what this function opened. A caller that already had the table open can go on
    // using it.
    if (!aberta)
        t.Close();
    return p;
}

// Validates, reads and calculates, in that order. Parameter checks come before the table is
// opened, and the first failing check supplies the message. The result r is assigned only after
// every check has passed, so a refusal leaves the caller's earlier result intact.
Desfecho ExecutarInternacional(Tabela& t, const EntradaInternacional& e, ResultadoInternacional& r)
{
    Desfecho d;
    // Records the refusal in the outcome and returns a copy of it, so each check can return in one
    // statement. The screen is still unset at that point.
    auto recusar = [&d](const QString& m) {
        d.recusa = Recusa{Recusa::Tipo::Aviso, m};
        return d;
    };
    // A missing value passes both tests, since each parameter is optional. Classes, scale and
    // contour interval must be above zero when given, while a checkpoint RMSE of exactly 0 is
    // accepted.
    const auto positivo = [](const std::optional<long double>& v) { return !v || *v > 0; };
    const auto naoNegativo = [](const std::optional<long double>& v) { return !v || *v >= 0; };
    if (!positivo(e.classeHcm) || !positivo(e.classeVcm))
        return recusar(QStringLiteral("A classe de acurácia deve ser maior que zero."));
    if (!naoNegativo(e.rmseApoioHcm) || !naoNegativo(e.rmseApoioVcm))
        return recusar(QStringLiteral("O RMSE dos pontos de checagem não pode ser negativo."));
    if (!positivo(e.escala))
        return recusar(QStringLiteral("Escala inadequada! A escala deve ser maior que zero."));
    if (!positivo(e.equidistancia))
        return recusar(QStringLiteral("Equidistância inadequada! A equidistância deve ser maior que zero."));
    const QVector<PontoInternacional> pontos = PontosDaTabela(t);
    int h = 0, v = 0;
    // Each boolean adds 0 or 1. The two counts are checked separately because a point may be
    // excluded from one part only.
    for (const PontoInternacional& p : pontos) {
        h += p.horizontal;
        v += p.vertical;
    }
    if (h < MinimoPontosInternacional || v < MinimoPontosInternacional)
        return recusar(QStringLiteral("São necessários ao menos 3 pontos de checagem considerados na planimetria "
                                      "(2D) e na altimetria (Z); há %1 e %2.")
                           .arg(h)
                           .arg(v));
    r = CalcularInternacional(pontos, e);
    d.tela = TelaInternacional(r);
    return d;
}

// Ties each page to the names of its grid, its title and its note. TelaInternacional writes to the
// same grid and note names as literals, so a renamed grid or note has to change in both places.
// The list is built on the first call and then shared.
const QVector<PaginaInternacional>& PaginasInternacional()
{
    static const QVector<PaginaInternacional> p = {
        {QStringLiteral("GradeResumo"), QStringLiteral("Resumo"), QStringLiteral("NotaResumo")},
        {QStringLiteral("GradeEstatisticas"), QStringLiteral("Estatísticas"), QStringLiteral("NotaEstatisticas")},
        {QStringLiteral("GradeNssda"), QStringLiteral("NSSDA"), QStringLiteral("NotaNssda")},
        {QStringLiteral("GradeAsprs2014"), QStringLiteral("ASPRS 2014"), QStringLiteral("NotaAsprs2014")},
        {QStringLiteral("GradeAsprs2023"), QStringLiteral("ASPRS 2023"), QStringLiteral("NotaAsprs2023")},
        {QStringLiteral("GradeNmas"), QStringLiteral("NMAS"), QStringLiteral("NotaNmas")},
        {QStringLiteral("GradeCeLe"), QStringLiteral("CE / LE (ISO 19157)"), QStringLiteral("NotaCeLe")},
        {QStringLiteral("GradeClasses"), QStringLiteral("Classes"), QStringLiteral("NotaClasses")},
        {QStringLiteral("GradePontos"), QStringLiteral("Pontos"), QStringLiteral("NotaPontos")},
    };
    return p;
}

namespace {

// Shared by the statistics and CE / LE notes; it describes the rule PercentilPosto applies, so a
// change to interpolation there would require changing this text and the matching one in the JSON.
const QString NotaPercentis =
    QStringLiteral("Percentis por posto: o menor valor com ao menos p % dos valores iguais ou menores a ele.");
const QString NotaPrecisao =
    QStringLiteral("Cálculo em ponto flutuante estendido (long double); metros exibidos com 4 decimais.");

// Words the ASPRS 2023 outcome in one sentence. The order of the cases matters: each one rules out
// an empty optional before a later line dereferences it, and the comparison of both verdicts comes
// only when both are known to exist.
QString LinhaAsprs2023(const ResultadoInternacional& r)
{
    const EntradaInternacional& e = r.entrada;
    auto estado = [](bool ok) { return ok ? QStringLiteral("atendida") : QStringLiteral("não atendida"); };
    if (!e.classeHcm && !e.classeVcm)
        return QStringLiteral("ASPRS 2023: RMSE_H = %1 m e RMSE_V = %2 m; nenhuma classe informada")
            .arg(TextoMetros(r.rmseHProduto), TextoMetros(r.rmseVProduto));
    const QString h = e.classeHcm ? QStringLiteral("horizontal de %1 cm").arg(Cm(*e.classeHcm)) : QString();
    const QString v = e.classeVcm ? QStringLiteral("vertical de %1 cm").arg(Cm(*e.classeVcm)) : QString();
    // At least one class was given, so here it must be the horizontal one, and its verdict is
    // always filled in when that class exists.
    if (!e.classeVcm)
        return QStringLiteral("ASPRS 2023: classe %1 %2").arg(h, estado(*r.asprs2023H));
    // A vertical class without a verdict means there were no non-vegetated points. If a horizontal
    // class was also typed, its result is reported first; otherwise only the vertical class is
    // named.
    if (!r.asprs2023V)
        return QStringLiteral("ASPRS 2023: classe %1%2; sem pontos não vegetados para a vertical")
            .arg(h.isEmpty() ? v : h, h.isEmpty() ? QString() : QLatin1Char(' ') + estado(*r.asprs2023H));
    if (!e.classeHcm)
        return QStringLiteral("ASPRS 2023: classe %1 %2").arg(v, estado(*r.asprs2023V));
    // Equal verdicts are merged into one statement, where the final "s" of the pattern makes the
    // plural: "atendida" becomes "atendidas".
    if (*r.asprs2023H == *r.asprs2023V)
        return QStringLiteral("ASPRS 2023: classe %1 e %2 %3s").arg(h, v, estado(*r.asprs2023H));
    return QStringLiteral("ASPRS 2023: classe %1 %2; classe %3 %4")
        .arg(h, estado(*r.asprs2023H), v, estado(*r.asprs2023V));
}

// Builds the horizontal part and then the vertical part. The "Testado" wording appears only with
// enough points for that part, and the horizontal part first checks whether the estimate applies
// at all. If either count is short, the closing remark about 20 points is added once.
QString LinhaNssda(const ResultadoInternacional& r)
{
    QStringList partes;
    if (!r.nssdaAplicavel)
        partes << QStringLiteral("A estimativa da NSSDA não se aplica (RMSE_x e RMSE_y muito diferentes); "
                                 "percentil 95 empírico do erro radial = %1 m")
                      .arg(TextoMetros(r.nssdaAcuraciaR));
    else if (r.pontosH >= PontosNssda)
        partes << QStringLiteral("Testado %1 m de acurácia horizontal com 95 % de nível de confiança")
                      .arg(TextoMetros(r.nssdaAcuraciaR));
    else
        partes << QStringLiteral("acurácia horizontal a 95 % = %1 m").arg(TextoMetros(r.nssdaAcuraciaR));
    if (r.pontosV >= PontosNssda)
        partes << QStringLiteral("Testado %1 m de acurácia vertical com 95 % de nível de confiança")
                      .arg(TextoMetros(r.nssdaAcuraciaZ));
    else
        partes << QStringLiteral("acurácia vertical a 95 % = %1 m").arg(TextoMetros(r.nssdaAcuraciaZ));
    QString s = QStringLiteral("NSSDA: ") + partes.join(QStringLiteral("; "));
    if (r.pontosH < PontosNssda || r.pontosV < PontosNssda)
        s += QStringLiteral(" (o padrão pede ao menos 20 pontos de checagem)");
    return s;
}

// Entries 2 and 3 are the 90 % and 95 % levels in both tables. When the axes differ too much, CE
// switches to the percentiles, while LE keeps the parametric values because it depends on RMSE_z
// alone.
QString LinhaCeLe(const ResultadoInternacional& r)
{
    if (r.cePrametrico)
        return QStringLiteral("CE90 = %1 m; CE95 = %2 m; LE90 = %3 m; LE95 = %4 m")
            .arg(TextoMetros(r.ce[2]), TextoMetros(r.ce[3]), TextoMetros(r.le[2]), TextoMetros(r.le[3]));
    return QStringLiteral("CE90 empírico = %1 m; CE95 empírico = %2 m (RMSE_x e RMSE_y muito diferentes); "
                          "LE90 = %3 m; LE95 = %4 m")
        .arg(TextoMetros(r.ceEmpirico[2]), TextoMetros(r.ceEmpirico[3]), TextoMetros(r.le[2]), TextoMetros(r.le[3]));
}

// Lists the means and then the components flagged by the calculation. The dz mean shown is that of
// non-vegetated points, the same one the trend test uses, so text and flag agree.
QString LinhaTendencia(const ResultadoInternacional& r)
{
    const QString medias = QStringLiteral("médias dx = %1 m, dy = %2 m, dz = %3 m")
                               .arg(TextoMetros(r.x.media), TextoMetros(r.y.media), TextoMetros(r.zNaoVegetado.media));
    // Without a class there is no target and the flags were not evaluated. This case must come
    // before the flag checks, otherwise the text would claim that no mean exceeded 25 %.
    if (!r.entrada.classeHcm && !r.entrada.classeVcm)
        return QStringLiteral("Tendência: ") + medias + QStringLiteral(" (sem classe informada, sem verificação)");
    QStringList com;
    if (r.tendenciaX)
        com << QStringLiteral("dx");
    if (r.tendenciaY)
        com << QStringLiteral("dy");
    if (r.tendenciaZ)
        com << QStringLiteral("dz");
    if (com.isEmpty())
        return QStringLiteral("Tendência: ") + medias + QStringLiteral("; nenhuma média acima de 25 % do alvo");
    return QStringLiteral("Tendência: ") + medias + QStringLiteral("; possível tendência em ") +
           com.join(QStringLiteral(", ")) + QStringLiteral(" (média acima de 25 % do alvo)");
}

} // namespace

// Fills nine grids, their notes and the four summary labels from the result alone, with no further
// verdict calculations. The labels are also read back by ExecutarDescricao to form the verdict, so
// their names link the two functions.
Tela TelaInternacional(const ResultadoInternacional& r)
{
    Tela t;
    const EntradaInternacional& e = r.entrada;
    const QString semClasse = QStringLiteral("Sem classe informada");
    const QStringList cab = {QStringLiteral("Medida"), QStringLiteral("Valor"), QStringLiteral("Unidade"),
                             QStringLiteral("ISO 19157")};

    // Resumo
    t.Rotulo(RotuloInternacionalAcuracia, LinhaAsprs2023(r));
    t.Rotulo(RotuloInternacionalNssda, LinhaNssda(r));
    t.Rotulo(RotuloInternacionalCeLe, LinhaCeLe(r));
    t.Rotulo(RotuloInternacionalTendencia, LinhaTendencia(r));
    const QString G0 = QStringLiteral("GradeResumo");
    Linha(t, G0, {QStringLiteral("Padrão"), QStringLiteral("Resultado")});
    Linha(t, G0, {QStringLiteral("ASPRS 2023"), LinhaAsprs2023(r)});
    Linha(t, G0, {QStringLiteral("NSSDA"), LinhaNssda(r)});
    Linha(t, G0, {QStringLiteral("CE / LE"), LinhaCeLe(r)});
    Linha(t, G0, {QStringLiteral("Tendência"), LinhaTendencia(r)});
    Linha(t, G0, {QStringLiteral("ASPRS 2014 horizontal"), TextoOpcional(r.asprs2014H, semClasse)});
    Linha(t, G0, {QStringLiteral("ASPRS 2014 vertical (NVA)"), TextoOpcional(r.asprs2014V, semClasse)});
    Linha(t, G0, {QStringLiteral("NMAS horizontal"), TextoOpcional(r.nmasH, QStringLiteral("Sem escala informada"))});
    Linha(t, G0,
          {QStringLiteral("NMAS vertical"), TextoOpcional(r.nmasV, QStringLiteral("Sem equidistância informada"))});
    t.Rotulo(QStringLiteral("NotaResumo"),
             QStringLiteral("Pontos: %1 no total, %2 na horizontal, %3 na vertical (%4 vegetados). ")
                     .arg(r.pontosTotal)
                     .arg(r.pontosH)
                     .arg(r.pontosV)
                     .arg(r.pontosVVegetados) +
                 NotaPrecisao);

    // Estatísticas
    const QString G1 = QStringLiteral("GradeEstatisticas");
    Linha(t, G1, cab);
    // Holds references into r, which outlives this local array, so the three sets of statistics
    // are not copied.
    const struct {
        const char* nome;
        const EstatisticaComponente& c;
    } comps[] = {{"dx", r.x}, {"dy", r.y}, {"dz", r.z}};
    for (const auto& c : comps) {
        const QString n = QString::fromLatin1(c.nome);
        // The last argument fills the ISO 19157 column; rows without it leave that cell blank. The
        // same identifiers are given again in ResultadoInternacionalJson and have to be kept
        // equal.
        Medicao(t, G1, QStringLiteral("Média de ") + n, c.c.media, QStringLiteral("m"), 128);
        Medicao(t, G1, QStringLiteral("Desvio padrão de ") + n + QStringLiteral(" (n − 1)"), c.c.desvio,
                QStringLiteral("m"));
        Medicao(t, G1, QStringLiteral("RMSE de ") + n, c.c.rmse, QStringLiteral("m"),
                n == QLatin1String("dz") ? 39 : 0);
    }
    Medicao(t, G1, QStringLiteral("RMSE_r = RMSE_H"), r.rmseR, QStringLiteral("m"), 47);
    Medicao(t, G1, QStringLiteral("RMSE_3D"), r.rmse3D, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("NMAD de dz"), r.nmadZ, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Incerteza posicional média (radial)"), r.mediaRadial, QStringLiteral("m"), 28);
    Medicao(t, G1, QStringLiteral("Percentil 68 de |dz|"), r.percentisZ.p68, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Percentil 90 de |dz|"), r.percentisZ.p90, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Percentil 95 de |dz|"), r.percentisZ.p95, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Percentil 68 do erro radial"), r.percentisRadial.p68, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Percentil 90 do erro radial"), r.percentisRadial.p90, QStringLiteral("m"));
    Medicao(t, G1, QStringLiteral("Percentil 95 do erro radial"), r.percentisRadial.p95, QStringLiteral("m"));
    t.Rotulo(QStringLiteral("NotaEstatisticas"),
             QStringLiteral("Discrepâncias = imagem − campo. ") + NotaPercentis + QLatin1Char(' ') + NotaPrecisao);

    // NSSDA
    const QString G2 = QStringLiteral("GradeNssda");
    Linha(t, G2, cab);
    Medicao(t, G2, QStringLiteral("Razão RMSE mín./máx."), r.razaoXY, QStringLiteral("—"));
    // Repeats the three-way choice made in CalcularInternacional, so the row label names the
    // formula that really produced the value beside it.
    Medicao(t, G2,
            !r.nssdaAplicavel ? QStringLiteral("Percentil 95 empírico do erro radial")
            : r.nssdaRazaoUm  ? QStringLiteral("Accuracy_r = 1,7308 × RMSE_r")
                              : QStringLiteral("Accuracy_r ≈ 2,4477 × 0,5 × (RMSE_x + RMSE_y)"),
            r.nssdaAcuraciaR, QStringLiteral("m"));
    Medicao(t, G2, QStringLiteral("Accuracy_z = 1,9600 × RMSE_z"), r.nssdaAcuraciaZ, QStringLiteral("m"));
    Linha(t, G2,
          {QStringLiteral("Pontos (horizontal / vertical)"), QStringLiteral("%1 / %2").arg(r.pontosH).arg(r.pontosV),
           QString(), QString()});
    t.Rotulo(QStringLiteral("NotaNssda"),
             LinhaNssda(r) +
                 QStringLiteral(". Razão igual a 1: 1,7308 × RMSE_r; de 0,6 a 1: 2,4477 × 0,5 × (RMSE_x + RMSE_y)."));

    // ASPRS 2014
    const QString G3 = QStringLiteral("GradeAsprs2014");
    Linha(t, G3, cab);
    Medicao(t, G3, QStringLiteral("RMSE_x"), r.x.rmse, QStringLiteral("m"));
    Medicao(t, G3, QStringLiteral("RMSE_y"), r.y.rmse, QStringLiteral("m"));
    Medicao(t, G3, QStringLiteral("Acurácia horizontal a 95 % (1,7308 × RMSE_r)"), r.asprs2014Acuracia95H,
            QStringLiteral("m"));
    Linha(t, G3,
          {QStringLiteral("Classe horizontal") +
               (e.classeHcm ? QStringLiteral(" de ") + Cm(*e.classeHcm) + QStringLiteral(" cm (RMSE_x e RMSE_y)")
                            : QString()),
           TextoOpcional(r.asprs2014H, semClasse), QString(), QString()});
    Medicao(t, G3, QStringLiteral("RMSE_z (NVA, não vegetados)"), r.zNaoVegetado.rmse, QStringLiteral("m"));
    Medicao(t, G3, QStringLiteral("NVA a 95 % (1,96 × RMSE_z)"), r.asprs2014Nva95, QStringLiteral("m"));
    // The value is dereferenced only when vegetated points exist; otherwise the cell explains
    // their absence.
    Linha(t, G3,
          {QStringLiteral("VVA (percentil 95 de |dz|, vegetados)"),
           r.asprs2014Vva95 ? TextoMetros(*r.asprs2014Vva95) : QStringLiteral("Sem pontos vegetados"),
           QStringLiteral("m"), QString()});
    Linha(t, G3,
          {QStringLiteral("Classe vertical") +
               (e.classeVcm ? QStringLiteral(" de ") + Cm(*e.classeVcm) + QStringLiteral(" cm (NVA)") : QString()),
           TextoOpcional(r.asprs2014V, semClasse), QString(), QString()});
    Linha(t, G3,
          {QStringLiteral("VVA até 3 × a classe"), TextoOpcional(r.asprs2014Vva, QStringLiteral("—")), QString(),
           QString()});
    // Collects independent warnings so that several can appear in one note. They do not alter the
    // verdicts in the grid above.
    QStringList avisos2014;
    if (r.pontosH < PontosNssda)
        avisos2014 << QStringLiteral("o padrão pede ao menos 20 pontos de checagem");
    if (!r.asprs2014ApoioH || !r.asprs2014ApoioV)
        avisos2014 << QStringLiteral("os pontos de checagem devem ser ao menos três vezes mais acurados que o produto");
    t.Rotulo(QStringLiteral("NotaAsprs2014"),
             avisos2014.isEmpty()
                 ? QStringLiteral("Sem avisos.")
                 : QStringLiteral("Aviso: ") + avisos2014.join(QStringLiteral("; ")) + QLatin1Char('.'));

    // ASPRS 2023
    const QString G4 = QStringLiteral("GradeAsprs2023");
    Linha(t, G4, cab);
    Medicao(t, G4, QStringLiteral("RMSE_H medido"), r.rmseR, QStringLiteral("m"));
    Medicao(t, G4, QStringLiteral("RMSE_H do produto (com o levantamento)"), r.rmseHProduto, QStringLiteral("m"));
    Linha(t, G4,
          {QStringLiteral("Classe horizontal") +
               (e.classeHcm ? QStringLiteral(" de ") + Cm(*e.classeHcm) + QStringLiteral(" cm (RMSE_H)") : QString()),
           TextoOpcional(r.asprs2023H, semClasse), QString(), QString()});
    Medicao(t, G4, QStringLiteral("RMSE_V medido (NVA)"), r.zNaoVegetado.rmse, QStringLiteral("m"));
    Medicao(t, G4, QStringLiteral("RMSE_V do produto (com o levantamento)"), r.rmseVProduto, QStringLiteral("m"));
    Linha(t, G4,
          {QStringLiteral("Classe vertical") +
               (e.classeVcm ? QStringLiteral(" de ") + Cm(*e.classeVcm) + QStringLiteral(" cm (RMSE_V)") : QString()),
           TextoOpcional(r.asprs2023V, semClasse), QString(), QString()});
    Linha(t, G4,
          {QStringLiteral("RMSE_V (VVA, vegetados; informativo)"),
           r.rmseVVegetado ? TextoMetros(*r.rmseVVegetado) : QStringLiteral("Sem pontos vegetados"),
           QStringLiteral("m"), QString()});
    Medicao(t, G4, QStringLiteral("RMSE_3D"), r.rmse3D, QStringLiteral("m"));
    Linha(t, G4,
          {QStringLiteral("Pontos grosseiros (horizontal / vertical)"),
           QStringLiteral("%1 / %2").arg(r.grosseirosH).arg(r.grosseirosV), QString(), QString()});
    QStringList avisos2023;
    // This edition asks for 30 points, so a sample of 25 triggers this warning but not the 2014
    // one.
    if (r.pontosH < PontosAsprs2023)
        avisos2023 << QStringLiteral("o padrão pede ao menos 30 pontos de checagem");
    if (!r.asprs2023ApoioH || !r.asprs2023ApoioV)
        avisos2023 << QStringLiteral("os pontos de checagem devem ser ao menos duas vezes mais acurados que a classe");
    if (r.tendenciaX || r.tendenciaY || r.tendenciaZ)
        avisos2023 << QStringLiteral("média acima de 25 % do alvo (possível tendência)");
    if (r.grosseirosH || r.grosseirosV)
        avisos2023 << QStringLiteral("há erros acima de 3 × o RMSE alvo (grosseiros)");
    t.Rotulo(QStringLiteral("NotaAsprs2023"),
             (avisos2023.isEmpty()
                  ? QStringLiteral("Sem avisos.")
                  : QStringLiteral("Aviso: ") + avisos2023.join(QStringLiteral("; ")) + QLatin1Char('.')) +
                 QStringLiteral(" Alvo por eixo da classe horizontal: X/√2 (interpretação, para tendência e "
                                "grosseiros)."));

    // NMAS
    const QString G5 = QStringLiteral("GradeNmas");
    Linha(t, G5, cab);
    // The limit and the count of points beyond it appear only when a scale was typed. The verdict
    // row below is always written and says so when the scale is missing.
    if (r.nmasLimiteH) {
        Medicao(t, G5, QStringLiteral("Limite horizontal na escala"), *r.nmasLimiteH, QStringLiteral("m"));
        Linha(t, G5,
              {QStringLiteral("Pontos além do limite horizontal"),
               QStringLiteral("%1 de %2").arg(r.nmasForaH).arg(r.pontosH), QString(), QString()});
    }
    Linha(t, G5,
          {QStringLiteral("NMAS horizontal"), TextoOpcional(r.nmasH, QStringLiteral("Sem escala informada")), QString(),
           QString()});
    if (r.nmasLimiteV) {
        Medicao(t, G5, QStringLiteral("Limite vertical (meia equidistância)"), *r.nmasLimiteV, QStringLiteral("m"));
        Linha(t, G5,
              {QStringLiteral("Pontos além do limite vertical"),
               QStringLiteral("%1 de %2").arg(r.nmasForaV).arg(r.pontosV), QString(), QString()});
    }
    Linha(t, G5,
          {QStringLiteral("NMAS vertical"), TextoOpcional(r.nmasV, QStringLiteral("Sem equidistância informada")),
           QString(), QString()});
    t.Rotulo(QStringLiteral("NotaNmas"),
             QStringLiteral("No máximo 10 % dos pontos além de 1/30 de polegada (0,8467 mm) na escala, para escalas "
                            "maiores que 1:20.000, ou 1/50 de polegada (0,508 mm) nas demais; na vertical, meia "
                            "equidistância."));

    // CE / LE
    const QString G6 = QStringLiteral("GradeCeLe");
    Linha(t, G6,
          {QStringLiteral("Medida"), QStringLiteral("Paramétrico (m)"), QStringLiteral("Empírico (m)"),
           QStringLiteral("ISO 19157")});
    // The parametric cell becomes a dash when the flag is off, even though r.ce holds a number,
    // because unequal axes do not support the single σ_c behind it. The empirical cell is always
    // filled in.
    for (int i = 0; i < 5; ++i)
        Linha(t, G6,
              {QString::fromUtf8(MedidasCe[i].nome), r.cePrametrico ? TextoMetros(r.ce[i]) : QStringLiteral("—"),
               TextoMetros(r.ceEmpirico[i]), QString::number(MedidasCe[i].iso)});
    for (int i = 0; i < 6; ++i)
        Linha(t, G6,
              {QString::fromUtf8(MedidasLe[i].nome), TextoMetros(r.le[i]), TextoMetros(r.leEmpirico[i]),
               QString::number(MedidasLe[i].iso)});
    t.Rotulo(QStringLiteral("NotaCeLe"),
             (r.cePrametrico ? QStringLiteral("σ_c = RMSE_r/√2 = %1 m. ").arg(TextoMetros(r.sigmaC))
                             : QStringLiteral("RMSE_x e RMSE_y muito diferentes (razão abaixo de 0,6): só os valores "
                                              "empíricos do CE. ")) +
                 NotaPercentis);

    // Classes
    const QString G7 = QStringLiteral("GradeClasses");
    Linha(t, G7,
          {QStringLiteral("Classe"), QStringLiteral("ASPRS 2014 H"), QStringLiteral("ASPRS 2023 H"),
           QStringLiteral("ASPRS 2014 V"), QStringLiteral("ASPRS 2023 V")});
    for (const auto& l : r.classes)
        Linha(t, G7,
              {l.classe, SimNao(l.h2014), SimNao(l.h2023), l.temV ? SimNao(l.v2014) : QStringLiteral("—"),
               l.temV ? SimNao(l.v2023) : QStringLiteral("—")});
    // These rows exist only when a scale was typed. They share the five-column grid, so their
    // single verdict goes in the second column, under the ASPRS 2014 H header, and the other cells
    // are blank.
    for (const auto& l : r.pec)
        Linha(t, G7,
              {l.classe + QStringLiteral(" (PEC %1 m, EP %2 m)").arg(TextoMetros(l.pec), TextoMetros(l.ep)),
               SimNao(l.atende), QString(), QString(), QString()});
    t.Rotulo(QStringLiteral("NotaClasses"),
             QStringLiteral("ASPRS 2014: RMSE_x e RMSE_y até a classe; ASPRS 2023: RMSE_H do produto até a classe; "
                            "vertical pelos pontos não vegetados. PEC-PCD: 90 % dos pontos com erro radial até o "
                            "PEC e RMSE_r até o EP, na escala informada."));

    // Pontos
    const QString G8 = QStringLiteral("GradePontos");
    Linha(t, G8,
          {QStringLiteral("Ponto"), QStringLiteral("dx (m)"), QStringLiteral("dy (m)"), QStringLiteral("dz (m)"),
           QStringLiteral("Radial (m)"), QStringLiteral("Vegetado"), QStringLiteral("Grosseiro H"),
           QStringLiteral("Grosseiro V")});
    const QString nao = QStringLiteral("Não"), sim = QStringLiteral("Sim"), fora = QStringLiteral("—");
    // Excluded parts show a dash instead of the difference, although the point still holds the
    // value. One row per table record, so this grid can be very long.
    for (const PontoInternacional& p : r.pontos)
        Linha(t, G8,
              {p.id, p.horizontal ? TextoMetros(p.dx) : fora, p.horizontal ? TextoMetros(p.dy) : fora,
               p.vertical ? TextoMetros(p.dz) : fora, p.horizontal ? TextoMetros(p.radial) : fora,
               p.vegetado ? sim : nao, p.grosseiroH ? sim : nao, p.grosseiroV ? sim : nao});
    t.Rotulo(QStringLiteral("NotaPontos"), QStringLiteral("— : ponto fora da parte (excluído). ") + NotaPrecisao);
    return t;
}

namespace {

// Writes the number and, when it has an ISO 19157 identifier, the same key in a parallel object,
// so a reader can look up the measure by field name. The value is narrowed to double, the number
// type of QJsonValue.
void Numero(QJsonObject& o, QJsonObject& iso, const QString& chave, long double v, int idIso = 0)
{
    o.insert(chave, static_cast<double>(v));
    if (idIso)
        iso.insert(chave, idIso);
}

// An empty optional becomes JSON null rather than false, and the key is still written: "not
// evaluated" stays distinct from "not met".
QJsonValue Opcional(const std::optional<bool>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue Opcional(const std::optional<long double>& v)
{
    return v ? QJsonValue(static_cast<double>(*v)) : QJsonValue();
}

} // namespace

// Exports the full calculation except the point list, which has its own functions below. Keys
// carry their unit as a suffix, such as _m or _cm, and verdicts that were not evaluated come out
// as null. Numbers go out without the four-decimal rounding used on screen.
QJsonObject ResultadoInternacionalJson(const ResultadoInternacional& r)
{
    QJsonObject o, iso;
    const EntradaInternacional& e = r.entrada;
    o.insert(QStringLiteral("precisao"), QStringLiteral("long double; metros (classes em centímetros)"));
    o.insert(QStringLiteral("classe_h_cm"), Opcional(e.classeHcm));
    o.insert(QStringLiteral("classe_v_cm"), Opcional(e.classeVcm));
    o.insert(QStringLiteral("rmse_apoio_h_cm"), Opcional(e.rmseApoioHcm));
    o.insert(QStringLiteral("rmse_apoio_v_cm"), Opcional(e.rmseApoioVcm));
    o.insert(QStringLiteral("escala"), Opcional(e.escala));
    o.insert(QStringLiteral("equidistancia_m"), Opcional(e.equidistancia));
    o.insert(QStringLiteral("pontos_total"), r.pontosTotal);
    o.insert(QStringLiteral("pontos_horizontal"), r.pontosH);
    o.insert(QStringLiteral("pontos_vertical"), r.pontosV);
    o.insert(QStringLiteral("pontos_vertical_nao_vegetados"), r.pontosVNaoVegetados);
    o.insert(QStringLiteral("pontos_vertical_vegetados"), r.pontosVVegetados);
    const struct {
        const char* n;
        const EstatisticaComponente& c;
    } comps[] = {{"x", r.x}, {"y", r.y}, {"z", r.z}};
    for (const auto& c : comps) {
        const QString n = QString::fromLatin1(c.n);
        Numero(o, iso, QStringLiteral("media_d%1_m").arg(n), c.c.media, 128);
        Numero(o, iso, QStringLiteral("desvio_padrao_d%1_m").arg(n), c.c.desvio);
        Numero(o, iso, QStringLiteral("rmse_%1_m").arg(n), c.c.rmse, n == QLatin1String("z") ? 39 : 0);
    }
    Numero(o, iso, QStringLiteral("rmse_r_m"), r.rmseR, 47);
    Numero(o, iso, QStringLiteral("rmse_3d_m"), r.rmse3D);
    Numero(o, iso, QStringLiteral("nmad_dz_m"), r.nmadZ);
    Numero(o, iso, QStringLiteral("incerteza_posicional_media_m"), r.mediaRadial, 28);
    Numero(o, iso, QStringLiteral("percentil68_abs_dz_m"), r.percentisZ.p68);
    Numero(o, iso, QStringLiteral("percentil90_abs_dz_m"), r.percentisZ.p90);
    Numero(o, iso, QStringLiteral("percentil95_abs_dz_m"), r.percentisZ.p95);
    Numero(o, iso, QStringLiteral("percentil68_radial_m"), r.percentisRadial.p68);
    Numero(o, iso, QStringLiteral("percentil90_radial_m"), r.percentisRadial.p90);
    Numero(o, iso, QStringLiteral("percentil95_radial_m"), r.percentisRadial.p95);
    o.insert(QStringLiteral("percentis"),
             QStringLiteral("por posto: o menor valor com ao menos p % dos valores até ele"));

    Numero(o, iso, QStringLiteral("nssda_razao_rmse"), r.razaoXY);
    o.insert(QStringLiteral("nssda_aplicavel"), r.nssdaAplicavel);
    // Has to follow the same three cases as the calculation and the NSSDA grid, or the stated
    // formula would no longer match the number exported after it.
    o.insert(QStringLiteral("nssda_formula_horizontal"),
             !r.nssdaAplicavel ? QStringLiteral("percentil 95 empírico do erro radial")
             : r.nssdaRazaoUm  ? QStringLiteral("1,7308 × RMSE_r")
                               : QStringLiteral("2,4477 × 0,5 × (RMSE_x + RMSE_y)"));
    Numero(o, iso, QStringLiteral("nssda_acuracia_horizontal_95_m"), r.nssdaAcuraciaR);
    Numero(o, iso, QStringLiteral("nssda_acuracia_vertical_95_m"), r.nssdaAcuraciaZ);
    o.insert(QStringLiteral("nssda_testado"), r.nssdaTestado);

    o.insert(QStringLiteral("asprs2014_horizontal_atende"), Opcional(r.asprs2014H));
    Numero(o, iso, QStringLiteral("asprs2014_acuracia_horizontal_95_m"), r.asprs2014Acuracia95H);
    Numero(o, iso, QStringLiteral("asprs2014_rmse_z_nva_m"), r.zNaoVegetado.rmse);
    Numero(o, iso, QStringLiteral("asprs2014_nva_95_m"), r.asprs2014Nva95);
    o.insert(QStringLiteral("asprs2014_vva_percentil95_m"), Opcional(r.asprs2014Vva95));
    o.insert(QStringLiteral("asprs2014_vertical_atende"), Opcional(r.asprs2014V));
    o.insert(QStringLiteral("asprs2014_vva_atende"), Opcional(r.asprs2014Vva));
    o.insert(QStringLiteral("asprs2014_pontos_suficientes"), r.pontosH >= PontosNssda);
    // Combines the horizontal and vertical checkpoint tests, so one insufficient part makes the
    // whole field false.
    o.insert(QStringLiteral("asprs2014_apoio_adequado"), r.asprs2014ApoioH && r.asprs2014ApoioV);

    Numero(o, iso, QStringLiteral("asprs2023_rmse_h_produto_m"), r.rmseHProduto);
    Numero(o, iso, QStringLiteral("asprs2023_rmse_v_produto_m"), r.rmseVProduto);
    o.insert(QStringLiteral("asprs2023_rmse_v_vva_m"), Opcional(r.rmseVVegetado));
    o.insert(QStringLiteral("asprs2023_horizontal_atende"), Opcional(r.asprs2023H));
    o.insert(QStringLiteral("asprs2023_vertical_atende"), Opcional(r.asprs2023V));
    o.insert(QStringLiteral("asprs2023_pontos_suficientes"), r.pontosH >= PontosAsprs2023);
    o.insert(QStringLiteral("asprs2023_apoio_adequado"), r.asprs2023ApoioH && r.asprs2023ApoioV);
    o.insert(QStringLiteral("tendencia_dx"), r.tendenciaX);
    o.insert(QStringLiteral("tendencia_dy"), r.tendenciaY);
    o.insert(QStringLiteral("tendencia_dz"), r.tendenciaZ);
    o.insert(QStringLiteral("grosseiros_horizontal"), r.grosseirosH);
    o.insert(QStringLiteral("grosseiros_vertical"), r.grosseirosV);

    o.insert(QStringLiteral("nmas_limite_horizontal_m"), Opcional(r.nmasLimiteH));
    o.insert(QStringLiteral("nmas_pontos_fora_horizontal"), r.nmasForaH);
    o.insert(QStringLiteral("nmas_horizontal_atende"), Opcional(r.nmasH));
    o.insert(QStringLiteral("nmas_limite_vertical_m"), Opcional(r.nmasLimiteV));
    o.insert(QStringLiteral("nmas_pontos_fora_vertical"), r.nmasForaV);
    o.insert(QStringLiteral("nmas_vertical_atende"), Opcional(r.nmasV));

    o.insert(QStringLiteral("ce_parametrico"), r.cePrametrico);
    Numero(o, iso, QStringLiteral("sigma_c_m"), r.sigmaC);
    // Derives JSON keys from the measure names: "CE39,4" becomes "ce39_4", which gives "ce39_4_m"
    // and "ce39_4_empirico_m". Renaming a measure in the tables therefore changes the exported
    // keys.
    auto chave = [](const char* nome) {
        return QString::fromUtf8(nome).toLower().replace(QLatin1Char(','), QLatin1Char('_'));
    };
    for (int i = 0; i < 5; ++i) {
        Numero(o, iso, chave(MedidasCe[i].nome) + QStringLiteral("_m"), r.ce[i], MedidasCe[i].iso);
        Numero(o, iso, chave(MedidasCe[i].nome) + QStringLiteral("_empirico_m"), r.ceEmpirico[i]);
    }
    for (int i = 0; i < 6; ++i) {
        Numero(o, iso, chave(MedidasLe[i].nome) + QStringLiteral("_m"), r.le[i], MedidasLe[i].iso);
        Numero(o, iso, chave(MedidasLe[i].nome) + QStringLiteral("_empirico_m"), r.leEmpirico[i]);
    }
    QJsonArray classes;
    for (const auto& l : r.classes) {
        QJsonObject c;
        // Converts the target back from metres, so the 10 cm class stored as 0.10 is exported as
        // 10.
        c.insert(QStringLiteral("classe_cm"), static_cast<double>(l.alvoM * 100));
        c.insert(QStringLiteral("asprs2014_horizontal"), l.h2014);
        c.insert(QStringLiteral("asprs2023_horizontal"), l.h2023);
        // Null when there are no non-vegetated points, matching the dash shown in the grid.
        c.insert(QStringLiteral("asprs2014_vertical"), l.temV ? QJsonValue(l.v2014) : QJsonValue());
        c.insert(QStringLiteral("asprs2023_vertical"), l.temV ? QJsonValue(l.v2023) : QJsonValue());
        classes.append(c);
    }
    o.insert(QStringLiteral("classes"), classes);
    QJsonArray pec;
    for (const auto& l : r.pec) {
        QJsonObject c;
        c.insert(QStringLiteral("classe"), l.classe);
        c.insert(QStringLiteral("pec_m"), static_cast<double>(l.pec));
        c.insert(QStringLiteral("ep_m"), static_cast<double>(l.ep));
        c.insert(QStringLiteral("pontos_ate_pec"), l.dentro);
        c.insert(QStringLiteral("atende"), l.atende);
        pec.append(c);
    }
    o.insert(QStringLiteral("pec_pcd"), pec);
    // Added last, once the calls above have collected the identifiers; inserting it earlier would
    // store an incomplete copy.
    o.insert(QStringLiteral("iso19157"), iso);
    return o;
}

// Builds the list of points in memory. Excluded points are included with their differences, so a
// reader must look at the horizontal and vertical flags before using the numbers.
QJsonArray PontosInternacionalJson(const ResultadoInternacional& r)
{
    QJsonArray a;
    for (const PontoInternacional& p : r.pontos) {
        QJsonObject o;
        o.insert(campos::Ponto, p.id);
        o.insert(QStringLiteral("horizontal"), p.horizontal);
        o.insert(QStringLiteral("vertical"), p.vertical);
        o.insert(QStringLiteral("vegetado"), p.vegetado);
        o.insert(QStringLiteral("dx_m"), static_cast<double>(p.dx));
        o.insert(QStringLiteral("dy_m"), static_cast<double>(p.dy));
        o.insert(QStringLiteral("dz_m"), static_cast<double>(p.dz));
        o.insert(QStringLiteral("radial_m"), static_cast<double>(p.radial));
        o.insert(QStringLiteral("grosseiro_horizontal"), p.grosseiroH);
        o.insert(QStringLiteral("grosseiro_vertical"), p.grosseiroV);
        a.append(o);
    }
    return a;
}

// Writes the same list straight to the writer, one point at a time, without building a JSON tree
// for what may be a very large table. QJsonObject sorts its keys, and here that order is kept by
// hand: "Ponto" comes first because uppercase sorts before lowercase. A new field must be added to
// both functions, in its sorted place here.
void EscreverPontosInternacional(const ResultadoInternacional& r, EscritorJson& j)
{
    // Chaves na ordem do QJsonObject (a de PontosInternacionalJson).
    j.ComecarLista();
    for (const PontoInternacional& p : r.pontos) {
        j.ComecarObjeto();
        j.Chave(u"Ponto");
        j.Texto(p.id);
        j.Chave(u"dx_m");
        j.Numero(static_cast<double>(p.dx));
        j.Chave(u"dy_m");
        j.Numero(static_cast<double>(p.dy));
        j.Chave(u"dz_m");
        j.Numero(static_cast<double>(p.dz));
        j.Chave(u"grosseiro_horizontal");
        j.Logico(p.grosseiroH);
        j.Chave(u"grosseiro_vertical");
        j.Logico(p.grosseiroV);
        j.Chave(u"horizontal");
        j.Logico(p.horizontal);
        j.Chave(u"radial_m");
        j.Numero(static_cast<double>(p.radial));
        j.Chave(u"vegetado");
        j.Logico(p.vegetado);
        j.Chave(u"vertical");
        j.Logico(p.vertical);
        j.TerminarObjeto();
    }
    j.TerminarLista();
}

// ---- descrição no registro das análises --------------------------------------------------
// Fica nesta unidade, a do resultado que o registro de resultados zera: o ligador a mantém
// sempre que a biblioteca é usada.

namespace {

// Describes one numeric parameter that may be left blank. The initializer is positional, so the
// order of the values has to follow the fields of ParametroAnalise.
ParametroAnalise NumeroOpcional(const char* nome, const char* unidade, const char* controle, const char* simbolo)
{
    ParametroAnalise p{QString::fromLatin1(nome),
                       TipoParametro::Numero,
                       QString::fromLatin1(unidade),
                       QString::fromLatin1(controle),
                       {},
                       QString::fromLatin1(simbolo)};
    p.opcional = true;
    return p;
}

// Na ordem das caixas da janela.
QVector<ParametroAnalise> ParametrosInternacional()
{
    // ExecutarDescricao pairs these entries by position with the fields of EntradaInternacional.
    // Adding, removing or moving one requires the same change in its array of pointers.
    return {NumeroOpcional("classe-h", "cm", "EditClasseH", "CM"),
            NumeroOpcional("classe-v", "cm", "EditClasseV", "CM"),
            NumeroOpcional("rmse-apoio-h", "cm", "EditApoioH", "CM"),
            NumeroOpcional("rmse-apoio-v", "cm", "EditApoioV", "CM"),
            NumeroOpcional("escala", "1/M", "EditEscala", "M"),
            NumeroOpcional("equidistancia", "m", "EditEquidistancia", "E")};
}

// Reads dm only when called. The description that stores this function's address is built during
// static initialization, so the data module must not be needed at that time.
Tabela& TabelaDados() { return dm->tbDados; }

// Adapter between the registry and the calculation: reads the parameters, runs
// ExecutarInternacional on the shared result, then prepares verdict, JSON record and points
// writer. Each early return hands back a refusal and leaves the previous result untouched.
ResultadoAnalise ExecutarDescricao(const EntradaAnalise& entrada, const TOpcoes&, const Retorno&, ExecutorR&)
{
    // Um cálculo só, sem passos nem R: não há onde atender um cancelamento.
    ResultadoAnalise r;
    EntradaInternacional e;
    // Destinations in the order of ParametrosInternacional. The pointers let one loop fill every
    // field; swapping two of them would silently put, say, a vertical class into the horizontal
    // one.
    std::optional<long double>* valores[6] = {&e.classeHcm,    &e.classeVcm, &e.rmseApoioHcm,
                                              &e.rmseApoioVcm, &e.escala,    &e.equidistancia};
    const QVector<ParametroAnalise> parametros = ParametrosInternacional();
    for (int i = 0; i < parametros.size(); ++i) {
        // A blank box leaves the optional empty, which later means "not informed" rather than
        // zero.
        const NumeroDigitado n = entrada.Numero(parametros[i].nome);
        if (n.Vazio())
            continue;
        // Os algarismos como foram digitados (a vírgula ou o ponto já foram aceitos na leitura):
        // estas medidas não passam pelo Fixo4.
        if (n.estado == NumeroDigitado::Estado::Lido)
            *valores[i] = TentarLerNumeroLivre(n.texto.trimmed());
        // One refusal covers both failures: text that was not recognised as a number, and text
        // that was recognised but could not be converted here. The message quotes the text as
        // typed, without outer spaces.
        if (!*valores[i]) {
            r.desfecho.recusa = Recusa{Recusa::Tipo::Aviso, MensagemConversao(n.texto.trimmed())};
            return r;
        }
    }
    // Writes directly into the shared result, but only on success. The code after the check can
    // therefore rely on that result belonging to this run.
    r.desfecho = ExecutarInternacional(dm->tbDados, e, ResultadoInternacionalAtual);
    if (!r.desfecho.Concluida())
        return r;
    // Takes the verdict texts from the labels just written, so the verdict and the window show the
    // same sentences.
    const QMap<QString, QString>& rotulos = r.desfecho.tela.rotulos;
    r.desfecho.veredito = {rotulos.value(RotuloInternacionalAcuracia), rotulos.value(RotuloInternacionalNssda),
                           rotulos.value(RotuloInternacionalCeLe), rotulos.value(RotuloInternacionalTendencia)};
    r.registro = ResultadoInternacionalJson(ResultadoInternacionalAtual);
    // O resultado atual fica até a próxima execução: a saída o lê depois de gravada a tabela.
    r.escreverPontos = [](EscritorJson& j) { EscreverPontosInternacional(ResultadoInternacionalAtual, j); };
    return r;
}

// Gathers what the registry needs to show, run, report and reset this analysis. It runs during
// static initialization, so callbacks that depend on the data module or on the current result are
// stored as functions to be called later.
DescricaoAnalise DescricaoInternacional()
{
    DescricaoAnalise d;
    d.id = QStringLiteral("padroes-internacionais");
    d.titulo = QStringLiteral("Padrões Internacionais");
    d.menu = {nullptr,
              "Padrões Internacionais (ASPRS / NSSDA / ISO 19157)",
              "",
              "Acurácia Posicional - Padrões Internacionais",
              "Internacional1Click",
              "internacional"};
    d.classeJanela = QStringLiteral("TFinternacional");
    d.parametros = ParametrosInternacional();
    d.tabela = &TabelaDados;
    // Nada é gravado na tabela: o gráfico das discrepâncias lê os pontos do último resultado.
    d.grafico = static_cast<int>(graficos::TipoGrafico::Internacional);
    d.executar = &ExecutarDescricao;
    d.legendaRelatorio = QStringLiteral("Padrões Internacionais");
    d.executada = [] { return ResultadoInternacionalAtual.executado; };
    // std::any holds its own copy of the result, points included, so the report section keeps a
    // stable snapshot even if another run replaces the shared result.
    d.secao.resultadoAtual = [] { return std::any(ResultadoInternacionalAtual); };
    d.secao.escrever = &EscreverSecaoInternacional;
    // Assigning an empty result also clears the points, the verdicts and the executado flag, after
    // which executada reports that nothing has run.
    d.zerar = [] { ResultadoInternacionalAtual = {}; };
    d.figuras = {figuras::TipoFigura::Barras, figuras::TipoFigura::Mapa, figuras::TipoFigura::Dispersao,
                 figuras::TipoFigura::Histograma, figuras::TipoFigura::QQ};
    return d;
}

// Creating this object during static initialization is what hands the description to the registry.
// Within this unit it is defined last, after the shared result and the note texts, so those are
// already initialized when it is built.
const RegistroDescricao registro(DescricaoInternacional());

} // namespace
