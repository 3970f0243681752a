// Subcomando "grafico": desenha sem tela o gráfico das discrepâncias que a janela da análise
// mostraria e o grava em JPEG, PNG, SVG ou PDF pela extensão do nome. Com --analisar, roda
// antes a análise (como o "analisar") para que o gráfico traga as linhas de tolerância.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "cli/analisar.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "data/Tabela.h"
#include "data/protecao_saida.h"

namespace {

using graficos::TipoGrafico;

constexpr int LarguraPadrao = 1000;
constexpr int AlturaPadrao = 600;

int Dimensao(const cli::Argumentos& a, const QString& opcao, int padrao)
{
    if (!a.Tem(opcao))
        return padrao;
    bool ok = false;
    const int v = a.Opcao(opcao).trimmed().toInt(&ok);
    if (!ok || v < 100 || v > 10000)
        throw ErroUso(QStringLiteral("Valor inválido para --%1: '%2' (use um inteiro de 100 a 10000 pixels).")
                          .arg(opcao, a.Opcao(opcao)));
    return v;
}

const QString kAnalisar = QStringLiteral("analisar");
const QString kOpcao = QStringLiteral("opcao");

// Roda a análise pedida com os parâmetros da linha, para o registro de resultados (as
// tolerâncias); sem --analisar, os parâmetros dela não valem aqui.
void AnalisarAntes(const DescricaoAnalise& an, const cli::Argumentos& a)
{
    const bool analisar = a.bandeiras.contains(kAnalisar);
    const QStringList doGrafico{QStringLiteral("saida"), QStringLiteral("largura"), QStringLiteral("altura")};
    for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it) {
        if (doGrafico.contains(it.key()))
            continue;
        if (it.key() != kOpcao && !an.Parametro(it.key()))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica à análise %2.").arg(it.key(), an.id));
        if (!analisar)
            throw ErroUso(QStringLiteral("A opção --%1 só vale com --analisar.").arg(it.key()));
    }
    if (!analisar)
        return;
    QStringList atribuicoes = a.opcoes.values(kOpcao);
    std::reverse(atribuicoes.begin(), atribuicoes.end()); // na ordem digitada
    const TOpcoes o = OpcoesDaLinha(atribuicoes);
    const ResultadoAnalise s = ExecutarDaLinha(an, EntradaDaLinha(an, a), o);
    an.tabela().Close();
    if (s.desfecho.cancelada)
        throw ErroTarvik(MensagemCanceladaCli);
    if (!s.desfecho.Concluida())
        throw ErroTarvik(s.desfecho.recusa->mensagem);
}

int Grafico(const QStringList& args)
{
    QStringList comValor{QStringLiteral("saida"), QStringLiteral("largura"), QStringLiteral("altura"), kOpcao};
    for (const DescricaoAnalise& x : ::Analises())
        if (x.grafico)
            for (const QString& op : x.NomesParametros())
                if (!comValor.contains(op))
                    comValor << op;
    const auto a = cli::Separar(args, comValor, {kAnalisar});
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e a análise."));
    // A análise e o seu gráfico vêm do registro das análises.
    const DescricaoAnalise* an = AnalisePorId(a.posicionais[1]);
    QStringList nomes;
    for (const DescricaoAnalise& x : ::Analises())
        if (x.grafico)
            nomes << x.id;
    if (!an || !an->grafico)
        throw ErroUso(QStringLiteral("Análise desconhecida: '%1' (use %2).")
                          .arg(a.posicionais[1], nomes.join(QStringLiteral(", "))));
    const auto tipo = static_cast<TipoGrafico>(an->grafico);
    const QString saida = a.Opcao(QStringLiteral("saida"));
    if (saida.isEmpty())
        throw ErroUso(QStringLiteral("Informe o arquivo da imagem com --saida ARQUIVO."));
    const QSize tamanho(Dimensao(a, QStringLiteral("largura"), LarguraPadrao),
                        Dimensao(a, QStringLiteral("altura"), AlturaPadrao));

    const QString pasta = a.posicionais[0];
    if (!QFileInfo(pasta).isDir())
        throw ErroTarvik(QStringLiteral("A pasta do projeto '%1' não existe.").arg(QDir::toNativeSeparators(pasta)));
    if (a.bandeiras.contains(kAnalisar))
        LigarCtrlC();
    cli::UsarProjeto(pasta);
    ConferirSaida(saida);
    AnalisarAntes(*an, a);

    const graficos::DefinicaoGrafico& d = graficos::Definicao(tipo);
    graficos::DadosGrafico dados = graficos::LerDados(graficos::TabelaDoGrafico(tipo), d);
    dados.tolerancias = graficos::ToleranciasDaAnalise(an->id);
    graficos::GraficoDiscrepancias grafico(d, dados);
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
    o.insert(QStringLiteral("pontosDesenhados"), grafico.Forma() == graficos::FormaGrafico::Linha
                                                     ? grafico.PontosDesenhados()
                                                     : grafico.QuantidadePontos() * grafico.QuantidadeSeries());
    o.insert(QStringLiteral("tolerancias"), tolerancias);
    cli::SaidaJson(o);
    return 0;
}

const RegistroComando r("grafico", &Grafico,
                        "grafico PASTA decreto-planimetria|decreto-altimetria|nbr-planimetria|nbr-altimetria|incra "
                        "--saida ARQUIVO [--largura PX] [--altura PX]\n"
                        "      [--analisar [parâmetros da análise] [--opcao Campo=valor]...]\n"
                        "      formato pela extensão: .png, .svg, .pdf; .jpg e qualquer outra, JPEG. --analisar roda\n"
                        "      antes a análise (como o analisar) para as linhas de tolerância dela.",
                        PrecisaDeTela::Sim);

} // namespace
