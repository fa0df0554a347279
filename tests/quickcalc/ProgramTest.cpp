/*
 * Runs the calculator's Program object without a window, against real files in a private folder. A
 * test first stores settings, then constructs Program and calls InitProgram, which reads them and
 * empties calcs.ini. After that it checks the loaded values, or what Apply and WriteVectorFile put
 * on disk byte for byte. Settings stored after InitProgram would come too late for these checks.
 */
#include <fstream>

#include "QuickCalcEnvironment.h"
#include "components/quickcalc/app/Program.h"
#include "components/quickcalc/formulas/VectorFile.h"
#include "platform/Files.h"

using namespace quickcalc;
using quickcalc_test::QuickCalcEnvironment;

namespace {

class ProgramTest : public QuickCalcEnvironment {
protected:
    std::string Read(const std::filesystem::path& file) { return platform::ReadFileBytes(file).value_or("<none>"); }
};

}  // namespace

TEST_F(ProgramTest, StartUpReadsTheSettingsAndEmptiesTheHandBack) {
    std::ofstream(home / "calcs.ini", std::ios::binary) << "Type=Other\r\nResult=5\r\n";
    Pro("TypeNum", "1");
    Pro("PiCount", "4.5");  // rounded half to even
    Pro("DevCount", "abc");
    Pro("DelMoreExist", "1");
    Pro("DelMoreMuch", "7");
    Language("english.lng");
    Program p(settings);
    ASSERT_TRUE(p.InitProgram());
    EXPECT_EQ(p.DataFolder, home);
    EXPECT_EQ(Read(home / "calcs.ini"), "");
    EXPECT_EQ(p.NumberMode, 1);
    // 4.5 places round to the even 4, and pi is cut there, not rounded: 3.14159 gives 3.1415, not
    // 3.1416.
    EXPECT_EQ(p.Pi, "3.1415");
    EXPECT_EQ(p.DevCount, 0);  // not a number
    EXPECT_TRUE(p.Engine->DelMoreExist());
    EXPECT_EQ(p.Engine->DelMoreMuch(), 7);
    EXPECT_EQ(p.G, "0.00000000006673");
    EXPECT_EQ(p.Heat[3][1], "130");
    EXPECT_EQ(p.Language.Main.Common()->Item(2), "Calculate");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ProgramTest, WithoutSettingsOfItsOwnTheMachineDefaultsHold) {
    Program p(settings);
    ASSERT_TRUE(p.InitProgram());
    EXPECT_EQ(p.Pi, PiText(50));
    EXPECT_EQ(p.DevCount, 30);
    EXPECT_FALSE(p.Language.Main.Common()->Item(1).empty());
    // The engine's own digits and constants too, and the switches of the cut-off.
    const numcore::NumCore& e = *p.Engine;
    EXPECT_EQ(e.DevExact(), 30);
    EXPECT_EQ(e.RadExact(), 30);
    EXPECT_EQ(e.LogrExact(), 30);
    // 22 characters are "3." and 20 decimals, more than a double could hold correctly.
    EXPECT_EQ(e.PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(e.ExpValue().substr(0, 22), "2.71828182845904523536");
    EXPECT_TRUE(e.DelMoreExist());
    EXPECT_EQ(e.DelMoreMuch(), 30);
    EXPECT_EQ(e.DelMoreStep(), 30);
    // Nothing is copied into the user's settings: the calculator's first start does that.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DevCount", ""), "");
}

TEST_F(ProgramTest, ApplyWritesTheWholeResult) {
    Program p(settings);
    ASSERT_TRUE(p.InitProgram());
    ASSERT_TRUE(p.Apply());
    // Program itself writes an empty result; refusing to hand one back is left to the window.
    EXPECT_EQ(Read(home / "calcs.ini"), "Type=QuickCalc\r\nResult=\r\n");
    p.ResultText = "12345678901234567890123456789.5";
    // With 29 digits before the point, a detour through a double would change the text.
    ASSERT_TRUE(p.Apply());
    EXPECT_EQ(Read(home / "calcs.ini"), "Type=QuickCalc\r\nResult=12345678901234567890123456789.5\r\n");
}

TEST_F(ProgramTest, VectorFilesGoToTheChosenFolder) {
    Program p(settings);
    ASSERT_TRUE(p.InitProgram());
    EXPECT_EQ(p.VectorsFolder(), home);
    const auto chosen = home / "vectors";
    std::filesystem::create_directories(chosen);
    p.VectorsFolder(chosen);
    EXPECT_EQ(p.VectorsFolder(), chosen);
    ASSERT_TRUE(WriteVectorFile(p.VectorsFolder(), "vectors.txt", "4", "6"));
    EXPECT_EQ(Read(chosen / "vectors.txt"), "<Vectors>\r\nX=4\r\nY=6\r\n</Vectors>\r\n");
    std::string error;
    // The missing folder is not created: the call fails and fills the error text.
    EXPECT_FALSE(WriteVectorFile(home / "no" / "such", "vectors.txt", "4", "6", &error));
    EXPECT_FALSE(error.empty());
}
