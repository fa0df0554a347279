/*
 * Runs the dialog that opens, saves and searches for number files, with two pages laid over the
 * same area: the file pane and the search page. The constructor builds the widgets, connects them
 * and ends with Form_Load, which puts in the language table's texts. Browse, a double click on a
 * search result and a pending startup file all load through the pane's FileName; Open and Save set
 * the shared mode flag and then call the pane's ExecOK, whose CommitDone signal hides the form.
 * The search runs on the GUI thread and pumps events, so searching_ blocks a second run and
 * cancelSearch_ stops the current one.
 */
#include "tallixp/numlist/gui/frmOpenSave.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <stdexcept>

#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/gui/QtFilter.h"
#include "tallixp/numlist/NumFileSearch.h"
#include "tallixp/numlist/NumberFileDialogTexts.h"
#include "tallixp/numlist/gui/ControlArgs.h"
#include "tallixp/numlist/gui/NumListPictures.h"

namespace tallixp {

namespace {

constexpr const char* kResultRoot = "result::_main";
constexpr const char* kResultRootText = "SEARCH RESULT";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(place);
    // Inside a QDialog a push button is auto-default, so Enter in a text box would press one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, QRect place, bool checked) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    c->setGeometry(place);
    c->setChecked(checked);
    return c;
}

}  // namespace

