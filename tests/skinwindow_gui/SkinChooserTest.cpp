// The skin chooser: the list, the preview, adding and removing skins, OK, the skin editor, and
// the skin information window.
#include <QPlainTextEdit>

#include "ChooserFixture.h"
#include "skinkit/model/TallixSkins.h"
#include "panelkit/program/SkinChoice.h"
#include "tallixp/skinwindow/gui/frmSkinAbout.h"

using namespace skinwindow_test;
using tallixp::frmSkins;

TEST_F(ChooserTest, ListsTheShippedSkinsAndPreviewsTheCurrentOne) {
    // The list shows captions while the settings hold names: VistaSkin appears as Tallix Vista.
    // Graphite has number 2, which is row 1 counting from zero.
    Set("Default", "Graphite");
    auto c = Chooser();
    EXPECT_EQ(Captions(*c), (QStringList{"Tallix Vista", "Graphite", "Classic"}));
    auto* list = Child<QListWidget>(c.get(), "lstSkins");
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_TRUE(c->Model());
    EXPECT_EQ(c->Model()->NameOf(), "Graphite");
    EXPECT_FALSE(Child<QLabel>(c.get(), "imgSkins")->pixmap().isNull());
    Select(*c, "Classic");
    EXPECT_EQ(c->Model()->Version(), 2);
    EXPECT_EQ(list->toolTip(), "Classic");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ChooserTest, TheListEndsAtTheFirstEmptyNumber) {
    // Numbers 1 and 2 are still set and 3 is now empty, so the reading stops there and Classic
    // under 4 is never reached.
    Set("3", "");
    Set("4", "Classic");
    EXPECT_EQ(Captions(*Chooser()), (QStringList{"Tallix Vista", "Graphite"}));
}

TEST_F(ChooserTest, TheCheckBoxFollowsTheSkinsSetting) {
    struct Case {
        const char* setting;
        bool checked, listEnabled;
    };
    // An empty setting is not the same as No: the box is unticked in both, but only No disables
    // the list.
    for (const Case& k : {Case{"Yes", true, true}, Case{"No", false, false}, Case{"", false, true}}) {
        Set("Skins", k.setting, tallixp::kProKey);
        auto c = Chooser();
        EXPECT_EQ(Child<QCheckBox>(c.get(), "chkSkins")->isChecked(), k.checked) << k.setting;
        EXPECT_EQ(Child<QListWidget>(c.get(), "lstSkins")->isEnabled(), k.listEnabled) << k.setting;
    }
}

TEST_F(ChooserTest, DeletingRenumbersWithoutGapsAndLeavesNothingSelected) {
    // A skin of the user's own, in the data folder's skins, between two more entries.
    const fs::path own = platform::DataDir() / "Skins" / "Mine";
    fs::create_directories(own);
    fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / "Classic" / "Classic.tsk", own / "Mine.tsk");
    Set("4", "Mine");
    Set("5", "Spare");
    Set("Default", "Mine");
    auto c = Chooser();
    Select(*c, "Mine");
    auto* del = Child<QPushButton>(c.get(), "cmdDelSkin");
    ASSERT_TRUE(del->isEnabled());
    // messages answers Yes to the question. The numbers were VistaSkin, Graphite, Classic, Mine,
    // Spare; removing 4 moves Spare from 5 to 4, and 5 has to be emptied, because otherwise the
    // list, which runs to the first empty number, would show Spare twice.
    del->click();
    EXPECT_EQ(Value("1"), "VistaSkin");
    EXPECT_EQ(Value("2"), "Graphite");
    EXPECT_EQ(Value("3"), "Classic");
    EXPECT_EQ(Value("4"), "Spare");
    for (const char* n : {"5", "6", "7"}) EXPECT_EQ(Value(n), "") << n;
    // The files and the current skin stay.
    EXPECT_EQ(Value("Default"), "Mine");
    EXPECT_TRUE(fs::exists(own / "Mine.tsk"));
    EXPECT_EQ(Captions(*c), (QStringList{"Tallix Vista", "Graphite", "Classic", "Spare"}));
    EXPECT_EQ(c->SkinNames(), (std::vector<std::string>{"VistaSkin", "Graphite", "Classic", "Spare"}));
    // Nothing is selected now: Delete and (with skins on) OK have nothing to act on.
    Child<QCheckBox>(c.get(), "chkSkins")->setChecked(true);
    c->chkSkins_Click();
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(c.get(), "cmdOK")->isEnabled());
}

