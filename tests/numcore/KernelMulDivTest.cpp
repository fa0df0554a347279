#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/NaturalSqrt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace nk = numcore::kernel;
namespace nd = numcore::kernel::detail;

namespace {

nk::Natural RandomNatural(std::mt19937_64& rng, std::size_t limbs) {
  nk::Natural a(limbs);
  int mode = int(rng() % 4);
  for (auto& l : a) {
    if (mode == 0) l = nk::Limb(rng() % nk::kBase);
    else if (mode == 1) l = rng() % 16 ? nk::kBase - 1 : nk::Limb(rng() % nk::kBase);  // runs of 9s
    else if (mode == 2) l = rng() % 16 ? 0 : nk::Limb(rng() % nk::kBase);
    else l = nk::Limb(rng() % 2 ? nk::kBase - 1 : rng() % nk::kBase);
  }
  if (!a.empty()) a.back() = nk::Limb(1 + rng() % (nk::kBase - 1));
  return a;
}

nk::Natural WithPath(void (*mul)(const nk::Limb*, std::size_t, const nk::Limb*, std::size_t, nk::Limb*),
                     const nk::Natural& a, const nk::Natural& b) {
  nk::Natural r(a.size() + b.size());
  mul(a.data(), a.size(), b.data(), b.size(), r.data());
  nk::Normalize(r);
  return r;
}

// Lowers the thresholds so that small operands reach every algorithm.
struct SmallThresholds {
  std::size_t k = nd::gKaratsubaThreshold, t = nd::gDecimalNttThreshold, n = nd::gNewtonThreshold;
  SmallThresholds(std::size_t karatsuba, std::size_t ntt, std::size_t newton) {
    nd::gKaratsubaThreshold = karatsuba;
    nd::gDecimalNttThreshold = ntt;
    nd::gNewtonThreshold = newton;
  }
  ~SmallThresholds() {
    nd::gKaratsubaThreshold = k;
    nd::gDecimalNttThreshold = t;
    nd::gNewtonThreshold = n;
  }
};

// Runs check(name) on every vector code this processor has, the portable one last.
template <class Check>
void ForEveryVectorCode(Check check) {
  namespace cross = numcore::crossover;
  for (int w = int(cross::ThisProcessor().vectors); w >= 0; --w) {
    cross::Table t = nd::TableInForce();
    t.vectors = cross::Vectors(w);
    nd::TableForced inForce(t);
    check(cross::VectorsName(t.vectors));
  }
}

}  // namespace

TEST(KernelMulDiv, TableFromPythonIntegers) {
  std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/kernel_cases.txt");
  ASSERT_TRUE(in) << "missing kernel_cases.txt";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::string a, b, prod, quot, rem;
    ss >> a >> b >> prod >> quot >> rem;
    nk::Natural na = nk::Parse(a), nb = nk::Parse(b), q, r;
    ASSERT_EQ(nk::ToString(nk::Mul(na, nb)), prod) << a.size() << "x" << b.size();
    nk::DivMod(na, nb, q, r);
    ASSERT_EQ(nk::ToString(q), quot) << a.size() << "/" << b.size();
    ASSERT_EQ(nk::ToString(r), rem) << a.size() << "/" << b.size();
    ++cases;
  }
  EXPECT_GT(cases, 100);
}

TEST(KernelMulDiv, AllProductPathsAgree) {
  std::mt19937_64 rng(99);
  const std::size_t sizes[] = {1, 2, 3, 5, 17, 40, 41, 64, 100, 257, 600, 1500};
  for (std::size_t na : sizes) {
    for (std::size_t nb : sizes) {
      if (nb > na) continue;
      nk::Natural a = RandomNatural(rng, na), b = RandomNatural(rng, nb);
      nk::Natural ref = WithPath(nd::MulSchoolbook, a, b);
      ASSERT_EQ(WithPath(nd::MulNtt, a, b), ref) << na << "x" << nb;
      if (nb >= 2 && na < 2 * nb) ASSERT_EQ(WithPath(nd::MulKaratsuba, a, b), ref) << na << "x" << nb;
      ASSERT_EQ(nk::Mul(a, b), ref) << na << "x" << nb;
      SmallThresholds low(4, 24, 4);
      ASSERT_EQ(nk::Mul(a, b), ref) << "low thresholds " << na << "x" << nb;
    }
  }
}

// Lengths whose products land just below, at and above each transform length, including the
// ones that run depth first, on the vector and the portable path alike.
TEST(KernelMulDiv, TransformAgreesAtLengthBoundaries) {
  std::mt19937_64 rng(2024);
  struct Case {
    std::size_t na, nb;
  };
  const Case cases[] = {{1, 1},       {5, 4},       {8, 8},       {9, 8},       {16, 16},     {17, 16},
                        {33, 31},     {100, 29},    {512, 512},   {513, 512},   {1024, 1023}, {2050, 2047},
                        {2049, 2048}, {4096, 4096}, {5000, 3193}, {8192, 8191}, {8193, 8192}, {12000, 900}};
  const bool vectors = nd::gNttVectors;
  for (const Case& c : cases) {
    nk::Natural a = RandomNatural(rng, c.na), b = RandomNatural(rng, c.nb);
    nk::Natural ref = c.nb >= 2 && c.na < 2 * c.nb ? WithPath(nd::MulKaratsuba, a, b)
                                                   : WithPath(nd::MulSchoolbook, a, b);
    for (bool v : {true, false}) {
      nd::gNttVectors = v;
      EXPECT_EQ(WithPath(nd::MulNtt, a, b), ref) << c.na << "x" << c.nb << (v ? " vectors" : " portable");
      EXPECT_EQ(WithPath(nd::MulNtt, a, a), WithPath(nd::MulKaratsuba, a, a)) << c.na << " squared";
    }
  }
  nd::gNttVectors = vectors;
}

