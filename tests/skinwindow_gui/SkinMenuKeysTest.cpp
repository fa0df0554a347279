// The skinned window's menu: the keys it shows beside its items are those of the classic menu,
// and the window answers them; the Panels menu marks the panel in use.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "panelkit/PanelFile.h"
#include "platform/Folders.h"
#include "tallixp/gui/MainMenus.h"

namespace {

class SkinMenuKeys : public tallixp_test::SkinnedWindowTest {};

TEST_F(SkinMenuKeys, TheMenuShowsTheClassicKeysAndTheWindowAnswersThem) {
    Open();
    std::vector<QString> ran;
    window->CommandRan = [&](const QString& name) { ran.push_back(name); };
    int compared = 0;
    for (const tallixp::MainMenuRow& row : tallixp::MainMenuRows()) {
        if (row.kind != tallixp::MenuRowKind::Item || !row.shortcut || !row.skinned) continue;
        const QAction* item = menu.Item(QString::fromLatin1(row.skinned));
        ASSERT_NE(item, nullptr) << row.skinned;
        // The script item keeps the skinned window's own key.
        if (std::string(row.skinned) == "mnuRunScript") continue;
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut))) << row.skinned;
        ++compared;
    }
    EXPECT_GE(compared, 20);
    // Ctrl+L opens the languages, F3 changes the view.
    auto* display = Child<QLineEdit>("txtResult");
    g.ProgramFolder = platform::DataDir() / "no-programs";
    // The languages window is modal: its item is disabled here, the key's way to it is checked.
    auto* languages = const_cast<QAction*>(menu.Item(QStringLiteral("mnuLanguages")));
    ASSERT_NE(languages, nullptr);
    languages->setEnabled(false);
    QTest::keyClick(display, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].toStdString(), "mnuLanguages");
    QTest::keyClick(display, Qt::Key_F3);
    EXPECT_EQ(window->ViewMode(), 1);
}

TEST_F(SkinMenuKeys, ThePanelsMenuMarksThePanelInUse) {
    Open();
    auto marked = [&] {
        std::vector<int> out;
        const auto items = menu.mnuPanelsName()->actions();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isCheckable() && items[i]->isChecked()) out.push_back(i);
        return out;
    };
    const auto files = menu.PanelFiles();
    ASSERT_GT(files.size(), 1u);
    const std::string current = tallixp::DefaultPanelName(*env.settings);
    ASSERT_EQ(marked().size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[static_cast<std::size_t>(marked()[0])]).filename().string(), current);
    const int other = marked()[0] == 0 ? 1 : 0;
    ASSERT_TRUE(window->ChangePanel(other));
    EXPECT_EQ(marked(), std::vector<int>{other});
}

}  // namespace
