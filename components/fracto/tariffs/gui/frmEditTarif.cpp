/*
 * Shows the tariff list, with commands to add, edit, delete, save and open tariffs, and a combo
 * box for the current one. Changes to tariffs go to the session's book as they are made, while the
 * combo box choice reaches it only on OK. After a change both lists are rebuilt from the book by
 * FillLists, which drops the selections, so the handlers remember them and put them back. Adding
 * and editing hide this window, run the tariff dialog and show the window again in a nested modal
 * loop.
 */
#include "components/fracto/tariffs/gui/frmEditTarif.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "commonkit/strings/StringTools.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/tariffs/TarifFile.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/frmAddTarif.h"
#include "components/shared/gui/DialogFolder.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/TextCodec.h"

namespace fracto {

namespace {

using components::PlacedChild;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Turns each bar into a line break: "a|b" becomes "a", CR LF, "b". Searching from the start each
// time still ends, because the replacement holds no bar.
std::string LineBreaks(std::string text) {
    for (std::size_t at; (at = text.find('|')) != std::string::npos;) text.replace(at, 1, "\r\n");
    return text;
}

}  // namespace

frmEditTarif::frmEditTarif(TarifSession& session, QWidget* owner) : QDialog(owner), s_(session) {
    setObjectName("frmEditTarif");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 336);
    menu_ = new QMenuBar(this);
    // Keeps the menu inside the window on platforms with a global menu bar; the controls below
    // leave the strip from 0 to 24 free for it.
    menu_->setNativeMenuBar(false);
    menu_->setGeometry(0, 0, 330, 24);
    mnuTarif_ = menu_->addMenu("&Тариф");
    mnuTarif_->setObjectName("mnuTarif");
    mnuOpen_ = mnuTarif_->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this, &frmEditTarif::mnuOpen_Click);
    mnuOpen_->setObjectName("mnuOpen");
    mnuSave_ = mnuTarif_->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this, &frmEditTarif::mnuSave_Click);
    mnuSave_->setObjectName("mnuSave");
    mnuR1_ = mnuTarif_->addSeparator();
    mnuR1_->setObjectName("mnuR1");
    mnuExit_ = mnuTarif_->addAction(QString(), this, &frmEditTarif::cmdCancel_Click);
    mnuExit_->setObjectName("mnuExit");

    fraCurrentTarif_ = PlacedChild<QGroupBox>(this, "fraCurrentTarif", {10, 32, 310, 62});
    cboCurrentTarif_ = PlacedChild<QComboBox>(fraCurrentTarif_, "cboCurrentTarif", {10, 26, 290, 26});
    fraIsTarifs_ = PlacedChild<QGroupBox>(this, "fraIsTarifs", {10, 100, 190, 190});
    lstIsTarifs_ = PlacedChild<QListWidget>(fraIsTarifs_, "lstIsTarifs", {10, 24, 170, 156});
    cmdAddTarif_ = PlacedChild<QPushButton>(this, "cmdAddTarif", {210, 108, 110, 28});
    cmdDeleteTarif_ = PlacedChild<QPushButton>(this, "cmdDeleteTarif", {210, 142, 110, 28});
    cmdEditTarif_ = PlacedChild<QPushButton>(this, "cmdEditTarif", {210, 176, 110, 28});
    cmdOK_ = PlacedChild<QPushButton>(this, "cmdOK", {114, 298, 100, 28});
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedChild<QPushButton>(this, "cmdCancel", {220, 298, 100, 28});

    // The session's position follows the list: row 0 gives 1, and no row gives 0. Saving and
    // replacing a tariff go by this position, not by the combo box.
    connect(lstIsTarifs_, &QListWidget::currentRowChanged, this,
            [this](int row) { s_.SelectedTarif = row < 0 ? 0 : static_cast<std::size_t>(row) + 1; });
    connect(cmdAddTarif_, &QPushButton::clicked, this, &frmEditTarif::cmdAddTarif_Click);
    connect(cmdEditTarif_, &QPushButton::clicked, this, &frmEditTarif::cmdEditTarif_Click);
    connect(cmdDeleteTarif_, &QPushButton::clicked, this, &frmEditTarif::cmdDeleteTarif_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmEditTarif::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmEditTarif::cmdCancel_Click);
}

std::string frmEditTarif::Text(long long n) const { return s_.program.Language.EditTarifs()->Common()->Item(n); }

