// Reading the arguments of a function group, and the named constants.
#include <cassert>
#include <algorithm>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/NumberText.h"
#include "numcore/eval/EvalStop.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// The error report of the argument readers (they return their neutral value afterwards).
void ReportTrapped(commonkit::TallixErrorsControl& errors, int number, const char* routine) {
    errors.GetErrorsNumber(number);
    errors.GetFunction(routine);
    errors.TypeErrors("global");
    errors.GetModules("MoreAct");
    errors.ShowError();
}

// The empty text (the engine's zero) or zero written in any form ("-0", "0.00").
bool IsZero(const std::string& t) {
    return t.empty() || (NumCore::IsNumber(t) && t.find_first_not_of("-0.") == std::string::npos);
}

// An exponent past the digit limit is the overflow an operator gives for it, not a malformed
// formula; thrown as a stop because the caller traps run-time errors.
void ThrowIfPastDigitLimit(const std::string& t) {
    try {
        (void)ExactExponent(t, digitlimit::kMaxDigits);
    } catch (const platform::RuntimeError& e) {
        throw EvalStop{FailedMessage(e), t};
    }
}

}  // namespace

std::string EquationCalc::GetConstant(const std::string& Text) const {
    if (Text == "pi") return engine_->PiValue();
    if (Text == "e") return engine_->ExpValue();
    return Text;
}

std::string EquationCalc::ResolveOperand(const std::string& text) const {
    if (NumCore::IsWord(text)) return GetConstant(text);
    // A joined negative operand ("-pi" in 2*-pi) stands for the negated constant.
    if (text.size() > 1 && text[0] == '-') {
        const std::string name = text.substr(1);
        if (NumCore::IsWord(name)) {
            const std::string value = GetConstant(name);
            return value == name ? text : (value.empty() ? "0" : NumCore::ASign(value));
        }
    }
    // Every mode reads exponent notation exactly ("1E3" is 1000, "1E-2" 0.01), never as its
    // mantissa. One past the digit limit stays as typed: the operator or function that takes it
    // refuses it.
    try {
        if (auto written = ExactExponent(text, digitlimit::kMaxDigits)) return std::move(*written);
    } catch (const platform::RuntimeError&) {
    }
    return text;
}

std::int32_t EquationCalc::ArgCount(std::int32_t OpenPos, std::int32_t ClosePos) {
    TraceWith([&] { return "EquationCalc: ArgCount(" + std::to_string(OpenPos) + "," + std::to_string(ClosePos) + ")"; });
    try {
        if (ClosePos - OpenPos < 2) return 0;
        const auto last = std::min<std::int64_t>(ClosePos, static_cast<std::int64_t>(workItems_.size()));
        std::int32_t n = 1;
        for (std::int64_t i = std::max<std::int64_t>(OpenPos + 1, 0); i < last; ++i)
            if (workItems_[static_cast<std::size_t>(i)] == ",") ++n;
        return n;
    } catch (const platform::RuntimeError& e) {
        ReportTrapped(commonkit::ErrorsControlOr(errors_), e.Number(), "ArgCount");
    } catch (const std::exception&) {
        ReportTrapped(commonkit::ErrorsControlOr(errors_), platform::errInvalidArgument, "ArgCount");
    }
    return 0;
}

namespace {

// An argument that GetValue reads as it stands: at most one item, signs before it aside.
bool OneValue(const std::vector<std::string>& w, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i + 1 < to; ++i)
        if (w[static_cast<std::size_t>(i)] != "-") return false;
    return true;
}

}  // namespace

