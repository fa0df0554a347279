#pragma once
// What kind of database a file holds, told by its first bytes.
#include <filesystem>

namespace gridpad::db {

enum class DatabaseFormat { Missing, Unknown, SQLite, Access };

// "SQLite format 3" and a NUL at the start: SQLite; "Standard Jet DB" or "Standard ACE DB" at
// byte 4: an Access file; a file that cannot be read (or a folder): Missing.
DatabaseFormat DetectFormat(const std::filesystem::path& file);

}  // namespace gridpad::db
