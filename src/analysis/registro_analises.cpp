// O registro das análises: uma descrição por análise, cada uma ligada à sua execução.
#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/descricao_analise.h"
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "report/relatorio_decreto_nbr.h"
#include "report/resultados.h"

// An empty text picks the first choice, index 0, and an unknown text gives -1. Each entry of
// escolhas is a list of accepted spellings compared exactly, so for the area unit both "km2" and
// "km²" give 0, "ha" gives 1 and "HA" gives -1. Index 0 also comes back when escolhas is empty, so
// the caller must read the list with value(), as LerEntrada does.
int ParametroAnalise::IndiceEscolha(const QString& texto) const
{
    if (texto.isEmpty())
        return 0;
    for (int i = 0; i < escolhas.size(); ++i)
        if (escolhas[i].contains(texto))
            return i;
    return -1;
}

// Joins the first spelling of each choice, the same one LerEntrada stores. With ", " as separator
// the area unit gives "km2, ha, m2".
QString ParametroAnalise::NomesEscolha(const QString& separador) const
{
    QStringList nomes;
    for (const QStringList& e : escolhas)
        nomes << e.value(0);
    return nomes.join(separador);
}

// The pointer goes into this description's own parametros, so it lasts no longer than that list
// stays unchanged. An unknown name gives nullptr.
const ParametroAnalise* DescricaoAnalise::Parametro(const QString& nome) const
{
    for (const ParametroAnalise& p : parametros)
        if (p.nome == nome)
            return &p;
    return nullptr;
}

// Reads the choices in a first pass and the numbers in a second, because the power of ten of a
// number may depend on a choice. With unit "ha" and area "2,5", the first pass stores "ha", then
// potencia10 gives 4 and the area is read as 25000 m². In a single pass the result would depend on
// the order of the parameters.
EntradaAnalise DescricaoAnalise::LerEntrada(const QMap<QString, QString>& textos, SeparadorDecimal separador) const
{
    EntradaAnalise e;
    for (const ParametroAnalise& p : parametros) {
        if (p.tipo != TipoParametro::Escolha)
            continue;
        const QString texto = textos.value(p.nome);
        const int i = p.IndiceEscolha(texto);
        // A known spelling is stored in its first form ("km²" becomes "km2"), and a missing text
        // becomes the first choice. An unknown text is kept as typed, so that looking it up again
        // still gives -1 and the execution can tell it apart from a default.
        e.escolhas[p.nome] = i < 0 ? texto : p.escolhas.value(i).value(0);
    }
    // A parameter without potencia10 is read with power 0, that is, unscaled. A missing text is
    // passed on as an empty string.
    for (const ParametroAnalise& p : parametros)
        if (p.tipo == TipoParametro::Numero)
            e.numeros[p.nome] = LerNumeroDigitado(textos.value(p.nome), separador, p.potencia10 ? p.potencia10(e) : 0);
    return e;
}

// An analysis outside the accuracy report leaves the selection untouched, so the caller may pass
// any description.
void DescricaoAnalise::Marcar(SelecaoAnalises& s) const
{
    if (NoRelatorioAcuracia())
        s.Marcar(id);
}

QStringList DescricaoAnalise::NomesParametros() const
{
    QStringList n;
    for (const ParametroAnalise& p : parametros)
        n << p.nome;
    return n;
}

