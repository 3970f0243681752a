/*
 * Defines the global result records, resets them through the registered analyses and converts them
 * to JSON. Each ParaJson passes its record to Json, whose Escritor is called by Visitar once per
 * field.
 */
#include "report/resultados.h"

#include "analysis/descricao_analise.h"

#include <QJsonArray>

TResultadoDecretoPlanimetria ResultadoDecretoPlanimetria;
TResultadoDecretoAltimetria ResultadoDecretoAltimetria;
TResultadoNbrPlanimetria ResultadoNbrPlanimetria;
TResultadoNbrAltimetria ResultadoNbrAltimetria;
TResultadoIncra ResultadoIncra;

void ZerarResultados()
{
    // Cada análise apaga o seu.
    for (const DescricaoAnalise& d : Analises())
        if (d.zerar)
            d.zerar();
}

// A raw value of 12345 becomes 1.2345.
double NumeroJson(Fixo4 f)
{
    // bruto/10000 em double dá o decimal mais próximo, que o JSON escreve com até 4 casas.
    return static_cast<double>(f.Bruto()) / 10000.0;
}

namespace {
// The overload follows the field's type: separate bool and int versions keep Executada a JSON
// boolean instead of a number. A new kind of field in a record needs an overload here.
struct Escritor {
    QJsonObject& o;
    void operator()(const char* n, bool b) { o.insert(QLatin1String(n), b); }
    void operator()(const char* n, int i) { o.insert(QLatin1String(n), i); }
    void operator()(const char* n, Fixo4 f) { o.insert(QLatin1String(n), NumeroJson(f)); }
    void operator()(const char* n, const QString& s) { o.insert(QLatin1String(n), s); }
    // N is deduced, so the same code writes lists of three orders and of four classes.
    template <std::size_t N>
    void operator()(const char* n, const std::array<Fixo4, N>& a)
    {
        QJsonArray l;
        for (Fixo4 f : a)
            l.append(NumeroJson(f));
        o.insert(QLatin1String(n), l);
    }
    template <std::size_t N>
    void operator()(const char* n, const std::array<QString, N>& a)
    {
        QJsonArray l;
        for (const QString& s : a)
            l.append(s);
        o.insert(QLatin1String(n), l);
    }
};

template <class R>
QJsonObject Json(const R& r)
{
    QJsonObject o;
    // Visitar is not const because a visitor may also change the fields. Escritor takes them by
    // value or const reference, so the record stays unaltered.
    const_cast<R&>(r).Visitar(Escritor{o});
    return o;
}
} // namespace

QJsonObject ParaJson(const TResultadoDecretoPlanimetria& r) { return Json(r); }
QJsonObject ParaJson(const TResultadoDecretoAltimetria& r) { return Json(r); }
QJsonObject ParaJson(const TResultadoNbrPlanimetria& r) { return Json(r); }
QJsonObject ParaJson(const TResultadoNbrAltimetria& r) { return Json(r); }
QJsonObject ParaJson(const TResultadoIncra& r) { return Json(r); }