// A product a little past a transform length takes the cyclic product of half the length and
// a short product of its low limbs: sums of lengths on either side of the widest rest that goes
// that way (a quarter of the half length), all limbs at B-1 and random ones, against the full
// transform.
TEST(KernelMulDiv, WrappedProductsAgreeWithTheWholeTransform) {
  std::mt19937_64 rng(11);
  struct Case {
    std::size_t na, nb;
  };
  const Case cases[] = {{514, 512}, {600, 600}, {640, 640}, {641, 640}, {1100, 1000},
                        {1200, 1104}, {1200, 1105}, {2600, 2500}, {2560, 2560}, {2561, 2560}};
  for (const Case& c : cases) {
    for (bool nines : {true, false}) {
      const nk::Natural a = nines ? nk::Natural(c.na, nk::kBase - 1) : RandomNatural(rng, c.na);
      const nk::Natural b = nines ? nk::Natural(c.nb, nk::kBase - 1) : RandomNatural(rng, c.nb);
      EXPECT_EQ(nk::Mul(a, b), WithPath(nd::MulNtt, a, b)) << c.na << "x" << c.nb << (nines ? " nines" : "");
    }
  }
}

// A long factor by one below the Karatsuba and transform thresholds goes by the transform from
// 5/8 of the transform's threshold on, whole, wrapped or in slices by the short one's kept
// transform: short sides and ratios on either side of that and slices past the thresholds, all
// limbs at B-1 and random ones, on the vector and the portable path, against the schoolbook;
// MulKeeping by the short factor likewise.
TEST(KernelMulDiv, LongByShortProductsAroundTheTransformsTakeOver) {
  std::mt19937_64 rng(13);
  const std::size_t from = (5 * nd::gDecimalNttThreshold + 7) / 8;
  struct Case {
    std::size_t na, nb;
  };
  const Case cases[] = {{2 * from - 2, from - 1}, {2 * from, from},       {2 * from - 1, from},
                        {8 * from, from},         {8 * from + 1, from},   {40 * from + 3, from + 1},
                        {1814, 335},              {3350, 300},            {2 * 439, 439},
                        {9 * 439 + 5, 439},       {3 * 479, 479},         {20 * 479, 479},
                        {8 * 600 + 1, 600},       {25000, 1000}};
  const bool vectors = nd::gNttVectors;
  for (const Case& c : cases) {
    for (bool nines : {true, false}) {
      const nk::Natural a = nines ? nk::Natural(c.na, nk::kBase - 1) : RandomNatural(rng, c.na);
      const nk::Natural b = nines ? nk::Natural(c.nb, nk::kBase - 1) : RandomNatural(rng, c.nb);
      const nk::Natural ref = WithPath(nd::MulSchoolbook, a, b);
      for (bool v : {true, false}) {
        nd::gNttVectors = v;
        SCOPED_TRACE(std::to_string(c.na) + "x" + std::to_string(c.nb) + (nines ? " nines" : "") +
                     (v ? " vectors" : " portable"));
        EXPECT_EQ(nk::Mul(a, b), ref);
        EXPECT_EQ(nk::Mul(b, a), ref);
        nd::DecimalTransform kept;
        EXPECT_EQ(nd::MulKeeping(a, b, kept), ref);
        EXPECT_EQ(nd::MulKeeping(a, b, kept), ref);
      }
    }
  }
  nd::gNttVectors = vectors;
}

// A factor's kept transform serves the next products by it at that length and is made again
// for another factor or length; products off the wrapped path go as Mul.
TEST(KernelMulDiv, AKeptTransformServesTheNextProducts) {
  std::mt19937_64 rng(12);
  const nk::Natural b = RandomNatural(rng, 558), other = RandomNatural(rng, 560);
  nd::DecimalTransform kept;
  for (std::size_t na : {562, 561, 600, 700, 1100, 300}) {
    for (bool nines : {true, false}) {
      const nk::Natural a = nines ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
      EXPECT_EQ(nd::MulKeeping(a, b, kept), nk::Mul(a, b)) << na;
      EXPECT_EQ(nd::MulKeeping(a, other, kept), nk::Mul(a, other)) << na << " other";
    }
  }
}

// A square takes each product of two limbs once, doubled, in groups of eight rows with the
// corner below each group limb by limb: sizes around the groups, the passes between carries and
// the switch to the heap, all limbs at B-1 (the columns at their bound) and random ones, on the
// vector and the portable path, and through Karatsuba, against the product of two copies.
TEST(KernelMulDiv, SquaresAgreeWithProducts) {
  std::mt19937_64 rng(5);
  const std::size_t sizes[] = {1, 2, 3, 4, 7, 8, 9, 10, 15, 16, 17, 24, 25, 63, 64, 65, 255, 256, 257, 439, 440, 441};
  const bool vectors = nd::gMulVectors;
  for (std::size_t n : sizes) {
    for (bool nines : {true, false}) {
      const nk::Natural a = nines ? nk::Natural(n, nk::kBase - 1) : RandomNatural(rng, n);
      const nk::Natural copy = a;
      const nk::Natural ref = WithPath(nd::MulNtt, a, copy);
      for (bool v : {true, false}) {
        nd::gMulVectors = v;
        EXPECT_EQ(WithPath(nd::MulSchoolbook, a, a), ref) << n << (v ? " vectors" : " portable");
        if (n >= 2) EXPECT_EQ(WithPath(nd::MulKaratsuba, a, a), ref) << n << (v ? " vectors" : " portable");
      }
    }
  }
  nd::gMulVectors = vectors;
}

