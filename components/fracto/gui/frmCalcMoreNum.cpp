/*
 * Calculates over sets of numbers on four tab pages: an aggregate of a file, a formula over a
 * file's numbers, a file of powers, and an aggregate of a typed list. ReadChosenFile or the typed
 * list fills a set, CalcOperation turns it into result_, a 100 ms timer shows a part of result_,
 * and WriteResult hands the full text back. The formula and powers pages write their output to
 * files instead. Reading yields to events, so reading_ keeps out a second read or a calculation
 * meanwhile. Form_Load must follow construction: it sets the captions, shows the first page and
 * starts the timer.
 */
#include "components/fracto/gui/frmCalcMoreNum.h"

#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringTools.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/calc/NumberSet.h"
#include "components/shared/gui/ButtonText.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "components/fracto/gui/ShowFrame.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/WholeCopy.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/shared/gui/frmNumType.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/gui/QtText.h"

namespace fracto {

namespace {

constexpr auto Twips = components::TwipsRect;
using platform::toQt;
using platform::fromQt;
// Common texts of the window's language section.
enum Item : long long {
    // Each value is the item number that Text asks the language section for, so the numbers must
    // stay matched to the language files; 4 to 9 have no name here.
    kCaption = 1, kNumType = 2, kCalc = 3, kErrorTitle = 10, kNoNumbers = 11, kCalcErrorTitle = 12,
    kOverflow = 13, kOpenTitle = 14, kOpenFilter = 15, kSaveListTitle = 16, kAllFiles = 17,
    kSaveResultTitle = 18, kPowersFileTitle = 19, kDoneTitle = 20, kPowersDone = 21, kCannotRead = 22,
    kCannotWrite = 23, kListNoNumbers = 24,
};

// RULED: entry 10 is named for what it gives, the sum of squared deviations; one name served two
// quantities here and in gridpad.
const char* const kAggregateNames[kAggregates] = {
    "Суммирование", "Среднее", "Минимум", "Максимум", "Среднее геометрическое", "Мультиномиал",
    "Наименьшее общее кратное", "Наибольший общий делитель", "Перемножение", "Погрешность - среднее отклонение",
    "Сумма квадратов отклонений", "Медиана чисел", "Среднее гармоническое данных",
};

template <class W>
W* Make(QWidget* parent, const char* name, QRect at) {
    return components::PlacedChild<W>(parent, name, at);
}

// The pages share one rectangle right under the tab bar (120 + 420 = 540) and start hidden.
// ShowFrame finds them by object name, so the name must begin with "frx" and agree with the list
// in tabMain_Click.
QWidget* Page(QWidget* parent, const char* name) {
    auto* w = Make<QWidget>(parent, name, Twips(120, 540, 8595, 2700));
    w->hide();
    return w;
}

// The file row both calculating pages open with: the chosen file in a frame, its button and the
// count of its numbers.
struct FileRow {
    QGroupBox* frame;
    QLineEdit* file;
    QPushButton* browse;
    QLabel* countCaption;
    QLabel* count;
};

FileRow MakeFileRow(QWidget* page, const char* frame, const char* file, const char* browse,
                    const char* countCaption, const char* count) {
    FileRow r{};
    r.frame = Make<QGroupBox>(page, frame, Twips(0, 60, 8595, 855));
    // The box and the button are children of the frame, so their places count from its corner; the
    // two labels below are children of the page and count from there.
    r.file = Make<QLineEdit>(r.frame, file, Twips(120, 330, 6900, 345));
    r.file->setReadOnly(true);
    r.browse = Make<QPushButton>(r.frame, browse, Twips(7140, 300, 1335, 405));
    r.countCaption = Make<QLabel>(page, countCaption, Twips(120, 1020, 3000, 285));
    r.count = Make<QLabel>(page, count, Twips(3180, 1020, 3000, 285));
    return r;
}

// The folder of a chosen file: its full name without the last part.
std::string FolderOf(const std::string& file) {
    // With "/home/a/nums.txt" the last part "nums.txt" is cut off, leaving "/home/a/", and then
    // the closing slash goes: "/home/a". A lone "/" is kept, since dropping it would leave no
    // folder at all; a bare file name gives an empty folder.
    const std::string name = components::OnlyFile(file);
    std::string folder = file.substr(0, file.size() - name.size());
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\') && folder.size() > 1) folder.pop_back();
    return folder;
}

}  // namespace

frmCalcMoreNum::frmCalcMoreNum(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    // No lastFolder is passed to the choosers: ReadChosenFile keeps the folder of an opened file
    // itself, and a save leaves p_.LastFolder as it was. The dialogs and the program's end are
    // function members, so they can be replaced without touching the handlers.
    ChooseOpenFile = CommonChooser(this, false);
    ChooseSaveFile = CommonChooser(this, true);
    ShowNumType = [this] {
        components::frmNumType dialog(this, *p_.Language.NumberType(), *p_.Language.Buttons(), p_.NumberMode,
                                      p_.Settings);
        dialog.exec();
    };
    EndProcess = [] { QCoreApplication::exit(0); };
    BuildWindow();
}

frmCalcMoreNum::~frmCalcMoreNum() = default;

// Builds the widgets at fixed places. The texts given here stand until SetCaptions puts the
// language's own over them, and they remain on pages the language file lacks.
void frmCalcMoreNum::BuildWindow() {
    setObjectName("frmCalcMoreNum");
    setWindowTitle("Вычисление над множеством чисел");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsToPixels(8850), platform::TwipsToPixels(5160));
    components::CentreOnScreen(*this);

