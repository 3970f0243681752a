#include "report/relatorio_acuracia.h"

#include <QStringList>
#include <type_traits>

#include "core/erro.h"
#include "data/Tdm.h"

using rtf::Documento;
using rtf::T;

namespace {

const QString kSemClassificacao = QStringLiteral("Sem Classificação");
const QString kNaoHaTendencia = QStringLiteral("Não há Tendência");
const QString kReprovado = QStringLiteral("Reprovado");

int Utilizados(int inseridos, int excluidos) { return inseridos - excluidos; }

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

// Moldura comum dos blocos: as linhas de metodologia vão no meio.
template <class Metodologia>
void Bloco(Documento& d, const char* padrao, Metodologia&& linhasMetodologia, const char* rotuloContagem,
           int utilizados, Fixo4 rms)
{
    d.Linha({"\\par"});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({padrao});
    linhasMetodologia();
    d.Linha({"\\par"});
    d.Linha({rotuloContagem, utilizados, "\\par"});
    d.Linha({"RMS das discrepâncias (m): ", rms, "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
}

QString PrecisaoDecreto(const QString& classePec)
{
    return classePec != kSemClassificacao ? QStringLiteral("É Preciso") : QStringLiteral("Não é Preciso");
}

QString Acuracia(bool acurado) { return acurado ? QStringLiteral("É ACURADO") : QStringLiteral("NÃO É ACURADO"); }

void BlocoDecretoPlanimetria(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoDecretoPlanimetria& r = e.decretoPlanimetria;
    const QString& produto = e.dados.produto;
    const int m = e.opcoes.Metodologia;
    Bloco(
        d, "Padrão de acurácia utilizado:  Decreto n. 89.817/1984 - Análise Planimétrica\\par",
        [&] {
            if (m == 1) {
                d.Linha({"Metodologia: ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\", foi classificado com PEC-PCD \"\\b ", T(r.ClassePec),
                         "\\b0 \", na escala \\b 1/", r.Escala,
                         "\\b0, de acordo com o Decreto n. 89.817 de 20 de junho de 1984, que regulamenta as normas "
                         "cartográficas brasileiras, aliada às tolerâncias da ET-CQDG.\\par"});
            } else if (m == 2) {
                const QString p = PrecisaoDecreto(r.ClassePec);
                const QString a = Acuracia(p == QStringLiteral("É Preciso") && r.ResultadoTendencia == kNaoHaTendencia);
                d.Linha({"Metodologia: Dalvek et al. (2016) com as tolerâncias PEC-PCD da ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\", \\b ", T(a), " \\b0 para a escala de \\b 1/", r.Escala,
                         "\\b0 . O resultado do PEC-PCD foi \"\\b ", T(r.ClassePec),
                         "\\b0 \", de acordo com o Decreto n. 89.817 de 20 de junho de 1984, que regulamenta as "
                         "normas cartográficas brasileiras, aliada às tolerâncias da ET-CQDG.\\par"});
                d.Linha({"O produto foi submetido a análise de tendência e precisão em suas componentes posicionais, "
                         "onde os resultados foram: \\b ",
                         T(p), " \\b0 e \\b ", T(r.ResultadoTendencia), "\\b0 .\\par"});
            } else if (m == 3) {
                d.Linha({"Metodologia: Merchant (1982) com as tolerâncias PEC-PCD da ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto),
                         "\", foi submetido a análise de precisão, utilizando o teste do qui-quadrado, para a escala "
                         "de \\b 1/",
                         r.Escala, "\\b0, tendo a seguinte classificação \"\\b ", T(r.ClasseQuiQuadrado), "\\b0 \"\\par"});
                d.Linha({"Para a análise de tendência foi aplicado o teste t-Student nas componentes posicionais, "
                         "onde o resultados foi: \\b ",
                         T(r.ResultadoTendencia), "\\b0 .\\par"});
            }
        },
        "Pontos de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), r.Rms_Abs);
}

void BlocoDecretoAltimetria(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoDecretoAltimetria& r = e.decretoAltimetria;
    const QString& produto = e.dados.produto;
    const int m = e.opcoes.Metodologia;
    Bloco(
        d, "Padrão de acurácia utilizado:  Decreto n. 89.817/1984 - Análise Altimétrica\\par",
        [&] {
            if (m == 1) {
                d.Linha({"Metodologia: ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\", foi classificado com PEC-PCD \"\\b ", T(r.ClassePec),
                         "\\b0 \", para a equidistancia vertical de \\b ", r.Equidistancia,
                         " m\\b0, de acordo com o Decreto n. 89.817 de 20 de junho de 1984, que regulamenta as normas "
                         "cartográficas brasileiras, aliada às tolerâncias da ET-CQDG.\\par"});
            } else if (m == 2) {
                const QString p = PrecisaoDecreto(r.ClassePec);
                const QString a = Acuracia(p == QStringLiteral("É Preciso") &&
                                           r.ResultadoTendencia == QStringLiteral("Não Tendencioso"));
                d.Linha({"Metodologia: Dalvek et al. (2016) com as tolerâncias PEC-PCD da ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\", \\b ", T(a), " \\b0 para a equidistancia vertical de \\b ",
                         r.Equidistancia, " m\\b0 . O resultado do PEC-PCD foi \"\\b ", T(r.ClassePec),
                         "\\b0 \", de acordo com o Decreto n. 89.817 de 20 de junho de 1984, que regulamenta as "
                         "normas cartográficas brasileiras, aliada às tolerâncias da ET-CQDG.\\par"});
                d.Linha({"O produto foi submetido a análise de precisão e tendência em suas componentes posicionais, "
                         "onde os resultados foram: \\b ",
                         T(p), " \\b0 e \\b ", T(r.ResultadoTendencia), "\\b0 .\\par"});
            } else if (m == 3) {
                d.Linha({"Metodologia: Merchant (1982) com as tolerâncias PEC-PCD da ET-CQDG\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto),
                         "\", foi submetido a análise de precisão, utilizando o teste do qui-quadrado, para a "
                         "equidistancia vertical de \\b ",
                         r.Equidistancia, " m\\b0, tendo a seguinte classificação \"\\b ", T(r.ClasseQuiQuadrado),
                         "\\b0 \"\\par"});
                d.Linha({"Para a análise de tendência foi aplicado o teste t-Student nas componentes posicionais, "
                         "onde o resultados foi: \\b ",
                         T(r.ResultadoTendencia), "\\b0 .\\par"});
            }
        },
        "Pontos de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), r.Rms_H);
}

void BlocoNbrPlanimetria(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoNbrPlanimetria& r = e.nbrPlanimetria;
    const QString& produto = e.dados.produto;
    const int m = e.opcoes.Metodologia;
    Bloco(
        d, "Padrão de acurácia utilizado:  NBR 13.133/1994 - Análise Planimétrica\\par",
        [&] {
            if (m == 1) {
                d.Linha({"Metodologia: NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" foi inspecionado para a escala de \\b 1/", r.Escala,
                         "\\b0, sendo \\b ", T(r.ResultadoNbr),
                         " \\b0 de acordo com a norma ABNT NBR 13.133 de 1994, que normatiza a execução e inspeção "
                         "de levantamentos topográficos no Brasil.\\par"});
            } else if (m == 2) {
                const bool aprovado = r.ResultadoNbr != kReprovado;
                const QString p = aprovado ? QStringLiteral("É preciso") : QStringLiteral("Não é preciso");
                const QString a = Acuracia(aprovado && r.ResultadoTendencia == kNaoHaTendencia);
                d.Linha({"Metodologia: Dalvek et al. (2016) com as tolerâncias da NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" \\b ", T(a), " \\b0 para a escala de \\b 1/", r.Escala,
                         "\\b0. O resultado da inspeção topográfica foi \"\\b ", T(r.ResultadoNbr),
                         "\\b0 \", de acordo com a norma ABNT NBR 13.133 de 1994, que normatiza a execução e "
                         "inspeção de levantamentos topográficos no Brasil.\\par"});
                d.Linha({"O produto foi submetido a análise de precisão e tendência em suas componentes posicionais, "
                         "onde os resultados foram: \\b ",
                         T(p), " \\b0 e \\b ", T(r.ResultadoTendencia), "\\b0 .\\par"});
            } else if (m == 3) {
                d.Linha({"Metodologia: Merchant (1982) com as tolerâncias da NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" foi \"\\b ", T(r.ResultadoQuiQuadrado),
                         "\\b0 \" na análise de precisão, utilizando o teste do qui-quadrado, para a escala de \\b 1/",
                         r.Escala, "\\b0 . \\par"});
                d.Linha({"Para a análise de tendência foi aplicado o teste t-Student nas componentes posicionais, "
                         "onde o resultado foi: \\b ",
                         T(r.ResultadoTendencia), "\\b0 .\\par"});
            }
        },
        "Distâncias de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), r.Rms);
}

void BlocoNbrAltimetria(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoNbrAltimetria& r = e.nbrAltimetria;
    const QString& produto = e.dados.produto;
    const int m = e.opcoes.Metodologia;
    Bloco(
        d, "Padrão de acurácia utilizado:  NBR 13.133/1994 - Análise Altimétrica\\par",
        [&] {
            if (m == 1) {
                d.Linha({"Metodologia: NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" foi inspecionado para a equidistancia vertical de \\b ",
                         r.Equidistancia, " metros \\b0 das curvas de nível, sendo \\b ", T(r.ResultadoNbr),
                         " \\b0 de acordo com a norma ABNT NBR 13.133 de 1994, que normatiza a execução e inspeção "
                         "de levantamentos topográficos no Brasil.\\par"});
            } else if (m == 2) {
                const QString p =
                    r.ResultadoNbr != kReprovado ? QStringLiteral("É Preciso") : QStringLiteral("Não é Preciso");
                const QString a = Acuracia(p == QStringLiteral("É Preciso") && r.ResultadoTendencia == kNaoHaTendencia);
                d.Linha({"Metodologia: Dalvek et al. (2016) com as tolerâncias da NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" \\b ", T(a), " \\b0 para a equidistancia vertical de \\b ",
                         r.Equidistancia,
                         " metros \\b0 das curvas de nível. O resultado da inspeção topográfica foi \"\\b ",
                         T(r.ResultadoNbr),
                         "\\b0 \", de acordo com a norma ABNT NBR 13.133 de 1994, que normatiza a execução e "
                         "inspeção de levantamentos topográficos no Brasil.\\par"});
                d.Linha({"O produto foi submetido a análise de precisão e tendência em suas componentes posicionais, "
                         "onde os resultados foram: \\b ",
                         T(p), " \\b0 e \\b ", T(r.ResultadoTendencia), "\\b0 .\\par"});
            } else if (m == 3) {
                d.Linha({"Metodologia: Merchant (1982) com as tolerâncias da NBR 13.133\\par"});
                d.Linha({"\\par"});
                d.Linha({"O produto \"", T(produto), "\" foi \"\\b ", T(r.ResultadoQuiQuadrado),
                         "\\b0 \" na análise de precisão, utilizando o teste do qui-quadrado, para a equidistancia "
                         "vertical de \\b ",
                         r.Equidistancia, " metros \\b0 das curvas de nível. \\par"});
                d.Linha({"Para a análise de tendência foi aplicado o teste t-Student nas componentes posicionais, "
                         "onde o resultado foi: \\b ",
                         T(r.ResultadoTendencia), "\\b0 .\\par"});
            }
        },
        "Cotas de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), r.Rms);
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
    d.Linha({"\\pard\\sl240\\slmult1\\b INFORMAÇOES GERAIS\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
}

// Linhas 11 a 15 da seção 1 (outliers entre duas réguas de pontos).
void Outliers(Documento& d, int detectados, Fixo4 limite)
{
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj OUTLIERS\\par"});
    d.Linha({"  >> Outliers detectados: ", detectados, "\\par"});
    d.Linha({"  >> Valor limite - detecção: ", limite, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
}

void TituloPrecisao(Documento& d, int m)
{
    if (m == 1)
        d.Linha({"\\pard\\sl240\\slmult1\\qj CLASSIFICAÇÃO\\par"});
    else
        d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE PRECISÃO\\par"});
}

void BlocoPec(Documento& d, const PorClasse& pec, const PorClasse& ep, const QString& classePec)
{
    d.Linha({"  >> Decreto 89.817:   \\par"});
    d.Linha({"\\tab PEC= ", ValorDaClasse(pec, classePec), "\\tab EP= ", ValorDaClasse(ep, classePec), " \\par"});
    d.Linha({"\\tab Resutado:  ", T(classePec), "\\par"});
}

void Secao1(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoDecretoPlanimetria& r = e.decretoPlanimetria;
    const TOpcoes& o = e.opcoes;
    const int m = o.Metodologia;
    TituloInformacoes(d);
    d.Linha({"\\b Padrão de acurácia utilizado:  Decreto n. 89.817/1984 \\b0 \\par"});
    d.Linha({"Análise Planimétrica\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PROCESSAMENTO\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj Escala de Referência: 1/", r.Escala, "\\par"});
    d.Linha({"Pontos de checagem inseridos: ", r.PontosInseridos, "\\par"});
    d.Linha({"Pontos de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), "\\par"});
    Outliers(d, r.OutliersDetectados, r.LimiteOutlier);
    d.Linha({"\\pard\\sl240\\slmult1\\qj ESTATÍSTICAS DESCRITIVAS\\par"});
    d.Linha({"  >> Média(E)= ", r.Media_E, "\\tab\\tab Média(N)= ", r.Media_N, "\\tab\\tab   Média(ABS)= ", r.Media_Abs,
             "\\par"});
    d.Linha({"  >> Desv-pad(E)= ", r.DesvPad_E, "\\tab\\tab Desv-pad(N)= ", r.DesvPad_N, "\\tab\\tab Desv-pad(ABS)= ",
             r.DesvPad_Abs, "\\par"});
    d.Linha({"  >> RMS(E)= ", r.Rms_E, "\\tab\\tab RMS(N)= ", r.Rms_N, "\\tab\\tab RMS(ABS)= ", r.Rms_Abs, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PADRÃO DE DISTRIBUIÇÃO ESPACIAL\\par"});
    d.Linha({"  >> Vizinho mais próximo:   \\par"});
    d.Linha({"\\tab :: Área (m²) =  ", r.Area, "\\par"});
    d.Linha({"\\tab :: 1ª ordem  -    R=  ", r.VizinhoR[0], "    Zcalc= ", r.VizinhoZcalc[0], "     Ztab= ",
             r.VizinhoZtab, "\\par"});
    d.Linha({"\\tab\\tab ", T(r.VizinhoPadrao[0]), " - ", T(r.VizinhoSignificancia[0]), " - 95% \\par"});
    d.Linha({"\\tab :: 2ª ordem  -    R=  ", r.VizinhoR[1], "    Zcalc= ", r.VizinhoZcalc[1], "    Ztab= ",
             r.VizinhoZtab, "\\par"});
    d.Linha({"\\tab\\tab ", T(r.VizinhoPadrao[1]), " - ", T(r.VizinhoSignificancia[1]), " - 95% \\par"});
    d.Linha({"\\tab :: 3ª ordem  -    R=  ", r.VizinhoR[2], "    Zcalc= ", r.VizinhoZcalc[2], "    Ztab= ",
             r.VizinhoZtab, "\\par"});
    d.Linha({"\\tab\\tab ", T(r.VizinhoPadrao[2]), " - ", T(r.VizinhoSignificancia[2]), " - 95% \\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE NORMALIDADE\\par"});
    if (o.TesteNormalidade == 1) {
        d.Linha({"  >> Teste de Normalidade Jarque-Bera :  \\par"});
        d.Linha({"\\tab Bcalc(E)= ", r.JarqueBera_E, "\\tab Bcalc(N)= ", r.JarqueBera_N, "\\tab Bcalc(2D)= ",
                 r.JarqueBera_2D, "\\tab Btab= ", r.JarqueBeraTab, "\\par"});
        Nivel(d, o.NivelJarqueBera);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    } else if (o.TesteNormalidade == 2) {
        d.Linha({"  >> Teste de Normalidade Shapiro-Wilk :  \\par"});
        d.Linha({"\\tab Wcalc(E)= ", r.ShapiroW_E, "\\tab Wcalc(N)= ", r.ShapiroW_N, "\\par"});
        d.Linha({"\\tab p-value(E)= ", r.ShapiroP_E, "\\tab p-value(N)= ", r.ShapiroP_N, "\\par"});
        Nivel(d, o.NivelShapiroWilk);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    TituloPrecisao(d, m);
    if (m == 1 || m == 2)
        BlocoPec(d, r.Pec, r.Ep, r.ClassePec);
    if (m == 3) {
        d.Linha({" >> Teste Qui-Quadrado:\\par"});
        d.Linha({"\\tab  Xcalc(E)= ", ValorDaClasse(r.QuiCalc_E, r.ClasseQuiQuadrado), "\\tab  Xcalc(N)= ",
                 ValorDaClasse(r.QuiCalc_N, r.ClasseQuiQuadrado), "\\tab  Xtab= ", r.QuiTab, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ClasseQuiQuadrado), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    if (m == 2 || m == 3) {
        d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE TENDÊNCIA\\par"});
        d.Linha({"  >> Teste t de Student\\par"});
        d.Linha({"\\tab tcalc(E)= ", r.TCalc_E, "\\tab tcalc(N)= ", r.TCalc_N, "\\tab ttab= ", r.TTab, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoTStudent), "\\par"});
    }
    if (m == 2) {
        d.Linha({"\\par"});
        d.Linha({"  >> Estatistica Espacial\\par"});
        d.Linha({"\\tab Média Direcional (Azimute)= ", r.MediaDirecional, "\\tab Variância Circular= ",
                 r.VarianciaCircular, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoDirecional), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(2, {"\\par"});
}

void Secao2(Documento& d, const EntradaRelatorioAcuracia& e)
{
    const TResultadoDecretoAltimetria& r = e.decretoAltimetria;
    const TOpcoes& o = e.opcoes;
    const int m = o.Metodologia;
    TituloInformacoes(d);
    d.Linha({"\\par"});
    d.Linha({"\\b Padrão de acurácia utilizado:  Decreto n. 89.817/1984 \\b0 \\par"});
    d.Linha({"Análise Altimétrica\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PROCESSAMENTO\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj Equidistância vertical: ", r.Equidistancia, "\\par"});
    d.Linha({"Pontos de checagem inseridos: ", r.PontosInseridos, "\\par"});
    d.Linha({"Pontos de checagem utilizados: ", Utilizados(r.PontosInseridos, r.PontosExcluidos), "\\par"});
    Outliers(d, r.OutliersDetectados, r.LimiteOutlier);
    d.Linha({"\\pard\\sl240\\slmult1\\qj ESTATÍSTICAS DESCRITIVAS\\par"});
    d.Linha({"  >> Média(h)= ", r.Media_H, "\\par"});
    d.Linha({"  >> Desv-pad(h)= ", r.DesvPad_H, "\\par"});
    d.Linha({"  >> RMS(h)= ", r.Rms_H, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE NORMALIDADE\\par"});
    if (o.TesteNormalidade == 1) {
        d.Linha({"  >> Teste de Normalidade Jarque-Bera :  \\par"});
        d.Linha({"\\tab Bcalc(h)= ", r.JarqueBera_H, "\\tab Btab= ", r.JarqueBeraTab, "\\par"});
        Nivel(d, o.NivelJarqueBera);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    } else if (o.TesteNormalidade == 2) {
        d.Linha({"  >> Teste de Normalidade Shapiro-Wilk :  \\par"});
        d.Linha({"\\tab Wcalc(h)= ", r.ShapiroW_H, "\\tab p-value(h)= ", r.ShapiroP_H, "\\par"});
        Nivel(d, o.NivelShapiroWilk);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    TituloPrecisao(d, m);
    if (m == 1 || m == 2)
        BlocoPec(d, r.Pec, r.Ep, r.ClassePec);
    if (m == 3) {
        d.Linha({" >> Teste Qui-Quadrado:\\par"});
        d.Linha({"\\tab  Xcalc(h)= ", ValorDaClasse(r.QuiCalc_H, r.ClasseQuiQuadrado), "\\tab  Xtab= ", r.QuiTab,
                 "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ClasseQuiQuadrado), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    if (m == 2 || m == 3) {
        d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE TENDÊNCIA\\par"});
        d.Linha({"  >> Teste t de Student\\par"});
        d.Linha({"\\tab tcalc(h)= ", r.TCalc_H, "\\tab ttab= ", r.TTab, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoTStudent), "\\par"});
        d.Linha({rtf::Pontos(), "\\par"});
    }
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(2, {"\\par"});
}

// Rótulos que mudam entre as seções 6 (distâncias) e 7 (cotas).
struct RotulosNbr {
    const char* analise;
    const char* inseridos;
    const char* utilizados;
    const char* bcalc;
    const char* wcalc;
    const char* pvalue;
    const char* xcalc;
    const char* tcalc;
};

template <class R>
void SecaoNbr(Documento& d, const EntradaRelatorioAcuracia& e, const R& r, const RotulosNbr& rot, bool altimetria)
{
    const TOpcoes& o = e.opcoes;
    const int m = o.Metodologia;
    TituloInformacoes(d);
    d.Linha({"\\par"});
    d.Linha({"\\b Padrão de acurácia utilizado:  NBR 13.133/1994 \\b0 \\par"});
    d.Linha({rot.analise});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj PROCESSAMENTO\\par"});
    if constexpr (std::is_same_v<R, TResultadoNbrAltimetria>)
        d.Linha({"\\pard\\sl240\\slmult1\\qj Equidistância vertical: ", r.Equidistancia, "\\par"});
    else
        d.Linha({"\\pard\\sl240\\slmult1\\qj Escala de Referência: 1/", r.Escala, "\\par"});
    d.Linha({rot.inseridos, r.PontosInseridos, "\\par"});
    d.Linha({rot.utilizados, Utilizados(r.PontosInseridos, r.PontosExcluidos), "\\par"});
    Outliers(d, r.OutliersDetectados, r.LimiteOutlier);
    d.Linha({"\\pard\\sl240\\slmult1\\qj ESTATÍSTICAS DESCRITIVA\\par"});
    d.Linha({"  >> Média = ", r.Media, "\\par"});
    d.Linha({"  >> Desvio-padrão= ", r.DesvPad, "\\par"});
    d.Linha({"  >> RMS= ", r.Rms, "\\par"});
    d.Linha({rtf::Pontos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE NORMALIDADE\\par"});
    if (o.TesteNormalidade == 1) {
        d.Linha({"  >> Teste de Normalidade Jarque-Bera :  \\par"});
        d.Linha({rot.bcalc, r.JarqueBera, "\\tab Btab= ", r.JarqueBeraTab, "\\par"});
        Nivel(d, o.NivelJarqueBera);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    } else if (o.TesteNormalidade == 2) {
        d.Linha({"  >> Teste de Normalidade Shapiro-Wilk :  \\par"});
        d.Linha({rot.wcalc, r.ShapiroW, rot.pvalue, r.ShapiroP, "\\par"});
        Nivel(d, o.NivelShapiroWilk);
        d.Linha({"\\tab ", T(r.ResultadoNormalidade), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    TituloPrecisao(d, m);
    if (m == 1 || m == 2) {
        d.Linha({"  >> NBR 13.133:   \\par"});
        if constexpr (std::is_same_v<R, TResultadoNbrAltimetria>) {
            d.Linha({"\\tab mh: ", r.Mh, "\\tab PEA: ", r.Pea, " \\par"});
            d.Linha({"\\tab Resultado: ", T(r.ResultadoNbr), "\\par"});
        } else {
            d.Linha({"\\tab ma: ", r.Ma, "\\tab PEP: ", r.Pep, " \\par"});
            d.Linha({"\\tab Resultado:  ", T(r.ResultadoNbr), "\\par"});
        }
    }
    if (m == 3) {
        d.Linha({" >> Teste Qui-Quadrado:\\par"});
        d.Linha({rot.xcalc, r.QuiCalc, "\\tab  Xtab= ", r.QuiTab, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoQuiQuadrado), "\\par"});
    }
    d.Linha({rtf::Pontos(), "\\par"});
    if (m == 2 || m == 3) {
        d.Linha({"\\pard\\sl240\\slmult1\\qj TESTE DE TENDÊNCIA\\par"});
        d.Linha({"  >> Teste t de Student\\par"});
        d.Linha({rot.tcalc, r.TCalc, "\\tab ttab= ", r.TTab, "\\par"});
        d.Linha({"\\tab Resultado: ", T(r.ResultadoTStudent), "\\par"});
        d.Linha({rtf::Pontos(), "\\par"});
    }
    if (altimetria)
        d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
}

const RotulosNbr kRotulosDistancias{"Análise Planimétrica\\par",
                                    "Distâncias de checagem inseridos: ",
                                    "Distâncias de checagem utilizados: ",
                                    "\\tab Bcalc(dist)= ",
                                    "\\tab Wcalc(dist)= ",
                                    "\\tab p-value(dist)= ",
                                    "\\tab  Xcalc(dist)= ",
                                    "\\tab tcalc(dist)= "};
const RotulosNbr kRotulosCotas{"Análise Altimétrica\\par",
                               "Cotas de checagem inseridos: ",
                               "Cotas de checagem utilizados: ",
                               "\\tab Bcalc(h)= ",
                               "\\tab Wcalc(h)= ",
                               "\\tab p-value(h)= ",
                               "\\tab  Xcalc(H)= ",
                               "\\tab tcalc(H)= "};

void TabelaDiscrepancias(Documento& d, const char* titulo, const char* cabecalhoColunas, const Esquema& esquema,
                         const QStringList& campos, const FonteRegistros& fonte)
{
    d.Repetir(4, {"\\par"});
    d.Linha({titulo});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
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
    e.registrosDados = [] { return LerRegistrosTabela(dm->tbDados); };
    e.registrosNbr = [] { return LerRegistrosTabela(dm->tbNbr); };
    return e;
}

QByteArray GerarRelatorioAcuracia(const EntradaRelatorioAcuracia& e)
{
    Documento d;
    const SelecaoAnalises& s = e.selecao;
    Cabecalho(d, e);
    if (s.decretoPlanimetria)
        BlocoDecretoPlanimetria(d, e);
    if (s.decretoAltimetria)
        BlocoDecretoAltimetria(d, e);
    if (s.nbrPlanimetria)
        BlocoNbrPlanimetria(d, e);
    if (s.nbrAltimetria)
        BlocoNbrAltimetria(d, e);

    if (e.tipo == TipoRelatorio::Completo) {
        const Esquema& ed = EsquemaDados();
        const Esquema& en = EsquemaNbr();
        const char* tituloPontos = "\\pard\\sl240\\slmult1\\b DISCREPÂNCIAS  -  PONTOS DE CHECAGEM\\par";
        const char* tituloNbr = "\\pard\\sl240\\slmult1\\b DISCREPÂNCIAS\\par";
        if (s.decretoPlanimetria)
            Secao1(d, e);
        if (s.decretoAltimetria)
            Secao2(d, e);
        if (s.decretoPlanimetria && !s.decretoAltimetria)
            TabelaDiscrepancias(d, tituloPontos, "\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\par", ed,
                                {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs")},
                                e.registrosDados);
        if (!s.decretoPlanimetria && s.decretoAltimetria)
            TabelaDiscrepancias(d, tituloPontos, "\\tab ID \\tab di(H) \\par", ed, {QStringLiteral("Residuo_H")},
                                e.registrosDados);
        if (s.decretoPlanimetria && s.decretoAltimetria)
            TabelaDiscrepancias(d, tituloPontos, "\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\tab di(H) \\par", ed,
                                {QStringLiteral("Residuo_E"), QStringLiteral("Residuo_N"), QStringLiteral("Residuo_Abs"),
                                 QStringLiteral("Residuo_H")},
                                e.registrosDados);
        if (s.nbrPlanimetria)
            SecaoNbr(d, e, e.nbrPlanimetria, kRotulosDistancias, false);
        if (s.nbrAltimetria)
            SecaoNbr(d, e, e.nbrAltimetria, kRotulosCotas, true);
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
    return d.Bytes();
}
