#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TallixpTestSupport.h"
#include "platform/LogSink.h"
#include "tallixp/app/FileTypes.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {
class RecordingLauncher : public Launcher {
public:
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> documents;
    bool StartProgram(const std::string& p, const std::vector<std::string>& a) override {
        program = p;
        args = a;
        return true;
    }
    bool OpenDocument(const std::string& f) override {
        documents.push_back(f);
        return true;
    }
};

void MakeProgram(const fs::path& path) {
    ASSERT_TRUE(platform::WriteFileAtomic(path, "#!/bin/sh\n"));
    ::chmod(path.c_str(), 0755);
}
}  // namespace

TEST_F(TallixpTest, TheProgramsDocumentTypesAppearUnderTheClassesRoot) {
    RegisterProgramFileTypes(*reg_, "/opt/tallix/bin");
    const std::string exe = "\"/opt/tallix/bin/tallixp\"";
    struct Row {
        const char* key;
        std::string value;
    };
    const Row rows[] = {
        {".num", "NumFiles"},
        {".num\\TallixNumberEdit", "NumFiles"},
        {"NumFiles", "Число Tallix'а"},
        {"NumFiles\\shell", "TallixNumberEdit"},
        {"NumFiles\\shell\\TallixNumberEdit", "Open NUM File"},
        {"NumFiles\\shell\\TallixNumberEdit\\command", exe + "%1"},
        {"NumFiles\\defaulticon", "/opt/tallix/bin/tallixp,2"},
        {".tsc", "TSCRun"},
        {"TSCRun", "Tallix Script Setting"},
        {"TSCRun\\defaulticon", "/opt/tallix/bin/tallixp,3"},
        {".smc", "SMCFile"},
        {".smc\\CalculatedFileOpen", "SMCFile"},
        {"SMCFile", "Calculate Saved Calculations"},
        {"SMCFile\\shell\\CalculatedFileOpen", "Open and Resume Saved Calculations"},
        {"SMCFile\\shell\\CalculatedFileOpen\\command", exe + "%1"},
        {"SMCFile\\defaulticon", "/opt/tallix/bin/tallixp,4"},
    };
    for (const auto& r : rows) EXPECT_EQ(Classes(r.key), r.value) << r.key;
}

// Every kind of settings container has its own program, which the desktop finds by the file's
// second line: a .tsc goes to the desktop, also where an earlier start registered a command
// naming a script runner that the suite does not ship.
TEST_F(TallixpTest, SettingsContainersOpenThroughTheDesktop) {
    const std::string stale = "TSCRun\\shell\\TSCEdit\\command";
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, stale, "", "\"/opt/tallix/bin/tscrun\"%1");
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "TSCRun\\shell", "", "TSCEdit");
    RegisterProgramFileTypes(*reg_, "/opt/tallix/bin");
    EXPECT_FALSE(store_->GetValue(commonkit::HKEY_CLASSES_ROOT, "TSCRun\\shell", ""));
    EXPECT_FALSE(store_->GetValue(commonkit::HKEY_CLASSES_ROOT, stale, ""));
    RecordingLauncher launcher;
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, "/tmp/project.tsc", "", program_));
    EXPECT_EQ(launcher.documents, (std::vector<std::string>{"/tmp/project.tsc"}));
    EXPECT_TRUE(launcher.program.empty());
}

TEST_F(TallixpTest, RegisteringAgainWritesNothing) {
    RegisterProgramFileTypes(*reg_, "/opt/tallix/bin");
    const fs::path hive = store_->WritePath(commonkit::HKEY_CLASSES_ROOT);
    const auto before = fs::last_write_time(hive);
    const auto bytes = platform::ReadFileBytes(hive);
    NewGlobal();
    RegisterProgramFileTypes(*reg_, "/opt/tallix/bin");
    EXPECT_EQ(fs::last_write_time(hive), before);
    EXPECT_EQ(platform::ReadFileBytes(hive), bytes);
}

TEST_F(TallixpTest, RegisterFileTypeDefaultsAndOptions) {
    std::string verb;
    EXPECT_TRUE(RegisterFileType(*reg_, "  abc ", "prog ", "AbcFile", "icon,1", "", false, verb, "Open ABC", false));
    EXPECT_EQ(verb, "open") << "the caller's verb becomes open";
    EXPECT_EQ(Classes(".abc"), "AbcFile");
    EXPECT_EQ(Classes(".abc\\open"), "AbcFile");
    EXPECT_EQ(Classes("AbcFile"), "AbcFile") << "no description: the ProgID itself";
    EXPECT_EQ(Classes("AbcFile\\shell"), "<missing>") << "not the default verb";
    EXPECT_EQ(Classes("AbcFile\\shell\\open"), "Open ABC");
    EXPECT_EQ(Classes("AbcFile\\shell\\open\\command"), "prog %1");

    verb = "edit";
    EXPECT_TRUE(RegisterFileType(*reg_, "def", "prog ", "DefFile", "icon,2", "Def", true, verb, "Edit", true));
    EXPECT_EQ(Classes("DefFile\\shell"), "<missing>") << "the command is skipped";
    EXPECT_EQ(Classes("DefFile\\shell\\edit"), "<missing>");
    EXPECT_EQ(Classes("DefFile\\defaulticon"), "icon,2");
    EXPECT_EQ(Classes("DefFile"), "Def");
}

