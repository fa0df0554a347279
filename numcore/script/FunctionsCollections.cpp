#include "numcore/script/FunctionsCollections.h"

namespace numcore {

std::shared_ptr<commonkit::StringList> FunctionsCollections::FunctionsList() const {
    if (!names_) names_ = std::make_shared<commonkit::StringList>();
    return names_;
}

std::size_t FunctionsCollections::Position(std::string_view FuncName) const {
    const std::size_t at = FunctionsList()->SearchItem(FuncName, 1);
    if (at == 0 || at > items_.size()) return static_cast<std::size_t>(-1);
    return at - 1;
}

void FunctionsCollections::Item(std::string_view FuncName, std::shared_ptr<FunctionItem> Value) {
    const std::size_t i = Position(FuncName);
    if (i < items_.size()) items_[i] = std::move(Value);
}

std::shared_ptr<FunctionItem> FunctionsCollections::Item(std::string_view FuncName) const {
    const std::size_t i = Position(FuncName);
    return i < items_.size() ? items_[i] : nullptr;
}

void FunctionsCollections::Clear() {
    FunctionsList()->Clear();
    items_.clear();
}

void FunctionsCollections::Add(std::string FuncName, std::shared_ptr<FunctionItem> FunctionValue) {
    if (FunctionValue) FunctionValue->NameOf(FuncName);
    FunctionsList()->Add(std::move(FuncName));
    items_.push_back(std::move(FunctionValue));
}

}  // namespace numcore
