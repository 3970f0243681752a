// Subcomando amostragem: os seis cálculos de tamanho de amostra, pelos botões da janela de amostragem.
// A saída é um objeto JSON com as caixas de saída da janela (nome do controle -> texto).
#include <QJsonObject>

#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "sampling/amostragem.h"

namespace {

using namespace amostragem;

// A missing option throws ErroUso, while one present but blank throws DadosIncoerentes, so the two
// cases stay apart. The text returned is not trimmed.
QString Exigir(const cli::Argumentos& a, const QString& nome)
{
    if (!a.Tem(nome))
        throw ErroUso(QStringLiteral("Falta a opção --%1.").arg(nome));
    const QString v = a.Opcao(nome);
    // Como a caixa vazia na janela.
    if (v.trimmed().isEmpty())
        throw DadosIncoerentes();
    return v;
}

// Número conferido como opção (vírgula ou ponto); volta o texto dado, que o botão lê.
QString Decimal(const cli::Argumentos& a, const QString& nome)
{
    const QString v = Exigir(a, nome);
    // The parsed number is discarded: the call is there to refuse bad text, with the option name
    // passed along for the message.
    cli::Numero(v, QStringLiteral("--") + nome);
    return v;
}

// The optional is dereferenced unchecked, so the text must already be known to parse; the one
// caller passes a scale that Decimal accepted.
long double ValorDecimal(const QString& texto) { return *TentarLerNumeroLivre(texto); }

QString Contagem(const cli::Argumentos& a, const QString& nome)
{
    // Exigir stays outside the try, so its own errors keep their type and are not reworded as an
    // invalid value.
    const QString v = Exigir(a, nome);
    try {
        LerInteiro(v);
    } catch (const ErroTarvik& e) {
        throw ErroUso(QStringLiteral("Valor inválido para --%1: %2").arg(nome, e.Mensagem()));
    }
    return v;
}

// O item da lista de confiança da janela ("90%").
QString Confianca(const cli::Argumentos& a)
{
    const QString v = Exigir(a, QStringLiteral("confianca"));
    const int i = IndiceConfianca(v);
    if (i < 0)
        throw ErroUso(QStringLiteral("Nível de confiança inválido: '%1' (use 50, 68,2, 90, 95 ou 99).").arg(v));
    // Returns the list's own text and not what was typed, because the calculation takes the item
    // as the window's list spells it.
    return QString::fromUtf8(kConfiancas[i].texto);
}

// O cálculo pelo botão da janela; a recusa sai como erro (código 1), com o texto da caixa.
Caixas PeloBotao(const std::function<Caixas()>& botao)
{
    // A refusal is turned back into an exception here, so the branches below can use the returned
    // boxes without testing for one.
    const DesfechoAmostragem d = amostragem::Calcular(botao);
    if (d.recusa)
        throw ErroTarvik(d.recusa->mensagem);
    return d.caixas;
}

// Cada cálculo aceita só as suas opções: uma opção de outro cálculo é engano de quem chamou.
void SoEstas(const cli::Argumentos& a, const QString& calculo, const QStringList& aceitas)
{
    // uniqueKeys visits a repeated name once, and the count then catches the repetition: --lqa 1
    // --lqa 4 counts 2 and is refused.
    for (const QString& nome : a.opcoes.uniqueKeys()) {
        if (!aceitas.contains(nome))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica ao cálculo %2.").arg(nome, calculo));
        if (a.opcoes.count(nome) > 1)
            throw ErroUso(QStringLiteral("A opção --%1 foi dada mais de uma vez.").arg(nome));
    }
}

// QJsonObject keeps its keys sorted, so the insertion order here does not show in the output.
QJsonObject Objeto(const QString& calculo, const Caixas& caixas)
{
    QJsonObject o;
    o.insert(QStringLiteral("calculo"), calculo);
    for (const auto& [nome, texto] : caixas)
        o.insert(nome, texto);
    return o;
}

// Each branch keeps the same order: refuse foreign options, read and check the inputs, turn list
// values into indexes, then calculate and print. A bad option therefore fails before anything is
// calculated.
int Amostragem(const QStringList& args)
{
    // This is the union of the options of all six calculations, since parsing happens before the
    // calculation is known; SoEstas narrows it afterwards.
    const auto a = cli::Separar(args, {QStringLiteral("area"), QStringLiteral("escala"), QStringLiteral("celulas"),
                                       QStringLiteral("nivel"), QStringLiteral("lqa"), QStringLiteral("desvio"),
                                       QStringLiteral("erro"), QStringLiteral("confianca"), QStringLiteral("populacao"),
                                       QStringLiteral("pontos")});
    if (a.posicionais.size() != 1)
        throw ErroUso(QStringLiteral("Informe um cálculo: celulas, iso2859-1, iso2859-2, infinita, finita ou nbr."));
    const QString calculo = a.posicionais[0];

    if (calculo == QLatin1String("celulas")) {
        SoEstas(a, calculo, {QStringLiteral("area"), QStringLiteral("escala")});
        const QString area = Decimal(a, QStringLiteral("area"));
        const QString escala = Decimal(a, QStringLiteral("escala"));
        // Qualquer goes with the check in Decimal: both take comma or point, so the text can be
        // passed on as typed.
        QJsonObject o =
            Objeto(calculo, PeloBotao([&] { return ExecutarCelulas(area, escala, SeparadorDecimal::Qualquer); }));
        // Added apart from the boxes because it is worked out here from the scale. With the 4 cm
        // side given in the usage text, a scale of 25000 means 1000 m on the ground.
        o.insert(QStringLiteral("lado_celula_m"), TextoGeral(LadoCelula(ValorDecimal(escala))));
        cli::SaidaJson(o);
        return 0;
    }
    if (calculo == QLatin1String("iso2859-1")) {
        SoEstas(a, calculo, {QStringLiteral("celulas"), QStringLiteral("nivel"), QStringLiteral("lqa")});
        const QString lote = Contagem(a, QStringLiteral("celulas"));
        const QString nivel = Exigir(a, QStringLiteral("nivel"));
        // The level is trimmed and upper-cased for the lookup, so ii is searched as II, while the
        // error message still quotes what was typed.
        const int n = IndiceNivel(nivel.trimmed().toUpper());
        if (n < 0)
            throw ErroUso(QStringLiteral("Nível de inspeção inválido: '%1' (use I, II ou III).").arg(nivel));
        const QString lqa = Exigir(a, QStringLiteral("lqa"));
        // The LQA is matched as a number, so 0,4 and 0.4 find the same entry; the calculation then
        // receives the spelling held in kLqa2859_1.
        const int l = IndiceLqa2859_1(cli::Numero(lqa, QStringLiteral("--lqa")));
        if (l < 0)
            throw ErroUso(QStringLiteral("LQA inválido para a ISO 2859-1: '%1' (use 0,4, 0,65, 1, 1,5, 2,5, 4, 6,5, "
                                         "10, 15 ou 25).")
                              .arg(lqa));
        // Both indexes are used to read arrays inside the lambda, so the two checks for negative
        // values must stay ahead of it.
        cli::SaidaJson(Objeto(calculo, PeloBotao([&] {
                                  return ExecutarIso2859_1(lote, QString::fromLatin1(kNiveis[n]),
                                                           QString::fromLatin1(kLqa2859_1[l]));
                              })));
        return 0;
    }
    if (calculo == QLatin1String("iso2859-2")) {
        SoEstas(a, calculo, {QStringLiteral("celulas"), QStringLiteral("lqa")});
        const QString lote = Contagem(a, QStringLiteral("celulas"));
        const QString lqa = Exigir(a, QStringLiteral("lqa"));
        // This list is separate from the one for iso2859-1: going by the messages, 0,65 is
        // accepted there and refused here.
        const int l = IndiceLqa2859_2(cli::Numero(lqa, QStringLiteral("--lqa")));
        if (l < 0)
            throw ErroUso(QStringLiteral("LQA inválido para a ISO 2859-2: '%1' (use 1, 4 ou 10).").arg(lqa));
        cli::SaidaJson(
            Objeto(calculo, PeloBotao([&] { return ExecutarIso2859_2(lote, QString::fromLatin1(kLqa2859_2[l])); })));
        return 0;
    }
    if (calculo == QLatin1String("infinita")) {
        SoEstas(a, calculo, {QStringLiteral("desvio"), QStringLiteral("erro"), QStringLiteral("confianca")});
        const QString desvio = Decimal(a, QStringLiteral("desvio"));
        // The error is a percentage of the standard deviation and not a length: with desvio 2, an
        // erro of 10 stands for 0,2.
        const QString erro = Decimal(a, QStringLiteral("erro"));
        const QString confianca = Confianca(a);
        cli::SaidaJson(Objeto(calculo, PeloBotao([&] {
                                  return ExecutarPopulacaoInfinita(desvio, erro, confianca, SeparadorDecimal::Qualquer);
                              })));
        return 0;
    }
    if (calculo == QLatin1String("finita")) {
        SoEstas(a, calculo,
                {QStringLiteral("populacao"), QStringLiteral("desvio"), QStringLiteral("erro"),
                 QStringLiteral("confianca")});
        // The population must be a whole number, hence Contagem, while desvio and erro may carry
        // decimals.
        const QString populacao = Contagem(a, QStringLiteral("populacao"));
        const QString desvio = Decimal(a, QStringLiteral("desvio"));
        const QString erro = Decimal(a, QStringLiteral("erro"));
        const QString confianca = Confianca(a);
        cli::SaidaJson(Objeto(calculo, PeloBotao([&] {
                                  return ExecutarPopulacaoFinita(populacao, desvio, erro, confianca,
                                                                 SeparadorDecimal::Qualquer);
                              })));
        return 0;
    }
    if (calculo == QLatin1String("nbr")) {
        SoEstas(a, calculo, {QStringLiteral("pontos")});
        const QString pontos = Contagem(a, QStringLiteral("pontos"));
        cli::SaidaJson(Objeto(calculo, PeloBotao([&] { return ExecutarNbr13133(pontos); })));
        return 0;
    }
    // Names are compared with case, so Celulas also ends up here.
    throw ErroUso(QStringLiteral("Cálculo desconhecido: '%1'.").arg(calculo));
}

// Constructing r is what registers the command; nothing else in the file refers to it.
const RegistroComando
    r("amostragem", &Amostragem,
      "amostragem celulas --area KM2 --escala M\n"
      "  amostragem iso2859-1 --celulas N --nivel I|II|III --lqa L\n"
      "  amostragem iso2859-2 --celulas N --lqa 1|4|10\n"
      "  amostragem infinita --desvio S --erro E --confianca 50|68,2|90|95|99\n"
      "  amostragem finita --populacao N --desvio S --erro E --confianca C\n"
      "  amostragem nbr --pontos N\n"
      "      Números com vírgula ou ponto; E em % do desvio padrão. Saída JSON: \"calculo\" (o cálculo\n"
      "      pedido) e as caixas de saída da janela de amostragem, pelo nome do controle, com o texto\n"
      "      que mostram: celulas -> Edit2 (e \"lado_celula_m\", lado da célula de 4x4 cm no terreno);\n"
      "      iso2859-1 -> Edit10 (letra código), Edit4 (tamanho), Edit5 (aceitação); iso2859-2 -> Edit7\n"
      "      (QL %), Edit8 (tamanho), Edit9 (aceitação); infinita -> Edit13; finita -> Edit17; nbr -> Edit19.");

} // namespace
