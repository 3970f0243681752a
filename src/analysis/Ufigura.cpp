/*
 * Draws an analysis figure in a widget that zooms and pans, wraps it in a window that saves and
 * prints, and builds the button whose menu opens such windows. AreaFigura keeps the whole figure,
 * the view being edited and the copy prepared for the screen: zoom and drag change the view's
 * limits and mark it dirty, and the next Preparada redoes the copy. Saving and printing start from
 * Vista() and use their own size instead of the screen copy. The button side finds an analysis by
 * the window's object name, so nothing can be offered before that name is set.
 */
#include "analysis/Ufigura.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "analysis/Udesenho_figura.h"
#include "analysis/descricao_analise.h"
#include "app/Uavisos.h"
#include "app/Umensagens.h"
#include "core/erro.h"

namespace janela_figura {

using figuras::Figura;
using figuras::Painel;

// ---------------------------------------------------------------- área

AreaFigura::AreaFigura(const figuras::DadosFigura& dados, figuras::TipoFigura tipo, QWidget* pai)
    : QWidget(pai), m_tipo(tipo)
{
    setObjectName(QStringLiteral("AreaFigura"));
    // Without tracking, move events arrive only while some mouse button is held, which is all that
    // dragging needs.
    setMouseTracking(false);
    setMinimumSize(320, 240);
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself or
    // old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    DefinirDados(dados);
}

// Also serves a window already open, through MostrarFigura. The view restarts from the whole
// figure, so any zoom is lost. The data stay stored because DicaEm looks up points in them by
// index.
void AreaFigura::DefinirDados(const figuras::DadosFigura& dados)
{
    m_dados = dados;
    m_inteira = figuras::MontarFigura(m_tipo, m_dados);
    m_vista = m_inteira;
    m_sujo = true;
    update();
}

// Returns a reference to the member, not a copy: it holds the old limits until the next call after
// a change. Ampliar and Arrastar rely on this, reading from it while they write to m_vista.
const Figura& AreaFigura::Preparada()
{
    // Só a vista ou o tamanho mudados refazem a redução; pintar de novo reaproveita.
    if (m_sujo || m_tamanhoPreparado != size()) {
        m_preparada = figuras::Preparar(m_vista, size());
        m_tamanhoPreparado = size();
        m_sujo = false;
    }
    return m_preparada;
}

void AreaFigura::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    figuras::DesenharFigura(p, Preparada(), size());
}

// A factor below 1 zooms in, above 1 zooms out. With x from 0 to 100 and the cursor at 25, a
// factor of 0.8 gives 5 to 85, and 25 is still a quarter of the way across.
void AreaFigura::Ampliar(double fator, QPointF pixel)
{
    const Figura& f = Preparada();
    const int i = figuras::PainelNoPixel(f, size(), pixel);
    // Written as a negation so that a NaN factor is refused along with zero and negatives.
    if (i < 0 || !(fator > 0))
        return;
    // Limits are read from the prepared figure and written to the view under the same index, so
    // both must have the same panels in the same order.
    const Painel& pn = f.paineis[i];
    const QRectF a = figuras::AreasDosPaineis(f, size())[i];
    // O ponto dos dados sob o cursor fica no lugar.
    const double cx = pn.x.minimo + (pixel.x() - a.left()) / a.width() * (pn.x.maximo - pn.x.minimo);
    // Pixels grow downwards and the data upwards, hence the distance measured from the bottom.
    const double cy = pn.y.minimo + (a.bottom() - pixel.y()) / a.height() * (pn.y.maximo - pn.y.minimo);
    const double x0 = cx + (pn.x.minimo - cx) * fator, x1 = cx + (pn.x.maximo - cx) * fator;
    const double y0 = cy + (pn.y.minimo - cy) * fator, y1 = cy + (pn.y.maximo - cy) * fator;
    // Stops the zoom before the range collapses to nothing; the negated form also stops NaN
    // limits.
    if (!(x1 - x0 > 1e-9) || !(y1 - y0 > 1e-9))
        return;
    figuras::DefinirLimites(m_vista.paineis[i], x0, x1, y0, y1, a.size());
    m_sujo = true;
    update();
}

