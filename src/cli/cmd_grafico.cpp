// Subcomando "grafico": desenha sem tela o gráfico das discrepâncias que a janela da análise
// mostraria e o grava em JPEG (ou PNG, se o nome terminar em .png).
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "cli/comandos.h"
#include "core/erro.h"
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

int Grafico(const QStringList& args)
{
    const auto a = cli::Separar(args, {QStringLiteral("saida"), QStringLiteral("largura"), QStringLiteral("altura")});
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
    cli::UsarProjeto(pasta);
    ConferirSaida(saida);

    const graficos::DefinicaoGrafico& d = graficos::Definicao(tipo);
    const graficos::DadosGrafico dados = graficos::LerDados(graficos::TabelaDoGrafico(tipo), d);
    graficos::GraficoDiscrepancias grafico(d, dados);
    const QImage imagem = graficos::DesenharGrafico(&grafico, tamanho);
    const bool png = saida.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    graficos::GravarImagem(imagem, saida, png ? "PNG" : "JPG");

    QJsonObject o;
    o.insert(QStringLiteral("arquivo"), QFileInfo(saida).absoluteFilePath());
    o.insert(QStringLiteral("formato"), png ? QStringLiteral("PNG") : QStringLiteral("JPEG"));
    o.insert(QStringLiteral("largura"), tamanho.width());
    o.insert(QStringLiteral("altura"), tamanho.height());
    o.insert(QStringLiteral("janela"), d.classe);
    o.insert(QStringLiteral("barras"), grafico.QuantidadeBarras());
    cli::SaidaJson(o);
    return 0;
}

const RegistroComando r("grafico", &Grafico,
                        "grafico PASTA decreto-planimetria|decreto-altimetria|nbr-planimetria|nbr-altimetria|incra "
                        "--saida ARQUIVO [--largura PX] [--altura PX]",
                        PrecisaDeTela::Sim);

} // namespace
