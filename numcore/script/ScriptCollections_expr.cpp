// Script expressions: items, signs, calls of built-ins and script functions, variables, and the
// hand-off of the arithmetic to the formula evaluator; the text and list built-ins.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "commonkit/strings/StringTools.h"
#include "numcore/eval/EvalMessages.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "numcore/split/Splitting.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

using scripttext::Lower;
using scripttext::TrimBlanks;

// Deep enough for any sensible script, shallow enough for the thread's stack.
constexpr std::size_t kMaxCallDepth = 100;
constexpr int errOutOfStack = 28;
constexpr int errObjectNotSet = 91;

constexpr std::string_view kTextBuiltIns[] = {"len",        "trim",       "substr",      "countlist",
                                              "itemlist",   "addlist",    "clearlist",   "removelist",
                                              "allitemlist", "concat",    "convert"};
constexpr std::string_view kFileBuiltIns[] = {"readfile",   "fileopen",   "getdata",     "fileclose",
                                              "readline",   "printfile",  "appendfile",  "filesize",
                                              "filelen",    "putdata",    "opennumber",  "opennumlist",
                                              "savenumber", "savenumlist"};

// A text in quotes with no other quote inside.
bool IsQuotedText(std::string_view t) {
    return t.size() >= 2 && t.front() == '"' && t.back() == '"' && t.find('"', 1) == t.size() - 1;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(',', from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

std::string OutOfStackText() {
    return "Out of stack space: script functions nested deeper than " + std::to_string(kMaxCallDepth) + " calls";
}

using ItemIt = std::vector<std::string>::iterator;

bool IsOpening(const std::string& item) { return item == "("; }

// The ")" that closes the "(" at Open, brackets inside counted; the end when none does.
ItemIt MatchingClose(std::vector<std::string>& items, std::size_t Open) {
    std::size_t depth = 0;
    for (auto it = items.begin() + static_cast<std::ptrdiff_t>(Open); it != items.end(); ++it) {
        if (IsOpening(*it)) {
            ++depth;
        } else if (*it == ")" && --depth == 0) {
            return it;
        }
    }
    return items.end();
}

// The item ranges between the commas outside inner brackets; none for an empty argument list.
std::vector<std::pair<ItemIt, ItemIt>> TopLevelArguments(ItemIt From, ItemIt To) {
    std::vector<std::pair<ItemIt, ItemIt>> parts;
    if (From == To) return parts;
    std::size_t depth = 0;
    ItemIt start = From;
    for (auto it = From; it != To; ++it) {
        if (IsOpening(*it)) {
            ++depth;
        } else if (*it == ")") {
            if (depth > 0) --depth;
        } else if (*it == "," && depth == 0) {
            parts.emplace_back(start, it);
            start = it + 1;
        }
    }
    parts.emplace_back(start, To);
    return parts;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Script texts count characters, not the bytes of their UTF-8 form.
std::size_t CharCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// Byte offset of the character at 0-based position k (the text's size past the end).
std::size_t CharOffset(std::string_view text, long long k) {
    std::size_t at = 0;
    for (long long n = 0; at < text.size() && n < k; ++n) {
        ++at;
        while (at < text.size() && IsContinuation(text[at])) ++at;
    }
    return at;
}

// Length characters from the 1-based Begin; only the part of that range inside the text.
std::string CharSubString(std::string_view text, long long Begin, long long Length) {
    if (Length < 1) throw platform::RuntimeError(platform::errSubscript);
    const long long first = std::max(Begin, 1LL);
    const long long last = std::min(Begin + Length - 1, static_cast<long long>(CharCount(text)));
    if (first > last) return {};
    const std::size_t from = CharOffset(text, first - 1);
    return std::string(text.substr(from, CharOffset(text, last) - from));
}

// The ordinary value a number text stands for where its value and bound are known as `o`: the
// text as the evaluator reads it, the bound widened by how far that lies from o's value.
bound::Ordinary AsRead(const std::string& text, const bound::Ordinary& o) {
    const long double read = normaltext::ReadWide(text, platform::Val(text));
    return {read, o.error + static_cast<double>(std::fabs(read - o.value)) * (1 + 0x1p-50)};
}

// A number text that is a rounding (the exact road's digits) as an ordinary value: within half a
// unit of its last digit.
bound::Ordinary OfRounded(const std::string& text) {
    const std::size_t e = text.find_first_of("Ee");
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    const std::size_t point = mantissa.find('.');
    const long places = point == std::string_view::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
    const long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
    const long double read = normaltext::ReadWide(text, platform::Val(text));
    return {read, 0.5 * std::pow(10.0, static_cast<double>(exponent - places))};
}

// "Whole number": the leading number, rounded half to even.
long long Whole(std::string_view text) { return platform::ToInt32(platform::RoundHalfEven(NumericValueOf(text))); }

// A position that must be a number: anything else is a type mismatch.
long long StrictWhole(const std::string& text) {
    const std::string t = TrimBlanks(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits > 0 && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t start = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j > start) i = j;
    }
    if (digits == 0 || i != t.size()) throw platform::RuntimeError(platform::errTypeMismatch);
    return platform::ToInt32(platform::RoundHalfEven(platform::Val(t)));
}

std::shared_ptr<commonkit::StringList> ListOf(const VariableCollections& variables, std::string_view name) {
    auto list = variables.List(name);
    if (!list)
        throw platform::RuntimeError(errObjectNotSet, "Object variable not set: " + std::string(name) + " is no list");
    return list;
}

// The parts of a "concat" call: cut at the commas, a part that opens a quote running on to the
// next quote.
std::vector<std::string> ConcatParts(const std::string& text) {
    std::vector<std::string> parts;
    const std::vector<std::string> pieces = SplitAtCommas(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string part = pieces[i];
        if (!part.empty() && part.front() == '"' && (part.size() == 1 || part.back() != '"')) {
            // Joined on up to and including the next quote; the comma after it separates.
            while (i + 1 < pieces.size()) {
                const std::string& next = pieces[++i];
                const std::size_t quote = next.find('"');
                if (quote == std::string::npos) {
                    part += "," + next;
                    continue;
                }
                part += "," + next.substr(0, quote + 1);
                // Text after the closing quote, up to the next comma, is a part of its own.
                if (quote + 1 < next.size()) {
                    parts.push_back(part);
                    part = next.substr(quote + 1);
                }
                break;
            }
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

int ScriptCollections::GetPriority(std::string_view Item) {
    if (Item == "+" || Item == "-") return 1;
    if (Item == "*" || Item == "\\" || Item == "/") return 2;
    if (Item == "^") return 3;
    return 0;
}

std::string ScriptCollections::GetArgumentValue(std::string_view Argument, std::string_view FuncName) const {
    if (!Argument.empty() && Argument.front() == '$') return VariablesOf(FuncName)->Value(Argument);
    if (!Argument.empty() && Argument.front() == '"' && Argument.back() == '"') {
        const std::size_t close = Argument.find('"', 1);
        return std::string(Argument.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(Argument);
}

bool ScriptCollections::IsBuiltIn(std::string_view lowerName) {
    return std::find(std::begin(kTextBuiltIns), std::end(kTextBuiltIns), lowerName) != std::end(kTextBuiltIns) ||
           std::find(std::begin(kFileBuiltIns), std::end(kFileBuiltIns), lowerName) != std::end(kFileBuiltIns);
}

std::string ScriptCollections::CalcScriptExpression(std::string_view Expression, std::string_view FuncName,
                                                    long long) {
    NumberEngine().Active("");
    expressionBound_ = {};
    expressionUnrounded_.clear();
    expressionOrdinary_.reset();
    // Exact modes: the bounds of the values put in for variables and calls, by their texts; the
    // ordinary mode: their values and bounds.
    const bool bounded = NumberType() != Normal;
    std::vector<std::pair<std::string, bound::Bound>> given;
    std::vector<std::pair<std::string, bound::Ordinary>> givenOrdinary;
    // RULED: a quoted text keeps its blanks and is stored without its quotes: "a b" is the text
    // a b, read the same by every reader of the value (conditions, len, concat, the file
    // built-ins). The blanks outside quotes do not count, as in a formula.
    std::string text;
    text.reserve(Expression.size());
    bool quoted = false;
    for (const char c : Expression) {
        if (c == '"') quoted = !quoted;
        if (c != ' ' || quoted) text += c;
    }
    if (IsQuotedText(text)) return text.substr(1, text.size() - 2);
    const std::vector<std::string> split = SplitExpression(text);
    const std::vector<std::string> cut(split.begin() + 1, split.end());

    // A "-" is a sign after an operator, or first before an operand; it joins the operand.
    // RULED: before a bracket, a call or a "$" variable the sign stays an item of its own, as it
    // does first before a name: joined, "-(" and "-sin" would be no items the evaluator knows,
    // "-G" no call of the script's G and "-$a" no variable, and each would count as 0. The
    // evaluator applies a sign to a bracket, and first in the line to anything; after an
    // operator it is joined below to what the call or the variable gave.
    const auto isSign = [&](const std::vector<std::string>& list, std::size_t i) {
        return list[i] == "-" && i + 1 < list.size() && (i == 0 || GetPriority(list[i - 1]) > 0);
    };
    const auto takesSign = [&](const std::vector<std::string>& list, std::size_t k) {
        const std::string& t = list[k];
        if (t.empty() || t == "(" || t == ")" || t == "," || GetPriority(t) > 0) return false;
        return !NumCore::IsWord(t) || (k > 1 && !(k + 1 < list.size() && list[k + 1] == "("));
    };
    std::vector<std::string> items;
    items.reserve(cut.size());
    for (std::size_t i = 0; i < cut.size(); ++i) {
        if (isSign(cut, i) && takesSign(cut, i + 1) && cut[i + 1].front() != '$') {
            items.push_back("-" + cut[i + 1]);
            ++i;
            continue;
        }
        items.push_back(cut[i]);
    }

    // Calls: each replacement restarts the scan and shortens the list, so the scan ends.
    bool reread = false;
    const bool brackets = std::any_of(items.begin(), items.end(), [](const std::string& s) { return s == "(" || s == ")"; });
    for (bool replaced = brackets; replaced;) {
        replaced = false;
        for (std::size_t i = 1; i < items.size(); ++i) {
            if (items[i] != "(" || !NumCore::IsWord(items[i - 1])) continue;
            const auto close = std::find(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end(), ")");
            // An open call is left for the evaluator, which reports the bracket.
            if (close == items.end()) continue;
            const std::string name = items[i - 1];
            std::string argumentText;
            for (auto it = items.begin() + static_cast<std::ptrdiff_t>(i) + 1; it != close; ++it) argumentText += *it;

            std::string result;
            if (Functions()->FunctionsList()->SearchItem(name, 1) != 0) {
                // A script function's call runs to its own closing bracket, so its arguments may
                // hold calls and brackets; one left open goes to the evaluator, which reports it.
                const auto end = MatchingClose(items, i);
                if (end == items.end()) continue;
                std::vector<std::string> values;
                std::vector<bound::Bound> bounds;
                for (const auto& [from, to] : TopLevelArguments(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, end)) {
                    values.push_back(ArgumentOfCall(from, to, FuncName, &bounds.emplace_back()));
                    // A division by zero or the like in an argument is the call's result.
                    if (IsErrorText(values.back())) return values.back();
                }
                result = CallScriptFunction(name, values, bounds);
                // The ordinary mode goes on with the call's unrounded value, as with a variable's.
                if (!bounded && !resultUnrounded_.empty()) result = resultUnrounded_;
                if (!bounded && resultOrdinary_ && NumCore::IsNumber(result))
                    givenOrdinary.emplace_back(result, AsRead(result, *resultOrdinary_));
                if (bounded && !resultBound_.exact) given.emplace_back(result, resultBound_);
                const auto from = items.begin() + static_cast<std::ptrdiff_t>(i) - 1;
                const auto at = items.erase(from, end + 1);
                if (!result.empty()) items.insert(at, result);
                replaced = true;
                break;
            } else if (const std::string lower = Lower(name); IsBuiltIn(lower)) {
                BuiltInCall call{lower, argumentText, SplitAtCommas(argumentText), std::string(FuncName)};
                result = CalcBuiltIn(call);
                reread = reread || call.reread;
            } else {
                continue;  // the evaluator's own functions and constants
            }
            const auto from = items.begin() + static_cast<std::ptrdiff_t>(i) - 1;
            const auto at = items.erase(from, close + 1);
            if (!result.empty()) items.insert(at, result);
            replaced = true;
            break;
        }
    }

    // The items that hold a bounded variable's value: the variable (1-based in `moved`), negative
    // where the value stands negated.
    std::vector<std::pair<std::string, bound::Bound>> moved;
    std::vector<bound::Ordinary> movedOrdinary;  // the ordinary mode's
    std::vector<int> origin(items.size(), 0);
    for (std::size_t k = 0; k < items.size(); ++k) {
        std::string& item = items[k];
        // A quoted text where a number is needed is its inner text: "2.5"*4 is 10, and "abc"*4
        // is refused naming abc, a name without a value.
        if (IsQuotedText(item)) item = item.substr(1, item.size() - 2);
        if (item.empty() || item.front() != '$') continue;
        const std::string name = item;
        item = VariablesOf(FuncName)->Operand(name);
        if (!bounded)
            if (const std::optional<bound::Ordinary> o = VariablesOf(FuncName)->OrdinaryOf(name)) {
                givenOrdinary.emplace_back(item, *o);
                if (o->error > 0) {
                    const auto at = static_cast<std::size_t>(
                        std::find_if(moved.begin(), moved.end(), [&](const auto& m) { return m.first == item; }) - moved.begin());
                    if (at == moved.size()) {
                        moved.emplace_back(item, bound::Bound{});
                        movedOrdinary.push_back(*o);
                    }
                    origin[k] = static_cast<int>(at) + 1;
                }
            }
        if (bounded)
            if (const bound::Bound u = VariablesOf(FuncName)->ValueBound(name); !u.exact) {
                given.emplace_back(item, u);
                const auto at = static_cast<std::size_t>(
                    std::find_if(moved.begin(), moved.end(), [&](const auto& m) { return m.first == item; }) - moved.begin());
                if (at == moved.size()) moved.emplace_back(item, u);
                origin[k] = static_cast<int>(at) + 1;
            }
    }
    for (std::size_t i = 1; i + 1 < items.size(); ++i) {
        if (!isSign(items, i) || !takesSign(items, i + 1)) continue;
        const std::string value = items[i + 1];
        items[i] = value.front() == '-' ? value.substr(1) : "-" + value;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        origin[i] = -origin[i + 1];
        origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        // The negated value keeps the bound of the value.
        for (std::size_t k = 0, n = given.size(); k < n; ++k)
            if (given[k].first == value) {
                given.emplace_back(items[i], given[k].second);
                break;
            }
        for (std::size_t k = 0, n = givenOrdinary.size(); k < n; ++k)
            if (givenOrdinary[k].first == value) {
                givenOrdinary.emplace_back(items[i], bound::Ordinary{-givenOrdinary[k].second.value, givenOrdinary[k].second.error});
                break;
            }
    }

    if (items.empty()) return {};
    if (items.size() == 1) {
        for (const auto& [t, u] : given)
            if (t == items.front()) expressionBound_ = u;
        // The ordinary mode: a variable's unrounded value is shown as 15 digits and goes on
        // unrounded, with its bound; where the bound proves fewer digits, those are shown.
        if (!bounded && NumCore::IsNumber(items.front())) {
            std::string shown = items.front();
            normaltext::RoundShown(shown);
            for (const auto& [t, o] : givenOrdinary)
                if (t == items.front()) {
                    expressionOrdinary_ = o;
                    if (!bound::Proves15(o))
                        if (std::optional<std::string> proven = bound::OrdinaryProven(o)) shown = std::move(*proven);
                }
            if (shown != items.front()) expressionUnrounded_ = items.front();
            return shown;
        }
        return items.front();
    }
    EquationCalc& evaluator = Evaluator();
    // The line evaluated on the items, each bounded variable's value put in as `values` has it
    // (its own value where that is empty), with the bounds given where `bounds` says so.
    const auto evaluate = [&](const std::vector<std::string>& values, bool bounds) {
        evaluator.ClearEquation();
        std::vector<std::string> line = items;
        for (std::size_t k = 0; k < line.size(); ++k)
            if (const int o = origin[k]; o != 0 && !values[std::size_t(std::abs(o)) - 1].empty()) {
                const std::string& v = values[std::size_t(std::abs(o)) - 1];
                line[k] = o > 0 ? v : v.front() == '-' ? v.substr(1) : "-" + v;
            }
        if (reread) {
            std::string joined;
            for (const std::string& item : line) joined += item;
            evaluator.LoadEquation(joined, false);
        } else {
            const std::string separator(1, '\0');
            std::string tokens;
            for (const std::string& item : line) tokens.append(separator).append(item);
            evaluator.LoadStringEquation(tokens, separator);
        }
        for (const auto& g : given)
            if (bounds || std::none_of(moved.begin(), moved.end(), [&](const auto& m) { return m.first == g.first; }))
                evaluator.GivenBound(g.first, g.second);
        for (const auto& g : givenOrdinary)
            if (bounds || std::none_of(moved.begin(), moved.end(), [&](const auto& m) { return m.first == g.first; }))
                evaluator.GivenOrdinary(g.first, g.second);
        std::string result = evaluator.EvaluateExpression();
        // A formula the evaluator cannot read fails the line, naming why; it is no empty value.
        if (result.empty() && IsFormulaRefusal(evaluator.ErrorsMessage()))
            throw platform::RuntimeError(platform::errInvalidArgument, FormulaErrorText(evaluator.ErrorsMessage()));
        bound::Bound u = evaluator.LastResultBound();
        // A line's value goes on as computed, with its bound: rounded to the digits that bound
        // leaves on each pass, a loop's value would lose a digit more with every rounding of a
        // rounding.
        if (bounded && !IsErrorText(result) && !evaluator.LastResultUncut().text.empty()) {
            result = evaluator.LastResultUncut().text;
            u = evaluator.LastResultUncut().bound;
        }
        return std::pair{result, u};
    };
    const std::vector<std::string> own(moved.size());
    auto [value, valueBound] = evaluate(own, true);
    expressionBound_ = valueBound;
    if (!bounded && !IsErrorText(value)) {
        expressionUnrounded_ = evaluator.LastResultUncut().text;
        // The line's value and bound go on with the variable; a value of the exact road is its
        // digits shown.
        const bound::Ordinary o = evaluator.LastOrdinary();
        bound::Ordinary exact = evaluator.ExactRoadValue();
        if (NumCore::IsNumber(value)) {
            // Where the variables' bounds, carried through the operations, prove no 15 digits,
            // the line's bound is how far its value moves with its variables (a Newton step takes
            // back what an error of x puts in), as the exact modes measure it (MovedBound).
            std::optional<bound::Ordinary> m;
            if (!moved.empty() && !(std::isfinite(o.error) && bound::Proves15(o))) m = MovedOrdinary(movedOrdinary, evaluate);
            if (std::isfinite(o.error)) {
                expressionOrdinary_ = o;
                if (m && m->error < o.error) {
                    expressionOrdinary_ = m;
                    expressionUnrounded_ = normaltext::FormatUnrounded(m->value);
                    if (std::optional<std::string> shown = bound::OrdinaryProven(*m)) value = std::move(*shown);
                }
            } else if (std::isfinite(exact.error)) {
                // The exact road's value goes on unrounded, with its bound: rounded to the digits
                // shown on each pass, a loop's value would lose more of them at each. That road
                // takes the variables' texts as exact: their moves are added, and only the digits
                // the sum proves are shown.
                if (!moved.empty()) {
                    exact.error = m ? exact.error + m->error : bound::kNothingKnown;
                    if (m && !bound::Proves15(exact))
                        if (std::optional<std::string> shown = bound::OrdinaryProven(exact)) value = std::move(*shown);
                }
                expressionOrdinary_ = exact;
                expressionUnrounded_ = normaltext::FormatUnrounded(exact.value);
            } else {
                expressionOrdinary_ = OfRounded(value);
            }
        }
    }
    if (bounded && !IsErrorText(value) && !moved.empty() && !expressionBound_.exact)
        expressionBound_ = MovedBound(value, expressionBound_, moved, evaluate);
    if (bounded && !expressionBound_.exact && !IsErrorText(value)) value = WithinGuard(std::move(value), expressionBound_);
    // A value cut to its right digits left of the point is shown as d.ddE+n; the lines after
    // read it written out.
    if (!expressionBound_.exact && value.find('E') != std::string::npos && !IsErrorText(value))
        value = commonkit::StringTools().ToExtNum(value);
    return value;
}

// The bound of a line's value from how far it moves when each bounded variable moves by its
// bound: the value with exact variables (bounded only by the line's own cuts), and for each
// variable the larger move of the value with the variable at its two ends. Where the line
// takes back what a variable's error puts in (a Newton step), its value keeps the digits that
// the operations' bounds, summed without regard to sign, would lose on each pass; the smaller
// of the two bounds holds.
bound::Bound ScriptCollections::MovedBound(
    const std::string& value, const bound::Bound& carried, const std::vector<std::pair<std::string, bound::Bound>>& moved,
    const std::function<std::pair<std::string, bound::Bound>(const std::vector<std::string>&, bool)>& evaluate) {
    NumCore& engine = Evaluator().Engine();
    std::vector<std::string> values(moved.size());
    const auto [centre, own] = evaluate(values, false);
    if (IsErrorText(centre)) return carried;
    // |centre - value| and each move are measured exactly; the centre's own cut counts three
    // times (the centre and the two ends each lie within it).
    double lg = own.exact ? -std::numeric_limits<double>::infinity() : own.log10 + std::log10(3.0);
    for (std::size_t j = 0; j < moved.size(); ++j) {
        // The bound as a text of two digits, rounded up.
        const double l = moved[j].second.log10;
        const double exponent = std::floor(l) - 1;
        const long long mantissa = static_cast<long long>(std::ceil(std::pow(10.0, l - exponent) + 1e-9));
        if (!(std::fabs(exponent) < 100000)) return carried;
        std::string step = engine.MuchIn(std::to_string(mantissa), exponent >= 0 ? "1" + std::string(std::size_t(exponent), '0')
                                                                               : "0." + std::string(std::size_t(-exponent - 1), '0') + "1");
        double largest = -std::numeric_limits<double>::infinity();
        for (const bool up : {true, false}) {
            values[j] = up ? engine.SummIn(moved[j].first, step) : engine.MinusIn(moved[j].first, step);
            const auto [end, endBound] = evaluate(values, false);
            if (IsErrorText(end) || engine.LastStatus() != OperationStatus::Ok) return carried;
            const std::string difference = engine.MinusIn(end, centre);
            largest = std::max(largest, bound::Log10Of(NumCore::AbsIn(difference.empty() ? "0" : difference)));
        }
        values[j].clear();
        // Twice the larger move: room for what the first order leaves out.
        lg = bound::Log10Sum(lg, largest + std::log10(2.0));
    }
    const std::string off = engine.MinusIn(centre, value);
    lg = bound::Log10Sum(lg, bound::Log10Of(NumCore::AbsIn(off.empty() ? "0" : off)));
    if (!std::isfinite(lg) || lg >= carried.log10) return carried;
    return bound::Bound::Below(lg + 1e-9);
}

std::optional<bound::Ordinary> ScriptCollections::MovedOrdinary(
    const std::vector<bound::Ordinary>& moved,
    const std::function<std::pair<std::string, bound::Bound>(const std::vector<std::string>&, bool)>& evaluate) {
    EquationCalc& evaluator = Evaluator();
    std::vector<std::string> values(moved.size());
    const auto ordinaryOf = [&](const std::vector<std::string>& given) -> std::optional<bound::Ordinary> {
        const std::string r = evaluate(given, false).first;
        // The doubles' value, or the exact road's where they prove no 15 digits.
        const bound::Ordinary o = std::isfinite(evaluator.LastOrdinary().error) ? evaluator.LastOrdinary() : evaluator.ExactRoadValue();
        if (IsErrorText(r) || !NumCore::IsNumber(r) || !std::isfinite(o.error)) return std::nullopt;
        return o;
    };
    const std::optional<bound::Ordinary> centre = ordinaryOf(values);
    if (!centre) return std::nullopt;
    // The centre's own bound counts three times (the centre and the two ends each lie within it),
    // each move twice: room for what the first order leaves out.
    double error = 3 * centre->error;
    for (std::size_t j = 0; j < moved.size(); ++j) {
        double largest = 0;
        for (const int side : {1, -1}) {
            values[j] = normaltext::FormatUnrounded(moved[j].value + side * static_cast<long double>(moved[j].error));
            const std::optional<bound::Ordinary> end = ordinaryOf(values);
            if (!end) return std::nullopt;
            largest = std::max(largest, static_cast<double>(std::fabs(end->value - centre->value)));
        }
        values[j].clear();
        error += 2 * largest;
    }
    return bound::Ordinary{centre->value, error};
}

// A value cut after a few guard places beyond the digit its bound leaves right, the cut added to
// the bound: a loop's value does not grow in length from pass to pass.
std::string ScriptCollections::WithinGuard(std::string value, bound::Bound& u) {
    constexpr std::int64_t kGuardPlaces = 6;
    const std::int64_t places = static_cast<std::int64_t>(std::ceil(-u.log10)) + kGuardPlaces;
    const std::size_t point = value.find('.');
    if (point == std::string::npos || !std::isfinite(u.log10) || places < 0) return value;
    if (static_cast<std::int64_t>(value.size() - point - 1) <= places) return value;
    value.resize(point + 1 + std::size_t(places));
    if (value.back() == '.') value.pop_back();
    u = bound::Sum(u, bound::Cut(places));
    return value;
}

// RULED: a number variable given a constant's name alone takes the constant's value, as
// "$a=pi*1" does; kept as the name, the word would leave the variable at its old value. A string
// variable keeps the word itself ("$t=e" names the saved number "e").
std::string ScriptCollections::AssignedValue(const VariableCollections& Variables, std::string_view Name,
                                             std::string Value) {
    const std::string type = Variables.VarType(Name);
    if (type != "numeric" && type != "extnumber" && type != "integer") return Value;
    EquationCalc& evaluator = Evaluator();
    if (!NumCore::IsWord(Value) || evaluator.GetConstant(Value) == Value) return Value;
    // In brackets: a formula of one item is its text. The value keeps the constant's bound.
    evaluator.ClearEquation();
    const std::string separator(1, '\0');
    evaluator.LoadStringEquation(separator + "(" + separator + Value + separator + ")", separator);
    std::string number = evaluator.EvaluateExpression();
    if (IsErrorText(number) || !NumCore::IsNumber(number)) return Value;
    if (NumberType() != Normal) expressionBound_ = evaluator.ValueBound(number);
    return number;
}

// RULED: an argument of a script function made of several items is calculated as an expression of
// its own, in the script's number mode; taken as its text, f(2*3) would hand f the 2 and
// f(max(1,2)) would end at the first ")". One item (a number, a "$" variable, a quoted text) is
// taken as before, and so is a quoted text holding signs or brackets.
std::string ScriptCollections::ArgumentOfCall(ItemIt From, ItemIt To, std::string_view FuncName, bound::Bound* u) {
    std::string text;
    for (auto it = From; it != To; ++it) text += *it;
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (To - From <= 1 || quoted) {
        if (text.empty() || text.front() != '$') return GetArgumentValue(text, FuncName);
        if (NumberType() != Normal) *u = VariablesOf(FuncName)->ValueBound(text);
        return VariablesOf(FuncName)->Operand(text);
    }
    // Calls written inside arguments count towards the depth as nested runs do.
    if (callDepth_ >= kMaxCallDepth) throw platform::RuntimeError(errOutOfStack, OutOfStackText());
    struct Depth {
        std::size_t& depth;
        ~Depth() { --depth; }
    } depth{++callDepth_};
    std::string value = CalcScriptExpression(text, FuncName, 0);
    *u = expressionBound_;
    return value;
}

std::string ScriptCollections::CallScriptFunction(const std::string& Name, const std::vector<std::string>& values,
                                                  const std::vector<bound::Bound>& bounds) {
    const auto item = Functions()->Item(Name);
    if (callDepth_ >= kMaxCallDepth)
        throw platform::RuntimeError(errOutOfStack, OutOfStackText());

    const auto stack = FuncSteck();
    stack->Add(Name, item);
    // RULED: a function that is running already (it calls itself, directly or through another)
    // runs this call on a store of its own, given back when the call returns: on the function's
    // one store the inner call overwrote the outer call's variables, and rfact(5) gave 1.
    std::shared_ptr<VariableCollections> outer;
    if (std::find(runningFunctions_.begin(), runningFunctions_.end(), item.get()) != runningFunctions_.end()) {
        outer = item->Variables();
        item->Variables(outer->Declared());
    }
    const auto names = item->ArgumentsNames();
    for (std::size_t k = 1; k <= names->Count(); ++k)
        BindArgument(*item->Variables(), names->Item(static_cast<long long>(k)), k <= values.size() ? values[k - 1] : "0",
                     k <= bounds.size() ? bounds[k - 1] : bound::Bound{}, NumberType());

    // The stack entry and the depth are given back however the nested run ends.
    struct Frame {
        ScriptCollections& engine;
        FunctionItem& item;
        std::shared_ptr<VariableCollections> outer;
        ~Frame() {
            engine.FuncSteck()->RemovePast();
            --engine.callDepth_;
            if (outer) item.Variables(std::move(outer));
        }
    } frame{*this, *item, std::move(outer)};
    ++callDepth_;
    bool failed = false;
    std::string result = RunFunction(Name, &failed);
    if (failed || cancelRequested_) throw RunEnded{};
    return result;
}

std::string ScriptCollections::CalcBuiltIn(BuiltInCall& call) {
    const auto variables = VariablesOf(call.funcName);
    const VariableCollections& vars = *variables;
    const std::string& T = call.text;
    const std::vector<std::string>& args = call.args;
    const std::size_t n = args.size();
    auto arg = [&](std::size_t k) -> std::string { return k <= n ? args[k - 1] : std::string(); };
    const std::string& name = call.name;

    if (name == "len") {
        if (vars.VarType(T) != "string") return T;
        return std::to_string(CharCount(vars.Value(arg(1))));
    }
    if (name == "trim") {
        if (vars.VarType(T) != "string") return T;
        return TrimBlanks(vars.Value(arg(1)));
    }
    if (name == "substr") {
        if (n != 3 || vars.VarType(arg(1)) != "string") return T;
        return CharSubString(vars.Value(arg(1)), Whole(vars.Value(arg(2))), Whole(vars.Value(arg(3))));
    }
    if (name == "countlist") {
        if (n != 1 || vars.VarType(T) != "stringlist") return T;
        return std::to_string(ListOf(vars, std::string_view(arg(1)).substr(1))->Count());
    }
    if (name == "itemlist") {
        if (n != 2 || vars.VarType(arg(1)) != "stringlist") return T;
        const auto list = ListOf(vars, arg(1));
        return list->Item(StrictWhole(GetArgumentValue(arg(2), call.funcName)));
    }
    if (name == "addlist") {
        if (n == 2) {
            ListOf(vars, arg(1))->Add(GetArgumentValue(arg(2), call.funcName));
        } else if (n == 3) {
            const auto list = ListOf(vars, arg(1));
            list->Item(Whole(arg(3)), arg(2));
        }
        return "1";
    }
    if (name == "clearlist") {
        ListOf(vars, T)->Clear();
        return "1";
    }
    if (name == "removelist") {
        if (n == 2) ListOf(vars, arg(1))->Remove(Whole(arg(2)));
        return "1";
    }
    if (name == "allitemlist") {
        if (n != 2 || vars.VarType(arg(1)) != "stringlist") return "1";
        call.reread = true;
        return ListOf(vars, arg(1))->GetTextExpression(",");
    }
    if (name == "concat") {
        std::string joined;
        for (const std::string& part : ConcatParts(T)) {
            if (!part.empty() && part.front() == '$')
                joined += vars.Value(part);
            else if (!part.empty() && part.front() == '"')
                joined += part.size() >= 2 ? part.substr(1, part.size() - 2) : std::string();
            else
                joined += part;
        }
        return joined;
    }
    if (name == "convert") {
        std::string value;
        vars.ConvertValue(arg(1), arg(2), &value);
        return value;
    }
    return CalcFileBuiltIn(call);
}

}  // namespace numcore
