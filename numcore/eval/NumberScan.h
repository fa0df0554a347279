#pragma once
// The evaluator's scan of number text, plain or in exponent notation ("1E99999999", "2.5D-3"):
// what the engine would make of it once written out, told without writing it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numcore::numberscan {

// A result of the operator `code` (3 product, 5 quotient cut after devExact places, 6 power)
// whose size the operands' texts tell past the engine's digit limit is refused (error 6) before
// either is written out, by the rule the engine asks once they are.
void RefuseOversized(std::uint8_t code, const std::string& left, const std::string& right, std::int32_t devExact);

// Exponent notation that writes out to a long whole number ("1E99999999").
bool LongExponent(const std::string& t);

// The value of number text, plain or in exponent notation, read as it stands in the ordinary
// mode (a long exponent is never written out first); none for other text. A literal past the
// double range is refused, as the exact modes refuse one past their digit limit.
std::optional<double> NormalLiteral(std::string_view t);

}  // namespace numcore::numberscan
