#pragma once
// Names and column types as they may enter SQL text. A table or column name is always written
// as a quoted identifier; a column type is one of a fixed list. Nothing else from outside ever
// becomes part of a statement: values are bound.
#include <optional>
#include <string>
#include <string_view>

namespace gridpad::db {

// The longest name accepted, in bytes.
inline constexpr std::size_t kMaxNameBytes = 255;

// Whether a name may be used for a table or a column: not empty, no NUL, at most 255 bytes,
// and not in the database's own "sqlite_" range (any letter case).
bool IsUsableName(std::string_view name);

// The name between double quotes with every inner double quote doubled; none when the name is
// not usable.
std::optional<std::string> QuoteIdent(std::string_view name);

// The column type as written into a statement, for the types the program offers ("VARCHAR (255)",
// "CHAR (255)", "NCHAR (255)", "INTEGER", "DOUBLE") and the imports' "TEXT"; none for any other.
std::optional<std::string_view> ColumnType(std::string_view type);

}  // namespace gridpad::db
