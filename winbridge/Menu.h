#pragma once
// The themed menus of one Window. It knows its window and that window's System, and keeps
// how the user is moving through an open menu (by mouse or by keyboard).
#include <memory>

#include "winbridge/SystemChild.h"

namespace winbridge {

class Window;

class Menu : public SystemChild {
public:
    std::shared_ptr<winbridge::Window> ParentWindow() const { return parent_.lock(); }

    bool MouseNavigation() const { return mouseNavigation_; }
    void SetMouseNavigation(bool value) { mouseNavigation_ = value; }
    bool KeyboardNavigation() const { return keyboardNavigation_; }
    void SetKeyboardNavigation(bool value) { keyboardNavigation_ = value; }

private:
    friend class Window;
    std::weak_ptr<winbridge::Window> parent_;
    bool mouseNavigation_ = false;
    bool keyboardNavigation_ = false;
};

}  // namespace winbridge
