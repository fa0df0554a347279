#include "numcore/kernel/ProductCache.h"

namespace numcore::kernel {

namespace {

std::uint64_t Pow10u(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

std::string ProductCache::Build(int n) {
  if (n < 1 || n > kMaxChunk) return {};
  const std::uint64_t count = Pow10u(n);
  std::string header = "CACHE 4.";
  std::string bytes;
  bytes.reserve(header.size() + std::size_t(10 * count * 4));
  bytes += header;
  for (std::uint32_t d = 1; d <= 10; ++d) {
    for (std::uint64_t x = 1; x <= count; ++x) {
      std::uint32_t v = std::uint32_t(d * x);
      bytes += char(v >> 24);
      bytes += char((v >> 16) & 0xff);
      bytes += char((v >> 8) & 0xff);
      bytes += char(v & 0xff);
    }
  }
  return bytes;
}

void ProductCache::Clear() {
  chunk_ = 0;
  stride_ = 0;
  table_.clear();
  table_.shrink_to_fit();
}

bool ProductCache::Load(std::string_view bytes, int n, bool asText, std::string* error) {
  Clear();
  auto fail = [&](const char* why) {
    if (error) *error = why;
    Clear();
    return false;
  };
  if (n < 1 || n > 8) return fail("cache size out of range");
  if (bytes.size() < 5 || bytes.substr(0, 5) != "CACHE") return fail("no CACHE header");
  std::size_t pos = 6;
  std::uint64_t width = 0;
  std::size_t digits = 0;
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
    if (++digits > 6) return fail("record width too large");
    width = width * 10 + std::uint64_t(bytes[pos] - '0');
    ++pos;
  }
  std::size_t dot = bytes.find('.', 6);
  if (dot == std::string_view::npos) return fail("no end of header");
  if (width == 0) return fail("record width 0");
  const std::uint64_t count = Pow10u(n);
  const std::uint64_t need = 10 * count * width;
  if (bytes.size() - (dot + 1) < need) return fail("file shorter than its records");
  stride_ = std::size_t(count) + 1;
  table_.assign(11 * stride_, 0);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + dot + 1;
  const std::size_t skip = width > 4 ? std::size_t(width - 4) : 0;
  for (std::uint32_t d = 1; d <= 10; ++d) {
    for (std::uint64_t x = 1; x <= count; ++x) {
      std::uint32_t v = 0;
      for (std::size_t i = skip; i < width; ++i) v = (v << 8) | p[i];
      p += width;
      // A record that is not the product would turn into wrong digits of every product.
      if (v != std::uint32_t(d * x) || d * x > 0xffffffffull) return fail("damaged record");
      table_[std::size_t(d) * stride_ + std::size_t(x)] = v;
    }
  }
  chunk_ = n;
  asText_ = asText;
  return true;
}

}  // namespace numcore::kernel
