/*
 * Turns the discrepancies of the check points into drawable figure descriptions: panels with
 * marks, lines, axes, legends and notes, with no drawing done here. MontarFigura picks the panel
 * builders for the requested type; they take their statistics from Resumir, Percentil and Classes
 * and their ticks from EixoAgradavel. Each mark, arrow and point label carries the index of its
 * point in DadosFigura::pontos, and DescricaoPonto turns such an index back into text, so that
 * vector must keep its order between the two calls. Numbers shown to the user pass through
 * TextoDecimal, which gives the decimal comma.
 */
#include "analysis/figuras.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/graficos.h"

namespace figuras {

// Plain identifiers without accents, kept apart from the display text of LegendaTipo. TipoPorNome
// compares against these same strings, so changing one changes what that lookup accepts.
QString NomeTipo(TipoFigura t)
{
    switch (t) {
    case TipoFigura::Barras:
        return QStringLiteral("barras");
    case TipoFigura::Mapa:
        return QStringLiteral("mapa");
    case TipoFigura::Dispersao:
        return QStringLiteral("dispersao");
    case TipoFigura::Histograma:
        return QStringLiteral("histograma");
    case TipoFigura::QQ:
        return QStringLiteral("qq");
    }
    return {};
}

// Inverse of NomeTipo by trying the listed types, so the names are written only once. The match is
// exact and case-sensitive, and an unknown or empty name gives nullopt.
std::optional<TipoFigura> TipoPorNome(const QString& nome)
{
    // A new type has to be added to this list as well as to the switches, or its name would never
    // be found.
    for (const TipoFigura t :
         {TipoFigura::Barras, TipoFigura::Mapa, TipoFigura::Dispersao, TipoFigura::Histograma, TipoFigura::QQ})
        if (NomeTipo(t) == nome)
            return t;
    return std::nullopt;
}

QString LegendaTipo(TipoFigura t)
{
    switch (t) {
    case TipoFigura::Barras:
        return QStringLiteral("Barras das discrepâncias");
    case TipoFigura::Mapa:
        return QStringLiteral("Mapa dos resíduos");
    case TipoFigura::Dispersao:
        return QStringLiteral("Dispersão dos erros");
    case TipoFigura::Histograma:
        return QStringLiteral("Histogramas");
    case TipoFigura::QQ:
        return QStringLiteral("Q–Q normal");
    }
    return {};
}

// One point with both coordinates finite is enough. MontarFigura and TiposPossiveis both use this
// test, so the map is offered exactly when it can have a panel.
bool DadosFigura::TemPosicao() const
{
    return std::any_of(pontos.cbegin(), pontos.cend(),
                       [](const PontoFigura& p) { return std::isfinite(p.e) && std::isfinite(p.n); });
}

double Seta::Comprimento() const { return std::hypot(x1 - x0, y1 - y0); }

// ---------------------------------------------------------------- textos e números

QString TextoDecimal(double v, int decimais)
{
    if (!std::isfinite(v))
        return QStringLiteral("—");
    // The limits keep the precision within 0 to 10 whatever the caller computed.
    QString s = QString::number(v, 'f', std::clamp(decimais, 0, 10));
    // "-0,00" é zero.
    bool soZeros = true;
    for (const QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            soZeros = false;
    // The sign is dropped only when every digit is zero: -0.004 with two decimals becomes 0,00,
    // while -0.01 keeps its minus.
    if (soZeros && s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Formats a length with as many decimals as its size deserves, then trims the tail. A non-finite
// value comes out as the dash of TextoDecimal followed by the unit.
QString TextoEmMetros(double v)
{
    const double a = std::abs(v);
    // Três algarismos significativos abaixo de 1 m, centímetros acima.
    int casas = 2;
    // For 0.05, -log10 is about 1.3, which rounds up to 2 and gives 4 decimals: 0,0500, trimmed
    // below to 0,05. The 1e-9 keeps exact powers of ten from gaining a decimal through rounding
    // error, and six decimals is the ceiling.
    if (a > 0 && a < 1)
        casas = std::min(6, static_cast<int>(std::ceil(-std::log10(a) - 1e-9)) + 2);
    // Sem zeros à direita: 0,50 → 0,5.
    QString s = TextoDecimal(v, casas);
    // Trimming needs a decimal comma; without this test the zeros of a whole number would be cut
    // too.
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s + QStringLiteral(" m");
}

// Rounds down to 1, 2 or 5 times a power of ten: 0.37 has p = 0.1 and m = 3.7, so it gives 0.2.
// Zero, negative and non-finite input gives 1, so callers can multiply or divide by the result.
double Redondo(double v)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    const double m = v / p;
    // The 1e-9 slack lets a value such as 0.5, whose quotient may land just under 5, keep its own
    // step instead of falling to 2.
    return (m >= 5 - 1e-9 ? 5 : m >= 2 - 1e-9 ? 2 : 1) * p;
}

// Builds an axis with ticks at multiples of a round step. With estender the limits move out to the
// rounded ones; without it they stay at mn and mx, and only the multiples inside them get a tick.
// From 0.3 to 9.7 with a step of 2, the ticks are 2, 4, 6 and 8.
Eixo EixoAgradavel(double mn, double mx, const QString& titulo, int intervalos, bool estender)
{
    if (!std::isfinite(mn) || !std::isfinite(mx)) {
        mn = 0;
        mx = 1;
    }
    // An interval of zero width would leave no room for a step, so it is opened around the value:
    // 50 to 50 becomes 45 to 55, and 0 to 0 becomes -1 to 1.
    if (!(mx > mn)) {
        const double folga = mn == 0 ? 1 : std::abs(mn) * 0.1;
        mn -= folga;
        mx += folga;
    }
    const graficos::EscalaEixo e = graficos::EscalaAgradavel(mn, mx, std::max(intervalos, 1));
    Eixo x;
    x.titulo = titulo;
    x.minimo = estender ? e.minimo : mn;
    x.maximo = estender ? e.maximo : mx;
    // Ticks are counted as integer multiples of the step rather than by repeated addition, so
    // errors do not accumulate. The 1e-9 keeps a tick that falls exactly on a limit, and the loop
    // stops at 60 ticks.
    const long long primeiro = static_cast<long long>(std::ceil(x.minimo / e.passo - 1e-9));
    const long long ultimo = static_cast<long long>(std::floor(x.maximo / e.passo + 1e-9));
    for (long long k = primeiro; k <= ultimo && x.marcas.size() < 60; ++k) {
        const double v = k == 0 ? 0.0 : k * e.passo;
        x.marcas << v;
        x.rotulos << TextoDecimal(v, e.decimais);
    }
    return x;
}

namespace {

// Nearest-rank percentile, without interpolation: for 10 values and 0.95, ceil(9.5) - 1 picks
// index 9, the largest. The vector is taken by value because nth_element reorders it. An empty
// vector gives 0, which the callers treat as having no size.
double Percentil(QVector<double> v, double fracao)
{
    if (v.isEmpty())
        return 0;
    const qsizetype k =
        std::clamp<qsizetype>(static_cast<qsizetype>(std::ceil(fracao * v.size())) - 1, 0, v.size() - 1);
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

struct Resumo {
    int n = 0;
    double media = 0, desvio = 0;
};

// Mean and sample standard deviation (divisor n - 1) in two passes, summed in long double to limit
// rounding. The values 1, 2, 3 give 2 and 1. No values leave everything at zero, and a single
// value has deviation 0, which switches off the fitted curve in PainelHistograma.
Resumo Resumir(const QVector<double>& v)
{
    Resumo r;
    r.n = v.size();
    if (!r.n)
        return r;
    long double s = 0;
    for (const double x : v)
        s += x;
    r.media = static_cast<double>(s / r.n);
    long double q = 0;
    for (const double x : v)
        q += (x - r.media) * (x - r.media);
    r.desvio = r.n > 1 ? static_cast<double>(std::sqrt(q / (r.n - 1))) : 0.0;
    return r;
}

Cor CorSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Outlier:
        return cores::Vermelhao;
    case Situacao::Excluido:
        return cores::Cinza;
    case Situacao::Normal:
        break;
    }
    return cores::Azul;
}

// Shape repeats what CorSituacao says by colour, so the situations can still be told apart where
// colour means something else, as on the height-only map.
FormaMarca FormaSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Outlier:
        return FormaMarca::Triangulo;
    case Situacao::Excluido:
        return FormaMarca::Xis;
    case Situacao::Normal:
        break;
    }
    return FormaMarca::Circulo;
}

// Legenda das situações presentes.
void LegendaSituacoes(Painel& p, bool normal, bool outlier, bool excluido)
{
    if (normal)
        p.legenda << ItemLegenda{QStringLiteral("No cálculo"), CorSituacao(Situacao::Normal), ItemLegenda::Forma::Marca,
                                 FormaMarca::Circulo};
    if (outlier)
        p.legenda << ItemLegenda{QStringLiteral("Outlier (erro grosseiro)"), CorSituacao(Situacao::Outlier),
                                 ItemLegenda::Forma::Marca, FormaMarca::Triangulo};
    if (excluido)
        p.legenda << ItemLegenda{QStringLiteral("Excluído do cálculo"), CorSituacao(Situacao::Excluido),
                                 ItemLegenda::Forma::Marca, FormaMarca::Xis};
}

// Uma componente das discrepâncias: os valores dos pontos que entram no cálculo.
struct Componente {
    // nome heads the panel, while titulo, with the unit, labels the value axis.
    QString nome, titulo;
    QVector<double> valores;
    QVector<int> indices; // ponto de cada valor
};

// Splits the points into one series per component, in the order dE, dN, dz, which is also the
// order of the panels. Excluded points are left out, so statistics, histogram and Q–Q see only
// what enters the calculation. valores and indices must grow together, because indices leads back
// to the point.
QVector<Componente> Componentes(const DadosFigura& d)
{
    QVector<Componente> c;
    if (d.planimetrica) {
        Componente e{QStringLiteral("dE"), QStringLiteral("Discrepância em E (m)"), {}, {}};
        Componente n{QStringLiteral("dN"), QStringLiteral("Discrepância em N (m)"), {}, {}};
        for (int i = 0; i < d.pontos.size(); ++i) {
            const PontoFigura& p = d.pontos[i];
            if (p.situacao == Situacao::Excluido)
                continue;
            e.valores << p.de;
            e.indices << i;
            n.valores << p.dn;
            n.indices << i;
        }
        c << e << n;
    }
    if (d.altimetrica) {
        Componente z{d.nomeZ, d.tituloZ, {}, {}};
        for (int i = 0; i < d.pontos.size(); ++i) {
            // With both parts present, dz has its own situation: a point excluded from planimetry
            // can still count in altimetry, and the reverse. With height alone, situacao is the
            // one that applies.
            const Situacao s = d.planimetrica ? d.pontos[i].situacaoZ : d.pontos[i].situacao;
            if (s == Situacao::Excluido)
                continue;
            z.valores << d.pontos[i].dz;
            z.indices << i;
        }
        c << z;
    }
    return c;
}

// Situação da parte de dz de um ponto.
Situacao SituacaoZ(const DadosFigura& d, const PontoFigura& p) { return d.planimetrica ? p.situacaoZ : p.situacao; }

QStringList NotasResumo(const Resumo& r)
{
    return {QStringLiteral("n = %1").arg(r.n), QStringLiteral("média = ") + TextoEmMetros(r.media),
            QStringLiteral("desvio-padrão = ") + TextoEmMetros(r.desvio)};
}

// Rampa divergente azul–cinza claro–vermelhão: o sinal de dz lê-se sem depender de vermelho e verde.
QVector<Cor> RampaDivergente(int passos)
{
    // Linear mix of two colours, done separately on the 8-bit channels at shifts 16, 8 and 0; t =
    // 0 gives a and t = 1 gives b.
    auto mistura = [](Cor a, Cor b, double t) {
        auto canal = [&](int s) {
            const double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
            return static_cast<Cor>(std::lround(x)) << s;
        };
        return canal(16) | canal(8) | canal(0);
    };
    constexpr Cor meio = 0xE8E8E8;
    QVector<Cor> r;
    // The first half runs from blue to grey and the second from grey to vermilion. With 9 steps, i
    // = 4 gives t = 0.5, exactly the grey; an even number of steps has no neutral colour for zero.
    for (int i = 0; i < passos; ++i) {
        const double t = passos > 1 ? double(i) / (passos - 1) : 0.5;
        r << (t < 0.5 ? mistura(cores::Azul, meio, t * 2) : mistura(meio, cores::Vermelhao, (t - 0.5) * 2));
    }
    return r;
}

// Maps -limite..limite onto the ramp and picks the nearest colour. With limite 2 and 9 colours, v
// = 1 gives t = 0.75 and index 6, and v = 0 gives index 4. Values beyond the limits take the end
// colours.
Cor CorNaEscala(const EscalaCores& e, double v)
{
    const int k = e.cores.size();
    if (!k)
        return cores::Azul;
    const double t = e.limite > 0 ? std::clamp((v / e.limite + 1) / 2, 0.0, 1.0) : 0.5;
    return e.cores[std::clamp(static_cast<int>(std::lround(t * (k - 1))), 0, k - 1)];
}

// ---------------------------------------------------------------- mapa

Painel PainelMapa(const DadosFigura& d, double& fator)
{
    Painel p;
    double emin = INFINITY, emax = -INFINITY, nmin = INFINITY, nmax = -INFINITY;
    for (const PontoFigura& x : d.pontos) {
        // Points without a finite position are skipped here and in the loops below, so ordem ends
        // up holding only points that are drawn.
        if (!std::isfinite(x.e) || !std::isfinite(x.n))
            continue;
        emin = std::min(emin, x.e);
        emax = std::max(emax, x.e);
        nmin = std::min(nmin, x.n);
        nmax = std::max(nmax, x.n);
    }
    // Measured from the points alone, before the arrows widen the limits, because the arrow length
    // itself depends on it. The floor of 1 avoids dividing by zero when there is a single point or
    // all coincide.
    const double extensao = std::max({emax - emin, nmax - nmin, 1.0});
    p.eixosIguais = true;
    bool temNormal = false, temOutlier = false, temExcluido = false;

    // Rótulos: outliers primeiro, depois as maiores discrepâncias; a preparação descarta os que se cobrem.
    QVector<int> ordem;
    QVector<double> tamanho(d.pontos.size(), 0.0);

    if (d.planimetrica) {
        QVector<double> modulos;
        modulos.reserve(d.pontos.size());
        for (const PontoFigura& x : d.pontos)
            if (std::isfinite(x.e) && std::isfinite(x.n) && x.situacao != Situacao::Excluido)
                modulos << std::hypot(x.de, x.dn);
        // Muitos pontos: a seta típica não passa de duas vezes o espaçamento médio entre eles.
        const double espacamento = extensao / std::sqrt(std::max<double>(1, modulos.size()));
        // The arrow of the 95th percentile may take up to 12 % of the map, less when points are
        // dense. On a 1000 m extent with 400 points the spacing is 50 m, so the fraction drops to
        // 0.1; with 100 points it would be 0.2 and 0.12 applies.
        fator = FatorExagero(modulos, extensao, std::min(0.12, 2 * espacamento / extensao));
        double x0 = emin, x1 = emax, y0 = nmin, y1 = nmax;
        p.setas.reserve(d.pontos.size());
        p.marcas.reserve(d.pontos.size());
        for (int i = 0; i < d.pontos.size(); ++i) {
            const PontoFigura& x = d.pontos[i];
            if (!std::isfinite(x.e) || !std::isfinite(x.n))
                continue;
            const Cor c = CorSituacao(x.situacao);
            Seta s{x.e, x.n, x.e + x.de * fator, x.n + x.dn * fator, c, i};
            // The limits grow to take in the arrow tips, which can fall well outside the cloud of
            // points.
            x0 = std::min(x0, s.x1);
            x1 = std::max(x1, s.x1);
            y0 = std::min(y0, s.y1);
            y1 = std::max(y1, s.y1);
            p.setas << s;
            p.marcas << Marca{x.e, x.n, c, FormaSituacao(x.situacao), i};
            tamanho[i] = std::hypot(x.de, x.dn);
            ordem << i;
            temNormal |= x.situacao == Situacao::Normal;
            temOutlier |= x.situacao == Situacao::Outlier;
            temExcluido |= x.situacao == Situacao::Excluido;
        }
        emin = x0;
        emax = x1;
        nmin = y0;
        nmax = y1;
        SetaEscala se;
        // Um valor redondo perto da maior discrepância (entre 0,6 e 1,5 vez o percentil 95).
        se.valor = Redondo(1.5 * Percentil(modulos, 0.95));
        // The sample arrow uses the same factor as the others, so it can be compared with them by
        // eye: 0.2 m at 200× is drawn 40 m long in map units.
        se.comprimento = se.valor * fator;
        // A factor below 1 gets three decimals, since with none it could be shown as zero.
        se.texto = TextoEmMetros(se.valor) +
                   QStringLiteral(" de discrepância (exagero %1×)").arg(TextoDecimal(fator, fator < 1 ? 3 : 0));
        p.setaEscala = se;
        LegendaSituacoes(p, temNormal, temOutlier, temExcluido);
        p.legenda << ItemLegenda{
            QStringLiteral("Discrepância (exagerada)"), cores::Preto, ItemLegenda::Forma::Seta, {}};
        p.notas << QStringLiteral("Setas: discrepância × %1").arg(TextoDecimal(fator, fator < 1 ? 3 : 0));
    } else {
        // Só altura: os pontos coloridos por dz numa escala divergente simétrica.
        EscalaCores ec;
        ec.titulo = d.nomeZ + QStringLiteral(" (m)");
        // Excluded points do not set the colour limit, so one large discarded error cannot wash
        // out the colours of the rest.
        double limite = 0;
        for (const PontoFigura& x : d.pontos)
            if (SituacaoZ(d, x) != Situacao::Excluido && std::isfinite(x.dz))
                limite = std::max(limite, std::abs(x.dz));
        // When no usable dz differs from zero the scale becomes -1 to 1, so its end labels stay
        // distinct.
        ec.limite = limite > 0 ? limite : 1;
        ec.cores = RampaDivergente(9);
        ec.rotulos = {TextoDecimal(-ec.limite, 3), QStringLiteral("0"), TextoDecimal(ec.limite, 3)};
        for (int i = 0; i < d.pontos.size(); ++i) {
            const PontoFigura& x = d.pontos[i];
            if (!std::isfinite(x.e) || !std::isfinite(x.n))
                continue;
            const Situacao s = SituacaoZ(d, x);
            const Cor c = s == Situacao::Excluido ? cores::Cinza : CorNaEscala(ec, x.dz);
            p.marcas << Marca{x.e, x.n, c, FormaSituacao(s), i};
            tamanho[i] = std::abs(x.dz);
            ordem << i;
            temOutlier |= s == Situacao::Outlier;
            temExcluido |= s == Situacao::Excluido;
        }
        p.escalaCores = ec;
        // Black in the legend, because on this map the colour of an outlier comes from its dz and
        // only the triangle identifies it.
        if (temOutlier)
            p.legenda << ItemLegenda{QStringLiteral("Outlier (erro grosseiro)"), cores::Preto,
                                     ItemLegenda::Forma::Marca, FormaMarca::Triangulo};
        if (temExcluido)
            p.legenda << ItemLegenda{QStringLiteral("Excluído do cálculo"), cores::Cinza, ItemLegenda::Forma::Marca,
                                     FormaMarca::Xis};
    }
    // Outliers come first, then decreasing size, and ties keep the table order. Reading situacao
    // suits both branches: without planimetry it is the same field SituacaoZ returns.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const bool oa = d.pontos[a].situacao == Situacao::Outlier, ob = d.pontos[b].situacao == Situacao::Outlier;
        if (oa != ob)
            return oa;
        return tamanho[a] > tamanho[b];
    });
    p.rotulos.reserve(ordem.size());
    for (const int i : ordem)
        p.rotulos << RotuloPonto{d.pontos[i].e, d.pontos[i].n, d.pontos[i].chave, i};

    // The margin is 6 % of the longer side and is applied to both axes, so marks on the edge are
    // not cut.
    const double folga = std::max(emax - emin, nmax - nmin) * 0.06 + 1e-9;
    p.x = EixoAgradavel(emin - folga, emax + folga, QStringLiteral("E (m)"), 5, false);
    p.y = EixoAgradavel(nmin - folga, nmax + folga, QStringLiteral("N (m)"), 5, false);
    BarraEscala b;
    // A round length of at most about a fifth of the extent: 1300 m gives 260, rounded down to 200
    // m.
    b.comprimento = Redondo(extensao / 5);
    b.texto = TextoEmMetros(b.comprimento);
    p.barraEscala = b;
    p.titulo = QStringLiteral("Pontos de checagem na posição de referência");
    return p;
}

