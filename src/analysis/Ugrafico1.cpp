/*
 * Puts three check boxes above the shared discrepancy chart, wired to series 0, 1 and 2 in that
 * order. Each toggle goes through the base class MostrarSerie, which remembers the choice when the
 * chart is rebuilt.
 */
#include "analysis/Ugrafico1.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFgrafico1", [](QWidget* dono) { return new TFgrafico1(dono); });

QCheckBox* Caixa(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    // Checked before any signal is connected, which agrees with the base class, where every series
    // starts visible.
    c->setChecked(true);
    return c;
}
} // namespace

TFgrafico1::TFgrafico1(QWidget* dono) : JanelaGrafico(graficos::TipoGrafico::Planimetrico, dono)
{
    CheckBox1 = Caixa(this, QStringLiteral("CheckBox1"), QStringLiteral("Este (X)"));
    CheckBox2 = Caixa(this, QStringLiteral("CheckBox2"), QStringLiteral("Norte (Y)"));
    CheckBox3 = Caixa(this, QStringLiteral("CheckBox3"), QStringLiteral("Posicional "));
    // Positions 0 to 2 push the base class buttons to the right; the spacing at 3 then falls
    // between boxes and buttons.
    Topo()->insertWidget(0, CheckBox1);
    Topo()->insertWidget(1, CheckBox2);
    Topo()->insertWidget(2, CheckBox3);
    Topo()->insertSpacing(3, 16);
    // toggled: a caixa marcada pelo programa também mostra ou esconde a série.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFgrafico1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TFgrafico1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TFgrafico1::CheckBox3Click);
}

void TFgrafico1::CheckBox1Click() { MostrarSerie(0, CheckBox1->isChecked()); }
void TFgrafico1::CheckBox2Click() { MostrarSerie(1, CheckBox2->isChecked()); }
void TFgrafico1::CheckBox3Click() { MostrarSerie(2, CheckBox3->isChecked()); }
