// The proof of a pause record before it resumes.
//
// A saved calculation comes back from a file the user names, and its check line is a hash anyone
// can compute again, so every record is proved by arithmetic as well: the step against the
// arguments, the state's length against the step, and the state's value wherever the record
// pins it. What each operation's proof covers:
//
// - SummIn, MinusIn: the step is a column count within the operands' columns and the state has
//   one digit per completed column. The resume computes those digits again from the operands and
//   compares them; the carry into the next column is not in the record (it follows from the
//   operands).
// - MuchIn: the step is a position within the multiplier and every partial product is digits no
//   longer than a product of the operands. The resume compares the sum of the partial products
//   done with the operands' product modulo a prime.
// - DevideIn, ModIn: the resume divides again from line 1. The state (the whole quotient, once
//   the division has passed the point) is checked for its form and length only and never
//   reaches the result; the remainder is not in the record.
// - LogarifmIn: computed again from line 1; the state, the whole part, is checked for its form
//   and length.
// - RadicalIn, a whole degree: computed again from line 1; the state is proved all the same: the
//   first estimate of the root, or the whole root r with r^n <= x < (r+1)^n.
// - RadicalIn, a fractional degree: the digits found so far, r, bracket the radicand at their
//   places: r^n <= x < (r+u)^n, u one unit of r's last place, with the engine's own powers.
// - StepIn, a whole exponent: b^k, proved modulo three primes near 2^62 against b^k; with a
//   fractional base under the product cuts the state is a chain of cut products, no exact
//   power: it is bounded by b^k and otherwise taken as written.
// - StepInDec: the whole power b^I is proved as above; the chain's root and product are
//   computed again for the steps done (a few roots at RadExact digits, far less than b^I).
// - GiperStepIn, a whole base: the tower of height s, proved modulo the primes against
//   b^(tower of height s - 1), which is computed exactly. A fractional base takes fractional
//   powers: bounded by the tower in doubles, otherwise taken as written.
// - FactorialIn, FactorialDBLIn: the product of the factors done, proved modulo the primes and
//   by its number of digits.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

namespace {

using Fault = NumCore::RecordFault;
using Proof = NumCore::RecordProof;

Proof Refuse(Fault fault, std::string detail = {}) { return Proof{fault, std::move(detail)}; }

// Residues modulo p = 2^s - c, three primes below 2^63: a changed state passes all three with a
// chance of about 2^-185.
struct Modulus {
    std::uint64_t p;
    int s;
    std::uint64_t c;
};
constexpr Modulus kModuli[] = {
    {(std::uint64_t{1} << 61) - 1, 61, 1},
    {(std::uint64_t{1} << 62) - 57, 62, 57},
    {(std::uint64_t{1} << 63) - 25, 63, 25},
};

std::uint64_t Reduce(unsigned __int128 x, const Modulus& m) {
    const unsigned __int128 mask = (static_cast<unsigned __int128>(1) << m.s) - 1;
    while (x >> m.s) x = (x >> m.s) * m.c + (x & mask);
    auto r = static_cast<std::uint64_t>(x);
    if (r >= m.p) r -= m.p;
    return r;
}

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, const Modulus& m) {
    return Reduce(static_cast<unsigned __int128>(a) * b, m);
}

std::uint64_t PowMod(std::uint64_t b, std::uint64_t e, const Modulus& m) {
    std::uint64_t r = 1 % m.p;
    b %= m.p;
    for (; e; e >>= 1) {
        if (e & 1) r = MulMod(r, b, m);
        b = MulMod(b, b, m);
    }
    return r;
}

std::uint64_t Residue(const nk::Natural& a, const Modulus& m) {
    std::uint64_t r = 0;
    for (std::size_t i = a.size(); i-- > 0;) r = Reduce(static_cast<unsigned __int128>(r) * nk::kBase + a[i], m);
    return r;
}

