// Tabelas Paradox: ida e volta de cada tipo, bytes gravados, campos pelo nome, criação da
// tabela vazia e gravações recusadas.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <bit>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "comum/apoio.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/ArmazemParadox.h"
#include "data/paradox_formato.h"

namespace {

// Text for failure messages. Seventeen significant digits tell apart two different doubles, and
// the quotes separate a text from the word used for null.
QString Mostrar(const ValorCampo& v)
{
    if (const double* d = std::get_if<double>(&v))
        return QString::number(*d, 'g', 17);
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("verdadeiro") : QStringLiteral("falso");
    if (const QString* s = std::get_if<QString>(&v))
        return QLatin1Char('"') + *s + QLatin1Char('"');
    return QStringLiteral("nulo");
}

// Números comparados bit a bit: -0 e 0 são valores distintos no arquivo.
bool MesmoValor(const ValorCampo& a, const ValorCampo& b)
{
    // Equal indexes mean that both hold the same type, so the std::get below cannot throw.
    if (a.index() != b.index())
        return false;
    if (const double* x = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

// Returns an AssertionResult so that a failure names the record, the field and both values,
// instead of just saying false.
testing::AssertionResult MesmosRegistros(const QVector<Registro>& obtido, const QVector<Registro>& esperado,
                                         const Esquema& e)
{
    // Sizes are compared first because the loops index both lists with the same positions.
    if (obtido.size() != esperado.size())
        return testing::AssertionFailure() << obtido.size() << " registros, esperados " << esperado.size();
    for (int i = 0; i < obtido.size(); ++i) {
        if (obtido[i].valores.size() != esperado[i].valores.size())
            return testing::AssertionFailure() << "registro " << i << " com " << obtido[i].valores.size() << " valores";
        for (int j = 0; j < obtido[i].valores.size(); ++j)
            if (!MesmoValor(obtido[i].valores[j], esperado[i].valores[j]))
                return testing::AssertionFailure() << "registro " << i << ", campo " << e.campos[j].nome.toStdString()
                                                   << ": " << Mostrar(obtido[i].valores[j]).toStdString()
                                                   << " em vez de " << Mostrar(esperado[i].valores[j]).toStdString();
    }
    return testing::AssertionSuccess();
}

// Registro com um valor por campo, dado por nome; os demais ficam nulos.
Registro Com(const Esquema& e, std::initializer_list<std::pair<const char*, ValorCampo>> valores)
{
    Registro r;
    r.valores.resize(e.campos.size());
    for (const auto& [nome, v] : valores) {
        const int i = e.IndiceCampo(QString::fromUtf8(nome));
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void. The test below
        // then keeps an unknown name from writing at index -1.
        EXPECT_GE(i, 0) << nome;
        if (i >= 0)
            r.valores[i] = v;
    }
    return r;
}

// Registro variado e determinístico: nulos, negativos, acentos e os três lógicos.
Registro Exemplo(const Esquema& e, int i)
{
    static const QString descricoes[] = {QStringLiteral("Marco São João"), QStringLiteral("Canto da cerca — açude"),
                                         QString(), QStringLiteral("Pé de ipê \"grande\""),
                                         QStringLiteral("Ñandú €uro ©")};
    Registro r;
    for (int j = 0; j < e.campos.size(); ++j) {
        const DefinicaoCampo& d = e.campos[j];
        ValorCampo v;
        if (j == 0) {
            // P000000, P000001 and so on: seven characters, within the ten of the key, and
            // zero-padded so that the records are generated in ascending key order, as the writer
            // requires.
            v = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        } else if (d.tipo == TipoCampo::Texto) {
            const QString s = descricoes[(i + j) % 5].left(d.tamanho);
            // An empty text stays null here because the format would give it back as null, and the
            // comparison would fail.
            if (!s.isEmpty())
                v = s;
        } else if (d.tipo == TipoCampo::Numero) {
            // Record 1, field 2: the sum 3 is odd, so the value is -(7000000 + 10.125 + 0.0002) =
            // -7000010.1252. A sum that is a multiple of 7 leaves the field null.
            if ((i + j) % 7 != 0)
                v = ((i + j) % 2 ? -1.0 : 1.0) * (7000000.0 + i * 10.125 + j * 0.0001);
        } else if ((i + j) % 3 != 0) {
            // The remainder by 3 picks the state: sum 6 is null, 7 is false and 8 is true.
            v = (i + j) % 3 == 2;
        }
        r.valores.append(v);
    }
    return r;
}

QVector<Registro> Exemplos(const Esquema& e, int n)
{
    QVector<Registro> r;
    for (int i = 0; i < n; ++i)
        r.append(Exemplo(e, i));
    return r;
}

unsigned U16(const QByteArray& b, qsizetype p)
{
    // Little-endian: the bytes 00 08 give 0x0800. The casts avoid sign extension of bytes from
    // 0x80 up.
    return static_cast<unsigned char>(b[p]) | (static_cast<unsigned char>(b[p + 1]) << 8);
}

// Deslocamento de um campo no registro, pelos tamanhos do formato.
int DeslocamentoCampo(const Esquema& e, int campo)
{
    // A text takes its declared width, a number 8 bytes and a logical 1. In tbDados, field 2
    // starts at 10 + 50 = 60.
    int d = 0;
    for (int j = 0; j < campo; ++j)
        d += e.campos[j].tipo == TipoCampo::Texto ? e.campos[j].tamanho
                                                  : (e.campos[j].tipo == TipoCampo::Numero ? 8 : 1);
    return d;
}

// gtest builds a new fixture for each test, so each one starts with an empty folder that goes away
// with it.
class ParadoxTeste : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Caminho(const QString& nome) const { return dir.filePath(nome); }
};

// Writes four records with extreme values and reads them back, for both tables. The expected list
// differs from the written one just where the format cannot keep the value.
TEST_F(ParadoxTeste, IdaEVoltaDeCadaTipoNasDuasTabelas)
{
    ASSERT_TRUE(dir.isValid());
    for (const Esquema* e : {&EsquemaDados(), &EsquemaNbr()}) {
        SCOPED_TRACE(e->nomeTabela.toStdString());
        const QString chave = e->campos[0].nome;
        const QString num = e->campos[2].nome; // primeiro campo numérico
        const QString num2 = e->campos[3].nome;
        // The two schemas spell this field differently, with and without the accents.
        const QString log =
            e->nomeTabela == QLatin1String("tbDados") ? QStringLiteral("Exclusão") : QStringLiteral("Exclusao");
        const QString ultimo = e->campos.last().nome; // texto de 5
        auto reg = [&](std::initializer_list<std::pair<QString, ValorCampo>> vs) {
            Registro r;
            r.valores.resize(e->campos.size());
            for (const auto& [n, v] : vs)
                r.valores[e->IndiceCampo(n)] = v;
            return r;
        };
        // Twenty characters of prefix plus 40 times é make 60, ten more than the field holds.
        const QString longa = QStringLiteral("Descrição comprida: %1").arg(QString(40, QChar(u'é')));
        // The keys are already in ascending order, since Gravar refuses a list out of order. The
        // fourth record leaves its numbers and logicals null.
        const QVector<Registro> gravados = {
            reg({{chave, QStringLiteral("ABCDEFGHIJKLM")},
                 {QStringLiteral("Descrição"), longa},
                 {num, 1e300},
                 {num2, -4.9e-324},
                 {log, true},
                 {ultimo, QStringLiteral("123456")}}),
            reg({{chave, QStringLiteral("Marco-ç1")},
                 {QStringLiteral("Descrição"), QStringLiteral("Marco São João")},
                 {num, -1234567.8912},
                 {num2, 0.0},
                 {log, false},
                 {ultimo, QStringLiteral("€ÿ")}}),
            reg({{chave, QStringLiteral("Marco-ç2")},
                 {QStringLiteral("Descrição"), QStringLiteral("fora: łő 中")},
                 {num, -0.0},
                 {num2, DBL_MAX}}),
            reg({{chave, QStringLiteral("Z")}, {QStringLiteral("Descrição"), QString()}}),
        };
        QVector<Registro> esperados = gravados;
        // Texts are cut to the field width without an error: 13 characters to 10 here, and 6 to 5
        // in the last field.
        esperados[0].valores[0] = QStringLiteral("ABCDEFGHIJ");
        esperados[0].valores[1] = longa.left(50);
        esperados[0].valores[e->IndiceCampo(ultimo)] = QStringLiteral("12345");
        // Characters outside code page 1252 turn into one question mark each: ł, ő and 中. The €
        // and ÿ of the second record exist in that page and come back unchanged.
        esperados[2].valores[1] = QStringLiteral("fora: ?? ?");
        esperados[3].valores[1] = std::monostate{}; // texto vazio é nulo no formato

        ArmazemParadox::Gravar(dir.path(), *e, gravados);
        EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), *e), esperados, *e));
    }
}