frmOpenSave::frmOpenSave(NumberManagerShared shared, QWidget* parent) : QDialog(parent), shared_(std::move(shared)) {
    // When the caller gives no flags, the form's own members stand in. This must come before the
    // pane is built, because the pane receives a copy of shared_.list and both have to point at
    // the same flags.
    if (!shared_.list.IsOpenMode) shared_.list.IsOpenMode = &ownOpenMode_;
    if (!shared_.list.StartupFilePending) shared_.list.StartupFilePending = &ownPending_;
    setObjectName("frmOpenSave");
    setFixedSize(9075 / 15, 4275 / 15);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    optType_[0] = Button(this, "optType0", "Числа", Twips(120, 360, 1335, 1455));
    optType_[1] = Button(this, "optType1", "Поиск", Twips(120, 1920, 1335, 1455));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optType_[i]->setCheckable(true);
        // The id is the page number that optType_Click receives: 0 for the file pane, 1 for the
        // search.
        group->addButton(optType_[i], i);
    }
    connect(group, &QButtonGroup::idClicked, this, &frmOpenSave::optType_Click);

    oscMain_ = new TP_OpenSaveControl(shared_.list, shared_.DataFolder, this);
    oscMain_->setObjectName("oscMain");
    oscMain_->setGeometry(Twips(1560, 120, 7455, 3615));

    fraSearch_ = new XPFrame(this);
    fraSearch_->setObjectName("fraSearch");
    fraSearch_->setGeometry(Twips(1560, 120, 7455, 3615));
    QFont bold("Tahoma", 8);
    bold.setBold(true);
    fraSearch_->TitleLabel()->setFont(bold);
    fraSearch_->BorderStyle(XPFrame::Hidden);
    fraSearch_->Caption(QString::fromUtf8("Поиск"));
    fraSearch_->CaptionVisible(true);
    fraSearch_->FrameVisible(true);
    // The page covers the pane beneath it.
    fraSearch_->setAutoFillBackground(true);

    txtSearch_ = new QLineEdit(fraSearch_);
    txtSearch_->setObjectName("txtSearch");
    txtSearch_->setGeometry(Twips(120, 240, 5415, 285));
    cmdSearch_ = Button(fraSearch_, "cmdSearch", "Поиск", Twips(5640, 240, 1455, 285));
    lblParams_ = Label(fraSearch_, "lblParams", "Параметры поиска:", Twips(120, 600, 4335, 255));
    lblPathInfo_ = Label(fraSearch_, "lblPathInfo", "Путь:", Twips(120, 840, 2895, 255));
    // The search starts in the home folder.
    lblPath_ = Label(fraSearch_, "lblPath", "", Twips(120, 1080, 4815, 255));
    lblPath_->setText(QDir::toNativeSeparators(QDir::homePath()));
    QFont pathFont = lblPath_->font();
    pathFont.setBold(true);
    lblPath_->setFont(pathFont);
    cmdBrowsePath_ = Button(fraSearch_, "cmdBrowsePath", "Обзор", Twips(5040, 1080, 1335, 255));
    lblTypesFiles_ = Label(fraSearch_, "lblTypesFiles", "Использовать только следующие типы файлов:",
                           Twips(120, 1440, 4455, 255));
    chkTypesNum_ = Check(fraSearch_, "chkTypesNum", "num", Twips(4440, 1440, 735, 255), true);
    chkTypesTSC_ = Check(fraSearch_, "chkTypesTSC", "tsc", Twips(5280, 1440, 735, 255), true);
    chkTypesXML_ = Check(fraSearch_, "chkTypesXML", "xml", Twips(6120, 1440, 735, 255), true);
    chkSingleWord_ = Check(fraSearch_, "chkSingleWord", "Искать как целое слово", Twips(120, 1680, 4455, 255), false);
    tvwResult_ = new QTreeWidget(fraSearch_);
    tvwResult_->setObjectName("tvwResult");
    tvwResult_->setGeometry(Twips(120, 2040, 7215, 1335));
    tvwResult_->setHeaderHidden(true);
    lblSearchInfo_ = Label(fraSearch_, "lblSearchInfo", "...", Twips(120, 3360, 6975, 255));

    cmdBrowse_ = Button(this, "cmdBrowse", "Обзор", Twips(7440, 240, 1335, 375));
    cmdCancel_ = Button(this, "cmdCancel", "Отмена", Twips(4680, 3840, 1335, 375));
    cmdOpen_ = Button(this, "cmdOpen", "Открыть", Twips(6120, 3840, 1455, 375));
    cmdSave_ = Button(this, "cmdSave", "Сохранить", Twips(7680, 3840, 1335, 375));
    // Browse sits over the pane's combo box, at its right end.
    cmdBrowse_->raise();

    connect(cmdBrowse_, &QPushButton::clicked, this, &frmOpenSave::cmdBrowse_Click);
    connect(cmdOpen_, &QPushButton::clicked, this, &frmOpenSave::cmdOpen_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmOpenSave::cmdSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOpenSave::cmdCancel_Click);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmOpenSave::cmdSearch_Click);
    connect(cmdBrowsePath_, &QPushButton::clicked, this, [this] { cmdBrowsePath_Click(); });
    connect(tvwResult_, &QTreeWidget::itemDoubleClicked, this, &frmOpenSave::tvwResult_DblClick);
    // The two ends of the pane's work: a finished startup brings the main window back, a finished
    // commit hides this form.
    connect(oscMain_, &TP_OpenSaveControl::StartupDone, this, &frmOpenSave::ShowMain);
    connect(oscMain_, &TP_OpenSaveControl::CommitDone, this, &frmOpenSave::hide);

    // Returns the chosen path, or an empty string when the dialog is cancelled, which Browse takes
    // as no choice. It is a replaceable function, so another chooser must keep to that rule.
    FileDialog = [this](bool save, const std::string& title, const std::string& filter, const std::string& folder,
                        const std::string& defaultExt) {
        QFileDialog dialog(this, QString::fromStdString(title), ChooserFolder(folder), QtFilter(filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    ChooseFolder = [this](const std::string& title, const std::string& start) {
        return QFileDialog::getExistingDirectory(this, QString::fromStdString(title), QString::fromStdString(start))
            .toStdString();
    };
    EndProgram = [] { QApplication::exit(0); };
    // Runs after the widgets exist, since it sets their texts and measures them.
    Form_Load();
}

// RULED: the search page's Browse chooses the folder the search starts in (it had no action, so
// every search ran in the home folder).
void frmOpenSave::cmdBrowsePath_Click() {
    // The search pumps events, so this button can still be clicked while one runs; the start
    // folder is not changed under it.
    if (searching_) return;
    std::string title = Text(23);
    if (title.empty()) title = "Папка для поиска";
    // The label holds the path with native separators, so it is turned back to forward slashes
    // before it is used as a path, here and in cmdSearch_Click.
    const std::string chosen = ChooseFolder(title, QDir::fromNativeSeparators(lblPath_->text()).toStdString());
    if (chosen.empty()) return;
    lblPath_->setText(QDir::toNativeSeparators(QString::fromStdString(chosen)));
    lblPath_->setToolTip(lblPath_->text());
}

frmOpenSave::~frmOpenSave() { cancelSearch_ = true; }

// Gives an empty string when there is no language table. Most callers take empty as a sign to keep
// the text already there or to use a built-in one.
std::string frmOpenSave::Text(int index) const {
    const auto& language = shared_.list.Language;
    return language ? language->OpenSave()->Item(index) : std::string();
}

void frmOpenSave::Form_Load() {
    // Created before anything else because Browse writes its history and errors through it.
    errGo_ = std::make_unique<commonkit::TallixErrorsControl>();
    errGo_->OnExitApp([this] {
        errGo_->PastWrite();
        // EndProgram is looked up when the exit happens, so a function assigned after construction
        // is the one that runs.
        if (EndProgram) EndProgram();
    });
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the whole primary screen: at 1920 x 1080 the 605 x 285 form goes to x (1920 -
        // 605) / 2 = 657 and y (1080 - 285) / 2 = 397, relative to the screen's corner.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // An empty text leaves the control's built-in caption in place.
    auto set = [](auto* control, const std::string& text) {
        if (!text.empty()) control->setText(QString::fromStdString(text));
    };
    if (const std::string t = Text(3); !t.empty()) oscMain_->FileCaption(t);
    set(cmdBrowse_, Text(4));
    set(cmdBrowsePath_, Text(4));
    if (const std::string t = Text(5); !t.empty()) oscMain_->InfoCaption(t);
    set(cmdOpen_, Text(14));
    set(cmdSave_, Text(15));
    // This caption comes from the Buttons table, not the OpenSave table that Text reads, so the
    // language pointer needs its own check.
    if (shared_.list.Language) set(cmdCancel_, shared_.list.Language->Buttons()->Item(2));
    fraSearch_->hide();
    optType_[0]->setChecked(true);
    // Pairs a toolbar key with its text index. The edit button is not in the table and keeps its
    // own tooltip.
    const std::pair<const char*, int> tips[] = {{"number", 6}, {"Del", 7}, {"folder", 10}, {"ren", 11}, {"update", 12}};
    for (const auto& [key, index] : tips)
        if (QAction* button = oscMain_->ToolbarButton(key)) button->setToolTip(QString::fromStdString(Text(index)));
    if (const std::string t = Text(1); !t.empty()) setWindowTitle(QString::fromStdString(t));
    if (const std::string t = Text(16); !t.empty()) {
        fraSearch_->Caption(QString::fromStdString(t));
        set(cmdSearch_, t);
        set(optType_[1], t);
    }
    set(lblParams_, Text(17));
    set(lblPathInfo_, Text(18));
    set(lblTypesFiles_, Text(19));
    set(chkSingleWord_, Text(20));
    set(optType_[0], Text(21));
    // Must follow the caption changes above, because it works from the width the label's text
    // needs.
    FitFileTypes();
}

void frmOpenSave::FitFileTypes() {
    // A longer label moves the three type boxes along its row, so none covers its text.
    constexpr int kGap = 4;
    if (lblTypesFiles_->width() < lblTypesFiles_->sizeHint().width())
        lblTypesFiles_->resize(lblTypesFiles_->sizeHint().width(), lblTypesFiles_->height());
    // The boxes only ever move right. If the label stands at x 8 and needs 320 pixels, the first
    // box starts no further left than 8 + 320 + 4 = 332; if that box is 49 wide and lands there,
    // the next starts at 385 or later. A short label leaves the boxes where they were.
    int x = lblTypesFiles_->x() + lblTypesFiles_->sizeHint().width() + kGap;
    for (QCheckBox* box : {chkTypesNum_, chkTypesTSC_, chkTypesXML_}) {
        box->setGeometry(std::max(box->x(), x), box->y(), std::max(box->width(), box->sizeHint().width()),
                         box->height());
        x = box->x() + box->width() + kGap;
    }
}

void frmOpenSave::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

bool frmOpenSave::event(QEvent* event) {
    // An activation that arrives before the form is visible is skipped; showEvent makes the call
    // for that case.
    if (event->type() == QEvent::WindowActivate && isVisible()) Form_Activate();
    return QDialog::event(event);
}

// Can run several times in the form's life, on each show and each activation, so whatever is added
// here must bear repeating.
void frmOpenSave::Form_Activate() {
    SetFormFont(this, QStringLiteral("Tahoma"));
    if (const std::string t = Text(1); !t.empty()) setWindowTitle(QString::fromStdString(t));
    // The command-line file is opened once: a later activation would drop the user's edits.
    if (Pending() && !startupOpened_) Browse();
}

void frmOpenSave::cmdBrowse_Click() { Browse(); }

// Has two uses: with the pending flag set it loads the startup file and shows no dialog, otherwise
// it asks for a file. The pending branch needs no click, as Form_Activate calls it too.
void frmOpenSave::Browse() {
    errGo_->AddHistory("frmOpenSave: cmdBrowse_Click");
    try {
        if (Pending()) {
            if (shared_.HideMain) shared_.HideMain();
            // Set before the load, so an activation that arrives while the file is loading does
            // not start it again.
            startupOpened_ = true;
            if (shared_.StartupFile) oscMain_->FileName(*shared_.StartupFile);
            return;
        }
        const NumberFileDialogTexts texts = NumberFileTexts(shared_.list.Language.get());
        const std::string folder = shared_.list.PastPath ? *shared_.list.PastPath : std::string();
        const bool open = OpenMode();
        // The mode flag picks the dialog's kind, filter and default extension together. In either
        // mode the chosen name goes to the pane, and an empty one leaves the pane as it is.
        const std::string file =
            FileDialog ? FileDialog(!open, texts.Title, open ? texts.OpenFilter : texts.SaveFilter, folder,
                                    open ? "num" : "")
                       : std::string();
        if (!file.empty()) oscMain_->FileName(file);
    } catch (const std::exception&) {
        // The form is hidden first, then the number, function, type and module are filled in
        // before ShowError presents them.
        hide();
        errGo_->GetErrorsNumber(platform::CurrentErrorNumber());
        errGo_->GetFunction("cmdBrowse_Click");
        errGo_->TypeErrors("global");
        errGo_->GetModules(moduleName_);
        errGo_->ShowError();
    }
}

void frmOpenSave::cmdOpen_Click() {
    // The flag is set before ExecOK because the list shares it through shared_.list. The form is
    // not hidden here; that waits for CommitDone.
    OpenMode() = true;
    oscMain_->ExecOK();
}

void frmOpenSave::cmdSave_Click() {
    OpenMode() = false;
    oscMain_->ExecOK();
    // The main window was hidden for the startup file, so it is brought back while the flag still
    // says so, and the flag is cleared afterwards.
    if (Pending()) ShowMain();
    Pending() = false;
}

void frmOpenSave::cmdCancel_Click() {
    // A running search sees this flag once event processing returns to it, so it ends after the
    // current step, not at once.
    cancelSearch_ = true;
    hide();
    if (Pending()) ShowMain();
    Pending() = false;
}

void frmOpenSave::closeEvent(QCloseEvent* event) {
    cancelSearch_ = true;
    // Unlike Cancel, closing calls ShowMain whether or not a startup file is pending.
    ShowMain();
    // The main window is back: the command-line file has been dealt with.
    Pending() = false;
    QDialog::closeEvent(event);
}

void frmOpenSave::ShowMain() {
    if (shared_.ShowMain) shared_.ShowMain();
}

void frmOpenSave::optType_Click(int index) {
    // Makes the button match the page when the method is called directly; the exclusive group then
    // releases the other button.
    optType_[index]->setChecked(true);
    if (index == 1) {
        fraSearch_->show();
        fraSearch_->raise();
        // This Browse button belongs to the file pane's combo box but is a child of the form, so
        // hiding it is a separate step from covering the pane.
        cmdBrowse_->hide();
    } else {
        fraSearch_->hide();
        cmdBrowse_->show();
    }
}

// Works in two passes: it first collects the candidate files below the chosen folder, then looks
// into them one by one. The options are read once at the start, so boxes ticked during the run
// count for the next search.
void frmOpenSave::cmdSearch_Click() {
    if (searching_) return;
    searching_ = true;
    // Clears what an earlier Cancel or close left behind; otherwise the new search would stop at
    // its first step.
    cancelSearch_ = false;
    cmdSearch_->setEnabled(false);
    NumFileSearchOptions options;
    options.text = txtSearch_->text().toStdString();
    options.wholeWord = chkSingleWord_->isChecked();
    options.num = chkTypesNum_->isChecked();
    options.tsc = chkTypesTSC_->isChecked();
    options.xml = chkTypesXML_->isChecked();
    NumFileSearch search(options);
    search.FolderStep = [this](const std::filesystem::path& folder) {
        const QString shown = QString::fromStdString(folder.string());
        lblSearchInfo_->setText(shown);
        lblSearchInfo_->setToolTip(shown);
        // Lets the label repaint and a click on Cancel get through; the return value then tells
        // the search whether to go on.
        QCoreApplication::processEvents();
        return !cancelSearch_;
    };
    const auto files = search.CollectFiles(QDir::fromNativeSeparators(lblPath_->text()).toStdString());
    lblSearchInfo_->setText("...");
    // Old results stay visible until the folder pass is over.
    tvwResult_->clear();
    auto* root = new QTreeWidgetItem(tvwResult_, QStringList(kResultRootText));
    root->setData(0, Qt::UserRole, QString(kResultRoot));
    root->setIcon(0, NumListTreePicture(NumListModel::kClosedFolderImage));
    root->setExpanded(true);
    int found = 0;
    for (const auto& file : files) {
        // Also covers a cancel during the folder pass: whatever was collected is then left unread.
        if (cancelSearch_) break;
        // A file gives at most one row, so the count is of files with a match, not of matches.
        if (const auto entry = search.SearchFile(file)) {
            const QString text = QString::fromStdString(NumFileSearchResult{file.string(), *entry}.Text());
            auto* item = new QTreeWidgetItem(root, QStringList(text));
            item->setData(0, Qt::UserRole, text);
            item->setIcon(0, NumListTreePicture(NumListModel::kNumberImage));
            ++found;
        }
        QCoreApplication::processEvents();
    }
    QString summary = QString::fromStdString(Text(22));
    // Without a language text the summary is the bare number: three files found show as 3. A
    // cancelled search reports the count reached so far.
    if (summary.isEmpty()) summary = "%n";
    lblSearchInfo_->setText(summary.replace("%n", QString::number(found)));
    cmdSearch_->setEnabled(true);
    searching_ = false;
}

// Takes the path from between the first < and the next > of the row's text: in "x <a.num>" they
// stand at 2 and 8, so 5 characters from position 3 give a.num. A row without both marks is
// ignored, which covers the root row. The file loads into the pane while the search page stays in
// front.
void frmOpenSave::tvwResult_DblClick() {
    const QTreeWidgetItem* item = tvwResult_->currentItem();
    if (!item) return;
    const QString text = item->text(0);
    const int open = text.indexOf('<');
    if (open < 0) return;
    const int close = text.indexOf('>', open + 1);
    if (close < 0) return;
    oscMain_->FileName(text.mid(open + 1, close - open - 1).toStdString());
}

}  // namespace tallixp
