/*
 * Declares one plain record of figures and texts per analysis, the shared instances that hold them
 * and their conversion to JSON. Each record presents its fields to a visitor through a Visitar
 * template, which calls it with a name and a reference for each one. Code that handles all the
 * fields therefore works from that list and not from the struct itself: a field left out of
 * Visitar still compiles but never reaches the JSON.
 */
#pragma once
// Resultados da última execução de cada análise, lidos pelos relatórios.
// Dados simples com uma instância global cada; nada é gravado em disco.
#include <QJsonObject>
#include <QString>
#include <array>

#include "core/Fixo4.h"

using PorClasse = std::array<Fixo4, 4>; // classes A, B, C, D
using PorOrdem = std::array<Fixo4, 3>;  // 1ª, 2ª e 3ª ordem do vizinho mais próximo
using TextoPorOrdem = std::array<QString, 3>;

// Cada registro lista seus campos em Visitar(v), na ordem em que aparecem; a mesma lista
// serve para a saída JSON e para zerar.
#define TARVIK_CAMPO(nome) v(#nome, nome)

// Result of the planimetric analysis of the Decreto, with separate figures for the E and N
// components and, for several of them, a combined one. The numbers are Fixo4 values with four
// decimals, and the conclusions of the tests are kept as texts.
struct TResultadoDecretoPlanimetria {
    bool Executada = false;
    int PontosInseridos = 0;
    int PontosExcluidos = 0;
    int OutliersDetectados = 0;
    // Fixo4 members without an initialiser depend on that type's own default constructor for their
    // starting value.
    Fixo4 LimiteOutlier;
    Fixo4 Escala, Area;
    Fixo4 Media_E, Media_N, Media_Abs;
    Fixo4 DesvPad_E, DesvPad_N, DesvPad_Abs;
    Fixo4 Rms_E, Rms_N, Rms_Abs;
    // One element for each neighbour order, so index 0 is the first order. The two text arrays
    // below use the same index: VizinhoPadrao[1] goes with VizinhoR[1].
    PorOrdem VizinhoR{}, VizinhoZcalc{};
    Fixo4 VizinhoZtab;
    TextoPorOrdem VizinhoPadrao, VizinhoSignificancia;
    // Three statistics, one per component, stand beside a single table value.
    Fixo4 JarqueBera_E, JarqueBera_N, JarqueBera_2D, JarqueBeraTab;
    // Each W has its p-value in the line below, under the same component suffix. Shapiro-Wilk is
    // judged by the p-value, so no table value is stored for it, unlike the Jarque-Bera fields.
    Fixo4 ShapiroW_E, ShapiroW_N, ShapiroW_2D;
    Fixo4 ShapiroP_E, ShapiroP_N, ShapiroP_2D;
    QString ResultadoNormalidade;
    Fixo4 TCalc_E, TCalc_N, TTab;
    // Kept apart from ResultadoTendencia, which has a field of its own further down, as has the
    // directional result.
    QString ResultadoTStudent;
    Fixo4 MediaDirecional, VarianciaCircular;
    QString ResultadoDirecional;
    QString ResultadoTendencia;
    // Indexed by class from A to D, so QuiCalc_E[2] belongs to class C. The same index in
    // QuiCalc_N gives the other component.
    PorClasse QuiCalc_E{}, QuiCalc_N{};
    Fixo4 QuiTab;
    QString ClasseQuiQuadrado;
    // Same class index as the arrays above, with value-initialised elements, so the four entries
    // are defined before an analysis fills them.
    PorClasse Pec{}, Ep{};
    QString ClassePec;

