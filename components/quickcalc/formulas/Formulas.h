#pragma once
// The Calculate branches of the formula calculator: one per formula key, each on the exact path
// (number text through NumCore, divisions and roots at the quotients' places the engine was
// given, DevCount) or the double path (machine doubles rounded through their 15-digit text where
// the formula says so).
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace commonkit {
class TallixErrorsControl;
}
namespace numcore {
class NumCore;
}

namespace quickcalc {

// The heat constants: column 1 combustion, 2 fusion, 3 specific heat, 4 vaporisation (heat kind
// + 1); row r the r-th substance of that kind. Column 0, row 0 and unlisted cells are empty.
using HeatTable = std::array<std::array<std::string, 15>, 5>;
HeatTable LoadHeatTable();

// What a branch reads: the texts of the frame's boxes and the selected entries (0-based, -1 for
// none) of its list boxes, by control name. A name not given reads as "" or -1.
// Text(name) is the number a branch takes from a box: a box that is empty or holds no number
// ends the branch (InputRefused), so no formula takes such a box as 0.
struct FormulaInputs {
    std::map<std::string, std::string> texts;
    std::map<std::string, int> entries;
    // The exact path takes digits only: a number with an exponent ("1.5E3") is written out.
    bool plainDigits = false;
    std::string Text(const std::string& name) const;
    int Entry(const std::string& name) const;
};

struct InputRefused {
    std::string field;
    bool empty = false;
    bool negative = false;  // a number below 0 where a size, a mass or a distance is asked
};

// Whether a box holds a size, a mass or a distance (a length, an area, a volume): none is below 0.
bool IsMagnitudeBox(const std::string& name);

// A box's text as a number, in the forms TextToDouble reads: blanks around it, an optional sign,
// digits with one "." or "," and an optional exponent after "E" or "D" ("1e2", "1.5E-7", "-3").
bool IsInputNumber(const std::string& text);

struct FormulaContext {
    numcore::NumCore& engine;
    std::int32_t numberMode = 0;  // 0 the double path; others exact
    std::string piText;
    std::string gText;
    const HeatTable* heat = nullptr;
    commonkit::TallixErrorsControl* errors = nullptr;  // traces the conversions
};

struct Outcome {
    enum Kind {
        Nothing,  // the key or the list entry selects no formula: the result text stays
        Result,   // result holds the new result text
        Vector,   // x and y go to the vector file vectorFile; the result text stays
        Failed,   // error: a number the user's input caused (5, 6, 11), or 0 for a fault already reported
        Refused,  // the input box named by field is empty (empty) or holds no number
    };
    Kind kind = Nothing;
    std::string result;
    std::string x, y;
    std::string vectorFile;
    int error = 0;
    std::string field;
    bool empty = false;
    bool negative = false;
};

// Runs the branch of the formula key.
Outcome Calculate(const std::string& key, const FormulaInputs& in, FormulaContext& context);

// The branches by group; Nothing for a key outside the group.
Outcome CalculateGeometry(const std::string& key, const FormulaInputs& in, FormulaContext& context);
Outcome CalculatePhysics(const std::string& key, const FormulaInputs& in, FormulaContext& context);

}  // namespace quickcalc
