// The reduction loop: bracket groups innermost first, then the flat reduction by priority, in
// machine doubles (Normal) or through the engine's text arithmetic (the exact modes).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numcore/eval/EquationCalc.h"
#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/NumberText.h"
#include "numcore/engine/NumberText.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/EvalOperands.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/NumberScan.h"
#include "numcore/eval/ShortExact.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace numcore {

using evalops::AsNumberText;
using evalops::HasValue;
using evalops::Negate;

namespace {

// Operands shorter than this (in all) make an operation that ends within microseconds: it is run
// without the flag that has it report its progress digit by digit and stop for a pause.
constexpr std::size_t kReportDigits = 1000;

// Raises an engine flag for the length of one call where the operands are long enough, and
// lowers it however the call ends.
class FlagUp {
public:
    FlagUp(bool& flag, std::size_t digits) : flag_(flag) { flag_ = digits >= kReportDigits; }
    ~FlagUp() { flag_ = false; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& flag_;
};

// Zero written as number text in any form ("0", "-0", "0.00"); the empty text is no divisor.
bool IsZeroText(const std::string& t) {
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    bool digit = false;
    for (; i < t.size(); ++i) {
        if (t[i] == '0') {
            digit = true;
        } else if (t[i] != '.') {
            return false;
        }
    }
    return digit;
}

// Whether number text has a fraction digit other than zero ("2.50" has, "2.0" has not).
bool HasFraction(const std::string& t) {
    const std::size_t point = t.find('.');
    if (point == std::string::npos) return false;
    return t.find_first_not_of('0', point + 1) != std::string::npos;
}

}  // namespace

// What the engine is handed for an operand that is no number text: exponent notation written
// out ("1E3" gives "1000"), else its leading number, as the Normal mode reads it ("1E" of 1E-5
// gives "1", a name without a value "0"), so the engine never computes on letters.
std::string evalops::AsNumberText(const std::string& t) {
    if (NumCore::IsNumber(t)) return t;
    // Exponent notation is read exactly, never cut to its mantissa.
    if (auto written = ExactExponent(t, digitlimit::kMaxDigits)) return std::move(*written);
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    std::size_t end = i;
    if (i < t.size() && t[i] == '.') {
        std::size_t j = i + 1;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j > i + 1) end = j;
    }
    if (end == digits) return "0";
    return t.substr(0, end);
}

// Whether an operand text stands for a value: a number, a name (a variable or a constant, with
// a joined sign) or an in-band error. Anything else ("1..2", a lone ",") has none, and handing
// it back would show it as the result.
bool evalops::HasValue(const std::string& t) {
    if (IsErrorText(t) || NumCore::IsNumber(t) || NumCore::IsWord(t)) return true;
    return t.size() > 1 && t[0] == '-' && NumCore::IsWord(t.substr(1));
}

std::string evalops::Negate(const std::string& t) {
    if (IsErrorText(t)) return t;
    return NumCore::ASign(t);
}

bool evalops::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::uint8_t EquationCalc::GetPriority(std::string_view Text) {
    if (Text.size() != 1) return 0;
    switch (Text[0]) {
        case '+':
        case '-':
            return 1;
        case '*':
        case '\\':
        case '/':
            return 2;
        case '^':
            return 3;
        default:
            return 0;
    }
}

std::uint8_t EquationCalc::GetOperatorCode(std::string_view Text) {
    if (Text.size() != 1) return 0;
    switch (Text[0]) {
        case '+': return 1;
        case '-': return 2;
        case '*': return 3;
        case '\\': return 4;
        case '/': return 5;
        case '^': return 6;
        default: return 0;
    }
}

std::string EquationCalc::GetOperatorText(std::uint8_t Code) {
    static const char* const kText[] = {"", "+", "-", "*", "\\", "/", "^"};
    return Code <= 6 ? kText[Code] : "";
}

std::string EquationCalc::FormatNormal(double value) { return normaltext::Format(value); }

bool EquationCalc::OrdinaryNumber(const std::string& t) {
    if (NumCore::IsNumber(t)) return true;
    // Exponent form ("7.25741561530799E+306"), as a member's double may write it.
    const std::size_t e = t.find('E');
    if (e == std::string::npos || e + 1 >= t.size()) return false;
    const std::size_t from = t[e + 1] == '-' || t[e + 1] == '+' ? e + 2 : e + 1;
    return NumCore::IsNumber(t.substr(0, e)) && from < t.size() &&
           t.find_first_not_of("0123456789", from) == std::string::npos;
}

