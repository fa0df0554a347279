/*
 * Lets the user pick one of the language files found and stores the choice in the user's settings.
 * Form_Load fills files_ and the list in the same order, so a row number is also the index into
 * files_. Both the info label and OK find the entry through SelectedRow. OK asks for confirmation,
 * saves the file name, raises changeLanguage_ and only then accepts the dialog.
 */
#include "tallixp/dialogs/gui/frmLanguages.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "platform/MessageSink.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/DialogTexts.h"

namespace tallixp {

// The settings may be null: the search then gets an empty folder, and a confirmed choice is not
// saved. Form_Load comes last because it needs the list and the named frames.
frmLanguages::frmLanguages(QWidget* owner, std::shared_ptr<commonkit::Registries> settings,
                           commonkit::LanguageTable* language)
    : QDialog(owner), settings_(std::move(settings)), language_(language) {
    setObjectName(QStringLiteral("frmLanguages"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(4215), Px(3195));

    QGroupBox* fraLanguages = MakeGroupBox(this, "fraLanguages", 120, 120, 2415, 3015);
    lstLanguages_ = new QListWidget(fraLanguages);
    lstLanguages_->setObjectName(QStringLiteral("lstLanguages"));
    lstLanguages_->setGeometry(Px(120), Px(240), Px(2175), Px(2595));
    QPushButton* cmdOK = MakeButton(this, "cmdOK", 2640, 120, 1455, 375);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", 2640, 600, 1455, 375);
    cmdOK->setDefault(true);
    QGroupBox* fraInfo = MakeGroupBox(this, "fraInfo", 2640, 1200, 1455, 1215);
    lblInfo_ = MakeLabel(fraInfo, "lblInfo", 120, 240, 1215, 255);
    // Empty until an entry is selected. The entry the list's focus marks as current is no
    // choice: the selection is.
    connect(lstLanguages_, &QListWidget::itemSelectionChanged, this, [this] { lstLanguages_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmLanguages::Form_Load() {
    const std::string folder =
        settings_ ? settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "", "") : std::string();
    files_ = FindLanguageFiles(LanguageFolders(folder), language_);
    lstLanguages_->clear();
    // One row per file and no sorting: sorting or filtering the list alone would make a row point
    // at the wrong file.
    for (const LanguageFile& f : files_) lstLanguages_->addItem(QString::fromStdString(f.EngCaption));
    lstLanguages_->setCurrentRow(-1);

    const commonkit::StringList* l = language_ ? language_->Language().get() : nullptr;
    setWindowTitle(SectionText(l, 1, "Languages"));
    // The frames are found by object name and used without a check, so the names must match those
    // given in the constructor.
    findChild<QGroupBox*>(QStringLiteral("fraLanguages"))->setTitle(SectionText(l, 2, "Доступные языки"));
    findChild<QGroupBox*>(QStringLiteral("fraInfo"))->setTitle(SectionText(l, 3, "Информация"));
    SetOkCancelTexts(*this, language_);
}

// The list keeps Qt's single selection mode, so the first selected item is the only one; -1 means
// none.
int frmLanguages::SelectedRow() const {
    const QList<QListWidgetItem*> chosen = lstLanguages_->selectedItems();
    return chosen.isEmpty() ? -1 : lstLanguages_->row(chosen.front());
}

void frmLanguages::lstLanguages_Click() {
    const int row = SelectedRow();
    // When the selection is cleared, the label keeps the last text.
    if (row < 0 || static_cast<std::size_t>(row) >= files_.size()) return;
    lblInfo_->setText(QString::fromStdString(files_[static_cast<std::size_t>(row)].OutCaption));
}

void frmLanguages::cmdOK_Click() {
    const int row = SelectedRow();
    // Without a selection there is no language to take.
    if (row < 0 || static_cast<std::size_t>(row) >= files_.size()) return;
    // This refers into files_ and is still used after the message box, so files_ must not be
    // refilled in between.
    const std::string& file = files_[static_cast<std::size_t>(row)].FileName;
    const platform::MessageAnswer answer = platform::ShowMessage(commonkit::TableMessageIn(
        language_, "NewLang", "Смена языка", "Перейти на выбранный язык? Программа будет перезапущена.", {},
        platform::MessageButtons::YesNo, platform::MessageIcon::Question));
    // No keeps the dialog open with the language unchanged, so a later Cancel restarts nothing.
    if (answer != platform::MessageAnswer::Yes) return;
    if (settings_) settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "Default", file);
    // Set only after a Yes, and also when there are no settings to save to.
    changeLanguage_ = true;
    accept();
}

void frmLanguages::cmdCancel_Click() { reject(); }

}  // namespace tallixp
