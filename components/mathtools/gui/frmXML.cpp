/*
 * Shows an XML document as a tree of nodes, with the attributes or the text of the chosen node
 * beside it, and passes the user's edits to editor_, which holds the document. Menu items, toolbar
 * buttons and Ctrl+S lead to the same command methods; these ask through the dialog callbacks,
 * change the document first and then bring the tree or the attribute list in line. The shared
 * state is editor_.CurrentKey: a click on a node sets it, the commands work on the node it names,
 * and tree items carry the same keys. Form_Load follows construction to put in the language's
 * captions and open a pending start file.
 */
#include "components/mathtools/gui/frmXML.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <unordered_map>

#include "commonkit/xml/XMLContainer.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/DesignMenu.h"
#include "components/shared/gui/DialogFolder.h"
#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/mathtools/gui/XmlIcons.h"
#include "components/mathtools/gui/frmXMLAssociate.h"
#include "components/mathtools/gui/frmXMLVariables.h"
#include "components/mathtools/xml/XmlAssociation.h"
#include "platform/Twips.h"

namespace mathtools {

namespace {

using platform::PixelsToTwips;
using platform::TwipsToPixels;

// On tree items this role holds the node's key. On attribute rows it holds the name the document
// knows, so that an edited name can be compared with it and put back.
constexpr int kKeyRole = Qt::UserRole;
constexpr const char* kFilter = "XML (*.xml)";

using components::MenuEntry;

// The design captions; the language file's Menu list replaces them by control name.
const MenuEntry kFileMenu[] = {{"mnuNew", "&Новый", "Ctrl+N"},     {"mnuOpen", "&Открыть", "Ctrl+O"},
                               {"mnuSave", "&Сохранить", "Ctrl+S"}, {"mnuR3", "-", ""},
                               {"mnuAssociate", "Ассоциации...", ""}, {"mnuR1", "-", ""},
                               {"mnuExit", "В&ыход", ""}};
const MenuEntry kEditMenu[] = {{"mnuPaste", "Копировать", "Ctrl+C"}, {"mnuFont", "Шрифт", ""}};
const MenuEntry kTagMenu[] = {{"mnuAddTag", "Добавить", ""},          {"mnuTagEdit", "Править", ""},
                              {"mnuDeleteTag", "Удалить", ""},        {"mnuR2", "-", ""},
                              {"mnuAddVar", "Добавить параметр", ""}, {"mnuEditVar", "Править параметр", ""},
                              {"mnuDeleteVar", "Удалить параметр", ""}};
const MenuEntry kDataMenu[] = {{"mnuInsertText", "Вставить внутренний текст", ""},
                               {"mnuInsertCDATA", "Вставить CDATA", ""}};
// Each string serves as the icon's name, the action's object name, the key of its tooltip in the
// language file and the key that tlbMain_ButtonClick looks up, so a change here must be made there
// too.
const char* const kToolKeys[] = {"NewFile", "OpenFile", "SaveFile", "TagAdd", "TagEdit",
                                 "TagDel",  "AttributeAdd", "AttributeEdit", "AttributeDel"};

// These three kinds are edited in the text box; for a tag or the root the attribute list is shown
// instead.
bool IsTextKind(NodeKind k) { return k == NodeKind::Text || k == NodeKind::CDATA || k == NodeKind::BinText; }

}  // namespace

// The menus are made before the command table is walked, since the table finds its actions by
// object name. The last part fills the dialog callbacks, through which the commands ask for files,
// names, fonts and colours.
frmXML::frmXML(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
    setObjectName("frmXML");
    setWindowTitle(QString::fromUtf8("Редактор XML-документов"));

    auto addMenu = [&](const char* name, const char* caption, const auto& entries) {
        return components::AddDesignMenu(menuBar(), name, caption, entries);
    };
    addMenu("mnuFile", "&Файл", kFileMenu);
    addMenu("mnuEdit", "Правка", kEditMenu);
    mnuTag_ = addMenu("mnuTag", "Т&ег", kTagMenu);
    addMenu("mnuData", "Да&нные", kDataMenu);
    // The names must match those in the menu arrays: a command whose action is not found stays
    // unconnected. mnuPaste is absent because it is wired further down, straight to the text box's
    // copy.
    const std::pair<const char*, void (frmXML::*)()> commands[] = {
        {"mnuNew", &frmXML::mnuNew_Click},           {"mnuOpen", &frmXML::mnuOpen_Click},
        {"mnuSave", &frmXML::mnuSave_Click},         {"mnuAssociate", &frmXML::mnuAssociate_Click},
        {"mnuExit", &frmXML::mnuExit_Click},         {"mnuFont", &frmXML::mnuFont_Click},
        {"mnuAddTag", &frmXML::mnuAddTag_Click},     {"mnuTagEdit", &frmXML::mnuTagEdit_Click},
        {"mnuDeleteTag", &frmXML::mnuDeleteTag_Click}, {"mnuAddVar", &frmXML::mnuAddVar_Click},
        {"mnuEditVar", &frmXML::mnuEditVar_Click},   {"mnuDeleteVar", &frmXML::mnuDeleteVar_Click},
        {"mnuInsertText", &frmXML::mnuInsertText_Click}, {"mnuInsertCDATA", &frmXML::mnuInsertCDATA_Click}};
    for (const auto& [name, slot] : commands) {
        auto* a = findChild<QAction*>(name);
        connect(a, &QAction::triggered, this, slot);
    }
    // The menu shows Ctrl+S beside Save, but the keys write an opened file in place: the
    // menu item's own shortcut only answers inside its menu.
    findChild<QAction*>("mnuSave")->setShortcutContext(Qt::WidgetShortcut);
    auto* saveInPlace = new QAction(this);
    // The name must not begin with "mnu", or LangLoad would look for a caption for it in the menu
    // list.
    saveInPlace->setObjectName("actSaveInPlace");
    saveInPlace->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // Qt triggers neither of two actions that answer the same key in the same window, so only this
    // one may take Ctrl+S window-wide.
    saveInPlace->setShortcutContext(Qt::WindowShortcut);
    addAction(saveInPlace);
    connect(saveInPlace, &QAction::triggered, this, &frmXML::SaveInPlace);

    central_ = new QWidget(this);
    setCentralWidget(central_);
    clbMain_ = new QWidget(central_);
    clbMain_->setObjectName("clbMain");
    tlbMain_ = new QToolBar(clbMain_);
    tlbMain_->setObjectName("tlbMain");
    tlbMain_->setIconSize(QSize(24, 24));
    for (const char* key : kToolKeys) {
        QAction* a = tlbMain_->addAction(XmlToolIcon(key), QString());
        a->setObjectName(key);
        // The lambda copies only the pointer, which stays valid because the keys are string
        // literals.
        connect(a, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
        if (std::string(key) == "SaveFile" || std::string(key) == "TagDel") tlbMain_->addSeparator();
    }
    // The height comes from the toolbar's size hint, so the buttons must have been added by now.
    // The 4 extra pixels leave 2 above the toolbar and 2 below it.
    clbMain_->setGeometry(4, 2, 600, tlbMain_->sizeHint().height() + 4);
    tlbMain_->setGeometry(0, 2, 600, tlbMain_->sizeHint().height());

    // The 10 by 10 size of the three frames is a placeholder; Layout gives the real sizes at each
    // resize but keeps this frame's left edge.
    fraTags_ = MakeFrame(central_, "fraTags", 4, 0, 10, 10);
    tvwTags_ = new QTreeWidget(fraTags_);
    tvwTags_->setObjectName("tvwTags");
    tvwTags_->setHeaderHidden(true);
    tvwTags_->setColumnCount(1);
    tvwTags_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Layout counts on this inset: the 300 twips it takes off the frame's width are 150 on the
    // left and 150 on the right.
    tvwTags_->move(TwipsToPixels(150), TwipsToPixels(300));

    fraAttributes_ = MakeFrame(central_, "fraAttributes", 0, 0, 10, 10);
    lvwAttributes_ = new QTreeWidget(fraAttributes_);
    lvwAttributes_->setObjectName("lvwAttributes");
    lvwAttributes_->setColumnCount(2);
    lvwAttributes_->setRootIsDecorated(false);
    lvwAttributes_->setHeaderLabels({QString::fromUtf8("Параметр"), QString::fromUtf8("Значение")});
    // A double click is left out of the edit triggers because it opens the attribute dialog
    // through mnuEditVar_Click.
    lvwAttributes_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lvwAttributes_->move(TwipsToPixels(150), TwipsToPixels(300));

    fraText_ = MakeFrame(central_, "fraText", 0, 0, 10, 10);
    txtText_ = new QPlainTextEdit(fraText_);
    txtText_->setObjectName("txtText");
    txtText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text frame lies over the attribute frame: only one of them shows, so their captions
    // never overlap; until a text node is clicked its box takes no typing that would be lost.
    fraText_->raise();
    ShowText(true);

    // The key is passed on rather than the item, so that code without an item at hand, such as
    // mnuDeleteTag_Click, can choose a node in the same way.
    connect(tvwTags_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { tvwTags_NodeClick(item->data(0, kKeyRole).toString().toStdString()); });
    connect(tvwTags_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { tvwTags_NodeClick(item->data(0, kKeyRole).toString().toStdString()); });
    connect(tvwTags_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The commands in this menu act on CurrentKey, not on the point clicked, so the menu stays
        // shut until a node has been chosen.
        if (!editor_.CurrentKey.empty()) mnuTag_->popup(tvwTags_->viewport()->mapToGlobal(at));
    });
    connect(lvwAttributes_, &QTreeWidget::itemDoubleClicked, this, [this] { mnuEditVar_Click(); });
    // This signal also comes when the program fills or corrects a row, not only after typing;
    // filling_ and a signal blocker keep those changes from being taken for a rename.
    connect(lvwAttributes_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column == 0) lvwAttributes_AfterLabelEdit(row);
    });
    connect(txtText_, &QPlainTextEdit::textChanged, this, &frmXML::txtText_Change);
    connect(findChild<QAction*>("mnuPaste"), &QAction::triggered, txtText_, &QPlainTextEdit::copy);

    // A cancelled file dialog gives an empty string, which the callers take as no choice.
    AskOpenFile = [this](const QString& title, const QString& start) {
        return QFileDialog::getOpenFileName(this, title, start, kFilter).toStdString();
    };
    AskSaveFile = [this](const QString& title, const QString& start) {
        // The dialog asks before it replaces an existing file.
        return QFileDialog::getSaveFileName(this, title, start, kFilter).toStdString();
    };
    // Cancel gives nullopt, while OK on an empty box gives an empty string, so a caller can tell
    // the two apart.
    InputBox = [this](const QString& prompt, const QString& title, const QString& text) -> std::optional<std::string> {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, text, &ok);
        if (!ok) return std::nullopt;
        return answer.toStdString();
    };
    // The dialog gets the caller's own x by reference, and exec returns only when it is closed, so
    // the caller can read the answer from x straight afterwards.
    ShowVariables = [this](AttrExchange& x) {
        frmXMLVariables dialog(p_, x, this);
        dialog.Form_Load();
        dialog.exec();
    };
    AskFont = [this](const QFont& now) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, now, this);
        if (!ok) return std::nullopt;
        return font;
    };
    AskColour = [this](const QColor& now, const QString& title) -> std::optional<QColor> {
        const QColor colour = QColorDialog::getColor(now, this, title);
        if (!colour.isValid()) return std::nullopt;
        return colour;
    };
    ShowAssociate = [this] {
        // Declared before the dialog, the association is destroyed after it and so outlives the
        // reference the dialog is given.
        const auto association = UserXmlAssociation(p_);
        frmXMLAssociate dialog(p_, *association, this);
        dialog.Form_Load();
        dialog.exec();
    };

    resize(TwipsToPixels(9105), TwipsToPixels(6240));
    components::CentreOnScreen(*this);
}

