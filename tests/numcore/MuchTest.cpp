#include <fstream>
#include <random>
#include <sstream>

#include "EngineTestSupport.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/ProductCache.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

class MuchTest : public EngineTest {
protected:
    void WriteCache(int n, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(platform::WritablePath("Cache/cache" + std::to_string(n) + ".bin"), bytes));
    }
    // An engine with the product cache of chunk n loaded.
    std::unique_ptr<NumCore> CachedEngine(int n) {
        WriteCache(n, kernel::ProductCache::Build(n));
        auto e = MakeEngine();
        e->CacheSize(n);
        e->UseCache(true);
        e->LoadCache();
        EXPECT_TRUE(e->UseCache());
        return e;
    }
};

struct Case {
    const char* a;
    const char* b;
    const char* product;
};

// The long-multiplication cases, with the cache off and with chunks of two digits.
const Case kCases[] = {
    {"0", "5", "0"},     {"0.0", "5", "0"},   {"00", "5", "0"},     {".0", "5", "0"},
    {"5", "-0", "0"},    {"7", "1", "7"},     {"-3", "1", "-3"},    {"12", "12", "144"},
    {"5", "12345", "61725"}, {"10", "1.2345", "12.345"}, {"0.5", "0.5", "0.25"}, {"0.05", "0.5", "0.025"},
    {"2.5", "4", "10"},  {"-2", "3", "-6"},   {"-2", "-3", "6"},    {"-0.5", "0.5", "-0.25"},
    {"-.5", "0.5", "-0.25"}, {"37", "45", "1665"}, {"10399", "3", "31197"}, {"1,5", " 2 ", "3"},
    {"5.", "3", "15"},   {"", "3", "0"},      {"999999999999", "999999999999", "999999999998000000000001"},
    {"1.000", "1.000", "1"}, {"0.001", "0.001", "0.000001"},
};

TEST_F(MuchTest, LongMultiplicationCasesWithAndWithoutTheCache) {
    auto plain = MakeEngine();
    auto cached = CachedEngine(2);
    for (const auto& c : kCases) {
        EXPECT_EQ(plain->MuchIn(c.a, c.b), c.product) << c.a << " x " << c.b;
        EXPECT_EQ(plain->LastStatus(), OperationStatus::Ok);
        EXPECT_EQ(cached->MuchIn(c.a, c.b), c.product) << c.a << " x " << c.b << " (cache)";
    }
}

TEST_F(MuchTest, EventsOnlyForAFullMultiplication) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->MuchIn("0", "12"), "0");
    EXPECT_EQ(e->MuchIn("-3", "1"), "-3");
    EXPECT_TRUE(events.active.empty());
    EXPECT_EQ(e->MuchIn("12", "12"), "144");
    EXPECT_EQ(events.active, std::vector<std::string>{""});
    EXPECT_TRUE(events.progress.empty());  // iMuch off
    e->iMuch = true;
    events.active.clear();
    EXPECT_EQ(e->MuchIn("12", "34"), "408");
    EXPECT_EQ(events.active, std::vector<std::string>{""});
    ASSERT_FALSE(events.progress.empty());
    EXPECT_FLOAT_EQ(events.progress.back(), 1000.0f);
}

TEST_F(MuchTest, DelMoreCutsTheFractionOfFullProductsOnly) {
    auto e = MakeEngine();
    e->DelMoreExist(true);
    e->DelMoreMuch(2);
    EXPECT_EQ(e->MuchIn("123456789012345.678", "1.1"), "135802467913580.24");
    EXPECT_EQ(e->MuchIn("1.23456", "1"), "1.23456");  // the x1 shortcut is not cut
    // RULED: the cut keeps the first 15 significant digits, all of them where fewer.
    EXPECT_EQ(e->MuchIn("1.2345", "1.1"), "1.35795");
    EXPECT_EQ(e->MuchIn("-0.001", "0.001"), "-0.000001");
    EXPECT_EQ(e->MuchIn("0.123456789012345678", "0.001"), "0.000123456789012345");
    // What the cut leaves is in normal form: no trailing zeros, no point alone, no signed zero.
    EXPECT_EQ(e->MuchIn("10000000000000.5", "2.0001"), "20001000000001");
    e->DelMoreMuch(0);
    EXPECT_EQ(e->MuchIn("1234567890123456.5", "1.5"), "1851851835185184");
    e->DelMoreExist(false);
    EXPECT_EQ(e->MuchIn("1.2345", "1.1"), "1.35795");
}

