#include "analysis/figuras.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/graficos.h"

namespace figuras {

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

std::optional<TipoFigura> TipoPorNome(const QString& nome)
{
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
    QString s = QString::number(v, 'f', std::clamp(decimais, 0, 10));
    // "-0,00" é zero.
    bool soZeros = true;
    for (const QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            soZeros = false;
    if (soZeros && s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextoEmMetros(double v)
{
    const double a = std::abs(v);
    // Três algarismos significativos abaixo de 1 m, centímetros acima.
    int casas = 2;
    if (a > 0 && a < 1)
        casas = std::min(6, static_cast<int>(std::ceil(-std::log10(a) - 1e-9)) + 2);
    // Sem zeros à direita: 0,50 → 0,5.
    QString s = TextoDecimal(v, casas);
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s + QStringLiteral(" m");
}

double Redondo(double v)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    const double m = v / p;
    return (m >= 5 - 1e-9 ? 5 : m >= 2 - 1e-9 ? 2 : 1) * p;
}

namespace {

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

// Eixo de [mn, mx] com marcas redondas; 'estender' leva os limites às marcas de fora.
Eixo EixoAgradavel(double mn, double mx, const QString& titulo, int intervalos, bool estender)
{
    if (!std::isfinite(mn) || !std::isfinite(mx)) {
        mn = 0;
        mx = 1;
    }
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
    const long long primeiro = static_cast<long long>(std::ceil(x.minimo / e.passo - 1e-9));
    const long long ultimo = static_cast<long long>(std::floor(x.maximo / e.passo + 1e-9));
    for (long long k = primeiro; k <= ultimo && x.marcas.size() < 60; ++k) {
        const double v = k == 0 ? 0.0 : k * e.passo;
        x.marcas << v;
        x.rotulos << TextoDecimal(v, e.decimais);
    }
    return x;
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
    QString nome, titulo;
    QVector<double> valores;
    QVector<int> indices; // ponto de cada valor
};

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
    auto mistura = [](Cor a, Cor b, double t) {
        auto canal = [&](int s) {
            const double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
            return static_cast<Cor>(std::lround(x)) << s;
        };
        return canal(16) | canal(8) | canal(0);
    };
    constexpr Cor meio = 0xE8E8E8;
    QVector<Cor> r;
    for (int i = 0; i < passos; ++i) {
        const double t = passos > 1 ? double(i) / (passos - 1) : 0.5;
        r << (t < 0.5 ? mistura(cores::Azul, meio, t * 2) : mistura(meio, cores::Vermelhao, (t - 0.5) * 2));
    }
    return r;
}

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
        if (!std::isfinite(x.e) || !std::isfinite(x.n))
            continue;
        emin = std::min(emin, x.e);
        emax = std::max(emax, x.e);
        nmin = std::min(nmin, x.n);
        nmax = std::max(nmax, x.n);
    }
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
        se.comprimento = se.valor * fator;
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
        double limite = 0;
        for (const PontoFigura& x : d.pontos)
            if (SituacaoZ(d, x) != Situacao::Excluido && std::isfinite(x.dz))
                limite = std::max(limite, std::abs(x.dz));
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
        if (temOutlier)
            p.legenda << ItemLegenda{QStringLiteral("Outlier (erro grosseiro)"), cores::Preto,
                                     ItemLegenda::Forma::Marca, FormaMarca::Triangulo};
        if (temExcluido)
            p.legenda << ItemLegenda{QStringLiteral("Excluído do cálculo"), cores::Cinza, ItemLegenda::Forma::Marca,
                                     FormaMarca::Xis};
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const bool oa = d.pontos[a].situacao == Situacao::Outlier, ob = d.pontos[b].situacao == Situacao::Outlier;
        if (oa != ob)
            return oa;
        return tamanho[a] > tamanho[b];
    });
    p.rotulos.reserve(ordem.size());
    for (const int i : ordem)
        p.rotulos << RotuloPonto{d.pontos[i].e, d.pontos[i].n, d.pontos[i].chave, i};

    const double folga = std::max(emax - emin, nmax - nmin) * 0.06 + 1e-9;
    p.x = EixoAgradavel(emin - folga, emax + folga, QStringLiteral("E (m)"), 5, false);
    p.y = EixoAgradavel(nmin - folga, nmax + folga, QStringLiteral("N (m)"), 5, false);
    BarraEscala b;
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
        maior = std::max({maior, std::abs(x.de), std::abs(x.dn)});
        temNormal |= x.situacao == Situacao::Normal;
        temOutlier |= x.situacao == Situacao::Outlier;
        temExcluido |= x.situacao == Situacao::Excluido;
    }
    for (const Tolerancia& t : d.circulos) {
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
    const double x0 = 0.5, x1 = std::max(n, 1) + 0.5;
    p.linhas << Polilinha{{QPointF(x0, 0), QPointF(x1, 0)}, cores::Grade, 1, false, {}};
    for (const Tolerancia& t : d.limitesZ) {
        if (!(t.valor > 0))
            continue;
        const QString texto = t.rotulo + QStringLiteral(" ±") + TextoEmMetros(t.valor);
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
        const double a = std::min(x0, r.media - 3.5 * r.desvio), b = std::max(x1, r.media + 3.5 * r.desvio);
        for (int i = 0; i <= passos; ++i) {
            const double x = a + (b - a) * i / passos;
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
    p.legenda.prepend(ItemLegenda{QStringLiteral("Pontos por classe"), cores::Celeste, ItemLegenda::Forma::Barra, {}});
    // Folga em cima para as notas e a legenda não cobrirem as barras.
    p.y = EixoAgradavel(0, std::max({double(maior), pico, 1.0}) * 1.5, QStringLiteral("Frequência"), 5, true);
    p.notas = NotasResumo(r);
    p.notas << QStringLiteral("%1 classes de %2").arg(k.quantidade).arg(TextoEmMetros(k.largura))
            << QStringLiteral("(") + k.regra + QLatin1Char(')');
    return p;
}

Painel PainelQQ(const Componente& c)
{
    Painel p;
    p.titulo = c.nome;
    const Resumo r = Resumir(c.valores);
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
    return d.titulo.isEmpty() ? base : base + QStringLiteral(" — ") + d.titulo;
}

} // namespace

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
    const double erro = 0.5 * std::erfc(-x / std::sqrt(2.0)) - pr;
    const double u = erro * std::sqrt(2 * M_PI) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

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
    double largura = 2 * iqr / std::cbrt(n);
    if (!(largura > 0)) {
        k.regra = QStringLiteral("Sturges");
        const double classes = std::ceil(std::log2(n)) + 1;
        largura = (maximo - minimo) / classes;
    }
    if (!(largura > 0)) {
        // Todos iguais: uma classe em volta do valor.
        k.largura = minimo == 0 ? 1 : std::abs(minimo) * 0.1;
        k.inicio = minimo - k.largura / 2;
        k.quantidade = 1;
        return k;
    }
    // Nunca mais que o máximo de classes (uma cauda longa faria milhares delas).
    largura = std::max(largura, (maximo - minimo) / MaximoClasses);
    k.largura = largura;
    k.inicio = std::floor(minimo / largura) * largura;
    k.quantidade = std::clamp(static_cast<int>(std::floor((maximo - k.inicio) / largura)) + 1, 1, MaximoClasses);
    return k;
}

