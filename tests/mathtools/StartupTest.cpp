// mathtools' start-up: the switch table, the start file, the settings handed to the engines and
// the evaluator, and the hand-back file removed at every start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MathToolsHome.h"
#include "components/mathtools/app/Program.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

using namespace mathtools;

namespace {

// Runs mathtools' start-up against a private data folder and looks at what it leaves in the
// Program. The fixture points TALLIX_HOME at an empty folder and selects the English texts; Pro
// stores a user setting, which a test does before it makes the Program. Main then takes the
// arguments, reads the texts and settings, and passes the values on to the engines and the
// evaluator. The tests of switch words and of the start file need none of this and call their
// functions directly.
class Startup : public ::testing::Test {
protected:
    Startup() {
        home = mathtools_test::FreshFolder("mathtools-start");
        settings = mathtools_test::HomeSettings(home, "english.lng");
    }
    ~Startup() override { std::filesystem::remove_all(home); }
    // Settings are stored as text, so a test can also store malformed numbers and see what
    // start-up makes of them.
    void Pro(const char* name, const char* value) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
    }

    // Declared first, so it is in place before the folder and settings are made and is destroyed
    // after them.
    platform::MessageRecorder messages;
    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
};

TEST(Switches, OnlyTheExactWordsOpenAWindow) {
    const std::pair<const char*, Switch> cases[] = {
        {"/f", Switch::Fractals}, {"/i", Switch::Integrals}, {"/c", Switch::Converter}, {"/x", Switch::XmlEditor},
        {"/?", Switch::Help},     {"/F", Switch::None},      {"/fx", Switch::None},     {"/t", Switch::None},
        {"/tg", Switch::None},    {"/s", Switch::None},      {"", Switch::None},        {"f", Switch::None},
    };
    // The comparison is by whole word and by case: /F and /fx give None although /f is a switch.
    for (const auto& [word, expected] : cases) EXPECT_EQ(SwitchOf(word), expected) << word;
}

TEST(Switches, TheSecondArgumentIsTheStartFileWhole) {
    // Spaces and quotes in the argument stay as they are, but the text ends at a star: "a
    // b".xml*rest leaves "a b".xml. An empty second argument counts as no file, so nothing is
    // pending.
    struct Case {
        std::vector<std::string> args;
        std::string file;
        bool pending;
    } cases[] = {
        {{"/x"}, "", false},
        {{"/x", "/home/u/my file.xml"}, "/home/u/my file.xml", true},
        {{"/x", "\"a b\".xml*rest"}, "\"a b\".xml", true},
        {{"/x", "a"}, "a", true},
        {{"/i", "w1 w2"}, "w1 w2", true},
        {{"/x", ""}, "", false},
    };
    for (const Case& c : cases) {
        Program p(std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(
            std::filesystem::temp_directory_path(), TALLIX_SOURCE_RESOURCES)));
        TakeStartFile(p, c.args);
        EXPECT_EQ(p.StartFile, c.file);
        EXPECT_EQ(p.StartFilePending, c.pending);
    }
}

