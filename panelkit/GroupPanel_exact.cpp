// Built-in functions of the panel in the exact number modes. In the decimal mode every function
// is a member of the panel's engine; in the base-256 mode the arithmetic core goes to the
// panel's base-256 engine and the other families to the decimal engine. A long operation's
// flag is raised around its call, so that it reports progress and obeys the pause command.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Precision.h"
#include "numcore/bound/Bound.h"
#include "numcore/engine/NumberText.h"
#include "numcore/engine/FlagScope.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/Builtins.h"
#include "platform/Conversions.h"
#include "panelkit/program/Global.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

using numcore::FlagScope;
using numcore::NumCore;
using numcore::NumCoreBin;

// FlagScope for the base-256 engine, whose flags are properties.
class BinFlagScope {
public:
    using Setter = void (NumCoreBin::*)(bool);
    BinFlagScope(NumCoreBin& engine, Setter set) : engine_(engine), set_(set) { (engine_.*set_)(true); }
    ~BinFlagScope() { (engine_.*set_)(false); }
    BinFlagScope(const BinFlagScope&) = delete;
    BinFlagScope& operator=(const BinFlagScope&) = delete;

private:
    NumCoreBin& engine_;
    Setter set_;
};

std::vector<std::string> Entries(const commonkit::StringList& list) {
    std::vector<std::string> v;
    for (std::size_t i = 1; i <= list.Count(); ++i) v.push_back(list.Item(static_cast<long long>(i)));
    return v;
}

// Combinations, permutations, gcd and lcm of whole numbers the engine's members give no value
// for (a negative n, k >= n, a 0), in the exact decimal numbers: the formula line's own rule.
bool WholeCounts(NumCore& e, const std::string& name, const std::string& x, const std::string& y,
                 const commonkit::StringList& list, std::string& r) {
    namespace bt = numcore::builtins;
    if (name == "CountCombin" || name == "Perest") return bt::WholeCombination(e, true, x, y, name == "Perest", r);
    if (name != "CalcNOC" && name != "CalcNOD") return false;
    const std::optional<std::string> d = bt::WholeDivider(e, true, Entries(list), name == "CalcNOC");
    if (d) r = *d;
    return d.has_value();
}

// Whether number text lies strictly between 0 and 1 ("0.5", ".25"; not "1", "0.0" or "-0.5").
bool BetweenZeroAndOne(const std::string& t) {
    const std::size_t point = t.find('.');
    if (point == std::string::npos || t.find_first_not_of('0') != point) return false;
    const std::string fraction = t.substr(point + 1);
    return fraction.find_first_not_of("0123456789") == std::string::npos &&
           fraction.find_first_not_of('0') != std::string::npos;
}


// The e of Exp and Ln: the setting's, else the engine's own, as the constant key takes it.
const std::string& EValue(const UserSettings& o, const NumCore& e) { return !o.ExpValue.empty() ? o.ExpValue : e.ExpValue(); }

// The run's list, an empty one where none was made.
const commonkit::StringList& ListOrNone(const std::shared_ptr<commonkit::StringList>& list) {
    static const commonkit::StringList none;
    return list ? *list : none;
}

// Fraction digits of number text.
std::int64_t Places(const std::string& t) { return numcore::bound::FractionDigits(t); }

}  // namespace

