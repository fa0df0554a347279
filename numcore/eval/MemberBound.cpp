#include "numcore/eval/MemberBound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "numcore/bin256/Precision.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/eval/Builtins.h"
#include "numcore/kernel/DecimalText.h"
#include "platform/RuntimeError.h"

namespace numcore::memberbound {

namespace {

using builtins::PositionalForm;
using builtins::Value;

bound::Bound BoundAt(const std::vector<bound::Bound>& bounds, std::size_t i) {
    return i < bounds.size() ? bounds[i] : bound::Bound{};
}

// The member's value at a nearby argument; y where it has none there.
double Near(const Run& run, double x, double y) {
    try {
        const double v = Value(run({PositionalForm(x, bound::DoubleDigits::Shown)}));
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

// The slope of the member near x from two nearby values 1E-7 apart.
// RULED: with a twentieth more for its change between them (it was doubled, which always took
// the 15th digit).
double SlopeNear(const Run& run, double x, double y) {
    const double h = std::max(std::fabs(x), 1.0) * 1e-7;
    return std::fabs(Near(run, x + h, y) - Near(run, x - h, y)) / (2 * h) * 1.05 + 1e-300;
}

// u and the argument's own bound through the slope.
bound::Bound WithArgument(bound::Bound u, const std::vector<bound::Bound>& argBounds, double slope) {
    const bound::Bound ux = BoundAt(argBounds, 0);
    if (!ux.exact) u = bound::Sum(u, bound::Bound::Below(ux.log10 + std::log10(slope)));
    return u;
}

// A result from doubles, written to its 15 significant digits: one unit of the 15th digit, where
// the double's own error (its rounding, and the argument's double times the slope, taken from
// nearby values) stays below half of one; and the argument's own bound through the slope.
bound::Bound Doubles(const Run& run, const Args& args, const std::vector<bound::Bound>& argBounds,
                     const std::string& r) {
    if (args.empty()) return {};
    const double x = Value(args[0]), y = Value(r);
    if (!std::isfinite(y)) return {};
    const double slope = SlopeNear(run, x, y);
    // The argument's double as far as it lies from the text (long doubles hold eleven bits more).
    const long double typed = std::strtold(args[0].c_str(), nullptr);
    const double argError = static_cast<double>(std::fabs(static_cast<long double>(x) - typed)) +
                            std::fabs(x) * 1.1e-19;
    return WithArgument(bound::OfDouble(r, 2.3e-16 * std::fabs(y) + slope * argError), argBounds, slope);
}

enum class Circular { Sin, Cos, Tan, Cot, Sec, Cosec, ArcSin, ArcCos, ArcTan, ArcCot, ArcSec, ArcCosec, None };

Circular CircularNamed(std::string_view member) {
    if (member.ends_with("In")) member.remove_suffix(2);
    static constexpr std::pair<std::string_view, Circular> kNames[] = {
        {"Sinus", Circular::Sin},         {"Cosinus", Circular::Cos},         {"Tangens", Circular::Tan},
        {"Cotangens", Circular::Cot},     {"Secant", Circular::Sec},          {"Cosecant", Circular::Cosec},
        {"ArcSinus", Circular::ArcSin},   {"ArcCosinus", Circular::ArcCos},   {"ArcTangens", Circular::ArcTan},
        {"ArcCotangens", Circular::ArcCot}, {"ArcSecant", Circular::ArcSec}, {"ArcCosecant", Circular::ArcCosec},
    };
    for (const auto& [name, f] : kNames)
        if (member == name) return f;
    return Circular::None;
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

// The constants a unit of their last digit away, for as long as it lives: pi nine tenths of one
// upwards, e a whole one towards e itself.
// RULED: the engine's chained formulas (the hyperbolic functions) take a set e for e itself where
// it lies within a unit of its last digit of e. Moved nine tenths upwards, e had a digit more and
// lay several units of it away from e, so the nudge measured a change of base the engine never
// makes and cut sh(1.5) to 14 digits with e set to 15. Moved a whole unit towards e, it keeps its
// digits and stays within a unit of e, and it measures no less than nine tenths would how far e
// moves a result that takes it as set.
class Nudged {
public:
    explicit Nudged(NumCore& e) : e_(e), pi_(e.PiValue()), ev_(e.ExpValue()) {
        e.PiValue(Moved(pi_, false, false));
        e.ExpValue(Moved(ev_, true, AboveE(ev_)));
    }
    ~Nudged() {
        e_.PiValue(pi_);
        e_.ExpValue(ev_);
    }
    Nudged(const Nudged&) = delete;
    Nudged& operator=(const Nudged&) = delete;

private:
    static std::size_t Places(const std::string& t) {
        const std::size_t dot = t.find('.');
        return dot == std::string::npos ? 0 : t.size() - dot - 1;
    }
    // Whether t lies above e (to two places more than t has).
    bool AboveE(const std::string& t) {
        const std::size_t places = Places(t);
        if (places == 0 || !NumCore::IsNumber(t)) return false;
        const std::string near = kernel::FormatScaled(powermath::EDigits(places + 2), places + 2, false);
        return e_.CompareIt(t, near) == MaxToFirst;
    }
    // t moved by nine tenths of a unit of its last digit, or by a whole unit.
    std::string Moved(const std::string& t, bool wholeUnit, bool down) {
        const std::size_t places = Places(t);
        if (places == 0) return t;
        const std::string step = wholeUnit ? "0." + std::string(places - 1, '0') + "1"
                                           : "0." + std::string(places, '0') + "9";
        return down ? e_.MinusIn(t, step) : e_.SummIn(t, step);
    }
    NumCore& e_;
    std::string pi_, ev_;
};

constexpr std::int32_t kGuard = 12;

// log10 of how far the member's result moves where argument i moves by up to 10^lg: the member
// again at the guarded digits with the argument that far on either side, against finer (its
// value there); none where the bound is no small part of the argument or the member fails on
// both sides (an argument it takes whole), and the result's own size and more where it fails on
// one only (an edge of its domain lies within reach, where it may be as steep as it likes).
std::optional<double> MovedBy(NumCore& e, const Run& run, const Args& args, std::size_t i, double lg,
                              const std::string& finer) {
    const double la = bin256::Log10Of(args[i]);
    if (!(lg < la - 2) && !(std::isinf(la) && lg < -6)) return std::nullopt;
    // The bound's first digit rounded up, at its power of ten.
    double k = std::floor(lg);
    int digit = static_cast<int>(std::ceil(std::pow(10.0, lg - k) * (1 + 1e-12)));
    if (digit >= 10) digit = 1, k += 1;
    const auto zeros = static_cast<std::size_t>(std::fabs(k) - (k < 0 ? 1 : 0));
    const std::string step = k < 0 ? "0." + std::string(zeros, '0') + char('0' + digit)
                                   : char('0' + digit) + std::string(zeros, '0');
    Guarded g(e, kGuard);
    double worst = -std::numeric_limits<double>::infinity();
    int failed = 0;
    for (const char* sign : {"", "-"}) {
        Args moved = args;
        moved[i] = e.SummIn(args[i], sign + step);
        const std::string y = Again(run, moved);
        if (!NumCore::IsNumber(y)) {
            ++failed;
            continue;
        }
        worst = std::max(worst, bin256::Log10Of(e.MinusIn(y, finer)));
    }
    if (failed == 2) return std::nullopt;
    if (failed == 1) return bin256::Log10Sum(bin256::Log10Sum(bin256::Log10Of(finer), worst), 0) + 1;
    return worst;
}

// A result of the engine's exact operations, which cut quotients, roots, logarithms and long
// products after their digits and take e and pi as set: the same computed with more digits, and
// with the constants a unit of their last digit away, shows how far the cuts and the constants
// move it. argumentsMove: run computes the member on the arguments it is given, so that an
// inexact argument's move is measured; else it is taken as ten times the result's size.
bound::Bound Exact(NumCore& e, const Run& run, const Args& args, const std::vector<bound::Bound>& argBounds,
                   const std::string& r, bool argumentsMove) {
    const std::int32_t places = std::min({e.DevExact(), e.RadExact(), e.LogrExact()});
    std::string finer, moved;
    {
        Guarded g(e, kGuard);
        finer = Again(run, args);
    }
    {
        Nudged n(e);
        moved = Again(run, args);
    }
    if (!NumCore::IsNumber(finer) || !NumCore::IsNumber(moved)) return bound::Bound::Below(bin256::Log10Of(r) + 1);
    bound::Bound u;
    const std::int64_t f = bound::FractionDigits(r);
    if (moved == r && finer != r && f > 0 && finer.size() > r.size() && finer.compare(0, r.size(), r) == 0 &&
        bound::FractionDigits(finer) > f) {
        // r is the finer value cut after its own last place, and the constants do not reach it:
        // right to a unit there, as a single cut quotient (the finer value's own error lies 12
        // places further on).
        u = bound::Bound::Below(-static_cast<double>(f) + 1e-11);
    } else if (finer != r || moved != r || f >= places) {
        // The cuts' difference with a quarter more, since the finer value is not the value meant
        // either; the constants' twice, since they may lie the other way.
        // RULED: a quarter, not twice: the finer value's own cuts lie 12 places further on, and a
        // doubled difference took the last place from a logarithm of a small cut quotient.
        const double cut = bin256::Log10Of(e.MinusIn(r, finer)) + std::log10(1.25);
        const double constants = bin256::Log10Of(e.MinusIn(moved, r)) + std::log10(2.0);
        u = bound::Bound::Below(bin256::Log10Sum(bin256::Log10Sum(cut, constants), -static_cast<double>(places)));
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const bound::Bound ua = BoundAt(argBounds, i); !ua.exact) {
            // An inexact argument moves the result by its error through the member's slope: as
            // far as the member moves at the edges of its bound, with a quarter more for what the
            // finer values leave.
            const std::optional<double> measured =
                argumentsMove ? MovedBy(e, run, args, i, ua.log10, finer) : std::nullopt;
            u = bound::Sum(u, bound::Bound::Below(measured ? *measured + std::log10(1.25)
                                                           : ua.log10 + bin256::Log10Of(r) + 1));
        }
    return u;
}

}  // namespace

bound::Bounded ShownExact(NumCore& engine, const Run& run, const std::string& r) {
    // The engine writes zero as empty text: that stays as it is.
    if (r.empty() || !NumCore::IsNumber(r)) return {r, {}};
    const auto zeroAsText = [](std::string t) { return t.empty() ? std::string("0") : t; };
    const std::string& value = r;
    const Run again = [&run, &zeroAsText](const Args& a) { return zeroAsText(run(a)); };
    const bound::Bound u = Exact(engine, again, {}, {}, value, false);
    return {bound::Shown(value, u), u};
}

namespace {

// A circular function or its inverse of the exact modes, computed in decimal: the engine's own
// bound of the same computation, and an inexact argument's move measured at the edges of its
// bound.
bound::Bound DecimalCircular(NumCore& e, const Run& run, const Args& args, const std::vector<bound::Bound>& argBounds,
                             const std::string& r) {
    const std::string again = Again(run, args);
    if (!NumCore::IsNumber(again)) return bound::Bound::Below(bin256::Log10Of(r) + 1);
    bound::Bound u = e.LastBound();
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const bound::Bound ua = BoundAt(argBounds, i); !ua.exact) {
            const std::optional<double> measured = MovedBy(e, run, args, i, ua.log10, r);
            u = bound::Sum(u, bound::Bound::Below(measured ? *measured + std::log10(1.25)
                                                           : ua.log10 + bin256::Log10Of(r) + 1));
        }
    return u;
}

}  // namespace

bool CircularInDoubles(const NumCore& engine, bool inverse) {
    return engine.NumberType() == Normal && (inverse || !engine.UsingTrigonometryExact());
}

bound::Bound Of(NumCore& engine, bool inDoubles, const Run& run, const Args& args,
                const std::vector<bound::Bound>& argBounds, const std::string& r) {
    return inDoubles ? Doubles(run, args, argBounds, r) : Exact(engine, run, args, argBounds, r, false);
}

bound::Bound OfMember(NumCore& engine, bool inDoubles, std::string_view member, const Run& run, const Args& args,
                      const std::vector<bound::Bound>& argBounds, const std::string& r) {
    if (engine.NumberType() != Normal && CircularNamed(member) != Circular::None) {
        const bound::Bound u = DecimalCircular(engine, run, args, argBounds, r);
        // An angle whose bound reaches across a pole leaves no digit of the value.
        if (!u.exact && u.log10 >= 0 && bound::MayBeZero(r, u))
            throw platform::RuntimeError(platform::errInvalidArgument, "No digit of the value is known from the angle");
        return u;
    }
    if (!inDoubles) return Exact(engine, run, args, argBounds, r, true);
    return Doubles(run, args, argBounds, r);
}

}  // namespace numcore::memberbound