namespace {

// The registry keeps the address of this function, not of the table: dm is read when the table is
// asked for, so the registry can be built before dm is set.
Tabela& TabelaDados() { return dm->tbDados; }
Tabela& TabelaNbr() { return dm->tbNbr; }

// Parâmetros comuns (funções: o registro é montado na primeira consulta, que pode vir da
// inicialização de outra unidade, como o uso do CLI).
ParametroAnalise Escala()
{
    return {QStringLiteral("escala"), TipoParametro::Numero, QStringLiteral("1/M"), QStringLiteral("ComboBox1"), {},
            QStringLiteral("M")};
}
// Names the same control as Escala, ComboBox1. None of the analyses listed in Analises() takes
// both parameters.
ParametroAnalise Equidistancia()
{
    return {QStringLiteral("equidistancia"),
            TipoParametro::Numero,
            QStringLiteral("m"),
            QStringLiteral("ComboBox1"),
            {},
            QStringLiteral("E")};
}
// Declared ahead because the function inside Area() calls it, while its body needs Unidade(),
// defined further down.
UnidadeArea UnidadeDe(const EntradaAnalise& e);
ParametroAnalise Area()
{
    // The last field runs in the second pass of LerEntrada, when the unit is already in the entry.
    // It turns the typed area into m²: 3 km² is read with power 6, as 3000000.
    return {QStringLiteral("area"),
            TipoParametro::Numero,
            QString(),
            QStringLiteral("Edit1"),
            {},
            QStringLiteral("A"),
            [](const EntradaAnalise& e) { return PotenciaUnidadeArea(UnidadeDe(e)); }};
}
// Na ordem de ComboBox2: km², ha, m².
ParametroAnalise Unidade()
{
    return {QStringLiteral("unidade"),
            TipoParametro::Escolha,
            QString(),
            QStringLiteral("ComboBox2"),
            {{QStringLiteral("km2"), QStringLiteral("km²")},
             {QStringLiteral("ha")},
             {QStringLiteral("m2"), QStringLiteral("m²")}},
            QString()};
}

// The index of the choice is cast straight to UnidadeArea, so the list in Unidade() and the enum
// must keep the same order: 0 km², 1 ha, 2 m². Changing one alone would scale areas by the wrong
// power of ten. A text that is no known unit gives Invalida.
UnidadeArea UnidadeDe(const EntradaAnalise& e)
{
    const int i = Unidade().IndiceEscolha(e.Escolha(Unidade().nome));
    return i < 0 ? UnidadeArea::Invalida : static_cast<UnidadeArea>(i);
}

// The area arrives already in m², and the unit goes along with it. The result object is shared:
// the execution receives it, ParaJson then turns it into the record, and the executada function in
// Analises() reads it later. The record must therefore be taken after the execution. It is also
// taken when the execution refuses.
ResultadoAnalise DecretoPlanimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                                    ExecutorR& executorR)
{
    ValoresDecretoPlanimetria p;
    p.escala = e.Numero(Escala().nome);
    p.area = e.Numero(Area().nome);
    p.unidade = UnidadeDe(e);
    ResultadoAnalise r;
    r.desfecho = ExecutarDecretoPlanimetria(dm->tbDados, p, o, ResultadoDecretoPlanimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoDecretoPlanimetria);
    return r;
}

// Same steps as DecretoPlanimetria, with the equidistance as the single typed value and its own
// shared result.
ResultadoAnalise DecretoAltimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                                   ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho = ExecutarDecretoAltimetria(dm->tbDados, e.Numero(Equidistancia().nome), o, ResultadoDecretoAltimetria,
                                           retorno, executorR);
    r.registro = ParaJson(ResultadoDecretoAltimetria);
    return r;
}

// Works on tbNbr, the distance table, and not on tbDados as the Decreto analyses do. The table
// named in the registry entry must be the same one used here.
ResultadoAnalise NbrPlanimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno, ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho =
        ExecutarNbrPlanimetria(dm->tbNbr, e.Numero(Escala().nome), o, ResultadoNbrPlanimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoNbrPlanimetria);
    return r;
}

ResultadoAnalise NbrAltimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno, ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho =
        ExecutarNbrAltimetria(dm->tbNbr, e.Numero(Equidistancia().nome), o, ResultadoNbrAltimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoNbrAltimetria);
    return r;
}

ResultadoAnalise Incra(const EntradaAnalise&, const TOpcoes& o, const Retorno& retorno, ExecutorR& executorR)
{
    // A execução muda o nível do t nas opções; aqui as opções valem só para esta execução.
    TOpcoes opcoes = o;
    ResultadoAnalise r;
    r.desfecho = ExecutarIncra(dm->tbDados, opcoes, ResultadoIncra, retorno, executorR);
    // The level is reported when the execution changed it; otherwise the field keeps its initial
    // value. The caller's options are const and stay as they were, so the caller learns of the
    // change through this field alone.
    if (opcoes.NivelTStudent != o.NivelTStudent)
        r.nivelTStudent = opcoes.NivelTStudent;
    r.registro = ParaJson(ResultadoIncra);
    return r;
}

