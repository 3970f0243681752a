#pragma once
// Diálogo "Exportar dados...": grava uma das tabelas de pontos num arquivo de texto
// delimitado, com as colunas marcadas. Criado na partida, sem modo, escondido e
// reaproveitado com o que foi escolhido da última vez.
#include <QDialog>
#include <functional>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class GrupoRadio;
class Tabela;

class TFexporta : public QDialog {
    Q_OBJECT
public:
    explicit TFexporta(QWidget* dono = nullptr);

    // Aberto por uma janela de entrada: escolhe o tipo da tabela dela e mostra o
    // diálogo. Com 'manterAberta' a exportação deixa a tabela aberta para a janela.
    void MostrarParaTabela(Tabela& tabela, bool manterAberta = true);

    // Quem mostra o diálogo de arquivo: devolve o caminho escolhido ou vazio (cancelado).
    using Escolha = std::function<QString(QFileDialog&)>;
    void TrocarEscolha(Escolha escolha);

public slots:
    void SpeedButton1Click(); // procurar o arquivo
    void RadioGroup1Click();  // "Exportar: "
    void SpeedButton2Click(); // marcar todas as colunas de coordenadas
    void SpeedButton3Click(); // desmarcar todas as colunas de coordenadas
    void SpeedButton4Click(); // marcar todas as colunas de distâncias
    void SpeedButton5Click(); // desmarcar todas as colunas de distâncias
    void BitBtn1Click();      // "Exportar"
    void BitBtn2Click();      // "Cancelar"

protected:
    void hideEvent(QHideEvent* e) override;

private:
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    GrupoRadio* RadioGroup1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QListWidget* CheckListBox2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    Escolha m_escolha;
    bool m_fecharSeAberta = false; // pedido por uma janela de entrada que não quer a tabela aberta
};
