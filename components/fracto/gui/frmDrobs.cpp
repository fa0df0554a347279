/*
 * Collects a chain of fractions page by page, has it evaluated and writes chain and result into
 * one task of a project. Showing the dialog runs Form_Activate, which sends a task that already
 * holds items straight to Finish; otherwise cmdForward_Click leads from the count page through the
 * fraction pages, with the typed values kept in pages_. Finish evaluates working_ and sets
 * finished_ or failed_, which decide what the next click on cmdFinish_ does. Form_Load has to run
 * before the dialog is shown, because it clears working_, which Form_Activate may fill. Cancel
 * reaches a running load or evaluation through cancelled_ and the engine.
 */
#include "components/fracto/gui/frmDrobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "components/fracto/app/Program.h"
#include "components/fracto/fractions/FractionEvaluation.h"
#include "components/fracto/gui/FractionBoxes.h"
#include "components/shared/SettingNumber.h"
#include "components/shared/gui/PlacedControl.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "platform/TextCodec.h"
#include "platform/gui/QtText.h"

namespace fracto {

namespace {

using platform::toQt;
using platform::fromQt;
using components::PlacedControl;

// Texts of the section CalcFraction.
enum Item : long long {
    // These are the item numbers handed to the language section, so changing one picks another
    // text. They start at 1, which leaves 0 free as Tell's mark for the usual error title.
    kCaption = 1, kCancel = 2, kBack = 3, kForward = 4, kFinish = 5, kInfo = 6, kPageTitle = 7, kResult = 8,
    kReduce = 9, kErrorTitle = 10, kLoading = 11, kOverflow = 12, kUnknownOperator = 13, kNotAChain = 14,
    kNoPrimes = 15, kNoPrimesFile = 16, kPrimesSetting = 17, kCountNeeded = 18, kNumeratorNoNumber = 19,
    kDenominatorNoNumber = 20,
};

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. The searched text must not be empty: it would be found
    // at every position and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    // Text of blanks alone gives an empty string; the test is needed because substr throws when it
    // starts at npos. Tabs are not blanks here and stay.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A fraction's number as the evaluation reads it: an optional "-", digits with at most one
// point, blanks around them; "," is taken as the point. Nothing for any other text.
std::optional<std::string> FractionNumber(const std::string& typed) {
    std::string t = Trimmed(typed);
    std::replace(t.begin(), t.end(), ',', '.');
    const std::size_t from = !t.empty() && t[0] == '-' ? 1 : 0;
    const std::string body = t.substr(from);
    // At least one digit is required, so "-" and "." are refused, while "5." and "-.5" pass. "
    // -3,25 " comes back as "-3.25"; "1,2.3" has two points after the replacement and is refused,
    // as are "+5" and "- 5".
    if (body.find_first_of("0123456789") == std::string::npos || body.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(body.begin(), body.end(), '.') > 1)
        return std::nullopt;
    return t;
}

}  // namespace

// The project and the cancelled flag are held by reference and must outlive the dialog. The task
// is kept as an index and looked up again when it is needed. The captions set here are
// placeholders until Form_Load puts in those of the chosen language.
frmDrobs::frmDrobs(Program& program, FractionsCollection& project, std::size_t task, bool& cancelled, QWidget* owner)
    : QDialog(owner), p_(program), project_(project), task_(task), cancelled_(cancelled) {
    components::FixedWindow(*this, "frmDrobs", 6060, 3600);
    setWindowTitle("Мастер дробей");
    lblInfoBegin_ = PlacedControl<QLabel>(this, "lblInfoBegin", 240, 240, 5580, 555);
    lblInfoBegin_->setWordWrap(true);
    lblInfoBegin_->setText("Укажите количество дробей, которые вы будете обрабатывать:");
    txtDrobCount_ = PlacedControl<QLineEdit>(this, "txtDrobCount", 240, 900, 1500, 330);
    chkToMinimum_ = PlacedControl<QCheckBox>(this, "chkToMinimum", 240, 1440, 5580, 330);
    chkToMinimum_->setText("Сократить дробь");

    fraDrobIs_ = PlacedControl<QFrame>(this, "fraDrobIs", 120, 60, 5820, 2340);
    lblDrobName_ = PlacedControl<QLabel>(fraDrobIs_, "lblDrobName", 120, 120, 5580, 330);
    lblDrobName_->setText("Дробь 1 из X");
    QFont bold = lblDrobName_->font();
    bold.setBold(true);
    lblDrobName_->setFont(bold);
    const FractionBoxes entry = PlaceFractionPair(fraDrobIs_, 1200, 720, 2400, "txtDrobUp", "txtDrobDown");
    txtDrobUp_ = entry.up;
    txtDrobDown_ = entry.down;
    cboTypeAct_ = PlacedControl<QComboBox>(fraDrobIs_, "cboTypeAct", 3840, 960, 900, 360);
    for (const char* op : {"+", "-", "*", "/"}) cboTypeAct_->addItem(op);

    fraDrobFinish_ = PlacedControl<QFrame>(this, "fraDrobFinish", 120, 60, 5820, 2340);
    lblResult_ = PlacedControl<QLabel>(fraDrobFinish_, "lblResult", 120, 120, 5580, 330);
    lblResult_->setFont(bold);
    lblResult_->setText("Результат");
    const FractionBoxes result = PlaceFractionResult(fraDrobFinish_, 240, 720, 2400, 2520, "txtResultUp", "txtResultDown");
    txtResultUp_ = result.up;
    txtResultDown_ = result.down;
    txtFractionResult_ = result.value;

    fraProgress_ = PlacedControl<QFrame>(this, "fraProgress", 120, 2460, 5820, 300);
    pbrMain_ = PlacedControl<QProgressBar>(fraProgress_, "pbrMain", 0, 60, 5820, 180);
    // Both users of the bar, LoadPrimes and the evaluation in Finish, report in thousandths.
    pbrMain_->setRange(0, 1000);
    pbrMain_->setValue(0);
    pbrMain_->setTextVisible(false);

    cmdCancel_ = PlacedControl<QPushButton>(this, "cmdCancel", 120, 3000, 1335, 405);
    cmdCancel_->setText("Отмена");
    cmdBack_ = PlacedControl<QPushButton>(this, "cmdBack", 1890, 3000, 1335, 405);
    cmdBack_->setText("< Назад");
    cmdForward_ = PlacedControl<QPushButton>(this, "cmdForward", 3240, 3000, 1335, 405);
    cmdForward_->setText("Далее >");
    cmdForward_->setDefault(true);
    cmdFinish_ = PlacedControl<QPushButton>(this, "cmdFinish", 4605, 3000, 1335, 405);
    cmdFinish_->setText("Готово");
    // With the three frames hidden, the count page is what the window opens with.
    for (QFrame* f : {fraDrobIs_, fraDrobFinish_, fraProgress_}) f->hide();

    connect(cmdCancel_, &QPushButton::clicked, this, &frmDrobs::cmdCancel_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmDrobs::cmdBack_Click);
    connect(cmdForward_, &QPushButton::clicked, this, &frmDrobs::cmdForward_Click);
    connect(cmdFinish_, &QPushButton::clicked, this, &frmDrobs::cmdFinish_Click);
}

std::string frmDrobs::Text(long long n) const { return p_.Language.Fraction()->CalcFraction()->Item(n); }

void frmDrobs::Form_Load() {
    working_.Clear();
    // The primes belong to the program, not to the wizard. Emptying them makes cmdForward_Click
    // read the file afresh for this run, and drops a list that an earlier Cancel left half read.
    p_.Primes.Clear();
    setWindowTitle(toQt(Text(kCaption)));
    lblResult_->setText(toQt(Text(kResult)));
    chkToMinimum_->setText(toQt(Text(kReduce)));
    lblInfoBegin_->setText(toQt(Text(kInfo)));
    cmdCancel_->setText(toQt(Text(kCancel)));
    cmdBack_->setText(toQt(Text(kBack)));
    cmdForward_->setText(toQt(Text(kForward)));
    cmdFinish_->setText(toQt(Text(kFinish)));
}

void frmDrobs::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void frmDrobs::Form_Activate() {
    // A dialog can be shown more than once; a second pass would add the task's items to working_
    // again.
    if (activated_) return;
    activated_ = true;
    // Replaces the "STOP" that cmdCancel_Click may have left in the shared engine during an
    // earlier wizard.
    p_.Engine->Active("");
    cmdBack_->setEnabled(false);
    cmdFinish_->setEnabled(false);
    const auto task = project_.Item(task_);
    if (task && task->Count() > 0) {
        // A task with items is worked out on a copy, so it keeps them.
        fromItems_ = true;
        for (const auto& item : task->Items()) working_.Add(item);
        fraProgress_->show();
        cmdFinish_->setEnabled(true);
        cmdForward_->setEnabled(false);
        Finish();
    }
}

void frmDrobs::Tell(long long text, const std::string& detail, long long title) {
    platform::ShowMessage(Text(text) + (detail.empty() ? "" : "\r\n" + detail), Text(title ? title : kErrorTitle),
                          platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

// Returns false when Cancel came during the reading, and then the caller must not go on. A file
// that is not set or cannot be read is told to the user and still gives true: the primes stay
// empty and Finish works without reducing.
bool frmDrobs::LoadPrimes() {
    // RULED: the setting is read again each time the wizard loads the primes, so a file set in
    // the calculator's options while this program runs is used; the value read at start-up told
    // "no file is set" until the program was started again.
    p_.Values.SimpleNumFile = components::ProSetting(*p_.Settings, "SimpleNumFile");
    const std::string& file = p_.Values.SimpleNumFile;
    // Without the file nothing is reduced: the box names the file, or that none is set, and
    // where it is chosen.
    if (file.empty()) {
        Tell(kNoPrimesFile, Text(kPrimesSetting), kCaption);
        return true;
    }
    // RULED: the primes file is read only up to 256 MiB (some 25 million primes); a pipe or a
    // device is named as such, with the project window's texts for files not read.
    constexpr std::size_t kPrimesFileLimit = std::size_t{256} << 20;
    platform::FileRefusal why = platform::FileRefusal::None;
    const auto lines = platform::ReadNamedTextLines(file, kPrimesFileLimit, &why);
    if (!lines) {
        const bool refused = why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge;
        const std::string reason =
            refused ? "\r\n" + p_.Language.Fraction()->Common()->Item(why == platform::FileRefusal::NotRegular ? 29 : 30)
                    : std::string();
        Tell(kNoPrimes, file + reason + "\r\n" + Text(kPrimesSetting), kCaption);
        return true;
    }
    fraProgress_->show();
    setWindowTitle(toQt(Text(kLoading)));
    double total = 0, read = 0;
    // One is added per line for its line break, which also keeps the total above zero when the
    // lines are empty. Lines "2", "3" and "11" count 2, 2 and 3, together 7, so the bar goes to
    // 285, 571 and 1000.
    for (const auto& l : *lines) total += static_cast<double>(l.size() + 1);
    for (const auto& l : *lines) {
        p_.Primes.Add(Trimmed(l));
        read += static_cast<double>(l.size() + 1);
        pbrMain_->setValue(static_cast<int>(std::clamp(read / total * 1000, 0.0, 1000.0)));
        // Events are let through when the count reaches a multiple of 50. That is where a click on
        // Cancel gets handled, so cancelled_ is tested directly afterwards.
        if (p_.Primes.Count() % 50 == 0) {
            platform::YieldToEvents();
            if (cancelled_) return false;
        }
    }
    fraProgress_->hide();
    setWindowTitle(toQt(Text(kCaption)));
    return true;
}

// Expects k from 1 to count_ and fills the page from pages_. The caller has to call StorePage
// first for the page being left, as its boxes are overwritten here.
void frmDrobs::ShowPage(int k) {
    page_ = k;
    lblInfoBegin_->hide();
    txtDrobCount_->hide();
    chkToMinimum_->hide();
    fraDrobFinish_->hide();
    fraDrobIs_->show();
    lblDrobName_->setText(toQt(Replaced(Replaced(Text(kPageTitle), "%n", std::to_string(k)), "%f", fromQt(txtDrobCount_->text()))));
    // Looking up a page not yet visited creates an empty entry, whose stored flag is false; its
    // boxes are then blank and the operator is the first one, "+".
    const PageValues& v = pages_[k];
    txtDrobUp_->setText(toQt(v.up));
    txtDrobDown_->setText(toQt(v.down));
    cboTypeAct_->setCurrentIndex(v.stored ? std::max(0, cboTypeAct_->findText(toQt(v.op))) : 0);
    // The operator stands between this fraction and the next, so the last page has none to choose.
    // With three fractions, pages 1 and 2 offer it and Forward, and page 3 offers Finish instead.
    cboTypeAct_->setEnabled(k < count_);
    cmdBack_->setEnabled(k >= 2);
    cmdForward_->setEnabled(k < count_);
    cmdFinish_->setEnabled(k == count_);
    txtDrobUp_->setFocus();
}

// RULED: a box of the page that holds no number is refused by name and the page stays; read as
// its leading number, "1a" went into the chain as 1 without a word.
bool frmDrobs::PageHoldsNumbers() {
    for (auto [box, text] : {std::pair{txtDrobUp_, kNumeratorNoNumber}, std::pair{txtDrobDown_, kDenominatorNoNumber}}) {
        const std::string typed = fromQt(box->text());
        if (const auto number = FractionNumber(typed)) {
            // The cleaned text goes back into the box because StorePage reads the boxes; the chain
            // thus gets "1.5" for a typed "1,5".
            box->setText(toQt(*number));
            continue;
        }
        // The typed text is put in last, so a "%n" inside it is shown as typed and not taken for
        // the page number.
        platform::ShowMessage(Replaced(Replaced(Text(text), "%n", std::to_string(page_)), "%1", typed), Text(kCaption),
                              platform::MessageButtons::OK, platform::MessageIcon::Warning);
        box->setFocus();
        return false;
    }
    return true;
}

void frmDrobs::StorePage() {
    PageValues& v = pages_[page_];
    v.up = fromQt(txtDrobUp_->text());
    v.down = fromQt(txtDrobDown_->text());
    v.op = fromQt(cboTypeAct_->currentText());
    v.stored = true;
}

void frmDrobs::cmdForward_Click() {
    if (finished_ || fromItems_) return;
    if (page_ == 0) {
        const std::string text = fromQt(txtDrobCount_->text());
        // The upper bound is the largest int, which keeps the cast to count_ in range. "2.5" fails
        // the comparison with its floor, and so would a value that is no number.
        const double n = platform::Val(text);
        // A count must be whole: a fractional one would never reach a last page. A chain needs
        // two fractions; the page stays, and says so.
        if (text.empty() || n < 2 || n != std::floor(n) || n > 2147483647.0) {
            Tell(kCountNeeded, {}, kCaption);
            return;
        }
        count_ = static_cast<int>(n);
        pages_.clear();
        // The list is read when reduction is ticked and nothing is loaded yet. After a Cancel
        // during the reading the count page stays.
        if (chkToMinimum_->isChecked() && p_.Primes.Count() == 0 && !LoadPrimes()) return;
        ShowPage(1);
        return;
    }
    if (page_ >= count_ || !PageHoldsNumbers()) return;
    StorePage();
    ShowPage(page_ + 1);
}

// The values are stored unchecked, so a half-filled page can be left backwards. It is still
// checked before the evaluation, since the way to the last page leads through cmdForward_Click,
// which tests the page it leaves. Page 1 is the lowest one reached.
void frmDrobs::cmdBack_Click() {
    if (finished_ || page_ < 2) return;
    StorePage();
    ShowPage(page_ - 1);
}

// The button has three uses: after a failure it just closes, after a result it stores and closes,
// and on the last fraction page it builds the chain and starts the evaluation.
void frmDrobs::cmdFinish_Click() {
    if (failed_) {
        accept();
        return;
    }
    if (finished_) {
        const auto task = project_.Item(task_);
        if (task) {
            // For a task that came with items entered_ is empty, so its chain stays as it was and
            // it receives the result alone.
            for (const auto& item : entered_) task->Add(item);
            task->Result(fromQt(txtResultUp_->text()) + "/" + fromQt(txtResultDown_->text()));
        }
        accept();
        return;
    }
    // The button is already enabled while a task's own items are being evaluated; fromItems_ makes
    // a click in that time do nothing.
    if (fromItems_ || page_ != count_ || count_ == 0 || !PageHoldsNumbers()) return;
    StorePage();
    // Fractions and operators alternate, and the operator of the last page is left out. Pages 1/2
    // +, 1/3 * and 1/4 give five items: "1/2", "+", "1/3", "*", "1/4".
    for (int k = 1; k <= count_; ++k) {
        const PageValues& v = pages_[k];
        working_.Add(v.up + "/" + v.down);
        if (k < count_) working_.Add(v.op);
    }
    // The copy has to be taken before Finish, because the evaluation leaves its result in working_
    // as the first item.
    entered_ = working_.Items();
    Finish();
}

void frmDrobs::Finish() {
    fraProgress_->show();
    fraDrobIs_->hide();
    // A ticked box is not enough: without loaded primes the calculator gets a null list. Tasks
    // opened with items take that way too, as their count page was never used.
    const bool reduce = chkToMinimum_->isChecked() && p_.Primes.Count() > 0;
    // RULED: the divisibility test follows the mode chosen in the window too, not the engine's
    // start-up mode, so an exact mode reduces large numbers instead of calling them too large.
    FractionCalculator calc(*p_.Engine, {p_.NumberMode, p_.NumberMode}, reduce ? &p_.Primes : nullptr);
    const Evaluation e = calc.EvaluateFractions(working_, [this](int v) { pbrMain_->setValue(std::clamp(v, 0, 1000)); });
    // After a Cancel the dialog has already been rejected, so neither the pages nor the flags are
    // touched.
    if (e.kind == Evaluation::Stopped || cancelled_) return;
    fraProgress_->hide();
    lblInfoBegin_->hide();
    txtDrobCount_->hide();
    chkToMinimum_->hide();
    chkToMinimum_->setEnabled(false);
    fraDrobFinish_->show();
    setWindowTitle(toQt(Text(kCaption)));
    if (e.kind != Evaluation::Done) {
        // Nothing is stored: OK closes the wizard and the task keeps what it had.
        cmdFinish_->setText(toQt(p_.Language.Buttons()->Item(1)));
        cmdBack_->setEnabled(false);
        cmdForward_->setEnabled(false);
        entered_.clear();
        cmdFinish_->setEnabled(true);
        // The flag is set before the message appears, so the next click on the button closes
        // without storing. Failures other than an unknown operator are told as a broken chain.
        failed_ = true;
        Tell(e.kind == Evaluation::UnknownOperator ? kUnknownOperator : kNotAChain);
        return;
    }
    const auto [up, down] = SplitFraction(working_.ItemFraction(1));
    txtResultUp_->setText(toQt(up));
    txtResultDown_->setText(toQt(down));
    // This is a plain floating-point division: 3 over 4 gives 0.75. A zero denominator gives
    // infinity or no number at all, and the box then stays empty.
    const double value = platform::Val(up) / platform::Val(down);
    txtFractionResult_->setText(std::isfinite(value) ? toQt(platform::FormatGeneral(value)) : QString());
    cmdFinish_->setText(toQt(p_.Language.Buttons()->Item(1)));
    cmdFinish_->setEnabled(true);
    cmdBack_->setEnabled(false);
    cmdForward_->setEnabled(false);
    finished_ = true;
    // An overflow is told but does not count as a failure: the result remains shown and the
    // button, now OK, stores it.
    if (e.overflow) Tell(kOverflow);
}

// The engine is told to stop and the caller's flag is set before the dialog closes. A reading or
// evaluation still running further up the call stack sees the flag when control returns to it.
void frmDrobs::cmdCancel_Click() {
    p_.Engine->Active("STOP");
    cancelled_ = true;
    reject();
}

}  // namespace fracto
