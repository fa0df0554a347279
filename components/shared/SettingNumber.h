#pragma once
// The settings the component programs read as whole numbers: the text's leading number, rounded
// half to even; 0 when there is none or it does not fit 32 bits.
#include <cstdint>
#include <string_view>

namespace components {

std::int32_t WholeSetting(std::string_view text);

}  // namespace components
