#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "platform/Files.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;
using namespace commonkit;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A temporary TALLIX_HOME with a Registries object over a store of its own.
class RegistriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tallix-registries-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        if (const char* old = std::getenv("TALLIX_HOME")) oldHome_ = old;
        ::setenv("TALLIX_HOME", dir_.c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>();
        reg_ = std::make_unique<Registries>(store_);
    }
    void TearDown() override {
        reg_.reset();
        store_.reset();
        if (oldHome_.empty())
            ::unsetenv("TALLIX_HOME");
        else
            ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Writes a value of any type and length, as another tool could have left it.
    void Raw(const std::string& path, const std::string& name, std::uint32_t type,
             std::string data) {
        ASSERT_TRUE(store_->SetValue(HKEY_CURRENT_USER, path, name, type, std::move(data)));
    }

    fs::path dir_;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::unique_ptr<Registries> reg_;
    Registries& reg() { return *reg_; }
};

const char* const kPro = "Software\\Tallix\\Pro";

}  // namespace

TEST_F(RegistriesTest, StringsReadBackOrGiveTheDefault) {
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Missing", "0"), "0");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Missing"), "");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, "No\\Such\\Key", "", "d"), "d");

    reg().SaveSettingLong(HKEY_CURRENT_USER, kPro, "Number", 7);
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Number", "def"), "def");
    reg().SaveSettingByte(HKEY_CURRENT_USER, kPro, "Bin", Bytes{'a', 'b'});
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Bin", "def"), "def");

    for (std::string text : {"Русский", "C:\\Tallix \"Pro\"\\", "two\r\nlines", " spaced "}) {
        reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "Text", text);
        EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Text", "def"), text);
        EXPECT_EQ(Registries().GetSettingString(HKEY_CURRENT_USER, kPro, "Text"), text)
            << "a fresh object over the shared store reads the same file";
    }
    // An empty text is a value, not a missing one; it is stored without a NUL.
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "Empty", "");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Empty", "def"), "");
    EXPECT_EQ(store_->GetValue(HKEY_CURRENT_USER, kPro, "Empty")->data.size(), 0u);
    // The default value of a key is the empty name.
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "", "folder");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, ""), "folder");
    // Names ignore case.
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, "SOFTWARE\\tallix\\PRO", "text"),
              " spaced ");
}

TEST_F(RegistriesTest, TextsAreCutAtTheirFirstNul) {
    Raw(kPro, "WithNul", platform::kSettingsString, std::string("abc\0def\0", 8));
    Raw(kPro, "OnlyNul", platform::kSettingsString, std::string("\0", 1));
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "WithNul", "d"), "abc");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "OnlyNul", "d"), "");
    // Long texts have no length limit.
    std::string longText(40000, 'x');
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "Long", longText);
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Long"), longText);
}

TEST_F(RegistriesTest, NumbersReadOnlyFromNumberValues) {
    for (std::int32_t n : {0, 1, -1, 100, INT32_MAX, INT32_MIN}) {
        reg().SaveSettingLong(HKEY_CURRENT_USER, kPro, "N", n);
        EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "N", 42), n);
    }
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "Missing"), 0);
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "Missing", -9), -9);
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "Digits", "123");
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "Digits", 5), 5);
    Raw(kPro, "TooLong", platform::kSettingsNumber, std::string("\1\0\0\0\0", 5));
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "TooLong", 5), 5);
    Raw(kPro, "Short", platform::kSettingsNumber, std::string("\x34\x12", 2));
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "Short", 5), 0x1234);
    reg().SaveSettingByte(HKEY_CURRENT_USER, kPro, "Four", Bytes{1, 0, 0, 0});
    EXPECT_EQ(reg().GetSettingLong(HKEY_CURRENT_USER, kPro, "Four", 5), 5);
}

TEST_F(RegistriesTest, BytesOrTheirDefault) {
    const Bytes data{0, 1, 0xFF, 0x80};
    reg().SaveSettingByte(HKEY_CURRENT_USER, kPro, "Bin", data);
    EXPECT_EQ(std::get<Bytes>(reg().GetSettingByte(HKEY_CURRENT_USER, kPro, "Bin")), data);
    EXPECT_EQ(std::get<Bytes>(reg().GetSettingByte(HKEY_CURRENT_USER, kPro, "Bin", Bytes{9})),
              data);

    // A missing value or another type: the default only when it is a byte array, else 16-bit 0.
    const RegistryValue defaults[] = {RegistryValue{}, RegistryValue{std::int32_t{5}},
                                      RegistryValue{std::int16_t{5}}, RegistryValue{"text"}};
    reg().SaveSettingLong(HKEY_CURRENT_USER, kPro, "Number", 7);
    for (const char* name : {"Missing", "Number"}) {
        for (const auto& d : defaults) {
            RegistryValue got = reg().GetSettingByte(HKEY_CURRENT_USER, kPro, name, d);
            ASSERT_TRUE(std::holds_alternative<std::int16_t>(got)) << name;
            EXPECT_EQ(std::get<std::int16_t>(got), 0);
        }
        EXPECT_EQ(std::get<Bytes>(reg().GetSettingByte(HKEY_CURRENT_USER, kPro, name, Bytes{9, 8})),
                  (Bytes{9, 8}));
    }
    // An empty array is stored and read back as one.
    reg().SaveSettingByte(HKEY_CURRENT_USER, kPro, "None", Bytes{});
    RegistryValue none = reg().GetSettingByte(HKEY_CURRENT_USER, kPro, "None", Bytes{1});
    ASSERT_TRUE(std::holds_alternative<Bytes>(none));
    EXPECT_TRUE(std::get<Bytes>(none).empty());
}

