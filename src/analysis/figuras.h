#pragma once
// Figuras dos pontos de checagem como dados, em coordenadas dos dados: mapa dos resíduos,
// dispersão dos erros com as tolerâncias, histogramas com a normal ajustada e Q–Q normal.
// A mesma figura serve à janela, ao arquivo (PNG, JPEG, SVG, PDF) e ao CLI; quem desenha só
// traduz o que está aqui. Nada de Qt Gui: as cores são números 0xRRGGBB.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <limits>
#include <optional>

#include "analysis/tipo_figura.h"

struct DescricaoAnalise;

namespace figuras {

using Cor = unsigned; // 0xRRGGBB

// Paleta de Okabe e Ito, segura para quem não distingue vermelho e verde; o amarelo dela fica
// de fora (some no fundo branco).
namespace cores {
inline constexpr Cor Preto = 0x000000;
inline constexpr Cor Laranja = 0xE69F00;
inline constexpr Cor Celeste = 0x56B4E9;
inline constexpr Cor Verde = 0x009E73;
inline constexpr Cor Azul = 0x0072B2;
inline constexpr Cor Vermelhao = 0xD55E00;
inline constexpr Cor Purpura = 0xCC79A7;
inline constexpr Cor Cinza = 0x8C8C8C;
inline constexpr Cor Grade = 0xE3E3E3;
} // namespace cores

// ---------------------------------------------------------------- entrada

enum class Situacao {
    Normal,   // entra no cálculo
    Outlier,  // erro grosseiro (acima do limite de outlier)
    Excluido, // fora do cálculo
};

inline constexpr double SemValor = std::numeric_limits<double>::quiet_NaN();

// Um ponto de checagem: a posição de referência (campo) e as discrepâncias teste − referência.
struct PontoFigura {
    QString chave;
    double e = SemValor, n = SemValor;     // posição; NaN: sem posição (tabela de distâncias)
    double de = 0, dn = 0;                 // planimétricas (m)
    double dz = 0;                         // altura, ou a única discrepância das análises lineares (m)
    Situacao situacao = Situacao::Normal;  // da parte planimétrica (ou da única)
    Situacao situacaoZ = Situacao::Normal; // da parte altimétrica
};

// Uma tolerância: raio de círculo (planimetria) ou limite ± (altura, distância), em metros.
struct Tolerancia {
    QString rotulo; // "PEC classe A", "EP classe A", "Limite Artificial", "PEP"
    double valor = 0;
    Cor cor = cores::Preto;
    bool tracejada = false;
};

struct DadosFigura {
    QString analise;                                                  // id da análise ("decreto-planimetria")
    QString titulo;                                                   // título da análise
    bool planimetrica = false;                                        // de, dn
    bool altimetrica = false;                                         // dz
    QString nomeZ = QStringLiteral("dz");                             // "dz", "Di", "Hi"
    QString tituloZ = QStringLiteral("Discrepância altimétrica (m)"); // título do eixo de dz
    QVector<PontoFigura> pontos;
    QVector<Tolerancia> circulos; // raios das tolerâncias planimétricas
    QVector<Tolerancia> limitesZ; // ± das tolerâncias de dz

