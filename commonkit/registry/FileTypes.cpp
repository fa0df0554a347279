#include "commonkit/registry/FileTypes.h"

#include "platform/LogSink.h"

namespace commonkit {

namespace {

std::string Trim(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Writes a key's default value unless it already holds it; false when it could not be stored.
bool Ensure(Registries& reg, const std::string& key, const std::string& value) {
    // The stand-in default tells a missing value from an empty one.
    if (reg.GetSettingString(HKEY_CLASSES_ROOT, key, "", "\x01") == value) return true;
    reg.SaveSettingString(HKEY_CLASSES_ROOT, key, "", value);
    if (reg.GetSettingString(HKEY_CLASSES_ROOT, key, "", "\x01") == value) return true;
    platform::LogProblem("RegisterFileType", "HKEY_CLASSES_ROOT\\" + key + " could not be written");
    return false;
}

}  // namespace

bool RegisterFileType(Registries& reg, std::string_view extension, const std::string& command,
                      const std::string& progId, const std::string& iconPath, const std::string& description,
                      bool skipCommand, std::string& verb, const std::string& verbCaption, bool makeDefaultVerb) {
    if (verb.empty()) verb = "open";
    const std::string ext = "." + Trim(extension);
    const std::string owner = reg.GetSettingString(HKEY_CLASSES_ROOT, ext, "", "");
    if (!owner.empty() && owner != progId) return true;  // registered for another program

    bool ok = true;
    // The type's own key ends with the description; the ProgID stands in for an empty one.
    ok &= Ensure(reg, progId, description.empty() ? progId : description);
    ok &= Ensure(reg, ext, progId);
    ok &= Ensure(reg, ext + "\\" + verb, progId);
    if (!skipCommand) {
        if (makeDefaultVerb) ok &= Ensure(reg, progId + "\\shell", verb);
        ok &= Ensure(reg, progId + "\\shell\\" + verb, verbCaption);
        ok &= Ensure(reg, progId + "\\shell\\" + verb + "\\command", command + "%1");
    }
    ok &= Ensure(reg, progId + "\\defaulticon", iconPath);
    return ok;
}

}  // namespace commonkit
