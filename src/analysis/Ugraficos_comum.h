#pragma once
// Gráficos de barras das discrepâncias: a definição de cada um dos quatro gráficos, a leitura
// dos valores na tabela de pontos, a montagem do QChart, o desenho numa imagem (também sem
// tela, para o CLI) e a janela comum com "Imprimir Gráfico" e "Exportar Imagem".
#include <QChart>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QBarSeries;
class QBarSet;
class QChartView;
class QFileDialog;
class QHBoxLayout;
class QPrinter;
class QPushButton;
class QCategoryAxis;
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
    QColor cor;
};

struct DefinicaoGrafico {
    QString classe;      // "TFgrafico1"
    QString legenda;     // título da janela
    QString titulo;      // título do gráfico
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

// Limites para que muitas barras continuem legíveis.
inline constexpr int MaximoRotulosEixoX = 40;   // rótulos de chave visíveis no eixo horizontal
inline constexpr int MaximoBarrasComBorda = 120; // acima disso, sem contorno preto nas barras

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
    QStringList m_rotulosVisiveis;
    int m_quantidade = 0;
};

// Desenha a vista inteira numa imagem de fundo branco do tamanho dado (o da vista se vazio).
QImage DesenharVista(QChartView* vista, QSize tamanho = {});
// Desenha o gráfico sem tela, num tamanho dado (CLI). Não toma posse do gráfico.
QImage DesenharGrafico(QChart* grafico, QSize tamanho);
// Grava a imagem ("JPG" ou "PNG") de uma vez; ErroTarvik com o nome do arquivo se falhar.
void GravarImagem(const QImage& imagem, const QString& caminho, const char* formato);

// Janela comum dos quatro gráficos. Criada com a janela de análise como dona e liberada com
// ela ou ao ser fechada; a cada vez que é mostrada relê a tabela.
class JanelaGrafico : public QWidget {
    Q_OBJECT
public:
    JanelaGrafico(TipoGrafico tipo, QWidget* dono);
    ~JanelaGrafico() override;

    TipoGrafico Tipo() const { return m_tipo; }
    GraficoDiscrepancias* Grafico() const { return m_grafico; }
    QChartView* Vista() const { return m_vista; }

    // Quem mostra o diálogo de arquivo: devolve o nome escolhido ou vazio (cancelado).
    using EscolhaArquivo = std::function<QString(QFileDialog&)>;
    void TrocarEscolha(EscolhaArquivo escolha) { m_escolha = std::move(escolha); }
    // Quem mostra o diálogo de impressão: devolve se o usuário confirmou.
    using DialogoImpressao = std::function<bool(QPrinter&, QWidget* pai)>;
    void TrocarImpressao(DialogoImpressao dialogo) { m_impressao = std::move(dialogo); }

    // Mostra ou esconde uma série e guarda a escolha para os próximos redesenhos.
    void MostrarSerie(int serie, bool visivel);

public slots:
    void FormShow();
    void BitBtn1Click(); // "Imprimir Gráfico"
    void BitBtn2Click(); // "Exportar Imagem"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Linha acima do gráfico (as caixas de marcar do TFgrafico1 entram antes dos botões).
    QHBoxLayout* Topo() const { return m_topo; }

private:
    void Centralizar();

    TipoGrafico m_tipo;
    QHBoxLayout* m_topo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QChartView* m_vista = nullptr;
    GraficoDiscrepancias* m_grafico = nullptr;
    QFileDialog* SavePictureDialog1 = nullptr;
    QVector<bool> m_visiveis;
    EscolhaArquivo m_escolha;
    DialogoImpressao m_impressao;
    bool m_centralizada = false;
};

// Referência da janela de cada classe de gráfico: nula quando não há janela (ou ela já foi fechada).
QWidget* ReferenciaGrafico(TipoGrafico tipo);

// Botão do gráfico de uma janela de análise: cria a janela de gráfico com a janela de análise
// como dona se a referência é nula (ou é de outra janela), mostra-a e devolve-a.
QWidget* AbrirGrafico(QWidget* janelaAnalise, TipoGrafico tipo);

} // namespace graficos
