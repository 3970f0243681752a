// Subcomando "grafico": desenha sem tela o gráfico das discrepâncias que a janela da análise
// mostraria e o grava em JPEG, PNG, SVG ou PDF pela extensão do nome. Com --analisar, roda
// antes a análise (como o "analisar") para que o gráfico traga as linhas de tolerância. Com
// --tipo, uma das figuras dos pontos de checagem (mapa, dispersão, histogramas, Q–Q), que
// sempre roda a análise antes.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "analysis/Udesenho_figura.h"
#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/figuras.h"
#include "analysis/graficos.h"
#include "cli/analisar.h"
#include "cli/comandos.h"
#include "data/Tdm.h"
#include "core/erro.h"
#include "data/Tabela.h"
#include "data/protecao_saida.h"

namespace {

using graficos::TipoGrafico;

// Sizes in pixels for when the option is absent; Dimensao returns them without a range check.
constexpr int LarguraPadrao = 1000;
constexpr int AlturaPadrao = 600;

int Dimensao(const cli::Argumentos& a, const QString& opcao, int padrao)
{
    if (!a.Tem(opcao))
        return padrao;
    // toInt clears ok for decimals, units and values too large for an int, so 800px and 800,5 are
    // refused, while spaces around 800 are trimmed away. Both limits, 100 and 10000, are accepted.
    bool ok = false;
    const int v = a.Opcao(opcao).trimmed().toInt(&ok);
    if (!ok || v < 100 || v > 10000)
        throw ErroUso(QStringLiteral("Valor inválido para --%1: '%2' (use um inteiro de 100 a 10000 pixels).")
                          .arg(opcao, a.Opcao(opcao)));
    return v;
}

const QString kAnalisar = QStringLiteral("analisar");
const QString kOpcao = QStringLiteral("opcao");
// As opções do próprio desenho, que nenhuma análise lê.
const QStringList kOpcoesDoDesenho{QStringLiteral("saida"), QStringLiteral("largura"), QStringLiteral("altura")};

// As opções com valor: as dadas e os parâmetros de todas as análises do registro.
QStringList OpcoesComValor(QStringList opcoes)
{
    // Parsing comes before the analysis is known, so the parameters of all of them are needed.
    // Names shared by several analyses, such as escala, are added once.
    for (const DescricaoAnalise& an : Analises())
        for (const QString& op : an.NomesParametros())
            if (!opcoes.contains(op))
                opcoes << op;
    return opcoes;
}

// Roda a análise pedida com os parâmetros da linha, para o registro de resultados (as
// tolerâncias); sem --analisar, os parâmetros dela não valem aqui.
void AnalisarAntes(const DescricaoAnalise& an, const cli::Argumentos& a)
{
    const bool analisar = a.bandeiras.contains(kAnalisar);
    for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it) {
        // Drawing options are skipped first, because they are valid with or without an analysis.
        if (kOpcoesDoDesenho.contains(it.key()))
            continue;
        // This test comes before the one for --analisar: an option foreign to the analysis is
        // reported as such, even when adding --analisar would not help.
        if (it.key() != kOpcao && !an.Parametro(it.key()))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica à análise %2.").arg(it.key(), an.id));
        if (!analisar)
            throw ErroUso(QStringLiteral("A opção --%1 só vale com --analisar.").arg(it.key()));
    }
    // Placed after the loop on purpose: the options are checked even when no analysis is going to
    // run.
    if (!analisar)
        return;
    QStringList atribuicoes = a.opcoes.values(kOpcao);
    std::reverse(atribuicoes.begin(), atribuicoes.end()); // na ordem digitada
    const TOpcoes o = OpcoesDaLinha(atribuicoes);
    const ResultadoAnalise s = ExecutarDaLinha(an, EntradaDaLinha(an, a), o);
    // Closed on each outcome, ahead of the checks that throw.
    an.tabela().Close();
    // Cancellation is tested first, so recusa is read only for a run that was neither cancelled
    // nor concluded.
    if (s.desfecho.cancelada)
        throw ErroTarvik(MensagemCanceladaCli);
    if (!s.desfecho.Concluida())
        throw ErroTarvik(s.desfecho.recusa->mensagem);
}

