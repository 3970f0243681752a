// Divisão de linhas em campos, quebra de linhas, codificação e leitura dos números.
#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>

#include "core/texto.h"
#include "exchange/linhas.h"
#include "exchange/troca.h"

using namespace troca;

namespace {
// nome becomes part of the test name, so it takes only letters, digits and underscores and must
// not repeat. separador is a position from 0 to 7, turned into a character by CaractereSeparador.
struct CasoDivisao {
    const char* nome;
    const char16_t* linha;
    int separador; // posição na lista
    QStringList esperados;
};

// The parameterized cases run under the name Regras/Divisao, so the plain Divisao tests below can
// use the same suite name.
class Divisao : public ::testing::TestWithParam<CasoDivisao> {};

TEST_P(Divisao, SegueAsQuatroRegras)
{
    const CasoDivisao& c = GetParam();
    const CamposLinha r = DividirCampos(QString::fromUtf16(c.linha), CaractereSeparador(c.separador));
    EXPECT_EQ(r.campos, c.esperados);
    // No case exceeds the number of fields kept, so the count and the list must agree here. The
    // next test covers where they part.
    EXPECT_EQ(r.total, c.esperados.size());
}

// Spaces, CR and LF are skipped only at the start of a field, so "   Marco " keeps its final
// space, and a tab is not skipped at all. Separators in a row count as one: "a;;;b;" has two
// fields, which means an empty column does not hold its place. Quotes protect separators until the
// same kind of quote appears, stay in the text, and without a pair run to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Regras, Divisao,
    ::testing::Values(CasoDivisao{"oito_campos",
                                  u"P1;Marco;10.5;20.25;6.1;10.7;20.05;6.3",
                                  0,
                                  {"P1", "Marco", "10.5", "20.25", "6.1", "10.7", "20.05", "6.3"}},
                      CasoDivisao{"brancos_no_inicio_pulados", u"  P1;   Marco ; 3", 0, {"P1", "Marco ", "3"}},
                      CasoDivisao{"cr_e_lf_no_inicio_pulados", u"\r\nP1;\r 2", 0, {"P1", "2"}},
                      CasoDivisao{"tab_no_inicio_nao_e_pulado", u"\tP1;2", 0, {"\tP1", "2"}},
                      CasoDivisao{"separadores_seguidos_valem_um", u"a;;;b;", 0, {"a", "b"}},
                      CasoDivisao{"separador_no_fim_nao_soma", u"a;b;", 0, {"a", "b"}},
                      CasoDivisao{"so_separadores", u";;  ;", 0, {}}, CasoDivisao{"linha_vazia", u"", 0, {}},
                      CasoDivisao{"dois_espacos_com_espaco", u"P1  10  20", 2, {"P1", "10", "20"}},
                      CasoDivisao{"tab", u"P1\t\t10\t20\t", 1, {"P1", "10", "20"}},
                      CasoDivisao{"traco_parte_o_negativo", u"P1-10,5--3,2", 5, {"P1", "10,5", "3,2"}},
                      CasoDivisao{"aspas_duplas_protegem", u"P1;\"a;b\";3", 0, {"P1", "\"a;b\"", "3"}},
                      CasoDivisao{"aspas_simples_protegem", u"P1;'a;b';3", 0, {"P1", "'a;b'", "3"}},
                      CasoDivisao{"aspa_do_outro_tipo_nao_fecha", u"\"a';b\";c", 0, {"\"a';b\"", "c"}},
                      CasoDivisao{"aspa_no_meio_do_campo", u"ab\"c;d\"e;f", 0, {"ab\"c;d\"e", "f"}},
                      CasoDivisao{"aspa_sem_par_vai_ao_fim", u"a;\"b;c", 0, {"a", "\"b;c"}},
                      CasoDivisao{"aspas_vazias_sao_campo", u"a;\"\";b", 0, {"a", "\"\"", "b"}},
                      CasoDivisao{"barra_invertida", u"a\\b\\\\c", 7, {"a", "b", "c"}},
                      CasoDivisao{"barra_reta", u"a|b", 3, {"a", "b"}},
                      CasoDivisao{"dois_pontos", u"a:b", 4, {"a", "b"}}, CasoDivisao{"barra", u"a/b", 6, {"a", "b"}}),
    [](const ::testing::TestParamInfo<CasoDivisao>& i) { return std::string(i.param.nome); });

// The limit cuts the list but not the count, so a caller can keep few fields and still notice that
// a line has too many.
TEST(Divisao, GuardaSoOsPrimeirosMasContaTodos)
{
    const CamposLinha r = DividirCampos(u"a;b;c;d;e", QLatin1Char(';'), 2);
    EXPECT_EQ(r.total, 5);
    EXPECT_EQ(r.campos, (QStringList{"a", "b"}));
}