numcore::bound::Bound GroupPanel::ResultBound(const std::string& r) const {
    namespace s = numcore::bound;
    if (familyBound_) return familyBound_(r);
    const UserSettings& o = globals_.Options();
    const std::string& name = functionName_;
    const s::Bound ua = firstBound_, ub = secondBound_;
    NumCore& e = *func_;
    const bool bin = exactEngine_ == ExactEngine::Bin256;
    // The engine's own bound of the text it wrote: the base-256 one's covers its cuts, the
    // conversion of its operands, its rounding to certain places and its write-out (the whole
    // digits too, which it writes as computed); the decimal one's the cut of a quotient, root,
    // logarithm or power (none for the sums and products, whose cuts are taken here).
    const s::Bound own = bin ? binBound_ : engineBound_;
    const bool sum = name == "Summ" || name == "Minus" || name == "ArifmeticProgrecyRZ";
    if (bin && ua.exact && ub.exact && (sum || name == "Multi")) {
        // The engine adds and multiplies the base-256 values of its operands, which may lie a cut
        // away from their decimal texts, and writes the answer rounded to the places its bound
        // leaves certain; where those reach the places of the exact answer, the rounding gave it.
        const std::int64_t places = sum ? std::max(Places(firstNum_), Places(secondNum_))
                                         : Places(firstNum_) + Places(secondNum_);
        if (Places(r) <= places && (own.exact || own.log10 <= -static_cast<double>(places + 1)) &&
            binEngine_->CertainDigits())
            return {};
    }
    const s::Bound arithmetic = bin ? own : s::Bound{};
    if (sum) return s::Sum(s::Sum(ua, ub), arithmetic);
    if (name == "Multi") {
        s::Bound u = s::Sum(s::Product(firstNum_, ua, secondNum_, ub), arithmetic);
        if (!bin && e.DelMoreExist() && e.DelMoreMuch() >= 0)
            if (const std::int32_t kept = numcore::text::KeptPlaces(r, e.DelMoreMuch());
                Places(firstNum_) + Places(secondNum_) > kept)
                u = s::Sum(u, s::Cut(kept));
        return u;
    }
    // Each engine's own bound of its quotient, power, root or logarithm, the operands' moves
    // carried on it.
    if (name == "Devide" || name == "GeometricProgrecyRZ") return s::Quotient(firstNum_, ua, secondNum_, ub, r, own);
    if (name == "Step") return s::Power(firstNum_, ua, secondNum_, ub, r, own);
    if (name == "Exp") return s::Power(EValue(o, e), s::OfConstant(EValue(o, e)), firstNum_, ua, r, own);
    if (name == "GiperStep") return s::Tower(firstNum_, ua, secondNum_, r, own);
    if (name == "Radical") {
        s::Bound u = own;
        if (!ua.exact) u = s::Through(ua, numcore::bin256::Log10Of(r) - numcore::bin256::Log10Of(firstNum_) + 0.31, u);
        // The cut root of a radicand a hair below a perfect power is a whole unit short of its
        // root (482.51^9^5 cut after 30 places: its cube root …112509 for …11251): the bound goes
        // past the cut's unit by more than the slack that keeps a single cut's last digit.
        if (!ua.exact && !own.exact) u = s::Sum(u, s::Bound::Below(own.log10 - 6));
        return u;
    }
    if (name == "Ln" || name == "Logarifm") {
        const std::string base = name == "Ln" ? EValue(o, e) : secondNum_;
        const s::Bound uBase = name == "Ln" ? s::OfConstant(base) : ub;
        // A base below 1 has a negative logarithm: the bounds take its size.
        const double lnb = std::fabs(std::log(std::max(platform::Val(base), 1e-300)));
        if (!(lnb > 0)) return {};
        // The engine's cut of the logarithm; dr = dx/(x ln b) - r db/(b ln b).
        s::Bound u = own;
        const double lr = numcore::bin256::Log10Sum(numcore::bin256::Log10Of(r), 0);
        if (!ua.exact) u = s::Through(ua, -numcore::bin256::Log10Of(firstNum_) - std::log10(lnb) + 0.31, u);
        if (!uBase.exact) u = s::Through(uBase, lr - numcore::bin256::Log10Of(base) - std::log10(lnb) + 1e-6, u);
        return u;
    }
    // The other functions keep their results as computed, but for the engine's own cut (a mean's
    // quotient, a geometric mean's root, a geometric sum's quotient).
    const double lr = numcore::bin256::Log10Of(r);
    s::Bound u = own;
    const commonkit::StringList& list = ListOrNone(list_);
    if ((name == "Mid" || name == "GMid") && listBounds_.size() == list.Count() && list.Count() > 0) {
        // The mean moves by the mean of its entries' moves; the geometric mean by the mean of
        // their relative moves (its slope in each, r / (n x), taken at n = 1).
        const double ln = std::log10(static_cast<double>(list.Count()));
        s::Bound moves;
        for (std::size_t i = 1; i <= list.Count(); ++i) {
            const s::Bound& ui = listBounds_[i - 1];
            if (ui.exact) continue;
            if (name == "Mid") moves = s::Sum(moves, ui);
            else moves = s::Through(ui, lr - numcore::bin256::Log10Of(list.ItemView(static_cast<long long>(i))) + 0.31, moves);
        }
        return s::Sum(u, name == "Mid" ? moves.Times(-ln) : moves);
    }
    // An inexact operand moves them by its relative error, taken ten times over.
    if (!ua.exact) u = s::Sum(u, s::Bound::Below(ua.log10 - numcore::bin256::Log10Of(firstNum_) + lr + 1));
    if (!ub.exact) u = s::Sum(u, s::Bound::Below(ub.log10 - numcore::bin256::Log10Of(secondNum_) + lr + 1));
    return u;
}

