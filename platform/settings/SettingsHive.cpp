#include "platform/settings/SettingsHive.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/TextCodec.h"

namespace platform {

bool operator==(const SettingsValue& a, const SettingsValue& b) {
    return a.name == b.name && a.type == b.type && a.data == b.data;
}

// ---- names -----------------------------------------------------------------------------------

namespace {

char32_t UpperLetter(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp >= 0x3B1 && cp <= 0x3C9) return cp == 0x3C2 ? 0x3A3 : cp - 0x20;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    return cp;
}

}  // namespace

std::string FoldSettingsName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        char32_t cp;
        size_t len = platform::DecodeUtf8At(name, i, cp);
        if (len == 0) {
            out += name[i++];
            continue;
        }
        if (len == 1) {
            out += static_cast<char>(UpperLetter(cp));
        } else {
            platform::AppendUtf8(out, UpperLetter(cp));
        }
        i += len;
    }
    return out;
}

namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char AsciiUpper(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 0x20) : b;
}

// The folded name against a folded text, as std::string::compare would give it; an ASCII name is
// folded as it is read (most names are, and the lookups run many times at every start).
int CompareFolded(std::string_view name, std::string_view folded) {
    if (!IsAscii(name)) return FoldSettingsName(name).compare(folded);
    const std::size_t n = std::min(name.size(), folded.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = AsciiUpper(name[i]), b = static_cast<unsigned char>(folded[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return name.size() == folded.size() ? 0 : name.size() < folded.size() ? -1 : 1;
}

}  // namespace

bool SettingsNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    if (!IsAscii(a) || !IsAscii(b)) return FoldSettingsName(a) == FoldSettingsName(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

namespace {

// The parts of a path as views into it; empty parts are dropped. Past `limit` parts the rest is
// left unsplit (the caller refuses the path).
void SplitPathViews(std::string_view path, std::vector<std::string_view>& parts,
                    std::size_t limit = std::string_view::npos) {
    parts.clear();
    size_t start = 0;
    while (start <= path.size() && parts.size() <= limit) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> SplitSettingsPath(std::string_view path) {
    std::vector<std::string_view> views;
    SplitPathViews(path, views);
    return std::vector<std::string>(views.begin(), views.end());
}

bool IsValidValueName(std::string_view name) {
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
           IsValidUtf8(name);
}

bool IsValidKeyName(std::string_view name) {
    return !name.empty() && IsValidValueName(name) && name.find('\\') == std::string_view::npos;
}

// ---- the tree --------------------------------------------------------------------------------

SettingsKey* SettingsKey::FindSubKey(std::string_view name) {
    return const_cast<SettingsKey*>(static_cast<const SettingsKey*>(this)->FindSubKey(name));
}

const SettingsKey* SettingsKey::FindSubKey(std::string_view name) const {
    const std::string folded = FoldSettingsName(name);
    auto it = std::lower_bound(
        subkeys_.begin(), subkeys_.end(), folded,
        [](const SettingsKey& k, const std::string& f) { return CompareFolded(k.name_, f) < 0; });
    if (it != subkeys_.end() && CompareFolded(it->name_, folded) == 0) return &*it;
    return nullptr;
}

SettingsKey& SettingsKey::SubKeyOrCreate(std::string_view name) {
    const std::string folded = FoldSettingsName(name);
    auto it = std::lower_bound(
        subkeys_.begin(), subkeys_.end(), folded,
        [](const SettingsKey& k, const std::string& f) { return CompareFolded(k.name_, f) < 0; });
    if (it != subkeys_.end() && CompareFolded(it->name_, folded) == 0) return *it;
    return *subkeys_.insert(it, SettingsKey(std::string(name)));
}

bool SettingsKey::RemoveSubKey(std::string_view name) {
    for (auto it = subkeys_.begin(); it != subkeys_.end(); ++it) {
        if (SettingsNamesEqual(it->name_, name)) {
            subkeys_.erase(it);
            return true;
        }
    }
    return false;
}

const SettingsValue* SettingsKey::FindValue(std::string_view name) const {
    for (const auto& v : values_)
        if (SettingsNamesEqual(v.name, name)) return &v;
    return nullptr;
}

void SettingsKey::SetValue(std::string_view name, std::uint32_t type, std::string data) {
    for (auto& v : values_) {
        if (SettingsNamesEqual(v.name, name)) {
            v.type = type;
            v.data = std::move(data);
            return;
        }
    }
    values_.push_back(SettingsValue{std::string(name), type, std::move(data)});
}

bool SettingsKey::RemoveValue(std::string_view name) {
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (SettingsNamesEqual(it->name, name)) {
            values_.erase(it);
            return true;
        }
    }
    return false;
}

// ---- reading the text form -------------------------------------------------------------------

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the start of s (after the opening quote is checked); advances s past
// the closing quote.
bool ReadQuoted(std::string_view& s, std::string& out) {
    if (s.empty() || s.front() != '"') return false;
    size_t i = 1;
    out.clear();
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out += s[i + 1];
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return false;
}

bool ReadHexBytes(std::string_view s, std::string& out) {
    out.clear();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    skipBlanks();
    if (i == s.size()) return true;
    while (true) {
        if (i + 1 >= s.size()) return false;
        int hi = HexDigit(s[i]);
        int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        skipBlanks();
        if (i == s.size()) return true;
        if (s[i] != ',') return false;
        ++i;
        // A trailing comma is what a wrapped line leaves once its "\" is gone.
        skipBlanks();
        if (i == s.size()) return true;
    }
}

bool ParseData(std::string_view s, std::uint32_t& type, std::string& data, std::string& why) {
    if (!s.empty() && s.front() == '"') {
        if (!ReadQuoted(s, data) || !Trim(s).empty()) {
            why = "a text value is not closed by a quote";
            return false;
        }
        type = kSettingsString;
        return true;
    }
    if (s.substr(0, 6) == "dword:") {
        std::string_view digits = Trim(s.substr(6));
        if (digits.empty() || digits.size() > 8) {
            why = "a dword value needs 1 to 8 hex digits";
            return false;
        }
        std::uint32_t n = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) {
                why = "a dword value needs 1 to 8 hex digits";
                return false;
            }
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        type = kSettingsNumber;
        data.assign({static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                     static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)});
        return true;
    }
    if (s.substr(0, 3) == "hex") {
        std::string_view rest = s.substr(3);
        type = kSettingsBinary;
        if (!rest.empty() && rest.front() == '(') {
            size_t close = rest.find(')');
            std::string_view num =
                close == std::string_view::npos ? std::string_view() : rest.substr(1, close - 1);
            if (num.empty() || num.size() > 8) {
                why = "a hex(type) value has a bad type number";
                return false;
            }
            type = 0;
            for (char c : num) {
                int d = HexDigit(c);
                if (d < 0) {
                    why = "a hex(type) value has a bad type number";
                    return false;
                }
                type = type * 16 + static_cast<std::uint32_t>(d);
            }
            rest = rest.substr(close + 1);
        }
        if (rest.empty() || rest.front() != ':' || !ReadHexBytes(rest.substr(1), data)) {
            why = "a hex value is not a list of bytes";
            return false;
        }
        return true;
    }
    why = "a value is neither text, dword nor hex";
    return false;
}

}  // namespace

// The tree as the parser builds it: keys and values found through hash maps of their folded
// names and sorted once at the end, so that a file of many sibling keys or values parses in
// linear time.
class HiveBuilder {
public:
    explicit HiveBuilder(std::string rootName) { root_.name = std::move(rootName); }

    struct Node {
        std::string name;
        std::string folded;
        std::vector<Node*> kids;  // in the order they came
        // Open addressing over the kids' folded names, made once a key has more than a few.
        std::vector<std::pair<std::size_t, Node*>> kidSlots;
        std::vector<SettingsValue> values;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> valueByName;
    };

    Node* Root() { return &root_; }

    // Folded as the registry compares names; ASCII names (nearly all) without decoding.
    static std::string Folded(std::string_view name) {
        if (!IsAscii(name)) return FoldSettingsName(name);
        std::string out(name);
        for (char& c : out) c = static_cast<char>(AsciiUpper(c));
        return out;
    }

    // Nodes live in one pool, made and freed together. A few kids are looked through; more are
    // found through a table of their hashes that is kept at most half full, so a key with very
    // many sub-keys costs one probe or two per line.
    Node* SubKeyOrCreate(Node* n, std::string_view name) {
        constexpr std::size_t kScanned = 8;
        std::string folded = Folded(name);
        const std::size_t hash = std::hash<std::string_view>{}(folded);
        if (n->kids.size() <= kScanned) {
            for (Node* kid : n->kids)
                if (kid->folded == folded) return kid;
        } else {
            if (n->kidSlots.empty()) Rehash(*n, 64);
            const std::size_t mask = n->kidSlots.size() - 1;
            for (std::size_t at = hash & mask; n->kidSlots[at].second; at = (at + 1) & mask)
                if (n->kidSlots[at].first == hash && n->kidSlots[at].second->folded == folded)
                    return n->kidSlots[at].second;
        }
        Node& kid = pool_.emplace_back();
        kid.name = std::string(name);
        kid.folded = std::move(folded);
        n->kids.push_back(&kid);
        if (!n->kidSlots.empty()) {
            if (2 * n->kids.size() > n->kidSlots.size()) Rehash(*n, 2 * n->kidSlots.size());
            else Place(*n, hash, &kid);
        }
        return &kid;
    }

    static void SetValue(Node* n, std::string_view name, std::uint32_t type, std::string data) {
        // A few values are looked through; a key with many gets its map.
        constexpr std::size_t kScanned = 8;
        std::size_t at = n->values.size();
        if (n->values.size() <= kScanned) {
            for (std::size_t i = 0; i < n->values.size(); ++i)
                if (SettingsNamesEqual(n->values[i].name, name)) at = i;
        } else {
            if (!n->valueByName) {
                n->valueByName = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < n->values.size(); ++i) n->valueByName->emplace(Folded(n->values[i].name), i);
            }
            std::string folded = Folded(name);
            const auto [it, added] = n->valueByName->try_emplace(std::move(folded), n->values.size());
            if (!added) at = it->second;
        }
        if (at < n->values.size()) {
            n->values[at].type = type;
            n->values[at].data = std::move(data);
            return;
        }
        n->values.push_back(SettingsValue{std::string(name), type, std::move(data)});
    }

    SettingsKey Build() { return Build(root_); }

private:
    static void Place(Node& n, std::size_t hash, Node* kid) {
        const std::size_t mask = n.kidSlots.size() - 1;
        std::size_t at = hash & mask;
        while (n.kidSlots[at].second) at = (at + 1) & mask;
        n.kidSlots[at] = {hash, kid};
    }

    static void Rehash(Node& n, std::size_t slots) {
        n.kidSlots.assign(slots, {0, nullptr});
        for (Node* kid : n.kids) Place(n, std::hash<std::string_view>{}(kid->folded), kid);
    }

    static SettingsKey Build(Node& n) {
        SettingsKey key(std::move(n.name));
        key.values_ = std::move(n.values);
        if (n.kids.empty()) return key;
        // Sorted by folded name through small entries: the name's first eight bytes as one
        // number (names hold no NUL, so a short name's zero padding sorts it first), the whole
        // name only on a tie. Keys written by this store arrive sorted already.
        struct Entry {
            std::uint64_t prefix;
            std::string_view folded;
            Node* node;
        };
        std::vector<Entry> order;
        order.reserve(n.kids.size());
        for (Node* kid : n.kids) {
            const std::string& folded = kid->folded;
            std::uint64_t prefix = 0;
            for (std::size_t i = 0; i < 8; ++i)
                prefix = prefix << 8 | (i < folded.size() ? static_cast<unsigned char>(folded[i]) : 0u);
            order.push_back({prefix, folded, kid});
        }
        const auto byName = [](const Entry& a, const Entry& b) {
            return a.prefix != b.prefix ? a.prefix < b.prefix : a.folded < b.folded;
        };
        if (!std::is_sorted(order.begin(), order.end(), byName)) std::sort(order.begin(), order.end(), byName);
        key.subkeys_.reserve(order.size());
        for (const Entry& entry : order) key.subkeys_.push_back(Build(*entry.node));
        return key;
    }

    Node root_;
    std::deque<Node> pool_;
};

