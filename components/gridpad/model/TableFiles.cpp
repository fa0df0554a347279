/*
 * Converts tables between TableText and three kinds of file content: separated text, HTML and an
 * XML form. Text reading goes from lines through SplitFields into names and rows, and the XML
 * reader uses the same splitter on attribute texts. HTML reading copies the cells between tags and
 * cleans each one, decoding references last, which is what lets the blanks and control characters
 * encoded by the HTML writer come back. Writers build the whole content in memory; the text and
 * XML ones return none when the values cannot be kept apart by a separator.
 */
#include "components/gridpad/model/TableFiles.h"

#include <algorithm>
#include <array>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLTagData.h"
#include "commonkit/xml/XMLText.h"
#include "platform/RuntimeError.h"
#include "platform/Cp1251.h"
#include "platform/TextCodec.h"

namespace gridpad {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Changes only A to Z, byte for byte, so UTF-8 text stays valid and offsets in the result fit the
// original.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The empty string is static because the result is a reference: a null value needs something that
// outlives the call.
const std::string& TextOf(const std::optional<std::string>& v) {
    static const std::string kEmpty;
    return v ? *v : kEmpty;
}

std::string Utf8Of(char32_t cp) {
    std::string s;
    platform::AppendUtf8(s, cp);
    return s;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string FileExtension(const std::string& path) {
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Because a name without a point is its own extension, a file called just "xml" counts as Xml too.
TableFileKind KindOfTableFile(const std::string& path) {
    const std::string ext = AsciiUpper(FileExtension(path));
    if (ext == "HTM" || ext == "HTML" || ext == "SHTM" || ext == "SHTML") return TableFileKind::Html;
    if (ext == "XML") return TableFileKind::Xml;
    return TableFileKind::Text;
}

// "a.b.txt" gives "a.b". The bare word "table" is an SQL keyword, and XDataBase::CreateTable makes
// the same change, so both arrive at "table0".
std::string TableNameOfFile(const std::string& path) {
    std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name == "table" ? "table0" : name;
}

// "a,,b," split at "," gives "a", "", "b"; an empty line gives no field, and "," gives one empty
// field.
std::vector<std::string> SplitFields(std::string_view line, std::string_view separator) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // find would match an empty separator at pos itself and the loop would not advance; npos
        // makes the rest of the line one field instead.
        const std::size_t at = separator.empty() ? std::string_view::npos : line.find(separator, pos);
        if (at == std::string_view::npos) {
            fields.emplace_back(line.substr(pos));
            break;
        }
        fields.emplace_back(line.substr(pos, at - pos));
        pos = at + separator.size();
    }
    return fields;
}

// ---- separated text ----

TableText ReadTextTable(const std::vector<std::string>& lines, std::string_view separator) {
    TableText t;
    if (lines.empty()) return t;
    t.Names = SplitFields(lines[0], separator);
    t.Rows.reserve(lines.size() - 1);
    // Rows keep the number of fields their line had, shorter or longer than Names, and an empty
    // line becomes a row without fields. Check a row's size before indexing it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        TableRow row;
        for (auto& f : SplitFields(lines[i], separator)) row.emplace_back(std::move(f));
        t.Rows.push_back(std::move(row));
    }
    return t;
}

// Builds the text line by line through one lambda for names and records; the first value that
// cannot be kept ends the work, and the text built so far is dropped.
std::optional<std::string> WriteTextTable(const TableText& table, std::string_view separator,
                                          std::string* refused) {
    auto fits = [&](const std::string& v) {
        if ((!separator.empty() && v.find(separator) != std::string::npos) || v.find_first_of("\r\n") != std::string::npos) {
            if (refused) *refused = v;
            return false;
        }
        return true;
    };
    std::string out;
    auto line = [&](auto&& values) {
        bool first = true;
        for (const auto& v : values) {
            const std::string& text = TextOf(v);
            if (!fits(text)) return false;
            if (!first) out += separator;
            out += text;
            first = false;
        }
        out += kCrLf;
        return true;
    };
    std::vector<std::optional<std::string>> names(table.Names.begin(), table.Names.end());
    if (!line(names)) return std::nullopt;
    for (const auto& row : table.Rows)
        if (!line(row)) return std::nullopt;
    return out;
}

// ---- HTML ----

std::size_t CountHtmlTables(std::string_view page) {
    const std::string lower = AsciiLower(page);
    std::size_t n = 0;
    // 6 is the length of "<table". Nested tables count too, in the order they open, which is the
    // numbering ReadHtmlRows uses.
    for (std::size_t at = lower.find("<table"); at != std::string::npos; at = lower.find("<table", at + 6)) ++n;
    return n;
}

