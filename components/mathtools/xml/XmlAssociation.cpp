/*
 * Registers the program as a handler for the MIME type of a file extension and remembers the
 * extension. Add does its checks before it writes anything, then writes the desktop entry, the
 * MIME list, the registry verb and the list file, in that order; a failed file write stops it and
 * leaves the earlier writes in place. The desktop entry is rebuilt as a whole from the list in
 * memory, so Load, or UseList with a filled list, has to come before the first Add if earlier
 * associations are to stay in it.
 */
#include "components/mathtools/xml/XmlAssociation.h"

#include <cstdlib>
#include <set>

#include "commonkit/registry/ProgramPaths.h"
#include "commonkit/registry/Registries.h"
#include "platform/Files.h"

namespace mathtools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";
constexpr const char* kAddedSection = "[Added Associations]";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be made from null; unset
    // and empty look the same to the callers.
    return v ? v : "";
}

bool WriteWithFolder(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    // The error code is not looked at; the result is that of the write alone.
    fs::create_directories(file.parent_path(), ec);
    return platform::WriteFileAtomic(file, bytes);
}

// A line end at the very end of the text adds no empty line, but blank lines in between are kept:
// "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

bool IsSectionLine(const std::string& line) { return !line.empty() && line.front() == '['; }

}  // namespace

// A dot is not among the allowed characters, so both ".xml" and "tar.gz" are refused; the
// extension is expected without its dot.
bool IsValidExtension(const std::string& extension) {
    if (extension.empty()) return false;
    for (const char c : extension) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '+' || c == '-';
        if (!ok) return false;
    }
    return true;
}

AssociationPlaces UserAssociationPlaces() {
    const fs::path home = Env("HOME");
    const std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG folder is ignored, as the desktop convention asks.
    const fs::path configHome = !config.empty() && config.front() == '/' ? fs::path(config) : home / ".config";
    return {commonkit::UserApplicationsDir() / kXmlDesktopId, configHome / "mimeapps.list",
            configHome / "tallix" / "xml_ass.lst"};
}

std::string DesktopEntryText(const std::string& name, const std::string& programPath,
                             const std::vector<std::string>& mimeTypes) {
    std::string types;
    // Each type is closed by ";", the last one too: two types give "a/b;c/d;".
    for (const auto& t : mimeTypes) types += t + ";";
    // The launcher puts the path of one file in place of %f. NoDisplay keeps the entry out of the
    // menus while it can still open files.
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + commonkit::DesktopExecArgument(programPath) +
           " /x %f\nMimeType=" + types + "\nNoDisplay=true\nTerminal=false\n";
}

std::string AddedAssociation(const std::string& mimeApps, const std::string& mimeType, const std::string& desktopId) {
    std::vector<std::string> lines = Lines(mimeApps);
    // The value lines.size() stands for "no such section" until the loop finds one.
    std::size_t section = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kAddedSection) {
            section = i;
            break;
        }
    if (section == lines.size()) {
        // Sets a new section off with one blank line, unless the text is empty or already ends
        // with one.
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.emplace_back(kAddedSection);
        lines.push_back(mimeType + "=" + desktopId + ";");
    } else {
        // The section runs up to the next line that starts with "[" or to the end of the text; the
        // same type under another section is left alone.
        std::size_t end = section + 1;
        while (end < lines.size() && !IsSectionLine(lines[end])) ++end;
        bool found = false;
        for (std::size_t i = section + 1; i < end && !found; ++i) {
            // The "=" belongs to the comparison, so "text/xml" does not match a line for
            // "text/xml-dtd".
            if (lines[i].rfind(mimeType + "=", 0) != 0) continue;
            found = true;
            std::string& line = lines[i];
            std::string list = line.substr(mimeType.size() + 1);
            bool present = false;
            std::size_t from = 0;
            // Compares whole entries between semicolons, so an id that merely contains desktopId
            // does not count. With "a.desktop;" the last turn starts at the end of the list and
            // sees an empty entry, which substr allows.
            while (from <= list.size()) {
                std::size_t semi = list.find(';', from);
                if (semi == std::string::npos) semi = list.size();
                if (list.substr(from, semi - from) == desktopId) present = true;
                from = semi + 1;
            }
            if (!present) {
                // The id goes last, so the programs already named keep their place before it:
                // "text/xml=a.desktop" becomes "text/xml=a.desktop;" plus the id and ";".
                if (!list.empty() && list.back() != ';') list += ';';
                line = mimeType + "=" + list + desktopId + ";";
            }
        }
        if (!found) {
            // Steps back over the blank lines that close the section, so the new line joins its
            // entries. It stops right below the section's heading.
            std::size_t at = end;
            while (at > section + 1 && lines[at - 1].empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), mimeType + "=" + desktopId + ";");
        }
    }
    std::string out;
    // Each line is written with a plain LF, whatever line end it had when read.
    for (const auto& l : lines) out += l + "\n";
    return out;
}