TEST_F(ParadoxTeste, IdaEVoltaDeDezMilRegistros)
{
    // At 11 records per block this takes 910 blocks, so reading has to cross many block
    // boundaries.
    const QVector<Registro> regs = Exemplos(EsquemaDados(), 10000);
    ArmazemParadox::Gravar(dir.path(), EsquemaDados(), regs);
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), EsquemaDados()), regs, EsquemaDados()));
}

// Bytes no arquivo, independentes do nosso leitor.
TEST_F(ParadoxTeste, NumerosLogicosETextosNoFormatoDoArquivo)
{
    struct Caso {
        ValorCampo numero;
        const char* bytesNumero;
        ValorCampo logico;
        unsigned char byteLogico;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The number is stored with its high byte first. A positive one has the sign bit flipped: 1.0
    // is 3ff0... in IEEE 754 and becomes bff0.... A negative one has its bits inverted: -1.0 is
    // bff0... and becomes 400fff.... Zero therefore starts with 80, which leaves eight zero bytes
    // free to mean null. Logicals follow the same idea: 0x81 true, 0x80 false, 0x00 null.
    const Caso casos[] = {
        {1.0, "bff0000000000000", true, 0x81},
        {-1.0, "400fffffffffffff", false, 0x80},
        {0.0, "8000000000000000", std::monostate{}, 0x00},
        {-0.0, "7fffffffffffffff", true, 0x81},
        {100.0, "c059000000000000", false, 0x80},
        {-2.5, "3ffbffffffffffff", true, 0x81},
        {std::monostate{}, "0000000000000000", true, 0x81},
        {nan, "0000000000000000", true, 0x81}, // NaN não tem como ir para o arquivo: nulo
    };
    const Esquema& e = EsquemaDados();
    QVector<Registro> regs;
    for (int i = 0; i < int(std::size(casos)); ++i)
        regs.append(Com(e, {{"Ponto", QStringLiteral("K%1").arg(i)},
                            {"Descrição", QStringLiteral("São João")},
                            {"E_Imagem", casos[i].numero},
                            {"Exclusão", casos[i].logico}}));
    ArmazemParadox::Gravar(dir.path(), e, regs);
    const QByteArray db = apoio::LerArquivo(Caminho(QStringLiteral("dadospec.DB")));
    // The header takes 0x800 bytes, so a larger file has at least some data after it, and the
    // fixed offsets read below exist.
    ASSERT_GT(db.size(), 0x800);
    const qsizetype cabecalho = U16(db, 2);
    const int tamRegistro = static_cast<int>(U16(db, 0));
    // Key, description, 13 numbers of 8 bytes, 4 logicals of 1 byte and the final text of 5: 173
    // bytes.
    EXPECT_EQ(tamRegistro, 10 + 50 + 13 * 8 + 4 + 5);
    EXPECT_EQ(static_cast<unsigned char>(db[0x39]), 0x0C); // nível 7
    EXPECT_EQ(U16(db, 0x6A), 1252u);                       // página de código
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(i);
        // The 6 bytes are the header of the data block. The eight records fit in the first block,
        // which holds 11, so no other block header comes between them.
        const qsizetype reg = cabecalho + 6 + qsizetype(i) * tamRegistro;
        EXPECT_EQ(db.mid(reg + DeslocamentoCampo(e, 2), 8).toHex(), QByteArray(casos[i].bytesNumero));
        EXPECT_EQ(static_cast<unsigned char>(db[reg + DeslocamentoCampo(e, e.IndiceCampo(QStringLiteral("Exclusão")))]),
                  casos[i].byteLogico);
        QByteArray desc("S\xe3o Jo\xe3o");
        // A text shorter than its field is filled with zero bytes. "São João" takes 8 bytes in
        // code page 1252, one per character.
        desc.append(50 - desc.size(), '\0');
        EXPECT_EQ(db.mid(reg + 10, 50), desc);
        // Two characters of key and eight zeros fill the ten bytes of the first field.
        EXPECT_EQ(db.mid(reg, 10), QByteArray("K") + QByteArray::number(i) + QByteArray(8, '\0'));
    }
}