// ---------------------------------------------------------------- dispersão

// Alcance que mostra os dados e as tolerâncias que não os esmaguem (até 1,5 vez o maior dado;
// ao menos a menor tolerância).
double AlcanceComTolerancias(double maiorDado, const QVector<Tolerancia>& t)
{
    double r = maiorDado;
    double menor = INFINITY;
    for (const Tolerancia& x : t) {
        if (!(x.valor > 0))
            continue;
        menor = std::min(menor, x.valor);
        if (x.valor <= 1.5 * std::max(maiorDado, 1e-12))
            r = std::max(r, x.valor);
    }
    if (std::isfinite(menor))
        r = std::max(r, menor);
    return r > 0 ? r * 1.08 : 1;
}

Painel PainelDispersaoPlanimetrica(const DadosFigura& d)
{
    Painel p;
    p.titulo = QStringLiteral("dE × dN");
    p.eixosIguais = true;
    p.legendaFora = true;
    bool temNormal = false, temOutlier = false, temExcluido = false;
    double maior = 0;
    p.marcas.reserve(d.pontos.size());
    for (int i = 0; i < d.pontos.size(); ++i) {
        const PontoFigura& x = d.pontos[i];
        p.marcas << Marca{x.de, x.dn, CorSituacao(x.situacao), FormaSituacao(x.situacao), i};
        // Excluded points count towards the range as well, since they are also drawn. The larger
        // of the two components is used because both axes share the same limits.
        maior = std::max({maior, std::abs(x.de), std::abs(x.dn)});
        temNormal |= x.situacao == Situacao::Normal;
        temOutlier |= x.situacao == Situacao::Outlier;
        temExcluido |= x.situacao == Situacao::Excluido;
    }
    for (const Tolerancia& t : d.circulos) {
        // The same test as in AlcanceComTolerancias, so a tolerance that is not positive affects
        // neither the drawing nor the range.
        if (!(t.valor > 0))
            continue;
        p.circulos << Circulo{0, 0, t.valor, t.cor, t.tracejada, t.rotulo};
        p.legenda << ItemLegenda{t.rotulo + QStringLiteral(" (") + TextoEmMetros(t.valor) + QLatin1Char(')'),
                                 t.cor,
                                 t.tracejada ? ItemLegenda::Forma::Tracejada : ItemLegenda::Forma::Linha,
                                 {}};
    }
    LegendaSituacoes(p, temNormal, temOutlier, temExcluido);
    const double r = AlcanceComTolerancias(maior, d.circulos);
    p.x = EixoAgradavel(-r, r, QStringLiteral("Discrepância em E (m)"), 6, false);
    p.y = EixoAgradavel(-r, r, QStringLiteral("Discrepância em N (m)"), 6, false);
    // The zero lines run a thousand times past the range, so they still cross the whole panel if
    // the drawn area ends up wider than -r to r.
    p.linhas << Polilinha{{QPointF(-1e3 * r, 0), QPointF(1e3 * r, 0)}, cores::Grade, 1, false, {}};
    p.linhas << Polilinha{{QPointF(0, -1e3 * r), QPointF(0, 1e3 * r)}, cores::Grade, 1, false, {}};
    return p;
}

