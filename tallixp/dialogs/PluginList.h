#pragma once
// The plug-ins registered for the user (Software\Tallix\Settings\Plugins: values "1", "2" ... name
// the plug-ins up to the first empty one; a subkey per name holds the program file and the menu
// title) and the install files ("Plugin Install" settings containers) that describe a plug-in.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {
class Registries;
}

namespace tallixp {

struct PluginRow {
    std::string Name;
    std::string FileName;
    std::string Title;
};

// Why an install file is refused. The first three are the message keys of the language table.
enum class PluginInstallError { None, NotContainer, NotPluginInstall, NoInstallSection, NoName, BadFileName };
// The message key of an error.
const char* PluginInstallMessageKey(PluginInstallError error);

struct PluginInstallRead {
    PluginInstallError Error = PluginInstallError::None;
    PluginRow Plugin;  // Name, FileName and Title (the "Caption" entry)
};

// Reads an install file's text: the three header lines, then "Key=Value" entries (split at the
// first "=", untrimmed, last one wins, unknown keys ignored) up to "\Install" or the end. The
// plug-in needs a name fit for a key (no "\") and a program file inside the plug-in folders (a
// relative path without "..").
PluginInstallRead ReadPluginInstall(std::string_view text);
PluginInstallRead ReadPluginInstallFile(const std::filesystem::path& file);

// A program file an install file or the list may name: relative, no "..", not empty.
bool IsPluginFileName(std::string_view fileName);
// The program of a plug-in: the file in the configured plug-in folder, else in the plug-in
// folders of the data and the program folder; nothing when it is in none of them.
std::optional<std::filesystem::path> FindPluginProgram(std::string_view fileName, const std::string& configuredFolder);

std::vector<PluginRow> ReadPluginList(commonkit::Registries& reg);
// Registers the plug-in as the last of `rows` (which grows) and writes its key.
void AppendPlugin(commonkit::Registries& reg, std::vector<PluginRow>& rows, const PluginRow& plugin);
// Removes row `index` (from 0) from the numbered values; the plug-in's own key stays.
void RemovePlugin(commonkit::Registries& reg, std::vector<PluginRow>& rows, std::size_t index);

}  // namespace tallixp
