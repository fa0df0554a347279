#pragma once
// Damaged copies of a valid file, made the same way on every run (fixed seed): truncations,
// flipped, inserted and deleted bytes, repeated and dropped lines, huge numbers, mixed line ends,
// invalid UTF-8 and NUL bytes. Readers are fed each one and must return, never crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tallix_test {

struct DamagedVariant {
    std::string what;
    std::string bytes;
};

inline std::vector<std::string> SplitKeepingEnds(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// At most `truncations` cut lengths (every length for a short file) plus `perKind` variants of
// each random kind.
inline std::vector<DamagedVariant> DamagedVariants(const std::string& valid, std::size_t truncations = 200,
                                                   int perKind = 40, std::uint32_t seed = 20261215) {
    std::vector<DamagedVariant> out;
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto byte = [&] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng)); };

    const std::size_t step = std::max<std::size_t>(1, valid.size() / std::max<std::size_t>(1, truncations));
    for (std::size_t n = 0; n < valid.size(); n += step) out.push_back({"cut at " + std::to_string(n), valid.substr(0, n)});

    const auto lines = SplitKeepingEnds(valid);
    for (int k = 0; k < perKind && !valid.empty(); ++k) {
        std::string s = valid;
        for (int f = 0, count = 1 + static_cast<int>(pick(4)); f < count; ++f)
            s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
        out.push_back({"bit flips " + std::to_string(k), s});

        s = valid;
        s.insert(pick(s.size() + 1), 1 + pick(8), byte());
        out.push_back({"inserted bytes " + std::to_string(k), s});

        s = valid;
        const std::size_t at = pick(s.size());
        s.erase(at, 1 + pick(16));
        out.push_back({"deleted bytes " + std::to_string(k), s});

        s = valid;
        s[pick(s.size())] = '\0';
        s.insert(pick(s.size() + 1), std::string(1, '\0'));
        out.push_back({"NUL bytes " + std::to_string(k), s});

        s = valid;
        static const char* const kBadUtf8[] = {"\xC3", "\xE2\x82", "\xFF\xFE", "\xC0\xAF", "\xED\xA0\x80", "\x80\x80"};
        s.insert(pick(s.size() + 1), kBadUtf8[pick(6)]);
        out.push_back({"invalid UTF-8 " + std::to_string(k), s});

        if (!lines.empty()) {
            std::vector<std::string> l = lines;
            const std::size_t i = pick(l.size());
            l.insert(l.begin() + static_cast<long>(i), 1 + pick(3), l[i]);
            std::string joined;
            for (const auto& x : l) joined += x;
            out.push_back({"repeated line " + std::to_string(i), joined});

            l = lines;
            l.erase(l.begin() + static_cast<long>(pick(l.size())));
            joined.clear();
            for (const auto& x : l) joined += x;
            out.push_back({"dropped line " + std::to_string(k), joined});
        }

        // A huge number written over the first digit run found from a random place.
        s = valid;
        std::size_t d = s.find_first_of("0123456789", pick(s.size()));
        if (d == std::string::npos) d = s.find_first_of("0123456789");
        if (d != std::string::npos) {
            std::size_t e = d;
            while (e < s.size() && s[e] >= '0' && s[e] <= '9') ++e;
            static const char* const kHuge[] = {"99999999999999999999999999999999", "-2147483649", "4294967296",
                                                "1E308", "1E999", "-1E999", "65536", "32768", "-1"};
            s.replace(d, e - d, kHuge[pick(9)]);
            out.push_back({"huge number " + std::to_string(k), s});
        }
    }

    // Line ends: CR only, LF only, every CRLF doubled, and a random mix.
    std::string body;
    for (char c : valid)
        if (c != '\r' && c != '\n') body += c;
        else if (c == '\n') body += '\n';
    auto withEnds = [&](auto endFor) {
        std::string s;
        int line = 0;
        for (char c : body)
            if (c == '\n') s += endFor(line++);
            else s += c;
        return s;
    };
    out.push_back({"LF only", withEnds([](int) { return std::string("\n"); })});
    out.push_back({"CR only", withEnds([](int) { return std::string("\r"); })});
    out.push_back({"CRLF", withEnds([](int) { return std::string("\r\n"); })});
    out.push_back({"CR CR LF", withEnds([](int) { return std::string("\r\r\n"); })});
    out.push_back({"mixed ends", withEnds([&](int) {
                       static const char* const kEnds[] = {"\r", "\n", "\r\n", "\n\r"};
                       return std::string(kEnds[pick(4)]);
                   })});
    out.push_back({"empty", ""});
    out.push_back({"only NUL", std::string(64, '\0')});
    out.push_back({"one long line", std::string(1 << 20, 'x')});
    return out;
}

}  // namespace tallix_test
