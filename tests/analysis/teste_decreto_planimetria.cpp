// Execução planimétrica do Decreto 89.817: recusas, discrepâncias gravadas, classificação
// PEC/EP nos dois estilos, veredictos das três metodologias, layout e parada no meio.
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_planimetria.h"
#include "core/texto.h"

using namespace apoio_analise;

namespace {

const QString kMsgN6 =
    QStringLiteral("Não há dados suficientes (n<6)! Insira os dados no menu Acurácia > Entrada de dados.");

TOpcoes OpcoesJB()
{
    TOpcoes o;
    o.TesteNormalidade = 1;
    return o;
}

EntradaDecretoPlanimetria Entrada(const QString& escala = QStringLiteral("10000"),
                                  const QString& area = QStringLiteral("1"), int unidade = 0)
{
    return {escala, area, unidade};
}

// Discrepâncias de módulo 'a' nas quatro direções (E, N, -E, -N), repetidas.
QVector<QPair<double, double>> QuatroDirecoes(int n, double a)
{
    const QPair<double, double> d[4] = {{a, 0}, {0, a}, {-a, 0}, {0, -a}};
    QVector<QPair<double, double>> v;
    for (int i = 0; i < n; ++i)
        v.append(d[i % 4]);
    return v;
}

// E sempre positivo (tendência em E) e N alternando: direções espalhadas entre ~27° e ~153°.
QVector<QPair<double, double>> TendenciaEmE()
{
    const double e[3] = {1.0, 1.1, 0.9};
    QVector<QPair<double, double>> v;
    for (int i = 0; i < 12; ++i)
        v.append({e[i % 3], i % 2 ? -2.0 : 2.0});
    return v;
}

struct Rodada {
    Desfecho d;
    TResultadoDecretoPlanimetria r;
};

Rodada Rodar(Projeto& p, const EntradaDecretoPlanimetria& e, const TOpcoes& o, ExecutorR& er,
             TResultadoDecretoPlanimetria inicial = {})
{
    Rodada x;
    x.r = inicial;
    x.d = ExecutarDecretoPlanimetria(p.tabela, e, o, x.r, {}, er);
    p.tabela.Close();
    return x;
}

} // namespace

TEST(DecretoPlanimetria, ToleranciasNaEscala10000)
{
    struct Caso {
        int estilo;
        long double epCoord[4];
    };
    const Caso casos[] = {{2, {1.2021L, 2.1213L, 3.5355L, 4.2426L}}, {1, {1.7L, 3.0L, 5.0L, 6.0L}}};
    const long double pec[4] = {2.8L, 5.0L, 8.0L, 10.0L};
    const long double ep[4] = {1.7L, 3.0L, 5.0L, 6.0L};
    for (const Caso& c : casos) {
        const ToleranciasPlanimetria t = ToleranciasDecretoPlanimetria(F(10000), c.estilo);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.Pec[k], F(pec[k])) << "estilo " << c.estilo << " classe " << k;
            EXPECT_EQ(t.Ep[k], F(ep[k])) << "estilo " << c.estilo << " classe " << k;
            EXPECT_EQ(t.EpCoordenada[k], F(c.epCoord[k])) << "estilo " << c.estilo << " classe " << k;
        }
    }
}

TEST(DecretoPlanimetria, AzimuteDaDiscrepancia)
{
    struct Caso {
        long double e, n, azimute;
    };
    const Caso casos[] = {{0.1L, -0.1L, 135}, {0, 0, 0},  {1, 0, 90},          {0, -1, 180},
                          {-1, 0, 270},       {0, 1, 0},  {-0.1L, 0.1L, 315},  {-0.1L, -0.1L, 225}};
    for (const Caso& c : casos)
        EXPECT_EQ(AzimuteDiscrepancia(F(c.e), F(c.n)), F(c.azimute)) << c.e << ", " << c.n;
}

