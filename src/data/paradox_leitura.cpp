// Leitura das tabelas Paradox com todos os limites conferidos. Nenhum número tirado do
// arquivo é usado como tamanho, deslocamento ou contagem antes de ser comparado com o
// tamanho real dos bytes: um arquivo danificado vira mensagem, nunca travamento.
#include <QSet>
#include <bit>
#include <cstring>

#include "core/erro.h"
#include "core/texto.h"
#include "data/paradox_formato.h"

namespace paradox {

namespace {
// Os 8 bytes do número no arquivo vêm do mais significativo ao menos significativo.
inline std::uint64_t GrandeExtremidade(std::uint64_t v)
{
    // The swap is its own inverse, so the same function serves both writing and reading; on a
    // big-endian machine the value already has the file's order.
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(v);
    else
        return v;
}
} // namespace

void CodificarNumero(double valor, char* destino)
{
    auto bits = std::bit_cast<std::uint64_t>(valor);
    // Com o sinal invertido, a ordem dos bytes é a ordem dos números.
    bits = (bits >> 63) ? ~bits : (bits ^ (std::uint64_t{1} << 63));
    // The swap comes last because the sign work above needs the value in the machine's own order.
    bits = GrandeExtremidade(bits);
    std::memcpy(destino, &bits, sizeof bits);
}

// Undoes CodificarNumero on the 8 bytes at origem. Returns false for a null field and then leaves
// *valor untouched, so the caller must look at the result before using the number.
bool DecodificarNumero(const char* origem, double* valor)
{
    std::uint64_t bits;
    // Copied byte by byte because a field can start at any offset in the record, with no alignment
    // for a 64-bit read.
    std::memcpy(&bits, origem, sizeof bits);
    bits = GrandeExtremidade(bits);
    // Eight zero bytes mean null. No finite number is stored that way: only a value with all bits
    // set, which is a NaN, would encode to zero.
    if (bits == 0)
        return false;
    // A high bit of 1 in the stored form marks a positive number, the reverse of the test made
    // when encoding. BF F0 and six zeros give back 3FF0000000000000, that is 1.0.
    bits = (bits >> 63) ? (bits ^ (std::uint64_t{1} << 63)) : ~bits;
    *valor = std::bit_cast<double>(bits);
    return true;
}

namespace {

constexpr qsizetype kCabecalhoComum = 0x58;         // parte fixa de todo arquivo Paradox
constexpr qsizetype kCabecalhoDados = 0x78;         // mais a extensão dos arquivos de dados 4.0+
constexpr std::uint32_t kSemSenhaAqui = 0xFF00FF00; // a senha, se houver, está na extensão

// Bytes da página 1252 que são o mesmo caractere em Latin-1 (só 0x80..0x9F mudam).
bool IgualEmLatin1(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b >= 0x80 && b < 0xA0)
            return false;
    }
    return true;
}

// A column as the file describes it. tamanho is the number of bytes taken in the record, as worked
// out by TamanhoNoRegistro, and not always the descriptor's byte: a kBcd with descriptor 4 takes
// 17. deslocamento counts from the start of the record.
struct CampoArquivo {
    unsigned char tipo = 0;
    int tamanho = 0;
    int deslocamento = 0;
    QString nome;
};

// A stretch of records ready to decode: inicio already points past the block header, at the first
// record. PercorrerBlocos stores only blocks that have records.
struct Bloco {
    qsizetype inicio = 0;
    int registros = 0;
};

// Used only to word the type mismatch message. The default can speak of binary objects because
// LerCampos has already refused types that do not exist.
QString NomeTipo(unsigned char tipo)
{
    switch (tipo) {
    case kAlpha:
        return QStringLiteral("texto");
    case kNumber:
        return QStringLiteral("número");
    case kLogical:
        return QStringLiteral("lógico");
    case kDate:
        return QStringLiteral("data");
    case kShort:
    case kLong:
    case kAutoInc:
        return QStringLiteral("inteiro");
    case kCurrency:
        return QStringLiteral("moeda");
    case kTime:
        return QStringLiteral("hora");
    case kTimestamp:
        return QStringLiteral("data e hora");
    case kBcd:
        return QStringLiteral("decimal");
    case kBytes:
        return QStringLiteral("bytes");
    default:
        return QStringLiteral("objeto binário");
    }
}

