// Built-in functions of the panel in the exact number modes. In the decimal mode every function
// is a member of the panel's engine; in the base-256 mode the arithmetic core goes to the
// panel's base-256 engine and the other families to the decimal engine. A long operation's
// flag is raised around its call, so that it reports progress and obeys the pause command.
#include <cstdint>
#include <optional>
#include <string>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/OperationBound.h"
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

}  // namespace

numcore::bound::Bound GroupPanel::ResultBound(const std::string& r) const {
    namespace s = numcore::bound;
    if (familyBound_) return familyBound_(r);
    const UserSettings& o = globals_.Options();
    NumCore& e = *func_;
    const bool bin = exactEngine_ == ExactEngine::Bin256;
    s::Operation op{functionName_, firstNum_, secondNum_, {}};
    const commonkit::StringList& list = ListOrNone(list_);
    for (std::size_t i = 1; i <= list.Count(); ++i) op.list.push_back(list.ItemView(static_cast<long long>(i)));
    s::OperationBounds b;
    b.first = firstBound_;
    b.second = secondBound_;
    b.list = listBounds_;
    b.own = bin ? binBound_ : engineBound_;
    b.base256 = bin;
    b.certainDigits = !bin || binEngine_->CertainDigits();
    b.e = EValue(o, e);
    if (!bin && functionName_ == "Multi" && e.DelMoreExist() && e.DelMoreMuch() >= 0)
        b.productKept = numcore::text::KeptPlaces(r, e.DelMoreMuch());
    return s::OfOperation(op, b, r);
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
