// The reader: a single left-to-right scan of the document text. Start tags are scanned with
// double quotes in mind, any whitespace separates attributes, and every element is matched with
// its own end tag, so nested elements are read whatever their names or layout.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLText.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace commonkit {

namespace {

using xmltext::Decode;
using xmltext::IsSpace;

// Deeper documents are refused rather than risking the stack; the suite's own are a few levels.
constexpr int kMaxDepth = 1000;

std::string_view TrimSpaces(std::string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

bool StartsWith(std::string_view s, std::size_t at, std::string_view what) {
    return s.substr(at, what.size()) == what;
}

// name="value" pairs separated by any whitespace. A value without quotes runs to the next
// whitespace; a name without "=" gets an empty value, so nothing written is lost. A name with a
// quote or an angle bracket in it (written back bare, it would move the end of the tag), or a
// quoted value without its closing quote, could not be written back so that it reads the same:
// the tag is refused (false).
bool ReadAttributes(std::string_view rest, StringList& list, bool skipEmpty) {
    std::size_t i = 0;
    const std::size_t n = rest.size();
    for (;;) {
        while (i < n && IsSpace(rest[i])) ++i;
        if (i >= n) break;
        const std::size_t nameStart = i;
        while (i < n && !IsSpace(rest[i]) && rest[i] != '=') ++i;
        std::string name(rest.substr(nameStart, i - nameStart));
        if (name.find_first_of("\"<>") != std::string::npos) return false;
        std::size_t j = i;
        while (j < n && IsSpace(rest[j])) ++j;
        std::string_view value;
        if (j < n && rest[j] == '=') {
            i = j + 1;
            while (i < n && IsSpace(rest[i])) ++i;
            if (i < n && rest[i] == '"') {
                const std::size_t close = rest.find('"', i + 1);
                if (close == std::string_view::npos) return false;
                value = rest.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < n && !IsSpace(rest[i])) ++i;
                value = rest.substr(valueStart, i - valueStart);
            }
        }
        if (skipEmpty && name.empty() && value.empty()) continue;
        list.Add(Decode(value), name);
    }
    return true;
}

class Reader {
public:
    Reader(std::string_view text, std::string& errorMessage) : s_(text), errorMessage_(errorMessage) {
        IndexBackslashEndTags();
    }

    bool ReadDocument(XMLContainer& top) { return ReadContent(top, nullptr, 0); }

private:
    // Where the current level's text starts, for the position the close-tag message names:
    // counted from the end of the previous sibling, with comments and CDATA sections taken out.
    struct Level {
        std::size_t sliceStart;
        std::size_t removed;
        bool isDocument;
    };

    // "<\name>" is a common slip for "</name>"; remember where each such tag last occurs.
    void IndexBackslashEndTags() {
        for (std::size_t p = s_.find("<\\"); p != std::string_view::npos; p = s_.find("<\\", p + 2)) {
            std::size_t gt = s_.find('>', p + 2);
            if (gt == std::string_view::npos) break;
            lastBackslashTag_[std::string(s_.substr(p + 2, gt - p - 2))] = p;
        }
    }

    // A failure with the message that says what and where (a byte position in the text).
    bool Refuse(const std::string& what, std::size_t at) {
        errorMessage_ = what + " (position " + std::to_string(at + 1) + ")";
        return false;
    }

    static void Finish(XMLContainer& target, std::size_t children, const std::string& text, std::string tmpl) {
        if (children == 0) {
            if (!text.empty()) target.ContainerText(Decode(text));
        } else {
            target.TextData(std::move(tmpl));
        }
    }

