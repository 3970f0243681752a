#pragma once
// Janela de abertura: sem borda, centralizada, só durante a partida.
#include <QFrame>

class QLabel;

class TFsplash : public QFrame {
    Q_OBJECT
public:
    explicit TFsplash(QWidget* pai = nullptr);

    // Mostra e desenha já, antes do trabalho longo da partida.
    void MostrarAgora();

private:
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};
