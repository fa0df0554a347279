// Unit conversion: an exact product of the value with a factor of the kind's unit matrix.
#include "numcore/engine/NumCore.h"
#include "numcore/engine/NumberText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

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
    // The factor as its 15-digit text, written out without exponent: that text, not the double,
    // is what the value is multiplied by.
    std::string factor = platform::FormatGeneral(matrix->Factor(std::size_t(ixUnitFrom), std::size_t(ixUnitTo)));
    ToPoint(factor);
    // RULED: the product keeps every digit. The cut of long product fractions (DelMoreExist) would
    // leave a conversion into a large unit with a few significant digits or none (one electronvolt
    // is 5.96820627118613E-26 horsepower-hours, which a 30-digit fraction shows as 0.000...059682).
    struct KeepCut {
        bool& flag;
        bool was;
        ~KeepCut() { flag = was; }
    } keep{delMoreExist_, delMoreExist_};
    delMoreExist_ = false;
    return MuchIn(std::move(Value), ToExtNum(factor));
}

}  // namespace numcore
