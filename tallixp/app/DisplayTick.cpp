/*
 * Works out what the display shows on a timer tick and takes in results left by other programs.
 * SliceDisplay only computes and NormaliseDisplay edits the text in place, while the pick-ups take
 * a file from the folder and return a value or nothing. A refused hand-back leaves the display as
 * it was.
 */
#include "tallixp/app/DisplayTick.h"

#include <algorithm>
#include <limits>

#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/HandBack.h"
#include "panelkit/ButtonItem.h"

namespace tallixp {

DisplaySlice SliceDisplay(const std::string& text, int visible, int scrollValue) {
    DisplaySlice s;
    const int len = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    visible = std::max(1, visible);
    auto window = [&] {
        // The start is held between 0 and len, because substr throws for a start past the end.
        const auto from = static_cast<std::size_t>(std::clamp(scrollValue, 0, len));
        return text.substr(from, static_cast<std::size_t>(visible));
    };
    if (len <= visible) {
        s.shown = text;
    } else if (len <= kDisplayScrollMax) {
        // With 100 characters and 20 visible the range ends at 80, where the window shows the last
        // 20.
        s.scrollMax = len - visible;
        s.shown = window();
    } else {
        s.scrollMax = kDisplayScrollMax;
        s.overLong = true;
        s.keep = scrollValue == kDisplayScrollMax;
        if (!s.keep) s.shown = window();
    }
    return s;
}

bool NormaliseDisplay(std::string& display) {
    const std::string before = display;
    if (display.empty()) display = "0";
    // A text ending in a point is left out, so that 0. can go on to become 0.5; a lone minus has
    // no digits to trim.
    if (display.back() != '.' && display != "-") display = numcore::NumCore::DelNullLeft(display);
    if (display.empty()) display = "0";
    display = WithLeadingZero(display);
    return display != before;
}

std::optional<std::string> PickUpResult(const std::filesystem::path& folder, const ProblemLog& log) {
    const auto bytes = TakeHandBackFile(folder / "calcs.ini");
    if (!bytes) return std::nullopt;
    // Taken either way: a damaged file must neither reach the display nor block later hand-backs.
    auto value = HandBackResult(*bytes);
    if (!value && log) log("calcs.ini held no number result and was removed");
    return value;
}

std::optional<std::string> PickUpUnits(const std::filesystem::path& folder, const std::string& display,
                                       numcore::NumCore& engine, const ProblemLog& log) {
    const auto bytes = TakeHandBackFile(folder / "tunits.ini");
    if (!bytes) return std::nullopt;
    std::string why;
    const auto units = HandBackUnits(*bytes, &why);
    if (!units) {
        if (log) log(why + " and was removed");
        return std::nullopt;
    }
    std::string result;
    try {
        result = engine.UnitsTrans(display, units->kind, units->from, units->to);
    } catch (const platform::RuntimeError&) {
        // A conversion that throws is treated like one that gives no text, so both end in the same
        // log line.
        result.clear();
    }
    // An unknown kind or unit keeps the value the user had.
    if (result.empty()) {
        if (log) log("tunits.ini named a unit conversion that does not exist: " + units->kind);
        return std::nullopt;
    }
    return result;
}

void PickUpHandBacks(const std::filesystem::path& folder, DisplayString& display, numcore::NumCore& engine,
                     const ProblemLog& log) {
    if (auto result = PickUpResult(folder, log)) display = std::move(*result);
    // Runs on the display as the line above left it: when both files are there, it is the new
    // result that gets converted.
    if (auto converted = PickUpUnits(folder, display, engine, log)) display = std::move(*converted);
}

}  // namespace tallixp
