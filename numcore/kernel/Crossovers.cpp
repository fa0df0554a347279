// The kernel's crossovers per processor kind, the processor's own report of itself (cpuid), and
// the kernel's run-time copies of the table in force (NaturalDetail.h).
#include "numcore/kernel/Crossovers.h"

#include "numcore/kernel/NaturalDetail.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#define TALLIX_CPUID 1
#endif

namespace numcore::crossover {

namespace {

// Each table as the tuning program (bench/numcore_tune) printed it on its kind of processor.
constexpr std::array<Table, 3> kTables = {{
    // A Xeon of the 2.0 GHz class with AVX-512 (cpuid family 6 model 167 under KVM), 48 KiB L1d
    // and 2 MiB L2 a core: the medians of three runs of the tuning program on idle cores, the
    // rest of the machine busy (karatsuba and decimalNtt 365-410, halvedQuotient 13-16,
    // reciprocalCyclic 504-637, nttBlock 1024-2048 within 2 % of each other), but for the
    // reciprocal's step: quotients of 2224 by 1112 limbs, whose reciprocal takes a step at 556
    // limbs, took 129-135 us with it from 480 limbs on and 138-143 us from 567. The AVX-512 code
    // beside AVX2's: the schoolbook of 200 limbs 5.2-5.5 / 5.6-5.9 us, transforms of 2^12 limbs
    // 173-185 / 191-200 us, of 2^16 limbs 3.68-3.80 / 3.89-4.12 ms.
    {"AVX-512, L2 of 1 MiB or more (Xeon, 2.0 GHz class)", Vectors::kAvx512, std::size_t(1) << 20,
     /*karatsuba*/ 365, /*decimalNtt*/ 365, /*longByShortEighths*/ 5, /*nttBlock*/ std::size_t(1) << 11,
     /*newtonDivision*/ 46, /*halvedQuotient*/ 13, /*reciprocalCyclic*/ 480, /*sqrtNewton*/ 6,
     /*binaryNtt*/ 91, /*binaryKaratsuba*/ 37, /*directToBinary*/ 256, /*toBinaryPiece*/ 120,
     /*directToDecimal*/ 32, /*toDecimalPiece*/ 7},
    // The first tuning machine, with AVX2 (ProbeSchoolbook, ProbeKaratsuba, ProbeNtt and the
    // others by hand): the schoolbook with eight rows at a time in vector registers keeps up with
    // one Karatsuba level to about 440 limbs and with the transform (whose cost steps at its
    // lengths) to about 480. The halved quotient pays wherever Newton's division runs (2n by n
    // limbs, instructions halved / whole: n = 32 38k / 45k, 128 140k / 197k, 1112 2.27M /
    // 2.92M). The reciprocal's step by the transform / by the product (us): n = 300 18.7 / 16.0,
    // 500 28.1 / 33.9, 558 35.6 / 35.5, 800 52.4 / 64.0. Roots of 10^3 digits from 4 to 8 limbs
    // 9.5-10.2 us, from 12 and 16 limbs 10.1-12.4 us. Radix conversion of 10^6 digits to binary
    // by pieces of 80 / 120 / 160 / 240 limbs 13.3 / 13.0 / 13.6 / 13.7 ms, to decimal by pieces
    // of 11 / 14 limbs 383M / 322M instructions.
    {"AVX2", Vectors::kAvx2, 0,
     /*karatsuba*/ 440, /*decimalNtt*/ 480, /*longByShortEighths*/ 5, /*nttBlock*/ std::size_t(1) << 12,
     /*newtonDivision*/ 32, /*halvedQuotient*/ 32, /*reciprocalCyclic*/ 480, /*sqrtNewton*/ 8,
     /*binaryNtt*/ 80, /*binaryKaratsuba*/ 40, /*directToBinary*/ 256, /*toBinaryPiece*/ 120,
     /*directToDecimal*/ 32, /*toDecimalPiece*/ 14},
    // Without vector code (the first tuning machine with its vector paths off): Karatsuba and the
    // transform pay from shorter lengths; a long factor by a short one waits for the threshold.
    {"portable", Vectors::kPortable, 0,
     /*karatsuba*/ 160, /*decimalNtt*/ 400, /*longByShortEighths*/ 8, /*nttBlock*/ std::size_t(1) << 12,
     /*newtonDivision*/ 32, /*halvedQuotient*/ 32, /*reciprocalCyclic*/ 480, /*sqrtNewton*/ 8,
     /*binaryNtt*/ 500, /*binaryKaratsuba*/ 40, /*directToBinary*/ 256, /*toBinaryPiece*/ 120,
     /*directToDecimal*/ 32, /*toDecimalPiece*/ 14},
}};

static_assert(std::all_of(kTables.begin(), kTables.end(), Sound));
static_assert(kTables.back().vectors == Vectors::kPortable && kTables.back().minL2 == 0, "the fallback serves all");

Processor Detect() {
  Processor p;
#if TALLIX_CPUID
  __builtin_cpu_init();  // may run before the library's constructors
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
    p.vectors = Vectors::kAvx512;
  else if (__builtin_cpu_supports("avx2"))
    p.vectors = Vectors::kAvx2;
  unsigned a = 0, b = 0, c = 0, d = 0;
  // The deterministic cache parameters (leaf 4), one cache a subleaf.
  if (__get_cpuid_max(0, nullptr) >= 4) {
    for (unsigned i = 0; i < 16; ++i) {
      __cpuid_count(4, i, a, b, c, d);
      const unsigned type = a & 31, level = (a >> 5) & 7;
      if (type == 0) break;
      const std::size_t size = std::size_t((b >> 22) + 1) * (((b >> 12) & 0x3ff) + 1) * ((b & 0xfff) + 1) * (c + 1);
      if (level == 1 && type != 2) p.l1d = size;
      if (level == 2) p.l2 = size;
    }
  }
  // Elsewhere the extended leaves give them in KiB.
  const unsigned ext = __get_cpuid_max(0x80000000, nullptr);
  if (p.l1d == 0 && ext >= 0x80000005) {
    __cpuid(0x80000005, a, b, c, d);
    p.l1d = std::size_t(c >> 24) << 10;
  }
  if (p.l2 == 0 && ext >= 0x80000006) {
    __cpuid(0x80000006, a, b, c, d);
    p.l2 = std::size_t(c >> 16) << 10;
  }
  if (ext >= 0x80000004) {
    char brand[49] = {};
    for (unsigned k = 0; k < 3; ++k) {
      __cpuid(0x80000002 + k, a, b, c, d);
      std::memcpy(brand + 16 * k, &a, 4);
      std::memcpy(brand + 16 * k + 4, &b, 4);
      std::memcpy(brand + 16 * k + 8, &c, 4);
      std::memcpy(brand + 16 * k + 12, &d, 4);
    }
    p.name = brand;
    p.name.erase(0, p.name.find_first_not_of(' '));
  }
#endif
  return p;
}

}  // namespace

std::span<const Table> Tables() { return kTables; }

const Table& PortableTable() { return kTables.back(); }

const Processor& ThisProcessor() {
  static const Processor p = Detect();
  return p;
}

const Table& Pick(const Processor& p) {
  for (const Table& t : kTables)
    if (t.vectors <= p.vectors && t.minL2 <= p.l2) return t;
  return PortableTable();
}

}  // namespace numcore::crossover

