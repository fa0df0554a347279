#include "tallixp/app/Helpers.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RuntimeError.h"

namespace tallixp {

namespace {

thread_local bool tokenEnd = false;

// Bytes of the UTF-8 character at i; a byte that starts no valid sequence is one character.
std::size_t CharLen(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    if (lead >= 0xC2 && lead <= 0xDF) len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
    if (i + len > s.size()) return 1;
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (c < 0x80 || c > 0xBF) return 1;
    }
    return len;
}

std::vector<std::string_view> SplitChars(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = CharLen(s, i);
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

bool IsHidden(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

std::string NextToken(std::string_view text, std::size_t& position, std::string_view delimiters,
                      bool dropDelimiter, int count, bool dropAtEnd) {
    tokenEnd = false;
    if (position < 1) throw platform::RuntimeError(platform::errInvalidArgument);
    if (count < 1) count = 1;
    std::size_t i = position - 1;
    if (i >= text.size()) {
        tokenEnd = true;
        return {};
    }
    const std::vector<std::string_view> delims = SplitChars(delimiters);
    std::string token;
    int found = 0;
    std::size_t lastLen = 0;
    bool atEnd = false;
    bool reached = false;
    for (;;) {
        lastLen = CharLen(text, i);
        const std::string_view ch = text.substr(i, lastLen);
        token.append(ch);
        for (std::string_view d : delims) {
            if (d == ch) {
                ++found;
                break;
            }
        }
        i += lastLen;
        atEnd = i >= text.size();
        reached = found == count;
        if (atEnd || reached) break;
    }
    // At the end of the text the last character goes only on request: callers reading a
    // list whose last item has no closing delimiter keep that item whole.
    if (dropDelimiter && (atEnd ? dropAtEnd : reached)) token.resize(token.size() - lastLen);
    position = i + 1;
    if (i >= text.size()) tokenEnd = true;
    return token;
}

bool TokenEnd() { return tokenEnd; }

std::string TextUpTo(std::string_view text, char delimiter, bool dropDelimiter) {
    const std::size_t at = text.find(delimiter);
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, dropDelimiter ? at : at + 1));
}

std::string ExtractFileName(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/");
    if (at == std::string_view::npos) return {};
    return std::string(path.substr(at + 1));
}

bool FileExists(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path p(path);
    const std::string pattern = p.filename().string();
    if (pattern.find_first_of("*?") == std::string::npos) {
        return !IsHidden(p) && fs::is_regular_file(p, ec);
    }
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (const fs::directory_entry& entry : it) {
        const fs::path& found = entry.path();
        if (IsHidden(found)) continue;
        if (fnmatch(pattern.c_str(), found.filename().c_str(), FNM_PERIOD) != 0) continue;
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) return true;
    }
    return false;
}

}  // namespace tallixp
