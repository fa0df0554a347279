#include "numcore/kernel/ProductCache.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>

using numcore::kernel::ProductCache;

namespace {

std::string Record(std::uint64_t v, std::size_t width) {
  std::string r(width, '\0');
  for (std::size_t i = width; i-- > 0; v >>= 8) r[i] = char(v & 0xff);
  return r;
}

}  // namespace

TEST(KernelProductCache, BuiltFileLoadsEverySlot) {
  std::string bytes = ProductCache::Build(2);
  EXPECT_EQ(bytes.substr(0, 8), "CACHE 4.");
  EXPECT_EQ(bytes.size(), 8u + 10 * 100 * 4);
  ProductCache cache;
  std::string error;
  ASSERT_TRUE(cache.Load(bytes, 2, false, &error)) << error;
  EXPECT_EQ(cache.Chunk(), 2);
  EXPECT_EQ(cache.Product(37, 5), 185u);
  EXPECT_EQ(cache.Product(3, 9), 27u);
  EXPECT_EQ(cache.Product(100, 10), 1000u);
  EXPECT_EQ(cache.Product(0, 7), 0u);   // outside the file: zero
  EXPECT_EQ(cache.Product(42, 0), 0u);
}

TEST(KernelProductCache, WideRecordsCountOnlyTheirLastFourBytes) {
  std::string bytes = "CACHEx6.";
  for (std::uint32_t d = 1; d <= 10; ++d)
    for (std::uint32_t x = 1; x <= 10; ++x) bytes += Record((std::uint64_t(0xAB) << 40) | d * x, 6);
  ProductCache cache;
  std::string error;
  ASSERT_TRUE(cache.Load(bytes, 1, true, &error)) << error;
  EXPECT_TRUE(cache.AsText());
  EXPECT_EQ(cache.Product(7, 8), 56u);
}

TEST(KernelProductCache, FaultyFilesLeaveNoTable) {
  const std::string good = ProductCache::Build(1);
  struct Case { std::string bytes; int n; const char* why; };
  std::string damaged = good;
  damaged[8 + 4 * 13 + 3] ^= 1;  // slot (4, 2)
  const Case cases[] = {
      {"", 1, "empty"},
      {"CACH", 1, "shorter than the header"},
      {"KACHE 4." + good.substr(8), 1, "wrong header"},
      {"CACHE 0." + good.substr(8), 1, "width 0"},
      {"CACHE 4" + good.substr(8), 1, "no end of header"},
      {good.substr(0, good.size() - 1), 1, "one byte short"},
      {good, 2, "file of another chunk size"},
      {good, 0, "chunk size 0"},
      {good, -3, "negative chunk size"},
      {damaged, 1, "damaged record"},
  };
  for (const auto& c : cases) {
    ProductCache cache;
    ASSERT_TRUE(cache.Load(good, 1, false, nullptr));
    std::string error;
    EXPECT_FALSE(cache.Load(c.bytes, c.n, false, &error)) << c.why;
    EXPECT_FALSE(cache.Loaded()) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

TEST(KernelProductCache, NumcacheWritesIntoTheDataFolder) {
  namespace fs = std::filesystem;
  fs::path home = fs::temp_directory_path() / ("numcache-test-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  std::string tool = std::string(TALLIX_BIN_DIR) + "/numcache";
  std::string cmd = "TALLIX_HOME='" + home.string() + "' '" + tool + "' 2 >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto bytes = platform::ReadFileBytes(home / "Cache" / "cache2.bin");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, ProductCache::Build(2));
  // Out-of-range sizes are refused and write nothing.
  cmd = "TALLIX_HOME='" + home.string() + "' '" + tool + "' 0 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(fs::exists(home / "Cache" / "cache0.bin"));
  fs::remove_all(home);
}
