// Moving the current user's settings aside: the file goes beside itself under a dated name, the
// other hives and files stay, a second wipe takes a name of its own, and a missing file is no
// failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "components/setwiper/wipe/UserSettingsWipe.h"

namespace fs = std::filesystem;
using setwiper::MoveUserSettingsAside;
using setwiper::WipeResult;

namespace {

class UserSettingsWipe : public ::testing::Test {
protected:
    UserSettingsWipe() : folder(fs::temp_directory_path() / ("setwiper-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~UserSettingsWipe() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Write(const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder;
};

TEST_F(UserSettingsWipe, TheUsersFileIsMovedBesideItselfAndNothingElse) {
    Write("HKEY_CURRENT_USER.reg", "user hive\n");
    Write("HKEY_LOCAL_MACHINE.reg", "machine hive\n");
    Write("calcs.ini", "Type=X\r\n");
    const struct {
        const char* stamp;
        const char* expected;
    } cases[] = {
        {"20261217-021500", "HKEY_CURRENT_USER.reg.cleared-20261217-021500"},
        // The same second again: the first copy is kept.
        {"20261217-021500", "HKEY_CURRENT_USER.reg.cleared-20261217-021500-2"},
        {"20261217-021500", "HKEY_CURRENT_USER.reg.cleared-20261217-021500-3"},
    };
    int round = 0;
    for (const auto& c : cases) {
        Write("HKEY_CURRENT_USER.reg", "user hive " + std::to_string(++round) + "\n");
        const WipeResult r = MoveUserSettingsAside(folder, c.stamp);
        ASSERT_EQ(r.kind, WipeResult::Moved) << r.error;
        EXPECT_EQ(r.settingsFile, folder / "HKEY_CURRENT_USER.reg");
        EXPECT_EQ(r.movedTo, folder / c.expected);
        EXPECT_FALSE(fs::exists(folder / "HKEY_CURRENT_USER.reg"));
        EXPECT_EQ(Read(r.movedTo), "user hive " + std::to_string(round) + "\n");
    }
    EXPECT_EQ(Read(folder / "HKEY_LOCAL_MACHINE.reg"), "machine hive\n");
    EXPECT_EQ(Read(folder / "calcs.ini"), "Type=X\r\n");
    // Moved back, the settings are the user's again.
    fs::rename(folder / cases[0].expected, folder / "HKEY_CURRENT_USER.reg");
    EXPECT_EQ(Read(folder / "HKEY_CURRENT_USER.reg"), "user hive 1\n");
}

TEST_F(UserSettingsWipe, NoSettingsIsNothingToDo) {
    const WipeResult r = MoveUserSettingsAside(folder, "20261217-021500");
    EXPECT_EQ(r.kind, WipeResult::Nothing);
    EXPECT_TRUE(r.movedTo.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
}

// A folder that cannot take the new name keeps the settings where they are.
TEST_F(UserSettingsWipe, AFileThatCannotBeMovedStaysAndTheReasonIsGiven) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Write("HKEY_CURRENT_USER.reg", "user hive\n");
    Write(".HKEY_CURRENT_USER.lock", "");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const WipeResult r = MoveUserSettingsAside(folder, "20261217-021500");
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(r.kind, WipeResult::Failed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Read(folder / "HKEY_CURRENT_USER.reg"), "user hive\n");
}

// A directory in the file's place is no settings file to move.
TEST_F(UserSettingsWipe, AFolderInThePlaceOfTheFileIsRefused) {
    fs::create_directories(folder / "HKEY_CURRENT_USER.reg");
    const WipeResult r = MoveUserSettingsAside(folder, "20261217-021500");
    EXPECT_EQ(r.kind, WipeResult::Failed);
    EXPECT_TRUE(fs::is_directory(folder / "HKEY_CURRENT_USER.reg"));
}

}  // namespace
