#include "commonkit/xml/XMLText.h"

#include <cstdint>

#include "platform/TextCodec.h"

namespace commonkit::xmltext {


std::string Decode(std::string_view raw) {
    static constexpr struct { std::string_view entity; char ch; } kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&') {
            bool matched = false;
            for (const auto& e : kEntities) {
                if (raw.substr(i, e.entity.size()) == e.entity) {
                    out += e.ch;
                    i += e.entity.size() - 1;
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out += raw[i];
    }
    return out;
}

static std::string Escape(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (quotes) out += "&quot;";
                else out += c;
                break;
            default: out += c;
        }
    }
    return out;
}

std::string EscapeText(std::string_view text) { return Escape(text, false); }
std::string EscapeAttribute(std::string_view value) { return Escape(value, true); }

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    std::size_t i = 0;
    auto unit = [&](std::size_t at) -> std::uint32_t {
        std::uint32_t lo = static_cast<unsigned char>(bytes[at]);
        std::uint32_t hi = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        return lo | (hi << 8);
    };
    while (i < bytes.size()) {
        std::uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            std::uint32_t lo = unit(i);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                i += 2;
                platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        platform::AppendUtf8(out, u);
    }
    return out;
}

}  // namespace commonkit::xmltext
