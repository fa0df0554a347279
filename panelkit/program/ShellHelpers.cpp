/*
 * Turns stored settings and typed text into forms the program can use. The list loaders read their
 * settings through the Global they are given and fill its string lists; PluginTitle and
 * PluginProgram then interpret plug-in entries. ReadNumberText relies on NormalizeNumberText and
 * Mantissa to check the input, and on numcore::ToExtNum to expand an exponent before it tidies the
 * digits. The angle functions convert both ways, with pi supplied as text.
 */
#include "panelkit/program/ShellHelpers.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/xml/XMLData.h"
#include "numcore/engine/NumberText.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/registry/PluginLoader.h"

extern char** environ;

namespace tallixp {

using commonkit::HKEY_CURRENT_USER;

namespace {
// A folder with exactly one separator after it.
std::string FolderPrefix(std::string folder) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}
}  // namespace

void LoadPluginsList(Global& g) {
    // RegistrySettings must be set before this call.
    commonkit::Registries& reg = *g.RegistrySettings;
    const std::string folder = reg.GetSettingString(HKEY_CURRENT_USER, kPluginsKey, "", "");
    // Numbering must have no gaps: with values "1", "2" and "4", the loop stops at 3 and the
    // fourth is not read.
    for (int n = 1;; ++n) {
        const std::string name = reg.GetSettingString(HKEY_CURRENT_USER, kPluginsKey, std::to_string(n), "");
        if (name.empty()) break;
        std::string key(kPluginsKey);
        key += '\\';
        key += name;
        const std::string file = reg.GetSettingString(HKEY_CURRENT_USER, key, "", "");
        // Both lists get their entry in the same pass under the same key, which keeps their
        // positions in step. Entries are appended; nothing is cleared first.
        g.PluginCommands.Add(folder + "/" + file, name);
        g.PluginTitles.Add(reg.GetSettingString(HKEY_CURRENT_USER, key, "Title", ""), name);
    }
}

std::string PluginTitle(const Global& g, long long Index) {
    // The shipped plug-ins' names are entries of the table's plug-in texts.
    static constexpr std::pair<std::string_view, long long> kShipped[] = {{"SamplePlug", 7}, {"Benchmark", 8}};
    // The key, not the stored title, decides whether the plug-in is a shipped one. If the table,
    // its section or the entry's text is missing, the stored title is used.
    const std::string key = g.PluginTitles.Key(Index);
    for (const auto& [name, entry] : kShipped)
        if (key == name && g.LanguageTable)
            if (const auto& texts = g.LanguageTable->Plugins())
                if (std::string title = texts->Item(entry); !title.empty()) return title;
    return g.PluginTitles.Item(Index);
}

std::string PluginProgram(const std::string& command, const std::filesystem::path& programFolder) {
    std::error_code ec;
    // The error_code overload reports a failed file lookup as false instead of throwing.
    if (command.empty() || std::filesystem::is_regular_file(command, ec)) return command;
    // Either separator counts, so "plugs/a\\Bench" yields "Bench".
    const std::size_t slash = command.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? command : command.substr(slash + 1);
    // An empty programFolder would make the joined path relative to the current directory, so the
    // command is returned instead.
    if (!platform::IsBarePluginName(name) || programFolder.empty()) return command;
    const std::filesystem::path beside = programFolder / name;
    return std::filesystem::is_regular_file(beside, ec) ? beside.string() : command;
}