// The million characters end in a separator, which adds no field: the total is 500000, not 500001.
// Only eight texts are kept, however long the line.
TEST(Divisao, LinhaDeUmMegaSemCopiarOsCampos)
{
    QString linha;
    for (int i = 0; i < 500000; ++i)
        linha += QStringLiteral("x;");
    const CamposLinha r = DividirCampos(linha, QLatin1Char(';'), 8);
    EXPECT_EQ(r.total, 500000);
    EXPECT_EQ(r.campos.size(), 8);
}

// The position links the list shown, the character and the command-line name. Changing the order
// in one of them alone would make the same number mean different separators.
TEST(Separadores, OsOitoNaOrdemDaLista)
{
    const QStringList itens = ItensSeparadores();
    // Has to stop the test on a different size, because the lines below index the list up to 7.
    ASSERT_EQ(itens.size(), kNumSeparadores);
    EXPECT_EQ(itens[0], QStringLiteral("; (ponto e vírgula)"));
    EXPECT_EQ(itens[1], QStringLiteral("TAB"));
    EXPECT_EQ(itens[2], QStringLiteral("espaço"));
    EXPECT_EQ(itens[3], QStringLiteral("| (barra reta)"));
    EXPECT_EQ(itens[4], QStringLiteral(": (dois pontos)"));
    EXPECT_EQ(itens[5], QStringLiteral("- (traço)"));
    EXPECT_EQ(itens[6], QStringLiteral("/ (barra)"));
    EXPECT_EQ(itens[7], QStringLiteral("\\ (barra invertida)"));
    // One character per position; the final escape is a single backslash, at position 7.
    const QString caracteres = QStringLiteral(";\t |:-/\\");
    for (int i = 0; i < kNumSeparadores; ++i) {
        EXPECT_EQ(CaractereSeparador(i), caracteres[i]) << i;
        // Goes from position to name and back, so a repeated or misplaced name is noticed.
        EXPECT_EQ(SeparadorPorNome(NomesSeparadoresCli()[i]), i) << i;
    }
    // The comma is not offered as a separator; the number readers below take it as the decimal
    // mark.
    EXPECT_FALSE(SeparadorPorNome(QStringLiteral(",")));
    // Valid positions run from 0 to 7, and the first one past the end throws instead of returning
    // some character.
    EXPECT_THROW(CaractereSeparador(8), std::exception);
}

// --- números -------------------------------------------------------------------

TEST(Numeros, CoordenadaAceitaPontoOuVirgula)
{
    // The comparison is exact: dot and comma must both give the same double as the literal in the
    // code.
    EXPECT_EQ(LerCoordenada(u"12.5"), 12.5);
    EXPECT_EQ(LerCoordenada(u"12,5"), 12.5);
    EXPECT_EQ(LerCoordenada(u"-7456789.1234"), -7456789.1234);
    EXPECT_EQ(LerCoordenada(u" 6.3 "), 6.3);
    // O ponto vira vírgula: com milhar e decimal ficam duas vírgulas.
    EXPECT_FALSE(LerCoordenada(u"1.234,5"));
    EXPECT_FALSE(LerCoordenada(u"abc"));
    // DividirCampos leaves the quotes in the field, so a quoted number reaches this point with
    // them and is refused.
    EXPECT_FALSE(LerCoordenada(u"\"12.5\""));
}

// Distances do not get the exchange of dot for comma that coordinates do: "12.5" is valid there
// and refused here.
TEST(Numeros, DistanciaSoComVirgula)
{
    EXPECT_EQ(LerDistancia(u"12,5"), 12.5);
    EXPECT_FALSE(LerDistancia(u"12.5"));
    EXPECT_EQ(LerDistancia(u"-0,25"), -0.25);
}

// The largest double is about 1.8e308. A value above it, of either sign, must be refused and not
// turned into infinity.
TEST(Numeros, ForaDoAlcanceDeOitoBytesRecusado)
{
    EXPECT_FALSE(LerCoordenada(u"1e400"));
    EXPECT_FALSE(LerDistancia(u"-1e400"));
    EXPECT_TRUE(LerDistancia(u"1e300"));
}