TEST(DecretoPlanimetria, GravaDiscrepanciasEmTodosOsRegistros)
{
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(QuatroDirecoes(6, 0.5));
    // O ponto do exemplo: 0,1 a leste e 0,1 ao sul.
    pts[0].ei = 500000.10;
    pts[0].ec = 500000.00;
    pts[0].ni = 7000000.00;
    pts[0].nc = 7000000.10;
    // Coordenadas coincidentes.
    pts[1].ei = pts[1].ec;
    pts[1].ni = pts[1].nc;
    pts[5].exclusao = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();

    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_E")), 0.1);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_N")), -0.1);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_Abs")), 0.1414);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Azimute")), 135.0);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P02"), QStringLiteral("Residuo_Abs")), 0.0);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P02"), QStringLiteral("Azimute")), 0.0);
    // O excluído também recebe discrepâncias e azimute (0,5 a norte).
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P06"), QStringLiteral("Residuo_N")), 0.5);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P06"), QStringLiteral("Azimute")), 0.0);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P04"), QStringLiteral("Azimute")), 180.0);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P03"), QStringLiteral("Azimute")), 270.0);

    EXPECT_EQ(x.r.PontosExcluidos, 1);
    EXPECT_EQ(x.r.PontosInseridos, 6);
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label10")), QStringLiteral("Nº Pts Total: 6"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label11")), QStringLiteral("Nº Pts Excluidos do calculo: 1"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid4"), 1, 1), QStringLiteral("5"));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1")));
}

TEST(DecretoPlanimetria, AreaPelaUnidade)
{
    struct Caso {
        QString area;
        int unidade;
        long double m2;
    };
    const Caso casos[] = {{QStringLiteral("12,5"), 1, 125000}, {QStringLiteral("0,5"), 0, 500000},
                          {QStringLiteral("300"), 2, 300}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(QStringLiteral("10000"), c.area, c.unidade), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
        EXPECT_EQ(x.r.Area, F(c.m2)) << c.area.toStdString();
    }
}

TEST(DecretoPlanimetria, RecusasNaOrdemComSeusTextos)
{
    struct Caso {
        const char* nome;
        int registros;
        int excluidos;
        QString escala, area;
        int estilo;
        Recusa::Tipo tipo;
        QString mensagem;
        bool executada;
    };
    const QString escalaInadequada = QStringLiteral("Escala inadequada! Por favor insira uma escala válida.");
    const Caso casos[] = {
        {"5 registros", 5, 0, {}, {}, 2, Recusa::Tipo::Aviso, kMsgN6, false},
        {"sem escala", 6, 0, {}, {}, 2, Recusa::Tipo::Aviso, escalaInadequada, false},
        {"sem area", 6, 0, QStringLiteral("10000"), {}, 2, Recusa::Tipo::Aviso,
         QStringLiteral("Insira o valor da área de estudo..."), false},
        {"escala com ponto", 6, 0, QStringLiteral("2.5"), QStringLiteral("1"), 2, Recusa::Tipo::ErroPadrao,
         QStringLiteral("'2.5' não é um valor numérico válido."), false},
        {"escala zero", 6, 0, QStringLiteral("0"), QStringLiteral("1"), 2, Recusa::Tipo::Aviso,
         QStringLiteral("Escala inadequada! A escala deve ser maior que zero."), false},
        {"escala negativa", 6, 0, QStringLiteral("-5000"), QStringLiteral("1"), 2, Recusa::Tipo::Aviso,
         QStringLiteral("Escala inadequada! A escala deve ser maior que zero."), false},
        {"area nao numerica", 6, 0, QStringLiteral("10000"), QStringLiteral("abc"), 2, Recusa::Tipo::ErroPadrao,
         QStringLiteral("'abc' não é um valor numérico válido."), true},
        {"area zero", 6, 0, QStringLiteral("10000"), QStringLiteral("0"), 2, Recusa::Tipo::Aviso,
         QStringLiteral("Área de estudo inadequada! A área deve ser maior que zero."), true},
        {"estilo 3", 6, 0, QStringLiteral("10000"), QStringLiteral("1"), 3, Recusa::Tipo::Aviso,
         QStringLiteral("Erro!!!. Confira Menu Opções - aba Decreto."), true},
        {"5 de 6 excluidos", 6, 5, QStringLiteral("10000"), QStringLiteral("1"), 2, Recusa::Tipo::Aviso,
         QStringLiteral("Não há dados suficientes após as exclusões (n<2)."), true},
    };
    for (const Caso& c : casos) {
        Projeto p;
        QVector<Ponto> pts = PontosComDiscrepancias(QuatroDirecoes(c.registros, 0.5));
        for (int i = 0; i < c.excluidos; ++i)
            pts[i].exclusao = true;
        p.Preencher(pts);
        TOpcoes o = OpcoesJB();
        o.EstiloProcessamento = c.estilo;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(c.escala, c.area), o, er);
        ASSERT_FALSE(x.d.Concluida()) << c.nome;
        EXPECT_EQ(x.d.recusa->tipo, c.tipo) << c.nome;
        EXPECT_EQ(x.d.recusa->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(x.r.Executada, c.executada) << c.nome;
        // Numa parada a barra fica à vista e a grade de dados escondida.
        EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1"))) << c.nome;
        EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true)) << c.nome;
        // Nenhuma estatística antes da recusa.
        EXPECT_EQ(x.r.Rms_Abs, Fixo4()) << c.nome;
        EXPECT_EQ(x.r.PontosInseridos, 0) << c.nome;
    }
}

