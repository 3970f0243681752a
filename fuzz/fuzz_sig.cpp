// Alvo de fuzzing da leitura de camadas SIG: bytes de GeoJSON ou de CSV postos num arquivo em
// memória do GDAL e lidos pela importação (prévia: nada é gravado).
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/erro.h"
#include "core/texto.h"
#include "sig/gdal_comum.h"
#include "sig/importacao_sig.h"

namespace {
// Traps at once when the condition fails, in any build type, so the fuzzer stops on that input; an
// assert would vanish under NDEBUG.
void Exigir(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    // The first byte picks the options bit by bit and the rest is the file. For example 50 (2 + 16
    // + 32) means GeoJSON, key field id, and pairing by distance within 1e-3.
    const uint8_t escolha = dados[0];
    const bool csv = escolha & 1;
    const QByteArray conteudo(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(tamanho - 1));
    sig::ArquivoVirtual arquivo(csv ? QStringLiteral("fuzz.csv") : QStringLiteral("fuzz.geojson"), conteudo);

    sig::ParametrosImportacaoSig p;
    p.permitirVirtual = true;
    p.teste.arquivo = arquivo.Caminho();
    if (escolha & 2)
        p.teste.chave = QStringLiteral("id");
    // With this bit set the second set of coordinates comes from fields of the same layer, and
    // bits 8, 16 and 32 have no effect; otherwise the same file also serves as the reference.
    if (escolha & 4) {
        p.campos = sig::CamposCoordenadas{QStringLiteral("xt"), QStringLiteral("yt"), QStringLiteral("zt"),
                                          QStringLiteral("xr"), QStringLiteral("yr"), QStringLiteral("zr")};
    } else {
        p.referencia = sig::OrigemCamada{arquivo.Caminho(), {}, {}, (escolha & 8) ? QStringLiteral("z") : QString()};
        p.pareamento = (escolha & 16) ? sig::Pareamento::Distancia : sig::Pareamento::Chave;
        p.distanciaMaxima = (escolha & 32) ? 1e-3 : 1e6;
    }
    MetadadosProjeto projeto;
    if (escolha & 64)
        projeto.epsg = 31983;
    try {
        for (const QString& c : sig::CamadasDoArquivo(arquivo.Caminho(), true))
            sig::CamposDaCamada(arquivo.Caminho(), c, true);
        const sig::PreviaImportacaoSig pr = sig::PrepararImportacaoSig(p, projeto);
        // A preview that returns normally must hold at least one point.
        Exigir(!pr.pontos.isEmpty());
        for (const sig::PontoImportado& x : pr.pontos) {
            bool perdeu = false;
            const QByteArray chave = ParaCp1252(x.ponto, &perdeu);
            // The key must take 1 to 10 bytes in CP1252 with no character lost; the description is
            // only held to 50 bytes.
            Exigir(!chave.isEmpty() && chave.size() <= 10 && !perdeu);
            Exigir(ParaCp1252(x.descricao).size() <= 50);
            Exigir(std::isfinite(x.eTeste) && std::isfinite(x.nTeste) && std::isfinite(x.eReferencia) &&
                   std::isfinite(x.nReferencia));
            Exigir(!x.hTeste || std::isfinite(*x.hTeste));
            Exigir(!x.hReferencia || std::isfinite(*x.hReferencia));
        }
    } catch (const ErroTarvik& e) {
        // Refusing the input is a valid outcome, provided the error carries a message.
        Exigir(!e.Mensagem().isEmpty());
    }
    return 0;
}