    bool TemPosicao() const; // algum ponto tem posição
};

// Pontos e tolerâncias da última execução da análise: a tabela do módulo de dados (aberta aqui
// se preciso, fechada como estava) e o registro de resultados da análise.
DadosFigura DadosDaAnalise(const DescricaoAnalise& d);

// ---------------------------------------------------------------- figura

struct Eixo {
    QString titulo;
    double minimo = 0, maximo = 1;
    QVector<double> marcas; // posições das marcas, dentro de [minimo, maximo]
    QStringList rotulos;    // uma por marca, com vírgula decimal
};

enum class FormaMarca { Circulo, Triangulo, Xis };

struct Marca {
    double x = 0, y = 0;
    Cor cor = cores::Azul;
    FormaMarca forma = FormaMarca::Circulo;
    int ponto = -1; // índice em DadosFigura::pontos (dica da janela); -1: nenhum
};

struct Seta {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Cor cor = cores::Azul;
    int ponto = -1;
    double Comprimento() const;
};

struct Circulo {
    double cx = 0, cy = 0, raio = 0;
    Cor cor = cores::Preto;
    bool tracejado = false;
    QString rotulo;
};

struct Polilinha {
    QVector<QPointF> pontos;
    Cor cor = cores::Preto;
    double espessura = 1.5; // pixels
    bool tracejada = false;
    QString rotulo; // escrito na ponta direita (limites ±); vazio: nenhum
};

struct Barra {
    double x0 = 0, x1 = 0, altura = 0;
    int contagem = 0;
    Cor cor = cores::Celeste;
};

// Rótulo de ponto no mapa: escrito só se não cobre outro (a preparação escolhe).
struct RotuloPonto {
    double x = 0, y = 0;
    QString texto;
    int ponto = -1;
};

struct ItemLegenda {
    enum class Forma { Marca, Linha, Tracejada, Barra, Seta };
    QString texto;
    Cor cor = cores::Preto;
    Forma forma = Forma::Marca;
    FormaMarca marca = FormaMarca::Circulo;
};

// Seta de escala do mapa: uma discrepância de comprimento redondo desenhada com o exagero.
struct SetaEscala {
    double valor = 0;       // discrepância representada (m)
    double comprimento = 0; // no mapa: valor × fator (m de mapa)
    QString texto;          // "0,5 m (exagero 200×)"
};
// Barra de escala do mapa em metros de terreno.
struct BarraEscala {
    double comprimento = 0;
    QString texto; // "500 m"
};
// Escala de cores divergente (dz no mapa altimétrico): -limite..+limite.
struct EscalaCores {
    QString titulo;
    double limite = 1;
    QVector<Cor> cores;  // do mais negativo ao mais positivo, em passos iguais
    QStringList rotulos; // -limite, 0, +limite
};

struct Painel {
    QString titulo;
    Eixo x, y;
    bool eixosIguais = false; // um metro vale o mesmo nos dois eixos
    QVector<Barra> barras;
    QVector<Circulo> circulos;
    QVector<Polilinha> linhas;
    QVector<Seta> setas;
    QVector<Marca> marcas;
    QVector<RotuloPonto> rotulos;
    QVector<ItemLegenda> legenda;
    std::optional<SetaEscala> setaEscala;
    std::optional<BarraEscala> barraEscala;
    std::optional<EscalaCores> escalaCores;
    QStringList notas;           // linhas de texto no canto de cima à esquerda ("n = 40", "média = 0,12 m")
    bool legendaEmbaixo = false; // legenda no canto de baixo à direita (onde os dados não vão)
    bool legendaFora = false;    // legenda à direita, fora da área (muitas tolerâncias)
    int omitidas = 0;            // marcas ou setas que a preparação juntou a outras do mesmo pixel
};

struct Figura {
    TipoFigura tipo = TipoFigura::Mapa;
    QString analise;
    QString titulo;
    QVector<Painel> paineis;
    int pontos = 0;   // pontos da análise
    double fator = 0; // exagero das setas do mapa (0: nenhum)
};

// A figura inteira, sem redução. Barras não é montado aqui (gráfico próprio); um tipo sem
// sentido para os dados (mapa sem posições) devolve uma figura sem painéis.
Figura MontarFigura(TipoFigura tipo, const DadosFigura& d);
// Os tipos que os dados permitem, na ordem da lista dada.
QVector<TipoFigura> TiposPossiveis(const QVector<TipoFigura>& tipos, const DadosFigura& d);

// ---------------------------------------------------------------- disposição e redução

// Margens em pixels em volta da área de desenho de cada painel.
inline constexpr double MargemTitulo = 34;   // título da figura
inline constexpr double MargemEsquerda = 74; // rótulos e título do eixo vertical
inline constexpr double MargemDireita = 18;
inline constexpr double MargemTopo = 26;          // título do painel
inline constexpr double MargemBaixo = 50;         // rótulos e título do eixo horizontal
inline constexpr double LarguraEscalaCores = 70;  // à direita, quando o painel tem escala de cores
inline constexpr double LarguraLegendaFora = 190; // à direita, quando a legenda fica fora da área

// Áreas de desenho (dentro dos eixos) de cada painel numa figura de 'tamanho' pixels.
QVector<QRectF> AreasDosPaineis(const Figura& f, QSizeF tamanho);

// A figura pronta para desenhar em 'tamanho' pixels: eixos iguais ajustados à área, marcas e
// setas juntadas por pixel (os extremos e os outliers sempre ficam), linhas longas reduzidas a
// mínimo e máximo por coluna de pixel e rótulos de ponto que não se cobrem.
Figura Preparar(const Figura& f, QSizeF tamanho);

// Novos limites de um painel (zoom e arrasto da janela), com as marcas refeitas para uma área de
// 'area' pixels.
void DefinirLimites(Painel& p, double x0, double x1, double y0, double y1, QSizeF area);

// Texto da dica de um ponto: a chave, as discrepâncias e a situação.
QString DescricaoPonto(const DadosFigura& d, int ponto);

// Teto de marcas e de setas desenhadas por painel: acima dele a célula de junção cresce.
inline constexpr int MaximoMarcas = 20000;
inline constexpr int MaximoSetas = 12000;

// Maior número de rótulos de ponto escritos num mapa.
inline constexpr int MaximoRotulos = 400;
inline constexpr int MaximoRotulosDenso = 50; // mais de 1000 pontos à vista

// ---------------------------------------------------------------- peças de cálculo

// Classes do histograma: regra de Freedman–Diaconis (largura 2·IQR·n^(−1/3)); com IQR nulo,
// Sturges (⌈log2 n⌉ + 1 classes). Entre 1 e MaximoClasses classes, começando num múltiplo
// da largura.
inline constexpr int MaximoClasses = 120;
struct ClassesHistograma {
    double inicio = 0, largura = 1;
    int quantidade = 1;
    QString regra; // "Freedman–Diaconis" ou "Sturges"
};
ClassesHistograma Classes(const QVector<double>& valores);

// Quantil normal padrão da posição i (0..n−1) de n valores ordenados (Blom: (i + 1 − 3/8)/(n + 1/4)).
double QuantilNormalPosicao(int i, int n);

// Exagero das setas do mapa: um número redondo (1, 2 ou 5 × 10^k) que faz a maior discrepância
// (o percentil 95, que um outlier não domine) medir cerca de 'fracao' da extensão do mapa.
double FatorExagero(const QVector<double>& discrepancias, double extensaoMapa, double fracao = 0.12);
// Eixo de [mn, mx] com marcas redondas (cerca de 'intervalos' intervalos); 'estender' leva os
// limites às marcas de fora.
Eixo EixoAgradavel(double mn, double mx, const QString& titulo, int intervalos, bool estender);
// Número redondo (1, 2 ou 5 × 10^k) mais próximo de v por baixo.
double Redondo(double v);

// Número com vírgula decimal e as casas dadas ("-0" sai "0").
QString TextoDecimal(double v, int decimais);
// Número em metros com as casas que o tamanho pede ("0,25 m", "500 m").
QString TextoEmMetros(double v);

} // namespace figuras
