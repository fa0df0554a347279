// The skins the suite ships: each listed in the machine hive, each loads without a word, and
// every picture it names is a file of its folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "SkinHome.h"
#include "support/DamagedVariants.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "support/SpecialFiles.h"

namespace {

namespace fs = std::filesystem;
using commonkit::HKEY_LOCAL_MACHINE;
using commonkit::TallixSkins;

// Holds values named "1", "2" and so on with the skin names, and a subkey for each skin that can
// carry its Path.
constexpr const char* kList = "Software\\Tallix\\Pro\\Skins";

// The expected values of one skin. Position texts are x and y joined by a comma, so "," stands for
// a pair with both halves empty.
struct Shipped {
    const char* name;
    int version;
    const char* caption;
    bool circular;
    const char* round;
    const char* buttons;  // Panels.ButtonsPositions
    // Anchored to the window: r36 is 36 pixels left of its right edge, which is 540 twips at 15
    // twips per pixel, and u5 is 5 pixels below its top.
    const char* close;    // Panels.CloseButtonPosition
    // Zero covers both a missing region block and one without lines.
    std::size_t mainLines, minLines;
};

// A newly shipped skin needs a row here as well as its entry in the hive; the hive test compares
// the hive with the folders and does not read this table.
const Shipped kShipped[] = {
    {"VistaSkin", 6, "Tallix Vista", true, "0,0,16,16", "32,120", "r36,u5", 1, 1},
    {"Graphite", 6, "Graphite", true, "0,0,12,12", "32,120", "r36,u4", 1, 1},
    {"Classic", 2, "", false, "", ",", ",", 0, 0},
};

class ShippedSkins : public commonkit_test::SkinHome {
protected:
    void SetUp() override {
        SkinHome::SetUp();
        SetSkinsFolder("${ProgramDir}/Skins");
    }
    // Loads a listed skin the way the main window does: by its path when its key names one.
    std::unique_ptr<TallixSkins> LoadListed(const std::string& name) {
        // The unnamed value of the skin's key decides. When it is empty the path stays empty and
        // the skin is loaded by name alone; otherwise the Path value goes along with the name.
        const std::string key = std::string(kList) + "\\" + name;
        const std::string path = settings_->GetSettingString(HKEY_LOCAL_MACHINE, key, "").empty()
                                     ? std::string()
                                     : settings_->GetSettingString(HKEY_LOCAL_MACHINE, key, "Path");
        auto m = NewModel();
        // The result is not checked here, so each test looks at ErrorsLoad itself.
        m->LoadSkin(name, path);
        return m;
    }
    // Built from the program folder and not from the skins folder setting, so it still leads to
    // the shipped files after a test has redirected that setting.
    static fs::path Folder(const std::string& name) { return platform::ProgramDir() / "Skins" / name; }
};

TEST_F(ShippedSkins, TheMachineHiveListsEveryShippedSkin) {
    std::set<std::string> listed;
    // The numbering must have no gaps: the first number without a name ends the list, and a skin
    // entered after a gap would be missing from the comparison.
    for (int n = 1;; ++n) {
        const std::string name = settings_->GetSettingString(HKEY_LOCAL_MACHINE, kList, std::to_string(n));
        if (name.empty()) break;
        listed.insert(name);
    }
    // Sets are compared, so the order of the hive's list and of the directory walk does not
    // matter. A skin folder without an entry fails just as an entry without a folder does.
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(platform::ProgramDir() / "Skins"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    EXPECT_EQ(listed, folders);
    EXPECT_EQ(settings_->GetSettingString(HKEY_LOCAL_MACHINE, std::string(kList) + "\\VistaSkin", "Path"),
              "VistaSkin\\VistaSkin.tsk");
}

TEST_F(ShippedSkins, EachLoadsWithNoErrorAndItsValues) {
    for (const auto& s : kShipped) {
        SCOPED_TRACE(s.name);
        const auto m = LoadListed(s.name);
        EXPECT_TRUE(m->ErrorsLoad());
        EXPECT_EQ(m->ErrorsMessage(), "");
        EXPECT_EQ(m->Version(), s.version);
        EXPECT_EQ(m->Caption(), s.caption);
        EXPECT_EQ(m->Circular(), s.circular);
        EXPECT_EQ(m->Round(), s.round);
        EXPECT_EQ(m->Panels()->ButtonsPositions()->All(), s.buttons);
        EXPECT_EQ(m->Panels()->CloseButtonPosition()->All(), s.close);
        EXPECT_EQ(m->Panels()->TextPosition()->All(), ",");
        const auto main = m->RegionForm("main");
        const auto min = m->RegionForm("min");
        // RegionForm gives null when a skin has no such block, as the count of 0 for Classic
        // allows.
        EXPECT_EQ(main ? main->Regions()->Count() : 0u, s.mainLines);
        EXPECT_EQ(min ? min->Regions()->Count() : 0u, s.minLines);
        if (main) EXPECT_EQ(main->Arifmetics()->Item(1), "Summ=1");
        EXPECT_GT(m->CloseButtonWidth(), 0.0f);
        EXPECT_NE(m->BackColor(), 0u);
        // A caption in the back colour could not be read.
        EXPECT_NE(m->ColorCaption(), m->BackColor());

        // CheckVersion takes the full path of the file and runs on the model that is already
        // loaded, after its values have been compared. NameOf is then the file name without its
        // extension, "VistaSkin" for VistaSkin.tsk.
        m->CheckVersion((Folder(s.name) / (std::string(s.name) + ".tsk")).string());
        EXPECT_TRUE(m->ErrorsLoad());
        EXPECT_EQ(m->NameOf(), s.name);
    }
    // Checked after the loop, so it covers the loads and version checks of all the skins.
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ShippedSkins, EveryPictureNamedIsAFileOfTheSkin) {
    for (const auto& s : kShipped) {
        SCOPED_TRACE(s.name);
        const auto m = LoadListed(s.name);
        // The model gives full paths, so they can be tested on disk as they are. The list starts
        // with 45 pictures that every version must have; a version six skin ends up with 54.
        std::vector<std::string> pictures = {
            m->TitleActiveLeft(), m->TitleActiveMiddle(), m->TitleActiveRight(), m->TitleDeActiveLeft(),
            m->TitleDeActiveMiddle(), m->TitleDeActiveRight(), m->ButtonUp(), m->ButtonState(), m->ButtonDown(),
            m->CloseButtonUp(), m->CloseButtonState(), m->CloseButtonDown(), m->MaxButtonUp(), m->MaxButtonState(),
            m->MaxButtonDown(), m->MinButtonUp(), m->MinButtonState(), m->MinButtonDown(), m->Background(),
            m->LeftFrame(), m->BottomFrame(), m->RightFrame(), m->View(), m->BottomLeft(), m->BottomMiddle(),
            m->BottomRight(), m->WindowLeft(), m->WindowRight(), m->StandartLeft(), m->StandartRight(),
            m->StandartBottomLeft(), m->StandartBottomMiddle(), m->StandartBottomRight(), m->StandartButtonState(),
            m->StandartButtonUp(), m->StandartButtonDown(), m->DeMin(), m->DeMax(), m->DeClose(),
            m->PageActive(), m->PageInActive(), m->PageOn(), m->PageActiveUp(), m->PageInActiveUp(), m->PageOnUp()};
        // Pictures of later formats are asked for only from skins of those versions, so Classic is
        // not expected to have them.
        if (s.version >= 5)
            for (const auto& p : {m->Icon(), m->StandartTitleLeft(), m->StandartTitleMiddle(), m->StandartTitleRight()})
                pictures.push_back(p);
        if (s.version == 6)
            for (const auto& p : {m->ProgressPicture(), m->ProgressPictureBack(), m->BodyPicture(), m->TitleMain(),
                                  m->DeTitleMain()})
                pictures.push_back(p);
        for (const std::string& p : pictures) {
            SCOPED_TRACE(p);
            // An empty path is not a regular file either, so a picture the skin fails to name is
            // caught here as well.
            EXPECT_TRUE(fs::is_regular_file(p));
            EXPECT_GT(fs::file_size(p), 60u);
        }
    }
}

TEST_F(ShippedSkins, TheDefaultSkinUsesEveryPartOfTheFormat) {
    const auto m = LoadListed("VistaSkin");
    ASSERT_TRUE(m->ErrorsLoad());
    for (const char* tab : {"VistaPageActiveDn.bmp", "VistaPageInActiveDn.bmp", "VistaPageOnDn.bmp",
                            "VistaPageActive.bmp", "VistaPageInActive.bmp", "VistaPageOn.bmp"})
        EXPECT_TRUE(fs::is_regular_file(Folder("VistaSkin") / tab)) << tab;
    // PageActive leads to the "Dn" picture, not to VistaPageActive.bmp, whose name looks closer.
    EXPECT_EQ(m->PageActive(), (Folder("VistaSkin") / "VistaPageActiveDn.bmp").string());
    EXPECT_EQ(m->SkinView(), commonkit::skinWithParts);
    EXPECT_TRUE(m->TypeProgressOfPictured());
    EXPECT_NE(m->StandartForeColor(), 0u);
    EXPECT_NE(m->PageCaptionColorActive(), 0u);
    EXPECT_FALSE(m->Autor().empty());
    EXPECT_GT(m->CaptionFontSize(), 0.0f);
    const auto p = m->Panels();
    for (const char* part : {"TitleLeftSize", "TitleLeftPosition", "TitleMiddleSize", "TitleMiddlePosition",
                             "TitleRightSize", "TitleRightPosition", "LeftSize", "LeftPosition", "BottomLeftSize",
                             "BottomLeftPosition", "BottomMiddleSize", "BottomMiddlePosition", "BottomRightSize",
                             "BottomRightPosition", "RightSize", "RightPosition", "ButtonsPositions", "IconPosition",
                             "InstrumentsPosition", "CaptionPosition", "CloseButtonPosition", "MaxButtonPosition",
                             "MinButtonPosition", "CloseButtonSize", "MaxButtonSize", "MinButtonSize"}) {
        SCOPED_TRACE(part);
        // An empty coordinate reads as 0, which would put a piece in the corner or give it no size
        // without any error, so both halves must be written out.
        EXPECT_FALSE(p->Part(part)->x().empty());
        EXPECT_FALSE(p->Part(part)->Y().empty());
    }
    // The frame follows the panel: the middle pieces stretch, the right pieces move with its edge.
    EXPECT_EQ(p->TitleMiddleSize()->x().substr(0, 1), "*");
    // A leading "*" makes a coordinate relative to the panel: "*+10" on a panel 3000 twips wide is
    // 3150 at 15 twips per pixel. Taking substr(0, 1) of an empty text gives an empty text, so a
    // missing value fails the comparison and does not throw.
    EXPECT_EQ(p->TitleRightPosition()->x().substr(0, 1), "*");
    EXPECT_EQ(p->BottomLeftPosition()->Y().substr(0, 1), "*");
}

TEST_F(ShippedSkins, DamagedCopiesLoadOrFailWithAMessage) {
    // Loads by name now go to the test's own folder, where the damaged copies are written; the
    // shipped files are only read.
    SetSkinsFolder(skins_.string());
    for (const auto& s : kShipped) {
        const fs::path original = Folder(s.name) / (std::string(s.name) + ".tsk");
        const std::string seed = platform::ReadFileBytes(original).value();
        int failed = 0;
        for (const auto& v : tallix_test::DamagedVariants(seed, 300, 60)) {
            SCOPED_TRACE(std::string(s.name) + ": " + v.what);
            // Each variant is written under the skin's own name, so LoadSkin finds it as it would
            // find the real one.
            const fs::path file = WriteSkin(s.name, std::string(s.name) + ".tsk", v.bytes);
            auto m = NewModel();
            // Cleared for each variant, so that the limit of one message below counts this load
            // alone.
            messages_.Clear();
            EXPECT_NO_THROW(m->LoadSkin(s.name));
            // The flag and the text must agree: a load either succeeds with no message or fails
            // with one.
            EXPECT_EQ(m->ErrorsLoad(), m->ErrorsMessage().empty());
            EXPECT_LE(messages_.Messages().size(), 1u);
            if (!m->ErrorsLoad()) ++failed;
            // Run on the same model even after a failed load, and the flag and the text must agree
            // again afterwards.
            EXPECT_NO_THROW(m->CheckVersion(file.string()));
            EXPECT_EQ(m->ErrorsLoad(), m->ErrorsMessage().empty());
            // Neither loading nor checking may write to the skin file.
            EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
        }
        // If no variant failed, the damage would be too mild for the loop to test the failing
        // path.
        EXPECT_GT(failed, 0) << s.name;
        EXPECT_EQ(platform::ReadFileBytes(original).value(), seed);
    }
}

}  // namespace

// A pipe, a link to /dev/zero or a sparse file of 1 GiB named as a skin file fails the load at
// once, the message naming the file and why; a folder raises as a missing file does.
TEST_F(ShippedSkins, SpecialSkinFilesFailAtOnceWithTheReason) {
    const test_support::SpecialFiles files(skins_ / "Special", "Special", ".tsk", "Tallix Skin File\r\n");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        // Both ways into a skin file are tried, each with a new model.
        for (const bool check : {false, true}) {
            auto m = NewModel();
            bool raised = false;
            // The catch is inside the lambda, so a raised RuntimeError still counts as the call
            // coming back, and raised keeps it for the folder case.
            EXPECT_TRUE(files.Returns([&] {
                try {
                    check ? m->CheckVersion(file.string()) : m->LoadSkin("Special", file.string());
                } catch (const platform::RuntimeError&) {
                    raised = true;
                }
            }));
            // The folder is told apart by its file name. It has to raise, so the message checks
            // below are skipped for it.
            if (file.filename().string().find("folder") != std::string::npos) {
                EXPECT_TRUE(raised);
                continue;
            }
            EXPECT_FALSE(m->ErrorsLoad());
            EXPECT_NE(m->ErrorsMessage().find(file.string()), std::string::npos) << m->ErrorsMessage();
            // Printed for the load only, so each file gives one line of output.
            if (!check) std::printf("%s: %s\n", file.filename().c_str(), m->ErrorsMessage().c_str());
        }
    }
}
