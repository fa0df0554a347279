#pragma once
// Making the XML editor one of the desktop's programs for chosen file extensions: a desktop
// entry in the user's applications folder that starts "mathtools /x <file>", named in the
// user's MIME application list for each extension's type, the verb under the extension's type
// in the classes-root hive, and the list of associated extensions (xml_ass.lst) in the user's
// configuration folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace mathtools {

inline constexpr const char* kXmlDesktopId = "tallix-xmleditor.desktop";
inline constexpr const char* kXmlVerb = "TP_xml_editor";

// Letters, digits, "_", "+" and "-", at least one.
bool IsValidExtension(const std::string& extension);

struct AssociationPlaces {
    std::filesystem::path desktopEntry;  // $XDG_DATA_HOME/applications/tallix-xmleditor.desktop
    std::filesystem::path mimeApps;      // $XDG_CONFIG_HOME/mimeapps.list
    std::filesystem::path listFile;      // $XDG_CONFIG_HOME/tallix/xml_ass.lst
};
// The places of the user in the environment (XDG_DATA_HOME, XDG_CONFIG_HOME, else below HOME).
AssociationPlaces UserAssociationPlaces();

std::string DesktopEntryText(const std::string& name, const std::string& programPath,
                             const std::vector<std::string>& mimeTypes);
// The MIME application list with desktopId added for mimeType under "[Added Associations]";
// everything else in it stays as it was.
std::string AddedAssociation(const std::string& mimeApps, const std::string& mimeType, const std::string& desktopId);

// "Открыть в редакторе XML-файлов" for the language file "russian.lng" (exactly), else
// "Open in XML editor".
std::string VerbCaption(const std::string& languageFile);

// The list file: the items joined by CR LF, none after the last.
bool SaveStringList(const commonkit::StringList& list, const std::filesystem::path& file);
commonkit::StringList LoadStringList(const std::filesystem::path& file);

class XmlAssociation {
public:
    // mimeTypeOf gives the shared MIME database's type of a file name ending in the extension,
    // empty when it knows none.
    XmlAssociation(commonkit::Registries& settings, AssociationPlaces places, std::string programPath,
                   std::function<std::string(const std::string&)> mimeTypeOf);

    // The associated extensions; kept by the caller for the whole run.
    commonkit::StringList& List() { return *list_; }
    void UseList(commonkit::StringList& list) { list_ = &list; }
    // Replaces the list by the list file's, when there is one.
    void Load();

    enum class Result { Added, Empty, BadExtension, UnknownType, WriteFailed };
    // Associates the extension as typed; detail names what a failure concerns.
    Result Add(const std::string& extension, std::string& detail);

private:
    commonkit::Registries& settings_;
    AssociationPlaces places_;
    std::string programPath_;
    std::function<std::string(const std::string&)> mimeTypeOf_;
    commonkit::StringList ownList_;
    commonkit::StringList* list_ = &ownList_;
};

}  // namespace mathtools
