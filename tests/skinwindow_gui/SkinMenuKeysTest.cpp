// The skinned window's menu: the keys it shows beside its items are those of the classic menu,
// and the window answers each with its item; the Panels menu marks the panel in use.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "support/MenuShortcuts.h"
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

// Every key the menu shows beside an item, pressed on the display as a user does, runs that item;
// the keys are the classic window's (Ctrl+P prints, Ctrl+F5 runs a script function).
TEST_F(SkinMenuKeys, EveryKeyTheMenuShowsRunsItsItem) {
    Open();
    std::vector<QAction*> items;
    QMenu* main = menu.Popup(QStringLiteral("mnuMain"));
    ASSERT_NE(main, nullptr);
    tallix_test::ShortcutItems(main, items);
    ASSERT_GE(items.size(), 20u);
    tallix_test::ExpectTheClassicKeys(items);
    // Which item a key reaches is the question here, not what the item does: the items are
    // disabled, so the window names the item it runs and nothing opens.
    for (QAction* a : items) a->setEnabled(false);
    g.ProgramFolder = platform::DataDir() / "no-programs";
    std::vector<QString> ran;
    window->CommandRan = [&](const QString& name) { ran.push_back(name); };
    auto* display = Child<QLineEdit>("txtResult");
    for (QAction* a : items) {
        ran.clear();
        tallix_test::PressShortcut(display, a);
        EXPECT_EQ(ran, std::vector<QString>{a->objectName()}) << a->shortcut().toString().toStdString();
    }
    // The keys the skinned window had of its own for the script dialog run nothing.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        ran.clear();
        QTest::keyClick(display, Qt::Key_F5, mods);
        EXPECT_TRUE(ran.empty()) << ran.front().toStdString();
    }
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