// The text is fetched at each call and not kept, so it follows the list that is current. The
// numbers used throughout this window are places in that list: 9, for example, is the question
// before a tag is deleted.
std::string frmXML::Entry(long long i) const { return p_.Language.xmlEditor()->Current()->Item(i); }

void frmXML::Form_Load() {
    LangLoad();
    // With a start file pending, mnuOpen_Click takes the name from p_ and shows no file dialog.
    if (p_.StartFilePending) mnuOpen_Click();
}

// Replaces the design captions by those of the language file, matching menu items and buttons by
// object name. An action with no entry in the file keeps the text it has.
void frmXML::LangLoad() {
    auto& lang = *p_.Language.xmlEditor();
    setWindowTitle(toQt(Entry(1)));
    fraTags_->setTitle(toQt(Entry(2)));
    fraAttributes_->setTitle(toQt(Entry(3)));
    fraText_->setTitle(toQt(Entry(4)));
    // If the first heading is missing from the language list, both design headings stay.
    if (!Entry(16).empty()) lvwAttributes_->setHeaderLabels({toQt(Entry(16)), toQt(Entry(17))});
    const commonkit::MenuItem& menu = *lang.Menu();
    for (QAction* a : findChildren<QAction*>()) {
        const std::string name = a->objectName().toStdString();
        // The search also returns the toolbar's actions and actSaveInPlace, which have no place in
        // the menu list.
        if (name.rfind("mnu", 0) != 0) continue;
        // The language lists count from 1, so the loop runs up to and including Count().
        for (std::size_t i = 1; i <= menu.Count(); ++i)
            if (menu.Key(static_cast<long long>(i)) == name) {
                a->setText(toQt(menu.Item(name)));
                break;
            }
    }
    const StringList& tools = *lang.ToolBar();
    for (std::size_t i = 1; i <= tools.Count(); ++i)
        if (QAction* a = tlbMain_->findChild<QAction*>(toQt(tools.Key(static_cast<long long>(i)))))
            a->setToolTip(toQt(tools.Item(static_cast<long long>(i))));
}