    // V&& accepts a temporary visitor, as Json passes, as well as a named one. The fields go in as
    // modifiable lvalues, which is why the method is not const.
    template <class V>
    void Visitar(V&& v)
    {
        // The macro expands to v("Executada", Executada), so the member's name is also its JSON
        // key and renaming the member changes the output.
        TARVIK_CAMPO(Executada);
        TARVIK_CAMPO(PontosInseridos);
        TARVIK_CAMPO(PontosExcluidos);
        TARVIK_CAMPO(OutliersDetectados);
        TARVIK_CAMPO(LimiteOutlier);
        TARVIK_CAMPO(Escala);
        TARVIK_CAMPO(Area);
        TARVIK_CAMPO(Media_E);
        TARVIK_CAMPO(Media_N);
        TARVIK_CAMPO(Media_Abs);
        TARVIK_CAMPO(DesvPad_E);
        TARVIK_CAMPO(DesvPad_N);
        TARVIK_CAMPO(DesvPad_Abs);
        TARVIK_CAMPO(Rms_E);
        TARVIK_CAMPO(Rms_N);
        TARVIK_CAMPO(Rms_Abs);
        // Array fields are passed whole in one call; the visitor must accept std::array of Fixo4
        // and, for VizinhoPadrao, of QString.
        TARVIK_CAMPO(VizinhoR);
        TARVIK_CAMPO(VizinhoZcalc);
        TARVIK_CAMPO(VizinhoZtab);
        TARVIK_CAMPO(VizinhoPadrao);
        TARVIK_CAMPO(VizinhoSignificancia);
        TARVIK_CAMPO(JarqueBera_E);
        TARVIK_CAMPO(JarqueBera_N);
        TARVIK_CAMPO(JarqueBera_2D);
        TARVIK_CAMPO(JarqueBeraTab);
        TARVIK_CAMPO(ShapiroW_E);
        TARVIK_CAMPO(ShapiroW_N);
        TARVIK_CAMPO(ShapiroW_2D);
        TARVIK_CAMPO(ShapiroP_E);
        TARVIK_CAMPO(ShapiroP_N);
        TARVIK_CAMPO(ShapiroP_2D);
        TARVIK_CAMPO(ResultadoNormalidade);
        TARVIK_CAMPO(TCalc_E);
        TARVIK_CAMPO(TCalc_N);
        TARVIK_CAMPO(TTab);
        TARVIK_CAMPO(ResultadoTStudent);
        TARVIK_CAMPO(MediaDirecional);
        TARVIK_CAMPO(VarianciaCircular);
        TARVIK_CAMPO(ResultadoDirecional);
        TARVIK_CAMPO(ResultadoTendencia);
        TARVIK_CAMPO(QuiCalc_E);
        TARVIK_CAMPO(QuiCalc_N);
        TARVIK_CAMPO(QuiTab);
        TARVIK_CAMPO(ClasseQuiQuadrado);
        TARVIK_CAMPO(Pec);
        TARVIK_CAMPO(Ep);
        TARVIK_CAMPO(ClassePec);
    }
};

// The altimetric counterpart, with a single component H. It has no neighbour or directional
// fields, so code written for the planimetric record cannot be reused on it through a template
// that names those fields.
struct TResultadoDecretoAltimetria {
    bool Executada = false;
    int PontosInseridos = 0;
    int PontosExcluidos = 0;
    int OutliersDetectados = 0;
    Fixo4 LimiteOutlier;
    // Takes the place that Escala and Area have in the planimetric record.
    Fixo4 Equidistancia;
    Fixo4 Media_H, DesvPad_H, Rms_H;
    Fixo4 JarqueBera_H, JarqueBeraTab;
    Fixo4 ShapiroW_H, ShapiroP_H;
    QString ResultadoNormalidade;
    Fixo4 TCalc_H, TTab;
    QString ResultadoTStudent;
    QString ResultadoTendencia;
    // One value per class as in the planimetric record, but for H alone.
    PorClasse QuiCalc_H{};
    Fixo4 QuiTab;
    QString ClasseQuiQuadrado;
    PorClasse Pec{}, Ep{};
    QString ClassePec;

    template <class V>
    void Visitar(V&& v)
    {
        // The order here matters to a visitor that handles fields in sequence. It does not shape
        // the JSON text, since QJsonObject keeps its keys sorted.
        TARVIK_CAMPO(Executada);
        TARVIK_CAMPO(PontosInseridos);
        TARVIK_CAMPO(PontosExcluidos);
        TARVIK_CAMPO(OutliersDetectados);
        TARVIK_CAMPO(LimiteOutlier);
        TARVIK_CAMPO(Equidistancia);
        TARVIK_CAMPO(Media_H);
        TARVIK_CAMPO(DesvPad_H);
        TARVIK_CAMPO(Rms_H);
        TARVIK_CAMPO(JarqueBera_H);
        TARVIK_CAMPO(JarqueBeraTab);
        TARVIK_CAMPO(ShapiroW_H);
        TARVIK_CAMPO(ShapiroP_H);
        TARVIK_CAMPO(ResultadoNormalidade);
        TARVIK_CAMPO(TCalc_H);
        TARVIK_CAMPO(TTab);
        TARVIK_CAMPO(ResultadoTStudent);
        TARVIK_CAMPO(ResultadoTendencia);
        TARVIK_CAMPO(QuiCalc_H);
        TARVIK_CAMPO(QuiTab);
        TARVIK_CAMPO(ClasseQuiQuadrado);
        TARVIK_CAMPO(Pec);
        TARVIK_CAMPO(Ep);
        TARVIK_CAMPO(ClassePec);
    }
};

