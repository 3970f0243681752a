// O registro das análises: uma descrição por análise, cada uma ligada à sua execução.
#include "analysis/decreto_altimetria.h"
#include "analysis/decreto_planimetria.h"
#include "analysis/descricao_analise.h"
#include "analysis/incra.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "report/resultados.h"

int ParametroAnalise::IndiceEscolha(const QString& texto) const
{
    if (texto.isEmpty())
        return 0;
    for (int i = 0; i < escolhas.size(); ++i)
        if (escolhas[i].contains(texto))
            return i;
    return -1;
}

QString ParametroAnalise::NomesEscolha(const QString& separador) const
{
    QStringList nomes;
    for (const QStringList& e : escolhas)
        nomes << e.value(0);
    return nomes.join(separador);
}

const ParametroAnalise* DescricaoAnalise::Parametro(const QString& nome) const
{
    for (const ParametroAnalise& p : parametros)
        if (p.nome == nome)
            return &p;
    return nullptr;
}

QStringList DescricaoAnalise::NomesParametros() const
{
    QStringList n;
    for (const ParametroAnalise& p : parametros)
        n << p.nome;
    return n;
}

namespace {

Tabela& TabelaDados() { return dm->tbDados; }
Tabela& TabelaNbr() { return dm->tbNbr; }

// Parâmetros comuns (funções: o registro é montado na primeira consulta, que pode vir da
// inicialização de outra unidade, como o uso do CLI).
ParametroAnalise Escala()
{
    return {QStringLiteral("escala"), TipoParametro::Numero, QStringLiteral("1/M"), QStringLiteral("ComboBox1"), {},
            QStringLiteral("M")};
}
ParametroAnalise Equidistancia()
{
    return {QStringLiteral("equidistancia"), TipoParametro::Numero, QStringLiteral("m"), QStringLiteral("ComboBox1"),
            {}, QStringLiteral("E")};
}
ParametroAnalise Area()
{
    return {QStringLiteral("area"), TipoParametro::Numero, QString(), QStringLiteral("Edit1"), {}, QStringLiteral("A")};
}
// Na ordem de ComboBox2: km², ha, m².
ParametroAnalise UnidadeArea()
{
    return {QStringLiteral("unidade"),
            TipoParametro::Escolha,
            QString(),
            QStringLiteral("ComboBox2"),
            {{QStringLiteral("km2"), QStringLiteral("km²")}, {QStringLiteral("ha")}, {QStringLiteral("m2"), QStringLiteral("m²")}},
            QString()};
}

ResultadoAnalise DecretoPlanimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                                    ExecutorR& executorR)
{
    EntradaDecretoPlanimetria p;
    p.escala = e.textos.value(Escala().nome);
    p.area = e.textos.value(Area().nome);
    p.unidade = UnidadeArea().IndiceEscolha(e.textos.value(UnidadeArea().nome));
    ResultadoAnalise r;
    r.desfecho = ExecutarDecretoPlanimetria(dm->tbDados, p, o, ResultadoDecretoPlanimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoDecretoPlanimetria);
    return r;
}

ResultadoAnalise DecretoAltimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                                   ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho = ExecutarDecretoAltimetria(dm->tbDados, e.textos.value(Equidistancia().nome), o,
                                           ResultadoDecretoAltimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoDecretoAltimetria);
    return r;
}

ResultadoAnalise NbrPlanimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                                ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho =
        ExecutarNbrPlanimetria(dm->tbNbr, e.textos.value(Escala().nome), o, ResultadoNbrPlanimetria, retorno, executorR);
    r.registro = ParaJson(ResultadoNbrPlanimetria);
    return r;
}

ResultadoAnalise NbrAltimetria(const EntradaAnalise& e, const TOpcoes& o, const Retorno& retorno,
                               ExecutorR& executorR)
{
    ResultadoAnalise r;
    r.desfecho = ExecutarNbrAltimetria(dm->tbNbr, e.textos.value(Equidistancia().nome), o, ResultadoNbrAltimetria,
                                       retorno, executorR);
    r.registro = ParaJson(ResultadoNbrAltimetria);
    return r;
}

ResultadoAnalise Incra(const EntradaAnalise&, const TOpcoes& o, const Retorno& retorno, ExecutorR& executorR)
{
    // A execução muda o nível do t nas opções; aqui as opções valem só para esta execução.
    TOpcoes opcoes = o;
    ResultadoAnalise r;
    r.desfecho = ExecutarIncra(dm->tbDados, opcoes, ResultadoIncra, retorno, executorR);
    r.registro = ParaJson(ResultadoIncra);
    return r;
}