void frmXML::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Layout();
}

// Works in twips and shares the width out as 35% for the tree and 62% for the attributes: at 9105
// twips that is about 3187 and 5645, with some 273 left over. A size that would come out at zero
// or less is not set, so in a very small window the parts keep their last size.
void frmXML::Layout() {
    const double w = PixelsToTwips(width()), h = PixelsToTwips(height());
    auto px = [](double twips) { return TwipsToPixels(twips); };
    if (w - 300 > 0) {
        clbMain_->resize(px(w - 300), clbMain_->height());
        tlbMain_->resize(px(w - 300), tlbMain_->height());
    }
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get below it.
    const int top = clbMain_->geometry().bottom() + 1 + px(100);
    fraTags_->setGeometry(fraTags_->x(), top, px(w * 0.35), fraTags_->height());
    if (w * 0.35 - 300 > 0) tvwTags_->resize(px(w * 0.35 - 300), tvwTags_->height());
    if (h - 1400 > 0) {
        fraTags_->resize(fraTags_->width(), px(h - 1400));
        // The tree is 350 twips lower than its frame: 300 for its inset at the top and 50 left
        // free at the bottom. A window 6240 high gives a frame of 4840 and a tree of 4490.
        if (h - 1750 > 0) tvwTags_->resize(tvwTags_->width(), px(h - 1750));
        // The left edge is the right edge of the tag frame, so that frame must have its new width
        // already.
        fraAttributes_->setGeometry(fraTags_->x() + fraTags_->width(), top, px(w * 0.62), px(h - 1400));
    }
    if (w * 0.62 - 300 > 0 && h - 1750 > 0) lvwAttributes_->resize(px(w * 0.62 - 300), px(h - 1750));
    // The text frame and its box copy the attribute side's rectangles, which must therefore be set
    // first; ShowText can then swap the two without moving anything.
    fraText_->setGeometry(fraAttributes_->geometry());
    txtText_->setGeometry(lvwAttributes_->geometry());
}

