// The tuning program: each of the kernel's crossovers measured on this processor (the two
// methods on either side timed at a row of sizes), printed as the table entry for
// numcore/kernel/Crossovers.cpp. Usage (on an idle core, e.g. taskset -c 12):
//   tune_numcore [portable|avx2|avx512]   (the vector code to measure with; default the widest)
#include "numcore/bin256/BinNatural.h"
#include "numcore/bin256/Radix.h"
#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/NaturalSqrt.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace cross = numcore::crossover;
namespace nk = numcore::kernel;
namespace nd = numcore::kernel::detail;
namespace nb = numcore::bin256;

constexpr std::size_t kNever = std::size_t(1) << 40;

// Seconds per run of job: the least of five batches of a millisecond or more (the least, as the
// one least disturbed by whatever else the core ran).
double Seconds(const std::function<void()>& job) {
  using Clock = std::chrono::steady_clock;
  std::size_t batch = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < batch; ++i) job();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s >= 1e-3 || batch >= (std::size_t(1) << 20)) break;
    batch *= 2;
  }
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < batch; ++i) job();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / double(batch));
  }
  return best;
}

nk::Natural Random(std::mt19937_64& rng, std::size_t limbs) {
  nk::Natural a(limbs);
  for (auto& l : a) l = nk::Limb(rng() % nk::kBase);
  a.back() = nk::Limb(1 + rng() % (nk::kBase - 1));
  return a;
}

nb::Limbs RandomBinary(std::mt19937_64& rng, std::size_t limbs) {
  nb::Limbs a(limbs);
  for (auto& l : a) l = nb::Limb(rng());
  a.back() |= 1u;
  return a;
}

// Sizes from lo to hi, each about an eighth above the one before.
std::vector<std::size_t> Sizes(std::size_t lo, std::size_t hi) {
  std::vector<std::size_t> s;
  for (std::size_t n = lo; n <= hi; n = std::max(n + 1, n + n / 8)) s.push_back(n);
  return s;
}

// The size from which `after` should take over: of the sizes measured, the switch that costs
// least over all of them (each size's time relative to `before` at it), so that a size where
// the faster method loses now and then (the transform's cost steps at its lengths) does not
// decide alone; kNever where `before` is best throughout. Each size's times on one line.
std::size_t Crossover(const char* what, const std::vector<std::size_t>& sizes,
                      const std::function<double(std::size_t)>& before, const std::function<double(std::size_t)>& after) {
  std::printf("# %s\n", what);
  std::vector<double> gain;  // after / before at each size
  for (const std::size_t n : sizes) {
    const double b = before(n), a = after(n);
    gain.push_back(a / b);
    std::printf("#   %7zu  %10.2f us  %10.2f us  %s\n", n, b * 1e6, a * 1e6, a < b ? "<" : "");
  }
  // cost(k): sizes below k by `before` (1 each), from k on by `after`.
  double tail = 0;
  for (const double g : gain) tail += g;
  double least = tail, below = 0;
  std::size_t best = 0;
  for (std::size_t k = 1; k <= gain.size(); ++k) {
    below += 1;
    tail -= gain[k - 1];
    if (below + tail < least) {
      least = below + tail;
      best = k;
    }
  }
  return best == gain.size() ? kNever : sizes[best];
}

// The value among `choices` for which cost is least.
std::size_t Least(const char* what, const std::vector<std::size_t>& choices, const std::function<double(std::size_t)>& cost) {
  std::printf("# %s\n", what);
  std::size_t best = choices.front();
  double least = 1e30;
  for (const std::size_t c : choices) {
    const double t = cost(c);
    std::printf("#   %7zu  %10.2f us\n", c, t * 1e6);
    if (t < least) {
      least = t;
      best = c;
    }
  }
  return best;
}

