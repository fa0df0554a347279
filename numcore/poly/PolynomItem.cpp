#include "numcore/poly/PolynomItem.h"

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::int32_t PolynomItem::GetDegreeByVariable(const std::string& Variable) const {
    for (const auto& f : factors_)
        if (f->Variable() == Variable) return platform::ToInt32(platform::Val(f->Degree()));
    return 0;
}

void PolynomItem::Add(std::shared_ptr<VarItem> Value) {
    if (!Value) throw platform::RuntimeError(platform::errInvalidArgument);
    factors_.push_back(std::move(Value));
}

void PolynomItem::Item(std::int32_t Index, std::shared_ptr<VarItem> Value) {
    if (Index < 1 || Index > Count()) throw platform::RuntimeError(platform::errSubscript);
    if (!Value) throw platform::RuntimeError(platform::errInvalidArgument);
    factors_[static_cast<std::size_t>(Index - 1)] = std::move(Value);
}

std::shared_ptr<VarItem> PolynomItem::Item(std::int32_t Index) const {
    if (Index < 1 || Index > Count()) throw platform::RuntimeError(platform::errSubscript);
    return factors_[static_cast<std::size_t>(Index - 1)];
}

std::shared_ptr<PolynomItem> PolynomItem::Copy() const {
    auto t = std::make_shared<PolynomItem>();
    t->number_ = number_;
    t->factors_.reserve(factors_.size());
    for (const auto& f : factors_)
        t->factors_.push_back(std::make_shared<VarItem>(f->Variable(), f->Degree()));
    return t;
}

}  // namespace numcore
