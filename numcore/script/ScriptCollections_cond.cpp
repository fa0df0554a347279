// Conditions of script statements: two expressions compared as numbers.
#include "numcore/script/ScriptCollections.h"

#include "commonkit/strings/StringTools.h"
#include "numcore/bound/Bound.h"

namespace numcore {

namespace {

// The order makes the two-character operators win over "<" and ">".
constexpr std::string_view kOperators[] = {"==", "<=", ">=", "!=", "<>", ">", "<"};

std::size_t Occurrences(std::string_view text, std::string_view op) {
    std::size_t n = 0;
    for (std::size_t at = text.find(op); at != std::string_view::npos; at = text.find(op, at + op.size())) ++n;
    return n;
}

}  // namespace

std::array<std::string, 3> ScriptCollections::SplitCondition(std::string_view Condition) {
    for (const std::string_view op : kOperators) {
        if (Occurrences(Condition, op) != 1) continue;
        const std::size_t at = Condition.find(op);
        return {std::string(Condition.substr(0, at)), std::string(op), std::string(Condition.substr(at + op.size()))};
    }
    return {};
}

bool ScriptCollections::CheckCondition(std::string_view Condition, std::string_view FuncName, long long LineNumber) {
    const auto [leftSide, op, rightSide] = SplitCondition(Condition);
    if (op.empty()) return false;
    // RULED: each side as it would be shown (its bound's digits), as sgn, floor and abs take a
    // value: 1/3*3-1 is 0 here, where its cut text compared below it.
    const auto shown = [this](const std::string& value) {
        std::string t = bound::Shown(value, expressionBound_);
        return t.find('E') == std::string::npos ? t : commonkit::StringTools().ToExtNum(t);
    };
    const std::string left = shown(CalcScriptExpression(leftSide, FuncName, LineNumber));
    const std::string right = shown(CalcScriptExpression(rightSide, FuncName, LineNumber));
    if (errorExist_) return false;
    const compResults c = NumberEngine().CompareIt(left, right);
    if (op == "==") return c == ResultRight;
    if (op == "<>" || op == "!=") return c != ResultRight;
    if (op == ">") return c == MaxToFirst;
    if (op == "<") return c == MinToFirst;
    if (op == ">=") return c == ResultRight || c == MaxToFirst;
    if (op == "<=") return c == ResultRight || c == MinToFirst;
    return false;
}

}  // namespace numcore
