#pragma once
// Janela principal: a moldura de várias janelas, com o menu e a barra de ferramentas de
// onde todas as outras janelas se abrem. Antes de abrir a sua janela, quase todo comando
// fecha todas as janelas filhas, da última para a primeira.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "data/presenca.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* pai = nullptr);
    ~TForm1() override;

    QMdiArea* AreaFilhas() const { return m_area; }
    // Referência da janela de uma classe; nullptr enquanto não existe.
    QWidget* Janela(const QString& classe) const;
    // Ação do menu pelo nome do item ("Novo1", "Opes1"…).
    QAction* Acao(const QString& nome) const;

    // Passo da partida: os diálogos de importação, de exportação e de opções, nesta ordem.
    void CriarDialogos();
    // Fecha as janelas filhas da última para a primeira; false se alguma recusou fechar.
    bool FecharJanelasFilhas();
    // Mostra uma janela como filha maximizada na área de janelas; a moldura é liberada
    // quando a janela fecha. Serve também às janelas que abrem outras (gráficos).
    QMdiSubWindow* MostrarFilha(QWidget* janela, const QString& classe);

    // Escolha de arquivo dos comandos de projeto; vazio = cancelado. Os testes trocam.
    struct PedidoArquivo {
        bool salvar = false;
        QString titulo;
        QString nomeProposto;
        QString filtro;
        QString pasta;
    };
    std::function<QString(const PedidoArquivo&)> escolherArquivo;

    // Barra de estado: pasta do projeto (ou a da instalação), contagens e a última análise.
    QString TextoEstado() const;
    // Projetos recentes do menu Arquivo, do mais recente ao mais antigo.
    QMenu* MenuRecentes() const { return m_recentes; }

public slots:
    void FormShow();
    void Novo1Click();
    void Abrir1Click();
    void Salvar1Click();
    void Exportar1Click();
    void Fechar1Click();
    void Coordenadas1Click();
    void Distncias1Click();
    void Importa1Click();
    void ImportarSIG1Click();
    void ExportarSig1Click();
    void DecretoLeiPosies1Click();
    void DecretoLei1Click();
    void NBRdistncias1Click();
    void NBR131331Click();
    void INCRA1Click();
    void Opes1Click();
    void NmerodaAmostra1Click();
    void Exibir1Click();
    void INCRAGeorreferenciamento1Click();
    void Ajuda2Click();
    void RefernciaTerica1Click();
    void Sobre1Click();
    void ReportarErrodoTarvik1Click();
    // Relê as contagens das tabelas e refaz a barra de estado.
    void AtualizarEstado();
    // Abre um projeto recente como "Abrir Projeto" abriria a pasta.
    void AbrirRecente(const QString& pasta);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriarMenus();
    QWidget* AbrirFilha(const QString& classe);
    QWidget* MostrarDialogo(const QString& classe);
    // Comandos que antes fecham todas as janelas filhas; nada abre se alguma recusou.
    void FecharEAbrirFilha(const QString& classe);
    void FecharEMostrarDialogo(const QString& classe);
    // Comandos de projeto: fecha as filhas e pede o arquivo; vazio = o comando para.
    QString PedirArquivoDoProjeto(bool salvar, const QString& titulo, const QString& filtro);
    QWidget* CriarDialogoDaPartida(const QString& classe);
    QString EscolherArquivoPadrao(const PedidoArquivo& p);
    QString PastaDoProjeto() const;
    // Marca de presença na pasta do projeto em uso; avisa se outro Tarvik também o tem aberto.
    void AtualizarPresenca();
    void CriarMenuRecentes();
    void MontarRecentes();
    // Projeto passou a ser 'pasta' (novo, abrir, salvar): lembrado e mostrado na barra.
    // 'mesmosDados': salvar copia os dados, a última análise continua valendo.
    void ProjetoEmUso(const QString& pasta, bool mesmosDados = false);
    void AnaliseExecutada(const QString& classe, bool concluida);

    QMdiArea* m_area = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QHash<QString, QPointer<QWidget>> m_janelas;
    bool m_mostrada = false;
    MarcaPresenca m_presenca;
    QMenu* m_recentes = nullptr;
    QLabel* m_estado = nullptr;
    QString m_ultimaAnalise;
    QString m_arquivoPronto; // arquivo já escolhido (projeto recente): o diálogo não abre
};

// A janela principal do programa (nullptr fora da execução).
extern TForm1* Form1;