Painel PainelDispersaoZ(const DadosFigura& d)
{
    Painel p;
    p.titulo = d.nomeZ + QStringLiteral(" por ponto");
    p.legendaFora = true;
    bool temNormal = false, temOutlier = false, temExcluido = false;
    double maior = 0;
    const int n = d.pontos.size();
    p.marcas.reserve(n);
    for (int i = 0; i < n; ++i) {
        const PontoFigura& x = d.pontos[i];
        const Situacao s = SituacaoZ(d, x);
        p.marcas << Marca{double(i + 1), x.dz, CorSituacao(s), FormaSituacao(s), i};
        maior = std::max(maior, std::abs(x.dz));
        temNormal |= s == Situacao::Normal;
        temOutlier |= s == Situacao::Outlier;
        temExcluido |= s == Situacao::Excluido;
    }
    // Points sit at 1 to n, with half a position free at each end. With no points the axis still
    // runs from 0.5 to 1.5.
    const double x0 = 0.5, x1 = std::max(n, 1) + 0.5;
    p.linhas << Polilinha{{QPointF(x0, 0), QPointF(x1, 0)}, cores::Grade, 1, false, {}};
    for (const Tolerancia& t : d.limitesZ) {
        if (!(t.valor > 0))
            continue;
        const QString texto = t.rotulo + QStringLiteral(" ±") + TextoEmMetros(t.valor);
        // Only the upper line of the pair carries the label, so it is not repeated at the negative
        // limit.
        p.linhas << Polilinha{{QPointF(x0, t.valor), QPointF(x1, t.valor)}, t.cor, 1.5, t.tracejada, t.rotulo};
        p.linhas << Polilinha{{QPointF(x0, -t.valor), QPointF(x1, -t.valor)}, t.cor, 1.5, t.tracejada, {}};
        p.legenda << ItemLegenda{
            texto, t.cor, t.tracejada ? ItemLegenda::Forma::Tracejada : ItemLegenda::Forma::Linha, {}};
    }
    LegendaSituacoes(p, temNormal, temOutlier, temExcluido);
    const double r = AlcanceComTolerancias(maior, d.limitesZ);
    p.x = EixoAgradavel(x0, x1, QStringLiteral("elementos de análise (ordem da tabela)"), 8, false);
    // Só as marcas inteiras: o eixo conta pontos.
    for (int k = p.x.marcas.size() - 1; k >= 0; --k)
        if (p.x.marcas[k] != std::floor(p.x.marcas[k]) || p.x.marcas[k] < 1) {
            // Mark and label are parallel lists and must be removed together. Going from the end
            // backwards keeps the indices still to be visited valid.
            p.x.marcas.remove(k);
            p.x.rotulos.remove(k);
        }
    p.y = EixoAgradavel(-r, r, d.tituloZ, 6, false);
    return p;
}

