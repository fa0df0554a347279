// Powers: StepIn and GiperStepIn.
//
// A whole exponent gives the exact power. Without the DelMore cuts it is computed by squaring
// and multiplying on limbs: the pause record holds the power reached and its exponent, and a
// resume multiplies in the rest. With the cuts every product is cut, so the power is the chain
// of cut multiplications one factor at a time, as MuchIn makes them.
//
// Each power hands back its bound beside its text (LastBound): how far the cuts inside it (the
// long products, the roots of a fractional exponent, the reciprocal of a negative one) may have
// moved it from the power of its operands as given.
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

namespace {

void DropTrailingPoint(std::string& s) {
    if (!s.empty() && s.back() == '.') s.pop_back();
}

// A count from a pause record: a whole number from 0 to limit.
std::uint64_t RecordCount(const std::string& text, std::uint64_t limit) {
    pm::Decimal d;
    if (!pm::ParseDecimal(text, d) || d.negative || !d.IsInteger() || pm::ToCount(d.digits) > limit)
        throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit: " + text);
    return pm::ToCount(d.digits);
}

pm::Decimal RecordNumber(const std::string& text) {
    pm::Decimal d;
    if (!pm::ParseDecimal(text, d) || d.negative)
        throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit: " + text);
    return d;
}

// A paused power b^n holds b^k for a step 0 < k < n. With b trimmed (no trailing zero below its
// point) b^k has exactly k times b's fraction digits, and its logarithm is k log b.
void CheckPowerRecord(const pm::Decimal& b, std::uint64_t k, std::uint64_t n, const pm::Decimal& state) {
    bool fits = k > 0 && k < n && !state.negative && !state.digits.empty() && state.fraction == k * b.fraction;
    if (fits) {
        const double want = static_cast<double>(k) * pm::LeadingLog10(b.digits);
        fits = std::fabs(pm::LeadingLog10(state.digits) - want) <= 1e-7 + std::fabs(want) * 1e-12;
    }
    if (!fits)
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The pause record does not fit the power (step " + std::to_string(k) + ")");
}

bool IsOne(const pm::Decimal& d) { return d.fraction == 0 && d.digits.size() == 1 && d.digits[0] == 1; }

// An exponent of one however it is written ("1", "01", "1.0", "+1"): the power is its base, the
// base normalised as a text, never read into a number, written out and multiplied by one. Only
// a short exponent text is read.
bool IsPowerByOne(const std::string& exponent) {
    if (exponent.size() > 64) return false;
    pm::Decimal e;
    if (!pm::ParseDecimal(exponent, e) || e.negative) return false;
    pm::Trim(e);
    return IsOne(e);
}

std::int64_t Places(const std::string& t) { return bound::FractionDigits(t); }

// A text cut after `places` fraction digits, where it had more: below a unit there.
bound::Bound CutOf(std::int64_t placesBefore, std::int64_t places) {
    return placesBefore > places && places >= 0 ? bound::Cut(places) : bound::Bound{};
}

// Whether q is 1/p exactly (q a quotient that ended within its digits).
bool Reciprocal(const std::string& q, const std::string& p) {
    const pm::Decimal a = pm::ReadNumber(q), b = pm::ReadNumber(p);
    if (a.IsZero() || b.IsZero()) return false;
    pm::Decimal product{false, nk::Mul(a.digits, b.digits), a.fraction + b.fraction};
    pm::Trim(product);
    return IsOne(product);
}

// A relative error as the bound of a value with log10 |value| = lv.
bound::Bound Relative(double relative, double lv) {
    if (!(relative > 0)) return {};
    return bound::Bound::Below(std::log10(relative) + lv + 1e-9 * std::max(1.0, std::fabs(lv)));
}

// The relative error of a value of log10 |value| = lv with bound u.
double RelativeOf(const bound::Bound& u, double lv) {
    if (u.exact) return 0;
    return std::pow(10.0, std::min(u.log10 - lv, 300.0));
}

}  // namespace