// Runs job with one of the kernel's values set to v, then puts it back.
double With(std::size_t& value, std::size_t v, const std::function<double()>& job) {
  const std::size_t saved = value;
  value = v;
  const double t = job();
  value = saved;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const cross::Processor& cpu = cross::ThisProcessor();
  cross::Vectors code = cpu.vectors;
  if (argc > 1) {
    const std::string want = argv[1];
    if (want == "portable") code = cross::Vectors::kPortable;
    else if (want == "avx2") code = cross::Vectors::kAvx2;
    else if (want == "avx512") code = cross::Vectors::kAvx512;
    else {
      std::fprintf(stderr, "usage: %s [portable|avx2|avx512]\n", argv[0]);
      return 2;
    }
    if (code > cpu.vectors) {
      std::fprintf(stderr, "this processor has no %s\n", cross::VectorsName(code));
      return 2;
    }
  }
  // Each vector code this processor has on the paths it serves: the columns of the schoolbook,
  // the transform (its butterflies, pointwise steps and Garner's carries) and the conversions.
  std::mt19937_64 vrng(7);
  std::printf("# vector code: schoolbook 200 limbs / its square / transform 2^12, 2^16, 2^19 limbs / base 2^32 2^16 limbs (us)\n");
  {
    const nk::Natural s1 = Random(vrng, 200), s2 = Random(vrng, 200);
    const nk::Natural t1 = Random(vrng, 1 << 19), t2 = Random(vrng, 1 << 19);
    const nb::Limbs b1 = RandomBinary(vrng, 1 << 16), b2 = RandomBinary(vrng, 1 << 16);
    nk::Natural r(2 << 19);
    nb::Limbs rb(2 << 16);
    for (int w = 0; w <= int(cpu.vectors); ++w) {
      cross::Table v = nd::TableInForce();
      v.vectors = cross::Vectors(w);
      nd::TableForced inForce(v);
      std::printf("#   %-9s %9.2f %9.2f", cross::VectorsName(v.vectors),
                  Seconds([&] { nd::MulSchoolbook(s1.data(), 200, s2.data(), 200, r.data()); }) * 1e6,
                  Seconds([&] { nd::MulSchoolbook(s1.data(), 200, s1.data(), 200, r.data()); }) * 1e6);
      for (const std::size_t n : {std::size_t(1) << 12, std::size_t(1) << 16, std::size_t(1) << 19})
        std::printf(" %9.1f", Seconds([&] { nd::MulNtt(t1.data(), n, t2.data(), n, r.data()); }) * 1e6);
      std::printf(" %9.1f\n", Seconds([&] { nd::MulNttBinary(b1.data(), b1.size(), b2.data(), b2.size(), rb.data()); }) * 1e6);
    }
  }

  // Start from the table the processor would take with that code.
  cross::Processor as = cpu;
  as.vectors = code;
  cross::Table t = cross::Pick(as);
  t.vectors = code;
  nd::UseTable(t);
  std::printf("# %s: widest vector code %s, L1d %zu KiB, L2 %zu KiB; measured with %s\n",
              cpu.name.empty() ? "processor" : cpu.name.c_str(), cross::VectorsName(cpu.vectors), cpu.l1d >> 10,
              cpu.l2 >> 10, cross::VectorsName(code));
  std::mt19937_64 rng(2024);

  // Products of decimal limbs.
  const auto mul = [&](void (*f)(const nk::Limb*, std::size_t, const nk::Limb*, std::size_t, nk::Limb*)) {
    return [&rng, f](std::size_t n) {
      const nk::Natural a = Random(rng, n), b = Random(rng, n);
      nk::Natural r(2 * n);
      return Seconds([&] { f(a.data(), n, b.data(), n, r.data()); });
    };
  };
  {
    // One Karatsuba level over schoolbook halves, the transform kept out.
    const std::size_t keepK = nd::gKaratsubaThreshold, keepT = nd::gDecimalNttThreshold;
    nd::gKaratsubaThreshold = nd::gDecimalNttThreshold = kNever;
    t.karatsuba = Crossover("karatsuba: schoolbook / one Karatsuba level", Sizes(32, 1200), mul(nd::MulSchoolbook),
                            mul(nd::MulKaratsuba));
    if (t.karatsuba == kNever) t.karatsuba = keepK;
    nd::gKaratsubaThreshold = t.karatsuba;
    // The transform as the products take it (just past one of its lengths, that length wrapped
    // and a short product), from both thresholds on.
    const auto by = [&](std::size_t threshold) {
      return [&, threshold](std::size_t n) {
        if (threshold != 0) return With(nd::gDecimalNttThreshold, threshold, [&] { return mul(nd::MulInto)(n); });
        return With(nd::gKaratsubaThreshold, std::min(t.karatsuba, n), [&] {
          return With(nd::gDecimalNttThreshold, n, [&] { return mul(nd::MulInto)(n); });
        });
      };
    };
    t.decimalNtt = Crossover("decimalNtt: schoolbook or Karatsuba / the transform", Sizes(64, 2000), by(kNever), by(0));
    if (t.decimalNtt == kNever) t.decimalNtt = keepT;
    nd::gDecimalNttThreshold = t.decimalNtt;
    // The transform takes a product from both thresholds on: Karatsuba, where it never overtakes
    // the schoolbook before the transform does, starts with the transform.
    t.karatsuba = std::min(t.karatsuba, t.decimalNtt);
    nd::gKaratsubaThreshold = t.karatsuba;
  }
  if (code >= cross::Vectors::kAvx2) {
    std::vector<std::size_t> eighths = {2, 3, 4, 5, 6, 7, 8};
    t.longByShortEighths = Least("longByShortEighths: long (5 times) by short around the threshold", eighths,
                                 [&](std::size_t e) {
      return With(nd::gLongByShortEighths, e, [&] {
        double sum = 0;
        for (std::size_t k = 2; k <= 8; ++k) {
          const std::size_t nbl = k * t.decimalNtt / 8, na = 5 * nbl;
          const nk::Natural a = Random(rng, na), b = Random(rng, nbl);
          sum += Seconds([&] { nk::Mul(a, b); }) / double(na * nbl);
        }
        return sum * 1e3;
      });
    });
  } else {
    t.longByShortEighths = 8;
  }
  nd::gLongByShortEighths = t.longByShortEighths;
  t.nttBlock = Least("nttBlock: products of 2^14 and 2^17 limbs", {1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15},
                     [&](std::size_t block) {
    return With(nd::gNttBlock, block, [&] {
      double sum = 0;
      for (const std::size_t n : {std::size_t(1) << 14, std::size_t(1) << 17}) {
        const nk::Natural a = Random(rng, n), b = Random(rng, n);
        nk::Natural r(2 * n);
        sum += Seconds([&] { nd::MulNtt(a.data(), n, b.data(), n, r.data()); }) / double(n);
      }
      return sum * 1e3;
    });
  });
  nd::gNttBlock = t.nttBlock;

  // Quotients and roots.
  const auto divide = [&](void (*f)(const nk::Natural&, const nk::Natural&, nk::Natural&, nk::Natural&)) {
    return [&rng, f](std::size_t n) {
      const nk::Natural a = Random(rng, 2 * n), b = Random(rng, n);
      nk::Natural q, r;
      return Seconds([&] { f(a, b, q, r); });
    };
  };
  t.newtonDivision = Crossover("newtonDivision: long division / Newton's (2n by n limbs)", Sizes(8, 200),
                               divide(nd::DivKnuth), divide(nd::DivNewton));
  if (t.newtonDivision == kNever) t.newtonDivision = nd::gNewtonThreshold;
  nd::gNewtonThreshold = t.newtonDivision;
  t.halvedQuotient = Crossover("halvedQuotient: Newton's division whole / in halves (2n by n limbs)", Sizes(8, 300),
                               [&](std::size_t n) { return With(nd::gHalvedQuotient, kNever, [&] { return divide(nd::DivNewton)(n); }); },
                               [&](std::size_t n) { return With(nd::gHalvedQuotient, n, [&] { return divide(nd::DivNewton)(n); }); });
  if (t.halvedQuotient == kNever) t.halvedQuotient = nd::gHalvedQuotient;
  nd::gHalvedQuotient = t.halvedQuotient;
  const auto reciprocal = [&](std::size_t from) {
    return [&, from](std::size_t n) {
      const nk::Natural v = Random(rng, n);
      return With(nd::gReciprocalCyclic, from == 0 ? n : from, [&] { return Seconds([&] { nd::Reciprocal(v); }); });
    };
  };
  t.reciprocalCyclic = Crossover("reciprocalCyclic: the reciprocal's last step by the product / by the cyclic transform",
                                 Sizes(100, 1600), reciprocal(kNever), reciprocal(0));
  if (t.reciprocalCyclic == kNever) t.reciprocalCyclic = nd::gReciprocalCyclic;
  nd::gReciprocalCyclic = t.reciprocalCyclic;
  t.sqrtNewton = Least("sqrtNewton: roots of 10^3, 10^4 and 10^5 digits, random and short radicands (times per limb, summed)",
                       {4, 6, 8, 12, 16, 24, 32}, [&](std::size_t s) {
    return With(nd::gSqrtNewtonThreshold, s, [&] {
      double sum = 0;
      // Random radicands, and short ones (2 and zeros) as the calculator's roots of short numbers.
      for (const std::size_t root : {112, 1112, 11112}) {
        const nk::Natural a = Random(rng, 2 * root), two = nd::ShiftUp(nk::Natural{2}, 2 * root - 1);
        sum += (Seconds([&] { nk::Sqrt(a); }) + Seconds([&] { nk::Sqrt(two); })) / double(root);
      }
      return sum * 1e3;
    });
  });
  nd::gSqrtNewtonThreshold = t.sqrtNewton;

  // Base-256 numbers.
  const auto binary = [&](std::size_t& value, bool at) {
    return [&rng, &value, at](std::size_t n) {
      const nb::Limbs a = RandomBinary(rng, n), b = RandomBinary(rng, n);
      return With(value, at ? n : n + 1, [&] { return Seconds([&] { nb::Multiply(a, b); }); });
    };
  };
  {
    const std::size_t keepN = nd::gNttThreshold;
    nd::gNttThreshold = kNever;
    t.binaryKaratsuba = Crossover("binaryKaratsuba: schoolbook / one Karatsuba level (base 2^32)", Sizes(8, 200),
                                  binary(nd::gBinaryKaratsuba, false), binary(nd::gBinaryKaratsuba, true));
    if (t.binaryKaratsuba == kNever) t.binaryKaratsuba = nd::gBinaryKaratsuba;
    nd::gBinaryKaratsuba = t.binaryKaratsuba;
    nd::gNttThreshold = keepN;
    // Below Karatsuba's threshold the schoolbook takes every product.
    t.binaryNtt = Crossover("binaryNtt: Karatsuba / the transform (base 2^32)", Sizes(t.binaryKaratsuba, 800),
                            binary(nd::gNttThreshold, false), binary(nd::gNttThreshold, true));
    if (t.binaryNtt == kNever) t.binaryNtt = keepN;
    nd::gNttThreshold = t.binaryNtt;
  }

  // Radix conversion of 10^5 and 10^6 digits, each way, by pieces of each length (the direct
  // length twice the piece, at least the table's).
  std::string digits(1'000'000, '0');
  for (char& c : digits) c = char('0' + rng() % 10);
  digits[0] = '7';
  const std::string shorter = digits.substr(0, 100'000);
  // The piece of a direction among `choices`, its direct length following.
  const auto pieces = [&](const char* what, const std::vector<std::size_t>& choices, std::size_t cross::Table::*piece,
                          std::size_t cross::Table::*direct, const std::function<void(bool)>& convert) {
    t.*piece = Least(what, choices, [&](std::size_t length) {
      cross::Table p = nd::TableInForce();
      p.*piece = length;
      p.*direct = std::max(t.*direct, 2 * length);
      nd::TableForced inForce(p);
      return Seconds([&] { convert(false); }) * 10 + Seconds([&] { convert(true); });
    });
    t.*direct = std::max(t.*direct, 2 * t.*piece);
  };
  pieces("toBinaryPiece: decimal to binary of 10^5 and 10^6 digits", {60, 80, 100, 120, 160, 200, 240},
         &cross::Table::toBinaryPiece, &cross::Table::directToBinary,
         [&](bool longer) { nb::DecimalToLimbs(longer ? digits : shorter); });
  const nb::Limbs value = nb::DecimalToLimbs(digits), shortValue = nb::DecimalToLimbs(shorter);
  pieces("toDecimalPiece: binary to decimal of 10^5 and 10^6 digits", {7, 9, 11, 14, 16, 20, 24, 28},
         &cross::Table::toDecimalPiece, &cross::Table::directToDecimal,
         [&](bool longer) { nb::LimbsToDecimal(longer ? value : shortValue); });

  const char* enumName = code == cross::Vectors::kAvx512 ? "kAvx512" : code == cross::Vectors::kAvx2 ? "kAvx2" : "kPortable";
  std::printf("{\"%s (%s)\", Vectors::%s, %zu,\n", cross::VectorsName(code), cpu.name.c_str(), enumName, cpu.l2);
  std::printf(" /*karatsuba*/ %zu, /*decimalNtt*/ %zu, /*longByShortEighths*/ %zu, /*nttBlock*/ %zu,\n", t.karatsuba,
              t.decimalNtt, t.longByShortEighths, t.nttBlock);
  std::printf(" /*newtonDivision*/ %zu, /*halvedQuotient*/ %zu, /*reciprocalCyclic*/ %zu, /*sqrtNewton*/ %zu,\n",
              t.newtonDivision, t.halvedQuotient, t.reciprocalCyclic, t.sqrtNewton);
  std::printf(" /*binaryNtt*/ %zu, /*binaryKaratsuba*/ %zu, /*directToBinary*/ %zu, /*toBinaryPiece*/ %zu,\n",
              t.binaryNtt, t.binaryKaratsuba, t.directToBinary, t.toBinaryPiece);
  std::printf(" /*directToDecimal*/ %zu, /*toDecimalPiece*/ %zu},\n", t.directToDecimal, t.toDecimalPiece);
  return cross::Sound(t) ? 0 : 1;
}
