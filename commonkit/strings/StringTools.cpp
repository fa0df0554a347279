#include "commonkit/strings/StringTools.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/strings/Scanner.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"

extern char** environ;

namespace fs = std::filesystem;

namespace commonkit {

namespace {

constexpr int errOutOfMemory = 7;
constexpr int errFileAccess = 75;
constexpr int errPathNotFound = 76;

// Longest run of digits ToExtNum writes out: beyond it the text is no use to anyone and
// building it would only exhaust memory.
constexpr double kMaxExponent = 1 << 28;

// The number at the start of text: optional sign, digits, optional fraction; 0 when none.
double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    return platform::Val(text.substr(0, i));
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name[0] == '.'; }

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "*" any run of characters, "?" one character (a whole UTF-8 sequence).
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto nextChar = [&](std::size_t i) {
        ++i;
        while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = nextChar(n);
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = starN = nextChar(starN);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Patterns ending in ".*" also match names without an extension ("*.*" matches every name),
// as the directory search of the original platform does.
bool PatternMatches(std::string_view pattern, std::string_view name) {
    if (WildcardMatch(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

}  // namespace

StringTools::StringTools() : dataFolder_(platform::DataDir()) {
    std::error_code ec;
    if (!fs::is_directory(dataFolder_, ec))
        throw platform::RuntimeError(errPathNotFound, "Path not found: " + dataFolder_.string());
}

std::size_t StringTools::SkipString(std::string_view sText, std::size_t Begins,
                                    std::string_view Characters) const {
    if (Begins < 1) throw platform::RuntimeError(platform::errSubscript);
    for (std::size_t p = Begins - 1; p < sText.size(); ++p)
        if (Characters.find(sText[p]) == std::string_view::npos) return p + 1;
    return sText.size() + 1;
}

std::string StringTools::GetSystemVariable(std::string_view Variable) {
    for (char** e = environ; e && *e && **e; ++e) {
        std::string_view entry(*e);
        if (ReadToEx(entry, 1, "=", true) == Variable)
            return beginEx_ - 1 < entry.size() ? std::string(entry.substr(beginEx_ - 1)) : std::string();
    }
    return {};
}

std::string StringTools::SubString(std::string_view sText, long long iBegin, long long iLength) const {
    if (iLength < 1) throw platform::RuntimeError(platform::errSubscript);
    const __int128 first = iBegin < 1 ? 1 : iBegin;
    const __int128 last = std::min<__int128>(static_cast<__int128>(iBegin) + iLength - 1,
                                             static_cast<__int128>(sText.size()));
    if (first > last) return {};
    return std::string(sText.substr(static_cast<std::size_t>(first - 1),
                                    static_cast<std::size_t>(last - first + 1)));
}

bool StringTools::IsFile(const std::string& FileName) const {
    if (FileName.empty()) return false;
    const fs::path path(FileName);
    const std::string name = path.filename().string();
    if (name.empty() || IsHiddenName(name)) return false;
    if (name.find_first_of("*?") == std::string::npos) return IsRegularFile(FileName);

    const std::string dir = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        throw platform::RuntimeError(errFileAccess, "Path/File access error: " + dir + ": " +
                                                        std::strerror(errno));
    }
    bool found = false;
    while (dirent* entry = ::readdir(d)) {
        std::string_view entryName(entry->d_name);
        if (IsHiddenName(entryName) || !PatternMatches(name, entryName)) continue;
        if (IsRegularFile(dir + "/" + std::string(entryName))) {
            found = true;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::string StringTools::OnlyFile(std::string_view iFile) const {
    const std::size_t at = iFile.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? iFile : iFile.substr(at + 1));
}

std::string StringTools::ToExtNum(std::string_view Num) const {
    if (Num.empty()) return "0";
    const std::size_t mark = Num.find('E');
    if (mark == std::string_view::npos) return std::string(Num);
    std::string_view m = Num.substr(0, mark);
    std::string_view x = Num.substr(mark + 1);
    x = x.substr(0, x.find('E'));
    const bool negative = !m.empty() && m[0] == '-';
    if (negative) m.remove_prefix(1);

    const double exponent = platform::RoundHalfEven(LeadingNumber(x));
    if (!std::isfinite(exponent) || std::fabs(exponent) > kMaxExponent)
        throw platform::RuntimeError(platform::errOverflow);
    const auto e = static_cast<long long>(exponent);

    const std::size_t dot = m.find('.');
    const std::string_view ip = m.substr(0, dot);
    const bool oneDot = dot != std::string_view::npos && m.find('.', dot + 1) == std::string_view::npos;
    const std::string_view fp = oneDot ? m.substr(dot + 1) : std::string_view();
    std::string digits;
    digits.reserve(m.size());
    for (char c : m)
        if (c != '.') digits += c;

    std::string r;
    if (negative) r = "-";
    if (e > 0) {
        const auto shift = static_cast<std::size_t>(e);
        if (shift > fp.size()) {
            r += digits;
            r.append(shift - fp.size(), '0');
        } else {
            r += ip;
            r += fp.substr(0, shift);
            r += '.';
            r += fp.substr(shift);
        }
    } else {
        const auto shift = static_cast<std::size_t>(-e);
        if (shift > ip.size()) {
            r += "0.";
            r.append(shift - ip.size(), '0');
            r += digits;
        } else {
            r += ip.substr(0, ip.size() - shift);
            r += '.';
            r += ip.substr(ip.size() - shift);
            r += fp;
        }
    }
    return r;
}

std::string StringTools::ToPoint(std::string& Num) const {
    std::string r;
    if (PointText(Num, r)) Num = r;
    return r;
}

std::string StringTools::ToPoint(const std::string& Num) const {
    std::string r;
    PointText(Num, r);
    return r;
}

bool StringTools::PointText(const std::string& Num, std::string& out) {
    try {
        out.clear();
        const std::size_t first = Num.find_first_not_of(' ');
        if (first == std::string::npos) return true;
        const std::size_t last = Num.find_last_not_of(' ');
        out = Num.substr(first, last - first + 1);
        for (char& c : out)
            if (c == ',') c = '.';
        return true;
    } catch (const std::exception& ex) {
        // A fresh error control per report, so the report carries no other routine's trace.
        const auto* rt = dynamic_cast<const platform::RuntimeError*>(&ex);
        try {
            TallixErrorsControl control;
            control.GetErrorsNumber(rt ? rt->Number() : errOutOfMemory);
            control.GetFunction("ToPoint");
            control.TypeErrors("global");
            control.GetModules("Functions");
            control.ShowError();
        } catch (...) {
            // Reporting must not turn the trapped failure into a new one.
        }
        out.clear();
        return false;
    }
}

std::string StringTools::ReadTo(std::string_view Text, std::size_t& Begins, std::string_view Sepparator,
                                bool ReadItNoPast, std::size_t Count, bool ReadNoPastItEnd) {
    if (Begins < 1) throw platform::RuntimeError(platform::errSubscript);
    endText_ = false;
    if (Begins - 1 >= Text.size()) {
        endText_ = true;
        return {};
    }
    std::string out = detail::ScanTo(Text, Begins - 1, detail::SeparatorSet::Whole(Sepparator),
                                      ReadItNoPast, Count, ReadNoPastItEnd, Begins);
    endText_ = Begins >= Text.size();
    return out;
}

namespace {

void WriteHandBack(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    if (!platform::WriteFileAtomic(file, text, &error))
        throw platform::RuntimeError(errFileAccess, "Path/File access error: " + error);
}

}  // namespace

void StringTools::RefreshResult(std::string_view Num) const { RefreshResult(Num, "FromPlugins"); }

void StringTools::RefreshResult(std::string_view Num, std::string_view Kind) const {
    WriteHandBack(dataFolder_ / "calcs.ini", "Type=" + std::string(Kind) + "\r\nResult=" + std::string(Num) + "\r\n");
}

void StringTools::RefreshUnits(std::size_t From, std::size_t To, std::string_view Kind) const {
    WriteHandBack(dataFolder_ / "tunits.ini",
                  std::to_string(From) + "\r\n" + std::to_string(To) + "\r\n" + std::string(Kind) + "\r\n");
}

std::string StringTools::ReadToEx(std::string_view Text, std::size_t Begins, std::string_view Sepparator,
                                  bool ReadItNoPast, std::size_t Count, bool ReadNoPastItEnd) {
    if (Begins < 1) throw platform::RuntimeError(platform::errSubscript);
    endText_ = false;
    if (Text.empty() || Begins >= Text.size()) {
        endText_ = true;
        return {};
    }
    std::string out = detail::ScanTo(Text, Begins - 1, detail::SeparatorSet::AnyOf(Sepparator),
                                      ReadItNoPast, Count, ReadNoPastItEnd, beginEx_);
    endText_ = beginEx_ >= Text.size();
    return out;
}

}  // namespace commonkit
