/*
 * Edits the saved list of script functions in a two-column tree: Form_Load reads the list into
 * rows, adding and deleting change the rows, and OK writes all of them back. Until then the tree
 * is the only place where changes to the list live, so Cancel simply drops them. Adding reaches
 * further: it replaces the shared script engine and may copy a file into the scripts folder, and
 * Cancel does not undo either.
 */
#include "tallixp/dialogs/gui/frmScripts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/ScriptListFile.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/gui/QtFilter.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

// OpenScriptDialog is given its real chooser here, and cmdAdd_Click looks it up at each call, so a
// replacement set after construction takes effect.
frmScripts::frmScripts(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language,
                       std::string scriptsFolder)
    : QDialog(owner), panels_(panels), language_(language), scriptsFolder_(std::move(scriptsFolder)) {
    setObjectName(QStringLiteral("frmScripts"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(6795), Px(4635));
    fraScripts_ = new QGroupBox(this);
    fraScripts_->setObjectName(QStringLiteral("fraScripts"));
    fraScripts_->setGeometry(Px(120), Px(120), Px(4815), Px(4455));
    lvwScripts_ = new QTreeWidget(fraScripts_);
    lvwScripts_->setObjectName(QStringLiteral("lvwScripts"));
    lvwScripts_->setGeometry(Px(120), Px(240), Px(4575), Px(4095));
    lvwScripts_->setColumnCount(2);
    lvwScripts_->setRootIsDecorated(false);
    lvwScripts_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwScripts_->header()->setStretchLastSection(true);
    lvwScripts_->setColumnWidth(0, Px(2400));
    cmdAdd_ = MakeButton(this, "cmdAdd", 5040, 240, 1695, 255);
    cmdDelete_ = MakeButton(this, "cmdDelete", 5040, 600, 1695, 255);
    cmdOK_ = MakeButton(this, "cmdOK", 5040, 3720, 1695, 375);
    cmdCancel_ = MakeButton(this, "cmdCancel", 5040, 4200, 1695, 375);
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // A cancelled chooser returns a null QString, which turns into the empty string that
    // cmdAdd_Click takes as a cancel.
    OpenScriptDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, ChooserFolder(folder), QtFilter(filter.toStdString())).toStdString();
    };
    Form_Load();
}

void frmScripts::Form_Load() {
    for (const auto& e : LoadScriptListFile()) {
        // Creating the item with the tree as its parent both appends it and gives the tree
        // ownership. Column 0 holds the file and column 1 the function; cmdOK_Click reads them
        // back in that order.
        auto* row = new QTreeWidgetItem(lvwScripts_);
        row->setText(0, QString::fromStdString(e.File));
        row->setText(1, QString::fromStdString(e.Name));
    }
    const commonkit::StringList* s = language_ ? language_->Scripts().get() : nullptr;
    const commonkit::StringList* b = language_ ? language_->Buttons().get() : nullptr;
    setWindowTitle(SectionText(s, 1, "Script functions"));
    cmdAdd_->setText(SectionText(s, 2, "Add"));
    cmdDelete_->setText(SectionText(s, 3, "Delete"));
    fraScripts_->setTitle(SectionText(s, 5, "Script functions of the list"));
    // The heading with the fallback "Name" stands over the script's file name; the entry's Name
    // field, the function, is shown under the second heading.
    lvwScripts_->setHeaderLabels({SectionText(s, 6, "Name"), SectionText(s, 7, "Function")});
    cmdOK_->setText(SectionText(b, 1, "OK"));
    cmdCancel_->setText(SectionText(b, 2, "Cancel"));
}