// RULED: each argument between the commas is calculated as a formula of its own, as the same
// argument in brackets of its own is (its error bound goes on with its value); read for its
// leftmost number, max(3-5,2) would give 3 and ln(2*3) ln 2.
std::int32_t EquationCalc::ReduceArguments(std::int32_t OpenPos, std::int32_t ClosePos) {
    auto& w = workItems_;
    const auto size = static_cast<std::int32_t>(w.size());
    if (OpenPos < 0 || ClosePos >= size || ClosePos - OpenPos < 3) return ClosePos;
    // One number or name each (or empty): nothing to do.
    bool several = false;
    for (std::int32_t i = OpenPos + 1, from = i; i <= ClosePos && !several; ++i) {
        if (i < ClosePos && w[static_cast<std::size_t>(i)] != ",") continue;
        several = !OneValue(w, from, i);
        from = i + 1;
    }
    if (!several) return ClosePos;
    // The arguments move down over the items they replace: each is read before its place is
    // written.
    // Each item's bound moves with it (ItemErrorAt).
    auto& e = itemErrors_;
    if (e.size() < w.size()) e.resize(w.size(), kTypedItem);
    const auto move = [&](std::int32_t to, std::int32_t from) {
        w[static_cast<std::size_t>(to)] = std::move(w[static_cast<std::size_t>(from)]);
        e[static_cast<std::size_t>(to)] = e[static_cast<std::size_t>(from)];
    };
    std::int32_t out = OpenPos + 1;
    for (std::int32_t i = OpenPos + 1, from = i; i <= ClosePos; ++i) {
        if (i < ClosePos && w[static_cast<std::size_t>(i)] != ",") continue;
        if (OneValue(w, from, i)) {
            for (std::int32_t k = from; k < i; ++k, ++out)
                if (out != k) move(out, k);
        } else {
            std::string value = CalcFlat(from - 1, i);
            e[static_cast<std::size_t>(out)] = stepError_;
            w[static_cast<std::size_t>(out++)] = std::move(value);
        }
        // The "," or the ")".
        if (out != i) move(out, i);
        if (i < ClosePos) ++out;
        from = i + 1;
    }
    return out;
}

std::string EquationCalc::GetValue(std::int32_t& Pos, std::int32_t ClosePos) {
    TraceWith([&] { return "EquationCalc: GetValue(" + std::to_string(Pos) + "," + std::to_string(ClosePos) + ")"; });
    try {
        if (ClosePos - Pos <= 1) return {};
        const auto size = static_cast<std::int32_t>(workItems_.size());
        std::int32_t end = std::min(ClosePos - 1, size - 1);
        for (std::int32_t i = std::max(Pos + 1, 0); i < ClosePos && i < size; ++i) {
            if (workItems_[static_cast<std::size_t>(i)] == ",") {
                end = i;
                break;
            }
        }
        std::string value;
        for (std::int32_t i = end; i >= std::max(Pos, 0); --i) {
            std::string& t = workItems_[static_cast<std::size_t>(i)];
            if (t == "-") {
                // The sign of no value or of zero is zero: "-" alone or "-0" is no result.
                if (!IsZero(value)) value = NumCore::ASign(value);
                continue;
            }
            t = ResolveOperand(t);
            if (NumCore::IsNumber(t) || IsErrorText(t)) {
                value = IsZero(t) ? std::string("0") : t;
            } else if (!t.empty() && GetPriority(t) == 0 && t != "," && t != "(" && t != ")" && !NumCore::IsWord(t) &&
                       !(t[0] == '-' && NumCore::IsWord(t.substr(1)))) {
                // Text that is no number and no name ("1e999", "1..2") would silently become the
                // argument 0: factorial(1e999999999) must not give 1.
                ThrowIfPastDigitLimit(t);
                // The load refuses every such text first, naming it (EvalEntry's test of text
                // outside the formula language): reaching here is a fault of the program, still
                // refused in a build without assertions.
                assert(false && "an operand the load let through");
                throw EvalStop{evaltext::kMalformed, t};
            }
        }
        Pos = end;
        return value;
    } catch (const platform::RuntimeError& e) {
        ReportTrapped(commonkit::ErrorsControlOr(errors_), e.Number(), "GetValue");
    } catch (const std::exception&) {
        ReportTrapped(commonkit::ErrorsControlOr(errors_), platform::errInvalidArgument, "GetValue");
    }
    return {};
}

std::string EquationCalc::ErrorText(const std::string& Reason) {
    calcError_ = true;
    return evaltext::kErrorOpen + Reason + evaltext::kErrorMid + Formula() + evaltext::kErrorClose;
}

std::string EquationCalc::FailArgCount() {
    errorsMessage_ = evaltext::kArgumentCount;
    engine_->Active("ERROR_ARG");
    return {};
}

std::string EquationCalc::FailUnknown() {
    errorsMessage_ = evaltext::kUnknownFunction;
    engine_->Active("ERROR_FUNC");
    return {};
}

bool IsErrorText(std::string_view text) { return text.starts_with(evaltext::kErrorOpen); }

}  // namespace numcore
