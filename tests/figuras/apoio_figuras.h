#pragma once
// Apoio dos testes das figuras: os exemplos de examples/ num projeto de verdade (criado e
// importado pelo próprio CLI), a análise de cada um rodada sem o R, e uma tabela gerada de
// muitos pontos.
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "analysis/descricao_analise.h"
#include "analysis/figuras.h"
#include "comum/apoio.h"
#include "comum/r_falso.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "report/resultados.h"

namespace apoio_figuras {

struct Exemplo {
    const char* analise;
    const char* arquivo; // em examples/
    const char* tabela;  // "coordenadas" ou "distancias"
    QMap<QString, QString> parametros;
};

// As seis análises com pontos sobre os quatro exemplos.
inline const QVector<Exemplo>& Exemplos()
{
    static const QVector<Exemplo> e = {
        {"decreto-planimetria",
         "ortoimagem_1-25000_40pontos.txt",
         "coordenadas",
         {{"escala", "25000"}, {"area", "100"}, {"unidade", "km2"}}},
        {"decreto-altimetria", "altimetria_equidistancia-5m_30pontos.txt", "coordenadas", {{"equidistancia", "5"}}},
        {"nbr-planimetria", "nbr13133_1-1000_25distancias.txt", "distancias", {{"escala", "1000"}}},
        {"nbr-altimetria", "nbr13133_1-1000_25distancias.txt", "distancias", {{"equidistancia", "1"}}},
        {"incra", "incra_30vertices.txt", "coordenadas", {}},
        {"padroes-internacionais", "ortoimagem_1-25000_40pontos.txt", "coordenadas", {{"escala", "25000"}}},
    };
    return e;
}

inline QString PastaExemplos() { return QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/"); }

// Um projeto por exemplo, com o módulo de dados apontado para ele e a análise já rodada.
class ProjetoExemplo {
public:
    explicit ProjetoExemplo(const Exemplo& e) : exemplo(e)
    {
        pasta = dir.path() + QStringLiteral("/proj");
        EXPECT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        const auto imp = apoio::ExecutarCli({QStringLiteral("importar"), pasta, QString::fromLatin1(e.tabela),
                                             PastaExemplos() + QString::fromLatin1(e.arquivo)});
        EXPECT_EQ(imp.codigo, 0) << imp.erro.toStdString();
        anterior = dm;
        dm = &modulo;
        dm->DefinirLocal(pasta + QLatin1Char('/'));
        ZerarResultados();
        for (const DescricaoAnalise& d : Analises())
            if (d.zerar)
                d.zerar();
        descricao = AnalisePorId(QString::fromLatin1(e.analise));
        EXPECT_NE(descricao, nullptr);
    }
    ~ProjetoExemplo()
    {
        modulo.tbDados.Close();
        modulo.tbNbr.Close();
        dm = anterior;
        ZerarResultados();
        for (const DescricaoAnalise& d : Analises())
            if (d.zerar)
                d.zerar();
    }

    // Roda a análise sem o R (Jarque-Bera; o Shapiro-Wilk do próprio programa no INCRA).
    ResultadoAnalise Executar()
    {
        TOpcoes o;
        o.TesteNormalidade = 1;
        o.MotorShapiroWilk = 2;
        apoio::ExecutorRProibido semR;
        ResultadoAnalise r = descricao->executar(descricao->LerEntrada(exemplo.parametros), o, Retorno{}, semR);
        descricao->tabela().Close();
        return r;
    }

    Exemplo exemplo;
    QTemporaryDir dir;
    QString pasta;
    Tdm modulo;
    Tdm* anterior = nullptr;
    const DescricaoAnalise* descricao = nullptr;
};

// 'n' pontos numa área de 10 km com discrepâncias normais (σ = 0,5 m em E e N, 0,3 m em z);
// um a cada 97 excluído e um a cada 89 outlier (5 m).
inline figuras::DadosFigura PontosGerados(int n, bool planimetrica = true, bool altimetrica = false)
{
    std::mt19937 gerador(20240312);
    std::normal_distribution<double> normal(0, 1);
    std::uniform_real_distribution<double> uniforme(0, 10000);
    figuras::DadosFigura d;
    d.analise = QStringLiteral("gerada");
    d.titulo = QStringLiteral("Tabela gerada");
    d.planimetrica = planimetrica;
    d.altimetrica = altimetrica;
    d.pontos.reserve(n);
    for (int i = 0; i < n; ++i) {
        figuras::PontoFigura p;
        p.chave = QStringLiteral("G%1").arg(i + 1);
        p.e = 500000 + uniforme(gerador);
        p.n = 7000000 + uniforme(gerador);
        p.de = 0.5 * normal(gerador);
        p.dn = 0.5 * normal(gerador);
        p.dz = 0.3 * normal(gerador);
        if (i % 97 == 0)
            p.situacao = figuras::Situacao::Excluido;
        else if (i % 89 == 0) {
            p.situacao = figuras::Situacao::Outlier;
            p.de = 5;
        }
        p.situacaoZ = p.situacao;
        d.pontos << p;
    }
    d.circulos = {{QStringLiteral("PEC A"), 1.5, figuras::cores::Verde, false},
                  {QStringLiteral("EP A"), 0.9, figuras::cores::Verde, true}};
    d.limitesZ = {{QStringLiteral("PEA"), 0.9, figuras::cores::Vermelhao, false}};
    return d;
}

inline const QVector<figuras::TipoFigura>& TiposDesenhados()
{
    static const QVector<figuras::TipoFigura> t = {figuras::TipoFigura::Mapa, figuras::TipoFigura::Dispersao,
                                                   figuras::TipoFigura::Histograma, figuras::TipoFigura::QQ};
    return t;
}

} // namespace apoio_figuras
