// Subcomandos de troca de dados: importar e exportar texto delimitado.
#include <QStringList>

#include "cli/comandos.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "exchange/exportacao.h"
#include "exchange/importacao.h"

namespace {

// Turns the command line of import and export into parameter structs and hands them to the
// exchange code, with the table chosen by type. Importar and Exportar check type, separator and
// numbers through the same small converters, which throw ErroUso, and only then select the project
// with UsarProjeto. The Resultado of either goes to Concluir, which prints the message or throws
// the refusal. The two registrations at the end make them reachable by name and carry the help
// text.
troca::TipoArquivo TipoPorNome(const QString& nome)
{
    if (nome == QLatin1String("coordenadas"))
        return troca::TipoArquivo::Coordenadas;
    if (nome == QLatin1String("distancias"))
        return troca::TipoArquivo::Distancias;
    throw ErroUso(QStringLiteral("Tipo desconhecido: '%1' (use coordenadas ou distancias).").arg(nome));
}

// Returns the value SeparadorPorNome gives for the option text. A missing --separador goes through
// the same lookup as ';', and an unknown name raises ErroUso listing the accepted ones.
int Separador(const cli::Argumentos& a)
{
    const QString s = a.Opcao(QStringLiteral("separador"), QStringLiteral(";"));
    const auto i = troca::SeparadorPorNome(s);
    if (!i)
        throw ErroUso(QStringLiteral("Separador desconhecido: '%1' (use um de: %2).")
                          .arg(s, troca::NomesSeparadoresCli().join(QLatin1Char(' '))));
    return *i;
}

// Reads a whole decimal number between minimo and maximo, both included. Spaces around it are
// dropped; an empty text, 2.5 or a value too large for int leaves ok false and ends in the same
// ErroUso as one out of range.
int Inteiro(const QString& texto, int minimo, int maximo, const QString& nome)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || v < minimo || v > maximo)
        throw ErroUso(
            QStringLiteral("Valor inválido para %1: '%2' (de %3 a %4).").arg(nome, texto).arg(minimo).arg(maximo));
    return v;
}

// Resultado recusado: a mesma mensagem da janela, na saída de erro, código 1.
int Concluir(const troca::Resultado& r)
{
    // A refusal takes this path whatever its Recusa::Tipo, so even an Aviso ends with exit code 1
    // through main.
    if (r.recusa)
        throw ErroTarvik(r.recusa->mensagem);
    cli::Saida(r.mensagem + QLatin1Char('\n'));
    return 0;
}

int Importar(const QStringList& args)
{
    const auto a = cli::Separar(args,
                                {QStringLiteral("separador"), QStringLiteral("estrutura"),
                                 QStringLiteral("ignorar-linhas"), QStringLiteral("codificacao")},
                                {QStringLiteral("substituir")});
    if (a.posicionais.size() != 3)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto, o tipo e o arquivo."));
    troca::ParametrosImportacao p;
    p.tipo = TipoPorNome(a.posicionais[1]);
    p.separador = Separador(a);
    // The default passes through the same range check as typed text. Layouts count from 0, hence
    // the limit kNumEstruturas - 1; the help lists 0 to 3.
    p.estrutura = Inteiro(a.Opcao(QStringLiteral("estrutura"), QStringLiteral("0")), 0, troca::kNumEstruturas - 1,
                          QStringLiteral("--estrutura"));
    p.ignorarLinhas = Inteiro(a.Opcao(QStringLiteral("ignorar-linhas"), QStringLiteral("0")), 0,
                              troca::kMaximoLinhasIgnoradas, QStringLiteral("--ignorar-linhas"));
    const QString cod = a.Opcao(QStringLiteral("codificacao"), QStringLiteral("auto"));
    const auto c = troca::CodificacaoPorNome(cod);
    if (!c)
        throw ErroUso(QStringLiteral("Codificação desconhecida: '%1' (use auto, utf-8 ou windows-1252).").arg(cod));
    p.codificacao = *c;
    p.substituir = a.Tem(QStringLiteral("substituir"));
    // Project selection waits until the parameters above are valid, so a usage error leaves dm
    // pointing where it was.
    cli::UsarProjeto(a.posicionais[0]);
    return Concluir(troca::ImportarArquivo(troca::TabelaDoTipo(*dm, p.tipo), a.posicionais[2], p));
}