QString NomeTipo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Texto:
        return QStringLiteral("texto");
    case TipoCampo::Numero:
        return QStringLiteral("número");
    case TipoCampo::Logico:
        return QStringLiteral("lógico");
    }
    return {};
}

// Tamanho em bytes que o tipo ocupa no registro, ou -1 se o descritor não faz sentido.
int TamanhoNoRegistro(unsigned char tipo, int tamanho)
{
    switch (tipo) {
    case kAlpha:
    case kBytes:
        return tamanho >= 1 && tamanho <= 255 ? tamanho : -1;
    // For fixed-width types the descriptor must state the exact width; any other value is treated
    // as damage, since it would shift every field after it.
    case kDate:
    case kLong:
    case kTime:
    case kAutoInc:
        return tamanho == 4 ? 4 : -1;
    case kShort:
        return tamanho == 2 ? 2 : -1;
    case kCurrency:
    case kNumber:
    case kTimestamp:
        return tamanho == 8 ? 8 : -1;
    case kLogical:
        return tamanho == 1 ? 1 : -1;
    case kMemoBlob:
    case kBlob:
    case kFmtMemoBlob:
    case kOle:
    case kGraphic:
        // 10 bytes de referência ao .MB mais até 240 guardados no próprio registro.
        return tamanho >= 10 && tamanho <= 250 ? tamanho : -1;
    case kBcd:
        // O byte guarda as casas decimais; o campo tem sempre 17 bytes.
        return tamanho <= 32 ? 17 : -1;
    default:
        return -1;
    }
}

// The match is strict: a kShort or kCurrency column does not serve for Numero. Decodificar only
// knows how to read kAlpha, kNumber and kLogical, so a type accepted here without a decoder there
// would come out as null with no warning.
bool TipoConfere(TipoCampo esperado, unsigned char tipo)
{
    switch (esperado) {
    case TipoCampo::Texto:
        return tipo == kAlpha;
    case TipoCampo::Numero:
        return tipo == kNumber;
    case TipoCampo::Logico:
        return tipo == kLogical;
    }
    return false;
}

// Reads one table from bytes in memory, in steps that leave checked values in the members for the
// next step. It keeps a view of the bytes and a reference to the schema, so both must outlive it.
// It serves for a single Ler, because m_blocos is appended to and never cleared.
class Leitor {
public:
    Leitor(QByteArrayView bytes, const Esquema& esquema, const QString& caminho)
        : m_b(bytes), m_esquema(esquema), m_caminho(caminho)
    {
    }

    QVector<Registro> Ler()
    {
        // The order is fixed. The header gives the limits for the descriptors, the descriptors
        // prove that the record size is not zero before the blocks divide by it, and only then are
        // the offsets used by Decodificar known to be inside the file.
        LerCabecalho();
        LerCampos();
        PercorrerBlocos();
        MapearEsquema();
        return Decodificar();
    }

private:
    // For bytes that break the format itself. Estranho is for a table that can be read but is not
    // the one the program expects.
    [[noreturn]] void Danificado(const QString& detalhe) const
    {
        throw ErroTarvik(
            QStringLiteral("O arquivo '%1' está danificado ou não é uma tabela Paradox: %2.").arg(m_caminho, detalhe));
    }
    [[noreturn]] void Estranho(const QString& detalhe) const
    {
        throw ErroTarvik(
            QStringLiteral("O arquivo '%1' não é uma tabela de pontos válida: %2.").arg(m_caminho, detalhe));
    }

