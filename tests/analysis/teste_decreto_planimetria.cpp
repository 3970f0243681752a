// Execução planimétrica do Decreto 89.817: recusas, discrepâncias gravadas, classificação
// PEC/EP nos dois estilos, veredictos das três metodologias, layout e parada no meio.
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "analysis/apoio_analise.h"
#include "analysis/decreto_planimetria.h"
#include "core/texto.h"

using namespace apoio_analise;

namespace {

const QString kMsgN6 = QStringLiteral(
    "Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > Decreto 89.817 / ET-CQDG / INCRA.");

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
    const Caso casos[] = {{0.1L, -0.1L, 135}, {0, 0, 0}, {1, 0, 90},         {0, -1, 180},
                          {-1, 0, 270},       {0, 1, 0}, {-0.1L, 0.1L, 315}, {-0.1L, -0.1L, 225}};
    for (const Caso& c : casos)
        EXPECT_EQ(AzimuteDiscrepancia(F(c.e), F(c.n)), F(c.azimute)) << c.e << ", " << c.n;
}

// A conta em precisão estendida, como o azimute sempre foi calculado.
Fixo4 AzimuteEstendido(Fixo4 e, Fixo4 n)
{
    long double graus = std::atan2(e.Valor(), n.Valor() + 1e-19L) * 57.295779513082320877L;
    if (e < Fixo4())
        graus += 360.0L;
    return Fixo4::De(graus);
}

TEST(DecretoPlanimetria, AzimuteIgualAContaEstendida)
{
    // Todas as discrepâncias pequenas, inclusive as de componente nula, e outras sorteadas de
    // um décimo de milímetro a milhares de quilômetros.
    for (int e = -300; e <= 300; ++e)
        for (int n = -300; n <= 300; ++n) {
            const Fixo4 fe = Fixo4::DeBruto(e), fn = Fixo4::DeBruto(n);
            ASSERT_EQ(AzimuteDiscrepancia(fe, fn), AzimuteEstendido(fe, fn)) << e << ", " << n;
        }
    std::mt19937_64 gerador(17);
    for (int i = 0; i < 200000; ++i) {
        const int escala = static_cast<int>(gerador() % 14);
        std::int64_t limite = 1;
        for (int k = 0; k < escala; ++k)
            limite *= 10;
        const auto sorteio = [&] {
            return static_cast<std::int64_t>(gerador() % static_cast<std::uint64_t>(2 * limite + 1)) - limite;
        };
        const Fixo4 fe = Fixo4::DeBruto(sorteio()), fn = Fixo4::DeBruto(sorteio());
        ASSERT_EQ(AzimuteDiscrepancia(fe, fn), AzimuteEstendido(fe, fn)) << fe.Bruto() << ", " << fn.Bruto();
    }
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
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label10")), QStringLiteral("Nº Total de pontos: 6"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label11")),
              QStringLiteral("Nº de pontos excluídos do cálculo: 1"));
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
    const Caso casos[] = {{QStringLiteral("12,5"), 1, 125000},
                          {QStringLiteral("0,5"), 0, 500000},
                          {QStringLiteral("300"), 2, 300},
                          // A unidade desloca a vírgula dos algarismos digitados; o empate vai ao par.
                          {QStringLiteral("0,00000015"), 0, 0.15L},
                          {QStringLiteral("1,000000015"), 1, 10000.0002L},
                          {QStringLiteral("1,000000005"), 1, 10000},
                          {QStringLiteral("300,00005"), 2, 300}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(QStringLiteral("10000"), c.area, c.unidade), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
        EXPECT_EQ(x.r.Area, F(c.m2)) << c.area.toStdString();
    }
}

