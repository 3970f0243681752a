#pragma once
// Peças comuns das janelas de análise: grades de texto com células fixas, aplicação da tela
// de uma execução aos controles pelo nome, caixas de recusa, cópia de célula com Ctrl+C e a
// grade de dados ligada à tabela de pontos com as cores de outlier e de exclusão.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "analysis/descricao_analise.h"
#include "analysis/tela.h"
#include "entry/Umodelo_tabela.h"

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class GradeTabela;

namespace janela_analise {

// Grade de textos no estilo das grades da janela: 'fixasColunas'/'fixasLinhas' pintadas como
// cabeçalho, sem edição, sem cabeçalhos do Qt. Endereço [coluna, linha] como nas Telas.
QTableWidget* CriarGrade(QWidget* pai, const QString& nome, int colunas, int linhas, int fixasColunas = 1,
                         int fixasLinhas = 1);
void TextoCelula(QTableWidget* g, int coluna, int linha, const QString& texto);
QString TextoCelula(const QTableWidget* g, int coluna, int linha);
// Dá a cada coluna a largura padrão (ou a de 'larguras', quando houver) e ajusta o tamanho
// da grade às suas linhas e colunas.
void AjustarGrade(QTableWidget* g, int larguraColuna, const QVector<int>& larguras = {});

// Rótulo com nome e texto, do tamanho do texto; o leiaute da página lhe dá o lugar.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto);

// Aplica a tela: células escritas (as nulas ficam como estão), rótulos, visibilidade,
// habilitação, a barra de progresso e os lugares dos blocos.
void AplicarTela(QWidget* janela, const Tela& t);
// Leva a peça ao lugar dado (1 = o primeiro) na caixa de bloco que a contém (direto ou numa
// linha da caixa) e o registra na propriedade PropriedadeLugar (a peça que se arruma sozinha,
// como o marcador da escala, a lê).
inline constexpr char PropriedadeLugar[] = "lugar";
inline constexpr char PropriedadeBloco[] = "bloco";
void ColocarNoLugar(QWidget* w, int lugar);
// Marca a caixa cujos itens a execução ordena por lugar.
void MarcarBloco(QBoxLayout* caixa);
// Texto do rótulo como a tela o traz; o retorno de carro vira quebra de linha na tela.
QString TextoParaRotulo(const QString& texto);

// Aviso ou erro tipado (OK e Cancelar) ou a caixa de erro padrão.
void MostrarRecusa(QWidget* pai, const Recusa& r);

// Ctrl+C numa grade: copia a seleção como texto de planilha (copia_grade::TextoSelecao).
bool CopiarCelulaSelecionada(QTableWidget* g);

// Desenha em cinza o texto das células em que 'esmaecida(coluna)' é verdadeiro.
class DelegadoEsmaecido : public QStyledItemDelegate {
public:
    DelegadoEsmaecido(std::function<bool(int coluna)> esmaecida, QObject* pai)
        : QStyledItemDelegate(pai), m_esmaecida(std::move(esmaecida))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    std::function<bool(int)> m_esmaecida;
};
QColor CorEsmaecida();

// Modelo da grade de dados das análises: as cores de linha (outlier ciano, excluído cinza,
// a exclusão vence) e a coluna de exclusão em creme quando a linha não tem cor própria.
class ModeloAnalise : public ModeloTabela {
    Q_OBJECT
public:
    ModeloAnalise(Tabela& tabela, QVector<ColunaGrade> colunas, const QString& campoExclusao, QObject* pai = nullptr);
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    int m_colunaExclusao = -1;
};
QColor CorCreme();

// Painel do topo (Panel1): título e caixa do valor de teste, Calcular, contagens e a barra.
struct Topo {
    QString titulo;       // Label4
    QString rotuloValor;  // legenda antes de ComboBox1
    QString prefixoValor; // "1/" antes da caixa; vazio: nenhum
    QStringList itens;    // itens de ComboBox1
    QString textoCalcular;
    QString totalPontos, pontosExcluidos; // Label10 e Label11
};

// Uma página do conjunto de páginas da janela.
struct Pagina {
    QWidget* pagina;
    QString titulo;
};

// Página de normalidade das análises de uma lista (TabSheet1): os blocos Jarque-Bera e
// Shapiro-Wilk lado a lado; a execução põe o que usa no primeiro lugar e esconde o outro.
struct NormalidadeUmaLista {
    int larguraJarqueBera = 700;    // largura mínima do bloco Jarque-Bera (no máximo 360)
    QString bcalc, wcalc, pvalor;   // textos iniciais de Label18, Label6 e Label8
    int larguraRotulosShapiro = -1; // -1: do tamanho do texto
    bool shapiroOculto = true;      // o bloco Shapiro-Wilk começa escondido
};

// Parte de baixo das janelas: à esquerda a grade de estatísticas (com os botões de exclusão,
// quando houver), à direita a grade de dados.
struct ParteInferior {
    int colunasEstatisticas = 2;
    int larguraEstatisticas = 100;
    int linhasEstatisticas = 12; // sem a linha de outliers: 11
    QString dicaExcluirOutliers; // dica de SpeedButton1; vazia: sem os dois botões
    QVector<ColunaGrade> colunasDados;
};

// Base das janelas de análise: a grade de dados ligada à tabela (DBGrid1, sem inclusão nem
// exclusão de registros), a grade de estatísticas com Ctrl+C (StringGrid4), a barra de
// progresso (ProgressBar1), a execução com a tela aplicada, os dois botões de exclusão,
// a janela de gráfico e o fechamento que fecha a tabela.
class JanelaAnalise : public QWidget {
    Q_OBJECT
public:
    ModeloAnalise* Modelo() const { return m_modelo; }

public slots:
    virtual void FormShow() = 0;     // textos fixos, a cada vez que a janela aparece
    virtual void BitBtn1Click() = 0; // Calcular
    void BitBtn2Click();             // gráfico das discrepâncias
    void SpeedButton1Click();        // excluir os outliers
    void SpeedButton2Click();        // desmarcar todas as exclusões

protected:
    JanelaAnalise(QWidget* dono, Tabela& tabela, const QString& campoExclusao);

