// Polynom: derivative and integral, term by term, by the power rule in doubles.
#include <cstddef>

#include "numcore/engine/NumCore.h"
#include "numcore/poly/Polynom.h"
#include "numcore/poly/PolynomArith.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

using namespace polyarith;

namespace {

// The power of one variable in a term. Repeated factors of the variable (x*x, or x^3*x^-1 as a
// formula's quotient leaves them) are one power with the degrees added.
struct VarPower {
    bool found = false;
    double degree = 0;
};

VarPower PowerOf(const PolynomItem& t, const std::string& variable) {
    VarPower p;
    for (const auto& f : t.Factors()) {
        if (f->Variable() != variable) continue;
        if (!NumCore::IsNumber(f->Degree()))
            throw platform::RuntimeError(platform::errTypeMismatch,
                                         "the degree of " + variable + " is no number: " + f->Degree());
        p.found = true;
        p.degree += platform::Val(f->Degree());
    }
    return p;
}

// Replaces the factors of the variable by one factor of the given degree, where the first of
// them stood (at the end when there was none); degree 0 leaves no factor.
void SetPower(PolynomItem& t, const std::string& variable, double degree) {
    auto& factors = t.Factors();
    std::size_t at = factors.size();
    for (std::size_t i = factors.size(); i-- > 0;) {
        if (factors[i]->Variable() != variable) continue;
        factors.erase(factors.begin() + static_cast<std::ptrdiff_t>(i));
        at = i;
    }
    if (at > factors.size()) at = factors.size();
    if (degree != 0)
        factors.insert(factors.begin() + static_cast<std::ptrdiff_t>(at),
                       std::make_shared<VarItem>(variable, DoubleText(degree)));
}

}  // namespace

std::shared_ptr<Polynom> Polynom::Derive(const std::string& Variable, std::int32_t CountDerive) const {
    // C holds the terms as they are derived step by step; each step's derived terms form R.
    // Terms that do not depend on the variable fall out of R, and stay so in C for later steps.
    std::shared_ptr<Polynom> C = Sibling();
    for (const auto& t : items_) C->AddItem(*t);
    std::shared_ptr<Polynom> R;
    for (std::int32_t step = 0;; ++step) {
        R = Sibling();
        for (const auto& t : C->items_) {
            const VarPower p = PowerOf(*t, Variable);
            if (!p.found || p.degree == 0) continue;
            if (p.degree != 1) t->Number(DoubleText(platform::Val(t->Number()) * p.degree));
            SetPower(*t, Variable, p.degree - 1);
            R->AddItem(*t);
        }
        if (step >= CountDerive) break;
    }
    return R;
}

Polynom& Polynom::GetIntegral(const std::string& Variable, std::int32_t CountIntegral) {
    // The steps work on copies, so a term that cannot be integrated leaves the polynomial whole.
    std::vector<std::shared_ptr<PolynomItem>> terms;
    terms.reserve(items_.size());
    for (const auto& t : items_) terms.push_back(t->Copy());
    for (std::int32_t step = 0;; ++step) {
        for (const auto& t : terms) {
            const VarPower p = PowerOf(*t, Variable);
            if (p.degree == -1)
                throw platform::RuntimeError(platform::errInvalidArgument,
                                             "the integral of " + Variable + "^-1 is no power of " + Variable);
            // c*x^n gives c/(n+1)*x^(n+1); a term without the variable gains the factor x.
            if (p.degree != 0) t->Number(DoubleText(platform::Val(t->Number()) / (p.degree + 1)));
            SetPower(*t, Variable, p.degree + 1);
        }
        if (step >= CountIntegral) break;
    }
    // In place: holders of a term object see it integrated.
    for (std::size_t i = 0; i < items_.size(); ++i) *items_[i] = std::move(*terms[i]);
    return *this;
}

}  // namespace numcore
