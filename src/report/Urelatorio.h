#pragma once
// Diálogo "Gerar Relatório": relatório das análises do Decreto 89.817 e da NBR 13.133.
// Criado uma vez pela janela principal e só escondido ao fechar: guarda textos e marcas.
#include <QDialog>
#include <QVector>

#include "analysis/descricao_analise.h"
#include "report/relatorio_acuracia.h"

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QPushButton;

class TFrelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFrelatorio(QWidget* dono = nullptr);

    // Caixas marcadas e habilitadas.
    // A mesma seleção pelas regras do registro, com a recusa de uma seleção vazia.
    EscolhaRelatorio Escolha() const;
    TipoRelatorio Tipo() const;

public slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AtualizarCaixas();

    QButtonGroup* m_tipo = nullptr;
    // Uma caixa por análise do registro que alimenta este relatório, na ordem do registro.
    QVector<QCheckBox*> m_caixas;
    QVector<const DescricaoAnalise*> m_analises;
    QFileDialog* SaveDialog1 = nullptr;
};
