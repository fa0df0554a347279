// Draws the desktop icons of the programs and their document types into an icon theme folder,
// in the suite's look: a rounded tile in one colour with a white line glyph; a document is a
// white page carrying its program's tile. Runs offscreen:
//   QT_QPA_PLATFORM=offscreen iconpaint <packaging/icons>
// and writes hicolor/<n>x<n>/apps/<name>.png and hicolor/<n>x<n>/mimetypes/<type>.png; with
// --toolbar <folder> it writes the main window's toolbar pictures instead (resources/Toolbar).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Glyph = std::function<void(QPainter&)>;  // white strokes on a 24 x 24 field

// The name becomes the file name without its extension, and the colour fills the tile. The glyph
// is called by DrawTile with a white pen, no brush and coordinates already scaled to the 24 x 24
// field, so it needs no knowledge of the pixel size.
struct Icon {
    const char* name;
    QColor color;
    Glyph glyph;
};

void Calculator(QPainter& p) {
    p.drawRoundedRect(QRectF(6, 4, 12, 16), 1.5, 1.5);
    p.drawLine(QPointF(9, 8), QPointF(15, 8));
    // The points land at x = 9, 12, 15 and y = 12.5, 16. The pen's round caps turn a point into a
    // dot as wide as the pen.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) p.drawPoint(QPointF(9 + 3 * col, 12.5 + 3.5 * row));
}

void Graph(QPainter& p) {
    p.drawLine(QPointF(5, 4), QPointF(5, 19));
    p.drawLine(QPointF(5, 19), QPointF(20, 19));
    // y grows downwards, so control points at y = 4 make the crest and those at y = 20 the trough.
    // (11, 4), (13, 12) and (15, 20) lie on one line, which keeps the joint smooth.
    QPainterPath wave(QPointF(6, 12));
    wave.cubicTo(QPointF(9, 4), QPointF(11, 4), QPointF(13, 12));
    wave.cubicTo(QPointF(15, 20), QPointF(17, 20), QPointF(19, 11));
    p.drawPath(wave);
}

void Formula(QPainter& p) {
    QPainterPath root(QPointF(4, 13));
    root.lineTo(QPointF(6.5, 12));
    root.lineTo(QPointF(9, 19));
    root.lineTo(QPointF(12, 5));
    root.lineTo(QPointF(20, 5));
    p.drawPath(root);
    // The cross stands below the bar of the root, which runs at y = 5 from x = 12 to 20.
    p.drawLine(QPointF(13.5, 10), QPointF(18.5, 16));
    p.drawLine(QPointF(18.5, 10), QPointF(13.5, 16));
}

void Table(QPainter& p) {
    p.drawRoundedRect(QRectF(4, 5, 16, 14), 1.5, 1.5);
    p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
    p.drawLine(QPointF(4, 14.25), QPointF(20, 14.25));
    p.drawLine(QPointF(9.5, 5), QPointF(9.5, 19));
    p.drawLine(QPointF(14.75, 5), QPointF(14.75, 19));
}

void Skin(QPainter& p) {
    p.drawRoundedRect(QRectF(4, 5, 13, 11), 1.5, 1.5);
    p.drawLine(QPointF(4, 8.5), QPointF(17, 8.5));
    p.drawLine(QPointF(12, 19), QPointF(20, 11));
    // The glyph starts without a brush, so an ellipse would come out as a ring. The white brush is
    // set for this dot alone and taken back by restore(); other glyphs with filled dots do the
    // same.
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11.5, 19.5), 1.4, 1.4);
    p.restore();
}