// Tabela de versão mais antiga, como as gravadas pelos motores de antes do nível 7: nome
// da tabela com 79 bytes e, até a versão 3.5, sem a extensão de 0x58 a 0x77.
QByteArray NaVersao(QByteArray db, unsigned char id, int numCampos)
{
    // Where the table name starts in the level 7 header. With 20 fields: 120 + 40 + 4 + 80 = 244.
    const qsizetype nomeTabela = 0x78 + 2 * numCampos + 4 + 4 * numCampos;
    // O que sai do meio volta como zeros no fim do cabeçalho, que mantém seus 2 KB.
    db.remove(nomeTabela + 79, 261 - 79);
    // After the removal, this position is exactly the end of the shortened header, so the data
    // blocks return to offset 0x800.
    db.insert(0x800 - (261 - 79), QByteArray(261 - 79, '\0'));
    // This has to come after the change to the name: removing these 0x20 bytes moves the name back
    // and would make nomeTabela point to the wrong place.
    if (id < 5) {
        db.remove(0x58, 0x20);
        db.insert(0x800 - 0x20, QByteArray(0x20, '\0'));
        db.replace(0x25, 4, QByteArray(4, '\0')); // senha zero, sem o marcador da extensão
    }
    db[0x39] = static_cast<char>(id);
    return db;
}