double FatorExagero(const QVector<double>& discrepancias, double extensaoMapa, double fracao)
{
    const double p95 = Percentil(discrepancias, 0.95);
    if (!(p95 > 0) || !(extensaoMapa > 0))
        return 1;
    return Redondo(fracao * extensaoMapa / p95);
}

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

QVector<TipoFigura> TiposPossiveis(const QVector<TipoFigura>& tipos, const DadosFigura& d)
{
    QVector<TipoFigura> r;
    for (const TipoFigura t : tipos)
        if (t != TipoFigura::Mapa || d.TemPosicao())
            r << t;
    return r;
}

// ---------------------------------------------------------------- disposição e redução

QVector<QRectF> AreasDosPaineis(const Figura& f, QSizeF tamanho)
{
    QVector<QRectF> r;
    const int n = f.paineis.size();
    if (!n)
        return r;
    // Com a legenda fora da área, dois painéis ficam um sobre o outro (lado a lado, espremidos).
    const bool legendaFora =
        std::any_of(f.paineis.cbegin(), f.paineis.cend(), [](const Painel& p) { return p.legendaFora; });
    const int colunas = legendaFora && n == 2 ? 1 : n <= 3 ? n : 2;
    const int linhas = (n + colunas - 1) / colunas;
    const double w = tamanho.width() / colunas;
    const double h = std::max(1.0, tamanho.height() - MargemTitulo) / linhas;
    for (int i = 0; i < n; ++i) {
        const double x = (i % colunas) * w, y = MargemTitulo + (i / colunas) * h;
        const double direita = MargemDireita + (f.paineis[i].escalaCores ? LarguraEscalaCores : 0) +
                               (f.paineis[i].legendaFora ? LarguraLegendaFora : 0);
        QRectF a(x + MargemEsquerda, y + MargemTopo, w - MargemEsquerda - direita, h - MargemTopo - MargemBaixo);
        if (a.width() < 10)
            a.setWidth(10);
        if (a.height() < 10)
            a.setHeight(10);
        r << a;
    }
    return r;
}

