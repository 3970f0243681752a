// O pxlib como conferência independente: o que ele grava o Tarvik lê, o que o Tarvik grava
// ele lê igual (com e sem o índice), e byte a byte os arquivos são os mesmos.
// Só se entrega ao pxlib arquivo válido: ele trava ou estoura com arquivo danificado.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "comum/apoio.h"
#include "core/texto.h"
#include "data/ArmazemParadox.h"
#include "data/paradox_formato.h"

namespace {

// Error callback handed to PX_new3. The untyped last pointer must be the QStringList registered
// with it, so messages land in the list of the Doc that raised them and the tests can print them
// or require that there are none.
void Tratador(pxdoc_t*, int tipo, const char* msg, void* dados)
{
    static_cast<QStringList*>(dados)->append(QStringLiteral("%1: %2").arg(tipo).arg(QString::fromLocal8Bit(msg)));
}

// Documento do pxlib com o tratador de erros próprio (o padrão escreve na saída).
struct Doc {
    // Declared before p because PX_new3 receives its address while p is being initialised. The
    // list outlives Fechar, so it can still be read once the document is closed.
    QStringList erros;
    pxdoc_t* p = PX_new3(Tratador, nullptr, nullptr, nullptr, &erros);
    Doc() = default;
    // A copy would close and delete the same pxdoc_t twice, and its handler would still write to
    // the list of the first object.
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    ~Doc() { Fechar(); }
    // Can be called by hand to fix the closing order; p becomes null, so the destructor that
    // follows does nothing more.
    void Fechar()
    {
        if (p) {
            PX_close(p);
            PX_delete(p);
            p = nullptr;
        }
    }
};

// Maps a field type to the pxlib code. Whatever is neither text nor number falls through to
// logical.
unsigned char TipoPx(TipoCampo t)
{
    return t == TipoCampo::Texto ? pxfAlpha : (t == TipoCampo::Numero ? pxfNumber : pxfLogical);
}

// Bytes the field takes in the record: the declared length for text, 8 for a number (a double), 1
// for a logical. GravarComPxlib lays out its buffer with these sizes and LerComPxlib expects them
// back.
int TamanhoPx(const DefinicaoCampo& d)
{
    return d.tipo == TipoCampo::Texto ? d.tamanho : (d.tipo == TipoCampo::Numero ? 8 : 1);
}

// Builds record i from i and j alone, so the same call gives the same data and the expected values
// need no storage. Field 0 is the key: i = 42 gives "Pç000042", and the zero padding keeps keys
// unique and in ascending order up to 999999.
Registro Exemplo(const Esquema& e, int i)
{
    // The accents, dash and euro sign exist in code page 1252 but take several bytes in UTF-8, so
    // a wrong conversion shows up. The empty entry produces a null text.
    static const QString descricoes[] = {QStringLiteral("Marco São João"), QStringLiteral("Canto da cerca — açude"),
                                         QString(), QStringLiteral("Ñandú €uro ©")};
    Registro r;
    for (int j = 0; j < e.campos.size(); ++j) {
        const DefinicaoCampo& d = e.campos[j];
        ValorCampo v;
        if (j == 0)
            v = QStringLiteral("Pç%1").arg(i, 6, 10, QLatin1Char('0'));
        else if (d.tipo == TipoCampo::Texto) {
            // (i + j) % 4 == 2 picks the empty text and leaves v unset. The cut to d.tamanho keeps
            // the expected value equal to what fits in the field.
            const QString s = descricoes[(i + j) % 4].left(d.tamanho);
            if (!s.isEmpty())
                v = s;
        } else if (d.tipo == TipoCampo::Numero) {
            // Unset when i + j is a multiple of 5, negative when the sum is odd. For i = 1, j = 2
            // the value is -250000.0010002, whose small digits would expose any loss of double
            // precision.
            if ((i + j) % 5 != 0)
                v = ((i + j) % 2 ? -1.0 : 1.0) * (250000.0 + i * 0.001 + j * 1e-7);
        } else if ((i + j) % 3 != 0)
            v = (i + j) % 3 == 1;
        // Appended even when unset, so that positions in valores match those in e.campos. Logicals
        // are unset, true or false for (i + j) % 3 equal to 0, 1 or 2.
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

// Exact comparison, with no tolerance for numbers. It stops at the first difference and describes
// it in onde, which stays untouched when the lists match. Records at the same position must have
// the same number of fields, since just the fields of a are counted.
bool Iguais(const QVector<Registro>& a, const QVector<Registro>& b, QString* onde)
{
    // Comes first because the loops index b with the positions of a.
    if (a.size() != b.size()) {
        *onde = QStringLiteral("%1 registros em vez de %2").arg(a.size()).arg(b.size());
        return false;
    }
    for (int i = 0; i < a.size(); ++i)
        for (int j = 0; j < a[i].valores.size(); ++j)
            if (!(a[i].valores[j] == b[i].valores[j])) {
                *onde = QStringLiteral("registro %1, campo %2").arg(i).arg(j);
                return false;
            }
    return true;
}

// Grava .DB e .PX pela API C do pxlib, como outro programa faria. 'bloco2k' força blocos
// de 2 KB (o pxlib escolheria 16 KB para estes registros) para comparar byte a byte.
void GravarComPxlib(const QString& pasta, const Esquema& e, const QVector<Registro>& regs, bool bloco2k)
{
    const int nc = e.campos.size();
    // O pxlib passa a ser dono do vetor e dos nomes: precisam vir de malloc.
    auto* campos = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * nc));
    int tam = 0;
    for (int j = 0; j < nc; ++j) {
        // strdup is needed because the converted QByteArray dies at the end of this statement.
        campos[j].px_fname = strdup(ParaCp1252(e.campos[j].nome).constData());
        campos[j].px_ftype = static_cast<char>(TipoPx(e.campos[j].tipo));
        campos[j].px_flen = TamanhoPx(e.campos[j]);
        // malloc leaves the structure uninitialised, so the fields used here are filled in one by
        // one.
        campos[j].px_fdc = 0;
        tam += campos[j].px_flen;
    }
    // Declared before db so that an early return from an ASSERT destroys db first, the same order
    // as the explicit closing at the end.
    Doc idx;
    Doc db;
    const QByteArray caminhoDb = QFile::encodeName(QDir(pasta).filePath(e.arquivo));
    // If creation fails the names and the vector still belong to this function, so they are freed
    // here before FAIL returns.
    if (PX_create_file(db.p, campos, nc, caminhoDb.constData(), pxfFileTypIndexDB) < 0) {
        for (int j = 0; j < nc; ++j)
            std::free(campos[j].px_fname);
        std::free(campos);
        FAIL() << "PX_create_file: " << db.erros.join(QLatin1Char('\n')).toStdString();
    }
    // Antes de PX_set_tablename, que regrava o cabeçalho (a tabela vazia não o regrava mais).
    if (bloco2k)
        db.p->px_head->px_maxtablesize = 2;
    PX_set_tablename(db.p, e.arquivo.toLatin1().constData());
    // Makes the first field the primary key, matching the single field given to the index below.
    PX_set_value(db.p, "numprimkeys", 1);
    std::vector<char> buf(static_cast<size_t>(tam));
    for (const Registro& r : regs) {
        // Unset values write nothing further down, so their bytes must already be zero, which is
        // how a null field is stored. Without this they would keep the previous record's data.
        std::fill(buf.begin(), buf.end(), 0);
        char* p = buf.data();
        for (int j = 0; j < nc; ++j) {
            const ValorCampo& v = r.valores[j];
            // The branch follows the type held by the value, not the one in the schema. An unset
            // value matches none of the three.
            if (const QString* s = std::get_if<QString>(&v)) {
                // Cortado antes: texto maior que o campo derruba o px_write.
                QByteArray b = ParaCp1252(*s).left(campos[j].px_flen);
                PX_put_data_alpha(db.p, p, campos[j].px_flen, b.data());
            } else if (const double* d = std::get_if<double>(&v)) {
                PX_put_data_double(db.p, p, 8, *d);
            } else if (const bool* l = std::get_if<bool>(&v)) {
                PX_put_data_byte(db.p, p, 1, *l ? 1 : 0);
            }
            // Advances even when nothing was written, otherwise a null field would shift the ones
            // after it.
            p += campos[j].px_flen;
        }
        ASSERT_GE(PX_put_record(db.p, buf.data()), 0) << db.erros.join(QLatin1Char('\n')).toStdString();
    }

    auto* chave = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t)));
    chave[0] = campos[0];
    // The structure copy above shares the name pointer with the table. The index document needs
    // its own string, or both would free the same one.
    chave[0].px_fname = strdup(campos[0].px_fname);
    const QByteArray caminhoPx = QFile::encodeName(QDir(pasta).filePath(e.arquivoIndice));
    ASSERT_EQ(PX_create_file(idx.p, chave, 1, caminhoPx.constData(), pxfFileTypPrimIndex), 0);
    PX_set_tablename(idx.p, e.arquivoIndice.toLatin1().constData());
    // Needs db still open with its records already inserted, because the index entries are derived
    // from its blocks.
    ASSERT_EQ(PX_write_primary_index(db.p, idx.p), 0) << idx.erros.join(QLatin1Char('\n')).toStdString();
    db.Fechar(); // o .DB antes do índice ligado a ele
    idx.Fechar();
    // Checked after closing, so that errors raised while the files are being closed count too.
    EXPECT_TRUE(db.erros.isEmpty()) << db.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(idx.erros.isEmpty()) << idx.erros.join(QLatin1Char('\n')).toStdString();
}

