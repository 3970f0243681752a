/*
 * Declares the options dialog, whose controls hold the calculation choices as marks, texts and
 * positions. Textos() gathers that state in a TextosOpcoes, the form that the functions of
 * aplicar_opcoes turn into a TOpcoes record.
 */
#pragma once
// Diálogo "Opções": as escolhas de cálculo partilhadas pelas análises.
#include <QDialog>

#include "options/aplicar_opcoes.h"

// Forward declarations are enough here because the class only keeps pointers to these types; code
// that creates or reads the widgets needs their full headers.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class GrupoRadio;

class TFopcoes : public QDialog {
    Q_OBJECT
public:
    explicit TFopcoes(QWidget* dono = nullptr);

    // O estado atual dos controles.
    TextosOpcoes Textos() const;

public slots:
    void FormCreate();
    void BitBtn1Click(); // "Aplicar"
    void BitBtn2Click(); // "Cancelar"
    void RadioGroup3Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTabWidget* PageControl1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    GrupoRadio* RadioGroup1 = nullptr;
    GrupoRadio* RadioGroup2 = nullptr;
    GrupoRadio* RadioGroup3 = nullptr;
    GrupoRadio* RadioGroup4 = nullptr;
    GrupoRadio* RadioGroup5 = nullptr;
    GrupoRadio* RadioGroup6 = nullptr;
    GrupoRadio* RadioGroup7 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
