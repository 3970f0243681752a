#pragma once
// Gráficos de barras das discrepâncias como dados: a definição de cada um dos quatro gráficos,
// a leitura dos valores na tabela de pontos, a escala do eixo vertical com os seus rótulos e a
// disposição dos rótulos do eixo horizontal. Quem desenha (janela ou CLI) só traduz isso.
#include <QString>
#include <QStringList>
#include <QVector>

class Tabela;

namespace graficos {

// Os quatro gráficos, um por janela (TFgrafico1..TFgrafico4).
enum class TipoGrafico {
    Planimetrico = 1,   // TFgrafico1: E, N e posicional (Decreto planimétrico e INCRA)
    DistanciasNbr = 2,  // TFgrafico2: distâncias da NBR 13.133
    Altimetrico = 3,    // TFgrafico3: altimetria do Decreto
    AltimetricoNbr = 4, // TFgrafico4: altimetria da NBR 13.133
};

struct SerieGrafico {
    QString titulo;
    QString campo;
    QString cor; // "#rrggbb"
};

struct DefinicaoGrafico {
    QString classe;  // "TFgrafico1"
    QString legenda; // título da janela
    QString titulo;  // título do gráfico
    QString tituloEixoX;
    bool tabelaNbr = false; // tbNbr (chave ID) ou tbDados (chave Ponto)
    QVector<SerieGrafico> series;
    bool legendaVisivel = false;
    bool eixoYDenso = false; // rótulos do eixo vertical sem intervalo mínimo entre eles
};

const DefinicaoGrafico& Definicao(TipoGrafico tipo);
// Tabela do gráfico no módulo de dados.
Tabela& TabelaDoGrafico(TipoGrafico tipo);

// Texto do eixo vertical, comum aos quatro.
QString TituloEixoY();

// Valores lidos da tabela: um rótulo (a chave) por registro, em ordem de chave, e uma lista
// de valores por série (vazio = 0).
struct DadosGrafico {
    QStringList rotulos;
    QVector<QVector<double>> valores;
};

// Lê todos os registros (excluídos também). A tabela fechada é aberta e fechada de novo;
// a aberta fica como está (posição e edição pendente da janela de análise intactas).
DadosGrafico LerDados(Tabela& tabela, const DefinicaoGrafico& d);

// Escala do eixo vertical: limites múltiplos de um passo "redondo" (1, 2, 2,5 ou 5 × 10^k)
// que cobrem [minimo, maximo] em cerca de 'intervalos' intervalos.
struct EscalaEixo {
    double minimo = 0;
    double maximo = 1;
    int marcas = 3; // linhas de grade, os dois limites inclusive
    double passo = 0.5;
    int decimais = 1;
};
EscalaEixo EscalaAgradavel(double minimo, double maximo, int intervalos);
// Textos das marcas, com vírgula decimal e as casas que o passo pede ("-0,5", "0,0", "0,5").
QStringList RotulosEscala(const EscalaEixo& e);

// Escala do eixo vertical para as séries dadas (as visíveis), sempre com o zero, de onde as
// barras partem; valores não finitos não contam.
EscalaEixo EscalaVertical(const QVector<const QVector<double>*>& series, bool denso);

// Limites para que muitas barras continuem legíveis.
inline constexpr int MaximoRotulosEixoX = 40;    // rótulos de chave visíveis no eixo horizontal
inline constexpr int MaximoBarrasComBorda = 120; // acima disso, sem contorno preto nas barras

// Contorno preto nas barras: só enquanto são poucas (muitas viram um bloco escuro).
bool BarrasComBorda(int registros, int series);

// Rótulos do eixo horizontal: todas as chaves até o limite; acima dele, uma a cada tantas.
struct EixoHorizontal {
    bool porCategoria = true; // uma categoria por registro; senão, rótulos nas posições dadas
    bool emPe = false;        // rótulos que não cabem lado a lado ficam de pé
    QVector<int> posicoes;    // índice do registro de cada rótulo visível
    QStringList rotulos;      // rótulos visíveis
};
EixoHorizontal DisporEixoX(const QStringList& rotulos);

} // namespace graficos
