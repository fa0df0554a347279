// The formula as a polynomial: building it from the additive parts, and the derivative, the
// integral and the simplification, each handed back as a new evaluator.
#include <cmath>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/poly/Polynom.h"
#include "numcore/poly/PolynomArith.h"
#include "numcore/split/Splitting.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

using namespace polyarith;

namespace {

bool IsFactorOperator(const std::string& t) { return t == "*" || t == "/" || t == "\\"; }

// Whether the degree text is an even whole number (so that (-x)^d is x^d).
bool EvenDegree(const std::string& d) {
    // A degree that is not a whole number counts as not even. Otherwise the last digit before the
    // point decides: "4.0" is cut to "4" and is even, "-3" ends in 3 and is odd.
    if (!IsWhole(d)) return false;
    const std::string whole = d.substr(0, d.find('.'));
    return (whole.back() - '0') % 2 == 0;
}

}  // namespace

// Parts is read from index 1, with the signs as entries of their own between the additive parts.
// Each non-empty part becomes one PolynomItem: numbers fold into its coefficient, other factors
// become VarItems. For a minus followed by 6*x/3*-y, the coefficient goes 6, then 6/3 = 2, and the
// two minus signs cancel, leaving 2*x*y. Bad factors and failed arithmetic leave by exception, so
// callers must catch.
std::shared_ptr<Polynom> EquationCalc::BuildPolynom(const std::vector<std::string>& Parts) {
    const bool normal = typeNum_ == Normal;
    // Normal mode calculates in doubles, the other modes hand the number texts to the engine. A
    // zero divisor and a non-finite result are tested by hand, because double division and
    // multiplication yield infinity or NaN instead of throwing.
    auto combine = [&](const std::string& coefficient, const std::string& number, bool divide) {
        if (normal) {
            const double a = platform::Val(coefficient), b = platform::Val(number);
            if (divide && b == 0) throw platform::RuntimeError(platform::errDivisionByZero);
            const double v = divide ? a / b : a * b;
            if (!std::isfinite(v)) throw platform::RuntimeError(platform::errOverflow);
            return DoubleText(v);
        }
        return divide ? Quotient(*engine_, coefficient, number, devExact_) : Product(*engine_, coefficient, number);
    };

    auto poly = std::make_shared<Polynom>(store_);
    bool negative = false;
    for (std::size_t i = 1; i < Parts.size(); ++i) {
        const std::string& part = Parts[i];
        if (part == "+" || part == "-") {
            negative = part == "-";
            continue;
        }
        if (part.empty()) continue;

        // Each factor takes the sign of the operator just before it, as the evaluator reads
        // x/y*z: y divides, z multiplies. Numbers multiply into the coefficient.
        PolynomItem term;
        // Empty means that no number has been met yet, which differs from a coefficient of "1".
        std::string coefficient;
        bool flip = false;  // from joined negative operands such as the -x of 2*-x
        bool divide = false;
        const std::vector<std::string> factors = SplitFactors(part);
        for (std::size_t k = 1; k < factors.size(); ++k) {
            const std::string& f = factors[k];
            if (IsFactorOperator(f)) {
                divide = f != "*";
                continue;
            }
            if (NumCore::IsNumber(f)) {
                // The first number is kept as its own text, so it takes no detour through
                // arithmetic. If it is a divisor, as in x/4, its reciprocal is taken, here 0.25 in
                // Normal mode.
                if (coefficient.empty())
                    coefficient = divide ? combine("1", f, true) : f;
                else
                    coefficient = combine(coefficient, f, divide);
                continue;
            }
            const auto caret = f.find('^');
            std::string base = f.substr(0, caret);
            std::string degree = "1";
            if (caret != std::string::npos) {
                // x^a^b is (x^a)^b, as the evaluator reduces it: the degrees multiply.
                std::vector<std::string> degrees;
                for (std::size_t from = caret + 1;;) {
                    const auto next = f.find('^', from);
                    degrees.push_back(f.substr(from, next == std::string::npos ? std::string::npos : next - from));
                    if (next == std::string::npos) break;
                    from = next + 1;
                }
                bool numeric = true;
                for (const auto& d : degrees) {
                    // A trailing or doubled caret leaves an empty degree, and x^- leaves a bare
                    // minus; both end the build here.
                    if (d.empty() || d == "-") throw EvalStop{evaltext::kMalformed};
                    numeric = numeric && NumCore::IsNumber(d);
                }
                degree = degrees.front();
                // With number degrees only, x^2^3 ends with degree 6.
                if (numeric && degrees.size() > 1) {
                    double product = 1;
                    for (const auto& d : degrees) product *= platform::Val(d);
                    degree = DoubleText(product);
                }
            }
            // The minus belongs to the base, so -x^2 gives x^2 while -x^3 gives x^3 with the sign
            // flipped. The size test leaves a lone "-" in place for the check below to refuse.
            if (base.size() > 1 && base.front() == '-') {
                base.erase(0, 1);
                if (!EvenDegree(degree)) flip = !flip;
            }
            if (base.empty() || base == "-") throw EvalStop{evaltext::kMalformed};
            // Division is stored as a negated degree: 1/x^2 becomes x with degree -2.
            if (divide) degree = Negated(degree);
            term.Add(std::make_shared<VarItem>(std::move(base), std::move(degree)));
        }
        if (coefficient.empty()) coefficient = "1";
        // The sign before the part and the sign gathered from its factors cancel when both are
        // negative.
        if (negative != flip) coefficient = Negated(coefficient);
        term.Number(std::move(coefficient));
        poly->AddItem(term);
    }
    return poly;
}

