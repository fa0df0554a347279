#include "components/gridpad/stats/TableScan.h"

#include <cmath>

#include "platform/Conversions.h"

namespace gridpad {

std::optional<TableText> ScanPicture(const ScanSettings& s, int width, int height,
                                     const std::function<std::uint32_t(int, int)>& pixel, ScanRefusal& why) {
    why = ScanRefusal::None;
    if (s.Columns.empty() || s.Colours.size() != s.Columns.size()) why = ScanRefusal::NoColumns;
    else if (s.Step == 0 || !std::isfinite(s.Step)) why = ScanRefusal::NoStep;
    else if (s.End == s.Begin || !std::isfinite(s.Begin) || !std::isfinite(s.End)) why = ScanRefusal::NoRange;
    if (why != ScanRefusal::None) return std::nullopt;

    TableText table;
    table.Names = s.Columns;
    if (width <= 0 || height <= 0) return table;
    const double span = s.End - s.Begin;
    // One pixel holds one colour, so each is read once: its value is the y of its top edge.
    const double rowHeight = span / height;
    // x is counted from the start so that many small steps do not drift past the end.
    const double slack = std::fabs(s.Step) * 1e-9;
    for (long long k = 0;; ++k) {
        const double x = s.Begin + static_cast<double>(k) * s.Step;
        if (s.Step > 0 ? x > s.End + slack : x < s.End - slack) break;
        if (s.Step < 0 || span < 0) break;  // a scan running backwards gives no records
        int column = static_cast<int>(std::floor((x - s.Begin) / span * width));
        if (column == width) column = width - 1;  // the end value is the picture's right edge
        TableRow record;
        bool any = false;
        for (std::size_t i = 0; i < s.Columns.size(); ++i) {
            std::optional<std::string> value;
            if (column >= 0 && column < width)
                for (int row = 0; row < height; ++row)
                    if (pixel(column, row) == s.Colours[i]) {
                        value = platform::FormatGeneral(s.Begin + row * rowHeight);
                        break;
                    }
            any = any || value.has_value();
            record.push_back(value ? *value : std::string());
        }
        if (any) table.Rows.push_back(std::move(record));
    }
    return table;
}

std::optional<std::string> WriteScannedTable(const TableText& table) { return WriteXmlTable(table, ';'); }

}  // namespace gridpad
