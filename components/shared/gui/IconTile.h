#pragma once
// The look of the component programs' small pictures: a rounded tile in one colour with a white
// line glyph drawn on it.
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace components {

// A size x size tile with corners of the radius; glyph draws on a painter with a white pen of
// penWidth and no brush.
template <class Glyph>
QIcon IconTile(int size, qreal radius, qreal penWidth, const QColor& color, Glyph glyph) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal inset = penWidth / 2;
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), radius, radius);
    p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return QIcon(pm);
}

}  // namespace components
