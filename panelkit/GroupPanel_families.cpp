// The engine families of the built-in functions, the same in every number mode: the engine's
// NumberType decides whether a member works on doubles or on number text.
#include <string>
#include <string_view>
#include <utility>

#include "numcore/engine/NumCore.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/MemberBound.h"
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

// The keys must match the names passed to CalculateEngineFamily exactly. The "Arc" prefix carries
// meaning too: it is what marks a row as an inverse function there, so an inverse row needs it and
// a direct one must not have it.
const std::pair<std::string_view, AngleMember> kTrigonometric[] = {
    {"Sinus", &NumCore::SinusIn},           {"Cosinus", &NumCore::CosinusIn},
    {"Tangens", &NumCore::TangensIn},       {"Cotangens", &NumCore::CotangensIn},
    {"Secant", &NumCore::SecantIn},         {"Cosecant", &NumCore::CosecantIn},
    {"ArcSinus", &NumCore::ArcSinusIn},     {"ArcCosinus", &NumCore::ArcCosinusIn},
    {"ArcTangens", &NumCore::ArcTangensIn}, {"ArcCotangens", &NumCore::ArcCotangensIn},
    {"ArcSecant", &NumCore::ArcSecantIn},   {"ArcCosecant", &NumCore::ArcCosecantIn},
};

// These members take no angle unit, hence a table of their own. "HArcSinus" does not start with
// "Arc", and the prefix test is not applied to this table.
const std::pair<std::string_view, TextMember> kHyperbolic[] = {
    {"HSinus", &NumCore::HyperBSinusIn},           {"HCosinus", &NumCore::HyperBCosinusIn},
    {"HTangens", &NumCore::HyperBTangensIn},       {"HCotangens", &NumCore::HyperBCotangensIn},
    {"HSecant", &NumCore::HyperBSecantIn},         {"HCosecant", &NumCore::HyperBCosecantIn},
    {"HArcSinus", &NumCore::ArcHyperBSinusIn},     {"HArcCosinus", &NumCore::ArcHyperBCosinusIn},
    {"HArcTangens", &NumCore::ArcHyperBTangensIn}, {"HArcCotangens", &NumCore::ArcHyperBCotangensIn},
    {"HArcSecant", &NumCore::ArcHyperBSecantIn},   {"HArcCosecant", &NumCore::ArcHyperBCosecantIn},
};

// The lambda captures nothing, so it converts to the plain pointer ListFunction. Going through a
// call instead of a member pointer leaves the member's parameter type free, but it must return
// std::string.
#define TALLIX_LIST(name, member) \
    { name, [](NumCore& e, const L& l) { return e.member(l); } }

// A new row also needs its token in kTokens of the formula file: without one, BuildFormulaText
// would write a bare "(1,2)" with no function name before it.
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

// For a one-operand name that has no token in kTokens, BuildFormulaText leaves the formula text as
// it was, so a new row here needs an entry there as well.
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

// Linear search by exact, case-sensitive name. The decltype gives a pointer to whatever row type
// the table has, and since the tables are static the pointer stays valid after the call.
template <class Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
    for (const auto& row : table)
        if (row.first == name) return &row;
    return nullptr;
}

}  // namespace