TEST(DecretoPlanimetria, EstiloInvalidoParaDepoisDeEscalaEArea)
{
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QuatroDirecoes(6, 0.5)));
    TOpcoes o = OpcoesJB();
    o.EstiloProcessamento = 0;
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(QStringLiteral("25000"), QStringLiteral("12,5"), 1), o, er);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.r.Escala, F(25000));
    EXPECT_EQ(x.r.Area, F(125000));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label10")), QStringLiteral("Nº Pts Total: 6"));
    // Nada foi gravado na tabela.
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_E")), -123456.0);
}

TEST(DecretoPlanimetria, SeisRegistrosComTresExcluidosRodaComTres)
{
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(QuatroDirecoes(6, 0.5));
    pts[0].exclusao = pts[2].exclusao = pts[4].exclusao = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid4"), 1, 1), QStringLiteral("3"));
    EXPECT_EQ(x.r.PontosExcluidos, 3);
    EXPECT_EQ(x.r.PontosInseridos, 6);
    // Só as discrepâncias N (0,5; -0,5; 0,5) entram: média 0,1667.
    EXPECT_EQ(x.r.Media_N, F(0.1667L));
    EXPECT_EQ(x.r.Media_E, F(0));
}

TEST(DecretoPlanimetria, EstiloResultanteClasseAReprovadaClasseBAprovada)
{
    // 28 resultantes de 1,9 m e duas de 4,0 m: 93,333 % dentro do PEC de A, RMS 2,1062 > EP de A.
    QVector<QPair<double, double>> d = QuatroDirecoes(28, 1.9);
    d.append({4.0, 0});
    d.append({0, -4.0});
    Projeto p;
    p.Preencher(PontosComDiscrepancias(d));
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    const QString g = QStringLiteral("StringGrid5");
    EXPECT_EQ(x.r.Rms_Abs, F(2.1062L));
    EXPECT_EQ(x.d.tela.Celula(g, 4, 1), QStringLiteral("93,333"));
    EXPECT_EQ(x.d.tela.Celula(g, 5, 1), QStringLiteral("Falhou"));
    EXPECT_EQ(x.d.tela.Celula(g, 6, 1), QStringLiteral("Reprovado"));
    EXPECT_EQ(x.d.tela.Celula(g, 4, 2), QStringLiteral("100,000"));
    EXPECT_EQ(x.d.tela.Celula(g, 5, 2), QStringLiteral("Passou"));
    EXPECT_EQ(x.d.tela.Celula(g, 6, 2), QStringLiteral("Aprovado"));
    EXPECT_EQ(x.r.ClassePec, QStringLiteral("Classe B"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label66")), QStringLiteral("Classe B"));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid1"), 4, c + 1), TextoGeral(x.r.Pec[c]));
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid1"), 5, c + 1), TextoGeral(x.r.Ep[c]));
    }
    EXPECT_EQ(x.r.Pec[0], F(2.8L));
    EXPECT_EQ(x.r.Ep[3], F(6));
    EXPECT_TRUE(CelulaEsmaecidaPlanimetria(g, 2, OpcoesJB()));
    EXPECT_TRUE(CelulaEsmaecidaPlanimetria(g, 3, OpcoesJB()));
    EXPECT_FALSE(CelulaEsmaecidaPlanimetria(g, 4, OpcoesJB()));
}

TEST(DecretoPlanimetria, EstiloPorCoordenadaReprovaPelaDispersaoDeN)
{
    QVector<QPair<double, double>> d;
    for (int i = 0; i < 12; ++i)
        d.append({i % 2 ? 0.1 : -0.1, i % 3 ? 2.0 : -2.0});
    Projeto p;
    p.Preencher(PontosComDiscrepancias(d));
    TOpcoes o = OpcoesJB();
    o.EstiloProcessamento = 1;
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), o, er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    const QString g = QStringLiteral("StringGrid5");
    EXPECT_EQ(x.d.tela.Celula(g, 2, 1), QStringLiteral("100,000"));
    EXPECT_EQ(x.d.tela.Celula(g, 3, 1), QStringLiteral("100,000"));
    EXPECT_EQ(x.d.tela.Celula(g, 4, 1), QStringLiteral("100,000"));
    EXPECT_EQ(x.d.tela.Celula(g, 5, 1), QStringLiteral("Falhou"));
    EXPECT_EQ(x.d.tela.Celula(g, 6, 1), QStringLiteral("Reprovado"));
    EXPECT_EQ(x.d.tela.Celula(g, 6, 2), QStringLiteral("Aprovado"));
    EXPECT_EQ(x.r.ClassePec, QStringLiteral("Classe B"));
    // No estilo por coordenada o EP do qui-quadrado é o próprio EP: χ² de N em A = 11·s²/1,7².
    const long double s = x.r.DesvPad_N.Valor();
    EXPECT_EQ(x.r.QuiCalc_N[0], F(s * s / (1.7L * 1.7L) * 11.0L));
    EXPECT_TRUE(CelulaEsmaecidaPlanimetria(g, 4, o));
    EXPECT_FALSE(CelulaEsmaecidaPlanimetria(g, 2, o));
}