// Two curly braces around three dots. The right brace is the left one mirrored about x = 12, so x
// becomes 24 - x: 8 turns into 16 and 4 into 20. A change to one side needs the same change on the
// other.
void NumberSet(QPainter& p) {
    QPainterPath left(QPointF(8, 4));
    left.cubicTo(QPointF(5, 4), QPointF(7, 11), QPointF(4, 12));
    left.cubicTo(QPointF(7, 13), QPointF(5, 20), QPointF(8, 20));
    p.drawPath(left);
    QPainterPath right(QPointF(16, 4));
    right.cubicTo(QPointF(19, 4), QPointF(17, 11), QPointF(20, 12));
    right.cubicTo(QPointF(17, 13), QPointF(19, 20), QPointF(16, 20));
    p.drawPath(right);
    for (double x : {9.5, 12.0, 14.5}) p.drawPoint(QPointF(x, 12));
}

void Fraction(QPainter& p) {
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
    p.save();
    p.setBrush(Qt::white);
    // The dots sit 5.5 units above and below the bar at y = 12.
    p.drawEllipse(QPointF(12, 6.5), 1.6, 1.6);
    p.drawEllipse(QPointF(12, 17.5), 1.6, 1.6);
    p.restore();
}

void Phone(QPainter& p) {
    QPainterPath handset(QPointF(7, 4.5));
    handset.lineTo(QPointF(9.5, 8.5));
    handset.lineTo(QPointF(8, 10.5));
    handset.cubicTo(QPointF(9.5, 13.5), QPointF(11, 15), QPointF(13.5, 16));
    handset.lineTo(QPointF(15.5, 14.5));
    handset.lineTo(QPointF(19.5, 17));
    handset.lineTo(QPointF(17.5, 19.5));
    handset.cubicTo(QPointF(10, 19), QPointF(5, 14), QPointF(4.5, 6.5));
    // Closing the path draws the last edge from (4.5, 6.5) back to (7, 4.5); with no brush the
    // handset stays an outline.
    handset.closeSubpath();
    p.drawPath(handset);
    p.drawLine(QPointF(14, 5), QPointF(19, 5));
    p.drawLine(QPointF(14, 9), QPointF(19, 9));
}

void Primes(QPainter& p) {
    // 1..9 as a sieve: the primes filled.
    for (int n = 1; n <= 9; ++n) {
        // n - 1 counts from zero, so the remainder gives the column and the integer quotient the
        // row: n = 6 has column 2, row 1 and lands at (18, 12).
        const QPointF at(6 + 6 * ((n - 1) % 3), 6 + 6 * ((n - 1) / 3));
        const bool prime = n == 2 || n == 3 || n == 5 || n == 7;
        p.save();
        p.setBrush(prime ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawEllipse(at, prime ? 2.0 : 1.2, prime ? 2.0 : 1.2);
        p.restore();
    }
}

void Equation(QPainter& p) {
    p.drawLine(QPointF(4, 8), QPointF(11, 16));
    p.drawLine(QPointF(11, 8), QPointF(4, 16));
    p.drawLine(QPointF(14, 10), QPointF(20, 10));
    p.drawLine(QPointF(14, 14), QPointF(20, 14));
}

void Fractal(QPainter& p) {
    p.save();
    // Without an outline the triangles keep their exact size; a pen stroke would spread into the
    // small gaps between them.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Draws an equilateral triangle from its top corner, or replaces it with three of half the
    // side: one at the same top, two starting half the height lower and a quarter of the side to
    // either side. The middle stays empty. It is a std::function captured by reference so that the
    // lambda can call itself.
    std::function<void(QPointF, double, int)> tri = [&](QPointF top, double side, int depth) {
        const double h = side * std::sqrt(3.0) / 2;
        if (depth == 0) {
            const QPointF pts[3] = {top, top + QPointF(-side / 2, h), top + QPointF(side / 2, h)};
            p.drawPolygon(pts, 3);
            return;
        }
        tri(top, side / 2, depth - 1);
        tri(top + QPointF(-side / 4, h / 2), side / 2, depth - 1);
        tri(top + QPointF(side / 4, h / 2), side / 2, depth - 1);
    };
    // Depth 2 gives 3 x 3 = 9 filled triangles with side 17 / 4 = 4.25. The whole figure is about
    // 14.7 high and reaches from y = 4.5 to about 19.2.
    tri(QPointF(12, 4.5), 17, 2);
    p.restore();
}

void Integral(QPainter& p) {
    QPainterPath s(QPointF(16, 5));
    s.cubicTo(QPointF(14, 2.5), QPointF(12, 4), QPointF(12, 8));
    s.lineTo(QPointF(12, 16));
    s.cubicTo(QPointF(12, 20), QPointF(10, 21.5), QPointF(8, 19));
    p.drawPath(s);
}

// Two arrows in opposite directions, each with half a head. The lower one is the upper one turned
// by 180 degrees about (12, 12), so (15.5, 5.5) becomes (8.5, 18.5).
void Convert(QPainter& p) {
    p.drawLine(QPointF(5, 9), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(15.5, 5.5));
    p.drawLine(QPointF(19, 15), QPointF(5, 15));
    p.drawLine(QPointF(5, 15), QPointF(8.5, 18.5));
}

void Xml(QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(8, 7), QPointF(4, 12), QPointF(8, 17)}));
    p.drawPolyline(QPolygonF({QPointF(16, 7), QPointF(20, 12), QPointF(16, 17)}));
    p.drawLine(QPointF(13.5, 6), QPointF(10.5, 18));
}

