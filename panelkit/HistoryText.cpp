/*
 * Turns a panel's recorded key presses into readable calculation lines. CalculationLines feeds the
 * history entries in order, each with its matching note if there is one, to a Reader, a small
 * state machine that never calculates. Digits build up typed_, a function press moves the operand
 * into the waiting calculation, and a result press writes a line and makes its outcome the next
 * first operand. Since every entry is read against the state left by those before it, entries
 * can't be skipped or reordered. Finish comes last and adds the calculation still open.
 */
#include "panelkit/HistoryText.h"

#include <cctype>
#include <optional>

#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "panelkit/FunctionClasses.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/OperationNames.h"

namespace tallixp {

namespace {

// The operators written between their operands; every other function is written as a call.
std::string InfixSymbol(const std::string& name) {
    if (name == "Summ") return "+";
    if (name == "Minus") return "-";
    if (name == "Multi") return "x";
    if (name == "Devide") return "/";
    if (name == "Step") return "^";
    // The empty answer is what sends Apply and Pending to the call form instead.
    return {};
}

// The formula line's token is preferred; a function without one is written in the words of
// OperationWords.
std::string CallName(const std::string& name) {
    const std::string token = GroupPanel::FormulaSymbol(name);
    return token.empty() ? OperationWords(name) : token;
}

std::string Call(const std::string& name, const std::vector<std::string>& args) {
    std::string text = CallName(name) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    return text + ")";
}

// Follows the panel's own road (FirstNum, SecondNum, List) through the history, writing each
// step down instead of calculating it.
class Reader {
public:
    // Only the part before the first dot picks the route; a function's parameters in brackets stay
    // in that prefix for FunctionPress to split off.
    void Entry(const std::string& entry, const GroupPanel::HistoryNote* note) {
        const std::string prefix = entry.substr(0, entry.find('.'));
        if (prefix == "Text") return TextEntry(entry.substr(5), note);
        if (prefix == "Mem" || prefix == "Mems") {
            // A recalled cell is a number entered; the note of the next press holds its value.
            std::string verb = entry.substr(entry.rfind('.') + 1);
            // The verb is compared without regard to case. The cast matters because toupper is
            // undefined for a negative char.
            for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (verb == "SHOW") NumberEntered({});
            return;
        }
        if (prefix == "App" || GroupPanel::IsFunctionNameEntry(entry)) return;
        FunctionPress(prefix, note);
    }

    // Moves lines_ out, so a Reader is good for one history. After a result nothing is open;
    // otherwise "7 x 6 + 1" without a result press is returned as it stands, without "=".
    std::vector<std::string> Finish() {
        std::vector<std::string> lines = std::move(lines_);
        if (standing_) return lines;
        std::string open = Pending(entered_ ? typed_ : last_, entered_);
        if (!open.empty()) lines.push_back(std::move(open));
        return lines;
    }

private:
    // What waits for a result press. Two keeps its left side in expr_, Fixed has an operand set by
    // the key itself, One needs only the current operand, and List and Other gather theirs in
    // items_.
    enum class Kind { None, Two, Fixed, One, List, Other };

    void TextEntry(const std::string& tail, const GroupPanel::HistoryNote* note) {
        const std::size_t d = tail.find_first_of(" (");
        const std::string verb = tail.substr(0, d);
        const std::string arg = d == std::string::npos ? std::string() : tail.substr(d + 1);
        if (verb == "Add") {
            StartTyping();
            // An exponent needs a mantissa: E pressed first gives "1E", and after a lone minus
            // "-1E".
            if (arg == "E" && (typed_.empty() || typed_ == "-")) typed_ += '1';
            typed_ += arg;
        } else if (verb == "DelRight") {
            StartTyping();
            // The count may exceed the digits present, so the loop also stops at an empty text: 2
            // taken from "123" leaves "1", 5 leaves nothing.
            for (double n = platform::RoundHalfEven(platform::Val(arg)); n > 0 && !typed_.empty(); --n)
                typed_.pop_back();
        } else if (verb == "ChangeSign" || verb == "ASign") {
            StartTyping();
            typed_ = !typed_.empty() && typed_[0] == '-' ? typed_.substr(1) : "-" + typed_;
        } else if (verb == "Const") {
            NumberEntered({});
        } else if (verb == "ResultRight") {
            Result(note);
        }
    }

    // A digit after a result, or after a function press, begins a new number.
    void StartTyping() {
        if (standing_) {
            standing_ = false;
            kind_ = Kind::None;
            expr_.clear();
            items_.clear();
        }
        // A function press leaves the old digits in typed_ and only lowers entered_, so they are
        // dropped here, when the next number begins.
        if (!entered_) typed_.clear();
        entered_ = true;
    }

    void NumberEntered(std::string value) {
        StartTyping();
        typed_ = std::move(value);
    }

    // The display text noted at the press wins over the digits rebuilt here, as it also covers
    // recalled cells and constants, for which typed_ is empty. Without a note or a typed number,
    // the last operand or result serves.
    std::string Operand(const GroupPanel::HistoryNote* note) const {
        if (note) return *note->display;
        if (entered_) return typed_;
        return last_;
    }

