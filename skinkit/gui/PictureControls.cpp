/*
 * Reads and writes pictures through one interface, whatever kind of control holds them, and fits a
 * row of tab captions to a width. PictureOf and SetPictureOf try the known control classes in turn
 * by qobject_cast, so an unknown control, or a null one, ends in the "no picture" answer.
 */
#include "skinkit/gui/PictureControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"

namespace skinkit {

namespace {

// False means the control is not a Button, which lets SetPictureOf go on to the next class.
template <class Button>
bool SetFace(QObject* control, const imagectl::PictureRef& picture) {
    auto* b = qobject_cast<Button*>(control);
    if (!b) return false;
    b->Core().Picture(picture);
    b->update();
    return true;
}

}  // namespace

QLabel* NewPictureLabel(QWidget& owner, const char* name, QObject* filter) {
    auto* l = new QLabel(&owner);
    l->setObjectName(QString::fromLatin1(name));
    l->setScaledContents(true);
    l->setMouseTracking(true);
    if (filter) l->installEventFilter(filter);
    return l;
}

std::optional<imagectl::PictureRef> PictureOf(const QObject* control) {
    if (const auto* b = qobject_cast<const imagectl::ImageXButton*>(control)) return b->Core().Picture();
    if (const auto* b = qobject_cast<const imagebtn::ImageButton*>(control)) return b->Core().Picture();
    // A label yields a value even while it shows no pixmap, so a result here tells that the
    // control can hold a picture, not that it has one.
    if (const auto* l = qobject_cast<const QLabel*>(control)) return imagectl::MakePicture(l->pixmap());
    return std::nullopt;
}

bool SetPictureOf(QObject* control, const imagectl::PictureRef& picture) {
    if (SetFace<imagectl::ImageXButton>(control, picture) || SetFace<imagebtn::ImageButton>(control, picture))
        return true;
    if (auto* l = qobject_cast<QLabel*>(control)) {
        const QPixmap pixmap = imagectl::PixmapOf(picture);
        if (pixmap.isNull())
            l->clear();
        else
            l->setPixmap(pixmap);
        return true;
    }
    return false;
}

void FitTabCaptions(const std::vector<imagectl::ImageXButton*>& tabs, double design, int room) {
    if (tabs.empty()) return;
    imagectl::FontSpec font = tabs.front()->Core().Font();
    font.Size = design;
    // Captures font by reference, so each call measures the size the loop has reached. With design
    // 8 the sizes tried are 8, 7.5 and 7; at 7 the loop ends even if a caption is still wider than
    // room.
    const auto widest = [&] {
        const QFontMetrics metrics(imagectl::ToQFont(font));
        int w = 0;
        for (const imagectl::ImageXButton* tab : tabs)
            w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(tab->Core().Caption())));
        return w;
    };
    while (font.Size > 7 && widest() > room) font.Size -= 0.5;
    // One font, taken from the first tab, goes to all of them, so the row keeps a single size.
    for (imagectl::ImageXButton* tab : tabs) tab->Core().Font(font);
}

}  // namespace skinkit