bool EquationCalc::CalcFunc() {
    TraceWith([] { return "EquationCalc: CalcFunc"; });
    bounds_.clear();
    normalSteps_.clear();
    resultBound_ = {};
    resultUncut_ = {};
    for (const auto& [text, u] : givenBounds_) NoteBound(text, u);
    lastOrdinary_ = {};
    exactRoadValue_ = {0, bound::kNothingKnown};
    exactRoad_ = false;
    // RULED: the ordinary mode's steps hand each other unrounded doubles, not their 15-digit
    // texts: each text rounding added half a unit of the 15th digit (cos(pi/3) was 0.499999999999998).
    const NumCore::DigitsScope digits(*engine_, typeNum_ == Normal ? bound::DoubleDigits::Unrounded
                                                                   : bound::DoubleDigits::Shown);
    if (typeNum_ != Normal) return Guarded([this] { return CalcFuncSteps(); });
    // The items stay for the exact road, where the result's bound cannot prove its 15 digits.
    // Copied in paced slices: a long formula's items are megabytes of new memory.
    std::vector<std::string> items;
    if (!Guarded([&] {
            Paced([&] { kernel::PacedAppendRange(items, workItems_.data(), workItems_.size()); });
            return CalcFuncSteps();
        }))
        return false;
    // A double handed over needs no proof of its 15 digits (RunPlanNormal).
    if (exactRoad_ && workItems_.size() >= 2 && !(doubleWanted_ && std::isfinite(lastOrdinary_.error))) {
        // Where the exact road fails (past its digit limit) or knows less, the ordinary value
        // shows the digits its bound proves; where it proves none, the formula is refused.
        // A division by a zero the doubles made of a value not known to be one stays refused
        // where the exact road cannot tell.
        std::string failure, refusal = IsErrorText(workItems_[1]) ? std::move(workItems_[1]) : std::string();
        bound::Ordinary ordinary = lastOrdinary_;
        if (!refusal.empty()) ordinary.error = bound::kNothingKnown;
        std::optional<std::string> r = ExactRoad(items, ordinary, failure);
        if (!r && !refusal.empty()) r = std::move(refusal);
        workItems_.resize(2);
        if (!r) {
            Fail(failure.empty() ? FailedMessage(platform::RuntimeError(platform::errInvalidArgument,
                                                                        "No digit of the value is known"))
                                 : failure);
            return false;
        }
        workItems_[1] = std::move(*r);
    }
    return true;
}

std::optional<std::string> EquationCalc::ExactRoad(const std::vector<std::string>& items,
                                                   bound::Ordinary ordinary, std::string& failure) {
    const long double hint = ordinary.value;
    // Everything the exact run changes, given back at its end.
    const fnNumberType mode = typeNum_;
    const std::int32_t dev = devExact_, rad = radExact_, log = logExact_, exp = expExact_,
                       circular = engine_->CircularPlaces();
    const std::string message = errorsMessage_, place = errorPlace_, word = engine_->Active();
    const bool calcError = calcError_, failed = failed_;
    // The exact modes take pi and e as texts: an evaluator without them takes the shipped ones.
    // The constant e of the formula is the set one, as the ordinary mode reads it; the functions
    // built on e take it to the shipped digits where it is kept shorter, as the ordinary mode's
    // doubles compute them on e itself.
    const std::string_view shippedE = kEvaluatorE;
    const std::string pi = engine_->PiValue(), e = engine_->ExpValue();
    std::vector<std::string> exactItems = items;
    if (!e.empty())
        for (std::string& item : exactItems)
            if (item == "e" || item == "-e") item = item == "e" ? e : NumCore::ASign(e);
    if (pi.empty()) engine_->PiValue(kEvaluatorPi);
    const std::string setE = expValue_;
    if (e.size() < shippedE.size()) engine_->ExpValue(std::string(shippedE));
    if (setE.size() < shippedE.size()) expValue_ = shippedE;
    const auto restore = [&] {
        if (pi.empty()) engine_->PiValue(pi);
        engine_->ExpValue(e);
        expValue_ = setE;
        TypeNum(mode);
        DevExact(dev);
        RadExact(rad);
        LogExact(log);
        ExpExact(exp);
        engine_->CircularPlaces(circular);
        errorsMessage_ = message;
        errorPlace_ = place;
        calcError_ = calcError;
        failed_ = failed;
        engine_->Active(word);
        lastOrdinary_ = ordinary;
        lastOrdinary_.error = bound::kNothingKnown;
        bounds_.clear();
        resultBound_ = {};
        resultUncut_ = {};
    };
    // Guard digits past the settings, and past the first digit of a tiny value.
    constexpr std::int32_t kGuard = 12, kMostPlaces = 2400, kZeroPlaces = 300;
    std::int32_t places = std::max({dev, rad, log, exp, std::int32_t{20}}) + kGuard;
    if (hint != 0 && std::isfinite(hint))
        places = std::max<std::int32_t>(places, kGuard + 16 - static_cast<std::int32_t>(std::floor(std::log10(std::fabs(hint)))));
    places = std::min(places, kMostPlaces);
    std::optional<std::string> shown;
    // The exact road's last result where its bound left fewer than 15 digits.
    std::optional<bound::Bounded> fewer, exact;
    exactRoadValue_ = {0, bound::kNothingKnown};
    double before = std::numeric_limits<double>::infinity();
    for (int attempt = 0; attempt < 5; ++attempt) {
        TypeNum(Extrem10);
        DevExact(places);
        RadExact(places);
        LogExact(places);
        ExpExact(places);
        // The circular functions too, past the 15 digits the exact modes show of them.
        engine_->CircularPlaces(places);
        bounds_.clear();
        normalSteps_.clear();
        resultBound_ = {};
        resultUncut_ = {};
        workItems_ = exactItems;
        const NumCore::DigitsScope shownDigits(*engine_, bound::DoubleDigits::Shown);
        ordinaryRules_ = true;
        const bool ok = Guarded([this] { return CalcFuncSteps(); });
        ordinaryRules_ = false;
        if (!ok || workItems_.size() < 2) {
            failure = errorsMessage_;
            break;
        }
        std::string r = workItems_[1];
        if (IsErrorText(r)) {
            shown = std::move(r);
            break;
        }
        if (!NumCore::IsNumber(r)) {
            shown.reset();
            break;
        }
        const bool uncut = NumCore::IsNumber(resultUncut_.text);
        const bound::Bound u = uncut ? resultUncut_.bound : bound::Bound{};
        if (uncut) r = resultUncut_.text;
        if (bound::Leaves15(r, u)) {
            exact = bound::Bounded{r, u};
            shown = bound::OrdinaryFromExact(std::move(r), u);
            break;
        }
        // More places only where the last ones narrowed the bound (a cut, not a double's digits),
        // and for a value still within its bound of zero only while they stay few: a difference
        // that is 0 (ch(1/3)^2-sh(1/3)^2-1) narrows its bound with every doubling, at a cost that
        // grows faster than the places (two minutes to 2400), and is 0 below the doubles.
        const bool zero = bound::Log10Of(r) < u.log10;
        fewer = bound::Bounded{std::move(r), u};
        if (!(u.log10 < before - 0.5) || places >= kMostPlaces || (zero && places >= kZeroPlaces)) break;
        before = u.log10;
        places = std::min(2 * places + 20, kMostPlaces);
    }
    restore();
    // Neither road proves the 15th digit: the one whose bound is the narrower shows the digits
    // it proves.
    if (!shown && !(fewer && std::log10(ordinary.error) > fewer->bound.log10)) {
        shown = bound::OrdinaryProven(ordinary);
        if (shown) exactRoadValue_ = ordinary;
    }
    if (!shown && fewer) {
        exact = *fewer;
        shown = bound::OrdinaryFromExact(std::move(fewer->text), fewer->bound);
    }
    if (exact) {
        // The exact value as a long double, within its bound and the long double's rounding.
        const long double v = std::strtold(exact->text.c_str(), nullptr);
        const double cut = exact->bound.exact ? 0 : std::pow(10.0, exact->bound.log10);
        if (std::isfinite(static_cast<double>(v))) exactRoadValue_ = {v, cut + std::fabs(static_cast<double>(v)) * bound::kWideRounding};
    }
    return shown;
}