TEST_F(ChooserTest, DeleteAnsweredNoKeepsTheList) {
    // This recorder is newer than the fixture's Yes recorder and takes over while it lives; its
    // count of one shows that the question reached it.
    platform::MessageRecorder no{platform::MessageAnswer::No};
    Set("4", "Spare");
    auto c = Chooser();
    Select(*c, "Spare");
    c->cmdDelSkin_Click();
    EXPECT_EQ(no.Messages().size(), 1u);
    EXPECT_EQ(Value("4"), "Spare");
    EXPECT_EQ(Captions(*c).size(), 4);
}

// The shipped skins are the program's: Delete is off for them and removes nothing.
TEST_F(ChooserTest, TheShippedSkinsCannotBeDeleted) {
    // Answers Yes, so a question asked by mistake would go on to delete and show up in the checks.
    platform::MessageRecorder yes{platform::MessageAnswer::Yes};
    auto c = Chooser();
    auto* del = Child<QPushButton>(c.get(), "cmdDelSkin");
    for (const char* caption : {"Tallix Vista", "Graphite", "Classic"}) {
        Select(*c, caption);
        EXPECT_FALSE(del->isEnabled()) << caption;
        // A disabled button ignores click(), so the handler is called directly to show that it
        // refuses by itself too.
        c->cmdDelSkin_Click();
    }
    EXPECT_TRUE(yes.Messages().empty());
    EXPECT_EQ(Captions(*c), (QStringList{"Tallix Vista", "Graphite", "Classic"}));
    EXPECT_EQ(Value("1"), "VistaSkin");
}

// skin is the shipped skin copied, name its new Name= value, folder and file where the copy lies
// outside, and caption the text expected in the list.
struct AddCase {
    const char* skin;
    const char* name;
    const char* folder;
    const char* file;
    const char* caption;
    bool byName;  // listed by name only, without a Path
};

// ChooserTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class AddSkinTest : public ChooserTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddSkinTest, ASkinFromElsewhereIsCopiedInAndLoadsAfterTheOriginalIsGone) {
    const AddCase k = GetParam();
    const fs::path file = OutsideCopy(k.skin, k.name, k.folder, k.file);
    auto c = Chooser();
    std::string askedTitle;
    c->ChooseFile = [&](const std::string& title, const std::string&, const std::string&) {
        askedTitle = title;
        return file.string();
    };
    c->cmdAddSkin_Click();
    EXPECT_EQ(askedTitle, "Add a skin");
    ASSERT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
    EXPECT_EQ(Value("4"), k.name);
    EXPECT_EQ(Captions(*c).back(), k.caption);
    // For the Slate case the skin's own key holds Slate as its default value, Graphite as Caption
    // and Slate\Graphite.tsk as Path, relative to the Skins folder.
    const std::string key = std::string(tallixp::kProSkinsKey) + "\\" + k.name;
    if (k.byName) {
        EXPECT_EQ(Value("", key), "");
    } else {
        EXPECT_EQ(Value("", key), k.name);
        EXPECT_EQ(Value("Caption", key), k.caption);
        EXPECT_EQ(Value("Path", key), std::string(k.name) + "\\" + k.file);
    }
    EXPECT_TRUE(fs::is_regular_file(platform::DataDir() / "Skins" / k.name / k.file));
    fs::remove_all(file.parent_path());

    // Chosen in a new chooser, it becomes the current skin and the program's skin.
    auto again = Chooser();
    Select(*again, k.caption);
    again->cmdOK_Click();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Value("Default"), k.name);
    ASSERT_TRUE(skins.Skin);
    EXPECT_EQ(skins.Skin->DefaultSkin(), k.name);
    EXPECT_EQ(skins.Skin->ErrorsMessage(), "");
}

// An entry by name alone appears only where both the file is named after the skin and the caption
// equals the name, as for Plain. Slate differs in both, Aero only in the caption and Old only in
// the file name, so each of those has its Caption and Path stored.
INSTANTIATE_TEST_SUITE_P(Versions, AddSkinTest,
                         ::testing::Values(AddCase{"Graphite", "Slate", "dl", "Graphite.tsk", "Graphite", false},
                                           AddCase{"VistaSkin", "Aero", "x", "Aero.tsk", "Tallix Vista", false},
                                           AddCase{"Classic", "Plain", "Plain", "Plain.tsk", "Plain", true},
                                           AddCase{"Classic", "Old", "o", "skin.tsk", "Old", false}));