// ---------------------------------------------------------------- histograma e Q–Q

double DensidadeNormal(double x, double media, double desvio)
{
    const double z = (x - media) / desvio;
    return std::exp(-0.5 * z * z) / (desvio * std::sqrt(2 * M_PI));
}

// Counts the values in the classes chosen by Classes and lays over them the normal curve with the
// same mean and deviation. Without at least two values and some spread there is no curve, and the
// axis covers just the bars.
Painel PainelHistograma(const Componente& c)
{
    Painel p;
    p.titulo = c.nome;
    const Resumo r = Resumir(c.valores);
    const ClassesHistograma k = Classes(c.valores);
    QVector<int> contagem(k.quantidade, 0);
    for (const double v : c.valores) {
        if (!std::isfinite(v))
            continue;
        // The class comes from the distance to the start in class widths. The clamp keeps the
        // maximum in the last class when rounding, or the limit on the number of classes, would
        // push it one past the end.
        const int i = std::clamp(static_cast<int>(std::floor((v - k.inicio) / k.largura)), 0, k.quantidade - 1);
        ++contagem[i];
    }
    int maior = 0;
    for (int i = 0; i < k.quantidade; ++i) {
        p.barras << Barra{k.inicio + i * k.largura, k.inicio + (i + 1) * k.largura, double(contagem[i]), contagem[i],
                          cores::Celeste};
        maior = std::max(maior, contagem[i]);
    }
    const double x0 = k.inicio, x1 = k.inicio + k.quantidade * k.largura;
    double pico = 0;
    if (r.n > 1 && r.desvio > 0) {
        // A normal de mesma média e desvio, na escala das contagens (n × largura × densidade).
        Polilinha curva;
        curva.cor = cores::Vermelhao;
        curva.espessura = 2;
        const int passos = 160;
        // The curve reaches at least 3.5 deviations to each side, so its tails come down close to
        // zero even when the bars are narrower.
        const double a = std::min(x0, r.media - 3.5 * r.desvio), b = std::max(x1, r.media + 3.5 * r.desvio);
        for (int i = 0; i <= passos; ++i) {
            const double x = a + (b - a) * i / passos;
            // Converts density to expected count: with 50 points, a class of 0.1 and a deviation
            // of 0.2, the peak is 50 × 0.1 × 1.995, about 10 points.
            const double y = r.n * k.largura * DensidadeNormal(x, r.media, r.desvio);
            pico = std::max(pico, y);
            curva.pontos << QPointF(x, y);
        }
        p.linhas << curva;
        p.x = EixoAgradavel(a, b, c.titulo, 6, false);
        p.legenda << ItemLegenda{QStringLiteral("Normal ajustada"), cores::Vermelhao, ItemLegenda::Forma::Linha, {}};
    } else {
        p.x = EixoAgradavel(x0, x1, c.titulo, 6, false);
    }
    // Put in front because the curve, when there is one, has already added its own entry.
    p.legenda.prepend(ItemLegenda{QStringLiteral("Pontos por classe"), cores::Celeste, ItemLegenda::Forma::Barra, {}});
    // Folga em cima para as notas e a legenda não cobrirem as barras.
    p.y = EixoAgradavel(0, std::max({double(maior), pico, 1.0}) * 1.5, QStringLiteral("Frequência"), 5, true);
    p.notas = NotasResumo(r);
    p.notas << QStringLiteral("%1 classes de %2").arg(k.quantidade).arg(TextoEmMetros(k.largura))
            << QStringLiteral("(") + k.regra + QLatin1Char(')');
    return p;
}