    void FunctionPress(const std::string& prefix, const GroupPanel::HistoryNote* note) {
        const std::size_t open = prefix.find('(');
        const std::string name = prefix.substr(0, open);
        std::string params = open == std::string::npos ? std::string() : prefix.substr(open + 1);
        params = params.substr(0, params.find(')'));
        const std::string operand = Operand(note);
        const FixedOperands fixed = FixedOperandsOf(name, params);
        // An unfinished two-operand function or a list being gathered keeps the key out of this
        // shortcut. Kind, name and fixed operands have to be set before Result, which writes the
        // line from them.
        if (ActsOnOneNumber(name, fixed) && !(kind_ == Kind::Two && !standing_) && kind_ != Kind::List) {
            // A key of one number with nothing waiting is calculated at once: its line ends here.
            kind_ = fixed.Any() ? Kind::Fixed : Kind::One;
            fixed_ = fixed;
            name_ = name;
            entered_ = true;
            typed_ = operand;
            Result(note);
            kind_ = Kind::None;
            return;
        }
        switch (ClassOfFunction(name)) {
            case ArgumentClass::Two:
                if (fixed.Any()) {
                    kind_ = Kind::Fixed;
                    fixed_ = fixed;
                } else if (kind_ == Kind::Two && entered_) {
                    // 7 x 6 +: the pending product is worked out first and the sum goes on from it.
                    expr_ = Apply(expr_, operand);
                } else if (kind_ != Kind::Two || standing_) {
                    // Not reached when an operator directly follows another: 7 x + keeps expr_ "7"
                    // and just changes name_, giving "7 +".
                    expr_ = operand;
                }
                if (!fixed.Any()) kind_ = Kind::Two;
                break;
            case ArgumentClass::One:
                kind_ = Kind::One;
                break;
            case ArgumentClass::List:
                // Pressing the same list key again goes on with the items gathered; another key
                // starts afresh.
                if (kind_ != Kind::List || name_ != name) items_ = standing_ ? std::vector<std::string>{last_}
                                                                              : std::vector<std::string>{};
                items_.push_back(operand);
                kind_ = Kind::List;
                break;
            case ArgumentClass::Other:
                if (kind_ != Kind::Other || name_ != name) items_.clear();
                items_.push_back(operand);
                kind_ = Kind::Other;
                break;
        }
        name_ = name;
        last_ = operand;
        entered_ = false;
        standing_ = false;
    }

    // The pending two-operand function applied to a and b, as it is written.
    std::string Apply(const std::string& a, const std::string& b) const {
        const std::string symbol = InfixSymbol(name_);
        if (!symbol.empty()) return a + " " + symbol + " " + b;
        return Call(name_, {a, b});
    }

    // The calculation the result press gives with this last operand; empty when none waits.
    std::string Pending(const std::string& operand, bool entered) const {
        switch (kind_) {
            case Kind::None: return entered ? operand : std::string();
            case Kind::Two:
                if (!entered) return expr_ + " " + (InfixSymbol(name_).empty() ? CallName(name_) : InfixSymbol(name_));
                return Apply(expr_, operand);
            case Kind::Fixed:
                // The key's own operand keeps its place and the entered number fills the free one.
                return Apply(fixed_.first.value_or(operand), fixed_.second.value_or(operand));
            case Kind::One: return Call(name_, {operand});
            case Kind::List:
            case Kind::Other: {
                std::vector<std::string> args = items_;
                if (entered) args.push_back(operand);
                return Call(name_, args);
            }
        }
        return {};
    }

    void Result(const GroupPanel::HistoryNote* note) {
        // "=" on a result that stands with nothing waiting adds no line.
        if (kind_ == Kind::None && standing_) return;
        const std::string operand = Operand(note);
        std::string text;
        // repeat_ holds the second operand of the last line and stays unchanged here, so 6 x 7 = =
        // = writes "6 x 7 = 42", "42 x 7 = 294" and "294 x 7 = 2058".
        if (kind_ == Kind::Two && standing_ && !entered_ && repeat_) {
            // 6 x 7 = =: the last operation again, on the result.
            text = Apply(operand, *repeat_);
        } else {
            std::vector<std::string> keep = items_;
            if (kind_ == Kind::List || kind_ == Kind::Other) items_.push_back(operand);
            // A list already got its operand above, so false keeps Pending from adding it twice.
            // For the others true completes the line even if no second number was typed: 7 + =
            // reads "7 + 7".
            text = Pending(operand, kind_ == Kind::List || kind_ == Kind::Other ? false : true);
            items_ = std::move(keep);
            repeat_.reset();
            if (kind_ == Kind::Two) repeat_ = operand;
        }
        if (text.empty()) return;
        const std::string* result = note ? note->result.get() : nullptr;
        lines_.push_back(text + " =" + (result ? " " + *result : std::string()));
        // The result is the next calculation's first number.
        last_ = result ? *result : operand;
        expr_ = last_;
        items_ = {last_};
        standing_ = true;
        entered_ = false;
        typed_.clear();
    }

    std::vector<std::string> lines_;
    Kind kind_ = Kind::None;
    std::string name_;
    std::string expr_;
    std::vector<std::string> items_;
    FixedOperands fixed_;
    // Set by a result press on a two-operand function, emptied by one on any other kind.
    std::optional<std::string> repeat_;
    std::string typed_;
    std::string last_;
    // entered_ means a number has been begun since the last function or result press; standing_
    // means a result is shown and nothing was pressed after it. Between entries they are not both
    // true.
    bool entered_ = false;
    bool standing_ = false;
};

}  // namespace

std::vector<std::string> CalculationLines(GroupPanel& panel) {
    const auto history = panel.HistoryItem();
    const auto& notes = panel.HistoryNotes();
    Reader reader;
    for (std::size_t i = 1; i <= history->Count(); ++i) {
        const std::string entry = history->Item(static_cast<long long>(i));
        // History positions count from 1, notes from 0. A note is used only if its entry text
        // matches, so that one out of step can't lend its numbers to another press.
        const GroupPanel::HistoryNote* note =
            i <= notes.size() && notes[i - 1].entry == entry ? &notes[i - 1] : nullptr;
        reader.Entry(entry, note);
    }
    return reader.Finish();
}

}  // namespace tallixp