// Moves the limits against the mouse so the data follow it: 50 pixels to the right in an area 500
// wide showing 0 to 100 gives -10 to 90. Vertically the sign is reversed, because pixel y grows
// downwards. The panel is the one under 'de'; outside any panel nothing moves.
void AreaFigura::Arrastar(QPointF de, QPointF para)
{
    const Figura& f = Preparada();
    const int i = figuras::PainelNoPixel(f, size(), de);
    if (i < 0)
        return;
    const Painel& pn = f.paineis[i];
    const QRectF a = figuras::AreasDosPaineis(f, size())[i];
    const double dx = (para.x() - de.x()) / a.width() * (pn.x.maximo - pn.x.minimo);
    const double dy = (para.y() - de.y()) / a.height() * (pn.y.maximo - pn.y.minimo);
    figuras::DefinirLimites(m_vista.paineis[i], pn.x.minimo - dx, pn.x.maximo - dx, pn.y.minimo + dy, pn.y.maximo + dy,
                            a.size());
    m_sujo = true;
    update();
}

void AreaFigura::VistaInteira()
{
    m_vista = m_inteira;
    m_sujo = true;
    update();
}

QString AreaFigura::DicaEm(QPointF pixel)
{
    const int ponto = figuras::PontoNoPixel(Preparada(), size(), pixel, 7);
    return figuras::DescricaoPonto(m_dados, ponto);
}

void AreaFigura::wheelEvent(QWheelEvent* e)
{
    // A usual wheel notch is 120 units. One notch forward gives a factor of 0.8, one back gives
    // 1.25, which undoes it; finer wheels give fractions of a step.
    const double passos = e->angleDelta().y() / 120.0;
    if (passos != 0)
        Ampliar(std::pow(0.8, passos), e->position());
    e->accept();
}

void AreaFigura::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_arrastando = true;
        m_ultimo = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void AreaFigura::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_arrastando)
        return;
    Arrastar(m_ultimo, e->position());
    // Each call to Arrastar must receive only the step since the last event; keeping the first
    // position would add the earlier movement again.
    m_ultimo = e->position();
}

void AreaFigura::mouseReleaseEvent(QMouseEvent*)
{
    m_arrastando = false;
    unsetCursor();
}

// Qt sends this event in place of the second press, so a double click does not start another drag.
void AreaFigura::mouseDoubleClickEvent(QMouseEvent*) { VistaInteira(); }

bool AreaFigura::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QString t = DicaEm(h->pos());
        if (t.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), t, this);
        // Handled here even with no text, so that QWidget does not show its own fixed tip.
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------- janela

namespace {

// Default for 'escolha'. An empty string means cancelled, and BtnSalvarClick then stops.
QString EscolhaPadrao(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

bool ImpressaoPadrao(QPrinter& impressora, QWidget* pai)
{
    QPrintDialog d(&impressora, pai);
    return d.exec() == QDialog::Accepted;
}

// Tamanho gravado: o da área à vista, com ao menos 1000 pixels de largura.
QSize TamanhoGravado(QSize area)
{
    // Narrower areas are enlarged in proportion: 800 by 600 becomes 1000 by 750. The height never
    // goes below 200, and the width is taken as at least 1 to avoid dividing by zero.
    if (area.width() >= 1000)
        return area;
    const double k = 1000.0 / std::max(1, area.width());
    return QSize(1000, std::max(200, static_cast<int>(std::lround(area.height() * k))));
}

} // namespace

TFfigura::TFfigura(const figuras::DadosFigura& dados, figuras::TipoFigura tipo, QWidget* dono)
    : QWidget(dono), escolha(EscolhaPadrao), impressao(ImpressaoPadrao), m_tipo(tipo)
{
    // MostrarFigura searches for this exact name to reuse the window, so both places must build it
    // the same way.
    setObjectName(QStringLiteral("TFfigura_") + figuras::NomeTipo(tipo));
    // Closing destroys the window, so a later request creates a new one with the initial zoom.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* salvar = new QPushButton(QStringLiteral("Salvar imagem"), this);
    salvar->setObjectName(QStringLiteral("BtnSalvar"));
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("BtnImprimir"));
    auto* vista = new QPushButton(QStringLiteral("Vista inteira"), this);
    vista->setObjectName(QStringLiteral("BtnVista"));
    vista->setToolTip(QStringLiteral("Volta ao zoom inicial (também com duplo clique na figura)."));
    topo->addWidget(salvar);
    topo->addWidget(imprimir);
    topo->addWidget(vista);
    topo->addStretch(1);
    raiz->addLayout(topo);
    m_area = new AreaFigura(dados, tipo, this);
    m_area->setToolTip(QString()); // a dica vem do ponto sob o cursor
    raiz->addWidget(m_area, 1);
    connect(salvar, &QPushButton::clicked, this, &TFfigura::BtnSalvarClick);
    connect(imprimir, &QPushButton::clicked, this, &TFfigura::BtnImprimirClick);
    connect(vista, &QPushButton::clicked, this, &TFfigura::BtnVistaClick);
    setWindowTitle(figuras::LegendaTipo(tipo) + QStringLiteral(" — ") + dados.titulo);
    resize(1000, 680);
}