// Plots each value, in increasing order, against the normal quantile expected for its rank; points
// close to the line indicate a normal distribution.
Painel PainelQQ(const Componente& c)
{
    Painel p;
    p.titulo = c.nome;
    const Resumo r = Resumir(c.valores);
    // Indices are sorted instead of the values, so each mark can still find its original point
    // through c.indices. The stable sort keeps equal values in table order.
    QVector<int> ordem(c.valores.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return c.valores[a] < c.valores[b]; });
    const int n = ordem.size();
    p.marcas.reserve(n);
    double ymin = INFINITY, ymax = -INFINITY;
    for (int i = 0; i < n; ++i) {
        const double y = c.valores[ordem[i]];
        p.marcas << Marca{QuantilNormalPosicao(i, n), y, cores::Azul, FormaMarca::Circulo, c.indices[ordem[i]]};
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    // The first position has the most negative quantile and the last mirrors it, so one call gives
    // both limits. For n = 10 the quantile is about -1.55 and the axis goes to about 1.70; for a
    // single point, whose quantile is 0, the floor of 1 gives 1.1.
    const double zmax = n ? std::max(std::abs(QuantilNormalPosicao(0, n)), 1.0) * 1.1 : 2.0;
    if (n > 1) {
        // Reta da normal de mesma média e desvio: y = média + desvio × z.
        p.linhas << Polilinha{{QPointF(-zmax, r.media - r.desvio * zmax), QPointF(zmax, r.media + r.desvio * zmax)},
                              cores::Vermelhao,
                              2,
                              false,
                              {}};
        p.legenda << ItemLegenda{QStringLiteral("Pontos (ordenados)"), cores::Azul, ItemLegenda::Forma::Marca,
                                 FormaMarca::Circulo};
        p.legenda << ItemLegenda{
            QStringLiteral("Normal: média + desvio × z"), cores::Vermelhao, ItemLegenda::Forma::Linha, {}};
    }
    // With no values ymin is still infinite, and a fixed interval stands in for it.
    if (!std::isfinite(ymin)) {
        ymin = -1;
        ymax = 1;
    }
    const double folga = (ymax - ymin) * 0.06 + 1e-9;
    p.legendaEmbaixo = true; // os pontos sobem da esquerda para a direita
    p.x = EixoAgradavel(-zmax, zmax, QStringLiteral("Quantil da normal padrão"), 6, false);
    p.y = EixoAgradavel(ymin - folga, ymax + folga, c.titulo, 6, false);
    p.notas = NotasResumo(r);
    return p;
}

