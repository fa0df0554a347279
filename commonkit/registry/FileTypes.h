#pragma once
// Document types under the classes root: which program opens a file of an extension.
#include <string>
#include <string_view>

#include "commonkit/registry/Registries.h"

namespace commonkit {

// Registers one document type: HKCR\<progId> (the description, or the ProgID itself),
// HKCR\.<extension> and HKCR\.<extension>\<verb> (the ProgID), and unless skipCommand the shell
// keys <progId>\shell (the verb, when makeDefaultVerb), shell\<verb> (verbCaption) and
// shell\<verb>\command (command followed directly by "%1"), then <progId>\defaulticon.
// An empty verb becomes "open" (also in the caller's variable).
//
// Only what is missing or different is written, so a second start writes nothing. An extension
// that already belongs to another ProgID is the user's choice and is left alone. A value that
// cannot be stored is logged, and the result is then false.
bool RegisterFileType(Registries& reg, std::string_view extension, const std::string& command,
                      const std::string& progId, const std::string& iconPath, const std::string& description,
                      bool skipCommand, std::string& verb, const std::string& verbCaption, bool makeDefaultVerb);

}  // namespace commonkit