void Lines(QPainter& p) {
    for (double y : {7.0, 12.0, 17.0}) p.drawLine(QPointF(6, y), QPointF(18, y));
}

void Pause(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
    p.drawLine(QPointF(10, 9), QPointF(10, 15));
    p.drawLine(QPointF(14, 9), QPointF(14, 15));
}


// Glyphs of the main window's toolbar commands.
void Folder(QPainter& p) {
    QPainterPath f(QPointF(4, 7));
    f.lineTo(QPointF(9.5, 7));
    f.lineTo(QPointF(11, 8.5));
    f.lineTo(QPointF(20, 8.5));
    f.lineTo(QPointF(20, 18));
    f.lineTo(QPointF(4, 18));
    f.closeSubpath();
    p.drawPath(f);
    p.drawLine(QPointF(4, 11.5), QPointF(20, 11.5));
}

void Scissors(QPainter& p) {
    p.drawEllipse(QPointF(7.5, 16.5), 2.6, 2.6);
    p.drawEllipse(QPointF(16.5, 16.5), 2.6, 2.6);
    // The blades mirror each other about x = 12 and cross there, each starting at the ring on its
    // own side.
    p.drawLine(QPointF(9.2, 14.5), QPointF(16.5, 4.5));
    p.drawLine(QPointF(14.8, 14.5), QPointF(7.5, 4.5));
}

void CopyPages(QPainter& p) {
    p.drawRoundedRect(QRectF(9, 8, 10, 12), 1.2, 1.2);
    // Glyphs are not filled, so the front page cannot cover the back one. The back page is
    // therefore an open path that stops short of the front page's edges at x = 9 and y = 8.
    QPainterPath back(QPointF(6, 16));
    back.lineTo(QPointF(5, 16));
    back.lineTo(QPointF(5, 4));
    back.lineTo(QPointF(14, 4));
    back.lineTo(QPointF(14, 5.5));
    p.drawPath(back);
}

void Clipboard(QPainter& p) {
    p.drawRoundedRect(QRectF(5.5, 5.5, 13, 15), 1.5, 1.5);
    p.drawRoundedRect(QRectF(9, 3.5, 6, 3.5), 1, 1);
    for (double y : {11.5, 15.0}) p.drawLine(QPointF(8.5, y), QPointF(15.5, y));
}

