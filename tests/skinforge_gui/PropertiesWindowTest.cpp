// The property window: the tree, each value editor, and edits applied to the skin and the
// preview.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "skinkit/model/RegionItem.h"
#include "commonkit/strings/StringList.h"
#include "commonkit_gui/DialogScript.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/frmProperties.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

// Builds one scripted step: wait for an input dialog, type the text and accept. With a shot name
// the window is pictured while the dialog is still open, so window must then be given. The
// pointers are captured as they are and must stay valid until the step runs.
DialogScript::Step Answer(const QString& text, const char* shot = nullptr, QWidget* window = nullptr) {
    return DialogScript::As<QInputDialog>([=](QInputDialog* d) {
        if (shot) EXPECT_TRUE(tallix_test::SaveScreenshot(*window, shot));
        d->setTextValue(text);
        d->accept();
    });
}

class PropertiesWindow : public ::testing::Test {
protected:
    // Questions are answered with Yes unless a test sets another answer. As in any class, the
    // initialisers run in member order, so the store is shared before the window is built.
    PropertiesWindow()
        : home_("skinforge-properties"),
          store_(std::make_shared<platform::SettingsStore>(home_.home, TALLIX_SOURCE_RESOURCES)),
          previous_(platform::SettingsStore::SetShared(store_)),
          window_(store_) {
        window_.MDIForm_Load();
        window_.show();
        messages_.SetAnswer(platform::MessageAnswer::Yes);
    }
    ~PropertiesWindow() override { platform::SettingsStore::SetShared(previous_); }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but its body
    // goes on.
    void Open(const std::string& skin) {
        ASSERT_TRUE(window_.OpenSkinFile((fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin / (skin + ".tsk")).string()));
    }
    // Properties() is null until a skin has been opened or created, so this may be called only
    // after that.
    skinforge::frmProperties& P() { return *window_.Properties(); }
    // The dialog is answered while the click is still running, so a test sets up its DialogScript
    // before calling this.
    void Click(const char* button) { P().findChild<QPushButton*>(button)->click(); }

    tallix_test::ComponentHome home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> previous_;
    platform::MessageRecorder messages_;
    skinforge::mdiMain window_;
};

TEST_F(PropertiesWindow, TheTreeHoldsEveryPropertyOnceASkinIsOpen) {
    EXPECT_FALSE(window_.Properties());
    Open("VistaSkin");
    auto* tree = P().findChild<QTreeWidget*>("tvwProperties");
    int nodes = 0;
    // The lambda calls itself, which needs a named std::function captured by reference.
    std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* n) {
        ++nodes;
        for (int i = 0; i < n->childCount(); ++i) count(n->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) count(tree->topLevelItem(i));
    // Group nodes count as well as the values under them, so adding or removing any property
    // changes this number.
    EXPECT_EQ(nodes, 160);
    EXPECT_EQ(tree->topLevelItemCount(), 7);
    // A path names the nodes from the top level down, parted by backslashes. A single coordinate
    // is shown in txtPropertiesExt, plain values such as Global\CloseTop in txtProperties.
    ASSERT_TRUE(P().Select("View\\TitleRightSize\\X"));
    EXPECT_EQ(P().findChild<QLineEdit*>("txtPropertiesExt")->text().toStdString(),
              window_.Skin()->Panels()->TitleRightSize()->x());
    Open("Graphite");
    // Compares pointers: opening another skin must keep the tree widget.
    EXPECT_EQ(P().findChild<QTreeWidget*>("tvwProperties"), tree) << "the same tree for the next skin";
}

TEST_F(PropertiesWindow, AnEditBeforeAnyNodeIsChosenDoesNothing) {
    Open("Graphite");
    const float before = window_.Skin()->CloseButtonTop();
    // No steps are given because none of the four buttons should open a dialog without a chosen
    // node.
    DialogScript script(std::vector<DialogScript::Step>{});
    for (const char* button : {"cmdBrowse", "cmdBrowseExt", "cmdColor", "cmdTextValue"}) Click(button);
    P().ApplyChanges();
    EXPECT_EQ(window_.Skin()->CloseButtonTop(), before);
    EXPECT_FALSE(window_.Modified());
    EXPECT_TRUE(script.Finished());
}