bool EquationCalc::GuardFailed() {
    try {
        throw;
    } catch (const EvalStop& stop) {
        Fail(stop.message);
        if (!stop.place.empty()) errorPlace_ = stop.place;
    } catch (const std::exception& e) {
        Fail(FailedMessage(e));
    }
    return false;
}

void EquationCalc::Fail(std::string message) {
    failed_ = true;
    if (!message.empty()) errorsMessage_ = std::move(message);
    TraceWith([&] { return "EquationCalc: CalcFunc failed: " + errorsMessage_; });
}

bool EquationCalc::CalcFuncSteps() {
    auto& w = workItems_;
    auto& e = itemErrors_;
    e.assign(w.size(), kTypedItem);
    bool reduced = false;
    breaths_ = 0;
    // One pass, innermost group first: w[1..out) holds the items read so far with their groups
    // already reduced, and each ")" closes the group of the last "(" still open.
    std::vector<std::size_t> opens;
    std::size_t out = 1;
    for (std::size_t in = 1; in < w.size(); ++in) {
        Breathe();
        if (out != in) {
            w[out] = std::move(w[in]);
            e[out] = e[in];
        }
        if (w[out] == "(") {
            opens.push_back(out++);
            continue;
        }
        if (w[out] != ")") {
            ++out;
            continue;
        }
        if (opens.empty()) throw EvalStop{evaltext::kMalformed};
        const std::size_t open = opens.back(), close = out;
        opens.pop_back();

        reduced = true;
        const std::string before = w[open - 1];
        std::size_t from = open;
        std::string result;
        const auto o = static_cast<std::int32_t>(open), c = static_cast<std::int32_t>(close);
        if (!NumCore::IsWord(before)) {
            result = CalcFlat(o, c);
        } else {
            result = CalcNamed(before, o, c);
            if (typeNum_ == Normal && NumCore::IsNumber(result)) normalSteps_.insert(result);
            from = open - 1;
        }
        w[from] = std::move(result);
        e[from] = stepError_;
        out = from + 1;
        // A sign that loading kept apart from a bracket ("2*-(3)", "2*-sin(x)") joins the result.
        if (from >= 2 && w[from - 1] == "-" && GetPriority(w[from - 2]) != 0) {
            w[from - 1] = Negate(w[from]);
            if (!bounds_.empty()) NoteBound(w[from - 1], BoundOf(w[from]));
            e[from - 1] = e[from];
            out = from;
        }
    }
    if (!opens.empty()) throw EvalStop{evaltext::kMalformed};
    if (!w.empty()) Paced([&] { kernel::PacedShrink(w, out); });
    e.resize(w.size(), kTypedItem);

    if (w.size() > 2) {
        reduced = true;
        std::string result = CalcFlat(0, static_cast<std::int32_t>(w.size()));
        Paced([&] { kernel::PacedShrink(w, 2); });
        w[1] = std::move(result);
        e.resize(2);
        e[1] = stepError_;
    }
    if (w.size() >= 2) {
        const bound::Bound u = BoundOf(w[1]);
        const bool normal = typeNum_ == Normal && reduced;
        // The ordinary result's bound: where it does not prove the 15 digits shown, the exact
        // road computes the formula (CalcFunc).
        if (normal && !IsErrorText(w[1]) && OrdinaryNumber(w[1])) {
            const long double wide = normaltext::ReadWide(w[1], platform::Val(w[1]));
            lastOrdinary_ = {wide, std::isnan(e[1]) ? TypedError(w[1], wide) : e[1]};
            exactRoad_ = !bound::Proves15(lastOrdinary_);
        }
        std::string before = u.exact && !normal ? std::string() : w[1];
        FinishResult(w[1], reduced, u);
        if (!u.exact && typeNum_ != Normal && !IsErrorText(w[1])) {
            resultBound_ = bound::OfShown(before, u, w[1]);
            resultUncut_ = {std::move(before), u};
        } else if (normal && !IsErrorText(w[1]) && before != w[1] && NumCore::IsNumber(before)) {
            // The ordinary mode's unrounded value, before its rounding to the 15 digits shown.
            resultUncut_ = {std::move(before), {}};
        }
    }
    return true;
}

