/*
 * Draws the two 16-pixel tree icons: each function gives Tile a colour and a lambda that paints
 * the glyph, and components::IconTile makes the QIcon.
 */
#include "components/quickcalc/gui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "components/shared/gui/IconTile.h"

namespace quickcalc {

namespace {

constexpr int kSize = 16;

template <class Glyph>
QIcon Tile(const QColor& color, Glyph glyph) {
    return components::IconTile(kSize, 3.5, 1.6, color, glyph);
}

}  // namespace

QIcon GroupIcon() {
    // A folder outline.
    return Tile(QColor(0x2f, 0x6f, 0xd6), [](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(3.5, 5), QPointF(6.5, 5), QPointF(8, 6.5), QPointF(12.5, 6.5),
                                 QPointF(12.5, 11.5), QPointF(3.5, 11.5)}));
    });
}

QIcon FormulaIcon() {
    // "f(x)" reduced to a hooked f and a dot.
    return Tile(QColor(0x1f, 0x9e, 0x8f), [](QPainter& p) {
        // The hook starts at its tip (10.5, 4) and curves left into the stem at x 7.2, which runs
        // down to y 12.5; the bar at y 7.5 crosses it.
        QPainterPath f(QPointF(10.5, 4));
        f.cubicTo(QPointF(8, 3.2), QPointF(7.2, 5), QPointF(7.2, 7));
        f.lineTo(QPointF(7.2, 12.5));
        p.drawPath(f);
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
        p.drawPoint(QPointF(11.5, 11.5));
    });
}

}  // namespace quickcalc
