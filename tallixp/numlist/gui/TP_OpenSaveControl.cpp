/*
 * Joins a caption, an editable combo box of recent files and a TP_NumList into one pane and
 * carries values and events between them. The property setters store the value, hand it to the
 * children that need it and raise PropertyChanged, while ReadProperties sets fields and widgets
 * directly and does not raise it. A file can come in through FileName, through a pick in the combo
 * box or through the list's FileNameChanged; each route ends in Record, which keeps the recent
 * list when there is a data folder.
 */
#include "tallixp/numlist/gui/TP_OpenSaveControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "controls/imagectl/PropertyBag.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/numlist/RecentNumberFiles.h"
#include "tallixp/numlist/gui/ControlArgs.h"

namespace tallixp {

namespace {
// Serves as the label's first text and as the default when FileCaption is read or written, so
// these uses must share one string.
constexpr const char* kDefaultFileCaption =
    "\xd0\xa1\xd0\xbe\xd0\xb4\xd0\xb5\xd1\x80\xd0\xb6\xd0\xb8\xd1\x82\xd1\x8c\xd1\x81\xd1\x8f \xd0\xb2 "
    "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb\xd0\xb5:";
}  // namespace

TP_OpenSaveControl::TP_OpenSaveControl(NumListShared shared, std::filesystem::path dataFolder, QWidget* parent)
    : QWidget(parent), dataFolder_(std::move(dataFolder)) {
    setObjectName("TP_OpenSaveControl");
    resize(7335 / 15, 4080 / 15);
    setAutoFillBackground(true);

    lblFile_ = new QLabel(QString::fromUtf8(kDefaultFileCaption), this);
    lblFile_->setObjectName("lblFile");
    lblFile_->setGeometry(Twips(0, 0, 3600, 255));
    cboFiles_ = new QComboBox(this);
    cboFiles_->setObjectName("cboFiles");
    cboFiles_->setGeometry(Twips(0, 240, 5775, 315));
    cboFiles_->setEditable(true);
    // Text typed into the box does not become an entry; entries come from LoadRecentList.
    cboFiles_->setInsertPolicy(QComboBox::NoInsert);
    nmlMain_ = new TP_NumList(std::move(shared), this);
    nmlMain_->setObjectName("nmlMain");
    nmlMain_->setGeometry(Twips(0, 600, 7215, 3375));
    // Without tracking, Qt sends move events only while a button is held, and a plain hover would
    // raise no MouseMove.
    setMouseTracking(true);

    // The activated signal fires on a user's choice only, so the setEditText, clear and addItem
    // calls in this class do not load a file.
    connect(cboFiles_, &QComboBox::activated, this, [this] { cboFiles_Click(); });
    connect(nmlMain_, &TP_NumList::MouseMove, this, &TP_OpenSaveControl::MouseMove);
    connect(nmlMain_, &TP_NumList::CommitDone, this, &TP_OpenSaveControl::CommitDone);
    connect(nmlMain_, &TP_NumList::StartupDone, this, &TP_OpenSaveControl::StartupDone);
    connect(nmlMain_, &TP_NumList::FileNameChanged, this, [this] {
        cboFiles_->setEditText(QString::fromStdString(nmlMain_->FileName()));
        Record(nmlMain_->FileName());
    });
    // Comes last because the setter colours the label, the combo box and the list, which must
    // exist by then.
    BackColor(backColor_);
}

// The Window role shows on the pane itself because the constructor turns on autoFillBackground.
void TP_OpenSaveControl::SurfaceColour(const QColor& colour) {
    QPalette surface = palette();
    surface.setColor(QPalette::Window, colour);
    setPalette(surface);
}

// Two names come twice, as hosts store them: the later entry of a name is what a read finds.
void TP_OpenSaveControl::ReadProperties(const imagectl::PropertyBag& bag) {
    setEnabled(bag.ReadBool("Enabled", true));
    borderStyle_ = bag.ReadInteger("BorderStyle", 0);
    cboFiles_->setEditText(QString::fromStdString(bag.ReadString("FileName", {})));
    lblFile_->setText(QString::fromStdString(bag.ReadString("FileCaption", kDefaultFileCaption)));
    backColor_ = static_cast<std::uint32_t>(bag.ReadLong("BackColor", static_cast<std::int32_t>(imagectl::kButtonFace)));
    SurfaceColour(platform::SettingColor(backColor_));
    infoCaption_ = bag.ReadString("InfoCaption", {});
    fileName_ = bag.ReadString("FileName", {});
    // The same entry is read above with another default: with no stored caption the label shows
    // kDefaultFileCaption while this field stays empty.
    fileCaption_ = bag.ReadString("FileCaption", {});
    foreColor_ = static_cast<std::uint32_t>(bag.ReadLong("ForeColor", 0));
}

// InfoCaption, FileName and FileCaption are written first from the widgets, then from the fields,
// and that order matters. With a.num in the box and b.num in fileName_, a read finds b.num.
void TP_OpenSaveControl::WriteProperties(imagectl::PropertyBag& bag) const {
    bag.Write("Enabled", isEnabled(), true);
    bag.Write("BorderStyle", static_cast<std::int32_t>(borderStyle_), 0);
    bag.Write("FileName", cboFiles_->currentText().toStdString(), std::string());
    bag.Write("FileCaption", lblFile_->text().toStdString(), std::string(kDefaultFileCaption));
    bag.Write("InfoCaption", nmlMain_->InfoCaption(), std::string(TP_NumList::kDefaultInfoCaption));
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_), static_cast<std::int32_t>(imagectl::kButtonFace));
    bag.Write("InfoCaption", infoCaption_, std::string());
    bag.Write("FileName", fileName_, std::string());
    bag.Write("FileCaption", fileCaption_, std::string());
    bag.Write("ForeColor", static_cast<std::int32_t>(foreColor_), 0);
}

