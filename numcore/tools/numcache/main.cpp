// numcache N: writes the product cache file cache<N>.bin into the data folder's Cache folder,
// where the engine's LoadCache looks for it.
#include "numcore/kernel/ProductCache.h"
#include "platform/CommandSwitches.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  using numcore::kernel::ProductCache;
  if (const auto status = platform::LongSwitch("numcache", argc, argv)) return *status;
  if (argc != 2) {
    std::fprintf(stderr, "usage: numcache N   (1 <= N <= %d)\n", ProductCache::kMaxChunk);
    return 2;
  }
  const std::string arg = argv[1];
  char* end = nullptr;
  long n = std::strtol(arg.c_str(), &end, 10);
  if (arg.empty() || *end != '\0' || n < 1 || n > ProductCache::kMaxChunk) {
    std::fprintf(stderr, "numcache: N must be a whole number from 1 to %d\n", ProductCache::kMaxChunk);
    return 2;
  }
  const std::filesystem::path path =
      platform::WritablePath(std::filesystem::path("Cache") / ("cache" + std::to_string(n) + ".bin"));
  std::string error;
  if (!platform::WriteFileAtomic(path, ProductCache::Build(int(n)), &error)) {
    std::fprintf(stderr, "numcache: cannot write %s: %s\n", path.string().c_str(), error.c_str());
    return 1;
  }
  std::printf("%s\n", path.string().c_str());
  return 0;
}
