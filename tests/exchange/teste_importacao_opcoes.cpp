// Importação com linhas ignoradas, codificação escolhida e substituição dos pontos; prévia.
#include <QBuffer>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "exchange/apoio_troca.h"
#include "exchange/importacao.h"

using namespace troca;
using T = Recusa::Tipo;
using apoio_troca::kSucesso;
using apoio_troca::TextoCaixa;
using apoio_troca::TipoDe;

namespace {

// Builds one eight-field point line: key, description, e and the fixed values 2 to 6. Since e is
// text, L("C", "z") gives "C;d;z;2;3;4;5;6", which splits into the right number of fields and
// fails only when the third one is converted.
QByteArray L(const char* chave, const char* e = "1", const char* desc = "d")
{
    return QByteArray(chave) + ';' + desc + ';' + e + ";2;3;4;5;6\n";
}

// Has eight fields like a point line, so when it is not ignored it gets past the field count and
// stops at its third field, 'E', which is not a number.
const QByteArray kCabecalho = "Ponto;Descrição;E;N;H;E;N;H\n";

class ImportacaoOpcoes : public apoio_troca::Projeto {
protected:
    // Does not clear the table first: points from an earlier call stay in dados. The reimport and
    // replacement tests depend on this to have something to collide with or to replace, while
    // tests that loop over cases call Limpar themselves.
    Resultado Coord(const QByteArray& conteudo, ParametrosImportacao p = {})
    {
        return ImportarArquivo(dados, Arquivo(QStringLiteral("c.txt"), conteudo), p);
    }
    // Sets only these two options and leaves the rest at their defaults. A test that needs another
    // one, such as the record limit, changes the returned copy.
    static ParametrosImportacao Ignorando(int n, bool substituir = false)
    {
        ParametrosImportacao p;
        p.ignorarLinhas = n;
        p.substituir = substituir;
        return p;
    }
    // Opens the table just to empty it and closes it again, so the next import starts from an
    // empty, closed table.
    void Limpar()
    {
        dados.Open();
        dados.ApagarTodos();
        dados.Close();
    }
    const Esquema& ed = EsquemaDados();
};

// --- linhas ignoradas -------------------------------------------------------------

TEST_F(ImportacaoOpcoes, LinhasIgnoradasContamNaMensagemComoNoArquivo)
{
    // The message is compared whole, and chaves holds the keys expected in the table afterwards,
    // in order. In tipo, kSucesso stands for an import that ran to the end.
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        int ignorar;
        bool substituir;
        std::optional<T> tipo;
        QString mensagem;
        QStringList chaves;
    };
    const Caso casos[] = {
        {"cabeçalho",
         kCabecalho + L("A") + L("B"),
         1,
         false,
         kSucesso,
         QStringLiteral("Arquivo carregado com sucesso!\n2 pontos de controle verificados."),
         {"A", "B"}},
        {"sem ignorar, o cabeçalho para",
         kCabecalho + L("A"),
         0,
         false,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 1: 'E' não é um valor numérico válido. "
                        "Nenhuma linha foi gravada."),
         {}},
        // A terceira linha de pontos é a quinta do arquivo.
        {"parada na quinta",
         "x\ny\n" + L("A") + L("B") + L("C", "z"),
         2,
         false,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 5: 'z' não é um valor numérico válido. "
                        "As 2 linhas anteriores foram gravadas."),
         {"A", "B"}},
        {"a linha em andamento não fica",
         "x\ny\n" + L("A") + L("B") + "\n",
         2,
         false,
         T::Erro,
         QStringLiteral("Importação interrompida na linha 5: escolha equivocada do caractere separador de campo. "
                        "A linha 3 foi gravada; a linha 4, não."),
         {"A"}},
        {"várias, a em andamento não fica",
         "x\n" + L("A") + L("B") + L("C") + "\n",
         1,
         false,
         T::Erro,
         QStringLiteral("Importação interrompida na linha 5: escolha equivocada do caractere separador de campo. "
                        "As linhas 2 a 3 foram gravadas; a linha 4, não."),
         {"A", "B"}},
        {"chave repetida",
         "x\n" + L("A") + L("A"),
         1,
         false,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 3: o ponto 'A' já está no projeto. "
                        "A linha anterior foi gravada."),
         {"A"}},
        {"mais ignoradas do que linhas",
         L("A") + L("B"),
         5,
         false,
         kSucesso,
         QStringLiteral("Arquivo carregado com sucesso!\n0 pontos de controle verificados."),
         {}},
        // O conteúdo da linha ignorada não importa, nem o tamanho.
        {"ignorada longa demais",
         QByteArray(LeitorLinhas::kMaximoPadrao + 10, 'x') + "\n" + L("A"),
         1,
         false,
         kSucesso,
         QStringLiteral("Arquivo carregado com sucesso!\n1 pontos de controle verificados."),
         {"A"}},
        {"substituindo",
         "x\ny\n" + L("A") + L("B") + L("C", "z"),
         2,
         true,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 5: 'z' não é um valor numérico válido. "
                        "Nenhuma linha foi gravada."),
         {}},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.nome);
        // The cases share one table and most use the key A. Without clearing, a point left by the
        // previous case would stop the import as a repeated key.
        Limpar();
        const Resultado r = Coord(c.conteudo, Ignorando(c.ignorar, c.substituir));
        EXPECT_EQ(TipoDe(r), c.tipo);
        EXPECT_EQ(TextoCaixa(r), c.mensagem);
        // Checks the table as well as the text, so a message that announces the wrong number of
        // saved lines cannot pass on its own.
        EXPECT_EQ(Chaves(dados), c.chaves);
    }
}