std::optional<SettingsKey> ParseHive(std::string_view raw, std::string_view rootName,
                                     std::string* error) {
    auto fail = [&](size_t line, const std::string& why) -> std::optional<SettingsKey> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::string converted;
    // Lines and path parts are views into the text, which outlives them.
    LineReader lines(DecodeTextView(raw, converted));

    HiveBuilder tree{std::string(rootName)};
    HiveBuilder::Node* current = nullptr;
    std::vector<std::string_view> parts, lastParts;
    std::vector<HiveBuilder::Node*> lastNodes;
    bool headerSeen = false;

    std::size_t n = 0;  // lines read
    for (std::string_view rawLine; lines.Next(rawLine);) {
        const size_t lineNo = ++n;
        std::string_view line = Trim(rawLine);
        if (line.empty() || line.front() == ';') continue;
        if (!headerSeen) {
            if (line != kHeader && line != kOldHeader)
                return fail(lineNo,
                            "the file does not start with \"" + std::string(kHeader) + "\"");
            headerSeen = true;
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') return fail(lineNo, "a key line is not closed by \"]\"");
            std::string_view path = line.substr(1, line.size() - 2);
            if (!path.empty() && path.front() == '-')
                return fail(lineNo, "key removal lines are not supported");
            size_t sep = path.find('\\');
            std::string_view first = path.substr(0, sep);
            if (!SettingsNamesEqual(first, rootName))
                return fail(lineNo, "the key lies outside " + std::string(rootName));
            current = tree.Root();
            if (sep != std::string_view::npos) {
                // Sections follow each other in the tree's order: the parts the last one shares
                // with this one lead to the same keys.
                // A key past the depth is refused at its first part too many, not split whole.
                SplitPathViews(path.substr(sep + 1), parts, kHiveMaxDepth);
                if (parts.size() > kHiveMaxDepth)
                    return fail(lineNo, "a key is nested deeper than " + std::to_string(kHiveMaxDepth) + " levels");
                std::size_t same = 0;
                while (same < parts.size() && same < lastParts.size() && parts[same] == lastParts[same]) ++same;
                if (same > 0) current = lastNodes[same - 1];
                lastNodes.resize(same);
                for (std::size_t k = same; k < parts.size(); ++k) {
                    // The text is UTF-8 already and a part holds no backslash, CR or LF: only a NUL
                    // is left to refuse.
                    if (parts[k].find('\0') != std::string_view::npos) return fail(lineNo, "a key name is not valid");
                    current = tree.SubKeyOrCreate(current, parts[k]);
                    lastNodes.push_back(current);
                }
                lastParts.swap(parts);
            } else {
                lastParts.clear();
                lastNodes.clear();
            }
            continue;
        }
        if (!current) return fail(lineNo, "a value comes before the first key");

        std::string name;
        std::string_view rest = line;
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!ReadQuoted(rest, name)) {
            return fail(lineNo, "a value name is not quoted");
        }
        rest = Trim(rest);
        if (rest.empty() || rest.front() != '=') return fail(lineNo, "a value line has no \"=\"");
        rest = Trim(rest.substr(1));

        // Byte lists may continue over several lines, each but the last ending in "\".
        std::string joined;
        if (rest.substr(0, 3) == "hex" && !rest.empty() && rest.back() == '\\') {
            joined.assign(rest.substr(0, rest.size() - 1));
            while (true) {
                std::string_view next;
                if (!lines.Next(next)) return fail(lineNo, "a continued value has no end");
                ++n;
                next = Trim(next);
                bool more = !next.empty() && next.back() == '\\';
                if (more) next.remove_suffix(1);
                joined += next;
                if (!more) break;
            }
            rest = joined;
        }
        std::uint32_t type = 0;
        std::string data;
        std::string why;
        if (rest == "-") return fail(lineNo, "value removal lines are not supported");
        if (!ParseData(rest, type, data, why)) return fail(lineNo, why);
        HiveBuilder::SetValue(current, name, type, std::move(data));
    }
    return tree.Build();
}

