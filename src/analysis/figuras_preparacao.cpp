// A disposição dos painéis e a preparação de uma figura para um tamanho em pixels: eixos
// iguais, marcas e setas juntadas por pixel, linhas reduzidas por coluna e rótulos sem sobreposição.
#include <QHash>
#include <algorithm>
#include <cmath>

#include "analysis/figuras.h"

namespace figuras {

// ---------------------------------------------------------------- disposição e redução

QVector<QRectF> AreasDosPaineis(const Figura& f, QSizeF tamanho)
{
    // Divides the space below the title into a grid of equal cells and takes the margins off each
    // one. The rectangles are in the order of f.paineis, which Preparar relies on when it pairs
    // them by index.
    QVector<QRectF> r;
    const int n = f.paineis.size();
    if (!n)
        return r;
    // Com a legenda fora da área, dois painéis ficam um sobre o outro (lado a lado, espremidos).
    const bool legendaFora =
        std::any_of(f.paineis.cbegin(), f.paineis.cend(), [](const Painel& p) { return p.legendaFora; });
    // Up to three panels share one row and four or more use two columns. The special case of the
    // outside legend applies to exactly two panels.
    const int colunas = legendaFora && n == 2 ? 1 : n <= 3 ? n : 2;
    // Division rounded up: 5 panels in 2 columns give (5 + 1) / 2 = 3 rows, the last one half
    // empty.
    const int linhas = (n + colunas - 1) / colunas;
    const double w = tamanho.width() / colunas;
    // The lower bound of 1 keeps the cell height positive when the size is smaller than the title
    // margin.
    const double h = std::max(1.0, tamanho.height() - MargemTitulo) / linhas;
    for (int i = 0; i < n; ++i) {
        const double x = (i % colunas) * w, y = MargemTitulo + (i / colunas) * h;
        const double direita = MargemDireita + (f.paineis[i].escalaCores ? LarguraEscalaCores : 0) +
                               (f.paineis[i].legendaFora ? LarguraLegendaFora : 0);
        QRectF a(x + MargemEsquerda, y + MargemTopo, w - MargemEsquerda - direita, h - MargemTopo - MargemBaixo);
        // Later steps divide by the width and the height, so a cell that its margins would consume
        // still gets 10 pixels, even if it then runs past its own cell.
        if (a.width() < 10)
            a.setWidth(10);
        if (a.height() < 10)
            a.setHeight(10);
        r << a;
    }
    return r;
}

namespace {

// Limites dos eixos para que um metro valha o mesmo nos dois: o eixo mais folgado cresce.
void IgualarEixos(Painel& p, const QRectF& area)
{
    // Takes the larger number of metres per pixel for both axes and widens the other around its
    // centre. With 100 m by 50 m in 500 by 500 pixels the scales are 0.2 and 0.1; 0.2 wins, x
    // keeps its 100 m and y grows to 100 m.
    const double rx = p.x.maximo - p.x.minimo, ry = p.y.maximo - p.y.minimo;
    // Written as a negation so that NaN limits leave here too, along with empty ranges.
    if (!(rx > 0) || !(ry > 0))
        return;
    const double escala = std::max(rx / area.width(), ry / area.height()); // m por pixel
    const double cx = (p.x.minimo + p.x.maximo) / 2, cy = (p.y.minimo + p.y.maximo) / 2;
    const double nx = escala * area.width() / 2, ny = escala * area.height() / 2;
    // About one interval per 110 pixels across and per 70 down, with at least two: 550 pixels of
    // width ask for 5.
    const int ix = std::max(2, static_cast<int>(area.width() / 110));
    const int iy = std::max(2, static_cast<int>(area.height() / 70));
    p.x = EixoAgradavel(cx - nx, cx + nx, p.x.titulo, ix, false);
    p.y = EixoAgradavel(cy - ny, cy + ny, p.y.titulo, iy, false);
}

// Maps metres to pixels counted from the lower left corner of the area. Py grows with y, so
// whoever needs a distance from the top subtracts it from the height, as EscolherRotulos does.
struct Transformacao {
    double x0, y0, sx, sy;
    double Px(double x) const { return (x - x0) * sx; }
    double Py(double y) const { return (y - y0) * sy; }
};

// An axis without extent gets scale 1, which avoids a division by zero and puts its points at the
// origin.
Transformacao TransformacaoDe(const Painel& p, const QRectF& a)
{
    const double rx = p.x.maximo - p.x.minimo, ry = p.y.maximo - p.y.minimo;
    return {p.x.minimo, p.y.minimo, rx > 0 ? a.width() / rx : 1, ry > 0 ? a.height() / ry : 1};
}

// Packs three 20-bit values: cx in bits 40 to 59, cy in 20 to 39 and extra in 0 to 19. The mask
// also makes room for the small negative cells just outside the area: -1 becomes 0xFFFFF.
quint64 Chave(long long cx, long long cy, unsigned extra)
{
    return (static_cast<quint64>(cx & 0xFFFFF) << 40) | (static_cast<quint64>(cy & 0xFFFFF) << 20) | (extra & 0xFFFFF);
}

// The shift binds tighter than the XOR, so the shape alters the low bits of the colour hash. Marks
// of different colour or shape are thus meant to keep separate entries in the same cell.
unsigned ChaveEstilo(Cor c, FormaMarca f) { return ((c * 2654435761u) >> 12 ^ static_cast<unsigned>(f)) & 0xFFFFF; }

// Keeps one mark per cell and style. Panels with fewer than 2000 marks are left untouched,
// including the marks out of view, and that early return also guarantees that index 0 exists
// below.
void ReduzirMarcas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int n = p.marcas.size();
    if (n < 2000)
        return;
    // Os extremos de cada eixo primeiro: ficam com o seu pixel.
    int ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
    for (int i = 1; i < n; ++i) {
        const Marca& m = p.marcas[i];
        if (m.x < p.marcas[ix0].x)
            ix0 = i;
        if (m.x > p.marcas[ix1].x)
            ix1 = i;
        if (m.y < p.marcas[iy0].y)
            iy0 = i;
        if (m.y > p.marcas[iy1].y)
            iy1 = i;
    }
    // Células de 2 pixels; com marcas demais (pontos espalhados por toda a área), células maiores.
    QVector<Marca> ficam;
    QHash<quint64, char> ocupadas;
    // The cell grows 2, 3, 4.5, 6.75, 10.125, 15.1875 pixels, starting again from the full list
    // each time. The pass at 15.1875 is the last and its result is accepted even if it is still
    // above MaximoMarcas.
    for (double celula = 2.0;; celula *= 1.5) {
        ficam.clear();
        ocupadas.clear();
        ocupadas.reserve(std::min<qsizetype>(n, static_cast<qsizetype>(a.width() * a.height() / 4) + 16));
        auto tentar = [&](int i) {
            const Marca& m = p.marcas[i];
            const double px = t.Px(m.x), py = t.Py(m.y);
            // The margin of 4 pixels keeps marks centred just outside, whose drawing can still
            // reach into the area.
            if (px < -4 || py < -4 || px > a.width() + 4 || py > a.height() + 4)
                return; // fora da vista
            const quint64 k = Chave(static_cast<long long>(std::floor(px / celula)),
                                    static_cast<long long>(std::floor(py / celula)), ChaveEstilo(m.cor, m.forma));
            if (ocupadas.contains(k))
                return;
            ocupadas.insert(k, 1);
            ficam << m;
        };
        // One mark can hold several extremes. The second attempt finds its cell taken, so it is
        // not duplicated.
        const int extremos[] = {ix0, ix1, iy0, iy1};
        for (const int i : extremos)
            tentar(i);
        for (int i = 0; i < n; ++i)
            if (i != ix0 && i != ix1 && i != iy0 && i != iy1)
                tentar(i);
        if (ficam.size() <= MaximoMarcas || celula > 12)
            break;
    }
    // Counts the marks out of view as well as those merged into a cell.
    p.omitidas += n - ficam.size();
    p.marcas = std::move(ficam);
}

void ReduzirSetas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int n = p.setas.size();
    if (n < 2000)
        return;
    // Uma seta por célula de 3 pixels da origem e cor: a mais longa (a maior discrepância fica);
    // com setas demais, células maiores.
    QHash<quint64, int> melhor;
    for (double celula = 3.0;; celula *= 1.5) {
        melhor.clear();
        melhor.reserve(std::min<qsizetype>(n, static_cast<qsizetype>(a.width() * a.height() / 9) + 16));
        for (int i = 0; i < n; ++i) {
            const Seta& s = p.setas[i];
            const double px = t.Px(s.x0), py = t.Py(s.y0), qx = t.Px(s.x1), qy = t.Py(s.y1);
            // Drops an arrow only when both ends lie beyond the same side, so a long arrow that
            // crosses the area with both ends outside is kept.
            if (std::max(px, qx) < -4 || std::max(py, qy) < -4 || std::min(px, qx) > a.width() + 4 ||
                std::min(py, qy) > a.height() + 4)
                continue;
            const quint64 k =
                Chave(static_cast<long long>(std::floor(px / celula)), static_cast<long long>(std::floor(py / celula)),
                      ChaveEstilo(s.cor, FormaMarca::Circulo));
            // The hash stores indices into p.setas. With equal lengths the earlier arrow stays,
            // since the comparison is strict.
            auto it = melhor.find(k);
            if (it == melhor.end())
                melhor.insert(k, i);
            else if (s.Comprimento() > p.setas[*it].Comprimento())
                *it = i;
        }
        if (melhor.size() <= MaximoSetas || celula > 18)
            break;
    }
    // QHash gives its values in no fixed order; sorting the indices restores the original drawing
    // order.
    QVector<int> indices = melhor.values().toVector();
    std::sort(indices.begin(), indices.end());
    QVector<Seta> ficam;
    ficam.reserve(indices.size());
    for (const int i : indices)
        ficam << p.setas[i];
    p.omitidas += n - ficam.size();
    p.setas = std::move(ficam);
}