TEST_F(PropertiesWindow, EditsOfEachKindReachThePreviewAndTheSavedFile) {
    Open("Graphite");
    const fs::path picture = home_.home / "up.png";
    // The picture gets a new name outside the skin's folder, so the later checks can tell it from
    // the one the skin already had.
    fs::copy_file(window_.Skin()->ButtonDown(), picture);
    {
        // Each script lives in a block of its own, so it is gone before the next edit sets up
        // another.
        DialogScript script({Answer("12.5")});
        ASSERT_TRUE(P().Select("Global\\CloseTop"));
        Click("cmdBrowse");
        EXPECT_TRUE(script.Finished());
    }
    // 12.5 has an exact float value, so the plain comparison holds.
    EXPECT_EQ(window_.Skin()->CloseButtonTop(), 12.5f);
    EXPECT_EQ(P().findChild<QLineEdit*>("txtProperties")->text(), QStringLiteral("12.5"));
    {
        DialogScript script({Answer("20")});
        ASSERT_TRUE(P().Select("View\\IconPosition\\X"));
        Click("cmdBrowseExt");
    }
    EXPECT_EQ(window_.Preview()->findChild<QLabel*>("imgIcon")->x(), 20) << "the preview follows the edit";
    {
        DialogScript script({DialogScript::As<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(10, 20, 30));
            d->accept();
        })});
        ASSERT_TRUE(P().Select("Global\\BackColor"));
        Click("cmdColor");
    }
    // Red sits in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(window_.Skin()->BackColor(), 10u | (20u << 8) | (30u << 16));
    EXPECT_EQ(window_.Preview()->palette().color(QPalette::Window), QColor(10, 20, 30));
    {
        DialogScript script({DialogScript::AcceptFile(QString::fromStdString(picture.string()))});
        ASSERT_TRUE(P().Select("Global\\ButtonUp"));
        // The same button that opened the colour dialog opens a file dialog here; the chosen node
        // decides.
        Click("cmdColor");
    }
    EXPECT_EQ(window_.Skin()->ButtonUp(), picture.string());
    EXPECT_FALSE(P().findChild<QLabel*>("pcbMain")->pixmap().isNull());
    {
        // The text editor is worked through its child widgets, by object name, instead of a typed
        // dialog step.
        DialogScript script({[](QWidget* w) {
            w->findChild<QPlainTextEdit*>("txtValue")->setPlainText("one\ntwo");
            w->findChild<QPushButton*>("cmdOK")->click();
        }});
        ASSERT_TRUE(P().Select("Info\\AdditionalInfo"));
        Click("cmdTextValue");
    }
    // The line break is stored as ". - ", which keeps the text on one line.
    EXPECT_EQ(window_.Skin()->AdditionalInfo(), "one. - two");
    EXPECT_TRUE(window_.Modified());

    const fs::path saved = home_.home / "Edited" / "Edited.tsk";
    fs::create_directories(saved.parent_path());
    ASSERT_TRUE(window_.SaveSkinFile(saved.string()));
    // A fresh skin reads the file, so the values below come from disk and not from the window's
    // memory.
    skinforge::EditableSkin back;
    back.LoadSkinFile(saved.string());
    // Despite its name, true is taken here as a successful load.
    ASSERT_TRUE(back.ErrorsLoad());
    EXPECT_EQ(back.CloseButtonTop(), 12.5f);
    EXPECT_EQ(back.Panels()->IconPosition()->x(), "20");
    EXPECT_EQ(back.BackColor(), window_.Skin()->BackColor());
    // Only the file name is compared, since the folder may differ after saving.
    EXPECT_EQ(fs::path(back.ButtonUp()).filename(), "up.png");
    EXPECT_EQ(back.AdditionalInfo(), "one. - two");
}

