#include "numcore/eval/MemberBound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numcore/bin256/Precision.h"
#include "numcore/eval/Builtins.h"

namespace numcore::memberbound {

namespace {

using builtins::PositionalForm;
using builtins::Value;

shown::Bound BoundAt(const std::vector<shown::Bound>& bounds, std::size_t i) {
    return i < bounds.size() ? bounds[i] : shown::Bound{};
}

// The member's value at a nearby argument; y where it has none there.
double Near(const Run& run, double x, double y) {
    try {
        const double v = Value(run({PositionalForm(x)}));
        return std::isfinite(v) ? v : y;
    } catch (...) {
        return y;
    }
}

// The member again, or a text that is no number where it fails.
std::string Again(const Run& run, const Args& args) {
    try {
        return run(args);
    } catch (...) {
        return {};
    }
}

// A result from doubles, written to its 15 significant digits: one unit of the 15th digit, where
// the double's own error (the function's, its rounding, and the argument's double and degree
// factor times the slope, taken from nearby values) stays below half of one; and the argument's
// own bound through the slope.
shown::Bound Doubles(const Run& run, const Args& args, const std::vector<shown::Bound>& argBounds,
                     const std::string& r, double ownError, double factorError) {
    if (args.empty()) return {};
    const double x = Value(args[0]), y = Value(r);
    if (!std::isfinite(y)) return {};
    const double h = std::max(std::fabs(x), 1.0) * 1e-7;
    // RULED: the slope from two nearby values 1E-7 apart, with a twentieth more for its change
    // between them (it was doubled, which always took the 15th digit).
    const double slope = std::fabs(Near(run, x + h, y) - Near(run, x - h, y)) / (2 * h) * 1.05 + 1e-300;
    // The argument's double as far as it lies from the text (long doubles hold eleven bits more),
    // and in degrees its product by the degree factor: two roundings more.
    const long double typed = std::strtold(args[0].c_str(), nullptr);
    const double argError = static_cast<double>(std::fabs(static_cast<long double>(x) - typed)) +
                            std::fabs(x) * (1.1e-19 + factorError);
    shown::Bound u = shown::OfDouble(r, ownError + 2.3e-16 * std::fabs(y) + slope * argError);
    const shown::Bound ux = BoundAt(argBounds, 0);
    if (!ux.exact) u = shown::Sum(u, shown::Bound::Below(ux.log10 + std::log10(slope)));
    return u;
}

// The engine's digit settings raised by a guard for as long as it lives.
class Guarded {
public:
    Guarded(NumCore& e, std::int32_t guard)
        : e_(e), dev_(e.DevExact()), rad_(e.RadExact()), log_(e.LogrExact()), much_(e.DelMoreMuch()),
          step_(e.DelMoreStep()) {
        e.DevExact(dev_ + guard);
        e.RadExact(rad_ + guard);
        e.LogrExact(log_ + guard);
        e.DelMoreMuch(much_ + guard);
        e.DelMoreStep(step_ + guard);
    }
    ~Guarded() {
        e_.DevExact(dev_);
        e_.RadExact(rad_);
        e_.LogrExact(log_);
        e_.DelMoreMuch(much_);
        e_.DelMoreStep(step_);
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

private:
    NumCore& e_;
    std::int32_t dev_, rad_, log_, much_, step_;
};

// The constants pi and e nine tenths of a unit of their last digit away, for as long as it lives.
class Nudged {
public:
    explicit Nudged(NumCore& e) : e_(e), pi_(e.PiValue()), ev_(e.ExpValue()) {
        e.PiValue(Moved(pi_));
        e.ExpValue(Moved(ev_));
    }
    ~Nudged() {
        e_.PiValue(pi_);
        e_.ExpValue(ev_);
    }
    Nudged(const Nudged&) = delete;
    Nudged& operator=(const Nudged&) = delete;

private:
    std::string Moved(const std::string& t) {
        const std::size_t dot = t.find('.');
        const std::size_t places = dot == std::string::npos ? 0 : t.size() - dot - 1;
        return places == 0 ? t : e_.SummIn(t, "0." + std::string(places, '0') + "9");
    }
    NumCore& e_;
    std::string pi_, ev_;
};

// A result of the engine's exact operations, which cut quotients, roots, logarithms and long
// products after their digits and take e and pi as set: the same computed with more digits, and
// with the constants a unit of their last digit away, shows how far the cuts and the constants
// move it.
shown::Bound Exact(NumCore& e, const Run& run, const Args& args, const std::vector<shown::Bound>& argBounds,
                   const std::string& r) {
    const std::int32_t places = std::min({e.DevExact(), e.RadExact(), e.LogrExact()});
    constexpr std::int32_t kGuard = 12;
    std::string finer, moved;
    {
        Guarded g(e, kGuard);
        finer = Again(run, args);
    }
    {
        Nudged n(e);
        moved = Again(run, args);
    }
    if (!NumCore::IsNumber(finer) || !NumCore::IsNumber(moved)) return shown::Bound::Below(bin256::Log10Of(r) + 1);
    shown::Bound u;
    const std::int64_t f = shown::FractionDigits(r);
    if (moved == r && finer != r && f > 0 && finer.size() > r.size() && finer.compare(0, r.size(), r) == 0 &&
        shown::FractionDigits(finer) > f) {
        // r is the finer value cut after its own last place, and the constants do not reach it:
        // right to a unit there, as a single cut quotient (the finer value's own error lies 12
        // places further on).
        u = shown::Bound::Below(-static_cast<double>(f) + 1e-11);
    } else if (finer != r || moved != r || f >= places) {
        // Twice each difference: the finer value is not the value meant either, and the
        // constants may lie the other way.
        const double cut = bin256::Log10Of(e.MinusIn(r, finer));
        const double constants = bin256::Log10Of(e.MinusIn(moved, r));
        u = shown::Bound::Below(
            bin256::Log10Sum(bin256::Log10Sum(cut, constants) + std::log10(2.0), -static_cast<double>(places)));
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const shown::Bound ua = BoundAt(argBounds, i); !ua.exact) {
            // An inexact argument moves the result by its error through the member's slope.
            u = shown::Sum(u, shown::Bound::Below(ua.log10 + bin256::Log10Of(r) + 1));
        }
    return u;
}

}  // namespace

shown::Bounded ShownExact(NumCore& engine, const Run& run, const std::string& r) {
    // The engine writes zero as empty text: that stays as it is.
    if (r.empty() || !NumCore::IsNumber(r)) return {r, {}};
    const auto zeroAsText = [](std::string t) { return t.empty() ? std::string("0") : t; };
    const std::string& value = r;
    const Run again = [&run, &zeroAsText](const Args& a) { return zeroAsText(run(a)); };
    const shown::Bound u = Exact(engine, again, {}, {}, value);
    return {shown::Shown(value, u), u};
}

bool CircularInDoubles(const NumCore& engine, bool inverse) { return inverse || !engine.UsingTrigonometryExact(); }

double InverseCircularError(fnDegreezType unit, std::string_view member, std::string_view result) {
    const double perRadian = unit == fvDegreez ? 57.29577951308232 : 1.0;
    const double y = std::fabs(std::strtod(std::string(result).c_str(), nullptr)) / perRadian;
    constexpr double kHalfPi = 1.5707963267948966, kPi = 3.141592653589793;
    // The arc cotangent is the arctangent of 1/x, for x below zero with pi added: pi's double
    // and the arctangent's last bit.
    if (member.starts_with("ArcCotangens")) return y > kHalfPi ? (1.3e-16 + 2.3e-16 * std::fabs(kPi - y)) * perRadian : 0;
    const bool fromRightAngle = member.starts_with("ArcCosinus") || member.starts_with("ArcSecant");
    // A right angle less an arctangent: the right angle's double and the arctangent's last bit
    // (the sum's rounding is the result's own).
    return fromRightAngle ? (6.2e-17 + 2.3e-16 * std::fabs(kHalfPi - y)) * perRadian : 0;
}

double DegreeFactorError(fnDegreezType unit, std::string_view member) {
    return unit == fvDegreez && !member.starts_with("Arc") ? 2.3e-16 : 0;
}

shown::Bound Of(NumCore& engine, bool inDoubles, const Run& run, const Args& args,
                const std::vector<shown::Bound>& argBounds, const std::string& r, double ownError,
                double factorError) {
    return inDoubles ? Doubles(run, args, argBounds, r, ownError, factorError) : Exact(engine, run, args, argBounds, r);
}

}  // namespace numcore::memberbound
