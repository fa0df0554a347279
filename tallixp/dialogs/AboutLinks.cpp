#include "tallixp/dialogs/AboutLinks.h"

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <cctype>

#include "commonkit/registry/Registries.h"

namespace tallixp {

namespace {

std::string Trimmed(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

AboutLinks ReadAboutLinks(commonkit::Registries& settings) {
    auto value = [&](const char* name) {
        return Trimmed(settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kAboutKey, name));
    };
    return {value("WebSite"), value("ProductPage"), value("EMail")};
}

bool IsWebAddress(const std::string& address) {
    const std::string a = Lower(Trimmed(address));
    if (a.empty()) return false;
    for (unsigned char c : a)
        if (std::isspace(c) || std::iscntrl(c) || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    const auto colon = a.find(':');
    if (colon == std::string::npos) {
        // A bare host name: letters, digits, dots and hyphens up to the first slash, with a dot.
        const std::string host = a.substr(0, a.find('/'));
        return host.find('.') != std::string::npos && host.front() != '.' && host.front() != '-' &&
               std::all_of(host.begin(), host.end(),
                           [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
    }
    const std::string scheme = a.substr(0, colon);
    return (scheme == "http" || scheme == "https") && a.compare(colon, 3, "://") == 0 && a.size() > colon + 3;
}

std::string LatestNews(const std::string& programFolder, const std::string& engCaption) {
    const std::filesystem::path file =
        std::filesystem::path(programFolder) / "Pro" / (engCaption == "Russian" ? "whatsnew_ru.txt" : "whatsnew_en.txt");
    std::ifstream in(file);
    if (!in) return {};
    std::string news, line;
    bool started = false;
    // The title line, a blank line, then versions: a version line and its "- " items.
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (started) break;
            continue;
        }
        started = true;
        news += (news.empty() ? "" : "\r\n") + line;
    }
    return news;
}

}  // namespace tallixp
