// The exact road's power of a long exponent: by the logarithm, where the power itself is past the
// digit limit.
#include <cmath>
#include <optional>
#include <string>

#include "numcore/eval/Builtins.h"
#include "numcore/eval/EquationCalc.h"

namespace numcore {

std::optional<std::string> EquationCalc::PowerByLogarithm(const std::string& x, const bound::Bound& ux,
                                                          const std::string& y, const bound::Bound& uy, bound::Bound& u) {
    const bool negative = !x.empty() && x[0] == '-';
    // A negative base has a real power only of a whole exponent: its sign is the exponent's parity.
    if (negative && !(uy.exact && bound::IsWholeText(y))) return std::nullopt;
    const std::string a = negative ? x.substr(1) : x;
    const double la = bound::Log10Of(a);
    if (!std::isfinite(la) || (!ux.exact && ux.log10 >= la - 0.3)) return std::nullopt;
    NumCore& e = *engine_;
    const std::string base = expValue_.empty() ? e.ExpValue() : expValue_;
    // ln a, cut at the road's places: its own cut, the move of a within its bound (the slope at the
    // smallest a within reach) and that of e, known to its last digit.
    std::string ln = e.LogarifmIn(a, base, expExact_);
    CheckEngine();
    if (ln.empty()) ln = "0";
    bound::Bound uln = e.LastBound();
    if (!ux.exact) uln += bound::Bound::Below(ux.log10 - (la + std::log10(1.0 - std::pow(10.0, ux.log10 - la))) + 1e-9);
    uln += bound::Bound::Below(bound::Log10Sum(bound::Log10Of(ln), 0) + bound::OfConstant(base).log10 + 1e-6);
    const std::string z = ApplyExact(3, y, ln);
    const bound::Bound uz = OperatorBound(3, y, uy, ln, uln, z);
    std::string r = builtins::Power(e, base, z);
    CheckEngine();
    if (r.empty()) r = "0";
    u = bound::Power(base, bound::OfConstant(base), z, uz, r, e.LastBound());
    const std::string w = y.substr(0, y.find('.'));
    if (negative && !w.empty() && (w.back() - '0') % 2 == 1) r = NumCore::ASign(r);
    return r;
}

}  // namespace numcore
