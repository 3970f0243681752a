#pragma once
// Janela de amostragem para controle de qualidade cartográfica: seis cálculos em três páginas.
#include <QWidget>
#include <functional>

#include "sampling/amostragem.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFamostra : public QWidget {
    Q_OBJECT
public:
    explicit TFamostra(QWidget* dono = nullptr);
    ~TFamostra() override;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

private:
    QWidget* PaginaIso();
    QWidget* PaginaProbabilistica();
    QWidget* PaginaNbr();
    // Escreve as caixas de saída do cálculo, ou mostra a mensagem dele e não escreve nada.
    // Antes confere os campos do botão, na ordem: o primeiro recusado para tudo.
    bool Aplicar(std::initializer_list<QWidget*> campos, const std::function<amostragem::Caixas()>& calculo);

    // Campo de entrada conferido ao sair dele e no cálculo; o aviso fica no rótulo abaixo.
    struct Campo {
        QWidget* controle;
        QLineEdit* caixa; // a caixa do texto (a da lista editável, na escala)
        amostragem::TipoCampo tipo;
        QString rotulo;
        QLabel* aviso;
    };
    void RegistrarCampo(QWidget* controle, amostragem::TipoCampo tipo, const QLabel* rotulo, QLabel* aviso);
    // Marca (ou desmarca, com mensagem vazia) o campo.
    void Marcar(const Campo& c, const QString& mensagem);
    QString TextoDoCampo(const Campo& c) const;
    QVector<Campo> m_campos;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QLineEdit* Edit19 = nullptr;
    int m_rotulos = 0; // numeração dos rótulos (Label1, Label2, ...)
};