TEST(DecretoPlanimetria, IgualdadeNoPecENoEpPassa)
{
    {
        // Todas as resultantes iguais ao EP de A: RMS = 1,7 = EP, passa.
        Projeto p;
        p.Preencher(PontosComDiscrepancias(QuatroDirecoes(10, 1.7)));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.r.Rms_Abs, F(1.7L));
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid5"), 5, 1), QStringLiteral("Passou"));
        EXPECT_EQ(x.r.ClassePec, QStringLiteral("Classe A"));
    }
    {
        // Duas resultantes exatamente no PEC de A (2,8) contam como dentro.
        QVector<QPair<double, double>> d = QuatroDirecoes(8, 1.0);
        d.append({2.8, 0});
        d.append({0, 2.8});
        Projeto p;
        QVector<Ponto> pts = PontosComDiscrepancias(d);
        p.Preencher(pts);
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P09"), QStringLiteral("Residuo_Abs")), 2.8);
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid5"), 4, 1), QStringLiteral("100,000"));
    }
}

namespace {
struct CasoVeredicto {
    const char* nome;
    int metodologia;
    QVector<QPair<double, double>> discrepancias;
    double pN; // p-value de N dado pelo R falso (E e 2D normais)
    bool considerar;
    QString acuracia, precisao, tendencia, tStudent;
};
} // namespace

TEST(DecretoPlanimetria, VeredictosDasTresMetodologias)
{
    const auto normal = QuatroDirecoes(12, 2.0); // PEC: classe B; qui-quadrado: classe A
    const QString sufixo = QStringLiteral(" na escala 1/10000");
    const CasoVeredicto casos[] = {
        {"m1", 1, normal, 0.5, true, QStringLiteral("Classificação pelo Decreto 89.817: \rClasse B") + sufixo,
         QStringLiteral("Classe B"), QStringLiteral("Não há Tendência"), QStringLiteral("Não Tendencioso")},
        {"m1 sem classe", 1, QuatroDirecoes(12, 11.0), 0.5, true,
         QStringLiteral("Classificação pelo Decreto 89.817: \rSem Classificação") + sufixo,
         QStringLiteral("Sem Classificação"), QStringLiteral("Não há Tendência"), QStringLiteral("Não Tendencioso")},
        {"m2", 2, normal, 0.5, true, QStringLiteral("Produto Acurado para a Classe B") + sufixo,
         QStringLiteral("Classe B"), QStringLiteral("Não há Tendência"), QStringLiteral("Não Tendencioso")},
        {"m2 t inconclusivo", 2, normal, 0.01, true, QStringLiteral("Produto Acurado para a Classe B") + sufixo,
         QStringLiteral("Classe B"), QStringLiteral("Não há Tendência"), QStringLiteral("Inconclusivo")},
        {"m2 tendencioso", 2, TendenciaEmE(), 0.5, true, QStringLiteral("Produto Não Acurado"),
         QStringLiteral("Classe B"), QStringLiteral("Existe Tendência"), QStringLiteral("Tendencioso")},
        {"m3", 3, normal, 0.5, true,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na escala de 1/10000\r"
                        "Teste t-Student obteve resultado Não Tendencioso"),
         QStringLiteral("Classe A"), QStringLiteral("Não Tendencioso"), QStringLiteral("Não Tendencioso")},
        {"m3 inconclusivo", 3, normal, 0.01, true,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Inconclusivo na escala de 1/10000\r"
                        "Teste t-Student obteve resultado Inconclusivo"),
         QStringLiteral("Inconclusivo"), QStringLiteral("Inconclusivo"), QStringLiteral("Inconclusivo")},
        {"m3 normalidade ignorada", 3, normal, 0.01, false,
         QStringLiteral("Teste Qui-quadrado obteve o resultado Classe A na escala de 1/10000\r"
                        "Teste t-Student obteve resultado Não Tendencioso"),
         QStringLiteral("Classe A"), QStringLiteral("Não Tendencioso"), QStringLiteral("Não Tendencioso")},
    };
    for (const CasoVeredicto& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(c.discrepancias));
        TOpcoes o;
        o.Metodologia = c.metodologia;
        o.ConsiderarNormalidade = c.considerar;
        ExecutorRFalso er;
        er.resultados = {{0.95, 0.5}, {0.9, c.pN}, {0.97, 0.6}};
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.nome << ": " << x.d.recusa->mensagem.toStdString();
        const auto& l = x.d.tela.rotulos;
        EXPECT_EQ(l.value(QStringLiteral("Label74")), c.acuracia) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label73")), c.precisao) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label70")), c.tendencia) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label68")), c.tStudent) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label43")), c.metodologia == 1   ? QStringLiteral("[Metodologia ET-CQDG]")
                                                      : c.metodologia == 2 ? QStringLiteral("[Metodologia Dalvek et al. (2016)]")
                                                                           : QStringLiteral("[Metodologia Merchant (1982)]"))
            << c.nome;
        EXPECT_EQ(x.r.ResultadoTendencia, c.tendencia) << c.nome;
        EXPECT_EQ(x.r.ResultadoTStudent, c.tStudent) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label66")), x.r.ClassePec) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label67")), x.r.ClasseQuiQuadrado) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label69")), x.r.ResultadoDirecional) << c.nome;
        EXPECT_EQ(l.value(QStringLiteral("Label89")), x.r.ResultadoNormalidade) << c.nome;
        if (c.metodologia == 3) {
            EXPECT_EQ(x.r.ClasseQuiQuadrado, c.precisao) << c.nome;
        }
    }
}

