// Damaged language tables and XML files, byte by byte: each variant loads or is
// refused with a message (language) or false (XML), and the file read is never
// changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "LanguageHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/StartLog.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/xml/XMLData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "commonkit/lang/UserMessages.h"
#include "support/DamagedVariants.h"
#include "support/SpecialFiles.h"
#include "support/TimeLimit.h"

namespace {

namespace fs = std::filesystem;
using tallix_test::DamagedVariants;

class DamagedFiles : public commonkit_test::LanguageHome {
protected:
    fs::path Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }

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
    int loadedCount = 0, refused = 0;
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        const fs::path file = Write(dir_ / "doc.xml", v.bytes);
        commonkit::XMLData doc;
        bool loaded = false;
        EXPECT_NO_THROW(loaded = doc.LoadXML(file.string()));
        if (loaded) {
            ++loadedCount;
        } else {
            ++refused;
        }
        EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
    }
    // Both outcomes occur, so neither the reader nor the damage is a no-op.
    EXPECT_GT(loadedCount, 0);
    EXPECT_GT(refused, 0);
}

// A table at its size bound is read; one byte more and it is refused unread, with one message
// naming the bound, the texts the designed ones.
TEST_F(DamagedFiles, ALanguageTableAtItsBoundIsReadAndOneBytePastIsRefused) {
    const fs::path shipped = fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "english.lng";
    std::string text = platform::ReadFileBytes(shipped).value();
    fs::create_directories(dir_ / "lang");
    SetLanguageFolder((dir_ / "lang").string());
    for (const std::size_t size : {commonkit::kLanguageFileLimit, commonkit::kLanguageFileLimit + 1}) {
        SCOPED_TRACE(size);
        std::string padded = text;
        padded.resize(size, '\n');  // blank lines after the last section
        std::ofstream(dir_ / "lang" / "t.lng", std::ios::binary | std::ios::trunc) << padded;
        messages_.Clear();
        commonkit::LanguageTable table(settings_);
        const bool loaded = table.LanguageLoad("t.lng");
        if (size == commonkit::kLanguageFileLimit) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(table.EngCaption(), "English");
            EXPECT_TRUE(messages_.Messages().empty());
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(table.EngCaption(), "");
            ASSERT_EQ(messages_.Messages().size(), 1u);
            EXPECT_NE(messages_.Messages()[0].text.find("больше 4 MiB и не прочитан"), std::string::npos)
                << messages_.Messages()[0].text;
        }
    }
}

// The language table as a pipe, a link to /dev/zero, a sparse file of 1 GiB and a folder: none
// is waited on or read, the texts stay the designed ones and one message names the file and why,
// in the language of the table in use (none: the designed texts).
TEST_F(DamagedFiles, SpecialFilesAsTheLanguageTableGiveTheDesignedTextsAndAMessage) {
    test_support::TimeLimit limit;
    const test_support::SpecialFiles special(dir_ / "lang", "t", ".lng", "Tallix Language Table\r\n");
    const fs::path shipped = fs::path(TALLIX_SOURCE_RESOURCES) / "Languages";
    const struct {
        const char* table;
        const char* notRegular;
        const char* tooLarge;
        const char* start;
    } languages[] = {
        {nullptr, "не обычный файл (папка, устройство или канал) и не прочитан", "больше 4 MiB и не прочитан",
         "Языковая таблица "},
        {"english.lng", "is not a regular file (a folder, device or pipe) and was not read",
         "is larger than 4 MiB and was not read", "The language table "},
        {"russian.lng", "не обычный файл (папка, устройство или канал) и не прочитан",
         "больше 4 MiB и не прочитан", "Языковая таблица "},
    };
    for (const auto& language : languages) {
        std::shared_ptr<commonkit::LanguageTable> current;
        if (language.table) {
            SetLanguageFolder(shipped.string());
            current = std::make_shared<commonkit::LanguageTable>(settings_);
            ASSERT_TRUE(current->LanguageLoad(language.table));
            commonkit::SetCurrentLanguageTable(current);
            SetLanguageFolder((dir_ / "lang").string());
        }
        for (const fs::path& file : special.All()) {
            SCOPED_TRACE(std::string(language.table ? language.table : "designed") + " " + file.string());
            commonkit::LanguageTable table(settings_);
            messages_.Clear();
            bool loaded = true, returned = false;
            const auto start = std::chrono::steady_clock::now();
            returned = special.Returns([&] { loaded = table.LanguageLoad(file.filename().string()); });
            ASSERT_TRUE(returned);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_FALSE(loaded);
            ASSERT_EQ(messages_.Messages().size(), 1u);
            const std::string& text = messages_.Messages()[0].text;
            EXPECT_EQ(text.rfind(language.start, 0), 0u) << text;
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
            const bool sparse = file.string().find("-sparse") != std::string::npos;
            EXPECT_NE(text.find(sparse ? language.tooLarge : language.notRegular), std::string::npos) << text;
            EXPECT_EQ(table.EngCaption(), "");
            EXPECT_EQ(table.Messages()->Item("SettingsMovedAside"), nullptr);
        }
        commonkit::SetCurrentLanguageTable(nullptr);
    }
}

}  // namespace
