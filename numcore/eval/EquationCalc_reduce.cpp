// The reduction loop: bracket groups innermost first, then the flat reduction by priority, in
// machine doubles (Normal) or through the engine's text arithmetic (the exact modes).
#include <cmath>
#include <limits>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/EvalStop.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

struct EquationCalc::Token {
    std::string text;    // the item (names already replaced by their constants)
    double value = 0;    // Normal mode: the number the text reads as
    std::uint8_t code = 0;  // operator code, 0 for an operand
    bool error = false;  // an in-band error text
};

namespace {

// Raises an engine flag for the length of one call, and lowers it however the call ends.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : flag_(flag) { flag_ = true; }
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

// What the engine is handed for an operand that is no number text: its leading number, as the
// Normal mode reads it ("1E" of 1E-5 gives "1", a name without a value "0"), so the engine
// never computes on letters.
std::string AsNumberText(const std::string& t) {
    if (NumCore::IsNumber(t)) return t;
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
bool HasValue(const std::string& t) {
    if (IsErrorText(t) || NumCore::IsNumber(t) || NumCore::IsWord(t)) return true;
    return t.size() > 1 && t[0] == '-' && NumCore::IsWord(t.substr(1));
}

std::string Negate(const std::string& t) {
    if (IsErrorText(t)) return t;
    return NumCore::ASign(t);
}

}  // namespace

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

std::string EquationCalc::FormatNormal(double value) {
    // A value read back from a result at the edge of the double range ("-1.79769313486232E+308"
    // written out in digits) can overflow; it must not come out as the text "INF".
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    std::string s = platform::FormatGeneral(value);
    ToPoint(s);
    return ToExtNum(s);
}

bool EquationCalc::CalcFunc() {
    TraceWith([] { return "EquationCalc: CalcFunc"; });
    try {
        return CalcFuncSteps();
    } catch (const EvalStop& stop) {
        Fail(stop.message);
    } catch (const platform::RuntimeError& e) {
        Fail(std::string(evaltext::kFailed) + " (" + std::to_string(e.Number()) + ": " + e.what() + ")");
    } catch (const std::exception& e) {
        Fail(std::string(evaltext::kFailed) + " (" + e.what() + ")");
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
    bool reduced = false;
    for (;;) {
        std::size_t open = 0, close = 0;
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "(") {
                open = i;
            } else if (w[i] == ")") {
                close = i;
                break;
            }
        }
        if (close == 0) {
            if (open != 0) throw EvalStop{evaltext::kMalformed};
            break;
        }
        if (open == 0) throw EvalStop{evaltext::kMalformed};

        reduced = true;
        const std::string before = w[open - 1];
        std::size_t from = open;
        std::string result;
        const auto o = static_cast<std::int32_t>(open), c = static_cast<std::int32_t>(close);
        if (!NumCore::IsWord(before)) {
            result = CalcFlat(o, c);
        } else {
            result = CalcNamed(before, o, c);
            from = open - 1;
        }
        w[from] = std::move(result);
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(from) + 1, w.begin() + static_cast<std::ptrdiff_t>(close) + 1);
        // A sign that loading kept apart from a bracket ("2*-(3)", "2*-sin(x)") joins the result.
        if (from >= 2 && w[from - 1] == "-" && GetPriority(w[from - 2]) != 0) {
            w[from - 1] = Negate(w[from]);
            w.erase(w.begin() + static_cast<std::ptrdiff_t>(from));
        }
    }

    if (w.size() > 2) {
        reduced = true;
        std::string result = CalcFlat(0, static_cast<std::int32_t>(w.size()));
        w.resize(2);
        w[1] = std::move(result);
    }
    if (w.size() < 2) return true;
    std::string& r = w[1];
    if (IsErrorText(r)) return true;
    if (typeNum_ == Normal && !NumCore::IsWord(r)) {
        if (r == "-0") r = "0";
        ToPoint(r);
        r = ToExtNum(r);
    }
    // A formula of one item is handed back as typed only when it has a value.
    if (!reduced && !r.empty() && !HasValue(r)) throw EvalStop{evaltext::kMalformed};
    if (NumCore::IsWord(r)) r = GetConstant(r);
    return true;
}

EquationCalc::Token EquationCalc::MakeToken(const std::string& text) const {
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
    t.text = ResolveOperand(text);
    if (typeNum_ == Normal) t.value = platform::Val(t.text);
    return t;
}

