/*
 * Writes the INCRA report as a fixed run of RTF lines: heading, verdict, statistics, test results
 * and the table of point discrepancies. EntradaRelatorioIncraAtual takes the global result and a
 * reader for the point table; DocumentoRelatorioIncra turns that entry into a document without
 * computing any statistic. The verdict comes from IncraAcurado, which looks at the result texts,
 * not at the figures.
 */
#include "report/relatorio_incra.h"

#include "core/erro.h"
#include "data/Tdm.h"

using rtf::Documento;
using rtf::T;

namespace {
// Shared by the verdict and by the choice of paragraph, so both recognise an unclassified result
// by the same text.
const QString kSemClassificacao = QStringLiteral("Sem Classificação");

} // namespace

bool IncraAcurado(const TResultadoIncra& r)
{
    // These are exact comparisons, so accents and capitals must match the texts stored in the
    // result. Rewording one of them where it is produced needs the same change here. One failed
    // condition is enough to refuse the verdict.
    return r.TipoLimite != kSemClassificacao && r.ResultadoTendencia != QStringLiteral("Tendencioso") &&
           r.ResultadoNormalidade != QStringLiteral("Amostra NÃO Normal");
}

EntradaRelatorioIncra EntradaRelatorioIncraAtual(const DadosProduto& dados)
{
    EntradaRelatorioIncra e;
    e.dados = dados;
    // The figures are copied now, while the points are read when the document is built. A later
    // change to ResultadoIncra does not reach this entry, but a change to the table does.
    e.incra = ResultadoIncra;
    e.registrosDados = [] { return LerRegistrosTabela(dm->tbDados); };
    return e;
}