    tabMain_ = Make<QTabBar>(this, "tabMain", Twips(120, 120, 8595, 420));
    tabMain_->setDrawBase(true);
    tabMain_->setExpanding(false);
    for (const char* t : {"Один результат", "Результат с каждого числа", "Степени числа", "Правка списка"})
        tabMain_->addTab(toQt(std::string("  ") + t + "  "));

    frxOneResult_ = Page(this, "frxOneResult");
    const FileRow one = MakeFileRow(frxOneResult_, "fraBrowse", "txtBrowse", "cmdBrowse", "lblNumCountTo", "lblNumCount");
    fraBrowse_ = one.frame;
    txtBrowse_ = one.file;
    cmdBrowse_ = one.browse;
    lblNumCountTo_ = one.countCaption;
    lblNumCount_ = one.count;
    fraAction_ = Make<QGroupBox>(frxOneResult_, "fraAction", Twips(0, 1380, 8595, 855));
    cboAction_ = Make<QComboBox>(fraAction_, "cboAction", Twips(120, 330, 6900, 375));
    cmdCalc_ = Make<QPushButton>(fraAction_, "cmdCalc", Twips(7140, 300, 1335, 405));

    frxResultMore_ = Page(this, "frxResultMore");
    const FileRow more = MakeFileRow(frxResultMore_, "fraBrowseMore", "txtBrowseMore", "cmdBrowseMore",
                                     "lblNumCountMoreTo", "lblNumCountMore");
    fraBrowseMore_ = more.frame;
    txtBrowseMore_ = more.file;
    cmdBrowseMore_ = more.browse;
    lblNumCountMoreTo_ = more.countCaption;
    lblNumCountMore_ = more.count;
    fraFormulaMore_ = Make<QGroupBox>(frxResultMore_, "fraFormulaMore", Twips(0, 1380, 8595, 855));
    txtFormulaMore_ = Make<QLineEdit>(fraFormulaMore_, "txtFormulaMore", Twips(120, 330, 8355, 345));
    cmdCalcMore_ = Make<QPushButton>(frxResultMore_, "cmdCalcMore", Twips(4560, 2295, 1935, 405));
    cmdSaveResultMore_ = Make<QPushButton>(frxResultMore_, "cmdSaveResultMore", Twips(6660, 2295, 1935, 405));

