#pragma once
// Notification-area icons: one Tray per owner window, its mouse activity sent to the owner as
// the icon's callback message. The Trays collection holds them in the order they were added.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/traybadge/TrayBadgeCore.h"
#include "winbridge/Enums.h"
#include "winbridge/KeyedCollection.h"
#include "winbridge/SystemChild.h"
#include "winbridge/WindowObject.h"

namespace winbridge {

// A picture as the tray knows it (0 for none); the Qt side hands the keys out.
using Picture = traybadge::IconKey;

// What the tray shows of each text, in characters.
inline constexpr std::size_t kTrayTipLimit = 127;
inline constexpr std::size_t kTrayBalloonLimit = 255;
inline constexpr std::size_t kTrayTitleLimit = 63;

// The record of one icon for the identifier `id`.
traybadge::TrayRecord TrayRecordOf(std::int32_t id, Picture icon, TRAY_STYLE style, const std::string& message,
                                   const std::string& title, TRAY_MESSAGEICON messageIcon,
                                   MOUSEMESSAGES callback, std::int32_t delay);

class Trays;

class Tray {
public:
    // Every value is sent anew: without a picture the icon is cleared, without a message the tip.
    void modify(Picture ICON = 0, TRAY_STYLE style = TRAY_STYLE::SIMPLE, const std::string& message = {},
                const std::string& title = {}, TRAY_MESSAGEICON messageIcon = TRAY_MESSAGEICON::NONE,
                MOUSEMESSAGES trayCallbackMessage = MOUSEMESSAGES::MOUSEOVER, std::int32_t Delay = 0);

    const std::shared_ptr<WindowObject>& Owner() const { return owner_; }
    std::int32_t Id() const { return id_; }
    MOUSEMESSAGES CallbackMessage() const { return callback_; }

private:
    friend class Trays;
    void RemoveTrayIcon();

    traybadge::TrayBackend* backend_ = nullptr;  // the collection's; cleared when it ends
    std::shared_ptr<WindowObject> owner_;
    std::int32_t id_ = 0;
    MOUSEMESSAGES callback_ = MOUSEMESSAGES::MOUSEOVER;
};

class Trays : public SystemChild, public CollectionMembers<Tray> {
public:
    explicit Trays(std::unique_ptr<traybadge::TrayBackend> backend = nullptr);
    // Takes every icon out of the tray, then lets the entries go.
    ~Trays();
    Trays(const Trays&) = delete;
    Trays& operator=(const Trays&) = delete;

    // Refused before anything reaches the tray: a key already held (error 457); no owner, an
    // owner that already has an icon here, or no notification area (error 5). A refused icon is
    // not listed.
    std::shared_ptr<Tray> add(const std::shared_ptr<WindowObject>& hwnd, Picture ICON,
                              TRAY_STYLE style = TRAY_STYLE::SIMPLE, const std::string& message = {},
                              const std::string& title = {}, TRAY_MESSAGEICON messageIcon = TRAY_MESSAGEICON::NONE,
                              const std::string& Key = {},
                              MOUSEMESSAGES trayCallbackMessage = MOUSEMESSAGES::MOUSEOVER, std::int32_t Delay = 0);

    traybadge::TrayBackend* Backend() const { return backend_.get(); }

private:
    void Detach(Tray& item) override { item.RemoveTrayIcon(); }
    void Notification(std::uint32_t mouseMessage, std::int32_t id);

    std::unique_ptr<traybadge::TrayBackend> backend_;
    std::int32_t nextId_ = 0;
};

}  // namespace winbridge
