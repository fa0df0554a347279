#pragma once
// One task of a fraction project: its items (a chain fraction 1, operator 1, fraction 2, ...,
// or any lines read from a task file), the last result worked out for it and, in a project that
// keeps its tasks in outside files, that file's path. Items are numbered from 1.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace fracto {

class FractionItem {
public:
    // Drops every empty item, keeping the others in order.
    void Refresh();
    const std::string& Result() const { return result_; }
    void Result(std::string value) { result_ = std::move(value); }
    void Clear() { items_.clear(); }
    void NewValue(std::string value, std::size_t index) { ItemFraction(index, std::move(value)); }
    const std::string& FractionFile() const { return file_; }
    void FractionFile(std::string value) { file_ = std::move(value); }
    void Add(std::string value) { items_.push_back(std::move(value)); }
    // Empty text outside 1 to Count.
    std::string ItemFraction(std::size_t index) const;
    // Outside 1 to Count nothing changes.
    void ItemFraction(std::size_t index, std::string value);
    std::size_t Count() const { return items_.size(); }
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    std::string result_;
    std::string file_;
};

// A fraction project: its kind ("SingleFile", "MultiFractions", or empty before one is made)
// and its tasks, numbered from 1. The task names are kept beside it, in the same order.
class FractionsCollection {
public:
    const std::string& TypeProject() const { return type_; }
    void TypeProject(std::string value) { type_ = std::move(value); }
    // Outside 1 to Count nothing changes.
    void NewValue(std::shared_ptr<FractionItem> task, std::size_t index);
    // No task outside 1 to Count.
    std::shared_ptr<FractionItem> Item(std::size_t index) const;
    void Add(std::shared_ptr<FractionItem> task) { tasks_.push_back(std::move(task)); }
    std::size_t Count() const { return tasks_.size(); }

private:
    std::string type_;
    std::vector<std::shared_ptr<FractionItem>> tasks_;
};

inline constexpr const char* kSingleFile = "SingleFile";
inline constexpr const char* kMultiFractions = "MultiFractions";

}  // namespace fracto
