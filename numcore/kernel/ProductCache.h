#pragma once
// The product cache of long multiplication: d * x for every digit d = 1..10 and every N-digit
// chunk x = 1..10^N, loaded from a cache<N>.bin file, and the writer of such files.
//
// File layout (bytes): "CACHE", one byte not read, the record width W in decimal digits, ".",
// then 10 * 10^N big-endian records of W bytes, d = 1..10 outer, x = 1..10^N inner; only the
// last four bytes of a record count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numcore::kernel {

class ProductCache {
public:
  // Largest chunk the writer accepts: 10^7 records per digit already make a 400 MB file.
  static constexpr int kMaxChunk = 7;

  // The bytes of cache<n>.bin with 4-byte records (1 <= n <= kMaxChunk).
  static std::string Build(int n);

  // Reads a file for chunk size n. On any fault (no "CACHE" header, no width, a width of 0, a
  // chunk size out of range, a file shorter than its records, a record that is not d * x) the
  // table is left empty, false is returned and *error says why.
  bool Load(std::string_view bytes, int n, bool asText, std::string* error);
  void Clear();

  bool Loaded() const { return chunk_ > 0; }
  int Chunk() const { return chunk_; }
  bool AsText() const { return asText_; }

  // Slot (x, d) for 0 <= x <= 10^N, 0 <= d <= 10; slots outside the file's range hold 0.
  std::uint32_t Product(std::uint32_t x, unsigned d) const {
    return table_[std::size_t(d) * stride_ + x];
  }

private:
  int chunk_ = 0;
  bool asText_ = false;
  std::size_t stride_ = 0;  // 10^N + 1
  std::vector<std::uint32_t> table_;
};

}  // namespace numcore::kernel