TEST_F(RegistriesTest, KeysAreCreatedOnTheWayAndEnumerated) {
    reg().SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Skins\\Blue", "File", "b");
    EXPECT_EQ(reg().GetAllKeys(HKEY_CURRENT_USER, ""), (std::vector<std::string>{"Software"}));
    EXPECT_EQ(reg().GetAllKeys(HKEY_CURRENT_USER, "Software"),
              (std::vector<std::string>{"Tallix"}));
    EXPECT_EQ(reg().GetAllKeys(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Skins"),
              (std::vector<std::string>{"Blue"}));
    EXPECT_TRUE(reg().GetAllKeys(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Skins\\Blue").empty());
    EXPECT_TRUE(reg().GetAllKeys(HKEY_CURRENT_USER, "Software\\Missing").empty());

    reg().CreateKey(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Plugins");
    reg().CreateKey(HKEY_CURRENT_USER, "Software\\Tallix\\Apps");
    EXPECT_EQ(reg().GetAllKeys(HKEY_CURRENT_USER, "Software\\Tallix"),
              (std::vector<std::string>{"Apps", "Pro", "Settings"}));
    EXPECT_TRUE(
        reg().GetAllValues(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Plugins").empty());
}

TEST_F(RegistriesTest, ValuesAreEnumeratedWithTheirTypes) {
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "TypeNum", "1");
    reg().SaveSettingLong(HKEY_CURRENT_USER, kPro, "Count", 3);
    EXPECT_EQ(reg().GetAllValues(HKEY_CURRENT_USER, kPro),
              (RegistryValueList{{"TypeNum", REG_SZ}, {"Count", REG_DWORD}}));

    reg().SaveSettingByte(HKEY_CURRENT_USER, kPro, "Bin", Bytes(5000, 1));  // no size limit
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "", "default");
    reg().SaveSettingString(HKEY_CURRENT_USER, kPro, "TYPENUM", "2");  // keeps its place
    EXPECT_EQ(reg().GetAllValues(HKEY_CURRENT_USER, kPro),
              (RegistryValueList{
                  {"TypeNum", REG_SZ}, {"Count", REG_DWORD}, {"Bin", REG_BINARY}, {"", REG_SZ}}));
    // A missing key or a key without values gives an empty list.
    EXPECT_TRUE(reg().GetAllValues(HKEY_CURRENT_USER, "Software\\Missing").empty());
    EXPECT_TRUE(reg().GetAllValues(HKEY_CURRENT_USER, "Software\\Tallix").empty());
}

TEST_F(RegistriesTest, DeletingKeysAndValues) {
    platform::LogRecorder log;
    reg().SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs\\Night", "Cost", "1");
    reg().SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs", "Current", "Night");

    reg().DeleteKey(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs");  // still has Night
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs", "Current"),
              "Night");
    EXPECT_TRUE(log.Contains("sub-keys"));

    reg().DeleteValue(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs", "current");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs", "Current",
                                     "gone"),
              "gone");
    reg().DeleteKey(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs\\NIGHT");
    reg().DeleteKey(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs");
    EXPECT_TRUE(reg().GetAllKeys(HKEY_CURRENT_USER, "Software\\Tallix\\Pro").empty());
    // Missing keys and values: nothing to do, nothing to report.
    log.Clear();
    reg().DeleteKey(HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Tarifs");
    reg().DeleteValue(HKEY_CURRENT_USER, "Software\\Nothing", "x");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RegistriesTest, RootsAreSeparateHives) {
    reg().SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix", "Where", "user");
    reg().SaveSettingString(HKEY_CLASSES_ROOT, "Software\\Tallix", "Where", "classes");
    reg().SaveSettingString(HKEY_LOCAL_MACHINE, "Software\\Tallix", "Where", "machine");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, "Software\\Tallix", "Where"), "user");
    EXPECT_EQ(reg().GetSettingString(HKEY_CLASSES_ROOT, "Software\\Tallix", "Where"), "classes");
    EXPECT_EQ(reg().GetSettingString(HKEY_LOCAL_MACHINE, "Software\\Tallix", "Where"), "machine");
    for (const char* f :
         {"HKEY_CURRENT_USER.reg", "HKEY_CLASSES_ROOT.reg", "HKEY_LOCAL_MACHINE.reg"})
        EXPECT_TRUE(fs::exists(dir_ / f)) << f;
    // A root given as the signed 32-bit number of the same bits is the same root.
    EXPECT_EQ(reg().GetSettingString(static_cast<std::uint32_t>(std::int32_t{-2147483647}),
                                     "Software\\Tallix", "Where"),
              "user");
}

TEST_F(RegistriesTest, FailedWritesAreLoggedNotSilent) {
    platform::LogRecorder log;
    reg().SaveSettingString(0x12345678u, kPro, "v", "x");
    EXPECT_EQ(reg().GetSettingString(0x12345678u, kPro, "v", "def"), "def");
    EXPECT_TRUE(reg().GetAllKeys(0x12345678u, "").empty());
    EXPECT_TRUE(reg().GetAllValues(0x12345678u, kPro).empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("not saved"), std::string::npos);
    EXPECT_EQ(log.Entries()[0].source, "SettingsStore");
}

TEST_F(RegistriesTest, DefaultObjectUsesTheSharedStore) {
    auto previous = platform::SettingsStore::SetShared(store_);
    Registries shared;
    shared.SaveSettingString(HKEY_CURRENT_USER, kPro, "Via", "shared");
    EXPECT_EQ(reg().GetSettingString(HKEY_CURRENT_USER, kPro, "Via"), "shared");
    platform::SettingsStore::SetShared(previous);
}