TEST(DecretoPlanimetria, LayoutDeCadaMetodologia)
{
    struct Caso {
        int metodologia;
        QStringList mostrados, escondidos;
    };
    const Caso casos[] = {
        {1,
         {"Label60", "Label66", "Label16", "StringGrid5", "PainelDirecional"},
         {"Label61", "Label67", "Label62", "Label63", "Label68", "Label70", "Label64", "Label65", "Label69", "Label81",
          "Label89", "Label17", "StringGrid2"}},
        {2,
         {"Label60", "Label66", "Label62", "Label63", "Label68", "Label70", "Label64", "Label65", "Label69", "Label81",
          "Label89", "Label16", "StringGrid5", "PainelDirecional"},
         {"Label61", "Label67", "Label17", "StringGrid2"}},
        {3,
         {"Label61", "Label67", "Label62", "Label63", "Label68", "Label70", "Label81", "Label89", "Label17",
          "StringGrid2"},
         {"Label60", "Label66", "Label64", "Label65", "Label69", "Label16", "StringGrid5", "PainelDirecional"}},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
        TOpcoes o = OpcoesJB();
        o.Metodologia = c.metodologia;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida());
        const Tela& t = x.d.tela;
        for (const QString& n : c.mostrados)
            EXPECT_TRUE(t.visiveis.value(n, false)) << c.metodologia << " " << n.toStdString();
        for (const QString& n : c.escondidos)
            EXPECT_FALSE(t.visiveis.value(n, true)) << c.metodologia << " " << n.toStdString();
        if (c.metodologia == 3) {
            EXPECT_EQ(t.posicoes.value(QStringLiteral("Label61.Top")), 56);
            EXPECT_EQ(t.posicoes.value(QStringLiteral("Label67.Top")), 56);
            EXPECT_EQ(t.posicoes.value(QStringLiteral("Label17.Top")), 40);
            EXPECT_EQ(t.posicoes.value(QStringLiteral("StringGrid2.Top")), 56);
        } else {
            EXPECT_EQ(t.posicoes.value(QStringLiteral("Label16.Top")), 40);
            EXPECT_EQ(t.posicoes.value(QStringLiteral("StringGrid5.Top")), 56);
        }
        EXPECT_EQ(CelulaEsmaecidaPlanimetria(QStringLiteral("StringGrid2"), 3, o), c.metodologia != 3);
    }
}

TEST(DecretoPlanimetria, PosicoesDoProgresso)
{
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    QVector<int> posicoes;
    TResultadoDecretoPlanimetria r;
    ExecutorRProibido er;
    const Desfecho d =
        ExecutarDecretoPlanimetria(p.tabela, Entrada(), OpcoesJB(), r, [&](int v) { posicoes << v; }, er);
    ASSERT_TRUE(d.Concluida());
    EXPECT_EQ(posicoes, (QVector<int>{0, 10, 20, 30, 40, 55, 60, 70, 80, 90, 100}));
    EXPECT_EQ(d.tela.posicoes.value(QStringLiteral("ProgressBar1")), 100);
}

