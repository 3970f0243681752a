#include "stats/shapiro_wilk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/erro.h"
#include "core/texto.h"

namespace {

// Polinômio c[0] + c[1]·x + c[2]·x² + ...
template <std::size_t N>
double Polinomio(const double (&c)[N], double x)
{
    double r = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        r = r * x + c[i];
    return r;
}

// Constantes de Royston (1992, 1995). Correções do último e do penúltimo coeficiente em 1/√n.
constexpr double C1[] = {0.0, 0.221157, -0.147981, -2.071190, 4.434685, -2.706056};
constexpr double C2[] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
// 4 ≤ n ≤ 11: média e log do desvio de −ln(γ − ln(1 − W)) em n; γ = G[0] + G[1]·n.
constexpr double C3[] = {0.5440, -0.39978, 0.025054, -6.714e-4};
constexpr double C4[] = {1.3822, -0.77857, 0.062767, -0.0020322};
constexpr double G[] = {-2.273, 0.459};
// n ≥ 12: média e log do desvio de ln(1 − W) em ln n.
constexpr double C5[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
constexpr double C6[] = {-0.4803, -0.082676, 0.0030302};

// Texto com 'algarismos' significativos, arredondado do valor binário (como o R imprime).
QString Significativos(double v, int algarismos)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, algarismos);
    return QString::fromLatin1(b, r.ptr - b);
}

Fixo4 LerTexto(const QString& texto)
{
    const LeituraFixo4 l = LerFixo4Exato(texto, SeparadorDecimal::Ponto);
    return l.Lido() ? l.valor : Fixo4();
}

} // namespace

double InversaNormal(double p)
{
    if (!(p > 0.0))
        return p == 0.0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (!(p < 1.0))
        return p == 1.0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    // Wichura (1988), algoritmo AS 241, PPND16: cerca de 16 algarismos.
    constexpr double a[] = {3.3871328727963666080e0,  1.3314166789178437745e+2, 1.9715909503065514427e+3,
                            1.3731693765509461125e+4, 4.5921953931549871457e+4, 6.7265770927008700853e+4,
                            3.3430575583588128105e+4, 2.5090809287301226727e+3};
    constexpr double b[] = {1.0,
                            4.2313330701600911252e+1,
                            6.8718700749205790830e+2,
                            5.3941960214247511077e+3,
                            2.1213794301586595867e+4,
                            3.9307895800092710610e+4,
                            2.8729085735721942674e+4,
                            5.2264952788528545610e+3};
    constexpr double c[] = {1.42343711074968357734e0,  4.63033784615654529590e0, 5.76949722146069140550e0,
                            3.64784832476320460504e0,  1.27045825245236838258e0, 2.41780725177450611770e-1,
                            2.27238449892691845833e-2, 7.74545014278341407640e-4};
    constexpr double d[] = {1.0,
                            2.05319162663775882187e0,
                            1.67638483018380384940e0,
                            6.89767334985100004550e-1,
                            1.48103976427480074590e-1,
                            1.51986665636164571966e-2,
                            5.47593808499534494600e-4,
                            1.05075007164441684324e-9};
    constexpr double e[] = {6.65790464350110377720e0,  5.46378491116411436990e0,  1.78482653991729133580e0,
                            2.96560571828504891230e-1, 2.65321895265761230930e-2, 1.24266094738807843860e-3,
                            2.71155556874348757815e-5, 2.01033439929228813265e-7};
    constexpr double f[] = {1.0,
                            5.99832206555887937690e-1,
                            1.36929880922735805310e-1,
                            1.48753612908506148525e-2,
                            7.86869131145613259100e-4,
                            1.84631831751005468180e-5,
                            1.42151175831644588870e-7,
                            2.04426310338993978564e-15};
    const double q = p - 0.5;
    if (std::abs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * Polinomio(a, r) / Polinomio(b, r);
    }
    double r = std::sqrt(-std::log(q < 0 ? p : 1.0 - p));
    double x;
    if (r <= 5.0) {
        r -= 1.6;
        x = Polinomio(c, r) / Polinomio(d, r);
    } else {
        r -= 5.0;
        x = Polinomio(e, r) / Polinomio(f, r);
    }
    return q < 0 ? -x : x;
}

double CaudaSuperiorNormal(double z) { return 0.5 * std::erfc(z / std::numbers::sqrt2); }

