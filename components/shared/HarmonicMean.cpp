#include "components/shared/HarmonicMean.h"

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"

namespace components {

std::string HarmonicMean(numcore::NumCore& engine, const commonkit::StringList& values) {
    namespace f = numcore::formula;
    const long long n = static_cast<long long>(values.Count());
    if (engine.NumberType() == numcore::Normal) {
        // The engine's member over the same set checks it and leaves the engine's status.
        const std::string reciprocalMean = engine.MiddleHarm(values);
        if (engine.LastStatus() != numcore::OperationStatus::Ok || reciprocalMean.empty()) return {};
        double sum = 0;
        for (long long i = 1; i <= n; ++i) sum += f::Quot(1, f::Val(values.Item(i)));
        return engine.FormulaText(f::Quot(static_cast<double>(n), sum));
    }
    // The reciprocals carry guard digits, so that a mean with a short decimal form (288/25) comes
    // out as that form, not one unit of the last place above it.
    constexpr std::int32_t kGuard = 10;
    const std::int32_t digits = engine.DevExact();
    std::string sum;
    for (long long i = 1; i <= n; ++i) {
        const std::string reciprocal = engine.DevideIn("1", values.Item(i), digits + kGuard);
        if (engine.LastStatus() != numcore::OperationStatus::Ok) return {};
        sum = engine.SummIn(sum, reciprocal);
        if (engine.LastStatus() != numcore::OperationStatus::Ok) return {};
    }
    const std::string mean = engine.DevideIn(std::to_string(n), sum, digits);
    return engine.LastStatus() == numcore::OperationStatus::Ok ? mean : std::string();
}

}  // namespace components
