// Subcomando "relatorio": roda as análises pedidas, na ordem dada, num só processo, e
// grava o relatório delas com os mesmos bytes que o diálogo gravaria.
#include <QFileInfo>
#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "options/opcoes.h"
#include "report/arquivo_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

namespace {

using Parametros = QMap<QString, QString>;

struct AnaliseRelatorio {
    const char* nome;
    QStringList parametros;
    // Recebe as opções do processo: a execução INCRA muda o nível do t de Student nelas.
    Desfecho (*executar)(const Parametros& p, TOpcoes& o);
    void (*selecionar)(SelecaoAnalises& s); // nulo: a análise tem o relatório INCRA, à parte
};

// O número da linha de comando (vírgula ou ponto) volta ao texto que a janela teria.
QString Numero(const Parametros& p, const QString& nome)
{
    if (!p.contains(nome))
        return {};
    return TextoGeral(cli::Numero(p.value(nome), nome));
}

int IndiceUnidade(const QString& u)
{
    if (u.isEmpty() || u == QLatin1String("km2") || u == QStringLiteral("km²"))
        return 0;
    if (u == QLatin1String("ha"))
        return 1;
    if (u == QLatin1String("m2") || u == QStringLiteral("m²"))
        return 2;
    throw ErroUso(QStringLiteral("Unidade de área desconhecida: '%1' (use km2, ha ou m2).").arg(u));
}

Desfecho DecretoPlanimetria(const Parametros& p, TOpcoes& o)
{
    EntradaDecretoPlanimetria e;
    e.escala = Numero(p, QStringLiteral("escala"));
    e.area = Numero(p, QStringLiteral("area"));
    e.unidade = IndiceUnidade(p.value(QStringLiteral("unidade")));
    return ExecutarDecretoPlanimetria(dm->tbDados, e, o, ResultadoDecretoPlanimetria, {}, ExecutorRPadrao());
}

Desfecho DecretoAltimetria(const Parametros& p, TOpcoes& o)
{
    return ExecutarDecretoAltimetria(dm->tbDados, Numero(p, QStringLiteral("equidistancia")), o,
                                     ResultadoDecretoAltimetria, {}, ExecutorRPadrao());
}

Desfecho NbrPlanimetria(const Parametros& p, TOpcoes& o)
{
    return ExecutarNbrPlanimetria(dm->tbNbr, Numero(p, QStringLiteral("escala")), o, ResultadoNbrPlanimetria, {},
                                  ExecutorRPadrao());
}

Desfecho NbrAltimetria(const Parametros& p, TOpcoes& o)
{
    return ExecutarNbrAltimetria(dm->tbNbr, Numero(p, QStringLiteral("equidistancia")), o, ResultadoNbrAltimetria, {},
                                 ExecutorRPadrao());
}

Desfecho Incra(const Parametros&, TOpcoes& o)
{
    return ExecutarIncra(dm->tbDados, o, ResultadoIncra, {}, ExecutorRPadrao());
}

const char* const kIncra = "incra";

const QVector<AnaliseRelatorio>& Analises()
{
    static const QVector<AnaliseRelatorio> t = {
        {"decreto-planimetria",
         {QStringLiteral("escala"), QStringLiteral("area"), QStringLiteral("unidade")},
         &DecretoPlanimetria,
         [](SelecaoAnalises& s) { s.decretoPlanimetria = true; }},
        {"decreto-altimetria",
         {QStringLiteral("equidistancia")},
         &DecretoAltimetria,
         [](SelecaoAnalises& s) { s.decretoAltimetria = true; }},
        {"nbr-planimetria",
         {QStringLiteral("escala")},
         &NbrPlanimetria,
         [](SelecaoAnalises& s) { s.nbrPlanimetria = true; }},
        {"nbr-altimetria",
         {QStringLiteral("equidistancia")},
         &NbrAltimetria,
         [](SelecaoAnalises& s) { s.nbrAltimetria = true; }},
        {kIncra, {}, &Incra, nullptr},
    };
    return t;
}

struct Pedido {
    const AnaliseRelatorio* analise = nullptr;
    Parametros parametros;
};

// "nome:chave=valor,chave=valor". Um pedaço sem "=" continua o valor anterior, para que
// "area=1,5" (vírgula decimal) funcione.
Pedido LerPedido(const QString& texto)
{
    const int doisPontos = texto.indexOf(QLatin1Char(':'));
    const QString nome = doisPontos < 0 ? texto : texto.left(doisPontos);
    Pedido p;
    QStringList nomes;
    for (const AnaliseRelatorio& a : Analises()) {
        nomes << QString::fromUtf8(a.nome);
        if (nome == QLatin1String(a.nome))
            p.analise = &a;
    }
    if (!p.analise)
        throw ErroUso(QStringLiteral("Análise desconhecida: '%1' (use %2).").arg(nome, nomes.join(QStringLiteral(", "))));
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
        if (!p.analise->parametros.contains(chave))
            throw ErroUso(QStringLiteral("O parâmetro '%1' não se aplica à análise %2 (use %3).")
                              .arg(chave, nome, p.analise->parametros.join(QStringLiteral(", "))));
        p.parametros[chave] = pedaco.mid(eq + 1);
        ultima = chave;
    }
    return p;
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
    const bool incra = std::any_of(pedidos.cbegin(), pedidos.cend(), [](const Pedido& p) { return !p.analise->selecionar; });
    if (incra && pedidos.size() > 1)
        throw ErroUso(QStringLiteral("A análise incra tem relatório próprio: informe-a sozinha."));
    if (incra && a.Tem(QStringLiteral("tipo")))
        throw ErroUso(QStringLiteral("A opção --tipo não se aplica ao relatório INCRA (ele é sempre completo)."));

    // As opções começam dos valores padrão e valem, na ordem dada, para as análises e o relatório.
    TOpcoes o;
    QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
    std::reverse(atribuicoes.begin(), atribuicoes.end());
    for (const QString& x : atribuicoes) {
        try {
            DefinirOpcao(o, x);
        } catch (const ErroTarvik& e) {
            throw ErroUso(e.Mensagem());
        }
    }
    Opcoes = o;

    cli::UsarProjeto(a.posicionais[0]);
    SelecaoAnalises selecao;
    QJsonArray feitas;
    for (const Pedido& p : pedidos) {
        const Desfecho d = p.analise->executar(p.parametros, Opcoes);
        dm->tbDados.Close();
        dm->tbNbr.Close();
        if (!d.Concluida())
            throw ErroTarvik(QStringLiteral("%1: %2").arg(QString::fromUtf8(p.analise->nome), d.recusa->mensagem));
        if (p.analise->selecionar)
            p.analise->selecionar(selecao);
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
                        "relatorio PASTA --saida ARQUIVO.rtf [--tipo simplificado|completo] [--produto T] "
                        "[--local T] [--responsavel T] [--data T] [--opcao Campo=valor]... ANALISE...\n"
                        "    ANALISE: decreto-planimetria:escala=M,area=A[,unidade=km2|ha|m2] | "
                        "decreto-altimetria:equidistancia=E |\n"
                        "             nbr-planimetria:escala=M | nbr-altimetria:equidistancia=E | incra (sozinha)");

} // namespace