void frmEditTarif::SetCaptions() {
    setWindowTitle(toQt(Text(1)));
    fraCurrentTarif_->setTitle(toQt(Text(2)));
    fraIsTarifs_->setTitle(toQt(Text(3)));
    cmdAddTarif_->setText(toQt(Text(4)));
    cmdDeleteTarif_->setText(toQt(Text(5)));
    cmdEditTarif_->setText(toQt(Text(6)));
    cmdOK_->setText(toQt(s_.program.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(s_.program.Language.Buttons()->Item(2)));
    // Menu keys have the form "menu,item", and only menu 0 belongs here. Key "0,1" splits at the
    // comma into 0 and 1 and names mnuSave_, while a key of "0" alone names the menu itself. Item
    // 2 is the separator's place and gets no caption.
    const auto& menu = *s_.program.Language.EditTarifs()->Menu();
    for (std::size_t i = 1; i <= menu.Count(); ++i) {
        const std::string key = menu.Key(static_cast<long long>(i));
        const std::size_t comma = key.find(',');
        if (platform::Val(key.substr(0, comma)) != 0) continue;
        const QString caption = toQt(menu.Item(key));
        if (comma == std::string::npos) {
            mnuTarif_->setTitle(caption);
            continue;
        }
        const double item = platform::Val(key.substr(comma + 1));
        if (item == 0) mnuOpen_->setText(caption);
        else if (item == 1) mnuSave_->setText(caption);
        else if (item == 3) mnuExit_->setText(caption);
    }
}

// Covers what needs at least one tariff. Adding a tariff and opening a file stay enabled, since
// they are the ways to fill an empty list.
void frmEditTarif::EnableList(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lstIsTarifs_, cboCurrentTarif_, cmdDeleteTarif_, cmdEditTarif_})
        w->setEnabled(on);
    mnuSave_->setEnabled(on);
}

// Rebuilds both lists in book order, so row n is tariff n + 1. The combo box falls back to the
// book's current tariff, which loses a choice not yet confirmed by OK unless the caller restores
// it.
void frmEditTarif::FillLists() {
    lstIsTarifs_->clear();
    cboCurrentTarif_->clear();
    for (std::size_t p = 1; p <= s_.book.AllTarifs.Count(); ++p) {
        const QString name = toQt(s_.book.AllTarifs.Item(p)->NameOf());
        lstIsTarifs_->addItem(name);
        cboCurrentTarif_->addItem(name);
    }
    // Positions in the book count from 1, so 2 selects entry 1, and 0 becomes -1, which leaves the
    // box without a choice.
    cboCurrentTarif_->setCurrentIndex(static_cast<int>(s_.book.CalcTarifIndex()) - 1);
    lstIsTarifs_->setCurrentRow(-1);
    // Set directly as well, because the row signal does not fire when the list already has no
    // current row.
    s_.SelectedTarif = 0;
}

void frmEditTarif::Form_Load() {
    SetCaptions();
    FillLists();
    EnableList(s_.book.AllTarifs.Count() > 0);
}

// Runs the tariff dialog in the given mode and returns true after OK. This window is left hidden,
// so the caller must show it again once it has set the selection it wants.
bool frmEditTarif::TarifDialog(const char* mode) {
    s_.TarifEditMode = mode;
    hide();
    bool ok = false;
    {
        frmAddTarif dialog(s_, s_.Owner);
        dialog.Form_Load();
        s_.ShowModal(dialog);
        // Read inside the block, as the dialog is destroyed at its end.
        ok = dialog.RetValue == 1;
    }
    if (ok) {
        // Both are read before FillLists resets them. Restoring the row also stores its position
        // in the session again, through the row handler.
        const int current = cboCurrentTarif_->currentIndex();
        const int selected = lstIsTarifs_->currentRow();
        FillLists();
        cboCurrentTarif_->setCurrentIndex(current);
        lstIsTarifs_->setCurrentRow(selected);
    }
    return ok;
}

// Asks for a name, has the book check it and only then opens the dialog. The returns before that
// need no ShowModal, because the window has not been hidden yet.
void frmEditTarif::cmdAddTarif_Click() {
    const auto typed = s_.InputBox(Text(7), Text(8));
    // An empty name is told as a bad one; only a cancelled box goes back without a word.
    if (!typed) return;
    std::string name;
    if (!s_.Told(s_.book.CheckName(*typed, name))) return;
    EnableList(true);
    s_.CurrentTarifName = name;
    if (TarifDialog("ADD")) {
        // The new tariff is the last entry of both lists. Making it the choice here does not yet
        // make it current in the book; cmdOK_Click does that.
        cboCurrentTarif_->setCurrentIndex(cboCurrentTarif_->count() - 1);
        lstIsTarifs_->setCurrentRow(lstIsTarifs_->count() - 1);
    }
    // Needed after Cancel too, since TarifDialog has hidden the window either way.
    s_.ShowModal(*this);
}

void frmEditTarif::cmdEditTarif_Click() {
    if (lstIsTarifs_->currentRow() < 0) return;
    // The dialog's Form_Load gives this name to the copy it edits.
    s_.CurrentTarifName = lstIsTarifs_->currentItem()->text().toStdString();
    TarifDialog("EDIT");
    s_.ShowModal(*this);
}

