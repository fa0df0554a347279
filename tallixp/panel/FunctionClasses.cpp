#include "tallixp/panel/FunctionClasses.h"

#include <algorithm>
#include <array>

namespace tallixp {

namespace {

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

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ArgumentClass ClassOfFunction(std::string_view name) {
    if (In(kTwo, name)) return ArgumentClass::Two;
    if (In(kOne, name)) return ArgumentClass::One;
    if (In(kList, name)) return ArgumentClass::List;
    return ArgumentClass::Other;
}

}  // namespace tallixp
