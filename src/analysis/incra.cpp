#include "analysis/incra.h"

#include <cmath>

#include "analysis/comum_analise.h"
#include "analysis/decreto_planimetria.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "stats/estatisticas.h"
#include "stats/shapiro_wilk.h"
#include "stats/tabelas.h"
#include "stats/testes.h"

using analise::Execucao;

namespace {

const QString G1 = QStringLiteral("StringGrid1"); // tolerâncias
const QString G3 = QStringLiteral("StringGrid3"); // t de Student
const QString G5 = QStringLiteral("StringGrid5"); // análise das discrepâncias

// O INCRA testa a normalidade sempre a 95 %.
constexpr int NivelShapiroIncra = 2;

const char* const Componentes[3] = {"E", "N", "2D"};

void ColunaTipos(Tela& t, const QString& grade)
{
    t.Celula(grade, 0, 0, QStringLiteral(" Tipo de Limite"));
    const auto& tipos = TiposLimiteIncra();
    for (int k = 0; k < 3; ++k)
        t.Celula(grade, 0, k + 1, tipos[k].rotulo);
}

// Os passos da execução do INCRA, na ordem em que rodam; o que um passo deixa para os
// seguintes fica nos membros.
struct PassosIncra {
    PassosIncra(Execucao& execucao, Tabela& tabela, TOpcoes& opcoes, TResultadoIncra& resultado, ExecutorR& executor)
        : x(execucao), t(tabela), o(opcoes), r(resultado), executorR(executor), tela(execucao.tela()),
          tipos(TiposLimiteIncra())
    {
    }

    Execucao& x;
    Tabela& t;
    TOpcoes& o;
    TResultadoIncra& r;
    ExecutorR& executorR;
    Tela& tela;
    const std::array<TipoLimiteIncra, 3>& tipos;

    int total = 0;
    QVector<Fixo4> listas[3];
    int n = 0;
    EstatisticasDiscrepancias est[3];
    QString normalidade, tipoLimite, tendencia;
    Fixo4 tE, tN, tTab;