TEST_F(PropertiesWindow, TheVersionIsCheckedAndAVersion2SkinIsRaisedTo5) {
    window_.NewSkin(2);
    ASSERT_TRUE(P().Select("Version"));
    {
        // 300 is turned down with one message; both the skin and the field keep 2.
        DialogScript script({Answer("300")});
        Click("cmdBrowse");
    }
    ASSERT_EQ(messages_.Messages().size(), 1u) << "refused";
    EXPECT_EQ(window_.Skin()->Version(), 2);
    EXPECT_EQ(P().findChild<QLineEdit*>("txtProperties")->text(), QStringLiteral("2"));
    // Starts the count again, so that the single message below is the question about raising the
    // version.
    messages_.Clear();
    {
        DialogScript script({Answer("6")});
        Click("cmdBrowse");
    }
    ASSERT_EQ(messages_.Messages().size(), 1u) << "asked";
    // The answer was 6, yet a version 2 skin goes to 5; the fixture's Yes agrees to the change.
    EXPECT_EQ(window_.Skin()->Version(), 5);
    ASSERT_TRUE(window_.Skin()->RegionForm("main"));
    EXPECT_EQ(window_.Skin()->RegionForm("min")->Arifmetics()->GetTextExpression("|"), "Summ=1");
    EXPECT_FALSE(window_.Skin()->Panels()->TitleRightSize()->x().empty()) << "the geometry taken from the preview";
    EXPECT_EQ(P().findChild<QLineEdit*>("txtProperties")->text(), QStringLiteral("5"));
}

TEST_F(PropertiesWindow, MouseChangesAreOfferedBeforeTheEdit) {
    Open("Graphite");
    // Stands in for a drag with the mouse: the flag alone makes the next edit ask.
    window_.PreviewModified = true;
    messages_.SetAnswer(platform::MessageAnswer::No);
    {
        DialogScript script({Answer("Renamed")});
        ASSERT_TRUE(P().Select("Caption"));
        Click("cmdBrowse");
    }
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].title, "Question!");
    // No turns down the mouse changes only; the edit itself still goes through.
    EXPECT_EQ(window_.Skin()->Caption(), "Renamed");
    EXPECT_TRUE(window_.PreviewModified) << "No keeps the question for the next edit";
}

// Works without the fixture because it needs a home with another language file and a larger
// window. The inner block destroys the window before the earlier store is shared again.
TEST(SkinforgeScreenshot, PropertyEditors) {
    tallix_test::ComponentHome home("skinforge-shot-props", "russian.lng");
    auto store = std::make_shared<platform::SettingsStore>(home.home, TALLIX_SOURCE_RESOURCES);
    const auto previous = platform::SettingsStore::SetShared(store);
    platform::MessageRecorder messages;
    {
        skinforge::mdiMain window(store);
        window.MDIForm_Load();
        window.resize(1100, 700);
        window.show();
        ASSERT_TRUE(window.OpenSkinFile(std::string(TALLIX_SOURCE_RESOURCES) + "/Skins/VistaSkin/VistaSkin.tsk"));
        auto& p = *window.Properties();
        // Makes a step that pictures the window and its open dialog, then dismisses the dialog so
        // that no value is entered. The short wait lets the dialog paint. Only the pointer to the
        // name is kept, so the string must outlive the step.
        const auto shoot = [&window](const char* name) {
            return [&window, name](QWidget* d) {
                QTest::qWait(30);
                EXPECT_TRUE(tallix_test::SaveScreenshot(window, name));
                EXPECT_TRUE(tallix_test::SaveScreenshot(*d, (std::string(name) + "_dialog").c_str()));
                DialogScript::Dismiss(d);
            };
        };
        // One node for each kind of editor: number, coordinate, colour, file and lines of text.
        // The picture's number is the position in this table, from 0.
        const std::pair<const char*, const char*> cases[] = {{"Global\\CloseTop", "cmdBrowse"},
                                                              {"View\\TitleRightPosition\\X", "cmdBrowseExt"},
                                                              {"Global\\BackColor", "cmdColor"},
                                                              {"Global\\ButtonUp", "cmdColor"},
                                                              {"Regions\\Region main\\Regions", "cmdTextValue"}};
        int n = 0;
        for (const auto& [path, button] : cases) {
            ASSERT_TRUE(p.Select(QString::fromLatin1(path)));
            const std::string name = "skinforge_properties_" + std::to_string(n++);
            DialogScript script({shoot(name.c_str())});
            p.findChild<QPushButton*>(button)->click();
            EXPECT_TRUE(script.Finished()) << path;
        }
    }
    platform::SettingsStore::SetShared(previous);
}

}  // namespace
