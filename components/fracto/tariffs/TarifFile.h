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
};

TarifFileRead ReadTarifFile(const std::vector<std::string>& lines);

}  // namespace fracto