void GroupPanel::CutToDecimalPlaces(std::string& r) {
    namespace s = numcore::bound;
    binBound_ = binEngine_->LastBound();
    // RULED: a quotient, root, logarithm, negative or fractional power or mean of the base-256
    // keys has the fraction digits exact decimal gives it, on the keys and on the formula line
    // (the digit settings count decimal places, not base-256 digits): 1 / 7 shows 30 places, not
    // 71. The engine works to its own digit counts, past those places; only its answer is cut.
    const std::optional<std::int64_t> places = DecimalPlaces(r);
    if (!places || !NumCore::IsNumber(r) || s::FractionDigits(r) <= *places) return;
    const std::size_t point = r.find('.');
    const std::size_t keep = point + 1 + static_cast<std::size_t>(*places);
    // Cut toward zero as the decimal engine cuts; an answer whose bound reaches the next unit
    // there is rounded up instead, so that the last digit is right whichever side the value lies.
    // Either way the value lies within a unit of the last place kept while the engine's bound
    // stays within a quarter of one there (tail + reach < 1, or the rise 1 - tail within reach).
    double tail = 0, weight = 0.1;
    for (std::size_t i = keep; i < r.size() && i < keep + 17; ++i, weight /= 10) tail += (r[i] - '0') * weight;
    const double reach = binBound_.exact ? 0 : std::pow(10.0, std::min(0.0, binBound_.log10 + static_cast<double>(*places)));
    if (tail + reach >= 1 - 1e-12) {
        r = s::RoundedAt(std::move(r), *places);
    } else {
        r.resize(keep);
        while (r.back() == '0') r.pop_back();
        if (r.back() == '.') r.pop_back();
        if (r == "-0") r = "0";
    }
    binBound_ = reach <= 0.25 ? s::Cut(*places) : s::Sum(binBound_, s::Cut(*places));
}

std::optional<std::int64_t> GroupPanel::DecimalPlaces(const std::string& r) const {
    const UserSettings& o = globals_.Options();
    const std::string& name = functionName_;
    NumCore& e = *func_;
    const auto count = [](std::int32_t c) { return static_cast<std::int64_t>(std::max(c, 0)); };
    if (name == "Devide" || name == "GeometricProgrecyRZ")
        return static_cast<std::int64_t>(NumCore::QuotientPlaces(firstNum_, secondNum_, o.DevCount));
    if (name == "Radical" || name == "GMid") return static_cast<std::int64_t>(e.RootPlaces(o.RadCount));
    if (name == "Ln" || name == "Logarifm") return count(o.LogCount);
    if (name == "Step" || name == "Exp") {
        const std::string& y = name == "Step" ? secondNum_ : firstNum_;
        if (!y.empty() && y.front() == '-') {
            // 1 / p: the quotient's places, and one for each whole digit of p past the first,
            // the zeros that begin its fraction.
            const std::size_t point = r.find('.');
            const std::size_t digit = point == std::string::npos ? point : r.find_first_not_of('0', point + 1);
            const bool below1 = point != std::string::npos && r.find_first_not_of("-0") == point;
            return count(o.DevCount) +
                   (below1 && digit != std::string::npos ? static_cast<std::int64_t>(digit - point - 1) : 0);
        }
        // A whole power is not cut; a fractional one goes through roots.
        if (numcore::bound::IsWholeText(y)) return std::nullopt;
        return count(o.RadCount);
    }
    const commonkit::StringList& list = ListOrNone(list_);
    if (name == "Mid" && list.Count() > 0) {
        std::string sum;
        for (std::size_t i = 1; i <= list.Count(); ++i) sum = e.SummIn(sum, list.Item(static_cast<long long>(i)), false, false);
        return static_cast<std::int64_t>(NumCore::QuotientPlaces(sum, std::to_string(list.Count()), o.DevCount));
    }
    if (name == "GeometricProgrecySum" && list.Count() == 3) {
        // (z q - b) / (q - 1) of the items b, z, q.
        const std::string q = list.Item(3);
        const std::string t = e.MinusIn(e.MuchIn(list.Item(2), q), list.Item(1));
        return static_cast<std::int64_t>(NumCore::QuotientPlaces(t, e.MinusIn(q, "1"), o.DevCount));
    }
    return std::nullopt;
}