// Rewrites one level 7 table in memory in the layout of each older version and expects the same
// records from all of them.
TEST(ParadoxVersoes, TabelasDeVersoesAnterioresSaoLidas)
{
    const Esquema& e = EsquemaDados();
    const QVector<Registro> regs = Exemplos(e, 40);
    const QByteArray nivel7 = paradox::MontarTabela(e, regs, {}, 0).db;
    for (unsigned char id : {0x0C, 0x0B, 0x0A, 0x09, 0x05, 0x04, 0x03}) {
        SCOPED_TRACE(int(id));
        // The unchanged level 7 table goes through the same loop as a control.
        const QByteArray db = id == 0x0C ? nivel7 : NaVersao(nivel7, id, e.campos.size());
        // The bytes removed and inserted have to balance, or the blocks would not be where the
        // header says.
        ASSERT_EQ(db.size(), nivel7.size());
        EXPECT_TRUE(MesmosRegistros(paradox::LerTabela(db, e, QStringLiteral("x.DB")), regs, e));
    }
}

TEST(ParadoxNumero, CodificaEDecodificaSemPerda)
{
    // Covers both zeros, the smallest subnormals, the smallest normals and the largest finite
    // values, with both signs.
    const double valores[] = {0.0,   -0.0,   1.0,    -1.0,    0.1,     -0.1,     123456789.0001, -7e6,
                              1e308, -1e308, 5e-324, -5e-324, DBL_MAX, -DBL_MAX, DBL_MIN,        -DBL_MIN};
    char b[8];
    for (double v : valores) {
        paradox::CodificarNumero(v, b);
        // A starting value that is not in the list, so a decoder that returned true without
        // writing the result would fail.
        double lido = 42;
        ASSERT_TRUE(paradox::DecodificarNumero(b, &lido)) << v;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lido), std::bit_cast<std::uint64_t>(v)) << v;
    }
    // A ordem dos bytes é a ordem dos números (é o que o índice do Paradox supõe).
    for (size_t i = 0; i + 1 < std::size(valores); ++i)
        for (size_t j = 0; j < std::size(valores); ++j) {
            char x[8], y[8];
            paradox::CodificarNumero(valores[i], x);
            paradox::CodificarNumero(valores[j], y);
            // memcmp compares unsigned bytes from the first on, so the order holds because the
            // most significant byte is stored first.
            const int cmp = std::memcmp(x, y, 8);
            if (valores[i] < valores[j]) {
                EXPECT_LT(cmp, 0) << valores[i] << " " << valores[j];
            } else if (valores[i] > valores[j]) {
                // 0.0 and -0.0 are equal as doubles but differ in bytes. Neither branch applies to
                // that pair, so its order is not checked.
                EXPECT_GT(cmp, 0) << valores[i] << " " << valores[j];
            }
        }
}

