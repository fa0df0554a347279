#include "tallixp/app/HandBack.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "commonkit/strings/StringTools.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace tallixp {

namespace {

// The leading numeric value of an index line as a 16-bit integer; nothing when it does not fit.
std::optional<std::int16_t> IndexLine(const std::string& line) {
    const double v = platform::RoundHalfEven(platform::Val(line));
    if (!std::isfinite(v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::filesystem::path TakenName(const std::filesystem::path& file, long pid) {
    std::filesystem::path taken = file;
    taken += ".taken-" + std::to_string(pid);
    return taken;
}

// Copies a process took and never removed: it ended between taking a file and removing it.
// A copy of a running process is that process's own, mid-read. Newest first.
std::vector<std::filesystem::path> Leftovers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".taken-";
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        const bool running = pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        if (running) continue;
        std::error_code timeError;
        found.emplace_back(std::filesystem::last_write_time(it->path(), timeError), it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

void RemoveAll(const std::vector<std::filesystem::path>& paths) {
    std::error_code ec;
    for (const auto& p : paths) std::filesystem::remove(p, ec);
}

// The newest left-over copy, claimed by renaming it to this process's name, read and removed
// with the older ones; nothing when there is none or it is empty.
std::optional<std::string> TakeLeftover(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> left = Leftovers(file);
    if (left.empty()) return std::nullopt;
    const std::filesystem::path mine = TakenName(file, ::getpid());
    std::error_code ec;
    std::optional<std::string> bytes;
    if (left.front() == mine || (std::filesystem::rename(left.front(), mine, ec), !ec)) {
        bytes = platform::ReadFileBytes(mine);
        left.front() = mine;
    }
    RemoveAll(left);
    if (bytes && bytes->empty()) bytes.reset();
    return bytes;
}

}  // namespace

std::optional<std::string> TakeHandBackFile(const std::filesystem::path& file) {
    // The first look at a file also looks for what an ended process left half taken; later
    // idle looks stay an existence test.
    static std::set<std::filesystem::path> looked;
    const bool firstLook = looked.insert(file).second;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return firstLook ? TakeLeftover(file) : std::nullopt;
    const std::filesystem::path taken = TakenName(file, ::getpid());
    std::filesystem::rename(file, taken, ec);
    if (ec) return std::nullopt;
    auto bytes = platform::ReadFileBytes(taken);
    std::filesystem::remove(taken, ec);
    // Anything left over is older than the file just taken.
    RemoveAll(Leftovers(file));
    return bytes;
}

std::optional<std::string> HandBackResult(const std::string& bytes) {
    const std::vector<std::string> lines = platform::SplitLines(bytes);
    if (lines.size() < 2 || lines[1].compare(0, 7, "Result=") != 0) return std::nullopt;
    std::string value;
    try {
        commonkit::StringTools tools;
        const std::string text = tools.ToPoint(lines[1].substr(7));
        // ToExtNum reads empty text as 0; an empty result is no result.
        if (!text.empty()) value = tools.ToExtNum(text);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
    if (!numcore::NumCore::IsNumber(value)) return std::nullopt;
    return value;
}

std::optional<UnitsHandBack> HandBackUnits(const std::string& bytes, std::string* why) {
    const std::vector<std::string> lines = platform::SplitLines(bytes);
    if (lines.size() < 3) {
        if (why) *why = "tunits.ini was incomplete";
        return std::nullopt;
    }
    const auto from = IndexLine(lines[0]);
    const auto to = IndexLine(lines[1]);
    if (!from || !to) {
        if (why) *why = "tunits.ini named a unit index out of range";
        return std::nullopt;
    }
    return UnitsHandBack{*from, *to, lines[2]};
}

}  // namespace tallixp
