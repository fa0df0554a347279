#pragma once
// The document file: a settings container of the kind "XResult Settings" (.tsc), CR LF lines.
//   Tallix Script Settings / XResult Settings / Version=1 / Count=<n>
//   per equation: /Equation <i>, Formula=, Begin=, Ends=, Search=, Point=, /ResultList,
//   one line per root, \ResultList, \Equation
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/solver/model/Equations.h"

namespace solver {

// The exact bytes of the document's file.
std::string EquationFileText(const XResCollections& document);

// Why a read stopped. The numbers are the items of the document texts (Equations.Common) that
// tell the user; Unreadable is a file that could not be read at all.
enum class EquationFileFailure {
    None = 0,
    NotSettingsFile = 8,
    NotEquations = 9,
    WrongVersion = 10,
    Damaged = 11,
    Unreadable = 16,
};

// Appends the equations of a file's lines to the document, calling added for each one as it is
// appended. The equations completed before a failing line stay; the one being read is dropped.
// Lines after the last counted equation are not read.
EquationFileFailure ReadEquationLines(const std::vector<std::string>& lines, XResCollections& document,
                                      const std::function<void(const XResultSettings&)>& added = {});
// A document is read only up to this many bytes, and only from a regular file.
inline constexpr std::size_t kEquationFileLimit = std::size_t{64} << 20;
EquationFileFailure ReadEquationFile(const std::filesystem::path& file, XResCollections& document,
                                     const std::function<void(const XResultSettings&)>& added = {});

// Writes the document; the old file is replaced only by a complete new one. False (with the
// reason in *error) when it could not be written.
bool WriteEquationFile(const std::filesystem::path& file, const XResCollections& document, std::string* error = nullptr);

}  // namespace solver