TEST_F(ParadoxTeste, CamposAchadosPeloNomeEmQualquerOrdemECaixa)
{
    // Mesma tabela com os campos (fora a chave) em ordem inversa, nomes em maiúsculas e um
    // campo a mais que o Tarvik não conhece.
    const Esquema& nbr = EsquemaNbr();
    // Copying the schema keeps the table name, so this variant is written to the same file that
    // the reader of nbr will open.
    Esquema outro = nbr;
    outro.campos.clear();
    // The key stays first.
    outro.campos.append(nbr.campos[0]);
    outro.campos.append({QStringLiteral("Observação"), TipoCampo::Texto, 20});
    for (int j = nbr.campos.size() - 1; j >= 1; --j) {
        DefinicaoCampo d = nbr.campos[j];
        // Upper case also changes the accented letters: Descrição becomes DESCRIÇÃO and must still
        // be found.
        d.nome = d.nome.toUpper();
        outro.campos.append(d);
    }
    QVector<Registro> noOutro;
    QVector<Registro> esperados = Exemplos(nbr, 40);
    for (const Registro& r : esperados) {
        Registro x;
        x.valores.append(r.valores[0]);
        // The values follow the order of outro: key, extra field, then the rest backwards. A
        // reader that went by position would put them in the wrong fields.
        x.valores.append(QStringLiteral("não usado"));
        for (int j = nbr.campos.size() - 1; j >= 1; --j)
            x.valores.append(r.valores[j]);
        noOutro.append(x);
    }
    ArmazemParadox::Gravar(dir.path(), outro, noOutro);
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), nbr), esperados, nbr));
}

TEST_F(ParadoxTeste, LeSoODbSemOIndice)
{
    const QVector<Registro> regs = Exemplos(EsquemaNbr(), 25);
    ArmazemParadox::Gravar(dir.path(), EsquemaNbr(), regs);
    // ASSERT also confirms that Gravar had created the index, otherwise the test would prove
    // nothing.
    ASSERT_TRUE(QFile::remove(Caminho(QStringLiteral("dadosnbr.PX"))));
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), EsquemaNbr()), regs, EsquemaNbr()));
}

TEST_F(ParadoxTeste, ArquivosComOutraCaixaSaoUsados)
{
    const QVector<Registro> velhos = Exemplos(EsquemaDados(), 5);
    ArmazemParadox::Gravar(dir.path(), EsquemaDados(), velhos);
    // On a file system that distinguishes case, this name no longer matches the one in the schema,
    // so the reader has to search the folder.
    ASSERT_TRUE(QFile::rename(Caminho(QStringLiteral("dadospec.DB")), Caminho(QStringLiteral("DADOSPEC.DB"))));
    ASSERT_TRUE(QFile::rename(Caminho(QStringLiteral("dadospec.PX")), Caminho(QStringLiteral("DADOSPEC.PX"))));
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), EsquemaDados()), velhos, EsquemaDados()));

    const QVector<Registro> novos = Exemplos(EsquemaDados(), 9);
    ArmazemParadox::Gravar(dir.path(), EsquemaDados(), novos);
    // The second write must reuse the names found. A new lower-case pair beside the old one would
    // show up in this exact list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("DADOSPEC.DB"), QStringLiteral("DADOSPEC.PX")}));
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), EsquemaDados()), novos, EsquemaDados()));
}

