// The engine families of the built-in functions, the same in every number mode: the engine's
// NumberType decides whether a member works on doubles or on number text.
#include <string>
#include <string_view>
#include <utility>

#include "numcore/engine/NumCore.h"
#include "panelkit/program/Global.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

using numcore::NumCore;
using L = commonkit::StringList;

using AngleMember = std::string (NumCore::*)(std::string, numcore::fnDegreezType);
using TextMember = std::string (NumCore::*)(std::string);
using TwoTextMember = std::string (NumCore::*)(std::string, std::string);
using ListFunction = std::string (*)(NumCore&, const L&);

const std::pair<std::string_view, AngleMember> kTrigonometric[] = {
    {"Sinus", &NumCore::SinusIn},           {"Cosinus", &NumCore::CosinusIn},
    {"Tangens", &NumCore::TangensIn},       {"Cotangens", &NumCore::CotangensIn},
    {"Secant", &NumCore::SecantIn},         {"Cosecant", &NumCore::CosecantIn},
    {"ArcSinus", &NumCore::ArcSinusIn},     {"ArcCosinus", &NumCore::ArcCosinusIn},
    {"ArcTangens", &NumCore::ArcTangensIn}, {"ArcCotangens", &NumCore::ArcCotangensIn},
    {"ArcSecant", &NumCore::ArcSecantIn},   {"ArcCosecant", &NumCore::ArcCosecantIn},
};

const std::pair<std::string_view, TextMember> kHyperbolic[] = {
    {"HSinus", &NumCore::HyperBSinusIn},           {"HCosinus", &NumCore::HyperBCosinusIn},
    {"HTangens", &NumCore::HyperBTangensIn},       {"HCotangens", &NumCore::HyperBCotangensIn},
    {"HSecant", &NumCore::HyperBSecantIn},         {"HCosecant", &NumCore::HyperBCosecantIn},
    {"HArcSinus", &NumCore::ArcHyperBSinusIn},     {"HArcCosinus", &NumCore::ArcHyperBCosinusIn},
    {"HArcTangens", &NumCore::ArcHyperBTangensIn}, {"HArcCotangens", &NumCore::ArcHyperBCotangensIn},
    {"HArcSecant", &NumCore::ArcHyperBSecantIn},   {"HArcCosecant", &NumCore::ArcHyperBCosecantIn},
};

#define TALLIX_LIST(name, member) \
    { name, [](NumCore& e, const L& l) { return e.member(l); } }

const std::pair<std::string_view, ListFunction> kLists[] = {
    TALLIX_LIST("SummCube", SummCubs),
    TALLIX_LIST("SeriesSumm", SeriesSumm),
    TALLIX_LIST("HyperGeoDest", HyperGeoDest),
    TALLIX_LIST("MiddleHarm", MiddleHarm),
    TALLIX_LIST("SquareLength", SquareLength),
    TALLIX_LIST("SummQuadro", SummQuadro),
    TALLIX_LIST("ThirdLength", ThirdLength),
    TALLIX_LIST("SummAll", SummAll),
    TALLIX_LIST("MuchAll", MuchAll),
    TALLIX_LIST("DisperceInput", DisperceInput),
    TALLIX_LIST("DisperceGeneral", DisperceGeneral),
    TALLIX_LIST("StandartOut", StandartOut),
    TALLIX_LIST("StandartOutGeneral", StandartOutGeneral),
    TALLIX_LIST("Median", Median),
    TALLIX_LIST("PowMid", PowMid),
    TALLIX_LIST("CentrePowMid", CentrePowMid),
    TALLIX_LIST("NMerLength", NMerLength),
    TALLIX_LIST("PerestMuch", PerestMuch),
    TALLIX_LIST("NInput", NInput),
    TALLIX_LIST("NRaspComb", NRaspComb),
    TALLIX_LIST("AsimetryRasp", AsimetryRasp),
    TALLIX_LIST("MiddleOutToMid", MiddleOutToMid),
    TALLIX_LIST("SummQuadroMiddle", SummQuadroMiddle),
    TALLIX_LIST("Puasson", Puasson),
    TALLIX_LIST("OpredilDouble", OpredilDouble),
    TALLIX_LIST("OpredilThird", OpredilThird),
    TALLIX_LIST("OpredilForeth", OpredilForeth),
    TALLIX_LIST("ExcessDatas", ExcessDatas),
    TALLIX_LIST("YearAmortMatr", YearAmortMatr),
    TALLIX_LIST("DohodCenn", DohodCenn),
    TALLIX_LIST("ProcFullInvPpr", ProcFullInvPpr),
    TALLIX_LIST("CleanInVolumeTeach", CleanInVolumeTeach),
    TALLIX_LIST("SummInCenn", SummInCenn),
    TALLIX_LIST("NormSkid", NormSkid),
    TALLIX_LIST("CnNarForce", CnNarForce),
    TALLIX_LIST("CennaNomSkidk", CennaNomSkidk),
};

#undef TALLIX_LIST

const std::pair<std::string_view, TextMember> kOneText[] = {
    {"Fiser", &NumCore::Fiser},
    {"AFiser", &NumCore::AFiser},
    {"InProcent", &NumCore::InProcent},
};

const std::pair<std::string_view, TwoTextMember> kTwoTexts[] = {
    {"IntegralRasp", &NumCore::IntegralRasp},   {"MultiProcent", &NumCore::MultiProcent},
    {"DohodKazn", &NumCore::DohodKazn},         {"NomonProcStav", &NumCore::NomonProcStav},
    {"CennaNomKazn", &NumCore::CennaNomKazn},   {"FactYearProc", &NumCore::FactYearProc},
    {"PVerotn", &NumCore::PVerotn},
};

template <class Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
    for (const auto& row : table)
        if (row.first == name) return &row;
    return nullptr;
}

}  // namespace

bool GroupPanel::CalculateEngineFamily(const std::string& name, std::string& result) {
    NumCore& e = *func_;
    if (const auto* row = Find(kTrigonometric, name)) {
        const auto unit = static_cast<numcore::fnDegreezType>(globals_.Options().DegreezType);
        result = (e.*row->second)(firstNum_, unit);
        return true;
    }
    if (const auto* row = Find(kHyperbolic, name)) {
        result = (e.*row->second)(firstNum_);
        return true;
    }
    if (const auto* row = Find(kLists, name)) {
        result = row->second(e, *List());
        return true;
    }
    if (const auto* row = Find(kOneText, name)) {
        result = (e.*row->second)(firstNum_);
        return true;
    }
    if (const auto* row = Find(kTwoTexts, name)) {
        result = (e.*row->second)(firstNum_, secondNum_);
        return true;
    }
    // These two may rewrite the second operand in place ("," to ".").
    if (name == "CountRazmMorn") {
        result = e.CountRazmMorn(firstNum_, secondNum_);
        return true;
    }
    if (name == "CountRazmMornAlso") {
        result = e.CountRazmMornAlso(firstNum_, secondNum_);
        return true;
    }
    return false;
}

}  // namespace tallixp