// Finds the which-th opening, then walks row by row and cell by cell up to the table's end.
// Positions come from the lower-case copy, cell text from the page itself. A which of 0 or beyond
// the last table gives no rows.
std::vector<std::vector<std::string>> ReadHtmlRows(std::string_view page, std::size_t which) {
    // Every search ignores letter case; the lower-case copy keeps the byte positions.
    const std::string lower = AsciiLower(page);
    constexpr auto npos = std::string::npos;
    std::size_t start = npos;
    for (std::size_t at = lower.find("<table"), k = 1; at != npos; at = lower.find("<table", at + 6), ++k)
        if (k == which) {
            start = at;
            break;
        }
    std::vector<std::vector<std::string>> rows;
    if (start == npos) return rows;
    std::size_t tableEnd = lower.find("</table>", start);
    if (tableEnd == npos) tableEnd = lower.size();
    std::size_t pos = lower.find('>', start);
    if (pos == npos) return rows;
    for (;;) {
        const std::size_t tr = lower.find("<tr", pos);
        if (tr == npos || tr > tableEnd) break;
        std::size_t rowEnd = lower.find("</tr>", tr);
        // A row left open, or closed only after the table, ends with the table; the next search
        // then starts behind tableEnd and the loop stops.
        if (rowEnd == npos || rowEnd > tableEnd) rowEnd = tableEnd;
        std::vector<std::string> cells;
        std::size_t cell = tr;
        bool pageDone = false;
        for (;;) {
            const std::size_t td = lower.find("<td", cell);
            // No "<td" is left on the page, so no later row can have a cell. The row in hand is
            // still added before the loop ends.
            if (td == npos) {
                pageDone = true;
                break;
            }
            if (td > rowEnd) break;
            const std::size_t open = lower.find('>', td);
            const std::size_t close = open == npos ? npos : lower.find("</td>", open);
            // A cell that is never closed ends the table.
            if (close == npos) {
                pageDone = true;
                break;
            }
            cells.push_back(CleanHtmlCell(page.substr(open + 1, close - open - 1)));
            cell = close + 5;
        }
        rows.push_back(std::move(cells));
        if (pageDone) break;
        pos = rowEnd + 5;
    }
    return rows;
}

// The order matters: tags go before decoding can produce a "<" that is text, and references are
// decoded last. So "&lt;b&gt;" ends as the text "<b>", and blanks written as "&nbsp;" are spared
// by the trimming and the removal of doubled blanks.
std::string CleanHtmlCell(std::string_view cell) {
    std::string s(cell);
    for (std::size_t lt = s.find('<'); lt != std::string::npos; lt = s.find('<', lt)) {
        const std::size_t gt = s.find('>', lt);
        if (gt == std::string::npos) break;
        s.erase(lt, gt - lt + 1);
    }
    // Tab (9) is among the codes dropped. Bytes of multi-byte UTF-8 characters are outside the
    // range whether char is signed or not.
    std::erase_if(s, [](char c) { return (c >= 0 && c <= 9) || c == '\r' || c == '\n'; });
    const std::size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
    // Pairs are removed whole: three blanks leave one, two or four leave none.
    ReplaceAll(s, "  ", "");
    // Each reference is decoded once: the "&" of "&amp;lt;" was text, so it stays "&lt;".
    for (std::size_t amp = s.find('&'); amp != std::string::npos; amp = s.find('&', amp)) {
        const std::size_t semi = s.find(';', amp + 1);
        // A "&" with no ";" after it is plain text, as in "a&b", and nothing behind it can be a
        // reference either.
        if (semi == std::string::npos) break;
        const std::string text = DecodeEntity(std::string_view(s).substr(amp + 1, semi - amp - 1));
        s.replace(amp, semi - amp + 1, text);
        amp += text.size();
    }
    return s;
}

