#pragma once
// Desenho com Qt Charts de uma definição de gráfico (analysis/graficos.h): o QChart de barras
// ou da linha dos erros ordenados, com as linhas de tolerância; o desenho fora da tela com um
// pintor qualquer e a gravação em PNG, JPEG, SVG ou PDF. Usado pela janela e pelo CLI.
#include <QChart>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "analysis/graficos.h"

class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QLineSeries;
class QPainter;

namespace graficos {

// O gráfico de uma definição: até MaximoPontosBarras registros, as séries em barras lado a
// lado por registro; acima disso, uma linha por série com os valores absolutos em ordem
// crescente, guardando só os pontos da redução por coluna da largura da área de plotagem
// (refeita quando a largura muda). As tolerâncias são linhas horizontais nas duas formas.
class GraficoDiscrepancias : public QChart {
public:
    GraficoDiscrepancias(const DefinicaoGrafico& d, const DadosGrafico& dados);

    FormaGrafico Forma() const { return m_forma; }
    int QuantidadeSeries() const { return m_titulos.size(); }
    // Barras (nulos na forma de linha).
    QBarSet* Conjunto(int serie) const { return m_conjuntos.value(serie); }
    QBarSeries* Barras() const { return m_barras; }
    // Linha de uma série (nula na forma de barras).
    QLineSeries* Linha(int serie) const { return m_linhas.value(serie); }
    // Barras por série (0 na forma de linha) e registros lidos.
    int QuantidadeBarras() const { return m_forma == FormaGrafico::Barras ? m_quantidade : 0; }
    int QuantidadePontos() const { return m_quantidade; }
    // Pontos que as linhas das séries guardam agora (a soma de todas).
    int PontosDesenhados() const;
    // Colunas da última redução (a largura da área de plotagem em pixels).
    int LarguraReducao() const { return m_larguraReducao; }
    const QVector<LinhaTolerancia>& Tolerancias() const { return m_tolerancias; }
    // As linhas de tolerância (a de +valor e, se houver, a de -valor de cada uma).
    const QVector<QLineSeries*>& LinhasTolerancia() const { return m_linhasTolerancia; }
    // Rótulos de chave que o eixo horizontal mostra (todos até o limite, depois salteados).
    QStringList RotulosVisiveis() const { return m_rotulosVisiveis; }
    QCategoryAxis* EixoY() const { return m_eixoY; }

    bool SerieVisivel(int serie) const;
    // Esconde tirando o conjunto das barras (as outras ocupam o lugar) e mostra de volta na
    // sua posição, de modo que a ordem E, N, posicional se mantém; na linha, só esconde.
    void MostrarSerie(int serie, bool visivel);

private:
    void MontarBarras(const DefinicaoGrafico& d, const DadosGrafico& dados);
    void MontarLinhas(const DefinicaoGrafico& d, const DadosGrafico& dados);
    void MontarTolerancias(QAbstractAxis* eixoX, double inicio, double fim, bool negativas);
    void Reduzir(int largura);
    void AjustarEixoY();
    void ArrumarLegenda();

    FormaGrafico m_forma = FormaGrafico::Barras;
    QBarSeries* m_barras = nullptr;
    QCategoryAxis* m_eixoY = nullptr;
    bool m_eixoYDenso = false;
    bool m_legendaSeries = false; // a definição mostra as séries na legenda
    QStringList m_titulos;
    QVector<QBarSet*> m_conjuntos;
    QVector<QLineSeries*> m_linhas;
    QVector<bool> m_visiveis;
    QVector<QVector<double>> m_valores; // os de cada série: completados com zeros, ou ordenados
    QVector<LinhaTolerancia> m_tolerancias;
    QVector<QLineSeries*> m_linhasTolerancia;
    bool m_toleranciasNegativas = false;
    QStringList m_rotulosVisiveis;
    int m_quantidade = 0;
    int m_larguraReducao = 0;
};

// Desenha o gráfico com o pintor no retângulo 'destino' (também o que o relatório em PDF usa).
// Fora de uma cena, o gráfico toma o tamanho do retângulo; já numa vista, sai como está,
// na escala do retângulo. Não toma posse do gráfico.
void DesenharGrafico(QChart* grafico, QPainter& pintor, const QRectF& destino);
// Desenha o gráfico sem tela numa imagem de fundo branco do tamanho dado.
QImage DesenharGrafico(QChart* grafico, QSize tamanho);

// Quem desenha numa área: a janela desenha a vista; o CLI, o gráfico solto.
using Desenho = std::function<void(QPainter&, const QRectF&)>;
// Grava o desenho no formato dado e no tamanho dado (pixels; no PDF, pontos a 96 por
// polegada), conferindo a saída e de uma vez: disco cheio não deixa arquivo truncado.
// ErroTarvik com o nome do arquivo se falhar.
void GravarDesenho(const Desenho& desenho, QSize tamanho, const QString& caminho, FormatoGrafico formato);
// Grava o gráfico solto no formato pela extensão do caminho (FormatoPeloNome) e o devolve.
FormatoGrafico GravarGraficoBarras(QChart* grafico, QSize tamanho, const QString& caminho);
// Grava a imagem ("JPG" ou "PNG") de uma vez; ErroTarvik com o nome do arquivo se falhar.
void GravarImagem(const QImage& imagem, const QString& caminho, const char* formato);

} // namespace graficos
