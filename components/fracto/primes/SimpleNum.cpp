/*
 * Reads a limit from text, sieves the numbers up to it and turns the resulting list into file
 * text. ReadPrimeLimit's result goes to FindPrimes, whose list goes to PrimesFileText. The two
 * long steps report through a Reporter for each pass and call the yield hook now and then.
 */
#include "components/fracto/primes/SimpleNum.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Conversions.h"

namespace fracto {

namespace {

// Tells show only when the pass's value moved, so a long pass costs a thousand updates at most.
class Reporter {
public:
    Reporter(const PrimeProgress& p, int pass) : p_(p), pass_(pass) {}
    void operator()(double value) {
        if (!p_.show) return;
        const int v = static_cast<int>(std::clamp(value, 0.0, 1000.0));
        if (v == last_) return;
        last_ = v;
        p_.show(pass_, v);
    }

private:
    const PrimeProgress& p_;
    int pass_;
    // Below every clamped value, so the first report is shown even when it is 0.
    int last_ = -1;
};

void Yield(const PrimeProgress& p) {
    if (p.yield) p.yield();
}

}  // namespace

PrimeLimit ReadPrimeLimit(std::string_view text) {
    PrimeLimit l;
    l.typed = platform::Val(text);
    const double n = platform::RoundHalfEven(l.typed);
    // Tested after rounding, so "1.5" passes as 2.
    if (!std::isfinite(n) || n < 2 || n > 2147483647.0) return l;
    l.limit = static_cast<std::int32_t>(n);
    l.ok = true;
    return l;
}

std::vector<std::int32_t> FindPrimes(const PrimeLimit& limit, const PrimeProgress& progress) {
    if (!limit.ok) return {};
    const auto n = static_cast<std::uint64_t>(limit.limit);
    // Indexed by the number itself, hence one more than n.
    std::vector<std::uint8_t> marks(n + 1, 0);

    // Marking: the multiples of every number not yet marked; the bar runs with b up to half
    // the limit, as the pass once used every b that far.
    Reporter marking(progress, 1);
    const double half = limit.typed / 2;
    for (std::uint64_t b = 2; b <= half + 1; ++b) {
        if (!marks[b] && b * b <= n)
            for (std::uint64_t m = b * b; m <= n; m += b) marks[m] = 1;
        marking(2.0 * static_cast<double>(b) / limit.typed * 800);
        if (b > 1000 && b % 5000 == 0) Yield(progress);
        if (static_cast<double>(b) > half) break;
    }

    Yield(progress);
    Reporter listing(progress, 2);
    std::vector<std::int32_t> found;
    // An estimate of the count of primes; for small n its divisor nears zero or turns negative, so
    // a fixed size is used.
    found.reserve(n < 100 ? 32 : static_cast<std::size_t>(static_cast<double>(n) / (std::log(static_cast<double>(n)) - 1.1)));
    // 1 is never marked, which puts it at the head of the list.
    for (std::uint64_t d = 1; d <= n; ++d) {
        if (marks[d]) continue;
        found.push_back(static_cast<std::int32_t>(d));
        listing(static_cast<double>(d) / static_cast<double>(n) * 1000);
    }
    // The last prime may lie below n, so the full value is reported here.
    listing(1000);
    return found;
}

std::string PrimesFileText(const std::vector<std::int32_t>& numbers, const PrimeProgress& progress) {
    Reporter writing(progress, 3);
    std::string out;
    out.reserve(numbers.size() * 10);
    // Room for any 32-bit number, so to_chars cannot fail.
    char digits[16];
    for (std::size_t j = 1; j <= numbers.size(); ++j) {
        const auto r = std::to_chars(digits, digits + sizeof digits, numbers[j - 1]);
        out.append(digits, r.ptr);
        out += "\r\n";
        writing(static_cast<double>(j) / static_cast<double>(numbers.size()) * 1000);
        if (j % 1000 == 0) Yield(progress);
    }
    return out;
}

}  // namespace fracto
