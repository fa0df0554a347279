/*
 * Manages the user's list of plug-ins: it reads the registered ones into a table, adds one from an
 * install file, removes one, or starts one. The same plug-ins are held twice, in rows_ and in the
 * tree, and are matched by position alone, so each change has to reach both in the same order. The
 * registry is passed along with rows_ when a plug-in is added or removed, so changes are not held
 * back until OK, which merely closes the dialog. Questions and refusals go through the message
 * sink, with texts from the language table.
 */
#include "tallixp/dialogs/gui/frmPlugins.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/gui/QtFilter.h"

namespace tallixp {

frmPlugins::frmPlugins(QWidget* owner, commonkit::Registries& reg, Launcher& launcher,
                       commonkit::LanguageTable* language, std::string pluginFolder)
    : QDialog(owner), reg_(reg), launcher_(launcher), language_(language), pluginFolder_(std::move(pluginFolder)) {
    setObjectName(QStringLiteral("frmPlugins"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(7800), Px(4200));
    lvwPlugins_ = new QTreeWidget(this);
    lvwPlugins_->setObjectName(QStringLiteral("lvwPlugins"));
    lvwPlugins_->setGeometry(Px(120), Px(120), Px(5760), Px(3960));
    lvwPlugins_->setColumnCount(3);
    lvwPlugins_->setRootIsDecorated(false);
    // SelectedRow relies on there being at most one selected row.
    lvwPlugins_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwPlugins_->setColumnWidth(0, Px(1600));
    lvwPlugins_->setColumnWidth(1, Px(2200));
    cmdAdd_ = MakeButton(this, "cmdAdd", 6000, 120, 1680, 375);
    cmdDelete_ = MakeButton(this, "cmdDelete", 6000, 600, 1680, 375);
    cmdExecute_ = MakeButton(this, "cmdExecute", 6000, 1080, 1680, 375);
    cmdOK_ = MakeButton(this, "cmdOK", 6000, 3705, 1680, 375);
    cmdOK_->setDefault(true);
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExecute_, &QPushButton::clicked, this, [this] { cmdExecute_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // A cancelled chooser returns an empty string, which cmdAdd_Click takes as the sign to stop.
    // The function is a member, so it can be replaced after construction.
    OpenInstallDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, ChooserFolder(folder), QtFilter(filter.toStdString())).toStdString();
    };
    Form_Load();
}

void frmPlugins::AddRow(const PluginRow& row) {
    // Giving the tree as parent appends the item at the end and makes the tree its owner. The new
    // row's index therefore matches that of an entry appended to rows_.
    auto* item = new QTreeWidgetItem(lvwPlugins_);
    item->setText(0, QString::fromStdString(row.Name));
    item->setText(1, QString::fromStdString(row.FileName));
    item->setText(2, QString::fromStdString(row.Title));
}

int frmPlugins::SelectedRow() const {
    QTreeWidgetItem* item = lvwPlugins_->currentItem();
    // Qt can have a current item that is not selected, for example after the selection was
    // cleared, so both are checked. Without the second test a button could act on a row that is
    // not highlighted.
    if (!item || !item->isSelected()) return -1;
    return lvwPlugins_->indexOfTopLevelItem(item);
}

void frmPlugins::Form_Load() {
    const commonkit::StringList* p = language_ ? language_->Plugins().get() : nullptr;
    setWindowTitle(SectionText(p, 1, "Plug-ins"));
    cmdAdd_->setText(SectionText(p, 2, "Install..."));
    cmdDelete_->setText(SectionText(p, 3, "Delete"));
    cmdExecute_->setText(SectionText(p, 4, "Run"));
    lvwPlugins_->setHeaderLabels({SectionText(p, 5, "Plug-in"), SectionText(p, 6, "Program"),
                                  QStringLiteral("Заголовок")});
    cmdOK_->setText(QStringLiteral("OK"));
    // rows_ is replaced here, but the tree is only appended to. The method is therefore meant to
    // run once per dialog, from the constructor; a repeated load would first have to clear the
    // tree.
    rows_ = ReadPluginList(reg_);
    for (const PluginRow& row : rows_) AddRow(row);
}

void frmPlugins::cmdAdd_Click() {
    // This message is never shown as one: its title becomes the chooser's caption and its text the
    // file filter, so a translation has to keep the "|*.tsc" part.
    const platform::Message ask = commonkit::TableMessageIn(language_, "PluginAdd", "Install a plug-in",
                                                            "Plug-in install files (*.tsc)|*.tsc");
    const std::string file = OpenInstallDialog(QString::fromStdString(ask.title), QString::fromStdString(ask.text),
                                               QString::fromStdString(pluginFolder_));
    if (file.empty()) return;
    const PluginInstallRead read = ReadPluginInstallFile(file);
    // The detail is passed as the argument for %1. It is the install file's path where that file
    // itself is refused, and the program's name where the program is the reason.
    auto refuse = [this](const char* key, const char* title, const char* text, const std::string& detail) {
        platform::ShowMessage(commonkit::TableMessageIn(language_, key, title, text, {detail},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Warning));
    };
    // Each error leaves the method from its own case, so the code after the switch runs just for a
    // file that was read without one.
    switch (read.Error) {
    case PluginInstallError::NotContainer:
        return refuse("errTSC1", "Plug-in", "The file is not a Tallix settings file.", file);
    case PluginInstallError::NotPluginInstall:
        return refuse("errTSCx1", "Plug-in", "The file does not install a plug-in.", file);
    case PluginInstallError::NoInstallSection:
        return refuse("errTSCx2", "Plug-in", "The install file has no install section.", file);
    case PluginInstallError::NoName:
        return refuse("plgNoName", "Plug-in", "The install file gives no usable plug-in name.", file);
    case PluginInstallError::BadFileName:
        return refuse("plgBadFile", "Plug-in", "The plug-in program must lie inside the plug-in folders:\n%1",
                      read.Plugin.FileName);
    case PluginInstallError::None: break;
    }
    // Checked before the question, so the user is not asked to confirm a plug-in whose program
    // cannot be found.
    if (!FindPluginProgram(read.Plugin.FileName, pluginFolder_))
        return refuse("plgNoProgram", "Plug-in", "The plug-in program is not in the plug-in folders:\n%1",
                      read.Plugin.FileName);
    // A plug-in named Stat with the program stat.exe gives the built-in question "Install the
    // plug-in Stat (program stat.exe)?".
    const platform::Message confirm = commonkit::TableMessageIn(
        language_, "plgInstall", "Install a plug-in", "Install the plug-in %1 (program %2)?",
        {read.Plugin.Name, read.Plugin.FileName}, platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    // Any answer other than Yes leaves the registry, rows_ and the tree as they were.
    if (platform::ShowMessage(confirm) != platform::MessageAnswer::Yes) return;
    // The first call deals with the registry and rows_, the second with the tree. Leaving one out
    // would shift the positions that Delete and Run depend on.
    AppendPlugin(reg_, rows_, read.Plugin);
    AddRow(read.Plugin);
}

void frmPlugins::cmdDelete_Click() {
    const int row = SelectedRow();
    // The check has to stand before the cast to size_t below, where -1 would turn into a huge
    // index.
    if (row < 0) return;
    const platform::Message ask = commonkit::TableMessageIn(language_, "plgDel", "Plug-in", "Remove this plug-in from the list?",
                                                            {}, platform::MessageButtons::YesNo,
                                                            platform::MessageIcon::Question);
    if (platform::ShowMessage(ask) != platform::MessageAnswer::Yes) return;
    RemovePlugin(reg_, rows_, static_cast<std::size_t>(row));
    // takeTopLevelItem detaches the item and hands it to the caller, so it must be deleted here.
    // With rows A, B and C, removing row 1 leaves C at index 1, the place it must also have in
    // rows_.
    delete lvwPlugins_->takeTopLevelItem(row);
}

void frmPlugins::cmdExecute_Click() {
    const int row = SelectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    // The row's own registered program, not a position in the list read at start-up.
    const std::string& fileName = rows_[static_cast<std::size_t>(row)].FileName;
    // The program is looked up again at every start, since it may have been moved or deleted after
    // the install. A failed search and a failed start end in the same log entry and message, and
    // StartProgram is not reached without a path.
    const auto program = FindPluginProgram(fileName, pluginFolder_);
    if (!program || !launcher_.StartProgram(program->string(), {})) {
        platform::LogProblem("frmPlugins", "the plug-in " + fileName + " could not be started");
        platform::Message m = commonkit::TableMessageIn(language_, "plugin_noexist", "Error!",
                                                        "This plug-in could not be started:", {},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Critical);
        // The name is added after the text instead of through a %1, so it appears even if the
        // translated text has no placeholder.
        m.text += "\n" + fileName;
        platform::ShowMessage(m);
    }
}

void frmPlugins::cmdOK_Click() { accept(); }

}  // namespace tallixp
