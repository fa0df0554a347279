// Program paths stored while the component programs lay in bin/: the component folder of an
// installed tree, a stored path mapped to the moved program, and the classes root's commands and
// the suite's desktop entries rewritten at a start, in a temporary installed tree and home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commonkit/registry/ProgramPaths.h"
#include "commonkit/registry/Registries.h"
#include "platform/Folders.h"
#include "support/ComponentHome.h"

namespace fs = std::filesystem;
using namespace commonkit;

namespace {

void Touch(const fs::path& file, const std::string& text = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// root/bin with tallixp, root/lib/tallix/bin with the component programs, and a home.
class ProgramPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_ / "usr";
        Touch(root_ / "bin" / "tallixp");
        for (const char* name : {"rozovez", "mathtools"}) Touch(components() / name);
    }
    fs::path components() const { return root_ / "lib" / "tallix" / "bin"; }
    std::string old(const char* name) const { return (root_ / "bin" / name).string(); }
    std::string moved(const char* name) const { return (components() / name).string(); }

    tallix_test::ComponentHome home_{"tallix-programpaths", nullptr};
    Registries* reg_ = home_.settings.get();
    fs::path dir_ = fs::weakly_canonical(home_.home);
    fs::path root_;
};

}  // namespace

TEST_F(ProgramPathsTest, ComponentFolderOfAnInstalledTreeOrTheFolderItself) {
    EXPECT_EQ(platform::ComponentProgramDir(root_ / "bin").string(), (components()).string());
    EXPECT_EQ(platform::ComponentProgramDir(components()).string(), (components()).string());
    // The build tree and a test's program folder have no lib/tallix beside them.
    Touch(dir_ / "build" / "bin" / "fracto");
    EXPECT_EQ(platform::ComponentProgramDir(dir_ / "build" / "bin").string(), (dir_ / "build" / "bin").string());
}

TEST_F(ProgramPathsTest, StoredPathOfAMovedProgram) {
    const fs::path dir = components();
    EXPECT_EQ(platform::MovedProgram(old("rozovez"), dir).string(), fs::path(moved("rozovez")).string());
    // Still there, not of the suite, of another tree, or not in a bin/ folder: unchanged.
    EXPECT_EQ(platform::MovedProgram(old("tallixp"), dir).string(), fs::path(old("tallixp")).string());
    EXPECT_EQ(platform::MovedProgram(old("solver"), dir).string(), fs::path(old("solver")).string());
    EXPECT_EQ(platform::MovedProgram("/opt/other/bin/rozovez", dir).string(), fs::path("/opt/other/bin/rozovez").string());
    EXPECT_EQ(platform::MovedProgram((root_ / "sbin" / "rozovez").string(), dir).string(), fs::path(root_ / "sbin" / "rozovez").string());
    EXPECT_EQ(platform::MovedProgram("", dir).string(), fs::path("").string());
}

TEST_F(ProgramPathsTest, ExecValueSplitsIntoProgramAndRest) {
    const struct {
        std::string value, program, rest;
    } cases[] = {
        {"fracto /d %f", "fracto", " /d %f"},
        {"\"/usr/bin/mathtools\" /x %f", "/usr/bin/mathtools", " /x %f"},
        {DesktopExecArgument("/opt/my tools/a\"b$100%") + " /x %f", "/opt/my tools/a\"b$100%", " /x %f"},
        {DesktopExecArgument("/a\\b") + " /x", "/a\\b", " /x"},
    };
    for (const auto& c : cases) {
        std::string program, rest;
        ASSERT_TRUE(SplitDesktopExec(c.value, program, rest)) << c.value;
        EXPECT_EQ(program, c.program) << c.value;
        EXPECT_EQ(rest, c.rest) << c.value;
    }
    std::string program, rest;
    EXPECT_FALSE(SplitDesktopExec("\"/no/closing quote", program, rest));
    EXPECT_FALSE(SplitDesktopExec("", program, rest));
}

TEST_F(ProgramPathsTest, CommandsIconsAndDesktopEntriesPointAtTheMovedPrograms) {
    reg_->SaveSettingString(HKEY_CLASSES_ROOT, ".gdt", "", "RozovezFile");
    reg_->SaveSettingString(HKEY_CLASSES_ROOT, "RozovezFile\\shell\\open\\command", "", "\"" + old("rozovez") + "\"%1");
    reg_->SaveSettingString(HKEY_CLASSES_ROOT, "RozovezFile\\defaulticon", "", old("rozovez") + ",1");
    reg_->SaveSettingString(HKEY_CLASSES_ROOT, "XmlFile\\shell\\TP_xml_editor\\command", "",
                            "\"" + old("mathtools") + "\" /x %1");
    const std::string mine = "\"" + old("tallixp") + "\"%1";
    reg_->SaveSettingString(HKEY_CLASSES_ROOT, "NumFiles\\shell\\open\\command", "", mine);
    const fs::path apps = dir_ / "applications";
    Touch(apps / "tallix-xmleditor.desktop", "[Desktop Entry]\nType=Application\nExec=" + DesktopExecArgument(old("mathtools")) +
                                                 " /x %f\nMimeType=application/xml;\n");
    const std::string other = "[Desktop Entry]\nExec=" + DesktopExecArgument(old("mathtools")) + " /x %f\n";
    Touch(apps / "other.desktop", other);

    EXPECT_EQ(MoveStoredProgramPaths(*reg_, components(), apps), 4);
    EXPECT_EQ(reg_->GetSettingString(HKEY_CLASSES_ROOT, "RozovezFile\\shell\\open\\command", "", ""),
              "\"" + moved("rozovez") + "\"%1");
    EXPECT_EQ(reg_->GetSettingString(HKEY_CLASSES_ROOT, "RozovezFile\\defaulticon", "", ""), moved("rozovez") + ",1");
    EXPECT_EQ(reg_->GetSettingString(HKEY_CLASSES_ROOT, "XmlFile\\shell\\TP_xml_editor\\command", "", ""),
              "\"" + moved("mathtools") + "\" /x %1");
    EXPECT_EQ(reg_->GetSettingString(HKEY_CLASSES_ROOT, "NumFiles\\shell\\open\\command", "", ""), mine);
    EXPECT_EQ(tallix_test::ReadFile(apps / "tallix-xmleditor.desktop"), "[Desktop Entry]\nType=Application\nExec=" +
                                                           DesktopExecArgument(moved("mathtools")) +
                                                           " /x %f\nMimeType=application/xml;\n");
    // Another program's entry is not the suite's to change.
    EXPECT_EQ(tallix_test::ReadFile(apps / "other.desktop"), other);
    // A second start finds nothing to do.
    EXPECT_EQ(MoveStoredProgramPaths(*reg_, components(), apps), 0);
}
