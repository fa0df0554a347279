#pragma once
// The calculator's skin list as the editor changes it: numbered values "1", "2", ... of
// Software\Tallix\Pro\Skins naming the skins (the list ends at the first missing or empty
// number), "Default" naming the current one, and a key per skin with its name, caption and
// file. The editor writes the user's list, which the calculator reads, and the machine-wide
// list, which a first start of the calculator copies for a user.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class SettingsStore;
}

namespace skinforge {

class EditableSkin;

enum class SkinListOutcome {
    Added,
    AlreadyListed,
    MadeCurrent,
    NotListed,
    BadName,
    WriteFailed,
};

class SkinList {
public:
    explicit SkinList(std::shared_ptr<platform::SettingsStore> store);

    // The number of the entry naming `name` in the user's list, 0 when it is not listed.
    int Find(const std::string& name);

    // Appends the skin at the first free number of each list and writes its key: an empty
    // default value for version 2; the name, Caption and Path for later versions.
    SkinListOutcome Add(const EditableSkin& skin);
    // Makes a listed skin the current one.
    SkinListOutcome MakeCurrent(const std::string& name);

    // Path of a skin file as the list names it: the skin's folder in a skins folder and the
    // file, with "\" between ("Red\Red.tsk"); otherwise its full path.
    std::string PathOf(const std::filesystem::path& file);

private:
    int Find(std::uint32_t root, const std::string& name, int& firstFree);
    bool AddTo(std::uint32_t root, const EditableSkin& skin);

    std::shared_ptr<platform::SettingsStore> store_;
};

}  // namespace skinforge