TEST(DecretoPlanimetria, EscalaGuardadaPelosAlgarismosDigitados)
{
    struct Caso {
        const char* escala;
        std::int64_t bruto;
    };
    const Caso casos[] = {{"10000,00005", 100000000}, {"10000,00015", 100000002}, {"1E4", 100000000}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(QuatroDirecoes(8, 0.5)));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(QString::fromLatin1(c.escala)), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
        EXPECT_EQ(x.r.Escala.Bruto(), c.bruto) << c.escala;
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
        {"sem area",
         6,
         0,
         QStringLiteral("10000"),
         {},
         2,
         Recusa::Tipo::Aviso,
         QStringLiteral("Insira o valor da área de estudo..."),
         false},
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
         QStringLiteral("Erro! Confira o menu Acurácia Posicional > Opções, aba Decreto 89.817 / ET-CQDG."), true},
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
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label10")), QStringLiteral("Nº Total de pontos: 6"));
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
        // Sem tendência, mas nenhuma classe do PEC (resultantes de 11 m > PEC de D, 10 m).
        {"m2 sem classe", 2, QuatroDirecoes(12, 11.0), 0.5, true, QStringLiteral("Produto Não Acurado"),
         QStringLiteral("Sem Classificação"), QStringLiteral("Não há Tendência"), QStringLiteral("Não Tendencioso")},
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
        EXPECT_EQ(l.value(QStringLiteral("Label43")), c.metodologia == 1 ? QStringLiteral("[Metodologia ET-CQDG]")
                                                      : c.metodologia == 2
                                                          ? QStringLiteral("[Metodologia Dalvek et al. (2016)]")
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
            // A linha do qui-quadrado e o seu bloco tomam o primeiro lugar.
            EXPECT_EQ(t.lugares.value(QStringLiteral("Label61")), 1);
            EXPECT_EQ(t.lugares.value(QStringLiteral("Label67")), 1);
            EXPECT_EQ(t.lugares.value(QStringLiteral("Label17")), 1);
            EXPECT_EQ(t.lugares.value(QStringLiteral("StringGrid2")), 2);
            EXPECT_FALSE(t.lugares.contains(QStringLiteral("Label16")));
        } else {
            EXPECT_EQ(t.lugares.value(QStringLiteral("Label16")), 1);
            EXPECT_EQ(t.lugares.value(QStringLiteral("StringGrid5")), 2);
            EXPECT_FALSE(t.lugares.contains(QStringLiteral("Label17")));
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
    const Desfecho d = ExecutarDecretoPlanimetria(
        p.tabela, Entrada(), OpcoesJB(), r, [&](int v) { posicoes << v; }, er);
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
    // Uma marca antiga de outlier: o passo dos outliers não chega a rodar e ela fica.
    p.tabela.Open();
    p.tabela.MoverPara(0);
    p.tabela.Edit();
    p.tabela.SetBoolean(campos::Grosseiro, true);
    p.tabela.Post();
    p.tabela.Close();
    TResultadoDecretoPlanimetria antes;
    antes.Pec[0] = F(99);
    antes.ClassePec = QStringLiteral("velha");
    antes.ShapiroW_E = F(0.5L);
    antes.PontosInseridos = 77;
    const Rodada x = Rodar(p, Entrada(), TOpcoes{}, er, antes);
    ASSERT_FALSE(x.d.Concluida());
    EXPECT_EQ(x.d.recusa->tipo, Recusa::Tipo::Erro);
    EXPECT_EQ(x.d.recusa->mensagem, QStringLiteral("Manipulação com R inconsistente (3). Não foi possível realizar o "
                                                   "processamento do teste de normalidade.\n"
                                                   "O lançador do R não pôde ser iniciado."));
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
    // As discrepâncias já estão na tabela (e no disco); o Grosseiro, como estava.
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_E")), 0.5);
    p.tabela.Close();
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P01"), QStringLiteral("Residuo_E")), 0.5);
    EXPECT_DOUBLE_EQ(p.Numero(QStringLiteral("P02"), QStringLiteral("Residuo_Abs")), 0.5);
    EXPECT_TRUE(p.Logico(QStringLiteral("P01"), campos::Grosseiro));
    EXPECT_FALSE(p.Logico(QStringLiteral("P02"), campos::Grosseiro));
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
    EXPECT_EQ(x.d.tela.lugares.value(QStringLiteral("PainelShapiroWilk")), 1);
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
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Sem Tendência"));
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
    const Caso casos[] = {{QuatroDirecoes(8, 0.5), 5, QStringLiteral("Não Tendencioso")},
                          {TendenciaEmE(), 3, QStringLiteral("Não Tendencioso")},
                          {QVector<QPair<double, double>>(8, {0.3, 0.3}), 1, QStringLiteral("Tendencioso")}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(c.d));
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
        ASSERT_TRUE(x.d.Concluida());
        EXPECT_EQ(x.d.tela.lugares.value(QStringLiteral("ImagemMarcador")), c.marcador);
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
    EXPECT_EQ(l.value(QStringLiteral("LabelIndiceR1")), QStringLiteral("Índice R = 0,8165"));
    EXPECT_TRUE(l.value(QStringLiteral("LabelZCalculado1"))
                    .startsWith(QStringLiteral("Z calculado = ") + TextoGeral(x.r.VizinhoZcalc[0]) +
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

TEST(DecretoPlanimetria, ExcluidoNaoEntraEmPercentualTesteNemDirecional)
{
    // Seis pontos que participam (0,5 m em E, N, -E, -N, E, N) e um excluído 50 m a leste,
    // fora do PEC de todas as classes (PEC de D na escala 1/10 000: 10 m).
    QVector<QPair<double, double>> d = QuatroDirecoes(6, 0.5);
    d.append({50.0, 0});
    Projeto p;
    QVector<Ponto> pts = PontosComDiscrepancias(d);
    pts[6].exclusao = true;
    p.Preencher(pts);
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(), OpcoesJB(), er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    const QString g5 = QStringLiteral("StringGrid5");
    // Percentuais sobre os seis que participam: todos dentro (com o excluído seria 6/7 = 85,714).
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(x.d.tela.Celula(g5, c, r), QStringLiteral("100,000")) << c << "," << r;
    // E = 0,5; 0; -0,5; 0; 0,5; 0: média 0,0833; SQ = 0,1736 + 3 × 0,0069 + 0,3402 + 0,1736 = 0,7081
    // (parcelas arredondadas); s = √(0,7081 / 5) = 0,3763; t = √6 × 0,0833 / 0,3763 = 0,5422.
    EXPECT_EQ(x.r.Media_E, F(0.0833L));
    EXPECT_EQ(x.r.DesvPad_E, F(0.3763L));
    EXPECT_EQ(x.r.TCalc_E, F(0.5422L));
    // χ² de E na classe A: 5 × 0,3763² / 1,2021² = 0,49.
    EXPECT_EQ(x.r.QuiCalc_E[0], F(0.49L));
    // ν = 5 (seis pontos): t a 90 % = 2,015.
    EXPECT_EQ(x.r.TTab, F(2.015L));
    // Azimutes 90, 0, 270, 180, 90, 0: Σsen = 1, Σcos = 1, média 45, variância 1 - √2/6 = 0,7643.
    EXPECT_EQ(x.r.MediaDirecional, F(45));
    EXPECT_EQ(x.r.VarianciaCircular, F(0.7643L));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("LabelSomaSenos")), QStringLiteral("Somatório sen(Az) = 1"));
}

TEST(DecretoPlanimetria, EstiloPorCoordenadaIgualdadeNoPecENoEp)
{
    // Estilo por coordenada, escala 1/10 000 (PEC A 2,8, EP A 1,7; PEC B 5, EP B 3), oito pontos
    // com |E| = |N| = a e sinais alternados: RMS de E e de N = a.
    struct Caso {
        double a;
        QString pctA;         // coluna de E e de N na linha A
        QString dispA, dispB; // "RMS < EP" nas linhas A e B
        QString classe;
    };
    const Caso casos[] = {
        // |E| = |N| = PEC de A conta como dentro; RMS 2,8 > 1,7 reprova A; 2,8 <= 3 aprova B.
        {2.8, QStringLiteral("100,000"), QStringLiteral("Falhou"), QStringLiteral("Passou"),
         QStringLiteral("Classe B")},
        // RMS de E e de N iguais ao EP de A: passa e aprova A.
        {1.7, QStringLiteral("100,000"), QStringLiteral("Passou"), QStringLiteral("Passou"),
         QStringLiteral("Classe A")},
        // RMS 3 = EP de B; |3| > PEC de A.
        {3.0, QStringLiteral("0,000"), QStringLiteral("Falhou"), QStringLiteral("Passou"), QStringLiteral("Classe B")},
    };
    for (const Caso& c : casos) {
        QVector<QPair<double, double>> d;
        for (int i = 0; i < 8; ++i)
            d.append({i % 2 ? -c.a : c.a, i % 4 < 2 ? c.a : -c.a});
        Projeto p;
        p.Preencher(PontosComDiscrepancias(d));
        TOpcoes o = OpcoesJB();
        o.EstiloProcessamento = 1;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.a;
        const QString g = QStringLiteral("StringGrid5");
        EXPECT_EQ(x.r.Rms_E, F(c.a)) << c.a;
        EXPECT_EQ(x.r.Rms_N, F(c.a)) << c.a;
        EXPECT_EQ(x.d.tela.Celula(g, 2, 1), c.pctA) << c.a;
        EXPECT_EQ(x.d.tela.Celula(g, 3, 1), c.pctA) << c.a;
        EXPECT_EQ(x.d.tela.Celula(g, 5, 1), c.dispA) << c.a;
        EXPECT_EQ(x.d.tela.Celula(g, 5, 2), c.dispB) << c.a;
        EXPECT_EQ(x.r.ClassePec, c.classe) << c.a;
    }
}

TEST(DecretoPlanimetria, IgualdadesNoTENoQuiQuadrado)
{
    // Dez pontos: E = 61,103 ± 100 (alternados), N = ±1. Média de E 61,103, SQ = 10 × 100²,
    // s = √(100000 / 9) = 105,4093; t de E = √10 × 61,103 / 105,4093 = 1,83309 -> 1,8331 = t tab
    // (ν = 9, 90 %). Na escala 1/686 131 o EP de A por coordenada é 686131 × 0,0001202082 =
    // 82,4786, e χ² de E em A = 9 × 105,4093² / 82,4786² = 14,70002 -> 14,7 = χ² tab (ν = 9, 90 %).
    QVector<QPair<double, double>> d;
    for (int i = 0; i < 10; ++i)
        d.append({i % 2 ? 61.103 - 100.0 : 61.103 + 100.0, i % 2 ? -1.0 : 1.0});
    Projeto p;
    p.Preencher(PontosComDiscrepancias(d));
    TOpcoes o = OpcoesJB();
    o.Metodologia = 3;
    ExecutorRProibido er;
    const Rodada x = Rodar(p, Entrada(QStringLiteral("686131")), o, er);
    ASSERT_TRUE(x.d.Concluida()) << x.d.recusa->mensagem.toStdString();
    ASSERT_EQ(x.r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(x.r.DesvPad_E, F(105.4093L));
    // t: a grade da planimetria usa a comparação não estrita (ttab >= |tcalc|).
    EXPECT_EQ(x.r.TCalc_E, F(1.8331L));
    EXPECT_EQ(x.r.TTab, F(1.8331L));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 3, 1), QStringLiteral(" Sem Tendência"));
    EXPECT_EQ(x.r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    // χ²: a linha da classe usa a comparação estrita, a classe de precisão a não estrita.
    EXPECT_EQ(x.r.QuiCalc_E[0], F(14.7L));
    EXPECT_EQ(x.r.QuiTab, F(14.7L));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 3, 1), QStringLiteral("14,7"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 5, 1), QStringLiteral("  Reprovado"));
    EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 5, 2), QStringLiteral("  Aprovado"));
    EXPECT_EQ(x.r.ClasseQuiQuadrado, QStringLiteral("Classe A"));
    EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("Label73")), QStringLiteral("Classe A"));
}