std::function<void()> NumCore::StepCheck(bool flag) {
    return [this, flag] {
        if (PauseRequested(flag)) throw Interrupted{Interrupted::Pause};
        YieldNow();
        if (StopRequested()) throw Interrupted{Interrupted::Stop};
        if (PauseRequested(flag)) throw Interrupted{Interrupted::Pause};
    };
}

std::string NumCore::Interrupt(Operation& op, const Interrupted& i, const std::string& args, const std::string& mid,
                               const std::string& step) {
    if (i.kind == Interrupted::Stop) return op.Stop();
    if (i.kind == Interrupted::Done) return {};
    try {
        return op.Pause(args, mid, step);
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::StepIn(std::string Num, std::string Stp, bool ResumeCalc) {
    // In place and in slices: the base may be millions of digits long.
    text::PointInPlace(Num);
    text::PointInPlace(Stp);
    Operation op(*this, "StepIn", {Num, Stp});
    if (op.Refused()) return {};
    lastBound_ = {};
    try {
        DropTrailingPoint(Num);
        DropTrailingPoint(Stp);
        // Under the product cut the power is cut as every power is: it takes the road of powers.
        if (!ResumeCalc && !delMoreExist_ && IsPowerByOne(Stp)) return op.Finish(DelNull(std::move(Num)));
        const std::string signature = StepSignature(Num, Stp);
        if (iStepFS.empty()) iStepFS = signature;
        // Only the outermost power reports its steps.
        const bool owner = iStepFS == signature;
        std::string result;
        bound::Bound u;
        if (!PowerOf(op, Num, Stp, ResumeCalc, owner, result, u)) return {};
        lastBound_ = u;
        return op.Finish(std::move(result));
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::StepSignature(const std::string& Num, const std::string& Stp) {
    // A long base is named by its length and its ends: the signature is compared, never read
    // back, and a copy of millions of digits would be a long stretch without a pause.
    constexpr std::size_t kLong = 4096, kEnd = 64;
    if (Num.size() <= kLong) return Num + "_" + Stp;
    return std::to_string(Num.size()) + ":" + Num.substr(0, kEnd) + ":" + Num.substr(Num.size() - kEnd) + "_" + Stp;
}

bool NumCore::PowerOf(Operation& op, const std::string& Num, const std::string& Stp, bool resume, bool owner,
                      std::string& out, bound::Bound& u) {
    u = {};
    const pm::Decimal b = pm::ReadNumber(Num), e = pm::ReadNumber(Stp);
    if (e.IsZero()) {
        out = "1";  // 0^0 included
        return true;
    }
    if (b.IsZero()) {
        if (e.negative) throw platform::RuntimeError(platform::errDivisionByZero, "Zero to a negative power");
        out.clear();
        return true;
    }
    if (StopRequested()) {
        op.Stop();
        return false;
    }
    // The record names the signed operands in normal form, so that a resume keeps both signs.
    const std::string baseText = pm::Format(b), expText = pm::Format(e);
    pm::Decimal magnitude = e;
    magnitude.negative = false;
    const std::string positive = pm::Format(magnitude);
    std::string p;
    if (magnitude.IsInteger()) {
        if (!IntegerPower(op, baseText, positive, [&] { return "StepIn (" + baseText + "," + expText + ")"; }, resume,
                          owner, p, u))
            return false;
    } else {
        if (!FractionalPower(op, baseText, positive, [&] { return "StepInDec (" + baseText + "," + expText + ")"; },
                             resume, p, u))
            return false;
    }
    if (!e.negative) {
        out = std::move(p);
        return true;
    }
    out = DevideIn("1", p, devExact_);
    if (NestedFailed()) return false;
    // The reciprocal cut after DevExact digits, of a power that may itself be cut.
    if (u.exact) {
        u = Reciprocal(out, p) ? bound::Bound{} : bound::Cut(std::max<std::int64_t>(devExact_, Places(out)));
    } else {
        u = bound::Quotient(bound::Bound{}, bound::Log10Of(p), u, bound::Log10Of(out), Places(out), devExact_);
    }
    return true;
}

bool NumCore::IntegerPower(Operation& op, const std::string& Num, const std::string& Stp, const PauseName& args,
                           bool resume, bool owner, std::string& out, bound::Bound& u) {
    pm::Decimal b = pm::ReadNumber(Num);
    const pm::Decimal e = pm::ReadNumber(Stp);
    const bool negative = b.negative && (e.digits[0] % 2 == 1);
    b.negative = false;
    const std::uint64_t n = pm::ToCount(e.digits);
    if (IsOne(b)) {
        out = negative ? "-1" : "1";
        return true;
    }
    if (digitlimit::PowerPastLimit(pm::LeadingLog10(b.digits), b.fraction, n))
        throw platform::RuntimeError(platform::errOverflow, "The power has too many digits");
    if (delMoreExist_) return RepeatedPower(op, pm::Format(b), negative, n, args, resume, owner, out, u);

    std::uint64_t done = 0;
    pm::Decimal reached{false, nk::Natural{1}, 0};
    if (resume) {
        done = RecordCount(stepCalculate_, n);
        reached = RecordNumber(midResult_);
        CheckPowerRecord(b, done, n, reached);
    }
    const std::uint64_t m = n - done;
    const bool yields = n >= 4;
    nk::Natural acc{1};
    std::uint64_t j = 0;  // acc = b^j, j running through the leading bits of m
    int bit = 63;
    while (bit > 0 && !((m >> bit) & 1)) --bit;
    for (; m > 0 && bit >= 0; --bit) {
        if (j) {
            acc = nk::Mul(acc, acc);
            j *= 2;
        }
        if ((m >> bit) & 1) {
            acc = nk::Mul(acc, b.digits);
            ++j;
        }
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        // A pause needs work left: a record is always of a step short of the exponent.
        if (j < m && PauseRequested(iStep)) {
            pm::Decimal power{false, nk::Mul(reached.digits, acc), reached.fraction + j * b.fraction};
            pm::Trim(power);
            saverNum_ = true;
            op.Pause(args(), pm::Format(power), std::to_string(done + j));
            return false;
        }
        if (yields) YieldNow();
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        if (owner && iStep)
            Progress(iStep, static_cast<float>(static_cast<double>(done + j) / static_cast<double>(n) * 1000.0));
    }
    pm::Decimal r{negative, nk::Mul(reached.digits, acc), reached.fraction + m * b.fraction};
    pm::Trim(r);
    out = pm::Format(r);
    return true;
}

std::int32_t NumCore::RootChainGuard(std::size_t k) {
    return static_cast<std::int32_t>(3 + std::ceil(std::log10(9.0 * static_cast<double>(k) + 1)));
}

std::int32_t NumCore::ChainCut(std::int32_t much, const std::string& base, std::uint64_t n) {
    // RULED: the products are cut after guard digits beyond DelMoreMuch, as many as the cuts
    // carried on by the factors after them may cost (the base's n - 1 powers summed), so that
    // the power cut after DelMoreStep digits keeps them right.
    const double cost = std::log10(static_cast<double>(n)) +
                        static_cast<double>(n - 1) * std::max(0.0, bound::Log10Of(base));
    if (much >= 0 && cost < 1e6) return much + static_cast<std::int32_t>(std::ceil(cost)) + 1;
    return much;
}

bool NumCore::RepeatedPower(Operation& op, const std::string& base, bool negative, std::uint64_t n,
                            const PauseName& args, bool resume, bool owner, std::string& out, bound::Bound& u) {
    std::string product = "1";
    std::uint64_t a = 0;
    const double lb = bound::Log10Of(base);
    const std::int32_t much = delMoreMuch_;
    struct Restore {
        std::int32_t& much;
        std::int32_t value;
        ~Restore() { much = value; }
    } restore{delMoreMuch_, much};
    delMoreMuch_ = ChainCut(much, base, n);
    // Each product cut after DelMoreMuch digits adds below a unit there; the error before it
    // goes on times the base.
    const std::int64_t baseplaces = Places(base);
    double lg = -std::numeric_limits<double>::infinity();
    if (resume) {
        a = RecordCount(stepCalculate_, n);
        RecordNumber(midResult_);
        product = midResult_;
        // The record holds the product, not its bound: as if each step before had been cut.
        if (much >= 0 && static_cast<double>(baseplaces) * static_cast<double>(a) > much)
            lg = -static_cast<double>(much) + std::log10(static_cast<double>(a)) +
                 static_cast<double>(a) * std::max(0.0, lb);
    }
    while (a < n) {
        ++a;
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        if (a % 10 == 0) YieldNow();
        const std::int64_t before = Places(product) + baseplaces;
        product = MuchIn(product, base);
        if (NestedFailed()) return false;
        lg = lg + lb;
        if (const bound::Bound cut = CutOf(before, text::KeptPlaces(product, delMoreMuch_)); !cut.exact)
            lg = bound::Log10Sum(lg, cut.log10);
        if (PauseRequested(iStep)) {
            saverNum_ = true;
            op.Pause(args(), product, std::to_string(a));
            return false;
        }
        if (a % 4 == 0) YieldNow();
        if (owner && iStep)
            Progress(iStep, static_cast<float>(static_cast<double>(a) / static_cast<double>(n) * 1000.0));
    }
    DropTrailingPoint(product);
    const std::int32_t kept = text::KeptPlaces(product, delMoreStep_);
    if (const bound::Bound cut = CutOf(Places(product), kept); !cut.exact) lg = bound::Log10Sum(lg, cut.log10);
    product = DelNull(text::CutFraction(product, kept));
    out = negative && !product.empty() ? "-" + product : product;
    u = std::isfinite(lg) ? bound::Bound::Below(lg + 1e-9 * std::max(1.0, std::fabs(lg))) : bound::Bound{};
    return true;
}

bool NumCore::FractionalPower(Operation& op, const std::string& Num, const std::string& Stp, const PauseName& args,
                              bool resume, std::string& out, bound::Bound& u) {
    const pm::Decimal b = pm::ReadNumber(Num);
    if (b.negative)
        throw platform::RuntimeError(platform::errInvalidArgument, "A fractional power of a negative number");
    const std::string whole = IntPart(Stp), digits = FracPart(Stp);
    const std::size_t k = digits.size();
    // A resumed exact power is computed again: the same digits come out.
    if (ExactFractionalPower(op, b, Num, whole, digits, args, out, u)) return !NestedFailed();
    if (NestedFailed()) return false;
    // Past the reach of the exact root: b^(I.d1d2...dk) = b^I * (b^(1/10))^d1 * (b^(1/100))^d2 * ...
    // RULED: the roots and the products of the chain take guard digits beyond RadExact and
    // DelMoreMuch, as many as the chain's cuts may cost, so that the power keeps the places
    // its settings ask; the bound tells how many of its digits are right.
    const RootChainDigits guarded(*this, k);
    const double rootCut = std::pow(10.0, -static_cast<double>(radExact_));
    // Relative errors: of the last root (of b^(1/10^i)) and of the product so far.
    double rootError = 0, productError = 0;
    std::string product = "1", q, root = Num;
    std::size_t next = 1;
    if (resume) {
        std::string parts[3];
        std::size_t at = 0, part = 0;
        for (; part < 3; ++part) {
            const auto space = midResult_.find(' ', at);
            if (part < 2 && space == std::string::npos) break;
            parts[part] = midResult_.substr(at, part < 2 ? space - at : std::string::npos);
            at = space + 1;
        }
        if (part < 3) throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit");
        for (auto& t : parts) RecordNumber(ToPoint(t));
        product = parts[0];
        q = parts[1];
        root = parts[2];
        next = static_cast<std::size_t>(RecordCount(stepCalculate_, k)) + 1;
        // The record holds the values, not their errors: as large as the steps before could make them.
        const double smallest = std::min(1.0, std::pow(10.0, bound::Log10Of(root)));
        rootError = 2 * rootCut / smallest;
        productError = 9.0 * static_cast<double>(next) * 2 * rootError;
    } else {
        q = StepIn(Num, whole.empty() ? "0" : whole);
        if (NestedFailed()) return false;
    }
    const double qError = resume ? 2 * rootCut : RelativeOf(lastBound_, bound::Log10Of(q));
    for (std::size_t i = next; i <= k; ++i) {
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        Progress(iStepDec, static_cast<float>(static_cast<double>(i) / static_cast<double>(k) * 1000.0));
        const std::string square = RadicalIn(root, "2", radExact_);
        if (NestedFailed()) return false;
        root = RadicalIn(square, "5", radExact_);
        if (NestedFailed()) return false;
        // Each root is cut below a unit of its last place kept: relative to its value.
        rootError = (rootError / 2 + rootCut / std::pow(10.0, bound::Log10Of(square))) / 5 +
                    rootCut / std::pow(10.0, bound::Log10Of(root));
        const std::string factor = StepIn(root, std::string(1, digits[i - 1]));
        if (NestedFailed()) return false;
        const double lf = bound::Log10Of(factor);
        const double factorError = (digits[i - 1] - '0') * rootError + RelativeOf(lastBound_, lf);
        const std::int64_t before = Places(product) + Places(factor);
        product = MuchIn(product, factor);
        if (NestedFailed()) return false;
        productError += factorError + RelativeOf(CutOf(before, delMoreExist_ ? delMoreMuch_ : -1), bound::Log10Of(product));
        if (PauseRequested(iStepDec)) {
            op.Pause(args(), product + " " + q + " " + root, std::to_string(i));
            return false;
        }
    }
    const std::int64_t before = Places(product) + Places(q);
    out = MuchIn(product, q);
    if (NestedFailed()) return false;
    out = DelNull(out);
    const double lo = bound::Log10Of(out);
    // The first-order sum of the relative errors, with a hundredth more for their products.
    const double relative = (productError + qError) * 1.01 + RelativeOf(CutOf(before, delMoreExist_ ? delMoreMuch_ : -1), lo);
    u = Relative(relative, lo);
    iStepX = false;
    return true;
}

bool NumCore::ExactFractionalPower(Operation& op, const pm::Decimal& b, const std::string& Num,
                                   const std::string& whole, const std::string& digits, const PauseName& args,
                                   std::string& out, bound::Bound& u) {
    // b^(E / 10^k) = (b^p)^(1/q) with p/q the exponent in lowest terms: the root of the exact
    // power, truncated to RadExact fraction digits, is the true value.
    const std::size_t k = digits.size();
    if (k == 0 || k > 18 || whole.size() > 18) return false;
    std::uint64_t q = 1;
    for (std::size_t i = 0; i < k; ++i) q *= 10;
    const std::uint64_t I = whole.empty() ? 0 : std::stoull(whole), d = std::stoull(digits);
    if (I > (std::numeric_limits<std::uint64_t>::max() - d) / q) return false;
    std::uint64_t p = I * q + d;
    const std::uint64_t g = std::gcd(p, q);
    p /= g;
    q /= g;
    const std::size_t m = radExact_ > 0 ? static_cast<std::size_t>(radExact_) : 0;
    const double perFactor = std::max(pm::LeadingLog10(b.digits), static_cast<double>(b.fraction)) + 1;
    // The power and the scaled radicand must stay of a size worked through in moments.
    constexpr double kReach = 200'000;
    if (static_cast<double>(p) * perFactor + static_cast<double>(q) * static_cast<double>(m + 1) > kReach)
        return false;
    int steps = 0;
    const auto cp = [this, &steps] {
        Progress(iStepDec, static_cast<float>(1000.0 * (1.0 - 1.0 / (2.0 + ++steps))));
        StepCheck(iStepDec)();
    };
    try {
        if (StopRequested()) throw Interrupted{Interrupted::Stop};
        const pm::Decimal power{false, pm::Pow(b.digits, p), b.fraction * p};
        cp();
        pm::Decimal r{false, pm::RootDigits(power, q, m, cp), m};
        pm::Trim(r);
        out = pm::Format(r);
        // Truncated after m digits: below a unit there.
        u = bound::Cut(static_cast<std::int64_t>(m));
    } catch (const Interrupted& i) {
        out.clear();
        if (i.kind == Interrupted::Stop) {
            op.Stop();
        } else {
            // The record of the chain's first step: a resume computes the power again.
            pm::Decimal first{false, pm::Pow(b.digits, I), b.fraction * I};
            pm::Trim(first);
            const std::string firstText = pm::Format(first);
            op.Pause(args(), "1 " + (firstText.empty() ? std::string("0") : firstText) + " " + Num, "0");
        }
    }
    iStepX = false;
    return true;
}

std::string NumCore::GiperStepIn(std::string& Num, std::string& GStep, bool ResumeCalc) {
    Operation op(*this, "GiperStepIn", {Num, GStep});
    if (op.Refused()) return {};
    lastBound_ = {};
    try {
        ToPoint(Num);
        ToPoint(GStep);
        const pm::Decimal b = pm::ReadNumber(Num), h = pm::ReadNumber(GStep);
        if (!h.IsInteger() || h.negative)
            throw platform::RuntimeError(platform::errInvalidArgument, "The height of a power tower is a whole number from 0");
        if (b.negative)
            throw platform::RuntimeError(platform::errInvalidArgument, "A power tower needs a base from 0");
        if (MainFormCalls() && iGiperStep) ProgressType("LOAD");
        const std::uint64_t height = pm::ToCount(h.digits);
        std::uint64_t s = 0;
        std::string v = "1";  // the tower of height 0
        if (ResumeCalc) {
            s = RecordCount(stepCalculate_, height);
            RecordNumber(midResult_);
            v = midResult_;
        }
        const std::string base = pm::Format(b);
        // Each step b^v carries the bound of v through the exponent (b^v ln b dv) beside its own.
        bound::Bound u;
        // The record holds the value, not its bound: as though its last power had been cut
        // like the one before it.
        if (ResumeCalc && s > 0 && Places(v) > 0) u = bound::Bound::Below(bound::Log10Of(v) - radExact_ + 2);
        while (s < height) {
            ++s;
            if (StopRequested()) return op.Stop();
            const std::string exponent = v;
            v = StepIn(base, exponent);
            if (NestedFailed()) return {};
            u = bound::Power(base, bound::Bound{}, exponent, u, v.empty() ? "0" : v, lastBound_);
            if (PauseRequested(iGiperStep))
                return op.Pause("GiperStepIn (" + Num + "," + GStep + ")", v, std::to_string(s));
            if (iGiperStep)
                Progress(iGiperStep, static_cast<float>(static_cast<double>(s) * 1000.0 / static_cast<double>(height)));
        }
        DropTrailingPoint(v);
        if (iGiperStep) ProgressType("HIDE");
        active_.clear();  // no ActiveChange of its own: the powers raised theirs
        lastBound_ = u;
        return v;
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::GiperStepIn(const std::string& Num, const std::string& GStep, bool ResumeCalc) {
    std::string n = Num, g = GStep;
    return GiperStepIn(n, g, ResumeCalc);
}

}  // namespace numcore
