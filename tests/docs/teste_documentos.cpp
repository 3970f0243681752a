// Documentos instalados com o Tarvik: os PDF gerados na compilação e a página de ajuda,
// conferidos na pasta share da árvore de compilação (a que o programa copia na instalação).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "comum/apoio.h"
#include "data/instalacao.h"

namespace {

// QStringLiteral only takes a literal, so the macro must expand to a quoted string and the folder
// is fixed when the test is compiled.
QString PastaShareBuild() { return QStringLiteral(TARVIK_PASTA_SHARE_BUILD); }
QString ArquivoAjuda() { return PastaShareBuild() + QStringLiteral("/ajuda/index.html"); }

// Texto corrido da página: sem marcas, com as entidades comuns resolvidas e os brancos
// reduzidos a um espaço, para que uma legenda quebrada entre linhas do HTML ainda seja achada.
QString TextoCorrido(const QString& html)
{
    // The order of the steps matters. HTML comments go first because one may contain '>' or whole
    // tags: the tag pattern stops at the first '>' and would leave the rest of the comment as page
    // text. DotMatchesEverything lets the pattern cross line breaks.
    QString t = html;
    t.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    // A tag becomes a space, not nothing, so neighbours stay apart: "<td>Ajuda</td><td>Sobre</td>"
    // gives "Ajuda Sobre". A legend with a tag in the middle of a word is therefore not found.
    t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Angle brackets are decoded only after the tags are gone. Done earlier, "a &lt;b&gt; c" would
    // turn into "a <b> c" and lose its "b".
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" must end as the
    // visible text "&lt;", not as "<".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.simplified();
}

// Legenda como aparece na tela: sem o '&' da letra de acesso e sem os brancos das pontas.
QString LegendaVisivel(const char* legenda) { return QString::fromUtf8(legenda).remove(QLatin1Char('&')).simplified(); }

// fromUtf8 replaces invalid bytes without reporting them. The encoding test therefore decodes the
// raw bytes itself instead of calling this.
QString LerAjuda()
{
    const QByteArray bruto = apoio::LerArquivo(ArquivoAjuda());
    return QString::fromUtf8(bruto);
}

// A file name inside the doc folder and the lowest page count accepted. The count is a floor, so a
// document may grow without touching the test.
struct Pdf {
    const char* nome;
    int paginasMinimas;
};

// Nome legível do caso nas mensagens de falha.
void PrintTo(const Pdf& p, std::ostream* os) { *os << p.nome; }

class DocumentoPdf : public testing::TestWithParam<Pdf> {};

// The first two checks are ASSERTs because the later ones mean nothing when the file is absent or
// is not a PDF; the tail and the page count are examined only after them.
TEST_P(DocumentoPdf, ExisteEComecaComoPdf)
{
    const QString caminho = PastaShareBuild() + QStringLiteral("/doc/") + QString::fromLatin1(GetParam().nome);
    ASSERT_TRUE(QFileInfo(caminho).isFile()) << caminho.toStdString();
    const QByteArray b = apoio::LerArquivo(caminho);
    ASSERT_TRUE(b.startsWith("%PDF-")) << caminho.toStdString();
    // Gravação completa: o marcador final fica nos últimos bytes.
    EXPECT_TRUE(b.right(64).contains("%%EOF")) << caminho.toStdString();
    // Um documento que saiu em branco ou cortado tem menos páginas que o texto pede.
    const QRegularExpression contagem(
        QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)|/Count\\s+(\\d+)[^>]*?/Type\\s*/Pages\\b"));
    // Latin-1 maps each byte to one character, so binary streams pass through the search unharmed.
    // The pattern accepts /Type and /Count in either order, and [^>] keeps both inside the same
    // dictionary. The page tree has to be stored as plain text: a PDF that keeps it in a
    // compressed object stream has no match and fails here.
    const auto m = contagem.match(QString::fromLatin1(b));
    ASSERT_TRUE(m.hasMatch()) << "sem árvore de páginas: " << caminho.toStdString();
    // Only one alternative fills its group. "/Type /Pages /Count 8" puts 8 in group 1; "/Count 8
    // /Type /Pages" leaves group 1 empty and puts 8 in group 2.
    const int paginas = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
    EXPECT_GE(paginas, GetParam().paginasMinimas) << caminho.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documentos, DocumentoPdf,
                         testing::Values(Pdf{"metodologia_dalvek_2016.pdf", 8}, Pdf{"Tarvik_termo_uso.pdf", 1}),
                         [](const testing::TestParamInfo<Pdf>& i) {
                             // The case is named after the file up to its first dot:
                             // "Tarvik_termo_uso.pdf" gives "Tarvik_termo_uso". GoogleTest accepts
                             // only letters, digits and underscores here, and the names must
                             // differ, so a new document needs a name that fits.
                             return std::string(i.param.nome).substr(0, std::string(i.param.nome).find('.'));
                         });

TEST(Ajuda, EhUtf8ValidoEDeclaraACodificacao)
{
    const QByteArray b = apoio::LerArquivo(ArquivoAjuda());
    ASSERT_FALSE(b.isEmpty()) << ArquivoAjuda().toStdString();
    // Stateless treats the buffer as the whole text: a multi-byte sequence cut off at the end of
    // the file counts as an error instead of waiting for a next call.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = dec.decode(b);
    EXPECT_FALSE(dec.hasError()) << "bytes que não são UTF-8 em " << ArquivoAjuda().toStdString();
    // Catches damage done before the page was saved. A U+FFFD already written in the file is valid
    // UTF-8, so hasError does not flag it.
    EXPECT_FALSE(texto.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("<meta charset=\"utf-8\">"), QRegularExpression::CaseInsensitiveOption)));
    // Acentos de verdade, não entidades nem texto recodificado duas vezes.
    EXPECT_TRUE(texto.contains(QStringLiteral("Acurácia Posicional")));
    // Text encoded twice leaves a recognisable pair: "á" is the bytes C3 A1, and reading them as
    // Latin-1 gives "Ã" followed by U+00A1, inside the range searched here.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("Ã[\\x{00A0}-\\x{00BF}]"))));
}

