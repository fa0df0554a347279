/*
 * Splits comma-separated text into records in a single pass with one index. Each turn of the outer
 * loop reads one field, then looks at what follows it: a comma continues the record, anything else
 * ends it and hands it to take.
 */
#include "components/gridpad/mdb/CsvReader.h"

namespace gridpad::mdb {

bool ReadCsv(std::string_view text, const std::function<void(db::Row&&)>& take) {
    db::Row row;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        db::Value field;
        if (text[i] == '"') {
            std::string value;
            ++i;
            // Two quotes in a row stand for one, a single quote closes the field: "a""b" gives
            // a"b.
            for (;;) {
                if (i >= n) return false;
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Anything between the closing quote and the separator belongs to the field.
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') value += text[i++];
            field = std::move(value);
        } else {
            const std::size_t end = text.find_first_of(",\r\n", i);
            const std::size_t stop = end == std::string_view::npos ? n : end;
            if (stop > i) field = std::string(text.substr(i, stop - i));
            i = stop;
        }
        row.push_back(std::move(field));
        if (i < n && text[i] == ',') {
            ++i;
            // A comma as the very last character still has an empty field after it, which the loop
            // would no longer reach.
            if (i == n) row.emplace_back();
            continue;
        }
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
        take(std::move(row));
        row.clear();
    }
    // Reached with a record still open only when the text ended in a comma.
    if (!row.empty()) take(std::move(row));
    return true;
}

}  // namespace gridpad::mdb
