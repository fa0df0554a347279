#include "numcore/poly/PolynomArith.h"

#include <cmath>

#include "numcore/engine/NumberText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::polyarith {

bool IsZeroText(const std::string& t) {
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    for (; i < t.size(); ++i)
        if (t[i] != '0' && t[i] != '.') return false;
    return t != "-" && t != "." && t != "-.";
}

std::string Negated(const std::string& t) { return IsZeroText(t) ? "0" : NumCore::ASign(t); }

bool IsWhole(const std::string& t) {
    if (!NumCore::IsNumber(t)) return false;
    const auto point = t.find('.');
    if (point == std::string::npos) return true;
    return t.find_first_not_of('0', point + 1) == std::string::npos;
}

std::string DoubleText(double value) {
    if (!std::isfinite(value)) throw platform::RuntimeError(platform::errOverflow);
    if (value == 0) return "0";  // also -0
    std::string s = platform::FormatGeneral(value);
    ToPoint(s);
    return ToExtNum(s);
}

void CheckStatus(const NumCore& e, const char* routine) {
    if (e.LastStatus() == OperationStatus::Ok && e.Active() != "STOP") return;
    const int number = e.LastErrorNumber() != 0 ? e.LastErrorNumber() : platform::errInvalidArgument;
    throw platform::RuntimeError(number, std::string(routine) + " failed");
}

namespace {

std::string Checked(const NumCore& e, const char* routine, std::string r) {
    CheckStatus(e, routine);
    return r.empty() ? "0" : r;
}

}  // namespace

std::string Sum(NumCore& e, const std::string& a, const std::string& b) {
    e.Active("");
    return Checked(e, "SummIn", e.SummIn(a, b));
}

std::string Product(NumCore& e, const std::string& a, const std::string& b) {
    e.Active("");
    return Checked(e, "MuchIn", e.MuchIn(a, b));
}

std::string Quotient(NumCore& e, const std::string& a, const std::string& b, std::int32_t exact) {
    if (IsZeroText(b)) throw platform::RuntimeError(platform::errDivisionByZero);
    e.Active("");
    return Checked(e, "DevideIn", e.DevideIn(a, b, exact));
}

std::string Remainder(NumCore& e, const std::string& a, const std::string& b) {
    if (IsZeroText(b)) throw platform::RuntimeError(platform::errDivisionByZero);
    e.Active("");
    return Checked(e, "ModIn", e.ModIn(a, b));
}

std::string Power(NumCore& e, const std::string& a, const std::string& b) {
    e.Active("");
    return Checked(e, "StepIn", e.StepIn(a, b));
}

}  // namespace numcore::polyarith
