/*
 * Builds the number list control and keeps it in step with model_, which holds the data. A toolbar
 * command asks for a name or value if it needs one, changes the model and ends in RebuildTree,
 * which reloads the rows and restores open folders and selection. User clicks and expansions go
 * the other way, from the tree view to the model, and rebuilding_ mutes the expansion and
 * selection signals that a restore causes itself. The value line is polled by a timer. The child
 * widgets must exist before ConnectModel and ApplyColours run.
 */
#include "tallixp/numlist/gui/TP_NumList.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QGridLayout>
#include <QToolButton>
#include <QTreeView>

#include "controls/imagectl/PropertyBag.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/gui/QtInputBox.h"
#include "tallixp/numlist/gui/ControlArgs.h"
#include "tallixp/numlist/gui/NumListItems.h"
#include "tallixp/numlist/gui/NumListPictures.h"

namespace tallixp {

namespace {

constexpr int kKeyRole = NumListItems::kKeyRole;
// The order sets the place in the toolbar, the first three in the upper row. Each key also names
// the action, its picture and the command in tlbMain_ButtonClick.
constexpr const char* kButtonKeys[] = {"Del", "folder", "number", "ren", "edit", "update"};

}  // namespace

TP_NumList::TP_NumList(NumListShared shared, QWidget* parent) : QWidget(parent), model_(std::move(shared)) {
    setObjectName("TP_NumList");
    // The design size is in twips, 15 to a pixel, which gives 487 by 219 pixels.
    resize(7305 / 15, 3285 / 15);
    setAutoFillBackground(true);
    font_ = AmbientFont();
    MakeTree();
    MakeValueLine();
    MakeToolbar();
    MakeInfoStrip();
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(100);
    connect(tmrMain_, &QTimer::timeout, this, &TP_NumList::tmrMain_Timer);
    tmrMain_->start();

    ConnectModel();
    ApplyColours();
}

void TP_NumList::MakeTree() {
    items_ = new NumListItems(model_.Tree(), this);
    tvwNumbers_ = new QTreeView(this);
    tvwNumbers_->setObjectName("tvwNumbers");
    tvwNumbers_->setGeometry(Twips(0, 0, 7215, 2295));
    tvwNumbers_->setModel(items_);
    tvwNumbers_->setHeaderHidden(true);
    tvwNumbers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Equal row heights spare the view from measuring each row, which matters with very long
    // lists.
    tvwNumbers_->setUniformRowHeights(true);
    tvwNumbers_->setMouseTracking(true);
    // Without tracking, Qt sends move events only while a button is held.
    tvwNumbers_->viewport()->setMouseTracking(true);
    // In a scroll area the viewport gets the mouse events, so the filter sits there and not on the
    // tree itself.
    tvwNumbers_->viewport()->installEventFilter(this);
}

void TP_NumList::MakeValueLine() {
    txtValue_ = new QLineEdit("0", this);
    txtValue_->setObjectName("txtValue");
    txtValue_->setGeometry(Twips(0, 2280, 5895, 375));
    txtValue_->setAlignment(Qt::AlignRight);
    txtValue_->setReadOnly(true);
    QFont valueFont("Times New Roman", 12);
    valueFont.setBold(true);
    txtValue_->setFont(valueFont);
    txtValue_->setMouseTracking(true);
    txtValue_->installEventFilter(this);

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName("hscResult");
    hscResult_->setGeometry(Twips(0, 2640, 5895, 255));
    // The bar has nothing to scroll until the timer sets its range from the value.
    hscResult_->setMaximum(0);
}

void TP_NumList::MakeToolbar() {
    clbMain_ = new QFrame(this);
    clbMain_->setObjectName("clbMain");
    clbMain_->setGeometry(Twips(6000, 2280, 1215, 720));
    clbMain_->setFrameShape(QFrame::StyledPanel);
    tlbMain_ = new QWidget(clbMain_);
    tlbMain_->setObjectName("tlbMain");
    tlbMain_->setGeometry(Twips(30, 30, 1155, 660));
    tlbMain_->setMouseTracking(true);
    tlbMain_->installEventFilter(this);
    // Two rows of three buttons, as the band is high.
    auto* grid = new QGridLayout(tlbMain_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    int slot = 0;
    for (const char* key : kButtonKeys) {
        auto* action = new QAction(NumListToolbarPicture(key), QString(), tlbMain_);
        action->setObjectName(key);
        // The captured key points to a string literal, so it stays valid after the loop. As the
        // action carries the command, triggering it from code works like a click on its button.
        connect(action, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
        auto* button = new QToolButton(tlbMain_);
        button->setObjectName(QString("tlbMain_") + key);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setMouseTracking(true);
        button->installEventFilter(this);
        // Slot 4, "edit", lands in row 1, column 1.
        grid->addWidget(button, slot / 3, slot % 3);
        ++slot;
    }
}

void TP_NumList::MakeInfoStrip() {
    lblInfo_ = new QLabel(QString::fromUtf8(kDefaultInfoCaption), this);
    lblInfo_->setObjectName("lblInfo");
    lblInfo_->setAlignment(Qt::AlignCenter);
    lblInfo_->setAutoFillBackground(true);
    lblSize_ = new QLabel("0", this);
    lblSize_->setObjectName("lblSize");
    lblSize_->setAlignment(Qt::AlignCenter);
    lblSize_->setAutoFillBackground(true);
    // The labels are small: their text sits in the design's 17-pixel strips.
    for (QLabel* label : {lblInfo_, lblSize_}) {
        QFont small = label->font();
        // The size is set before FitInfo, which measures the caption in this font.
        small.setPixelSize(10);
        label->setFont(small);
    }
    FitInfo();
}

void TP_NumList::ConnectModel() {
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { txtValue_->setFocus(); });
    connect(tvwNumbers_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        model_.NodeClick(index.data(kKeyRole).toString().toStdString());
        // The caption is read after NodeClick, so it reflects the click just handled.
        lblSize_->setText(QString::fromStdString(model_.SizeCaption()));
    });
    connect(tvwNumbers_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        // When no row is current the index is invalid and its data empty, so the model gets an
        // empty key. Without the guard, the restore's own signals would be written back as the
        // user's choice.
        if (!rebuilding_) model_.Select(index.data(kKeyRole).toString().toStdString());
    });
    auto picture = [this](const QModelIndex& index, bool expanded) {
        if (rebuilding_) return;
        const std::string key = index.data(kKeyRole).toString().toStdString();
        // The model is told first, so that the repaint asked for on the next line reads the node's
        // state after the change.
        expanded ? model_.Expand(key) : model_.Collapse(key);
        items_->PictureChanged(index);
    };
    connect(tvwNumbers_, &QTreeView::expanded, this, [picture](const QModelIndex& i) { picture(i, true); });
    connect(tvwNumbers_, &QTreeView::collapsed, this, [picture](const QModelIndex& i) { picture(i, false); });
    // Rows handed to the view as it scrolls open where the list holds them open.
    connect(items_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // The old value is saved because rows can arrive in the middle of RebuildTree, when
        // IndexOf extends a folder. Setting plain false at the end would unmute the rest of that
        // rebuild.
        const bool rebuilding = rebuilding_;
        rebuilding_ = true;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = items_->index(row, 0, parent);
            const NumListNode* node = items_->NodeAt(index);
            // Rows of the entries folder have no node and are passed over.
            if (node && node->expanded && !node->children.empty()) tvwNumbers_->setExpanded(index, true);
        }
        rebuilding_ = rebuilding;
    });

    model_.CommitDone = [this] { emit CommitDone(); };
    model_.StartupDone = [this] { emit StartupDone(); };
    model_.FileNameChanged = [this] { emit FileNameChanged(); };
    model_.EndProgram = [] { QApplication::exit(0); };

    InputBox = [this](const std::string& prompt, const std::string& title, const std::string& preset) {
        return QtInputBox(this, prompt, title, preset);
    };
}

