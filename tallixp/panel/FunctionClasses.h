#pragma once
// The built-in function vocabulary of the panels, by where a function keeps its arguments.
#include <string_view>

namespace tallixp {

enum class ArgumentClass {
    Other,  // not a built-in name: no argument is stored
    Two,    // FirstNum, then SecondNum
    One,    // FirstNum
    List,   // appended to List
};

// Names are compared exactly, with their case.
ArgumentClass ClassOfFunction(std::string_view name);

}  // namespace tallixp
