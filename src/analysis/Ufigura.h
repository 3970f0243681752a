#pragma once
// Janela de uma figura dos pontos de checagem (mapa, dispersão, histogramas, Q–Q): zoom com a
// roda, arrasto, dica com o ponto, impressão e "Salvar imagem". E o botão "Gráficos" das janelas
// de análise, com o menu das figuras da análise.
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "analysis/figuras.h"

class QFileDialog;
class QPrinter;

namespace janela_figura {

// A área que desenha a figura: guarda a figura inteira e a vista (limites de cada painel) e
// prepara o desenho de novo só quando o tamanho ou a vista mudam.
class AreaFigura : public QWidget {
    Q_OBJECT
public:
    AreaFigura(const figuras::DadosFigura& dados, figuras::TipoFigura tipo, QWidget* pai = nullptr);

    void DefinirDados(const figuras::DadosFigura& dados);
    const figuras::DadosFigura& Dados() const { return m_dados; }
    // A figura como está à vista (limites do zoom), inteira, e a preparada para o tamanho atual.
    const figuras::Figura& Vista() const { return m_vista; }
    const figuras::Figura& Preparada();
    // Amplia (fator < 1) ou reduz em volta do pixel, no painel sob ele.
    void Ampliar(double fator, QPointF pixel);
    // Desloca a vista do painel sob 'de' como se o arraste fosse de 'de' a 'para'.
    void Arrastar(QPointF de, QPointF para);
    void VistaInteira();
    // Texto da dica no pixel (vazio: nenhum ponto perto).
    QString DicaEm(QPointF pixel);

protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    figuras::DadosFigura m_dados;
    figuras::TipoFigura m_tipo;
    figuras::Figura m_inteira;
    figuras::Figura m_vista;
    figuras::Figura m_preparada;
    QSize m_tamanhoPreparado;
    bool m_sujo = true;
    bool m_arrastando = false;
    QPointF m_ultimo;
};

class TFfigura : public QWidget {
    Q_OBJECT
public:
    TFfigura(const figuras::DadosFigura& dados, figuras::TipoFigura tipo, QWidget* dono = nullptr);

    AreaFigura* Area() const { return m_area; }
    figuras::TipoFigura Tipo() const { return m_tipo; }
    // Grava a vista atual no arquivo (o formato pela extensão); false com a mensagem se falhou.
    bool SalvarEm(const QString& caminho);
    // Imprime a vista atual na impressora já escolhida; false com a mensagem se falhou.
    bool ImprimirEm(QPrinter& impressora);

    // Diálogos trocáveis nos testes.
    std::function<QString(QFileDialog&)> escolha;
    std::function<bool(QPrinter&, QWidget*)> impressao;

public slots:
    void BtnSalvarClick();   // Salvar imagem
    void BtnImprimirClick(); // Imprimir
    void BtnVistaClick();    // Vista inteira

private:
    figuras::TipoFigura m_tipo;
    AreaFigura* m_area = nullptr;
};

// Botão "Gráficos" (BtnGraficos) de uma janela de análise: o menu lista as figuras da descrição
// da análise da janela (pelo nome da classe) e abre a escolhida; "Barras das discrepâncias"
// chama 'barras' (nulo: o item não aparece). Habilitado quando a análise já rodou.
QPushButton* CriarBotaoGraficos(QWidget* pai, QWidget* janela, std::function<void()> barras);
// Confere de novo se a análise da janela já rodou (depois de uma execução).
void AtualizarBotaoGraficos(QWidget* janela);
// Abre (ou traz à frente, com os dados de agora) a janela da figura do tipo dado da análise da
// janela; nullptr se a análise não tem a figura ou não há dados.
TFfigura* MostrarFigura(QWidget* janela, figuras::TipoFigura tipo);

} // namespace janela_figura