// The legends are kept with their '&' and indentation, which LegendaVisivel removes: "  A&brir
// Projeto" is searched as "Abrir Projeto". The search is case-sensitive and covers the whole page,
// so it proves that the text is there, not that it stands in the right section.
TEST(Ajuda, CitaCadaComandoDoMenu)
{
    // Menus, submenus e itens como a janela principal os mostra.
    static const char* const legendas[] = {
        "&Arquivo",
        "  &Novo Projeto",
        "  A&brir Projeto",
        "  &Salvar Projeto",
        "  &Exportar Dados",
        "  &Fechar",
        "&Entrada de dados",
        "Decreto 89.817 / ET-CQDG / INCRA",
        "NBR 13.133",
        "Importar dados de um arquivo",
        "Exportar para SIG",
        "Acurácia &Posicional",
        "&Decreto 89.817/ET-CQDG",
        "Planimetria [2D]",
        "Altimetria [Z]",
        "&NBR 13.133",
        "Planimetria [dist.]",
        "Altimetria [Z]",
        "&INCRA / Georreferenciamento",
        "&Opções",
        "Amostragem",
        "Número da Amostra",
        "&Relatório",
        "&Decreto 89.817 e NBR 13.133",
        "A&juda",
        "Ajuda",
        "Referência Teórica",
        "Sobre",
        "Contato ou Reportar Erro do Tarvik",
    };
    const QString texto = TextoCorrido(LerAjuda());
    // An empty page stops here with one failure instead of one for each legend.
    ASSERT_FALSE(texto.isEmpty());
    for (const char* l : legendas)
        EXPECT_TRUE(texto.contains(LegendaVisivel(l))) << "falta na ajuda: " << LegendaVisivel(l).toStdString();
}

TEST(Ajuda, CitaCadaDicaDaBarraDeFerramentas)
{
    static const char* const dicas[] = {
        "Novo Projeto",
        "Abrir Projeto",
        "Salvar Projeto",
        "Importar dados a partir de um arquivo",
        "Tabela de dados - Decreto 89.817 / ET-CQDG / INCRA",
        "Tabela de dados - NBR 13.133",
        "Acurácia Posicional 2D - Decreto 89.817 / ET-CQDG",
        "Acurácia Posicional Z - Decreto 89.817 / ET-CQDG",
        "NBR 13.133 - Inspeção Topográfica - 2D",
        "NBR 13.133 - Inspeção Topográfica - Z",
        "Acurácia Posicional 2D - INCRA / Georreferenciamento",
        "Opções de cálculos",
        "Exibir Relatório Decreto 89.817 / NBR 13.133",
        "Exibir Relatório INCRA / Georreferenciamento",
    };
    const QString texto = TextoCorrido(LerAjuda());
    // The tips go through LegendaVisivel too, so both sides have their blanks reduced in the same
    // way before the comparison.
    for (const char* d : dicas)
        EXPECT_TRUE(texto.contains(LegendaVisivel(d))) << "falta na ajuda: " << LegendaVisivel(d).toStdString();
}

