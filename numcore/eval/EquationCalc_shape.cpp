// The reading of a loaded formula as written, before anything is calculated: every argument and
// every operand is there, operators and operands alternate, and each name has a value.
#include <string>
#include <string_view>
#include <vector>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/kernel/Pace.h"

namespace numcore {

namespace {

enum class Last : std::uint8_t { Start, Open, Comma, Operator, Sign, Operand, Close, Function };

bool IsName(std::string_view t) { return NumCore::IsWord(std::string(t)); }

struct Group {
    std::string name;  // the function's, empty for a bracket of its own
    std::int32_t argument = 1;
};

// The text from the "(" at `open` to the ")" that closes it.
std::string GroupText(const std::vector<std::string>& items, std::size_t open) {
    std::string out;
    std::int32_t depth = 0;
    for (std::size_t k = open; k < items.size(); ++k) {
        out += items[k];
        if (items[k] == "(") ++depth;
        if (items[k] == ")" && --depth == 0) break;
    }
    return out;
}

}  // namespace

// RULED: an operator first in the formula, after a bracket or after a comma has no left operand
// and is refused; it does not take 0 there, as a failure shown as a result would. A sign is no
// such operator: the loading has folded every run of signs, so one stands there alone.
void EquationCalc::ReadShape() {
    shapeKnown_ = true;
    shapeFault_.clear();
    shapePlace_.clear();
    nameItems_.clear();
    const std::vector<std::string>& w = items_;
    std::vector<Group> groups;
    Last last = Last::Start;
    auto fault = [&](std::string refusal, std::string place) {
        shapeFault_ = std::move(refusal);
        shapePlace_ = std::move(place);
    };
    for (std::size_t i = 1; i < w.size(); ++i) {
        kernel::PaceEvery(i);
        const std::string& t = w[i];
        const std::string& before = w[i - 1];
        if (t == "(") {
            if (last == Last::Operand)
                return fault(Refusal("eval_bracket_after_number", {before, before + "*" + GroupText(w, i)}), before);
            if (last == Last::Close) return fault(Refusal("eval_bracket_after_bracket", {")*("}), ")(");
            groups.push_back({last == Last::Function ? before : std::string()});
            last = Last::Open;
        } else if (t == ")") {
            if (groups.empty()) return fault(Refusal("eval_unopened_bracket", {}), ")");
            const Group& g = groups.back();
            if (last == Last::Open && g.name.empty()) return fault(Refusal("eval_empty_brackets", {}), "()");
            if (last == Last::Comma)
                return fault(Refusal("eval_empty_argument", {std::to_string(g.argument), g.name}), g.name);
            if (last == Last::Operator || last == Last::Sign) return fault(Refusal("eval_no_right_operand", {before}), before);
            groups.pop_back();
            last = Last::Close;
        } else if (t == ",") {
            if (groups.empty() || groups.back().name.empty()) {
                // "1,5": a fraction written with a comma.
                const std::string around = before + "," + (i + 1 < w.size() ? w[i + 1] : std::string());
                return fault(Refusal("eval_comma_outside", {around}), around);
            }
            Group& g = groups.back();
            if (last == Last::Open || last == Last::Comma)
                return fault(Refusal("eval_empty_argument", {std::to_string(g.argument), g.name}), g.name);
            if (last == Last::Operator || last == Last::Sign) return fault(Refusal("eval_no_right_operand", {before}), before);
            ++g.argument;
            last = Last::Comma;
        } else if (GetPriority(t) != 0) {
            const bool sign = t == "-" || t == "+";
            if (last == Last::Start || last == Last::Open || last == Last::Comma) {
                if (!sign) return fault(Refusal("eval_no_left_operand", {t}), t);
                last = Last::Sign;
            } else if (last == Last::Operator && sign) {
                last = Last::Sign;  // "2*-(3)", "2*-sin(x)"
            } else if (last == Last::Operator || last == Last::Sign) {
                return fault(Refusal("eval_operator_after_operator", {before, t}), t);
            } else {
                last = Last::Operator;
            }
        } else {
            if (last == Last::Operand) return fault(Refusal("eval_operand_after_operand", {before, t}), t);
            if (last == Last::Close) return fault(Refusal("eval_operand_after_bracket", {t}), t);
            const bool named = IsName(t);
            if (named && i + 1 < w.size() && w[i + 1] == "(") {
                last = Last::Function;
                continue;
            }
            if (named || (t.size() > 1 && t[0] == '-' && IsName(std::string_view(t).substr(1)))) nameItems_.push_back(i);
            last = Last::Operand;
        }
    }
    if (last == Last::Operator || last == Last::Sign) fault(Refusal("eval_no_right_operand", {w.back()}), w.back());
}

// RULED: a name that is no variable and no constant has no value and refuses the formula; it is
// not read as 0 ("2*PI" is no 0, "sin(Pi/6)" no 0).
bool EquationCalc::RefuseShape(const std::function<bool(std::string_view)>& isVariable) {
    // A long formula's reading lets events run; a cancel ends the evaluation and says so.
    if (!shapeKnown_) {
        try {
            Paced([&] { ReadShape(); });
        } catch (const EvalStop& stop) {
            shapeKnown_ = false;
            Fail(stop.message);
            return true;
        }
    }
    if (!shapeFault_.empty()) {
        Fail(shapeFault_);
        errorPlace_ = shapePlace_;
        return true;
    }
    for (const std::size_t k : nameItems_) {
        std::string_view name = items_[k];
        if (name[0] == '-') name.remove_prefix(1);
        if (isVariable(name) || name == "pi" || name == "e") continue;
        const std::string place(name);
        Fail(Refusal("eval_no_value", {place}));
        errorPlace_ = place;
        return true;
    }
    return false;
}

}  // namespace numcore
