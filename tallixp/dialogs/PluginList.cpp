/*
 * Parses plug-in install files and keeps the user's numbered plug-in list in the registry. An
 * install text goes through ReadPluginInstall, which gives a row together with an error code, and
 * PluginInstallMessageKey turns that code into a message key; an accepted row can then go to
 * AppendPlugin. The caller's `rows` and the numbered values mirror each other: value n names
 * rows[n - 1]. AppendPlugin and RemovePlugin rely on this, so pass them the vector ReadPluginList
 * filled, without other changes.
 */
#include "tallixp/dialogs/PluginList.h"

#include "commonkit/registry/Registries.h"
#include "platform/TextCodec.h"
#include "platform/registry/PluginLoader.h"
#include "panelkit/program/Global.h"

namespace tallixp {

namespace fs = std::filesystem;

namespace {

std::string SubKey(const std::string& name) { return std::string(kPluginsKey) + "\\" + name; }

}  // namespace

// None gives an empty key. The switch has no default label, so a compiler can warn when a new
// error has no case here.
const char* PluginInstallMessageKey(PluginInstallError error) {
    switch (error) {
    case PluginInstallError::NotContainer: return "errTSC1";
    case PluginInstallError::NotPluginInstall: return "errTSCx1";
    case PluginInstallError::NoInstallSection: return "errTSCx2";
    case PluginInstallError::NoName: return "plgNoName";
    case PluginInstallError::BadFileName: return "plgBadFile";
    case PluginInstallError::None: break;
    }
    return "";
}

// Absolute forms are refused on the text itself, before the path is split: a leading slash of
// either kind, or a colon as second character as in "C:x". Only a whole part equal to ".." is
// refused, so "a..b" passes.
bool IsPluginFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.front() == '/' || fileName.front() == '\\') return false;
    if (fileName.size() > 1 && fileName[1] == ':') return false;
    const fs::path p{std::string(fileName)};
    for (const auto& part : p) {
        const std::string s = part.string();
        // Where "\" is no path separator it stays inside a part, so it is looked for here;
        // "sub/tool" passes on every platform.
        if (s == ".." || s.find('\\') != std::string::npos) return false;
    }
    return true;
}

PluginInstallRead ReadPluginInstall(std::string_view text) {
    PluginInstallRead out;
    const std::vector<std::string> lines = platform::SplitLines(text);
    // A line past the end reads as empty, so a short text fails the next header check instead of
    // indexing out of range.
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    if (line(0) != "Tallix Script Settings") return {PluginInstallError::NotContainer, {}};
    if (line(1) != "Plugin Install") return {PluginInstallError::NotPluginInstall, {}};
    if (line(2) != "/Install") return {PluginInstallError::NoInstallSection, {}};
    for (std::size_t i = 3; i < lines.size() && lines[i] != "\\Install"; ++i) {
        // Only the first "=" splits: "Name=A=B" gives the key "Name" and the value "A=B".
        const std::size_t eq = lines[i].find('=');
        if (eq == std::string::npos) continue;
        const std::string key = lines[i].substr(0, eq);
        std::string value = lines[i].substr(eq + 1);
        if (key == "Name") out.Plugin.Name = std::move(value);
        else if (key == "Caption") out.Plugin.Title = std::move(value);
        else if (key == "FileName") out.Plugin.FileName = std::move(value);
    }
    // An empty name would end the numbered list; a "\" would put the values on another key.
    if (out.Plugin.Name.empty() || out.Plugin.Name.find('\\') != std::string::npos)
        out.Error = PluginInstallError::NoName;
    else if (!IsPluginFileName(out.Plugin.FileName))
        out.Error = PluginInstallError::BadFileName;
    // With NoName or BadFileName the entries read so far stay in Plugin; the three header errors
    // return an empty row.
    return out;
}

PluginInstallRead ReadPluginInstallFile(const fs::path& file) {
    const auto text = platform::ReadTextFile(file);
    // A file that cannot be read is reported just like one with the wrong first line.
    if (!text) return {PluginInstallError::NotContainer, {}};
    return ReadPluginInstall(*text);
}

std::optional<fs::path> FindPluginProgram(std::string_view fileName, const std::string& configuredFolder) {
    if (!IsPluginFileName(fileName)) return std::nullopt;
    std::vector<fs::path> folders;
    if (!configuredFolder.empty()) folders.emplace_back(configuredFolder);
    for (const auto& f : platform::PluginFolders()) folders.push_back(f);
    for (const auto& folder : folders) {
        // The error code overload makes a missing or inaccessible folder count as no match; the
        // other overload would throw and end the search.
        std::error_code ec;
        const fs::path candidate = folder / std::string(fileName);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::vector<PluginRow> ReadPluginList(commonkit::Registries& reg) {
    std::vector<PluginRow> rows;
    for (int n = 1;; ++n) {
        const std::string name = reg.GetSettingString(commonkit::HKEY_CURRENT_USER, kPluginsKey, std::to_string(n), "");
        if (name.empty()) break;
        rows.push_back({name, reg.GetSettingString(commonkit::HKEY_CURRENT_USER, SubKey(name), "", ""),
                        reg.GetSettingString(commonkit::HKEY_CURRENT_USER, SubKey(name), "Title", "")});
    }
    return rows;
}

void AppendPlugin(commonkit::Registries& reg, std::vector<PluginRow>& rows, const PluginRow& plugin) {
    // The row is added first, because the new size is then its number: with two rows present, the
    // third is written as value "3". Rows of the same name share one subkey, where the later file
    // name and title replace the earlier.
    rows.push_back(plugin);
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, kPluginsKey, std::to_string(rows.size()), plugin.Name);
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, SubKey(plugin.Name), "", plugin.FileName);
    reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, SubKey(plugin.Name), "Title", plugin.Title);
}

void RemovePlugin(commonkit::Registries& reg, std::vector<PluginRow>& rows, std::size_t index) {
    if (index >= rows.size()) return;
    // All old numbers are blanked before the shorter list is written. Removing index 1 of three
    // rows blanks "1" to "3", then writes "1" and "2"; "3" stays empty and so ends the list for
    // ReadPluginList.
    for (std::size_t n = 1; n <= rows.size(); ++n)
        reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, kPluginsKey, std::to_string(n), "");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t n = 1; n <= rows.size(); ++n)
        reg.SaveSettingString(commonkit::HKEY_CURRENT_USER, kPluginsKey, std::to_string(n), rows[n - 1].Name);
}

}  // namespace tallixp
