// Importação de texto delimitado para as tabelas de verdade (arquivos Paradox).
#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "core/texto.h"
#include "exchange/apoio_troca.h"
#include "exchange/importacao.h"

using namespace troca;
using T = Recusa::Tipo;
using apoio_troca::kSucesso;
using apoio_troca::TextoCaixa;
using apoio_troca::TipoDe;

namespace {

// Feeds small delimited texts through the importer into real tables and checks what it reports
// against what it leaves on disk. Coord and Dist write the bytes to a file and import it into
// dados or nbr; each test then compares the Resultado (kind, line counter, message) with the
// records read back. The importer appends a record for a line and posts it when the next line is
// appended or the file ends, which decides how many lines survive a stop. Both tables keep their
// records between imports in one test, so loops that reuse keys empty them first.
class Importacao : public apoio_troca::Projeto {
protected:
    // The parameters come as structure, then separator, but the braces below list separator before
    // structure. Both are int, so swapping them would still compile and would merely read the text
    // with the wrong layout.
    Resultado Coord(const QByteArray& conteudo, int estrutura = 0, int separador = 0)
    {
        return ImportarArquivo(dados, Arquivo(QStringLiteral("c.txt"), conteudo),
                               {TipoArquivo::Coordenadas, separador, estrutura});
    }
    Resultado Dist(const QByteArray& conteudo, int estrutura = 0, int separador = 0)
    {
        return ImportarArquivo(nbr, Arquivo(QStringLiteral("d.txt"), conteudo),
                               {TipoArquivo::Distancias, separador, estrutura});
    }
    // Column schemas for looking up fields by name: ed goes with records from dados, en with
    // records from nbr. The column names differ between the two, for example Ponto against ID.
    const Esquema& ed = EsquemaDados();
    const Esquema& en = EsquemaNbr();
};

// The six numbers all differ, so a value stored in the wrong column shows up. There is no line
// ending, so tests that use the row as it stands also cover a last line without a terminator.
const QByteArray kLinhaMarco = "P1;Marco;10.5;20.25;6.1;10.7;20.05;6.3";

TEST_F(Importacao, LinhaDeOitoCamposComPontoEVirgula)
{
    // The CRLF must end the line without leaving a CR on the last field, or 6.3 would not convert.
    // It also must not open a second, empty line: the counter stays at 1.
    const Resultado r = Coord(kLinhaMarco + "\r\n");
    EXPECT_TRUE(r.Concluida());
    EXPECT_EQ(r.contador, 1);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Arquivo carregado com sucesso!\n1 pontos de controle verificados."));
    EXPECT_FALSE(dados.Active()) << "a tabela fechada antes fica fechada";
    const auto regs = NoDisco(dados);
    // ASSERT rather than EXPECT, because the next line indexes the first record and must not run
    // on an empty list.
    ASSERT_EQ(regs.size(), 1);
    const Registro& p = regs[0];
    EXPECT_EQ(Texto(p, ed, "Ponto"), QStringLiteral("P1"));
    EXPECT_EQ(Texto(p, ed, "Descrição"), QStringLiteral("Marco"));
    EXPECT_EQ(Numero(p, ed, "E_Imagem"), 10.5);
    EXPECT_EQ(Numero(p, ed, "N_Imagem"), 20.25);
    // EXPECT_EQ allows no tolerance, so the text conversion and the trip through the file must
    // give back exactly the value of the literal.
    EXPECT_EQ(Numero(p, ed, "H_Imagem"), 6.1);
    EXPECT_EQ(Numero(p, ed, "E_Campo"), 10.7);
    EXPECT_EQ(Numero(p, ed, "N_Campo"), 20.05);
    EXPECT_EQ(Numero(p, ed, "H_Campo"), 6.3);
    // Só valores medidos: discrepâncias e marcas ficam vazias.
    for (const char* c :
         {"Residuo_E", "Residuo_N", "Residuo_H", "Residuo_Abs", "Azimute", "Exclusão", "Exc_alt", "Grosseiro"})
        EXPECT_TRUE(Nulo(p, ed, c)) << c;
}

TEST_F(Importacao, AsQuatroEstruturasDeCoordenadas)
{
    struct Caso {
        int estrutura;
        QByteArray linha;
        // A null pointer means that the layout has no description; the column must then be null,
        // not merely an empty string.
        const char* descricao;
    };
    // Odd structures leave out the description, and structures 2 and 3 put the reference triple
    // first. Each row is arranged so that the stored record is the same: in structure 2, "4;5;6"
    // goes to the Campo columns and "1;2;3" to the Imagem columns, just as structure 0 does from
    // the opposite order.
    const Caso casos[] = {
        {0, "A;Desc;1;2;3;4;5;6", "Desc"},
        {1, "A;1;2;3;4;5;6", nullptr},
        {2, "A;Desc;4;5;6;1;2;3", "Desc"},
        {3, "A;4;5;6;1;2;3", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estrutura);
        // The rows share the key A, so a record left by the previous case would stop this one as a
        // duplicate. The table is opened just for the deletion and closed again before the import.
        dados.Open();
        dados.ApagarTodos();
        dados.Close();
        ASSERT_TRUE(Coord(c.linha, c.estrutura).Concluida());
        const auto regs = NoDisco(dados);
        ASSERT_EQ(regs.size(), 1);
        const Registro& p = regs[0];
        if (c.descricao)
            EXPECT_EQ(Texto(p, ed, "Descrição"), QString::fromUtf8(c.descricao));
        else
            EXPECT_TRUE(Nulo(p, ed, "Descrição"));
        // Teste sempre 1, 2, 3; referência 4, 5, 6.
        EXPECT_EQ(Numero(p, ed, "E_Imagem"), 1);
        EXPECT_EQ(Numero(p, ed, "N_Imagem"), 2);
        EXPECT_EQ(Numero(p, ed, "H_Imagem"), 3);
        EXPECT_EQ(Numero(p, ed, "E_Campo"), 4);
        EXPECT_EQ(Numero(p, ed, "N_Campo"), 5);
        EXPECT_EQ(Numero(p, ed, "H_Campo"), 6);
    }
}

TEST_F(Importacao, EstruturaInvertidaGuardaReferenciaPrimeiro)
{
    // Same row as in the first test; the structure index alone sends 10.5 to E_Campo instead of
    // E_Imagem.
    ASSERT_TRUE(Coord(kLinhaMarco, 2).Concluida());
    const auto regs = NoDisco(dados);
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(Numero(regs[0], ed, "E_Campo"), 10.5);
    EXPECT_EQ(Numero(regs[0], ed, "N_Campo"), 20.25);
    EXPECT_EQ(Numero(regs[0], ed, "H_Campo"), 6.1);
    EXPECT_EQ(Numero(regs[0], ed, "E_Imagem"), 10.7);
    EXPECT_EQ(Numero(regs[0], ed, "N_Imagem"), 20.05);
    EXPECT_EQ(Numero(regs[0], ed, "H_Imagem"), 6.3);
}

TEST_F(Importacao, PontoViraVirgulaSoNosCamposNumericos)
{
    // Chave e descrição ficam como estão; só os números trocam o ponto pela vírgula.
    ASSERT_TRUE(Coord("M.01;Marco 2.5 km;1.5;2;3;4;5;6.25").Concluida());
    const auto regs = NoDisco(dados);
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(Texto(regs[0], ed, "Ponto"), QStringLiteral("M.01"));
    EXPECT_EQ(Texto(regs[0], ed, "Descrição"), QStringLiteral("Marco 2.5 km"));
    // The first and the last numeric fields carry the decimals, so both ends of the range where
    // the point is replaced are checked.
    EXPECT_EQ(Numero(regs[0], ed, "E_Imagem"), 1.5);
    EXPECT_EQ(Numero(regs[0], ed, "H_Campo"), 6.25);
}

TEST_F(Importacao, SeteCamposNaEstruturaDeOito)
{
    const Resultado r = Coord("A;d;1;2;3;4;5;6\nB;d;1;2;3;4;5;6\nC;1;2;3;4;5;6\nD;d;1;2;3;4;5;6\n");
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 3: estrutura do arquivo inadequada. "
                                            "As 2 linhas anteriores foram gravadas."));
    // The counter includes the line that failed, so it is 3 although two records were stored.
    EXPECT_EQ(r.contador, 3);
    // O Append da linha 3 gravou a linha 2; o registro novo da linha 3 não fica.
    EXPECT_EQ(Chaves(dados), (QStringList{"A", "B"}));
}