void LoadSoundScheme(Global& g) {
    if (!g.KeysSchemeEnabled || g.KeysScheme.empty()) return;
    commonkit::XMLData doc;
    bool loaded = false;
    try {
        loaded = doc.LoadXML(g.KeysScheme);
        if (!loaded && doc.ErrorMessage().empty()) doc.ErrorMessage("The sound scheme " + g.KeysScheme + " cannot be read.");
    } catch (const platform::RuntimeError&) {
        doc.ErrorMessage("The sound scheme " + g.KeysScheme + " does not exist.");
    }
    const auto& top = doc.Container();
    const auto root = loaded && top ? top->Item(1) : nullptr;
    if (!loaded || !root) {
        platform::ShowMessage(doc.ErrorMessage(), "Error loading of sound scheme!", platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
        return;
    }
    // Cleared only after the file has loaded and a root was found, so a failed load keeps the old
    // sounds. A root without children leaves the list empty.
    g.KeySounds.Clear();
    const std::string prefix =
        FolderPrefix(g.SoundsFolder.empty() ? platform::DataDir().string() : g.SoundsFolder);
    const auto& children = root->Container();
    if (!children) return;
    for (std::size_t i = 1; i <= children->Count(); ++i) {
        const auto tag = children->Item(static_cast<long long>(i));
        if (!tag) continue;
        const auto& attrs = tag->Attributes();
        g.KeySounds.Add(prefix + attrs->CaptionFromKey("file"), attrs->CaptionFromKey("id"));
    }
}

std::string GetEnvironment(std::string_view Name) {
    for (char** e = environ; e && *e && **e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (!eq) continue;
        // The whole name before the first "=" must match, so "PATH" does not find "PATHEXT". The
        // value may itself contain "=": "A=b=c" gives "b=c" for "A".
        if (std::string_view(*e, static_cast<std::size_t>(eq - *e)) == Name) return eq + 1;
    }
    return {};
}

std::int32_t FindAnyChar(std::string_view text, std::string_view chars, std::int32_t Start) {
    if (text.empty() || chars.empty() || Start < 1) return 0;
    // Start is 1-based and the index 0-based: searching "a+b" for "+-" from 1 stops at index 1 and
    // returns 2.
    for (std::size_t i = static_cast<std::size_t>(Start) - 1; i < text.size(); ++i)
        if (chars.find(text[i]) != std::string_view::npos) return static_cast<std::int32_t>(i + 1);
    return 0;
}

std::string FormSizeText(std::string_view formName) { return std::string(formName) + " size, bytes: 0"; }

// pi is read as a double; every intermediate value is then kept in a single-precision variable,
// which is where the thousandths differ from exact arithmetic (1 radian: 808, not 806).
DegreesParts RadiansToDegrees(float angle, std::string_view piText) {
    const double pi = platform::Val(piText);
    DegreesParts p;
    if (pi == 0) return p;  // no usable pi: no angle
    float x = static_cast<float>(static_cast<double>(angle) * 180.0 / pi);
    // The cast cuts toward zero and the remainder keeps its sign, so -1.5 degrees becomes -1
    // degree and -30 minutes.
    p.Degrees = static_cast<std::int32_t>(x);
    x = static_cast<float>((static_cast<double>(x) - p.Degrees) * 60.0);
    p.Minutes = static_cast<std::int32_t>(x);
    x = static_cast<float>((static_cast<double>(x) - p.Minutes) * 60.0);
    p.Seconds = static_cast<std::int32_t>(x);
    x = static_cast<float>((static_cast<double>(x) - p.Seconds) * 1000.0);
    p.Thousandths = static_cast<std::int32_t>(x);
    return p;
}

float DegreesToRadians(const DegreesParts& parts, std::string_view piText) {
    const double pi = platform::Val(piText);
    // Folds the smallest unit into the next larger one, rounding to single precision each time. 57
    // degrees 30 minutes becomes 57.5, about 1.00356 radians. Signed parts simply add up, so a
    // negative angle needs the sign on each nonzero part.
    const float s = static_cast<float>(parts.Thousandths / 1000.0 + parts.Seconds);
    const float m = static_cast<float>(s / 60.0 + parts.Minutes);
    const float d = static_cast<float>(m / 60.0 + parts.Degrees);
    return static_cast<float>(pi * d / 180.0);
}

std::string NormalizeNumberText(std::string& Text) {
    // Only spaces are trimmed; tabs and line ends stay, and ReadNumberText then refuses them.
    const auto first = Text.find_first_not_of(' ');
    if (first == std::string::npos) {
        Text.clear();
        return Text;
    }
    std::string out = Text.substr(first, Text.find_last_not_of(' ') - first + 1);
    for (char& c : out)
        if (c == ',') c = '.';
    Text = out;
    return out;
}

std::string CheckExponent(const std::string& Text) { return Text; }

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Digits, optionally "." and more digits (at least one digit in all), from `at`; the end of them.
std::size_t Mantissa(std::string_view s, std::size_t at, bool& any) {
    while (at < s.size() && Digit(s[at])) any = true, ++at;
    // A point moves the position on but does not set any, so "5." and ".5" pass while "." alone is
    // refused.
    if (at < s.size() && s[at] == '.') {
        ++at;
        while (at < s.size() && Digit(s[at])) any = true, ++at;
    }
    return at;
}

}  // namespace

std::optional<std::string> ReadNumberText(std::string Text) {
    NormalizeNumberText(Text);
    if (!Text.empty() && Text.front() == '+') Text.erase(0, 1);
    const std::size_t sign = !Text.empty() && Text.front() == '-' ? 1 : 0;
    bool any = false;
    const std::size_t end = Mantissa(Text, sign, any);
    if (!any) return std::nullopt;
    // Without an exponent the text goes back as it stands, so "007" keeps its zeros.
    if (end == Text.size()) return Text;
    // Exponent form: the mantissa, "E" or "e", an optional sign and digits, nothing after.
    if (Text[end] != 'E' && Text[end] != 'e') return std::nullopt;
    std::size_t at = end + 1;
    if (at < Text.size() && (Text[at] == '+' || Text[at] == '-')) ++at;
    // Refuses "1E" and "1E+", which have no exponent digits, and "1E5x", which has something after
    // them.
    if (at == Text.size() || Text.find_first_not_of("0123456789", at) != std::string::npos) return std::nullopt;
    Text[end] = 'E';
    std::string plain;
    try {
        plain = numcore::ToExtNum(Text);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;  // an exponent past any length a number can have here
    }
    // Written out, "0.5E+1" reads "05." and "1.5E+1" "15.": the plain form has neither.
    if (!plain.empty() && plain.back() == '.') plain.pop_back();
    const std::size_t first = sign;
    // The search starts after a minus sign, so the zeros behind it are found too.
    const std::size_t lead = plain.find_first_not_of('0', first);
    if (lead == std::string::npos) {
        plain.resize(first);
        plain += '0';
    } else if (lead > first) {
        // One zero is kept before a point: "000.5" becomes "0.5", while "05" becomes "5".
        plain.erase(first, lead - first - (plain[lead] == '.' ? 1 : 0));
    }
    // Trailing zeros may go only after a point; otherwise "100" would shrink to "1". "0.000" loses
    // its zeros, then the bare point, and ends as "0".
    if (plain.find('.') != std::string::npos) {
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') plain.pop_back();
    }
    // Zero carries no sign here, so "-0.0E1" gives "0".
    if (plain == "-0") plain = "0";
    return plain;
}

std::string QuotedInput(std::string_view Text) {
    constexpr std::size_t kShown = 60;
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        // UTF-8 continuation bytes are not counted, so the limit is in characters and the cut
        // falls before a whole one. Exactly 60 characters pass uncut; the start of the 61st adds
        // the dots.
        if ((c & 0xC0) != 0x80 && chars++ == kShown) {
            out += "...";
            break;
        }
        out += c < 0x20 || c == 0x7F ? '?' : Text[i];
    }
    return "\"" + out + "\"";
}

}  // namespace tallixp
