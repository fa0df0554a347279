/*
 * Shows the open skin's properties as a tree with one value frame below it, and writes edited
 * values back into the skin. A click on a node stores its path, caption and kind, reads the
 * property and fills the frame that suits it. The edit buttons and a double click work on that
 * stored selection: they put the new value into the frame's box or the main window's shared
 * dialog, then call ApplyChanges, which collects it from there. After the write the node is read
 * again and the preview is refreshed, so the boxes show what the skin now holds.
 */
#include "skinforge/gui/frmProperties.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <map>

#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SystemColors.h"
#include "skinforge/app/GeometryWriteBack.h"
#include "skinforge/gui/SmallDialogs.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"

namespace skinforge {

namespace {

using components::TwipsRect;
using platform::fromQt;
using platform::toQt;

// Twips, as are the heights below, which are indexed by frame number: line, swatch, text block,
// coordinate. The order has to match frames_ and the constructor's names.
constexpr int kFrameTop = 4680;
constexpr int kFrameHeights[] = {975, 1335, 1695, 975};

// Walks from the node up to its top-level ancestor, putting each caption in front: for c under b
// under a the path grows from "c" to "b\c" to "a\b\c". It is built from captions, not from the
// keys, so a caption must not contain a backslash.
std::string PathOf(const QTreeWidgetItem* node) {
    std::string path;
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        path = fromQt(n->text(0)) + (path.empty() ? std::string() : "\\" + path);
    return path;
}

// Without a backslash find gives npos and substr returns the whole path, so a top-level node is
// its own first part.
std::string FirstPart(const std::string& path) { return path.substr(0, path.find('\\')); }

}  // namespace

// Builds the tree, then the four frames, each with its own edit button. ShowFrames comes last
// because it touches all four frames.
frmProperties::frmProperties(mdiMain& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(main_.Texts()(txtPropertiesTitle));
    tvwProperties_ = new QTreeWidget(this);
    tvwProperties_->setObjectName(QStringLiteral("tvwProperties"));
    tvwProperties_->setHeaderHidden(true);
    tvwProperties_->setGeometry(TwipsRect(120, 120, 4575, 4575));
    const QIcon group = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon value = style()->standardIcon(QStyle::SP_FileIcon);
    std::map<std::string, QTreeWidgetItem*> byKey;
    for (const PropertyNode& n : PropertyTree()) {
        // A parent has to come before its children in PropertyTree, since at() throws for a key
        // that has not been entered yet.
        auto* item = n.ParentKey.empty() ? new QTreeWidgetItem(tvwProperties_) : new QTreeWidgetItem(byKey.at(n.ParentKey));
        item->setText(0, toQt(n.Caption));
        item->setIcon(0, n.Image == 1 ? group : value);
        item->setData(0, Qt::UserRole, toQt(n.Key));
        byKey[n.Key] = item;
    }
    connect(tvwProperties_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwProperties_NodeClick(node); });
    // The handler takes no node: it acts on the selection stored by the click that comes before a
    // double click.
    connect(tvwProperties_, &QTreeWidget::itemDoubleClicked, this, [this] { tvwProperties_DblClick(); });

    const char* const names[] = {"fraFileProperties", "fraColorProperties", "fraTextValue", "fraPropertiesExt"};
    for (int i = 0; i < 4; ++i) {
        frames_[i] = new QFrame(this);
        // The name must be set before EditButton is called for the frame, which looks the button's
        // own name up by it.
        frames_[i]->setObjectName(QString::fromLatin1(names[i]));
        frames_[i]->setGeometry(TwipsRect(120, kFrameTop, 4575, kFrameHeights[i]));
    }
    txtProperties_ = new QLineEdit(frames_[0]);
    txtProperties_->setObjectName(QStringLiteral("txtProperties"));
    txtProperties_->setReadOnly(true);
    txtProperties_->setGeometry(TwipsRect(120, 240, 4335, 285));
    connect(EditButton(frames_[0], 3240, 600, 1215), &QPushButton::clicked, this, &frmProperties::cmdBrowse_Click);

    pcbMain_ = new QLabel(frames_[1]);
    pcbMain_->setObjectName(QStringLiteral("pcbMain"));
    pcbMain_->setAutoFillBackground(true);
    pcbMain_->setAlignment(Qt::AlignCenter);
    pcbMain_->setGeometry(TwipsRect(120, 240, 2535, 975));
    connect(EditButton(frames_[1], 2760, 240, 1695), &QPushButton::clicked, this, &frmProperties::cmdColor_Click);

