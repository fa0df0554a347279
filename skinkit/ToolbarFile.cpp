/*
 * Turns a toolbar file into what a skinned window shows: the buttons in file order, the path of
 * each picture, colour numbers and tool tips. The path that FindToolbarFile returns goes to
 * ReadToolbarFile, and both the path and the result then go to ToolbarPicturePath, since pictures
 * are looked up relative to the file. A file that fails to load gives an empty optional instead of
 * an exception. Nothing is kept between calls.
 */
#include "skinkit/ToolbarFile.h"

#include <exception>
#include <system_error>

#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLTagData.h"
#include "platform/Folders.h"
#include "skinkit/model/SkinFiles.h"

namespace skinkit {

namespace {

// An element without any attributes has no list, so the null check makes it read the same as an
// empty value.
std::string Attribute(commonkit::XMLTagData& tag, const std::string& name) {
    const commonkit::StringList* attributes = tag.AttributesIfAny();
    return attributes ? attributes->CaptionFromKey(name) : std::string();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a run of hexadecimal digits; a run holding anything else is 0.
std::uint32_t HexValue(const std::string& digits) {
    // Two digits at a time come from HexToColor, so the sum stays within a byte: "8F" gives 8 * 16
    // + 15 = 143.
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return 0;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

}  // namespace

std::optional<ToolbarFile> ReadToolbarFile(const std::filesystem::path& file) {
    commonkit::XMLData xml;
    try {
        if (!xml.LoadXML(file.string()) || !xml.Container()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Containers count from 1 here, which is also why the loop below runs up to and including
    // Count().
    const auto top = xml.Container()->Item(1);
    if (!top) return std::nullopt;
    ToolbarFile out;
    out.Folder = Attribute(*top, "folder");
    if (const auto& children = top->Container()) {
        for (std::size_t k = 1; k <= children->Count(); ++k) {
            const auto child = children->Item(static_cast<long long>(k));
            if (!child) continue;
            // Entries with missing attributes are kept with empty strings, because ToolbarTips
            // hands out texts by position.
            out.Entries.push_back({Attribute(*child, "name"), Attribute(*child, "file"), Attribute(*child, "maskcolor")});
        }
    }
    return out;
}

std::string ToolbarPicturePath(const std::filesystem::path& toolbarFile, const ToolbarFile& file,
                               const ToolbarEntry& entry) {
    if (entry.File.empty()) return (toolbarFile.parent_path() / "").string();
    return commonkit::SkinPicturePath(toolbarFile.parent_path() / "",
                                      file.Folder.empty() ? entry.File : file.Folder + "/" + entry.File);
}

std::filesystem::path FindToolbarFile(const std::string& settingsFolder, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string file = name.empty() ? std::string(kDefaultToolbarFile) : name;
    // The setting must be a bare file name; either kind of slash is refused on every platform.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..") return {};
    std::vector<fs::path> folders;
    const std::string own = platform::ExpandFolderVars(settingsFolder);
    if (!own.empty()) folders.push_back(fs::path(own) / "Toolbar");
    folders.push_back(platform::ProgramDir() / "Toolbar");
    for (const fs::path& dir : folders) {
        // With the error code, an unreadable folder counts as not holding the file and the search
        // goes on.
        std::error_code ec;
        if (fs::is_regular_file(dir / file, ec)) return dir / file;
    }
    return {};
}

// "FF8000" gives red 255, green 128, blue 0, so 0x000080FF; "FF" is padded to "0000FF" and gives
// 0xFF0000. One bad digit makes its whole pair 0.
std::uint32_t HexToColor(const std::string& text) {
    std::string padded = text;
    if (padded.size() < 6) padded.insert(0, 6 - padded.size(), '0');
    const std::uint32_t red = HexValue(padded.substr(0, 2));
    const std::uint32_t green = HexValue(padded.substr(2, 2));
    const std::uint32_t blue = HexValue(padded.substr(padded.size() - 2));
    return red | (green << 8) | (blue << 16);
}

std::vector<std::string> ToolbarTips(const commonkit::ToolBoxItem& texts, const std::vector<ToolbarEntry>& entries) {
    // A list never sized has no slot at all.
    const auto text = [&texts](long long slot) -> std::string {
        try {
            return texts.Item("-", slot);
        } catch (const std::exception&) {
            return {};
        }
    };
    // The count serves as the highest slot number, so slots run from 0 to last inclusive.
    const long long last = static_cast<long long>(texts.Count());
    const auto keyed = [&](const std::string& name) -> long long {
        if (name.empty()) return -1;
        for (long long slot = 0; slot <= last; ++slot) {
            try {
                if (texts.Key(slot) == name) return slot;
            } catch (const std::exception&) {
                return -1;
            }
        }
        return -1;
    };
    std::vector<std::string> tips;
    long long slot = 0;
    for (const ToolbarEntry& entry : entries) {
        // A keyed button leaves the running slot where it is, so the next button without a key
        // carries on from there.
        if (const long long own = keyed(entry.Name); own >= 0) {
            tips.push_back(text(own));
            continue;
        }
        while (slot < last && text(slot) == "-") ++slot;
        // With texts "Open", "-", "Save" and three buttons without keys, the tips are "Open",
        // "Save" and an empty string.
        tips.push_back(slot <= last ? text(slot) : std::string());
        ++slot;
    }
    return tips;
}

}  // namespace skinkit
