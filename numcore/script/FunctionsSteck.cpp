#include "numcore/script/FunctionsSteck.h"

namespace numcore {

std::string FunctionsSteck::FuncName(long long Index) const {
    if (!Holds(Index)) return {};
    const auto& e = entries_[static_cast<std::size_t>(Index - 1)];
    return e ? e->NameOf() : std::string();
}

void FunctionsSteck::FuncName(long long Index, std::string Value) {
    if (!Holds(Index)) return;
    if (const auto& e = entries_[static_cast<std::size_t>(Index - 1)]) e->NameOf(std::move(Value));
}

std::shared_ptr<FunctionItem> FunctionsSteck::Item(long long Index) const {
    return Holds(Index) ? entries_[static_cast<std::size_t>(Index - 1)] : nullptr;
}

void FunctionsSteck::Item(long long Index, std::shared_ptr<FunctionItem> Value) {
    if (Holds(Index)) entries_[static_cast<std::size_t>(Index - 1)] = std::move(Value);
}

void FunctionsSteck::Remove(long long Index) {
    if (Holds(Index)) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(Index - 1));
}

void FunctionsSteck::RemovePast() {
    if (!entries_.empty()) entries_.pop_back();
}

void FunctionsSteck::Add(std::string_view, std::shared_ptr<FunctionItem> FunctionValue) {
    entries_.push_back(std::move(FunctionValue));
}

}  // namespace numcore
