// The themed menus of the menu form: one shared themed-menu object attached to the form (whose bar
// holds the pop-ups), the theme from the menu-style setting and the pictures of 27 items, drawn
// here in the flat look of the shipped skins.
#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "panelkit/program/Global.h"
#include "tallixp/skinwindow/gui/frmMenu.h"
#include "winbridge/Menu.h"
#include "winbridge/System.h"
#include "winbridge/Window.h"
#include "winbridge/gui/QtMenuHost.h"
#include "winbridge/gui/QtServices.h"

namespace tallixp {

namespace {

// The colours the pictures share. Shades in between are derived from them while drawing:
// lighter(130), for example, is 30 percent brighter.
const QColor kInk(0x2f, 0x5f, 0x9e);
const QColor kLight(0x8f, 0xb8, 0xe8);
const QColor kAccent(0xe8, 0x8a, 0x2e);
const QColor kPaper(0xfb, 0xfc, 0xfe);
const QColor kGrey(0x70, 0x78, 0x84);

// The items with a picture, in the order they get it.
const char* const kPictureItems[] = {
    "mnuOpen1",      "mnuNumProperties", "mnuExit1",      "mnuCancel",    "mnuRedo",          "mnuCut1",
    "mnuCopy1",      "mnuPaste1",        "mnuMaxin",      "mnuSkins1",    "mnuOptions1",      "mnuMoreCalc1",
    "mnuGraphicBuild1", "mnuXResult1",   "mnuDrobs1",     "mnuCalcS1",    "mnuGridPad",       "mnuCalcTarifs",
    "mnuFractals",   "mnuIntegrals",     "mnuXMLEditor",  "mnuDecNumConverter", "mnuCHM1",    "mnuProgHistory",
    "mnuReadMe",     "mnuAbout1",        "mnuInspector",
};

// Coordinates end in .5 so that a one-pixel pen falls on whole pixels: a sheet from 1.5, 13 wide,
// has its edges in columns 1 and 14 of the 16. The pen and brush stay set on return, so what is
// drawn next must choose its own.
void Sheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// Mirrors the whole arrow about the middle column, x = 8, by the sign s. With back true the head
// lies on the left, its outer corner at 8 - 6 = 2; with back false it lies on the right, at 8 + 6
// = 14.
void Arrow(QPainter& p, bool back) {
    QPainterPath path;
    const qreal s = back ? 1 : -1;
    const qreal cx = 8;
    path.moveTo(cx + s * 5, 12);
    path.cubicTo(cx + s * 5, 5, cx - s * 1, 4, cx - s * 3, 6.5);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPolygonF head;
    head << QPointF(cx - s * 6, 4) << QPointF(cx - s * 1.5, 4.5) << QPointF(cx - s * 4.5, 9);
    // The head is filled without a pen: the 2-pixel outline used for the shaft would make the
    // small triangle a pixel larger all round.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(head);
}

// A pixel size, not a point size, ties the text to the 16-pixel picture whatever the screen
// resolution. One character gets 10 pixels; longer texts such as "</>" get 7 to fit the width.
void Letters(QPainter& p, const QString& text, const QColor& colour) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(text.size() > 1 ? 7 : 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 1, 16, 15), Qt::AlignCenter, text);
}

