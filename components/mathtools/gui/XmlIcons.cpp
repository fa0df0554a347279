#include "components/mathtools/gui/XmlIcons.h"

#include <QPainterPath>

#include "components/shared/gui/IconTile.h"

namespace mathtools {

namespace {

const QColor kFile(0x2f, 0x6f, 0xd6), kTag(0x1f, 0x9e, 0x8f), kAttr(0x7c, 0x4d, 0xd6), kText(0x6b, 0x72, 0x80);

// Glyphs on a 24-unit square; the painter is scaled for smaller tiles.
template <class Glyph>
QIcon Tile(int size, const QColor& color, Glyph glyph) {
    return components::IconTile(size, size / 4.8, size >= 24 ? 2 : 1.4, color, [&](QPainter& p) {
        p.scale(size / 24.0, size / 24.0);
        glyph(p);
    });
}

void Page(QPainter& p) {
    p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(14, 5), QPointF(17, 8), QPointF(17, 19), QPointF(7, 19)}));
}

// "< >" of a tag, shifted left and up to leave the corner to the command's mark.
void Brackets(QPainter& p, qreal dx = 0, qreal dy = 0) {
    p.drawPolyline(QPolygonF({QPointF(9 + dx, 7 + dy), QPointF(5 + dx, 12 + dy), QPointF(9 + dx, 17 + dy)}));
    p.drawPolyline(QPolygonF({QPointF(15 + dx, 7 + dy), QPointF(19 + dx, 12 + dy), QPointF(15 + dx, 17 + dy)}));
}

// A name and its value: a dot and "=".
void Pair(QPainter& p) {
    p.drawEllipse(QPointF(7.5, 10), 2.5, 2.5);
    p.drawLine(QPointF(12, 8.5), QPointF(18, 8.5));
    p.drawLine(QPointF(12, 11.5), QPointF(18, 11.5));
}

// The command's mark in the lower right corner: add, edit or delete.
void Mark(QPainter& p, char kind) {
    if (kind == '+' || kind == '-') p.drawLine(QPointF(14, 18), QPointF(20, 18));
    if (kind == '+') p.drawLine(QPointF(17, 15), QPointF(17, 21));
    if (kind == '*') p.drawLine(QPointF(14, 20.5), QPointF(20, 14.5));
}

QIcon TreeTile(int image) {
    const int s = 16;
    switch (image) {
        case 1: return Tile(s, kFile, [](QPainter& p) { Page(p); });
        case 2: return Tile(s, kTag, [](QPainter& p) { Brackets(p); });
        case 3:
            return Tile(s, kTag, [](QPainter& p) {
                Brackets(p, 0, -2);
                p.drawLine(QPointF(8, 19.5), QPointF(16, 19.5));
            });
        case 4:
            return Tile(s, kText, [](QPainter& p) {
                for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 7 + i * 5), QPointF(i == 2 ? 13 : 18, 7 + i * 5));
            });
        default: return {};
    }
}

}  // namespace

QIcon XmlToolIcon(const QString& key) {
    const int s = 24;
    if (key == "NewFile") return Tile(s, kFile, [](QPainter& p) { Page(p); });
    if (key == "OpenFile")
        return Tile(s, kFile, [](QPainter& p) {
            p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(10, 8), QPointF(12, 10), QPointF(19, 10), QPointF(19, 18),
                                     QPointF(5, 18)}));
        });
    if (key == "SaveFile")
        return Tile(s, kFile, [](QPainter& p) {
            p.drawRect(QRectF(6, 6, 12, 12));
            p.drawRect(QRectF(9, 6, 6, 4));
        });
    const char mark = key.endsWith("Add") ? '+' : key.endsWith("Del") ? '-' : '*';
    if (key.startsWith("Tag"))
        return Tile(s, kTag, [mark](QPainter& p) {
            Brackets(p, -1.5, -2.5);
            Mark(p, mark);
        });
    if (key.startsWith("Attribute"))
        return Tile(s, kAttr, [mark](QPainter& p) {
            Pair(p);
            Mark(p, mark);
        });
    return {};
}

// Drawn once: a large document shows the same four pictures many thousand times.
QIcon XmlTreeIcon(int image) {
    static const QIcon icons[] = {TreeTile(1), TreeTile(2), TreeTile(3), TreeTile(4)};
    return image >= 1 && image <= 4 ? icons[image - 1] : QIcon();
}

}  // namespace mathtools