namespace {

// Limites dos eixos para que um metro valha o mesmo nos dois: o eixo mais folgado cresce.
void IgualarEixos(Painel& p, const QRectF& area)
{
    const double rx = p.x.maximo - p.x.minimo, ry = p.y.maximo - p.y.minimo;
    if (!(rx > 0) || !(ry > 0))
        return;
    const double escala = std::max(rx / area.width(), ry / area.height()); // m por pixel
    const double cx = (p.x.minimo + p.x.maximo) / 2, cy = (p.y.minimo + p.y.maximo) / 2;
    const double nx = escala * area.width() / 2, ny = escala * area.height() / 2;
    const int ix = std::max(2, static_cast<int>(area.width() / 110));
    const int iy = std::max(2, static_cast<int>(area.height() / 70));
    p.x = EixoAgradavel(cx - nx, cx + nx, p.x.titulo, ix, false);
    p.y = EixoAgradavel(cy - ny, cy + ny, p.y.titulo, iy, false);
}

struct Transformacao {
    double x0, y0, sx, sy;
    double Px(double x) const { return (x - x0) * sx; }
    double Py(double y) const { return (y - y0) * sy; }
};

Transformacao TransformacaoDe(const Painel& p, const QRectF& a)
{
    const double rx = p.x.maximo - p.x.minimo, ry = p.y.maximo - p.y.minimo;
    return {p.x.minimo, p.y.minimo, rx > 0 ? a.width() / rx : 1, ry > 0 ? a.height() / ry : 1};
}

quint64 Chave(long long cx, long long cy, unsigned extra)
{
    return (static_cast<quint64>(cx & 0xFFFFF) << 40) | (static_cast<quint64>(cy & 0xFFFFF) << 20) | (extra & 0xFFFFF);
}

unsigned ChaveEstilo(Cor c, FormaMarca f) { return ((c * 2654435761u) >> 12 ^ static_cast<unsigned>(f)) & 0xFFFFF; }

void ReduzirMarcas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int n = p.marcas.size();
    if (n < 2000)
        return;
    // Os extremos de cada eixo primeiro: ficam com o seu pixel.
    int ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
    for (int i = 1; i < n; ++i) {
        const Marca& m = p.marcas[i];
        if (m.x < p.marcas[ix0].x)
            ix0 = i;
        if (m.x > p.marcas[ix1].x)
            ix1 = i;
        if (m.y < p.marcas[iy0].y)
            iy0 = i;
        if (m.y > p.marcas[iy1].y)
            iy1 = i;
    }
    // Células de 2 pixels; com marcas demais (pontos espalhados por toda a área), células maiores.
    QVector<Marca> ficam;
    QHash<quint64, char> ocupadas;
    for (double celula = 2.0;; celula *= 1.5) {
        ficam.clear();
        ocupadas.clear();
        ocupadas.reserve(std::min<qsizetype>(n, static_cast<qsizetype>(a.width() * a.height() / 4) + 16));
        auto tentar = [&](int i) {
            const Marca& m = p.marcas[i];
            const double px = t.Px(m.x), py = t.Py(m.y);
            if (px < -4 || py < -4 || px > a.width() + 4 || py > a.height() + 4)
                return; // fora da vista
            const quint64 k = Chave(static_cast<long long>(std::floor(px / celula)),
                                    static_cast<long long>(std::floor(py / celula)), ChaveEstilo(m.cor, m.forma));
            if (ocupadas.contains(k))
                return;
            ocupadas.insert(k, 1);
            ficam << m;
        };
        const int extremos[] = {ix0, ix1, iy0, iy1};
        for (const int i : extremos)
            tentar(i);
        for (int i = 0; i < n; ++i)
            if (i != ix0 && i != ix1 && i != iy0 && i != iy1)
                tentar(i);
        if (ficam.size() <= MaximoMarcas || celula > 12)
            break;
    }
    p.omitidas += n - ficam.size();
    p.marcas = std::move(ficam);
}