// Calls the message function directly, without a table or a file, to cover combinations of counts
// that are awkward to reach through an import.
TEST(MensagemInterrompida, PrimeiraLinhaDePontos)
{
    // linha is where the import stopped, gravadas how many point lines were saved, and primeira
    // the file line of the first point, which is 3 when two lines are ignored.
    struct Caso {
        int linha, gravadas, primeira;
        const char* fim;
    };
    const Caso casos[] = {
        {3, 0, 1, "Nenhuma linha foi gravada."},
        {3, 2, 1, "As 2 linhas anteriores foram gravadas."},
        {3, 1, 1, "A linha 1 foi gravada; a linha 2, não."},
        {5, 1, 3, "A linha 3 foi gravada; a linha 4, não."},
        {5, 2, 3, "As 2 linhas anteriores foram gravadas."},
        {4, 1, 3, "A linha anterior foi gravada."},
        {9, 3, 2, "As linhas 2 a 4 foram gravadas; a linha 5, não."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MensagemImportacaoInterrompida(c.linha, QStringLiteral("m"), c.gravadas, c.primeira),
                  QStringLiteral("Importação interrompida na linha %1: m. ").arg(c.linha) + QString::fromUtf8(c.fim));
}

// --- codificação ------------------------------------------------------------------

TEST_F(ImportacaoOpcoes, CodificacaoEscolhidaValeParaTodasAsLinhas)
{
    using C = CodificacaoPedida;
    struct Caso {
        const char* arquivo;
        C codificacao;
        const char* chave;
        const char* descricao; // da linha P2
    };
    // A chosen encoding wins over what the bytes suggest, even over a byte order mark. In UTF-8
    // 'ç' is C3 A7, so read as 1252 it becomes the two characters "Ã§". In the 1252 file it is the
    // single byte E7, so read as UTF-8 it becomes one '?'. The mark itself never shows up in the
    // key, not even under 1252.
    const Caso casos[] = {
        {"coordenadas_cp1252.txt", C::Automatica, "Açude1", "Ponte São João (€ 20)"},
        {"coordenadas_cp1252.txt", C::Cp1252, "Açude1", "Ponte São João (€ 20)"},
        // Lido como UTF-8, cada byte acentuado de 1252 é inválido e vira '?'.
        {"coordenadas_cp1252.txt", C::Utf8, "A?ude1", "Ponte S?o Jo?o (? 20)"},
        {"coordenadas_utf8.txt", C::Automatica, "Açude1", "Ponte São João (€ 20)"},
        {"coordenadas_utf8.txt", C::Utf8, "Açude1", "Ponte São João (€ 20)"},
        // Lido como 1252, cada byte do UTF-8 vira um caractere.
        {"coordenadas_utf8.txt", C::Cp1252, "AÃ§ude1", "Ponte SÃ£o JoÃ£o (â‚¬ 20)"},
        {"coordenadas_utf8_bom.txt", C::Cp1252, "AÃ§ude1", "Ponte SÃ£o JoÃ£o (â‚¬ 20)"},
    };
    for (const Caso& c : casos) {
        // The same file appears with several encodings, so the trace needs both to identify the
        // case.
        SCOPED_TRACE(std::string(c.arquivo) + " " + std::to_string(static_cast<int>(c.codificacao)));
        Limpar();
        ParametrosImportacao p;
        p.codificacao = c.codificacao;
        const Resultado r =
            ImportarArquivo(dados, apoio::Dado(QStringLiteral("troca/") + QString::fromUtf8(c.arquivo)), p);
        // Stops the test here on failure, because the checks below index records that would not
        // exist.
        ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
        const auto regs = NoDisco(dados);
        ASSERT_EQ(regs.size(), 3);
        // The key comes from the first line and the description below from the second, so a choice
        // applied only to the start of the file would be noticed.
        EXPECT_EQ(Texto(regs[0], ed, "Ponto"), QString::fromUtf8(c.chave));
        EXPECT_EQ(Texto(regs[1], ed, "Ponto"), QStringLiteral("P2"));
        EXPECT_EQ(Texto(regs[1], ed, "Descrição"), QString::fromUtf8(c.descricao));
    }
}

// The command-line names ignore case, as "UTF-8" shows, and are not the same texts as the items of
// the list checked at the end.
TEST(CodificacaoPorNome, NomesDaLinhaDeComando)
{
    using C = CodificacaoPedida;
    EXPECT_EQ(CodificacaoPorNome(QStringLiteral("auto")), C::Automatica);
    EXPECT_EQ(CodificacaoPorNome(QStringLiteral("utf-8")), C::Utf8);
    EXPECT_EQ(CodificacaoPorNome(QStringLiteral("UTF-8")), C::Utf8);
    EXPECT_EQ(CodificacaoPorNome(QStringLiteral("windows-1252")), C::Cp1252);
    // An unknown name gives no value instead of falling back to Automatica, and so does an empty
    // one. The caller has to treat the absence as its own case.
    EXPECT_FALSE(CodificacaoPorNome(QStringLiteral("latin1")));
    EXPECT_FALSE(CodificacaoPorNome(QString()));
    EXPECT_EQ(ItensCodificacoes(), (QStringList{"Automático", "UTF-8", "Windows-1252"}));
}

// --- acrescentar e substituir -------------------------------------------------------

TEST_F(ImportacaoOpcoes, ReimportarOMesmoArquivoAcrescentandoParaNaPrimeiraLinha)
{
    // The one-point content must come last: the checks after the loop use the table as the final
    // round leaves it, with P01 alone. The two contents also show that the message is the same
    // whether or not lines remain after the stop.
    for (const QByteArray& conteudo : {L("P01") + L("P02"), L("P01")}) {
        Limpar();
        ASSERT_TRUE(Coord(conteudo).Concluida());
        const Resultado r = Coord(conteudo);
        EXPECT_EQ(TipoDe(r), T::ErroPadrao);
        EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 1: o ponto 'P01' já está no projeto. "
                                                "Nenhuma linha foi gravada."));
    }
    // Com o cabeçalho ignorado, a linha do ponto é a segunda.
    const Resultado r = Coord(kCabecalho + L("P01"), Ignorando(1));
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 2: o ponto 'P01' já está no projeto. "
                                            "Nenhuma linha foi gravada."));
    // The failed import neither adds a second P01 nor removes the one that was there.
    EXPECT_EQ(Chaves(dados), (QStringList{"P01"}));
}

