/*
 * Places icons in the notification area through a TrayBackend and passes their mouse messages back
 * to the owner windows. Trays owns the backend; each Tray borrows a plain pointer to it, which is
 * cleared when its icon is removed. Adding and modifying both send a full record built by
 * TrayRecordOf, and the id in that record is what leads a notification back to its Tray.
 */
#include "winbridge/Trays.h"

#include <algorithm>

#include "platform/RuntimeError.h"

namespace winbridge {

using traybadge::TrayBadgeCore;
using traybadge::TrayRecord;

// The style decides where the message goes: a 300-character message is cut to 127 as a tip or to
// 255 as a balloon. Title, timeout and message icon are used by balloons only, and a negative
// delay becomes 0 before the unsigned cast, which would otherwise turn -1 into 4294967295.
TrayRecord TrayRecordOf(std::int32_t id, Picture icon, TRAY_STYLE style, const std::string& message,
                        const std::string& title, TRAY_MESSAGEICON messageIcon, MOUSEMESSAGES callback,
                        std::int32_t delay) {
    TrayRecord r;
    r.Id = id;
    r.Flags = traybadge::kFlagMessage | traybadge::kFlagIcon;
    r.CallbackMessage = static_cast<std::uint32_t>(callback);
    r.Icon = icon;
    if (style == TRAY_STYLE::SIMPLE) {
        r.Flags |= traybadge::kFlagTip;
        r.Tip = TrayBadgeCore::CutCharacters(message, kTrayTipLimit);
    } else if (style == TRAY_STYLE::BALLOON) {
        r.Flags |= traybadge::kFlagInfo;
        r.Info = TrayBadgeCore::CutCharacters(message, kTrayBalloonLimit);
        r.InfoTitle = TrayBadgeCore::CutCharacters(title, kTrayTitleLimit);
        // The whole timeout: 70000 ms stays 70000.
        r.Timeout = static_cast<std::uint32_t>(std::max<std::int32_t>(delay, 0));
        r.InfoFlags = static_cast<std::uint32_t>(messageIcon);
    }
    return r;
}

void Tray::modify(Picture ICON, TRAY_STYLE style, const std::string& message, const std::string& title,
                  TRAY_MESSAGEICON messageIcon, MOUSEMESSAGES trayCallbackMessage, std::int32_t Delay) {
    if (!backend_) return;
    // Kept in step with the record, because Notification hands this value to the owner.
    callback_ = trayCallbackMessage;
    backend_->Modify(TrayRecordOf(id_, ICON, style, message, title, messageIcon, trayCallbackMessage, Delay));
}

void Tray::RemoveTrayIcon() {
    if (!backend_) return;
    backend_->Delete(TrayRecordOf(id_, 0, TRAY_STYLE::SIMPLE, {}, {}, TRAY_MESSAGEICON::NONE,
                                  MOUSEMESSAGES::MOUSEOVER, 0));
    // A caller may hold the Tray longer than the collection and its backend; with the pointer
    // cleared, a later modify or second removal does nothing.
    backend_ = nullptr;
}

Trays::Trays(std::unique_ptr<traybadge::TrayBackend> backend) : backend_(std::move(backend)) {
    // The callback captures this, so the destructor has to clear it.
    if (backend_) backend_->Notify = [this](std::uint32_t message, std::int32_t id) { Notification(message, id); };
}

Trays::~Trays() {
    // The icons must go while the backend is alive: backend_ is destroyed before the base class
    // that holds the items.
    for (const auto& e : items_.Entries()) e.item->RemoveTrayIcon();
    if (backend_) backend_->Notify = nullptr;
}

std::shared_ptr<Tray> Trays::add(const std::shared_ptr<WindowObject>& hwnd, Picture ICON, TRAY_STYLE style,
                                 const std::string& message, const std::string& title, TRAY_MESSAGEICON messageIcon,
                                 const std::string& Key, MOUSEMESSAGES trayCallbackMessage, std::int32_t Delay) {
    items_.CheckKeyFree(Key);
    if (!hwnd || hwnd->Handle() == 0) throw platform::RuntimeError(platform::errInvalidArgument);
    // Handles are compared, not pointers, so two objects for the same window count as one owner.
    const bool owned = std::any_of(items_.Entries().begin(), items_.Entries().end(),
                                   [&](const auto& e) { return e.item->owner_->Handle() == hwnd->Handle(); });
    // RULED: a window has one tray icon; a second for it is refused (error 5) rather than taken as
    // the same icon: two items of the collection would then answer for one icon, and removing
    // either would take the icon from the other.
    if (owned || !backend_ || !backend_->Available()) throw platform::RuntimeError(platform::errInvalidArgument);
    auto tray = std::make_shared<Tray>();
    tray->owner_ = hwnd;
    // Ids start at 1 and are not handed out again after a removal, so a late notification for a
    // removed icon finds no entry.
    tray->id_ = ++nextId_;
    tray->callback_ = trayCallbackMessage;
    tray->backend_ = backend_.get();
    // Listed only after the backend has taken it, so an exception here leaves no entry behind.
    backend_->Add(TrayRecordOf(tray->id_, ICON, style, message, title, messageIcon, trayCallbackMessage, Delay));
    items_.Add(tray, Key);
    return tray;
}

void Trays::Notification(std::uint32_t mouseMessage, std::int32_t id) {
    for (const auto& e : items_.Entries()) {
        if (e.item->id_ != id) continue;
        // The owner may end the collection from its handler: take what it needs first.
        const auto owner = e.item->owner_;
        const auto callback = static_cast<std::uint32_t>(e.item->callback_);
        owner->TrayMessage(callback, mouseMessage);
        // Leave at once: the handler may have changed or ended the collection, so the loop must
        // not touch the entries again.
        return;
    }
}

}  // namespace winbridge