void TurnArrow(QPainter& p, bool back) {
    p.save();
    if (!back) {
        // The two calls together map x to 24 - x, so the arrow tip at 6 moves to 18 and points
        // right. Their order matters: scaling first would give -x - 24 and put the glyph outside
        // the tile.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc(QPointF(6, 10));
    arc.lineTo(QPointF(14, 10));
    arc.cubicTo(QPointF(21, 10), QPointF(21, 19), QPointF(14, 19));
    arc.lineTo(QPointF(10, 19));
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(6, 10), QPointF(9.5, 13.5)}));
    p.restore();
}
void Undo(QPainter& p) { TurnArrow(p, true); }
void Redo(QPainter& p) { TurnArrow(p, false); }

void Sliders(QPainter& p) {
    // Knob positions along the three tracks, which lie at y = 6.5, 12 and 17.5.
    const double knobs[] = {15, 8, 13};
    for (int i = 0; i < 3; ++i) {
        const double y = 6.5 + 5.5 * i;
        p.drawLine(QPointF(4.5, y), QPointF(19.5, y));
        p.save();
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(knobs[i], y), 1.8, 1.8);
        p.restore();
    }
}

void Info(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
    p.drawLine(QPointF(12, 11), QPointF(12, 16));
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 8), 0.9, 0.9);
    p.restore();
}

void Printer(QPainter& p) {
    p.drawRoundedRect(QRectF(4, 9, 16, 7.5), 1.5, 1.5);
    // The paper is left open at the bottom, where the top edge of the body at y = 9 closes it.
    p.drawPolyline(QPolygonF({QPointF(7.5, 9), QPointF(7.5, 4.5), QPointF(16.5, 4.5), QPointF(16.5, 9)}));
    p.drawRect(QRectF(7.5, 13.5, 9, 6));
}

void History(QPainter& p) {
    QPainterPath dial(QPointF(5.2, 9));
    // Angles count anticlockwise from three o'clock, and a negative sweep runs clockwise. From 160
    // degrees through -340 the arc ends at 180, leaving a gap of 20 degrees on the left. arcTo
    // first joins the path's start to the arc with a short line, so the dial meets the arrowhead
    // at (5.2, 9).
    dial.arcTo(QRectF(4.5, 4.5, 15, 15), 160, -340);
    p.drawPath(dial);
    p.drawPolyline(QPolygonF({QPointF(4.5, 5.5), QPointF(5.2, 9), QPointF(8.6, 8.2)}));
    p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(12, 12), QPointF(15, 14)}));
}

void Question(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
    QPainterPath q(QPointF(9.5, 10));
    q.cubicTo(QPointF(9.5, 6.5), QPointF(14.5, 6.5), QPointF(14.5, 9.5));
    q.cubicTo(QPointF(14.5, 11.5), QPointF(12, 11.5), QPointF(12, 13.5));
    p.drawPath(q);
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 16.3), 0.9, 0.9);
    p.restore();
}

// Glyphs of the menu commands that have no toolbar key.
void Exit(QPainter& p) {
    // The frame is open on the right between y = 7.5 and 16.5, where the arrow at y = 12 passes
    // through.
    p.drawPolyline(QPolygonF({QPointF(13, 7.5), QPointF(13, 4.5), QPointF(5, 4.5), QPointF(5, 19.5), QPointF(13, 19.5),
                              QPointF(13, 16.5)}));
    p.drawLine(QPointF(9.5, 12), QPointF(20, 12));
    p.drawPolyline(QPolygonF({QPointF(16.5, 8.5), QPointF(20, 12), QPointF(16.5, 15.5)}));
}

void Collapse(QPainter& p) {
    p.drawRoundedRect(QRectF(4.5, 4.5, 15, 15), 1.5, 1.5);
    p.drawLine(QPointF(4.5, 8.5), QPointF(19.5, 8.5));
    p.drawPolyline(QPolygonF({QPointF(9, 13.5), QPointF(12, 11), QPointF(15, 13.5)}));
    p.drawPolyline(QPolygonF({QPointF(9, 15.5), QPointF(12, 18), QPointF(15, 15.5)}));
}

