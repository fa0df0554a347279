#pragma once
// The functions of a loaded script, looked up by name: the first entry of exactly that name
// (letter case counts, nothing trimmed). Duplicate names stay in the collection.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/script/FunctionItem.h"

namespace numcore {

class FunctionsCollections {
public:
    // Function names in load order; position i belongs to item i. Created on first use.
    std::shared_ptr<commonkit::StringList> FunctionsList() const;
    void FunctionsList(std::shared_ptr<commonkit::StringList> Value) { names_ = std::move(Value); }

    // Replaces the item of the first entry with that name; an unknown name changes nothing.
    void Item(std::string_view FuncName, std::shared_ptr<FunctionItem> Value);
    // The item of the first entry with that name; nothing for a name not loaded.
    std::shared_ptr<FunctionItem> Item(std::string_view FuncName) const;

    void Clear();
    // Kept for callers of the interface: removes nothing.
    void Remove(std::string_view) {}

    std::size_t Count() const { return items_.size(); }
    // Accepted and ignored: the count follows the items.
    void Count(long long) {}

    // Names the item FuncName and appends both.
    void Add(std::string FuncName, std::shared_ptr<FunctionItem> FunctionValue);

private:
    // 0-based position of the first entry named FuncName; npos when none.
    std::size_t Position(std::string_view FuncName) const;

    mutable std::shared_ptr<commonkit::StringList> names_;
    std::vector<std::shared_ptr<FunctionItem>> items_;
};

}  // namespace numcore