TEST_F(TallixpTest, AnExtensionOfAnotherProgramIsLeftAlone) {
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".num", "", "OtherEditor");
    RegisterProgramFileTypes(*reg_, "/opt/tallix/bin");
    EXPECT_EQ(Classes(".num"), "OtherEditor");
    EXPECT_EQ(Classes("NumFiles"), "<missing>");
    EXPECT_EQ(Classes(".smc"), "SMCFile");
}

TEST_F(TallixpTest, AFailedRegistrationIsLoggedAndReported) {
    // A folder where the hive file should be: nothing can be stored.
    fs::create_directories(store_->WritePath(commonkit::HKEY_CLASSES_ROOT));
    platform::LogRecorder problems;
    std::string verb = "open";
    EXPECT_FALSE(RegisterFileType(*reg_, "num", "p", "NumFiles", "i", "d", false, verb, "c", true));
    EXPECT_TRUE(problems.Contains("NumFiles could not be written"));
}

TEST(FileTypes, RegisteredCommandsSplitIntoProgramAndArguments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitCommand("\"/opt/t x/tallixp\"%1"), (V{"/opt/t x/tallixp", "%1"}));
    EXPECT_EQ(SplitCommand("viewer %1"), (V{"viewer", "%1"}));
    EXPECT_EQ(SplitCommand("  viewer  -v \"%1\" "), (V{"viewer", "-v", "%1"}));
    EXPECT_EQ(SplitCommand("viewer --file=%1"), (V{"viewer", "--file=%1"}));
    EXPECT_EQ(SplitCommand("\"unclosed %1"), (V{"unclosed %1"}));
    EXPECT_EQ(SplitCommand(""), V{});
}

TEST_F(TallixpTest, OpenWithAssociationPassesTheFileAsOneArgument) {
    MakeProgram(program_ / "viewer");
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".htm", "", "HtmFile");
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "HtmFile\\shell\\open\\command", "", "viewer -x \"%1\"");
    RecordingLauncher launcher;
    const std::string file = "/tmp/my doc; rm -rf ~.htm";
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, file, ".htm", program_));
    EXPECT_EQ(launcher.program, (program_ / "viewer").string());
    EXPECT_EQ(launcher.args, (std::vector<std::string>{"-x", file}));

    // The extension from the name, and the shell's default verb.
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".num", "", "NumFiles");
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "NumFiles\\shell", "", "Edit");
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "NumFiles\\shell\\Edit\\command", "",
                            "\"" + (program_ / "viewer").string() + "\"%1");
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, "/data/a.b/list.num", "", program_));
    EXPECT_EQ(launcher.args, (std::vector<std::string>{"/data/a.b/list.num"}));

    // A command that does not name the document gets no file.
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "HtmFile\\shell\\open\\command", "", "viewer -new");
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, file, ".htm", program_));
    EXPECT_EQ(launcher.args, (std::vector<std::string>{"-new"}));
    EXPECT_TRUE(launcher.documents.empty());
}

TEST_F(TallixpTest, OpenWithAssociationFallsBackToTheDesktop) {
    RecordingLauncher launcher;
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, "/tmp/readme.txt", "", program_));
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, "/tmp/README", "", program_));
    // A command stored as another value type reads as none.
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".log", "", "LogFile");
    ASSERT_TRUE(store_->SetValue(commonkit::HKEY_CLASSES_ROOT, "LogFile\\shell\\open\\command", "",
                                 platform::kSettingsBinary, "viewer %1"));
    EXPECT_TRUE(OpenWithAssociation(*reg_, launcher, "/tmp/a.log", "", program_));
    EXPECT_EQ(launcher.documents, (std::vector<std::string>{"/tmp/readme.txt", "/tmp/README", "/tmp/a.log"}));
    EXPECT_TRUE(launcher.program.empty());
}

TEST_F(TallixpTest, OpenWithAssociationRefusesProgramsItCannotFind) {
    RecordingLauncher launcher;
    reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".htm", "", "HtmFile");
    for (const std::string command : {"iexplore.exe %1", "../viewer %1", "sub/viewer %1", "/no/such/viewer %1"}) {
        SCOPED_TRACE(command);
        reg_->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, "HtmFile\\shell\\open\\command", "", command);
        EXPECT_FALSE(OpenWithAssociation(*reg_, launcher, "/tmp/a.htm", "", program_));
    }
    EXPECT_TRUE(launcher.program.empty());
    EXPECT_TRUE(launcher.documents.empty());
}
