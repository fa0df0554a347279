#pragma once
// Every size at which the engine switches from one algorithm to another, in one place. The
// kernel's sizes (products, quotients, roots, base conversions) depend on the processor: they
// come in a table per processor kind (Crossovers.cpp), one of which is picked at start from what
// the processor reports; the tuning program (bench/numcore_tune) measures a new kind and prints
// its table. The engine's own sizes below them were measured once and hold everywhere. Beside
// each value: the benchmark whose timings set it. Sizes are in limbs unless said otherwise
// (decimal limbs of 10^9, base-2^32 limbs in bin256). Tests may set the kernel's run-time copies
// (NaturalDetail.h) to any table, or lower them, to drive every path.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace numcore::crossover {

// The widest vector code a table's sizes were measured with (and that the kernel then takes).
enum class Vectors { kPortable = 0, kAvx2 = 1, kAvx512 = 2 };

constexpr const char* VectorsName(Vectors v) {
  return v == Vectors::kAvx512 ? "AVX-512" : v == Vectors::kAvx2 ? "AVX2" : "portable";
}

// What the processor reports of itself: its widest vector code and its data caches (per core,
// in bytes; 0 where it does not say).
struct Processor {
  Vectors vectors = Vectors::kPortable;
  std::size_t l1d = 0, l2 = 0;
  std::string name;
};

// The kernel's sizes for one processor kind (tuning program: what each entry is measured by).
struct Table {
  const char* kind;       // the kind of processor it was measured on
  Vectors vectors;        // its vector code; the table serves processors that have it
  std::size_t minL2;      // and whose L2 (per core) has at least this many bytes
  // Products of decimal limbs (kernel/NaturalMul.cpp): Karatsuba from this many limbs of the
  // shorter factor, the three-prime transform from `decimalNtt`; a long factor (twice the short
  // one at least) by a short one from `longByShortEighths` eighths of that on (with vectors).
  std::size_t karatsuba, decimalNtt, longByShortEighths;
  // Transforms of up to this many values run stage after stage; longer ones depth first.
  std::size_t nttBlock;
  // Newton's division when divisor and quotient both reach `newtonDivision` limbs; a quotient of
  // `halvedQuotient` limbs, at least three quarters as long as its divisor, goes in two halves;
  // the reciprocal's Newton step takes its error by the cyclic transform from
  // `reciprocalCyclic` limbs; square roots by the reciprocal root above `sqrtNewton` limbs.
  std::size_t newtonDivision, halvedQuotient, reciprocalCyclic, sqrtNewton;
  // Base-256 numbers (numcore/bin256): base-2^32 products by the transform from `binaryNtt`
  // limbs of the shorter factor, the schoolbook below `binaryKaratsuba`.
  std::size_t binaryNtt, binaryKaratsuba;
  // Radix conversion (bin256/Radix.cpp): pieces up to the direct lengths go limb by limb; a
  // number splits at a piece's length times powers of two (decimal limbs to binary, binary limbs
  // to decimal). The direct lengths hold two pieces at least.
  std::size_t directToBinary, toBinaryPiece, directToDecimal, toDecimalPiece;
};

// The direct conversions' buffers hold pieces up to these lengths.
inline constexpr std::size_t kMostDirectToBinary = 512;
inline constexpr std::size_t kMostDirectToDecimal = 64;

// The measured tables, widest vectors and largest caches first; the last is the portable one.
std::span<const Table> Tables();
const Table& PortableTable();
// The processor the program runs on (cpuid), and the first table that serves it.
const Processor& ThisProcessor();
const Table& Pick(const Processor& p);

// Whether a table's sizes keep the bounds the code relies on.
constexpr bool Sound(const Table& t) {
  return t.karatsuba >= 2 && t.decimalNtt >= 2 && t.nttBlock >= 16 && (t.nttBlock & (t.nttBlock - 1)) == 0 &&
         t.newtonDivision >= 2 && t.halvedQuotient >= 2 && t.sqrtNewton >= 2 && t.binaryNtt >= 2 &&
         t.binaryKaratsuba >= 2 && t.toBinaryPiece >= 1 && 2 * t.toBinaryPiece <= t.directToBinary &&
         t.directToBinary <= kMostDirectToBinary && t.toDecimalPiece >= 1 &&
         2 * t.toDecimalPiece <= t.directToDecimal && t.directToDecimal <= kMostDirectToDecimal;
}

// --- Powers, roots, logarithms and factorials (engine/PowerMath.h) --------------------------------
// Roots by bisection on short bounds when the radicand has this many digits and the root at most
// kBracketMaxRoot; otherwise Newton's method on the whole radicand.
inline constexpr std::size_t kBracketMinRadicand = 50'000;  // numcore_powers/PowersBench.cpp RadicalInHugeDegree
inline constexpr std::size_t kBracketMaxRoot = 1'000;  // numcore_powers/PowersBench.cpp RadicalInHugeDegree
// Terms of atanh's series this many at a time in place (short p^2, q^2), not by binary splitting.
inline constexpr std::uint64_t kAtanhRun = 8;  // numcore_powers/PowersBench.cpp Log10Of3
// Short leaves of this many limbs are gathered in place before the tree of products (sequence
// products and the swing's prime powers).
inline constexpr std::size_t kLeafLimbs = 32;  // numcore_powers/PowersBench.cpp Factorial
// Below this a factorial is a plain product of its factors; from here the prime swing.
inline constexpr std::uint64_t kSwingFrom = 128;  // numcore_powers/PowersBench.cpp Factorial
// The swing's top product takes slices of the square this many times as long as swing(n).
inline constexpr std::size_t kSliceRatio = 4;  // numcore_powers/PowersBench.cpp Factorial

// --- The engine's long multiplication (engine/NumCore_much.cpp) ---------------------------------
// Digit steps (multiplier digits times product digits) up to which the digit path with the
// product cache runs; above it the limbs.
inline constexpr std::size_t kDigitPathWork = 4096;  // numcore_kernel/KernelBench.cpp MuchIn

}  // namespace numcore::crossover
