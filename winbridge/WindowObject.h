#pragma once
// A window of the client (a form or a control) as the library sees it, and the window-system
// services the object tree uses. The Qt side (gui/) supplies both; tests supply recorders.
#include <cstdint>
#include <memory>
#include <string>

#include "controls/traybadge/TrayBadgeCore.h"
#include "winbridge/Enums.h"

namespace winbridge {

using WindowHandle = std::intptr_t;

struct ScreenRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom exclusive
};

// What a form's filters report to the Window that installed them.
class FormListener {
public:
    virtual ~FormListener();
    // Any mouse activity on the form or its popups (the mouse hook).
    virtual void MouseActivity() = 0;
    // A key pressed while a popup menu of the form is open (the message-filter hook).
    virtual void MenuKeyDown() = 0;
};

// The two installations a Window makes on its form: the form's own filter (in place of the
// replaced window procedure) and the filter over the whole application (in place of the hooks).
enum class FormFilter { Form, Hooks };

class MenuHost;

class WindowObject {
public:
    virtual ~WindowObject();
    // A form: a top-level window or an MDI child form. Anything else is a control.
    virtual bool IsForm() const = 0;
    // The window's handle; 0 once the window is gone.
    virtual WindowHandle Handle() const = 0;
    // The top-level window that holds it (the frame of an MDI child form).
    virtual WindowHandle RootHandle() const = 0;
    virtual bool IsMDIParent() const { return false; }
    virtual bool IsMDIChild() const { return false; }
    virtual std::string Name() const = 0;
    virtual ScreenRect Rect() const = 0;

    // Filters, one of each kind per object; installing twice or removing what is not there
    // does nothing.
    virtual void Install(FormFilter kind, FormListener& listener) = 0;
    virtual void Remove(FormFilter kind) = 0;

    // What this window system offers.
    virtual bool CanAnimate() const { return true; }
    virtual bool CanBeTranslucent() const { return true; }
    virtual void Animate(std::uint32_t flags, std::int32_t milliseconds) = 0;
    virtual void SetOpacity(std::uint8_t alpha) = 0;
    virtual void SetStaysOnTop(bool onTop) = 0;

    // The form's menus for the themed menus; null where the window has none.
    virtual MenuHost* Menus() { return nullptr; }

    // A notification-area icon owned by this window reports mouse activity: the icon's callback
    // message with the mouse message in its second parameter.
    virtual void TrayMessage(std::uint32_t callbackMessage, std::uint32_t mouseMessage) = 0;
};

// One tooltip window holding at most one tool.
class TipWindow {
public:
    virtual ~TipWindow();
    virtual bool HasTool(const WindowObject& control) const = 0;
    // flags: the tool's BEHAVIOR bits with kToolIdIsWindow.
    virtual void AddTool(std::shared_ptr<WindowObject> control, std::uint32_t flags, const std::string& text) = 0;
    virtual void RemoveTool() = 0;
    virtual void SetTitle(ICON icon, const std::string& title) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::int32_t Delay(DELAYTIME which) const = 0;
    virtual void SetDelay(DELAYTIME which, std::int32_t milliseconds) = 0;
    virtual std::int32_t BackColor() const = 0;
    virtual void SetBackColor(std::int32_t colour) = 0;
    virtual std::int32_t TextColor() const = 0;
    virtual void SetTextColor(std::int32_t colour) = 0;
    virtual void TrackPosition(std::int32_t x, std::int32_t y) = 0;
    virtual void TrackActivate(bool show) = 0;
};

class Services {
public:
    virtual ~Services();
    // A tooltip window owned by the form, with the TOOLTIP_STYLE bits; null when the form
    // cannot own one.
    virtual std::unique_ptr<TipWindow> CreateTipWindow(const std::shared_ptr<WindowObject>& form,
                                                       std::uint32_t style) = 0;
    // The desktop's notification area.
    virtual std::unique_ptr<traybadge::TrayBackend> CreateTrayBackend() = 0;
};

}  // namespace winbridge