void TP_NumList::ApplyColours() {
    QPalette surface = palette();
    surface.setColor(QPalette::Window, platform::SettingColor(backColor_));
    setPalette(surface);
    for (QLabel* label : {lblInfo_, lblSize_}) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, platform::SettingColor(backColor_));
        p.setColor(QPalette::WindowText, platform::SettingColor(foreColor_));
        label->setPalette(p);
    }
}

// A caption longer than its strip (the English one) widens the strip and moves the count along,
// so no letter is clipped at the control's edge.
void TP_NumList::FitInfo() {
    const QRect info = Twips(0, 3000, 1905, 255);
    const QRect size = Twips(1920, 3000, 855, 255);
    const int needed = lblInfo_->fontMetrics().horizontalAdvance(lblInfo_->text()) + 6;
    // The strip is 127 pixels wide. A caption of 144 needs 150 with its margin, so the strip grows
    // by 23 and the count moves from x 128 to 151; a shorter caption gives 0 and keeps the design.
    const int grow = std::max(0, needed - info.width());
    lblInfo_->setGeometry(info.adjusted(0, 0, grow, 0));
    lblSize_->setGeometry(size.translated(grow, 0));
}

void TP_NumList::BackColor(std::uint32_t Value) {
    backColor_ = Value;
    ApplyColours();
    emit PropertyChanged("BackColor");
}