// Works on a field of 16 by 16, where later shapes cover earlier ones. A name without a branch
// paints nothing and leaves the picture transparent, so a new entry in kPictureItems needs a
// branch here too.
void Draw(QPainter& p, const QString& item) {
    if (item == "mnuOpen1") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kAccent.lighter(130));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1, 1);
        p.setBrush(kAccent);
        p.drawRect(QRectF(1.5, 3.5, 5, 2));
    } else if (item == "mnuNumProperties") {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("i"), Qt::white);
    } else if (item == "mnuExit1") {
        Sheet(p, QRectF(1.5, 1.5, 8, 13));
        p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 8), QPointF(14, 8));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
        p.drawLine(QPointF(11, 11), QPointF(14, 8));
    } else if (item == "mnuCancel" || item == "mnuRedo") {
        Arrow(p, item == "mnuRedo");
    } else if (item == "mnuCut1") {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.setPen(QPen(kGrey, 1.5));
        p.drawLine(QPointF(5, 10), QPointF(11, 1.5));
        p.drawLine(QPointF(11, 10), QPointF(5, 1.5));
    } else if (item == "mnuCopy1") {
        Sheet(p, QRectF(1.5, 1.5, 8, 10));
        p.setBrush(kLight.lighter(120));
        Sheet(p, QRectF(6.5, 4.5, 8, 10));
    } else if (item == "mnuPaste1") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kAccent.lighter(130));
        p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
        p.setBrush(kGrey);
        p.drawRect(QRectF(5.5, 1.5, 4, 2));
        // Drawn last so that the sheet lies over the lower right corner of the board.
        Sheet(p, QRectF(7.5, 6.5, 7, 8));
    } else if (item == "mnuMaxin") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(kLight);
        p.drawRect(QRectF(1.5, 1.5, 13, 3));
        p.setBrush(kInk);
        p.drawRect(QRectF(4.5, 7.5, 7, 4));
    } else if (item == "mnuSkins1") {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {kInk, kAccent, kLight, QColor(0x4c, 0xa6, 0x6b)};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            // i % 2 is the column and i / 2 the row, 7 pixels apart: i = 3 lands at 8.5, 8.5.
            // Discs 6 wide leave a gap of 1.
            p.drawEllipse(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
        }
    } else if (item == "mnuOptions1") {
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(8, 8);
            // Each line runs through the centre, so four turns of 45 degrees give eight teeth.
            // save and restore undo the shift and the turn; without them they would add up from
            // one pass to the next.
            p.rotate(45.0 * i);
            p.drawLine(QPointF(-7, 0), QPointF(7, 0));
            p.restore();
        }
        p.setPen(QPen(kInk, 1));
        p.setBrush(kLight);
        // The disc has a radius of 4.5 and covers the crossing of the bars, which reach 7 from the
        // centre, so about 2.5 pixels of each end remain as a tooth.
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(6, 6, 4, 4));
    } else if (item == "mnuMoreCalc1") {
        Sheet(p, QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("Σ"), kInk);
    } else if (item == "mnuGraphicBuild1") {
        p.setPen(QPen(kGrey, 1));
        p.drawLine(QPointF(2, 14), QPointF(15, 14));
        p.drawLine(QPointF(2, 1), QPointF(2, 14));
        QPainterPath curve;
        curve.moveTo(3, 12);
        curve.cubicTo(6, 0, 9, 16, 14, 3);
        p.setPen(QPen(kAccent, 1.8));
        p.drawPath(curve);
    } else if (item == "mnuXResult1") {
        Sheet(p, QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("x="), kInk);
    } else if (item == "mnuDrobs1") {
        Letters(p, QStringLiteral("½"), kInk);
    } else if (item == "mnuCalcS1") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setBrush(kLight);
        p.drawRect(QRectF(4.5, 3.5, 7, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // Two rows of three keys at a step of 2.5: the last begins at x = 9.5, y = 11 and ends at
        // 11.1 and 12.6, inside the body, which ends at 13.5 and 14.5.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4.5 + c * 2.5, 8.5 + r * 2.5, 1.6, 1.6));
    } else if (item == "mnuGridPad") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setBrush(kLight);
        p.drawRect(QRectF(1.5, 2.5, 13, 3));
        p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
        p.drawLine(QPointF(10.5, 2.5), QPointF(10.5, 13.5));
        p.drawLine(QPointF(1.5, 9), QPointF(14.5, 9));
    } else if (item == "mnuCalcTarifs") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kAccent, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 10));
    } else if (item == "mnuFractals") {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        QPolygonF t;
        t << QPointF(8, 1.5) << QPointF(14.5, 14) << QPointF(1.5, 14);
        p.drawPolygon(t);
        p.setBrush(kPaper);
        QPolygonF inner;
        // The corners are the midpoints of the outer triangle's sides, rounded: between (8, 1.5)
        // and (14.5, 14) lies (11.25, 7.75). Three dark triangles remain round the pale one.
        inner << QPointF(4.8, 7.8) << QPointF(11.2, 7.8) << QPointF(8, 14);
        p.drawPolygon(inner);
    } else if (item == "mnuIntegrals") {
        Letters(p, QStringLiteral("∫"), kInk);
    } else if (item == "mnuXMLEditor") {
        Sheet(p, QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("</>"), kAccent.darker(120));
    } else if (item == "mnuDecNumConverter") {
        Sheet(p, QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("10"), kInk);
    } else if (item == "mnuCHM1") {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        Letters(p, QStringLiteral("?"), Qt::white);
    } else if (item == "mnuProgHistory") {
        Sheet(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(kLight, 1));
        // Gives lines at y = 5, 7, 9 and 11; the next step, 13, is past the limit.
        for (int y = 5; y <= 12; y += 2) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    } else if (item == "mnuReadMe") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kLight);
        p.drawRect(QRectF(1.5, 3.5, 6, 10));
        p.drawRect(QRectF(8.5, 3.5, 6, 10));
    } else if (item == "mnuAbout1") {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        Letters(p, QStringLiteral("T"), Qt::white);
    } else if (item == "mnuInspector") {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kLight.lighter(125));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(kAccent, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    }
}

}  // namespace

QIcon frmMenu::ItemPicture(const QString& name) {
    // A name outside kPictureItems gets a null icon, which a caller can tell from a blank picture.
    bool known = false;
    for (const char* n : kPictureItems) known = known || name == QLatin1String(n);
    if (!known) return {};
    QPixmap pix(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, name);
    // The painter must let go of the pixmap before the icon takes a copy of it.
    p.end();
    return QIcon(pix);
}

// The system is made on first use and attached to this form once. Later calls return the same
// object until the setter replaces or drops it.
std::shared_ptr<winbridge::System> frmMenu::MenuSystem() {
    if (!menuSystem_) {
        menuSystem_ = winbridge::gui::NewSystem();
        menuSystem_->Window()->Init(winbridge::gui::ObjectOf(this));
    }
    return menuSystem_;
}

void frmMenu::MenuSystem(std::shared_ptr<winbridge::System> system) {
    // Passing null detaches the present system from the form before it is let go, and the next
    // call of the getter makes a new one. A system passed in is kept as given, without Init, so
    // the caller must have set it up.
    if (!system && menuSystem_) menuSystem_->Window()->UnInit();
    menuSystem_ = std::move(system);
}

void frmMenu::LoadBitmapMenu() {
    const auto menu = MenuSystem()->Window()->Menu();
    menu->Theme(static_cast<winbridge::MENU_THEME>(links_.g ? links_.g->XPMenu : 0));
    for (const char* name : kPictureItems) {
        QAction* a = Item(QString::fromLatin1(name));
        // Once is enough: a second picture would go to the next item of the same caption.
        if (!a || a->property("MenuPicture").toBool()) continue;
        const QIcon icon = ItemPicture(QString::fromLatin1(name));
        a->setIcon(icon);
        // The mark stays on the action, so a repeated call of this method passes over an item that
        // has its picture. The same icon serves both the action and the themed menu.
        a->setProperty("MenuPicture", true);
        menu->BitmapImage(winbridge::gui::ControlOf(a), winbridge::gui::PictureOf(icon));
    }
}

}  // namespace tallixp
