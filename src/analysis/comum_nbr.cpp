#include "analysis/comum_nbr.h"

#include "analysis/comum_analise.h"
#include "analysis/nbr_altimetria.h"
#include "analysis/nbr_planimetria.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "report/resultados.h"
#include "stats/estatisticas.h"
#include "stats/outliers.h"
#include "stats/r_shapiro.h"
#include "stats/tabelas.h"
#include "stats/testes.h"

using analise::Execucao;

namespace nbr {

Fixo4 ToleranciaDoMa(Fixo4 ma) { return Fixo4::De(1.645L * ma.Valor()); }

QString TextoMetodologiaNbr(int metodologia)
{
    switch (metodologia) {
    case 1:
        return QStringLiteral("[Metodologia NBR 13.133]");
    case 2:
        return QStringLiteral("[Metodologia Dalvek et al. (2016) aplicado à NBR 13.133]");
    case 3:
        return QStringLiteral("[Metodologia Merchant (1982) aplicado à NBR 13.133]");
    default:
        return {};
    }
}

bool CelulaEsmaecidaNbr(const QString& grade, const TOpcoes& opcoes) { return grade == G2 && opcoes.Metodologia != 3; }

namespace {

// O que muda entre a inspeção de distâncias e a de alturas.
struct Perfil {
    QString campoTeste, campoReferencia, campoDiscrepancia, campoExclusao;
    QString mensagemPoucos, mensagemVazio, mensagemNaoPositivo, mensagemMaNulo;
    QString prefixoTotal, prefixoExcluidos, prefixoBcalc;
    QString nomeLista; // na mensagem de lista fora dos limites do R
    // Posições da barra depois dos passos 6, 7, 9, 10, 11, 12, 13 e 14.
    int progresso[8];
};

const Perfil& PerfilDe(TipoNbr tipo)
{
    static const Perfil distancias{
        campos::DPlanta,
        campos::DTerreno,
        campos::Di,
        campos::ExclusaoNbr,
        QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > NBR 13.133."),
        QStringLiteral("Escala inadequada! Por favor insira uma escala válida."),
        QStringLiteral("Escala inadequada! A escala deve ser maior que zero."),
        QStringLiteral("Escala inadequada! Com esta escala a tolerância ma fica abaixo de 0,0001 m."),
        QStringLiteral("Nº Total de distâncias: "),
        QStringLiteral("Nº de distâncias excluídas do cálculo: "),
        QStringLiteral("Bcalc di(dist) = "),
        campos::Di,
        {10, 20, 30, 40, 50, 70, 60, 75}};
    static const Perfil alturas{
        campos::HPlanta,
        campos::HTerreno,
        campos::Hi,
        campos::ExcAlt,
        QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > NBR 13.133."),
        QStringLiteral("Equidistância da curva de nível inadequada!"),
        QStringLiteral("Equidistância da curva de nível inadequada! O valor deve ser maior que zero."),
        QStringLiteral("Equidistância da curva de nível inadequada! Com este valor a tolerância ma fica abaixo de "
                       "0,0001 m."),
        QStringLiteral("Nº Total de pontos: "),
        QStringLiteral("Nº de pontos excluídos do cálculo: "),
        QStringLiteral("Bcalc H = "),
        campos::Hi,
        {10, 20, 30, 30, 50, 40, 60, 80}};
    return tipo == TipoNbr::Distancias ? distancias : alturas;
}

// Linha "Resultado Acurácia:" de cada metodologia; o trecho final nomeia a escala ou a equidistância.
QString LinhaAcuracia(TipoNbr tipo, int metodologia, Fixo4 valor, const QString& resultadoNbr,
                      const QString& resultadoTStudent, const QString& linhaTendencia, const QString& linhaPrecisao)
{
    const QChar cr(QLatin1Char('\r'));
    const QString v = TextoGeral(valor);
    const bool distancias = tipo == TipoNbr::Distancias;
    const QString onde = distancias ? QStringLiteral(" para a escala 1/") + v
                                    : QStringLiteral(" para a equidistância vertical de ") + v + QStringLiteral(" m.");
    switch (metodologia) {
    case 1:
        return QStringLiteral("Classificação pela NBR 13.133: ") + cr + resultadoNbr + onde;
    case 2:
        if (resultadoTStudent != TextoTendencioso && resultadoNbr != TextoReprovado &&
            linhaTendencia != TextoInconclusivo)
            return QStringLiteral("Produto Acurado") + cr + resultadoNbr + onde;
        return QStringLiteral("Produto Não Acurado");
    default: {
        const QString local = distancias ? QStringLiteral(" na escala de 1/") + v : onde;
        return QStringLiteral("Teste Qui-quadrado obteve o resultado ") + linhaPrecisao + local + cr +
               QStringLiteral("Teste t-Student obteve resultado ") + linhaTendencia;
    }
    }
}

// Controles mostrados e escondidos pela metodologia, nas páginas "Acurácia" e "NBR 13.133".
void AplicarLayout(Execucao& x, int met)
{
    x.Mostrar({LegendaNbr, ValorNbr}, met != 3);
    x.Mostrar({LegendaQui, ValorQui}, met == 3);
    x.Mostrar({TituloTendencias, LegendaNormalidade, ValorNormalidade, LegendaTStudent, ValorTStudent,
               LegendaLinhaTendencia, RotuloLinhaTendencia},
              met != 1);
    x.Mostrar({TituloClassificacao, G5}, met != 3);
    x.Mostrar({TituloQuiQuadrado, G2}, met == 3);
    const QString titulo = met == 3 ? TituloQuiQuadrado : TituloClassificacao;
    const QString grade = met == 3 ? G2 : G5;
    x.Lugar(titulo, 1);
    x.Lugar(grade, 2);
}

// Os passos da execução das duas inspeções, na ordem em que rodam; o que um passo deixa para
// os seguintes fica nos membros.
template <class R>
struct PassosNbr {
    PassosNbr(TipoNbr tipoNbr, Execucao& execucao, Tabela& tabela, const NumeroDigitado& d, const TOpcoes& opcoes,
              R& resultado, ExecutorR& executor)
        : tipo(tipoNbr), x(execucao), t(tabela), digitado(d), o(opcoes), r(resultado), executorR(executor),
          p(PerfilDe(tipoNbr)), distancias(tipoNbr == TipoNbr::Distancias), tela(execucao.tela())
    {
    }

