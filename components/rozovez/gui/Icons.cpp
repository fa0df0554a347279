/*
 * Draws the toolbar and tree icons with painter calls instead of loading image files. ToolbarIcon
 * and TreeIcon pick a tile colour and a glyph, and Tile hands both to the shared IconTile. The
 * glyphs are laid out on a square of kSize units, so a change of kSize leaves their coordinates to
 * be adapted by hand.
 */
#include "components/rozovez/gui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "components/shared/gui/IconTile.h"

namespace rozovez {

namespace {

constexpr int kSize = 24;

// A template, so plain functions and lambdas pass through with their own types.
template <class Glyph>
QIcon Tile(const QColor& color, Glyph glyph) {
    return components::IconTile(kSize, 5, 2, color, glyph);
}

void Axes(QPainter& p) {
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
    p.drawLine(QPointF(12, 5), QPointF(12, 19));
}

void Curve(QPainter& p) {
    // Qt's y grows downwards: the curve runs from the lower left (5, 18) to the upper right (19,
    // 6), and the control points at y 2 and 22 bend it up first and then down.
    QPainterPath path(QPointF(5, 18));
    path.cubicTo(QPointF(9, 2), QPointF(14, 22), QPointF(19, 6));
    p.drawPath(path);
}

// The step from (14, 5) to (17, 8) is the cut corner of the sheet. The offsets let "Copy" draw two
// sheets 4 units apart in both directions.
void Page(QPainter& p, qreal dx = 0, qreal dy = 0) {
    p.drawPolygon(QPolygonF({QPointF(7 + dx, 5 + dy), QPointF(14 + dx, 5 + dy), QPointF(17 + dx, 8 + dy),
                             QPointF(17 + dx, 19 + dy), QPointF(7 + dx, 19 + dy)}));
}

const QColor kBlue(0x2f, 0x6f, 0xd6), kTeal(0x1f, 0x9e, 0x8f), kGreen(0x2e, 0xa0, 0x4f), kRed(0xd6, 0x45, 0x3d),
    kGrey(0x6b, 0x72, 0x80), kAmber(0xe0, 0x8e, 0x1b);

}  // namespace

// Keys compare exactly, letter case included ("construct" but "New"); an unknown key falls through
// to an empty icon.
QIcon ToolbarIcon(const QString& key) {
    if (key == "construct") return Tile(kAmber, [](QPainter& p) { Axes(p); Curve(p); });
    if (key == "New") return Tile(kBlue, [](QPainter& p) { Page(p); });
    if (key == "Open")
        return Tile(kBlue, [](QPainter& p) {
            p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(10, 8), QPointF(12, 10), QPointF(19, 10), QPointF(19, 18),
                                     QPointF(5, 18)}));
        });
    if (key == "Save")
        return Tile(kBlue, [](QPainter& p) {
            p.drawRect(QRectF(6, 6, 12, 12));
            p.drawRect(QRectF(9, 6, 6, 4));
        });
    if (key == "Copy") return Tile(kTeal, [](QPainter& p) { Page(p, -2, -2); Page(p, 2, 2); });
    if (key == "Del")
        return Tile(kTeal, [](QPainter& p) {
            p.drawRect(QRectF(7, 8, 10, 11));
            p.drawLine(QPointF(5, 8), QPointF(19, 8));
            p.drawLine(QPointF(10, 5), QPointF(14, 5));
        });
    if (key == "Cut")
        return Tile(kTeal, [](QPainter& p) {
            p.drawEllipse(QPointF(8, 16), 2.5, 2.5);
            p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
            p.drawLine(QPointF(9.5, 14), QPointF(16, 5));
            p.drawLine(QPointF(14.5, 14), QPointF(8, 5));
        });
    if (key == "Go")
        return Tile(kGreen, [](QPainter& p) {
            // The white brush fills the shape; glyphs that set no brush use the one the painter
            // arrives with.
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(9, 6), QPointF(18, 12), QPointF(9, 18)}));
        });
    if (key == "Stop")
        return Tile(kRed, [](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(8, 8, 8, 8));
        });
    if (key == "Cancel")
        return Tile(kGrey, [](QPainter& p) {
            p.drawLine(QPointF(8, 8), QPointF(16, 16));
            p.drawLine(QPointF(16, 8), QPointF(8, 16));
        });
    return {};
}

// frmGraphNew passes a field's TypeOfSquare plus 2 when it fills its tree, so 0 gives image 2 and
// 1 gives image 3; renumbering the images means changing it there too.
QIcon TreeIcon(int image) {
    switch (image) {
        case 1: return Tile(kAmber, [](QPainter& p) { Curve(p); });
        case 2: return Tile(kBlue, [](QPainter& p) { Axes(p); });
        case 3:
            return Tile(kTeal, [](QPainter& p) {
                p.drawRect(QRectF(6, 9, 9, 9));
                // Top and right side of the cube behind the front face; the line after it joins
                // the front corner (15, 9) to the back corner (18, 6).
                p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(9, 6), QPointF(18, 6), QPointF(18, 15), QPointF(15, 18)}));
                p.drawLine(QPointF(15, 9), QPointF(18, 6));
            });
        default: return {};
    }
}

}  // namespace rozovez
