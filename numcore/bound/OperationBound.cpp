#include "numcore/bound/OperationBound.h"

#include <algorithm>
#include <cmath>

#include "platform/Conversions.h"

namespace numcore::bound {

Bound OfOperation(const Operation& op, const OperationBounds& b, std::string_view r) {
    const std::string_view name = op.name, first = op.first, second = op.second;
    const Bound& ua = b.first;
    const Bound& ub = b.second;
    const Bound& own = b.own;
    const auto places = [](std::string_view t) { return FractionDigits(t); };
    const bool sum = name == "Summ" || name == "Minus" || name == "ArifmeticProgrecyRZ";
    if (b.base256 && ua.exact && ub.exact && (sum || name == "Multi")) {
        // The engine adds and multiplies the base-256 values of its operands, which may lie a cut
        // away from their decimal texts, and writes the answer rounded to the places its bound
        // leaves certain; where those reach the places of the exact answer, the rounding gave it.
        const std::int64_t exactPlaces =
            sum ? std::max(places(first), places(second)) : places(first) + places(second);
        if (places(r) <= exactPlaces && (own.exact || own.log10 <= -static_cast<double>(exactPlaces + 1)) &&
            b.certainDigits)
            return {};
    }
    const Bound arithmetic = b.base256 ? own : Bound{};
    if (sum) return Sum(Sum(ua, ub), arithmetic);
    if (name == "Multi") {
        Bound u = Sum(Product(first, ua, second, ub), arithmetic);
        if (b.productKept && places(first) + places(second) > *b.productKept) u = Sum(u, Cut(*b.productKept));
        return u;
    }
    // Each engine's own bound of its quotient, power, root or logarithm, the operands' moves
    // carried on it.
    if (name == "Devide" || name == "GeometricProgrecyRZ") return Quotient(first, ua, second, ub, r, own);
    if (name == "Step") return Power(first, ua, second, ub, r, own);
    if (name == "Exp") return Power(b.e, OfConstant(b.e), first, ua, r, own);
    if (name == "GiperStep") return Tower(first, ua, second, r, own);
    if (name == "Radical") {
        Bound u = own;
        if (!ua.exact) u = Through(ua, Log10Of(r) - Log10Of(first) + 0.31, u);
        // The cut root of a radicand a hair below a perfect power is a whole unit short of its
        // root (482.51^9^5 cut after 30 places: its cube root …112509 for …11251): the bound goes
        // past the cut's unit by more than the slack that keeps a single cut's last digit.
        if (!ua.exact && !own.exact) u = Sum(u, Bound::Below(own.log10 - 6));
        return u;
    }
    if (name == "Ln" || name == "Logarifm") {
        const std::string_view base = name == "Ln" ? b.e : second;
        const Bound uBase = name == "Ln" ? OfConstant(base) : ub;
        // A base below 1 has a negative logarithm: the bounds take its size.
        const double lnb = std::fabs(std::log(std::max(platform::Val(base), 1e-300)));
        if (!(lnb > 0)) return {};
        // The engine's cut of the logarithm; dr = dx/(x ln b) - r db/(b ln b).
        Bound u = own;
        const double lr = Log10Sum(Log10Of(r), 0);
        if (!ua.exact) u = Through(ua, -Log10Of(first) - std::log10(lnb) + 0.31, u);
        if (!uBase.exact) u = Through(uBase, lr - Log10Of(base) - std::log10(lnb) + 1e-6, u);
        return u;
    }
    // The other functions keep their results as computed, but for the engine's own cut (a mean's
    // quotient, a geometric mean's root, a geometric sum's quotient).
    const double lr = Log10Of(r);
    Bound u = own;
    if ((name == "Mid" || name == "GMid") && b.list.size() == op.list.size() && !op.list.empty()) {
        // The mean moves by the mean of its entries' moves; the geometric mean by the mean of
        // their relative moves (its slope in each, r / (n x), taken at n = 1).
        const double ln = std::log10(static_cast<double>(op.list.size()));
        Bound moves;
        for (std::size_t i = 0; i < op.list.size(); ++i) {
            const Bound& ui = b.list[i];
            if (ui.exact) continue;
            if (name == "Mid") moves = Sum(moves, ui);
            else moves = Through(ui, lr - Log10Of(op.list[i]) + 0.31, moves);
        }
        return Sum(u, name == "Mid" ? moves.Times(-ln) : moves);
    }
    // An inexact operand moves them by its relative error, taken ten times over.
    if (!ua.exact) u = Sum(u, Bound::Below(ua.log10 - Log10Of(first) + lr + 1));
    if (!ub.exact) u = Sum(u, Bound::Below(ub.log10 - Log10Of(second) + lr + 1));
    return u;
}

}  // namespace numcore::bound
