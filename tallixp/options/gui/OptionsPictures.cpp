/*
 * Draws the icons of the options tree in code and hands them out as one shared list. The caller
 * picks entries by number without a search, so the order of the list is a contract with the page
 * table that holds those numbers: a tile inserted or moved here changes the picture of each page
 * after it.
 */
#include "tallixp/options/gui/OptionsPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tallixp {

namespace {

QIcon Tile(const QColor& colour, const QString& sign) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    p.fillPath(tile, colour);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The smaller size lets longer signs fit the 32-pixel tile: ".01" has 3 characters and gets 13
    // pixels, "+" has 1 and gets 19.
    font.setPixelSize(sign.size() > 1 ? 13 : 19);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

}  // namespace

const std::vector<QIcon>& OptionsTreePictures() {
    // Built on the first call and not at program start, because a QPixmap needs the
    // QGuiApplication to exist already.
    static const std::vector<QIcon> pictures = {
        QIcon(),
        Tile(QColor(0x44, 0x55, 0x66), QString::fromUtf8("\u2630")),   // 1 the options
        Tile(QColor(0x2b, 0x7b, 0xd4), QStringLiteral(".01")),          // 2 digits
        Tile(QColor(0x3c, 0x9d, 0x5a), QString::fromUtf8("\u2713")),    // 3 general
        Tile(QColor(0xe0, 0x8a, 0x1e), QString::fromUtf8("\u21af")),    // 4 speed
        Tile(QColor(0x7a, 0x55, 0xc8), QStringLiteral("+")),            // 5 advanced
        Tile(QColor(0xc8, 0x3c, 0x50), QStringLiteral("Aa")),           // 6 fonts
        Tile(QColor(0x1f, 0xa3, 0xa8), QString::fromUtf8("\u266b")),    // 7 effects
        Tile(QColor(0x5f, 0x6b, 0x7a), QString::fromUtf8("\u25a4")),    // 8 toolbar
    };
    return pictures;
}

}  // namespace tallixp
