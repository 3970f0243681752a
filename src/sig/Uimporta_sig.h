#pragma once
// Diálogo "Importar de camada SIG": escolhe o arquivo, a camada e os campos, mostra a prévia
// das linhas como vão ficar na tabela de coordenadas e importa todos os pontos ou nenhum.
#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace sig {
struct ParametrosImportacaoSig;
}

class TFimporta_sig : public QDialog {
    Q_OBJECT
public:
    explicit TFimporta_sig(QWidget* dono = nullptr);

    // Quem mostra o diálogo de arquivo: devolve o caminho escolhido ou vazio (os testes trocam).
    using Escolha = std::function<QString(QFileDialog&)>;
    void TrocarEscolha(Escolha escolha);

public slots:
    void ProcurarTeste();
    void ProcurarReferencia();
    void LerArquivoTeste(); // enche as camadas e os campos
    void LerArquivoReferencia();
    void TrocarModo();
    void MostrarPrevia();
    void Importar();

private:
    bool Parametros(sig::ParametrosImportacaoSig& p);
    void EncherCampos(const QString& arquivo, const QString& camada, const QList<QComboBox*>& listas);

    QLineEdit* EditArquivo = nullptr;
    QComboBox* ComboCamada = nullptr;
    QComboBox* ComboChave = nullptr;
    QComboBox* ComboDescricao = nullptr;
    QRadioButton* RadioUmaCamada = nullptr;
    QRadioButton* RadioDuasCamadas = nullptr;
    QGroupBox* GrupoCampos = nullptr;
    QList<QComboBox*> CombosCoordenadas; // XT, YT, ZT, XR, YR, ZR
    QGroupBox* GrupoReferencia = nullptr;
    QLineEdit* EditReferencia = nullptr;
    QComboBox* ComboCamadaReferencia = nullptr;
    QComboBox* ComboChaveReferencia = nullptr;
    QComboBox* ComboZTeste = nullptr;
    QComboBox* ComboZReferencia = nullptr;
    QRadioButton* RadioParearChave = nullptr;
    QRadioButton* RadioParearDistancia = nullptr;
    QDoubleSpinBox* EditDistancia = nullptr;
    QTableWidget* TabelaPrevia = nullptr;
    QLabel* LabelResumo = nullptr;
    QPushButton* BotaoPrevia = nullptr;
    QPushButton* BotaoImportar = nullptr;
    QPushButton* BotaoCancelar = nullptr;
    QFileDialog* DialogoArquivo = nullptr;
    Escolha m_escolha;
};
