/*
 * Keeps a project of fraction tasks in a window: tasks are created or read from files, worked out
 * by the wizard, saved, and a chosen part of a result is handed on. The list rows, project_.names
 * and the tasks in project_.project run in parallel, and current_ is the selected task counted
 * from 1, with 0 for none. Menu and toolbar lead to the same mnu..._Click methods, which change
 * the project and then refresh the boxes through ShowTask. workChanged_ records unsaved work;
 * MayDropWork asks about it before the window ends. Dialogs are reached through replaceable
 * function members, set in the constructor.
 */
#include "components/fracto/gui/frmFraction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <map>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringTools.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/fractions/FractionEvaluation.h"
#include "components/fracto/gui/FractionBoxes.h"
#include "components/fracto/gui/FractionIcons.h"
#include "components/fracto/gui/frmDrobs.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/PlacedControl.h"
#include "components/shared/gui/frmNumType.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/gui/QtText.h"

namespace fracto {

namespace {

using platform::toQt;
using platform::fromQt;
using components::PlacedControl;

// Texts of the section Common.
enum Item : long long {
    // The numbers are positions in the language section and must stay in step with it.
    // kInsertFirst starts a run of three, 4 to 6, one for each entry of cboTypeInsert_;
    // kReadMessageFirst starts the run from which OpenProject picks by the kind of failure. The
    // wizard in frmDrobs asks for 29 and 30 by number.
    kCaption = 1, kItemsFrame = 2, kResultFrame = 3, kInsertFirst = 4, kNewPrompt = 7, kNewTitle = 8, kStem = 9,
    kTaskOpenTitle = 10, kTaskFilter = 11, kFilePrompt = 12, kFileTitle = 13, kTaskSaveTitle = 14,
    kFileErrorTitle = 15, kReadMessageFirst = 16, kOpenTitle = 20, kSaveTitle = 21, kProjectFilter = 22,
    kCannotRead = 23, kCannotWrite = 24, kConfirmWrite = 25, kConfirmTitle = 26, kNotRegular = 27,
    kChooseTaskFile = 28, kNotRegularRead = 29, kTooLarge = 30, kAtLine = 31,
};

// The text that says why a file was not read.
Item RefusalText(platform::FileRefusal why) {
    // A refusal without a text of its own falls back to the general one. OpenProject also compares
    // the returned text to group files by reason.
    switch (why) {
    case platform::FileRefusal::NotRegular: return kNotRegularRead;
    case platform::FileRefusal::TooLarge: return kTooLarge;
    default: return kCannotRead;
    }
}

// Toolbar keys by position; "" for a separator.
const char* const kToolbarKeys[] = {"NewFile", "OpenFile", "SaveFile", "", "NewFraction", "OpenFraction",
                                    "SaveFraction", "", "CalcFraction"};

}  // namespace

frmNewFraction::frmNewFraction(Program& program, QWidget* owner) : QDialog(owner) {
    components::FixedWindow(*this, "frmNewFraction", 4335, 1905);
    fraType_ = PlacedControl<QGroupBox>(this, "fraType", 120, 60, 4095, 1035);
    cboType_ = PlacedControl<QComboBox>(fraType_, "cboType", 240, 420, 3615, 375);
    cmdOK_ = PlacedControl<QPushButton>(this, "cmdOK", 1680, 1320, 1215, 375);
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedControl<QPushButton>(this, "cmdCancel", 3000, 1320, 1215, 375);
    const auto& texts = *program.Language.Fraction()->NewFraction();
    setWindowTitle(toQt(texts.Item(1)));
    fraType_->setTitle(toQt(texts.Item(2)));
    // The order of the two entries matters: ChosenType goes by the index, not by the translated
    // text.
    cboType_->addItem(toQt(texts.Item(3)));
    cboType_->addItem(toQt(texts.Item(4)));
    cboType_->setCurrentIndex(0);
    cmdOK_->setText(toQt(program.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(program.Language.Buttons()->Item(2)));
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewFraction::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNewFraction::cmdCancel_Click);
}

void frmNewFraction::cmdOK_Click() {
    ok_ = true;
    accept();
}

void frmNewFraction::cmdCancel_Click() {
    ok_ = false;
    reject();
}

// Any index other than 1, also that of an empty selection, means the single-file type.
std::string frmNewFraction::ChosenType() const { return cboType_->currentIndex() == 1 ? kMultiFractions : kSingleFile; }

// The dialogs and the end of the program are stored as functions, so a caller can replace them
// after construction. Both file choosers get the address of the program's last folder and so share
// it. The lambdas hold this window and must not be called after it is gone.
frmFraction::frmFraction(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
    ChooseOpenFile = CommonChooser(this, false, &p_.LastFolder);
    ChooseSaveFile = CommonChooser(this, true, &p_.LastFolder);
    AskName = [this](const std::string& prompt, const std::string& title, const std::string& def) {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, toQt(title), toQt(prompt), QLineEdit::Normal, toQt(def), &ok);
        // A cancelled box and an empty name both come back as an empty string; callers take either
        // as "do not add".
        return ok ? fromQt(answer) : std::string();
    };
    AskProjectType = [this]() -> std::optional<std::string> {
        frmNewFraction dialog(p_, this);
        dialog.exec();
        if (!dialog.OK()) return std::nullopt;
        return dialog.ChosenType();
    };
    ShowNumType = [this] {
        components::frmNumType dialog(this, *p_.Language.NumberType(), *p_.Language.Buttons(), p_.NumberMode,
                                      p_.Settings);
        dialog.exec();
    };
    RunWizard = [this] {
        bool cancelled = false;
        // The wizard works on the project itself, by reference, so what it stores is in the task
        // as soon as it closes.
        frmDrobs wizard(p_, project_.project, current_, cancelled, this);
        // Form_Load clears the wizard's working chain and has to come before exec: showing the
        // dialog copies the task's items into that chain.
        wizard.Form_Load();
        wizard.exec();
        // What counts is the flag set by the wizard's Cancel button, not the return value of exec.
        return cancelled;
    };
    EndProcess = [] { QCoreApplication::exit(0); };
    BuildWindow();
    components::CentreOnScreen(*this);
}

