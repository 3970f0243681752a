#pragma once
// Padrões internacionais de acurácia posicional (NSSDA, ASPRS 2014 e Edição 2, NMAS e as
// medidas da ISO 19157) sobre a tabela de coordenadas. Entrada tipada -> resultado tipado;
// a tela, o JSON e o relatório saem do resultado. Nada é gravado na tabela.
// Os cálculos são em long double; os números saem em metros (as classes em centímetros).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "analysis/tela.h"

class EscritorJson;

class Tabela;

// Parâmetros do usuário. Ausente: a verificação que depende dele não é feita.
struct EntradaInternacional {
    std::optional<long double> classeHcm;     // classe horizontal (cm)
    std::optional<long double> classeVcm;     // classe vertical (cm)
    std::optional<long double> rmseApoioHcm;  // RMSE do levantamento dos pontos, por eixo (cm)
    std::optional<long double> rmseApoioVcm;  // RMSE do levantamento dos pontos, vertical (cm)
    std::optional<long double> escala;        // denominador da escala
    std::optional<long double> equidistancia; // equidistância das curvas (m)
};

// Um ponto de checagem, com as discrepâncias imagem − campo (m).
struct PontoInternacional {
    QString id;
    bool horizontal = true; // entra na parte horizontal (não excluído)
    bool vertical = true;   // entra na parte vertical (Exc_alt falso)
    bool vegetado = false;  // cobertura do terreno (A3)
    long double dx = 0, dy = 0, dz = 0;
    long double radial = 0;  // √(dx² + dy²)
    bool grosseiroH = false; // erro acima de 3 × o RMSE alvo por eixo
    bool grosseiroV = false; // erro acima de 3 × o RMSE alvo vertical
};

// Estatísticas de uma componente (m).
struct EstatisticaComponente {
    int n = 0;
    long double media = 0;
    long double desvio = 0; // centrado na média, divisor n − 1
    long double rmse = 0;   // √(Σd²/n)
};

// Percentis empíricos por posto (o menor valor com ao menos p % dos valores até ele).
struct Percentis {
    long double p68 = 0, p90 = 0, p95 = 0;
};

struct ResultadoInternacional {
    bool executado = false;
    EntradaInternacional entrada;
    int pontosTotal = 0;
    int pontosH = 0, pontosV = 0, pontosVNaoVegetados = 0, pontosVVegetados = 0;

    EstatisticaComponente x, y, z, zNaoVegetado, zVegetado;
    long double rmseR = 0, rmse3D = 0;
    long double nmadZ = 0;
    long double mediaRadial = 0; // incerteza posicional média (ISO 19157 n.º 28)
    Percentis percentisZ, percentisRadial;

    // NSSDA
    long double razaoXY = 1;
    bool nssdaAplicavel = true;
    bool nssdaRazaoUm = true;       // RMSE_x = RMSE_y: 1,7308 × RMSE_r
    long double nssdaAcuraciaR = 0; // ou o percentil 95 empírico do erro radial
    long double nssdaAcuraciaZ = 0;
    bool nssdaTestado = false; // 20 pontos ou mais

    // ASPRS 2014 (Edição 1)
    std::optional<bool> asprs2014H, asprs2014V;
    long double asprs2014Acuracia95H = 0;
    long double asprs2014Nva95 = 0;
    std::optional<long double> asprs2014Vva95;           // percentil 95 de |dz| dos vegetados
    std::optional<bool> asprs2014Vva;                    // VVA ≤ 3 × classe
    bool asprs2014ApoioH = true, asprs2014ApoioV = true; // três vezes mais acurados

    // ASPRS Edição 2
    long double rmseHProduto = 0, rmseVProduto = 0; // com a acurácia do levantamento
    std::optional<long double> rmseVVegetado;
    std::optional<bool> asprs2023H, asprs2023V;
    bool asprs2023ApoioH = true, asprs2023ApoioV = true; // duas vezes mais acurados
    bool tendenciaX = false, tendenciaY = false, tendenciaZ = false;
    int grosseirosH = 0, grosseirosV = 0;