std::string DecodeEntity(std::string_view name) {
    std::string lower = AsciiLower(name);
    if (!lower.empty() && lower[0] == '#') lower.erase(0, 1);
    // Seven digits are enough for the highest code point, 1114111, and keep std::stoul from
    // overflowing. The "#" is gone by now, so "#65" and "65" both give "A".
    if (!lower.empty() && lower.size() <= 7 && std::all_of(lower.begin(), lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const char32_t code = static_cast<char32_t>(std::stoul(lower));
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
        return Utf8Of(code);
    }
    if (lower == "quot") return "\"";
    if (lower == "amp") return "&";
    if (lower == "lt") return "<";
    if (lower == "gt") return ">";
    // A no-break space reads as the blank the writer encoded with it.
    if (lower == "nbsp") return " ";
    static constexpr std::array<std::string_view, 31> kSymbols = {
        "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf",
        "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro",
        "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34"};
    // The position in the list is the code less 160: "copy" at 9 gives 169. "nbsp" was answered
    // above and stays in the list only to keep the positions right.
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        if (lower == kSymbols[i]) return Utf8Of(static_cast<char32_t>(160 + i));
    if (lower == "iquest") return Utf8Of(191);
    if (lower == "times") return Utf8Of(215);
    if (lower == "szlig") return Utf8Of(223);
    if (lower == "divide") return Utf8Of(247);
    if (lower == "yuml") return Utf8Of(255);
    static constexpr std::array<std::string_view, 30> kLetters = {
        "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute",
        "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute",
        "ocirc",  "otilde", "ouml",   "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn"};
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        if (lower != kLetters[i]) continue;
        // 247 and 215 are the division and multiplication signs, not letters.
        const char32_t small = static_cast<char32_t>(224 + i + (i >= 23 ? 1 : 0));
        // The lookup used the lower-case copy, so the case is read from the name as given: "ouml"
        // at 22 gives 246, "Ouml" 214; "oslash" at 23 gives 224 + 23 + 1 = 248. The Latin-1
        // capitals lie 32 below their small letters.
        const bool capital = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        return Utf8Of(capital ? small - 32 : small);
    }
    return {};
}

// Blanks are encoded after EscapeAttribute, since the other order would escape the "&" of "&nbsp;"
// again. A line feed becomes "&#10;", which CleanHtmlCell turns back into a line feed.
std::string EncodeHtml(std::string_view text) {
    std::string out;
    for (char c : commonkit::xmltext::EscapeAttribute(text)) {
        if (c == ' ') out += "&nbsp;";
        // The reader drops raw control characters and line breaks; references survive.
        else if (c >= 0 && c < 32) out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        else out += c;
    }
    return out;
}

namespace {

// UTF-8 text in Windows-1251; a character outside the code page as a numeric reference.
std::string ToPageBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = platform::DecodeUtf8At(text, i, cp);
        if (n == 0) {
            out += '?';
            ++i;
            continue;
        }
        i += n;
        // The reference's own "&" must not be escaped, so this runs on the finished page: U+4E2D
        // becomes "&#20013;".
        if (const auto byte = platform::Cp1251ByteOf(cp)) out += static_cast<char>(*byte);
        else out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    }
    return out;
}

}  // namespace

std::string WriteHtmlTable(const TableText& table, const std::string& pageName,
                           const std::function<void(std::size_t)>& afterRecord) {
    std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\"><HTML><HEAD>\r\n"
        "<META HTTP-EQUIV=\"Content-Type\" Content=\"text-html; charset=Windows-1251\">\r\n"
        "<title>Saved Table " +
        pageName +
        "</title></HEAD><BODY BGCOLOR=#FFFFFF TEXT=#000000>\r\n"
        "<center><table width=\"100%\" border=1 cellspacing=0>\r\n";
    page += "<tr>";
    for (const auto& n : table.Names) page += "<td><b>" + EncodeHtml(n) + "</b></td>";
    page += "</tr>\r\n\r\n";
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        page += "<tr>";
        // Names decides the width: a short record is filled with empty cells, and values beyond
        // the last name are left out.
        for (std::size_t f = 0; f < table.Names.size(); ++f)
            page += "<td>" + EncodeHtml(f < table.Rows[i].size() ? TextOf(table.Rows[i][f]) : std::string()) + "</td>";
        page += "</tr>\r\n\r\n";
        if (afterRecord) afterRecord(i + 1);
    }
    page += "</table>\r\n</center>\r\n</BODY>\r\n</HTML>\r\n";
    return ToPageBytes(page);
}

// ---- own XML ----

std::optional<char> ChooseSeparator(const TableText& table, std::optional<char> preferred) {
    static constexpr std::string_view kCandidates = ",;:.[]{}()`~!@#$%^|\t";
    // Marks bytes, not characters. The candidates are ASCII, and no byte of a multi-byte UTF-8
    // character is ASCII, so a mark on a candidate means the character itself occurs.
    std::array<bool, 256> seen{};
    auto look = [&](const std::string& s) {
        for (unsigned char c : s) seen[c] = true;
    };
    // The names are split by the same separator, so they must not hold it either.
    for (const auto& n : table.Names) look(n);
    for (const auto& row : table.Rows)
        for (const auto& v : row) look(TextOf(v));
    if (preferred && !seen[static_cast<unsigned char>(*preferred)]) return preferred;
    for (char c : kCandidates)
        if (!seen[static_cast<unsigned char>(c)]) return c;
    return std::nullopt;
}