// The schoolbook sums columns in 64 bits and takes their carries every few rows, then splits each
// column into limbs (on the vector paths by quotients in doubles, put right by their remainders).
// A table of the columns' cases: limbs all at B-1 fill the columns to their bound; B/2 times 2
// makes every column an exact multiple of B, B/2 times B/2 one of B^2 / 4; B-1 and 1 in turn
// times ones, kB (even rows) or kB - 1 and kB + 1 beside it (odd rows); on every vector code and
// the portable one, around the passes.
TEST(KernelMulDiv, SchoolbookColumnsAtTheirBound) {
  struct Case {
    const char* name;
    nk::Limb a0, a1, b0, b1;  // a's limbs a0, a1, a0, ... and b's b0, b1, b0, ...; 0: random
  };
  constexpr nk::Limb kTop = nk::kBase - 1, kHalf = nk::kBase / 2;
  const Case cases[] = {
      {"limbs at B-1", kTop, kTop, kTop, kTop},
      {"random", 0, 0, 0, 0},
      {"columns k B", kHalf, kHalf, 2, 2},
      {"columns k B^2 / 4", kHalf, kHalf, kHalf, kHalf},
      {"columns k B and k B -+ 1", kTop, 1, 1, 1},
      {"columns k B^2 - k B and beside", kTop, 1, kTop, kTop},
      // Each product is B-1 modulo B: a long column lies just below a multiple k B whose k is so
      // large that its quotient in doubles rounds up to k.
      {"columns just below k B, k near B times the rows", 999999001, 999999001, 998998999, 998998999},
  };
  std::mt19937_64 rng(77);
  const std::size_t sizes[] = {1, 2, 3, 4, 15, 16, 17, 31, 33, 64, 255, 257, 700};
  const auto limbs = [&](std::size_t n, nk::Limb x0, nk::Limb x1) {
    if (x0 == 0) return RandomNatural(rng, n);
    nk::Natural x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = i % 2 == 0 ? x0 : x1;
    nk::Normalize(x);
    return x;
  };
  for (const Case& c : cases) {
    for (std::size_t na : sizes) {
      for (std::size_t nb : sizes) {
        if (nb > na) continue;
        const nk::Natural a = limbs(na, c.a0, c.a1), b = limbs(nb, c.b0, c.b1);
        const nk::Natural ref = WithPath(nd::MulNtt, a, b);
        ForEveryVectorCode([&](const char* code) {
          EXPECT_EQ(WithPath(nd::MulSchoolbook, a, b), ref) << c.name << ", " << na << "x" << nb << ", " << code;
        });
      }
    }
  }
  // A long operand by a short one goes in paced slices.
  const nk::Natural lng = RandomNatural(rng, 9000), shrt = RandomNatural(rng, 250);
  EXPECT_EQ(nk::Mul(lng, shrt), WithPath(nd::MulNtt, lng, shrt));
}

TEST(KernelMulDiv, ShortFactorsInPlace) {
  std::mt19937_64 rng(5);
  for (std::size_t k = 1; k <= nk::kShortLimbs; ++k) {
    for (std::size_t n : {1, 2, 7, 40}) {
      for (bool nines : {true, false}) {
        const nk::Natural x = nines ? nk::Natural(n, nk::kBase - 1) : RandomNatural(rng, n);
        const nk::Natural y = nines ? nk::Natural(n + 3, nk::kBase - 1) : RandomNatural(rng, n + 3);
        const nk::Natural m = nines ? nk::Natural(k, nk::kBase - 1) : RandomNatural(rng, k);
        nk::Natural t = x;
        nk::MulShortInPlace(t, m.data(), k);
        EXPECT_EQ(t, nk::Mul(x, m)) << n << " by " << k;
        t = x;
        nk::AddMulShort(t, y, m.data(), k);
        EXPECT_EQ(t, nk::Add(x, nk::Mul(y, m))) << n << " + " << n + 3 << " by " << k;
      }
    }
  }
}

// A product known to be near a value is checked by a cyclic transform and residues; both
// signs of the difference, and sizes whose residues run over groups of limbs and a rest. Bounds
// just past 1024 limbs take half the transform and a short product of the low limbs, with
// factors longer than that half.
TEST(KernelMulDiv, SmallDifferenceOfProductFindsTheDifference) {
  std::mt19937_64 rng(8);
  for (std::size_t n : {1000, 1001, 1003, 1022, 1030, 1100}) {
    const nk::Natural x = RandomNatural(rng, n), y = RandomNatural(rng, n - 1), d = RandomNatural(rng, 3);
    const nk::Natural xy = nk::Mul(x, y);
    for (bool below : {false, true}) {
      const nk::Natural a = below ? nk::Sub(xy, d) : nk::Add(xy, d);
      nk::Natural got;
      bool negative = !below;
      ASSERT_TRUE(nd::SmallDifferenceOfProduct(a, x, y, n + 1, got, negative)) << n;
      EXPECT_EQ(got, d) << n;
      EXPECT_EQ(negative, below) << n;
    }
  }
}

// Products a few limbs longer than a power of two take the transform of that length and the
// wrapped limbs from a short product; both ways the wrap can go, random limbs and all B-1.
TEST(KernelMulDiv, ProductsJustPastATransformLength) {
  std::mt19937_64 rng(31);
  struct Case {
    std::size_t na, nb;
  };
  const Case cases[] = {{513, 513}, {600, 500}, {1030, 1030}, {1024, 1001}, {700, 400}, {545, 520}};
  for (const Case& c : cases) {
    for (int kind = 0; kind < 3; ++kind) {
      nk::Natural a = kind == 0 ? nk::Natural(c.na, nk::kBase - 1) : RandomNatural(rng, c.na);
      nk::Natural b = kind == 0 ? nk::Natural(c.nb, nk::kBase - 1) : RandomNatural(rng, c.nb);
      if (kind == 2) b = a;
      const nk::Natural ref = WithPath(nd::MulNtt, a, b);
      EXPECT_EQ(nk::Mul(a, b), ref) << c.na << "x" << c.nb << " kind " << kind;
    }
  }
  // (B^512 - 1) s times (B^512 + 1) s' is a multiple of B^1024 - 1: the cyclic product is zero
  // and the wrap is taken.
  const nk::Natural half = nk::Pow10(512 * 9), one{1};
  for (std::size_t extra : {1, 2, 40}) {
    const nk::Natural a = nk::Mul(nk::Sub(half, one), RandomNatural(rng, extra));
    const nk::Natural b = nk::Mul(nk::Add(half, one), RandomNatural(rng, extra + 1));
    EXPECT_EQ(nk::Mul(a, b), WithPath(nd::MulNtt, a, b)) << "multiple of B^1024 - 1, " << extra;
  }
}