namespace {

// NumCore::IsWord, with number text (a digit, a sign or a point first) answered at once.
bool IsWordText(const std::string& t) {
    if (!t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '.')) return false;
    return NumCore::IsWord(t);
}

}  // namespace

void EquationCalc::FinishResult(std::string& r, bool reduced, const bound::Bound& u) const {
    if (IsErrorText(r)) return;
    // RULED: the operations write every digit they compute, also those that a cut operand or a
    // cut quotient has made wrong; a result is shown to the digit its bound leaves right instead,
    // rounded there and without trailing zeros.
    if (typeNum_ != Normal && !u.exact && !IsWordText(r)) {
        r = bound::Shown(std::move(r), u);
        return;
    }
    if (typeNum_ == Normal && !IsWordText(r)) {
        if (r == "-0") r = "0";
        ToPoint(r);
        // The unrounded double of the last step is rounded once, to the digits shown.
        if (reduced) normaltext::RoundShown(r);
        if (!reduced) (void)numberscan::NormalLiteral(r);
        // A typed exponent is written out only within the engine's digit limit; ToExtNum writes
        // out the leading number after any "E", so that one is bounded too.
        if (auto written = ExactExponent(r, digitlimit::kMaxDigits)) {
            r = std::move(*written);
        } else {
            const std::size_t e = r.find('E');
            if (e != std::string::npos && std::fabs(platform::Val(std::string_view(r).substr(e + 1))) > digitlimit::kMaxDigits)
                throw platform::RuntimeError(platform::errOverflow, "The number has too many digits");
            r = ToExtNum(r);
        }
        // A result of more than 15 whole digits in the exponent form: the zeros after its 15th
        // digit are not the value's.
        if (reduced) r = bound::DisplayForm(std::move(r));
    } else if (typeNum_ != Normal && !reduced) {
        if (auto written = ExactExponent(r, digitlimit::kMaxDigits)) r = std::move(*written);
    }
    // A formula of one item is handed back as typed only when it has a value.
    if (!reduced && !r.empty() && !HasValue(r)) throw EvalStop{evaltext::kMalformed, r};
    if (IsWordText(r)) {
        const std::string constant = GetConstant(r);
        // The ordinary mode computes in doubles: a constant alone reads as one, not as the
        // engine's long text of it.
        if (typeNum_ == Normal && constant != r && NumCore::IsNumber(constant)) {
            r = FormatNormal(platform::Val(constant));
        } else {
            r = constant;
        }
    }
}

EquationCalc::Token EquationCalc::MakeToken(const std::string& text, double itemError) const {
    Token t;
    t.code = GetOperatorCode(text);
    if (t.code != 0) {
        t.text = text;
        return t;
    }
    if (IsErrorText(text)) {
        t.text = text;
        t.error = true;
        return t;
    }
    if (typeNum_ == Normal) {
        if (const std::optional<double> v = numberscan::NormalLiteral(text)) {
            t.text = text;
            t.value = *v;
            t.wide = normaltext::ReadWide(text, *v);
            t.err = std::isnan(itemError) ? TypedError(text, t.wide) : itemError;
            return t;
        }
    }
    t.text = ResolveOperand(text);
    if (typeNum_ == Normal) {
        t.value = platform::Val(t.text);
        t.wide = normaltext::ReadWide(t.text, t.value);
        t.err = std::isnan(itemError) ? TypedError(t.text, t.wide) : itemError;
    } else if (text == "pi" || text == "e" || text == "-pi" || text == "-e") {
        t.u = bound::OfConstant(t.text);  // known to their last digit
    } else if (!bounds_.empty()) {
        t.u = BoundOf(text);
    }
    return t;
}

