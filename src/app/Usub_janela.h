#pragma once
// Moldura de uma janela filha na área de janelas da principal. Fechar a moldura fecha a
// janela (o seu fechamento fecha a tabela) e a libera; a janela que se fecha sozinha leva
// a moldura junto. O sinal 'fechada' sai na hora do fechamento, antes da liberação.
#include <QMdiSubWindow>

class SubJanela : public QMdiSubWindow {
    Q_OBJECT
public:
    SubJanela(QWidget* janela, const QString& classe, QWidget* pai = nullptr);
    const QString& Classe() const { return m_classe; }

signals:
    void fechada(const QString& classe);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString m_classe;
    bool m_fechando = false;
    bool m_avisada = false;
};
