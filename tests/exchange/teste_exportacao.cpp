// Exportação das tabelas de pontos para texto delimitado, e a volta pela importação.
#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

#include "data/trava_projeto.h"

#include "comum/falha_gravacao.h"
#include "core/texto.h"
#include "exchange/apoio_troca.h"
#include "exchange/exportacao.h"
#include "exchange/importacao.h"

using namespace troca;
using T = Recusa::Tipo;
using apoio_troca::kSucesso;
using apoio_troca::TextoCaixa;
using apoio_troca::TipoDe;

namespace {

// Fills the tables through the ordinary editing calls and exports them to a file whose bytes the
// tests compare. Exporta is for exports that must succeed; tests of refusals call Exportar
// directly and look at the Resultado.
class Exportacao : public apoio_troca::Projeto {
protected:
    // Acrescenta um registro com os campos dados (nome -> valor).
    static void Acrescentar(Tabela& t, const QVector<QPair<QString, ValorCampo>>& campos)
    {
        // The table is left as it was found, so tests can check afterwards that the export itself
        // did not leave it open.
        const bool aberta = t.Active();
        t.Open();
        // Fields not named by the caller stay null, and the export writes those as 0 in number and
        // logical columns.
        t.Append();
        for (const auto& [nome, valor] : campos)
            t.SetValor(t.EsquemaTabela().IndiceCampo(nome), valor);
        t.Post();
        if (!aberta)
            t.Close();
    }
    QByteArray Exporta(Tabela& t, TipoArquivo tipo, QVector<int> colunas, int sep = 0, Resultado* r = nullptr)
    {
        // The same file is used on each call, so a second export in a test replaces the first.
        const QString caminho = dir.filePath(QStringLiteral("saida.txt"));
        const Resultado res = Exportar(t, caminho, {tipo, sep, colunas});
        if (r)
            *r = res;
        EXPECT_TRUE(res.Concluida()) << TextoCaixa(res).toStdString();
        return apoio::LerArquivo(caminho);
    }
    static QVector<int> Todas(TipoArquivo tipo)
    {
        // The number of columns is taken from the program's own list. A new column enters these
        // exports by itself, and the tests that compare with literal headers then fail until they
        // are updated.
        QVector<int> c;
        for (int i = 0; i < ColunasExportacao(tipo).size(); ++i)
            c << i;
        return c;
    }
};

TEST_F(Exportacao, PontoEDeltaZ)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("P2")}, {"Residuo_H", -0.05}});
    Acrescentar(dados, {{"Ponto", QStringLiteral("P1")}, {"Residuo_H", 1234.5}, {"E_Imagem", 3.0}});
    Resultado r;
    // The columns are asked for as 10, 0 and the records were added as P2, P1. The file has Ponto
    // before Delta Z and P1 before P2: the order is that of the column list and of the key, not
    // that of the request or of the insertion. E_Imagem was filled but not asked for, so it does
    // not appear.
    const QByteArray b = Exporta(dados, TipoArquivo::Coordenadas, {10, 0}, 0, &r);
    EXPECT_EQ(b, QByteArray("Ponto;Delta Z;\r\nP1;1234,5;\r\nP2;-0,05;\r\n"));
    EXPECT_EQ(r.contador, 2);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Arquivo gerado com sucesso!\n2 pontos de controle gravados."));
    // The table was closed before the export, which opened it and had to close it again.
    EXPECT_FALSE(dados.Active());
}