    // Só chamados com deslocamentos já conferidos contra m_b.size().
    unsigned char U8(qsizetype p) const { return static_cast<unsigned char>(m_b[p]); }
    // Integers in the header and blocks have the least significant byte first, unlike the number
    // fields: bytes 34 12 give 0x1234.
    unsigned U16(qsizetype p) const { return U8(p) | (U8(p + 1) << 8); }
    std::uint32_t U32(qsizetype p) const { return U16(p) | (static_cast<std::uint32_t>(U16(p + 2)) << 16); }

    // The first size check covers every fixed offset below 0x58. The fields of the extension, at
    // 0x5C and 0x6A, may only be read after the header size has been checked against both the
    // extension and the file.
    void LerCabecalho()
    {
        const qsizetype n = m_b.size();
        if (n == 0)
            Danificado(QStringLiteral("o arquivo está vazio"));
        if (n < kCabecalhoComum)
            Danificado(QStringLiteral("o arquivo tem só %1 bytes, menos que um cabeçalho").arg(n));

        const unsigned tipoArquivo = U8(0x04);
        // The index gets its own message because choosing the .PX beside the .DB is an easy
        // mistake to make.
        if (tipoArquivo == 1)
            Danificado(QStringLiteral("é um índice primário (.PX), não o arquivo de dados"));
        if (tipoArquivo != 0 && tipoArquivo != 2)
            Danificado(QStringLiteral("tipo de arquivo desconhecido (%1)").arg(tipoArquivo));

        m_versao = U8(0x39);
        if (m_versao < 3 || m_versao > 12)
            Danificado(QStringLiteral("versão de formato desconhecida (%1)").arg(m_versao));
        // A extensão do cabeçalho existe a partir da versão 4.0 (identificador 5).
        m_temExtensao = m_versao >= 5;
        // The field descriptors begin right after the fixed part, at 0x78 with the extension or at
        // 0x58 without it.
        m_inicioCampos = m_temExtensao ? kCabecalhoDados : kCabecalhoComum;

        m_tamRegistro = static_cast<int>(U16(0x00));
        m_tamCabecalho = static_cast<qsizetype>(U16(0x02));
        // The lower limit guarantees that the extension lies inside the header, and the next check
        // that the header lies inside the file. Together they allow m_tamCabecalho to be used as a
        // bound from here on.
        if (m_tamCabecalho < m_inicioCampos)
            Danificado(QStringLiteral("tamanho de cabeçalho inválido (%1)").arg(m_tamCabecalho));
        if (m_tamCabecalho > n)
            Danificado(QStringLiteral("o cabeçalho declara %1 bytes, mas o arquivo tem só %2 (arquivo truncado?)")
                           .arg(m_tamCabecalho)
                           .arg(n));

        const unsigned kb = U8(0x05);
        if (kb < 1 || kb > 32)
            Danificado(QStringLiteral("tamanho de bloco inválido (%1 KB)").arg(kb));
        // The header states the size in KB, so a byte of 4 gives blocks of 4096 bytes. The range
        // above keeps this from being zero, as PercorrerBlocos divides by it.
        m_tamBloco = static_cast<int>(kb) * 1024;

        // These three values are still only what the file claims; PercorrerBlocos compares them
        // with the real size and with the chain.
        m_numRegistros = U32(0x06);
        m_numBlocos = static_cast<int>(U16(0x0C));
        m_primeiroBloco = static_cast<int>(U16(0x0E));

        m_numCampos = static_cast<int>(U16(0x21));
        if (m_numCampos < 1 || m_numCampos > 255)
            Danificado(QStringLiteral("número de campos inválido (%1)").arg(m_numCampos));

        // Sem senha: o campo vale zero, ou o marcador que manda olhar a extensão.
        std::uint32_t senha = U32(0x25);
        // The marker only has meaning when there is an extension to look at. In an older version
        // it stays as a non-zero value and the table is refused as protected.
        if (m_temExtensao && senha == kSemSenhaAqui)
            senha = U32(0x5C);
        if (senha != 0)
            throw ErroTarvik(QStringLiteral("O arquivo '%1' é uma tabela protegida por senha; o Tarvik não lê tabelas "
                                            "protegidas.")
                                 .arg(m_caminho));

        if (m_temExtensao) {
            const unsigned pagina = U16(0x6A);
            // Zero is taken as no page stated. In both accepted cases the text is decoded as 1252.
            if (pagina != 0 && pagina != 1252)
                Estranho(QStringLiteral("usa a página de código %1; só a 1252 é aceita").arg(pagina));
        }
    }

