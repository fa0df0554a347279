// Products of arithmetic sequences of factors (n!, n!!, falling runs) as balanced trees of
// products over short leaves gathered in place, with pause hooks and a share of the work done
// weighed by the estimated cost of the products.
#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "numcore/engine/PowerMathDetail.h"

namespace numcore::powermath {

using namespace detail;

namespace {

// Goes through the factors from, from + 1, ... count - 1 as the product packs them: a limb
// of small factors (one below kBase) at a time, or a large factor alone. each(i) follows
// factor i; leaf (1 at the start) holds the unfinished limb all along and at the end.
template <class Emit, class Each>
void PackFactors(std::uint64_t first, std::int64_t delta, std::uint64_t from, std::uint64_t count,
                 std::uint64_t& leaf, Emit&& emit, Each&& each) {
    for (std::uint64_t i = from; i < count; ++i) {
        const std::uint64_t f = delta >= 0 ? first + static_cast<std::uint64_t>(delta) * i
                                           : first - static_cast<std::uint64_t>(-delta) * i;
        if (f >= nk::kBase) {
            if (leaf != 1) emit(leaf);
            leaf = 1;
            emit(f);
        } else if (leaf * f >= nk::kBase) {
            emit(leaf);
            leaf = f;
        } else {
            leaf *= f;
        }
        each(i);
    }
}

// The highest level the tree of the factors from..count - 1 builds: one below that of all its
// leaves together (told from the digits of the product, without a walk over the factors), so
// that the last few parts meet in the fold in the order found cheapest.
int TopLevel(std::uint64_t first, std::int64_t delta, std::uint64_t from, std::uint64_t count) {
    if (count <= from) return 0;
    const double c = static_cast<double>(count - from);
    double ln = 0;  // of the product: the factors are d (x + i) or d (x - i)
    if (delta == 0) {
        ln = c * std::log(static_cast<double>(first));
    } else {
        const double d = std::fabs(static_cast<double>(delta)), x = static_cast<double>(first) / d;
        const double lo = static_cast<double>(from), hi = static_cast<double>(count);
        ln = c * std::log(d) + (delta > 0 ? std::lgamma(x + hi) - std::lgamma(x + lo)
                                          : std::lgamma(x - lo + 1) - std::lgamma(x - hi + 1));
    }
    // A leaf gathers kLeafLimbs limbs of packed factors, about 8.5 digits each.
    const double leaves = ln / std::log(10.0) / (8.5 * static_cast<double>(kLeafLimbs));
    int level = 0;
    while (level < 62 && std::ldexp(1.0, level + 1) <= leaves) ++level;
    return std::max(0, level - 1);
}

}  // namespace

nk::Natural SequenceProduct(std::uint64_t first, std::int64_t delta, std::uint64_t count, std::uint64_t done,
                            const nk::Natural& prior, const ProductHook& hook, std::uint64_t hookEvery,
                            const WorkHook& workDone) {
    // The work ahead, walked once without multiplying: most of it lies in the last, largest
    // products, so the count of factors done would tell the user little.
    const int topLevel = TopLevel(first, delta, done, count);
    double total = 0, worked = 0;
    if (workDone) {
        ProductWork skipped(TopLevel(first, delta, 0, done)), ahead(topLevel);
        std::uint64_t skippedLeaf = 1, leaf = 1;
        double skippedChunk = 0, chunk = 0;
        PackFactors(
            first, delta, 0, done, skippedLeaf,
            [&](std::uint64_t v) { worked += skipped.Gather(skippedChunk, ProductWork::Limbs(v)); },
            [](std::uint64_t) {});
        skipped.Fold(ProductWork::Limbs(skippedLeaf) + skippedChunk, 0, [&](double w) { worked += w; });
        PackFactors(
            first, delta, done, count, leaf,
            [&](std::uint64_t v) { total += ahead.Gather(chunk, ProductWork::Limbs(v)); }, [](std::uint64_t) {});
        const double priorLimbs = prior == kOne ? 0 : ProductWork::Limbs(prior);
        ahead.Fold(ProductWork::Limbs(leaf) + chunk, priorLimbs, [&](double w) { total += w; });
        total += worked;
    }
    double reported = 0;
    const auto report = [&](bool always) {
        if (!workDone) return;
        const double share = total > 0 ? std::min(1.0, worked / total) : 1.0;
        // A report a step of a thousandth at least, so the small products stay cheap.
        if (always || share - reported >= 0.001) {
            reported = share;
            workDone(share);
        }
    };

    // A binary counter of partial products over consecutive runs of factors: equal levels merge
    // up to topLevel, so the products stay balanced, and at any moment the stack covers the
    // factors done.
    struct Entry {
        nk::Natural v;
        int level;
    };
    std::vector<Entry> stack;
    ProductWork estimate(topLevel);
    std::uint64_t leaf = 1;  // factors gathered into one limb
    // Limbs gathered into one short leaf in place: the tree starts at kLeafLimbs limbs instead of
    // one, so its lowest levels cost neither an allocation nor a product call per limb.
    nk::Natural chunk = kOne;
    double gathered = 0;  // limbs of factors in chunk, as the estimate counts them
    // A limb of factors waits for the next: the leaf takes them two at a time.
    std::uint64_t waiting = 1;
    auto push = [&](std::uint64_t factors) {
        if (factors < nk::kBase) {
            if (waiting == 1) {
                waiting = factors;
            } else {
                MulBelowB2(chunk, waiting * factors);
                waiting = 1;
            }
        } else {
            if (waiting != 1) MulBelowB2(chunk, std::exchange(waiting, 1));
            const nk::Natural f = FromU64(factors);
            nk::MulShortInPlace(chunk, f.data(), f.size());
        }
        // The leaf is closed after as many limbs of factors as the estimate gathers, so that
        // the two trees have one shape.
        if (workDone) worked += estimate.Gather(gathered, ProductWork::Limbs(factors));
        else gathered += ProductWork::Limbs(factors);
        if (gathered != 0 && (workDone || gathered < static_cast<double>(kLeafLimbs))) return;
        if (waiting != 1) MulBelowB2(chunk, std::exchange(waiting, 1));
        gathered = 0;
        stack.push_back({std::exchange(chunk, kOne), 0});
        while (stack.size() >= 2 && stack[stack.size() - 1].level == stack[stack.size() - 2].level &&
               stack.back().level < topLevel) {
            Entry& below = stack[stack.size() - 2];
            below.v = nk::Mul(below.v, stack.back().v);
            ++below.level;
            stack.pop_back();
        }
        report(false);
    };
    // The stack and the open leaf multiplied together (FoldCheapest); after() follows each
    // product.
    const auto foldStack = [&](const auto& after) {
        std::vector<nk::Natural> parts{
            nk::MulSmall(nk::MulSmall(chunk, static_cast<nk::Limb>(leaf)), static_cast<nk::Limb>(waiting))};
        for (const Entry& e : stack) parts.push_back(e.v);
        return FoldCheapest(
            std::move(parts), [](const nk::Natural& v) { return v.size(); },
            [](const nk::Natural& a, const nk::Natural& b) { return nk::Mul(a, b); }, after);
    };
    auto fold = [&]() {
        nk::Natural acc = foldStack([] {});
        return prior == kOne ? acc : nk::Mul(prior, acc);
    };
    // The hook after every hookEvery-th factor, counted without a division per factor.
    std::uint64_t nextHook = (done / hookEvery + 1) * hookEvery;
    PackFactors(first, delta, done, count, leaf, push,
                       [&](std::uint64_t i) {
                           if (i + 1 != nextHook) return;
                           nextHook += hookEvery;
                           if (hook && i + 1 < count) {
                               report(true);
                               hook(i + 1, fold);
                           }
                       });
    if (!workDone) return fold();
    // The fold as above, reporting after each of its products (they are the largest).
    std::vector<double> steps;
    estimate.Fold(ProductWork::Limbs(leaf) + gathered, prior == kOne ? 0 : ProductWork::Limbs(prior),
                  [&](double w) { steps.push_back(w); });
    std::size_t k = 0;
    const auto stepDone = [&] {
        if (k < steps.size()) worked += steps[k++];
        report(true);
    };
    nk::Natural acc = foldStack(stepDone);
    if (!(prior == kOne)) {
        acc = nk::Mul(prior, acc);
        stepDone();
    }
    worked = total;
    report(true);
    return acc;
}

}  // namespace numcore::powermath