QString TituloFigura(TipoFigura tipo, const DadosFigura& d)
{
    QString base;
    switch (tipo) {
    case TipoFigura::Mapa:
        base = QStringLiteral("Mapa dos resíduos");
        break;
    case TipoFigura::Dispersao:
        base = QStringLiteral("Dispersão dos erros");
        break;
    case TipoFigura::Histograma:
        base = QStringLiteral("Histogramas das discrepâncias");
        break;
    case TipoFigura::QQ:
        base = QStringLiteral("Q–Q normal das discrepâncias");
        break;
    case TipoFigura::Barras:
        base = LegendaTipo(tipo);
        break;
    }
    // The separator appears only when the data bring a title of their own.
    return d.titulo.isEmpty() ? base : base + QStringLiteral(" — ") + d.titulo;
}

} // namespace

// Expected standard normal quantile for the value of rank i, counted from 0, among n. It needs 0
// <= i < n, which keeps the probability strictly between 0 and 1 and the logarithms finite.
double QuantilNormalPosicao(int i, int n)
{
    // Inversa da normal por Acklam, com um passo de Newton (erro relativo < 1e-12).
    const double pr = (i + 1 - 0.375) / (n + 0.25);
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                               1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01, -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static const double e[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    double x;
    // Separate rational approximations serve the tails and the centre. The upper tail reuses the
    // lower one with 1 - pr and the sign reversed, so the coefficients and the 0.02425 limit
    // belong together.
    if (pr < 0.02425) {
        const double q = std::sqrt(-2 * std::log(pr));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((e[0] * q + e[1]) * q + e[2]) * q + e[3]) * q + 1);
    } else if (pr <= 1 - 0.02425) {
        const double q = pr - 0.5, rr = q * q;
        x = (((((a[0] * rr + a[1]) * rr + a[2]) * rr + a[3]) * rr + a[4]) * rr + a[5]) * q /
            (((((b[0] * rr + b[1]) * rr + b[2]) * rr + b[3]) * rr + b[4]) * rr + 1);
    } else {
        const double q = std::sqrt(-2 * std::log(1 - pr));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((e[0] * q + e[1]) * q + e[2]) * q + e[3]) * q + 1);
    }
    // 0.5 × erfc(-x/√2) is the cumulative normal at x, so erro is how far the approximation misses
    // pr. Dividing by the density turns that into a step in x, and the denominator in the return
    // adds the second-order term.
    const double erro = 0.5 * std::erfc(-x / std::sqrt(2.0)) - pr;
    const double u = erro * std::sqrt(2 * M_PI) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

