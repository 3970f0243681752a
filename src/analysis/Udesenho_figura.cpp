/*
 * Paints figures made of panels with QPainter and turns them into image, SVG or PDF output.
 * DesenharFigura lays out the panel areas and draws each panel through a Mapeamento, which
 * converts data coordinates to pixels; screen images and exported files go through that same
 * routine after Preparar has been applied for the target size. Saving first builds the whole
 * output in memory and then hands it to an atomic write. Hit testing repeats the layout and
 * mapping, so it needs the same figure and size that were drawn.
 */
#include "analysis/Udesenho_figura.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"

namespace figuras {

namespace {

// Forces the top byte to FF so the colour is opaque: 0x336699 becomes 0xFF336699.
QColor Qcor(Cor c) { return QColor::fromRgb(static_cast<QRgb>(c | 0xFF000000u)); }

QFont Fonte(double pixels, bool negrito = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Rounds to whole pixels and keeps at least 1, because Qt requires a positive pixel size; 0.3
    // would otherwise round to 0.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(negrito);
    return f;
}

// Linear map from a panel's data ranges to its pixel area. With x from 0 to 10 over a width of 200
// starting at 50, sx is 20 and X(5) is 150. Y is subtracted from the bottom because pixel rows
// grow downwards: y from 0 to 5 over a height of 100 ending at 300 gives sy 20 and Y(2) = 260.
struct Mapeamento {
    QRectF a;
    double x0, y0, sx, sy;
    Mapeamento(const Painel& p, const QRectF& area) : a(area), x0(p.x.minimo), y0(p.y.minimo)
    {
        const double rx = p.x.maximo - p.x.minimo, ry = p.y.maximo - p.y.minimo;
        // An empty or inverted range falls back to a scale of 1, which avoids dividing by zero.
        sx = rx > 0 ? a.width() / rx : 1;
        sy = ry > 0 ? a.height() / ry : 1;
    }
    double X(double x) const { return a.left() + (x - x0) * sx; }
    double Y(double y) const { return a.bottom() - (y - y0) * sy; }
    QPointF P(double x, double y) const { return {X(x), Y(y)}; }
};

QPen Caneta(Cor c, double largura, bool tracejada = false)
{
    QPen p(Qcor(c), largura);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    // Qt measures dash patterns in pen widths, so a pen 2 wide gives dashes of 12 and gaps of 8.
    if (tracejada)
        p.setDashPattern({6, 4});
    return p;
}

// Draws one symbol centred on c, with r as its nominal half size. The painter's pen and brush are
// left changed, so callers set their own before drawing something else.
void DesenharMarca(QPainter& p, QPointF c, FormaMarca forma, Cor cor, double r)
{
    switch (forma) {
    case FormaMarca::Circulo:
        p.setPen(QPen(Qt::white, r > 2 ? 0.8 : 0));
        // Small circles get no outline at all. The explicit NoPen is needed because a pen of width
        // 0 in Qt still draws a one-pixel line.
        if (r <= 2)
            p.setPen(Qt::NoPen);
        p.setBrush(Qcor(cor));
        p.drawEllipse(c, r, r);
        break;
    case FormaMarca::Triangulo: {
        // The triangle is enlarged relative to the circle: r = 4 gives s = 6, so the apex lies 6
        // above c and the base 3.9 below it, reaching 5.4 to each side.
        const double s = r * 1.5;
        const QPointF t[3] = {c + QPointF(0, -s), c + QPointF(s * 0.9, s * 0.65), c + QPointF(-s * 0.9, s * 0.65)};
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(Qcor(cor));
        p.drawPolygon(t, 3);
        break;
    }
    case FormaMarca::Xis:
        p.setPen(Caneta(cor, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    }
}

// Draws an arrow from a to b with its tip exactly on b. Pen and brush are changed even when the
// arrow is too short to draw.
void DesenharSeta(QPainter& p, QPointF a, QPointF b, Cor cor, double largura)
{
    p.setPen(Caneta(cor, largura));
    p.setBrush(Qcor(cor));
    const QPointF d = b - a;
    const double l = std::hypot(d.x(), d.y());
    // Arrows shorter than half a pixel are dropped, which also keeps the division by l below away
    // from zero.
    if (l < 0.5)
        return;
    // The head is at most 7 long and never more than 45% of the arrow. A length of 10 gives a head
    // of 4.5 and a shaft of 5.5; a length of 100 gives a head of 7.
    const double ponta = std::min(7.0, l * 0.45);
    const QPointF u = d / l, n(-u.y(), u.x());
    const QPointF base = b - u * ponta;
    // The shaft ends at the base of the head, so a thick line does not blunt the point.
    p.drawLine(a, base);
    const QPointF t[3] = {b, base + n * ponta * 0.45, base - n * ponta * 0.45};
    p.setPen(Qt::NoPen);
    p.drawPolygon(t, 3);
}

void DesenharEixos(QPainter& p, const Painel& pn, const Mapeamento& m)
{
    const QRectF& a = m.a;
    // Antialiasing is off for grid, frame and ticks so that thin straight lines stay crisp; it is
    // turned on again before the axis titles, and the data drawn afterwards relies on that.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qcor(cores::Grade), 1));
    for (const double v : pn.x.marcas)
        p.drawLine(QPointF(m.X(v), a.top()), QPointF(m.X(v), a.bottom()));
    for (const double v : pn.y.marcas)
        p.drawLine(QPointF(a.left(), m.Y(v)), QPointF(a.right(), m.Y(v)));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(a);
    p.setFont(Fonte(11));
    const QFontMetricsF fm(p.font());
    for (int i = 0; i < pn.x.marcas.size(); ++i) {
        const double x = m.X(pn.x.marcas[i]);
        p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + 4));
        // value(i) yields an empty string when there are fewer labels than tick marks, so the tick
        // is still drawn, only without text.
        const QString t = pn.x.rotulos.value(i);
        p.drawText(QRectF(x - 60, a.bottom() + 5, 120, fm.height()), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    for (int i = 0; i < pn.y.marcas.size(); ++i) {
        const double y = m.Y(pn.y.marcas[i]);
        p.drawLine(QPointF(a.left() - 4, y), QPointF(a.left(), y));
        // The box ends 6 to the left of the area (-MargemEsquerda + 20 + MargemEsquerda - 26),
        // leaving 2 beyond the 4-long tick.
        p.drawText(QRectF(a.left() - MargemEsquerda + 20, y - fm.height() / 2, MargemEsquerda - 26, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, pn.y.rotulos.value(i));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(Fonte(12));
    p.drawText(QRectF(a.left(), a.bottom() + 22, a.width(), 22), Qt::AlignHCenter | Qt::AlignTop, pn.x.titulo);
    p.save();
    // Moves the origin to the left margin at mid-height and turns it by -90 degrees, so the box
    // centred on zero holds a title that reads upwards. The save and restore around it keep the
    // rotation from affecting later drawing.
    p.translate(a.left() - MargemEsquerda + 4, a.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.height() / 2, 0, a.height(), 18), Qt::AlignHCenter | Qt::AlignTop, pn.y.titulo);
    p.restore();
    p.setFont(Fonte(13, true));
    p.drawText(QRectF(a.left(), a.top() - MargemTopo, a.width(), MargemTopo - 4), Qt::AlignHCenter | Qt::AlignBottom,
               pn.titulo);
}

// Draws the legend box, by default in the upper or lower right corner of the area. It needs the
// rectangle returned by DesenharNotas, so the notes must be drawn first.
void DesenharLegenda(QPainter& p, const Painel& pn, const QRectF& a, const QRectF& notas)
{
    if (pn.legenda.isEmpty())
        return;
    p.setFont(Fonte(11));
    const QFontMetricsF fm(p.font());
    const double linha = fm.height() + 3;
    double largura = 0;
    for (const ItemLegenda& i : pn.legenda)
        largura = std::max(largura, fm.horizontalAdvance(i.texto));
    const double altura = linha * pn.legenda.size() + 8;
    // The offsets leave the right edge 6 inside the area: -largura - 44 + largura + 38 = -6. The
    // extra 38 makes room for the symbol and padding beside the text.
    QRectF caixa(a.right() - largura - 44, pn.legendaEmbaixo ? a.bottom() - altura - 6 : a.top() + 6, largura + 38,
                 altura);
    // The 46 is the gap of 8 plus the padding of 38, so the box ends within LarguraLegendaFora of
    // the area's edge. Here largura also limits the text, which is elided further down, and
    // legendaEmbaixo has no effect.
    if (pn.legendaFora) {
        // Fora da área, à direita: os textos longos são cortados na largura reservada.
        largura = std::min(largura, LarguraLegendaFora - 46);
        caixa = QRectF(a.right() + 8, a.top(), largura + 38, altura);
    } else if (caixa.intersects(notas)) {
        // Painel estreito: a legenda desce para baixo das notas.
        caixa.moveTopLeft(QPointF(a.left() + 6, notas.bottom() + 4));
    }
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(caixa);
    for (int k = 0; k < pn.legenda.size(); ++k) {
        const ItemLegenda& i = pn.legenda[k];
        const double y = caixa.top() + 4 + linha * k + linha / 2;
        const QPointF s(caixa.left() + 15, y);
        switch (i.forma) {
        case ItemLegenda::Forma::Marca:
            DesenharMarca(p, s, i.marca, i.cor, 4);
            break;
        case ItemLegenda::Forma::Linha:
        case ItemLegenda::Forma::Tracejada:
            p.setPen(Caneta(i.cor, 2));
            if (i.forma == ItemLegenda::Forma::Tracejada) {
                // The sample is only 22 long. At width 2 this pattern repeats every 8 and shows
                // several dashes, while the usual one would repeat every 20 and look almost solid.
                QPen c = p.pen();
                c.setDashPattern({2.5, 1.5});
                p.setPen(c);
            }
            p.drawLine(s - QPointF(11, 0), s + QPointF(11, 0));
            break;
        case ItemLegenda::Forma::Barra:
            p.setPen(QPen(Qt::white, 0.5));
            p.setBrush(Qcor(i.cor));
            p.drawRect(QRectF(s - QPointF(8, 5), QSizeF(16, 10)));
            break;
        case ItemLegenda::Forma::Seta:
            DesenharSeta(p, s - QPointF(10, 0), s + QPointF(10, 0), i.cor, 1.4);
            break;
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(caixa.left() + 30, y - linha / 2, largura + 6, linha), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(i.texto, Qt::ElideRight, largura + 6));
    }
}

// Draws the notes in the upper left corner and returns their box. Without notes it returns a null
// rectangle, which intersects nothing, so the legend then keeps its corner.
QRectF DesenharNotas(QPainter& p, const Painel& pn, const QRectF& a)
{
    QStringList notas = pn.notas;
    // The line about merged marks is added to a local copy, so the panel stays unchanged and the
    // box size accounts for it.
    if (pn.omitidas > 0)
        notas << QStringLiteral("%1 marcas sobrepostas juntadas").arg(pn.omitidas);
    if (notas.isEmpty())
        return {};
    p.setFont(Fonte(11));
    const QFontMetricsF fm(p.font());
    double largura = 0;
    for (const QString& t : notas)
        largura = std::max(largura, fm.horizontalAdvance(t));
    const double linha = fm.height() + 1;
    const QRectF caixa(a.left() + 6, a.top() + 6, largura + 12, linha * notas.size() + 8);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(caixa);
    p.setPen(Qt::black);
    for (int k = 0; k < notas.size(); ++k)
        p.drawText(QRectF(caixa.left() + 6, caixa.top() + 4 + linha * k, largura + 4, linha),
                   Qt::AlignLeft | Qt::AlignVCenter, notas[k]);
    return caixa;
}

void DesenharEscalas(QPainter& p, const Painel& pn, const Mapeamento& m)
{
    const QRectF& a = m.a;
    p.setFont(Fonte(11));
    const QFontMetricsF fm(p.font());
    if (pn.barraEscala && pn.barraEscala->comprimento > 0) {
        // Barra de escala em dois tons, no canto de baixo à direita.
        const double l = pn.barraEscala->comprimento * m.sx;
        // The bar is left out when it would be too short to read or take 80% or more of the panel
        // width.
        if (l > 8 && l < a.width() * 0.8) {
            const QRectF barra(a.right() - l - 14, a.bottom() - 18, l, 6);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(barra);
            p.setBrush(Qt::black);
            p.drawRect(QRectF(barra.left(), barra.top(), l / 2, 6));
            p.setBrush(Qt::NoBrush);
            p.drawText(QRectF(barra.left() - 40, barra.top() - fm.height() - 2, l + 80, fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, pn.barraEscala->texto);
        }
    }
    if (pn.setaEscala && pn.setaEscala->comprimento > 0) {
        // Seta de escala das discrepâncias, no canto de baixo à esquerda.
        const double l = pn.setaEscala->comprimento * m.sx;
        const QPointF ini(a.left() + 14, a.bottom() - 15);
        // The backdrop fits the longer of arrow and caption: an arrow of 30 with a caption of 70
        // gives 82.
        const double largura = std::max(l, fm.horizontalAdvance(pn.setaEscala->texto)) + 12;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRect(QRectF(ini.x() - 6, ini.y() - fm.height() - 10, largura, fm.height() + 18));
        DesenharSeta(p, ini, ini + QPointF(l, 0), cores::Preto, 1.6);
        p.setPen(Qt::black);
        p.drawText(QRectF(ini.x(), ini.y() - fm.height() - 6, largura, fm.height()), Qt::AlignLeft | Qt::AlignBottom,
                   pn.setaEscala->texto);
    }
    if (pn.escalaCores && !pn.escalaCores->cores.isEmpty()) {
        // Escala de cores à direita da área: do negativo (embaixo) ao positivo (em cima).
        const EscalaCores& e = *pn.escalaCores;
        // Starts 24 below the top to leave room for the title, and keeps a height of at least 40
        // in low panels.
        const QRectF barra(a.right() + 14, a.top() + 24, 16, std::max(40.0, a.height() - 48));
        QLinearGradient g(barra.bottomLeft(), barra.topLeft());
        // Spreads the colours evenly: five of them land at 0, 0.25, 0.5, 0.75 and 1. A single
        // colour goes to 0.5, avoiding a division by zero.
        for (int i = 0; i < e.cores.size(); ++i)
            g.setColorAt(e.cores.size() > 1 ? double(i) / (e.cores.size() - 1) : 0.5, Qcor(e.cores[i]));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(g);
        p.drawRect(barra);
        p.setBrush(Qt::NoBrush);
        const double ys[3] = {barra.bottom(), barra.center().y(), barra.top()};
        // Labels are matched in the order bottom, middle, top; missing ones are skipped and those
        // after the third are ignored.
        for (int i = 0; i < 3 && i < e.rotulos.size(); ++i)
            p.drawText(QRectF(barra.right() + 3, ys[i] - fm.height() / 2, LarguraEscalaCores - 30, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, e.rotulos[i]);
        p.drawText(QRectF(barra.left() - 4, a.top(), LarguraEscalaCores - 6, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   e.titulo);
    }
}

// Draws one panel from back to front: axes, bars, circles, lines, arrows, marks and point labels,
// then the scales, notes and legend on top. Later items cover earlier ones, so moving a block
// changes what stays visible.
void DesenharPainel(QPainter& p, const Painel& pn, const QRectF& area)
{
    const Mapeamento m(pn, area);
    DesenharEixos(p, pn, m);
    p.save();
    // Data is clipped half a pixel inside the area so it cannot cover the frame. The restore
    // further down removes the clip before the scales and legend, which may lie outside the area.
    p.setClipRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

    for (const Barra& b : pn.barras) {
        if (b.altura <= 0)
            continue;
        p.setPen(QPen(Qt::white, 0.6));
        p.setBrush(Qcor(b.cor));
        p.drawRect(QRectF(QPointF(m.X(b.x0), m.Y(b.altura)), QPointF(m.X(b.x1), m.Y(0))));
    }
    p.setBrush(Qt::NoBrush);
    for (const Circulo& c : pn.circulos) {
        p.setPen(Caneta(c.cor, 1.6, c.tracejado));
        // The radius is scaled separately on each axis, so a circle appears round only when sx and
        // sy are equal.
        p.drawEllipse(m.P(c.cx, c.cy), c.raio * m.sx, c.raio * m.sy);
    }
    p.setFont(Fonte(10));
    // Nomes nas linhas só com poucas (com as oito do PEC e do EP eles se encavalam; a legenda basta).
    int comNome = 0;
    // Counts the named lines before drawing, since the choice applies to all of them: two names
    // are both shown, three are all left out.
    for (const Polilinha& l : pn.linhas)
        comNome += !l.rotulo.isEmpty();
    for (const Polilinha& l : pn.linhas) {
        // A single point makes no line; this check also guarantees that last() below has an
        // element.
        if (l.pontos.size() < 2)
            continue;
        QPolygonF poli;
        poli.reserve(l.pontos.size());
        for (const QPointF& q : l.pontos)
            poli << m.P(q.x(), q.y());
        p.setPen(Caneta(l.cor, l.espessura, l.tracejada));
        p.drawPolyline(poli);
        if (!l.rotulo.isEmpty() && comNome <= 2) {
            p.setPen(Qcor(l.cor));
            const double y = m.Y(l.pontos.last().y());
            p.drawText(QRectF(area.left() + 4, y - 15, area.width() - 8, 14), Qt::AlignRight | Qt::AlignBottom,
                       l.rotulo);
        }
    }
    // Os excluídos embaixo e os outliers por cima de tudo: numa nuvem densa eles continuam à vista.
    auto camada = [](Cor c) { return c == cores::Vermelhao ? 2 : c == cores::Cinza ? 0 : 1; };
    const double larguraSeta = pn.setas.size() > 3000 ? 0.8 : 1.3;
    // Three passes over the list draw one layer at a time, keeping the list order within each
    // layer. All arrows come before the marks, so marks cover them.
    for (int c = 0; c < 3; ++c)
        for (const Seta& s : pn.setas)
            if (camada(s.cor) == c)
                DesenharSeta(p, m.P(s.x0, s.y0), m.P(s.x1, s.y1), s.cor, larguraSeta);
    // Symbols shrink as the count grows: 200 marks use 3.5, 500 use 2.5 and 5000 use 1.6. The top
    // layer keeps at least 2.5, so its marks stay larger in the densest case.
    const double raio = pn.marcas.size() > 3000 ? 1.6 : pn.marcas.size() > 300 ? 2.5 : 3.5;
    for (int c = 0; c < 3; ++c)
        for (const Marca& k : pn.marcas)
            if (camada(k.cor) == c)
                DesenharMarca(p, m.P(k.x, k.y), k.forma, k.cor, c == 2 ? std::max(raio, 2.5) : raio);
    p.setFont(Fonte(10));
    p.setPen(QColor(40, 40, 40));
    for (const RotuloPonto& r : pn.rotulos)
        p.drawText(m.P(r.x, r.y) + QPointF(5, -4), r.texto);
    p.restore();
    DesenharEscalas(p, pn, m);
    // The notes come before the legend because their box decides whether the legend has to move.
    const QRectF notas = DesenharNotas(p, pn, area);
    DesenharLegenda(p, pn, area, notas);
}

} // namespace

// Draws the title and the panels, without calling Preparar itself; the export paths in this code
// pass an already prepared figure. The painter's state is saved and restored, so a caller's scale
// or font survives.
void DesenharFigura(QPainter& p, const Figura& f, QSizeF tamanho)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(Fonte(15, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(8, 4, tamanho.width() - 16, MargemTitulo - 6), Qt::AlignHCenter | Qt::AlignVCenter, f.titulo);
    // Areas are matched to panels by index, so the layout must give one area per panel.
    const QVector<QRectF> areas = AreasDosPaineis(f, tamanho);
    for (int i = 0; i < f.paineis.size(); ++i)
        DesenharPainel(p, f.paineis[i], areas[i]);
    if (f.paineis.isEmpty()) {
        p.setFont(Fonte(13));
        p.drawText(QRectF(QPointF(0, 0), tamanho), Qt::AlignCenter, QStringLiteral("Não há pontos para esta figura."));
    }
    p.restore();
}

QImage DesenharImagem(const Figura& f, QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so the background has to be filled before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    DesenharFigura(p, Preparar(f, tamanho), tamanho);
    return img;
}

// Only the text after the last dot counts, in either case: "mapa.v2.PNG" gives Png. A missing or
// unknown extension gives nullopt, which the caller must handle.
std::optional<FormatoFigura> FormatoPorExtensao(const QString& caminho)
{
    const QString e = QFileInfo(caminho).suffix().toLower();
    if (e == QLatin1String("png"))
        return FormatoFigura::Png;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return FormatoFigura::Jpeg;
    if (e == QLatin1String("svg"))
        return FormatoFigura::Svg;
    if (e == QLatin1String("pdf"))
        return FormatoFigura::Pdf;
    return std::nullopt;
}

QString NomeFormato(FormatoFigura f)
{
    switch (f) {
    case FormatoFigura::Png:
        return QStringLiteral("PNG");
    case FormatoFigura::Jpeg:
        return QStringLiteral("JPEG");
    case FormatoFigura::Svg:
        return QStringLiteral("SVG");
    case FormatoFigura::Pdf:
        return QStringLiteral("PDF");
    }
    return {};
}

// The extensions offered here should stay in step with FormatoPorExtensao, which decides the
// format when saving.
QString FiltroFormatos()
{
    return QStringLiteral("Imagem PNG (*.png);;Imagem JPEG (*.jpg *.jpeg);;Desenho SVG (*.svg);;Documento PDF (*.pdf)");
}

// Renders the figure into a byte array in the chosen format. Each case has its own braces so that
// painter and writer are destroyed, and their output finished, before the buffer is closed. A
// failed PNG or JPEG encoding throws ErroTarvik.
QByteArray BytesFigura(const Figura& f, FormatoFigura formato, QSize tamanho)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (formato) {
    case FormatoFigura::Png:
    case FormatoFigura::Jpeg: {
        const QImage img = DesenharImagem(f, tamanho);
        QImageWriter w(&buffer, formato == FormatoFigura::Png ? "PNG" : "JPG");
        // Qualidade só para o JPEG; no PNG ela mexeria na compressão.
        if (formato == FormatoFigura::Jpeg)
            w.setQuality(92);
        if (!w.write(img))
            throw ErroTarvik(w.errorString());
        break;
    }
    case FormatoFigura::Svg: {
        QSvgGenerator g;
        g.setOutputDevice(&buffer);
        g.setSize(tamanho);
        // With the view box equal to the size, one drawing unit is one pixel, so the layout
        // matches the raster image.
        g.setViewBox(QRect(QPoint(0, 0), tamanho));
        g.setResolution(96);
        g.setTitle(f.titulo);
        g.setDescription(QStringLiteral("Tarvik"));
        QPainter p(&g);
        p.fillRect(QRect(QPoint(0, 0), tamanho), Qt::white);
        DesenharFigura(p, Preparar(f, tamanho), tamanho);
        break;
    }
    case FormatoFigura::Pdf: {
        QPdfWriter w(&buffer);
        w.setTitle(f.titulo);
        w.setCreator(QStringLiteral("Tarvik"));
        w.setResolution(96);
        // Uma página do tamanho da figura (96 pixels por polegada = 72 pontos).
        w.setPageSize(QPageSize(QSizeF(tamanho.width() * 0.75, tamanho.height() * 0.75), QPageSize::Point, QString(),
                                QPageSize::ExactMatch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        // Scales from the requested size to the real page viewport, absorbing rounding in the page
        // size. For 800 by 600 the page is 600 by 450 points, and at 96 dots per inch the factor
        // is about 1.
        const QSizeF area = p.viewport().size();
        p.scale(area.width() / tamanho.width(), area.height() / tamanho.height());
        DesenharFigura(p, Preparar(f, tamanho), tamanho);
        break;
    }
    }
    buffer.close();
    return bytes;
}

// Saves a figure in the format given by the path's extension. The steps run from cheapest to
// final: format, output check, drawing in memory, then the write, so a drawing error occurs before
// the write begins.
void GravarFigura(const Figura& f, const QString& caminho, QSize tamanho)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    const std::optional<FormatoFigura> formato = FormatoPorExtensao(caminho);
    if (!formato)
        throw ErroTarvik(
            QStringLiteral("Formato de imagem desconhecido em '%1' (use .png, .jpg, .jpeg, .svg ou .pdf).").arg(nome));
    // Stands outside the try blocks, so what it throws reaches the caller without the "could not
    // save" wording.
    ConferirSaida(caminho);
    QByteArray bytes;
    try {
        bytes = BytesFigura(f, *formato, tamanho);
    } catch (const ErroTarvik& e) {
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, e.Mensagem()));
    }
    if (bytes.isEmpty())
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': o desenho saiu vazio.").arg(nome));
    try {
        gravacao::GravarArquivoAtomico(caminho, bytes);
    } catch (const gravacao::ErroGravacao& e) {
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, e.Motivo()));
    }
}

// Returns the index of the panel whose plot area contains the pixel, or -1 in margins and titles.
// The size must be the one used for drawing, otherwise the areas do not match the screen.
int PainelNoPixel(const Figura& f, QSizeF tamanho, QPointF pixel)
{
    const QVector<QRectF> areas = AreasDosPaineis(f, tamanho);
    for (int i = 0; i < areas.size(); ++i)
        if (areas[i].contains(pixel))
            return i;
    return -1;
}

// Finds the point nearest to a pixel within raio, testing marks and arrow tips; arrow starts do
// not count. Returns the item's ponto value, or -1 when none is close enough. The optional painel
// is set to the panel hit even when no point is found, and to -1 outside the panels.
int PontoNoPixel(const Figura& f, QSizeF tamanho, QPointF pixel, double raio, int* painel)
{
    if (painel)
        *painel = -1;
    const int i = PainelNoPixel(f, tamanho, pixel);
    if (i < 0)
        return -1;
    const Painel& pn = f.paineis[i];
    const Mapeamento m(pn, AreasDosPaineis(f, tamanho)[i]);
    // Works with squared distances to avoid square roots. With raio 8 the limit is 64; a mark 3
    // across and 4 down scores 25 and becomes the new limit.
    double melhor = raio * raio;
    int ponto = -1;
    auto testar = [&](double x, double y, int k) {
        const double dx = m.X(x) - pixel.x(), dy = m.Y(y) - pixel.y();
        const double d = dx * dx + dy * dy;
        // Items with a negative ponto cannot be picked. On equal distance the later one wins, so
        // an arrow tip beats a mark at the same place.
        if (k >= 0 && d <= melhor) {
            melhor = d;
            ponto = k;
        }
    };
    for (const Marca& k : pn.marcas)
        testar(k.x, k.y, k.ponto);
    for (const Seta& s : pn.setas)
        testar(s.x1, s.y1, s.ponto);
    if (painel)
        *painel = i;
    return ponto;
}

} // namespace figuras
