#include "app/Usub_janela.h"

#include <QCloseEvent>

SubJanela::SubJanela(QWidget* janela, const QString& classe, QWidget* pai) : QMdiSubWindow(pai), m_classe(classe)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("moldura_") + classe);
    setWidget(janela);
    setWindowTitle(janela->windowTitle());
    setWindowIcon(janela->windowIcon());
    janela->installEventFilter(this);
}

void SubJanela::closeEvent(QCloseEvent* e)
{
    m_fechando = true;
    QMdiSubWindow::closeEvent(e); // fecha a janela de dentro; ela pode recusar
    m_fechando = false;
    if (e->isAccepted() && !m_avisada) {
        m_avisada = true;
        emit fechada(m_classe);
    }
}

bool SubJanela::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == widget() && evento->type() == QEvent::Close && !m_fechando) {
        // A janela pediu para fechar: trata o pedido e, aceito, fecha a moldura junto.
        objeto->event(evento);
        if (evento->isAccepted())
            close();
        return true;
    }
    if (objeto == widget() && evento->type() == QEvent::WindowTitleChange)
        setWindowTitle(widget()->windowTitle());
    return QMdiSubWindow::eventFilter(objeto, evento);
}
