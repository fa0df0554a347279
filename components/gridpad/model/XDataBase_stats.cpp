// The table model's statistics over selected cells and its column extremes.
#include "components/gridpad/model/XDataBase.h"
#include "components/gridpad/stats/ColumnPlot.h"
#include "components/shared/HarmonicMean.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/MemberBound.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace gridpad {

std::string XDataBase::Calculate(const std::vector<CellRange>& Sel, int Index) {
    lastGathered_ = 0;
    lastLeftOut_ = 0;
    lastCalculationError_ = 0;
    lastCalculationCancelled_ = false;
    if (currentTable_.empty() || Index < 1 || Index > 14) return {};
    if (!res_.IsOpen()) ReopenQuietly();
    if (!res_.IsOpen()) return {};
    commonkit::StringList values;
    for (const CellRange& r : Sel)
        for (long long c = r.StartColumn; c <= r.FinishColumn; ++c)
            for (long long row = r.StartRow; row <= r.FinishRow; ++row) {
                // Cells outside the table shown now (a selection made on another) are left out.
                if (row < 1 || row > res_.RecordCount() || c < 1 || c > static_cast<long long>(res_.FieldCount()))
                    continue;
                // RULED: an empty cell or one holding no number is no value of the set (counting
                // it as 0 gave a wrong mean); how many were left out is told with the result.
                std::string text = res_.At(row - 1, static_cast<std::size_t>(c - 1)).value_or(std::string());
                components::ToPoint(text);
                if (numcore::NumCore::IsNumber(text)) values.Add(text);
                else ++lastLeftOut_;
            }
    lastGathered_ = values.Count();
    // Only a sum and a product have a value over no numbers.
    if (lastGathered_ == 0 && Index != 7 && Index != 9) return {};
    numcore::NumCore& e = *func_;
    // A cancel belongs to the calculation it was asked for, not to the next one.
    if (!e.Active().empty()) e.Active("");
    const bool exact = e.NumberType() != numcore::Normal;
    const auto compute = [&]() -> std::string {
        switch (Index) {
            case 1: return exact ? e.CalcNOCIn(values) : e.CalcNOC(values);
            case 2: return exact ? e.CalcNODIn(values) : e.CalcNOD(values);
            case 3: return exact ? e.GeoMIDIn(values) : e.GeoMid(values);
            case 4: return values.Item(exact ? e.MaxNumIn(values) : e.MaxNum(values));
            case 5: return e.MidIn(values);
            case 6: return values.Item(exact ? e.MinNumIn(values) : e.MinNum(values));
            case 7: return e.MuchAll(values);
            case 8: return exact ? e.MultinomIn(values) : e.Multinom(values);
            case 9: return e.SummAll(values);
            case 10: return e.SummQuadroMiddle(values);
            case 11: return e.Median(values);
            // RULED: the harmonic mean is n / sum(1/x), as its name says, not the engine's mean of
            // the reciprocals.
            case 12: return components::HarmonicMean(e, values);
            case 13: return e.StandartOutGeneral(values);
            default: return e.MiddleOutToMid(values);
        }
    };
    std::string result;
    try {
        result = compute();
        // The exact modes show the digits the result's bound leaves right, as the formula line
        // does: the quotients, roots and cut products inside it are computed again finer. The
        // whole divisors, the extremes and the sum are exact as they stand.
        if (exact && e.LastStatus() == numcore::OperationStatus::Ok && Index != 1 && Index != 2 && Index != 4 &&
            Index != 6 && Index != 9)
            result = numcore::memberbound::ShownExact(e, [&](const numcore::memberbound::Args&) { return compute(); },
                                                      result)
                         .text;
    } catch (const platform::RuntimeError& failure) {
        // A division by zero or an overflow the member does not trap: no answer, and why.
        lastCalculationError_ = failure.Number();
        return {};
    }
    // A failure the engine traps itself (a division by zero in exact mode) is told as well.
    if (e.LastStatus() == numcore::OperationStatus::Error) lastCalculationError_ = e.LastErrorNumber();
    lastCalculationCancelled_ = e.LastStatus() == numcore::OperationStatus::Cancelled;
    if (lastCalculationCancelled_) e.Active("");
    // A failed or cancelled run has no answer, even when its text reads as zero.
    if (e.LastStatus() != numcore::OperationStatus::Ok) return {};
    // RULED: the exact members give zero as empty text, which the window takes for no result
    // (the sum of 7 and -7 showed nothing and could not be inserted): it is the number 0.
    if (result.empty()) return "0";
    // The ordinary mode shows its number as the formula line does: past 15 whole digits in the
    // exponent form, not with zeros its double does not hold.
    return exact ? result : numcore::bound::DisplayForm(std::move(result));
}

void XDataBase::CancelCalculation() { func_->Active("STOP"); }

XDataBase::FieldValues XDataBase::ValuesOfField(const std::string& FieldName) {
    res_.Close();
    res_.Reopen();
    const std::size_t f = res_.FieldIndex(FieldName);
    FieldValues out;
    for (long long r = 0; r < res_.RecordCount(); ++r) {
        const db::Value& v = res_.At(r, f);
        out.values.push_back(&v);
        const std::string trimmed = v ? TrimBlanks(*v) : std::string();
        if (trimmed.empty()) continue;
        (numcore::NumCore::IsNumber(trimmed) ? out.numbers : out.texts) = true;
    }
    return out;
}

bool XDataBase::FieldHoldsText(const std::string& FieldName) {
    try {
        return ValuesOfField(FieldName).texts;
    } catch (const db::DbError&) {
        return false;
    }
}

std::string XDataBase::ExtremeOfField(const std::string& FieldName, bool largest) {
    try {
        const auto [values, numbers, texts] = ValuesOfField(FieldName);
        if (values.empty()) return {};
        // The largest value is the one of the largest leading number, in any column.
        if (largest) {
            std::string best = values[0]->value_or(std::string());
            for (std::size_t r = 1; r < values.size(); ++r)
                if (platform::Val(best) < platform::Val(values[r]->value_or(std::string())))
                    best = values[r]->value_or(std::string());
            return best;
        }
        // RULED: the smallest of a column of numbers is the smallest number (3, 7, 9, 10 spans 3
        // to 10, where text order gave "10"); only a column holding text is ordered as text.
        // Empty cells are no value.
        if (numbers && !texts) {
            const db::Value* best = nullptr;
            for (const db::Value* v : values) {
                if (!*v || TrimBlanks(**v).empty()) continue;
                if (!best || platform::Val(**v) < platform::Val(**best)) best = v;
            }
            return best ? **best : std::string();
        }
        std::string best = values[0]->value_or(std::string());
        for (std::size_t r = 1; r < values.size(); ++r)
            if (const db::Value& v = *values[r]; v && *v < best) best = *v;
        return best;
    } catch (const db::DbError&) {
        return {};
    }
}

std::string XDataBase::MaxValueOfField(const std::string& FieldName) { return ExtremeOfField(FieldName, true); }

std::string XDataBase::MinValueOfField(const std::string& FieldName) { return ExtremeOfField(FieldName, false); }

}  // namespace gridpad