TEST_F(ChooserTest, AddingTheSameSkinTwiceGivesItTwoNumbersAndTwoFolders) {
    const fs::path file = OutsideCopy("Graphite", "Slate", "s", "Slate.tsk");
    auto c = Chooser();
    c->ChooseFile = [&](const std::string&, const std::string&, const std::string&) { return file.string(); };
    c->cmdAddSkin_Click();
    // The folder Slate is taken by now, so the second copy goes to Slate-2, while both numbers
    // keep the unchanged name Slate.
    c->cmdAddSkin_Click();
    EXPECT_EQ(Value("4"), "Slate");
    EXPECT_EQ(Value("5"), "Slate");
    EXPECT_TRUE(fs::exists(platform::DataDir() / "Skins" / "Slate-2" / "Slate.tsk"));
}

TEST_F(ChooserTest, AddingASkinInsideTheSkinsFolderListsItWhereItIs) {
    const fs::path folder = platform::DataDir() / "Skins" / "Mine";
    fs::create_directories(folder);
    const fs::path outside = OutsideCopy("Graphite", "Mine", "m", "Mine.tsk");
    // OutsideCopy serves only to make a skin file named Mine; its files are then put into the
    // Skins folder by hand, so that the chosen file is already in place.
    for (const auto& e : fs::directory_iterator(outside.parent_path())) fs::copy_file(e.path(), folder / e.path().filename());
    auto c = Chooser();
    c->ChooseFile = [&](const std::string&, const std::string&, const std::string&) {
        return (folder / "Mine.tsk").string();
    };
    c->cmdAddSkin_Click();
    EXPECT_EQ(Value("Path", std::string(tallixp::kProSkinsKey) + "\\Mine"), "Mine\\Mine.tsk");
    // A copy made anyway would find Mine taken and land in Mine-2, as in the test above.
    EXPECT_FALSE(fs::exists(platform::DataDir() / "Skins" / "Mine-2"));
}

TEST_F(ChooserTest, AddRefusesFilesThatAreNoUsableSkin) {
    struct Case {
        const char* text;
        const char* title;
    };
    const fs::path bad = Home() / "bad.tsk";
    // A file of version 3, a text without the skin heading, and a skin named by two dots, which as
    // a folder name would lead out of Skins to its parent.
    for (const Case& k : {Case{"Tallix Skin\r\nVersion=3\r\nName=Three\r\n", "Skin error"},
                          Case{"not a skin at all\r\n", "Skin error"},
                          Case{"Tallix Skin\r\nVersion=5\r\nName=..\r\n/Global\r\n\\Global\r\n", "Skin error"}}) {
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << k.text;
        messages.Clear();
        auto c = Chooser();
        c->ChooseFile = [&](const std::string&, const std::string&, const std::string&) { return bad.string(); };
        c->cmdAddSkin_Click();
        ASSERT_FALSE(messages.Messages().empty()) << k.text;
        EXPECT_EQ(messages.Messages().back().title, k.title) << k.text;
        // A refusal must come before anything is stored: number 4 stays empty and the list keeps
        // three rows.
        EXPECT_EQ(Value("4"), "") << k.text;
        EXPECT_EQ(Captions(*c).size(), 3);
    }
    // A cancelled file dialog adds nothing and says nothing.
    messages.Clear();
    auto c = Chooser();
    c->ChooseFile = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
    c->cmdAddSkin_Click();
    EXPECT_TRUE(messages.Messages().empty());
}

// What stops a skin from being added is told in the chooser's language.
TEST_F(ChooserTest, ARefusedAddIsToldInTheTablesWords) {
    struct Case {
        const char* language;
        const char* badName;
        const char* notCopied;
    };
    for (const Case& k : {Case{"english.lng", "The skin's name cannot name a skin folder: ..",
                               "The skin could not be copied to "},
                          Case{"russian.lng", "Имя скина нельзя использовать как имя папки скинов: ..",
                               "Не удалось скопировать скин в папку "}}) {
        g.AttachLanguage(Language(k.language));
        // The rest of this skin is a complete copy of Graphite, so its name is the only ground for
        // refusal.
        const fs::path dotted = OutsideCopy("Graphite", "..", "dots", "Graphite.tsk");
        messages.Clear();
        auto c = Chooser();
        c->ChooseFile = [&](const std::string&, const std::string&, const std::string&) { return dotted.string(); };
        c->cmdAddSkin_Click();
        ASSERT_EQ(messages.Messages().size(), 1u) << k.language;
        EXPECT_EQ(messages.Messages()[0].text, k.badName) << k.language;

        // A skins folder that cannot take the copy: a dangling link holds the new folder's place.
        const fs::path blocked = OutsideCopy("Graphite", "Blocked", "b", "Blocked.tsk");
        fs::create_directories(platform::DataDir() / "Skins");
        // The link's target does not exist: a test that follows links finds nothing under this
        // name, yet no folder can be created there.
        fs::create_symlink(Home() / "nowhere", platform::DataDir() / "Skins" / "Blocked");
        messages.Clear();
        c->ChooseFile = [&](const std::string&, const std::string&, const std::string&) { return blocked.string(); };
        c->cmdAddSkin_Click();
        ASSERT_EQ(messages.Messages().size(), 1u) << k.language;
        EXPECT_EQ(messages.Messages()[0].text.rfind(k.notCopied, 0), 0u) << messages.Messages()[0].text;
        EXPECT_EQ(Value("4"), "") << k.language;
        // OutsideCopy uses the same folders in the next round and cannot copy over existing files.
        fs::remove_all(Home() / "elsewhere");
    }
}

