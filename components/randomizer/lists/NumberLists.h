#pragma once
// The number list generator's lists: pseudo-random whole numbers of a given order of magnitude,
// and the consecutive numbers between two limits, written one a line.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace randomizer {

// The program's pseudo-random sequence: uniform on [0, 1), from the same state at every start,
// so the first list after a start is the same for the same inputs.
class RandomSequence {
public:
    double Next();

private:
    std::mt19937_64 generator_{5489u};
};

// Orders up to 18 keep every number within a 64-bit integer (10^18 < 2^63).
inline constexpr double kHighestOrder = 18;

enum class ListProblem {
    None,
    CountBelowOne,  // the count gives no number at all
    OrderTooLarge,  // 10^order does not fit a 64-bit integer
    NoMemory,       // the list does not fit in memory
};

// count numbers (k - 1 = count - 1 rounded half to even), each 10^order x r rounded half to
// even, r the next value of the sequence. Order may have a fraction.
ListProblem RandomList(double order, double count, RandomSequence& sequence, std::vector<std::int64_t>& numbers);

// from, from + 1, ..., to; empty when to < from.
ListProblem SteppedList(std::int32_t from, std::int32_t to, std::vector<std::int64_t>& numbers);

// The numbers as decimal text, lines separated by CR LF, no line break after the last.
std::string JoinLines(const std::vector<std::int64_t>& numbers);

}  // namespace randomizer