// Lê todos os registros pelo pxlib, campos achados pelo nome.
QVector<Registro> LerComPxlib(Doc& db, const Esquema& e)
{
    QVector<Registro> r;
    const int nc = PX_get_num_fields(db.p);
    QVector<int> desloc(nc);
    // Goes from schema position to file column, with -1 for a field the file lacks. Together with
    // desloc it lets the file hold its columns in another order.
    QVector<int> mapa(e.campos.size(), -1);
    int tam = 0;
    for (int j = 0; j < nc; ++j) {
        const pxfield_t* f = PX_get_field(db.p, j);
        desloc[j] = tam;
        tam += f->px_flen;
        const int i = e.IndiceCampo(DeCp1252(QByteArray(f->px_fname)));
        EXPECT_GE(i, 0) << f->px_fname;
        if (i >= 0) {
            mapa[i] = j;
            EXPECT_EQ(static_cast<unsigned char>(f->px_ftype), TipoPx(e.campos[i].tipo)) << f->px_fname;
            EXPECT_EQ(f->px_flen, TamanhoPx(e.campos[i])) << f->px_fname;
        }
    }
    // Also guards the buffer below, which is sized from this sum and receives whole records.
    EXPECT_EQ(tam, PX_get_recordsize(db.p));
    std::vector<char> buf(static_cast<size_t>(tam));
    for (int k = 0; k < PX_get_num_records(db.p); ++k) {
        // Returns what was read so far; the caller's Iguais then reports the shorter list as well.
        if (!PX_get_record(db.p, k, buf.data())) {
            ADD_FAILURE() << "PX_get_record " << k;
            return r;
        }
        Registro reg;
        for (int i = 0; i < e.campos.size(); ++i) {
            ValorCampo v;
            // The lookup above has already reported the missing field. An unset value keeps the
            // remaining ones in position.
            if (mapa[i] < 0) {
                reg.valores.append(v);
                continue;
            }
            char* p = buf.data() + desloc[mapa[i]];
            const int len = PX_get_field(db.p, mapa[i])->px_flen;
            if (e.campos[i].tipo == TipoCampo::Texto) {
                char* s = nullptr;
                // A positive result means a value was present; otherwise v stays unset and
                // compares equal to a null from Exemplo.
                if (PX_get_data_alpha(db.p, p, len, &s) > 0)
                    v = DeCp1252(QByteArray(s));
                // The string was allocated by the document, so it goes back through the document's
                // own free function.
                if (s)
                    db.p->free(db.p, s);
            } else if (e.campos[i].tipo == TipoCampo::Numero) {
                double d = 0;
                if (PX_get_data_double(db.p, p, len, &d) > 0)
                    v = d;
            } else {
                char c = 0;
                if (PX_get_data_byte(db.p, p, len, &c) > 0)
                    v = c != 0;
            }
            reg.valores.append(v);
        }
        r.append(reg);
    }
    return r;
}