std::string GroupPanel::CalculateExtrem10() {
    NumCore& e = *func_;
    const UserSettings& o = globals_.Options();
    const std::string& name = functionName_;
    const commonkit::StringList& list = *List();
    e.Active("");
    exactEngine_ = ExactEngine::Decimal;
    // The engine's bound of the quotient, root, logarithm or power it gives (see ResultBound).
    engineBound_ = {};
    const auto bounded = [this, &e](std::string r) {
        engineBound_ = e.LastBound();
        return r;
    };

    if (std::string r; WholeCounts(e, name, firstNum_, secondNum_, list, r)) return r;
    if (name == "Mod") {
        FlagScope f(e.iMod);
        // The engine writes a zero remainder as the empty text: the display shows 0.
        std::string r = e.ModIn(firstNum_, secondNum_);
        return r.empty() && e.LastStatus() == numcore::OperationStatus::Ok ? std::string("0") : r;
    }
    if (name == "CountCombin") {
        FlagScope f(e.iCountCombination);
        return e.CountCombinationIn(firstNum_, secondNum_);
    }
    if (name == "GeometricProgrecySum") return bounded(e.GeometricProgrecySum(list));
    if (name == "GeometricProgrecyRZ" || name == "Devide") {
        FlagScope f(e.iDev);
        return bounded(e.DevideIn(firstNum_, secondNum_, e.DevExact()));
    }
    if (name == "Step") {
        // A whole exponent is a power by multiplication, a fractional one goes through roots:
        // each has its own flag.
        e.iStepFS.clear();
        bool& flag = NumCore::PointRight(secondNum_).empty() ? e.iStep : e.iStepDec;
        std::string r;
        {
            FlagScope f(flag);
            r = e.StepIn(firstNum_, secondNum_);
        }
        engineBound_ = e.LastBound();
        e.iStep = e.iStepDec = false;
        e.iStepFS.clear();
        return r;
    }
    // A mean's quotient and a geometric mean's root are cut as the engine's own are.
    if (name == "Mid") return bounded(e.MidIn(list));
    if (name == "ArifmeticProgrecyNum") return e.ArifmeticProgrecyNum(list);
    if (name == "Perest") return e.PerestIn(firstNum_, secondNum_);
    if (name == "Circle") return e.CircleIn(firstNum_, platform::ToInt32(platform::Val(secondNum_)));
    if (name == "Multi") {
        FlagScope f(e.iMuch);
        return e.MuchIn(firstNum_, secondNum_);
    }
    if (name == "Radical") {
        FlagScope f(e.iRadical);
        return bounded(e.RadicalIn(firstNum_, secondNum_, e.RadExact()));
    }
    if (name == "Exp") {
        FlagScope f(e.iStep);
        std::string r = e.StepIn(EValue(o, e), firstNum_);
        engineBound_ = e.LastBound();
        return r;
    }
    if (name == "GeometricProgrecyNum") return e.GeometricProgrecyNum(list);
    if (name == "GMid") return bounded(e.GeoMIDIn(list));
    if (name == "Minus" || name == "ArifmeticProgrecyRZ") {
        FlagScope f(e.iMinus);
        return e.MinusIn(firstNum_, secondNum_);
    }
    if (name == "Logarifm") {
        FlagScope f(e.iLog);
        return bounded(e.LogarifmIn(firstNum_, secondNum_, e.LogrExact()));
    }
    if (name == "ArifmeticProgrecySum") return e.ArifmeticProgrecySum(list);
    if (name == "CalcNOC") return e.CalcNOCIn(list);
    if (name == "Summ") {
        FlagScope f(e.iSumm);
        return e.SummIn(firstNum_, secondNum_, false, false);
    }
    if (name == "Ln") {
        FlagScope f(e.iLn);
        return bounded(e.LogarifmIn(firstNum_, EValue(o, e), e.LogrExact()));
    }
    if (name == "Multinom") return e.MultinomIn(list);
    if (name == "CalcNOD") return e.CalcNODIn(list);
    if (name == "Min" || name == "Max") {
        const numcore::compResults c = e.CompareIt(firstNum_, secondNum_);
        // Equal operands have no smaller one: the first operand is the answer then.
        if (c == numcore::ResultRight) return firstNum_;
        const bool firstSmaller = c == numcore::MinToFirst;
        return (name == "Min") == firstSmaller ? firstNum_ : secondNum_;
    }
    if (name == "Factorial") {
        FlagScope f(e.iFactorial);
        return e.FactorialIn(firstNum_);
    }
    if (name == "GiperStep") {
        FlagScope f(e.iGiperStep);
        std::string r = e.GiperStepIn(firstNum_, secondNum_);
        engineBound_ = e.LastBound();
        return r;
    }
    if (name == "DblFactorial") {
        FlagScope f(e.iFactorDBL);
        return e.FactorialDBLIn(firstNum_);
    }
    if (name == "ToHex") return e.ToHexIn(firstNum_);

    std::string result;
    if (!CalculateEngineFamily(name, result)) exactEngine_ = ExactEngine::None;
    return result;
}

