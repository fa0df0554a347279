#pragma once
// The cells the user marked in the view grid: grid positions (row r shows record r, column c
// field c, both from 1), ranges of two corners, and the list of ranges that Copy and the
// calculations read. The list holds the very range objects added, so a later change to a range
// shows in the list.
#include <memory>
#include <vector>

#include "components/gridpad/model/XDataBase.h"

namespace gridpad {

struct Simple_Row {
    long long Row = 0;
    long long Column = 0;
};

class Rows_Selection {
public:
    Simple_Row& Start() { return start_; }
    void Start(const Simple_Row& v) { start_ = v; }
    Simple_Row& Finish() { return finish_; }
    void Finish(const Simple_Row& v) { finish_ = v; }

private:
    Simple_Row start_, finish_;
};

class Table_Selection {
public:
    // The entry at a 1-based position; none outside 1 to Count.
    std::shared_ptr<Rows_Selection> Item(long long index) const {
        return index >= 1 && index <= Count() ? entries_[static_cast<std::size_t>(index - 1)] : nullptr;
    }
    void Item(long long index, std::shared_ptr<Rows_Selection> range) {
        if (index >= 1 && index <= Count()) entries_[static_cast<std::size_t>(index - 1)] = std::move(range);
    }
    long long Count() const { return static_cast<long long>(entries_.size()); }
    void AddSelection(std::shared_ptr<Rows_Selection> range) { entries_.push_back(std::move(range)); }
    // Removes the entry and every entry without a range; other entries keep their order.
    void DeleteSelection(long long index) {
        if (index < 1 || index > Count()) return;
        entries_.erase(entries_.begin() + (index - 1));
        std::erase(entries_, nullptr);
    }
    void ClearSelection() { entries_.clear(); }

    // The ranges as the table model reads them.
    std::vector<CellRange> Ranges() const {
        std::vector<CellRange> out;
        for (const auto& e : entries_)
            if (e) out.push_back({e->Start().Row, e->Start().Column, e->Finish().Row, e->Finish().Column});
        return out;
    }

private:
    std::vector<std::shared_ptr<Rows_Selection>> entries_;
};

}  // namespace gridpad
