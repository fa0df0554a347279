#include "numcore/kernel/DecimalText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "numcore/kernel/Pace.h"

namespace numcore::kernel {

namespace {

// Long texts are scanned and moved a slice at a time, with a pace point between slices.
constexpr std::size_t kSlice = std::size_t{1} << 20;

}  // namespace

bool AllDigits(std::string_view s) {
  // Eight at a time in a word: a byte below '0' wraps to a high nibble, one above '9' gains one
  // there when 6 is added. The words of a slice go without a test, so the loop takes vectors.
  std::uint64_t bad = 0;
  const std::size_t words = s.size() / 8 * 8;
  for (std::size_t at = 0; at < words; at += kSlice) {
    if (at > 0) Pace();
    const std::size_t end = std::min(words, at + kSlice);
    for (std::size_t i = at; i < end; i += 8) {
      std::uint64_t chars;
      std::memcpy(&chars, s.data() + i, 8);
      const std::uint64_t v = chars - 0x3030303030303030u;
      bad |= (v | (v + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
    }
    if (bad != 0) return false;
  }
  for (std::size_t i = words; i < s.size(); ++i) bad |= s[i] < '0' || s[i] > '9';
  return bad == 0;
}

bool ParseScaled(std::string_view text, Scaled& out) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    if (!AllDigits(text)) return false;
    out.fraction = 0;
    out.digits = Parse(text);
    return true;
  }
  if (text.find('.', point + 1) != std::string_view::npos) return false;
  if (!AllDigits(text.substr(0, point)) || !AllDigits(text.substr(point + 1))) return false;
  std::string digits;
  digits.reserve(text.size() - 1);
  digits.append(text.substr(0, point));
  digits.append(text.substr(point + 1));
  out.fraction = text.size() - point - 1;
  out.digits = Parse(digits);
  return true;
}

std::size_t TrailingZeroDigits(const Natural& a) {
  std::size_t i = 0;
  while (i < a.size() && a[i] == 0) {
    if ((i & 0xFFFF) == 0xFFFF) Pace();
    ++i;
  }
  if (i == a.size()) return 0;
  std::size_t zeros = i * kLimbDigits;
  for (Limb v = a[i]; v % 10 == 0; v /= 10) ++zeros;
  return zeros;
}

std::string PointedDigits(const Natural& a, std::size_t width, std::size_t drop, std::size_t fraction,
                          std::size_t kept, bool negative) {
  // The digits are written one place to the right of where the integer part goes: the integer
  // part then moves left by one to make room for the point, and the long tail of fraction digits
  // stays where it is written.
  const std::size_t total = std::max(DigitCount(a), width);
  const std::size_t sign = negative ? 1 : 0, intLen = total - drop - fraction;
  const std::size_t size = sign + 1 + total;
  // Short texts never look at the clock.
  const bool paced = size > kSlice;
  std::string s;
  s.reserve(size);
  // The room is fresh memory: its zeros go in the slices of a first write.
  constexpr std::size_t kFresh = FreshSlice<char>();
  while (s.size() < size) {
    s.append(std::min(kFresh, size - s.size()), '0');
    if (paced) Pace();
  }
  WriteDigits(a, s.data() + sign + 1, total);
  for (std::size_t done = 0; done < intLen; done += kSlice) {
    const std::size_t len = std::min(kSlice, intLen - done);
    std::memmove(s.data() + sign + done, s.data() + sign + 1 + done, len);
    if (paced) Pace();
  }
  if (negative) s[0] = '-';
  if (kept == 0) {
    s.resize(sign + intLen);
  } else {
    s[sign + intLen] = '.';
    s.resize(sign + intLen + 1 + kept);
  }
  return s;
}

std::string FormatScaled(const Natural& digits, std::size_t fraction, bool negative) {
  if (digits.empty()) return {};
  // At least one digit before the point; the fraction's trailing zeros go.
  const std::size_t kept = fraction - std::min(TrailingZeroDigits(digits), fraction);
  return PointedDigits(digits, fraction + 1, 0, fraction, kept, negative);
}

}  // namespace numcore::kernel
