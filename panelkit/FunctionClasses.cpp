/*
 * Sorts a function name into an argument class by looking it up in three fixed tables, and reads
 * from a button's parameters which operand, if one, is fixed as a number. The panel stores the
 * display's number by that class, and passes the fixed operands back in to learn whether a
 * function acts on one number alone.
 */
#include "panelkit/FunctionClasses.h"

#include <algorithm>
#include <array>

namespace tallixp {

namespace {

// The size is written out by hand: a name added without raising it does not compile, and a size
// too large leaves empty entries that an empty name would match. No name stands in two of the
// tables, so the order of the lookups does not matter.
constexpr std::array<std::string_view, 25> kTwo = {
    "Summ", "Minus", "Multi", "Devide", "Step", "Radical", "Logarifm", "Mod", "Circle",
    "Perest", "CountCombin", "GiperStep", "Min", "Max", "ArifmeticProgrecyRZ",
    "GeometricProgrecyRZ", "PVerotn", "IntegralRasp", "CountRazmMorn", "CountRazmMornAlso",
    "MultiProcent", "DohodKazn", "NomonProcStav", "CennaNomKazn", "FactYearProc"};

constexpr std::array<std::string_view, 32> kOne = {
    "Exp", "Ln", "Factorial", "DblFactorial", "ToHex", "Sinus", "Cosinus", "Tangens",
    "Cotangens", "Secant", "Cosecant", "ArcSinus", "ArcCosinus", "ArcTangens", "ArcCotangens",
    "ArcSecant", "ArcCosecant", "HSinus", "HCosinus", "HTangens", "HCotangens", "HSecant",
    "HCosecant", "HArcSinus", "HArcCosinus", "HArcTangens", "HArcCotangens", "HArcSecant",
    "HArcCosecant", "Fiser", "AFiser", "InProcent"};

constexpr std::array<std::string_view, 45> kList = {
    "Mid", "GMid", "MiddleHarm", "Median", "PowMid", "CentrePowMid", "SummAll", "MuchAll",
    "SummCube", "SummQuadro", "SquareLength", "ThirdLength", "NMerLength", "SeriesSumm",
    "HyperGeoDest", "DisperceInput", "DisperceGeneral", "StandartOut", "StandartOutGeneral",
    "PerestMuch", "NInput", "NRaspComb", "AsimetryRasp", "MiddleOutToMid", "SummQuadroMiddle",
    "Puasson", "OpredilDouble", "OpredilThird", "OpredilForeth", "ExcessDatas", "CalcNOD",
    "CalcNOC", "Multinom", "ArifmeticProgrecyNum", "ArifmeticProgrecySum",
    "GeometricProgrecyNum", "GeometricProgrecySum", "YearAmortMatr", "DohodCenn",
    "ProcFullInvPpr", "CleanInVolumeTeach", "SummInCenn", "NormSkid", "CnNarForce",
    "CennaNomSkidk"};

// Digits with an optional sign and point: an operand written in the button, not a name.
bool IsNumberLiteral(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is needed: "-5", ".5" and "5." pass, while "", "-", "." and "1E3" do not.
    return digit;
}

// Strips spaces only, not tabs, and returns a view into the caller's text.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ArgumentClass ClassOfFunction(std::string_view name) {
    if (In(kTwo, name)) return ArgumentClass::Two;
    if (In(kOne, name)) return ArgumentClass::One;
    if (In(kList, name)) return ArgumentClass::List;
    // An empty name ends here too, which is how the panel's cleared function name counts as no
    // function.
    return ArgumentClass::Other;
}

FixedOperands FixedOperandsOf(std::string_view name, std::string_view params) {
    if (ClassOfFunction(name) != ArgumentClass::Two) return {};
    const std::size_t comma = params.find(',');
    // Exactly one comma is accepted: "X" and "X,2,3" fix nothing.
    if (comma == std::string_view::npos || params.find(',', comma + 1) != std::string_view::npos) return {};
    const std::string_view a = Trimmed(params.substr(0, comma));
    const std::string_view b = Trimmed(params.substr(comma + 1));
    // Both fixed would be no button on the display's number.
    if (IsNumberLiteral(a) == IsNumberLiteral(b)) return {};
    // Exactly one side is a number here, and the other may be any text: "X, 2" gives second "2",
    // "1,X" gives first "1". The operand is copied, so it outlives the parameters it was read
    // from.
    FixedOperands fixed;
    if (IsNumberLiteral(a)) fixed.first = std::string(a);
    else fixed.second = std::string(b);
    return fixed;
}

// The operands must be those read for this same name: "Step" with second "2" acts on one number,
// "Step" with none waits for another.
bool ActsOnOneNumber(std::string_view name, const FixedOperands& fixed) {
    switch (ClassOfFunction(name)) {
        case ArgumentClass::One: return name != "ToHex";
        case ArgumentClass::Two: return fixed.Any();
        default: return false;
    }
}

}  // namespace tallixp