std::string EquationCalc::CalcFlat(std::int32_t OpenPos, std::int32_t ClosePos) {
    TraceWith([] { return "EquationCalc: CalcFuncIt"; });
    const bool normal = typeNum_ == Normal;
    const std::int32_t n = ClosePos - OpenPos - 1;
    if (n <= 0) throw EvalStop{evaltext::kMalformed};

    std::vector<Token> L;
    L.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = OpenPos + 1; i < ClosePos; ++i) L.push_back(MakeToken(workItems_[static_cast<std::size_t>(i)]));
    if (n == 1) {
        const Token& t = L[0];
        if (t.code != 0) throw EvalStop{evaltext::kMalformed};
        if (!normal) {
            // Text without a value is read for its leading number, as the operators and the
            // Normal mode read it: "(1..2)" is 1 in every mode.
            const std::string& item = workItems_[static_cast<std::size_t>(OpenPos) + 1];
            return HasValue(item) ? item : AsNumberText(item);
        }
        return t.error ? t.text : FormatNormal(t.value);
    }

    auto priority = [&](const Token& t) -> std::uint8_t { return normal ? t.code : GetPriority(t.text); };
    while (L.size() > 1) {
        std::size_t best = L.size();
        std::uint8_t top = 0;
        for (std::size_t i = 0; i < L.size(); ++i) {
            if (!normal && L[i].text.empty() && L[i].code == 0 && i + 1 < L.size() && priority(L[i + 1]) == 0) break;
            const std::uint8_t p = priority(L[i]);
            if (p > top) {
                top = p;
                best = i;
            }
        }
        // Two operands in a row, an operator at the end or two operators in a row.
        if (best == L.size() || best + 1 >= L.size() || L[best + 1].code != 0)
            throw EvalStop{evaltext::kMalformed};
        if (best > 0 && L[best - 1].code != 0) throw EvalStop{evaltext::kMalformed};

        Token zero;
        zero.text = "0";
        const Token& left = best > 0 ? L[best - 1] : zero;
        const Token& right = L[best + 1];
        Token result;
        if (normal) {
            result = ApplyNormal(L[best].code, left, right);
        } else {
            result.text = ApplyExact(L[best].code, left.text, right.text);
            result.error = IsErrorText(result.text);
        }
        const std::size_t first = best > 0 ? best - 1 : best;
        L[first] = std::move(result);
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(first) + 1, L.begin() + static_cast<std::ptrdiff_t>(best) + 2);
    }
    if (!normal || L[0].error) return L[0].text;
    return FormatNormal(L[0].value);
}

EquationCalc::Token EquationCalc::ApplyNormal(std::uint8_t code, const Token& left, const Token& right) {
    if (left.error) return left;
    if (right.error) return right;
    const double l = left.value, r = right.value;
    Token out;
    auto errorToken = [&](const char* reason) {
        out.text = ErrorText(reason);
        out.error = true;
        return out;
    };
    double v = 0;
    switch (code) {
        case 1: v = l + r; break;
        case 2: v = l - r; break;
        case 3: v = l * r; break;
        case 5:
            if (r == 0) return errorToken(evaltext::kDivisionByZero);
            v = l / r;
            break;
        case 4: {
            if (r == 0) return errorToken(evaltext::kDivisionByZero);
            // Both operands rounded to 32-bit integers (halves to even), then divided with
            // truncation toward zero.
            const std::int32_t li = platform::ToInt32(l), ri = platform::ToInt32(r);
            if (ri == 0) return errorToken(evaltext::kDivisionByZero);
            if (li == std::numeric_limits<std::int32_t>::min() && ri == -1)
                throw platform::RuntimeError(platform::errOverflow);
            v = static_cast<double>(li / ri);
            break;
        }
        case 6:
            if (l < 0 && r != std::nearbyint(r)) return errorToken(evaltext::kNegativeRoot);
            if (l == 0 && r < 0) return errorToken(evaltext::kDivisionByZero);
            v = std::pow(l, r);
            break;
        default:
            throw EvalStop{evaltext::kMalformed};
    }
    if (!std::isfinite(v)) throw platform::RuntimeError(platform::errOverflow);
    out.value = v;
    return out;
}

std::string EquationCalc::ApplyExact(std::uint8_t code, const std::string& leftText, const std::string& rightText) {
    if (IsErrorText(leftText)) return leftText;
    if (IsErrorText(rightText)) return rightText;
    const std::string left = AsNumberText(leftText), right = AsNumberText(rightText);
    NumCore& e = *engine_;
    std::string r;
    switch (code) {
        case 1: {
            e.Active("");
            FlagUp up(e.iSumm);
            r = e.SummIn(left, right, false);
            break;
        }
        case 2: {
            e.Active("");
            FlagUp up(e.iMinus);
            r = e.MinusIn(left, right, false);
            break;
        }
        case 3: {
            FlagUp up(e.iMuch);
            r = e.MuchIn(left, right, false);
            break;
        }
        case 5:
        case 4: {
            if (IsZeroText(right)) return ErrorText(evaltext::kDivisionByZero);
            FlagUp up(e.iDev);
            r = e.DevideIn(left, right, code == 5 ? devExact_ : 0, false);
            break;
        }
        case 6: {
            // The same in-band errors as the Normal mode, before the engine refuses the power.
            const bool leftZero = left.empty() || IsZeroText(left);
            if (!leftZero && left[0] == '-' && HasFraction(right)) return ErrorText(evaltext::kNegativeRoot);
            if (leftZero && !right.empty() && right[0] == '-' && !IsZeroText(right))
                return ErrorText(evaltext::kDivisionByZero);
            r = builtins::Power(e, left, right);
            break;
        }
        default:
            throw EvalStop{evaltext::kMalformed};
    }
    CheckEngine();
    // The engine writes zero as the empty text; a formula's result says "0", so that an empty
    // result only ever means a failed evaluation.
    if (r.empty()) return "0";
    ToPoint(r);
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

void EquationCalc::CheckFunctionResult() {
    const std::string& word = engine_->Active();
    if (word == "ERROR_ARG" || word == "ERROR_FUNC") throw EvalStop{""};
    if (word == "STOP") throw EvalStop{evaltext::kCancelled};
}

}  // namespace numcore
