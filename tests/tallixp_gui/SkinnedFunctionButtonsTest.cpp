// Every function button of every shipped panel gives in the skinned window what it gives in the
// classic window for the same operands, in the ordinary and in the exact decimal number mode.
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "SkinnedWindowFixture.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/FunctionClasses.h"
#include "panelkit/GroupPanel.h"

using namespace tallixp;

namespace {

// What a window shows after one case: the display, the formula line and the messages.
struct Outcome {
    std::string display;
    std::string formula;
    // One entry per message, as title, colon and text, in the order they came.
    std::vector<std::string> shown;
    // Compares all three members, so an extra message or another order of messages also counts as
    // a difference.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this operator by the argument's type and prints both outcomes with it when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << "display \"" << o.display << "\", formula \"" << o.formula << "\"";
    for (const auto& m : o.shown) os << ", message \"" << m << "\"";
    return os;
}

// One case per function button: the panel indexes pressed, from a cleared display.
struct Case {
    std::string caption;
    // For "+" these are the indexes of clear, 3, +, 2 and result.
    std::vector<int> presses;
};

int IndexOf(GroupPanel& panel, const std::string& action) {
    // UpperButton is the last valid index, hence <=, and Item may give null for a place without a
    // button.
    for (int i = 0; i <= panel.UpperButton(); ++i)
        if (ButtonItem* b = panel.Item(i); b && b->ActionName() == action) return i;
    // A missing action is recorded as a failure, and index 0 is returned so that the remaining
    // cases can still be built.
    ADD_FAILURE() << "no button " << action;
    return 0;
}

// Operands by where the function keeps them: one number, two numbers around the function, or a
// list given number by number.
std::vector<Case> FunctionCases(GroupPanel& panel) {
    const int clear = IndexOf(panel, "Text.Clear"), result = IndexOf(panel, "Text.ResultRight");
    auto number = [&](const std::string& digits) {
        std::vector<int> out;
        // Each character is a button of its own: "0.5" becomes the buttons for 0, the point and 5.
        for (char c : digits) out.push_back(IndexOf(panel, std::string("Text.Add ") + c));
        return out;
    };
    std::vector<Case> cases;
    for (int i = 0; i <= panel.UpperButton(); ++i) {
        ButtonItem* b = panel.Item(i);
        if (!b) continue;
        const std::string& action = b->ActionName();
        const std::size_t open = action.find('(');
        // Only actions written with an opening bracket are treated as functions; digits, clear and
        // result are passed over.
        if (open == std::string::npos) continue;
        const std::string name = action.substr(0, open);
        // The text between the brackets: for "Name(a,b)" the opening one is at 4 and the closing
        // one at 8, so 8 - 4 - 1 = 3 characters are taken, "a,b".
        const std::string params = action.substr(open + 1, action.find(')') - open - 1);
        std::vector<std::vector<int>> operands;
        switch (ClassOfFunction(name)) {
        case ArgumentClass::One: operands = {number("0.5")}; break;
        case ArgumentClass::Two:
            // When the parameters already fix an operand, only the other one is typed.
            if (FixedOperandsOf(name, params).Any()) operands = {number("3")};
            else operands = {number("3"), number("2")};
            break;
        case ArgumentClass::List: operands = {number("1"), number("2"), number("3"), number("4")}; break;
        case ArgumentClass::Other: operands = {number("3")}; break;
        }
        // Every case starts with clear, so nothing typed or shown by the case before reaches it.
        Case c{b->Caption(), {clear}};
        for (std::size_t k = 0; k < operands.size(); ++k) {
            c.presses.insert(c.presses.end(), operands[k].begin(), operands[k].end());
            // The function is pressed between operands, or after a single one: 0.5 f, 3 f 2, 1 f 2
            // f 3 f 4. It is not pressed after the last of several; the result button follows
            // there.
            if (k + 1 < operands.size() || operands.size() == 1) c.presses.push_back(i);
        }
        c.presses.push_back(result);
        cases.push_back(std::move(c));
    }
    return cases;
}

class SkinnedFunctionButtons : public tallixp_test::SkinnedWindowTest {
protected:
    // Clicks each case's buttons (the window's button of a panel index given by `button`).
    template <class Button>
    std::vector<Outcome> Run(const std::vector<Case>& cases, QWidget& window, Button button) {
        std::vector<Outcome> out;
        for (const Case& c : cases) {
            // Without this an outcome would also hold the messages of earlier cases.
            messages.Clear();
            for (int index : c.presses) {
                QWidget* b = button(index);
                if (!b) {
                    ADD_FAILURE() << "no button " << index;
                    // Leaves only this case's presses; its outcome is still stored, so outcomes
                    // and cases keep the same positions.
                    break;
                }
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            }
            Outcome o{panels.DisplayText, window.findChild<QLineEdit*>("txtMAct")->text().toStdString(), {}};
            for (const auto& m : messages.Messages()) o.shown.push_back(m.title + ": " + m.text);
            out.push_back(std::move(o));
        }
        return out;
    }
};

TEST_F(SkinnedFunctionButtons, GiveTheClassicWindowsResults) {
    g.PiValue = "3.14159265358979";
    g.ExpValue = "2.71828182845905";
    for (const char* file : {"standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"})
    for (int mode : {0, 1}) {
        SCOPED_TRACE(std::string(file) + " mode " + std::to_string(mode));
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", file);
        // The mode is kept in two places, and both are set before either window is built.
        g.TypeNum = mode;
        panels.TypeNum = mode;

        // Declared outside the block because they outlive the classic window. They hold copied
        // captions and plain indexes, nothing that points into its panel.
        std::vector<Case> cases;
        std::vector<Outcome> classic;
        {
            frmMain w(g, panels);
            w.EndProcess = [this] { ++exits; };
            ASSERT_TRUE(w.Form_Load());
            w.show();
            cases = FunctionCases(*w.Panel());
            ASSERT_FALSE(cases.empty());
            classic = Run(cases, w, [&w](int index) -> QWidget* {
                for (QPushButton* b : w.findChildren<QPushButton*>("cmdButton"))
                    if (b->property("Index").toInt() == index) return b;
                return nullptr;
            });
        }
        // Both windows work on the same panels object, so the classic window's last result is
        // removed before the skinned one opens.
        panels.DisplayText.clear();
        Open();
        const std::vector<Outcome> skinned = Run(cases, *window, [this](int index) -> QWidget* {
            for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
                if (b->property("Index").toInt() == index) return b;
            return nullptr;
        });
        window.reset();
        // The loop below indexes both lists by case, so their lengths must agree first.
        ASSERT_EQ(skinned.size(), cases.size());
        for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(skinned[k], classic[k]) << cases[k].caption;
        // The operands reach the functions: 3 + 2 is 5 in both windows.
        const auto plus = std::find_if(cases.begin(), cases.end(), [](const Case& c) { return c.caption == "+"; });
        // Must stop the test when there is no "+", as the next line uses the iterator to find the
        // outcome's position.
        ASSERT_NE(plus, cases.end());
        EXPECT_EQ(classic[static_cast<std::size_t>(plus - cases.begin())].display, "5");
    }
    // Neither window may have asked to end the process while its buttons were clicked.
    EXPECT_EQ(exits, 0);
}

}  // namespace
