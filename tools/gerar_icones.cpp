// Desenha as figuras do programa (ícones da barra, dos botões e das janelas, abertura e
// "Sobre") em PNG, na pasta dada. Rodado à mão quando uma figura muda; os PNG vão para
// share/icones e entram no executável por share/tarvik.qrc.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {
// Draws a set of small icons and two larger scenes in memory and saves them as PNG files. The
// helpers at the top paint one shape each, and the icon table maps a file base name to a lambda
// that composes them. The main function gives each lambda a fresh transparent image and painter,
// then saves the result. Helpers leave their own pen, brush or font set on the painter, so code
// that draws after one has to set what it needs. Later shapes cover earlier ones, which makes the
// order of calls the order of the layers.
constexpr int L = 32; // lado dos ícones

const QColor kAzul(30, 90, 170);
const QColor kAzulClaro(120, 170, 230);
const QColor kVerde(40, 150, 60);
const QColor kVermelho(200, 40, 40);
const QColor kLaranja(230, 130, 20);
const QColor kAmarelo(245, 200, 60);
const QColor kCinza(90, 90, 90);
const QColor kPapel(250, 250, 245);

// Round caps reach half the pen width past each end point: a line of width 5 from 6 to 26 covers
// 3.5 to 28.5. Allow for this when placing lines near the edge of an icon.
QPen Caneta(const QColor& c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Folha(QPainter& p, QRectF r, const QColor& borda = kCinza)
{
    QPainterPath c;
    const qreal dobra = 7;
    c.moveTo(r.left(), r.top());
    c.lineTo(r.right() - dobra, r.top());
    c.lineTo(r.right(), r.top() + dobra);
    c.lineTo(r.right(), r.bottom());
    c.lineTo(r.left(), r.bottom());
    c.closeSubpath();
    p.setPen(Caneta(borda, 1.2));
    p.setBrush(kPapel);
    p.drawPath(c);
    // The fold stays an open path: the fill closes it by itself, while the pen strokes just its
    // two inner sides. The diagonal was already stroked as part of the sheet's outline, and the
    // pen set there is still in use.
    QPainterPath d;
    d.moveTo(r.right() - dobra, r.top());
    d.lineTo(r.right() - dobra, r.top() + dobra);
    d.lineTo(r.right(), r.top() + dobra);
    p.setBrush(QColor(220, 220, 210));
    p.drawPath(d);
}

void Seta(QPainter& p, QPointF de, QPointF para, const QColor& cor, qreal w = 3)
{
    p.setPen(Caneta(cor, w));
    p.drawLine(de, para);
    // atan2 takes both differences, so vertical arrows, where the x difference is zero, work as
    // well as horizontal ones.
    const qreal ang = std::atan2(para.y() - de.y(), para.x() - de.x());
    const qreal t = 6;
    QPolygonF ponta;
    // The head is the tip plus two corners 6 units back, 0.5 radian to each side of the shaft. For
    // an arrow from (14, 16) to (29, 16) the angle is 0 and the corners fall near (23.7, 18.9) and
    // (23.7, 13.1).
    ponta << para << para - QPointF(t * std::cos(ang - 0.5), t * std::sin(ang - 0.5))
          << para - QPointF(t * std::cos(ang + 0.5), t * std::sin(ang + 0.5));
    p.setBrush(cor);
    // A thin pen keeps the head sharp; the shaft's width would round off its corners.
    p.setPen(Caneta(cor, 1));
    p.drawPolygon(ponta);
}

void Tabela(QPainter& p, QRectF r, const QColor& cabecalho)
{
    p.setPen(Caneta(kCinza, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(cabecalho);
    // The header band is 5 units high, and the row and column lines below start from that same
    // height.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 5));
    p.setPen(Caneta(QColor(150, 150, 150), 1));
    // The strict comparison keeps a row line off the bottom border. A table from y = 5 to 25 has
    // its header down to 10 and lines at 15 and 20, but none at 25.
    for (qreal y = r.top() + 5 + 5; y < r.bottom(); y += 5)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    for (int i = 1; i < 3; ++i) {
        // The width is a qreal and is multiplied first, so the division by 3 keeps its fraction: a
        // width of 16 starting at x = 3 gives columns at about 8.33 and 13.67.
        const qreal x = r.left() + r.width() * i / 3;
        p.drawLine(QPointF(x, r.top() + 5), QPointF(x, r.bottom()));
    }
}

void Rotulo(QPainter& p, QRectF r, const QString& t, const QColor& cor, int tamanho, bool negrito = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels ties the text to the icon's grid, whatever the resolution of the paint
    // device.
    f.setPixelSize(tamanho);
    f.setBold(negrito);
    p.setFont(f);
    p.setPen(cor);
    p.drawText(r, Qt::AlignCenter, t);
}

void Pontos(QPainter& p, const QVector<QPointF>& pts, const QColor& cor, qreal raio = 2)
{
    // Without an outline the disc's radius is exactly the one given. The painter is left with no
    // pen, so a line drawn afterwards needs a new one.
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    for (const QPointF& q : pts)
        p.drawEllipse(q, raio, raio);
}

void Mapa(QPainter& p, QRectF r)
{
    p.setPen(Caneta(QColor(60, 120, 60), 1.2));
    p.setBrush(QColor(205, 235, 200));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Caneta(QColor(150, 190, 150), 0.8));
    // Starting at 1 and stopping before 4 leaves the lines off the border. For a rectangle at (2,
    // 4) measuring 28 by 24, they fall at x = 9, 16, 23 and y = 10, 16, 22.
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(r.left() + r.width() * i / 4, r.top()), QPointF(r.left() + r.width() * i / 4, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
    }
}

void Montanha(QPainter& p, QRectF r)
{
    // The vertices are fractions of the rectangle, with y measured down from its top, so 0.2 is
    // the higher peak and 0.35 the lower one. In a rectangle at (2, 8) measuring 28 by 20, the
    // higher peak is at (11.8, 12).
    QPainterPath m;
    m.moveTo(r.left(), r.bottom());
    m.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.2);
    m.lineTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.55);
    m.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.35);
    m.lineTo(r.right(), r.bottom());
    m.closeSubpath();
    p.setPen(Caneta(QColor(110, 80, 40), 1.2));
    p.setBrush(QColor(200, 170, 120));
    p.drawPath(m);
}