QStringList CamposPlanimetricos()
{
    return {campos::ResiduoE, campos::ResiduoN, campos::ResiduoAbs, campos::Azimute};
}

} // namespace

const QVector<DescricaoAnalise>& Analises()
{
    // Os tipos de gráfico seguem graficos::TipoGrafico (1 planimétrico, 2 distâncias NBR,
    // 3 altimétrico, 4 altimétrico NBR).
    // Não constante: as análises de outros arquivos entram no fim (RegistroDescricao).
    static QVector<DescricaoAnalise> t = {
        {QStringLiteral("decreto-planimetria"),
         QStringLiteral("Decreto 89.817 - Planimetria"),
         {"&Decreto 89.817/ET-CQDG", "Planimetria [2D]", "F5", "Acurácia Posicional 2D - Decreto 89.817 / ET-CQDG",
          "DecretoLeiPosies1Click", "decreto_2d"},
         QStringLiteral("TFcalcula"),
         {Escala(), Area(), UnidadeArea()},
         &TabelaDados,
         CamposPlanimetricos() + QStringList{campos::Grosseiro},
         &SelecaoAnalises::decretoPlanimetria,
         {},
         1,
         &DecretoPlanimetria,
         QStringLiteral("Decreto 89.817 - Planimétrico"),
         [] { return ResultadoDecretoPlanimetria.Executada; }},
        {QStringLiteral("decreto-altimetria"),
         QStringLiteral("Decreto 89.817 - Altimetria"),
         {"&Decreto 89.817/ET-CQDG", "Altimetria [Z]", "F6", "Acurácia Posicional Z - Decreto 89.817 / ET-CQDG",
          "DecretoLei1Click", "decreto_z"},
         QStringLiteral("TFcalcaltimetrico"),
         {Equidistancia()},
         &TabelaDados,
         {campos::ResiduoH, campos::Grosseiro},
         &SelecaoAnalises::decretoAltimetria,
         {},
         3,
         &DecretoAltimetria,
         QStringLiteral("Decreto 89.817 - Altimétrico"),
         [] { return ResultadoDecretoAltimetria.Executada; }},
        {QStringLiteral("nbr-planimetria"),
         QStringLiteral("NBR 13.133 - Planimetria"),
         {"&NBR 13.133", "Planimetria [dist.]", "F7", "NBR 13.133 - Inspeção Topográfica - 2D", "NBRdistncias1Click",
          "nbr_2d"},
         QStringLiteral("TFcalcula_dist"),
         {Escala()},
         &TabelaNbr,
         {campos::Di, campos::Grosseiro},
         &SelecaoAnalises::nbrPlanimetria,
         {},
         2,
         &NbrPlanimetria,
         QStringLiteral("NBR 13.133 - Planimétrico"),
         [] { return ResultadoNbrPlanimetria.Executada; }},
        {QStringLiteral("nbr-altimetria"),
         QStringLiteral("NBR 13.133 - Altimetria"),
         {"&NBR 13.133", "Altimetria [Z]", "F8", "NBR 13.133 - Inspeção Topográfica - Z", "NBR131331Click", "nbr_z"},
         QStringLiteral("TFaltimetrico_nbr"),
         {Equidistancia()},
         &TabelaNbr,
         {campos::Hi, campos::Grosseiro},
         &SelecaoAnalises::nbrAltimetria,
         {},
         4,
         &NbrAltimetria,
         QStringLiteral("NBR 13.133 - Altimétrico"),
         [] { return ResultadoNbrAltimetria.Executada; }},
        {QStringLiteral("incra"),
         QStringLiteral("INCRA - Georreferenciamento"),
         {nullptr, "&INCRA / Georreferenciamento", "F9", "Acurácia Posicional 2D - INCRA / Georreferenciamento",
          "INCRA1Click", "incra"},
         QStringLiteral("TFincra"),
         {},
         &TabelaDados,
         CamposPlanimetricos(),
         nullptr,
         QStringLiteral("TFrelatorio_incra"),
         1,
         &Incra,
         QString(),
         [] { return ResultadoIncra.Executada; }},
    };
    return t;
}

RegistroDescricao::RegistroDescricao(const DescricaoAnalise& d)
{
    const_cast<QVector<DescricaoAnalise>&>(Analises()).append(d);
}

const DescricaoAnalise* AnalisePorId(const QString& id)
{
    for (const DescricaoAnalise& d : Analises())
        if (d.id == id)
            return &d;
    return nullptr;
}

const DescricaoAnalise* AnalisePorJanela(const QString& classe)
{
    for (const DescricaoAnalise& d : Analises())
        if (d.classeJanela == classe)
            return &d;
    return nullptr;
}
