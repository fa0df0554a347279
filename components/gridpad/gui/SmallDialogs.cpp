/*
 * Builds the table editor's small modal dialogs by hand, with places and sizes in twips. Each
 * dialog class creates and connects its widgets in the constructor. Form_Load then puts in the
 * captions from the language texts and the starting values, so it has to run before the dialog is
 * shown. The OK handlers pass what was typed to the database or the stored options through
 * program_. Choosing a working copy needs no class and is a plain function around a save dialog.
 */
#include "components/gridpad/gui/SmallDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/app/Program.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using components::TwipsRect;
using platform::TwipsToPixels;

using platform::toQt;
// Runs in the constructor, before the window is shown, because setWindowFlags hides a visible
// window. CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
// button asked for here.
void Fixed(QDialog* d, const char* name, int width, int height, bool inTaskBar) {
    d->setObjectName(name);
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    // Qt::Tool contains the bits of Qt::Dialog, so adding it turns the window type into a tool
    // window, which gets no task bar entry.
    if (!inTaskBar) flags |= Qt::Tool;
    d->setWindowFlags(flags);
    d->setModal(true);
    // Closing only hides the dialog, so its owner can still read its members and must destroy it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

// The parent owns the new widget, and the place is counted from the parent's corner: a widget made
// inside a group box moves with that box.
template <class W, class P>
W* Make(P* parent, const char* name, QRect place) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

// Characters that cannot stand at the end of a column name.
bool EndsBadly(const QString& name) {
    // Only the last character counts: "Sum(" ends badly, "a(b" does not. The empty test has to
    // come first, since back() must not be called on an empty string.
    static const QString kBad = QStringLiteral("!^$%&*()@\"");
    return !name.isEmpty() && kBad.contains(name.back());
}

}  // namespace

// Hands the new buttons back through the two references and leaves the connections and the default
// button to the calling dialog. The button captions are items 1 and 2 of the texts.
void OkCancel(QDialog* d, Program& p, QPushButton*& ok, QPushButton*& cancel, QRect okPlace, QRect cancelPlace) {
    ok = Make<QPushButton>(d, "cmdOK", okPlace);
    cancel = Make<QPushButton>(d, "cmdCancel", cancelPlace);
    ok->setText(toQt(p.Language.Buttons()->Item(1)));
    cancel->setText(toQt(p.Language.Buttons()->Item(2)));
}

// ---- add column ----

frmAddField::frmAddField(QWidget* owner, Program& program) : QDialog(owner), program_(program) {
    Fixed(this, "frmAddField", 4260, 1650, false);
    lblName_ = Make<QLabel>(this, "lblName", TwipsRect(120, 90, 2520, 255));
    txtName_ = Make<QLineEdit>(this, "txtName", TwipsRect(120, 345, 2520, 315));
    lblType_ = Make<QLabel>(this, "lblType", TwipsRect(120, 780, 2520, 255));
    cboType_ = Make<QComboBox>(this, "cboType", TwipsRect(120, 1035, 2520, 315));
    OkCancel(this, program_, cmdOK_, cmdCancel_, TwipsRect(2820, 345, 1320, 375), TwipsRect(2820, 975, 1320, 375));
    cmdOK_->setDefault(true);
    connect(txtName_, &QLineEdit::textChanged, this, &frmAddField::txtName_Change);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAddField::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmAddField::cmdCancel_Click);
}

// Emptying the type list first keeps a second call from doubling it. The chosen entry goes to
// AddField word for word as the column's type.
void frmAddField::Form_Load() {
    cboType_->clear();
    for (const char* t : {"VARCHAR (255)", "CHAR (255)", "NCHAR (255)", "INTEGER", "DOUBLE"}) cboType_->addItem(t);
    cboType_->setCurrentIndex(0);
    // An untouched box sends no textChanged, so the handler is called directly to disable OK while
    // the name is empty.
    txtName_Change();
    // Cleared before the user acts, so that after Cancel the flag says no column was added.
    program_.State.FieldAdded = false;
    auto& texts = *program_.Language.Table()->AddField();
    setWindowTitle(toQt(texts.Item(1)));
    lblName_->setText(toQt(texts.Item(3)));
    lblType_->setText(toQt(texts.Item(4)));
}

