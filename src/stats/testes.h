#pragma once
// Testes de normalidade (Jarque-Bera e decisão do Shapiro-Wilk), teste t de tendência,
// teste qui-quadrado de precisão e a regra do "Inconclusivo".
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>

#include "core/Fixo4.h"
#include "stats/estatisticas.h"

// Textos de decisão e de veredicto, exatamente como aparecem.
inline const QString TextoAmostraNormal = QStringLiteral("Amostra Normal");
inline const QString TextoAmostraNaoNormal = QStringLiteral("Amostra NÃO Normal");
inline const QString TextoNaoTendencioso = QStringLiteral("Não Tendencioso");
inline const QString TextoTendencioso = QStringLiteral("Tendencioso");
inline const QString TextoInconclusivo = QStringLiteral("Inconclusivo");
inline const QString TextoSemTendenciaLista = QStringLiteral(" Sem Tendência");
inline const QString TextoEfeitoSistematicoLista = QStringLiteral(" Existe Efeito Sistemático");
inline const QString TextoClasseAprovada = QStringLiteral("  Aprovado");
inline const QString TextoClasseReprovada = QStringLiteral("  Reprovado");
inline const QString TextoSemClassificacao = QStringLiteral("Sem Classificação");

// ---- Normalidade ----

struct ResultadoJarqueBera {
    Fixo4 Bcalc;
    Fixo4 Btab;
    bool Normal = false; // Btab >= Bcalc
    QString Decisao;     // "Amostra Normal" ou "Amostra NÃO Normal"
};

// Bcalc = n × (Assimetria²/6 + (Curtose - 3)²/24), com os momentos como a lista os guarda
// (double ou Fixo4, conforme a precisão do cálculo); Btab = JarqueBeraTabelado(n, nivel).
ResultadoJarqueBera TesteJarqueBera(const EstatisticasDiscrepancias& e, int nivel);
// Só a estatística (sem consulta à tabela).
Fixo4 EstatisticaJarqueBera(const EstatisticasDiscrepancias& e);

// α = 0,10 no nível 1 e 0,05 no nível 2 (lança ErroTarvik para outro código).
Fixo4 AlfaShapiroWilk(int nivel);
// Não normal quando α > p; normal quando p >= α.
bool ShapiroWilkNormal(Fixo4 p, int nivel);
QString DecisaoShapiroWilk(Fixo4 p, int nivel);

// Resumo da execução sobre as listas que contam (textos de decisão):
// "Amostra Normal" quando todas são normais, senão "Amostra NÃO Normal".
QString ResumoNormalidade(const QStringList& decisoesQueContam);
inline bool EhAmostraNormal(const QString& decisao) { return decisao == TextoAmostraNormal; }

// Regra do "Inconclusivo": com normalidade considerada e amostra não normal, o veredicto
// vira "Inconclusivo"; senão fica como está.
QString AplicarNormalidade(const QString& veredicto, bool considerarNormalidade, const QString& resumoNormalidade);

// ---- Tendência (t de Student) ----

// tcalc = √n × (1 / DesvPad) × Media, com o sinal da média.
Fixo4 TesteTendenciaT(const EstatisticasDiscrepancias& e);
// A lista passa quando ttab >= |tcalc|.
bool PassaTendencia(Fixo4 tcalc, Fixo4 ttab);
// " Sem Tendência" ou " Existe Efeito Sistemático" (janela planimétrica do Decreto).
QString TextoTendenciaLista(bool passa);
// "Não Tendencioso" quando todas as listas que contam passam, senão "Tendencioso";
// depois a regra do "Inconclusivo".
QString VeredictoTendencia(std::initializer_list<bool> listasQueContamPassam, bool considerarNormalidade,
                           const QString& resumoNormalidade);

// ---- Precisão (qui-quadrado) ----

// χ²calc = (DesvPad² / σ²) × (n - 1). Lança ErroTarvik quando σ <= 0.
Fixo4 TestePrecisaoQuiQuadrado(const EstatisticasDiscrepancias& e, Fixo4 sigma);

// Uso por classes A..D: χ²calc de cada lista que conta, por classe.
using QuiPorClasse = std::array<Fixo4, 4>;
struct ResultadoPrecisaoClasses {
    std::array<QString, 4> TextoClasse; // "  Aprovado" se χ²tab > χ²calc (estrito) em todas as listas
    std::array<bool, 4> ClasseAceita{}; // χ²tab >= χ²calc (não estrito) em todas as listas
    QString ClasseQuiQuadrado;          // "Classe A".."Classe D", "Sem Classificação" ou "Inconclusivo"
};
ResultadoPrecisaoClasses ClassificarPrecisao(std::initializer_list<QuiPorClasse> quiPorLista, Fixo4 quiTab,
                                             bool considerarNormalidade, const QString& resumoNormalidade);

// "Classe A".."Classe D" para o índice 0..3.
QString TextoClasse(int indice);