    txtTextValue_ = new QPlainTextEdit(frames_[2]);
    txtTextValue_->setObjectName(QStringLiteral("txtTextValue"));
    txtTextValue_->setReadOnly(true);
    txtTextValue_->setGeometry(TwipsRect(120, 240, 4335, 975));
    connect(EditButton(frames_[2], 3240, 1320, 1215), &QPushButton::clicked, this, &frmProperties::cmdTextValue_Click);

    txtPropertiesExt_ = new QLineEdit(frames_[3]);
    txtPropertiesExt_->setObjectName(QStringLiteral("txtPropertiesExt"));
    txtPropertiesExt_->setReadOnly(true);
    txtPropertiesExt_->setGeometry(TwipsRect(120, 240, 2055, 285));
    cboTypeProperty_ = new QComboBox(frames_[3]);
    cboTypeProperty_->setObjectName(QStringLiteral("cboTypeProperty"));
    cboTypeProperty_->addItems({main_.Texts()(txtAbsolute), main_.Texts()(txtRelative)});
    cboTypeProperty_->setGeometry(TwipsRect(2280, 240, 2175, 315));
    connect(EditButton(frames_[3], 3240, 600, 1215), &QPushButton::clicked, this, &frmProperties::cmdBrowseExt_Click);

    setFixedWidth(TwipsRect(0, 0, 4845, 0).width());
    ShowFrames(frameLine);
}

// Makes a frame's edit button, named after the frame. A frame whose name is not in the table makes
// at() throw.
QPushButton* frmProperties::EditButton(QFrame* frame, int left, int top, int width) {
    auto* button = new QPushButton(main_.Texts()(txtEditValue), frame);
    static const std::map<QString, const char*> kNames = {{QStringLiteral("fraFileProperties"), "cmdBrowse"},
                                                          {QStringLiteral("fraColorProperties"), "cmdColor"},
                                                          {QStringLiteral("fraTextValue"), "cmdTextValue"},
                                                          {QStringLiteral("fraPropertiesExt"), "cmdBrowseExt"}};
    button->setObjectName(QString::fromLatin1(kNames.at(frame->objectName())));
    // The place is in twips, but the adjustment is in pixels: the bottom edge moves down by 6 and
    // the top stays.
    button->setGeometry(TwipsRect(left, top, width, 255).adjusted(0, 0, 0, 6));
    return button;
}

// Shows one frame, hides the others and fits the window's height to it. For the text block that is
// 4575 + 1695 + 800 = 7070 twips. A number outside 0 to 3 changes nothing.
void frmProperties::ShowFrames(int frame) {
    if (frame < 0 || frame > 3) return;
    for (int i = 0; i < 4; ++i) frames_[i]->setVisible(i == frame);
    frames_[frame]->move(frames_[frame]->x(), TwipsRect(0, kFrameTop, 0, 0).y());
    setFixedHeight(TwipsRect(0, 0, 0, 4575 + kFrameHeights[frame] + 800).height());
}

// The reverse of PathOf: goes down one level for each part of the path, taking the first child
// whose caption is exactly equal. One part without a match gives null, not the deepest node
// reached.
QTreeWidgetItem* frmProperties::Node(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('\\'));
    QTreeWidgetItem* node = nullptr;
    for (const QString& part : parts) {
        QTreeWidgetItem* found = nullptr;
        const int count = node ? node->childCount() : tvwProperties_->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* c = node ? node->child(i) : tvwProperties_->topLevelItem(i);
            if (c->text(0) == part) found = c;
        }
        if (!found) return nullptr;
        node = found;
    }
    return node;
}

bool frmProperties::Select(const QString& path) {
    QTreeWidgetItem* node = Node(path);
    if (!node) return false;
    tvwProperties_->setCurrentItem(node);
    // setCurrentItem does not emit itemClicked, so the click handler is called directly to read
    // the property.
    tvwProperties_NodeClick(node);
    return true;
}