// Runs both schemas with both block sizes. With the 173-byte records of EsquemaDados, 300 records
// take 4 blocks of 16 KB (94 each) or 28 blocks of 2 KB (11 each), so reading has to follow
// several blocks in either case.
TEST(ParadoxPxlib, TabelasGravadasPeloPxlibAbremNoTarvik)
{
    for (bool bloco2k : {false, true})
        for (const Esquema* e : {&EsquemaDados(), &EsquemaNbr()}) {
            SCOPED_TRACE(e->nomeTabela.toStdString() + (bloco2k ? " 2 KB" : " 16 KB"));
            QTemporaryDir dir;
            const QVector<Registro> regs = Exemplos(*e, 300);
            GravarComPxlib(dir.path(), *e, regs, bloco2k);
            QString onde;
            EXPECT_TRUE(Iguais(ArmazemParadox::Ler(dir.path(), *e), regs, &onde)) << onde.toStdString();
        }
}

// Reads the same .DB twice, first by itself and then with the .PX attached, and checks the index
// entries one by one in between. 10000 records are enough to give the index a second level.
TEST(ParadoxPxlib, TabelasGravadasPeloTarvikAbremNoPxlibComEsemIndice)
{
    const Esquema& e = EsquemaDados();
    QTemporaryDir dir;
    const QVector<Registro> regs = Exemplos(e, 10000);
    ArmazemParadox::Gravar(dir.path(), e, regs);

    Doc idx;
    Doc db;
    ASSERT_EQ(PX_open_file(db.p, QFile::encodeName(dir.filePath(QStringLiteral("dadospec.DB"))).constData()), 0);
    EXPECT_EQ(PX_get_num_records(db.p), 10000);
    EXPECT_EQ(PX_get_num_fields(db.p), 20);
    EXPECT_EQ(db.p->px_head->px_fileversion, 70);
    EXPECT_EQ(db.p->px_head->px_doscodepage, 1252);
    EXPECT_EQ(db.p->px_head->px_primarykeyfields, 1);
    // Compared as raw bytes: ç and ã must be one byte each, as in code page 1252. The letter o is
    // not a hexadecimal digit, so the last escape ends before it.
    EXPECT_EQ(QByteArray(PX_get_field(db.p, 1)->px_fname), QByteArray("Descri\xe7\xe3o"));
    QString onde;
    EXPECT_TRUE(Iguais(LerComPxlib(db, e), regs, &onde)) << onde.toStdString();

    ASSERT_EQ(PX_open_file(idx.p, QFile::encodeName(dir.filePath(QStringLiteral("dadospec.PX"))).constData()), 0);
    ASSERT_EQ(PX_read_primary_index(idx.p), 0) << idx.erros.join(QLatin1Char('\n')).toStdString();
    // Confere que as folhas cobrem exatamente os registros do .DB. (O pxlib 0.6.8 troca o
    // índice que montou sozinho ao abrir sem liberá-lo.)
    db.p->free(db.p, db.p->px_indexdata);
    // Cleared so that nothing can reach the freed block if attaching the index fails and the
    // destructor runs.
    db.p->px_indexdata = nullptr;
    ASSERT_EQ(PX_add_primary_index(db.p, idx.p), 0) << db.erros.join(QLatin1Char('\n')).toStdString();

    // 11 registros de 173 bytes por bloco de 2 KB: 910 blocos; 127 entradas por bloco do
    // índice: 8 folhas e uma raiz.
    const int porBloco = (2048 - 6) / 173;
    // Division rounded up: 10010 / 11 gives 910. The first 909 blocks hold 9999 records and the
    // last holds 1.
    const int blocos = (10000 + porBloco - 1) / porBloco;
    EXPECT_EQ(idx.p->px_head->px_numindexlevels, 2);
    const auto* entradas = static_cast<const pxpindex_t*>(idx.p->px_data);
    int folhas = 0, raiz = 0, somaRaiz = 0;
    for (int k = 0; k < idx.p->px_datalen; ++k) {
        const pxpindex_t& x = entradas[k];
        // Level 2 entries belong to the root and summarise a leaf block of the index; they are
        // just counted and summed here. The others describe a block of the .DB.
        if (x.level == 2) {
            ++raiz;
            somaRaiz += x.numrecords;
            continue;
        }
        SCOPED_TRACE(folhas);
        EXPECT_EQ(x.blocknumber, folhas + 1);
        // Block 910 fails the comparison and must hold 10000 - 11 * 909 = 1 record.
        EXPECT_EQ(x.numrecords, folhas + 1 < blocos ? porBloco : 10000 - porBloco * (blocos - 1));
        // The entry carries the key of the first record in its block: with folhas = 1 that is
        // record 11, "Pç000011". This relies on Exemplos producing the records already in key
        // order.
        const QString primeira = std::get<QString>(regs[folhas * porBloco].valores[0]);
        // The length is limited to 10 because a key that fills the field may have no terminating
        // zero.
        EXPECT_EQ(DeCp1252(QByteArray(x.data, qstrnlen(x.data, 10))), primeira);
        ++folhas;
    }
    EXPECT_EQ(folhas, blocos);
    // One root entry for each index leaf: (910 + 126) / 127 = 8.
    EXPECT_EQ(raiz, (blocos + 126) / 127);
    EXPECT_EQ(somaRaiz, 10000);

    // Com o índice ligado, o pxlib localiza cada registro por ele.
    EXPECT_TRUE(Iguais(LerComPxlib(db, e), regs, &onde)) << onde.toStdString();
    // Closed while idx is still whole, since the index is attached to it.
    db.Fechar();
    // O PX_delete do pxlib 0.6.8 esquece as entradas lidas do índice.
    auto* lidas = static_cast<pxpindex_t*>(idx.p->px_data);
    for (int k = 0; k < idx.p->px_datalen; ++k)
        idx.p->free(idx.p, lidas[k].data);
    idx.p->free(idx.p, lidas);
    idx.p->px_data = nullptr;
    idx.Fechar();
    EXPECT_TRUE(db.erros.isEmpty()) << db.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(idx.erros.isEmpty()) << idx.erros.join(QLatin1Char('\n')).toStdString();
}

