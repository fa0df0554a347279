#pragma once
// The built-in function vocabulary of the panels, by where a function keeps its arguments.
#include <optional>
#include <string>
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

// A two-argument function whose button fixes one operand with a number in its parameters
// ("Step(X,2)" squares, "Devide(1,X)" is the reciprocal) takes the display as its one operand.
struct FixedOperands {
    std::optional<std::string> first;
    std::optional<std::string> second;
    bool Any() const { return first || second; }
};
FixedOperands FixedOperandsOf(std::string_view name, std::string_view params);

// A function of one number, which a calculator works out on the number it is pressed on: a
// one-argument function or a two-argument one with a fixed operand. "ToHex" is none: its result
// is no number to go on with.
bool ActsOnOneNumber(std::string_view name, const FixedOperands& fixed);

}  // namespace tallixp
