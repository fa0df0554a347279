/*
 * Turns computed roots into shown text and keeps the arithmetic behind them exact. RootText gives
 * an exact value whole and rounds others as far as their bound allows. ExactArithmetic changes the
 * engine's cutting and the shared engine for its lifetime, and ExactOrder compares two numbers by
 * subtracting them.
 */
#include "components/solver/app/RootText.h"

#include <algorithm>

#include "numcore/poly/SharedNumCore.h"

namespace solver {

namespace bound = numcore::bound;

std::string RootText(const std::string& value, const bound::Bound& bound, std::int32_t places) {
    if (bound.exact) {
        const std::string whole = numcore::NumCore::DelNull(value);
        return whole.empty() || whole == "-" ? "0" : whole;
    }
    const std::string rounded = bound::RoundedAt(value, std::max(places, 0));
    // Where the bound reaches beyond half a unit of that place, Shown takes digits off again.
    return bound::Shown(rounded, bound::OfShown(value, bound, rounded));
}

// cutting_ is read before the body turns cutting off. Nested objects must end in reverse order,
// since each restores what it found.
ExactArithmetic::ExactArithmetic(numcore::NumCore& engine)
    : engine_(engine), cutting_(engine.DelMoreExist()), shared_(numcore::SetSharedNumCore(&engine)) {
    engine_.DelMoreExist(false);
}

ExactArithmetic::~ExactArithmetic() {
    engine_.DelMoreExist(cutting_);
    numcore::SetSharedNumCore(shared_);
}

int ExactOrder(numcore::NumCore& engine, const std::string& a, const std::string& b) {
    const std::string d = numcore::NumCore::DelNull(engine.MinusIn(a.empty() ? "0" : a, b.empty() ? "0" : b));
    // A zero difference may be empty, "-" or zeros such as "-0.00"; all count as equal, whatever
    // the sign.
    if (d.empty() || d == "-" || d.find_first_not_of("-0.") == std::string::npos) return 0;
    return d[0] == '-' ? -1 : 1;
}

}  // namespace solver
