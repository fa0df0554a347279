/*
 * Finds the panel files on disk and settles which of them becomes the panel in use. The menu scan
 * checks only the header lines and fills three parallel lists, while a panel change and the
 * start-up have ReadPanelFile build a whole panel. Both resolve names against the folder
 * PanelFolder gives, and a successful change stores the default name that the next start-up reads.
 */
#include <algorithm>
#include <optional>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

std::filesystem::path PanelFolder(commonkit::Registries& settings) {
    const std::string folder = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "");
    if (folder.empty()) return platform::FindReadable("Panels");
    // Only a folder taken from the settings has its variables expanded; the shipped one is used as
    // FindReadable gives it.
    return std::filesystem::path(platform::ExpandFolderVars(folder));
}

std::string DefaultPanelName(commonkit::Registries& settings) {
    return settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default");
}

void DefaultPanelName(commonkit::Registries& settings, const std::string& fileName) {
    settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", fileName);
}

std::vector<std::filesystem::path> PanelFolderFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error-code forms keep a missing or unreadable folder from throwing: the loop then does
    // not run, and a failure midway ends it with the files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An error code of its own, so that one entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) files.push_back(it->path());
    }
    // The listing order of the file system is arbitrary; name order keeps the menu stable.
    std::sort(files.begin(), files.end());
    return files;
}

void ScanPanelFolder(const std::filesystem::path& folder, PanelsSmall& list, PanelGlobals& globals) {
    for (const auto& file : PanelFolderFiles(folder)) {
        const std::string path = file.string();
        platform::FileRefusal why = platform::FileRefusal::None;
        const auto lines = platform::ReadNamedTextLines(file, kPanelFileLimit, &why);
        if (!lines || lines->empty() || (*lines)[0] != kPanelSignature) {
            platform::Message m = NotPanelFileMessage(path);
            if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge)
                m.text += "\r\n" + commonkit::FileRefusedText(path, why, kPanelFileLimit);
            globals.TellPanelFault(file, m);
            continue;
        }
        // Gives what follows the key on line i, or nothing when the file is too short or the line
        // starts otherwise: "Version=1" gives "1", and a bare "Name=" gives an empty text, which
        // is accepted.
        const auto value = [&](std::size_t i, const std::string& key) -> std::optional<std::string> {
            if (lines->size() <= i) return std::nullopt;
            const std::string& line = (*lines)[i];
            if (line.compare(0, key.size(), key) != 0) return std::nullopt;
            return line.substr(key.size());
        };
        const auto version = value(1, "Version=");
        if (!version) {
            globals.TellPanelFault(file, DamagedPanelMessage());
            continue;
        }
        // Checked before name and caption, so a file of a higher version is reported as such even
        // when those lines differ.
        if (platform::Val(*version) > 1) {
            globals.TellPanelFault(file, WrongVersionMessage());
            continue;
        }
        const auto name = value(2, "Name=");
        const auto caption = value(3, "Caption=");
        if (!name || !caption) {
            globals.TellPanelFault(file, DamagedPanelMessage());
            continue;
        }
        // Appended together and only after the last check, which keeps entry k of the three lists
        // on the same file.
        list.Names()->Add(*name);
        list.Captions()->Add(*caption);
        list.FileNames()->Add(path);
    }
}

bool ChangePanel(std::unique_ptr<GroupPanel>& current, const std::string& fileName,
                 PanelGlobals& globals, commonkit::Registries& settings,
                 const PanelLibraryLoader& loader) {
    const std::filesystem::path chosen(fileName);
    // The menu gives full paths; a bare name is looked for in the panel folder.
    const auto path = chosen.has_parent_path() ? chosen : PanelFolder(settings) / chosen;
    // Comes before the read: a note left standing would keep TellPanelFault silent about an
    // unchanged file.
    globals.ForgetPanelFault(path);
    auto read = ReadPanelFile(path, globals, loader);
    if (!read.Panel) return false;
    // The old panel is destroyed here, so no pointer into it may be used after a successful
    // change.
    current = std::move(read.Panel);
    DefaultPanelName(settings, path.filename().string());
    return true;
}

std::unique_ptr<GroupPanel> LoadStartupPanel(PanelGlobals& globals, commonkit::Registries& settings,
                                             const PanelLibraryLoader& loader) {
    const auto folder = PanelFolder(settings);
    const std::string name = DefaultPanelName(settings);
    std::filesystem::path tried;
    if (!name.empty()) {
        tried = folder / name;
        auto read = ReadPanelFile(tried, globals, loader);
        if (read.Panel) return std::move(read.Panel);
    }
    // The fallback is quiet: the user has been told about the default panel, not about every
    // other file of the folder.
    for (const auto& file : PanelFolderFiles(folder)) {
        // An empty `tried` (no default name) matches no file, so nothing is skipped then.
        if (file == tried) continue;
        auto read = ReadPanelFile(file, globals, loader, false);
        if (read.Panel) return std::move(read.Panel);
    }
    // With a default name set, its own refusal has been shown already; without one this is the
    // only message before the end.
    if (name.empty()) globals.HostOrDefault().ShowMessage(NotPanelFileMessage(folder.string()));
    globals.HostOrDefault().ExitProgram();
    return nullptr;
}

}  // namespace tallixp