    // Reads a level up to the end tag of endName (or to the end of the text for the document).
    bool ReadContent(XMLContainer& target, const std::string* endName, int depth) {
        Level level{pos_, 0, endName == nullptr};
        std::string text;     // character data of the level, comments and CDATA taken out
        std::string tmpl;     // the level's template with child markers
        std::string pending;  // document level: text after an element, kept only if another follows
        std::size_t children = 0;
        for (;;) {
            const std::size_t lt = s_.find('<', pos_);
            const std::size_t chunkEnd = lt == std::string_view::npos ? s_.size() : lt;
            const std::string_view chunk = s_.substr(pos_, chunkEnd - pos_);
            text += chunk;
            if (!level.isDocument) tmpl += chunk;
            else if (children > 0) pending += chunk;
            if (lt == std::string_view::npos) {
                pos_ = s_.size();
                if (!level.isDocument) return Refuse("No end tag </" + *endName + ">", s_.size());
                Finish(target, children, text, std::move(tmpl));
                return true;
            }
            pos_ = lt;
            if (StartsWith(s_, lt, "<!--")) {
                const std::size_t end = s_.find("-->", lt + 4);
                if (end == std::string_view::npos) return Refuse("Comment without end", lt);
                pos_ = end + 3;
                level.removed += pos_ - lt;
                continue;
            }
            if (StartsWith(s_, lt, "<![CDATA[")) {
                const std::size_t end = s_.find("]]>", lt + 9);
                if (end == std::string_view::npos) return Refuse("CDATA section without end", lt);
                target.CDATA(std::string(s_.substr(lt + 9, end - lt - 9)));
                pos_ = end + 3;
                level.removed += pos_ - lt;
                continue;
            }
            if (StartsWith(s_, lt, "<!") || StartsWith(s_, lt, "<?")) {
                // Declarations and processing instructions (a repeated header among them) are
                // outside the subset: skipped.
                const bool pi = s_[lt + 1] == '?';
                const std::size_t end = s_.find(pi ? "?>" : ">", lt + 2);
                if (end == std::string_view::npos) return Refuse("Declaration without end", lt);
                pos_ = end + (pi ? 2 : 1);
                continue;
            }
            if (StartsWith(s_, lt, "</")) {
                const std::size_t gt = s_.find('>', lt + 2);
                if (level.isDocument || gt == std::string_view::npos) return Refuse("Unexpected end tag", lt);
                if (TrimSpaces(s_.substr(lt + 2, gt - lt - 2)) != *endName)
                    return Refuse("End tag does not match <" + *endName + ">", lt);
                pos_ = gt + 1;
                Finish(target, children, text, std::move(tmpl));
                return true;
            }
            if (level.isDocument && children > 0) {
                tmpl += pending;
                pending.clear();
            }
            ++children;
            tmpl += "<" + std::to_string(children) + ">";
            if (!ReadElement(target, level, depth)) return false;
        }
    }

    bool ReadElement(XMLContainer& target, Level& level, int depth) {
        const std::size_t lt = pos_;
        // End of the start tag: the first ">" outside a quoted value; "<" ">" pairs outside
        // quotes stay part of the tag.
        std::size_t gt = lt + 1;
        int nesting = 1;
        bool inQuote = false;
        for (; gt < s_.size(); ++gt) {
            const char c = s_[gt];
            if (c == '"') inQuote = !inQuote;
            else if (!inQuote && c == '<') ++nesting;
            else if (!inQuote && c == '>' && --nesting == 0) break;
        }
        if (gt >= s_.size()) return Refuse("Tag without end", lt);

        std::string_view tagText = s_.substr(lt + 1, gt - lt - 1);
        while (!tagText.empty() && IsSpace(tagText.back())) tagText.remove_suffix(1);
        const bool emptyForm = !tagText.empty() && tagText.back() == '/';
        if (emptyForm) tagText.remove_suffix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tagText.size() && !IsSpace(tagText[nameEnd])) ++nameEnd;
        const std::string name(tagText.substr(0, nameEnd));
        if (name.empty()) return Refuse("Tag without name", lt);
        // Written back, a quote in the name would pair with the attributes' quotes, and a "<" or
        // ">" would move the end of the tag.
        if (name.find_first_of("\"<>") != std::string::npos) return Refuse("Invalid tag name <" + name + ">", lt);

        auto tag = std::make_shared<XMLTagData>();
        const std::string_view rest = tagText.substr(nameEnd);
        if (!TrimSpaces(rest).empty() && !ReadAttributes(rest, *tag->Attributes(), false))
            return Refuse("Invalid attribute in tag <" + name + ">", lt);
        target.AddTag(name, tag);
        pos_ = gt + 1;
        if (emptyForm) {
            level.sliceStart = pos_;
            level.removed = 0;
            return true;
        }