namespace numcore::kernel::detail {

namespace {

const crossover::Table& Start() { return crossover::Pick(crossover::ThisProcessor()); }

}  // namespace

std::size_t gKaratsubaThreshold = Start().karatsuba;
std::size_t gDecimalNttThreshold = Start().decimalNtt;
std::size_t gLongByShortEighths = Start().longByShortEighths;
std::size_t gNttBlock = Start().nttBlock;
std::size_t gNewtonThreshold = Start().newtonDivision;
std::size_t gHalvedQuotient = Start().halvedQuotient;
std::size_t gReciprocalCyclic = Start().reciprocalCyclic;
std::size_t gSqrtNewtonThreshold = Start().sqrtNewton;
std::size_t gNttThreshold = Start().binaryNtt;
std::size_t gBinaryKaratsuba = Start().binaryKaratsuba;
std::size_t gDirectToBinary = Start().directToBinary;
std::size_t gToBinaryPiece = Start().toBinaryPiece;
std::size_t gDirectToDecimal = Start().directToDecimal;
std::size_t gToDecimalPiece = Start().toDecimalPiece;
crossover::Vectors gVectorWidth = Start().vectors;
const char* gTableKind = Start().kind;

bool CpuHasAvx2() { return crossover::ThisProcessor().vectors >= crossover::Vectors::kAvx2; }
bool CpuHasAvx512() { return crossover::ThisProcessor().vectors >= crossover::Vectors::kAvx512; }

crossover::Table TableInForce() {
  return {gTableKind,        gVectorWidth,    0,
          gKaratsubaThreshold, gDecimalNttThreshold, gLongByShortEighths,
          gNttBlock,         gNewtonThreshold, gHalvedQuotient,
          gReciprocalCyclic, gSqrtNewtonThreshold, gNttThreshold,
          gBinaryKaratsuba,  gDirectToBinary, gToBinaryPiece,
          gDirectToDecimal,  gToDecimalPiece};
}

void UseTable(const crossover::Table& t) {
  gKaratsubaThreshold = t.karatsuba;
  gDecimalNttThreshold = t.decimalNtt;
  gLongByShortEighths = t.longByShortEighths;
  gNttBlock = t.nttBlock;
  gNewtonThreshold = t.newtonDivision;
  gHalvedQuotient = t.halvedQuotient;
  gReciprocalCyclic = t.reciprocalCyclic;
  gSqrtNewtonThreshold = t.sqrtNewton;
  gNttThreshold = t.binaryNtt;
  gBinaryKaratsuba = t.binaryKaratsuba;
  gDirectToBinary = t.directToBinary;
  gToBinaryPiece = t.toBinaryPiece;
  gDirectToDecimal = t.directToDecimal;
  gToDecimalPiece = t.toDecimalPiece;
  gVectorWidth = std::min(t.vectors, crossover::ThisProcessor().vectors);
  gTableKind = t.kind;
}

TableForced::TableForced(const crossover::Table& t) : saved_(TableInForce()) { UseTable(t); }

TableForced::~TableForced() { UseTable(saved_); }

}  // namespace numcore::kernel::detail
