/*
 * Turns a tariff into the text of a tariff file, and the lines of such a file back into a tariff.
 * Writer and reader both walk the day kinds in the order of kDayKinds and take the holiday dates
 * last, so a change to the order of sections must be made in both. The reader stops with a fault
 * and no tariff when the structure is broken; of the values it reads, it checks just the band
 * hours.
 */
#include "components/fracto/tariffs/TarifFile.h"

#include <cstdlib>

#include "components/shared/NumberText.h"

namespace fracto {

namespace {

constexpr const char* kHeader = "Tallix Script Settings";
constexpr const char* kKind = "Tarif Savers";
constexpr const char* kDaysSection = "HolyDays";

}  // namespace

std::string TarifFileText(const TarifItem& tarif, const std::string& name) {
    std::string text = std::string(kHeader) + "\r\n" + kKind + "\r\nName=" + name + "\r\n";
    for (DayKind kind : kDayKinds) {
        text += std::string("/") + DayKindName(kind) + "\r\n";
        // A band line reads "8-18=1.5", which ReadTarifFile splits at "-" and then at "=".
        for (const TarifBand& band : tarif.Bands(kind).Entries())
            if (band) text += BandText(*band) + "=" + band->Cena() + "\r\n";
        text += std::string("\\") + DayKindName(kind) + "\r\n";
    }
    text += std::string("/") + kDaysSection + "\r\n";
    for (std::size_t i = 1; i <= tarif.HolyDayCount(); ++i) text += tarif.HolyDayItem(i) + "\r\n";
    return text + "\\" + kDaysSection + "\r\n";
}

// "7,5" counts as 7.5 and passes; "24.5" is out of range, "8h" holds a letter and "-" alone has no
// digit, so these fail.
bool IsBandHour(const std::string& text) {
    if (text.empty()) return true;
    // The whole text a plain decimal number: no NaN, no infinity, nothing after it.
    std::size_t i = text[0] == '-' ? 1 : 0, digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++digits;
        else if ((text[i] == '.' || text[i] == ',') && !point) point = true;
        else return false;
    }
    if (digits == 0) return false;
    std::string dotted = text;
    for (char& c : dotted)
        if (c == ',') c = '.';
    const double hour = std::strtod(dotted.c_str(), nullptr);
    return hour >= -1 && hour <= 24;
}

TarifFileRead ReadTarifFile(const std::vector<std::string>& lines) {
    TarifFileRead read;
    std::size_t at = 0;
    const auto next = [&]() -> const std::string* { return at < lines.size() ? &lines[at++] : nullptr; };
    const auto fail = [&](TarifFileFault fault) {
        read.Fault = fault;
        read.Tarif.reset();
        return read;
    };
    const std::string* line = next();
    if (!line || *line != kHeader) return fail(TarifFileFault::NotSettings);
    line = next();
    if (!line || *line != kKind) return fail(TarifFileFault::Structure);
    line = next();
    if (!line || line->compare(0, 5, "Name=") != 0) return fail(TarifFileFault::Structure);
    read.Tarif = std::make_shared<TarifItem>();
    // The name is taken unchecked and may be empty; TarifBook::Add checks it.
    read.Tarif->NameOf(line->substr(5));
    // Every section's lines up to its closing line; false when the file ends first.
    const auto section = [&](const std::string& name, auto&& take) {
        const std::string* open = next();
        if (!open || *open != "/" + name) return false;
        for (const std::string* l = next(); l; l = next()) {
            if (*l == "\\" + name) return true;
            take(*l);
        }
        return false;
    };
    for (DayKind kind : kDayKinds) {
        const bool whole = section(DayKindName(kind), [&](const std::string& l) {
            std::size_t p = 1;
            std::string begin = components::GetToken(l, p, "-", true, 0, true);
            std::string ends = components::GetToken(l, p, "=", true, 0, true);
            std::string cena = components::GetToken(l, p, " ", true, 0, true);
            // The first bad band of a section is the one noted. Reading goes on to the closing
            // line, since take cannot stop the section, and the fault is raised after that.
            if (read.BadLine == 0 && (!IsBandHour(begin) || !IsBandHour(ends))) {
                read.BadLine = at;
                read.BadText = l;
            }
            read.Tarif->Bands(kind).Add(MakeBand(std::move(begin), std::move(ends), std::move(cena)));
        });
        if (!whole) return fail(TarifFileFault::Structure);
        if (read.BadLine != 0) {
            const std::size_t badLine = read.BadLine;
            std::string badText = read.BadText;
            fail(TarifFileFault::Structure);
            read.BadLine = badLine;
            read.BadText = std::move(badText);
            return read;
        }
    }
    // Dates are taken as they stand, and lines after this section's closing line are not looked
    // at.
    if (!section(kDaysSection, [&](const std::string& l) { read.Tarif->AddHolyDay(l); }))
        return fail(TarifFileFault::Structure);
    return read;
}

}  // namespace fracto
