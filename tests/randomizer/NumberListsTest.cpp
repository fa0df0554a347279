// The number list generator's lists: counts and orders of the random list, its fixed start,
// values past 16 bits, the stepped list, and the file text without a last line break.
#include <gtest/gtest.h>

#include <algorithm>

#include "components/randomizer/lists/NumberLists.h"

using randomizer::ListProblem;

namespace {

// Order and count are doubles because fractional input is legal. The limit is 10 to the power of
// order, cut to a whole number: order 0 gives 1, and 2.5 gives 316 from 316.23.
struct RandomCase {
    double order;
    double count;
    std::size_t numbers;
    std::int64_t highest;  // every number lies in 0..highest
};

class RandomList : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomList, CountAndRange) {
    const RandomCase& c = GetParam();
    randomizer::RandomSequence sequence;
    std::vector<std::int64_t> numbers;
    // The checks below are only meaningful on a finished list, so a problem ends the case here.
    ASSERT_EQ(randomizer::RandomList(c.order, c.count, sequence, numbers), ListProblem::None);
    ASSERT_EQ(numbers.size(), c.numbers);
    for (std::int64_t n : numbers) {
        EXPECT_GE(n, 0);
        EXPECT_LE(n, c.highest);
    }
}

// Ties in the count round to the even neighbour. Rounding halves up would turn 1.5 into two
// numbers and fail the fourth case.
INSTANTIATE_TEST_SUITE_P(Cases, RandomList,
                         ::testing::Values(RandomCase{2, 3, 3, 100}, RandomCase{0, 50, 50, 1},
                                           RandomCase{2, 2.5, 3, 100},  // 1.5 rounds to 2, plus 1
                                           RandomCase{2, 1.5, 1, 100},  // 0.5 rounds to 0, plus 1
                                           RandomCase{2.5, 10, 10, 316}, RandomCase{18, 5, 5, 1000000000000000000}));

TEST(RandomListValues, WidenPast16Bits) {
    randomizer::RandomSequence sequence;
    std::vector<std::int64_t> numbers;
    ASSERT_EQ(randomizer::RandomList(9, 200, sequence, numbers), ListProblem::None);
    // Draws from 0 to 1000000000 nearly all exceed 32767, so a list held below it means values
    // were cut to 16 bits.
    EXPECT_GT(*std::max_element(numbers.begin(), numbers.end()), 32767);
}

TEST(RandomListValues, OrderZeroGivesBothZeroAndOne) {
    randomizer::RandomSequence sequence;
    std::vector<std::int64_t> numbers;
    ASSERT_EQ(randomizer::RandomList(0, 200, sequence, numbers), ListProblem::None);
    EXPECT_NE(std::count(numbers.begin(), numbers.end(), 0), 0);
    EXPECT_NE(std::count(numbers.begin(), numbers.end(), 1), 0);
}

// Two new sequences must agree, while a second list from the same sequence must differ. The third
// call has to come after the first, as it continues from where that one stopped.
TEST(RandomListValues, EveryStartGivesTheSameFirstList) {
    std::vector<std::int64_t> first;
    std::vector<std::int64_t> again;
    std::vector<std::int64_t> next;
    randomizer::RandomSequence a;
    randomizer::RandomSequence b;
    randomizer::RandomList(6, 20, a, first);
    randomizer::RandomList(6, 20, b, again);
    randomizer::RandomList(6, 20, a, next);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, next) << "the sequence goes on within one run";
}

TEST(RandomListValues, NoCountOrAnOrderPast64BitsIsAProblem) {
    randomizer::RandomSequence sequence;
    // The list starts with an element so that the emptiness check proves a refused call clears it.
    std::vector<std::int64_t> numbers{7};
    EXPECT_EQ(randomizer::RandomList(2, 0, sequence, numbers), ListProblem::CountBelowOne);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(randomizer::RandomList(2, -4, sequence, numbers), ListProblem::CountBelowOne);
    // 10 to the 19th is above the 64-bit limit of about 9.22e18, so 18 is the highest whole order
    // that fits.
    EXPECT_EQ(randomizer::RandomList(19, 3, sequence, numbers), ListProblem::OrderTooLarge);
    EXPECT_EQ(randomizer::RandomList(2, 1e300, sequence, numbers), ListProblem::NoMemory);
}

TEST(SteppedList, FromToInclusiveAndNothingBackwards) {
    std::vector<std::int64_t> numbers;
    ASSERT_EQ(randomizer::SteppedList(5, 8, numbers), ListProblem::None);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{5, 6, 7, 8}));
    // The same vector is reused throughout, so each call must replace the earlier numbers, not
    // append to them.
    randomizer::SteppedList(-2, -2, numbers);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{-2}));
    randomizer::SteppedList(8, 5, numbers);
    EXPECT_TRUE(numbers.empty());
    // A 32-bit counter would have to step past 2147483647 to end the loop, so the last value needs
    // a wider one.
    randomizer::SteppedList(2147483646, 2147483647, numbers);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{2147483646, 2147483647})) << "no overflow at the top";
}

TEST(JoinLines, CrLfBetweenAndNothingAfterTheLast) {
    // Breaks stand only between numbers: four numbers take three, and one number takes none.
    EXPECT_EQ(randomizer::JoinLines({5, 6, 7, 8}), "5\r\n6\r\n7\r\n8");
    EXPECT_EQ(randomizer::JoinLines({-3}), "-3");
    EXPECT_EQ(randomizer::JoinLines({}), "");
}

}  // namespace