    // Reads the type and size pairs first, then jumps to the names, which are stored apart in the
    // same order and end in a zero byte.
    void LerCampos()
    {
        qsizetype p = m_inicioCampos;
        // Each descriptor takes two bytes, type and size. With 10 fields starting at 0x78 (120),
        // the header needs at least 140 bytes.
        if (p + 2 * qsizetype(m_numCampos) > m_tamCabecalho)
            Danificado(QStringLiteral("os descritores de %1 campos não cabem no cabeçalho").arg(m_numCampos));
        int soma = 0;
        m_campos.resize(m_numCampos);
        for (int i = 0; i < m_numCampos; ++i, p += 2) {
            CampoArquivo& c = m_campos[i];
            c.tipo = U8(p);
            const int t = TamanhoNoRegistro(c.tipo, U8(p + 1));
            if (t < 0)
                Danificado(QStringLiteral("o campo %1 tem tipo %2 com tamanho %3, que não existe")
                               .arg(i + 1)
                               .arg(c.tipo)
                               .arg(U8(p + 1)));
            c.tamanho = t;
            // The offset is the sum of the fields before it: a text of 10, a number and a logical
            // start at 0, 10 and 18, for a record of 19 bytes.
            c.deslocamento = soma;
            soma += t;
        }
        // This equality is what keeps every field inside the record. As each valid field has at
        // least one byte, it also proves that m_tamRegistro is not zero.
        if (soma != m_tamRegistro)
            Danificado(
                QStringLiteral("o tamanho do registro (%1) não é a soma dos campos (%2)").arg(m_tamRegistro).arg(soma));
        if (m_tamRegistro > m_tamBloco - kCabecalhoBloco)
            Danificado(QStringLiteral("o registro (%1 bytes) não cabe num bloco de %2 bytes")
                           .arg(m_tamRegistro)
                           .arg(m_tamBloco));

        // Ponteiro do nome da tabela, um ponteiro por nome de campo e o nome da tabela.
        p += 4 + 4 * qsizetype(m_numCampos) + (m_versao >= 12 ? 261 : 79);
        for (int i = 0; i < m_numCampos; ++i) {
            // The jump above or the previous name may have gone past the header. Without this test
            // the length given to memchr would be negative and turn into a huge size.
            if (p >= m_tamCabecalho)
                Danificado(QStringLiteral("faltam nomes de campo no cabeçalho"));
            const auto* ini = m_b.data() + p;
            // The search stops at the end of the header, so a name without its zero cannot run on
            // into the data blocks.
            const void* fim = std::memchr(ini, 0, static_cast<size_t>(m_tamCabecalho - p));
            if (!fim)
                Danificado(QStringLiteral("o nome do campo %1 não termina dentro do cabeçalho").arg(i + 1));
            const qsizetype tam = static_cast<const char*>(fim) - ini;
            m_campos[i].nome = DeCp1252(QByteArray(ini, tam));
            // Skips the name and its zero: a name of 4 letters moves p by 5.
            p += tam + 1;
        }
    }

