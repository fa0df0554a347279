#pragma once
// Polynom: a sum of terms (PolynomItem), each a coefficient times powers of variables (VarItem),
// all held as text. It reads itself from formula text, writes itself back as formula text,
// evaluates for one variable, derives and integrates term by term and simplifies.
//
// Exact arithmetic goes through SharedNumCore(); the steps that compute in doubles write their
// results as plain decimal text with a "." (never in exponent form, so the formula text reads
// back). Terms are shared objects: Item let stores the given term itself, AddItem a copy.
//
// The class is split by topic: text form and evaluation (Polynom.cpp), derivative and integral
// (Polynom_calculus.cpp), simplification (Polynom_simplify.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "numcore/engine/NumCore.h"
#include "numcore/poly/PolynomItem.h"

namespace commonkit {
class StringList;
}
namespace platform {
class SettingsStore;
}

namespace numcore {

inline constexpr const char* kPolynomClassId = "{687cc9fa-0e2b-423a-93b1-4729ab62c8af}";
inline constexpr const char* kPolynomInterfaceId = "{3b56346b-793e-4447-becb-ff26bd60313a}";

class Polynom {
public:
    // Settings (the prime file, and those of the evaluator LoadStrFormula uses) are read from
    // the given store, the process's shared store when null.
    explicit Polynom(std::shared_ptr<platform::SettingsStore> store = nullptr);
    Polynom(const Polynom&) = delete;
    Polynom& operator=(const Polynom&) = delete;

    fnNumberType NumberType() const { return numberType_; }
    void NumberType(fnNumberType Value) { numberType_ = Value; }

    // Always the empty text: a polynomial is evaluated for one variable only.
    std::string CalcMultiFunction(const commonkit::StringList& Values) const;
    // The value for Variable = Value, in the polynomial's NumberType. Factors of other
    // variables count as 1; every factor of Variable counts, with its degree as written.
    std::string CalcFunction(const std::string& Variable, const std::string& Value) const;
    // The greatest degree of Variable in a term (repeated factors added), 0 without terms.
    std::int32_t GetMaxDegree(const std::string& Variable) const;
    // Appends the terms of a bracket-free formula; false (and nothing added) when it yields none.
    bool LoadStrFormula(const std::string& TextFormula);
    // Simplity, then the coefficients divided by the primes of the prime file that divide all.
    Polynom& SimplityByNumber();
    // Terms joined by "+": coefficient, then "*" and the factors ("x" for degree 1, else "x^d").
    std::string GetStrFormula() const;
    // Merges repeated factors of a term and combines like terms; terms whose coefficient adds
    // up to zero go (a polynomial that was not empty keeps one constant 0).
    Polynom& Simplity();
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Appends a copy of the term; no term is error 5.
    void AddItem(const PolynomItem& Value);
    // Integrates in place CountIntegral + 1 times by the power rule. A term of degree -1 in
    // Variable has no power as its integral: error 5, and the polynomial stays unchanged.
    Polynom& GetIntegral(const std::string& Variable, std::int32_t CountIntegral = 0);
    // The derivative of order CountDerive + 1, as a new polynomial; this one stays unchanged.
    std::shared_ptr<Polynom> Derive(const std::string& Variable, std::int32_t CountDerive = 0) const;
    // Terms 1..Count; another index is error 9, storing no term error 5.
    void Item(std::int32_t Index, std::shared_ptr<PolynomItem> Value);
    std::shared_ptr<PolynomItem> Item(std::int32_t Index) const;
    const std::string& Variable() const { return variable_; }
    void Variable(std::string Value) { variable_ = std::move(Value); }

    // The path of the prime-number file, as SimplityByNumber last read it from the settings.
    const std::string& PrimeFile() const { return primeFile_; }

private:
    // A new empty polynomial with this one's settings and number mode.
    std::shared_ptr<Polynom> Sibling() const;

    std::shared_ptr<platform::SettingsStore> store_;
    std::string variable_;
    std::vector<std::shared_ptr<PolynomItem>> items_;
    std::string primeFile_;
    fnNumberType numberType_ = Normal;
};

using _Polynom = Polynom;

}  // namespace numcore
