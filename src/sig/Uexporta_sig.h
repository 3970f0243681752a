#pragma once
// Diálogo "Exportar para SIG...": grava os pontos de checagem da tabela de coordenadas num
// GeoPackage, Shapefile ou GeoJSON, na posição de referência e com todos os campos, e, se
// pedido, os vetores dos resíduos. Mostra o sistema de coordenadas do projeto e a classe
// da última análise planimétrica, que vão para as camadas.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFexporta_sig : public QDialog {
    Q_OBJECT
public:
    explicit TFexporta_sig(QWidget* dono = nullptr);

    // Quem mostra o diálogo de arquivo: devolve o caminho escolhido ou vazio (cancelado).
    using Escolha = std::function<QString(QFileDialog&)>;
    void TrocarEscolha(Escolha escolha);

public slots:
    void FormShow();
    void SpeedButton1Click(); // procurar o arquivo dos pontos
    void SpeedButton2Click(); // procurar o arquivo dos resíduos
    void ComboBox1Change();   // formato
    void CheckBox1Click();    // gravar os resíduos
    void BitBtn1Click();      // "Exportar"
    void BitBtn2Click();      // "Cancelar"

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label1 = nullptr; // sistema de coordenadas do projeto
    QLabel* Label2 = nullptr; // classe da última análise
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    Escolha m_escolha;
};
