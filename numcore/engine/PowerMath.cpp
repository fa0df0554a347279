// The signed decimals under the engine's powers, roots and logarithms: reading, normal form,
// comparison and rescaling.
#include "numcore/engine/PowerMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numcore/engine/PowerMathDetail.h"
#include "numcore/kernel/DecimalText.h"
#include "platform/RuntimeError.h"

namespace numcore::powermath {

using namespace detail;

// out is reset first, so a failed parse leaves zero rather than a stale value. A lone "-" also
// reads as zero. "-1.50" is read as digits 150 with fraction 2, which Trim turns into 15 with
// fraction 1.
bool ParseDecimal(std::string_view text, Decimal& out) {
    out = Decimal{};
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text == ".") return true;
    nk::Scaled s;
    if (!nk::ParseScaled(text, s)) return false;
    out.negative = negative;
    out.digits = std::move(s.digits);
    out.fraction = s.fraction;
    Trim(out);
    return true;
}

Decimal ReadNumber(std::string_view text) {
    Decimal d;
    if (!ParseDecimal(text, d))
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + std::string(text));
    return d;
}

std::uint64_t ToCount(const nk::Natural& n) {
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 62;
    // Two limbs stay below kBase squared, so the loop below cannot wrap 64 bits; longer naturals
    // saturate unread.
    if (n.size() > 2) return kSaturated;
    std::uint64_t v = 0;
    for (std::size_t i = n.size(); i-- > 0;) v = v * nk::kBase + n[i];
    return std::min(v, kSaturated);
}

void Trim(Decimal& d) {
    // The limit d.fraction keeps zeros of the whole part: 1500 with fraction 1 becomes 150 with
    // fraction 0, not 15.
    const std::size_t z = TrailingZeros(d.digits, d.fraction);
    if (z) {
        d.digits = nk::DivPow10(d.digits, z);
        d.fraction -= z;
    }
    // Empty digits report no trailing zeros, so zero needs its fraction and sign cleared here.
    if (d.digits.empty()) {
        d.fraction = 0;
        d.negative = false;
    }
}

std::string Format(const Decimal& d) { return nk::FormatScaled(d.digits, d.fraction, d.negative); }

int CompareMagnitude(const Decimal& a, const Decimal& b) {
    // Scaling up to the longer fraction loses no digit: 1.5 and 1.25 compare as 150 and 125.
    const std::size_t f = std::max(a.fraction, b.fraction);
    return nk::Compare(Rescale(a, f), Rescale(b, f));
}

int Compare(const Decimal& a, const Decimal& b) {
    // An untrimmed zero may still carry a sign; it must equal plain zero.
    const bool na = a.negative && !a.IsZero(), nb = b.negative && !b.IsZero();
    if (na != nb) return na ? -1 : 1;
    const int c = CompareMagnitude(a, b);
    // Among negatives the larger magnitude is the smaller value.
    return na ? -c : c;
}

nk::Natural IntegerPart(const Decimal& d) { return nk::DivPow10(d.digits, d.fraction); }

nk::Natural Rescale(const Decimal& d, std::size_t target) {
    return target >= d.fraction ? nk::MulPow10(d.digits, target - d.fraction)
                                : nk::DivPow10(d.digits, d.fraction - target);
}

double LeadingLog10(const nk::Natural& a) {
    if (a.empty()) return 0;
    return LeadingLog10(a.back(), a.size() >= 2 ? a[a.size() - 2] : 0, a.size());
}

double LeadingLog10(nk::Limb top, nk::Limb next, std::size_t limbs) {
    double lead = top;
    std::size_t below = limbs - 1;
    if (limbs >= 2) {
        lead = lead * nk::kBase + next;
        // next is now part of lead, so only the limbs under it add kLimbDigits each: three limbs
        // leave one.
        --below;
    }
    return std::log10(lead) + static_cast<double>(below * nk::kLimbDigits);
}

}  // namespace numcore::powermath