TEST_F(Importacao, OitoCamposNaEstruturaDeSete)
{
    // The opposite mismatch: 8 fields where structure 1 needs 7. An extra field is refused for
    // coordinates, not dropped.
    const Resultado r = Coord(kLinhaMarco, 1);
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 1: estrutura do arquivo inadequada. "
                                            "Nenhuma linha foi gravada."));
    EXPECT_TRUE(Chaves(dados).isEmpty());
}

TEST_F(Importacao, LinhaVaziaNoFimDeixaOUltimoPontoSemGravar)
{
    const Resultado r = Coord("A;d;1;2;3;4;5;6\r\nB;d;1;2;3;4;5;6\r\n\r\n");
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 3: escolha equivocada do caractere "
                                            "separador de campo. A linha 1 foi gravada; a linha 2, não."));
    EXPECT_EQ(r.contador, 3);
    EXPECT_EQ(Chaves(dados), (QStringList{"A"}));
}

TEST_F(Importacao, SeparadorErradoNaPrimeiraLinhaNadaImporta)
{
    // The row holds no TAB, so it stays a single field and falls under the separator check.
    const Resultado r = Coord(kLinhaMarco, 0, 1 /* TAB */);
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 1: escolha equivocada do caractere "
                                            "separador de campo. Nenhuma linha foi gravada."));
    EXPECT_EQ(r.contador, 1);
    EXPECT_TRUE(Chaves(dados).isEmpty());
}

