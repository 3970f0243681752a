/*
 * Builds a titled column of radio buttons in which the position in the list, the button-group id
 * and the object-name suffix are one number, so the checked id can serve directly as the item
 * index. The constructor fills both the exclusive group and the vector of buttons, and the
 * accessors then read one or the other.
 */
#include "app/Ugrupo_radio.h"

#include <QVBoxLayout>

GrupoRadio::GrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, int indice, QWidget* pai)
    : QGroupBox(titulo, pai)
{
    setObjectName(nome);
    auto* caixa = new QVBoxLayout(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        b->setObjectName(nome + QLatin1Char('_') + QString::number(i));
        m_grupo.addButton(b, i);
        m_botoes.append(b);
        caixa->addWidget(b);
    }
    caixa->addStretch(1);
    SetItemIndex(indice);
    // idClicked follows clicks and not setChecked, so SetItemIndex changes the choice without
    // emitting clicado.
    connect(&m_grupo, &QButtonGroup::idClicked, this, &GrupoRadio::clicado);
}

int GrupoRadio::ItemIndex() const { return m_grupo.checkedId(); }

void GrupoRadio::SetItemIndex(int indice)
{
    if (indice >= 0 && indice < m_botoes.size()) {
        m_botoes[indice]->setChecked(true);
        return;
    }
    // Nenhum escolhido: o grupo exclusivo não deixa desmarcar sem desligar a exclusividade.
    m_grupo.setExclusive(false);
    for (QRadioButton* b : m_botoes)
        b->setChecked(false);
    m_grupo.setExclusive(true);
}

QStringList GrupoRadio::Items() const
{
    QStringList r;
    for (const QRadioButton* b : m_botoes)
        r << b->text();
    return r;
}

QRadioButton* GrupoRadio::Botao(int indice) const
{
    return indice >= 0 && indice < m_botoes.size() ? m_botoes[indice] : nullptr;
}
