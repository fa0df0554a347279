/*
 * Builds and drives tooltips through windows that a Services object makes. ToolTips::add runs the
 * whole sequence: it checks the key, makes a ToolTip, has it create its window for the form,
 * registers the control as the tool, and lists the result. The window has to exist before the tool
 * is added, because AddTool gives up without one. Later calls on a ToolTip that lacks a window or
 * tool do nothing or return zero or empty text.
 */
#include "winbridge/ToolTips.h"

#include "winbridge/System.h"

namespace winbridge {

// The offset from the near edge is halved, not the sum of the edges: Top 10 and Bottom 25 give 10
// + 15 / 2 = 17. In the default case absicca becomes X and ordinate Y, the reverse of their order
// as parameters.
ScreenPoint ActivationPoint(const ScreenRect& r, ACTIVATION_DIRECTION direction, std::int32_t ordinate,
                            std::int32_t absicca) {
    const std::int32_t middle = r.Top + (r.Bottom - r.Top) / 2;
    switch (direction) {
        case ACTIVATION_DIRECTION::ACTIVATION_LEFT: return {r.Left, middle};
        case ACTIVATION_DIRECTION::ACTIVATION_RIGHT: return {r.Right, middle};
        case ACTIVATION_DIRECTION::ACTIVATION_CENTER: return {r.Left + (r.Right - r.Left) / 2, middle};
        default: return {absicca, ordinate};
    }
}

ToolTip::~ToolTip() = default;

void ToolTip::CreateToolTipWindow(Services* services, const std::shared_ptr<WindowObject>& form, std::uint32_t style) {
    if (!services || !form || !form->IsForm() || window_) return;
    window_ = services->CreateTipWindow(form, style);
}

// A form is refused as a tool, and a control the window already holds keeps its text and title.
// Empty text falls back to the control's name.
void ToolTip::AddTool(const std::shared_ptr<WindowObject>& control, const std::string& text, const std::string& title,
                      ICON icon, std::uint32_t behavior) {
    if (!control || control->IsForm() || !window_) return;
    if (window_->HasTool(*control)) return;
    window_->AddTool(control, behavior | kToolIdIsWindow, text.empty() ? control->Name() : text);
    window_->SetTitle(icon, title);
    tool_ = control;
}

// The window is asked as well, since a remembered tool_ does not prove that the window still holds
// it.
bool ToolTip::FindTool() const { return window_ && tool_ && window_->HasTool(*tool_); }

// The control is released even when the window no longer has it. The window itself stays, so
// AddTool can be used again.
void ToolTip::RemoveTool() {
    if (FindTool()) window_->RemoveTool();
    tool_.reset();
}

std::int32_t ToolTip::Delay(DELAYTIME which) const { return window_ ? window_->Delay(which) : 0; }
void ToolTip::Delay(DELAYTIME which, std::int32_t milliseconds) {
    if (window_) window_->SetDelay(which, milliseconds);
}

std::string ToolTip::Text() const { return window_ ? window_->Text() : std::string(); }
void ToolTip::Text(const std::string& text) {
    if (FindTool()) window_->SetText(text);
}

std::int32_t ToolTip::BackColor() const { return window_ ? window_->BackColor() : 0; }
void ToolTip::BackColor(std::int32_t colour) {
    if (window_) window_->SetBackColor(colour);
}
std::int32_t ToolTip::TextColor() const { return window_ ? window_->TextColor() : 0; }
void ToolTip::TextColor(std::int32_t colour) {
    if (window_) window_->SetTextColor(colour);
}

void ToolTip::Activate(bool value, ACTIVATION_DIRECTION direction, std::int32_t ordinate, std::int32_t absicca) {
    if (!FindTool()) return;
    // The rectangle is read at each call, so a control that has moved gets a fresh point, sent
    // before the tip is switched on or off.
    const ScreenPoint p = ActivationPoint(tool_->Rect(), direction, ordinate, absicca);
    // The whole point goes through: no 16-bit packing of the coordinates.
    window_->TrackPosition(p.X, p.Y);
    window_->TrackActivate(value);
}

void ToolTip::TitleIcon(ICON icon, const std::string& ToolTipTitle) {
    if (window_) window_->SetTitle(icon, ToolTipTitle);
}

// Callers may still share a ToolTip after the collection ends; it then has no tool, so Text and
// Activate on it do nothing.
ToolTips::~ToolTips() {
    for (const auto& e : items_.Entries()) e.item->RemoveTool();
}

std::shared_ptr<ToolTip> ToolTips::add(const std::shared_ptr<WindowObject>& Form,
                                       const std::shared_ptr<WindowObject>& Control, const std::string& ToolTipText,
                                       const std::string& Key, const std::string& ToolTipTitle,
                                       std::uint32_t toolTipStyle, ICON ToolTipIcon, std::uint32_t ToolTipBehavior) {
    items_.CheckKeyFree(Key);
    auto tip = std::make_shared<ToolTip>();
    const auto system = System();
    // Without a System both this call and AddTool return early, yet the tooltip is still listed
    // under its key.
    tip->CreateToolTipWindow(system ? system->GetServices() : nullptr, Form, toolTipStyle);
    tip->AddTool(Control, ToolTipText, ToolTipTitle, ToolTipIcon, ToolTipBehavior);
    items_.Add(tip, Key);
    return tip;
}

}  // namespace winbridge