TEST_F(Importacao, DoisEspacosComEspacoValemUm)
{
    // Runs of spaces count as one separator, including the three between 2 and 3. If an empty
    // field were left there, the line would have 9 fields instead of 8 and be refused.
    const Resultado r = Coord("P1  Marco  1  2   3 4 5 6\nP2 X 1 2 3 4 5 6", 0, 2);
    ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
    EXPECT_EQ(r.contador, 2);
    const auto regs = NoDisco(dados);
    ASSERT_EQ(regs.size(), 2);
    EXPECT_EQ(Texto(regs[0], ed, "Descrição"), QStringLiteral("Marco"));
    // This is the value right after the run of three spaces, where a leftover empty field would
    // shift the columns.
    EXPECT_EQ(Numero(regs[0], ed, "H_Imagem"), 3);
}

TEST_F(Importacao, TracoParteONegativo)
{
    // "--6,1": o traço do sinal separa, e o valor perde o sinal.
    const Resultado r = Coord("P1-Marco-10,5-20,25--6,1-10,7-20,05-6,3", 0, 5);
    // The row splits into P1, Marco, 10,5, 20,25, 6,1, 10,7, 20,05 and 6,3: the double dash counts
    // as one separator, so there are 8 fields. It also shows that coordinates accept the decimal
    // comma as well as the point.
    ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
    const auto regs = NoDisco(dados);
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(Numero(regs[0], ed, "H_Imagem"), 6.1);
    // O traço do expoente também separa: "1e-3" vira dois campos.
    const Resultado r2 = Coord("P2-Marco-1e-3-2-3-4-5-6", 0, 5);
    // The split gives P2, Marco, 1e, 3, 2, 3, 4, 5 and 6, which is 9 fields. P1 is still in the
    // table, yet the message says that no line was stored, because it counts the lines of the
    // current file.
    EXPECT_EQ(TipoDe(r2), T::Erro);
    EXPECT_EQ(TextoCaixa(r2), QStringLiteral("Importação interrompida na linha 1: estrutura do arquivo inadequada. "
                                             "Nenhuma linha foi gravada."));
}

