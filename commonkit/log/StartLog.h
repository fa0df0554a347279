#pragma once
// The start log: timing lines of the program's start-up appended to start.log. The switch and
// the folder are set when a language table is created; until then nothing is written.
#include <filesystem>
#include <string>
#include <string_view>

namespace commonkit {

// Sets the library-wide switch and folder; an empty folder means the data folder.
void SetStartLog(bool on, std::filesystem::path folder = {});
bool StartLogOn();
std::filesystem::path StartLogPath();

// The switch as the setting gives it: value UseStartLog of Software\Tallix\Pro, read as text,
// is on when it reads as a number other than 0 (a missing value is empty, so off).
bool StartLogSwitch(std::string_view useStartLog);

// Appends "<text>, time: <ms> ms" with the millisecond counter as a signed 32-bit number.
// True when the line was written or the log is off; false (the reason in *error) on failure.
bool WriteStartLog(std::string_view text, std::string* error = nullptr);

}  // namespace commonkit
