#pragma once
// The files other programs hand values back in (calcs.ini, tunits.ini in the data folder): taken
// away whole before they are read, so a value written while one is being read is never lost,
// and checked before anything reaches the display. Both main windows poll through these.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tallixp {

// The bytes of a hand-back file, which is gone from its place afterwards: it is renamed to a
// name of this process first, so a writer's later rename makes a new file that the next poll
// takes. Nothing when there is no file or it is empty (checked without opening it, so an idle
// poll stays cheap). An empty file is left where it is. A copy that an ended process took and
// never removed is read at the first look at the file when no newer file is there, and removed.
std::optional<std::string> TakeHandBackFile(const std::filesystem::path& file);

// The number of a calcs.ini ("Type=<source>", "Result=<number>"), the comma read as the point;
// nothing when the second line is no "Result=" with a number.
std::optional<std::string> HandBackResult(const std::string& bytes);

// A unit conversion of a tunits.ini: from-unit index, to-unit index and unit kind.
struct UnitsHandBack {
    std::int16_t from = 0;
    std::int16_t to = 0;
    std::string kind;
};

// Nothing, with the reason in *why, when lines are missing or an index is out of range.
std::optional<UnitsHandBack> HandBackUnits(const std::string& bytes, std::string* why = nullptr);

}  // namespace tallixp