    frxStep_ = Page(this, "frxStep");
    fraStepFile_ = Make<QGroupBox>(frxStep_, "fraStepFile", Twips(0, 60, 8595, 855));
    txtStepFile_ = Make<QLineEdit>(fraStepFile_, "txtStepFile", Twips(120, 330, 6900, 345));
    txtStepFile_->setReadOnly(true);
    cmdStepFile_ = Make<QPushButton>(fraStepFile_, "cmdStepFile", Twips(7140, 300, 1335, 405));
    fraStepStop_ = Make<QGroupBox>(frxStep_, "fraStepStop", Twips(0, 1000, 8595, 1215));
    lblStepNum_ = Make<QLabel>(fraStepStop_, "lblStepNum", Twips(120, 360, 2400, 285));
    txtStepNum_ = Make<QLineEdit>(fraStepStop_, "txtStepNum", Twips(2580, 330, 5895, 345));
    lblStepMax_ = Make<QLabel>(fraStepStop_, "lblStepMax", Twips(120, 780, 2400, 285));
    txtStepMax_ = Make<QLineEdit>(fraStepStop_, "txtStepMax", Twips(2580, 750, 5895, 345));
    cmdStepGenerate_ = Make<QPushButton>(frxStep_, "cmdStepGenerate", Twips(6660, 2295, 1935, 405));
    // Stays off until cmdStepFile_Click has a file name, so generating has a place to write to.
    cmdStepGenerate_->setEnabled(false);

    frxList_ = Page(this, "frxList");
    fraListEdit_ = Make<QGroupBox>(frxList_, "fraListEdit", Twips(0, 60, 5655, 2640));
    txtValueText_ = Make<QPlainTextEdit>(fraListEdit_, "txtValueText", Twips(120, 300, 5415, 2220));
    txtValueText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    cboActionList_ = Make<QComboBox>(frxList_, "cboActionList", Twips(5775, 180, 2820, 375));
    cmdCalcList_ = Make<QPushButton>(frxList_, "cmdCalcList", Twips(5775, 660, 2820, 405));
    cmdSaveList_ = Make<QPushButton>(frxList_, "cmdSaveList", Twips(5775, 1140, 2820, 405));
    for (const char* name : kAggregateNames) {
        cboAction_->addItem(toQt(name));
        cboActionList_->addItem(toQt(name));
    }

    txtResult_ = Make<QLineEdit>(this, "txtResult", Twips(120, 3330, 8595, 345));
    txtResult_->setReadOnly(true);
    // The box holds just the part ViewResult picked for the scroll bar's place, so copying is
    // given the full result_ instead; with no result it falls back to the box's text.
    components::CopyWhole(*txtResult_, [this] { return result_.empty() ? txtResult_->text() : toQt(result_); });
    hscResult_ = Make<QScrollBar>(this, "hscResult", Twips(120, 3690, 8595, 255));
    hscResult_->setOrientation(Qt::Horizontal);
    hscResult_->setPageStep(10);
    hscResult_->setMaximum(0);
    prbMain_ = Make<QProgressBar>(this, "prbMain", Twips(120, 4020, 8595, 165));
    prbExtNum_ = Make<QProgressBar>(this, "prbExtNum", Twips(120, 4230, 8595, 165));
    for (QProgressBar* b : {prbMain_, prbExtNum_}) {
        b->setRange(0, 1000);
        b->setValue(0);
        b->setTextVisible(false);
    }
    cmdNumType_ = Make<QPushButton>(this, "cmdNumType", Twips(120, 4560, 1935, 405));
    cmdOK_ = Make<QPushButton>(this, "cmdOK", Twips(4500, 4560, 1335, 405));
    cmdCancel_ = Make<QPushButton>(this, "cmdCancel", Twips(5940, 4560, 1335, 405));
    cmdApply_ = Make<QPushButton>(this, "cmdApply", Twips(7380, 4560, 1335, 405));
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(100);

