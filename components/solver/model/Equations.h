#pragma once
// The solver's document: equations f(x) = 0, each with the interval and step of its scan, the
// tolerance at which a root is accepted, and the roots found so far. Every text is kept exactly
// as entered or read. Lists are 1-based and hold shared references.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace solver {

// One root, as number text.
class ResultList {
public:
    ResultList() = default;
    explicit ResultList(std::string item) : item_(std::move(item)) {}
    const std::string& Item() const { return item_; }
    void Item(std::string value) { item_ = std::move(value); }

private:
    std::string item_;
};

// One equation.
class XResultSettings {
public:
    // The polynomial wizard's number of bisection steps; not part of the document file.
    std::int32_t Exact() const { return exact_; }
    void Exact(std::int32_t value) { exact_ = value; }
    const std::string& StepSearch() const { return stepSearch_; }
    void StepSearch(std::string value) { stepSearch_ = std::move(value); }
    // Appends a result at Count + 1.
    void Add(std::shared_ptr<solver::ResultList> result) { results_.push_back(std::move(result)); }
    void ClearResults() { results_.clear(); }
    // The result at a 1-based index; none outside 1 to Count.
    std::shared_ptr<solver::ResultList> ResultList(std::size_t index) const {
        return index >= 1 && index <= results_.size() ? results_[index - 1] : nullptr;
    }
    std::size_t Count() const { return results_.size(); }
    const std::string& TextFormula() const { return textFormula_; }
    void TextFormula(std::string value) { textFormula_ = std::move(value); }
    const std::string& IStep() const { return iStep_; }
    void IStep(std::string value) { iStep_ = std::move(value); }
    const std::string& Ends() const { return ends_; }
    void Ends(std::string value) { ends_ = std::move(value); }
    const std::string& Begin() const { return begin_; }
    void Begin(std::string value) { begin_ = std::move(value); }

private:
    std::int32_t exact_ = 0;
    std::string stepSearch_;
    std::vector<std::shared_ptr<solver::ResultList>> results_;
    std::string textFormula_;
    std::string iStep_;
    std::string ends_;
    std::string begin_;
};

// The document.
class XResCollections {
public:
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    // Removes the equation at a 1-based index; outside 1 to Count nothing changes.
    void Remove(std::size_t index) {
        if (index >= 1 && index <= items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index - 1));
    }
    void Add(std::shared_ptr<XResultSettings> equation) { items_.push_back(std::move(equation)); }
    // The equation at a 1-based index; none outside 1 to Count.
    std::shared_ptr<XResultSettings> Item(std::size_t index) const {
        return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
    }

private:
    std::vector<std::shared_ptr<XResultSettings>> items_;
};

}  // namespace solver