// Shortens only the lines with more than four points per pixel column. Keeping the extremes of
// each column preserves the peaks that a plain sampling would lose.
void ReduzirLinhas(Painel& p, const Transformacao& t, const QRectF& a)
{
    const int colunas = std::max(1, static_cast<int>(a.width()));
    for (Polilinha& l : p.linhas) {
        if (l.pontos.size() <= 4 * colunas)
            continue;
        // Por coluna de pixel: o primeiro, o menor, o maior e o último, na ordem em que vieram.
        QVector<QPointF> r;
        r.reserve(4 * colunas);
        int i = 0;
        const int n = l.pontos.size();
        while (i < n) {
            // The group is a run of consecutive points in the same column. The inner loop accepts
            // point i itself, so j ends beyond i and the outer loop advances.
            const long long coluna = static_cast<long long>(std::floor(t.Px(l.pontos[i].x())));
            int j = i, imin = i, imax = i;
            while (j < n && static_cast<long long>(std::floor(t.Px(l.pontos[j].x()))) == coluna) {
                if (l.pontos[j].y() < l.pontos[imin].y())
                    imin = j;
                if (l.pontos[j].y() > l.pontos[imax].y())
                    imax = j;
                ++j;
            }
            // The four indices are in ascending order, so comparing with the previous one removes
            // the repeats. With i = 10, minimum at 12, maximum at 10 and j = 15, the list 10, 10,
            // 12, 14 yields three points.
            int escolhidos[] = {i, std::min(imin, imax), std::max(imin, imax), j - 1};
            int anterior = -1;
            for (const int k : escolhidos)
                if (k != anterior) {
                    r << l.pontos[k];
                    anterior = k;
                }
            i = j;
        }
        l.pontos = std::move(r);
    }
}