void ReduzirSetas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int n = p.setas.size();
    if (n < 2000)
        return;
    // Uma seta por célula de 3 pixels da origem e cor: a mais longa (a maior discrepância fica);
    // com setas demais, células maiores.
    QHash<quint64, int> melhor;
    for (double celula = 3.0;; celula *= 1.5) {
        melhor.clear();
        melhor.reserve(std::min<qsizetype>(n, static_cast<qsizetype>(a.width() * a.height() / 9) + 16));
        for (int i = 0; i < n; ++i) {
            const Seta& s = p.setas[i];
            const double px = t.Px(s.x0), py = t.Py(s.y0), qx = t.Px(s.x1), qy = t.Py(s.y1);
            if (std::max(px, qx) < -4 || std::max(py, qy) < -4 || std::min(px, qx) > a.width() + 4 ||
                std::min(py, qy) > a.height() + 4)
                continue;
            const quint64 k =
                Chave(static_cast<long long>(std::floor(px / celula)), static_cast<long long>(std::floor(py / celula)),
                      ChaveEstilo(s.cor, FormaMarca::Circulo));
            auto it = melhor.find(k);
            if (it == melhor.end())
                melhor.insert(k, i);
            else if (s.Comprimento() > p.setas[*it].Comprimento())
                *it = i;
        }
        if (melhor.size() <= MaximoSetas || celula > 18)
            break;
    }
    QVector<int> indices = melhor.values().toVector();
    std::sort(indices.begin(), indices.end());
    QVector<Seta> ficam;
    ficam.reserve(indices.size());
    for (const int i : indices)
        ficam << p.setas[i];
    p.omitidas += n - ficam.size();
    p.setas = std::move(ficam);
}

void ReduzirLinhas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int colunas = std::max(1, static_cast<int>(a.width()));
    for (Polilinha& l : p.linhas) {
        if (l.pontos.size() <= 4 * colunas)
            continue;
        // Por coluna de pixel: o primeiro, o menor, o maior e o último, na ordem em que vieram.
        QVector<QPointF> r;
        r.reserve(4 * colunas);
        int i = 0;
        const int n = l.pontos.size();
        while (i < n) {
            const long long coluna = static_cast<long long>(std::floor(t.Px(l.pontos[i].x())));
            int j = i, imin = i, imax = i;
            while (j < n && static_cast<long long>(std::floor(t.Px(l.pontos[j].x()))) == coluna) {
                if (l.pontos[j].y() < l.pontos[imin].y())
                    imin = j;
                if (l.pontos[j].y() > l.pontos[imax].y())
                    imax = j;
                ++j;
            }
            int escolhidos[] = {i, std::min(imin, imax), std::max(imin, imax), j - 1};
            int anterior = -1;
            for (const int k : escolhidos)
                if (k != anterior) {
                    r << l.pontos[k];
                    anterior = k;
                }
            i = j;
        }
        l.pontos = std::move(r);
    }
}