void Engrenagem(QPainter& p, QPointF c, qreal r, const QColor& cor)
{
    QPainterPath g;
    const int dentes = 8;
    // Each of the 16 steps spans 22.5 degrees, with even steps at the full radius and odd ones at
    // three quarters of it. Both points of a step share one radius, so the line to the next step's
    // first point runs radially and forms the side of a tooth.
    for (int i = 0; i < dentes * 2; ++i) {
        const qreal a0 = M_PI * i / dentes;
        const qreal a1 = M_PI * (i + 1) / dentes;
        const qreal raio = (i % 2 == 0) ? r : r * 0.75;
        const QPointF q0 = c + QPointF(raio * std::cos(a0), raio * std::sin(a0));
        const QPointF q1 = c + QPointF(raio * std::cos(a1), raio * std::sin(a1));
        // The first point has to be a move; a line would start from the path's default origin at
        // (0, 0).
        if (i == 0)
            g.moveTo(q0);
        else
            g.lineTo(q0);
        g.lineTo(q1);
    }
    g.closeSubpath();
    QPainterPath furo;
    furo.addEllipse(c, r * 0.3, r * 0.3);
    p.setPen(Caneta(cor.darker(140), 1));
    p.setBrush(cor);
    // Subtracting the hole leaves it unpainted, so the transparent background shows through
    // instead of a coloured disc.
    p.drawPath(g.subtracted(furo));
}

void Alvo(QPainter& p, QPointF c, qreal r)
{
    // With no brush, whatever was drawn under the target stays visible between its rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(Caneta(kVermelho, 1.6));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.5, r * 0.5);
    p.drawLine(c - QPointF(r + 2, 0), c + QPointF(r + 2, 0));
    p.drawLine(c - QPointF(0, r + 2), c + QPointF(0, r + 2));
}

