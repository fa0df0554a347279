#pragma once
// The prime generator's work: every prime up to a limit by a sieve of one mark byte per number,
// listed after a leading 1, and the primes file's text (one number per line, CR LF).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fracto {

struct PrimeLimit {
    bool ok = false;         // a whole limit from 2 to the 32-bit maximum
    double typed = 0;        // the leading number of the text
    std::int32_t limit = 0;  // that number rounded, halves to even
};

PrimeLimit ReadPrimeLimit(std::string_view text);

// The three passes report on the 0..1000 scale: pass 1 marking, pass 2 listing, pass 3 writing.
// show is called when a pass's value changes, yield at the passes' fixed steps.
struct PrimeProgress {
    std::function<void(int pass, int value)> show;
    std::function<void()> yield;
};

// 1, then every prime up to limit.limit in ascending order. Throws std::bad_alloc when the marks
// do not fit in memory.
std::vector<std::int32_t> FindPrimes(const PrimeLimit& limit, const PrimeProgress& progress = {});

// The file's text: each number in decimal digits followed by CR LF.
std::string PrimesFileText(const std::vector<std::int32_t>& numbers, const PrimeProgress& progress = {});

}  // namespace fracto
