#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Natural.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace nk = numcore::kernel;

namespace {

// Digit-by-digit reference, independent of the limb layout.
std::string StripZeros(std::string s) {
  std::size_t p = s.find_first_not_of('0');
  return p == std::string::npos ? "0" : s.substr(p);
}

std::string RefAdd(std::string a, std::string b) {
  if (a.size() < b.size()) std::swap(a, b);
  b.insert(0, a.size() - b.size(), '0');
  std::string r(a.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int s = (a[i] - '0') + (b[i] - '0') + carry;
    r[i + 1] = char('0' + s % 10);
    carry = s / 10;
  }
  r[0] = char('0' + carry);
  return StripZeros(r);
}

std::string RefSub(std::string a, std::string b) {  // a >= b
  b.insert(0, a.size() - b.size(), '0');
  int borrow = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int d = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = d < 0;
    a[i] = char('0' + (d + 10) % 10);
  }
  return StripZeros(a);
}

std::string RandomDigits(std::mt19937_64& rng, std::size_t n) {
  std::string s(n, '0');
  // Runs of 9s and 0s find carry and borrow faults that uniform digits rarely reach.
  int mode = int(rng() % 3);
  for (auto& c : s) {
    if (mode == 0) c = char('0' + rng() % 10);
    else if (mode == 1) c = rng() % 8 ? '9' : char('0' + rng() % 10);
    else c = rng() % 8 ? '0' : char('0' + rng() % 10);
  }
  return s;
}

}  // namespace

TEST(KernelNatural, ParsePrintRoundTrip) {
  struct Case { const char* in; const char* out; std::size_t digits; };
  const Case cases[] = {
      {"", "0", 0},
      {"0", "0", 0},
      {"000", "0", 0},
      {"7", "7", 1},
      {"000123", "123", 3},
      {"999999999", "999999999", 9},
      {"1000000000", "1000000000", 10},
      {"123456789012345678901234567890", "123456789012345678901234567890", 30},
      {"000000000000000000001000000000000000000", "1000000000000000000", 19},
  };
  for (const auto& c : cases) {
    nk::Natural n = nk::Parse(c.in);
    EXPECT_EQ(nk::ToString(n), c.out) << c.in;
    EXPECT_EQ(nk::DigitCount(n), c.digits) << c.in;
    EXPECT_TRUE(n.empty() || n.back() != 0) << c.in;
  }
  EXPECT_EQ(nk::ToString(nk::Parse("42"), 6), "000042");
  EXPECT_EQ(nk::ToString(nk::Parse("123456"), 3), "123456");
  EXPECT_EQ(nk::ToString(nk::Natural{}, 0), "");
  EXPECT_EQ(nk::ToString(nk::Natural{}, 2), "00");
}

TEST(KernelNatural, ParseRejectsNonDigits) {
  for (const char* bad : {"-1", "1.5", "12a", " 1", "+3"}) {
    EXPECT_THROW(nk::Parse(bad), std::invalid_argument) << bad;
  }
  // Whole limbs are read eight characters at a time: the neighbours of 0-9 and a high byte
  // refused at every place of two limbs.
  const std::string digits = "123456789987654321";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    for (char c : {'/', ':', ' ', '\x80', '\xb9'}) {
      std::string bad = digits;
      bad[at] = c;
      EXPECT_THROW(nk::Parse(bad), std::invalid_argument) << at << " " << int(c);
    }
  }
  EXPECT_EQ(nk::ToString(nk::Parse("000123456789987654321")), "123456789987654321");
}

TEST(KernelNatural, CompareOrdersByValue) {
  EXPECT_EQ(nk::Compare(nk::Parse("0"), nk::Parse("")), 0);
  EXPECT_EQ(nk::Compare(nk::Parse("0001"), nk::Parse("1")), 0);
  EXPECT_LT(nk::Compare(nk::Parse("999999999"), nk::Parse("1000000000")), 0);
  EXPECT_GT(nk::Compare(nk::Parse("1000000001000000000"), nk::Parse("1000000000999999999")), 0);
  EXPECT_LT(nk::Compare(nk::Parse(""), nk::Parse("1")), 0);
}

