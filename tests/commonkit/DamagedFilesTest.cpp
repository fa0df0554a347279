// Damaged language tables and XML files, byte by byte: each variant loads or is
// refused with a message (language) or false (XML), and the file read is never
// changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/StartLog.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/xml/XMLData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "support/DamagedVariants.h"

namespace {

namespace fs = std::filesystem;
using tallix_test::DamagedVariants;

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tallix-damaged-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        if (const char* home = std::getenv("TALLIX_HOME")) oldHome_ = home;
        ::setenv("TALLIX_HOME", (dir_ / "home").c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(dir_ / "home", dir_ / "program");
        settings_ = std::make_shared<commonkit::Registries>(store_);
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages",
                                     "", (dir_ / "lang").string());
        fs::create_directories(dir_ / "lang");
    }
    void TearDown() override {
        commonkit::SetStartLog(false);
        if (oldHome_.empty())
            ::unsetenv("TALLIX_HOME");
        else
            ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        fs::remove_all(dir_);
    }
    fs::path Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }

    fs::path dir_;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    platform::MessageRecorder messages_;
};

TEST_F(DamagedFiles, LanguageTablesLoadOrAreRefusedWithOneMessage) {
    int refused = 0;
    for (const char* seedName : {"english.lng", "russian.lng"}) {
        const fs::path seedFile = fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / seedName;
        const std::string seed = platform::ReadFileBytes(seedFile).value();
        for (const auto& v : DamagedVariants(seed, 100, 20)) {
            SCOPED_TRACE(std::string(seedName) + ": " + v.what);
            const fs::path file = Write(dir_ / "lang" / "t.lng", v.bytes);
            commonkit::LanguageTable table(settings_);
            messages_.Clear();
            bool loaded = false;
            EXPECT_NO_THROW(loaded = table.LanguageLoad("t.lng"));
            if (loaded) {
                EXPECT_TRUE(messages_.Messages().empty());
            } else {
                EXPECT_EQ(messages_.Messages().size(), 1u);
                ++refused;
            }
            EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
        }
        EXPECT_EQ(platform::ReadFileBytes(seedFile).value(), seed);
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedFiles, XmlFilesLoadOrGiveFalse) {
    const std::string seed = platform::ReadFileBytes(TALLIX_TEST_FIXTURES "/xml/sample.xml").value();
    // The same document as UTF-16 with its byte-order mark (ASCII text: each byte
    // then a zero).
    std::string wide = "\xFF\xFE";
    for (char c : seed) wide += std::string{c, '\0'};
    auto variants = DamagedVariants(seed, 400, 60);
    for (auto& v : DamagedVariants(wide, 200, 30))
        variants.push_back({"UTF-16 " + v.what, std::move(v.bytes)});
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        const fs::path file = Write(dir_ / "doc.xml", v.bytes);
        commonkit::XMLData doc;
        EXPECT_NO_THROW(doc.LoadXML(file.string()));
        EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
    }
}

}  // namespace