    // Follows the chain of blocks from m_primeiroBloco. Blocks are numbered from 1 and a next
    // block of 0 ends the chain, so their order in the chain, not in the file, is the order of the
    // records.
    void PercorrerBlocos()
    {
        const qsizetype area = m_b.size() - m_tamCabecalho;
        // The division drops an incomplete block at the end, so every number from 1 to m_numBlocos
        // names a whole block. With a header of 2048, blocks of 4096 and a file of 12288 bytes,
        // 10240 are left and only 2 blocks fit.
        if (m_numBlocos > area / m_tamBloco)
            Danificado(QStringLiteral("o cabeçalho declara %1 blocos, mas o arquivo só tem lugar para %2 (arquivo "
                                      "truncado?)")
                           .arg(m_numBlocos)
                           .arg(area / m_tamBloco));
        if (m_primeiroBloco == 0) {
            if (m_numRegistros != 0)
                Danificado(
                    QStringLiteral("o cabeçalho declara %1 registros, mas nenhum bloco de dados").arg(m_numRegistros));
            return;
        }
        // One extra position because the numbering starts at 1.
        QVector<bool> visto(m_numBlocos + 1, false);
        std::uint64_t total = 0;
        int bloco = m_primeiroBloco;
        while (bloco != 0) {
            // Must come before visto is indexed and before the block's bytes are read.
            if (bloco > m_numBlocos)
                Danificado(QStringLiteral("a cadeia de blocos aponta para o bloco %1, fora do arquivo (%2 blocos)")
                               .arg(bloco)
                               .arg(m_numBlocos));
            // The record total alone would not stop a cycle of empty blocks, since it would never
            // grow.
            if (visto[bloco])
                Danificado(QStringLiteral("a cadeia de blocos volta ao bloco %1 (ciclo)").arg(bloco));
            visto[bloco] = true;
            // With a header of 2048 and blocks of 4096, block 3 starts at 2048 + 2 * 4096 = 10240.
            const qsizetype ini = m_tamCabecalho + qsizetype(bloco - 1) * m_tamBloco;
            const int proximo = static_cast<int>(U16(ini));
            // The signed cast matters: 0xFFED must be read as -19, an empty block, and not as the
            // offset 65517.
            const int ultimo = static_cast<std::int16_t>(U16(ini + 4));
            int regs = 0;
            // Deslocamento do último registro; negativo quando o bloco está vazio.
            if (ultimo >= 0) {
                if (ultimo % m_tamRegistro != 0)
                    Danificado(
                        QStringLiteral("o bloco %1 tem um tamanho de dados inválido (%2)").arg(bloco).arg(ultimo));
                // The offset is that of the last record, hence the plus one: with records of 19
                // bytes, 38 means three records, at 0, 19 and 38.
                regs = ultimo / m_tamRegistro + 1;
                if (kCabecalhoBloco + qsizetype(regs) * m_tamRegistro > m_tamBloco)
                    Danificado(
                        QStringLiteral("o bloco %1 declara %2 registros, mais do que cabem nele").arg(bloco).arg(regs));
            }
            total += static_cast<std::uint64_t>(regs);
            // Stops as soon as the declared count is passed, without walking the rest. The total
            // is then only a minimum, which is why the message below adds "ou mais".
            if (total > m_numRegistros)
                break;
            if (regs > 0)
                m_blocos.append({ini + kCabecalhoBloco, regs});
            bloco = proximo;
        }
        if (total != m_numRegistros)
            Danificado(QStringLiteral("o cabeçalho declara %1 registros, mas os blocos têm %2%3")
                           .arg(m_numRegistros)
                           .arg(total)
                           .arg(total > m_numRegistros ? QStringLiteral(" ou mais") : QString()));
    }

    // Ties each schema field to a file column by name, so the columns may be in another order and
    // extra ones are ignored.
    void MapearEsquema()
    {
        QSet<QString> nomes;
        for (const CampoArquivo& c : m_campos) {
            const QString chave = c.nome.toCaseFolded();
            // Two equal names would make the lookup below ambiguous. Empty names may repeat.
            if (!chave.isEmpty() && nomes.contains(chave))
                Danificado(QStringLiteral("o campo '%1' aparece duas vezes").arg(c.nome));
            nomes.insert(chave);
        }
        m_mapa.resize(m_esquema.campos.size());
        for (int i = 0; i < m_esquema.campos.size(); ++i) {
            const DefinicaoCampo& d = m_esquema.campos[i];
            int achado = -1;
            // Nomes de campo do Paradox não distinguem maiúsculas.
            for (int j = 0; j < m_campos.size() && achado < 0; ++j)
                if (m_campos[j].nome.compare(d.nome, Qt::CaseInsensitive) == 0)
                    achado = j;
            if (achado < 0)
                Estranho(QStringLiteral("falta o campo '%1' da tabela %2").arg(d.nome, m_esquema.nomeTabela));
            if (!TipoConfere(d.tipo, m_campos[achado].tipo))
                Estranho(QStringLiteral("o campo '%1' é do tipo %2, mas deveria ser do tipo %3")
                             .arg(d.nome, NomeTipo(m_campos[achado].tipo), NomeTipo(d.tipo)));
            m_mapa[i] = achado;
        }
    }

