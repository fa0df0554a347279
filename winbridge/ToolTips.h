#pragma once
// Tooltips for the controls of a form: each ToolTip owns one tooltip window with one tool, the
// control; the ToolTips collection holds them in the order they were added, by optional key.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "winbridge/Enums.h"
#include "winbridge/KeyedCollection.h"
#include "winbridge/SystemChild.h"
#include "winbridge/WindowObject.h"

namespace winbridge {

struct ScreenPoint {
    std::int32_t X = 0, Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where an activated tip points: the left, right or centre of the tool's rectangle at half its
// height (halves drop the remainder), or the given point.
ScreenPoint ActivationPoint(const ScreenRect& tool, ACTIVATION_DIRECTION direction, std::int32_t ordinate,
                            std::int32_t absicca);

class ToolTip {
public:
    ToolTip() = default;
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    std::int32_t Delay(DELAYTIME which) const;
    void Delay(DELAYTIME which, std::int32_t milliseconds);
    std::string Text() const;
    void Text(const std::string& text);
    // Colours as 0x00BBGGRR, passed unchanged.
    std::int32_t BackColor() const;
    void BackColor(std::int32_t colour);
    std::int32_t TextColor() const;
    void TextColor(std::int32_t colour);
    // Shows (true) or hides the tip at the point the direction names.
    void Activate(bool value, ACTIVATION_DIRECTION direction = ACTIVATION_DIRECTION::ACTIVATION_CENTER,
                  std::int32_t ordinate = 0, std::int32_t absicca = 0);
    void TitleIcon(ICON icon, const std::string& ToolTipTitle = {});

    // Used by ToolTips.
    void CreateToolTipWindow(Services* services, const std::shared_ptr<WindowObject>& form, std::uint32_t style);
    void AddTool(const std::shared_ptr<WindowObject>& control, const std::string& text, const std::string& title,
                 ICON icon, std::uint32_t behavior);
    void RemoveTool();
    TipWindow* TipWindowOf() const { return window_.get(); }
    const std::shared_ptr<WindowObject>& ToolWindow() const { return tool_; }

private:
    bool FindTool() const;

    std::unique_ptr<TipWindow> window_;
    std::shared_ptr<WindowObject> tool_;
};

class ToolTips : public SystemChild, public CollectionMembers<ToolTip> {
public:
    ToolTips() = default;
    // Takes every tool out, then lets the tooltips go.
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // style: TOOLTIP_STYLE bits; behavior: BEHAVIOR bits. A key already held is error 457 and
    // nothing is made. Without a System to make windows the tooltip has none.
    std::shared_ptr<ToolTip> add(const std::shared_ptr<WindowObject>& Form, const std::shared_ptr<WindowObject>& Control,
                                 const std::string& ToolTipText, const std::string& Key = {},
                                 const std::string& ToolTipTitle = {},
                                 std::uint32_t toolTipStyle = static_cast<std::uint32_t>(TOOLTIP_STYLE::SIMPLE),
                                 ICON ToolTipIcon = ICON::NONE,
                                 std::uint32_t ToolTipBehavior = static_cast<std::uint32_t>(BEHAVIOR::NON_TRACKING));

private:
    void Detach(ToolTip& item) override { item.RemoveTool(); }
};

}  // namespace winbridge
