/*
 * Turns the texts typed for a sampling calculation into sample sizes, acceptance numbers and the
 * output boxes that show them. Each Executar function refuses blank texts, parses the rest, passes
 * plain values to the matching calculation and has a Caixas function pair the results with control
 * names. The calculations check their own ranges and throw ErroTarvik, so they can also be called
 * directly with values already read. Calcular wraps such a chain and converts those exceptions
 * into a refusal. ConferirCampo tests one field for format alone and reports by message instead of
 * throwing.
 */
#include "sampling/amostragem.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/texto.h"

namespace amostragem {

namespace {

// Returns the first row whose inclusive limit reaches the lot, so rows must stay in ascending
// order of 'ate'. In kLetrasCodigo a lot of 90 takes the row ending at 90, and 91 takes the one
// ending at 150. The last row of each table has kSemLimite, which matches whatever lot is left.
template <typename Faixa, std::size_t N>
const Faixa& FaixaDoLote(const Faixa (&tabela)[N], std::int64_t lote)
{
    for (const Faixa& f : tabela)
        if (lote <= f.ate)
            return f;
    return tabela[N - 1];
}

// Without this check a zero or negative lot would match the first row of a table and get the plan
// of the smallest lots.
void ExigirLote(std::int64_t lote)
{
    if (lote < 1)
        throw ErroTarvik(QStringLiteral("O número de células válidas deve ser maior que zero."));
}

// Menor inteiro não abaixo de q. O quociente vem de constantes decimais (1,645; 2,575...)
// que o binário não representa exatamente: um inteiro exato pode chegar como 12,000...01.
// Por isso um quociente a poucos ulps de um inteiro é esse inteiro, e não o seguinte.
std::int64_t Teto(long double q, const QString& mensagemGrande)
{
    // Must come before the conversions below: casting NaN, infinity or a value beyond int64 is
    // undefined. NaN compares false with the limit, hence the separate isfinite test.
    if (!std::isfinite(q) || q > kMaiorResultado)
        throw ErroTarvik(mensagemGrande);
    const long double inteiro = std::nearbyint(q);
    // The tolerance is relative. Near 12 it is about 1.2e-16, so rounding noise is absorbed while
    // 12.0001 still goes up to 13.
    if (std::fabs(q - inteiro) <= 1.0e-17L * std::fabs(q))
        return static_cast<std::int64_t>(inteiro);
    return static_cast<std::int64_t>(std::ceil(q));
}

// Teto de (por cento)% de n sem estouro e sem binário: porcentagens exatas não sobem.
std::int64_t TetoPorcento(std::int64_t n, int porCento)
{
    // Splitting n into hundreds and remainder avoids computing n * porCento whole. For 3% of 334:
    // 3 * 3 = 9 from the hundreds, 34 * 3 = 102 from the rest, (102 + 99) / 100 = 2, total 11 (the
    // exact value is 10.02). Expects n not negative.
    const std::int64_t inteiro = n / 100 * porCento;
    const std::int64_t resto = n % 100 * porCento;
    return inteiro + (resto + 99) / 100;
}

void ExigirDesvioErro(long double desvio, long double erroPercentual)
{
    // Written as a negated comparison so that NaN is refused too; 'desvio <= 0' would let it
    // through.
    if (!(desvio > 0.0L))
        throw ErroTarvik(QStringLiteral("O desvio padrão populacional deve ser maior que zero."));
    if (!(erroPercentual > 0.0L))
        throw ErroTarvik(QStringLiteral("O erro permissível deve ser maior que zero."));
}

const QString& MensagemAmostraGrande()
{
    static const QString m =
        QStringLiteral("O tamanho da amostra calculado é grande demais; confira o erro permissível.");
    return m;
}

// Compares values, not spellings, by parsing each list item. The 1e-9 margin absorbs binary
// rounding and is far below the smallest gap between LQA items (0.25), so it cannot match a
// neighbour.
template <std::size_t N>
int IndiceNumerico(const char* const (&lista)[N], long double valor)
{
    for (std::size_t i = 0; i < N; ++i) {
        const auto item = TentarLerNumero(QString::fromLatin1(lista[i]));
        if (item && std::fabs(*item - valor) <= 1.0e-9L)
            return static_cast<int>(i);
    }
    return -1;
}

// Exact comparison, with no trimming and no case folding: "ii" or "4 " gives -1.
template <std::size_t N>
int IndiceTexto(const char* const (&lista)[N], const QString& texto)
{
    for (std::size_t i = 0; i < N; ++i)
        if (texto == QString::fromUtf8(lista[i]))
            return static_cast<int>(i);
    return -1;
}

QString Inteiro(std::int64_t v) { return QString::number(v); }

// Caixa vazia (só espaços também): nada a calcular.
const QString& NaoVazio(const QString& t)
{
    if (t.trimmed().isEmpty())
        throw DadosIncoerentes();
    return t;
}

} // namespace

// ---------------------------------------------------------------------------------------

// A célula tem 4 cm × 4 cm na carta.
long double LadoCelula(long double escala) { return 0.04L * escala; }

// Example: 100 km² at 1:25000 gives a cell side of 1000 m and 100 * 625000000 / 25000² = 100
// cells. An area of half a cell or less rounds to 0, a count that the lot calculations refuse.
Celulas CalcularCelulas(long double areaKm2, long double escala)
{
    if (!(escala > 0.0L))
        throw ErroTarvik(QStringLiteral("A escala deve ser maior que zero."));
    if (!(areaKm2 > 0.0L))
        throw ErroTarvik(QStringLiteral("A área de estudo deve ser maior que zero."));
    Celulas r;
    r.ladoMetros = LadoCelula(escala);
    // área × 10⁶ / (0,04 · M)² = área · 625 · 10⁶ / M²: com área e escala inteiras a conta
    // é exata até a divisão, e o empate (meia célula) vai mesmo para o par.
    const long double quociente = areaKm2 * 625000000.0L / (escala * escala);
    if (!std::isfinite(quociente) || quociente > kMaiorResultado)
        throw ErroTarvik(QStringLiteral("O número de células calculado é grande demais; confira a área e a escala."));
    r.quantidade = std::nearbyint(quociente); // modo padrão: ao mais próximo, empate ao par
    return r;
}

// Two lookups: lot range and level give the letter, then the letter gives n and the LQA position
// gives Ac. Lot 1000, level II, LQA "4" (position 5): the row up to 1200 gives J, whose plan is n
// = 80, Ac = 7.
Iso2859_1 CalcularIso2859_1(std::int64_t lote, Nivel nivel, int indiceLqa)
{
    ExigirLote(lote);
    if (indiceLqa < 0 || indiceLqa >= static_cast<int>(std::size(kLqa2859_1)))
        throw ErroTarvik(QStringLiteral("LQA inválido."));
    Iso2859_1 r;
    // The values of Nivel are used as array positions, so they must stay 0, 1 and 2 in the order
    // of the 'letra' columns.
    r.letra = FaixaDoLote(kLetrasCodigo, lote).letra[static_cast<int>(nivel)];
    // Each letter in kLetrasCodigo needs a row in kPlanos2859_1; a letter without one would leave
    // n and ac at 0.
    for (const PlanoLetraCodigo& p : kPlanos2859_1) {
        if (p.letra == r.letra) {
            r.n = p.n;
            r.ac = p.ac[indiceLqa];
        }
    }
    return r;
}

// The lot is looked up in two tables with different ranges: first for the limiting quality, then
// for the plan row. Lot 1000 with LQA "4" gives QL 2000 (20%), and that column in the row up to
// 1200 holds n = 32, Ac = 3.
Iso2859_2 CalcularIso2859_2(std::int64_t lote, int indiceLqa)
{
    ExigirLote(lote);
    if (indiceLqa < 0 || indiceLqa >= static_cast<int>(std::size(kLqa2859_2)))
        throw ErroTarvik(QStringLiteral("LQA inválido."));
    Iso2859_2 r;
    r.ql = FaixaDoLote(kQualidadesLimite, lote).ql[indiceLqa];
    const FaixaPlanosLote& linha = FaixaDoLote(kPlanos2859_2, lote);
    // Finds the column by QL. Equality is reliable because QL is an integer in hundredths of a
    // percent. The 'plano' entries must keep the order of kColunasQl, and each QL in
    // kQualidadesLimite must appear there.
    for (std::size_t c = 0; c < std::size(kColunasQl); ++c) {
        if (kColunasQl[c] == r.ql) {
            r.n = linha.plano[c].n;
            r.ac = linha.plano[c].ac;
        }
    }
    return r;
}

// The deviation is validated but does not change the result. With z = 1.645 and an error of 10%:
// 2.706025 / 0.01 = 270.6, so 271.
std::int64_t CalcularPopulacaoInfinita(long double desvio, long double erroPercentual, long double z)
{
    ExigirDesvioErro(desvio, erroPercentual);
    // E = σ·e/100, logo z²σ²/E² = z²/(e/100)²: σ se cancela e não perde precisão.
    const long double razao = erroPercentual / 100.0L;
    return Teto(z * z / (razao * razao), MensagemAmostraGrande());
}

// With N = 1000, z = 1.645 and an error of 10%: 2706.025 / (2.706025 + 0.01 * 999) = 213.1, so
// 214. For N = 1 the error term vanishes and the result is 1.
std::int64_t CalcularPopulacaoFinita(std::int64_t populacao, long double desvio, long double erroPercentual,
                                     long double z)
{
    if (populacao < 1)
        throw ErroTarvik(QStringLiteral("O tamanho populacional deve ser maior que zero."));
    ExigirDesvioErro(desvio, erroPercentual);
    // z²σ²N / (z²σ² + E²(N − 1)) com E = σ·e/100; σ² se cancela.
    const long double razao = erroPercentual / 100.0L;
    const long double n = static_cast<long double>(populacao);
    const long double z2 = z * z;
    return Teto(z2 * n / (z2 + razao * razao * (n - 1.0L)), MensagemAmostraGrande());
}

// The minimums keep the result from dropping where the percentage changes: 500 points give 15, and
// 501 would give 11 at 2% but the minimum holds it at 15. Likewise 1000 and 1001 both give 20.
std::int64_t CalcularNbr13133(std::int64_t pontos)
{
    if (pontos < 1)
        throw ErroTarvik(QStringLiteral("O número de pontos levantados deve ser maior que zero."));
    if (pontos <= 500)
        return std::max<std::int64_t>(TetoPorcento(pontos, 3), 10);
    if (pontos <= 1000)
        return std::max<std::int64_t>(TetoPorcento(pontos, 2), 15);
    return std::max<std::int64_t>(TetoPorcento(pontos, 1), 20);
}

int IndiceLqa2859_1(long double lqa) { return IndiceNumerico(kLqa2859_1, lqa); }
int IndiceLqa2859_2(long double lqa) { return IndiceNumerico(kLqa2859_2, lqa); }

// Drops an optional '%' and compares by value, so "68,2%" and "68.2" both give position 1. Each
// text in kConfiancas must end in '%', since its last character is cut off unseen.
int IndiceConfianca(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    const auto v = TentarLerNumeroLivre(t);
    if (!v)
        return -1;
    for (std::size_t i = 0; i < std::size(kConfiancas); ++i) {
        QString item = QString::fromUtf8(kConfiancas[i].texto);
        item.chop(1);
        const auto valor = TentarLerNumero(item);
        if (valor && std::fabs(*valor - *v) <= 1.0e-9L)
            return static_cast<int>(i);
    }
    return -1;
}

int IndiceNivel(const QString& texto) { return IndiceTexto(kNiveis, texto); }

QString TextoQl(int qlCentesimos) { return TextoGeral(static_cast<long double>(qlCentesimos) / 100.0L); }

// ---------------------------------------------------------------------------------------

Caixas CaixasCelulas(const Celulas& r) { return {{QStringLiteral("Edit2"), TextoGeral(r.quantidade)}}; }

// The keys spell the names of the QLineEdit members declared in TFamostra; a rename there has to
// be matched here.
Caixas CaixasIso2859_1(const Iso2859_1& r)
{
    return {{QStringLiteral("Edit10"), QString(QLatin1Char(r.letra))},
            {QStringLiteral("Edit4"), Inteiro(r.n)},
            {QStringLiteral("Edit5"), Inteiro(r.ac)}};
}

Caixas CaixasIso2859_2(const Iso2859_2& r)
{
    return {{QStringLiteral("Edit7"), TextoQl(r.ql)},
            {QStringLiteral("Edit8"), Inteiro(r.n)},
            {QStringLiteral("Edit9"), Inteiro(r.ac)}};
}

Caixas CaixasPopulacaoInfinita(std::int64_t n) { return {{QStringLiteral("Edit13"), Inteiro(n)}}; }
Caixas CaixasPopulacaoFinita(std::int64_t n) { return {{QStringLiteral("Edit17"), Inteiro(n)}}; }
Caixas CaixasNbr13133(std::int64_t n) { return {{QStringLiteral("Edit19"), Inteiro(n)}}; }

// ---------------------------------------------------------------------------------------

QString MensagemInteiro(const QString& texto)
{
    return QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto);
}

