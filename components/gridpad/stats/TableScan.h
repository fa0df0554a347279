#pragma once
// Reading a table back out of a picture of lines: at each x from the start to the end value in
// the given steps, each column's value is the y of the first pixel of its colour met from the
// top edge, the picture's both axes spanning the start to the end value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/gridpad/model/TableFiles.h"

namespace gridpad {

struct ScanSettings {
    std::vector<std::string> Columns;
    std::vector<std::uint32_t> Colours;  // 0x00BBGGRR, one per column
    double Begin = 0, End = 0, Step = 0;
};

enum class ScanRefusal { None, NoColumns, NoStep, NoRange };

// The table the scan reads from a picture of width x height pixels, pixel(column, row) giving
// a colour value. A column whose colour is missing at an x gets an empty field in its place;
// an x where no colour occurs gives no record. None, with the reason, without columns, with a
// step of 0 or with the end equal to the start.
std::optional<TableText> ScanPicture(const ScanSettings& settings, int width, int height,
                                     const std::function<std::uint32_t(int, int)>& pixel, ScanRefusal& why);

// The table file of a scan: the own XML table form with ";" between values.
std::optional<std::string> WriteScannedTable(const TableText& table);

}  // namespace gridpad