TEST_F(Importacao, ParadaDizALinhaOMotivoEQuantasFicaram)
{
    // One character over the 50 that the description holds, the smallest length that gets cut.
    const QByteArray longa(51, 'd');
    // Builds one row of structure 0 in which key, description and first number can vary; L("E",
    // "d", "x") gives "E;d;x;2;3;4;5;6".
    auto L = [](const char* chave, const QByteArray& desc = "d", const char* e = "1") {
        return QByteArray(chave) + ';' + desc + ';' + e + ";2;3;4;5;6\n";
    };
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        // Cases that do not test the record limit use -1.
        qsizetype limite;
        // Holds the refusal type expected, or kSucesso when the import must run to the end.
        std::optional<T> tipo;
        QString mensagem;
        QStringList chaves;
    };
    const QString kCinco = QStringLiteral("As 4 linhas anteriores foram gravadas.");
    const Caso casos[] = {
        {"conversão na linha 5",
         L("A") + L("B") + L("C") + L("D") + L("E", "d", "x") + L("F"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 5: 'x' não é um valor numérico válido. ") + kCinco,
         {"A", "B", "C", "D"}},
        {"falha na linha 1",
         L("A", "d", "1,2,3"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 1: '1,2,3' não é um valor numérico válido. "
                        "Nenhuma linha foi gravada."),
         {}},
        {"chave repetida no arquivo",
         L("A") + L("B") + L("A") + L("C"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 3: o ponto 'A' já está no projeto. "
                        "As 2 linhas anteriores foram gravadas."),
         {"A", "B"}},
        {"chave repetida na última linha",
         L("B") + L("B"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 2: o ponto 'B' já está no projeto. "
                        "A linha anterior foi gravada."),
         {"B"}},
        {"chave maior que o campo",
         L("A") + L("ABCDEFGHIJK") + L("ABCDEFGHIJL"),
         -1,
         T::Erro,
         QStringLiteral("Importação interrompida na linha 2: a chave 'ABCDEFGHIJK' tem 11 caracteres; o campo Ponto "
                        "aceita até 10. A linha anterior foi gravada."),
         {"A"}},
        {"limite de registros",
         L("A") + L("B") + L("C") + L("D"),
         2,
         T::Erro,
         QStringLiteral("Importação interrompida na linha 3: a tabela de coordenadas comporta no máximo 2 pontos. "
                        "As 2 linhas anteriores foram gravadas."),
         {"A", "B"}},
        {"descrições cortadas",
         L("A", longa) + L("B") + L("C", longa + longa) + L("D", longa),
         -1,
         kSucesso,
         QStringLiteral("Arquivo carregado com sucesso!\n4 pontos de controle verificados.\n"
                        "3 descrições foram cortadas em 50 caracteres."),
         {"A", "B", "C", "D"}},
        {"uma descrição cortada",
         L("A") + L("B", longa),
         -1,
         kSucesso,
         QStringLiteral("Arquivo carregado com sucesso!\n2 pontos de controle verificados.\n"
                        "1 descrição foi cortada em 50 caracteres."),
         {"A", "B"}},
        {"cortadas antes da parada",
         L("A", longa) + L("B", longa) + L("C", longa, "x"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 3: 'x' não é um valor numérico válido. "
                        "As 2 linhas anteriores foram gravadas.\n2 descrições foram cortadas em 50 caracteres."),
         {"A", "B"}},
        // A linha da parada não foi gravada: a descrição dela não conta.
        {"cortada só na linha da parada",
         L("A") + L("B", longa, "x"),
         -1,
         T::ErroPadrao,
         QStringLiteral("Importação interrompida na linha 2: 'x' não é um valor numérico válido. "
                        "A linha anterior foi gravada."),
         {"A"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse keys such as A and B, and the limit counts existing records, so each
        // case has to start from an empty table.
        dados.Open();
        dados.ApagarTodos();
        dados.Close();
        ParametrosImportacao p{TipoArquivo::Coordenadas, 0, 0};
        // The limit is set apart from the braces, which fill in only type, separator and
        // structure.
        p.limiteRegistros = c.limite;
        const Resultado r = ImportarArquivo(dados, Arquivo(QStringLiteral("c.txt"), c.conteudo), p);
        EXPECT_EQ(TipoDe(r), c.tipo);
        EXPECT_EQ(TextoCaixa(r), c.mensagem);
        EXPECT_EQ(Chaves(dados), c.chaves);
    }
    // A descrição gravada é a cortada.
    ASSERT_TRUE(Coord(L("P9", QByteArray(80, 'd'))).Concluida());
    // The last case left only A in the table, so P9 is the last record; its 80 characters must
    // come back as 50.
    EXPECT_EQ(Texto(NoDisco(dados).constLast(), ed, "Descrição"), QString(50, QLatin1Char('d')));
}

TEST_F(Importacao, LimiteContaOQueATabelaJaTemEValeParaDistancias)
{
    ParametrosImportacao p{TipoArquivo::Distancias, 0, 0};
    // The limit applies to the table total, not to one file. D1 comes from the first import and D2
    // brings the table to 2, so D3 is refused although it is just the second line of its file.
    p.limiteRegistros = 2;
    ASSERT_TRUE(ImportarArquivo(nbr, Arquivo(QStringLiteral("d.txt"), "D1;L;1;2;3;4\n"), p).Concluida());
    const Resultado r = ImportarArquivo(nbr, Arquivo(QStringLiteral("d.txt"), "D2;L;1;2;3;4\nD3;L;1;2;3;4\n"), p);
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 2: a tabela de distâncias comporta no "
                                            "máximo 2 pontos. A linha anterior foi gravada."));
    EXPECT_EQ(Chaves(nbr), (QStringList{"D1", "D2"}));
    // Chave longa nas distâncias: o campo é ID.
    const Resultado l = Dist("D0123456789;L;1;2;3;4\n");
    // The key is D plus ten digits, 11 characters in all. The message takes the field name from
    // the distances table, ID, where coordinates say Ponto.
    EXPECT_EQ(TextoCaixa(l),
              QStringLiteral("Importação interrompida na linha 1: a chave 'D0123456789' tem 11 caracteres; "
                             "o campo ID aceita até 10. Nenhuma linha foi gravada."));
}

TEST_F(Importacao, ChaveRepetidaNoArquivoParaNoAppendSeguinte)
{
    const Resultado r = Coord("A;d;1;2;3;4;5;6\nB;d;1;2;3;4;5;6\nA;d;1;2;3;4;5;6\nC;d;1;2;3;4;5;6\n");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(r.contador, 4) << "a violação aparece no Append da linha seguinte";
    EXPECT_EQ(Chaves(dados), (QStringList{"A", "B"}));
}

TEST_F(Importacao, ChaveQueATabelaJaTem)
{
    ASSERT_TRUE(Coord("A;d;1;2;3;4;5;6").Concluida());
    // The repeated A comes last, so B is already posted when it fails. Its nines differ from the
    // stored values, which would expose an overwrite of the old record.
    const Resultado r = Coord("B;d;1;2;3;4;5;6\nA;d;9;9;9;9;9;9");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 2: o ponto 'A' já está no projeto. "
                                            "A linha anterior foi gravada."));
    EXPECT_EQ(Chaves(dados), (QStringList{"A", "B"}));
    EXPECT_EQ(Numero(NoDisco(dados)[0], ed, "E_Imagem"), 1) << "o registro antigo não muda";
}

