// Subcomandos das tabelas de pontos: novo-projeto, listar, definir, apagar.
#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "data/listagem.h"
#include "data/projeto.h"

namespace {

// Runs the four table subcommands: create a project, print a table, write one record and delete
// one. Those working on a table split the arguments, turn the name into one of the two tables held
// by dm, point dm at the folder, then open, work and close. Bad arguments leave as ErroUso and
// data errors as ErroTarvik, which main turns into exit codes 2 and 1.
Tabela& TabelaPorNome(const QString& nome)
{
    if (nome == QLatin1String("coordenadas"))
        return dm->tbDados;
    if (nome == QLatin1String("distancias"))
        return dm->tbNbr;
    throw ErroUso(QStringLiteral("Tabela desconhecida: '%1' (use coordenadas ou distancias).").arg(nome));
}

int NovoProjetoCli(const QStringList& args)
{
    const auto a = cli::Separar(args, {}, {QStringLiteral("substituir")});
    if (a.posicionais.size() != 1)
        throw ErroUso(QStringLiteral("Informe a pasta do novo projeto."));
    CriarProjetoVazio(a.posicionais[0], a.Tem(QStringLiteral("substituir")));
    return 0;
}

int Listar(const QStringList& args)
{
    const auto a = cli::Separar(args, {}, {QStringLiteral("json")});
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta e a tabela."));
    Tabela& t = TabelaPorNome(a.posicionais[1]);
    cli::UsarProjeto(a.posicionais[0]);
    t.Open();
    // A tabela está em memória; os registros vão para a saída um a um, sem cópia montada.
    cli::FluxoPadrao saida;
    if (a.Tem(QStringLiteral("json"))) {
        EscreverRegistrosJson(t, saida.Json());
        saida.Json().Terminar();
    } else {
        EscreverRegistrosTexto(t, saida.Fluxo());
        saida.Fluxo().Esvaziar();
    }
    t.Close();
    return 0;
}

int Definir(const QStringList& args)
{
    const auto a = cli::Separar(args, {});
    if (a.posicionais.size() < 3)
        throw ErroUso(QStringLiteral("Informe a pasta, a tabela, a chave e ao menos um CAMPO=VALOR."));
    Tabela& t = TabelaPorNome(a.posicionais[1]);
    const QString chave = a.posicionais[2];
    const Esquema& e = t.EsquemaTabela();
    QVector<QPair<int, QString>> atribuicoes;
    for (int i = 3; i < a.posicionais.size(); ++i) {
        const QString& x = a.posicionais[i];
        // Only the first '=' splits, so DESC=a=b gives field DESC and text a=b, while DESC= gives
        // an empty text.
        const int eq = x.indexOf(QLatin1Char('='));
        // -1 means no '=' at all and 0 means an empty field name, as in =5; both are refused.
        if (eq <= 0)
            throw ErroUso(QStringLiteral("Atribuição mal formada: '%1' (use CAMPO=VALOR).").arg(x));
        // Fields are resolved before the project is selected, so a misspelled name stops the
        // command with the table still unopened.
        const int c = e.IndiceCampo(x.left(eq));
        if (c < 0)
            throw ErroTarvik(QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(x.left(eq), e.nomeTabela));
        atribuicoes.append({c, x.mid(eq + 1)});
    }
    cli::UsarProjeto(a.posicionais[0]);
    t.Open();
    // Search and insertion share this cut key: with a field size of 4, P1234 is looked up and
    // stored as P123.
    const QString chaveCortada = chave.left(e.campos[e.chave].tamanho);
    int pos = -1;
    // There is no early exit, so among equal keys the last record wins; -1 survives when none
    // matches and leads to Append.
    for (int i = 0; i < t.Registros().size(); ++i)
        if (CompararChaves(TextoDoValor(t.Registros()[i].valores[e.chave]), chaveCortada) == 0)
            pos = i;
    if (pos >= 0) {
        t.MoverPara(pos);
        t.Edit();
    } else {
        t.Append();
        t.SetValor(e.chave, chaveCortada);
    }
    for (const auto& [c, texto] : atribuicoes) {
        const DefinicaoCampo& d = e.campos[c];
        // A blank text for a numeric field is not converted; it takes the SetString path like a
        // text field.
        if (d.tipo == TipoCampo::Numero && !texto.trimmed().isEmpty()) {
            // Na linha de comando o número pode vir com vírgula ou ponto.
            const auto v = TentarLerNumeroLivre(texto);
            // Thrown before Post is reached, and as ErroTarvik, so a bad number exits with 1
            // rather than the usage code 2.
            if (!v)
                throw ErroTarvik(MensagemConversao(texto));
            t.SetValor(c, static_cast<double>(*v));
        } else
            t.SetString(d.nome, texto);
    }
    t.Post();
    t.Close();
    return 0;
}

int Apagar(const QStringList& args)
{
    const auto a = cli::Separar(args, {});
    if (a.posicionais.size() != 3)
        throw ErroUso(QStringLiteral("Informe a pasta, a tabela e a chave."));
    Tabela& t = TabelaPorNome(a.posicionais[1]);
    cli::UsarProjeto(a.posicionais[0]);
    t.Open();
    const Esquema& e = t.EsquemaTabela();
    for (int i = 0; i < t.Registros().size(); ++i) {
        if (CompararChaves(TextoDoValor(t.Registros()[i].valores[e.chave]), a.posicionais[2]) == 0) {
            t.MoverPara(i);
            t.Delete();
            // Leaving at the first match also means the loop does not go on with positions shifted
            // by the deletion.
            t.Close();
            return 0;
        }
    }
    t.Close();
    throw ErroTarvik(QStringLiteral("Registro '%1' não encontrado na tabela %2.").arg(a.posicionais[2], e.nomeTabela));
}

// These constructors run during static initialization and fill the command table that main
// searches.
const RegistroComando r1("novo-projeto", &NovoProjetoCli, "novo-projeto PASTA [--substituir]");
const RegistroComando r2("listar", &Listar, "listar PASTA coordenadas|distancias [--json]");
const RegistroComando r3("definir", &Definir, "definir PASTA coordenadas|distancias CHAVE CAMPO=VALOR...");
const RegistroComando r4("apagar", &Apagar, "apagar PASTA coordenadas|distancias CHAVE");

} // namespace
