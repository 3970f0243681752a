#include "report/relatorio_acuracia.h"

#include <QStringList>
#include <cstring>
#include <initializer_list>

#include "analysis/descricao_analise.h"
#include "core/erro.h"
#include "data/Tdm.h"

using rtf::Documento;
using rtf::Peca;
using rtf::T;

namespace {

const QString kSemClassificacao = QStringLiteral("Sem Classificação");
const QString kReprovado = QStringLiteral("Reprovado");

// Contagens do processamento, com os mesmos nomes em todo registro de resultados.
struct Contagens {
    int inseridos;
    int excluidos;
    int outliers;
    Fixo4 limite;
    int Utilizados() const { return inseridos - excluidos; }
};

template <class R>
Contagens ContagensDe(const R& r)
{
    return {r.PontosInseridos, r.PontosExcluidos, r.OutliersDetectados, r.LimiteOutlier};
}

// Pedaços juntados numa peça só: a parte de uma linha que muda de uma análise para outra.
Peca Juntar(std::initializer_list<Peca> pecas)
{
    QByteArray b;
    for (const Peca& p : pecas)
        b += p.Bytes();
    return Peca(b);
}

// ---------------------------------------------------------------- cabeçalho

void Cabecalho(Documento& d, const EntradaRelatorioAcuracia& e)
{
    cabecalho::Abertura(d);
    d.Linha({"\\b0\\fs22 Avaliação do Padrão de Acurácia Posicional em Dados Espaciais\\par"});
    d.Linha({"\\par"});
    d.Linha({"\\b\\fs32 RELATÓRIO DE PROCESSAMENTO\\par"});
    if (e.tipo == TipoRelatorio::Completo)
        d.Linha({"\\b0\\fs22 (completo)\\par"});
    else
        d.Linha({"\\b0\\fs22 (simplificado)\\par"});
    d.Linha({rtf::Sublinhado(), "\\par"});
    cabecalho::DadosDoProduto(d, e.dados);
}

// ---------------------------------------------------------------- classificação final

// Textos de uma análise no bloco da classificação final: o que muda de uma para outra.
struct TextosBloco {
    bool decreto; // frases do Decreto (PEC-PCD) ou da NBR 13.133 (inspeção)
    const char* padrao;
    // Escala ou equidistância como a frase de cada metodologia a escreve: o que vem antes e depois do valor.
    const char* antesReferencia[3];
    const char* depoisReferencia[3];
    const char* semTendencia; // metodologia 2: a tendência com que o produto preciso é acurado
    const char* precisoSim;   // metodologia 2
    const char* precisoNao;
    const char* analises;  // metodologia 2: "tendência e precisão" ou "precisão e tendência"
    const char* registros; // "Pontos", "Distâncias" ou "Cotas" (de checagem utilizados)
};

const char* const kEquidistancia = "para a equidistância vertical de \\b ";
const char* const kCurvasDeNivel = " metros \\b0 das curvas de nível";
const char* const kCurvaDeNivelUmMetro = " metro \\b0 das curvas de nível";

// "Pontos" pede o masculino; "Distâncias" e "Cotas", o feminino.
const char* DeChecagem(const char* registros, bool inseridos)
{
    const bool masculino = std::strcmp(registros, "Pontos") == 0;
    if (inseridos)
        return masculino ? " de checagem inseridos: " : " de checagem inseridas: ";
    return masculino ? " de checagem utilizados: " : " de checagem utilizadas: ";
}

const TextosBloco kBlocoDecretoPlanimetria{
    .decreto = true,
    .padrao = "Padrão de acurácia utilizado:  Decreto n. 89.817/1984 - Análise Planimétrica\\par",
    .antesReferencia = {"na escala \\b 1/", "para a escala de \\b 1/", "para a escala de \\b 1/"},
    .depoisReferencia = {"\\b0", "\\b0", "\\b0"},
    .semTendencia = "Não há Tendência",
    .precisoSim = "É Preciso",
    .precisoNao = "Não é Preciso",
    .analises = "tendência e precisão",
    .registros = "Pontos"};
const TextosBloco kBlocoDecretoAltimetria{
    .decreto = true,
    .padrao = "Padrão de acurácia utilizado:  Decreto n. 89.817/1984 - Análise Altimétrica\\par",
    .antesReferencia = {kEquidistancia, kEquidistancia, kEquidistancia},
    .depoisReferencia = {" m\\b0", " m\\b0", " m\\b0"},
    .semTendencia = "Não Tendencioso",
    .precisoSim = "É Preciso",
    .precisoNao = "Não é Preciso",
    .analises = "precisão e tendência",
    .registros = "Pontos"};
const TextosBloco kBlocoNbrPlanimetria{
    .decreto = false,
    .padrao = "Padrão de acurácia utilizado:  NBR 13.133/1994 - Análise Planimétrica\\par",
    .antesReferencia = {"para a escala de \\b 1/", "para a escala de \\b 1/", "para a escala de \\b 1/"},
    .depoisReferencia = {"\\b0", "\\b0", "\\b0 "}, // a frase do qui-quadrado tem um espaço antes do ponto
    .semTendencia = "Não há Tendência",
    .precisoSim = "É Preciso",
    .precisoNao = "Não é Preciso",
    .analises = "precisão e tendência",
    .registros = "Distâncias"};
const TextosBloco kBlocoNbrAltimetria{.decreto = false,
                                      .padrao =
                                          "Padrão de acurácia utilizado:  NBR 13.133/1994 - Análise Altimétrica\\par",
                                      .antesReferencia = {kEquidistancia, kEquidistancia, kEquidistancia},
                                      .depoisReferencia = {kCurvasDeNivel, kCurvasDeNivel, kCurvasDeNivel},
                                      .semTendencia = "Não há Tendência",
                                      .precisoSim = "É Preciso",
                                      .precisoNao = "Não é Preciso",
                                      .analises = "precisão e tendência",
                                      .registros = "Cotas"};

// Os valores do bloco, tirados do registro de resultados.
struct ValoresBloco {
    QString classe;    // classe do PEC-PCD ou resultado da inspeção
    QString classeQui; // resultado do qui-quadrado
    QString tendencia;
    Fixo4 referencia; // escala ou equidistância
    Contagens contagens;
    Fixo4 rms;
};

const char* const kConformidadeDecreto =
    "de acordo com o Decreto n. 89.817 de 20 de junho de 1984, que regulamenta as normas cartográficas brasileiras, "
    "aliada às tolerâncias da ET-CQDG.\\par";
const char* const kConformidadeNbr =
    "de acordo com a norma ABNT NBR 13.133 de 1994, que normatiza a execução e inspeção de levantamentos topográficos "
    "no Brasil.\\par";

void BlocoClassificacao(Documento& d, const QString& produto, int m, const TextosBloco& t, const ValoresBloco& v)
{
    const char* norma = t.decreto ? "ET-CQDG" : "NBR 13.133";
    const char* tolerancias = t.decreto ? "PEC-PCD da ET-CQDG" : "da NBR 13.133";
    const char* conformidade = t.decreto ? kConformidadeDecreto : kConformidadeNbr;
    const bool preciso = v.classe != (t.decreto ? kSemClassificacao : kReprovado);
    const bool acurado = preciso && v.tendencia == QString::fromUtf8(t.semTendencia);
    auto referencia = [&](int metodologia) {
        const char* depois = t.depoisReferencia[metodologia - 1];
        if (depois == kCurvasDeNivel && v.referencia == Fixo4::DeBruto(10000))
            depois = kCurvaDeNivelUmMetro;
        return Juntar({t.antesReferencia[metodologia - 1], v.referencia, depois});
    };
    d.Linha({"\\par"});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({t.padrao});
    if (m == 1) {
        d.Linha({"Metodologia: ", norma, "\\par"});
        d.Linha({"\\par"});
        if (t.decreto)
            d.Linha({"O produto \"", T(produto), "\", foi classificado com PEC-PCD \"\\b ", T(v.classe), "\\b0 \", ",
                     referencia(1), ", ", conformidade});
        else
            d.Linha({"O produto \"", T(produto), "\" foi inspecionado ", referencia(1), ", sendo \\b ", T(v.classe),
                     " \\b0 ", conformidade});
    } else if (m == 2) {
        d.Linha({"Metodologia: Dalvek et al. (2016) com as tolerâncias ", tolerancias, "\\par"});
        d.Linha({"\\par"});
        const Peca a = acurado ? "É ACURADO" : "NÃO É ACURADO";
        if (t.decreto)
            d.Linha({"O produto \"", T(produto), "\", \\b ", a, " \\b0 ", referencia(2),
                     " . O resultado do PEC-PCD foi \"\\b ", T(v.classe), "\\b0 \", ", conformidade});
        else
            d.Linha({"O produto \"", T(produto), "\" \\b ", a, " \\b0 ", referencia(2),
                     ". O resultado da inspeção topográfica foi \"\\b ", T(v.classe), "\\b0 \", ", conformidade});
        d.Linha({"O produto foi submetido à análise de ", t.analises,
                 " em suas componentes posicionais, onde os resultados foram: \\b ",
                 preciso ? t.precisoSim : t.precisoNao, " \\b0 e \\b ", T(v.tendencia), "\\b0 .\\par"});
    } else if (m == 3) {
        d.Linha({"Metodologia: Merchant (1982) com as tolerâncias ", tolerancias, "\\par"});
        d.Linha({"\\par"});
        if (t.decreto)
            d.Linha({"O produto \"", T(produto),
                     "\", foi submetido à análise de precisão, utilizando o teste do qui-quadrado, ", referencia(3),
                     ", tendo a seguinte classificação \"\\b ", T(v.classeQui), "\\b0 \"\\par"});
        else
            d.Linha({"O produto \"", T(produto), "\" foi \"\\b ", T(v.classeQui),
                     "\\b0 \" na análise de precisão, utilizando o teste do qui-quadrado, ", referencia(3), ". \\par"});
        d.Linha({"Para a análise de tendência foi aplicado o teste t de Student nas componentes posicionais, onde ",
                 t.decreto ? "os resultados foram" : "o resultado foi", ": \\b ", T(v.tendencia), "\\b0 .\\par"});
    }
    d.Linha({"\\par"});
    d.Linha({t.registros, DeChecagem(t.registros, false), v.contagens.Utilizados(), "\\par"});
    d.Linha({"RMS das discrepâncias (m): ", v.rms, "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
}

// ---------------------------------------------------------------- seções do relatório completo

void Nivel(Documento& d, int codigo)
{
    if (codigo == 1)
        d.Linha({"\\tab Nível de Confiança = 90% \\par"});
    else if (codigo == 2)
        d.Linha({"\\tab Nível de Confiança = 95% \\par"});
}

void TituloInformacoes(Documento& d)
{
    d.Repetir(4, {"\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\b INFORMAÇÕES GERAIS\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
}

// Do padrão até os outliers (entre duas réguas de pontos).
void Processamento(Documento& d, const char* padrao, const char* analise, const Peca& referencia, const char* registros,
                   const Contagens& c)
{
    d.Linha({padrao});
    d.Linha({analise});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PROCESSAMENTO\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", referencia, "\\par"});
    d.Linha({registros, DeChecagem(registros, true), c.inseridos, "\\par"});
    d.Linha({registros, DeChecagem(registros, false), c.Utilizados(), "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj OUTLIERS\\par"});
    d.Linha({"  >> Outliers detectados: ", c.outliers, "\\par"});
    d.Linha({"  >> Valor limite - detecção: ", c.limite, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
}

// Teste escolhido nas opções; cada item das listas é uma linha de valores.
void Normalidade(Documento& d, const TOpcoes& o, std::initializer_list<Peca> jarqueBera,
                 std::initializer_list<Peca> shapiroWilk, const QString& resultado)
{
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE NORMALIDADE\\par"});
    if (o.TesteNormalidade == 1) {
        d.Linha({"  >> Teste de Normalidade Jarque-Bera :  \\par"});
        for (const Peca& linha : jarqueBera)
            d.Linha({linha});
        Nivel(d, o.NivelJarqueBera);
        d.Linha({"\\tab ", T(resultado), "\\par"});
    } else if (o.TesteNormalidade == 2) {
        d.Linha({"  >> Teste de Normalidade Shapiro-Wilk :  \\par"});
        for (const Peca& linha : shapiroWilk)
            d.Linha({linha});
        Nivel(d, o.NivelShapiroWilk);
        d.Linha({"\\tab ", T(resultado), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
}

// Rótulos da classificação pelas tolerâncias: PEC e EP do Decreto, ma e PEP ou mh e PEA da NBR.
struct RotulosTolerancias {
    const char* titulo;
    const char* primeira;
    const char* segunda;
    const char* resultado;
};

const RotulosTolerancias kToleranciasDecreto{"  >> Decreto 89.817:   \\par",
                                             "\\tab PEC= ", "\\tab EP= ", "\\tab Resultado:  "};
const RotulosTolerancias kToleranciasDistancias{"  >> NBR 13.133:   \\par",
                                                "\\tab ma: ", "\\tab PEP: ", "\\tab Resultado:  "};
const RotulosTolerancias kToleranciasCotas{"  >> NBR 13.133:   \\par",
                                           "\\tab mh: ", "\\tab PEA: ", "\\tab Resultado: "};

struct Tolerancias {
    Fixo4 primeira;
    Fixo4 segunda;
    QString resultado;
};

// PEC e EP da classe obtida.
Tolerancias ToleranciasDecreto(const PorClasse& pec, const PorClasse& ep, const QString& classe)
{
    return {ValorDaClasse(pec, classe), ValorDaClasse(ep, classe), classe};
}

// Classificação pelas tolerâncias (metodologias 1 e 2) ou qui-quadrado (metodologia 3).
void TestePrecisao(Documento& d, int m, const RotulosTolerancias& rot, const Tolerancias& t, const Peca& quiQuadrado,
                   const QString& resultadoQui)
{
    if (m == 1)
        d.Linha({"\\pard\\sl240\\slmult1\\qj CLASSIFICAÇÃO\\par"});
    else
        d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE PRECISÃO\\par"});
    if (m == 1 || m == 2) {
        d.Linha({rot.titulo});
        d.Linha({rot.primeira, t.primeira, rot.segunda, t.segunda, " \\par"});
        d.Linha({rot.resultado, T(t.resultado), "\\par"});
    }
    if (m == 3) {
        d.Linha({" >> Teste Qui-Quadrado:\\par"});
        d.Linha({quiQuadrado, "\\par"});
        d.Linha({"\\tab Resultado: ", T(resultadoQui), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
}

void TesteT(Documento& d, const Peca& valores, const QString& resultado)
{
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE TENDÊNCIA\\par"});
    d.Linha({"  >> Teste t de Student\\par"});
    d.Linha({valores, "\\par"});
    d.Linha({"\\tab Resultado: ", T(resultado), "\\par"});
}

void SecaoDecretoPlanimetria(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoDecretoPlanimetria& r = e.decretoPlanimetria;
    const TOpcoes& o = e.opcoes;
    const int m = o.Metodologia;
    TituloInformacoes(d);
    Processamento(d, "\\b Padrão de acurácia utilizado:  Decreto n. 89.817/1984 \\b0 \\par",
                  "Análise Planimétrica\\par", Juntar({"Escala de Referência: 1/", r.Escala}), "Pontos",
                  ContagensDe(r));
    d.Linha({"\\pard\\sl240\\slmult1\\qj ESTATÍSTICAS DESCRITIVAS\\par"});
    d.Linha({"  >> Média(E)= ", r.Media_E, "\\tab\\tab Média(N)= ", r.Media_N, "\\tab\\tab   Média(ABS)= ", r.Media_Abs,
             "\\par"});
    d.Linha({"  >> Desv-pad(E)= ", r.DesvPad_E, "\\tab\\tab Desv-pad(N)= ", r.DesvPad_N,
             "\\tab\\tab Desv-pad(ABS)= ", r.DesvPad_Abs, "\\par"});
    d.Linha({"  >> RMS(E)= ", r.Rms_E, "\\tab\\tab RMS(N)= ", r.Rms_N, "\\tab\\tab RMS(ABS)= ", r.Rms_Abs, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PADRÃO DE DISTRIBUIÇÃO ESPACIAL\\par"});
    d.Linha({"  >> Vizinho mais próximo:   \\par"});
    d.Linha({"\\tab :: Área (m²) =  ", r.Area, "\\par"});
    const char* const ordens[3] = {
        "\\tab :: 1ª ordem  -    R=  ", "\\tab :: 2ª ordem  -    R=  ", "\\tab :: 3ª ordem  -    R=  "};
    for (int k = 0; k < 3; ++k) {
        // Só a 1ª ordem tem um espaço a mais antes de Ztab.
        d.Linha({ordens[k], r.VizinhoR[k], "    Zcalc= ", r.VizinhoZcalc[k],
                 k == 0 ? "     Ztab= " : "    Ztab= ", r.VizinhoZtab, "\\par"});
        d.Linha({"\\tab\\tab ", T(r.VizinhoPadrao[k]), " - ", T(r.VizinhoSignificancia[k]), " - 95% \\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    Normalidade(d, o,
                {Juntar({"\\tab Bcalc(E)= ", r.JarqueBera_E, "\\tab Bcalc(N)= ", r.JarqueBera_N,
                         "\\tab Bcalc(2D)= ", r.JarqueBera_2D, "\\tab Btab= ", r.JarqueBeraTab, "\\par"})},
                {Juntar({"\\tab Wcalc(E)= ", r.ShapiroW_E, "\\tab Wcalc(N)= ", r.ShapiroW_N, "\\par"}),
                 Juntar({"\\tab p-value(E)= ", r.ShapiroP_E, "\\tab p-value(N)= ", r.ShapiroP_N, "\\par"})},
                r.ResultadoNormalidade);
    TestePrecisao(d, m, kToleranciasDecreto, ToleranciasDecreto(r.Pec, r.Ep, r.ClassePec),
                  Juntar({"\\tab  Xcalc(E)= ", ValorDaClasse(r.QuiCalc_E, r.ClasseQuiQuadrado), "\\tab  Xcalc(N)= ",
                          ValorDaClasse(r.QuiCalc_N, r.ClasseQuiQuadrado), "\\tab  Xtab= ", r.QuiTab}),
                  r.ClasseQuiQuadrado);
    if (m == 2 || m == 3)
        TesteT(d, Juntar({"\\tab tcalc(E)= ", r.TCalc_E, "\\tab tcalc(N)= ", r.TCalc_N, "\\tab ttab= ", r.TTab}),
               r.ResultadoTStudent);
    if (m == 2) {
        d.Linha({"\\par"});
        d.Linha({"  >> Estatística Espacial\\par"});
        d.Linha({"\\tab Média Direcional (Azimute)= ", r.MediaDirecional,
                 "\\tab Variância Circular= ", r.VarianciaCircular, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoDirecional), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(2, {"\\par"});
}

// Rótulos de uma seção de uma só componente (cota ou distância): o que muda entre elas.
struct RotulosSecao {
    const char* padrao;
    const char* analise;
    const char* referencia;   // antes da escala ou da equidistância
    const char* registros;    // "Pontos", "Distâncias" ou "Cotas" (de checagem)
    const char* estatisticas; // título das estatísticas descritivas
    const char* media;
    const char* desvPad;
    const char* rms;
    const char* bcalc;
    const char* wcalc;
    const char* pvalue;
    RotulosTolerancias tolerancias;
    const char* xcalc;
    const char* tcalc;
    int linhasFinais; // linhas vazias depois do fecho do parágrafo; -1: a seção não o fecha
};

const RotulosSecao kRotulosDecretoAltimetria{.padrao =
                                                 "\\b Padrão de acurácia utilizado:  Decreto n. 89.817/1984 \\b0 \\par",
                                             .analise = "Análise Altimétrica\\par",
                                             .referencia = "Equidistância vertical: ",
                                             .registros = "Pontos",
                                             .estatisticas = "ESTATÍSTICAS DESCRITIVAS",
                                             .media = "  >> Média(h)= ",
                                             .desvPad = "  >> Desv-pad(h)= ",
                                             .rms = "  >> RMS(h)= ",
                                             .bcalc = "\\tab Bcalc(h)= ",
                                             .wcalc = "\\tab Wcalc(h)= ",
                                             .pvalue = "\\tab p-value(h)= ",
                                             .tolerancias = kToleranciasDecreto,
                                             .xcalc = "\\tab  Xcalc(h)= ",
                                             .tcalc = "\\tab tcalc(h)= ",
                                             .linhasFinais = 2};
const RotulosSecao kRotulosDistancias{.padrao = "\\b Padrão de acurácia utilizado:  NBR 13.133/1994 \\b0 \\par",
                                      .analise = "Análise Planimétrica\\par",
                                      .referencia = "Escala de Referência: 1/",
                                      .registros = "Distâncias",
                                      .estatisticas = "ESTATÍSTICAS DESCRITIVAS",
                                      .media = "  >> Média = ",
                                      .desvPad = "  >> Desvio-padrão= ",
                                      .rms = "  >> RMS= ",
                                      .bcalc = "\\tab Bcalc(dist)= ",
                                      .wcalc = "\\tab Wcalc(dist)= ",
                                      .pvalue = "\\tab p-value(dist)= ",
                                      .tolerancias = kToleranciasDistancias,
                                      .xcalc = "\\tab  Xcalc(dist)= ",
                                      .tcalc = "\\tab tcalc(dist)= ",
                                      .linhasFinais = -1};
const RotulosSecao kRotulosCotas{.padrao = "\\b Padrão de acurácia utilizado:  NBR 13.133/1994 \\b0 \\par",
                                 .analise = "Análise Altimétrica\\par",
                                 .referencia = "Equidistância vertical: ",
                                 .registros = "Cotas",
                                 .estatisticas = "ESTATÍSTICAS DESCRITIVAS",
                                 .media = "  >> Média = ",
                                 .desvPad = "  >> Desvio-padrão= ",
                                 .rms = "  >> RMS= ",
                                 .bcalc = "\\tab Bcalc(h)= ",
                                 .wcalc = "\\tab Wcalc(h)= ",
                                 .pvalue = "\\tab p-value(h)= ",
                                 .tolerancias = kToleranciasCotas,
                                 .xcalc = "\\tab  Xcalc(H)= ",
                                 .tcalc = "\\tab tcalc(H)= ",
                                 .linhasFinais = 0};

// Os valores que a seção de uma só componente escreve, tirados do registro de resultados.
struct ValoresSecao {
    Fixo4 referencia;
    Contagens contagens;
    Fixo4 media, desvPad, rms;
    Fixo4 jarqueBera, jarqueBeraTab, shapiroW, shapiroP;
    QString normalidade;
    Tolerancias tolerancias;
    Fixo4 quiCalc, quiTab;
    QString resultadoQui;
    Fixo4 tCalc, tTab;
    QString resultadoT;
};

ValoresSecao ValoresDe(const TResultadoDecretoAltimetria& r)
{
    return {.referencia = r.Equidistancia,
            .contagens = ContagensDe(r),
            .media = r.Media_H,
            .desvPad = r.DesvPad_H,
            .rms = r.Rms_H,
            .jarqueBera = r.JarqueBera_H,
            .jarqueBeraTab = r.JarqueBeraTab,
            .shapiroW = r.ShapiroW_H,
            .shapiroP = r.ShapiroP_H,
            .normalidade = r.ResultadoNormalidade,
            .tolerancias = ToleranciasDecreto(r.Pec, r.Ep, r.ClassePec),
            .quiCalc = ValorDaClasse(r.QuiCalc_H, r.ClasseQuiQuadrado),
            .quiTab = r.QuiTab,
            .resultadoQui = r.ClasseQuiQuadrado,
            .tCalc = r.TCalc_H,
            .tTab = r.TTab,
            .resultadoT = r.ResultadoTStudent};
}

// Os dois registros da NBR 13.133 têm os mesmos nomes; só a referência e as tolerâncias mudam.
template <class R>
ValoresSecao ValoresNbr(const R& r)
{
    return {.referencia = r.Valor,
            .contagens = ContagensDe(r),
            .media = r.Media,
            .desvPad = r.DesvPad,
            .rms = r.Rms,
            .jarqueBera = r.JarqueBera,
            .jarqueBeraTab = r.JarqueBeraTab,
            .shapiroW = r.ShapiroW,
            .shapiroP = r.ShapiroP,
            .normalidade = r.ResultadoNormalidade,
            .tolerancias = {r.Ma, r.Tolerancia, r.ResultadoNbr},
            .quiCalc = r.QuiCalc,
            .quiTab = r.QuiTab,
            .resultadoQui = r.ResultadoQuiQuadrado,
            .tCalc = r.TCalc,
            .tTab = r.TTab,
            .resultadoT = r.ResultadoTStudent};
}

void SecaoUmaComponente(Documento& d, const TOpcoes& o, const RotulosSecao& rot, const ValoresSecao& v)
{
    const int m = o.Metodologia;
    TituloInformacoes(d);
    d.Linha({"\\par"});
    Processamento(d, rot.padrao, rot.analise, Juntar({rot.referencia, v.referencia}), rot.registros, v.contagens);
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", rot.estatisticas, "\\par"});
    d.Linha({rot.media, v.media, "\\par"});
    d.Linha({rot.desvPad, v.desvPad, "\\par"});
    d.Linha({rot.rms, v.rms, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    Normalidade(d, o, {Juntar({rot.bcalc, v.jarqueBera, "\\tab Btab= ", v.jarqueBeraTab, "\\par"})},
                {Juntar({rot.wcalc, v.shapiroW, rot.pvalue, v.shapiroP, "\\par"})}, v.normalidade);
    TestePrecisao(d, m, rot.tolerancias, v.tolerancias, Juntar({rot.xcalc, v.quiCalc, "\\tab  Xtab= ", v.quiTab}),
                  v.resultadoQui);
    if (m == 2 || m == 3) {
        TesteT(d, Juntar({rot.tcalc, v.tCalc, "\\tab ttab= ", v.tTab}), v.resultadoT);
        d.Linha({rtf::Pontos(), "\\par"});
    }
    if (rot.linhasFinais >= 0) {
        d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
        d.Repetir(rot.linhasFinais, {"\\par"});
    }
}

void TabelaDiscrepancias(Documento& d, const char* titulo, const char* cabecalhoColunas, const Esquema& esquema,
                         const QStringList& campos, const FonteRegistros& fonte)
{
    d.Repetir(4, {"\\par"});
    d.Linha({titulo});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
    QVector<rtf::Alinhamento> colunas(campos.size() + 1, rtf::Alinhamento::Direita);
    colunas[0] = rtf::Alinhamento::Esquerda;
    d.InicioTabela(colunas);
    d.Linha({cabecalhoColunas});
    if (!fonte)
        throw ErroTarvik(QStringLiteral("A tabela %1 não está disponível para o relatório.").arg(esquema.nomeTabela));
    const QVector<Registro> registros = fonte();
    QVector<int> indices;
    for (const QString& c : campos)
        indices << esquema.IndiceCampo(c);
    for (const Registro& reg : registros) {
        QByteArray linha = "\\tab ";
        linha += cabecalho::Chave(reg, esquema.chave).Bytes();
        for (int i : indices)
            linha += "\\tab " + cabecalho::Celula(reg, i).Bytes();
        linha += " \\par";
        d.Linha({linha});
    }
    d.FimTabela();
    d.Linha({"\\par ", rtf::Tracos(), "\\par"});
    d.Linha({"\\par"});
}

} // namespace

Fixo4 ValorDaClasse(const PorClasse& valores, const QString& classe)
{
    if (classe == QLatin1String("Classe A"))
        return valores[0];
    if (classe == QLatin1String("Classe B"))
        return valores[1];
    if (classe == QLatin1String("Classe C"))
        return valores[2];
    if (classe == QLatin1String("Classe D") || classe == kSemClassificacao)
        return valores[3];
    return Fixo4();
}

QVector<Registro> LerRegistrosTabela(Tabela& t)
{
    const bool estavaAberta = t.Active();
    t.Open();
    QVector<Registro> r = t.Registros();
    if (!estavaAberta)
        t.Close();
    return r;
}

EntradaRelatorioAcuracia EntradaRelatorioAtual(const DadosProduto& dados, TipoRelatorio tipo,
                                               const SelecaoAnalises& selecao)
{
    EntradaRelatorioAcuracia e;
    e.dados = dados;
    e.tipo = tipo;
    e.selecao = selecao;
    e.opcoes = Opcoes;
    e.decretoPlanimetria = ResultadoDecretoPlanimetria;
    e.decretoAltimetria = ResultadoDecretoAltimetria;
    e.nbrPlanimetria = ResultadoNbrPlanimetria;
    e.nbrAltimetria = ResultadoNbrAltimetria;
    for (const DescricaoAnalise& a : Analises())
        if (a.secao.resultadoAtual)
            e.resultados.insert(a.id, a.secao.resultadoAtual());
    e.registrosDados = [] { return LerRegistrosTabela(dm->tbDados); };
    e.registrosNbr = [] { return LerRegistrosTabela(dm->tbNbr); };
    return e;
}

rtf::Documento DocumentoRelatorioAcuracia(const EntradaRelatorioAcuracia& e)
{
    Documento d;
    const SelecaoAnalises& s = e.selecao;
    const QString& produto = e.dados.produto;
    const int m = e.opcoes.Metodologia;
    Cabecalho(d, e);
    const TResultadoDecretoPlanimetria& dp = e.decretoPlanimetria;
    const TResultadoDecretoAltimetria& da = e.decretoAltimetria;
    const TResultadoNbrPlanimetria& np = e.nbrPlanimetria;
    const TResultadoNbrAltimetria& na = e.nbrAltimetria;
    const struct {
        bool marcada;
        const TextosBloco& textos;
        ValoresBloco valores;
    } blocos[] = {
        {s.decretoPlanimetria,
         kBlocoDecretoPlanimetria,
         {dp.ClassePec, dp.ClasseQuiQuadrado, dp.ResultadoTendencia, dp.Escala, ContagensDe(dp), dp.Rms_Abs}},
        {s.decretoAltimetria,
         kBlocoDecretoAltimetria,
         {da.ClassePec, da.ClasseQuiQuadrado, da.ResultadoTendencia, da.Equidistancia, ContagensDe(da), da.Rms_H}},
        {s.nbrPlanimetria,
         kBlocoNbrPlanimetria,
         {np.ResultadoNbr, np.ResultadoQuiQuadrado, np.ResultadoTendencia, np.Valor, ContagensDe(np), np.Rms}},
        {s.nbrAltimetria,
         kBlocoNbrAltimetria,
         {na.ResultadoNbr, na.ResultadoQuiQuadrado, na.ResultadoTendencia, na.Valor, ContagensDe(na), na.Rms}},
    };
    for (const auto& b : blocos)
        if (b.marcada)
            BlocoClassificacao(d, produto, m, b.textos, b.valores);
    for (const DescricaoAnalise& a : Analises())
        if (a.secao.escrever && s.secoes.contains(a.id))
            a.secao.escrever(d, e.resultados.value(a.id));

    if (e.tipo == TipoRelatorio::Completo) {
        const Esquema& ed = EsquemaDados();
        const Esquema& en = EsquemaNbr();
        const char* tituloPontos = "\\pard\\sl240\\slmult1\\b DISCREPÂNCIAS  -  PONTOS DE CHECAGEM\\par";
        const char* tituloNbr = "\\pard\\sl240\\slmult1\\b DISCREPÂNCIAS\\par";
        if (s.decretoPlanimetria)
            SecaoDecretoPlanimetria(d, e);
        if (s.decretoAltimetria)
            SecaoUmaComponente(d, e.opcoes, kRotulosDecretoAltimetria, ValoresDe(da));
        if (s.decretoPlanimetria && !s.decretoAltimetria)
            TabelaDiscrepancias(
                d, tituloPontos, "\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\par", ed,
                {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs")},
                e.registrosDados);
        if (!s.decretoPlanimetria && s.decretoAltimetria)
            TabelaDiscrepancias(d, tituloPontos, "\\tab ID \\tab di(H) \\par", ed, {QStringLiteral("Residuo_H")},
                                e.registrosDados);
        if (s.decretoPlanimetria && s.decretoAltimetria)
            TabelaDiscrepancias(d, tituloPontos, "\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\tab di(H) \\par", ed,
                                {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"),
                                 QStringLiteral("Residuo_Abs"), QStringLiteral("Residuo_H")},
                                e.registrosDados);
        if (s.nbrPlanimetria)
            SecaoUmaComponente(d, e.opcoes, kRotulosDistancias, ValoresNbr(np));
        if (s.nbrAltimetria)
            SecaoUmaComponente(d, e.opcoes, kRotulosCotas, ValoresNbr(na));
        if (s.nbrPlanimetria && !s.nbrAltimetria)
            TabelaDiscrepancias(d, tituloNbr, "\\tab ID \\tab di(dist)  \\par", en, {QStringLiteral("Di")},
                                e.registrosNbr);
        if (!s.nbrPlanimetria && s.nbrAltimetria)
            TabelaDiscrepancias(d, tituloNbr, "\\tab ID \\tab di(H) \\par", en, {QStringLiteral("Hi")}, e.registrosNbr);
        if (s.nbrPlanimetria && s.nbrAltimetria)
            TabelaDiscrepancias(d, tituloNbr, "\\tab ID \\tab di(dist) \\tab di(H) \\par", en,
                                {QStringLiteral("Di"), QStringLiteral("Hi")}, e.registrosNbr);
    }
    cabecalho::Fecho(d);
    return d;
}

QByteArray GerarRelatorioAcuracia(const EntradaRelatorioAcuracia& e) { return DocumentoRelatorioAcuracia(e).Bytes(); }
