#include "numcore/kernel/DecimalText.h"

namespace numcore::kernel {

bool ParseScaled(std::string_view text, Scaled& out) {
  const std::size_t point = text.find('.');
  std::string digits;
  if (point == std::string_view::npos) {
    digits.assign(text);
    out.fraction = 0;
  } else {
    if (text.find('.', point + 1) != std::string_view::npos) return false;
    digits.reserve(text.size() - 1);
    digits.append(text.substr(0, point));
    digits.append(text.substr(point + 1));
    out.fraction = text.size() - point - 1;
  }
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  out.digits = Parse(digits);
  return true;
}

std::string FormatScaled(const Natural& digits, std::size_t fraction, bool negative) {
  if (digits.empty()) return {};
  std::string s = ToString(digits, fraction + 1);  // at least one integer digit
  if (fraction > 0) {
    std::size_t end = s.find_last_not_of('0');
    std::size_t intLen = s.size() - fraction;
    if (end < intLen) {
      s.resize(intLen);  // the fraction is all zeros
    } else {
      s.resize(end + 1);
      s.insert(intLen, 1, '.');
    }
  }
  if (negative) s.insert(0, 1, '-');
  return s;
}

}  // namespace numcore::kernel
