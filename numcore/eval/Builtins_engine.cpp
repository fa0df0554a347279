// The built-in functions handed to one engine member: trigonometric and hyperbolic functions,
// the list functions and a few fixed-arity formulas. They compute in the engine's own number
// mode and return the member's text unchanged (zero written "0"); a list of a count the member
// takes no value for, and a member that reports a failure, fail the evaluation instead.
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "commonkit/strings/StringList.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/MemberBound.h"
#include "numcore/bound/Bound.h"
#include "platform/Conversions.h"

namespace numcore::builtins {

namespace {

using Args = std::vector<std::string>;

// One member call: the arguments as read, and the angle unit for the trigonometric ones.
using Member = std::function<std::string(NumCore& engine, Args& args, fnDegreezType& unit)>;

// Every member a function hands its arguments to, by the member's name.
const std::unordered_map<std::string, Member>& Members() {
    // Built once, on the first call, and only read afterwards. Every entry has the same signature,
    // so Call can run any member without knowing its parameters. List members get a new list from
    // AsList, while the others get references into the argument vector itself, so a member that
    // writes to its parameter changes the caller's texts. The entries index a[0] and a[1] without
    // a check: the argument count has to be settled before an entry runs, which Fixed does by its
    // arity.
    static const std::unordered_map<std::string, Member> members = {
        {"SinusIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.SinusIn(a[0], u); }},
        {"CosinusIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.CosinusIn(a[0], u); }},
        {"TangensIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.TangensIn(a[0], u); }},
        {"CotangensIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.CotangensIn(a[0], u); }},
        {"SecantIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.SecantIn(a[0], u); }},
        {"CosecantIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.CosecantIn(a[0], u); }},
        {"ArcSinusIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcSinusIn(a[0], u); }},
        {"ArcCosinusIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcCosinusIn(a[0], u); }},
        {"ArcTangensIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcTangensIn(a[0], u); }},
        {"ArcCotangensIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcCotangensIn(a[0], u); }},
        {"ArcSecantIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcSecantIn(a[0], u); }},
        {"ArcCosecantIn", [](NumCore& e, Args& a, fnDegreezType& u) { return e.ArcCosecantIn(a[0], u); }},
        {"HyperBSinusIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBSinusIn(a[0]); }},
        {"HyperBCosinusIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBCosinusIn(a[0]); }},
        {"HyperBTangensIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBTangensIn(a[0]); }},
        {"HyperBCotangensIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBCotangensIn(a[0]); }},
        {"HyperBSecantIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBSecantIn(a[0]); }},
        {"HyperBCosecantIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperBCosecantIn(a[0]); }},
        {"ArcHyperBSinusIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBSinusIn(a[0]); }},
        {"ArcHyperBCosinusIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBCosinusIn(a[0]); }},
        {"ArcHyperBTangensIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBTangensIn(a[0]); }},
        {"ArcHyperBCotangensIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBCotangensIn(a[0]); }},
        {"ArcHyperBSecantIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBSecantIn(a[0]); }},
        {"ArcHyperBCosecantIn", [](NumCore& e, Args& a, fnDegreezType&) { return e.ArcHyperBCosecantIn(a[0]); }},
        {"StandartOut", [](NumCore& e, Args& a, fnDegreezType&) { return e.StandartOut(AsList(a)); }},
        {"StandartOutGeneral", [](NumCore& e, Args& a, fnDegreezType&) { return e.StandartOutGeneral(AsList(a)); }},
        {"PowMid", [](NumCore& e, Args& a, fnDegreezType&) { return e.PowMid(AsList(a)); }},
        {"CentrePowMid", [](NumCore& e, Args& a, fnDegreezType&) { return e.CentrePowMid(AsList(a)); }},
        {"HyperGeoDest", [](NumCore& e, Args& a, fnDegreezType&) { return e.HyperGeoDest(AsList(a)); }},
        {"DisperceGeneral", [](NumCore& e, Args& a, fnDegreezType&) { return e.DisperceGeneral(AsList(a)); }},
        {"DisperceInput", [](NumCore& e, Args& a, fnDegreezType&) { return e.DisperceInput(AsList(a)); }},
        {"NInput", [](NumCore& e, Args& a, fnDegreezType&) { return e.NInput(AsList(a)); }},
        {"PerestMuch", [](NumCore& e, Args& a, fnDegreezType&) { return e.PerestMuch(AsList(a)); }},
        {"Puasson", [](NumCore& e, Args& a, fnDegreezType&) { return e.Puasson(AsList(a)); }},
        {"MiddleOutToMid", [](NumCore& e, Args& a, fnDegreezType&) { return e.MiddleOutToMid(AsList(a)); }},
        {"MiddleHarm", [](NumCore& e, Args& a, fnDegreezType&) { return e.MiddleHarm(AsList(a)); }},
        {"SummQuadroMiddle", [](NumCore& e, Args& a, fnDegreezType&) { return e.SummQuadroMiddle(AsList(a)); }},
        {"SummQuadro", [](NumCore& e, Args& a, fnDegreezType&) { return e.SummQuadro(AsList(a)); }},
        {"SummCubs", [](NumCore& e, Args& a, fnDegreezType&) { return e.SummCubs(AsList(a)); }},
        {"SeriesSumm", [](NumCore& e, Args& a, fnDegreezType&) { return e.SeriesSumm(AsList(a)); }},
        {"AsimetryRasp", [](NumCore& e, Args& a, fnDegreezType&) { return e.AsimetryRasp(AsList(a)); }},
        {"ExcessDatas", [](NumCore& e, Args& a, fnDegreezType&) { return e.ExcessDatas(AsList(a)); }},
        {"YearAmortMatr", [](NumCore& e, Args& a, fnDegreezType&) { return e.YearAmortMatr(AsList(a)); }},
        {"DohodCenn", [](NumCore& e, Args& a, fnDegreezType&) { return e.DohodCenn(AsList(a)); }},
        {"NormSkid", [](NumCore& e, Args& a, fnDegreezType&) { return e.NormSkid(AsList(a)); }},
        {"ProcFullInvPpr", [](NumCore& e, Args& a, fnDegreezType&) { return e.ProcFullInvPpr(AsList(a)); }},
        {"CnNarForce", [](NumCore& e, Args& a, fnDegreezType&) { return e.CnNarForce(AsList(a)); }},
        {"CennaNomSkidk", [](NumCore& e, Args& a, fnDegreezType&) { return e.CennaNomSkidk(AsList(a)); }},
        {"CleanInVolumeTeach", [](NumCore& e, Args& a, fnDegreezType&) { return e.CleanInVolumeTeach(AsList(a)); }},
        {"NMerLength", [](NumCore& e, Args& a, fnDegreezType&) { return e.NMerLength(AsList(a)); }},
        {"SquareLength", [](NumCore& e, Args& a, fnDegreezType&) { return e.SquareLength(AsList(a)); }},
        {"ThirdLength", [](NumCore& e, Args& a, fnDegreezType&) { return e.ThirdLength(AsList(a)); }},
        {"OpredilDouble", [](NumCore& e, Args& a, fnDegreezType&) { return e.OpredilDouble(AsList(a)); }},
        {"OpredilThird", [](NumCore& e, Args& a, fnDegreezType&) { return e.OpredilThird(AsList(a)); }},
        {"OpredilForeth", [](NumCore& e, Args& a, fnDegreezType&) { return e.OpredilForeth(AsList(a)); }},
        {"Median", [](NumCore& e, Args& a, fnDegreezType&) { return e.Median(AsList(a)); }},
        {"NRaspComb", [](NumCore& e, Args& a, fnDegreezType&) { return e.NRaspComb(AsList(a)); }},
        {"SummInCenn", [](NumCore& e, Args& a, fnDegreezType&) { return e.SummInCenn(AsList(a)); }},
        {"MuchAll", [](NumCore& e, Args& a, fnDegreezType&) { return e.MuchAll(AsList(a), false); }},
        {"SummAll", [](NumCore& e, Args& a, fnDegreezType&) { return e.SummAll(AsList(a), false); }},
        {"IntegralRasp", [](NumCore& e, Args& a, fnDegreezType&) { return e.IntegralRasp(a[0], a[1]); }},
        {"PVerotn", [](NumCore& e, Args& a, fnDegreezType&) { return e.PVerotn(a[0], a[1]); }},
        {"DohodKazn", [](NumCore& e, Args& a, fnDegreezType&) { return e.DohodKazn(a[0], a[1]); }},
        {"FactYearProc", [](NumCore& e, Args& a, fnDegreezType&) { return e.FactYearProc(a[0], a[1]); }},
        {"CennaNomKazn", [](NumCore& e, Args& a, fnDegreezType&) { return e.CennaNomKazn(a[0], a[1]); }},
        {"MultiProcent", [](NumCore& e, Args& a, fnDegreezType&) { return e.MultiProcent(a[0], a[1]); }},
        {"NomonProcStav", [](NumCore& e, Args& a, fnDegreezType&) { return e.NomonProcStav(a[0], a[1]); }},
        // M is passed by reference: the engine writes its "."-normalised text back.
        {"CountRazmMorn", [](NumCore& e, Args& a, fnDegreezType&) { return e.CountRazmMorn(a[0], a[1]); }},
        {"CountRazmMornAlso", [](NumCore& e, Args& a, fnDegreezType&) { return e.CountRazmMornAlso(a[0], a[1]); }},
        {"AFiser", [](NumCore& e, Args& a, fnDegreezType&) { return e.AFiser(a[0]); }},
        {"Fiser", [](NumCore& e, Args& a, fnDegreezType&) { return e.Fiser(a[0]); }},
        {"InProcent", [](NumCore& e, Args& a, fnDegreezType&) { return e.InProcent(a[0]); }},
        {"CircleIn",
         [](NumCore& e, Args& a, fnDegreezType&) {
             // The second argument goes through a double to a 32-bit integer. kCounts lists place
             // 1 for this member, so a value shown as whole has already been replaced by that
             // whole number when it is converted here.
             return e.CircleIn(a[0], platform::ToInt32(platform::Val(a[1])), false);
         }},
    };
    return members;
}

// The circular functions and their inverses compute in machine doubles unless the series is on,
// the hyperbolic ones in the engine's ordinary mode.
bool InDoubles(const NumCore& e, std::string_view member) {
    // This test has to come before the "Arc" one, because names such as ArcHyperBSinusIn start
    // with "Arc" too and would otherwise be judged by the circular rule.
    if (member.find("Hyper") != std::string_view::npos) return e.NumberType() == Normal;
    // With the hyperbolic names gone, "Arc" leaves the six inverse circular functions; the second
    // argument, true, marks them as inverses.
    if (member.starts_with("Arc")) return memberbound::CircularInDoubles(e, true);
    // Whole names are compared here, not parts of names, since "SinusIn" is also the tail of
    // ArcSinusIn and HyperBSinusIn.
    static const std::string_view kCircular[] = {"SinusIn", "CosinusIn", "TangensIn", "CotangensIn", "SecantIn",
                                                 "CosecantIn"};
    for (const auto& c : kCircular)
        if (member == c) return memberbound::CircularInDoubles(e, false);
    // The list members and the one- and two-argument formulas end up here.
    return false;
}

// The counts among the probability functions' arguments, taken as shown (TakeAsWholeNumbers): every
// argument where the list is empty.
struct Counts {
    const char* member;
    // Zero-based positions in the argument vector. TakeAsWholeNumbers reads an empty list as every
    // position, so a member without counts must be left out of kCounts, not entered with {}.
    std::initializer_list<std::size_t> places;
};
// Puasson takes its first two arguments as counts and leaves the others as they are; CircleIn
// takes only its second. The lists do not own their elements; they stay valid because the table is
// a constant at namespace scope, so the elements live as long as the program.
constexpr Counts kCounts[] = {
    {"CountRazmMorn", {}}, {"CountRazmMornAlso", {}}, {"HyperGeoDest", {}}, {"NInput", {}},
    {"PerestMuch", {}},    {"NRaspComb", {}},         {"Puasson", {0, 1}},  {"CircleIn", {1}},
};

// The common path of every function registered here: counts are made whole, the member is found
// and run, its status is checked, and in the exact modes the result gets a bound. It expects an
// argument count that Fixed or List has already accepted. A failure reported by the engine leaves
// as an exception, while an unknown whole part comes back as an error text.
std::string Call(EquationCalc& calc, const char* member, Args& args) {
    // The arguments are changed in place, before the engine is touched. In the ordinary mode
    // 2.9999999999999996 shows as 3 in 15 digits, so the member receives 3. If the whole part
    // cannot be settled, the error text is returned at once and the member never runs.
    for (const Counts& k : kCounts)
        if (std::string_view(member) == k.member)
            if (std::string refused = TakeAsWholeNumbers(calc, args, k.places); !refused.empty()) return refused;
    const auto it = Members().find(member);
    // Every name of the tables below has its member; a missing one is a fault of this file.
    if (it == Members().end()) throw std::logic_error(std::string("no engine member ") + member);
    // A local copy, because the members take the unit by non-const reference; whatever one writes
    // there does not reach the evaluator's setting.
    fnDegreezType unit = calc.DegrType();
    NumCore& engine = calc.Engine();
    // Copied after the counts were made whole and before the member runs, since a member may write
    // back into args. The bounds below need the texts the member was given, not what it left
    // behind.
    const Args typed = args;
    // Tells the engine, in the ordinary mode only, that the first argument is the result of an
    // earlier step. The emptiness test guards args[0] for a list function called without
    // arguments. The flag sits in the engine and would outlast this call, so both ways out of the
    // member call lower it.
    engine.AngleFromStep(calc.TypeNum() == Normal && !args.empty() && calc.NormalStep(args[0]));
    std::string r;
    try {
        // The order matters: FromEngine reads the status first and throws on a failure, and only
        // then does ZeroAsText turn an empty text or "." into "0". The other way round, a failed
        // member's empty text would already have become a zero.
        r = ZeroAsText(FromEngine(engine, it->second(engine, args, unit)));
    } catch (...) {
        engine.AngleFromStep(false);
        // Rethrows the same exception, so the error number set by FromEngine reaches the evaluator
        // unchanged.
        throw;
    }
    engine.AngleFromStep(false);
    // Only a numeric result in an exact mode gets a bound here. Ordinary-mode results, texts that
    // are not numbers and CircleIn results are returned without one.
    if (calc.TypeNum() != Normal && NumCore::IsNumber(r) && std::string_view(member) != "CircleIn") {
        std::vector<bound::Bound> bounds;
        // Entry i of bounds belongs to entry i of typed, and OfMember receives the two side by
        // side.
        for (const auto& a : typed) bounds.push_back(calc.ValueBound(a));
        // Lets OfMember run the same member again on other arguments. Each run works on its own
        // copy and a fresh unit, so write-backs do not carry over to the next run, and a failed
        // run throws just as the main call does. The counts are not made whole again. It captures
        // locals by reference, so it must not be kept beyond this call.
        const memberbound::Run run = [&](const Args& given) {
            Args copy = given;
            fnDegreezType u = calc.DegrType();
            return ZeroAsText(FromEngine(engine, it->second(engine, copy, u)));
        };
        calc.ResultBound(r, memberbound::OfMember(engine, InDoubles(engine, member), member, run, typed, bounds, r));
    }
    return r;
}

// Registers a function with one permitted argument count. The lambda keeps the member pointer
// itself, not a copy of the text, so the name must outlive the evaluator's table; the string
// literals in the tables below do.
void Fixed(EquationCalc& calc, const char* name, std::int32_t arity, const char* member) {
    calc.SetFunction(name, [arity, member](EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
        // Checked before ReadArgs, so a call with the wrong count is refused without any of its
        // arguments being evaluated.
        if (c.ArgCount(open, close) != arity) return c.FailArgCount();
        Args a = ReadArgs(c, open, close, arity);
        return Call(c, member, a);
    });
}

// Registers a function with a variable argument count. NumCore::TakesCount decides which counts
// the member accepts; exactCount narrows that to a single count, and the default -1 adds no limit.
void List(EquationCalc& calc, const char* name, const char* member, std::int32_t exactCount = -1) {
    calc.SetFunction(name, [member, exactCount](EquationCalc& c, const std::string&, std::int32_t open,
                                                std::int32_t close) {
        const std::int32_t n = c.ArgCount(open, close);
        // RULED: a count the member gives no value for is refused, never read as 0: the
        // member's empty text would be taken for the number zero.
        if ((exactCount >= 0 && n != exactCount) || !NumCore::TakesCount(member, static_cast<std::size_t>(n)))
            return c.FailArgCount();
        // Reads exactly the n arguments that were just accepted, so the list the member sees has
        // the length that was checked.
        Args a = ReadArgs(c, open, close, n);
        return Call(c, member, a);
    });
}

struct Named {
    const char* name;
    // Must match a key of Members() exactly, including case. Nothing compares them at
    // registration: a wrong name shows up only as a logic_error when the function is first called.
    const char* member;
};

// All of these take one argument. InstallBuiltinFunctions later copies entries by these names to
// their aliases, "tan" from "tg" for example, and skips a name it does not find, so renaming one
// here would silently drop its alias.
constexpr Named kAngle[] = {
    {"sin", "SinusIn"},       {"cos", "CosinusIn"},      {"tg", "TangensIn"},       {"ctg", "CotangensIn"},
    {"sec", "SecantIn"},      {"cosec", "CosecantIn"},   {"asin", "ArcSinusIn"},    {"acos", "ArcCosinusIn"},
    {"atg", "ArcTangensIn"},  {"actg", "ArcCotangensIn"}, {"asec", "ArcSecantIn"},  {"acosec", "ArcCosecantIn"},
    {"sh", "HyperBSinusIn"},  {"ch", "HyperBCosinusIn"}, {"th", "HyperBTangensIn"}, {"cth", "HyperBCotangensIn"},
    {"sch", "HyperBSecantIn"}, {"csch", "HyperBCosecantIn"}, {"ash", "ArcHyperBSinusIn"},
    {"ach", "ArcHyperBCosinusIn"}, {"ath", "ArcHyperBTangensIn"}, {"acth", "ArcHyperBCotangensIn"},
    {"acsh", "ArcHyperBSecantIn"}, {"acsch", "ArcHyperBCosecantIn"},
};

// These rely on TakesCount alone for their argument count. A member that needs one exact count is
// registered separately with exactCount, as summincenn is.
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
    // Has to cover the highest index the member's entry reads: CircleIn uses a[1], so its arity is
    // 2.
    std::int32_t arity;
    const char* member;
};

// Two names may share a member, as incumdist and intrasp do with IntegralRasp; each still gets its
// own registration.
constexpr FixedNamed kFixed[] = {
    {"incumdist", 2, "IntegralRasp"}, {"intrasp", 2, "IntegralRasp"},   {"dencityprob", 2, "PVerotn"},
    {"multin", 2, "CountRazmMorn"},   {"multinalso", 2, "CountRazmMornAlso"}, {"incexchcheck", 2, "DohodKazn"},
    {"actuanrate", 2, "FactYearProc"}, {"pricenomval", 2, "CennaNomKazn"}, {"mprocent", 2, "MultiProcent"},
    {"nomintrate", 2, "NomonProcStav"}, {"circle", 2, "CircleIn"},     {"afiser", 1, "AFiser"},
    {"fiser", 1, "Fiser"},            {"inprocent", 1, "InProcent"},
};

}  // namespace

// Runs after the mode functions and before the aliases are copied, so the names must be in place
// when it returns. The tables give 24 + 35 + 1 + 14 = 74 functions, the number stated at its
// declaration; a new row changes that sum.
void InstallEngineFunctions(EquationCalc& calc) {
    for (const auto& f : kAngle) Fixed(calc, f.name, 1, f.member);
    for (const auto& f : kLists) List(calc, f.name, f.member);
    // The member needs exactly four entries; other counts are an argument-count error.
    List(calc, "summincenn", "SummInCenn", 4);
    for (const auto& f : kFixed) Fixed(calc, f.name, f.arity, f.member);
}

}  // namespace numcore::builtins