TEST_F(Exportacao, PontoNuncaAnalisadoSaiComZeroEExcluidoComMenosUm)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}, {"Exc_alt", true}, {"Exclusão", false}});
    Acrescentar(dados, {{"Ponto", QStringLiteral("B")}});
    const QByteArray b = Exporta(dados, TipoArquivo::Coordenadas, {0, 8, 9, 10, 11, 12, 13, 14, 15});
    // Each literal is cut after \xED because a hex escape takes all the hex digits that follow:
    // the 'd' of "do" would become part of it. A true logical value is written as -1, while false
    // and null both give 0.
    EXPECT_EQ(b, QByteArray("Ponto;Delta X;Delta Y;Delta Z;Delta Posicional;Azimute;Erro Grosseiro;"
                            "Exclu\xED"
                            "do Planimetria;Exclu\xED"
                            "do Altimetria;\r\n"
                            "A;0;0;0;0;0;0;0;-1;\r\n"
                            "B;0;0;0;0;0;0;0;0;\r\n"));
}

TEST_F(Exportacao, TabelaVaziaSoCabecalho)
{
    Resultado r;
    // An empty table is not refused: the file is created with its header and the count is 0.
    const QByteArray b = Exporta(nbr, TipoArquivo::Distancias, Todas(TipoArquivo::Distancias), 0, &r);
    EXPECT_EQ(b, QByteArray("ID;Descricao;Distancia Planta;H Planta;Distancia Terreno;H Terreno;Delta Distancia;"
                            "Delta H;Erro Grosseiro;Exclu\xED"
                            "do Distancia;Exclu\xED"
                            "do H;\r\n"));
    EXPECT_EQ(r.contador, 0);
    EXPECT_EQ(TextoCaixa(r), MensagemExportacaoConcluida(0));
}

TEST_F(Exportacao, CabecalhoDeTodasAsColunasDeCoordenadas)
{
    // The header ends with the separator, as the records do, so both have the same number of
    // fields.
    EXPECT_EQ(LinhaCabecalho(TipoArquivo::Coordenadas, Todas(TipoArquivo::Coordenadas), QLatin1Char('|')),
              QStringLiteral("Ponto|Descricao|Xtest|Ytest|Ztest|Xref|Yref|Zref|Delta X|Delta Y|Delta Z|"
                             "Delta Posicional|Azimute|Erro Grosseiro|Excluído Planimetria|Excluído Altimetria|"));
    // The text offered for choosing a column may differ from its header: this one is written as
    // just "Erro Grosseiro" in the file. The comparison is exact, including the final blank of the
    // distances item.
    EXPECT_EQ(ItensColunas(TipoArquivo::Coordenadas).at(13), QStringLiteral("Erro Grosseiro (Outliers)"));
    EXPECT_EQ(ItensColunas(TipoArquivo::Distancias).at(8), QStringLiteral("Erro Grosseiro (Outliers) "));
}

TEST_F(Exportacao, SemColunaMarcadaLinhasVazias)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}});
    Acrescentar(dados, {{"Ponto", QStringLiteral("B")}});
    // Choosing no column is accepted. The header and each record still end their line, so two
    // records give three line breaks.
    EXPECT_EQ(Exporta(dados, TipoArquivo::Coordenadas, {}), QByteArray("\r\n\r\n\r\n"));
}

