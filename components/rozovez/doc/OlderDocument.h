#pragma once
// The older line-oriented graph documents ("Tallix Script Settings" containers of the kinds
// "Savers Graph" and "Savers 3D Chart"), read into a new field collection.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "components/rozovez/doc/GraphDocument.h"

namespace rozovez {

struct ConvertResult {
    // The converted fields; none when the document failed a check.
    std::shared_ptr<SquareCollections> squares;
    // The failure: a message id of the language file, and the text it is filled with.
    std::string messageId;
    std::string detail;
    // True when the failure came before the kind was known.
    bool headerError = false;
    // Pictures named by the document that were not found or not readable; those fields got an
    // empty picture and the conversion went on.
    std::vector<std::string> missingPictures;
};

ConvertResult ConvertOlderDocument(const std::filesystem::path& path, const PictureReader& readPicture);

}  // namespace rozovez
