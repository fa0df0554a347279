#pragma once
// The three table file forms without a database: separated text (a header line of field names,
// then a line per record), one table of an HTML page, and gridpad's own XML table. Readers give
// a TableText; writers take one and give the file's bytes, or refuse a table that the form
// cannot hold unchanged.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridpad {

using TableRow = std::vector<std::optional<std::string>>;

// A table as its file holds it: the field names and the records, each a value per field read
// (a missing or null value counts as empty).
struct TableText {
    std::vector<std::string> Names;
    std::vector<TableRow> Rows;
};

enum class TableFileKind { Text, Html, Xml };

// The text after the last point of the path's file name; the whole file name without a point.
std::string FileExtension(const std::string& path);
// TXT (any case) is text with ","; HTM, HTML, SHTM, SHTML the HTML reader; XML the own table;
// anything else text with the default separator.
TableFileKind KindOfTableFile(const std::string& path);
// The file name without its last point and extension; "table" becomes "table0".
std::string TableNameOfFile(const std::string& path);

// Fields of one line: each runs to the next separator or the line's end; a separator at the
// very end starts no further field. An empty separator never matches.
std::vector<std::string> SplitFields(std::string_view line, std::string_view separator);

// ---- separated text ----
TableText ReadTextTable(const std::vector<std::string>& lines, std::string_view separator);
// The file: names, then records, fields joined by the separator, every line ended by CR LF.
// None, with the offending text in *refused, when a name or value holds the separator or a
// line break: the file could not be read back as it was.
std::optional<std::string> WriteTextTable(const TableText& table, std::string_view separator,
                                          std::string* refused = nullptr);

// ---- HTML ----
// The number of "<table" openings (any letter case).
std::size_t CountHtmlTables(std::string_view page);
// The cleaned "<td" cells of every row of the table opened by the which-th "<table" (from 1).
std::vector<std::vector<std::string>> ReadHtmlRows(std::string_view page, std::size_t which);
// A cell's text without tags, control characters and line breaks, trimmed, doubled blanks
// removed, references decoded.
std::string CleanHtmlCell(std::string_view cell);
// The text of a reference's name (between "&" and ";"); empty for an unknown name. Numbers and
// the Latin-1 names give their Unicode characters; "nbsp" gives a blank.
std::string DecodeEntity(std::string_view name);
// & < > " and blanks as references, control characters (line breaks too) as numeric ones.
std::string EncodeHtml(std::string_view text);
// The page in Windows-1251 as it declares; a character the code page lacks is a numeric
// reference. pageName is put into the title.
std::string WriteHtmlTable(const TableText& table, const std::string& pageName,
                           const std::function<void(std::size_t)>& afterRecord = {});

// ---- own XML ----
// How reading an own XML table file ended: read; not a table of this form (not XML, no "list"
// type, no "columns" or "data", a child of "data" that is no "line"); or a file that failed.
enum class XmlTableRead { Read, NotATable, Failed };
XmlTableRead ReadXmlTable(const std::filesystem::path& file, TableText& table, std::string& why);
// The preferred character when no text holds it, else the first of ",;:.[]{}()`~!@#$%^|" and TAB
// in none of the texts; none when all occur.
std::optional<char> ChooseSeparator(const TableText& table, std::optional<char> preferred = std::nullopt);
// The file with every text escaped; none when no separator is free.
std::optional<std::string> WriteXmlTable(const TableText& table, std::optional<char> preferred = std::nullopt);

}  // namespace gridpad
