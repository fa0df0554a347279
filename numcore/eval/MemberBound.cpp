#include "numcore/eval/MemberBound.h"

#include <algorithm>
#include <cmath>

#include "numcore/bin256/Precision.h"
#include "numcore/eval/Builtins.h"

namespace numcore::memberbound {

namespace {

using builtins::PositionalForm;
using builtins::Value;

shown::Bound BoundAt(const std::vector<shown::Bound>& bounds, std::size_t i) {
    return i < bounds.size() ? bounds[i] : shown::Bound{};
}

// Half a unit of the 15th digit and the double's own error: a value written from a double.
double WrittenFromDouble(double y) {
    return 5e-15 * std::pow(10.0, std::floor(std::log10(std::max(std::fabs(y), 1e-300)))) + 4.5e-16 * std::fabs(y);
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

// A result from doubles, written to 15 digits: half a unit of its 15th digit, the double
// function's own error, and the argument's (its double, the degree factor, its bound) times the
// slope, taken from nearby values.
shown::Bound Doubles(const Run& run, const Args& args, const std::vector<shown::Bound>& argBounds,
                     const std::string& r, double ownError) {
    if (args.empty()) return {};
    const double x = Value(args[0]), y = Value(r);
    if (!std::isfinite(y)) return {};
    const double h = std::max(std::fabs(x), 1.0) * 1e-7;
    const double slope = std::fabs(Near(run, x + h, y) - Near(run, x - h, y)) / (2 * h) * 2 + 1e-300;
    double lg = std::log10(WrittenFromDouble(y) + ownError + slope * std::fabs(x) * 9e-16 + 1e-300);
    const shown::Bound ux = BoundAt(argBounds, 0);
    if (!ux.exact) lg = bin256::Log10Sum(lg, ux.log10 + std::log10(slope));
    return shown::Bound::Below(lg);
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
    if (finer != r || moved != r || shown::FractionDigits(r) >= places) {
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

bool CircularInDoubles(const NumCore& engine, bool inverse) { return inverse || !engine.UsingTrigonometryExact(); }

double InverseCircularError(fnDegreezType unit, std::string_view member) {
    const bool fromRightAngle =
        member.starts_with("ArcCosinus") || member.starts_with("ArcCotangens") || member.starts_with("ArcSecant");
    return fromRightAngle ? 1e-15 * (unit == fvDegreez ? 90.0 : 1.5707963267948966) : 0;
}

shown::Bound Of(NumCore& engine, bool inDoubles, const Run& run, const Args& args,
                const std::vector<shown::Bound>& argBounds, const std::string& r, double ownError) {
    return inDoubles ? Doubles(run, args, argBounds, r, ownError) : Exact(engine, run, args, argBounds, r);
}

}  // namespace numcore::memberbound