TEST_F(Exportacao, FormatoDosValores)
{
    struct Caso {
        ValorCampo v;
        TipoCampo tipo;
        const char* esperado;
    };
    // Numbers use a decimal comma, no thousands separator and, for these sizes, no exponent: 1e16
    // is written out in full. The sum 0.1 + 0.2 is stored as 0.30000000000000004 and has to come
    // out as 0,3, so the text is rounded to fewer digits than the double holds. Text passes
    // through unchanged, with no quoting.
    const Caso casos[] = {
        {1234567.125, TipoCampo::Numero, "1234567,125"},
        {0.1 + 0.2, TipoCampo::Numero, "0,3"},
        {-0.00001, TipoCampo::Numero, "-0,00001"},
        {7456789.1234, TipoCampo::Numero, "7456789,1234"},
        {1e16, TipoCampo::Numero, "10000000000000000"},
        {std::monostate{}, TipoCampo::Numero, "0"},
        {true, TipoCampo::Logico, "-1"},
        {false, TipoCampo::Logico, "0"},
        {std::monostate{}, TipoCampo::Logico, "0"},
        {QStringLiteral("a;b \"c\""), TipoCampo::Texto, "a;b \"c\""},
        {std::monostate{}, TipoCampo::Texto, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoExportado(c.v, c.tipo), QString::fromUtf8(c.esperado));
}

// AcrescentarNumeroGeral writes straight into a byte array, and TextoGeral is the reference. The
// two must agree character by character, so a change in either one shows up here.
TEST(NumeroGeral, IgualAoFormatoGeralDoPrograma)
{
    // Values at the edges of the format: the smallest subnormal (4.9e-324), the smallest normal,
    // the largest double, powers of ten around 15 and 16 digits, and numbers such as
    // 999999999999999.9, where rounding can carry into a new digit.
    std::vector<double> valores = {1,
                                   -1,
                                   0.1,
                                   0.5,
                                   1e15,
                                   1e16,
                                   123456789012345.0,
                                   1234567890123456.0,
                                   9.999999999999999e22,
                                   0.30000000000000004,
                                   2.2250738585072014e-308,
                                   4.9e-324,
                                   1.7976931348623157e308,
                                   -7456789.1234,
                                   1e-5,
                                   999999999999999.9};
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    QRandomGenerator g(1234);
    for (int i = 0; i < 20000; ++i) {
        // Bits ao acaso (todo tipo de número) e decimais curtos (os do dia a dia).
        const quint64 bits = g.generate64();
        double d;
        // memcpy reinterprets the 64 bits without breaking the aliasing rules, as a pointer cast
        // would.
        std::memcpy(&d, &bits, sizeof d);
        // Random bits may form an infinity or a NaN, which are left out of the comparison.
        if (std::isfinite(d))
            valores.push_back(d);
        // An integer from -1000000000 to 999999999 divided by a power of ten from 1 to 100000000.
        // For example, a draw of 1234567890 becomes 234567890, and with exponent 4 gives
        // 23456.789.
        valores.push_back(static_cast<double>(static_cast<qint64>(g.bounded(2000000000)) - 1000000000) /
                          std::pow(10.0, g.bounded(9)));
    }
    for (double v : valores) {
        // A fresh buffer for each value, since the function appends to what is already there.
        QByteArray b;
        AcrescentarNumeroGeral(b, v);
        // On failure the value is printed in hexadecimal form, which is exact; a shortened decimal
        // could look the same for two neighbouring doubles.
        ASSERT_EQ(QString::fromLatin1(b), TextoGeral(v)) << std::hexfloat << v;
    }
}

// The content for the file and the separate line functions must give the same bytes once the lines
// are converted to the code page. This ties the lines tested as text to what really reaches the
// disk.
TEST(ConteudoExportacao, MesmoTextoQueAsLinhas)
{
    Registro r;
    // Values are read by field index, so the record needs a place for every field of the schema,
    // even those left null.
    r.valores.resize(EsquemaNbr().campos.size());
    r.valores[0] = QStringLiteral("D€1");
    r.valores[2] = 12.5;
    // Negative zero has to lose its sign: the expected line below shows a plain 0 in this column.
    r.valores[3] = -0.0;
    r.valores[9] = true;
    r.valores[10] = false;
    QVector<int> todas;
    for (int i = 0; i < ColunasExportacao(TipoArquivo::Distancias).size(); ++i)
        todas << i;
    for (int s = 0; s < kNumSeparadores; ++s) {
        const QChar sep = CaractereSeparador(s);
        const QByteArray esperado = ParaCp1252(LinhaCabecalho(TipoArquivo::Distancias, todas, sep)) + "\r\n" +
                                    ParaCp1252(LinhaRegistro(r, TipoArquivo::Distancias, todas, sep)) + "\r\n";
        EXPECT_EQ(ConteudoExportacao({r}, {TipoArquivo::Distancias, s, todas}), esperado);
    }
    // The loop only shows that both routes agree. This literal fixes what the line itself must be.
    EXPECT_EQ(LinhaRegistro(r, TipoArquivo::Distancias, todas, QLatin1Char(';')),
              QStringLiteral("D€1;;12,5;0;0;0;0;0;0;-1;0;"));
}

TEST_F(Exportacao, Cp1252ComForaDaPaginaComoInterrogacao)
{
    Registro r;
    r.valores.resize(EsquemaDados().campos.size());
    r.valores[0] = QStringLiteral("Açude€");
    r.valores[1] = QStringLiteral("Ωmega – ok");
    // Separator 1 is the tab. The euro sign and the en dash exist in Windows-1252, as bytes 80 and
    // 96, and are kept; the Greek capital omega does not, and becomes '?' without failing the
    // export.
    const QByteArray b = ConteudoExportacao({r}, {TipoArquivo::Coordenadas, 1, {0, 1}});
    EXPECT_EQ(b, QByteArray("Ponto\tDescricao\t\r\nA\xE7ude\x80\t?mega \x96 ok\t\r\n"));
}

TEST_F(Exportacao, DescricaoComOSeparadorQuebraAColuna)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}, {"Descrição", QStringLiteral("x;y")}});
    EXPECT_EQ(Exporta(dados, TipoArquivo::Coordenadas, {0, 1}), QByteArray("Ponto;Descricao;\r\nA;x;y;\r\n"));
}

