#pragma once
// The tariff file (".tsc", kind "Tarif Savers"): "Tallix Script Settings", "Tarif Savers",
// "Name=" and the name, then the sections "/WeekDay", "/RestDay", "/HolyDay" of band lines
// "begin-end=price" and "/HolyDays" of holiday dates, each closed by its "\" line, always all
// four. Lines end with CR LF.
#include <memory>
#include <string>
#include <vector>

#include "components/fracto/tariffs/TarifItem.h"

namespace fracto {

std::string TarifFileText(const TarifItem& tarif, const std::string& name);

enum class TarifFileFault {
    None,
    NotSettings,  // the first line is not the settings-container header
    Structure,    // any other fault of the structure, a file that ends inside a section too
};

struct TarifFileRead {
    TarifFileFault Fault = TarifFileFault::None;
    std::shared_ptr<TarifItem> Tarif;  // with its name as the file gives it
    // A band line whose hours are no number, NaN or outside -1..24 (a Structure fault): its
    // number (from 1) and text; 0 for any other fault.
    std::size_t BadLine = 0;
    std::string BadText;
};

// A band's hour as the file may hold it: empty (as the band dialog stores an unset hour), or a
// number from -1 to 24.
bool IsBandHour(const std::string& text);

TarifFileRead ReadTarifFile(const std::vector<std::string>& lines);

}  // namespace fracto