// Steps in order: choose a file, set up a new engine, bring the file into the scripts folder, load
// it there, and only then add the row. Each failure reports itself and returns before the row is
// made.
void frmScripts::cmdAdd_Click() {
    const commonkit::StringList* s = language_ ? language_->Scripts().get() : nullptr;
    const std::string chosen = OpenScriptDialog(SectionText(s, 4, "Choose a script file"),
                                                SectionText(s, 8, "Tallix DataBase Script (*.tds)|*.tds"),
                                                QString::fromStdString(scriptsFolder_));
    if (chosen.empty()) return;
    // Only the file name is kept: "/work/area.tds" gives "area.tds".
    const std::string title = QFileInfo(QString::fromStdString(chosen)).fileName().toStdString();
    // A fresh engine tests the script and becomes the program's shared one.
    panels_.ScriptEngine = std::make_shared<numcore::ScriptCollections>();
    // The shared engine has already been replaced at this point, so it stays replaced even when
    // the copy or the load below fails.
    numcore::ScriptCollections& engine = *panels_.ScriptEngine;
    // The list names a script by its file name in the scripts folder: a file chosen elsewhere
    // is copied there first, the chosen one left as it is.
    const ScriptCopy copy = CopyIntoScripts(chosen, engine.ScriptsFolder());
    // These two outcomes end the add before anything is loaded; with the others the script is
    // taken to be in the folder and goes on to the load test.
    if (copy.outcome == ScriptCopy::Outcome::OtherFileThere || copy.outcome == ScriptCopy::Outcome::Failed) {
        const bool there = copy.outcome == ScriptCopy::Outcome::OtherFileThere;
        platform::ShowMessage(commonkit::TableMessageIn(
            language_, there ? "scrcopy_exists" : "scrcopy_failed", "Script functions",
            there ? "The scripts folder already holds another script of this name; rename the file to add it:\n%1" : "The script could not be copied into the scripts folder:\n%1",
            {copy.target.string()}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
        return;
    }
    // Loaded by its bare name, the same text the row stores and frmRunScript later passes to
    // LoadScript, so the test covers the entry as it will be used.
    engine.LoadScript(title);
    if (engine.ErrorExist()) {
        // A copy that does not load is not kept.
        if (copy.outcome == ScriptCopy::Outcome::Copied) RemoveCopy(copy.target);
        platform::Message m = commonkit::TableMessageIn(language_, "errscr", "Script error",
                                                        "The script could not be loaded. See the log: %", {},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Warning);
        // This text marks the place of the path with a bare % instead of %1, so the argument list
        // above is empty and the log path is put in afterwards.
        m.text = ReplacePercent(QString::fromStdString(m.text), QString::fromStdString(engine.ErrorLogFile()))
                     .toStdString();
        platform::ShowMessage(m);
        return;
    }
    // The row is not compared with those already listed: adding the same script twice gives two
    // rows.
    auto* row = new QTreeWidgetItem(lvwScripts_);
    row->setText(0, QString::fromStdString(title));
    row->setText(1, QString::fromStdString(engine.MainFunction()));
}

void frmScripts::cmdDelete_Click() {
    QTreeWidgetItem* row = lvwScripts_->currentItem();
    // A tree can have a current item that is not selected; the second test keeps a row the user
    // does not see marked from being deleted.
    if (!row || !row->isSelected()) return;
    const platform::Message m = commonkit::TableMessageIn(language_, "delscr", "Delete", "Remove this script from the list?",
                                                          {}, platform::MessageButtons::YesNo,
                                                          platform::MessageIcon::Warning);
    if (platform::ShowMessage(m) != platform::MessageAnswer::Yes) return;
    // Deleting the item also takes it out of the tree. The script file itself stays in the folder.
    delete row;
}

// Rebuilds the whole list from the rows in the order shown; with no rows left, an empty list is
// saved.
void frmScripts::cmdOK_Click() {
    std::vector<numcore::ScriptFunction> entries;
    for (int i = 0; i < lvwScripts_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwScripts_->topLevelItem(i);
        entries.push_back({row->text(0).toStdString(), row->text(1).toStdString()});
    }
    if (!SaveScriptListFile(entries)) {
        const std::string path = numcore::ScriptList::UserListPath().string();
        platform::ShowMessage(commonkit::TableMessageIn(language_, "scrlist_notsaved", "Script functions",
                                                        "The script list could not be saved:\n%1", {path},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Critical));
        // The dialog stays open with its rows intact, so the user can press OK again once the
        // cause is gone.
        return;
    }
    accept();
}

void frmScripts::cmdCancel_Click() { reject(); }

}  // namespace tallixp
