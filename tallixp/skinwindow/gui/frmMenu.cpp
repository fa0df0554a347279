/*
 * Builds the pop-up menus of the skinned window and keeps their items findable by name. BuildMenus
 * makes the tree once, in the constructor, with its plain items disabled; Handle later gives an
 * item its handler and enables it. Item arrays such as memory cells, panels and plug-ins go
 * another way: their loaders delete the old actions, make new ones and pass the index straight to
 * a click method. The maps items_, menus_ and handlers_ share the same names as keys, so a loader
 * that replaces actions must also renew its entry in items_.
 */
#include "tallixp/skinwindow/gui/frmMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "commonkit/lang/LanguageTable.h"
#include "panelkit/program/ShellHelpers.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "panelkit/program/Global.h"
#include "tallixp/gui/MainMenus.h"
#include "tallixp/gui/MenuCaptions.h"
#include "tallixp/gui/QtFilter.h"
#include "tallixp/gui/QtInputBox.h"
#include "tallixp/gui/QtLauncher.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelTexts.h"

namespace tallixp {

frmMenu::frmMenu(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMenu"));
    // The form is a top-level window that only carries the menus; with this attribute it does not
    // appear on the screen even if it is shown.
    setAttribute(Qt::WA_DontShowOnScreen);
    imgIcon = imagectl::MakePicture(traybadge::cTrayBadge::DefaultIcon().pixmap(16, 16));
    launcher_ = std::make_unique<QtLauncher>();
    // Both dialogs read links_.window when they are called, so they get the right parent although
    // the links are bound after construction.
    InputBox = [this](const std::string& prompt, const std::string& title, const std::string& answer) {
        return QtInputBox(links_.window, prompt, title, answer);
    };
    OpenFileDialog = [this](const std::string& title, const std::string& filter, const std::string& folder) {
        return ChooseFileToOpen(links_.window, QString::fromStdString(title), QString::fromStdString(folder),
                                QtFilter(filter))
            .toStdString();
    };
    BuildMenus();
}

// The popups are children of the form and die in the base class destructor, after this body, so
// they still exist while the themed menus let go of them.
frmMenu::~frmMenu() {
    // The themed menus let go of the popups before they go.
    MenuSystem(nullptr);
}

// Makes an item that stays disabled until Handle gives it something to run.
QAction* frmMenu::Add(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    const QString key = QString::fromLatin1(name);
    a->setObjectName(key);
    a->setEnabled(false);
    if (shortcut) {
        // Shown beside the item; the window's key handler acts on the keys.
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    // The handler is looked up at each trigger, so Handle can replace it without a new connection;
    // a missing or empty one does nothing.
    connect(a, &QAction::triggered, this, [this, key] {
        const auto h = handlers_.find(key);
        if (h != handlers_.end() && h->second) h->second();
    });
    // With a repeated name the first item stays the one Item finds.
    if (!items_.count(key)) items_[key] = a;
    return a;
}

// Without a parent menu the form owns the new menu. Its action is filed under the same name, so
// Item finds a submenu just as it finds an ordinary item.
QMenu* frmMenu::AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : new QMenu(QString::fromUtf8(caption), this);
    const QString key = QString::fromLatin1(name);
    m->setObjectName(key);
    m->menuAction()->setObjectName(key);
    menus_[key] = m;
    items_[key] = m->menuAction();
    return m;
}

void frmMenu::BuildMenus() {
    mnuBar_ = new QMenuBar(this);
    mnuBar_->setObjectName(QStringLiteral("mnuBar"));
    // Keeps the bar inside the form; on macOS a native bar would move to the top of the screen.
    mnuBar_->setNativeMenuBar(false);

    // The menus from the table both main windows share, under the main menu.
    mnuMain_ = AddMenu(nullptr, "mnuMain", "Main");
    // BuildMainMenus gets these two callbacks, so menus and items of the shared table pass through
    // AddMenu and Add and land in the name maps.
    MenuMaker make;
    make.menu = [this](QMenu* parent, const MainMenuRow& row) {
        return AddMenu(parent, row.skinned, row.Caption(kSkinnedMenus));
    };
    make.item = [this](QMenu* menu, const MainMenuRow& row) {
        return Add(menu, row.skinned, row.Caption(kSkinnedMenus), row.Shortcut(kSkinnedMenus));
    };
    BuildMainMenus(kSkinnedMenus, mnuMain_, make, captionKeys_);
    // Both submenus come from the shared table, so they can be looked up only after
    // BuildMainMenus. The loaders add to them without a null check, so the table has to keep rows
    // with these names.
    mnuPanels_ = Popup(QStringLiteral("mnuPanels"));
    mnuPlugins_ = Popup(QStringLiteral("mnuPlugins"));
    // The exit item is the tenth of its menu by the caption keys; the tables of both windows
    // number it after the separator as well.
    captionKeys_["0,9"] = Item(QStringLiteral("mnuExit1"));

    mnuMemNum1_ = AddMenu(nullptr, "mnuMemNum1", "MemNum");
    mnuMemLists_ = AddMenu(nullptr, "mnuMemLists", "MemLists");
    for (const MainMenuRow& row : MemListsMenuRows()) Add(mnuMemLists_, row.skinned, row.Caption(kSkinnedMenus));
    mnuBtnVarAdd_ = AddMenu(nullptr, "mnuBtnVarAdd", "BtnVarAdd");
    for (const MainMenuRow& row : VarAddMenuRows()) Add(mnuBtnVarAdd_, row.skinned, row.Caption(kSkinnedMenus));
    // A submenu added after the plain rows, so it stands last in its menu.
    mnuVarAddMems_ = AddMenu(mnuBtnVarAdd_, "mnuVarAddMems", "Число из ячеек памяти");

    // The pop-ups on the form's bar, where the themed menus find their items; the memory
    // commands are no entry of the bar to the user.
    for (QMenu* m : {mnuMain_, mnuMemNum1_, mnuMemLists_, mnuBtnVarAdd_}) mnuBar_->addMenu(m);
    mnuMemLists_->menuAction()->setVisible(false);
    // One cell item of each kind makes the array names known from the start. No links are set yet,
    // so these items are disabled.
    LoadMemoryItems(1, nullptr);
}

// Built once, on the first call. The names after the main menu are written out by hand and must
// follow those BuildMenus uses; rows that are neither menu nor item are left out.
const std::vector<QString>& frmMenu::ItemNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        out.push_back(QStringLiteral("mnuMain"));
        for (const MainMenuRow& row : MainMenuRows())
            if ((row.windows & kSkinnedMenus) && (row.kind == MenuRowKind::Menu || row.kind == MenuRowKind::Item))
                out.push_back(QString::fromLatin1(row.skinned));
        for (const char* n : {"mnuMemNum1", "mnuMem", "mnuMemLists", "mnuMemsAdd", "mnuMemsMinus", "mnuMemsDel",
                              "mnuMemsShow", "mnuMemsComment", "mnuBtnVarAdd", "mnuVarAddText", "mnuVarAddTablo",
                              "mnuVarAddBuffer", "mnuVarAddMems", "mnuVarAddMemIndex"})
            out.push_back(QString::fromLatin1(n));
        return out;
    }();
    return names;
}