// Rótulos na ordem de prioridade, cada um só se não cobre um já aceito nem sai da área.
void EscolherRotulos(Painel& p, const Transformacao& t, const QRectF& a)
{
    if (p.rotulos.isEmpty())
        return;
    // Num mapa denso os nomes viram ruído: só os primeiros da prioridade (outliers, maiores).
    // Conta o que está à vista: ampliado, o mesmo mapa volta a mostrar os nomes.
    int aVista = 0;
    for (const RotuloPonto& r : p.rotulos) {
        const double px = t.Px(r.x), py = t.Py(r.y);
        aVista += px >= 0 && py >= 0 && px <= a.width() && py <= a.height();
    }
    const int limite = aVista <= 1000 ? MaximoRotulos : MaximoRotulosDenso;
    constexpr double alturaTexto = 13, larguraLetra = 6.6, celula = 32;
    QHash<quint64, QVector<QRectF>> grade;
    QVector<RotuloPonto> ficam;
    for (const RotuloPonto& r : p.rotulos) {
        if (ficam.size() >= limite)
            break;
        const double px = t.Px(r.x), py = a.height() - t.Py(r.y);
        const QRectF caixa(px + 4, py - alturaTexto - 2, larguraLetra * r.texto.size() + 2, alturaTexto);
        if (caixa.left() < 0 || caixa.top() < 0 || caixa.right() > a.width() || caixa.bottom() > a.height())
            continue;
        const long long c0 = static_cast<long long>(std::floor(caixa.left() / celula));
        const long long c1 = static_cast<long long>(std::floor(caixa.right() / celula));
        const long long l0 = static_cast<long long>(std::floor(caixa.top() / celula));
        const long long l1 = static_cast<long long>(std::floor(caixa.bottom() / celula));
        bool cobre = false;
        for (long long c = c0; c <= c1 && !cobre; ++c)
            for (long long l = l0; l <= l1 && !cobre; ++l)
                for (const QRectF& o : grade.value(Chave(c, l, 0)))
                    if (o.intersects(caixa)) {
                        cobre = true;
                        break;
                    }
        if (cobre)
            continue;
        for (long long c = c0; c <= c1; ++c)
            for (long long l = l0; l <= l1; ++l)
                grade[Chave(c, l, 0)] << caixa;
        ficam << r;
    }
    p.rotulos = std::move(ficam);
}

} // namespace

void DefinirLimites(Painel& p, double x0, double x1, double y0, double y1, QSizeF area)
{
    const int ix = std::max(2, static_cast<int>(area.width() / 110));
    const int iy = std::max(2, static_cast<int>(area.height() / 70));
    p.x = EixoAgradavel(x0, x1, p.x.titulo, ix, false);
    p.y = EixoAgradavel(y0, y1, p.y.titulo, iy, false);
}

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
        if (d.planimetrica)
            l << QStringLiteral("altimetria: ") + situacao(p.situacaoZ);
        else
            l << situacao(p.situacao);
    }
    return l.join(QLatin1Char('\n'));
}

Figura Preparar(const Figura& f, QSizeF tamanho)
{
    Figura r = f;
    const QVector<QRectF> areas = AreasDosPaineis(r, tamanho);
    for (int i = 0; i < r.paineis.size(); ++i) {
        Painel& p = r.paineis[i];
        const QRectF& a = areas[i];
        if (p.eixosIguais)
            IgualarEixos(p, a);
        const Transformacao t = TransformacaoDe(p, a);
        ReduzirMarcas(p, t, a);
        ReduzirSetas(p, t, a);
        ReduzirLinhas(p, t, a);
        EscolherRotulos(p, t, a);
    }
    return r;
}

} // namespace figuras
