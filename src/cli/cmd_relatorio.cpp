// Subcomando "relatorio": roda as análises pedidas, na ordem dada, num só processo, pelo mesmo
// registro de análises do "analisar", e grava o relatório delas com os mesmos bytes que o
// diálogo gravaria.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <algorithm>

#include "cli/analisar.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/protecao_saida.h"
#include "options/opcoes.h"
#include "report/arquivo_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"
#include "report/resultados.h"

namespace {

// O que o relatório precisa saber de cada análise registrada.
struct UsoNoRelatorio {
    const char* nome;
    // Parâmetros numéricos, conferidos aqui para que a mensagem traga o nome como foi digitado
    // ("escala", e não "--escala" como no analisar).
    QStringList numeros;
    bool SelecaoAnalises::*marca; // nulo: a análise tem o relatório INCRA, à parte
};

const QVector<UsoNoRelatorio>& Usos()
{
    static const QVector<UsoNoRelatorio> t = {
        {"decreto-planimetria",
         {QStringLiteral("escala"), QStringLiteral("area")},
         &SelecaoAnalises::decretoPlanimetria},
        {"decreto-altimetria", {QStringLiteral("equidistancia")}, &SelecaoAnalises::decretoAltimetria},
        {"nbr-planimetria", {QStringLiteral("escala")}, &SelecaoAnalises::nbrPlanimetria},
        {"nbr-altimetria", {QStringLiteral("equidistancia")}, &SelecaoAnalises::nbrAltimetria},
        {"padroes-internacionais",
         {QStringLiteral("classe-h"), QStringLiteral("classe-v"), QStringLiteral("rmse-apoio-h"),
          QStringLiteral("rmse-apoio-v"), QStringLiteral("escala"), QStringLiteral("equidistancia")},
         &SelecaoAnalises::padroesInternacionais},
        {"incra", {}, nullptr},
    };
    return t;
}

struct Pedido {
    const AnaliseCli* analise = nullptr;
    const UsoNoRelatorio* uso = nullptr;
    QMap<QString, QString> parametros;
};

// "nome:chave=valor,chave=valor". Um pedaço sem "=" continua o valor anterior, para que
// "area=1,5" (vírgula decimal) funcione.
Pedido LerPedido(const QString& texto)
{
    const int doisPontos = texto.indexOf(QLatin1Char(':'));
    const QString nome = doisPontos < 0 ? texto : texto.left(doisPontos);
    Pedido p;
    p.analise = &AnalisePedida(nome);
    for (const UsoNoRelatorio& u : Usos())
        if (qstrcmp(u.nome, p.analise->nome) == 0)
            p.uso = &u;
    if (!p.uso)
        throw ErroUso(QStringLiteral("A análise %1 não tem relatório.").arg(nome));
    if (doisPontos < 0)
        return p;
    QString ultima;
    for (const QString& pedaco : texto.mid(doisPontos + 1).split(QLatin1Char(','))) {
        const int eq = pedaco.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (ultima.isEmpty())
                throw ErroUso(QStringLiteral("Parâmetro mal formado em '%1' (use chave=valor).").arg(texto));
            p.parametros[ultima] += QLatin1Char(',') + pedaco;
            continue;
        }
        const QString chave = pedaco.left(eq).trimmed();
        if (!p.analise->opcoes.contains(chave))
            throw ErroUso(QStringLiteral("O parâmetro '%1' não se aplica à análise %2 (use %3).")
                              .arg(chave, nome, p.analise->opcoes.join(QStringLiteral(", "))));
        p.parametros[chave] = pedaco.mid(eq + 1);
        ultima = chave;
    }
    return p;
}

// Os parâmetros do pedido como as opções "--chave valor" que a análise registrada lê.
cli::Argumentos ArgumentosDoPedido(const Pedido& p)
{
    // Na ordem da análise, como ela mesma os leria (a escala antes da área).
    for (const QString& n : p.uso->numeros)
        if (p.parametros.contains(n))
            cli::Numero(p.parametros.value(n), n);
    cli::Argumentos a;
    for (auto it = p.parametros.cbegin(); it != p.parametros.cend(); ++it)
        a.opcoes.insert(it.key(), it.value());
    return a;
}

TipoRelatorio LerTipo(const QString& t)
{
    if (t.isEmpty() || t == QLatin1String("simplificado"))
        return TipoRelatorio::Simplificado;
    if (t == QLatin1String("completo"))
        return TipoRelatorio::Completo;
    throw ErroUso(QStringLiteral("Tipo de relatório desconhecido: '%1' (use simplificado ou completo).").arg(t));
}