// A product of `count` factors first, first - 2, ... (first - 2 (count - 1) >= 1), or of
// 1, 2, ..., count when step is 1 upwards.
std::uint64_t SequenceResidue(std::uint64_t first, std::int64_t delta, std::uint64_t count, const Modulus& m) {
    std::uint64_t r = 1, f = first;
    for (std::uint64_t i = 0; i < count; ++i) {
        r = MulMod(r, f % m.p, m);
        f = static_cast<std::uint64_t>(static_cast<std::int64_t>(f) + delta);
    }
    return r;
}

// A whole number of d digits has log10 in [d - 1, d): lg is an estimate good to a few units in
// its last places.
bool FitsDigits(std::size_t digits, long double lg) {
    const long double tol = 1e-6L + std::fabs(lg) * 1e-12L;
    return digits > 0 && static_cast<long double>(digits) - 1 <= lg + tol && lg < static_cast<long double>(digits) + tol;
}

bool Number(std::string text, pm::Decimal& out) {
    ToPoint(text);
    return pm::ParseDecimal(text, out);
}

// A step as the engine writes it: decimal digits, within 0 .. limit.
enum class Count { Fits, Form, Past };
Count ReadCount(std::string_view text, std::uint64_t limit, std::uint64_t& out) {
    if (text.empty() || text.size() > 18 || !text::AllDigits(text)) return Count::Form;
    out = std::stoull(std::string(text));
    return out > limit ? Count::Past : Count::Fits;
}

Proof CountFault(Count c, const std::string& step) {
    return Refuse(c == Count::Form ? Fault::StepForm : Fault::StepPastEnd, step);
}

// A state that is a whole number in normal form: digits, no leading zero.
bool WholeDigits(std::string_view s) { return !s.empty() && text::AllDigits(s) && (s.size() == 1 || s[0] != '0'); }

// The digits of a number text, sign and point left out.
std::size_t DigitLength(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += c >= '0' && c <= '9';
    return n;
}
std::size_t IntegerPartLength(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return std::min(s.find('.'), s.size());
}
std::size_t FractionLength(std::string_view s) {
    const auto point = s.find('.');
    return point == std::string_view::npos ? 0 : s.size() - point - 1;
}

double Log10Of(const pm::Decimal& d) {
    return pm::LeadingLog10(d.digits) - static_cast<double>(d.fraction);
}

// The state b^k of a whole power: in normal form, k times b's fraction digits, as many digits as
// k log10 b gives, and b^k modulo the primes. b trimmed, neither 0 nor 1.
Proof ExactPower(const pm::Decimal& b, std::uint64_t k, const std::string& state) {
    pm::Decimal s;
    if (!pm::ParseDecimal(state, s) || s.negative || pm::Format(s) != state || s.IsZero())
        return Refuse(Fault::StateForm);
    const long double lg = static_cast<long double>(k) * pm::LeadingLog10(b.digits);
    if (s.fraction != k * b.fraction || !FitsDigits(nk::DigitCount(s.digits), lg)) return Refuse(Fault::StateLength);
    for (const Modulus& m : kModuli)
        if (Residue(s.digits, m) != PowMod(Residue(b.digits, m), k, m)) return Refuse(Fault::StateValue);
    return {};
}

// The state of a chain of k products each cut after `cut` fraction digits, starting from 1 with
// factor b: never above b^k (a cut only drops digits), and for b >= 1 not below it by more than
// k cuts can take.
Proof CutPower(const pm::Decimal& b, std::uint64_t k, const std::string& state, std::int32_t cut,
               std::int32_t finalCut = -1) {
    pm::Decimal s;
    if (!pm::ParseDecimal(state, s) || s.negative) return Refuse(Fault::StateForm);
    if (cut >= 0 && s.fraction > static_cast<std::size_t>(cut)) return Refuse(Fault::StateLength);
    if (s.IsZero()) return {};
    const double want = static_cast<double>(k) * Log10Of(b), got = Log10Of(s);
    const double tol = 1e-9 + std::fabs(want) * 1e-12;
    if (got > want + tol) return Refuse(Fault::StateLength);
    double loss = static_cast<double>(k) * std::pow(10.0, -static_cast<double>(std::max(cut, 0)));
    if (finalCut >= 0) loss += std::pow(10.0, -static_cast<double>(finalCut));
    if (Log10Of(b) >= 0 && loss <= 0.5 && got < want + std::log10(1 - loss) - tol) return Refuse(Fault::StateValue);
    return {};
}