TEST_F(Startup, CalcsIniIsDeletedAtEveryStartEvenWithoutArguments) {
    // No argument, a word that is no switch and a real switch: the file has to go in all three
    // cases. It is written anew in each round, since the previous start deleted it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"/t"}, {"/f"}}) {
        std::ofstream(home / "calcs.ini") << "Type=FromPlugins\r\nResult=5\r\n";
        Program p(settings);
        Main(p, args);
        EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
        EXPECT_EQ(p.AppDataPath, home);
        // The texts were read on the way.
        EXPECT_EQ(p.Language.Fractals()->Item(1), "Fractal builder");
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Startup, SettingsReachTheEnginesAndTheEvaluator) {
    // A half goes to the even neighbour: 1.5 becomes 2 here, and 2.5 for DelMoreStep below becomes
    // 2 as well. Number type 2 is then Extrem256 in the engine.
    Pro("TypeNum", "1.5");
    Pro("PiValue", "3.14159");
    Pro("ExpValue", "2.71828");
    Pro("DelMoreExist", "0.0");
    // The leading digits count and the rest is ignored, giving 12.
    Pro("DelMoreMuch", "12abc");
    Pro("DelMoreStep", "2.5");
    Program p(settings);
    EXPECT_EQ(Main(p, {"/i"}), Switch::Integrals);
    EXPECT_EQ(p.TypeNum, 2);
    EXPECT_EQ(p.MainEngine->NumberType(), numcore::Extrem256);
    EXPECT_EQ(p.SumEngine->PiValue(), "3.14159");
    EXPECT_EQ(p.Evaluator->PiValue(), "3.14159");
    EXPECT_EQ(p.Evaluator->ExpValue(), "2.71828");
    EXPECT_FALSE(p.Evaluator->DelMoreExist());
    EXPECT_EQ(p.Evaluator->DelMoreMuch(), 12);
    EXPECT_EQ(p.Evaluator->DelMoreStep(), 2);
    // RULED: the evaluator runs in the suite's number mode (the integral's values came from
    // doubles in the exact modes).
    EXPECT_EQ(p.Evaluator->TypeNum(), numcore::Extrem256);

    // An empty text reads as 0, which is the Normal number type. The settings object is shared
    // with the first Program, so a second one is made to read the changed values.
    Pro("TypeNum", "");
    Pro("DelMoreExist", "2");
    // Larger than a 32-bit integer can hold (at most 2147483647); the result is 0, not a cut-off
    // remainder.
    Pro("DelMoreMuch", "99999999999");
    Program q(settings);
    Main(q, {});
    EXPECT_EQ(q.TypeNum, 0);
    EXPECT_EQ(q.MainEngine->NumberType(), numcore::Normal);
    EXPECT_TRUE(q.Evaluator->DelMoreExist());
    EXPECT_EQ(q.Evaluator->DelMoreMuch(), 0);
}

// A data folder the calculator has not started in yet: the shipped defaults reach the engines and
// the evaluator.
TEST_F(Startup, AFreshDataFolderGivesTheShippedValues) {
    Program p(settings);
    Main(p, {"/i"});
    EXPECT_EQ(p.TypeNum, 0);
    EXPECT_EQ(p.MainEngine->NumberType(), numcore::Normal);
    // The flag is held as a number here, so that true compares equal to 1 and the three settings
    // can share one loop.
    const struct {
        const char* name;
        std::int32_t sum, evaluator, shipped;
    } cutOff[] = {
        {"DelMoreExist", p.SumEngine->DelMoreExist(), p.Evaluator->DelMoreExist(), 1},
        {"DelMoreMuch", p.SumEngine->DelMoreMuch(), p.Evaluator->DelMoreMuch(), 30},
        {"DelMoreStep", p.SumEngine->DelMoreStep(), p.Evaluator->DelMoreStep(), 30},
    };
    for (const auto& c : cutOff) {
        EXPECT_EQ(c.sum, c.shipped) << c.name;
        EXPECT_EQ(c.evaluator, c.shipped) << c.name;
    }
    // The first 22 characters are the leading digit, the point and 20 decimals, more than a double
    // can carry, so the value must have travelled as text.
    EXPECT_EQ(p.Evaluator->PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(p.Evaluator->ExpValue().substr(0, 22), "2.71828182845904523536");
    // The user's own settings still have no PiValue after the start: the default was used without
    // being copied there.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PiValue", ""), "");
}

TEST_F(Startup, HelpListsTheRealSwitchesInTheUsersLanguage) {
    Program p(settings);
    EXPECT_EQ(Main(p, {"/?"}), Switch::Help);
    const platform::Message help = HelpMessage();
    EXPECT_EQ(help.title, "Help");
    for (const char* sw : {"/f - ", "/i - ", "/c - ", "/x [file] - "})
        EXPECT_NE(help.text.find(sw), std::string::npos) << sw;
    // SwitchOf gives None for /t, so the help must not offer it. The search is for the bare
    // characters, so a help text with /t inside a longer word would fail too.
    EXPECT_EQ(help.text.find("/t"), std::string::npos);
    EXPECT_EQ(help.icon, platform::MessageIcon::Information);
}

}  // namespace