std::string EquationCalc::CalcFlat(std::int32_t OpenPos, std::int32_t ClosePos) {
    TraceWith([] { return "EquationCalc: CalcFuncIt"; });
    const bool normal = typeNum_ == Normal;
    const std::int32_t n = ClosePos - OpenPos - 1;
    if (n <= 0) throw EvalStop{evaltext::kMalformed};
    stepError_ = kTypedItem;

    std::vector<Token> L;
    L.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = OpenPos + 1; i < ClosePos; ++i) {
        Breathe();
        const std::string& item = workItems_[static_cast<std::size_t>(i)];
        // A long number in exponent notation goes on as typed, as a plan's leaf does: the
        // operator that takes it checks its result's size before writing it out.
        if (!normal && numberscan::LongExponent(item)) {
            Token t;
            t.text = item;
            L.push_back(std::move(t));
            continue;
        }
        L.push_back(MakeToken(item, ItemErrorAt(static_cast<std::size_t>(i))));
    }
    if (n == 1) {
        const Token& t = L[0];
        if (t.code != 0) throw EvalStop{evaltext::kMalformed};
        if (!normal) {
            // Text without a value is read for its leading number, as the operators and the
            // Normal mode read it: "(1..2)" is 1 in every mode.
            const std::string& item = workItems_[static_cast<std::size_t>(OpenPos) + 1];
            return HasValue(item) ? item : AsNumberText(item);
        }
        if (t.error) return t.text;
        std::string r = normaltext::FormatUnrounded(t.wide);
        stepError_ = t.err;
        return r;
    }

    // The operator taken next is the leftmost of the highest priority, as a scan from the left
    // would find it; the items live in a linked list and the operators of each priority in a
    // queue by position, so each step costs constant time. Taking an operator never changes
    // the order of the others, so the leftmost of its priority is always at its queue's front.
    // RULED: the ordinary mode takes the operators in the exact modes' order ("^", then "*", "\"
    // and "/" from the left, then "+" and "-" from the left), not "^ / \ * - +": 2*7\2 is 7 in
    // every mode, not 2*(7\2) = 6 in one of them.
    auto priority = [&](const Token& t) -> std::uint8_t {
        return normal ? GetPriority(GetOperatorText(t.code)) : GetPriority(t.text);
    };
    const std::size_t m = L.size(), none = m;
    // Made in paced slices: the links of 10^6 terms are megabytes of new memory.
    std::vector<std::size_t> prev, next;
    Paced([&] {
        kernel::PacedResize(prev, m);
        kernel::PacedResize(next, m);
    });
    std::vector<std::size_t> queue[7];
    std::size_t front[7] = {};
    for (std::size_t i = 0; i < m; ++i) {
        Breathe();
        prev[i] = i == 0 ? none : i - 1;
        next[i] = i + 1;
        if (const std::uint8_t p = priority(L[i]); p != 0) {
            // A long queue grows to the group's length at once: its doublings would copy
            // megabytes into new memory in one go.
            if (auto& q = queue[p]; q.size() == q.capacity() && q.size() >= kernel::kPaceEveryCount) q.reserve(m);
            queue[p].push_back(i);
        }
    }
    // In the exact modes an empty operand followed by another operand ends the search there
    // (no operator after it is taken); such a pair only goes when the empty one is taken as a
    // right operand, and that one is always the first still standing.
    std::vector<std::size_t> stops;
    std::size_t firstStop = 0;
    if (!normal)
        for (std::size_t i = 0; i + 1 < m; ++i) {
            Breathe();
            if (L[i].text.empty() && L[i].code == 0 && priority(L[i + 1]) == 0) stops.push_back(i);
        }
    auto unlink = [&](std::size_t i) {
        if (prev[i] != none) next[prev[i]] = next[i];
        if (next[i] != none) prev[next[i]] = prev[i];
    };

    for (std::size_t count = m; count > 1;) {
        Breathe();
        const std::size_t limit = firstStop < stops.size() ? stops[firstStop] : none;
        std::size_t best = none;
        int level = 6;
        for (; level > 0; --level) {
            const auto& q = queue[level];
            if (front[level] < q.size() && q[front[level]] < limit) {
                best = q[front[level]];
                break;
            }
        }
        // Two operands in a row, an operator at the end or two operators in a row.
        if (best == none) throw EvalStop{evaltext::kMalformed};
        const std::size_t right = next[best], left = prev[best];
        if (right == none || L[right].code != 0) throw EvalStop{evaltext::kMalformed};
        if (left != none && L[left].code != 0) throw EvalStop{evaltext::kMalformed};
        ++front[level];

        Token zero;
        zero.text = "0";
        const Token& l = left != none ? L[left] : zero;
        Token result;
        if (normal) {
            result = ApplyNormal(L[best].code, l, L[right]);
        } else {
            bool byEngine = false, byLogarithm = false;
            if (L[best].code == 4 && ordinaryRules_) {
                // The exact road of an ordinary formula divides as the ordinary mode does: both
                // operands rounded to 32-bit whole numbers, halves to even.
                const auto whole = [](const std::string& t) {
                    return std::to_string(platform::ToInt32(platform::Val(t.empty() ? std::string("0") : t)));
                };
                const std::string a = whole(l.text), b = whole(L[right].text);
                result.text = b == "0" ? ErrorText(evaltext::kDivisionByZero) : ApplyExact(4, a, b);
                result.error = IsErrorText(result.text);
            } else if (L[best].code == 4 && (!l.u.exact || !L[right].u.exact)) {
                result.text = WholeQuotientShown(l.text, l.u, L[right].text, L[right].u, result.u);
                result.error = IsErrorText(result.text);
            } else if (ZeroDivisor(L[best].code, l.text, l.u, L[right].text, L[right].u)) {
                result.text = ErrorText(evaltext::kDivisionByZero);
                result.error = true;
            } else if (!ApplyShort(L[best].code, l.text, L[right].text, result.text)) {
                try {
                    result.text = ApplyExact(L[best].code, l.text, L[right].text);
                    byEngine = true;
                } catch (const platform::RuntimeError& failure) {
                    // The ordinary mode's power of a long exponent ((1+1E-15)^1E15) is its value,
                    // not a power past the digit limit.
                    std::optional<std::string> power;
                    if (ordinaryRules_ && L[best].code == 6 && failure.Number() == platform::errOverflow)
                        power = PowerByLogarithm(AsNumberText(l.text), l.u, AsNumberText(L[right].text), L[right].u,
                                                 result.u);
                    if (!power) throw;
                    result.text = std::move(*power);
                    byLogarithm = true;
                }
                result.error = IsErrorText(result.text);
            }
            if (!result.error && !byLogarithm &&
                !(L[best].code == 4 && (ordinaryRules_ || !l.u.exact || !L[right].u.exact)))
                result.u = OperatorBound(L[best].code, l.text, l.u, L[right].text, L[right].u, result.text,
                                         byEngine ? &engineBound_ : nullptr);
        }
        if (firstStop < stops.size() && stops[firstStop] == right) ++firstStop;
        const std::size_t slot = left != none ? left : best;
        L[slot] = std::move(result);
        if (slot != best) unlink(best);
        unlink(right);
        count -= left != none ? 2 : 1;
    }
    // The other tokens go in paced slices: millions of texts are freed.
    Paced([&] { kernel::PacedShrink(L, 1); });
    if (!normal) {
        if (!L[0].error) NoteBound(L[0].text, L[0].u);
        return std::move(L[0].text);  // no copy: 10^8 digits are 100 MB of new memory
    }
    if (L[0].error) return L[0].text;
    std::string r = normaltext::FormatUnrounded(L[0].wide);
    normalSteps_.insert(r);
    stepError_ = L[0].err;
    return r;
}