TEST(KernelMulDiv, SquaresAndExtremeLimbs) {
  // All limbs at B-1 drive every coefficient of the transform to its largest value.
  nk::Natural nines(5000, nk::kBase - 1);
  nk::Natural sq = nk::Mul(nines, nines);
  // (B^n - 1)^2 = B^2n - 2 B^n + 1
  nk::Natural expect = nk::Add(nk::Sub(nk::Pow10(2 * 5000 * 9), nk::MulSmall(nk::Pow10(5000 * 9), 2)),
                               nk::Natural{1});
  EXPECT_EQ(sq, expect);
  EXPECT_EQ(nk::Mul(nines, nk::Natural{}), nk::Natural{});
  EXPECT_EQ(nk::MulSmall(nines, 0), nk::Natural{});
}

TEST(KernelMulDiv, DivisionPathsAgreeAndSatisfyTheIdentity) {
  std::mt19937_64 rng(1234);
  const std::size_t sizes[] = {2, 3, 4, 7, 20, 60, 151, 300, 700};
  for (int lowered = 0; lowered < 2; ++lowered) {
    SmallThresholds low(lowered ? 4 : nd::gKaratsubaThreshold, lowered ? 24 : nd::gDecimalNttThreshold,
                        lowered ? 4 : nd::gNewtonThreshold);
    for (std::size_t nb : sizes) {
      for (std::size_t extra : {std::size_t(0), std::size_t(1), std::size_t(5), nb / 2, nb, 3 * nb + 2}) {
        nk::Natural b = RandomNatural(rng, nb);
        nk::Natural a = RandomNatural(rng, nb + extra);
        nk::Natural q1, r1, q2, r2;
        nd::DivKnuth(a, b, q1, r1);
        nd::DivNewton(a, b, q2, r2);
        ASSERT_EQ(q1, q2) << nb << "+" << extra;
        ASSERT_EQ(r1, r2) << nb << "+" << extra;
        ASSERT_LT(nk::Compare(r1, b), 0);
        ASSERT_EQ(nk::Add(nk::Mul(q1, b), r1), a) << nb << "+" << extra;
        nk::Natural q3, r3;
        nk::DivMod(nk::Mul(a, b), b, q3, r3);  // exact: (a*b)/b == a
        ASSERT_EQ(q3, a);
        ASSERT_TRUE(r3.empty());
      }
    }
  }
}

TEST(KernelMulDiv, ReciprocalIsCloseToExact) {
  std::mt19937_64 rng(5);
  for (std::size_t n : {4, 9, 50, 120, 400}) {
    SmallThresholds low(nd::gKaratsubaThreshold, nd::gDecimalNttThreshold, 4);
    nk::Natural v = RandomNatural(rng, n);
    nk::Natural x = nd::Reciprocal(v), exact, rem;
    nd::DivKnuth(nk::MulPow10(nk::Natural{1}, 2 * n * nk::kLimbDigits), v, exact, rem);
    bool neg = false;
    nk::Natural diff = nk::AbsDiff(x, exact, neg);
    EXPECT_LE(nk::Compare(diff, nk::Natural{10}), 0) << n;
  }
}

TEST(KernelMulDiv, SmallDivisorsAndEdges) {
  nk::Limb rem = 0;
  EXPECT_EQ(nk::ToString(nk::DivModSmall(nk::Parse("1000000000000000000007"), 7, rem)),
            "142857142857142857143");
  EXPECT_EQ(rem, 6u);
  nk::Natural q, r;
  nk::DivMod(nk::Parse("5"), nk::Parse("12"), q, r);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(nk::ToString(r), "5");
  nk::DivMod(nk::Natural{}, nk::Parse("12"), q, r);
  EXPECT_TRUE(q.empty() && r.empty());
  EXPECT_THROW(nk::DivMod(nk::Parse("5"), nk::Natural{}, q, r), std::domain_error);
  EXPECT_THROW(nk::DivModSmall(nk::Parse("5"), 0, rem), std::domain_error);
  EXPECT_EQ(nk::ToString(nk::DivPow10(nk::Parse("123456789123"), 4)), "12345678");
  EXPECT_EQ(nk::ToString(nk::DivPow10(nk::Parse("123"), 9)), "0");
  EXPECT_EQ(nk::ToString(nk::Pow10(10)), "10000000000");
}

namespace {

// floor(sqrt(a)) holds when a - x^2 lies in [0, 2x].
void ExpectFloorRoot(const nk::Natural& a, const nk::Natural& x, const std::string& what) {
  bool negative = false;
  nk::Natural r = nk::AbsDiff(a, nk::Mul(x, x), negative);
  ASSERT_FALSE(negative) << what;
  ASSERT_LE(nk::Compare(r, nk::MulSmall(x, 2)), 0) << what;
}

}  // namespace

TEST(KernelMulDiv, SquareRootsByTheReciprocalAreFloors) {
  std::mt19937_64 rng(77);
  const std::size_t saved = nd::gSqrtNewtonThreshold;
  for (std::size_t threshold : {std::size_t(1), std::size_t(3), saved}) {
    nd::gSqrtNewtonThreshold = threshold;
    for (std::size_t n : {1, 2, 3, 7, 8, 9, 33, 34, 65, 100, 257, 1001, 2224, 3000}) {
      nk::Natural a = RandomNatural(rng, n);
      const nk::Natural x = nk::Sqrt(a);
      ExpectFloorRoot(a, x, std::to_string(n));
      if (n <= 257) ASSERT_EQ(x, nd::SqrtDirect(a)) << n;
      // Exact squares and their neighbours, where the last unit decides.
      const nk::Natural up = nk::Add(x, nk::Natural{1});
      const nk::Natural sq = nk::Mul(x, x), next = nk::Mul(up, up);
      ASSERT_EQ(nk::Sqrt(sq), x) << n;
      ASSERT_EQ(nk::Sqrt(nk::Sub(next, nk::Natural{1})), x) << n;
      ASSERT_EQ(nk::Sqrt(next), up) << n;
      if (!nk::IsZero(nk::Sub(x, nk::Natural{1})))
        ASSERT_EQ(nk::Sqrt(nk::Sub(sq, nk::Natural{1})), nk::Sub(x, nk::Natural{1})) << n;
    }
  }
  nd::gSqrtNewtonThreshold = saved;
  EXPECT_EQ(nk::Sqrt(nk::Natural{}), nk::Natural{});
  EXPECT_EQ(nk::Sqrt(nk::Natural{1}), nk::Natural{1});
  EXPECT_EQ(nk::Sqrt(nk::Natural(400, nk::kBase - 1)), nk::Sub(nk::Pow10(200 * 9), nk::Natural{1}));
}