TEST_F(Importacao, AcrescentaAoQueATabelaTem)
{
    ASSERT_TRUE(Coord("B;d;1;2;3;4;5;6").Concluida());
    // The keys arrive out of order on purpose: C and A join the stored B and must be read back as
    // A, B, C. The counter covers this file alone, so it is 2 and not 3.
    const Resultado r = Coord("C;d;1;2;3;4;5;6\nA;d;1;2;3;4;5;6");
    ASSERT_TRUE(r.Concluida());
    EXPECT_EQ(r.contador, 2);
    EXPECT_EQ(Chaves(dados), (QStringList{"A", "B", "C"}));
}

TEST_F(Importacao, NumeroInvalidoParaComOsAnterioresGravados)
{
    // The bad value sits in the middle of the row. The message quotes that field alone, as
    // written, and the import stops there without reaching C.
    const Resultado r = Coord("A;d;1;2;3;4;5;6\nB;d;1;2;x3;4;5;6\nC;d;1;2;3;4;5;6\n");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 2: 'x3' não é um valor numérico válido. "
                                            "A linha anterior foi gravada."));
    EXPECT_EQ(Chaves(dados), (QStringList{"A"}));
}

TEST_F(Importacao, DistanciaComPontoDecimalRecusada)
{
    const Resultado r = Dist("D1;Lado;12,5;3,5;12,4;3,6\nD2;Lado;12.5;3,5;12,4;3,6\n");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(TextoCaixa(r),
              QStringLiteral("Importação interrompida na linha 2: '12.5' não é um valor numérico válido. "
                             "A linha anterior foi gravada."));
    const auto regs = NoDisco(nbr);
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(Numero(regs[0], en, "D_planta"), 12.5);
}

TEST_F(Importacao, AsQuatroEstruturasDeDistancias)
{
    struct Caso {
        int estrutura;
        QByteArray linha;
        bool temDescricao;
    };
    // Same scheme as for coordinates, with pairs instead of triples. In structure 2, "3;4" is the
    // reference and goes to D_terreno and H_terreno, while "1;2" goes to D_planta and H_planta.
    const Caso casos[] = {
        {0, "D1;Lado;1;2;3;4", true},
        {1, "D1;1;2;3;4", false},
        {2, "D1;Lado;3;4;1;2", true},
        {3, "D1;3;4;1;2", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estrutura);
        nbr.Open();
        nbr.ApagarTodos();
        nbr.Close();
        const Resultado r = Dist(c.linha, c.estrutura);
        ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
        const auto regs = NoDisco(nbr);
        ASSERT_EQ(regs.size(), 1);
        EXPECT_EQ(Texto(regs[0], en, "ID"), QStringLiteral("D1"));
        EXPECT_EQ(Nulo(regs[0], en, "Descrição"), !c.temDescricao);
        EXPECT_EQ(Numero(regs[0], en, "D_planta"), 1);
        EXPECT_EQ(Numero(regs[0], en, "H_planta"), 2);
        EXPECT_EQ(Numero(regs[0], en, "D_terreno"), 3);
        EXPECT_EQ(Numero(regs[0], en, "H_terreno"), 4);
        // The import fills in only what the line brings, so Di stays null.
        EXPECT_TRUE(Nulo(regs[0], en, "Di"));
    }
}

TEST_F(Importacao, DistanciaSemConferirONumeroDeCampos)
{
    // Campos a mais são ignorados; a menos param a importação com os anteriores gravados.
    Resultado r = Dist("D1;Lado;1;2;3;4;5;6\n");
    // The line has 8 fields for a structure of 6; the trailing 5 and 6 are ignored, where
    // coordinates would refuse the line.
    EXPECT_TRUE(r.Concluida());
    // D3 brings 4 of the 6 fields. The shortage appears while the fields are being read, after the
    // Append that posted D2, so D2 stays and D4 is not reached.
    r = Dist("D2;Lado;1;2;3;4\nD3;Lado;1;2\nD4;Lado;1;2;3;4\n");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 2: a linha tem 4 campo(s), e a estrutura "
                                            "escolhida pede 6. A linha anterior foi gravada."));
    EXPECT_EQ(Chaves(nbr), (QStringList{"D1", "D2"}));
}

TEST_F(Importacao, DistanciaComLinhaVaziaNoFimGravaTodasAsLinhas)
{
    // The same trailing blank line that costs coordinates their last point. Here it fails after
    // its Append, which has already posted D2, so both records remain even though the import
    // reports an error.
    const Resultado r = Dist("D1;Lado;1;2;3;4\r\nD2;Lado;1;2;3;4\r\n\r\n");
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_EQ(Chaves(nbr), (QStringList{"D1", "D2"}));
}