double EquationCalc::TypedError(const std::string& text, long double wide) const {
    // A text given twice: the wider bound holds for both.
    bool given = false;
    double most = 0;
    for (const auto& [t, e] : givenErrors_)
        if (t == text) {
            given = true;
            most = std::max(most, e);
        }
    return given ? most : bound::OrdinaryOfText(text, wide).error;
}

void EquationCalc::GivenOrdinary(const std::string& text, const bound::Ordinary& value) {
    givenErrors_.emplace_back(text, value.error);
}

bound::Bound EquationCalc::BoundOf(const std::string& text) const {
    for (auto it = bounds_.rbegin(); it != bounds_.rend(); ++it)
        if (it->first == text) return it->second;
    return {};
}

bound::Bound EquationCalc::ValueBound(const std::string& text) const {
    // The constants as the engine holds them, and as the evaluator was given them.
    if (text == engine_->PiValue() || text == engine_->ExpValue() || (!expValue_.empty() && text == expValue_) ||
        (!piValue_.empty() && text == piValue_))
        return bound::OfConstant(text);
    return BoundOf(text);
}

void EquationCalc::GivenBound(const std::string& text, const bound::Bound& u) {
    if (!u.exact) givenBounds_.emplace_back(text, u);
}

void EquationCalc::NoteBound(const std::string& text, const bound::Bound& u) {
    if (u.exact) return;
    for (auto& [t, b] : bounds_)
        if (t == text) {
            // The same text made twice: the wider bound holds for both.
            if (b.log10 < u.log10) b = u;
            return;
        }
    bounds_.emplace_back(text, u);
}

namespace {

// The places of a cut no quotient reaches: where a short quotient ended, its bound is its
// operands' alone.
constexpr std::int64_t kEndedQuotientPlaces = 400;

double ShortLog10(const shortexact::Value& v) {
    if (v.coef == 0) return -std::numeric_limits<double>::infinity();
    // A coefficient in one word converts as one word: the same double, without the wide conversion.
    const double coef = (v.coef >> 64) == 0 ? static_cast<double>(static_cast<std::uint64_t>(v.coef))
                                            : static_cast<double>(v.coef);
    return std::log10(coef) - static_cast<double>(v.scale);
}

}  // namespace

bool EquationCalc::ShortBound(std::uint8_t code, const ShortNode& left, const ShortNode& right,
                              const shortexact::Value& r, bound::Bound& u) const {
    const bound::Bound &lu = left.u, &ru = right.u;
    switch (code) {
        case 1:
        case 2:
            u = bound::Sum(lu, ru);
            return true;
        case 3: {
            const NumCore& e = *engine_;
            // A factor's size counts only with the other's bound: an exact other leaves it out.
            constexpr double none = -std::numeric_limits<double>::infinity();
            u = bound::Product(ru.exact ? none : ShortLog10(left.value), lu, lu.exact ? none : ShortLog10(right.value), ru);
            if (e.DelMoreExist() && e.DelMoreMuch() >= 0 && r.scale >= e.DelMoreMuch()) {
                std::string shown;
                shortexact::Write(r, shown);
                if (const int kept = text::KeptPlaces(shown, e.DelMoreMuch()); left.value.scale + right.value.scale > kept)
                    u = bound::Sum(u, bound::Cut(kept));
            }
            return true;
        }
        case 5: {
            const std::int32_t places = std::max(devExact_, 0);
            // The quotient ended, as the engine's does, where its product with the divisor gives
            // the dividend back: nothing was cut.
            shortexact::Value back;
            const bool ended = shortexact::Apply(3, r, right.value, {false, -1, 0}, back) &&
                               back.coef == left.value.coef && back.scale == left.value.scale &&
                               back.negative == left.value.negative;
            if (lu.exact && ru.exact) {
                u = ended ? bound::Bound{} : bound::Cut(std::max<std::int64_t>(places, r.scale));
                return true;
            }
            u = bound::Quotient(lu, ShortLog10(right.value), ru, ShortLog10(r), r.scale, ended ? kEndedQuotientPlaces : places);
            return true;
        }
        default:
            return false;
    }
}

// RULED: a divisor whose bound reaches zero or half its size (1 / cos(pi/2), whose cosine is a
// double of about 6E-17 within that of zero) gives no quotient: its bound was a guess a thousand
// times the quotient, and the cut to it showed the quotient as 0.
bool EquationCalc::ZeroDivisor(std::uint8_t code, const std::string& left, const bound::Bound& lu,
                               const std::string& right, const bound::Bound& ru) {
    if (code == 4 || code == 5) return bound::MayBeZero(right, ru);
    return code == 6 && !right.empty() && right[0] == '-' && bound::MayBeZero(left, lu);
}

bool EquationCalc::ZeroDivisor(std::uint8_t code, const ShortNode& left, const ShortNode& right) {
    const auto mayBeZero = [](const ShortNode& n) { return !n.u.exact && n.u.log10 >= ShortLog10(n.value) - 0.3; };
    if (code == 4 || code == 5) return mayBeZero(right);
    return code == 6 && right.value.negative && mayBeZero(left);
}

bool EquationCalc::ExactQuotient(const std::string& left, const std::string& right, const std::string& r) const {
    // A quotient was not cut where its product with the divisor gives the dividend back.
    std::string back;
    return shortexact::Apply(3, r, right, {false, -1, 0}, back) && back == left;
}

