/*
 * Prepares what a discrepancy graph shows, without drawing it: series and labels, axis scales,
 * tolerance lines and the choice between bars and a line. LerValores starts from the fixed
 * Definicao of a graph type and reads either the table fields or the stored international result.
 * The order of the series in the definition is the order of the value vectors. The tolerance lines
 * come from the global results of the last run, so they are empty until the analysis has been
 * executed. For the scale, EscalaVertical finds the range, EscalaAgradavel rounds it and
 * RotulosEscala writes it out. ReduzirPorColuna limits the points of a long series to what the
 * pixel columns can show.
 */
#include "analysis/graficos.h"

#include <algorithm>
#include <cmath>

#include "analysis/descricao_analise.h"
#include "analysis/incra.h"
#include "analysis/internacional.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "report/resultados.h"

namespace graficos {

// Rounds the limits outwards to multiples of a round step. From 0 to 7.3 in 6 intervals the raw
// step is 1.217, the step becomes 2 and the scale runs from 0 to 8 with 5 marks. The number of
// intervals is a request, not a guarantee.
EscalaEixo EscalaAgradavel(double minimo, double maximo, int intervalos)
{
    if (!std::isfinite(minimo) || !std::isfinite(maximo))
        return {};
    // Equal or inverted limits become a range of 1 above the minimum; a zero range would send
    // log10 to minus infinity.
    if (!(maximo > minimo))
        maximo = minimo + 1;
    intervalos = std::max(intervalos, 1);
    // Passo de 1, 2, 2,5 ou 5 vezes uma potência de 10, o menor que cubra o intervalo.
    const double bruto = (maximo - minimo) / intervalos;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // Used when the raw step is more than 5 times the power: a raw step of 7 gets 10.
    double passo = 10 * potencia;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        // The small slack accepts a raw step that exceeds a round value by rounding noise alone;
        // without it 2.0000000001 would jump to 2.5.
        if (m * potencia >= bruto * (1 - 1e-9)) {
            passo = m * potencia;
            break;
        }
    }
    EscalaEixo e;
    e.passo = passo;
    // The same slack on the limits: a quotient of 2.9999999999 that should be 3 is not pushed down
    // an extra step, and likewise at the top.
    e.minimo = std::floor(minimo / passo + 1e-9) * passo;
    e.maximo = std::ceil(maximo / passo - 1e-9) * passo;
    e.marcas = static_cast<int>(std::lround((e.maximo - e.minimo) / passo)) + 1;
    // Casas decimais que o passo pede (2,5 × 10^k pede uma a mais que 10^k).
    e.decimais = 0;
    // Multiplies by 10 until the step is practically an integer. A step of 0.25 gives 0.25, 2.5
    // and 25, so two decimals; the search stops at 10.
    while (e.decimais < 10) {
        const double escalado = passo * std::pow(10.0, e.decimais);
        if (std::abs(escalado - std::round(escalado)) < 1e-6 * std::max(1.0, escalado))
            break;
        ++e.decimais;
    }
    return e;
}

