#include "components/mathtools/gui/XmlIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace mathtools {

namespace {

const QColor kInk(0x33, 0x41, 0x55), kFile(0x25, 0x63, 0xeb), kTag(0x0d, 0x94, 0x88), kAttr(0x7c, 0x3a, 0xed),
    kPlus(0x16, 0xa3, 0x4a), kMinus(0xdc, 0x26, 0x26), kPen(0xea, 0x58, 0x0c);

QIcon Glyph(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return QIcon(pm);
}

QPen Stroke(const QColor& c, qreal w = 1.8) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Sheet(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
    p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(14, 3), QPointF(19, 8), QPointF(19, 21), QPointF(5, 21)}));
    p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
}

// "< >" brackets of a tag.
void Brackets(QPainter& p, const QColor& c, qreal x = 0, qreal y = 0) {
    p.setPen(Stroke(c, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(8 + x, 6 + y), QPointF(3 + x, 11 + y), QPointF(8 + x, 16 + y)}));
    p.drawPolyline(QPolygonF({QPointF(15 + x, 6 + y), QPointF(20 + x, 11 + y), QPointF(15 + x, 16 + y)}));
}

// "=" of an attribute.
void Pair(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 2.2));
    p.drawEllipse(QPointF(6, 10), 3, 3);
    p.drawLine(QPointF(11, 8.5), QPointF(17, 8.5));
    p.drawLine(QPointF(11, 12.5), QPointF(17, 12.5));
}

// The badge in the lower right corner: plus, pen or minus.
void Badge(QPainter& p, char kind) {
    const QColor c = kind == '+' ? kPlus : kind == '-' ? kMinus : kPen;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(17.5, 17.5), 5.5, 5.5);
    p.setPen(Stroke(Qt::white, 1.8));
    if (kind == '+' || kind == '-') p.drawLine(QPointF(15, 17.5), QPointF(20, 17.5));
    if (kind == '+') p.drawLine(QPointF(17.5, 15), QPointF(17.5, 20));
    if (kind == '*') p.drawLine(QPointF(15.5, 19.5), QPointF(19.5, 15.5));
}

}  // namespace

QIcon XmlToolIcon(const QString& key) {
    const int s = 24;
    if (key == "NewFile") return Glyph(s, [](QPainter& p) { Sheet(p, kFile); Badge(p, '+'); });
    if (key == "OpenFile")
        return Glyph(s, [](QPainter& p) {
            p.setPen(Stroke(kFile));
            p.setBrush(QColor(kFile.red(), kFile.green(), kFile.blue(), 40));
            p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 19),
                                     QPointF(3, 19)}));
            p.drawLine(QPointF(3, 11), QPointF(20, 11));
        });
    if (key == "SaveFile")
        return Glyph(s, [](QPainter& p) {
            p.setPen(Stroke(kFile));
            p.setBrush(QColor(kFile.red(), kFile.green(), kFile.blue(), 40));
            p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(8, 4, 8, 5));
            p.drawRect(QRectF(7, 13, 10, 7));
        });
    const char badge = key.endsWith("Add") ? '+' : key.endsWith("Del") ? '-' : '*';
    if (key.startsWith("Tag")) return Glyph(s, [badge](QPainter& p) { Brackets(p, kTag, -1, -2); Badge(p, badge); });
    if (key.startsWith("Attribute")) return Glyph(s, [badge](QPainter& p) { Pair(p, kAttr); Badge(p, badge); });
    return {};
}

namespace {

QIcon DrawTreeIcon(int image) {
    const int s = 16;
    switch (image) {
        case 1: return Glyph(s, [](QPainter& p) { Sheet(p, kFile); Brackets(p, kFile, 0, 3); });
        case 2: return Glyph(s, [](QPainter& p) { Brackets(p, kTag); });
        case 3:
            return Glyph(s, [](QPainter& p) {
                Brackets(p, kTag, 0, -3);
                p.setPen(Stroke(kTag, 2.2));
                p.drawLine(QPointF(7, 19), QPointF(17, 19));
                p.drawLine(QPointF(7, 22), QPointF(13, 22));
            });
        case 4:
            return Glyph(s, [](QPainter& p) {
                p.setPen(Stroke(kInk, 2.2));
                for (int i = 0; i < 4; ++i) p.drawLine(QPointF(4, 5 + i * 5), QPointF(i == 3 ? 13 : 20, 5 + i * 5));
            });
        default: return {};
    }
}

}  // namespace

// Drawn once: a large document shows the same four pictures many thousand times.
QIcon XmlTreeIcon(int image) {
    static const QIcon icons[] = {DrawTreeIcon(1), DrawTreeIcon(2), DrawTreeIcon(3), DrawTreeIcon(4)};
    return image >= 1 && image <= 4 ? icons[image - 1] : QIcon();
}

}  // namespace mathtools
