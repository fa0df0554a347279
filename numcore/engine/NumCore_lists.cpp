// Functions over number lists: sum, product, means, greatest common divisor, least common
// multiple, position of the smallest and largest item.
//
// The divisor and the multiple go by Euclid on whole numbers, so a pair of 40-digit items
// takes a few hundred limb divisions instead of a trial of every candidate up to the answer.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

namespace nk = kernel;

nk::Natural Gcd(nk::Natural a, nk::Natural b) {
    while (!nk::IsZero(b)) {
        nk::Natural q, r;
        nk::DivMod(a, b, q, r);
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

nk::Natural Lcm(const nk::Natural& a, const nk::Natural& b) {
    nk::Natural q, r;
    nk::DivMod(a, Gcd(a, b), q, r);
    return nk::Mul(q, b);
}

// An item of the divisor and multiple: a whole number above zero, written in digits (a
// fraction of zeros is allowed). Anything else has no divisor in the sense asked for.
nk::Natural WholeItem(std::string item) {
    const std::string t = NumCore::DelNull(ToPoint(item));
    if (t.empty() || !text::AllDigits(t))
        throw platform::RuntimeError(platform::errInvalidArgument, "Not a whole number above zero: " + item);
    return nk::Parse(t);
}

// The same for the double forms: the item read as a number, whole, above zero, within 32 bits.
nk::Natural WholeItemDouble(const std::string& item) {
    const double v = platform::Val(item);
    if (!(v >= 1) || v != std::floor(v)) {
        if (std::isfinite(v) && std::fabs(v) > 2147483647.0) platform::ToInt32(v);  // overflow first
        throw platform::RuntimeError(platform::errInvalidArgument, "Not a whole number above zero: " + item);
    }
    return nk::Parse(std::to_string(platform::ToInt32(v)));
}

float ListProgress(std::size_t i, std::size_t count) {
    return static_cast<float>(std::trunc(static_cast<double>(i) / static_cast<double>(count) * 1000.0));
}

}  // namespace

// ---- sum, product, means ----

std::string NumCore::FoldList(const commonkit::StringList& Num, const char* start, const ListStep& exact,
                              long double (*plain)(long double, long double), std::size_t yieldEvery, bool yieldPlain) {
    QuietOperation q(*this);
    if (q.Refused()) return {};
    std::string r = start;
    // RULED: the ordinary mode folds the items' texts in long double: a sum of typed decimals
    // that cancels kept their doubles' roundings (summall(-194.318,200.6) was 6.28199999999998).
    long double acc = std::strtold(start, nullptr);
    for (std::size_t i = 1; i <= Num.Count(); ++i) {
        if (StopRequested()) {
            Escalate(OperationStatus::Cancelled);
            return {};
        }
        const std::string item = Num.Item(static_cast<long long>(i));
        const bool exactMode = numberType_ != Normal;
        if (exactMode) {
            r = exact(r, item);
            if (StepFailed()) return {};
        } else {
            acc = plain(acc, formula::WholeWide(item));
            const double v = static_cast<double>(acc);
            r = AsNumberText(v);
            acc = std::isfinite(v) ? acc : v;
        }
        if ((exactMode || yieldPlain) && i % yieldEvery == 0) YieldNow();
        indexCalculateUp_ = ListProgress(i, Num.Count());
    }
    return r;
}

std::string NumCore::SummAll(const commonkit::StringList& Num, bool) {
    return FoldList(
        Num, "0",
        [this](const std::string& r, const std::string& item) {
            iSumm = true;
            std::string s = SummIn(r, item);
            iSumm = false;
            return s;
        },
        [](long double a, long double b) { return a + b; }, 20, true);
}

std::string NumCore::MuchAll(const commonkit::StringList& Num, bool) {
    return FoldList(
        Num, "1", [this](const std::string& r, const std::string& item) { return MuchIn(r, item); },
        [](long double a, long double b) { return a * b; }, 10, false);
}

std::string NumCore::MidIn(const commonkit::StringList& Num) {
    QuietOperation q(*this);
    if (q.Refused()) return {};
    const std::size_t n = Num.Count();
    if (numberType_ != Normal) {
        iSummAll = true;
        iDev = true;
        const std::string s = SummAll(Num);
        std::string r = StepFailed() ? std::string() : DevideIn(s, std::to_string(n), devExact_);
        iSummAll = false;
        iDev = false;
        return r;
    }
    const double v = platform::Val(SummAll(Num)) / static_cast<double>(n);
    return q.Checked(AsNumberText(v), v);
}

std::string NumCore::GeoMIDIn(const commonkit::StringList& Num, bool) {
    try {
        TraceList(Num);
    } catch (...) {
        // The trace is a help; the mean does not depend on it.
    }
    Operation op(*this, "GeoMIDIn", {"Num "});
    if (op.Refused()) return {};
    try {
        std::string p = "1";
        for (std::size_t i = 1; i <= Num.Count(); ++i) {
            iMuch = true;
            p = MuchIn(p, Num.Item(static_cast<long long>(i)));
            iMuch = false;
            if (StepFailed()) return {};
        }
        iRadical = true;
        std::string r = RadicalIn(p, std::to_string(Num.Count()), radExact_);
        iRadical = false;
        return r;
    } catch (...) {
        iMuch = false;
        iRadical = false;
        return op.Fail("Functions");
    }
}

std::string NumCore::GeoMid(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "GeoMID", {"Num "});
    if (op.Refused()) return {};
    // RULED: the product is kept as a fraction and a power of two, and the root is taken of
    // both apart: a long list's product leaves the doubles' range though its mean lies inside
    // (120 items of 900 gave an overflow).
    double b = 1;
    long long twos = 0;
    for (std::size_t i = 1; i <= Num.Count(); ++i) {
        int e = 0;
        b = std::frexp(b * platform::Val(Num.Item(static_cast<long long>(i))), &e);
        twos += e;
    }
    // No mean of nothing, and no real root of a negative product (the platform's power
    // refuses a negative base with a fractional exponent): the result stays empty.
    const std::size_t n = Num.Count();
    const double e = n == 0 ? 0 : 1.0 / static_cast<double>(n);
    if (n == 0 || (b < 0 && e != std::floor(e))) {
        FailToCaller(platform::errInvalidArgument);
        return {};
    }
    // 2^(twos/n) as 2^whole times 2^(rest/n), so that no digit of a large exponent is lost.
    const auto count = static_cast<long long>(n);
    const long long whole = twos >= 0 ? twos / count : -((-twos + count - 1) / count);
    const double v = std::ldexp(std::pow(b, e) * std::exp2(static_cast<double>(twos - whole * count) * e),
                                static_cast<int>(std::clamp<long long>(whole, -4000, 4000)));
    if (!std::isfinite(v)) FailToCaller(platform::errOverflow);
    return bound::DoubleText(v, resultDigits_);
}