// Chooses width, start and number of histogram classes, ignoring non-finite values. It tries
// Freedman–Diaconis first, then Sturges, then a single class, and regra records which rule gave
// the width.
ClassesHistograma Classes(const QVector<double>& valores)
{
    QVector<double> v;
    v.reserve(valores.size());
    for (const double x : valores)
        if (std::isfinite(x))
            v << x;
    ClassesHistograma k;
    k.regra = QStringLiteral("Freedman–Diaconis");
    if (v.isEmpty())
        return k;
    const auto [mn, mx] = std::minmax_element(v.cbegin(), v.cend());
    const double minimo = *mn, maximo = *mx;
    const double n = v.size();
    const double iqr = Percentil(v, 0.75) - Percentil(v, 0.25);
    // Twice the interquartile range over the cube root of n: 64 values with a range of 0.4 give
    // 0.8 / 4 = 0.2.
    double largura = 2 * iqr / std::cbrt(n);
    // The interquartile range is zero when the middle half of the values coincide, even if others
    // differ. Sturges then divides the full range: 64 values give 6 + 1 = 7 classes.
    if (!(largura > 0)) {
        k.regra = QStringLiteral("Sturges");
        const double classes = std::ceil(std::log2(n)) + 1;
        largura = (maximo - minimo) / classes;
    }
    if (!(largura > 0)) {
        // Todos iguais: uma classe em volta do valor.
        k.largura = minimo == 0 ? 1 : std::abs(minimo) * 0.1;
        // Centres the class on the value: 2 gets a width of 0.2, from 1.9 to 2.1.
        k.inicio = minimo - k.largura / 2;
        k.quantidade = 1;
        return k;
    }
    // Nunca mais que o máximo de classes (uma cauda longa faria milhares delas).
    largura = std::max(largura, (maximo - minimo) / MaximoClasses);
    k.largura = largura;
    // Starting at a multiple of the width puts zero on a class boundary. A minimum of -0.33 with
    // width 0.2 starts at -0.4, and a maximum of 0.5 then needs floor(4.5) + 1 = 5 classes.
    k.inicio = std::floor(minimo / largura) * largura;
    // Moving the start down can call for one class more than the maximum; the clamp drops it, and
    // PainelHistograma counts those values in the last bar.
    k.quantidade = std::clamp(static_cast<int>(std::floor((maximo - k.inicio) / largura)) + 1, 1, MaximoClasses);
    return k;
}