// TentarLerNumero is the reference. LerDistancia has to accept the same texts with the same
// values, except for numbers that do not fit in a double.
TEST(Numeros, MesmaGramaticaDaLeituraDigitada)
{
    // A leitura dos campos não usa a expressão regular; tem de concordar com ela.
    const char16_t* casos[] = {u"1",
                               u"+1",
                               u"-1",
                               u",5",
                               u"5,",
                               u"1,5e3",
                               u"1,5E-3",
                               u"1e+2",
                               u" \t7,25\r ",
                               u"1e",
                               u"e5",
                               u",",
                               u"-",
                               u"+",
                               u"1,2,3",
                               u"1 2",
                               u"0x10",
                               u"inf",
                               u"nan",
                               u"1e4000",
                               u"1e-4000",
                               u"1e-320",
                               u"00000000000000000000000000001,5",
                               u"١٢",
                               u"1\u00A0",
                               u"\u00A01",
                               u"12\u0000"};
    for (const char16_t* c : casos) {
        const QString t = QString::fromUtf16(c);
        const auto geral = TentarLerNumero(t);
        const auto lido = LerDistancia(t);
        // The limit is the largest double, tested while the value is still in the wider type,
        // since converting one beyond it would be undefined. There is no lower bound: a tiny value
        // such as 1e-320 counts as fitting if the reference reads it.
        const bool cabe = geral && std::isfinite(*geral) && std::fabs(*geral) <= 1.7976931348623157e308L;
        EXPECT_EQ(lido.has_value(), cabe) << t.toStdString();
        // The check above does not stop the loop when it fails, so both values must exist before
        // they are read.
        if (lido && cabe) {
            EXPECT_EQ(*lido, static_cast<double>(*geral)) << t.toStdString();
        }
    }
}

// Control characters become '?', and a long text keeps its first 40 characters plus "...", so the
// 1000 digits end up as 43 characters.
TEST(Numeros, TextoDaMensagemCurtoELimpo)
{
    EXPECT_EQ(TextoParaMensagem(u"12.5"), QStringLiteral("12.5"));
    EXPECT_EQ(TextoParaMensagem(u"a\u0001b"), QStringLiteral("a?b"));
    const QString longo(1000, QLatin1Char('9'));
    EXPECT_EQ(TextoParaMensagem(longo), QString(40, QLatin1Char('9')) + QStringLiteral("..."));
}

// --- codificação ----------------------------------------------------------------

TEST(Codificacao, Utf8SoComTextoNaoAsciiValido)
{
    // Pure ASCII reads the same in both encodings, so it gives no sign of UTF-8 and falls to
    // Cp1252.
    EXPECT_EQ(DetectarCodificacao("P1;Marco"), Codificacao::Cp1252);
    EXPECT_EQ(DetectarCodificacao("P1;Descri\xC3\xA7\xC3\xA3o"), Codificacao::Utf8);
    // The byte order mark is enough to choose UTF-8, even with nothing but ASCII after it.
    EXPECT_EQ(DetectarCodificacao("\xEF\xBB\xBFP1"), Codificacao::Utf8);
    // "ção" em 1252 não forma UTF-8.
    EXPECT_EQ(DetectarCodificacao("Descri\xE7\xE3o"), Codificacao::Cp1252);
    // Sequência cortada no fim, forma longa, substituto, acima de U+10FFFF.
    EXPECT_EQ(DetectarCodificacao("a\xC3"), Codificacao::Cp1252);
    // C0 AF would be '/' written in two bytes, a form that UTF-8 forbids.
    EXPECT_EQ(DetectarCodificacao("\xC0\xAF"), Codificacao::Cp1252);
    // ED A0 80 would encode U+D800, half of a surrogate pair, which is not a character.
    EXPECT_EQ(DetectarCodificacao("\xED\xA0\x80"), Codificacao::Cp1252);
    // F4 90 80 80 would be U+110000, one past the last code point.
    EXPECT_EQ(DetectarCodificacao("\xF4\x90\x80\x80"), Codificacao::Cp1252);
    // A four-byte sequence within the range, U+1F600, so length alone is no reason to refuse.
    EXPECT_EQ(DetectarCodificacao("\xF0\x9F\x98\x80"), Codificacao::Utf8);
}

// The first piece ends in C3, which opens a two-byte sequence. The detector must carry it over to
// the next piece; judged alone it would be invalid and the choice would fall to Cp1252.
TEST(Codificacao, SequenciaEntreDoisPedacos)
{
    DetectorCodificacao d;
    d.Alimentar("Descri\xC3");
    d.Alimentar("\xA7\xC3\xA3o");
    EXPECT_EQ(d.Resultado(), Codificacao::Utf8);
    EXPECT_FALSE(d.Decidido()) << "um byte inválido adiante ainda muda a escolha";
    // Depois de um byte inválido, nada mais muda: a leitura pode parar ali.
    d.Alimentar("\xE7");
    // E7 may still open a three-byte sequence, so it proves nothing by itself. The 'o' is not a
    // continuation byte, and only then is the text known not to be UTF-8.
    d.Alimentar("o");
    EXPECT_TRUE(d.Decidido());
    // Valid UTF-8 arriving later does not undo the decision.
    d.Alimentar("\xC3\xA7");
    EXPECT_EQ(d.Resultado(), Codificacao::Cp1252);
}

