// Os padrões internacionais (NSSDA, ASPRS, NMAS, ISO 19157) no subcomando "analisar".
// Nada é gravado na tabela: os pontos saem do próprio resultado.
#include "analysis/internacional.h"
#include "cli/analisar.h"
#include "data/Tdm.h"

namespace {

// dm is read at call time, so the static registration below can store this function before the
// module exists.
Tabela& TabelaDados() { return dm->tbDados; }

// An empty result means the option was not given, which stays distinct from a given zero.
std::optional<long double> Parametro(const cli::Argumentos& a, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    if (!a.Tem(n))
        return std::nullopt;
    return cli::Numero(a.Opcao(n), QStringLiteral("--") + n);
}

// The six names must match the list registered below.
EntradaInternacional Entrada(const cli::Argumentos& a)
{
    EntradaInternacional e;
    e.classeHcm = Parametro(a, "classe-h");
    e.classeVcm = Parametro(a, "classe-v");
    e.rmseApoioHcm = Parametro(a, "rmse-apoio-h");
    e.rmseApoioVcm = Parametro(a, "rmse-apoio-v");
    e.escala = Parametro(a, "escala");
    e.equidistancia = Parametro(a, "equidistancia");
    return e;
}

// ResultadoInternacionalAtual outlives the call, so JSON is built from it only after a concluded
// run; otherwise resultado and pontos stay empty and the caller has just desfecho to go by.
SaidaAnalise Internacional(const cli::Argumentos& a, const TOpcoes&)
{
    SaidaAnalise s;
    s.desfecho = ExecutarInternacional(dm->tbDados, Entrada(a), ResultadoInternacionalAtual);
    if (s.desfecho.Concluida()) {
        s.resultado = ResultadoInternacionalJson(ResultadoInternacionalAtual);
        s.pontos = PontosInternacionalJson(ResultadoInternacionalAtual);
    }
    return s;
}

const RegistroAnalise
    r({"padroes-internacionais",
       {QStringLiteral("classe-h"), QStringLiteral("classe-v"), QStringLiteral("rmse-apoio-h"),
        QStringLiteral("rmse-apoio-v"), QStringLiteral("escala"), QStringLiteral("equidistancia")},
       &TabelaDados,
       {},
       {RotuloInternacionalAcuracia, RotuloInternacionalNssda, RotuloInternacionalCeLe, RotuloInternacionalTendencia},
       &Internacional});

} // namespace