// Todas as figuras; as análises da tabela de distâncias não têm posições para o mapa.
QVector<figuras::TipoFigura> FigurasComPosicao()
{
    using figuras::TipoFigura;
    return {TipoFigura::Barras, TipoFigura::Mapa, TipoFigura::Dispersao, TipoFigura::Histograma, TipoFigura::QQ};
}
QVector<figuras::TipoFigura> FigurasSemPosicao()
{
    using figuras::TipoFigura;
    return {TipoFigura::Barras, TipoFigura::Dispersao, TipoFigura::Histograma, TipoFigura::QQ};
}

// Shared by two entries of the registry: decreto-planimetria adds campos::Grosseiro to it, incra
// uses it as it is.
QStringList CamposPlanimetricos() { return {campos::ResiduoE, campos::ResiduoN, campos::ResiduoAbs, campos::Azimute}; }

} // namespace

// The table is built on the first call, so a RegistroDescricao in another unit can use it during
// static initialisation, in whatever order the units start. Entries are filled by position and
// must follow the field order of DescricaoAnalise. The functions without captures read or clear
// the shared results when called, not when the table is built. An append may move the elements, so
// pointers taken from the table must not be kept across a later registration.
const QVector<DescricaoAnalise>& Analises()
{
    // Os tipos de gráfico seguem graficos::TipoGrafico (1 planimétrico, 2 distâncias NBR,
    // 3 altimétrico, 4 altimétrico NBR; 5, o dos padrões internacionais, no arquivo deles).
    // Não constante: as análises de outros arquivos entram no fim (RegistroDescricao).
    static QVector<DescricaoAnalise> t = {
        {QStringLiteral("decreto-planimetria"),
         QStringLiteral("Decreto 89.817 - Planimetria"),
         {"&Decreto 89.817/ET-CQDG", "Planimetria [2D]", "F5", "Acurácia Posicional 2D - Decreto 89.817 / ET-CQDG",
          "DecretoLeiPosies1Click", "decreto_2d"},
         QStringLiteral("TFcalcula"),
         {Escala(), Area(), Unidade()},
         &TabelaDados,
         CamposPlanimetricos() + QStringList{campos::Grosseiro},
         {},
         1,
         &DecretoPlanimetria,
         QStringLiteral("Decreto 89.817 - Planimétrico"),
         [] { return ResultadoDecretoPlanimetria.Executada; },
         SecaoRelatorioDecretoPlanimetria(),
         [] { ResultadoDecretoPlanimetria = {}; },
         FigurasComPosicao()},
        {QStringLiteral("decreto-altimetria"),
         QStringLiteral("Decreto 89.817 - Altimetria"),
         {"&Decreto 89.817/ET-CQDG", "Altimetria [Z]", "F6", "Acurácia Posicional Z - Decreto 89.817 / ET-CQDG",
          "DecretoLei1Click", "decreto_z"},
         QStringLiteral("TFcalcaltimetrico"),
         {Equidistancia()},
         &TabelaDados,
         {campos::ResiduoH, campos::Grosseiro},
         {},
         3,
         &DecretoAltimetria,
         QStringLiteral("Decreto 89.817 - Altimétrico"),
         [] { return ResultadoDecretoAltimetria.Executada; },
         SecaoRelatorioDecretoAltimetria(),
         [] { ResultadoDecretoAltimetria = {}; },
         FigurasComPosicao()},
        {QStringLiteral("nbr-planimetria"),
         QStringLiteral("NBR 13.133 - Planimetria"),
         {"&NBR 13.133", "Planimetria [dist.]", "F7", "NBR 13.133 - Inspeção Topográfica - 2D", "NBRdistncias1Click",
          "nbr_2d"},
         QStringLiteral("TFcalcula_dist"),
         {Escala()},
         &TabelaNbr,
         {campos::Di, campos::Grosseiro},
         {},
         2,
         &NbrPlanimetria,
         QStringLiteral("NBR 13.133 - Planimétrico"),
         [] { return ResultadoNbrPlanimetria.Executada; },
         SecaoRelatorioNbrPlanimetria(),
         [] { ResultadoNbrPlanimetria = {}; },
         FigurasSemPosicao()},
        {QStringLiteral("nbr-altimetria"),
         QStringLiteral("NBR 13.133 - Altimetria"),
         {"&NBR 13.133", "Altimetria [Z]", "F8", "NBR 13.133 - Inspeção Topográfica - Z", "NBR131331Click", "nbr_z"},
         QStringLiteral("TFaltimetrico_nbr"),
         {Equidistancia()},
         &TabelaNbr,
         {campos::Hi, campos::Grosseiro},
         {},
         4,
         &NbrAltimetria,
         QStringLiteral("NBR 13.133 - Altimétrico"),
         [] { return ResultadoNbrAltimetria.Executada; },
         SecaoRelatorioNbrAltimetria(),
         [] { ResultadoNbrAltimetria = {}; },
         FigurasSemPosicao()},
        {QStringLiteral("incra"),
         QStringLiteral("INCRA - Georreferenciamento"),
         {nullptr, "&INCRA / Georreferenciamento", "F9", "Acurácia Posicional 2D - INCRA / Georreferenciamento",
          "INCRA1Click", "incra"},
         QStringLiteral("TFincra"),
         {},
         &TabelaDados,
         CamposPlanimetricos(),
         QStringLiteral("TFrelatorio_incra"),
         1,
         &Incra,
         QString(),
         [] { return ResultadoIncra.Executada; },
         {},
         [] { ResultadoIncra = {}; },
         FigurasComPosicao()},
    };
    return t;
}