        const auto slip = lastBackslashTag_.find(name);
        if (slip != lastBackslashTag_.end() && slip->second > gt) {
            const std::string at = std::to_string(gt - level.sliceStart - level.removed + 1);
            errorMessage_ = "Invalid close tag: <\\" + name + ">" +
                            (level.isDocument ? "( absolute position: " + at + ")" : "(" + at + ")");
            return false;
        }
        if (depth >= kMaxDepth) return Refuse("Elements nested too deep", lt);
        tag->CreateContainer();
        if (!ReadContent(*tag->Container(), &name, depth + 1)) return false;
        level.sliceStart = pos_;
        level.removed = 0;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string& errorMessage_;
    std::unordered_map<std::string, std::size_t> lastBackslashTag_;
};

std::string DropFirstCharacterIfMark(std::string text) {
    if (StartsWith(text, 0, "\xEF\xBB\xBF")) text.erase(0, 3);  // U+FEFF
    else if (StartsWith(text, 0, "?")) text.erase(0, 1);
    return text;
}

// The header's encoding attribute; empty when it names none.
std::string DeclaredEncoding(const StringList& header) {
    for (std::size_t i = 1; i <= header.Count(); ++i)
        if (header.Key(static_cast<long long>(i)) == "encoding") return header.Item(static_cast<long long>(i));
    return {};
}

// The reader reads UTF-8, UTF-16 and Windows-1251 (the 8-bit text that is no UTF-8). A file in any
// other encoding reads the same only when all its bytes are ASCII; else its text would be taken
// wrong and written back as UTF-8 changed.
bool ReadableEncoding(std::string_view encoding, std::string_view bytes) {
    std::string name(encoding);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const char* known : {"utf-8", "utf8", "utf-16", "utf-16le", "utf-16be", "windows-1251", "cp1251", "us-ascii", "ascii"})
        if (name == known) return true;
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool XMLData::LoadXML(const std::string& FileName) {
    std::error_code ec;
    if (std::filesystem::is_directory(FileName, ec))
        throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + FileName);
    // A pipe or a device is refused without waiting on it, a file past the bound without reading it.
    platform::FileRefusal why = platform::FileRefusal::None;
    const auto bytes = platform::ReadRegularFile(FileName, kMaxFileBytes, &why);
    if (!bytes && (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge)) {
        errorMessage_ = FileRefusedText(FileName, why, kMaxFileBytes);
        return false;
    }
    if (!bytes) throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + FileName);

    // UTF-16 in either byte order when its byte-order mark says so; big-endian is turned around.
    std::string swapped;
    if (StartsWith(*bytes, 0, "\xFE\xFF")) {
        swapped = bytes->substr(2);
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    }
    std::string text = StartsWith(*bytes, 0, "\xFF\xFE")   ? xmltext::Utf16LeToUtf8(std::string_view(*bytes).substr(2))
                       : StartsWith(*bytes, 0, "\xFE\xFF") ? xmltext::Utf16LeToUtf8(swapped)
                                                             : platform::DecodeText(*bytes);
    ClearContainer();
    CreateContainer();

    std::size_t header = text.find("<?");
    if (header == std::string::npos) {
        // No header in the 8-bit reading: the file may be UTF-16 without a byte-order mark.
        std::string wide = DropFirstCharacterIfMark(xmltext::Utf16LeToUtf8(*bytes));
        if (wide.find("<?") != std::string::npos) {
            text = std::move(wide);
            header = text.find("<?");
        } else if (text.find('<') == std::string::npos) {
            errorMessage_ = "May be this don't xml file!";
            return false;
        }
    }
    // NUL bytes belong to no text (a binary file, or UTF-32 read as UTF-16): refused, never
    // shown cut at the first one or written back changed.
    if (text.find('\0') != std::string::npos) {
        errorMessage_ = NulBytesRefusedText(FileName);
        return false;
    }
    // The text as read now, also when it turned out to be UTF-16 without a mark.
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak != std::string::npos && (firstBreak == 0 || text[firstBreak - 1] != '\r')) lineEnd_ = "\n";
    std::size_t start = 0;
    if (header != std::string::npos) {
        const std::size_t close = text.find("?>", header + 2);
        if (close == std::string::npos) {
            errorMessage_ = "Invalid xml title!";
            return false;
        }
        const std::string_view headerText = std::string_view(text).substr(header + 2, close - header - 2);
        std::size_t word = 0;
        while (word < headerText.size() && !IsSpace(headerText[word])) ++word;
        if (headerText.substr(0, word) != "xml") {
            errorMessage_ = "Invalid xml title!";
            return false;
        }
        if (!ReadAttributes(headerText.substr(word), *CustomXMLData(), true)) {
            errorMessage_ = "Invalid xml title!";
            return false;
        }
        if (const std::string encoding = DeclaredEncoding(*CustomXMLData());
            !encoding.empty() && !ReadableEncoding(encoding, *bytes)) {
            errorMessage_ = EncodingRefusedText(FileName, encoding);
            return false;
        }
        start = close + 2;
    }
    return ParseDocument(text.substr(start));
}

bool XMLData::ParseDocument(const std::string& text) {
    Reader reader(text, errorMessage_);
    return reader.ReadDocument(*container_);
}

}  // namespace commonkit
