#pragma once
// Blowfish's initial constants: the hexadecimal fraction of pi, P-array words first (18),
// then the 1024 S-box words in their published order.
#include <cstddef>
#include <cstdint>

namespace commonkit::blowfish_detail {

inline constexpr std::size_t kPArrayWords = 18;
inline constexpr std::size_t kSBoxWords = 1024;
inline constexpr std::size_t kPiWordCount = kPArrayWords + kSBoxWords;

extern const std::uint32_t kPiWords[kPiWordCount];

}  // namespace commonkit::blowfish_detail
