#include "tallixp/app/HandBack.h"

#include <unistd.h>

#include <cmath>
#include <limits>
#include <system_error>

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

}  // namespace

std::optional<std::string> TakeHandBackFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return std::nullopt;
    std::filesystem::path taken = file;
    taken += ".taken-" + std::to_string(::getpid());
    std::filesystem::rename(file, taken, ec);
    if (ec) return std::nullopt;
    auto bytes = platform::ReadFileBytes(taken);
    std::filesystem::remove(taken, ec);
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