// ---- greatest common divisor, least common multiple ----

std::string NumCore::GcdLcmIn(const commonkit::StringList& Num, bool lcm, const char* routine, bool exact) {
    TraceList(Num);
    Operation op(*this, routine, {"Num "});
    if (op.Refused()) return {};
    try {
        const std::size_t count = Num.Count();
        if (count == 0) throw platform::RuntimeError(platform::errInvalidArgument, "No items");
        nk::Natural r;
        for (std::size_t i = 1; i <= count; ++i) {
            if (exact && StopRequested()) return op.Stop();
            const std::string item = Num.Item(static_cast<long long>(i));
            const nk::Natural v = exact ? WholeItem(item) : WholeItemDouble(item);
            r = i == 1 ? v : (lcm ? Lcm(r, v) : Gcd(r, v));
            if (!exact) continue;
            if (i % 10 == 0) YieldNow();
            if (!lcm) IndexCalculate(ListProgress(i, count));
        }
        if (!exact) return bound::DoubleText(platform::Val(nk::ToString(r)), resultDigits_);
        return op.Finish(nk::ToString(r));
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::CalcNODIn(const commonkit::StringList& Num, bool) { return GcdLcmIn(Num, false, "CalcNODIn", true); }

std::string NumCore::CalcNOD(const commonkit::StringList& Num, bool) { return GcdLcmIn(Num, false, "CalcNOD", false); }

std::string NumCore::CalcNOCIn(const commonkit::StringList& Num, bool) { return GcdLcmIn(Num, true, "CalcNOCIn", true); }

std::string NumCore::CalcNOC(const commonkit::StringList& Num, bool) { return GcdLcmIn(Num, true, "CalcNOC", false); }

// ---- smallest and largest item ----

namespace {
// 1-based position of the first item that no later one beats; 0 for an empty list.
template <class Key, class Better>
std::int32_t FirstBest(const commonkit::StringList& Num, Key key, Better better) {
    std::int32_t at = 0;
    decltype(key(std::string())) best{};
    for (std::size_t i = 1; i <= Num.Count(); ++i) {
        auto v = key(Num.Item(static_cast<long long>(i)));
        if (at == 0 || better(v, best)) {
            at = static_cast<std::int32_t>(i);
            best = std::move(v);
        }
    }
    return at;
}
}  // namespace

std::int32_t NumCore::ExtremeItem(const commonkit::StringList& Num, const char* routine, bool largest, bool exact) {
    TraceList(Num);
    Operation op(*this, routine, {"Num "});
    if (op.Refused()) return 0;
    if (!exact) {
        return FirstBest(
            Num, [](const std::string& t) { return platform::Val(t); },
            [largest](double v, double best) { return largest ? v > best : v < best; });
    }
    const compResults wanted = largest ? MaxToFirst : MinToFirst;
    try {
        return FirstBest(
            Num, [](std::string t) { return t; },
            [&](const std::string& v, const std::string& best) { return CompareIt(v, best) == wanted; });
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

std::int32_t NumCore::MinNum(const commonkit::StringList& Num, bool) { return ExtremeItem(Num, "MinNum", false, false); }

std::int32_t NumCore::MaxNum(const commonkit::StringList& Num, bool) { return ExtremeItem(Num, "MaxNum", true, false); }

std::int32_t NumCore::MinNumIn(const commonkit::StringList& Num, bool) { return ExtremeItem(Num, "MinNumIn", false, true); }

std::int32_t NumCore::MaxNumIn(const commonkit::StringList& Num, bool) { return ExtremeItem(Num, "MaxNumIn", true, true); }

}  // namespace numcore
