// The built-in functions handed to one engine member: trigonometric and hyperbolic functions,
// the list functions and a few fixed-arity formulas. They compute in the engine's own number
// mode and return the member's text unchanged.
#include <unordered_map>

#include "commonkit/strings/StringList.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/EngineGaps.h"
#include "platform/Conversions.h"

namespace numcore::builtins {

namespace {

using Args = std::vector<std::string>;

// One member call: the arguments as read, and the angle unit for the trigonometric ones.
using Member = std::function<std::string(NumCore& engine, Args& args, fnDegreezType& unit)>;

// The members the engine provides; the others fail the evaluation naming the member.
const std::unordered_map<std::string, Member>& Members() {
    static const std::unordered_map<std::string, Member> members = {
        {"CircleIn",
         [](NumCore& e, Args& a, fnDegreezType&) {
             return e.CircleIn(a[0], platform::ToInt32(platform::Val(a[1])), false);
         }},
    };
    return members;
}

std::string Call(EquationCalc& calc, const char* member, Args& args) {
    const auto it = Members().find(member);
    if (it == Members().end()) throw EngineGap(member);
    fnDegreezType unit = calc.DegrType();
    return it->second(calc.Engine(), args, unit);
}

void Fixed(EquationCalc& calc, const char* name, std::int32_t arity, const char* member) {
    calc.SetFunction(name, [arity, member](EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
        if (c.ArgCount(open, close) != arity) return c.FailArgCount();
        Args a = ReadArgs(c, open, close, arity);
        return Call(c, member, a);
    });
}

void List(EquationCalc& calc, const char* name, const char* member, std::int32_t exactCount = -1) {
    calc.SetFunction(name, [member, exactCount](EquationCalc& c, const std::string&, std::int32_t open,
                                                std::int32_t close) {
        const std::int32_t n = c.ArgCount(open, close);
        if (exactCount >= 0 && n != exactCount) return c.FailArgCount();
        Args a = ReadArgs(c, open, close, n);
        return Call(c, member, a);
    });
}

struct Named {
    const char* name;
    const char* member;
};

constexpr Named kAngle[] = {
    {"sin", "SinusIn"},       {"cos", "CosinusIn"},      {"tg", "TangensIn"},       {"ctg", "CotangensIn"},
    {"sec", "SecantIn"},      {"cosec", "CosecantIn"},   {"asin", "ArcSinusIn"},    {"acos", "ArcCosinusIn"},
    {"atg", "ArcTangensIn"},  {"actg", "ArcCotangensIn"}, {"asec", "ArcSecantIn"},  {"acosec", "ArcCosecantIn"},
    {"sh", "HyperBSinusIn"},  {"ch", "HyperBCosinusIn"}, {"th", "HyperBTangensIn"}, {"cth", "HyperBCotangensIn"},
    {"sch", "HyperBSecantIn"}, {"csch", "HyperBCosecantIn"}, {"ash", "ArcHyperBSinusIn"},
    {"ach", "ArcHyperBCosinusIn"}, {"ath", "ArcHyperBTangensIn"}, {"acth", "ArcHyperBCotangensIn"},
    {"acsh", "ArcHyperBSecantIn"}, {"acsch", "ArcHyperBCosecantIn"},
};

constexpr Named kLists[] = {
    {"standartout", "StandartOut"}, {"standoutgen", "StandartOutGeneral"}, {"midinpow", "PowMid"},
    {"midincentre", "CentrePowMid"}, {"hypergeodest", "HyperGeoDest"}, {"dispersegen", "DisperceGeneral"},
    {"disperse", "DisperceInput"}, {"multinp", "NInput"}, {"mperest", "PerestMuch"}, {"multiall", "MuchAll"},
    {"puasson", "Puasson"}, {"midout", "MiddleOutToMid"}, {"midharm", "MiddleHarm"},
    {"midoutqd", "SummQuadroMiddle"}, {"summqd", "SummQuadro"}, {"summcubs", "SummCubs"},
    {"summdegri", "SeriesSumm"}, {"asimrasp", "AsimetryRasp"}, {"exess", "ExcessDatas"},
    {"yearamort", "YearAmortMatr"}, {"incvalpap", "DohodCenn"}, {"standdiscval", "NormSkid"},
    {"rateinvpap", "ProcFullInvPpr"}, {"pricedenomval", "CnNarForce"}, {"pricenomvalmade", "CennaNomSkidk"},
    {"currvolcontr", "CleanInVolumeTeach"}, {"distance", "NMerLength"}, {"distarea", "SquareLength"},
    {"distvolume", "ThirdLength"}, {"continuantarea", "OpredilDouble"}, {"continuantvol", "OpredilThird"},
    {"continuantfour", "OpredilForeth"}, {"summall", "SummAll"}, {"median", "Median"},
    {"nraspcomb", "NRaspComb"},
};

struct FixedNamed {
    const char* name;
    std::int32_t arity;
    const char* member;
};

constexpr FixedNamed kFixed[] = {
    {"incumdist", 2, "IntegralRasp"}, {"intrasp", 2, "IntegralRasp"},   {"dencityprob", 2, "PVerotn"},
    {"multin", 2, "CountRazmMorn"},   {"multinalso", 2, "CountRazmMornAlso"}, {"incexchcheck", 2, "DohodKazn"},
    {"actuanrate", 2, "FactYearProc"}, {"pricenomval", 2, "CennaNomKazn"}, {"mprocent", 2, "MultiProcent"},
    {"nomintrate", 2, "NomonProcStav"}, {"circle", 2, "CircleIn"},     {"afiser", 1, "AFiser"},
    {"fiser", 1, "Fiser"},            {"inprocent", 1, "InProcent"},
};

}  // namespace

void InstallEngineFunctions(EquationCalc& calc) {
    for (const auto& f : kAngle) Fixed(calc, f.name, 1, f.member);
    for (const auto& f : kLists) List(calc, f.name, f.member);
    // The member needs exactly four entries; other counts are an argument-count error.
    List(calc, "summincenn", "SummInCenn", 4);
    for (const auto& f : kFixed) Fixed(calc, f.name, f.arity, f.member);
}

}  // namespace numcore::builtins
