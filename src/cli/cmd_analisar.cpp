// Subcomando "analisar": roda uma análise sobre a pasta do projeto como a janela roda,
// gravando nas tabelas, e imprime resultados, veredicto, pontos e a tela em JSON.
// Cada análise se registra (RegistroAnalise): nome, opções próprias, tabela de pontos,
// campos que a execução grava, rótulos do veredicto e a função que a executa.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "cli/analisar.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

QVector<AnaliseCli>& Registradas()
{
    static QVector<AnaliseCli> t;
    return t;
}

RegistroAnalise::RegistroAnalise(AnaliseCli a) { Registradas().append(std::move(a)); }

const QVector<AnaliseCli>& AnalisesRegistradas() { return Registradas(); }

const AnaliseCli* AnalisePorNome(const QString& nome)
{
    for (const AnaliseCli& x : Registradas())
        if (nome == QLatin1String(x.nome))
            return &x;
    return nullptr;
}

const AnaliseCli& AnalisePedida(const QString& nome)
{
    QStringList nomes;
    for (const AnaliseCli& x : Registradas()) {
        if (nome == QLatin1String(x.nome))
            return x;
        nomes << QString::fromUtf8(x.nome);
    }
    throw ErroUso(QStringLiteral("Análise desconhecida: '%1' (use %2).").arg(nome, nomes.join(QStringLiteral(", "))));
}