// Cuts unusable characters off the end while the user types. A pasted "Sum(%)" loses ")", "%" and
// "(" in turn and becomes "Sum"; a name made only of such characters ends empty and disables OK.
void frmAddField::txtName_Change() {
    QString name = txtName_->text();
    // Each removal changes the text again, so the check runs on the shorter name too.
    while (EndsBadly(name)) name.chop(1);
    if (name != txtName_->text()) {
        // Without the blocker setText would call this same handler again from within itself.
        const QSignalBlocker quiet(txtName_);
        txtName_->setText(name);
    }
    cmdOK_->setEnabled(!name.isEmpty());
}

// The dialog is accepted whatever AddField answers, so the caller learns from State.FieldAdded,
// not from the dialog's result, whether the column exists.
void frmAddField::cmdOK_Click() {
    program_.State.FieldAdded =
        program_.DataBase().AddField(txtName_->text().toStdString(), cboType_->currentText().toStdString());
    accept();
}

void frmAddField::cmdCancel_Click() { reject(); }

// ---- new database ----

frmNewDataBase::frmNewDataBase(QWidget* owner, Program& program) : QDialog(owner), program_(program) {
    Fixed(this, "frmNewDataBase", 5145, 1545, false);
    lblName_ = Make<QLabel>(this, "lblName", TwipsRect(120, 90, 3615, 255));
    txtName_ = Make<QLineEdit>(this, "txtName", TwipsRect(120, 345, 3615, 315));
    lblFile_ = Make<QLabel>(this, "lblFile", TwipsRect(120, 750, 3615, 255));
    txtFile_ = Make<QLineEdit>(this, "txtFile", TwipsRect(120, 1005, 2655, 315));
    cmdBrowse_ = Make<QPushButton>(this, "cmdBrowse", TwipsRect(2835, 990, 900, 345));
    OkCancel(this, program_, cmdOK_, cmdCancel_, TwipsRect(3915, 330, 1110, 375), TwipsRect(3915, 975, 1110, 375));
    cmdOK_->setDefault(true);
    // Both boxes share one handler, because OK depends on the two together.
    connect(txtName_, &QLineEdit::textChanged, this, &frmNewDataBase::txt_Change);
    connect(txtFile_, &QLineEdit::textChanged, this, &frmNewDataBase::txt_Change);
    connect(cmdBrowse_, &QPushButton::clicked, this, &frmNewDataBase::cmdBrowse_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewDataBase::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNewDataBase::cmdCancel_Click);
}

void frmNewDataBase::Form_Load() {
    cmdOK_->setEnabled(false);
    auto& texts = *program_.Language.Table()->NewDataBase();
    setWindowTitle(toQt(texts.Item(1)));
    lblName_->setText(toQt(texts.Item(2)));
    lblFile_->setText(toQt(texts.Item(3)));
    cmdBrowse_->setText(toQt(texts.Item(4)));
}

void frmNewDataBase::txt_Change() {
    cmdOK_->setEnabled(!txtName_->text().isEmpty() && !txtFile_->text().isEmpty());
}

// Cancelling leaves the file box and browsed_ as they were. A name given without an ending gets
// the default one: "stock" becomes "stock.sqlite".
void frmNewDataBase::cmdBrowse_Click() {
    auto& texts = *program_.Language.Table()->NewDataBase();
    QFileDialog dialog(this, toQt(texts.Item(5)), QCoreApplication::applicationDirPath(), toQt(texts.Item(6)));
    dialog.setObjectName("dlgNewDataBase");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("sqlite");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Kept to compare with the box on OK. If the user edits the path after browsing, the two
        // differ and an existing file is asked about again.
        browsed_ = dialog.selectedFiles().first();
        txtFile_->setText(browsed_);
    }
}

void frmNewDataBase::cmdOK_Click() {
    // A typed name of an existing file: what it holds is replaced only when the user says so.
    const std::string file = txtFile_->text().toStdString();
    std::error_code ec;
    // The tests run from left to right, so the question appears only for a path that was not
    // browsed to and that exists. With the error code overload a path that cannot be examined
    // raises no exception and counts as absent. Any answer but Yes returns to the open dialog with
    // nothing changed.
    if (txtFile_->text() != browsed_ && std::filesystem::exists(file, ec) &&
        platform::ShowMessage(commonkit::TableMessage(
            "gridpad_replace_database", "Table editor",
            "The file %1 already exists.\r\nReplace it with a new, empty database? Everything it holds is lost.",
            {file}, platform::MessageButtons::YesNo, platform::MessageIcon::Warning)) != platform::MessageAnswer::Yes)
        return;
    // The dialog leaves the screen before the database is created. The accept() below is still
    // needed, since hiding alone does not set the result to Accepted.
    hide();
    program_.DataBase().CreateDataBase(txtName_->text().toStdString(), txtFile_->text().toStdString());
    accept();
}