    // Connected after everything is built: filling the combo boxes above already changes their
    // index, and a connected ForgetResult would then run tmrMain_Timer before the result box,
    // scroll bar and progress bars exist.
    connect(tabMain_, &QTabBar::currentChanged, this, [this] { tabMain_Click(); });
    connect(cmdBrowse_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdBrowse_Click);
    connect(cmdCalc_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdCalc_Click);
    connect(cmdCalcList_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdCalcList_Click);
    connect(cmdSaveList_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdSaveList_Click);
    connect(cmdNumType_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdNumType_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdApply_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdCancel_Click);
    connect(cmdBrowseMore_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdBrowseMore_Click);
    connect(cmdCalcMore_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdCalcMore_Click);
    connect(cmdSaveResultMore_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdSaveResultMore_Click);
    connect(cmdStepFile_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdStepFile_Click);
    connect(cmdStepGenerate_, &QPushButton::clicked, this, &frmCalcMoreNum::cmdStepGenerate_Click);
    // Moving the bar just gives the focus back to the window. The shown text follows at the next
    // tick, when tmrMain_Timer reads the bar's new value.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { setFocus(); });
    // A changed list or a changed operation leaves no result of the old ones to hand back.
    connect(txtValueText_, &QPlainTextEdit::textChanged, this, [this] { ForgetResult(); });
    connect(cboAction_, &QComboBox::currentIndexChanged, this, [this] { ForgetResult(); });
    connect(cboActionList_, &QComboBox::currentIndexChanged, this, [this] { ForgetResult(); });
    connect(tmrMain_, &QTimer::timeout, this, &frmCalcMoreNum::tmrMain_Timer);
}

std::string frmCalcMoreNum::Text(long long n) const { return p_.Language.CalcMore()->Common()->Item(n); }

void frmCalcMoreNum::Form_Load() {
    // Off until a file of numbers has been read; the formula page's two buttons below start off
    // for the same reason.
    cmdCalc_->setEnabled(false);
    cboAction_->setCurrentIndex(0);
    set_.Clear();
    SetCaptions();
    tabMain_->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when tab 0 is already current, and
    // without it the pages would all stay hidden.
    tabMain_Click();
    cmdSaveResultMore_->setEnabled(false);
    cmdCalcMore_->setEnabled(false);
    tmrMain_->start();
}

