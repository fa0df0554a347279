/*
 * Fills a 64 MiB heap block, finds the mapping around its middle in the process's own smaps and
 * expects the huge page mark there. The test is skipped where the kernel's mode is neither madvise
 * nor always.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The smaps entry of the mapping that holds address, or empty text.
std::string MappingOf(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream in("/proc/self/smaps");
    std::string line, entry;
    bool inside = false;
    while (std::getline(in, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        // A header such as "7f00-7f80 rw-p 0 fd:01" has its first colon after a space; in a detail
        // line such as "Size: 4 kB" the colon comes first.
        if (head >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            if (inside) return entry;
            inside = from <= at && at < to;
            entry.clear();
        }
        if (inside) entry += line + "\n";
    }
    // The last mapping has no header after it to end its entry.
    return inside ? entry : std::string();
}

bool HugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

}  // namespace

TEST(BigPages, ALongBlockIsMarkedForHugePages) {
    constexpr std::size_t kLong = std::size_t{64} << 20;
    auto block = std::make_unique<char[]>(kLong);
    std::memset(block.get(), 7, kLong);
    EXPECT_EQ(block[kLong - 1], 7);
    if (!HugePagesOnRequest()) GTEST_SKIP() << "this system gives no huge pages on request";
    // The middle of the block lies in a mapping marked for huge pages.
    const std::string mapping = MappingOf(block.get() + kLong / 2);
    ASSERT_FALSE(mapping.empty());
    // VmFlags lists two-letter codes separated by spaces; hg marks advice for huge pages.
    EXPECT_NE(mapping.find(" hg"), std::string::npos) << mapping;
}
