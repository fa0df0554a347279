/*
 * Draws the program's icons in code, as simple line glyphs on coloured tiles. The public functions
 * choose a colour and a glyph, a callable that paints with the QPainter it is given, and pass both
 * to IconTile. Grid, Cylinder, Plus and Minus are shared pieces that several glyphs combine.
 * Coordinates are in tile units with y growing downwards, so a glyph has to stay inside its tile's
 * size.
 */
#include "components/gridpad/gui/GridPadIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cstring>

#include "components/shared/gui/IconTile.h"

namespace gridpad {

namespace {

// The glyph coordinates below, apart from those of ProgramIcon, are written for this size and do
// not scale with it.
constexpr int kSize = 24;

const QColor kBlue(0x2f, 0x6f, 0xd6), kTeal(0x1f, 0x9e, 0x8f), kGreen(0x2e, 0xa0, 0x4f), kRed(0xd6, 0x45, 0x3d),
    kGrey(0x6b, 0x72, 0x80), kAmber(0xe0, 0x8e, 0x1b), kViolet(0x7b, 0x4f, 0xc9);

template <class Glyph>
QIcon Tile(const QColor& color, Glyph glyph) {
    return components::IconTile(kSize, 5, 1.8, color, glyph);
}

// A small table: a frame, a header line and a column line.
void Grid(QPainter& p, qreal x = 5, qreal y = 6, qreal w = 14, qreal h = 12) {
    p.drawRect(QRectF(x, y, w, h));
    // The header line lies a third of the way down and the column line halfway across: with the
    // defaults, at y = 10 and x = 12.
    p.drawLine(QPointF(x, y + h / 3), QPointF(x + w, y + h / 3));
    p.drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h));
}

void Cylinder(QPainter& p) {
    // The ellipse spans y 4.5 to 8.5, so its widest points lie at y = 6.5, where the two sides
    // begin.
    p.drawEllipse(QRectF(6, 4.5, 12, 4));
    p.drawLine(QPointF(6, 6.5), QPointF(6, 17.5));
    p.drawLine(QPointF(18, 6.5), QPointF(18, 17.5));
    QPainterPath bottom(QPointF(6, 17.5));
    // Starts at the left end (180 degrees) and turns 180 degrees counter-clockwise through the
    // lowest point to the right side. The path already begins at that left end, so no extra line
    // is drawn.
    bottom.arcTo(QRectF(6, 15.5, 12, 4), 180, 180);
    p.drawPath(bottom);
}

// x and y are the centre and each arm is 3 long: at (17, 17) the sign covers 14 to 20.
void Plus(QPainter& p, qreal x, qreal y) {
    p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    p.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
}

void Minus(QPainter& p, qreal x, qreal y) { p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y)); }

}  // namespace

QIcon ProgramIcon() {
    // Uses a 64-unit tile with its own coordinates, so it does not go through Tile. The inner
    // lines cut the 36-wide frame into three columns of 12 and the 32-high frame into rows of 11,
    // 11 and 10.
    return components::IconTile(64, 12, 4, kBlue, [](QPainter& p) {
        p.drawRect(QRectF(14, 16, 36, 32));
        p.drawLine(QPointF(14, 27), QPointF(50, 27));
        p.drawLine(QPointF(26, 16), QPointF(26, 48));
        p.drawLine(QPointF(38, 16), QPointF(38, 48));
        p.drawLine(QPointF(14, 38), QPointF(50, 38));
    });
}

// Image 1 is the grid, 3 a folder with a slanted right side, and any other number the upright
// folder.
QIcon TreeIcon(int image) {
    if (image == 1) return Tile(kTeal, [](QPainter& p) { Grid(p); });
    // image is captured by value, so the glyph does not depend on this call's parameter.
    return Tile(kAmber, [image](QPainter& p) {
        if (image == 3) {
            p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(9, 8), QPointF(11, 10), QPointF(19, 10), QPointF(17, 18),
                                     QPointF(4, 18)}));
        } else {
            p.drawPolygon(QPolygonF({QPointF(5, 7), QPointF(10, 7), QPointF(12, 9), QPointF(19, 9), QPointF(19, 18),
                                     QPointF(5, 18)}));
        }
    });
}