TEST_F(Importacao, ArquivoQueNaoExiste)
{
    // Um dispositivo sem fim de arquivo não é um arquivo: nada de ler para sempre.
    for (const QString& caminho :
         {dir.filePath(QStringLiteral("nada.txt")), QString(), dir.path(), QStringLiteral("/dev/zero")}) {
        // The paths are a missing file, an empty name, a directory and an endless device. They
        // share one message, and the table stays closed. On a system without /dev/zero that path
        // simply does not exist, so the expectation still holds.
        const Resultado r = ImportarArquivo(dados, caminho, {});
        EXPECT_EQ(TipoDe(r), T::Erro) << caminho.toStdString();
        EXPECT_EQ(TextoCaixa(r), QStringLiteral("Arquivo não existe!"));
        EXPECT_FALSE(dados.Active());
    }
    EXPECT_TRUE(Chaves(dados).isEmpty());
}

TEST_F(Importacao, ArquivoVazioNaoImportaNada)
{
    // A file with no lines counts as a completed import of 0 points, unlike a file holding an
    // empty line, which is an error for coordinates.
    const Resultado r = Coord("");
    EXPECT_TRUE(r.Concluida());
    EXPECT_EQ(TextoCaixa(r), MensagemImportacaoConcluida(0));
    EXPECT_TRUE(Chaves(dados).isEmpty());
}

TEST_F(Importacao, ProjetoSemAsTabelas)
{
    // The directory has no table files, so the table cannot be opened. It is declared before the
    // table and is therefore destroyed after it.
    QTemporaryDir vazio;
    Tabela t(EsquemaDados());
    t.SetDatabaseName(vazio.path() + QLatin1Char('/'));
    const Resultado r = ImportarArquivo(t, Arquivo(QStringLiteral("c.txt"), kLinhaMarco), {});
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_FALSE(TextoCaixa(r).isEmpty());
    EXPECT_FALSE(t.Active());
}

TEST_F(Importacao, TabelaJaAbertaFicaAbertaComOsRegistros)
{
    // Leaves Z appended but not posted, as a user in the middle of an entry would. The import has
    // to save it before adding P1, or the table would end with one record instead of two.
    dados.Open();
    dados.Append();
    dados.SetString(QStringLiteral("Ponto"), QStringLiteral("Z"));
    // A edição pendente da janela de entrada é gravada antes da importação.
    const Resultado r = ImportarArquivo(dados, Arquivo(QStringLiteral("c.txt"), kLinhaMarco), {});
    ASSERT_TRUE(r.Concluida());
    // The import leaves the table as it found it: open here, closed in the tests that start with
    // it closed.
    EXPECT_TRUE(dados.Active());
    EXPECT_EQ(dados.State(), Tabela::Estado::Navegacao);
    EXPECT_EQ(dados.RecordCount(), 2);
    dados.Close();
    EXPECT_EQ(Chaves(dados), (QStringList{"P1", "Z"}));
}

// --- codificação -----------------------------------------------------------------

TEST_F(Importacao, Utf8ComESemMarcaECp1252)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    // The three files carry the same text in different encodings, so one set of expectations
    // serves them all.
    const Caso casos[] = {
        {"utf8", apoio::LerArquivo(apoio::Dado(QStringLiteral("troca/coordenadas_utf8.txt")))},
        {"utf8_bom", apoio::LerArquivo(apoio::Dado(QStringLiteral("troca/coordenadas_utf8_bom.txt")))},
        {"cp1252", apoio::LerArquivo(apoio::Dado(QStringLiteral("troca/coordenadas_cp1252.txt")))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty import counts as success, so this check makes a missing or empty data file fail
        // with a clear cause.
        ASSERT_FALSE(c.conteudo.isEmpty());
        dados.Open();
        dados.ApagarTodos();
        dados.Close();
        const Resultado r = Coord(c.conteudo);
        ASSERT_TRUE(r.Concluida()) << TextoCaixa(r).toStdString();
        EXPECT_EQ(r.contador, 3);
        const auto regs = NoDisco(dados);
        ASSERT_EQ(regs.size(), 3);
        EXPECT_EQ(Texto(regs[0], ed, "Ponto"), QStringLiteral("Açude1"));
        // The en dash here and the euro sign in the next record exist in Windows-1252 but not in
        // Latin-1, so decoding the third file as Latin-1 would fail.
        EXPECT_EQ(Texto(regs[0], ed, "Descrição"), QStringLiteral("Marco de concreto – esquina"));
        EXPECT_EQ(Texto(regs[1], ed, "Descrição"), QStringLiteral("Ponte São João (€ 20)"));
        EXPECT_EQ(Texto(regs[2], ed, "Ponto"), QStringLiteral("P3"));
        EXPECT_EQ(Numero(regs[2], ed, "H_Campo"), 801.25);
    }
}

TEST_F(Importacao, MarcaDeOrdemComTextoAsciiNaoEntraNaChave)
{
    // The rest of the text is plain ASCII, so the mark is the only non-ASCII part. If it were
    // kept, the key would start with an invisible character and differ from P1.
    ASSERT_TRUE(Coord("\xEF\xBB\xBF" + kLinhaMarco).Concluida());
    EXPECT_EQ(Chaves(dados), (QStringList{"P1"}));
}