// Checks the arguments, opens the project, tests the output file, runs the analysis if asked, then
// reads the values, draws and prints a summary. Without --analisar it draws what is already
// stored.
int GraficoBarras(const QStringList& args)
{
    const QStringList comValor = OpcoesComValor(kOpcoesDoDesenho + QStringList{kOpcao});
    const auto a = cli::Separar(args, comValor, {kAnalisar});
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e a análise."));
    // A análise e o seu gráfico vêm do registro das análises.
    const DescricaoAnalise* an = AnalisePorId(a.posicionais[1]);
    QStringList nomes;
    // Collects the names for the error message with the same test that decides acceptance, so the
    // list offers just the analyses that have a bar chart.
    for (const DescricaoAnalise& x : ::Analises())
        if (x.grafico)
            nomes << x.id;
    if (!an || !an->grafico)
        throw ErroUso(QStringLiteral("Análise desconhecida: '%1' (use %2).")
                          .arg(a.posicionais[1], nomes.join(QStringLiteral(", "))));
    // A zero grafico means the analysis has no chart, so the cast is meaningful only after the
    // test above.
    const auto tipo = static_cast<TipoGrafico>(an->grafico);
    const QString saida = a.Opcao(QStringLiteral("saida"));
    if (saida.isEmpty())
        throw ErroUso(QStringLiteral("Informe o arquivo da imagem com --saida ARQUIVO."));
    const QSize tamanho(Dimensao(a, QStringLiteral("largura"), LarguraPadrao),
                        Dimensao(a, QStringLiteral("altura"), AlturaPadrao));

    const QString pasta = a.posicionais[0];
    if (!QFileInfo(pasta).isDir())
        throw ErroTarvik(QStringLiteral("A pasta do projeto '%1' não existe.").arg(QDir::toNativeSeparators(pasta)));
    // Ctrl+C is tied to cancellation only when an analysis may run; otherwise the signal handling
    // stays as it was.
    if (a.bandeiras.contains(kAnalisar))
        LigarCtrlC();
    cli::UsarProjeto(pasta);
    // Must stay ahead of AnalisarAntes, which can write to the tables: a refused output file then
    // leaves them untouched.
    ConferirSaida(saida);
    AnalisarAntes(*an, a);

    const graficos::DefinicaoGrafico& d = graficos::Definicao(tipo);
    // Read after the analysis, so that a run made by this same command is what gets drawn.
    graficos::DadosGrafico dados = graficos::LerValores(tipo);
    // Sem discrepâncias na tabela, os pontos só existem depois de uma execução neste processo:
    // um gráfico vazio passaria por "nenhuma discrepância".
    if (d.doResultado && dados.rotulos.isEmpty())
        throw ErroTarvik(QStringLiteral("Não há pontos para o gráfico: a análise %1 não grava as discrepâncias na "
                                        "tabela; use --analisar para rodá-la antes.")
                             .arg(an->id));
    // Filled in before the chart is built from dados, and looked up by id so that the limits
    // belong to this analysis.
    dados.tolerancias = graficos::ToleranciasDaAnalise(an->id);
    graficos::GraficoDiscrepancias grafico(d, dados);
    // The format is the one chosen while saving, so the summary shows when an unfamiliar extension
    // ended up as JPEG.
    const graficos::FormatoGrafico formato = graficos::GravarGraficoBarras(&grafico, tamanho, saida);

    QJsonArray tolerancias;
    for (const graficos::LinhaTolerancia& t : grafico.Tolerancias())
        tolerancias.append(QJsonObject{{QStringLiteral("rotulo"), t.rotulo}, {QStringLiteral("valor"), t.valor}});
    QJsonObject o;
    o.insert(QStringLiteral("arquivo"), QFileInfo(saida).absoluteFilePath());
    o.insert(QStringLiteral("formato"), graficos::NomeFormato(formato));
    o.insert(QStringLiteral("largura"), tamanho.width());
    o.insert(QStringLiteral("altura"), tamanho.height());
    o.insert(QStringLiteral("janela"), d.classe);
    o.insert(QStringLiteral("barras"), grafico.QuantidadeBarras());
    o.insert(QStringLiteral("forma"), graficos::NomeForma(grafico.Forma()));
    o.insert(QStringLiteral("pontos"), grafico.QuantidadePontos());
    // A line chart reports the points it plotted, which can differ from the total. Other forms
    // count one mark per point and series: 50 points in 2 series give 100.
    o.insert(QStringLiteral("pontosDesenhados"), grafico.Forma() == graficos::FormaGrafico::Linha
                                                     ? grafico.PontosDesenhados()
                                                     : grafico.QuantidadePontos() * grafico.QuantidadeSeries());
    o.insert(QStringLiteral("tolerancias"), tolerancias);
    cli::SaidaJson(o);
    return 0;
}