bool TFfigura::SalvarEm(const QString& caminho)
{
    return mensagens::Proteger(
        this, [&] { figuras::GravarFigura(m_area->Vista(), caminho, TamanhoGravado(m_area->size())); });
}

bool TFfigura::ImprimirEm(QPrinter& impressora)
{
    return mensagens::Proteger(this, [&] {
        QPainter p;
        if (!p.begin(&impressora)) {
            const QString destino =
                impressora.outputFileName().isEmpty() ? impressora.printerName() : impressora.outputFileName();
            throw ErroTarvik(QStringLiteral("Não foi possível imprimir a figura em '%1'.").arg(destino));
        }
        // A figura desenhada com 1000 pixels lógicos de largura, ampliada para a página.
        const QRectF pagina = p.viewport();
        // A page 10000 by 7000 device pixels gives a scale of 10 and a logical size of 1000 by
        // 700. Preparing and drawing must use that same logical size, since the painter does the
        // enlargement.
        const double k = pagina.width() / 1000.0;
        const QSizeF logico(1000, pagina.height() / k);
        p.scale(k, k);
        figuras::DesenharFigura(p, figuras::Preparar(m_area->Vista(), logico), logico);
        p.end();
    });
}

void TFfigura::BtnSalvarClick()
{
    QFileDialog d(this);
    d.setObjectName(QStringLiteral("DialogoSalvarFigura"));
    d.setWindowTitle(QStringLiteral("Salvar imagem"));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilter(figuras::FiltroFormatos());
    d.selectFile(QStringLiteral("Tarvik_") + figuras::NomeTipo(m_tipo));
    QString caminho = escolha(d);
    if (caminho.isEmpty())
        return;
    // Sem extensão: a do filtro escolhido.
    if (!figuras::FormatoPorExtensao(caminho)) {
        // From a filter such as "X (*.jpg *.jpeg)" this takes "jpg", the text between the first
        // "*." and the next space or parenthesis. An unrecognised ending is kept and added to:
        // "mapa.v2" becomes "mapa.v2.jpg".
        const QString filtro = d.selectedNameFilter();
        const int ini = filtro.indexOf(QStringLiteral("*."));
        const QString ext = ini < 0 ? QStringLiteral("png")
                                    : filtro.mid(ini + 2).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0);
        caminho += QLatin1Char('.') + ext;
    }
    SalvarEm(caminho);
}

void TFfigura::BtnImprimirClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    if (impressao(impressora, this))
        ImprimirEm(impressora);
}

void TFfigura::BtnVistaClick() { m_area->VistaInteira(); }

// ---------------------------------------------------------------- botão das análises

namespace {

const DescricaoAnalise* DescricaoDaJanela(QWidget* janela)
{
    return janela ? AnalisePorJanela(janela->objectName()) : nullptr;
}

// False for a null window, for one without a description and for a description without the
// 'executada' function, so callers need no checks of their own.
bool Executada(QWidget* janela)
{
    const DescricaoAnalise* d = DescricaoDaJanela(janela);
    return d && d->executada && d->executada();
}

// Ao aparecer, a janela confere de novo o botão: outro projeto aberto apaga os resultados.
class ConferirAoMostrar : public QObject {
public:
    // The button is the parent, so the filter dies with it and m_botao does not outlive its
    // target.
    ConferirAoMostrar(QPushButton* botao, QWidget* janela) : QObject(botao), m_botao(botao), m_janela(janela) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo == m_janela && e->type() == QEvent::Show)
            m_botao->setEnabled(Executada(m_janela));
        // The event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    QPushButton* m_botao;
    QWidget* m_janela;
};

} // namespace

