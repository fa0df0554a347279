#pragma once
// Counts every file the process opens (open, openat and fopen in all their forms), whoever
// calls them: the benchmark executable puts its own entry points in front of the C library's.
#include <cstdint>

namespace bench_tallixp {
std::uint64_t FileOpens();
}