void TP_OpenSaveControl::Enabled(bool Value) {
    setEnabled(Value);
    emit PropertyChanged("Enabled");
}

void TP_OpenSaveControl::BorderStyle(std::int16_t Value) {
    borderStyle_ = Value;
    emit PropertyChanged("BorderStyle");
}

// The list's own result is dropped; word of a commit reaches the host through the relayed
// CommitDone signal.
bool TP_OpenSaveControl::ExecOK() {
    nmlMain_->ExecOK();
    return false;
}

bool TP_OpenSaveControl::ExecCancel() {
    nmlMain_->ExecCancel();
    return false;
}

void TP_OpenSaveControl::BackColor(std::uint32_t Value) {
    backColor_ = Value;
    const QColor colour = platform::SettingColor(Value);
    SurfaceColour(colour);
    // The constituents whose names do not begin with "txt" take the colour too.
    for (QWidget* child : {static_cast<QWidget*>(lblFile_), static_cast<QWidget*>(cboFiles_)}) {
        if (child->objectName().startsWith("txt")) continue;
        QPalette p = child->palette();
        p.setColor(QPalette::Window, colour);
        child->setPalette(p);
    }
    // The list takes the raw 32-bit value, not the converted QColor, as its setter uses the same
    // encoding.
    nmlMain_->BackColor(Value);
    emit PropertyChanged("BackColor");
}

void TP_OpenSaveControl::InfoCaption(const std::string& Value) {
    infoCaption_ = Value;
    nmlMain_->InfoCaption(Value);
    emit PropertyChanged("InfoCaption");
}

void TP_OpenSaveControl::FileName(const std::string& Value) {
    fileName_ = Value;
    nmlMain_->FileName(Value);
    // The name is read back from the list instead of using Value, so what is recorded is the name
    // the list holds after the call.
    Record(nmlMain_->FileName());
    // The box under "Contained in the file" names the file whose entries the list shows.
    const std::string shown = nmlMain_->FileName();
    if (!shown.empty() && shown != "0") cboFiles_->setEditText(QString::fromStdString(shown));
    emit PropertyChanged("FileName");
}

void TP_OpenSaveControl::FileCaption(const std::string& Value) {
    fileCaption_ = Value;
    lblFile_->setText(QString::fromStdString(Value));
    emit PropertyChanged("FileCaption");
}

void TP_OpenSaveControl::ForeColor(std::uint32_t Value) {
    foreColor_ = Value;
    nmlMain_->ForeColor(Value);
    QPalette p = lblFile_->palette();
    p.setColor(QPalette::WindowText, platform::SettingColor(Value));
    lblFile_->setPalette(p);
    emit PropertyChanged("ForeColor");
}

void TP_OpenSaveControl::LoadRecentList() {
    if (dataFolder_.empty()) return;
    // Adding the first item to an emptied combo box makes it current and puts its text in the edit
    // line, so the user's text is saved here and restored after the fill.
    const QString text = cboFiles_->currentText();
    cboFiles_->clear();
    for (const std::string& entry : LoadRecentNumberFiles(dataFolder_)) cboFiles_->addItem(QString::fromStdString(entry));
    cboFiles_->setEditText(text);
}

void TP_OpenSaveControl::cboFiles_Click() {
    const std::string file = cboFiles_->currentText().toStdString();
    if (file.empty()) return;
    // Goes to the list directly, so fileName_ keeps its value and this pane raises no
    // PropertyChanged.
    nmlMain_->FileName(file);
    Record(nmlMain_->FileName());
}

// Updates the stored list, not the combo box, which shows the new entry after the next
// LoadRecentList.
void TP_OpenSaveControl::Record(const std::string& file) {
    // "0" is the list's name before any load.
    if (dataFolder_.empty() || file.empty() || file == "0") return;
    RecordRecentNumberFile(dataFolder_, file);
}

void TP_OpenSaveControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LoadRecentList();
}

void TP_OpenSaveControl::mousePressEvent(QMouseEvent* event) {
    RaiseMouse(this, &TP_OpenSaveControl::MouseDown, event, false);
}

void TP_OpenSaveControl::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouse(this, &TP_OpenSaveControl::MouseMove, event, true);
}

void TP_OpenSaveControl::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(this, &TP_OpenSaveControl::MouseUp, event, false);
}

}  // namespace tallixp
