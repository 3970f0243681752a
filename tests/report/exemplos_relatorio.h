/*
 * Supplies fixed analysis results, product data and table rows, so that report tests can check
 * text without running any statistics. The builders return a new record by value, and the
 * accessors return a reference into a report input, so a test can assign an example and then
 * change single fields of it. Rows are built by column name against a table schema and serve in
 * two ways: handed to the report as a vector, or written to an open table by the function at the
 * end. A value changed here also changes what the expected documents must say.
 */
#pragma once
// Registros de resultados e linhas de tabela preenchidos à mão para os testes dos relatórios.
// Os documentos esperados em tests/dados/relatorio foram escritos a partir destes valores.
#include <QString>
#include <QStringList>
#include <QVector>
#include <any>
#include <initializer_list>
#include <utility>

#include "core/Fixo4.h"
#include "core/texto.h"
#include "data/esquema.h"
#include "report/cabecalho.h"
#include "report/relatorio_acuracia.h"
#include "report/resultados.h"

namespace exemplos {

// Ids das análises com bloco no relatório Decreto/NBR.
inline const QString kDecretoPlanimetria = QStringLiteral("decreto-planimetria");
inline const QString kDecretoAltimetria = QStringLiteral("decreto-altimetria");
inline const QString kNbrPlanimetria = QStringLiteral("nbr-planimetria");
inline const QString kNbrAltimetria = QStringLiteral("nbr-altimetria");
// The outer braces build the selection and the inner ones its list of ids. Tests that need the
// four blocks at once assign this whole value instead of marking ids one by one.
inline SelecaoAnalises AsQuatro()
{
    return {{kDecretoPlanimetria, kDecretoAltimetria, kNbrPlanimetria, kNbrAltimetria}};
}

// O resultado da análise 'id' guardado na entrada, para o teste o mudar (vazio, se faltava).
template <class R>
R& ResultadoNaEntrada(EntradaRelatorioAcuracia& e, const QString& id)
{
    // Indexing creates an empty entry when the id is missing, and the reference keeps hold of the
    // entry itself, so what is stored next lands in the input and not in a copy.
    std::any& a = e.resultados[id];
    // The cast below throws on an empty entry, so a default R has to be there first.
    if (!a.has_value())
        a = R();
    // Casting to R& refers to the stored object without copying it. An entry that holds another
    // type throws std::bad_any_cast, so one id must go with one result type; the four accessors
    // that follow fix that pairing.
    return std::any_cast<R&>(a);
}
// Assigning to the returned reference replaces the whole record, as in DecretoPlanimetriaDe(e) =
// DecretoPlanimetria(), while a field access changes just that field.
inline TResultadoDecretoPlanimetria& DecretoPlanimetriaDe(EntradaRelatorioAcuracia& e)
{
    return ResultadoNaEntrada<TResultadoDecretoPlanimetria>(e, kDecretoPlanimetria);
}
inline TResultadoDecretoAltimetria& DecretoAltimetriaDe(EntradaRelatorioAcuracia& e)
{
    return ResultadoNaEntrada<TResultadoDecretoAltimetria>(e, kDecretoAltimetria);
}
inline TResultadoNbrPlanimetria& NbrPlanimetriaDe(EntradaRelatorioAcuracia& e)
{
    return ResultadoNaEntrada<TResultadoNbrPlanimetria>(e, kNbrPlanimetria);
}
inline TResultadoNbrAltimetria& NbrAltimetriaDe(EntradaRelatorioAcuracia& e)
{
    return ResultadoNaEntrada<TResultadoNbrAltimetria>(e, kNbrAltimetria);
}

// Valor decimal escrito com vírgula, guardado como Fixo4.
inline Fixo4 F(const char* texto) { return Fixo4::De(LerNumero(QString::fromUtf8(texto))); }

// The values go by position: product, place, person responsible, date, then two members left
// empty. Reordering the members of DadosProduto would silently shift these texts.
inline DadosProduto Dados()
{
    return {QStringLiteral("Ortofoto Bairro Novo"), QStringLiteral("Curitiba - PR"), QStringLiteral("Eng. Ana Souza"),
            QStringLiteral("12/03/2024"), {}, {}};
}

inline TResultadoDecretoPlanimetria DecretoPlanimetria()
{
    TResultadoDecretoPlanimetria r;
    r.Executada = true;
    r.PontosInseridos = 20;
    r.PontosExcluidos = 2;
    r.OutliersDetectados = 1;
    r.LimiteOutlier = F("4,5123");
    r.Escala = F("25000");
    r.Area = F("1500000");
    r.Media_E = F("0,1234");
    r.Media_N = F("-0,2345");
    r.Media_Abs = F("1,0456");
    r.DesvPad_E = F("0,8765");
    r.DesvPad_N = F("0,9876");
    r.DesvPad_Abs = F("0,5432");
    r.Rms_E = F("0,8851");
    r.Rms_N = F("1,0151");
    // The three RMS values agree with the numbers above: sqrt(0,1234² + 0,8765²) = 0,8851 for E,
    // and the absolute one joins the two axes, sqrt(0,8851² + 1,0151²) = 1,3468.
    r.Rms_Abs = F("1,3468");
    // The four neighbour lists run in parallel, so one position must describe the same case in
    // each. Position 1, for example, reads 1,1, then -1,25, AGRUPADO and significativo.
    r.VizinhoR = {F("1,0523"), F("1,1"), F("0,9876")};
    r.VizinhoZcalc = {F("0,4412"), F("-1,25"), F("2,0001")};
    r.VizinhoZtab = F("1,96");
    r.VizinhoPadrao = {QStringLiteral("Resultado = Padrão DISPERSO"), QStringLiteral("Resultado = Padrão AGRUPADO"),
                       QStringLiteral("Resultado = Padrão ALEATÓRIO")};
    r.VizinhoSignificancia = {QStringLiteral("(NÃO é significativo estatisticamente)"),
                              QStringLiteral("(significativo estatisticamente)"),
                              QStringLiteral("(NÃO é significativo estatisticamente)")};
    r.JarqueBera_E = F("0,5123");
    r.JarqueBera_N = F("1,2");
    r.JarqueBera_2D = F("3,0004");
    r.JarqueBeraTab = F("5,9915");
    r.ShapiroW_E = F("0,9712");
    r.ShapiroW_N = F("0,9654");
    r.ShapiroW_2D = F("0,9321");
    r.ShapiroP_E = F("0,7801");
    r.ShapiroP_N = F("0,6543");
    r.ShapiroP_2D = F("0,0123");
    r.ResultadoNormalidade = QStringLiteral("Amostra Normal");
    r.TCalc_E = F("0,6296");
    r.TCalc_N = F("-1,0616");
    r.TTab = F("1,7396");
    r.ResultadoTStudent = QStringLiteral("Não Tendencioso");
    r.MediaDirecional = F("123,4567");
    r.VarianciaCircular = F("0,8123");
    r.ResultadoDirecional = QStringLiteral("Não Tendencioso");
    r.ResultadoTendencia = QStringLiteral("Não há Tendência");
    r.QuiCalc_E = {F("30,1"), F("20,2"), F("10,3"), F("5,4")};
    r.QuiCalc_N = {F("31,5"), F("21,6"), F("11,7"), F("6,8")};
    r.QuiTab = F("24,769");
    // ValorDaClasse turns this text into a position: Classe C is index 2, which is 10,3 in
    // QuiCalc_E and 11,7 in QuiCalc_N. Changing the text therefore changes which number belongs to
    // it.
    r.ClasseQuiQuadrado = QStringLiteral("Classe C");
    // Both lists run from class A to class D and grow with the scale: 7 / 25000 = 0,00028 and 12,5
    // / 25000 = 0,0005. Classe B below is index 1, so its pair is 12,5 and 7,5.
    r.Pec = {F("7"), F("12,5"), F("20"), F("25")};
    r.Ep = {F("4,25"), F("7,5"), F("12,5"), F("15")};
    r.ClassePec = QStringLiteral("Classe B");
    return r;
}

inline TResultadoDecretoAltimetria DecretoAltimetria()
{
    TResultadoDecretoAltimetria r;
    r.Executada = true;
    r.PontosInseridos = 15;
    r.PontosExcluidos = 0;
    r.OutliersDetectados = 0;
    r.LimiteOutlier = F("1,5");
    r.Equidistancia = F("5");
    r.Media_H = F("-0,3");
    r.DesvPad_H = F("0,75");
    r.Rms_H = F("0,8077");
    r.JarqueBera_H = F("0,4321");
    r.JarqueBeraTab = F("5,9915");
    r.ShapiroW_H = F("0,9555");
    r.ShapiroP_H = F("0,4444");
    r.ResultadoNormalidade = QStringLiteral("Amostra NÃO Normal");
    r.TCalc_H = F("-1,5492");
    r.TTab = F("1,7613");
    r.ResultadoTStudent = QStringLiteral("Não Tendencioso");
    r.ResultadoTendencia = QStringLiteral("Inconclusivo");
    r.QuiCalc_H = {F("40,1"), F("30,2"), F("20,3"), F("10,4")};
    r.QuiTab = F("21,0641");
    // ValorDaClasse finds no element for this text and gives 0, so none of the four values above
    // belongs to the result. The altimetry document case relies on that zero.
    r.ClasseQuiQuadrado = QStringLiteral("Inconclusivo");
    r.Pec = {F("1,35"), F("2,5"), F("3,35"), F("5")};
    r.Ep = {F("0,835"), F("1,6665"), F("2,5"), F("3")};
    r.ClassePec = QStringLiteral("Classe A");
    return r;
}

inline TResultadoNbrPlanimetria NbrPlanimetria()
{
    TResultadoNbrPlanimetria r;
    r.Executada = true;
    r.PontosInseridos = 12;
    r.PontosExcluidos = 1;
    r.OutliersDetectados = 2;
    r.LimiteOutlier = F("0,9");
    r.Valor = F("2000");
    r.Media = F("0,05");
    r.DesvPad = F("0,21");
    r.Rms = F("0,2159");
    r.Ma = F("0,1");
    r.Tolerancia = F("0,8");
    r.JarqueBera = F("0,777");
    r.JarqueBeraTab = F("4,6052");
    r.ShapiroW = F("0,9611");
    r.ShapiroP = F("0,8123");
    r.ResultadoNormalidade = QStringLiteral("Amostra Normal");
    r.TCalc = F("0,7895");
    r.TTab = F("1,8125");
    r.ResultadoTStudent = QStringLiteral("Não Tendencioso");
    r.ResultadoTendencia = QStringLiteral("Não há Tendência");
    r.QuiCalc = F("12,345");
    r.QuiTab = F("17,275");
    r.ResultadoQuiQuadrado = QStringLiteral("Aprovado");
    // This example passes and NbrAltimetria fails, so a document with both NBR blocks shows both
    // verdicts.
    r.ResultadoNbr = QStringLiteral("Aprovado");
    return r;
}

inline TResultadoNbrAltimetria NbrAltimetria()
{
    TResultadoNbrAltimetria r;
    r.Executada = true;
    r.PontosInseridos = 10;
    r.PontosExcluidos = 3;
    r.OutliersDetectados = 0;
    r.LimiteOutlier = F("0,3");
    r.Valor = F("1");
    r.Media = F("-0,02");
    r.DesvPad = F("0,11");
    r.Rms = F("0,1118");
    r.Ma = F("0,0333");
    r.Tolerancia = F("0,3333");
    r.JarqueBera = F("2,5");
    r.JarqueBeraTab = F("5,9915");
    r.ShapiroW = F("0,9");
    r.ShapiroP = F("0,0234");
    r.ResultadoNormalidade = QStringLiteral("Amostra NÃO Normal");
    r.TCalc = F("-0,5749");
    r.TTab = F("1,9432");
    r.ResultadoTStudent = QStringLiteral("Não Tendencioso");
    r.ResultadoTendencia = QStringLiteral("Inconclusivo");
    r.QuiCalc = F("25,5");
    r.QuiTab = F("12,017");
    // Consistent with the two numbers above, as 25,5 exceeds 12,017; in NbrPlanimetria 12,345
    // stays below 17,275 and the text is Aprovado.
    r.ResultadoQuiQuadrado = QStringLiteral("Reprovado");
    r.ResultadoNbr = QStringLiteral("Reprovado");
    return r;
}

inline DadosProduto DadosIncra()
{
    return {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Lages - SC"), QStringLiteral("Eng. Carlos Lima"),
            QStringLiteral("05/06/2024"), {}, {}};
}

inline TResultadoIncra Incra()
{
    TResultadoIncra r;
    r.Executada = true;
    r.PontosInseridos = 25;
    r.Media_E = F("0,0123");
    r.Media_N = F("-0,0456");
    r.Media_2D = F("0,3012");
    r.DesvPad_E = F("0,1111");
    r.DesvPad_N = F("0,2222");
    r.DesvPad_2D = F("0,1234");
    r.Rms_E = F("0,1118");
    r.Rms_N = F("0,2268");
    // The 2D figure agrees with its own mean and deviation, sqrt(0,3012² + 0,1234²) = 0,3255. It
    // does not join the E and N values as Rms_Abs does in DecretoPlanimetria.
    r.Rms_2D = F("0,3255");
    r.Max_E = F("0,4");
    r.Max_N = F("0,55");
    r.Max_2D = F("0,6801");
    r.Min_E = F("-0,35");
    r.Min_N = F("-0,5");
    r.Min_2D = F("0,0102");
    r.ShapiroW_E = F("0,9701");
    r.ShapiroW_N = F("0,9588");
    r.ShapiroW_2D = F("0,9");
    r.ShapiroP_E = F("0,6512");
    r.ShapiroP_N = F("0,3907");
    r.ShapiroP_2D = F("0,01");
    r.ResultadoNormalidade = QStringLiteral("Amostra Normal");
    r.TCalc_E = F("0,5535");
    r.TCalc_N = F("-1,0261");
    r.TTab = F("1,7109");
    r.ResultadoTendencia = QStringLiteral("Não Tendencioso");
    r.TipoLimite = QStringLiteral("Limite Natural");
    return r;
}

// Registro de uma tabela com os campos dados (os outros nulos).
inline Registro Linha(const Esquema& e, std::initializer_list<std::pair<const char*, ValorCampo>> campos)
{
    Registro r;
    // There must be one slot per schema field before the loop stores by index. Slots not named by
    // the caller stay null, which PreencherTabela recognises as std::monostate.
    r.valores.resize(e.campos.size());
    // Names are read as UTF-8, so accented ones match, and each must exist in the schema because
    // the index found is used directly as the slot. A name given twice keeps the later value.
    for (const auto& [nome, valor] : campos)
        r.valores[e.IndiceCampo(QString::fromUtf8(nome))] = valor;
    return r;
}

// Tabela de coordenadas em ordem de chave: P02 excluído (2D e Z), P03 sem discrepâncias.
inline QVector<Registro> PontosCoordenadas()
{
    // P01 stores false in the exclusion field while P03 and P10 leave it null, so both forms of a
    // point that is kept occur. P10 brings numbers that are delicate to print: 1/3, which has no
    // finite decimal form, -0.0001 and 12345.6789.
    const Esquema& e = EsquemaDados();
    return {
        Linha(e, {{"Ponto", QStringLiteral("P01")},
                  {"Residuo_E", 0.12},
                  {"Residuo_N", -0.34},
                  {"Residuo_Abs", 0.3606},
                  {"Residuo_H", -0.25},
                  {"Exclusão", false}}),
        Linha(e, {{"Ponto", QStringLiteral("P02")},
                  {"Residuo_E", 1.5},
                  {"Residuo_N", 2.0},
                  {"Residuo_Abs", 2.5},
                  {"Residuo_H", 0.5},
                  {"Exclusão", true},
                  {"Exc_alt", true}}),
        Linha(e, {{"Ponto", QStringLiteral("P03")}}),
        Linha(e, {{"Ponto", QStringLiteral("P10")},
                  {"Residuo_E", 1.0 / 3.0},
                  {"Residuo_N", -0.0001},
                  {"Residuo_Abs", 12345.6789},
                  {"Residuo_H", 1.125}}),
    };
}

// Tabela de distâncias em ordem de chave: D02 excluído, D02 sem Hi, D03 sem Di.
inline QVector<Registro> PontosDistancias()
{
    // This schema spells the field Exclusao without the tilde, unlike the coordinate table, so row
    // literals cannot be moved from one table to the other unchanged.
    const Esquema& e = EsquemaNbr();
    return {
        Linha(e, {{"ID", QStringLiteral("D01")}, {"Di", 0.12}, {"Hi", 0.05}}),
        Linha(e, {{"ID", QStringLiteral("D02")}, {"Di", -0.3}, {"Exclusao", true}}),
        Linha(e, {{"ID", QStringLiteral("D03")}, {"Hi", -0.07}}),
        Linha(e, {{"ID", QStringLiteral("D04")}, {"Di", 1.0 / 3.0}, {"Hi", 2.0}}),
    };
}

} // namespace exemplos

#include "data/Tabela.h"

namespace exemplos {

// Grava os registros na tabela (aberta), em ordem inversa: a tabela é que põe em ordem de chave.
inline void PreencherTabela(Tabela& t, const QVector<Registro>& registros)
{
    // The batch object lives until the function returns, so all the records are posted within it.
    Tabela::Lote lote(t);
    for (auto it = registros.crbegin(); it != registros.crend(); ++it) {
        // Append starts the record, SetValor fills it and Post stores it; the three have to stay
        // in this order for each row.
        t.Append();
        // The position in the record is used as the column number, so the records must come from
        // the schema of this same table. Null slots are skipped and the column keeps what Append
        // gave it.
        for (int i = 0; i < it->valores.size(); ++i)
            if (!std::holds_alternative<std::monostate>(it->valores[i]))
                t.SetValor(i, it->valores[i]);
        t.Post();
    }
}

} // namespace exemplos