// Walks the whole tree until a key matches, so the cost grows with the document; loops over many
// nodes use a map instead. Gives nullptr when no item has the key, and callers must check for
// that.
QTreeWidgetItem* frmXML::Node(const std::string& key) const {
    const QString k = toQt(key);
    for (QTreeWidgetItemIterator it(tvwTags_); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == k) return *it;
    return nullptr;
}

// Without a parent the item goes to the top level, with a negative index it goes last among the
// children, otherwise to the given place. The tree or the parent owns the item from then on.
QTreeWidgetItem* frmXML::AddNode(QTreeWidgetItem* parent, const TreeNode& node, int index) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, toQt(node.caption));
    item->setData(0, kKeyRole, toQt(node.key));
    item->setIcon(0, XmlTreeIcon(node.image));
    if (!parent) tvwTags_->addTopLevelItem(item);
    else if (index < 0) parent->addChild(item);
    else parent->insertChild(index, item);
    return item;
}

// The branch is built apart from the view and handed to it whole, which is much faster for
// large documents than adding the nodes one by one to the shown tree.
void frmXML::FillTree() {
    tvwTags_->clear();
    // The first node must be the root, and each parent must come before its children: a parent not
    // yet in the map would be looked up as null, and AddNode would put the child at the top level.
    const std::vector<TreeNode> nodes = DocumentNodes(editor_.Document());
    auto* root = new QTreeWidgetItem;
    root->setText(0, toQt(nodes.front().caption));
    root->setData(0, kKeyRole, toQt(nodes.front().key));
    root->setIcon(0, XmlTreeIcon(nodes.front().image));
    std::unordered_map<std::string, QTreeWidgetItem*> items{{nodes.front().key, root}};
    items.reserve(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i) items[nodes[i].key] = AddNode(items[nodes[i].parentKey], nodes[i]);
    tvwTags_->addTopLevelItem(root);
    root->setExpanded(true);
}

