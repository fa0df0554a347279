#pragma once
// Helpers shared by the files of PowerMath.h (PowerMath.cpp, Powers.cpp, Logarithms.cpp,
// SequenceProduct.cpp, PrimeSwing.cpp); not for callers of the engine.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Crossovers.h"
#include "platform/RuntimeError.h"

namespace numcore::powermath::detail {

inline nk::Natural FromU64(std::uint64_t x) {
    nk::Natural r;
    while (x) {
        r.push_back(static_cast<nk::Limb>(x % nk::kBase));
        x /= nk::kBase;
    }
    return r;
}

inline const nk::Natural kOne{1};

// Decimal zeros at the low end of a, at most limit.
inline std::size_t TrailingZeros(const nk::Natural& a, std::size_t limit) {
    std::size_t z = 0;
    for (std::size_t i = 0; i < a.size() && z < limit; ++i) {
        if (a[i] == 0) {
            z += nk::kLimbDigits;
            continue;
        }
        for (nk::Limb v = a[i]; v % 10 == 0; v /= 10) ++z;
        break;
    }
    return std::min(z, limit);
}

[[noreturn]] inline void TooLarge() {
    throw platform::RuntimeError(platform::errOverflow, "The result has too many digits");
}

// ln a in long double, from the leading limbs.
inline long double LnEstimate(const nk::Natural& a) {
    // Three limbs hold at least 19 significant digits, all a long double keeps.
    const std::size_t L = a.size(), used = std::min<std::size_t>(L, 3);
    long double top = 0;
    for (std::size_t i = 0; i < used; ++i) top = top * nk::kBase + a[L - 1 - i];
    return std::log(top) + static_cast<long double>(L - used) * nk::kLimbDigits * std::log(10.0L);
}

// Length of the short leaves a sequence product gathers in place before its tree of products.
inline constexpr std::size_t kLeafLimbs = crossover::kLeafLimbs;

// x *= m for m below B^2, in one pass.
inline void MulBelowB2(nk::Natural& x, std::uint64_t m) {
    const std::uint64_t m0 = m % nk::kBase, m1 = m / nk::kBase;
    std::uint64_t carry = 0, below = 0;
    for (nk::Limb& l : x) {
        const std::uint64_t t = std::uint64_t{l} * m0 + below * m1 + carry;  // < 2 B^2 + 2 B
        below = l;
        carry = t / nk::kBase;
        l = static_cast<nk::Limb>(t - carry * nk::kBase);
    }
    for (std::uint64_t t = below * m1 + carry; t != 0; t /= nk::kBase) x.push_back(static_cast<nk::Limb>(t % nk::kBase));
}

// The product of the parts in the order the kernel's cost estimate finds cheapest (the lengths
// of its transforms step at powers of two, so the most balanced order is not always the best):
// the shortest two together while there are more than kChosenParts, then the best tree over the
// rest. size(part) gives its limbs; after() follows every product.
inline constexpr std::size_t kChosenParts = 5;

template <class T, class Size, class Mul, class After>
T FoldCheapest(std::vector<T> parts, Size&& size, Mul&& mul, After&& after) {
    const auto longer = [&](const T& a, const T& b) { return size(a) > size(b); };
    while (parts.size() > kChosenParts) {
        std::sort(parts.begin(), parts.end(), longer);
        T product = mul(parts[parts.size() - 1], parts[parts.size() - 2]);
        parts.pop_back();
        parts.back() = std::move(product);
        after();
    }
    const std::size_t n = parts.size(), full = (std::size_t{1} << n) - 1;
    std::vector<double> limbs(full + 1, 0), cost(full + 1, 0);
    std::vector<std::size_t> split(full + 1, 0);
    for (std::size_t set = 1; set <= full; ++set) {
        const std::size_t low = set & (~set + 1);
        if (set == low) {
            limbs[set] = static_cast<double>(size(parts[static_cast<std::size_t>(__builtin_ctzll(low))]));
            continue;
        }
        limbs[set] = limbs[low] + limbs[set ^ low];
        cost[set] = std::numeric_limits<double>::infinity();
        // Each split once: the part with the lowest member on the left.
        for (std::size_t left = (set - 1) & set; left != 0; left = (left - 1) & set) {
            if ((left & low) == 0) continue;
            const std::size_t right = set ^ left;
            const double c = cost[left] + cost[right] +
                             nk::MulWork(static_cast<std::size_t>(std::ceil(limbs[left])),
                                         static_cast<std::size_t>(std::ceil(limbs[right])));
            if (c < cost[set]) {
                cost[set] = c;
                split[set] = left;
            }
        }
    }
    const auto build = [&](const auto& self, std::size_t set) -> T {
        if ((set & (set - 1)) == 0) return std::move(parts[static_cast<std::size_t>(__builtin_ctzll(set))]);
        T left = self(self, split[set]);
        T right = self(self, set ^ split[set]);
        T product = mul(left, right);
        after();
        return product;
    };
    return build(build, full);
}

// The work of a sequence product as the product runs it: its merges of equal levels and the
// final fold, on sizes estimated from the digits of the factors, so the share of the work done
// can be told while the real product runs the same steps.
class ProductWork {
public:
    // Adds one limb of factors (its value) or one factor of its own; gives the work of the
    // merges it causes.
    explicit ProductWork(int topLevel = std::numeric_limits<int>::max()) : topLevel_(topLevel) {}
    double Push(double limbs) {
        double work = 1;
        stack_.push_back({limbs, 0});
        while (stack_.size() >= 2 && stack_[stack_.size() - 1].level == stack_[stack_.size() - 2].level &&
               stack_.back().level < topLevel_) {
            Entry& below = stack_[stack_.size() - 2];
            work += Mul(below.limbs, stack_.back().limbs);
            below.limbs += stack_.back().limbs;
            ++below.level;
            stack_.pop_back();
        }
        return work;
    }
    // The products of the fold, in the order FoldCheapest takes; each work goes to step.
    template <class Step>
    void Fold(double leafLimbs, double priorLimbs, Step&& step) const {
        std::vector<double> parts{leafLimbs};
        for (const Entry& e : stack_) parts.push_back(e.limbs);
        const double acc = FoldCheapest(
            std::move(parts), [](double v) { return v; },
            [&](double a, double b) {
                step(Mul(a, b));
                return a + b;
            },
            [] {});
        if (priorLimbs > 0) step(Mul(priorLimbs, acc));
    }
    // One limb more into the short leaf being gathered (chunk limbs so far); the leaf joins the
    // tree once it is kLeafLimbs long, as the product gathers it. Gives the work of that.
    double Gather(double& chunk, double limbs) {
        chunk += limbs;
        if (chunk < static_cast<double>(kLeafLimbs)) return 0;
        const double work = Push(chunk) + GatherWork(chunk);
        chunk = 0;
        return work;
    }
    // Gathering a leaf of `limbs` limbs multiplies each limb into the leaf so far.
    static double GatherWork(double limbs) { return limbs * (limbs + 1) / 2; }
    static double Limbs(std::uint64_t v) {
        // A value below the base is one limb (the formula gives 1 too), without the logarithm.
        if (v < nk::kBase) return 1.0;
        return std::max(1.0, std::log10(static_cast<double>(v) + 1) / static_cast<double>(nk::kLimbDigits));
    }
    static double Limbs(const nk::Natural& v) { return static_cast<double>(v.size()); }

private:
    static double Mul(double a, double b) {
        return nk::MulWork(static_cast<std::size_t>(std::ceil(a)), static_cast<std::size_t>(std::ceil(b)));
    }
    struct Entry {
        double limbs;
        int level;
    };
    std::vector<Entry> stack_;
    int topLevel_;
};

}  // namespace numcore::powermath::detail