// ---- writing the text form -------------------------------------------------------------------

namespace {

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

void AppendHex(std::string& out, std::string_view bytes, size_t prefixLen) {
    size_t column = prefixLen;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(bytes[i]));
        out += buf;
        column += 2;
        if (i + 1 < bytes.size()) {
            out += ',';
            ++column;
            if (column > 76) {
                out += "\\\r\n  ";
                column = 2;
            }
        }
    }
}

void AppendValue(std::string& out, const SettingsValue& v) {
    std::string line = v.name.empty() ? "@=" : Quote(v.name) + "=";
    bool plainText = v.type == kSettingsString &&
                     v.data.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos &&
                     IsValidUtf8(v.data);
    if (plainText) {
        line += Quote(v.data);
    } else if (v.type == kSettingsNumber && v.data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(v.data[i]);
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        line += buf;
    } else {
        if (v.type == kSettingsBinary) {
            line += "hex:";
        } else {
            char buf[24];
            std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
            line += buf;
        }
        AppendHex(line, v.data, line.size());
    }
    out += line;
    out += "\r\n";
}

void AppendKey(std::string& out, const SettingsKey& key, const std::string& path, bool isRoot) {
    if (!isRoot || !key.Values().empty()) {
        out += "[" + path + "]\r\n";
        for (const auto& v : key.Values()) AppendValue(out, v);
        out += "\r\n";
    }
    for (const auto& sub : key.SubKeys()) AppendKey(out, sub, path + "\\" + sub.Name(), false);
}

}  // namespace

std::string FormatHive(const SettingsKey& root, std::string_view rootName) {
    std::string out(kHeader);
    out += "\r\n\r\n";
    AppendKey(out, root, std::string(rootName), true);
    return out;
}

}  // namespace platform
