#include "controls/traybadge/TrayBadgeCore.h"

#include <utility>

namespace traybadge {

TrayBackend::~TrayBackend() = default;

TrayBadgeCore::TrayBadgeCore(std::unique_ptr<TrayBackend> backend) : backend_(std::move(backend)) {}

void TrayBadgeCore::Backend(std::unique_ptr<TrayBackend> backend) {
    if (!inTray_) backend_ = std::move(backend);
}

TrayBadgeCore::~TrayBadgeCore() {
    if (showRequest_) {
        // No host listens any more.
        PropertyChanged = nullptr;
        Event = nullptr;
        InTray(false);
    }
}

std::string TrayBadgeCore::CutTip(const std::string& tip) { return CutCharacters(tip, kTipLimit); }

std::string TrayBadgeCore::CutCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == limit) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

void TrayBadgeCore::Changed(const char* name) {
    if (PropertyChanged) PropertyChanged(name);
}

void TrayBadgeCore::AddIcon() {
    TrayRecord r;
    r.Id = id_;
    if (icon_ != 0) {
        r.Icon = icon_;
        r.Flags |= kFlagIcon;
    }
    if (!tip_.empty()) {
        r.Tip = CutTip(tip_);
        r.Flags |= kFlagTip;
    }
    r.Flags |= kFlagMessage;
    r.CallbackMessage = kCallbackMessage;
    backend_->Add(r);
}

void TrayBadgeCore::InTray(bool show) {
    if (show == showRequest_) return;
    if (show && userMode_ && backend_) {
        backend_->Notify = [this](std::uint32_t message, std::int32_t id) { Notification(message, id); };
        AddIcon();
        // What the tray answers is not looked at: a refused icon still counts as shown, so
        // the later modifications and the delete still go out.
        inTray_ = true;
    } else if (!show && inTray_) {
        TrayRecord r;
        r.Id = id_;
        backend_->Delete(r);
        backend_->Notify = nullptr;
        inTray_ = false;
    }
    showRequest_ = show;
    Changed("InTray");
}

bool TrayBadgeCore::TrayIcon(IconKey icon) {
    if (icon == 0) return false;
    if (inTray_) {
        TrayRecord r;
        r.Id = id_;
        r.Flags = kFlagIcon;
        r.Icon = icon;
        backend_->Modify(r);
    }
    icon_ = icon;
    Changed("TrayIcon");
    return true;
}

void TrayBadgeCore::TrayTip(std::string tip) {
    if (inTray_) {
        TrayRecord r;
        r.Id = id_;
        r.Flags = kFlagTip;
        r.Tip = CutTip(tip);
        backend_->Modify(r);
    }
    tip_ = std::move(tip);
    Changed("TrayTip");
}

void TrayBadgeCore::Notification(std::uint32_t mouseMessage, std::int32_t id) {
    // A handler may take the icon out of the tray or end the control's host: everything the
    // event needs is taken first, and the core is not touched after it.
    const auto event = Event;
    if (!event) return;
    switch (mouseMessage) {
        case kMouseMove: event(TrayEvent::MouseMove, 0, id); break;
        case kLeftDown: event(TrayEvent::MouseDown, 1, id); break;
        case kLeftUp: event(TrayEvent::MouseUp, 1, id); break;
        case kLeftDoubleClick: event(TrayEvent::MouseDblClick, 1, id); break;
        case kRightDown: event(TrayEvent::MouseDown, 2, id); break;
        case kRightUp: event(TrayEvent::MouseUp, 2, id); break;
        case kRightDoubleClick: event(TrayEvent::MouseDblClick, 2, id); break;
        default: break;  // the middle button and everything else raise nothing
    }
}

void TrayBadgeCore::InitProperties(IconKey defaultIcon) {
    InTray(false);
    TrayIcon(defaultIcon);
    TrayTip(kDefaultTip);
}

void TrayBadgeCore::ReadProperties(const TrayBadgeProperties& bag, IconKey defaultIcon) {
    InTray(bag.InTray.value_or(false));
    TrayIcon(bag.TrayIcon.value_or(icon_ != 0 ? icon_ : defaultIcon));
    TrayTip(bag.TrayTip.value_or(kDefaultTip));
}

TrayBadgeProperties TrayBadgeCore::WriteProperties() const {
    return TrayBadgeProperties{showRequest_, icon_, tip_};
}

}  // namespace traybadge