void frmEditTarif::cmdDeleteTarif_Click() {
    const int row = lstIsTarifs_->currentRow();
    if (row < 0) return;
    if (platform::ShowMessage(Text(14), Text(15), MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    const TarifChange change = s_.book.Delete(static_cast<std::size_t>(row) + 1);
    // Read before the rebuild, while the rows still match the list the user saw. With row 1
    // deleted, a choice of 3 becomes 2, a choice of 0 stays 0, and a choice of 1 becomes -1.
    const int current = cboCurrentTarif_->currentIndex();
    FillLists();
    // The current choice follows its tariff; none when it was the deleted one.
    cboCurrentTarif_->setCurrentIndex(current == row ? -1 : current > row ? current - 1 : current);
    // Told last, so the lists behind the message are already rebuilt. The result is not needed, as
    // nothing follows.
    s_.Told(change);
}

void frmEditTarif::cmdOK_Click() {
    const int chosen = cboCurrentTarif_->currentIndex();
    // Without tariffs there is nothing to make current, so OK just closes the window.
    if (cboCurrentTarif_->count() == 0) {
        hide();
        return;
    }
    // No choice is passed on as 0. If the book refuses, the window stays open.
    if (!s_.Told(s_.book.SetCurrent(chosen < 0 ? 0 : static_cast<std::size_t>(chosen) + 1))) return;
    hide();
}

void frmEditTarif::cmdCancel_Click() { hide(); }

void frmEditTarif::mnuSave_Click() {
    const auto tarif = s_.book.AllTarifs.Item(s_.SelectedTarif);
    if (!tarif) return;
    const std::string file =
        s_.ChooseSaveFile(Text(23), Text(10), s_.program.LastFolder);
    // Comes before the test for an empty path, so it is called after a cancelled choice too.
    components::KeepDialogFolder(s_.program.LastFolder, file);
    if (file.empty()) return;
    std::string error;
    if (!platform::WriteFileAtomic(file, TarifFileText(*tarif, tarif->NameOf()), &error))
        platform::ShowMessage(Text(21) + "\r\n" + file, Text(22), MessageButtons::OK, MessageIcon::Critical);
}

namespace {

// RULED: a tariff file is read only up to 4 MiB, far above any tariff's few dozen lines.
constexpr std::size_t kTarifFileLimit = std::size_t{4} << 20;

}  // namespace

// Reads a tariff from a file, then asks what to do with it: Yes adds it, No puts it in place of
// the selected one. The book is touched only after the file has been read without a fault and the
// question answered.
void frmEditTarif::mnuOpen_Click() {
    const std::string file = s_.ChooseOpenFile(Text(9), Text(10), s_.program.LastFolder);
    components::KeepDialogFolder(s_.program.LastFolder, file);
    if (file.empty()) return;
    // A pipe, a device or a file past the bound is told as what it is, with the project window's
    // texts for files not read (28 and 29 of its section).
    platform::FileRefusal why = platform::FileRefusal::None;
    const auto lines = platform::ReadNamedTextLines(file, kTarifFileLimit, &why);
    if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge) {
        const long long refusal = why == platform::FileRefusal::NotRegular ? 29 : 30;
        platform::ShowMessage(s_.program.Language.Fraction()->Common()->Item(refusal) + "\r\n" + file, Text(11),
                              MessageButtons::OK, MessageIcon::Critical);
        return;
    }
    // A file that could not be read for another reason arrives here as one without lines, and
    // ReadTarifFile judges it like any other.
    const TarifFileRead read = ReadTarifFile(lines.value_or(std::vector<std::string>()));
    if (read.Fault != TarifFileFault::None) {
        std::string text = Text(read.Fault == TarifFileFault::NotSettings ? 12 : 13);
        if (read.BadLine != 0) text += "\r\n" + std::to_string(read.BadLine) + ": " + read.BadText;
        platform::ShowMessage(text, Text(11), MessageButtons::OK, MessageIcon::Critical);
        return;
    }
    const MessageAnswer answer =
        platform::ShowMessage(LineBreaks(Text(16)), Text(17), MessageButtons::YesNoCancel, MessageIcon::Question);
    TarifChange change = TarifChange::Done;
    // No without a selected tariff has nothing to replace, so it ends like Cancel.
    if (answer == MessageAnswer::Yes) change = s_.book.Add(read.Tarif);
    else if (answer == MessageAnswer::No && s_.SelectedTarif) change = s_.book.Commit(s_.SelectedTarif, read.Tarif);
    else return;
    if (!s_.Told(change)) return;
    // The lists show the tariffs as they now are.
    const int current = cboCurrentTarif_->currentIndex();
    const int selected = lstIsTarifs_->currentRow();
    FillLists();
    // The first tariff may just have come into an empty list, whose controls were disabled.
    EnableList(true);
    cboCurrentTarif_->setCurrentIndex(std::min(current, cboCurrentTarif_->count() - 1));
    // An added tariff is the last row and becomes the selected one; a replaced tariff keeps its
    // row.
    lstIsTarifs_->setCurrentRow(answer == MessageAnswer::Yes ? lstIsTarifs_->count() - 1 : selected);
}

}  // namespace fracto
