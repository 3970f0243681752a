#pragma once
// Grupo de botões de rádio com título, itens e índice do item escolhido (-1 = nenhum),
// como o grupo de rádio das janelas do programa. Os botões se chamam <grupo>_0, <grupo>_1…
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVector>

class GrupoRadio : public QGroupBox {
    Q_OBJECT
public:
    GrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, int indice,
               QWidget* pai = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int indice);
    QStringList Items() const;
    QRadioButton* Botao(int indice) const;
    int Quantidade() const { return static_cast<int>(m_botoes.size()); }

signals:
    // Clique num item (também quando o item já estava escolhido).
    void clicado(int indice);

private:
    QButtonGroup m_grupo;
    QVector<QRadioButton*> m_botoes;
};