frmFraction::~frmFraction() = default;

// Builds the controls with built-in captions, which SetCaptions later replaces. Positions and
// sizes are given in twips and converted when a control is placed.
void frmFraction::BuildWindow() {
    setObjectName("frmFraction");
    setWindowTitle("Вычисление дробей");
    auto* central = new QWidget(this);
    central->setObjectName("frmFractionClient");
    setCentralWidget(central);
    central->setFixedSize(components::TwipsRect(0, 0, 7935, 4755).size());

    lstFraction_ = PlacedControl<QListWidget>(central, "lstFraction", 120, 120, 2880, 3945);
    fraFractionItem_ = PlacedControl<QGroupBox>(central, "fraFractionItem", 3135, 60, 4680, 1845);
    fraFractionItem_->setTitle("Содержание дроби");
    lstFractionItem_ = PlacedControl<QListWidget>(fraFractionItem_, "lstFractionItem", 120, 300, 4440, 1425);
    fraResult_ = PlacedControl<QGroupBox>(central, "fraResult", 3135, 1965, 4680, 2100);
    fraResult_->setTitle("Результат вычисления");
    const FractionBoxes result = PlaceFractionResult(fraResult_, 120, 330, 1800, 2220, "txtFractionUp", "txtFractionDown");
    txtFractionUp_ = result.up;
    txtFractionDown_ = result.down;
    txtFractionResult_ = result.value;
    cboTypeInsert_ = PlacedControl<QComboBox>(fraResult_, "cboTypeInsert", 120, 1470, 4440, 360);
    // WriteResult goes by the index of these entries: 0 numerator, 1 denominator, 2 decimal
    // result. Reordering them would hand on the wrong box.
    for (const char* t : {"Вставка числителя", "Вставка знаменателя", "Вставка десятичного результата дроби"})
        cboTypeInsert_->addItem(toQt(t));
    cmdOK_ = PlacedControl<QPushButton>(central, "cmdOK", 3600, 4230, 1335, 405);
    cmdOK_->setText("OK");
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedControl<QPushButton>(central, "cmdCancel", 5040, 4230, 1335, 405);
    cmdCancel_->setText("Отмена");
    cmdApply_ = PlacedControl<QPushButton>(central, "cmdApply", 6480, 4230, 1335, 405);
    cmdApply_->setText("Применить");

    const auto action = [this](QMenu* menu, const char* name, const char* text, const QKeySequence& keys,
                               void (frmFraction::*slot)()) {
        auto* a = menu->addAction(toQt(text));
        a->setObjectName(name);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto menu = [this](const char* name, const char* text) {
        QMenu* m = menuBar()->addMenu(toQt(text));
        m->setObjectName(name);
        return m;
    };
    mnuFile_ = menu("mnuFile", "&Файл");
    mnuNewFile_ = action(mnuFile_, "mnuNewFile", "&Новый", QKeySequence("Ctrl+N"), &frmFraction::mnuNewFile_Click);
    mnuOpenFile_ = action(mnuFile_, "mnuOpenFile", "&Открыть", QKeySequence("Ctrl+O"), &frmFraction::mnuOpenFile_Click);
    mnuSaveFile_ = action(mnuFile_, "mnuSaveFile", "&Сохранить", QKeySequence("Ctrl+S"), &frmFraction::mnuSaveFile_Click);
    mnuFile_->addSeparator();
    mnuExit_ = action(mnuFile_, "mnuExit", "В&ыход", {}, &frmFraction::mnuExit_Click);
    mnuFraction_ = menu("mnuFraction", "&Дробь");
    mnuFractionNew_ = action(mnuFraction_, "mnuFractionNew", "До&бавить новую", QKeySequence("Ctrl+M"),
                             &frmFraction::mnuFractionNew_Click);
    mnuFractionOpen_ = action(mnuFraction_, "mnuFractionOpen", "Добавить &из файла", QKeySequence("Ctrl+P"),
                              &frmFraction::mnuFractionOpen_Click);
    mnuFractionSave_ = action(mnuFraction_, "mnuFractionSave", "Со&хранить дробь в файл", QKeySequence("Ctrl+D"),
                              &frmFraction::mnuFractionSave_Click);
    mnuResultation_ = menu("mnuResultation", "&Решение");
    mnuCalculate_ = action(mnuResultation_, "mnuCalculate", "Вы&числить", QKeySequence("F5"),
                           &frmFraction::mnuCalculate_Click);
    mnuTools_ = menu("mnuTools", "&Сервис");
    mnuNumType_ = action(mnuTools_, "mnuNumType", "Тип числа...", QKeySequence("Ctrl+F"), &frmFraction::mnuNumType_Click);

    tlbMain_ = addToolBar("tlbMain");
    tlbMain_->setObjectName("tlbMain");
    tlbMain_->setMovable(false);
    tlbMain_->setIconSize(QSize(24, 24));
    // An empty key becomes a separator. Otherwise the key is the action's object name, by which
    // EnableTaskCommands and SetCaptions find it, and the word that Run translates into a command.
    for (const char* key : kToolbarKeys) {
        if (!*key) {
            tlbMain_->addSeparator();
            continue;
        }
        QAction* a = tlbMain_->addAction(FractionIcon(key), QString());
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, k = QString(key)] { Run(k); });
    }

    // The signal comes from a mouse click on an item, so setCurrentRow in SelectTask does not lead
    // back into this handler.
    connect(lstFraction_, &QListWidget::itemClicked, this, [this] { lstFraction_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmFraction::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmFraction::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmFraction::cmdApply_Click);
}

