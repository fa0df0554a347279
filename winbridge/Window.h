#pragma once
// Window wraps one form of the client: it gives the form's Menu, installs the form's filter and
// the application filter when the menus or the animation need them (each at most once, removed
// by UnInit), and offers an animated show or hide, translucency and always-on-top.
// Every Window keeps its own filters and state: unbinding one never disarms another.
#include <cstdint>
#include <memory>

#include "winbridge/Enums.h"
#include "winbridge/Menu.h"
#include "winbridge/SystemChild.h"
#include "winbridge/WindowObject.h"

namespace winbridge {

class Window : public SystemChild, public FormListener, public std::enable_shared_from_this<Window> {
public:
    Window() = default;
    // The end of a Window unbinds it.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Animate(ANIMATION animationStyle = ANIMATION::ACTIVATE_SLIDE_FADE_TRANSITION,
                 std::int32_t animationDelay = 300);
    void Animate(std::uint32_t flags, std::int32_t animationDelay);
    // The frame window of an MDI child form, otherwise the form's own; 0 before Init.
    WindowHandle Handle() const { return isMDIChild_ ? rootHandle_ : handle_; }
    // Binds to a form; a bound Window first takes away what it installed on the previous one.
    // Null does nothing; an object that is not a form is error 13 (after that undoing).
    void Init(std::shared_ptr<WindowObject> WindowObject);
    void UnInit();
    // Created on the first read; every read sets its window and System.
    std::shared_ptr<winbridge::Menu> Menu();
    bool IsMDI() const { return isMDI_; }
    bool IsMDIChild() const { return isMDIChild_; }
    // 0 is fully transparent, 255 opaque.
    void Translucency(std::uint8_t value);
    // The value last written, not read back from the window.
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void AlwaysOnTop(bool value);

    // Used by the menus: the form's filter and the application filter, each installed at most
    // once and removed only when installed.
    void SubclassFormWindow();
    void RestoreFormWindowProc();
    void InstallMenuHooks();
    void RemoveMenuHooks();
    bool Subclassed() const { return subclassed_; }
    bool Hooked() const { return hooked_; }
    const std::shared_ptr<WindowObject>& FormObject() const { return form_; }

    // FormListener: what the application filter reports.
    void MouseActivity() override;
    void MenuKeyDown() override;

private:
    void Unbind();

    WindowHandle handle_ = 0;
    WindowHandle rootHandle_ = 0;
    std::shared_ptr<WindowObject> form_;
    std::shared_ptr<winbridge::Menu> menu_;
    bool isMDI_ = false;
    bool isMDIChild_ = false;
    bool alwaysOnTop_ = false;
    bool subclassed_ = false;
    bool hooked_ = false;
};

}  // namespace winbridge
