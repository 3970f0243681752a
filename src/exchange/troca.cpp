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

constexpr Separador kSeparadores[kNumSeparadores] = {
    {"; (ponto e vírgula)", u';', ";"},   {"TAB", u'\t', "tab"},
    {"espaço", u' ', "espaco"},           {"| (barra reta)", u'|', "|"},
    {": (dois pontos)", u':', ":"},       {"- (traço)", u'-', "-"},
    {"/ (barra)", u'/', "/"},             {"\\ (barra invertida)", u'\\', "\\"},
};
} // namespace

Tabela& TabelaDoTipo(Tdm& d, TipoArquivo tipo)
{
    return tipo == TipoArquivo::Coordenadas ? d.tbDados : d.tbNbr;
}

const Esquema& EsquemaDoTipo(TipoArquivo tipo)
{
    return tipo == TipoArquivo::Coordenadas ? EsquemaDados() : EsquemaNbr();
}

Resultado Desfecho(Resultado::Tipo tipo, const QString& mensagem, int contador)
{
    Resultado r;
    r.tipo = tipo;
    r.mensagem = mensagem;
    r.contador = contador;
    return r;
}

void FecharTabela(Tabela& t, Resultado& r)
{
    try {
        t.Close();
    } catch (const ErroTarvik& e) {
        if (r.Ok())
            r = Desfecho(Resultado::Tipo::ErroPadrao, e.Mensagem(), r.contador);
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

QString MensagemSeparadorErrado()
{
    return QStringLiteral("Erro na leitura do arquivo:\nEscolha equivocada do caractere separador de campo.");
}

QString MensagemEstruturaInadequada()
{
    return QStringLiteral("Erro na leitura do arquivo:\nEstrutura do arquivo inadequada.");
}

QString MensagemImportacaoConcluida(int contador)
{
    return QStringLiteral("Arquivo carregado com sucesso!\n%1 pontos de controle verificados.").arg(contador);
}

QString MensagemExportacaoConcluida(int contador)
{
    return QStringLiteral("Arquivo gerado com sucesso!\n%1 pontos de controle gravados.").arg(contador);
}

} // namespace troca