void frmCalcMoreNum::SetCaptions() {
    auto& lang = p_.Language;
    auto& calcMore = *lang.CalcMore();
    setWindowTitle(toQt(Text(kCaption)));
    cmdNumType_->setText(toQt(Text(kNumType)));
    cmdCalc_->setText(toQt(Text(kCalc)));
    cmdCalcMore_->setText(toQt(Text(kCalc)));
    // A language file with fewer pages leaves the rest of the window with its own texts.
    const auto page = [&](long long k) -> const commonkit::StringList* {
        // Pages count from 1 and tabs from 0, so page 4 names tab 3. With a Count of 2, pages 3
        // and 4 give null here, before their tab text is touched, and the callers skip their
        // widgets.
        if (static_cast<std::size_t>(k) > calcMore.Count()) return nullptr;
        tabMain_->setTabText(static_cast<int>(k - 1), toQt(calcMore.Caption(k)));
        return calcMore.Item(k).get();
    };
    if (const auto* one = page(1)) {
        fraBrowse_->setTitle(toQt(one->Item(1)));
        lblNumCountTo_->setText(toQt(one->Item(2)));
        fraAction_->setTitle(toQt(one->Item(3)));
        // Aggregate i takes its name from item 4 + i, so the first one is item 4. The position in
        // both boxes is the index CalcOperation receives; a language file can rename the entries
        // but must keep their order.
        for (int i = 0; i < kAggregates; ++i) {
            cboAction_->setItemText(i, toQt(one->Item(4 + i)));
            cboActionList_->setItemText(i, toQt(one->Item(4 + i)));
        }
    }
    // The texts of pages 2 to 4, the section's items in order.
    const auto put = [](QWidget* w, const std::string& text) {
        // A group box has a title where labels and buttons have a text, so the widget's actual
        // type picks the setter; a widget of another type is left unchanged.
        if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(toQt(text));
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(toQt(text));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(toQt(text));
    };
    // The place in a list is the item number: widget i gets item i + 1, so cmdSaveResultMore_
    // takes item 4 of page 2. A widget added in the middle shifts the texts of those after it.
    const std::pair<int, std::vector<QWidget*>> pages[] = {
        {2, {fraBrowseMore_, lblNumCountMoreTo_, fraFormulaMore_, cmdSaveResultMore_}},
        {3, {fraStepFile_, fraStepStop_, lblStepNum_, lblStepMax_, cmdStepGenerate_}},
        {4, {fraListEdit_, cmdCalcList_, cmdSaveList_}}};
    for (const auto& [k, widgets] : pages)
        if (const auto* section = page(k))
            for (std::size_t i = 0; i < widgets.size(); ++i) put(widgets[i], section->Item(static_cast<long long>(i + 1)));
    cmdOK_->setText(toQt(lang.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(lang.Buttons()->Item(2)));
    cmdApply_->setText(toQt(lang.Buttons()->Item(3)));
    // The design's browse buttons carry no text of the window's section: the suite's own.
    for (QPushButton* b : {cmdBrowse_, cmdBrowseMore_, cmdStepFile_}) b->setText(toQt(lang.Buttons()->Item(4)));
    // RULED: the row grows left from its right edge where a caption needs more than the design's
    // 1935 twips («Сохранить результат» is cut there), so no text is cut in either language.
    components::WidenRowToText({cmdCalcMore_, cmdSaveResultMore_});
    cboActionList_->setCurrentIndex(0);
}

void frmCalcMoreNum::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Form_Activate();
}

// Runs at each show of the window. The calculation handlers make the same call before they start,
// while cmdCancel_Click passes "STOP".
void frmCalcMoreNum::Form_Activate() { p_.Engine->Active(""); }

void frmCalcMoreNum::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QWidget::closeEvent(e);
}

void frmCalcMoreNum::Form_Unload() {
    // The window can get a close event more than once, or after cmdOK_Click has already flushed
    // the trace and set the flag; the work here is then not repeated.
    if (unloaded_) return;
    unloaded_ = true;
    tmrMain_->stop();
    p_.FlushTrace();
}

void frmCalcMoreNum::tabMain_Click() {
    // The order must match the tabs added in BuildWindow. The check below also covers -1, the
    // index of a tab bar with no current tab.
    static const char* const pages[] = {"frxOneResult", "frxResultMore", "frxStep", "frxList"};
    const int i = tabMain_->currentIndex();
    if (i >= 0 && i < 4) ShowFrame(pages[i], *this);
}

