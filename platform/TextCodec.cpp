#include "platform/TextCodec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Cp1251.h"
#include "platform/Files.h"

namespace platform {

namespace {

// Code points of the bytes 0x80 to 0xFF.
constexpr std::array<std::uint16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t DecodeUtf8At(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

namespace {

// The checks and copies eight and four bytes at a time take the first byte as the lowest.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// How many bytes from p on are whole ASCII characters and two-byte sequences, judged eight bytes
// at a time: 8 for a word of those, 7 when its last byte leads a sequence the next word ends, 0
// when the word holds anything else (a longer sequence, a stray or missing continuation, C0 or
// C1), which the byte-wise check then judges.
std::size_t ShortSequencesInWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if ((w & kHighBits) == 0) return 8;
    // Bit 7 of each byte tells its kind: high, its bit 6, its bit 5, a lead's bits 4-1 not all 0.
    const std::uint64_t high = w & kHighBits;
    const std::uint64_t bit6 = (w << 1) & kHighBits;
    const std::uint64_t bit5 = (w << 2) & kHighBits;
    const std::uint64_t payload = ((w & 0x1E1E1E1E1E1E1E1Eu) + 0x7F7F7F7F7F7F7F7Fu) & kHighBits;
    const std::uint64_t lead = high & bit6;
    const std::uint64_t continuation = high & ~bit6;
    if ((lead & bit5) != 0 || (lead & ~payload) != 0) return 0;
    // Every continuation follows a lead and every lead but the last byte's is followed by one.
    if (continuation != ((lead << 8) & kHighBits)) return 0;
    return (lead >> 63) != 0 ? 7 : 8;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII and of two-byte sequences (Cyrillic and Latin letters), the most of nearly
        // every text, eight bytes at a time.
        while (n - i >= 8) {
            const std::size_t whole = ShortSequencesInWord(p + i);
            if (whole == 0) break;
            i += whole;
        }
        if (i == n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;       // overlong
            else if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;       // overlong
            else if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (n - i < len) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

namespace {

// The UTF-8 bytes of every byte (ASCII as it is, 0x80 to 0xFF by the table above) in the low
// bytes of a word, with their count in the top byte.
constexpr std::array<std::uint32_t, 256> kCp1251Utf8 = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const std::uint32_t cp = b < 0x80 ? static_cast<std::uint32_t>(b) : kCp1251High[b - 0x80];
        if (cp < 0x80)
            table[b] = cp | 1u << 24;
        else if (cp < 0x800)
            table[b] = (0xC0 | cp >> 6) | (0x80 | (cp & 0x3F)) << 8 | 2u << 24;
        else
            table[b] = (0xE0 | cp >> 12) | (0x80 | ((cp >> 6) & 0x3F)) << 8 | (0x80 | (cp & 0x3F)) << 16 | 3u << 24;
    }
    return table;
}();

}  // namespace

void AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
    // Written in place, four bytes at a time of which the byte's own count stays, into room for
    // the longest outcome (three bytes a byte, and the last word's spare byte), then cut to size.
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3 + 1);
    char* const base = out.data() + start;
    std::size_t at = 0;
    const auto put = [base, &at](unsigned char b) {
        const std::uint32_t e = kCp1251Utf8[b];
        const std::uint32_t utf8 = e & 0xFFFFFFu;  // little-endian: the first byte lowest
        std::memcpy(base + at, &utf8, 4);
        at += e >> 24;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    // Eight bytes at a time: copied whole when all are ASCII, else each through the table.
    for (; n - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & kHighBits) == 0) {
            std::memcpy(base + at, &word, 8);
            at += 8;
            continue;
        }
        for (std::size_t k = 0; k < 8; ++k) put(p[i + k]);
    }
    for (; i < n; ++i) put(p[i]);
    out.resize(start + at);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1251AsUtf8(out, bytes);
    return out;
}

std::optional<unsigned char> Cp1251ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kCp1251High.size(); ++i)
        if (kCp1251High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string DecodeText(std::string_view bytes) {
    std::string converted;
    const std::string_view text = DecodeTextView(bytes, converted);
    return converted.empty() ? std::string(text) : converted;
}

TextBytes ClassifyText(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    return {bytes, IsValidUtf8(bytes)};
}

std::string_view DecodeTextView(std::string_view bytes, std::string& storage) {
    const TextBytes text = ClassifyText(bytes);
    if (text.utf8) return text.bytes;
    storage = Cp1251ToUtf8(text.bytes);
    return storage;
}

bool LineReader::Next(std::string_view& line) {
    const std::size_t n = text_.size();
    if (start_ >= n) return false;
    // The next LF is kept between lines, so that text of lone CRs is not searched again and again.
    if (lf_ != std::string_view::npos && lf_ < start_) lf_ = text_.find('\n', start_);
    const std::size_t limit = lf_ == std::string_view::npos ? n : lf_;
    const void* cr = std::memchr(text_.data() + start_, '\r', limit - start_);
    const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text_.data()) : limit;
    line = text_.substr(start_, end - start_);
    start_ = end + 1;
    if (end < n && text_[end] == '\r' && start_ < n && text_[start_] == '\n') ++start_;
    return true;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    LineReader reader(text);
    for (std::string_view line; reader.Next(line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeText(*bytes);
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) return std::nullopt;
    return SplitLines(*text);
}

std::optional<std::vector<std::string>> ReadNamedTextLines(const std::filesystem::path& path, std::size_t maxBytes,
                                                           FileRefusal* refusal) {
    auto bytes = ReadRegularFile(path, maxBytes, refusal);
    if (!bytes) return std::nullopt;
    return SplitLines(DecodeText(*bytes));
}

}  // namespace platform