// The table starts with A, B and C, and the file brings B and D. The old B must not count as a
// repeated key, and A and C must leave even though the file does not mention them.
TEST_F(ImportacaoOpcoes, SubstituirTrocaTodosOsPontos)
{
    ASSERT_TRUE(Coord(L("A", "1") + L("B", "1") + L("C", "1")).Concluida());
    // O mesmo ponto com outro valor, um novo; os que faltam no arquivo saem.
    const Resultado r = Coord(kCabecalho + L("B", "7") + L("D", "8"), Ignorando(1, true));
    ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Arquivo carregado com sucesso!\n2 pontos de controle verificados."));
    // The table was closed before the import, so it has to be closed after it.
    EXPECT_FALSE(dados.Active());
    const auto regs = NoDisco(dados);
    ASSERT_EQ(regs.size(), 2);
    EXPECT_EQ(Texto(regs[0], ed, "Ponto"), QStringLiteral("B"));
    // The value 7 comes from the file; a 1 here would mean that the old B had survived the
    // replacement.
    EXPECT_EQ(Numero(regs[0], ed, "E_Imagem"), 7);
    EXPECT_EQ(Texto(regs[1], ed, "Ponto"), QStringLiteral("D"));
    // The file has no residual column, so a point just imported has it null, not zero.
    EXPECT_TRUE(Nulo(regs[1], ed, "Residuo_E"));
}