// The children of the tag's node made anew from the document, so their keys are the tags'
// positions again; the branches that were open stay open.
void frmXML::RebuildBranch(const std::string& key) {
    QTreeWidgetItem* item = Node(key);
    const ResolvedNode node = ResolveKey(editor_.Document(), key);
    // Only a tag that is shown in the tree can be rebuilt; for any other key nothing changes.
    if (!item || node.kind != NodeKind::Tag) return;
    // Keys are noted, not items, because the items are deleted before the branches are opened
    // again.
    std::vector<std::string> open;
    const std::function<void(QTreeWidgetItem*)> note = [&](QTreeWidgetItem* at) {
        for (int i = 0; i < at->childCount(); ++i) {
            if (at->child(i)->isExpanded()) open.push_back(at->child(i)->data(0, kKeyRole).toString().toStdString());
            note(at->child(i));
        }
    };
    note(item);
    // takeChildren only detaches the items, so they must be deleted here; pointers to them are
    // invalid from this point.
    qDeleteAll(item->takeChildren());
    const std::vector<std::string> parts = KeyParts(key);
    std::vector<TreeNode> nodes;
    FillTagBranch(*node.tag, key, {}, PartPosition(parts.back()), nodes);
    // The first node stands for the tag itself, whose item is kept. Only its icon is renewed, as
    // the tag may have gained or lost children, and the loop below starts at 1.
    item->setIcon(0, XmlTreeIcon(nodes.front().image));
    std::unordered_map<std::string, QTreeWidgetItem*> items{{key, item}};
    for (std::size_t i = 1; i < nodes.size(); ++i) items[nodes[i].key] = AddNode(items[nodes[i].parentKey], nodes[i]);
    for (const std::string& k : open)
        if (const auto found = items.find(k); found != items.end()) found->second->setExpanded(true);
}

// Reads the current node's kind, so CurrentKey must be set before the call. Typing is allowed only
// when the text box shows and a text node is current.
void frmXML::ShowText(bool text) {
    fraText_->setVisible(text);
    fraAttributes_->setVisible(!text);
    const NodeKind kind = editor_.Current().kind;
    txtText_->setReadOnly(!(text && IsTextKind(kind)));
}

// A null list just empties the view. Rows belong to the view as soon as they are made, so each
// change to them sends itemChanged; filling_ must stay set until the last row is done, or filling
// would look like renaming.
void frmXML::ListAttributes(const commonkit::StringList* list) {
    filling_ = true;
    lvwAttributes_->clear();
    for (std::size_t i = 1; list && i <= list->Count(); ++i) {
        auto* row = new QTreeWidgetItem(lvwAttributes_);
        row->setText(0, toQt(list->Key(static_cast<long long>(i))));
        row->setText(1, toQt(list->Item(static_cast<long long>(i))));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        // Keeps the name as the document has it, for lvwAttributes_AfterLabelEdit to compare with.
        row->setData(0, kKeyRole, row->text(0));
    }
    filling_ = false;
}

void frmXML::tvwTags_NodeClick(const std::string& key) {
    // The key must change before the text box is filled: setPlainText sends textChanged, and
    // txtText_Change then writes to the current node. In the other order the new node's text would
    // go to the node just left.
    editor_.CurrentKey = key;
    // Needed when the call comes from code and not from a click; selecting the item does not send
    // itemClicked, so the method is not entered again.
    if (QTreeWidgetItem* item = Node(key)) tvwTags_->setCurrentItem(item);
    const ResolvedNode node = editor_.Current();
    if (node.kind == NodeKind::Root) {
        ShowText(false);
        ListAttributes(editor_.Document().CustomXMLData().get());
    } else if (node.kind == NodeKind::Tag) {
        ShowText(false);
        ListAttributes(node.tag->Attributes().get());
    } else if (IsTextKind(node.kind)) {
        ShowText(true);
        if (const auto text = editor_.NodeText(node)) txtText_->setPlainText(toQt(*text));
    }
}

// Hands over the whole text at each change, so there is no separate step to commit it before a
// save or a click on another node.
void frmXML::txtText_Change() { editor_.WriteBack(txtText_->toPlainText().toStdString()); }

