// Unit conversion: the value times the exact quotient of the two units' defined sizes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/NumberText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// The power of ten of the first nonzero digit of a plain number text ("76.7" 1, "0.005" -3);
// 0 for zero.
std::int32_t LeadingPower(const std::string& num) {
    const std::size_t point = num.find('.');
    const std::size_t whole = point == std::string::npos ? num.size() : point;
    for (std::size_t i = 0; i < num.size(); ++i) {
        if (num[i] < '1' || num[i] > '9') continue;
        return i < whole ? static_cast<std::int32_t>(whole - i - 1) : -static_cast<std::int32_t>(i - whole);
    }
    return 0;
}

}  // namespace

void NumCore::LoadUnitMatrices() { unitMatrices_ = BuildUnitMatrices(); }

std::string NumCore::UnitsTrans(std::string Value, const std::string& TypeUnit, std::int32_t ixUnitFrom,
                                std::int32_t ixUnitTo) {
    // The multiplication reports progress and may pause on behalf of the conversion.
    iMuch = true;
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{iMuch};

    const UnitMatrix* matrix = FindUnitMatrix(unitMatrices_, TypeUnit);
    if (matrix == nullptr) {
        // Empty text is also zero: the status tells the caller that nothing was converted.
        lastStatus_ = OperationStatus::Error;
        lastErrorNumber_ = platform::errInvalidArgument;
        return {};
    }
    const auto count = static_cast<std::int64_t>(matrix->Count);
    if (ixUnitFrom < 0 || ixUnitFrom >= count || ixUnitTo < 0 || ixUnitTo >= count) {
        // The indices come from a hand-back file another program wrote.
        lastStatus_ = OperationStatus::Error;
        lastErrorNumber_ = platform::errSubscript;
        throw platform::RuntimeError(platform::errSubscript);
    }
    ToPoint(Value);
    Value = ToExtNum(Value);
    if (ixUnitFrom == ixUnitTo) return Value;
    // RULED: the product keeps every digit. The cut of long product fractions (DelMoreExist) would
    // leave a conversion into a large unit with a few significant digits or none (one electronvolt
    // is 5.96820627118613E-26 horsepower-hours, which a 30-digit fraction shows as 0.000...059682).
    struct KeepCut {
        bool& flag;
        bool was;
        ~KeepCut() { flag = was; }
    } keep{delMoreExist_, delMoreExist_};
    delMoreExist_ = false;
    // value * from.times * to.per / (from.per * to.times), each product exact.
    const UnitSize& from = matrix->Sizes[std::size_t(ixUnitFrom)];
    const UnitSize& to = matrix->Sizes[std::size_t(ixUnitTo)];
    std::string dividend = std::move(Value), divisor = "1";
    // A product that paused or failed ends the conversion with its status and no value.
    const auto times = [this](std::string& product, std::string_view factors) {
        while (!factors.empty() && lastStatus_ == OperationStatus::Ok) {
            const std::size_t star = factors.find('*');
            product = MuchIn(std::move(product), std::string(factors.substr(0, star)));
            factors = star == std::string_view::npos ? std::string_view{} : factors.substr(star + 1);
        }
    };
    lastStatus_ = OperationStatus::Ok;
    times(dividend, from.times);
    times(dividend, to.per);
    times(divisor, from.per);
    times(divisor, to.times);
    if (lastStatus_ != OperationStatus::Ok) return {};
    dividend = DelNull(dividend);
    if (dividend.empty()) return "0";
    // The quotient truncated: every digit shown is right. The exact modes cut it after the
    // quotient places of the setting, and no sooner than that many significant digits (20 at
    // least), so that a conversion into a large unit keeps its digits; the ordinary mode takes
    // the double nearest it, shown to its 15 digits.
    // RULED: 20 significant digits at the least, whatever fewer places the setting asks for:
    // a conversion is one operation, and its digits beyond the double's are all right.
    constexpr std::int32_t kLeastDigits = 20;
    const std::int32_t digits = numberType_ == Normal ? kLeastDigits : std::max(devExact_, kLeastDigits);
    const std::int32_t places = std::max<std::int32_t>(numberType_ == Normal ? 0 : devExact_,
                                                       digits - LeadingPower(dividend) + LeadingPower(divisor));
    std::string quotient = divisor == "1" ? dividend : DevideIn(std::move(dividend), std::move(divisor), places);
    if (lastStatus_ != OperationStatus::Ok) return {};
    if (numberType_ == Normal) {
        const double value = std::strtod(quotient.c_str(), nullptr);
        if (std::isfinite(value)) return AsNumberText(value);
        // Past the doubles' range: no value, and the caller keeps the one it had.
        lastStatus_ = OperationStatus::Error;
        lastErrorNumber_ = platform::errOverflow;
        return {};
    }
    // The alignment of the points may have added places: they go, by truncation again.
    if (const std::size_t point = quotient.find('.'); point != std::string::npos && quotient.size() - point - 1 > std::size_t(places))
        quotient.resize(point + 1 + std::size_t(places));
    quotient = DelNull(quotient);
    return quotient.empty() || quotient == "-" ? "0" : quotient;
}

}  // namespace numcore