void Barras(QPainter& p, QRectF r, const QColor& cor)
{
    // The heights are fractions of the rectangle, and their number has to match the 4 used for the
    // bar width and the loop.
    const qreal alturas[] = {0.5, 0.8, 0.35, 0.65};
    const qreal w = r.width() / 4;
    p.setPen(Caneta(cor.darker(150), 0.8));
    p.setBrush(cor);
    for (int i = 0; i < 4; ++i) {
        const qreal h = r.height() * alturas[i];
        // Since y grows downwards, each bar's top is the bottom edge minus its height. In a
        // rectangle at (9, 16) measuring 14 by 11, a slot is 3.5 wide, and the first bar starts at
        // x = 9.5, is 2 wide and reaches up to y = 21.5.
        p.drawRect(QRectF(r.left() + i * w + 0.5, r.bottom() - h, w - 1.5, h));
    }
}

void Poligono(QPainter& p, const QPolygonF& pol, const QColor& borda, const QColor& fundo)
{
    p.setPen(Caneta(borda, 1.6));
    p.setBrush(fundo);
    // drawPolygon joins the last point to the first, so callers don't repeat the starting vertex.
    // The vertex markers come afterwards so that they lie over the outline.
    p.drawPolygon(pol);
    p.setPen(Caneta(Qt::black, 1));
    p.setBrush(kAmarelo);
    for (const QPointF& q : pol)
        p.drawRect(QRectF(q.x() - 2, q.y() - 2, 4, 4));
}

using Desenho = std::function<void(QPainter&)>;