// O que foi desenhado, contado na figura inteira (antes de juntar as marcas do mesmo pixel).
QJsonObject PainelJson(const figuras::Painel& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("titulo"), p.titulo);
    // Kinds of element that the panel does not have are left out, so a missing key means there are
    // none.
    if (!p.marcas.isEmpty())
        o.insert(QStringLiteral("marcas"), p.marcas.size());
    if (!p.setas.isEmpty())
        o.insert(QStringLiteral("setas"), p.setas.size());
    if (!p.circulos.isEmpty()) {
        QJsonArray c;
        for (const figuras::Circulo& x : p.circulos)
            c.append(QJsonObject{{QStringLiteral("rotulo"), x.rotulo}, {QStringLiteral("raio"), x.raio}});
        o.insert(QStringLiteral("circulos"), c);
    }
    // Only labelled lines with points count as limits. The value is the y of the first point,
    // which suits horizontal lines: from (0; 2,5) to (10; 2,5) it gives 2,5. The emptiness test
    // also guards that first access.
    QJsonArray limites;
    for (const figuras::Polilinha& l : p.linhas)
        if (!l.rotulo.isEmpty() && !l.pontos.isEmpty())
            limites.append(
                QJsonObject{{QStringLiteral("rotulo"), l.rotulo}, {QStringLiteral("valor"), l.pontos[0].y()}});
    if (!limites.isEmpty())
        o.insert(QStringLiteral("limites"), limites);
    if (!p.barras.isEmpty()) {
        // The bin counts are added up: bars of 3, 5 and 2 give 3 in classes and 10 in contados.
        int soma = 0;
        for (const figuras::Barra& b : p.barras)
            soma += b.contagem;
        o.insert(QStringLiteral("classes"), p.barras.size());
        o.insert(QStringLiteral("contados"), soma);
    }
    return o;
}

// Here the analysis is mandatory, and the figure is built from what that run has just left.
// Everything that can be refused from the arguments or the output path is refused before it
// starts.
int GraficoFigura(const QStringList& args, figuras::TipoFigura tipo)
{
    // tipo belongs to this list because Grafico passes the original arguments, with --tipo still
    // among them.
    const QStringList proprias = kOpcoesDoDesenho + QStringList{QStringLiteral("tipo"), kOpcao};
    const QStringList comValor = OpcoesComValor(proprias);
    LigarCtrlC();
    // --analisar é aceito e não muda nada: a figura sempre roda a análise.
    const auto a = cli::Separar(args, comValor, {kAnalisar});
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e a análise."));
    const DescricaoAnalise& an = AnalisePedida(a.posicionais[1]);
    // Each analysis declares the figures it supports, and the refusal lists those instead of all
    // known types.
    if (!an.figuras.contains(tipo)) {
        QStringList tipos;
        for (const figuras::TipoFigura t : an.figuras)
            tipos << figuras::NomeTipo(t);
        throw ErroUso(QStringLiteral("A figura '%1' não se aplica à análise %2 (use %3).")
                          .arg(figuras::NomeTipo(tipo), an.id, tipos.join(QStringLiteral(", "))));
    }
    // Narrows what the parser accepted, which covers the parameters of all analyses, to the
    // drawing's own options and those of this one.
    for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it)
        if (!proprias.contains(it.key()) && !an.Parametro(it.key()))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica à análise %2.").arg(it.key(), an.id));
    const QString saida = a.Opcao(QStringLiteral("saida"));
    if (saida.isEmpty())
        throw ErroUso(QStringLiteral("Informe o arquivo da imagem com --saida ARQUIVO."));
    // Stricter than the bar chart, where an unknown extension becomes JPEG: here it is an error,
    // raised before the analysis runs.
    const std::optional<figuras::FormatoFigura> formato = figuras::FormatoPorExtensao(saida);
    if (!formato)
        throw ErroUso(
            QStringLiteral("Formato de imagem desconhecido em '%1' (use .png, .jpg, .jpeg, .svg ou .pdf).").arg(saida));
    const QSize tamanho(Dimensao(a, QStringLiteral("largura"), LarguraPadrao),
                        Dimensao(a, QStringLiteral("altura"), AlturaPadrao));
    // As in AnalisarAntes, the values come latest first and are reversed, so that a later
    // assignment to the same field prevails.
    QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
    std::reverse(atribuicoes.begin(), atribuicoes.end());
    // Resolved before the project is opened, so a bad Campo=valor fails without touching it.
    const TOpcoes o = OpcoesDaLinha(atribuicoes);

    const QString pasta = a.posicionais[0];
    if (!QFileInfo(pasta).isDir())
        throw ErroTarvik(QStringLiteral("A pasta do projeto '%1' não existe.").arg(QDir::toNativeSeparators(pasta)));
    cli::UsarProjeto(pasta);
    ConferirSaida(saida); // antes da análise: nada é calculado para uma saída recusada

    // As tolerâncias ficam só na memória: a análise roda aqui, como no "analisar", e grava a tabela.
    const ResultadoAnalise r = ExecutarDaLinha(an, EntradaDaLinha(an, a), o);
    // Cancelling returns its own exit code, 130, instead of throwing, so a calling script can tell
    // it from a refusal.
    if (r.desfecho.cancelada) {
        an.tabela().Close();
        cli::Erro(MensagemCanceladaCli);
        return SaidaCancelada;
    }
    if (!r.desfecho.Concluida()) {
        an.tabela().Close();
        throw ErroTarvik(QStringLiteral("%1: %2").arg(an.id, r.desfecho.recusa->mensagem));
    }
    // The data is gathered while the table is still open, so this call must stay ahead of Close.
    const figuras::DadosFigura dados = figuras::DadosDaAnalise(an);
    an.tabela().Close();
    const figuras::Figura f = figuras::MontarFigura(tipo, dados);
    // No panels means nothing to draw; stopping here avoids writing an empty image.
    if (f.paineis.isEmpty())
        throw ErroTarvik(
            QStringLiteral("Não há pontos para a figura '%1' da análise %2.").arg(figuras::NomeTipo(tipo), an.id));
    figuras::GravarFigura(f, saida, tamanho);

    QJsonObject j;
    j.insert(QStringLiteral("arquivo"), QFileInfo(saida).absoluteFilePath());
    // formato surely holds a value here, since the empty case was refused above.
    j.insert(QStringLiteral("formato"), figuras::NomeFormato(*formato));
    j.insert(QStringLiteral("largura"), tamanho.width());
    j.insert(QStringLiteral("altura"), tamanho.height());
    j.insert(QStringLiteral("tipo"), figuras::NomeTipo(tipo));
    j.insert(QStringLiteral("analise"), an.id);
    j.insert(QStringLiteral("pontos"), f.pontos);
    // Written only when positive, so a reader must expect the key to be missing.
    if (f.fator > 0)
        j.insert(QStringLiteral("fator"), f.fator);
    QJsonArray paineis;
    for (const figuras::Painel& p : f.paineis)
        paineis.append(PainelJson(p));
    j.insert(QStringLiteral("paineis"), paineis);
    cli::SaidaJson(j);
    return 0;
}

