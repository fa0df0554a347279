#pragma once
// The text of a root of the exact modes: the root is computed to more places than it shows, with
// a bound of its error, and shown rounded to nearest at `places` fraction digits, or at the last
// digit its bound leaves right where that lies further left; trailing zeros go. An exact root
// is shown whole.
#include <cstdint>
#include <string>

#include "numcore/engine/NumCore.h"
#include "numcore/bound/Bound.h"

namespace solver {

// Places computed beyond those shown: the error of a few cuts stays below a tenth of the last
// shown unit, so rounding to nearest there leaves every digit right.
constexpr std::int32_t kGuardPlaces = 4;
// The least places of the ordinary mode's roots on the exact road: 15 digits of a root as small
// as 1E-15 and guard places.
constexpr std::int32_t kOrdinaryRootPlaces = 32;

std::string RootText(const std::string& value, const numcore::bound::Bound& bound, std::int32_t places);

// While it lives, products and powers on the engine keep every digit (the setting that cuts
// their fraction digits is off) and the polynomial classes compute on that engine: a root is
// computed exactly and cut only where its bound says so.
class ExactArithmetic {
public:
    explicit ExactArithmetic(numcore::NumCore& engine);
    ~ExactArithmetic();
    ExactArithmetic(const ExactArithmetic&) = delete;
    ExactArithmetic& operator=(const ExactArithmetic&) = delete;

private:
    numcore::NumCore& engine_;
    bool cutting_;
    numcore::NumCore* shared_;
};

// The order of two number texts by their exact difference (-1, 0 or 1), whatever number mode
// the engine compares in.
int ExactOrder(numcore::NumCore& engine, const std::string& a, const std::string& b);

}  // namespace solver