TEST_F(Exportacao, ArquivoQueNaoPodeSerCriado)
{
    // A missing folder, an empty path and a path that is itself a folder get the same answer, and
    // the table ends closed in all three.
    for (const QString& caminho : {dir.filePath(QStringLiteral("nao/existe/x.txt")), QString(), dir.path()}) {
        const Resultado r = Exportar(dados, caminho, {TipoArquivo::Coordenadas, 0, {0}});
        EXPECT_EQ(TipoDe(r), T::Erro) << caminho.toStdString();
        EXPECT_EQ(TextoCaixa(r), QStringLiteral("Arquivo não existe!"));
        EXPECT_FALSE(dados.Active());
    }
}

TEST_F(Exportacao, ErroDaTabelaNaoDeixaArquivoPelaMetade)
{
    const QString caminho = dir.filePath(QStringLiteral("antigo.txt"));
    apoio::GravarArquivo(caminho, "conteudo antigo");
    QTemporaryDir vazio;
    Tabela t(EsquemaDados());
    // The folder has no table files, so the failure comes from reading the table, not from the
    // output path. The old file must keep its text and the new one must not appear, which requires
    // the records to be read before the output is touched.
    t.SetDatabaseName(vazio.path() + QLatin1Char('/'));
    const Resultado r = Exportar(t, caminho, {TipoArquivo::Coordenadas, 0, {0}});
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(apoio::LerArquivo(caminho), QByteArray("conteudo antigo"));
    EXPECT_FALSE(t.Active());
    const Resultado r2 = Exportar(t, dir.filePath(QStringLiteral("novo.txt")), {TipoArquivo::Coordenadas, 0, {0}});
    EXPECT_EQ(TipoDe(r2), T::ErroPadrao);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("novo.txt"))));
}

