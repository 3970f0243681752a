// Subcomando "analisar": roda uma análise sobre a pasta do projeto como a janela roda,
// gravando nas tabelas, e imprime resultados, veredicto, pontos e a tela em JSON.
// Nome, parâmetros, tabela, campos gravados e execução vêm do registro das análises.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <csignal>

#include "analysis/tela_json.h"
#include "cli/analisar.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "data/listagem.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

const DescricaoAnalise& AnalisePedida(const QString& nome)
{
    if (const DescricaoAnalise* d = AnalisePorId(nome))
        return *d;
    QStringList nomes;
    for (const DescricaoAnalise& x : Analises())
        nomes << x.id;
    throw ErroUso(QStringLiteral("Análise desconhecida: '%1' (use %2).").arg(nome, nomes.join(QStringLiteral(", "))));
}

namespace {

// "km2, ha ou m2".
QString ListaEscolhas(const ParametroAnalise& p)
{
    QStringList n = p.NomesEscolha(QStringLiteral("|")).split(QLatin1Char('|'));
    const QString ultimo = n.takeLast();
    return n.isEmpty() ? ultimo : n.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultimo;
}

std::atomic<bool> g_interrompido{false};
void AoInterromper(int) { g_interrompido.store(true, std::memory_order_relaxed); }

} // namespace

EntradaAnalise EntradaDaLinha(const DescricaoAnalise& d, const cli::Argumentos& a)
{
    // Cada opção é lida uma vez: vírgula ou ponto decimal, os algarismos como foram dados
    // (uma volta por número binário mudaria "0.00015").
    QMap<QString, QString> textos;
    for (const ParametroAnalise& p : d.parametros) {
        if (!a.Tem(p.nome))
            continue;
        const QString texto = a.Opcao(p.nome);
        if (p.tipo == TipoParametro::Numero) {
            cli::Numero(texto, QStringLiteral("--") + p.nome); // recusa o que não é número
            textos[p.nome] = texto.trimmed();
        } else {
            if (p.IndiceEscolha(texto) < 0)
                throw ErroUso(
                    QStringLiteral("Unidade de área desconhecida: '%1' (use %2).").arg(texto, ListaEscolhas(p)));
            textos[p.nome] = texto;
        }
    }
    return d.LerEntrada(textos, SeparadorDecimal::Qualquer);
}

void LigarCtrlC() { std::signal(SIGINT, &AoInterromper); }

ResultadoAnalise ExecutarDaLinha(const DescricaoAnalise& d, const EntradaAnalise& e, const TOpcoes& o)
{
    Retorno retorno;
    retorno.UsarPedidoExterno(&g_interrompido);
    // Gancho de teste: um SIGINT de verdade, mandado a si mesmo quando a barra chega à posição dada.
    const QByteArray sinalEm = qgetenv("TARVIK_TESTE_SINAL_EM");
    if (!sinalEm.isEmpty()) {
        const int posicao = sinalEm.toInt();
        retorno = Retorno([posicao](int v) {
            if (v >= posicao)
                std::raise(SIGINT);
        });
        retorno.UsarPedidoExterno(&g_interrompido);
    }
    return d.executar(e, o, retorno, ExecutorRPadrao());
}

void AplicarOpcoesDaLinha(TOpcoes& o, const QStringList& atribuicoes)
{
    for (const QString& x : atribuicoes) {
        try {
            DefinirOpcao(o, x);
        } catch (const ErroTarvik& e) {
            throw ErroUso(e.Mensagem());
        }
    }
}

TOpcoes OpcoesDaLinha(const QStringList& atribuicoes)
{
    TOpcoes o;
    AplicarOpcoesDaLinha(o, atribuicoes);
    return o;
}

namespace {

int Analisar(const QStringList& args)
{
    QStringList comValor{QStringLiteral("opcao")};
    for (const DescricaoAnalise& an : Analises())
        for (const QString& op : an.NomesParametros())
            if (!comValor.contains(op))
                comValor << op;
    LigarCtrlC();
    const cli::Argumentos a = cli::Separar(args, comValor);
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e a análise."));
    const DescricaoAnalise* an = &AnalisePedida(a.posicionais[1]);
    for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it)
        if (it.key() != QLatin1String("opcao") && !an->Parametro(it.key()))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica à análise %2.").arg(it.key(), a.posicionais[1]));