    // Adds exactly one value per schema field, in schema order, even when it is null; skipping one
    // would shift the values after it. There are no bounds tests here because the earlier steps
    // have made them all.
    QVector<Registro> Decodificar() const
    {
        QVector<Registro> regs;
        // This count can be trusted for the reservation because PercorrerBlocos has matched it
        // with records that really fit in the file.
        regs.reserve(static_cast<qsizetype>(m_numRegistros));
        const int nc = m_mapa.size();
        ValoresRegistro::Montador montador;
        for (const Bloco& b : m_blocos) {
            for (int r = 0; r < b.registros; ++r) {
                const char* reg = m_b.data() + b.inicio + qsizetype(r) * m_tamRegistro;
                for (int i = 0; i < nc; ++i) {
                    const CampoArquivo& c = m_campos[m_mapa[i]];
                    const char* p = reg + c.deslocamento;
                    switch (c.tipo) {
                    case kAlpha: {
                        // A text that fills the whole field has no zero at the end, so the search
                        // is limited to the field's width. An empty text becomes null.
                        const qsizetype tam = qstrnlen(p, static_cast<size_t>(c.tamanho));
                        if (tam == 0)
                            montador.Nulo();
                        else if (IgualEmLatin1(p, tam))
                            montador.TextoLatin1(p, tam); // o byte já é o caractere
                        else
                            montador.Texto(DeCp1252(QByteArray::fromRawData(p, tam)));
                        break;
                    }
                    case kNumber: {
                        double d = 0;
                        if (DecodificarNumero(p, &d))
                            montador.Numero(d);
                        else
                            montador.Nulo();
                        break;
                    }
                    case kLogical: {
                        const auto l = static_cast<unsigned char>(*p);
                        // 0x80 is false, 0x81 is true and zero is null. Any other byte stops the
                        // reading, with the record counted from 1 in the message.
                        if (l == 0x80 || l == 0x81)
                            montador.Logico(l == 0x81);
                        else if (l != 0)
                            Danificado(QStringLiteral("o registro %1 tem um valor lógico inválido (%2) no campo '%3'")
                                           .arg(regs.size() + 1)
                                           .arg(l)
                                           .arg(c.nome));
                        else
                            montador.Nulo();
                        break;
                    }
                    // TipoConfere does not let other types get here; if that changes, this still
                    // keeps one value per field.
                    default:
                        montador.Nulo();
                        break;
                    }
                }
                regs.append(Registro{montador.Pronto()});
            }
        }
        return regs;
    }

    QByteArrayView m_b;
    const Esquema& m_esquema;
    QString m_caminho;

    unsigned m_versao = 0;
    bool m_temExtensao = false;
    qsizetype m_inicioCampos = 0;
    qsizetype m_tamCabecalho = 0;
    int m_tamRegistro = 0;
    int m_tamBloco = 0;
    std::uint32_t m_numRegistros = 0;
    int m_numBlocos = 0;
    int m_primeiroBloco = 0;
    int m_numCampos = 0;
    QVector<CampoArquivo> m_campos;
    QVector<Bloco> m_blocos;
    QVector<int> m_mapa; // campo do esquema -> campo do arquivo
};

} // namespace

// Entry point for a table already in memory. It opens no file: caminho only appears in the
// messages. It returns all the records or throws ErroTarvik, never a partial list.
QVector<Registro> LerTabela(QByteArrayView bytes, const Esquema& esquema, const QString& caminho)
{
    return Leitor(bytes, esquema, caminho).Ler();
}

} // namespace paradox