// Gravar o texto por cima de um arquivo de dados do projeto apagaria os pontos: recusado,
// também por caminho relativo e por link, com as tabelas intactas. O mesmo nome noutra pasta
// é um arquivo qualquer.
TEST_F(Exportacao, NaoSubstituiUmArquivoDoProjeto)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}});
    Acrescentar(nbr, {{"ID", QStringLiteral("D1")}});
    // SetUp creates only the tables. This file has to exist and have content, because the loop
    // asserts that each target is not empty before the attempt.
    Arquivo(QStringLiteral("projeto.ini"), "[src]\nepsg=31983\n");
    QTemporaryDir fora;
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("dadospec.DB")), fora.filePath(QStringLiteral("link.txt"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("dadosnbr.PX")), fora.filePath(QStringLiteral("link2.txt"))));
    // A link to a link: the check has to follow the chain to its end, not just one step.
    ASSERT_TRUE(QFile::link(fora.filePath(QStringLiteral("link2.txt")), fora.filePath(QStringLiteral("link3.txt"))));
    const QString anterior = QDir::currentPath();
    // Relative outputs such as "link.txt" are resolved from this folder. The current folder
    // belongs to the whole process, so it is put back after the loop.
    ASSERT_TRUE(QDir::setCurrent(fora.path()));
    struct Caso {
        QString saida; // como o usuário a deu
        QString alvo;  // o arquivo do projeto que ela atingiria
        Tabela* tabela;
        TipoArquivo tipo;
    };
    const QString d = dir.path();
    const QString rel = QDir(fora.path()).relativeFilePath(d);
    // The files of both tables are protected whichever table is being exported: the third case
    // exports dados over dadosnbr.DB. The others reach a protected file by different case, by "."
    // and ".." steps, by a relative path and by links.
    const Caso casos[] = {
        {d + "/dadospec.DB", "dadospec.DB", &dados, TipoArquivo::Coordenadas},
        {d + "/dadospec.PX", "dadospec.PX", &dados, TipoArquivo::Coordenadas},
        {d + "/dadosnbr.DB", "dadosnbr.DB", &dados, TipoArquivo::Coordenadas},
        {d + "/dadosnbr.PX", "dadosnbr.PX", &nbr, TipoArquivo::Distancias},
        {d + "/projeto.ini", "projeto.ini", &nbr, TipoArquivo::Distancias},
        {d + "/DADOSPEC.db", "dadospec.DB", &dados, TipoArquivo::Coordenadas},
        {d + "/./sub/../dadospec.DB", "dadospec.DB", &dados, TipoArquivo::Coordenadas},
        {rel + "/dadospec.DB", "dadospec.DB", &dados, TipoArquivo::Coordenadas},
        {"link.txt", "dadospec.DB", &dados, TipoArquivo::Coordenadas},
        {fora.filePath("link3.txt"), "dadosnbr.PX", &nbr, TipoArquivo::Distancias},
    };
    // The folder must exist for the system to resolve "sub/.." in one of the cases.
    QDir().mkpath(d + "/sub");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        const QString alvo = dir.filePath(c.alvo);
        const QByteArray antes = apoio::LerArquivo(alvo);
        ASSERT_FALSE(antes.isEmpty());
        const Resultado r = Exportar(*c.tabela, c.saida, {c.tipo, 0, {0}});
        EXPECT_EQ(TipoDe(r), T::Erro);
        // The message quotes the path as the user gave it, not the project file it leads to.
        EXPECT_EQ(TextoCaixa(r),
                  QStringLiteral("O arquivo \"%1\" é um arquivo de dados do projeto e não pode ser usado "
                                 "como saída.")
                      .arg(c.saida));
        EXPECT_EQ(apoio::LerArquivo(alvo), antes);
        EXPECT_FALSE(c.tabela->Active());
    }
    QDir::setCurrent(anterior);
    // Reading the keys again shows that the tables still open and hold their records, beyond the
    // bytes being equal.
    EXPECT_EQ(Chaves(dados), (QStringList{"A"}));
    EXPECT_EQ(Chaves(nbr), (QStringList{"D1"}));

    const QString outro = fora.filePath(QStringLiteral("dadospec.DB"));
    apoio::GravarArquivo(outro, "qualquer");
    const Resultado r = Exportar(dados, outro, {TipoArquivo::Coordenadas, 0, {0}});
    EXPECT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
    EXPECT_EQ(apoio::LerArquivo(outro), QByteArray("Ponto;\r\nA;\r\n"));
}

