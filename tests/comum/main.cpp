// Programa principal dos testes: pasta de instalação temporária, para que nenhum teste toque
// na pasta pessoal de verdade. Os de janelas (TARVIK_TESTE_JANELAS) rodam na plataforma sem
// tela; os de lógica só com o Qt Core, sem plataforma gráfica nenhuma.
#ifdef TARVIK_TESTE_JANELAS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

int main(int argc, char** argv)
{
#ifdef TARVIK_TESTE_JANELAS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTemporaryDir raiz;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(raiz.path() + QStringLiteral("/xdg"));
        QFile::setPermissions(raiz.path() + QStringLiteral("/xdg"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (raiz.path() + QStringLiteral("/xdg")).toLocal8Bit());
    }
    qputenv("TARVIK_HOME", (raiz.path() + QStringLiteral("/Tarvik")).toLocal8Bit());
    qputenv("HOME", (raiz.path() + QStringLiteral("/casa")).toLocal8Bit());
#ifdef TARVIK_TESTE_JANELAS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
