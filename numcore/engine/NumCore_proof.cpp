// The proof of a pause record before it resumes.
//
// A saved calculation comes back from a file the user names, and its check line is a hash anyone
// can compute again, so every record is proved by arithmetic as well: the step against the
// arguments, the state's length against the step, and the state's value wherever the record
// pins it. The residues are taken modulo primes drawn afresh for each proof (ResidueModulus.h).
// A state no arithmetic here pins is not taken: the proof answers FromStart and the resume
// computes the operation again from its first step. What each operation's proof covers:
//
// - SummIn, MinusIn: the step is a column count within the operands' columns and the state has
//   one digit per completed column. The resume computes those digits again from the operands and
//   compares them; the carry into the next column is not in the record.
// - MuchIn: the step is a position within the multiplier and every partial product is digits no
//   longer than a product of the operands. The resume compares the sum of the partial products
//   done with the operands' product modulo a prime drawn for it.
// - DevideIn, ModIn, LogarifmIn: computed again from line 1. The state is checked for its form
//   and length only and never reaches the result.
// - RadicalIn, a whole degree: computed again from line 1; the state is proved all the same: the
//   first estimate of the root, or the whole root r with r^n <= x < (r+1)^n. A fractional
//   degree: the digits found so far, r, bracket the radicand at their places:
//   r^n <= x < (r+u)^n, u one unit of r's last place, with the engine's own powers.
// - StepIn, a whole exponent: b^k, proved modulo three primes against b^k. With a fractional
//   base under the product cuts the state is a chain of cut products, no exact power: bounded
//   by b^k, then computed again from the start.
// - StepInDec: the whole power b^I as above; the chain's root and product are computed again for
//   the steps done (a few roots at RadExact digits, far less than b^I).
// - GiperStepIn, a whole base: the tower of height s, proved modulo the primes against
//   b^(tower of height s - 1), which is computed exactly. A fractional base takes fractional
//   powers: bounded by the tower in doubles, then computed again from the start.
// - FactorialIn, FactorialDBLIn: the product of the factors done, proved modulo the primes and
//   by its number of digits.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/engine/ResidueModulus.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