bound::Bound EquationCalc::OperatorBound(std::uint8_t code, const std::string& left, const bound::Bound& lu,
                                         const std::string& right, const bound::Bound& ru, const std::string& r,
                                         const bound::Bound* own) const {
    const NumCore& e = *engine_;
    switch (code) {
        case 1:
        case 2:
            return bound::Sum(lu, ru);
        case 3: {
            bound::Bound u = bound::Product(left, lu, right, ru);
            if (e.DelMoreExist() && e.DelMoreMuch() >= 0 && bound::FractionDigits(r) >= e.DelMoreMuch())
                if (const int kept = text::KeptPlaces(r, e.DelMoreMuch());
                    bound::FractionDigits(left) + bound::FractionDigits(right) > kept)
                    u = bound::Sum(u, bound::Cut(kept));
            return u;
        }
        case 4:
            return bound::WholeQuotient(left, lu, right, ru);
        case 5:
            // The engine's own bound of the quotient it computed (its cut, none where it ended),
            // the operands' moves carried on it; a short quotient the evaluator worked out itself
            // was cut after its places unless its product with the divisor gives the dividend back.
            if (own) return bound::Quotient(left, lu, right, ru, r, *own);
            {
                const std::int64_t places = std::max<std::int64_t>(std::max(devExact_, 0), bound::FractionDigits(r));
                return bound::Quotient(left, lu, right, ru, r,
                                       ExactQuotient(left, right, r) ? bound::Bound{} : bound::Cut(places));
            }
        case 6: {
            // The engine's own bound of the power it computed, the operands' moves carried on it.
            if (own) return bound::Power(left, lu, right, ru, r, *own);
            if (lu.exact && ru.exact && bound::FractionDigits(right) == 0) {
                if (right.empty() || right[0] != '-') return {};
                // x^-n is 1 / x^n, cut as a quotient.
                std::string power;
                if (shortexact::Apply(6, left, std::string_view(right).substr(1), {false, -1, 0}, power) &&
                    ExactQuotient("1", power, r))
                    return {};
            }
            return bound::Power(left, lu, right, ru, r, e.DevExact(), e.RadExact());
        }
        default:
            return {};
    }
}

// RULED: the ordinary mode's operators take their operands' texts in long double and hand on
// the long double: a sum of typed decimals that cancels kept their doubles' roundings
// ((-743.1)+735.18 was -7.92000000000007), and a computed angle its product's (tg(-32.6*6)).
EquationCalc::Token EquationCalc::ApplyNormal(std::uint8_t code, const Token& left, const Token& right) {
    if (left.error) return left;
    if (right.error) return right;
    Token out;
    if (const char* reason = ApplyValues(code, left.value, right.value, out.value)) {
        out.text = ErrorText(reason);
        out.error = true;
        // A divisor (or a negative power's base) that is zero in doubles but not known to be (a
        // sum set to zero, 1-0.9999999999999999): the exact road decides.
        if (reason == evaltext::kDivisionByZero && (code == 6 ? left.err : right.err) > 0) exactRoad_ = true;
        return out;
    }
    const long double w = WideOf(code, left.wide, right.wide, out.value);
    // The operation as the long doubles make it, before a sum that cancels is set to zero or to
    // its operands' digits; where they leave the range, the doubles'.
    long double plain = out.value;
    switch (code) {
        case 1: plain = left.wide + right.wide; break;
        case 2: plain = left.wide - right.wide; break;
        case 3: plain = left.wide * right.wide; break;
        case 5: plain = left.wide / right.wide; break;
        case 6: plain = WidePower(left.wide, right.wide); break;
        default: break;
    }
    const double d = static_cast<double>(plain);
    const bool wide = code != 4 && std::isfinite(d) && (d != 0 || out.value == 0);
    if (!wide) plain = out.value;
    out.err = bound::OperatorError(code, {left.wide, left.err}, {right.wide, right.err}, w, plain,
                                   wide ? bound::kWideRounding : bound::kDoubleRounding);
    out.value = static_cast<double>(w);
    out.wide = w;
    return out;
}

const char* EquationCalc::ApplyValues(std::uint8_t code, double l, double r, double& v) {
    switch (code) {
        case 1: v = SumOfDoubles(l, r); break;
        case 2: v = SumOfDoubles(l, -r); break;
        case 3: v = l * r; break;
        case 5:
            if (r == 0) return evaltext::kDivisionByZero;
            v = l / r;
            break;
        case 4: {
            if (r == 0) return evaltext::kDivisionByZero;
            // Both operands rounded to 32-bit integers (halves to even), then divided with
            // truncation toward zero.
            const std::int32_t li = platform::ToInt32(l), ri = platform::ToInt32(r);
            if (ri == 0) return evaltext::kDivisionByZero;
            if (li == std::numeric_limits<std::int32_t>::min() && ri == -1)
                throw platform::RuntimeError(platform::errOverflow);
            v = static_cast<double>(li / ri);
            break;
        }
        case 6:
            if (l < 0 && r != std::nearbyint(r)) return evaltext::kNegativeRoot;
            if (l == 0 && r < 0) return evaltext::kDivisionByZero;
            v = std::pow(l, r);
            break;
        default:
            throw EvalStop{evaltext::kMalformed};
    }
    if (!std::isfinite(v)) throw platform::RuntimeError(platform::errOverflow);
    return nullptr;
}

bool EquationCalc::ShortOperatorsOn() const {
    // The engine's trace names each operation it runs: while it is written, the engine runs them.
    return !Tracing() && !commonkit::SharedErrorsControl().WriteHistory();
}

bool EquationCalc::ApplyShort(std::uint8_t code, const std::string& left, const std::string& right,
                              std::string& out) const {
    if (!ShortOperatorsOn()) return false;
    const NumCore& e = *engine_;
    return shortexact::Apply(code, left, right, {e.DelMoreExist(), e.DelMoreMuch(), devExact_}, out);
}