QString TextoDigitado(const cli::Argumentos& a, const QString& opcao)
{
    if (!a.Tem(opcao))
        return {};
    const QString texto = a.Opcao(opcao);
    cli::Numero(texto, QStringLiteral("--") + opcao); // recusa o que não é número
    // A análise lê como a caixa da janela, com vírgula: o ponto vira vírgula e os algarismos
    // passam como foram dados (uma volta por número binário mudaria "0.00015").
    return texto.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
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

Tabela& TabelaDados() { return dm->tbDados; }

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

SaidaAnalise DecretoPlanimetria(const cli::Argumentos& a, const TOpcoes& o)
{
    EntradaDecretoPlanimetria e;
    e.escala = TextoDigitado(a, QStringLiteral("escala"));
    e.area = TextoDigitado(a, QStringLiteral("area"));
    e.unidade = IndiceUnidade(a.Opcao(QStringLiteral("unidade")));
    SaidaAnalise s;
    s.desfecho = ExecutarDecretoPlanimetria(dm->tbDados, e, o, ResultadoDecretoPlanimetria, {}, ExecutorRPadrao());
    s.resultado = ParaJson(ResultadoDecretoPlanimetria);
    return s;
}

SaidaAnalise DecretoAltimetria(const cli::Argumentos& a, const TOpcoes& o)
{
    SaidaAnalise s;
    s.desfecho = ExecutarDecretoAltimetria(dm->tbDados, TextoDigitado(a, QStringLiteral("equidistancia")), o,
                                           ResultadoDecretoAltimetria, {}, ExecutorRPadrao());
    s.resultado = ParaJson(ResultadoDecretoAltimetria);
    return s;
}

const RegistroAnalise rPlan({"decreto-planimetria",
                             {QStringLiteral("escala"), QStringLiteral("area"), QStringLiteral("unidade")},
                             &TabelaDados,
                             {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs"),
                              QStringLiteral("Azimute"), QStringLiteral("Grosseiro")},
                             {QStringLiteral("Label74"), QStringLiteral("Label43"), QStringLiteral("Label73"),
                              QStringLiteral("Label70")},
                             &DecretoPlanimetria});
const RegistroAnalise rAlt({"decreto-altimetria",
                            {QStringLiteral("equidistancia")},
                            &TabelaDados,
                            {QStringLiteral("Residuo_H"), QStringLiteral("Grosseiro")},
                            {QStringLiteral("Label74"), QStringLiteral("Label12"), QStringLiteral("Label73"),
                             QStringLiteral("Label70")},
                            &DecretoAltimetria});

QJsonArray PontosJson(const Tabela& t, const QStringList& campos)
{
    const Esquema& e = t.EsquemaTabela();
    QVector<int> indices;
    for (const QString& c : campos)
        indices << e.IndiceCampo(c);
    QJsonArray lista;
    for (const Registro& r : t.Registros()) {
        QJsonObject o;
        o.insert(e.campos[e.chave].nome, cli::ValorJson(r.valores[e.chave]));
        for (int k = 0; k < campos.size(); ++k) {
            const ValorCampo& v = r.valores[indices[k]];
            // Lógico nulo lê-se como falso em todo o programa.
            if (e.campos[indices[k]].tipo == TipoCampo::Logico && std::holds_alternative<std::monostate>(v))
                o.insert(campos[k], false);
            else
                o.insert(campos[k], cli::ValorJson(v));
        }
        lista.append(o);
    }
    return lista;
}

int Analisar(const QStringList& args)
{
    QStringList comValor{QStringLiteral("opcao")};
    for (const AnaliseCli& an : AnalisesRegistradas())
        for (const QString& op : an.opcoes)
            if (!comValor.contains(op))
                comValor << op;
    const cli::Argumentos a = cli::Separar(args, comValor);
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e a análise."));
    const AnaliseCli* an = &AnalisePedida(a.posicionais[1]);
    for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it)
        if (it.key() != QLatin1String("opcao") && !an->opcoes.contains(it.key()))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica à análise %2.").arg(it.key(), a.posicionais[1]));

    // As opções começam dos valores padrão, como a cada início do programa.
    // (values() devolve da última para a primeira: invertidas, ficam na ordem digitada.)
    QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
    std::reverse(atribuicoes.begin(), atribuicoes.end());
    const TOpcoes o = OpcoesDaLinha(atribuicoes);

    cli::UsarProjeto(a.posicionais[0]);
    const SaidaAnalise s = an->executar(a, o);
    Tabela& t = an->tabela();
    QJsonObject saida;
    saida.insert(QStringLiteral("analise"), QString::fromUtf8(an->nome));
    if (!s.desfecho.Concluida()) {
        t.Close();
        saida.insert(QStringLiteral("mensagem"), s.desfecho.recusa->mensagem);
        cli::SaidaJson(saida);
        cli::Erro(s.desfecho.recusa->mensagem);
        return 1;
    }
    const auto& rotulos = s.desfecho.tela.rotulos;
    QJsonObject veredito;
    const char* chaves[4] = {"ResultadoAcuracia", "Metodologia", "ResultadoPrecisao", "ResultadoTendenciaLinha"};
    for (int k = 0; k < 4; ++k)
        veredito.insert(QLatin1String(chaves[k]),
                        k < an->rotulosVeredito.size() && !an->rotulosVeredito[k].isEmpty()
                            ? rotulos.value(an->rotulosVeredito[k])
                            : QString());
    saida.insert(QStringLiteral("resultado"), s.resultado);
    saida.insert(QStringLiteral("veredito"), veredito);
    saida.insert(QStringLiteral("pontos"), s.pontos ? *s.pontos : PontosJson(t, an->camposGravados));
    saida.insert(QStringLiteral("tela"), s.desfecho.tela.ParaJson());
    t.Close();
    cli::SaidaJson(saida);
    return 0;
}

const RegistroComando r("analisar", &Analisar,
                        "analisar PASTA decreto-planimetria --escala M --area A [--unidade km2|ha|m2] "
                        "[--opcao Campo=valor]...\n"
                        "  analisar PASTA decreto-altimetria --equidistancia E [--opcao Campo=valor]...\n"
                        "  analisar PASTA nbr-planimetria --escala M [--opcao Campo=valor]...\n"
                        "  analisar PASTA nbr-altimetria --equidistancia E [--opcao Campo=valor]...\n"
                        "  analisar PASTA incra [--opcao Campo=valor]...\n"
                        "  analisar PASTA padroes-internacionais [--classe-h CM] [--classe-v CM] [--rmse-apoio-h CM]\n"
                        "      [--rmse-apoio-v CM] [--escala M] [--equidistancia E]");

} // namespace
