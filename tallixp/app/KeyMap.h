#pragma once
// The keyboard map: a typed character becomes the panel action a button would give, after the
// key's sound has been played.
#include <cstdint>
#include <string>
#include <string_view>

#include "panelkit/program/Global.h"

namespace tallixp {

class GroupPanel;

// What the key map needs of the current calculator panel.
class KeyPanel {
public:
    virtual ~KeyPanel() = default;
    // The number being typed already has a decimal point.
    virtual bool PointIs() const = 0;
    virtual void PointIs(bool value) = 0;
    // The number being typed, valid until the display changes; empty when the next key starts a
    // new number.
    virtual std::string_view TypedNumber() const { return {}; }
    // ButtonItem.Action of panel item `index`: the command string for the action text.
    virtual std::string Action(int index, const std::string& actionText) = 0;
};

// The panel action text of a character; empty when the character is not mapped. "." maps only
// while the panel has no point yet and the number has no exponent; "e" and "E" give the
// exponent of the number typed (one per number), and "+" or "-" right after it its sign.
std::string KeyActionText(char32_t keyCode, bool pointIs, std::string_view typed = {});

// "(" and ")": a formula's, which only the formula line calculates.
inline bool FormulaOnlyKey(char32_t keyCode) { return keyCode == U'(' || keyCode == U')'; }

// A formula typed on the display is refused whole: from a bracket on, every key is the
// formula's and is refused too, up to the Enter that ends it (refused as well, so nothing is
// calculated from the rest) or an Esc (which clears as always). The display keeps what it had.
class TypedFormulaGuard {
public:
    // True when the key is refused; the window shows its hint again.
    bool Refuses(char32_t keyCode) {
        if (FormulaOnlyKey(keyCode)) {
            inFormula_ = true;
            return true;
        }
        if (!inFormula_) return false;
        if (keyCode == 27) {
            inFormula_ = false;
            return false;
        }
        if (keyCode == 13) inFormula_ = false;
        return true;
    }
    // A click on the panel ends the formula too.
    void End() { inFormula_ = false; }
    bool InFormula() const { return inFormula_; }

private:
    bool inFormula_ = false;
};

// Plays the key's sound (key sounds on), maps it and returns the panel's command string; empty
// for an unmapped key, a second point, or a key that arrives while the previous one is still
// being handled (KeyBusy).
std::string KeyToAction(Global& g, KeyPanel& panel, char32_t keyCode);
// The same on the current calculator panel (its item 0 maps the action).
std::string KeyToAction(Global& g, GroupPanel& panel, char32_t keyCode);

}  // namespace tallixp