// Exaggeration that makes the 95th-percentile arrow take about the given fraction of the map,
// rounded down. For 0.1 of 1000 m and a percentile of 0.3 m, 333 becomes 200. Using the percentile
// keeps a few huge errors from shrinking all the other arrows. With no discrepancies, or all zero,
// the factor is 1.
double FatorExagero(const QVector<double>& discrepancias, double extensaoMapa, double fracao)
{
    const double p95 = Percentil(discrepancias, 0.95);
    if (!(p95 > 0) || !(extensaoMapa > 0))
        return 1;
    return Redondo(fracao * extensaoMapa / p95);
}

// Entry point for building a figure. The panel list may come back empty: for a map without
// positions, for Barras, or when the data have neither component. Title and point count are filled
// in all the same, and the count includes excluded points.
Figura MontarFigura(TipoFigura tipo, const DadosFigura& d)
{
    Figura f;
    f.tipo = tipo;
    f.analise = d.analise;
    f.titulo = TituloFigura(tipo, d);
    f.pontos = d.pontos.size();
    switch (tipo) {
    case TipoFigura::Mapa:
        if (d.TemPosicao())
            f.paineis << PainelMapa(d, f.fator);
        break;
    case TipoFigura::Dispersao:
        if (d.planimetrica)
            f.paineis << PainelDispersaoPlanimetrica(d);
        if (d.altimetrica)
            f.paineis << PainelDispersaoZ(d);
        break;
    case TipoFigura::Histograma:
        for (const Componente& c : Componentes(d))
            f.paineis << PainelHistograma(c);
        break;
    case TipoFigura::QQ:
        for (const Componente& c : Componentes(d))
            f.paineis << PainelQQ(c);
        break;
    case TipoFigura::Barras:
        break;
    }
    return f;
}

// Keeps the order received and drops only the map, when no point has a position.
QVector<TipoFigura> TiposPossiveis(const QVector<TipoFigura>& tipos, const DadosFigura& d)
{
    QVector<TipoFigura> r;
    for (const TipoFigura t : tipos)
        if (t != TipoFigura::Mapa || d.TemPosicao())
            r << t;
    return r;
}

// Text for one point, one item per line. An index outside the list gives an empty string, so a
// caller may pass an index that matches no point.
QString DescricaoPonto(const DadosFigura& d, int ponto)
{
    if (ponto < 0 || ponto >= d.pontos.size())
        return {};
    const PontoFigura& p = d.pontos[ponto];
    auto situacao = [](Situacao s) {
        switch (s) {
        case Situacao::Outlier:
            return QStringLiteral("outlier (erro grosseiro)");
        case Situacao::Excluido:
            return QStringLiteral("excluído do cálculo");
        case Situacao::Normal:
            break;
        }
        return QStringLiteral("no cálculo");
    };
    QStringList l{p.chave};
    if (std::isfinite(p.e) && std::isfinite(p.n))
        l << QStringLiteral("E = %1  N = %2").arg(TextoDecimal(p.e, 3), TextoDecimal(p.n, 3));
    if (d.planimetrica) {
        l << QStringLiteral("dE = %1 m  dN = %2 m").arg(TextoDecimal(p.de, 4), TextoDecimal(p.dn, 4));
        l << QStringLiteral("resultante = %1 m").arg(TextoDecimal(std::hypot(p.de, p.dn), 4));
        l << QStringLiteral("planimetria: ") + situacao(p.situacao);
    }
    if (d.altimetrica) {
        l << QStringLiteral("%1 = %2 m").arg(d.nomeZ, TextoDecimal(p.dz, 4));
        // With both components the situation is labelled for each, because the two may differ;
        // with height alone a single unlabelled line is enough.
        if (d.planimetrica)
            l << QStringLiteral("altimetria: ") + situacao(p.situacaoZ);
        else
            l << situacao(p.situacao);
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace figuras
