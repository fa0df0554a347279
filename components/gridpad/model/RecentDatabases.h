#pragma once
// The databases the user opened before, kept as the values "1", "2", ... of the user's
// UsesFiles key in the order they were first opened: no limit, no reordering, no removal.
#include <memory>
#include <string>

#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace gridpad {

inline constexpr const char* kUsesFilesKey = "Software\\Tallix\\Settings\\Plugins\\GridPad\\UsesFiles";

// The menu caption of a path: the path itself up to five "/", else its start through the fourth
// "/", then "../" and the file name.
std::string RecentCaption(const std::string& path);

class RecentDatabases {
public:
    explicit RecentDatabases(std::shared_ptr<commonkit::Registries> settings) : settings_(std::move(settings)) {}

    // Reads the values from "1" up to the first empty one.
    void Load();
    // item = caption, key = path.
    const commonkit::StringList& List() const { return list_; }

    enum class Added { AlreadyListed, Added, NotStored };
    // Appends a path not listed yet (exact comparison) and stores it in the first empty value;
    // NotStored when the settings could not be written (the entry stays for this run).
    Added Add(const std::string& path);

private:
    std::shared_ptr<commonkit::Registries> settings_;
    commonkit::StringList list_;
};

}  // namespace gridpad