TEST(DecretoPlanimetria, LinhaDeTendenciaDasMetodologias1e2)
{
    // "Existe Tendência" quando o t ou a direcional é "Tendencioso"; com o t "Inconclusivo",
    // decide a direcional.
    struct Caso {
        QString t, direcional, linha;
    };
    const QString nt = QStringLiteral("Não Tendencioso"), te = QStringLiteral("Tendencioso"),
                  in = QStringLiteral("Inconclusivo"), existe = QStringLiteral("Existe Tendência"),
                  naoHa = QStringLiteral("Não há Tendência");
    const Caso casos[] = {{nt, nt, naoHa},  {nt, te, existe}, {te, nt, existe},
                          {te, te, existe}, {in, nt, naoHa},  {in, te, existe}};
    for (const Caso& c : casos)
        EXPECT_EQ(LinhaTendenciaPlanimetria(c.t, c.direcional), c.linha)
            << c.t.toStdString() << " / " << c.direcional.toStdString();
}

TEST(DecretoPlanimetria, NiveisDosTestesVemDasOpcoes)
{
    // 31 pontos: ν = 30, linha tabelada nas duas tabelas. t: 1,1731 1,6973 2,0423 2,3596 2,75;
    // χ²: 34,8 40,3 43,8 47 50,9 (níveis 1 a 5).
    const QStringList t = {"1,1731", "1,6973", "2,0423", "2,3596", "2,75"};
    const QStringList qui = {"34,8", "40,3", "43,8", "47", "50,9"};
    Projeto p;
    p.Preencher(PontosComDiscrepancias(QuatroDirecoes(31, 0.5)));
    for (int nivel = 1; nivel <= 5; ++nivel) {
        TOpcoes o = OpcoesJB();
        o.NivelTStudent = nivel;
        o.NivelQuiQuadrado = 6 - nivel; // níveis diferentes: cada teste lê o seu
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << nivel;
        EXPECT_EQ(TextoGeral(x.r.TTab), t[nivel - 1]) << nivel;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid3"), 1, 3), t[nivel - 1]) << nivel;
        EXPECT_EQ(TextoGeral(x.r.QuiTab), qui[5 - nivel]) << nivel;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid2"), 2, 1), qui[5 - nivel]) << nivel;
    }
    // Jarque-Bera para n = 31: 2,49 + 0,21/10 = 2,511 (90 %) e 3,71 + 0,28/10 = 3,738 (95 %).
    const QString btab[2] = {QStringLiteral("Btab = 2,511"), QStringLiteral("Btab = 3,738")};
    for (int nivel = 1; nivel <= 2; ++nivel) {
        TOpcoes o = OpcoesJB();
        o.NivelJarqueBera = nivel;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << nivel;
        EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("LabelBtab")), btab[nivel - 1]) << nivel;
    }
    // Shapiro-Wilk com p de E = 0,07: não normal a α = 0,10 (nível 1), normal a α = 0,05 (nível 2).
    const QString resumo[2] = {QStringLiteral("Amostra NÃO Normal"), QStringLiteral("Amostra Normal")};
    for (int nivel = 1; nivel <= 2; ++nivel) {
        TOpcoes o;
        o.NivelShapiroWilk = nivel;
        ExecutorRFalso er;
        er.resultados = {{0.95, 0.07}, {0.96, 0.5}, {0.97, 0.5}};
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << nivel;
        EXPECT_EQ(x.r.ResultadoNormalidade, resumo[nivel - 1]) << nivel;
        EXPECT_EQ(x.d.tela.rotulos.value(QStringLiteral("LabelDecisaoSwE")), resumo[nivel - 1]) << nivel;
    }
}

