#pragma once
// Saved calculations (.smc): a long exact calculation paused by the progress window leaves the
// engine's pause record, which the window moves to the file the user named; resuming reads it
// back and lets the panel's own engine continue from the saved state.
//
// The file, as the engine writes it: line 1 the operation and its arguments, as in
// "DevideIn (1,3,100)"; line 2 the intermediate state; line 3 the step reached; line 4 the
// seal over lines 1-3 (NumCore::PauseSeal). Files written before the seal have three lines.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallixp {

class GroupPanel;

// RULED: a saved calculation is read only up to 256 MiB: the engine's largest state (a product of
// 10^8 digits with a mark for each multiplier digit) and its operands' line fit within it, and a
// larger file would hold the window and its memory before anything could tell it.
inline constexpr std::size_t kSavedCalculationLimit = std::size_t{256} << 20;

struct SavedCalculation {
    std::string Operation;
    std::vector<std::string> Arguments;
    std::string MidResult;
    std::string StepCalculate;
};

// Reads a saved-calculation file; nothing (and the reason in *why) when it is no regular file or
// larger than kSavedCalculationLimit, cannot be read, has not the three lines of one, or its seal
// does not match them.
std::optional<SavedCalculation> ReadSavedCalculation(const std::filesystem::path& file, std::string* why = nullptr);

// Resumes the calculation of panel.SaverCalcFile() on the panel's engine, with the display
// timer of the main window stopped, and shows the result in the display. The record is proved
// first (NumCore::ProvePauseRecord); a file that cannot be resumed, an operation the resume does
// not know among them, is reported in one message naming the file and what does not fit.
// A resume that is cancelled, paused again or fails keeps the display as it was. Afterwards
// SaverCalcFile is empty and the display timer runs again, however the resume ended.
void LoadSaverCalc(GroupPanel& panel);

// The command line names a saved calculation: its last three characters are "smc", in any case.
bool IsSavedCalculationName(std::string_view commandLine);

// Resumes `file` in the progress window of the main window in use: the load-saved-calculation
// command of the main windows and a saved calculation named on the command line.
void StartSavedCalculation(GroupPanel& panel, std::string file);

// Moves the engine's pause file to `target`, replacing a file of that name by one rename, so
// the target is never missing or half written and no other file is touched. A target on
// another file system gets a copy beside it first, which is then renamed over it. False (with
// the reason) when the pause file is missing or empty or the move failed; nothing is changed then.
bool MoveSavedCalculation(const std::filesystem::path& pauseFile, const std::filesystem::path& target,
                          std::string* why = nullptr);

}  // namespace tallixp