TEST_F(Importacao, CaractereForaDe1252ViraInterrogacaoEmMemoriaENoDisco)
{
    dados.Open();
    // Omega and the emoji have no place in Windows-1252. The emoji takes two UTF-16 units but must
    // give a single question mark, so the replacement works by whole character.
    const Resultado r = ImportarArquivo(
        dados, Arquivo(QStringLiteral("c.txt"), "P\xCE\xA9;\xCE\xA9mega \xF0\x9F\x98\x80;1;2;3;4;5;6"), {});
    ASSERT_TRUE(r.Concluida());
    // Checked while the table is still open, then again after closing: the replacement happens
    // before the record is stored, so memory and disk agree.
    ASSERT_EQ(dados.Registros().size(), 1);
    EXPECT_EQ(Texto(dados.Registros()[0], ed, "Ponto"), QStringLiteral("P?"));
    EXPECT_EQ(Texto(dados.Registros()[0], ed, "Descrição"), QStringLiteral("?mega ?"));
    dados.Close();
    EXPECT_EQ(Texto(NoDisco(dados)[0], ed, "Descrição"), QStringLiteral("?mega ?"));
}

TEST_F(Importacao, NulNaChaveERemovido)
{
    // An octal escape takes at most three digits, so this is P, a NUL and then the digit 1. The
    // length 17 is given explicitly because the constructor would otherwise stop at the NUL.
    ASSERT_TRUE(Coord(QByteArray("P\0001;d;1;2;3;4;5;6", 17)).Concluida());
    EXPECT_EQ(Chaves(dados), (QStringList{"P1"}));
}

// --- entradas ruins ----------------------------------------------------------------

TEST_F(Importacao, LixoBinarioNuncaDerrubaEDeixaATabelaLegivel)
{
    // A fixed seed makes each run produce the same garbage, so a failure can be repeated.
    QRandomGenerator gerador(20190);
    for (int rodada = 0; rodada < 40; ++rodada) {
        // bounded excludes its upper limit, so the size runs from 1 to 20000 bytes and is not
        // zero.
        QByteArray lixo(1 + gerador.bounded(20000), '\0');
        // Bytes take any value from 0 to 255. Odd rounds then overwrite one byte every 1 to 6
        // positions with one of seven characters; bounded(7) gives 0 to 6, which leaves out the
        // terminator of the literal.
        for (char& c : lixo)
            c = static_cast<char>(gerador.bounded(256));
        // Metade das rodadas com separadores e quebras de linha em abundância.
        if (rodada % 2 == 1)
            for (int i = 0; i < lixo.size(); i += 1 + gerador.bounded(6))
                lixo[i] = ";\n-. 1,"[gerador.bounded(7)];
        // The round number cycles through the separators and structures, and every third round
        // goes to distances. The tables are not emptied, so later rounds also meet the keys that
        // earlier ones stored.
        const int sep = rodada % kNumSeparadores;
        const Resultado r = rodada % 3 == 0 ? Dist(lixo, rodada % 4, sep) : Coord(lixo, rodada % 4, sep);
        // Success and refusal are both acceptable for garbage; what matters is a message and
        // tables closed as they were before.
        EXPECT_FALSE(TextoCaixa(r).isEmpty());
        EXPECT_FALSE(dados.Active());
        EXPECT_FALSE(nbr.Active());
        // O que ficou gravado volta do disco com chaves únicas e em ordem.
        for (Tabela* t : {&dados, &nbr}) {
            // Requiring each key to be strictly less than the next proves order and uniqueness at
            // once. CompararChaves is used instead of a plain string comparison so that the check
            // follows the key order of the tables.
            const QStringList ch = Chaves(*t);
            for (int i = 1; i < ch.size(); ++i)
                EXPECT_LT(CompararChaves(ch[i - 1], ch[i]), 0);
        }
    }
}

TEST_F(Importacao, LinhaDeUmMega)
{
    // Descrição de 1 MB: cortada em 50.
    const QByteArray desc(1024 * 1024, 'x');
    // One megabyte is well below the line limit of 4 MB, so the line is read whole and just the
    // description is cut.
    Resultado r = Coord("P1;" + desc + ";1;2;3;4;5;6\n");
    ASSERT_TRUE(r.Concluida());
    EXPECT_EQ(Texto(NoDisco(dados)[0], ed, "Descrição").size(), 50);
    // Um número de 1 MB: erro de conversão com o texto encurtado.
    r = Coord("P2;d;" + QByteArray(1024 * 1024, '7') + ";2;3;4;5;6\n");
    // The digits are well formed, but the value is far beyond the range of a double. The message
    // has to shorten the quoted text to stay under 160 characters, and P2 is not stored.
    EXPECT_EQ(TipoDe(r), T::ErroPadrao);
    EXPECT_LT(TextoCaixa(r).size(), 160);
    EXPECT_EQ(Chaves(dados), (QStringList{"P1"}));
}