TEST_F(MuchTest, StopBeforeTheWorkGivesNothing) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    e->Active("STOP");
    events.active.clear();
    EXPECT_EQ(e->MuchIn("12", "12"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_TRUE(events.active.empty());
}

TEST_F(MuchTest, NotANumberIsAnErrorNotDigits) {
    auto e = MakeEngine();
    EXPECT_EQ(e->MuchIn("12a", "3"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errTypeMismatch);
    EXPECT_EQ(log_->GetFunction(), "MuchIn");
    EXPECT_EQ(e->MuchIn("1.2.3", "3"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

TEST_F(MuchTest, RandomCasesAgainstExactFractions) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/much_devide_cases.txt");
    ASSERT_TRUE(in);
    auto plain = MakeEngine();
    auto cached = CachedEngine(3);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string kind, a, b, want;
        ss >> kind >> a >> b >> want;
        if (kind != "M") continue;
        if (want == "~") want.clear();
        ASSERT_EQ(plain->MuchIn(a, b), want) << a << " x " << b;
        ASSERT_EQ(cached->MuchIn(a, b), want) << a << " x " << b << " (cache)";
        ++count;
    }
    EXPECT_GT(count, 300);
}

TEST_F(MuchTest, LongProductsAreExact) {
    // (10^n - 1)^2 and a product checked by division: the limb path of long operands.
    const std::string nines(30000, '9');
    auto e = MakeEngine();
    EXPECT_EQ(e->MuchIn(nines, nines), std::string(29999, '9') + "8" + std::string(29999, '0') + "1");
    std::mt19937 rng(3);
    std::string a(20000, '0'), b(15000, '0');
    for (auto& c : a) c = char('0' + rng() % 10);
    for (auto& c : b) c = char('0' + rng() % 10);
    a[0] = b[0] = '7';
    const std::string p = e->MuchIn(a + ".5", "0." + b);
    ASSERT_EQ(p.find('.'), 20000u);
    kernel::Natural q, r;
    std::string digits = p;
    digits.erase(digits.find('.'), 1);
    digits += std::string(15001 - (p.size() - 20001), '0');  // trailing zeros DelNull took off
    kernel::DivMod(kernel::Parse(digits), kernel::Parse(b), q, r);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(kernel::ToString(q), a + "5");
}

// Pauses when the progress handler has seen `after` events, as a client's pause button would.
struct PauseAt {
    int seen = 0;
    void Attach(NumCore& e, int after) {
        e.ConnectProgressChange([this, &e, after](float) {
            if (++seen == after) e.Commands("SAVE_MID_RESULT");
        });
    }
};

TEST_F(MuchTest, PauseAfterADigitAndResume) {
    auto e = MakeEngine();
    e->iMuch = true;
    PauseAt pause;
    pause.Attach(*e, 1);
    EXPECT_EQ(e->MuchIn("12", "-12"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    EXPECT_EQ(e->Active(), "STOP");
    auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "MuchIn (-12,12)");  // ordered by integer length, the sign counting
    EXPECT_EQ(lines[1], "24\\\\");
    EXPECT_EQ(lines[2], "0");

    // The client puts the record back and calls again with the record's operands.
    e->Commands("");
    e->MidResult(lines[1]);
    e->StepCalculate(lines[2]);
    e->Active("MUCH");
    EXPECT_EQ(e->MuchIn("-12", "12", true), "-144");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(MuchTest, PauseAndResumeOfLongProductsAtEveryStep) {
    std::mt19937 rng(11);
    for (std::size_t len : {40u, 3000u}) {  // digit by digit, then limb blocks
        std::string a(len + 7, '0'), b(len, '0');
        for (auto& c : a) c = char('0' + rng() % 10);
        for (auto& c : b) c = char('0' + rng() % 10);
        a[0] = b[0] = '3';
        b.insert(5, ".");
        auto reference = MakeEngine();
        const std::string want = reference->MuchIn(a, b);
        for (int after : {1, 2, 5, 8}) {
            auto e = MakeEngine();
            e->iMuch = true;
            PauseAt pause;
            pause.Attach(*e, after);
            ASSERT_EQ(e->MuchIn(a, b), "") << len << " after " << after;
            ASSERT_EQ(e->LastStatus(), OperationStatus::Paused);
            auto lines = PauseFileLines(*e);
            ASSERT_EQ(lines.size(), 3u);
            auto resumed = MakeEngine();
            resumed->iMuch = true;
            resumed->MidResult(lines[1]);
            resumed->StepCalculate(lines[2]);
            resumed->Active("MUCH");
            EXPECT_EQ(resumed->MuchIn(a, b, true), want) << len << " after " << after;
        }
    }
}

TEST_F(MuchTest, ARecordThatDoesNotFitIsAnError) {
    auto e = MakeEngine();
    e->MidResult("24\\\\");
    e->StepCalculate("7");
    EXPECT_EQ(e->MuchIn("12", "12", true), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    e->StepCalculate("0");
    e->MidResult("2x\\\\");
    EXPECT_EQ(e->MuchIn("12", "12", true), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

TEST_F(MuchTest, AMissingOrFaultyCacheSwitchesTheCacheOff) {
    SetPro("UseCache", "1");
    SetPro("CacheSize", "2");
    {
        NumCore e(settings_);  // no file: the engine is still made
        EXPECT_FALSE(e.UseCache());
        EXPECT_EQ(e.MuchIn("37", "45"), "1665");
    }
    const std::string good = kernel::ProductCache::Build(2);
    for (const std::string& bad : {good.substr(0, good.size() - 3), "KACHE" + good.substr(5), std::string("CACHE")}) {
        WriteCache(2, bad);
        NumCore e(settings_);
        EXPECT_FALSE(e.UseCache());
        EXPECT_EQ(e.MuchIn("10399", "3"), "31197");
    }
    WriteCache(2, good);
    NumCore e(settings_);
    EXPECT_TRUE(e.UseCache());
    EXPECT_EQ(e.MuchIn("10399", "3"), "31197");
    // A cache of another chunk size is not used until it is loaded again.
    e.CacheSize(3);
    EXPECT_EQ(e.MuchIn("10399", "3"), "31197");
    e.LoadCache();
    EXPECT_FALSE(e.UseCache());
}

TEST_F(MuchTest, TheSettingsFolderIsLookedInFirst) {
    const auto folder = home_ / "settings";
    std::filesystem::create_directories(folder / "Cache");
    ASSERT_TRUE(platform::WriteFileAtomic(folder / "Cache" / "cache1.bin", kernel::ProductCache::Build(1)));
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", folder.string());
    SetPro("UseCache", "1");
    SetPro("CacheSize", "1");
    NumCore e(settings_);
    EXPECT_TRUE(e.UseCache());
}

}  // namespace
}  // namespace numcore::testing
