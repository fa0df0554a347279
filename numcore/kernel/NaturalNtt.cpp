// The transform's shared steps (NaturalNttField.h): the three primes' convolutions, factors
// transformed once for several products, the transform lengths, and where the transform takes
// over from the shorter products on this processor.
#include "numcore/kernel/NaturalNttField.h"

#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Pace.h"

namespace numcore::kernel::detail {

bool gNttVectors = true;

// Scratch is kept between products up to this many values (1 MiB): a larger one costs little to
// map against its product, and held on it would add to the peak memory of every long
// calculation that follows.
constexpr std::size_t kKeptScratch = std::size_t(1) << 18;

thread_local std::vector<U32> Scratch::kept_;
thread_local bool Scratch::busy_ = false;

// The values start on a cache line (kLine values), so that no whole-line vector load of an
// array whose length is a multiple of kLine values straddles two lines.
constexpr std::size_t kLine = 64 / sizeof(U32);

namespace {

U32* OnALine(U32* p) {
  return reinterpret_cast<U32*>((reinterpret_cast<std::uintptr_t>(p) + 63) & ~std::uintptr_t(63));
}

}  // namespace

Scratch::Scratch(std::size_t count) {
  if (count <= kKeptScratch && !busy_) {
    busy_ = true;
    held_ = true;
    if (kept_.size() < count + kLine) PacedResize(kept_, count + kLine);
    data_ = OnALine(kept_.data());
  } else {
    own_.reset(new U32[count + kLine]);  // every value is written before it is read
    data_ = OnALine(own_.get());
    bytes_ = (count + kLine) * sizeof(U32);
  }
}

Scratch::~Scratch() {
  if (held_) busy_ = false;
  // A long product's buffer is freed on the dropping thread.
  if (own_ && bytes_ >= kDropInBackground) {
    std::shared_ptr<U32[]> buffer(own_.release());
    DropInBackground([buffer = std::move(buffer)]() mutable { buffer.reset(); });
  }
}

template <bool kBinary>
void Coefficients(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, std::size_t n,
                  std::size_t count, U32* c) {
  U32* spare = c + 3 * n;
  Ntt<F1>::Convolve(a, na, b, nb, n, c, spare, kBinary);
  Ntt<F2>::Convolve(a, na, b, nb, n, c + n, spare, kBinary);
  Ntt<F3>::Convolve(a, na, b, nb, n, c + 2 * n, spare, kBinary);
  Recombine<kBinary>(n, count, c);
}

template void Coefficients<false>(const Limb*, std::size_t, const Limb*, std::size_t, std::size_t, std::size_t, U32*);
template void Coefficients<true>(const Limb*, std::size_t, const Limb*, std::size_t, std::size_t, std::size_t, U32*);

void Keep(const Limb* b, std::size_t nb, std::size_t n, bool wide, KeptTransform& t) {
  t.n = n;
  t.limbs = nb;
  PacedResize(t.values, 3 * n);
  Ntt<F1>::ForwardOf(b, nb, n, t.values.data(), wide);
  Ntt<F2>::ForwardOf(b, nb, n, t.values.data() + n, wide);
  Ntt<F3>::ForwardOf(b, nb, n, t.values.data() + 2 * n, wide);
}

void ConvolveKept(const Limb* a, std::size_t na, const KeptTransform& t, U32* c, bool wide) {
  const std::size_t n = t.n;
  Ntt<F1>::ConvolveTransformed(a, na, t.values.data(), n, c, wide);
  Ntt<F2>::ConvolveTransformed(a, na, t.values.data() + n, n, c + n, wide);
  Ntt<F3>::ConvolveTransformed(a, na, t.values.data() + 2 * n, n, c + 2 * n, wide);
}

std::size_t CyclicLength(std::size_t limbs) {
  std::size_t n = 1;
  while (n < limbs) n <<= 1;
  // 3 2^k lies between 2^(k+1) and 2^(k+2); it serves from 4 limbs on (n = 4 would take 3).
  return n >= 4 && 3 * (n / 4) >= limbs ? 3 * (n / 4) : n;
}

std::size_t ShorterLength(std::size_t n) { return n % 3 == 0 ? n / 3 * 2 : n >= 4 ? n / 4 * 3 : n / 2; }

}  // namespace numcore::kernel::detail