TEST(DecretoPlanimetria, MedidaDeDispersaoETipoDeRmsNaClassificacao)
{
    // 16 pontos, resultantes alternando 0 e 4 m: média 2, SQ = 16 × 2² = 64, desvio √(64/15) = 2,0656,
    // erro-padrão 2,0656 / 4 = 0,5164, RMS √(128/16) = 2,8284 (populacional) ou √(128/15) = 2,9212.
    // EP de A na escala 1/10 000: 1,7.
    QVector<QPair<double, double>> d;
    const QVector<QPair<double, double>> quatro = QuatroDirecoes(8, 4.0);
    for (int i = 0; i < 8; ++i) {
        d.append({0, 0});
        d.append(quatro[i]);
    }
    struct Caso {
        int medida, tipoRms;
        long double rms;
        QString dispersaoA;
    };
    const Caso casos[] = {{1, 1, 2.8284L, QStringLiteral("Falhou")},
                          {2, 1, 2.8284L, QStringLiteral("Passou")},
                          {3, 1, 2.8284L, QStringLiteral("Falhou")},
                          {3, 2, 2.9212L, QStringLiteral("Falhou")}};
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(d));
        TOpcoes o = OpcoesJB();
        o.MedidaDispersao = c.medida;
        o.TipoRMS = c.tipoRms;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.medida;
        EXPECT_EQ(x.r.DesvPad_Abs, F(2.0656L)) << c.medida;
        EXPECT_EQ(x.r.Rms_Abs, F(c.rms)) << c.medida << " " << c.tipoRms;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid5"), 5, 1), c.dispersaoA) << c.medida << " " << c.tipoRms;
        EXPECT_EQ(x.d.tela.Celula(QStringLiteral("StringGrid5"), 5, 2), QStringLiteral("Passou")) << c.medida;
    }
}