TEST_F(ParadoxTeste, GravarTrocaOsArquivosSemDeixarTemporariosEMantemPermissoes)
{
    ArmazemParadox::Gravar(dir.path(), EsquemaNbr(), Exemplos(EsquemaNbr(), 3));
    // Differs from the usual permissions of a new file, so the check at the end can tell whether
    // they were carried over.
    const QFileDevice::Permissions perm = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Caminho(QStringLiteral("dadosnbr.DB")), perm));
    const QVector<Registro> novos = Exemplos(EsquemaNbr(), 300);
    ArmazemParadox::Gravar(dir.path(), EsquemaNbr(), novos);
    // Hidden files are included because a temporary left behind may start with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX")}));
    // Só os bits de dono, grupo e outros (os de "usuário" repetem os de dono).
    const auto bits = QFileDevice::Permissions::fromInt(0x7077);
    // A replacement file starts with permissions of its own, so they have to be copied from the
    // old one before or after the swap.
    EXPECT_EQ(QFile::permissions(Caminho(QStringLiteral("dadosnbr.DB"))) & bits, perm);
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(dir.path(), EsquemaNbr()), novos, EsquemaNbr()));
}

TEST_F(ParadoxTeste, CriarVaziaSeFaltarCriaUmaVezENuncaTrocaOQueExiste)
{
    // Neither level of this path exists. CriarVaziaSeFaltar makes the folders, while Gravar
    // refuses a missing one.
    const QString pasta = Caminho(QStringLiteral("novo/projeto"));
    ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaDados());
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/dadospec.DB")));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/dadospec.PX")));
    EXPECT_TRUE(ArmazemParadox::Ler(pasta, EsquemaDados()).isEmpty());

    const QVector<Registro> regs = Exemplos(EsquemaDados(), 12);
    ArmazemParadox::Gravar(pasta, EsquemaDados(), regs);
    // Comparing bytes, and not just records, also catches a table rewritten with the same content.
    const QByteArray antes = apoio::LerArquivo(pasta + QStringLiteral("/dadospec.DB"));
    ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaDados());
    EXPECT_EQ(apoio::LerArquivo(pasta + QStringLiteral("/dadospec.DB")), antes);
    EXPECT_TRUE(MesmosRegistros(ArmazemParadox::Ler(pasta, EsquemaDados()), regs, EsquemaDados()));

    // Um .DB danificado também fica como está: quem abrir verá o erro.
    apoio::GravarArquivo(pasta + QStringLiteral("/dadosnbr.DB"), QByteArray("lixo"));
    ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaNbr());
    EXPECT_EQ(apoio::LerArquivo(pasta + QStringLiteral("/dadosnbr.DB")), QByteArray("lixo"));
    // Finding the .DB is enough to stop: no index is created beside a file that was not written by
    // this call.
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/dadosnbr.PX")));
}