std::string frmFraction::Text(long long n) const { return p_.Language.Fraction()->Common()->Item(n); }

// Keys are compared with the names in kToolbarKeys; an unknown key does nothing. A new button
// needs an entry there and a branch here.
void frmFraction::Run(const QString& key) {
    if (key == "NewFile") mnuNewFile_Click();
    else if (key == "OpenFile") mnuOpenFile_Click();
    else if (key == "SaveFile") mnuSaveFile_Click();
    else if (key == "NewFraction") mnuFractionNew_Click();
    else if (key == "OpenFraction") mnuFractionOpen_Click();
    else if (key == "SaveFraction") mnuFractionSave_Click();
    else if (key == "CalcFraction") mnuCalculate_Click();
}

// Switches the commands that need a project, in the menu and on the toolbar together. The found
// toolbar actions are used without a null test, so the keys listed here must also stand in
// kToolbarKeys.
void frmFraction::EnableTaskCommands(bool on) {
    for (QAction* a : {mnuFractionNew_, mnuFractionOpen_, mnuFractionSave_, mnuCalculate_}) a->setEnabled(on);
    for (const char* key : {"NewFraction", "OpenFraction", "SaveFraction", "CalcFraction"})
        tlbMain_->findChild<QAction*>(key)->setEnabled(on);
}