// Disco cheio (ou outra falha) em qualquer etapa: erro com o motivo, nada de "gerado com
// sucesso", e o arquivo antigo como estava.
TEST_F(Exportacao, FalhaDeGravacaoNaoEhSucesso)
{
    using Etapa = apoio::FalhaGravacao::Etapa;
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}});
    const QString caminho = Arquivo(QStringLiteral("antigo.txt"), "conteudo antigo");
    // These are the steps of a write, in order. Keeping the old text through a failure at any of
    // them requires writing to another file and taking the old one's place only at the last step.
    for (Etapa etapa : {Etapa::Abrir, Etapa::Escrever, Etapa::Sincronizar, Etapa::Fechar, Etapa::Renomear}) {
        SCOPED_TRACE(static_cast<int>(etapa));
        // Created anew in each round, so each step is made to fail on its own.
        apoio::FalhaGravacao falha(etapa, ENOSPC);
        const Resultado r = Exportar(dados, caminho, {TipoArquivo::Coordenadas, 0, {0}});
        // A failure while writing is ErroPadrao and carries the reason, unlike an output path that
        // cannot be created, which gives Erro.
        EXPECT_EQ(TipoDe(r), T::ErroPadrao);
        EXPECT_EQ(TextoCaixa(r),
                  QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço no disco.").arg(caminho));
        EXPECT_EQ(apoio::LerArquivo(caminho), QByteArray("conteudo antigo"));
        EXPECT_FALSE(dados.Active());
    }
    // Só a trava do projeto (lida pela exportação) pode ficar; nenhum temporário.
    QStringList sobras = QDir(dir.path()).entryList({QStringLiteral(".*tarvik*")}, QDir::Files | QDir::Hidden);
    sobras.removeAll(QString::fromLatin1(ArquivoTravaProjeto));
    EXPECT_EQ(sobras, QStringList());
}

TEST_F(Exportacao, TabelaAbertaPorJanelaDeEntradaContinuaAberta)
{
    Acrescentar(dados, {{"Ponto", QStringLiteral("A")}});
    dados.Open();
    dados.Append();
    dados.SetString(QStringLiteral("Ponto"), QStringLiteral("B")); // linha sendo digitada
    // The record being typed has not been posted by the test, yet B is in the file and the count
    // is 2: the export completes the pending edit first. The table stays open because it was open
    // before the call.
    const QByteArray b = Exporta(dados, TipoArquivo::Coordenadas, {0});
    EXPECT_EQ(b, QByteArray("Ponto;\r\nA;\r\nB;\r\n"));
    EXPECT_TRUE(dados.Active());
    EXPECT_EQ(dados.RecordCount(), 2);
    // A pedido, fecha.
    const Resultado r =
        Exportar(dados, dir.filePath(QStringLiteral("s2.txt")), {TipoArquivo::Coordenadas, 0, {0}}, true);
    EXPECT_TRUE(r.Concluida());
    EXPECT_FALSE(dados.Active());
}

TEST_F(Exportacao, SeparadoresDaLista)
{
    Acrescentar(nbr, {{"ID", QStringLiteral("D1")}, {"D_planta", 12.5}});
    // The position in this array is the separator's index in the options, and it is read up to
    // kNumSeparadores, so a separator added to the program needs its entry here.
    const char* esperados[] = {";", "\t", " ", "|", ":", "-", "/", "\\"};
    for (int s = 0; s < kNumSeparadores; ++s) {
        const QByteArray sep(esperados[s]);
        EXPECT_EQ(Exporta(nbr, TipoArquivo::Distancias, {2, 0}, s),
                  "ID" + sep + "Distancia Planta" + sep + "\r\nD1" + sep + "12,5" + sep + "\r\n");
    }
}

