#pragma once
// Caixa "Sobre": criada uma vez e reaproveitada; fechar só a esconde.
#include <QDialog>

class QLabel;
class QPushButton;

class TFsobre : public QDialog {
    Q_OBJECT
public:
    explicit TFsobre(QWidget* dono = nullptr);

public slots:
    void Label3Click(); // "Termo de Uso"

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;
};
