#include "components/gridpad/db/DatabaseFormat.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/Files.h"

namespace gridpad::db {

DatabaseFormat DetectFormat(const std::filesystem::path& file) {
    // A folder opens as a stream but is no file to read, and a pipe's open would wait for a writer.
    if (platform::RegularFileRefusal(file, SIZE_MAX) != platform::FileRefusal::None) return DatabaseFormat::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in) return DatabaseFormat::Missing;
    char head[20] = {};
    in.read(head, sizeof head);
    const std::string_view got(head, static_cast<std::size_t>(in.gcount()));
    if (got.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) return DatabaseFormat::SQLite;
    if (got.size() >= 19 && (got.substr(4, 15) == "Standard Jet DB" || got.substr(4, 15) == "Standard ACE DB"))
        return DatabaseFormat::Access;
    return DatabaseFormat::Unknown;
}

}  // namespace gridpad::db