// Tries one invalid list after another over a valid table. Each refusal must name the file and the
// reason, and leave both files with the same bytes.
TEST_F(ParadoxTeste, GravacaoRecusadaDeixaOsArquivosAntigos)
{
    const Esquema& e = EsquemaDados();
    struct Caso {
        const char* nome;
        QVector<Registro> registros;
        const char* trecho;
    };
    Registro curto;
    // Three null values where the schema has 20 fields.
    curto.valores.resize(3);
    // In the second case the keys differ as typed but are equal once cut to ten characters, so the
    // check for duplicates has to look at the stored form.
    const Caso casos[] = {
        {"chave repetida",
         {Com(e, {{"Ponto", QStringLiteral("A")}}), Com(e, {{"Ponto", QStringLiteral("A")}})},
         "a chave 'A' aparece mais de uma vez"},
        {"repetida depois do corte",
         {Com(e, {{"Ponto", QStringLiteral("ABCDEFGHIJ1")}}), Com(e, {{"Ponto", QStringLiteral("ABCDEFGHIJ2")}})},
         "a chave 'ABCDEFGHIJ' aparece mais de uma vez"},
        {"fora de ordem",
         {Com(e, {{"Ponto", QStringLiteral("B")}}), Com(e, {{"Ponto", QStringLiteral("A")}})},
         "chave 'A' está fora da ordem"},
        {"texto em campo numérico",
         {Com(e, {{"Ponto", QStringLiteral("A")}, {"E_Imagem", QStringLiteral("1,5")}})},
         "valor de tipo errado no campo 'E_Imagem'"},
        {"lógico em campo de texto",
         {Com(e, {{"Ponto", QStringLiteral("A")}, {"Descrição", true}})},
         "valor de tipo errado no campo 'Descrição'"},
        {"valores de menos", {curto}, "o registro 1 tem 3 valores em vez de 20"},
    };
    const QVector<Registro> antigos = Exemplos(e, 7);
    ArmazemParadox::Gravar(dir.path(), e, antigos);
    // Both files are kept because the data and the index must stay in step with each other.
    const QByteArray db = apoio::LerArquivo(Caminho(QStringLiteral("dadospec.DB")));
    const QByteArray px = apoio::LerArquivo(Caminho(QStringLiteral("dadospec.PX")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            ArmazemParadox::Gravar(dir.path(), e, c.registros);
            // Not FAIL, so the comparisons after the catch still run and show whether the files
            // were changed.
            ADD_FAILURE() << "gravou";
        } catch (const ErroTarvik& erro) {
            // Messages show the path with the separators of the platform, so the expected text is
            // converted too.
            EXPECT_TRUE(erro.Mensagem().contains(QDir::toNativeSeparators(Caminho(QStringLiteral("dadospec.DB")))))
                << erro.what();
            EXPECT_TRUE(erro.Mensagem().contains(QString::fromUtf8(c.trecho))) << erro.what();
        }
        EXPECT_EQ(apoio::LerArquivo(Caminho(QStringLiteral("dadospec.DB"))), db);
        EXPECT_EQ(apoio::LerArquivo(Caminho(QStringLiteral("dadospec.PX"))), px);
        // Just the .DB and the .PX may remain, with no temporary from the refused write.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST_F(ParadoxTeste, GravarNumaPastaQueNaoExisteNomeiaOArquivo)
{
    const QString pasta = Caminho(QStringLiteral("nao/existe"));
    try {
        ArmazemParadox::Gravar(pasta, EsquemaNbr(), Exemplos(EsquemaNbr(), 2));
        FAIL() << "gravou";
    } catch (const ErroTarvik& erro) {
        // The whole message is compared, since the text does not depend on the system's own
        // wording.
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Não foi possível gravar '%1': a pasta não existe.")
                                       .arg(QDir::toNativeSeparators(pasta + QStringLiteral("/dadosnbr.DB"))));
    }
    // The refusal must not leave the missing folder half created.
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

TEST_F(ParadoxTeste, ArquivoQueFaltaNomeiaOArquivo)
{
    try {
        ArmazemParadox::Ler(dir.path(), EsquemaDados());
        FAIL() << "leu";
    } catch (const ErroTarvik& erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Arquivo não encontrado: '%1'.")
                                       .arg(QDir::toNativeSeparators(Caminho(QStringLiteral("dadospec.DB")))));
    }
}

TEST_F(ParadoxTeste, PastaNoLugarDoArquivoNomeiaOArquivo)
{
    // The name exists but is a folder, so a check for existence alone would let it through to the
    // read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dadospec.DB")));
    try {
        ArmazemParadox::Ler(dir.path(), EsquemaDados());
        FAIL() << "leu";
    } catch (const ErroTarvik& erro) {
        // Only the path is required in the message; the reason is left open.
        EXPECT_TRUE(erro.Mensagem().contains(QDir::toNativeSeparators(Caminho(QStringLiteral("dadospec.DB")))))
            << erro.what();
    }
}

} // namespace

TEST(ParadoxLimite, RegistrosPorBlocoVezesOMaximoDeBlocos)
{
    // 173 bytes por registro nas duas tabelas: 11 por bloco de 2 KB, 65535 blocos.
    EXPECT_EQ(paradox::MaximoRegistros(EsquemaDados()), 720885);
    EXPECT_EQ(paradox::MaximoRegistros(EsquemaNbr()), 720885);
    // Changes a copy, since EsquemaDados() gives access to the schema shared by the other tests.
    Esquema e = EsquemaDados();
    e.campos = {{QStringLiteral("Nome"), TipoCampo::Texto, 255}};
    // With a single field of 255 bytes, 2042 / 255 gives 8 records per block.
    EXPECT_EQ(paradox::MaximoRegistros(e), 8 * 65535);
}
