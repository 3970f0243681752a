#pragma once
// Janela comum dos cinco gráficos das discrepâncias, com "Imprimir Gráfico" e "Exportar
// Imagem". A definição e os dados vêm de analysis/graficos.h; o desenho, de Udesenho_grafico.h.
#include <QImage>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>

#include "analysis/Udesenho_grafico.h"
#include "analysis/graficos.h"

class QChartView;
class QFileDialog;
class QHBoxLayout;
class QPrinter;
class QPushButton;

namespace graficos {

// Desenha a vista inteira numa imagem de fundo branco do tamanho dado (o da vista se vazio).
QImage DesenharVista(QChartView* vista, QSize tamanho = {});

// Janela comum dos cinco gráficos. Criada com a janela de análise como dona e liberada com
// ela ou ao ser fechada; a cada vez que é mostrada relê a tabela.
class JanelaGrafico : public QWidget {
    Q_OBJECT
public:
    JanelaGrafico(TipoGrafico tipo, QWidget* dono);
    ~JanelaGrafico() override;

    TipoGrafico Tipo() const { return m_tipo; }
    QString Analise() const { return m_analise; }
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
    QString m_analise; // identificador da análise cujas tolerâncias o gráfico mostra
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

// Abre a janela de gráfico 'classe' solta, filha de 'dono' (liberada junto com ele), e a guarda
// em 'janela'; já aberta, só a traz à frente.
void MostrarJanelaSolta(QWidget* dono, QPointer<QWidget>& janela, const QString& classe);

} // namespace graficos
