// Programa principal dos testes: plataforma sem tela e pasta de instalação temporária,
// para que nenhum teste toque na pasta pessoal de verdade.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir raiz;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(raiz.path() + QStringLiteral("/xdg"));
        QFile::setPermissions(raiz.path() + QStringLiteral("/xdg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (raiz.path() + QStringLiteral("/xdg")).toLocal8Bit());
    }
    qputenv("TARVIK_HOME", (raiz.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
    qputenv("HOME", (raiz.path() + QStringLiteral("/casa")).toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
