// The classic window starts mathtools from its items, and shows what its windows hand back.
#include <QCheckBox>
#include <QComboBox>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "MainWindowFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/frmDecNumConverter.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "mathtools/MathToolsHome.h"

using namespace tallixp_test;

namespace {

// Three items map to switches through the table, and the fourth start comes from the button of the
// main table.
TEST_F(MainWindowTest, MathToolsItemsStartItWithTheirSwitches) {
    // The empty file stands where the program is looked for; launcherSeen records the starts, with
    // program path and arguments.
    std::ofstream(g.ProgramFolder / "mathtools") << "";
    const std::pair<const char*, const char*> items[] = {
        {"mnuFractals", "/f"}, {"mnuIntegrals", "/i"}, {"mnuDecNumConverter", "/c"}};
    for (const auto& [item, sw] : items) Trigger(item);
    window->tblMain_ButtonClick("Integrals");
    ASSERT_EQ(launcherSeen->starts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(launcherSeen->starts[i].program, (g.ProgramFolder / "mathtools").string());
        // Start 3 came from the table's button and has no entry in items, so it is compared with
        // "/i", the switch of mnuIntegrals.
        EXPECT_EQ(launcherSeen->starts[i].args, std::vector<std::string>{i < 3 ? items[i].second : "/i"});
    }
    EXPECT_TRUE(messages.Messages().empty());
}

class MathToolsHandBack : public MainWindowTest {
protected:
    // The member initializers have run by now, so before already holds the language table that was
    // current ahead of mathtools::Main. TALLIX_HOME is likewise read first, for the destructor to
    // put back.
    MathToolsHandBack() {
        if (const char* h = std::getenv("TALLIX_HOME")) home = h;
        settings = mathtools_test::HomeSettings(data, "english.lng");
        tools = std::make_unique<mathtools::Program>(settings);
        mathtools::Main(*tools, {});
    }
    // The calculator's own tests run without mathtools' language table.
    ~MathToolsHandBack() override {
        // The destructor's body runs ahead of the members' destruction, so tools still exists
        // while the table is switched back.
        commonkit::SetCurrentLanguageTable(before);
        if (home) ::setenv("TALLIX_HOME", home->c_str(), 1);
        else ::unsetenv("TALLIX_HOME");
    }
    // Empty means the variable was not set, which the destructor restores by unsetting it and not
    // by storing an empty text.
    std::optional<std::string> home;
    std::shared_ptr<commonkit::LanguageTable> before = commonkit::CurrentLanguageTable();
    std::shared_ptr<commonkit::Registries> settings;
    std::unique_ptr<mathtools::Program> tools;
};

TEST_F(MathToolsHandBack, TheIntegralIsShownAtTheNextTick) {
    // The 7 differs from the expected 0.625, so a number that did not arrive makes the test fail.
    panels.DisplayText = "7";
    mathtools::frmIntegrals integrals(*tools);
    integrals.Form_Load();
    integrals.findChild<QLineEdit*>("txtStepOne")->setText("0.5");
    integrals.cmdCalculateOne_Click();
    integrals.cmdApply_Click();
    // The first tick takes the file, the next shows its number.
    Shown();
    EXPECT_EQ(Shown(), "0.625");
    EXPECT_FALSE(std::filesystem::exists(data / "calcs.ini"));
}

TEST_F(MathToolsHandBack, ADecimalNumberConvertedIntoABaseReachesTheCalculatorAsItsValue) {
    // 485 shows as 1E5 and 255 as FF; the calculator is to show 485 and 255, not 100000 or nothing.
    for (const auto& [number, shown] : {std::pair{"485", "1E5"}, std::pair{"255", "FF"}}) {
        panels.DisplayText = "7";
        mathtools::frmDecNumConverter converter(*tools);
        converter.Form_Load();
        converter.findChild<QCheckBox*>("chkConvertTo")->setChecked(true);
        // With chkConvertTo checked, txtNumTo is the input and txtNumFrom gets the result. 485 =
        // 1*256 + 14*16 + 5 gives 1E5, which read as a decimal number would be 100000.
        converter.findChild<QLineEdit*>("txtNumTo")->setText(number);
        converter.cmdConvert_Click();
        EXPECT_EQ(converter.findChild<QLineEdit*>("txtNumFrom")->text().toStdString(), shown);
        EXPECT_TRUE(converter.cmdApply_Click());
        Shown();
        EXPECT_EQ(Shown(), number);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MathToolsHandBack, TheConvertedNumberIsShownAtTheNextTick) {
    panels.DisplayText = "7";
    mathtools::frmDecNumConverter converter(*tools);
    converter.Form_Load();
    // Here chkConvertTo is left alone and the same box takes the digits: ff = 15*16 + 15 = 255, in
    // small letters too.
    converter.findChild<QLineEdit*>("txtNumTo")->setText("ff");
    converter.cmdConvert_Click();
    converter.cmdApply_Click();
    Shown();
    EXPECT_EQ(Shown(), "255");
}

}  // namespace
