// O modelo das figuras sobre dados dados: setas = discrepância × fator, círculos e limites nas
// tolerâncias, histogramas que contam todos os pontos, Q–Q ordenado nos quantis da normal e a
// preparação que junta marcas por pixel sem perder extremos nem deixar rótulos se cobrirem.
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "analysis/figuras.h"
#include "figuras/apoio_figuras.h"
#include "stats/shapiro_wilk.h"

using namespace figuras;

namespace {

DadosFigura Poucos()
{
    DadosFigura d;
    d.planimetrica = true;
    const double v[][4] = {{1000, 2000, 0.5, -0.2},
                           {1500, 2100, -0.3, 0.4},
                           {1200, 2600, 0.1, 0.1},
                           {1800, 2400, 2.0, 0.0},
                           {1300, 2300, 0.0, -0.6}};
    for (int i = 0; i < 5; ++i) {
        PontoFigura p;
        p.chave = QStringLiteral("P%1").arg(i + 1);
        p.e = v[i][0];
        p.n = v[i][1];
        p.de = v[i][2];
        p.dn = v[i][3];
        d.pontos << p;
    }
    d.pontos[3].situacao = Situacao::Outlier;
    d.pontos[4].situacao = Situacao::Excluido;
    d.circulos = {{QStringLiteral("PEC A"), 0.85, cores::Verde, false},
                  {QStringLiteral("EP A"), 0.5, cores::Verde, true}};
    return d;
}

TEST(ModeloFiguras, MapaTemUmaSetaPorPontoDeComprimentoDiscrepanciaVezesFator)
{
    const DadosFigura d = Poucos();
    const Figura f = MontarFigura(TipoFigura::Mapa, d);
    ASSERT_EQ(f.paineis.size(), 1);
    const Painel& p = f.paineis[0];
    ASSERT_EQ(p.setas.size(), d.pontos.size());
    EXPECT_GT(f.fator, 0);
    EXPECT_DOUBLE_EQ(f.fator, Redondo(f.fator)) << "fator redondo";
    for (const Seta& s : p.setas) {
        const PontoFigura& x = d.pontos[s.ponto];
        EXPECT_DOUBLE_EQ(s.x0, x.e);
        EXPECT_DOUBLE_EQ(s.y0, x.n);
        // Tolerância relativa de arredondamento do double na soma com coordenadas grandes.
        EXPECT_NEAR(s.x1 - s.x0, x.de * f.fator, 1e-9 * x.e);
        EXPECT_NEAR(s.y1 - s.y0, x.dn * f.fator, 1e-9 * x.n);
    }
    // Cores e formas pela situação; a exclusão vence.
    EXPECT_EQ(p.setas[3].cor, cores::Vermelhao);
    EXPECT_EQ(p.marcas[3].forma, FormaMarca::Triangulo);
    EXPECT_EQ(p.marcas[4].forma, FormaMarca::Xis);
    ASSERT_TRUE(p.setaEscala && p.barraEscala);
    EXPECT_DOUBLE_EQ(p.setaEscala->comprimento, p.setaEscala->valor * f.fator);
    EXPECT_DOUBLE_EQ(p.setaEscala->valor, Redondo(p.setaEscala->valor));
    EXPECT_DOUBLE_EQ(p.barraEscala->comprimento, Redondo(p.barraEscala->comprimento));
    // A maior discrepância dos que entram (2 m, o percentil 95) mede uns 12 % da extensão (800 m),
    // arredondado para baixo a 1, 2 ou 5 × 10^k (menos de 2,5 vezes abaixo).
    const double alvo = 0.12 * 800;
    EXPECT_LE(2.0 * f.fator, alvo + 1e-9);
    EXPECT_GT(2.0 * f.fator * 2.5, alvo);
    // O outlier vem primeiro nos rótulos.
    ASSERT_FALSE(p.rotulos.isEmpty());
    EXPECT_EQ(p.rotulos[0].texto, QStringLiteral("P4"));
}

TEST(ModeloFiguras, MapaAltimetricoColoreAltitudeNumaEscalaDivergente)
{
    DadosFigura d = Poucos();
    d.planimetrica = false;
    d.altimetrica = true;
    const double dz[] = {-1.0, 0.0, 1.0, 0.5, 3.0};
    for (int i = 0; i < 5; ++i)
        d.pontos[i].dz = dz[i];
    const Figura f = MontarFigura(TipoFigura::Mapa, d);
    ASSERT_EQ(f.paineis.size(), 1);
    const Painel& p = f.paineis[0];
    EXPECT_TRUE(p.setas.isEmpty());
    ASSERT_TRUE(p.escalaCores);
    // O excluído (dz = 3) não conta no limite; as pontas da rampa são azul e vermelhão.
    EXPECT_DOUBLE_EQ(p.escalaCores->limite, 1.0);
    EXPECT_EQ(p.marcas[0].cor, cores::Azul);
    EXPECT_EQ(p.marcas[2].cor, cores::Vermelhao);
    EXPECT_EQ(p.marcas[4].cor, cores::Cinza);
    // Sem posições não há mapa.
    for (PontoFigura& x : d.pontos)
        x.e = x.n = SemValor;
    EXPECT_TRUE(MontarFigura(TipoFigura::Mapa, d).paineis.isEmpty());
    EXPECT_FALSE(TiposPossiveis({TipoFigura::Mapa, TipoFigura::QQ}, d).contains(TipoFigura::Mapa));
}

TEST(ModeloFiguras, DispersaoDesenhaAsToleranciasComoCirculosELimites)
{
    DadosFigura d = Poucos();
    d.altimetrica = true;
    d.limitesZ = {{QStringLiteral("PEA"), 0.7, cores::Vermelhao, false}};
    const Figura f = MontarFigura(TipoFigura::Dispersao, d);
    ASSERT_EQ(f.paineis.size(), 2);
    const Painel& plan = f.paineis[0];
    EXPECT_TRUE(plan.eixosIguais);
    ASSERT_EQ(plan.circulos.size(), 2);
    EXPECT_DOUBLE_EQ(plan.circulos[0].raio, 0.85);
    EXPECT_DOUBLE_EQ(plan.circulos[1].raio, 0.5);
    EXPECT_TRUE(plan.circulos[1].tracejado);
    EXPECT_EQ(plan.marcas.size(), 5);
    // Os eixos mostram todos os dados e o menor círculo.
    EXPECT_GE(plan.x.maximo, 2.0);
    const Painel& z = f.paineis[1];
    QVector<double> limites;
    for (const Polilinha& l : z.linhas)
        if (l.pontos.size() == 2 && l.cor == cores::Vermelhao)
            limites << l.pontos[0].y();
    std::sort(limites.begin(), limites.end());
    EXPECT_EQ(limites, (QVector<double>{-0.7, 0.7}));
}

TEST(ModeloFiguras, HistogramaContaTodosOsPontosDoCalculoNaNormalAjustada)
{
    const DadosFigura d = apoio_figuras::PontosGerados(100000, true, true);
    int noCalculo = 0;
    for (const PontoFigura& p : d.pontos)
        noCalculo += p.situacao != Situacao::Excluido;
    const Figura f = MontarFigura(TipoFigura::Histograma, d);
    ASSERT_EQ(f.paineis.size(), 3); // dE, dN, dz
    for (const Painel& p : f.paineis) {
        SCOPED_TRACE(p.titulo.toStdString());
        int soma = 0;
        for (int i = 0; i < p.barras.size(); ++i) {
            soma += p.barras[i].contagem;
            if (i) {
                EXPECT_DOUBLE_EQ(p.barras[i].x0, p.barras[i - 1].x1); // classes contíguas
            }
        }
        EXPECT_EQ(soma, noCalculo);
        // Freedman–Diaconis: 2·IQR·n^(−1/3), salvo o teto de classes.
        EXPECT_LE(p.barras.size(), MaximoClasses);
        ASSERT_EQ(p.linhas.size(), 1);
        // A área sob a curva (soma de trapézios) é n × largura da classe × 1.
        const Polilinha& c = p.linhas[0];
        double area = 0;
        for (int i = 1; i < c.pontos.size(); ++i)
            area += (c.pontos[i].x() - c.pontos[i - 1].x()) * (c.pontos[i].y() + c.pontos[i - 1].y()) / 2;
        const double largura = p.barras[0].x1 - p.barras[0].x0;
        EXPECT_NEAR(area / (noCalculo * largura), 1.0, 0.01) << "curva de 7 desvios cobre 99,9 %";
    }
}

TEST(ModeloFiguras, ClassesPorFreedmanDiaconisOuSturges)
{
    struct Caso {
        QVector<double> valores;
        QString regra;
        int quantidade;
    };
    const Caso casos[] = {
        // IQR = 2 (quartis 1 e 3 de 0..4 por posto), n = 5: largura 2·2/5^(1/3) ≈ 2,34 → classes 0 e 2,34.
        {{0, 1, 2, 3, 4}, QStringLiteral("Freedman–Diaconis"), 2},
        // IQR nulo: Sturges, largura (9 − 0)/(⌈log2 8⌉ + 1) = 2,25; o 9 cai na borda e abre a quinta.
        {{0, 5, 5, 5, 5, 5, 5, 9}, QStringLiteral("Sturges"), 5},
        // Todos iguais: uma classe.
        {{2, 2, 2}, QStringLiteral("Sturges"), 1},
    };
    for (const Caso& c : casos) {
        const ClassesHistograma k = Classes(c.valores);
        EXPECT_EQ(k.regra, c.regra);
        EXPECT_EQ(k.quantidade, c.quantidade);
        for (const double v : c.valores) {
            EXPECT_GE(v, k.inicio);
            EXPECT_LT(v, k.inicio + k.quantidade * k.largura + 1e-12);
        }
    }
    // Uma cauda enorme não faz milhares de classes.
    QVector<double> cauda(1000, 0.0);
    for (int i = 0; i < 1000; ++i)
        cauda[i] = i * 1e-3;
    cauda << 1e6;
    EXPECT_LE(Classes(cauda).quantidade, MaximoClasses);
}

TEST(ModeloFiguras, QqOrdenaOsValoresNosQuantisDaNormal)
{
    const DadosFigura d = apoio_figuras::PontosGerados(801);
    const Figura f = MontarFigura(TipoFigura::QQ, d);
    ASSERT_EQ(f.paineis.size(), 2);
    for (const Painel& p : f.paineis) {
        const int n = p.marcas.size();
        ASSERT_GT(n, 700);
        for (int i = 0; i < n; ++i) {
            if (i) {
                EXPECT_LE(p.marcas[i - 1].y, p.marcas[i].y);
                EXPECT_LT(p.marcas[i - 1].x, p.marcas[i].x);
            }
            // Quantis de Blom pela inversa da normal do próprio programa (AS 241).
            EXPECT_NEAR(p.marcas[i].x, InversaNormal((i + 1 - 0.375) / (n + 0.25)), 1e-9);
        }
        // A marca leva ao ponto: o valor é o do ponto na componente.
        const PontoFigura& x = d.pontos[p.marcas[0].ponto];
        EXPECT_DOUBLE_EQ(p.marcas[0].y, p.titulo == QLatin1String("dE") ? x.de : x.dn);
    }
    EXPECT_NEAR(QuantilNormalPosicao(0, 1), 0.0, 1e-12);
    EXPECT_NEAR(QuantilNormalPosicao(0, 3), -QuantilNormalPosicao(2, 3), 1e-12);
}

TEST(ModeloFiguras, PreparacaoJuntaMarcasPorPixelEGuardaExtremosEOutliers)
{
    const DadosFigura d = apoio_figuras::PontosGerados(100000);
    const QSizeF tamanho(1000, 600);
    for (const TipoFigura t : apoio_figuras::TiposDesenhados()) {
        SCOPED_TRACE(NomeTipo(t).toStdString());
        const Figura inteira = MontarFigura(t, d);
        const Figura pronta = Preparar(inteira, tamanho);
        ASSERT_EQ(pronta.paineis.size(), inteira.paineis.size());
        const QVector<QRectF> areas = AreasDosPaineis(pronta, tamanho);
        for (int k = 0; k < pronta.paineis.size(); ++k) {
            const Painel& a = inteira.paineis[k];
            const Painel& b = pronta.paineis[k];
            if (a.marcas.size() < 2000)
                continue;
            EXPECT_LT(b.marcas.size(), a.marcas.size());
            // No máximo uma marca por célula de 2 pixels e estilo.
            EXPECT_LE(b.marcas.size(), 4 * static_cast<int>(areas[k].width() * areas[k].height() / 4));
            EXPECT_EQ(b.omitidas, a.marcas.size() - b.marcas.size() + a.setas.size() - b.setas.size());
            // Os extremos de cada eixo ficam, eles mesmos.
            QSet<int> ficaram;
            for (const Marca& m : b.marcas)
                ficaram.insert(m.ponto);
            auto menorX = std::min_element(a.marcas.cbegin(), a.marcas.cend(),
                                           [](const Marca& u, const Marca& v) { return u.x < v.x; });
            auto maiorY = std::max_element(a.marcas.cbegin(), a.marcas.cend(),
                                           [](const Marca& u, const Marca& v) { return u.y < v.y; });
            EXPECT_TRUE(ficaram.contains(menorX->ponto));
            EXPECT_TRUE(ficaram.contains(maiorY->ponto));
            // Toda cor de situação que havia continua à vista.
            QSet<Cor> antes, depois;
            for (const Marca& m : a.marcas)
                antes.insert(m.cor);
            for (const Marca& m : b.marcas)
                depois.insert(m.cor);
            EXPECT_EQ(antes, depois);
        }
    }
}

TEST(ModeloFiguras, RotulosDoMapaNaoSeCobrem)
{
    DadosFigura d = apoio_figuras::PontosGerados(3000);
    // Dois pontos no mesmo lugar: só um rótulo.
    d.pontos[1].e = d.pontos[2].e;
    d.pontos[1].n = d.pontos[2].n;
    const QSizeF tamanho(1000, 600);
    const Figura f = Preparar(MontarFigura(TipoFigura::Mapa, d), tamanho);
    const Painel& p = f.paineis[0];
    ASSERT_FALSE(p.rotulos.isEmpty());
    EXPECT_LE(p.rotulos.size(), MaximoRotulos);
    EXPECT_LT(p.rotulos.size(), 3000);
    const QRectF area = AreasDosPaineis(f, tamanho)[0];
    const double sx = area.width() / (p.x.maximo - p.x.minimo), sy = area.height() / (p.y.maximo - p.y.minimo);
    QVector<QRectF> caixas;
    for (const RotuloPonto& r : p.rotulos) {
        const double px = (r.x - p.x.minimo) * sx, py = area.height() - (r.y - p.y.minimo) * sy;
        caixas << QRectF(px + 4, py - 15, 6.6 * r.texto.size() + 2, 13);
    }
    for (int i = 0; i < caixas.size(); ++i)
        for (int j = i + 1; j < caixas.size(); ++j)
            ASSERT_FALSE(caixas[i].intersects(caixas[j])) << i << " " << j;
    // Eixos iguais: um metro vale o mesmo nos dois sentidos.
    EXPECT_NEAR(sx, sy, 1e-9 * sx);
    // Denso, poucos nomes; ampliado num canto (uns 200 pontos à vista), os nomes voltam.
    EXPECT_LE(p.rotulos.size(), MaximoRotulosDenso);
    Figura perto = MontarFigura(TipoFigura::Mapa, d);
    DefinirLimites(perto.paineis[0], 500000, 502500, 7000000, 7002500, area.size());
    const Figura pronta = Preparar(perto, tamanho);
    EXPECT_GT(pronta.paineis[0].rotulos.size(), MaximoRotulosDenso);
}

TEST(ModeloFiguras, TextosComVirgulaDecimal)
{
    EXPECT_EQ(TextoDecimal(-0.0001, 2), QStringLiteral("0,00"));
    EXPECT_EQ(TextoDecimal(2.5, 1), QStringLiteral("2,5"));
    EXPECT_EQ(TextoEmMetros(0.5), QStringLiteral("0,5 m"));
    EXPECT_EQ(TextoEmMetros(0.0123), QStringLiteral("0,0123 m"));
    EXPECT_EQ(TextoEmMetros(500), QStringLiteral("500 m"));
    EXPECT_EQ(Redondo(0.37), 0.2);
    EXPECT_EQ(Redondo(740), 500);
    EXPECT_EQ(TipoPorNome(QStringLiteral("qq")), TipoFigura::QQ);
    EXPECT_FALSE(TipoPorNome(QStringLiteral("pizza")));
}

} // namespace
