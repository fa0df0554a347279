/*
 * Extends the fake form with a menu host, so themed menus can be converted, measured and drawn
 * from fixed answers. A test fills the host's items, and the menu under test attaches to the host,
 * converts entries through it and asks it about fonts, theme and glyphs. Public fields set those
 * answers beforehand and hold what was asked afterwards.
 */
#pragma once
// A form with menus for the themed-menu tests: text measures 6 pixels a character (7 in bold)
// and 13 high, and every call the menus make is written down.
#include <map>
#include <string>
#include <vector>

#include "Fakes.h"
#include "winbridge/Menu.h"
#include "winbridge/MenuHost.h"

namespace winbridge_test {

class FakeMenuHost : public winbridge::MenuHost {
public:
    void Attach(const std::shared_ptr<winbridge::Menu>&) override { ++attached; }
    // Offers the unconverted entries to the menu in order and stops at the first it accepts,
    // storing the returned id. One call converts at most one entry, and false means that none was
    // accepted.
    bool ConvertByControl(winbridge::Menu& menu, const std::shared_ptr<winbridge::MenuControl>& control,
                          winbridge::Picture image, bool separator, bool sideBar) override {
        for (auto& item : items) {
            // An id of -1 marks an entry as not yet converted, and 0 already counts as an id.
            // Without this check a second control with the same caption could take the first one's
            // entry again.
            if (item.id >= 0) continue;
            if (auto id = menu.ConvertItem(item.info, control, image, separator, sideBar, false, false)) {
                item.id = *id;
                return true;
            }
        }
        return false;
    }
    void SetCloseButtonEnabled(bool enabled) override { closeCalls.push_back(enabled); }
    std::vector<std::string> WindowMenuTexts() const override { return windowMenu; }
    bool FlatMenus() const override { return flat; }
    bool XPOrLater() const override { return xp; }
    bool KeyboardCues() const override { return cues; }
    std::string OwnerFontFace() const override { return "Test Sans"; }
    std::int32_t OwnerDpi() const override { return dpi; }
    winbridge::TextSize MeasureText(const winbridge::FontSpec& font, const std::string& text) const override {
        fonts.push_back(font);
        // Width comes from the number of bytes: "Open" is 24 wide, or 28 from weight 700 up. A
        // letter that takes two bytes in UTF-8 counts twice.
        return {static_cast<std::int32_t>(text.size()) * (font.Weight >= 700 ? 7 : 6), 13};
    }
    winbridge::Picture GlyphPicture(const std::string& key) const override {
        const auto it = glyphs.find(key);
        // Unknown keys give 0, so a test has to add each further glyph it expects to see.
        return it == glyphs.end() ? 0 : it->second;
    }

    struct Entry {
        winbridge::MenuItemInfo info;
        std::int32_t id = -1;
    };
    std::vector<Entry> items;
    std::vector<std::string> windowMenu;
    std::vector<bool> closeCalls;
    std::map<std::string, winbridge::Picture> glyphs{{"close", 901}};
    // Mutable because measuring is const yet still notes the font of each request.
    mutable std::vector<winbridge::FontSpec> fonts;
    bool flat = false, xp = true, cues = false;
    std::int32_t dpi = 96;
    int attached = 0;
};

// The host is part of the form, so the pointer from Menus() is valid only as long as the form
// lives.
class MenuForm : public FakeWindow {
public:
    explicit MenuForm(Log& log) : FakeWindow(log, "form") {}
    winbridge::MenuHost* Menus() override { return &host; }
    FakeMenuHost host;
};

class FakeControl : public winbridge::MenuControl {
public:
    explicit FakeControl(std::string caption) : caption(std::move(caption)) {}
    std::string Caption() const override { return caption; }
    void SetChecked(bool v) override { checked = v; }
    std::string caption;
    bool checked = false;
};

}  // namespace winbridge_test
