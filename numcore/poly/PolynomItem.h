#pragma once
// PolynomItem: one term of a polynomial, a coefficient (number text) times a product of factors.
// A term without factors is a constant. Factors are shared objects: Add and Item set store the
// object they are given, so a caller that keeps it sees later changes.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "numcore/poly/VarItem.h"

namespace numcore {

inline constexpr const char* kPolynomItemClassId = "{b9974791-d8c8-4913-bdf4-95b0064365e6}";
inline constexpr const char* kPolynomItemInterfaceId = "{749fc0bf-b3c6-4dfa-913d-31f18ffebaac}";

class PolynomItem {
public:
    // The Degree of the first factor named Variable (case-sensitive), read as a number and
    // rounded half to even; 0 when no factor has that name. A degree beyond 32 bits is error 6.
    std::int32_t GetDegreeByVariable(const std::string& Variable) const;

    const std::string& Number() const { return number_; }
    void Number(std::string Value) { number_ = std::move(Value); }

    // Factors 1..Count; another index is error 9, storing no object error 5.
    void Item(std::int32_t Index, std::shared_ptr<VarItem> Value);
    std::shared_ptr<VarItem> Item(std::int32_t Index) const;
    void Clear() { factors_.clear(); }
    void Add(std::shared_ptr<VarItem> Value);
    std::int32_t Count() const { return static_cast<std::int32_t>(factors_.size()); }

    // The factor list itself, for the polynomial's own algorithms.
    std::vector<std::shared_ptr<VarItem>>& Factors() { return factors_; }
    const std::vector<std::shared_ptr<VarItem>>& Factors() const { return factors_; }

    // A term with the same coefficient and copies of the factors.
    std::shared_ptr<PolynomItem> Copy() const;

private:
    std::vector<std::shared_ptr<VarItem>> factors_;
    std::string number_;
};

using _PolynomItem = PolynomItem;

}  // namespace numcore