std::string EquationCalc::ApplyExact(std::uint8_t code, const std::string& leftText, const std::string& rightText) {
    if (IsErrorText(leftText)) return leftText;
    if (IsErrorText(rightText)) return rightText;
    numberscan::RefuseOversized(code, leftText, rightText, devExact_);
    // The engine takes its operands by value: they are moved in.
    std::string left = AsNumberText(leftText), right = AsNumberText(rightText);
    NumCore& e = *engine_;
    std::string r;
    engineBound_ = {};
    switch (code) {
        case 1: {
            if (e.Active() == "STOP") throw EvalStop{evaltext::kCancelled};
            e.Active("");
            FlagUp up(e.iSumm, left.size() + right.size());
            r = e.SummIn(std::move(left), std::move(right), false);
            break;
        }
        case 2: {
            if (e.Active() == "STOP") throw EvalStop{evaltext::kCancelled};
            e.Active("");
            FlagUp up(e.iMinus, left.size() + right.size());
            r = e.MinusIn(std::move(left), std::move(right), false);
            break;
        }
        case 3: {
            FlagUp up(e.iMuch, left.size() + right.size());
            r = e.MuchIn(std::move(left), std::move(right), false);
            break;
        }
        case 5:
        case 4: {
            if (IsZeroText(right)) return ErrorText(evaltext::kDivisionByZero);
            FlagUp up(e.iDev, left.size() + right.size() + static_cast<std::size_t>(std::max(devExact_, 0)));
            r = e.DevideIn(std::move(left), std::move(right), code == 5 ? devExact_ : 0, false);
            engineBound_ = e.LastBound();
            break;
        }
        case 6: {
            // The same in-band errors as the Normal mode, before the engine refuses the power.
            const bool leftZero = left.empty() || IsZeroText(left);
            if (!leftZero && left[0] == '-' && HasFraction(right)) return ErrorText(evaltext::kNegativeRoot);
            if (leftZero && !right.empty() && right[0] == '-' && !IsZeroText(right))
                return ErrorText(evaltext::kDivisionByZero);
            r = builtins::Power(e, std::move(left), std::move(right));
            engineBound_ = e.LastBound();
            break;
        }
        default:
            throw EvalStop{evaltext::kMalformed};
    }
    CheckEngine();
    // The engine writes zero as the empty text; a formula's result says "0", so that an empty
    // result only ever means a failed evaluation.
    if (r.empty()) return "0";
    text::PointInPlace(r);
    return r;
}

// RULED: an operand of \ is taken as it would be shown, not by the cut digits behind it: 1/3*3
// shows 1, and 1/3*3\1 is 1, not the 0 of 0.99...9.
std::string EquationCalc::WholeQuotientShown(const std::string& left, const bound::Bound& lu, const std::string& right,
                                             const bound::Bound& ru, bound::Bound& u) {
    u = {};
    if (IsErrorText(left)) return left;
    if (IsErrorText(right)) return right;
    const bound::Taken a = bound::AsShown(AsNumberText(left), lu), b = bound::AsShown(AsNumberText(right), ru);
    if (a.bound.exact && b.bound.exact) return ApplyExact(4, a.text, b.text);
    if (ZeroDivisor(5, a.text, a.bound, b.text, b.bound)) return ErrorText(evaltext::kDivisionByZero);
    std::string q = ApplyExact(5, a.text, b.text);
    if (IsErrorText(q)) return q;
    const bound::Bound uq = OperatorBound(5, a.text, a.bound, b.text, b.bound, q, &engineBound_);
    bound::Taken t = bound::AsShown(std::move(q), uq);
    if (t.wholeUnknown) return ErrorText(evaltext::kWholeUnknown);
    // No whole number lies within the quotient's bound: its whole part is exact.
    std::string& r = t.text;
    if (const std::size_t dot = r.find('.'); dot != std::string::npos) r.resize(dot);
    if (r.empty() || r == "-" || r == "-0") r = "0";
    return r;
}

void EquationCalc::CheckEngine() {
    const NumCore& e = *engine_;
    switch (e.LastStatus()) {
        case OperationStatus::Cancelled:
        case OperationStatus::Paused:
            throw EvalStop{evaltext::kCancelled};
        case OperationStatus::Error:
        case OperationStatus::Busy:
            throw EvalStop{std::string(evaltext::kFailed) + " (" + std::to_string(e.LastErrorNumber()) + ")"};
        case OperationStatus::Ok:
            break;
    }
    if (e.Active() == "STOP") throw EvalStop{evaltext::kCancelled};
}

void EquationCalc::Breathe(std::uint32_t steps) {
    if (engine_->Active() == "STOP") throw EvalStop{evaltext::kCancelled};
    // The clock is read every few steps only: short formulas never touch it. The interval runs
    // from the last pause of any phase (loading, planning, the engine's own).
    const std::uint32_t before = breaths_;
    breaths_ += steps;
    if (breaths_ / kBreathSteps == before / kBreathSteps) return;
    if (!kernel::PauseDue(kBreathMs)) return;
    PaceBreath();
}

void EquationCalc::PaceBreath() {
    try {
        platform::YieldToEvents();
    } catch (...) {
        // Whatever a handler throws stays in the message loop.
    }
    kernel::PauseTaken();
    if (engine_->Active() == "STOP") throw EvalStop{evaltext::kCancelled};
}

void EquationCalc::CheckFunctionResult() {
    const std::string& word = engine_->Active();
    if (word == "ERROR_ARG" || word == "ERROR_FUNC") throw EvalStop{""};
    if (word == "STOP") throw EvalStop{evaltext::kCancelled};
}

}  // namespace numcore
