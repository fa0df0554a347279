/*
 * Moves calculation histories between a panel and history files. Form_Load shows the panel's
 * calculations as readable lines, while cmdSave_Click writes the raw action texts that
 * PanelHistory collects. cmdLoad_Click parks the entries of a file in loaded_, and cmdOK_Click is
 * what gives them to the panel. With the check box on, the display text travels too: into the file
 * on save, and from the file to the display as soon as it is loaded. Both file choosers are
 * replaceable functions, and an empty path from them ends the action.
 */
#include "tallixp/dialogs/gui/frmHistories.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringList.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/HistoryFile.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/gui/QtFilter.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/HistoryText.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

// The panel globals and the panel are not owned and must outlive the dialog. The panel may be
// null: the text box is then empty, Save gets no entries and OK hands nothing over.
frmHistories::frmHistories(QWidget* owner, PanelGlobals& panels, GroupPanel* panel,
                           commonkit::LanguageTable* language, std::string startFolder)
    : QDialog(owner), panels_(panels), panel_(panel), language_(language), startFolder_(std::move(startFolder)) {
    setObjectName(QStringLiteral("frmHistories"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(7200), Px(5400));
    lblInfo_ = MakeLabel(this, "lblInfo", 120, 120, 6960, 255);
    txtActionHistory_ = new QPlainTextEdit(this);
    txtActionHistory_->setObjectName(QStringLiteral("txtActionHistory"));
    txtActionHistory_->setGeometry(Px(120), Px(420), Px(6960), Px(2880));
    txtActionHistory_->setReadOnly(true);
    txtActionHistory_->setFrameShape(QFrame::NoFrame);
    txtActionHistory_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = txtActionHistory_->palette();
    // The read-only box takes the dialog's window colour, so it does not look like a field to type
    // in.
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtActionHistory_->setPalette(pal);
    lblFile_ = MakeLabel(this, "lblFile", 120, 3420, 6960, 255);
    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    txtFile_->setGeometry(Px(120), Px(3720), Px(6960), Px(315));
    chkWithResult_ = new QCheckBox(this);
    chkWithResult_->setObjectName(QStringLiteral("chkWithResult"));
    chkWithResult_->setGeometry(Px(120), Px(4140), Px(4200), Px(315));
    cmdLoad_ = MakeButton(this, "cmdLoad", 120, 4860, 1575, 375);
    cmdSave_ = MakeButton(this, "cmdSave", 1815, 4860, 1575, 375);
    cmdOK_ = MakeButton(this, "cmdOK", 4080, 4860, 1455, 375);
    cmdCancel_ = MakeButton(this, "cmdCancel", 5640, 4860, 1455, 375);
    cmdOK_->setDefault(true);
    connect(cmdLoad_, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The choosers are set before the dialog can be used, because the click handlers call them
    // without a check. Qt returns a null string on cancel, which becomes the empty path the
    // handlers test for.
    OpenHistoryDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, ChooserFolder(folder), QtFilter(filter.toStdString())).toStdString();
    };
    SaveHistoryDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getSaveFileName(this, title, ChooserFolder(folder), QtFilter(filter.toStdString())).toStdString();
    };
    Form_Load();
}

// Reads the panel's list at the moment of the call. Items are numbered from 1, so a Count of 3
// reads items 1, 2 and 3; a missing panel or history gives an empty vector.
std::vector<std::string> frmHistories::PanelHistory() const {
    std::vector<std::string> out;
    const auto history = panel_ ? panel_->HistoryItem() : nullptr;
    if (history)
        for (std::size_t i = 1; i <= history->Count(); ++i) out.push_back(history->Item(static_cast<long long>(i)));
    return out;
}

