#pragma once
// Desenho com Qt Charts de uma definição de gráfico (analysis/graficos.h): o QChart de barras,
// o desenho fora da tela numa imagem e a gravação da imagem. Usado pela janela e pelo CLI.
#include <QChart>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include "analysis/graficos.h"

class QBarSeries;
class QBarSet;
class QCategoryAxis;

namespace graficos {

// O gráfico de barras de uma definição: as séries lado a lado por registro.
class GraficoDiscrepancias : public QChart {
public:
    GraficoDiscrepancias(const DefinicaoGrafico& d, const DadosGrafico& dados);

    int QuantidadeSeries() const { return m_conjuntos.size(); }
    QBarSet* Conjunto(int serie) const { return m_conjuntos.value(serie); }
    QBarSeries* Barras() const { return m_barras; }
    int QuantidadeBarras() const { return m_quantidade; }
    // Rótulos de chave que o eixo horizontal mostra (todos até o limite, depois salteados).
    QStringList RotulosVisiveis() const { return m_rotulosVisiveis; }
    QCategoryAxis* EixoY() const { return m_eixoY; }

    bool SerieVisivel(int serie) const;
    // Esconde tirando o conjunto das barras (as outras ocupam o lugar) e mostra de volta na
    // sua posição, de modo que a ordem E, N, posicional se mantém.
    void MostrarSerie(int serie, bool visivel);

private:
    void AjustarEixoY();

    QBarSeries* m_barras = nullptr;
    QCategoryAxis* m_eixoY = nullptr;
    bool m_eixoYDenso = false;
    QVector<QBarSet*> m_conjuntos;
    QVector<QVector<double>> m_valores; // os de cada conjunto, já completados com zeros
    QStringList m_rotulosVisiveis;
    int m_quantidade = 0;
};

// Desenha o gráfico sem tela, num tamanho dado (CLI). Não toma posse do gráfico.
QImage DesenharGrafico(QChart* grafico, QSize tamanho);
// Grava a imagem ("JPG" ou "PNG") de uma vez; ErroTarvik com o nome do arquivo se falhar.
void GravarImagem(const QImage& imagem, const QString& caminho, const char* formato);

} // namespace graficos
