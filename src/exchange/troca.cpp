/*
 * Holds what import and export have in common: the separator table, the choice of table and schema
 * by file type, the message texts and the building of a result. Sucesso and Recusado make the
 * result, and FecharTabela can still turn a success into a refusal when closing fails. The message
 * functions only build text; showing it is left to the caller.
 */
#include "exchange/troca.h"

#include "core/erro.h"
#include "data/Tdm.h"
#include "data/esquema.h"

namespace troca {

namespace {
struct Separador {
    const char* item;
    char16_t caractere;
    const char* nome;
};

// The position is what identifies a separator: the list, the character and the name lookup share
// it, and SeparadorPorNome returns 1 and 2 as literals for TAB and space, so moving those rows
// would break it. item is decoded as UTF-8 but nome as Latin-1, so nome has to stay ASCII.
constexpr Separador kSeparadores[kNumSeparadores] = {
    {"; (ponto e vírgula)", u';', ";"}, {"TAB", u'\t', "tab"},
    {"espaço", u' ', "espaco"},         {"| (barra reta)", u'|', "|"},
    {": (dois pontos)", u':', ":"},     {"- (traço)", u'-', "-"},
    {"/ (barra)", u'/', "/"},           {"\\ (barra invertida)", u'\\', "\\"},
};
} // namespace

Tabela& TabelaDoTipo(Tdm& d, TipoArquivo tipo) { return tipo == TipoArquivo::Coordenadas ? d.tbDados : d.tbNbr; }

const Esquema& EsquemaDoTipo(TipoArquivo tipo)
{
    return tipo == TipoArquivo::Coordenadas ? EsquemaDados() : EsquemaNbr();
}

Resultado Sucesso(const QString& mensagem, int contador)
{
    Resultado r;
    r.mensagem = mensagem;
    r.contador = contador;
    return r;
}

Resultado Recusado(Recusa::Tipo tipo, const QString& mensagem, int contador)
{
    Resultado r;
    r.recusa = Recusa{tipo, mensagem};
    r.contador = contador;
    return r;
}

// The first failure is the one kept, and the counter survives the change. Only ErroTarvik is
// caught here; other exceptions pass through.
void FecharTabela(Tabela& t, Resultado& r)
{
    try {
        t.Close();
    } catch (const ErroTarvik& e) {
        if (r.Concluida())
            r = Recusado(Recusa::Tipo::ErroPadrao, e.Mensagem(), r.contador);
    }
}

QStringList ItensSeparadores()
{
    QStringList l;
    for (const Separador& s : kSeparadores)
        l << QString::fromUtf8(s.item);
    return l;
}

QChar CaractereSeparador(int indice)
{
    if (indice < 0 || indice >= kNumSeparadores)
        throw ErroTarvik(QStringLiteral("Separador de campo inválido (%1).").arg(indice));
    return QChar(kSeparadores[indice].caractere);
}

// Matching is case-sensitive: "tab" gives 1, "TAB" gives nullopt.
std::optional<int> SeparadorPorNome(const QString& nome)
{
    for (int i = 0; i < kNumSeparadores; ++i)
        if (nome == QLatin1String(kSeparadores[i].nome))
            return i;
    // Também o nome com acento e o próprio caractere de tabulação.
    if (nome == QStringLiteral("espaço") || nome == QStringLiteral(" "))
        return 2;
    if (nome == QStringLiteral("\t"))
        return 1;
    return std::nullopt;
}

QStringList NomesSeparadoresCli()
{
    QStringList l;
    for (const Separador& s : kSeparadores)
        l << QString::fromLatin1(s.nome);
    return l;
}

QString MensagemArquivoNaoExiste() { return QStringLiteral("Arquivo não existe!"); }

QString MensagemImportacaoConcluida(int contador)
{
    return QStringLiteral("Arquivo carregado com sucesso!\n%1 pontos de controle verificados.").arg(contador);
}

QString MensagemImportacaoInterrompida(int linha, const QString& motivo, int gravadas, int primeira)
{
    // The reason is filled in last, so a %1 inside it is not taken for a placeholder.
    QString m = QStringLiteral("Importação interrompida na linha %1: %2. ").arg(linha).arg(motivo);
    if (gravadas <= 0)
        m += QStringLiteral("Nenhuma linha foi gravada.");
    else if (gravadas >= linha - primeira)
        m += gravadas == 1 ? QStringLiteral("A linha anterior foi gravada.")
                           : QStringLiteral("As %1 linhas anteriores foram gravadas.").arg(gravadas);
    else if (gravadas == 1)
        // A linha logo antes da parada estava em andamento e não ficou.
        m += QStringLiteral("A linha %1 foi gravada; a linha %2, não.").arg(primeira).arg(primeira + 1);
    else
        m += QStringLiteral("As linhas %1 a %2 foram gravadas; a linha %3, não.")
                 .arg(primeira)
                 .arg(primeira + gravadas - 1)
                 .arg(primeira + gravadas);
    return m;
}

QString MensagemDescricoesCortadas(int cortadas, int tamanho)
{
    if (cortadas <= 0)
        return {};
    if (cortadas == 1)
        return QStringLiteral("1 descrição foi cortada em %1 caracteres.").arg(tamanho);
    return QStringLiteral("%1 descrições foram cortadas em %2 caracteres.").arg(cortadas).arg(tamanho);
}

QString MensagemExportacaoConcluida(int contador)
{
    return QStringLiteral("Arquivo gerado com sucesso!\n%1 pontos de controle gravados.").arg(contador);
}

} // namespace troca