std::optional<std::string> WriteXmlTable(const TableText& table, std::optional<char> preferred) {
    const auto sep = ChooseSeparator(table, preferred);
    if (!sep) return std::nullopt;
    const std::string s(1, *sep);
    const std::string sepAttr = commonkit::xmltext::EscapeAttribute(s);
    // Gives exactly count fields: missing ones are empty, extra ones are dropped. With "," and
    // three names, a row of "a" alone becomes "a,,".
    auto joined = [&](auto&& values, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            if (i) text += s;
            if (i < values.size()) text += commonkit::xmltext::EscapeAttribute(TextOf(values[i]));
        }
        return text;
    };
    std::vector<std::optional<std::string>> names(table.Names.begin(), table.Names.end());
    std::string out = "<?xml version=\"1.0\"?>\r\n";
    out += "<table type=\"list\" sep=\"" + sepAttr + "\" >\r\n";
    out += "<columns sep=\"" + sepAttr + "\" text=\"" + joined(names, names.size()) + "\" />\r\n";
    out += "<data>\r\n";
    for (const auto& row : table.Rows)
        out += "<line sep=\"" + sepAttr + "\" text=\"" + joined(row, table.Names.size()) + "\"/>\r\n";
    out += "</data>\r\n</table>\r\n";
    return out;
}

// Names are replaced and rows appended while reading, so pass an empty table and use it only when
// the result is Read; a stray tag found late leaves the earlier rows in it.
XmlTableRead ReadXmlTable(const std::filesystem::path& file, TableText& table, std::string& why) {
    commonkit::XMLData reader;
    try {
        if (!reader.LoadXML(file.string())) {
            why = commonkit::TableText("gridpad_reason_not_xml", "The file is not an XML document.");
            return XmlTableRead::NotATable;
        }
    } catch (const platform::RuntimeError&) {
        why = commonkit::TableText("gridpad_reason_file_unreadable", "The file cannot be read.");
        return XmlTableRead::Failed;
    }
    auto attribute = [](const std::shared_ptr<commonkit::XMLTagData>& tag, const char* name) -> std::string {
        const commonkit::StringList* a = tag->AttributesIfAny();
        return a ? a->CaptionFromKey(name) : std::string();
    };
    const auto& top = reader.Container();
    if (!top || top->Count() == 0) {
        why = commonkit::TableText("gridpad_reason_file_no_table", "The file holds no table.");
        return XmlTableRead::NotATable;
    }
    const auto root = top->Item(1);
    if (!root || attribute(root, "type") != "list" || !root->Container()) {
        why = commonkit::TableText("gridpad_reason_no_list_table", "The file holds no table of type \"list\".");
        return XmlTableRead::NotATable;
    }
    std::shared_ptr<commonkit::XMLTagData> columns, data;
    const auto& children = *root->Container();
    for (std::size_t i = 1; i <= children.Count(); ++i) {
        const auto child = children.Item(static_cast<long long>(i));
        // The first "columns" and the first "data" count, in either order; later ones and other
        // tags are ignored.
        if (!columns && child->TagName() == "columns") columns = child;
        if (!data && child->TagName() == "data") data = child;
    }
    if (!columns || !data) {
        why = columns ? commonkit::TableText("gridpad_reason_no_data_part", "The table has no \"data\".")
                        : commonkit::TableText("gridpad_reason_no_columns_part", "The table has no \"columns\".");
        return XmlTableRead::NotATable;
    }
    table.Names = SplitFields(attribute(columns, "text"), attribute(columns, "sep"));
    // A "data" without children is a table with no records and still counts as read.
    if (const auto& lines = data->Container()) {
        for (std::size_t i = 1; i <= lines->Count(); ++i) {
            const auto line = lines->Item(static_cast<long long>(i));
            if (line->TagName() != "line") {
                why = commonkit::TableText("gridpad_reason_stray_tag", "The data holds a \"%1\" where a \"line\" belongs.",
                                          {line->TagName()});
                return XmlTableRead::NotATable;
            }
            TableRow row;
            // Each line is split by its own sep attribute, not by the one of "columns". An empty
            // last value leaves no field: "a," reads as "a" alone.
            for (auto& f : SplitFields(attribute(line, "text"), attribute(line, "sep"))) row.emplace_back(std::move(f));
            table.Rows.push_back(std::move(row));
        }
    }
    return XmlTableRead::Read;
}

}  // namespace gridpad
