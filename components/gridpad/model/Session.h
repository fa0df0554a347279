#pragma once
// The values gridpad's windows and its table model share for the whole run: the start-up
// settings and the answers of the small dialogs.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gridpad {

struct Session {
    // The extra separator: joins copied cell values; one character, or empty for code 0.
    std::string CellSeparator;
    std::int32_t CurrentTypeNum = 0;
    // Kept and stored as the user chose it; no database opened here can use a login.
    bool UseLoginFlag = false;
    // Main window size in twips.
    float SavedWidth = 0;
    float SavedHeight = 0;
    // Whether the last add-column dialog added a column.
    bool FieldAdded = false;
};

}  // namespace gridpad
