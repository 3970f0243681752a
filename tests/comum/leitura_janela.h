#pragma once
// Leitura dos controles de uma janela pelo nome (objectName), para os testes de janelas.
#include <QLabel>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace apoio {

struct LeituraJanela {
    // O controle pelo nome; a falta dele é uma falha do teste.
    template <typename T>
    static T* Controle(QWidget* janela, const QString& nome)
    {
        T* c = janela->findChild<T*>(nome);
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    static QString Texto(QWidget* janela, const QString& rotulo)
    {
        QLabel* l = Controle<QLabel>(janela, rotulo);
        return l ? l->text() : QString();
    }
    // Célula [coluna, linha] de uma grade.
    static QString Celula(QWidget* janela, const QString& grade, int coluna, int linha)
    {
        QTableWidget* g = Controle<QTableWidget>(janela, grade);
        if (!g || !g->item(linha, coluna))
            return {};
        return g->item(linha, coluna)->text();
    }
    // Escondido pelo próprio controle (a página pode não estar à vista).
    static bool Escondido(QWidget* janela, const QString& nome)
    {
        QWidget* w = Controle<QWidget>(janela, nome);
        return !w || w->isHidden();
    }
};

} // namespace apoio
