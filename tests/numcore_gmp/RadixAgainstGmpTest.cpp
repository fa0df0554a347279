// Whole numbers between decimal text and 32-bit limbs (the base-256 numbers' and the hexadecimal
// and binary conversions') against GMP's, at lengths on both sides of the conversions' crossovers:
// the pieces converted limb by limb, the powers that reach the transform, and the points between.
#include "numcore/bin256/Radix.h"
#include "numcore/kernel/NaturalDetail.h"

#include "EveryTable.h"
#include "LoweredThreshold.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace nb = numcore::bin256;
namespace nd = numcore::kernel::detail;
namespace cross = numcore::crossover;

namespace {

// Random limbs with runs of all ones and of zeros now and then, which reach the carries.
nb::Limbs RandomLimbs(std::mt19937_64& rng, std::size_t count) {
  nb::Limbs a(count);
  const int mode = int(rng() % 3);
  for (auto& l : a) {
    if (mode == 0) l = nb::Limb(rng());
    else if (mode == 1) l = rng() % 8 ? 0xFFFFFFFFu : nb::Limb(rng());
    else l = rng() % 8 ? 0 : nb::Limb(rng());
  }
  if (!a.empty() && a.back() == 0) a.back() = 1;
  return a;
}

std::string RandomDigits(std::mt19937_64& rng, std::size_t count) {
  std::string s(count, '0');
  const int mode = int(rng() % 3);
  for (char& c : s) {
    if (mode == 0) c = char('0' + rng() % 10);
    else if (mode == 1) c = rng() % 8 ? '9' : char('0' + rng() % 10);
    else c = rng() % 8 ? '0' : char('0' + rng() % 10);
  }
  if (!s.empty()) s[0] = char('1' + rng() % 9);
  return s;
}

std::string GmpDecimal(const nb::Limbs& a) {
  mpz_t v;
  mpz_init(v);
  mpz_import(v, a.size(), -1, sizeof(nb::Limb), 0, 0, a.data());
  char* s = mpz_get_str(nullptr, 10, v);
  std::string r(s);
  std::free(s);
  mpz_clear(v);
  return r;
}

nb::Limbs GmpLimbs(const std::string& digits) {
  mpz_t v;
  mpz_init_set_str(v, digits.c_str(), 10);
  nb::Limbs r((mpz_sizeinbase(v, 2) + 31) / 32);
  std::size_t count = 0;
  mpz_export(r.data(), &count, -1, sizeof(nb::Limb), 0, 0, v);
  r.resize(count);
  mpz_clear(v);
  return r;
}

void ExpectBothWays(const nb::Limbs& a, const std::string& where) {
  const std::string decimal = GmpDecimal(a);
  ASSERT_EQ(nb::LimbsToDecimal(a), decimal) << where;
  ASSERT_EQ(nb::DecimalToLimbs(decimal), a) << where;
}

// Limb counts around the pieces converted directly, their doubles, the points where the powers
// take the transform and a few points of several levels; the lengths in decimal limbs likewise.
void ConversionsAroundTheCrossovers(std::mt19937_64& rng) {
  const std::size_t toDecimal = nd::gDirectToDecimal, toBinary = nd::gDirectToBinary;
  const std::size_t ntt = nd::gDecimalNttThreshold;
  std::vector<std::size_t> limbs = {1, 2, toDecimal - 1, toDecimal, toDecimal + 1, 2 * toDecimal - 1, 2 * toDecimal,
                                    2 * toDecimal + 1, ntt - 3, ntt + 2, 2 * ntt + 1, 4 * ntt + 7, 13 * 512 + 5,
                                    4 * nd::gToDecimalPiece + 1, 8 * nd::gToDecimalPiece};
  for (const std::size_t n : limbs) {
    ExpectBothWays(RandomLimbs(rng, n), std::to_string(n) + " limbs");
    // 2^(32 n) - 1 and 2^(32 n): the top of a piece and one past it.
    ExpectBothWays(nb::Limbs(n, 0xFFFFFFFFu), std::to_string(n) + " limbs of ones");
    nb::Limbs power(n + 1, 0);
    power.back() = 1;
    ExpectBothWays(power, "2^(32 " + std::to_string(n) + ")");
  }
  // Around the points of the conversion to binary as well: one limb above a point, and a piece
  // whose halves both split again.
  const std::size_t piece = nd::gToBinaryPiece;
  for (const std::size_t decimalLimbs : {toBinary - 1, toBinary, toBinary + 1, 2 * toBinary + 1, 4 * toBinary + 3,
                                         ntt + 1, 9 * toBinary + 5, 4 * piece + 1, 8 * piece}) {
    const std::size_t digits = 9 * decimalLimbs - std::size_t(rng() % 9);
    const std::string text = RandomDigits(rng, digits);
    const nb::Limbs expected = GmpLimbs(text);
    ASSERT_EQ(nb::DecimalToLimbs(text), expected) << digits << " digits";
    ASSERT_EQ(nb::LimbsToDecimal(expected), text) << digits << " digits";
    // 10^digits - 1 and 10^digits.
    const std::string nines(digits, '9'), ten = "1" + std::string(digits, '0');
    ASSERT_EQ(nb::DecimalToLimbs(nines), GmpLimbs(nines)) << digits << " nines";
    ASSERT_EQ(nb::LimbsToDecimal(GmpLimbs(ten)), ten) << "10^" << digits;
  }
}

}  // namespace

TEST(RadixAgainstGmp, WholeNumbersBothWays) {
  std::mt19937_64 rng(256);
  ConversionsAroundTheCrossovers(rng);
}

// The pieces, direct lengths and thresholds of every table, the powers kept by one table's
// conversions replaced by the next one's.
TEST(RadixAgainstGmp, WholeNumbersBothWaysUnderEveryTable) {
  std::mt19937_64 rng(19);
  UnderEveryTable([&] { ConversionsAroundTheCrossovers(rng); });
  // Pieces of other lengths than any table's, between two conversions at the table's.
  cross::Table other = nd::TableInForce();
  other.toBinaryPiece = 50;
  other.directToBinary = 100;
  other.toDecimalPiece = 7;
  other.directToDecimal = 16;
  {
    nd::TableForced inForce(other);
    ConversionsAroundTheCrossovers(rng);
  }
  ConversionsAroundTheCrossovers(rng);
}

// The transforms from short lengths on, so that every level's powers go by their kept transforms.
TEST(RadixAgainstGmp, WholeNumbersBothWaysWithTheThresholdsLowered) {
  std::mt19937_64 rng(16);
  LoweredThreshold decimal(nd::gDecimalNttThreshold, 24), binary(nd::gNttThreshold, 8), karatsuba(nd::gKaratsubaThreshold, 6);
  ConversionsAroundTheCrossovers(rng);
}

// A million digits: the long powers, kept from the conversions before, and the longest transforms.
TEST(RadixAgainstGmp, AMillionDigitsBothWays) {
  std::mt19937_64 rng(6);
  std::string text(1'000'000, '0');
  for (char& c : text) c = char('0' + rng() % 10);
  text[0] = '3';
  const nb::Limbs expected = GmpLimbs(text);
  ASSERT_EQ(nb::DecimalToLimbs(text), expected);
  ASSERT_EQ(nb::LimbsToDecimal(expected), text);
}