// Nomes no JSON dos três campos que mudam de uma análise da NBR 13.133 para a outra.
struct NomesNbrPlanimetria {
    // These strings become JSON keys. They must differ from the other names listed in
    // TResultadoNbr::Visitar, because QJsonObject::insert replaces the value of a key already
    // present.
    static constexpr const char* valor = "Escala";
    static constexpr const char* ma = "Ma";
    static constexpr const char* tolerancia = "Pep";
};
// Being a type of its own, this makes a distinct TResultadoNbr, so ParaJson can be overloaded for
// each analysis.
struct NomesNbrAltimetria {
    static constexpr const char* valor = "Equidistancia";
    static constexpr const char* ma = "Mh";
    static constexpr const char* tolerancia = "Pea";
};

// O registro das duas análises da NBR 13.133: os mesmos campos, só os três nomes de 'Nomes'
// mudam no JSON (o tipo à parte mantém as duas saídas).
template <class Nomes>
struct TResultadoNbr {
    // A member added to this template appears in both NBR records and in both JSON outputs once it
    // is listed in Visitar.
    bool Executada = false;
    int PontosInseridos = 0;
    int PontosExcluidos = 0;
    int OutliersDetectados = 0;
    Fixo4 LimiteOutlier;
    Fixo4 Valor; // escala (planimetria) ou equidistância (altimetria)
    Fixo4 Media, DesvPad, Rms;
    Fixo4 Ma;         // ma (mh na altimetria)
    Fixo4 Tolerancia; // PEP ou PEA
    Fixo4 JarqueBera, JarqueBeraTab;
    Fixo4 ShapiroW, ShapiroP;
    QString ResultadoNormalidade;
    Fixo4 TCalc, TTab;
    QString ResultadoTStudent;
    QString ResultadoTendencia;
    // Single values here, where the Decreto records keep one calculated value per class: the
    // outcome is one text, not a choice among classes A to D.
    Fixo4 QuiCalc, QuiTab;
    QString ResultadoQuiQuadrado;
    QString ResultadoNbr;

    template <class V>
    void Visitar(V&& v)
    {
        TARVIK_CAMPO(Executada);
        TARVIK_CAMPO(PontosInseridos);
        TARVIK_CAMPO(PontosExcluidos);
        TARVIK_CAMPO(OutliersDetectados);
        TARVIK_CAMPO(LimiteOutlier);
        // Passed without the macro, which would use the member's own name. A Valor of 1000 is thus
        // written as "Escala": 1000 in planimetry and as "Equidistancia": 1000 in altimetry.
        v(Nomes::valor, Valor);
        TARVIK_CAMPO(Media);
        TARVIK_CAMPO(DesvPad);
        TARVIK_CAMPO(Rms);
        // The key again comes from Nomes, so this field and the next are written as Ma and Pep in
        // one record, and as Mh and Pea in the other.
        v(Nomes::ma, Ma);
        v(Nomes::tolerancia, Tolerancia);
        TARVIK_CAMPO(JarqueBera);
        TARVIK_CAMPO(JarqueBeraTab);
        TARVIK_CAMPO(ShapiroW);
        TARVIK_CAMPO(ShapiroP);
        TARVIK_CAMPO(ResultadoNormalidade);
        TARVIK_CAMPO(TCalc);
        TARVIK_CAMPO(TTab);
        TARVIK_CAMPO(ResultadoTStudent);
        TARVIK_CAMPO(ResultadoTendencia);
        TARVIK_CAMPO(QuiCalc);
        TARVIK_CAMPO(QuiTab);
        TARVIK_CAMPO(ResultadoQuiQuadrado);
        TARVIK_CAMPO(ResultadoNbr);
    }
};
using TResultadoNbrPlanimetria = TResultadoNbr<NomesNbrPlanimetria>;
using TResultadoNbrAltimetria = TResultadoNbr<NomesNbrAltimetria>;