// Rótulos na ordem de prioridade, cada um só se não cobre um já aceito nem sai da área.
void EscolherRotulos(Painel& p, const Transformacao& t, const QRectF& a)
{
    if (p.rotulos.isEmpty())
        return;
    // Num mapa denso os nomes viram ruído: só os primeiros da prioridade (outliers, maiores).
    // Conta o que está à vista: ampliado, o mesmo mapa volta a mostrar os nomes.
    int aVista = 0;
    for (const RotuloPonto& r : p.rotulos) {
        const double px = t.Px(r.x), py = t.Py(r.y);
        aVista += px >= 0 && py >= 0 && px <= a.width() && py <= a.height();
    }
    const int limite = aVista <= 1000 ? MaximoRotulos : MaximoRotulosDenso;
    // The text size is an estimate by number of letters, not a font measurement. The grid of
    // 32-pixel cells limits the overlap test to nearby boxes.
    constexpr double alturaTexto = 13, larguraLetra = 6.6, celula = 32;
    QHash<quint64, QVector<QRectF>> grade;
    QVector<RotuloPonto> ficam;
    for (const RotuloPonto& r : p.rotulos) {
        if (ficam.size() >= limite)
            break;
        const double px = t.Px(r.x), py = a.height() - t.Py(r.y);
        // The box sits to the right of and above the point: it starts 4 pixels to the right and
        // ends 2 above. Ten letters take 68 by 13 pixels.
        const QRectF caixa(px + 4, py - alturaTexto - 2, larguraLetra * r.texto.size() + 2, alturaTexto);
        if (caixa.left() < 0 || caixa.top() < 0 || caixa.right() > a.width() || caixa.bottom() > a.height())
            continue;
        const long long c0 = static_cast<long long>(std::floor(caixa.left() / celula));
        const long long c1 = static_cast<long long>(std::floor(caixa.right() / celula));
        const long long l0 = static_cast<long long>(std::floor(caixa.top() / celula));
        const long long l1 = static_cast<long long>(std::floor(caixa.bottom() / celula));
        bool cobre = false;
        // An accepted box is registered in all the cells it touches, so two boxes that overlap
        // share at least one cell and the test finds them. The break leaves just the innermost
        // loop; the cobre conditions end the other two.
        for (long long c = c0; c <= c1 && !cobre; ++c)
            for (long long l = l0; l <= l1 && !cobre; ++l)
                for (const QRectF& o : grade.value(Chave(c, l, 0)))
                    if (o.intersects(caixa)) {
                        cobre = true;
                        break;
                    }
        if (cobre)
            continue;
        for (long long c = c0; c <= c1; ++c)
            for (long long l = l0; l <= l1; ++l)
                grade[Chave(c, l, 0)] << caixa;
        ficam << r;
    }
    p.rotulos = std::move(ficam);
}

} // namespace

