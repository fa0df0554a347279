#pragma once
// The state of one notification-area icon and the protocol it speaks with the tray: what is
// added, modified and deleted, with which fields, and which mouse notifications become events.
// The widget cTrayBadge (gui/) wraps it; tests drive it through a backend that records.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace traybadge {

// Fields of a tray record that carry a value.
inline constexpr std::uint32_t kFlagMessage = 1;
inline constexpr std::uint32_t kFlagIcon = 2;
inline constexpr std::uint32_t kFlagTip = 4;
// The balloon fields (Info, InfoTitle, InfoFlags, Timeout).
inline constexpr std::uint32_t kFlagInfo = 0x10;
// The notification message of the icon (the first user message plus 101).
inline constexpr std::uint32_t kCallbackMessage = 1125;
// The tray shows at most this many characters of the tip.
inline constexpr std::size_t kTipLimit = 63;

// Mouse notifications the tray delivers.
inline constexpr std::uint32_t kMouseMove = 0x200;
inline constexpr std::uint32_t kLeftDown = 0x201;
inline constexpr std::uint32_t kLeftUp = 0x202;
inline constexpr std::uint32_t kLeftDoubleClick = 0x203;
inline constexpr std::uint32_t kRightDown = 0x204;
inline constexpr std::uint32_t kRightUp = 0x205;
inline constexpr std::uint32_t kRightDoubleClick = 0x206;

// An icon picture as the core knows it: a key the widget hands out, 0 for none.
using IconKey = std::uint64_t;

struct TrayRecord {
    std::uint32_t Flags = 0;
    std::int32_t Id = 0;
    std::uint32_t CallbackMessage = 0;
    IconKey Icon = 0;
    std::string Tip;  // the control cuts it to kTipLimit characters
    // A balloon message: its text, title, icon (0 none, 1 information, 2 warning, 3 error) and
    // how long it shows, in milliseconds.
    std::string Info;
    std::string InfoTitle;
    std::uint32_t InfoFlags = 0;
    std::uint32_t Timeout = 0;

    bool operator==(const TrayRecord&) const = default;
};

// The desktop's notification area.
class TrayBackend {
public:
    virtual ~TrayBackend();
    // Whether icons put there can be seen at all.
    virtual bool Available() const = 0;
    virtual void Add(const TrayRecord& record) = 0;
    virtual void Modify(const TrayRecord& record) = 0;
    virtual void Delete(const TrayRecord& record) = 0;

    // Set by the core while its icon is in the tray: the backend passes each mouse
    // notification of the icon here (the mouse message and the icon identifier). A handler
    // may take the icon out, which clears it: call a copy.
    std::function<void(std::uint32_t mouseMessage, std::int32_t id)> Notify;
};

enum class TrayEvent { MouseMove = 1, MouseDown = 2, MouseUp = 3, MouseDblClick = 4 };

// The stored values of a control; a missing one reads as its default.
struct TrayBadgeProperties {
    std::optional<bool> InTray;
    std::optional<IconKey> TrayIcon;
    std::optional<std::string> TrayTip;
};

class TrayBadgeCore {
public:
    // Without a backend nothing reaches any tray; the state still follows the assignments.
    // A new core has no icon and no tip until its properties are initialised or read.
    explicit TrayBadgeCore(std::unique_ptr<TrayBackend> backend = nullptr);
    // A control still in the tray takes its icon out.
    ~TrayBadgeCore();
    TrayBadgeCore(const TrayBadgeCore&) = delete;
    TrayBadgeCore& operator=(const TrayBadgeCore&) = delete;

    static constexpr const char* kDefaultTip = "cTrayBadge";

    bool InTray() const { return showRequest_; }
    void InTray(bool show);
    IconKey TrayIcon() const { return icon_; }
    // A key of 0 (no icon picture) is ignored; false then.
    bool TrayIcon(IconKey icon);
    const std::string& TrayTip() const { return tip_; }
    void TrayTip(std::string tip);

    // False in a form designer: the control keeps its values but never shows an icon.
    bool UserMode() const { return userMode_; }
    void UserMode(bool value) { userMode_ = value; }
    // The icon has been added (and not deleted since).
    bool Shown() const { return inTray_; }
    bool TrayAvailable() const { return backend_ && backend_->Available(); }
    TrayBackend* Backend() const { return backend_.get(); }
    // Replaces the backend; ignored while the icon is in the tray.
    void Backend(std::unique_ptr<TrayBackend> backend);

    // A mouse notification of the icon; raises the matching event, if any.
    void Notification(std::uint32_t mouseMessage, std::int32_t id);

    // A control placed anew: the default tip and the built-in icon.
    void InitProperties(IconKey defaultIcon);
    // Restores in the stored order: InTray, then TrayIcon, then TrayTip.
    void ReadProperties(const TrayBadgeProperties& bag, IconKey defaultIcon);
    TrayBadgeProperties WriteProperties() const;

    // The host hears of every changed property by its name.
    std::function<void(const std::string& name)> PropertyChanged;
    // Button: 1 left, 2 right (0 for a move). Id: the icon identifier (always 0).
    std::function<void(TrayEvent event, std::int16_t button, std::int32_t id)> Event;

    // The first kTipLimit characters of a UTF-8 text.
    static std::string CutTip(const std::string& tip);
    // The first `limit` characters of a UTF-8 text.
    static std::string CutCharacters(const std::string& text, std::size_t limit);

private:
    void AddIcon();
    void Changed(const char* name);

    std::unique_ptr<TrayBackend> backend_;
    bool showRequest_ = false;
    bool inTray_ = false;
    bool userMode_ = true;
    std::int32_t id_ = 0;
    IconKey icon_ = 0;
    std::string tip_;
};

}  // namespace traybadge