const std::array<const char*, 5>& frmMenu::WindowItems() {
    static const std::array<const char*, 5> names{"mnuCopy1", "mnuCut1", "mnuPaste1", "mnuMaxin", "mnuExit1"};
    return names;
}

QAction* frmMenu::Item(const QString& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QAction* frmMenu::ItemOfShortcut(const QKeySequence& keys) const {
    // Items without a shortcut hold an empty sequence, so an empty key would match the first of
    // them.
    if (keys.isEmpty()) return nullptr;
    // The map runs in order of name, not of menu position; if two items showed the same key, the
    // one whose name sorts first would win.
    for (const auto& [name, a] : items_)
        if (a && a->shortcut() == keys) return a;
    return nullptr;
}

QMenu* frmMenu::Popup(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// An unknown name is ignored, and no handler is kept for it.
void frmMenu::Handle(const QString& name, std::function<void()> handler) {
    QAction* a = Item(name);
    if (!a) return;
    // Tested before the move, since the moved-from handler no longer tells whether it was empty.
    a->setEnabled(static_cast<bool>(handler));
    handlers_[name] = std::move(handler);
}

void frmMenu::ApplyLanguage(const commonkit::LanguageTable& table) {
    // The captions are fetched through a non-const reference, although the caller's table is
    // const.
    auto& lang = const_cast<commonkit::LanguageTable&>(table);
    // Two no-break spaces after each top-level caption.
    ApplyMainMenuCaptions(*lang.MainMenu(), captionKeys_, QString(2, QChar(0xA0)));
    // Turns names into items in the given order. The captions are applied to a list of items, so
    // the order of the names matters.
    auto actions = [this](std::initializer_list<const char*> names) {
        std::vector<QAction*> out;
        for (const char* n : names) out.push_back(Item(QString::fromLatin1(n)));
        return out;
    };
    ApplyPopupCaptions(*lang.MenuMem(),
                       actions({"mnuMemsAdd", "mnuMemsMinus", "mnuMemsDel", "mnuMemsShow", "mnuMemsComment"}));
    ApplyPopupCaptions(*lang.MenuBtn(), actions({"mnuVarAddText", "mnuVarAddTablo", "mnuVarAddBuffer", "mnuVarAddMems"}));
}

namespace {

// An item of an item array: its name, its index and a handler of the index.
QAction* ArrayItem(QMenu* menu, const char* name, int index, const QString& caption, bool enabled,
                   std::function<void(int)> handler) {
    // The index is fixed when the item is made, as property and in the handler. Items of one array
    // share their name, so the index alone tells them apart. The menu is the context of the
    // connection, which ends with it.
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("Index", index);
    a->setEnabled(enabled);
    QObject::connect(a, &QAction::triggered, menu, [handler = std::move(handler), index] { handler(index); });
    return a;
}

}  // namespace

// Rebuilds both cell arrays. The enabled state comes from the links at this moment, so items made
// before Attach stay disabled until they are loaded again.
void frmMenu::LoadMemoryItems(int memCount, commonkit::LanguageTable* table) {
    // Deleting an action also takes it out of its menu.
    for (QAction* a : mnuMem_) delete a;
    for (QAction* a : mnuVarAddMemIndex_) delete a;
    mnuMem_.clear();
    mnuVarAddMemIndex_.clear();
    // Each "%" becomes the cell number, counted from 1: the pattern "Cell %" gives "Cell 3" for
    // index 2. Without a table the caption is the bare number.
    const QString pattern = table ? QString::fromStdString(table->MainTexts()->Item(32)) : QStringLiteral("%");
    const bool attached = links_.panels != nullptr;
    // Variable items need the formula box as well as the panels; the plain cell items need the
    // panels only.
    const bool variables = attached && static_cast<bool>(links_.formulaText);
    // At least one item is made even for a count of 0, because front() below must not be called on
    // an empty array.
    for (int i = 0; i < std::max(1, memCount); ++i) {
        mnuMem_.push_back(ArrayItem(mnuMemNum1_, "mnuMem", i, QString::number(i + 1), attached,
                                    [this](int k) { mnuMem_Click(k); }));
        QString caption = pattern;
        caption.replace('%', QString::number(i + 1));
        mnuVarAddMemIndex_.push_back(ArrayItem(mnuVarAddMems_, "mnuVarAddMemIndex", i, caption, variables,
                                               [this](int k) { mnuVarAddMemIndex_Click(k); }));
    }
    // The old entries pointed to the deleted first items and have to be replaced.
    items_[QStringLiteral("mnuMem")] = mnuMem_.front();
    items_[QStringLiteral("mnuVarAddMemIndex")] = mnuVarAddMemIndex_.front();
}

void frmMenu::LoadPanelsName() {
    for (QAction* a : mnuPanelsName_) delete a;
    mnuPanelsName_.clear();
    panelFiles_.clear();
    // Erased before the early returns, so Item cannot hand out a deleted action when no new list
    // is made.
    items_.erase(QStringLiteral("mnuPanelsName"));
    if (!links_.panels) return;
    const auto settings = links_.panels->Settings ? links_.panels->Settings : links_.g->RegistrySettings;
    if (!settings) return;
    PanelsSmall list;
    ScanPanelFolder(PanelFolder(*settings), list, *links_.panels);
    const auto names = list.Names();
    const auto captions = list.Captions();
    const auto files = list.FileNames();
    const std::string current = DefaultPanelName(*settings);
    // The lists count from 1 and the items from 0: k = 0 reads element 1.
    for (std::size_t k = 0; k < files->Count(); ++k) {
        const QString caption = QString::fromStdString(PanelCaptionText(
            links_.g ? links_.g->LanguageTable.get() : nullptr, names->Item(static_cast<long long>(k + 1)),
            captions->Item(static_cast<long long>(k + 1))));
        // Without a way to change the panel the items are listed but disabled.
        mnuPanelsName_.push_back(ArrayItem(mnuPanels_, "mnuPanelsName", static_cast<int>(k), caption,
                                           static_cast<bool>(links_.changePanel),
                                           [this](int i) { mnuPanelsName_Click(i); }));
        // Pushed in step with the item, so the index of a clicked item also finds its file.
        panelFiles_.push_back(files->Item(static_cast<long long>(k + 1)));
        // The panel in use is marked.
        mnuPanelsName_.back()->setCheckable(true);
        // Only the file name is compared, without its folder: "panels/a.xml" is marked when the
        // current name is "a.xml". An empty current name marks nothing.
        mnuPanelsName_.back()->setChecked(!current.empty() &&
                                          std::filesystem::path(panelFiles_.back()).filename().string() == current);
    }
    // With no panel files the name stays unknown, and Item returns null for it.
    if (!mnuPanelsName_.empty()) items_[QStringLiteral("mnuPanelsName")] = mnuPanelsName_.front();
}

void frmMenu::LoadPluginsMenuList() {
    for (QAction* a : mnuPluginItem_) delete a;
    mnuPluginItem_.clear();
    // Dropped before the early return for the same reason as in LoadPanelsName.
    items_.erase(QStringLiteral("mnuPluginItem"));
    if (!links_.g) return;
    for (std::size_t k = 0; k < links_.g->PluginCommands.Count(); ++k) {
        // Titles are asked for from 1, while the item and its click method use the index from 0.
        const QString caption = QString::fromStdString(PluginTitle(*links_.g, static_cast<long long>(k + 1)));
        mnuPluginItem_.push_back(ArrayItem(mnuPlugins_, "mnuPluginItem", static_cast<int>(k), caption, true,
                                           [this](int i) { mnuPluginItem_Click(i); }));
    }
    if (!mnuPluginItem_.empty()) items_[QStringLiteral("mnuPluginItem")] = mnuPluginItem_.front();
}

// Closes the open popups first, then detaches the themed menus. Unlike the destructor it leaves
// the menus in place, so their items and handlers remain.
void frmMenu::Unload() {
    for (QMenu* m : {mnuMain_, mnuMemNum1_, mnuMemLists_, mnuBtnVarAdd_})
        if (m) m->hide();
    MenuSystem(nullptr);
}

}  // namespace tallixp
