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

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    kernel::PacedSlices(text.size(), [&](std::size_t at, std::size_t n) {
        const auto from = text.begin() + static_cast<std::ptrdiff_t>(at);
        std::copy_if(from, from + static_cast<std::ptrdiff_t>(n), std::back_inserter(out), [](char c) { return c != ' '; });
        return true;
    });
    return out;
}

}  // namespace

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
        errorsMessage_ = stop.message;
        return;
    }
    if (CreatePolynome && !items_.empty()) LoadPolynomFormula();
}

void EquationCalc::LoadItems(std::string text) {
    std::vector<std::string> raw = SplitExpression(text);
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
        return;
    }
    countOfBracket_ = open + close;
    bracketsBalanced_ = 1;  // counted here: an evaluation need not count again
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
    workItems_.clear();
}

void EquationCalc::LoadStringEquation(const std::string& Equation, const std::string& Sepparator) {
    loadedText_.clear();
    DropPlans();
    items_.clear();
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
    items_[static_cast<std::size_t>(Index)] = std::move(Value);
}

std::string EquationCalc::Formula() const {
    std::string out;
    for (const auto& t : items_) out += t;
    return out;
}

}  // namespace numcore
