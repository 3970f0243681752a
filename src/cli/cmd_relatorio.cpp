// Subcomando "relatorio": roda as análises pedidas, na ordem dada, num só processo, pelo mesmo
// registro de análises do "analisar", e grava o relatório delas com os mesmos bytes que o
// diálogo gravaria (RTF) ou em PDF.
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
#include "data/metadados_projeto.h"
#include "report/Urelatorio_pdf.h"
#include "report/arquivo_relatorio.h"
#include "report/metadados_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"
#include "report/resultados.h"
#include "sig/src_coordenadas.h"

namespace {

struct Pedido {
    const DescricaoAnalise* analise = nullptr;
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
    if (!p.analise->NoRelatorioAcuracia() && p.analise->secaoRelatorioIncra.isEmpty())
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
        if (!p.analise->Parametro(chave))
            throw ErroUso(QStringLiteral("O parâmetro '%1' não se aplica à análise %2 (use %3).")
                              .arg(chave, nome, p.analise->NomesParametros().join(QStringLiteral(", "))));
        p.parametros[chave] = pedaco.mid(eq + 1);
        ultima = chave;
    }
    return p;
}

// Os parâmetros do pedido como as opções "--chave valor" que a análise registrada lê.
cli::Argumentos ArgumentosDoPedido(const Pedido& p)
{
    // Na ordem da análise, como ela mesma os leria (a escala antes da área).
    for (const ParametroAnalise& n : p.analise->parametros)
        if (n.tipo == TipoParametro::Numero && p.parametros.contains(n.nome))
            cli::Numero(p.parametros.value(n.nome), n.nome);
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

const QStringList kOpcoesComValor{QStringLiteral("saida"),   QStringLiteral("tipo"),        QStringLiteral("produto"),
                                  QStringLiteral("local"),   QStringLiteral("responsavel"), QStringLiteral("data"),
                                  QStringLiteral("opcao"),   QStringLiteral("formato"),     QStringLiteral("src"),
                                  QStringLiteral("registro")};

// --formato pdf|rtf; sem ele, pelo nome do arquivo.
FormatoRelatorio LerFormato(const cli::Argumentos& a)
{
    if (!a.Tem(QStringLiteral("formato")))
        return FormatoPeloNome(a.Opcao(QStringLiteral("saida")));
    const QString f = a.Opcao(QStringLiteral("formato")).trimmed().toLower();
    if (f == QLatin1String("pdf"))
        return FormatoRelatorio::Pdf;
    if (f == QLatin1String("rtf"))
        return FormatoRelatorio::Rtf;
    throw ErroUso(QStringLiteral("Formato de relatório desconhecido: '%1' (use pdf ou rtf).")
                      .arg(a.Opcao(QStringLiteral("formato"))));
}

// Só o PDF desenha (texto e gráficos pelo Qt Gui); argumentos errados ficam para o próprio
// subcomando, que os recusa com a mensagem de uso.
bool RelatorioEmPdf(const QStringList& args)
{
    try {
        return LerFormato(cli::Separar(args, kOpcoesComValor)) == FormatoRelatorio::Pdf;
    } catch (...) {
        return false;
    }
}

// "nome (EPSG:n)" do código dado em --src, como os diálogos o mostram; outro texto fica como está.
QString LerSrc(const QString& texto)
{
    if (const std::optional<int> epsg = sig::LerCodigoEpsg(texto.trimmed()))
        return TextoSistemaCoordenadas(*epsg, sig::SistemaDoEpsg(*epsg).nome);
    return texto;
}

int Relatorio(const QStringList& args)
{
    LigarCtrlC();
    const cli::Argumentos a = cli::Separar(args, kOpcoesComValor);
    if (a.posicionais.size() < 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e ao menos uma análise."));
    const QString saida = a.Opcao(QStringLiteral("saida"));
    if (saida.isEmpty())
        throw ErroUso(QStringLiteral("Informe o arquivo do relatório com --saida."));
    for (const char* unica : {"saida", "tipo", "produto", "local", "responsavel", "data", "formato", "src", "registro"})
        if (a.opcoes.count(QString::fromLatin1(unica)) > 1)
            throw ErroUso(QStringLiteral("A opção --%1 foi dada mais de uma vez.").arg(QString::fromLatin1(unica)));
    const TipoRelatorio tipo = LerTipo(a.Opcao(QStringLiteral("tipo")));
    const FormatoRelatorio formato = LerFormato(a);
    DadosProduto dados;
    dados.produto = a.Opcao(QStringLiteral("produto"));
    dados.local = a.Opcao(QStringLiteral("local"));
    dados.responsavel = a.Opcao(QStringLiteral("responsavel"));
    dados.data = a.Opcao(QStringLiteral("data"));

    QVector<Pedido> pedidos;
    for (int i = 1; i < a.posicionais.size(); ++i)
        pedidos << LerPedido(a.posicionais[i]);
    // O relatório INCRA é outro documento: a análise vem sozinha e não tem tipo de relatório.
    const bool incra = std::any_of(pedidos.cbegin(), pedidos.cend(),
                                   [](const Pedido& p) { return !p.analise->NoRelatorioAcuracia(); });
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
    // O que não veio na linha de comando vem dos dados do projeto (projeto.ini).
    const MetadadosProjeto meta = LerMetadadosProjeto(a.posicionais[0]);
    const auto padrao = [&](const char* opcao, QString& campo, const QString& doProjeto) {
        if (!a.Tem(QString::fromLatin1(opcao)))
            campo = doProjeto;
    };
    padrao("produto", dados.produto, meta.produto);
    padrao("local", dados.local, meta.local);
    padrao("responsavel", dados.responsavel, meta.responsavel);
    dados.registro = a.Opcao(QStringLiteral("registro"), meta.registro);
    if (a.Tem(QStringLiteral("src")))
        dados.src = LerSrc(a.Opcao(QStringLiteral("src")));
    else if (meta.TemSrc())
        dados.src = TextoSistemaCoordenadas(meta);
    if (!ProdutoInformado(dados))
        throw ErroTarvik(MensagemProdutoVazio);
    ConferirSaida(saida); // antes das análises: nada é calculado para uma saída recusada
    SelecaoAnalises selecao;
    QJsonArray feitas;
    {
        // As tabelas ficam abertas de uma análise para a outra e são gravadas uma vez, no fim.
        Tabela::Lote loteDados(dm->tbDados), loteNbr(dm->tbNbr);
        for (const Pedido& p : pedidos) {
            const Desfecho d =
                ExecutarDaLinha(*p.analise, EntradaDaLinha(*p.analise, ArgumentosDoPedido(p)), Opcoes).desfecho;
            if (d.cancelada) {
                dm->tbDados.Close();
                dm->tbNbr.Close();
                cli::Erro(MensagemCanceladaCli);
                return SaidaCancelada; // nenhum relatório é gravado
            }
            if (!d.Concluida())
                throw ErroTarvik(QStringLiteral("%1: %2").arg(p.analise->id, d.recusa->mensagem));
            p.analise->Marcar(selecao);
            feitas.append(p.analise->id);
        }
    }
    dm->tbDados.Close();
    dm->tbNbr.Close();

    const bool pdf = formato == FormatoRelatorio::Pdf;
    if (incra) {
        const EntradaRelatorioIncra e = EntradaRelatorioIncraAtual(dados);
        GravarRelatorio(saida, pdf ? GerarRelatorioIncraPdf(e) : GerarRelatorioIncra(e));
    } else {
        const EntradaRelatorioAcuracia e = EntradaRelatorioAtual(dados, tipo, selecao);
        GravarRelatorio(saida, pdf ? GerarRelatorioAcuraciaPdf(e) : GerarRelatorioAcuracia(e));
    }
    QJsonObject r;
    r.insert(QStringLiteral("relatorio"), QFileInfo(saida).absoluteFilePath());
    r.insert(QStringLiteral("tipo"), incra                             ? QStringLiteral("incra")
                                     : tipo == TipoRelatorio::Completo ? QStringLiteral("completo")
                                                                       : QStringLiteral("simplificado"));
    r.insert(QStringLiteral("analises"), feitas);
    if (pdf)
        r.insert(QStringLiteral("formato"), QStringLiteral("PDF"));
    cli::SaidaJson(r);
    return 0;
}

// O uso, com as análises do registro ("id:chave=M,..."): duas na primeira linha, as outras na segunda.
QByteArray UsoRelatorio()
{
    QStringList itens;
    for (const DescricaoAnalise& d : Analises()) {
        QString item = d.id;
        QString sep = QStringLiteral(":");
        for (const ParametroAnalise& p : d.parametros) {
            if (p.tipo == TipoParametro::Numero && p.opcional)
                item += QStringLiteral("[%1%2=%3]").arg(sep, p.nome, p.simbolo);
            else if (p.tipo == TipoParametro::Numero)
                item += sep + p.nome + QLatin1Char('=') + p.simbolo;
            else
                item += QStringLiteral("[,%1=%2]").arg(p.nome, p.NomesEscolha(QStringLiteral("|")));
            sep = QStringLiteral(",");
        }
        if (!d.NoRelatorioAcuracia())
            item += QStringLiteral(" (sozinha)");
        itens << item;
    }
    QString s = QStringLiteral("relatorio PASTA --saida ARQUIVO.rtf --produto T [--tipo simplificado|completo] "
                               "[--formato pdf|rtf] [--local T] [--responsavel T] [--data T] [--src T|EPSG:N] "
                               "[--registro T] [--opcao Campo=valor]... ANALISE...\n"
                               "    ANALISE: ");
    for (int i = 0; i < itens.size(); ++i) {
        if (i > 0)
            s += i == 2 ? QStringLiteral(" |\n             ") : QStringLiteral(" | ");
        s += itens[i];
    }
    return s.toUtf8();
}

// O uso é montado quando pedido: as análises de outros arquivos já se registraram.
const RegistroComando r("relatorio", &Relatorio, &UsoRelatorio, &RelatorioEmPdf);

} // namespace