// Chooses between the two drawing paths by scanning for --tipo by hand, because each path parses
// its arguments against a different set of options.
int Grafico(const QStringList& args)
{
    // Sem --tipo (ou com "barras") o gráfico de barras de sempre, com a mesma saída.
    QStringList resto;
    QString tipo;
    bool temTipo = false;
    // resto receives everything but --tipo and its value, which the bar chart's parser does not
    // list. If the option is repeated, the last one counts.
    for (int i = 0; i < args.size(); ++i) {
        // A --tipo at the very end has no value and fails this test, so it stays among the
        // ordinary arguments.
        if (args[i] == QLatin1String("--tipo") && i + 1 < args.size()) {
            // The increment also steps over the value, which would otherwise land in resto as if
            // it were a positional argument.
            tipo = args[++i];
            temTipo = true;
        } else if (args[i].startsWith(QLatin1String("--tipo="))) {
            // 7 is the length of --tipo=, so --tipo=qq gives qq.
            tipo = args[i].mid(7);
            temTipo = true;
        } else {
            resto << args[i];
        }
    }
    if (!temTipo)
        return GraficoBarras(args);
    const std::optional<figuras::TipoFigura> t = figuras::TipoPorNome(tipo.trimmed());
    if (!t)
        throw ErroUso(
            QStringLiteral("Tipo de gráfico desconhecido: '%1' (use barras, mapa, dispersao, histograma ou qq).")
                .arg(tipo));
    // Asking for barras takes the same route as giving no type, but with resto, while the figures
    // below get args whole.
    if (*t == figuras::TipoFigura::Barras)
        return GraficoBarras(resto);
    return GraficoFigura(args, *t);
}

// The usage text states rules enforced above, such as JPEG for other extensions in the bar chart
// alone, so the two must be changed together.
const RegistroComando
    r("grafico", &Grafico,
      "grafico PASTA decreto-planimetria|decreto-altimetria|nbr-planimetria|nbr-altimetria|incra|"
      "padroes-internacionais --saida ARQUIVO [--largura PX] [--altura PX]\n"
      "      [--analisar [parâmetros da análise] [--opcao Campo=valor]...]\n"
      "      formato pela extensão: .png, .svg, .pdf; .jpg e qualquer outra, JPEG. --analisar roda\n"
      "      antes a análise (como o analisar) para as linhas de tolerância dela; padroes-internacionais\n"
      "      não grava as discrepâncias na tabela e só desenha com --analisar.\n"
      "  grafico PASTA ANALISE --tipo mapa|dispersao|histograma|qq --saida ARQUIVO.png|.jpg|.svg|.pdf "
      "[--largura PX] [--altura PX] [parâmetros da análise] [--opcao Campo=valor]...",
      PrecisaDeTela::Sim);

} // namespace
