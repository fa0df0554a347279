#pragma once
// Comma-separated text as mdb-export writes it: fields in double quotes may hold commas, line
// breaks and doubled quotes; an empty field without quotes is the null value, "" the empty text.
// Lines end with LF or CR LF.
#include <functional>
#include <string_view>

#include "components/gridpad/db/Connection.h"

namespace gridpad::mdb {

// Hands every record to take, in order; false when a quoted field is never closed.
bool ReadCsv(std::string_view text, const std::function<void(db::Row&&)>& take);

}  // namespace gridpad::mdb