// Replacing is all or nothing: wherever the file stops, the old points remain with their values,
// including after errors that would leave earlier lines saved when appending.
TEST_F(ImportacaoOpcoes, SubstituirParadoNaoMudaNada)
{
    const QByteArray longa(60, 'd');
    const QString kNada = QStringLiteral("Nenhuma linha foi gravada.");
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        qsizetype limite;
        std::optional<T> tipo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"conversão no meio", L("X") + L("Y") + L("Z", "q") + L("W"), -1, T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 3: 'q' não é um valor numérico válido. ") + kNada},
        {"linha vazia no fim", L("X") + L("Y") + "\n", -1, T::Erro,
         QStringLiteral("Importação interrompida na linha 3: escolha equivocada do caractere separador de campo. ") +
             kNada},
        {"estrutura", L("X") + "Y;1;2;3;4;5;6\n", -1, T::Erro,
         QStringLiteral("Importação interrompida na linha 2: estrutura do arquivo inadequada. ") + kNada},
        // No arquivo, a chave repetida aparece na própria linha.
        {"chave repetida no arquivo", L("X") + L("Y") + L("X") + L("Z"), -1, T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 3: o ponto 'X' já apareceu na linha 1 do arquivo. ") + kNada},
        {"limite", L("X") + L("Y") + L("Z"), 2, T::Erro,
         QStringLiteral("Importação interrompida na linha 3: a tabela de coordenadas comporta no máximo 2 pontos. ") +
             kNada},
        {"chave longa", L("X") + L("ABCDEFGHIJK"), -1, T::Erro,
         QStringLiteral("Importação interrompida na linha 2: a chave 'ABCDEFGHIJK' tem 11 caracteres; o campo Ponto "
                        "aceita até 10. ") +
             kNada},
        {"descrição cortada antes da parada", QByteArray("X;") + longa + ";1;2;3;4;5;6\n" + L("Y", "q"), -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 2: 'q' não é um valor numérico válido. ") + kNada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpar();
        // A and B get different values, so the checks at the end can tell the original records
        // from rewritten ones.
        ASSERT_TRUE(Coord(L("A", "1") + L("B", "2")).Concluida());
        ParametrosImportacao p = Ignorando(0, true);
        p.limiteRegistros = c.limite;
        const Resultado r = Coord(c.conteudo, p);
        EXPECT_EQ(TipoDe(r), c.tipo);
        EXPECT_EQ(TextoCaixa(r), c.mensagem);
        const auto regs = NoDisco(dados);
        ASSERT_EQ(regs.size(), 2) << "os pontos antigos ficam";
        EXPECT_EQ(Texto(regs[0], ed, "Ponto"), QStringLiteral("A"));
        // Checks a value and not only the key, since the old B has to keep its 2.
        EXPECT_EQ(Numero(regs[1], ed, "E_Imagem"), 2);
    }
}

// The import restores the state it found: a table open before it is open after it, already showing
// the new points.
TEST_F(ImportacaoOpcoes, SubstituirComATabelaAbertaDeixaAberta)
{
    ASSERT_TRUE(Coord(L("A")).Concluida());
    dados.Open();
    const Resultado r = Coord(L("B") + L("C"), Ignorando(0, true));
    ASSERT_TRUE(r.Concluida());
    EXPECT_TRUE(dados.Active());
    // The open table held one record, so 2 shows that it reflects the replaced content and not
    // what was loaded by Open.
    EXPECT_EQ(dados.RecordCount(), 2);
    EXPECT_EQ(PontosNaTabela(dados), 2);
    dados.Close();
    EXPECT_EQ(Chaves(dados), (QStringList{"B", "C"}));
    // Counting has to work with the table open, as above, and closed, as here.
    EXPECT_EQ(PontosNaTabela(dados), 2);
    EXPECT_FALSE(dados.Active()) << "contar não deixa aberta";
}

// --- prévia -------------------------------------------------------------------------

TEST_F(ImportacaoOpcoes, PreviaMostraAsLinhasComoVaoParaATabela)
{
    QByteArray conteudo = kCabecalho + "P1;Marco;10.5;20;3;4;5;6\n" + "P2;1;2;3;4;5;6\n" + "P1;d;1;2;3;4;5;6\n";
    // Twelve more lines make 15 points, more than the preview shows, so the cut at ten rows is
    // exercised.
    for (int i = 0; i < 12; ++i)
        conteudo += L(QByteArray("Q" + QByteArray::number(i)).constData());
    QBuffer b(&conteudo);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    ParametrosImportacao p = Ignorando(1);
    // Without a third argument the preview stops at ten rows. It receives only the device and the
    // options, so its repeated keys are found among the lines it reads.
    const Previa pr = LerPrevia(b, p);
    EXPECT_TRUE(pr.erro.isEmpty());
    EXPECT_EQ(pr.destinos,
              (QStringList{"Ponto", "Descrição", "E_Imagem", "N_Imagem", "H_Imagem", "E_Campo", "N_Campo", "H_Campo"}));
    ASSERT_EQ(pr.linhas.size(), 10);
    // Rows carry the file's line number, so with the header ignored the first one is 2.
    EXPECT_EQ(pr.linhas[0].linha, 2);
    // The coordinate appears as converted, with a decimal comma: "10.5" in the file is shown as
    // "10,5".
    EXPECT_EQ(pr.linhas[0].valores, (QStringList{"P1", "Marco", "10,5", "20", "3", "4", "5", "6"}));
    EXPECT_TRUE(pr.linhas[0].motivo.isEmpty());
    // A refused row still shows the fields it had. The seven values sit one column to the left,
    // which makes the missing field visible.
    EXPECT_EQ(pr.linhas[1].valores, (QStringList{"P2", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(pr.linhas[1].motivo, QStringLiteral("estrutura do arquivo inadequada"));
    EXPECT_EQ(pr.linhas[2].motivo, QStringLiteral("o ponto 'P1' já apareceu na linha 2 do arquivo"));
    EXPECT_EQ(pr.linhas[9].linha, 11);

    // Sem ignorar, o cabeçalho é recusado; outra estrutura dá outros destinos.
    b.seek(0);
    // Going back to the defaults drops the ignored line, so the header becomes the first row.
    p = {};
    p.estrutura = 3;
    const Previa outra = LerPrevia(b, p, 2);
    ASSERT_EQ(outra.linhas.size(), 2);
    EXPECT_EQ(outra.destinos.at(1), QStringLiteral("E_Campo"));
    EXPECT_EQ(outra.linhas[0].linha, 1);
    // The header has eight fields and this structure expects another layout, so it is refused for
    // its structure before 'E' is tried as a number.
    EXPECT_EQ(outra.linhas[0].motivo, QStringLiteral("estrutura do arquivo inadequada"));

    const Previa falta = LerPreviaArquivo(dir.filePath(QStringLiteral("nao.txt")), {});
    EXPECT_EQ(falta.erro, QStringLiteral("Arquivo não existe!"));
    // The column titles come from the structure in the options, not from the file, so they are
    // available even when it cannot be opened.
    EXPECT_EQ(falta.destinos.size(), 8);
    EXPECT_TRUE(falta.linhas.isEmpty());
}

TEST_F(ImportacaoOpcoes, PreviaUsaACodificacaoEscolhida)
{
    ParametrosImportacao p;
    const QString cp = apoio::Dado(QStringLiteral("troca/coordenadas_cp1252.txt"));
    // With the default options the encoding is detected. The same bytes under forced UTF-8, below,
    // lose the accented letter, which shows that the preview follows the same choice as the
    // import.
    EXPECT_EQ(LerPreviaArquivo(cp, p, 1).linhas.at(0).valores.at(0), QStringLiteral("Açude1"));
    p.codificacao = CodificacaoPedida::Utf8;
    EXPECT_EQ(LerPreviaArquivo(cp, p, 1).linhas.at(0).valores.at(0), QStringLiteral("A?ude1"));
}

} // namespace