void TP_NumList::ForeColor(std::uint32_t Value) {
    foreColor_ = Value;
    SetControlsForeColor(Value);
    emit PropertyChanged("ForeColor");
}

void TP_NumList::SetControlsForeColor(std::uint32_t color) {
    // The search goes through all levels of children, so the name prefix limits it to the
    // control's own captions.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!label->objectName().startsWith("lbl")) continue;
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, platform::SettingColor(color));
        label->setPalette(p);
    }
}

void TP_NumList::Enabled(bool Value) {
    setEnabled(Value);
    emit PropertyChanged("Enabled");
}

void TP_NumList::BorderStyle(std::int16_t Value) {
    borderStyle_ = Value;
    emit PropertyChanged("BorderStyle");
}

imagectl::FontSpec TP_NumList::AmbientFont() const {
    // The parent's font, or the application's for a control without a parent. It also serves as
    // the default when the font property is read and written.
    return imagectl::ToFontSpec(parentWidget() ? parentWidget()->font() : QApplication::font());
}

void TP_NumList::Font(const imagectl::FontSpec& Value) {
    font_ = Value;
    setFont(imagectl::ToQFont(Value));
    emit PropertyChanged("Font");
}

void TP_NumList::ReadProperties(const imagectl::PropertyBag& bag) {
    // The bag holds signed 32-bit numbers and the colours are unsigned; the casts in both
    // directions keep the bits.
    backColor_ = static_cast<std::uint32_t>(bag.ReadLong("BackColor", static_cast<std::int32_t>(imagectl::kButtonFace)));
    // The labels still get the previous text colour here; SetControlsForeColor gives them the one
    // read next.
    ApplyColours();
    foreColor_ = static_cast<std::uint32_t>(bag.ReadLong("ForeColor", static_cast<std::int32_t>(imagectl::kButtonText)));
    SetControlsForeColor(foreColor_);
    setEnabled(bag.ReadBool("Enabled", true));
    font_ = bag.ReadFont("Font", AmbientFont());
    setFont(imagectl::ToQFont(font_));
    borderStyle_ = bag.ReadInteger("BorderStyle", 0);
    // Only the model's field is set, and the rows are not reloaded here as they are in the
    // FileName setter.
    model_.FileNameField(bag.ReadString("FileName", "0"));
    lblInfo_->setText(QString::fromStdString(bag.ReadString("InfoCaption", kDefaultInfoCaption)));
    // The new caption may need a wider strip, so the layout is measured again after each change of
    // text.
    FitInfo();
    model_.IsNumList(bag.ReadBool("IsNumList", false));
}

void TP_NumList::WriteProperties(imagectl::PropertyBag& bag) const {
    // The defaults repeat those in ReadProperties, and the two sets have to be changed together.
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(imagectl::kButtonFace));
    bag.Write("ForeColor", static_cast<std::int32_t>(foreColor_), static_cast<std::int32_t>(imagectl::kButtonText));
    bag.Write("Enabled", isEnabled(), true);
    bag.Write("Font", font_, AmbientFont());
    bag.Write("BorderStyle", static_cast<std::int32_t>(borderStyle_), 0);
    bag.Write("FileName", model_.FileName(), std::string("0"));
    bag.Write("InfoCaption", InfoCaption(), std::string(kDefaultInfoCaption));
    bag.Write("IsNumList", model_.IsNumList(), false);
}

void TP_NumList::FileName(const std::string& Value) {
    model_.FileName(Value);
    ApplyColours();
    // A newly loaded list starts with one batch in each folder, so row counts from the previous
    // list are not carried over.
    RebuildTree(true);
    emit PropertyChanged("FileName");
}

std::string TP_NumList::InfoCaption() const { return lblInfo_->text().toStdString(); }

void TP_NumList::InfoCaption(const std::string& Value) {
    lblInfo_->setText(QString::fromStdString(Value));
    FitInfo();
    emit PropertyChanged("InfoCaption");
}

void TP_NumList::IsNumList(bool Value) {
    model_.IsNumList(Value);
    emit PropertyChanged("IsNumList");
}

bool TP_NumList::CleanList() {
    const bool result = model_.CleanList();
    RebuildTree(true);
    return result;
}