void frmNewDataBase::cmdCancel_Click() { reject(); }

// ---- table options ----

frmTableOptions::frmTableOptions(QWidget* owner, Program& program) : QDialog(owner), program_(program) {
    Fixed(this, "frmTableOptions", 4695, 2100, true);
    fraRazd_ = Make<QGroupBox>(this, "fraRazd", TwipsRect(120, 60, 4455, 675));
    lblRazd_ = Make<QLabel>(fraRazd_, "lblRazd", TwipsRect(150, 300, 3390, 255));
    txtRazd_ = Make<QLineEdit>(fraRazd_, "txtRazd", TwipsRect(3660, 255, 615, 315));
    // The separator is a single character; the semicolon put in next stands only until Form_Load
    // loads the stored one.
    txtRazd_->setMaxLength(1);
    txtRazd_->setText(";");
    fraDB_ = Make<QGroupBox>(this, "fraDB", TwipsRect(120, 795, 4455, 675));
    chkLogin_ = Make<QCheckBox>(fraDB_, "chkLogin", TwipsRect(150, 285, 4155, 315));
    OkCancel(this, program_, cmdOK_, cmdCancel_, TwipsRect(2040, 1590, 1215, 375), TwipsRect(3360, 1590, 1215, 375));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTableOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTableOptions::cmdCancel_Click);
}

void frmTableOptions::Form_Load() {
    txtRazd_->setText(toQt(program_.State.CellSeparator));
    // A disabled box still reports its check mark, so cmdOK_Click hands this same value back to
    // StoreTableOptions.
    chkLogin_->setChecked(program_.State.UseLoginFlag);
    // No database opened here can use a login, so none is asked; the stored choice is kept.
    chkLogin_->setEnabled(false);
    chkLogin_->setToolTip(toQt(commonkit::TableText(
        "gridpad_login_unused", "The databases opened here have no logins: a SQLite file knows no users, and "
                                "Access files are read without their passwords.")));
    auto& texts = *program_.Language.Table()->TableOptions();
    setWindowTitle(toQt(texts.Item(1)));
    fraRazd_->setTitle(toQt(texts.Item(2)));
    lblRazd_->setText(toQt(texts.Item(3)));
    chkLogin_->setText(toQt(texts.Item(4)));
    fraDB_->setTitle(toQt(texts.Item(5)));
    // A check box text longer than the designed width widens the dialog instead of being cut.
    const int extra = chkLogin_->sizeHint().width() - chkLogin_->width();
    if (extra > 0) {
        setFixedWidth(width() + extra);
        // The frames and the check box stretch, while the separator box and the buttons shift by
        // the same amount, which keeps their distance from the right edge.
        for (QWidget* w : std::initializer_list<QWidget*>{fraRazd_, fraDB_, chkLogin_})
            w->resize(w->width() + extra, w->height());
        for (QWidget* w : std::initializer_list<QWidget*>{txtRazd_, cmdOK_, cmdCancel_}) w->move(w->x() + extra, w->y());
    }
}

void frmTableOptions::cmdOK_Click() {
    // An empty separator has no character code: the dialog stays open until one is typed.
    if (!program_.StoreTableOptions(txtRazd_->text().toStdString(), chkLogin_->isChecked())) {
        txtRazd_->setFocus();
        return;
    }
    accept();
}

void frmTableOptions::cmdCancel_Click() { reject(); }

// Returns nothing when the dialog is cancelled or yields no file; otherwise the path is only
// passed back, and no file is created or changed here.
std::optional<std::filesystem::path> AskWorkingCopy(QWidget* owner, Program& program,
                                                    const std::filesystem::path& offered) {
    QFileDialog dialog(owner, toQt(program.Language.Table()->Common()->Item(25)),
                       toQt(offered.parent_path().string()), "SQLite (*.sqlite *.db)");
    dialog.setObjectName("dlgWorkingCopy");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Turned off because the table model asks about an existing file later; with both, the user
    // would answer the same question twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setDefaultSuffix("sqlite");
    // Puts the proposed name in the name box, so accepting at once gives the offered path.
    dialog.selectFile(toQt(offered.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

}  // namespace gridpad
