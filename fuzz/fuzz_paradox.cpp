// Leitor de tabelas Paradox com bytes quaisquer: ou lê, ou lança ErroTarvik; nunca
// derruba nem trava. O que ele lê tem de poder ser gravado e lido de novo, e a segunda
// volta não pode mudar mais nada.
#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

#include "core/erro.h"
#include "data/paradox_formato.h"

namespace {

bool Iguais(const QVector<Registro>& a, const QVector<Registro>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i].valores == b[i].valores))
            return false;
    return true;
}

void Conferir(QByteArrayView bytes, const Esquema& esquema)
{
    QVector<Registro> lidos;
    try {
        lidos = paradox::LerTabela(bytes, esquema, QStringLiteral("fuzz.DB"));
    } catch (const ErroTarvik&) {
        return;
    }
    QVector<Registro> volta;
    try {
        // Chaves fora de ordem ou repetidas depois do corte são recusadas ao gravar.
        volta = paradox::LerTabela(paradox::MontarTabela(esquema, lidos, {}, 0).db, esquema, {});
    } catch (const ErroTarvik&) {
        return;
    }
    if (volta.size() != lidos.size())
        std::abort();
    try {
        const QVector<Registro> segunda =
            paradox::LerTabela(paradox::MontarTabela(esquema, volta, {}, 0).db, esquema, {});
        if (!Iguais(segunda, volta))
            std::abort();
    } catch (const ErroTarvik&) {
        std::abort(); // o que acabou de ser gravado tem de ser aceito de novo
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, size_t tamanho)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    Conferir(bytes, EsquemaDados());
    Conferir(bytes, EsquemaNbr());
    return 0;
}