ResultadoSW ShapiroWilkPrograma(const QVector<double>& dados)
{
    const qsizetype total = dados.size();
    if (total < ShapiroMinimo || total > ShapiroMaximo)
        throw ErroTarvik(QStringLiteral("O teste de Shapiro-Wilk exige de %1 a %2 valores; a lista tem %3.")
                             .arg(ShapiroMinimo)
                             .arg(ShapiroMaximo)
                             .arg(total));
    std::vector<double> x(dados.cbegin(), dados.cend());
    // Como no script do R: valores todos iguais testam-se com o primeiro acrescido de 0,001.
    if (std::all_of(x.cbegin(), x.cend(), [&](double v) { return v == x.front(); }))
        x.front() += 0.001;
    std::sort(x.begin(), x.end());
    const int n = static_cast<int>(total);
    const int metade = n / 2;

    // Coeficientes da metade superior: a[i] multiplica x[n−1−i] (e −a[i], x[i]).
    std::vector<double> a(metade);
    if (n == 3) {
        a[0] = std::sqrt(0.5);
    } else {
        // Estatísticas de ordem esperadas aproximadas, simétricas: m[i] = −Φ⁻¹((i+1 − 3/8)/(n + 1/4)).
        std::vector<double> m(metade);
        double somaM2 = 0;
        for (int i = 0; i < metade; ++i) {
            m[i] = -InversaNormal((i + 1 - 0.375) / (n + 0.25));
            somaM2 += m[i] * m[i];
        }
        somaM2 *= 2;
        const double raiz = std::sqrt(somaM2);
        const double u = 1.0 / std::sqrt(static_cast<double>(n));
        a[0] = m[0] / raiz + Polinomio(C1, u);
        int primeiro; // primeiro coeficiente tirado direto de m
        double fator;
        if (n > 5) {
            a[1] = m[1] / raiz + Polinomio(C2, u);
            fator = std::sqrt((somaM2 - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a[0] * a[0] - 2 * a[1] * a[1]));
            primeiro = 2;
        } else {
            fator = std::sqrt((somaM2 - 2 * m[0] * m[0]) / (1 - 2 * a[0] * a[0]));
            primeiro = 1;
        }
        for (int i = primeiro; i < metade; ++i)
            a[i] = m[i] / fator;
    }

    // W como o quadrado da correlação entre a amostra ordenada e os coeficientes, escrito
    // como 1 − (...) para não perder algarismos quando W se aproxima de 1.
    double media = 0;
    for (const double v : x)
        media += v;
    media /= n;
    double ssx = 0;
    for (const double v : x)
        ssx += (v - media) * (v - media);
    double ssa = 0, sax = 0;
    for (int i = 0; i < metade; ++i) {
        ssa += 2 * a[i] * a[i];
        sax += a[i] * ((x[n - 1 - i] - media) - (x[i] - media));
    }
    const double raizProduto = std::sqrt(ssa * ssx);
    double w = 1.0 - (raizProduto - sax) * (raizProduto + sax) / (ssa * ssx);
    w = std::clamp(w, 0.0, 1.0);

    ResultadoSW r;
    r.W = w;
    if (n == 3) {
        // Distribuição exata para n = 3: W ≥ 3/4.
        constexpr double seisSobrePi = 6.0 / std::numbers::pi;
        const double p = seisSobrePi * (std::asin(std::sqrt(w)) - std::asin(std::sqrt(0.75)));
        r.P = std::clamp(p, 0.0, 1.0);
        return r;
    }
    double y = std::log1p(-w);
    double media0, desvio;
    if (n <= 11) {
        const double gama = Polinomio(G, n);
        if (y >= gama) { // fora do alcance da transformação: p desprezível
            r.P = 0;
            return r;
        }
        y = -std::log(gama - y);
        media0 = Polinomio(C3, n);
        desvio = std::exp(Polinomio(C4, n));
    } else {
        const double ln = std::log(static_cast<double>(n));
        media0 = Polinomio(C5, ln);
        desvio = std::exp(Polinomio(C6, ln));
    }
    r.P = CaudaSuperiorNormal((y - media0) / desvio);
    return r;
}

QString TextoWComoR(double w) { return Significativos(w, 5); }

QString TextoPComoR(double p)
{
    // O R escreve "p-value < 2.2e-16" abaixo da precisão da máquina.
    if (p < std::numeric_limits<double>::epsilon())
        return {};
    return Significativos(p, 4);
}

ResultadoShapiroLista GuardarComoR(const ResultadoSW& r)
{
    // Os mesmos algarismos que a transcrição do R traria, pela mesma conversão exata: pelos
    // dois caminhos se guarda o mesmo W e o mesmo p sempre que os cálculos concordam na
    // precisão impressa.
    const QString p = TextoPComoR(r.P);
    return {LerTexto(TextoWComoR(r.W)), p.isEmpty() ? Fixo4() : LerTexto(p)};
}

ResultadoShapiro ShapiroWilk(int motor, ExecutorR& executor, const QString& base, const QVector<QVector<Fixo4>>& listas,
                             const QStringList& nomes, const std::function<void()>& aguardando)
{
    if (motor != MotorShapiroPrograma)
        return ShapiroWilkViaR(executor, base, listas, nomes, aguardando);
    ExigirListasShapiro(base, listas, nomes);
    ResultadoShapiro r;
    r.reserve(listas.size());
    QVector<double> x;
    for (const QVector<Fixo4>& lista : listas) {
        // O valor que o R leria do texto do script: o double mais próximo do decimal guardado.
        x.resize(lista.size());
        for (qsizetype i = 0; i < lista.size(); ++i)
            x[i] = static_cast<double>(lista[i].Bruto()) / 10000.0;
        r.append(GuardarComoR(ShapiroWilkPrograma(x)));
    }
    return r;
}
