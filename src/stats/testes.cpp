/*
 * Turns the moments of a discrepancy list into test statistics, compares them with critical values
 * and words the outcome. Jarque-Bera looks up its own critical value, while the t and chi-square
 * limits arrive as arguments. Per-list normality decisions are reduced to one summary text, which
 * the trend and precision verdicts take in and apply as their last step. The functions share no
 * mutable state, so the caller carries each result to the next step.
 */
#include "stats/testes.h"

#include <cmath>

#include "core/erro.h"
#include "stats/tabelas.h"

Fixo4 EstatisticaJarqueBera(const EstatisticasDiscrepancias& e)
{
    ExigirDadosSuficientes(e.NumeroPontos);
    const long double a = e.Assimetria;
    const long double k = e.Curtose - 3.0L;
    // With 60 points, skewness 0.5 and kurtosis 4, this gives 60 × (0.25/6 + 1/24) = 5.
    return Fixo4::De(static_cast<long double>(e.NumeroPontos) * (a * a / 6.0L + k * k / 24.0L));
}

ResultadoJarqueBera TesteJarqueBera(const EstatisticasDiscrepancias& e, int nivel)
{
    ResultadoJarqueBera r;
    r.Bcalc = EstatisticaJarqueBera(e);
    r.Btab = JarqueBeraTabelado(e.NumeroPontos, nivel);
    r.Normal = r.Btab >= r.Bcalc;
    r.Decisao = r.Normal ? TextoAmostraNormal : TextoAmostraNaoNormal;
    return r;
}

Fixo4 AlfaShapiroWilk(int nivel)
{
    switch (nivel) {
    case 1:
        return Fixo4::DeBruto(1000); // 0,10
    case 2:
        return Fixo4::DeBruto(500); // 0,05
    default:
        throw ErroTarvik(QStringLiteral("Nível de confiança inválido (%1).").arg(nivel));
    }
}

// A tie counts as normal: at level 2, p = 0.0500 passes and 0.0499 does not.
bool ShapiroWilkNormal(Fixo4 p, int nivel) { return !(AlfaShapiroWilk(nivel) > p); }

QString DecisaoShapiroWilk(Fixo4 p, int nivel)
{
    return ShapiroWilkNormal(p, nivel) ? TextoAmostraNormal : TextoAmostraNaoNormal;
}

QString ResumoNormalidade(const QStringList& decisoesQueContam)
{
    // One non-normal list decides the summary; an empty list of decisions yields the normal text.
    for (const QString& d : decisoesQueContam)
        if (!EhAmostraNormal(d))
            return TextoAmostraNaoNormal;
    return TextoAmostraNormal;
}

QString AplicarNormalidade(const QString& veredicto, bool considerarNormalidade, const QString& resumoNormalidade)
{
    // Only the exact non-normal text triggers the override, so any other summary, even an empty
    // one, leaves the verdict unchanged.
    if (considerarNormalidade && resumoNormalidade == TextoAmostraNaoNormal)
        return TextoInconclusivo;
    return veredicto;
}

Fixo4 TesteTendenciaT(const EstatisticasDiscrepancias& e)
{
    ExigirDadosSuficientes(e.NumeroPontos);
    const long double raiz = std::sqrt(static_cast<long double>(e.NumeroPontos));
    // For 25 points, mean 0.02 and deviation 0.05: 5 × 20 × 0.02 = 2.
    return Fixo4::De(raiz * (1.0L / e.DesvPad.Valor()) * e.Media.Valor());
}

bool PassaTendencia(Fixo4 tcalc, Fixo4 ttab)
{
    // Taking the absolute value on the raw integer keeps the comparison in exact fixed point.
    const Fixo4 absoluto = Fixo4::DeBruto(tcalc.Bruto() < 0 ? -tcalc.Bruto() : tcalc.Bruto());
    return ttab >= absoluto;
}

QString TextoTendenciaLista(bool passa) { return passa ? TextoSemTendenciaLista : TextoEfeitoSistematicoLista; }

QString VeredictoTendencia(std::initializer_list<bool> listasQueContamPassam, bool considerarNormalidade,
                           const QString& resumoNormalidade)
{
    bool todas = true;
    for (const bool passa : listasQueContamPassam)
        todas = todas && passa;
    return AplicarNormalidade(todas ? TextoNaoTendencioso : TextoTendencioso, considerarNormalidade, resumoNormalidade);
}

Fixo4 TestePrecisaoQuiQuadrado(const EstatisticasDiscrepancias& e, Fixo4 sigma)
{
    ExigirDadosSuficientes(e.NumeroPontos);
    // Checked before sigma is squared into the divisor below.
    if (sigma.Bruto() <= 0)
        throw ErroTarvik(QStringLiteral("O desvio-padrão esperado do teste qui-quadrado deve ser maior que zero."));
    const long double s = e.DesvPad.Valor();
    const long double sg = sigma.Valor();
    return Fixo4::De((s * s / (sg * sg)) * static_cast<long double>(e.NumeroPontos - 1));
}

QString TextoClasse(int indice)
{
    static const QString letras = QStringLiteral("ABCD");
    if (indice < 0 || indice > 3)
        return TextoSemClassificacao;
    return QStringLiteral("Classe ") + letras[indice];
}

ResultadoPrecisaoClasses ClassificarPrecisao(std::initializer_list<QuiPorClasse> quiPorLista, Fixo4 quiTab,
                                             bool considerarNormalidade, const QString& resumoNormalidade)
{
    ResultadoPrecisaoClasses r;
    int primeira = -1;
    // A tie with the limit splits the two flags: the class text reads as failed, yet the class is
    // still accepted and can become the final one.
    for (int c = 0; c < 4; ++c) {
        bool estrito = true;
        bool aceita = true;
        for (const QuiPorClasse& lista : quiPorLista) {
            estrito = estrito && (quiTab > lista[c]);
            aceita = aceita && (quiTab >= lista[c]);
        }
        r.TextoClasse[c] = estrito ? TextoClasseAprovada : TextoClasseReprovada;
        r.ClasseAceita[c] = aceita;
        // Keeps the lowest accepted index, so A wins over B when both are accepted.
        if (aceita && primeira < 0)
            primeira = c;
    }
    // Non-normality replaces only this final text; the per-class results above stay as computed.
    r.ClasseQuiQuadrado = AplicarNormalidade(primeira >= 0 ? TextoClasse(primeira) : TextoSemClassificacao,
                                             considerarNormalidade, resumoNormalidade);
    return r;
}