TEST(DecretoPlanimetria, FalhaDoRParaNaNormalidadeComOsPassosAnterioresGravados)
{
    class ExecutorQueNaoInicia : public ExecutorR {
    public:
        ExecucaoR Executar(const QString&) override { return {}; }
    } er;
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
    TResultadoDecretoPlanimetria antes;
    antes.Pec[0] = F(99);
    antes.ClassePec = QStringLiteral("velha");
    antes.ShapiroW_E = F(0.5L);
    antes.PontosInseridos = 77;
    const Rodada x = Rodar(p, Entrada(), TOpcoes{}, er, antes);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Erro);
    EXPECT_EQ(x.d.recusa->mensagem, QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                                   "processamento do teste de normalidade."));
    EXPECT_TRUE(x.r.Executada);
    EXPECT_EQ(x.r.Rms_Abs, F(0.5L));
    EXPECT_EQ(x.r.DesvPad_Abs, F(0.0001L));
    EXPECT_EQ(x.r.PontosExcluidos, 0);
    // Passos que não chegaram a rodar deixam o que havia.
    EXPECT_EQ(x.r.Pec[0], F(99));
    EXPECT_EQ(x.r.ClassePec, QStringLiteral("velha"));
    EXPECT_EQ(x.r.ShapiroW_E, F(0.5L));
    EXPECT_EQ(x.r.PontosInseridos, 77);
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ProgressBar1")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("DBGrid1"), true));
    EXPECT_EQ(x.d.tela.posicoes.value(QStringLiteral("ProgressBar1")), 20);
    // As discrepâncias já estão na tabela.
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_E")), 0.5);
}

TEST(DecretoPlanimetria, ShapiroWilkPeloRFalso)
{
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(QuatroDirecoes(8, 0.5));
    pts[7].exclusao = true;
    p.Preencher(pts);
    ExecutorRFalso er;
    er.resultados = {{0.91, 0.5}, {0.82, 0.01}, {0.73, 0.3}}; // E, N, 2D
    TResultadoDecretoPlanimetria antes;
    antes.JarqueBera_E = F(7);
    const Rodada x = Rodar(p, Entrada(), TOpcoes{}, er, antes);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    EXPECT_EQ(er.chamadas, 1);
    // O script leva só os pontos que participam, em ordem de tabela.
    EXPECT_TRUE(er.scriptLido.startsWith("dx <- c(0.5,0,-0.5,0,0.5,0,-0.5)\r\n")) << er.scriptLido.constData();
    EXPECT_TRUE(er.scriptLido.contains("dy <- c(0,0.5,0,-0.5,0,0.5,0)\r\n"));
    EXPECT_EQ(x.r.ShapiroW_E, F(0.91L));
    EXPECT_EQ(x.r.ShapiroW_N, F(0.82L));
    EXPECT_EQ(x.r.ShapiroW_2D, F(0.73L));
    EXPECT_EQ(x.r.ShapiroP_N, F(0.01L));
    EXPECT_EQ(x.r.JarqueBera_E, F(7)); // o outro teste não mexe
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    const auto& l = x.d.tela.rotulos;
    EXPECT_EQ(l.value(QStringLiteral("LabelWcalcN")), QStringLiteral("Wcalc N = 0,82"));
    EXPECT_EQ(l.value(QStringLiteral("LabelPvalorN")), QStringLiteral("p-value N = 0,01"));
    EXPECT_EQ(l.value(QStringLiteral("LabelDecisaoSwN")), QStringLiteral("Amostra NÃO Normal"));
    EXPECT_EQ(l.value(QStringLiteral("LabelWcalcE")), QStringLiteral("Wcalc E = 0,91"));
    EXPECT_EQ(l.value(QStringLiteral("LabelDecisaoSwE")), QStringLiteral("Amostra Normal"));
    EXPECT_EQ(l.value(QStringLiteral("LabelPvalor2D")), QStringLiteral("p-value 2D = 0,3"));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("PainelJarqueBera"), true));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("PainelShapiroWilk")));
    EXPECT_EQ(x.d.tela.posicoes.value(QStringLiteral("LabelPvalorN.Left")), 160);
    EXPECT_FALSE(l.contains(QStringLiteral("LabelBcalcE")));
}

