#pragma once
// Diálogo "Importar Dados a partir de um arquivo...": acrescenta pontos lidos de um
// arquivo de texto delimitado a uma das tabelas, ou troca os dela por eles, com uma
// prévia das primeiras linhas. Criado na partida, sem modo, escondido e reaproveitado com
// o que foi escolhido da última vez.
#include <QDialog>
#include <functional>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class GrupoRadio;

class TFimporta : public QDialog {
    Q_OBJECT
public:
    explicit TFimporta(QWidget* dono = nullptr);

    // Quem mostra o diálogo de arquivo: devolve o caminho escolhido ou vazio (cancelado).
    // Os testes trocam por uma escolha fixa.
    using Escolha = std::function<QString(QFileDialog&)>;
    void TrocarEscolha(Escolha escolha);

public slots:
    void SpeedButton1Click(); // procurar o arquivo
    void RadioGroup1Click();  // tipo de arquivo
    void BitBtn1Click();      // "Importar"
    void BitBtn2Click();      // "Cancelar"
    void AtualizarPrevia();   // relê as primeiras linhas com as escolhas de agora

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    GrupoRadio* RadioGroup1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;      // codificação
    QSpinBox* SpinEdit1 = nullptr;       // linhas ignoradas no início
    GrupoRadio* RadioGroup2 = nullptr;   // acrescentar ou substituir
    QTableWidget* StringGrid1 = nullptr; // prévia
    QLabel* LabelPrevia = nullptr;       // arquivo que não pôde ser lido
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    Escolha m_escolha;
    bool m_centrado = false;
};
