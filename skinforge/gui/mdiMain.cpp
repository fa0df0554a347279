/*
 * Runs the skin editor's main window: its menus, the open skin and the two child windows that show
 * it. A skin comes in through NewSkin or OpenSkinFile; both replace skin_, clear modified_ and end
 * in SkinReplaced, which builds the child windows for the first skin and refreshes the preview for
 * later ones. The modified_ flag guards unsaved work: MayDiscard reads it before the menu commands
 * replace a skin and before the window closes, and a successful SaveSkinFile clears it.
 * MDIForm_Load has to run before the first skin, because it creates the language table handed to
 * the skins.
 */
#include "skinforge/gui/mdiMain.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "components/shared/gui/IconTile.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/shared/gui/frmAbout.h"
#include "components/shared/lang/LanguageChoice.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/gui/QtText.h"
#include "platform/settings/SettingsStore.h"
#include "skinforge/app/GeometryWriteBack.h"
#include "skinforge/app/SkinList.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/frmProperties.h"
#include "skinkit/editing/EditableSkin.h"
#include "skinkit/model/SkinFiles.h"
#include "commonkit/lang/UserMessages.h"

namespace skinforge {

namespace fs = std::filesystem;

namespace {

using platform::fromQt;
using platform::toQt;

// The editor's icon: a brush over a window outline on a blue tile.
QIcon EditorIcon() {
    return components::IconTile(64, 14, 4, QColor(0x2f, 0x6f, 0xb7), [](QPainter& p) {
        // The outline runs from (12, 14) to (42, 40), and the line at height 22 cuts a title bar
        // off its top. The last two lines meet at (30, 50), so handle and tip read as one brush.
        p.drawRoundedRect(QRectF(12, 14, 30, 26), 4, 4);
        p.drawLine(QPointF(12, 22), QPointF(42, 22));
        p.drawLine(QPointF(30, 50), QPointF(52, 28));
        p.drawLine(QPointF(26, 54), QPointF(30, 50));
    });
}

// An empty relative path does not count as below, so a file has to lie inside the root and not
// merely resolve to it.
bool Below(const fs::path& root, const fs::path& file) {
    const auto rel = platform::PathBelow(root, file);
    return rel && !rel->empty();
}

}  // namespace

mdiMain::mdiMain(std::shared_ptr<platform::SettingsStore> store, QWidget* parent)
    : QMainWindow(parent),
      store_(store ? std::move(store) : platform::SettingsStore::Shared()),
      settings_(std::make_shared<commonkit::Registries>(store_)),
      panelGlobals_(std::make_unique<tallixp::PanelGlobals>()),
      startProgram_([](const QString& program, const QStringList& args) {
          // Detached, so the started program keeps running after the editor is closed.
          return QProcess::startDetached(program, args);
      }),
      openDocument_([](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }) {
    setObjectName(QStringLiteral("mdiMain"));
    panelGlobals_->Settings = settings_;
    // The texts are loaded before the title and the menus are made, because each caption is read
    // from them once, at creation.
    texts_.Load(*settings_);
    setWindowTitle(texts_(txtCaption));
    setWindowIcon(EditorIcon());

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setBackground(QColor(128, 128, 128));
    // Qt also sends this signal with a null pointer when no child window is active any more, and
    // preview_ is null until the first skin, so both are checked.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub && preview_ && sub->widget() == preview_) preview_->Form_Activate();
    });
    setCentralWidget(area_);

    QMenu* skin = menuBar()->addMenu(texts_(txtMenuSkin));
    skin->setObjectName(QStringLiteral("mnuSkin"));
    Item(skin, "mnuSkinNew", txtMenuNew)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Item(skin, "mnuSkinOpen", txtMenuOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave_ = Item(skin, "mnuSave", txtMenuSave);
    mnuSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    skin->addSeparator();
    Item(skin, "mnuExit", txtMenuExit);

    QMenu* view = menuBar()->addMenu(texts_(txtMenuView));
    view->setObjectName(QStringLiteral("mnuView"));
    mnuPanels_ = view->addMenu(texts_(txtMenuPanels));
    mnuPanels_->setObjectName(QStringLiteral("mnuPanels"));
    // This first entry is permanent: LoadPanelsList changes its text but does not remove it, so
    // the connection to index 0 made here holds for the window's whole life. Its "0" stands until
    // a panel caption replaces it.
    QAction* first = mnuPanels_->addAction(QStringLiteral("0"));
    first->setObjectName(QStringLiteral("mnuPanelName"));
    connect(first, &QAction::triggered, this, [this] { mnuPanelName_Click(0); });
    view->addSeparator();
    mnuViewEdit_ = Item(view, "mnuViewEdit", txtMenuEdit);
    mnuViewEdit_->setShortcut(QKeySequence(Qt::Key_F4));
    mnuViewEdit_->setCheckable(true);
    view->addSeparator();
    mnuReLoad_ = Item(view, "mnuReLoad", txtMenuReload);
    mnuReLoad_->setShortcut(QKeySequence(Qt::Key_F5));

    QMenu* actions = menuBar()->addMenu(texts_(txtMenuActions));
    actions->setObjectName(QStringLiteral("mnuActions"));
    mnuAddSkin_ = Item(actions, "mnuAddSkin", txtMenuAddSkin);
    mnuDefaultSkin_ = Item(actions, "mnuDefaultSkin", txtMenuDefaultSkin);
    Item(actions, "mnuRunTallixPro", txtMenuRunPro);

    QMenu* help = menuBar()->addMenu(texts_(txtMenuHelp));
    help->setObjectName(QStringLiteral("mnuHelp"));
    Item(help, "mnuHelpGo", txtMenuHelpGo)->setShortcut(QKeySequence(Qt::Key_F1));
    Item(help, "mnuAbout", txtMenuAbout);

    // These commands work on an open skin or its preview. They stay off, shortcuts included, until
    // SkinReplaced turns the same five and the panel menu on; an action added to one list belongs
    // in the other too.
    for (QAction* off : {mnuSave_, mnuViewEdit_, mnuReLoad_, mnuAddSkin_, mnuDefaultSkin_}) off->setEnabled(false);
    mnuPanels_->setEnabled(false);
}