// Roots just above an integer x or just below x + 1: a = x^2 + floor(2 x k / B) puts the fraction
// of sqrt(a) at about k / B, so the limb below the root lands near either end of its range.
TEST(KernelMulDiv, SquareRootsWithFractionsNearZeroAndOne) {
  std::mt19937_64 rng(91);
  const std::size_t saved = nd::gSqrtNewtonThreshold;
  const nk::Limb ks[] = {1, 2, 1000, 999999, 1000000, 1000001, 100000000,
                         nk::kBase - 1000001, nk::kBase - 1000000, nk::kBase - 999999, nk::kBase - 2, nk::kBase - 1};
  for (std::size_t threshold : {std::size_t(3), saved}) {
    nd::gSqrtNewtonThreshold = threshold;
    for (std::size_t n : {17, 33, 34, 64, 65, 500, 511, 512, 513, 1024, 1025, 1112, 1113}) {
      const nk::Natural x = RandomNatural(rng, n);
      const nk::Natural sq = nk::Mul(x, x);
      for (nk::Limb k : ks) {
        const nk::Natural part = nd::ShiftDown(nk::MulSmall(nk::MulSmall(x, k), 2), 1);
        ASSERT_EQ(nk::Sqrt(nk::Add(sq, part)), x) << n << " " << k;
        ASSERT_EQ(nk::Sqrt(nk::Sub(nk::Add(sq, nk::MulSmall(x, 2)), part)), x) << n << " " << k;
      }
    }
  }
  nd::gSqrtNewtonThreshold = saved;
}

TEST(KernelMulDiv, CyclicProductsAreProductsModuloBaseToTheLengthLessOne) {
  std::mt19937_64 rng(31);
  const bool vectors = nd::gNttVectors;
  for (std::size_t limbs : {1, 2, 7, 16, 100, 1024, 3000}) {
    const std::size_t n = nd::CyclicLength(limbs);
    const nk::Natural m = nk::Sub(nd::PowBase(n), nk::Natural{1});
    nk::Natural full(n, nk::kBase - 1);  // B^n - 1 itself: zero
    // Three times this is B - 1 in every limb above its lowest third: a carry from there runs to
    // the top.
    nk::Natural run(n, (nk::kBase - 1) / 3);
    std::fill(run.begin(), run.begin() + std::ptrdiff_t(n / 3), nk::kBase - 1);
    const nk::Natural cases[][2] = {{RandomNatural(rng, limbs), RandomNatural(rng, limbs)},
                                    {RandomNatural(rng, n), RandomNatural(rng, 1 + n / 3)},
                                    {full, RandomNatural(rng, n)},
                                    {nk::Natural(n, nk::kBase - 1), nk::Natural{1}},
                                    {run, nk::Natural{3}}};
    for (const auto& c : cases) {
      nk::Natural q, expect;
      nk::DivMod(nk::Mul(c[0], c[1]), m, q, expect);
      for (bool v : {true, false}) {
        nd::gNttVectors = v;
        nk::Natural r(n);
        nd::MulCyclic(c[0].data(), c[0].size(), c[1].data(), c[1].size(), n, r.data());
        nk::Normalize(r);
        EXPECT_EQ(r, expect) << limbs << (v ? " vectors" : " portable");
      }
    }
  }
  nd::gNttVectors = vectors;
}

// Long quotients at the default thresholds, where remainders are taken modulo B^n - 1.
TEST(KernelMulDiv, LongDivisionsSatisfyTheIdentity) {
  std::mt19937_64 rng(8);
  for (std::size_t n : {2000, 5000, 12000}) {
    for (std::size_t extra : {std::size_t(3), n / 2, n + 1, 2 * n}) {
      const nk::Natural b = RandomNatural(rng, n), a = RandomNatural(rng, n + extra);
      nk::Natural q, r;
      nk::DivMod(a, b, q, r);
      ASSERT_LT(nk::Compare(r, b), 0) << n << "+" << extra;
      ASSERT_EQ(nk::Add(nk::Mul(q, b), r), a) << n << "+" << extra;
    }
  }
}

// The upper product falls short of the whole one by less than B^skip and by nothing above its
// columns: limbs all at B-1 bring the part left out to its bound; vector and portable paths alike.
TEST(KernelMulDiv, UpperProductWithinItsBound) {
  std::mt19937_64 rng(31);
  const std::size_t sizes[] = {1, 3, 4, 16, 17, 40, 111, 167, 299, 300};
  const bool vectors = nd::gMulVectors;
  for (std::size_t na : sizes) {
    for (std::size_t nb : sizes) {
      for (bool nines : {true, false}) {
        const nk::Natural a = nines ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
        const nk::Natural b = nines ? nk::Natural(nb, nk::kBase - 1) : RandomNatural(rng, nb);
        const nk::Natural exact = nk::Mul(a, b);
        for (std::size_t skip : {std::size_t(0), std::size_t(3), std::size_t(5), nb, na + nb / 2, na + nb}) {
          for (bool v : {true, false}) {
            nd::gMulVectors = v;
            const nk::Natural high = nk::MulHigh(a, b, skip);
            SCOPED_TRACE(std::to_string(na) + "x" + std::to_string(nb) + " skip " + std::to_string(skip) +
                         (v ? " vectors" : " portable"));
            ASSERT_LE(nk::Compare(high, exact), 0);
            ASSERT_LT(nk::Compare(nk::Sub(exact, high), nd::PowBase(skip)), 0);
          }
        }
      }
    }
  }
  nd::gMulVectors = vectors;
}

