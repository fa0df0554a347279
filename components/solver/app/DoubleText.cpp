#include "components/solver/app/DoubleText.h"

#include "components/shared/NumberText.h"

namespace solver {

std::string DoubleText(double x) {
    std::string text = components::ShortDecimal(x);
    return components::ToExtNum(components::ToPoint(text));
}

}  // namespace solver
