// n! by the prime swing: n! = (h!)^2 swing(n) for h = floor(n/2) level by level, swing(n) a
// product of prime powers; most trailing zeros of n! are kept out of the products. Also the
// digit estimates of n! and n!! for the size checks.
#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "numcore/engine/PowerMathDetail.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Pace.h"

namespace numcore::powermath {

using namespace detail;

namespace {

// Below this a factorial is a plain product of its factors.
constexpr std::uint64_t kSwingFrom = crossover::kSwingFrom;
// The top level's slices of the square are this many times as long as swing(n), as the kernel
// slices a long factor by a short one; a swing product runs the hook every so many leaves.
constexpr std::size_t kSliceRatio = crossover::kSliceRatio;
constexpr std::size_t kSwingLeavesPerHook = 8;

// The primes up to n, from a sieve of the odd numbers. A long sieve pauses as it goes: its
// pages are first touched in slices, the primes' room is reserved once (pi(n) < 1.26 n / ln n)
// and filled as they are found.
std::vector<std::uint32_t> PrimesUpTo(std::uint64_t n) {
    std::vector<std::uint32_t> primes;
    if (n < 2) return primes;
    primes.reserve(static_cast<std::size_t>(1.26 * static_cast<double>(n) / std::log(static_cast<double>(n))) + 2);
    primes.push_back(2);
    std::vector<std::uint8_t> composite;  // entry i: 2 i + 1
    nk::PacedResize(composite, n / 2 + 1);
    for (std::uint64_t i = 1; 2 * i + 1 <= n; ++i) {
        nk::PaceEvery(i);
        if (composite[i]) continue;
        const std::uint64_t p = 2 * i + 1;
        primes.push_back(static_cast<std::uint32_t>(p));
        if (p * p > n) continue;
        for (std::uint64_t j = p * p / 2; j <= n / 2; j += p) composite[j] = 1;
        nk::Pace();  // each marking runs over the whole sieve
    }
    return primes;
}

// swing(m) = m! / (floor(m/2)!)^2 / 10^tens as limbs of its prime powers (each a factor below
// B): p divides swing(m) once for each odd floor(m / p^k), k >= 1, and p^e <= m. The tens are
// the pairs of 2 and 5.
std::vector<nk::Limb> SwingLimbs(std::uint64_t m, const std::vector<std::uint32_t>& primes, std::size_t& tens) {
    const auto exponent = [m](std::uint64_t p) {
        std::uint64_t e = 0;
        for (std::uint64_t q = m / p; q != 0; q /= p) e += q & 1;
        return e;
    };
    std::vector<nk::Limb> limbs;
    // At most a limb per prime up to m, and one for the power of 2: room made once.
    limbs.reserve(static_cast<std::size_t>(std::upper_bound(primes.begin(), primes.end(), m) - primes.begin()) + 2);
    std::uint64_t limb = 1;
    const auto take = [&](std::uint64_t power) {
        if (limb * power >= nk::kBase) {
            limbs.push_back(static_cast<nk::Limb>(limb));
            limb = power;
        } else {
            limb *= power;
        }
    };
    const std::uint64_t e2 = exponent(2), e5 = exponent(5);
    tens = static_cast<std::size_t>(std::min(e2, e5));
    take(std::uint64_t{1} << (e2 - tens));
    for (std::uint64_t i = 0; i < e5 - tens; ++i) take(5);
    std::size_t taken = 0;
    for (const std::uint32_t p : primes) {
        nk::PaceEvery(taken++);
        if (p > m) break;
        if (p == 2 || p == 5) continue;
        std::uint64_t power = 1;
        for (std::uint64_t q = m / p; q != 0; q /= p)
            if (q & 1) power *= p;
        take(power);
    }
    if (limb != 1) limbs.push_back(static_cast<nk::Limb>(limb));
    return limbs;
}

// The product of the limb factors f[lo, hi): kLeafLimbs of them gathered in place, longer runs
// as the product of their halves. leafDone(end) follows each leaf, f[.., end) gathered.
template <class LeafDone>
nk::Natural LimbProduct(const std::vector<nk::Limb>& f, std::size_t lo, std::size_t hi, LeafDone&& leafDone) {
    if (hi - lo > kLeafLimbs) {
        const std::size_t mid = lo + (hi - lo) / 2;
        nk::Natural low = LimbProduct(f, lo, mid, leafDone);
        return nk::Mul(low, LimbProduct(f, mid, hi, leafDone));
    }
    nk::Natural r = kOne;
    r.reserve(hi - lo + 1);
    std::size_t i = lo;
    for (; i + 1 < hi; i += 2) MulBelowB2(r, std::uint64_t{f[i]} * f[i + 1]);
    if (i < hi) MulBelowB2(r, f[i]);
    leafDone(hi);
    return r;
}

// The work of LimbProduct on `limbs` factors, as ProductWork counts it.
double LimbProductWork(double limbs) {
    if (limbs <= static_cast<double>(kLeafLimbs)) return ProductWork::GatherWork(limbs);
    const double half = limbs / 2;
    return 2 * LimbProductWork(half) +
           nk::MulWork(static_cast<std::size_t>(std::ceil(half)), static_cast<std::size_t>(std::ceil(half)));
}

// Limbs of m! and of swing(m), estimated from their digits.
double FactorialLimbs(std::uint64_t m) { return FactorialDigits(static_cast<double>(m)) / nk::kLimbDigits + 1; }
double SwingLimbsEstimate(std::uint64_t m) {
    const double ln = std::lgamma(static_cast<double>(m) + 1) - 2 * std::lgamma(static_cast<double>(m / 2) + 1);
    return ln / std::log(10.0) / nk::kLimbDigits + 1;
}

}  // namespace

nk::Natural Factorial(std::uint64_t n, std::size_t& zeros, const ProductHook& hook, std::uint64_t hookEvery,
                      const WorkHook& workDone) {
    // SwingLimbs packs prime powers up to m, and 2^e for e up to log2 m, into limbs: m below B.
    if (n >= nk::kBase) {
        zeros = 0;
        return SequenceProduct(1, 1, n, 0, kOne, hook, hookEvery, workDone);
    }
    // The levels m = n, n/2, n/4, ... down to the first below kSwingFrom, which is a plain
    // product. A level below the top takes m! = (h! swing(m)) h! for h = floor(m/2): the short
    // unbalanced product first (swing(m) has about m log10(2) digits against the h log10(h) of
    // h!). The top squares h! first and then multiplies swing(n) in by slices of the square, so
    // that its largest product comes first and the hook still runs on the way to the end.
    // Each level works on m! / 10^zeros: the tens of the swings, doubled by every level above,
    // are most of the zeros of n!.
    std::vector<std::uint64_t> levels;
    for (std::uint64_t m = n;; m /= 2) {
        levels.push_back(m);
        if (m < kSwingFrom) break;
    }
    const auto mulWork = [](double a, double b) {
        return nk::MulWork(static_cast<std::size_t>(std::ceil(a)), static_cast<std::size_t>(std::ceil(b)));
    };
    // The work of each step, in the order they run.
    std::vector<double> steps;
    double total = 0, worked = 0;
    if (workDone) {
        for (std::size_t j = levels.size() - 1; j-- > 0;) {
            const std::uint64_t m = levels[j];
            const double h = FactorialLimbs(m / 2), sw = SwingLimbsEstimate(m);
            if (j > 0) {
                steps.insert(steps.end(), {LimbProductWork(sw), mulWork(h, sw), mulWork(h + sw, h)});
            } else {
                const double slices = std::ceil(2 * h / (kSliceRatio * sw));
                steps.insert(steps.end(), {mulWork(h, h), LimbProductWork(sw), slices * mulWork(2 * h / slices, sw)});
            }
        }
        for (const double w : steps) total += w;
    }
    double reported = 0;
    std::size_t step = 0;
    // The share with `part` of the running step done.
    const auto report = [&](double part, bool always) {
        if (!workDone) return;
        const double share = total > 0 ? std::min(1.0, (worked + part * steps[step]) / total) : 1.0;
        if (always || share - reported >= 0.001) {
            reported = share;
            workDone(share);
        }
    };

    const std::uint64_t base = levels.back();
    nk::Natural f = kOne;  // m! / 10^zeros for the level done
    std::uint64_t limb = 1;  // factors gathered into one limb
    for (std::uint64_t i = 2; i <= base; ++i) {
        if (limb * i >= nk::kBase) MulBelowB2(f, std::exchange(limb, 1));
        limb *= i;
    }
    MulBelowB2(f, limb);
    zeros = TrailingZeros(f, std::numeric_limits<std::size_t>::max());
    f = nk::DivPow10(f, zeros);
    if (levels.size() == 1) {
        if (workDone) workDone(1.0);
        return f;
    }
    const std::vector<std::uint32_t> primes = PrimesUpTo(n);
    std::uint64_t done = base;
    // On levels m >= hookEvery the hook runs after each step and within the long ones, with the
    // factorial of the last level done for a pause record.
    const auto within = [&](std::uint64_t m, double part) {
        const bool hooked = hook && m >= hookEvery;
        report(part, hooked);
        if (hooked) hook(done, [&] { return nk::MulPow10(f, zeros); });
    };
    const auto stepDone = [&](std::uint64_t m) {
        within(m, 1);
        if (workDone) worked += steps[step++];
    };
    // swing(m) / 10^tens.
    const auto swing = [&](std::uint64_t m, std::size_t& tens) {
        const std::vector<nk::Limb> limbs = SwingLimbs(m, primes, tens);
        std::size_t leaves = 0;
        return LimbProduct(limbs, 0, limbs.size(), [&](std::size_t end) {
            if (++leaves % kSwingLeavesPerHook == 0 && end < limbs.size())
                within(m, static_cast<double>(end) / static_cast<double>(limbs.size()));
        });
    };
    for (std::size_t j = levels.size() - 1; j-- > 1;) {
        const std::uint64_t m = levels[j];
        std::size_t tens = 0;
        const nk::Natural s = swing(m, tens);
        stepDone(m);
        nk::Natural upper = nk::Mul(f, s);  // (h + 1) ... m
        stepDone(m);
        nk::Natural next = nk::Mul(upper, f);
        // The level's long numbers are freed on the dropping thread.
        nk::Drop(f);
        nk::Drop(upper);
        f = std::move(next);
        zeros = 2 * zeros + tens;
        done = m;
        stepDone(m);
    }
    nk::Natural square = nk::Mul(f, f);
    stepDone(n);
    std::size_t tens = 0;
    const nk::Natural s = swing(n, tens);
    stepDone(n);
    // square * s, a slice of the square at a time. The sum and the slice have their room made
    // (its pages first touched) with pace points; each slice is copied into the same room.
    const std::size_t slice = std::max<std::size_t>(kLeafLimbs, kSliceRatio * s.size());
    nk::Natural r, part;
    nk::PacedResize(r, square.size() + s.size() + 1);
    nk::PacedResize(part, std::min(slice, square.size()));
    for (std::size_t from = 0; from < square.size(); from += slice) {
        if (from > 0) within(n, static_cast<double>(from) / static_cast<double>(square.size()));
        part.assign(square.begin() + static_cast<std::ptrdiff_t>(from),
                    square.begin() + static_cast<std::ptrdiff_t>(std::min(square.size(), from + slice)));
        nk::Normalize(part);
        const nk::Natural t = nk::Mul(part, s);
        nk::Limb carry = 0;
        for (std::size_t i = 0; i < t.size() || carry != 0; ++i) {
            const nk::Limb sum = r[from + i] + (i < t.size() ? t[i] : 0) + carry;
            carry = sum >= nk::kBase;
            r[from + i] = carry ? sum - nk::kBase : sum;
        }
    }
    nk::Normalize(r);
    // The square and the last level's factorial are freed on the dropping thread.
    nk::Drop(square);
    nk::Drop(f);
    zeros = 2 * zeros + tens;
    if (workDone) workDone(1.0);
    return r;
}

double FactorialDigits(double n) { return n < 2 ? 1 : std::lgamma(n + 1) / std::log(10.0) + 1; }

double DoubleFactorialDigits(double n) { return n < 2 ? 1 : std::lgamma(n + 2) / (2 * std::log(10.0)) + 2; }

}  // namespace numcore::powermath
