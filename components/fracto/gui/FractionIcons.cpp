/*
 * Draws the toolbar pictures from code: a key picks a tile colour and a glyph, and Tile hands both
 * to the shared icon painter. File actions are blue, fraction actions teal and the calculation
 * green. The three fraction glyphs start from the same bar with dots and add their own mark; their
 * coordinates, like the other glyphs', stay between 4.5 and 19.5.
 */
#include "components/fracto/gui/FractionIcons.h"

#include <QPainter>

#include "components/shared/gui/IconTile.h"

namespace fracto {

namespace {

const QColor kBlue(0x2f, 0x6f, 0xd6), kTeal(0x1f, 0x9e, 0x8f), kGreen(0x2e, 0xa0, 0x4f);

template <class Glyph>
QIcon Tile(const QColor& color, Glyph glyph) {
    return components::IconTile(24, 5, 2, color, glyph);
}

void Page(QPainter& p) {
    p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(14, 5), QPointF(17, 8), QPointF(17, 19), QPointF(7, 19)}));
}
void Folder(QPainter& p) {
    p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(10, 8), QPointF(12, 10), QPointF(19, 10), QPointF(19, 18),
                             QPointF(5, 18)}));
}
void Disk(QPainter& p) {
    p.drawRect(QRectF(6, 6, 12, 12));
    p.drawRect(QRectF(9, 6, 6, 4));
}
// A small fraction bar with dots above and below, the sign of a fraction task.
void Fraction(QPainter& p) {
    p.drawLine(QPointF(7, 12), QPointF(17, 12));
    p.drawPoint(QPointF(12, 7.5));
    p.drawPoint(QPointF(12, 16.5));
}

}  // namespace

QIcon FractionIcon(const QString& key) {
    if (key == "NewFile") return Tile(kBlue, Page);
    if (key == "OpenFile") return Tile(kBlue, Folder);
    if (key == "SaveFile") return Tile(kBlue, Disk);
    if (key == "NewFraction")
        return Tile(kTeal, [](QPainter& p) {
            Fraction(p);
            // A plus sign centred at (17, 6.5), right of the upper dot at x 12.
            p.drawLine(QPointF(17, 4.5), QPointF(17, 8.5));
            p.drawLine(QPointF(15, 6.5), QPointF(19, 6.5));
        });
    if (key == "OpenFraction")
        return Tile(kTeal, [](QPainter& p) {
            Fraction(p);
            // An open tray around the lower dot.
            p.drawPolyline(QPolygonF({QPointF(5, 15), QPointF(5, 19), QPointF(19, 19), QPointF(19, 15)}));
        });
    if (key == "SaveFraction")
        return Tile(kTeal, [](QPainter& p) {
            Fraction(p);
            // A tick at the lower right.
            p.drawPolyline(QPolygonF({QPointF(15, 16), QPointF(17, 18.5), QPointF(19.5, 14.5)}));
        });
    if (key == "CalcFraction")
        return Tile(kGreen, [](QPainter& p) {
            // Two level strokes, an equals sign.
            p.drawLine(QPointF(6, 10), QPointF(18, 10));
            p.drawLine(QPointF(6, 15), QPointF(18, 15));
        });
    // Keys match exactly, case included; another key gives a null icon.
    return {};
}

}  // namespace fracto
