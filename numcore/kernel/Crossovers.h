#pragma once
// Every size at which the engine switches from one algorithm to another, in one place. Beside
// each value: the benchmark (file under bench/ and benchmark name) whose timings set it; retune a
// value by running that benchmark on both sides of it. Sizes are in limbs unless said otherwise
// (decimal limbs of 10^9, base-2^32 limbs in bin256). Tests may lower the kernel's run-time copies
// (NaturalDetail.h) to drive every path.
#include <cstddef>
#include <cstdint>

namespace numcore::crossover {

// --- Products of decimal limbs (kernel/NaturalMul.cpp): schoolbook, Karatsuba, transform --------
// Karatsuba from this many limbs of the shorter factor, with AVX2 and without. Measured against the
// schoolbook products with eight rows at a time in vector registers: with AVX2 the schoolbook keeps
// up with one Karatsuba level to about 440 limbs and with the transform (whose cost steps at its
// lengths) to about 480; without AVX2 both are slower and Karatsuba pays from shorter lengths.
inline constexpr std::size_t kKaratsubaAvx2 = 440;  // numcore_kernel/KernelBench.cpp ProbeSchoolbook vs ProbeKaratsuba
inline constexpr std::size_t kKaratsubaPortable = 160;  // numcore_kernel/KernelBench.cpp ProbeSchoolbook vs ProbeKaratsuba (no AVX2)
// The three-prime transform from this many limbs, with AVX2 and without.
inline constexpr std::size_t kDecimalNttAvx2 = 480;  // numcore_kernel/KernelBench.cpp ProbeKaratsuba vs ProbeNtt
inline constexpr std::size_t kDecimalNttPortable = 400;  // numcore_kernel/KernelBench.cpp ProbeKaratsuba vs ProbeNttPortable
// A long factor (twice the short one at least) by a short one takes the transform from this many
// eighths of the transform's threshold on (with AVX2).
inline constexpr std::size_t kLongByShortEighths = 5;  // numcore_kernel/KernelBench.cpp KernelMulLongByShort
// Transforms of up to this many values run stage after stage; longer ones depth first.
inline constexpr std::size_t kNttBlock = std::size_t(1) << 12;  // numcore_kernel/KernelBench.cpp ProbeNtt

// --- Quotients and roots of decimal limbs --------------------------------------------------------
// Newton's division when divisor and quotient both reach this many limbs; below, long division.
inline constexpr std::size_t kNewtonDivision = 32;  // numcore_kernel/KernelBench.cpp ProbeKnuth vs ProbeNewton
// A quotient of this many limbs, at least three quarters as long as its divisor, goes in two
// halves by the reciprocal of the divisor's top half. It pays wherever Newton's division runs:
// 2n by n limbs, instructions (callgrind) halved / whole: n = 32 38k / 45k, 128 140k / 197k,
// 1112 2.27M / 2.92M.
inline constexpr std::size_t kHalvedQuotient = 32;  // numcore_kernel/KernelBench.cpp ProbeNewton vs ProbeNewtonWhole
// The reciprocal's Newton step takes its error, v xh against a power of the base, by the cyclic
// transform (a half-length one and a short product where the length is just past one) from this
// many limbs of v; below, by the whole product. The step at n limbs by the transform / by the
// product (medians of nine, in us): n = 300 18.7 / 16.0, 400 24.6 / 22.8, 500 28.1 / 33.9,
// 558 35.6 / 35.5, 600 39.0 / 42.4, 800 52.4 / 64.0.
inline constexpr std::size_t kReciprocalCyclic = 480;  // numcore_kernel/KernelBench.cpp ProbeReciprocalLastStep vs ProbeReciprocalByProducts
// Square roots by the reciprocal root above this many limbs of the root; below, Newton's direct
// (the reciprocal root's own steps end there too). Roots of 10^3 digits, short radicand / long:
// from 4, 6, 8 limbs 9.5 / 10.0-10.2 us, from 12 and 16 limbs 10.1-10.3 / 12.3-12.4 us; of 10^4
// digits the settings lie within the machine's noise.
inline constexpr std::size_t kSqrtNewton = 8;  // numcore_powers/PowersBench.cpp ProbeSqrt

// --- Base-256 numbers (numcore/bin256) -----------------------------------------------------------
// Base-2^32 products by the transform from this many limbs of the shorter factor.
inline constexpr std::size_t kBinaryNttAvx2 = 80;  // numcore_bin256/Bin256Bench.cpp Product
inline constexpr std::size_t kBinaryNttPortable = 500;  // numcore_bin256/Bin256Bench.cpp Product (no AVX2)
// Below this many limbs the schoolbook product beats the split.
inline constexpr std::size_t kBinaryKaratsuba = 40;  // numcore_bin256/Bin256Bench.cpp Product
// Radix conversion: a number splits at points of one set for every length, a piece's length
// times powers of two (below, in decimal limbs to binary and binary limbs to decimal), so that the
// powers of each point, kept transformed, serve every later conversion; pieces up to the direct
// length go limb by limb (two side by side). A level's products fill their transform's length:
// to binary 190.5 of 192 limbs (times 2^s), to decimal 30 of 32. Measured on 10^6 digits: to binary
// by pieces of 80 / 120 / 160 / 240 limbs 198M / 191M / 203M / 203M instructions (callgrind), best
// times of four runs 13.3 / 13.0 / 13.6 / 13.7 ms (load 12); to decimal by pieces of 11 / 14 limbs
// 383M / 322M (7 gives the same points as 14 from 28 limbs on). The direct lengths only need to
// hold two pieces: lengths up to the next point's double split the same way.
inline constexpr std::size_t kDirectToBinary = 256;  // numcore_bin256/RadixBench.cpp ToHexIn
inline constexpr std::size_t kToBinaryPiece = 120;  // numcore_bin256/RadixBench.cpp ToHexIn
static_assert(2 * kToBinaryPiece <= kDirectToBinary);
inline constexpr std::size_t kDirectToDecimal = 32;  // numcore_bin256/RadixBench.cpp FromHexIn
inline constexpr std::size_t kToDecimalPiece = 14;  // numcore_bin256/RadixBench.cpp FromHexIn
static_assert(2 * kToDecimalPiece <= kDirectToDecimal);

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