void Magnifier(QPainter& p) {
    p.drawEllipse(QPointF(10.5, 10.5), 5.5, 5.5);
    // The handle begins about 5.66 units from the lens centre, just outside its radius of 5.5, so
    // the stroke width joins the two without a line inside the lens.
    p.drawLine(QPointF(14.5, 14.5), QPointF(19.5, 19.5));
}

void Page(QPainter& p) {
    p.drawRoundedRect(QRectF(6, 4, 12, 16), 1.2, 1.2);
    for (double y : {8.5, 12.0, 15.5}) p.drawLine(QPointF(9, y), QPointF(15, y));
}

void Book(QPainter& p) {
    QPainterPath left(QPointF(12, 7));
    left.cubicTo(QPointF(10, 5.5), QPointF(7, 5.5), QPointF(4.5, 6.5));
    left.lineTo(QPointF(4.5, 18));
    left.cubicTo(QPointF(7, 17), QPointF(10, 17), QPointF(12, 18.5));
    p.drawPath(left);
    // The left page mirrored about x = 12. Both halves start and end on the spine, which is drawn
    // last.
    QPainterPath right(QPointF(12, 7));
    right.cubicTo(QPointF(14, 5.5), QPointF(17, 5.5), QPointF(19.5, 6.5));
    right.lineTo(QPointF(19.5, 18));
    right.cubicTo(QPointF(17, 17), QPointF(14, 17), QPointF(12, 18.5));
    p.drawPath(right);
    p.drawLine(QPointF(12, 7), QPointF(12, 18.5));
}

// The toolbar, application and document tables share these, so changing kGreen recolours the Graph
// key, tallix-rozovez and the graph document together. QColor needs no application object, so they
// can be built before main() creates one.
const QColor kBlue("#2f6fde"), kGreen("#2e9d5b"), kTeal("#138a8a"), kIndigo("#5b5bd6"), kOrange("#d0561b"),
    kPurple("#7c3aed"), kPink("#d6336c"), kCyan("#0e8fb0"), kViolet("#9a3fd0"), kAmber("#d98a06"),
    kPine("#0f766e"), kRoyal("#1d4ed8"), kOlive("#5f8f12"), kBrown("#b45a09"), kSlate("#64748b");

// The tile of an icon: size x size at origin.
void DrawTile(QPainter& p, const QRectF& box, const Icon& icon) {
    // Just the width is used for scaling, so the box must be square, as both callers make it.
    const double s = box.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(icon.color);
    p.drawRoundedRect(box, s * 0.22, s * 0.22);
    // Moves the origin to the box's corner and then scales, so that field point (0, 0) is that
    // corner and (24, 24) the opposite one. From here on lengths, the pen width included, are in
    // field units.
    p.translate(box.topLeft());
    p.scale(s / 24, s / 24);
    // Thicker lines where a pixel is large, so the small sizes stay crisp.
    const double pen = s <= 16 ? 24.0 / s * 1.15 : s <= 32 ? 1.9 : 1.7;
    // Up to 16 pixels the width works out at 1.15 real pixels whatever the tile size: s = 15 gives
    // 1.84 units, times 15 / 24. Above that it grows with the tile; 1.7 units at s = 224 are about
    // 15.9 pixels.
    p.setPen(QPen(Qt::white, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    icon.glyph(p);
    // Gives the caller back its own coordinates, pen and brush.
    p.restore();
}

QImage AppIcon(int size, const Icon& icon) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it has to be cleared before painting; what the tile
    // leaves uncovered stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A sixteenth of the size is left free on each side, but half a pixel at 16, where space is
    // scarce. The tile is thus 15 pixels wide at 16, 21 at 24 and 224 at 256.
    const double margin = size <= 16 ? 0.5 : size / 16.0;
    DrawTile(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), icon);
    return image;
}