void frmHistories::Form_Load() {
    const commonkit::StringList* h = language_ ? language_->Histories().get() : nullptr;
    const commonkit::StringList* b = language_ ? language_->Buttons().get() : nullptr;
    setWindowTitle(SectionText(h, 1, "Calculation histories"));
    lblInfo_->setText(SectionText(h, 2, "Actions of the current calculation:"));
    lblFile_->setText(SectionText(h, 3, "History file:"));
    chkWithResult_->setText(SectionText(h, 4, "With the result"));
    cmdLoad_->setText(SectionText(h, 5, "Load..."));
    cmdSave_->setText(SectionText(h, 6, "Save..."));
    cmdOK_->setText(SectionText(b, 1, "OK"));
    cmdCancel_->setText(SectionText(b, 2, "Cancel"));
    // The calculations as the user made them; Save still writes the action texts.
    QStringList lines;
    if (panel_)
        for (const std::string& line : CalculationLines(*panel_)) lines << QString::fromStdString(line);
    txtActionHistory_->setPlainText(lines.join(QStringLiteral("\r\n")));
}

QString frmHistories::Filter(int line) const {
    const platform::Message m = commonkit::TableMessageIn(language_, "BrowseHistory", "Calculation history",
                                                          "Histories|*.xml\r\nHistories|*.xml");
    const QStringList lines = QString::fromStdString(m.text).split(QStringLiteral("\r\n"));
    return line < lines.size() ? lines[line] : lines.value(0);
}

void frmHistories::Problem(const char* key, const char* fallback, const std::string& path) {
    platform::Message m = commonkit::TableMessageIn(language_, key, "Calculation history", fallback, {},
                                                    platform::MessageButtons::OK, platform::MessageIcon::Critical);
    // The path goes in after the text is looked up, so each translation places its own %. With the
    // path a.xml the fallback ends in "saved to a.xml".
    m.text = ReplacePercent(QString::fromStdString(m.text), QString::fromStdString(path)).toStdString();
    platform::ShowMessage(m);
}

void frmHistories::cmdSave_Click() {
    // Only the title of this message is used, so its fallback text can stay empty; the filter
    // comes from Filter.
    const QString title = QString::fromStdString(
        commonkit::TableMessageIn(language_, "BrowseHistory", "Calculation history", "").title);
    const std::string path = SaveHistoryDialog(title, Filter(1), QString::fromStdString(startFolder_));
    if (path.empty()) return;
    txtFile_->setText(QString::fromStdString(path));
    // An unchecked box passes an empty result, and the entries are written either way.
    const std::string result = chkWithResult_->isChecked() ? panels_.DisplayText : std::string();
    if (!SaveHistoryFile(path, PanelHistory(), result)) Problem("errSave", "The history could not be saved to %", path);
}

void frmHistories::cmdLoad_Click() {
    const QString title = QString::fromStdString(
        commonkit::TableMessageIn(language_, "BrowseHistory", "Calculation history", "").title);
    const std::string path = OpenHistoryDialog(title, Filter(0), QString::fromStdString(startFolder_));
    if (path.empty()) return;
    txtFile_->setText(QString::fromStdString(path));
    const auto data = LoadHistoryFile(path);
    // Returning here leaves loaded_ alone, so an earlier successful load still counts when OK is
    // pressed.
    if (!data) {
        Problem("errLoad", "The history could not be read from %", path);
        return;
    }
    // A later load replaces an earlier one. A file without entries still counts as a load: loaded_
    // then holds an empty list, and OK empties the panel's history.
    loaded_ = data->Entries;
    if (chkWithResult_->isChecked()) panels_.DisplayText = data->Result;
}

void frmHistories::cmdOK_Click() {
    // RULED: without a load the panel keeps the history it has: handing it the dialog's empty list
    // would wipe the user's history for a click on OK that asked for nothing.
    if (loaded_ && panel_) {
        // The panel gets a new list of its own, filled in file order, so the first entry becomes
        // item 1, as PanelHistory counts them.
        auto list = std::make_shared<commonkit::StringList>();
        for (const std::string& e : *loaded_) list->Add(e);
        panel_->HistoryItem(std::move(list));
    }
    accept();
}

void frmHistories::cmdCancel_Click() { reject(); }

}  // namespace tallixp
