#pragma once
// The file a vector action writes: "<Vectors>", "X=" x, "Y=" y, "</Vectors>", CR LF each.
#include <filesystem>
#include <string>

namespace quickcalc {

// Replaces folder/fileName whole; false (and the reason in *error) when it cannot be written,
// an old file then untouched.
bool WriteVectorFile(const std::filesystem::path& folder, const std::string& fileName, const std::string& x,
                     const std::string& y, std::string* error = nullptr);

}  // namespace quickcalc