TEST_F(Importacao, LinhaAcimaDoMaximoParaComMensagem)
{
    // If this line reached the split it would be millions of empty fields and fail on their count.
    // The expected message shows that the length is checked first, while reading.
    const QByteArray enorme(LeitorLinhas::kMaximoPadrao + 10, ';');
    const Resultado r = Coord("A;d;1;2;3;4;5;6\nB;d;1;2;3;4;5;6\n" + enorme + "\nC;d;1;2;3;4;5;6\n");
    EXPECT_EQ(TipoDe(r), T::Erro);
    EXPECT_EQ(TextoCaixa(r), QStringLiteral("Importação interrompida na linha 3: a linha passa de 4 MB. "
                                            "A linha 1 foi gravada; a linha 2, não."));
    EXPECT_EQ(Chaves(dados), (QStringList{"A"}));
}

TEST_F(Importacao, DispositivoEmMemoria)
{
    QByteArray conteudo = kLinhaMarco + "\n" + "P2;x;1;2;3;4;5;6";
    // QBuffer works on the given array without copying it, so conteudo has to outlive the buffer.
    QBuffer b(&conteudo);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // Importar takes a device that is already open and skips the path checks of ImportarArquivo.
    const Resultado r = Importar(dados, b, {});
    EXPECT_TRUE(r.Concluida());
    EXPECT_EQ(r.contador, 2);
}

// --- linha interpretada (sem tabela) ------------------------------------------------

TEST(InterpretarLinha, OrdemDasVerificacoes)
{
    using F = LinhaInterpretada::Falha;
    // Splits the text at semicolons and returns only the failure kind, so each check below shows
    // which test wins when a line has more than one problem.
    auto f = [](const char16_t* l, TipoArquivo t, int e) {
        return InterpretarLinha(DividirCampos(QString::fromUtf16(l), QLatin1Char(';'), kCamposGuardados), t, e).falha;
    };
    // Coordinates check the field count first: 6 fields blame the separator, while 7 or 9 where 8
    // are due blame the structure. Only a line with the right count goes on to conversion.
    EXPECT_EQ(f(u"a;b;1;2;3;4", TipoArquivo::Coordenadas, 0), F::Separador);
    EXPECT_EQ(f(u"a;x;2;3;4;5;6", TipoArquivo::Coordenadas, 0), F::Estrutura) << "contagem antes da conversão";
    EXPECT_EQ(f(u"a;b;1;2;3;4;5;6;7", TipoArquivo::Coordenadas, 0), F::Estrutura);
    EXPECT_EQ(f(u"a;b;1;2;x;4;5;6", TipoArquivo::Coordenadas, 0), F::Conversao);
    EXPECT_EQ(f(u"a;1;2;3;4;5;6", TipoArquivo::Coordenadas, 1), F::Nenhuma);
    EXPECT_EQ(f(u"a;b;x", TipoArquivo::Distancias, 0), F::Conversao) << "a conversão vem antes do campo que falta";
    // Distances read their fields in order without a prior count. Here 1 converts and the next
    // field is absent, whereas in the previous line the x fails before the gap is reached.
    EXPECT_EQ(f(u"a;b;1", TipoArquivo::Distancias, 0), F::FaltaCampo);
    EXPECT_EQ(f(u"", TipoArquivo::Distancias, 1), F::FaltaCampo);
    // This flag separates the failures found before the Append, which leave the preceding record
    // unposted, from those found after it.
    EXPECT_TRUE(InterpretarLinha({}, TipoArquivo::Coordenadas, 0).AntesDoAppend());
    // Structures run from 0 to 3; index 4 throws instead of falling back to a default layout.
    EXPECT_THROW(InterpretarLinha({}, TipoArquivo::Coordenadas, 4), std::exception);
}

TEST(Estruturas, ItensDasListas)
{
    // The position in the list is the structure number passed to the import, so reordering the
    // items would make a choice load values into the wrong columns.
    EXPECT_EQ(ItensEstruturas(TipoArquivo::Coordenadas),
              (QStringList{"ID, Descrição, Xtest, Ytest, Ztest, Xref, Yref, Zref",
                           "ID, Xtest, Ytest, Ztest, Xref, Yref, Zref",
                           "ID, Descrição, Xref, Yref, Zref, Xtest, Ytest, Ztest",
                           "ID, Xref, Yref, Zref, Xtest, Ytest, Ztest"}));
    EXPECT_EQ(ItensEstruturas(TipoArquivo::Distancias),
              (QStringList{"ID, Descrição, Dtest, Htest, Dref, Href", "ID, Dtest, Htest, Dref, Href",
                           "ID, Descrição, Dref, Href, Dtest, Htest", "ID, Dref, Href, Dtest, Htest"}));
}

} // namespace