// On the first line the mark is dropped under either encoding. Kept under 1252, it would appear as
// three stray characters in front of the first key.
TEST(Codificacao, MarcaDeOrdemDescartadaNaPrimeiraLinha)
{
    EXPECT_EQ(DecodificarLinha("\xEF\xBB\xBFP1", Codificacao::Utf8, true), QStringLiteral("P1"));
    EXPECT_EQ(DecodificarLinha("\xEF\xBB\xBFP1", Codificacao::Cp1252, true), QStringLiteral("P1"));
    // Byte 80 is the euro sign in 1252, while in Latin-1 it is a control character, so this tells
    // the two tables apart.
    EXPECT_EQ(DecodificarLinha("\xE7\xE3o \x80", Codificacao::Cp1252, false), QStringLiteral("ção €"));
    EXPECT_EQ(DecodificarLinha("\xC3\xA7\xC3\xA3o", Codificacao::Utf8, false), QStringLiteral("ção"));
}

// --- quebra em linhas -----------------------------------------------------------

QList<QByteArray> Linhas(const QByteArray& conteudo, qsizetype maximo = LeitorLinhas::kMaximoPadrao,
                         QList<LeitorLinhas::Estado>* estados = nullptr)
{
    // QBuffer works on a non-const array that has to exist for as long as it reads, hence the
    // local copy.
    QByteArray copia = conteudo;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    LeitorLinhas l(b, maximo);
    QList<QByteArray> r;
    QByteArray linha;
    for (;;) {
        const auto e = l.Proxima(linha);
        // Fim brings no line, so it leaves before anything is added. Every other state adds an
        // entry to both lists, which keeps estados[i] matched with line i even for a line that is
        // too long.
        if (e == LeitorLinhas::Estado::Fim)
            break;
        if (estados)
            estados->append(e);
        r.append(linha);
    }
    return r;
}

// CR LF counts as one line end, the same as LF or CR alone, and the last line needs none.
TEST(QuebraDeLinhas, TresFinsDeLinha) { EXPECT_EQ(Linhas("a\r\nb\nc\rd"), (QList<QByteArray>{"a", "b", "c", "d"})); }

// A line end closes a line and does not open another: "a\r\n" is one line, while "a\r\n\r\n" has a
// second, empty one. An empty file has no lines.
TEST(QuebraDeLinhas, FimDeLinhaNoFimNaoCriaLinhaVazia)
{
    EXPECT_EQ(Linhas("a\r\n"), (QList<QByteArray>{"a"}));
    EXPECT_EQ(Linhas("a\r\n\r\n"), (QList<QByteArray>{"a", ""}));
    EXPECT_EQ(Linhas(""), (QList<QByteArray>{}));
    EXPECT_EQ(Linhas("\n"), (QList<QByteArray>{""}));
}

TEST(QuebraDeLinhas, CrLfEntreDoisPedacosDeLeitura)
{
    // O pedaço de leitura tem 64 KiB: o CR fica no fim do primeiro, o LF no começo do segundo.
    QByteArray c(64 * 1024 - 1, 'x');
    // The x's fill positions 0 to 65534, the CR takes 65535, the last byte of the first piece, and
    // the LF opens the second. The test reaches this boundary only while the reading size stays at
    // 64 KiB.
    c += "\r\ny";
    const auto l = Linhas(c);
    // If the reader forgot the CR between pieces, the LF would count as another line end and there
    // would be three lines.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].size(), 64 * 1024 - 1);
    EXPECT_EQ(l[1], "y");
}

// A line above the limit of 50 comes back empty with its own state and still takes its place, so
// later line numbers stay right. Reading resumes after its line end, and the last line is reported
// even without one.
TEST(QuebraDeLinhas, LinhaLongaDemaisPulada)
{
    QList<LeitorLinhas::Estado> estados;
    const auto l = Linhas(QByteArray(100, 'x') + "\nok\n" + QByteArray(100, 'y'), 50, &estados);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(estados[0], LeitorLinhas::Estado::LongaDemais);
    EXPECT_TRUE(l[0].isEmpty());
    EXPECT_EQ(estados[1], LeitorLinhas::Estado::Linha);
    EXPECT_EQ(l[1], "ok");
    EXPECT_EQ(estados[2], LeitorLinhas::Estado::LongaDemais);
}
} // namespace
