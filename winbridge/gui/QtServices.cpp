/*
 * Supplies the Qt side of the library: tooltip windows, tray icons and a table that turns icons
 * into plain numbers. A tray record names its picture by number, so an icon goes through PictureOf
 * first and Apply finds it again with IconOf. Add and Modify both end in Apply, which sets the
 * tray icon's state from the record. Clicks run the other way, from Qt's activated signal through
 * MouseMessageOf to Notify.
 */
#include "winbridge/gui/QtServices.h"

#include <QHash>
#include <QSystemTrayIcon>

#include "winbridge/gui/QtWindowObject.h"
#include "winbridge/gui/ToolTipPopup.h"

namespace winbridge::gui {

namespace {

// Entries are not removed, so a number stays good after the caller's own QIcon is gone.
QHash<Picture, QIcon>& Pictures() {
    static QHash<Picture, QIcon> pictures;
    return pictures;
}

QSystemTrayIcon::MessageIcon BalloonIconOf(std::uint32_t flags) {
    // The value is compared whole, not bit by bit; one that equals none of the three gives NoIcon.
    switch (static_cast<TRAY_MESSAGEICON>(flags)) {
        case TRAY_MESSAGEICON::INFO: return QSystemTrayIcon::Information;
        case TRAY_MESSAGEICON::WARN: return QSystemTrayIcon::Warning;
        case TRAY_MESSAGEICON::EXCL: return QSystemTrayIcon::Critical;
        default: return QSystemTrayIcon::NoIcon;
    }
}

}  // namespace

std::shared_ptr<WindowObject> ObjectOf(QWidget* widget) {
    return widget ? std::make_shared<QtWindowObject>(widget) : nullptr;
}

Picture PictureOf(const QIcon& icon) {
    if (icon.isNull()) return 0;
    // Copies of an icon share one cacheKey, so converting them again yields the same number and no
    // second entry.
    const auto key = static_cast<Picture>(icon.cacheKey());
    Pictures().insert(key, icon);
    return key;
}

QIcon IconOf(Picture picture) { return Pictures().value(picture); }

// ---- QtTrayIcons ----

QtTrayIcons::~QtTrayIcons() {
    for (auto& [id, icon] : icons_) delete icon;
}

bool QtTrayIcons::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

std::uint32_t QtTrayIcons::MouseMessageOf(int reason) {
    switch (static_cast<QSystemTrayIcon::ActivationReason>(reason)) {
        case QSystemTrayIcon::Trigger: return static_cast<std::uint32_t>(MOUSEMESSAGES::LEFTBUTTONUP);
        case QSystemTrayIcon::DoubleClick: return static_cast<std::uint32_t>(MOUSEMESSAGES::LEFTBUTTONDOUBLECLICK);
        case QSystemTrayIcon::Context: return static_cast<std::uint32_t>(MOUSEMESSAGES::RIGHTBUTTONUP);
        case QSystemTrayIcon::MiddleClick: return static_cast<std::uint32_t>(MOUSEMESSAGES::MIDDLEBUTTONUP);
        default: return 0;
    }
}

QSystemTrayIcon* QtTrayIcons::IconFor(std::int32_t id) const {
    const auto it = icons_.find(id);
    return it == icons_.end() ? nullptr : it->second;
}

void QtTrayIcons::Apply(QSystemTrayIcon& icon, const traybadge::TrayRecord& r) {
    // Every value anew: no picture clears the icon, no tip clears the tip.
    icon.setIcon(IconOf(r.Icon));
    icon.setToolTip((r.Flags & traybadge::kFlagTip) ? QString::fromStdString(r.Tip) : QString());
    // Qt shows no icon without a picture.
    icon.setVisible(!icon.icon().isNull());
    // Comes after setVisible because Qt ignores showMessage on a hidden icon. The timeout is
    // capped since 0xFFFFFFFF would become -1 as an int.
    if (r.Flags & traybadge::kFlagInfo)
        icon.showMessage(QString::fromStdString(r.InfoTitle), QString::fromStdString(r.Info), BalloonIconOf(r.InfoFlags),
                         static_cast<int>(std::min<std::uint32_t>(r.Timeout, 0x7FFFFFFF)));
}

void QtTrayIcons::Add(const traybadge::TrayRecord& r) {
    // A second Add for an id leaves the first icon as it is; changes go through Modify.
    if (icons_.count(r.Id)) return;
    auto* icon = new QSystemTrayIcon();
    icons_[r.Id] = icon;
    const std::int32_t id = r.Id;
    QObject::connect(icon, &QSystemTrayIcon::activated, icon, [this, id](QSystemTrayIcon::ActivationReason why) {
        const std::uint32_t message = MouseMessageOf(why);
        // Read at the click, so Notify may be set after Add; the copy stays callable even if the
        // handler replaces Notify.
        const auto notify = Notify;
        if (message != 0 && notify) notify(message, id);
    });
    Apply(*icon, r);
}

void QtTrayIcons::Modify(const traybadge::TrayRecord& r) {
    if (auto* icon = IconFor(r.Id)) Apply(*icon, r);
}

void QtTrayIcons::Delete(const traybadge::TrayRecord& r) {
    const auto it = icons_.find(r.Id);
    if (it == icons_.end()) return;
    it->second->hide();
    // Deleted later because the call may come from this icon's own activated signal, through
    // Notify.
    it->second->deleteLater();
    icons_.erase(it);
}

// ---- QtServices ----

QtServices::QtServices(TrayFactory trays) : trays_(std::move(trays)) {}

std::unique_ptr<TipWindow> QtServices::CreateTipWindow(const std::shared_ptr<WindowObject>& form, std::uint32_t style) {
    auto* qt = dynamic_cast<QtWindowObject*>(form.get());
    // Null for an object of another kind and for one whose widget is gone.
    if (!qt || !qt->Widget()) return nullptr;
    return std::make_unique<QtTipWindow>(qt->Widget(), style);
}

std::unique_ptr<traybadge::TrayBackend> QtServices::CreateTrayBackend() {
    if (trays_) return trays_();
    return std::make_unique<QtTrayIcons>();
}

std::shared_ptr<System> NewSystem() { return System::Create(std::make_shared<QtServices>()); }

}  // namespace winbridge::gui