// Sets the visible window while keeping the axis titles. It does not equalise the axes; Preparar
// does that afterwards for a panel with eixosIguais.
void DefinirLimites(Painel& p, double x0, double x1, double y0, double y1, QSizeF area)
{
    const int ix = std::max(2, static_cast<int>(area.width() / 110));
    const int iy = std::max(2, static_cast<int>(area.height() / 70));
    p.x = EixoAgradavel(x0, x1, p.x.titulo, ix, false);
    p.y = EixoAgradavel(y0, y1, p.y.titulo, iy, false);
}

// Works on a copy, because the reductions discard data: a new size or zoom has to start again from
// the full figure.
Figura Preparar(const Figura& f, QSizeF tamanho)
{
    Figura r = f;
    const QVector<QRectF> areas = AreasDosPaineis(r, tamanho);
    for (int i = 0; i < r.paineis.size(); ++i) {
        Painel& p = r.paineis[i];
        const QRectF& a = areas[i];
        if (p.eixosIguais)
            IgualarEixos(p, a);
        // Computed after IgualarEixos, which changes the limits; the reductions and the labels
        // need the final scale.
        const Transformacao t = TransformacaoDe(p, a);
        ReduzirMarcas(p, t, a);
        ReduzirSetas(p, t, a);
        ReduzirLinhas(p, t, a);
        EscolherRotulos(p, t, a);
    }
    return r;
}

} // namespace figuras
