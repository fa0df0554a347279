#pragma once
// The graph document (.gdt): the field collection as XML text, with one bitmap per field beside
// the document. The text layout is fixed (one element per line, tab indents, CR LF between lines,
// none after the last); values are escaped, so any formula or name reads back as written.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "components/rozovez/model/SquareSettings.h"

namespace rozovez {

// 0 -> "2D", 1 -> "3D", anything else -> "".
std::string StringFieldType(std::int32_t type);
// "x=" -> 0, "y=" -> 1, "z=" -> 2, anything else -> 0 (exact, case-sensitive).
std::int16_t OrdinateIndex(const std::string& ordinate);

// A field name that can stand as a bare file name beside the document: not empty, no folder
// separator, no control character, not "." or "..".
bool SafePictureName(const std::string& name);

// The document text of a collection.
std::string GraphDocumentText(SquareCollections& squares);

// Writes a field picture as a bitmap file; false when it cannot.
using PictureWriter = std::function<bool(const Picture&, const std::filesystem::path&)>;
// Reads a bitmap file; none when the file holds no readable picture.
using PictureReader = std::function<std::shared_ptr<Picture>(const std::filesystem::path&)>;

enum class SaveOutcome { Saved, UnsafeName, WriteFailed };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    std::string detail;  // the refused field name, or the file that could not be written
};

// Writes the field bitmaps (NameOf + ".bmp", in the document's folder), then the document.
// A field name that is no safe file name refuses the whole save before anything is written.
SaveResult SaveGraphDocument(SquareCollections& squares, const std::filesystem::path& path,
                             const PictureWriter& writePicture);

// Why a document could not be read.
struct OpenFailure {
    enum Kind { None, Missing, NotAFile, Unreadable } kind = None;
    std::string detail;  // the reader's own words for an unreadable document
};

// Reads a document into a new collection; none when the file is no readable document (and then
// the reason in *why). Pictures are looked up beside the document; a missing or unreadable one
// gives an empty picture.
std::shared_ptr<SquareCollections> OpenGraphDocument(const std::filesystem::path& path,
                                                     const PictureReader& readPicture, OpenFailure* why = nullptr);

}  // namespace rozovez
