// A skin made in the skin editor, as a new user makes it: open Graphite, drag the panel, update,
// rename, save into a new folder of the data folder, add it to the skin list and make it current,
// then start the skinned window with it. The calculator lays the saved skin out as the preview
// showed it and shows the toolbar the preview showed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "commonkit_gui/DialogScript.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "platform/Folders.h"
#include "platform/gui/QtMessageSink.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/frmProperties.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "panelkit/program/Global.h"
#include "tallixp_gui/SkinnedWindowFixture.h"

namespace {

namespace fs = std::filesystem;

class SkinWorkflow : public tallixp_test::SkinnedWindowTest {
protected:
    SkinWorkflow() {
        const std::string folder = std::string(TALLIX_SOURCE_RESOURCES) + "/Languages";
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "", folder);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "Default", "english.lng");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad("english.lng"));
        g.LanguageTable = table;
    }

    // Answers the editor's input box with `text` for the node at `path`.
    void Rename(skinforge::mdiMain& editor, const char* path, const QString& text) {
        skinforge::frmProperties& p = *editor.Properties();
        ASSERT_TRUE(p.Select(QString::fromLatin1(path)));
        DialogScript script({DialogScript::As<QInputDialog>([text](QInputDialog* d) {
            d->setTextValue(text);
            d->accept();
        })});
        p.findChild<QPushButton*>("cmdBrowse")->click();
        EXPECT_TRUE(script.Finished());
    }

    static std::vector<imagectl::ImageXButton*> Strip(QWidget& w) {
        const auto found = w.findChildren<imagectl::ImageXButton*>("imxToolbar");
        std::vector<imagectl::ImageXButton*> out(found.begin(), found.end());
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return out;
    }
};

TEST_F(SkinWorkflow, ASkinMadeInTheEditorLooksInTheCalculatorAsInThePreview) {
    skinforge::mdiMain editor;
    editor.MDIForm_Load();
    editor.show();
    ASSERT_TRUE(editor.OpenSkinFile((fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / "Graphite" / "Graphite.tsk").string()));
    skinforge::frmMainSkins& preview = *editor.Preview();

    // F4, then the first panel button, C, dragged 20 pixels right; F5.
    editor.findChild<QAction*>("mnuViewEdit")->trigger();
    imagebtn::ImageButton* c = preview.PanelButtons().front();
    ASSERT_EQ(c->Core().Caption(), "C");
    const QPoint from = c->pos();
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(c, QPoint(25, 5));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(25, 5));
    EXPECT_EQ(c->pos(), from + QPoint(20, 0));
    editor.findChild<QAction*>("mnuReLoad")->trigger();
    EXPECT_EQ(editor.Skin()->Panels()->ButtonsPositions()->All(), "52,120");

    // The memory column stands beside the panel: no skin keeps a place of its own for it.
    QWidget* memory = preview.findChild<QWidget*>("fraMemory");
    const QPoint cells = memory->pos();
    messages.Clear();
    QTest::mousePress(memory, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(memory, Qt::LeftButton, {}, QPoint(30, 3));
    EXPECT_EQ(memory->pos(), cells);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("version 6"), std::string::npos) << messages.Messages()[0].text;
    editor.findChild<QAction*>("mnuViewEdit")->trigger();

    // The user's list, as the calculator's first start copies it, holds Graphite: the copy is
    // refused under that name, and the message says which name to change.
    const char* const shipped[] = {"VistaSkin", "Graphite", "Classic"};
    for (int n = 1; n <= 3; ++n)
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, std::to_string(n), shipped[n - 1]);
    messages.Clear();
    editor.mnuAddSkin_Click();
    ASSERT_EQ(messages.Messages().size(), 2u);
    const platform::Message told = messages.Messages()[1];
    EXPECT_EQ(told.title, "This skin is already available!");
    EXPECT_NE(told.text.find("\"Graphite\""), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("NameOf"), std::string::npos) << told.text;
    {
        // The box is wide enough for its whole title.
        const auto box = platform::MessageBoxFor(told, nullptr);
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(box->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(told.title)));
    }

    Rename(editor, "Caption", "MyGraphite");
    Rename(editor, "NameOf", "MyGraphite");

    // Saved into a folder that does not exist yet.
    const fs::path file = platform::DataDir() / "Skins" / "MyGraphite" / "MyGraphite.tsk";
    ASSERT_FALSE(fs::exists(file.parent_path()));
    {
        DialogScript script({DialogScript::AcceptFile(QString::fromStdString(file.string()))});
        editor.mnuSave_Click();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::is_regular_file(file.parent_path() / "TitleActiveLeft.png"));

    // Added to the skin list and made current: nothing but the two questions is shown.
    messages.Clear();
    editor.mnuAddSkin_Click();
    editor.mnuDefaultSkin_Click();
    ASSERT_EQ(messages.Messages().size(), 2u);
    for (const auto& m : messages.Messages()) EXPECT_EQ(m.icon, platform::MessageIcon::Question) << m.text;

    // The calculator with the skin of the settings.
    skins.Skin.reset();
    Open("");
    ASSERT_TRUE(skins.Skin);
    EXPECT_EQ(skins.Skin->NameOf(), "MyGraphite");
    EXPECT_EQ(fs::path(skins.Skin->TitleActiveLeft()).parent_path(), file.parent_path());

    // The layout of the saved skin, output by output.
    commonkit::UpdateSkin& ours = *skins.Layout;
    commonkit::UpdateSkin& theirs = preview.Layout();