TEST_F(ChooserTest, OkStoresOnlyASkinThatLoads) {
    // Ghost is a listed name with no skin files behind it, so it can be selected but not loaded.
    Set("4", "Ghost");
    Set("Default", "Graphite");
    auto c = Chooser();
    Select(*c, "Ghost");
    c->cmdOK_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("Ghost"), std::string::npos);
    // A failed load must leave the former choice in the settings, no skin object and no outcome.
    EXPECT_EQ(Value("Default"), "Graphite");
    EXPECT_FALSE(skins.Skin);
    EXPECT_EQ(c->Result(), frmSkins::Outcome::None);
    EXPECT_TRUE(c->isVisible() || c->result() == 0);
}

TEST_F(ChooserTest, OkOutcomes) {
    struct Case {
        const char* setting;
        bool skinnedRunning, tick;
        frmSkins::Outcome outcome;
        const char* written;
    };
    // The outcome follows from skinnedRunning and the tick: ticked means ToSkinned when the
    // classic window runs and Reapply when the skinned one does; unticked means ToClassic or None.
    // The skin choice is stored in every row, even with skins turned off.
    const Case cases[] = {
        {"No", false, true, frmSkins::Outcome::ToSkinned, "Yes"},
        {"Yes", true, true, frmSkins::Outcome::Reapply, "Yes"},
        {"Yes", true, false, frmSkins::Outcome::ToClassic, "No"},
        {"No", false, false, frmSkins::Outcome::None, "No"},
    };
    for (const Case& k : cases) {
        Set("Skins", k.setting, tallixp::kProKey);
        auto c = Chooser(k.skinnedRunning);
        Child<QCheckBox>(c.get(), "chkSkins")->setChecked(k.tick);
        c->chkSkins_Click();
        Select(*c, "Graphite");
        c->cmdOK_Click();
        EXPECT_EQ(c->Result(), k.outcome) << k.setting << k.tick;
        EXPECT_EQ(Value("Skins", tallixp::kProKey), k.written) << k.setting << k.tick;
        EXPECT_EQ(Value("Default"), "Graphite");
        // SkinsToggled tells whether the tick differs from the stored setting: true, false, true,
        // false down the rows. g is shared by all rounds, so row 2 also shows that a flag left
        // true is cleared again.
        EXPECT_EQ(g.SkinsToggled, std::string(k.setting) == "Yes" ? !k.tick : k.tick);
    }
}

TEST_F(ChooserTest, TheSkinEditorStartsWhereItIsAndIsMissedOnlyWhereItIsNot) {
    auto c = Chooser();
    c->cmdSkinforge_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Attention!");
    EXPECT_TRUE(launcher.starts.empty());

    messages.Clear();
    // Changed while the chooser exists: SkinforgeProgram must follow g.ProgramFolder as it is at
    // the call.
    g.ProgramFolder = TALLIX_BIN_DIR;
    EXPECT_EQ(c->SkinforgeProgram(), fs::path(TALLIX_BIN_DIR) / "skinforge");
    // Skipping leaves the test here, so the SkinforgePath part below also runs only where the
    // editor was built.
    if (!fs::exists(c->SkinforgeProgram())) GTEST_SKIP() << "skinforge is not built";
    c->cmdSkinforge_Click();
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, c->SkinforgeProgram().string());

    // The setting names the program when it is set.
    const fs::path own = Home() / "editor";
    std::ofstream(own) << "#!/bin/sh\n";
    // The setting wins although skinforge still exists in ProgramFolder. The file is never run,
    // since launcher only records the start, so it needs no execute permission.
    Set("SkinforgePath", own.string(), tallixp::kProKey);
    c->cmdSkinforge_Click();
    ASSERT_EQ(launcher.starts.size(), 2u);
    EXPECT_EQ(launcher.starts[1].program, own.string());
}