// Diferença fora das regiões que não têm valor fixo (ponteiros de memória de quem
// gravou e a hora da gravação).
testing::AssertionResult MesmosBytes(const QByteArray& nosso, const QByteArray& dele,
                                     const QVector<QPair<int, int>>& ignorar)
{
    // Without equal sizes the loop could read past the end of dele.
    if (nosso.size() != dele.size())
        return testing::AssertionFailure() << nosso.size() << " bytes em vez de " << dele.size();
    for (qsizetype i = 0; i < nosso.size(); ++i) {
        bool pula = false;
        // Ranges include ini and exclude fim, so {0x55, 0x56} skips a single byte.
        for (const auto& [ini, fim] : ignorar)
            pula = pula || (i >= ini && i < fim);
        if (!pula && nosso[i] != dele[i])
            return testing::AssertionFailure()
                   << "byte 0x" << QString::number(i, 16).toStdString() << ": 0x"
                   << QString::number(static_cast<unsigned char>(nosso[i]), 16).toStdString() << " em vez de 0x"
                   << QString::number(static_cast<unsigned char>(dele[i]), 16).toStdString();
    }
    return testing::AssertionSuccess();
}

// Compares the files pxlib writes with the bytes MontarTabela builds in memory, starting from the
// empty table. The 2 KB blocks must be forced, or pxlib's own choice of size would make the files
// differ.
TEST(ParadoxPxlib, MesmosBytesQueOPxlibGrava)
{
    for (int n : {0, 1, 11, 12, 2000}) {
        SCOPED_TRACE(n);
        const Esquema& e = EsquemaNbr();
        QTemporaryDir dir;
        const QVector<Registro> regs = Exemplos(e, n);
        GravarComPxlib(dir.path(), e, regs, true);
        const QByteArray dbPxlib = apoio::LerArquivo(dir.filePath(e.arquivo));
        const QByteArray pxPxlib = apoio::LerArquivo(dir.filePath(e.arquivoIndice));
        const paradox::ArquivosTabela nosso = paradox::MontarTabela(e, regs, e.arquivo, 0);

        const int nc = e.campos.size();
        // With 20 fields this is 0x78 + 40 = 0xA0. The range skipped from there has 4 + 80 bytes,
        // one 4-byte pointer for the table and one per field, and ends at 0xF4.
        const int ponteiros = 0x78 + 2 * nc; // ponteiro do nome da tabela e dos nomes dos campos
        // 0x55: o pxlib 0.6.8 não inicializa a integridade referencial ao criar (nós gravamos 0).
        EXPECT_TRUE(
            MesmosBytes(nosso.db, dbPxlib,
                        {{0x16, 0x1E}, {0x30, 0x38}, {0x55, 0x56}, {0x60, 0x64}, {ponteiros, ponteiros + 4 + 4 * nc}}));
        EXPECT_TRUE(MesmosBytes(nosso.px, pxPxlib, {{0x30, 0x38}, {0x55, 0x56}, {0x5A, 0x5E}}));
    }
}

// A table without records must still produce a .DB and a .PX that pxlib can open, with the header
// identifying the second one as a primary index.
TEST(ParadoxPxlib, TabelaVaziaDoTarvikAbreNoPxlib)
{
    QTemporaryDir dir;
    ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaNbr());
    Doc idx;
    Doc db;
    ASSERT_EQ(PX_open_file(db.p, QFile::encodeName(dir.filePath(QStringLiteral("dadosnbr.DB"))).constData()), 0);
    EXPECT_EQ(PX_get_num_records(db.p), 0);
    EXPECT_EQ(PX_get_num_fields(db.p), 20);
    ASSERT_EQ(PX_open_file(idx.p, QFile::encodeName(dir.filePath(QStringLiteral("dadosnbr.PX"))).constData()), 0);
    EXPECT_EQ(PX_get_num_records(idx.p), 0);
    EXPECT_EQ(idx.p->px_head->px_filetype, pxfFileTypPrimIndex);
    db.Fechar();
    idx.Fechar();
    EXPECT_TRUE(db.erros.isEmpty()) << db.erros.join(QLatin1Char('\n')).toStdString();
}

} // namespace