// Failure ends in an empty polynomial rather than a null pointer or an exception, so a formula
// that is no polynomial can still be loaded. LoadStrFormula relies on this, taking the empty
// result as its sign of failure.
void EquationCalc::LoadPolynomFormula() {
    if (countOfBracket_ != 0) {
        polynomFormula_ = std::make_shared<Polynom>(store_);
        return;
    }
    try {
        polynomFormula_ = BuildPolynom(GroupTermsOfList(items_));
    } catch (...) {
        TraceWith([] { return "EquationCalc: LoadEquation: the formula is no polynomial"; });
        polynomFormula_ = std::make_shared<Polynom>(store_);
    }
}

// Shared frame of the derivative, integral and simplification. It returns null when the formula is
// refused, still has brackets, or the build or step throws; the two handlers then fill
// errorsMessage_, and only EvalStop also supplies a place.
std::unique_ptr<EquationCalc> EquationCalc::PolynomOperation(
    const char* routine, const std::function<std::shared_ptr<Polynom>(const std::shared_ptr<Polynom>&)>& step) {
    if (!unreadable_.empty() && RefuseUnreadable([](std::string_view) { return false; })) return nullptr;
    const std::vector<std::string> parts = GroupTerms(*this);
    if (countOfBracket_ != 0) return nullptr;
    std::string formula;
    try {
        // The polynomial is built afresh for each call, so a step may change it in place without
        // touching polynomFormula_.
        formula = step(BuildPolynom(parts))->GetStrFormula();
    } catch (const EvalStop& stop) {
        errorsMessage_ = stop.message;
        errorPlace_ = stop.place;
        return nullptr;
    } catch (const std::exception& e) {
        errorsMessage_ = FailedMessage(e);
        return nullptr;
    }
    TraceWith([&] { return std::string("EquationCalc: ") + routine + " gives " + formula; });
    // The result travels as text into a new evaluator that shares this one's store_ and errors_,
    // so the current formula stays as it was.
    auto result = std::make_unique<EquationCalc>(store_, errors_);
    result->LoadEquation(formula, false);
    return result;
}

std::unique_ptr<EquationCalc> EquationCalc::CalcDerivative(const std::string& VarNPD, std::int32_t CountDerive) {
    TraceWith([&] { return "EquationCalc: CalcDerivative( " + VarNPD + "," + std::to_string(CountDerive) + " )"; });
    return PolynomOperation("CalcDerivative", [&](const std::shared_ptr<Polynom>& p) {
        return p->Derive(VarNPD, CountDerive);
    });
}

std::unique_ptr<EquationCalc> EquationCalc::CalcIntegral(const std::string& Variable, std::int32_t CountIntegr) {
    TraceWith([&] { return "EquationCalc: CalcIntegral( " + Variable + "," + std::to_string(CountIntegr) + " )"; });
    return PolynomOperation("CalcIntegral", [&](const std::shared_ptr<Polynom>& p) {
        // GetIntegral works on p itself, so p is handed back, whereas Derive above returns the
        // polynomial to use.
        p->GetIntegral(Variable, CountIntegr);
        return p;
    });
}

std::unique_ptr<EquationCalc> EquationCalc::Compacting() {
    TraceWith([] { return "EquationCalc: Compacting"; });
    return PolynomOperation("Compacting", [&](const std::shared_ptr<Polynom>& p) {
        if (useSimplityByNumber_)
            p->SimplityByNumber();
        else
            p->Simplity();
        return p;
    });
}

// Polynom reads its formula through the evaluator, so the member lives beside it.
bool Polynom::LoadStrFormula(const std::string& TextFormula) {
    EquationCalc calc(store_);
    calc.LoadEquation(TextFormula, true);
    const std::shared_ptr<Polynom> p = calc.PolynomFormula();
    // Nothing in this object has changed yet, so a false return leaves its terms and variable as
    // they were. A polynomial without items still passes if it names a variable.
    if (!p || (p->Count() == 0 && p->Variable().empty())) return false;
    variable_ = p->Variable();
    // The terms join those already held, as nothing is cleared first, while variable_ is replaced.
    for (const auto& t : p->items_) AddItem(*t);
    return true;
}

}  // namespace numcore