TEST(DecretoPlanimetria, ClasseDeReferenciaEFatorDoOutlier)
{
    // Sete resultantes de 0,5 m e uma de 8 m (média 11,5 / 8 = 1,4375); EP na escala 1/10 000:
    // A 1,7, B 3, C 5, D 6.
    QVector<QPair<double, double>> d = QuatroDirecoes(7, 0.5);
    d.append({8.0, 0});
    struct Caso {
        int classe;
        long double fator;
        bool media;
        long double limite;
        int contagem;
    };
    const Caso casos[] = {
        {1, 3, false, 5.1L, 1},   {2, 3, false, 9, 0},      {3, 3, false, 15, 0},
        {4, 3, false, 18, 0},     {2, 2, false, 6, 1},      {1, 1, false, 1.7L, 1},
        {1, 2, true, 4.8375L, 1}, {4, 1, true, 7.4375L, 1}, {4, 2, true, 13.4375L, 0},
    };
    for (const Caso& c : casos) {
        Projeto p;
        p.Preencher(PontosComDiscrepancias(d));
        TOpcoes o = OpcoesJB();
        o.ClasseReferenciaEP = c.classe;
        o.FatorOutlier = F(c.fator);
        o.UsarMediaDiscrepancias = c.media;
        ExecutorRProibido er;
        const Rodada x = Rodar(p, Entrada(), o, er);
        ASSERT_TRUE(x.d.Concluida()) << c.classe;
        EXPECT_EQ(x.r.LimiteOutlier, F(c.limite)) << c.classe << " " << static_cast<double>(c.fator);
        EXPECT_EQ(x.r.OutliersDetectados, c.contagem) << c.classe << " " << static_cast<double>(c.fator);
        EXPECT_EQ(p.Logico(QStringLiteral("P08"), QStringLiteral("Grosseiro")), c.contagem == 1) << c.classe;
    }
}
