/*
 * Checks the helpers that load the plug-in list and the sound scheme, read the environment, and
 * turn texts and angles into the calculator's forms. The tests on the TallixpTest fixture first
 * store settings or files, then call a loader with the state from g() and look at the collections
 * it filled. The plain ShellHelpers tests compare return values directly; one of them sets a
 * variable of the process environment and removes it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "TallixpTestSupport.h"
#include "platform/MessageSink.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/app/Startup.h"

using namespace tallixp;
using namespace tallixp::testing;

// Number 3 is not set, so reading stops after 2 and the entry under 4 is left out. The program
// file comes from the plug-in's own key and is joined to the folder stored as the default value of
// the main key.
TEST_F(TallixpTest, PluginListRunsUpToTheFirstEmptyNumber) {
    SetUser(kPluginsKey, "", "/opt/plugins");
    SetUser(kPluginsKey, "1", "SamplePlug");
    SetUser(kPluginsKey, "2", "Benchmark");
    SetUser(kPluginsKey, "4", "Unreached");
    SetUser(std::string(kPluginsKey) + "\\SamplePlug", "", "sampleplug");
    SetUser(std::string(kPluginsKey) + "\\SamplePlug", "Title", "Sample plug-in");
    SetUser(std::string(kPluginsKey) + "\\Benchmark", "Title", "Benchmark");  // no program file
    LoadPluginsList(g());
    ASSERT_EQ(g().PluginCommands.Count(), 2u);
    EXPECT_EQ(g().PluginCommands.Item(1), "/opt/plugins/sampleplug");
    EXPECT_EQ(g().PluginCommands.Key(1), "SamplePlug");
    EXPECT_EQ(g().PluginCommands.Item(2), "/opt/plugins/") << "a missing program file leaves the folder";
    EXPECT_EQ(g().PluginCommands.Key(2), "Benchmark");
    EXPECT_EQ(g().PluginTitles.Item(1), "Sample plug-in");
    EXPECT_EQ(g().PluginTitles.CaptionFromKey("Benchmark"), "Benchmark");
}

// The empty text under 1 ends the list at once, although 2 is filled.
TEST_F(TallixpTest, PluginListWithAnEmptyFirstNumberIsEmpty) {
    SetUser(kPluginsKey, "1", "");
    SetUser(kPluginsKey, "2", "Benchmark");
    LoadPluginsList(g());
    EXPECT_EQ(g().PluginCommands.Count(), 0u);
    EXPECT_EQ(g().PluginTitles.Count(), 0u);
}

namespace {
const char* const kScheme =
    "<?xml version=\"1.0\"?>\r\n<keys>\r\n"
    "  <key id=\"1\" file=\"one.wav\"/>\r\n"
    "  <key id=\"+\" file=\"plus.wav\"/>\r\n"
    "  <sound file=\"noid.wav\"/>\r\n"
    "  <key id=\"1\" file=\"second.wav\"/>\r\n"
    "</keys>\r\n";
}  // namespace

// The folder is given with and without its closing slash and must lead to the same paths. The
// second pass again finds 4 entries, so a load replaces the list instead of adding to it. The
// repeated id is counted, but a lookup returns the first.
TEST_F(TallixpTest, SoundSchemeMapsEachKeyToOneFileInTheSoundsFolder) {
    ASSERT_TRUE(platform::WriteFileAtomic(data_ / "keys.xml", kScheme));
    g().KeysSchemeEnabled = true;
    g().KeysScheme = (data_ / "keys.xml").string();
    for (const std::string folder : {"/snd", "/snd/"}) {
        SCOPED_TRACE(folder);
        g().SoundsFolder = folder;
        LoadSoundScheme(g());
        ASSERT_EQ(g().KeySounds.Count(), 4u);
        EXPECT_EQ(g().KeySounds.CaptionFromKey("1"), "/snd/one.wav") << "the first of two equal ids wins";
        EXPECT_EQ(g().KeySounds.CaptionFromKey("+"), "/snd/plus.wav");
        EXPECT_EQ(g().KeySounds.CaptionFromKey("2"), "/snd/noid.wav") << "no id: the count of entries before";
    }
}

// A missing file and an XML text that breaks off must each give one critical message and no
// exception, with the entry loaded earlier still in place.
TEST_F(TallixpTest, SoundSchemeFailuresAreReportedAndKeepTheList) {
    g().KeySounds.Add("/old.wav", "5");
    g().KeysSchemeEnabled = true;
    ASSERT_TRUE(platform::WriteFileAtomic(data_ / "broken.xml", "<keys><key id=\"1\""));
    for (const fs::path scheme : {data_ / "missing.xml", data_ / "broken.xml"}) {
        SCOPED_TRACE(scheme);
        platform::MessageRecorder messages;
        g().KeysScheme = scheme.string();
        EXPECT_NO_THROW(LoadSoundScheme(g()));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, "Error loading of sound scheme!");
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
        EXPECT_FALSE(messages.Messages()[0].text.empty());
        EXPECT_EQ(g().KeySounds.CaptionFromKey("5"), "/old.wav");
    }
    // Off, or no scheme named: nothing is read and nothing is said.
    platform::MessageRecorder messages;
    // KeysScheme still names the broken file here, so an attempt to read it would leave a message.
    g().KeysSchemeEnabled = false;
    LoadSoundScheme(g());
    g().KeysSchemeEnabled = true;
    g().KeysScheme.clear();
    LoadSoundScheme(g());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(g().KeySounds.Count(), 1u);
}

TEST(ShellHelpers, GetEnvironmentMatchesTheExactName) {
    ::setenv("TallixProbe", "a=b", 1);
    // The value contains an equals sign itself and must come back whole. Other letter case and a
    // shorter name find nothing.
    EXPECT_EQ(GetEnvironment("TallixProbe"), "a=b");
    EXPECT_EQ(GetEnvironment("TALLIXPROBE"), "");
    EXPECT_EQ(GetEnvironment("TallixProb"), "");
    ::unsetenv("TallixProbe");
}

TEST(ShellHelpers, FindAnyCharAndSmallTexts) {
    // Positions count from 1 and 0 means not found: in "12.5" the point is third. The third
    // argument is where the search starts, so from 3 the comma at 2 in "1,2.5" is passed over and
    // the point at 4 is found.
    EXPECT_EQ(FindAnyChar("12.5", ".", 1), 3);
    EXPECT_EQ(FindAnyChar("125", ".", 1), 0);
    EXPECT_EQ(FindAnyChar("", ".", 1), 0);
    EXPECT_EQ(FindAnyChar("1,2.5", ".,", 1), 2);
    EXPECT_EQ(FindAnyChar("1,2.5", ".,", 3), 4);
    EXPECT_EQ(FindAnyChar("1.5", ".", 9), 0);
    EXPECT_EQ(FindAnyChar("1.5", ".", 0), 0);
    EXPECT_EQ(FormSizeText("frmMainSkin"), "frmMainSkin size, bytes: 0");

    // The argument itself is rewritten as well as returned, so both are checked.
    std::string text = " 3,14 ";
    EXPECT_EQ(NormalizeNumberText(text), "3.14");
    EXPECT_EQ(text, "3.14");
    std::string blank = "   ";
    EXPECT_EQ(NormalizeNumberText(blank), "");
    EXPECT_EQ(CheckExponent("1E+16"), "1E+16");
    EXPECT_EQ(CheckExponent(""), "");
}

// Exponents are written out digit by digit. 1.60693804425899E+60 has 14 digits after the point, so
// 60 - 14 = 46 zeros follow. Text left over after a number, a missing exponent or an enormous one
// gives nullopt.
TEST(ShellHelpers, NumbersAreReadInEveryFormTheCalculatorWrites) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {" 3,14 ", "3.14"},
        {"-0.5", "-0.5"},
        {"+7", "7"},
        {".5", ".5"},
        {"1.60693804425899E+60", "160693804425899" + std::string(46, '0')},
        {"1E+16", "10000000000000000"},
        {"3.33333333333333E-07", "0.000000333333333333333"},
        {"2.5e3", "2500"},
        {"-1.5E+1", "-15"},
        {"0.5E+1", "5"},
        {"1e-0", "1"},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"1e3x", std::nullopt},
        {"E5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"1E+999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadNumberText(text), expected) << text;
    // The literal is split because "\x01b" would be read as one longer hex escape. The control
    // character is shown as a question mark.
    EXPECT_EQ(QuotedInput("a\x01" "b"), "\"a?b\"");
    EXPECT_EQ(QuotedInput(std::string(70, 'x')), "\"" + std::string(60, 'x') + "...\"");
}

TEST(ShellHelpers, AngleConversionsWorkInSinglePrecision) {
    const std::string pi = kPiDigits;
    EXPECT_EQ(RadiansToDegrees(static_cast<float>(3.14159265358979), pi), (DegreesParts{180, 0, 0, 0}));
    // One radian is 57 degrees 17 minutes 44.806 seconds; the 808 thousandths expected here are
    // the trace of float arithmetic.
    EXPECT_EQ(RadiansToDegrees(1.0f, pi), (DegreesParts{57, 17, 44, 808}));
    const float halfDegree = static_cast<float>(-0.5 * 3.14159265358979 / 180);
    // With zero whole degrees the minus sign has to be carried by the minutes.
    EXPECT_EQ(RadiansToDegrees(halfDegree, pi), (DegreesParts{0, -30, 0, 0}));
    EXPECT_EQ(DegreesToRadians({180, 0, 0, 0}, pi), static_cast<float>(3.14159265358979));
    EXPECT_EQ(RadiansToDegrees(1.0f, ""), (DegreesParts{})) << "no pi, no angle";
}