// A page with a folded corner and the program's tile in its lower part.
QImage DocumentIcon(int size, const Icon& icon) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size / 24.0;
    // The page in pixels, u being one unit of a 24-unit field. At size 48, u is 2 and the page
    // spans x 8.5 to 39.5 and y 2.5 to 45.5. The half-pixel inset keeps the outline from being cut
    // off or blurred over two pixel rows.
    const QRectF page(4 * u + 0.5, 1 * u + 0.5, 16 * u - 1, 22 * u - 1);
    const double fold = 5 * u;
    QPainterPath sheet(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    // Below size 40 the computed width would be under one pixel, so it is held at 1; at 16 it
    // would be 0.4. The pen also serves the folded corner.
    p.setPen(QPen(QColor("#9aa3ad"), std::max(1.0, u * 0.6)));
    p.setBrush(QColor("#fbfcfd"));
    p.drawPath(sheet);
    // An open path: filling closes it along the diagonal, while the stroke covers just the two
    // inner edges, since the sheet has already drawn the diagonal.
    QPainterPath corner(QPointF(page.right() - fold, page.top()));
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    p.setBrush(QColor("#dfe4ea"));
    p.drawPath(corner);
    // Two text lines that would merely smudge at smaller sizes. They end one unit before the fold:
    // at size 48 they run from x = 13.5 to 27.5 at y = 9 and 14.
    if (size >= 32) {
        p.setPen(QPen(QColor("#c5ccd4"), u * 0.8, Qt::SolidLine, Qt::RoundCap));
        for (double y : {4.0, 6.5}) p.drawLine(QPointF(page.left() + 2.5 * u, y * u + 1), QPointF(page.right() - fold - u, y * u + 1));
    }
    const double tile = size <= 16 ? 11 : 12 * u;
    // Centred across the image and measured up from the page's bottom edge. At size 48 the tile is
    // 24 wide with its corner at (12, 17.5). At 16 it is a fixed 11 instead of 8, to keep the
    // glyph legible, and slightly wider than the page.
    DrawTile(p, QRectF(12 * u - tile / 2, page.bottom() - tile - (size <= 16 ? 1 : 2 * u), tile, tile), icon);
    return image;
}