mdiMain::~mdiMain() = default;

// Makes a menu entry and wires it by its object name: the name is looked up in the table below,
// and the matching handler is connected. A name missing from the table still gives a visible
// entry, but choosing it does nothing.
QAction* mdiMain::Item(QMenu* menu, const char* name, EditorText text) {
    QAction* action = menu->addAction(texts_(text));
    action->setObjectName(QString::fromLatin1(name));
    static const std::pair<const char*, void (mdiMain::*)()> kCommands[] = {
        {"mnuSkinNew", &mdiMain::mnuSkinNew_Click},       {"mnuSkinOpen", &mdiMain::mnuSkinOpen_Click},
        {"mnuSave", &mdiMain::mnuSave_Click},             {"mnuExit", &mdiMain::mnuExit_Click},
        {"mnuViewEdit", &mdiMain::mnuViewEdit_Click},     {"mnuReLoad", &mdiMain::mnuReLoad_Click},
        {"mnuAddSkin", &mdiMain::mnuAddSkin_Click},       {"mnuDefaultSkin", &mdiMain::mnuDefaultSkin_Click},
        {"mnuRunTallixPro", &mdiMain::mnuRunTallixPro_Click}, {"mnuHelpGo", &mdiMain::mnuHelpGo_Click},
        {"mnuAbout", &mdiMain::mnuAbout_Click},
    };
    // The string_view makes this compare the characters; comparing the two pointers directly would
    // depend on whether equal literals share an address.
    for (const auto& [command, handler] : kCommands)
        if (std::string_view(command) == name) connect(action, &QAction::triggered, this, handler);
    return action;
}

void mdiMain::MDIForm_Load() {
    dialog_.hOwner(this);
    language_ = std::make_shared<commonkit::LanguageTable>(settings_);
    try {
        const auto chosen = components::ChosenLanguage(*settings_);
        // The table reads its folder from the user's settings only; without one there, the
        // file is found in the shipped (or the user's own) languages folder.
        const bool ownFolder = !settings_->GetSettingString(commonkit::HKEY_CURRENT_USER,
                                                            "Software\\Tallix\\Settings\\Languages", "").empty();
        // Only the file name of the chosen language is kept, and the folder is decided afresh:
        // "a/b.txt" becomes "b.txt" when the user has set a languages folder, and
        // "Languages/b.txt" otherwise. With no name nothing is loaded and the table stays as
        // constructed.
        const std::string file = fs::path(chosen.File).filename().string();
        if (!file.empty()) language_->LanguageLoad(ownFolder ? file : "Languages/" + file);
    } catch (const platform::RuntimeError&) {
        // Without the file the skin reader's messages are its own.
    }
    resize(components::TwipsRect(0, 0, 14200, 8580).size());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // The outer frame is centred rather than the client area, and on the available part of the
        // screen, which leaves out space reserved for task bars and the like.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    LoadPanelsList();
    commonkit::TellSettingsMovedAside(language_.get());
}

