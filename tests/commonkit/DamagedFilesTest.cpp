// Damaged language tables and XML files, byte by byte: each variant loads or is
// refused with a message (language) or false (XML), and the file read is never
// changed.
#include <gtest/gtest.h>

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
#include "support/DamagedVariants.h"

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

}  // namespace