// Also serves as the way to reread a property after an edit or a refusal, which puts the skin's
// value back into the boxes.
void frmProperties::tvwProperties_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    path_ = PathOf(node);
    text_ = fromQt(node->text(0));
    // Reset before the skin is looked up: with no skin open the kind stays NoSelection, and a
    // double click or a line edit then does nothing.
    kind_ = PropertyKind::NoSelection;
    const auto skin = main_.Skin();
    if (!skin) return;
    const PropertyShown shown = ReadProperty(*skin, path_, QLocale::system().decimalPoint().at(0).toLatin1());
    kind_ = shown.Kind;
    // frameKept leaves the frame on display as it is.
    if (shown.Frame != frameKept) ShowFrames(shown.Frame);
    if (shown.Frame == frameSwatch) {
        pcbMain_->clear();
        QPalette p = pcbMain_->palette();
        // The grey is the swatch's ground when the property brings no colour; the old picture is
        // cleared above so that it cannot stay behind the new property.
        p.setColor(QPalette::Window, QColor(120, 120, 120));
        if (shown.Colour) p.setColor(QPalette::Window, platform::SettingColor(*shown.Colour));
        pcbMain_->setPalette(p);
        if (shown.Picture) ShowPicture(*shown.Picture);
    }
    if (shown.Line) (shown.Frame == frameCoordinate ? txtPropertiesExt_ : txtProperties_)->setText(toQt(*shown.Line));
    if (shown.Block) txtTextValue_->setPlainText(toQt(*shown.Block));
    // A negative value means the property has no such choice. The others index the box in the
    // order its items were added: 0 absolute, 1 relative.
    if (shown.Relative >= 0) cboTypeProperty_->setCurrentIndex(shown.Relative);
}