void mdiMain::Tell(const QString& text, const QString& title, bool warning) {
    platform::ShowMessage(fromQt(text), fromQt(title), platform::MessageButtons::OK,
                          warning ? platform::MessageIcon::Warning : platform::MessageIcon::Information);
}

namespace {

// Keeps the messages of a panel-folder scan instead of showing them.
class KeptMessages : public tallixp::PanelHost {
public:
    // Answers OK at once, so the scan goes on without waiting for the user.
    platform::MessageAnswer ShowMessage(const platform::Message& message) override {
        texts.push_back(message);
        return platform::MessageAnswer::OK;
    }
    std::vector<platform::Message> texts;
};

}  // namespace

// Scans the panel folder, tells the user about new refusals and rebuilds the panel menu from the
// captions. The first menu entry is reused and the others are made anew, so the method can be run
// again at any time after the constructor.
void mdiMain::LoadPanelsList() {
    auto list = std::make_shared<tallixp::PanelsSmall>();
    KeptMessages kept;
    tallixp::PanelHost* host = panelGlobals_->Host;
    // The scan reports through the host, so the collecting one is put in its place for the length
    // of the call. The former host has to be back before the messages are shown below, and before
    // kept is destroyed at the end of this method.
    panelGlobals_->Host = &kept;
    tallixp::ScanPanelFolder(tallixp::PanelFolder(*settings_), *list, *panelGlobals_);
    panelGlobals_->Host = host;
    panels_.Item(list);
    // Each refusal is told once; the same refusal at the next reading is not told again.
    std::vector<std::string> told;
    // A working copy from which matches are struck off one by one, so repeats are counted. If a
    // refusal was met once last time and twice now, the first is skipped and the second is shown;
    // with two again next time, neither is shown.
    std::vector<std::string> before = toldPanels_;
    for (const platform::Message& m : kept.texts) {
        const std::string key = m.title + '\n' + m.text;
        told.push_back(key);
        const auto seen = std::find(before.begin(), before.end(), key);
        if (seen != before.end()) {
            before.erase(seen);
            continue;
        }
        panelGlobals_->HostOrDefault().ShowMessage(m);
    }
    // Replaced, not added to: a refusal that is absent from one reading is forgotten, and is told
    // again if it comes back later.
    toldPanels_ = std::move(told);

    const auto captions = list->Captions();
    const auto items = mnuPanels_->actions();
    // Items go later: the one chosen may be running its own command.
    for (int k = 1; k < items.size(); ++k) {
        mnuPanels_->removeAction(items[k]);
        items[k]->deleteLater();
    }
    // With no panels the loop below does not run, so the permanent entry has to lose its old
    // caption here.
    if (captions->Count() == 0) mnuPanels_->actions().first()->setText(QStringLiteral("0"));
    for (std::size_t k = 0; k < captions->Count(); ++k) {
        // Three captions give the permanent entry plus two new ones, whose handlers pass 1 and 2.
        // The menu counts from 0 but the caption list from 1, hence the + 1 when the text is read.
        QAction* item = k == 0 ? mnuPanels_->actions().first() : mnuPanels_->addAction(QString());
        if (k > 0) {
            item->setObjectName(QStringLiteral("mnuPanelName"));
            const int index = static_cast<int>(k);
            connect(item, &QAction::triggered, this, [this, index] { mnuPanelName_Click(index); });
        }
        item->setText(toQt(captions->Item(static_cast<long long>(k) + 1)));
    }
}

// The index counts from 0, in the order of the menu entries. Nothing happens before the preview
// has been loaded.
void mdiMain::mnuPanelName_Click(int index) {
    if (preview_ && PreviewShown) preview_->ChangePanel(index);
}

// The widgets sit inside MDI child windows, so it is the parent that is moved. Positions are in
// twips, 1440 to the inch: the left edges are 9000 twips, or 6.25 inches, apart.
void mdiMain::FormPosition() {
    if (preview_ && preview_->parentWidget()) preview_->parentWidget()->move(components::TwipsRect(100, 100, 0, 0).topLeft());
    if (properties_ && properties_->parentWidget())
        properties_->parentWidget()->move(components::TwipsRect(9100, 100, 0, 0).topLeft());
}

