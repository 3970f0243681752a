#pragma once
// Diálogo "Gerar Relatório - INCRA": relatório da análise de georreferenciamento.
// Criado uma vez pela janela principal e só escondido ao fechar: guarda os textos.
#include <QDialog>

class QFileDialog;

class TFrelatorio_incra : public QDialog {
    Q_OBJECT
public:
    explicit TFrelatorio_incra(QWidget* dono = nullptr);

public slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QFileDialog* SaveDialog1 = nullptr;
};