// The low product and the low square are the product modulo B^k on every path: k at the ends of
// a row group and of the columns, and past the product's length.
TEST(KernelMulDiv, LowerProductIsTheProductModuloAPowerOfTheBase) {
  std::mt19937_64 rng(285);
  const std::size_t sizes[] = {1, 3, 4, 16, 17, 40, 143, 300, 480};
  const bool vectors = nd::gMulVectors;
  for (std::size_t na : sizes) {
    for (std::size_t nb : sizes) {
      for (bool nines : {true, false}) {
        const nk::Natural a = nines ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
        const nk::Natural b = nines ? nk::Natural(nb, nk::kBase - 1) : RandomNatural(rng, nb);
        const nk::Natural exact = nk::Mul(a, b), square = nk::Mul(a, a);
        const auto low = [](const nk::Natural& p, std::size_t k) {
          nk::Natural r(p.begin(), p.begin() + std::ptrdiff_t(std::min(k, p.size())));
          nk::Normalize(r);
          return r;
        };
        for (std::size_t k : {std::size_t(1), std::size_t(8), std::size_t(9), nb, nb + 1, na, na + nb / 2, na + nb - 1,
                              na + nb + 2, 2 * na - 1}) {
          for (bool v : {true, false}) {
            nd::gMulVectors = v;
            const std::string where = std::to_string(na) + "x" + std::to_string(nb) + " mod B^" + std::to_string(k) +
                                      (v ? " vectors" : " portable");
            ASSERT_EQ(nd::MulLow(a, b, k), low(exact, k)) << where;
            ASSERT_EQ(nd::MulLow(a, a, k), low(square, k)) << where << ", the square";
          }
        }
      }
    }
  }
  nd::gMulVectors = vectors;
}

// A factor in base 2^32 transformed once gives the products and the square the plain transform
// gives, with limbs of all ones too and a shorter other factor.
TEST(KernelMulDiv, TransformedFactorGivesTheSameProducts) {
  std::mt19937_64 rng(77);
  for (std::size_t nb : {80, 300, 1000}) {
    for (bool ones : {false, true}) {
      std::vector<nk::Limb> b(nb), a(nb - 7);
      for (auto& l : b) l = ones ? 0xFFFFFFFFu : nk::Limb(rng());
      for (auto& l : a) l = ones ? 0xFFFFFFFFu : nk::Limb(rng());
      nd::BinaryTransform t;
      nd::TransformBinary(b.data(), nb, nd::CyclicLength(2 * nb - 1), t);
      std::vector<nk::Limb> want(a.size() + nb), got(a.size() + nb);
      nd::MulNttBinary(a.data(), a.size(), b.data(), nb, want.data());
      nd::MulTransformedBinary(a.data(), a.size(), t, got.data());
      EXPECT_EQ(got, want) << nb << (ones ? " ones" : "");
      std::vector<nk::Limb> square(2 * nb), plain(2 * nb);
      nd::MulNttBinary(b.data(), nb, b.data(), nb, plain.data());
      nd::MulTransformedBinary(nullptr, 0, t, square.data());
      EXPECT_EQ(square, plain) << nb << (ones ? " ones" : "");
    }
  }
}

// Products around the thresholds and the schoolbook's passes of rows, random sizes on either
// side, against a plain limb-by-limb product; vector and portable paths alike.
TEST(KernelMulDiv, ProductsAroundTheThresholdsMatchAPlainProduct) {
  const auto plain = [](const nk::Natural& a, const nk::Natural& b) {
    nk::Natural r(a.size() + b.size(), 0);
    for (std::size_t j = 0; j < b.size(); ++j) {
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t t = std::uint64_t(a[i]) * b[j] + r[i + j] + carry;
        r[i + j] = nk::Limb(t % nk::kBase);
        carry = t / nk::kBase;
      }
      r[j + a.size()] = nk::Limb(carry);
    }
    nk::Normalize(r);
    return r;
  };
  std::mt19937_64 rng(4242);
  std::vector<std::size_t> edges = {3, 7, 8, 9, 15, 16, 17, 32, 33, 255, 256, 257};
  for (std::size_t t : {nd::gKaratsubaThreshold, nd::gDecimalNttThreshold})
    for (std::size_t d : {1, 2, 3}) {
      edges.push_back(t - d);
      edges.push_back(t + d - 1);
    }
  const bool vectors = nd::gMulVectors;
  for (std::size_t nb : edges) {
    for (int k = 0; k < 3; ++k) {
      const std::size_t na = nb + std::size_t(rng() % (k == 0 ? 2 : 3 * nb));
      const nk::Natural a = RandomNatural(rng, na), b = RandomNatural(rng, nb);
      const nk::Natural ref = plain(a, b);
      for (bool v : {true, false}) {
        nd::gMulVectors = v;
        SCOPED_TRACE(std::to_string(na) + "x" + std::to_string(nb) + (v ? " vectors" : " portable"));
        EXPECT_EQ(nk::Mul(a, b), ref);
        EXPECT_EQ(nk::Mul(b, a), ref);
        EXPECT_EQ(nk::Mul(a, a), plain(a, a));
        EXPECT_EQ(WithPath(nd::MulSchoolbook, a, b), ref);
      }
    }
  }
  nd::gMulVectors = vectors;
}