std::string VerbCaption(const std::string& languageFile) {
    return languageFile == "russian.lng" ? "Открыть в редакторе XML-файлов" : "Open in XML editor";
}

bool SaveStringList(const commonkit::StringList& list, const fs::path& file) {
    return WriteWithFolder(file, list.GetTextExpression("\r\n"));
}

// A file that cannot be read gives an empty list, not an error.
commonkit::StringList LoadStringList(const fs::path& file) {
    commonkit::StringList list;
    if (const auto bytes = platform::ReadFileBytes(file)) list.LoadText(*bytes, "\r\n");
    return list;
}

// The settings are held by reference and must outlive this object, as must a list given to
// UseList. Until then list_ points at the object's own member, so a copy of the object would go on
// using the original's list.
XmlAssociation::XmlAssociation(commonkit::Registries& settings, AssociationPlaces places, std::string programPath,
                               std::function<std::string(const std::string&)> mimeTypeOf)
    : settings_(settings), places_(std::move(places)), programPath_(std::move(programPath)),
      mimeTypeOf_(std::move(mimeTypeOf)) {}

void XmlAssociation::Load() {
    std::error_code ec;
    // Assigns into the list in use, so a list given by UseList is itself overwritten. Without a
    // file the list keeps its items.
    if (fs::is_regular_file(places_.listFile, ec)) *list_ = LoadStringList(places_.listFile);
}

XmlAssociation::Result XmlAssociation::Add(const std::string& extension, std::string& detail) {
    // The extension is the detail for the early results; a failed write replaces it with the path
    // of the file concerned.
    detail = extension;
    if (extension.empty()) return Result::Empty;
    if (!IsValidExtension(extension)) return Result::BadExtension;
    // An empty mimeTypeOf_ would throw when called; here it leads to UnknownType instead.
    const std::string mime = mimeTypeOf_ ? mimeTypeOf_(extension) : std::string();
    if (mime.empty()) return Result::UnknownType;

    // The user's language file, else the suite's default.
    std::string language = settings_.GetSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "Default", "");
    if (language.empty())
        language = settings_.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, "Default", "");
    const std::string caption = VerbCaption(language);

    // Every type associated so far stays in the entry.
    std::vector<std::string> types;
    std::set<std::string> seen;
    for (std::size_t i = 1; i <= list_->Count(); ++i) {
        const std::string e = list_->Item(static_cast<long long>(i));
        // The items are checked again because Load takes over whatever the list file holds. An
        // item without a known type is left out of the entry but stays in the list.
        const std::string t = IsValidExtension(e) && mimeTypeOf_ ? mimeTypeOf_(e) : std::string();
        // Two extensions may share one type; seen lets it in once, and types keeps the order of
        // the list.
        if (!t.empty() && seen.insert(t).second) types.push_back(t);
    }
    if (seen.insert(mime).second) types.push_back(mime);
    // The entry is written before the MIME list that refers to it, so a failure here does not
    // leave the list naming an entry that was not written.
    if (!WriteWithFolder(places_.desktopEntry, DesktopEntryText(caption, programPath_, types))) {
        detail = places_.desktopEntry.string();
        return Result::WriteFailed;
    }
    // When there is no such file yet, the empty text makes AddedAssociation start a new one.
    const std::string mimeApps = platform::ReadFileBytes(places_.mimeApps).value_or("");
    if (!WriteWithFolder(places_.mimeApps, AddedAssociation(mimeApps, mime, kXmlDesktopId))) {
        detail = places_.mimeApps.string();
        return Result::WriteFailed;
    }

    // The suite's own classes root: the verb under the extension's type, when it has one.
    const std::string type = settings_.GetSettingString(commonkit::HKEY_CLASSES_ROOT, "." + extension, "", "");
    // Without a type for the extension this step is skipped, and the result can still be Added.
    if (!type.empty()) {
        // For a type "xmlfile" the key is "xmlfile\shell\TP_xml_editor"; the caption becomes its
        // default value, and the command line goes into the subkey below it.
        const std::string key = type + "\\shell\\" + kXmlVerb;
        settings_.SaveSettingString(commonkit::HKEY_CLASSES_ROOT, key, "", caption);
        settings_.SaveSettingString(commonkit::HKEY_CLASSES_ROOT, key + "\\command", "",
                                    "\"" + programPath_ + "\" /x %1");
    }

    // The list grows only after both desktop files are written, so an earlier failure leaves it
    // unchanged. If saving the list file fails, the extension stays in the list in memory.
    list_->Add(extension);
    if (!SaveStringList(*list_, places_.listFile)) {
        detail = places_.listFile.string();
        return Result::WriteFailed;
    }
    return Result::Added;
}

}  // namespace mathtools