// The search is by type as well as name, so it finds the action and not its button; an unknown key
// gives null.
QAction* TP_NumList::ToolbarButton(const QString& key) const { return tlbMain_->findChild<QAction*>(key); }

std::string TP_NumList::Ask(const char* key, const char* preset) {
    const NumListModel::Prompt prompt = model_.PromptOf(key);
    // A missing input box and a cancelled one both give an empty string, so the model cannot tell
    // either from an empty answer.
    if (!InputBox) return {};
    return InputBox(prompt.text, prompt.title, preset).value_or(std::string());
}

void TP_NumList::tlbMain_ButtonClick(const QString& key) {
    if (key == "Del") {
        // The question is asked only if the model can delete. Otherwise yes stays true and
        // DeleteNumber is still called, which leaves the outcome to the model.
        bool yes = true;
        if (model_.CanDelete()) {
            const NumListModel::Prompt prompt = model_.PromptOf("flDelNum");
            yes = platform::ShowMessage(prompt.text, prompt.title, platform::MessageButtons::YesNo,
                                        platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
        }
        model_.DeleteNumber(yes);
    } else if (key == "folder") {
        model_.AddFolder(Ask("xmlAddFolder", "New_Folder"));
    } else if (key == "number") {
        model_.AddNumber(Ask("flAddNum", "Num"));
    } else if (key == "ren") {
        model_.RenameItem(Ask("xmlRename", "New_Folder"));
    } else if (key == "edit") {
        model_.EditValue(Ask("xmlNewValue", "0"));
    } else if (key == "update") {
        model_.StoreDisplayValue();
    } else {
        // An unknown key leaves before the rebuild, while the known commands reach it even after a
        // cancelled question.
        return;
    }
    RebuildTree();
}

void TP_NumList::tmrMain_Timer() {
    // The scroll position chooses the part of the value to show, and the range that comes back is
    // set on the same bar, ready for the next tick.
    const NumListModel::ValueView view = NumListModel::ValueBox(model_.Value(), hscResult_->value());
    hscResult_->setMaximum(view.maximum);
    // With keep set, the text on display is left as it is.
    if (!view.keep) {
        const QString text = QString::fromStdString(view.text);
        // setText moves the cursor and drops the selection, so at ten ticks a second it is called
        // only for a changed text.
        if (txtValue_->text() != text) txtValue_->setText(text);
    }
}

void TP_NumList::ExpandRows(const QModelIndex& parent, const NumListNode* folder) {
    // Only the rows handed to the view so far; the others open as they come.
    const int rows = items_->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const NumListNode* node = model_.Tree().Node(folder ? folder->children[static_cast<std::size_t>(row)]
                                                            : model_.Tree().TopLevel()[static_cast<std::size_t>(row)]);
        // Entries without a node, leaves and closed folders are skipped, and nothing below a
        // closed folder is visited.
        if (!node || !node->expanded || node->children.empty()) continue;
        const QModelIndex index = items_->index(row, 0, parent);
        // The folder is opened before its children are walked, so the restore goes from the top
        // down.
        tvwNumbers_->setExpanded(index, true);
        ExpandRows(index, node);
    }
}

void TP_NumList::RebuildTree(bool loaded) {
    // Has to be set before the reload and cleared last, as each step in between can make the view
    // send signals.
    rebuilding_ = true;
    // The reset makes the view forget its open folders and current row, so it comes before both
    // are restored.
    items_->Reload(loaded);
    // Expanded folders, and the selection, as the model holds them.
    ExpandRows({}, nullptr);
    if (!model_.SelectedKey().empty()) {
        // If the selected row lies past the batches shown, IndexOf hands over more until it is
        // reached. A key no longer in the tree gives an invalid index, and no row is selected.
        const QModelIndex selected = items_->IndexOf(model_.SelectedKey());
        if (selected.isValid()) tvwNumbers_->setCurrentIndex(selected);
    }
    rebuilding_ = false;
}

void TP_NumList::mousePressEvent(QMouseEvent* event) {
    // A press reports the one button that changed, whereas a move reports every button held.
    RaiseMouse(this, &TP_NumList::MouseDown, event, false);
}

void TP_NumList::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouse(this, &TP_NumList::MouseMove, event, true);
}

void TP_NumList::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(this, &TP_NumList::MouseUp, event, false);
}

bool TP_NumList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // Moves over the tree, the value line and the toolbar go to those widgets and not to
        // mouseMoveEvent, so they are raised from here.
        RaiseMouse(this, &TP_NumList::MouseMove, move, true);
    }
    // The base call does not consume the event, so the child still handles its own mouse moves.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallixp
