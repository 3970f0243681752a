/*
 * Builds a borderless grey panel with an image and a version line, then shows it through
 * MostrarAgora, which forces the painting itself because the event loop may not be running yet.
 */
#include "app/Usplash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Uicones.h"

TFsplash::TFsplash(QWidget* pai) : QFrame(pai, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFsplash"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(icones::Figura(QStringLiteral("abertura")));
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("versão 3.5.1  -  2019"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(QStringLiteral("BETA"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addWidget(Image1);
    v->addWidget(Label1);
    v->addWidget(Label2);
    // Fixes the size before the first show, as MostrarAgora centres from rect().
    adjustSize();
}

void TFsplash::MostrarAgora()
{
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    show();
    raise();
    // Paints at once instead of queuing an update, so the panel doesn't stay blank while startup
    // work blocks the thread.
    repaint();
    // Handles pending window events but leaves clicks and keys queued, so no user command runs in
    // the middle of startup.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
