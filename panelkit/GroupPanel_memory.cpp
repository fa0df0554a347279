// Memory cells: storage, comments and the cell arithmetic of the three number modes.
#include <cmath>
#include <optional>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "panelkit/program/Global.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

enum class CellOp { Add, Subtract };

// RULED: the ordinary mode's cell sum takes the unrounded doubles behind a standing result and a
// cell, in long double from their texts, and keeps the unrounded sum behind the cell's 15 digits: a
// sum of the 15-digit texts added their roundings (182.117 M+ 182.43 M- MR x 22.9 gave
// -7.16770000000039, the value -7.1677).
std::optional<std::string> Ordinary(PanelGlobals& g, CellOp op, const std::string& dw, const std::string& cell) {
    const std::string& cw = g.UnroundedOf(cell);
    const double d = platform::Val(dw);
    const double c = platform::Val(cw);
    const double v = op == CellOp::Add ? d + c : c - d;
    if (!std::isfinite(v)) return std::nullopt;
    const long double ld = numcore::normaltext::ReadWide(dw, d), lc = numcore::normaltext::ReadWide(cw, c);
    const long double w = op == CellOp::Add ? numcore::EquationCalc::SumOfWide(ld, lc, d, c)
                                            : numcore::EquationCalc::SumOfWide(lc, -ld, c, -d);
    const double x = static_cast<double>(w);
    if (!std::isfinite(x) || (x == 0 && v != 0)) return platform::FormatGeneral(v);
    std::string shown = platform::FormatGeneral(x);
    g.NoteUnrounded(shown, numcore::normaltext::FormatUnrounded(w));
    return shown;
}

std::optional<std::string> Base256(numcore::NumCoreBin& bin, CellOp op, const std::string& display,
                                   const std::string& cell) {
    try {
        std::string r;
        if (op == CellOp::Add) {
            bin.FirstNum(display);
            bin.SecondNum(cell);
            bin.iSumm(true);
            r = bin.SummIn();
            bin.iSumm(false);
        } else {
            bin.FirstNum(cell);
            bin.SecondNum(display);
            bin.iMinus(true);
            r = bin.MinusIn();
            bin.iMinus(false);
        }
        if (bin.LastFailed()) return std::nullopt;
        return r;
    } catch (const platform::RuntimeError&) {
        bin.iSumm(false);
        bin.iMinus(false);
        return std::nullopt;
    }
}

}  // namespace

void GroupPanel::MemCount(std::int32_t count) {
    if (count < 0) {
        LogProblem("GroupPanel::MemCount: negative count " + std::to_string(count) + " taken as 0");
        count = 0;
    }
    // RULED: the cells belong to the run, not to the panel: a new panel shows what the first
    // cells hold, and the cells past its count stay held (a panel change must not lose them).
    memCount_ = count;
    auto& cells = globals_.MemoryCells;
    if (cells.size() < static_cast<std::size_t>(count)) cells.resize(static_cast<std::size_t>(count));
}

void GroupPanel::ClearAllMemory() {
    for (std::string& cell : globals_.MemoryCells) cell.clear();
    globals_.MemoryBounds.clear();
}

bool GroupPanel::ValidMemoryIndex(std::int32_t index) const {
    return index >= 0 && index < memCount_;
}

std::string GroupPanel::MemoryItem(std::int32_t index) const {
    if (!ValidMemoryIndex(index)) {
        LogProblem("GroupPanel::MemoryItem: no cell " + std::to_string(index));
        return {};
    }
    return globals_.MemoryCells[static_cast<std::size_t>(index)];
}

void GroupPanel::MemoryItem(std::int32_t index, std::string value) {
    if (!ValidMemoryIndex(index)) {
        LogProblem("GroupPanel::MemoryItem: no cell " + std::to_string(index) + ", not written");
        return;
    }
    // An emptied cell holds nothing inexact; a cell rewritten in another form (the display's
    // normal form) keeps its bound.
    if (value.empty() && static_cast<std::size_t>(index) < globals_.MemoryBounds.size())
        globals_.MemoryBounds[static_cast<std::size_t>(index)] = {};
    globals_.MemoryCells[static_cast<std::size_t>(index)] = std::move(value);
}