// Result of the INCRA analysis. It has no outlier or exclusion counts, so PontosInseridos is the
// one count the report can print.
struct TResultadoIncra {
    bool Executada = false;
    int PontosInseridos = 0;
    Fixo4 Media_E, Media_N, Media_2D;
    Fixo4 DesvPad_E, DesvPad_N, DesvPad_2D;
    Fixo4 Rms_E, Rms_N, Rms_2D;
    // Extremes are stored per component like the means and deviations, and the report prints them
    // in the same E, N, 2D order.
    Fixo4 Max_E, Max_N, Max_2D;
    Fixo4 Min_E, Min_N, Min_2D;
    Fixo4 ShapiroW_E, ShapiroW_N, ShapiroW_2D;
    Fixo4 ShapiroP_E, ShapiroP_N, ShapiroP_2D;
    QString ResultadoNormalidade;
    Fixo4 TCalc_E, TCalc_N, TTab;
    QString ResultadoTendencia;
    // Holds the limit type, or the text "Sem Classificação", which the report compares literally
    // to choose its paragraph and its verdict.
    QString TipoLimite;

    // Lists the 2D Shapiro-Wilk values too, although the report leaves them out; the JSON carries
    // them.
    template <class V>
    void Visitar(V&& v)
    {
        TARVIK_CAMPO(Executada);
        TARVIK_CAMPO(PontosInseridos);
        TARVIK_CAMPO(Media_E);
        TARVIK_CAMPO(Media_N);
        TARVIK_CAMPO(Media_2D);
        TARVIK_CAMPO(DesvPad_E);
        TARVIK_CAMPO(DesvPad_N);
        TARVIK_CAMPO(DesvPad_2D);
        TARVIK_CAMPO(Rms_E);
        TARVIK_CAMPO(Rms_N);
        TARVIK_CAMPO(Rms_2D);
        TARVIK_CAMPO(Max_E);
        TARVIK_CAMPO(Max_N);
        TARVIK_CAMPO(Max_2D);
        TARVIK_CAMPO(Min_E);
        TARVIK_CAMPO(Min_N);
        TARVIK_CAMPO(Min_2D);
        TARVIK_CAMPO(ShapiroW_E);
        TARVIK_CAMPO(ShapiroW_N);
        TARVIK_CAMPO(ShapiroW_2D);
        TARVIK_CAMPO(ShapiroP_E);
        TARVIK_CAMPO(ShapiroP_N);
        TARVIK_CAMPO(ShapiroP_2D);
        TARVIK_CAMPO(ResultadoNormalidade);
        TARVIK_CAMPO(TCalc_E);
        TARVIK_CAMPO(TCalc_N);
        TARVIK_CAMPO(TTab);
        TARVIK_CAMPO(ResultadoTendencia);
        TARVIK_CAMPO(TipoLimite);
    }
};

#undef TARVIK_CAMPO

// Defined once in resultados.cpp and shared by the whole program. A reader that needs figures
// which do not change under it takes a copy, as EntradaRelatorioIncraAtual does.
extern TResultadoDecretoPlanimetria ResultadoDecretoPlanimetria;
extern TResultadoDecretoAltimetria ResultadoDecretoAltimetria;
extern TResultadoNbrPlanimetria ResultadoNbrPlanimetria;
extern TResultadoNbrAltimetria ResultadoNbrAltimetria;
extern TResultadoIncra ResultadoIncra;

// Volta todos os registros ao estado da partida (tudo zero).
void ZerarResultados();

// Saída JSON: Fixo4 como número com até 4 decimais, vetores como listas, textos, contagens, flags.
QJsonObject ParaJson(const TResultadoDecretoPlanimetria& r);
// The overload is picked by the record's type, so passing the wrong instance is still valid code
// but yields another analysis's keys.
QJsonObject ParaJson(const TResultadoDecretoAltimetria& r);
QJsonObject ParaJson(const TResultadoNbrPlanimetria& r);
QJsonObject ParaJson(const TResultadoNbrAltimetria& r);
QJsonObject ParaJson(const TResultadoIncra& r);
// Número JSON de um Fixo4 (exato até 4 decimais).
double NumeroJson(Fixo4 f);