namespace {

// a mod q for limbs in base 2^32, q below 2^31.
std::uint64_t ResidueOf(const std::vector<nk::Limb>& a, std::uint64_t q) {
  std::uint64_t r = 0;
  for (std::size_t i = a.size(); i-- > 0;) r = ((r << 32) + a[i]) % q;
  return r;
}

std::vector<nk::Limb> RandomBinary(std::mt19937_64& rng, std::size_t limbs, bool ones) {
  std::vector<nk::Limb> a(limbs);
  for (auto& l : a) l = ones ? 0xFFFFFFFFu : nk::Limb(rng());
  if (!a.empty() && a.back() == 0) a.back() = 1;
  return a;
}

// The product in base 2^32 limb by limb, for short factors.
std::vector<nk::Limb> PlainBinary(const std::vector<nk::Limb>& a, const std::vector<nk::Limb>& b) {
  std::vector<nk::Limb> r(a.size() + b.size(), 0);
  for (std::size_t j = 0; j < b.size(); ++j) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::uint64_t t = std::uint64_t(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = nk::Limb(t);
      carry = t >> 32;
    }
    r[j + a.size()] = nk::Limb(carry);
  }
  return r;
}

}  // namespace

// Products whose coefficients just fill, just miss and just pass each transform length 3 2^k
// and 2^(k+2) (from the radix-3 layer's portable tail to lengths past the blocks that run depth
// first): decimal and binary limbs, products and squares, limbs at their largest and random,
// on the vector and the portable path alike.
TEST(KernelMulDiv, TransformsOfThreeTimesAPowerOfTwoAndAround) {
  std::mt19937_64 rng(3072);
  const std::uint64_t checks[] = {2147483647u, 2147483629u, 2147483587u};  // primes below 2^31
  const bool vectors = nd::gNttVectors;
  for (std::size_t m = 1; m <= 8192; m *= 2) {
    for (std::size_t length : {3 * m, 4 * m}) {
      for (std::size_t need : {length - 1, length, length + 1}) {
        if (need < 2) continue;
        const std::size_t total = need + 1;
        for (std::size_t na : {total / 2, total - total * 2 / 5}) {
          const std::size_t nb = total - na;
          const bool ones = rng() % 2 == 0;
          const nk::Natural a = ones ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
          const nk::Natural b = ones ? nk::Natural(nb, nk::kBase - 1) : RandomNatural(rng, nb);
          const std::vector<nk::Limb> x = RandomBinary(rng, na, ones), y = RandomBinary(rng, nb, ones);
          SCOPED_TRACE(std::to_string(na) + "x" + std::to_string(nb) + (ones ? " largest limbs" : ""));
          const nk::Natural ref = nb >= 2 && na < 2 * nb && nb <= na ? WithPath(nd::MulKaratsuba, a, b)
                                                                    : WithPath(nd::MulSchoolbook, a, b);
          const bool squares = na == nb || need <= 2000;
          const nk::Natural refSquare = !squares ? nk::Natural{}
                                        : na >= 2 ? WithPath(nd::MulKaratsuba, a, a)
                                                  : WithPath(nd::MulSchoolbook, a, a);
          std::vector<nk::Limb> first;
          for (bool v : {true, false}) {
            nd::gNttVectors = v;
            SCOPED_TRACE(v ? "vectors" : "portable");
            ASSERT_EQ(WithPath(nd::MulNtt, a, b), ref);
            if (squares) ASSERT_EQ(WithPath(nd::MulNtt, a, a), refSquare);
            std::vector<nk::Limb> r(na + nb), s(2 * na);
            nd::MulNttBinary(x.data(), na, y.data(), nb, r.data());
            nd::MulNttBinary(x.data(), na, x.data(), na, s.data());
            if (need <= 3000) {
              ASSERT_EQ(r, PlainBinary(x, y));
              ASSERT_EQ(s, PlainBinary(x, x));
            }
            for (std::uint64_t q : checks) {
              const std::uint64_t rx = ResidueOf(x, q), ry = ResidueOf(y, q);
              ASSERT_EQ(ResidueOf(r, q), rx * ry % q);
              ASSERT_EQ(ResidueOf(s, q), rx * rx % q);
            }
            if (v) first = r;
            else ASSERT_EQ(r, first);
          }
        }
      }
    }
  }
  nd::gNttVectors = vectors;
}

// Every vector code against the portable one on the same operands: the transform's whole,
// cyclic and kept products in decimal and binary limbs, and squares, at lengths 2^k and 3 2^k
// and beside them (the vector loops' tails), short and past the blocks that run depth first.
TEST(KernelMulDiv, EveryVectorCodeGivesThePortableTransforms) {
  std::mt19937_64 rng(512);
  for (std::size_t m = 2; m <= 16384; m *= 2) {
    for (std::size_t length : {3 * m, 4 * m}) {
      for (std::size_t need : {length - 1, length}) {
        const std::size_t na = (need + 1) / 2, nb = need + 1 - na;
        const bool ones = rng() % 3 == 0;
        const nk::Natural a = ones ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
        const nk::Natural b = ones ? nk::Natural(nb, nk::kBase - 1) : RandomNatural(rng, nb);
        const std::vector<nk::Limb> x = RandomBinary(rng, na, ones), y = RandomBinary(rng, nb, ones);
        std::vector<std::vector<nk::Limb>> first;
        ForEveryVectorCode([&](const char* code) {
          SCOPED_TRACE(std::to_string(na) + "x" + std::to_string(nb) + ", " + code);
          std::vector<std::vector<nk::Limb>> got(6);
          got[0] = WithPath(nd::MulNtt, a, b);
          got[1] = WithPath(nd::MulNtt, a, a);
          got[2].resize(na + nb);
          nd::MulNttBinary(x.data(), na, y.data(), nb, got[2].data());
          got[3].resize(length);
          nd::MulCyclic(a.data(), na, b.data(), nb, length, got[3].data());
          nd::DecimalTransform t;
          nd::TransformDecimal(b.data(), nb, length, t);
          got[4].resize(length);
          nd::MulCyclicTransformed(a.data(), na, t, got[4].data());
          nd::BinaryTransform tb;
          nd::TransformBinary(y.data(), nb, nd::CyclicLength(na + nb - 1), tb);
          got[5].resize(na + nb);
          nd::MulTransformedBinary(x.data(), na, tb, got[5].data());
          if (first.empty()) first = got;
          for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], first[k]) << "product kind " << k;
        });
      }
    }
  }
}