bool frmProperties::ShowPicture(const std::string& path) {
    if (path.empty() || !QFileInfo(toQt(path)).isFile()) {
        pcbMain_->clear();
        return false;
    }
    const QPixmap picture(toQt(path));
    if (!picture.isNull()) pcbMain_->setPixmap(picture.scaled(pcbMain_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

// Runs the edit command of the frame on display, just as its button would.
void frmProperties::tvwProperties_DblClick() {
    if (path_.empty() || kind_ == PropertyKind::NoSelection) return;
    for (int i = 0; i < 4; ++i) {
        if (!frames_[i]->isVisible()) continue;
        switch (i) {
            case frameLine: cmdBrowse_Click(); break;
            case frameSwatch: cmdColor_Click(); break;
            case frameBlock: cmdTextValue_Click(); break;
            default: cmdBrowseExt_Click(); break;
        }
        return;
    }
}

// A cancelled box gives an empty string, so callers cannot tell it from an emptied line.
QString frmProperties::Ask(const QString& current) {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("dlgNewValue"));
    box.setWindowTitle(main_.Texts()(txtNewValueTitle));
    box.setLabelText(main_.Texts()(txtNewValuePrompt));
    box.setTextValue(current);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void frmProperties::AskInto(QLineEdit* line) {
    if (path_.empty()) return;  // no node chosen yet
    if (kind_ == PropertyKind::NoSelection) return;
    const QString answer = Ask(line->text());
    if (answer.isEmpty()) return;
    // The answer goes into the box first because ApplyChanges takes the value from there. An empty
    // answer ends above, leaving the property as it was.
    line->setText(answer);
    ApplyChanges();
}

void frmProperties::cmdBrowse_Click() { AskInto(txtProperties_); }

void frmProperties::cmdBrowseExt_Click() { AskInto(txtPropertiesExt_); }

void frmProperties::cmdColor_Click() {
    if (path_.empty()) return;  // no node chosen yet
    auto& dialog = main_.Dialog();
    if (kind_ == PropertyKind::Picture) {
        dialog.Filter(fromQt(main_.Texts()(txtPictureFilter)));
        dialog.DialogTitle(fromQt(main_.Texts()(txtPictureTitle)));
        dialog.ShowOpen();
        if (dialog.FileName().empty()) return;
    } else if (kind_ == PropertyKind::Colour) {
        // The dialog starts at the property's colour; a cancelled one hands it back unchanged.
        const QColor shown = pcbMain_->palette().color(QPalette::Window);
        // Red is in the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 +
        // 128 * 256 = 33023.
        const std::int32_t before = shown.red() | (shown.green() << 8) | (shown.blue() << 16);
        dialog.RGBResult(before);
        dialog.flags(commonkit::cdlCCRGBInit);
        dialog.ShowColor();
        // Picking the starting colour again also ends here, with nothing written.
        if (dialog.RGBResult() == before) return;
    }
    ApplyChanges();
}

void frmProperties::cmdTextValue_Click() {
    if (path_.empty()) return;  // no node chosen yet
    EditTextExchange& exchange = main_.EditText();
    // The exchange carries CR LF line ends while the text box uses LF alone, so the text is
    // converted here and back again after the dialog.
    exchange.EditTextValue = fromQt(txtTextValue_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    // Cleared first, so that a 1 left from an earlier edit is not taken for this dialog's answer.
    exchange.EditTextOK = 0;
    frmEditText dialog(main_.Texts(), exchange, &main_);
    dialog.exec();
    if (exchange.EditTextOK != 1) return;
    txtTextValue_->setPlainText(toQt(exchange.EditTextValue).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ApplyChanges();
}

// Tells whether the skin's version can keep the selected property. If not, the user is told and
// the node is selected again, which replaces the refused value with the skin's own.
bool frmProperties::Kept(const EditableSkin& skin) {
    if (KeepsProperty(skin.Version(), path_)) return true;
    // A value the skin's file would not keep is refused, not lost at the save.
    platform::ShowMessage(fromQt(main_.Texts()(txtPropertyNotKept).arg(skin.Version()).arg(toQt(text_))),
                          fromQt(main_.Texts()(txtCaption)), platform::MessageButtons::OK, platform::MessageIcon::Information);
    Select(toQt(path_));
    return false;
}

// Writes the value now in the boxes or the shared dialog to the property at path_. A refused value
// or a bad version returns early, without refreshing the preview.
void frmProperties::ApplyChanges() {
    // Nothing is chosen yet: there is nothing to apply to.
    if (path_.empty()) return;
    const auto skin = main_.Skin();
    if (!skin) return;
    const auto ask = [this](EditorText text) {
        return platform::ShowMessage(fromQt(main_.Texts()(text)), fromQt(main_.Texts()(txtQuestion)),
                                     platform::MessageButtons::YesNo,
                                     platform::MessageIcon::Warning) == platform::MessageAnswer::Yes;
    };
    // A Yes runs the command before the new value is written; a No goes straight on with the edit.
    if (main_.PreviewModified && ask(txtApplyAsk)) main_.mnuReLoad_Click();

    const std::string root = FirstPart(path_);
    PropertyEdit edit;
    // Properties under View are edited in the coordinate frame, which has its own line box. The
    // edit is filled with every kind of input, and WriteProperty gets the path along with it.
    edit.Line = fromQt(root == "View" ? txtPropertiesExt_->text() : txtProperties_->text());
    edit.Block = fromQt(txtTextValue_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    edit.FileName = main_.Dialog().FileName();
    edit.Colour = static_cast<commonkit::SkinColor>(main_.Dialog().RGBResult());
    if (root == "Version") {
        const auto version = VersionOf(edit.Line);
        if (!version) {
            platform::ShowMessage(fromQt(main_.Texts()(txtBadVersion)) + "\n" + edit.Line, fromQt(main_.Texts()(txtCaption)),
                                  platform::MessageButtons::OK, platform::MessageIcon::Warning);
            Select(toQt(path_));
            return;
        }
        // The tests run in this order, so the question appears only for a different version and
        // the conversion runs only after a Yes. After a No the reread below puts the old version
        // back into the box.
        if (*version != skin->Version() && ask(txtVersionAsk) && ConvertVersion(*skin, *version)) {
            if (frmMainSkins* preview = main_.Preview()) {
                // LoadViewSkin has to come first: it brings the parts' current places and sizes
                // into the layout that ChangeSkin is then given.
                preview->LoadViewSkin();
                ChangeSkin(preview->Layout(), *skin);
            }
            main_.MarkModified();
        }
    } else if (root == "Global" || root == "Info" || root == "View" || root == "Regions") {
        // Path and caption are equal only for a top-level node, here the group itself, which holds
        // no value to write.
        if (path_ == text_) return;
        if (!Kept(*skin)) return;
        if (WriteProperty(*skin, path_, edit)) main_.MarkModified();
    } else if (!Kept(*skin)) {
        return;
    } else if (WriteProperty(*skin, path_, edit)) {
        main_.MarkModified();
    }
    // Reads the property back from the skin, so the box shows the stored value even when nothing
    // was written.
    if (QTreeWidgetItem* node = tvwProperties_->currentItem()) tvwProperties_NodeClick(node);
    if (frmMainSkins* preview = main_.Preview()) preview->RefreshSkin();
    main_.ApplySkinLook();
}

}  // namespace skinforge
