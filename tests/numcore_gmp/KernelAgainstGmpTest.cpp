// The limb kernel's products, quotients, remainders and square roots against GMP's on random
// operands, at sizes on both sides of every crossover they take, under every table of crossovers;
// and its decimal text against GMP's.
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/NaturalSqrt.h"

#include "EveryTable.h"
#include "LoweredThreshold.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace nk = numcore::kernel;
namespace nd = numcore::kernel::detail;

namespace {

// Random digits with runs of nines and zeros now and then, which reach the corrections.
nk::Natural RandomNatural(std::mt19937_64& rng, std::size_t limbs) {
  nk::Natural a(limbs);
  const int mode = int(rng() % 3);
  for (auto& l : a) {
    if (mode == 0) l = nk::Limb(rng() % nk::kBase);
    else if (mode == 1) l = rng() % 8 ? nk::kBase - 1 : nk::Limb(rng() % nk::kBase);
    else l = rng() % 8 ? 0 : nk::Limb(rng() % nk::kBase);
  }
  if (!a.empty()) a.back() = nk::Limb(1 + rng() % (nk::kBase - 1));
  return a;
}

class Mpz {
public:
  explicit Mpz(const nk::Natural& a) {
    mpz_init_set_str(v_, nk::ToString(a).c_str(), 10);
  }
  Mpz() { mpz_init(v_); }
  ~Mpz() { mpz_clear(v_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }
  std::string Text() const {
    char* s = mpz_get_str(nullptr, 10, v_);
    std::string r(s);
    std::free(s);
    return r;
  }

private:
  mpz_t v_;
};

void ExpectDivisionAsGmp(const nk::Natural& a, const nk::Natural& b, const std::string& where) {
  nk::Natural q, r;
  nk::DivMod(a, b, q, r);
  Mpz ma(a), mb(b), mq, mr;
  mpz_tdiv_qr(mq.get(), mr.get(), ma.get(), mb.get());
  ASSERT_EQ(nk::ToString(q), mq.Text()) << where;
  ASSERT_EQ(nk::ToString(r), mr.Text()) << where;
  // The quotient alone, and whether anything is left over.
  bool exact = false;
  ASSERT_EQ(nk::ToString(nk::DivQuotient(a, b, exact)), mq.Text()) << where << ", quotient alone";
  ASSERT_EQ(exact, mpz_sgn(mr.get()) == 0) << where << ", quotient alone";
}

// Divisor lengths around the thresholds in force, quotient lengths around the divisor's.
void DivisionsAroundTheCrossovers(std::mt19937_64& rng) {
  const std::size_t newton = nd::gNewtonThreshold, halved = nd::gHalvedQuotient, ntt = nd::gDecimalNttThreshold;
  std::vector<std::size_t> divisors = {newton - 1, newton, newton + 1, halved - 1, halved, halved + 1,
                                       ntt / 2 + 1, ntt - 1, ntt, ntt + 3, 2 * ntt + 5};
  for (const std::size_t nb : divisors) {
    if (nb < 2) continue;
    for (const std::size_t qlen : {nb / 2, 3 * nb / 4 - 1, 3 * nb / 4 + 1, nb - 1, nb, nb + 1, nb + 2,
                                   2 * nb - 1, 2 * nb, 2 * nb + 1, 3 * nb + 7}) {
      if (qlen < 1) continue;
      const nk::Natural b = RandomNatural(rng, nb);
      const nk::Natural a = RandomNatural(rng, nb + qlen - 1 + rng() % 2);
      ExpectDivisionAsGmp(a, b, std::to_string(nb) + " limbs, quotient " + std::to_string(qlen));
      // A product plus a remainder near the divisor or near zero, or none: the quotient's
      // estimates sit on a unit edge.
      const nk::Natural m = nk::Mul(RandomNatural(rng, qlen), b);
      const std::string sizes = std::to_string(nb) + " limbs, quotient " + std::to_string(qlen);
      ExpectDivisionAsGmp(nk::Add(m, nk::Sub(b, nk::Natural{1 + nk::Limb(rng() % 2)})), b,
                          sizes + ", remainder b - 1 or 2");
      ExpectDivisionAsGmp(nk::Add(m, nk::Natural{1 + nk::Limb(rng() % 2)}), b, sizes + ", remainder 1 or 2");
      ExpectDivisionAsGmp(m, b, sizes + ", no remainder");
    }
  }
}

void ExpectProductAsGmp(const nk::Natural& a, const nk::Natural& b, const std::string& where) {
  Mpz ma(a), mb(b), mp;
  mpz_mul(mp.get(), ma.get(), mb.get());
  ASSERT_EQ(nk::ToString(nk::Mul(a, b)), mp.Text()) << where;
}

// Products on both sides of the schoolbook's, Karatsuba's and the transform's thresholds in
// force, of equal factors and of a long factor by a short one, and squares.
void ProductsAroundTheCrossovers(std::mt19937_64& rng) {
  const std::size_t karatsuba = nd::gKaratsubaThreshold, ntt = nd::gDecimalNttThreshold;
  const std::size_t longByShort = (nd::gLongByShortEighths * ntt + 7) / 8;
  for (const std::size_t nb : {std::size_t(17), karatsuba - 1, karatsuba, ntt - 1, ntt, ntt + 1, longByShort - 1,
                               longByShort, 2 * ntt + 3}) {
    for (const std::size_t na : {nb, nb + 1, 2 * nb, 5 * nb + 3}) {
      const nk::Natural a = RandomNatural(rng, na), b = RandomNatural(rng, nb);
      ExpectProductAsGmp(a, b, std::to_string(na) + " by " + std::to_string(nb) + " limbs");
    }
    const nk::Natural a = RandomNatural(rng, nb);
    ExpectProductAsGmp(a, a, std::to_string(nb) + " limbs squared");
  }
}

}  // namespace

TEST(KernelAgainstGmp, ProductsUnderEveryTable) {
  std::mt19937_64 rng(31);
  UnderEveryTable([&] { ProductsAroundTheCrossovers(rng); });
}

TEST(KernelAgainstGmp, QuotientsAndRemaindersUnderEveryTable) {
  std::mt19937_64 rng(37);
  UnderEveryTable([&] { DivisionsAroundTheCrossovers(rng); });
}

TEST(KernelAgainstGmp, QuotientsAndRemainders) {
  std::mt19937_64 rng(119);
  DivisionsAroundTheCrossovers(rng);
}

TEST(KernelAgainstGmp, QuotientsAndRemaindersWithTheThresholdsLowered) {
  std::mt19937_64 rng(7);
  LoweredThreshold newton(nd::gNewtonThreshold, 4), halved(nd::gHalvedQuotient, 8), ntt(nd::gDecimalNttThreshold, 24),
      karatsuba(nd::gKaratsubaThreshold, 6), cyclic(nd::gReciprocalCyclic, 8);
  DivisionsAroundTheCrossovers(rng);
}

namespace {

// Roots on both sides of the root's and the transform's thresholds in force, of random radicands
// and of squares and their neighbours.
void RootsAroundTheCrossovers(std::mt19937_64& rng) {
  const std::size_t sqrt = nd::gSqrtNewtonThreshold, ntt = nd::gDecimalNttThreshold;
  for (const std::size_t root : {sqrt - 1, sqrt, sqrt + 1, 2 * sqrt + 3, ntt / 2 + 1, ntt - 1, ntt + 1, 2 * ntt + 5}) {
    for (int odd = 0; odd < 2; ++odd) {
      const nk::Natural a = RandomNatural(rng, 2 * root - std::size_t(odd));
      Mpz ma(a), ms;
      mpz_sqrt(ms.get(), ma.get());
      ASSERT_EQ(nk::ToString(nk::Sqrt(a)), ms.Text()) << root << " limbs";
      // A square and its neighbours.
      const nk::Natural x = RandomNatural(rng, root);
      const nk::Natural sq = nk::Mul(x, x);
      for (const nk::Natural& v : {sq, nk::Sub(sq, nk::Natural{1}), nk::Add(sq, nk::Natural{1})}) {
        Mpz mv(v), mr;
        mpz_sqrt(mr.get(), mv.get());
        ASSERT_EQ(nk::ToString(nk::Sqrt(v)), mr.Text()) << root << " limbs, near a square";
      }
    }
  }
}

}  // namespace

TEST(KernelAgainstGmp, SquareRoots) {
  std::mt19937_64 rng(2);
  RootsAroundTheCrossovers(rng);
}

TEST(KernelAgainstGmp, SquareRootsUnderEveryTable) {
  std::mt19937_64 rng(3);
  UnderEveryTable([&] { RootsAroundTheCrossovers(rng); });
}

void ExpectRootAsGmp(const nk::Natural& a, const std::string& where) {
  Mpz ma(a), ms;
  mpz_sqrt(ms.get(), ma.get());
  ASSERT_EQ(nk::ToString(nk::Sqrt(a)), ms.Text()) << where;
}

// A short number followed by zeros (the square roots of the calculator's short radicands to
// many digits), whose products by the radicand take its significant limbs alone; the
// differences of squares by the split and the whole cyclic product, the transform's threshold
// lowered to reach them at short lengths too.
TEST(KernelAgainstGmp, SquareRootsOfShortRadicands) {
  std::mt19937_64 rng(5);
  for (const std::size_t ntt : {std::size_t(24), nd::gDecimalNttThreshold}) {
    LoweredThreshold lowered(nd::gDecimalNttThreshold, ntt);
    for (const char* lead : {"2", "3", "10", "99", "123456789", "999999999999", "1000000001", "4", "144", "1"}) {
      for (const std::size_t root : {40, 100, 481, 512, 513, 557, 558, 1024, 1025, 1112, 1113, 2224}) {
        for (int odd = 0; odd < 2; ++odd) {
          const std::size_t zeros = 18 * root - std::string(lead).size() + std::size_t(odd) * 9 - 4;
          ExpectRootAsGmp(nk::Parse(lead + std::string(zeros, '0')), std::string(lead) + " " + std::to_string(zeros));
          // Exact squares, whose first estimate may leave no difference at all, and beside them.
          const nk::Natural sq = nk::Parse(lead + std::string(zeros & ~std::size_t(1), '0'));
          ExpectRootAsGmp(sq, std::string(lead) + ", " + std::to_string(zeros));
          ExpectRootAsGmp(nk::Add(sq, nk::Natural{1}), std::string(lead) + " + 1, " + std::to_string(zeros));
        }
      }
    }
    // Long radicands whose low half is zero, and ones near a square, around the same lengths.
    for (const std::size_t root : {100, 513, 557, 1113}) {
      nk::Natural a = nd::ShiftUp(RandomNatural(rng, root), root);
      ExpectRootAsGmp(a, "half zeros " + std::to_string(root));
      const nk::Natural x = RandomNatural(rng, root);
      ExpectRootAsGmp(nk::Sub(nk::Mul(x, x), nk::Natural{1}), "below a square " + std::to_string(root));
      ExpectRootAsGmp(nd::ShiftUp(nk::Mul(x, x), 2), "a square's zeros " + std::to_string(root));
    }
  }
}

// Decimal text read and written by the kernel against GMP's reading and writing, at lengths
// on either side of the vector code's blocks of eight limbs (72 digits), random digits, nines
// and zeros; and a character that is no digit refused at every place of ten limbs.
TEST(KernelAgainstGmp, DecimalTextUnderEveryTable) {
  std::mt19937_64 rng(41);
  UnderEveryTable([&] {
    for (const std::size_t n : {1, 8, 9, 10, 71, 72, 73, 80, 81, 144, 145, 152, 1000, 10007}) {
      for (int mode = 0; mode < 3; ++mode) {
        std::string digits(n, '0');
        for (char& c : digits) c = char('0' + (mode == 0 ? rng() % 10 : mode == 1 ? 9 : (rng() % 9 ? 0 : rng() % 10)));
        digits[0] = '7';
        Mpz expected;
        mpz_set_str(expected.get(), digits.c_str(), 10);
        const nk::Natural a = nk::Parse("00" + digits);
        ASSERT_EQ(Mpz(a).Text(), expected.Text()) << n << " digits, mode " << mode;
        ASSERT_EQ(nk::ToString(a), digits) << n << " digits, mode " << mode;
      }
    }
    const std::string digits = "123456789987654321102030405060708090908070605040302010555555555444444444";
    const std::string text = digits + "000000000999999999";
    for (std::size_t at = 0; at < text.size(); ++at) {
      for (const char c : {'/', ':', ' ', '\x80', '\xb9'}) {
        std::string bad = text;
        bad[at] = c;
        ASSERT_THROW(nk::Parse(bad), std::invalid_argument) << at << " " << int(c);
      }
    }
  });
}
