// Formula loading: the item list and the members that read and write it.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Pace.h"
#include "numcore/split/Splitting.h"

namespace numcore {

namespace {

bool IsSeparator(const std::string& t) { return t == "(" || t == ")" || t == ","; }

// Exponent notation as the operands read it ("1E3", "-2.5e-7", "1D9"), of any length: only its
// shape is looked at, so a long one is not written out here.
bool IsExponentNotation(std::string_view t) {
    std::size_t i = t.size() > 0 && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !point)); ++i) {
        point = point || t[i] == '.';
        digits = digits || t[i] != '.';
    }
    if (!digits || i >= t.size() || std::string_view("EeDd").find(t[i]) == std::string_view::npos) return false;
    if (++i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// Whether an operand item is a number (in exponent notation too), a name, or either with a
// joined sign.
bool IsReadable(const std::string& t) {
    if (NumCore::IsNumber(t) || NumCore::IsWord(t) || IsExponentNotation(t)) return true;
    return t.size() > 1 && t[0] == '-' && NumCore::IsWord(t.substr(1));
}

bool IsNameOrNumberChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

// What the refusal of an unreadable item names: its first character that belongs to no number
// or name (a character of several bytes whole), else a doubled point, else the item.
std::string UnreadablePart(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (IsNameOrNumberChar(t[i]) || (i == 0 && t[i] == '-' && t.size() > 1)) continue;
        std::size_t end = i + 1;
        if (static_cast<unsigned char>(t[i]) >= 0xC0)
            while (end < t.size() && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) ++end;
        return std::string(t.substr(i, end - i));
    }
    if (t.find("..") != std::string_view::npos) return "..";
    if (t.size() > 1 && t[0] == '-') t.remove_prefix(1);
    return std::string(t);
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    kernel::PacedSlices(text.size(), [&](std::size_t at, std::size_t n) {
        const auto from = text.begin() + static_cast<std::ptrdiff_t>(at);
        std::copy_if(from, from + static_cast<std::ptrdiff_t>(n), std::back_inserter(out), [](char c) { return c != ' '; });
        return true;
    }, kernel::FreshSlice<char>());
    return out;
}

// RULED: a run of signs is read as users write it: "+5" is 5, "2*+3" 6, "---1" -1, "5---2" 3
// and "2*--3" 6. After an operand or ")" the first sign is the operator; the others (all of a
// run elsewhere) fold into one sign, "-" for an odd count of minuses and none for an even one.
// A run with nothing after it to sign keeps its last sign, which the reading then refuses.
std::vector<std::string> FoldSigns(std::vector<std::string> split) {
    const auto isSign = [](const std::string& t) { return t == "+" || t == "-"; };
    std::vector<std::string> out;
    out.reserve(split.size());
    out.push_back(std::move(split[0]));
    for (std::size_t i = 1; i < split.size(); ++i) {
        kernel::PaceEvery(i);
        if (!isSign(split[i])) {
            out.push_back(std::move(split[i]));
            continue;
        }
        const std::string& before = out.back();
        const bool binary = !before.empty() && before != "(" && before != "," && EquationCalc::GetPriority(before) == 0;
        std::size_t end = i;
        if (binary) out.push_back(std::move(split[end++]));
        bool negative = false;
        for (; end < split.size() && isSign(split[end]); ++end) negative = negative != (split[end] == "-");
        if (end > i + (binary ? 1 : 0)) {
            const bool signable = end < split.size() && split[end] != ")" && split[end] != "," && EquationCalc::GetPriority(split[end]) == 0;
            if (!signable) out.push_back(std::move(split[end - 1]));
            else if (negative) out.emplace_back("-");
        }
        i = end - 1;
    }
    return out;
}

}  // namespace

bool EquationCalc::RefuseUnreadable(const std::function<bool(std::string_view)>& isVariable) {
    for (const std::size_t k : unreadable_) {
        const std::string_view t = items_[k];
        // A variable of that name takes its place (a variable's name may be any text).
        if (isVariable(t) || (t.size() > 1 && t[0] == '-' && isVariable(t.substr(1)))) continue;
        const std::string part = UnreadablePart(t);
        Fail(evaltext::kUnreadable + part);
        errorPlace_ = part;
        return true;
    }
    return false;
}

void EquationCalc::LoadEquation(const std::string& TextFormula, bool CreatePolynome) {
    std::string text;
    // A long formula's blanks go a slice at a time, with a pace point after each.
    try {
        Paced([&] { text = WithoutBlanks(TextFormula); });
    } catch (const EvalStop& stop) {
        loadedText_.clear();
        DropPlans();
        items_.clear();
        errorsMessage_ = stop.message;
        return;
    }
    TraceWith([&] { return "EquationCalc: LoadEquation( " + text + " )"; });
    // The same text again keeps the items and their plans.
    if (!items_.empty() && !loadedText_.empty() && text == loadedText_) {
        countOfBracket_ = static_cast<std::int32_t>(std::count(items_.begin(), items_.end(), "(") +
                                                    std::count(items_.begin(), items_.end(), ")"));
        if (CreatePolynome) LoadPolynomFormula();
        return;
    }
    loadedText_.clear();
    DropPlans();
    // A long formula's load lets events run; a cancel leaves nothing loaded and says so.
    try {
        Paced([&] { LoadItems(std::move(text)); });
    } catch (const EvalStop& stop) {
        items_.clear();
        unreadable_.clear();
        errorsMessage_ = stop.message;
        return;
    }
    if (CreatePolynome && !items_.empty()) LoadPolynomFormula();
}