void frmFraction::Form_Load() {
    cboTypeInsert_->setCurrentIndex(0);
    // The task commands are switched off before a given document is opened, since OpenProject
    // switches them on after a successful read. In the opposite order an opened project would be
    // left without them.
    EnableTaskCommands(false);
    SetCaptions();
    if (p_.DocumentGiven && !p_.Document.empty()) OpenProject(p_.Document);
}

void frmFraction::SetCaptions() {
    auto& lang = *p_.Language.Fraction();
    setWindowTitle(toQt(Text(kCaption)));
    fraFractionItem_->setTitle(toQt(Text(kItemsFrame)));
    fraResult_->setTitle(toQt(Text(kResultFrame)));
    for (int i = 0; i < 3; ++i) cboTypeInsert_->setItemText(i, toQt(Text(kInsertFirst + i)));
    auto& toolbar = *lang.Toolbar();
    for (long long i = 0; i <= static_cast<long long>(toolbar.Count()); ++i) {
        const std::string key = toolbar.Key(i);
        const std::string text = toolbar.Item(key, i);
        // Separators carry the text "-" and get no tooltip. A key that belongs to no toolbar
        // action is passed over as well.
        if (key.empty() || text == "-") continue;
        if (QAction* a = tlbMain_->findChild<QAction*>(toQt(key))) a->setToolTip(toQt(text));
    }
    // Menu keys "top" or "top,item" name the menus by position.
    const std::map<std::string, QMenu*> menus = {
        {"0", mnuFile_}, {"1", mnuFraction_}, {"2", mnuResultation_}, {"3", mnuTools_}};
    // Separators take up a position too: in the file menu New, Open and Save are 0 to 2, the
    // separator is 3, and Exit is therefore "0,4". Inserting a menu entry shifts the keys after
    // it.
    const std::map<std::string, QAction*> items = {
        {"0,0", mnuNewFile_},     {"0,1", mnuOpenFile_},     {"0,2", mnuSaveFile_},  {"0,4", mnuExit_},
        {"1,0", mnuFractionNew_}, {"1,1", mnuFractionOpen_}, {"1,2", mnuFractionSave_}, {"2,0", mnuCalculate_},
        {"3,0", mnuNumType_}};
    auto& menu = *lang.Menu();
    for (long long i = 1; i <= static_cast<long long>(menu.Count()); ++i) {
        const std::string key = menu.Key(i);
        const QString text = toQt(menu.Item(key));
        // The key is looked up in both maps; one with a comma can match an action, one without a
        // comma a menu. Unknown keys change nothing, and the built-in caption then stays.
        if (auto m = menus.find(key); m != menus.end()) m->second->setTitle(text);
        if (auto a = items.find(key); a != items.end()) a->second->setText(text);
    }
    cmdOK_->setText(toQt(p_.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(p_.Language.Buttons()->Item(2)));
    cmdApply_->setText(toQt(p_.Language.Buttons()->Item(3)));
}

void frmFraction::closeEvent(QCloseEvent* e) {
    // ended_ is set by the commands that have already asked, so the question does not come twice.
    // Ignoring the event keeps the window open.
    if (!ended_ && !MayDropWork()) {
        e->ignore();
        return;
    }
    p_.FlushTrace();
    QMainWindow::closeEvent(e);
}

bool frmFraction::MayDropWork() {
    // RULED: closing with tasks added or calculated but not saved asks first, as the graph
    // window does; closing dropped them without a word.
    if (!workChanged_) return true;
    const platform::Message question = commonkit::TableMessage(
        "fracto_unsaved_project", Text(kCaption), "The project has changes that are not saved. Save them?", {},
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    const platform::MessageAnswer answer = platform::ShowMessage(question);
    // Yes allows the closing only when the saving worked: a cancelled file dialog or a failed
    // write returns false and the window stays. No lets the work go, and any other answer stops
    // the closing.
    if (answer == platform::MessageAnswer::Yes) return SaveProject();
    return answer == platform::MessageAnswer::No;
}

// All files with the same trouble go into one message, each on its own line below the text.
void frmFraction::TellFiles(long long text, const std::vector<std::string>& files) {
    std::string detail;
    for (const auto& f : files) detail += "\r\n" + f;
    platform::ShowMessage(Text(text) + detail, Text(kFileErrorTitle), platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
}

// Shows the task current_ points to. The boxes are emptied first, so that with no task, or one
// without a result, nothing of the previous one remains.
void frmFraction::ShowTask() {
    txtFractionUp_->clear();
    txtFractionDown_->clear();
    txtFractionResult_->clear();
    lstFractionItem_->clear();
    const auto task = project_.project.Item(current_);
    if (!task) return;
    for (const auto& item : task->Items()) lstFractionItem_->addItem(toQt(item));
    if (task->Result().empty()) return;
    const auto [up, down] = SplitFraction(task->Result());
    txtFractionUp_->setText(toQt(up));
    txtFractionDown_->setText(toQt(down));
    // Exponent forms of the ordinary mode are written out; a zero or failed division shows nothing.
    const std::string num = components::ToExtNum(up), den = components::ToExtNum(down);
    // An empty text from DelNull marks a zero denominator, which is caught before the division.
    // Parts that are not numbers also leave the decimal box empty, while numerator and denominator
    // stay shown.
    if (numcore::NumCore::DelNull(den).empty() || !numcore::NumCore::IsNumber(num) || !numcore::NumCore::IsNumber(den))
        return;
    const std::string value = p_.Engine->DevideIn(num, den, p_.Engine->DevExact());
    // The status is that of the engine's last operation and must be read before another one runs.
    // An empty quotient with status Ok stands for zero and is shown as "0".
    if (p_.Engine->LastStatus() == numcore::OperationStatus::Ok) txtFractionResult_->setText(toQt(value.empty() ? "0" : value));
}

// Tasks count from 1 and list rows from 0, so task 3 is row 2. The selection, current_ and the
// boxes are changed together here.
void frmFraction::SelectTask(std::size_t task) {
    current_ = task;
    lstFraction_->setCurrentRow(static_cast<int>(task) - 1);
    ShowTask();
}

void frmFraction::lstFraction_Click() {
    const int row = lstFraction_->currentRow();
    if (row >= 0) SelectTask(static_cast<std::size_t>(row) + 1);
}

void frmFraction::mnuNewFile_Click() {
    // The type is asked for before anything is discarded, so cancelling leaves the present project
    // as it is.
    const auto type = AskProjectType();
    if (!type) return;
    project_ = FractionProject{};
    // The type decides later whether SaveProject wants a separate file for each task.
    project_.project.TypeProject(*type);
    workChanged_ = false;
    lstFraction_->clear();
    current_ = 0;
    ShowTask();
    EnableTaskCommands(true);
}

void frmFraction::OpenProject(const std::string& file) {
    // The file is read into a local project, which replaces the one in the window after a complete
    // read. Each failure returns before that point.
    FractionProject read;
    const ProjectRead r = ReadProject(file, read);
    if (r.kind == ProjectRead::Unreadable) {
        TellFiles(RefusalText(r.why), {file});
        return;
    }
    // A damaged file leaves the project in the window as it was, so it is never saved over.
    if (r.kind != ProjectRead::Read) {
        std::string where;
        // A line number is added for a damaged file alone, the one kind for which the reader's
        // line is used.
        if (r.kind == ProjectRead::Damaged) where = "\r\n" + file + ", " + Text(kAtLine) + " " + std::to_string(r.line);
        // The text is found by arithmetic on the kind: kind 1 gives text 16, kind 2 gives 17. The
        // order of the kinds in ProjectRead and that of the texts must therefore agree.
        platform::ShowMessage(Text(kReadMessageFirst + static_cast<long long>(r.kind) - 1) + where, Text(kFileErrorTitle),
                              platform::MessageButtons::OK, platform::MessageIcon::Critical);
        return;
    }
    project_ = std::move(read);
    workChanged_ = false;
    // The permissions to overwrite task files were given for the previous project and do not carry
    // over.
    allowedFiles_.clear();
    lstFraction_->clear();
    for (const auto& name : project_.names) lstFraction_->addItem(toQt(name));
    current_ = 0;
    ShowTask();
    EnableTaskCommands(true);
    // Task files that could not be read do not stop the project from opening. They are told once
    // the window is filled, with one message per reason, and a reason without files is skipped.
    for (const Item text : {kCannotRead, kNotRegularRead, kTooLarge}) {
        std::vector<std::string> files;
        for (const auto& f : r.unreadableTaskFiles)
            if (RefusalText(f.why) == text) files.push_back(f.path);
        if (!files.empty()) TellFiles(text, files);
    }
}

void frmFraction::mnuOpenFile_Click() {
    const std::string file = ChooseOpenFile(Text(kOpenTitle), Text(kProjectFilter), p_.LastFolder);
    if (!file.empty()) OpenProject(file);
}

void frmFraction::mnuSaveFile_Click() { SaveProject(); }

// Returns whether the project file was written. MayDropWork relies on false also meaning that the
// user backed out of the file dialog.
bool frmFraction::SaveProject() {
    const std::string file = ChooseSaveFile(Text(kSaveTitle), Text(kProjectFilter), p_.LastFolder);
    if (file.empty()) return false;
    if (project_.project.TypeProject() == kMultiFractions) {
        // A task without its own file gets one chosen now; without one it keeps no items.
        for (std::size_t i = 1; i <= project_.project.Count(); ++i) {
            auto task = project_.project.Item(i);
            if (!task->FractionFile().empty()) continue;
            // Tasks count from 1 and names from 0. The range test covers a project with fewer
            // names than tasks; the dialog title then ends without a name.
            const std::string name = i <= project_.names.size() ? project_.names[i - 1] : std::string();
            const std::string chosen = ChooseSaveFile(Text(kChooseTaskFile) + ": " + name, Text(kTaskFilter), p_.LastFolder);
            if (chosen.empty()) continue;
            task->FractionFile(chosen);
            // Choosing the file in the save dialog counts as permission, so the question below is
            // not asked for it again.
            allowedFiles_.insert(chosen);
        }
    }
    // The function decides whether a path may be written. A yes is remembered in allowedFiles_ and
    // holds for later saves; a no is not remembered, so the next save asks again.
    const ProjectWrite w = WriteProject(file, project_, [this](const std::string& path) {
        if (allowedFiles_.count(path)) return true;
        const bool yes = platform::ShowMessage(Text(kConfirmWrite) + "\r\n" + path, Text(kConfirmTitle),
                                               platform::MessageButtons::YesNo, platform::MessageIcon::Question) ==
                         platform::MessageAnswer::Yes;
        if (yes) allowedFiles_.insert(path);
        return yes;
    });
    if (!w.refusedTaskFiles.empty()) TellFiles(kNotRegular, w.refusedTaskFiles);
    if (!w.failedTaskFiles.empty()) TellFiles(kCannotWrite, w.failedTaskFiles);
    if (!w.written) TellFiles(kCannotWrite, {file});
    if (w.written) workChanged_ = false;
    return w.written;
}

void frmFraction::mnuExit_Click() {
    if (!MayDropWork()) return;
    p_.FlushTrace();
    // Set before the program is ended, so that a closeEvent arriving on the way out does not ask
    // about unsaved work again.
    ended_ = true;
    EndProcess();
}

// Appends to the list, the names and the project together, which keeps row, name and task number
// in step. The selection does not move to the new task.
void frmFraction::AddTask(const std::string& name, std::shared_ptr<FractionItem> task) {
    lstFraction_->addItem(toQt(name));
    project_.names.push_back(name);
    project_.project.Add(std::move(task));
    workChanged_ = true;
}

void frmFraction::mnuFractionNew_Click() {
    ++nameCounter_;
    const std::string def = Text(kStem) + "-" + std::to_string(nameCounter_);
    const std::string name = AskName(Text(kNewPrompt), Text(kNewTitle), def);
    // The number is used up when the suggested name is accepted. With the counter at 4 the
    // suggestion ends in "-5"; another name, or a cancelled box, sets the counter back to 4 and
    // "-5" is offered again.
    if (name != def) --nameCounter_;
    if (name.empty()) return;
    AddTask(name, std::make_shared<FractionItem>());
}

void frmFraction::mnuFractionOpen_Click() {
    const std::string file = ChooseOpenFile(Text(kTaskOpenTitle), Text(kTaskFilter), p_.LastFolder);
    if (file.empty()) return;
    auto task = std::make_shared<FractionItem>();
    task->FractionFile(file);
    platform::FileRefusal why = platform::FileRefusal::None;
    // The file is read before a name is asked for, so an unreadable one adds no task and takes no
    // number.
    if (!ReadTaskFile(file, *task, &why)) {
        TellFiles(RefusalText(why), {file});
        return;
    }
    ++nameCounter_;
    const std::string def = Text(kStem) + "-" + std::to_string(nameCounter_);
    const std::string name = AskName(Text(kFilePrompt), Text(kFileTitle), def);
    if (name.empty()) return;
    if (name != def) --nameCounter_;
    // The task keeps this file as its own, and SaveProject may write back to it without asking.
    allowedFiles_.insert(file);
    AddTask(name, std::move(task));
}

// Writes the selected task to a chosen file. The task's own file and workChanged_ stay as they
// were, so the project still has to be saved separately.
void frmFraction::mnuFractionSave_Click() {
    const auto task = project_.project.Item(current_);
    if (!task) return;
    const std::string file = ChooseSaveFile(Text(kTaskSaveTitle), Text(kTaskFilter), p_.LastFolder);
    if (file.empty()) return;
    if (!WriteTaskFile(file, *task)) TellFiles(kCannotWrite, {file});
}

void frmFraction::mnuNumType_Click() { ShowNumType(); }

void frmFraction::mnuCalculate_Click() {
    // The wizard works on the selected task; without one there is nothing to calculate.
    if (!project_.project.Item(current_)) return;
    const std::size_t task = current_;
    // True means the wizard was cancelled, and the project then counts as unchanged. Otherwise the
    // task is selected again, which makes ShowTask display what the wizard stored in it.
    if (RunWizard()) return;
    workChanged_ = true;
    SelectTask(task);
}

// Hands on the text of the box chosen in cboTypeInsert_; the numerator is taken for index 0 and
// also when nothing is selected.
void frmFraction::WriteResult() {
    QLineEdit* box = cboTypeInsert_->currentIndex() == 1   ? txtFractionDown_
                     : cboTypeInsert_->currentIndex() == 2 ? txtFractionResult_
                                                           : txtFractionUp_;
    // A failed write ends in a message naming the file and is not passed on, so cmdOK_Click still
    // goes on to end the program.
    try {
        commonkit::StringTools().RefreshResult(fromQt(box->text()), "Drobs");
    } catch (const platform::RuntimeError&) {
        TellFiles(kCannotWrite, {(p_.DataFolder / "calcs.ini").string()});
    }
}

void frmFraction::cmdApply_Click() { WriteResult(); }

void frmFraction::cmdOK_Click() {
    // The question comes first: when the user backs out, no result has been written and the window
    // stays open.
    if (!MayDropWork()) return;
    WriteResult();
    p_.FlushTrace();
    ended_ = true;
    EndProcess();
}

// Closing goes through closeEvent, which asks about unsaved work; no result is handed on.
void frmFraction::cmdCancel_Click() { close(); }

}  // namespace fracto