std::map<QString, Desenho> Icones()
{
    // The key becomes the name of the PNG file without its extension, so renaming a key renames
    // the output. Assigning the same key twice would keep just the later drawing.
    std::map<QString, Desenho> d;
    d["novo"] = [](QPainter& p) {
        Folha(p, QRectF(6, 3, 19, 26));
        p.setPen(Caneta(kAmarelo.darker(130), 2));
        const QPointF c(23, 9);
        // Four full lines at 0, 45, 90 and 135 degrees through the centre make a star of eight
        // rays, each 5 units long.
        for (int i = 0; i < 4; ++i) {
            const qreal a = M_PI * i / 4;
            p.drawLine(c - QPointF(5 * std::cos(a), 5 * std::sin(a)), c + QPointF(5 * std::cos(a), 5 * std::sin(a)));
        }
    };
    d["abrir"] = [](QPainter& p) {
        p.setPen(Caneta(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(3, 8, 24, 18));
        p.drawRect(QRectF(3, 5, 10, 4));
        QPolygonF aba;
        aba << QPointF(7, 13) << QPointF(30, 13) << QPointF(26, 26) << QPointF(3, 26);
        p.setBrush(kAmarelo);
        p.drawPolygon(aba);
    };
    d["salvar"] = [](QPainter& p) {
        p.setPen(Caneta(kAzul.darker(150), 1.2));
        p.setBrush(kAzul);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 16, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 18, 14, 10));
        p.setBrush(kAzul.darker(150));
        p.drawRect(QRectF(19, 6, 3, 5));
    };
    d["exportar"] = [](QPainter& p) {
        Tabela(p, QRectF(3, 5, 16, 20), kAzulClaro);
        // The shaft starts inside the table, whose right edge is at 19, so the arrow has to be
        // drawn after it.
        Seta(p, QPointF(14, 16), QPointF(29, 16), kVerde, 3);
    };
    d["importar"] = [](QPainter& p) {
        Tabela(p, QRectF(13, 5, 16, 20), kAzulClaro);
        Seta(p, QPointF(2, 16), QPointF(17, 16), kLaranja, 3);
    };
    d["fechar"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.2));
        p.setBrush(QColor(170, 120, 80));
        p.drawRect(QRectF(5, 3, 15, 26));
        p.setBrush(kAmarelo);
        p.drawEllipse(QPointF(17, 16), 1.3, 1.3);
        Seta(p, QPointF(16, 16), QPointF(30, 16), kVermelho, 3);
    };
    d["tabela_coordenadas"] = [](QPainter& p) {
        Tabela(p, QRectF(3, 3, 26, 26), kAzul);
        Rotulo(p, QRectF(3, 9, 26, 20), QStringLiteral("EN"), kAzul, 11);
    };
    d["tabela_distancias"] = [](QPainter& p) {
        Tabela(p, QRectF(3, 3, 26, 26), kLaranja);
        // Two opposite arrows make one with two heads: their shafts overlap between x = 14 and 18,
        // and the tips end at 26 and 6.
        Seta(p, QPointF(14, 20), QPointF(26, 20), kLaranja.darker(130), 2);
        Seta(p, QPointF(18, 20), QPointF(6, 20), kLaranja.darker(130), 2);
    };
    d["decreto_2d"] = [](QPainter& p) {
        Mapa(p, QRectF(2, 4, 28, 24));
        Alvo(p, QPointF(16, 16), 7);
        Pontos(p, {{7, 9}, {25, 23}, {24, 9}}, kAzul);
    };
    d["decreto_z"] = [](QPainter& p) {
        Montanha(p, QRectF(2, 8, 28, 20));
        Seta(p, QPointF(12, 28), QPointF(12, 5), kAzul, 2.5);
    };
    d["nbr_2d"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.5));
        p.drawLine(QPointF(8, 29), QPointF(8, 14));
        p.drawLine(QPointF(8, 20), QPointF(4, 29));
        p.drawLine(QPointF(8, 20), QPointF(12, 29));
        p.setBrush(kAmarelo);
        p.drawRect(QRectF(4, 9, 8, 6));
        Seta(p, QPointF(13, 12), QPointF(29, 12), kVerde, 2.5);
        Pontos(p, {{29, 20}}, kVermelho, 3);
    };
    d["nbr_z"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.2));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(4, 6 + i * 5), QPointF(12, 6 + i * 5));
        p.setPen(Caneta(kCinza, 1.5));
        p.drawLine(QPointF(8, 4), QPointF(8, 29));
        Seta(p, QPointF(22, 28), QPointF(22, 6), kVerde, 2.5);
        p.setPen(Caneta(kAzul, 2));
        p.drawLine(QPointF(15, 28), QPointF(29, 28));
    };
    d["incra"] = [](QPainter& p) {
        Mapa(p, QRectF(2, 2, 28, 28));
        QPolygonF lote;
        lote << QPointF(7, 8) << QPointF(24, 6) << QPointF(26, 22) << QPointF(12, 26) << QPointF(6, 18);
        // The fill's alpha of 120 lets the map grid show through the plot.
        Poligono(p, lote, kVermelho, QColor(255, 255, 255, 120));
    };
    d["opcoes"] = [](QPainter& p) { Engrenagem(p, QPointF(16, 16), 13, QColor(150, 150, 160)); };
    d["relatorio"] = [](QPainter& p) {
        Folha(p, QRectF(5, 2, 22, 28));
        p.setPen(Caneta(QColor(120, 120, 120), 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(9, 8 + i * 3), QPointF(22, 8 + i * 3));
        Barras(p, QRectF(9, 16, 14, 11), kAzul);
    };
    d["relatorio_incra"] = [](QPainter& p) {
        Folha(p, QRectF(5, 2, 22, 28));
        p.setPen(Caneta(QColor(120, 120, 120), 1));
        for (int i = 0; i < 2; ++i)
            p.drawLine(QPointF(9, 8 + i * 3), QPointF(22, 8 + i * 3));
        QPolygonF lote;
        lote << QPointF(10, 17) << QPointF(21, 15) << QPointF(23, 25) << QPointF(11, 27);
        Poligono(p, lote, kVermelho, QColor(205, 235, 200));
    };
    d["amostra"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.2));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(3, 3, 26, 26));
        Pontos(p, {{8, 8}, {16, 8}, {24, 8}, {8, 16}, {24, 16}, {8, 24}, {16, 24}, {24, 24}}, QColor(170, 170, 170));
        // The larger red discs go last because two of them, at (24, 8) and (8, 24), must cover
        // grey ones. The third fills the centre, which the grey list skips.
        Pontos(p, {{16, 16}, {24, 8}, {8, 24}}, kVermelho, 3);
    };
    d["ajuda"] = [](QPainter& p) {
        p.setPen(Caneta(kAzul.darker(130), 1.2));
        p.setBrush(kAzul);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        Rotulo(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), Qt::white, 20);
    };
    d["referencia"] = [](QPainter& p) {
        p.setPen(Caneta(QColor(90, 40, 20), 1.2));
        p.setBrush(QColor(160, 60, 40));
        p.drawRect(QRectF(7, 3, 18, 26));
        p.setBrush(kPapel);
        p.drawRect(QRectF(9, 25, 16, 3));
        Rotulo(p, QRectF(7, 5, 18, 18), QStringLiteral("σ"), Qt::white, 14);
    };
    d["contato"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.2));
        p.setBrush(kPapel);
        p.drawRect(QRectF(3, 8, 26, 17));
        p.setBrush(Qt::NoBrush);
        QPolygonF v;
        v << QPointF(3, 8) << QPointF(16, 18) << QPointF(29, 8);
        p.drawPolyline(v);
    };
    d["tarvik"] = [](QPainter& p) {
        // The gradient's centre lies up and to the left of the ball's, giving a highlight there.
        // The farthest point of the rim is about 21.2 units away, so a radius of 22 keeps the
        // colour changing right up to the edge.
        QRadialGradient g(QPointF(12, 10), 22);
        g.setColorAt(0, kAzulClaro);
        g.setColorAt(1, kAzul);
        p.setPen(Caneta(kAzul.darker(150), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        Alvo(p, QPointF(16, 16), 8);
        Rotulo(p, QRectF(2, 2, 28, 28), QStringLiteral("T"), Qt::white, 15);
    };
    // Botões das janelas de entrada.
    d["adicionar"] = [](QPainter& p) {
        p.setPen(Caneta(kVerde, 5));
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    };
    d["deletar"] = [](QPainter& p) {
        p.setPen(Caneta(kVermelho, 5));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    };
    // Here x is the left edge of the triangle in both directions, and the flag just picks which
    // side gets the apex. The shape is 10 wide, so x = 11 spans 11 to 21, which leaves room for
    // the bar at 8 or at 24.
    auto triangulo = [](QPainter& p, bool esquerda, qreal x) {
        QPolygonF t;
        if (esquerda)
            t << QPointF(x + 10, 7) << QPointF(x + 10, 25) << QPointF(x, 16);
        else
            t << QPointF(x, 7) << QPointF(x, 25) << QPointF(x + 10, 16);
        p.setPen(Caneta(kAzul.darker(130), 1));
        p.setBrush(kAzul);
        p.drawPolygon(t);
    };
    // The helper lambda is captured by copy because the returned table outlives this function's
    // local variables.
    d["primeiro"] = [triangulo](QPainter& p) {
        p.setPen(Caneta(kAzul, 3));
        p.drawLine(QPointF(8, 7), QPointF(8, 25));
        triangulo(p, true, 11);
    };
    d["anterior"] = [triangulo](QPainter& p) { triangulo(p, true, 10); };
    d["proximo"] = [triangulo](QPainter& p) { triangulo(p, false, 12); };
    d["ultimo"] = [triangulo](QPainter& p) {
        triangulo(p, false, 11);
        p.setPen(Caneta(kAzul, 3));
        p.drawLine(QPointF(24, 7), QPointF(24, 25));
    };
    d["salvar_texto"] = [](QPainter& p) {
        Folha(p, QRectF(4, 2, 20, 27));
        Rotulo(p, QRectF(4, 6, 20, 10), QStringLiteral("txt"), kCinza, 8);
        Seta(p, QPointF(20, 14), QPointF(20, 29), kVerde, 3);
    };
    d["apagar_todos"] = [](QPainter& p) {
        p.setPen(Caneta(kCinza, 1.2));
        p.setBrush(QColor(190, 190, 190));
        QPolygonF balde;
        balde << QPointF(8, 10) << QPointF(24, 10) << QPointF(22, 29) << QPointF(10, 29);
        p.drawPolygon(balde);
        p.drawRect(QRectF(6, 6, 20, 4));
        p.drawRect(QRectF(13, 3, 6, 3));
        p.setPen(Caneta(kVermelho, 2.5));
        p.drawLine(QPointF(11, 14), QPointF(21, 25));
        p.drawLine(QPointF(21, 14), QPointF(11, 25));
    };
    d["aplicar"] = [](QPainter& p) {
        p.setPen(Caneta(kVerde, 4));
        QPolygonF v;
        v << QPointF(6, 17) << QPointF(13, 24) << QPointF(26, 8);
        p.drawPolyline(v);
    };
    d["cancelar"] = [](QPainter& p) {
        p.setPen(Caneta(kVermelho, 4));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    };
    return d;
}

// Cena das janelas de abertura e "Sobre": pontos de teste e de referência com as
// discrepâncias, sobre uma quadrícula de mapa, e o nome do programa.
QImage Cena(int w, int h, bool titulo)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Clearing it to transparent also keeps the corners outside
    // the rounded background see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, h);
    fundo.setColorAt(0, QColor(40, 70, 120));
    fundo.setColorAt(1, QColor(20, 35, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 20; x < w; x += 30)
        p.drawLine(x, 0, x, h);
    for (int y = 20; y < h; y += 30)
        p.drawLine(0, y, w, y);
    // Pares de pontos: referência (círculo) e teste (cruz) ligados pela discrepância.
    const QPointF refs[] = {{0.12, 0.72}, {0.25, 0.30}, {0.40, 0.82}, {0.62, 0.25},
                            {0.80, 0.70}, {0.90, 0.35}, {0.52, 0.55}};
    // These offsets are in pixels while the reference points are fractions of the scene, so the
    // displacements keep their length at any scene size. At 420 by 220 the first reference is
    // (50.4, 158.4) and its test point (56.4, 154.4). Both arrays need as many entries as the loop
    // has steps.
    const QPointF desv[] = {{6, -4}, {-5, 7}, {8, 3}, {-7, -5}, {4, 8}, {-6, 3}, {5, -7}};
    for (int i = 0; i < 7; ++i) {
        const QPointF r(refs[i].x() * w, refs[i].y() * h);
        const QPointF t = r + desv[i];
        p.setPen(QPen(QColor(255, 210, 80), 1.5));
        p.drawLine(r, t);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(140, 220, 140), 2));
        p.drawEllipse(r, 4, 4);
        p.setPen(QPen(QColor(255, 120, 100), 2));
        p.drawLine(t - QPointF(3, 3), t + QPointF(3, 3));
        p.drawLine(t - QPointF(3, -3), t + QPointF(3, -3));
    }
    if (titulo) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Integer division is enough here: a height of 220 gives 55 pixels and 170 gives 42.
        f.setPixelSize(h / 4);
        f.setBold(true);
        p.setFont(f);
        // The translucent black copy, shifted by 3 pixels, is drawn first so that it shows as a
        // shadow behind the white text.
        p.setPen(QColor(0, 0, 0, 120));
        p.drawText(QRectF(3, 3, w, h * 0.6), Qt::AlignCenter, QStringLiteral("Tarvik"));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, w, h * 0.6), Qt::AlignCenter, QStringLiteral("Tarvik"));
        QFont s(QStringLiteral("DejaVu Sans"));
        s.setPixelSize(h / 13);
        p.setFont(s);
        p.setPen(QColor(220, 230, 245));
        p.drawText(QRectF(0, h * 0.5, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Avaliação da Acurácia Posicional"));
    }
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the application object is built, so it has to be set before
    // that. The offscreen platform needs no display, and a value already in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The count is checked after the application object exists because Qt removes the options it
    // recognises from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "uso: gerar_icones PASTA\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    // Existing folders are accepted. If the folder can't be created, the first save below fails
    // and the program returns 1.
    QDir().mkpath(pasta);
    for (const auto& [nome, desenho] : Icones()) {
        QImage img(L, L, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        desenho(p);
        // Painting has to end before the image is saved, so that save reads a finished picture.
        p.end();
        // The first failed write stops the run; files saved before it stay on disk.
        if (!img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")))
            return 1;
    }
    if (!Cena(420, 220, true).save(pasta + QStringLiteral("/abertura.png")))
        return 1;
    if (!Cena(320, 170, true).save(pasta + QStringLiteral("/sobre.png")))
        return 1;
    return 0;
}
