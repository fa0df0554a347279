// The rules of the options pages: number boxes and their up-downs, the text fixes, the previews,
// the speed measurement and the cache-file count.
#include <gtest/gtest.h>

#include <fstream>

#include "TallixpTestSupport.h"
#include "tallixp/app/StartLog.h"
#include "tallixp/app/Startup.h"
#include "tallixp/options/OptionRules.h"
#include "tallixp/options/OptionsValues.h"

using namespace tallixp;
using namespace tallixp::testing;

// The model starts at 2 in the range 2 to 8. A value outside the range is refused with false and
// leaves the old one standing; the value already held is accepted, but OnChange stays silent.
TEST(UpDownModel, ChangesOnlyWithinItsRangeAndTellsRealChanges) {
    UpDownModel ud(2, 8, 2);
    int changes = 0;
    ud.OnChange = [&] { ++changes; };
    EXPECT_TRUE(ud.Value(2));
    EXPECT_EQ(changes, 0) << "the same value is no change";
    EXPECT_FALSE(ud.Value(9));
    EXPECT_FALSE(ud.Value(1));
    // A number too big for 32 bits has to be refused like any other, not cut down to fit.
    EXPECT_FALSE(ud.Value(5'000'000'000LL));
    EXPECT_EQ(ud.Value(), 2);
    EXPECT_TRUE(ud.Value(8));
    ud.StepUp();
    EXPECT_EQ(ud.Value(), 8);
    // Lowering the maximum below the value pulls the value down with it, 8 to 5, and that counts
    // as a change. With the step from 2 to 8 this makes two; StepUp at the top adds none.
    ud.Max(5);
    EXPECT_EQ(ud.Value(), 5);
    EXPECT_EQ(changes, 2);
}

// Halves round to the even number: 12.5 gives 12, 13.5 gives 14. Out of range, Plain leaves the
// up-down and the typed text alone, ClampToMax pulls down only what is too big, and DigitCount
// pulls in from both ends. Text that is no number counts as 0 under Plain and ends at the minimum
// under DigitCount.
TEST(NumberBoxBinding, TextsMoveTheUpDownByTheBoxRule) {
    struct Case {
        NumberBoxRule rule;
        std::int32_t min, max, start;
        const char* typed;
        std::int32_t value;
        const char* shown;
    };
    const auto plain = NumberBoxRule::Plain;
    const auto clamp = NumberBoxRule::ClampToMax;
    const auto digits = NumberBoxRule::DigitCount;
    const Case cases[] = {
        {plain, 0, 2147483647, 10, "12.5", 12, "12"},
        {plain, 0, 2147483647, 10, "13.5", 14, "14"},
        {plain, 0, 2147483647, 10, "25", 25, "25"},
        {plain, 0, 2147483647, 10, "abc", 0, "0"},
        {plain, 0, 2147483647, 10, "", 0, "0"},
        {plain, 0, 2147483647, 10, "-5", 10, "-5"},
        {plain, 0, 2147483647, 10, "3000000000", 10, "3000000000"},
        {clamp, 100, 500000, 1000, "600000", 500000, "500000"},
        {clamp, 100, 500000, 1000, "99999999999", 500000, "500000"},
        {clamp, 100, 500000, 1000, "2000", 2000, "2000"},
        {clamp, 100, 500000, 1000, "50", 1000, "50"},
        {clamp, 100, 500000, 1000, "-7", 1000, "-7"},
        {clamp, 100, 500000, 1000, "xyz", 1000, "xyz"},
        {digits, 2, 100, 10, "150", 100, "100"},
        {digits, 2, 100, 10, "1", 2, "2"},
        {digits, 2, 100, 10, "", 2, "2"},
        {digits, 2, 100, 10, "pi", 2, "2"},
        {digits, 2, 100, 10, "-4", 2, "2"},
        {digits, 2, 100, 10, "50.5", 50, "50"},
        {digits, 2, 100, 100, "150", 100, "150"},
        {digits, 2, 100, 2, "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" from " + std::to_string(c.start));
        UpDownModel ud(c.min, c.max, c.start);
        NumberBoxBinding box(ud, c.rule);
        std::string shown = std::to_string(c.start);
        box.ShowText = [&](const std::string& t) { shown = t; };
        // The up-down's change leads back to the box, which then shows the new number. In the last
        // two rows the up-down already stands at the limit, so no change is told and the typed
        // text stays: "150" at 100 remains "150".
        ud.OnChange = [&] { box.UpDownChanged(); };
        box.TextChanged(std::to_string(c.start));
        // Stands for the user's typing on the screen, so a text the box doesn't rewrite is still
        // compared as typed.
        shown = c.typed;
        box.TextChanged(c.typed);
        EXPECT_EQ(ud.Value(), c.value);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(box.Text(), c.shown);
    }
}

// A display size that doesn't read as a number as a whole becomes 65, while a good one keeps even
// its blanks. A precision that is a number stays as it is; otherwise only its digits are left, so
// "1.2.3" loses its points and gives "123".
TEST(OptionRules, DisplaySizeAndPrecisionTexts) {
    const std::pair<const char*, const char*> sizes[] = {
        {"", "65"}, {"abc", "65"}, {"12a", "65"}, {"-", "65"}, {"40", "40"}, {" 40 ", " 40 "}, {"1e2", "1e2"}, {"-3.5", "-3.5"},
    };
    for (const auto& [text, fixed] : sizes) EXPECT_EQ(FixDisplaySizeText(text), fixed) << text;
    const std::pair<const char*, const char*> precisions[] = {
        {"1a2b", "12"}, {"-3.5", "-3.5"}, {"abc", ""}, {"1.2.3", "123"}, {"40", "40"}, {"", ""},
    };
    for (const auto& [text, fixed] : precisions) EXPECT_EQ(FixPrecisionText(text), fixed) << text;
}

// The preview cuts and doesn't round: π goes on with an 8 after 3.1415926535, which rounding would
// turn into ...36. A count beyond the decimals present gives the whole text, and a text without
// exactly one point has no decimals.
TEST(OptionRules, PreviewsCutTheFullConstantText) {
    EXPECT_EQ(ConstantPreview(kPiDigits, 10), "3.1415926535");
    EXPECT_EQ(ConstantPreview(kEDigits, 2), "2.71");
    EXPECT_EQ(ConstantPreview(kPiDigits, 500), kPiDigits);
    EXPECT_EQ(DecimalsOf(kPiDigits), 100);
    EXPECT_EQ(DecimalsOf("3"), 0);
    EXPECT_EQ(DecimalsOf("1.2.3"), 0);
}

TEST(OptionRules, SpeedMeasurementTakesTheBestPassOfAFakeClock) {
    // 1540 readings per millisecond: a 100 ms pass counts 154000 readings.
    std::uint64_t reads = 0;
    auto steady = [&]() -> std::uint32_t { return static_cast<std::uint32_t>(reads++ / 1540); };
    EXPECT_EQ(MeasureSpeed(steady, 100), 100);
    // The third pass (from 200 ms to 300 ms) is twice as fast as the others.
    std::uint32_t now = 0;
    std::uint64_t inMs = 0;
    // The clock moves on by one millisecond only after perMs readings, so the pass running at that
    // moment sets how many readings fit into it.
    auto uneven = [&]() -> std::uint32_t {
        const std::uint64_t perMs = now >= 200 && now < 300 ? 3080 : 1540;
        if (++inMs >= perMs) {
            ++now;
            inMs = 0;
        }
        return now;
    };
    // The fast pass counts 100 * 3080 = 308000 readings, and 154000 stand for 100, hence 200. An
    // average over the passes would come out lower.
    EXPECT_EQ(MeasureSpeed(uneven, 100), 200);
    EXPECT_EQ(CalibrationValue(154000), 100);
}

class OptionFilesTest : public TallixpTest {};

// Counting starts at cache2.bin and ends at the first gap; with nothing to count the size is 1.
TEST_F(OptionFilesTest, AvailableCacheSizeIsTheLastOfAnUnbrokenRun) {
    const fs::path settings = root_ / "settings";
    fs::create_directories(settings / "Cache");
    auto make = [&](int n) { std::ofstream(settings / "Cache" / ("cache" + std::to_string(n) + ".bin")) << "CACHE"; };
    EXPECT_EQ(AvailableCacheSize(settings.string()), 1) << "no cache file at all";
    make(3);
    EXPECT_EQ(AvailableCacheSize(settings.string()), 1) << "cache2.bin is missing";
    make(2);
    make(4);
    make(6);
    EXPECT_EQ(AvailableCacheSize(settings.string()), 4);
    // The data folder's Cache counts too (numcache writes there).
    fs::create_directories(data_ / "Cache");
    // This file closes the gap between 4 and 6, so the run goes through both folders together and
    // reaches the cache6.bin made earlier.
    std::ofstream(data_ / "Cache" / "cache5.bin") << "CACHE";
    EXPECT_EQ(AvailableCacheSize(settings.string()), 6);
}

TEST_F(OptionFilesTest, ToolbarThemesAreTheSortedXmlFilesAndTheSavedOneIsSelected) {
    const fs::path settings = root_ / "settings";
    EXPECT_TRUE(ToolbarThemes(settings.string()).empty()) << "no Toolbar folder";
    // A folder whose name ends in .xml is no theme and must not get into the list; the call also
    // makes Toolbar itself.
    fs::create_directories(settings / "Toolbar" / "folder.xml");
    for (const char* name : {"b.xml", "A.XML", "notes.txt", "c.Xml"}) std::ofstream(settings / "Toolbar" / name) << "<x/>";
    const std::vector<std::string> themes = ToolbarThemes(settings.string());
    EXPECT_EQ(themes, (std::vector<std::string>{"A.XML", "b.xml", "c.Xml"}));
    EXPECT_EQ(ToolbarSelection(themes, "b.xml"), 1) << "the saved theme, not the first";
    EXPECT_EQ(ToolbarSelection(themes, "gone.xml"), 0);
    // An empty list has nothing to select, hence -1, while a saved name missing from a filled list
    // falls back to the first entry.
    EXPECT_EQ(ToolbarSelection({}, "b.xml"), -1);
}

// LoadConstant writes to its last argument only when it finds the file, so a caller puts the
// built-in text there first and may ignore a false.
TEST_F(OptionFilesTest, ConstantFilesAreTrimmedAndAMissingOneKeepsTheBuiltInText) {
    const fs::path settings = root_ / "settings";
    fs::create_directories(settings / "Data");
    // Binary mode keeps the line ends exactly as written here, so the trimming has to remove both
    // \r and \n.
    std::ofstream(settings / "Data" / "pi.txt", std::ios::binary) << "  3.14159\r\n\r\n";
    std::string pi = kPiDigits;
    EXPECT_TRUE(LoadConstant(settings.string(), "pi.txt", pi));
    EXPECT_EQ(pi, "3.14159");
    std::string e = kEDigits;
    EXPECT_FALSE(LoadConstant(settings.string(), "eln.txt", e));
    EXPECT_EQ(e, kEDigits);
}