// Exporta as colunas medidas, tira o cabeçalho e importa num projeto novo.
TEST_F(Exportacao, IdaEVoltaGuardaCadaValorMedido)
{
    struct Ponto {
        const char* chave;
        const char* descricao;
        double v[6];
    };
    // Values that strain the text form: coordinates with four decimals, small negatives,
    // 99999999.9999 with its twelve significant digits. The comma in the first description is
    // harmless because the separator is ';'.
    const Ponto pontos[] = {
        {"M-01", "Marco de concreto, esquina", {512345.6789, 7456789.1234, 812.3456, 512345.7012, 7456789.0987, 812.4}},
        {"M-02", "Ação São João", {-0.0001, 0, 1e-4, 99999999.9999, -45.5, 1234567.125}},
        {"Z9", "x", {0.1, 0.2, 0.3, 10, 20, 30}},
    };
    struct Lado {
        TipoArquivo tipo;
        Tabela* tabela;
        QStringList campos; // na ordem da estrutura 0
    };
    const QVector<Lado> lados = {
        {TipoArquivo::Coordenadas, &dados, {"E_Imagem", "N_Imagem", "H_Imagem", "E_Campo", "N_Campo", "H_Campo"}},
        {TipoArquivo::Distancias, &nbr, {"D_planta", "H_planta", "D_terreno", "H_terreno"}},
    };
    for (const Lado& l : lados) {
        SCOPED_TRACE(static_cast<int>(l.tipo));
        const Esquema& e = l.tabela->EsquemaTabela();
        for (const Ponto& p : pontos) {
            // Descrição vazia não volta: o campo vazio é descartado na leitura.
            QVector<QPair<QString, ValorCampo>> campos = {
                {e.campos[e.chave].nome, QString::fromUtf8(p.chave)},
                {QStringLiteral("Descrição"), QString::fromUtf8(p.descricao)}};
            // The distances have four measured fields, so only the first four of the six values
            // are used for them.
            for (int i = 0; i < l.campos.size(); ++i)
                campos.append({l.campos[i], p.v[i]});
            campos.append({QStringLiteral("Grosseiro"), true}); // não medido: não volta
            Acrescentar(*l.tabela, campos);
        }
        QVector<int> colunas;
        // Key and description plus the measured fields: columns 0 to 7 for coordinates and 0 to 5
        // for distances, in the order that import structure 0 expects.
        for (int i = 0; i < 2 + l.campos.size(); ++i)
            colunas << i;
        QByteArray texto = Exporta(*l.tabela, l.tipo, colunas);
        // Drops everything up to and including the first CRLF, which is the header; the import
        // below is not told to skip any line.
        texto = texto.mid(texto.indexOf("\r\n") + 2);

        QTemporaryDir outro;
        ArmazemParadox::CriarVaziaSeFaltar(outro.path(), e);
        Tabela volta(e);
        volta.SetDatabaseName(outro.path() + QLatin1Char('/'));
        const QString arq = outro.filePath(QStringLiteral("volta.txt"));
        apoio::GravarArquivo(arq, texto);
        // The exported lines end with a separator, so the import has to accept that final empty
        // field.
        const Resultado r = ImportarArquivo(volta, arq, {l.tipo, 0, 0});
        ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
        const auto originais = NoDisco(*l.tabela);
        const auto lidos = NoDisco(volta);
        ASSERT_EQ(lidos.size(), originais.size());
        // Records are paired by position, which works because both tables list them by key.
        for (int k = 0; k < originais.size(); ++k) {
            EXPECT_EQ(Texto(lidos[k], e, e.campos[e.chave].nome.toUtf8().constData()),
                      Texto(originais[k], e, e.campos[e.chave].nome.toUtf8().constData()));
            EXPECT_EQ(Texto(lidos[k], e, "Descrição"), Texto(originais[k], e, "Descrição"));
            // The numbers are compared exactly, with no tolerance: the decimal text must read back
            // as the very same double.
            for (const QString& c : l.campos)
                EXPECT_EQ(Numero(lidos[k], e, c.toUtf8().constData()), Numero(originais[k], e, c.toUtf8().constData()))
                    << c.toStdString() << " de " << k;
            EXPECT_TRUE(Nulo(lidos[k], e, "Grosseiro"));
        }
    }
}

} // namespace