namespace {

using Fault = NumCore::RecordFault;
using Proof = NumCore::RecordProof;

Proof Refuse(Fault fault, std::string detail = {}) { return Proof{fault, std::move(detail)}; }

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

// Three primes drawn afresh for one proof: a changed state passes all three with a chance of
// about 2^-177, and no file can be made to agree with primes drawn after it was written.
using Moduli = std::array<ResidueModulus, 3>;
Moduli DrawModuli() {
    ResidueModulus a = ResidueModulus::Draw(), b = ResidueModulus::Draw(), c = ResidueModulus::Draw();
    while (b.Prime() == a.Prime()) b = ResidueModulus::Draw();
    while (c.Prime() == a.Prime() || c.Prime() == b.Prime()) c = ResidueModulus::Draw();
    return {a, b, c};
}

// The state b^k of a whole power: in normal form, k times b's fraction digits, as many digits as
// k log10 b gives, and b^k modulo the primes. b trimmed, neither 0 nor 1.
Proof ExactPower(const Moduli& moduli, const pm::Decimal& b, std::uint64_t k, const std::string& state) {
    pm::Decimal s;
    if (!pm::ParseDecimal(state, s) || s.negative || pm::Format(s) != state || s.IsZero())
        return Refuse(Fault::StateForm);
    const long double lg = static_cast<long double>(k) * pm::LeadingLog10(b.digits);
    if (s.fraction != k * b.fraction || !FitsDigits(nk::DigitCount(s.digits), lg)) return Refuse(Fault::StateLength);
    for (const ResidueModulus& m : moduli)
        if (m.Of(s.digits) != m.Pow(m.Of(b.digits), k)) return Refuse(Fault::StateValue);
    return {};
}

// The state of a chain of k products each cut after `cut` fraction digits, starting from 1 with
// factor b: never above b^k (a cut only drops digits), and for b >= 1 not below it by more than
// k cuts can take. Within those bounds no arithmetic pins it: the resume starts from the start.
Proof CutPower(const pm::Decimal& b, std::uint64_t k, const std::string& state, std::int32_t cut,
               std::int32_t finalCut = -1) {
    pm::Decimal s;
    if (!pm::ParseDecimal(state, s) || s.negative) return Refuse(Fault::StateForm);
    if (cut >= 0 && s.fraction > static_cast<std::size_t>(cut)) return Refuse(Fault::StateLength);
    if (s.IsZero()) return Proof::FromStart();
    const double want = static_cast<double>(k) * Log10Of(b), got = Log10Of(s);
    const double tol = 1e-9 + std::fabs(want) * 1e-12;
    if (got > want + tol) return Refuse(Fault::StateLength);
    double loss = static_cast<double>(k) * std::pow(10.0, -static_cast<double>(std::max(cut, 0)));
    if (finalCut >= 0) loss += std::pow(10.0, -static_cast<double>(finalCut));
    if (Log10Of(b) >= 0 && loss <= 0.5 && got < want + std::log10(1 - loss) - tol) return Refuse(Fault::StateValue);
    return Proof::FromStart();
}

// A zero or one base, or a zero exponent, gives its result at once: no record is read.
bool GivenAtOnce(const pm::Decimal& b, const pm::Decimal& e) {
    return e.IsZero() || b.IsZero() || (b.IsInteger() && b.digits.size() == 1 && b.digits[0] == 1);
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

// One record as its prover reads it. Each prover checks its operation's step against the
// arguments and its state against the step.
struct NumCore::PauseProof {
    NumCore& e;
    const std::vector<std::string>& args;
    std::vector<pm::Decimal> a;  // the arguments read as numbers; the third, the digits, is not
    const std::string& mid;
    const std::string& step;
    Moduli moduli = DrawModuli();

    std::int32_t Exact() const { return static_cast<std::int32_t>(std::trunc(platform::Val(args[2]))); }

    Proof Summ() { return Columns(true); }
    Proof Minus() { return Columns(false); }
    Proof Much();
    Proof Devide() { return Quotient(true); }
    Proof Mod() { return Quotient(false); }
    Proof Logarifm();
    Proof Factorial() { return FactorProduct(true); }
    Proof FactorialDBL() { return FactorProduct(false); }
    Proof Step();
    Proof StepDec();
    Proof Giper();
    Proof Radical();

private:
    Proof Columns(bool summIn);
    Proof Quotient(bool devide);
    Proof FactorProduct(bool single);
    Proof StepDecChain(const pm::Decimal& b, const std::string& digits, std::uint64_t i, const std::string (&parts)[3]);
    Proof WholeTower(const pm::Decimal& b, std::uint64_t s, const pm::Decimal& v);
    Proof WholeRoot(const pm::Decimal& T, std::uint64_t degree);
    Proof FractionalRoot(const pm::Decimal& T);
};

// a + b or a - b: columns of the sum when the signs agree, of the difference otherwise. The
// resume computes the digits again and compares them.
Proof NumCore::PauseProof::Columns(bool summIn) {
    const bool n0 = a[0].negative && !a[0].IsZero(), n1 = a[1].negative && !a[1].IsZero();
    const bool sum = summIn ? n0 == n1 : n0 != n1;
    const std::uint64_t columns = std::max(IntegerPartLength(args[0]), IntegerPartLength(args[1])) +
                                  std::max(FractionLength(args[0]), FractionLength(args[1])) + 1;
    std::uint64_t k = 0;
    const Count c = ReadCount(step, sum ? columns : columns + 1, k);
    if (c != Count::Fits) return CountFault(c, step);
    if (!sum && k == 0) return Refuse(Fault::StepForm, step);
    if (!text::AllDigits(mid)) return Refuse(Fault::StateForm);
    if (mid.size() != (sum ? k : k - 1)) return Refuse(Fault::StateLength);
    return {};
}

// The partial products: their form and length here; the resume compares their sum with the
// operands' product modulo a prime of its own.
Proof NumCore::PauseProof::Much() {
    const std::size_t la = DigitLength(args[0]), lb = DigitLength(args[1]);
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
        if (end == std::string::npos) return {};
        at = end + 1;
    }
}

// Divided again from line 1: the state only in its form and length.
Proof NumCore::PauseProof::Quotient(bool devide) {
    const std::uint64_t dividend = args[0].size() + args[1].size() + 2;
    const bool integerPhase = step.rfind("1=", 0) == 0;
    if (!integerPhase && !(devide && step.rfind("2=", 0) == 0)) return Refuse(Fault::StepForm, step);
    std::uint64_t k = 0;
    const std::uint64_t limit = integerPhase ? dividend : static_cast<std::uint64_t>(std::max(Exact(), 0));
    const Count c = ReadCount(std::string_view(step).substr(2), limit, k);
    if (c != Count::Fits) return CountFault(c, step);
    if (k == 0) return Refuse(Fault::StepForm, step);
    if (!mid.empty() && !WholeDigits(mid)) return Refuse(Fault::StateForm);
    if (mid.size() > dividend) return Refuse(Fault::StateLength);
    return {};
}

// Computed again from line 1: the whole part only in its form and length.
Proof NumCore::PauseProof::Logarifm() {
    const bool whole = step == "1=0";
    if (!whole && step != "2=1") return Refuse(Fault::StepForm, step);
    if (!whole && Exact() <= 0) return Refuse(Fault::StepPastEnd, step);
    const std::string_view digits = std::string_view(mid).substr(0, mid.size() - (whole || mid.empty() ? 0 : 1));
    if (!WholeDigits(digits) || (!whole && mid.back() != '.')) return Refuse(Fault::StateForm);
    const double x = Log10Of(a[0]), b = Log10Of(a[1]);
    const double estimate = std::fabs(x / b);
    if (!a[0].IsZero() && !a[1].IsZero() && std::isfinite(estimate) &&
        static_cast<double>(digits.size()) > std::floor(std::log10(std::max(estimate, 1.0))) + 2)
        return Refuse(Fault::StateLength);
    return {};
}

// n! pauses at m! for 0 < m < n; n!! at the product of its first i factors n, n - 2, ...: its
// length and its residues.
Proof NumCore::PauseProof::FactorProduct(bool single) {
    const pm::Decimal& nd = a[0];
    if (nd.negative || !nd.IsInteger()) return Refuse(Fault::Argument, args[0]);
    const std::uint64_t n = pm::ToCount(nd.digits);
    const std::uint64_t count = single ? (n == 0 ? 0 : n - 1) : (n + 1) / 2;
    if (n > (std::uint64_t{1} << 40)) return Refuse(Fault::Argument, args[0]);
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
    for (const ResidueModulus& m : moduli) {
        const std::uint64_t want = single ? m.OfSequence(1, 1, i) : m.OfSequence(n, -2, i);
        if (m.Of(state) != want) return Refuse(Fault::StateValue);
    }
    return {};
}

// b^k for a whole exponent: exact, or under the cuts with a fractional base a chain of cut
// products.
Proof NumCore::PauseProof::Step() {
    pm::Decimal b = a[0], x = a[1];
    pm::Trim(b);
    pm::Trim(x);
    if (!x.IsInteger()) return Refuse(Fault::Argument, args[1]);
    b.negative = false;
    if (GivenAtOnce(b, x)) return {};
    const std::uint64_t n = pm::ToCount(x.digits);
    std::uint64_t k = 0;
    if (!e.delMoreExist_ || b.IsInteger()) {
        // Without the cuts, or with a whole base that they leave whole: the exact power.
        // Squaring pauses short of the exponent; the cuts' chain also after its last factor.
        const Count c = ReadCount(step, e.delMoreExist_ ? n : n - 1, k);
        if (c != Count::Fits) return CountFault(c, step);
        if (k == 0) return Refuse(Fault::StepForm, step);
        return ExactPower(moduli, b, k, mid);
    }
    const Count c = ReadCount(step, n, k);
    if (c != Count::Fits) return CountFault(c, step);
    return CutPower(b, k, mid, ChainCut(e.delMoreMuch_, pm::Format(b), n));
}

// The chain "product q root": q = b^I, the steps' roots b^(1/10^i) and their product.
Proof NumCore::PauseProof::StepDec() {
    pm::Decimal b = a[0], x = a[1];
    pm::Trim(b);
    pm::Trim(x);
    x.negative = false;
    if (x.IsInteger()) return Refuse(Fault::Argument, args[1]);
    b.negative = false;
    if (GivenAtOnce(b, x)) return {};
    if (a[0].negative && !a[0].IsZero()) return Refuse(Fault::Argument, args[0]);
    // The exponent's digits as the power reads them: in normal form.
    const std::string stp = pm::Format(x);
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
    const RootChainDigits guard(e, digits.size());
    const std::uint64_t I = whole.empty() ? 0 : pm::ToCount(pm::ReadNumber(whole).digits);
    Proof power;
    if (I == 0) {
        if (parts[1] != "1") return Refuse(Fault::StateValue);
    } else if (!e.delMoreExist_ || b.IsInteger()) {
        power = ExactPower(moduli, b, I, parts[1]);
    } else if (!ExactPower(moduli, b, I, parts[1])) {
        // Under the cuts the chain's power is cut, and cut again at the end; the record of the
        // exact root's first step holds the exact power.
        power = CutPower(b, I, parts[1], ChainCut(e.delMoreMuch_, pm::Format(b), I), e.delMoreStep_);
    }
    if (!power) return power;
    const Proof chain = StepDecChain(b, digits, i, parts);
    return chain ? power : chain;
}

// The roots and their product, computed again for the steps done: the same calls give the same
// digits.
Proof NumCore::PauseProof::StepDecChain(const pm::Decimal& b, const std::string& digits, std::uint64_t i,
                                        const std::string (&parts)[3]) {
    if (parts[2].size() > args[0].size() + 2 * static_cast<std::size_t>(std::max(e.radExact_, 0)) + 4)
        return Refuse(Fault::StateLength);
    ReplayScope scope(e);
    const auto failed = [&] { return Refuse(scope.Stopped() ? Fault::Cancelled : Fault::StateValue); };
    std::string product = "1", root = pm::Format(b);
    for (std::uint64_t j = 1; j <= i; ++j) {
        const std::string half = e.RadicalIn(root, "2", e.radExact_);
        if (!scope.Ended()) return failed();
        root = e.RadicalIn(half, "5", e.radExact_);
        if (!scope.Ended()) return failed();
        const std::string power = e.StepIn(root, std::string(1, digits[j - 1]));
        if (!scope.Ended()) return failed();
        product = e.MuchIn(product, power);
        if (!scope.Ended()) return failed();
    }
    if (parts[0] != product || parts[2] != root) return Refuse(Fault::StateValue);
    return {};
}

// The tower of height s: exact for a whole base; a fractional base takes fractional powers,
// which no arithmetic here pins.
Proof NumCore::PauseProof::Giper() {
    const pm::Decimal& h = a[1];
    pm::Decimal b = a[0];
    pm::Trim(b);
    if (!h.IsInteger() || h.negative) return Refuse(Fault::Argument, args[1]);
    if (b.negative) return Refuse(Fault::Argument, args[0]);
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
    if (b.IsInteger()) return WholeTower(b, s, v);
    // The tower in doubles bounds the state's integer digits.
    const double lb = Log10Of(b);
    double x = 1;
    for (std::uint64_t j = 1; j < s && std::isfinite(x); ++j) x = std::pow(10.0, x * lb);
    const double lg = x * lb;
    if (std::isfinite(lg) && static_cast<double>(IntegerPartLength(mid)) > std::max(lg, 0.0) + 3)
        return Refuse(Fault::StateLength);
    return Proof::FromStart();
}

// The tower of height s - 1, exactly: its own size is the logarithm of the state's; the state
// b^(that tower) modulo the primes.
Proof NumCore::PauseProof::WholeTower(const pm::Decimal& b, std::uint64_t s, const pm::Decimal& v) {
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
    for (const ResidueModulus& m : moduli)
        if (m.Of(v.digits) != m.Pow(m.Of(b.digits), exponent)) return Refuse(Fault::StateValue);
    return {};
}

Proof NumCore::PauseProof::Radical() {
    pm::Decimal T = a[0];
    const pm::Decimal& n = a[1];
    if (n.negative || n.IsZero()) return Refuse(Fault::Argument, args[1]);
    T.negative = false;
    return n.IsInteger() ? WholeRoot(T, pm::ToCount(n.digits)) : FractionalRoot(T);
}

// Computed again on resume; the record holds the first estimate or the whole root r, with
// r^n <= x < (r+1)^n.
Proof NumCore::PauseProof::WholeRoot(const pm::Decimal& T, std::uint64_t degree) {
    const nk::Natural whole = pm::IntegerPart(T);
    const std::size_t wholeDigits = nk::DigitCount(whole);
    if (step == "1=0") {
        const std::string want = wholeDigits ? "1" + std::string((wholeDigits - 1) / degree, '0') : "0";
        if (mid.size() != want.size()) return Refuse(Fault::StateLength);
        return mid == want ? Proof{} : Refuse(Fault::StateValue);
    }
    if (step != "2=1") return Refuse(Fault::StepForm, step);
    if (Exact() <= 0) return Refuse(Fault::StepPastEnd, step);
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

// The digit search's candidate r brackets the radicand at its last place u:
// r^n <= x < (r+u)^n, with the engine's own powers.
Proof NumCore::PauseProof::FractionalRoot(const pm::Decimal& T) {
    const bool below1 = pm::Compare(T, pm::Decimal{false, nk::Natural{1}, 0}) < 0;
    const std::int32_t exact = Exact();
    std::size_t place = 0;      // fraction digits of the last place found
    std::size_t unitPlace = 0;  // zeros below the last integer digit found
    if (step == "1=0" && !below1) {
        if (!WholeDigits(mid)) return Refuse(Fault::StateForm);
        unitPlace = mid.size() - 1 - std::min(mid.find_last_not_of('0'), mid.size() - 1);
    } else if (step.rfind("2=", 0) == 0) {
        std::uint64_t i = 0;
        const Count c = ReadCount(std::string_view(step).substr(2), static_cast<std::uint64_t>(std::max(exact, 0)) + 1, i);
        if (c != Count::Fits || exact <= 0) return CountFault(exact <= 0 ? Count::Past : c, step);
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
    pm::Decimal r;
    if (!pm::ParseDecimal(mid, r)) return Refuse(Fault::StateForm);
    if (!below1) {
        // log10 of the root: log10 x over the degree.
        const double lg = Log10Of(T) / std::pow(10.0, Log10Of(a[1]));
        if (std::isfinite(lg) && std::fabs(static_cast<double>(IntegerPartLength(mid)) - 1 - std::floor(lg)) > 1)
            return Refuse(Fault::StateLength);
    }
    ReplayScope scope(e);
    const auto order = [&](const pm::Decimal& candidate) -> std::optional<int> {
        const std::string p = e.StepIn(pm::Format(candidate), args[1]);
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

NumCore::RecordProof NumCore::ProvePauseRecord(const std::string& operation, const std::vector<std::string>& arguments,
                                               const std::string& mid, const std::string& step) {
    struct Shape {
        const char* name;
        std::size_t arguments;
        Proof (PauseProof::*prove)();
    };
    static constexpr Shape kShapes[] = {
        {"SummIn", 2, &PauseProof::Summ},
        {"MinusIn", 2, &PauseProof::Minus},
        {"MuchIn", 2, &PauseProof::Much},
        {"StepIn", 2, &PauseProof::Step},
        {"RadicalIn", 3, &PauseProof::Radical},
        {"DevideIn", 3, &PauseProof::Devide},
        {"LogarifmIn", 3, &PauseProof::Logarifm},
        {"FactorialIn", 1, &PauseProof::Factorial},
        {"ModIn", 2, &PauseProof::Mod},
        {"GiperStepIn", 2, &PauseProof::Giper},
        {"FactorialDBLIn", 1, &PauseProof::FactorialDBL},
        {"StepInDec", 2, &PauseProof::StepDec},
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
    PauseProof proof{*this, arguments, std::move(a), mid, step};
    return (proof.*shape->prove)();
}

}  // namespace numcore
