/*
 * Decides which names and column types may become SQL text; QuoteIdent refuses whatever
 * IsUsableName refuses, so no quoted name skips that check.
 */
#include "components/gridpad/db/SqlNames.h"

#include <array>
#include <cctype>

namespace gridpad::db {

bool IsUsableName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.find('\0') != std::string_view::npos) return false;
    constexpr std::string_view kReserved = "sqlite_";
    // A name shorter than the prefix cannot begin with it.
    if (name.size() < kReserved.size()) return true;
    for (std::size_t i = 0; i < kReserved.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kReserved[i]) return true;
    return false;
}

std::optional<std::string> QuoteIdent(std::string_view name) {
    if (!IsUsableName(name)) return std::nullopt;
    std::string quoted = "\"";
    for (const char c : name) {
        // Doubling keeps the quote inside the identifier: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::optional<std::string_view> ColumnType(std::string_view type) {
    static constexpr std::array<std::string_view, 6> kTypes = {"VARCHAR (255)", "CHAR (255)", "NCHAR (255)",
                                                               "INTEGER",       "DOUBLE",     "TEXT"};
    // Matches exactly, case and spaces included, and returns the list's own text, which outlives
    // the argument.
    for (const std::string_view t : kTypes)
        if (t == type) return t;
    return std::nullopt;
}

}  // namespace gridpad::db