TEST(DecretoPlanimetria, JarqueBeraNaoContaAResultante)
{
    // Resultantes todas iguais: a 2D não é normal (Bcalc = 0,375 n), mas só E e N contam.
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QuatroDirecoes(12, 2.0)));
    ExecutorRProibido er;
    TResultadoDecretoPlanimetria antes;
    antes.ShapiroW_E = F(0.3L);
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er, antes);
    ASSERT_TRUE(x.d.Concluida());
    const auto& l = x.d.tela.rotulos;
    EXPECT_EQ(x.r.JarqueBera_2D, F(4.5L));
    // Btab para n = 12 a 95 %: 3,10 + (3,26 - 3,10) × 2/10.
    EXPECT_EQ(x.r.JarqueBeraTab, F(3.132L));
    EXPECT_EQ(l.value(QStringLiteral("LabelBcalc2D")), QStringLiteral("Bcalc 2D = 4,5"));
    EXPECT_EQ(l.value(QStringLiteral("LabelBtab")), QStringLiteral("Btab = 3,132"));
    EXPECT_EQ(l.value(QStringLiteral("LabelDecisaoJb2D")), QStringLiteral("Amostra NÃO Normal"));
    EXPECT_EQ(l.value(QStringLiteral("LabelDecisaoJbE")), QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.r.ShapiroW_E, F(0.3L));
    EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("PainelJarqueBera")));
    EXPECT_FALSE(x.d.tela.visiveis.value(QStringLiteral("PainelShapiroWilk"), true));
    // Linha "soma" mostra SQ: E = 2, 0, -2, 0 ... dá 6 × 4 = 24.
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid4"), 1, 10), QStringLiteral("24,000"));
    // t da resultante: desvio 0,0001 dá efeito sistemático, que não conta para o veredicto.
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 3), QStringLiteral(" Existe Efeito Sistemático"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Sem tendência"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 1, 2), QStringLiteral("1,7959"));
    EXPECT_EQ(x.r.TTab, F(1.7959L));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 2, 1), QStringLiteral("17,3"));
}

TEST(DecretoPlanimetria, OutliersComLimiteEstritoEExcluidosMarcados)
{
    QVector<QPair<double, double>> d = QuatroDirecoes(5, 0.5);
    d.append({9.0, 0});    // no limite: não é outlier
    d.append({0, 9.0001}); // acima: outlier contado
    d.append({-20.0, 0});  // acima, mas excluído: marcado, não contado
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(d);
    pts[7].exclusao = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida());
    EXPECT_EQ(x.r.LimiteOutlier, F(9));
    EXPECT_EQ(x.r.OutliersDetectados, 1);
    EXPECT_FALSE(p.Logico(QStringLiteral("P06"), QStringLiteral("Grosseiro")));
    EXPECT_TRUE(p.Logico(QStringLiteral("P07"), QStringLiteral("Grosseiro")));
    EXPECT_TRUE(p.Logico(QStringLiteral("P08"), QStringLiteral("Grosseiro")));
    EXPECT_FALSE(p.Logico(QStringLiteral("P01"), QStringLiteral("Grosseiro")));
    const QString g = QStringLiteral("StringGrid4");
    EXPECT_EQ(x.d.tela.Celula(g, 1, 11), QStringLiteral("-"));
    EXPECT_EQ(x.d.tela.Celula(g, 2, 11), QStringLiteral("-"));
    EXPECT_EQ(x.d.tela.Celula(g, 3, 11), QStringLiteral("1"));

    // Com a média: |média das resultantes| + 3 × 3.
    TOpcoes o = OpcoesJB();
    o.UsarMediaDiscrepancias = true;
    ExecutorRProibido er2;
    const Rodada y = Rodar(p, Entrada(), o, er2);
    ASSERT_TRUE(y.d.Concluida());
    EXPECT_EQ(y.r.LimiteOutlier, F(y.r.Media_Abs.Valor() + 9.0L));
    EXPECT_EQ(y.r.OutliersDetectados, 0);
}

TEST(DecretoPlanimetria, DirecionalEMarcadorDaVarianciaCircular)
{
    struct Caso {
        QVector<QPair<double, double>> d;
        int marcador;
        QString resultado;
    };
    const Caso casos[] = {{QuatroDirecoes(8, 0.5), 600, QStringLiteral("Não Tendencioso")},
                          {TendenciaEmE(), 550, QStringLiteral("Não Tendencioso")},
                          {QVector<QPair<double, double>>(8, {0.3, 0.3}), 502, QStringLiteral("Tendencioso")}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(c.d));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.d.tela.posicoes.value(QStringLiteral("ImagemMarcador.Left")), c.marcador);
        EXPECT_TRUE(x.d.tela.visiveis.value(QStringLiteral("ImagemMarcador")));
        EXPECT_EQ(x.r.ResultadoDirecional, c.resultado);
        EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("LabelVarianciaCircular")),
                  QStringLiteral("Variância Circular = ") + TextoGeral(x.r.VarianciaCircular));
    }
    // Mesma direção repetida (45°): média 45, variância 0.
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QVector<QPair<double, double>>(8, {0.3, 0.3})));
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    EXPECT_EQ(x.r.MediaDirecional, F(45));
    EXPECT_EQ(x.r.VarianciaCircular, F(0));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("LabelMediaDirecional")), QStringLiteral("Média Direcional = 45º"));
}