    GradeTabela* CriarGradeDados(QWidget* pai, QVector<ColunaGrade> colunas);
    QTableWidget* CriarGradeEstatisticas(QWidget* pai, int colunas, int largura, int linhas = 12);
    // A barra (ProgressBar1) e, ao lado, o botão "Cancelar" (BtnCancelar), à vista só durante
    // uma execução.
    QWidget* CriarBarraProgresso(QWidget* pai);
    // Panel1, filho da janela; 'extras' acrescenta controles entre a caixa do valor e Calcular.
    QWidget* CriarTopo(const Topo& t, const std::function<void(QWidget* painel, QHBoxLayout* l)>& extras = {});
    // Peças do topo: BitBtn1 ligado a BitBtn1Click e a coluna com Label10 e Label11.
    QPushButton* CriarBotaoCalcular(QWidget* pai, const QString& texto);
    QVBoxLayout* CriarContagem(QWidget* pai, const QString& totalPontos, const QString& pontosExcluidos);
    QWidget* PaginaNormalidadeUmaLista(const NormalidadeUmaLista& n);
    // O conjunto de páginas, filho da janela, aberto na página 'atual'.
    QTabWidget* CriarPaginas(const QString& nome, const QVector<Pagina>& paginas, int atual, int alturaMinima);
    // O divisor de baixo, filho da janela, com o painel de estatísticas e a grade de dados.
    QWidget* CriarParteInferior(const ParteInferior& p);
    // BitBtn2 da página de tendência, em (16, y): abre a janela do gráfico da descrição da análise.
    QPushButton* CriarBotaoGrafico(QWidget* pai, const QString& texto, int y);