    // As opções começam dos valores padrão, como a cada início do programa.
    // (values() devolve da última para a primeira: invertidas, ficam na ordem digitada.)
    QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
    std::reverse(atribuicoes.begin(), atribuicoes.end());
    const TOpcoes o = OpcoesDaLinha(atribuicoes);

    cli::UsarProjeto(a.posicionais[0]);
    const EntradaAnalise entrada = EntradaDaLinha(*an, a);
    const ResultadoAnalise s = ExecutarDaLinha(*an, entrada, o);
    Tabela& t = an->tabela();
    if (s.desfecho.cancelada) {
        // Cada passo gravou a tabela inteiro; o registro de resultados ficou como antes.
        t.Close();
        cli::Erro(MensagemCanceladaCli);
        return SaidaCancelada;
    }
    QJsonObject saida;
    saida.insert(QStringLiteral("analise"), an->id);
    if (!s.desfecho.Concluida()) {
        t.Close();
        saida.insert(QStringLiteral("mensagem"), s.desfecho.recusa->mensagem);
        cli::SaidaJson(saida);
        cli::Erro(s.desfecho.recusa->mensagem);
        return 1;
    }
    const Veredito& v = s.desfecho.veredito;
    QJsonObject veredito;
    veredito.insert(QStringLiteral("ResultadoAcuracia"), v.acuracia);
    veredito.insert(QStringLiteral("Metodologia"), v.metodologia);
    veredito.insert(QStringLiteral("ResultadoPrecisao"), v.precisao);
    veredito.insert(QStringLiteral("ResultadoTendenciaLinha"), v.tendencia);
    const Tela tela = an->Apresentar(s);
    // Tudo o que pode falhar vem antes do primeiro byte: com a tabela gravada, os pontos saem
    // dela direto para a saída, e uma análise que falha não deixa meio documento.
    t.Gravar();
    {
        cli::FluxoPadrao fluxo;
        EscritorJson& j = fluxo.Json();
        j.ComecarObjeto(); // chaves na ordem do QJsonObject
        j.Chave(u"analise");
        j.Texto(an->id);
        j.Chave(u"pontos");
        if (s.escreverPontos)
            s.escreverPontos(j);
        else
            EscreverPontosJson(t, an->camposGravados, j);
        j.Chave(u"resultado");
        j.Valor(s.registro);
        j.Chave(u"tela");
        EscreverTelaJson(tela, j);
        j.Chave(u"veredito");
        j.Valor(veredito);
        j.TerminarObjeto();
        j.Terminar();
    }
    t.Close();
    return 0;
}

// Uma linha por análise do registro: "analisar PASTA id --escala M [--unidade km2|ha|m2] ...".
QByteArray UsoAnalisar()
{
    QStringList linhas;
    for (const DescricaoAnalise& d : Analises()) {
        QString l = QStringLiteral("analisar PASTA ") + d.id;
        for (const ParametroAnalise& p : d.parametros) {
            const QString valor = p.tipo == TipoParametro::Numero ? p.simbolo : p.NomesEscolha(QStringLiteral("|"));
            // Uma escolha ausente vale o primeiro item; um número só falta quando é opcional.
            l += p.tipo == TipoParametro::Numero && !p.opcional ? QStringLiteral(" --%1 %2").arg(p.nome, valor)
                                                                : QStringLiteral(" [--%1 %2]").arg(p.nome, valor);
        }
        linhas << l + QStringLiteral(" [--opcao Campo=valor]...");
    }
    return linhas.join(QStringLiteral("\n  ")).toUtf8();
}

// O uso é montado quando pedido: as análises de outros arquivos já se registraram.
const RegistroComando r("analisar", &Analisar, &UsoAnalisar);

} // namespace
