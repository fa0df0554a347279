#include "tallixp/app/KeyMap.h"

#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

std::string KeyActionText(char32_t c, bool pointIs, std::string_view typed) {
    if (c >= U'0' && c <= U'9') return "Text.Add " + std::string(1, static_cast<char>(c));
    const bool exponent = typed.find('E') != std::string_view::npos;
    // 1e-3: the sign right after the exponent mark belongs to the exponent.
    if ((c == U'+' || c == U'-') && !typed.empty() && typed.back() == 'E')
        return "Text.Add " + std::string(1, static_cast<char>(c));
    switch (c) {
        // A comma is the decimal point too, whatever the keyboard layout gives.
        case U',':
        case U'.': return pointIs || exponent ? std::string() : "Text.Add .";
        case U'e':
        case U'E': return exponent ? std::string() : "Text.Add E";
        // Backspace and Delete take back the last character, like the "<-" button.
        case 8:
        case 127: return "Text.DelRight 1";
        case U'+': return "Summ(Num,Sum)";
        case U'-': return "Minus(Num,Min)";
        case U'*':
        case U'x':
        case U'X': return "Multi(Num,Max)";
        case U'/': return "Devide(Num,Dev)";
        case U'^': return "Step(Num,Stp)";
        case U'\\': return "Radical(Num,Rad)";
        case U'~': return "Circle(Num,Count)";
        case U'=':
        case 13: return "Text.ResultRight";
        case U'l': return "Logarifm(Num,Min)";
        case U'm': return "Mod(Num,Dev)";
        case U's': return "Sinus(X)";
        case U'c': return "Cosinus(X)";
        case U't': return "Tangens(X)";
        case U'C': return "Cotangens(X)";
        case U'S': return "Secant(X)";
        case U'!': return "Factorial(Num)";
        case 27: return "Text.Clear";
        default: return {};
    }
}

std::string KeyToAction(Global& g, KeyPanel& panel, char32_t keyCode) {
    if (g.KeyBusy) return {};
    g.KeyBusy = true;
    // Cleared on every way out, so a key the map ignores cannot lock out the keys that follow.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{g.KeyBusy};

    if (keyCode == U',') keyCode = U'.';
    const bool refusedPoint = keyCode == U'.' && panel.PointIs();
    if (g.KeysSchemeEnabled && !refusedPoint && g.PlaySound) {
        const std::string file = g.KeySounds.CaptionFromKey(Utf8(keyCode));
        if (!file.empty()) g.PlaySound(file);
    }

    const std::string action = KeyActionText(keyCode, panel.PointIs(), panel.TypedNumber());
    if (action.empty()) return {};
    if (keyCode == U'.') panel.PointIs(true);
    return panel.Action(0, action);
}

namespace {
class GroupPanelKeys : public KeyPanel {
public:
    explicit GroupPanelKeys(GroupPanel& panel) : panel_(panel) {}
    bool PointIs() const override { return panel_.PointIs(); }
    void PointIs(bool value) override { panel_.PointIs(value); }
    std::string_view TypedNumber() const override { return panel_.TypedNumber(); }
    std::string Action(int index, const std::string& actionText) override {
        ButtonItem* item = panel_.Item(index);
        return item ? item->Action(index, actionText) : std::string();
    }

private:
    GroupPanel& panel_;
};
}  // namespace

std::string KeyToAction(Global& g, GroupPanel& panel, char32_t keyCode) {
    GroupPanelKeys keys(panel);
    return KeyToAction(g, keys, keyCode);
}

}  // namespace tallixp