// Restores the engine fields the proof's own calls to the operations change. Active goes back
// after every call (a finished operation empties it), unless the user set "STOP" meanwhile.
class ReplayScope {
public:
    explicit ReplayScope(NumCore& e) : e_(e), stepFS_(e.iStepFS), stepX_(e.iStepX), active_(e.Active()) {}
    ~ReplayScope() {
        e_.iStepFS = stepFS_;
        e_.iStepX = stepX_;
        Ended();
    }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
    // After a call: whether it finished; Active is put back.
    bool Ended() {
        if (e_.Active() != active_ && e_.Active() != "STOP") e_.Active(active_);
        return e_.LastStatus() == numcore::OperationStatus::Ok;
    }
    bool Stopped() const { return e_.Active() == "STOP" || e_.LastStatus() == numcore::OperationStatus::Cancelled; }

private:
    NumCore& e_;
    std::string stepFS_;
    bool stepX_;
    std::string active_;
};

}  // namespace

NumCore::RecordProof NumCore::ProvePauseRecord(const std::string& operation, const std::vector<std::string>& arguments,
                                               const std::string& mid, const std::string& step) {
    struct Shape {
        const char* name;
        std::size_t arguments;
    };
    static constexpr Shape kShapes[] = {
        {"SummIn", 2}, {"MinusIn", 2},     {"MuchIn", 2},      {"StepIn", 2},      {"RadicalIn", 3},
        {"DevideIn", 3}, {"LogarifmIn", 3}, {"FactorialIn", 1}, {"ModIn", 2},       {"GiperStepIn", 2},
        {"FactorialDBLIn", 1}, {"StepInDec", 2},
    };
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (operation == s.name) shape = &s;
    if (!shape) return Refuse(Fault::UnknownOperation, operation);
    if (arguments.size() != shape->arguments) return Refuse(Fault::ArgumentCount, std::to_string(shape->arguments));
    std::vector<pm::Decimal> a(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The third field is the digits asked for, read as the resume reads it.
        if (i == 2) {
            const double v = std::trunc(platform::Val(arguments[i]));
            if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return Refuse(Fault::Argument, arguments[i]);
            continue;
        }
        if (!Number(arguments[i], a[i])) return Refuse(Fault::Argument, arguments[i]);
    }
    const std::string name = shape->name;
    const auto exactArg = [&] { return static_cast<std::int32_t>(std::trunc(platform::Val(arguments[2]))); };

    if (name == "SummIn" || name == "MinusIn") {
        // a + b or a - b: columns of the sum when the signs agree, of the difference otherwise.
        const bool n0 = a[0].negative && !a[0].IsZero(), n1 = a[1].negative && !a[1].IsZero();
        const bool sum = name == "SummIn" ? n0 == n1 : n0 != n1;
        const std::uint64_t columns = std::max(IntegerPartLength(arguments[0]), IntegerPartLength(arguments[1])) +
                                      std::max(FractionLength(arguments[0]), FractionLength(arguments[1])) + 1;
        std::uint64_t k = 0;
        const Count c = ReadCount(step, sum ? columns : columns + 1, k);
        if (c != Count::Fits) return CountFault(c, step);
        if (!sum && k == 0) return Refuse(Fault::StepForm, step);
        if (!text::AllDigits(mid)) return Refuse(Fault::StateForm);
        if (mid.size() != (sum ? k : k - 1)) return Refuse(Fault::StateLength);
        return {};
    }
    if (name == "MuchIn") {
        const std::size_t la = DigitLength(arguments[0]), lb = DigitLength(arguments[1]);
        const std::size_t H = std::min(la, lb);
        if (step != "-1") {
            std::uint64_t k = 0;
            const Count c = ReadCount(step, H == 0 ? 0 : H - 1, k);
            if (c != Count::Fits) return CountFault(c, step);
        }
        std::size_t entries = 0, at = 0;
        for (;;) {
            const std::size_t end = mid.find('\\', at);
            const std::string_view entry = std::string_view(mid).substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!text::AllDigits(entry)) return Refuse(Fault::StateForm);
            if (entry.size() > la + lb + 1 || ++entries > H + 1) return Refuse(Fault::StateLength);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return {};
    }
    if (name == "DevideIn" || name == "ModIn") {
        const std::uint64_t dividend = arguments[0].size() + arguments[1].size() + 2;
        const bool integerPhase = step.rfind("1=", 0) == 0;
        if (!integerPhase && !(name == "DevideIn" && step.rfind("2=", 0) == 0)) return Refuse(Fault::StepForm, step);
        std::uint64_t k = 0;
        const std::uint64_t limit = integerPhase ? dividend : static_cast<std::uint64_t>(std::max(exactArg(), 0));
        const Count c = ReadCount(std::string_view(step).substr(2), limit, k);
        if (c != Count::Fits) return CountFault(c, step);
        if (k == 0) return Refuse(Fault::StepForm, step);
        if (!mid.empty() && !WholeDigits(mid)) return Refuse(Fault::StateForm);
        if (mid.size() > dividend) return Refuse(Fault::StateLength);
        return {};
    }
    if (name == "LogarifmIn") {
        const bool whole = step == "1=0";
        if (!whole && step != "2=1") return Refuse(Fault::StepForm, step);
        if (!whole && exactArg() <= 0) return Refuse(Fault::StepPastEnd, step);
        const std::string_view digits = std::string_view(mid).substr(0, mid.size() - (whole || mid.empty() ? 0 : 1));
        if (!WholeDigits(digits) || (!whole && mid.back() != '.')) return Refuse(Fault::StateForm);
        const double x = Log10Of(a[0]), b = Log10Of(a[1]);
        const double estimate = std::fabs(x / b);
        if (!a[0].IsZero() && !a[1].IsZero() && std::isfinite(estimate) &&
            static_cast<double>(digits.size()) > std::floor(std::log10(std::max(estimate, 1.0))) + 2)
            return Refuse(Fault::StateLength);
        return {};
    }
    if (name == "FactorialIn" || name == "FactorialDBLIn") {
        const pm::Decimal& nd = a[0];
        if (nd.negative || !nd.IsInteger()) return Refuse(Fault::Argument, arguments[0]);
        const std::uint64_t n = pm::ToCount(nd.digits);
        const bool single = name == "FactorialIn";
        // n! pauses at m! for 0 < m < n; n!! at the product of its first i factors n, n - 2, ...
        const std::uint64_t count = single ? (n == 0 ? 0 : n - 1) : (n + 1) / 2;
        if (n > (std::uint64_t{1} << 40)) return Refuse(Fault::Argument, arguments[0]);
        std::uint64_t i = 0;
        const Count c = ReadCount(step, count, i);
        if (c != Count::Fits) return CountFault(c, step);
        if (single && i == 0) return Refuse(Fault::StepForm, step);
        if (!WholeDigits(mid) || mid == "0") return Refuse(Fault::StateForm);
        const long double ln10 = std::log(10.0L);
        const long double lg =
            single ? std::lgamma(static_cast<long double>(i) + 1) / ln10
                   : static_cast<long double>(i) * std::log10(2.0L) +
                         (std::lgamma(static_cast<long double>(n) / 2 + 1) -
                          std::lgamma(static_cast<long double>(n) / 2 - static_cast<long double>(i) + 1)) / ln10;
        if (!FitsDigits(mid.size(), lg)) return Refuse(Fault::StateLength);
        const nk::Natural state = nk::Parse(mid);
        for (const Modulus& m : kModuli) {
            const std::uint64_t want = single ? SequenceResidue(1, 1, i, m) : SequenceResidue(n, -2, i, m);
            if (Residue(state, m) != want) return Refuse(Fault::StateValue);
        }
        return {};
    }
    if (name == "StepIn" || name == "StepInDec") {
        pm::Decimal b = a[0], e = a[1];
        pm::Trim(b);
        pm::Trim(e);
        e.negative = false;
        if (e.IsInteger() != (name == "StepIn")) return Refuse(Fault::Argument, arguments[1]);
        // A zero or one base, or a zero exponent, gives its result at once: no record is read.
        b.negative = false;
        if (e.IsZero() || b.IsZero() || (b.IsInteger() && b.digits.size() == 1 && b.digits[0] == 1)) return {};
        if (name == "StepIn") {
            const std::uint64_t n = pm::ToCount(e.digits);
            std::uint64_t k = 0;
            if (!delMoreExist_ || b.IsInteger()) {
                // Without the cuts, or with a whole base that they leave whole: the exact power.
                // Squaring pauses short of the exponent; the cuts' chain also after its last factor.
                const Count c = ReadCount(step, delMoreExist_ ? n : n - 1, k);
                if (c != Count::Fits) return CountFault(c, step);
                if (k == 0) return Refuse(Fault::StepForm, step);
                return ExactPower(b, k, mid);
            }
            const Count c = ReadCount(step, n, k);
            if (c != Count::Fits) return CountFault(c, step);
            return CutPower(b, k, mid, ChainCut(delMoreMuch_, pm::Format(b), n));
        }
        // The chain "product q root": q = b^I, the steps' roots b^(1/10^i) and their product.
        if (a[0].negative && !a[0].IsZero()) return Refuse(Fault::Argument, arguments[0]);
        // The exponent's digits as the power reads them: in normal form.
        const std::string stp = pm::Format(e);
        const std::string whole = IntPart(stp), digits = FracPart(stp);
        std::uint64_t i = 0;
        const Count c = ReadCount(step, digits.size(), i);
        if (c != Count::Fits) return CountFault(c, step);
        std::string parts[3];
        std::size_t at = 0;
        for (int p = 0; p < 3; ++p) {
            const std::size_t space = p < 2 ? mid.find(' ', at) : std::string::npos;
            if (p < 2 && space == std::string::npos) return Refuse(Fault::StateForm);
            parts[p] = mid.substr(at, p < 2 ? space - at : std::string::npos);
            at = space + 1;
        }
        for (auto& part : parts) {
            pm::Decimal d;
            if (!pm::ParseDecimal(part, d) || d.negative) return Refuse(Fault::StateForm);
        }
        // The chain ran with its guard digits beyond the settings: the proof takes them too.
        const RootChainDigits guard(*this, digits.size());
        const std::uint64_t I = whole.empty() ? 0 : pm::ToCount(pm::ReadNumber(whole).digits);
        if (I == 0) {
            if (parts[1] != "1") return Refuse(Fault::StateValue);
        } else if (!delMoreExist_ || b.IsInteger()) {
            if (Proof p = ExactPower(b, I, parts[1]); !p) return p;
        } else if (!ExactPower(b, I, parts[1])) {
            // Under the cuts the chain's power is cut, and cut again at the end; the record of
            // the exact root's first step holds the exact power.
            if (Proof p = CutPower(b, I, parts[1], ChainCut(delMoreMuch_, pm::Format(b), I), delMoreStep_); !p)
                return p;
        }
        // The roots and their product, computed again for the steps done: the same calls give the
        // same digits.
        if (parts[2].size() > arguments[0].size() + 2 * static_cast<std::size_t>(std::max(radExact_, 0)) + 4)
            return Refuse(Fault::StateLength);
        ReplayScope scope(*this);
        const auto failed = [&] { return Refuse(scope.Stopped() ? Fault::Cancelled : Fault::StateValue); };
        std::string product = "1", root = pm::Format(b);
        for (std::uint64_t j = 1; j <= i; ++j) {
            const std::string half = RadicalIn(root, "2", radExact_);
            if (!scope.Ended()) return failed();
            root = RadicalIn(half, "5", radExact_);
            if (!scope.Ended()) return failed();
            const std::string power = StepIn(root, std::string(1, digits[j - 1]));
            if (!scope.Ended()) return failed();
            product = MuchIn(product, power);
            if (!scope.Ended()) return failed();
        }
        if (parts[0] != product || parts[2] != root) return Refuse(Fault::StateValue);
        return {};
    }
    if (name == "GiperStepIn") {
        const pm::Decimal& h = a[1];
        pm::Decimal b = a[0];
        pm::Trim(b);
        if (!h.IsInteger() || h.negative) return Refuse(Fault::Argument, arguments[1]);
        if (b.negative) return Refuse(Fault::Argument, arguments[0]);
        const std::uint64_t height = pm::ToCount(h.digits);
        std::uint64_t s = 0;
        const Count c = ReadCount(step, height, s);
        if (c != Count::Fits) return CountFault(c, step);
        if (s == 0) return mid == "1" ? Proof{} : Refuse(Fault::StateValue);
        pm::Decimal v;
        if (!pm::ParseDecimal(mid, v) || v.negative) return Refuse(Fault::StateForm);
        if (b.IsZero() || (b.IsInteger() && b.digits.size() == 1 && b.digits[0] == 1)) {
            // 0, 1, 0, 1, ... and 1, 1, 1, ...: the zero power is written as empty text.
            const std::string want = b.IsZero() && s % 2 == 1 ? "" : "1";
            return mid == want ? Proof{} : Refuse(Fault::StateValue);
        }
        if (s == 1) return mid == pm::Format(b) ? Proof{} : Refuse(Fault::StateValue);
        if (b.IsInteger()) {
            // The tower of height s - 1, exactly: its own size is the logarithm of the state's.
            const double lb = pm::LeadingLog10(b.digits);
            nk::Natural below = b.digits;
            for (std::uint64_t j = 2; j < s; ++j) {
                if (nk::DigitCount(below) > 12 ||
                    static_cast<double>(pm::ToCount(below)) * lb > static_cast<double>(pm::kMaxDigits))
                    return Refuse(Fault::StateLength);
                below = pm::Pow(b.digits, pm::ToCount(below));
            }
            if (nk::DigitCount(below) > 12) return Refuse(Fault::StateLength);
            const std::uint64_t exponent = pm::ToCount(below);
            if (!v.IsInteger() || pm::Format(v) != mid) return Refuse(Fault::StateForm);
            if (!FitsDigits(nk::DigitCount(v.digits), static_cast<long double>(exponent) * lb))
                return Refuse(Fault::StateLength);
            for (const Modulus& m : kModuli)
                if (Residue(v.digits, m) != PowMod(Residue(b.digits, m), exponent, m)) return Refuse(Fault::StateValue);
            return {};
        }
        // A fractional base: the tower in doubles bounds the state's integer digits.
        const double lb = Log10Of(b);
        double x = 1;
        for (std::uint64_t j = 1; j < s && std::isfinite(x); ++j) x = std::pow(10.0, x * lb);
        const double lg = x * lb;
        if (std::isfinite(lg) && static_cast<double>(IntegerPartLength(mid)) > std::max(lg, 0.0) + 3)
            return Refuse(Fault::StateLength);
        return {};
    }
    // RadicalIn.
    pm::Decimal T = a[0];
    const pm::Decimal& n = a[1];
    if (n.negative || n.IsZero()) return Refuse(Fault::Argument, arguments[1]);
    const std::int32_t Exact = exactArg();
    T.negative = false;
    if (n.IsInteger()) {
        // Computed again on resume; the record holds the first estimate or the whole root.
        const std::uint64_t degree = pm::ToCount(n.digits);
        const nk::Natural whole = pm::IntegerPart(T);
        const std::size_t wholeDigits = nk::DigitCount(whole);
        if (step == "1=0") {
            const std::string want = wholeDigits ? "1" + std::string((wholeDigits - 1) / degree, '0') : "0";
            if (mid.size() != want.size()) return Refuse(Fault::StateLength);
            return mid == want ? Proof{} : Refuse(Fault::StateValue);
        }
        if (step != "2=1") return Refuse(Fault::StepForm, step);
        if (Exact <= 0) return Refuse(Fault::StepPastEnd, step);
        if (mid.empty() || mid.back() != '.' || !WholeDigits(std::string_view(mid).substr(0, mid.size() - 1)))
            return Refuse(Fault::StateForm);
        const std::size_t rootDigits = wholeDigits ? (wholeDigits - 1) / degree + 1 : 1;
        if (mid.size() - 1 != rootDigits) return Refuse(Fault::StateLength);
        const nk::Natural r = nk::Parse(std::string_view(mid).substr(0, mid.size() - 1));
        const nk::Natural r1 = nk::Add(r, nk::Natural{1});
        // A power far past the radicand's digits is above it without being formed.
        const auto above = [&](const nk::Natural& x) {
            const double digits = static_cast<double>(degree) * pm::LeadingLog10(x);
            if (digits > static_cast<double>(wholeDigits) + 2) return true;
            return nk::Compare(pm::Pow(x, degree), whole) > 0;
        };
        return !above(r) && above(r1) ? Proof{} : Refuse(Fault::StateValue);
    }
    // A fractional degree: the digit search's candidate, with the engine's own powers.
    const bool below1 = pm::Compare(T, pm::Decimal{false, nk::Natural{1}, 0}) < 0;
    pm::Decimal r;
    std::size_t place = 0;  // fraction digits of the last place found
    std::size_t unitPlace = 0;  // zeros below the last integer digit found
    if (step == "1=0" && !below1) {
        if (!WholeDigits(mid)) return Refuse(Fault::StateForm);
        unitPlace = mid.size() - 1 - std::min(mid.find_last_not_of('0'), mid.size() - 1);
    } else if (step.rfind("2=", 0) == 0) {
        std::uint64_t i = 0;
        const Count c = ReadCount(std::string_view(step).substr(2), static_cast<std::uint64_t>(std::max(Exact, 0)) + 1, i);
        if (c != Count::Fits || Exact <= 0) return CountFault(Exact <= 0 ? Count::Past : c, step);
        if (i == 0) return Refuse(Fault::StepForm, step);
        const std::size_t point = mid.find('.');
        if (point == std::string::npos || !WholeDigits(std::string_view(mid).substr(0, point)) ||
            !text::AllDigits(std::string_view(mid).substr(point + 1)) || (below1 && point != 1) ||
            (below1 && mid[0] != '0'))
            return Refuse(Fault::StateForm);
        if (mid.size() - point - 1 != i - 1) return Refuse(Fault::StateLength);
        place = static_cast<std::size_t>(i - 1);
    } else {
        return Refuse(Fault::StepForm, step);
    }
    if (!pm::ParseDecimal(mid, r)) return Refuse(Fault::StateForm);
    if (!below1) {
        // log10 of the root: log10 x over the degree.
        const double lg = Log10Of(T) / std::pow(10.0, Log10Of(n));
        if (std::isfinite(lg) && std::fabs(static_cast<double>(IntegerPartLength(mid)) - 1 - std::floor(lg)) > 1)
            return Refuse(Fault::StateLength);
    }
    ReplayScope scope(*this);
    const auto order = [&](const pm::Decimal& candidate) -> std::optional<int> {
        const std::string p = StepIn(pm::Format(candidate), arguments[1]);
        if (!scope.Ended()) return std::nullopt;
        pm::Decimal v;
        if (!pm::ParseDecimal(p, v)) return std::nullopt;
        return pm::Compare(v, T);
    };
    pm::Decimal upper = r;
    nk::Natural unit{1};
    if (unitPlace > 0) unit = nk::MulPow10(unit, unitPlace);
    if (r.fraction < place) {
        upper.digits = nk::MulPow10(upper.digits, place - r.fraction);
        upper.fraction = place;
    }
    upper.digits = nk::Add(upper.digits, unit);
    const auto low = order(r);
    const auto high = low ? order(upper) : std::nullopt;
    if (!low || !high) return Refuse(scope.Stopped() ? Fault::Cancelled : Fault::StateValue);
    return *low <= 0 && *high > 0 ? Proof{} : Refuse(Fault::StateValue);
}

}  // namespace numcore
