#pragma once
// The words that name a built-in panel function to the user ("Division" for "Devide"), from the
// language table in use, for the messages about a calculation.
#include <string>
#include <string_view>

namespace tallixp {

// The language table's words for the function; without an entry there, its formula name
// ("sin"), and a name that is no built-in function (a script's) as it is written.
std::string OperationWords(std::string_view name);

}  // namespace tallixp
