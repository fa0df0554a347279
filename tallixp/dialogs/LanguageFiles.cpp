#include "tallixp/dialogs/LanguageFiles.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>

#include "commonkit/lang/UserMessages.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/TextCodec.h"

namespace tallixp {

namespace fs = std::filesystem;

namespace {

bool EndsInLng(const std::string& name) {
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "lng";
}

// The rest of line after `head` when the line up to its first "=" is head; nothing otherwise.
std::optional<std::string> After(const std::string& line, std::string_view head) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || std::string_view(line).substr(0, eq + 1) != head) return std::nullopt;
    return line.substr(eq + 1);
}

void Warn(const commonkit::LanguageTable* language, const char* key, const char* title, const char* text,
          std::initializer_list<std::string_view> args = {}) {
    platform::ShowMessage(commonkit::TableMessageIn(language, key, title, text, args, platform::MessageButtons::OK,
                                                    platform::MessageIcon::Warning));
}

void TableErrors(const commonkit::LanguageTable* language) {
    Warn(language, "lngTableErrors", "Errors!!", "Language Table for Tallix Pro errors!!");
}

void EndsEarly(const fs::path& path) {
    platform::LogProblem("frmLanguages", "The language file " + path.string() + " ends before its fourth line");
}

// The entry of one file, or nothing (told or logged) when it is no usable language table.
std::optional<LanguageFile> ReadHeader(const fs::path& path, const commonkit::LanguageTable* language) {
    const auto lines = platform::ReadTextLines(path);
    if (!lines) {
        platform::LogProblem("frmLanguages", "The language file " + path.string() + " cannot be read");
        return std::nullopt;
    }
    auto line = [&](std::size_t i) -> const std::string* { return i < lines->size() ? &(*lines)[i] : nullptr; };
    if (!line(0) || *line(0) != "Tallix Language Table") {
        if (!line(0)) EndsEarly(path);
        else Warn(language, "lngNotLanguageFile", "Error loading file", "This file ( %1 )\r\ndon't language file",
                  {path.string()});
        return std::nullopt;
    }
    const std::optional<std::string> version = line(1) ? After(*line(1), "Version=") : std::nullopt;
    if (!line(1) || !version) {
        if (line(1)) TableErrors(language);
        else EndsEarly(path);
        return std::nullopt;
    }
    if (platform::Val(*version) > 1) {
        Warn(language, "lngBadVersion", "Error!", "Don't right version language table for Tallix Pro");
        return std::nullopt;
    }
    if (!line(2) || !line(3)) {
        EndsEarly(path);
        return std::nullopt;
    }
    const auto eng = After(*line(2), "EngCaption=");
    const auto out = After(*line(3), "OutCaption=");
    if (!eng || !out) {
        TableErrors(language);
        return std::nullopt;
    }
    return LanguageFile{path.filename().string(), *eng, *out};
}

}  // namespace

std::vector<fs::path> LanguageFolders(const std::string& folderSetting) {
    if (folderSetting.empty()) return {};
    const fs::path dir(folderSetting);
    for (const fs::path& root : {platform::DataDir(), platform::ProgramDir()})
        if (auto rel = platform::PathBelow(root, dir)) {
            std::vector<fs::path> out{platform::DataDir() / *rel};
            if (platform::ProgramDir() / *rel != out.front()) out.push_back(platform::ProgramDir() / *rel);
            return out;
        }
    return {dir};
}

std::vector<LanguageFile> FindLanguageFiles(const std::vector<fs::path>& folders,
                                            const commonkit::LanguageTable* language) {
    std::vector<LanguageFile> found;
    std::set<std::string> seen;
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (EndsInLng(name) && !seen.count(name) && !fs::is_directory(it->path(), ec)) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            seen.insert(file.filename().string());
            if (auto entry = ReadHeader(file, language)) found.push_back(std::move(*entry));
        }
    }
    return found;
}

}  // namespace tallixp