    // NMAS
    std::optional<long double> nmasLimiteH, nmasLimiteV;
    int nmasForaH = 0, nmasForaV = 0;
    std::optional<bool> nmasH, nmasV;

    // CE / LE
    bool cePrametrico = true; // σ_c = RMSE_r/√2 vale (razão ≥ 0,6)
    long double sigmaC = 0;
    long double ce[5] = {}, ceEmpirico[5] = {};
    long double le[6] = {}, leEmpirico[6] = {};

    // Classes: comuns (cm) e PEC-PCD (A..D) na escala.
    struct LinhaClasse {
        QString classe;
        long double alvoM = 0;
        bool h2014 = false, h2023 = false, v2014 = false, v2023 = false;
        bool temV = false; // há pontos não vegetados
    };
    QVector<LinhaClasse> classes;
    struct LinhaPec {
        QString classe;
        long double pec = 0, ep = 0;
        int dentro = 0;
        bool atende = false;
    };
    QVector<LinhaPec> pec;

    QVector<PontoInternacional> pontos;
};

// Constantes das medidas de CE e LE: níveis (%) e fatores, com os identificadores ISO 19157.
struct Medida {
    const char* nome;
    long double nivel; // %
    long double fator;
    int iso;
};
extern const Medida MedidasCe[5];
extern const Medida MedidasLe[6];

// Percentil por posto de valores não negativos (nível em décimos de %: 950 = 95 %),
// por seleção; 'v' é reordenado.
long double PercentilPosto(QVector<long double>& v, int nivelDecimos);

// Estatísticas de uma lista de discrepâncias.
EstatisticaComponente Estatisticas(const QVector<long double>& d);

// O cálculo inteiro sobre os pontos dados; 'pontos' volta com os grosseiros marcados.
ResultadoInternacional CalcularInternacional(QVector<PontoInternacional> pontos, const EntradaInternacional& e);

// Pontos lidos da tabela de coordenadas (aberta aqui se preciso, fechada como estava).
QVector<PontoInternacional> PontosDaTabela(Tabela& t);

// Mínimo de pontos em cada parte.
constexpr int MinimoPontosInternacional = 3;

// Lê a tabela, confere os mínimos e calcula; a recusa vem com a mensagem.
Desfecho ExecutarInternacional(Tabela& t, const EntradaInternacional& e, ResultadoInternacional& r);

// Tela da janela: rótulos do resumo e uma grade por página.
Tela TelaInternacional(const ResultadoInternacional& r);
// Nomes dos rótulos do resumo (veredicto do CLI, na ordem das quatro chaves).
inline const QString RotuloInternacionalAcuracia = QStringLiteral("LabelAsprs2023");
inline const QString RotuloInternacionalNssda = QStringLiteral("LabelNssda");
inline const QString RotuloInternacionalCeLe = QStringLiteral("LabelCeLe");
inline const QString RotuloInternacionalTendencia = QStringLiteral("LabelTendencia");
// Nomes e títulos das páginas da janela, na ordem.
struct PaginaInternacional {
    QString grade;
    QString titulo;
    QString nota; // rótulo de nota da página (nome)
};
const QVector<PaginaInternacional>& PaginasInternacional();

// JSON do CLI: os números do resultado e os pontos.
QJsonObject ResultadoInternacionalJson(const ResultadoInternacional& r);
QJsonArray PontosInternacionalJson(const ResultadoInternacional& r);
// Os mesmos pontos, escritos direto no JSON de saída.
void EscreverPontosInternacional(const ResultadoInternacional& r, EscritorJson& j);

// Número em metros como o programa mostra (formato geral, arredondado a 0,1 mm).
QString TextoMetros(long double v);

// Último resultado, lido pelo relatório.
extern ResultadoInternacional ResultadoInternacionalAtual;