TEST_F(ChooserTest, TheMissingEditorIsToldInTheTablesWords) {
    g.AttachLanguage(Language("russian.lng"));
    auto c = Chooser();
    c->cmdSkinforge_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Внимание!");
    EXPECT_EQ(messages.Messages()[0].text, "У вас не установлен Skinforge!!!\r\nСкачайте его с моего сайта!");
    EXPECT_EQ(Child<QPushButton>(c.get(), "cmdAddSkin")->text(), "Добавить...");
}

// Every caption of the chooser shows whole in its font, in both languages ("Использовать скины").
TEST_F(ChooserTest, EveryCaptionFitsItsControl) {
    for (const char* file : {"english.lng", "russian.lng"}) {
        SCOPED_TRACE(file);
        g.AttachLanguage(Language(file));
        auto c = Chooser();
        // horizontalAdvance measures the bare text, so 8 pixels are added for room around it; the
        // check box's sizeHint already includes its indicator.
        for (const QPushButton* b : c->findChildren<QPushButton*>())
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
        const auto* box = Child<QCheckBox>(c.get(), "chkSkins");
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        // right() is the box's last pixel column and x() the button's first, so a strict less-than
        // means they do not overlap.
        EXPECT_LT(box->geometry().right(), Child<QPushButton>(c.get(), "cmdAboutSkins")->x());
    }
}

TEST_F(ChooserTest, AboutShowsTheChosenSkinsInformation) {
    Set("Default", "VistaSkin");
    auto c = Chooser();
    tallixp::frmSkinAbout about(c->Model(), QStringLiteral("Tallix Vista"), g.LanguageTable, launcher);
    // The window is never shown, so the call that fills the fields is made by hand. The title uses
    // the caption passed in, Tallix Vista, not the name VistaSkin.
    about.Form_Activate();
    EXPECT_EQ(about.windowTitle(), "About the skin Tallix Vista");
    EXPECT_EQ(Child<QLabel>(&about, "lblCreatorName")->text(), "Tallix");
    EXPECT_EQ(Child<QLabel>(&about, "lblCreator")->text(), "Author:");
    EXPECT_EQ(Child<QLabel>(&about, "lblURL")->text(), "");
    EXPECT_TRUE(Child<QPlainTextEdit>(&about, "txtAdditionalInfoName")->toPlainText().startsWith("The suite's default"));

    // No skin: every field stays empty.
    tallixp::frmSkinAbout empty(nullptr, QString(), g.LanguageTable, launcher);
    empty.Form_Activate();
    EXPECT_EQ(Child<QLabel>(&empty, "lblCreatorName")->text(), "");
    EXPECT_EQ(Child<QPlainTextEdit>(&empty, "txtAdditionalInfoName")->toPlainText(), "");
}

TEST_F(ChooserTest, TheWebAddressOpensOnlyAsAWebUrl) {
    struct Case {
        const char* text;
        const char* opened;  // "" for nothing
    };
    const Case cases[] = {
        {"http://example.org/skins", "http://example.org/skins"},
        {"https://example.org", "https://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"  https://example.org/a b  ", "https://example.org/a%20b"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"calc.exe", ""},
        {"-e /bin/sh", ""},
        {"http://", ""},
        {"", ""},
    };
    tallixp::frmSkinAbout about(nullptr, QString(), g.LanguageTable, launcher);
    auto* url = Child<QLabel>(&about, "lblURL");
    for (const Case& k : cases) {
        launcher.documents.clear();
        url->setText(QString::fromUtf8(k.text));
        about.lblURL_Click();
        if (*k.opened) EXPECT_EQ(launcher.documents, std::vector<std::string>{k.opened}) << k.text;
        else EXPECT_TRUE(launcher.documents.empty()) << k.text;
        // Underlined only over an address that opens.
        about.lblURL_Hover(true);
        // The first character of "" is the terminating zero, so *k.opened != 0 means that
        // something opens; hovering must come to the same verdict as clicking.
        EXPECT_EQ(url->font().underline(), *k.opened != 0) << k.text;
        about.lblURL_Hover(false);
        EXPECT_FALSE(url->font().underline());
    }
}