std::string GroupPanel::CalculateExtrem256() {
    exactEngine_ = ExactEngine::Bin256;
    NumCoreBin& b = *binEngine_;
    const UserSettings& o = globals_.Options();
    const std::string& name = functionName_;
    const commonkit::StringList& list = *List();

    // The whole counts the base-256 members give no value for: the decimal numbers give them.
    if (std::string r; WholeCounts(*func_, name, firstNum_, secondNum_, list, r)) {
        exactEngine_ = ExactEngine::Decimal;
        return r;
    }
    if (name == "Devide" || name == "GeometricProgrecyRZ") {
        BinFlagScope f(b, &NumCoreBin::iDev);
        return b.DevideIn(b.DevExact());
    }
    if (name == "Minus" || name == "ArifmeticProgrecyRZ") {
        BinFlagScope f(b, &NumCoreBin::iMinus);
        return b.MinusIn();
    }
    if (name == "Multi") {
        BinFlagScope f(b, &NumCoreBin::iMuch);
        return b.MuchIn();
    }
    if (name == "Summ") {
        BinFlagScope f(b, &NumCoreBin::iSumm);
        return b.SummIn();
    }
    if (name == "Step") {
        BinFlagScope f(b, &NumCoreBin::iStep);
        return b.StepIn();
    }
    if (name == "Radical") {
        BinFlagScope f(b, &NumCoreBin::iRadical);
        return b.RadicalIn(b.RadExact());
    }
    // The base-256 logarithm takes bases above 1 only; one between 0 and 1 has its logarithm
    // from the decimal engine.
    if (name == "Logarifm" && BetweenZeroAndOne(secondNum_)) return CalculateExtrem10();
    if (name == "Logarifm") {
        BinFlagScope f(b, &NumCoreBin::iLog);
        return b.LogarifmIn(b.LogExact());
    }
    // An e set between 0 and 1 has its logarithm from the decimal engine as well.
    if (name == "Ln" && BetweenZeroAndOne(EValue(o, *func_))) return CalculateExtrem10();
    if (name == "Ln") {
        b.FirstNum(firstNum_);
        b.SecondNum(EValue(o, *func_));
        BinFlagScope f(b, &NumCoreBin::iLog);
        return b.LogarifmIn(b.LogExact());
    }
    if (name == "Mod") {
        BinFlagScope f(b, &NumCoreBin::iMod);
        return b.ModIn();
    }
    if (name == "Mid") return b.MidIn(list);
    if (name == "Exp") {
        b.FirstNum(EValue(o, *func_));
        b.SecondNum(firstNum_);
        BinFlagScope f(b, &NumCoreBin::iStep);
        return b.StepIn();
    }
    if (name == "DblFactorial") {
        BinFlagScope f(b, &NumCoreBin::iFactorDBL);
        return b.FactorialDBLIn(firstNum_);
    }
    if (name == "CountCombin") return b.CountCombinationIn();
    if (name == "ArifmeticProgrecyNum") return b.ArifmeticProgrecyNum(list);
    if (name == "GeometricProgrecyNum") return b.GeometricProgrecyNum(list);
    if (name == "ArifmeticProgrecySum") return b.ArifmeticProgrecySum(list);
    if (name == "GeometricProgrecySum") return b.GeometricProgrecySum(list);
    if (name == "Perest") return b.PerestIn();
    if (name == "GMid") return b.GeoMIDIn(list);
    if (name == "CalcNOC") return b.CalcNOCIn(list);
    if (name == "CalcNOD") {
        BinFlagScope f(b, &NumCoreBin::ipNOD);
        return b.CalcNODIn(list);
    }

    // The other families are the decimal engine's, which works on text in this mode too. The
    // names left ("Circle", "Multinom", "Min", "Max", "Factorial", "GiperStep", "ToHex") have no
    // base-256 form: the exact decimal numbers give them, rather than no result at all.
    std::string result;
    if (CalculateEngineFamily(name, result)) {
        exactEngine_ = ExactEngine::Decimal;
        return result;
    }
    return CalculateExtrem10();
}

}  // namespace tallixp