// Asks each time, whether or not there are unsaved changes, and goes on only after Yes.
void frmXML::mnuNew_Click() {
    if (platform::ShowMessage(Entry(12), Entry(13), platform::MessageButtons::YesNo, platform::MessageIcon::Question) !=
        platform::MessageAnswer::Yes)
        return;
    editor_.New();
    // The old items carry keys of the former document, so the tree is remade at once.
    FillTree();
    ListAttributes(nullptr);
    txtText_->setReadOnly(true);
}

void frmXML::mnuOpen_Click() {
    std::string file;
    if (p_.StartFilePending) {
        file = p_.StartFile;
        // Cleared before the file is read, so a start file that fails to open is not tried again
        // and the next Open shows the dialog.
        p_.StartFilePending = false;
    } else {
        // Unsaved changes are dealt with before a file is chosen; staying with the document ends
        // the command here.
        if (editor_.Modified && !SaveAsked()) return;
        file = AskOpenFile(toQt(Entry(14)), toQt(components::DialogFolder(lastFolder_)));
        components::KeepDialogFolder(lastFolder_, file);
        if (file.empty()) return;
    }
    // On either failure below the method returns before the tree and lastFile_ are touched.
    const auto result = editor_.Open(file);
    const StringList& t = *p_.Language.xmlEditor()->Current();
    if (result.failure == XmlDocumentEditor::OpenFailure::NotFound) {
        platform::ShowMessage(t.Item(30) + "\r\n" + file, t.Item(32), platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
        return;
    }
    if (result.failure == XmlDocumentEditor::OpenFailure::NotRead) {
        platform::ShowMessage(t.Item(31) + "\r\n" + result.detail, t.Item(32), platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
        return;
    }
    lastFile_ = file;
    FillTree();
    ListAttributes(nullptr);
    // Clearing the box sends textChanged, which would write the empty text back through the
    // editor.
    const QSignalBlocker quiet(txtText_);
    txtText_->clear();
    txtText_->setReadOnly(true);
}

// The menu item asks for a name each time, while Ctrl+S and the toolbar button go through
// SaveInPlace.
void frmXML::mnuSave_Click() {
    const std::string file = AskSaveFile(toQt(Entry(15)), SaveStart());
    if (!file.empty()) WriteTo(file);
}

QString frmXML::SaveStart() const {
    // The file last opened or saved, else the folder of the last file chosen, Documents or home.
    return toQt(lastFile_.empty() ? components::DialogFolder(lastFolder_) : lastFile_);
}

void frmXML::SaveInPlace() {
    // A document that has a file is written back to it; only a new one asks for a name.
    const std::string file = editor_.FilePath.empty() ? AskSaveFile(toQt(Entry(15)), SaveStart()) : editor_.FilePath;
    if (!file.empty()) WriteTo(file);
}

// Both ways of saving end here. If the editor reports parts that would not be kept, they are
// listed, and the file is written only after Yes.
void frmXML::WriteTo(const std::string& file) {
    const auto lost = editor_.NotKept();
    if (!lost.empty()) {
        std::string list;
        for (const NotKeptItem& item : lost) {
            const long long word = item.kind == NotKeptItem::TopLevelTag ? 20 : item.kind == NotKeptItem::InnerText ? 21 : 22;
            // One line for each item, giving the tag's name, its key and the word for what is
            // lost; the line break goes in front of each item but the first.
            list += (list.empty() ? "" : "\r\n") + ("<" + item.tagName + "> (" + item.key + "): " + Entry(word));
        }
        std::string question = Entry(19);
        // The question is filled with a marker character, and the list then replaces the marker,
        // so FillQuestion never works on text that comes from the document. Without a marker in
        // the result, the question is shown without the list.
        question = FillQuestion(question, "\x01");
        const std::size_t at = question.find('\x01');
        if (at != std::string::npos) question.replace(at, 1, list);
        if (platform::ShowMessage(question, Entry(1), platform::MessageButtons::YesNo, platform::MessageIcon::Warning) !=
            platform::MessageAnswer::Yes)
            return;
    }
    components::KeepDialogFolder(lastFolder_, file);
    // A failed save leaves lastFile_ as it was, so the next dialog does not start from a file that
    // was not written.
    if (editor_.Save(file)) lastFile_ = file;
}

// Asks whether to save the changes first; false when the user stays (Cancel, or the save did
// not happen).
bool frmXML::SaveAsked() {
    const auto answer =
        platform::ShowMessage(Entry(18), Entry(1), platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    // No means the changes may be lost, so the caller goes on.
    if (answer == platform::MessageAnswer::No) return true;
    if (answer != platform::MessageAnswer::Yes) return false;
    SaveInPlace();
    // SaveInPlace returns nothing, so the editor's flag tells the outcome: it is still set if the
    // file dialog was cancelled or the warning in WriteTo was refused.
    return !editor_.Modified;
}

void frmXML::closeEvent(QCloseEvent* event) {
    if (editor_.Modified && !SaveAsked()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Goes through closeEvent, so leaving by the menu asks about unsaved changes too.
void frmXML::mnuExit_Click() { close(); }

void frmXML::mnuAssociate_Click() { ShowAssociate(); }

void frmXML::mnuFont_Click() {
    const auto font = AskFont(txtText_->font());
    if (!font) return;
    // Set before the colour is asked for, so cancelling the colour dialog still keeps the new
    // font.
    txtText_->setFont(*font);
    QPalette palette = txtText_->palette();
    if (const auto colour = AskColour(palette.color(QPalette::Text), toQt(Entry(33)))) {
        palette.setColor(QPalette::Text, *colour);
        txtText_->setPalette(palette);
    }
}

void frmXML::tlbMain_ButtonClick(const QString& key) {
    const std::pair<const char*, void (frmXML::*)()> buttons[] = {
        {"NewFile", &frmXML::mnuNew_Click},           {"OpenFile", &frmXML::mnuOpen_Click},
        {"SaveFile", &frmXML::SaveInPlace},           {"TagAdd", &frmXML::mnuAddTag_Click},
        {"TagEdit", &frmXML::mnuTagEdit_Click},       {"TagDel", &frmXML::mnuDeleteTag_Click},
        {"AttributeAdd", &frmXML::mnuAddVar_Click},   {"AttributeEdit", &frmXML::mnuEditVar_Click},
        {"AttributeDel", &frmXML::mnuDeleteVar_Click}};
    for (const auto& [k, command] : buttons)
        if (key == QLatin1String(k)) (this->*command)();
}

void frmXML::mnuAddTag_Click() {
    const ResolvedNode node = editor_.Current();
    // A text node cannot take a child tag, and the user is told so; for any other node that is not
    // a tag the command just ends.
    if (IsTextKind(node.kind)) {
        platform::ShowMessage(Entry(5), Entry(6), platform::MessageButtons::OK, platform::MessageIcon::Critical);
        return;
    }
    if (node.kind != NodeKind::Tag) return;
    const auto answer = InputBox(toQt(Entry(7)), toQt(Entry(8)), "newtag");
    if (!answer || answer->empty()) return;
    const auto added = editor_.AddTag(*answer);
    QTreeWidgetItem* parent = Node(editor_.CurrentKey);
    if (!added || !parent) return;
    AddNode(parent, *added);
    // Only the new child is added and the branch is not rebuilt, so the parent's icon has to be
    // changed here.
    parent->setIcon(0, XmlTreeIcon(3));
    parent->setExpanded(true);
}

void frmXML::mnuTagEdit_Click() {
    const ResolvedNode node = editor_.Current();
    if (node.kind != NodeKind::Tag) return;
    const auto answer = InputBox(toQt(Entry(7)), toQt(Entry(7)), toQt(node.tag->TagName()));
    if (!answer || !editor_.RenameTag(*answer)) return;
    // Renaming leaves the key alone, so the item is still found under CurrentKey and needs only a
    // new caption.
    if (QTreeWidgetItem* item = Node(editor_.CurrentKey)) item->setText(0, toQt(*answer));
}

// The target is fixed before the question is asked. After the deletion only its parentKey is used,
// since its tag no longer belongs to the document.
void frmXML::mnuDeleteTag_Click() {
    const auto target = editor_.DeletionTarget();
    if (!target) return;
    if (platform::ShowMessage(FillQuestion(Entry(9), target->tag->TagName()), Entry(10), platform::MessageButtons::YesNo,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
        return;
    if (!editor_.DeleteTag(*target)) return;
    // Keys hold positions, so the tags after the deleted one move up: of three, the third becomes
    // the second. That is why the whole branch is remade and not just one item removed.
    RebuildBranch(target->parentKey);
    // CurrentKey may still name the deleted tag, so the parent becomes the current node.
    tvwTags_NodeClick(target->parentKey);
}

void frmXML::mnuInsertText_Click() {
    const auto inserted = editor_.InsertText();
    QTreeWidgetItem* item = Node(editor_.CurrentKey);
    if (!inserted || !item) return;
    // The flag in second tells whether a new node came into being; if not, the item is already in
    // the tree and the branch is only opened.
    if (inserted->second) AddNode(item, {inserted->first, editor_.CurrentKey, "Text", 4}, 0);
    item->setExpanded(true);
}

void frmXML::mnuInsertCDATA_Click() {
    const auto inserted = editor_.InsertCDATA();
    QTreeWidgetItem* item = Node(editor_.CurrentKey);
    if (!inserted || !item) return;
    // A text node, if there is one, stays first and CDATA follows it at index 1; otherwise CDATA
    // goes to 0. The key is checked as well because a tag could also have the caption "Text".
    const bool afterText = item->childCount() > 0 && item->child(0)->text(0) == "Text" &&
                           item->child(0)->data(0, kKeyRole).toString().endsWith("\\<text>");
    if (inserted->second) AddNode(item, {inserted->first, editor_.CurrentKey, "CDATA", 4}, afterText ? 1 : 0);
    item->setExpanded(true);
}

void frmXML::mnuAddVar_Click() {
    if (editor_.Current().kind != NodeKind::Tag) return;
    AttrExchange x;
    x.AttrEditMode = false;
    ShowVariables(x);
    // The list is renewed only if the dialog was accepted and the editor took the attribute.
    if (!x.AttrAccepted || !editor_.AddAttribute(x.AttrName, x.AttrValue)) return;
    ListAttributes(editor_.CurrentAttributes());
}

void frmXML::mnuEditVar_Click() {
    QTreeWidgetItem* row = lvwAttributes_->currentItem();
    if (editor_.Current().kind != NodeKind::Tag || !row) return;
    // Rows count from 0 and attributes from 1: the third row has index 2 and gives r = 3, and the
    // last line of the method turns it back into 2.
    const std::size_t r = static_cast<std::size_t>(lvwAttributes_->indexOfTopLevelItem(row)) + 1;
    const std::size_t i = editor_.FindAttribute(r, row->text(0).toStdString());
    const commonkit::StringList& list = *editor_.CurrentAttributes();
    AttrExchange x;
    // Name and value are read from the document rather than from the row.
    x.AttrName = list.Key(static_cast<long long>(i));
    x.AttrValue = list.Item(static_cast<long long>(i));
    x.AttrEditMode = true;
    ShowVariables(x);
    if (!x.AttrAccepted || !editor_.EditAttribute(i, x.AttrName, x.AttrValue)) return;
    ListAttributes(editor_.CurrentAttributes());
    // ListAttributes has deleted the old rows, so row must not be used any more; the selection is
    // restored by its place.
    lvwAttributes_->setCurrentItem(lvwAttributes_->topLevelItem(static_cast<int>(r) - 1));
}

void frmXML::mnuDeleteVar_Click() {
    QTreeWidgetItem* row = lvwAttributes_->currentItem();
    if (editor_.Current().kind != NodeKind::Tag || !row) return;
    const std::size_t r = static_cast<std::size_t>(lvwAttributes_->indexOfTopLevelItem(row)) + 1;
    // The attribute is looked up by the row's place and name together, as in mnuEditVar_Click.
    const std::size_t i = editor_.FindAttribute(r, row->text(0).toStdString());
    if (platform::ShowMessage(Entry(11), Entry(10), platform::MessageButtons::YesNo, platform::MessageIcon::Warning) !=
        platform::MessageAnswer::Yes)
        return;
    editor_.DeleteAttribute(i);
    ListAttributes(editor_.CurrentAttributes());
}

// The name edited in place renames the attribute in the document too; an empty name is refused.
void frmXML::lvwAttributes_AfterLabelEdit(QTreeWidgetItem* row) {
    if (filling_) return;
    const QString before = row->data(0, kKeyRole).toString();
    const QString now = row->text(0);
    // Storing the name under kKeyRole also reports a change in column 0; with equal names there is
    // nothing to rename.
    if (now == before) return;
    // Both setText and setData below would otherwise call this method again.
    const QSignalBlocker quiet(lvwAttributes_);
    const std::size_t r = static_cast<std::size_t>(lvwAttributes_->indexOfTopLevelItem(row)) + 1;
    const std::size_t i = editor_.FindAttribute(r, before.toStdString());
    if (now.isEmpty() || !editor_.EditAttribute(i, now.toStdString(), row->text(1).toStdString())) {
        // The document still has the old name, so the row goes back to it.
        row->setText(0, before);
        return;
    }
    // The next edit is compared with this name: after "id" becomes "key", the attribute has to be
    // looked up as "key".
    row->setData(0, kKeyRole, now);
}

}  // namespace mathtools
