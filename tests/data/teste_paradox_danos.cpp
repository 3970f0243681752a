// Arquivos danificados ou estranhos: cada um dá ErroTarvik com o nome do arquivo e o
// motivo, sem travar, sem derrubar e sem mexer no arquivo.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "comum/apoio.h"
#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/paradox_formato.h"

namespace {

// Builds a small valid table in memory, spoils it in one chosen way per case and checks how the
// reader refuses it. Sample records feed the table builder, and the resulting bytes are patched at
// fixed offsets or replaced outright. The case table then goes through the disk reader, which must
// name the file and the reason, while the two later tests hand bytes straight to the in-memory
// parser. Every patch relies on the layout of the 30-record table, so changing the sample count or
// the schema shifts the offsets and the expected messages.
Registro Exemplo(const Esquema& e, int i)
{
    Registro r;
    // The column's position and type pick the value: column 0 gets a zero-padded key (i = 7 gives
    // P0007), so keys stay distinct, and text is cut to the field's declared size. Numbers vary
    // with both row and column, e.g. i = 4, j = 2 gives 4.0.
    for (int j = 0; j < e.campos.size(); ++j) {
        const DefinicaoCampo& d = e.campos[j];
        if (j == 0)
            r.valores.append(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
        else if (d.tipo == TipoCampo::Texto)
            r.valores.append(QStringLiteral("Descrição %1").arg(i).left(d.tamanho));
        else if (d.tipo == TipoCampo::Numero)
            r.valores.append(i * 1.5 - j);
        else
            r.valores.append((i + j) % 2 == 0);
    }
    return r;
}

// Row numbers run from 0 to n - 1, so 30 records carry the keys P0000 to P0029 in ascending order.
QVector<Registro> Exemplos(const Esquema& e, int n)
{
    QVector<Registro> r;
    for (int i = 0; i < n; ++i)
        r.append(Exemplo(e, i));
    return r;
}

// Overwrites two bytes in place, low byte first: 0xF000 is stored as 00 F0. Both p and p + 1 must
// lie inside the buffer, and bits of v above the sixteenth are lost.
void Por16(QByteArray& b, qsizetype p, unsigned v)
{
    b[p] = static_cast<char>(v & 0xFF);
    b[p + 1] = static_cast<char>(v >> 8);
}

// tbDados com 30 registros: cabeçalho de 2 KB e três blocos de 2 KB (11 + 11 + 8).
QByteArray TabelaValida() { return paradox::MontarTabela(EsquemaDados(), Exemplos(EsquemaDados(), 30), {}, 0).db; }

// First data block, right after the 2 KB header; adding another 0x800 reaches block 2.
constexpr qsizetype kBloco1 = 0x800;
// Start of the field descriptors, two bytes each: type, then size. Field 3 therefore has its size
// at kCampos + 2 * 2 + 1.
constexpr qsizetype kCampos = 0x78;
// Offset of 'Exclusão' inside a record: the widths of the columns before it add up to 140. The
// first record starts 6 bytes into the block, after the block's own header.
constexpr int kDeslocExclusao = 10 + 50 + 10 * 8;

struct Caso {
    const char* nome;
    // Called by the test to produce the bytes, so each case starts from its own buffer.
    std::function<QByteArray()> arquivo;
    // Piece of the expected message, decoded as UTF-8 before the comparison.
    const char* trecho;
};

// Applies the change to a freshly built valid table, so the refusal can only come from that change
// and no damage leaks between cases.
QByteArray Mudar(const std::function<void(QByteArray&)>& mudanca)
{
    QByteArray b = TabelaValida();
    mudanca(b);
    return b;
}

// A well-formed table with unrelated columns, stored under the expected file name: the format
// checks pass and the refusal has to come from comparing schemas.
Esquema Estranho()
{
    Esquema e;
    e.nomeTabela = QStringLiteral("clientes");
    e.arquivo = QStringLiteral("dadospec.DB");
    e.arquivoIndice = QStringLiteral("dadospec.PX");
    e.campos = {{QStringLiteral("Nome"), TipoCampo::Texto, 20},
                {QStringLiteral("Idade"), TipoCampo::Numero, 0},
                {QStringLiteral("Ativo"), TipoCampo::Logico, 0}};
    return e;
}

const std::vector<Caso>& Casos()
{
    // Built once, on first use. Some expected numbers follow from the layout: cutting 1000 of 8192
    // bytes leaves 5144 after the header, room for two whole 2048-byte blocks. A block's size word
    // holds (records - 1) * 173, so 20 * 173 declares 21 records where 11 fit, and 5 is no
    // multiple of 173.
    static const std::vector<Caso> casos = {
        {"arquivo vazio", [] { return QByteArray(); }, "o arquivo está vazio"},
        {"truncado em 100 bytes", [] { return TabelaValida().left(100); },
         "o cabeçalho declara 2048 bytes, mas o arquivo tem só 100"},
        {"truncado no meio de um bloco", [] { return TabelaValida().chopped(1000); },
         "declara 3 blocos, mas o arquivo só tem lugar para 2"},
        {"bytes aleatórios",
         [] {
             // The fixed seed yields the same bytes on each run, which keeps the expected message
             // stable.
             std::mt19937 g(1234);
             QByteArray b(4096, '\0');
             for (char& c : b)
                 c = static_cast<char>(g());
             return b;
         },
         "está danificado ou não é uma tabela Paradox"},
        {"número de campos 65535", [] { return Mudar([](QByteArray& b) { Por16(b, 0x21, 0xFFFF); }); },
         "número de campos inválido (65535)"},
        {"campo Number de tamanho 200", [] { return Mudar([](QByteArray& b) { b[kCampos + 2 * 2 + 1] = char(200); }); },
         "o campo 3 tem tipo 6 com tamanho 200"},
        {"campo Alpha de tamanho 0", [] { return Mudar([](QByteArray& b) { b[kCampos + 1] = 0; }); },
         "o campo 1 tem tipo 1 com tamanho 0"},
        {"tipo de campo desconhecido", [] { return Mudar([](QByteArray& b) { b[kCampos + 2 * 4] = 7; }); },
         "o campo 5 tem tipo 7"},
        {"byte trocado na senha", [] { return Mudar([](QByteArray& b) { b[0x25] = char(b[0x25] ^ 0x01); }); },
         "protegida por senha"},
        {"byte trocado na senha da extensão", [] { return Mudar([](QByteArray& b) { b[0x5D] = char(0x40); }); },
         "protegida por senha"},
        {"bloco que aponta para si mesmo", [] { return Mudar([](QByteArray& b) { Por16(b, kBloco1, 1); }); },
         "a cadeia de blocos volta ao bloco 1 (ciclo)"},
        {"ciclo entre dois blocos", [] { return Mudar([](QByteArray& b) { Por16(b, kBloco1 + 0x800, 1); }); },
         "a cadeia de blocos volta ao bloco 1 (ciclo)"},
        {"bloco fora do arquivo", [] { return Mudar([](QByteArray& b) { Por16(b, kBloco1, 99); }); },
         "aponta para o bloco 99, fora do arquivo (3 blocos)"},
        {"registros demais num bloco", [] { return Mudar([](QByteArray& b) { Por16(b, kBloco1 + 4, 20 * 173); }); },
         "o bloco 1 declara 21 registros, mais do que cabem nele"},
        {"tamanho de dados quebrado", [] { return Mudar([](QByteArray& b) { Por16(b, kBloco1 + 4, 5); }); },
         "o bloco 1 tem um tamanho de dados inválido (5)"},
        {"contagem de registros errada", [] { return Mudar([](QByteArray& b) { b[0x06] = 31; }); },
         "o cabeçalho declara 31 registros, mas os blocos têm 30"},
        {"registros sem blocos", [] { return Mudar([](QByteArray& b) { Por16(b, 0x0E, 0); }); },
         "declara 30 registros, mas nenhum bloco de dados"},
        {"tamanho do registro errado", [] { return Mudar([](QByteArray& b) { Por16(b, 0x00, 174); }); },
         "o tamanho do registro (174) não é a soma dos campos (173)"},
        {"cabeçalho maior que o arquivo", [] { return Mudar([](QByteArray& b) { Por16(b, 0x02, 0xF000); }); },
         "o cabeçalho declara 61440 bytes"},
        {"cabeçalho pequeno demais", [] { return Mudar([](QByteArray& b) { Por16(b, 0x02, 0x10); }); },
         "tamanho de cabeçalho inválido (16)"},
        {"bloco de 0 KB", [] { return Mudar([](QByteArray& b) { b[0x05] = 0; }); }, "tamanho de bloco inválido (0 KB)"},
        {"mais blocos que o arquivo", [] { return Mudar([](QByteArray& b) { Por16(b, 0x0C, 10); }); },
         "declara 10 blocos"},
        {"versão desconhecida", [] { return Mudar([](QByteArray& b) { b[0x39] = 0x20; }); },
         "versão de formato desconhecida (32)"},
        {"índice no lugar do .DB",
         [] { return paradox::MontarTabela(EsquemaDados(), Exemplos(EsquemaDados(), 3), {}, 0).px; },
         "é um índice primário (.PX)"},
        {"nomes de campo sem fim",
         [] { return Mudar([](QByteArray& b) { b.replace(0x1F9, 0x800 - 0x1F9, QByteArray(0x800 - 0x1F9, 'x')); }); },
         "não termina dentro do cabeçalho"},
        {"nome de campo repetido",
         [] {
             return Mudar([](QByteArray& b) {
                 // Replacing one letter keeps the name's length, so nothing after it moves; the
                 // result collides with the existing 'N_Imagem'.
                 const qsizetype p = b.indexOf(QByteArray("E_Imagem"));
                 b[p] = 'N';
             });
         },
         "o campo 'N_Imagem' aparece duas vezes"},
        {"valor lógico inválido", [] { return Mudar([](QByteArray& b) { b[kBloco1 + 6 + kDeslocExclusao] = 5; }); },
         "o registro 1 tem um valor lógico inválido (5) no campo 'Exclusão'"},
        {"página de código 437", [] { return Mudar([](QByteArray& b) { Por16(b, 0x6A, 437); }); },
         "não é uma tabela de pontos válida: usa a página de código 437"},
        {"tabela de outro programa",
         [] {
             Registro r;
             r.valores = {QStringLiteral("Ana"), 30.0, true};
             return paradox::MontarTabela(Estranho(), {r}, {}, 0).db;
         },
         "não é uma tabela de pontos válida: falta o campo 'Ponto' da tabela tbDados"},
        {"a outra tabela de pontos",
         [] { return paradox::MontarTabela(EsquemaNbr(), Exemplos(EsquemaNbr(), 4), {}, 0).db; },
         "falta o campo 'Ponto'"},
        {"campo de tipo trocado",
         [] {
             Esquema e = EsquemaDados();
             e.campos[2].tipo = TipoCampo::Logico;
             // These rows come from the original schema and hold a number in column 2, so the loop
             // below swaps in a logical value to match the altered type.
             QVector<Registro> regs = Exemplos(EsquemaDados(), 2);
             for (Registro& r : regs)
                 r.valores[2] = true;
             return paradox::MontarTabela(e, regs, {}, 0).db;
         },
         "o campo 'E_Imagem' é do tipo lógico, mas deveria ser do tipo número"},
    };
    return casos;
}

TEST(ParadoxDanos, CadaDanoDaErroComONomeDoArquivoSemMexerNele)
{
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        // A new folder per case, so the final listing can demand exactly one file.
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("dadospec.DB"));
        const QByteArray bytes = c.arquivo();
        apoio::GravarArquivo(caminho, bytes);
        // Taken after writing and before reading, so a later difference can only come from the
        // reader.
        const QDateTime hora = QFileInfo(caminho).lastModified();
        try {
            ArmazemParadox::Ler(dir.path(), EsquemaDados());
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "leu o arquivo";
        } catch (const ErroTarvik& erro) {
            EXPECT_TRUE(
                erro.Mensagem().startsWith(QStringLiteral("O arquivo '%1' ").arg(QDir::toNativeSeparators(caminho))))
                << erro.what();
            EXPECT_TRUE(erro.Mensagem().contains(QString::fromUtf8(c.trecho))) << erro.what();
        }
        EXPECT_EQ(apoio::LerArquivo(caminho), bytes);
        EXPECT_EQ(QFileInfo(caminho).lastModified(), hora);
        // Hidden files are listed too, to catch any lock or temporary file left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dadospec.DB")});
    }
}

