/*
 * Builds a non-modal dialog and registers its factory during static initialisation, so it can be
 * created by class name. Label3 is a plain label made to act as a link: the event filter turns a
 * left-button release on it into Label3Click, which opens the document. OK only hides the dialog,
 * and each later show centres it again.
 */
#include "app/Usobre.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Udocumentos.h"
#include "app/Uicones.h"
#include "app/Uregistro_janelas.h"

namespace {
const RegistroJanela registro("TFsobre", [](QWidget* dono) { return new TFsobre(dono); });
}

TFsobre::TFsobre(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TFsobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setWindowIcon(icones::Icone(QStringLiteral("tarvik")));
    setModal(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(icones::Figura(QStringLiteral("sobre")));
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("versão 3.5.1   -  2019"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("BETA"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    Label3 = new QLabel(QStringLiteral("Termo de Uso"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont f = Label3->font();
    f.setBold(true);
    f.setUnderline(true);
    Label3->setFont(f);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->installEventFilter(this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    // Hiding directly skips accept(), so neither accepted nor finished is emitted.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::hide);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Image1);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(Label3);
    v->addWidget(OKButton, 0, Qt::AlignCenter);
    // Must follow the layout calls, since the size comes from them; the hidden Label2 takes no
    // space in it.
    setFixedSize(sizeHint());
}

void TFsobre::Label3Click() { documentos::Abrir(this, documentos::ArquivoTermoUso()); }

bool TFsobre::eventFilter(QObject* objeto, QEvent* evento)
{
    // QLabel has no clicked signal, hence the filter. Other buttons fall through to the base
    // class.
    if (objeto == Label3 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Label3Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFsobre::showEvent(QShowEvent* e)
{
    // Both centres are needed because move() sets the top-left corner: on a 1920x1080 screen at
    // the origin, a 400x300 dialog goes to (959-199, 539-149) = (760, 390).
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    QDialog::showEvent(e);
}
