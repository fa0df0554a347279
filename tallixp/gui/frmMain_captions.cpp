// The texts of the classic window from the language table, the menu pictures and the plug-in
// items of the plug-ins menu.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

#include "commonkit/lang/LanguageTable.h"
#include "panelkit/program/ShellHelpers.h"
#include "platform/Conversions.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/PageMath.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/MenuCaptions.h"
#include "tallixp/gui/ToolbarPictures.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/GroupPanel.h"
#include "winbridge/System.h"
#include "winbridge/gui/QtMenuHost.h"
#include "winbridge/gui/QtServices.h"

namespace tallixp {


// May be called again after a change of language or panel: captions are overwritten, and the lists
// and memory-cell items are rebuilt. Without a table it returns at once and everything keeps its
// present text.
void frmMain::LoadLanguageCaptions() {
    if (!g_.LanguageTable) return;
    commonkit::LanguageTable& lang = *g_.LanguageTable;

    ApplyMainMenuCaptions(*lang.MainMenu(), captionKeys_);
    auto actions = [this](std::initializer_list<const char*> names) {
        std::vector<QAction*> out;
        for (const char* n : names) out.push_back(MenuAction(QString::fromLatin1(n)));
        return out;
    };
    ApplyPopupCaptions(*lang.MenuMem(), actions({"mnuMemsAdd", "mnuMemsMinus", "mnuMemsDel", "mnuMemsShow", "mnuMemsComment"}));
    ApplyPopupCaptions(*lang.MenuBtn(), actions({"mnuVarAddText", "mnuVarAddTablo", "mnuVarAddBuffer", "mnuVarAddMems"}));

    const auto& toolbar = *lang.Toolbar();
    // Runs from slot 0 up to and including Count, so a count of 3 visits 0, 1, 2 and 3. Slots with
    // an empty key are skipped.
    for (std::size_t i = 0; i <= toolbar.Count(); ++i) {
        try {
            const std::string& key = toolbar.Key(static_cast<long long>(i));
            if (key.empty()) continue;
            // A key that names no button is passed over.
            if (QAction* a = ToolbarAction(QString::fromStdString(key)))
                a->setToolTip(QString::fromStdString(toolbar.Item(key, static_cast<long long>(i))));
        } catch (const platform::RuntimeError&) {
            // A table without a toolbar section has no slots at all.
            break;
        }
    }

    // The numbers below are positions in the table's main texts and do not follow the page order:
    // the tabs take 6, 7 and 16. A number changed here must be changed in the language tables too.
    auto text = [this](int index) { return QString::fromStdString(MainText(index)); };
    lblMathFunction_->setText(text(8));
    cmdCalc_->setText(text(9));
    lblVariables_->setText(text(10));
    lblVarValue_->setText(text(11));
    sstMain_->setTabText(0, text(6));
    sstMain_->setTabText(1, text(7));
    sstMain_->setTabText(2, text(16));
    cmdAddVariable_->setText(text(12));
    cmdDelVariable_->setText(text(13));
    lblGrades_->setText(text(17));
    lblGrade_->setText(text(18));
    lblMinute_->setText(text(19));
    lblSecund_->setText(text(20));
    lblMiliSecund_->setText(text(21));
    lblTrigFunc_->setText(text(22));
    cmdTrigCalc_->setText(text(23));
    // The mark takes this table's texts.
    lblAngleUnit_->setProperty("Unit", QVariant());
    ShowAngleUnit(*lblAngleUnit_, *txtResult_, g_.DegreezType, g_.LanguageTable.get());
    ShowNumberMode(*txtResult_, *lblAngleUnit_, g_.TypeNum, g_.LanguageTable.get());
    // Only the first entry is a caption from the table; the other entries are left alone.
    if (cboMathFunction_->count() > 0) cboMathFunction_->setItemText(0, text(14));
    {
        // Clearing and refilling would emit index changes and run handlers on a half-filled list.
        // The block ends with this scope.
        const QSignalBlocker block(cboTrigFunc_);
        cboTrigFunc_->clear();
        for (int i = 24; i <= 29; ++i) cboTrigFunc_->addItem(text(i));
        cboTrigFunc_->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(cboTrigAngle_);
        // Read before clear(), which resets the index to -1. On a first load the empty box already
        // gives -1, and the entry is then chosen from DegreezType.
        const int shown = cboTrigAngle_->currentIndex();
        cboTrigAngle_->clear();
        cboTrigAngle_->addItem(text(33));
        cboTrigAngle_->addItem(text(34));
        // The page keeps the unit it shows.
        cboTrigAngle_->setCurrentIndex(shown >= 0 ? shown : StartingTrigAngleEntry(g_.DegreezType));
    }

    // The memory-cell items of the variable sources: one per cell of the panel shown now.
    for (QAction* a : mnuVarAddMemIndex_) delete a;
    // Deleting an action also takes it out of its menu, so only the dead pointers remain to be
    // dropped.
    mnuVarAddMemIndex_.clear();
    const std::string pattern = MainText(32);
    // At least one item is made, also with no panel or with a panel of no cells.
    const int cells = panel_ ? std::max(1, panel_->MemCount()) : 1;
    for (int i = 0; i < cells; ++i) {
        QString caption = QString::fromStdString(pattern);
        // Captions count from 1 and indexes from 0: with the pattern "M%", i = 2 shows "M3" and a
        // click passes 2.
        caption.replace('%', QString::number(i + 1));
        QAction* a = mnuVarAddMems_->addAction(caption);
        a->setObjectName(QStringLiteral("mnuVarAddMemIndex"));
        a->setProperty("Index", i);
        connect(a, &QAction::triggered, this, [this, i] { mnuVarAddMemIndex_Click(i); });
        mnuVarAddMemIndex_.push_back(a);
    }
}

void frmMain::LoadBitmapMenu() {
    ThemeMenus();
    LoadMenuPictures();
}

// The system and its window are made once and kept as members; the theme is applied at each call,
// so a changed XPMenu setting takes effect by calling this again.
void frmMain::ThemeMenus() {
    if (!MenuWindow) {
        menuSystem_ = winbridge::gui::NewSystem();
        MenuWindow = menuSystem_->Window();
        // Only a top-level window has menus of its own to theme.
        if (isWindow()) MenuWindow->Init(winbridge::gui::ObjectOf(this));
    }
    MenuWindow->Menu()->Theme(static_cast<winbridge::MENU_THEME>(g_.XPMenu));
}

// Can be called repeatedly: the "MenuPicture" property on each action records that its picture was
// handed over. A missing picture is logged and not marked, so the next call tries it again.
void frmMain::LoadMenuPictures() {
    if (!MenuWindow) return;
    const auto menu = MenuWindow->Menu();
    for (const auto& [name, a] : actions_) {
        const std::string key = MenuPictureKey(name.toStdString());
        // Once is enough: a second picture would go to the next item of the same caption.
        if (key.empty() || !a || a->property("MenuPicture").toBool()) continue;
        const QIcon icon = ToolbarPicture(key);
        if (icon.isNull()) {
            platform::LogProblem("frmMain", "The menu picture " + key + " is missing");
            continue;
        }
        // The picture goes to the action itself and, below, to the themed menu, which is given its
        // own copy of the request through MenuWindow.
        a->setIcon(icon);
        a->setProperty("MenuPicture", true);
        menu->BitmapImage(winbridge::gui::ControlOf(a), winbridge::gui::PictureOf(icon));
    }
}

// Rebuilds the items from PluginCommands; with no commands the old ones are just removed.
// mnuPlugins_ is null until the menus are built.
void frmMain::LoadPluginsMenuList() {
    if (!mnuPlugins_) return;
    for (QAction* a : mnuPluginItem_) delete a;
    mnuPluginItem_.clear();
    for (std::size_t k = 0; k < g_.PluginCommands.Count(); ++k) {
        // Titles are looked up from 1, while the item's index and the click count from 0: the
        // first plug-in has title 1 and index 0.
        QAction* a = mnuPlugins_->addAction(QString::fromStdString(PluginTitle(g_, static_cast<long long>(k + 1))));
        a->setObjectName(QStringLiteral("mnuPluginItem"));
        a->setProperty("Index", static_cast<int>(k));
        const int index = static_cast<int>(k);
        connect(a, &QAction::triggered, this, [this, index] { mnuPluginItem_Click(index); });
        mnuPluginItem_.push_back(a);
    }
}

}  // namespace tallixp