// The main window's toolbar: one tile per command key, <key>.png at 20 pixels and <key>@2x.png
// at 40, in the colour of the program a key starts; and the tiles of the menu items that have no
// toolbar key, for the menu pictures.
int WriteToolbarIcons(const QString& folder) {
    // The names become file names, so they have to match the command keys by which the pictures
    // are looked up, case included.
    const std::vector<Icon> keys = {
        {"ManagerNumbers", kBlue, Folder},   {"Cut", kSlate, Scissors},        {"Copy", kSlate, CopyPages},
        {"Paste", kSlate, Clipboard},         {"Undo", kSlate, Undo},           {"Redo", kSlate, Redo},
        {"Options", kSlate, Sliders},         {"Graph", kGreen, Graph},         {"MoreNum", kPurple, NumberSet},
        {"CalcTarifs", kCyan, Phone},         {"GridPad", kIndigo, Table},      {"XRes", kAmber, Equation},
        {"Drobs", kPink, Fraction},           {"QuickCalc", kTeal, Formula},    {"Fractals", kPine, Fractal},
        {"Integrals", kRoyal, Integral},      {"DecConv", kOlive, Convert},     {"xml", kBrown, Xml},
        {"Properties", kBlue, Info},          {"Print", kSlate, Printer},       {"HistoryPanels", kBlue, History},
        {"Skins", kOrange, Skin},             {"Help", kRoyal, Question},
        // The menu items that have no toolbar key: the same tiles beside their items.
        {"Exit", kSlate, Exit},               {"Maxin", kSlate, Collapse},      {"Inspector", kIndigo, Magnifier},
        {"ProgHistory", kRoyal, Page},        {"ReadMe", kRoyal, Book},         {"About", kBlue, Calculator},
    };
    // Creates missing parent folders as well. Its result is not examined; a folder that could not
    // be made shows up as a failed save below.
    QDir().mkpath(folder);
    for (const Icon& icon : keys) {
        // The @2x suffix is Qt's convention for the double resolution version of a picture. The
        // larger one is painted anew at 40 pixels, not enlarged, so margin and pen suit its size.
        for (const auto& [size, suffix] : {std::pair{20, ""}, std::pair{40, "@2x"}}) {
            const QString path = QString("%1/%2%3.png").arg(folder, icon.name, suffix);
            // The first failed write ends the run with 1; pictures written before it stay in the
            // folder.
            if (!AppIcon(size, icon).save(path)) {
                std::fprintf(stderr, "iconpaint: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    std::printf("iconpaint: %d toolbar and menu icons written\n", static_cast<int>(keys.size()) * 2);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Built before the arguments are counted, because Qt takes its own options, such as -platform,
    // out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--toolbar") return WriteToolbarIcons(QString::fromLocal8Bit(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconpaint <icon folder> | iconpaint --toolbar <picture folder>\n");
        // Exit code 2 stands for wrong usage, 1 for a picture that could not be written and 0 for
        // success.
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    // The names are used as they stand for the PNG files in the apps folders, so a rename here
    // changes the icon name that the desktop has to ask for.
    const std::vector<Icon> apps = {
        {"tallixp", kBlue, Calculator},
        {"tallix-rozovez", kGreen, Graph},
        {"tallix-quickcalc", kTeal, Formula},
        {"tallix-gridpad", kIndigo, Table},
        {"tallix-skinforge", kOrange, Skin},
        {"tallix-fracto-numbers", kPurple, NumberSet},
        {"tallix-fracto-fractions", kPink, Fraction},
        {"tallix-fracto-tariffs", kCyan, Phone},
        {"tallix-fracto-primes", kViolet, Primes},
        {"tallix-solver", kAmber, Equation},
        {"tallix-mathtools-fractals", kPine, Fractal},
        {"tallix-mathtools-integrals", kRoyal, Integral},
        {"tallix-mathtools-converter", kOlive, Convert},
        {"tallix-mathtools-xml", kBrown, Xml},
    };
    // The names are MIME types with a hyphen in place of the slash, the form in which icon themes
    // look them up.
    const std::vector<Icon> documents = {
        {"application-x-tallix-numbers", kBlue, Calculator},
        {"application-x-tallix-saved-calculation", kBlue, Pause},
        {"application-x-tallix-graph", kGreen, Graph},
        {"application-x-tallix-tsc", kSlate, Lines},
        {"application-x-tallix-tsc-numbers", kBlue, Lines},
        {"application-x-tallix-tsc-fractions", kPink, Fraction},
        {"application-x-tallix-tsc-xresult", kAmber, Equation},
    };
    int written = 0;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The second marker occurs twice and both places are replaced, so size 48 gives
        // <root>/48x48.
        const QString folder = QString("%1/%2x%2").arg(root).arg(size);
        // The pairs hold pointers to the two lists, which saves copying the lists for each size.
        for (const auto& [kind, list] : {std::pair{"apps", &apps}, std::pair{"mimetypes", &documents}}) {
            QDir().mkpath(folder + "/" + kind);
            for (const Icon& icon : *list) {
                // kind is a char pointer, so it is turned into a string to compare the text and
                // not the address.
                const QImage image = std::string(kind) == "apps" ? AppIcon(size, icon) : DocumentIcon(size, icon);
                const QString path = folder + "/" + kind + "/" + icon.name + ".png";
                if (!image.save(path)) {
                    std::fprintf(stderr, "iconpaint: cannot write %s\n", qPrintable(path));
                    return 1;
                }
                ++written;
            }
        }
    }
    // A complete run counts 14 applications and 7 document types in 7 sizes, 147 in total.
    std::printf("iconpaint: %d icons written\n", written);
    return 0;
}