// The pattern settles the form and toLongLong the range. "12,0" and "1e3" fail the pattern, while
// a run of twenty nines passes it and overflows; both leave 'ok' false and reach the same error.
// Negative values are accepted here and refused later by the calculations.
std::int64_t LerInteiro(const QString& texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    const std::int64_t v = inteiro.match(texto).hasMatch() ? texto.trimmed().toLongLong(&ok) : 0;
    if (!ok)
        throw ErroTarvik(MensagemInteiro(texto));
    return v;
}

// Loops because removing a colon may expose spaces or another colon; a label made only of colons
// ends up empty.
QString NomeDoCampo(const QString& rotulo)
{
    QString n = rotulo.trimmed();
    while (n.endsWith(QLatin1Char(':')))
        n = n.chopped(1).trimmed();
    return n;
}

// Checks form, not meaning: "0" or "-5" passes here and is refused by the calculation itself.
ConferenciaCampo ConferirCampo(const QString& texto, TipoCampo tipo, const QString& rotulo, bool exigir)
{
    const QString nome = NomeDoCampo(rotulo);
    ConferenciaCampo c;
    if (texto.trimmed().isEmpty()) {
        if (exigir) {
            c.vazio = true;
            c.mensagem = QStringLiteral("Dados incoerentes: preencha o campo \"%1\".").arg(nome);
        }
        return c;
    }
    switch (tipo) {
    // A filled list field passes whatever its text; level, LQA and confidence are matched against
    // their lists in the Executar functions.
    case TipoCampo::Lista:
        break;
    case TipoCampo::Numero:
        if (!TentarLerNumero(texto)) {
            c.mensagem = QStringLiteral("Dados incoerentes: o campo \"%1\" não tem um número válido ('%2').")
                             .arg(nome, texto.trimmed());
            // O ponto é o engano comum: o separador decimal é a vírgula.
            if (TentarLerNumeroLivre(texto))
                c.mensagem += QStringLiteral(" Use a vírgula decimal, como em %1.")
                                  .arg(texto.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')));
        }
        break;
    case TipoCampo::Inteiro:
        // Uses the calculation's own reader, so both accept the same texts; its message is
        // replaced by one that names the field.
        try {
            LerInteiro(texto);
        } catch (const ErroTarvik&) {
            c.mensagem = QStringLiteral("Dados incoerentes: o campo \"%1\" deve ter um número inteiro ('%2').")
                             .arg(nome, texto.trimmed());
        }
        break;
    }
    return c;
}

namespace {
// The free reader reports failure with an empty result, turned here into ErroTarvik so that
// Calcular can catch it.
long double Numero(const QString& texto, SeparadorDecimal separador)
{
    if (separador == SeparadorDecimal::Virgula)
        return LerNumero(texto);
    const auto v = TentarLerNumeroLivre(texto);
    if (!v)
        throw ErroTarvik(MensagemConversao(texto));
    return *v;
}
} // namespace

Caixas ExecutarCelulas(const QString& area, const QString& escala, SeparadorDecimal separador)
{
    // Blank checks come before any parsing, so an empty box is reported as DadosIncoerentes and
    // not as a failed conversion.
    NaoVazio(area);
    NaoVazio(escala);
    return CaixasCelulas(CalcularCelulas(Numero(area, separador), Numero(escala, separador)));
}

Caixas ExecutarIso2859_1(const QString& celulas, const QString& nivel, const QString& lqa)
{
    NaoVazio(celulas);
    NaoVazio(nivel);
    NaoVazio(lqa);
    const std::int64_t lote = LerInteiro(celulas);
    const int n = IndiceNivel(nivel);
    const int l = IndiceTexto(kLqa2859_1, lqa);
    // -1 must stop here: CalcularIso2859_1 checks the LQA position but uses the level as an array
    // index unchecked.
    if (n < 0 || l < 0)
        throw DadosIncoerentes();
    return CaixasIso2859_1(CalcularIso2859_1(lote, static_cast<Nivel>(n), l));
}

Caixas ExecutarIso2859_2(const QString& celulas, const QString& lqa)
{
    NaoVazio(celulas);
    NaoVazio(lqa);
    const std::int64_t lote = LerInteiro(celulas);
    const int l = IndiceTexto(kLqa2859_2, lqa);
    if (l < 0)
        throw DadosIncoerentes();
    return CaixasIso2859_2(CalcularIso2859_2(lote, l));
}

namespace {
// Needs the exact item text, '%' included; "90" is refused here although IndiceConfianca takes it.
long double ZDaLista(const QString& confianca)
{
    for (const NivelConfianca& c : kConfiancas)
        if (confianca == QString::fromUtf8(c.texto))
            return c.z;
    throw DadosIncoerentes();
}
} // namespace

Caixas ExecutarPopulacaoInfinita(const QString& desvio, const QString& erro, const QString& confianca,
                                 SeparadorDecimal separador)
{
    NaoVazio(desvio);
    NaoVazio(erro);
    NaoVazio(confianca);
    const long double s = Numero(desvio, separador);
    const long double e = Numero(erro, separador);
    return CaixasPopulacaoInfinita(CalcularPopulacaoInfinita(s, e, ZDaLista(confianca)));
}

Caixas ExecutarPopulacaoFinita(const QString& populacao, const QString& desvio, const QString& erro,
                               const QString& confianca, SeparadorDecimal separador)
{
    NaoVazio(populacao);
    NaoVazio(desvio);
    NaoVazio(erro);
    NaoVazio(confianca);
    // Separate statements fix which error wins: population, then deviation, then error, and the
    // confidence level last.
    const std::int64_t n = LerInteiro(populacao);
    const long double s = Numero(desvio, separador);
    const long double e = Numero(erro, separador);
    return CaixasPopulacaoFinita(CalcularPopulacaoFinita(n, s, e, ZDaLista(confianca)));
}

Caixas ExecutarNbr13133(const QString& pontos)
{
    NaoVazio(pontos);
    return CaixasNbr13133(CalcularNbr13133(LerInteiro(pontos)));
}

// DadosIncoerentes derives from ErroTarvik, so its handler must stay first or blank fields would
// be reported as ErroPadrao. When the calculation throws, 'caixas' stays empty. Exceptions of
// other types pass through to the caller.
DesfechoAmostragem Calcular(const std::function<Caixas()>& calculo)
{
    DesfechoAmostragem d;
    try {
        d.caixas = calculo();
    } catch (const DadosIncoerentes& e) {
        d.recusa = Recusa{Recusa::Tipo::Informacao, e.Mensagem()};
    } catch (const ErroTarvik& e) {
        d.recusa = Recusa{Recusa::Tipo::ErroPadrao, e.Mensagem()};
    }
    return d;
}

} // namespace amostragem