int Exportar(const QStringList& args)
{
    const auto a = cli::Separar(args, {QStringLiteral("separador"), QStringLiteral("colunas")});
    if (a.posicionais.size() != 3)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto, o tipo e o arquivo."));
    // Opcao returns an empty text for an absent option, which the code below would read as an
    // empty list; Tem tells the two apart.
    if (!a.Tem(QStringLiteral("colunas")))
        throw ErroUso(QStringLiteral("Informe as colunas (--colunas todas ou números como 0,10)."));
    troca::ParametrosExportacao p;
    p.tipo = TipoPorNome(a.posicionais[1]);
    p.separador = Separador(a);
    // The count depends on the type, so p.tipo must be set first. The help shows 16 columns for
    // coordenadas, hence indexes 0 to 15.
    const int n = static_cast<int>(troca::ColunasExportacao(p.tipo).size());
    const QString lista = a.Opcao(QStringLiteral("colunas")).trimmed();
    if (lista == QLatin1String("todas")) {
        for (int i = 0; i < n; ++i)
            p.colunas.append(i);
    } else if (!lista.isEmpty()) {
        // Order and repeats are kept: 10,0 gives columns 10 and 0. The split keeps empty pieces,
        // so 0,,10 is refused by Inteiro.
        for (const QString& c : lista.split(QLatin1Char(',')))
            p.colunas.append(Inteiro(c, 0, n - 1, QStringLiteral("--colunas")));
    }
    cli::UsarProjeto(a.posicionais[0]);
    return Concluir(troca::Exportar(troca::TabelaDoTipo(*dm, p.tipo), a.posicionais[2], p));
}

// This text is not derived from the option lists in Importar, so a new option or layout has to be
// written in both places.
const RegistroComando r1("importar", &Importar,
                         "importar PASTA coordenadas|distancias [--separador S] [--estrutura K] [--ignorar-linhas N]\n"
                         "         [--codificacao C] [--substituir] ARQUIVO\n"
                         "      S: ; tab espaco | : - / \\   (padrão ;)\n"
                         "      K: estrutura, contada a partir de 0 (padrão 0):\n"
                         "         coordenadas 0 = ID, Descrição, Xtest, Ytest, Ztest, Xref, Yref, Zref\n"
                         "                     1 = ID, Xtest, Ytest, Ztest, Xref, Yref, Zref\n"
                         "                     2 = ID, Descrição, Xref, Yref, Zref, Xtest, Ytest, Ztest\n"
                         "                     3 = ID, Xref, Yref, Zref, Xtest, Ytest, Ztest\n"
                         "         distancias  0 = ID, Descrição, Dtest, Htest, Dref, Href\n"
                         "                     1 = ID, Dtest, Htest, Dref, Href\n"
                         "                     2 = ID, Descrição, Dref, Href, Dtest, Htest\n"
                         "                     3 = ID, Dref, Href, Dtest, Htest\n"
                         "      N: linhas do início do arquivo que não são pontos, como um cabeçalho (padrão 0);\n"
                         "         as mensagens contam as linhas do arquivo, com as ignoradas\n"
                         "      C: auto, utf-8 ou windows-1252 (padrão auto: UTF-8 se o arquivo todo for UTF-8\n"
                         "         válido com algum caractere não ASCII; senão windows-1252)\n"
                         "      --substituir: os pontos do arquivo tomam o lugar dos da tabela; se a importação\n"
                         "         parar, a tabela fica como estava. Sem ela, os pontos são acrescentados e os das\n"
                         "         linhas antes de uma parada ficam gravados");
// The numbers shown must follow the order of ColunasExportacao, whose size sets the accepted
// range; the text itself is not consulted.
const RegistroComando
    r2("exportar", &Exportar,
       "exportar PASTA coordenadas|distancias [--separador S] --colunas LISTA ARQUIVO\n"
       "      S: como em importar (padrão ;)\n"
       "      LISTA: todas, ou números de coluna contados a partir de 0, separados por vírgula (ex.: 0,10)\n"
       "         coordenadas 0 Ponto, 1 Descrição, 2 Xtest, 3 Ytest, 4 Ztest, 5 Xref, 6 Yref, 7 Zref,\n"
       "                     8 delta X, 9 delta Y, 10 delta Z, 11 delta Posicional, 12 Azimute,\n"
       "                     13 Erro Grosseiro, 14 Excluídos Planimetria, 15 Excluídos Altimetria\n"
       "         distancias  0 ID, 1 Descrição, 2 Distância Planta, 3 H planta, 4 Distância Terreno,\n"
       "                     5 H Terreno, 6 delta Distância, 7 delta H, 8 Erro Grosseiro,\n"
       "                     9 Excluídos Distância, 10 Excluídos H");

} // namespace