// Looks the name up family by family, and the branch that matches sets up the arguments, their
// bounds and a callable for one shared run at the end. True means only that the name was found: a
// failed calculation also returns true, and the failure shows in the engine's LastStatus.
bool GroupPanel::CalculateEngineFamily(const std::string& name, std::string& result) {
    namespace mb = numcore::memberbound;
    // Dereferenced before the name is looked up, so func_ must be set even for a name that ends in
    // false.
    NumCore& e = *func_;
    const auto unit = static_cast<numcore::fnDegreezType>(globals_.Options().DegreezType);
    // args and bounds run in parallel, one bound per argument. They start with the first operand,
    // which suits the one-operand families; the other branches extend or refill both together.
    mb::Args args{firstNum_};
    std::vector<numcore::bound::Bound> bounds{firstBound_};
    mb::Run run;
    bool inDoubles = false;
    // A view of a literal in the static table, so the bound function stored below can keep it
    // after this call.
    std::string_view circular;  // a circular function's member name
    if (const auto* row = Find(kTrigonometric, name)) {
        run = [&e, m = row->second, unit](const mb::Args& a) { return (e.*m)(a[0], unit); };
        const bool inverse = row->first.starts_with("Arc");
        // When the angle is reduced below, args[0] itself is replaced, so the result as well as
        // the bound comes from the reduced angle.
        inDoubles = mb::CircularInDoubles(e, inverse);
        // The bound is taken on the angle less its whole turns, as the member takes it in doubles.
        if (inDoubles && !inverse && unit == numcore::fvDegreez) args[0] = NumCore::WithoutTurns(args[0]);
        circular = row->first;
    } else if (const auto* row = Find(kHyperbolic, name)) {
        run = [&e, m = row->second](const mb::Args& a) { return (e.*m)(a[0]); };
    } else if (const auto* row = Find(kLists, name)) {
        // Held by value because the callable outlives this call inside familyBound_, when the
        // panel's list may be another one.
        const L list = *List();
        args.clear();
        bounds.clear();
        // List items count from 1 and listBounds_ from 0, so item 1 takes listBounds_[0]. The
        // sizes decide for the whole list: three items with two noted bounds make all three exact,
        // not just the last.
        for (std::size_t i = 1; i <= list.Count(); ++i) {
            args.push_back(list.Item(static_cast<long long>(i)));
            // A list set from outside has no bounds noted: its entries are taken as exact.
            bounds.push_back(listBounds_.size() == list.Count() ? listBounds_[i - 1] : numcore::bound::Bound{});
        }
        run = [&e, f = row->second, list](const mb::Args&) { return f(e, list); };
    } else if (const auto* row = Find(kOneText, name)) {
        run = [&e, m = row->second](const mb::Args& a) { return (e.*m)(a[0]); };
    } else if (const auto* row = Find(kTwoTexts, name)) {
        args.push_back(secondNum_);
        bounds.push_back(secondBound_);
        run = [&e, m = row->second](const mb::Args& a) { return (e.*m)(a[0], a[1]); };
    } else if (name == "CountRazmMorn") {
        // These two may rewrite the second operand in place ("," to ".").
        result = e.CountRazmMorn(firstNum_, secondNum_);
        // Leaves before the shared run, so the text is returned as the engine gave it and
        // familyBound_ is not set.
        return true;
    } else if (name == "CountRazmMornAlso") {
        result = e.CountRazmMornAlso(firstNum_, secondNum_);
        return true;
    } else {
        return false;
    }
    // LastStatus below speaks of this run, so no other engine call may come between.
    result = run(args);
    if (e.NumberType() != numcore::Normal) {
        // The exact steps write zero as empty text; a result of zero is shown "0", and carries
        // the bound its digits leave.
        const mb::Run shown = [&e, run](const mb::Args& a) {
            // The run must finish before LastStatus is read. A failed run keeps its text, so that
            // an empty one is not turned into "0".
            std::string r = run(a);
            return e.LastStatus() == numcore::OperationStatus::Ok ? numcore::builtins::ZeroAsText(std::move(r)) : r;
        };
        if (e.LastStatus() == numcore::OperationStatus::Ok) result = numcore::builtins::ZeroAsText(std::move(result));
        // Only stored here and evaluated later on the result text it is handed. Everything but the
        // engine is captured by value, so later changes of the operands do not reach it, but the
        // engine must outlive it.
        familyBound_ = [&e, inDoubles, shown, args, bounds, circular](const std::string& r) {
            // A circular key is bounded as the formula line bounds the same function: the engine's
            // own bound of its decimal computation, an inexact angle's move measured at its edges.
            if (!circular.empty()) return mb::OfMember(e, inDoubles, circular, shown, args, bounds, r);
            return mb::Of(e, inDoubles, shown, args, bounds, r);
        };
    }
    return true;
}

}  // namespace tallixp
