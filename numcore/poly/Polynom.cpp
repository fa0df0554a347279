// Polynom: construction, terms, the text form and evaluation.
#include "numcore/poly/Polynom.h"

#include <cmath>

#include "commonkit/strings/StringList.h"
#include "numcore/poly/PolynomArith.h"
#include "numcore/poly/SharedNumCore.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

using namespace polyarith;

Polynom::Polynom(std::shared_ptr<platform::SettingsStore> store) : store_(std::move(store)) {}

std::shared_ptr<Polynom> Polynom::Sibling() const {
    auto p = std::make_shared<Polynom>(store_);
    p->numberType_ = numberType_;
    return p;
}

void Polynom::AddItem(const PolynomItem& Value) { items_.push_back(Value.Copy()); }

void Polynom::Item(std::int32_t Index, std::shared_ptr<PolynomItem> Value) {
    if (Index < 1 || Index > Count()) throw platform::RuntimeError(platform::errSubscript);
    if (!Value) throw platform::RuntimeError(platform::errInvalidArgument);
    items_[static_cast<std::size_t>(Index - 1)] = std::move(Value);
}

std::shared_ptr<PolynomItem> Polynom::Item(std::int32_t Index) const {
    if (Index < 1 || Index > Count()) throw platform::RuntimeError(platform::errSubscript);
    return items_[static_cast<std::size_t>(Index - 1)];
}

std::string Polynom::GetStrFormula() const {
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const PolynomItem& t = *items_[i];
        if (i > 0) out += '+';
        out += t.Number();
        for (const auto& f : t.Factors()) {
            out += '*';
            out += f->Variable();
            if (platform::Val(f->Degree()) != 1) {
                out += '^';
                out += f->Degree();
            }
        }
    }
    return out;
}

std::string Polynom::CalcMultiFunction(const commonkit::StringList&) const { return {}; }

std::string Polynom::CalcFunction(const std::string& Variable, const std::string& Value) const {
    if (numberType_ == Normal) {
        const double v = platform::Val(Value);
        double sum = 0;
        for (const auto& t : items_) {
            double term = platform::Val(t->Number());
            for (const auto& f : t->Factors())
                if (f->Variable() == Variable) term *= std::pow(v, platform::Val(f->Degree()));
            sum += term;
        }
        std::string s = platform::FormatGeneral(sum);
        ToPoint(s);
        return ToExtNum(s);
    }
    NumCore& e = SharedNumCore();
    std::string sum = "0";
    for (const auto& t : items_) {
        std::string p = "1";
        for (const auto& f : t->Factors()) {
            if (f->Variable() != Variable) continue;
            // A whole degree goes to the engine as a whole number ("2.0" as "2").
            const std::string& d = f->Degree();
            const std::string degree = IsWhole(d) ? d.substr(0, d.find('.')) : d;
            p = Product(e, p, Power(e, Value, degree));
        }
        sum = Sum(e, sum, Product(e, p, t->Number()));
    }
    return sum;
}

std::int32_t Polynom::GetMaxDegree(const std::string& Variable) const {
    std::int32_t best = 0;
    bool first = true;
    for (const auto& t : items_) {
        double degree = 0;
        for (const auto& f : t->Factors())
            if (f->Variable() == Variable) degree += platform::Val(f->Degree());
        const std::int32_t d = platform::ToInt32(degree);
        if (first || d > best) best = d;
        first = false;
    }
    return best;
}

}  // namespace numcore
