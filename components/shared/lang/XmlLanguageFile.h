#pragma once
// The component programs' XML language files: one document per program and language in a folder
// named after the program below the languages folder. Its first element holds sections of
// entries (attributes id and text), the messages (id, title, and the text inside the element)
// and the windows ("window" elements told apart by id, their own text the caption).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "commonkit/lang/MessageCollections.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLData.h"

namespace components {

// <languages folder>/<program>/<name>.xml, name being the file part of the suite's language
// choice ("Default") cut before its first "."; empty when the choice is empty.
std::filesystem::path XmlLanguageFilePath(const std::string& languagesFolder, const std::string& defaultValue,
                                          std::string_view program);

// A loaded language document; Root is its first element.
struct XmlLanguageDocument {
    commonkit::XMLData Xml;
    std::shared_ptr<commonkit::XMLTagData> Root;
};

// Loads the file; false (and the reader's reason in *error) when it cannot be read or holds no
// element.
bool LoadXmlLanguage(const std::filesystem::path& file, XmlLanguageDocument& doc, std::string* error = nullptr);

// Every child of the section element: text = its attribute text, key = its attribute id.
void ReadXmlEntries(const XmlLanguageDocument& doc, const std::string& section, commonkit::StringList& list);
// The messages section: title = attribute title, text = the element's text less one line break
// at each end, key = attribute id.
void ReadXmlMessages(const XmlLanguageDocument& doc, commonkit::MessageCollections& messages);
// The window of that id: its own text under titleKey, then its children keyed by their id, or
// by their position from 1 when numbered.
void ReadXmlWindow(const XmlLanguageDocument& doc, const std::string& id, commonkit::StringList& list,
                   const std::string& titleKey, bool numbered);

}  // namespace components