// Returns null if the window has no such figure, if the data cannot be gathered, or for Barras,
// which the button's menu opens through its own callback.
TFfigura* MostrarFigura(QWidget* janela, figuras::TipoFigura tipo)
{
    const DescricaoAnalise* d = DescricaoDaJanela(janela);
    if (!d || !d->figuras.contains(tipo) || tipo == figuras::TipoFigura::Barras)
        return nullptr;
    figuras::DadosFigura dados;
    // The data are gathered before any window is touched, so a failure leaves an open figure as it
    // was.
    if (!mensagens::Proteger(janela, [&] { dados = figuras::DadosDaAnalise(*d); }))
        return nullptr;
    // Uma janela por tipo: a que já existe recebe os dados de agora.
    auto* f =
        janela->findChild<TFfigura*>(QStringLiteral("TFfigura_") + figuras::NomeTipo(tipo), Qt::FindDirectChildrenOnly);
    if (f) {
        f->Area()->DefinirDados(dados);
    } else {
        f = new TFfigura(dados, tipo, janela);
        // Having a parent, it would otherwise be embedded in the analysis window; the flag makes
        // it separate while still owned and found as a direct child.
        f->setWindowFlags(Qt::Window);
    }
    f->show();
    f->raise();
    return f;
}

// Without a 'barras' function the Barras entry is left out of the menu. The button's state is
// checked on creation, whenever the window is shown and after each analiseExecutada signal.
QPushButton* CriarBotaoGraficos(QWidget* pai, QWidget* janela, std::function<void()> barras)
{
    auto* b = new QPushButton(QStringLiteral("Gráficos"), pai);
    b->setObjectName(QStringLiteral("BtnGraficos"));
    b->setToolTip(QStringLiteral("Figuras dos pontos de checagem da última execução"));
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("MenuGraficos"));
    b->setMenu(menu);
    // Becomes null if the window is destroyed, so the functions below can run later without
    // touching a dead object.
    QPointer<QWidget> j(janela);
    // O menu é montado ao abrir: a descrição da janela já é conhecida e a lista segue os dados.
    QObject::connect(menu, &QMenu::aboutToShow, b, [menu, j, barras] {
        // Removes the actions of the last opening, which would otherwise pile up as duplicates.
        menu->clear();
        const DescricaoAnalise* d = DescricaoDaJanela(j);
        if (!d)
            return;
        for (const figuras::TipoFigura t : d->figuras) {
            if (t == figuras::TipoFigura::Barras && !barras)
                continue;
            QAction* a = menu->addAction(figuras::LegendaTipo(t));
            a->setObjectName(QStringLiteral("AcaoFigura_") + figuras::NomeTipo(t));
            a->setEnabled(Executada(j));
            QObject::connect(a, &QAction::triggered, menu, [j, t, barras] {
                if (!j)
                    return;
                if (t == figuras::TipoFigura::Barras)
                    barras();
                else
                    MostrarFigura(j, t);
            });
        }
    });
    b->setEnabled(Executada(janela));
    if (janela)
        janela->installEventFilter(new ConferirAoMostrar(b, janela));
    // The signal's arguments are ignored: whichever analysis ran, the button asks again about its
    // own window. With the button as context, the connection ends when it is destroyed.
    QObject::connect(&AvisosTarvik::Instancia(), &AvisosTarvik::analiseExecutada, b,
                     [b, j](const QString&, bool) { b->setEnabled(Executada(j)); });
    return b;
}

// Finds the button by the name given in CriarBotaoGraficos, at any depth; a window without one is
// left alone.
void AtualizarBotaoGraficos(QWidget* janela)
{
    if (!janela)
        return;
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("BtnGraficos")))
        b->setEnabled(Executada(janela));
}

} // namespace janela_figura