int Relatorio(const QStringList& args)
{
    const cli::Argumentos a =
        cli::Separar(args, {QStringLiteral("saida"), QStringLiteral("tipo"), QStringLiteral("produto"),
                            QStringLiteral("local"), QStringLiteral("responsavel"), QStringLiteral("data"),
                            QStringLiteral("opcao")});
    if (a.posicionais.size() < 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e ao menos uma análise."));
    const QString saida = a.Opcao(QStringLiteral("saida"));
    if (saida.isEmpty())
        throw ErroUso(QStringLiteral("Informe o arquivo do relatório com --saida."));
    for (const char* unica : {"saida", "tipo", "produto", "local", "responsavel", "data"})
        if (a.opcoes.count(QString::fromLatin1(unica)) > 1)
            throw ErroUso(QStringLiteral("A opção --%1 foi dada mais de uma vez.").arg(QString::fromLatin1(unica)));
    const TipoRelatorio tipo = LerTipo(a.Opcao(QStringLiteral("tipo")));
    DadosProduto dados;
    dados.produto = a.Opcao(QStringLiteral("produto"));
    dados.local = a.Opcao(QStringLiteral("local"));
    dados.responsavel = a.Opcao(QStringLiteral("responsavel"));
    dados.data = a.Opcao(QStringLiteral("data"));

    QVector<Pedido> pedidos;
    for (int i = 1; i < a.posicionais.size(); ++i)
        pedidos << LerPedido(a.posicionais[i]);
    // O relatório INCRA é outro documento: a análise vem sozinha e não tem tipo de relatório.
    const bool incra = std::any_of(pedidos.cbegin(), pedidos.cend(), [](const Pedido& p) { return !p.uso->marca; });
    if (incra && pedidos.size() > 1)
        throw ErroUso(QStringLiteral("A análise incra tem relatório próprio: informe-a sozinha."));
    if (incra && a.Tem(QStringLiteral("tipo")))
        throw ErroUso(QStringLiteral("A opção --tipo não se aplica ao relatório INCRA (ele é sempre completo)."));

    // As opções começam dos valores padrão e valem, na ordem dada, para as análises e o relatório.
    // (values() devolve da última para a primeira: invertidas, ficam na ordem digitada.)
    QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
    std::reverse(atribuicoes.begin(), atribuicoes.end());
    Opcoes = OpcoesDaLinha(atribuicoes);

    cli::UsarProjeto(a.posicionais[0]);
    if (!ProdutoInformado(dados))
        throw ErroTarvik(MensagemProdutoVazio);
    ConferirSaida(saida); // antes das análises: nada é calculado para uma saída recusada
    SelecaoAnalises selecao;
    QJsonArray feitas;
    for (const Pedido& p : pedidos) {
        const Desfecho d = p.analise->executar(ArgumentosDoPedido(p), Opcoes).desfecho;
        dm->tbDados.Close();
        dm->tbNbr.Close();
        if (!d.Concluida())
            throw ErroTarvik(QStringLiteral("%1: %2").arg(QString::fromUtf8(p.analise->nome), d.recusa->mensagem));
        if (p.uso->marca)
            selecao.*(p.uso->marca) = true;
        feitas.append(QString::fromUtf8(p.analise->nome));
    }

    if (incra)
        GravarRelatorio(saida, GerarRelatorioIncra(EntradaRelatorioIncraAtual(dados)));
    else
        GravarRelatorio(saida, GerarRelatorioAcuracia(EntradaRelatorioAtual(dados, tipo, selecao)));
    QJsonObject r;
    r.insert(QStringLiteral("relatorio"), QFileInfo(saida).absoluteFilePath());
    r.insert(QStringLiteral("tipo"), incra                               ? QStringLiteral("incra")
                                     : tipo == TipoRelatorio::Completo ? QStringLiteral("completo")
                                                                       : QStringLiteral("simplificado"));
    r.insert(QStringLiteral("analises"), feitas);
    cli::SaidaJson(r);
    return 0;
}

const RegistroComando r("relatorio", &Relatorio,
                        "relatorio PASTA --saida ARQUIVO.rtf --produto T [--tipo simplificado|completo] "
                        "[--local T] [--responsavel T] [--data T] [--opcao Campo=valor]... ANALISE...\n"
                        "    ANALISE: decreto-planimetria:escala=M,area=A[,unidade=km2|ha|m2] | "
                        "decreto-altimetria:equidistancia=E |\n"
                        "             nbr-planimetria:escala=M | nbr-altimetria:equidistancia=E | incra (sozinha) |\n"
                        "             padroes-internacionais[:classe-h=CM,classe-v=CM,rmse-apoio-h=CM,rmse-apoio-v=CM,"
                        "escala=M,equidistancia=E]");

} // namespace