TEST(KernelNatural, AddSubAgainstDigitReference) {
  std::mt19937_64 rng(20240501);
  for (int iter = 0; iter < 3000; ++iter) {
    std::string a = RandomDigits(rng, rng() % 60);
    std::string b = RandomDigits(rng, rng() % 60);
    nk::Natural na = nk::Parse(a), nb = nk::Parse(b);
    ASSERT_EQ(nk::ToString(nk::Add(na, nb)), RefAdd(a, b)) << a << " + " << b;
    bool neg = false;
    nk::Natural d = nk::AbsDiff(na, nb, neg);
    std::string sa = StripZeros(a), sb = StripZeros(b);
    bool refNeg = sa.size() != sb.size() ? sa.size() < sb.size() : sa < sb;
    ASSERT_EQ(neg, refNeg) << a << " - " << b;
    ASSERT_EQ(nk::ToString(d), refNeg ? RefSub(sb, sa) : RefSub(sa, sb)) << a << " - " << b;
  }
}

TEST(KernelNatural, CarriesAndBorrowsAcrossLimbs) {
  EXPECT_EQ(nk::ToString(nk::Add(nk::Parse(std::string(40, '9')), nk::Parse("1"))),
            "1" + std::string(40, '0'));
  EXPECT_EQ(nk::ToString(nk::Sub(nk::Parse("1" + std::string(40, '0')), nk::Parse("1"))),
            std::string(40, '9'));
  EXPECT_EQ(nk::ToString(nk::Sub(nk::Parse("123456789123456789"), nk::Parse("123456789123456789"))),
            "0");
  EXPECT_TRUE(nk::Sub(nk::Parse("5"), nk::Parse("5")).empty());
  EXPECT_THROW(nk::Sub(nk::Parse("5"), nk::Parse("6")), std::domain_error);
}

TEST(KernelNatural, MulPow10ShiftsDigits) {
  EXPECT_EQ(nk::ToString(nk::MulPow10(nk::Parse("123"), 0)), "123");
  EXPECT_EQ(nk::ToString(nk::MulPow10(nk::Parse("123"), 4)), "1230000");
  EXPECT_EQ(nk::ToString(nk::MulPow10(nk::Parse("987654321"), 20)), "987654321" + std::string(20, '0'));
  EXPECT_TRUE(nk::MulPow10(nk::Natural{}, 30).empty());
}

// Decimal text with at most one point: a character other than 0-9 anywhere (inside a word of
// eight, in the tail, either side of the point) refuses the text.
TEST(KernelNatural, ScaledTextTakesDigitsAndOnePointOnly) {
  const std::string digits = "12345678901234567890123";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    for (const char bad : {'/', ':', ' ', '-', '\xff', '\x80', '\0'}) {
      std::string s = digits;
      s[at] = bad;
      nk::Scaled out;
      EXPECT_FALSE(nk::ParseScaled(s, out)) << at << " " << int(bad);
      s.insert(at < 5 ? 10 : 3, ".");
      EXPECT_FALSE(nk::ParseScaled(s, out)) << at << " " << int(bad) << " with a point";
    }
  }
  const struct {
    const char* text;
    const char* digits;
    std::size_t fraction;
  } good[] = {{"0", "0", 0}, {"", "0", 0}, {"123456789012", "123456789012", 0}, {"1.5", "15", 1},
              {".25", "25", 2}, {"7.", "7", 0}, {"00012345678.000000001", "12345678000000001", 9}};
  for (const auto& c : good) {
    nk::Scaled out;
    ASSERT_TRUE(nk::ParseScaled(c.text, out)) << c.text;
    EXPECT_EQ(nk::ToString(out.digits), c.digits) << c.text;
    EXPECT_EQ(out.fraction, c.fraction) << c.text;
  }
  nk::Scaled out;
  EXPECT_FALSE(nk::ParseScaled("1.2.3", out));
  EXPECT_FALSE(nk::ParseScaled("12345678.1234567.8", out));
}