void frmCalcMoreNum::ShowError(long long textItem, long long titleItem) {
    platform::ShowMessage(Text(textItem), Text(titleItem), platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
}

void frmCalcMoreNum::TellFile(long long textItem, const std::string& file) {
    platform::ShowMessage(Text(textItem) + "\r\n" + file, Text(kErrorTitle), platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
}

// QProgressBar ignores a value outside its range, so without the clamp a progress of 1005 would
// leave the bar where it stood instead of filling it.
void frmCalcMoreNum::SetProgress(QProgressBar* bar, int value) { bar->setValue(std::clamp(value, 0, 1000)); }

bool frmCalcMoreNum::ReadChosenFile(QLineEdit* name, QLabel* count, commonkit::StringList& into,
                                    const FileReader& read) {
    // The reader yields to events below, so a click can arrive while a list is still being filled;
    // a second read then would clear and refill it midway.
    if (reading_) return false;
    const std::string file = ChooseOpenFile(Text(kOpenTitle), Text(kOpenFilter), p_.LastFolder);
    // A cancelled dialog returns before the list, the count and the result are cleared.
    if (file.empty()) return false;
    // RULED: a result belongs to the numbers it was made from; a new file, read or refused,
    // leaves no old count or result to show or hand back.
    into.Clear();
    count->clear();
    ForgetResult();
    // Kept before the file is read, so the next dialog opens in this folder even when the file is
    // refused.
    p_.LastFolder = FolderOf(file);
    p_.Settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PastPath", p_.LastFolder);
    name->setText(toQt(file));
    reading_ = true;
    const SetRead r = read(file, into, [] { platform::YieldToEvents(); }, p_.NumberMode == numcore::Normal);
    reading_ = false;
    switch (r.kind) {
        case SetRead::TooFewNumbers:
            platform::ShowMessage(Text(kNoNumbers) + "\r\n" + file + "\r\n" + OffendingLines(r), Text(kErrorTitle),
                                  platform::MessageButtons::OK, platform::MessageIcon::Critical);
            return false;
        case SetRead::Unreadable:
            TellFile(kCannotRead, file);
            return false;
        case SetRead::Read:
            count->setText(QString::number(static_cast<qulonglong>(r.count)));
            break;
        // Taken as a good read, but without a count to show: the label stays cleared and the
        // caller still gets true.
        case SetRead::OtherForm:
            break;
    }
    platform::YieldToEvents();
    return true;
}

// Runs the timer's handler at once, so the old result leaves the box now and not at the next tick.
void frmCalcMoreNum::ForgetResult() {
    result_.clear();
    tmrMain_Timer();
}

void frmCalcMoreNum::cmdBrowse_Click() {
    if (reading_) return;
    const bool read = ReadChosenFile(txtBrowse_, lblNumCount_, set_, ReadNumberSet);
    if (read || !txtBrowse_->text().isEmpty()) cmdCalc_->setEnabled(read);
}

void frmCalcMoreNum::cmdCalc_Click() {
    if (reading_) return;
    p_.Engine->Active("");
    // The number mode is handed over for each run, so the calculation follows the mode p_ holds
    // now and not the one of the last run.
    p_.Engine->NumberType(p_.NumberMode);
    CalcOperation(cboAction_->currentIndex());
}

void frmCalcMoreNum::cmdCalcList_Click() {
    // set_ may be the very set a file is being read into, so the typed list must wait until that
    // read is over.
    if (reading_) return;
    const SetRead r =
        TakeTypedList(fromQt(txtValueText_->toPlainText().replace("\n", "\r\n")), set_, p_.NumberMode == numcore::Normal);
    if (r.kind != SetRead::Read) {
        platform::ShowMessage(Text(kListNoNumbers) + "\r\n" + OffendingLines(r), Text(kErrorTitle),
                              platform::MessageButtons::OK, platform::MessageIcon::Critical);
        return;
    }
    p_.Engine->Active("");
    p_.Engine->NumberType(p_.NumberMode);
    CalcOperation(cboActionList_->currentIndex());
}

void frmCalcMoreNum::CalcOperation(int index) {
    // The fracto:: is needed: inside this class the plain name finds this method, which hides the
    // namespace's function.
    const Aggregate a = fracto::CalcOperation(*p_.Engine, index, set_, &p_.Errors);
    if (a.kind != Aggregate::Done) {
        // A refused calculation leaves no result behind: the box empties and OK hands nothing
        // back.
        result_.clear();
        tmrMain_Timer();
    }
    if (a.kind == Aggregate::Overflow) {
        ShowError(kOverflow, kCalcErrorTitle);
        return;
    }
    if (a.kind == Aggregate::Failed) {
        // A failure the user's input caused is told here once; the engine has reported its own.
        // A result that is no number (the engine gave it without a failure) is told as outside
        // the domain; a stop request is not told.
        const numcore::OperationStatus status = p_.Engine->LastStatus();
        const int number = status == numcore::OperationStatus::Ok ? platform::errInvalidArgument
                                                                    : p_.Engine->LastErrorNumber();
        // Told just when the status is Error or Ok and the number has a user text. So a failure
        // with status Ok is told as errInvalidArgument, one with status Error under the engine's
        // number, and other statuses pass in silence.
        if ((status == numcore::OperationStatus::Error || status == numcore::OperationStatus::Ok) &&
            !commonkit::UserErrorText(number).empty())
            platform::ShowMessage(commonkit::UserErrorText(number), Text(kCalcErrorTitle),
                                  platform::MessageButtons::OK, platform::MessageIcon::Critical);
        return;
    }
    // The text box is not set here: the timer's next tick takes it from result_.
    result_ = a.text;
    setWindowTitle(toQt(Text(kCaption)));
    prbExtNum_->setValue(0);
    prbMain_->setValue(0);
}

// Runs at each tick, and directly from ForgetResult and CalcOperation when an old result must
// vanish at once. The box is redrawn from result_ each time, so code that changes the result just
// assigns it.
void frmCalcMoreNum::tmrMain_Timer() {
    const ResultView v = ViewResult(result_, hscResult_->value());
    hscResult_->setMaximum(v.scrollMax);
    txtResult_->setText(toQt(v.shown));
    const float progress = p_.Engine->IndexCalculate();
    // Zero leaves the bar as it stands; CalcOperation and cmdCalcMore_Click set it back to 0
    // themselves. The fraction is cut off, so 512.9 shows as 512.
    if (progress != 0) SetProgress(prbExtNum_, static_cast<int>(progress));
}

void frmCalcMoreNum::WriteResult() {
    // RULED: with no result there is nothing to hand back (an empty "Result=" line cleared the
    // main program's display).
    if (result_.empty()) return;
    // A failed write is caught here and told with the file's name, so it does not escape into the
    // button handlers that call this.
    try {
        commonkit::StringTools().RefreshResult(result_, "CalcMoreNum");
    } catch (const platform::RuntimeError&) {
        TellFile(kCannotWrite, (p_.DataFolder / "calcs.ini").string());
    }
}

void frmCalcMoreNum::cmdApply_Click() { WriteResult(); }

void frmCalcMoreNum::cmdOK_Click() {
    // The result goes out and the trace is flushed before EndProcess ends the event loop. The flag
    // keeps a close event on the way out from flushing a second time.
    WriteResult();
    p_.FlushTrace();
    unloaded_ = true;
    EndProcess();
}

void frmCalcMoreNum::cmdCancel_Click() {
    // The stop request goes to the engine before the window closes; close() then leads through
    // closeEvent to Form_Unload. No result is handed back on this path.
    p_.Engine->Active("STOP");
    close();
}

void frmCalcMoreNum::cmdNumType_Click() { ShowNumType(); }

// A failure has already been told when this returns false, so callers add no message of their own;
// cmdStepGenerate_Click uses the answer to hold back its closing message.
bool frmCalcMoreNum::SaveText(const std::string& file, const std::string& text) {
    std::string why;
    if (platform::WriteFileAtomic(file, text, &why)) return true;
    TellFile(kCannotWrite, file);
    return false;
}

void frmCalcMoreNum::cmdSaveList_Click() {
    const std::string file = ChooseSaveFile(Text(kSaveListTitle), Text(kAllFiles), p_.LastFolder);
    if (file.empty()) return;
    // The last line gets its line end too: "1" and "2" are saved as "1\r\n2\r\n", and an empty
    // list as a single line end.
    SaveText(file, fromQt(txtValueText_->toPlainText().replace("\n", "\r\n")) + "\r\n");
}

void frmCalcMoreNum::cmdBrowseMore_Click() {
    if (reading_) return;
    const bool read = ReadChosenFile(txtBrowseMore_, lblNumCountMore_, formulaNumbers_, ReadFormulaNumbers);
    if (read || !txtBrowseMore_->text().isEmpty()) {
        cmdCalcMore_->setEnabled(read);
        formulaResults_.Clear();
        cmdSaveResultMore_->setEnabled(false);
    }
}

void frmCalcMoreNum::cmdCalcMore_Click() {
    const std::string formula = fromQt(txtFormulaMore_->text());
    // An empty formula is passed over without a message, and formulaNumbers_ must not be used
    // while a file is still being read into it.
    if (formula.empty() || reading_) return;
    numcore::EquationCalc& e = p_.Evaluator();
    const StartSettings& v = p_.Values;
    // The evaluator comes from the program, so mode, decimal places and the two constants are set
    // again before each run and do not depend on what it was last used for.
    e.TypeNum(p_.NumberMode);
    numcore::GiveCutPlaces(v.Pro.places, e);
    e.ExpValue(v.Pro.expValue);
    e.PiValue(v.Pro.piValue);
    e.ExpExact(v.ExpCount);
    // An empty string means the formula went through; otherwise it holds what FormulaErrorMessage
    // turns into the text for the user. Both bars go back to 0 before that message, so none stands
    // half full behind it.
    const std::string refused =
        FormulaOverNumbers(e, formula, formulaNumbers_, formulaResults_, [this](int p) { SetProgress(prbMain_, p); });
    prbExtNum_->setValue(0);
    prbMain_->setValue(0);
    if (!refused.empty()) {
        platform::ShowMessage(numcore::FormulaErrorMessage(refused));
        return;
    }
    cmdSaveResultMore_->setEnabled(true);
}

void frmCalcMoreNum::cmdSaveResultMore_Click() {
    if (formulaResults_.Count() == 0) return;
    const std::string file = ChooseSaveFile(Text(kSaveResultTitle), Text(kAllFiles), p_.LastFolder);
    if (file.empty()) return;
    SaveText(file, formulaResults_.GetTextExpression("\r\n") + "\r\n");
}

// Picks the name alone; the file is written when cmdStepGenerate_Click has its list. A cancelled
// dialog keeps the earlier name and the button's state.
void frmCalcMoreNum::cmdStepFile_Click() {
    const std::string file = ChooseSaveFile(Text(kPowersFileTitle), Text(kAllFiles), p_.LastFolder);
    if (file.empty()) return;
    txtStepFile_->setText(toQt(file));
    cmdStepGenerate_->setEnabled(true);
}

void frmCalcMoreNum::cmdStepGenerate_Click() {
    if (txtStepNum_->text().isEmpty() || txtStepMax_->text().isEmpty()) return;
    std::string base = fromQt(txtStepNum_->text());
    // Spaces go from the right, then from the left: "  12 " becomes "  12" and then "12". For
    // spaces alone the search gives npos, and npos + 1 wraps to 0, so the base becomes empty and
    // the erase has nothing to remove.
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    base.erase(0, base.find_first_not_of(' '));
    const Powers powers = PowerList(*p_.Engine, base, fromQt(txtStepMax_->text()), [this](int p) {
        SetProgress(prbMain_, p);
        platform::YieldToEvents();
    });
    // A list that was not finished is neither saved nor announced, so the chosen file keeps what
    // it had.
    if (!powers.done) return;
    if (!SaveText(fromQt(txtStepFile_->text()), powers.text)) return;
    platform::ShowMessage(Text(kPowersDone), Text(kDoneTitle), platform::MessageButtons::OK,
                          platform::MessageIcon::Information);
}

}  // namespace fracto
