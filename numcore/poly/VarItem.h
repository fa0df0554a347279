#pragma once
// VarItem: one factor of a polynomial term, a variable raised to a degree. Both are held as the
// text they were written with.
#include <string>
#include <utility>

namespace numcore {

inline constexpr const char* kVarItemClassId = "{2c8d0d40-9f3f-4597-94d5-65bc2e241e07}";
inline constexpr const char* kVarItemInterfaceId = "{ec237413-dfbc-4eca-ab8f-eb594ced1a5e}";

class VarItem {
public:
    VarItem() = default;
    VarItem(std::string Variable, std::string Degree)
        : variable_(std::move(Variable)), degree_(std::move(Degree)) {}

    const std::string& Degree() const { return degree_; }
    void Degree(std::string Value) { degree_ = std::move(Value); }
    const std::string& Variable() const { return variable_; }
    void Variable(std::string Value) { variable_ = std::move(Value); }

private:
    std::string variable_;
    std::string degree_;
};

using _VarItem = VarItem;

}  // namespace numcore
