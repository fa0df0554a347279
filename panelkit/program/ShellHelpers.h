#pragma once
// Helpers of the main program's shared module: the plug-in and key-sound lists the start-up
// loads, an environment lookup, angle conversions and small number-text helpers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "panelkit/program/Global.h"

namespace tallixp {

// An angle split into degrees, minutes, seconds and thousandths of a second.
struct DegreesParts {
    std::int32_t Degrees = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    std::int32_t Thousandths = 0;
    bool operator==(const DegreesParts&) const = default;
};

// Fills PluginCommands (plug-in folder, "/", program file) and PluginTitles from
// Software\Tallix\Settings\Plugins, values "1", "2" ... up to the first empty one.
void LoadPluginsList(Global& g);
// The menu title of plug-in Index (from 1): for a shipped plug-in its name in the language
// table, else the title stored with it.
std::string PluginTitle(const Global& g, long long Index);

// The program a plug-in command stands for: the command itself when it names a file; else the
// program of its bare file name beside the suite's executables (programFolder), where the build
// and an install put the plug-in programs; else the command unchanged.
std::string PluginProgram(const std::string& command, const std::filesystem::path& programFolder);

// With key sounds on and a scheme named, refills KeySounds from the scheme's XML: per child of
// the root, key = attribute "id", value = the sounds folder, "/", attribute "file". A scheme
// that is missing or cannot be read is reported ("Error loading of sound scheme!") and leaves
// KeySounds as it was; the start goes on.
void LoadSoundScheme(Global& g);

// The value of the environment variable of exactly that name; empty when there is none.
std::string GetEnvironment(std::string_view Name);

// 1-based position of the first character of text, from Start on, that is one of chars; 0 when
// none is (or either text is empty, or Start lies outside the text).
std::int32_t FindAnyChar(std::string_view text, std::string_view chars, std::int32_t Start);

// "<form name> size, bytes: 0".
std::string FormSizeText(std::string_view formName);

// Results kept in single precision, with pi the value of piText (the engine's PiValue).
DegreesParts RadiansToDegrees(float angle, std::string_view piText);
float DegreesToRadians(const DegreesParts& parts, std::string_view piText);

// Trims blanks at both ends and turns every "," into "."; the result is also left in Text.
std::string NormalizeNumberText(std::string& Text);
// Gives the text back unchanged.
std::string CheckExponent(const std::string& Text);

// Text read as a number wherever the calculator takes one in (the clipboard, number files, the
// formula line's answer): trimmed, "," read as ".", a leading "+" dropped, and exponent form
// ("1.60693804425899E+60", "2.5e-3") written out in plain digits, so the calculator takes back
// what it writes. Nothing when the text is no number.
std::optional<std::string> ReadNumberText(std::string Text);
// A text for a message that names what was refused: control characters shown as "?", cut
// after 60 characters with "...".
std::string QuotedInput(std::string_view Text);

}  // namespace tallixp