TEST(Ajuda, SumarioEReferenciasInternasApontamParaSecoesExistentes)
{
    // The raw HTML is needed here: id and href live inside the tags that TextoCorrido throws away.
    const QString html = LerAjuda();
    QSet<QString> ids;
    // The ids are gathered in a full pass before any link is checked, because the summary points
    // forward to sections that come later in the page.
    const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (auto it = id.globalMatch(html); it.hasNext();) {
        const QString x = it.next().captured(1);
        EXPECT_FALSE(ids.contains(x)) << "âncora repetida: " << x.toStdString();
        ids.insert(x);
    }
    int ligacoes = 0;
    // At least one character is required after '#', so a bare href="#" is neither counted nor
    // checked.
    const QRegularExpression href(QStringLiteral("href=\"#([^\"]+)\""));
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString alvo = it.next().captured(1);
        ++ligacoes;
        EXPECT_TRUE(ids.contains(alvo)) << "ligação para âncora inexistente: #" << alvo.toStdString();
    }
    // O sumário sozinho já tem mais de vinte entradas.
    EXPECT_GT(ligacoes, 20);
    // Nenhuma ligação para fora: a página abre sem rede, de qualquer pasta de instalação.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(href|src)=\"(https?:|//)"))));
}

// The list of subcommands comes from the program's own help, so a subcommand added there fails
// this test until the page has an example of it.
TEST(Ajuda, TemUmExemploDeCadaSubcomandoDoCli)
{
    const apoio::Saida s = apoio::ExecutarCli({QStringLiteral("--help")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // Both streams are joined, so the test does not depend on which one receives the help.
    const QString uso = QString::fromUtf8(s.erro + s.saida);
    QSet<QString> subcomandos;
    // Takes the first word of lines indented by exactly two spaces: "  importar <x>" yields
    // "importar". Deeper indentation and options starting with '-' do not match. The multiline
    // option makes '^' match at each line start, and the set absorbs a subcommand listed on
    // several lines.
    const QRegularExpression linha(QStringLiteral("^  ([a-z0-9][a-z0-9-]*) "), QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(uso); it.hasNext();)
        subcomandos.insert(it.next().captured(1));
    // Guards the loop below: if the help changed its layout and the pattern found nothing, the
    // loop would check nothing and the test would pass.
    ASSERT_GE(subcomandos.size(), 5) << uso.toStdString();
    const QString texto = TextoCorrido(LerAjuda());
    // The space after the name keeps a longer word with the same beginning from counting as the
    // example.
    for (const QString& c : subcomandos)
        EXPECT_TRUE(texto.contains(QStringLiteral("tarvik-cli ") + c + QLatin1Char(' ')))
            << "a ajuda não tem exemplo de tarvik-cli " << c.toStdString();
}

TEST(Instalacao, CopiaAjudaEDocumentosParaAPastaDeInstalacao)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray antes = qgetenv("TARVIK_HOME");
    // This subfolder does not exist yet, so the installation has to create it.
    const QString pasta = dir.path() + QStringLiteral("/Tarvik");
    // Must be set before PrepararInstalacao, which takes no argument; the variable is how the test
    // directs the copy to the temporary folder.
    qputenv("TARVIK_HOME", pasta.toLocal8Bit());
    PrepararInstalacao();
    // The same relative path serves both sides, so the installed tree must mirror the layout of
    // the share folder.
    for (const char* rel : {"ajuda/index.html", "doc/metodologia_dalvek_2016.pdf", "doc/Tarvik_termo_uso.pdf"}) {
        const QString instalado = pasta + QLatin1Char('/') + QString::fromLatin1(rel);
        const QString origem = PastaShareBuild() + QLatin1Char('/') + QString::fromLatin1(rel);
        EXPECT_TRUE(QFileInfo(instalado).isFile()) << instalado.toStdString();
        EXPECT_EQ(apoio::LerArquivo(instalado), apoio::LerArquivo(origem)) << rel;
    }
    // As fontes dos PDF ficam fora da instalação.
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/fontes")));
    qputenv("TARVIK_HOME", antes);
}

} // namespace
