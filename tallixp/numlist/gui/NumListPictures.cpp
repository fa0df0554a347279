/*
 * Paints the number list's icons in code on a transparent 32 by 32 canvas. Picture prepares the
 * canvas and runs a drawing function on it; Folder, Number, Badge and Pencil are layered inside
 * such functions, later calls covering earlier ones. The shapes rely on a painter without a pen,
 * so Number and Badge take theirs off again when done. Tree pictures are cached, while toolbar
 * pictures are painted anew at each call.
 */
#include "tallixp/numlist/gui/NumListPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QCoreApplication>

#include <map>

namespace tallixp {

namespace {

constexpr int kSize = 32;  // drawn large, shown at 16 or 24 pixels
const QColor kBlue(0x2F, 0x6F, 0xD0);
const QColor kAmber(0xF2, 0xB1, 0x34);
const QColor kAmberDark(0xC9, 0x8A, 0x1A);
const QColor kRed(0xD9, 0x48, 0x3B);
const QColor kGreen(0x2E, 0x9E, 0x5B);
const QColor kInk(0x3C, 0x44, 0x50);

template <class Draw>
QIcon Picture(Draw draw) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p);
    return QIcon(pixmap);
}

void Folder(QPainter& p, bool open) {
    p.setBrush(kAmberDark);
    // The tab reaches down to y 13 and the back starts at 9, so they join without a gap. The
    // closed front starts at 12 and leaves a dark strip of the back above it.
    p.drawRoundedRect(QRectF(3, 7, 12, 6), 2, 2);
    p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
    p.setBrush(kAmber);
    if (open) {
        QPainterPath front;
        front.moveTo(7, 14);
        front.lineTo(31, 14);
        front.lineTo(26, 27);
        front.lineTo(3, 27);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRoundedRect(QRectF(3, 12, 26, 15), 3, 3);
    }
}

void Number(QPainter& p, const QColor& colour) {
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 6, 6);
    // The four strokes below form a # sign, its uprights leaning to the right.
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 9), QPointF(11, 23));
    p.drawLine(QPointF(20, 9), QPointF(18, 23));
    p.drawLine(QPointF(9, 13.5), QPointF(23, 13.5));
    p.drawLine(QPointF(8.5, 18.5), QPointF(22.5, 18.5));
    p.setPen(Qt::NoPen);
}

// A small round badge in the lower right corner.
void Badge(QPainter& p, const QColor& colour, bool plus) {
    // The white disc has radius 8 and the coloured one 6.5, which leaves a ring of 1.5 between the
    // badge and the picture. Centred at 24, the disc just reaches the canvas edge at 32.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 24), 8, 8);
    p.setBrush(colour);
    p.drawEllipse(QPointF(24, 24), 6.5, 6.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20.5, 24), QPointF(27.5, 24));
    if (plus) p.drawLine(QPointF(24, 20.5), QPointF(24, 27.5));
    p.setPen(Qt::NoPen);
}

void Pencil(QPainter& p, const QColor& colour) {
    // The pencil is drawn upright round the origin, then moved to the middle and turned by 45
    // degrees, its tip to the lower left. Without save and restore, later shapes would be turned
    // as well.
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-3.5, -13, 7, 19), 1.5, 1.5);
    p.setBrush(kInk);
    QPainterPath tip;
    // The body ends at y 6 and the tip starts at 7, so one unit between them stays unpainted.
    tip.moveTo(-3.5, 7);
    tip.lineTo(3.5, 7);
    tip.lineTo(0, 13);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

}  // namespace

QIcon NumListTreePicture(int image) {
    // Each picture is drawn once and shared by every item that shows it; the pictures go when the
    // application does.
    static std::map<int, QIcon>* drawn = nullptr;
    if (!drawn) {
        // Pixmaps must not outlive the application object, which a plain static map would do.
        // Resetting the pointer lets a later call start a new map.
        drawn = new std::map<int, QIcon>;
        qAddPostRoutine([] {
            delete drawn;
            drawn = nullptr;
        });
    }
    // Numbers other than 7 and 8 share one cache entry: image 2 becomes kind 0, the number
    // picture.
    const int kind = image == 7 || image == 8 ? image : 0;
    auto it = drawn->find(kind);
    if (it != drawn->end()) return it->second;
    QIcon icon = kind == 7   ? Picture([](QPainter& p) { Folder(p, false); })
                 : kind == 8 ? Picture([](QPainter& p) { Folder(p, true); })
                             : Picture([](QPainter& p) { Number(p, kBlue); });
    return drawn->emplace(kind, std::move(icon)).first->second;
}

// Keys are matched exactly, including case, and an unknown key gives an empty icon.
QIcon NumListToolbarPicture(const QString& key) {
    if (key == "Del")
        return Picture([](QPainter& p) {
            p.setPen(QPen(kRed, 4.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 8), QPointF(24, 24));
            p.drawLine(QPointF(24, 8), QPointF(8, 24));
        });
    if (key == "folder")
        return Picture([](QPainter& p) {
            Folder(p, false);
            Badge(p, kGreen, true);
        });
    if (key == "number")
        return Picture([](QPainter& p) {
            Number(p, kBlue);
            Badge(p, kGreen, true);
        });
    if (key == "ren")
        return Picture([](QPainter& p) {
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(3, 20, 26, 4), 2, 2);
            Pencil(p, kAmber);
        });
    if (key == "edit")
        return Picture([](QPainter& p) {
            Number(p, kBlue.lighter(130));
            Pencil(p, kAmber);
        });
    if (key == "update")
        return Picture([](QPainter& p) {
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(4, 22, 24, 6), 2, 2);
            p.setBrush(kGreen);
            // The shaft spans x 12 to 20 and the head 6 to 26; the point at y 21 stops one unit
            // above the bar drawn at 22.
            QPainterPath arrow;
            arrow.moveTo(12, 3);
            arrow.lineTo(20, 3);
            arrow.lineTo(20, 11);
            arrow.lineTo(26, 11);
            arrow.lineTo(16, 21);
            arrow.lineTo(6, 11);
            arrow.lineTo(12, 11);
            arrow.closeSubpath();
            p.drawPath(arrow);
        });
    return {};
}

}  // namespace tallixp
