#include "commonkit/xml/XMLText.h"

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

}  // namespace commonkit::xmltext
