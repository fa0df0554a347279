#pragma once
// What one tick of a main window's display timer does to the display text, for both main
// windows: the visible part of a text longer than the display, the trimming of leading zeros,
// and the checked pick-up of the values other programs hand back (HandBack.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "panelkit/DisplayString.h"

namespace numcore {
class NumCore;
}

namespace tallixp {

// The scroll bar's range stops here; a longer text is shown but the tick ends after it, so no
// hand-back file is taken until the display is shorter again.
inline constexpr int kDisplayScrollMax = 32767;

struct DisplaySlice {
    std::string shown;
    int scrollMax = 0;
    // The display keeps what it shows (a text past the scroll range, scrolled to its end).
    bool keep = false;
    // The text is longer than the scroll range: the tick ends after the display.
    bool overLong = false;
};

// The `visible` characters of `text` from the scroll bar's position `scrollValue` (0-based), or
// the whole text when it fits.
DisplaySlice SliceDisplay(const std::string& text, int visible, int scrollValue);

// Leading zeros go ("0005" gives "5", all zeros give "0"), one zero stands before a leading point
// ("0.5"); a point just typed ("0.") and a lone sign stay as typed. True when the text changed.
bool NormaliseDisplay(std::string& display);

using ProblemLog = std::function<void(const std::string&)>;

// calcs.ini of the folder: the number result for the display; a file without one is removed and
// logged.
std::optional<std::string> PickUpResult(const std::filesystem::path& folder, const ProblemLog& log);
// tunits.ini of the folder: the display converted by the engine; a damaged file, or a conversion
// that does not exist, gives nothing, so the display stays (removed and logged).
std::optional<std::string> PickUpUnits(const std::filesystem::path& folder, const std::string& display,
                                       numcore::NumCore& engine, const ProblemLog& log);
// Both hand-backs of the folder taken into the display, the result first.
void PickUpHandBacks(const std::filesystem::path& folder, DisplayString& display, numcore::NumCore& engine,
                     const ProblemLog& log);

}  // namespace tallixp