std::string GroupPanel::MemoryComment(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= kMemoryComments) return {};
    return globals_.MemoryComments[static_cast<std::size_t>(index)];
}

void GroupPanel::MemoryComment(std::int32_t index, std::string value) {
    if (index < 0 || static_cast<std::size_t>(index) >= kMemoryComments) {
        LogProblem("GroupPanel::MemoryComment: no comment " + std::to_string(index));
        return;
    }
    globals_.MemoryComments[static_cast<std::size_t>(index)] = std::move(value);
}

namespace {

std::optional<std::string> Decimal(numcore::NumCore& engine, CellOp op, const std::string& display,
                                   const std::string& cell) {
    std::string r;
    if (op == CellOp::Add) {
        r = engine.SummIn(display, cell, false, false);
    } else {
        r = engine.MinusIn(cell, display, false);
    }
    if (engine.LastStatus() != numcore::OperationStatus::Ok) return std::nullopt;
    return r;
}

// The exact engines compute on whatever they are given, so an error text or a lone "-" on
// the display would end up in the cell as a made-up number.
bool ExactOperand(const std::string& text) { return text.empty() || numcore::NumCore::IsNumber(text); }

std::optional<std::string> CellResult(PanelGlobals& g, CellOp op, std::size_t k) {
    const std::string& cell = g.MemoryCells[k];
    const std::string& display = g.DisplayText;
    if (g.TypeNum == 0) return Ordinary(g, op, g.DisplayOperand(), cell);
    if (!ExactOperand(display) || !ExactOperand(cell)) return std::nullopt;
    std::optional<std::string> r;
    if (g.TypeNum == 2) {
        numcore::NumCoreBin& bin = g.MemoryBinEngine();
        // A cell sum rounds as the calculation's own sums do.
        const UserSettings& o = g.Options();
        numcore::GiveCutPlaces({o.DevCount, o.RadCount, o.LogCount}, bin);
        r = Base256(bin, op, display, cell);
    } else {
        r = Decimal(g.Engine(), op, display, cell);
    }
    // The cell keeps only the digits the two bounds leave right, and its own bound.
    numcore::bound::Bound kept;
    if (r) *r = g.Justified(std::move(*r), numcore::bound::Sum(g.DisplayBound(), g.CellBound(k)), &kept);
    if (r) {
        if (g.MemoryBounds.size() < g.MemoryCells.size()) g.MemoryBounds.resize(g.MemoryCells.size());
        g.MemoryBounds[k] = kept;
    }
    return r;
}

}  // namespace

bool GroupPanel::AddDisplayToCell(std::int32_t k) {
    if (!ValidMemoryIndex(k)) {
        LogProblem("GroupPanel: memory cell " + std::to_string(k) + " does not exist");
        return false;
    }
    auto& cell = globals_.MemoryCells[static_cast<std::size_t>(k)];
    const auto r = CellResult(globals_, CellOp::Add, static_cast<std::size_t>(k));
    if (!r) {
        LogProblem("GroupPanel: the sum of the display " + globals_.DisplayText + " and cell " +
                   std::to_string(k) + " (" + cell + ") could not be formed; the cell is kept");
        return false;
    }
    cell = *r;
    return true;
}

bool GroupPanel::SubtractDisplayFromCell(std::int32_t k) {
    if (!ValidMemoryIndex(k)) {
        LogProblem("GroupPanel: memory cell " + std::to_string(k) + " does not exist");
        return false;
    }
    auto& cell = globals_.MemoryCells[static_cast<std::size_t>(k)];
    const auto r = CellResult(globals_, CellOp::Subtract, static_cast<std::size_t>(k));
    if (!r) {
        LogProblem("GroupPanel: the display " + globals_.DisplayText + " could not be taken from cell " +
                   std::to_string(k) + " (" + cell + "); the cell is kept");
        return false;
    }
    cell = *r;
    return true;
}

}  // namespace tallixp
