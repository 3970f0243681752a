#pragma once
// Gráficos das discrepâncias como dados: a definição de cada um dos cinco gráficos, a
// leitura dos valores na tabela de pontos (ou no último resultado), as linhas de tolerância da última execução, a
// forma (barras ou linha dos pontos em ordem de erro, reduzida por coluna de pixels), a
// escala do eixo vertical com os seus rótulos e a disposição dos rótulos do eixo horizontal.
// Quem desenha (janela ou CLI) só traduz isso.
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class Tabela;

namespace graficos {

// Os cinco gráficos, um por janela (TFgrafico1..TFgrafico5).
enum class TipoGrafico {
    Planimetrico = 1,   // TFgrafico1: E, N e posicional (Decreto planimétrico e INCRA)
    DistanciasNbr = 2,  // TFgrafico2: distâncias da NBR 13.133
    Altimetrico = 3,    // TFgrafico3: altimetria do Decreto
    AltimetricoNbr = 4, // TFgrafico4: altimetria da NBR 13.133
    Internacional = 5,  // TFgrafico5: dx, dy e dz dos padrões internacionais (do resultado)
};
inline constexpr int QuantidadeGraficos = 5;

// Paleta de Okabe e Ito, que se distingue com qualquer tipo de daltonismo; o amarelo e o
// azul-celeste dela ficam de fora por serem claros demais sobre o branco.
namespace paleta {
inline const QString Azul = QStringLiteral("#0072b2");
inline const QString VerdeAzulado = QStringLiteral("#009e73");
inline const QString Vermelhao = QStringLiteral("#d55e00");
inline const QString Preto = QStringLiteral("#000000");
inline const QString CinzaEscuro = QStringLiteral("#555555");
} // namespace paleta

// Razão de contraste entre duas cores "#rrggbb" (luminância relativa), de 1 a 21.
double RazaoContraste(const QString& cor, const QString& fundo = QStringLiteral("#ffffff"));
// Contraste mínimo de um traço ou de uma área sobre o fundo branco.
inline constexpr double ContrasteMinimo = 3.0;

struct SerieGrafico {
    QString titulo;
    QString campo; // vazio nos gráficos que leem o resultado
    QString cor;   // "#rrggbb"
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
    // Os valores vêm do último resultado da análise (que nada grava na tabela), não da tabela.
    bool doResultado = false;
};

const DefinicaoGrafico& Definicao(TipoGrafico tipo);
// Todas as cores que os gráficos usam (séries e linhas de tolerância).
QStringList CoresUsadas();
// Tabela do gráfico no módulo de dados.
Tabela& TabelaDoGrafico(TipoGrafico tipo);

// Texto do eixo vertical, comum a todos.
QString TituloEixoY();

// Uma tolerância da análise, desenhada como linha horizontal em +valor e, onde há
// discrepâncias negativas, em -valor; uma entrada só na legenda.
struct LinhaTolerancia {
    QString rotulo;   // "PEC Classe B (12,5 m)"
    double valor = 0; // metros, maior que zero
    QString cor;
    bool tracejada = false;
};

// Tolerâncias da última execução da análise 'idAnalise', lidas do seu registro de resultados:
// Decreto, o PEC e o EP da classe obtida (sem classificação, os da classe D, a mais larga);
// NBR 13.133, o PEP ou o PEA; INCRA, a tolerância do tipo de limite obtido (sem
// classificação, a do limite inacessível); padrões internacionais, a acurácia NSSDA a 95 %
// horizontal e vertical e, com a escala, o PEC da classe obtida (sem classificação, o da
// classe D). Nenhuma antes de uma execução.
QVector<LinhaTolerancia> ToleranciasDaAnalise(const QString& idAnalise);
// Análise do gráfico aberto pela janela 'classeJanelaDona' ("TFincra" → "incra"); sem dona
// conhecida, a primeira do registro que usa esse gráfico.
QString AnaliseDoGrafico(TipoGrafico tipo, const QString& classeJanelaDona = {});

// Valores lidos da tabela: um rótulo (a chave) por registro, em ordem de chave, e uma lista
// de valores por série (vazio = 0); as tolerâncias vêm do registro de resultados.
struct DadosGrafico {
    QStringList rotulos;
    QVector<QVector<double>> valores;
    QVector<LinhaTolerancia> tolerancias;
};

// Lê todos os registros (excluídos também). A tabela fechada é aberta e fechada de novo;
// a aberta fica como está (posição e edição pendente da janela de análise intactas).
DadosGrafico LerDados(Tabela& tabela, const DefinicaoGrafico& d);
// Os valores do gráfico 'tipo' (sem as tolerâncias): da sua tabela ou, no gráfico que lê o
// resultado, dos pontos da última execução dos padrões internacionais (todos, excluídos
// também, na ordem da tabela; nenhum antes de uma execução).
DadosGrafico LerValores(TipoGrafico tipo);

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

// Escala do eixo vertical para as séries dadas (as visíveis) e os valores de 'incluir' (as
// tolerâncias), sempre com o zero, de onde as barras partem; valores não finitos não contam.
EscalaEixo EscalaVertical(const QVector<const QVector<double>*>& series, bool denso,
                          const QVector<double>& incluir = {});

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

// Forma do gráfico: barras enquanto cabem legíveis; acima disso, cada série vira a linha dos
// seus valores absolutos em ordem crescente (a curva dos erros), com as tolerâncias.
enum class FormaGrafico { Barras, Linha };
inline constexpr int MaximoPontosBarras = 200;
FormaGrafico FormaPara(int registros);
QString NomeForma(FormaGrafico f); // "barras" ou "linha"

// Valores absolutos em ordem crescente (não finitos contam como 0).
QVector<double> OrdenadosPeloErro(const QVector<double>& valores);
// Redução por coluna de pixels: os valores de índice i caem na coluna i·largura/n; de cada
// coluna ficam o menor e o maior (na ordem dos índices, um só se coincidem), de modo que
// nenhum extremo some e há no máximo dois pontos por coluna. x é o índice do valor.
// Com n ≤ 2·largura, ficam todos.
QVector<QPointF> ReduzirPorColuna(const QVector<double>& valores, int largura);
// Posição de um índice no eixo da linha: a porcentagem dos pontos com erro até ele (1..100).
inline double PorcentagemDoIndice(double indice, int n) { return n > 0 ? 100.0 * (indice + 1) / n : 0; }
QString TituloEixoXLinha();

// Formato do arquivo do gráfico pelo nome: .png, .svg, .pdf; .jpg, .jpeg e qualquer outro, JPEG.
enum class FormatoGrafico { Jpeg, Png, Svg, Pdf };
FormatoGrafico FormatoPeloNome(const QString& caminho);
QString NomeFormato(FormatoGrafico f);     // "JPEG", "PNG", "SVG", "PDF"
QString ExtensaoFormato(FormatoGrafico f); // ".jpg", ".png", ".svg", ".pdf"

} // namespace graficos