#define TALLIX_COMPARE_OUTPUT(Name)                                                                          \
    EXPECT_DOUBLE_EQ(commonkit::XOf(*ours.Name()), commonkit::XOf(*theirs.Name())) << #Name;                 \
    EXPECT_DOUBLE_EQ(commonkit::YOf(*ours.Name()), commonkit::YOf(*theirs.Name())) << #Name;
    TALLIX_UPDATE_SKIN_POSITIONS(TALLIX_COMPARE_OUTPUT)
#undef TALLIX_COMPARE_OUTPUT

    // Every part where the preview shows it.
    for (const char* name : {"imgTitleLeft", "imgTitleMiddle", "imgTitleRight", "imgLeft", "imgRight", "imgBottomLeft",
                             "imgBottomMiddle", "imgBottomRight", "imgClose", "imgMax", "imgMin"})
        EXPECT_EQ(Child<QLabel>(name)->geometry(), preview.findChild<QLabel*>(name)->geometry()) << name;
    for (const char* name : {"imgIcon", "lblTitle"})
        EXPECT_EQ(Child<QLabel>(name)->pos(), preview.findChild<QLabel*>(name)->pos()) << name;
    for (const char* name : {"txtResult", "hscResult", "fraMemory"})
        EXPECT_EQ(Child<QWidget>(name)->geometry(), preview.findChild<QWidget*>(name)->geometry()) << name;
    const auto keys = window->findChildren<imagebtn::ImageButton*>("imbButtons");
    ASSERT_EQ(keys.size(), preview.PanelButtons().size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i]->pos(), preview.PanelButtons()[i]->pos()) << keys[i]->Core().Caption();
    EXPECT_EQ(keys.front()->x(), 52);
    // The calculator's shaping cuts one pixel more across than the layout's window.
    EXPECT_EQ(window->width(), preview.width() + 1);
    EXPECT_EQ(window->height(), preview.height());

    // The default toolbar set in both, whatever the skin is called.
    const auto bar = Strip(*window);
    const auto shown = Strip(preview);
    ASSERT_EQ(window->ToolbarKeys().size(), 15u);
    ASSERT_EQ(bar.size(), shown.size());
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(bar[i]->geometry(), shown[i]->geometry()) << i;
        EXPECT_EQ(bar[i]->Core().ToolTip(), shown[i]->Core().ToolTip()) << i;
        if (shown[i]->isVisible()) EXPECT_TRUE(bar[i]->isVisible()) << i;
    }

    // The two side by side.
    const QImage left = preview.grab().toImage(), right = window->grab().toImage();
    QImage both(left.width() + right.width() + 24, std::max(left.height(), right.height()), QImage::Format_ARGB32);
    both.fill(Qt::white);
    {
        QPainter paint(&both);
        paint.drawImage(0, 0, left);
        paint.drawImage(left.width() + 24, 0, right);
    }
    const fs::path shots = fs::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(both.save(QString::fromStdString((shots / "skin_workflow_preview_and_calculator.png").string())));
}

}  // namespace