TEST(ParadoxDanos, TodoArquivoTruncadoERecusado)
{
    const QByteArray b = TabelaValida();
    // Proves the full table is readable first; otherwise the refusals below would say nothing
    // about truncation.
    ASSERT_EQ(paradox::LerTabela(b, EsquemaDados(), QStringLiteral("x.DB")).size(), 30);
    // Tries each proper prefix, from the empty buffer to one byte short of the whole.
    for (qsizetype n = 0; n < b.size(); ++n)
        EXPECT_THROW(paradox::LerTabela(QByteArrayView(b).first(n), EsquemaDados(), QStringLiteral("x.DB")), ErroTarvik)
            << n;
}

// Um byte trocado em qualquer lugar: ou lê, ou dá ErroTarvik; nunca outra coisa (sob
// AddressSanitizer, nenhum acesso fora do buffer).
TEST(ParadoxDanos, ByteTrocadoEmQualquerLugarNuncaDerruba)
{
    const QByteArray valido = TabelaValida();
    std::mt19937 g(20240611);
    int recusados = 0;
    for (int k = 0; k < 4000; ++k) {
        QByteArray b = valido;
        // The first 2000 rounds hit only the first 512 bytes, where the header fields sit; the
        // rest are spread over the whole file.
        const auto p = static_cast<qsizetype>(g() % static_cast<unsigned>(k < 2000 ? 0x200 : b.size()));
        // The mask runs from 1 to 255, never 0, so the byte really changes.
        b[p] = static_cast<char>(b[p] ^ static_cast<char>(1 + g() % 255));
        try {
            const QVector<Registro> regs = paradox::LerTabela(b, EsquemaDados(), QStringLiteral("x.DB"));
            // A changed byte may go unnoticed inside a value, but must not yield more records than
            // were written.
            EXPECT_LE(regs.size(), 30);
        } catch (const ErroTarvik&) {
            ++recusados;
        }
    }
    // Guards against a reader that accepts everything, which would otherwise pass the loop.
    EXPECT_GT(recusados, 0);
}

} // namespace