    // Confirma a edição pendente da grade de dados; false se a tabela a recusou.
    bool ConfirmarGrade();
    // Roda a execução com a barra à vista e a grade escondida e aplica a tela da execução
    // completa; numa recusa, só mostra a mensagem e deixa a janela como estava antes.
    // Durante a execução os eventos são processados para o botão "Cancelar"; o resto da
    // entrada do usuário é descartado e um pedido de fechar espera o fim da execução.
    void Executar(const std::function<Desfecho(const Retorno&)>& execucao);
    // A execução da análise desta janela pela sua descrição: os parâmetros lidos uma vez dos
    // controles que a descrição nomeia; 'antes' roda dentro da execução, antes dela.
    void ExecutarAnalise(const std::function<void()>& antes = {});
    // Os parâmetros da descrição lidos dos controles (escolha: o item; número: o texto).
    EntradaAnalise EntradaDosControles(const DescricaoAnalise& d) const;
    // SpeedButton1 (excluir os outliers marcados) e SpeedButton2 (desmarcar todas as exclusões).
    void MarcarExclusoes(bool excluirOutliers);
    // Cria na primeira vez e mostra a janela de gráfico registrada com o nome dado.
    void MostrarGrafico(const QString& classe);
    // Ctrl+C na grade de estatísticas.
    void StringGrid4KeyDown(QKeyEvent* e);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    Tabela& m_tabela;
    QString m_campoExclusao;
    ModeloAnalise* m_modelo = nullptr;
    GradeTabela* DBGrid1 = nullptr;
    QTableWidget* StringGrid4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QString m_classeGrafico;
    QPointer<QWidget> m_grafico;
    QTabWidget* m_paginas = nullptr;    // vai para o divisor vertical com a parte de baixo
    const Retorno* m_retorno = nullptr; // a execução em andamento
    bool m_fecharAoTerminar = false;
    int m_alturaPaginas = 0;
};

// Página numa área de rolagem, com o mínimo do seu arranjo: numa janela pequena a rolagem
// alcança o que não cabe.
QScrollArea* PaginaRolavel(QWidget* pagina);

// Arranja a página de padrões: à esquerda 'esquerda' (título e grade de tolerâncias), à direita
// 'alternativas' (pares de título e grade, um abaixo do outro) numa caixa de bloco que a
// execução ordena; o escondido não ocupa lugar. Quando as duas colunas não cabem na largura
// da rolagem, a da direita passa para baixo da da esquerda.
void ArranjarPadroes(QWidget* pagina, const QVector<QWidget*>& esquerda, const QVector<QWidget*>& alternativas);

// Uma linha de coluna do resumo: a legenda e o valor ao lado (sem valor, a legenda ocupa a
// linha inteira); 'respiro' é o espaço acima da linha.
struct LinhaResumo {
    QWidget* legenda;
    QWidget* valor = nullptr;
    int respiro = 0;
};
struct ColunaResumo {
    QVector<LinhaResumo> linhas;
    int larguraLegenda = 0; // 0: coluna de uma peça por linha, com o texto que quebra
    int largura = 300;      // da coluna de legenda e valor
};
// Arranja a página de resumo em colunas lado a lado; o escondido não ocupa lugar.
void ArranjarColunas(QWidget* pagina, const QVector<ColunaResumo>& colunas);

// Arranja a página da tendência: à esquerda o título, a grade t e o botão do gráfico, um
// abaixo do outro; à direita, quando houver, o bloco 'direita'.
void ArranjarTendencia(QWidget* pagina, QWidget* titulo, QTableWidget* grade, QWidget* botao,
                       QWidget* direita = nullptr);

// Rótulos em negrito e em vermelho das páginas.
QLabel* Negrito(QLabel* l);
QLabel* Vermelho(QLabel* l);
// Rótulo em negrito de várias linhas (o veredicto de acurácia), alinhado no alto à esquerda, com
// pelo menos a altura dada; a largura acompanha a página e o texto quebra.
QLabel* RotuloVeredicto(QWidget* pai, const QString& nome, const QString& texto, int altura);

} // namespace janela_analise