rtf::Documento DocumentoRelatorioIncra(const EntradaRelatorioIncra& e)
{
    const TResultadoIncra& r = e.incra;
    const QString& produto = e.dados.produto;
    // Computed once and used in both branches below. A classified result can still be refused:
    // with a limit type set and "Tendencioso" as the trend, the first paragraph is written with
    // "NÃO ACURADO".
    const QString w = IncraAcurado(r) ? QStringLiteral("ACURADO") : QStringLiteral("NÃO ACURADO");
    Documento d;
    cabecalho::Abertura(d);
    d.Linha({"\\b0\\fs22 Tarvik - Avaliação da Acurácia Posicional - v.3.5\\par"});
    d.Linha({"\\par"});
    d.Linha({"\\b\\fs32 RELATÓRIO DE PROCESSAMENTO\\par"});
    d.Linha({"\\fs22", rtf::Sublinhado(), "\\par"});
    cabecalho::DadosDoProduto(d, e.dados);
    d.Linha({"\\par"});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({"Padrão de acurácia utilizado: Manual de Posicionamento INCRA v.2 - Análise Acurácia Posicional "
             "Planimétrica Absoluta\\par"});
    d.Linha({"\\par"});
    // The branch depends on the classification alone, not on the verdict, because the sentence
    // about tolerance speaks of the limit type and not of the normality or trend tests.
    if (r.TipoLimite != kSemClassificacao) {
        // Espaço depois de \b: sem ele o leitor de RTF toma "\bLimite" por uma palavra de controle
        // e a primeira palavra do tipo de limite some do documento.
        d.Linha({"O produto \"", T(produto), "\" é \\b ", T(w), " \\b0 para o tipo de limite \"\\b ", T(r.TipoLimite),
                 "\\b0\" . Todos os pontos de checagem apresentaram discrepâncias posicionais planimétricas "
                 "inferiores ou iguais à tolerância posicional para o tipo de limite. \\par"});
    } else {
        // There is no \par at the end, so the text of the next Linha continues in the same
        // paragraph; its leading space separates the two sentences.
        d.Linha({"O produto \"", T(produto), "\" é \\b ", T(w),
                 " \\b0 para a certificação dos limites de Imóveis Rurais, segundo especificações expostas no manual "
                 "de posicionamento do INCRA."});
        d.Linha({" Os pontos de checagem apresentaram discrepâncias posicionais planimétricas maiores à tolerância "
                 "posicional para os tipos de limites constante na 3ª norma de Georreferenciamento do INCRA. \\par"});
    }
    // The test results are set in bold with \b and \b0 around each text, the space after each
    // control word ending it so that the text is not read as part of it.
    d.Linha({"O produto foi submetido à análise de normalidade e tendência em suas componentes posicionais, onde os "
             "resultados foram: \\b ",
             T(r.ResultadoNormalidade), " \\b0 e \\b ", T(r.ResultadoTendencia), "\\b0 .\\par"});
    d.Repetir(2, {"\\par"});
    d.Linha({"Pontos de checagem utilizados: ", r.PontosInseridos, "\\par"});
    d.Linha({"RMS das discrepâncias (m): ", r.Rms_2D, "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(4, {"\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\b INFORMAÇÕES GERAIS\\par"});
    // \b0 ends the bold opened by the title above. In RTF a \par does not reset character
    // formatting, so without it the bold would run on into the following lines.
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
    d.Linha({"\\b Padrão de acurácia utilizado: Manual de Posicionamento do INCRA \\b0 \\par"});
    d.Linha({"Análise da Acurácia Posicional Planimétrica Absoluta\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PROCESSAMENTO\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj Tipo de Limite: ", T(r.TipoLimite), "\\par"});
    d.Linha({"Pontos de checagem inseridos: ", r.PontosInseridos, "\\par"});
    // The INCRA result has no count of excluded points, so the inserted and the used counts print
    // the same field.
    d.Linha({"Pontos de checagem utilizados: ", r.PontosInseridos, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj ESTATÍSTICAS DESCRITIVAS\\par"});
    // Each statistics line has the order E, N, 2D, separated by tabs so that the values line up
    // from one line to the next.
    d.Linha({"  >> Média(E)= ", r.Media_E, "\\tab\\tab Média(N)= ", r.Media_N, "\\tab\\tab   Média(2D)= ", r.Media_2D,
             "\\par"});
    d.Linha({"  >> DesvP(E)= ", r.DesvPad_E, "\\tab\\tab DesvP(N)= ", r.DesvPad_N,
             "\\tab\\tab DesvP(2D)= ", r.DesvPad_2D, "\\par"});
    d.Linha({"  >> RMS(E)= ", r.Rms_E, "\\tab\\tab RMS(N)= ", r.Rms_N, "\\tab\\tab RMS(2D)= ", r.Rms_2D, "\\par"});
    d.Linha({"  >> Máx.(E)= ", r.Max_E, "\\tab\\tab Máx.(N)= ", r.Max_N, "\\tab\\tab Máx.(2D)= ", r.Max_2D, "\\par"});
    d.Linha({"  >> Mín.(E)= ", r.Min_E, "\\tab\\tab Mín.(N)= ", r.Min_N, "\\tab\\tab Mín.(2D)= ", r.Min_2D, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE NORMALIDADE\\par"});
    d.Linha({"  >> Teste de Normalidade Shapiro-Wilk :  \\par"});
    // The result also holds the 2D pair of this test; it goes to the JSON output but not to this
    // report.
    d.Linha({"\\tab W(E)= ", r.ShapiroW_E, " \\tab p-value(E)= ", r.ShapiroP_E, "\\par"});
    d.Linha({"\\tab W(N)= ", r.ShapiroW_N, " \\tab p-value(N)= ", r.ShapiroP_N, "\\par"});
    d.Linha({"\\tab Resultado: ", T(r.ResultadoNormalidade), "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE TENDÊNCIA\\par"});
    d.Linha({"  >> Teste t de Student\\par"});
    d.Linha({"\\tab tcalc(E)= ", r.TCalc_E, "  \\tab tcalc(N)= ", r.TCalc_N, "\\par"});
    // A single table value is printed for both tcalc(E) and tcalc(N).
    d.Linha({"\\tab ttab= ", r.TTab, "\\par"});
    d.Linha({"\\tab Resultado: ", T(r.ResultadoTendencia), "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(6, {"\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\b DISCREPÂNCIAS  -  PONTOS DE CHECAGEM\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
    // Four alignments for the four columns below: ID, di(E), di(N) and di(2D). A column added to
    // the heading needs an alignment here and a cell in the row loop.
    d.InicioTabela(
        {rtf::Alinhamento::Esquerda, rtf::Alinhamento::Direita, rtf::Alinhamento::Direita, rtf::Alinhamento::Direita});
    d.Linha({"\\tab ID \\tab di(E) \\tab di(N) \\tab di(2D) \\par"});
    // An entry filled by hand may have no reader. The check turns the std::bad_function_call that
    // the loop would raise into a message naming the table; the unfinished document is then
    // discarded.
    if (!e.registrosDados)
        throw ErroTarvik(QStringLiteral("A tabela tbDados não está disponível para o relatório."));
    const Esquema& es = EsquemaDados();
    // Positions are resolved once before the loop, since they depend on the schema and not on the
    // record.
    const int iE = es.IndiceCampo(campos::ResiduoE);
    const int iN = es.IndiceCampo(campos::ResiduoN);
    const int iAbs = es.IndiceCampo(campos::ResiduoAbs);
    // The reader runs once, and its returned list lives for the whole loop. An empty table leaves
    // the heading with no rows under it.
    for (const Registro& reg : e.registrosDados())
        d.Linha({"\\tab ", cabecalho::Chave(reg, es.chave), "\\tab ", cabecalho::Celula(reg, iE), "\\tab ",
                 cabecalho::Celula(reg, iN), "\\tab ", cabecalho::Celula(reg, iAbs), " \\par"});
    d.FimTabela();
    d.Linha({"\\par ", rtf::Tracos(), "\\par"});
    d.Linha({"\\par"});
    cabecalho::Fecho(d);
    return d;
}

QByteArray GerarRelatorioIncra(const EntradaRelatorioIncra& e) { return DocumentoRelatorioIncra(e).Bytes(); }