TEST(DecretoPlanimetria, VizinhoMaisProximoSoComOsPontosQueParticipam)
{
    // Seis pontos numa linha a cada 10 m e um sétimo, excluído, longe de todos.
    QVector<Ponto> pts;
    for (int i = 0; i < 7; ++i) {
        Ponto q;
        q.chave = Chave(i + 1);
        q.ec = 1000.0 + 10.0 * i;
        q.nc = 2000.0;
        q.ei = q.ec + (i % 2 ? 0.2 : -0.2);
        q.ni = q.nc + (i % 3 ? 0.1 : -0.1);
        pts.append(q);
    }
    pts[6].ec = 900000.0;
    pts[6].exclusao = true;
    Projeto p;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(QStringLiteral("10000"), QStringLiteral("3600"), 2), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    const auto& l = x.d.tela.rotulos;
    // 1ª ordem: todos a 10 m; R esperado = 0,5 × √(3600/6) = 12,2474; índice 0,8165.
    EXPECT_EQ(l.value(QStringLiteral("LabelRObservado1")), QStringLiteral("R observado = 10"));
    EXPECT_EQ(l.value(QStringLiteral("LabelREsperado1")), QStringLiteral("R esperado = 12,2474"));
    EXPECT_EQ(x.r.VizinhoR[0], F(0.8165L));
    EXPECT_EQ(l.value(QStringLiteral("LabelIndiceR1")), QStringLiteral("Indice R = 0,8165"));
    EXPECT_TRUE(l.value(QStringLiteral("LabelZCalculado1")).startsWith(QStringLiteral("Z calculado = ") +
                                                                      TextoGeral(x.r.VizinhoZcalc[0]) +
                                                                      QStringLiteral("   SE= ")));
    EXPECT_EQ(l.value(QStringLiteral("LabelZTabelado")), QStringLiteral("Z tabelado = 1,96"));
    EXPECT_EQ(x.r.VizinhoZtab, F(1.96L));
    EXPECT_EQ(x.r.VizinhoPadrao[0], QStringLiteral("Resultado = Padrão AGRUPADO"));
    EXPECT_EQ(l.value(QStringLiteral("LabelPadrao1")), x.r.VizinhoPadrao[0]);
    EXPECT_EQ(l.value(QStringLiteral("LabelSignificancia1")), x.r.VizinhoSignificancia[0]);
    // Índice abaixo de 1, mas |Z| = 2,2474 / 2,6136 < 1,96: aleatório no resumo.
    EXPECT_EQ(x.r.VizinhoZcalc[0], F(-0.8599L));
    EXPECT_EQ(x.r.VizinhoSignificancia[0], QStringLiteral("(NÃO é significativo estatisticamente)"));
    EXPECT_EQ(l.value(QStringLiteral("Label14")), QStringLiteral("Aleatório"));
}

TEST(DecretoPlanimetria, CabecalhosFixosDasGrades)
{
    const Tela t = TelaFixaDecretoPlanimetria();
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 0, 0), QStringLiteral(" Classe"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 1, 4), QStringLiteral("  D"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 2, 3), QStringLiteral("0,800"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 3, 1), QStringLiteral("0,170"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid1"), 5, 0), QStringLiteral(" EP (m)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid5"), 4, 0), QStringLiteral(" %di(abs) < PEC"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid5"), 0, 1), QStringLiteral(" "));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid2"), 4, 0), QStringLiteral("  X² di(N)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid3"), 0, 3), QStringLiteral("di(abs)"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid4"), 3, 0), QStringLiteral("Posicional"));
    EXPECT_EQ(t.Celula(QStringLiteral("StringGrid4"), 0, 11), QStringLiteral("nº outliers"));
    EXPECT_EQ(EscalasDecretoPlanimetria().size(), 10);
    EXPECT_EQ(UnidadesAreaDecreto(), (QStringList{QStringLiteral("km²"), QStringLiteral("ha"), QStringLiteral("m²")}));
}
