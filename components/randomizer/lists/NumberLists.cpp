#include "components/randomizer/lists/NumberLists.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "platform/Conversions.h"

namespace randomizer {

double RandomSequence::Next() {
    // The top 53 bits: every double of [0, 1) a multiple of 2^-53, 1 itself never reached.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

ListProblem RandomList(double order, double count, RandomSequence& sequence, std::vector<std::int64_t>& numbers) {
    numbers.clear();
    const double more = platform::RoundHalfEven(count - 1);
    if (!(more >= 0)) return ListProblem::CountBelowOne;
    if (!(order <= kHighestOrder)) return ListProblem::OrderTooLarge;
    if (!std::isfinite(more) || more >= static_cast<double>(numbers.max_size())) return ListProblem::NoMemory;
    const double scale = std::pow(10.0, order);
    try {
        const auto k = static_cast<std::size_t>(more) + 1;
        numbers.reserve(k);
        for (std::size_t i = 0; i < k; ++i)
            numbers.push_back(static_cast<std::int64_t>(platform::RoundHalfEven(scale * sequence.Next())));
    } catch (const std::bad_alloc&) {
        numbers = {};
        return ListProblem::NoMemory;
    } catch (const std::length_error&) {
        numbers = {};
        return ListProblem::NoMemory;
    }
    return ListProblem::None;
}

ListProblem SteppedList(std::int32_t from, std::int32_t to, std::vector<std::int64_t>& numbers) {
    numbers.clear();
    if (to < from) return ListProblem::None;
    try {
        numbers.reserve(static_cast<std::size_t>(std::int64_t{to} - from + 1));
        for (std::int64_t v = from; v <= to; ++v) numbers.push_back(v);
    } catch (const std::bad_alloc&) {
        numbers = {};
        return ListProblem::NoMemory;
    }
    return ListProblem::None;
}

std::string JoinLines(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i) text += "\r\n";
        text += std::to_string(numbers[i]);
    }
    return text;
}

}  // namespace randomizer