void mdiMain::ApplySkinLook() {
    if (preview_) preview_->ApplySkinLook();
}

// Brings the windows in line with a newly set skin_. Callers set skin_ and modified_ first.
void mdiMain::SkinReplaced() {
    // Taken before the windows are built, since building sets PreviewShown. The first skin
    // therefore goes through Form_Load alone, and only later ones through RefreshSkin.
    const bool shown = PreviewShown;
    if (!preview_) {
        preview_ = new frmMainSkins(*this);
        QMdiSubWindow* sub = area_->addSubWindow(preview_, Qt::FramelessWindowHint);
        sub->setObjectName(QStringLiteral("subPreview"));
        properties_ = new frmProperties(*this);
        // CustomizeWindowHint drops the default title bar buttons, which leaves a title but no
        // close button, so properties_ is not closed from its title bar.
        QMdiSubWindow* side = area_->addSubWindow(properties_, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        side->setObjectName(QStringLiteral("subProperties"));
        side->show();
        preview_->Form_Load();
        sub->adjustSize();
        sub->show();
        FormPosition();
        PreviewShown = true;
    }
    if (shown) preview_->RefreshSkin();
    if (preview_->parentWidget()) preview_->parentWidget()->adjustSize();
    for (QAction* on : {mnuSave_, mnuViewEdit_, mnuReLoad_, mnuAddSkin_, mnuDefaultSkin_}) on->setEnabled(true);
    mnuPanels_->setEnabled(true);
}

// True when the caller may drop the open skin: there is none, it has no changes, the user answered
// No, or the user answered Yes and the save went through.
bool mdiMain::MayDiscard() {
    if (!skin_ || !modified_) return true;
    const auto answer = platform::ShowMessage(fromQt(texts_(txtUnsavedAsk)), fromQt(texts_(txtCaption)),
                                              platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::No) return true;
    if (answer != platform::MessageAnswer::Yes) return false;
    mnuSave_Click();
    // The save command returns nothing, so the flag tells the outcome. A cancelled file dialog or
    // a failed write leaves it set, and the caller then stops instead of losing the changes.
    return !modified_;
}

void mdiMain::mnuSkinNew_Click() {
    frmSkinNew dialog(texts_, this);
    dialog.exec();
    if (!dialog.Accepted()) return;
    if (!MayDiscard()) return;
    NewSkin(dialog.Version());
}

// Replaces the open skin without asking, so a caller has to go through MayDiscard first. The
// version is cut to one byte: it must lie in 0 to 255, as 256 would become 0.
void mdiMain::NewSkin(int version) {
    skin_ = std::make_shared<EditableSkin>(settings_, language_);
    skin_->Version(static_cast<std::uint8_t>(version));
    // A version 4 skin stays as constructed, while a version 5 skin gets the defaults.
    if (version >= 5) FillNewSkinDefaults(*skin_);
    modified_ = false;
    SkinReplaced();
}

QString mdiMain::SkinsFolder() const {
    const std::string setting = settings_->GetSettingString(commonkit::HKEY_CURRENT_USER,
                                                            "Software\\Tallix\\Settings\\Skins", "");
    // The candidates are tried in order and the first existing folder wins. If none exists the
    // last one is returned anyway, so the result may name a folder that is not there. The
    // error_code form makes an unreadable path count as no folder instead of throwing.
    const auto folders = commonkit::SkinsFolderCandidates(setting);
    std::error_code ec;
    for (const fs::path& folder : folders)
        if (fs::is_directory(folder, ec)) return toQt(folder.string());
    return toQt(folders.back().string());
}

void mdiMain::mnuSkinOpen_Click() {
    dialog_.DialogTitle(fromQt(texts_(txtOpenTitle)));
    dialog_.Filter(fromQt(texts_(txtSkinFilter)));
    dialog_.InitDir(fromQt(SkinsFolder()));
    dialog_.ShowOpen();
    if (dialog_.FileName().empty()) return;
    OpenSkinFile(dialog_.FileName());
}

// Returns true only when the file has become the open skin. It is read into a separate object, so
// a missing file, a load error or a cancelled question leaves the current skin and its changes
// untouched.
bool mdiMain::OpenSkinFile(const std::string& file) {
    auto fresh = std::make_shared<EditableSkin>(settings_, language_);
    try {
        fresh->LoadSkinFile(file);
    } catch (const platform::RuntimeError&) {
        Tell(texts_(txtFileNotFound) + QLatin1Char('\n') + toQt(file), texts_(txtLoadErrorTitle));
        return false;
    }
    if (!fresh->ErrorsLoad()) {
        Tell(toQt(fresh->ErrorsMessage()), texts_(txtLoadErrorTitle));
        return false;
    }
    // Asked only once the new file has loaded, so the user is not made to decide about unsaved
    // changes for a file that cannot be opened.
    if (!MayDiscard()) return false;
    skin_ = std::move(fresh);
    modified_ = false;
    SkinReplaced();
    return true;
}

// Always asks for a file name. A skin that already lies below the data folder is offered its own
// file; one from elsewhere is offered a new file in the data folder's Skins, so a skin named Night
// starts as "Skins/Night.tsk". If its name is not usable, the name field starts empty.
void mdiMain::mnuSave_Click() {
    if (!skin_) return;
    const fs::path data = platform::DataDir();
    const fs::path current(skin_->FileName());
    fs::path folder = data / "Skins";
    std::string start;
    if (!current.empty() && Below(data, current)) {
        folder = current.parent_path();
        start = current.string();
    } else if (UsableSkinName(skin_->NameOf())) {
        start = (folder / (skin_->NameOf() + ".tsk")).string();
    }
    // The folder is made before the dialog opens, because the dialog is told to start in it.
    platform::EnsureDir(folder);
    dialog_.DialogTitle(fromQt(texts_(txtSaveTitle)));
    dialog_.Filter(fromQt(texts_(txtSkinFilter)));
    dialog_.flags(commonkit::cdlOFNOverwritePrompt);
    dialog_.InitDir(folder.string());
    dialog_.FileName(start);
    dialog_.ShowSave();
    if (dialog_.FileName().empty()) return;
    SaveSkinFile(dialog_.FileName());
}

bool mdiMain::SaveSkinFile(const std::string& file) {
    if (!skin_) return false;
    // A skin saved into another folder than its preview picture's gets a picture of its own,
    // titled with its own name, in place of the other skin's.
    std::error_code ec;
    const fs::path target = fs::absolute(file, ec).lexically_normal();
    const fs::path viewFolder = skin_->View().empty() ? fs::path() : fs::path(skin_->View()).parent_path();
    // A picture is made when the skin has none, when its folder is gone, or when that folder is
    // not the target's. equivalent compares the real folders, so two spellings of one path count
    // as the same; on an error, such as a target folder not yet made, it gives false and a picture
    // is made. ec is tested first because the later calls overwrite it.
    if (preview_ && !ec && (viewFolder.empty() || !fs::exists(viewFolder, ec) ||
                            !fs::equivalent(viewFolder, target.parent_path(), ec))) {
        const QImage old(QString::fromStdString(skin_->View()));
        // The new picture takes the old one's size if that can still be read; otherwise an empty
        // size is passed. Saving to "b/Night.tsk" titles it "Night" and writes "b/View.png".
        const QImage thumbnail = preview_->Thumbnail(toQt(target.stem().string()), old.isNull() ? QSize() : old.size());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const fs::path picture = target.parent_path() / "View.png";
        std::string error;
        // Each step runs only if the one before worked, and the skin points to the new picture
        // only after it is on disk. If a step fails the skin keeps its old picture path and is
        // still saved. This comes before SaveSkin so that the save sees the new path.
        if (!thumbnail.isNull() && thumbnail.save(&buffer, "PNG") && platform::EnsureDir(picture.parent_path()) &&
            platform::WriteFileAtomic(picture, std::string(png.constData(), static_cast<std::size_t>(png.size())), &error))
            skin_->View(picture.string());
    }
    const SaveResult result = skin_->SaveSkin(file);
    if (!result.ok) {
        Tell(texts_(txtSaveFailed) + QLatin1Char('\n') + toQt(result.error), texts_(txtCaption));
        return false;
    }
    // Cleared only after a successful write; MayDiscard relies on the flag staying set after a
    // failure.
    modified_ = false;
    return true;
}

// Goes through closeEvent, so leaving by the menu asks about unsaved changes just as closing the
// window does.
void mdiMain::mnuExit_Click() { close(); }

void mdiMain::closeEvent(QCloseEvent* event) {
    if (MayDiscard()) event->accept();
    else event->ignore();
}

void mdiMain::mnuViewEdit_Click() {
    // Qt has already flipped the check mark when this handler runs, so the mark is read as the new
    // state.
    EditMode = mnuViewEdit_->isChecked();
    if (preview_) preview_->ShowEditMode(EditMode);
}

void mdiMain::mnuReLoad_Click() {
    if (preview_ && skin_) {
        preview_->LoadViewSkin();
        // The layout is taken after LoadViewSkin, so the skin receives the reloaded preview's
        // layout and not the one from before.
        ChangeSkin(preview_->Layout(), *skin_);
        // The preview's own flag is carried over to the skin's before it is cleared below;
        // otherwise MayDiscard would not ask about those changes.
        if (PreviewModified) modified_ = true;
    }
    PreviewModified = false;
}

// Puts the open skin on the skin list after a series of checks: the user agrees, the name is
// usable, the name is not listed yet, and the file is up to date. The skin's path is changed only
// once they have all passed.
void mdiMain::mnuAddSkin_Click() {
    if (!skin_) return;
    if (platform::ShowMessage(fromQt(texts_(txtAddAsk)), fromQt(texts_(txtAskTitle)), platform::MessageButtons::YesNo,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
        return;
    if (!UsableSkinName(skin_->NameOf())) {
        Tell(texts_(txtBadName) + QLatin1Char('\n') + toQt(skin_->NameOf()), texts_(txtCaption));
        return;
    }
    SkinList list(store_);
    // Find gives 0 for a name that is not on the list, so any other result means the name is
    // taken.
    if (list.Find(skin_->NameOf()) != 0) {
        Tell(texts_(txtAlreadyListed) + QLatin1Char('\n') + texts_(txtAlreadyListedName).arg(toQt(skin_->NameOf())),
             texts_(txtAlreadyListedTitle));
        return;
    }
    // The calculator reads the skin from its file, so the file must hold the skin as it is now.
    if (skin_->FileName().empty() || modified_) {
        Tell(texts_(txtSaveFirst), texts_(txtCaption));
        return;
    }
    skin_->SkinPath(list.PathOf(skin_->FileName()));
    if (list.Add(*skin_) == SkinListOutcome::WriteFailed) Tell(texts_(txtListWriteFailed), texts_(txtCaption));
}

void mdiMain::mnuDefaultSkin_Click() {
    if (!skin_) return;
    if (platform::ShowMessage(fromQt(texts_(txtCurrentAsk)), fromQt(texts_(txtAskTitle)), platform::MessageButtons::YesNo,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
        return;
    // The skin is looked up by name, so it has to be on the list already. Success falls to the
    // default case and is not announced.
    switch (SkinList(store_).MakeCurrent(skin_->NameOf())) {
        case SkinListOutcome::NotListed:
            Tell(texts_(txtNotListed1) + QStringLiteral("\r\n") + texts_(txtNotListed2), texts_(txtNotListedTitle));
            break;
        case SkinListOutcome::BadName:
            Tell(texts_(txtBadName) + QLatin1Char('\n') + toQt(skin_->NameOf()), texts_(txtCaption));
            break;
        case SkinListOutcome::WriteFailed: Tell(texts_(txtListWriteFailed), texts_(txtCaption)); break;
        default: break;
    }
}

// The program is expected beside the editor's own executable. One message covers both a missing or
// non-executable file and a failed start, and it shows the full path that was tried.
void mdiMain::mnuRunTallixPro_Click() {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tallixp");
    if (!QFileInfo(program).isExecutable() || !startProgram_(program, {}))
        Tell(texts_(txtStartFailed) + QLatin1Char('\n') + program, texts_(txtCaption));
}

void mdiMain::mnuHelpGo_Click() {
    const fs::path file = platform::FindReadable(fromQt(texts_(txtHelpFile)));
    std::error_code ec;
    // The check for a regular file comes first, so a missing file or a folder is reported here and
    // not handed to the desktop.
    if (!fs::is_regular_file(file, ec) || !openDocument_(toQt(file.string())))
        Tell(texts_(txtHelpFailed) + QLatin1Char('\n') + toQt(file.string()), texts_(txtCaption));
}

void mdiMain::mnuAbout_Click() {
    components::AboutInfo info;
    info.Title = QStringLiteral("Skinforge");
    info.Caption = texts_(txtAboutCaption).arg(info.Title);
    info.Major = 0;
    info.Minor = 1;
    info.Revision = 2;
    info.Description = texts_(txtAboutComments);
    info.Icon = windowIcon();
    info.OkText = texts_(txtOK);
    components::frmAbout::Show(this, info);
}

}  // namespace skinforge