// Each label is computed from its integer multiple, not by repeated addition, so rounding errors
// do not build up. From -0.5 to 0.5 with step 0.25 the labels are "-0,50", "-0,25", "0,00", "0,25"
// and "0,50", with a decimal comma.
QStringList RotulosEscala(const EscalaEixo& e)
{
    QStringList r;
    const long long primeiro = std::llround(e.minimo / e.passo);
    for (int i = 0; i < e.marcas; ++i) {
        // Múltiplo inteiro do passo: o zero sai sem sinal.
        const long long k = primeiro + i;
        const double v = k == 0 ? 0.0 : k * e.passo;
        r << QString::number(v, 'f', e.decimais).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return r;
}

EscalaEixo EscalaVertical(const QVector<const QVector<double>*>& series, bool denso, const QVector<double>& incluir)
{
    double menor = 0, maior = 0;
    for (const double v : incluir)
        if (std::isfinite(v)) {
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
    for (const QVector<double>* s : series) {
        if (!s)
            continue;
        for (const double v : *s) {
            if (!std::isfinite(v))
                continue;
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
    }
    // The limits can be equal only when both are zero, that is, with no data or with nothing but
    // zeros; the scale then goes from 0 to 1.
    if (menor == maior)
        maior = 1;
    return EscalaAgradavel(menor, maior, denso ? 12 : 6);
}

// What counts is the total number of bars, so with three series the limit is reached with a third
// of the records.
bool BarrasComBorda(int registros, int series) { return registros * series <= MaximoBarrasComBorda; }

// Chooses which labels to show and whether they stand upright. The positions are the indices of
// the original records, not of the labels shown.
EixoHorizontal DisporEixoX(const QStringList& rotulos)
{
    const int quantidade = rotulos.size();
    // Division rounded up, so the labels shown do not exceed MaximoRotulosEixoX. The lower bound
    // of 1 keeps the loops advancing when the list is empty.
    const int passo = std::max(1, (quantidade + MaximoRotulosEixoX - 1) / MaximoRotulosEixoX);
    int maiorRotulo = 0;
    for (int i = 0; i < quantidade; i += passo)
        maiorRotulo = std::max(maiorRotulo, static_cast<int>(rotulos.value(i).size()));
    const int quantosRotulos = (quantidade + passo - 1) / passo;
    EixoHorizontal e;
    // Each label is charged the length of the longest one shown plus a space: 20 labels of 5
    // characters add up to 120, above 110, and are set upright.
    e.emPe = quantosRotulos * (maiorRotulo + 1) > 110;
    // Requires that no label was skipped and that they are horizontal.
    e.porCategoria = quantidade <= MaximoRotulosEixoX && !e.emPe;
    for (int i = 0; i < quantidade; i += passo) {
        e.posicoes << i;
        e.rotulos << rotulos[i];
    }
    return e;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept. The initialisers are positional: moving a member of DefinicaoGrafico changes the
// meaning of the flags here.
const DefinicaoGrafico& Definicao(TipoGrafico tipo)
{
    static const QVector<DefinicaoGrafico> definicoes = [] {
        const QString pontos = QStringLiteral("elementos de análise (pontos)");
        const QString dasDiscrepancias = QStringLiteral("Gráfico das Discrepâncias");
        const QString vermelho = paleta::Vermelhao;
        // Sized by QuantidadeGraficos, which CoresUsadas also walks, so a new graph type needs its
        // own entry here.
        QVector<DefinicaoGrafico> d(QuantidadeGraficos);
        d[0] = {QStringLiteral("TFgrafico1"),
                QStringLiteral("Gráfico das Discrepâncias"),
                QStringLiteral("Gráfico das discrepâncias posicionais planimétricas"),
                pontos,
                false,
                {{QStringLiteral("Este (m)"), campos::ResiduoE, paleta::Azul},
                 {QStringLiteral("Norte (m)"), campos::ResiduoN, paleta::VerdeAzulado},
                 {QStringLiteral("Posicional (m)"), campos::ResiduoAbs, vermelho}},
                true,
                false};
        d[1] = {QStringLiteral("TFgrafico2"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias planimétricas"),
                QStringLiteral("elementos de análise (distâncias)"),
                true,
                {{QStringLiteral("Discrepâncias - Distâncias"), campos::Di, vermelho}},
                false,
                true};
        d[2] = {QStringLiteral("TFgrafico3"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias posicionais altimétricas"),
                pontos,
                false,
                {{QStringLiteral("Discrepâncias"), campos::ResiduoH, vermelho}},
                false,
                false};
        d[3] = {QStringLiteral("TFgrafico4"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias altimétricas"),
                QStringLiteral("elementos de análise (pontos cotados)"),
                true,
                {{QStringLiteral("Discrepâncias altimétricas - NBR"), campos::Hi, vermelho}},
                false,
                false};
        // Os padrões internacionais não gravam as discrepâncias: as séries não têm campo.
        d[4] = {QStringLiteral("TFgrafico5"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias dx, dy e dz"),
                pontos,
                false,
                {{QStringLiteral("dx (m)"), {}, paleta::Azul},
                 {QStringLiteral("dy (m)"), {}, paleta::VerdeAzulado},
                 {QStringLiteral("dz (m)"), {}, vermelho}},
                true,
                false,
                true};
        return d;
    }();
    // The graph types count from 1 and the list from 0.
    return definicoes[static_cast<int>(tipo) - 1];
}

// Lists the series colours without repeats, in order of first use, followed by the two colours of
// the tolerance lines, which are not in the definitions.
QStringList CoresUsadas()
{
    QStringList r;
    for (int t = 1; t <= QuantidadeGraficos; ++t)
        for (const SerieGrafico& s : Definicao(static_cast<TipoGrafico>(t)).series)
            if (!r.contains(s.cor))
                r << s.cor;
    r << paleta::Preto << paleta::CinzaEscuro;
    return r;
}

namespace {

// Relative luminance as in WCAG, from 0 for black to 1 for white. Expects "#RRGGBB": mid(1) drops
// the sign, and a text that is not hexadecimal converts to 0, the same as black.
double Luminancia(const QString& cor)
{
    const uint rgb = cor.mid(1).toUInt(nullptr, 16);
    const auto canal = [](uint c) {
        const double v = c / 255.0;
        // Undoes the sRGB gamma before the channels are weighted; the linear stretch is for very
        // dark values.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal((rgb >> 16) & 0xff) + 0.7152 * canal((rgb >> 8) & 0xff) + 0.0722 * canal(rgb & 0xff);
}

QString Metros(Fixo4 v) { return TextoGeral(v) + QStringLiteral(" m"); }

// PEC e EP de uma classe do Decreto ("Classe A".."Classe D"); sem classificação, a classe D.
QVector<LinhaTolerancia> ToleranciasDecreto(const QString& classePec, const PorClasse& pec, const PorClasse& ep)
{
    static const QStringList classes{QStringLiteral("Classe A"), QStringLiteral("Classe B"), QStringLiteral("Classe C"),
                                     QStringLiteral("Classe D")};
    // The match is exact and its position is also the index into pec and ep, so the list must
    // follow their order. An empty or unknown class gives -1 and falls to class D with the prefix.
    int k = classes.indexOf(classePec);
    const QString prefixo = k < 0 ? QStringLiteral("Sem classificação: ") : QString();
    if (k < 0)
        k = classes.size() - 1;
    QVector<LinhaTolerancia> r;
    // A tolerance of zero or less draws no line, so the result has from zero to two entries.
    if (pec[k].Bruto() > 0)
        r.append({prefixo + QStringLiteral("PEC %1 (%2)").arg(classes[k], Metros(pec[k])),
                  static_cast<double>(pec[k].Valor()), paleta::Preto, false});
    if (ep[k].Bruto() > 0)
        r.append({prefixo + QStringLiteral("EP %1 (%2)").arg(classes[k], Metros(ep[k])),
                  static_cast<double>(ep[k].Valor()), paleta::CinzaEscuro, true});
    return r;
}

// Returns a list rather than one line so that a tolerance of zero or less can simply be absent.
QVector<LinhaTolerancia> ToleranciaUnica(const QString& nome, Fixo4 valor)
{
    if (valor.Bruto() <= 0)
        return {};
    return {
        {QStringLiteral("%1 (%2)").arg(nome, Metros(valor)), static_cast<double>(valor.Valor()), paleta::Preto, false}};
}

// Acurácia NSSDA a 95 % (sem a razão entre RMSE_x e RMSE_y que ela pede, o percentil 95 do
// erro radial, como na janela) e, com a escala, o PEC da melhor classe atendida.
QVector<LinhaTolerancia> ToleranciasInternacional(const ResultadoInternacional& r)
{
    // Gives up to three lines: horizontal, vertical and PEC. Values that are not positive are left
    // out, and before the analysis has run the list is empty.
    QVector<LinhaTolerancia> t;
    if (!r.executado)
        return t;
    const auto metros = [](long double v) { return TextoMetros(v) + QStringLiteral(" m"); };
    const QString horizontal =
        r.nssdaAplicavel ? QStringLiteral("NSSDA 95 % horizontal") : QStringLiteral("Percentil 95 do erro radial");
    // Cinza para a NSSDA, preto para o PEC; tracejada a vertical.
    if (r.nssdaAcuraciaR > 0)
        t.append({QStringLiteral("%1 (%2)").arg(horizontal, metros(r.nssdaAcuraciaR)),
                  static_cast<double>(r.nssdaAcuraciaR), paleta::CinzaEscuro, false});
    if (r.nssdaAcuraciaZ > 0)
        t.append({QStringLiteral("NSSDA 95 % vertical (%1)").arg(metros(r.nssdaAcuraciaZ)),
                  static_cast<double>(r.nssdaAcuraciaZ), paleta::CinzaEscuro, true});
    // Searches for the first row that is met, so r.pec must go from the best class to the worst.
    // The test for an empty list also protects the size minus 1 below.
    if (!r.pec.isEmpty()) {
        int k = 0;
        while (k < r.pec.size() && !r.pec[k].atende)
            ++k;
        const QString prefixo = k < r.pec.size() ? QString() : QStringLiteral("Sem classificação: ");
        // If no row is met, k ends equal to the size and is brought back to the last one: with 4
        // rows, from 4 to 3, now with the prefix.
        k = std::min(k, static_cast<int>(r.pec.size()) - 1);
        const ResultadoInternacional::LinhaPec& l = r.pec[k];
        if (l.pec > 0)
            t.append(
                {prefixo +
                     QStringLiteral("PEC Classe %1 (%2)").arg(l.classe.section(QLatin1Char(' '), -1), metros(l.pec)),
                 static_cast<double>(l.pec), paleta::Preto, false});
    }
    return t;
}

// The order dx, dy, dz must match the series of the fifth definition.
DadosGrafico ValoresInternacional(const ResultadoInternacional& r)
{
    DadosGrafico d;
    // The three vectors exist even before the analysis has run, so code that walks the series
    // finds empty lists and not missing ones.
    d.valores.resize(3);
    if (!r.executado)
        return d;
    d.rotulos.reserve(r.pontos.size());
    for (auto& v : d.valores)
        v.reserve(r.pontos.size());
    for (const PontoInternacional& p : r.pontos) {
        d.rotulos << p.id;
        d.valores[0] << static_cast<double>(p.dx);
        d.valores[1] << static_cast<double>(p.dy);
        d.valores[2] << static_cast<double>(p.dz);
    }
    return d;
}

} // namespace

// Contrast ratio as in WCAG. The order of the two colours does not matter: black on white gives
// 1.05 / 0.05 = 21, and equal colours give 1.
double RazaoContraste(const QString& cor, const QString& fundo)
{
    const double a = Luminancia(cor), b = Luminancia(fundo);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// An analysis that has not run and an unknown id both give an empty list, so a graph can be shown
// without tolerance lines and without an error.
QVector<LinhaTolerancia> ToleranciasDaAnalise(const QString& idAnalise)
{
    if (idAnalise == QLatin1String("decreto-planimetria")) {
        const TResultadoDecretoPlanimetria& r = ResultadoDecretoPlanimetria;
        return r.Executada ? ToleranciasDecreto(r.ClassePec, r.Pec, r.Ep) : QVector<LinhaTolerancia>{};
    }
    if (idAnalise == QLatin1String("decreto-altimetria")) {
        const TResultadoDecretoAltimetria& r = ResultadoDecretoAltimetria;
        return r.Executada ? ToleranciasDecreto(r.ClassePec, r.Pec, r.Ep) : QVector<LinhaTolerancia>{};
    }
    if (idAnalise == QLatin1String("nbr-planimetria"))
        return ResultadoNbrPlanimetria.Executada
                   ? ToleranciaUnica(QStringLiteral("PEP"), ResultadoNbrPlanimetria.Tolerancia)
                   : QVector<LinhaTolerancia>{};
    if (idAnalise == QLatin1String("nbr-altimetria"))
        return ResultadoNbrAltimetria.Executada
                   ? ToleranciaUnica(QStringLiteral("PEA"), ResultadoNbrAltimetria.Tolerancia)
                   : QVector<LinhaTolerancia>{};
    if (idAnalise == QLatin1String("incra")) {
        if (!ResultadoIncra.Executada)
            return {};
        // Looks up the limit type by the text stored in the result. If none matches, the last type
        // of the list is used, marked as unclassified.
        const auto& tipos = TiposLimiteIncra();
        for (const TipoLimiteIncra& t : tipos)
            if (t.resultado == ResultadoIncra.TipoLimite)
                return ToleranciaUnica(QStringLiteral("Tolerância ") + t.resultado, t.tolerancia);
        QVector<LinhaTolerancia> r =
            ToleranciaUnica(QStringLiteral("Tolerância ") + tipos.back().resultado, tipos.back().tolerancia);
        // A loop and not a direct access because ToleranciaUnica may have returned nothing.
        for (LinhaTolerancia& l : r)
            l.rotulo.prepend(QStringLiteral("Sem classificação: "));
        return r;
    }
    if (idAnalise == QLatin1String("padroes-internacionais"))
        return ToleranciasInternacional(ResultadoInternacionalAtual);
    return {};
}

// A graph type can belong to more than one analysis, so the window that opened it decides when its
// own analysis uses that type. Otherwise the first analysis in the list with the type is taken,
// and an empty text means that there is none.
QString AnaliseDoGrafico(TipoGrafico tipo, const QString& classeJanelaDona)
{
    const DescricaoAnalise* dona = classeJanelaDona.isEmpty() ? nullptr : AnalisePorJanela(classeJanelaDona);
    if (dona && dona->grafico == static_cast<int>(tipo))
        return dona->id;
    for (const DescricaoAnalise& d : Analises())
        if (d.grafico == static_cast<int>(tipo))
            return d.id;
    return {};
}

// Needs an open project. It is not called for graphs fed by the stored result, which LerValores
// handles first.
Tabela& TabelaDoGrafico(TipoGrafico tipo)
{
    if (!dm)
        throw ErroTarvik(QStringLiteral("Nenhum projeto aberto: não há tabela para o gráfico."));
    return Definicao(tipo).tabelaNbr ? dm->tbNbr : dm->tbDados;
}

QString TituloEixoY() { return QStringLiteral("Discrepâncias (m)"); }

// Reads one vector per series plus the key of each record as its label. The fields are resolved
// before the table is opened, so a missing one throws without changing its state.
DadosGrafico LerDados(Tabela& tabela, const DefinicaoGrafico& d)
{
    const Esquema& e = tabela.EsquemaTabela();
    QVector<int> campos;
    for (const SerieGrafico& s : d.series) {
        const int c = e.IndiceCampo(s.campo);
        if (c < 0)
            throw ErroTarvik(QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(s.campo, e.nomeTabela));
        campos << c;
    }
    // A janela de análise costuma ter a tabela aberta, às vezes com uma edição pendente na
    // grade: lê-se o que está em memória sem fechar nem mover nada.
    const bool estavaAberta = tabela.Active();
    if (!estavaAberta)
        tabela.Open();
    DadosGrafico r;
    r.valores.resize(campos.size());
    const QVector<Registro>& regs = tabela.Registros();
    r.rotulos.reserve(regs.size());
    for (auto& v : r.valores)
        v.reserve(regs.size());
    for (const Registro& reg : regs) {
        r.rotulos << TextoDoValor(reg.valores[e.chave]);
        for (int k = 0; k < campos.size(); ++k) {
            const ValorCampo v = reg.valores[campos[k]];
            const double* x = std::get_if<double>(&v);
            // A field without a number enters as 0.0 instead of being skipped, which keeps the
            // vectors the same length as the labels.
            r.valores[k] << (x ? *x : 0.0);
        }
    }
    // Restores the state found on entry, so a table in use by a window stays open.
    if (!estavaAberta)
        tabela.Close();
    return r;
}

// The result is tested first because its series have empty field names, which LerDados would look
// up in the table and could not use.
DadosGrafico LerValores(TipoGrafico tipo)
{
    const DefinicaoGrafico& d = Definicao(tipo);
    if (d.doResultado)
        return ValoresInternacional(ResultadoInternacionalAtual);
    return LerDados(TabelaDoGrafico(tipo), d);
}

// The limit itself still gives bars; the line starts one record above it.
FormaGrafico FormaPara(int registros)
{
    return registros <= MaximoPontosBarras ? FormaGrafico::Barras : FormaGrafico::Linha;
}

QString NomeForma(FormaGrafico f)
{
    return f == FormaGrafico::Barras ? QStringLiteral("barras") : QStringLiteral("linha");
}

// Sorts the sizes of the errors: -0.3, 0.1 and NaN become 0, 0.1 and 0.3. Replacing the non-finite
// values keeps the number of points and is also needed by std::sort, since NaN has no consistent
// order.
QVector<double> OrdenadosPeloErro(const QVector<double>& valores)
{
    QVector<double> r;
    r.reserve(valores.size());
    for (const double v : valores)
        r << (std::isfinite(v) ? std::abs(v) : 0.0);
    std::sort(r.begin(), r.end());
    return r;
}

// Keeps the smallest and the largest value of each pixel column, so the peaks survive with at most
// two points per column. x is the index in the original list, not the column. Up to twice the
// width in points, the series is returned whole.
QVector<QPointF> ReduzirPorColuna(const QVector<double>& valores, int largura)
{
    const qsizetype n = valores.size();
    largura = std::max(largura, 1);
    QVector<QPointF> r;
    if (n <= 2 * static_cast<qsizetype>(largura)) {
        r.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            r << QPointF(static_cast<double>(i), valores[i]);
        return r;
    }
    r.reserve(2 * largura);
    qsizetype inicio = 0;
    for (int c = 0; c < largura && inicio < n; ++c) {
        // Índices da coluna c: [inicio, fim), com fim o primeiro i cuja coluna passa de c.
        qsizetype fim = ((static_cast<qsizetype>(c) + 1) * n + largura - 1) / largura;
        // For n = 10 and largura = 3 the ends are 4, 7 and 10, so the columns hold 4, 3 and 3
        // points. The clamp gives each column at least one point; its bounds are valid because the
        // loop requires inicio < n.
        fim = std::clamp(fim, inicio + 1, n);
        qsizetype menor = inicio, maior = inicio;
        for (qsizetype i = inicio + 1; i < fim; ++i) {
            if (valores[i] < valores[menor])
                menor = i;
            if (valores[i] > valores[maior])
                maior = i;
        }
        // The two extremes go out in index order so that the line does not turn back.
        const qsizetype primeiro = std::min(menor, maior), segundo = std::max(menor, maior);
        r << QPointF(static_cast<double>(primeiro), valores[primeiro]);
        // In a column of equal values both indices stay at inicio, and a single point is enough.
        if (segundo != primeiro)
            r << QPointF(static_cast<double>(segundo), valores[segundo]);
        inicio = fim;
    }
    return r;
}

// Fits values that went through OrdenadosPeloErro; in record order the title would be wrong.
QString TituloEixoXLinha()
{
    return QStringLiteral("pontos em ordem crescente da discrepância absoluta (% dos pontos)");
}

// The extension is compared without regard to case. Another extension, or none, means JPEG, so an
// unknown name is not reported as an error.
FormatoGrafico FormatoPeloNome(const QString& caminho)
{
    const QString n = caminho.toLower();
    if (n.endsWith(QLatin1String(".png")))
        return FormatoGrafico::Png;
    if (n.endsWith(QLatin1String(".svg")))
        return FormatoGrafico::Svg;
    if (n.endsWith(QLatin1String(".pdf")))
        return FormatoGrafico::Pdf;
    return FormatoGrafico::Jpeg;
}

QString NomeFormato(FormatoGrafico f)
{
    // There is no default, so the compiler can warn when a new format is left out of the switch.
    switch (f) {
    case FormatoGrafico::Png:
        return QStringLiteral("PNG");
    case FormatoGrafico::Svg:
        return QStringLiteral("SVG");
    case FormatoGrafico::Pdf:
        return QStringLiteral("PDF");
    case FormatoGrafico::Jpeg:
        break;
    }
    return QStringLiteral("JPEG");
}

// Agrees with FormatoPeloNome: a name that ends in the extension returned here leads back to the
// same format, with ".jpg" arriving through the final return there.
QString ExtensaoFormato(FormatoGrafico f)
{
    switch (f) {
    case FormatoGrafico::Png:
        return QStringLiteral(".png");
    case FormatoGrafico::Svg:
        return QStringLiteral(".svg");
    case FormatoGrafico::Pdf:
        return QStringLiteral(".pdf");
    case FormatoGrafico::Jpeg:
        break;
    }
    return QStringLiteral(".jpg");
}

} // namespace graficos
