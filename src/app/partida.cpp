/*
 * Prepares the installation before any window exists, then runs the Qt event loop around a
 * maximised main window.
 */
#include "app/partida.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "core/erro.h"
#include "data/Tdm.h"
#include "data/instalacao.h"

int ExecutarTarvik(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    try {
        PrepararInstalacao();
    } catch (const ErroTarvik& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tarvik"), e.Mensagem());
        return 1;
    }
    Tdm modulo;
    dm = &modulo;
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    w.showMaximized();
    const int r = app.exec();
    // The module lives on this stack frame, so the global pointer is cleared before it dies.
    dm = nullptr;
    return r;
}