void EquationCalc::LoadItems(std::string text) {
    std::vector<std::string> raw = FoldSigns(SplitExpression(text));
    std::vector<std::string> list(1);
    list.reserve(raw.size());
    for (std::size_t i = 1; i < raw.size(); ++i) {
        kernel::PaceEvery(i);
        const std::string& t = raw[i];
        if (t.empty() || t[0] != '-') {
            list.push_back(t);
            continue;
        }
        const bool afterOperator = GetPriority(raw[i - 1]) != 0;
        if (t.size() > 1) {
            // Only texts handed in by other routines reach here; the splitter never makes them.
            if (afterOperator) {
                list.push_back(t);
            } else {
                list.push_back("-");
                list.push_back(t.substr(1));
            }
            continue;
        }
        // A minus right after an operator becomes part of its operand. It stays a sign of its
        // own before a bracket, an operator or a function name, so that "2*-(3)" and
        // "2*-sin(x)" keep their brackets; the reduction folds it into the group's result.
        const bool joinable = i + 1 < raw.size() && !IsSeparator(raw[i + 1]) &&
                              GetPriority(raw[i + 1]) == 0 && !(i + 2 < raw.size() && raw[i + 2] == "(");
        if (afterOperator && joinable) {
            list.push_back("-" + raw[i + 1]);
            ++i;
        } else {
            list.push_back("-");
        }
    }

    std::int32_t open = 0, close = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        kernel::PaceEvery(i);
        if (list[i] == "(") ++open;
        if (list[i] == ")") ++close;
    }
    if (open != close) {
        errorsMessage_ = evaltext::kLoadBrackets;
        items_.clear();
        unreadable_.clear();
        return;
    }
    // RULED: text that is no number, name, operator, bracket or comma ("5!", "2#3", "1..2",
    // "2.3.4") is refused by the evaluations with a message that names it, not read for its
    // leading number: 100!/98! must not give 100/98, nor 2+3! give 5.
    std::vector<std::size_t> unreadable;
    for (std::size_t i = 1; i < list.size(); ++i) {
        kernel::PaceEvery(i);
        const std::string& t = list[i];
        if (t.empty() || IsSeparator(t) || GetPriority(t) != 0 || IsReadable(t)) continue;
        unreadable.push_back(i);
    }
    countOfBracket_ = open + close;
    bracketsBalanced_ = 1;  // counted here: an evaluation need not count again
    unreadable_ = std::move(unreadable);
    // The split and the items of the formula before are freed on the dropping thread.
    kernel::Drop(raw);
    kernel::Drop(items_);
    items_ = std::move(list);
    loadedText_ = std::move(text);
}

void EquationCalc::ClearEquation() {
    loadedText_.clear();
    DropPlans();
    items_.clear();
    unreadable_.clear();
    workItems_.clear();
    givenBounds_.clear();
    givenErrors_.clear();
}

void EquationCalc::LoadStringEquation(const std::string& Equation, const std::string& Sepparator) {
    loadedText_.clear();
    DropPlans();
    items_.clear();
    // Items handed in whole are taken as they are.
    unreadable_.clear();
    if (Sepparator.empty()) {
        items_.push_back(Equation);
        return;
    }
    std::size_t start = 0;
    for (std::size_t p = Equation.find(Sepparator); p != std::string::npos;
         p = Equation.find(Sepparator, start)) {
        items_.push_back(Equation.substr(start, p - start));
        start = p + Sepparator.size();
    }
    items_.push_back(Equation.substr(start));
}

std::string EquationCalc::GetStrFormula(const std::string& Sep) const {
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out += Sep;
        out += items_[i];
    }
    return out;
}

std::int32_t EquationCalc::Count() const {
    return items_.empty() ? 0 : static_cast<std::int32_t>(items_.size() - 1);
}

std::string EquationCalc::Item(std::int32_t Index) const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(Index)];
}

void EquationCalc::Item(std::int32_t Index, std::string Value) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= items_.size()) return;
    loadedText_.clear();
    DropPlans();
    unreadable_.erase(std::remove(unreadable_.begin(), unreadable_.end(), static_cast<std::size_t>(Index)),
                      unreadable_.end());
    items_[static_cast<std::size_t>(Index)] = std::move(Value);
}

std::string EquationCalc::Formula() const {
    std::string out;
    for (const auto& t : items_) out += t;
    return out;
}

}  // namespace numcore
