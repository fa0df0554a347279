// A settings hive damaged on disk in every way the variants make: the store either reads it or
// sets it aside unchanged and goes on with empty settings; it never loses the damaged bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsHive.h"
#include "platform/settings/SettingsStore.h"
#include "support/DamagedVariants.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

TEST(DamagedHive, IsReadOrSetAsideAndTheProgramGoesOn) {
    std::string tmpl = (fs::temp_directory_path() / "tallix-hive-XXXXXX").string();
    const fs::path dir = ::mkdtemp(tmpl.data());
    const fs::path home = dir / "home", program = dir / "program";
    const fs::path file = home / "HKEY_CURRENT_USER.reg";
    SettingsKey root;
    SettingsKey& key = root.SubKeyOrCreate("Software").SubKeyOrCreate("Tallix").SubKeyOrCreate("Pro");
    key.SetValue("", kSettingsString, "default");
    key.SetValue("Name", kSettingsString, "text with \"quotes\" and \\ and \xD0\x96");
    key.SetValue("Count", kSettingsNumber, std::string("\x0a\0\0\0", 4));
    key.SetValue("Bytes", kSettingsBinary, std::string("\x01\x02\xff", 3));
    key.SubKeyOrCreate("Panels").SetValue("Last", kSettingsString, "standard.pnl");
    const std::string seed = FormatHive(root, "HKEY_CURRENT_USER");
    ASSERT_TRUE(ParseHive(seed, "HKEY_CURRENT_USER"));

    LogRecorder log;
    int setAside = 0;
    for (const auto& v : tallix_test::DamagedVariants(seed, 150, 30)) {
        SCOPED_TRACE(v.what);
        fs::remove_all(home);
        fs::create_directories(home);
        ASSERT_TRUE(WriteFileAtomic(file, v.bytes));
        const bool parses = ParseHive(v.bytes, "HKEY_CURRENT_USER").has_value();
        {
            SettingsStore store(home, program);
            store.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "Name");
            std::vector<fs::path> copies;
            for (const auto& e : fs::directory_iterator(home))
                if (e.path().filename().string().find(".damaged-") != std::string::npos) copies.push_back(e.path());
            if (parses) {
                EXPECT_TRUE(copies.empty());
                EXPECT_EQ(ReadFileBytes(file).value_or("<missing>"), v.bytes) << "a read changes nothing";
            } else {
                ++setAside;
                ASSERT_EQ(copies.size(), 1u);
                EXPECT_EQ(ReadFileBytes(copies[0]).value_or("<missing>"), v.bytes);
                EXPECT_FALSE(store.KeyExists(kCurrentUser, "Software\\Tallix\\Pro"));
            }
            // The program goes on: a write lands and reads back, from this store and a new one.
            ASSERT_TRUE(store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "After", kSettingsString, "a"));
        }
        const auto after = SettingsStore(home, program).GetValue(kCurrentUser, "Software\\Tallix\\Pro", "After");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->data, "a");
    }
    EXPECT_GT(setAside, 0);
    fs::remove_all(dir);
}

}  // namespace
