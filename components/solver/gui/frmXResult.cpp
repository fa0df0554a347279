/*
 * Runs the solver's main window: the list of equations, the roots of the chosen one, and the menus
 * and toolbar that act on them. Clicks on an equation set EquationIndex, which Solve, edit, delete
 * and copy then use; a click on a root sets currentResult_, which OK and Apply hand back to the
 * calculator. Row i of the equation list stands for document item i + 1, so whatever changes one
 * must change the other in the same order. workChanged_ records unsaved work, and closing, OK and
 * Cancel ask MayDropWork before they go on.
 */
#include "components/solver/gui/frmXResult.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/gui/DesignMenu.h"
#include "components/shared/gui/frmNumType.h"
#include "components/solver/app/Program.h"
#include "components/solver/gui/SolverIcons.h"
#include "components/solver/gui/WindowText.h"
#include "components/solver/gui/frmNewXResult.h"
#include "components/solver/gui/frmPolynom.h"
#include "components/solver/gui/frmXresults.h"
#include "platform/MessageSink.h"
#include "platform/Twips.h"
#include "components/shared/gui/DialogFolder.h"

namespace solver {

namespace {

// Characters of a root visible at once in txtResult_; longer roots are moved through this width by
// the scroll bar.
constexpr std::size_t kShownWidth = 65;
constexpr const char* kFilter = "Tallix Script Settings (*.tsc)";

// Items of Equations.Common.
enum Item : long long { kCaption = 1, kNSize = 2, kListFrame = 3, kResultFrame = 4, kSaveTitle = 5, kOpenTitle = 6,
                        // The values are positions in the language list, so they have to follow
                        // its order and not the order of use here.
                        kNewQuestion = 12, kNewTitle = 13, kDeleteQuestion = 14, kDeleteTitle = 15,
                        kSaveQuestion = 23, kNoRootChosen = 24 };

using components::MenuEntry;

// The design captions with the keys of the language list.
const MenuEntry kEquationMenu[] = {{"mnuNew", "Новый документ", "Ctrl+N", "0,0"},
                                   {"mnuNewXRest", "Новое уравнение", "Ctrl+M", "0,1"},
                                   {"mnuR1", "-", "", ""},
                                   {"mnuOpen", "Открыть", "Ctrl+O", "0,3"},
                                   {"mnuSave", "Сохранить", "Ctrl+S", "0,4"},
                                   {"mnuEdites", "Редактировать", "F4", "0,5"},
                                   {"mnuDelete", "Удалить", "Del", "0,6"}};
const MenuEntry kEditMenu[] = {{"mnuCopy", "Копировать", "Ctrl+C", "1,0"}};
const MenuEntry kTaskMenu[] = {{"mnuCalcXr", "&Решить уравнение", "F5", "2,0"}};
const MenuEntry kToolsMenu[] = {{"mnuNumType", "Тип числа...", "Ctrl+F", "3,0"}};

// RULED: Copy copies the chosen root (else the chosen equation) and Stop stops a running search;
// Cut has nothing to cut in a list of equations and roots and is not offered.
const char* const kToolKeys[] = {"NewAll", "New", "Open", "Save", "Edit", "Copy",
                                 "Del", "Go", "Stop", "Linear", "Quadro", "Exp", "Polynom"};

// Language texts mark a line break with '|'. The search resumes two characters on, past the
// inserted pair: "a|b" becomes "a\r\nb" and the next look starts at the b.
std::string Lines(std::string text) {
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\r\n");
    return text;
}

}  // namespace

frmXResult::frmXResult(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
    // exec() blocks until the dialog closes, and the callers depend on that: they read the flags
    // or the result on the very next line.
    RunDialog = [](QDialog& d) { d.exec(); };
    // RULED: the document dialogs open where the user last chose a file, else in the documents
    // folder; the program's folder is no place for the user's files.
    ChooseOpenFile = [this](const std::string& title) {
        const std::string file = fromQt(
            QFileDialog::getOpenFileName(this, toQt(title), toQt(components::DialogFolder(lastFolder_)), kFilter));
        // Runs after a cancelled choice too, when file is empty; the empty text is also what tells
        // the caller that nothing was chosen.
        components::KeepDialogFolder(lastFolder_, file);
        return file;
    };
    ChooseSaveFile = [this](const std::string& title) {
        const std::string file = fromQt(
            QFileDialog::getSaveFileName(this, toQt(title), toQt(components::DialogFolder(lastFolder_)), kFilter));
        components::KeepDialogFolder(lastFolder_, file);
        return file;
    };
    // exit(0) asks the event loop to end and then returns, so code after EndProcess would still
    // run; the callers therefore do their unloading first.
    EndProcess = [] { QCoreApplication::exit(0); };
    BuildWindow();
}

frmXResult::~frmXResult() = default;

// Order matters here: the menus come first because their actions are then looked up by object
// name, and the window's size is fixed last, once the menu bar, toolbar and central widget can be
// measured. The object names also serve SetCaptions.
void frmXResult::BuildWindow() {
    setObjectName("frmXResult");
    setWindowTitle(QString::fromUtf8("Решение уравнений"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto addMenu = [&](const char* name, const char* caption, const auto& entries) {
        components::AddDesignMenu(menuBar(), name, caption, entries);
    };
    addMenu("mnuXRest", "Уравнение", kEquationMenu);
    addMenu("mnuEdit", "Правка", kEditMenu);
    addMenu("mnuTaskXr", "Выполнение", kTaskMenu);
    addMenu("mnuTools", "&Сервис", kToolsMenu);
    // Open and Save have no slot in this table, as they share the toolbar's path; they are
    // connected below together with Copy. Each name must match a menu entry above, or findChild
    // gives null and the connection fails.
    const std::pair<const char*, void (frmXResult::*)()> commands[] = {
        {"mnuNew", &frmXResult::NewDocument},       {"mnuNewXRest", &frmXResult::AddEquation},
        {"mnuOpen", nullptr},                       {"mnuSave", nullptr},
        {"mnuEdites", &frmXResult::EditEquation},   {"mnuDelete", &frmXResult::DeleteEquation},
        {"mnuCalcXr", &frmXResult::Solve},          {"mnuNumType", &frmXResult::ShowNumType}};
    for (const auto& [name, slot] : commands) {
        auto* a = findChild<QAction*>(name);
        if (slot) connect(a, &QAction::triggered, this, slot);
    }
    connect(findChild<QAction*>("mnuCopy"), &QAction::triggered, this, [this] { tlbMain_ButtonClick("Copy"); });
    connect(findChild<QAction*>("mnuOpen"), &QAction::triggered, this, [this] { tlbMain_ButtonClick("Open"); });
    connect(findChild<QAction*>("mnuSave"), &QAction::triggered, this, [this] { tlbMain_ButtonClick("Save"); });

    tlbMain_ = addToolBar(QString());
    tlbMain_->setObjectName("tlbMain");
    tlbMain_->setMovable(false);
    tlbMain_->setFloatable(false);
    tlbMain_->setIconSize(QSize(24, 24));
    tlbMain_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const char* key : kToolKeys) {
        QAction* a = tlbMain_->addAction(SolverToolIcon(key), QString());
        a->setObjectName(key);
        // The lambda keeps the bare pointer, which stays valid because the keys are string
        // literals. The object name set above is what SetCaptions matches tooltips against.
        connect(a, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
        const std::string k(key);
        // Separators split the buttons into four groups: files, editing, running the search, and
        // the ready-made equation forms.
        if (k == "Save" || k == "Del" || k == "Stop") tlbMain_->addSeparator();
    }

    auto* central = new QWidget(this);
    central->setObjectName("picMain");
    central->setFixedSize(components::TwipsRect(0, 0, 9120, 5040).size());
    setCentralWidget(central);

    fraXResultsList_ = Placed<QGroupBox>(central, "fraXResultsList", 120, 60, 4320, 4080);
    fraXResultsList_->setTitle(QString::fromUtf8("Список уравнений"));
    lstXResults_ = Placed<QListWidget>(fraXResultsList_, "lstXResults", 120, 300, 4080, 3660);
    fraResult_ = Placed<QGroupBox>(central, "fraResult", 4560, 60, 4440, 4080);
    fraResult_->setTitle(QString::fromUtf8("Результаты"));
    lstResult_ = Placed<QListWidget>(fraResult_, "lstResult", 120, 300, 4200, 2280);
    txtResult_ = Placed<QLineEdit>(fraResult_, "txtResult", 120, 2700, 4200, 345);
    txtResult_->setReadOnly(true);
    hscResult_ = Placed<QScrollBar>(fraResult_, "hscResult", 120, 3045, 4200, 255);
    hscResult_->setOrientation(Qt::Horizontal);
    // With a maximum of 0 the bar cannot move; tmrMain_Timer raises it when a long root is shown.
    hscResult_->setMaximum(0);
    lblNSize_ = Placed<QLabel>(fraResult_, "lblNSize", 120, 3480, 3000, 285);
    lblNSize_->setText(QString::fromUtf8("Количество символов в числе:"));
    lblSize_ = Placed<QLabel>(fraResult_, "lblSize", 3120, 3480, 1200, 285);
    lblSize_->setAlignment(Qt::AlignCenter);
    // The design's "SIZE" is a placeholder: the count shows once a root is chosen.

    cmdOK_ = Placed<QPushButton>(central, "cmdOK", 4560, 4260, 1395, 375);
    cmdOK_->setText("OK");
    cmdOK_->setDefault(true);
    cmdCancel_ = Placed<QPushButton>(central, "cmdCancel", 6082, 4260, 1395, 375);
    cmdCancel_->setText(QString::fromUtf8("Отмена"));
    cmdApply_ = Placed<QPushButton>(central, "cmdApply", 7605, 4260, 1395, 375);
    cmdApply_->setText(QString::fromUtf8("Применить"));
    pbrMain_ = Placed<QProgressBar>(central, "pbrMain", 0, 4770, 9120, 240);
    pbrMain_->setRange(0, 100);
    pbrMain_->setValue(0);
    pbrMain_->setTextVisible(false);

    connect(lstXResults_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { lstXResults_Click(lstXResults_->row(i)); });
    connect(lstResult_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { lstResult_Click(lstResult_->row(i)); });
    // Scrolling redraws at once through the timer's own handler and does not wait for the next
    // tick, up to 100 ms away.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { tmrMain_Timer(); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmXResult::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmXResult::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmXResult::cmdApply_Click);
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(100);
    connect(tmrMain_, &QTimer::timeout, this, &frmXResult::tmrMain_Timer);
    tmrMain_->start();
    // The central widget has a fixed size, so the hint is that size plus the menu bar and toolbar;
    // nothing is left to stretch.
    setFixedSize(sizeHint());
}

void frmXResult::Form_Load() { SetCaptions(); }

// Replaces the design captions with the language's. Fixed controls fall back to the design text
// for a missing item, while menus and tooltips change just where the language has a matching key.
void frmXResult::SetCaptions() {
    const auto& lang = *p_.Language.Equations();
    const commonkit::StringList& common = *lang.Common();
    setWindowTitle(Text(common, kCaption, "Решение уравнений"));
    lblNSize_->setText(Text(common, kNSize, "Количество символов в числе:"));
    fraXResultsList_->setTitle(Text(common, kListFrame, "Список уравнений"));
    fraResult_->setTitle(Text(common, kResultFrame, "Результаты"));
    const commonkit::StringList& buttons = *p_.Language.Buttons();
    cmdOK_->setText(Text(buttons, 1, "OK"));
    cmdCancel_->setText(Text(buttons, 2, "Отмена"));
    cmdApply_->setText(Text(buttons, 3, "Применить"));

    const commonkit::MenuItem& menu = *lang.Menu();
    const std::pair<const char*, const char*> tops[] = {
        {"0", "mnuXRest"}, {"1", "mnuEdit"}, {"2", "mnuTaskXr"}, {"3", "mnuTools"}};
    for (std::size_t i = 1; i <= menu.Count(); ++i) {
        const std::string key = menu.Key(static_cast<long long>(i));
        QAction* target = nullptr;
        // Keys "0" to "3" name the top menus themselves; other keys, such as "0,3" for Open, are
        // compared with the action's menuKey property.
        for (const auto& [k, name] : tops)
            if (key == k) target = findChild<QAction*>(name);
        // The test of target keeps the first match, so a top menu already found is not replaced by
        // one of its entries.
        for (QAction* a : menuBar()->findChildren<QAction*>())
            if (!target && !key.empty() && a->property("menuKey").toString() == toQt(key)) target = a;
        if (target) target->setText(toQt(menu.Item(key)));
    }

    const commonkit::ToolBoxItem& tools = *lang.Toolbar();
    // Runs from 0 through Count inclusive and skips places with an empty key.
    for (long long i = 0; i <= static_cast<long long>(tools.Count()); ++i) {
        const std::string& key = tools.Key(i);
        if (key.empty()) continue;
        for (QAction* a : tlbMain_->actions())
            if (a->objectName() == toQt(key)) a->setToolTip(toQt(tools.Item(key, i)));
    }
}

void frmXResult::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Just the first showing centres the window; a later one leaves it where the user has put it.
    if (!shown_) {
        shown_ = true;
        // Subtracting half the window's size from the screen's centre gives the top left corner:
        // centre (960, 540) and a 600 by 400 window give (661, 341).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        // The offscreen and some X platforms never activate a window: its first showing counts.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void frmXResult::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // The event comes on losing activation as well, hence the second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// Called after the first showing and again whenever the window becomes active, so at start it can
// run twice; anything added here must bear repeating. The start file takes the toolbar's Open
// path, so its equations get their lines in the same way.
void frmXResult::Form_Activate() {
    p_.Engine->Active("");
    if (p_.OpenStartFile) tlbMain_ButtonClick("Open");
}

void frmXResult::closeEvent(QCloseEvent* e) {
    // A cancelled question or an unfinished save ends the close here, before the search is stopped
    // or anything is written.
    if (!MayDropWork()) {
        e->ignore();
        return;
    }
    // The program ends with its window: a running search stops instead of going on unseen.
    p_.Engine->Active("STOP");
    Form_Unload();
    QMainWindow::closeEvent(e);
}

void frmXResult::Form_Unload() {
    // OK and Cancel unload before they end the process, and a close event may still follow; the
    // flag keeps the history and the error log from being written out twice.
    if (unloaded_) return;
    unloaded_ = true;
    p_.Engine->HistoryPastWrite();
    p_.Errors->PastWrite();
}

void frmXResult::lstXResults_Click(int row) {
    if (row < 0) return;
    // RULED: the chosen root belongs to the equation it was chosen from; another equation's list
    // starts with none chosen, so OK cannot hand back a root of an equation no longer shown.
    if (p_.EquationIndex != static_cast<std::size_t>(row) + 1) ShowResult({});
    // Rows count from 0 and document items from 1, so row 2 is equation 3. The comparison above
    // needs the old index, so the assignment has to come after it.
    p_.EquationIndex = static_cast<std::size_t>(row) + 1;
    lstResult_->clear();
    if (const auto e = p_.Document->Item(p_.EquationIndex))
        for (std::size_t r = 1; r <= e->Count(); ++r) lstResult_->addItem(toQt(e->ResultList(r)->Item()));
}

void frmXResult::lstResult_Click(int row) {
    if (row < 0 || row >= lstResult_->count()) return;
    ShowResult(fromQt(lstResult_->item(row)->text()));
}

// Each change of the chosen root passes through here, so text, length and scroll bar agree. An
// empty root means none is chosen and blanks the length. The last call is needed because
// setValue(0) sends no signal when the bar already stands at 0.
void frmXResult::ShowResult(std::string root) {
    currentResult_ = std::move(root);
    lblSize_->setText(currentResult_.empty() ? QString() : QString::number(currentResult_.size()));
    hscResult_->setValue(0);
    tmrMain_Timer();
}

void frmXResult::tmrMain_Timer() {
    if (currentResult_.size() > kShownWidth) {
        // A root of 100 characters gives a maximum of 35, and at 35 the box shows characters 35 to
        // 99. The maximum is set before the value is read: it clamps a position left from a longer
        // root, and substr would throw on a start past the end. Clamping can fire valueChanged and
        // enter this method again, but the nested call finds the maximum already set and ends.
        hscResult_->setMaximum(static_cast<int>(currentResult_.size() - kShownWidth));
        txtResult_->setText(toQt(currentResult_.substr(static_cast<std::size_t>(hscResult_->value()), kShownWidth)));
    } else {
        txtResult_->setText(toQt(currentResult_));
        hscResult_->setMaximum(0);
    }
}

// RULED: with no root chosen nothing is handed back (an empty "Result=" would reach the
// calculator's display as a result).
bool frmXResult::HandBack() { return currentResult_.empty() || WriteHandBack(p_, currentResult_); }

void frmXResult::cmdApply_Click() {
    // HandBack passes over an empty root silently, so the user is told here that one must be
    // chosen first.
    if (currentResult_.empty()) {
        const commonkit::StringList& common = *p_.Language.Equations()->Common();
        platform::ShowMessage(TextOr(common, kNoRootChosen, "Выберите корень в списке результатов."),
                              TextOr(common, kCaption, "Решение уравнений"), platform::MessageButtons::OK,
                              platform::MessageIcon::Information);
        return;
    }
    HandBack();
}

void frmXResult::cmdOK_Click() {
    // The question comes before HandBack, so a user who chooses to stay has sent nothing to the
    // calculator.
    if (!MayDropWork()) return;
    HandBack();
    Form_Unload();
    EndProcess();
}

void frmXResult::cmdCancel_Click() {
    if (!MayDropWork()) return;
    // A search may be running while the window answers clicks; it is told to stop before the
    // history is written and the process ends.
    p_.Engine->Active("STOP");
    Form_Unload();
    EndProcess();
}

bool frmXResult::Save() {
    const commonkit::StringList& common = *p_.Language.Equations()->Common();
    // Records whether the file dialog gave a name, so a cancelled choice is not taken for a save
    // whatever SaveEquations returns. Both conditions must hold before the work counts as saved.
    bool chosen = false;
    const bool written = SaveEquations(p_, [&] {
        std::string file = ChooseSaveFile(TextOr(common, kSaveTitle, "Сохранить уравнения"));
        chosen = !file.empty();
        return file;
    });
    if (written && chosen) workChanged_ = false;
    return written && chosen;
}

// True means the caller may go on. Yes depends on the save: if it fails or its file dialog is
// cancelled, the answer is false and the window stays. No gives up the changes, and Cancel is
// false.
bool frmXResult::MayDropWork() {
    if (!workChanged_) return true;
    const commonkit::StringList& common = *p_.Language.Equations()->Common();
    const platform::MessageAnswer answer =
        platform::ShowMessage(TextOr(common, kSaveQuestion, "Сохранить изменения в уравнениях перед закрытием?"),
                              TextOr(common, kCaption, "Решение уравнений"), platform::MessageButtons::YesNoCancel,
                              platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::Yes) return Save();
    return answer == platform::MessageAnswer::No;
}

// The common entry for toolbar buttons, for the menu's Copy, Open and Save, and for the start
// file. Keys are those of kToolKeys; an unknown one does nothing.
void frmXResult::tlbMain_ButtonClick(const std::string& key) {
    const commonkit::StringList& common = *p_.Language.Equations()->Common();
    if (key == "NewAll") NewDocument();
    else if (key == "New") AddEquation();
    else if (key == "Open") {
        // The equations read are added to those in hand: the sum is saved nowhere yet.
        const bool hadEquations = p_.Document->Count() > 0;
        // Set by the callback that runs for an equation read, so an open that brings in none does
        // not mark the work as changed.
        bool added = false;
        OpenEquations(p_, [&] { return ChooseOpenFile(TextOr(common, kOpenTitle, "Открыть уравнения")); },
                      [this, &added](const XResultSettings& e) {
                          added = true;
                          AddLine(e.TextFormula());
                      });
        // Opening into an empty document leaves it equal to its file, so there is nothing new to
        // save; two equations in hand plus three read make five that no file holds.
        if (added && hadEquations) workChanged_ = true;
    } else if (key == "Save")
        Save();
    else if (key == "Edit") EditEquation();
    else if (key == "Del") DeleteEquation();
    else if (key == "Go") Solve();
    else if (key == "Copy") CopyChosen();
    else if (key == "Stop") {
        // The engine is told to stop just while a search runs, so a press at rest leaves no stop
        // request behind.
        if (solving_) p_.Engine->Active("STOP");
    }
    else if (key == "Linear") ShowClosedForm("LineX");
    else if (key == "Quadro") ShowClosedForm("QuadroX");
    else if (key == "Exp") ShowClosedForm("ExpX");
    else if (key == "Polynom") AddPolynomEquation();
}

void frmXResult::CopyChosen() {
    // The chosen root goes first and the selected equation's formula second; with neither, the
    // clipboard keeps what it had.
    std::string text = currentResult_;
    if (text.empty())
        if (const auto e = p_.Document->Item(p_.EquationIndex)) text = e->TextFormula();
    if (!text.empty()) QApplication::clipboard()->setText(toQt(text));
}

void frmXResult::AddLine(const std::string& formula) { lstXResults_->addItem(toQt(formula)); }

// Asks a Yes/No question with texts from the language list; closing the box in another way than
// Yes counts as a refusal.
bool frmXResult::Ask(long long textItem, long long titleItem, const char* design, const char* designTitle) {
    const commonkit::StringList& common = *p_.Language.Equations()->Common();
    return platform::ShowMessage(Lines(TextOr(common, textItem, design)), TextOr(common, titleItem, designTitle),
                                 platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

void frmXResult::NewDocument() {
    if (!Ask(kNewQuestion, kNewTitle, "Создать новый документ?", "Новый документ")) return;
    // The document and both lists are emptied together, as their rows stand for its items. An
    // empty document has nothing to save, so the mark is cleared too.
    p_.Document->Clear();
    lstXResults_->clear();
    lstResult_->clear();
    workChanged_ = false;
}

void frmXResult::AddEquation() {
    p_.EditMode = false;
    // Cleared before the dialog opens because closing it by the title bar sets no flag; a true
    // left from an earlier addition would then add a second line for the last equation.
    p_.EquationAdded = false;
    frmNewXResult dialog(p_, this);
    dialog.Form_Load();
    RunDialog(dialog);
    if (!p_.EquationAdded) return;
    // The dialog has already appended the equation, so the item at Count() is the new one, and its
    // line goes last in the list as well.
    AddLine(p_.Document->Item(p_.Document->Count())->TextFormula());
    workChanged_ = true;
}

void frmXResult::EditEquation() {
    const auto e = p_.Document->Item(p_.EquationIndex);
    if (!e) return;
    p_.EditMode = true;
    frmNewXResult dialog(p_, this);
    dialog.Form_Load();
    RunDialog(dialog);
    // EquationAdded is not raised in edit mode, so the dialog's own result tells whether OK was
    // pressed.
    if (dialog.result() == QDialog::Accepted) workChanged_ = true;
    // The line is rewritten after a cancel too; the formula is then unchanged and so is the line.
    // The lookup goes from the 1-based index back to the 0-based row.
    if (QListWidgetItem* line = lstXResults_->item(static_cast<int>(p_.EquationIndex) - 1))
        line->setText(toQt(e->TextFormula()));
}

void frmXResult::DeleteEquation() {
    if (!p_.Document->Item(p_.EquationIndex)) return;
    if (!Ask(kDeleteQuestion, kDeleteTitle, "Удалить выбранное уравнение?", "Удаление уравнения")) return;
    p_.Document->Remove(p_.EquationIndex);
    // takeItem passes ownership of the item to the caller, hence the delete. Removing the same
    // place from document and list keeps the later rows in step.
    delete lstXResults_->takeItem(static_cast<int>(p_.EquationIndex) - 1);
    workChanged_ = true;
}

void frmXResult::Solve() {
    // The search lets the window answer now and then: a second Solve then would share the
    // evaluator and the bracket list with the running one.
    if (solving_ || !p_.Document->Item(p_.EquationIndex) || lstXResults_->count() == 0) return;
    solving_ = true;
    // Clears solving_ on every way out, an exception included; a flag left true would block
    // further searches for as long as the window lives.
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{solving_};
    // The search replaces the equation's roots: the list starts empty, no old root chosen.
    lstResult_->clear();
    ShowResult({});
    // Progress and roots arrive through the callbacks while the search is still running, so the
    // bar moves and roots appear one by one. The percentage fits the bar's range of 0 to 100.
    const SearchStatus status = SolveSelected(
        p_, [this](int percent) { pbrMain_->setValue(percent); },
        [this](const std::string& root) {
            lstResult_->addItem(toQt(root));
            workChanged_ = true;  // the roots are part of the document
        });
    // A refused search leaves no root of an earlier one to be handed back as its result.
    if (status == SearchStatus::StepZero || status == SearchStatus::TooManyPoints || status == SearchStatus::Refused)
        ShowResult({});
}

void frmXResult::ShowNumType() {
    components::frmNumType dialog(this, *p_.Language.NumberType(), *p_.Language.Buttons(), p_.NumberMode, p_.Settings);
    RunDialog(dialog);
}

void frmXResult::ShowClosedForm(const char* kind) {
    // Set before the dialog is built, so the kind is known both to its constructor and to
    // Form_Load.
    p_.ClosedFormKind = kind;
    frmXresults dialog(p_, this);
    // The callback adds the list line and marks the change; it does not add to the document
    // itself. It captures this window, which outlives the local dialog.
    dialog.Added = [this](const XResultSettings& e) {
        AddLine(e.TextFormula());
        workChanged_ = true;
    };
    dialog.Form_Load();
    RunDialog(dialog);
}

void frmXResult::AddPolynomEquation() {
    // Reset for the same reason as EquationAdded: a wizard closed by its title bar must not be
    // taken for an accepted one while an older PolynomResult is still held.
    p_.PolynomAccepted = false;
    frmPolynom dialog(p_, this);
    dialog.Form_Load();
    RunDialog(dialog);
    if (!p_.PolynomAccepted || !p_.PolynomResult) return;
    AddLine(p_.PolynomResult->TextFormula());
    // Unlike the new-equation dialog, the wizard leaves the adding to its caller. The equation
    // already carries its roots, so choosing its line lists them without a search.
    p_.Document->Add(p_.PolynomResult);
    workChanged_ = true;
}

}  // namespace solver
