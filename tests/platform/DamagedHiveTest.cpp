// A settings hive damaged on disk in every way the variants make: the store either reads it or
// sets it aside unchanged and goes on with empty settings; it never loses the damaged bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsHive.h"
#include "platform/settings/SettingsStore.h"
#include "support/DamagedVariants.h"
#include "support/TimeLimit.h"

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

class HiveHome : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tallix-hive-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        fs::create_directories(home_ = dir_ / "home");
        file_ = home_ / "HKEY_CURRENT_USER.reg";
        SettingsStore::TakeMovedAside();
    }
    void TearDown() override {
        SettingsStore::TakeMovedAside();
        fs::remove_all(dir_);
    }
    // The damaged copies in the data folder.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> copies;
        for (const auto& e : fs::directory_iterator(home_))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) copies.push_back(e.path());
        return copies;
    }
    // A store reads the hive; a write then lands and reads back.
    void ExpectStartsEmptyAndGoesOn() {
        SettingsStore store(home_, dir_ / "program");
        EXPECT_FALSE(store.KeyExists(kCurrentUser, "Software"));
        ASSERT_TRUE(store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "After", kSettingsString, "a"));
        const auto after = SettingsStore(home_, dir_ / "program").GetValue(kCurrentUser, "Software\\Tallix\\Pro", "After");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->data, "a");
    }
    fs::path dir_, home_, file_;
};

std::string KeyLine(std::size_t depth, const std::string& name = "k") {
    std::string line = "[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i) line += "\\" + name;
    return line + "]\r\n";
}

std::string HiveText(const std::string& body) { return "Windows Registry Editor Version 5.00\r\n\r\n" + body; }

// Keys to the depth bound are read; one past it, and 100 000 levels (a stack overflow for a
// recursive builder), are refused at their line and the file set aside.
TEST_F(HiveHome, KeysDeeperThanTheBoundAreRefusedAndTheHiveSetAside) {
    test_support::TimeLimit limit;
    const std::string deepest = HiveText(KeyLine(kHiveMaxDepth) + "\"v\"=\"1\"\r\n");
    const auto tree = ParseHive(deepest, "HKEY_CURRENT_USER");
    ASSERT_TRUE(tree);
    const SettingsKey* key = &*tree;
    for (std::size_t d = 0; key && d < kHiveMaxDepth; ++d) key = key->FindSubKey("k");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->FindValue("v"), nullptr);
    for (const std::size_t depth : {kHiveMaxDepth + 1, std::size_t{100000}}) {
        SCOPED_TRACE(depth);
        const std::string text = HiveText(KeyLine(depth));
        std::string why;
        EXPECT_FALSE(ParseHive(text, "HKEY_CURRENT_USER", &why));
        EXPECT_EQ(why, "line 3: a key is nested deeper than 64 levels");
        ASSERT_TRUE(WriteFileAtomic(file_, text));
        ExpectStartsEmptyAndGoesOn();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFileBytes(copies[0]), text);
        EXPECT_EQ(SettingsStore::TakeMovedAside().size(), 1u);
        fs::remove(copies[0]);
    }
}

// Every key is written with its whole path: the text written back stays within a fixed multiple
// of the text read, for the deepest keys of short and long names, in UTF-8 and in Windows-1251.
TEST_F(HiveHome, AHiveIsWrittenBackWithinAFixedMultipleOfTheOneRead) {
    for (const std::string name : {std::string("k"), std::string(300, 'n'), std::string("\xC0\x88"),
                                   std::string(200, '\x88')}) {
        for (const std::size_t depth : {std::size_t{1}, std::size_t{8}, kHiveMaxDepth}) {
            const std::string text = HiveText(KeyLine(depth, name) + "@=dword:1\n");
            const auto tree = ParseHive(text, "HKEY_CURRENT_USER");
            ASSERT_TRUE(tree) << depth;
            const std::size_t written = FormatHive(*tree, "HKEY_CURRENT_USER").size();
            EXPECT_LE(written, kHiveGrowth * text.size() + kHiveHeadroom) << depth << " " << name.size();
        }
    }
    // Through the store: a change written back is the tree read plus the change.
    const std::string text = HiveText(KeyLine(kHiveMaxDepth, std::string(100, 'n')));
    ASSERT_TRUE(WriteFileAtomic(file_, text));
    SettingsStore store(home_, dir_ / "program");
    ASSERT_TRUE(store.SetValue(kCurrentUser, "Software", "v", kSettingsString, "1"));
    EXPECT_LE(fs::file_size(file_), kHiveGrowth * text.size() + kHiveHeadroom + 64);
    EXPECT_TRUE(Copies().empty());
}