    // Pontos bastantes (o INCRA pede mais que as outras análises).
    void ConferirPontos();
    // Total de pontos e as discrepâncias de todos os registros, sem exclusão.
    void Discrepancias();
    // Estatísticas de E, N e da resultante.
    void Estatisticas();
    // Normalidade pelo Shapiro-Wilk a 95 % pelo R.
    void Normalidade();
    // Tipo de limite: o primeiro cuja tolerância cobre todos os pontos.
    void TipoLimite();
    // Valores calculados e tabelado do t de Student a 90 %.
    void TesteT();
    // Tendência pelo t de Student em E e N.
    void Tendencia();
    // Resumo e o veredicto do INCRA.
    void Veredito();
    // O fim comum; só então a execução conta como feita.
    void Concluir();
};

void PassosIncra::ConferirPontos()
{
    total = t.RecordCount();
    if (total < MinimoRegistrosIncra)
        x.Avisar(MensagemPoucosRegistrosIncra);
}

void PassosIncra::Discrepancias()
{
    tela.Rotulo(QStringLiteral("Label10"), QStringLiteral("Nº Total de pontos: ") + TextoGeral(total));
    // Todos os registros, sem exclusão; o INCRA sempre testa pelo Shapiro-Wilk.
    analise::RecusarShapiroLongo(2, total, QStringLiteral("E"), false);
    const DiscrepanciasPlanimetricas disc = GravarDiscrepanciasPlanimetricas(t, QString());
    listas[0] = disc.e;
    listas[1] = disc.n;
    listas[2] = disc.abs;
    x.Progredir(10);
}

void PassosIncra::Estatisticas()
{
    // RMS dividido por n, momentos em Fixo4.
    n = total;
    r.PontosInseridos = n;
    for (int c = 0; c < 3; ++c)
        est[c] = CalcularEstatisticas(listas[c], RmsPopulacional, PrecisaoMomentos::Fixa4);
    r.Media_E = est[0].Media;
    r.Media_N = est[1].Media;
    r.Media_2D = est[2].Media;
    r.Rms_E = est[0].Rms;
    r.Rms_N = est[1].Rms;
    r.Rms_2D = est[2].Rms;
    x.Progredir(20);
    r.DesvPad_E = est[0].DesvPad;
    r.DesvPad_N = est[1].DesvPad;
    r.DesvPad_2D = est[2].DesvPad;
    r.Max_E = est[0].Max;
    r.Max_N = est[1].Max;
    r.Max_2D = est[2].Max;
    r.Min_E = est[0].Min;
    r.Min_N = est[1].Min;
    r.Min_2D = est[2].Min;
    x.Progredir(30);
    // A linha "soma" mostra SQ; curtose e assimetria no formato geral.
    for (int c = 0; c < 3; ++c)
        analise::ColunaEstatisticas(tela, c + 1, TextosColunaEstatisticas(est[c], true, true));
    x.Progredir(40);
}

void PassosIncra::Normalidade()
{
    x.Progredir(50);
    const ResultadoShapiro sw =
        ShapiroWilk(o.MotorShapiroWilk, executorR, QLatin1String(BaseSwIncra), {listas[0], listas[1], listas[2]},
                    {QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("2D")}, [this] { x.Aguardar(); });
    x.Progredir(60);
    r.ShapiroW_E = sw[0].W;
    r.ShapiroW_N = sw[1].W;
    r.ShapiroW_2D = sw[2].W;
    r.ShapiroP_E = sw[0].P;
    r.ShapiroP_N = sw[1].P;
    r.ShapiroP_2D = sw[2].P;
    QString decisao[3];
    for (int c = 0; c < 3; ++c) {
        const QString s = QLatin1String(Componentes[c]);
        decisao[c] = DecisaoShapiroWilk(sw[c].P, NivelShapiroIncra);
        tela.Rotulo(QStringLiteral("LabelWcalc") + s, QStringLiteral("Wcalc %1 = ").arg(s) + TextoGeral(sw[c].W));
        tela.Rotulo(QStringLiteral("LabelPvalor") + s, QStringLiteral("p-value %1 = ").arg(s) + TextoGeral(sw[c].P));
        tela.Rotulo(QStringLiteral("LabelResultado") + s, decisao[c]);
    }
    // A resultante é mostrada, mas não conta.
    normalidade = ResumoNormalidade({decisao[0], decisao[1]});
    r.ResultadoNormalidade = normalidade;
    x.Progredir(65);
}

void PassosIncra::TipoLimite()
{
    // Um ponto exatamente na tolerância está dentro; o tipo exige 100 %.
    tipoLimite = TextoSemClassificacao;
    for (int k = 0; k < 3; ++k) {
        const int dentro = analise::ContarDentro(listas[2], tipos[k].tolerancia);
        const long double percentual = analise::Percentual(dentro, n);
        const bool aprovado = dentro == n;
        tela.Celula(G5, 1, k + 1, TextoFixo3(percentual));
        tela.Celula(G5, 2, k + 1, aprovado ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
        if (aprovado && tipoLimite == TextoSemClassificacao)
            tipoLimite = tipos[k].resultado;
    }
    r.TipoLimite = tipoLimite;
    x.Progredir(75);
}

void PassosIncra::TesteT()
{
    // O nível de 90 % fica nas opções para as análises seguintes.
    tE = TesteTendenciaT(est[0]);
    tN = TesteTendenciaT(est[1]);
    r.TCalc_E = tE;
    r.TCalc_N = tN;
    o.NivelTStudent = NivelTStudentIncra;
    tTab = TTabelado(n - 1, o.NivelTStudent);
    r.TTab = tTab;
    x.Progredir(80);
}

void PassosIncra::Tendencia()
{
    // Igualdade não é tendência; a normalidade não muda este veredicto.
    const bool passaE = PassaTendencia(tE, tTab);
    const bool passaN = PassaTendencia(tN, tTab);
    const Fixo4 tcalc[2] = {tE, tN};
    const bool passa[2] = {passaE, passaN};
    for (int c = 0; c < 2; ++c)
        analise::LinhaTStudent(tela, c + 1, tTab, tcalc[c], passa[c] ? TextoNaoTendencioso : TextoTendencioso);
    tendencia = passaE && passaN ? TextoNaoTendencioso : TextoTendencioso;
    r.ResultadoTendencia = tendencia;
}

void PassosIncra::Veredito()
{
    tela.Rotulo(QStringLiteral("Label68"), tendencia);
    tela.Rotulo(QStringLiteral("Label66"), tipoLimite);
    tela.Rotulo(QStringLiteral("Label14"), normalidade);
    const bool atende =
        tipoLimite != TextoSemClassificacao && tendencia != TextoTendencioso && normalidade != TextoAmostraNaoNormal;
    x.veredito().acuracia = atende ? TextoAtendeIncra(tipoLimite) : TextoNaoAtendeIncra();
    tela.Rotulo(QStringLiteral("Label74"), x.veredito().acuracia);
    x.Progredir(90);
}

void PassosIncra::Concluir()
{
    analise::ConcluirExecucao(x, t);
    r.Executada = true;
}

void Corpo(Execucao& x, Tabela& t, TOpcoes& o, TResultadoIncra& r, ExecutorR& executorR)
{
    PassosIncra p(x, t, o, r, executorR);
    // Barra à vista e a tabela aberta num só lote de gravação até o fim.
    analise::IniciarExecucao(x);
    t.Open();
    Tabela::Lote lote(t);
    p.ConferirPontos();
    p.Discrepancias();
    p.Estatisticas();
    p.Normalidade();
    p.TipoLimite();
    p.TesteT();
    p.Tendencia();
    p.Veredito();
    p.Concluir();
}

} // namespace

const std::array<TipoLimiteIncra, 3>& TiposLimiteIncra()
{
    static const std::array<TipoLimiteIncra, 3> t = {{
        {QStringLiteral(" Artificial"), QStringLiteral("Limite Artificial"), Fixo4::DeBruto(5000)},
        {QStringLiteral(" Natural"), QStringLiteral("Limite Natural"), Fixo4::DeBruto(30000)},
        {QStringLiteral(" Inacessível"), QStringLiteral("Limite Inacessível"), Fixo4::DeBruto(75000)},
    }};
    return t;
}

QString TextoAtendeIncra(const QString& tipoLimite)
{
    const QChar cr(QLatin1Char('\r'));
    return QStringLiteral("O produto ATENDE aos critérios de avaliação da") + cr +
           QStringLiteral("acurácia posicional absoluta para vértices situados") + cr + QStringLiteral("em ") +
           tipoLimite + QStringLiteral(", de acordo com os critérios ") + cr +
           QStringLiteral("expostos no manual de posicionamento do INCRA");
}

QString TextoNaoAtendeIncra()
{
    const QChar cr(QLatin1Char('\r'));
    return QStringLiteral("O produto NÃO ATENDE aos critérios de avaliação da") + cr +
           QStringLiteral("acurácia posicional absoluta, de acordo com os critérios ") + cr +
           QStringLiteral("expostos no manual de posicionamento do INCRA");
}

Tela TelaFixaIncra()
{
    Tela t;
    ColunaTipos(t, G1);
    analise::ColunaDeTextos(
        t, G1, 1,
        {QStringLiteral(" Tolerância"), QStringLiteral("0,5 m"), QStringLiteral("3,0 m"), QStringLiteral("7,5 m")});
    ColunaTipos(t, G5);
    analise::LinhaDeTextos(t, G5, 0, {QStringLiteral(" %di(2D) < Tolerância"), QStringLiteral("Resultado")}, 1);
    analise::ColunaDeTextos(t, G3, 0, {QStringLiteral("Coord."), QStringLiteral("di(E)"), QStringLiteral("di(N)")});
    analise::LinhaDeTextos(t, G3, 0,
                           {QStringLiteral("  t tab"), QStringLiteral("  t calc"), QStringLiteral("Resultado")}, 1);
    // A grade do INCRA não tem a linha "nº outliers".
    analise::CabecalhoEstatisticas(
        t,
        {QStringLiteral("Estatísticas"), QStringLiteral("Este"), QStringLiteral("Norte"), QStringLiteral("Posicional")},
        10);
    for (const char* c : Componentes) {
        t.Rotulo(QStringLiteral("LabelWcalc") + QLatin1String(c), QStringLiteral("Wcalc %1 = ").arg(QLatin1String(c)));
        t.Rotulo(QStringLiteral("LabelPvalor") + QLatin1String(c),
                 QStringLiteral("p-value %1 = ").arg(QLatin1String(c)));
        t.Rotulo(QStringLiteral("LabelResultado") + QLatin1String(c),
                 QStringLiteral("Resultado %1:").arg(QLatin1String(c)));
    }
    for (const QString& nome :
         {QStringLiteral("LabelWcalc2D"), QStringLiteral("LabelPvalor2D"), QStringLiteral("LabelResultado2D")})
        t.Habilitado(nome, false);
    t.Visivel(QStringLiteral("Label11"), false);
    return t;
}

Desfecho ExecutarIncra(Tabela& tabela, TOpcoes& opcoes, TResultadoIncra& resultado, const Retorno& retorno,
                       ExecutorR& executorR)
{
    return analise::ConduzirComRegistro(retorno, resultado, [&](Execucao& x) {
        // Só as grades e os estados fixos: numa parada, os rótulos da execução anterior ficam
        // como estavam (a execução completa reescreve todos).
        x.tela() = TelaFixaIncra();
        x.tela().rotulos.clear();
        Corpo(x, tabela, opcoes, resultado, executorR);
    });
}