// Appends at the end, after the entries built in. The const_cast is valid because the vector
// behind Analises() is not itself const; other callers see it as read-only.
RegistroDescricao::RegistroDescricao(const DescricaoAnalise& d)
{
    const_cast<QVector<DescricaoAnalise>&>(Analises()).append(d);
}

// The first match wins: a description registered later with an id already in use would not be
// found here. An unknown id gives nullptr.
const DescricaoAnalise* AnalisePorId(const QString& id)
{
    for (const DescricaoAnalise& d : Analises())
        if (d.id == id)
            return &d;
    return nullptr;
}

// Searches by window class, with the same rule of the first match and nullptr when there is none.
const DescricaoAnalise* AnalisePorJanela(const QString& classe)
{
    for (const DescricaoAnalise& d : Analises())
        if (d.classeJanela == classe)
            return &d;
    return nullptr;
}

// Keeps the registry order. The pointers go into the table of Analises() and do not own anything.
QVector<const DescricaoAnalise*> AnalisesDoRelatorio()
{
    QVector<const DescricaoAnalise*> v;
    for (const DescricaoAnalise& d : Analises())
        if (d.NoRelatorioAcuracia())
            v << &d;
    return v;
}

// Being part of the accuracy report is not enough: the analysis must also have a result, as told
// by executada().
bool PodeEscolherNoRelatorio(const DescricaoAnalise& d) { return d.NoRelatorioAcuracia() && d.executada(); }

// Null entries and analyses not yet executed are skipped without a message. The refusal is set
// when nothing remains: with two marked and one executed, the selection holds that one and recusa
// stays as it was created.
EscolhaRelatorio EscolherRelatorio(const QVector<const DescricaoAnalise*>& marcadas)
{
    EscolhaRelatorio e;
    for (const DescricaoAnalise* d : marcadas)
        if (d && PodeEscolherNoRelatorio(*d))
            d->Marcar(e.selecao);
    if (!e.selecao.Alguma())
        e.recusa = MensagemSelecioneRelatorio;
    return e;
}

// Covers the analyses that stay out of the accuracy report and name their own report window. For
// "TFrelatorio_incra", the incra entry answers according to ResultadoIncra.Executada.
bool RelatorioProprioPodeSerGerado(const QString& classe)
{
    for (const DescricaoAnalise& d : Analises())
        if (!d.NoRelatorioAcuracia() && d.secaoRelatorioIncra == classe && d.executada())
            return true;
    return false;
}
