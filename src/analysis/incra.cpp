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

void Corpo(Execucao& x, Tabela& t, TOpcoes& o, TResultadoIncra& r, ExecutorR& executorR)
{
    Tela& tela = x.tela();
    // 1
    analise::IniciarExecucao(x);
    t.Open();
    Tabela::Lote lote(t);
    const int total = t.RecordCount();
    if (total < MinimoRegistrosIncra)
        x.Avisar(MensagemPoucosRegistrosIncra);
    // 2
    tela.Rotulo(QStringLiteral("Label10"), QStringLiteral("Nº Total de pontos: ") + TextoGeral(total));
    const auto& tipos = TiposLimiteIncra();
    // 3: todos os registros, sem exclusão.
    const DiscrepanciasPlanimetricas disc = GravarDiscrepanciasPlanimetricas(t, QString());
    const QVector<Fixo4> listas[3] = {disc.e, disc.n, disc.abs};
    x.Progredir(10);
    // 4: RMS dividido por n, momentos em Fixo4.
    const int n = total;
    r.PontosInseridos = n;
    EstatisticasDiscrepancias est[3];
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
    // 5: a linha "soma" mostra SQ; curtose e assimetria no formato geral.
    for (int c = 0; c < 3; ++c)
        analise::ColunaEstatisticas(tela, c + 1, TextosColunaEstatisticas(est[c], true, true));
    x.Progredir(40);
    // 6 e 7
    x.Progredir(50);
    const ResultadoShapiro sw =
        ShapiroWilk(o.MotorShapiroWilk, executorR, QLatin1String(BaseSwIncra), {listas[0], listas[1], listas[2]},
                    {QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("2D")}, [&x] { x.Aguardar(); });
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
    const QString normalidade = ResumoNormalidade({decisao[0], decisao[1]});
    r.ResultadoNormalidade = normalidade;
    x.Progredir(65);
    // 8: um ponto exatamente na tolerância está dentro; o tipo exige 100 %.
    QString tipoLimite = TextoSemClassificacao;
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
    // 9: o nível de 90 % fica nas opções para as análises seguintes.
    const Fixo4 tE = TesteTendenciaT(est[0]);
    const Fixo4 tN = TesteTendenciaT(est[1]);
    r.TCalc_E = tE;
    r.TCalc_N = tN;
    o.NivelTStudent = NivelTStudentIncra;
    const Fixo4 tTab = TTabelado(n - 1, o.NivelTStudent);
    r.TTab = tTab;
    x.Progredir(80);
    // 10: igualdade não é tendência; a normalidade não muda este veredicto.
    const bool passaE = PassaTendencia(tE, tTab);
    const bool passaN = PassaTendencia(tN, tTab);
    const Fixo4 tcalc[2] = {tE, tN};
    const bool passa[2] = {passaE, passaN};
    for (int c = 0; c < 2; ++c)
        analise::LinhaTStudent(tela, c + 1, tTab, tcalc[c], passa[c] ? TextoNaoTendencioso : TextoTendencioso);
    const QString tendencia = passaE && passaN ? TextoNaoTendencioso : TextoTendencioso;
    r.ResultadoTendencia = tendencia;
    // 11
    tela.Rotulo(QStringLiteral("Label68"), tendencia);
    tela.Rotulo(QStringLiteral("Label66"), tipoLimite);
    tela.Rotulo(QStringLiteral("Label14"), normalidade);
    const bool atende =
        tipoLimite != TextoSemClassificacao && tendencia != TextoTendencioso && normalidade != TextoAmostraNaoNormal;
    x.veredito().acuracia = atende ? TextoAtendeIncra(tipoLimite) : TextoNaoAtendeIncra();
    tela.Rotulo(QStringLiteral("Label74"), x.veredito().acuracia);
    x.Progredir(90);
    // 12
    analise::ConcluirExecucao(x, t);
    r.Executada = true;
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
    analise::ColunaDeTextos(t, G1, 1,
                            {QStringLiteral(" Tolerância"), QStringLiteral("0,5 m"), QStringLiteral("3,0 m"),
                             QStringLiteral("7,5 m")});
    ColunaTipos(t, G5);
    analise::LinhaDeTextos(t, G5, 0, {QStringLiteral(" %di(2D) < Tolerância"), QStringLiteral("Resultado")}, 1);
    analise::ColunaDeTextos(t, G3, 0, {QStringLiteral("Coord."), QStringLiteral("di(E)"), QStringLiteral("di(N)")});
    analise::LinhaDeTextos(t, G3, 0, {QStringLiteral("  t tab"), QStringLiteral("  t calc"), QStringLiteral("Resultado")},
                           1);
    // A grade do INCRA não tem a linha "nº outliers".
    analise::CabecalhoEstatisticas(t,
                                   {QStringLiteral("Estatísticas"), QStringLiteral("Este"), QStringLiteral("Norte"),
                                    QStringLiteral("Posicional")},
                                   10);
    for (const char* c : Componentes) {
        t.Rotulo(QStringLiteral("LabelWcalc") + QLatin1String(c), QStringLiteral("Wcalc %1 = ").arg(QLatin1String(c)));
        t.Rotulo(QStringLiteral("LabelPvalor") + QLatin1String(c), QStringLiteral("p-value %1 = ").arg(QLatin1String(c)));
        t.Rotulo(QStringLiteral("LabelResultado") + QLatin1String(c), QStringLiteral("Resultado %1:").arg(QLatin1String(c)));
    }
    for (const QString& nome : {QStringLiteral("LabelWcalc2D"), QStringLiteral("LabelPvalor2D"),
                                QStringLiteral("LabelResultado2D")})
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