    TipoNbr tipo;
    Execucao& x;
    Tabela& t;
    const NumeroDigitado& digitado;
    const TOpcoes& o;
    R& r;
    ExecutorR& executorR;
    const Perfil& p;
    const bool distancias;
    Tela& tela;

    int total = 0;
    Fixo4 valor;
    ToleranciaNbr tol;
    QVector<Fixo4> lista;
    int n = 0;
    EstatisticasDiscrepancias est;
    QString normalidade, resultadoNbr;
    Fixo4 tcalc, quiCalc, quiTab, tTab;
    QString resultadoQui, tStudent;

    // Pontos bastantes, valor digitado presente, numérico e maior que zero, e um ma não nulo.
    void ConferirParametros();
    // Total de pontos, ma e a tolerância na grade.
    void Tolerancias();
    // Discrepâncias gravadas na tabela e as suas estatísticas.
    void Discrepancias();
    // Normalidade da lista pelo teste escolhido nas opções.
    void Normalidade();
    // Outliers marcados pelo ma.
    void Outliers();
    // Classificação pela NBR: percentual dentro da tolerância e o RMS contra o ma.
    void ClassificacaoNbr();
    // Valores calculados e tabelados dos testes t e qui-quadrado.
    void TestesTQui();
    // Resultados do qui-quadrado e do t de Student.
    void ResultadosTQui();
    // Resumo, linhas de tendência e de precisão e a acurácia pela metodologia escolhida.
    void Veredito();
    // Contagem dos pontos inseridos e o fim comum.
    void Concluir();
};

template <class R>
void PassosNbr<R>::ConferirParametros()
{
    total = t.RecordCount();
    if (total < analise::MinimoRegistros)
        x.Avisar(p.mensagemPoucos);
    // Texto que não é número para com o erro de conversão, antes de qualquer resultado.
    valor = analise::LerValorPositivo(x, digitado, p.mensagemVazio, p.mensagemNaoPositivo);
    tol = distancias ? ToleranciasNbrPlanimetria(valor, o.CoeficienteK) : ToleranciasNbrAltimetria(valor);
    // Um ma nulo faria o qui-quadrado dividir por zero.
    if (tol.Ma <= Fixo4())
        x.Avisar(p.mensagemMaNulo);
    r.Executada = true;
    r.Valor = valor;
}

template <class R>
void PassosNbr<R>::Tolerancias()
{
    tela.Rotulo(QStringLiteral("Label10"), p.prefixoTotal + TextoGeral(total));
    r.Ma = tol.Ma;
    r.Tolerancia = tol.Tolerancia;
    tela.Celula(G1, 3, 1, TextoGeral(tol.Ma));
    tela.Celula(G1, 4, 1, TextoGeral(tol.Tolerancia));
}

template <class R>
void PassosNbr<R>::Discrepancias()
{
    analise::RecusarShapiroLongo(o.TesteNormalidade, analise::ContarParticipantes(t, p.campoExclusao), p.nomeLista,
                                 true);
    // Todos os registros, excluídos inclusive; medida vazia vale 0.
    lista = analise::GravarDiscrepancias(t, p.campoTeste, p.campoReferencia, p.campoDiscrepancia, p.campoExclusao);
    x.Progredir(p.progresso[0]);
    n = lista.size();
    const int excluidos = total - n;
    analise::ExigirPontosSuficientes(x, n);
    est = CalcularEstatisticas(lista, RmsAmostral, PrecisaoMomentos::Fixa4);
    r.Media = est.Media;
    r.Rms = est.Rms;
    r.PontosExcluidos = excluidos;
    tela.Rotulo(QStringLiteral("Label11"), p.prefixoExcluidos + TextoGeral(excluidos));
    x.Progredir(p.progresso[1]);
    r.DesvPad = est.DesvPad;
    // Curtose e assimetria no formato geral; "soma" é a soma dos valores.
    analise::ColunaEstatisticas(tela, 1, TextosColunaEstatisticas(est, false, true));
    x.Progredir(p.progresso[2]);
}

template <class R>
void PassosNbr<R>::Normalidade()
{
    if (o.TesteNormalidade == 1) {
        const ResultadoJarqueBera jb = analise::JarqueBeraUmaLista(x, est, o.NivelJarqueBera, p.prefixoBcalc);
        r.JarqueBera = jb.Bcalc;
        r.JarqueBeraTab = jb.Btab;
        normalidade = jb.Decisao;
    } else if (o.TesteNormalidade == 2) {
        const ResultadoShapiroLista sw = analise::ShapiroUmaLista(x, lista, p.nomeLista, executorR, o.MotorShapiroWilk);
        r.ShapiroW = sw.W;
        r.ShapiroP = sw.P;
        normalidade = DecisaoShapiroWilk(sw.P, o.NivelShapiroWilk);
        tela.Rotulo(RotuloResultadoSw, QStringLiteral("Resultado: ") + normalidade);
    } else {
        x.Avisar(QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Testes Estatísticos."));
    }
    normalidade = ResumoNormalidade({normalidade});
    r.ResultadoNormalidade = normalidade;
    x.Progredir(p.progresso[3]);
}

template <class R>
void PassosNbr<R>::Outliers()
{
    // O EP de referência é o ma.
    const ResultadoOutliers out = MarcarOutliers(t, p.campoDiscrepancia, p.campoExclusao, est.Media, tol.Ma, o);
    r.LimiteOutlier = out.LimiteOutlier;
    r.OutliersDetectados = out.OutliersDetectados;
    tela.Celula(G4, 1, 11, TextoGeral(out.OutliersDetectados));
    x.Progredir(p.progresso[4]);
}

template <class R>
void PassosNbr<R>::ClassificacaoNbr()
{
    // O percentual não é arredondado; a tolerância e o RMS comparam-se não estritos.
    const long double percentual = analise::Percentual(analise::ContarDentro(lista, tol.Tolerancia), n);
    const bool passa90 = percentual >= 90.0L;
    const bool passaRms = est.Rms <= tol.Ma;
    resultadoNbr = passa90 && passaRms ? TextoAprovado : TextoReprovado;
    tela.Celula(G5, 1, 1, TextoFixo3(percentual));
    if (distancias) {
        tela.Celula(G5, 2, 1, TextoFixo3(est.Rms));
        tela.Celula(G5, 3, 1, passa90 ? TextoPassou : TextoFalhou);
        tela.Celula(G5, 4, 1, passaRms ? TextoPassou : TextoFalhou);
        tela.Celula(G5, 5, 1, resultadoNbr);
    } else {
        tela.Celula(G5, 2, 1, passaRms ? TextoPassou : TextoFalhou);
        tela.Celula(G5, 3, 1, resultadoNbr);
    }
    r.ResultadoNbr = resultadoNbr;
    x.Progredir(p.progresso[5]);
}

template <class R>
void PassosNbr<R>::TestesTQui()
{
    tcalc = TesteTendenciaT(est);
    quiCalc = TestePrecisaoQuiQuadrado(est, tol.Ma);
    r.TCalc = tcalc;
    r.QuiCalc = quiCalc;
    quiTab = QuiQuadradoTabelado(n - 1, o.NivelQuiQuadrado);
    tTab = TTabelado(n - 1, o.NivelTStudent);
    r.QuiTab = quiTab;
    r.TTab = tTab;
    x.Progredir(p.progresso[6]);
}

template <class R>
void PassosNbr<R>::ResultadosTQui()
{
    // As grades comparam estrito, os resultados guardados não estrito.
    tela.Celula(G2, 1, 1, TextoGeral(quiTab));
    tela.Celula(G2, 2, 1, TextoGeral(quiCalc));
    tela.Celula(G2, 3, 1, quiCalc < quiTab ? TextoClasseAprovada : TextoClasseReprovada);
    resultadoQui = quiCalc <= quiTab ? TextoAprovado : TextoReprovado;
    r.ResultadoQuiQuadrado = resultadoQui;
    const Fixo4 absT = analise::Absoluto(tcalc);
    analise::LinhaTStudent(tela, 1, tTab, tcalc, absT < tTab ? TextoSemTendenciaNbr : TextoEfeitoSistematicoLista);
    tStudent = PassaTendencia(tcalc, tTab) ? TextoNaoTendencioso : TextoTendencioso;
    r.ResultadoTStudent = tStudent;
    x.Progredir(p.progresso[7]);
}

template <class R>
void PassosNbr<R>::Veredito()
{
    tela.Rotulo(ValorTStudent, tStudent);
    tela.Rotulo(ValorNbr, resultadoNbr);
    tela.Rotulo(ValorQui, resultadoQui);
    tela.Rotulo(ValorNormalidade, normalidade);
    const QString linhaTendencia =
        AplicarNormalidade(tStudent == TextoTendencioso ? TextoExisteTendencia : TextoNaoHaTendencia,
                           o.ConsiderarNormalidade, normalidade);
    tela.Rotulo(RotuloLinhaTendencia, linhaTendencia);
    tela.CorResultado(RotuloLinhaTendencia, linhaTendencia);
    x.veredito().tendencia = linhaTendencia;
    r.ResultadoTendencia = linhaTendencia;
    const int met = o.Metodologia;
    const QString linhaPrecisao =
        met == 3 ? AplicarNormalidade(resultadoQui, o.ConsiderarNormalidade, normalidade) : resultadoNbr;
    tela.Rotulo(RotuloLinhaPrecisao, linhaPrecisao);
    tela.CorResultado(RotuloLinhaPrecisao, linhaPrecisao);
    x.veredito().precisao = linhaPrecisao;
    // Outra metodologia deixa a linha de acurácia e o arranjo como estavam.
    if (analise::MetodologiaValida(met)) {
        x.veredito().acuracia = LinhaAcuracia(tipo, met, valor, resultadoNbr, tStudent, linhaTendencia, linhaPrecisao);
        x.veredito().metodologia = TextoMetodologiaNbr(met);
        tela.Rotulo(RotuloAcuracia, x.veredito().acuracia);
        tela.Rotulo(RotuloMetodologia, x.veredito().metodologia);
        AplicarLayout(x, met);
    }
}

template <class R>
void PassosNbr<R>::Concluir()
{
    r.PontosInseridos = t.RecordCount();
    analise::ConcluirExecucao(x, t);
}

template <class R>
void Corpo(TipoNbr tipo, Execucao& x, Tabela& t, const NumeroDigitado& digitado, const TOpcoes& o, R& r,
           ExecutorR& executorR)
{
    PassosNbr<R> passos(tipo, x, t, digitado, o, r, executorR);
    // Barra à vista e a tabela aberta num só lote de gravação até o fim.
    analise::IniciarExecucao(x);
    t.Open();
    Tabela::Lote lote(t);
    passos.ConferirParametros();
    passos.Tolerancias();
    passos.Discrepancias();
    passos.Normalidade();
    passos.Outliers();
    passos.ClassificacaoNbr();
    passos.TestesTQui();
    passos.ResultadosTQui();
    passos.Veredito();
    passos.Concluir();
}

} // namespace

template <class R>
Desfecho ExecutarNbr(TipoNbr tipo, Tabela& tabela, const NumeroDigitado& digitado, const TOpcoes& opcoes, R& resultado,
                     const Tela& telaFixa, const Retorno& retorno, ExecutorR& executorR)
{
    return analise::ConduzirComRegistro(retorno, resultado, [&](Execucao& x) {
        x.tela() = telaFixa;
        Corpo(tipo, x, tabela, digitado, opcoes, resultado, executorR);
    });
}

template Desfecho ExecutarNbr<TResultadoNbrPlanimetria>(TipoNbr, Tabela&, const NumeroDigitado&, const TOpcoes&,
                                                        TResultadoNbrPlanimetria&, const Tela&, const Retorno&,
                                                        ExecutorR&);
template Desfecho ExecutarNbr<TResultadoNbrAltimetria>(TipoNbr, Tabela&, const NumeroDigitado&, const TOpcoes&,
                                                       TResultadoNbrAltimetria&, const Tela&, const Retorno&,
                                                       ExecutorR&);

} // namespace nbr
