// Damaged script-function lists and product cache files: each variant gives a list of whole
// entries (maybe empty) or a refused cache with its reason, and the file is never changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "EvalSupport.h"
#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/cipher/clsBlowfish.h"
#include "numcore/eval/ScriptList.h"
#include "numcore/kernel/ProductCache.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "support/DamagedVariants.h"

namespace {

using numcore::ScriptList;
using numcore::kernel::ProductCache;
using tallix_test::DamagedVariants;

class DamagedFiles : public evaltest::EvalFixture {
protected:
    platform::LogRecorder log_;
};

TEST_F(DamagedFiles, ScriptListsGiveWholeEntriesOrNone) {
    const std::string key(commonkit::kDefaultScriptListKey);
    const std::string plain = "sum.tsc;Summa\r\navg.tsc;Mean\r\n\xD0\x96.tsc;Zh\r\n";
    commonkit::clsBlowfish cipher;
    const auto file = dir_ / "fnc.lbf";
    // Every entry is one whole line of the text the file holds, "file;name" (a third field
    // left off), in the order of the lines; a file that does not decipher gives none.
    auto check = [&](const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(file, bytes));
        ScriptList list(file, key);
        const auto text = bytes.rfind("NCLB", 0) == 0 ? cipher.DecryptString(bytes.substr(4), key, false)
                                                      : std::optional<std::string>();
        if (!text) EXPECT_TRUE(list.Entries().empty());
        std::vector<std::string> lines;
        for (std::size_t at = 0; text && at <= text->size();) {
            const std::size_t end = std::min(text->find("\r\n", at), text->size());
            lines.push_back(text->substr(at, end - at));
            at = end + 2;
        }
        std::size_t line = 0;
        for (const auto& e : list.Entries()) {
            EXPECT_FALSE(e.File.empty());
            EXPECT_FALSE(e.Name.empty());
            const std::string whole = e.File + ";" + e.Name;
            while (line < lines.size() && lines[line] != whole && lines[line].rfind(whole + ";", 0) != 0) ++line;
            EXPECT_LT(line, lines.size()) << "no line is the entry " << whole;
            ++line;
        }
        EXPECT_EQ(platform::ReadFileBytes(file).value(), bytes);
    };
    // The enciphered file damaged on disk, and a plain text damaged before it was enciphered.
    const std::string good = "NCLB" + cipher.EncryptString(plain, key, false);
    ASSERT_EQ(ScriptList::ParseFile(good, key).size(), 3u);
    for (const auto& v : DamagedVariants(good, 400, 40)) {
        SCOPED_TRACE(v.what);
        check(v.bytes);
    }
    for (const auto& v : DamagedVariants(plain, 400, 40)) {
        SCOPED_TRACE("plain " + v.what);
        check("NCLB" + cipher.EncryptString(v.bytes, key, false));
    }
}

TEST_F(DamagedFiles, ProductCacheFilesLoadInFullOrLeaveNoTable) {
    const std::string good = ProductCache::Build(1);
    int loaded = 0;
    for (const auto& v : DamagedVariants(good, 500, 60)) {
        SCOPED_TRACE(v.what);
        ProductCache cache;
        std::string error;
        if (cache.Load(v.bytes, 1, false, &error)) {
            ++loaded;
            for (unsigned d = 1; d <= 10; ++d)
                for (std::uint32_t x = 1; x <= 10; ++x) ASSERT_EQ(cache.Product(x, d), d * x);
        } else {
            EXPECT_FALSE(cache.Loaded());
            EXPECT_FALSE(error.empty());
        }
        // A cache file of a larger chunk size read with this one's bytes is refused, never read past.
        EXPECT_FALSE(cache.Load(v.bytes, 2, false, &error));
    }
    EXPECT_GT(loaded, 0);
}

}  // namespace

namespace numcore::testing {
namespace {

class DamagedCache : public EngineTest {};

// The engine's own loading: a damaged cache file switches the cache off and products stay right.
TEST_F(DamagedCache, EngineSwitchesTheCacheOffAndMultipliesRight) {
    const std::string good = kernel::ProductCache::Build(1);
    const auto variants = tallix_test::DamagedVariants(good, 40, 6);
    int off = 0;
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        const auto file = platform::WritablePath("Cache/cache1.bin");
        ASSERT_TRUE(platform::WriteFileAtomic(file, v.bytes));
        kernel::ProductCache probe;
        const bool loads = probe.Load(v.bytes, 1, false, nullptr);
        auto e = MakeEngine();
        e->CacheSize(1);
        e->UseCache(true);
        e->LoadCache();
        EXPECT_EQ(e->UseCache(), loads);
        off += !loads;
        EXPECT_EQ(e->MuchIn("987654321987654321", "123456789"), "121932631234567900112635269");
        EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
    }
    EXPECT_GT(off, 0);
}

}  // namespace
}  // namespace numcore::testing
