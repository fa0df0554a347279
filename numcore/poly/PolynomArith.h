#pragma once
// Internal: the arithmetic the polynomial classes share. Engine calls check the engine's status,
// so a failed operation never passes on as the empty text that also means zero.
#include <string>

#include "numcore/engine/NumCore.h"

namespace numcore::polyarith {

// Zero written as number text in any form ("0", "-0", "0.00", and the engine's empty text).
bool IsZeroText(const std::string& t);
// The sign changed; zero stays "0".
std::string Negated(const std::string& t);
// Whether the text is a number without a fraction ("4", "-3", "2.00").
bool IsWhole(const std::string& t);
// A double as number text with a ".": 15 significant digits, never in exponent form. An
// infinity or a NaN is error 6.
std::string DoubleText(double value);

// The engine's SummIn, MuchIn, DevideIn and ModIn: zero comes back as "0", a failure as
// RuntimeError with the engine's error number (5 when it gave none).
std::string Sum(NumCore& e, const std::string& a, const std::string& b);
std::string Product(NumCore& e, const std::string& a, const std::string& b);
std::string Quotient(NumCore& e, const std::string& a, const std::string& b, std::int32_t exact);
std::string Remainder(NumCore& e, const std::string& a, const std::string& b);
// a raised to the power b.
std::string Power(NumCore& e, const std::string& a, const std::string& b);
// Whether the engine's last operation failed; throws when it did.
void CheckStatus(const NumCore& e, const char* routine);

}  // namespace numcore::polyarith
