#pragma once
// Janela de entrada de pontos: a grade ligada a uma tabela e os botões de navegação,
// inclusão e exclusão. TFentrada e TFentrada_dist são esta janela com outra tabela.
#include <QPointer>
#include <QWidget>

#include "entry/Umodelo_tabela.h"

class GradeTabela;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Pergunta, pelo serviço de mensagens, se a tabela que outro programa alterou deve ser
// recarregada antes de gravar (política das tabelas usadas pelas janelas).
bool PerguntarRecargaProjeto();

class JanelaEntrada : public QWidget {
    Q_OBJECT
public:
    struct Textos {
        QString classe;         // "TFentrada"
        QString legenda;        // título da janela
        QString cabecalho;      // rótulo de cabeçalho
        QString rotuloPesquisa; // "Pesquisar Ponto:" (nunca mostrado)
        QString icone;
    };

    GradeTabela* Grade() const { return DBGrid1; }
    ModeloTabela* Modelo() const { return m_modelo; }
    Tabela& TabelaDados() const { return m_tabela; }

public slots:
    void FormShow();
    void BitBtn5Click();      // "Adicionar"
    void BitBtn6Click();      // "Deletar"
    void BitBtn1Click();      // "Primeiro"
    void BitBtn2Click();      // "Anterior"
    void BitBtn3Click();      // "Próximo"
    void BitBtn4Click();      // "Último"
    void SpeedButton1Click(); // salvar em arquivo texto
    void SpeedButton2Click(); // apagar todos

protected:
    JanelaEntrada(QWidget* dono, Tabela& tabela, const Textos& textos, QVector<ColunaGrade> colunas);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void RetomarDepoisDeExportar();
    // Antes de excluir: a linha digitada vai para a tabela e é preciso haver o que excluir.
    bool PodeExcluir();

    Tabela& m_tabela;
    ModeloTabela* m_modelo = nullptr;
    GradeTabela* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPointer<QWidget> m_exporta; // diálogo de exportação que está sendo observado
    QString m_chaveExportada;    // registro corrente quando a exportação começou
};

// Colunas das duas janelas (a ordem, os títulos e as larguras da grade).
QVector<ColunaGrade> ColunasEntradaDados();
QVector<ColunaGrade> ColunasEntradaNbr();
