/*
 * Ties a Window to one form and manages what it installs there. Init stores the form and its
 * handles; the two filters are installed later, on request or by the first animation, and a flag
 * for each keeps installing and removing paired. Unbind takes both away, and runs before a new
 * form is bound and when the Window ends.
 */
#include "winbridge/Window.h"

#include <utility>

#include "platform/RuntimeError.h"

namespace winbridge {

// The form may outlive this Window, which it was given as listener by reference, so the filters
// must be removed here.
Window::~Window() { UnInit(); }

void Window::Unbind() {
    if (handle_ == 0) return;
    RestoreFormWindowProc();
    RemoveMenuHooks();
}

void Window::Init(std::shared_ptr<WindowObject> WindowObject) {
    if (!WindowObject) return;
    // Must come before form_ is replaced, since the filters are removed through the old form.
    Unbind();
    if (!WindowObject->IsForm()) throw platform::RuntimeError(platform::errTypeMismatch);
    form_ = std::move(WindowObject);
    handle_ = form_->Handle();
    rootHandle_ = form_->RootHandle();
    isMDI_ = form_->IsMDIParent();
    if (isMDI_) return;
    isMDIChild_ = form_->IsMDIChild();
}

void Window::UnInit() {
    Unbind();
    form_.reset();
    menu_.reset();
}

std::shared_ptr<winbridge::Menu> Window::Menu() {
    if (!menu_) menu_ = std::make_shared<winbridge::Menu>();
    // The menu gets a weak pointer because the Window owns the menu; a shared one would keep both
    // alive. It is empty unless the Window is itself held by a shared_ptr.
    menu_->parent_ = weak_from_this();
    menu_->SetSystem(System());
    return menu_;
}

void Window::SubclassFormWindow() {
    if (handle_ == 0 || subclassed_ || !form_) return;
    form_->Install(FormFilter::Form, *this);
    subclassed_ = true;
}

void Window::RestoreFormWindowProc() {
    if (handle_ == 0 || !subclassed_) return;
    if (form_) form_->Remove(FormFilter::Form);
    subclassed_ = false;
}

void Window::InstallMenuHooks() {
    if (handle_ == 0 || hooked_ || !form_) return;
    form_->Install(FormFilter::Hooks, *this);
    hooked_ = true;
}

void Window::RemoveMenuHooks() {
    if (handle_ == 0 || !hooked_) return;
    if (form_) form_->Remove(FormFilter::Hooks);
    hooked_ = false;
}

void Window::MouseActivity() {
    if (menu_) menu_->SetMouseNavigation(true);
}

void Window::MenuKeyDown() {
    if (!menu_) return;
    menu_->SetMouseNavigation(false);
    menu_->SetKeyboardNavigation(true);
}

void Window::Animate(ANIMATION animationStyle, std::int32_t animationDelay) {
    Animate(static_cast<std::uint32_t>(animationStyle), animationDelay);
}

void Window::Animate(std::uint32_t flags, std::int32_t animationDelay) {
    if (!form_ || isMDI_ || !form_->CanAnimate()) return;
    // The filter is in place before the animation starts and stays installed afterwards.
    SubclassFormWindow();
    form_->Animate(flags, animationDelay);
}

void Window::Translucency(std::uint8_t value) {
    if (!form_ || !form_->CanBeTranslucent()) return;
    form_->SetOpacity(value);
}

void Window::AlwaysOnTop(bool value) {
    // Remembered even when no form is bound.
    alwaysOnTop_ = value;
    if (form_) form_->SetStaysOnTop(value);
}

}  // namespace winbridge
