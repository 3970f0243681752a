// Alvo de fuzzing da leitura de texto delimitado: codificação, quebra em linhas, divisão
// em campos, leitura dos números e interpretação da linha. Tudo em memória.
#include <QBuffer>
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "core/texto.h"

#include "exchange/exportacao.h"
#include "exchange/importacao.h"
#include "exchange/linhas.h"
#include "exchange/troca.h"

namespace {
void Exigir(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}

// O que a leitura geral de números digitados dá para o texto, como número de 8 bytes.
std::optional<double> Referencia(const QString& texto)
{
    const auto v = TentarLerNumero(texto);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > static_cast<long double>(std::numeric_limits<double>::max()))
        return std::nullopt;
    return static_cast<double>(*v);
}

bool Mesmo(std::optional<double> a, std::optional<double> b)
{
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

bool Branco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    using namespace troca;
    const int sep = dados[0] % kNumSeparadores;
    const TipoArquivo tipo = (dados[1] & 1) ? TipoArquivo::Distancias : TipoArquivo::Coordenadas;
    const int estrutura = (dados[1] >> 1) % kNumEstruturas;
    QByteArray conteudo(reinterpret_cast<const char*>(dados + 2), static_cast<qsizetype>(tamanho - 2));
    const QChar separador = CaractereSeparador(sep);

    const Codificacao cod = DetectarCodificacao(conteudo);
    QBuffer b(&conteudo);
    b.open(QIODevice::ReadOnly);
    LeitorLinhas leitor(b, 2048); // máximo pequeno para passar pelas linhas longas
    QByteArray bytes;
    int numero = 0;
    for (;;) {
        const LeitorLinhas::Estado e = leitor.Proxima(bytes);
        if (e == LeitorLinhas::Estado::Fim)
            break;
        Exigir(e != LeitorLinhas::Estado::ErroLeitura);
        Exigir(!bytes.contains('\n') && !bytes.contains('\r'));
        ++numero;
        if (e == LeitorLinhas::Estado::LongaDemais) {
            Exigir(bytes.isEmpty());
            continue;
        }
        Exigir(bytes.size() <= 2048);
        const QString linha = DecodificarLinha(bytes, cod, numero == 1);
        const CamposLinha todos = DividirCampos(linha, separador);
        const CamposLinha primeiros = DividirCampos(linha, separador, kCamposGuardados);
        Exigir(todos.total == todos.campos.size());
        Exigir(primeiros.total == todos.total);
        Exigir(primeiros.campos == todos.campos.mid(0, kCamposGuardados));
        qsizetype soma = 0;
        for (const QString& c : todos.campos) {
            Exigir(!c.isEmpty());
            Exigir(!Branco(c.front()));
            soma += c.size();
            // A leitura rápida tem de dar o mesmo que a leitura geral, bit a bit.
            QString comVirgula = c;
            comVirgula.replace(QLatin1Char('.'), QLatin1Char(','));
            Exigir(Mesmo(LerCoordenada(c), Referencia(comVirgula)));
            const auto d = LerDistancia(c);
            Exigir(Mesmo(d, Referencia(c)));
            if (d) {
                // A escrita rápida do formato geral tem de dar o mesmo texto.
                QByteArray escrito;
                AcrescentarNumeroGeral(escrito, *d);
                Exigir(QString::fromLatin1(escrito) == TextoGeral(*d));
            }
            Exigir(TextoParaMensagem(c).size() <= 43);
            Exigir(TextoParaCampo(c, 10).size() <= 10);
        }
        Exigir(soma <= linha.size());
        const LinhaInterpretada li = InterpretarLinha(primeiros, tipo, estrutura);
        if (li.falha == LinhaInterpretada::Falha::Nenhuma)
            Exigir(!li.valores.isEmpty());
        else
            Exigir(!li.mensagem.isEmpty());
    }
    return 0;
}