// The key is compared exactly, letter case included, and must be a NUL-terminated string, not
// null, because strcmp reads it. A new button needs its own branch here, or it gets the empty tile
// at the end.
QIcon ToolbarIcon(const char* key) {
    auto is = [key](const char* k) { return std::strcmp(key, k) == 0; };
    if (is("NewDB")) return Tile(kBlue, [](QPainter& p) { Cylinder(p); Plus(p, 12, 12.5); });
    if (is("OpenDB"))
        return Tile(kBlue, [](QPainter& p) {
            Cylinder(p);
            p.drawLine(QPointF(9, 12.5), QPointF(15, 12.5));
            // Two strokes meeting at (15, 12.5), the end of the line above, form the arrow head.
            p.drawLine(QPointF(12.5, 10), QPointF(15, 12.5));
            p.drawLine(QPointF(12.5, 15), QPointF(15, 12.5));
        });
    // The grid is smaller and moved up and left, ending at 16 on both axes, to make room for the
    // sign at the lower right corner.
    if (is("NewTable")) return Tile(kTeal, [](QPainter& p) { Grid(p, 4, 5, 12, 11); Plus(p, 17, 17); });
    if (is("Open"))
        return Tile(kTeal, [](QPainter& p) {
            p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(9, 8), QPointF(11, 10), QPointF(19, 10), QPointF(17, 18),
                                     QPointF(4, 18)}));
        });
    if (is("Save"))
        return Tile(kTeal, [](QPainter& p) {
            p.drawRect(QRectF(6, 6, 12, 12));
            p.drawRect(QRectF(9, 6, 6, 4));
            p.drawRect(QRectF(9, 13, 6, 5));
        });
    if (is("Copy"))
        return Tile(kGrey, [](QPainter& p) {
            p.drawRect(QRectF(5, 5, 9, 11));
            p.drawRect(QRectF(10, 9, 9, 11));
        });
    if (is("TableHZ"))
        return Tile(kViolet, [](QPainter& p) {
            Grid(p);
            // Set after Grid, or the grid's frame would be filled as well. The white band from y =
            // 10 to 14 is the middle third of the frame.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 10, 14, 4));
        });
    if (is("TableVR"))
        return Tile(kViolet, [](QPainter& p) {
            Grid(p);
            p.setBrush(Qt::white);
            // The band is 4 wide around x = 12, so it covers the grid's column line.
            p.drawRect(QRectF(10, 6, 4, 12));
        });
    // Same glyph as NewTable; only the colour tells them apart.
    if (is("InsertRIAD")) return Tile(kGreen, [](QPainter& p) { Grid(p, 4, 5, 12, 11); Plus(p, 17, 17); });
    if (is("DelStroke")) return Tile(kRed, [](QPainter& p) { Grid(p, 4, 5, 12, 11); Minus(p, 17, 17); });
    if (is("DelColumn"))
        return Tile(kRed, [](QPainter& p) {
            p.drawRect(QRectF(9, 5, 6, 14));
            p.drawLine(QPointF(6, 8), QPointF(18, 16));
            p.drawLine(QPointF(18, 8), QPointF(6, 16));
        });
    if (is("InsertRES"))
        return Tile(kAmber, [](QPainter& p) {
            p.drawLine(QPointF(6, 9), QPointF(12, 9));
            p.drawLine(QPointF(6, 13), QPointF(12, 13));
            p.drawRect(QRectF(14, 13, 5, 5));
        });
    if (is("EditView"))
        return Tile(kAmber, [](QPainter& p) {
            p.drawLine(QPointF(6, 18), QPointF(16, 8));
            p.drawLine(QPointF(15, 6), QPointF(18, 9));
            p.drawLine(QPointF(6, 18), QPointF(9, 18));
        });
    if (is("Stat"))
        return Tile(kGreen, [](QPainter& p) {
            // The bars stand on y = 18, and a smaller end value means a taller bar: the heights
            // are 6, 11, 8 and 13.
            p.drawLine(QPointF(6, 18), QPointF(6, 12));
            p.drawLine(QPointF(10, 18), QPointF(10, 7));
            p.drawLine(QPointF(14, 18), QPointF(14, 10));
            p.drawLine(QPointF(18, 18), QPointF(18, 5));
        });
    if (is("DrawGraph"))
        return Tile(kBlue, [](QPainter& p) {
            p.drawLine(QPointF(5, 5), QPointF(5, 19));
            p.drawLine(QPointF(5, 19), QPointF(19, 19));
            p.drawPolyline(QPolygonF({QPointF(7, 16), QPointF(11, 10), QPointF(14, 13), QPointF(18, 6)}));
        });
    if (is("BuildTable"))
        return Tile(kTeal, [](QPainter& p) {
            // The bent line ends at x = 10, just left of the grid, which begins at 11.
            p.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(7, 6), QPointF(10, 9)}));
            Grid(p, 11, 10, 9, 9);
        });
    // An unknown key still gives an icon, a plain grey tile.
    return Tile(kGrey, [](QPainter&) {});
}

}  // namespace gridpad
