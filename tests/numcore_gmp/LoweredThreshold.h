#pragma once
// Sets a crossover threshold for a scope and restores it at the end.
#include <cstddef>

struct LoweredThreshold {
  std::size_t& value;
  std::size_t saved;
  LoweredThreshold(std::size_t& v, std::size_t to) : value(v), saved(v) { v = to; }
  ~LoweredThreshold() { value = saved; }
  LoweredThreshold(const LoweredThreshold&) = delete;
  LoweredThreshold& operator=(const LoweredThreshold&) = delete;
};