// A change that would take the hive past its bound is not saved: the file stays as it was, and
// is read at the next start.
TEST_F(HiveHome, AChangePastTheBoundIsNotSaved) {
    SettingsStore store(home_, dir_ / "program");
    ASSERT_TRUE(store.SetValue(kCurrentUser, "Software", "small", kSettingsString, "1"));
    const std::string before = ReadFileBytes(file_).value();
    EXPECT_FALSE(store.SetValue(kCurrentUser, "Software", "large", kSettingsString, std::string(kHiveFileLimit, 'x')));
    EXPECT_EQ(ReadFileBytes(file_), before);
    SettingsStore again(home_, dir_ / "program");
    EXPECT_TRUE(again.GetValue(kCurrentUser, "Software", "small"));
    EXPECT_FALSE(again.GetValue(kCurrentUser, "Software", "large"));
    EXPECT_TRUE(Copies().empty());
}

// A pipe, a link to /dev/zero, a sparse file past the bound or a file one byte past it in the hive's place:
// none is waited on or read; each is moved aside as a damaged hive and the settings start empty.
TEST_F(HiveHome, SpecialFilesInTheHivesPlaceAreSetAside) {
    test_support::TimeLimit limit;
    const auto makePipe = [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); };
    const auto makeZero = [](const fs::path& f) { fs::create_symlink("/dev/zero", f); };
    const auto makeSparse = [](const fs::path& f) {
        ASSERT_TRUE(WriteFileAtomic(f, "Windows Registry Editor Version 5.00\r\n"));
        fs::resize_file(f, std::uintmax_t{2} << 30);
    };
    const auto makeJustPast = [](const fs::path& f) {
        ASSERT_TRUE(WriteFileAtomic(f, "Windows Registry Editor Version 5.00\r\n" + std::string(kHiveFileLimit, ';')));
    };
    // A file of size 0 at its open that reads on for gigabytes: it grows while read, and the
    // read stops one block past the bound.
    const auto makeGrowing = [](const fs::path& f) {
        struct stat st {};
        ASSERT_TRUE(::stat("/proc/self/pagemap", &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0);
        fs::create_symlink("/proc/self/pagemap", f);
    };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {{"pipe", makePipe}, {"/dev/zero", makeZero}, {"2 GiB sparse", makeSparse},
                 {"one past the bound", makeJustPast}, {"growing past the bound while read", makeGrowing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file_);
        const auto start = std::chrono::steady_clock::now();
        ExpectStartsEmptyAndGoesOn();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const auto moved = SettingsStore::TakeMovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].file, file_);
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(moved[0].movedTo, copies[0]);
        fs::remove_all(copies[0]);
        fs::remove(file_);
    }
    // At the bound the hive is read.
    const std::string head = HiveText("[HKEY_CURRENT_USER\\Software]\r\n");
    ASSERT_TRUE(WriteFileAtomic(file_, head + std::string(kHiveFileLimit - head.size(), ';')));
    EXPECT_TRUE(SettingsStore(home_, dir_ / "program").KeyExists(kCurrentUser, "Software"));
    EXPECT_TRUE(Copies().empty());
}

}  // namespace
