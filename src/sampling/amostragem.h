#pragma once
// Tamanhos de amostra para o controle de qualidade cartográfica: células da amostragem
// espacial, ISO 2859-1 (lote a lote), ISO 2859-2 (lote isolado), populações infinita e
// finita e a amostragem aleatória da NBR 13.133.
//
// Três camadas: os cálculos com valores já lidos, as caixas de saída que cada cálculo
// preenche (nome do controle -> texto) e os botões, que leem os textos digitados (vírgula
// decimal, contagens inteiras) e dão o desfecho; a janela e o CLI calculam pelos botões.
#include <QPair>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

#include "core/desfecho.h"
#include "core/erro.h"
#include "core/texto.h"

namespace amostragem {

// ---------------------------------------------------------------------------------------
// Listas dos controles da janela.

inline constexpr const char* kEscalas[] = {"500",   "1000",  "2000",   "5000",   "10000",
                                           "25000", "50000", "100000", "250000", "1000000"};
inline constexpr const char* kEscalaInicial = "25000";

enum class Nivel { I = 0, II = 1, III = 2 };
inline constexpr const char* kNiveis[] = {"I", "II", "III"};
inline constexpr int kNivelInicial = 1; // "II", indicado pela ET-CQDG

inline constexpr const char* kLqa2859_1[] = {"0,4", "0,65", "1", "1,5", "2,5", "4", "6,5", "10", "15", "25"};
inline constexpr int kLqa2859_1Inicial = 5; // "4"

inline constexpr const char* kLqa2859_2[] = {"1", "4", "10"};
inline constexpr int kLqa2859_2Inicial = 1; // "4"

struct NivelConfianca {
    const char* texto;
    long double z;
};
inline constexpr NivelConfianca kConfiancas[] = {
    {"50%", 0.675L}, {"68,2%", 1.0L}, {"90%", 1.645L}, {"95%", 1.96L}, {"99%", 2.575L}};
inline constexpr int kConfiancaInicial = 2; // "90%"

// ---------------------------------------------------------------------------------------
// Tabelas.

// Última faixa de cada tabela: sem limite superior.
inline constexpr std::int64_t kSemLimite = INT64_MAX;

// ISO 2859-1: letra-código do tamanho da amostra por tamanho do lote (até 'ate', inclusive)
// e nível geral de inspeção I, II, III.
struct FaixaLetraCodigo {
    std::int64_t ate;
    char letra[3];
};
inline constexpr FaixaLetraCodigo kLetrasCodigo[] = {
    {8, {'A', 'A', 'B'}},      {15, {'A', 'B', 'C'}},     {25, {'B', 'C', 'D'}},         {50, {'C', 'D', 'E'}},
    {90, {'C', 'E', 'F'}},     {150, {'D', 'F', 'G'}},    {280, {'E', 'G', 'H'}},        {500, {'F', 'H', 'J'}},
    {1200, {'G', 'J', 'K'}},   {3200, {'H', 'K', 'L'}},   {10000, {'J', 'L', 'M'}},      {35000, {'K', 'M', 'N'}},
    {150000, {'L', 'N', 'P'}}, {500000, {'M', 'P', 'Q'}}, {kSemLimite, {'N', 'Q', 'R'}},
};

// ISO 2859-1, planos de amostragem simples: tamanho n da letra e número de aceitação Ac
// para cada LQA de kLqa2859_1 (mesma ordem). O n é o da letra qualquer que seja o LQA.
struct PlanoLetraCodigo {
    char letra;
    int n;
    int ac[10];
};
inline constexpr PlanoLetraCodigo kPlanos2859_1[] = {
    //          0,4 0,65  1  1,5 2,5  4  6,5 10  15  25
    {'A', 2, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
    {'B', 3, {0, 0, 0, 0, 0, 0, 0, 1, 1, 2}},
    {'C', 5, {0, 0, 0, 0, 0, 0, 1, 1, 2, 3}},
    {'D', 8, {0, 0, 0, 0, 0, 1, 1, 2, 3, 5}},
    {'E', 13, {0, 0, 0, 0, 1, 1, 2, 3, 5, 7}},
    {'F', 20, {0, 0, 0, 1, 1, 2, 3, 5, 7, 10}},
    {'G', 32, {0, 0, 1, 1, 2, 3, 5, 7, 10, 14}},
    {'H', 50, {0, 1, 1, 2, 3, 5, 7, 10, 14, 21}},
    {'J', 80, {1, 1, 2, 3, 5, 7, 10, 14, 21, 21}},
    {'K', 125, {1, 2, 3, 5, 7, 10, 14, 21, 21, 21}},
    {'L', 200, {2, 3, 5, 7, 10, 14, 21, 21, 21, 21}},
    {'M', 315, {3, 5, 7, 10, 14, 21, 21, 21, 21, 21}},
    {'N', 500, {5, 7, 10, 14, 21, 21, 21, 21, 21, 21}},
    {'P', 800, {7, 10, 14, 21, 21, 21, 21, 21, 21, 21}},
    {'Q', 1250, {10, 14, 21, 21, 21, 21, 21, 21, 21, 21}},
    {'R', 2000, {14, 21, 21, 21, 21, 21, 21, 21, 21, 21}},
};

// ISO 2859-2: qualidade limite QL (em centésimos de %) por tamanho do lote e LQA de
// kLqa2859_2 ("1", "4", "10").
struct FaixaQualidadeLimite {
    std::int64_t ate;
    int ql[3];
};
inline constexpr FaixaQualidadeLimite kQualidadesLimite[] = {
    {25, {1250, 3200, 3200}},   {50, {1250, 2000, 3200}},   {150, {800, 2000, 3200}},       {1200, {500, 2000, 3200}},
    {10000, {315, 1250, 2000}}, {150000, {315, 800, 2000}}, {kSemLimite, {200, 800, 2000}},
};

// ISO 2859-2, planos por tamanho do lote e qualidade limite: colunas QL (centésimos de %).
inline constexpr int kColunasQl[] = {200, 315, 500, 800, 1250, 2000, 3200};
struct PlanoLote {
    int n;
    int ac;
};
struct FaixaPlanosLote {
    std::int64_t ate;
    PlanoLote plano[7];
};
inline constexpr FaixaPlanosLote kPlanos2859_2[] = {
    //                 QL 2       3,15       5          8          12,5       20         32
    {25, {{50, 0}, {50, 0}, {28, 0}, {17, 0}, {13, 0}, {9, 0}, {6, 0}}},
    {50, {{50, 0}, {50, 0}, {28, 0}, {22, 0}, {15, 0}, {10, 0}, {6, 0}}},
    {90, {{50, 0}, {44, 0}, {34, 0}, {24, 0}, {16, 0}, {10, 0}, {8, 0}}},
    {150, {{80, 0}, {55, 0}, {38, 0}, {26, 0}, {18, 0}, {13, 0}, {13, 1}}},
    {280, {{95, 0}, {65, 0}, {42, 0}, {28, 0}, {20, 0}, {20, 1}, {13, 1}}},
    {500, {{105, 0}, {80, 0}, {50, 0}, {32, 0}, {32, 1}, {20, 1}, {20, 3}}},
    {1200, {{125, 0}, {125, 1}, {80, 1}, {50, 1}, {32, 1}, {32, 3}, {32, 5}}},
    {3200, {{200, 1}, {125, 1}, {125, 3}, {80, 3}, {50, 3}, {50, 5}, {50, 10}}},
    {10000, {{200, 1}, {200, 3}, {200, 5}, {125, 5}, {80, 5}, {80, 10}, {80, 18}}},
    {35000, {{315, 3}, {315, 5}, {315, 10}, {200, 10}, {125, 10}, {125, 18}, {80, 18}}},
    {150000, {{500, 5}, {500, 10}, {500, 18}, {315, 18}, {200, 18}, {125, 18}, {80, 18}}},
    {500000, {{800, 10}, {800, 18}, {500, 18}, {315, 18}, {200, 18}, {125, 18}, {80, 18}}},
    {kSemLimite, {{1250, 18}, {800, 18}, {500, 18}, {315, 18}, {200, 18}, {125, 18}, {80, 18}}},
};

// ---------------------------------------------------------------------------------------
// Cálculos. Lançam ErroTarvik com mensagem em português para entradas sem sentido
// (zero ou negativas onde só cabem positivos, resultados fora do representável).

// Maior resultado aceito (células ou tamanho de amostra); acima disso a entrada não faz sentido.
inline constexpr long double kMaiorResultado = 1.0e15L;

struct Celulas {
    long double ladoMetros = 0; // lado da célula de 4 cm × 4 cm no terreno
    long double quantidade = 0; // inteiro, arredondado ao par no empate
};
Celulas CalcularCelulas(long double areaKm2, long double escala);
long double LadoCelula(long double escala); // metros no terreno

struct Iso2859_1 {
    char letra = 'A';
    int n = 0;
    int ac = 0;
};
// indiceLqa: posição em kLqa2859_1.
Iso2859_1 CalcularIso2859_1(std::int64_t lote, Nivel nivel, int indiceLqa);

struct Iso2859_2 {
    int ql = 0; // centésimos de %
    int n = 0;
    int ac = 0;
};
// indiceLqa: posição em kLqa2859_2.
Iso2859_2 CalcularIso2859_2(std::int64_t lote, int indiceLqa);

// erroPercentual: porcentagem do desvio padrão populacional.
std::int64_t CalcularPopulacaoInfinita(long double desvio, long double erroPercentual, long double z);
std::int64_t CalcularPopulacaoFinita(std::int64_t populacao, long double desvio, long double erroPercentual,
                                     long double z);
std::int64_t CalcularNbr13133(std::int64_t pontos);

// Posições nas listas a partir de um número (linha de comando: "0.4", "0,65", "4");
// -1 se o valor não está na lista.
int IndiceLqa2859_1(long double lqa);
int IndiceLqa2859_2(long double lqa);
// Nível de confiança a partir do texto da lista ("90%") ou só do número ("90", "68.2").
int IndiceConfianca(const QString& texto);
int IndiceNivel(const QString& texto);

// QL em texto, formato geral ("3,15", "12,5", "32").
QString TextoQl(int qlCentesimos);

// ---------------------------------------------------------------------------------------
// Caixas de saída: nome do controle e texto mostrado, na ordem da janela.

using Caixas = QVector<QPair<QString, QString>>;

Caixas CaixasCelulas(const Celulas& r);
Caixas CaixasIso2859_1(const Iso2859_1& r);
Caixas CaixasIso2859_2(const Iso2859_2& r);
Caixas CaixasPopulacaoInfinita(std::int64_t n);
Caixas CaixasPopulacaoFinita(std::int64_t n);
Caixas CaixasNbr13133(std::int64_t n);

// ---------------------------------------------------------------------------------------
// Leitura dos textos da janela.

// Caixa ou lista vazia: a janela mostra "Dados incoerentes." numa caixa de informação.
class DadosIncoerentes : public ErroTarvik {
public:
    DadosIncoerentes() : ErroTarvik(QStringLiteral("Dados incoerentes.")) {}
};

// Contagem digitada: só algarismos (sinal opcional); lança ErroTarvik
// "'x' não é um valor inteiro válido." para o resto.
std::int64_t LerInteiro(const QString& texto);
QString MensagemInteiro(const QString& texto);

// Conferência de um campo da janela, a mesma ao sair do campo e no botão de cálculo.
enum class TipoCampo { Numero, Inteiro, Lista };
struct ConferenciaCampo {
    QString mensagem;   // vazia: o campo serve
    bool vazio = false; // recusado por estar vazio (os outros, por não ser número)
};
// Nome do campo a partir do rótulo visível ("Área de Estudo (km²):" -> "Área de Estudo (km²)").
QString NomeDoCampo(const QString& rotulo);
// 'exigir': o campo vazio também é recusado (no cálculo; ao sair do campo, vazio ainda serve).
ConferenciaCampo ConferirCampo(const QString& texto, TipoCampo tipo, const QString& rotulo, bool exigir);

// Um por botão da janela, e o CLI calcula pelos mesmos: lê os textos das suas caixas e
// listas (as listas pelo texto do item) e devolve as caixas de saída. Os números com vírgula
// decimal, como na janela; SeparadorDecimal::Qualquer (a linha de comando) aceita também o ponto.
// Lança DadosIncoerentes (vazio) ou ErroTarvik (conversão, valor sem sentido).
Caixas ExecutarCelulas(const QString& area, const QString& escala,
                       SeparadorDecimal separador = SeparadorDecimal::Virgula);
Caixas ExecutarIso2859_1(const QString& celulas, const QString& nivel, const QString& lqa);
Caixas ExecutarIso2859_2(const QString& celulas, const QString& lqa);
Caixas ExecutarPopulacaoInfinita(const QString& desvio, const QString& erro, const QString& confianca,
                                 SeparadorDecimal separador = SeparadorDecimal::Virgula);
Caixas ExecutarPopulacaoFinita(const QString& populacao, const QString& desvio, const QString& erro,
                               const QString& confianca, SeparadorDecimal separador = SeparadorDecimal::Virgula);
Caixas ExecutarNbr13133(const QString& pontos);

// Desfecho de um cálculo: as caixas de saída ou a recusa que a janela mostra
// (Informacao para DadosIncoerentes, ErroPadrao para os outros ErroTarvik).
struct CargaAmostragem {
    Caixas caixas;
};
using DesfechoAmostragem = DesfechoDe<CargaAmostragem>;
DesfechoAmostragem Calcular(const std::function<Caixas()>& calculo);

} // namespace amostragem