// Cyclic products at lengths 2^k and 3 2^k, the wrap of every coefficient included.
TEST(KernelMulDiv, CyclicProductsAtEveryKindOfLength) {
  std::mt19937_64 rng(96);
  const bool vectors = nd::gNttVectors;
  for (std::size_t n : {1, 2, 3, 4, 6, 8, 12, 24, 48, 96, 192, 384, 768, 1536, 3072, 6144, 12288, 16384}) {
    ASSERT_EQ(nd::CyclicLength(n), n);
    const nk::Natural mod = nk::Sub(nd::PowBase(n), nk::Natural{1});
    const nk::Natural x = RandomNatural(rng, n), y = RandomNatural(rng, n), nines(n, nk::kBase - 1);
    for (const auto& c : {std::pair{x, y}, std::pair{nines, nines}, std::pair{x, x}}) {
      nk::Natural q, expect;
      nk::DivMod(nk::Mul(c.first, c.second), mod, q, expect);
      for (bool v : {true, false}) {
        nd::gNttVectors = v;
        nk::Natural r(n);
        nd::MulCyclic(c.first.data(), c.first.size(), c.second.data(), c.second.size(), n, r.data());
        nk::Normalize(r);
        EXPECT_EQ(r, expect) << n << (v ? " vectors" : " portable");
      }
    }
  }
  nd::gNttVectors = vectors;
}

// The transform lengths in order, and the wrapped products just past each kind: the cyclic
// product of that length and a short product of the rest, both ways the wrap can go.
TEST(KernelMulDiv, WrappedProductsPastEitherKindOfLength) {
  EXPECT_EQ(nd::CyclicLength(1537), 2048u);
  EXPECT_EQ(nd::CyclicLength(1536), 1536u);
  EXPECT_EQ(nd::CyclicLength(1025), 1536u);
  EXPECT_EQ(nd::ShorterLength(2048), 1536u);
  EXPECT_EQ(nd::ShorterLength(1536), 1024u);
  std::mt19937_64 rng(1537);
  for (std::size_t n : {1024, 1536, 3072, 4096, 6144}) {
    for (std::size_t extra : {2, 3, 17, 100}) {
      const std::size_t total = n + extra;
      for (int kind = 0; kind < 3; ++kind) {
        const std::size_t na = total / 2, nb = total - na;
        const nk::Natural a = kind == 0 ? nk::Natural(na, nk::kBase - 1) : RandomNatural(rng, na);
        nk::Natural b = kind == 0 ? nk::Natural(nb, nk::kBase - 1) : RandomNatural(rng, nb);
        if (kind == 2) b = a;
        EXPECT_EQ(nk::Mul(a, b), WithPath(nd::MulNtt, a, b)) << na << "x" << b.size() << " kind " << kind;
      }
    }
    // (B^h - 1) s times (B^h + 1) s' with 2h = n: a multiple of B^n - 1, whose cyclic product
    // is zero.
    const nk::Natural half = nd::PowBase(n / 2), one{1};
    for (std::size_t extra : {1, 2, 40}) {
      const nk::Natural a = nk::Mul(nk::Sub(half, one), RandomNatural(rng, extra));
      const nk::Natural b = nk::Mul(nk::Add(half, one), RandomNatural(rng, extra + 1));
      EXPECT_EQ(nk::Mul(a, b), WithPath(nd::MulNtt, a, b)) << "multiple of B^" << n << " - 1, " << extra;
    }
  }
}

// A binary factor kept transformed at lengths of either kind gives the products and the square
// the plain transform gives, on both paths.
TEST(KernelMulDiv, KeptBinaryTransformsAtEitherKindOfLength) {
  std::mt19937_64 rng(98304);
  const bool vectors = nd::gNttVectors;
  for (std::size_t nb : {90, 97, 192, 193, 700, 769, 3072, 3073}) {
    for (bool v : {true, false}) {
      nd::gNttVectors = v;
      const std::vector<nk::Limb> b = RandomBinary(rng, nb, v), a = RandomBinary(rng, nb - 5, false);
      nd::BinaryTransform t;
      nd::TransformBinary(b.data(), nb, nd::CyclicLength(2 * nb - 1), t);
      std::vector<nk::Limb> want(a.size() + nb), got(a.size() + nb), square(2 * nb), plain(2 * nb);
      nd::MulNttBinary(a.data(), a.size(), b.data(), nb, want.data());
      nd::MulTransformedBinary(a.data(), a.size(), t, got.data());
      EXPECT_EQ(got, want) << nb << (v ? " vectors" : " portable");
      nd::MulNttBinary(b.data(), nb, b.data(), nb, plain.data());
      nd::MulTransformedBinary(nullptr, 0, t, square.data());
      EXPECT_EQ(square, plain) << nb << (v ? " vectors" : " portable");
      if (nb <= 1000) EXPECT_EQ(square, PlainBinary(b, b)) << nb;
    }
  }
  nd::gNttVectors = vectors;
}

// A length 3 2^k whose radix-3 table is too long to be kept (made for the product alone).
TEST(KernelMulDiv, TransformPastTheKeptTables) {
  std::mt19937_64 rng(1572864);
  const std::size_t na = 786000, nb = 785000;
  ASSERT_EQ(nd::CyclicLength(na + nb - 1), 3u << 19);
  const std::vector<nk::Limb> x = RandomBinary(rng, na, false), y = RandomBinary(rng, nb, false);
  std::vector<nk::Limb> r(na + nb);
  nd::MulNttBinary(x.data(), na, y.data(), nb, r.data());
  for (std::uint64_t q : {2147483647u, 2147483629u, 2147483587u}) {
    EXPECT_EQ(ResidueOf(r, q), ResidueOf(x, q) * ResidueOf(y, q) % q) << q;
  }
}
